// The 184 generated from hand-built books, on both engines: an accounting entity
// with two let properties (one with its own expense mask, one without) and one
// without rents, results that no key takes, journal withholdings and three members,
// one with 130 returns; a Kex entity with a simplified direct-estimation activity
// (5 % coefficient), a rental activity with two properties and three members, one
// with 130 returns; a Kex module activity.
// The lines, the members' property parts (Mod184C, Mod184S), the members' shares
// recorded in NifRefCatComuEje and the company's block of the warnings report.

#include "support/diario_prueba.h"
#include "bridge/mascara_inmob.h"
#include "models/m184/entorno184.h"
#include "models/m184/genera184.h"
#include "platform/texto_ansi.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/planes_directorio.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace {

// Lines compared as one text, so that a difference shows where it is.
std::string texto(const QStringList &l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Each test fills the tables through the helpers below, runs Gen184::GeneraModelo184 and compares
// what was stored and what was reported as text. Rows of companies, members, properties and masks
// go in through zavoruzadi(), the quarterly returns and the generated lines belong to modelos(),
// and journal lines go to the company's own connection, returned by diario(). Two members hold
// state during a test: the entry counter asiento and the captured report informe.
class Generacion184 : public Entorno184 {
protected:
    // The base environment comes up first; the log paths, the access log and the report handler
    // are then set on top of it.
    void SetUp() override
    {
        Entorno184::SetUp();
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        // The generation hands its warnings to the action Frmerror with the path of a report file
        // in Fic. This handler takes the place of the form: it copies the file into informe while
        // the call is running and returns an empty value, so no window is needed. If the file
        // cannot be opened, informe keeps what it had.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            QFile f(p.value(QStringLiteral("Fic")).toString());
            if (f.open(QIODevice::ReadOnly))
                informe = f.readAll();
            return QVariant();
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture by pointer, so it is withdrawn before the base is torn
        // down and before the object dies. Left registered, a later report would write into a
        // destroyed test.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno184::TearDown();
    }

    // Adds a company that is to be declared (emp_m184 = S). What the caller gives in resto is for
    // the columns that vary between tests: activities, epigraph, registration date.
    void empresa(int emp, const QString &apli, const QString &nif, const QVariantMap &resto = {})
    {
        // The copy of resto is filled first and the fixed columns are inserted over it, and
        // QVariantMap::insert replaces an existing key. A caller therefore cannot change emp_cod,
        // apli or the other columns below through resto.
        QVariantMap f = resto;
        f.insert(QStringLiteral("emp_cod"), emp);
        f.insert(QStringLiteral("apli"), apli);
        f.insert(QStringLiteral("emp_cif"), nif);
        f.insert(QStringLiteral("ndir"), 1);
        f.insert(QStringLiteral("emp_m184"), QStringLiteral("S"));
        f.insert(QStringLiteral("emp_niv_08"), 8);
        InsertaFila(zavoruzadi(), QStringLiteral("empconta"), f);
    }
    // A member needs rows in three tables: comuneros ties the NIF to the company, partcomu holds
    // the share p184 for 2021, and dircon holds the name and address under the same NIF. The code
    // cod links the first two, the NIF and address number 1 the first and the third.
    void comunero(const QString &apli, int emp, int cod, const QString &nif, double p184)
    {
        InsertaFila(zavoruzadi(), QStringLiteral("comuneros"),
                    {{QStringLiteral("apli"), apli}, {QStringLiteral("com_emp"), emp}, {QStringLiteral("com_cod"), cod},
                     {QStringLiteral("com_nif"), nif}, {QStringLiteral("com_ndir"), 1}, {QStringLiteral("com_clpar"), QStringLiteral("1")}});
        InsertaFila(zavoruzadi(), QStringLiteral("partcomu"),
                    {{QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp}, {QStringLiteral("cod"), cod},
                     {QStringLiteral("ejer"), 2021}, {QStringLiteral("p184"), p184}, {QStringLiteral("activo"), QStringLiteral("S")}, {QStringLiteral("diasaño"), 365}});
        // The directory is keyed by NIF and not by company, so a NIF already there is left alone
        // and a second company can share the person. The first name is the first character of the
        // NIF: SOCIO 1 for 11111111H.
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM dircon WHERE dir_nif = ?"), {nif}, zavoruzadi()))
            InsertaFila(zavoruzadi(), QStringLiteral("dircon"),
                        {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), QStringLiteral("SOCIO")},
                         {QStringLiteral("dir_ape2"), QStringLiteral("")}, {QStringLiteral("dir_nom"), nif.left(1)},
                         {QStringLiteral("dir_cpo"), QStringLiteral("28001")}, {QStringLiteral("dir_pob"), QStringLiteral("MADRID")}});
    }
    // A first-quarter 130 return of one member. Boxes 06 and 10 are added up in the member's
    // withholdings: 100 and 20 end as 120 in R3 of the accounting test.
    void modelo130(const QString &apli, int emp, const QString &nif, double c06, double c10)
    {
        inserta(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp},
                                           {QStringLiteral("per"), 1}, {QStringLiteral("dni"), nif}, {QStringLiteral("ndni"), 1},
                                           {QStringLiteral("c06"), c06}, {QStringLiteral("c10"), c10}});
    }
    // Creates the company's journal and returns the name of its connection, which apunte() and the
    // direct SQL of the tests need. It has to be called before the first journal line of that
    // company.
    QString diario(QChar apli, int emp)
    {
        CreaDiarioActualizado(modelos(), apli, emp);
        return db->conn(EsquemaHermanos::CatalogoDiario(apli, emp));
    }
    // Numbers the journal entries. Every call of apunte() opens a new entry with a single line, so
    // the entries do not balance and the number alone keeps them apart. The counter runs on from
    // one company to the next: after the nine lines of company 11, company 12 starts at 10.
    // GoogleTest builds a new fixture for each test, so it starts again from 0 there.
    int asiento = 0;
    // A journal line of 2021 with its debit and credit, centre 1 unless given.
    void apunte(const QString &conn, const QString &cuenta, double debe, double haber, QVariantMap extra = {})
    {
        // extra is received by value, so the caller's map is not touched. The columns set from
        // here on replace those of the same name in extra, except the centre, which is respected
        // when given.
        extra.insert(QStringLiteral("ejer"), 2021);
        extra.insert(QStringLiteral("dia_asien"), ++asiento);
        extra.insert(QStringLiteral("dia_lin"), 1);
        extra.insert(QStringLiteral("dia_cuent"), cuenta);
        extra.insert(QStringLiteral("dia_debe"), debe);
        extra.insert(QStringLiteral("dia_haber"), haber);
        // In the Kex tests the centre is the code of the activity (ram_cod), so a line without one
        // belongs to activity 1 and the rental lines must pass 2.
        if (!extra.contains(QStringLiteral("dia_cen")))
            extra.insert(QStringLiteral("dia_cen"), 1);
        // All lines share this date. A test that needs another one changes it afterwards with an
        // UPDATE on the journal.
        extra.insert(QStringLiteral("dia_fecha"), QDate(2021, 3, 15));
        extra.insert(QStringLiteral("dia_t_dia"), QStringLiteral("N"));
        InsertaFila(conn, QStringLiteral("diario"), extra);
    }
    void mascaraResultados(const char *tabla, const char *grupo, const char *tit, const char *ctas, int orden, int emp = -1)
    {
        QVariantMap f{{QStringLiteral("tit"), QString::fromLatin1(tit)}, {QStringLiteral("ctas"), QString::fromLatin1(ctas)},
                      {QStringLiteral("orden"), orden}, {QStringLiteral("tipmas"), QStringLiteral("R")},
                      {QStringLiteral("grup1"), QString::fromLatin1(grupo)}};
        // The default -1 leaves the column emp out of the row, as the calls on mascaraskex2019 do.
        // Company 0 is a real value here: it marks the program's masks, used by companies without
        // their own.
        if (emp >= 0)
            f.insert(QStringLiteral("emp"), emp);
        InsertaFila(zavoruzadi(), QString::fromLatin1(tabla), f);
    }
    // The program's general expense masks and a property's own mask with the accounts of some lines.
    void mascaraInmueble(int emp, const QString &ref, const QMap<int, QString> &cuentas)
    {
        // One object is used for the whole sequence, and its fields are the arguments of its
        // methods: company and reference are set once and stay valid for every line saved below.
        ClsMascaraInmob m;
        m.RevisaTabla();
        m.Empresa = qint16(emp);
        m.Referencia = ref;
        // Takes no arguments, so Empresa and Referencia must be set before it. It also goes before
        // the loop, which then gives accounts to some numbered lines of that property's mask.
        m.AnadirMascaraReferenciaEmpresa();
        for (auto i = cuentas.cbegin(); i != cuentas.cend(); ++i) {
            m.Linea = qint16(i.key());
            m.Cuentas = i.value();
            m.GrabarMascara();
        }
    }
    // The request selects companies by program letter, so one run generates every company of that
    // program which the test inserted, in order of code. CoeficienteGastos asks for the percentage
    // of expenses of the simplified regime; it is off unless the test passes true.
    PeticionGeneracion peticion(const QString &apli, bool coeficiente = false)
    {
        PeticionGeneracion p;
        p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = ? ORDER BY emp_cod");
        p.parametrosEmpresas = {apli};
        p.opciones.insert(QStringLiteral("CoeficienteGastos"), coeficiente);
        return p;
    }

    // Amounts are compared as text with two decimals, so that binary remainders below a cent do
    // not make a test fail on either engine.
    static QString d2(const Valor &v) { return QString::number(v.numero(), 'f', 2); }
    // The stored lines: apunte, key, reference, income, expenses, attributable,
    // percentage, regime, activity type, epigraph, NIF, days let, M3, M4, R2, R3, R4, ProvDed.
    QStringList lineasGuardadas(int emp)
    {
        Recordset rs;
        // Line numbers can repeat: in the Kex tests D/01 and Z/Z both have apunte 1. The key as
        // second criterion fixes their order, D before Z, whatever order the engine would return.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? ORDER BY apunte, clave"),
                       ModSQL::Parametros{QVariant(emp)}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            // t turns a null into an empty text, which is why unused columns appear as nothing
            // between two bars; n gives a number with two decimals.
            auto t = [&](const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); };
            auto n = [&](const char *c) { return d2(rs.campo(QLatin1String(c))); };
            // The position in this list is the only thing that identifies a value in the expected
            // strings. A column added or moved here changes the expected lines of every test.
            r << QStringList{t("apunte"), t("clave") + QLatin1Char('/') + t("subclave"), t("refcat"), n("ingresos"), n("gastos"),
                             n("atribuible"), n("porcentaje"), t("regimen"), t("tipoact"), t("iae"), t("nif"), t("diasarrend"),
                             n("m3"), n("m4"), n("r2"), n("r3"), n("r4"), n("provded")}
                     .join(QLatin1Char('|'));
        }
        return r;
    }
    // Reads the given columns of any query, one text per row, with the values separated by bars.
    // The caller's SQL must fix the order of the rows, since they are compared by position.
    QStringList filas(const QString &conn, const QString &sql, const QStringList &cols)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, conn);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const QString &c : cols) {
                const Valor v = rs.campo(c);
                // The format follows the type of the value: doubles get two decimals, so shares
                // read 40.00, while line numbers of integer type stay as 4 or 1.
                f << (v.tipo() == Valor::Tipo::Doble ? d2(v) : QvaRCom::NuloACadena(v));
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList repartoInmuebles()
    {
        return filas(modelos(), QStringLiteral("SELECT * FROM mod184s ORDER BY apunte, lin"),
                     {QStringLiteral("apunte"), QStringLiteral("lin"), QStringLiteral("claveinm"), QStringLiteral("subclaveinm"),
                      QStringLiteral("apunteinm"), QStringLiteral("rendimiento"), QStringLiteral("reduc"), QStringLiteral("clavedec"),
                      QStringLiteral("porcentitu")});
    }
    // These shares are kept per year, property, entity and member outside the tables of the
    // generated return, and a later generation reads them back.
    QStringList partesRegistradas()
    {
        return filas(zavoruzadi(), QStringLiteral("SELECT * FROM nifrefcatcomueje ORDER BY refcomu, nifcomunero"),
                     {QStringLiteral("ejer"), QStringLiteral("refcomu"), QStringLiteral("nifcomuni"), QStringLiteral("nifcomunero"),
                      QStringLiteral("clavedec"), QStringLiteral("porcentitu")});
    }
    // The company's block of the report: from its "Empresa :" line to the next company's
    // or the closing rule.
    QStringList bloque(int emp) const
    {
        // The report arrives as bytes in the ANSI code page with CRLF line ends. It has to be
        // decoded before comparing, because the expected texts contain accents and the euro sign.
        const QStringList l = TextoAnsi::Decodifica(informe).split(QStringLiteral("\r\n"));
        // indexOf compares whole elements, so company 1 would not match the line of company 11.
        const int desde = l.indexOf(QStringLiteral("Empresa :%1").arg(emp));
        int hasta = desde + 1;
        // The block ends before the next company's heading, before the rule of 81 underscores, or
        // at the end of the report, whichever comes first. The blank lines in front of that end
        // belong to the block.
        while (hasta < l.size() && !l.at(hasta).startsWith(QLatin1String("Empresa :")) && l.at(hasta) != QString(81, QLatin1Char('_')))
            ++hasta;
        // When the company is not in the report desde is -1 and the result is an empty list, which
        // a comparison then shows as a difference.
        return desde < 0 ? QStringList() : l.mid(desde, hasta - desde);
    }

    // Bytes of the last report captured. It is replaced at the next report and not at the start of
    // a generation, so a test that runs twice and looks at the second report should clear it in
    // between.
    QByteArray informe;
};

