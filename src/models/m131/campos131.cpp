// The table of fields of the 131 row: the columns of Mod131 and the editor's controls.
#include "data/valores_programa.h"
#include "models/m131/cls131.h"

namespace {

using C = Cls131;
using namespace Campo;

QVariant ano(const C &r) { return r.edicion().ano(); }
QVariant apli(const C &) { return Mmain::Valores().Apli; }
QVariant dni(const C &r) { return r.CifComu.isNull() ? QStringLiteral("") : r.CifComu; }
QVariant ndni(const C &r) { return r.NdirComu.trimmed().toInt(); }
QVariant ndir(const C &r) { return r.Ndir.trimmed().toInt(); }
QVariant generado(const C &) { return QStringLiteral("G"); }
QVariant fechaCero(const C &) { return TablaCampo::FechaCeroTabla(); }

QString txt(int n) { return QStringLiteral("Txtclave(%1)").arg(n); }
CampoTabla<C> linea(const char *col, int i, double C::*m, int control)
{
    return Importe(QString::fromLatin1(col) + QString::number(i), m).editor(txt(control));
}
// Box nn is control 15 + nn; the entered boxes are read back, the others shown.
CampoTabla<C> caja(int n, double C::*m, bool entrada)
{
    return Importe(QStringLiteral("c%1").arg(n, 2, 10, QLatin1Char('0')), m)
        .editor(txt(15 + n), entrada ? Copia::Ambos : Copia::Muestra);
}

}

const TablaCampos<Cls131> &Cls131::CamposMod131()
{
    static const TablaCampos<C> t = {
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Entero(QStringLiteral("per"), &C::Per).clave(),
        Texto(QStringLiteral("dni"), &C::CifComu, 15).clave().graba(dni),
        Calculada<C>(QStringLiteral("ndni"), TipoColumna::Entero, 0, ndni).clave(),
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta(),
        Calculada<C>(QStringLiteral("ndir"), TipoColumna::Entero, 0, ndir).alta(),
        Entero(QStringLiteral("code"), &C::codE).alta(),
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
        Importe(QStringLiteral("ingre"), &C::Ingre).editor(txt(30), Copia::Muestra),
        Calculada<C>(QStringLiteral("list"), TipoColumna::Texto, 1, generado),
        Calculada<C>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, fechaCero),
        // The lock is the lock routine's: an update never takes back a lock set since the load.
        Marca(QStringLiteral("bloqueo"), &C::Bloqueado).alta(),
    };
    return t;
}
