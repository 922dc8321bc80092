#include "models/comun/gencertret.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"

namespace GenCertRet {

void BorrarCertificados(const QString &modelo, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("DELETE FROM cerret WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ? AND modelo = ?");
    ModSQL::Parametros p{qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano(), modelo};
    if (modelo == QLatin1String("190")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}

bool ExistenCertificados(const QString &modelo, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT emp FROM cerret WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ? AND modelo = ?");
    ModSQL::Parametros p{qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano(), modelo};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    return ModSQL::ExisteRegistro(sql, p, v.ConnModelos);
}

}
