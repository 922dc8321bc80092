/*
 * Gives a data grid its query and its texts: column types, a filter condition with bound values,
 * sort marks and display formats. CondicionColumnas gathers the condition of each column,
 * SqlConFiltro puts it around the base query, and ConsultaGrid runs the result and remembers the
 * statement in force, to return to it when a filter finds no row. ControlDatos keeps such a query
 * as a named child of a window, where AbreDataControl finds and reloads it. Bound values must
 * follow the placeholders: those of the base query first, then those of the columns.
 */
#include "ui/filtro_grid.h"
#include "data/errorsql.h"
#include "data/modsql.h"

#include <QRegularExpression>
#include <cmath>

namespace ComGrid {

namespace {

const QRegularExpression &reFechaIso()
{
    // Checks the shape only, so "2021-13-45" matches. Groups 1 to 3 are the date and 4 to 6 the
    // time; an empty group 4 means a date alone. Fractions of a second are accepted but not
    // captured.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?$"));
    return re;
}

// The run time's numeric test of a typed text, after the comma-to-point rule.
bool esNumeroTecleado(const QString &v)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(v).hasMatch();
}

// Every point after the first one removed.
QString quitaPuntosSobrantes(const QString &s)
{
    QString r;
    bool visto = false;
    for (QChar c : s) {
        if (c == QLatin1Char('.')) {
            // "1.2.3" becomes "1.23".
            if (visto) continue;
            visto = true;
        }
        r += c;
    }
    return r;
}

QString primeraComaAPunto(QString s)
{
    const int i = s.indexOf(QLatin1Char(','));
    // Only the first comma changes, so a text with two of them still fails the numeric test.
    if (i >= 0) s[i] = QLatin1Char('.');
    return s;
}

// Names the backslash as the mark before a literal % or _; a LIKE on a PatronLike pattern has to
// carry it.
const QString kEscape = QStringLiteral(" ESCAPE '\\'");

// expr LIKE the typed text followed by anything, its % and _ taken literally.
QString like(const QString &expr, const QString &texto, ModSQL::Parametros &valores)
{
    valores << ModSQL::PatronLike(texto, false, true);
    return expr + QStringLiteral(" LIKE ?") + kEscape;
}

QString likeMayusculas(const QString &expr, const QString &texto, ModSQL::Parametros &valores)
{
    // Both sides through UPPER: the comparison ignores letter case on both engines.
    valores << ModSQL::PatronLike(texto, false, true);
    return QStringLiteral("UPPER(%1) LIKE UPPER(?)").arg(expr) + kEscape;
}

}

int TipoAdoColumna(const Recordset &rs, int columna)
{
    const int meta = rs.tipoCampo(columna);
    switch (meta) {
    case QMetaType::Bool: return adBoolean;
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return adInteger;
    case QMetaType::Float: case QMetaType::Double: return adDouble;
    case QMetaType::QDate: return adDBDate;
    case QMetaType::QTime: return adDBTime;
    case QMetaType::QDateTime: return adDBTimeStamp;
    case QMetaType::QByteArray: return adLongVarBinary;
    default: break;
    }
    // Text or unknown: look at the values.
    bool alguno = false, enteros = true, numeros = true, fechas = true, horas = false;
    // Each value can only rule candidates out or refine them: 1 and 2.5 give adDouble,
    // "2021-03-01" and "2021-03-01 10:30" give adDBTimeStamp, 5 and "abc" give adVarChar.
    for (const auto &fila : rs.filas()) {
        const QVariant &v = fila.value(columna);
        if (!v.isValid() || v.isNull()) continue;
        alguno = true;
        const int t = v.typeId();
        if (t == QMetaType::Double || t == QMetaType::Float) {
            enteros = false; fechas = false;
        } else if (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::UInt
                   || t == QMetaType::ULongLong) {
            fechas = false;
        } else {
            numeros = false;
            const auto m = reFechaIso().match(v.toString());
            if (!m.hasMatch()) fechas = false;
            else if (!m.captured(4).isEmpty()) horas = true;
        }
        if (!numeros && !fechas) break;
    }
    // A column with no rows or only nulls counts as text.
    if (!alguno) return adVarChar;
    if (numeros) return enteros ? adInteger : adDouble;
    if (fechas) return horas ? adDBTimeStamp : adDBDate;
    return adVarChar;
}

