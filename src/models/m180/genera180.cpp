/*
 * Builds the 180 lines of a company from its accounting journal. Modelo binds three callbacks for
 * the shared generator: AbreLineas prepares the journal and opens the procedure's rows,
 * RellenaLinea turns a row into a line, and CompruebaLinea names what the user still has to
 * complete. Remarks are gathered in Incidencias and leave the line in place, but a procedure that
 * can't be created rejects the company. The year and the connections come from the program's
 * global state, so both must be set before a run.
 */
#include "models/m180/genera180.h"

#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/resumen_generacion.h"

namespace Gen180 {

namespace {

using GeneracionRetenciones::Incidencias;

// A null column reads as empty text here and as 0 in num, so the callers need no null test of
// their own.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double num(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }

bool InmuebleExtranjero(const QString &ref)
{
    if (ref.isEmpty())
        return false;
    const QString conn = Mmain::Valores().ConnOrigen;
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT ref FROM %1 WHERE ref = ? AND situ = '5'")
                                      .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("refcat"))),
                                  {ref}, conn);
}

// The company's lines: one per row of type 1 of SPlstRetenc16.
bool AbreLineas(const GeneracionRetenciones::Empresa &e, Incidencias &inc, Recordset &rs)
{
    const QString conn = Mmain::Valores().ConnEmpresa;
    const int nivel = ComunMod::NivelEmpresa(e.codigo);
    LimpiaClave193();
    if (!ComunI::CreaProcedimiento(QStringLiteral("SPlstRetenc16"), conn, true, Mmain::Valores().Apli)) {
        // Without its perceptors the return would be wrong: the company stays as it was.
        inc.Entrada(e.codigo, QStringLiteral("No se ha podido crear el procedimiento SPlstRetenc16, no se ha generado el modelo"));
        inc.fallos = true;
        throw ComunMod::EmpresaRechazada{};
    }
    const QVariantMap par = ParametrosRetenciones(e.codigo, nivel);
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPlstRetenc16"), par);
    // Lines of the year before the company's registration or after its deregistration.
    const AltaBaja::Fechas fechas = AltaBaja::DeEmpresa(e.codigo);
    if (fechas.hay()) {
        // Takes its account and date bounds from par, the same map the procedure was given, so the
        // warning covers the same accounts and dates. The lines are only reported here; none is
        // removed.
        const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(
            fechas, QStringLiteral("dia_cuent >= ? AND dia_cuent <= ? AND TRIM(dia_cl190) = 'U'"),
            {par.value(QStringLiteral("cuentadesde")), par.value(QStringLiteral("cuentahasta"))},
            par.value(QStringLiteral("fechadesde")).toDate(), par.value(QStringLiteral("fechahasta")).toDate(), conn);
        for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("de retención"),
                                                 QStringLiteral("Se incluyen en el modelo; revíselos.")))
            inc.Entrada(e.codigo, t);
    }
    return true;
}

bool RellenaLinea(const Recordset &rs, Cls180 &r, const GeneracionRetenciones::Empresa &e, Incidencias &inc)
{
    if (int(num(rs, "Tipo")) != 1)
        return false;
    r.b180_NIF = texto(rs, "dia_nif");
    r.B180_Ape1 = QvaRCom::Corta(texto(rs, "Ape1"), 50);
    r.B180_Ape2 = QvaRCom::Corta(texto(rs, "Ape2"), 50);
    r.b180_NOM = QvaRCom::Corta(texto(rs, "Nom"), 50);
    r.b180ERTB = num(rs, "dia_Basei");
    r.b180ERTC = num(rs, "Reten");
    r.b180_RefCat = texto(rs, "RefCat");
    // A property abroad is reported, but the line goes on and is filled like the others.
    if (InmuebleExtranjero(r.b180_RefCat))
        inc.Entrada(e.codigo, QStringLiteral("En el modelo 180 no se pueden declarar inmuebles situados en el "
                                             "extranjero\nRevise los datos del inmueble ")
                                  + r.b180_RefCat);
    r.NdirPer = int(num(rs, "Ndir"));
    // Type 2 gives key B; any other value, a null read as 0 included, gives A.
    r.b180_CLA = int(num(rs, "dia_tip")) == 2 ? QStringLiteral("B") : QStringLiteral("A");
    // Must follow the assignments above: it looks up the rate by the NIF and the reference, and
    // may work it out from the base and the withholding.
    PorcentajeRetencion(r);
    return true;
}

// What the file needs and the journal lacks, named for the user to complete.
void CompruebaLinea(const Cls180 &r, int contador, const GeneracionRetenciones::Empresa &e, Incidencias &inc)
{
    const QString linea = QStringLiteral("Línea %1 (base %2, retención %3): ")
                              .arg(contador)
                              .arg(QString::number(r.b180ERTB, 'f', 2), QString::number(r.b180ERTC, 'f', 2));
    // The missing name is reported only for a line that has a NIF. The reference is checked apart,
    // so one line can give two remarks.
    if (r.b180_NIF.trimmed().isEmpty())
        inc.Entrada(e.codigo, linea + QStringLiteral("los apuntes de retención no tienen NIF del arrendador; "
                                                     "complételo en los apuntes o en el modelo"));
    else if ((r.B180_Ape1 + r.B180_Ape2 + r.b180_NOM).trimmed().isEmpty())
        inc.Entrada(e.codigo, linea + QStringLiteral("el arrendador ") + r.b180_NIF
                                  + QStringLiteral(" no tiene dirección principal en el directorio, el modelo "
                                                   "queda sin su nombre"));
    if (r.b180_RefCat.trimmed().isEmpty())
        inc.Entrada(e.codigo, linea + QStringLiteral("los apuntes de retención no tienen la referencia catastral "
                                                     "del inmueble"));
}

