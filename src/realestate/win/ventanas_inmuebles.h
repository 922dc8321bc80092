#pragma once
// Openers of the property windows, each modal, set up as its callers pass it.

#include <QString>

namespace VentanasInmuebles {

// The edition offers the windows; otherwise says so and gives false.
bool Ofrecidas();

// The economic data of a property's owners, with the owner nifComu current.
void AbreInmEconomico(const QString &referencia, const QString &nifComu, int codEmp, bool bloquear,
                      const QString &nifEmpresa);
// The uses and pending amounts of the owner's row (Activar true: editable).
void AbreInmUsos(const QString &referencia, const QString &nifComu, int codEmp, bool bloquear,
                 const QString &nifEmpresa, bool activar = true);
// The improvements of the year of the owner's row; true when accepted, with their total.
bool AbreInmDesMejoras(const QString &referencia, const QString &nifComu, const QString &valoresMascara,
                       const QString &valorPrin, int codEmp, double &total);
// The shares of the members of the owner nifComuni (an entity) in the property.
void AbreInmueComu(const QString &referencia, const QString &nifComuni);

}
