/*
 * Builds the yearly withholding certificates of models 190, 180 and 193 as rows of cerret, from
 * the lines of mod190, mod180 and mod193. GeneraCertificados walks the companies, asks before
 * replacing what exists and gives each rebuild its own transaction. The 190 inserts a bare
 * certificate when a perceptor starts, gathers his amounts in memory and writes them when he ends;
 * a second pass adds what other companies with the same CIF paid him. The 180 updates its row line
 * by line, and the 193 is one INSERT from a SELECT. Amounts add to the stored ones, so old rows
 * must be deleted before a rebuild.
 */
#include "models/comun/gencertret.h"

#include "common/empresas.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "ui/rellena_ceros.h"

#include <QMap>

namespace GenCertRet {

namespace {

bool nomina() { return Mmain::Valores().Apli == QLatin1String("N"); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }

// Which amounts of a line a box group takes.
enum class Reparto {
    Grupo,       // the five amounts into the group's five columns
    GrupoIlt,    // the same and the five incapacity amounts into their boxes
    Grupo9,      // money amount, in-kind valuation and in-kind payment on account
    Exento,      // money amount plus in-kind valuation into retrib<n>
};
// The values index Perceptor::marcas and kMarcas, so the three must keep the same order. Ninguna
// is no valid index; it stands only beside group 0, which cajasLinea leaves before setting a mark.
enum Seccion { Ninguna = -1, Trabajo = 0, Seccion2 = 1, Seccion3 = 2 };

// Key and subkey of a 190 line → box group. An empty subkey takes any subkey
// not named above it; group 0 adds to no box.
struct Caja {
    const char *claves;
    const char *subclave;
    int grupo;
    Reparto reparto;
    Seccion seccion;
    bool diezImportes;   // the mark tests the ten amounts (else the five)
};
// The first matching row wins, so for one key the rows with a subkey must stand before the row
// with an empty one. H with "04" reaches group 10 and H with "05" falls to group 3; were the open
// H row first, groups 14 and 10 would never be used.
const Caja kCajas[] = {
    {"ABCDEFM", "", 1, Reparto::GrupoIlt, Trabajo, true},
    {"G", "", 2, Reparto::Grupo, Seccion2, false},
    {"H", "03", 14, Reparto::Grupo, Seccion2, false},
    {"H", "04", 10, Reparto::Grupo, Seccion2, false},
    {"H", "", 3, Reparto::Grupo, Seccion2, false},
    {"I", "", 4, Reparto::Grupo, Seccion2, false},
    {"J", "", 9, Reparto::Grupo9, Seccion3, false},
    {"K", "01", 8, Reparto::Grupo, Seccion3, false},
    {"K", "03", 15, Reparto::Grupo, Seccion3, false},
    {"K", "02", 11, Reparto::Grupo, Seccion2, false},
    {"K", "", 0, Reparto::Grupo, Ninguna, false},
    {"L", "01", 6, Reparto::Exento, Trabajo, true},
    {"L", "", 7, Reparto::Exento, Trabajo, true},
    {"T", "", 6, Reparto::Exento, Trabajo, true},
};

// Gives a pointer into the constant table, or null for a key no row names. The caller must test
// it, since a line with such a key adds to no box.
const Caja *buscaCaja(const QString &clave, const QString &subclave)
{
    // The key has to be exactly one character: at(0) needs one to exist, and a longer text would
    // otherwise be judged by its first letter.
    if (clave.size() != 1)
        return nullptr;
    for (const Caja &c : kCajas)
        if (QString::fromLatin1(c.claves).contains(clave.at(0))
            && (!*c.subclave || subclave == QLatin1String(c.subclave)))
            return &c;
    return nullptr;
}

struct Importes {
    double tb, tc, tbe, tce, tcr;              // the five amounts
    double itb, itc, itbe, itce, itcr;         // the five incapacity amounts
    // All ten columns are read whatever the key of the line, with Null as 0, so a query whose
    // lines come here has to select every one of them.
    explicit Importes(const Recordset &rs)
        : tb(numero(rs, QStringLiteral("b190ertb"))), tc(numero(rs, QStringLiteral("b190ertc"))),
          tbe(numero(rs, QStringLiteral("b190ertbe"))), tce(numero(rs, QStringLiteral("b190ertce"))),
          tcr(numero(rs, QStringLiteral("b190ertcr"))), itb(numero(rs, QStringLiteral("b190ertbe_incd"))),
          itc(numero(rs, QStringLiteral("b190ertce_incd"))), itbe(numero(rs, QStringLiteral("b190ertbe_ince"))),
          itce(numero(rs, QStringLiteral("b190ertce_ince"))), itcr(numero(rs, QStringLiteral("b190ertcr_inc")))
    {
    }
    double cinco() const { return tb + tc + tbe + tce + tcr; }
    // The result is a signed sum, so amounts that cancel out, such as 100 and -100, count as no
    // amount when the mark is decided.
    double diez() const { return cinco() + itb + itc + itbe + itce + itcr; }
};

struct Atraso {
    int ejercicio;
    double retencion, importe, gastos, reducciones;
};
struct Reintegro {
    int ejercicio;
    double importe, reducciones;
};

// What one perceptor (NIF and employee code) of a company gathers.
struct Perceptor {
    // Together they are the group key of recorre190 and, later, the values donde190 uses to find
    // the certificate.
    QString nif, matri;
    bool marcas[3] = {false, false, false};
    // Used with totalesA by totalesLinea: the relation number last seen on a key A line, and
    // whether its totals are already counted.
    int relacion = 0;
    bool totalesA = false;
    // Set by the first line of the current fiscal year. While it is false escribeSumas writes
    // nothing, so a perceptor with only earlier exercises keeps his amount columns as they were
    // inserted.
    bool hayEjercicio = false;
    // Lines adding to the same box meet in one entry, so the UPDATE built from the map names each
    // column once.
    QMap<QString, double> sumas;   // column → amount to add
    QList<Atraso> atrasos;
    QList<Reintegro> reintegros;

