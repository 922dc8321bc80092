// The status listings on a fixture of companies and stored returns: the rows each
// choice gives, the refused choices, and each listing rendered to PDF.
#include "catalogue/catalogo_modelos.h"
#include "common/sql_catalogo.h"
#include "catalogue/entorno_catalogo.h"

#include "catalogue/listado_estados.h"
#include "catalogue/relacion_nrc.h"
#include "catalogue/relacion_papel.h"
#include "support/modelos_prueba.h"
#include "catalogue/salida_listado.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QString S = QStringLiteral("S"), N = QStringLiteral("N");

// The four companies differ in what the listings must tell apart: ALFA has returns of nearly every
// model, BETA a Null flag for the 202, GAMMA an account that is too short, and DELTA is an entity
// whose 130 belongs to its co-owners. All the tests share these rows, so a return added here can
// change the expected lists of several of them.
class Listados_ : public EntornoCatalogo {
protected:
    void SetUp() override
    {
        EntornoCatalogo::SetUp();
        // emp_m202 holds a letter of modality and not "S" or "N". The summary of the 202 turns
        // this "B" into "B1 - Art. 45.3 LIS (Caso General)".
        empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("ALFA SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m115"), S}, {QStringLiteral("emp_m110"), S},
                 {QStringLiteral("emp_m130"), S}, {QStringLiteral("emp_m202"), QStringLiteral("B")}},
                QStringLiteral("21000418"), QStringLiteral("450200051332"));
        // The Null is given on purpose. It keeps BETA's 202 out of the paper list although that
        // return is in state "L" and dated in March, and it leaves the type blank in the summary.
        empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("BETA SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m202"), nulo()}},
                QStringLiteral("00491500"), QStringLiteral("051234567890"));
        // Four digits of bank and three of account make the IBAN ES910049123. The NRC request
        // lists it as it is, while the paper list, which wants twenty digits, leaves GAMMA out.
        empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("GAMMA SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m300"), S}}, QStringLiteral("0049"), QStringLiteral("123"));
        empresa(4, QStringLiteral("C"), QStringLiteral("E10000004"), QStringLiteral("DELTA CB"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m130"), S}}, QStringLiteral("30580990"), QStringLiteral("271012345678"));
        // The co-owners have accounts of their own, different from DELTA's, so the NRC request
        // shows whose account each share is charged to.
        comunero(4, 1, QStringLiteral("10000071G"), QStringLiteral("SSSS"), QStringLiteral("01821111"), QStringLiteral("222233334444"));
        comunero(4, 2, QStringLiteral("10000072M"), QStringLiteral("SSSS"), QStringLiteral("01825555"), QStringLiteral("666677778888"));

        // Adds the columns that identify a return to those of its model. The map is a copy, so the
        // caller's stays as it was, and ndir 1 matches the address entry that empresa wrote for
        // the NIF.
        auto d = [&](const QString &t, int emp, const QString &nif, QVariantMap f) {
            f.insert(QStringLiteral("ano"), 2021);
            f.insert(QStringLiteral("apli"), QStringLiteral("C"));
            f.insert(QStringLiteral("emp"), emp);
            f.insert(QStringLiteral("cif"), nif);
            f.insert(QStringLiteral("ndir"), 1);
            declaracion(t, f);
        };
        const QString a = QStringLiteral("B10000001"), b = QStringLiteral("B10000002"), c3 = QStringLiteral("B10000003");
        // Builds the part shared by the periodic returns. An empty mensu or a missing date leaves
        // its column out of the INSERT and so at the table's default. The states used in list are
        // "L" for listed, "T" for telematic and "G" for generated.
        auto per = [](int p, const char *mensu, const char *list, double ingre, const QVariant &fecpres = QVariant()) {
            QVariantMap m{{QStringLiteral("per"), p}, {QStringLiteral("list"), QString::fromLatin1(list)},
                          {QStringLiteral("ingre"), ingre}};
            if (*mensu)
                m.insert(QStringLiteral("mensu"), QString::fromLatin1(mensu));
            if (fecpres.isValid())
                m.insert(QStringLiteral("fecpres"), fecpres);
            return m;
        };
        // The filing dates are chosen for the paper list, which is asked for March, and not for
        // the calendar of the quarter: this fourth-quarter return counts as filed on 10 March.
        d(QStringLiteral("mod303"), 1, a, per(4, "T", "L", 150, fecha(2021, 3, 10)));
        // November is not the last month of its quarter, so this return appears in the monthly
        // status listing but not in the NRC request for the fourth quarter.
        d(QStringLiteral("mod303"), 1, a, per(11, "M", "G", 20));
        d(QStringLiteral("mod303"), 1, a, per(1, "T", "L", 90, fecha(2021, 4, 20)));
        // Period 3 with mensu "M" is March; with "T" it would be the third quarter. The number
        // alone does not tell them apart.
        d(QStringLiteral("mod303"), 1, a, per(3, "M", "L", 33, fecha(2021, 3, 5)));
        // The negative result is there for the NRC request, which takes it just when negatives are
        // asked for, and for the total of the printed listing.
        d(QStringLiteral("mod303"), 2, b, per(4, "T", "T", -30));
        d(QStringLiteral("mod303"), 2, b, per(1, "T", "L", 80, fecha(2021, 3, 15)));
        d(QStringLiteral("mod303"), 3, c3, per(1, "T", "L", 70, fecha(2021, 3, 15)));
        // The status listing shows 1000 + 500 = 1500 as base and 10 + 200 = 210 as amount. The NRC
        // request and the paper list show 200, the value of ingre alone.
        QVariantMap m111 = per(1, "T", "L", 200, fecha(2021, 3, 20));
        m111.insert(QStringLiteral("reg"), QStringLiteral("G"));
        m111.insert(QStringLiteral("b110_c02"), 1000);
        m111.insert(QStringLiteral("b110_c05"), 500);
        m111.insert(QStringLiteral("b110_c29"), 10);
        d(QStringLiteral("mod111"), 1, a, m111);
        QVariantMap m115 = per(1, "T", "L", 152, fecha(2021, 3, 12));
        m115.insert(QStringLiteral("c02"), 800);
        m115.insert(QStringLiteral("c04"), 8);
        d(QStringLiteral("mod115"), 1, a, m115);
        // Stores a 202 whose result stands in box 03 or, when that is 0, in box 19; ingre repeats
        // whichever it is. Boxes 07 to 09 grow with the period so that a summary shows which one
        // it read: period 3 gives 3000, 18 and 540.
        auto p202 = [&](int emp, const QString &nif, int p, const char *list, double c02, double c03, double c17, double c19) {
            QVariantMap m = per(p, "", list, c03 == 0 ? c19 : c03, fecha(2021, 3, 25));
            m.insert(QStringLiteral("c02"), c02);
            m.insert(QStringLiteral("c03"), c03);
            m.insert(QStringLiteral("c17"), c17);
            m.insert(QStringLiteral("c19"), c19);
            m.insert(QStringLiteral("c07"), 1000.0 * p);
            m.insert(QStringLiteral("c08"), 18);
            m.insert(QStringLiteral("c09"), 180.0 * p);
            d(QStringLiteral("mod202"), emp, nif, m);
        };
        // The 5 in box 17 shows how the NRC request and the paper list reach their amount: both
        // give 45, the 5 plus the 40 of the result.
        p202(1, a, 1, "L", 0, 0, 5, 40);
        // The result of period 2 is in box 03, with box 19 at 0. For a company of modality B the
        // summary reads box 19, so it shows 0 for this period and not 60.
        p202(1, a, 2, "G", 0, 60, 0, 0);
        p202(1, a, 3, "T", 0, 0, 0, 70);
        p202(2, b, 3, "L", 0, 25, 0, 0);
        // 130: the company's own return and an entity's co-owner shares, with their totals.
        QVariantMap m130 = per(1, "T", "T", 11, fecha(2021, 3, 30));
        m130.insert(QStringLiteral("dni"), QStringLiteral(""));
        d(QStringLiteral("mod130"), 1, a, m130);
        // The total differs from the return's own ingre, 111 against 11, so the NRC request shows
        // which one it takes: the 111 stored here.
        declaracion(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                                  {QStringLiteral("cif"), a}, {QStringLiteral("dni"), a}, {QStringLiteral("per"), 1},
                                                  {QStringLiteral("ingre"), 111}});
        // Each co-owner's return has 0 in ingre and its real share in mod130res. The 55 and 45 of
        // the NRC request can therefore come from nowhere but the totals table.
        for (const auto &[dni, imp] : {std::pair{QStringLiteral("10000071G"), 55.0}, std::pair{QStringLiteral("10000072M"), 45.0}}) {
            QVariantMap m = per(1, "T", "T", 0, fecha(2021, 3, 30));
            m.insert(QStringLiteral("dni"), dni);
            m.insert(QStringLiteral("ndni"), 1);
            d(QStringLiteral("mod130"), 4, QStringLiteral("E10000004"), m);
            declaracion(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                                      {QStringLiteral("cif"), QStringLiteral("E10000004")},
                                                      {QStringLiteral("dni"), dni}, {QStringLiteral("per"), 1},
                                                      {QStringLiteral("ingre"), imp}});
        }
        // 349: an annual return with a declared operator, another with none; a quarter.
        auto l349 = [&](int emp, const QString &nif, int p, const char *mensu, const char *pais) {
            QVariantMap m = per(p, mensu, "G", 0);
            m.insert(QStringLiteral("b349_pais"), QString::fromLatin1(pais));
            d(QStringLiteral("mod349"), emp, nif, m);
        };
        // ALFA has two annual rows, "FR" and "XX", which the listing must merge into one line.
        // BETA's annual row has "XX" alone and drops out when companies with declared operators
        // are asked for.
        l349(1, a, 0, "A", "FR");
        l349(1, a, 0, "A", "XX");
        l349(2, b, 0, "A", "XX");
        l349(2, b, 1, "T", "DE");
        // 347: two parties and the company's marker row; a company with its marker only.
        for (int cod : {1, 2, 999999})
            d(QStringLiteral("mod347"), 1, a, {{QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("b347_cod"), cod}});
        // With its marker row alone, the company still appears in the listing, with 0 declared
        // parties.
        d(QStringLiteral("mod347"), 2, b, {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("b347_cod"), 999999}});
    }

    // Runs the statement through the connection of the models, as the listings do, with its bound
    // values beside the text.
    QStringList rows(const Sentencia &s, const QStringList &campos)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
        return filas(rs, campos);
    }

    // Comprueba must come first: besides accepting the options it turns the company boxes into the
    // numbers desde and hasta, which Sentencia_ then takes. An empty text means that the options
    // were accepted. The rows keep the order of the statement, so the expected lists check that
    // too.
    QStringList estados(OpcionesEstados o, const QStringList &campos)
    {
        long desde = 0, hasta = 0;
        EXPECT_EQ(ListadoEstados::Comprueba(o, desde, hasta), QString());
        return rows(ListadoEstados::Sentencia_(o, desde, hasta), campos);
    }

    // Here Comprueba also works out the period and whether it is a month, from either the quarter
    // or the chosen entry of the period box.
    QStringList nrc(OpcionesNrc o)
    {
        int periodo = 0;
        bool mensual = false;
        long desde = 0, hasta = 0;
        EXPECT_EQ(RelacionNrc::Comprueba(o, periodo, mensual, desde, hasta), QString());
        QStringList r = rows(RelacionNrc::Sentencia_(o, periodo, mensual, desde, hasta),
                             {QStringLiteral("modelo"), QStringLiteral("per"), QStringLiteral("EmpCod"), QStringLiteral("cif"),
                              QStringLiteral("ingreso"), QStringLiteral("banco")});
        // Sorted as text to compare whatever the order of the statement. The order of the
        // companies on the sheet has a test of its own.
        r.sort();
        return r;
    }

    // A made-up model's table, and Kex company 7 with a 20-digit account.
    void tablaInventada(const QString &tabla)
    {
        // The columns are exactly those that presentadaEnMarzo fills, and the table is created in
        // the catalog that declaracion writes to. Company 7 is added here as well, so a test that
        // calls this must not add it again.
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE %1 (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, mensu VARCHAR(1), "
                                          "cif VARCHAR(15), ndir INTEGER, list VARCHAR(1), ingre DOUBLE PRECISION, fecpres DATE)")
                               .arg(tabla),
                           cat(QStringLiteral("modelos")));
        empresa(7, QStringLiteral("O"), QStringLiteral("10000107Z"), QStringLiteral("KEX SIETE"), fecha(2010, 1, 1), sinFecha(), {},
                QStringLiteral("20381111"), QStringLiteral("222233334444"));
    }
    // Company 7's return of the first quarter in table, listed on paper on 3 March, 41 to pay.
    void presentadaEnMarzo(const QString &tabla)
    {
        // The same row suits the made-up table and mod303, so a test can store it in both and
        // leave the flag as the one difference between them.
        declaracion(tabla, {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), 7},
                            {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                            {QStringLiteral("cif"), QStringLiteral("10000107Z")}, {QStringLiteral("ndir"), 1},
                            {QStringLiteral("list"), QStringLiteral("L")}, {QStringLiteral("ingre"), 41},
                            {QStringLiteral("fecpres"), fecha(2021, 3, 3)}});
    }

    QStringList papel(const OpcionesPapel &o)
    {
        EXPECT_EQ(RelacionPapel::Comprueba(o), QString());
        QStringList r = rows(RelacionPapel::Sentencia_(o),
                             {QStringLiteral("modelo"), QStringLiteral("per"), QStringLiteral("empcod"), QStringLiteral("cif"),
                              QStringLiteral("ingreso"), QStringLiteral("banco"), QStringLiteral("ofic"), QStringLiteral("cta")});
        // Sorting does not remove repeated rows, which matters for the branches of Kex, where one
        // return may come out more than once.
        r.sort();
        return r;
    }

    // The listing written to PDF and read back as text (when pdftotext is installed).
    QString pdf(const Sentencia &s, const QString &plantilla, const QString &nombre)
    {
        // The formulas of the report must be set by the caller before this, because here just the
        // statement and the template are given. A listing without rows gives an empty text and
        // writes no file.
        Recordset rs;
        if (!SalidaListado::Abre(s, Mmain::Valores().ConnModelos, rs))
            return QString();
        const QString ruta = dir.filePath(nombre);
        MICristal::PreparaInforme(QString(), plantilla, QString(), &rs)->exportaPdf(ruta);
        // This check does not need pdftotext, so a report that was not written, or came out almost
        // empty, is noticed on a machine without that tool too.
        EXPECT_GT(QFile(ruta).size(), 1000);
        // The variable names an existing folder where a copy of each PDF is left to be looked at.
        // QFile::copy does not overwrite, so old copies have to be removed to get new ones.
        const QString dest = qEnvironmentVariable("KARDO_PDF_CATALOGO");
        if (!dest.isEmpty())
            QFile::copy(ruta, dest + QLatin1Char('/') + nombre);
        // The fixed text returned without the tool is a signal that contiene and the tests compare
        // with, so it must be the same in all these places.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return QStringLiteral("(sin pdftotext)");
        QProcess p;
        // "-layout" keeps the columns of the page side by side, and the last "-" sends the text to
        // standard output, where it is read below.
        p.start(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Without pdftotext there is nothing to look for and the check passes. An empty text, which
    // pdf gives for a listing without rows, fails for each part and prints what was looked for.
    static void contiene(const QString &texto, const QStringList &partes)
    {
        if (texto == QLatin1String("(sin pdftotext)"))
            return;
        for (const QString &p : partes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }

    // Each test has its own folder, removed with the fixture, so the same file names can be used
    // again for another engine.
    QTemporaryDir dir;
};

// Sets model, kind of period and period, and leaves the company range, the state and the other
// choices at their defaults. With these the listing covers all companies and states.
OpcionesEstados de(const char *modelo, const char *modalidad, int periodo)
{
    OpcionesEstados o;
    o.modelo = QString::fromLatin1(modelo);
    o.modalidad = QString::fromLatin1(modalidad);
    o.periodo = periodo;
    return o;
}

} // namespace

// Goes from the plain choices to the models with amounts of their own. Each expected text is
// "code|name|bank|base|amount|state", and the 303, which has no base, shows 0 there.
TEST_P(Listados_, EstadosPorModalidadPeriodoYEstado)
{
    const QStringList c{QStringLiteral("Cod"), QStringLiteral("Nombre"), QStringLiteral("Banco"), QStringLiteral("Base"),
                        QStringLiteral("Importe"), QStringLiteral("Estado")};
    // Quarterly 4: only the fourth-quarter returns; monthly 11: only November's.
    EXPECT_EQ(estados(de("303", "Trimestral", 4), c),
              (QStringList{QStringLiteral("1|ALFA SL|21000418|0|150|L"), QStringLiteral("2|BETA SL|00491500|0|-30|T")}));
    EXPECT_EQ(estados(de("303", "Mensual", 11), c), QStringList{QStringLiteral("1|ALFA SL|21000418|0|20|G")});
    // Each state the window offers keeps the returns in that state alone.
    const struct {
        const char *estado;
        QStringList filas;
    } porEstado[] = {
        {"Listados", {QStringLiteral("1|ALFA SL|21000418|0|150|L")}},
        {"Telemáticos", {QStringLiteral("2|BETA SL|00491500|0|-30|T")}},
        {"Generados", {}},
        {"Todos", {QStringLiteral("1|ALFA SL|21000418|0|150|L"), QStringLiteral("2|BETA SL|00491500|0|-30|T")}},
    };
    OpcionesEstados o = de("303", "Trimestral", 4);
    for (const auto &e : porEstado) {
        // "Telemáticos" has an accented letter that takes two bytes in UTF-8; reading it as
        // Latin-1 would give a state that the listing does not know.
        o.estado = QString::fromUtf8(e.estado);
        EXPECT_EQ(estados(o, c), e.filas) << e.estado;
    }
    // The final company stays empty, so the range runs from 2 to the highest code and just ALFA
    // falls out.
    o.empresaInicial = QStringLiteral("2");
    o.estado = QStringLiteral("Todos");
    EXPECT_EQ(estados(o, c), QStringList{QStringLiteral("2|BETA SL|00491500|0|-30|T")});
    // 111: the base is the sum of the bases of its keys, the amount box 29 and the result.
    EXPECT_EQ(estados(de("111", "Trimestral", 1), c), QStringList{QStringLiteral("1|ALFA SL|21000418|1500|210|L")});
    // The amount is the result of 152 plus the 8 of box 04; the base is box 02.
    EXPECT_EQ(estados(de("115", "Trimestral", 1), c), QStringList{QStringLiteral("1|ALFA SL|21000418|800|160|L")});
    // 202 of period 3: box 02 and 03 when 03 is not 0, else 17 and 19.
    EXPECT_EQ(estados(de("202", "", 3), c),
              (QStringList{QStringLiteral("1|ALFA SL|21000418|0|70|T"), QStringLiteral("2|BETA SL|00491500|0|25|L")}));
    // 347: one row per company and state, the parties without the marker row.
    EXPECT_EQ(estados(de("347", "", 0), {QStringLiteral("Cod"), QStringLiteral("Banco"), QStringLiteral("NumDeclarados"),
                                         QStringLiteral("Estado")}),
              (QStringList{QStringLiteral("1|21000418|2|G"), QStringLiteral("2|00491500|0|T")}));
    // The 347 counts declared parties and has no period, so it prints with a template other than
    // that of the periodic models. The template and the columns of the statement have to change
    // together.
    EXPECT_EQ(ListadoEstados::Plantilla(de("347", "", 0)), QStringLiteral("lcompmodS13Anu.rpt"));
    EXPECT_EQ(ListadoEstados::Plantilla(de("303", "Mensual", 1)), QStringLiteral("lcompmodS10.rpt"));
}

TEST_P(Listados_, EstadosDel349AnualYSoloConDeclarantes)
{
    const QStringList c{QStringLiteral("Cod"), QStringLiteral("Estado")};
    // Five rows of the 349 are not needed for this: ALFA's two annual rows give one line, and
    // BETA's quarterly one stays out.
    EXPECT_EQ(estados(de("349", "Anual", 0), c), (QStringList{QStringLiteral("1|G"), QStringLiteral("2|G")}));
    OpcionesEstados o = de("349", "Anual", 0);
    o.soloDeclarantes = true;
    EXPECT_EQ(estados(o, c), QStringList{QStringLiteral("1|G")});
    // The options are made anew for the quarter, so the tick has to be set again. ALFA has no
    // quarterly return, and BETA's has "DE" as country.
    o = de("349", "Trimestral", 1);
    o.soloDeclarantes = true;
    EXPECT_EQ(estados(o, c), QStringList{QStringLiteral("2|G")});
    // The formulas: "Trimestre" is the fiscal year for the annual list.
    ListadoEstados::Formulas(de("349", "Anual", 0), 1, 9999);
    // A reference to the program-wide list, so after the second call of Formulas it shows the new
    // values without being fetched again.
    const ListasInforme &l = Mmain::Informes();
    // The positions 5 and 6 follow the order in which Formulas adds its entries, counted from an
    // emptied list. A formula added in front of them moves these numbers.
    EXPECT_EQ(l.ParamFormulas[5].nombre, QStringLiteral("Trimestre"));
    EXPECT_EQ(l.ParamFormulas[5].valor.aTexto(), QStringLiteral("2021"));
    ListadoEstados::Formulas(de("303", "Mensual", 11), 1, 9999);
    EXPECT_EQ(l.ParamFormulas[6].valor.aTexto(), QStringLiteral("Mes: "));
}

TEST_P(Listados_, ResumenDel202ConLosPeriodosAnteriores)
{
    OpcionesEstados o = de("202", "", 3);
    o.resumen = true;
    // For ALFA in period 3 the fixture gives 1000 x 3 = 3000, 18 % and 180 x 3 = 540, with 70 to
    // pay. IngPer1 is the 40 of period 1 and IngPer2 the 0 of box 19 in period 2. IngPer3 is Null
    // because just the periods before the chosen one are filled in. BETA's 25 does not appear:
    // without a modality its figures are 0.
    const QStringList c{QStringLiteral("Cod"), QStringLiteral("Tipo"), QStringLiteral("BasePagFrac"), QStringLiteral("PorcPagFrac"),
                        QStringLiteral("Resultado"), QStringLiteral("AIngresar"), QStringLiteral("IngPer1"),
                        QStringLiteral("IngPer2"), QStringLiteral("IngPer3")};
    // Modality B: base box 07, percentage 08, result 09, to pay box 19; BETA has no modality.
    EXPECT_EQ(estados(o, c), (QStringList{QStringLiteral("1|B1 - Art. 45.3 LIS (Caso General)|3000|18|540|70|40|0|~"),
                                          QStringLiteral("2||0|0|0|0|~|~|~")}));
    // Period 1 has nothing before it, so the three columns of earlier periods are Null.
    o.periodo = 1;
    EXPECT_EQ(estados(o, c).first(), QStringLiteral("1|B1 - Art. 45.3 LIS (Caso General)|1000|18|180|40|~|~|~"));
    // The summary has a template of its own, chosen by the tick and not by the period.
    EXPECT_EQ(ListadoEstados::Plantilla(o), QStringLiteral("lRes202.rpt"));
}

TEST_P(Listados_, EmpresasYPeriodosNoValidosSeRechazan)
{
    long desde = 0, hasta = 0;
    // Quarters run from 1 to 4, so 5 is refused, while the same model by months accepts 12.
    OpcionesEstados o = de("111", "Trimestral", 5);
    EXPECT_EQ(ListadoEstados::Comprueba(o, desde, hasta), QStringLiteral("Debe seleccionar un trimestre válido"));
    o = de("111", "Mensual", 12);
    EXPECT_EQ(ListadoEstados::Comprueba(o, desde, hasta), QString());
    // Empty company boxes mean the whole range of codes, 1 to 9999.
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(hasta, 9999);
    // A quote or a semicolon in a company box is refused before any statement is built.
    o.empresaInicial = QStringLiteral("1' OR '1'='1");
    EXPECT_EQ(ListadoEstados::Comprueba(o, desde, hasta), QStringLiteral("Empresa no válida: 1' OR '1'='1"));
    // Everything but the final company keeps its default, so the refusal can come from that box
    // alone. The message repeats the typed text in full.
    OpcionesNrc n;
    n.empresaFinal = QStringLiteral("9;DELETE FROM mod303");
    int per = 0;
    bool mensual = false;
    EXPECT_EQ(RelacionNrc::Comprueba(n, per, mensual, desde, hasta), QStringLiteral("Empresa no válida: 9;DELETE FROM mod303"));
    // The initial values are accepted as they are, which leaves the bank as the one wrong entry.
    OpcionesPapel p = RelacionPapel::ValoresIniciales(QDate(2021, 3, 31));
    p.banco = QStringLiteral("21'--");
    EXPECT_EQ(RelacionPapel::Comprueba(p), QStringLiteral("Banco no válido: 21'--"));
    // Typed values never enter the text: the company and the period are bound.
    o = de("303", "Trimestral", 4);
    o.empresaInicial = QStringLiteral("2");
    // An ASSERT, because the lines after it build the statement from the range that this call
    // fills in.
    ASSERT_EQ(ListadoEstados::Comprueba(o, desde, hasta), QString());
    const Sentencia s = ListadoEstados::Sentencia_(o, desde, hasta);
    // The number 2 between blanks is how the company would look if it were written into the text.
    // The next check finds it among the bound values instead.
    EXPECT_FALSE(s.sql.contains(QStringLiteral(" 2 ")));
    EXPECT_TRUE(s.parametros.contains(QVariant(qint64(2))));
}

TEST_P(Listados_, SolicitudNrcPorModeloYPeriodo)
{
    // The models on offer depend on the application: payroll has the 111 alone, the 202 belongs to
    // "C" and the 131 to "O".
    EXPECT_EQ(RelacionNrc::Modelos(QStringLiteral("N")), (QStringList{QStringLiteral("Todos"), QStringLiteral("Modelo 111")}));
    const QStringList c = RelacionNrc::Modelos(QStringLiteral("C"));
    EXPECT_TRUE(c.contains(QStringLiteral("Modelo 202")));
    EXPECT_FALSE(c.contains(QStringLiteral("Modelo 131")));
    const QStringList o = RelacionNrc::Modelos(QStringLiteral("O"));
    EXPECT_TRUE(o.contains(QStringLiteral("Modelo 131")));
    EXPECT_FALSE(o.contains(QStringLiteral("Modelo 202")));

    // The presenter is read from kardo.ini, so it must be written before the statement is built.
    // The apostrophe in the name shows that it reaches the rows whole and does not cut the SQL
    // short.
    const QString ini = QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("kardo.ini"));
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NomPres"), QStringLiteral("ASESORIA O'DONNELL"), ini);
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("TelPres"), QStringLiteral("910000000"), ini);
    // "Todos", first quarter: the quarterly returns with the monthly ones of March, the
    // 202 of the first period, the 130 taxpayers; amounts above zero.
    OpcionesNrc n;
    n.trimestre = QStringLiteral("1");
    // The company rows carry the IBAN. The co-owners' rows have no company code and show bank and
    // account with a blank between them. "1T" is a quarter, "3M" a month and "1P" a period of the
    // 202. ALFA's 303 appears twice, once for the quarter and once for March.
    EXPECT_EQ(nrc(n), (QStringList{
                          QStringLiteral("111|1T|1|B10000001|200|ES9121000418450200051332"),
                          QStringLiteral("115|1T|1|B10000001|152|ES9121000418450200051332"),
                          QStringLiteral("130|1T|1|B10000001|111|ES9121000418450200051332"),
                          QStringLiteral("130|1T||10000071G|55|01821111 222233334444"),
                          QStringLiteral("130|1T||10000072M|45|01825555 666677778888"),
                          QStringLiteral("202|1P|1|B10000001|45|ES9121000418450200051332"),
                          QStringLiteral("303|1T|1|B10000001|90|ES9121000418450200051332"),
                          QStringLiteral("303|1T|2|B10000002|80|ES9100491500051234567890"),
                          QStringLiteral("303|1T|3|B10000003|70|ES910049123"),
                          QStringLiteral("303|3M|1|B10000001|33|ES9121000418450200051332")}));
    // The second quarter lists no 202; the fourth its third period; negatives when asked.
    n.trimestre = QStringLiteral("2");
    // ALFA has a 202 of period 2 with 60 in box 03, and it still stays out: the quarters with a
    // 202 are tied to its periods, and the second has none.
    EXPECT_EQ(nrc(n), QStringList());
    n.trimestre = QStringLiteral("4");
    // Without this BETA's -30 would be left out, as amounts must be above zero. November's 20 is
    // missing even so, because the fourth quarter takes the monthly returns of December.
    n.negativos = true;
    EXPECT_EQ(nrc(n), (QStringList{QStringLiteral("202|3P|1|B10000001|70|ES9121000418450200051332"),
                                   QStringLiteral("202|3P|2|B10000002|25|ES9100491500051234567890"),
                                   QStringLiteral("303|4T|1|B10000001|150|ES9121000418450200051332"),
                                   QStringLiteral("303|4T|2|B10000002|-30|ES9100491500051234567890")}));
    // One model, one month: only the monthly returns of that month.
    n = OpcionesNrc();
    n.modelo = QStringLiteral("303");
    // The box lists the four quarters first, as entries 0 to 3, and then the months: January is 4
    // and March 4 + 2 = 6. With one model chosen this entry sets the period, and not trimestre.
    n.entradaPeriodo = 6;   // Marzo
    EXPECT_EQ(nrc(n), QStringList{QStringLiteral("303|3M|1|B10000001|33|ES9121000418450200051332")});
    n.entradaPeriodo = 0;   // 1. Trimestre
    // ALFA's 90 of the same quarter falls out, as both ends of the range count and it begins at 2.
    n.empresaInicial = QStringLiteral("2");
    n.empresaFinal = QStringLiteral("3");
    EXPECT_EQ(nrc(n), (QStringList{QStringLiteral("303|1T|2|B10000002|80|ES9100491500051234567890"),
                                   QStringLiteral("303|1T|3|B10000003|70|ES910049123")}));

    // The presenter as written, on every row; the sheet in PDF.
    n = OpcionesNrc();
    int per = 0;
    bool mensual = false;
    long desde = 0, hasta = 0;
    // The default options are valid, so this call serves to fill in the period and the range for
    // the statement.
    RelacionNrc::Comprueba(n, per, mensual, desde, hasta);
    const Sentencia s = RelacionNrc::Sentencia_(n, per, mensual, desde, hasta);
    EXPECT_EQ(rows(s, {QStringLiteral("NomPres")}).first(), QStringLiteral("ASESORIA O'DONNELL"));
    // Formulas adds the sheet's entries to the program-wide list and returns the size that
    // QuitaFormulas cuts it back to. The report has to be printed between the two calls, and the
    // pair must stay together or the entries would pass on to the next report.
    const int antes = RelacionNrc::Formulas();
    EXPECT_EQ(Mmain::Informes().FormulasInforme.last(), QStringLiteral("Ano"));
    const QString texto = pdf(s, RelacionNrc::kPlantilla, QStringLiteral("nrc.pdf"));
    RelacionNrc::QuitaFormulas(antes);
    EXPECT_EQ(Mmain::Informes().FormulasInforme.size(), antes);
    contiene(texto, {QStringLiteral("ASESORIA O'DONNELL"), QStringLiteral("ALFA SL"), QStringLiteral("10000071G"),
                     QStringLiteral("Ejercicio: 2021"), QStringLiteral("152,00")});
}

