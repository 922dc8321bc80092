#include "models/m193/fichero193.h"

#include "common/declarante.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/comun/fichero_aeat.h"

#include <cmath>

namespace Gen193 {

using namespace FicheroAeat;
using FicheroRetenciones::Declarante;
using FicheroRetenciones::LeeNumero;

namespace {

qint64 NumeroDe(const QString &t) { return qint64(LeeNumero(t)); }

bool MismoGrupo(const Linea193 &a, const Linea193 &b)
{
    return a.nif == b.nif && a.cla == b.cla && a.eje == b.eje && a.cif == b.cif && a.scla == b.scla && a.tip == b.tip;
}

struct Grupo {
    Linea193 ultima;
    double imp = 0, base = 0, ret = 0, red = 0, pena = 0;
    double baseTotal = 0, retTotal = 0;   // rounded per line, for the declarant's totals
};

QString Perceptor(const Declarante &d, const Grupo &g)
{
    const int ano = Edition::actual().ano();
    const Linea193 &l = g.ultima;
    QString junto = l.ape1 + QLatin1Char(' ') + l.ape2 + QLatin1Char(' ') + l.nom;
    const QHash<QString, Valor> v{
        {QStringLiteral("ano"), ano},
        {QStringLiteral("nif"), d.nif},
        {QStringLiteral("per"), FicheroRetenciones::CompletaNif(l.nif)},
        {QStringLiteral("rep"), l.nifr},
        {QStringLiteral("nombre"), ComunMod::QuitaEspacios(junto)},
        {QStringLiteral("cpro"), NumeroDe(l.cpro)},
        {QStringLiteral("cla"), l.cla},
        {QStringLiteral("scla"), NumeroDe(l.scla)},
        {QStringLiteral("eje"), l.eje == ano ? QStringLiteral("0000") : QStringLiteral("%1").arg(l.eje, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("tip"), NumeroDe(l.tip)},
        {QStringLiteral("imp"), g.imp},
        {QStringLiteral("red"), g.red},
        {QStringLiteral("base"), g.base},
        {QStringLiteral("por"), l.por},
        {QStringLiteral("ret"), g.ret},
        {QStringLiteral("pena"), g.pena},
    };
    static const Diseno diseno{
        Constante(1, QStringLiteral("2193")),    Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),        Nif(18, 9, QStringLiteral("per")),
        Nif(27, 9, QStringLiteral("rep")),       Texto(36, 40, QStringLiteral("nombre")),
        Digitos(77, 2, QStringLiteral("cpro")),  Constante(79, QStringLiteral("0")),
        Texto(92, 1, QStringLiteral("cla")),     Digitos(93, 2, QStringLiteral("scla")),
        Constante(95, QStringLiteral("0")),      TalCual(118, 4, QStringLiteral("eje")),
        Digitos(122, 1, QStringLiteral("tip")),  Importe(123, 11, 2, QStringLiteral("imp")),
        Importe(139, 11, 2, QStringLiteral("red")), Importe(152, 11, 2, QStringLiteral("base")),
        Importe(165, 2, 2, QStringLiteral("por")), Importe(169, 11, 2, QStringLiteral("ret")),
        Importe(182, 9, 2, QStringLiteral("pena")), Constante(208, QStringLiteral("S") + QString(40, QLatin1Char('0'))),
    };
    return Registro(diseno, DeValores(v));
}

QList<Linea193> LeeLineas(Recordset &rs)
{
    auto t = [&](const char *c) { return FicheroRetenciones::Texto(rs, c); };
    auto n = [&](const char *c) { return FicheroRetenciones::Numero(rs, c); };
    QList<Linea193> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea193 x;
        x.cod = int(n("b193_cod"));
        x.cif = t("cif");
        x.nif = t("b193_nif");
        x.nifr = t("b193_nifr");
        x.ape1 = t("b193_ape1");
        x.ape2 = t("b193_ape2");
        x.nom = t("b193_nom");
        x.cpro = t("b193_cpro");
        x.cla = t("b193_cla");
        x.scla = t("b193_scla");
        x.tip = t("b193_tip");
        x.eje = int(n("b193_eje"));
        x.imp = n("b193_imp");
        x.red = n("b193_red");
        x.base = n("b193_base");
        x.por = n("b193_por");
        x.ret = n("b193_ret");
        x.pena = n("b193_pena");
        l << x;
    }
    return l;
}

}

