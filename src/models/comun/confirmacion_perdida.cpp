/*
 * Settles what became of a transaction after its error, asking the user and, when the commit is in
 * doubt, the server. The result tells the caller whether to repeat the work, stop, or treat it as
 * done.
 */
#include "models/comun/confirmacion_perdida.h"

#include "data/conexion.h"
#include "data/modsql.h"

namespace ComunMod {

TrasPerdida ResuelvePerdida(const ErrorSql &e, const QString &conn)
{
    Conexiones::olvidaConexion(conn);
    // No commit is in doubt here, so the user's answer alone decides.
    if (!ModSQL::ConfirmacionIncierta())
        return ModSQL::PreguntaReintento(e, conn) ? TrasPerdida::Reintentar : TrasPerdida::Cancelada;
    bool reintenta = false;   // Reintentar answered while the server did not say
    for (;;) {
        switch (ModSQL::CompruebaConfirmacion()) {
        case ModSQL::Confirmacion::Aplicada:
            return TrasPerdida::Aplicada;
        case ModSQL::Confirmacion::Deshecha:
            // With reintenta set the user has already chosen to retry, so the box is not shown a
            // second time.
            if (reintenta || ModSQL::PreguntaReintento(e, conn))
                return TrasPerdida::Reintentar;
            return TrasPerdida::Cancelada;
        case ModSQL::Confirmacion::Desconocida:
            break;
        }
        if (ModSQL::PreguntaReintento(e, conn)) {
            reintenta = true;
            continue;
        }
        // Cancelled: asked once more, the server may be back.
        switch (ModSQL::CompruebaConfirmacion()) {
        case ModSQL::Confirmacion::Aplicada:
            return TrasPerdida::Aplicada;
        case ModSQL::Confirmacion::Deshecha:
            return TrasPerdida::Cancelada;
        case ModSQL::Confirmacion::Desconocida:
            return TrasPerdida::Incierta;
        }
    }
}

}
