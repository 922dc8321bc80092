#pragma once
// The 193 AEAT file: one file per declarant NIF (every company code of it), of
// 500-character records with CR LF in windows-1252: the declarant (type 1) and
// one perceptor record (type 2) per combination of perceptor, key, subkey,
// accrual year and type of its lines, the amounts summed. In both modes the
// declarant's lines are marked filed and locked and the files listed; only an
// internet run ("I") shows the result window.

#include "models/comun/fichero_retenciones.h"
#include "registry/modelo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Gen193 {

struct Linea193 {
    int cod = 0;
    QString cif, nif, nifr, ape1, ape2, nom, cpro, cla, scla, tip;
    int eje = 0;
    double imp = 0, red = 0, base = 0, por = 0, ret = 0, pena = 0;
};

// The records of one declarant; the lines ordered by perceptor, key, subkey,
// type and year, so that each combination is one perceptor record. The count
// and totals of the declarant record are those of the perceptor records
// written. A number too long for its field throws ErrorArgumento.
QStringList GeneraRegistros193(const FicheroRetenciones::Declarante &d, const QString &tipo, const QString &anterior,
                               const QList<Linea193> &lineas);

bool GeneraFichero193(PeticionListado &peticion);

}