QStringList GeneraRegistros193(const Declarante &d, const QString &tipo, const QString &anterior, const QList<Linea193> &lineas)
{
    QList<Grupo> grupos;
    Grupo g;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const Linea193 &l = lineas.at(i);
        if (l.cod == 999999)
            continue;
        g.ultima = l;
        g.imp += l.imp;
        g.base += l.base;
        g.ret += l.ret;
        g.red += l.red;
        g.pena += l.pena;
        g.baseTotal += QvaRCom::Redondea(l.base, 2);
        g.retTotal += std::abs(l.ret);
        qsizetype j = i + 1;
        while (j < lineas.size() && lineas.at(j).cod == 999999)
            ++j;
        if (j < lineas.size() && MismoGrupo(l, lineas.at(j)))
            continue;
        if (g.imp != 0 || g.base != 0 || g.ret != 0 || g.red != 0 || g.pena != 0)
            grupos << g;
        g = Grupo();
    }
    double base = 0, ret = 0;
    QStringList perceptores;
    for (const Grupo &x : std::as_const(grupos)) {
        perceptores << Perceptor(d, x);
        base += x.baseTotal;
        ret += x.retTotal;
    }
    QHash<QString, Valor> v = FicheroRetenciones::ValoresDeclarante(d, tipo, anterior, perceptores.size());
    v.insert(QStringLiteral("firmante"), d.firmante);
    v.insert(QStringLiteral("base"), QvaRCom::Redondea(base, 2));
    v.insert(QStringLiteral("ret"), QvaRCom::Redondea(ret, 2));
    static const Diseno cabecera{
        Constante(1, QStringLiteral("1193")), Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),     Texto(18, 40, QStringLiteral("nombre")),
        Constante(58, QStringLiteral("T")),   Digitos(59, 9, QStringLiteral("tel")),
        Texto(68, 40, QStringLiteral("firmante")), Constante(108, QStringLiteral("1930000000000")),
        TalCual(121, 1, QStringLiteral("comple")), TalCual(122, 1, QStringLiteral("susti")),
        Digitos(123, 13, QStringLiteral("anterior")), Digitos(136, 9, QStringLiteral("cuenta")),
        Importe(145, 13, 2, QStringLiteral("base")), Importe(160, 13, 2, QStringLiteral("ret")),
        Constante(175, QString(15, QLatin1Char('0'))), Constante(220, QString(15, QLatin1Char('0'))),
        Constante(235, QStringLiteral("S")),
    };
    QStringList r{Registro(cabecera, DeValores(v))};
    r << perceptores;
    return r;
}

bool GeneraFichero193(PeticionListado &peticion)
{
    QList<Linea193> lineas;
    FicheroRetenciones::EjecucionFichero e;
    e.modelo = QStringLiteral("193");
    e.tabla = QStringLiteral("mod193");
    // Each combination of perceptor, key, subkey, type and year in consecutive rows.
    e.consulta = QStringLiteral("SELECT * FROM mod193 WHERE cif = ? AND apli = ? AND ano = ? ORDER BY cif, "
                                "COALESCE(b193_cla, ''), COALESCE(b193_nif, ''), COALESCE(b193_scla, ''), "
                                "COALESCE(b193_tip, ''), b193_eje, emp, b193_cod");
    e.modoDeLaPeticion = false;
    e.hastaDeLaPeticion = false;
    e.relacionSiempre = true;
    e.leeLineas = [&](Recordset &rs) { lineas = LeeLineas(rs); };
    e.registros = [&](const Declarante &d, const QString &tipo, const QString &anterior) {
        return GeneraRegistros193(d, tipo, anterior, lineas);
    };
    return FicheroRetenciones::GeneraFicheros(e, peticion);
}

}
