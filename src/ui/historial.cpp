#include "ui/historial.h"
#include "data/modsql.h"

namespace Historial {

QString SqlHistorial(const QString &modelo, int emp, int ano, const QString &apli, int per, bool delDiario)
{
    QString sql = QStringLiteral("SELECT modelo,emp,per,acc,fecha,usu,compen,acum,comple,accdia,apte FROM histmod "
                                 "WHERE modelo = %1 AND emp = %2 AND ano = %3 AND apli = %4 AND ")
                      .arg(ModSQL::Texto(modelo)).arg(emp).arg(ano).arg(ModSQL::Texto(apli));
    if (delDiario)
        sql += QStringLiteral("COALESCE(accdia,'') <> '' ");
    else
        sql += QStringLiteral("per = %1 AND COALESCE(accdia,'') = '' ").arg(per);
    sql += QStringLiteral("ORDER BY modelo, fecha DESC, acc DESC");
    return sql;
}

}
