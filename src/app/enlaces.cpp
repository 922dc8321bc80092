/*
 * Forwards each call with its arguments unchanged to ComunI or Muestra; only ConstruyeMuestra adds
 * something, a default-constructed set of sample options.
 */
#include "app/enlaces.h"
#include "data/permisos.h"
#include "bridge/muestra.h"
#include "ui/actualizaciones.h"

namespace Enlaces {

void ActualizaBdModelos(bool repetirTodas)
{
    ComunI::ActualizaBdModelos(repetirTodas);
}

void EjecutaScriptsModelos()
{
    ComunI::EjecutaScriptsModelos();
}

QString FiltroPermisos(const QString &columna, bool hayWhere, bool negado)
{
    return ComunI::FiltroPermisos(columna, hayWhere, negado);
}

void ConstruyeMuestra(const QString &connServidor)
{
    Muestra::Construye(connServidor, OpcionesMuestra());
}

}
