#pragma once
// One 111 return: a row of Mod111 of the fiscal year, the current application
// and payroll regime, the company, period and period kind. Boxes 01 to 27 in
// groups of payees, payments and withholdings; 28 the sum of the withholdings,
// 29 the result of the previous return (complementary), 30 (Ingre) 28 - 29.

#include "models/comun/retenciones.h"

class Cls110 : public ClsCajasRetencion {
public:
    Cls110();

    // The withholding boxes that make box 28.
    static const int kRetenciones[9];
    // Whether the box is a payee count (01, 04 ... 25).
    static bool EsPerceptores(int caja) { return caja <= 25 && caja % 3 == 1; }

    void CalculaTotales() override;
};
