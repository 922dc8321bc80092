#pragma once
// What the main window opens and runs in other subsystems, by name: each model
// editor ("Frm303", ...), listing window ("FrmOblig", ...) and driver
// ("ComunI.GeneraModelos", ...) registers itself here with the properties it
// takes. An action nobody registered yet tells the user so.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace AccionesPrincipal {

// Opens the window or runs the routine with the properties given; the result
// is the routine's (an invalid value for a window).
using Accion = std::function<QVariant(const QVariantMap &propiedades)>;

void Registra(const QString &nombre, Accion accion);
void Quita(const QString &nombre);
bool Registrada(const QString &nombre);
// Runs the action; when it is not installed, says "Opción pendiente de instalar: "
// with its name and gives an invalid value.
QVariant Ejecuta(const QString &nombre, const QVariantMap &propiedades = {});

}
