/*
 * Composes the heads of the fixed-width type 1 and type 2 records and the values that go into a
 * perceptor's head. Layouts and values meet through the field names, so "per" or "nombre" has to
 * be spelled alike in both.
 */
#include "models/comun/resumen_fichero.h"

#include "common/declarante.h"
#include "data/edition.h"

namespace ResumenRetenciones {

using namespace FicheroAeat;

Diseno CabeceraDeclarante(const QString &modelo)
{
    // The constant at 108 is the model and ten zeros, 13 characters, so it ends at 120 and the
    // marks start at 121.
    return {
        Constante(1, QStringLiteral("1") + modelo), Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),           Texto(18, 40, QStringLiteral("nombre")),
        Constante(58, QStringLiteral("T")),         Digitos(59, 9, QStringLiteral("tel")),
        Texto(68, 40, QStringLiteral("contacto")),  Constante(108, modelo + QString(10, QLatin1Char('0'))),
        TalCual(121, 1, QStringLiteral("comple")),  TalCual(122, 1, QStringLiteral("susti")),
        Digitos(123, 13, QStringLiteral("anterior")), Digitos(136, 9, QStringLiteral("cuenta")),
    };
}

Diseno CabeceraPerceptor(const QString &modelo)
{
    return {
        Constante(1, QStringLiteral("2") + modelo), Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),           Nif(18, 9, QStringLiteral("per")),
        Nif(27, 9, QStringLiteral("rep")),          Texto(36, 40, QStringLiteral("nombre")),
    };
}

QHash<QString, Valor> ValoresPerceptor(const Declarante &d, const QString &nif, const QString &ape1, const QString &ape2,
                                       const QString &nom)
{
    // An empty second surname leaves two blanks together here, which QuitaEspacios then takes out.
    QString junto = ape1 + QLatin1Char(' ') + ape2 + QLatin1Char(' ') + nom;
    return {
        {QStringLiteral("ano"), Edition::actual().ano()},
        {QStringLiteral("nif"), d.nif},
        {QStringLiteral("per"), FicheroRetenciones::CompletaNif(nif)},
        {QStringLiteral("nombre"), ComunMod::QuitaEspacios(junto)},
    };
}

QString Ejercicio(int eje)
{
    // With 2020 as the fiscal year, 2020 gives "0000" and 2019 gives "2019".
    return eje == Edition::actual().ano() ? QStringLiteral("0000") : QStringLiteral("%1").arg(eje, 4, 10, QLatin1Char('0'));
}

}
