// The 190 carried forward from last year's statement: which rows are read, the
// recodings of keys A and G, consecutive duplicates, the options, the numbering
// from 1 and the placeholder row of the fiscal year.

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "import/importa190.h"
#include "import/win/frmimp.h"
#include "ui/controls/qvcheck.h"
#include "support/guion.h"

namespace {

// Checks how last year's mod190 rows of company 7 are carried into the fiscal year, once through
// the FrmImp window and otherwise by calling Importa190::ImportaAnterior190 directly. Each test
// stores its own source rows with fila or anoAnterior, runs the import and reads the outcome
// through filasDelAno as text split by bars. The member ano links these steps: it must match the
// edition in force before rows are stored, since source years and the final query are both derived
// from it. Unlike the rows, the edition is shared state that outlives a test.
class Importa190Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        ano = Edition::actual().ano();
    }
    // Every row gets an amount of 1000.5 and ndir 2, so the results can show that the amount is
    // reset to 0 while ndir is carried.
    void fila(int emp, int ejercicio, const char *apli, int cod, const char *nif, const char *cla, const char *scla,
              int eje, const QString &nom = QStringLiteral("NOMBRE"), const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("emp"), emp},
                      {QStringLiteral("ano"), ejercicio},
                      {QStringLiteral("apli"), QString::fromLatin1(apli)},
                      {QStringLiteral("b190_cod"), cod},
                      {QStringLiteral("cif"), QStringLiteral("B07000007")},
                      {QStringLiteral("b190_nif"), QString::fromLatin1(nif)},
                      {QStringLiteral("b190_cla"), QString::fromLatin1(cla)},
                      {QStringLiteral("b190_scla"), QString::fromLatin1(scla)},
                      {QStringLiteral("b190_eje"), eje},
                      {QStringLiteral("b190_nom"), nom},
                      {QStringLiteral("b190ertb"), 1000.5},
                      {QStringLiteral("ndir"), 2}};
        // insert replaces the value of a key already present, so mas can override the defaults
        // above as well as add columns.
        for (auto it = mas.begin(); it != mas.end(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod190"), f);
    }
    // The rows of company 7 of the fiscal year: code|nif|key|subkey|name|eje|rev|list|amount|nac|d3|dom.
    QStringList filasDelAno()
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b190_cod, b190_nif, b190_cla, b190_scla, b190_nom, b190_eje, b190_rev, list, "
                                      "b190ertb, b190_nac, b190_d3, b190_dom, ndir, bloqueo FROM mod190 "
                                      "WHERE emp = 7 AND ano = ? AND apli = 'C' ORDER BY b190_cod"),
                       ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // Must equal the number of columns selected; the last two, ndir and bloqueo, follow
            // the address.
            for (int i = 0; i < 14; ++i)
                c << QvaRCom::NuloACadena(rs.campo(i));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Last year's statement of company 7, with rows that must not be read.
    void anoAnterior()
    {
        const int a = ano - 1;
        fila(7, a, "C", 999999, "", "", "", 0, QString());
        // The name has 43 characters, three more than are kept, so it comes out ending in SAN. The
        // extra columns make the effect of the options visible.
        fila(7, a, "C", 4, "11111111H", "A", "01", a, QStringLiteral("GARCIA LOPEZ MARIA DEL CARMEN DE LOS SANTOS"),
             {{QStringLiteral("b190_nac"), 1980}, {QStringLiteral("b190_d3"), 2},
              {QStringLiteral("b190_dom"), QStringLiteral("AVENIDA DE LA PAZ")}});
        fila(7, a, "C", 5, "11111111H", "A", "02", a, QStringLiteral("SEGUNDA A"));
        fila(7, a, "C", 6, "22222222J", "G", "01", a, QStringLiteral("PROFESIONAL"));
        fila(7, a, "C", 7, "22222222J", "G", "04", 0, QStringLiteral("RECODIFICADA"));
        // Stored with a lower code than its duplicate from last year, so going by code alone would
        // keep the wrong one of the two.
        fila(7, a, "C", 8, "33333333P", "L", "01", 0, QStringLiteral("DEL ANO CERO"));
        fila(7, a, "C", 9, "33333333P", "L", "01", a, QStringLiteral("DEL ANO ANTERIOR"));
        // Key B is not carried even with last year's date, and the next row is arrears from two
        // years before the statement.
        fila(7, a, "C", 10, "44444444A", "B", "", a);
        fila(7, a, "C", 11, "55555555K", "A", "", a - 2);
        // These three would qualify but for one thing each: another company, another apli, and a
        // statement one year too old.
        fila(8, a, "C", 1, "66666666Q", "A", "", a);
        fila(7, a, "N", 1, "77777777B", "A", "", a);
        fila(7, a - 1, "C", 1, "88888888Y", "A", "", a - 1);
        // This year's placeholder row, and another company's.
        fila(7, ano, "C", 999999, "", "", "", 0, QString());
        fila(8, ano, "C", 999999, "", "", "", 0, QString());
    }
    int ano = 0;
};

