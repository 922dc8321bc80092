/*
 * Builds the SQL statements and the rows behind two listings. In Resumen111, Consulta sums the
 * stored returns into one wide row of 27 boxes, and FilasInforme then splits such a row into up to
 * nine narrow ones for the report. In Pendientes111, Prepara has to run before Consulta or
 * ConsultaPantalla, because those two only read the list table that it fills. The fiscal year
 * comes from Edition and the application and regime from Mmain::Valores, so a change of either
 * between filling and printing would leave the labels and the rows speaking of different things.
 */
#include "reports/resumen111.h"

#include "catalogue/impresos_consultas.h"
#include "catalogue/obligaciones.h"
#include "catalogue/salida_listado.h"
#include "common/posicion_modelo.h"
#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <QMetaType>
#include "data/conexion.h"

namespace Resumen111 {

namespace {

// A group of three consecutive boxes: primera is the number of the first, and the other two are
// reached as primera + 1 and primera + 2. The text is a UTF-8 literal, which is why it is
// converted with fromUtf8 when used.
struct Clave {
    int primera;
    const char *texto;
};
// The order here is the order of a company's rows in the report. The first boxes go up in steps of
// three, so the nine groups cover boxes 1 to 27 without gap or overlap, the same range that
// Consulta sums.
const Clave kClaves[9] = {
    {1, "Rendimientos del trabajo. Dinerarios"},
    {4, "Rendimientos del trabajo. En especie"},
    {7, "Actividades económicas. Dinerarios"},
    {10, "Actividades económicas. En especie"},
    {13, "Premios. Dinerarios"},
    {16, "Premios. En especie"},
    {19, "Ganancias aprovechamientos forestales. Dinerarios"},
    {22, "Ganancias aprovechamientos forestales. En especie"},
    {25, "Cesión de derechos de imagen"},
};

// Pads to two digits: 4 gives "clave04". Consulta names its columns through this function and
// FilasInforme looks them up through it, so both sides keep agreeing if the form changes.
QString clave(int n) { return QStringLiteral("clave%1").arg(n, 2, 10, QLatin1Char('0')); }

}

Sentencia Consulta(const Opciones &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Payroll ("N") takes its companies from empresas and the other applications from empconta.
    // The prefix must name the table that JoinEmpresas brings into the statement.
    const QString cod = (v.Apli == QLatin1String("N") ? QStringLiteral("empresas.") : QStringLiteral("empconta.")) + v.CampoCodEmp;
    Sentencia s;
    s << QStringLiteral("SELECT mod111.emp AS Cod, ") << v.NombreEmpresaSql << QStringLiteral("AS Empresa, mod111.cif AS Nif");
    // For i = 4 this adds SUM(mod111.b110_c04) AS clave04. A sum over nulls alone is null in SQL,
    // and FilasInforme turns that into zero.
    for (int i = 1; i <= 27; ++i)
        s << QStringLiteral(", SUM(mod111.b110_c%1) AS ").arg(i, 2, 10, QLatin1Char('0')) << clave(i);
    // WHERE is written without a blank before it, so the join text has to end in one. Both period
    // limits are inclusive: 1 to 2 with "T" adds the first two quarters together. The mensu
    // condition keeps monthly and quarterly returns apart, since period 1 can be either January or
    // the first quarter.
    s << QStringLiteral(" FROM mod111") << ComunI::JoinEmpresas(QStringLiteral("111")) << ComunI::JoinDircon(QStringLiteral("111"))
      << QStringLiteral("WHERE mod111.per >= ") << ligado(o.periodoInicial) << QStringLiteral(" AND mod111.per <= ")
      << ligado(o.periodoFinal) << QStringLiteral(" AND mod111.apli = ") << ligado(v.Apli)
      << QStringLiteral(" AND mod111.ano = ") << ligado(Edition::actual().ano()) << QStringLiteral(" AND mod111.mensu = ")
      << ligado(o.mensu);
    // Without this condition, the payroll returns of different regimes would be added into the
    // same sums.
    if (v.Apli == QLatin1String("N"))
        s << QStringLiteral(" AND mod111.reg = ") << ligado(v.Regimen);
    s << ComunI::FiltroPermisos(QStringLiteral("mod111.emp"), true, true);
    // The cast makes the range numeric; compared as texts, "10" would come before "9".
    s << QStringLiteral(" AND CAST(") << cod << QStringLiteral(" AS INTEGER) >= ") << ligado(qint64(o.desde))
      << QStringLiteral(" AND CAST(") << cod << QStringLiteral(" AS INTEGER) <= ") << ligado(qint64(o.hasta));
    // Each selected column that is not a sum is repeated in the grouping; a new plain column in
    // the SELECT needs adding here too.
    s << QStringLiteral(" GROUP BY mod111.emp, ") << v.NombreEmpresaSql << QStringLiteral(", mod111.cif ORDER BY mod111.emp");
    return s;
}

void Formulas(const Opciones &o)
{
    const QString rtri = (o.mensu == QLatin1String("M") ? QStringLiteral("Meses ") : QStringLiteral("Trimestre"))
                       + QStringLiteral(" del ") + QString::number(o.periodoInicial) + QStringLiteral(" al ")
                       + QString::number(o.periodoFinal);
    SalidaListado::PonFormulas({{QStringLiteral("REmp"), Valor(QStringLiteral("Empresa: de la ") + QString::number(o.desde)
                                                                 + QStringLiteral(" a la ") + QString::number(o.hasta))},
                                {QStringLiteral("Rtri"), Valor(rtri)},
                                {QStringLiteral("modelo"), Valor(QStringLiteral("111"))}});
}

// Moves the cursor of the recordset it is given: it starts from the first row whatever the
// position on entry, and goes back there at the end so that the caller can read the rows again.
Recordset FilasInforme(Recordset &resumen)
{
    QList<QVector<QVariant>> filas;
    for (resumen.MoveFirst(); !resumen.Eof(); resumen.MoveNext()) {
        // With 2, 3000 and 450 in boxes 1 to 3 and zero in the rest, the company gives a single
        // row, "01-03 Rendimientos del trabajo. Dinerarios", 2, 3000, 450. A company with 27 zeros
        // gives none.
        for (const Clave &c : kClaves) {
            double v[3];
            bool alguno = false;
            for (int k = 0; k < 3; ++k) {
                v[k] = QvaRCom::NuloACero(resumen.campo(clave(c.primera + k))).numero();
                // Compares with zero instead of asking for a positive amount, so a group holding
                // only a negative correction is still listed.
                alguno = alguno || v[k] != 0;
            }
            if (!alguno)
                continue;
            // The values go by position: their order and types must match the names and types
            // passed to abre below.
            filas << QVector<QVariant>{QvaRCom::NuloACero(resumen.campo(QStringLiteral("Cod"))).numero(),
                                       QvaRCom::NuloACadena(resumen.campo(QStringLiteral("Empresa"))).trimmed(),
                                       QvaRCom::NuloACadena(resumen.campo(QStringLiteral("Nif"))).trimmed(),
                                       QStringLiteral("%1-%2 ").arg(c.primera, 2, 10, QLatin1Char('0')).arg(c.primera + 2, 2, 10, QLatin1Char('0'))
                                           + QString::fromUtf8(c.texto),
                                       v[0], v[1], v[2]};
        }
    }
    resumen.MoveFirst();
    Recordset r;
    r.abre({QStringLiteral("Cod"), QStringLiteral("Empresa"), QStringLiteral("Nif"), QStringLiteral("Clave"),
            QStringLiteral("Perceptores"), QStringLiteral("Importe"), QStringLiteral("Retenciones")},
           {QMetaType::Double, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::Double,
            QMetaType::Double, QMetaType::Double},
           filas);
    return r;
}

}

