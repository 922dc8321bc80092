/*
 * Turns the rows of a filter dialog into a SQL condition and a readable sentence, and tests such
 * rows in memory against a recordset. Construye writes both texts and hands back the rows it
 * adjusted; Cumple evaluates rows one by one through cumpleFila. The one-letter kind of a row,
 * which ClaseDeTipo or ClaseDeFichero can supply, decides which of its values is used and how it
 * is written and compared. A change to a comparison has to be made on both the SQL side and the
 * in-memory side.
 */
#include "ui/filtro_dialogo.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "platform/texto_ansi.h"
#include "ui/filtro_grid.h"


namespace FiltroDialogo {

QStringList Comparaciones()
{
    return {QStringLiteral("Igual"), QStringLiteral("Distinto"), QStringLiteral("Menor que"),
            QStringLiteral("Mayor que"), QStringLiteral("Menor igual que"),
            QStringLiteral("Mayor igual que"), QStringLiteral("Que contenga")};
}

QString Operador(Comparacion c)
{
    // Indexed by the enum value, so the order must stay that of Comparacion and of the texts in
    // Comparaciones. The spaces are part of each entry because Construye joins the pieces
    // directly.
    static const char *ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= ", " LIKE "};
    return QString::fromLatin1(ops[int(c)]);
}

QString ClaseDeTipo(int t)
{
    switch (t) {
    case 2: case 3: case 4: case 5: case 18: case 205: return QStringLiteral("N");
    case 7: case 133: case 134: case 135: return QStringLiteral("F");
    case 8: case 11: case 129: case 130: case 136: case 200: case 201: case 202: case 203:
        return QStringLiteral("C");
    default: return QString();
    }
}

QString ClaseDeFichero(const QString &ruta, const QString &campo)
{
    bool ok = false;
    const QString texto = TextoAnsi::LeeArchivo(ruta, &ok);
    if (!ok) return QStringLiteral("C");
    // The delimiters keep a field from matching a longer name: ",EDAD;" is not found in ",EDAD2;".
    const QString clave = QLatin1Char(',') + campo + QLatin1Char(';');
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString l : lineas) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        if (!l.contains(clave) || !l.contains(QLatin1String("//"))) continue;
        const QString c = l.mid(l.indexOf(QLatin1String("//")) + 2, 1);
        return c.trimmed().isEmpty() ? QStringLiteral("C") : c;
    }
    return QStringLiteral("C");
}

