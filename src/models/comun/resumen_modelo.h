#pragma once
// The descriptor of an annual withholding summary of the accounting and Kex
// applications (180, 193): a model of declared parties with its summary and
// certificate menus, its generation and file run named after its code
// ("Gen180.GeneraModelo180", "Gen180.GeneraFichero180"), the agency's form of
// the informative statements and the model's procedure page (tramites).

#include "registry/modelo.h"

#include <QString>
#include <functional>

namespace ResumenRetenciones {

ModeloFiscal Descriptor(const QString &codigo, const QString &titulo, int orden, const QString &tramites,
                        std::function<bool(const PeticionGeneracion &)> genera, std::function<int(PeticionListado &)> fichero);

}
