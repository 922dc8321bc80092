#pragma once
// Pieces the per-line editors (withholding frame, 190, 347) build alike: the key
// list that drops under the key box and the toolbar of the lines grid.

#include <QString>
#include <functional>

class QTreeWidget;
class QWidget;
class Qvtool;

namespace LineasEditor {

// "ListView1": code and description, hidden until shown; activating a row
// passes the key, the first letter of its description.
QTreeWidget *ListaClaves(QWidget *padre, std::function<void(const QString &clave)> elige);
// "Qvtool2": add, change, delete, filter and save, the other buttons hidden;
// every button's event goes to alPulsar.
Qvtool *BarraLineas(QWidget *padre, std::function<void(int evento)> alPulsar);

}