namespace Pendientes111 {

// The annual flag is looked at first, and then the period number is ignored. The second quarter
// gives "2T" alone, while the fourth gives "4T" and "3P". The list is never empty, which Prepara
// relies on for its IN condition.
QStringList Periodos(const Opciones &o)
{
    if (o.anu)
        return {QStringLiteral("A")};
    if (o.mensu)
        return {QStringLiteral("%1").arg(o.periodo, 2, 10, QLatin1Char('0'))};
    QStringList r{QString::number(o.periodo) + QLatin1Char('T')};
    if (o.periodo == 1)
        r << QStringLiteral("1P");
    else if (o.periodo == 3)
        r << QStringLiteral("2P");
    else if (o.periodo == 4)
        r << QStringLiteral("3P");
    return r;
}

// Works in two stages: the pending obligations of the companies go into the obligations table, and
// then those of the requested periods are copied to the list table. The transaction is confirmed
// only after the last insert, so an exit added before that point would skip the confirmation.
int Prepara(const Opciones &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool nomina = v.Apli == QLatin1String("N");
    // The list's work tables created first (on SQLite, in the fill's transaction, its
    // first statement writes, so it waits for another workstation's writing); the fill
    // is one transaction.
    Obligaciones::TransaccionRelleno t(v.ConnQvinto);
    ComunI::CreaTablaObligaciones();
    Obligaciones::CreaTablaTemporal();
    ComunI::CreaTablaLstOblig();
    Recordset rs;
    Sentencia e;
    // Both branches return the columns under the same names, codemp and regimen, so the loop below
    // can read either result.
    if (nomina)
        e << QStringLiteral("SELECT empcod AS codemp, regimen, empcif AS nifemp FROM ") << v.BdOrigen
          << QStringLiteral(".empresas WHERE regimen = ") << ligado(v.Regimen)
          << QStringLiteral(" AND CAST(empcod AS INTEGER) >= ") << ligado(qint64(o.desde))
          << QStringLiteral(" AND CAST(empcod AS INTEGER) <= ") << ligado(qint64(o.hasta))
          << ComunI::FiltroPermisos(QStringLiteral("empcod"), true, true);
    else
        e << QStringLiteral("SELECT emp_cod AS codemp, 'G' AS regimen, emp_cif AS nifemp FROM zavoruzadi.empconta WHERE apli = ")
          << ligado(v.Apli) << QStringLiteral(" AND emp_cod >= ") << ligado(qint64(o.desde)) << QStringLiteral(" AND emp_cod <= ")
          << ligado(qint64(o.hasta)) << ComunI::FiltroPermisos(QStringLiteral("emp_cod"), true, true);
    ModSQL::AbreRs(rs, e.sql, e.parametros, v.ConnQvinto);

    // Every company's obligations worked out from their rows read together, matched with
    // the stored returns' keys read once; only the pending ones are written.
    QStringList codigos, entradas;
    // The two lists run in parallel: position i of entradas belongs to the company at position i
    // of codigos, so a row must add to both or to neither.
    for (; !rs.Eof(); rs.MoveNext()) {
        codigos << QvaRCom::NuloACadena(rs.campo(QStringLiteral("codemp"))).trimmed();
        entradas << (nomina ? v.Apli + QvaRCom::NuloACadena(rs.campo(QStringLiteral("regimen"))) : v.Apli);
    }
    ModSQL::CierraRs(rs);
    ClsImpresos h;
    // The same year goes to Calcula and, inside h, to Pendientes, so the obligations and the
    // stored returns are compared for one year.
    h.Ejer = Edition::actual().ano();
    const QString tabla = ComunI::TablaObligaciones();
    Obligaciones::Graba(tabla,
                        Impresos::Pendientes(h, Obligaciones::Calcula(h.Ejer, codigos, entradas), nomina ? v.Apli + v.Regimen : v.Apli,
                                             nomina ? v.Regimen : QStringLiteral("G")),
                        true);
    Sentencia l;
    l << QStringLiteral("INSERT INTO ") << ComunI::TablaLstOblig() << QStringLiteral(" (emp, denom, modelo) SELECT CAST(emp AS INTEGER), denom, modelo FROM ")
      << ComunI::TablaObligaciones() << QStringLiteral(" WHERE per IN (");
    // The period is applied only at this copy, not when the obligations are worked out. Each code
    // is bound as its own value: quarter 1 binds "1T" and "1P".
    const QStringList periodos = Periodos(o);
    for (int i = 0; i < periodos.size(); ++i)
        l << (i ? QStringLiteral(", ") : QString()) << ligado(periodos.at(i));
    l << QStringLiteral(") ORDER BY numEmp");
    const int filas = ModSQL::EjecutaSql(l.sql, l.parametros, v.ConnQvinto);
    t.confirma();
    return filas;
}

Sentencia Consulta()
{
    Sentencia s;
    s << QStringLiteral("SELECT emp, denom, modelo FROM ") << ComunI::TablaLstOblig() << QStringLiteral(" ORDER BY emp");
    return s;
}

Sentencia ConsultaPantalla()
{
    Sentencia s;
    s << QStringLiteral("SELECT emp, denom, modelo FROM ") << ComunI::TablaLstOblig() << QStringLiteral(" ORDER BY modelo, emp");
    return s;
}

// Callers should set at most one of mensu and anu: this function tests mensu first and Periodos
// tests anu first, so with both set the label would name a month over annual rows.
void Formulas(const Opciones &o)
{
    const QString rtri = o.mensu ? QStringLiteral("Mes: ") + QString::number(o.periodo)
                       : o.anu   ? QStringLiteral("Año: ") + QString::number(Edition::actual().ano())
                                 : QStringLiteral("Trimestre: ") + QString::number(o.periodo);
    SalidaListado::PonFormulas({{QStringLiteral("REmp"), Valor(QStringLiteral("Empresa: de la ") + QString::number(o.desde)
                                                                 + QStringLiteral(" a la ") + QString::number(o.hasta))},
                                {QStringLiteral("Rtri"), Valor(rtri)},
                                {QStringLiteral("Titulo"), Valor(o.titulo)},
                                {QStringLiteral("ModPag"), Valor(o.modeloPorPagina ? QStringLiteral("S") : QStringLiteral("N"))}});
}

}
