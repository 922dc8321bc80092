// The 347 read from AEAT files: party and property records, the property under
// its key-B lease party, situation codes, house numbers, amounts of this year's
// file, and the refusals.

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "import/importa347.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "hostiles.h"

#include <QTemporaryDir>

namespace {

QString registro(std::initializer_list<std::pair<int, const char *>> campos)
{
    // The record starts all blank, without zeros in its number fields; parte and inmueble add
    // those of their own kind. Positions count from 1, and each text overwrites its own length,
    // which keeps the 500 characters.
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, txt] : campos) {
        const QString t = QString::fromLatin1(txt);
        r.replace(pos - 1, t.size(), t);
    }
    return r;
}

// Party ("D") and property ("I") records with zeros in their amount fields, as a writer fills them.
QString parte(std::initializer_list<std::pair<int, const char *>> campos)
{
    // A signed amount takes 16 characters, the sign and 15 digits in cents, so the one at 83 ends
    // at 98 and leaves 99 and 100 for the marks. The one at 101 has no sign and takes 15.
    QString r = registro({{1, "2347"}, {76, "D"}, {83, " 000000000000000"}, {101, "000000000000000"}, {116, " 000000000000000"},
                          {136, " 000000000000000"}, {152, " 000000000000000"}, {168, " 000000000000000"},
                          {184, " 000000000000000"}, {200, " 000000000000000"}, {216, " 000000000000000"},
                          {232, " 000000000000000"}, {248, " 000000000000000"}, {284, " 000000000000000"}});
    // Written after the zeros, so a test's amounts replace the default ones.
    for (const auto &[pos, txt] : campos)
        r.replace(pos - 1, int(qstrlen(txt)), QString::fromLatin1(txt));
    return r;
}
QString inmueble(std::initializer_list<std::pair<int, const char *>> campos)
{
    // The single amount of a property is at 99, where a party record has its marks; the letter at
    // 76 tells the two kinds apart.
    QString r = registro({{1, "2347"}, {76, "I"}, {99, " 000000000000000"}});
    for (const auto &[pos, txt] : campos)
        r.replace(pos - 1, int(qstrlen(txt)), QString::fromLatin1(txt));
    return r;
}

// Works on company 7 of the active edition's year, with a placeholder row of code 999999 and one
// file per test.
class Fichero347Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        ano = Edition::actual().ano();
        o.Emp = 7;
        o.CifE = QStringLiteral("B07000007");
        o.Ruta = dir.filePath(QStringLiteral("m347.txt"));
        inserta(QStringLiteral("mod347"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b347_cod"), 999999}});
    }
    // The header and seven records, of which two parties and two properties are stored. situ2 is
    // the situation of the second stored property, the sixth line of the file; a blank there makes
    // that line malformed. The order of the records matters, as a property needs its party before
    // it.
    QStringList fichero(int ejercicio, const char *situ2 = "4")
    {
        // The last two records are also left out: the property of 33333333P has no party, and a
        // small d at 76 is not a party record. In B22222222 the small x at 99 does not count as a
        // mark, while the capital X at 100 and at 281 does.
        return {QStringLiteral("1347%1B07000007").arg(ejercicio),
                // A property before its party is dropped.
                inmueble({{18, "B22222222"}, {36, "ALQUILERES SUR SL"}, {115, "1"}}),
                parte({{18, "11111111H"}, {36, "GARCIA LOPEZ ANA"}, {77, "28"}, {82, "A"},
                          {83, " 000000000150000"}, {101, "000000000123456"}, {136, " 000000000100000"}, {168, " 000000000050000"},
                          {200, " 000000000000000"}, {232, " 000000000000000"}}),
                parte({{18, "B22222222"}, {36, "ALQUILERES SUR SL"}, {77, "41"}, {82, "B"},
                          {83, "N000000000123456"}, {99, "x"}, {100, "X"}, {281, "X"}}),
                inmueble({{18, "B22222222"}, {36, "ALQUILERES SUR SL"}, {99, " 000000000060000"},
                          {115, "3"}, {116, "1234567AB1234N0001XY"}, {146, "MAYOR"}, {199, "00012"}}),
                inmueble({{18, "B22222222"}, {36, "ALQUILERES SUR SL"}, {115, situ2}, {146, "MAYOR"},
                          {199, "00000"}}),
                inmueble({{18, "33333333P"}, {36, "RUIZ JUAN"}, {115, "1"}}),
                registro({{1, "2347"}, {18, "44444444A"}, {36, "RUIZ JUAN"}, {76, "d"}})};
    }
    // The query must have exactly one parameter, the year.
    QStringList consulta(const QString &sql, int columnas)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < columnas; ++i) {
                const Valor v = rs.campo(i);
                // Numbers are printed with two decimals so that both engines give the same text.
                // That is why codes are expected as 2.00 or 999999.00, while the situation and the
                // house number, stored as text, come out as they are.
                c << (v.esNumero() ? QString::number(v.numero(), 'f', 2) : QvaRCom::NuloACadena(v));
            }
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList partes()
    {
        // The placeholder is left out, so an empty list means that no party was stored.
        return consulta(QStringLiteral("SELECT b347_nif, b347_ape1, b347_nom, b347_cla, b347_os, b347_aln, b347_caja, b347_imp, "
                                       "b347_impmet, b347_rev FROM mod347 WHERE emp = 7 AND ano = ? AND b347_cod <> 999999 "
                                       "ORDER BY b347_cod"),
                        10);
    }
    QStringList inmuebles()
    {
        // The first column is the code of the party the property hangs from, the second its own
        // number within it.
        return consulta(QStringLiteral("SELECT b347_cod, b347arr_cod, b347_cla, b347arr_impa, b347arr_situa, b347arr_numa, "
                                       "b347arr_doma FROM mod347arr WHERE ano = ? ORDER BY b347arr_cod"),
                        7);
    }
    int ano = 0;
    QTemporaryDir dir;
    OpcionesImportacion o;
};

