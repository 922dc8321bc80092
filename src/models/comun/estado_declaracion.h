#pragma once
// The state ("list": "G" generated, "L" listed, "T" AEAT file written) and the
// lock ("Bloqueo" "S") of stored returns, keyed by the whole return: a change
// never reaches the return of the other period kind with the same number, nor
// (payroll) the company of the same number under another regime.

#include "models/clave_declaracion.h"

#include <QDate>
#include <QString>

namespace EstadoDeclaracion {

// Sets the state of the returns of the key in the model's table; the rows changed.
// A failed statement takes the SQL-error path and throws ErrorSql.
int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado);
// Sets ("S") or clears ("N") the lock; the rows changed.
int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado);

}

// The shared operations of the file writers, the listings, the record classes,
// the editors and the main window, by model code (table "Mod" + code, or the
// registered model's table). Period 0 leaves the period out of the key (every
// period of the company's year); an empty period kind leaves the kind out. A
// failed statement takes the SQL-error path and throws ErrorSql.
namespace ComunI {

QString TablaModelo(const QString &modelo);

// The state after a file ("T") or a listing ("L"): "L" and "T" lock the return;
// "L" of 111, 202 and 303 also dates it today; comDev, when given, is stored.
// With a NIF the returns of that declarant (every company of it) are changed,
// otherwise those of the company (and, for payroll, its regime). The rows changed.
int ActualizaEstadoModelo(long empresa, int periodo, const QString &modelo, const QString &estado,
                          const QString &nif = QString(), const QString &comDev = QString(),
                          const QString &mensu = QString());
// Listed on paper on that date, locked; the period is always in the key. The rows changed.
int MarcaPresentado(long empresa, int periodo, const QString &modelo, const QDate &fechaPresentacion,
                    const QString &nif = QString(), const QString &mensu = QString());
// Locks ("S") or unlocks (any other value, written "N"). True only when the lock was
// asked for and a return took it: a key that matched nothing is not locked.
bool CambiaBloqueo(const QString &bloqueo, long empresa, const QString &modelo, int periodo, const QString &mensu);
// Whether a stored return of the key is locked; a return never stored is not.
bool EstaBloqueado(long empresa, const QString &modelo, int periodo, const QString &mensu);
// Whether the return was filed: its AEAT file written ("T") or a filing code kept.
bool EstaPresentada(const QString &estado, const QString &csv = QString());
// Before unlocking a filed return, says it is filed and asks (default "No");
// true when the return is not filed or the user agrees.
bool ConfirmaDesbloqueo(const QString &estado, const QString &csv = QString());

// What an editor does with changed boxes before it closes, moves to another return
// or reloads: "¿Desea guardar los cambios?" Yes saves, No leaves them, Cancel (or
// Esc) stays in the editor.
enum class DejarCambios { Guardar, Descartar, Quedarse };
DejarCambios PreguntaGuardarCambios();

}
