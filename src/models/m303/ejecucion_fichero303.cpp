#include "models/m303/ejecucion_fichero303.h"
#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/clave_declaracion.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"
#include "models/m303/cls303.h"
#include "models/m303/fichero303.h"
#include "models/m303/genera303.h"
#include "models/modelo.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <optional>

namespace Gen303 {

namespace {

Servicios303 &servicios()
{
    static Servicios303 s = ServiciosComunes();
    return s;
}

const QString kCrLf = QStringLiteral("\r\n");

// A group of the run's commits: at most so many returns, or so long open.
constexpr qsizetype kDeclaracionesPorGrupo = 200;
constexpr qint64 kMsPorGrupo = 1000;

QString mensajeTributacion()
{
    return QStringLiteral("No se puede generar el fichero de presentación telemetica") + kCrLf
         + QStringLiteral("Modelo sin datos. Debe seleccionar el regimen de tributación desde la pestaña "
                          "\"Información adicional / Resultado\"")
         + kCrLf
         + QStringLiteral("Eligiendo una respuesta para la pregunta ¿Tributa exclusivamente en el regimen simplificado?");
}

// The services the run cannot go without; the first missing one is said.
bool instalados(const Servicios303 &s)
{
    const QList<QPair<bool, const char *>> l{
        {bool(s.compruebaCarpeta), "ComunI.CompruebaCarpetaPresentacion"},
        {bool(s.empresasMarcadas), "ComunMod.EmpresasMarcadas"},
        {bool(s.nombreEmpresa), "ComunMod.DatosEmpresa"},
        {bool(s.declarante), "ComunMod.RegistroDeclarante"},
        {bool(s.nombreFichero), "ComunMod.NombreFicheroPresentacion"},
        {bool(s.iniciaRelacion), "ComunI.IniciaRelacion"},
        {bool(s.anadeRelacion), "ComunI.AnadeRelacion"},
        {bool(s.historial), "ComunMod.HistorialListado"},
        {bool(s.muestraRelacion), "ComunI.MuestraRelacion"},
    };
    for (const auto &[hay, nombre] : l)
        if (!hay) {
            ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: ") + QString::fromLatin1(nombre),
                            ComunI::vbInformation);
            return false;
        }
    return true;
}

// The source program keeps the 390 exemption mark (asked once per run).
bool hayMarca390()
{
    const ValoresPrograma &v = Mmain::Valores();
    return v.Apli == QLatin1String("O")
               ? ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), v.ConnOrigen)
               : ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), v.ConnOrigen);
}

// Exempt from the annual summary 390, as the source program marks it.
bool exento390(long empresa, bool hayMarca)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (!hayMarca)
        return false;
    if (v.Apli == QLatin1String("O"))
        return ModSQL::ExisteRegistro(
            QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND UPPER(ram_ex390) = 'S' AND ejer = ?"),
            {qint64(empresa), Edition::actual().ano()}, v.ConnOrigen);
    return ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' AND UPPER(emp_ex390) = 'S'"),
        {qint64(empresa)}, v.ConnOrigen);
}

bool sinTributacion(const Valor &v)
{
    const QString t = QvaRCom::NuloACadena(v).trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// The return written: its state ("T", or "L" for a paper listing, with today as
// its presentation date), its lock and the compensate/refund letter, this return
// only, in one statement.
void marcaEscrita(long empresa, int periodo, const QString &mensu, const QString &modo, const QString &comDev)
{
    ComunI::ActualizaEstadoModelo(empresa, periodo, QStringLiteral("303"),
                                  modo == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("T"), QString(), comDev,
                                  mensu);
}

}

