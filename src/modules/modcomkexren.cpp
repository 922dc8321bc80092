/*
 * Computes the reduced net yield of one agrarian activity from the accounting data. First an
 * activity row is opened from ramas, then the work table is rebuilt with the income per account,
 * and finally that table, the amortisations and the expenses are read and passed to the footer
 * calculation. The work table carries the income from the second step to the third, so both must
 * be given the same table, activity and dates. Acumulados keeps the inputs and the result of the
 * latest calculation.
 */
#include "modules/modcomkexren.h"

#include "data/valores_programa.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "modules/clspiemodagri.h"
#include "sibling/esquema_hermanos.h"

#include <cmath>

namespace {

QString texto(const Recordset &rs, const QString &campo) { return QvaRCom::NuloACadena(rs.campo(campo)); }

// A value not held as a number is converted with aNumero, so callers can read a column without
// regard to how the driver delivers it.
double numero(const Recordset &rs, const QString &campo)
{
    const Valor v = QvaRCom::NuloACero(rs.campo(campo));
    return v.esNumero() ? v.numero() : v.aNumero();
}

// Where an income account's amounts go: a product group 1 to 13, the forest or
// the resin value, or nowhere.
enum : int { kSinGrupo = 0, kForestal = -1, kResina = -2 };

// The five-digit forest and resin prefixes must be tested first, because their three-digit
// prefixes also match below. In class 2, account 10401 is forest income; in class 1 it falls
// through to 104 and lands in group 1, or 8 when ecological. Positive results index the table of
// group incomes, while the negative ones need their own branch in the caller.
int grupoCuenta(const QString &cta, const QString &claAgr, const QString &regadio, bool ecologica, int clase)
{
    if (clase == 2 || clase == 8 || clase == 9) {
        if (cta.startsWith(QLatin1String("10401")) || cta.startsWith(QLatin1String("10701")))
            return kForestal;
        if (cta.startsWith(QLatin1String("11401")))
            return kResina;
    }
    const QString g = cta.left(3);
    const auto elige = [ecologica](int normal, int eco) { return ecologica ? eco : normal; };
    if (g == QLatin1String("101"))
        return claAgr == QLatin1String("E") ? elige(1, 8) : elige(2, 10);
    if (g == QLatin1String("102") || g == QLatin1String("105") || g == QLatin1String("108")
        || g == QLatin1String("110") || g == QLatin1String("111")) {
        // A claAgr other than P, even an empty one, falls in the second group of each pair.
        // Irrigated, ecological land with P gives 9; dry, non-ecological land without P gives 4.
        const bool riego = regadio == QLatin1String("S");
        const bool p = claAgr == QLatin1String("P");
        if (riego)
            return p ? elige(6, 9) : elige(7, 11);
        return p ? elige(3, 12) : elige(4, 13);
    }
    if (g == QLatin1String("103"))
        return cta.startsWith(QLatin1String("10305")) || cta.startsWith(QLatin1String("10306")) ? elige(2, 10)
                                                                                              : elige(1, 8);
    if (g == QLatin1String("104") || g == QLatin1String("106") || g == QLatin1String("107") || g == QLatin1String("109"))
        return elige(1, 8);
    // Accounts 112, 113 and 114 have no ecological variant, so the mark is ignored.
    if (g == QLatin1String("112") || g == QLatin1String("113"))
        return 5;
    if (g == QLatin1String("114"))
        return 1;
    return kSinGrupo;
}

} // namespace

ModComKEXRen::ModComKEXRen(qint32 EmpresaActual, const ConexionesModulos &conexiones, const Edition &edicion)
    : emp_(EmpresaActual), conn_(conexiones), ed_(edicion)
{
}

QString ModComKEXRen::TablaTrabajo()
{
    // The table is dropped and recreated on each rebuild, so a name per computer keeps two
    // machines from destroying each other's rows.
    return QStringLiteral("BeneImp") + Mmain::Valores().EquipoSql;
}

