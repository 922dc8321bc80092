#pragma once
// The cadastral reference of a 184 real-estate line, as the lines page and the
// breakdown window take it.

#include <QString>

#include <functional>

class QLineEdit;

namespace Ventanas184 {

// The reference typed in the box, or picked from the entity's own when the box is
// empty; a malformed one (other than "SINRC...") must be confirmed, then
// `comprueba` (the register check) must accept it. False leaves the focus in the box.
bool ValidaRefCatastral(QLineEdit *caja, const QString &cif, const QString &conn,
                        const std::function<bool(const QString &)> &comprueba);

}
