#pragma once
// A model editor's jump to another company and period ("Posicionarse"), the
// existence of a stored return, the joins of a model's table to the company
// table, the branches and the address book of the current application, and the
// presenter's data.

#include <QString>

namespace ComunI {

// The first co-owner row of a stored 130 (the 130 editor shows it after a jump).
struct Comunero130 {
    QString dni;
    int ndir = 0;
};

// Whether the model's return of the company (and period, when not 0) is stored in
// the fiscal year and application (and regime, for payroll). For 130, when it is,
// its first co-owner comes back in comunero.
bool ExisteModelo(long empresa, int periodo, const QString &modelo, Comunero130 *comunero = nullptr);

// Asks for the company and period in the window "Posicionarse" (period 0: none
// asked). True when the model's return is stored there: only then do empresa and
// periodo take the values typed. A return that is not stored is said ("No existe
// datos del modelo: ..."); leaving the window, or a blank company, answers false silently.
bool PosicionaModelo(long &empresa, int &periodo, const QString &modelo, Comunero130 *comunero = nullptr);

// The model's table joined to the application's company table (alias "empconta" or
// "empresas"), to the company's branches (alias "ramas") and to the return's
// address-book entry (alias "dircon").
QString JoinEmpresas(const QString &modelo);
QString JoinRamas(const QString &modelo);
QString JoinDircon(const QString &modelo);

// The presenter (the advisory office that files the returns) as the presenter
// window keeps it; empty texts when not set.
void DatosPresentador(QString &nombre, QString &telefono);

}