    void suma(const QString &columna, double v) { sumas[columna] += v; }
    // Keeps one entry per exercise in order of arrival: two lines of the same year with 300 and
    // 200 end as one entry of 500. The list has no limit here; the four places of the certificate
    // are applied when it is written.
    void atraso(const Atraso &a)
    {
        for (Atraso &x : atrasos)
            if (x.ejercicio == a.ejercicio) {
                x.retencion += a.retencion;
                x.importe += a.importe;
                x.gastos += a.gastos;
                x.reducciones += a.reducciones;
                return;
            }
        atrasos << a;
    }
    // Works as atraso does, but a refund has no withholding or expenses to add.
    void reintegro(const Reintegro &r)
    {
        for (Reintegro &x : reintegros)
            if (x.ejercicio == r.ejercicio) {
                x.importe += r.importe;
                x.reducciones += r.reducciones;
                return;
            }
        reintegros << r;
    }
};

// The boxes of a fiscal-year line.
void cajasLinea(Perceptor &p, const Recordset &rs)
{
    // The key is compared in capitals and without blanks, because the table holds single capital
    // letters; the subkey is only trimmed.
    const Caja *c = buscaCaja(texto(rs, QStringLiteral("b190_cla")).trimmed().toUpper(),
                              texto(rs, QStringLiteral("b190_scla")).trimmed());
    // Group 0 is a known key with nothing to add. Leaving here also keeps Ninguna, which is -1,
    // from being used as an index below.
    if (!c || c->grupo == 0)
        return;
    const Importes i(rs);
    const QString n = QString::number(c->grupo);
    switch (c->reparto) {
    // The incapacity boxes have fixed names without a group number. The fall through is needed:
    // the same line also puts its five ordinary amounts into the group. A key A line with tb 1000
    // and tc 150 adds 1000 to retrib1 and 150 to retenc1, besides its incapacity amounts.
    case Reparto::GrupoIlt:
        p.suma(QStringLiteral("retribilt_d"), i.itb);
        p.suma(QStringLiteral("retencilt_d"), i.itc);
        p.suma(QStringLiteral("retribilt"), i.itbe);
        p.suma(QStringLiteral("retencilt"), i.itce);
        p.suma(QStringLiteral("ingrepilt"), i.itcr);
        [[fallthrough]];
    case Reparto::Grupo:
        p.suma(QStringLiteral("retrib") + n, i.tb);
        p.suma(QStringLiteral("retenc") + n, i.tc);
        p.suma(QStringLiteral("retries") + n, i.tbe);
        p.suma(QStringLiteral("retenes") + n, i.tce);
        p.suma(QStringLiteral("ingrep") + n, i.tcr);
        break;
    // Only three of the five amounts have a box in this group; tc and tcr are not added, though
    // they still count in the test for the mark.
    case Reparto::Grupo9:
        p.suma(QStringLiteral("retrib9"), i.tb);
        p.suma(QStringLiteral("retries9"), i.tbe);
        p.suma(QStringLiteral("retenes9"), i.tce);
        break;
    case Reparto::Exento:
        // The exempt groups have a single box: key L, subkey "01", with tb 200 and tbe 50 adds 250
        // to retrib6.
        p.suma(QStringLiteral("retrib") + n, i.tb + i.tbe);
        break;
    }
    // A mark is only ever raised here, so one line with amounts is enough for its section and
    // later lines at zero do not clear it.
    if ((c->diezImportes ? i.diez() : i.cinco()) != 0)
        p.marcas[c->seccion] = true;
}

// Adds the four totals of the line. With porRelacion, the key A lines of one relation count them
// just once: two lines of relation 1 with ssocia 500 add 500, and a following line of relation 2
// adds its own. This holds only while the lines of a relation come together, which the order of
// the query in GeneraCertificado190 ensures. Other keys add theirs on each line.
void totalesLinea(Perceptor &p, const Recordset &rs, bool porRelacion)
{
    const bool claveA = texto(rs, QStringLiteral("b190_cla")).trimmed().toUpper() == QLatin1String("A");
    if (porRelacion && claveA) {
        const int rel = int(numero(rs, QStringLiteral("b190_rel")));
        if (rel != p.relacion) {
            // A new relation number opens the count again. A first line with relation 0 equals the
            // initial value, but totalesA is still false then, so its totals are counted too.
            p.totalesA = false;
            p.relacion = rel;
        }
    }
    const bool cero = porRelacion && claveA && p.totalesA;
    // Zero is added instead of skipping the column, so the four columns always take part in the
    // UPDATE and end as a number rather than Null.
    p.suma(QStringLiteral("pensio"), cero ? 0 : numero(rs, QStringLiteral("b190_ppensio")));
    p.suma(QStringLiteral("segdep"), cero ? 0 : numero(rs, QStringLiteral("b190_segdep")));
    p.suma(QStringLiteral("reducc"), cero ? 0 : numero(rs, QStringLiteral("b190ered")));
    p.suma(QStringLiteral("ssocia"), cero ? 0 : numero(rs, QStringLiteral("b190egas")));
    if (porRelacion && claveA)
        p.totalesA = true;
}

// A line of an earlier exercise: arrears or refund. The builder counts the
// in-kind amounts too; the consolidation only the money ones.
void ejercicioAnterior(Perceptor &p, const Recordset &rs, bool conEspecie)
{
    // contains() is true for an empty text, so without the second test a line with a blank key
    // would be dropped along with keys G to K. As written, a blank key goes on as arrears or
    // refund.
    if (QStringLiteral("GHIJK").contains(texto(rs, QStringLiteral("b190_cla")).trimmed().toUpper().left(1))
        && !texto(rs, QStringLiteral("b190_cla")).trimmed().isEmpty())
        return;
    const Importes i(rs);
    const int eje = int(numero(rs, QStringLiteral("b190_eje")));
    const double gas = numero(rs, QStringLiteral("b190egas"));
    const double red = numero(rs, QStringLiteral("b190ered"));
    // The sign of the sum decides where the whole line goes; zero counts as arrears. With money
    // only, tb 300 and itb -100 give 200, so arrears of 200; tb -300 and itb 0 give a refund.
    const double signo = conEspecie ? i.tb + i.itb + i.tbe + i.tce + i.itbe + i.itce : i.tb + i.itb;
    if (signo >= 0) {
        if (conEspecie)
            p.atraso({eje, i.tc + i.itc + i.tce + i.itce, i.tb + i.itb + i.tbe + i.itbe, gas, red});
        else
            p.atraso({eje, i.tc + i.itc, i.tb + i.itb, gas, red});
    } else if (conEspecie) {
        // Refunds are stored as positive numbers, each amount made positive before adding: tb -300
        // and tbe -50 give 350. The withholding and the expenses of the line are not kept.
        p.reintegro({eje, qAbs(i.tb) + qAbs(i.itb) + qAbs(i.tbe) + qAbs(i.itbe), qAbs(red)});
    } else {
        p.reintegro({eje, qAbs(i.tb) + qAbs(i.itb), qAbs(red)});
    }
}

// The condition addressing a 190 certificate of the company, with its values.
QString donde190(long empresa, const Perceptor &p, ModSQL::Parametros &v)
{
    // Adds its values at the end of v, in the order of its placeholders. A caller with SET values
    // must therefore have them in the list before the call, or join the two lists in that order.
    const ValoresPrograma &g = Mmain::Valores();
    QString w = QStringLiteral(" WHERE apli = ? AND ano = ? AND emp = ? AND pernif = ? AND modelo = '190'");
    v << g.Apli << Edition::actual().ano() << qint64(empresa) << p.nif;
    if (nomina()) {
        // The code in p was read with Null as the empty text, so the column needs the same
        // treatment; a plain comparison would never match a row whose matri is Null.
        w += QStringLiteral(" AND reg = ? AND COALESCE(matri, '') = ?");
        v << g.Regimen << p.matri;
    }
    return w;
}

// Adds the perceptor's gathered amounts into its certificate.
void escribeSumas(long empresa, const Perceptor &p)
{
    if (!p.hayEjercicio)
        return;
    // The fixed first assignment is written together with the amounts.
    QStringList sets{QStringLiteral("cartap = ''")};
    ModSQL::Parametros v;
    for (auto it = p.sumas.constBegin(); it != p.sumas.constEnd(); ++it) {
        // A freshly inserted certificate has no amounts, and Null plus a number stays Null, hence
        // the COALESCE. The key goes into the statement as text; it comes from the literals and
        // group numbers of this file, not from a line.
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(it.key());
        v << it.value();
    }
    const QString w = donde190(empresa, p, v);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET ") + sets.join(QStringLiteral(", ")) + w, v,
                       Mmain::Valores().ConnModelos);
}

// Turns the first four entries of each list into numbered columns: arrears of two exercises fill
// atreje1 to atrred1 and atreje2 to atrred2. Slots beyond the list are not named and keep what the
// row holds. In both loops the names and the values must be appended in the same order, because
// the placeholders are matched by position.
void slots(QStringList &sets, ModSQL::Parametros &v, const QList<Atraso> &a, const QList<Reintegro> &r)
{
    for (int k = 0; k < qMin<qsizetype>(a.size(), 4); ++k) {
        const QString n = QString::number(k + 1);
        sets << QStringLiteral("atreje") + n + QStringLiteral(" = ?") << QStringLiteral("atrret") + n + QStringLiteral(" = ?")
             << QStringLiteral("atrimp") + n + QStringLiteral(" = ?") << QStringLiteral("atrgas") + n + QStringLiteral(" = ?")
             << QStringLiteral("atrred") + n + QStringLiteral(" = ?");
        v << a[k].ejercicio << a[k].retencion << a[k].importe << a[k].gastos << a[k].reducciones;
    }
    for (int k = 0; k < qMin<qsizetype>(r.size(), 4); ++k) {
        const QString n = QString::number(k + 1);
        sets << QStringLiteral("reineje") + n + QStringLiteral(" = ?") << QStringLiteral("reinimp") + n + QStringLiteral(" = ?")
             << QStringLiteral("reinred") + n + QStringLiteral(" = ?");
        v << r[k].ejercicio << r[k].importe << r[k].reducciones;
    }
}

// Indexed by Seccion: Trabajo writes impcer, Seccion2 impcer2 and Seccion3 impcer3.
const char *const kMarcas[3] = {"impcer", "impcer2", "impcer3"};

// End of a perceptor of the builder: arrears, refunds and marks, on the
// company's own certificate only.
void cierraPerceptor(long empresa, Perceptor &p)
{
    // Needs the row GrabaCertificado inserted when the group began, since this and the statement
    // below are updates and create nothing.
    escribeSumas(empresa, p);
    // Earlier exercises do not pass through cajasLinea, so their mark has to be raised here,
    // before the marks are turned into values.
    for (const Atraso &a : std::as_const(p.atrasos))
        if (a.importe + a.retencion != 0)
            p.marcas[Trabajo] = true;
    for (const Reintegro &r : std::as_const(p.reintegros))
        if (r.importe != 0)
            p.marcas[Trabajo] = true;
    QStringList sets;
    ModSQL::Parametros v;
    slots(sets, v, p.atrasos, p.reintegros);
    // The three marks are written even when the perceptor has no arrears or refunds, so the SET
    // list is never empty.
    for (int k : {1, 0, 2}) {
        sets << QLatin1String(kMarcas[k]) + QStringLiteral(" = ?");
        v << QString(p.marcas[k] ? QStringLiteral("T") : QStringLiteral("F"));
    }
    const QString w = donde190(empresa, p, v);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET ") + sets.join(QStringLiteral(", ")) + w, v,
                       Mmain::Valores().ConnModelos);
}