TEST_P(Fichero347Prueba, FicheroDelAnoActual)
{
    ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, fichero(ano)));
    Guion g;
    EXPECT_TRUE(Importa347::Proceso347Fic(o, true));
    // The annual amount is the quarters' sum (1000 + 500) except under the cash criterion.
    EXPECT_EQ(partes(), (QStringList{QStringLiteral("11111111H|GARCIA|ANA|A|N|N|N|1500.00|1234.56|F"),
                                     QStringLiteral("B22222222|ALQUILERES SUR SL||B|N|S|S|-1234.56|0.00|F")}));
    // Situation 3 stored as 4 and 4 as 5; house number 00012 as 12 and 00000 as empty.
    EXPECT_EQ(inmuebles(), (QStringList{QStringLiteral("2.00|1.00|B|600.00|4|12|MAYOR"), QStringLiteral("2.00|2.00|B|0.00|5||MAYOR")}));
    // A successful import takes the placeholder away.
    EXPECT_TRUE(consulta(QStringLiteral("SELECT b347_cod FROM mod347 WHERE b347_cod = 999999 AND ano = ?"), 1).isEmpty());
}

TEST_P(Fichero347Prueba, FicheroDelAnoAnteriorSinImportes)
{
    ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, fichero(ano - 1)));
    EXPECT_TRUE(Importa347::Proceso347Fic(o, false));
    // The marks are read as in this year's file, but both amounts stay at zero although the
    // records carry them.
    EXPECT_EQ(partes(), (QStringList{QStringLiteral("11111111H|GARCIA|ANA|A|N|N|N|0.00|0.00|F"),
                                     QStringLiteral("B22222222|ALQUILERES SUR SL||B|N|S|S|0.00|0.00|F")}));
    // Here the street keeps the 50 characters of its field and the house number its five digits,
    // zeros included; this year's import trims both. The situation goes up by one in either case.
    const QString calle = QStringLiteral("MAYOR").leftJustified(50);
    EXPECT_EQ(inmuebles(), (QStringList{QStringLiteral("2.00|1.00|B|0.00|4|00012|") + calle,
                                        QStringLiteral("2.00|2.00|B|0.00|5|00000|") + calle}));
}

