/*
 * Builds a company's 193 lines of the year from its journal. AbreLineas opens one grouped query
 * and RellenaLinea turns a row into a Cls193 or leaves it out; Modelo ties both to the shared
 * generation code, and the check of NIFs and the two generating functions at the end go through
 * that same Modelo. For some companies old keys are first rewritten in the journal itself.
 */
#include "models/m193/genera193.h"

#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/resumen_generacion.h"

namespace Gen193 {

namespace {

using GeneracionRetenciones::Incidencias;

// Null reads as the empty text here and as 0 in num, so callers need no test for it.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double num(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }

// The company's lines: one per perceptor, key, subkey, type and percentage of the
// year's key-"C" lines on the 4751 accounts (Kex: of the activities marked for 193).
bool AbreLineas(const GeneracionRetenciones::Empresa &e, Incidencias &inc, Recordset &rs)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool kex = v.Apli == QLatin1String("O");
    const QString conn = v.ConnEmpresa;
    const int nivel = ComunMod::NivelEmpresa(e.codigo);
    bool partido = false;
    // Sets partido. The conversion has to come before the query, which filters and groups by the
    // columns it rewrites.
    ComunI::FechaInicioActividad(e.codigo, partido);
    if (partido)
        ConvierteClavesAntiguas();
    // The digits that follow 4751 in an account of nivel digits. With nivel 8, resto is 4 and the
    // range is 47510000 to 47519999; with 4 or less, both ends are 4751.
    const int resto = std::max(0, nivel - 4);
    // Groups with a null part are read as the empty text (or 0).
    QString sql = QStringLiteral(
        "SELECT COALESCE(UPPER(dia_nif), '') AS dia_nif, SUM(COALESCE(dia_basei, 0)) AS base, "
        "SUM(COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0)) AS reten, COALESCE(dia_iva, 0) AS dia_iva, "
        "COALESCE(TRIM(dia_cl193), '') AS dia_cl193, COALESCE(dia_tip, 0) AS dia_tip, "
        "COALESCE(TRIM(dia_subcla), '') AS dia_subcla FROM diario WHERE dia_cuent >= ? AND dia_cuent <= ? "
        "AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'C'");
    // Values go in the order of the question marks. The two account limits at the front are used
    // again in the check of dates below.
    ModSQL::Parametros p{QStringLiteral("4751") + QString(resto, QLatin1Char('0')),
                         QStringLiteral("4751") + QString(resto, QLatin1Char('9')), QDate(ano, 1, 1), QDate(ano, 12, 31)};
    if (kex) {
        // Only the table name goes into the text. Year and company are bound, and their two marks
        // come after the four above, so they are appended.
        sql += QStringLiteral(" AND dia_cen IN (SELECT ram_cod FROM %1 WHERE ejer = ? AND ram_emp = ? AND ram_193 = 'S')")
                   .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("ramas")));
        p << ano << qint64(e.codigo);
    }
    // The ORDER BY numbers are positions in the SELECT list: NIF, key, subkey, type, percentage. A
    // column inserted there shifts them.
    sql += QStringLiteral(" GROUP BY COALESCE(UPPER(dia_nif), ''), COALESCE(TRIM(dia_cl193), ''), COALESCE(TRIM(dia_subcla), ''), "
                          "COALESCE(dia_tip, 0), COALESCE(dia_iva, 0) ORDER BY 1, 5, 7, 6, 4");
    ModSQL::AbreRs(rs, sql, p, conn);
    // Lines of the year before the company's registration or after its deregistration.
    const AltaBaja::Fechas fechas = AltaBaja::DeEmpresa(e.codigo);
    // This only adds messages to inc; the lines themselves stay in the result.
    if (fechas.hay()) {
        const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(
            fechas, QStringLiteral("dia_cuent >= ? AND dia_cuent <= ? AND TRIM(dia_cl190) = 'C'"), {p.at(0), p.at(1)},
            QDate(ano, 1, 1), QDate(ano, 12, 31), conn);
        for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("de retención"),
                                                 QStringLiteral("Se incluyen en el modelo; revíselos.")))
            inc.Entrada(e.codigo, t);
    }
    return true;
}

// A group whose base and withholding add up to nothing is left out.
bool RellenaLinea(const Recordset &rs, Cls193 &r, const GeneracionRetenciones::Empresa &, Incidencias &)
{
    const double base = num(rs, "base"), reten = num(rs, "reten");
    // Base 1000 with withholding 190 gives 1190 and stays; 100 with -100 gives 0 and is left out,
    // as is a negative sum.
    if (!(QvaRCom::Redondea(base + reten, 2) > 0))
        return false;
    r.b193_EJE = Edition::actual().ano();
    r.b193_NIF = QuitaCeroNie(texto(rs, "dia_nif"));
    r.b193_CLA = texto(rs, "dia_cl193");
    r.b193_SCLA = texto(rs, "dia_subcla");
    r.b193_IMP = base;
    r.b193_BASE = base;
    // dia_iva is also part of the grouping, so a perceptor with two percentages gets two lines.
    r.b193_POR = num(rs, "dia_iva");
    r.b193_RET = reten;
    r.b193_TIP = QString::number(int(num(rs, "dia_tip")));
    return true;
}

const GeneracionRetenciones::Modelo &Modelo()
{
    static const GeneracionRetenciones::Modelo m =
        ResumenRetenciones::ModeloGeneracion<Cls193>(QStringLiteral("193"), {AbreLineas, RellenaLinea, {}});
    return m;
}

}

// Shortens a ten-character number by its second character: "X01234567L" becomes "X1234567L". Other
// lengths or first letters come back unchanged. Testing the size first keeps at(0) away from an
// empty text.
QString QuitaCeroNie(const QString &nif)
{
    static const QString letras = QStringLiteral("XYZKLM");
    if (nif.size() == 10 && letras.contains(nif.at(0)))
        return nif.left(1) + nif.mid(2);
    return nif;
}

// Rewrites lines dated 2011 of ejer 2010 that have no subkey. Both updates write one, so a second
// run finds nothing to change, and lines the first turns from 'B' to 'C' are not taken again by
// the second.
void ConvierteClavesAntiguas()
{
    const QString conn = Mmain::Valores().ConnEmpresa;
    const ModSQL::Parametros p{QDate(2011, 1, 1), QDate(2011, 12, 31)};
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl190 = 'C', dia_cl193 = 'C', dia_subcla = '04', dia_tip = 1 "
                                      "WHERE ejer = 2010 AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'B' "
                                      "AND COALESCE(TRIM(dia_subcla), '') = ''"),
                       p, conn, true);
    // dia_cl190 stays 'C', which AbreLineas selects by; 'B' goes only into dia_cl193.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl193 = 'B', dia_subcla = '03', dia_tip = 1 "
                                      "WHERE ejer = 2010 AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'C' "
                                      "AND COALESCE(TRIM(dia_subcla), '') = ''"),
                       p, conn, true);
}

QString NifsNoValidos(long empresa) { return GeneracionRetenciones::NifsNoValidos(Modelo(), empresa); }

void GeneraEmpresa(const GeneracionRetenciones::Empresa &e, Incidencias &inc) { Modelo().generaEmpresa(e, inc); }

bool GeneraModelo193(const PeticionGeneracion &peticion) { return GeneracionRetenciones::Genera(Modelo(), peticion); }

}