// Follows rents from the journal to the C lines, from there to the members' X lines and to the
// shares by property, and then generates again over the recorded shares. As the main activity is
// letting, income and expenses that belong to no property are reported and left out of the lines.
TEST_P(Generacion184, EntidadDeContabilidadConDosInmueblesYTresComuneros)
{
    // A rental entity (main activity of kind 3) in the accounting program.
    empresa(9, QStringLiteral("C"), QStringLiteral("E00000009"),
            {{QStringLiteral("emp_cact1"), QStringLiteral("3")}, {QStringLiteral("emp_iae1"), QStringLiteral("861.2")},
             {QStringLiteral("actactiv1"), QStringLiteral("S")}, {QStringLiteral("actprinc1"), QStringLiteral("S")}});
    // The three shares add up to 100. Another total would add warning (L) to the block, as company
    // 12 shows in the next test.
    comunero(QStringLiteral("C"), 9, 1, QStringLiteral("11111111H"), 40);
    comunero(QStringLiteral("C"), 9, 2, QStringLiteral("22222222J"), 35);
    comunero(QStringLiteral("C"), 9, 3, QStringLiteral("33333333P"), 25);
    // With this return the member's activity withholdings are his 120 and not 40 % of the 80 in
    // the journal. The other two have none and take their share of the 80: 28 and 20.
    modelo130(QStringLiteral("C"), 9, QStringLiteral("11111111H"), 100, 20);
    datosInmueble(QStringLiteral("REF1"), QStringLiteral("E00000009"),
                  {{QStringLiteral("dias5"), 365}, {QStringLiteral("gastos4"), 50}, {QStringLiteral("portitularidad"), 100}});
    // Half ownership does not reduce the income of the C line, which stays at 600, nor the
    // members' yields. It reduces the percentages recorded: 40 % of 50 is 20, 35 % is 17.50 and 25
    // % is 12.50.
    datosInmueble(QStringLiteral("REF2"), QStringLiteral("E00000009"),
                  {{QStringLiteral("dias5"), 180}, {QStringLiteral("portitularidad"), 50}});
    // REF3: no rent, no expenses, no mask of its own: no line.
    datosInmueble(QStringLiteral("REF3"), QStringLiteral("E00000009"), {{QStringLiteral("portitularidad"), 100}});
    // REF1 also has a row without a year: still one line for it.
    datosInmueble(QStringLiteral("REF1"), QStringLiteral("E00000009"), {{QStringLiteral("portitularidad"), 100}}, 0);
    // The company's result masks: income 705 (order 1), repairs 622 (order 7), supplies 628 (order 10).
    mascaraResultados("mascarasconta2019", "I", "Ingresos", "705", 1, 9);
    // Accounts 622 and 628 are in the company's masks and also in REF1's own mask below. The 399
    // they add up to are taken as expenses of REF1, so warning (K) shows 0,00€ of expenses left
    // over.
    mascaraResultados("mascarasconta2019", "G", "Reparaciones", "622", 7, 9);
    mascaraResultados("mascarasconta2019", "G", "Suministros", "628", 10, 9);
    // REF1's own expense mask: repairs 622 and supplies 628; REF2 has none.
    mascaraInmueble(9, QStringLiteral("REF1"), {{20, QStringLiteral("622")}, {96, QStringLiteral("628")}});

    const QString c = diario(QLatin1Char('C'), 9);
    // dia_ctacv holds the counter-account, dia_basei the taxable base and dia_refcat the cadastral
    // reference of a line.
    const QString ctacv = QStringLiteral("dia_ctacv"), base = QStringLiteral("dia_basei"), ref = QStringLiteral("dia_refcat");
    // REF1 let under key 12: rent 1,000 with 190 withheld (key A).
    apunte(c, QStringLiteral("75200000"), 0, 1000, {{QStringLiteral("dia_clregesp"), QStringLiteral("12")}});
    // The line on 752 carries no reference. What ties the rent to REF1 is this VAT line, with
    // counter-account 75200000, base 1,000 and the reference.
    apunte(c, QStringLiteral("47700000"), 0, 210, {{ctacv, QStringLiteral("75200000")}, {base, 1000}, {ref, QStringLiteral("REF1")},
                                                  {QStringLiteral("dia_clregesp"), QStringLiteral("12")}});
    // Key A marks the withholding as one on leases, which goes to K 02 and R2; key E, further
    // down, marks those on activities, which go to K 03 and R3.
    apunte(c, QStringLiteral("47300000"), 190, 0, {{ctacv, QStringLiteral("75200000")}, {ref, QStringLiteral("REF1")},
                                                  {QStringLiteral("dia_clregesp"), QStringLiteral("12")}, {QStringLiteral("dia_cl190"), QStringLiteral("A")}});
    // REF2 let under key 11 (second key column): rent 600.
    apunte(c, QStringLiteral("75200000"), 0, 600, {{QStringLiteral("dia_clregesp1"), QStringLiteral("11")}});
    // The same pattern as REF1 but with the key in dia_clregesp1. Its rent must be found through
    // that column too, or the C line of REF2 would have no income.
    apunte(c, QStringLiteral("47700000"), 0, 126, {{ctacv, QStringLiteral("75200000")}, {base, 600}, {ref, QStringLiteral("REF2")},
                                                  {QStringLiteral("dia_clregesp1"), QStringLiteral("11")}});
    // Other income 500, expenses 299 + 100, 50 on an account no mask takes, 80 withheld on activities (key E).
    apunte(c, QStringLiteral("70500000"), 0, 500);
    // With the 50 pending in gastos4 and the 100 of supplies, these 299 make the 449 of expenses
    // of REF1: 1,000 - 449 = 551.
    apunte(c, QStringLiteral("62200000"), 299, 0);
    apunte(c, QStringLiteral("62800000"), 100, 0);
    // No mask covers 629, neither the company's nor REF1's, so these 50 appear in no line and are
    // named in warning (C).
    apunte(c, QStringLiteral("62900000"), 50, 0);
    // The counter-account is the 705 of the other income and there is no reference, so this
    // withholding belongs to no property.
    apunte(c, QStringLiteral("47300000"), 80, 0, {{ctacv, QStringLiteral("70500000")}, {QStringLiteral("dia_cl190"), QStringLiteral("E")}});
    // The year's amortisations are computed; no subsidy was distributed.
    InsertaFila(c, QStringLiteral("amortiza"), {{QStringLiteral("amo_cta"), QStringLiteral("2110000")}, {QStringLiteral("amo_cla"), 0},
                                                {QStringLiteral("amo_invsub"), QStringLiteral("I")},
                                                {QStringLiteral("amo_fec"), QDate(2021, 12, 31)}, {QStringLiteral("amo_ctable"), 10}});

    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("C"))));

    // Results: income 500, expenses 399, not computable 50; leases 190, activities 80.
    // REF1: rent 1,000 less 50 repairs pending from 2020, 299 repairs and 100 supplies:
    // 551. REF2: rent 600, no expenses. Entity turnover: the properties' 1,600.
    // Members 40/35/25: REF1 220.40, 192.85, 137.75; REF2 240, 210, 150. Key K 02
    // 114 (35 % and 25 % of 190) shared 45.60/39.90/28.50; K 03 168 (the 130's 120,
    // 28 and 20), kept in each member's R3.
    EXPECT_EQ(texto(lineasGuardadas(9)),
              texto(QStringList{
                  "1|Z/Z||1600.00|0.00|0.00|0.00|2|3|||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "2|C/01|REF1|1000.00|449.00|551.00|0.00|1|1|||365|0.00|0.00|0.00|0.00|0.00|0.00",
                  "3|C/01|REF2|600.00|0.00|600.00|0.00|1|1|||180|0.00|0.00|0.00|0.00|0.00|0.00",
                  "4|X/X||0.00|0.00|0.00|40.00|S|1||11111111H|0|460.40|0.00|45.60|120.00|0.00|0.00",
                  "5|X/X||0.00|0.00|0.00|35.00|S|1||22222222J|0|402.85|0.00|39.90|28.00|0.00|0.00",
                  "6|X/X||0.00|0.00|0.00|25.00|S|1||33333333P|0|287.75|0.00|28.50|20.00|0.00|0.00",
                  "7|K/02||114.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "8|K/03||168.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
    // One row per member and property, with the share of the property's net yield already in ing;
    // gtos stays at zero because the expenses were deducted before sharing. The rows of a member
    // add up to the M3 of his X line: 220.40 + 240.00 = 460.40.
    EXPECT_EQ(filas(modelos(), QStringLiteral("SELECT * FROM mod184c ORDER BY nif, refcat"),
                    {QStringLiteral("nif"), QStringLiteral("refcat"), QStringLiteral("ing"), QStringLiteral("gtos")}).join(QLatin1Char('\n')).toStdString(),
              texto(QStringList{"11111111H|REF1|220.40|0.00", "11111111H|REF2|240.00|0.00", "22222222J|REF1|192.85|0.00",
                           "22222222J|REF2|210.00|0.00", "33333333P|REF1|137.75|0.00", "33333333P|REF2|150.00|0.00"}));
    // The entity holds all of REF1 and half of REF2.
    EXPECT_EQ(texto(repartoInmuebles()), texto(QStringList{"4|1|C|01|2|220.40|0.00|T|40.00", "4|2|C|01|3|240.00|0.00|T|20.00",
                                               "5|1|C|01|2|192.85|0.00|T|35.00", "5|2|C|01|3|210.00|0.00|T|17.50",
                                               "6|1|C|01|2|137.75|0.00|T|25.00", "6|2|C|01|3|150.00|0.00|T|12.50"}));
    // The percentage is the member's share of what the entity owns, the same figure as the last
    // column of mod184s: for REF2, 50 x 35 % = 17.50.
    EXPECT_EQ(texto(partesRegistradas()),
              texto(QStringList{"2021|REF1|E00000009|11111111H|T|40.00", "2021|REF1|E00000009|22222222J|T|35.00",
                           "2021|REF1|E00000009|33333333P|T|25.00", "2021|REF2|E00000009|11111111H|T|20.00",
                           "2021|REF2|E00000009|22222222J|T|17.50", "2021|REF2|E00000009|33333333P|T|12.50"}));

    // REF2 and REF3 both lack a mask and get (H), but only REF3, with neither income nor expenses,
    // gets (J) and no line. The 500 on account 705 come out in (K) because they are not income
    // from property.
    EXPECT_EQ(texto(bloque(9)),
              texto(QStringList{
                  "Empresa :9",
                  " ",
                  "(A).-Tipo de Entidad (2.- Comunidad de Bienes - CIF Entidad: E00000009)",
                  " ",
                  "(B).- Tipo de actividad (3.-Tenencia y administración de bienes inmuebles).",
                  " ",
                  " ",
                  "(C).- La empresa tiene contabilizados 50,00€ de ingresos/gastos - que no se incluyen",
                  "en el modelo al no ser computables para actividades economicas -",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas",
                  " ",
                  " ",
                  "(G).-La empresa tiene como actividad Alquileres.",
                  " ",
                  "(H).- El inmueble con referencia catastral `REF2´ no dispone de configuración de",
                  "máscara específica. No se pueden mostrar los gastos. Puede asignar una máscara de",
                  "gastos específica para esta referencia catastral y para este ejercicio en la opción",
                  "`Datos económicos del inmueble´ ",
                  " ",
                  "(H).- El inmueble con referencia catastral `REF3´ no dispone de configuración de",
                  "máscara específica. No se pueden mostrar los gastos. Puede asignar una máscara de",
                  "gastos específica para esta referencia catastral y para este ejercicio en la opción",
                  "`Datos económicos del inmueble´ ",
                  "(J).- No se ha podido grabar el apunte de rendimientos de capital inmobiliario para la",
                  "referencia catastral REF3.",
                  "Revise las máscaras de los inmuebles o los datos de ingresos y gastos en la empresa.",
                  " ",
                  "   .-Se han generado 2 lineas de la clave C, una por cada referencia catastral. ",
                  "",
                  "(K).- La entidad tiene contabilizados 500,00€ de ingresos/ 0,00€ de gastos que no se",
                  "incluyen en el modelo al no ser computables para rendimientos de capital inmobiliario",
                  "Revise los apuntes en el libro diario",
                  " ",
                  "(M).- Las Retenciones se leen de los modelos trimestrales para el nif : 11111111H",
                  " ",
                  "(N).- Las Retenciones se leen del Diario para el nif : 22222222J",
                  " ",
                  "(N).- Las Retenciones se leen del Diario para el nif : 33333333P",
                  " ",
                  " ",
              }));
    // What REF1 carried from 2020 was used up: nothing stays pending.
    EXPECT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF1"), QStringLiteral("pendgtosrep4")).numero(), 0);

    // A second run reads the recorded member shares instead of computing them.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE nifrefcatcomueje SET porcentitu = 10, clavedec = 'U' WHERE refcomu = 'REF2' "
                                      "AND nifcomunero = '11111111H'"),
                       {}, zavoruzadi());
    // The lines of the first run are already stored, so the second generation is given an answer
    // in advance; the first one needed none.
    g.responde(1);
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("C"))));
    // The changed key U and percentage 10 come out as recorded, while the yield stays at 240.00:
    // the recorded share is declared but does not take part in sharing the income. The REF1 row
    // was not altered and gives the same as before.
    EXPECT_EQ(texto(repartoInmuebles().mid(0, 2)), texto(QStringList{"4|1|C|01|2|220.40|0.00|T|40.00", "4|2|C|01|3|240.00|0.00|U|10.00"}));
    // Two properties by three members. The second run must not add rows to those already recorded.
    EXPECT_EQ(partesRegistradas().size(), 6);
}

