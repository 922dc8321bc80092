/*
 * Writes the closing values of a run into section Confi of kardo.ini. Every write goes through
 * graba, which turns a failure into ErrorIni, so the remaining keys of that call are not written.
 */
#include "app/clsimpresos.h"
#include "data/ficini.h"
#include "data/valores_programa.h"

namespace {
void graba(const QString &clave, const QString &valor)
{
    if (!FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniKardo()))
        throw ErrorIni(0, QStringLiteral("Grabar Valor en Fichero INI"),
                       QStringLiteral("No se puede escribir en el Fichero INI"), Mmain::IniKardo());
}
}

namespace Mmain {

void GrabaModeloMostrado(const QString &modelo)
{
    // The key follows the current application: with Apli "N", model "190" is stored under "nmodN".
    // An empty model stores "111", as "999" does.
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
