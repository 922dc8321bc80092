#include "catalogue/salida_listado.h"

#include "data/interaccion.h"
#include "data/modsql.h"
#include "platform/listasinforme.h"

namespace SalidaListado {

bool Abre(const Sentencia &s, const QString &conn, Recordset &rs)
{
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    if (!rs.Eof())
        return true;
    ComunI::Mensaje(kSinDatos, ComunI::vbInformation);
    return false;
}

void PonFormulas(const QList<QPair<QString, Valor>> &formulas)
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamFormulas();
    l.vaciaParamInforme();
    int k = 1;
    for (const auto &f : formulas)
        l.ParamFormulas[k++] = FormulaInforme{f.first, f.second};
}

QString EmpresaNoValida(const QString &texto)
{
    return QStringLiteral("Empresa no válida: ") + texto.trimmed();
}

}
