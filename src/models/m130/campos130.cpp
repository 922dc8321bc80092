// The table of fields of the 130 row: the columns of Mod130.
#include "data/valores_programa.h"
#include "models/m130/cls130.h"

namespace {

using C = Cls130;
using namespace Campo;

QVariant ano(const C &r) { return r.edicion().ano(); }
QVariant apli(const C &) { return Mmain::Valores().Apli; }
QVariant dni(const C &r) { return r.CifComu.isNull() ? QStringLiteral("") : r.CifComu; }
QVariant ndni(const C &r) { return r.NdirComu.trimmed().toInt(); }
QVariant ndir(const C &r) { return r.Ndir.trimmed().toInt(); }
QVariant generado(const C &) { return QStringLiteral("G"); }
QVariant fechaCero(const C &) { return TablaCampo::FechaCeroTabla(); }
// A new row has no earlier receipt; later saves write the record's.
QVariant numcomple(const C &r) { return r.Anadir || r.Numcomple.isNull() ? QStringLiteral("") : r.Numcomple; }

CampoTabla<C> caja(int n, double C::*m)
{
    return Importe(QStringLiteral("c%1").arg(n, 2, 10, QLatin1Char('0')), m)
        .editor(QStringLiteral("Txtclave(%1)").arg(n), Copia::Muestra);
}

}

const TablaCampos<Cls130> &Cls130::CamposMod130()
{
    static const TablaCampos<C> t = {
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Entero(QStringLiteral("per"), &C::Per).clave(),
        Texto(QStringLiteral("dni"), &C::CifComu, 15).clave().graba(dni),
        Calculada<C>(QStringLiteral("ndni"), TipoColumna::Entero, 0, ndni).clave(),
        // Written by the insert only: an update keeps them.
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta(),
        Calculada<C>(QStringLiteral("ndir"), TipoColumna::Entero, 0, ndir).alta(),
        Entero(QStringLiteral("code"), &C::codE).alta(),
        Importe(QStringLiteral("gasdif"), &C::GasDif).alta(),
        // The lock is the lock routine's: a save never takes back a lock set since the load.
        Marca(QStringLiteral("bloqueo"), &C::Bloqueado).alta(),
        caja(1, &C::C01), caja(2, &C::C02), caja(3, &C::C03), caja(4, &C::C04), caja(5, &C::C05), caja(6, &C::C06),
        caja(7, &C::C07), caja(8, &C::C08), caja(9, &C::C09), caja(10, &C::C10), caja(11, &C::C11), caja(12, &C::C12),
        caja(13, &C::C13), caja(14, &C::C14), caja(15, &C::C15), caja(16, &C::C16), caja(17, &C::C17), caja(18, &C::C18),
        Importe(QStringLiteral("ingre"), &C::Ingre).editor(QStringLiteral("Txtclave(19)"), Copia::Muestra),
        Calculada<C>(QStringLiteral("list"), TipoColumna::Texto, 1, generado),
        Texto(QStringLiteral("numcomple"), &C::Numcomple, 20).graba(numcomple),
        Calculada<C>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, fechaCero),
    };
    return t;
}
