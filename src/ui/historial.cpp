/*
 * Builds one parameterised SELECT over histmod without running it, adding text and parameters
 * together so that each ? meets its value in order.
 */
#include "ui/historial.h"

#include "data/conexion.h"

namespace Historial {

ModSQL::Sentencia SqlHistorial(const QString &modelo, int emp, int ano, const QString &apli, int per, bool delDiario,
                               const QString &conn)
{
    ModSQL::Sentencia s;
    s.sql = QStringLiteral("SELECT modelo,emp,per,acc,fecha,usu,compen,acum,comple,accdia,apte FROM histmod "
                           "WHERE modelo = ? AND emp = ? AND ano = ? AND apli = ? AND ");
    s.parametros = {modelo, emp, ano, apli};
    if (delDiario) {
        s.sql += QStringLiteral("COALESCE(accdia,'') <> '' ");
    } else {
        s.sql += QStringLiteral("per = ? AND COALESCE(accdia,'') = '' ");
        // The period goes in only here, as the fifth value, because the journal branch's text has
        // no placeholder for it.
        s.parametros << per;
    }
    // Rows of one second in the order they were written, the last first.
    const bool pg = MotorDe(conn) == Motor::PostgreSQL;
    s.sql += QStringLiteral("ORDER BY modelo, fecha DESC, ") + (pg ? QStringLiteral("orden") : QStringLiteral("rowid"))
           + QStringLiteral(" DESC");
    return s;
}

}
