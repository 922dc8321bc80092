/*
 * Reads one fiscal year's figures for an entity's activities and hands them back through reference
 * parameters. The accounting and direct-estimation readers follow the same path: check that the
 * journal catalog exists, have Comun130 build the summary statement, walk its rows by tip and
 * orden, and let SumaPartida place income and expense items in the breakdown. Module and agrarian
 * yields come from ClsModulos and ModComKEXRen instead, while withholdings and turnover are summed
 * straight from the diario table. Which outputs are reset and which are added to differs between
 * functions, so a caller must prepare its variables accordingly.
 */
#include "models/m184/lectores184.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m130/comun130.h"
#include "modules/clsmodulos.h"
#include "modules/modcomkexren.h"

namespace Gen184 {

namespace {

// Taken from the current edition at every call, so the functions below work on that edition's full
// calendar year, 1 January to 31 December, without receiving a year.
int ano() { return Edition::actual().ano(); }
QDate primero() { return QDate(ano(), 1, 1); }
QDate ultimo() { return QDate(ano(), 12, 31); }
// A column the result does not have counts as 0, just like a null one, so the summaries can be
// read whatever columns they return; texto does the same with an empty string.
double cero(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACero(rs.campo(c)).aNumero() : 0.0; }
QString texto(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACadena(rs.campo(c)) : QString(); }
double r2(double v) { return QvaRCom::Redondea(v, 2); }

// The kex flag chooses which of the company's journal catalogs is looked for; the question itself
// is put on ConnModelos.
bool hayDiario(long emp, bool kex) { return ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(kex, emp), Mmain::Valores().ConnModelos); }

}

void SumaPartida(DesgloseActividad &d, const QString &tip, int orden, double importe)
{
    // Income orders map directly onto PJ1 to PJ4: order 3 goes to index 2, PJ3. The range check
    // comes first because the order is used as an array index.
    if (tip == QLatin1String("A")) {
        double *ingresos[] = {&d.PJ1, &d.PJ2, &d.PJ3, &d.PJ4};
        if (orden >= 1 && orden <= 4)
            *ingresos[orden - 1] += importe;
        return;
    }
    if (tip != QLatin1String("B") || orden < 5 || orden > 21)
        return;
    // Position is order minus 5, so the 17 entries must stay in step with the 5 to 21 check above:
    // order 7 lands on index 2, GtosPer1. Orders 10 and 20 both point to OGtos3, and the addition
    // keeps the two amounts together.
    double *gastos[] = {&d.Adq_Bienes1, &d.Adq_Bienes2, &d.GtosPer1, &d.GtosPer2, &d.GtosPer3, &d.OGtos3,
                        &d.Adq_Bienes3, &d.Adq_Bienes4, &d.Adq_Bienes5, &d.Adq_Bienes6, &d.OGtos2, &d.OGtos1,
                        &d.Tributos1, &d.Tributos2, &d.OGtos5, &d.OGtos3, &d.OGtos4};
    *gastos[orden - 5] += importe;
}

void ResultadosContabilidad(long emp, bool arrendamientos, DesgloseActividad &d, double &ingresos, double &gastos,
                            double &neto, double &retArrendamientos, double &retActividades, double &retOtras,
                            double &noComputable)
{
    // Runs before the catalog check, so a company without a journal returns zeros here.
    // retArrendamientos and retActividades are left out on purpose of the sum: they keep what the
    // caller brought and grow by this company's amounts.
    ingresos = gastos = neto = retOtras = noComputable = 0;
    if (!hayDiario(emp, false))
        return;
    const QString conn = Mmain::ConexionApp(emp);
    Comun130::OpcionesCuentas o;
    o.tipo = QStringLiteral("T");
    o.prefijo = QStringLiteral("D.");
    o.todasClaves = arrendamientos;
    const Sentencia s = Comun130::CreaSpLisResRenCuentas(primero(), ultimo(), QStringLiteral("001"), QStringLiteral("999"), emp,
                                                         Mmain::Valores().DigitosCuenta, o);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int orden = int(cero(rs, QStringLiteral("orden")));
        const double importe = cero(rs, QStringLiteral("tt2"));
        const QString tip = texto(rs, QStringLiteral("tip"));
        // Tested before tip, so an amount with no positive order goes to noComputable whatever its
        // type and never reaches income, expenses or net.
        if (orden <= 0) {
            noComputable += importe;
        } else if (tip == QLatin1String("A")) {
            ingresos += importe;
            SumaPartida(d, tip, orden, importe);
        } else if (tip == QLatin1String("B")) {
            gastos += importe;
            SumaPartida(d, tip, orden, importe);
        } else if (tip == QLatin1String("R")) {
            (orden == 98 ? retArrendamientos : orden == 99 ? retActividades : retOtras) += importe;
        }
    }
    ModSQL::CierraRs(rs);
    neto = ingresos - gastos;
}