// The comparison and the sort direction together pick the row. With activities 3, 5 and 8 and
// codigo 5, adelante alone gives 8, neither flag gives 3, both flags give 5, and inclusiva alone
// gives 8. With todas, codigo and inclusiva are not used and adelante sets just the order. An end
// date that is null or falls in 1900 or earlier counts as not ended.
void ModComKEXRen::AbreActividadesAgrarias(Recordset &rs, int codigo, bool adelante, bool inclusiva, int codDesde,
                                           int codHasta, const QDate &fechaInicio, bool todas) const
{
    QString sql = QStringLiteral(
                      "SELECT ram_cod AS act, ram_nom, ram_ini, ram_baj, ram_piensos, ram_pasa, ram_mprodaj, "
                      "ram_agreco, ram_inspri, ram_joagr, ram_actfor, ram_cla, ram_rgi, ram_actreg, ram_porreg, "
                      "ram_pac FROM ramas WHERE ejer = ? AND ram_cod BETWEEN ? AND ? AND ram_emp = ? "
                      "AND ram_rgd = 3 AND ram_tip = 2 AND ram_rgi <> 1 "
                      "AND (ram_baj IS NULL OR COALESCE(%1, 1900) <= 1900 OR ram_baj >= ?) ")
                      .arg(Dialecto::anio(conn_.origen, QStringLiteral("ram_baj")));
    // The values follow the order of the question marks in the text, so codigo is added last,
    // together with its own condition.
    ModSQL::Parametros p{ed_.ano(), codDesde, codHasta, emp_, fechaInicio};
    if (!todas) {
        sql += inclusiva ? QStringLiteral("AND ram_cod >= ? ") : adelante ? QStringLiteral("AND ram_cod > ? ")
                                                                          : QStringLiteral("AND ram_cod < ? ");
        p << codigo;
    }
    sql += QStringLiteral("ORDER BY ram_cod");
    if (!adelante)
        sql += QStringLiteral(" DESC");
    if (!todas)
        sql += QStringLiteral(" LIMIT 1");
    ModSQL::AbreRs(rs, sql, p, conn_.origen);
}

// Unlike AbreActividadesAgrarias, this has no test on ram_baj, so ended activities are counted
// too.
int ModComKEXRen::CuentaActividadesAgrarias() const
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT COUNT(ram_cod) AS tot FROM ramas WHERE ejer = ? AND ram_emp = ? "
                                  "AND ram_rgd = 3 AND ram_tip = 2 AND ram_rgi <> 1"),
                   {ed_.ano(), emp_}, conn_.origen);
    const int n = rs.Eof() ? 0 : int(numero(rs, QStringLiteral("tot")));
    ModSQL::CierraRs(rs);
    return n;
}