// Merges other codes' arrears and refunds into the slots the certificate
// holds: the same exercise adds, a new one takes the next free slot.
void mezcla(QList<Atraso> &propios, const QList<Atraso> &otros)
{
    // p.atrasos of other companies arrives with one entry per exercise. If the certificate holds
    // 2020 and 2021 and the others bring 2021 and 2022, 2021 is added up and 2022 becomes the
    // third entry. With four taken, an exercise not yet present is left out.
    for (const Atraso &a : otros) {
        bool hecho = false;
        for (Atraso &x : propios)
            if (x.ejercicio == a.ejercicio) {
                x.retencion += a.retencion;
                x.importe += a.importe;
                x.gastos += a.gastos;
                x.reducciones += a.reducciones;
                hecho = true;
            }
        if (!hecho && propios.size() < 4)
            propios << a;
    }
}
// The same merge for refunds, with the same limit of four.
void mezcla(QList<Reintegro> &propios, const QList<Reintegro> &otros)
{
    for (const Reintegro &r : otros) {
        bool hecho = false;
        for (Reintegro &x : propios)
            if (x.ejercicio == r.ejercicio) {
                x.importe += r.importe;
                x.reducciones += r.reducciones;
                hecho = true;
            }
        if (!hecho && propios.size() < 4)
            propios << r;
    }
}

