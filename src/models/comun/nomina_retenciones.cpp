/*
 * Composes and runs the payroll queries behind a withholding return, on the ConnOrigen connection
 * and for the current regime. The accumulation readers share one join, one row filter and one list
 * of sums, so a change there reaches all of them; abrePorPerceptor adds sums limited to the
 * period's months to the wider year-to-date ones. Arrears live in their own table, atrant, where
 * atr_per tells which period declared a line. MarcaAtrasos fills that column and so decides what
 * later calls of AbreAtrasos return.
 */
#include "models/comun/nomina_retenciones.h"

#include "bridge/sentencia.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/retenciones.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

namespace NominaRetenciones {

namespace {

// An inner join: an accumulation row without an employee of the same code, registration and regime
// adds nothing to any sum. The trailing blank lets the WHERE of filtro follow directly.
const QString kJoin = QStringLiteral(" FROM acumulado INNER JOIN personal ON acumulado.apecod = personal.opecod "
                                     "AND acumulado.apematri = personal.opemat AND acumulado.regimen = personal.regimen ");
// COALESCE keeps employees without a key: in SQL, NULL NOT IN (...) is not true, and their rows
// would be dropped.
const QString kSinClaves = QStringLiteral(" AND COALESCE(personal.ope190,'') NOT IN ('S','V','W')");

// The rows of the months and the current regime, keys S, V and W left out, of the
// employees the condition empleados adds.
void filtro(Sentencia &s, int mesDesde, int mesHasta, const std::function<void(Sentencia &)> &empleados)
{
    // Values are bound in the order their text is written, so empleados must add its condition and
    // its values together, beginning with " AND".
    s << QStringLiteral("WHERE apemes >= ") << ligado(mesDesde) << QStringLiteral(" AND apemes <= ") << ligado(mesHasta);
    empleados(s);
    s << QStringLiteral(" AND acumulado.regimen = ") << ligado(Mmain::Valores().Regimen) << kSinClaves;
}

// The company's rows of the months.
void filtro(Sentencia &s, const QString &prefijo, int mesDesde, int mesHasta)
{
    filtro(s, mesDesde, mesHasta, [&prefijo](Sentencia &e) {
        // Codes are compared as text: prefix "007" takes "0070000" to "0079999".
        e << QStringLiteral(" AND apecod >= ") << ligado(prefijo + QStringLiteral("0000")) << QStringLiteral(" AND apecod <= ")
          << ligado(prefijo + QStringLiteral("9999"));
    });
}

// SUM(a + b ...) AS alias, each column rounded to cents.
QString sumaRedondeada(std::initializer_list<const char *> columnas, const char *alias)
{
    // Each column is rounded in each row, before adding: two rows of 10.004 give 20.00, where
    // rounding the total would give 20.01.
    QStringList t;
    for (const char *c : columnas)
        t << ModSQL::SqlRedondeo(QString::fromLatin1(c), 2);
    return QStringLiteral("SUM(") + t.join(QLatin1Char('+')) + QStringLiteral(") AS ") + QLatin1String(alias);
}

// SUM(COALESCE(a,0) + COALESCE(b,0) ...), each term optionally under a condition.
QString sumaNula(std::initializer_list<const char *> columnas, const QString &condicion = QString())
{
    QStringList t;
    for (const char *c : columnas)
        t << QStringLiteral("COALESCE(%1,0)").arg(QLatin1String(c));
    const QString suma = t.join(QLatin1Char('+'));
    // The condition sits inside the sum and not in the WHERE, so a row outside it counts as 0 and
    // its group still appears. Any placeholder in the condition is bound by the caller.
    return condicion.isEmpty() ? QStringLiteral("SUM(") + suma + QLatin1Char(')')
                               : QStringLiteral("SUM(CASE WHEN ") + condicion + QStringLiteral(" THEN ") + suma
                                     + QStringLiteral(" ELSE 0 END)");
}

const std::initializer_list<const char *> kNormal{"apebirpf", "apebirpffin", "apedieta", "apeexenta", "apeexenta1",
                                                 "apecirpf", "apecirpffin"};
const std::initializer_list<const char *> kEspecie{"apebirpfe", "apecirpfe"};

QStringList sumasAcumulados()
{
    // The aliases are the column names callers read. A plain total of -0.004 shows why Indem1Bruto
    // exists: Indem1 rounds it to zero and the sign is lost.
    return {sumaRedondeada({"apebirpf", "apebirpffin"}, "Birpf"), sumaRedondeada({"apecirpf", "apecirpffin"}, "Cirpf"),
            sumaRedondeada({"apebirpfe"}, "BirpfE"), sumaRedondeada({"apecirpfe"}, "CirpfE"),
            sumaRedondeada({"apedieta"}, "Dietas"), sumaRedondeada({"apeexenta1"}, "Indem"),
            sumaRedondeada({"apedevext"}, "DevExt"), sumaRedondeada({"apeirpfeex190"}, "Irpfex"),
            // Indem1 unrounded too: whether it is negative is judged on the plain sum.
            sumaRedondeada({"apeexenta"}, "Indem1"), QStringLiteral("SUM(apeexenta) AS Indem1Bruto")};
}

}

// Pads with zeros and keeps the last three digits: 7 gives "007", 1234 gives "234".
QString Prefijo(long empresa) { return QStringLiteral("%1").arg(empresa, 3, 10, QLatin1Char('0')).right(3); }

void MesesPeriodo(int periodo, const QString &mensu, int &desde, int &hasta)
{
    desde = periodo;
    hasta = periodo;
    // Any value other than "M", an empty one included, is taken as a quarter.
    if (mensu != QLatin1String("M")) {
        desde = Retenciones::InicioPeriodo(periodo, QStringLiteral("T")).month();
        hasta = Retenciones::FinPeriodo(periodo, QStringLiteral("T")).month();
    }
}

void AbreAcumulados(Recordset &rs, const QString &prefijo, int mesDesde, int mesHasta)
{
    Sentencia s;
    s << QStringLiteral("SELECT COALESCE(personal.ope190,'') AS ope190, ") << sumasAcumulados().join(QStringLiteral(", "))
      << kJoin;
    filtro(s, prefijo, mesDesde, mesHasta);
    // Grouped by the same COALESCE as the selected column, so Null and empty keys fall into one
    // row.
    s << QStringLiteral(" GROUP BY COALESCE(personal.ope190,'')");
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
}

void AbrePerceptores(Recordset &rs, const QString &prefijo, int periodo, const QString &mensu)
{
    int desde = 0, hasta = 0;
    MesesPeriodo(periodo, mensu, desde, hasta);
    Sentencia s;
    s << QStringLiteral("SELECT apecod, COALESCE(personal.ope190,'') AS ope190, ") << sumaNula(kNormal)
      << QStringLiteral(" AS normal, ") << sumaNula(kEspecie) << QStringLiteral(" AS Esp") << kJoin;
    filtro(s, prefijo, desde, hasta);
    // An employee whose records carry two keys gives two rows; ordering by code keeps them next to
    // each other.
    s << QStringLiteral(" GROUP BY apecod, COALESCE(personal.ope190,'') ORDER BY apecod");
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
}

namespace {

// Per employee and key: the sums, normal and Esp (AbreAcumuladosPorPerceptor), after
// the columns primeras; the rows filtered by filtra.
void abrePorPerceptor(Recordset &rs, const QString &primeras, int periodo, const QString &mensu,
                      const std::function<void(Sentencia &)> &filtra)
{
    int desde = 0, hasta = 0;
    MesesPeriodo(periodo, mensu, desde, hasta);
    Sentencia s;
    s << QStringLiteral("SELECT ") << primeras << QStringLiteral("apecod, COALESCE(personal.ope190,'') AS ope190, ")
      << sumasAcumulados().join(QStringLiteral(", ")) << QStringLiteral(", ");
    // The period's own months, bound for each of the two sums.
    const QString enPeriodo = QStringLiteral("apemes >= ? AND apemes <= ?");
    s << sumaNula(kNormal, enPeriodo) << QStringLiteral(" AS normal, ") << sumaNula(kEspecie, enPeriodo)
      << QStringLiteral(" AS Esp");
    // These four values belong to the question marks in the SELECT list, a month pair for normal
    // and another for Esp. They must be added before filtra binds the WHERE values, or every later
    // value would move to the wrong placeholder. With months 1 to 6 and a period of 4 to 6, 100 of
    // apebirpf paid in February counts in Birpf but leaves normal at 0.
    s.parametros << desde << hasta << desde << hasta;
    s << kJoin;
    filtra(s);
    s << QStringLiteral(" GROUP BY apecod, COALESCE(personal.ope190,'')");
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
}

}

void AbreAcumuladosPorPerceptor(Recordset &rs, const QString &prefijo, int mesDesde, int mesHasta, int periodo,
                                const QString &mensu)
{
    abrePorPerceptor(rs, QString(), periodo, mensu, [&](Sentencia &s) { filtro(s, prefijo, mesDesde, mesHasta); });
}

void AbreAcumuladosPorPerceptorDeEmpresas(Recordset &rs, const QString &desde, const QString &hasta, int mesDesde,
                                          int mesHasta, int periodo, const QString &mensu)
{
    // The prefix column needs no place in the GROUP BY because it is derived from apecod, which is
    // grouped. It ends in a comma and blank since apecod follows it directly.
    abrePorPerceptor(rs, QStringLiteral("substr(apecod,1,3) AS Prefijo, "), periodo, mensu, [&](Sentencia &s) {
        filtro(s, mesDesde, mesHasta, [&](Sentencia &e) {
            // On SQLite, which compares the codes by their bytes, the range's rows are
            // every one between its first and last company's bounds: tested first, the
            // rows of the other companies skip the per-row tests that follow.
            if (!desde.isEmpty() && MotorDe(Mmain::Valores().ConnOrigen) == Motor::SQLite)
                e << QStringLiteral(" AND apecod >= ") << ligado(desde + QStringLiteral("0000")) << QStringLiteral(" AND apecod <= ")
                  << ligado(hasta + QStringLiteral("9999"));
            // The bounds of the company's own read, from each employee's prefix.
            e << QStringLiteral(" AND apecod >= substr(apecod,1,3) || '0000' AND apecod <= substr(apecod,1,3) || '9999'");
            // Applied on every engine, since the wider test above runs on SQLite only. An empty
            // desde means all companies, and hasta is then not looked at.
            if (!desde.isEmpty())
                e << QStringLiteral(" AND substr(apecod,1,3) >= ") << ligado(desde) << QStringLiteral(" AND substr(apecod,1,3) <= ")
                  << ligado(hasta);
        });
    });
}

void AbreAtrasos(Recordset &rs, const QString &prefijo, bool conPrestaciones, int periodo)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia a;
    // An undeclared line counts as period 0 and so passes every period: for period 2 the lines
    // with 0, 1 and 2 are read and those with 3 are left out.
    a << QStringLiteral("SELECT COALESCE(atr_cla,'') AS atr_cla, ")
      << QStringList{conPrestaciones ? sumaRedondeada({"atr_birpf", "atr_prestemp"}, "Birpf")
                                     : sumaRedondeada({"atr_birpf"}, "Birpf"),
                     sumaRedondeada({"atr_cirpf"}, "Cirpf"), sumaRedondeada({"atr_bespe"}, "BirpfE"),
                     sumaRedondeada({"atr_cespe"}, "CirpfE"), sumaRedondeada({"atr_diet"}, "Dietas"),
                     sumaRedondeada({"atr_indem"}, "Indem")}
             .join(QStringLiteral(", "))
      << QStringLiteral(" FROM atrant WHERE substr(atr_cod,1,3) = ") << ligado(prefijo) << QStringLiteral(" AND regimen = ")
      << ligado(v.Regimen) << QStringLiteral(" AND COALESCE(atr_per,0) <= ") << ligado(periodo)
      << QStringLiteral(" AND COALESCE(atr_cla,'') NOT IN ('S','V','W') GROUP BY COALESCE(atr_cla,'')");
    ModSQL::AbreRs(rs, a.sql, a.parametros, v.ConnOrigen);
}

