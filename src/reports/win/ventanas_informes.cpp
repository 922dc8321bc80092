/*
 * Links window and action names to the code that runs them, so that other subsystems can open them
 * without including their headers. Each handler receives a map of properties, copies the ones it
 * needs and opens the window or runs the action. The names and property keys are plain strings, so
 * a change here must be matched by the callers. A property missing from the map arrives as an
 * empty string, 0 or false.
 */
#include "reports/win/ventanas_informes.h"

#include "reports/certificados184.h"
#include "common/mod_pdf.h"
#include "reports/win/frmaclara.h"
#include "reports/win/frmboraeat.h"
#include "reports/win/frmborrador.h"
#include "reports/win/frmconaeat.h"
#include "reports/win/frmenviomodelo.h"
#include "reports/win/frmlin.h"
#include "reports/win/frmres110.h"
#include "reports/win/frmresanu.h"
#include "ui/win/ventanas.h"
#include "data/errorsql.h"
#include "ui/acciones_principal.h"

#include <QVariant>

namespace VentanasInformes {

// Must run before anyone asks for one of these names, since a name is known only after Registra.
void Instala()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmEnvioModelo"), [](const QVariantMap &p) {
        FrmEnvioModelo::Muestra(p);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmConAeat"), [](const QVariantMap &p) {
        FrmConAeat::Muestra(p);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmBorrador"), [](const QVariantMap &p) {
        // The window is modeless and outlives this handler, so it is created on the heap. Its
        // values are set before Carga, which works from them.
        auto *w = new FrmBorrador();
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        // QVariant has no conversion to long, so the number is read as long long and then
        // narrowed.
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        w->Cif = p.value(QStringLiteral("Cif")).toString();
        w->CifComu = p.value(QStringLiteral("CifComu")).toString();
        w->Mensu = p.value(QStringLiteral("Mensu")).toString();
        w->Carga();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmBorAeat"), [](const QVariantMap &p) {
        auto *w = new FrmBorAeat();
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->NomEmp = p.value(QStringLiteral("NomEmp")).toString();
        w->Per = p.value(QStringLiteral("Per")).toInt();
        w->Mensu303 = p.value(QStringLiteral("Mensu303")).toString();
        w->Carga();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmAclara"), [](const QVariantMap &) {
        // A local object is enough here: the window is modal, so Abre returns once it has been
        // closed.
        FrmAclara w;
        Ventanas::Abre(&w, true);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ModPdf.AbrePdf"), [](const QVariantMap &p) {
        ModPdf::AbrePdf(p.value(QStringLiteral("NomPdf")).toString());
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmResAnu"), [](const QVariantMap &p) {
        auto *w = new FrmResAnu();
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        // Carga builds the title and the key list from Modelo, so it comes after the assignments.
        w->Carga();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("GenCert184.ImprimeCertificados184"), [](const QVariantMap &p) {
        try {
            // A call without Nif passes an empty text, which stands for every member.
            GenCert184::ImprimeCertificados184(long(p.value(QStringLiteral("Emp")).toLongLong()),
                                               p.value(QStringLiteral("Ano")).toInt(), p.value(QStringLiteral("Nif")).toString());
        } catch (const ErrorSql &) {
            // Shown in the SQL-error window; the run is abandoned.
        }
        return QVariant();
    });
    // The only handler here that gives back a value: true when companies are marked, so the caller
    // can decide whether to go on with its run.
    AccionesPrincipal::Registra(QStringLiteral("Frmlin"), [](const QVariantMap &p) { return QVariant(Frmlin::Muestra(p)); });
    AccionesPrincipal::Registra(QStringLiteral("FrmRes110"), [](const QVariantMap &p) {
        auto *w = new FrmRes110();
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        // The three flags choose the form of the window and must be in place before Carga. With
        // none of them given, the summary opens; Pend with Mensu gives the monthly pending list,
        // and Pend with Anu the annual one.
        w->Pend = p.value(QStringLiteral("Pend")).toBool();
        w->Mensu = p.value(QStringLiteral("Mensu")).toBool();
        w->Anu = p.value(QStringLiteral("Anu")).toBool();
        w->Carga();
        Ventanas::Abre(w, false);
        return QVariant();
    });
}

}