// Two companies of the same program in one generation: one whose results go to a D line with its
// breakdown, and one whose results have no activity to go to.
TEST_P(Generacion184, ActividadEmpresarialYEntidadSinActividadesEnContabilidad)
{
    // Company 11: one active business activity; company 12: no activity at all.
    empresa(11, QStringLiteral("C"), QStringLiteral("B00000011"),
            {{QStringLiteral("emp_cact1"), QStringLiteral("1")}, {QStringLiteral("emp_iae1"), QStringLiteral("6.91-A")},
             {QStringLiteral("actactiv1"), QStringLiteral("S")}, {QStringLiteral("actprinc1"), QStringLiteral("S")}});
    // Without activity columns the nature of the income is unknown, so the block carries (F). It
    // has no members either, hence a total share of 0 in (L).
    empresa(12, QStringLiteral("C"), QStringLiteral("H00000012"));
    comunero(QStringLiteral("C"), 11, 1, QStringLiteral("11111111H"), 100);
    // Company 11's own masks; company 12 takes the program's (company 0).
    mascaraResultados("mascarasconta2019", "I", "Ventas", "705", 1, 11);
    mascaraResultados("mascarasconta2019", "I", "Otros ingresos", "759", 2, 11);
    mascaraResultados("mascarasconta2019", "G", "Compras", "600", 5, 11);
    mascaraResultados("mascarasconta2019", "G", "Sueldos", "640", 7, 11);
    mascaraResultados("mascarasconta2019", "G", "Reparaciones", "621", 10, 11);
    mascaraResultados("mascarasconta2019", "G", "Tributos", "631", 20, 11);
    // Order 22 has no item in the breakdown. Its 25 count in the expenses of the line, 1,975, but
    // not in R2, 1,950, and so the two net figures differ by the same 25: 3,325 and 3,350.
    mascaraResultados("mascarasconta2019", "G", "Otros", "669", 22, 11);
    // A single digit takes the whole group of accounts: 70500000 of company 12 falls under 7 and
    // 60000000 under 6. Company 11 has masks of its own and does not use these.
    mascaraResultados("mascarasconta2019", "I", "Ingresos", "7", 1, 0);
    mascaraResultados("mascarasconta2019", "G", "Gastos", "6", 5, 0);
    const QString c11 = diario(QLatin1Char('C'), 11);
    apunte(c11, QStringLiteral("70500000"), 0, 5000);
    apunte(c11, QStringLiteral("75900000"), 0, 300);
    apunte(c11, QStringLiteral("60000000"), 1000, 0);
    apunte(c11, QStringLiteral("64000000"), 800, 0);
    apunte(c11, QStringLiteral("62100000"), 100, 0);
    apunte(c11, QStringLiteral("63100000"), 50, 0);
    apunte(c11, QStringLiteral("66900000"), 25, 0);
    // No return 130 exists for the member, so the 40 come from the journal and reach him whole, as
    // he holds 100 %.
    apunte(c11, QStringLiteral("47300000"), 40, 0, {{QStringLiteral("dia_cl190"), QStringLiteral("E")}});
    apunte(c11, QStringLiteral("47300000"), 10, 0, {{QStringLiteral("dia_cl190"), QStringLiteral("X")}});
    // Each company has its own journal, so the lines of company 12 need another connection.
    const QString c12 = diario(QLatin1Char('C'), 12);
    apunte(c12, QStringLiteral("70500000"), 0, 21521.5);
    apunte(c12, QStringLiteral("60000000"), 1234.56, 0);

    Guion g;
    // The request covers the whole program, so this single call generates companies 11 and 12 and
    // leaves both blocks in the same report.
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("C"))));

    // Income 5,000 + 300, expenses 1,000 + 800 + 100 + 50 + 25 = 1,975, net 3,325.
    // The breakdown takes orders 1, 2, 5, 7 and 10 + 20 (order 22 has no item): its
    // expenses R2 1,950, its net R3 3,350. Withheld 40 on activities (key E) and 10 of
    // other kinds, which reach no line.
    EXPECT_EQ(texto(lineasGuardadas(11)),
              texto(QStringList{
                  "1|Z/Z||5300.00|0.00|0.00|0.00|5|1|||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "2|D/01||5300.00|1975.00|3325.00|0.00|1|1|691A||0|0.00|0.00|1950.00|3350.00|0.00|0.00",
                  "3|X/X||0.00|0.00|0.00|100.00|S|1||11111111H|0|0.00|3325.00|0.00|40.00|0.00|0.00",
                  "4|K/03||40.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
    // Items of the breakdown and the amount expected in each. OGtos3 receives two masks, order 10
    // with 100 and order 20 with 50; R1 is the total income, 5,000 + 300.
    const struct {
        const char *campo;
        double importe;
    } partidas[] = {{"PJ1", 5000}, {"PJ2", 300}, {"Adq_Bienes1", 1000}, {"GtosPer1", 800}, {"OGtos3", 150}, {"R1", 5300}};
    // The item's name is added to the message, since the loop checks all of them on the same line
    // of code.
    for (const auto &p : partidas)
        EXPECT_DOUBLE_EQ(columna(11, 2, QStringLiteral("D"), QString::fromLatin1(p.campo)).numero(), p.importe) << p.campo;
    // Company 12: its results cannot be placed; only the entity line.
    EXPECT_EQ(texto(lineasGuardadas(12)), texto(QStringList{"1|Z/Z||21521.50|0.00|0.00|0.00|4|1|||0|0.00|0.00|0.00|0.00|0.00|0.00"}));

    // (D) appears here and not for company 9 because no amortisation row was inserted in this
    // journal.
    EXPECT_EQ(texto(bloque(11)),
              texto(QStringList{
                  "Empresa :11",
                  " ",
                  "(A).-Tipo de Entidad (5.- Otros - CIF Entidad: B00000011)",
                  " ",
                  "(B).- Tipo de actividad (1.-Actividad Empresarial).",
                  " ",
                  " ",
                  "(D).- La empresa no tiene calculadas las amortizaciones",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas",
                  " ",
                  "(N).- Las Retenciones se leen del Diario para el nif : 11111111H",
                  " ",
                  " ",
              }));
    // The amounts are written the Spanish way, 21.521,50€, unlike the stored lines. The expenses
    // of 1,234.56 are seen only here: the entity line carries the turnover alone.
    EXPECT_EQ(texto(bloque(12)),
              texto(QStringList{
                  "Empresa :12",
                  " ",
                  "(A).-Tipo de Entidad (4.- Comunidad de propietarios - CIF Entidad: H00000012)",
                  " ",
                  "(B).- Tipo de actividad (1.-Actividad Empresarial).",
                  " ",
                  " ",
                  "(D).- La empresa no tiene calculadas las amortizaciones",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas",
                  " ",
                  "(F).- La entidad tiene contabilizados 21.521,50€ de ingresos/ 1.234,56€ de gastos -",
                  "que no se incluyen en el modelo al no poder determinarse la naturaleza de los",
                  "rendimientos",
                  "Revise el tipo de actividad en los datos de la empresa > Datos fiscales > Actividades.",
                  " ",
                  "(L).-La suma del % del Modelo 184 en el fichero de comuneros de la empresa 12 es 0",
                  "distinto de 100%.",
                  " ",
                  " ",
              }));
}

// A member whose NIF the members' file holds in lower case, the directory in capitals:
// the member is found (its line of the whole share), not dropped; and in capitals alike,
// and in capitals with the directory's entry in lower case. The directory is searched
// by its key.
TEST_P(Generacion184, ComuneroConElNifEnMinusculas)
{
    // The first value is the NIF in the members' file and the second the one in the directory. The
    // middle pair, equal in both, is the reference case for the other two.
    for (const auto &[nif, entrada] : {std::pair{"11111111h", "11111111H"}, std::pair{"11111111H", "11111111H"},
                                       std::pair{"11111111H", "11111111h"}}) {
        // Both values are needed in the trace, because two of the pairs share the same NIF and
        // differ in the directory entry.
        SCOPED_TRACE(nif);
        SCOPED_TRACE(entrada);
        // The generated tables are emptied before each pass. Otherwise an X line left by the
        // previous pair could satisfy the checks, and the generation would find stored lines
        // without an answer prepared.
        for (const char *t : {"mod184", "mod1841", "mod184c", "mod184s"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), modelos());
        // Company, member, masks and journal are created in the first pass and stay for the next
        // two; inserting them again would duplicate rows and double the amounts.
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = 14"), {}, zavoruzadi())) {
            empresa(14, QStringLiteral("C"), QStringLiteral("B00000014"),
                    {{QStringLiteral("emp_cact1"), QStringLiteral("1")}, {QStringLiteral("emp_iae1"), QStringLiteral("6.91-A")},
                     {QStringLiteral("actactiv1"), QStringLiteral("S")}, {QStringLiteral("actprinc1"), QStringLiteral("S")}});
            comunero(QStringLiteral("C"), 14, 1, QStringLiteral("11111111H"), 100);   // its directory entry, in capitals
            mascaraResultados("mascarasconta2019", "I", "Ingresos", "7", 1, 0);
            mascaraResultados("mascarasconta2019", "G", "Gastos", "6", 5, 0);
            const QString c = diario(QLatin1Char('C'), 14);
            apunte(c, QStringLiteral("70500000"), 0, 5000);
            apunte(c, QStringLiteral("60000000"), 1000, 0);
        }
        // There is no WHERE because this test has a single member.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE comuneros SET com_nif = ?"), {QString::fromLatin1(nif)}, zavoruzadi());
        // The condition goes through UPPER so that it finds the entry in whatever case the
        // previous pass left it.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_nif = ? WHERE UPPER(dir_nif) = '11111111H'"),
                           {QString::fromLatin1(entrada)}, zavoruzadi());
        Guion g;
        // Created after the setup statements and just before the generation, so that the directory
        // queries it observes are those of the generation.
        PlanesDirectorio planes(*db);
        ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("C"))));
        // Without any reading of the directory the next check would pass on an empty list and
        // prove nothing.
        EXPECT_GT(planes.lecturas(), 0);
        // Any query that goes through the whole directory instead of using its key is listed here,
        // and the comparison with an empty text prints it. A search that ignores case by wrapping
        // the column in a function is the kind of change that would break this.
        EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nif, porcentaje FROM mod1841 WHERE emp = 14 AND clave = 'X'"), {}, modelos());
        ASSERT_FALSE(rs.Eof());
        // Compared in capitals: the test requires that the member is found, not the case in which
        // the NIF is stored.
        EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(QStringLiteral("nif"))).toUpper(), QStringLiteral("11111111H"));
        EXPECT_DOUBLE_EQ(QvaRCom::NuloACero(rs.campo(QStringLiteral("porcentaje"))).numero(), 100);
        rs.MoveNext();
        // One member must give exactly one X line; a directory match in both cases must not
        // produce two.
        EXPECT_TRUE(rs.Eof());
        // Closed before the next pass deletes the rows of the table it reads.
        ModSQL::CierraRs(rs);
    }
}