const GeneracionRetenciones::Modelo &Modelo()
{
    static const GeneracionRetenciones::Modelo m =
        ResumenRetenciones::ModeloGeneracion<Cls180>(QStringLiteral("180"), {AbreLineas, RellenaLinea, CompruebaLinea});
    return m;
}

}

QVariantMap ParametrosRetenciones(long empresa, int nivel)
{
    const int ano = Edition::actual().ano();
    // The account bounds fill 4751 up to the company's account length: with a nivel of 8, resto is
    // 4 and the range is 47510000 to 47519999. With 4 or less nothing is added and both bounds are
    // 4751. AbreLineas reads some of these values back by name, so a key renamed here would give
    // it an empty bound.
    const int resto = std::max(0, nivel - 4);
    return {{QStringLiteral("cuentadesde"), QStringLiteral("4751") + QString(resto, QLatin1Char('0'))},
            {QStringLiteral("cuentahasta"), QStringLiteral("4751") + QString(resto, QLatin1Char('9'))},
            {QStringLiteral("fechadesde"), QDate(ano, 1, 1)},
            {QStringLiteral("fechahasta"), QDate(ano, 12, 31)},
            {QStringLiteral("actividaddesde"), QStringLiteral("001")},
            {QStringLiteral("actividadhasta"), QStringLiteral("999")},
            {QStringLiteral("clavedesde"), QStringLiteral("U")},
            {QStringLiteral("clavehasta"), QStringLiteral("U")},
            {QStringLiteral("porinmueble"), QStringLiteral("S")},
            {QStringLiteral("nif"), QStringLiteral(" ")},
            {QStringLiteral("ejercicio"), ano},
            {QStringLiteral("empresa"), qint64(empresa)},
            {QStringLiteral("apli"), Mmain::Valores().Apli},
            {QStringLiteral("totales"), QStringLiteral("S")}};
}

void LimpiaClave193()
{
    if (Edition::actual().es2020()) {
        // On a connection of its own, 5 minutes of time-out: the year is a number of the program.
        Recordset rs;
        // COALESCE matters in the condition: a null key compared with 'C' would give null and the
        // row would be missed, whereas here it counts as not C and is cleared.
        ModSQL::AbreRsTiempo(rs,
                             QStringLiteral("UPDATE diario SET dia_cl193 = '' WHERE ejer = %1 AND COALESCE(TRIM(dia_cl190), '') <> 'C'")
                                 .arg(Edition::actual().ano()),
                             Mmain::Valores().ConnEmpresa, 5);
        ModSQL::CierraRs(rs);
        return;
    }
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl193 = '' WHERE ejer = ? AND COALESCE(TRIM(dia_cl190), '') <> 'C'"),
                       {Edition::actual().ano()}, Mmain::Valores().ConnEmpresa, true);
}

void PorcentajeRetencion(Cls180 &r)
{
    // Set first, so a line without amounts leaves with 0 and not with an older rate.
    r.b180_IRP = 0;
    if (r.b180ERTB == 0 && r.b180ERTC == 0)
        return;
    Recordset rs;
    // The latest line wins, by date and then by entry number, so after a change of rate within the
    // year the newer one counts. A null reference is replaced by an empty text because the column
    // side is coalesced, and a comparison with null would match nothing.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dia_iva FROM diario WHERE UPPER(dia_nif) = UPPER(?) AND dia_cuent LIKE '4751%' AND TRIM(dia_cl190) = 'U' "
                                  "AND ejer = ? AND COALESCE(dia_refcat, '') = ? ORDER BY dia_fecha DESC, dia_asien DESC LIMIT 1"),
                   {r.b180_NIF, Edition::actual().ano(), r.b180_RefCat.isNull() ? QStringLiteral("") : r.b180_RefCat},
                   Mmain::Valores().ConnEmpresa);
    if (!rs.Eof())
        r.b180_IRP = num(rs, "dia_iva");
    ModSQL::CierraRs(rs);
    // A line that keeps no rate: the rate its base and withholding make.
    if (r.b180_IRP == 0 && r.b180ERTB != 0 && r.b180ERTC != 0)
        r.b180_IRP = QvaRCom::Redondea(r.b180ERTC * 100.0 / r.b180ERTB, 2);
}

QString NifsNoValidos(long empresa) { return GeneracionRetenciones::NifsNoValidos(Modelo(), empresa); }

void GeneraEmpresa(const GeneracionRetenciones::Empresa &e, Incidencias &inc) { Modelo().generaEmpresa(e, inc); }

bool GeneraModelo180(const PeticionGeneracion &peticion) { return GeneracionRetenciones::Genera(Modelo(), peticion); }

}
