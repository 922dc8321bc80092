// The 193 from last year: carried rows (arrears and placeholder left out,
// consecutive duplicates of NIF, key, subkey and type, the address option) and
// last year's AEAT file.

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "import/importa193.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "hostiles.h"

#include <QTemporaryDir>

namespace {

// Builds a record of 500 blanks and writes each text at its position, counted from 1: {18,
// "11111111H"} fills positions 18 to 26. A text has to end by position 500, or the record grows
// beyond its length.
QString registro(std::initializer_list<std::pair<int, const char *>> campos)
{
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, txt] : campos) {
        const QString t = QString::fromLatin1(txt);
        // Replaces as many characters as the text has, so the fields after it keep their positions
        // whatever order the pairs come in.
        r.replace(pos - 1, t.size(), t);
    }
    return r;
}

// Each test starts with company 7 holding nothing but the placeholder row 999999 in the current
// year. The tests add last year's rows with fila() or write a file at o.Ruta, run the import with
// o, and compare what filas() reads back for the year in ano.
class Importa193Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        ano = Edition::actual().ano();
        o.Emp = 7;
        // The same NIF goes into the rows fila() inserts and the file headers the tests write; a
        // header with another one is refused.
        o.CifE = QStringLiteral("B07000007");
        o.Ruta = dir.filePath(QStringLiteral("m193.txt"));
        // A refused import leaves this row, so filas() then counts 1. After a successful import it
        // is gone: filas() does not filter it out, yet the expected lists lack it.
        fila(ano, 999999, "", "", "", "", 0);
    }
    // ejercicio is the year of the filing the row belongs to; eje is the year written in the row
    // itself. The surnames are not filled in, which is why the expected lines show NOMBRE after
    // two empty fields.
    void fila(int ejercicio, int cod, const char *nif, const char *cla, const char *scla, const char *tip, int eje)
    {
        inserta(QStringLiteral("mod193"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ejercicio},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b193_cod"), cod},
                                           {QStringLiteral("cif"), QStringLiteral("B07000007")},
                                           {QStringLiteral("b193_nif"), QString::fromLatin1(nif)},
                                           {QStringLiteral("b193_cla"), QString::fromLatin1(cla)},
                                           {QStringLiteral("b193_scla"), QString::fromLatin1(scla)},
                                           {QStringLiteral("b193_tip"), QString::fromLatin1(tip)},
                                           {QStringLiteral("b193_nom"), QStringLiteral("NOMBRE")},
                                           {QStringLiteral("b193_dom"), QStringLiteral("CALLE REAL")},
                                           {QStringLiteral("b193_eje"), eje}});
    }
    // code|nif|ape1|ape2|nom|key|subkey|type|rev|eje|cif|street
    QStringList filas()
    {
        Recordset rs;
        // Reads the year in the member ano, so a test that changes the edition must change ano
        // too. Ordering by code lets the comparisons check the new numbering as well as the
        // contents.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b193_cod, b193_nif, b193_ape1, b193_ape2, b193_nom, b193_cla, b193_scla, b193_tip, "
                                      "b193_rev, b193_eje, cif, b193_dom FROM mod193 WHERE emp = 7 AND ano = ? ORDER BY b193_cod"),
                       ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // The bound must equal the number of columns in the SELECT; the expected texts follow
            // the same order.
            for (int i = 0; i < 12; ++i)
                c << QvaRCom::NuloACadena(rs.campo(i));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    QString une(const QStringList &l) { return l.join(QLatin1Char('\n')); }
    int ano = 0;
    QTemporaryDir dir;
    OpcionesImportacion o;
};

// Row 2 repeats the NIF, key, subkey and type of row 1 and is dropped although its b193_eje
// differs, 0 against last year. Row 3 differs in type and stays. Row 4 belongs to a year two
// before the one being carried and is left out as arrears. The two survivors are renumbered 1 and
// 2, take the current year and are marked A in b193_rev.
TEST_P(Importa193Prueba, TraspasoDelAnoAnterior)
{
    const int a = ano - 1;
    fila(a, 999999, "", "", "", "", 0);
    fila(a, 1, "11111111H", "A", "01", "1", a);
    fila(a, 2, "11111111H", "A", "01", "1", 0);
    fila(a, 3, "11111111H", "A", "01", "2", a);
    fila(a, 4, "33333333P", "B", "02", "1", a - 2);
    // With this option at 0 the street comes out empty, though fila() stored CALLE REAL in each
    // source row.
    o.ChkDir = 0;
    EXPECT_TRUE(Importa193::ImportaAnterior193(o));
    const QString e = QString::number(ano);
    EXPECT_EQ(une(filas()).toStdString(), une({QStringLiteral("1|11111111H|||NOMBRE|A|01|1|A|%1|B07000007|").arg(e),
                                               QStringLiteral("2|11111111H|||NOMBRE|A|01|2|A|%1|B07000007|").arg(e)})
                                              .toStdString());
}

TEST_P(Importa193Prueba, TraspasoConDireccionYNadaQueTraspasar)
{
    Guion g;
    // A single row of arrears leaves nothing to carry: the import returns false, gives its message
    // and keeps the placeholder.
    fila(ano - 1, 4, "33333333P", "B", "02", "1", ano - 3);
    EXPECT_FALSE(Importa193::ImportaAnterior193(o));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para importar en el modelo del año anterior.")});
    EXPECT_EQ(filas().size(), 1);
    // A b193_eje of 0 counts as a current row, not as arrears, so the second attempt succeeds. The
    // arrears row is still there and is skipped again. ChkDir keeps its default here, and the
    // street is carried.
    fila(ano - 1, 1, "11111111H", "A", "01", "1", 0);
    EXPECT_TRUE(Importa193::ImportaAnterior193(o));
    EXPECT_EQ(une(filas()).toStdString(),
              QStringLiteral("1|11111111H|||NOMBRE|A|01|1|A|%1|B07000007|CALLE REAL").arg(ano).toStdString());
}