// Closes a group of lines from other companies against the certificate of this one. The amounts
// can be added blindly by the UPDATE, but the slots must be read back first, because the place of
// each exercise depends on what the certificate already holds.
void cierraConsolidado(long empresa, Perceptor &p)
{
    escribeSumas(empresa, p);
    for (const Atraso &a : std::as_const(p.atrasos))
        if (a.importe + a.retencion != 0)
            p.marcas[Trabajo] = true;
    const ValoresPrograma &g = Mmain::Valores();
    ModSQL::Parametros v;
    const QString w = donde190(empresa, p, v);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM cerret") + w, v, g.ConnModelos);
    // The employee code used elsewhere may have no certificate in this company. Nothing is created
    // for it, and the update in escribeSumas finds no row either.
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        return;
    }
    QList<Atraso> atrasos;
    QList<Reintegro> reintegros;
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        // A Null exercise means an empty slot, so the lists hold only slots in use, closed up in
        // order.
        if (!rs.campo(QStringLiteral("atreje") + n).esNulo())
            atrasos << Atraso{int(numero(rs, QStringLiteral("atreje") + n)), numero(rs, QStringLiteral("atrret") + n),
                              numero(rs, QStringLiteral("atrimp") + n), numero(rs, QStringLiteral("atrgas") + n),
                              numero(rs, QStringLiteral("atrred") + n)};
        if (!rs.campo(QStringLiteral("reineje") + n).esNulo())
            reintegros << Reintegro{int(numero(rs, QStringLiteral("reineje") + n)), numero(rs, QStringLiteral("reinimp") + n),
                                    numero(rs, QStringLiteral("reinred") + n)};
    }
    ModSQL::CierraRs(rs);
    mezcla(atrasos, p.atrasos);
    mezcla(reintegros, p.reintegros);
    QStringList sets;
    ModSQL::Parametros s;
    // Writes the merged lists back from slot 1, the certificate's own entries first.
    slots(sets, s, atrasos, reintegros);
    for (int k : {1, 0, 2}) {
        // A mark already at T stays, whatever these lines say: the other companies can raise it
        // but not take it away.
        sets << QStringLiteral("%1 = CASE WHEN %1 = 'T' THEN 'T' ELSE ? END").arg(QLatin1String(kMarcas[k]));
        s << QString(p.marcas[k] ? QStringLiteral("T") : QStringLiteral("F"));
    }
    ModSQL::Parametros v2;
    const QString w2 = donde190(empresa, p, v2);
    // The SET placeholders come before those of the condition, so the values have to be joined in
    // this order.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET ") + sets.join(QStringLiteral(", ")) + w2, s + v2, g.ConnModelos);
}

// Keeps the alias b190_nom because GrabaCertificado looks the name up as prefix plus "nom". LTRIM
// removes the blanks left by missing surnames, so a line with only b190_nom gives the name alone.
const QString kNombre190 = QStringLiteral(
    "LTRIM(COALESCE(b190_ape1, '') || ' ' || COALESCE(b190_ape2, '') || ' ' || COALESCE(b190_nom, '')) AS b190_nom");

// Walks 190 lines by NIF and employee code.
template <typename Cierre>
void recorre190(long empresa, Recordset &rs, bool graba, bool porRelacion, Cierre cierre)
{
    // The lines must come sorted by NIF and employee code: a group ends where either changes, and
    // a key coming back later would be taken for a new perceptor. cierre receives the gathered
    // group and does the writing.
    const int ano = Edition::actual().ano();
    Perceptor p;
    bool abierto = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, QStringLiteral("b190_nif"));
        const QString matri = texto(rs, QStringLiteral("matri"));
        if (!abierto || nif != p.nif || matri != p.matri) {
            // The finished group is closed before p is emptied for the next one.
            if (abierto)
                cierre(empresa, p);
            // The certificate is inserted from the first line of the group, before cierre adds
            // amounts to it. AcumulaMismoCif must pass false, as its certificates exist already
            // and its query does not select the address columns.
            if (graba)
                GrabaCertificado(QStringLiteral("190"), rs);
            // A new object clears sums, marks and lists at once, so nothing of the previous
            // perceptor is carried over.
            p = Perceptor();
            p.nif = nif;
            p.matri = matri;
            abierto = true;
        }
        // Compared as text: only the current year goes to the boxes, and any other exercise is
        // handled as arrears or refund.
        if (texto(rs, QStringLiteral("b190_eje")).trimmed() == QString::number(ano)) {
            p.hayEjercicio = true;
            cajasLinea(p, rs);
            totalesLinea(p, rs, porRelacion);
        } else {
            ejercicioAnterior(p, rs, porRelacion);
        }
    }
    // The last group has no following line to close it. With no lines at all, cierre is not
    // called.
    if (abierto)
        cierre(empresa, p);
}

} // namespace

