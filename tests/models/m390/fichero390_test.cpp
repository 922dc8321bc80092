// Pages 2, 3, 4 and 6 of the 390 AEAT frame, worked out by hand from their layout
// tables: lengths, each page's first and last box at its position, negative amounts,
// the rounding of 2.675, and the territory section always as zeros.

#include "models/m390/entorno390.h"
#include "models/m390/fichero390.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "data/registros_anuales.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"

#include "platform/rutas.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace {

// Positions are 1-based, as in the layout tables, while QString::mid counts from 0, hence the
// minus one. The width counts QChar units before the conversion to UTF-8, so an accented capital
// takes one position although it is two bytes in the std::string. If the page is too short, mid
// returns a shorter piece and the comparison fails instead of reading past the end.
std::string trozo(const QString &pagina, int desde, int ancho) { return pagina.mid(desde - 1, ancho).toStdString(); }

TEST(Paginas390, LongitudesYEtiquetas)
{
    const Cls390 r;
    // The lengths follow from the frame: opening tag 11, one marker, the boxes, 150 blanks,
    // closing tag 12. Page 4 has twelve boxes of 17: 11 + 1 + 204 + 150 + 12 = 378. The two page 6
    // designs differ by 51, which is three boxes.
    const struct { QString texto; int longitud; const char *apertura, *cierre; } paginas[] = {
        {Mod390::Pagina02(r), 1211, "<T39002000>", "</T39002000>"},
        {Mod390::Pagina03(r), 1398, "<T39003000>", "</T39003000>"},
        {Mod390::Pagina04(r), 378, "<T39004000>", "</T39004000>"},
        {Mod390::Pagina06(r), 828, "<T39006000>", "</T39006000>"},                // 2021 design
        {Mod390::Pagina06(Cls390(Edition(2020))), 777, "<T39006000>", "</T39006000>"},   // 2019 design
    };
    for (const auto &p : paginas) {
        EXPECT_EQ(p.texto.size(), p.longitud) << p.apertura;
        // The blank after the tag is part of the layout: position 12 is the marker that page 5 and
        // page 7 turn into "C" in their further blocks. The first box therefore starts at position
        // 13.
        EXPECT_TRUE(p.texto.startsWith(QLatin1String(p.apertura) + QLatin1Char(' '))) << p.apertura;
        EXPECT_TRUE(p.texto.endsWith(QString(150, QLatin1Char(' ')) + QLatin1String(p.cierre))) << p.apertura;
    }
}

TEST(Paginas390, CasillasEnSuPosicion)
{
    Cls390 r;
    // Amounts are written in cents over 17 positions, padded with zeros: 1234.5 becomes
    // 00000000000123450. A negative amount gives its first position to "N" and keeps 16 digits, so
    // -12.5 becomes N0000000000001250.
    r.C01 = 1234.5;
    r.C47 = -12.5;
    // The double nearest to 2.675 lies slightly below it, so printing its exact value with two
    // decimals would give 2.67. The page must carry 268 cents, so the rounding has to work on the
    // decimal figure as typed.
    r.C190 = 2.675;
    r.C598 = 99999.99;
    r.C60 = 0.01;
    r.C65 = -0.004;   // rounds to zero: no sign
    r.C658 = 7;
    // One million million is 10^14 cents, 15 digits. It fits the field with two zeros to spare,
    // but would overflow any step that went through a 32-bit integer.
    r.C108 = 1e12;
    r.C87 = 50;
    r.C841 = 8;
    r.C92 = 9;
    r.C555 = 3.3;
    const QString p2 = Mod390::Pagina02(r), p3 = Mod390::Pagina03(r), p4 = Mod390::Pagina04(r), p6 = Mod390::Pagina06(r);
    EXPECT_EQ(trozo(p2, 13, 17), "00000000000123450");
    // This is the last box of page 2: it ends at 1049, and 150 blanks plus the 12 of the closing
    // tag complete the 1211. A field of the wrong width anywhere before it would shift it.
    EXPECT_EQ(trozo(p2, 1033, 17), "N0000000000001250");
    EXPECT_EQ(trozo(p3, 13, 17), "00000000000000268");
    EXPECT_EQ(trozo(p3, 1220, 17), "00000000009999999");
    EXPECT_EQ(trozo(p4, 13, 17), "00000000000000001");
    // Box 65, the twelfth and last of page 4, starts at 13 + 11 * 17 = 200. Its -0.004 has to be
    // rounded before the sign is chosen, otherwise the field would carry an "N" in front of zeros.
    EXPECT_EQ(trozo(p4, 200, 17), "00000000000000000");
    EXPECT_EQ(trozo(p6, 13, 17), "00000000000000700");
    // Positions 98 to 224 are the territory section, 25 zeros and then 102. The record has figures
    // in 87, 841 and 92, and none of them shows here, so the zeros do not depend on the boxes
    // being empty.
    EXPECT_EQ(trozo(p6, 98, 25), std::string(25, '0'));
    EXPECT_EQ(trozo(p6, 123, 102), std::string(102, '0'));
    EXPECT_EQ(trozo(p6, 310, 17), "00000000000000330");
    EXPECT_EQ(trozo(p6, 650, 17), "00100000000000000");   // 108 at 650 in the 2021 design
    // Page 4 whole: 60 is 0.01 and 639 is 1; 61, 660, 661 and the seven after 639 zero.
    r.C639 = 1;
    const QString cero(17, QLatin1Char('0'));
    // Comparing the whole page also catches a figure that lands in a box nobody looked at. Box 639
    // is the fifth, at 13 + 4 * 17 = 81, and the last of the seven zeros after it is box 65, which
    // still holds -0.004.
    EXPECT_EQ(Mod390::Pagina04(r).toStdString(),
              (QStringLiteral("<T39004000> 00000000000000001") + cero.repeated(3) + QStringLiteral("00000000000000100")
               + cero.repeated(7) + QString(150, QLatin1Char(' ')) + QStringLiteral("</T39004000>"))
                  .toStdString());
}

// Page 6, volume of operations, by design: from 446 the 2021 page has 110, 125, 126,
// 127, 128, then 100 to 108 (108 at 650, 150 blanks from 667); the 2019 page, of the
// 2020 edition, has 110, 112, then 100 to 108 (108 at 599).
TEST(Paginas390, VolumenDeOperacionesDeCadaDiseno)
{
    // Takes cents as an integer, so the expected text does not go through the rounding under test.
    // It knows nothing of the "N" sign, which is why the negative box 128 is spelled out as a
    // literal further down.
    const auto importe = [](int centimos) { return QStringLiteral("%1").arg(centimos, 17, 10, QLatin1Char('0')); };
    for (int ano : {2021, 2020}) {
        // The braces matter: with parentheses, Cls390 r(Edition(ano)) would declare a function
        // taking an Edition called ano, not an object. Both editions then receive the same
        // figures, so 112 must stay out of the 2021 page and 125 to 128 out of the 2020 one.
        Cls390 r{Edition(ano)};
        r.C110 = 1.10;
        r.C112 = 1.12;
        r.C125 = 1.25;
        r.C126 = 1.26;
        r.C127 = 1.27;
        r.C128 = -1.28;
        r.C100 = 1.00;
        r.C106 = 1.06;
        r.C107 = 1.07;
        r.C108 = 10.8;
        const QString p6 = Mod390::Pagina06(r);
        QString esperado = importe(110);
        if (ano == 2021)
            esperado += importe(125) + importe(126) + importe(127) + QStringLiteral("N0000000000000128");
        else
            esperado += importe(112);
        // The four zeros are the boxes between 100 and 106, left unset. Every box filled has a
        // value of its own, so two boxes exchanged would not pass.
        esperado += importe(100) + importe(0).repeated(4) + importe(106) + importe(107) + importe(1080);
        // Offset 445 is position 446. In 2021 there are 13 boxes, 221 positions, so the blanks
        // start at 667; in 2020 there are 10 boxes, 170 positions, and they start at 616.
        EXPECT_EQ(p6.mid(445, esperado.size()), esperado) << ano;
        EXPECT_EQ(p6.size(), ano == 2021 ? 828 : 777);
        // The rest of the page is compared to its end, so a box too many in either design would
        // show up among the blanks even if the earlier ones were right.
        EXPECT_EQ(p6.mid(445 + esperado.size()), QString(150, QLatin1Char(' ')) + QStringLiteral("</T39006000>")) << ano;
    }
}

