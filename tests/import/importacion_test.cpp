// The operations the importers share: the name split, the amount of a filing
// file under any locale, the placeholder row and the reading of a file.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "import/importacion.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>

namespace {

// One full name with the NIF that decides how it is split, and the three parts expected.
struct CasoNombre {
    const char *completo;
    const char *nif;
    const char *ape1, *ape2, *nombre;
};

TEST(SeparaApellidosNombre, PersonaFisicaYEntidad)
{
    // A NIF starting with a digit or X marks a person here: the first word is the first surname,
    // the second the second surname, and the rest is the name. With two words the second is the
    // name, and with one there is only a surname. Blanks between the parts are dropped, but those
    // inside the name stay, as in "MARIA     JOSE". The NIFs starting with B and H are entities,
    // whose text is not split.
    const CasoNombre casos[] = {
        {"GARCIA LOPEZ MARIA JOSE", "11111111H", "GARCIA", "LOPEZ", "MARIA JOSE"},
        {"GARCIA    LOPEZ   MARIA     JOSE  ", "11111111H", "GARCIA", "LOPEZ", "MARIA     JOSE"},
        {"GARCIA PEDRO", "11111111H", "GARCIA", "", "PEDRO"},
        {"  GARCIA   PEDRO  ", "11111111H", "GARCIA", "", "PEDRO"},
        {"GARCIA", "11111111H", "GARCIA", "", ""},
        {"GARCIA LOPEZ ANA", "X1234567L", "GARCIA", "LOPEZ", "ANA"},
        {"", "11111111H", "", "", ""},
        // An entity keeps the whole field, trailing blanks included.
        {"CONSTRUCCIONES SUR SL   ", "B12345678", "CONSTRUCCIONES SUR SL   ", "", ""},
        {"  COMUNIDAD  ", "H12345678", "  COMUNIDAD  ", "", ""},
    };
    for (const auto &c : casos) {
        // The outputs start as "x" so that a part left untouched fails the test; parts without a
        // word must be set to empty.
        QString a1 = QStringLiteral("x"), a2 = QStringLiteral("x"), n = QStringLiteral("x");
        Importacion::SeparaApellidosNombre(a1, a2, n, QString::fromUtf8(c.completo), QString::fromUtf8(c.nif));
        SCOPED_TRACE(c.completo);
        EXPECT_EQ(a1, QString::fromUtf8(c.ape1));
        EXPECT_EQ(a2, QString::fromUtf8(c.ape2));
        EXPECT_EQ(n, QString::fromUtf8(c.nombre));
    }
}

// Under a decimal point and a decimal comma locale alike.
class ConvierteImporte : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // Keeps the default locale, which belongs to the whole process, so TearDown can put it
        // back.
        previo_ = QLocale();
        // QLocale takes the name without its encoding: "es_ES.UTF-8" is cut at the dot to "es_ES",
        // and "C" stays as it is.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0)));
        // Checks that Qt really uses the expected separator; without a comma the second round
        // would only repeat the first.
        ASSERT_EQ(QLocale().decimalPoint(), QString::fromLatin1(GetParam()) == QLatin1String("C") ? QStringLiteral(".") : QStringLiteral(","));
        // Qt's locale and the C library's are separate. This one governs functions such as strtod,
        // so the conversion is tried with both changed.
        std::setlocale(LC_NUMERIC, GetParam());
    }
    void TearDown() override
    {
        QLocale::setDefault(previo_);
        std::setlocale(LC_NUMERIC, "C");
    }
    QLocale previo_;
};

