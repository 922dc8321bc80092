/*
 * Takes a tax model from its dialog to its result in two parallel flows, one that generates
 * declarations and one that lists them or writes their file. Both look the model up in the
 * registry, open its dialog with a map of properties, turn the answer into a request and refuse a
 * period the model lacks before any registered code runs. The run itself goes through ejecuta,
 * which absorbs refused statements and unwritable files, and the main window is refreshed
 * afterwards unless a lost server was given up during the run.
 */
#include "common/ejecuta_modelos.h"

#include "common/consulta_empresas.h"
#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"

#include <QDate>
#include <QFileInfo>
#include <QVariantMap>
#include <functional>

namespace {

// These names are compared with the dialog the registry gives, and the match decides which
// properties go in and how the answer is read. The comparison is case-sensitive, so "FrmR" and
// "frmR" must stay as the registry spells them.
const QString kFrmRgen303 = QStringLiteral("FrmRgen303");
const QString kFrmRGen = QStringLiteral("frmRGen");
const QString kFrmRlis = QStringLiteral("FrmRlis");
const QString kFrmRlis340 = QStringLiteral("FrmRlis340");
const QString kFrmRLis349 = QStringLiteral("frmRLis349");
const QString kFrmExp111PV = QStringLiteral("FrmExp111PV");

// A key that the dialog did not return reads as empty text, the same as one returned blank.
QString texto(const QVariantMap &m, const char *clave)
{
    return m.value(QString::fromLatin1(clave)).toString();
}

// A run stopped by a refused statement (already shown in the SQL-error window) or by
// a run file that cannot be written (said here): what was saved before it stays.
void ejecuta(const std::function<void()> &paso)
{
    // Any other exception type passes on to the caller. After an absorbed one the code behind
    // ejecuta still runs, so whatever paso assigns needs a usable starting value, as resultado = 0
    // is in ListaModelos.
    try {
        paso();
    } catch (const ErrorSql &) {
    } catch (const QvaRCom::ErrorFichero &e) {
        ComunI::Mensaje(e.mensaje(), ComunI::vbInformation);
    }
}

// The map comes back even when the dialog was not accepted, so aceptado must be tested before its
// values are used. A Tag with any text counts as not accepted.
QVariantMap muestra(const QString &dialogo, const QVariantMap &propiedades, bool &aceptado)
{
    const QVariant r = AccionesPrincipal::Ejecuta(dialogo, propiedades);
    const QVariantMap m = r.toMap();
    // A dialog not installed has said so already.
    aceptado = r.isValid() && texto(m, "Tag").isEmpty();
    return m;
}

}