// Inside a model the sheet follows the company codes as numbers: 1, 2, 3, 10.
TEST_P(Listados_, SolicitudNrcOrdenaLasEmpresasPorSuNumero)
{
    // Sorted as text, company 10 would come right after 1, and sorted by name DECIMA would come
    // before GAMMA. The expected order 1, 2, 3, 10 therefore fits neither and proves that the code
    // counts as a number.
    empresa(10, QStringLiteral("C"), QStringLiteral("B10000010"), QStringLiteral("DECIMA SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m300"), S}}, QStringLiteral("20851234"), QStringLiteral("123456789012"));
    // Written column by column because the helper for this belongs to SetUp. No filing date is
    // needed: the NRC request does not ask for one.
    declaracion(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), 10}, {QStringLiteral("cif"), QStringLiteral("B10000010")},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), 1},
                                           {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("list"), QStringLiteral("L")},
                                           {QStringLiteral("ingre"), 60}});
    OpcionesNrc n;
    n.modelo = QStringLiteral("303");
    n.entradaPeriodo = 0;
    int per = 0;
    bool mensual = false;
    long desde = 0, hasta = 0;
    ASSERT_EQ(RelacionNrc::Comprueba(n, per, mensual, desde, hasta), QString());
    const int antes = RelacionNrc::Formulas();
    const QString texto = pdf(RelacionNrc::Sentencia_(n, per, mensual, desde, hasta), RelacionNrc::kPlantilla,
                              QStringLiteral("nrc_orden.pdf"));
    RelacionNrc::QuitaFormulas(antes);
    // Without the text of the page the order cannot be checked, so the test ends here.
    if (texto == QLatin1String("(sin pdftotext)"))
        return;
    QList<qsizetype> posiciones;
    for (const char *nombre : {"ALFA SL", "BETA SL", "GAMMA SL", "DECIMA SL"})
        posiciones << texto.indexOf(QString::fromLatin1(nombre));
    // A name that is not found gives -1, which at the front of the list would still count as
    // sorted. That case has to be ruled out before the order is checked.
    EXPECT_FALSE(posiciones.contains(-1)) << texto.toStdString();
    EXPECT_TRUE(std::is_sorted(posiciones.begin(), posiciones.end())) << texto.toStdString();
}

