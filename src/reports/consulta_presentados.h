#pragma once
// The companies whose return of one model (and period) has been written to an
// AEAT file, with the filing code that the direct filing stored: the list of
// the electronic-copy window.

#include "data/modsql.h"

#include <QString>

namespace ConsultaPresentados {

// How the period box of the window behaves for a model.
struct Periodo {
    QString etiqueta;      // empty: no period box
    int maximo = 0;
    int digitos = 0;
    bool modalidad = false; // the "Modalidad" list shows
};
// mensual: "Mensual" chosen in the list (only for the models that show it).
Periodo PreparaPeriodo(const QString &modelo, bool mensual);

// The statement of the list: Emp, cif, Nom and csv of the returns with state "T"
// of the application and year, for the period (models with one) and the period
// kind (models with "Modalidad"), for one company when empresa is not 0, leaving
// out the companies the user may not use, ordered by company.
ModSQL::Sentencia Consulta(const QString &modelo, int periodo, const QString &mensu, long empresa);

}
