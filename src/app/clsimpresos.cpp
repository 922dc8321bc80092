#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "data/ficini.h"

namespace {
const QString kConfi = QStringLiteral("Confi");

QString lee(const QString &clave)
{
    return FicIni::LeerValorIni(kConfi, clave, Mmain::IniKardo());
}

void graba(const QString &clave, const QString &valor)
{
    if (!FicIni::GrabarValorIni(Valor(kConfi), clave, valor, Mmain::IniKardo()))
        throw ErrorIni(0, QStringLiteral("Grabar Valor en Fichero INI"),
                       QStringLiteral("No se puede escribir en el Fichero INI"), Mmain::IniKardo());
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

namespace Mmain {

void GrabaModeloMostrado(const QString &modelo)
{
    graba(QStringLiteral("nmod") + Valores().Apli,
          modelo == QLatin1String("999") || modelo.isEmpty() ? QStringLiteral("111") : modelo);
}

void GrabaDescargaPrincipal()
{
    graba(QStringLiteral("NModLibO"), QString());
    graba(QStringLiteral("EstadoO"), QStringLiteral("G"));
    graba(QStringLiteral("PerO"), QString());
    graba(QStringLiteral("EmpO"), QString());
    graba(QStringLiteral("EmpNom"), QString());
}

void GrabaCierreMarco()
{
    graba(QStringLiteral("CodUsu"), QString());
}

}
