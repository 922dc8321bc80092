/*
 * Brings a company's journal to the columns and codes that the VAT steps read, then corrects its
 * rows with SQL. ActualizaBDContabilidad settles which application's steps apply, shows the
 * progress and hands over to ActualizaCatalogo, which widens two columns, adds what is missing
 * from the columnas() table and fills only what it has just added. The account defaults follow,
 * and after them the corrections for application "C" or "O". The order matters, because later
 * steps read columns and codes that earlier ones create. siHay tests for a matching row before it
 * writes.
 */
#include "bridge/actualiza_contabilidad.h"

#include "data/valores_programa.h"
#include "bridge/esquema_catalogo.h"
#include "bridge/paises_ue.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>

namespace ModComCOFI {

namespace {

using ModSQL::Parametros;

// Bound to ejer wherever a step is meant for that year alone; the steps for the current year take
// ano instead.
const int kAnoSii = 2017;
// Exclusive upper bound of the first-half steps: a line of 30 June 2017 is below it, one of 1 July
// is not.
const QDate kInicioSii(2017, 7, 1);
const QDate kFechaCero(1900, 1, 1);

// How a column added by this call is filled.
enum class Relleno {
    // The column stays as it was added. For dia_tipofac and the three columns of mayor that is
    // what later steps look for: they treat Null and '' alike as not yet filled.
    Ninguno,
    Vacio2017,        // '' on the rows of 2017 (every application)
    Cero1900,         // the zero date on the rows of 2017 (every application)
    SoloC,            // its own fill, accounting program only
};

struct Columna {
    ColumnaSii c;
    Relleno relleno;
};

// The single list of added columns, built on the first call. Additions follow its order, so a fill
// may read only older columns or those standing above it: dia_cuotasi, in nineteenth place, reads
// dia_clregesp, in fourth.
const QList<Columna> &columnas()
{
    // An entry with Vacio2017 or Cero1900 has to belong to diario, since those fills name that
    // table in their SQL. One with SoloC needs its own row in rellenoC, or it is added and left
    // unfilled.
    static const QList<Columna> l{
        {{QStringLiteral("diario"), QStringLiteral("dia_tipofac"), QStringLiteral("VARCHAR(2)")}, Relleno::Ninguno},
        {{QStringLiteral("diario"), QStringLiteral("dia_tiporecti"), QStringLiteral("VARCHAR(1)")}, Relleno::Ninguno},
        {{QStringLiteral("diario"), QStringLiteral("dia_fecharecti"), QStringLiteral("DATE")}, Relleno::Ninguno},
        {{QStringLiteral("diario"), QStringLiteral("dia_clregesp"), QStringLiteral("VARCHAR(2)")}, Relleno::Ninguno},
        {{QStringLiteral("diario"), QStringLiteral("dia_etdosii"), QStringLiteral("VARCHAR(1)")}, Relleno::Vacio2017},
        {{QStringLiteral("diario"), QStringLiteral("dia_etdosiicobromet"), QStringLiteral("VARCHAR(1)")}, Relleno::Vacio2017},
        {{QStringLiteral("diario"), QStringLiteral("dia_errsii"), QStringLiteral("VARCHAR(10)")}, Relleno::Vacio2017},
        {{QStringLiteral("diario"), QStringLiteral("dia_zurezaro"), QStringLiteral("DATE")}, Relleno::Cero1900},
        {{QStringLiteral("diario"), QStringLiteral("dia_desgloseto"), QStringLiteral("VARCHAR(1)")}, Relleno::Vacio2017},
        {{QStringLiteral("diario"), QStringLiteral("dia_clregesp1"), QStringLiteral("VARCHAR(2)")}, Relleno::Vacio2017},
        {{QStringLiteral("diario"), QStringLiteral("dia_clregesp2"), QStringLiteral("VARCHAR(2)")}, Relleno::Vacio2017},
        {{QStringLiteral("mayor"), QStringLiteral("may_tipofac"), QStringLiteral("VARCHAR(2)")}, Relleno::Ninguno},
        {{QStringLiteral("mayor"), QStringLiteral("may_clregesp"), QStringLiteral("VARCHAR(2)")}, Relleno::Ninguno},
        {{QStringLiteral("mayor"), QStringLiteral("may_cl349"), QStringLiteral("VARCHAR(1)")}, Relleno::Ninguno},
        {{QStringLiteral("diario"), QStringLiteral("dia_cpabu"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_vtabu"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_basesi"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_ivasi"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_cuotasi"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_imprecsi"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        // The box codes reach 1282: a whole number, not a byte.
        {{QStringLiteral("diario"), QStringLiteral("dia_aptdoiva"), QStringLiteral("INTEGER")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_isp"), QStringLiteral("VARCHAR(1)")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_baserect"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_cuotarect"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_recargorect"), QStringLiteral("DOUBLE PRECISION")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_siniden"), QStringLiteral("VARCHAR(1)")}, Relleno::SoloC},
        {{QStringLiteral("diario"), QStringLiteral("dia_marcasi"), QStringLiteral("INTEGER")}, Relleno::SoloC},
        {{QStringLiteral("vencim"), QStringLiteral("ven_etdosii"), QStringLiteral("VARCHAR(1)")}, Relleno::SoloC},
        {{QStringLiteral("vencim"), QStringLiteral("ven_errsii"), QStringLiteral("VARCHAR(10)")}, Relleno::SoloC},
        {{QStringLiteral("vencim"), QStringLiteral("ven_zurezaro"), QStringLiteral("DATE")}, Relleno::SoloC},
        {{QStringLiteral("vencim"), QStringLiteral("ven_marcasii"), QStringLiteral("INTEGER")}, Relleno::SoloC},
    };
    return l;
}

// Neither account test holds a placeholder, so both can be joined into a statement at any point
// without moving its bound parameters.
const QString k477 = QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477'");
const QString k472 = QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '472'");

// The accounting program's own fill of a column it has just added.
void rellenoC(const QString &conn, const QString &columna)
{
    // One row for each SoloC column; the number of parameters must equal the ? marks in its
    // statement.
    struct R { const char *columna; QString sql; Parametros p; };
    // The fill of dia_cuotasi adds a test on dia_clregesp to this condition. In SQL a Null there
    // makes <> '03' unknown, so a line without that key is not filled at this point.
    const QString donde477 = QStringLiteral(" WHERE ") + k477 + QStringLiteral(" AND ejer = ?");
    const QList<R> rellenos{
        {"dia_cpabu", QStringLiteral("UPDATE diario SET dia_cpabu = 0") + donde477, {kAnoSii}},
        {"dia_vtabu", QStringLiteral("UPDATE diario SET dia_vtabu = 0") + donde477, {kAnoSii}},
        {"dia_basesi", QStringLiteral("UPDATE diario SET dia_basesi = dia_basei") + donde477, {kAnoSii}},
        {"dia_ivasi", QStringLiteral("UPDATE diario SET dia_ivasi = dia_iva") + donde477, {kAnoSii}},
        {"dia_cuotasi",
         QStringLiteral("UPDATE diario SET dia_cuotasi = dia_haber") + donde477
             + QStringLiteral(" AND SUBSTR(dia_clregesp, 1, 2) <> '03'"),
         {kAnoSii}},
        {"dia_imprecsi", QStringLiteral("UPDATE diario SET dia_imprecsi = dia_imprec") + donde477, {kAnoSii}},
        {"dia_aptdoiva", QStringLiteral("UPDATE diario SET dia_aptdoiva = 0") + donde477, {kAnoSii}},
        {"dia_isp",
         QStringLiteral("UPDATE diario SET dia_isp = 'S' WHERE ejer = ? AND ") + k472 + QStringLiteral(" AND dia_clop = 'I'"),
         {kAnoSii}},
        {"dia_baserect", QStringLiteral("UPDATE diario SET dia_baserect = 0"), {}},
        {"dia_cuotarect", QStringLiteral("UPDATE diario SET dia_cuotarect = 0"), {}},
        {"dia_recargorect", QStringLiteral("UPDATE diario SET dia_recargorect = 0"), {}},
        {"dia_siniden", QStringLiteral("UPDATE diario SET dia_siniden = 'N' WHERE ejer = ?"), {kAnoSii}},
        {"dia_marcasi", QStringLiteral("UPDATE diario SET dia_marcasi = 0 WHERE ejer = ?"), {kAnoSii}},
        {"ven_etdosii", QStringLiteral("UPDATE vencim SET ven_etdosii = ''"), {}},
        {"ven_errsii", QStringLiteral("UPDATE vencim SET ven_errsii = ''"), {}},
        {"ven_zurezaro", QStringLiteral("UPDATE vencim SET ven_zurezaro = ?"), {kFechaCero}},
        {"ven_marcasii", QStringLiteral("UPDATE vencim SET ven_marcasii = 0"), {}},
    };
    for (const R &r : rellenos)
        if (columna == QLatin1String(r.columna))
            ModSQL::EjecutaSql(r.sql, r.p, conn);
}

// Runs the update when the guard finds a row.
void guardaYEjecuta(const QString &conn, const QString &guarda, const Parametros &pg, const QString &update, const Parametros &pu)
{
    // Guard and update are separate texts with separate parameters, so a caller whose two
    // conditions differ has to keep them consistent by hand.
    if (ModSQL::ExisteRegistro(guarda, pg, conn))
        ModSQL::EjecutaSql(update, pu, conn);
}

// The same condition as guard and as the rows of the update.
void siHay(const QString &conn, const QString &tabla, const QString &set, const QString &condicion, const Parametros &p,
           const Parametros &pSet = {})
{
    // The condition goes into both statements, so its parameters are bound twice: alone for the
    // guard, and after those of SET for the update, because ? marks are filled from left to right.
    // The three-argument arg() replaces its markers in one pass, so a % inside a condition is not
    // taken for another marker.
    guardaYEjecuta(conn, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(tabla, condicion), p,
          QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabla, set, condicion), pSet + p);
}

// Gives ledger accounts that have a may_nif their default codes. Each of the three updates tests
// its own column, so a code already present is left alone and the updates do not depend on one
// another.
void cuentasMayor(const QString &conn, const QString &ue)
{
    const QString conNif = QStringLiteral(" AND COALESCE(may_nif, '') <> ''");
    siHay(conn, QStringLiteral("mayor"),
          QStringLiteral("may_tipofac = CASE WHEN may_clop = 'J' THEN 'F2' WHEN may_clop = 'O' THEN 'F3' "
                         "WHEN may_clop IN ('A','B','1','5') THEN 'F4' WHEN may_clop IN ('D','3') THEN 'R4' "
                         "WHEN may_clop = 'X' THEN 'F6' ELSE 'F1' END"),
          QStringLiteral("COALESCE(may_tipofac, '') = ''") + conNif, {});
    // Tail shared by both inner CASE expressions below: its END closes the inner one, the outer
    // END stands in the text itself. The first WHEN that holds wins: a 400 account with may_clop
    // 'F' gets '09' if its country is in ue and '05' if not, while a 430 account with 'F' gets
    // '06'.
    const QString otra = QStringLiteral("WHEN may_cricp = 'Z' THEN '07' ELSE '01' END");
    siHay(conn, QStringLiteral("mayor"),
          QStringLiteral("may_clregesp = CASE WHEN SUBSTR(may_cuenta, 1, 3) IN ('400','410') THEN "
                         "CASE WHEN may_pais IN (%1) THEN '09' WHEN may_clop = 'F' THEN '05' WHEN may_clop = 'G' THEN '06' "
                         "WHEN may_clop = 'H' THEN '04' WHEN may_clop = 'N' THEN '09' WHEN may_clop = 'P' THEN '09' "
                         "WHEN may_clop = 'Q' THEN '03' WHEN may_clop = 'L' THEN '08' WHEN may_clop = 'R' THEN '12' "
                         "WHEN may_clop = 'X' THEN '02' %2 "
                         "ELSE CASE WHEN may_clop = 'F' THEN '06' WHEN may_clop = 'H' THEN '04' WHEN may_clop = 'N' THEN '09' "
                         "WHEN may_clop = 'Q' THEN '03' WHEN may_clop = 'L' THEN '08' WHEN may_clop = 'R' THEN '11' "
                         "WHEN may_clop = 'M' THEN '14' %2 END")
              .arg(ue, otra),
          QStringLiteral("COALESCE(may_clregesp, '') = ''") + conNif, {});
    // The default is a single blank, not an empty string. It no longer equals '', so the account
    // drops out of the condition on the next call; with '' it would be rewritten each time.
    siHay(conn, QStringLiteral("mayor"),
          QStringLiteral("may_cl349 = CASE WHEN may_clop = 'P' THEN 'A' WHEN may_clop = 'I' THEN 'I' ELSE ' ' END"),
          QStringLiteral("COALESCE(may_cl349, '') = ''") + conNif, {});
}

// Steps of the accounting program: the 2017 back-fill and the intra marks.
void diarioContabilidad(const QString &conn, const QString &ue, int ano)
{
    // ue is a ready SQL list pasted into the text, not a bound parameter. A Null dia_pais
    // satisfies neither IN nor NOT IN, so such a line counts as neither inside nor outside the
    // Union.
    const QString enUe = QStringLiteral("dia_pais IN (%1)").arg(ue);
    const QString fueraUe = QStringLiteral("dia_pais NOT IN (%1)").arg(ue);
    // Closes the CASE it is pasted into and takes the lines no earlier WHEN caught: an output line
    // with dia_clop 'I' and rate 0 fails the dia_iva > 0 test and ends as '07' or '01' according
    // to dia_cricp. Both updates that use it also set dia_tipofac, which takes the line out of
    // their condition.
    const QString otraClave = QStringLiteral("WHEN dia_cricp = 'Z' THEN '07' ELSE '01' END");

    // Output VAT lines of 2017 without invoice type.
    siHay(conn, QStringLiteral("diario"),
          QStringLiteral(
              "dia_tipofac = CASE WHEN dia_clop = 'J' THEN 'F2' WHEN dia_clop = 'O' THEN 'F3' "
              "WHEN dia_clop IN ('A','B','1','5') THEN 'F4' "
              "WHEN dia_clop IN ('D','3') THEN CASE WHEN dia_concacre = 'S' THEN 'R2' ELSE 'R4' END ELSE 'F1' END, "
              "dia_clregesp = CASE WHEN dia_clop = 'G' THEN '06' WHEN dia_clop = 'F' THEN '06' "
              "WHEN dia_clop = 'I' AND dia_iva > 0 THEN CASE WHEN %1 THEN '09' ELSE '01' END "
              "WHEN dia_clop = 'H' THEN '04' WHEN dia_clop = 'N' THEN '09' WHEN dia_clop = 'Q' THEN '03' "
              "WHEN dia_clop = 'R' THEN CASE WHEN dia_impret > 0 THEN '11' ELSE '12' END %2, "
              "dia_clregesp1 = CASE WHEN dia_clop = '4' THEN '05' WHEN dia_clop = '7' THEN '09' "
              "WHEN dia_clop = '8' THEN CASE WHEN dia_imprec > 0 THEN '11' ELSE '12' END ELSE '01' END, "
              "dia_intra = CASE WHEN dia_clop = 'I' AND dia_iva > 0 THEN 'I' "
              "WHEN dia_clop = 'I' AND dia_iva = 0 AND dia_pais = 'ES' THEN 'I' ELSE dia_intra END, "
              "dia_aptdoiva = CASE WHEN dia_clop = 'K' THEN 25 ELSE 0 END")
              .arg(enUe, otraClave),
          QStringLiteral("COALESCE(dia_tipofac, '') = '' AND ejer = ? AND ") + k477, {kAnoSii});

    // Input VAT lines of 2017 without invoice type.
    siHay(conn, QStringLiteral("diario"),
          QStringLiteral(
              "dia_tipofac = CASE WHEN dia_clop = 'J' THEN 'F2' WHEN dia_clop = 'O' THEN 'F1' "
              "WHEN dia_clop IN ('A','B','1','5') THEN 'F4' WHEN dia_clop IN ('D','3') THEN 'R4' "
              "WHEN dia_clop = 'X' THEN 'F6' ELSE 'F1' END, "
              "dia_clregesp = CASE WHEN dia_clop = 'G' THEN '06' WHEN dia_clop = 'F' THEN '05' "
              "WHEN dia_clop = 'I' THEN CASE WHEN %1 THEN '09' ELSE '01' END "
              "WHEN dia_clop = 'H' THEN '04' WHEN dia_clop = 'Q' THEN '03' WHEN dia_clop = 'R' THEN '12' "
              "WHEN dia_clop = 'X' THEN '02' WHEN dia_clop = 'L' THEN '08' WHEN dia_clop = 'P' THEN '09' %2, "
              "dia_clregesp1 = CASE WHEN dia_clop = '4' THEN '05' WHEN dia_clop = '7' THEN '05' "
              "WHEN dia_clop = '8' THEN '12' ELSE '01' END, "
              "dia_intra = CASE WHEN dia_clop = 'I' THEN 'I' ELSE dia_intra END, "
              "dia_aptdoiva = CASE WHEN dia_clop = 'K' THEN 29 ELSE 0 END")
              .arg(enUe, otraClave),
          QStringLiteral("COALESCE(dia_tipofac, '') = '' AND ejer = ? AND ") + k472, {kAnoSii});

    // Intra-community deliveries without VAT of 2017.
    guardaYEjecuta(conn,
          QStringLiteral("SELECT 1 FROM diario WHERE ejer = ? AND dia_clop = 'I' AND dia_intra = 'I' AND dia_iva = 0 AND ")
              + enUe + QStringLiteral(" LIMIT 1"),
          {kAnoSii},
          QStringLiteral("UPDATE diario SET dia_intra = 'S' WHERE ") + k477
              + QStringLiteral(" AND dia_iva = 0 AND ") + enUe + QStringLiteral(" AND ejer = ? AND dia_clop = 'I'"),
          {kAnoSii});

    // Services received from outside the Union in 2017: box 10.
    const QString fueraYNoEs = fueraUe + QStringLiteral(" AND dia_pais <> 'ES'");
    // Written as two texts because the tests differ: the guard looks for a rate above 0, the
    // update takes lines with a base above 0. Spain is excluded by name, whatever the country list
    // holds. dia_intra must still be empty, so lines marked 'I' above keep their box.
    guardaYEjecuta(conn,
          QStringLiteral("SELECT 1 FROM diario WHERE ejer = ? AND dia_clop = 'I' AND COALESCE(dia_intra, '') = '' "
                         "AND dia_iva > 0 AND ")
              + fueraYNoEs + QStringLiteral(" AND ") + k477 + QStringLiteral(" LIMIT 1"),
          {kAnoSii},
          QStringLiteral("UPDATE diario SET dia_aptdoiva = 10 WHERE ") + k477 + QStringLiteral(" AND dia_basei > 0 AND ")
              + fueraYNoEs + QStringLiteral(" AND ejer = ? AND dia_clop = 'I' AND COALESCE(dia_intra, '') = ''"),
          {kAnoSii});

    // Input lines of the year from outside the Union marked "N".
    const QString fuera472 = QStringLiteral("ejer = ? AND dia_clregesp <> '09' AND ") + fueraUe + QStringLiteral(" AND ") + k472;
    // Must come before the last step, which marks only lines whose dia_intra is empty. A line with
    // 'N' and box 38 is emptied here and becomes 'I' in the same call; in the opposite order it
    // would wait for the next one.
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_intra = ''"),
          fuera472 + QStringLiteral(" AND dia_intra = 'N'"), {ano});

    // First half of 2017: the SII figures from the line's own.
    const QString primerSemestre = QStringLiteral("ejer = ? AND dia_fecha < ? AND ") + k477;
    // The order follows the ? marks of primerSemestre, year and then date; the conditions appended
    // below bring no marks of their own.
    const Parametros ps{kAnoSii, kInicioSii};
    // A 0 counts as missing just like a Null, so each figure is copied only where none is present.
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_basesi = dia_basei"),
          primerSemestre + QStringLiteral(" AND COALESCE(dia_basesi, 0) = 0"), ps);
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_cuotasi = dia_haber"),
          primerSemestre + QStringLiteral(" AND COALESCE(dia_cuotasi, 0) = 0 AND SUBSTR(dia_clregesp, 1, 2) <> '03'"), ps);
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_ivasi = dia_iva"),
          primerSemestre + QStringLiteral(" AND COALESCE(dia_ivasi, 0) = 0"), ps);
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_imprecsi = dia_imprec"),
          primerSemestre + QStringLiteral(" AND COALESCE(dia_imprecsi, 0) = 0"), ps);
    // Has to follow the copy of dia_iva, which does not leave out key '03'. Such a line with rate
    // 21 goes from dia_ivasi 0 to 21 and back to 0 within the call; run earlier, this step would
    // leave the 21 standing.
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_cuotasi = 0, dia_ivasi = 0"),
          primerSemestre + QStringLiteral(" AND SUBSTR(dia_clregesp, 1, 2) = '03'"), ps);

    // Imports of the year: reverse-charge input lines from outside the Union.
    siHay(conn, QStringLiteral("diario"), QStringLiteral("dia_intra = 'I'"),
          fuera472 + QStringLiteral(" AND (COALESCE(dia_clop, '') = 'I' OR COALESCE(dia_aptdoiva, 0) = 38) "
                                    "AND COALESCE(dia_intra, '') = ''"),
          {ano});
}

} // namespace

