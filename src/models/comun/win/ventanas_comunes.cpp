/*
 * Adapts maps of named values to the run dialogs, the position window and the shared 111-style
 * services, so that a caller needs no header but that of the registry. Instala binds a name to
 * each handler. A dialog handler builds its window, copies the caller's properties into it, blocks
 * in Ventanas::Abre, and then turns what Valores() gives into the answer map. The service handlers
 * unpack the map into arguments, make the call and pack the outcome. No state is kept between
 * calls; what links both sides is the spelling of the keys.
 */
#include "models/comun/win/ventanas_comunes.h"

#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/utiles_modelo.h"
#include "common/win/frmerror.h"
#include "common/win/frmposicion.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrgen303.h"
#include "common/win/frmrlis.h"
#include "common/win/frmrlis303.h"
#include "data/errorsql.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <memory>

namespace {

// A missing key gives an empty string, since value() then returns an invalid QVariant. Keys are
// taken as Latin-1, so they must stay free of characters outside that set.
QString texto(const QVariantMap &p, const char *clave)
{
    return p.value(QString::fromLatin1(clave)).toString();
}

// A missing key reads as false. A flag whose default must be true can't go through here; see
// ConActividades in borraModelo.
bool logico(const QVariantMap &p, const char *clave)
{
    return p.value(QString::fromLatin1(clave)).toBool();
}

// Copies the company range as text, so a caller that leaves out EmpIni or EmpFin gets an empty box
// and not a zero.
void rango(const QVariantMap &p, txtLetras *desde, txtLetras *hasta)
{
    desde->setText(texto(p, "EmpIni"));
    hasta->setText(texto(p, "EmpFin"));
}

// Starts the answer map of the four run dialogs with the keys they share. The range is cast to
// qint64 because QVariant has no constructor for long and the plain value would be ambiguous.
QVariantMap rangoLeido(const QString &tag, long desde, long hasta, int periodo)
{
    return {{QStringLiteral("Tag"), tag},
            {QStringLiteral("DesdeEmpresa"), qint64(desde)},
            {QStringLiteral("HastaEmpresa"), qint64(hasta)},
            {QStringLiteral("Periodo"), periodo}};
}

// Adds to the range the answers common to both listing dialogs; listado303 and listado then insert
// the keys that belong to one of them.
QVariantMap listadoLeido(const QString &tag, const ValoresListado &r)
{
    QVariantMap m = rangoLeido(tag, r.desde, r.hasta, r.periodo);
    m.insert(QStringLiteral("Domiciliacion"), r.domiciliacion);
    m.insert(QStringLiteral("Justificante"), r.justificante);
    m.insert(QStringLiteral("FechaPresentacion"), r.fechaPresentacion);
    m.insert(QStringLiteral("ComDev"), r.compensarDevolver);
    m.insert(QStringLiteral("Complementaria"), r.complementaria);
    m.insert(QStringLiteral("Copia"), r.copia);
    m.insert(QStringLiteral("Efectivo"), r.efectivo);
    return m;
}

// The counterpart of listadoLeido for the two generation dialogs: range plus dates, to which each
// handler adds its own keys.
QVariantMap generacionLeida(const QString &tag, const ValoresGeneracion &r)
{
    QVariantMap m = rangoLeido(tag, r.desde, r.hasta, r.periodo);
    m.insert(QStringLiteral("DesdeFecha"), r.desdeFecha);
    m.insert(QStringLiteral("HastaFecha"), r.hastaFecha);
    return m;
}

// Fills the dialog, shows it and reads it back. The unique_ptr keeps the window object alive after
// it closes, which the reads of Valores() and Tag depend on, and frees it on every way out.
QVariant generacion303(const QVariantMap &p)
{
    auto d = std::make_unique<FrmRgen303>();
    d->Modelo = texto(p, "Modelo");
    d->DesdeEmp = logico(p, "DesdeEmp");
    d->Mensual = logico(p, "Mensual");
    d->Anual = logico(p, "Anual");
    rango(p, d->txtEmpIni, d->txtEmpFin);
    // The presence of the key decides, not its value: without LimiteSuperior the dialog keeps the
    // limits it was built with. The lower limit is 0 for an annual run and 1 otherwise, so Anual
    // has to be set before this. With LimiteSuperior 12, no Longitud and Anual false, the call is
    // PonLimites(1, 12, 2).
    if (p.contains(QStringLiteral("LimiteSuperior")))
        d->PonLimites(d->Anual ? 0 : 1, p.value(QStringLiteral("LimiteSuperior")).toInt(),
                      p.value(QStringLiteral("Longitud"), 2).toInt());
    // The period goes in as text here and in generacion, so a missing Periodo leaves the box
    // empty; the listing dialogs take a number and get 0.
    d->txtTrimestre->setText(texto(p, "Periodo"));
    Ventanas::Abre(d.get(), true);
    const FrmRgen303::Resultado r = d->Valores();
    QVariantMap m = generacionLeida(d->Tag, r);
    m.insert(QStringLiteral("Mensu"), r.mensu);
    m.insert(QStringLiteral("Complementaria"), r.complementaria);
    return m;
}

// Same course as generacion303, without limits, and with the certificate flag going in and the
// expense coefficient and leases coming out.
QVariant generacion(const QVariantMap &p)
{
    auto d = std::make_unique<frmRGen>();
    d->Modelo = texto(p, "Modelo");
    d->DesdeEmp = logico(p, "DesdeEmp");
    d->Certificado = logico(p, "Certificado");
    rango(p, d->txtEmpIni, d->txtEmpFin);
    d->txtTrimestre->setText(texto(p, "Periodo"));
    Ventanas::Abre(d.get(), true);
    const frmRGen::Resultado r = d->Valores();
    QVariantMap m = generacionLeida(d->Tag, r);
    m.insert(QStringLiteral("CoeficienteGastos"), r.coeficienteGastos);
    m.insert(QStringLiteral("Arrendamientos"), r.arrendamientos);
    return m;
}

// The listing version of the 303 dialog. Mensu travels both ways: the caller proposes it and the
// answer carries the value the dialog ends with.
QVariant listado303(const QVariantMap &p)
{
    auto d = std::make_unique<FrmRlis303>();
    d->Modelo = texto(p, "Modelo");
    d->DEmpresa = logico(p, "DEmpresa");
    d->Inter = logico(p, "Inter");
    d->Mensu = texto(p, "Mensu");
    d->Borrador = logico(p, "Borrador");
    rango(p, d->txtEmpIni, d->txtEmpFin);
    // setValor takes an integer, so a Periodo that is missing or isn't a number arrives as 0.
    d->txtTrimestre->setValor(p.value(QStringLiteral("Periodo")).toInt());
    Ventanas::Abre(d.get(), true);
    const FrmRlis303::Resultado r = d->Valores();
    QVariantMap m = listadoLeido(d->Tag, r);
    m.insert(QStringLiteral("Mensu"), r.mensu);
    m.insert(QStringLiteral("Renuncia"), r.renuncia);
    m.insert(QStringLiteral("ReduceDias"), r.reduceDias);
    return m;
}

QVariant listado(const QVariantMap &p)
{
    auto d = std::make_unique<FrmRlis>();
    d->Modelo = texto(p, "Modelo");
    d->DEmpresa = logico(p, "DEmpresa");
    d->Inter = logico(p, "Inter");
    d->Borrador = logico(p, "Borrador");
    rango(p, d->txtEmpIni, d->txtEmpFin);
    d->txtTrimestre->setValor(p.value(QStringLiteral("Periodo")).toInt());
    // Centred in the frame; the window below stays enabled.
    Ventanas::Abre(d.get(), true, false);
    const FrmRlis::Resultado r = d->Valores();
    QVariantMap m = listadoLeido(d->Tag, r);
    m.insert(QStringLiteral("CodigoElectronico"), r.codigoElectronico);
    return m;
}

// Has no Valores(): the answer is read straight from the controls, so the window object must still
// exist when the map is built.
QVariant posicion(const QVariantMap &p)
{
    auto d = std::make_unique<FrmPosicion>();
    d->Per = p.value(QStringLiteral("Per")).toInt();
    d->Modelo = texto(p, "Modelo");
    Ventanas::Abre(d.get(), true, false);
    // A hidden period box means that the period was not asked for, and the answer is 0 whatever
    // text the box holds. A visible box that is blank or not numeric gives 0 as well.
    return QVariantMap{{QStringLiteral("Tag"), d->Tag},
                       {QStringLiteral("Empresa"), d->txtEmp->text().trimmed()},
                       {QStringLiteral("Periodo"), d->txtTri->isHidden() ? 0 : d->txtTri->text().trimmed().toInt()}};
}

// Translates the map into a PeticionBorrado and answers whether the deletion was done. A false may
// mean that it was not carried out or that an SQL error cut it short.
QVariant borraModelo(const QVariantMap &p)
{
    PeticionBorrado b;
    b.modelo = texto(p, "Modelo");
    b.desdeEmpresa = p.value(QStringLiteral("DesdeEmp")).toLongLong();
    b.hastaEmpresa = p.value(QStringLiteral("HastaEmp")).toLongLong();
    b.preguntar = logico(p, "Preguntar");
    b.pregunta = texto(p, "Pregunta");
    b.periodo = p.value(QStringLiteral("Periodo")).toInt();
    b.desdePeriodo = logico(p, "DesdePeriodo");
    const QDate cierre = p.value(QStringLiteral("FechaCierre")).toDate();
    // An invalid date, or one of the year 1900 or earlier, is passed on as a null QDate, so the
    // deletion sees one single form of "no closing date". 31-12-1900 becomes null; 1-1-1901 is
    // kept.
    b.fechaCierre = cierre.isValid() && cierre.year() > 1900 ? cierre : QDate();
    b.mensu = texto(p, "Mensual");
    b.desdePrincipal = logico(p, "DesdePrincipal");
    // The one flag here that is true when the caller doesn't send it, hence the explicit default
    // instead of logico().
    b.conActividades = p.value(QStringLiteral("ConActividades"), true).toBool();
    b.declarante = texto(p, "Dni");
    try {
        return ComunMod::Borra(b).hecho;
    } catch (const ErrorSql &) {
        // Shown in the SQL-error window: what was deleted before it stays deleted.
        return false;
    }
}

// The range is held in local variables and the answer is built from them after the call, so the
// caller gets the range as the driver leaves it.
QVariant generaModelos(const QVariantMap &p)
{
    long desde = p.value(QStringLiteral("DesdeEmp")).toLongLong();
    long hasta = p.value(QStringLiteral("HastaEmp")).toLongLong();
    ComunI::GeneraModelos(desde, hasta, p.value(QStringLiteral("Periodo")).toInt(), logico(p, "DesdeUnaEmpresa"),
                          texto(p, "Modelo"), texto(p, "Mensual"), texto(p, "Mensual349"));
    return QVariantMap{{QStringLiteral("DesdeEmp"), qint64(desde)}, {QStringLiteral("HastaEmp"), qint64(hasta)}};
}

// Period, kind and output are also locals read back after the call, next to the numeric result.
// The map has to be built after ListaModelos returns, or it would carry the values that came in.
QVariant listaModelos(const QVariantMap &p)
{
    long desde = p.value(QStringLiteral("DesdeEmp")).toLongLong();
    long hasta = p.value(QStringLiteral("HastaEmp")).toLongLong();
    int periodo = p.value(QStringLiteral("Periodo")).toInt();
    QString mensu = texto(p, "Mensual");
    QString salida = texto(p, "Salida");
    const int r = ComunI::ListaModelos(desde, hasta, periodo, logico(p, "DesdeUnaEmpresa"), texto(p, "Modelo"),
                                       logico(p, "Fichero"), mensu, salida, logico(p, "Borrador"));
    return QVariantMap{{QStringLiteral("Resultado"), r},
                       {QStringLiteral("DesdeEmp"), qint64(desde)},
                       {QStringLiteral("HastaEmp"), qint64(hasta)},
                       {QStringLiteral("Periodo"), periodo},
                       {QStringLiteral("Mensual"), mensu},
                       {QStringLiteral("Salida"), salida}};
}

// Answers what CambiaBloqueo returns. The SQL exception is stopped here, so a caller that opens
// the action by name gets false instead of having to know ErrorSql.
QVariant cambiaBloqueo(const QVariantMap &p)
{
    try {
        return ComunI::CambiaBloqueo(texto(p, "Bloqueo"), long(p.value(QStringLiteral("Emp")).toLongLong()),
                                     texto(p, "Modelo"), p.value(QStringLiteral("Periodo")).toInt(), texto(p, "Mensual"));
    } catch (const ErrorSql &) {
        // Shown in the SQL-error window.
        return false;
    }
}

}

