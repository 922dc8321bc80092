#pragma once
// The subkeys of the 190 perception keys and the state the editor gives each box
// of its detail when editing starts, by key and subkey, read from the program's
// data folder (m190/claves190.json).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Claves190 {

// The subkey list of a key, in order: each text begins with the two-digit code
// and ". ". Empty for keys without subkeys (A, C, D, J) and any other letter.
QStringList Subclaves(const QString &clave);

// State of a control of the detail: 'A' open, 'C' closed, 'L' closed and emptied,
// '2' open only with family situation 2, 'V' shown, 'O' hidden.
struct EstadoControl {
    QString control;   // "Txtnum(5)", "Txttex(4)", "CmdSubCla", ...
    QChar estado;
};
// The states of the detail's controls for the key and the subkey text as typed
// (compared as text: "5" is not "05"). Empty when the key is not in the table.
QList<EstadoControl> Campos(const QString &clave, const QString &subclave);

// The data file, and whether its table could be read.
QString Fichero();
bool Disponible();
// Forgets what was read: the next question reads the file again.
void Recarga();

}