bool EsTipoNumero(int t)
{
    return t == adSmallInt || t == adInteger || t == adSingle || t == adDouble || t == adCurrency
        || t == adUnsignedSmallInt || t == adBigInt;
}
bool EsTipoDecimal(int t) { return t == adSingle || t == adDouble || t == adCurrency; }
bool EsTipoFecha(int t) { return t == adDate || t == adDBDate || t == adDBTime || t == adDBTimeStamp; }
bool EsTipoTexto(int t)
{
    return t == 8 || t == adChar || t == adWChar || t == adVarChar || t == 201 || t == 202 || t == 203;
}

// Callers place these names straight into SQL, where they cannot be bound. Only unaccented letters
// pass, so a column with any other name gets neither a filter nor a sort.
bool CampoValido(const QString &campo)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(campo).hasMatch();
}

QDate LeeFechaTecleada(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[/\\-.](\\d{1,2})[/\\-.](\\d{1,4})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    int ano = m.captured(3).toInt();
    // Two-digit years split at 30: "29" is 2029 and "30" is 1930. Three digits are taken as they
    // stand, so "200" is the year 200.
    if (m.captured(3).size() <= 2) ano += ano < 30 ? 2000 : 1900;
    // An impossible day such as 31/2 gives an invalid date, which the caller has to test.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

// The type picks the rule: decimals by amount or by text, dates by whole day, the rest by how
// their text begins. Values are appended to valores only on paths that return a condition using
// them, so the two stay in step.
QString CondicionColumna(ColumnaFiltro &c, bool textoCoincide, const QString &conn, ModSQL::Parametros &valores)
{
    const QString t = c.texto.trimmed();
    if (t.isEmpty() || !CampoValido(c.campo))
        return {};
    const QString &x = c.campo;
    if (EsTipoDecimal(c.tipoAdo)) {
        if (!textoCoincide) {
            // The typed "1,5" becomes "1.5", is written back to the cell, and the condition is
            // "campo >= ?" with 1.5 bound.
            const QString v = quitaPuntosSobrantes(primeraComaAPunto(t));
            if (!esNumeroTecleado(v)) return {};
            c.texto = v;
            const double n = v.toDouble();
            // A number beyond what a double holds matches no row.
            if (!std::isfinite(n)) return QStringLiteral("1 = 0");
            valores << n;
            return x + QStringLiteral(" >= ?");
        }
        // Here surplus points go before the comma is changed, so "1.2,3" turns into "1.2.3" for
        // the test and adds no condition. The cell keeps a typed comma.
        const QString v = quitaPuntosSobrantes(t);
        if (!esNumeroTecleado(primeraComaAPunto(v))) return {};
        if (v != t) c.texto = v;
        const QString k = Dialecto::aTexto(conn, x);
        // A final zero may be absent from the column's text. Typed "12.50" searches for "12.5" and
        // what follows it, then refuses a next digit of 1 to 9: 12.5 and 12.503 stay, 12.55 goes.
        if (v.endsWith(QLatin1Char('0'))) {
            const QString p = primeraComaAPunto(v).chopped(1);
            const QString q = v.chopped(1);
            // Begins with P, and Q is not followed by a digit 1 to 9.
            const QString empieza = like(k, p, valores);
            // Must come after the call to like, which has already added its pattern: the LIKE
            // placeholder stands first in the text.
            valores << q;
            return empieza
                   + QStringLiteral(" AND NOT (SUBSTR(%1, 1, %2) = ? AND SUBSTR(%1, %3, 1) BETWEEN '1' AND '9')")
                         .arg(k, QString::number(q.size()), QString::number(q.size() + 1));
        }
        return like(k, primeraComaAPunto(v), valores);
    }
    if (c.tipoAdo == adDBDate || c.tipoAdo == adDBTimeStamp) {
        const QDate d = LeeFechaTecleada(t);
        // The year limit also ignores a date still being typed: "1/3/200" reads as the year 200
        // and adds nothing.
        if (!d.isValid() || d.year() <= 1900) return {};
        // The whole day, also for columns that keep the time.
        valores << d << d.addDays(1);
        return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(x);
    }
    if (EsTipoTexto(c.tipoAdo))
        return likeMayusculas(x, t, valores);
    // Integers come here as well, since EsTipoDecimal leaves them out: typed "12" finds 12, 120
    // and 1203.
    return like(Dialecto::aTexto(conn, x), t, valores);
}

QString CondicionColumnas(QList<ColumnaFiltro> &columnas, bool textoCoincide, const QString &conn,
                          ModSQL::Parametros &valores)
{
    QStringList partes;
    for (auto &c : columnas) {
        const QString p = CondicionColumna(c, textoCoincide, conn, valores);
        if (!p.isEmpty()) partes << p;
    }
    return partes.join(QStringLiteral(" AND "));
}

QString SqlConFiltro(const SentenciaGrid &s, const QString &condicionColumnas)
{
    const QString e = s.condicion.trimmed();
    const QString c = condicionColumnas.trimmed();
    const QString o = s.orden.trimmed();
    if (e.isEmpty() && c.isEmpty() && o.isEmpty())
        return s.base.trimmed();
    // The base runs as a sub-select, so conditions and order can name only its result columns.
    // With "A > 1" fixed and "X LIKE ?" from the columns, the end reads WHERE (A > 1) AND ((X LIKE
    // ?)); the parentheses keep an OR inside either part from reaching the other.
    QString sql = QStringLiteral("SELECT * FROM (%1) t").arg(s.base.trimmed());
    if (!e.isEmpty() && !c.isEmpty())
        sql += QStringLiteral(" WHERE (%1) AND ((%2))").arg(e, c);
    else if (!e.isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(e);
    else if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ((%1))").arg(c);
    if (!o.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + o;
    return sql;
}

ConsultaGrid::ConsultaGrid(QString conn, SentenciaGrid s) : conn_(std::move(conn)), s_(std::move(s)) {}

ConsultaGrid::ConsultaGrid(QString conn, SentenciaGrid s, ModSQL::Parametros valores)
    : conn_(std::move(conn)), s_(std::move(s))
{
    s_.parametros = std::move(valores);
}

void ConsultaGrid::ejecuta(const QString &sql, const ModSQL::Parametros &valores, bool ventana)
{
    ModSQL::AbreRs(rs_, sql, valores, conn_, ventana);
}

// Forgets the column filter but keeps the fixed condition and the order held in s_. The state is
// set before the run, so after an exception fuente() already names the unfiltered statement.
void ConsultaGrid::abre(bool ventana)
{
    sinCoincidencias_ = false;
    condicion_.clear();
    valoresCondicion_.clear();
    fuente_ = SqlConFiltro(s_, QString());
    valores_ = s_.parametros;
    ejecuta(fuente_, valores_, ventana);
}

// The form becomes the QObject parent, which owns the control and lets AbreDataControl find it
// among the children by its object name.
ControlDatos::ControlDatos(const QString &nombre, QObject *formulario) : QObject(formulario)
{
    setObjectName(nombre);
}

void ControlDatos::Refresh()
{
    // A new query object replaces the old one, so the filter, order and rows of the previous
    // source are gone even if the run then fails.
    consulta_ = ConsultaGrid(ConnectionString, RecordSource);
    consulta_.abre(false);
}

void ControlDatos::Cierra()
{
    ModSQL::CierraRs(consulta_.rs());
}

bool ConsultaGrid::refresca(QList<ColumnaFiltro> &columnas, bool textoCoincide)
{
    ModSQL::Parametros vc;
    const QString c = CondicionColumnas(columnas, textoCoincide, conn_, vc);
    const QString n = SqlConFiltro(s_, c);
    const ModSQL::Parametros nv = s_.parametros + vc;
    // The values must be compared too: changing a typed 12 to 13 leaves the SQL text the same and
    // alters only what is bound.
    if (n.compare(fuente_, Qt::CaseInsensitive) == 0 && nv == valores_) {
        sinCoincidencias_ = false;
        return false;
    }
    // Runs before the members change, so fuente_ and valores_ still describe the previous
    // statement if this one finds nothing.
    ejecuta(n, nv);
    sinCoincidencias_ = rs_.RecordCount() <= 0;
    if (sinCoincidencias_) {
        // No row: the rows of the previous filter state stay.
        ejecuta(fuente_, valores_);
        // True although the filter was not taken, because the recordset was read again and the
        // grid has to reload.
        return true;
    }
    // The filter is adopted only now that it has rows; condicion_ and its values are kept apart so
    // that ordena can rebuild the statement.
    fuente_ = n;
    valores_ = nv;
    condicion_ = c;
    valoresCondicion_ = vc;
    return true;
}

void ConsultaGrid::ordena(const QString &orden)
{
    s_.orden = orden;
    // Uses the last filter that was adopted, not the texts now in the cells, and binds its values
    // again after those of the base.
    fuente_ = SqlConFiltro(s_, condicion_);
    valores_ = s_.parametros + valoresCondicion_;
    ejecuta(fuente_, valores_);
}

void ConsultaGrid::quitaFiltros()
{
    abre();
}

// An index outside the list counts as unmarked. Ascending gives an empty text, since it is the
// default order in SQL.
QString OrdenColumna(const QStringList &marcas, int columna)
{
    return marcas.value(columna) == QLatin1String("D") ? QStringLiteral("DESC") : QString();
}

QString OrdenaColumna(QStringList &marcas, int columna, bool alterna)
{
    QString r = OrdenColumna(marcas, columna);
    if (!alterna)
        return r;
    // The clicked mark goes from none to "A", then "D", then "A" again; it never returns to none.
    // Clearing the others keeps a single sort column.
    for (int k = 0; k < marcas.size(); ++k) {
        if (k != columna) {
            marcas[k].clear();
        } else if (marcas[k] == QLatin1String("A")) {
            marcas[k] = QStringLiteral("D");
            r = QStringLiteral("Desc");
        } else {
            marcas[k] = QStringLiteral("A");
            r.clear();
        }
    }
    return r;
}

QString OrdenDeMarcas(const QStringList &marcas, const QStringList &campos)
{
    // The first marked column with a valid name decides; a marked one with an invalid name is
    // passed over.
    for (int k = 0; k < marcas.size() && k < campos.size(); ++k) {
        if (marcas[k].isEmpty() || !CampoValido(campos[k])) continue;
        return marcas[k] == QLatin1String("D") ? campos[k] + QStringLiteral(" Desc") : campos[k];
    }
    return {};
}

QString QuitaComasApostrofes(const QString &s)
{
    QString r = s;
    r.remove(QLatin1Char(','));
    r.remove(QLatin1Char('\''));
    return r;
}

QString Reemplaza(const QString &s, const QString &buscar, const QString &por)
{
    // An empty search text would be found at the same place forever.
    if (buscar.isEmpty()) return s;
    QString r;
    int i = 0;
    for (;;) {
        const int j = s.indexOf(buscar, i);
        if (j < 0) break;
        r += s.mid(i, j - i) + por;
        // Continues after the match in the source text, so what was inserted is not searched
        // again: replacing "a" by "aa" ends.
        i = j + int(buscar.size());
    }
    return r + s.mid(i);
}

QString FormateaNumero(double d, int decimales, bool miles)
{
    if (!std::isfinite(d)) d = 0;
    const double f = std::pow(10.0, decimales);
    // Rounds halves away from zero. The small addition offsets binary error: 1.005 times 100 comes
    // out just under 100.5, yet gives 1.01.
    const double r = std::floor(std::fabs(d) * f + 0.5 + 1e-7) / f;
    QString s = QString::number(r, 'f', decimales);
    QString ent = s, dec;
    const int p = s.indexOf(QLatin1Char('.'));
    if (p >= 0) { ent = s.left(p); dec = s.mid(p + 1); }
    if (miles)
        for (int i = int(ent.size()) - 3; i > 0; i -= 3) ent.insert(i, QLatin1Char('.'));
    QString out = ent;
    if (!dec.isEmpty()) out += QLatin1Char(',') + dec;
    // Testing the rounded value keeps -0.001 with two decimals from showing as "-0,00".
    if (d < 0 && r != 0) out.prepend(QLatin1Char('-'));
    return out;
}

Valor ValorFecha(const Valor &v)
{
    if (!v.esTexto()) return v;
    const auto m = reFechaIso().match(v.texto());
    if (!m.hasMatch()) return v;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (m.captured(4).isEmpty()) return Valor(d);
    // Missing seconds are an empty capture, which toInt reads as 0.
    return Valor(QDateTime(d, QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())));
}

QString TextoFormato(const Valor &v, const QString &formato)
{
    if (v.esNulo() || v.esVacio()) return {};
    if (formato.isEmpty()) {
        if (v.esNumero()) return primeraComaAPunto(v.aTexto()).replace(QLatin1Char('.'), QLatin1Char(','));
        return v.aTexto();
    }
    const QString f = formato.toLower();
    if (f.contains(QLatin1String("dd")) || f.contains(QLatin1String("yy"))) {
        const Valor d = ValorFecha(v);
        if (!d.esFecha()) return v.aTexto();
        QString qf = formato;
        // In Qt formats "mm" is minutes and "MM" months, so the time part is settled first and the
        // loop copies it whole: "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy HH:mm".
        qf.replace(QStringLiteral("hh:mm"), QStringLiteral("HH:mm"));
        qf.replace(QStringLiteral("hh:nn"), QStringLiteral("HH:mm"));
        // Remaining "mm" are months.
        QString out;
        for (int i = 0; i < qf.size(); ++i) {
            if (qf.mid(i, 5) == QLatin1String("HH:mm")) { out += QStringLiteral("HH:mm"); i += 4; continue; }
            if (qf.mid(i, 2) == QLatin1String("mm")) { out += QStringLiteral("MM"); ++i; continue; }
            out += qf.at(i);
        }
        return d.fechaHora().toString(out);
    }
    double n;
    if (v.esNumero() || v.esLogico()) n = v.numero();
    else {
        bool ok = false;
        n = v.aTexto().toDouble(&ok);
        if (!ok) return v.aTexto();
    }
    const int p = formato.indexOf(QLatin1Char('.'));
    // Decimals are the characters after the point, and a comma anywhere turns on thousands: 1234.5
    // in "###,##0.00" shows "1.234,50", in "##0" it shows "1235".
    const int decimales = p < 0 ? 0 : int(formato.size()) - p - 1;
    return FormateaNumero(n, decimales, formato.contains(QLatin1Char(',')));
}

}

namespace ModSQL {

void AbreDataControl(const QString &control, const ComGrid::SentenciaGrid &sql, const QString &conn,
                     QObject *formulario, bool cerrarAntes)
{
    ComGrid::ControlDatos *d = nullptr;
    if (formulario)
        for (ComGrid::ControlDatos *c : formulario->findChildren<ComGrid::ControlDatos *>())
            if (c->objectName().compare(control, Qt::CaseInsensitive) == 0) {
                d = c;
                break;
            }
    if (!d)
        return;
    if (cerrarAntes && d->Abierto())
        d->Cierra();
    d->ConnectionString = conn;
    d->RecordSource = sql;
    try {
        d->Refresh();
    } catch (const FinPrograma &) {
        // Caught ahead of the general handler so that FinPrograma reaches the caller instead of
        // being swallowed with the other errors.
        throw;
    } catch (const std::exception &) {
        // Skipped: the control keeps no rows of this statement.
    }
}

void AbreDataControl(const QString &control, const QString &sql, const QString &conn, QObject *formulario,
                     bool cerrarAntes)
{
    // Plain text becomes a base query with no fixed condition, order or bound values.
    AbreDataControl(control, ComGrid::SentenciaGrid{sql, QString(), QString()}, conn, formulario, cerrarAntes);
}

}
