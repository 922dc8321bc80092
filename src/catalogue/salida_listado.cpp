/*
 * Opens a listing's rows or tells the user there are none, fills the report's named values, reads
 * the company range and joins statement parts.
 */
#include "catalogue/salida_listado.h"

#include "common/sql_catalogo.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "reporting/listasinforme.h"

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
    // The report's positions start at 1, not 0.
    int k = 1;
    for (const auto &f : formulas)
        l.ParamFormulas[k++] = FormulaInforme{f.first, f.second};
}

QString EmpresaNoValida(const QString &texto)
{
    return QStringLiteral("Empresa no válida: ") + texto.trimmed();
}

// The initial box is read first, so desde may already be set when the final one fails.
QString LeeRango(const QString &inicial, const QString &final_, long &desde, long &hasta)
{
    if (!SqlCatalogo::LeeEmpresa(inicial, 1, desde))
        return EmpresaNoValida(inicial);
    if (!SqlCatalogo::LeeEmpresa(final_, 9999, hasta))
        return EmpresaNoValida(final_);
    return QString();
}

void AnadeParte(Sentencia &s, const Sentencia &parte, bool &hay)
{
    if (hay)
        s << QStringLiteral(" UNION ALL ");
    hay = true;
    // Text and values are appended together, which keeps each bound value in step with its
    // placeholder.
    s.sql += parte.sql;
    s.parametros += parte.parametros;
}

}