QSet<QString> PrefijosConAtrasos(const QString &desde, const QString &hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia a;
    // No period is tested here, so a prefix in the set can still give no rows in AbreAtrasos when
    // its lines belong to later periods.
    a << QStringLiteral("SELECT DISTINCT substr(atr_cod,1,3) FROM atrant WHERE regimen = ") << ligado(v.Regimen)
      << QStringLiteral(" AND COALESCE(atr_cla,'') NOT IN ('S','V','W')");
    if (!desde.isEmpty())
        a << QStringLiteral(" AND substr(atr_cod,1,3) >= ") << ligado(desde) << QStringLiteral(" AND substr(atr_cod,1,3) <= ")
          << ligado(hasta);
    Recordset rs;
    ModSQL::AbreRs(rs, a.sql, a.parametros, v.ConnOrigen);
    QSet<QString> r;
    for (const QVector<QVariant> &f : rs.filas())
        r.insert(f.at(0).toString());
    ModSQL::CierraRs(rs);
    return r;
}

void MarcaAtrasos(const QString &prefijo, int periodo)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Only lines still at 0 or Null are changed, so a second run leaves earlier marks alone. Once
    // marked with 2, a line is still read for period 2 but no longer for period 1.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = ? WHERE substr(atr_cod,1,3) = ? "
                                      "AND COALESCE(atr_per,0) = 0 AND regimen = ?"),
                       {periodo, prefijo, v.Regimen}, v.ConnOrigen, true);
}

}