void ResultadosActividad(const Recordset &empresa, long actividad, const QString &coeficiente, DesgloseActividad &d,
                         double &ingresos, double &gastos, double &neto, double &retActividades,
                         double &retArrendamientos, double &cincoPorCiento)
{
    // The withholdings restart at 0 even if the function then leaves early. The other outputs are
    // not reset: ingresos and gastos add to the caller's values, so they have to arrive
    // initialised.
    retActividades = retArrendamientos = 0;
    const long emp = long(cero(empresa, QStringLiteral("emp_cod")));
    if (!hayDiario(emp, true))
        return;
    const QString conn = Mmain::ConexionApp(emp);
    Comun130::OpcionesResRen o;
    const Sentencia s = Comun130::CreaSpLisResRen(primero(), ultimo(), QString::number(actividad), QString::number(actividad),
                                                  emp, ano(), conn, o);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    // Leaving here keeps neto, cincoPorCiento and the breakdown as they came, which differs from a
    // year with rows that add up to 0.
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const int orden = int(cero(rs, QStringLiteral("orden")));
        if (orden <= 0)
            continue;
        const double tt = cero(rs, QStringLiteral("tt"));
        const QString tip = texto(rs, QStringLiteral("tip"));
        if (tip == QLatin1String("A")) {
            // Each income item is rounded before it is added, whereas expenses are summed
            // unrounded and rounded once in the net. The breakdown receives the unrounded item, so
            // its fields can differ by cents from ingresos.
            ingresos += r2(tt);
            SumaPartida(d, tip, orden, tt);
        } else if (tip == QLatin1String("B")) {
            gastos += tt;
            SumaPartida(d, tip, orden, tt);
        } else if (tip == QLatin1String("R")) {
            if (orden == 98)
                retArrendamientos += tt;
            else if (orden == 99)
                retActividades += tt;
        }
    }
    ModSQL::CierraRs(rs);
    cincoPorCiento = 0;
    // With income 1000, expenses 400 and coefficient "S" this gives 600 * 0.05 = 30. A positive
    // yield with another coefficient writes 0 in R4; a zero or negative yield leaves R4 untouched.
    // The 5 % is handed back apart and is not deducted from neto.
    if (ingresos - gastos > 0) {
        if (coeficiente == QLatin1String("S"))
            cincoPorCiento = (ingresos - gastos) * 0.05;
        cincoPorCiento = r2(cincoPorCiento);
        d.R4 = cincoPorCiento;
    }
    neto = r2(ingresos - r2(gastos));
}

void RendimientoAgrario(const Recordset &actividad, double &ingresos, double &gastos, double &neto)
{
    ingresos = gastos = neto = 0;
    ValoresPrograma &v = Mmain::Valores();
    const int codigo = int(cero(actividad, QStringLiteral("ram_cod")));
    const int clase = int(cero(actividad, QStringLiteral("ram_cla")));
    const int regimenIva = int(cero(actividad, QStringLiteral("ram_rgi")));
    const long emp = long(cero(actividad, QStringLiteral("ram_emp")));
    // Shared program state is pointed at this company before the calculator is built, and it stays
    // there after the return.
    v.EmpresaActual = int(emp);
    Mmain::ConexionApp(emp);
    ModComKEXRen agrario{qint32(emp)};
    Recordset fila;
    // Exactly this activity: the range is the activity alone.
    agrario.AbreActividadesAgrarias(fila, codigo, true, true, codigo, codigo, primero(), false);
    if (!fila.Eof()) {
        const QString tabla = ModComKEXRen::TablaTrabajo();
        const QString pac = texto(fila, QStringLiteral("ram_pac"));
        // The work table named here links the steps: it is passed to this call, checked for rows,
        // and then passed to the calculation. An empty ram_pac counts as "S".
        agrario.IngresosPorCultivo(codigo, primero(), ultimo(), regimenIva, tabla,
                                   pac.isEmpty() || pac == QLatin1String("S"));
        Recordset trabajo;
        ModSQL::AbreRs(trabajo, QStringLiteral("SELECT * FROM ") + tabla, ModSQL::Parametros{}, v.ConnEmpresa);
        // Without rows in the work table the calculation is skipped and neto keeps the 0 set at
        // the start.
        const bool conFilas = !trabajo.Eof();
        ModSQL::CierraRs(trabajo);
        if (conFilas) {
            // The yield is read from the object's accumulators, so they are cleared before the
            // calculation and read only after it.
            agrario.LimpiaAcumuladosAgrarios();
            agrario.CalculaRendimientoAgrario(codigo, clase, primero(), ultimo(), tabla, fila, nullptr, true);
            neto = agrario.Acumulados.RdtoAgrario;
        }
    }
    ModSQL::CierraRs(fila);
}

void RendimientoModulos(long emp, int actividad, double &ingresos, double &gastos, double &neto)
{
    ingresos = gastos = neto = 0;
    // The company, activity and mode fields are set before DatosActividad, the yearly data is
    // loaded next, and RdtoNetoRenF is read last; the object carries the state from one step to
    // the other.
    ClsModulos m;
    m.Emp = qint32(emp);
    m.CodAct = actividad;
    m.Formulario = false;
    m.Mod310 = false;
    m.DatosActividad();
    m.CargarDatosRenta(false, false);
    neto = m.RdtoNetoRenF;
}

