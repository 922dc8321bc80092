#pragma once
// Openers of the property windows, each modal, set up as its callers pass it.

#include <QString>

namespace VentanasInmuebles {

// The edition offers the windows; otherwise says so and gives false.
bool Ofrecidas();

// The economic data of a property's owners, with the owner nifComu current.
void AbreInmEconomico(const QString &referencia, const QString &nifComu, int codEmp, bool bloquear,
                      const QString &nifEmpresa);
// The shares of the members of the owner nifComuni (an entity) in the property.
void AbreInmueComu(const QString &referencia, const QString &nifComuni);

}
