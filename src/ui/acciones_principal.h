#pragma once
// What the main window, the drivers and the model modules open and run in other
// subsystems, by name: each model editor ("Frm303", ...), listing window
// ("FrmOblig", ...) and driver ("ComunI.GeneraModelos", ...) registers itself
// here with the properties it takes. An action nobody registered yet tells the
// user so. No widgets: the windows register from kardo_ui and the model
// modules' window libraries.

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

// Frmkardo.Actualiza: every model editor when it unloads and every driver when
// its run ends reload the main window's grid through it. Nothing happens while
// no main window installed it.
void EstableceActualizaPrincipal(std::function<void()> f);
void ActualizaPrincipal();

}
