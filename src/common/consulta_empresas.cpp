#include "common/consulta_empresas.h"

#include "bridge/periodicidad.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include <QStringList>

namespace {

// The last day of the zero year: a date up to it stands for no date.
const QDate kFinFechaCero(1900, 12, 31);

using ComunMod::EsModelo;

// The column that holds the period kind in which the company (or branch) files
// the model in the quarter of the run; for an annual 349 the first quarter's.
QString columnaPeriodo(const QString &modelo, int periodo, const QString &mensu, const QString &apli)
{
    QString c;
    if (modelo == QLatin1String("303"))
        c = ComunMod::ColumnaPeriodo303(periodo, mensu);
    else if (modelo == QLatin1String("111") || modelo == QLatin1String("111PV"))
        c = ModComImpConKex::CampoPeriodo111(periodo, mensu, apli);
    else if (modelo == QLatin1String("349"))
        c = mensu == QLatin1String("A") ? ModComImpConKex::CampoPeriodo349(1, QStringLiteral("T"), apli)
                                       : ModComImpConKex::CampoPeriodo349(periodo, mensu, apli);
    else
        c = ModComImpConKex::CampoPeriodoModelo(periodo, mensu, modelo, apli);
    return IdentificadorSeguro(c);
}

// A date column without a date (Null or the zero year), or one that meets the limit.
void sinFechaO(Sentencia &s, const QString &columna, const QString &operador, const QDate &limite)
{
    s << QStringLiteral("(") << columna << QStringLiteral(" IS NULL OR ") << columna << QStringLiteral(" <= ")
      << ligado(kFinFechaCero) << QStringLiteral(" OR ") << columna << operador << ligado(limite) << QStringLiteral(")");
}

// The activity columns of 390 and 184: regime, activity and epigraph pairs, the
// activities, main marks and their codes.
QString columnasActividad(bool conRegPro)
{
    QStringList c{QStringLiteral("emp_regime")};
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("emp_act%1").arg(i) << QStringLiteral("emp_iae%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("ActActiv%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("ActPrinc%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("emp_cact%1").arg(i);
    if (conRegPro)
        c << QStringLiteral("emp_regpro");
    return QStringLiteral(",") + c.join(QLatin1Char(','));
}

const QString kLibros = QStringLiteral("CASE WHEN COALESCE(emp_m340,'') = '' THEN 'N' ELSE emp_m340 END AS emp_m340");

Sentencia nomina(const QString &modelo, long desde, long hasta, int periodo, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia s;
    s << QStringLiteral("SELECT CAST(empcod AS INTEGER) as Cod, empcod as emp_Cod, empcif as emp_cif,empc01,empnegocio,Ndir ");
    if (modelo == QLatin1String("190"))
        s << QStringLiteral(",emp190 as emp_m190 ");
    s << QStringLiteral("FROM empresas WHERE ");
    if (modelo == QLatin1String("111") || modelo == QLatin1String("111PV")) {
        s << QStringLiteral("empreg <> '0138' And emp111 <> 'N' And ") << columnaPeriodo(modelo, periodo, mensu, v.Apli)
          << QStringLiteral(" = ") << ligado(mensu) << QStringLiteral(" And ");
        if (modelo == QLatin1String("111PV"))
            s << QStringLiteral("SUBSTR(emph_c, 1, 2) IN ('01','20','48') And ");
    } else if (modelo != QLatin1String("190")) {
        s << IdentificadorSeguro(QStringLiteral("emp") + modelo) << QStringLiteral(" <> 'N' And ");
    }
    s << QStringLiteral("CAST(empcod AS INTEGER) >= ") << ligado(qint64(desde))
      << QStringLiteral(" And CAST(empcod AS INTEGER) <= ") << ligado(qint64(hasta)) << QStringLiteral(" And regimen = ")
      << ligado(v.Regimen) << ComunI::FiltroPermisos(QStringLiteral("empcod"), true, true)
      << QStringLiteral(" Order by CAST(empcod AS INTEGER)");
    return s;
}

// fueraDeFechas: the companies that meet every condition but the dates, with
// their registration and deregistration dates (emp_alta, emp_baja).
Sentencia contabilidad(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                       const QDate &hastaFecha, const QString &mensu, bool fueraDeFechas = false)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Sentencia s;
    if (modelo == QLatin1String("130")) {
        // Both alternatives in brackets: the dates, the application and the
        // permissions bind to the companies chosen by their co-owners too.
        const QString q = QString::number(periodo);
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir, emp_niv_08 FROM empconta "
                            "WHERE ((apli = ") << ligado(v.Apli) << QStringLiteral(" And ")
          << IdentificadorSeguro(QStringLiteral("emp_m130") + q + QLatin1Char('t')) << QStringLiteral(" <> 'N' And emp_cod >= ")
          << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ") << ligado(qint64(hasta))
          << QStringLiteral(") Or emp_cod IN (SELECT DISTINCT com_emp FROM comuneros WHERE apli = ") << ligado(v.Apli)
          << QStringLiteral(" And com_emp >= ") << ligado(qint64(desde)) << QStringLiteral(" And com_emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" And ")
          << IdentificadorSeguro(QStringLiteral("com_m130") + q + QLatin1Char('t')) << QStringLiteral(" <> 'N')) ");
    } else {
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir,") << kLibros;
        if (EsModelo(modelo, {"390", "184"}))
            s << columnasActividad(true);
        if (modelo == QLatin1String("303"))
            s << QStringLiteral(",ejer_devmen as emp_devmen");
        if (EsModelo(modelo, {"190", "180", "193", "347"}))
            s << QStringLiteral(",") << IdentificadorSeguro(QStringLiteral("emp_m") + modelo);
        s << QStringLiteral(",") << kLibros << QStringLiteral(",emp_niv_08");
        if (modelo == QLatin1String("303") || fueraDeFechas)
            s << QStringLiteral(",emp_alta,emp_baja");
        s << QStringLiteral(" FROM empconta ");
        if (EsModelo(modelo, {"111", "303", "115", "123", "349"})) {
            const QString marca = modelo == QLatin1String("111") ? QStringLiteral("emp_m110")
                                : modelo == QLatin1String("303") ? QStringLiteral("emp_m300")
                                                                 : QStringLiteral("emp_m") + modelo;
            s << QStringLiteral("INNER JOIN ejerconta ON empconta.emp_cod = ejerconta.emp WHERE ejerconta.ejer = ")
              << ligado(ano) << QStringLiteral(" And ") << IdentificadorSeguro(marca) << QStringLiteral(" <> 'N' And ")
              << columnaPeriodo(modelo, periodo, mensu, v.Apli) << QStringLiteral(" = ") << ligado(mensu)
              << QStringLiteral(" And ");
        } else if (EsModelo(modelo, {"190", "180", "193", "347"})) {
            // Their generators read the flag of each row and report the companies without it.
            s << QStringLiteral("WHERE 1=1 And ");
        } else {
            s << QStringLiteral("WHERE ") << IdentificadorSeguro(QStringLiteral("emp_m") + modelo)
              << QStringLiteral(" <> 'N' And ");
        }
        s << QStringLiteral("emp_cod >= ") << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" ");
    }
    // The year's last period (the fourth quarter, December) takes every company open
    // in the year; a month takes those open in that month (April is not a quarter).
    const bool ultimo303 = mensu == QLatin1String("T") ? periodo == 4 : periodo == 12;
    s << (fueraDeFechas ? QStringLiteral("And NOT (") : QStringLiteral("And ("));
    if (modelo == QLatin1String("303") && ultimo303) {
        sinFechaO(s, QStringLiteral("emp_baja"), QStringLiteral(" > "), QDate(ano, 1, 1));
    } else {
        sinFechaO(s, QStringLiteral("emp_baja"), QStringLiteral(" >= "), desdeFecha);
        s << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("emp_alta"), QStringLiteral(" <= "), hastaFecha);
    }
    s << QStringLiteral(")");
    s << QStringLiteral(" And Apli = ") << ligado(v.Apli) << ComunI::FiltroPermisos(QStringLiteral("emp_cod"), true, true)
      << QStringLiteral(" Order by emp_cod");
    return s;
}