// Both ends of the range are included. For the 190 only the certificates of the current regime go,
// matching the reg that GrabaCertificado writes for that model.
void BorrarCertificados(const QString &modelo, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("DELETE FROM cerret WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ? AND modelo = ?");
    ModSQL::Parametros p{qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano(), modelo};
    if (modelo == QLatin1String("190")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}

bool ExistenCertificados(const QString &modelo, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT emp FROM cerret WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ? AND modelo = ?");
    ModSQL::Parametros p{qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano(), modelo};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    return ModSQL::ExisteRegistro(sql, p, v.ConnModelos);
}

// The two queries read different tables but return the same aliases, so GrabaCertificado reads the
// payer without knowing which application is running. The values are returned with the statement,
// in the order of its placeholders.
ModSQL::Sentencia SqlDatosPagador(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString campos = QStringLiteral(
        "TRIM(COALESCE(dir_ape1, '') || ' ' || COALESCE(dir_ape2, '') || ' ' || COALESCE(dir_nom, '')) AS emp_nom, "
        "COALESCE(dir_sig, '') || ' ' || COALESCE(dir_dom, '') AS emp_dir, dir_num AS emp_num, dir_esc AS emp_esc, "
        "dir_pis AS emp_pis, dir_pue AS emp_pue, dir_cpo AS emp_cpos, dir_tel AS emp_tel, dir_pob AS emp_pob, "
        "dir_pro AS emp_pro");
    // empresas is searched by a text code passed through RellenaCeros with width 3, while empconta
    // takes the company as a number.
    if (nomina())
        return {QStringLiteral("SELECT emppcon AS Firmante, empc_r AS Cargo, ") + campos + QStringLiteral(" FROM empresas")
                    + ComunI::JoinDirconEmpresas() + QStringLiteral("WHERE empcod = ? AND regimen = ?"),
                {ComunI::RellenaCeros(QString::number(empresa).trimmed(), 3), v.Regimen}};
    return {QStringLiteral("SELECT emp_pcon AS Firmante, emp_cargo AS Cargo, ") + campos + QStringLiteral(" FROM empconta")
                + ComunI::JoinDirconEmpresas() + QStringLiteral("WHERE emp_cod = ? AND apli = ?"),
            {qint64(empresa), v.Apli}};
}

// Inserts the certificate without amounts: the perceptor from the line, the payer from his own
// data. The line must come with emp, cif and the name and address columns of its model, plus matri
// for the 190.
void GrabaCertificado(const QString &modelo, const Recordset &linea)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Gives the column prefix of the model's table: "190" makes "b190_", so the NIF is read from
    // b190_nif.
    const QString b = QStringLiteral("b") + modelo + QLatin1Char('_');
    const long emp = long(numero(linea, QStringLiteral("emp")));
    QStringList columnas{QStringLiteral("emp"), QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("modelo")};
    ModSQL::Parametros valores{qint64(emp), Edition::actual().ano(), v.Apli, modelo};
    if (modelo == QLatin1String("190")) {
        columnas << QStringLiteral("reg");
        valores << v.Regimen;
    }
    columnas << QStringLiteral("matri");
    valores << (modelo == QLatin1String("190") ? texto(linea, QStringLiteral("matri")) : QString());
    // Adds the column and its value in one step, so the two lists stay the same length. A corte of
    // 0 stores the text whole; a pernum of "12345" with 3 is stored as "123".
    auto campo = [&](const QString &col, const QString &valor, int corte) {
        columnas << col;
        valores << (corte > 0 ? valor.left(corte) : valor);
    };
    campo(QStringLiteral("pernif"), texto(linea, b + QStringLiteral("nif")), 0);
    campo(QStringLiteral("pernom"), texto(linea, b + QStringLiteral("nom")), 50);
    campo(QStringLiteral("perdir"), texto(linea, b + QStringLiteral("sig")) + QLatin1Char(' ') + texto(linea, b + QStringLiteral("dom")), 50);
    campo(QStringLiteral("pernum"), texto(linea, b + QStringLiteral("num")), 3);
    campo(QStringLiteral("perpis"), texto(linea, b + QStringLiteral("pis")), 2);
    campo(QStringLiteral("perpue"), texto(linea, b + QStringLiteral("puer")), 2);
    campo(QStringLiteral("perpob"), texto(linea, b + QStringLiteral("mun")), 50);
    campo(QStringLiteral("perpro"), texto(linea, b + QStringLiteral("prov")), 50);
    campo(QStringLiteral("percpos"), texto(linea, b + QStringLiteral("cpos")), 10);

    // The payer is read over another connection than the one the certificate is written to.
    Recordset pag;
    ModSQL::AbreRs(pag, SqlDatosPagador(emp), v.ConnOrigen);
    // Without payer data the certificate is still inserted, just without these columns.
    if (!pag.Eof()) {
        campo(QStringLiteral("empnif"), texto(linea, QStringLiteral("cif")), 15);
        const struct {
            const char *col, *campo;
            int corte;
        } pagador[] = {{"empnom", "emp_nom", 50}, {"empdir", "emp_dir", 50}, {"empnum", "emp_num", 3},
                       {"empesc", "emp_esc", 2},  {"emppis", "emp_pis", 2},  {"emppue", "emp_pue", 2},
                       {"emptel", "emp_tel", 9},  {"emppob", "emp_pob", 50}, {"emppro", "emp_pro", 50},
                       {"empcpos", "emp_cpos", 5}, {"car", "Cargo", 15},     {"resnom", "Firmante", 50}};
        for (const auto &c : pagador)
            campo(QLatin1String(c.col), texto(pag, QLatin1String(c.campo)), c.corte);
        campo(QStringLiteral("resnif"), QString(), 0);
    }
    ModSQL::CierraRs(pag);
    campo(QStringLiteral("list"), QStringLiteral("G"), 0);
    campo(QStringLiteral("marca"), QStringLiteral(" "), 0);
    QStringList marcas;
    // One placeholder per column, counted at the end because the number varies with the model and
    // with the payer data.
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO cerret (%1) VALUES (%2)")
                           .arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       valores, v.ConnModelos, true);
}

