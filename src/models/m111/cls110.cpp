/*
 * Describes the 111 to the shared withholding-box class through one table built on first use, and
 * derives boxes 28 and 30 from the others.
 */
#include "models/m111/cls110.h"

#include "data/qvarcom.h"

const int Cls110::kRetenciones[9] = {3, 6, 9, 12, 15, 18, 21, 24, 27};

namespace {

const TablaCajas &tabla111()
{
    static const TablaCajas t = [] {
        TablaCajas t{QStringLiteral("111"), QStringLiteral("mod111"), QStringLiteral("b110_c"), true, {}, 30};
        for (int i = 1; i <= 29; ++i)
            t.cajas << i;
        return t;
    }();
    return t;
}

}

Cls110::Cls110() : ClsCajasRetencion(tabla111()) {}

void Cls110::CalculaTotales()
{
    double s = 0;
    for (int c : kRetenciones)
        s += C[c];
    // Rounded before the subtraction, so that Ingre starts from the total the box holds.
    C[28] = QvaRCom::Redondea(s, 2);
    Ingre = C[28] - C[29];
}