// Page 5: one block per pair of lines, the first always; a further block with "C" and
// zeros in the agricultural rows and boxes 74 to 83.
class Pagina5 : public Entorno390 {};

TEST_P(Pagina5, BloquesPorParesDeLineas)
{
    // The number of blocks is the lines divided by two, rounded up, and at least one: 3 lines need
    // 2 blocks, 5 need 3, and a company with no activity still gets 1.
    const struct { int lineas, bloques; } casos[] = {{0, 1}, {1, 1}, {3, 2}, {5, 3}, {6, 3}};
    int emp = 0;
    for (const auto &c : casos) {
        ++emp;
        for (int l = 1; l <= c.lineas; ++l)
            linea(emp, l, QStringLiteral("659.%1").arg(l), l * 10);
        // The return is not stored here. The page takes the boxes from this object and the
        // activity lines from act390, so emp and cif have to agree with what linea() wrote; both
        // use the default B00000001.
        Cls390 r = nuevo(emp);
        r.TC01 = QStringLiteral("04");
        r.Cc02 = 0.12;
        r.C83 = -3;
        const QString p = Mod390::Pagina05(r);
        // Fatal on purpose: the loop below cuts the text every 1364 characters, and with another
        // total its checks would compare pieces out of step.
        ASSERT_EQ(p.size(), 1364 * c.bloques) << c.lineas;
        for (int b = 0; b < c.bloques; ++b) {
            const QString k = p.mid(1364 * b, 1364);
            EXPECT_TRUE(k.startsWith(QStringLiteral("<T39005000>"))) << c.lineas;
            EXPECT_TRUE(k.endsWith(QString(150, QLatin1Char(' ')) + QStringLiteral("</T39005000>"))) << c.lineas;
            EXPECT_EQ(k.at(11), b == 0 ? QLatin1Char(' ') : QLatin1Char('C')) << c.lineas;
            const int impar = 2 * b + 1;
            // The heading loses its dot to fit four positions, "659.1" giving "6591". The even
            // line starts at 333, which is 320 positions after the odd one, and the same distance
            // separates their quotas, at 316 and 636.
            EXPECT_EQ(trozo(k, 13, 4), impar <= c.lineas ? QStringLiteral("659%1").arg(impar).toStdString() : "    ");
            EXPECT_EQ(trozo(k, 333, 4),
                      impar + 1 <= c.lineas ? QStringLiteral("659%1").arg(impar + 1).toStdString() : "    ");
            // J of the even line: its line number times 10.
            EXPECT_EQ(trozo(k, 636, 17), impar + 1 <= c.lineas
                                             ? QStringLiteral("%1").arg((impar + 1) * 1000, 17, 10, QLatin1Char('0')).toStdString()
                                             : std::string(17, '0'));
            EXPECT_EQ(trozo(k, 653, 2), b == 0 ? "04" : "00");
            // This field is not in cents: 0.12 is written as 012000, one whole digit and five
            // decimals.
            EXPECT_EQ(trozo(k, 672, 6), b == 0 ? "012000" : "000000");
            // Box 83 is the last field of the block: it ends at 1202, and 150 blanks and the
            // closing tag take it to 1364. A further block must repeat neither it nor the
            // agricultural figures, so the return's amounts appear once however many lines there
            // are.
            EXPECT_EQ(trozo(k, 1186, 17), b == 0 ? "N0000000000000300" : std::string(17, '0'));
        }
    }
}

// The figures of an activity line at their positions.
TEST_P(Pagina5, CifrasDeUnaLinea)
{
    // The figures go through the table: GrabarAct stores the line held in the fields ending in I,
    // and the page reads it back. The return itself is never stored, so the page needs only the
    // activity row and the object.
    Cls390 r = nuevo(1);
    r.AT01I = QStringLiteral("6731");
    r.AC01I = 2;
    r.AC15I = 15;
    r.Lo12I = 12;
    r.AC16I = 16;
    r.AC17I = 1;
    r.AC19I = 20;
    r.AC20I = 30;
    r.AC21I = 21;
    r.AC22I = 22;
    r.GrabarAct(1, false);
    const QString k = Mod390::Pagina05(r);
    EXPECT_EQ(trozo(k, 13, 4), "6731");
    // The widths and scales vary from field to field: 2 becomes ten digits with two decimals here,
    // 1 becomes "100" in three positions, and 20 becomes "02000" in five.
    EXPECT_EQ(trozo(k, 17, 10), "0000000200");
    EXPECT_EQ(trozo(k, 206, 17), "00000000000001500");
    EXPECT_EQ(trozo(k, 223, 17), "00000000000001200");
    EXPECT_EQ(trozo(k, 240, 17), "00000000000001600");
    EXPECT_EQ(trozo(k, 257, 3), "100");
    EXPECT_EQ(trozo(k, 277, 5), "02000");
    // Box values 21 and 30 tell the two neighbours apart: the field of AC21I comes first in the
    // file although AC20I precedes it in the record. Writing them in the record's order would
    // exchange two amounts without changing any length.
    EXPECT_EQ(trozo(k, 282, 17), "00000000000002100");   // H before I
    EXPECT_EQ(trozo(k, 299, 17), "00000000000003000");
    // The last field of a line ends at 332, right before the 333 where the second line of the
    // block starts.
    EXPECT_EQ(trozo(k, 316, 17), "00000000000002200");
}

