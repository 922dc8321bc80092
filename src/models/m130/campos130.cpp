// The table of fields of the 130 row: the columns of Mod130.
#include "models/m130/cls130.h"

namespace {

using C = Cls130;
using namespace Campo;

// A new row has no earlier receipt; later saves write the record's.
QVariant numcomple(const C &r) { return r.Anadir || r.Numcomple.isNull() ? QStringLiteral("") : r.Numcomple; }

// Ties box n to its member and to the editor control of the same number: box 7 goes with C07 and
// "Txtclave(7)", the names AsignaValores fills too.
CampoTabla<C> caja(int n, double C::*m) { return CamposPago::caja<C>(n, m, QStringLiteral("Txtclave(%1)").arg(n), Copia::Muestra); }

TablaCampos<C> campos()
{
    // The common heading columns come first and the model's own are appended. The result has no
    // numbered member: Ingre takes control 19, after the eighteen boxes.
    TablaCampos<C> t = CamposPago::cabecera<C>();
    const TablaCampos<C> resto = {
        Importe(QStringLiteral("gasdif"), &C::GasDif).alta(),
        CamposDeclaracion::bloqueo<C>(),
        caja(1, &C::C01), caja(2, &C::C02), caja(3, &C::C03), caja(4, &C::C04), caja(5, &C::C05), caja(6, &C::C06),
        caja(7, &C::C07), caja(8, &C::C08), caja(9, &C::C09), caja(10, &C::C10), caja(11, &C::C11), caja(12, &C::C12),
        caja(13, &C::C13), caja(14, &C::C14), caja(15, &C::C15), caja(16, &C::C16), caja(17, &C::C17), caja(18, &C::C18),
        Importe<C>(QStringLiteral("ingre"), &C::Ingre).editor(QStringLiteral("Txtclave(19)"), Copia::Muestra),
        CamposDeclaracion::estado<C>(),
        Texto<C>(QStringLiteral("numcomple"), &C::Numcomple, 20).graba(numcomple),
        CamposDeclaracion::presentacion<C>(),
    };
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

}

const TablaCampos<Cls130> &Cls130::CamposMod130()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const TablaCampos<C> t = campos();
    return t;
}