TEST_P(Listados_, SolicitudNrcDeNominaSumaLasEmpresasDeUnNif)
{
    // The same database now serves payroll. The returns of "C" are still stored but carry another
    // application and do not appear.
    arranca(QStringLiteral("N"));
    // Both companies have the same NIF and thus one address entry, written by the first call. Just
    // company 5 has the 111 flag, and the amounts are 500 and 600.
    for (int emp : {5, 6}) {
        empresaNomina(emp, QStringLiteral("10000205H"), QStringLiteral("NOMINA CINCO"), fecha(2010, 1, 1), sinFecha(),
                      {{QStringLiteral("empmat110"), emp == 5 ? S : N}});
        declaracion(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                               {QStringLiteral("emp"), emp}, {QStringLiteral("reg"), QStringLiteral("G")},
                                               {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                               {QStringLiteral("cif"), QStringLiteral("10000205H")}, {QStringLiteral("ndir"), 1},
                                               {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("ingre"), 100.0 * emp}});
    }
    OpcionesNrc n;
    // The range holds company 5 alone, yet the request is made per NIF: the row adds up both
    // returns, 500 + 600 = 1100, and carries the code 6.
    n.empresaInicial = QStringLiteral("5");
    n.empresaFinal = QStringLiteral("5");
    EXPECT_EQ(nrc(n), QStringList{QStringLiteral("111|1T|6|10000205H|1100|ES1230580990271012345678")});
}