// Page 7: five prorrata lines a block, in the order entered; page 8 written once.
TEST_P(Pagina5, Pagina7PorCadaCincoLineasDeProrrata)
{
    // Five lines fill a block exactly and the sixth opens another, so blocks are the lines divided
    // by five, rounded up, and at least one. Twelve lines also show the order: sorted as text,
    // "actividad 10" would come before "actividad 2".
    const struct { int lineas, bloques; } casos[] = {{0, 1}, {5, 1}, {6, 2}, {12, 3}};
    int emp = 10;
    for (const auto &c : casos) {
        ++emp;
        // The lines are stored in the database under this return, so each case uses its own
        // company and NIF; otherwise the six lines of one case would be added to the five of the
        // previous one.
        Cls390 r = nuevo(emp, QStringLiteral("B%1").arg(emp));
        r.C230 = 1;
        r.C657 = -2;
        for (int l = 1; l <= c.lineas; ++l) {
            LineaProrra390 p;
            // The description is typed in small letters and the page has it in capitals, padded
            // with blanks to 40 positions.
            p.ProT01 = QStringLiteral("actividad %1").arg(l);
            p.ProT02 = QStringLiteral("471");
            p.Pro01 = 1000;
            p.Pro02 = 800;
            p.ProT03 = QStringLiteral("G");
            p.Pro03 = 80;
            r.GrabaLineaProrrata(p);
        }
        const QString p = Mod390::Pagina07(r);
        ASSERT_EQ(p.size(), 776 * c.bloques) << c.lineas;
        for (int b = 0; b < c.bloques; ++b) {
            const QString k = p.mid(776 * b, 776);
            EXPECT_TRUE(k.startsWith(QStringLiteral("<T39007000>"))) << c.lineas;
            EXPECT_TRUE(k.endsWith(QStringLiteral("</T39007000>"))) << c.lineas;
            EXPECT_EQ(k.at(11), b == 0 ? QLatin1Char(' ') : QLatin1Char('C'));
            // Boxes 230 and 657 belong to the return, not to its lines. They are written in the
            // first block and left as zeros in the continuation blocks, which must not carry the
            // same amounts again.
            EXPECT_EQ(trozo(k, 13, 17), b == 0 ? "00000000000000100" : std::string(17, '0'));
            EXPECT_EQ(trozo(k, 183, 17), b == 0 ? "N0000000000000200" : std::string(17, '0'));
            for (int l = 0; l < 5; ++l) {
                const int n = 5 * b + l + 1;
                // Offset 199 is position 200, just after box 657. A line takes 40 for the
                // description, 3 for the code, 17 and 17 for the amounts, 1 for the type and 5 for
                // the percentage: 83 in all.
                const QString linea = k.mid(199 + 83 * l, 83);
                // An empty place is not all blanks: the texts are blank but the amounts and the
                // percentage are zeros, as numeric fields must be. Eighty per cent is written
                // 08000, with two decimals.
                if (n <= c.lineas)
                    EXPECT_EQ(linea.toStdString(), (QStringLiteral("ACTIVIDAD %1").arg(n).leftJustified(40)
                                                    + QStringLiteral("471") + QStringLiteral("00000000000100000")
                                                    + QStringLiteral("00000000000080000") + QStringLiteral("G08000"))
                                                       .toStdString());
                else
                    EXPECT_EQ(linea.toStdString(), (QString(43, QLatin1Char(' ')) + QString(34, QLatin1Char('0'))
                                                    + QStringLiteral(" 00000"))
                                                       .toStdString());
            }
        }
    }
    Cls390 r;
    r.C139 = 1;
    r.C189 = 2;
    const QString p8 = Mod390::Pagina08(r);
    EXPECT_EQ(p8.size(), 1092);
    EXPECT_EQ(trozo(p8, 13, 17), "00000000000000100");
    // The last box of page 8 ends at 930, and the 150 blanks and the closing tag complete the
    // 1092. Checking the first and last boxes fixes the width of the whole run between them.
    EXPECT_EQ(trozo(p8, 914, 17), "00000000000000200");
}

// Runs the page 5 and page 7 tests once for each database engine that motores() returns, with the
// engine in the test's name. The pages built from a record alone are plain tests, since they read
// no table.
INSTANTIATE_TEST_SUITE_P(Motores, Pagina5, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}

namespace {

// The file run: the frame of a company with its eight pages, page 1's identification,
// mode "L" against "I", and the check against the last 303.
class Fichero390 : public Entorno390 {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the environment and the database used
        // below, and it already starts the application. The folder for the files is then created
        // and written to the family settings, and the application is started again so that it
        // starts with that setting in place.
        Entorno390::SetUp();
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        // Stands in for the result window: the parameters it is opened with are kept, so an empty
        // map means that it was not opened. Clearing the recorded messages does not clear this
        // map.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            ventana = p;
            return QVariant();
        });
    }
    void TearDown() override
    {
        // The registered action holds a pointer to this fixture, and the registry is reached
        // through static functions, so it does not end with the test. It has to be removed before
        // the object is destroyed, or a later opening of the window would write to freed memory.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno390::TearDown();
    }
    // A stored 303 of the year for the company: the 390 has something to add up.
    void con303(int emp, int per = 4)
    {
        inserta(QStringLiteral("mod303"), {{"ano", 2021}, {"apli", "C"}, {"emp", emp}, {"per", per}, {"mensu", "T"},
                                           {"comdev", "C"}});
    }
    // A company of the accounting program (a legal entity, no representative) with its 390.
    void empresa390(int emp, bool hay303 = true, bool conImportes = true)
    {
        // The NIF is built for a single-digit company number: 1 to 9 give the nine characters that
        // the frame expects. The tests also find a company's file by this NIF in its name.
        const QString nif = QStringLiteral("B0000000%1").arg(emp);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', ?, 1)"),
                           {emp, nif}, db->conn(QStringLiteral("zavoruzadi")));
        direccion(nif, QStringLiteral("EMPRESA %1 SL").arg(emp));
        Cls390 r = nuevo(emp, nif);
        // A different amount for each company, so a file holding another company's figures is
        // noticed: company 4 declares 400,00, which is 40000 cents in box 01.
        r.C01 = conImportes ? 100 * emp : 0;
        // ASSERT inside a helper leaves only the helper. If the return cannot be stored, the 303
        // is not added and the test that called goes on, already marked as failed.
        ASSERT_TRUE(r.GrabarMod(false));
        if (hay303)
            con303(emp);
    }
    QString relacion()
    {
        // The result list is stored in the ANSI encoding and has to be decoded before it is
        // compared with texts that have accents. A list that cannot be opened gives an empty text,
        // so the tests that look for something in it fail.
        QFile rel(ComunI::FicheroRelacion());
        return rel.open(QIODevice::ReadOnly) ? TextoAnsi::Decodifica(rel.readAll()) : QString();
    }
    static QByteArray bytes(const QString &ruta)
    {
        // Returns the raw content, with no decoding, so that two files can be compared byte by
        // byte. A missing file looks the same as an empty one, which is why the callers check that
        // the result is not empty.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString carpeta;
    QVariantMap ventana;
};

