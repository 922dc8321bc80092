#pragma once
// One 115 return (rents of urban property): boxes 01 perceptors, 02 base, 03
// withholdings, 04 earlier returns of a complementary one, 05 the result (03 - 04).

#include "models/comun/retenciones.h"

class Cls115 : public ClsRetencion {
public:
    Cls115() : ClsRetencion(QStringLiteral("115")) {}
};
