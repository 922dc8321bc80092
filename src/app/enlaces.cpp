#include "app/enlaces.h"
#include "app/mmain.h"
#include "data/modsql.h"
#include "sibling/muestra.h"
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
    const ValoresPrograma &v = Mmain::Valores();
    if (v.CodUsu == Mmain::UsuarioAdministrador())
        return QString();
    QString s = hayWhere ? QStringLiteral(" And ") : QStringLiteral(" WHERE ");
    QString apli;
    if (v.Apli == QLatin1String("C") || v.Apli == QLatin1String("O"))
        apli = QStringLiteral(" And apli = ") + ModSQL::Texto(v.Apli) + QStringLiteral(" And deneg = 1");
    else if (v.Apli == QLatin1String("N"))
        apli = QStringLiteral(" And regimen = ") + ModSQL::Texto(v.Regimen) + QStringLiteral(" And apli = 'N'");
    else
        return s;
    s += columna + QLatin1Char(' ') + (negado ? QStringLiteral("NOT") : QString())
       + QStringLiteral(" IN (SELECT CAST(emp AS INTEGER) FROM qvinto.permisos WHERE usu = ")
       + ModSQL::Texto(v.CodUsu) + apli + QStringLiteral(") ");
    return s;
}

void ConstruyeMuestra(const QString &connServidor)
{
    Muestra::Construye(connServidor, OpcionesMuestra());
}

}
