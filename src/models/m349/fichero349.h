#pragma once
// The AEAT file of model 349: one file per company and period, a type-1
// (declarant) record and one type-2 record per declared line, rectification
// lines first, each record 500 characters followed by CR LF, in windows-1252.

#include "data/recordset.h"
#include "models/comun/fichero_aeat.h"
#include "registry/modelo.h"

#include <QString>
#include <QStringList>

namespace Gen349 {

// The record layouts.
const FicheroAeat::Diseno &DisenoTipo1();
const FicheroAeat::Diseno &DisenoTipo2Operacion();
const FicheroAeat::Diseno &DisenoTipo2Rectificacion();

// The period as the type-1 record carries it: two digits for a month, else the
// period and its kind ("2T", "0A").
QString PeriodoRegistro(int periodo, const QString &mensu);

// The type-1 record of the company's statement of the period and kind, with the
// counts and sums of its operation and rectification lines, from the declarant
// row (emp_cif, dir_ape1, dir_ape2, dir_nom, TelCon, PerCon). marca: "C"
// complementary, "S" substitutive; camper "S" the change of periodicity.
QString GrabaTipo1(long empresa, int periodo, const Recordset &declarante, const QString &marca,
                   const QString &anterior, const QString &mensu, const QString &camper);
// The type-2 records of the company's rectification (recti) or operation lines
// of the period and kind, by key and operator NIF.
QStringList GrabaTipo2(long empresa, int periodo, const QString &mensu, const QString &nifDeclarante, bool recti);

// The files of the companies of the request (0 to 0: those marked for this
// computer) with a statement of its period and kind: the number of files
// written, 0 when none. The path of the last one goes into peticion.fichero.
// When no company of the range has a statement of the period and kind, the result
// list is started with the lines of SinDeclaraciones and shown, in either mode.
int GeneraFichero349(PeticionListado &peticion);
QStringList SinDeclaraciones(int periodo, const QString &mensu, long desde, long hasta, bool marcadas);
// Those lines when the range's statements of the period hold no operation.
QStringList SinOperaciones(int periodo, const QString &mensu, const QList<long> &empresas);

}