TEST_P(Fichero390, TramaDeUnaEmpresaEnModoLYEnModoI)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B12345678', 1)"),
                       {}, db->conn(QStringLiteral("zavoruzadi")));
    // The double space and the small letters are deliberate: the frame must have "TALLERES DEL
    // NORTE", with single spaces and in capitals.
    direccion(QStringLiteral("B12345678"), QStringLiteral("TALLERES  del norte"), QString(), QString());
    Cls390 r = nuevo(1, QStringLiteral("B12345678"));
    r.T01 = QStringLiteral("X");
    r.T06 = QStringLiteral("N");
    r.T09 = QStringLiteral("comercio");
    r.T10 = QStringLiteral("1");
    r.T11 = QStringLiteral("659.1");
    r.C01 = 1234.5;
    // An amount to compensate against a last 303 stored with comdev "D", a refund: this pair is
    // what raises the discrepancy warning checked below. The file is written all the same.
    r.C97 = 50;
    r.C125 = 321.09;
    ASSERT_TRUE(r.GrabarMod(false));
    inserta(QStringLiteral("mod303"), {{"ano", 2021}, {"apli", "C"}, {"emp", 1}, {"per", 4}, {"mensu", "T"}, {"comdev", "D"}});

    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 1;
    p.modo = QStringLiteral("L");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    ASSERT_FALSE(p.fichero.isEmpty());
    // A listing leaves no trace in the stored return: the state stays "G", c527 stays null and no
    // result window opens. Filing the same return in mode "I" changes all three.
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(columna390(1, QStringLiteral("c527")).esNulo());
    EXPECT_TRUE(ventana.isEmpty());
    EXPECT_TRUE(g.contiene(QStringLiteral("Para entidades con personalidad jurídica debe cumplimentar al menos un "
                                          "representante legal, datos de la empresa, pestaña de datos fiscales: 1.")));
    // Where the data are changed, and that the file is written all the same.
    EXPECT_TRUE(g.contiene(QStringLiteral("Estos datos solo se pueden cambiar en la ficha de la empresa del programa de "
                                          "contabilidad; el fichero se genera sin ellos.")));
    EXPECT_TRUE(g.contiene(QStringLiteral("Existe discrepancia entre el resultado de la autoliquidación")));

    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The offsets below come from adding up the parts. The frame tag and the AUX block take 17 +
    // 311 = 328, so page 1 starts at 329, page 2 at 328 + 1175 + 1 = 1504, and page 6 at 5855,
    // after pages 2 to 5. A second block of page 5 would move page 6 by 1364.
    const QString t = TextoAnsi::Decodifica(f.readAll());
    // Frame, AUX block, page 1, pages 2 to 4, one block of page 5, page 6, one of page 7, page 8, closing tag.
    EXPECT_EQ(t.size(), 17 + 311 + 1175 + 1211 + 1398 + 378 + 1364 + 828 + 776 + 1092 + 18);
    EXPECT_EQ(trozo(t, 1, 17), "<T390020210A0000>");
    EXPECT_EQ(trozo(t, 18, 5), "<AUX>");
    EXPECT_EQ(trozo(t, 329, 11), "<T39001000>");
    const QString p1 = t.mid(328, 1175);
    EXPECT_EQ(trozo(p1, 14, 9), "B12345678");
    EXPECT_EQ(trozo(p1, 23, 60), QStringLiteral("TALLERES DEL NORTE").leftJustified(60).toStdString());
    EXPECT_EQ(trozo(p1, 83, 20), std::string(20, ' '));
    EXPECT_EQ(trozo(p1, 103, 4), "2021");
    EXPECT_EQ(trozo(p1, 109, 2), "10");
    EXPECT_EQ(trozo(p1, 120, 1), "2");
    EXPECT_EQ(trozo(p1, 131, 2), "00");
    // The description takes 40 positions, the key one, and the heading follows without its dot:
    // "1" and "659.1" give "16591".
    EXPECT_EQ(trozo(p1, 148, 45), (QStringLiteral("COMERCIO").leftJustified(40) + QStringLiteral("16591")).toStdString());
    // With no representative and no power of attorney their texts are blank, but the three dates,
    // 109 positions apart, are eight zeros each. A blank date would break the rule that numeric
    // fields are filled with zeros.
    EXPECT_EQ(trozo(p1, 465, 257), std::string(257, ' '));
    EXPECT_EQ(trozo(p1, 722, 8), "00000000");
    EXPECT_EQ(trozo(p1, 831, 8), "00000000");
    EXPECT_EQ(trozo(p1, 940, 8), "00000000");
    EXPECT_EQ(trozo(p1, 1164, 12), "</T39001000>");
    EXPECT_EQ(trozo(t, 1504 + 12, 17), "00000000000123450");   // box 01 on page 2
    // Page 6 of the 2021 design from 5855: box 125 at its 463.
    EXPECT_EQ(trozo(t, 5855, 11), "<T39006000>");
    EXPECT_EQ(trozo(t, 5855 + 462, 17), "00000000000032109");
    EXPECT_EQ(trozo(t, 5855 + 816, 12), "</T39006000>");
    EXPECT_TRUE(t.endsWith(QStringLiteral("</T390020210A0000>")));
    // The frame is one single line: pages follow one another with no separator, and a line break
    // would shift everything after it.
    EXPECT_FALSE(t.contains(QLatin1Char('\n')));

    // Mode "I": state "T", locked, c527 0, the result window on the list.
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(columna390(1, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
    // c527 is now a stored zero, no longer null. The listing check above depends on that
    // difference, so the column has to be read with esNulo there and by its value here.
    EXPECT_EQ(columna390(1, QStringLiteral("c527")).numero(), 0);
    EXPECT_FALSE(ventana.isEmpty());
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextoAnsi::Decodifica(rel.readAll()).contains(p.fichero));

    // No 390 in the range: nothing.
    PeticionListado q;
    q.desdeEmpresa = 5;
    q.hastaEmpresa = 9;
    // Zero means that there was nothing to generate. The other value seen, 1, is not a count of
    // files: a range that writes four companies returns 1 as well.
    EXPECT_EQ(Mod390::GeneraFichero390(q), 0);
}