namespace ComunI {

// desde and hasta are only read: the range chosen in the dialog stays in the request, whereas
// ListaModelos hands its range back to the caller.
void GeneraModelos(long &desde, long &hasta, int periodo, bool desdeEditor, const QString &modelo,
                   const QString &mensu, const QString &mensu349)
{
    // Without the model's flag the run cannot choose its companies.
    if (const QString falta = ComunMod::MarcaQueFalta(modelo); !falta.isEmpty()) {
        Mensaje(ComunMod::AvisoMarcaQueFalta(modelo, falta), vbInformation);
        return;
    }
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    const ClsImpresos &h = Mmain::ImpresosGlobal();
    QString dialogo = m ? m->dialogoGeneracion : QString();
    // Noted before the default dialog is filled in: a model without a generation dialog of its own
    // still goes through frmRGen and the period check, but no generator is run for it.
    const bool conGenerador = !dialogo.isEmpty();
    if (dialogo.isEmpty())
        dialogo = kFrmRGen;

    QVariantMap p{{QStringLiteral("Modelo"), modelo},
                  {QStringLiteral("EmpIni"), qint64(desde)},
                  {QStringLiteral("EmpFin"), qint64(hasta)},
                  {QStringLiteral("DesdeEmp"), desdeEditor}};
    if (dialogo == kFrmRgen303) {
        // The periodic model that is also filed annually (349) may open as annual.
        const bool conAnual = m && (m->periodos & Periodos::Anual);
        // mensu349 decides for a model that can be annual, and mensu for the others. An empty
        // value means monthly in both cases.
        const bool mensual = conAnual ? mensu349 != QLatin1String("A") && mensu349 != QLatin1String("T")
                                      : mensu != QLatin1String("T");
        const bool anual = conAnual && h.CargarSoloEmpresa && h.Periodo == QLatin1String("13");
        int per = periodo;
        // The annual form starts at the period PeriodoActual gives for the first day of the
        // current month, not at the caller's.
        if (anual) {
            const QDate hoy = QDate::currentDate();
            per = QvaRCom::PeriodoActual(QDate(hoy.year(), hoy.month(), 1), hoy.year(), false, modelo);
        }
        p.insert(QStringLiteral("Mensual"), mensual);
        p.insert(QStringLiteral("Anual"), anual);
        // The limit and the number of digits go together: 1 and one digit for annual, 12 and two
        // for monthly, 4 and one for quarterly. Annual is tested first because mensual can be true
        // at the same time.
        p.insert(QStringLiteral("LimiteSuperior"), anual ? 1 : mensual ? 12 : 4);
        p.insert(QStringLiteral("Longitud"), anual || !mensual ? 1 : 2);
        p.insert(QStringLiteral("Periodo"), per);
    } else {
        p.insert(QStringLiteral("Periodo"), periodo);
        p.insert(QStringLiteral("Certificado"), false);
        p.insert(QStringLiteral("Mensu"), mensu);
    }
    bool aceptado = false;
    const QVariantMap r = muestra(dialogo, p, aceptado);
    if (!aceptado)
        return;

    PeticionGeneracion g;
    // A key missing from the answer reads as 0, a null date or false, so a dialog that returns no
    // range also falls into the 0 to 0 case below.
    g.desdeEmpresa = r.value(QStringLiteral("DesdeEmpresa")).toLongLong();
    g.hastaEmpresa = r.value(QStringLiteral("HastaEmpresa")).toLongLong();
    // The dialogs open at the caller's range (1 to 9999 from the main window); 0 to 0
    // typed there is every company too.
    if (g.desdeEmpresa == 0 && g.hastaEmpresa == 0) {
        g.desdeEmpresa = 1;
        g.hastaEmpresa = 9999;
    }
    g.periodo = r.value(QStringLiteral("Periodo")).toInt();
    // With frmRGen the periodicity is left empty, and PeriodoNoValido then works it out from the
    // periods of the model.
    g.mensu = dialogo == kFrmRGen ? QString() : texto(r, "Mensu");
    g.desdeFecha = r.value(QStringLiteral("DesdeFecha")).toDate();
    g.hastaFecha = r.value(QStringLiteral("HastaFecha")).toDate();
    g.complementaria = r.value(QStringLiteral("Complementaria")).toBool();
    g.desdeUnaEmpresa = desdeEditor;
    // An option goes in only when the dialog returned it, so one that was not asked stays distinct
    // from one answered with false.
    for (const char *opcion : {"CoeficienteGastos", "Arrendamientos"})
        if (r.contains(QString::fromLatin1(opcion)))
            g.opciones.insert(QString::fromLatin1(opcion), r.value(QString::fromLatin1(opcion)).toBool());
    // A period the model has not got is refused before the generator asks or deletes anything.
    if (const QString error = PeriodoNoValido(modelo, g.mensu, g.periodo); !error.isEmpty()) {
        Mensaje(error, vbInformation);
        return;
    }
    // Built after the 0 to 0 range has been widened, so the query and the request cover the same
    // companies.
    const Sentencia s = ComunMod::SqlEmpresasModelo(modelo, g.desdeEmpresa, g.hastaEmpresa, g.desdeFecha, g.periodo,
                                                    g.hastaFecha, g.mensu);
    g.consultaEmpresas = s.sql;
    g.parametrosEmpresas = s.parametros;
    // Read before the run and compared after it: a different count means that a loss was given up
    // during this run, whatever happened in earlier ones.
    const quint64 canceladas = ErroresBd::PerdidasCanceladas();
    if (conGenerador) {
        // A server lost before the run's first company is done says that none is generated.
        const ErroresBd::SinEmpresaGenerada sinGenerar;
        ejecuta([&] { RegistroModelos::Genera(modelo, g); });
    }
    // A run that ended on a server lost, not tried again, leaves the grid as it was: its
    // reload would ask a second time.
    if ((!desdeEditor || h.CargarSoloEmpresa) && ErroresBd::PerdidasCanceladas() == canceladas)
        AccionesPrincipal::ActualizaPrincipal();
}

// Returns the message to show, or empty text when the period is accepted. An unregistered or
// annual model accepts any period. The order of the tests matters: "A" is settled before the
// periods of the model are looked at, and payment models before months and quarters.
QString PeriodoNoValido(const QString &modelo, const QString &mensu, int periodo)
{
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    if (!m || m->anual())
        return QString();
    if (mensu == QLatin1String("A")) {
        if (periodo == 0)
            return QString();
        return QStringLiteral("La declaración anual es del periodo 0: el periodo %1 no existe.").arg(periodo);
    }
    if (m->periodos & Periodos::Pago) {
        if (periodo >= 1 && periodo <= 3)
            return QString();
        return QStringLiteral("El periodo %1 no existe: indique un periodo del 1 al 3.").arg(periodo);
    }
    // An explicit "M" or "T" wins. Otherwise a model without quarters goes by months, one with
    // both follows the global Mensual setting, and one with quarters only stays quarterly. Period
    // 5 with an empty mensu, on a model with both, passes when that setting is "M" and is refused
    // otherwise.
    bool meses = mensu == QLatin1String("M");
    if (mensu != QLatin1String("M") && mensu != QLatin1String("T"))
        meses = !(m->periodos & Periodos::Trimestral)
             || ((m->periodos & Periodos::Mensual) && Mmain::ImpresosGlobal().Mensual == QLatin1String("M"));
    if (meses)
        return periodo >= 1 && periodo <= 12
                 ? QString()
                 : QStringLiteral("El mes %1 no existe: indique un mes del 1 al 12.").arg(periodo);
    return periodo >= 1 && periodo <= 4
             ? QString()
             : QStringLiteral("El trimestre %1 no existe: indique un trimestre del 1 al 4.").arg(periodo);
}

// An empty return means that no folder is known, and ListaModelos then stops. The setting is read
// through lee each time because the dialog opened in between may have changed it.
QString CarpetaPrograma111PV()
{
    const QString ini = Mmain::IniAjustesFamilia();
    const auto lee = [&ini] { return FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Ruta111PV"), ini); };
    const QString ano = QString::number(Edition::actual().ano());
    QString carpeta = lee();
    if (carpeta.isEmpty()) {
        // The user is asked only when the default folder of the edition's year is not there. The
        // test uses the mapped path, but the folder returned keeps its unmapped form.
        carpeta = QStringLiteral("C:\\BFA\\MOD_LIBRE110\\") + ano;
        if (!QFileInfo(Rutas::Mapea(carpeta)).isDir()) {
            AccionesPrincipal::Ejecuta(QStringLiteral("FrmRuta111PV"));
            carpeta = lee();
            if (carpeta.isEmpty())
                return QString();
        }
    }
    // The last four characters are taken as the year and replaced by the edition's: in edition
    // 2021 a setting ending in "\2020" comes back ending in "\2021". The setting must therefore
    // end in a four-digit year. The default already does and comes out unchanged.
    if (carpeta.size() > 4)
        carpeta = carpeta.left(carpeta.size() - 4) + ano;
    return carpeta;
}

// Returns 0 on each early exit and also when ejecuta absorbs an error. fichero is assigned only
// after a run, so an early exit leaves the caller's value in it.
int ListaModelos(long &desde, long &hasta, int &periodo, bool desdeEditor, const QString &modelo, bool enFichero,
                 QString &mensu, QString &fichero, bool borrador)
{
    const QString modo = enFichero ? QStringLiteral("I") : QStringLiteral("L");
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    QString dialogo = m ? m->dialogoListado : QString();
    if (dialogo.isEmpty())
        dialogo = kFrmRlis;

    // The folder is settled before the listing dialog opens, so that nobody fills it in for a run
    // that cannot start.
    QString carpeta111PV;
    if (dialogo == kFrmExp111PV) {
        carpeta111PV = CarpetaPrograma111PV();
        if (carpeta111PV.isEmpty())
            return 0;
    }

    bool aceptado = false;
    const QVariantMap r = muestra(dialogo,
                                  {{QStringLiteral("DEmpresa"), desdeEditor},
                                   {QStringLiteral("EmpIni"), qint64(desde)},
                                   {QStringLiteral("EmpFin"), qint64(hasta)},
                                   {QStringLiteral("Modelo"), modelo},
                                   {QStringLiteral("Periodo"), periodo},
                                   {QStringLiteral("MiPer"), periodo},
                                   {QStringLiteral("Inter"), enFichero},
                                   {QStringLiteral("Mensu"), mensu},
                                   {QStringLiteral("Borrador"), borrador}},
                                  aceptado);
    if (!aceptado)
        return 0;

    PeticionListado l;
    l.modo = modo;
    l.borrador = borrador;
    l.desdeEmpresa = r.value(QStringLiteral("DesdeEmpresa")).toLongLong();
    l.hastaEmpresa = r.value(QStringLiteral("HastaEmpresa")).toLongLong();
    l.periodo = r.value(QStringLiteral("Periodo")).toInt();
    // A dialog that returns no Mensu keeps the caller's. The 340 listing is monthly whatever came
    // back.
    l.mensu = r.contains(QStringLiteral("Mensu")) ? texto(r, "Mensu") : mensu;
    if (dialogo == kFrmRlis340)
        l.mensu = QStringLiteral("M");
    l.fechaPresentacion = r.value(QStringLiteral("FechaPresentacion")).toDate();
    for (const char *opcion : {"Domiciliacion", "Justificante", "CodigoElectronico", "ComDev", "Complementaria", "Copia",
                               "Efectivo", "Renuncia", "ReduceDias"}) {
        const QString clave = QString::fromLatin1(opcion);
        if (r.contains(clave))
            l.opciones.insert(clave, r.value(clave));
    }
    // Done after the copy loop because insert replaces the value under the same key: whatever the
    // 349 dialog returned for these two ends up blank.
    if (dialogo == kFrmRLis349) {
        l.opciones.insert(QStringLiteral("Justificante"), QString());
        l.opciones.insert(QStringLiteral("Complementaria"), QString());
    }
    if (!carpeta111PV.isEmpty())
        l.opciones.insert(QStringLiteral("CarpetaPrograma111PV"), carpeta111PV);

    // Handed back before the checks, so the caller gets the dialog's choice even if the listing is
    // then refused. periodo is copied before the annual 349 changes l.periodo to 0, so the caller
    // keeps the period shown while PeriodoNoValido gets the 0 it requires with "A".
    desde = l.desdeEmpresa;
    hasta = l.hastaEmpresa;
    periodo = l.periodo;
    if (dialogo != kFrmRlis)
        mensu = l.mensu;
    // The annual 349 file is period 0, whatever period was shown.
    if (dialogo == kFrmRLis349 && l.mensu == QLatin1String("A"))
        l.periodo = 0;

    if (const QString error = PeriodoNoValido(modelo, l.mensu, l.periodo); !error.isEmpty()) {
        Mensaje(error, vbInformation);
        return 0;
    }

    // The auxiliary folder is required for an unregistered model, and for one whose listing uses
    // modules when the mode is "L". Writing the file of a registered model goes on without it.
    if (!QFileInfo(Mmain::Valores().RutaPdf).isDir() && (!m || (m->listadoConModulos && modo == QLatin1String("L")))) {
        Mensaje(QStringLiteral("Los ficheros auxiliares de impresión no existen\r\nConsulte con su proveedor"), vbInformation);
        return 0;
    }

    int resultado = 0;
    const quint64 canceladas = ErroresBd::PerdidasCanceladas();
    // The file name comes back inside l, so it is read only after the run. If an error stops the
    // run, resultado stays 0 and fichero gets whatever l held by then.
    ejecuta([&] { resultado = RegistroModelos::ListaFichero(modelo, l); });
    fichero = l.fichero;
    if (ErroresBd::PerdidasCanceladas() == canceladas)
        AccionesPrincipal::ActualizaPrincipal();
    return resultado;
}

}