// Writes the certificates of one company from its own lines. It adds to what it inserts and
// deletes nothing, so the earlier certificates must be gone when it runs.
void GeneraCertificado190(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT emp, cif, b190_nif, ") + kNombre190
                + QStringLiteral(", b190_cla, b190_scla, b190ertb, b190ertc, b190ertbe, b190ertce, b190_rel, b190ertcr, "
                                 "b190_eje, b190ered, b190egas, b190_ppensio, b190_mun, b190_prov, b190_cpos, b190_cpro, "
                                 "b190ertbe_incd, b190ertce_incd, b190ertbe_ince, b190ertce_ince, b190ertcr_inc, b190_puer, "
                                 "b190_num, b190_pis, b190_sig, b190_dom, b190_tel, list, b190_cert, matri, b190_segdep "
                                 "FROM mod190 WHERE apli = ? AND ano = ? AND emp = ? AND b190_cod < 999999 "
                                 "AND COALESCE(b190_nif, '') <> ''");
    ModSQL::Parametros p{v.Apli, Edition::actual().ano(), qint64(empresa)};
    if (nomina()) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    // NIF and employee code form the groups of recorre190; key and relation bring together the key
    // A lines whose totals count once.
    sql += QStringLiteral(" ORDER BY b190_nif, matri, b190_cla, b190_rel");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    recorre190(empresa, rs, true, true, cierraPerceptor);
    ModSQL::CierraRs(rs);
}

// Must run once, after GeneraCertificado190, since it adds to those certificates. If companies 1
// and 2 share the CIF and both have lines for NIF X, building company 1 adds the lines of 2 to its
// certificate, and building company 2 adds those of 1.
void AcumulaMismoCif(long empresa, const QString &cif)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    // Gives the regime condition for one table alias, or nothing outside payroll, so the two
    // aliases in the query are filtered alike.
    auto reg = [](const char *t) { return nomina() ? QStringLiteral(" AND %1.reg = ?").arg(QLatin1String(t)) : QString(); };
    QString sql = QStringLiteral("SELECT DISTINCT a.b190_nif FROM mod190 a WHERE a.apli = ? AND a.ano = ? AND a.emp = ?")
                + reg("a")
                + QStringLiteral(" AND EXISTS (SELECT 1 FROM mod190 b WHERE b.apli = a.apli AND b.ano = a.ano "
                                 "AND b.emp <> a.emp AND b.cif = a.cif AND b.b190_nif = a.b190_nif")
                + reg("b") + QStringLiteral(") AND a.cif = ?");
    ModSQL::Parametros p{v.Apli, ano, qint64(empresa)};
    // The regime is bound twice, for a and then for b, and the CIF last, because its placeholder
    // stands after the EXISTS.
    if (nomina())
        p << v.Regimen << v.Regimen;
    p << cif;
    Recordset nifs;
    ModSQL::AbreRs(nifs, sql, p, v.ConnModelos);
    for (; !nifs.Eof(); nifs.MoveNext()) {
        QString lineas = QStringLiteral("SELECT emp, cif, b190_nif, ") + kNombre190
                       + QStringLiteral(", b190_cla, b190_scla, b190ertb, b190ertc, b190ertbe, b190ertce, b190ertcr, b190_eje, "
                                        "b190ered, b190egas, b190_ppensio, b190_segdep, b190ertbe_incd, b190ertce_incd, "
                                        "b190ertbe_ince, b190ertce_ince, b190ertcr_inc, matri FROM mod190 "
                                        "WHERE apli = ? AND ano = ? AND b190_cod < 999999 AND COALESCE(b190_nif, '') <> '' "
                                        "AND cif = ? AND b190_nif = ? AND emp <> ?");
        // The last value leaves out the company being built; its own lines are already in the
        // certificate.
        ModSQL::Parametros q{v.Apli, ano, cif, texto(nifs, QStringLiteral("b190_nif")), qint64(empresa)};
        if (nomina()) {
            lineas += QStringLiteral(" AND reg = ?");
            q << v.Regimen;
        }
        lineas += QStringLiteral(" ORDER BY b190_nif, matri");
        Recordset rs;
        ModSQL::AbreRs(rs, lineas, q, v.ConnModelos);
        // Without payroll the employee code takes no part: one group per NIF.
        if (!nomina()) {
            // The loop does what recorre190 does for one group, but leaves matri empty and never
            // compares it, so lines with different codes are added together.
            Perceptor p;
            p.nif = texto(nifs, QStringLiteral("b190_nif"));
            bool hay = false;
            for (; !rs.Eof(); rs.MoveNext()) {
                hay = true;
                if (texto(rs, QStringLiteral("b190_eje")).trimmed() == QString::number(ano)) {
                    p.hayEjercicio = true;
                    cajasLinea(p, rs);
                    totalesLinea(p, rs, false);
                } else {
                    ejercicioAnterior(p, rs, false);
                }
            }
            // Without lines there is nothing to merge.
            if (hay)
                cierraConsolidado(empresa, p);
        } else {
            // Grouping by employee code sends each group to the certificate with the same code.
            // The two false values mean no insert, and totals and earlier exercises taken the
            // consolidated way.
            recorre190(empresa, rs, false, false, cierraConsolidado);
        }
        ModSQL::CierraRs(rs);
    }
    ModSQL::CierraRs(nifs);
}