// The last two digits are cents and a leading N makes the amount negative: "N000000012345" gives
// -123.45. Blanks before the digits are accepted, as in "   012345".
TEST_P(ConvierteImporte, CentimosSignoYErrores)
{
    const struct {
        const char *texto;
        double valor;
    } buenos[] = {
        {"0000000000345", 3.45}, {"N0000000000345", -3.45}, {"12", 0.12}, {"N12", -0.12},
        {"0000000000000", 0.0},  {"N000000012345", -123.45}, {"   012345", 123.45}, {"0000012345678901", 123456789.01},
    };
    for (const auto &c : buenos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(Importacion::ConvierteImporte(QString::fromLatin1(c.texto)), c.valor);
    }
    // At least two digits are needed, so "5" and "N5" fail. A blank among the digits, a comma, a
    // letter or a minus sign fails too, and so does a field with only blanks: it is an error, not
    // a zero.
    for (const char *malo : {"", "5", "N", "N5", "00 12", "0001,23", "          ", "0000A12", "-00012"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(Importacion::ConvierteImporte(QString::fromLatin1(malo)), Importacion::ErrorFormato);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "es_ES.UTF-8" cannot
// be used directly and the index picks one.
INSTANTIATE_TEST_SUITE_P(Locales, ConvierteImporte, ::testing::Values("C", "es_ES.UTF-8"),
                         [](const auto &i) { return i.index == 0 ? std::string("PuntoDecimal") : std::string("ComaDecimal"); });

TEST(LeeFichero, Windows1252FinesDeLineaYFicheroInexistente)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("m180.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "MUÑOZ" and "PEÑA" in windows-1252 (Ñ is 0xD1), CR LF, LF and a final CR LF.
    f.write("1180MU\xD1OZ\r\n2180PE\xD1" "A\n2180B\r\n");
    // Closing writes out what QFile still buffers; LeeFichero opens the same path by itself.
    f.close();
    QStringList lineas;
    QString error;
    ASSERT_TRUE(Importacion::LeeFichero(ruta, lineas, &error));
    // Both kinds of line end separate lines, and the final CR LF adds no empty line.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1180MUÑOZ"), QStringLiteral("2180PEÑA"), QStringLiteral("2180B")}));
    // Campo takes a position counted from 1 and a length, in characters of the decoded text.
    EXPECT_EQ(Importacion::Campo(lineas.at(0), 5, 5), QStringLiteral("MUÑOZ"));
    // A field that runs past the end gives what there is: from position 4 of "2180B" only "0B" is
    // left. One that starts past the end is empty, not an error.
    EXPECT_EQ(Importacion::Campo(lineas.at(2), 4, 10), QStringLiteral("0B"));
    EXPECT_EQ(Importacion::Campo(lineas.at(2), 40, 10), QString());

    EXPECT_FALSE(Importacion::LeeFichero(dir.filePath(QStringLiteral("no.txt")), lineas, &error));
    EXPECT_EQ(error, QStringLiteral("El fichero no existe."));
    // The list still held the three lines of the previous read, so a failed read has to empty it.
    EXPECT_TRUE(lineas.isEmpty());
    EXPECT_FALSE(Importacion::LeeFichero(QString(), lineas, &error));
    // A directory exists but cannot be read as a file, and is refused like the empty path before
    // it.
    EXPECT_FALSE(Importacion::LeeFichero(dir.path(), lineas, &error));
}

// A file saved as UTF-8 with its byte-order mark reads as the same lines as its ANSI
// copy; a mark over text that is not UTF-8 is said as such.
TEST(LeeFichero, MarcaUtf8)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("m180.txt"));
    // The file is closed when f goes out of scope, so its bytes are on disk before the next read.
    // Truncate removes the previous contents.
    const auto escribe = [&](const QByteArray &b) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    QStringList lineas;
    QString error;
    // The literals are split because a hexadecimal escape takes every hexadecimal digit after it:
    // "\xBF1180" and "\x91A" would each be read as one oversized escape.
    escribe("\xEF\xBB\xBF" "1180MU\xC3\x91OZ\r\n2180PE\xC3\x91" "A\r\n");
    ASSERT_TRUE(Importacion::LeeFichero(ruta, lineas, &error)) << error.toStdString();
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1180MUÑOZ"), QStringLiteral("2180PEÑA")}));
    // The mark is not part of the first line; if it were, each field of the header would be one
    // position off.
    EXPECT_EQ(Importacion::Campo(lineas.at(0), 1, 4), QStringLiteral("1180"));

    // In UTF-8 the byte 0xD1 must be followed by a continuation byte, and the letter O is not one.
    escribe("\xEF\xBB\xBF" "1180MU\xD1OZ\r\n");
    EXPECT_FALSE(Importacion::LeeFichero(ruta, lineas, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("marca de texto UTF-8"))) << error.toStdString();
}

// The field readers of the record tables: a number and an amount must fill their
// positions; only a field with a sign position drops a blank there.
TEST(CamposRegistro, EnterosImportesYCabecera)
{
    //                       1234567890123456789
    const QString r = QStringLiteral("ab 0123 N00012345x9");
    // Entero reads positions 4 to 7, "0123", as 123. Unlike Campo, it rejects a field that goes
    // past the end instead of shortening it.
    EXPECT_EQ(Importacion::Entero(r, 4, 4), 123);
    EXPECT_EQ(Importacion::Entero(r, 19, 1), 9);
    EXPECT_THROW(Importacion::Entero(r, 3, 2), Importacion::ErrorFormato);    // " 0"
    EXPECT_THROW(Importacion::Entero(r, 18, 3), Importacion::ErrorFormato);   // past the end
    // Positions 8 to 17 hold " N00012345". With the last argument true the blank in the sign
    // position is dropped and the rest gives -123.45; with false the same text is an error.
    // Starting at position 9 there is no blank to drop.
    EXPECT_DOUBLE_EQ(Importacion::Importe(r, 8, 10, true), -123.45);
    EXPECT_DOUBLE_EQ(Importacion::Importe(r, 9, 9, false), -123.45);
    EXPECT_THROW(Importacion::Importe(r, 8, 10, false), Importacion::ErrorFormato);   // " N" without a sign position
    EXPECT_THROW(Importacion::Importe(r, 10, 9, true), Importacion::ErrorFormato);    // "x"
    EXPECT_THROW(Importacion::Importe(r, 15, 9, true), Importacion::ErrorFormato);    // past the end
    try {
        Importacion::Importe(r, 10, 9, true);
    } catch (const Importacion::ErrorFormato &e) {
        // The message gives the position within the record and the text found, which lets a user
        // locate the field in the file.
        EXPECT_STREQ(e.what(), "la posición 10 no contiene un importe (\"00012345x\")");
    }

    // The header is a 1, the model, the year and the NIF, seventeen characters in all; what
    // follows them is ignored. The next two calls change one part each, first the year and then
    // the model.
    EXPECT_TRUE(Importacion::CabeceraDe(QStringLiteral("11802019B07000007 resto"), QStringLiteral("180"), 2019,
                                        QStringLiteral("B07000007")));
    EXPECT_FALSE(Importacion::CabeceraDe(QStringLiteral("11802019B07000007"), QStringLiteral("180"), 2020,
                                         QStringLiteral("B07000007")));
    EXPECT_FALSE(Importacion::CabeceraDe(QStringLiteral("11902019B07000007"), QStringLiteral("180"), 2019,
                                         QStringLiteral("B07000007")));
    // A NIF that is not nine characters never matches, not even its own prefix.
    EXPECT_FALSE(Importacion::CabeceraDe(QStringLiteral("11802019B0700000 "), QStringLiteral("180"), 2019,
                                         QStringLiteral("B0700000")));
}

// The rows are counted straight from the tables, so the checks do not rest on the number the
// function returns.
class BorraFicticio : public EntornoComun {
protected:
    int filas(const QString &tabla, const QString &donde)
    {
        Recordset rs;
        // Passing both texts in one arg call replaces them in a single pass, so a percent sign
        // inside the condition is not taken for another marker.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde), ModSQL::Parametros{}, modelos());
        return int(rs.campo(0).entero());
    }
};

TEST_P(BorraFicticio, SoloLaFilaFicticiaDeLaEmpresaAnoYAplicacion)
{
    arranca(QStringLiteral("C"));
    const int ano = Edition::actual().ano();
    // The table and its code column follow from the model: "180" gives mod180 and b180_cod.
    for (const QString &m : {QStringLiteral("180"), QStringLiteral("190"), QStringLiteral("193"), QStringLiteral("347")}) {
        SCOPED_TRACE(m.toStdString());
        const QString t = QStringLiteral("mod") + m, cod = QStringLiteral("b%1_cod").arg(m);
        // The placeholder of company 7; its neighbours of another company, year and application; a real party.
        for (const auto &f : {std::tuple{7, ano, "C", 999999}, std::tuple{8, ano, "C", 999999},
                              std::tuple{7, ano - 1, "C", 999999}, std::tuple{7, ano, "N", 999999},
                              std::tuple{7, ano, "C", 1}})
            inserta(t, {{QStringLiteral("emp"), std::get<0>(f)}, {QStringLiteral("ano"), std::get<1>(f)},
                        {QStringLiteral("apli"), QString::fromLatin1(std::get<2>(f))}, {cod, std::get<3>(f)}});
        // Returns the number of rows deleted. Of the five inserted, only the one matching company,
        // year, application C and code 999999 goes, which leaves four; the model and company are
        // arguments, while the year is that of the edition.
        EXPECT_EQ(Importacion::BorraDeclaradoFicticio(m, 7), 1);
        EXPECT_EQ(filas(t, QStringLiteral("1 = 1")), 4);
        EXPECT_EQ(filas(t, QStringLiteral("emp = 7 AND apli = 'C' AND ano = %1 AND %2 = 999999").arg(ano).arg(cod)), 0);
        // Nothing left to delete: nothing happens.
        EXPECT_EQ(Importacion::BorraDeclaradoFicticio(m, 7), 0);
        EXPECT_EQ(filas(t, QStringLiteral("1 = 1")), 4);
    }
    // A table name cannot be passed as an SQL parameter, so a model with other text in it is
    // rejected with an exception before it can become part of a statement.
    EXPECT_THROW(Importacion::BorraDeclaradoFicticio(QStringLiteral("180; DROP TABLE mod180"), 7), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Motores, BorraFicticio, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
