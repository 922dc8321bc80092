// The 347 generation run: the companies of its query, each checked (obligation, lock,
// replacement question, split year) and generated in its transaction by its Empresa347,
// the run's incident file; and the journal's preparation of a company.

#include "models/m347/genera347.h"
#include "models/m347/empresa347.h"

#include "bridge/apartado_iva.h"
#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/utiles.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/errores_bd.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/operador_ue.h"
#include "models/m347/cls347.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QScopeGuard>
#include <cmath>

#include <optional>
#include <utility>

namespace Gen347 {

Estado &Actual()
{
    static Estado e;
    return e;
}

QString FicheroIncidencias() { return ComunI::FicheroIncidencias(kModelo); }

void AsignaPaisEspana(long empresa)
{
    Recordset rs;
    ModSQL::AbreRsTiempo(rs,
                         QStringLiteral("UPDATE ") + catalogo(empresa)
                             + QStringLiteral(".diario SET dia_pais = 'ES' WHERE TRIM(COALESCE(dia_pais, '')) = ''"),
                         conn(), 5);
    ModSQL::CierraRs(rs);
}

namespace {
// Whether the run's look at the catalogs found the company's journal with the 347's columns.
// The models' connection on the company's catalog (empty when it cannot be told).
QString conexionDelCatalogo(long empresa)
{
    try {
        return CadenaConexion::analiza(conn()).conCatalogo(catalogo(empresa)).texto();
    } catch (const ErrorSql &) {
        return QString();
    }
}
bool ampliadoEnLaEjecucion(long empresa)
{
    const QString c = conexionDelCatalogo(empresa);
    return !c.isEmpty() && ModComImpConKex::DiarioAmpliadoEnEjecucion(c);
}
}

void AmpliaTablaDiario(long empresa)
{
    const QString tabla = catalogo(empresa) + QStringLiteral(".diario");
    // A journal the run's one look at the catalogs found with both is not asked again.
    if (ampliadoEnLaEjecucion(empresa))
        return;
    // The catalog asked once when the journal has both, as it has after its first run.
    if (ModSQL::ExisteColumna(tabla, QStringLiteral("dia_arrendln, dia_ejerefect"), conn()))
        return;
    // Each missing column on its own: a journal with one of them gets the other.
    if (!ModSQL::ExisteColumna(tabla, QStringLiteral("dia_arrendln"), conn()))
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN dia_arrendln VARCHAR(1)"), conn(), true);
    if (!ModSQL::ExisteColumna(tabla, QStringLiteral("dia_ejerefect"), conn()))
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN dia_ejerefect INTEGER"), conn(), true);
}

Empresa347::Empresa347(long empresa, const Estado &estado, bool partido, std::optional<AltaBaja::Fechas> fechas)
    : empresa_(empresa), estado_(estado), partido_(partido), fechas_(fechas), sentencias_(empresa)
{
}

bool Empresa347::HayDiario()
{
    // A catalog whose journal the run's look at the catalogs found is there.
    if (!diario_) {
        const QString c = conexionDelCatalogo(empresa_);
        diario_ = (!c.isEmpty() && ModComImpConKex::DiarioCompletoEnEjecucion(c)) || ModSQL::ExisteBaseDatos(catalogo(empresa_), conn());
    }
    return *diario_;
}

void Empresa347::preparaDiario()
{
    AmpliaTablaDiario(empresa_);
    if (es2020())
        AsignaPaisEspana(empresa_);
}

void Empresa347::leeFormas()
{
    if (formasUe_)
        sentencias_.ponFormas(FormasEmpresa(*formasUe_, empresa_));
}

bool Empresa347::Genera(const OpcionesEjecucion &opciones)
{
    const bool contabilidad = Mmain::Valores().Apli == QLatin1String("C");
    formasUe_ = opciones.formas;
    // The company's rows written a few statements at a time, in its transaction.
    lote_.emplace();
    estado_.ContadorDeclarados = 1;
    if (HayDiario()) {
        Mmain::ConexionApp(empresa_);
        // The journal brought to the shape the statements read before any of them.
        ModComImpConKex::ActualizaDiarioIncompleto();
        Mmain::Progreso(true, QStringLiteral("Generando Modelo 347. Empresa ") + QString::number(empresa_), true);
        if (contabilidad)
            desdeContabilidad(opciones.desdeIva, opciones.incluirArrendamientos);
        else
            desdeKex(opciones.desdeIva, opciones.incluirArrendamientos);
    }
    // A company whose rows were all refused has recorded nothing: it gets its marker.
    cierra();
    lote_->graba();
    lote_.reset();
    // The lease lines after their records.
    if (loteArrendamientos_)
        loteArrendamientos_->graba();
    loteArrendamientos_.reset();
    ultimasLineas_.reset();
    if (!HayDiario())
        return false;
    const bool nombrados = nombraNifsConControles();
    const bool desdeIva = opciones.desdeIva || !contabilidad;
    if (SinDeclarar(desdeIva))
        return true;
    return (nada_ && desdeIva && SinTerceroSobreElUmbral()) || nombrados;
}

bool Empresa347::SinTerceroSobreElUmbral()
{
    Sentencia s;
    s << QStringLiteral("SELECT 1 FROM ") << catalogo(empresa_)
      << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477') AND COALESCE(TRIM(d.dia_nif), '') <> ''")
      << kTipoAsiento << kMarca347;
    enAno(s);
    if (Mmain::Valores().Apli != QLatin1String("C"))
        actividad(s, empresa_, false);
    if (!ModSQL::ExisteRegistro(s.sql, s.parametros, conn()))
        return false;
    lineaEmpresa(empresa_, QStringLiteral("      El libro de IVA tiene apuntes del ejercicio, pero ningún tercero supera los 3.005,06 euros "
                                          "en las operaciones de este modelo: no hay declarados."));
    return true;
}

bool GeneraModelo347(const PeticionGeneracion &peticion)
{
    return GeneraModelo347(peticion.consultaEmpresas, peticion.parametrosEmpresas,
                           peticion.opciones.value(QStringLiteral("Arrendamientos")).toBool(), &peticion);
}

namespace {

// A run over the companies of the query: its choices and the EU parties' forms it read;
// each company generated by an Empresa347 of its own.
class Ejecucion347 {
public:
    explicit Ejecucion347(bool incluirArrendamientos) { opciones_.incluirArrendamientos = incluirArrendamientos; }
    bool ejecuta(const QString &consulta, const ModSQL::Parametros &parametros, const PeticionGeneracion &peticion);

private:
    // The companies of the range with nothing stored of the year, read once: their count
    // of generations (0: none), or nothing when the company is to be asked on its own.
    std::optional<int> sinGuardar(long empresa) const;