TEST_P(Importa190Prueba, FilasTraspasadasDesdeLaVentana)
{
    anoAnterior();
    Guion g;
    FrmImp w;
    w.Modelo = QStringLiteral("190");
    w.Emp = 7;
    w.show();
    // No option is changed, so this runs with the window's own settings, under which birth year,
    // b190_d3 and address are carried.
    EXPECT_TRUE(w.ImportarDatos());
    EXPECT_TRUE(g.contiene(QStringLiteral("Imprescindible revisar los datos traspasados")));
    const QString e = QString::number(ano);
    // Key A loses its subkey, so A/02 follows A/01 as a duplicate; G/04 becomes G/01 right
    // after G/01; of L/01 the row of last year comes before that of year 0. Names cut to 40;
    // amounts 0, origin "A", state "G", unlocked.
    EXPECT_EQ(filasDelAno().join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("1|11111111H|A||GARCIA LOPEZ MARIA DEL CARMEN DE LOS SAN|%1|A|G|0|1980|2|"
                                          "AVENIDA DE LA PAZ|2|N").arg(e),
                           QStringLiteral("2|22222222J|G|01|PROFESIONAL|%1|A|G|0|0|0||2|N").arg(e),
                           QStringLiteral("3|33333333P|L|01|DEL ANO ANTERIOR|%1|A|G|0|0|0||2|N").arg(e)})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // Company 8's placeholder stays.
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM mod190 WHERE emp = 8 AND ano = ? AND b190_cod = 999999"),
                                       ModSQL::Parametros{ano}, modelos()));
}

TEST_P(Importa190Prueba, SinOpcionesSoloLaIdentidad)
{
    anoAnterior();
    OpcionesImportacion o;
    o.Emp = 7;
    // With the three options off, b190_nac and b190_d3 come out as 0 and b190_dom empty, where the
    // window test gets 1980, 2 and the street. Name, key and ndir are carried regardless.
    o.ChkDatAdi = o.ChkFami = o.ChkDir = 0;
    EXPECT_TRUE(Importa190::ImportaAnterior190(o));
    const QStringList f = filasDelAno();
    // Stops here if the count is wrong, since at(0) needs a row.
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f.at(0), QStringLiteral("1|11111111H|A||GARCIA LOPEZ MARIA DEL CARMEN DE LOS SAN|%1|A|G|0|0|0||2|N").arg(ano));
}

// The 2020 edition reads L/28 as L/30 before the duplicate test: L/28 then L/30 give one
// L/30 with the L/28 row's data; L/29 and G/28 stay as they are.
TEST_P(Importa190Prueba, En2020LaSubclaveL28PasaAL30)
{
    Edition::establece(Edition(2020));
    // SetUp read the year under the previous edition, so it has to be read again before any row is
    // stored.
    ano = Edition::actual().ano();
    const int a = ano - 1;
    // Comes first by code, so its name is the one left when both rows become L/30.
    fila(7, a, "C", 1, "33333333P", "L", "28", a, QStringLiteral("DE LA L28"));
    fila(7, a, "C", 2, "33333333P", "L", "30", a, QStringLiteral("DE LA L30"));
    fila(7, a, "C", 3, "44444444A", "L", "29", a, QStringLiteral("DE LA L29"));
    fila(7, a, "C", 4, "22222222J", "G", "28", a, QStringLiteral("DE LA G28"));
    OpcionesImportacion o;
    o.Emp = 7;
    o.ChkDatAdi = o.ChkFami = o.ChkDir = 0;
    EXPECT_TRUE(Importa190::ImportaAnterior190(o));
    QStringList claves;
    for (const QString &f : filasDelAno()) {
        const QStringList c = f.split(QLatin1Char('|'));
        // Parts 2, 3 and 4 are key, subkey and name; code and year are left out of the comparison.
        claves << c.at(2) + c.at(3) + QLatin1Char(' ') + c.at(4);
    }
    // Sorted because this test checks which rows survive, not the order in which they are
    // numbered.
    claves.sort();
    EXPECT_EQ(claves, (QStringList{QStringLiteral("G28 DE LA G28"), QStringLiteral("L29 DE LA L29"),
                                   QStringLiteral("L30 DE LA L28")}));
    // Puts the edition back for the tests that follow in the same process. A failed EXPECT does
    // not end the test, so this line is still reached after one.
    Edition::establece(Edition(2021));
}

TEST_P(Importa190Prueba, NadaQueTraspasar)
{
    const int a = ano - 1;
    // Neither source row qualifies, one for its key B and the other for its year, and there is no
    // 999999 row last year. The import then returns false and leaves this year's row in place.
    fila(7, a, "C", 1, "44444444A", "B", "", a);
    fila(7, a, "C", 2, "55555555K", "A", "", a - 3);
    fila(7, ano, "C", 999999, "", "", "", 0, QString());
    Guion g;
    OpcionesImportacion o;
    o.Emp = 7;
    EXPECT_FALSE(Importa190::ImportaAnterior190(o));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para importar en el modelo del año anterior.")});
    EXPECT_EQ(filasDelAno().size(), 1);
}

// When last year's 999999 row is the only source, the import returns true, unlike the case with no
// usable rows, yet it must not number that row as payee 1. The year ends with a single row whose
// code is still 999999.
TEST_P(Importa190Prueba, SoloLaFilaFicticiaNoDaUnPerceptorEnBlanco)
{
    fila(7, ano - 1, "C", 999999, "", "", "", 0, QString());
    fila(7, ano, "C", 999999, "", "", "", 0, QString());
    OpcionesImportacion o;
    o.Emp = 7;
    EXPECT_TRUE(Importa190::ImportaAnterior190(o));
    EXPECT_EQ(filasDelAno().size(), 1);
    EXPECT_TRUE(filasDelAno().at(0).startsWith(QStringLiteral("999999|")));
}

// Runs every test above once per engine; without it the TEST_P bodies would not be executed.
INSTANTIATE_TEST_SUITE_P(Motores, Importa190Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
