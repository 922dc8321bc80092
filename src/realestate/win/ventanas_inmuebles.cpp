#include "realestate/win/ventanas_inmuebles.h"

#include "data/interaccion.h"
#include "realestate/inmuebles.h"

namespace VentanasInmuebles {

bool Ofrecidas()
{
    if (Inmuebles::Disponibles())
        return true;
    ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar"), ComunI::vbInformation);
    return false;
}

void AbreInmEconomico(const QString &, const QString &, int, bool, const QString &) {}

void AbreInmueComu(const QString &, const QString &) {}

}