const QList<ColumnaSii> &ColumnasSii()
{
    // Derived from columnas() without the fills, so callers see the same columns in the same order
    // as the upgrade uses.
    static const QList<ColumnaSii> l = [] {
        QList<ColumnaSii> r;
        for (const Columna &c : columnas())
            r << c.c;
        return r;
    }();
    return l;
}

void ActualizaBDContabilidad(const QString &apliArg)
{
    const ValoresPrograma &v = Mmain::Valores();
    // "C" from either source beats "O": argument "O" in the "C" program gives "C", an empty
    // argument in the "O" program gives "O". Any other pair passes the argument through, even when
    // empty.
    const QString apli = (apliArg == QLatin1String("C") || v.Apli == QLatin1String("C")) ? QStringLiteral("C")
                         : (apliArg == QLatin1String("O") || v.Apli == QLatin1String("O")) ? QStringLiteral("O")
                                                                                           : apliArg;
    Mmain::Progreso(true, v.Apli == QLatin1String("C") ? QStringLiteral("Actualizando Suministro Inmediato de Información")
                                                       : QStringLiteral("Actualizando Bases de Datos"));
    // The program's own code goes along beside the settled one, because the type change of
    // dia_aptdoiva depends on the program and not on the argument.
    ActualizaCatalogo(v.ConnEmpresa, ConCatalogo(v.ConnComun, QStringLiteral("zavoruzadi")), apli, v.Apli);
    Mmain::Progreso(false, QString());
}

