/*
 * Builds the SQL that selects the companies a model's run goes through, with one builder for each
 * source application: payroll, accounting and Kex. The application of the session picks the
 * builder, and the model's descriptor supplies the flag, period column, extra columns and
 * conditions that are spliced in. Values are bound through ligado, while column names and
 * descriptor conditions become part of the text. The pieces are joined by " And " in a fixed
 * order, so a change to one has to respect what the piece before it leaves open. The same file
 * checks that the flag column exists before a run relies on it.
 */
#include "common/consulta_empresas.h"

#include "bridge/periodicidad.h"
#include "common/sql_catalogo.h"
#include "common/utiles_modelo.h"
#include "registry/registro.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include <QStringList>

namespace {

// The last day of the zero year: a date up to it stands for no date.
const QDate kFinFechaCero(1900, 12, 31);

using RegistroModelos::Descriptor;

// The run's quarter digit: a month its quarter, an annual run the first quarter.
QString digito(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("A") ? ModComImpConKex::DigitoTrimestre(1, QStringLiteral("T"))
                                       : ModComImpConKex::DigitoTrimestre(periodo, mensu);
}

// A text of an obligation with the run's quarter digit in place of %1.
QString conDigito(const QString &patron, int periodo, const QString &mensu)
{
    // The test keeps arg() away from a text without the marker, where Qt would print a warning.
    // When %1 occurs more than once, every occurrence is replaced.
    return patron.contains(QLatin1String("%1")) ? QString(patron).arg(digito(periodo, mensu)) : patron;
}

// A column name cannot be a bound value, so it goes into the text, passed through
// IdentificadorSeguro once the digit is in place.
QString columna(const QString &patron, int periodo, const QString &mensu)
{
    return IdentificadorSeguro(conDigito(patron, periodo, mensu));
}

// The obligation's flag, period kind and conditions, each followed by " And ".
void obligacion(Sentencia &s, const ObligacionEmpresas &o, int periodo, const QString &mensu)
{
    // Each part is optional and leaves nothing behind when empty. Since each one written ends in "
    // And ", the caller must follow this call with a condition of its own.
    if (o.condicion)
        if (const QString c = o.condicion(); !c.isEmpty())
            s << c << QStringLiteral(" And ");
    // In SQL a NULL flag makes this comparison unknown, so a company with NULL is left out just as
    // one with 'N' is.
    if (!o.marca.isEmpty())
        s << columna(o.marca, periodo, mensu) << QStringLiteral(" <> 'N' And ");
    if (!o.periodo.isEmpty())
        s << columna(o.periodo, periodo, mensu) << QStringLiteral(" = ") << ligado(mensu) << QStringLiteral(" And ");
}

// A date column without a date (Null or the zero year), or one that meets the limit.
void sinFechaO(Sentencia &s, const QString &columna, const QString &operador, const QDate &limite)
{
    // The outer brackets keep the three alternatives together when the caller joins them with And.
    // With ">=" and a limit of 1 April, a date of 10 May passes, 15 March fails, and NULL or a
    // date up to the end of 1900 passes.
    s << QStringLiteral("(") << columna << QStringLiteral(" IS NULL OR ") << columna << QStringLiteral(" <= ")
      << ligado(kFinFechaCero) << QStringLiteral(" OR ") << columna << operador << ligado(limite) << QStringLiteral(")");
}

// NULL and the empty text both become 'N', and the alias keeps the column's own name for whoever
// reads the rows.
const QString kLibros = QStringLiteral("CASE WHEN COALESCE(emp_m340,'') = '' THEN 'N' ELSE emp_m340 END AS emp_m340");

// Payroll companies are chosen without dates: only the obligation, the range, the regime and the
// permissions count. The code is cast to a number for the comparison and the order, because as
// text "10" would sort before "9".
Sentencia nomina(const EmpresasModelo &e, long desde, long hasta, int periodo, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia s;
    s << QStringLiteral("SELECT CAST(empcod AS INTEGER) as Cod, empcod as emp_Cod, empcif as emp_cif,empc01,empnegocio,Ndir ")
      << e.nomina.columnas << QStringLiteral(" FROM empresas WHERE ");
    obligacion(s, e.nomina, periodo, mensu);
    s << QStringLiteral("CAST(empcod AS INTEGER) >= ") << ligado(qint64(desde))
      << QStringLiteral(" And CAST(empcod AS INTEGER) <= ") << ligado(qint64(hasta)) << QStringLiteral(" And regimen = ")
      << ligado(v.Regimen) << ComunI::FiltroPermisos(QStringLiteral("empcod"), true, true)
      << QStringLiteral(" Order by CAST(empcod AS INTEGER)");
    return s;
}

// fueraDeFechas: the companies that meet every condition but the dates, with
// their registration and deregistration dates (emp_alta, emp_baja).
Sentencia contabilidad(const EmpresasModelo &e, long desde, long hasta, const QDate &desdeFecha, int periodo,
                       const QDate &hastaFecha, const QString &mensu, bool fueraDeFechas = false)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const ObligacionEmpresas &o = e.contabilidad;
    Sentencia s;
    // Two forms of the same selection: with a co-owners condition, a company enters either by its
    // own flag or through its co-owners; without one, only by its flag. Both end inside an open
    // condition list that the date block below continues.
    if (!o.comuneros.isEmpty()) {
        // Both alternatives in brackets: the dates, the application and the
        // permissions bind to the companies chosen by their co-owners too.
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir, emp_niv_08") << o.columnas;
        if (fueraDeFechas)
            s << QStringLiteral(",emp_alta,emp_baja");
        s << QStringLiteral(" FROM empconta WHERE ((apli = ") << ligado(v.Apli) << QStringLiteral(" And ");
        obligacion(s, o, periodo, mensu);
        // IN with a subquery, not a join, so a company with three matching co-owners still gives
        // one row. The obligation above applies only to the first alternative, so a company
        // without the flag can enter here.
        s << QStringLiteral("emp_cod >= ") << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ")
          << ligado(qint64(hasta)) << QStringLiteral(") Or emp_cod IN (SELECT DISTINCT com_emp FROM comuneros WHERE apli = ")
          << ligado(v.Apli) << QStringLiteral(" And com_emp >= ") << ligado(qint64(desde)) << QStringLiteral(" And com_emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" And ") << conDigito(o.comuneros, periodo, mensu)
          << QStringLiteral(")) ");
    } else {
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir,") << kLibros << o.columnas;
        s << QStringLiteral(",") << kLibros << QStringLiteral(",emp_niv_08");
        if (e.conAltaBaja || fueraDeFechas)
            s << QStringLiteral(",emp_alta,emp_baja");
        s << QStringLiteral(" FROM empconta ");
        // The inner join also drops companies that have no ejerconta row for the year, and lets
        // the descriptor name columns of that table.
        if (e.contabilidadDelEjercicio)
            s << QStringLiteral("INNER JOIN ejerconta ON empconta.emp_cod = ejerconta.emp WHERE ejerconta.ejer = ")
              << ligado(ano) << QStringLiteral(" And ");
        else
            s << QStringLiteral("WHERE ");
        obligacion(s, o, periodo, mensu);
        s << QStringLiteral("emp_cod >= ") << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" ");
    }
    // The year's last period (the fourth quarter, December) takes every company open
    // in the year, registered by its end; a month takes those open in that month
    // (April is not a quarter).
    const bool ultimo = mensu == QLatin1String("T") ? periodo == 4 : periodo == 12;
    // NOT gives the exact complement of the date test: the IS NULL branch makes each half true for
    // a missing date, so the bracket never turns out unknown and no company drops out of both
    // statements.
    s << (fueraDeFechas ? QStringLiteral("And NOT (") : QStringLiteral("And ("));
    // An annual run has period 0 and so takes the other branch. For the fourth quarter, a company
    // deregistered on 15 March is still taken here, while the ordinary test from 1 October would
    // leave it out.
    if (e.ultimoPeriodoTodoElAno && ultimo) {
        // Strictly later than 1 January: a company deregistered on that very day was not open in
        // the year.
        sinFechaO(s, QStringLiteral("emp_baja"), QStringLiteral(" > "), QDate(ano, 1, 1));
        s << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("emp_alta"), QStringLiteral(" <= "), hastaFecha);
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

// Kex companies file through their branches, so the dates tested are those of the branch (ram_ini,
// ram_baj) and the year is matched on ramas.ejer.
Sentencia kex(const EmpresasModelo &e, long desde, long hasta, const QDate &desdeFecha, int periodo,
              const QDate &hastaFecha, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const ObligacionEmpresas &o = e.kex;
    // The date the branch must still be active on.
    QDate alcance = desdeFecha;
    // Only the fourth quarter widens the reach here, not December as in accounting. A branch
    // closed on 15 March then passes, since its date is later than 1 January. This case takes
    // precedence over the start-of-quarter one.
    if (e.ultimoPeriodoTodoElAno && periodo == 4 && mensu == QLatin1String("T"))
        alcance = QDate(ano, 1, 1);
    else if (e.ramaActivaAlIniciarTrimestre)
        alcance = QvaRCom::FechaPeriodo(periodo, ano, true, QString(), false);

    Sentencia s;
    if (!o.comuneros.isEmpty()) {
        // The join gives one row for each matching branch; DISTINCT folds the equal ones together.
        s << QStringLiteral("SELECT DISTINCT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,emp_m202,Ndir") << o.columnas
          << QStringLiteral(" FROM empconta INNER JOIN ramas ON empconta.emp_cod = ramas.ram_emp WHERE ");
        // Here the obligation stands outside the Or, so companies reached through their co-owners
        // must meet it as well, unlike in accounting.
        obligacion(s, o, periodo, mensu);
        s << QStringLiteral("ramas.ejer = ") << ligado(ano) << QStringLiteral(" And ((emp_cod >= ") << ligado(qint64(desde))
          << QStringLiteral(" And emp_cod <= ") << ligado(qint64(hasta))
          << QStringLiteral(") Or emp_cod IN (SELECT DISTINCT com_emp FROM comuneros WHERE apli = ") << ligado(v.Apli)
          << QStringLiteral(" And com_emp >= ") << ligado(qint64(desde)) << QStringLiteral(" And com_emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" And ") << conDigito(o.comuneros, periodo, mensu)
          << QStringLiteral(")) And ");
        sinFechaO(s, QStringLiteral("ram_ini"), QStringLiteral(" <= "), hastaFecha);
        s << QStringLiteral(" And ");
        sinFechaO(s, QStringLiteral("ram_baj"), QStringLiteral(" >= "), alcance);
        s << QStringLiteral(" And ");
    } else {
        s << QStringLiteral("SELECT emp_cod as Cod,emp_cod as emp_Cod,emp_cif,'' as emp_m202,Ndir,emp_niv_08") << o.columnas;
        // One row per company, whatever the number of its branches that file.
        s << QStringLiteral(" FROM empconta INNER JOIN (SELECT ram_emp,MAX(ram_340) AS ram_340,"
                            "MAX(COALESCE(ram_devmen,'N')) AS ram_devmen FROM ramas WHERE ");
        obligacion(s, o, periodo, mensu);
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

// The dates reach only the accounting and Kex builders. For another application the returned
// statement is empty, so the caller has to check it before opening it.
Sentencia SqlEmpresasModelo(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                            const QDate &hastaFecha, const QString &mensu)
{
    const QString apli = Mmain::Valores().Apli;
    const EmpresasModelo &e = Descriptor(modelo).empresas;
    if (apli == QLatin1String("N"))
        return nomina(e, desde, hasta, periodo, mensu);
    if (apli == QLatin1String("C"))
        return contabilidad(e, desde, hasta, desdeFecha, periodo, hastaFecha, mensu);
    if (apli == QLatin1String("O"))
        return kex(e, desde, hasta, desdeFecha, periodo, hastaFecha, mensu);
    return {};
}

QString MarcaQueFalta(const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const EmpresasModelo &e = Descriptor(modelo).empresas;
    QString marca;
    QStringList tablas;
    if (v.Apli == QLatin1String("N")) {
        marca = e.nomina.marca;
        tablas << QStringLiteral("empresas");
    } else if (v.Apli == QLatin1String("C")) {
        marca = e.contabilidad.marca;
        tablas << QStringLiteral("empconta");
        if (e.contabilidadDelEjercicio)
            tablas << QStringLiteral("ejerconta");
    } else if (v.Apli == QLatin1String("O")) {
        marca = e.kex.marca;
        tablas << QStringLiteral("ramas") << QStringLiteral("empconta");
    }
    // Also the way out for an application that none of the branches above handles, as marca is
    // then still empty.
    if (marca.isEmpty())
        return QString();
    // A flag with a quarter digit is checked through its first-quarter column alone. The table
    // prefix is cut off, so "ramas.Ram_340" is looked for as "ram_340" in the listed tables; a
    // name without a dot stays whole.
    const QString columna = conDigito(marca, 1, QStringLiteral("T")).section(QLatin1Char('.'), -1).toLower();
    // Without the tables themselves the run reads them and says which table is missing.
    return SqlCatalogo::ColumnaQueFalta(tablas, columna, v.ConnOrigen);
}

QString AvisoMarcaQueFalta(const QString &modelo, const QString &columna)
{
    // The two-argument arg() replaces both markers in one pass, so text inside modelo is never
    // taken for a marker.
    return QStringLiteral("Falta la marca del modelo %1 en las empresas del programa de origen (la columna %2): el "
                          "modelo %1 queda fuera. Actualice ese programa, o quite la marca de la descripción del modelo.")
        .arg(modelo, columna);
}

// Goes through the same builder as the selection itself, so the two differ just in the negated
// dates and the added date columns. It must be given the same arguments as the run for its rows to
// explain that run's omissions.
Sentencia SqlEmpresasFueraDeFechas(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                                   const QDate &hastaFecha, const QString &mensu)
{
    const EmpresasModelo &e = Descriptor(modelo).empresas;
    if (Mmain::Valores().Apli != QLatin1String("C"))
        return {};
    return contabilidad(e, desde, hasta, desdeFecha, periodo, hastaFecha, mensu, true);
}

}

namespace ComunMod {

QString ColumnasActividad(bool conRegPro)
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
    // The leading comma is needed because the builders append these columns straight after the
    // last fixed one. Without emp_regpro there are 31 names: the regime, six pairs and three
    // groups of six.
    return QStringLiteral(",") + c.join(QLatin1Char(','));
}

}
