/*
 * Builds one ordered list of values for a certificate listing and passes it on in three shapes:
 * report parameters, named procedure values and an EXEC text. Valores fixes the order, so the
 * functions that read it by index must change with it. A second group reads and updates cerret
 * through one shared scope, Ambito, which keeps every statement inside the current application,
 * year, model and permitted companies. PonListados touches marked rows only, so it has to run
 * after MarcaRango and before the marks are cleared.
 */
#include "models/comun/listado_certificados.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/permisos.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"

#include <QStringList>

namespace ListadoCertificados {

namespace {

bool es190(const QString &modelo) { return modelo.trimmed() == QLatin1String("190"); }
bool es180(const QString &modelo) { return modelo.trimmed() == QLatin1String("180"); }
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QString blancoSiVacio(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral(" ") : s; }
QString conn() { return Mmain::Valores().ConnModelos; }

// The procedure's parameter names, by position.
const char *const kNombres[] = {"empini", "empfin", "apli", "regimen", "relista", "modelo", "ejercicio"};

}

QString Procedimiento(const QString &modelo)
{
    return es190(modelo) ? QStringLiteral("SPLstCerRet17") : QStringLiteral("SPLstCerRet09");
}

QString Plantilla(const QString &modelo)
{
    if (es190(modelo))
        return QStringLiteral("CerRet19017.rpt");
    if (es180(modelo))
        return QStringLiteral("CerRet18009.rpt");
    return QStringLiteral("CerRet19317.rpt");
}

Peticion PeticionActual(const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    Peticion p;
    p.apli = v.Apli;
    p.regimen = v.Regimen;
    p.modelo = modelo;
    p.ano = Edition::actual().ano();
    return p;
}

QVariantList Valores(const Peticion &p)
{
    // Indexes 0 to 7 are common to all models; index 8 is the breakdown for 190, the start date
    // for 180 and absent for 193. A value inserted earlier would shift the positions used in
    // LlenaParametros, Nombrados and Sentencia.
    QVariantList v{qint64(p.desde), qint64(p.hasta), p.apli,
                   p.regimen.trimmed().isEmpty() ? QStringLiteral("G") : p.regimen,
                   ModSQL::ValorCheck(p.relistar, QString()), p.modelo, p.ano, p.fecha};
    if (es190(p.modelo))
        v << sn(p.desglose);
    else if (es180(p.modelo))
        v << blancoSiVacio(p.fechaInicio) << blancoSiVacio(p.fechaFin);
    return v;
}

void LlenaParametros(const Peticion &p)
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamFormulas();
    l.vaciaParamInforme();
    const QVariantList v = Valores(p);
    for (int i = 0; i < v.size(); ++i) {
        const bool entero = i == 0 || i == 1 || i == 6;
        // The report list counts from 1 while Valores counts from 0, so the year, index 6, lands
        // in ParamInforme[7].
        l.ParamInforme[i + 1] = ParametroInforme{entero ? 3 : 0, Valor::desdeVariant(v.at(i))};
    }
}

QVariantMap Nombrados(const Peticion &p)
{
    const QVariantList v = Valores(p);
    QVariantMap m;
    // The first seven values pair one to one with kNombres; index 7, the presentation date, goes
    // to the report and is no procedure parameter.
    for (int i = 0; i < 7; ++i)
        m.insert(QLatin1String(kNombres[i]), v.at(i));
    // The test is needed because under 180 index 8 holds a date, and under 193 the list ends at
    // index 7.
    if (es190(p.modelo))
        m.insert(QStringLiteral("desglose"), v.at(8));
    return m;
}

QString Sentencia(const Peticion &p)
{
    const QVariantList v = Valores(p);
    QStringList partes{QString::number(v.at(0).toLongLong()), QString::number(v.at(1).toLongLong())};
    for (int i = 2; i <= 5; ++i)
        partes << ModSQL::Texto(v.at(i).toString());
    partes << QString::number(v.at(6).toInt());
    if (es190(p.modelo))
        partes << v.at(8).toString();
    return QStringLiteral("EXEC ") + Procedimiento(p.modelo) + QLatin1Char(' ') + partes.join(QLatin1Char(','));
}

bool PreparaProcedimiento(const QString &modelo)
{
    return ComunI::CreaProcedimiento(Procedimiento(modelo), conn(), true, QString());
}

void Ejecuta(Recordset &rs, const Peticion &p)
{
    RegistroProcedimientos::ejecuta(rs, conn(), Procedimiento(p.modelo), Nombrados(p));
}

ModSQL::Sentencia Ambito(const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::Sentencia s{QStringLiteral("apli = ? AND ano = ? AND modelo = ?"), {v.Apli, Edition::actual().ano(), modelo}};
    if (es190(modelo)) {
        s.sql += QStringLiteral(" AND reg = ?");
        s.parametros << (v.Regimen.trimmed().isEmpty() ? QStringLiteral("G") : v.Regimen);
    }
    // Appended as text without values, so the permission filter must bring no placeholders of its
    // own.
    s.sql += ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
    return s;
}

bool HayMarcados(const QString &modelo)
{
    const ModSQL::Sentencia a = Ambito(modelo);
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM cerret WHERE ") + a.sql + QStringLiteral(" AND marca = 'X'"),
                                  a.parametros, conn());
}

namespace {

int actualiza(const QString &set, const QString &modelo, const QString &mas, const ModSQL::Parametros &valores)
{
    const ModSQL::Sentencia a = Ambito(modelo);
    // Placeholders are filled from left to right: the scope's values first, then those of mas. The
    // text of set stands before both, so it has to be a literal assignment without placeholders.
    ModSQL::Parametros p = a.parametros;
    p << valores;
    return ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET ") + set + QStringLiteral(" WHERE ") + a.sql + mas, p, conn());
}

}

int MarcaRango(const QString &modelo, long desde, long hasta)
{
    return actualiza(QStringLiteral("marca = 'X'"), modelo, QStringLiteral(" AND emp >= ? AND emp <= ?"),
                     {qint64(desde), qint64(hasta)});
}

int PonListados(const QString &modelo, long desde, long hasta)
{
    return actualiza(QStringLiteral("list = 'L'"), modelo, QStringLiteral(" AND emp >= ? AND emp <= ? AND marca = 'X'"),
                     {qint64(desde), qint64(hasta)});
}

int QuitaMarcas(const QString &modelo)
{
    return actualiza(QStringLiteral("marca = ''"), modelo, QString(), {});
}

int QuitaMarcasRango(const QString &modelo, long desde, long hasta)
{
    return actualiza(QStringLiteral("marca = ''"), modelo, QStringLiteral(" AND emp >= ? AND emp <= ?"),
                     {qint64(desde), qint64(hasta)});
}

}
