// The table of fields of the 349 line: the columns of Mod349.
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m349/cls349.h"

namespace {

using C = Cls349;
using namespace Campo;

constexpr int kNif = 15;
constexpr int kNombre = 160;

QVariant ano(const C &r) { return r.edicion().ano(); }
QVariant apli(const C &) { return Mmain::Valores().Apli; }
QVariant ndir(const C &r) { return r.Ndir.trimmed().toInt(); }
QVariant recti(const C &r) { return r.Recti.isEmpty() ? QStringLiteral("N") : r.Recti.left(1); }
QVariant generado(const C &) { return QStringLiteral("G"); }
QVariant nulo(const C &) { return QVariant(); }
// The last day of the period: of the quarter for "T", of the month for any other
// kind; the annual period 0 has none (the zero date).
QVariant finPeriodo(const C &r)
{
    const QDate d = QvaRCom::FechaPeriodo(r.Per, r.edicion().ano(), false, QString(), r.Mensu != QLatin1String("T"));
    return QvaRCom::EsFechaCero(d) ? TablaCampo::FechaCeroTabla() : d;
}
// The insert keeps the case of the texts and the first 50 characters of a name;
// an update writes the NIFs, names and corrected period in capitals, the names whole.
QString texto(const C &r, const QString &s, int ancho, int anchoAlta = 0)
{
    const QString t = QvaRCom::Corta(r.Anadir ? (anchoAlta > 0 ? QvaRCom::Corta(s, anchoAlta) : s) : s.toUpper(), ancho);
    return t.isNull() ? QStringLiteral("") : t;
}
QVariant nif(const C &r) { return texto(r, r.NifPer, kNif); }
QVariant nombre(const C &r) { return texto(r, r.Nombre, kNombre, C::kLongitudNombreAlta); }
QVariant nifSujeto(const C &r) { return texto(r, r.NifSujeto, kNif); }
QVariant nombreSujeto(const C &r) { return texto(r, r.NombreSujeto, kNombre, C::kLongitudNombreAlta); }
QVariant periodoRecti(const C &r) { return texto(r, r.PeriodoRecti, 2); }

}

const TablaCampos<Cls349> &Cls349::CamposMod349()
{
    static const TablaCampos<C> t = {
        // The line's key.
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Entero(QStringLiteral("per"), &C::Per).clave(),
        Texto(QStringLiteral("mensu"), &C::Mensu, 1).clave(),
        Entero(QStringLiteral("b349_lin"), &C::NunLin).clave(),
        // Written by the insert only.
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta(),
        Calculada<C>(QStringLiteral("ndir"), TipoColumna::Entero, 0, ndir).alta(),
        Texto(QStringLiteral("recti"), &C::Recti, 1).alta().graba(recti),
        Texto(QStringLiteral("b349_tipo"), &C::Tipo, 1).alta(),
        Calculada<C>(QStringLiteral("fecper"), TipoColumna::Fecha, 0, finPeriodo).alta(),
        Texto(QStringLiteral("camper"), &C::CambioPeriodicidad, 1).alta(),
        Calculada<C>(QStringLiteral("list"), TipoColumna::Texto, 1, generado).alta(),
        // The operator and amounts, written by every save.
        Texto(QStringLiteral("b349_pais"), &C::Pais, 2),
        Texto(QStringLiteral("b349_nif"), &C::NifPer, kNif).graba(nif),
        Texto(QStringLiteral("b349_nombr"), &C::Nombre, kNombre).graba(nombre),
        Importe(QStringLiteral("b349_base"), &C::Base),
        Importe(QStringLiteral("b349_n1"), &C::BaseRecti),
        Texto(QStringLiteral("b349_ejer"), &C::EjerRecti, 4),
        Texto(QStringLiteral("b349_prec"), &C::PeriodoRecti, 2).graba(periodoRecti),
        Texto(QStringLiteral("b349_paiss"), &C::PaisSujeto, 2),
        Texto(QStringLiteral("b349_nifs"), &C::NifSujeto, kNif).graba(nifSujeto),
        Texto(QStringLiteral("b349_nombrs"), &C::NombreSujeto, kNombre).graba(nombreSujeto),
        Marca(QStringLiteral("bloqueo"), &C::Bloqueado),
        // Columns of every return that no line save writes.
        Calculada<C>(QStringLiteral("error"), TipoColumna::Texto, 1, nulo).nunca(),
        Calculada<C>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, nulo).nunca(),
        Calculada<C>(QStringLiteral("comdev"), TipoColumna::Texto, 1, nulo).nunca(),
        Calculada<C>(QStringLiteral("ingre"), TipoColumna::Importe, 0, nulo).nunca(),
        Calculada<C>(QStringLiteral("csv"), TipoColumna::Texto, 20, nulo).nunca(),
    };
    return t;
}