TEST_P(Listados_, PresentadosEnPapelPorFechasBancoYMarca)
{
    // From a single day the initial values take the whole span from the first of its month.
    OpcionesPapel p = RelacionPapel::ValoresIniciales(QDate(2021, 3, 31));
    EXPECT_EQ(p.desde, QDate(2021, 3, 1));
    // March: state "L" presented in March, 20-digit accounts, the model's flag set.
    // BETA's 303 is listed (flag S); GAMMA's account is not 20 digits; ALFA's April
    // return is out of the dates; the 202 in "L" of BETA has a Null flag.
    EXPECT_EQ(papel(p), (QStringList{QStringLiteral("111|1|1|B10000001|200|2100|0418|450200051332"),
                                     QStringLiteral("115|1|1|B10000001|152|2100|0418|450200051332"),
                                     QStringLiteral("202|1|1|B10000001|45|2100|0418|450200051332"),
                                     QStringLiteral("303|1|2|B10000002|80|0049|1500|051234567890"),
                                     QStringLiteral("303|3|1|B10000001|33|2100|0418|450200051332"),
                                     QStringLiteral("303|4|1|B10000001|150|2100|0418|450200051332")}));
    // Four digits choose a bank with all its offices. The eight digits tried next choose one
    // office, and 0419 differs from ALFA's 0418, so nothing is left.
    p.banco = QStringLiteral("0049");
    EXPECT_EQ(papel(p), QStringList{QStringLiteral("303|1|2|B10000002|80|0049|1500|051234567890")});
    p.banco = QStringLiteral("21000419");
    EXPECT_EQ(papel(p), QStringList());
    // The bank has to be emptied before the dates are tried, or its filter would still hide every
    // row.
    p.banco.clear();
    // The returns in state "L" were filed on 5, 10, 12, 15, 20 and 25 March; up to the 9th just
    // the monthly one of the 5th remains.
    p.hasta = QDate(2021, 3, 9);
    EXPECT_EQ(papel(p), QStringList{QStringLiteral("303|3|1|B10000001|33|2100|0418|450200051332")});

    // "Desglose por entidades" ticked gives the breakdown by bank.
    EXPECT_EQ(RelacionPapel::Plantilla(p), QStringLiteral("LRelModImpDesEntS.rpt"));
    p.desgloseEntidades = false;
    EXPECT_EQ(RelacionPapel::Plantilla(p), QStringLiteral("LRelModImpS.rpt"));
    // Made from fresh initial values, because p now has another final date and no breakdown.
    RelacionPapel::Formulas(RelacionPapel::ValoresIniciales(QDate(2021, 3, 31)));
    EXPECT_EQ(Mmain::Informes().ParamFormulas[1].valor.aTexto(), QStringLiteral("del: 01/03/21 Al 31/03/21"));
    EXPECT_EQ(Mmain::Informes().ParamFormulas[2].valor.aTexto(), QStringLiteral("S"));
}

