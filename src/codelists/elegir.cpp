/*
 * Passes a pick-list request to whichever window has been installed, and offers text helpers that
 * work on the request's SELECT and on its controls. The installed window is the one piece of
 * shared state, set through Instala and read by Muestra. To propose a code for a new record,
 * ProponeCodigo has ColumnasBase trace the returned column back to a table and column, then asks
 * ModSQL for the next code there. The SQL is matched with regular expressions, so a column that
 * cannot be traced comes back empty.
 */
#include "codelists/elegir.h"

#include "data/modsql.h"
#include "data/qvarcom.h"

#include <QRegularExpression>
#include <QVariant>

namespace Elegir {

namespace {

// Built on first use, so Instala works even when called from another unit's static initialiser.
Ventana &ventana()
{
    static Ventana v;
    return v;
}

// Captures fill from left to right, so the column is the last non-empty one: "c.nombre" gives "c"
// and "nombre".
const QRegularExpression &reIdentificador()
{
    // column, table.column or catalog.table.column
    static const QRegularExpression re(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)(?:\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_]*))?(?:\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_]*))?$"));
    return re;
}

bool esNombreTabla(const QString &s)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(s).hasMatch();
}

// Text with the quoted parts blanked, so that keywords inside literals do not count.
QString sinLiterales(const QString &sql)
{
    QString r = sql;
    bool dentro = false;
    for (int i = 0; i < r.size(); ++i) {
        // The quotes stay and the length never changes, so a position found in the blanked text is
        // also valid in the original. A doubled quote toggles twice and stays inside the literal.
        if (r[i] == QLatin1Char('\'')) { dentro = !dentro; continue; }
        if (dentro) r[i] = QLatin1Char(' ');
    }
    return r;
}

// Pieces of a list cut at the commas outside parentheses.
QStringList cortaLista(const QString &texto)
{
    QStringList r;
    int nivel = 0;
    QString actual;
    for (QChar c : texto) {
        if (c == QLatin1Char('(')) ++nivel;
        else if (c == QLatin1Char(')')) --nivel;
        // "COALESCE(a, b), c" gives two pieces, because the first comma is met at level 1.
        if (c == QLatin1Char(',') && nivel == 0) {
            r << actual.trimmed();
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.trimmed().isEmpty()) r << actual.trimmed();
    return r;
}

int buscaPalabra(const QString &limpio, const QString &palabra, int desde = 0)
{
    // The word goes into the pattern unescaped, so pass plain keywords only. The underscore counts
    // as a word character, so FROM is not found in "from_date".
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(palabra), QRegularExpression::CaseInsensitiveOption);
    // The pattern is made of the word asked, so it cannot be a static one.
    const auto m = re.match(limpio, desde); // clazy:exclude=use-static-qregularexpression
    return m.hasMatch() ? int(m.capturedStart()) : -1;
}

QString ultimaParte(const QString &tabla)
{
    const int p = tabla.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? tabla : tabla.mid(p + 1);
}

}

void Instala(Ventana v) { ventana() = std::move(v); }

ResultadoElegir Muestra(const PeticionElegir &p)
{
    if (ventana())
        return ventana()(p);
    // With no window, the control is emptied so that its old text is not taken for a choice.
    if (p.cControl) PonTextoControl(p.cControl, QString());
    return {};
}

QString TextoControl(const QObject *c) { return c ? c->property("text").toString() : QString(); }
void PonTextoControl(QObject *c, const QString &t) { if (c) c->setProperty("text", t); }
QString TagControl(const QObject *c) { return c ? c->property("Tag").toString() : QString(); }
void PonTagControl(QObject *c, const QString &t) { if (c) c->setProperty("Tag", t); }

