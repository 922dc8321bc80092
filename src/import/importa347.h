#pragma once
// The 347's parties carried forward from last year's statement, with the lease
// lines of their key-B parties, without amounts.

#include "import/opciones.h"

#include <QString>

namespace Importa347 {

bool ImportaAnterior347(const OpcionesImportacion &o);

// Last year's (actual false: no amounts) or this year's AEAT file of the company:
// party records ("D" at 76) and property records ("I"), each property under the
// key-B lease party of its lessee saved before it. The whole file is converted
// before the first row is saved.
bool Proceso347Fic(const OpcionesImportacion &o, bool actual);

// The file's situation of a property (1-4) as stored (1-5): 3 is 4, 4 is 5.
int SituacionInmueble(int situacion);

// The key-B lease party of the company with that NIF, representative and name
// parts; 0 when there is none.
int BuscaDeclaradoInmueble(long emp, const QString &nif, const QString &nifr, const QString &nom, const QString &ape1,
                           const QString &ape2);

}