    OpcionesEjecucion opciones_;
    FormasUe formas_;
    ComunMod::GuardadasDelRango rango_;
    bool leidas_ = false;
    long desde_ = 0, hasta_ = 0;
};

std::optional<int> Ejecucion347::sinGuardar(long empresa) const
{
    // A company of the query outside the range read is asked on its own, as ever.
    const bool enRango = hasta_ <= 0 || desde_ > hasta_ || (empresa >= desde_ && empresa <= hasta_);
    if (!leidas_ || !enRango || rango_.guardada(empresa))
        return std::nullopt;
    return rango_.veces(empresa);
}

bool Ejecucion347::ejecuta(const QString &consulta, const ModSQL::Parametros &parametros, const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The journals' columns asked once in the run (on PostgreSQL one statement for all).
    const ModComImpConKex::ComprobacionPorEjecucion diarios;
    ModComConKexRen::RevisaDireccionPrincipal();
    // The directory's entries not stored in capitals, read once for the run.
    const NifDirectorio::Ejecucion formasDirectorio;
    // The run's EU parties by the forms of their numbers.
    formas_ = LeeFormasUe();
    opciones_.formas = &formas_;
    Recordset empresas;
    ModSQL::AbreRs(empresas, consulta, parametros, v.ConnOrigen);

    QFile::remove(FicheroIncidencias());
    const QString guiones = QString(13, QLatin1Char(' ')) + QString(37, QLatin1Char('-')) + QString(25, QLatin1Char(' '));
    linea(guiones);
    linea(QString(13, QLatin1Char(' ')) + QStringLiteral("GENERACIÓN DEL MODELO 347") + QString(25, QLatin1Char(' ')));
    linea(guiones);
    linea(QString());
    linea(QStringLiteral("Empresa     Observaciones"));
    linea(QStringLiteral("-------     -------------"));

    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 347 en el rango seleccionado"), ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    bool desdeIva = true;
    const bool contabilidad = v.Apli == QLatin1String("C");
    if (contabilidad) {
        const int r = ComunI::Pregunta(
            QStringLiteral("Recomendamos generar siempre desde la opción IVA salvo en aquellos casos en que sea necesario hacerlo por "
                           "la opción Mayor.\n\nDesde el Mayor se incluyen apuntes con retención, deberá revisar éstos ya que en el "
                           "importe declarado está restada la retención.\n\nGenerar modelo 347 desde opción:"),
            QStringLiteral("IVA"), QStringLiteral("Mayor"), QString(), QString(), ComunI::vbInformation,
            QStringLiteral("Generación 347"));
        desdeIva = r != 2;
    }
    opciones_.desdeIva = desdeIva;
    Mmain::Progreso(true, QStringLiteral("Generando Modelo 347"));
    // Which companies have a 347 stored (locked or not) and their counts, read at once: a
    // company with nothing stored is neither locked nor asked about; another workstation
    // that generates it meanwhile raises its count, and this run's transaction of it is
    // refused, as when the count was read at its question.
    desde_ = peticion.desdeEmpresa;
    hasta_ = peticion.hastaEmpresa;
    leidas_ = rango_.lee(kModelo, peticion);
    int respuesta = 0;
    bool incidencias = false;
    bool fallos = false;
    // Not ComunMod::EjecutaGeneracion: the 347 writes its own incident file (its
    // heading, and a closing line that says whether a company failed), checks the
    // obligation before the lock and asks IVA or Mayor once before the companies.
    // A server lost before a company's transaction was said once (the user did not try
    // again): the run stops, naming the companies left.
    const auto restantes = [&](const ErrorSql &e) {
        fallos = incidencias = true;
        ComunMod::NombraEmpresasRestantes(empresas, e, [&](long n, const QString &texto) {
            lineaEmpresa(n, QStringLiteral("      ") + texto);
        });
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        std::optional<PeticionBorrado> pendiente;
        // The company's data and its split year, read once.
        Estado estado;
        bool partido = false;
        std::optional<AltaBaja::Fechas> fechas;
        try {
            if (!contabilidad) {
                // The activities' text is written as it comes, without a line end of its own.
                // Its number right-aligned as in the company's other lines.
                const QString obligacion = ComunMod::CompruebaObligacion(emp, kModelo, true);
                incidencias = true;
                TextoAnsi::AnadeTexto(FicheroIncidencias(), obligacion);
                if (obligacion == ComunMod::SinObligacion(emp, true))
                    continue;
            } else if (QvaRCom::NuloACadena(empresas.campo(QStringLiteral("emp_m347"))) == QLatin1String("N")) {
                lineaEmpresa(emp, QStringLiteral("      La empresa no tiene marcada la obligación de generar este modelo (revise los "
                                                 "datos de empresa)"));
                incidencias = true;
                continue;
            }
            const std::optional<int> veces = sinGuardar(emp);
            if (!veces && ComunI::EstaBloqueado(emp, kModelo, 0, QString())) {
                lineaEmpresa(emp, QStringLiteral("      La empresa esta bloqueada no se ha generado el modelo"));
                incidencias = true;
                continue;
            }
            if (veces)
                ComunMod::AnotaGeneraciones(kModelo, emp, 0, QString(), *veces);
            const int r = veces ? int(ComunMod::Regeneracion::Generar)
                                : ComunMod::ConfirmaRegenerar(kModelo, emp, 0, respuesta, QString(), QString(), pendiente);
            if (r == ComunMod::Regeneracion::Terminar) {
                Mmain::Progreso(false, QString());
                ModSQL::CierraRs(empresas);
                return true;
            }
            if (r == ComunMod::Regeneracion::Cancelada) {
                Mmain::Progreso(false, QString());
                ModSQL::CierraRs(empresas);
                return false;
            }
            if (contabilidad) {
                // The registration and deregistration dates come in the same read.
                QDate alta, baja;
                ComunI::FechaInicioActividad347(emp, partido, alta, baja);
                fechas = AltaBaja::DelAno(alta, baja);
                if (partido) {
                    lineaEmpresa(emp, QStringLiteral("      La empresa tiene periodo partido, no se cumplimentarán los cobros en "
                                                     "efectivo, deberán ser incorporados manualmente."));
                    incidencias = true;
                }
            }
            estado.CifEmpresa = QvaRCom::NuloACadena(empresas.campo(QStringLiteral("Emp_Cif")));
            estado.NdirEmpresa = int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("Ndir"))).aNumero());
        } catch (const ErrorSql &e) {
            // Its reads failed: the company is named.
            if (!ErroresBd::ConexionPerdida(e, conn())) {
                fallos = incidencias = true;
                lineaEmpresa(emp, QStringLiteral("      No se han podido leer los datos de la empresa, no se ha generado el modelo"));
                continue;
            }
            restantes(e);
            break;
        }
        // The company's deletion and new statement in one transaction: a statement that
        // failed leaves the company as it was, no half statement that looks generated.
        try {
            ComunMod::GeneraEmpresaEnTransaccion(kModelo, emp, pendiente, {v.ConnModelos}, [&] {
                Empresa347 empresa(emp, estado, partido, fechas);
                if (empresa.Genera(opciones_))
                    incidencias = true;
            }, [&](const ErrorSql &err) {
                // Another workstation's statement of the company is kept, in the program's words.
                // So are a lost server and a journal another program holds.
                const bool perdida = ErroresBd::ConexionPerdida(err, conn());
                if (ComunMod::FalloConTextoPropio(err))
                    lineaEmpresa(emp, QStringLiteral("      ") + ComunMod::TextoFalloEmpresa(err));
                else
                    lineaEmpresa(emp, QStringLiteral("      No se han podido leer los datos de la empresa, no se ha generado el modelo"));
                // A failed company never lets the run end as a success; the 2020 edition also names the error.
                if (es2020() && !perdida)
                    linea(QStringLiteral("          ") + err.descripcion().simplified());
                fallos = true;
                incidencias = true;
            });
        } catch (const ErrorSql &e) {
            restantes(e);   // only a loss at its read before the transaction passes
            break;
        }
    }
    Mmain::Progreso(false, QString());
    linea(QString());
    linea(fallos ? QStringLiteral("Proceso finalizado con errores") : QStringLiteral("Proceso finalizado correctamente"));
    if (incidencias)
        ComunI::MuestraIncidencias(kModelo);
    ModSQL::CierraRs(empresas);
    return true;
}

}

bool GeneraModelo347(const QString &consulta, const ModSQL::Parametros &parametros, bool incluirArrendamientos,
                     const PeticionGeneracion *peticion)
{
    return Ejecucion347(incluirArrendamientos).ejecuta(consulta, parametros, peticion ? *peticion : PeticionGeneracion{});
}

}