// Drops and recreates the work table, then fills it with one row per income account that has
// movements in the period. The earlier contents are lost, so a calculation must follow before the
// table is rebuilt for another activity.
void ModComKEXRen::IngresosPorCultivo(int actividad, const QDate &desde, const QDate &hasta, int regimenIva,
                                      const QString &tabla, bool pac) const
{
    const QString conn = conn_.diario(emp_);
    // A table name cannot be bound as a parameter, so it is checked before being placed in the SQL
    // text.
    const QString nombre = IdentificadorSeguro(tabla);
    ModSQL::BorraTabla(nombre, conn);
    EsquemaHermanos::CreaTabla(conn, EsquemaHermanos::TablaBeneImp(nombre));

    // Under regime 3 the credit less the debit of the entry is added to the base: base 100 with
    // credit 12 and debit 0 counts as 112.
    const QString importe = regimenIva == 3 ? QStringLiteral("SUM(dia_basei + dia_haber - dia_debe)")
                                            : QStringLiteral("SUM(dia_basei)");
    // With pac one fixed index replaces the index of each account, so an amount of 1000 gives a
    // cuota of 560. The text needs a decimal point to be valid SQL.
    const QString porcen = pac ? ModSQL::ComaAPunto(Valor(0.56)) : QStringLiteral("cta.porcen");
    // The income is taken from the 477 entries, grouped by their counterpart account when it
    // begins with 1. The left join keeps accounts without a coefficient, with index 0 and cuota 0,
    // while the inner join drops accounts absent from mayor. The year is bound twice, once for
    // diario and once for coerenta.
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (titulo, imp, porcen, cuota, cta, claagr, regadio, ret, ecologica) "
            "SELECT cta.titulo, dia.imp, %2, %3, dia.cta, cta.may_claagr, cta.may_regadio, dia.ret, cta.may_ecologica "
            "FROM (SELECT dia_ctacv AS cta, %4 AS imp, SUM(dia_impret) AS ret FROM diario "
            "WHERE SUBSTR(dia_cuent, 1, 3) = '477' AND SUBSTR(dia_ctacv, 1, 1) = '1' "
            "AND dia_fecha BETWEEN ? AND ? AND ejer = ? AND dia_cen = ? GROUP BY dia_ctacv) dia "
            "INNER JOIN (SELECT m.may_cuenta, m.may_titulo AS titulo, m.may_claagr, m.may_regadio, m.may_ecologica, "
            "CASE WHEN COALESCE(c.coe_pivaren, 0) = 0 THEN 0 ELSE c.coe_pivaren END AS porcen "
            "FROM mayor m LEFT JOIN coerenta c ON m.may_cuenta = c.coe_cuenta AND c.ejer = ? "
            "WHERE SUBSTR(m.may_cuenta, 1, 1) = '1') cta ON dia.cta = cta.may_cuenta "
            "ORDER BY dia.cta")
            .arg(nombre, porcen, ModSQL::SqlRedondeo(QStringLiteral("dia.imp * ") + porcen, 2), importe);
    ModSQL::EjecutaSql(sql, {desde, hasta, ed_.ano(), actividad, ed_.ano()}, conn);
}

void ModComKEXRen::LimpiaAcumuladosAgrarios()
{
    // The two irrigation values are saved before the whole structure is reset and put back
    // afterwards; everything else, RdtoAgrario included, returns to 0.
    const bool regadio = Acumulados.ActividadRegadio;
    const double porcentaje = Acumulados.PorTieReg;
    Acumulados = AcumuladosAgrarios();
    Acumulados.ActividadRegadio = regadio;
    Acumulados.PorTieReg = porcentaje;
}

