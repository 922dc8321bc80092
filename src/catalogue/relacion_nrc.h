#pragma once
// The NRC request list: for a company range and one period, the self-assessment
// returns of each company with their amount, the company's (or co-owner's) bank
// account and the presenter, the sheet with which the bank is asked for each
// return's payment reference. One part per model of the application that carries
// a payment; the statement runs with bound values on the program's catalog.

#include "bridge/sentencia.h"

#include <QString>
#include <QStringList>

struct OpcionesNrc {
    QString modelo;               // empty: "Todos"
    int entradaPeriodo = 0;       // position in the period list (0-3 quarters, 4-15 months) when it is shown
    QString trimestre = QStringLiteral("1");
    QString empresaInicial;
    QString empresaFinal;
    bool negativos = false;       // "Incluir Negativos y 0"
};

namespace RelacionNrc {

// The models list: "Todos", then "Modelo " + each model with a payment of the application.
QStringList Modelos(const QString &apli);
// The model of a list entry ("Modelo 303" -> "303"; "Todos" -> empty).
QString ModeloDeEntrada(const QString &entrada);
// The period list (quarters, then months) is offered for the models filed monthly too.
bool ConMeses(const QString &modelo);
QStringList EntradasPeriodo();

// Checks the choices; the period, its kind and the range come back.
QString Comprueba(const OpcionesNrc &o, int &periodo, bool &mensual, long &desde, long &hasta);
// What Comprueba gives for a period the list has not got.
inline const QString kPeriodoNoValido = QStringLiteral("Debe seleccionar un trimestre válido");
Sentencia Sentencia_(const OpcionesNrc &o, int periodo, bool mensual, long desde, long hasta);
// Named values emptied, the formula "Ano" appended; gives the length of the
// formula list before, for QuitaFormulas once the report has been prepared, so
// that the formula does not reach the templates of later listings.
int Formulas();
void QuitaFormulas(int antes);
inline const QString kPlantilla = QStringLiteral("LRelModEmpS18.rpt");

}
