#include "models/comun/estado_declaracion.h"
#include "data/conexion.h"
#include "data/valores_programa.h"

namespace {
int actualiza(const QString &tabla, const QString &columna, const QString &valor, const ClaveDeclaracion &clave)
{
    ModSQL::Parametros p{valor};
    const QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(tabla) + QStringLiteral(" SET ") + columna
                      + QStringLiteral(" = ? WHERE ") + clave.condicion(p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}
}

namespace EstadoDeclaracion {

int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado)
{
    return actualiza(tabla, QStringLiteral("list"), estado, clave);
}

int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado)
{
    return actualiza(tabla, QStringLiteral("Bloqueo"), bloqueado ? QStringLiteral("S") : QStringLiteral("N"), clave);
}

}