TEST_P(Listados_, PresentadosEnPapelDeKexPorRama)
{
    arranca(QStringLiteral("O"));
    // The company itself has no flags: in Kex the branches carry them.
    empresa(7, QStringLiteral("O"), QStringLiteral("10000107Z"), QStringLiteral("KEX SIETE"), fecha(2010, 1, 1), sinFecha(), {},
            QStringLiteral("20381111"), QStringLiteral("222233334444"));
    // Two branches that file 303 this year, and last year's rows of the same branches.
    for (int ejer : {2020, 2021})
        for (int r = 1; r <= 2; ++r)
            rama(7, r, fecha(2010, 1, 1), sinFecha(), {{QStringLiteral("ram_303"), S}}, {}, ejer);
    declaracion(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                           {QStringLiteral("emp"), 7}, {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("cif"), QStringLiteral("10000107Z")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("L")}, {QStringLiteral("ingre"), 64},
                                           {QStringLiteral("fecpres"), fecha(2021, 3, 3)}});
    OpcionesPapel p = RelacionPapel::ValoresIniciales(QDate(2021, 3, 31));
    // One return meets two flagged branches of 2021 and comes out once for each, two equal rows.
    // If the rows of 2020 counted too there would be four.
    EXPECT_EQ(papel(p), (QStringList{QStringLiteral("303|1|7|10000107Z|64|2038|1111|222233334444"),
                                     QStringLiteral("303|1|7|10000107Z|64|2038|1111|222233334444")}));
}