// Inserts a certificate at each new NIF and then updates it with each line of the year, so nothing
// waits for the end of a group. The query must stay sorted by NIF, or the same perceptor would get
// a second certificate.
void GeneraCertificado180(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp, cif, b180_nif, LTRIM(COALESCE(b180_ape1, '') || ' ' || COALESCE(b180_ape2, '') "
                                  "|| ' ' || COALESCE(b180_nom, '')) AS b180_nom, b180_cla, b180ertb, b180ertc, b180_eje, "
                                  "b180_sig, b180_dom, b180_num, b180_pis, b180_puer, b180_cpos, b180_mun, b180_prov "
                                  "FROM mod180 WHERE apli = ? AND ano = ? AND emp = ? AND b180_cod < 999999 "
                                  "AND COALESCE(b180_nif, '') <> '' ORDER BY b180_nif"),
                   {v.Apli, ano, qint64(empresa)}, v.ConnModelos);
    QString actual;
    // importes remembers whether this NIF has had a line with amounts. impcer is overwritten on
    // each update, so without it a later line at zero would turn T back into F.
    bool abierto = false, importes = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, QStringLiteral("b180_nif"));
        if (!abierto || nif != actual) {
            GrabaCertificado(QStringLiteral("180"), rs);
            actual = nif;
            abierto = true;
            importes = false;
        }
        // Lines of other exercises are left out after the insert, so a NIF that has only those
        // still gets a certificate, without amounts.
        if (texto(rs, QStringLiteral("b180_eje")).trimmed() != QString::number(ano))
            continue;
        const double base = numero(rs, QStringLiteral("b180ertb"));
        const double ret = numero(rs, QStringLiteral("b180ertc"));
        if (base + ret != 0)
            importes = true;
        // Key A goes to retrib1 and retenc1, any other key to retries1 and retenes1. Two key A
        // lines of 600 and 400 with withholdings 114 and 76 end as 1000 and 190.
        const bool a = texto(rs, QStringLiteral("b180_cla")).trimmed() == QLatin1String("A");
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET %1 = COALESCE(%1, 0) + ?, %2 = COALESCE(%2, 0) + ?, impcer = ?, "
                                          "cartap = '' WHERE apli = ? AND ano = ? AND emp = ? AND pernif = ? AND modelo = '180'")
                               .arg(a ? QStringLiteral("retrib1") : QStringLiteral("retries1"),
                                    a ? QStringLiteral("retenc1") : QStringLiteral("retenes1")),
                           {base, ret, QString(importes ? QStringLiteral("T") : QStringLiteral("F")), v.Apli, ano,
                            qint64(empresa), actual},
                           v.ConnModelos);
    }
    ModSQL::CierraRs(rs);
}

// Makes one certificate per line, without grouping by NIF. Some columns carry other data than in
// the 190: reineje1 takes the exercise, impcer, impcer2 and impcer3 take b193_tip, b193_cla and
// b193_scla instead of T or F, and the amounts go to ingrep1 and the columns numbered 10. In the
// payer's number only the last three characters are kept: "12345" starts at position 3 and gives
// "345", and "12" stays whole.
bool GeneraCertificado193(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    // Shared by the test and the INSERT, so both see the same rows. The inner joins drop a line
    // whose company has no accounting row or no matching address.
    const QString desde = QStringLiteral(
        " FROM mod193 m INNER JOIN zavoruzadi.empconta e ON e.emp_cod = m.emp AND e.apli = m.apli "
        "INNER JOIN zavoruzadi.dircon d ON d.dir_nif = e.emp_cif AND d.dir_ndir = e.ndir "
        "WHERE m.apli = ? AND m.ano = ? AND m.emp = ? AND m.b193_cod < 999999 AND COALESCE(m.b193_nif, '') <> ''");
    // The statements below have the same three placeholders in the same order, so one list serves
    // them all.
    const ModSQL::Parametros p{v.Apli, ano, qint64(empresa)};
    const bool hayLineas = ModSQL::ExisteRegistro(
        QStringLiteral("SELECT 1 FROM mod193 WHERE apli = ? AND ano = ? AND emp = ? AND b193_cod < 999999 "
                       "AND COALESCE(b193_nif, '') <> ''"),
        p, v.ConnModelos);
    // False means that there are lines but the joins leave none. A company without lines goes on:
    // the INSERT then selects nothing and the result is true.
    if (hayLineas && !ModSQL::ExisteRegistro(QStringLiteral("SELECT 1") + desde, p, v.ConnModelos))
        return false;
    // Plain concatenations keep a Null part as Null, as the listing expects.
    ModSQL::EjecutaSql(
        QStringLiteral(
            "INSERT INTO cerret (ano, emp, apli, reg, modelo, pernif, pernom, perdir, pernum, perpis, perpue, percpos, "
            "perpob, perpro, empnif, empnom, empdir, empnum, empesc, emppis, emppue, emptel, emppob, emppro, empcpos, "
            "reineje1, impcer, ingrep1, retenc10, retenes10, retries10, retrib10, car, resnom, impcer2, impcer3, list, "
            "marca) SELECT m.ano, m.emp, m.apli, '', '193', m.b193_nif, "
            "SUBSTR(LTRIM(COALESCE(m.b193_ape1, '') || ' ' || COALESCE(m.b193_ape2, '') || ' ' || COALESCE(m.b193_nom, '')), 1, 50), "
            "SUBSTR(m.b193_sig || ' ' || m.b193_dom, 1, 50), SUBSTR(m.b193_num, 1, 3), SUBSTR(m.b193_pis, 1, 2), "
            "SUBSTR(m.b193_puer, 1, 2), m.b193_cpos, m.b193_mun, m.b193_prov, d.dir_nif, "
            "SUBSTR(TRIM(d.dir_ape1 || ' ' || d.dir_ape2 || ' ' || d.dir_nom), 1, 50), "
            "SUBSTR(d.dir_sig || ' ' || d.dir_dom, 1, 50), "
            "SUBSTR(d.dir_num, CASE WHEN LENGTH(d.dir_num) > 3 THEN LENGTH(d.dir_num) - 2 ELSE 1 END), "
            "SUBSTR(d.dir_esc, 1, 2), SUBSTR(d.dir_pis, 1, 2), SUBSTR(d.dir_pue, 1, 2), d.dir_tel, d.dir_pob, d.dir_pro, "
            "d.dir_cpo, m.b193_eje, m.b193_tip, m.b193_imp, m.b193_base, m.b193_por, m.b193_ret, m.b193_red, "
            "SUBSTR(e.emp_cargo, 1, 15), e.emp_pcon, m.b193_cla, m.b193_scla, 'G', ' '")
            + desde,
        p, v.ConnModelos);
    return true;
}

