/*
 * Turns the stored 180 lines of a declarant into fixed-width records. GeneraFichero180 sets up the
 * query and hands the shared runner the column map, the record builder and the cover-sheet
 * builder. GeneraRegistros180 makes the perceptor records first, since the declarant record at the
 * head carries their count and totals. Values travel in a hash by name and a layout places each
 * name at its position, so a name must be the same in both.
 */
#include "models/m180/fichero180.h"

#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/fichero_aeat.h"
#include "models/comun/resumen_fichero.h"

#include <cmath>

namespace Gen180 {

using namespace FicheroAeat;
using FicheroRetenciones::Declarante;
using FicheroRetenciones::LeeNumero;

namespace {

// Gives the size of an amount in cents, without its sign: 190.25 and -190.25 both give 19025.
// Rounding after the product matters because binary fractions can fall just short: 19.99 * 100 may
// come out under 1999, and a plain cast would give 1998.
qint64 Centimos(double v) { return qint64(std::llround(std::abs(QvaRCom::Redondea(v, 2)) * 100)); }
// With n above 0 just the first n characters are read, which keeps a number within its field: an n
// of 5 turns 1234567 into 12345. With 0 the whole text is read.
qint64 NumeroDe(const QString &t, int n = 0) { return qint64(LeeNumero(n > 0 ? t.left(n) : t)); }

QString Perceptor(const Declarante &d, const Linea180 &l)
{
    const int situ = SituacionInmueble(int(NumeroDe(l.situ)));
    // Both names are cut to 30 characters, the width of their fields, before they are compared.
    // When they match, the town is left blank and the municipality alone is written.
    const bool mismaPoblacion = l.pob.left(30) == l.mun.left(30);
    QHash<QString, Valor> v = ResumenRetenciones::ValoresPerceptor(d, l.nif, l.ape1, l.ape2, l.nom);
    v.insert({
        {QStringLiteral("rep"), FicheroRetenciones::CompletaNif(l.nifr)},
        {QStringLiteral("cpro"), NumeroDe(l.cpro)},
        {QStringLiteral("modalidad"), l.cla == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("base"), l.ertb},
        {QStringLiteral("irp"), l.irp},
        {QStringLiteral("ret"), Centimos(l.ertc)},
        {QStringLiteral("eje"), ResumenRetenciones::Ejercicio(l.eje)},
        {QStringLiteral("situ"), qint64(situ)},
        {QStringLiteral("ref"), situ == 4 ? QString() : l.refcat},
        {QStringLiteral("sig"), l.sig},
        {QStringLiteral("dom"), l.dom},
        {QStringLiteral("tiponum"), l.tiponum},
        {QStringLiteral("num"), NumeroDe(l.num, 5)},
        {QStringLiteral("calific"), l.calific},
        {QStringLiteral("bloque"), l.bloque},
        {QStringLiteral("portal"), l.portal},
        {QStringLiteral("esc"), l.esc},
        {QStringLiteral("pis"), l.pis},
        {QStringLiteral("pue"), l.pue},
        {QStringLiteral("comple"), l.comple},
        {QStringLiteral("pob"), mismaPoblacion ? QString() : l.pob},
        {QStringLiteral("mun"), l.mun},
        {QStringLiteral("codmun"), NumeroDe(l.codmun, 5)},
        {QStringLiteral("cproinm"), NumeroDe(l.cproInm, 2)},
        {QStringLiteral("cposinm"), NumeroDe(l.cposInm, 5)},
    });
    // Built once, so it may hold positions and names but no data of a line. The first number is
    // the starting position, and each field starts where the one before ends: the base at 79 takes
    // 14 places, a sign, 11 whole digits and 2 decimals, and the rate follows at 93. Changing a
    // width shifts all that comes after.
    static const Diseno diseno = ResumenRetenciones::CabeceraPerceptor(QStringLiteral("180")) + Diseno{
        Digitos(76, 2, QStringLiteral("cpro")),    TalCual(78, 1, QStringLiteral("modalidad")),
        ImporteConSigno(79, 11, 2, QStringLiteral("base")), Importe(93, 2, 2, QStringLiteral("irp")),
        Digitos(97, 13, QStringLiteral("ret")),    TalCual(110, 4, QStringLiteral("eje")),
        Digitos(114, 1, QStringLiteral("situ")),   Texto(115, 20, QStringLiteral("ref")),
        Texto(135, 5, QStringLiteral("sig")),      Texto(140, 50, QStringLiteral("dom")),
        Texto(190, 3, QStringLiteral("tiponum")),  Digitos(193, 5, QStringLiteral("num")),
        Texto(198, 3, QStringLiteral("calific")),  Texto(201, 3, QStringLiteral("bloque")),
        Texto(204, 3, QStringLiteral("portal")),   Texto(207, 3, QStringLiteral("esc")),
        Texto(210, 3, QStringLiteral("pis")),      Texto(213, 3, QStringLiteral("pue")),
        Texto(216, 40, QStringLiteral("comple")),  Texto(256, 30, QStringLiteral("pob")),
        Texto(286, 30, QStringLiteral("mun")),     Digitos(316, 5, QStringLiteral("codmun")),
        Digitos(321, 2, QStringLiteral("cproinm")), Digitos(323, 5, QStringLiteral("cposinm")),
    };
    return Registro(diseno, DeValores(v));
}

// The query's columns into a line: the stored line's, then its property's.
const ResumenRetenciones::ColumnasLinea<Linea180> &Columnas()
{
    using L = Linea180;
    // The names must match the select list of GeneraFichero180. b180_cpro belongs to the
    // perceptor, while cpro and cpos come from the property's row, hence cproInm and cposInm.
    static const ResumenRetenciones::ColumnasLinea<L> c{
        {"b180_cod", &L::cod},   {"b180_nif", &L::nif},   {"b180_nifr", &L::nifr},     {"b180_cpro", &L::cpro},
        {"b180_ape1", &L::ape1}, {"b180_ape2", &L::ape2}, {"b180_nom", &L::nom},       {"b180_cla", &L::cla},
        {"b180_refcat", &L::refcat}, {"b180ertb", &L::ertb}, {"b180ertc", &L::ertc},   {"b180_irp", &L::irp},
        {"b180_eje", &L::eje},   {"situ", &L::situ},      {"sig", &L::sig},             {"dom", &L::dom},
        {"tiponum", &L::tiponum}, {"num", &L::num},       {"calific", &L::calific},     {"bloque", &L::bloque},
        {"portal", &L::portal},  {"esc", &L::esc},        {"pis", &L::pis},             {"pue", &L::pue},
        {"comple", &L::comple},  {"pob", &L::pob},        {"mun", &L::mun},             {"codmun", &L::codmun},
        {"cpro", &L::cproInm},   {"cpos", &L::cposInm},
    };
    return c;
}

}

int SituacionInmueble(int situacion) { return situacion == 5 ? 4 : situacion; }

QStringList GeneraRegistros180(const Declarante &d, const QString &tipo, const QString &anterior, const QList<Linea180> &lineas)
{
    QStringList perceptores;
    double base = 0, ret = 0;
    for (const Linea180 &l : lineas) {
        // A line is skipped when both amounts are 0; with a base of 0 and a withholding of 50 it
        // is still written. Skipped lines stay out of the count too, as perceptores.size() is
        // taken after the loop.
        if (l.ertb == 0 && l.ertc == 0)
            continue;
        perceptores << Perceptor(d, l);
        base += l.ertb;
        ret += l.ertc;
    }
    QHash<QString, Valor> v = FicheroRetenciones::ValoresDeclarante(d, tipo, anterior, perceptores.size());
    v.insert({{QStringLiteral("contacto"), d.contacto}, {QStringLiteral("base"), base}, {QStringLiteral("ret"), Centimos(ret)}});
    // The base takes positions 145 to 160 and the withholding 161 to 175. The model's descriptor
    // names those same ranges for P02 and P03, so the two must change together.
    static const Diseno cabecera = ResumenRetenciones::CabeceraDeclarante(QStringLiteral("180")) + Diseno{
        ImporteConSigno(145, 13, 2, QStringLiteral("base")), Digitos(161, 15, QStringLiteral("ret")),
    };
    QStringList r{Registro(cabecera, DeValores(v))};
    r << perceptores;
    return r;
}

QString Caratula180(const Declarante &d, const QDate &f)
{
    // An invalid date gives 0 for year, month and day instead of failing. The province is the
    // first two digits of the postal code, 28 for 28013.
    const QHash<QString, Valor> v{
        {QStringLiteral("ano"), Edition::actual().ano()},
        {QStringLiteral("nif"), d.nif},
        {QStringLiteral("chc"), NumeroDe(d.chc)},
        {QStringLiteral("sig"), d.sig},
        {QStringLiteral("dir"), d.dir},
        {QStringLiteral("num"), NumeroDe(d.num)},
        {QStringLiteral("pob"), d.pob},
        {QStringLiteral("pro"), NumeroDe(d.cpos.left(2))},
        {QStringLiteral("cpos"), NumeroDe(d.cpos)},
        {QStringLiteral("a"), qint64(f.isValid() ? f.year() : 0)},
        {QStringLiteral("m"), qint64(f.isValid() ? f.month() : 0)},
        {QStringLiteral("d"), qint64(f.isValid() ? f.day() : 0)},
        {QStringLiteral("firmante"), d.firmante},
        {QStringLiteral("cargo"), d.cargo},
    };
    static const Diseno diseno{
        Constante(1, QStringLiteral("1180")), Digitos(5, 4, QStringLiteral("ano")), Nif(9, 9, QStringLiteral("nif")),
        Digitos(18, 5, QStringLiteral("chc")), Texto(23, 2, QStringLiteral("sig")), Texto(25, 20, QStringLiteral("dir")),
        Digitos(45, 5, QStringLiteral("num")), Texto(50, 12, QStringLiteral("pob")), Digitos(62, 2, QStringLiteral("pro")),
        Digitos(64, 5, QStringLiteral("cpos")), Digitos(69, 4, QStringLiteral("a")), Digitos(73, 2, QStringLiteral("m")),
        Digitos(75, 2, QStringLiteral("d")), Texto(77, 30, QStringLiteral("firmante")), Texto(107, 25, QStringLiteral("cargo")),
    };
    return Compone(diseno, DeValores(v), 151);
}

bool GeneraFichero180(PeticionListado &peticion)
{
    const QString refcat = DirCon::Tabla(Mmain::Valores().ConnModelos, QStringLiteral("zavoruzadi"), QStringLiteral("refcat"));
    FicheroRetenciones::EjecucionFichero e;
    e.modelo = QStringLiteral("180");
    // The left join keeps a line whose reference has no property row; its property columns then
    // come back null. The order puts the company codes of one NIF together, and COALESCE makes a
    // null sort as an empty text. The three placeholders are the NIF, the application and the
    // year, in that order.
    e.consulta = QStringLiteral("SELECT m.emp, m.cif, m.b180_cod, m.b180_nif, m.b180_nifr, m.b180_cpro, m.b180_ape1, "
                                "m.b180_ape2, m.b180_nom, m.b180_cla, m.b180ertb, m.b180ertc, m.b180_irp, m.b180_eje, "
                                "m.b180_refcat, r.situ, r.sig, r.dom, r.tiponum, r.num, r.calific, r.bloque, r.portal, "
                                "r.esc, r.pis, r.pue, r.pob, r.codmun, r.mun, r.comple, r.cpro, r.cpos FROM mod180 m "
                                "LEFT JOIN %1 r ON r.ref = m.b180_refcat WHERE m.cif = ? AND m.apli = ? AND m.ano = ? "
                                "ORDER BY m.cif, COALESCE(m.b180_cla, ''), COALESCE(m.b180_nif, ''), COALESCE(r.ref, ''), "
                                "m.b180_eje, m.emp, m.b180_cod")
                     .arg(refcat);
    e.caratula = Caratula180;
    return ResumenRetenciones::GeneraFicheros(e, peticion, Columnas(), GeneraRegistros180);
}

}
