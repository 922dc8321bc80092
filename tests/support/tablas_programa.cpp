/*
 * Asks db for its modelos connection first, then runs the update scripts through the connSinCrear
 * string.
 */
#include "support/tablas_programa.h"
#include "carpetas_prueba.h"
#include "ui/actualizaciones.h"

bool CreaTablasPrograma(BaseDatosPrueba &db)
{
    db.conn(QStringLiteral("modelos"));
    return ComunI::ActualizaBdModelos(false, QStringLiteral(KARDO_DATA_DIR), db.connSinCrear(QStringLiteral("modelos")));
}
