#pragma once
// One 123 return (capital income): boxes 01 perceptors, 02 base, 03 withholdings,
// 04 income of earlier years, 05 regularisation, 06 the sum (03 + 05), 07 earlier
// returns of a complementary one, 08 the result (06 - 07).

#include "models/comun/retenciones.h"

class Cls123 : public ClsRetencion {
public:
    Cls123() : ClsRetencion(QStringLiteral("123")) {}
};
