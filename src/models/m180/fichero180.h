#pragma once
// The 180 AEAT file: one file per declarant NIF (every company code of it), of
// 500-character records with CR LF in windows-1252: the declarant (type 1) and
// one perceptor record (type 2) per stored line with an amount, with the
// property's situation and address from the cadastral register. A listing run
// ("L") also writes the cover-sheet line of each declarant to CARAT.TXT and
// changes no state; an internet run ("I") marks the declarant's lines filed and
// locked, lists the files and shows the result window.

#include "models/comun/fichero_retenciones.h"
#include "registry/modelo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Gen180 {

// A stored line and its property, as the records read them.
struct Linea180 {
    int cod = 0;
    QString nif, nifr, cpro, ape1, ape2, nom, cla, refcat;
    double ertb = 0, ertc = 0, irp = 0;
    int eje = 0;
    QString situ, sig, dom, tiponum, num, calific, bloque, portal, esc, pis, pue, comple, pob, mun, codmun, cproInm, cposInm;
};

// 4 for 5 (a property abroad), otherwise the code itself.
int SituacionInmueble(int situacion);

// The records of one declarant, in the order of the lines. tipo "C"
// complementary, "S" substitutive, anything else normal. The count and totals of
// the declarant record are those of the perceptor records written. A number too
// long for its field throws ErrorArgumento.
QStringList GeneraRegistros180(const FicheroRetenciones::Declarante &d, const QString &tipo, const QString &anterior,
                               const QList<Linea180> &lineas);
// The cover-sheet line of a declarant (151 characters).
QString Caratula180(const FicheroRetenciones::Declarante &d, const QDate &presentacion);

// The file run of the driver; false when there was no declarant or a NIF of
// the marked companies has no lines.
bool GeneraFichero180(PeticionListado &peticion);

}