QString SinPuntoYComa(const QString &sql)
{
    QString s = sql.trimmed();
    if (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s;
}

// Cuts at the first ORDER BY outside quotes; whatever follows it, such as a LIMIT, goes too.
QString SinOrden(const QString &sql)
{
    const QString limpio = sinLiterales(sql);
    static const QRegularExpression re(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(limpio);
    return m.hasMatch() ? sql.left(m.capturedStart()).trimmed() : sql.trimmed();
}

// Returns one entry per item of the select list, in order, so that callers can index it by column
// number. Without a SELECT followed by a FROM the list is empty.
QList<ColumnaBase> ColumnasBase(const QString &sqlEntrada)
{
    QList<ColumnaBase> r;
    const QString sql = SinPuntoYComa(sqlEntrada);
    const QString limpio = sinLiterales(sql);
    const int sel = buscaPalabra(limpio, QStringLiteral("SELECT"));
    const int from = buscaPalabra(limpio, QStringLiteral("FROM"), sel < 0 ? 0 : sel);
    if (sel < 0 || from < 0) return r;

    // Tables of the FROM clause with their aliases.
    int fin = int(limpio.size());
    // The FROM clause ends at the nearest of these words, or at the end of the text.
    for (const char *w : {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION"}) {
        const int p = buscaPalabra(limpio, QLatin1String(w), from + 4);
        if (p >= 0 && p < fin) fin = p;
    }
    QString fromTxt = limpio.mid(from + 4, fin - from - 4);
    static const QRegularExpression reJoin(QStringLiteral("\\b(?:INNER|LEFT|RIGHT|FULL|OUTER|CROSS)?\\s*JOIN\\b|\\bON\\b[^,]*?(?=\\bJOIN\\b|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Joins become commas and ON conditions vanish: "a x INNER JOIN b y ON x.id=y.id" turns into
    // "a x , b y ,", which is then cut like a plain table list.
    fromTxt.replace(reJoin, QStringLiteral(","));
    QList<QPair<QString, QString>> tablas;   // table, alias
    for (const QString &pieza : cortaLista(fromTxt)) {
        const QStringList partes = pieza.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (partes.isEmpty() || !esNombreTabla(partes.first())) continue;
        QString alias = partes.size() >= 3 && partes.at(1).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0
                            ? partes.at(2) : (partes.size() >= 2 ? partes.at(1) : QString());
        tablas.append({partes.first(), alias});
    }

    QString lista = sql.mid(sel + 6, from - sel - 6).trimmed();
    static const QRegularExpression reDistinct(QStringLiteral("^(DISTINCT|ALL)\\b"), QRegularExpression::CaseInsensitiveOption);
    lista.remove(reDistinct);
    for (const QString &item : cortaLista(lista)) {
        static const QRegularExpression reAlias(QStringLiteral("\\s+(AS\\s+)?\\S+$"), QRegularExpression::CaseInsensitiveOption);
        QString expr = item.trimmed();
        // The identifier test comes first because "c . nombre" is a whole column, and stripping an
        // alias would take its last word. "c.nombre AS nom" fails the test and is reduced to
        // "c.nombre".
        if (!reIdentificador().match(expr).hasMatch()) {
            const auto m = reAlias.match(expr);
            if (m.hasMatch()) expr = expr.left(m.capturedStart()).trimmed();
        }
        ColumnaBase c;
        const auto m = reIdentificador().match(expr);
        if (m.hasMatch() && !tablas.isEmpty()) {
            QStringList nombres;
            for (int k = 1; k <= 3; ++k)
                if (!m.captured(k).isEmpty()) nombres << m.captured(k);
            // "cat.tab.col" leaves "col" as the column and "cat.tab" as the qualifier.
            c.columna = nombres.takeLast();
            const QString calif = nombres.join(QLatin1Char('.'));
            if (calif.isEmpty()) {
                // An unqualified column is credited to the first table of the FROM clause, even in
                // a join.
                c.tabla = tablas.first().first;
            } else {
                for (const auto &t : tablas)
                    if (t.second.compare(calif, Qt::CaseInsensitive) == 0
                        || t.first.compare(calif, Qt::CaseInsensitive) == 0
                        || ultimaParte(t.first).compare(calif, Qt::CaseInsensitive) == 0) {
                        c.tabla = t.first;
                        break;
                    }
                // An unknown qualifier leaves both fields empty, which ProponeCodigo takes as
                // untraceable.
                if (c.tabla.isEmpty()) c.columna.clear();
            }
        }
        // Expressions add an empty entry too; skipping them would shift the later columns.
        r.append(c);
    }
    return r;
}

QStringList Alineaciones(const QString &mAlinea)
{
    QStringList piezas = mAlinea.split(QLatin1Char(','));
    // The split yields at least one piece even for an empty text. "L,R," gives L and R, but "L,R"
    // gives only L.
    piezas.removeLast();   // the piece after the last comma does not count
    return piezas;
}

QList<double> Anchos(const QString &anchos)
{
    QList<double> r;
    if (anchos.isEmpty()) return r;
    QStringList piezas = anchos.split(QLatin1Char(','));
    piezas.removeLast();
    for (const QString &p : piezas) r << p.trimmed().toDouble();
    return r;
}

// Empty, non-numeric and zero texts are all rejected; "0012" is accepted.
bool SigCrearValido(const QString &sigCrear)
{
    bool ok = false;
    const double d = sigCrear.trimmed().toDouble(&ok);
    return ok && d != 0;
}

// Tries the database first, then the code given in the request, and finally "999" with desdeBase
// not set here. Only the database route sets habilitaCrear.
Propuesta ProponeCodigo(const PeticionElegir &p, const Recordset &rs, int filaActual)
{
    Propuesta r;
    if (p.Crear && !SigCrearValido(p.SigCrear) && rs.RecordCount() > 0) {
        const QList<ColumnaBase> bases = ColumnasBase(p.sSql);
        // An out-of-range Colret gives an empty entry here, and so skips the database route.
        const ColumnaBase b = bases.value(p.Colret);
        if (!b.tabla.isEmpty() && !b.columna.isEmpty()) {
            QString condicion, prefijo;
            ModSQL::Parametros valores;
            // Codes in this column are numbered separately for each three-character prefix, taken
            // from the current row, or from the first if filaActual is out of range. The column
            // name becomes part of the SQL text, hence the identifier check; the prefix is passed
            // as a value.
            if (rs.nombreCampo(p.Colret).compare(QLatin1String("Operario"), Qt::CaseInsensitive) == 0
                && ModSQL::EsIdentificador(b.columna)) {
                const auto &filas = rs.filas();
                const int f = filaActual >= 0 && filaActual < filas.size() ? filaActual : 0;
                prefijo = QvaRCom::Corta(QvaRCom::NuloACadena(Valor::desdeVariant(filas.at(f).value(p.Colret))), 3);
                condicion = QStringLiteral("SUBSTR(%1, 1, 3) = ?").arg(b.columna);
                valores << prefijo;
            }
            QString codigo = ModSQL::SiguienteCodigo(p.CString, b.tabla, b.columna, condicion, valores, 0, true);
            // Keeps the last four characters after padding: prefix "ABC" with "12" gives "000012",
            // then "0012", then "ABC0012".
            if (!prefijo.isEmpty())
                codigo = prefijo + (QStringLiteral("0000") + codigo.trimmed()).right(4);
            r.codigo = codigo;
            r.desdeBase = true;
            r.habilitaCrear = true;
            return r;
        }
    }
    if (SigCrearValido(p.SigCrear)) {
        r.codigo = p.SigCrear;
        r.desdeBase = true;
    } else {
        r.codigo = QStringLiteral("999");
    }
    return r;
}

}