// A made-up model with an amount to pay and no flag of its own in Kex: its returns
// filed on paper are listed for every company (no flag narrows them).
TEST_P(Listados_, PresentadosEnPapelDeUnModeloSinMarcaPropia)
{
    arranca(QStringLiteral("O"));
    // CodigoSinModelo supplies a code that no model uses, so the test asks the invented model for
    // its code each time and never writes it out.
    ModeloFiscal m = Modelos::Periodico(CodigoSinModelo(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9,
                                        {QStringLiteral("O")});
    // Names the column with the amount to pay. It is set before the invented model is built from
    // m.
    m.obligaciones.pago = QStringLiteral("ingre");
    const ModeloInventado inventado(m);
    const QString tabla = QStringLiteral("mod") + inventado.codigo();
    tablaInventada(tabla);
    // The branch has no flag at all, which would keep out a model that has one.
    rama(7, 1, fecha(2010, 1, 1), sinFecha(), {});
    presentadaEnMarzo(tabla);
    EXPECT_EQ(papel(RelacionPapel::ValoresIniciales(QDate(2021, 3, 31))),
              QStringList{QStringLiteral("%1|1|7|10000107Z|41|2038|1111|222233334444").arg(inventado.codigo())});
}

// A made-up model whose flag of its own the Kex branches lack: it alone is left out of
// the paper list, said once with the column's name; the 303 is listed. Without the
// branches' table no column is said to be missing.
TEST_P(Listados_, PresentadosEnPapelSinLaMarcaDeUnModeloEnElProgramaDeOrigen)
{
    arranca(QStringLiteral("O"));
    ModeloFiscal m = Modelos::Periodico(CodigoSinModelo(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9,
                                        {QStringLiteral("O")});
    m.obligaciones.pago = QStringLiteral("ingre");
    // The flag's name is made from the code, so the column is sure to be missing from the
    // branches' table. This is the one difference from the model of the test before.
    m.obligaciones.kex.marca = QStringLiteral("ram_m") + m.codigo;
    const ModeloInventado inventado(m);
    const QString tabla = QStringLiteral("mod") + inventado.codigo();
    tablaInventada(tabla);
    rama(7, 1, fecha(2010, 1, 1), sinFecha(), {{QStringLiteral("ram_303"), S}});
    // Both tables get the same return, so the 303 in the result shows that a missing column leaves
    // out its own model and not the whole listing.
    for (const QString &t : {tabla, QStringLiteral("mod303")})
        presentadaEnMarzo(t);
    EXPECT_EQ(papel(RelacionPapel::ValoresIniciales(QDate(2021, 3, 31))),
              QStringList{QStringLiteral("303|1|7|10000107Z|41|2038|1111|222233334444")});
    // Asked for after the listing has run. The message gives catalog, table and column in full,
    // with the column in small letters.
    const QString fuera = RelacionPapel::ModelosFuera();
    EXPECT_TRUE(fuera.contains(QStringLiteral("zavoruzadi.ramas.ram_m") + inventado.codigo().toLower())) << fuera.toStdString();
    EXPECT_TRUE(fuera.contains(QStringLiteral("el modelo %1 queda fuera").arg(inventado.codigo()))) << fuera.toStdString();
    EXPECT_FALSE(fuera.contains(QStringLiteral("303")));

    // Without the branches' table itself no column is said to be missing: that is a
    // missing table, which the listing says when it reads it.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE ramas"), db->conn(QStringLiteral("zavoruzadi")));
    // The columns found earlier are remembered, so they must be forgotten for the dropped table to
    // be noticed.
    SqlCatalogo::OlvidaColumnas();
    EXPECT_EQ(CatalogoModelos::MarcaQueFalta(inventado.codigo(), QStringLiteral("O")), QString());
    EXPECT_EQ(RelacionPapel::ModelosFuera(), QString());
    // Forgotten once more at the end, so that what was learnt without the branches' table does not
    // reach the next test.
    SqlCatalogo::OlvidaColumnas();
}

TEST_P(Listados_, CadaListadoEnPdfConLasFilasDelFixture)
{
    long desde = 0, hasta = 0;
    OpcionesEstados o = de("303", "Trimestral", 4);
    // Fills in the range 1 to 9999, which the status listings below use again without another
    // check.
    ListadoEstados::Comprueba(o, desde, hasta);
    ListadoEstados::Formulas(o, desde, hasta);
    // The page must show the two amounts and their total, 150 - 30 = 120, written with a decimal
    // comma. Formulas has already run, since the title and the quarter come from it.
    QString t = pdf(ListadoEstados::Sentencia_(o, desde, hasta), ListadoEstados::Plantilla(o), QStringLiteral("estados303.pdf"));
    // The bank's entity and office, eight digits, on one line.
    contiene(t, {QStringLiteral("Comprobación del modelo 303"), QStringLiteral("Trimestre: 4"), QStringLiteral("ALFA SL"),
                 QStringLiteral("BETA SL"), QStringLiteral("150,00"), QStringLiteral("-30,00"), QStringLiteral("120,00"),
                 QStringLiteral("21000418"), QStringLiteral("00491500")});
    // The 303 has no base: the report leaves the column and its total out, as the data view does;
    // the 111 keeps it.
    if (t != QLatin1String("(sin pdftotext)")) {
        EXPECT_FALSE(t.contains(QStringLiteral("Base"))) << t.toStdString();
    }
    // The new formulas are set before each report; otherwise the page would carry the title and
    // period of the one before.
    o = de("111", "Trimestral", 1);
    ListadoEstados::Formulas(o, desde, hasta);
    t = pdf(ListadoEstados::Sentencia_(o, desde, hasta), ListadoEstados::Plantilla(o), QStringLiteral("estados111.pdf"));
    contiene(t, {QStringLiteral("Comprobación del modelo 111"), QStringLiteral("Base"), QStringLiteral("1.500,00"),
                 QStringLiteral("210,00"), QStringLiteral("21000418")});

    o = de("347", "", 0);
    ListadoEstados::Formulas(o, desde, hasta);
    t = pdf(ListadoEstados::Sentencia_(o, desde, hasta), ListadoEstados::Plantilla(o), QStringLiteral("estados347.pdf"));
    contiene(t, {QStringLiteral("Ejercicio: 2021"), QStringLiteral("ALFA SL"), QStringLiteral("Declarados")});

    o = de("202", "", 3);
    // With the tick the same model and period print the summary, with its own title and the type
    // of the modality.
    o.resumen = true;
    ListadoEstados::Formulas(o, desde, hasta);
    t = pdf(ListadoEstados::Sentencia_(o, desde, hasta), ListadoEstados::Plantilla(o), QStringLiteral("resumen202.pdf"));
    contiene(t, {QStringLiteral("Resumen del modelo 202"), QStringLiteral("B1 - Art. 45.3 LIS"), QStringLiteral("70,00")});

    OpcionesPapel p = RelacionPapel::ValoresIniciales(QDate(2021, 3, 31));
    // The paper list takes the presenter from this value, so it must be set before Formulas reads
    // it.
    e->kardo(QStringLiteral("NomPres"), QStringLiteral("GESTORIA SUR"));
    RelacionPapel::Formulas(p);
    t = pdf(RelacionPapel::Sentencia_(p), RelacionPapel::Plantilla(p), QStringLiteral("papel_entidades.pdf"));
    contiene(t, {QStringLiteral("del: 01/03/21 Al 31/03/21"), QStringLiteral("GESTORIA SUR"), QStringLiteral("Entidad 2100"),
                 QStringLiteral("Entidad 0049"), QStringLiteral("BETA SL"), QStringLiteral("Importe")});
    // The two choices act apart: the breakdown changes the template, and the column of amounts
    // disappears from the page.
    p.desgloseEntidades = false;
    p.columnaImporte = false;
    RelacionPapel::Formulas(p);
    t = pdf(RelacionPapel::Sentencia_(p), RelacionPapel::Plantilla(p), QStringLiteral("papel.pdf"));
    contiene(t, {QStringLiteral("ALFA SL"), QStringLiteral("450200051332")});
    if (t != QLatin1String("(sin pdftotext)")) {
        EXPECT_FALSE(t.contains(QStringLiteral("Importe")));
    }

    // No rows: the message and no output.
    p.desde = QDate(2021, 12, 1);
    // No return of the fixture has a filing date in December, so the statement is valid but gives
    // no rows.
    p.hasta = QDate(2021, 12, 31);
    Recordset rs;
    EXPECT_FALSE(SalidaListado::Abre(RelacionPapel::Sentencia_(p), Mmain::Valores().ConnModelos, rs));
    EXPECT_TRUE(guion->contiene(QStringLiteral("No existen datos para el listado")));
}

// A report that names formulas of its own (the withholding editors' print, the VAT
// comparison) must not leave them to the next listing, which would refuse them.
TEST_P(Listados_, CadaListadoTrasUnInformeConFormulasPropias)
{
    // Leaves the formula list as another report would, with two names that the listings do not
    // have. It starts from an empty list, so each call gives the same state.
    auto informeAnterior = [] {
        ListasInforme &l = Mmain::Informes();
        l.vacia();
        l.anadeFormula(QStringLiteral("Modelo"), Valor(QStringLiteral("111")));
        l.anadeFormula(QStringLiteral("NomEmp"), Valor(QStringLiteral("1 -ALFA SL")));
    };
    long desde = 0, hasta = 0;
    OpcionesEstados o = de("303", "Trimestral", 4);
    ListadoEstados::Comprueba(o, desde, hasta);
    // Repeated before each listing, because the listing tried before has put formulas of its own
    // in the list.
    informeAnterior();
    ListadoEstados::Formulas(o, desde, hasta);
    // A text with the title and a company shows that the report accepted its formulas and was
    // printed.
    contiene(pdf(ListadoEstados::Sentencia_(o, desde, hasta), ListadoEstados::Plantilla(o), QStringLiteral("e.pdf")),
             {QStringLiteral("Comprobación del modelo 303"), QStringLiteral("ALFA SL")});

    OpcionesPapel p = RelacionPapel::ValoresIniciales(QDate(2021, 3, 31));
    informeAnterior();
    RelacionPapel::Formulas(p);
    contiene(pdf(RelacionPapel::Sentencia_(p), RelacionPapel::Plantilla(p), QStringLiteral("p.pdf")),
             {QStringLiteral("BETA SL")});

    OpcionesNrc n;
    int per = 0;
    bool mensual = false;
    RelacionNrc::Comprueba(n, per, mensual, desde, hasta);
    // The foreign entries are in place before Formulas runs, so the sheet has to cope with them
    // while it prints and not just after QuitaFormulas.
    informeAnterior();
    const int antes = RelacionNrc::Formulas();
    const QString texto = pdf(RelacionNrc::Sentencia_(n, per, mensual, desde, hasta), RelacionNrc::kPlantilla,
                              QStringLiteral("n.pdf"));
    RelacionNrc::QuitaFormulas(antes);
    contiene(texto, {QStringLiteral("Ejercicio: 2021"), QStringLiteral("ALFA SL")});
}

// Every test above runs once for each engine that motores returns, and NombreMotor gives the
// ending of its name, so a failure tells which engine it belongs to.
INSTANTIATE_TEST_SUITE_P(Motores, Listados_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
