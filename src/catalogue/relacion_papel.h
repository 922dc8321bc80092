#pragma once
// The list of returns filed on paper: the returns in state "L" presented between
// two dates, each with its amount, the 20-digit bank account of the company or
// co-owner that pays it and the presenter; a bank code narrows it to one bank.
// One part per model of the application that carries a payment; the statement
// runs with bound values on the program's catalog.

#include "bridge/sentencia.h"

#include <QDate>
#include <QString>

struct OpcionesPapel {
    QString banco;                 // leading digits of the bank and office code; blank: every bank
    QDate desde;
    QDate hasta;
    bool desgloseEntidades = true; // "Desglose por entidades"
    bool columnaImporte = true;    // "Mostrar Columna Importe"
    QString etiquetaImporte;       // Tag of that box ("X")
    bool ordenEmpresa = false;     // "Ordenar por empresa"
};

namespace RelacionPapel {

// Defaults: from the first day of today's month to today, both boxes ticked.
OpcionesPapel ValoresIniciales(const QDate &hoy);
// Checks the choices; empty when sound.
QString Comprueba(const OpcionesPapel &o);
Sentencia Sentencia_(const OpcionesPapel &o);
// What is said of the models the statement leaves out, their flag missing in the
// sibling program's companies; empty when none is.
QString ModelosFuera();
// The template: the breakdown by bank when "Desglose por entidades" is ticked.
QString Plantilla(const OpcionesPapel &o);
// "Periodo" ("del: 01/03/21 Al 31/03/21") and "Colimp".
void Formulas(const OpcionesPapel &o);

}
