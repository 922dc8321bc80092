#pragma once
// Other programs started and waited for, documents opened, the folder dialog
// and the development-mode switch. Programs get their arguments as a list,
// never through a shell.

#include <QString>
#include <QStringList>

#include <functional>

namespace Ejecucion {

// Starts the program and waits for its end while the windows keep handling
// their events. True when it ran and ended by itself (whatever its exit code,
// left in *codigoSalida); false when it could not be started (with a message)
// or crashed. The show mode has no meaning here and is kept for callers.
bool EjecutaYEspera(const QString &programa, const QStringList &argumentos,
                    int modoVentana = 1, int *codigoSalida = nullptr);
// The program's own fixed command lines, split as a command line is.
bool EjecutaYEspera(const QString &lineaOrden, int modoVentana = 1,
                    int *codigoSalida = nullptr);

}

namespace Mutilidades {

// Starts the program and waits for its end without handling window events;
// same result as Ejecucion::EjecutaYEspera, with the "Ejecución Batch" message.
bool EjecutaProceso(const QString &programa, const QStringList &argumentos,
                    int *codigoSalida = nullptr);
bool EjecutaProceso(const QString &lineaOrden, int *codigoSalida = nullptr);
// The same with variables ("NOMBRE=valor") added to the program's environment.
bool EjecutaProcesoConEntorno(const QString &programa, const QStringList &argumentos, const QStringList &entorno,
                              int *codigoSalida = nullptr);
// The same, calling vigila every tenth of a second while the program runs; enMarcha
// tells vigila whether the program is still running at the moment it asks.
bool EjecutaProcesoVigilado(const QString &programa, const QStringList &argumentos, const QStringList &entorno,
                            const std::function<void(const std::function<bool()> &enMarcha)> &vigila,
                            int *codigoSalida = nullptr);

// Opens a file or web address with the desktop's associated program. When no
// program could open it, says so with the path (the system's "open with"
// chooser of the original has no counterpart here) and gives false.
bool AbreDocumento(const QString &ruta, int modoVentana = 1);

// The folder dialog; the empty text when cancelled. Flag 64 gives the dialog
// that can create folders (without it the dialog only chooses); the network
// root starts it at the folder where the system mounts network shares.
QString EligeCarpeta(const QString &titulo, int opciones = 0, bool raizRed = false);

// Development mode.
bool EnIde();

}