// Needs the work table already filled by IngresosPorCultivo for this activity and period. It
// replaces the amortisations, expenses and indices in Acumulados, so no earlier clearing is
// required for those.
void ModComKEXRen::CalculaRendimientoAgrario(int actividad, int claseActividad, const QDate &desde,
                                             const QDate &hasta, const QString &tabla,
                                             const Recordset &filaActividad, QString *etiqueta,
                                             bool arrendamientoAuto)
{
    const QString conn = conn_.diario(emp_);
    const int cla = claseActividad;
    AcumuladosAgrarios &a = Acumulados;
    // An account counts as ecological when both the activity and the account carry the mark.
    const bool ecologica = texto(filaActividad, QStringLiteral("ram_agreco")) == QLatin1String("S");

    // Amortisations by yield key and ecological mark.
    for (double *p : {&a.Tamoot, &a.Tamoav, &a.Tamotp, &a.Tamota, &a.Tamotr, &a.TamotpR, &a.TamotaR, &a.TAmoPEE,
                      &a.TamotpRE, &a.TAmoPIE, &a.TamoTARE, &a.TamoTPE, &a.TamoTAE, &a.TAmoForestales})
        *p = 0;
    Recordset rs;
    // Class 6 has no amortisation: its fields keep the zeros just set.
    if (cla != 6) {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT SUM(amo_ctable) AS tamo, amo_renta, amo_eco FROM amortiza "
                                      "WHERE amo_cla = 0 AND amo_invsub = 'I' AND amo_fec BETWEEN ? AND ? "
                                      "AND amo_cen = ? GROUP BY amo_renta, amo_eco"),
                       {desde, hasta, actividad}, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            const double tamo = numero(rs, QStringLiteral("tamo"));
            const bool eco = texto(rs, QStringLiteral("amo_eco")) == QLatin1String("S");
            double *destino = nullptr;
            // Key 4 with the ecological mark goes to TAmoPEE, which is group 8, and without it to
            // Tamoot, group 1. Keys 0 and 5 have a single destination, whatever the mark.
            switch (int(std::lround(numero(rs, QStringLiteral("amo_renta"))))) {
            case 0: destino = &a.TAmoForestales; break;
            case 2: destino = eco ? &a.TamoTAE : &a.Tamota; break;
            case 3: destino = eco ? &a.TAmoPIE : &a.Tamoav; break;
            case 4: destino = eco ? &a.TAmoPEE : &a.Tamoot; break;
            case 5: destino = &a.Tamotr; break;
            case 6: destino = eco ? &a.TamotpRE : &a.TamotpR; break;
            case 7: destino = eco ? &a.TamoTARE : &a.TamotaR; break;
            // Key 1 and unlisted keys share groups 3 and 12, so no amount is left without a
            // destination.
            default: destino = eco ? &a.TamoTPE : &a.Tamotp; break;
            }
            *destino += tamo;
        }
    }

    // Extraordinary expenses (651); the gasoil and fertiliser handed over are 0.
    a.GastosExtra = 0;
    for (double *p : {&a.Tgasot, &a.Tgasav, &a.Tgastp, &a.Tgasta, &a.Tgastr, &a.Tferot, &a.Tferav, &a.Tfertp,
                      &a.Tferta, &a.Tfertr})
        *p = 0;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(dia_debe - dia_haber) AS base, dia_renta FROM diario "
                                  "WHERE SUBSTR(dia_cuent, 1, 3) = '651' AND ejer = ? AND dia_fecha BETWEEN ? AND ? "
                                  "AND dia_cen = ? GROUP BY dia_renta"),
                   {ed_.ano(), desde, hasta, actividad}, conn);
    for (; !rs.Eof(); rs.MoveNext())
        a.GastosExtra += QvaRCom::Redondea(numero(rs, QStringLiteral("base")), 2);

    // Income per product group.
    ClsPieModAgri pie;
    // The footer object is new on each call, so incomes start at 0 and the changes CalculaPie
    // makes to indices and amortisations stay in it. Acumulados keeps the values as they were
    // handed over.
    double *valores[14] = {nullptr, &pie.Valores1, &pie.Valores2, &pie.Valores3, &pie.Valores4, &pie.Valores5,
                           &pie.Valores6, &pie.Valores7, &pie.Valores8, &pie.Valores9, &pie.Valores10,
                           &pie.Valores11, &pie.Valores12, &pie.Valores13};
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1").arg(IdentificadorSeguro(tabla)), ModSQL::adOpenForwardOnly,
                   conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        // An account with imp 800 and cuota 0 adds 0.001 to its group, enough for the footer not
        // to discard the group's amortisation, while SumaCuotas receives the true 0. Accounts
        // without a group count in SumaCuotas alone.
        const double cuota = numero(rs, QStringLiteral("cuota"));
        pie.SumaCuotas += cuota;
        const bool eco = ecologica && texto(rs, QStringLiteral("ecologica")) == QLatin1String("S");
        const int g = grupoCuenta(texto(rs, QStringLiteral("cta")), texto(rs, QStringLiteral("claagr")),
                                  texto(rs, QStringLiteral("regadio")), eco, cla);
        // Income with a zero index still marks its group as having income.
        const double importe = cuota == 0 && numero(rs, QStringLiteral("imp")) > 0 ? 0.001 : cuota;
        if (g > 0)
            *valores[g] += importe;
        else if (g == kForestal)
            pie.ValorForestales += importe;
        else if (g == kResina)
            pie.ValoresResina += importe;
    }
    ModSQL::CierraRs(rs);

    // Indices from the activity's data.
    const auto s = [&](const char *campo) {
        return texto(filaActividad, QString::fromLatin1(campo)) == QLatin1String("S");
    };
    const double piensos = numero(filaActividad, QStringLiteral("ram_piensos"));
    const double pasa = numero(filaActividad, QStringLiteral("ram_pasa"));
    // The class decides which marks have effect: external means need class 1, so the same mark in
    // another class leaves the index at 0.
    a.IndPAjenos = cla == 1 && s("ram_mprodaj") ? 0.75 : 0;
    a.IndPiensos = (cla == 7 || cla == 3 || cla == 1) && piensos != 0 ? piensos : 0;
    a.IndEcologica = cla != 8 && cla != 2 && s("ram_agreco") ? 0.95 : 0;
    // The footer sets 0.8 by itself when the irrigated groups have a positive net. This value
    // matters when they do not, as when the cut is taken from dry land by percentage.
    a.IndRegadio = s("ram_actreg") && (cla == 9 || cla == 7 || cla == 4 || cla == 1) ? 0.8 : 0;
    a.IndForestal = (cla == 9 || cla == 8 || cla == 2) && s("ram_actfor") ? 0.8 : 0;
    a.IndJovAgri = s("ram_joagr") ? 25 : 0;
    // The count costs a query and is used just for the young-farmer reduction, so it is skipped
    // without that mark.
    pie.CuantasAgri = s("ram_joagr") ? CuentaActividadesAgrarias() : 0;
    a.IndAsal = cla != 2 && cla != 6 && cla != 8 && pasa != 0 ? QvaRCom::Redondea(pasa, 2) : 0;
    a.IndArren = 0;
    a.ActividadRegadio = s("ram_actreg");
    a.PorTieReg = numero(filaActividad, QStringLiteral("ram_porreg"));

    pie.Activi = actividad;
    pie.TipAct = cla;
    // The caption also selects the mode: with one, the question names the activity and the lease
    // index is set automatically, whatever arrendamientoAuto says.
    pie.DesdeRenta = etiqueta == nullptr;
    pie.CalTArrenAuto = arrendamientoAuto || etiqueta != nullptr;
    pie.LblGen = etiqueta;
    pie.GastosExtra = a.GastosExtra;
    pie.Tgasot = a.Tgasot; pie.Tgasav = a.Tgasav; pie.Tgastp = a.Tgastp; pie.Tgasta = a.Tgasta; pie.Tgastr = a.Tgastr;
    pie.Tferot = a.Tferot; pie.Tferav = a.Tferav; pie.Tfertp = a.Tfertp; pie.Tferta = a.Tferta; pie.Tfertr = a.Tfertr;
    pie.Tamoot = a.Tamoot; pie.Tamoav = a.Tamoav; pie.Tamotp = a.Tamotp; pie.Tamota = a.Tamota;
    pie.Tamotr = a.Tamotr; pie.TamotpR = a.TamotpR; pie.TamotaR = a.TamotaR; pie.TAmoPEE = a.TAmoPEE;
    pie.TamotpRE = a.TamotpRE; pie.TAmoPIE = a.TAmoPIE; pie.TamoTARE = a.TamoTARE; pie.TamoTPE = a.TamoTPE;
    pie.TamoTAE = a.TamoTAE; pie.TAmoForestales = a.TAmoForestales;
    pie.PorTieReg = a.PorTieReg;
    pie.ActividadRegadio = a.ActividadRegadio;
    pie.IndPAjenos = a.IndPAjenos;
    pie.IndPiensos = a.IndPiensos;
    pie.IndEcologica = a.IndEcologica;
    pie.IndForestal = a.IndForestal;
    pie.IndJovAgri = a.IndJovAgri;
    pie.IndAsal = a.IndAsal;
    pie.IndArren = a.IndArren;
    pie.IndRegadio = a.IndRegadio;
    // Must come after all the copies above. The 0.90 question is allowed, so the calculation can
    // wait for an answer when the yield before indices is above 0 and at most 9447.91.
    pie.CalculaPie(true);

    a.RdtoAgrario = pie.RdtoNetoReduc;
}
