// The 180 AEAT file: records worked out from the record design (declarant,
// perceptors, cover sheet); the run over a company range or the marked companies.

#include "common/carpeta_presentacion.h"
#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m180/fichero180.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Gen180::Linea180;

// Checks the fixed-width text of the 180 at two levels. The record tests pass a hand-made
// declarant and lines to GeneraRegistros180 and Caratula180 and compare whole records, which this
// function and its three short neighbours put together from pieces. The run tests store companies
// and mod180 rows, call GeneraFichero180 with a request, and then read the written file, the state
// of the rows and the messages. The record tests set the edition to 2021 first, since that year
// forms part of the head of each record.
QString R(std::initializer_list<QString> piezas)
{
    QString s;
    for (const QString &p : piezas)
        s += p;
    // Pads to 500 without cutting, so an expected record with one piece too many comes out longer
    // than 500 and the comparison fails instead of hiding the surplus.
    return s.leftJustified(500, QLatin1Char(' '));
}
QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString Z(int n) { return QString(n, QLatin1Char('0')); }
// The last argument makes it cut as well as pad, so a piece is exactly n wide whatever the text's
// length.
QString C(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// The texts are deliberately untidy, to show what the records do with them: runs of spaces shrink
// to one, the phone loses its spaces (912345678), and names come out in capitals without accents
// (JUAN PEREZ). The cover sheet test uses the same data.
FicheroRetenciones::Declarante declarante()
{
    FicheroRetenciones::Declarante d;
    d.nif = QStringLiteral("B00000003");
    d.nombre = QStringLiteral("ALQUILERES  DEL   SUR SL");
    d.hayDatos = true;
    d.telefono = QStringLiteral("912 345 678");
    d.contacto = QStringLiteral("Juan Pérez");
    d.firmante = QStringLiteral("Ana Gil");
    d.cargo = QStringLiteral("Administradora");
    d.chc = QStringLiteral("28600");
    d.sig = QStringLiteral("CL");
    d.dir = QStringLiteral("Gran Via");
    d.num = QStringLiteral("45");
    d.pob = QStringLiteral("Madrid");
    d.cpos = QStringLiteral("28013");
    return d;
}

// Four lines, one for each case the records must tell apart. Their order matters, because the
// tests expect the perceptor records in this same order, with the third line left out.
QList<Linea180> lineas()
{
    Linea180 a;
    a.cod = 1;
    a.nif = QStringLiteral("11111111");           // completed with its letter
    a.ape1 = QStringLiteral("LOPEZ");
    a.ape2 = QStringLiteral("RUIZ");
    a.nom = QStringLiteral("ANA");
    a.cpro = QStringLiteral("28");
    a.cla = QStringLiteral("A");
    // Amounts are written in cents over thirteen digits: 1234.5 becomes 0000000123450 and 234.56
    // becomes 0000000023456. The rate of 19 has two decimals too and becomes 1900.
    a.ertb = 1234.5;
    a.ertc = 234.56;
    a.irp = 19;
    // The same year as the edition, so the record carries 0000; a year is written only when it
    // differs, as in the next line with 2020.
    a.eje = 2021;
    a.refcat = QStringLiteral("9872023VH5797S0001WX");
    a.situ = QStringLiteral("1");
    a.sig = QStringLiteral("CL");
    a.dom = QStringLiteral("Mayor");
    a.tiponum = QStringLiteral("NUM");
    a.num = QStringLiteral("12");
    a.esc = QStringLiteral("A");
    a.pis = QStringLiteral("3");
    a.pue = QStringLiteral("B");
    a.pob = QStringLiteral("MADRID");
    a.mun = QStringLiteral("MADRID");
    a.codmun = QStringLiteral("28079");
    a.cproInm = QStringLiteral("28");
    a.cposInm = QStringLiteral("28013");
    // Key B, a negative base, another year, a property abroad.
    Linea180 b;
    b.cod = 2;
    b.nif = QStringLiteral("X1234567L");
    b.ape1 = QStringLiteral("GARCIA");
    b.cla = QStringLiteral("B");
    // The sign of the base goes in a place of its own before the digits: N for negative, blank
    // otherwise. The negative withholding below has no such place and is written as 0000000001905.
    b.ertb = -100.25;
    b.ertc = -19.05;
    b.irp = 19;
    b.eje = 2020;
    // This reference must not reach the record: with the property abroad its twenty places are
    // left blank, although the line has one.
    b.refcat = QStringLiteral("1111111AA1111A0001AA");
    b.situ = QStringLiteral("5");
    // The number field is numeric and five wide, so 7B is written as 00007 and the letter is
    // dropped.
    b.num = QStringLiteral("7B");
    b.pob = QStringLiteral("ALCALA");
    b.mun = QStringLiteral("MADRID");
    // A zero row: neither written nor counted.
    Linea180 z;
    // It has a valid NIF and key, so the zero amounts are the reason it is skipped.
    z.cod = 3;
    z.nif = QStringLiteral("33333333P");
    z.cla = QStringLiteral("A");
    z.eje = 2021;
    // A property that is not in the register.
    Linea180 n;
    n.cod = 4;
    n.nif = QStringLiteral("22222222J");
    n.nom = QStringLiteral("LUIS");
    n.cla = QStringLiteral("A");
    n.ertb = 500;
    n.ertc = 95;
    n.irp = 19;
    n.eje = 2021;
    // There is a reference but no situ, so the record shows situation 0 and keeps REF999, padded
    // to twenty.
    n.refcat = QStringLiteral("REF999");
    return {a, b, z, n};
}

TEST(Fichero180Registros, DeclaranteYPerceptoresPorPosicion)
{
    Edition::establece(Edition(2021));
    const QStringList r = Gen180::GeneraRegistros180(declarante(), QStringLiteral("C"), QStringLiteral("1800000000123"), lineas());
    // One declarant and three perceptors. This has to be an ASSERT, since the checks below index
    // r[3].
    ASSERT_EQ(r.size(), 4);
    // Three perceptors; base 1234.50 - 100.25 + 500 = 1634.25; withholding |234.56 - 19.05 + 95| = 310.51.
    EXPECT_EQ(r[0].toStdString(),
              R({QStringLiteral("11802021B00000003"), C(QStringLiteral("ALQUILERES DEL SUR SL"), 40), QStringLiteral("T"),
                 QStringLiteral("912345678"), C(QStringLiteral("JUAN PEREZ"), 40), QStringLiteral("1800000000000"),
                 QStringLiteral("C "), QStringLiteral("1800000000123"), QStringLiteral("000000003"),
                 QStringLiteral(" 000000000163425"), QStringLiteral("000000000031051")})
                  .toStdString());
    // The NIF given as 11111111 gains its H: 11111111 leaves 18 when divided by 23, and 18 stands
    // for H in the NIF letter table. Staircase, floor and door take three places each, hence A, 3
    // and B with two blanks after each.
    EXPECT_EQ(r[1].toStdString(),
              R({QStringLiteral("21802021B00000003"), QStringLiteral("11111111H"), B(9), C(QStringLiteral("LOPEZ RUIZ ANA"), 40),
                 QStringLiteral("28"), QStringLiteral("1"), QStringLiteral(" 0000000123450"), QStringLiteral("1900"),
                 QStringLiteral("0000000023456"), QStringLiteral("0000"), QStringLiteral("1"),
                 QStringLiteral("9872023VH5797S0001WX"), C(QStringLiteral("CL"), 5), C(QStringLiteral("MAYOR"), 50),
                 QStringLiteral("NUM"), QStringLiteral("00012"), B(9), QStringLiteral("A  3  B  "), B(40), B(30),
                 C(QStringLiteral("MADRID"), 30), QStringLiteral("28079"), QStringLiteral("28"), QStringLiteral("28013")})
                  .toStdString());
    // Key B is written as 2 and situation 5 as 4. Missing texts become blanks, while missing
    // numeric codes become zeros, which is why the tail mixes B and Z pieces.
    EXPECT_EQ(r[2].toStdString(),
              R({QStringLiteral("21802021B00000003"), QStringLiteral("X1234567L"), B(9), C(QStringLiteral("GARCIA"), 40),
                 QStringLiteral("00"), QStringLiteral("2"), QStringLiteral("N0000000010025"), QStringLiteral("1900"),
                 QStringLiteral("0000000001905"), QStringLiteral("2020"), QStringLiteral("4"), B(20), B(5), B(50), B(3),
                 QStringLiteral("00007"), B(18), B(40), C(QStringLiteral("ALCALA"), 30), C(QStringLiteral("MADRID"), 30),
                 Z(5), Z(2), Z(5)})
                  .toStdString());
    // Without an address, the property fields are 58 blanks (5 + 50 + 3), the zero number, more
    // blanks, and twelve zeros for the three codes (5 + 2 + 5).
    EXPECT_EQ(r[3].toStdString(),
              R({QStringLiteral("21802021B00000003"), QStringLiteral("22222222J"), B(9), C(QStringLiteral("LUIS"), 40),
                 QStringLiteral("00"), QStringLiteral("1"), QStringLiteral(" 0000000050000"), QStringLiteral("1900"),
                 QStringLiteral("0000000009500"), QStringLiteral("0000"), QStringLiteral("0"), C(QStringLiteral("REF999"), 20),
                 B(58), QStringLiteral("00000"), B(18), B(100), Z(12)})
                  .toStdString());
    for (const QString &x : r)
        EXPECT_EQ(x.size(), 500);

    // A normal declaration: two blanks and thirteen zeros; a substitutive one "S".
    struct Caso {
        const char *tipo, *esperado;
    } casos[] = {{"", "  0000000000000"}, {"S", " S1800000000123"}, {"C", "C 1800000000123"}};
    // Offset 120 is where the two type places start, with the thirteen of the previous number
    // after them. The same number is passed in the three cases, so the first also shows that it is
    // ignored when the type is empty. C goes in the first place and S in the second.
    for (const Caso &c : casos)
        EXPECT_EQ(Gen180::GeneraRegistros180(declarante(), QLatin1String(c.tipo), QStringLiteral("1800000000123"), lineas())[0]
                      .mid(120, 15)
                      .toStdString(),
                  c.esperado);
    // Only the placeholder: no perceptor, zero totals.
    Linea180 vacio;
    // The code 999999 marks the row a company gets when it has no perceptors; it must not become a
    // record.
    vacio.cod = 999999;
    const QStringList solo = Gen180::GeneraRegistros180(declarante(), QString(), QString(), {vacio});
    ASSERT_EQ(solo.size(), 1);
    // Forty places from offset 135: nine for the count, one for the sign, fifteen for the base and
    // fifteen for the withholding.
    EXPECT_EQ(solo[0].mid(135, 40).toStdString(), "000000000 000000000000000000000000000000");
    // A phone too long for its nine places stops the declarant.
    FicheroRetenciones::Declarante d = declarante();
    // Without its spaces this is still +34912345678, twelve characters, so tidying up cannot make
    // it fit. The call throws rather than cutting it.
    d.telefono = QStringLiteral("+34 912 345 678");
    EXPECT_THROW(Gen180::GeneraRegistros180(d, QString(), QString(), lineas()), ErrorArgumento);
}

TEST(Fichero180Registros, HojaDeCaratula)
{
    Edition::establece(Edition(2021));
    // The sheet is 151 characters wide and is not padded to 500 like the records. The street is
    // held in 20 places and the town in 12, and the date is written year first.
    EXPECT_EQ(Gen180::Caratula180(declarante(), QDate(2022, 1, 31)).toStdString(),
              (QStringLiteral("11802021B00000003") + QStringLiteral("28600") + QStringLiteral("CL") + C(QStringLiteral("GRAN VIA"), 20)
               + QStringLiteral("00045") + C(QStringLiteral("MADRID"), 12) + QStringLiteral("28") + QStringLiteral("28013")
               + QStringLiteral("20220131") + C(QStringLiteral("ANA GIL"), 30) + C(QStringLiteral("ADMINISTRADORA"), 25) + B(20))
                  .toStdString());
    // Only the 5 changes here, to 4; since 4 stays 4, both stored values end up the same in the
    // file.
    EXPECT_EQ(Gen180::SituacionInmueble(5), 4);
    EXPECT_EQ(Gen180::SituacionInmueble(4), 4);
    EXPECT_EQ(Gen180::SituacionInmueble(1), 1);
}

// --- The run ------------------------------------------------------------------------------

class Fichero180 : public EntornoComun {
protected:
    // Stores one perceptor line as generated (list G) and unlocked (bloqueo N), the two states the
    // tests look at after a run. The withholding is 19 % of the base, so 100 gives 19.00.
    void fila(int emp, const QString &cif, int cod, const QString &nif, const QString &cla, double ertb, const QString &ref = QString())
    {
        inserta(QStringLiteral("mod180"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("cif"), cif}, {QStringLiteral("ndir"), 1}, {QStringLiteral("b180_cod"), cod},
                 {QStringLiteral("b180_nif"), nif}, {QStringLiteral("b180_cla"), cla}, {QStringLiteral("b180_eje"), 2021},
                 {QStringLiteral("b180ertb"), ertb}, {QStringLiteral("b180ertc"), ertb * 0.19}, {QStringLiteral("b180_irp"), 19},
                 {QStringLiteral("b180_ape1"), QStringLiteral("PERCEPTOR")}, {QStringLiteral("b180_refcat"), ref},
                 {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")}});
    }
    // Returns the first column of the first row. The text <ninguna> keeps a query without rows
    // apart from one that finds a null or empty value.
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // The mark is stored under this session's Equipo value, along with the company's NIF.
    void marca(int emp, const QString &cif)
    {
        inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), emp}, {QStringLiteral("cif"), cif}, {QStringLiteral("mar"), 1},
                                           {QStringLiteral("usu"), Mmain::Valores().Equipo}});
    }
};

