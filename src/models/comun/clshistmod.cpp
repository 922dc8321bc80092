#include "models/comun/clshistmod.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"

#include <QDateTime>

namespace {
// An unset text is written as the empty text, not as NULL.
QString texto(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}
}

void ClsHistMod::Anadir() const
{
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu, compen, acum, "
                                      "comple, accdia, apte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {texto(Modelo), Edition::actual().ano(), qint64(Emp), texto(v.Apli), Per, texto(Accion),
                        QDateTime::currentDateTime(), texto(v.NomUsu.left(15)), texto(Compensar), texto(Acumulado),
                        texto(Comple), texto(AccionDiario), texto(Apunte.left(20))},
                       v.ConnModelos, true);
    const QString registro = Per != 0 ? Modelo + QLatin1Char('-') + QString::number(Per) : Modelo;
    Mmain::LogAcceso(QString::number(Emp), registro, QStringLiteral("Modelos ") + v.Apli, Accion, QString());
}