void RetencionesVentas(long emp, int actividad, double &a130, double &otras130, double &a, double &otras)
{
    // The catalog name goes straight into the statement, so the company's Kex journal must exist
    // before this is called. An activity counts if its ram_baj is null, 1900-01-01 or later than 1
    // January of the year.
    const QString catalogo = Puente::CatalogoDiario(true, emp);
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(d.dia_impret) AS ret, d.dia_cl190, r.ram_130 FROM ") + catalogo
                       + QStringLiteral(".diario d INNER JOIN zavoruzadi.ramas r ON d.dia_cen = r.ram_cod AND d.ejer = r.ejer "
                                        "WHERE SUBSTR(d.dia_cuent,1,3) = '477' AND d.ejer = ? AND r.ram_emp = ? AND r.ram_cod = ? "
                                        "AND COALESCE(r.ram_tip,0) <> 4 AND (r.ram_baj IS NULL OR r.ram_baj > ? OR r.ram_baj = ?) "
                                        "AND d.dia_impret > 0 GROUP BY d.dia_cl190, r.ram_130"),
                   {ano(), qint64(emp), actividad, primero(), QDate(1900, 1, 1)}, Mmain::Valores().ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double ret = cero(rs, QStringLiteral("ret"));
        const bool m130 = texto(rs, QStringLiteral("ram_130")) == QLatin1String("S");
        // Rows come grouped by key and ram_130, so several keys other than "A" may add to the same
        // sum: 100 under "B" and 50 under "C", both with "S", leave 150 in otras130.
        if (texto(rs, QStringLiteral("dia_cl190")) == QLatin1String("A"))
            (m130 ? a130 : a) += ret;
        else
            (m130 ? otras130 : otras) += ret;
    }
    ModSQL::CierraRs(rs);
}

bool CifraNegociosIndices(const Recordset &actividad, double &importe, const QString &catalogo, QString &aviso)
{
    importe = 0;
    aviso.clear();
    const int tip = int(cero(actividad, QStringLiteral("ram_tip")));
    const int rgd = int(cero(actividad, QStringLiteral("ram_rgd")));
    const int rgi = int(cero(actividad, QStringLiteral("ram_rgi")));
    const int codigo = int(cero(actividad, QStringLiteral("ram_cod")));
    const QString &conn = Mmain::Valores().ConnModelos;
    const QString diario = catalogo + QStringLiteral(".diario");
    // The three statements below share these two values, so in each the year's placeholder must
    // come first and the activity's last; that is why the dia_cen condition is appended at the
    // end.
    const ModSQL::Parametros p{ano(), codigo};
    QString sql;
    if (tip == 3 && rgd == 3 && (rgi == 2 || rgi == 4)) {
        sql = QStringLiteral("SELECT SUM(dia_basei) AS importe FROM ") + diario
            + QStringLiteral(" WHERE ejer = ? AND SUBSTR(dia_cuent,1,3) = '477' AND SUBSTR(dia_ctacv,1,2) = '70' AND dia_cen = ?");
    } else if (tip == 2 && rgd == 3 && (rgi == 2 || rgi == 3)) {
        // A line without mark is one with an empty mark.
        const QString agrarias = QStringLiteral(" WHERE ejer = ? AND SUBSTR(dia_cuent,1,3) = '477' AND SUBSTR(dia_ctacv,1,1) = '1' "
                                                "AND COALESCE(dia_intra, '') NOT IN ('F', 'I', 'C')");
        // One matching line with a zero or null dia_haber is enough to give up the automatic
        // figure: the result is false with aviso filled, while importe stays 0.
        if (rgi == 3
            && ModSQL::ExisteRegistro(QStringLiteral("SELECT dia_asien FROM ") + diario + agrarias
                                          + QStringLiteral(" AND COALESCE(dia_haber,0) = 0 AND dia_cen = ?"),
                                      p, conn)) {
            aviso = QStringLiteral("(C).-Actividad de índices en recargo de equivalencia. Debe imputar cifra de negocios "
                                   "manualmente.\r\nO bien revisar la cantidad imputada por el programa en la pestaña "
                                   "`Datos de la entidad´");
            return false;
        }
        sql = QStringLiteral("SELECT SUM(dia_basei) AS importe FROM ") + diario + agrarias + QStringLiteral(" AND dia_cen = ?");
    } else {
        return false;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    // A sum over no lines is null and becomes 0, so true with importe 0 means the book was read
    // and held nothing, unlike the false of an activity outside both cases.
    if (!rs.Eof())
        importe = cero(rs, QStringLiteral("importe"));
    ModSQL::CierraRs(rs);
    return true;
}

Sentencia SqlIngresosPorReferencia(long emp, int actividad)
{
    // The caller gets an empty statement here and must test for it before opening a recordset.
    if (!hayDiario(emp, true))
        return Sentencia();
    const QString conn = Mmain::ConexionApp(emp);
    Comun130::OpcionesResRen o;
    o.porReferencia = true;
    return Comun130::CreaSpLisResRen(primero(), ultimo(), QString::number(actividad), QString::number(actividad), emp, ano(),
                                     conn, o);
}

}