Servicios303 ServiciosComunes()
{
    Servicios303 s;
    s.compruebaCarpeta = ComunI::CompruebaCarpetaPresentacion;
    s.iniciaRelacion = [] { ComunI::IniciaRelacion(QStringLiteral("303")); };
    s.muestraRelacion = [](const QString &fichero, bool directo, long empresa, const QString &nif, int periodo) {
        ComunI::MuestraRelacion(QStringLiteral("303"), fichero, directo, empresa, nif, periodo);
    };
    s.empresasMarcadas = ComunMod::EmpresasMarcadas;
    s.nombreEmpresa = [](long empresa) {
        QString nif, modo202;
        int ndir = 0;
        return ComunMod::DatosEmpresa(empresa, nif, ndir, modo202);
    };
    s.declarante = [](long empresa, int periodo) {
        Declarante303 d;
        Recordset rs;
        const Sentencia q = ComunMod::SqlDatosDeclarante(Valor(), true, false, false, empresa);
        ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnOrigen);
        if (rs.Eof())
            return d;
        d.encontrado = true;
        d.bloque = ComunMod::RegistroDeclarante(rs, periodo, QStringLiteral("303"), QStringLiteral("T"));
        d.nombre = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_nom")));
        d.bic = QvaRCom::NuloACadena(rs.campo(QStringLiteral("bic2")));
        d.iban = QvaRCom::NuloACadena(rs.campo(QStringLiteral("IbanAeat")));
        ModSQL::CierraRs(rs);
        return d;
    };
    s.nombreFichero = [](int periodo, const QString &modo, long empresa, long hasta, const QString &mensu) {
        QString nif, nombre;
        int ndir = 0;
        return ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), periodo, modo, empresa, hasta, nif, nombre,
                                                   ndir, mensu);
    };
    s.anadeRelacion = ComunI::AnadeRelacion;
    s.historial = [](long empresa, int periodo, const QString &modo, const QString &fichero) {
        ComunMod::HistorialListado(empresa, periodo, QStringLiteral("303"), modo, fichero);
    };
    return s;
}

const Servicios303 &Servicios() { return servicios(); }
void EstableceServicios(const Servicios303 &s) { servicios() = s; }

QString FicheroErrorTributacion() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("EnvioError303.txt")); }

void MuestraErrorTributacion(const QString &lineas)
{
    const QString ruta = FicheroErrorTributacion();
    QFile::remove(ruta);
    const QString texto = mensajeTributacion() + kCrLf + kCrLf + QStringLiteral("Codigo      Nombre") + kCrLf
                        + QStringLiteral("-------     ") + QString(55, QLatin1Char('-')) + kCrLf + lineas + kCrLf;
    if (!TextoAnsi::AnadeTexto(ruta, texto))
        return;
    Rutas::FicheroPrivado(ruta);
    // Opened with the desktop's program for it; that it cannot be opened is not said.
    interaccion().abreDocumento(ruta);
}

namespace {

// The first simplified-regime line of the headings 453, 691.9 and 722 without its
// activity: its number and heading; -1 when there is none.
int actividadSinIdentificar(const Cls303 &r, QString &epi)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT lin, epi FROM act303 WHERE emp = ? AND apli = ? AND ano = ? AND per = ? "
                                  "AND mensu = ? AND tipact = 'B' AND RTRIM(epi) IN ('453','691.9','722') "
                                  "AND RTRIM(eact) NOT IN ('1','2') ORDER BY lin"),
                   {r.Emp, v.Apli, r.edicion().ano(), r.Per, r.MensuClave()}, v.ConnModelos);
    if (rs.Eof())
        return -1;
    const int lin = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("lin"))).numero());
    epi = QvaRCom::NuloACadena(rs.campo(QStringLiteral("epi"))).trimmed();
    ModSQL::CierraRs(rs);
    return lin;
}

void avisaActividad(const QString &epi)
{
    ComunI::Mensaje(QStringLiteral("Debe identificar la actividad ") + epi
                        + QStringLiteral(" de actividades no agricolas correctamente"),
                    ComunI::vbInformation);
}

Cls303 claveActividades(long empresa, int periodo, const QString &mensu)
{
    Cls303 r;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Mensu = mensu;
    return r;
}

}

int CompruebaActividades(const Cls303 &r)
{
    QString epi;
    const int lin = actividadSinIdentificar(r, epi);
    if (lin != -1)
        avisaActividad(epi);
    return lin;
}

int CompruebaActividadesEmpresa(long empresa, int periodo, const QString &mensu)
{
    return CompruebaActividades(claveActividades(empresa, periodo, mensu));
}

