#pragma once
// One line of a company's 193: a row of Mod193 of the fiscal year and current
// application, found by company, line code, declarant NIF and key; one line per
// perceptor, key, subkey, type of perception and percentage. The code 999999 is
// the company's placeholder row. The lock (bloqueo) is written only by the lock
// routine, never by a save. A save also adds a new perceptor to the address book.

#include "models/comun/resumen_retenciones.h"

#include <QString>

// A save fills no defaults: a year of 0 and an empty key are stored as they are.
class Cls193 : public ResumenRetenciones::LineaResumen<Cls193> {
public:
    int b193_cod = 0;
    // The perceptor: NIF, legal representative's NIF, first name, surnames or company name.
    QString b193_NIF, b193_NIFR, b193_NOM, B193_Ape1, B193_Ape2;
    QString b193_CLA, ClaveDiario, b193_SCLA;   // the key, the journal's key, the subkey
    double b193_IMP = 0, b193_BASE = 0, b193_POR = 0, b193_RET = 0, b193_RED = 0;
    int b193_EJE = 0;
    QString b193_TIP;
    // The perceptor's address.
    QString b193_MUN, b193_PROV, b193_cpos, b193_cpro, b193_puer, b193_NUM, b193_PIS, b193_SIG, b193_DOM, b193_TEL;
    QString b193_CERT;
    double b193_PENA = 0;

    static const ResumenRetenciones::DisenoLinea<Cls193> &Diseno();
};