// A company registered inside the year: its income and expense lines before the
// registration are counted in the return and named in its block; an opening entry is not.
TEST_P(Generacion184, ApuntesAnterioresAlAltaSeIncluyenYSeNombran)
{
    // Registered on 1 June 2021, while apunte() dates its lines on 15 March, so every line is
    // earlier than the registration until it is moved.
    empresa(13, QStringLiteral("C"), QStringLiteral("H00000013"), {{QStringLiteral("emp_alta"), QDate(2021, 6, 1)}});
    mascaraResultados("mascarasconta2019", "I", "Ingresos", "7", 1, 0);
    mascaraResultados("mascarasconta2019", "G", "Gastos", "6", 5, 0);
    const QString c = diario(QLatin1Char('C'), 13);
    // Five lines, one for each case: 700 stays in March and counts as earlier; 200 of expenses go
    // to 31 May, the last earlier day; 100 go to 1 June, the registration itself, and are not
    // earlier; 50 are on a cash account, neither income nor expense; 40 become an opening entry.
    apunte(c, QStringLiteral("70500000"), 0, 700);
    apunte(c, QStringLiteral("60000000"), 200, 0);
    apunte(c, QStringLiteral("70500000"), 0, 100);
    apunte(c, QStringLiteral("57000000"), 50, 0);
    apunte(c, QStringLiteral("70500000"), 0, 40);
    // Dated on the eve of the registration and on its day; an opening entry.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_cuent = '60000000'"), {QDate(2021, 5, 31)}, c);
    // Account 70500000 appears three times, so the line is picked by its amount. The amounts 100
    // and 40 must stay unique in this journal.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_haber = 100"), {QDate(2021, 6, 1)}, c);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_t_dia = 'A' WHERE dia_haber = 40"), c);
    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("C"))));
    // 700 + 100 = 800: the income before the registration is in, the 40 of the opening entry are
    // not. The entity has no activity and so only its own line.
    EXPECT_EQ(texto(lineasGuardadas(13)), texto(QStringList{"1|Z/Z||800.00|0.00|0.00|0.00|4|1|||0|0.00|0.00|0.00|0.00|0.00|0.00"}));
    // The sentence must be a whole line of the block and appear once. It counts 2 lines, the 700
    // and the 200, and gives the dates of the first and the last of them.
    const QStringList b = bloque(13);
    EXPECT_EQ(b.count(QStringLiteral("   Apuntes de ingresos, gastos o retenciones anteriores al alta de la empresa (01/06/2021): 2, "
                                     "del 15/03/2021 al 31/05/2021. Se incluyen en el modelo; revíselos.")),
              1)
        << b.join(QLatin1Char('\n')).toStdString();
}