bool GeneraFichero303(long &desde, long hasta, int periodo, const QString &complementaria,
                      const QString &justificante, const QString &modo, const QDate &fecha, const QString &copia,
                      const QString &domiciliacion, const QString &tipoPositivo, const QString &tipoNegativo,
                      const QString &mensu, QString &fichero, bool renuncia, bool reduceDias)
{
    (void)complementaria;
    (void)fecha;
    (void)copia;
    const Servicios303 &s = servicios();
    if (!instalados(s))
        return false;
    if (!s.compruebaCarpeta()) {
        ComunI::Mensaje(QStringLiteral("No se ha generado el fichero"), ComunI::vbInformation);
        return false;
    }
    Gen303::ActualizaBaseDatos();
    const long desdeEntrada = desde;
    QString rechazadas;
    QList<long> marcadas;
    if (desde == 0 && hasta == 0 && !s.empresasMarcadas(desde, hasta, marcadas))
        return false;
    const bool unaEmpresa = desde == hasta;

    const ValoresPrograma &v = Mmain::Valores();
    Recordset sel;
    ModSQL::AbreRs(sel,
                   QStringLiteral("SELECT emp, cif, per, mensu, tributacion, ndir FROM mod303 WHERE ano = ? AND apli = ? "
                                  "AND per = ? AND ")
                       + (mensu == QLatin1String("T") ? QStringLiteral("mensu = 'T'") : QStringLiteral("mensu <> 'T'"))
                       + QStringLiteral(" AND emp >= ? AND emp <= ?") + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true)
                       + QStringLiteral(" ORDER BY emp"),
                   {Edition::actual().ano(), v.Apli, periodo, qint64(desde), qint64(hasta)}, v.ConnModelos);
    if (sel.Eof()) {
        ModSQL::CierraRs(sel);
        return true;
    }
    s.iniciaRelacion();
    const bool marca390 = hayMarca390();

    bool escrito = false;
    QString cifUltimo;
    QStringList fallos;
    auto falla = [&](long emp, const QString &motivo) {
        const QString linea = QStringLiteral("Empresa %1: no se ha generado el fichero. ").arg(emp) + motivo;
        fallos << linea;
        s.anadeRelacion(linea);
    };
    // The returns' states are committed in groups, one durable commit each; a
    // return's own writes stand under a savepoint, so that its failure undoes only
    // them. A group that does not commit takes its files away again.
    struct Escrita {
        long emp;
        QString ruta;
        QString cif;
    };
    std::optional<ModSQL::Transaccion> grupo;
    QList<Escrita> delGrupo;
    QElapsedTimer abierto;
    auto confirmaGrupo = [&] {
        if (!grupo)
            return;
        try {
            grupo->confirma();
        } catch (const ErrorSql &e) {
            grupo.reset();
            for (const Escrita &w : std::as_const(delGrupo)) {
                QFile::remove(w.ruta);
                falla(w.emp, QStringLiteral("No se ha podido guardar el estado de la declaración: ") + e.descripcion());
            }
            delGrupo.clear();
            return;
        }
        grupo.reset();
        for (const Escrita &w : std::as_const(delGrupo)) {
            escrito = true;
            fichero = w.ruta;
            cifUltimo = w.cif;
        }
        delGrupo.clear();
    };
    try {
        for (; !sel.Eof(); sel.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(sel.campo(QStringLiteral("emp"))).numero());
            const int per = int(QvaRCom::NuloACero(sel.campo(QStringLiteral("per"))).numero());
            const QString mensuFila = QvaRCom::NuloACadena(sel.campo(QStringLiteral("mensu"))).trimmed();
            if (!marcadas.isEmpty() && !marcadas.contains(emp))
                continue;
            if (mensuFila == QLatin1String("T") && sinTributacion(sel.campo(QStringLiteral("tributacion")))) {
                if (unaEmpresa)
                    ComunI::Mensaje(mensajeTributacion(), ComunI::vbInformation, QString(), true, 5);
                else
                    rechazadas += (QString(6, QLatin1Char(' ')) + QString::number(emp) + QLatin1Char(' ')).right(7)
                                + QString(5, QLatin1Char(' ')) + s.nombreEmpresa(emp) + kCrLf;
                continue;
            }
            QString epi;
            if (actividadSinIdentificar(claveActividades(emp, per, mensuFila), epi) != -1) {
                // No group stays open while the message waits for the user.
                confirmaGrupo();
                avisaActividad(epi);
                continue;
            }
            const Declarante303 dec = s.declarante(emp, periodo);
            if (!dec.encontrado) {
                falla(emp, QStringLiteral("No se encuentran los datos del declarante."));
                continue;
            }
            desde = emp;
            const QString ruta = s.nombreFichero(periodo, modo, emp, hasta, mensuFila);
            if (ruta.isEmpty()) {
                falla(emp, QStringLiteral("No se ha podido dar nombre al fichero."));
                continue;
            }
            Cls303 r;
            r.DatosPeriodo(int(emp), per, mensuFila, true);
            DatosTrama303 d;
            d.bloqueDeclarante = dec.bloque;
            d.bic = dec.bic;
            d.iban = dec.iban;
            d.tipoDeclaracion = TipoDeclaracion(r.Ingre, tipoPositivo, tipoNegativo);
            d.periodo = CodigoPeriodo(per, mensuFila);
            d.periodoEjecucion = periodo;
            d.mensu = mensuFila;
            d.exento390 = exento390(emp, marca390);
            d.justificanteAnterior = justificante;
            d.domiciliacion = domiciliacion;
            d.renuncia = renuncia;
            d.reduceDias = reduceDias;
            QString trama;
            try {
                trama = Registro303(r, d);
            } catch (const FicheroAeat::ErrorImporteNegativo &e) {
                falla(emp, QStringLiteral("Modelo 303. ") + e.mensaje() + QLatin1Char('.'));
                continue;
            } catch (const ErrorArgumento &e) {
                falla(emp, e.mensaje());
                continue;
            } catch (const ErrorTipo &e) {
                falla(emp, e.mensaje());
                continue;
            }
            if (!FicheroAeat::EscribeTrama(ruta, trama)) {
                falla(emp, QStringLiteral("No se puede escribir el fichero ") + ruta);
                continue;
            }
            Rutas::FicheroPrivado(ruta);
            if (!grupo) {
                grupo.emplace(QStringList{v.ConnModelos});
                abierto.start();
            }
            try {
                // The history line and the return's state, kept or undone together.
                ModSQL::PuntoTransaccion punto;
                s.historial(emp, per, modo, ruta);
                marcaEscrita(emp, per, mensuFila, modo, tipoNegativo);
                punto.conserva();
            } catch (const ErrorSql &e) {
                QFile::remove(ruta);
                falla(emp, QStringLiteral("No se ha podido guardar el estado de la declaración: ") + e.descripcion());
                continue;
            } catch (const ErrorFicheroInicio &e) {
                QFile::remove(ruta);
                falla(emp, e.mensaje());
                continue;
            }
            delGrupo.append({emp, ruta, QvaRCom::NuloACadena(sel.campo(QStringLiteral("cif")))});
            if (delGrupo.size() >= kDeclaracionesPorGrupo || abierto.elapsed() >= kMsPorGrupo)
                confirmaGrupo();
        }
        confirmaGrupo();
    } catch (...) {
        // What the run wrote before it stopped is kept.
        confirmaGrupo();
        throw;
    }
    ModSQL::CierraRs(sel);

    if (!rechazadas.isEmpty())
        MuestraErrorTributacion(rechazadas);
    if (modo != QLatin1String("B") && escrito)
        s.muestraRelacion(fichero, desdeEntrada == hasta, desdeEntrada, cifUltimo, periodo);
    else if (!fallos.isEmpty())
        ComunI::Mensaje(fallos.join(QLatin1Char('\n')), ComunI::vbExclamation);
    return true;
}