namespace {

// Names that are not plain identifiers are written as quoted ones with inner quotes doubled: a"b
// becomes "a""b".
QString nombreCampo(const QString &f)
{
    if (ComGrid::CampoValido(f)) return f;
    QString q = f;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

template <class T> bool compara(Comparacion c, const T &a, const T &b)
{
    switch (c) {
    case Igual: return a == b;
    case Distinto: return a != b;
    case Menor: return a < b;
    case Mayor: return a > b;
    case MenorIgual: return a <= b;
    // Contiene has no meaning for dates and numbers and counts as "at least" here too, so rows
    // that never went through Construye give the same result.
    case MayorIgual: case Contiene: return a >= b;
    }
    return false;
}

bool cumpleFila(const Fila &f, const Recordset &rs, int fila)
{
    // An exact name wins; only when there is none does the search ignore letter case.
    const int i = rs.nombresCampos().indexOf(f.campo);
    int col = i;
    if (col < 0)
        for (int k = 0; k < rs.numCampos(); ++k)
            if (rs.nombreCampo(k).compare(f.campo, Qt::CaseInsensitive) == 0) { col = k; break; }
    if (col < 0 || fila < 0 || fila >= rs.filas().size()) return false;
    const Valor v = Valor::desdeVariant(rs.filas().at(fila).value(col));
    // A null meets no comparison, not even Distinto, just as a SQL comparison with NULL is not
    // true.
    if (v.esNulo()) return false;
    if (f.clase == QLatin1String("C")) {
        // Trailing spaces of the stored text are dropped, so a padded "AB  " equals a typed "AB";
        // leading ones still count.
        QString a = v.esLogico() ? QString::number(v.numero()) : v.aTexto();
        while (a.endsWith(QLatin1Char(' '))) a.chop(1);
        const QString b = f.texto.trimmed();
        if (f.comparacion == Contiene) return a.contains(b, Qt::CaseInsensitive);
        const int r = a.compare(b, Qt::CaseInsensitive);
        return compara(f.comparacion, r, 0);
    }
    if (f.clase == QLatin1String("F")) {
        QDate d;
        try {
            // ValorFecha first turns ISO text into a date, so dates kept in text columns compare
            // by day.
            d = QvaRCom::NuloAFecha(ComGrid::ValorFecha(v));
        } catch (const std::exception &) {
            return false;
        }
        const QDate b = f.fecha.isValid() ? f.fecha : QvaRCom::FechaCero();
        return compara(f.comparacion, d, b);
    }
    double a;
    if (v.esNumero() || v.esLogico()) a = v.numero();
    else {
        bool ok = false;
        a = ModSQL::ComaAPunto(v).toDouble(&ok);
        if (!ok) return false;
    }
    return compara(f.comparacion, a, f.numero);
}

}

// Works on its own copy of the list. An empty campo in the first row means no filter at all,
// whatever the later rows hold.
Resultado Construye(QList<Fila> filas)
{
    Resultado r;
    if (filas.isEmpty() || filas.first().campo.isEmpty())
        return r;
    QString expr, cond;
    const QStringList textos = Comparaciones();
    for (int i = 0; i < filas.size(); ++i) {
        Fila &f = filas[i];
        // Done before anything is written, so the expression, the readable text and the returned
        // rows agree.
        if (f.clase != QLatin1String("C") && f.comparacion == Contiene)
            f.comparacion = MayorIgual;
        expr += f.clase == QLatin1String("N") ? QStringLiteral("CAST(%1 AS float)").arg(nombreCampo(f.campo))
                                               : nombreCampo(f.campo);
        expr += Operador(f.comparacion);
        // The value adds its own leading space below, so the text reads "EDAD Mayor que  18", with
        // two spaces before the value.
        cond += f.campo + QLatin1Char(' ') + textos.at(int(f.comparacion)) + QLatin1Char(' ');
        if (f.clase == QLatin1String("F")) {
            expr += ModSQL::Fecha(f.fecha.isValid() ? f.fecha : QvaRCom::FechaCero());
            cond += QLatin1Char(' ') + f.fechaMostrada;
        } else if (f.clase == QLatin1String("C")) {
            const QString t = f.texto.trimmed();
            expr += f.comparacion == Contiene ? ModSQL::Like(t, true, true) : ModSQL::Texto(t);
            cond += QLatin1Char(' ') + f.texto;
        } else {
            expr += ModSQL::Numero(f.numero);
            cond += QLatin1Char(' ') + f.numeroMostrado;
        }
        // The joiner belongs to the row before it, so the flag of the last row has no effect.
        if (i + 1 < filas.size()) {
            expr += f.o ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
            cond += f.o ? QStringLiteral(" O ") : QStringLiteral(" Y ");
        }
    }
    r.tag = QLatin1Char('(') + expr + QLatin1Char(')');
    r.cond = cond;
    r.filas = filas;
    return r;
}

bool Cumple(const QList<Fila> &filas, const Recordset &rs, int fila)
{
    if (filas.isEmpty()) return true;
    // Rows joined by "Y" form a group, and a row with the "O" flag closes it. For A Y B O C the
    // result is (A and B) or C: if B fails, the group is reset and C alone decides.
    bool grupo = true;
    for (int i = 0; i < filas.size(); ++i) {
        grupo = grupo && cumpleFila(filas[i], rs, fila);
        const bool fin = i + 1 == filas.size() || filas[i].o;
        if (fin) {
            if (grupo) return true;
            grupo = true;
        }
    }
    return false;
}

}
