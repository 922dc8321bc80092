#include "app/base_embebida.h"
#include "app/mmain.h"
#include "app/win/arranque.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "registry/registro.h"
#include "ui/controls/imagenes.h"
#include "ui/reports/motor_informes.h"
#include "ui/win/interaccion_ventanas.h"
#include "import/win/frmimp.h"
#include "vatcompare/win/frmcompiva.h"

#include <QApplication>
#include <cstdlib>

#ifndef KARDO_FISCAL_YEAR
#error "KARDO_FISCAL_YEAR must name the edition's fiscal year"
#endif

namespace {

void fin()
{
    Conexiones::cierraTodas();
    std::_Exit(0);
}

// An SQL error that escapes an action stops that action (its window has
// already shown it); "Cerrar el programa" ends the run; any other error is
// shown and stops the action.
class AplicacionKardo : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *o, QEvent *e) override
    {
        try {
            return Arranque::Atiende([&] { return QApplication::notify(o, e); });
        } catch (const FinPrograma &) {
            fin();
        }
        return false;
    }
};

}

int main(int argc, char **argv)
{
    AplicacionKardo app(argc, argv);
    Edition::establece(Edition(KARDO_FISCAL_YEAR));
    ModoDesarrollo::establece(qEnvironmentVariable("KARDO_DESARROLLO") == QLatin1String("1"));
    QApplication::setApplicationName(Edition::actual().nombrePrograma());
    QApplication::setWindowIcon(Imagenes::Programa());

    // Qt's own dialogs (the print dialog) in Spanish like the program's windows.
    InteraccionVentanas::InstalaTraducciones();
    static InteraccionVentanas ventanas;
    estableceInteraccion(&ventanas);
    MICristal::InstalaMotor();
    RegistroModelos::RegistraTodos();
    RegistroModelos::RegistraVentanasTodos();
    CompIvaVentanas::Registra();
    ImportVentanas::Registra();
    Arranque::InstalaVentanas();

    try {
        Mmain::Progreso(true, QStringLiteral("Preparando la base de datos ...."), false);
        BaseEmbebida::Prepara();
        Mmain::Progreso(false, QString(), false);
    } catch (const FinPrograma &) {
        fin();
    } catch (const std::exception &e) {
        Mmain::Progreso(false, QString(), false);
        ComunI::Mensaje(ComunI::ConDetalle(QStringLiteral("No se ha podido preparar la base de datos propia de este puesto."),
                                           QString::fromUtf8(e.what())),
                        ComunI::vbCritical);
    }

    // "--muestra": the sample companies on the configured server, then the usual start.
    if (QCoreApplication::arguments().contains(QStringLiteral("--muestra"))) {
        try {
            BaseEmbebida::MuestraEnServidor();
        } catch (const FinPrograma &) {
            fin();
        }
    }

    try {
        // A start-up that failed has said why; the run ends with a failure status.
        if (!Arranque::Main())
            return EXIT_FAILURE;
    } catch (const FinPrograma &) {
        fin();
    }
    return app.exec();
}
