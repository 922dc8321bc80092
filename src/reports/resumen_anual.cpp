/*
 * Takes what differs between models from the registry descriptor and derives the procedure and
 * template names from it. Valores builds one list of seven texts, which serves both the procedure,
 * through ParametrosNombrados, and the report, through ParametrosInforme, so the two work with the
 * same selection.
 */
#include "reports/resumen_anual.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "reporting/listasinforme.h"

namespace ResumenAnual {

namespace {

QString prefijo(const QString &modelo)
{
    return RegistroModelos::Descriptor(modelo).resumenAnual.prefijo;
}

// Paired by position with the list that Valores returns; a change of order in one needs the same
// change in the other.
const char *kNombres[7] = {"empini", "empfin", "clave", "ejer", "apli", "regimen", "orden"};

}

QStringList Claves(const QString &modelo)
{
    // This entry starts with a blank on purpose: Valores keeps only the first character, and a
    // blank is also what it gives for an empty key.
    return QStringList{QStringLiteral(" .-Todas las claves")} + RegistroModelos::Descriptor(modelo).resumenAnual.claves;
}

QString Procedimiento(const QString &modelo)
{
    return QStringLiteral("SPLstRes") + prefijo(modelo) + modelo;
}

QString Plantilla(const QString &modelo)
{
    return QStringLiteral("lc") + prefijo(modelo) + modelo + QStringLiteral("S.rpt");
}

QString ColumnasSuma(const QString &modelo)
{
    return RegistroModelos::Descriptor(modelo).resumenAnual.columnasSuma;
}

QStringList Valores(const QString &empIni, const QString &empFin, const QString &clave, const QString &orden)
{
    const ValoresPrograma &v = Mmain::Valores();
    return {empIni.trimmed().isEmpty() ? QStringLiteral("1") : empIni.trimmed(),
            empFin.trimmed().isEmpty() ? QStringLiteral("9999") : empFin.trimmed(),
            clave.left(1).isEmpty() ? QStringLiteral(" ") : clave.left(1),
            QString::number(Edition::actual().ano()),
            v.Apli,
            v.Apli == QLatin1String("N") ? v.Regimen : QStringLiteral("G"),
            orden.left(1)};
}

QVariantMap ParametrosNombrados(const QStringList &valores)
{
    QVariantMap m;
    for (int i = 0; i < 7 && i < valores.size(); ++i)
        m.insert(QString::fromLatin1(kNombres[i]), valores.at(i));
    // The user, whose barred companies the procedure leaves out (the administrator has none).
    const ValoresPrograma &v = Mmain::Valores();
    m.insert(QStringLiteral("usuario"), v.CodUsu);
    m.insert(QStringLiteral("admin"), v.CodUsu == Mmain::UsuarioAdministrador() ? QStringLiteral("1") : QStringLiteral("0"));
    return m;
}

void ParametrosInforme(const QStringList &valores)
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    // The list counts from 0 and the report parameters from 1, so the first company, valores[0],
    // becomes parameter 1. A shorter list fills only the first ones.
    for (int i = 0; i < 7 && i < valores.size(); ++i)
        l.ParamInforme[i + 1] = ParametroInforme{0, Valor(valores.at(i))};
}

// When the registration fails, rs is left as it came, so the caller must look at the result before
// reading it.
bool Ejecuta(const QString &modelo, const QStringList &valores, Recordset &rs)
{
    const QString conn = Mmain::Valores().ConnModelos;
    if (!ComunI::CreaProcedimiento(Procedimiento(modelo), conn, true, QString()))
        return false;
    RegistroProcedimientos::ejecuta(rs, conn, Procedimiento(modelo), ParametrosNombrados(valores));
    return true;
}

}
