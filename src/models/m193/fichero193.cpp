/*
 * Turns the stored lines of a declarant into the records of the 193 file. GeneraFichero193 sets
 * the query and hands it, with the column map and GeneraRegistros193, to the shared generator.
 * GeneraRegistros193 sums neighbouring lines of one combination into a Grupo, has Perceptor format
 * each group kept, and builds the declarant record last because it needs their count and totals.
 * Only neighbours are compared, so the result depends on the order of the lines.
 */
#include "models/m193/fichero193.h"

#include "common/declarante.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/comun/fichero_aeat.h"
#include "models/comun/resumen_fichero.h"

#include <cmath>

namespace Gen193 {

using namespace FicheroAeat;
using FicheroRetenciones::Declarante;
using FicheroRetenciones::LeeNumero;

namespace {

// The cast drops any decimals; a subkey "04" becomes the number 4.
qint64 NumeroDe(const QString &t) { return qint64(LeeNumero(t)); }

// Percentage and line code are not compared: two lines at 19 and 21 with the rest equal share one
// record. The six members compared are the first six the query sorts by; a change here needs the
// same change there.
bool MismoGrupo(const Linea193 &a, const Linea193 &b)
{
    return a.nif == b.nif && a.cla == b.cla && a.eje == b.eje && a.cif == b.cif && a.scla == b.scla && a.tip == b.tip;
}

struct Grupo {
    // Supplies what is not summed, such as names, province and percentage. With lines at 19 and
    // then 21, the record carries 21.
    Linea193 ultima;
    double imp = 0, base = 0, ret = 0, red = 0, pena = 0;
    double baseTotal = 0, retTotal = 0;   // rounded per line, for the declarant's totals
};

QString Perceptor(const Declarante &d, const Grupo &g)
{
    const Linea193 &l = g.ultima;
    QHash<QString, Valor> v = ResumenRetenciones::ValoresPerceptor(d, l.nif, l.ape1, l.ape2, l.nom);
    // Joins these to the common values; a key already present takes the new value.
    v.insert({
        {QStringLiteral("rep"), l.nifr},
        {QStringLiteral("cpro"), NumeroDe(l.cpro)},
        {QStringLiteral("cla"), l.cla},
        {QStringLiteral("scla"), NumeroDe(l.scla)},
        {QStringLiteral("eje"), ResumenRetenciones::Ejercicio(l.eje)},
        {QStringLiteral("tip"), NumeroDe(l.tip)},
        {QStringLiteral("imp"), g.imp},
        {QStringLiteral("red"), g.red},
        {QStringLiteral("base"), g.base},
        {QStringLiteral("por"), l.por},
        {QStringLiteral("ret"), g.ret},
        {QStringLiteral("pena"), g.pena},
    });
    // Entries give a start position and a length, amounts as whole digits plus decimals.
    // Importe(152, 11, 2) fills 13 places, 152 to 164, and the next field starts at 165, so a
    // changed width moves what follows. The layout is static and shared by all perceptors: their
    // data must come through v, not through a constant.
    static const Diseno diseno = ResumenRetenciones::CabeceraPerceptor(QStringLiteral("193")) + Diseno{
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

const ResumenRetenciones::ColumnasLinea<Linea193> &Columnas()
{
    using L = Linea193;
    static const ResumenRetenciones::ColumnasLinea<L> c{
        {"b193_cod", &L::cod},   {"cif", &L::cif},        {"b193_nif", &L::nif},   {"b193_nifr", &L::nifr},
        {"b193_ape1", &L::ape1}, {"b193_ape2", &L::ape2}, {"b193_nom", &L::nom},   {"b193_cpro", &L::cpro},
        {"b193_cla", &L::cla},   {"b193_scla", &L::scla}, {"b193_tip", &L::tip},   {"b193_eje", &L::eje},
        {"b193_imp", &L::imp},   {"b193_red", &L::red},   {"b193_base", &L::base}, {"b193_por", &L::por},
        {"b193_ret", &L::ret},   {"b193_pena", &L::pena},
    };
    return c;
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
        // Looks past placeholder rows to the next real line, so that one lying inside a
        // combination does not split it. For lines A, A, 999999, A, B the first group closes at
        // the third A.
        qsizetype j = i + 1;
        while (j < lineas.size() && lineas.at(j).cod == 999999)
            ++j;
        if (j < lineas.size() && MismoGrupo(l, lineas.at(j)))
            continue;
        // The test is on the sums: lines that cancel out in all five amounts give no record, and
        // their share of the declarant's totals is dropped with them.
        if (g.imp != 0 || g.base != 0 || g.ret != 0 || g.red != 0 || g.pena != 0)
            grupos << g;
        // Also needed after a group left out, or its sums would run into the next one.
        g = Grupo();
    }
    double base = 0, ret = 0;
    QStringList perceptores;
    for (const Grupo &x : std::as_const(grupos)) {
        perceptores << Perceptor(d, x);
        base += x.baseTotal;
        ret += x.retTotal;
    }
    // The count is that of the records just made, so groups left out are not in it.
    QHash<QString, Valor> v = FicheroRetenciones::ValoresDeclarante(d, tipo, anterior, perceptores.size());
    // The contact of the 193 is its signatory.
    v.insert({{QStringLiteral("contacto"), d.firmante},
              {QStringLiteral("base"), QvaRCom::Redondea(base, 2)},
              {QStringLiteral("ret"), QvaRCom::Redondea(ret, 2)}});
    static const Diseno cabecera = ResumenRetenciones::CabeceraDeclarante(QStringLiteral("193")) + Diseno{
        Importe(145, 13, 2, QStringLiteral("base")), Importe(160, 13, 2, QStringLiteral("ret")),
        Constante(175, QString(15, QLatin1Char('0'))), Constante(220, QString(15, QLatin1Char('0'))),
        Constante(235, QStringLiteral("S")),
    };
    // The declarant record opens the list although it is built last.
    QStringList r{Registro(cabecera, DeValores(v))};
    r << perceptores;
    return r;
}

bool GeneraFichero193(PeticionListado &peticion)
{
    FicheroRetenciones::EjecucionFichero e;
    e.modelo = QStringLiteral("193");
    // Each combination of perceptor, key, subkey, type and year in consecutive rows.
    e.consulta = QStringLiteral("SELECT * FROM mod193 WHERE cif = ? AND apli = ? AND ano = ? ORDER BY cif, "
                                "COALESCE(b193_cla, ''), COALESCE(b193_nif, ''), COALESCE(b193_scla, ''), "
                                "COALESCE(b193_tip, ''), b193_eje, emp, b193_cod");
    e.modoDeLaPeticion = false;
    e.hastaDeLaPeticion = false;
    e.relacionSiempre = true;
    return ResumenRetenciones::GeneraFicheros(e, peticion, Columnas(), GeneraRegistros193);
}

}
