/*
 * Settles the box's cadastral reference in stages, any of which can end it with false: a pick from
 * a list, a format check the user may override, and the caller's own check.
 */
#include "models/m184/win/refcat184.h"

#include "codelists/win/felegir.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/mutilidades.h"
#include "models/m184/inmuebles184.h"

#include <QLineEdit>

namespace Ventanas184 {

bool ValidaRefCatastral(QLineEdit *caja, const QString &cif, const QString &conn,
                        const std::function<bool(const QString &)> &comprueba)
{
    if (caja->text().trimmed().isEmpty()) {
        // A failed query is swallowed; if the box is still empty, the test below returns false.
        try {
            GenCert184::MuestraElegir(Gen184::SqlReferenciasEntidad(cif), caja, conn, 1, false, QString(),
                                      QStringLiteral("Selección de referecia catastral"), QStringLiteral("D,I,I,"));
        } catch (const ErrorSql &) {
        }
        if (caja->text().trimmed().isEmpty()) {
            caja->setFocus();
            return false;
        }
    }
    const QString ref = caja->text().trimmed();
    // The && order asks the question only after both tests fail, and No is the default button.
    if (!ref.startsWith(QLatin1String("SINRC")) && !Mutilidades::ValidaRefCatastral(ref)
        && ComunI::Mensaje(QStringLiteral("Referencia catastral errónea.\n¿Desea continuar de todas formas?"),
                           ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2)
               != ComunI::vbYes) {
        caja->setFocus();
        return false;
    }
    if (!comprueba(ref)) {
        caja->setFocus();
        return false;
    }
    return true;
}

}
