#pragma once
// One Basque-Country 111 return: a row of Mod111PV of the fiscal year, the payroll
// application and regime, the company, period and period kind. Twelve lines of
// recipients, amount paid and withholding (boxes 01-11, 12-22, 23-33 and the line
// 50-52 of economic activities), their totals 34-36 and the amount to pay (39).

#include "models/comun/retenciones.h"

class Cls111PV : public ClsCajasRetencion {
public:
    Cls111PV();

    // The lines in the order the editor shows them: caption, recipients, paid, withheld.
    struct Linea {
        const char *rotulo;
        int perceptores, importe, retencion;
    };
    static const Linea kLineas[12];
    // Boxes kept in the table, in box order: 01 .. 36, then 50, 51, 52.
    static const int kCajas[39];
    static bool EsPerceptores(int caja) { return caja <= 11 || caja == 34 || caja == 50; }
    // The largest count a recipient box holds (six digits).
    static constexpr int kMaxPerceptores = 999999;

    void CalculaTotales() override;
};