// Carrying from a file marks the rows F instead of A and splits the full name into surnames and
// name. Types 1, 1, 2, 1 give three rows: the second repeats the first, but the fourth is kept
// because the type 2 record stands between it and its equals. The record with 2019 and the 2190
// line add no row.
TEST_P(Importa193Prueba, FicheroDelAnoAnterior)
{
    const QString a = QString::number(ano - 1);
    auto perceptor = [](const char *tip, const char *eje) {
        return registro({{1, "2193"}, {18, "11111111H"}, {36, "PEREZ GIL LUIS"}, {77, "41"}, {92, "A"}, {93, "01"}, {118, eje}, {122, tip}});
    };
    ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {QStringLiteral("1193") + a + QStringLiteral("B07000007"), perceptor("1", "0000"),
                                                  perceptor("1", "0000"), perceptor("2", "0000"), perceptor("1", "0000"),
                                                  perceptor("1", "2019"), QStringLiteral("2190") + QString(496, QLatin1Char(' '))}));
    Guion g;
    EXPECT_TRUE(Importa193::ImportaFichero193(o));
    const QString e = QString::number(ano);
    EXPECT_EQ(une(filas()).toStdString(), une({QStringLiteral("1|11111111H|PEREZ|GIL|LUIS|A|01|1|F|%1|B07000007|").arg(e),
                                               QStringLiteral("2|11111111H|PEREZ|GIL|LUIS|A|01|2|F|%1|B07000007|").arg(e),
                                               QStringLiteral("3|11111111H|PEREZ|GIL|LUIS|A|01|1|F|%1|B07000007|").arg(e)})
                                              .toStdString());
    // Another year's or another company's file is refused.
    for (const QString &cab : {QStringLiteral("1193%1B07000007").arg(ano - 2), QStringLiteral("1193%1B99999999").arg(a)}) {
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {cab, perceptor("1", "0000")}));
        Guion g2;
        EXPECT_FALSE(Importa193::ImportaFichero193(o));
        EXPECT_EQ(g2.textos(), QStringList{QStringLiteral("El fichero de importación no es válido.")});
    }
    // The rows of the earlier good import survive both refusals.
    EXPECT_EQ(filas().size(), 3);
}

TEST_P(Importa193Prueba, FicherosHostilesSeRechazanSinGrabarNada)
{
    auto perceptor = [](const char *nif, const char *nombre) {
        return registro({{1, "2193"}, {18, nif}, {36, nombre}, {77, "41"}, {92, "A"}, {93, "01"}, {118, "0000"}, {122, "1"}});
    };
    const QStringList buenos = {perceptor("11111111H", "PEREZ GIL LUIS"), perceptor("22222222J", "RUIZ SANZ ANA"),
                                perceptor("33333333P", "GOMEZ PAZ EVA")};
    const QString a = QString::number(ano - 1);
    // The helper gets a valid header, the header of another model and three good records, and
    // returns each damaged file with the start of the message it must cause.
    for (const FicheroHostil &c : ficherosHostiles(QStringLiteral("1193") + a + QStringLiteral("B07000007"),
                                                  QStringLiteral("1180") + a + QStringLiteral("B07000007"), buenos,
                                                  QStringLiteral("193"), 0)) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, c.lineas));
        Guion g;
        EXPECT_FALSE(Importa193::ImportaFichero193(o));
        // Stops the test before at(0) is read from an empty list.
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().at(0).startsWith(c.mensaje)) << g.textos().at(0).toStdString();
        // Only the placeholder remains, so the good records ahead of a bad one were not kept
        // either, and the next case starts from the same state.
        EXPECT_EQ(filas().size(), 1);
    }
}

TEST_P(Importa193Prueba, ElAnoAnteriorSigueLaEdicion)
{
    for (const int edicion : {2021, 2020}) {
        SCOPED_TRACE(edicion);
        // The import takes its year from the edition, not from the options, so the same o serves
        // both rounds: 2021 accepts a 2020 file and 2020 a 2019 file.
        Edition::establece(Edition(edicion));
        ano = edicion;
        const QString perceptor =
            registro({{1, "2193"}, {18, "11111111H"}, {36, "PEREZ GIL LUIS"}, {92, "A"}, {93, "01"}, {118, "0000"}, {122, "1"}});
        // This year's file is not last year's.
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {QStringLiteral("1193%1B07000007").arg(edicion), perceptor}));
        Guion g;
        EXPECT_FALSE(Importa193::ImportaFichero193(o));
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {QStringLiteral("1193%1B07000007").arg(edicion - 1), perceptor}));
        EXPECT_TRUE(Importa193::ImportaFichero193(o));
        EXPECT_EQ(filas(), QStringList{QStringLiteral("1|11111111H|PEREZ|GIL|LUIS|A|01|1|F|%1|B07000007|").arg(edicion)});
    }
    // The edition lives outside the fixture and would otherwise stay at 2020 for the tests that
    // run afterwards.
    Edition::establece(Edition(2021));
}

// Runs each test once per database engine, with NombreMotor giving the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, Importa193Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
