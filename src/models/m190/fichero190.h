#pragma once
// The 190 AEAT file: one file per declarant NIF (every company and payroll regime
// whose lines carry it), 500-character records with CR LF in windows-1252: the
// declarant (type 1) and one perceptor record (type 2) per group of consecutive
// lines of one perceptor, key, subkey, exercise, relationship code and solo mark.
// A payroll declarant of a tax office "31..." gets the older layout, with its
// type-0 header.

#include "registry/modelo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Mod190 {

// The declarant as the records need it.
struct Declarante190 {
    QString nif;
    QString nombre;
    bool hayDatos = false;           // the declarant data has a row
    QString telefono;                // emp_tel, else emp_movil, else TelCon
    QString firmante, contacto, correo;
    bool antiguo = false;            // the older layout
    QString sig, dir, num, esc, pis, pue, cpos, mun;   // the older header's address
};

// One stored line, the columns the records read.
struct Linea190 {
    int cod = 0;
    QString nif, nifr, nifc, nombre, cla, scla, solo, cpro;
    int eje = 0, rel = 0, ceu = 0, nac = 0, sf = 0, dis = 0, lab = 0, mov = 0;
    int cuentas[24] = {};            // b190_d3 .. b190_ad65e, compu1 .. compu3, hip
    double ertb = 0, ertc = 0, ertbe = 0, ertce = 0, ertcr = 0, ered = 0, egas = 0, epen = 0, eanu = 0;
    double ertbe_inc = 0, ertce_inc = 0, ertbe_incd = 0, ertce_incd = 0, ertbe_ince = 0, ertce_ince = 0, ertcr_inc = 0;
};

// The records of one declarant's file, in the order of the lines. tipo "C"
// complementary, "S" substitutive, anything else normal. The type-1 count and
// totals are those of the type-2 records written.
QStringList Registros(const Declarante190 &d, const QString &tipo, const QString &anterior, const QList<Linea190> &lineas);

// The file run of the driver; the number of files written.
int GeneraFichero190(PeticionListado &peticion);

// A text read as a number: blanks, tabs and line feeds ignored, reading stops at
// the first character that cannot continue it; 0 without a leading number.
double Numero(const QString &texto);

}
