#include "data/clsimpresos.h"
#include "data/ficini.h"
#include "data/valores_programa.h"

namespace {
QString lee(const QString &clave)
{
    return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo());
}
}

double ClsImpresos::Val(const QString &texto)
{
    int i = 0;
    const int n = int(texto.size());
    while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    QString num;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        num += texto.at(i++);
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.isDigit() && c.unicode() < 128) num += c;
        else if (c == QLatin1Char('.') && !punto) { punto = true; num += c; }
        else break;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

void ClsImpresos::ObtenerValoresIni()
{
    Aplicacion = lee(QStringLiteral("Apli"));
    if (Aplicacion.isEmpty())
        Aplicacion = Mmain::Valores().Apli;
    Empresa = lee(QStringLiteral("EmpO"));
    Modelo = lee(QStringLiteral("NModLibO"));
    Estado = lee(QStringLiteral("EstadoO"));
    Periodo = lee(QStringLiteral("PerO"));
    Mensual = lee(QStringLiteral("EsMensu"));
    if (Mensual != QLatin1String("M"))
        Mensual = QStringLiteral("T");
    CodigoUsuario = lee(QStringLiteral("CodUsu"));
    NombreUsuario = lee(QStringLiteral("NomUsu"));
    Regimen = lee(QStringLiteral("Regimen"));
    CargarSoloEmpresa = Val(Empresa) > 0;
    if (!CargarSoloEmpresa)
        Modelo = lee(QStringLiteral("nmod") + Aplicacion);
    if (Modelo == QLatin1String("110") || Modelo.isEmpty())
        Modelo = QStringLiteral("111");
    else if (Modelo == QLatin1String("370") || Modelo == QLatin1String("310"))
        Modelo = QStringLiteral("303");
}