void ActualizaCatalogo(const QString &conn, const QString &connZavoruzadi, const QString &apli, const QString &apliPrograma)
{
    const QString ue = PaisesUE::ListaSql(PaisesUE::Codigos());

    EsquemaCatalogo::CambiaLongitud(conn, QStringLiteral("diario"), QStringLiteral("dia_fact"), 60);
    EsquemaCatalogo::CambiaLongitud(connZavoruzadi, QStringLiteral("empconta"), QStringLiteral("emp_refcert"), 50);

    // An upgraded journal has every column already: one look per table finds it so.
    QHash<QString, QStringList> porTabla;
    // Grouping the names allows one test per table, three instead of 31. The arbitrary order of a
    // QHash does no harm, since only the set of complete tables is kept.
    for (const Columna &c : columnas())
        porTabla[c.c.tabla] << c.c.columna;
    QSet<QString> completas;
    for (auto it = porTabla.constBegin(); it != porTabla.constEnd(); ++it)
        if (ModSQL::ExisteColumna(it.key(), it.value().join(QLatin1Char(',')), conn))
            completas << it.key();
    for (const Columna &c : columnas()) {
        // A column that exists is skipped together with its fill, so values already in the journal
        // are not overwritten: a fill runs only in the call that adds its column.
        if (completas.contains(c.c.tabla) || ModSQL::ExisteColumna(c.c.tabla, c.c.columna, conn))
            continue;
        if (!EsquemaCatalogo::AnadeColumna(conn, c.c.tabla, c.c.columna, c.c.tipo))
            continue;
        switch (c.relleno) {
        case Relleno::Ninguno:
            break;
        case Relleno::Vacio2017:
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET %1 = '' WHERE ejer = ?").arg(c.c.columna),
                               Parametros{kAnoSii}, conn);
            break;
        case Relleno::Cero1900:
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET %1 = ? WHERE ejer = ?").arg(c.c.columna),
                               Parametros{kFechaCero, kAnoSii}, conn);
            break;
        case Relleno::SoloC:
            // For other applications the column is added all the same, only without these values,
            // so the shape of the tables does not depend on the application.
            if (apli == QLatin1String("C"))
                rellenoC(conn, c.c.columna);
            break;
        }
    }

    // Runs for any application, but only after the loop, which is where an older mayor gets the
    // three columns filled here.
    cuentasMayor(conn, ue);

    // Tests the program and not the settled apli: a call with argument "O" from another program
    // leaves the column type as it is.
    if (apliPrograma == QLatin1String("O"))
        EsquemaCatalogo::CambiaAEntero(conn, QStringLiteral("diario"), QStringLiteral("dia_aptdoiva"));

    if (apli == QLatin1String("O")) {
        const QString dentro = QStringLiteral("dia_pais IN (%1)").arg(ue);
        const QString fuera = QStringLiteral("dia_pais NOT IN (%1)").arg(ue);
        // Has no guard, so it rewrites the 2017 lines with dia_clop 'I' on each call. The first
        // WHEN that holds decides: an output line outside the Union becomes '' with rate 21 and
        // 'Z' with rate 0; inside the Union, rate 0 gives 'S' and rate 21 keeps its mark. Input
        // lines change only outside the Union.
        ModSQL::EjecutaSql(
            QStringLiteral("UPDATE diario SET dia_intra = CASE "
                           "WHEN %1 AND %3 THEN '' "
                           "WHEN %2 AND dia_iva > 0 AND %3 THEN '' "
                           "WHEN %2 AND dia_iva = 0 AND %3 THEN 'Z' "
                           "WHEN %2 AND dia_iva = 0 AND %4 THEN 'S' "
                           "ELSE dia_intra END WHERE ejer = ? AND dia_clop = 'I'")
                .arg(k472, k477, fuera, dentro),
            Parametros{kAnoSii}, conn);
    } else if (apli == QLatin1String("C")) {
        diarioContabilidad(conn, ue, Edition::actual().ano());
    }
}

}