// In this program the activities are rows of ramas and the journal lines reach them by centre. The
// same entity has here a D line and two C lines, and its members receive a share of both kinds of
// yield.
TEST_P(Generacion184, EntidadDeKexConActividadYAlquileres)
{
    // The program letter must be the one the rows carry in apli and the one given to diario() and
    // peticion(). It is set before anything is inserted.
    arranca(QStringLiteral("O"));
    empresa(5, QStringLiteral("O"), QStringLiteral("J00000005"));
    // Adds an activity of company 5 for 2021 that is included in the return (ram_184 = S) and does
    // not file the 131; type, regime, epigraph, main mark and the 130 vary.
    auto rama = [&](int cod, int tip, int rgd, const char *iae, const char *prin, const char *m130) {
        InsertaFila(zavoruzadi(), QStringLiteral("ramas"),
                    {{QStringLiteral("ram_emp"), 5}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), cod},
                     {QStringLiteral("ram_nom"), QStringLiteral("ACT %1").arg(cod)}, {QStringLiteral("ram_tip"), tip},
                     {QStringLiteral("ram_rgd"), rgd}, {QStringLiteral("ram_rgi"), 1}, {QStringLiteral("ram_iae"), QString::fromLatin1(iae)},
                     {QStringLiteral("ram_prin"), QString::fromLatin1(prin)}, {QStringLiteral("ram_184"), QStringLiteral("S")},
                     {QStringLiteral("ram_130"), QString::fromLatin1(m130)}, {QStringLiteral("ram_131"), QStringLiteral("N")}});
    };
    // The epigraph is stored without its point: 7.41 comes out as 741 in the D line, as 6.91-A
    // came out as 691A in the accounting test.
    rama(1, 1, 1, "7.41", "S", "S");   // professional, simplified direct estimation, files the 130
    rama(2, 4, 2, "", "N", "N");       // rentals
    comunero(QStringLiteral("O"), 5, 1, QStringLiteral("11111111H"), 50);
    comunero(QStringLiteral("O"), 5, 2, QStringLiteral("22222222J"), 30);
    comunero(QStringLiteral("O"), 5, 3, QStringLiteral("33333333P"), 20);
    // The other two members have no 130. As activity 1 files it, the 1,500 withheld in the journal
    // are not shared out to them and their R3 stays at zero.
    modelo130(QStringLiteral("O"), 5, QStringLiteral("11111111H"), 300, 0);
    // KREF1: all of it, a fifth transferred on 30 June; KREF2: a 60 % usufruct.
    datosInmueble(QStringLiteral("KREF1"), QStringLiteral("J00000005"),
                  {{QStringLiteral("dias5"), 365}, {QStringLiteral("portitularidad"), 100}, {QStringLiteral("portransmision"), 20},
                   {QStringLiteral("fechatransmision"), QDate(2021, 6, 30)}});
    // There is no ownership percentage, so the usufruct alone gives the 60 % that the members
    // divide: 30, 18 and 12.
    datosInmueble(QStringLiteral("KREF2"), QStringLiteral("J00000005"),
                  {{QStringLiteral("dias5"), 200}, {QStringLiteral("porusufructo"), 60}});
    // The masks of this program are given without company.
    mascaraResultados("mascaraskex2019", "I", "Ingresos", "705", 1);
    mascaraResultados("mascaraskex2019", "G", "Compras", "600", 5);
    mascaraResultados("mascaraskex2019", "G", "Suministros", "628", 10);
    mascaraInmueble(5, QStringLiteral("KREF1"), {{20, QStringLiteral("622")}});

    const QString c = diario(QLatin1Char('O'), 5);
    const QString ctacv = QStringLiteral("dia_ctacv"), base = QStringLiteral("dia_basei"), ref = QStringLiteral("dia_refcat");
    // dia_tiva, dia_cen and dia_clop hold the VAT type mark, the centre and the operation key of a
    // line.
    const QString tiva = QStringLiteral("dia_tiva"), cen = QStringLiteral("dia_cen"), clop = QStringLiteral("dia_clop");
    // Activity 1: sales 10,000, purchases 3,000, supplies 1,000, 1,500 withheld.
    apunte(c, QStringLiteral("47700000"), 0, 2100, {{ctacv, QStringLiteral("70500000")}, {base, 10000}});
    // Amounts are taken from the VAT lines: the counter-account 60000000 chooses the mask and the
    // base 3,000 is the expense. There is no line on account 600 itself.
    apunte(c, QStringLiteral("47200000"), 630, 0, {{ctacv, QStringLiteral("60000000")}, {base, 3000}, {tiva, 1}});
    apunte(c, QStringLiteral("47200000"), 210, 0, {{ctacv, QStringLiteral("62800000")}, {base, 1000}, {tiva, 1}});
    apunte(c, QStringLiteral("47300000"), 1500, 0, {{ctacv, QStringLiteral("70500000")}, {QStringLiteral("dia_cl190"), QStringLiteral("E")}});
    // Activity 2: KREF1 rent 1,200 with 228 withheld and 200 of repairs; KREF2 rent 800.
    apunte(c, QStringLiteral("47700000"), 0, 252, {{ctacv, QStringLiteral("75200000")}, {base, 1200}, {ref, QStringLiteral("KREF1")},
                                                  {clop, QStringLiteral("R")}, {cen, 2}});
    // Leases are outside the 130, so these 228 go to K 02 and are shared among all members: 50 %
    // is 114, 30 % is 68.40 and 20 % is 45.60.
    apunte(c, QStringLiteral("47300000"), 228, 0, {{ctacv, QStringLiteral("75200000")}, {ref, QStringLiteral("KREF1")},
                                                  {clop, QStringLiteral("R")}, {cen, 2}, {QStringLiteral("dia_cl190"), QStringLiteral("A")}});
    // The line names no property. It reaches KREF1 because that property's own mask holds 622;
    // KREF2 has no mask, so it shows no expenses and gets warning (H).
    apunte(c, QStringLiteral("62200000"), 200, 0, {{cen, 2}});
    // The operation key is 8 here and R on KREF1; both must be recognised as rent.
    apunte(c, QStringLiteral("47700000"), 0, 168, {{ctacv, QStringLiteral("75200000")}, {base, 800}, {ref, QStringLiteral("KREF2")},
                                                  {clop, QStringLiteral("8")}, {cen, 2}});

    Guion g;
    // True turns on the coefficient: 5 % of 6,000 is 300, and the member with 50 % gets 3,000 -
    // 150 = 2,850 in M4, with the 150 apart in the last column.
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("O"), true)));

    // Activity 1: 10,000 - 4,000 = 6,000, its 5 % (300) in R4; its 1,500 withheld come
    // through the member's 130 (300). KREF1 1,200 - 200 = 1,000; KREF2 800. Turnover
    // 10,000 + 1,200 + 800. Members 50/30/20: D 3,000/1,800/1,200 less the 5 %
    // (150/90/60); C 900/540/360; K 02 (the 228 of KREF1) 114/68.40/45.60.
    EXPECT_EQ(texto(lineasGuardadas(5)),
              texto(QStringList{
                  "1|D/01||10000.00|4000.00|6000.00|0.00|2|5|741||0|0.00|0.00|4000.00|6000.00|300.00|0.00",
                  "1|Z/Z||12000.00|0.00|0.00|0.00|1|2|||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "2|C/01|KREF1|1200.00|200.00|1000.00|0.00|1|1|||365|0.00|0.00|0.00|0.00|0.00|0.00",
                  "3|C/01|KREF2|800.00|0.00|800.00|0.00|1|1|||200|0.00|0.00|0.00|0.00|0.00|0.00",
                  "4|X/X||0.00|0.00|0.00|50.00|S|1||11111111H|0|900.00|2850.00|114.00|300.00|0.00|150.00",
                  "5|X/X||0.00|0.00|0.00|30.00|S|1||22222222J|0|540.00|1710.00|68.40|0.00|0.00|90.00",
                  "6|X/X||0.00|0.00|0.00|20.00|S|1||33333333P|0|360.00|1140.00|45.60|0.00|0.00|60.00",
                  "7|K/03||300.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "8|K/02||228.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
    // The breakdown of activity 1: sales in PJ1, purchases in Adq_Bienes1, supplies in
    // OGtos3; its totals R2 (expenses) and R3 (net) above.
    EXPECT_DOUBLE_EQ(columna(5, 1, QStringLiteral("D"), QStringLiteral("PJ1")).numero(), 10000);
    EXPECT_DOUBLE_EQ(columna(5, 1, QStringLiteral("D"), QStringLiteral("Adq_Bienes1")).numero(), 3000);
    EXPECT_DOUBLE_EQ(columna(5, 1, QStringLiteral("D"), QStringLiteral("OGtos3")).numero(), 1000);
    // The entity's share: KREF1 100 - 20 = 80, KREF2 60.
    EXPECT_EQ(texto(repartoInmuebles()), texto(QStringList{"4|1|C|01|2|500.00|0.00|T|40.00", "4|2|C|01|3|400.00|0.00|T|30.00",
                                               "5|1|C|01|2|300.00|0.00|T|24.00", "5|2|C|01|3|240.00|0.00|T|18.00",
                                               "6|1|C|01|2|200.00|0.00|T|16.00", "6|2|C|01|3|160.00|0.00|T|12.00"}));
    // The shares by property are recorded in this program as well: two properties by three
    // members.
    EXPECT_EQ(partesRegistradas().size(), 6);

    // (D) and (E) are repeated for each activity with its code. The (M) text has no space after
    // the colon here, unlike the accounting program's, and (N) comes once for the sales book
    // instead of once per member.
    EXPECT_EQ(texto(bloque(5)),
              texto(QStringList{
                  "Empresa :5",
                  " ",
                  "(A).-Tipo de Entidad (1.- Sociedad Civíl - CIF Entidad: J00000005)",
                  " ",
                  "(D).- La empresa no tiene calculadas las amortizaciones en la actividad: 1",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas en la actividad: 1",
                  " ",
                  "(D).- La empresa no tiene calculadas las amortizaciones en la actividad: 2",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas en la actividad: 2",
                  " ",
                  "(G).-La empresa tiene como actividad Alquileres.",
                  " ",
                  "(H).- El inmueble con referencia catastral `KREF2´ no dispone de configuración de",
                  "máscara específica. No se pueden mostrar los gastos. Puede asignar una máscara de",
                  "gastos específica para esta referencia catastral y para este ejercicio en la opción",
                  "`Datos económicos del inmueble´ ",
                  " ",
                  "   .-Se han generado 2 lineas de la clave C, una por cada referencia catastral, ",
                  "(M).- Las Retenciones se leen de los modelos trimestrales para el nif :11111111H",
                  " ",
                  "(N).- Las Retenciones se leen del libro de Ventas.",
                  " ",
                  " ",
              }));
}

// An activity under modules does not declare its book income as yield, but its sales still give
// the turnover and its withholdings. The second half shows a 131 return taking the place of the
// withholdings in the book.
TEST_P(Generacion184, ActividadEnModulosDeKex)
{
    arranca(QStringLiteral("O"));
    empresa(7, QStringLiteral("O"), QStringLiteral("E00000007"));
    // Regime 3 with ram_131 = S and ram_130 = N: the returns that can cover this activity's
    // withholdings are those of the 131.
    InsertaFila(zavoruzadi(), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), 7}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
                 {QStringLiteral("ram_nom"), QStringLiteral("BAR")}, {QStringLiteral("ram_tip"), 3}, {QStringLiteral("ram_rgd"), 3},
                 {QStringLiteral("ram_rgi"), 2}, {QStringLiteral("ram_iae"), QStringLiteral("673.2")},
                 {QStringLiteral("ram_prin"), QStringLiteral("S")}, {QStringLiteral("ram_184"), QStringLiteral("S")},
                 {QStringLiteral("ram_130"), QStringLiteral("N")}, {QStringLiteral("ram_131"), QStringLiteral("S")}});
    comunero(QStringLiteral("O"), 7, 1, QStringLiteral("11111111H"), 100);
    // Sales of 2,000 in the sales book, 30 withheld by a customer.
    const QString c = diario(QLatin1Char('O'), 7);
    // The 30 withheld are in dia_impret of the sales line itself; there is no separate line on
    // account 473 as in the other tests.
    apunte(c, QStringLiteral("47700000"), 0, 200,
           {{QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}, {QStringLiteral("dia_basei"), 2000},
            {QStringLiteral("dia_impret"), 30}, {QStringLiteral("dia_cl190"), QStringLiteral("E")}});

    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("O"))));
    EXPECT_EQ(g.errores(), 0);
    // Modules: regime 3, no income or expenses, the module yield (none without the
    // activity's module data); the sales book gives the turnover and, the company
    // having no 131 returns, the withholdings of K 03 and of the member's R3.
    EXPECT_EQ(texto(lineasGuardadas(7)),
              texto(QStringList{
                  "1|D/01||0.00|0.00|0.00|0.00|3|1|6732||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "1|Z/Z||2000.00|0.00|0.00|0.00|2|1|||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "2|X/X||0.00|0.00|0.00|100.00|S|1||11111111H|0|0.00|0.00|0.00|30.00|0.00|0.00",
                  "3|K/03||30.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
    // The regime makes the turnover uncertain, so the block asks for it to be checked in (C). No
    // (M) appears, since there is no quarterly return yet.
    EXPECT_EQ(texto(bloque(7)),
              texto(QStringList{
                  "Empresa :7",
                  " ",
                  "(A).-Tipo de Entidad (2.- Comunidad de Bienes - CIF Entidad: E00000007)",
                  " ",
                  "(C).-Actividad de Indices y régimen simplificado o exenta de IVA, debe revisar la",
                  "cifra de negocios en la pestaña `Datos de la entidad´",
                  " ",
                  "(D).- La empresa no tiene calculadas las amortizaciones en la actividad: 1",
                  " ",
                  "(E).- La empresa no tiene subvenciones distribuidas en la actividad: 1",
                  " ",
                  "(N).- Las Retenciones se leen del libro de Ventas.",
                  " ",
                  " ",
              }));

    // With a 131 return of the member, the activity (filing the 131) is covered by it:
    // the sales book's 30 no longer count, the member's box 08 (25) does.
    inserta(QStringLiteral("mod131"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), 7},
                                       {QStringLiteral("per"), 1}, {QStringLiteral("dni"), QStringLiteral("11111111H")},
                                       {QStringLiteral("ndni"), 1}, {QStringLiteral("c08"), 25}});
    // The second generation finds the lines of the first one stored, so its answer is prepared
    // beforehand.
    g.responde(1);
    // Without this, a second run that produced no report would be compared with the text of the
    // first.
    informe.clear();
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion(QStringLiteral("O"))));
    EXPECT_EQ(texto(lineasGuardadas(7)),
              texto(QStringList{
                  "1|D/01||0.00|0.00|0.00|0.00|3|1|6732||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "1|Z/Z||2000.00|0.00|0.00|0.00|2|1|||0|0.00|0.00|0.00|0.00|0.00|0.00",
                  "2|X/X||0.00|0.00|0.00|100.00|S|1||11111111H|0|0.00|0.00|0.00|25.00|0.00|0.00",
                  "3|K/03||25.00|0.00|0.00|0.00|||||0|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
    // The first nine lines are the same as in the previous report. From (E) on, (M) replaces the
    // (N) of the sales book, with no blank line between (E) and (M).
    EXPECT_EQ(texto(bloque(7).mid(9)),
              texto(QStringList{
                  "(E).- La empresa no tiene subvenciones distribuidas en la actividad: 1",
                  "(M).- Las Retenciones se leen de los modelos trimestrales para el nif :11111111H",
                  " ",
                  " ",
                  " ",
              }));
}

// Each test runs once for every engine that motores() returns, with the engine's name in the
// test's name, so the same expected lines must hold on all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Generacion184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