namespace VentanasComunes {

// The strings are the contract with the callers: renaming one here without changing its callers
// breaks the link with no compile error. Handlers with nothing to answer return an invalid
// QVariant. The lambdas capture nothing, so they can outlive this call.
void Instala()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmRgen303"), generacion303);
    AccionesPrincipal::Registra(QStringLiteral("frmRGen"), generacion);
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis303"), listado303);
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis"), listado);
    AccionesPrincipal::Registra(QStringLiteral("FrmPosicion"), posicion);
    AccionesPrincipal::Registra(QStringLiteral("ComunMod.BorraModelo"), borraModelo);
    // The drivers, states and locks, the result window and the agency's pages.
    AccionesPrincipal::Registra(QStringLiteral("ComunI.GeneraModelos"), generaModelos);
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), listaModelos);
    AccionesPrincipal::Registra(QStringLiteral("ComunI.CambiaBloqueo"), cambiaBloqueo);
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &p) {
        Frmerror::Muestra(p);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunI.AvisoPresentacionWeb"), [](const QVariantMap &p) {
        ComunI::AvisoPresentacionWeb(texto(p, "Modelo"));
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunI.VerDeclaracionCsv"), [](const QVariantMap &p) {
        ComunI::VerDeclaracionCsv(texto(p, "Nif"), texto(p, "Csv"));
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ConsultaModeloWeb"), [](const QVariantMap &p) {
        ComunI::ConsultaModeloWeb(texto(p, "Modo"), texto(p, "Modelo"), texto(p, "Periodo"), texto(p, "Nif"));
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunMod.MuestraResumen"), [](const QVariantMap &p) {
        ComunMod::MuestraResumen(p.value(QStringLiteral("Emp")).toLongLong(), texto(p, "Modelo"));
        return QVariant();
    });
}

}