namespace {

// What the run does with a company: build it, go on to the next one, or stop the whole run.
enum class Salida { Genera, Salta, Cancela };

// Whether to build the company; remembered is the run's last answer (0 none).
// The deletion itself runs with the rebuilding.
Salida PreguntaRepetir(const QString &modelo, long empresa, int &recordada, bool &borrar)
{
    borrar = false;
    // A company without certificates is built without asking, and recordada is left as it was.
    if (!ExistenCertificados(modelo, empresa, empresa))
        return Salida::Genera;
    // Answers follow the order of the buttons, from 1 to 4. Only 4 is kept for the rest of the
    // run: given at company 3, it rebuilds companies 5 and 8 without a question, while 1 and 2
    // hold for that company alone.
    if (recordada != 4)
        recordada = ComunI::Pregunta(QStringLiteral("Generando empresa: ") + QString::number(empresa)
                                         + QStringLiteral("\r\n\r\nCertificado Generado. Se borrara el existente "
                                                          "¿Está seguro de Repetir el proceso?"),
                                     QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar"),
                                     QStringLiteral("Si a &Todos"));
    switch (recordada) {
    case 1:
    case 4:
        borrar = true;
        return Salida::Genera;
    case 2:
        return Salida::Salta;
    default:   // cancelled, or the window closed without an answer
        return Salida::Cancela;
    }
}

}

// The result is true when the run reaches the end, also if companies were skipped by answer or
// left out for lack of an address. It is false for an unknown model, no companies, a cancelled run
// or an error.
bool GeneraCertificados(long desde, long hasta, const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The model becomes part of the table name in the statement below, where it cannot be bound as
    // a value, so only these three texts may pass.
    if (modelo != QLatin1String("190") && modelo != QLatin1String("180") && modelo != QLatin1String("193"))
        return false;
    QString sql = QStringLiteral("SELECT DISTINCT emp, cif, ndir FROM mod") + modelo
                + QStringLiteral(" WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ?");
    ModSQL::Parametros p{qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano()};
    if (modelo == QLatin1String("190")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    sql += ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        ComunI::Mensaje(QStringLiteral("No existen empresas para hacer el certificado"), ComunI::vbInformation);
        return false;
    }
    Mmain::Progreso(true, QString());
    int recordada = 0;
    bool fin = true;
    // Declared outside the try block so that the error message can name the company being built.
    long empresa = 0;
    QStringList sinDireccion;
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            empresa = long(numero(rs, QStringLiteral("emp")));
            Mmain::Progreso(true, QStringLiteral("Certificado del ") + modelo + QStringLiteral(" Generando Empresa: ")
                                      + QString::number(empresa));
            bool borrar = false;
            // The question comes before the transaction is opened, so none stays open while the
            // user decides.
            const Salida s = PreguntaRepetir(modelo, empresa, recordada, borrar);
            if (s == Salida::Cancela) {
                fin = false;
                break;
            }
            if (s == Salida::Salta)
                continue;
            // There is one transaction per company: deletion and rebuilding are confirmed
            // together, and an error in company 5 does not undo companies 1 to 4, already
            // confirmed.
            ModSQL::Transaccion t({v.ConnModelos});
            if (borrar)
                BorrarCertificados(modelo, empresa, empresa);
            if (modelo == QLatin1String("193")) {
                // A company without its address data does not stop the run; it is noted and named
                // in one message at the end.
                if (!GeneraCertificado193(empresa))
                    sinDireccion << QString::number(empresa);
            } else if (modelo == QLatin1String("190")) {
                GeneraCertificado190(empresa);
                // Comes second because it adds to the certificates the line above creates.
                AcumulaMismoCif(empresa, texto(rs, QStringLiteral("cif")));
            } else {
                GeneraCertificado180(empresa);
            }
            t.confirma();
        }
    } catch (const FinPrograma &) {
        // Passed on as it is, with no error message; this handler must stand before the general
        // one.
        throw;
    } catch (const std::exception &e) {
        // The cast gives null for other exceptions, and their own text is shown instead.
        const ErrorSql *sqlErr = dynamic_cast<const ErrorSql *>(&e);
        ModSQL::CierraRs(rs);
        Mmain::Progreso(false, QString());
        ComunI::Mensaje(QStringLiteral("Error Generando certificado de la empresa ") + QString::number(empresa)
                            + QStringLiteral("\r\n") + (sqlErr ? sqlErr->descripcion() : QString::fromUtf8(e.what())),
                        ComunI::vbCritical);
        return false;
    }
    ModSQL::CierraRs(rs);
    Mmain::Progreso(false, QString());
    if (!sinDireccion.isEmpty())
        ComunI::Mensaje(QStringLiteral("No se han generado los certificados del modelo 193 de las empresas sin sus datos "
                                       "en el directorio de direcciones: ")
                            + sinDireccion.join(QStringLiteral(", ")),
                        ComunI::vbExclamation);
    return fin;
}

}