TEST_P(Fichero347Prueba, FicheroRechazadoOMalFormado)
{
    // The flag actual says which year the import expects, so the first two cases are correct files
    // given to the wrong import.
    const struct {
        QStringList lineas;
        bool actual;
        const char *mensaje;
    } casos[] = {
        {fichero(ano), false, "El fichero de importación no es válido."},
        {fichero(ano - 1), true, "El fichero de importación no es válido."},
        {QStringList{QStringLiteral(" 1347%1B07000007").arg(ano)}, true, "El fichero de importación no es válido."},
        {QStringList{QStringLiteral("1347%1B99999999").arg(ano)}, true, "El fichero de importación no es válido."},
        {fichero(ano, " "), true, "Se ha producido un error procesando el fichero. Línea 6: "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, c.lineas));
        Guion g;
        EXPECT_FALSE(Importa347::Proceso347Fic(o, c.actual));
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().at(0).startsWith(QString::fromUtf8(c.mensaje)));
        EXPECT_TRUE(partes().isEmpty());
        EXPECT_TRUE(inmuebles().isEmpty());
    }
    // Only the declarant record: refused, nothing written, the placeholder stays.
    ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {QStringLiteral("1347%1B07000007").arg(ano)}));
    EXPECT_FALSE(Importa347::Proceso347Fic(o, true));
    EXPECT_EQ(consulta(QStringLiteral("SELECT b347_cod FROM mod347 WHERE ano = ?"), 1).size(), 1);
}

TEST_P(Fichero347Prueba, FicherosHostilesSeRechazanSinGrabarNada)
{
    // The header is taken off because it is passed apart. The records that remain carry no year,
    // so they serve for last year's file too, under its own header.
    QStringList buenos = fichero(ano);
    const QString cabecera = buenos.takeFirst();
    for (const bool actual : {true, false}) {
        const QString cab = actual ? cabecera : QStringLiteral("1347%1B07000007").arg(ano - 1);
        // The foreign header is a 190 with the right year and declarant. Position 83 is the sign
        // of the annual amount; last year's import gets 0 in its place.
        for (const FicheroHostil &c : ficherosHostiles(cab, QStringLiteral("1190%1B07000007").arg(actual ? ano : ano - 1),
                                                      buenos, QStringLiteral("347"), actual ? 83 : 0)) {
            SCOPED_TRACE(c.nombre);
            ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, c.lineas));
            Guion g;
            EXPECT_FALSE(Importa347::Proceso347Fic(o, actual));
            ASSERT_EQ(g.textos().size(), 1);
            EXPECT_TRUE(g.textos().at(0).startsWith(c.mensaje)) << g.textos().at(0).toStdString();
            EXPECT_TRUE(partes().isEmpty());
            EXPECT_TRUE(inmuebles().isEmpty());
            // The lists above leave out the placeholder, so this checks that it is still there and
            // alone.
            EXPECT_EQ(consulta(QStringLiteral("SELECT b347_cod FROM mod347 WHERE ano = ?"), 1), QStringList{QStringLiteral("999999.00")});
        }
    }
}

// A save refused half-way (here a party whose NIF an index of the test refuses
// twice) undoes the parties and properties saved before it, on both engines.
TEST_P(Fichero347Prueba, UnaGrabacionRechazadaDeshaceTodaLaImportacion)
{
    // The index has no key column: the same NIF is refused a second time even under another key.
    ModSQL::EjecutaSql(QStringLiteral("CREATE UNIQUE INDEX prueba_un_nif ON mod347 (emp, ano, apli, b347_nif)"), modelos());
    QStringList l = fichero(ano);
    // The repeated party goes at the end, under key B where the first had A, so two parties and
    // two properties have been saved by the time it is refused.
    l << parte({{18, "11111111H"}, {36, "GARCIA LOPEZ ANA"}, {77, "28"}, {82, "B"}});
    ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, l));
    Guion g;
    EXPECT_FALSE(Importa347::Proceso347Fic(o, true));
    EXPECT_EQ(g.errores(), 1);
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_EQ(g.textos().at(0),
              QStringLiteral("La importación se ha interrumpido por un error al grabar. No se ha importado ningún registro."));
    EXPECT_TRUE(partes().isEmpty());
    EXPECT_TRUE(inmuebles().isEmpty());
    EXPECT_EQ(consulta(QStringLiteral("SELECT b347_cod FROM mod347 WHERE ano = ?"), 1), QStringList{QStringLiteral("999999.00")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero347Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
