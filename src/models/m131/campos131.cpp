// The table of fields of the 131 row: the columns of Mod131 and the editor's controls.
#include "models/m131/cls131.h"

namespace {

using C = Cls131;
using namespace Campo;

QString txt(int n) { return QStringLiteral("Txtclave(%1)").arg(n); }
CampoTabla<C> linea(const char *col, int i, double C::*m, int control)
{
    return Importe(QString::fromLatin1(col) + QString::number(i), m).editor(txt(control));
}
// Box nn is control 15 + nn; the entered boxes are read back, the others shown.
CampoTabla<C> caja(int n, double C::*m, bool entrada)
{
    // Box 3 is Txtclave(18) and box 14 is Txtclave(29), which leaves Txtclave(30) for ingre. A
    // calculated box is not read back, so text left in the window cannot replace the calculated
    // figure.
    return CamposPago::caja<C>(n, m, txt(15 + n), entrada ? Copia::Ambos : Copia::Muestra);
}

TablaCampos<C> campos()
{
    TablaCampos<C> t = CamposPago::cabecera<C>();
    const TablaCampos<C> resto = {
        Texto(QStringLiteral("iae1"), &C::Iae1, 10).editor(QStringLiteral("txtEpi(1)")),
        Texto(QStringLiteral("iae2"), &C::Iae2, 10).editor(QStringLiteral("txtEpi(2)")),
        Texto(QStringLiteral("iae3"), &C::Iae3, 10).editor(QStringLiteral("txtEpi(3)")),
        Texto(QStringLiteral("iae4"), &C::Iae4, 10).editor(QStringLiteral("txtEpi(4)")),
        Texto(QStringLiteral("iae5"), &C::Iae5, 10).editor(QStringLiteral("txtEpi(5)")),
        linea("cuo", 1, &C::Cuo1, 1), linea("cuo", 2, &C::Cuo2, 4), linea("cuo", 3, &C::Cuo3, 7),
        linea("cuo", 4, &C::Cuo4, 10), linea("cuo", 5, &C::Cuo5, 13),
        linea("porc", 1, &C::Porc1, 2), linea("porc", 2, &C::Porc2, 5), linea("porc", 3, &C::Porc3, 8),
        linea("porc", 4, &C::Porc4, 11), linea("porc", 5, &C::Porc5, 14),
        linea("rdo", 1, &C::Rdo1, 3), linea("rdo", 2, &C::Rdo2, 6), linea("rdo", 3, &C::Rdo3, 9),
        linea("rdo", 4, &C::Rdo4, 12), linea("rdo", 5, &C::Rdo5, 15),
        caja(1, &C::C01, false), caja(2, &C::C02, false), caja(3, &C::C03, true), caja(4, &C::C04, false),
        caja(5, &C::C05, true), caja(6, &C::C06, false), caja(7, &C::C07, false), caja(8, &C::C08, true),
        caja(9, &C::C09, true), caja(10, &C::C10, false), caja(11, &C::C11, true), caja(12, &C::C12, true),
        caja(13, &C::C13, false), caja(14, &C::C14, true),
        Importe<C>(QStringLiteral("ingre"), &C::Ingre).editor(txt(30), Copia::Muestra),
        CamposDeclaracion::estado<C>(),
        CamposDeclaracion::presentacion<C>(),
        CamposDeclaracion::bloqueo<C>(),
    };
    // The common header columns stay in front and the 131's own follow.
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

}

const TablaCampos<Cls131> &Cls131::CamposMod131()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. It holds member pointers and no values, so all records can share it.
    static const TablaCampos<C> t = campos();
    return t;
}
