#include "models/m180/fichero180.h"

#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/fichero_aeat.h"

#include <cmath>

namespace Gen180 {

using namespace FicheroAeat;
using FicheroRetenciones::Declarante;
using FicheroRetenciones::LeeNumero;

namespace {

qint64 Centimos(double v) { return qint64(std::llround(std::abs(QvaRCom::Redondea(v, 2)) * 100)); }
qint64 NumeroDe(const QString &t, int n = 0) { return qint64(LeeNumero(n > 0 ? t.left(n) : t)); }

QString Perceptor(const Declarante &d, const Linea180 &l)
{
    const int ano = Edition::actual().ano();
    const int situ = SituacionInmueble(int(NumeroDe(l.situ)));
    QString junto = l.ape1 + QLatin1Char(' ') + l.ape2 + QLatin1Char(' ') + l.nom;
    const QString nombre = ComunMod::QuitaEspacios(junto);
    const bool mismaPoblacion = l.pob.left(30) == l.mun.left(30);
    const QHash<QString, Valor> v{
        {QStringLiteral("ano"), ano},
        {QStringLiteral("nif"), d.nif},
        {QStringLiteral("per"), FicheroRetenciones::CompletaNif(l.nif)},
        {QStringLiteral("rep"), FicheroRetenciones::CompletaNif(l.nifr)},
        {QStringLiteral("nombre"), nombre},
        {QStringLiteral("cpro"), NumeroDe(l.cpro)},
        {QStringLiteral("modalidad"), l.cla == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("base"), l.ertb},
        {QStringLiteral("irp"), l.irp},
        {QStringLiteral("ret"), Centimos(l.ertc)},
        {QStringLiteral("eje"), l.eje == ano ? QStringLiteral("0000") : QStringLiteral("%1").arg(l.eje, 4, 10, QLatin1Char('0'))},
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
    };
    static const Diseno diseno{
        Constante(1, QStringLiteral("2180")),      Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),          Nif(18, 9, QStringLiteral("per")),
        Nif(27, 9, QStringLiteral("rep")),         Texto(36, 40, QStringLiteral("nombre")),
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

QList<Linea180> LeeLineas(Recordset &rs)
{
    auto t = [&](const char *c) { return FicheroRetenciones::Texto(rs, c); };
    auto n = [&](const char *c) { return FicheroRetenciones::Numero(rs, c); };
    QList<Linea180> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea180 x;
        x.cod = int(n("b180_cod"));
        x.nif = t("b180_nif");
        x.nifr = t("b180_nifr");
        x.cpro = t("b180_cpro");
        x.ape1 = t("b180_ape1");
        x.ape2 = t("b180_ape2");
        x.nom = t("b180_nom");
        x.cla = t("b180_cla");
        x.refcat = t("b180_refcat");
        x.ertb = n("b180ertb");
        x.ertc = n("b180ertc");
        x.irp = n("b180_irp");
        x.eje = int(n("b180_eje"));
        x.situ = t("situ");
        x.sig = t("sig");
        x.dom = t("dom");
        x.tiponum = t("tiponum");
        x.num = t("num");
        x.calific = t("calific");
        x.bloque = t("bloque");
        x.portal = t("portal");
        x.esc = t("esc");
        x.pis = t("pis");
        x.pue = t("pue");
        x.comple = t("comple");
        x.pob = t("pob");
        x.mun = t("mun");
        x.codmun = t("codmun");
        x.cproInm = t("cpro");
        x.cposInm = t("cpos");
        l << x;
    }
    return l;
}

}

int SituacionInmueble(int situacion) { return situacion == 5 ? 4 : situacion; }

QStringList GeneraRegistros180(const Declarante &d, const QString &tipo, const QString &anterior, const QList<Linea180> &lineas)
{
    QStringList perceptores;
    double base = 0, ret = 0;
    for (const Linea180 &l : lineas) {
        if (l.ertb == 0 && l.ertc == 0)
            continue;
        perceptores << Perceptor(d, l);
        base += l.ertb;
        ret += l.ertc;
    }
    QHash<QString, Valor> v = FicheroRetenciones::ValoresDeclarante(d, tipo, anterior, perceptores.size());
    v.insert(QStringLiteral("contacto"), d.contacto);
    v.insert(QStringLiteral("base"), base);
    v.insert(QStringLiteral("ret"), Centimos(ret));
    static const Diseno cabecera{
        Constante(1, QStringLiteral("1180")), Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),     Texto(18, 40, QStringLiteral("nombre")),
        Constante(58, QStringLiteral("T")),   Digitos(59, 9, QStringLiteral("tel")),
        Texto(68, 40, QStringLiteral("contacto")), Constante(108, QStringLiteral("1800000000000")),
        TalCual(121, 1, QStringLiteral("comple")), TalCual(122, 1, QStringLiteral("susti")),
        Digitos(123, 13, QStringLiteral("anterior")), Digitos(136, 9, QStringLiteral("cuenta")),
        ImporteConSigno(145, 13, 2, QStringLiteral("base")), Digitos(161, 15, QStringLiteral("ret")),
    };
    QStringList r{Registro(cabecera, DeValores(v))};
    r << perceptores;
    return r;
}

QString Caratula180(const Declarante &d, const QDate &f)
{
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
    QList<Linea180> lineas;
    FicheroRetenciones::EjecucionFichero e;
    e.modelo = QStringLiteral("180");
    e.tabla = QStringLiteral("mod180");
    e.consulta = QStringLiteral("SELECT m.emp, m.cif, m.b180_cod, m.b180_nif, m.b180_nifr, m.b180_cpro, m.b180_ape1, "
                                "m.b180_ape2, m.b180_nom, m.b180_cla, m.b180ertb, m.b180ertc, m.b180_irp, m.b180_eje, "
                                "m.b180_refcat, r.situ, r.sig, r.dom, r.tiponum, r.num, r.calific, r.bloque, r.portal, "
                                "r.esc, r.pis, r.pue, r.pob, r.codmun, r.mun, r.comple, r.cpro, r.cpos FROM mod180 m "
                                "LEFT JOIN %1 r ON r.ref = m.b180_refcat WHERE m.cif = ? AND m.apli = ? AND m.ano = ? "
                                "ORDER BY m.cif, COALESCE(m.b180_cla, ''), COALESCE(m.b180_nif, ''), COALESCE(r.ref, ''), "
                                "m.b180_eje, m.emp, m.b180_cod")
                     .arg(refcat);
    e.leeLineas = [&](Recordset &rs) { lineas = LeeLineas(rs); };
    e.registros = [&](const Declarante &d, const QString &tipo, const QString &anterior) {
        return GeneraRegistros180(d, tipo, anterior, lineas);
    };
    e.caratula = Caratula180;
    return FicheroRetenciones::GeneraFicheros(e, peticion);
}

}