int ListaFichero(PeticionListado &p)
{
    const QVariantMap &o = p.opciones;
    // The driver names the dialog's values ("Domiciliacion", ...); a caller may use the control names.
    auto valor = [&o](const char *driver, const char *control) {
        const QString d = QString::fromLatin1(driver);
        return o.contains(d) ? o.value(d) : o.value(QString::fromLatin1(control));
    };
    auto texto = [&valor](const char *driver, const char *control) { return valor(driver, control).toString(); };
    long desde = p.desdeEmpresa;
    // The draft flag only preselects the payment in the dialog: the file is written,
    // filed and locked as by "Internet", so its result window shows.
    const QString modo = p.modo;
    const bool ok = GeneraFichero303(desde, p.hastaEmpresa, p.periodo, texto("Complementaria", "ChkComp"),
                                     texto("Justificante", "txtNJust"), modo, p.fechaPresentacion, texto("Copia", "ChkCop"),
                                     texto("Efectivo", "Chkefec"), texto("Domiciliacion", "Cmbdomic"),
                                     texto("ComDev", "txtComDev"), p.mensu, p.fichero,
                                     valor("Renuncia", "ChkRenuncia").toBool(), valor("ReduceDias", "ChkDias").toBool());
    return ok ? 1 : 0;
}

}
