#pragma once
// One line of a company's 180: a row of Mod180 of the fiscal year and current
// application, found by company, line code, declarant NIF and key. One line per
// landlord, key and rented property (its cadastral reference). The code 999999
// is the company's placeholder row (no perceptors). A save also adds a new
// perceptor to the shared address book.

#include "models/comun/resumen_retenciones.h"

#include <QString>

class Cls180 : public ResumenRetenciones::LineaResumen<Cls180> {
public:
    int b180_cod = 0;
    // The perceptor: NIF, legal representative's NIF, first name, surnames or company name.
    QString b180_NIF, b180_NIFR, b180_NOM, B180_Ape1, B180_Ape2;
    QString b180_CLA;
    double b180ERTB = 0, b180ERTC = 0, b180_IRP = 0;   // base, withholding and its rate
    int b180_EJE = 0;
    // The perceptor's address.
    QString b180_MUN, b180_PROV, b180_cpos, b180_cpro, b180_puer, b180_NUM, b180_PIS, b180_SIG, b180_DOM, b180_TEL;
    QString b180_CERT;
    int NdirPer = 0;              // the perceptor's address number (not stored)
    QString b180_RefCat;
    QString Bloqueado;            // "S" locked, as stored

    // GrabarMod fills the defaults first: a year of 0 the fiscal year, an empty key
    // "A", an empty province code the postal code's first two digits.
    void CambiarBloqueo(const QString &Estado);

    static const ResumenRetenciones::DisenoLinea<Cls180> &Diseno();
};
