/*
 * Builds the fixed-position text file of the 190, one per declarant NIF. GeneraFichero190 hands
 * its steps to EjecutaFichero as lambdas: unidades picks the NIFs, escribe reads their lines, has
 * Registros turn them into text and writes the file, and marca then files and locks the rows that
 * went into it. Registros touches no database: it joins adjacent lines of the same perceptor into
 * a Grupo, totals the groups and lays out the declarant's record followed by one record per group.
 * That joining relies on the ORDER BY of the query in escribe, so the sort and mismoGrupo have to
 * change together.
 */
#include "models/m190/fichero190.h"

#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valor.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/fichero_retenciones.h"
#include "models/comun/fichero_aeat.h"

#include <QHash>
#include <cmath>
#include <utility>

namespace Mod190 {

using namespace FicheroAeat;

namespace {

// A null column reads as empty text here and as zero in the two helpers below, so the code further
// down does not test for nulls.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double nz(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }
// The conversion drops any decimals instead of rounding: 2.9 reads as 2.
int entero(const Recordset &rs, const char *c) { return int(nz(rs, c)); }

// The index ties three things together: this column list, the widths in kAnchos and
// Linea190::cuentas, which LeeLineas fills in this order. Moving an entry in just one of them
// would print a count in another count's place.
const char *const kCuentas[24] = {"b190_d3",   "b190_d3e",   "b190_dr",    "b190_dre",    "b190_dd33",  "b190_dd33e",
                                  "b190_dmov", "b190_dent",  "b190_dd65",  "b190_dd65e",  "b190_a75",   "b190_a75e",
                                  "b190_a76",  "b190_a76e",  "b190_ad33",  "b190_ad33e",  "b190_amov",  "b190_aent",
                                  "b190_ad65", "b190_ad65e", "b190_compu1", "b190_compu2", "b190_compu3", "b190_hip"};
// Widths of the counts in the additional data.
const int kAnchos[24] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The match is exact, including case and spaces, so callers trim or upper-case the text first.
bool en(const QString &s, std::initializer_list<const char *> l)
{
    for (const char *x : l)
        if (s == QLatin1String(x))
            return true;
    return false;
}

// The NIF completed with its control letter, first 9 characters.
QString Completa(const QString &nif)
{
    Vnif v;
    v.setNIF(nif);
    return v.Validar(nif).left(9);
}

// The running sums of the lines that become one perceptor record. What cannot be added up, such as
// name, province and family counts, comes from ultima, so the last line read wins.
struct Grupo {
    Linea190 ultima;                 // personal data of the group's last line
    double ertb = 0, ertc = 0, ertbe = 0, ertce = 0, ertcr = 0, ered = 0, egas = 0, epen = 0, eanu = 0;
    double incbd = 0, inccd = 0, incbe = 0, incce = 0, inccr = 0, ertbe_inc = 0, ertce_inc = 0;
    // Each sum is rounded to cents before the test, so the residue of adding doubles does not
    // count as an amount. Lines of 100 and -100 cancel out, and if nothing else is left the group
    // is dropped from the file and from the declarant's count.
    bool conImportes() const
    {
        for (double x : {ertb, ertc, ertbe, ertce, ertcr, ered, egas, epen, eanu, incbd, inccd, incbe, incce, inccr,
                         ertbe_inc, ertce_inc})
            if (QvaRCom::Redondea(x, 2) != 0)
                return true;
        return false;
    }
};

QString clave(const Linea190 &l) { return l.cla.trimmed(); }
// Key J has its subkey blanked, so J lines that differ only in subkey count as the same group;
// Perceptor likewise writes 0 for it.
QString subclave(const Linea190 &l) { return clave(l) == QLatin1String("J") ? QString() : l.scla.trimmed(); }

// The company and the line code take no part, so lines from several companies of the declarant
// merge into one record. The NIF, eje, solo and rel are compared as stored, while key and subkey
// are compared trimmed.
bool mismoGrupo(const Linea190 &a, const Linea190 &b)
{
    return a.nif == b.nif && clave(a) == clave(b) && subclave(a) == subclave(b) && a.eje == b.eje && a.solo == b.solo
           && a.rel == b.rel;
}

// A line is compared with the one before it only, so equal lines must arrive next to each other:
// A, A, B, A would give three groups, not two.
QList<Grupo> Grupos(const QList<Linea190> &lineas)
{
    QList<Grupo> gs;
    const Linea190 *previa = nullptr;
    for (const Linea190 &l : lineas) {
        // The company's marker row holds no perceptor. It is skipped without touching previa, so
        // it does not split a group that continues after it.
        if (l.cod == 999999)
            continue;
        // With previa still null the first line opens a group, which is what makes gs.last() valid
        // just below.
        if (!previa || !mismoGrupo(*previa, l))
            gs << Grupo();
        Grupo &g = gs.last();
        g.ultima = l;
        g.ertb += l.ertb;
        g.ertc += l.ertc;
        g.ertbe += l.ertbe;
        g.ertce += l.ertce;
        g.ertcr += l.ertcr;
        g.ered += l.ered;
        g.egas += l.egas;
        g.epen += l.epen;
        g.eanu += l.eanu;
        g.incbd += l.ertbe_incd;
        g.inccd += l.ertce_incd;
        g.incbe += l.ertbe_ince;
        g.incce += l.ertce_ince;
        g.inccr += l.ertcr_inc;
        // These two sums serve the amount test and the declarant's totals. The perceptor record
        // prints incbd, inccd, incbe, incce and inccr instead.
        g.ertbe_inc += l.ertbe_inc;
        g.ertce_inc += l.ertce_inc;
        // The loop variable is a reference, so this address points into the caller's list and
        // stays valid on the next turn. Iterating by value would leave it dangling.
        previa = &l;
    }
    return gs;
}

// Decides, in the layout used when antiguo is false, whether places 153 to 254 carry the personal
// and family data or the fixed filler.
bool ConDatosAdicionales(const QString &k, const QString &s)
{
    return k == QLatin1String("A") || (k == QLatin1String("B") && en(s, {"01", "03"})) || k == QLatin1String("C")
           || (k == QLatin1String("E") && en(s, {"01", "02"})) || (k == QLatin1String("L") && en(s, {"05", "10", "27"}));
}

// The layout r and the values v are built side by side and meet by field name, so a field added to
// r needs an entry of the same name in v. Both layouts share places 1 to 152 and part from 153 on.
QString Perceptor(const Declarante190 &d, const Grupo &g)
{
    const int ano = Edition::actual().ano();
    const Linea190 &l = g.ultima;
    const QString k = clave(l);
    const QString s = subclave(l);
    QString nombre = l.nombre.trimmed();
    // The withholdings go in as absolute values because their fields have no place for a sign;
    // ertb and ertbe keep theirs. The exercise is "0000" when the line belongs to the fiscal year
    // itself: in a 2024 file, 2024 gives "0000" and 2023 gives "2023".
    QHash<QString, Valor> v{{QStringLiteral("ano"), ano},
                            {QStringLiteral("nif"), d.nif},
                            {QStringLiteral("per"), Completa(l.nif)},
                            {QStringLiteral("rep"), l.nifr},
                            {QStringLiteral("nombre"), ComunMod::QuitaEspacios(nombre)},
                            {QStringLiteral("cpro"), qint64(Numero(l.cpro))},
                            {QStringLiteral("cla"), k},
                            {QStringLiteral("scla"), k == QLatin1String("J") ? qint64(0) : qint64(Numero(s))},
                            {QStringLiteral("ertb"), g.ertb},
                            {QStringLiteral("ertc"), std::abs(g.ertc)},
                            {QStringLiteral("ertbe"), g.ertbe},
                            {QStringLiteral("ertce"), std::abs(g.ertce)},
                            {QStringLiteral("ertcr"), std::abs(g.ertcr)},
                            {QStringLiteral("eje"), l.eje == ano ? QStringLiteral("0000") : QString::number(l.eje)},
                            {QStringLiteral("ceu"), l.ceu}};
    // The numbers are start and width. An amount of 11 whole digits and 2 decimals takes 13
    // places, and 14 with its sign: ertb starts at 81, so ertc starts at 95 and ertbe at 108.
    // Changing a width moves everything after it.
    Diseno r{Constante(1, QStringLiteral("2190")), Digitos(5, 4, QStringLiteral("ano")), Nif(9, 9, QStringLiteral("nif")),
             Nif(18, 9, QStringLiteral("per")), Nif(27, 9, QStringLiteral("rep")), Texto(36, 40, QStringLiteral("nombre")),
             Digitos(76, 2, QStringLiteral("cpro")), Texto(78, 1, QStringLiteral("cla")), Digitos(79, 2, QStringLiteral("scla")),
             ImporteConSigno(81, 11, 2, QStringLiteral("ertb")), Importe(95, 11, 2, QStringLiteral("ertc")),
             ImporteConSigno(108, 11, 2, QStringLiteral("ertbe")), Importe(122, 11, 2, QStringLiteral("ertce")),
             Importe(135, 11, 2, QStringLiteral("ertcr")), TalCual(148, 4, QStringLiteral("eje")),
             Digitos(152, 1, QStringLiteral("ceu"))};
    // A stock of zeros to cut filler from; each cut must be exactly as wide as the fields it
    // replaces.
    const QString ceros(400, QLatin1Char('0'));
    if (d.antiguo) {
        const bool abcd = en(k, {"A", "B", "C", "D"});
        v.insert(QStringLiteral("rel"), k == QLatin1String("A") ? l.rel : 0);
        v.insert(QStringLiteral("nac"), l.nac);
        // This layout has one two-digit field where the other lists the counts one by one, so the
        // first four of kCuentas are added: 1, 0, 2 and 1 give 4.
        v.insert(QStringLiteral("desc"), qint64(l.cuentas[0] + l.cuentas[1] + l.cuentas[2] + l.cuentas[3]));
        v.insert(QStringLiteral("ered"), std::abs(g.ered));
        v.insert(QStringLiteral("egas"), std::abs(g.egas));
        v.insert(QStringLiteral("epen"), std::abs(g.epen));
        v.insert(QStringLiteral("eanu"), std::abs(g.eanu));
        r << Digitos(153, 1, QStringLiteral("rel"));
        // Both branches fill places 154 to 193: 4 + 21 + 2 + 13 is the same 40 places as the
        // single run of zeros.
        if (abcd)
            r << Digitos(154, 4, QStringLiteral("nac")) << Constante(158, ceros.left(21)) << Importe(179, 2, 0, QStringLiteral("desc"))
              << Importe(181, 11, 2, QStringLiteral("ered"));
        else
            r << Constante(154, ceros.left(40));
        // The expenses field applies to more keys than its neighbours. An L line with subkey 05
        // prints egas here but has zeros in 154 to 193 and from 207 on.
        const bool gastos = abcd || k == QLatin1String("M") || (k == QLatin1String("L") && en(s, {"05", "10"}))
                            || (k == QLatin1String("E") && en(s, {"01", "02"}));
        r << (gastos ? Importe(194, 11, 2, QStringLiteral("egas")) : Constante(194, ceros.left(13)));
        if (abcd)
            r << Importe(207, 11, 2, QStringLiteral("epen")) << Importe(220, 11, 2, QStringLiteral("eanu"));
        else
            r << Constante(207, ceros.left(26));
        return Registro(r, DeValores(v));
    }
    if (ConDatosAdicionales(k, s)) {
        const bool a = k == QLatin1String("A");
        v.insert(QStringLiteral("nac"), l.nac);
        v.insert(QStringLiteral("sf"), l.sf);
        // A blank NIF is kept blank and does not go through the control letter routine.
        v.insert(QStringLiteral("nifc"), l.nifc.trimmed().isEmpty() ? QString() : Completa(l.nifc));
        v.insert(QStringLiteral("dis"), l.dis);
        // This value, lab and mov are written for key A only; the other keys that reach this block
        // get zero or a blank even if the row stores something.
        v.insert(QStringLiteral("rel"), a ? l.rel : 0);
        v.insert(QStringLiteral("lab"), a && l.lab == 1 ? QStringLiteral("X") : QString());
        v.insert(QStringLiteral("mov"), a ? l.mov : 0);
        v.insert(QStringLiteral("ered"), std::abs(g.ered));
        v.insert(QStringLiteral("egas"), std::abs(g.egas));
        v.insert(QStringLiteral("epen"), std::abs(g.epen));
        v.insert(QStringLiteral("eanu"), std::abs(g.eanu));
        r << Digitos(153, 4, QStringLiteral("nac")) << Digitos(157, 1, QStringLiteral("sf")) << Nif(158, 9, QStringLiteral("nifc"))
          << Digitos(167, 1, QStringLiteral("dis")) << Digitos(168, 1, QStringLiteral("rel")) << Texto(169, 1, QStringLiteral("lab"))
          << Digitos(170, 1, QStringLiteral("mov")) << Importe(171, 11, 2, QStringLiteral("ered"))
          << Importe(184, 11, 2, QStringLiteral("egas")) << Importe(197, 11, 2, QStringLiteral("epen"))
          << Importe(210, 11, 2, QStringLiteral("eanu"));
        // The 24 widths add up to 32, so the counts run from 223 to 254 and end right before the
        // block that starts at 255. A changed width in kAnchos would overlap that block or leave a
        // gap.
        int pos = 223;
        for (int i = 0; i < 24; ++i) {
            const QString n = QStringLiteral("c%1").arg(i);
            v.insert(n, l.cuentas[i]);
            r << Digitos(pos, kAnchos[i], n);
            pos += kAnchos[i];
        }
    } else {
        // The filler copies the shape of the fields it replaces: zeros for the numbers, nine
        // blanks for nifc at 158 and one blank for lab at 169. Its 5 + 9 + 3 + 85 characters cover
        // places 153 to 254.
        r << Constante(153, QStringLiteral("00000") + QString(9, QLatin1Char(' ')) + QStringLiteral("00 ") + ceros.left(85));
    }
    // This test is narrower than ConDatosAdicionales: a B line with subkey 03, for instance, has
    // additional data but gets filler in this block.
    if (k == QLatin1String("A") || (k == QLatin1String("B") && s == QLatin1String("01"))) {
        v.insert(QStringLiteral("incbd"), g.incbd);
        v.insert(QStringLiteral("inccd"), std::abs(g.inccd));
        v.insert(QStringLiteral("incbe"), g.incbe);
        v.insert(QStringLiteral("incce"), std::abs(g.incce));
        v.insert(QStringLiteral("inccr"), std::abs(g.inccr));
        r << ImporteConSigno(255, 11, 2, QStringLiteral("incbd")) << Importe(269, 11, 2, QStringLiteral("inccd"))
          << ImporteConSigno(282, 11, 2, QStringLiteral("incbe")) << Importe(296, 11, 2, QStringLiteral("incce"))
          << Importe(309, 11, 2, QStringLiteral("inccr"));
    } else {
        // The blanks fall on the sign places, 255 and 282, and the zeros on the digits: 1 + 26 + 1
        // + 39 makes 67 places, up to 321, the same as the five amounts above.
        r << Constante(255, QStringLiteral(" ") + ceros.left(26) + QStringLiteral(" ") + ceros.left(39));
    }
    return Registro(r, DeValores(v));
}

}

// Reads the number at the start of a text and ignores what follows: "12 bis" gives 12 and "3,5"
// gives 3.5. Text with no leading number, or an empty one, gives 0. A second separator ends the
// reading, so the text must not carry thousands separators.
double Numero(const QString &t)
{
    QString s;
    for (QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    int i = 0;
    QString n;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        n += s[i++];
    bool punto = false;
    for (; i < s.size(); ++i) {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones
        // only.
        if (s[i].isDigit() && s[i].unicode() < 128)
            n += s[i];
        else if ((s[i] == QLatin1Char('.') || s[i] == QLatin1Char(',')) && !punto) {
            punto = true;
            n += QLatin1Char('.');
        } else
            break;
    }
    bool ok = false;
    const double r = n.toDouble(&ok);
    return ok ? r : 0;
}

// The lines must come sorted as Grupos needs them. The groups are totalled before any text is
// made, because the declarant's record goes first and already states how many perceptors follow
// and what they add up to.
QStringList Registros(const Declarante190 &d, const QString &tipo, const QString &anterior, const QList<Linea190> &lineas)
{
    const int ano = Edition::actual().ano();
    const QString anoTexto = QString::number(ano);
    // The groups written: those with an amount; the declarant's count and totals are theirs.
    QList<Grupo> escritos;
    double percepciones = 0, retenciones = 0;
    for (const Grupo &g : Grupos(lineas)) {
        if (!g.conImportes())
            continue;
        escritos << g;
        // Each group's amounts are rounded to cents before they are added, so fractions below a
        // cent do not pile up across many perceptors.
        percepciones += QvaRCom::Redondea(g.ertb, 2) + QvaRCom::Redondea(g.ertbe, 2) + QvaRCom::Redondea(g.ertbe_inc, 2);
        // The absolute value is taken on the group's sum, not on each line: lines of 30 and -10
        // add 20, and a group left at -20 also adds 20.
        retenciones += std::abs(g.ertc) + std::abs(g.ertce) + std::abs(g.ertce_inc);
    }
    percepciones = QvaRCom::Redondea(percepciones, 2);
    retenciones = QvaRCom::Redondea(retenciones, 2);
    // Any type other than C or S leaves both marks blank and sends zero as the earlier
    // declaration's number, whatever anterior holds.
    const bool comple = tipo == QLatin1String("C"), susti = tipo == QLatin1String("S");
    QHash<QString, Valor> v{{QStringLiteral("ano"), ano},
                            {QStringLiteral("nif"), d.nif},
                            {QStringLiteral("nombre"), d.nombre},
                            {QStringLiteral("tel"), d.hayDatos ? qint64(Numero(d.telefono)) : qint64(0)},
                            {QStringLiteral("firmante"), d.hayDatos ? d.firmante : QString()},
                            {QStringLiteral("contacto"), d.contacto},
                            {QStringLiteral("correo"), d.hayDatos ? d.correo : QString()},
                            {QStringLiteral("comple"), comple ? QStringLiteral("C") : QString()},
                            {QStringLiteral("susti"), susti ? QStringLiteral("S") : QString()},
                            {QStringLiteral("anterior"), (comple || susti) ? qint64(Numero(anterior)) : qint64(0)},
                            {QStringLiteral("cuenta"), qint64(escritos.size())},
                            {QStringLiteral("percepciones"), percepciones},
                            {QStringLiteral("retenciones"), retenciones}};
    QStringList r;
    const Diseno cabecera{Constante(1, QStringLiteral("1190")), Digitos(5, 4, QStringLiteral("ano")),
                          Nif(9, 9, QStringLiteral("nif")), Texto(18, 40, QStringLiteral("nombre")), Constante(58, QStringLiteral("T")),
                          Digitos(59, 9, QStringLiteral("tel"))};
    // This layout puts a 0190 record before the declarant's 1190 record. The address goes into a
    // copy of the values, so v stays as it is for the second record.
    if (d.antiguo) {
        QHash<QString, Valor> c = v;
        const QString num = d.num.trimmed().toUpper();
        c.insert(QStringLiteral("sig"), d.sig);
        c.insert(QStringLiteral("dir"), d.dir);
        // A street without number, written in any of these three ways, becomes 0. Numero would
        // drop the letters of other texts as well, as in "12B", which gives 12.
        c.insert(QStringLiteral("num"), en(num, {"SN", "S/N", "S N"}) ? qint64(0) : qint64(Numero(num)));
        c.insert(QStringLiteral("esc"), d.esc);
        c.insert(QStringLiteral("pis"), d.pis);
        c.insert(QStringLiteral("pue"), d.pue);
        c.insert(QStringLiteral("cpos"), qint64(Numero(d.cpos)));
        c.insert(QStringLiteral("mun"), d.mun);
        // The province is taken from the first two digits of the postal code: "28013" gives 28.
        c.insert(QStringLiteral("prov"), qint64(Numero(d.cpos.left(2))));
        r << Registro(Diseno{Constante(1, QStringLiteral("0190")), Digitos(5, 4, QStringLiteral("ano")),
                             Nif(9, 9, QStringLiteral("nif")), Texto(18, 40, QStringLiteral("nombre")),
                             Texto(58, 2, QStringLiteral("sig")), Texto(60, 20, QStringLiteral("dir")),
                             Importe(80, 5, 0, QStringLiteral("num")), Texto(85, 2, QStringLiteral("esc")),
                             Texto(87, 2, QStringLiteral("pis")), Texto(89, 2, QStringLiteral("pue")),
                             Importe(91, 5, 0, QStringLiteral("cpos")), Texto(96, 12, QStringLiteral("mun")),
                             Importe(108, 2, 0, QStringLiteral("prov")), Constante(110, QStringLiteral("00001")),
                             Importe(115, 9, 0, QStringLiteral("cuenta")), Constante(124, QStringLiteral("T")),
                             Digitos(125, 9, QStringLiteral("tel")), Texto(134, 40, QStringLiteral("firmante")),
                             Constante(488, anoTexto), Constante(492, QStringLiteral("PRG000001"))},
                      DeValores(c));
        // Two characters for the marks and 13 zeros fill places 121 to 135. A substitution fills
        // the same stretch with its own mark and the 13 digits of the earlier number.
        const QString tipoTexto = (comple ? QStringLiteral("C ") : QStringLiteral("  ")) + QString(13, QLatin1Char('0'));
        Diseno t1 = cabecera;
        t1 << Texto(68, 40, QStringLiteral("contacto")) << Constante(108, QString(13, QLatin1Char('0')));
        if (susti)
            t1 << Constante(121, QStringLiteral(" S")) << Importe(123, 13, 0, QStringLiteral("anterior"));
        else
            t1 << Constante(121, tipoTexto);
        t1 << Importe(136, 9, 0, QStringLiteral("cuenta")) << ImporteConSigno(145, 13, 2, QStringLiteral("percepciones"))
           << Importe(161, 13, 2, QStringLiteral("retenciones")) << Texto(176, 50, QStringLiteral("correo"))
           << Constante(488, anoTexto) << Constante(492, QStringLiteral("PRG000001"));
        r << Registro(t1, DeValores(v));
    } else {
        Diseno t1 = cabecera;
        t1 << Texto(68, 40, QStringLiteral("firmante")) << Constante(108, QStringLiteral("1900000000000"))
           << Texto(121, 1, QStringLiteral("comple")) << Texto(122, 1, QStringLiteral("susti"))
           << Digitos(123, 13, QStringLiteral("anterior")) << Digitos(136, 9, QStringLiteral("cuenta"))
           << ImporteConSigno(145, 13, 2, QStringLiteral("percepciones")) << Importe(161, 13, 2, QStringLiteral("retenciones"))
           << Texto(176, 50, QStringLiteral("correo"));
        r << Registro(t1, DeValores(v));
    }
    // These are the very groups counted above, in the same order, so the count in the declarant's
    // record matches the records that follow.
    for (const Grupo &g : escritos)
        r << Perceptor(d, g);
    return r;
}

namespace {

// Reads from the current row to the end and leaves the recordset there, so whatever the caller
// needs from the first row must be taken beforehand.
QList<Linea190> LeeLineas(const Recordset &rs0)
{
    // Moving through the rows changes the recordset, which the const parameter would not allow.
    Recordset &rs = const_cast<Recordset &>(rs0);
    QList<Linea190> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea190 x;
        x.cod = entero(rs, "b190_cod");
        x.nif = texto(rs, "b190_nif");
        x.nifr = texto(rs, "b190_nifr");
        x.nifc = texto(rs, "b190_nifc");
        // This is not a column of mod190 but an alias built by the query in escribe; another query
        // feeding this function has to provide it too.
        x.nombre = texto(rs, "b190_nombre");
        x.cla = texto(rs, "b190_cla");
        x.scla = texto(rs, "b190_scla");
        x.solo = texto(rs, "b190_solo");
        x.cpro = texto(rs, "b190_cpro");
        x.eje = entero(rs, "b190_eje");
        x.rel = entero(rs, "b190_rel");
        x.ceu = entero(rs, "b190_ceu");
        x.nac = entero(rs, "b190_nac");
        x.sf = entero(rs, "b190_sf");
        x.dis = entero(rs, "b190_dis");
        x.lab = entero(rs, "b190_lab");
        x.mov = entero(rs, "b190_mov");
        for (int i = 0; i < 24; ++i)
            x.cuentas[i] = entero(rs, kCuentas[i]);
        x.ertb = nz(rs, "b190ertb");
        x.ertc = nz(rs, "b190ertc");
        x.ertbe = nz(rs, "b190ertbe");
        x.ertce = nz(rs, "b190ertce");
        x.ertcr = nz(rs, "b190ertcr");
        x.ered = nz(rs, "b190ered");
        x.egas = nz(rs, "b190egas");
        x.epen = nz(rs, "b190epen");
        x.eanu = nz(rs, "b190eanu");
        x.ertbe_inc = nz(rs, "b190ertbe_inc");
        x.ertce_inc = nz(rs, "b190ertce_inc");
        x.ertbe_incd = nz(rs, "b190ertbe_incd");
        x.ertce_incd = nz(rs, "b190ertce_incd");
        x.ertbe_ince = nz(rs, "b190ertbe_ince");
        x.ertce_ince = nz(rs, "b190ertce_ince");
        x.ertcr_inc = nz(rs, "b190ertcr_inc");
        l << x;
    }
    return l;
}

}

// Answers the number of files written. The lambdas capture the locals by reference, which holds
// because EjecutaFichero runs them before this function returns.
int GeneraFichero190(PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool nomina = v.Apli == QLatin1String("N");
    const bool telematica = peticion.modo != QLatin1String("L");
    // The range is copied at the start because escribe overwrites peticion.desdeEmpresa for each
    // declarant, while the selection and the direct sending need the range as asked for.
    const long desdeArg = peticion.desdeEmpresa, hastaArg = peticion.hastaEmpresa;
    // One file per declarant NIF, with the companies whose lines go into it.
    struct Declarante {
        QString nif;
        QList<long> empresas;
        long primera = 0;   // the first company of the NIF read (the one a lost server's line names)
    };
    ComunMod::PasosFichero<Declarante> p;
    p.modelo = QStringLiteral("190");
    p.leeMarcadas = false;   // the marks are read with the NIFs
    p.relacion = telematica;
    p.muestra = ComunMod::Muestra::ConEscritosOAnotados;
    // The candidate companies and their declarant NIFs, among those the user may use.
    p.empresaDe = [](const Declarante &d) { return d.primera; };
    p.unidades = [&](long, long, const QList<long> &) {
        Recordset rs;
        // With either end of the range given, the candidates come from mod190; with both at zero
        // they are the companies marked for this workstation in linsop.
        if (desdeArg != 0 || hastaArg != 0) {
            QString sql = QStringLiteral("SELECT DISTINCT emp, cif FROM mod190 WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ?");
            ModSQL::Parametros par{qint64(desdeArg), qint64(hastaArg), v.Apli, ano};
            if (nomina) {
                sql += QStringLiteral(" AND reg = ?");
                par << v.Regimen;
            }
            ModSQL::AbreRs(rs, sql + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"), par,
                           v.ConnModelos);
        } else {
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT emp, cif FROM linsop WHERE mar = 1 AND usu = ?")
                               + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"),
                           ModSQL::Parametros{v.Equipo}, v.ConnModelos);
        }
        QList<Declarante> nifs;
        QStringList vistos;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString nif = texto(rs, "cif");
            // Several companies can share a NIF, which must give one file only. The rows come
            // ordered by company, so primera is the lowest-numbered one that got this far.
            if (vistos.contains(nif))
                continue;
            if (nomina && !ComunI::CompruebaEmpresasCif(QStringLiteral("190"), peticion.periodo, nif))
                continue;
            vistos << nif;
            nifs << Declarante{nif, {}, long(nz(rs, "emp"))};
        }
        ModSQL::CierraRs(rs);
        return nifs;
    };
    const QString tipo = peticion.opciones.value(QStringLiteral("Complementaria")).toString();
    const QString anterior = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    // In SQL, joining a null to a text gives null, so one missing part would wipe out the whole
    // name without COALESCE. The spare blanks it leaves are dealt with in Perceptor.
    const QString nombreSql = QStringLiteral("COALESCE(b190_ape1, '') || ' ' || COALESCE(b190_ape2, '') || ' ' || "
                                             "COALESCE(b190_nom, '')");
    const QString permitidas = ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
    // The range chose the declarant, not the lines: all the rows of its NIF that the user may use
    // go into the file, even those of companies outside the range.
    p.escribe = [&](Declarante &u, long) {
        const QString &nif = u.nif;
        Recordset lin;
        // After the NIF, the sort covers the fields mismoGrupo compares, so the lines of one
        // perceptor come together. Marker rows, rows with a null code and L lines with subkey 99
        // are left out.
        ModSQL::AbreRs(lin,
                       QStringLiteral("SELECT mod190.*, ") + nombreSql
                           + QStringLiteral(" AS b190_nombre FROM mod190 WHERE cif = ? AND apli = ? AND ano = ? "
                                            "AND NOT (b190_cla = 'L' AND b190_scla = '99') AND COALESCE(b190_cod, 999999) <> 999999")
                           + permitidas
                           + QStringLiteral(" ORDER BY cif, b190_cla, b190_nif, b190_eje, b190_scla, b190_rel, b190_solo, emp"),
                       ModSQL::Parametros{nif, v.Apli, ano}, v.ConnModelos);
        if (lin.Eof()) {
            ModSQL::CierraRs(lin);
            // The run goes on with the other declarants; the list says which one was left out.
            if (telematica)
                ComunI::AnadeRelacion(QStringLiteral("No Coincide el Nif de la empresa con el del modelo 190. Genere de nuevo "
                                                     "el 190 de la empresa con Cif: ")
                                      + nif);
            else
                ComunI::Mensaje(QStringLiteral("No Coincide el Nif de la empresa con el del modelo 190. \n\nGenere de nuevo "
                                               "el 190 de la empresa con Cif: ")
                                    + nif,
                                ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        // Must be read before LeeLineas, which runs lin to its end. It is the company of the first
        // line in the sort order, not necessarily the lowest number.
        long empresa = long(nz(lin, "emp"));
        QList<long> &empresas = u.empresas;
        {
            Recordset e;
            // Repeats the conditions of the query above, so that u.empresas holds the companies
            // whose lines were read, which marca will lock. A condition changed in one belongs in
            // the other.
            ModSQL::AbreRs(e,
                           QStringLiteral("SELECT DISTINCT emp FROM mod190 WHERE cif = ? AND apli = ? AND ano = ? "
                                          "AND NOT (b190_cla = 'L' AND b190_scla = '99') AND COALESCE(b190_cod, 999999) <> 999999")
                               + permitidas,
                           ModSQL::Parametros{nif, v.Apli, ano}, v.ConnModelos);
            for (; !e.Eof(); e.MoveNext())
                empresas << long(nz(e, "emp"));
        }
        const QList<Linea190> lineas = LeeLineas(lin);
        ModSQL::CierraRs(lin);
        // The agency refuses a perceptor without NIF: the declarant's file is not written.
        QStringList sinNif;
        // The loop goes through all the lines before giving up, so the user gets the full list of
        // those to correct in one run.
        for (const Linea190 &l : lineas)
            if (l.nif.trimmed().isEmpty())
                sinNif << QStringLiteral("Cif: ") + nif + QStringLiteral("  La línea ") + QString::number(l.cod)
                              + QStringLiteral(" (clave ") + (l.cla + QLatin1Char(' ') + l.scla).trimmed()
                              + QStringLiteral(") no tiene NIF del perceptor. No se ha generado el fichero");
        if (!sinNif.isEmpty()) {
            for (const QString &t : std::as_const(sinNif)) {
                if (telematica)
                    ComunI::AnadeRelacion(t);
                else
                    ComunI::Mensaje(t, ComunI::vbInformation);
            }
            return ComunMod::Salida::Omitido(true);
        }
        peticion.desdeEmpresa = empresa;
        long nombra = empresa;
        // For payroll the file is named after the lowest company of the NIF in the current regime,
        // if there is one. The same number selects the declarant's address data further down.
        if (nomina) {
            Recordset e;
            ModSQL::AbreRs(e, QStringLiteral("SELECT emp FROM mod190 WHERE cif = ? AND reg = ? AND ano = ? AND apli = ? ORDER BY emp"),
                           ModSQL::Parametros{nif, v.Regimen, ano, v.Apli}, v.ConnModelos);
            if (!e.Eof())
                nombra = long(nz(e, "emp"));
        }
        QString n, nom;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(QStringLiteral("190"), 0, peticion.modo, nombra, nombra, n, nom,
                                                                 ndir, QStringLiteral("T"));
        if (ruta.isEmpty())
            return ComunMod::Salida::Detiene();
        QString errores, caratula;
        ComunMod::FicherosErrores(peticion.modo, errores, caratula, ruta);

        Declarante190 d;
        // Stays open until the cover line is made, because Cargo is read from it there; that is
        // why each exit from here on closes it.
        Recordset dec;
        d.hayDatos = FicheroRetenciones::AbreDeclarante(nif, dec, d.nif, d.nombre);
        if (d.hayDatos) {
            d.telefono = FicheroRetenciones::TelefonoDeclarante(dec);
            d.firmante = texto(dec, "Firmante");
            d.contacto = texto(dec, "PerCon");
            d.correo = texto(dec, "emp_mail");
        }
        {
            Recordset s;
            const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(nif), true, true, false, nombra);
            ModSQL::AbreRs(s, sd.sql, sd.parametros, v.ConnOrigen);
            if (!s.Eof()) {
                // The layout with the extra 0190 record needs both conditions: the payroll
                // application and an emp_chc that begins with 31. Without a row here antiguo is
                // not set and the address is not filled in.
                d.antiguo = nomina && texto(s, "emp_chc").left(2) == QLatin1String("31");
                // Pairs each address field with its column through member pointers, so a new field
                // takes one more entry and no change to the loop.
                static const std::pair<QString Declarante190::*, const char *> direccion[] = {
                    {&Declarante190::sig, "emp_sig"},   {&Declarante190::dir, "emp_dir"},   {&Declarante190::num, "emp_num"},
                    {&Declarante190::esc, "emp_esc"},   {&Declarante190::pis, "emp_pis"},   {&Declarante190::pue, "emp_pue"},
                    {&Declarante190::cpos, "emp_cpos"}, {&Declarante190::mun, "emp_mun"}};
                for (const auto &[campo, columna] : direccion)
                    d.*campo = texto(s, columna);
            }
            ModSQL::CierraRs(s);
        }
        QStringList registros;
        // All the records are built in memory before the file is written, so an amount that does
        // not fit skips this declarant without leaving half a file.
        try {
            registros = Registros(d, tipo, anterior, lineas);
        } catch (const ErrorArgumento &) {
            ComunI::AnadeRelacion(QStringLiteral("Cif: ") + nif + QStringLiteral("  Un importe no cabe en su campo. No se ha generado el fichero"));
            ModSQL::CierraRs(dec);
            return ComunMod::Salida::Omitido();
        }
        if (!EscribeRegistros(ruta, registros)) {
            ComunI::Mensaje(ComunMod::EjecucionFichero::TextoNoEscrito(empresa, ruta), ComunI::vbInformation);
            ModSQL::CierraRs(dec);
            return ComunMod::Salida::Omitido();
        }
        // Mode L adds a cover line to the caratula file. The widths asked for are 4, 4, 9, 8, 30,
        // 25 and 20, 100 characters in all, with the date as year, month and day: 31 January 2025
        // gives 20250131.
        if (!telematica) {
            const QDate f = peticion.fechaPresentacion;
            const QString linea = QStringLiteral("1190") + QString::number(ano)
                                  + QvaRCom::FormateaCampo(Valor(d.nif), QStringLiteral("F"), 9, 0, 0)
                                  + QStringLiteral("%1%2%3").arg(f.year(), 4, 10, QLatin1Char('0')).arg(f.month(), 2, 10, QLatin1Char('0')).arg(f.day(), 2, 10, QLatin1Char('0'))
                                  + QvaRCom::FormateaCampo(Valor(d.hayDatos ? d.firmante : QString()), QStringLiteral("C"), 30, 0, 0)
                                  + QvaRCom::FormateaCampo(Valor(d.hayDatos ? texto(dec, "Cargo") : QString()), QStringLiteral("C"), 25, 0, 0)
                                  + QString(20, QLatin1Char(' '));
            ComunI::AnadeLinea(caratula, linea);
        }
        ModSQL::CierraRs(dec);
        return ComunMod::Salida::Escrito(ruta);
    };
    // The companies whose lines went into the file are filed and locked.
    p.marca = [&](const Declarante &u, const QString &) {
        if (!telematica)
            return;
        for (long e : u.empresas) {
            QString sql = QStringLiteral("UPDATE mod190 SET list = 'T', bloqueo = 'S' WHERE emp = ? AND cif = ? AND apli = ? AND ano = ?");
            ModSQL::EjecutaSql(sql, {qint64(e), u.nif, v.Apli, ano}, v.ConnModelos, true);
        }
    };
    // True only when the request named one single company: 5 to 5 qualifies, while 0 to 0, which
    // means the marked companies, does not.
    p.envio = [&](const Declarante *, long) { return ComunMod::EnvioDirecto::De(desdeArg == hastaArg && desdeArg != 0); };
    return ComunMod::EjecutaFichero(p, desdeArg, hastaArg, peticion.fichero).escritos;
}

}