// An activity key the file cannot hold (a letter): that company gets no
// file and the result list names it, the box and the value; the next company is written.
TEST_P(Fichero390, ClaveDeActividadQueNoEsUnaCifra)
{
    Guion g;
    for (int emp : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', ?, 1)"),
                           {emp, QStringLiteral("B0000000%1").arg(emp)}, db->conn(QStringLiteral("zavoruzadi")));
    direccion(QStringLiteral("B00000001"), QStringLiteral("UNO SL"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("DOS SL"));
    Cls390 a = nuevo(1, QStringLiteral("B00000001"));
    a.T09 = QStringLiteral("COMERCIO");
    // Two wrong keys in the same return, the first and the second activity, so that the message
    // has to gather both and not stop at the first.
    a.T10 = QStringLiteral("A");
    a.T12 = QStringLiteral("TALLER");
    a.T13 = QStringLiteral("b");
    ASSERT_TRUE(a.GrabarMod(false));
    Cls390 b = nuevo(2, QStringLiteral("B00000002"));
    b.T10 = QStringLiteral("2");
    ASSERT_TRUE(b.GrabarMod(false));
    con303(1);
    con303(2);
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 2;
    p.modo = QStringLiteral("I");
    // The refusal of one company does not end the run: company 2 is generated and the call still
    // returns 1. Company 1 keeps its state "G", so it can be corrected and generated again.
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(2, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    const QString relacion = TextoAnsi::Decodifica(rel.readAll());
    EXPECT_TRUE(relacion.contains(QStringLiteral("Empresa: 1  La clave de la primera actividad de la página 1 vale \"A\" y debe "
                                                 "ser un número de una cifra. La clave de la 2ª actividad de la página 1 vale "
                                                 "\"b\" y debe ser un número de una cifra. No se ha generado el fichero")))
        << relacion.toStdString();
    // A letter converted to a number without checking would end in a type mismatch message. The
    // key has to be examined before the conversion, and the user told which activity and value are
    // at fault.
    EXPECT_FALSE(g.contiene(QStringLiteral("No coinciden los tipos")));
}

// Page 6: box 95 has no sign in the design: company 1's negative one gets it no file,
// named in the result list; company 2's negative box 84 has a sign, written with "N".
TEST_P(Fichero390, ImporteNegativoEnCasillaSinSigno)
{
    Guion g;
    for (int emp : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', ?, 1)"),
                           {emp, QStringLiteral("B0000000%1").arg(emp)}, db->conn(QStringLiteral("zavoruzadi")));
    direccion(QStringLiteral("B00000001"), QStringLiteral("UNO SL"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("DOS SL"));
    Cls390 a = nuevo(1, QStringLiteral("B00000001"));
    a.C95 = -150;
    ASSERT_TRUE(a.GrabarMod(false));
    Cls390 b = nuevo(2, QStringLiteral("B00000002"));
    // With its sign the amount keeps 16 digits: -668.06 is 66806 cents, written N0000000000066806.
    // Box 95 has no position for a sign, so writing it without one would declare a positive
    // amount.
    b.C84 = -668.06;
    ASSERT_TRUE(b.GrabarMod(false));
    con303(1);
    con303(2);
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 2;
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(2, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    const QStringList escritos = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(escritos.size(), 1);
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextoAnsi::Decodifica(rel.readAll())
                    .contains(QStringLiteral("Empresa: 1  Modelo 390. Casilla [95]: importe negativo -150,00 en un campo sin "
                                             "signo. No se ha generado el fichero")));
    QFile f(QDir(carpeta).filePath(escritos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    // Page 6 is found by its tag and not by a fixed offset, so the check does not depend on how
    // many blocks page 5 takes. The tag has to be there, since the next position is counted from
    // it.
    const qsizetype p6 = t.indexOf("<T39006000>");
    ASSERT_GE(p6, 0);
    // Box 84 at positions 30 to 46 of page 6.
    EXPECT_EQ(t.mid(p6 + 29, 17), QByteArray("N0000000000066806"));
}

// Only the companies the user may use get a file; a company missing from the source
// program is said in the result list; a range of several companies offers no direct sending.
TEST_P(Fichero390, EmpresasDenegadasYSinDeclarante)
{
    Guion g;
    Mmain::Valores().CodUsu = QStringLiteral("001");
    // Permissions are kept in another database, with the company as text padded to three digits.
    // The user code has to be set before generating, because the refusal is looked up for that
    // user and application.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, deneg) VALUES ('002', '001', 'C', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    for (int emp : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', ?, 1)"),
                           {emp, QStringLiteral("B0000000%1").arg(emp)}, db->conn(QStringLiteral("zavoruzadi")));
    direccion(QStringLiteral("B00000001"), QStringLiteral("UNO SL"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("DOS SL"));
    // Company 3 has a 390 and a 303 but no row in empconta, so only the declarant is missing.
    // Company 2 has everything and is held back by the permission alone.
    for (int emp : {1, 2, 3}) {
        Cls390 r = nuevo(emp, QStringLiteral("B0000000%1").arg(emp));
        ASSERT_TRUE(r.GrabarMod(false));
        con303(emp);
    }
    // No mode is given, and company 1 ends in state "T": a request left with its initial mode
    // files the return, as "I" does.
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 3;
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(columna390(2, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(3, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    const QStringList ficheros = QDir(carpeta).entryList(QDir::Files);
    EXPECT_EQ(ficheros.size(), 1) << ficheros.join(QLatin1Char(' ')).toStdString();
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    const QString relacion = TextoAnsi::Decodifica(rel.readAll());
    EXPECT_TRUE(relacion.contains(QStringLiteral("Empresa: 3  No existen los datos del declarante. No se ha generado el fichero")));
    // A denied company is passed over without a line in the list, unlike one whose data are
    // missing. The user is not told about a company that he may not use.
    EXPECT_FALSE(relacion.contains(QStringLiteral("Empresa: 2")));

    // Range 0 to 0: this workstation's marks, whatever lin_mar holds.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET list = 'G', bloqueo = 'N'"), {}, modelos());
    // In linsop the column usu holds the name of the workstation, not the user code. The mark on
    // company 1 is from this one and the mark on company 2 from another, so a run from here must
    // take only company 1.
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 1}, {QStringLiteral("usu"), QStringLiteral("PC1")},
                                       {QStringLiteral("mar"), 1}});
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 2}, {QStringLiteral("usu"), QStringLiteral("PC2")},
                                       {QStringLiteral("mar"), 1}});
    // A request with no range set has 0 in both ends, which selects by marks instead of by company
    // number.
    PeticionListado m;
    EXPECT_EQ(Mod390::GeneraFichero390(m), 1);
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(columna390(2, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    // Nothing marked on this workstation: nothing done.
    Mmain::Valores().Equipo = QStringLiteral("PC3");
    PeticionListado n;
    EXPECT_EQ(Mod390::GeneraFichero390(n), 0);
}

// The check against the last 303 of the year: a refund asked there with an amount to
// compensate here, or the other way round.
TEST_P(Fichero390, DiscrepanciaConElUltimo303)
{
    // The last period depends on mensu: 12 for monthly returns and 4 for quarterly ones. "C" goes
    // against an amount in box 98 and "D" against one in box 97; "X" agrees with either, even with
    // both filled.
    const struct { const char *comdev; const char *mensu; int per; double c97, c98; bool aviso; } casos[] = {
        {"C", "T", 4, 10, 0, false}, {"C", "T", 4, 0, 10, true}, {"D", "M", 12, 10, 0, true},
        {"X", "T", 4, 10, 10, false}, {"D", "T", 3, 10, 0, false},   // the third quarter is not the last
    };
    int emp = 20;
    for (const auto &c : casos) {
        ++emp;
        inserta(QStringLiteral("mod303"), {{"ano", 2021}, {"apli", "C"}, {"emp", emp}, {"per", c.per},
                                           {"mensu", c.mensu}, {"comdev", c.comdev}});
        // The return is not stored: the check compares the boxes of this object with the 303 in
        // the table. A new company in each turn keeps the 303 of one case from being read by the
        // next.
        Cls390 r = nuevo(emp);
        r.C97 = c.c97;
        r.C98 = c.c98;
        // Created inside the loop so that it starts empty: with one shared by the cases, the
        // warning of the second would still be found in the fourth, which must give none.
        Guion g;
        Mod390::CompruebaResultado303(r);
        EXPECT_EQ(g.contiene(QStringLiteral("Existe discrepancia entre el resultado de la autoliquidación (compensar o "
                                            "devolver) del último período del modelo 303 y el modelo 390.")),
                  c.aviso)
            << c.comdev << c.per;
    }
}

// Without any 303 of the year stored, a 390 that declares nothing (a generation's return
// of zeros) is refused and named; one that carries figures (in its boxes or only in an
// activity line: typed by hand, its 303s filed elsewhere) is written, its file followed
// by a line saying no 303 backs it. A return of zeros whose year's 303s are stored is
// written (a company without operations files it too); one whose year lacks a quarter
// gets the generation's warning of the incomplete year. The listing says the same.
TEST_P(Fichero390, Sin303SoloSeRechazaUn390SinImportes)
{
    Guion g;
    empresa390(1, false);                      // box 01 100,00, no 303
    empresa390(2, false, false);               // nothing at all
    empresa390(3, false, false);               // zeros, the four quarters stored
    for (int per = 1; per <= 4; ++per)
        con303(3, per);
    empresa390(4, false);                      // the fourth quarter missing
    for (int per = 1; per <= 3; ++per)
        con303(4, per);
    empresa390(5, false, false);               // zeros but an activity line's quota
    // The NIF is passed because the helper's default, B00000001, is not the one that company 5's
    // return carries. The quota of 1500 exists only in this line: no box of the stored return has
    // a figure.
    linea(5, 1, QStringLiteral("659.1"), 1500, 0, QStringLiteral("B00000005"));
    con303(6);                                 // another company's 303 does not count
    const QString sin303 = QStringLiteral("No hay ningún modelo 303 del ejercicio grabado: el fichero lleva los importes del "
                                          "390 tal como están grabados, sin la suma de ningún 303. Compruébelos antes de "
                                          "presentarlo.");
    const QString rechazo = QStringLiteral("Empresa: 2  No hay ningún modelo 303 del ejercicio grabado y el 390 no tiene ningún "
                                           "importe: no hay nada que declarar. Genere los 303 del ejercicio y vuelva a generar "
                                           "el 390. No se ha generado el fichero");
    const QStringList incompleto = {
        QStringLiteral("Falta el modelo 303 del periodo 4T: el 390 suma solo los periodos grabados. Genere los 303 que "
                       "faltan y vuelva a generar el 390."),
        QStringLiteral("Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (95-96-97-98-662)] "
                       "NO VÁLIDA: el ejercicio está incompleto.")};
    // The notes each company written gets, below its file.
    const QMap<int, QStringList> notas = {{1, {sin303}}, {3, {}}, {4, incompleto}, {5, {sin303}}};

    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 5;
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    // In mode "I" nothing is shown as a message, whatever the companies' notes are. They go to the
    // result list, which the window opened at the end presents.
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ventana.isEmpty());
    const QString rel = relacion();
    EXPECT_TRUE(rel.contains(rechazo)) << rel.toStdString();
    EXPECT_EQ(columna390(2, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(2, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));
    EXPECT_TRUE(columna390(2, QStringLiteral("c527")).esNulo());
    // The refused company leaves no file behind, and its state, lock and c527 stay as they were
    // before the run, so it can be generated again once its 303s exist.
    EXPECT_TRUE(QDir(carpeta).entryList({QStringLiteral("*B00000002*")}, QDir::Files).isEmpty());
    // Company 2 is not in the map because it gets no file. The four others must be written,
    // including company 3, whose zeros are backed by stored 303s and which gets neither of these
    // notes.
    for (auto it = notas.constBegin(); it != notas.constEnd(); ++it) {
        const int emp = it.key();
        SCOPED_TRACE(emp);
        EXPECT_EQ(columna390(emp, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
        const QStringList ficheros = QDir(carpeta).entryList({QStringLiteral("*B0000000%1*").arg(emp)}, QDir::Files);
        ASSERT_EQ(ficheros.size(), 1);
        // The company's lines: those after its file's that begin with its number.
        const QStringList lineas = rel.split(QStringLiteral("\r\n"));
        const auto fila = std::find_if(lineas.begin(), lineas.end(),
                                       [&](const QString &l) { return l.contains(ficheros.first()); });
        ASSERT_NE(fila, lineas.end()) << rel.toStdString();
        QStringList suyas;
        // A company's notes follow the row of its file without a gap, so the walk stops at the
        // first line that does not begin with its number. The two spaces after the number keep
        // company 1 from matching 10 or 12.
        for (auto l = std::next(fila); l != lineas.end() && l->startsWith(QStringLiteral("Empresa: %1  ").arg(emp)); ++l)
            suyas << l->mid(QStringLiteral("Empresa: %1  ").arg(emp).size());
        QStringList esperadas;
        // These companies also get the warning about the missing representative, so only the notes
        // about the 303s are kept. What is left keeps its order, and the comparison checks the
        // order too.
        for (const QString &l : std::as_const(suyas))
            if (l == sin303 || incompleto.contains(l))
                esperadas << l;
        EXPECT_EQ(esperadas, it.value()) << rel.toStdString();
        const QByteArray t = bytes(QDir(carpeta).filePath(ficheros.first()));
        // Offset 1503 is the start of page 2, and box 01 is at its position 13. Company 5 has
        // zeros here: the quota of its activity line lets it be written but is not carried to box
        // 01.
        EXPECT_EQ(t.mid(1503 + 12, 17), emp == 1 ? QByteArray("00000000000010000")
                                       : emp == 4 ? QByteArray("00000000000040000")
                                                  : QByteArray(17, '0'));   // box 01 on page 2
    }

    // "Listar" of the same range, the returns unlocked again: the same four written and
    // the same notes in its one message.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET list = 'G', bloqueo = 'N'"), {}, modelos());
    // Empties the recorded messages, so that the count below covers the listing alone.
    g.limpia();
    p.modo = QStringLiteral("L");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    ASSERT_EQ(g.textos().size(), 1);
    const QString mensaje = g.textos().first();
    EXPECT_TRUE(mensaje.contains(rechazo)) << mensaje.toStdString();
    // The refusal identifies company 2 by its number. Its NIF would appear only as part of a file
    // name, so its absence shows that the message offers no listing for it.
    EXPECT_FALSE(mensaje.contains(QStringLiteral("B00000002")));
    for (auto it = notas.constBegin(); it != notas.constEnd(); ++it) {
        EXPECT_TRUE(mensaje.contains(QStringLiteral("B0000000%1").arg(it.key()))) << it.key();
        for (const QString &n : it.value())
            EXPECT_TRUE(mensaje.contains(QStringLiteral("Empresa: %1  ").arg(it.key()) + n)) << it.key();
    }
    // Even after writing its listing the return stays in state "G" and can still be generated for
    // filing.
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
}

// Legal entities without a representative: no message per company, one line each in
// the result list below its file (a listing: one message at the end).
TEST_P(Fichero390, LosAvisosDeCadaEmpresaVanEnUnaSolaLista)
{
    Guion g;
    for (int emp : {1, 2, 3})
        empresa390(emp);
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 3;
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    const QString rel = relacion();
    // The company number appears twice in the text, and QString::arg replaces both places marked
    // %1 with one call.
    const QString aviso = QStringLiteral("Empresa: %1  Para entidades con personalidad jurídica debe cumplimentar al menos un "
                                         "representante legal, datos de la empresa, pestaña de datos fiscales: %1. Estos "
                                         "datos solo se pueden cambiar en la ficha de la empresa del programa de "
                                         "contabilidad; el fichero se genera sin ellos.");
    // The search moves forward with each company, so the order is checked as well: file 1, its
    // note, file 2, its note, and so on. Searching from the start each time would also accept a
    // list with all the notes at the end.
    qsizetype desde = 0;
    for (int emp : {1, 2, 3}) {
        SCOPED_TRACE(emp);
        const QStringList ficheros = QDir(carpeta).entryList({QStringLiteral("*B0000000%1*").arg(emp)}, QDir::Files);
        ASSERT_EQ(ficheros.size(), 1);
        const qsizetype fichero = rel.indexOf(ficheros.first(), desde);
        const qsizetype linea = rel.indexOf(aviso.arg(emp), desde);
        ASSERT_GE(fichero, 0) << rel.toStdString();
        EXPECT_GT(linea, fichero) << rel.toStdString();
        desde = linea;
    }

    // A listing of the same companies: one message with the three.
    g.limpia();
    // The three returns were filed just above and are locked by now. A listing still takes them,
    // since it changes nothing in them.
    p.modo = QStringLiteral("L");
    EXPECT_EQ(Mod390::GeneraFichero390(p), 1);
    ASSERT_EQ(g.textos().size(), 1);
    for (int emp : {1, 2, 3})
        EXPECT_TRUE(g.textos().first().contains(aviso.arg(emp))) << emp;
}

// Listing a filed 390 leaves its AEAT file as it was sent: the listing goes to the
// family folder with its cover line in CARAT.TXT, and the message says where.
TEST_P(Fichero390, ListarNoReescribeElFicheroPresentado)
{
    Guion g;
    empresa390(1);
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 1;
    p.modo = QStringLiteral("I");
    ASSERT_EQ(Mod390::GeneraFichero390(p), 1);
    const QString presentado = p.fichero;
    // The content is kept in memory before anything else runs, because the question is whether the
    // file on disk changes, and its name and size alone would not tell.
    const QByteArray enviado = bytes(presentado);
    ASSERT_FALSE(enviado.isEmpty());
    ASSERT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    // Changed after filing (box 01 from 100,00 to 250,00), then listed.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET c01 = 250 WHERE emp = 1"), {}, modelos());
    g.limpia();
    PeticionListado l;
    l.desdeEmpresa = 1;
    l.hastaEmpresa = 1;
    l.modo = QStringLiteral("L");
    l.fechaPresentacion = QDate(2022, 1, 28);
    EXPECT_EQ(Mod390::GeneraFichero390(l), 1);
    // The filed file must be identical byte by byte although the stored figures have changed
    // since. It is the copy of what was sent, and rewriting it with the new 250,00 would lose
    // that.
    EXPECT_EQ(bytes(presentado), enviado);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    // The listing takes the name of the filed file with LISTADO_ in front and goes to the family
    // folder, so it can neither replace the filed one nor add a second file beside it.
    const QString listado = Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("LISTADO_") + QFileInfo(presentado).fileName());
    EXPECT_EQ(l.fichero, listado);
    const QByteArray lista = bytes(listado);
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_TRUE(lista.startsWith("<T390020210A0000>"));
    // The listing shows the return as it is stored now, 250,00 as 25000 cents, while the filed
    // file keeps its 10000.
    EXPECT_EQ(lista.mid(1503 + 12, 17), QByteArray("00000000000025000"));   // box 01 on page 2
    EXPECT_EQ(enviado.mid(1503 + 12, 17), QByteArray("00000000000010000"));
    // The cover line: model, year, NIF, presentation date, signer and position (none), blanks.
    const QByteArray caratula = bytes(Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT")));
    // The line has a fixed width: 25 characters of data and 75 blanks make 100 before the line
    // break. The date comes from the request, 28 January 2022 as 20220128, with the year first,
    // unlike the dates on page 1.
    EXPECT_EQ(caratula, QByteArray("13902021B0000000120220128") + QByteArray(75, ' ') + "\r\n");
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Listado del modelo 390 escrito en:\r\n") + listado
                                              + QStringLiteral("\r\n\r\nCarátula: ")))
        << g.textos().first().toStdString();
    // Listing does not take the return back from "T" to "G", even though its figures have changed
    // since it was filed.
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("T"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}

namespace {

// Page 1's representation block, case by case, from the declarant's row.
class Pagina1 : public Entorno390 {
protected:
    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }
    QString pagina(int emp, const QString &cif)
    {
        // Both recordsets are opened on the connection of the source program and stay open while
        // the page is built. The cif goes to the return separately, so it has to be the one in the
        // company's row.
        Recordset decl, com;
        const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(qint64(emp)), true, false, false, emp);
        ModSQL::AbreRs(decl, sd.sql, sd.parametros, Mmain::Valores().ConnOrigen);
        const Sentencia sc = Mod390::SqlComuneros(emp);
        ModSQL::AbreRs(com, sc.sql, sc.parametros, Mmain::Valores().ConnOrigen);
        Cls390 r = nuevo(emp, cif);
        // The last argument has 13 digits and fills positions 135 to 147, right before the
        // description of the first activity at 148.
        return Mod390::Pagina01(r, decl, com, QStringLiteral("S"), QStringLiteral("3901234567890"));
    }
};

TEST_P(Pagina1, Representacion)
{
    // 1: a natural person without representative; 2: with one; 3: a community of goods
    // without representative or co-owner; 4: an entity with a power of attorney.
    auto empresa = [this](int emp, const char *cif, const QVariantMap &mas) {
        QVariantMap f{{"emp_cod", emp}, {"apli", "C"}, {"emp_cif", cif}, {"ndir", 1}};
        // Inserting into the map replaces an existing key, so a case may change one of the base
        // values as well as add columns.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        InsertaFila(zav(), QStringLiteral("empconta"), f);
    };
    empresa(1, "12345678Z", {});
    empresa(2, "23456789D", {{"emp_nifrep", "B87654321"}, {"ndirrep", 1}});
    empresa(3, "E12345674", {});
    empresa(4, "B11111111", {{"emp_nifpo1", "34567890V"}, {"emp_ndirpo1", 1}, {"emp_fpode1", QDate(2019, 3, 7)},
                             {"emp_notar1", "PROT 123"}});
    direccion(QStringLiteral("12345678Z"), QStringLiteral("garcía"), QStringLiteral("pérez"), QStringLiteral("ana"));
    direccion(QStringLiteral("23456789D"), QStringLiteral("LOPEZ"), QString(), QStringLiteral("LUIS"));
    direccion(QStringLiteral("E12345674"), QStringLiteral("COMUNIDAD SOL"));
    direccion(QStringLiteral("B11111111"), QStringLiteral("INDUSTRIAS ÑANDÚ SA"));
    direccion(QStringLiteral("34567890V"), QStringLiteral("RUIZ"), QStringLiteral("MORA"), QStringLiteral("EVA"));
    direccion(QStringLiteral("B87654321"), QStringLiteral("ASESORES"), QStringLiteral("REUNIDOS"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_sig = 'CL', dir_dom = 'MAYOR DE LA VILLA ALTA', dir_num = '12', "
                                      "dir_cpo = '50001', dir_pob = 'ZARAGOZA', dir_pro = 'ZARAGOZA', dir_tel = '', "
                                      "dir_movil = '600111222333' WHERE dir_nif = 'B87654321'"),
                       {}, zav());
    Guion g;

    const QString p1 = pagina(1, QStringLiteral("12345678Z"));
    EXPECT_EQ(p1.size(), 1175);
    // The declarant's surnames go together in 60 positions and the given name apart in 20, in
    // capitals with their accents. A company has its whole name in the first field and the second
    // one blank.
    EXPECT_EQ(trozo(p1, 23, 60), QStringLiteral("GARCÍA PÉREZ").leftJustified(60).toStdString());
    EXPECT_EQ(trozo(p1, 83, 20), QStringLiteral("ANA").leftJustified(20).toStdString());
    EXPECT_EQ(trozo(p1, 133, 15), "103901234567890");
    EXPECT_EQ(trozo(p1, 465, 257), std::string(257, ' '));
    // A natural person without a representative gets exactly one message, and the page is still
    // built, with the representative's fields blank.
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(
        QStringLiteral("No se ha cubierto el C.I.F. del representante de las personas físicas de la empresa: 1\r\n\r\n")));
    EXPECT_EQ(g.mostrados().first().codigo, 64);

    g.limpia();
    const QString p2 = pagina(2, QStringLiteral("23456789D"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(trozo(p2, 465, 9), "B87654321");
    // The representative's name is a single field of 80 positions, the surnames joined by one
    // space.
    EXPECT_EQ(trozo(p2, 474, 80), QStringLiteral("ASESORES REUNIDOS").leftJustified(80).toStdString());
    EXPECT_EQ(trozo(p2, 554, 2), "CL");
    // The street is cut to its 17 positions: "MAYOR DE LA VILLA ALTA" loses its last word. Without
    // the cut the number, telephone and town would all move.
    EXPECT_EQ(trozo(p2, 556, 17), "MAYOR DE LA VILLA");
    EXPECT_EQ(trozo(p2, 573, 5), "12   ");
    EXPECT_EQ(trozo(p2, 584, 9), "600111222");   // no telephone: the mobile, cut to 9
    EXPECT_EQ(trozo(p2, 593, 20), QStringLiteral("ZARAGOZA").leftJustified(20).toStdString());
    EXPECT_EQ(trozo(p2, 628, 5), "50001");
    EXPECT_EQ(trozo(p2, 722, 8), "00000000");

    g.limpia();
    // The page itself does not matter here, only the message that building it raises. Comparing
    // the whole list of texts makes sure that there is one and no more.
    pagina(3, QStringLiteral("E12345674"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe cumplimentar el representante de la empresa o, si lo prefiere, al "
                                                     "menos un comunero, datos de la empresa, pestaña de datos fiscales: 3\r\n\r\n"
                                                     "Estos datos solo se pueden cambiar en la ficha de la empresa del "
                                                     "programa de contabilidad; el fichero se genera sin ellos.")});

    g.limpia();
    const QString p4 = pagina(4, QStringLiteral("B11111111"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(trozo(p4, 23, 60), QStringLiteral("INDUSTRIAS ÑANDÚ SA").leftJustified(60).toStdString());
    // Having a power of attorney leaves the representative's 168 positions blank, and it is enough
    // for the page to give no warning about a missing representative.
    EXPECT_EQ(trozo(p4, 465, 168), std::string(168, ' '));
    EXPECT_EQ(trozo(p4, 633, 80), QStringLiteral("RUIZ MORA EVA").leftJustified(80).toStdString());
    EXPECT_EQ(trozo(p4, 713, 9), "34567890V");
    // The date of the power is written day, month, year with no separators: 7 March 2019 is
    // 07032019.
    EXPECT_EQ(trozo(p4, 722, 8), "07032019");
    EXPECT_EQ(trozo(p4, 730, 12), "PROT 123    ");
    // The first power takes 109 positions from 633, so the second one's date is at 722 + 109 =
    // 831, zeros because only one power is given.
    EXPECT_EQ(trozo(p4, 831, 8), "00000000");

    // An emoji in a name keeps the page's length and every later field in place.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_ape1 = ? WHERE dir_nif = 'B11111111'"),
                       {QStringLiteral("CAFÉ \U0001F600 SL")}, zav());
    g.limpia();
    const QString p5 = pagina(4, QStringLiteral("B11111111"));
    // The emoji lies outside the basic plane and takes two QChar units. If its replacement changed
    // the width after the name had been padded, the length and the two fields checked next would
    // move.
    EXPECT_EQ(p5.size(), 1175);
    EXPECT_EQ(trozo(p5, 103, 4), "2021");
    EXPECT_EQ(trozo(p5, 713, 9), "34567890V");
}

// The co-owners of page 1: the first three, in code order, of those active with a
// 184 share of the fiscal year (the shares are kept per year).
TEST_P(Pagina1, ComunerosConParteDelEjercicio)
{
    InsertaFila(zav(), QStringLiteral("empconta"), {{"emp_cod", 7}, {"apli", "C"}, {"emp_cif", "E12345674"}, {"ndir", 1}});
    struct Socio {
        int cod;
        const char *nif;
        int ejer;
        double p184;
        const char *activo;
    };
    // Companion cases for the filter: 2 has a share of zero, 3 has one for 2020 only, and 4 is not
    // active. Code 5 goes in first, so the order of entry differs from that of the codes, and 7,
    // with 0.01, comes after three others that qualify.
    const Socio socios[] = {
        {5, "55555555K", 2021, 10, "S"}, {1, "11111111H", 2021, 30, "S"}, {2, "22222222J", 2021, 0, "S"},
        {3, "33333333P", 2020, 40, "S"}, {4, "44444444A", 2021, 40, "N"}, {6, "66666666Q", 2021, 20, "S"},
        {7, "77777777B", 2021, 0.01, "S"},
    };
    for (const Socio &c : socios) {
        direccion(QString::fromLatin1(c.nif), QStringLiteral("SOCIO"));
        InsertaFila(zav(), QStringLiteral("comuneros"),
                    {{"apli", "C"}, {"com_emp", 7}, {"com_cod", c.cod}, {"com_nif", c.nif}, {"com_ndir", 1}});
        InsertaFila(zav(), QStringLiteral("partcomu"),
                    {{"apli", "C"}, {"emp", 7}, {"cod", c.cod}, {"ejer", c.ejer}, {"p184", c.p184}, {"activo", c.activo}});
    }
    // Another application's co-owner of the same company number is not one.
    InsertaFila(zav(), QStringLiteral("comuneros"), {{"apli", "O"}, {"com_emp", 7}, {"com_cod", 0}, {"com_nif", "99999999R"}, {"com_ndir", 1}});
    // Its code 0 would put it first in the list if the query looked at the company number without
    // the application.
    InsertaFila(zav(), QStringLiteral("partcomu"), {{"apli", "O"}, {"emp", 7}, {"cod", 0}, {"ejer", 2021}, {"p184", 50}, {"activo", "S"}});
    Recordset rs;
    const Sentencia sc = Mod390::SqlComuneros(7);
    ModSQL::AbreRs(rs, sc.sql, sc.parametros, Mmain::Valores().ConnOrigen);
    QStringList nifs;
    for (; !rs.Eof(); rs.MoveNext())
        nifs << rs.campo(QStringLiteral("emp_cif")).aTexto();
    // Codes 1, 5 and 6, in that order. Code 7 is left out by the limit of three, since page 1 has
    // no more places.
    EXPECT_EQ(nifs, (QStringList{"11111111H", "55555555K", "66666666Q"}));
}

// The co-owner query and the declarant query run against each engine, so their SQL has to give the
// same rows and the same order in all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Pagina1, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