TEST_P(Fichero180, DosEmpresasDeUnNifDanUnFicheroPresentadoYBloqueado)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(4, QStringLiteral("C"), QStringLiteral("B04000004"), QStringLiteral("ALQUILERES"));
    // Same NIF as company 4 but no name; both have to end up under one declarant.
    empresa(5, QStringLiteral("C"), QStringLiteral("B04000004"), QString());
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"),
            {{QStringLiteral("ref"), QStringLiteral("R1")}, {QStringLiteral("situ"), QStringLiteral("1")},
             {QStringLiteral("mun"), QStringLiteral("SEVILLA")}, {QStringLiteral("cpos"), QStringLiteral("41001")}});
    // Company 5 goes in first, so a file in order of insertion would put 22222222J ahead and fail
    // the order checked below.
    fila(5, QStringLiteral("B04000004"), 1, QStringLiteral("22222222J"), QStringLiteral("A"), 200, QStringLiteral("R1"));
    fila(4, QStringLiteral("B04000004"), 1, QStringLiteral("11111111H"), QStringLiteral("A"), 100, QStringLiteral("R1"));
    // The placeholder row is not counted as a perceptor, yet it must change state with the others.
    fila(4, QStringLiteral("B04000004"), 999999, QString(), QString(), 0);
    GuionConDocumentos g;
    PeticionListado p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 5;
    p.modo = QStringLiteral("I");
    QVariantMap ventana;
    int ventanas = 0;
    // Takes the place of the window that shows the result, keeping its parameters and counting the
    // calls. The lambda refers to local variables, so the action is removed right after the run,
    // before they go out of scope.
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &v) {
        ventana = v;
        ++ventanas;
        return QVariant();
    });
    EXPECT_EQ(Gen180::GeneraFichero180(p), true);
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    // The run writes the path back into the request; without it there is no file to read below.
    ASSERT_FALSE(p.fichero.isEmpty());
    // The list shown once with the file; a range of companies is not filed directly.
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), p.fichero);
    EXPECT_FALSE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    const QList<QByteArray> l = BytesDe(p.fichero).split('\n');
    // Each of the three records ends in CR LF, so splitting at the line feed leaves a fourth,
    // empty piece, and the CR makes each record 501 bytes.
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(l[i].size() == 501 && l[i].endsWith('\r')) << i;
    // By key and perceptor NIF: 11111111H (company 4) before 22222222J (company 5).
    EXPECT_EQ(l[0].mid(135, 40).toStdString(), "000000002 000000000030000000000000005700");
    EXPECT_EQ(l[1].mid(17, 9).toStdString(), "11111111H");
    EXPECT_EQ(l[2].mid(17, 9).toStdString(), "22222222J");
    // The mod180 rows hold no town or postcode, so these come from the refcat entry R1. That entry
    // has no municipality or province code, and both are written as zeros, not worked out from
    // 41001.
    EXPECT_EQ(l[2].mid(285, 42).toStdString(), (C(QStringLiteral("SEVILLA"), 30) + QStringLiteral("00000") + QStringLiteral("00")
                                                + QStringLiteral("41001")).toStdString());
    // Three rows in two companies, the placeholder included, are now filed and locked.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE list = 'T' AND bloqueo = 'S'")), QStringLiteral("3"));
    EXPECT_TRUE(BytesDe(ComunI::FicheroRelacion()).contains(QFileInfo(p.fichero).fileName().toLatin1()));
}