Sentencia kex(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
              const QDate &hastaFecha, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    // The date the branch must still be active on.
    QDate alcance = desdeFecha;
    if (modelo == QLatin1String("303") && periodo == 4 && mensu == QLatin1String("T"))
        alcance = QDate(ano, 1, 1);
    else if (modelo == QLatin1String("130"))
        alcance = QvaRCom::FechaPeriodo(periodo, ano, true, QString(), false);

    Sentencia s;
    if (EsModelo(modelo, {"130", "131"})) {
        s << QStringLiteral("SELECT DISTINCT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir,emp_tip300, emp_niv_08 "
                            "FROM empconta INNER JOIN ramas ON empconta.emp_cod = ramas.ram_emp WHERE ")
          << IdentificadorSeguro(QStringLiteral("ram_") + modelo) << QStringLiteral(" <> 'N' And ramas.ejer = ")
          << ligado(ano) << QStringLiteral(" And ((emp_cod >= ") << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ")
          << ligado(qint64(hasta)) << QStringLiteral(") Or emp_cod IN (SELECT DISTINCT com_emp FROM comuneros WHERE apli = ")
          << ligado(v.Apli) << QStringLiteral(" And com_emp >= ") << ligado(qint64(desde)) << QStringLiteral(" And com_emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" And ") << IdentificadorSeguro(QStringLiteral("com_") + modelo)
          << QStringLiteral(" = 'S')) And ");
        sinFechaO(s, QStringLiteral("ram_ini"), QStringLiteral(" <= "), hastaFecha);
        s << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("ram_baj"), QStringLiteral(" >= "), alcance);
        s << QStringLiteral(" And ");
    } else {
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,'' as emp_m202,Ndir,emp_niv_08");
        if (modelo == QLatin1String("303")) {
            s << QStringLiteral(",CASE WHEN COALESCE(Ram.ram_devmen,'N') IN ('N','') THEN 'N' ELSE 'S' END AS emp_devmen,"
                                "'N' AS emp_m340");
        } else if (modelo == QLatin1String("184")) {
            s << columnasActividad(false);
        } else {
            s << QStringLiteral(",'N' AS emp_devmen,'N' AS emp_m340,emp_regime");
            if (modelo == QLatin1String("390"))
                s << QStringLiteral(",emp_regpro");
            if (EsModelo(modelo, {"190", "180", "193", "347"}))
                s << QStringLiteral(",'N' AS ") << IdentificadorSeguro(QStringLiteral("emp_m") + modelo);
        }
        // One row per company, whatever the number of its branches that file.
        s << QStringLiteral(" FROM empconta INNER JOIN (SELECT ram_emp,MAX(ram_340) AS ram_340,"
                            "MAX(COALESCE(ram_devmen,'N')) AS ram_devmen FROM ramas WHERE ");
        if (modelo == QLatin1String("111")) {
            s << QStringLiteral("ram_110 <> 'N' And ") << columnaPeriodo(modelo, periodo, mensu, v.Apli) << QStringLiteral(" = ")
              << ligado(mensu) << QStringLiteral(" And ");
        } else if (modelo == QLatin1String("303")) {
            s << QStringLiteral("ram_303 <> 'N' And ram_rgi ")
              << (Edition::actual().es2020() ? QStringLiteral("< 3") : QStringLiteral("<= 3")) << QStringLiteral(" And ")
              << columnaPeriodo(modelo, periodo, mensu, v.Apli) << QStringLiteral(" = ") << ligado(mensu)
              << QStringLiteral(" And ");
        } else if (modelo == QLatin1String("349")) {
            s << QStringLiteral("ram_349 <> 'N' And ") << columnaPeriodo(modelo, periodo, mensu, v.Apli) << QStringLiteral(" = ")
              << ligado(mensu) << QStringLiteral(" And ");
        } else if (!EsModelo(modelo, {"190", "180", "193", "347"})) {
            s << IdentificadorSeguro(QStringLiteral("ram_") + modelo) << QStringLiteral(" <> 'N' And ");
            if (EsModelo(modelo, {"115", "123"}))
                s << columnaPeriodo(modelo, periodo, mensu, v.Apli) << QStringLiteral(" = ") << ligado(mensu)
                  << QStringLiteral(" And ");
        }
        s << QStringLiteral("ram_emp >= ") << ligado(qint64(desde)) << QStringLiteral(" And ram_emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("ram_ini"), QStringLiteral(" <= "), hastaFecha);
        s << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("ram_baj"), QStringLiteral(" >= "), alcance);
        s << QStringLiteral(" And ramas.ejer = ") << ligado(ano)
          << QStringLiteral(" GROUP BY ram_emp) Ram ON empconta.emp_cod = Ram.ram_emp WHERE ");
    }
    s << QStringLiteral("Apli = ") << ligado(v.Apli) << ComunI::FiltroPermisos(QStringLiteral("emp_cod"), true, true)
      << QStringLiteral(" Order by emp_cod");
    return s;
}

}

namespace ComunMod {

Sentencia SqlEmpresasModelo(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                            const QDate &hastaFecha, const QString &mensu)
{
    const QString apli = Mmain::Valores().Apli;
    if (apli == QLatin1String("N"))
        return nomina(modelo, desde, hasta, periodo, mensu);
    if (apli == QLatin1String("C"))
        return contabilidad(modelo, desde, hasta, desdeFecha, periodo, hastaFecha, mensu);
    if (apli == QLatin1String("O"))
        return kex(modelo, desde, hasta, desdeFecha, periodo, hastaFecha, mensu);
    return {};
}

Sentencia SqlEmpresasFueraDeFechas(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                                   const QDate &hastaFecha, const QString &mensu)
{
    if (Mmain::Valores().Apli != QLatin1String("C") || EsModelo(modelo, {"130"}))
        return {};
    return contabilidad(modelo, desde, hasta, desdeFecha, periodo, hastaFecha, mensu, true);
}

}
