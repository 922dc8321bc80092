#pragma once
// The apportioning of a party's business-lease total among its leased properties
// (the Mod347Arr rows of one declaration), and the business-lease properties a
// company declared in the previous year.

#include "data/recordset.h"

#include <QString>

namespace CuadraAql {

// The declaration whose properties are apportioned.
struct Filtro {
    long emp = 0;
    QString apli;
    int ano = 0;
    long codE = 0;
    QString cla;
    qint32 cod347 = 0;
};

// The properties of the declaration by line number: b347arr_impa, b347arr_refa,
// dir (street type, street, " nº " and number) and b347arr_cod.
Recordset Arrendamientos(const Filtro &f);
// The company's properties of key B of the year before f.ano, by party NIF:
// b347_nif, b347_nom, b347arr_impa, b347arr_refa, dir.
Recordset DelAnoAnterior(const Filtro &f);
// The amounts of the rows added up, a missing amount counting 0; the recordset's
// position is kept.
double Imputado(const Recordset &rs);
// Writes the amount of one property; false when the property is no longer there.
bool GrabaImporte(const Filtro &f, qint32 arrCod, double importe);
void Borra(const Filtro &f, qint32 arrCod);

}
