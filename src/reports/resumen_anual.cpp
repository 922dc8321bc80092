#include "reports/resumen_anual.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"

namespace ResumenAnual {

namespace {

QString prefijo(const QString &modelo)
{
    if (modelo == QLatin1String("190"))
        return QStringLiteral("12");
    if (modelo == QLatin1String("193"))
        return QStringLiteral("10");
    return QStringLiteral("14");
}

const char *kNombres[7] = {"empini", "empfin", "clave", "ejer", "apli", "regimen", "orden"};

}

QStringList Claves(const QString &modelo)
{
    QStringList l{QStringLiteral(" .-Todas las claves")};
    if (modelo == QLatin1String("190"))
        l << QStringLiteral("A.-Empleados Cuenta Ajena") << QStringLiteral("B.-Pensionistas")
          << QStringLiteral("C.-Prestación Desempleo") << QStringLiteral("D.-Pago Unico Desempleo")
          << QStringLiteral("E.-Consejeros y Administradores") << QStringLiteral("F.-Cursos,Conferencias")
          << QStringLiteral("G.-Act.Profesionales") << QStringLiteral("H.-Agrícolas y Ganaderas")
          << QStringLiteral("I.-Rdto.Art.70.2 letra b") << QStringLiteral("J.-Derechos Imagen") << QStringLiteral("K.-Premios")
          << QStringLiteral("L.-Exentas y Dietas");
    else if (modelo == QLatin1String("180"))
        l << QStringLiteral("A.-Rendimientos dinerarios") << QStringLiteral("B.-Rendimientos en especie");
    else if (modelo == QLatin1String("193"))
        l << QStringLiteral("A.-Rdtos partic. fondos entidad") << QStringLiteral("B.-Rdtos cesión terceros capitales")
          << QStringLiteral("D.-Rdtos cesión terceros capitales ent.vinculadas") << QStringLiteral("C.-Otros Rdtos cap.mobiliario");
    else if (modelo == QLatin1String("347"))
        l << QStringLiteral("A.-Compras Mayores de 3.005,06 €") << QStringLiteral("B.-Ventas Mayores de 3.005,06 €")
          << QStringLiteral("C.-Pagos Mediación") << QStringLiteral("D.-Compras fuera de Actividad")
          << QStringLiteral("E.-Subvenciones y Ayudas Públicas") << QStringLiteral("F.-Ventas agencia de Viajes")
          << QStringLiteral("G.-Compras agencia Viajes");
    return l;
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
    if (modelo == QLatin1String("180"))
        return QStringLiteral("5,6");
    if (modelo == QLatin1String("190"))
        return QStringLiteral("6,7,8,9,10");
    if (modelo == QLatin1String("193"))
        return QStringLiteral("6,7,9,10");
    return QStringLiteral("5,6,7,8,9,10,11,12,13,14,15,17,18");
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
    for (int i = 0; i < 7 && i < valores.size(); ++i)
        l.ParamInforme[i + 1] = ParametroInforme{0, Valor(valores.at(i))};
}

bool Ejecuta(const QString &modelo, const QStringList &valores, Recordset &rs)
{
    const QString conn = Mmain::Valores().ConnModelos;
    if (!ComunI::CreaProcedimiento(Procedimiento(modelo), conn, true, QString()))
        return false;
    RegistroProcedimientos::ejecuta(rs, conn, Procedimiento(modelo), ParametrosNombrados(valores));
    return true;
}

}
