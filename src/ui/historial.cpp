#include "ui/historial.h"

namespace Historial {

ModSQL::Sentencia SqlHistorial(const QString &modelo, int emp, int ano, const QString &apli, int per, bool delDiario)
{
    ModSQL::Sentencia s;
    s.sql = QStringLiteral("SELECT modelo,emp,per,acc,fecha,usu,compen,acum,comple,accdia,apte FROM histmod "
                           "WHERE modelo = ? AND emp = ? AND ano = ? AND apli = ? AND ");
    s.parametros = {modelo, emp, ano, apli};
    if (delDiario) {
        s.sql += QStringLiteral("COALESCE(accdia,'') <> '' ");
    } else {
        s.sql += QStringLiteral("per = ? AND COALESCE(accdia,'') = '' ");
        s.parametros << per;
    }
    s.sql += QStringLiteral("ORDER BY modelo, fecha DESC, acc DESC");
    return s;
}

}
