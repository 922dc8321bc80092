#pragma once
// The 193 generation: for every company of the run one line per perceptor, key,
// subkey, type and percentage of the year's key-"C" withholding lines on the
// 4751 accounts of the company's journal (Kex: of the activities marked for
// 193), with the name and address of the perceptor's principal address. Legacy
// keys of exercise-2010 lines dated in 2011 are converted first for a company
// whose exercise is not the calendar year. Remarks go to "Gen193.txt".

#include "models/comun/generacion_retenciones.h"
#include "models/m193/cls193.h"
#include "registry/modelo.h"

namespace Gen193 {

bool GeneraModelo193(const PeticionGeneracion &peticion);

void GeneraEmpresa(const GeneracionRetenciones::Empresa &e, GeneracionRetenciones::Incidencias &inc);
void ConvierteClavesAntiguas();
// A NIF of 10 characters whose first is X, Y, Z, K, L or M (upper case) loses its
// second character; any other stays as read.
QString QuitaCeroNie(const QString &nif);
QString NifsNoValidos(long empresa);

}