TEST_P(Fichero180, ListadoDeMarcadasConCaratulaDeCadaDeclaranteSinCambiarEstados)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(4, QStringLiteral("C"), QStringLiteral("B04000004"), QStringLiteral("ALQUILERES"));
    empresa(6, QStringLiteral("C"), QStringLiteral("B06000006"), QStringLiteral("RENTAS"));
    empresa(7, QStringLiteral("C"), QStringLiteral("B07000007"), QStringLiteral("SIN 180"));
    fila(4, QStringLiteral("B04000004"), 1, QStringLiteral("11111111H"), QStringLiteral("A"), 100);
    fila(6, QStringLiteral("B06000006"), 1, QStringLiteral("22222222J"), QStringLiteral("B"), 50);
    marca(4, QStringLiteral("B04000004"));
    marca(6, QStringLiteral("B06000006"));
    GuionConDocumentos g;
    // The filing folder configured beforehand.
    ASSERT_TRUE(ComunI::CompruebaCarpetaPresentacion());
    // Drops whatever was recorded while the folder was set up, because the test later expects the
    // run itself to show no text.
    g.limpia();
    // No range of companies is given, so the run takes the marked ones. Company 7 exists but is
    // not marked yet, and the first run must not mention it.
    PeticionListado p;
    p.modo = QStringLiteral("L");
    p.fechaPresentacion = QDate(2022, 1, 20);
    EXPECT_TRUE(Gen180::GeneraFichero180(p));
    const QList<QByteArray> c = BytesDe(Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT"))).split('\n');
    // Two sheets, one for each NIF, and the empty piece after the last line end.
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].left(17).toStdString(), "11802021B04000004");
    EXPECT_EQ(c[1].left(17).toStdString(), "11802021B06000006");
    // The 151 characters of the sheet plus the CR that the split leaves.
    EXPECT_EQ(c[1].size(), 152);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE list = 'G' AND bloqueo = 'N'")), QStringLiteral("2"));
    EXPECT_TRUE(g.textos().isEmpty());

    // A marked company without 180 lines under its NIF stops the run.
    marca(7, QStringLiteral("B07000007"));
    EXPECT_FALSE(Gen180::GeneraFichero180(p));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No Coincide el Nif de la empresa con el del modelo 180. \n\nGenere de "
                                                     "nuevo el 180 de la empresa con Cif: B07000007")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero180, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
