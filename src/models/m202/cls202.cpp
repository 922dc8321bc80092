/*
 * Works out the boxes of a model 202 instalment and moves them between the table row, the form and
 * the fields. DatosPeriodo loads a row and shows it; RecuperaValores reads the form, runs
 * CalculaModelo and, if asked, writes the results back; GrabarMod stores the fields. M202 selects
 * the calculation: "A" is a flat percentage, "B" one rate on one base, and any other value splits
 * the base into two parts with a rate each. The steps of CalculaModelo build on each other, from
 * rates to base, compensation, quota and minimum, and end in C19.
 */
#include "models/m202/cls202.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"

#include <QStringList>

#include <cmath>
#include <utility>

namespace {

// Amounts are rounded to two decimals where they are worked out, so comparisons between boxes use
// the figures shown.
double R(double v) { return QvaRCom::Redondea(v, 2); }
// Used on results that may not go below zero; it changes the variable passed in.
void aCero(double &v)
{
    if (v < 0)
        v = 0;
}
// Marks are written as "X" or "N" only, while esMarca also accepts other forms when reading.
QString marca(bool m) { return m ? QStringLiteral("X") : QStringLiteral("N"); }
bool esMarca(const QString &t)
{
    const QString s = t.trimmed();
    // "s" and "TRUE" count as marked, but a lower-case "x" does not: only "S" and "true" ignore
    // case. Everything else, the empty text included, is unmarked.
    return s.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 || s == QLatin1String("X") || s == QLatin1String("1")
           || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
// The form's box names carry the number in brackets: 7 gives "Txtclave(7)".
QString caja(int n) { return QStringLiteral("Txtclave(%1)").arg(n); }

// The columns of the row after the key, cif, ndir and code, in their order.
const char *const kColumnas[] = {
    "fecini", "grane", "c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09", "c10", "por1", "por2",
    "c11", "c12", "c13", "c14", "c15", "c17", "c18", "c19", "resto", "hasta", "entred", "volope", "volsup",
    "ley49", "ley11", "tipent", "gravamen", "porminfrag202_1", "porminfrag202_2", "c23", "c24", "c25", "c26",
    "c27", "c32", "c33", "c36", "c37", "c38", "c39", "c40", "c42", "c43", "c44", "c45", "c46", "c47", "c48",
    "c49", "c50", "c51", "c52", "datadi", "nrs", "quita1", "quita2", "infad1", "infad2", "infad3", "infad4",
    "infad5", "infad6", "infad7", "infad8", "infad9", "list", "fecpres"};

}

namespace Gen202 {

// Reads the leading digits and stops at the first other character. "7" gives 7, while an empty
// code and a letter code such as "A" both give 0, so a 0 does not prove that the code is "0".
int ValorGravamen(const QString &gravamen)
{
    const QString g = gravamen.trimmed();
    int n = 0;
    for (QChar c : g) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// Translates the one-character code into its percentage text for the current M202. Code "1" is
// "01" in modalities A and B but "20/25" in C, so M202 must be set before the call.
QString PorcentajeGravamen(const Cls202 &r)
{
    static const char *const a[] = {"00", "01", "10", "15", "19", "25", "28", "30", "33",
                                    "04/25", "20/25", "20/28", "25/28", "30/25", "15/20", "33/28"};
    static const char *const c[] = {"04/25", "20/25", "20/28", "25/28", "30/25", "15/20", "33/28"};
    const QString g = r.Gravamen.trimmed();
    // Exactly one character is accepted: a longer code, or an empty one, has no percentage.
    if (g.size() != 1)
        return QString();
    const QChar k = g.at(0);
    int i = -1;
    if (k >= QLatin1Char('0') && k <= QLatin1Char('9'))
        i = k.unicode() - '0';
    else if (k >= QLatin1Char('A') && k <= QLatin1Char('F'))
        i = 10 + k.unicode() - 'A';
    // Digits take positions 0 to 9 and the capitals A to F 10 to 15; lower-case letters end here.
    if (i < 0)
        return QString();
    // Modality A can reach the 16 texts, C its own seven and the rest the first nine. Outside
    // those ranges the answer is empty: code "7" is "30" in B and nothing in C.
    if (r.M202 == QLatin1String("A"))
        return QString::fromLatin1(a[i]);
    if (r.M202 == QLatin1String("C"))
        return i < 7 ? QString::fromLatin1(c[i]) : QString();
    return i < 9 ? QString::fromLatin1(a[i]) : QString();
}

namespace {

// Five sevenths of the rate with the decimals cut off: 25 gives 17.857 and so 17, and 30 gives 21.
double regla57(int tipo) { return QvaRCom::Trunca(Valor(tipo * 5.0 / 7.0), 0); }
// The nearest whole number, halves to the even one.
double regla1920(int tipo, double constante) { return std::nearbyint(tipo * 19.0 / 20.0 + constante); }
// A text that is not a number counts as 0, and the result is held between 0 and 255.
int tipoDe(const QString &t) { return std::clamp(t.trimmed().toInt(), 0, 255); }

}

// Derives the percentages from the text of the tax code. It returns true without touching anything
// when M202 is neither B nor C, and false when the code has no percentage, with the fields left as
// they were.
bool CalculaPorcentajes(Cls202 &r)
{
    if (r.M202 != QLatin1String("B") && r.M202 != QLatin1String("C"))
        return true;
    const QString t = PorcentajeGravamen(r);
    if (t.isEmpty())
        return false;
    if (r.M202 == QLatin1String("B")) {
        const int tipo = tipoDe(t.right(4).left(2));
        // The higher rule needs both a band above 0 and a code above 2. Code "5" is 25 %: 23.75
        // plus 0.5 rounds to 24, against 17 by the five-sevenths rule.
        if (r.PorMinFrag202_1 > 0 && ValorGravamen(r.Gravamen) > 2)
            r.C08 = regla1920(tipo, 0.5);
        else
            r.C08 = regla57(tipo);
        return true;
    }
    QString s = t;
    const int guion = s.indexOf(QLatin1Char('-'));
    if (guion >= 0)
        s = s.mid(guion + 1);
    s = s.trimmed();
    const int barra = s.indexOf(QLatin1Char('/'));
    // The text before the bar gives the rate of the first part and the text after it that of the
    // second. Code "0" is "04/25": 2 and 17 without a band, 4 and 24 with one.
    const int a = tipoDe(barra >= 0 ? s.left(barra) : s);
    const int b = tipoDe(barra >= 0 ? s.mid(barra + 1) : QString());
    if (r.PorMinFrag202_1 > 0) {
        r.Por1 = regla1920(a, 0.4);
        r.Por2 = regla1920(b, 0.4);
    } else {
        r.Por1 = regla57(a);
        r.Por2 = regla57(b);
    }
    return true;
}

// Builds the choices of the tax code list. Each entry starts with its one-character code, as in "1
// - 20/25 %" for C, because RecuperaValores takes back only the first character.
QStringList ListaGravamenes(const QString &m202)
{
    QString codigos;
    if (m202 == QLatin1String("A"))
        codigos = QStringLiteral("01234579ADE");
    else if (m202 == QLatin1String("C"))
        codigos = QStringLiteral("0145");
    else
        codigos = QStringLiteral("0123457");
    // A scratch object: PorcentajeGravamen needs just the modality and the code.
    Cls202 r;
    r.M202 = m202;
    QStringList l;
    for (QChar c : std::as_const(codigos)) {
        r.Gravamen = QString(c);
        l << QString(c) + QStringLiteral(" - ") + PorcentajeGravamen(r) + QStringLiteral(" %");
    }
    return l;
}

}

// Sets the rates from fixed tables by tax code, using the higher column when a band is chosen. A
// code missing from the table keeps the percentage the fields already hold, whether read from the
// form or from the row. In modality B code "5" gives 17, or 24 with a band.
void Cls202::AsignaPorcentajes()
{
    const bool grande = PorMinFrag202_1 != 0;
    const int valor = Gen202::ValorGravamen(Gravamen);
    const QString g = Gravamen.trimmed();
    if (M202 == QLatin1String("B")) {
        static const struct { const char *codigo; double normal, grande; } tabla[] = {
            {"1", 0, 1}, {"2", 7, 10}, {"3", 10, 15}, {"5", 17, 24}, {"7", 21, 29}};
        for (const auto &f : tabla)
            if (g == QLatin1String(f.codigo))
                C08 = grande && valor > 0 ? f.grande : f.normal;
    } else if (M202 == QLatin1String("C")) {
        // p1 and g1 are the rates of the part up to Hasta, p2 and g2 those of Resto. Code "1"
        // gives 14 and 17, or 19 and 24 with a band.
        static const struct { const char *codigo; double p1, p2, g1, g2; } tabla[] = {
            {"0", 2, 17, 4, 24}, {"1", 14, 17, 19, 24}, {"4", 17, 21, 24, 29}};
        const bool usaGrande = grande && (valor == 0 || valor == 1 || valor == 4);
        for (const auto &f : tabla)
            if (g == QLatin1String(f.codigo)) {
                Por1 = usaGrande ? f.g1 : f.p1;
                Por2 = usaGrande ? f.g2 : f.p2;
            }
    }
}

// Caps C06 by the base in C27, so C27 must be ready and C06 not yet subtracted. The cap only
// lowers C06; it never raises it.
void Cls202::LimitaCompensacion()
{
    // Without a positive base there is nothing to compensate.
    if (C27 <= 0) {
        C06 = 0;
    } else if (C27 <= 1000000) {
        // Up to 1,000,000 the whole base may be compensated.
        if (C06 > C27)
            C06 = C27;
    } else {
        double l;
        const double banda = PorMinFrag202_1;
        if (banda == 0 || banda == 1)
            l = R(C27 * 0.7);
        else if (banda == 2)
            l = R(C27 * 0.5);
        else if (banda == 3)
            l = R(C27 * 0.25);
        else
            return;
        // The share never limits below 1,000,000. A base of 1,200,000 in band 2 gives 600,000,
        // raised to 1,000,000; one of 2,000,000 in band 1 gives 1,400,000 and stays there.
        if (l < 1000000)
            l = 1000000;
        if (C06 > l)
            C06 = l;
    }
}

// Works out the minimum payment in C33, which CalculaModelo compares with the ordinary result. It
// is 0 without a band, and in modality B also for codes 0, 1 and 10.
void Cls202::CalculaMinimo()
{
    const int valor = Gen202::ValorGravamen(Gravamen);
    if (PorMinFrag202_1 == 0 || (M202 == QLatin1String("B") && (valor == 0 || valor == 1 || valor == 10))) {
        C33 = 0;
        return;
    }
    const double tipo = Gravamen.trimmed() == QLatin1String("7") ? 0.25 : 0.23;
    // InfAd[4] counts for half, the other deductions in full, and C18 comes off after the
    // percentage. With 100,000 left in the brackets, code "5" and 5,000 in C18, it is 23,000 less
    // 5,000: 18,000.
    C33 = R((C04 - Quita1 + Quita2 - InfAd[3] - 0.5 * InfAd[4] - InfAd[5] - InfAd[6] - InfAd[7] - InfAd[8] - InfAd[9])
                * tipo
            - C18);
    aCero(C33);
}

// Sets the ceiling of the first part: 300,000 for a full year, in proportion to the days when the
// activity starts within it.
void Cls202::CalculaHasta()
{
    Hasta = 300000;
    const int ano = Edition::actual().ano();
    const QDate inicio(ano, 1, 1);
    const QDate fin(ano, 12, 31);
    // A zero date becomes an invalid one, which fails the test below and so keeps the whole year.
    const QDate f = QvaRCom::EsFechaCero(FecIni) ? QDate() : FecIni;
    if (f == inicio)
        return;
    // Only the days inside the fiscal year count: an earlier (or no) start is the
    // whole year, a later one none.
    qint64 dias = 365;
    // Both ends count, hence the 1: a start on 1 July leaves 184 days, or 184/365 of 300,000,
    // about 151,232.88.
    if (f.isValid() && f > inicio)
        dias = f > fin ? 0 : f.daysTo(fin) + 1;
    // The cap matters in leap years, when a start in the first days of January still leaves 365
    // days.
    Hasta = std::min(300000.0, double(dias) / 365.0 * 300000);
}

// Recomputes the derived boxes from the entered ones. It changes the object only; AsignaValores is
// what shows the result.
void Cls202::CalculaModelo()
{
    // Band 3 forces the additional data mark, even if the form had it cleared; the other bands
    // leave the mark alone.
    if (PorMinFrag202_1 == 3)
        DatAdi = QStringLiteral("X");
    if (TipEnt == QLatin1String("1"))
        Cooperativa = true;
    // An empty code is taken as "0" before the rates are looked up, because the tables match the
    // code as text.
    if (Gravamen.trimmed().isEmpty())
        Gravamen = QStringLiteral("0");
    AsignaPorcentajes();
    const QString g = Gravamen.trimmed();
    if (M202 == QLatin1String("A")) {
        // The flat 18 % less C02: 10,000 in C01 and 300 in C02 leave 1,500.
        C03 = R(C01 * 0.18 - C02);
    } else if (M202 == QLatin1String("B")) {
        C38 = C36 + C05 + C24;
        C39 = C37 + C23 + C25;
        // Additions less reductions give the base before compensation. C27 has to be complete
        // here, since the limit on C06 is taken from it.
        C27 = C38 + C04 - C39;
        LimitaCompensacion();
        C07 = C27 - C06 - C44 + C45 - C46;
        aCero(C07);
        // The deduction cannot exceed the quota it is taken from: with C07 at 10,000 and C08 at 17
        // the quota is 1,700, and a C40 of 2,000 drops to 1,700.
        if (C40 > R(C08 * C07 / 100))
            C40 = R(C08 * C07 / 100);
        if (C11 + C12 < C42)
            C42 = C11 + C12;
        C09 = R(C08 / 100 * C07 + C47 - C40 + C48 - C49);
        aCero(C09);
        // Earlier payments and withholdings come off the quota, and an excess gives 0, not a
        // negative result.
        C32 = C09 - C14 - C15 - C17 - C18;
        aCero(C32);
        // Codes up to 2 have no minimum: never a value left from an earlier run.
        if (Gen202::ValorGravamen(Gravamen) > 2)
            CalculaMinimo();
        else
            C33 = 0;
        aCero(C33);
    } else {
        C38 = C36 + C05 + C24;
        C39 = C37 + C23 + C25;
        C27 = C38 + C04 - C39;
        LimitaCompensacion();
        // The split base of this modality is kept in C10, where modality B uses C07.
        C10 = C27 - C06 - C44 + C45 - C46;
        aCero(C10);
        if (C10 < Hasta)
            Hasta = C10;
        // From here the base is split: Hasta is charged at Por1 and Resto at Por2. The order of
        // the cases matters, because code "2" with entity type 0 or 2 puts the whole base in the
        // first part and must be caught before the general case for "2" below.
        if ((TipEnt == QLatin1String("2") || TipEnt == QLatin1String("0")) && g == QLatin1String("2")) {
            Hasta = C10;
            Resto = 0;
        } else if (g == QLatin1String("3") && !Cooperativa) {
            // The ceiling is worked out afresh from the start date and then lowered to the base. A
            // base of 500,000 over a full year splits into 300,000 and 200,000; one of 80,000 goes
            // entirely to the first part.
            CalculaHasta();
            if (C10 < Hasta)
                Hasta = C10;
            Resto = C10 - Hasta;
        } else if (g == QLatin1String("2") || g == QLatin1String("0") || TipEnt == QLatin1String("1")) {
            Resto = C10 - Hasta;
        } else if (g == QLatin1String("5")) {
            Hasta = C10;
            Resto = 0;
        } else {
            Resto = C10 - Hasta;
        }
        C11 = R(Por1 / 100 * Hasta);
        if (C40 > R(C08 * C07 / 100))
            C40 = R(C08 * C07 / 100);
        // Cleared before C12 is taken from it, so the second part can never lower the quota.
        aCero(Resto);
        C12 = R(Por2 / 100 * Resto);
        // Box 42 never above the quota of both parts of this run.
        if (C11 + C12 < C42)
            C42 = C11 + C12;
        C13 = C12 + C11 - C42 + C51 - C52 + C50;
        aCero(C13);
        C32 = C13 - C14 - C15 - C17 - C18;
        aCero(C32);
        CalculaMinimo();
    }
    // The result is the greater of the ordinary amount and the minimum: 12,000 in C32 and 18,000
    // in C33 give 18,000.
    C19 = C32;
    if (C33 > C19)
        C19 = C33;
    aCero(C19);
}

// Copies the fields to the form and does nothing when there is none, so the class also works
// without a window.
void Cls202::AsignaValores()
{
    if (!Formulario)
        return;
    Valores202 &f = *Formulario;
    // Three values sit in boxes that do not carry their field's number or name: Hasta in 22, Resto
    // in 21 and C32 in 29. RecuperaValores holds the same pairs and must be changed together with
    // this table, or a value would be read back from the wrong box.
    const struct { int n; double v; } cajas[] = {
        {1, C01}, {2, C02}, {3, C03}, {4, C04}, {5, C05}, {23, C23}, {36, C36}, {37, C37}, {24, C24}, {25, C25},
        {38, C38}, {39, C39}, {27, C27}, {44, C44}, {6, C06}, {45, C45}, {46, C46}, {7, C07}, {8, C08}, {47, C47},
        {40, C40}, {48, C48}, {49, C49}, {9, C09}, {10, C10}, {22, Hasta}, {11, C11}, {21, Resto}, {12, C12},
        {50, C50}, {42, C42}, {51, C51}, {52, C52}, {13, C13}, {14, C14}, {15, C15}, {18, C18}, {17, C17},
        {29, C32}, {33, C33}, {19, C19}};
    for (const auto &c : cajas)
        f.ponNumero(caja(c.n), c.v);
    f.ponNumero(QStringLiteral("TxtPor1"), Por1);
    f.ponNumero(QStringLiteral("TxtPor2"), Por2);
    f.ponNumero(QStringLiteral("TxtQuita1"), Quita1);
    f.ponNumero(QStringLiteral("TxtQuita2"), Quita2);
    for (int i = 1; i <= 9; ++i)
        f.ponNumero(QStringLiteral("txtInfAd%1").arg(i), InfAd[i]);
    f.ponFecha(FecIni);
    f.ponTexto(QStringLiteral("txtNRS"), NRS);
    f.ponMarcado(QStringLiteral("ChkDatAd"), esMarca(DatAdi));
    f.ponMarcado(QStringLiteral("ChkOpcEnt"), esMarca(PorMinFrag202_2));
    f.ponMarcado(QStringLiteral("ChkRed"), esMarca(EntRed));
    f.ponMarcado(QStringLiteral("ChkVolOpe"), esMarca(VolOpe));
    f.ponMarcado(QStringLiteral("ChkVolSup"), esMarca(VolSup));
    f.ponMarcado(QStringLiteral("ChkLey49"), esMarca(Ley49));
    f.buscaElemento(QStringLiteral("CmbGra"), Gravamen.trimmed().isEmpty() ? QStringLiteral("0") : Gravamen);
    f.buscaElemento(QStringLiteral("CmbOptOpc"), QString::number(int(PorMinFrag202_1)));
    f.buscaElemento(QStringLiteral("CmbTipo"), TipEnt);
}

// Reads the form if there is one and always recalculates, so without a form it works on the fields
// as they stand. With calculo false the new results stay in the fields and the form keeps its old
// figures.
void Cls202::RecuperaValores(bool calculo)
{
    if (Formulario) {
        const Valores202 &f = *Formulario;
        const struct { int n; double *v; } mapa[] = {
            {1, &C01}, {2, &C02}, {3, &C03}, {4, &C04}, {5, &C05}, {23, &C23}, {36, &C36}, {37, &C37}, {24, &C24},
            {25, &C25}, {38, &C38}, {39, &C39}, {27, &C27}, {44, &C44}, {6, &C06}, {45, &C45}, {46, &C46}, {7, &C07},
            {8, &C08}, {47, &C47}, {40, &C40}, {48, &C48}, {49, &C49}, {9, &C09}, {10, &C10}, {22, &Hasta}, {11, &C11},
            {21, &Resto}, {12, &C12}, {50, &C50}, {42, &C42}, {51, &C51}, {52, &C52}, {13, &C13}, {14, &C14},
            {15, &C15}, {18, &C18}, {17, &C17}, {29, &C32}, {33, &C33}, {19, &C19}};
        for (const auto &m : mapa)
            *m.v = f.numero(caja(m.n));
        Por1 = f.numero(QStringLiteral("TxtPor1"));
        Por2 = f.numero(QStringLiteral("TxtPor2"));
        Quita1 = f.numero(QStringLiteral("TxtQuita1"));
        Quita2 = f.numero(QStringLiteral("TxtQuita2"));
        for (int i = 1; i <= 9; ++i)
            InfAd[i] = f.numero(QStringLiteral("txtInfAd%1").arg(i));
        const QDate d = f.fecha();
        // A form without a start date counts as started on 1 January, the full year for
        // CalculaHasta.
        FecIni = QvaRCom::EsFechaCero(d) ? QDate(Edition::actual().ano(), 1, 1) : d;
        NRS = f.texto(QStringLiteral("txtNRS"));
        DatAdi = marca(f.marcado(QStringLiteral("ChkDatAd")));
        PorMinFrag202_2 = marca(f.marcado(QStringLiteral("ChkOpcEnt")));
        EntRed = marca(f.marcado(QStringLiteral("ChkRed")));
        VolOpe = marca(f.marcado(QStringLiteral("ChkVolOpe")));
        VolSup = marca(f.marcado(QStringLiteral("ChkVolSup")));
        Ley49 = marca(f.marcado(QStringLiteral("ChkLey49")));
        // Only the code at the start of the chosen entry is kept, never its percentage.
        Gravamen = f.elemento(QStringLiteral("CmbGra")).left(1);
        const QString banda = f.elemento(QStringLiteral("CmbOptOpc")).left(1);
        // An entry that is empty or does not start with a digit means no band, that is 0.
        PorMinFrag202_1 = banda.isEmpty() || !banda.at(0).isDigit() ? 0 : banda.toInt();
        TipEnt = f.elemento(QStringLiteral("CmbTipo")).left(1);
    }
    // Runs after the whole form has been read, since the calculation overwrites some of those same
    // boxes.
    CalculaModelo();
    if (calculo)
        AsignaValores();
}

// Saves the fields as a new row or over the existing one, as the action of the history record
// says.
void Cls202::GrabarMod(bool desdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    const ClsHistMod h = IniciaGrabacion(desdeFormulario);
    // The values go by position and must keep the exact order of kColumnas: a column added to one
    // has to be added at the same place in the other. Each save also stores "G" in list and the
    // zero date in fecpres, whatever the row had before.
    const QVariantList valores{
        FecIni, GranEmp, C01, C02, C03, C04, C05, C06, C07, C08, C09, C10, Por1, Por2, C11, C12, C13, C14, C15, C17,
        C18, C19, Resto, Hasta, EntRed, VolOpe, VolSup, Ley49, Ley11, TipEnt, Gravamen, PorMinFrag202_1,
        PorMinFrag202_2, C23, C24, C25, C26, C27, C32, C33, C36, C37, C38, C39, C40, C42, C43, C44, C45, C46, C47,
        C48, C49, C50, C51, C52, DatAdi, NRS, Quita1, Quita2, InfAd[1], InfAd[2], InfAd[3], InfAd[4], InfAd[5],
        InfAd[6], InfAd[7], InfAd[8], InfAd[9], QStringLiteral("G"), QvaRCom::FechaCero()};
    ModSQL::Parametros p;
    QString sql;
    if (h.Accion == QLatin1String("GEN")) {
        QStringList cols;
        // The key columns and their parameters go in first and the lock last, so that names and
        // values grow in step.
        ColumnasAlta(cols, p, false);
        for (const char *c : kColumnas)
            cols << QLatin1String(c);
        p << valores;
        cols << QStringLiteral("bloqueo");
        p << Bloqueo();
        sql = SqlAlta(QStringLiteral("mod202"), cols);
    } else {
        // The lock is the main window's and the lock image's: an update leaves it as stored.
        QStringList sets;
        for (const char *c : kColumnas)
            sets << QLatin1String(c) + QStringLiteral(" = ?");
        p << valores;
        sql = QStringLiteral("UPDATE mod202 SET ") + sets.join(QStringLiteral(", "))
              + QStringLiteral(" WHERE emp = ? AND apli = ? AND ano = ? AND per = ?");
        // The parameters of the WHERE clause follow those of the SET list, in the order of its
        // question marks.
        p << Emp << v.Apli << Edition::actual().ano() << Per;
    }
    const int filas = ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    // A change that touches no row means the return is not there. The user is told and the closing
    // step is skipped, so nothing is recorded as saved.
    if (filas == 0 && h.Accion == QLatin1String("MOD")) {
        ComunI::Mensaje(QStringLiteral("No se ha encontrado la declaración del modelo 202 de la empresa %1, periodo %2P: "
                                       "no se ha guardado.")
                            .arg(Emp)
                            .arg(Per),
                        16);
        return;
    }
    TerminaGrabacion(h);
}

// Loads the return of a company and period for the current fiscal year and application. Without a
// row it sets Anadir, returns false and leaves the boxes and the form as they were.
bool Cls202::DatosPeriodo(long emp, int per)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod202 WHERE emp = ? AND ano = ? AND per = ? AND apli = ?"),
                   {qint64(emp), Edition::actual().ano(), per, v.Apli}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (!hay) {
        Anadir = true;
        ModSQL::CierraRs(rs);
        return false;
    }
    LeeFila(rs, emp, per);
    // Short readers by column name, one for amounts and one for texts, which keep the long list
    // below legible.
    auto n = [&](const char *c) { return QvaRCom::NuloACero(rs[QLatin1String(c)]).aNumero(); };
    auto t = [&](const char *c) { return QvaRCom::NuloACadena(rs[QLatin1String(c)]); };
    FecIni = QvaRCom::NuloAFecha(rs[QStringLiteral("fecini")]);
    GranEmp = t("grane");
    C01 = n("c01"); C02 = n("c02"); C03 = n("c03"); C04 = n("c04"); C05 = n("c05");
    C06 = n("c06"); C07 = n("c07"); C08 = n("c08"); C09 = n("c09"); C10 = n("c10");
    Por1 = n("por1"); Por2 = n("por2");
    C11 = n("c11"); C12 = n("c12"); C13 = n("c13"); C14 = n("c14"); C15 = n("c15");
    C17 = n("c17"); C18 = n("c18"); C19 = n("c19");
    Resto = n("resto");
    Hasta = n("hasta");
    EntRed = t("entred"); VolOpe = t("volope"); VolSup = t("volsup");
    Ley49 = t("ley49"); Ley11 = t("ley11"); TipEnt = t("tipent");
    // Read as text although it goes through the numeric helper, because the rest of the class
    // compares the code as a string.
    Gravamen = QvaRCom::NuloACero(rs[QStringLiteral("gravamen")]).aTexto();
    PorMinFrag202_1 = n("porminfrag202_1");
    PorMinFrag202_2 = t("porminfrag202_2");
    C23 = n("c23"); C24 = n("c24"); C25 = n("c25"); C26 = n("c26"); C27 = n("c27");
    C32 = n("c32"); C33 = n("c33");
    C36 = n("c36"); C37 = n("c37"); C38 = n("c38"); C39 = n("c39"); C40 = n("c40");
    C42 = n("c42"); C43 = n("c43"); C44 = n("c44"); C45 = n("c45"); C46 = n("c46"); C47 = n("c47");
    C48 = n("c48"); C49 = n("c49"); C50 = n("c50"); C51 = n("c51"); C52 = n("c52");
    DatAdi = t("datadi");
    NRS = t("nrs");
    Quita1 = n("quita1");
    Quita2 = n("quita2");
    for (int i = 1; i <= 9; ++i)
        InfAd[i] = QvaRCom::NuloACero(rs[QStringLiteral("infad%1").arg(i)]).aNumero();
    // Shows the stored figures as they are: nothing is recalculated when a return is loaded.
    AsignaValores();
    ModSQL::CierraRs(rs);
    return true;
}

void Cls202::CambiarBloqueo(const QString &estado)
{
    ComunI::CambiaBloqueo(estado, Emp, QStringLiteral("202"), Per, QString());
    // The field follows the state just requested, and only "S" counts as locked. GrabarMod writes
    // the lock on a new row but leaves it out of its update, so changing it on a stored return
    // goes through here.
    Bloqueado = estado == QLatin1String("S");
}
