// The 190 AEAT file: its records worked out from the record design, both layouts;
// the run over a company range, one file per declarant NIF.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m190/fichero190.h"
#include "common/ficheros_ejecucion.h"
#include "platform/texto_ansi.h"

#include <gtest/gtest.h>

namespace {

using Mod190::Linea190;

// A record from its pieces, in position order, blank-filled to 500.
QString R(std::initializer_list<QString> piezas)
{
    // Only pads, never cuts: pieces adding up to more than 500 characters stay too long, so the
    // comparison fails instead of hiding the excess.
    QString s;
    for (const QString &p : piezas)
        s += p;
    return s.leftJustified(500, QLatin1Char(' '));
}
QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString Z(int n) { return QString(n, QLatin1Char('0')); }
// Unlike R, this one also truncates, as a fixed-width field does: the result has exactly n
// characters whatever the length of t.
QString C(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

Mod190::Declarante190 declarante()
{
    Mod190::Declarante190 d;
    d.nif = QStringLiteral("B07000007");
    d.nombre = QStringLiteral("TALLERES SL");
    d.hayDatos = true;
    d.telefono = QStringLiteral("91 555 12 34");
    d.firmante = QStringLiteral("PEDRO GIL");
    d.contacto = QStringLiteral("LUISA PAZ");
    d.correo = QStringLiteral("info@t.es");
    return d;
}

// The fullest line of the tests: key A, a negative amount, personal data, reductions, family
// counts and incapacity amounts, so that the optional blocks of its record are filled. Its eje
// equals the edition year, which leaves the exercise digits at zero.
Linea190 lineaA()
{
    Linea190 a;
    a.cod = 1;
    a.nif = QStringLiteral("11111111H");
    a.nombre = QStringLiteral("LOPEZ RUIZ ANA");
    a.cla = QStringLiteral("A");
    a.solo = QStringLiteral("N");
    a.cpro = QStringLiteral("28");
    a.eje = 2021;
    a.rel = 1;
    a.nac = 1980;
    a.sf = 2;
    a.lab = 1;
    a.cuentas[0] = 1;    // under 3
    a.cuentas[1] = 1;
    // Indexes 20 to 23 come out as four consecutive digits, here 1001.
    a.cuentas[20] = 1;   // first child counted whole
    a.cuentas[23] = 1;   // home loan
    // A negative perception is written as N plus the absolute amount in cents: -100.5 gives
    // N0000000010050. The withholding field has no sign position, so -15.25 gives 0000000001525.
    a.ertb = -100.5;
    a.ertc = -15.25;
    a.ered = 30;
    a.egas = 7;
    // The _incd and _inc pairs hold the same amounts, yet the expected totals count them once: 200
    // in perceptions and 20 in withholdings.
    a.ertbe_incd = 200;
    a.ertce_incd = 20;
    a.ertbe_inc = 200;
    a.ertce_inc = 20;
    return a;
}

// Every line built here has cod 2, so records that come out separate are separated by NIF, key,
// subkey or exercise, not by line number. The province is left unset and appears as 00.
Linea190 linea(const char *nif, const char *cla, const char *scla, int eje, double ertb, double ertc,
               const char *nombre = "PERCEPTOR")
{
    Linea190 l;
    l.cod = 2;
    l.nif = QLatin1String(nif);
    l.nombre = QLatin1String(nombre);
    l.cla = QLatin1String(cla);
    l.scla = QLatin1String(scla);
    l.solo = QStringLiteral("N");
    l.eje = eje;
    l.ertb = ertb;
    l.ertc = ertc;
    return l;
}

// First 152 characters of the perceptor record of lineaA: 26 for type, model, year and both NIFs,
// 9 blanks, 40 of name, 5 for province, key and subkey, then the amounts and the exercise digits.
const QString kPrincipioA = QStringLiteral("21902021B0700000711111111H") + B(9) + C(QStringLiteral("LOPEZ RUIZ ANA"), 40)
                          + QStringLiteral("28A00") + QStringLiteral("N0000000010050") + QStringLiteral("0000000001525")
                          + QStringLiteral(" 0000000000000") + Z(13) + Z(13) + QStringLiteral("00000");
// The additional-data block when it does not apply: 5 + 9 + 3 + 85 = 102 characters. The blocks
// written out in full below must add up to the same 102, or everything after them shifts.
const QString kSinAdicionales = QStringLiteral("00000") + B(9) + QStringLiteral("00 ") + Z(85);
// Incapacity block without amounts, 67 characters. With the 152 of the start and the 102 of
// additional data the record reaches 321, and the rest up to 500 is blank.
const QString kSinIncapacidad = B(1) + Z(26) + B(1) + Z(39);

TEST(Fichero190Registros, DisenoActualDeDeclaranteYPerceptores)
{
    Linea190 b02 = linea("22222222J", "B", "02", 2020, 1000, 150, "GOMEZ  PEDRO");
    Linea190 b03 = linea("33333333P", "B", "03", 2021, 500, 75);
    b03.egas = 10;
    Linea190 j = linea("44444444A", "J", "01", 2021, 400, 0);
    Linea190 cero = linea("55555555K", "A", "", 2021, 0, 0);
    // Mark line with code 999999 and nothing else filled in. Like cero, whose amounts are zero, it
    // must not give a record or count in the total.
    Linea190 marca;
    marca.cod = 999999;
    const QStringList r = Mod190::Registros(declarante(), QStringLiteral("N"), QString(), {lineaA(), b02, b03, j, cero, marca});
    // Six lines go in; the declarant record and four perceptors come out.
    ASSERT_EQ(r.size(), 5);
    for (const QString &x : r)
        EXPECT_EQ(x.size(), 500);
    // Perceptions -100.50 + 200 + 1000 + 500 + 400; withholdings 15.25 + 20 + 150 + 75.
    EXPECT_EQ(r[0].toStdString(),
              R({QStringLiteral("11902021B07000007"), C(QStringLiteral("TALLERES SL"), 40), QStringLiteral("T915551234"),
                 C(QStringLiteral("PEDRO GIL"), 40), QStringLiteral("1900000000000"), B(2), Z(13), QStringLiteral("000000004"),
                 QStringLiteral(" 000000000199950"), QStringLiteral("000000000026025"), C(QStringLiteral("INFO@T.ES"), 50)})
                  .toStdString());
    // After the common start: birth year 1980 and family situation 2, then reductions of 30.00 and
    // expenses of 7.00 in cents, the family counts, and the incapacity amounts of 200.00 and 20.00
    // in their own block.
    EXPECT_EQ(r[1].toStdString(),
              R({kPrincipioA, QStringLiteral("19802"), B(9), QStringLiteral("01X0"), QStringLiteral("0000000003000"),
                 QStringLiteral("0000000000700"), Z(13), Z(13), QStringLiteral("11"), Z(4), Z(12), Z(10), QStringLiteral("1001"),
                 QStringLiteral(" 0000000020000"), QStringLiteral("0000000002000"), QStringLiteral(" 0000000000000"), Z(13), Z(13)})
                  .toStdString());
    // B 02: both fillers; an earlier exercise in its four digits; the name with single blanks.
    EXPECT_EQ(r[2].toStdString(),
              R({QStringLiteral("21902021B0700000722222222J"), B(9), C(QStringLiteral("GOMEZ PEDRO"), 40),
                 QStringLiteral("00B02") + QStringLiteral(" 0000000100000") + QStringLiteral("0000000015000")
                     + QStringLiteral(" 0000000000000") + Z(13) + Z(13), QStringLiteral("20200"),
                 kSinAdicionales, kSinIncapacidad})
                  .toStdString());
    // B 03: additional data, no incapacity data.
    EXPECT_EQ(r[3].toStdString(),
              R({QStringLiteral("21902021B0700000733333333P"), B(9), C(QStringLiteral("PERCEPTOR"), 40),
                 QStringLiteral("00B03") + QStringLiteral(" 0000000050000") + QStringLiteral("0000000007500")
                     + QStringLiteral(" 0000000000000") + Z(13) + Z(13), QStringLiteral("00000"),
                 QStringLiteral("00000"), B(9), QStringLiteral("00 0"), Z(13), QStringLiteral("0000000001000"), Z(13), Z(13),
                 Z(32), kSinIncapacidad})
                  .toStdString());
    // J: subkey 00 whatever the line holds.
    EXPECT_EQ(r[4].toStdString(),
              R({QStringLiteral("21902021B0700000744444444A"), B(9), C(QStringLiteral("PERCEPTOR"), 40),
                 QStringLiteral("00J00 0000000040000") + Z(13) + QStringLiteral(" ") + Z(13) + Z(13) + Z(13),
                 QStringLiteral("00000"), kSinAdicionales, kSinIncapacidad})
                  .toStdString());
}

// Lines that agree in NIF, key, subkey and exercise are added into one record. A different subkey
// alone is enough to open another, as otra does with 03 against 01.
TEST(Fichero190Registros, UnGrupoPorPerceptorClaveSubclaveYEjercicioConSusPropiasSumas)
{
    Linea190 a1 = linea("22222222J", "G", "01", 2021, 100, 10);
    Linea190 a2 = linea("22222222J", "G", "01", 2021, 50, 5, "OTRO NOMBRE");
    Linea190 otra = linea("22222222J", "G", "03", 2021, 7, 1);
    const QStringList r = Mod190::Registros(declarante(), QStringLiteral("C"), QStringLiteral("1901234567890"), {a1, a2, otra});
    // The type mark takes two positions: C goes in the first, while S goes in the second, as the
    // old layout test shows. Then come 13 digits of previous number and 9 of record count.
    ASSERT_EQ(r.size(), 3);
    // Complementary: "C", a blank and the previous number; two records and their totals.
    EXPECT_EQ(r[0].mid(120, 24).toStdString(), "C 1901234567890000000002");
    // Totals over all groups: 100 + 50 + 7 = 157.00 in a sign and 15 digits, then 10 + 5 + 1 =
    // 16.00 in 15 digits.
    EXPECT_EQ(r[0].mid(144, 31).toStdString(), " 000000000015700000000000001600");
    // When the joined lines carry different names, the last one is kept.
    EXPECT_EQ(r[1].mid(35, 40).trimmed().toStdString(), "OTRO NOMBRE");
    // Offset 80 holds the sign, 13 digits of perceptions and 13 of withholdings: 150.00 and 15.00.
    EXPECT_EQ(r[1].mid(80, 27).toStdString(), " 00000000150000000000001500");
    EXPECT_EQ(r[2].mid(78, 2).toStdString(), "03");
    EXPECT_EQ(r[2].mid(80, 27).toStdString(), " 00000000007000000000000100");
}

// With antiguo set, a type 0 record with the address comes before the declarant and perceptor
// records, so a single line gives three records.
TEST(Fichero190Registros, DisenoAntiguoConCabeceraDeTipoCero)
{
    Mod190::Declarante190 d = declarante();
    d.antiguo = true;
    d.sig = QStringLiteral("CL");
    d.dir = QStringLiteral("Mayor");
    // A street number that is not numeric is written as 00000.
    d.num = QStringLiteral("S/N");
    // Floor and door are padded to two characters each, which gives the four characters 1, blank,
    // A, blank.
    d.pis = QStringLiteral("1");
    d.pue = QStringLiteral("A");
    d.cpos = QStringLiteral("31001");
    d.mun = QStringLiteral("PAMPLONA");
    Linea190 a = lineaA();
    a.ertb = 1000;
    a.epen = 40;
    const QStringList r = Mod190::Registros(d, QStringLiteral("S"), QStringLiteral("123"), {a});
    ASSERT_EQ(r.size(), 3);
    // Types 0 and 1 fill all 500 positions: B(314) here and B(262) in the next record bring the
    // text to 487, and the last 13 characters close it. The perceptor record has no such ending
    // and is simply blank-filled.
    EXPECT_EQ(r[0].toStdString(),
              R({QStringLiteral("01902021B07000007"), C(QStringLiteral("TALLERES SL"), 40), QStringLiteral("CL"),
                 C(QStringLiteral("MAYOR"), 20), QStringLiteral("00000"), B(2), QStringLiteral("1 A "), QStringLiteral("31001"),
                 C(QStringLiteral("PAMPLONA"), 12), QStringLiteral("3100001000000001T915551234"), C(QStringLiteral("PEDRO GIL"), 40),
                 B(314), QStringLiteral("2021PRG000001")})
                  .toStdString());
    // 1000 + 200 perceptions, 15.25 + 20 withholdings; substitutive of 123.
    EXPECT_EQ(r[1].toStdString(),
              R({QStringLiteral("11902021B07000007"), C(QStringLiteral("TALLERES SL"), 40), QStringLiteral("T915551234"),
                 C(QStringLiteral("LUISA PAZ"), 40), Z(13), QStringLiteral(" S0000000000123"), QStringLiteral("000000001"),
                 QStringLiteral(" 000000000120000"), QStringLiteral("000000000003525"), C(QStringLiteral("INFO@T.ES"), 50), B(262),
                 QStringLiteral("2021PRG000001")})
                  .toStdString());
    // The first 152 characters follow the current design; what comes after is different. The
    // amounts 3000, 700 and 4000 are ered 30, egas 7 and epen 40 in cents.
    EXPECT_EQ(r[2].toStdString(),
              R({QStringLiteral("21902021B0700000711111111H") + B(9) + C(QStringLiteral("LOPEZ RUIZ ANA"), 40)
                     + QStringLiteral("28A00") + QStringLiteral(" 0000000100000") + QStringLiteral("0000000001525")
                     + QStringLiteral(" 0000000000000") + Z(13) + Z(13) + QStringLiteral("00000"),
                 QStringLiteral("11980"), Z(21), QStringLiteral("02"), QStringLiteral("0000000003000"), QStringLiteral("0000000000700"),
                 QStringLiteral("0000000004000"), Z(13)})
                  .toStdString());
}

// --- The run ------------------------------------------------------------------------------

class Fichero190 : public EntornoComun {
protected:
    // Stores a 2021 line not yet presented: list G and bloqueo N. Withholdings are a tenth of
    // ertb, so both expected totals follow from one number.
    void fila(int emp, const QString &cif, int cod, const QString &nif, const QString &cla, const QString &scla, double ertb)
    {
        inserta(QStringLiteral("mod190"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("cif"), cif}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("b190_cod"), cod}, {QStringLiteral("b190_nif"), nif}, {QStringLiteral("b190_cla"), cla},
                 {QStringLiteral("b190_scla"), scla}, {QStringLiteral("b190_eje"), 2021}, {QStringLiteral("b190_rel"), 0},
                 {QStringLiteral("b190_solo"), QStringLiteral("N")}, {QStringLiteral("b190ertb"), ertb},
                 {QStringLiteral("b190ertc"), ertb / 10}, {QStringLiteral("b190_ape1"), QStringLiteral("PERCEPTOR")},
                 {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")}});
    }
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

// Companies are grouped by declarant NIF, not by company number: 4 and 5 share B04000004, so the
// run returns one file. The test runs once for each database engine.
TEST_P(Fichero190, DosEmpresasDeUnNifDanUnFicheroYQuedanPresentadas)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(4, QStringLiteral("C"), QStringLiteral("B04000004"), QStringLiteral("TALLERES"));
    empresa(5, QStringLiteral("C"), QStringLiteral("B04000004"), QString());
    fila(4, QStringLiteral("B04000004"), 1, QStringLiteral("11111111H"), QStringLiteral("G"), QStringLiteral("01"), 100);
    fila(5, QStringLiteral("B04000004"), 1, QStringLiteral("11111111H"), QStringLiteral("G"), QStringLiteral("01"), 50);
    fila(5, QStringLiteral("B04000004"), 2, QStringLiteral("22222222J"), QStringLiteral("L"), QStringLiteral("99"), 9);   // certificate only
    fila(5, QStringLiteral("B04000004"), 3, QStringLiteral("33333333P"), QStringLiteral("A"), QString(), 70);
    // Declared before the run so that it is in place while GeneraFichero190 works.
    GuionConDocumentos g;
    PeticionListado p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 5;
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod190::GeneraFichero190(p), 1);
    ASSERT_FALSE(p.fichero.isEmpty());
    const QByteArray bytes = BytesDe(p.fichero);
    const QList<QByteArray> lineas = bytes.split('\n');
    // Type 1, then A 33333333P and G 11111111H (100 + 50 in one record), each with CR LF.
    ASSERT_EQ(lineas.size(), 4);
    // The last record also ends in a line break, so splitting leaves an empty fourth piece.
    EXPECT_TRUE(lineas[3].isEmpty());
    // 500 characters plus the CR, which stays because the split is on LF alone.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lineas[i].size(), 501) << i;
    // Two perceptor records, 100 + 50 + 70 = 220.00 and 22.00 withheld. The 9 of the L line is
    // left out of both the count and the totals.
    EXPECT_EQ(lineas[0].mid(135, 40).toStdString(), "000000002 000000000022000000000000002200");
    // Key goes before NIF in the order: 33333333P with key A precedes 11111111H with key G,
    // although its line number is higher.
    EXPECT_EQ(lineas[1].mid(17, 9).toStdString(), "33333333P");
    EXPECT_EQ(lineas[2].mid(17, 9).toStdString(), "11111111H");
    EXPECT_EQ(lineas[2].mid(80, 14).toStdString(), " 0000000015000");
    // All four rows end as presented and locked, including the L line that has no record in the
    // file.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE list = 'T' AND bloqueo = 'S'")), QStringLiteral("4"));
}

// A perceptor line without NIF (the journal's withholdings of no one): the agency
// refuses the file, so that declarant's file is not written, its rows stay as they
// were, and the result list names the line; another declarant is written.
TEST_P(Fichero190, PerceptorSinNifDejaSinFicheroASuDeclarante)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(1, QStringLiteral("C"), QStringLiteral("A01000001"), QStringLiteral("TALLERES"));
    empresa(2, QStringLiteral("C"), QStringLiteral("B02000002"), QStringLiteral("MUEBLES"));
    fila(1, QStringLiteral("A01000001"), 1, QStringLiteral("11111111H"), QStringLiteral("A"), QString(), 1010);
    fila(1, QStringLiteral("A01000001"), 2, QString(), QStringLiteral("G"), QStringLiteral("01"), 501);
    fila(2, QStringLiteral("B02000002"), 1, QStringLiteral("22222222J"), QStringLiteral("G"), QStringLiteral("01"), 300);
    GuionConDocumentos g;
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 2;
    p.modo = QStringLiteral("I");
    // Counts the files written, not the declarants in the range: company 2 still gets its own.
    EXPECT_EQ(Mod190::GeneraFichero190(p), 1);
    // Minimum and maximum are equal only if both rows agree, so GNGN shows that neither row of
    // company 1 was changed.
    EXPECT_EQ(dato(QStringLiteral("SELECT MIN(list) || MIN(bloqueo) || MAX(list) || MAX(bloqueo) FROM mod190 WHERE emp = 1")),
              QStringLiteral("GNGN"));
    EXPECT_EQ(dato(QStringLiteral("SELECT list || bloqueo FROM mod190 WHERE emp = 2")), QStringLiteral("TS"));
    bool ok = false;
    const QString rel = TextoAnsi::LeeArchivo(ComunI::FicheroRelacion(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(rel.contains(QStringLiteral("Cif: A01000001  La línea 2 (clave G 01) no tiene NIF del perceptor. "
                                            "No se ha generado el fichero")))
        << rel.toStdString();
    // The result list also names the file that was written, next to the message about the refused
    // declarant.
    EXPECT_TRUE(rel.contains(p.fichero)) << rel.toStdString();
    // Two records and the empty piece after the final line break make three.
    EXPECT_EQ(BytesDe(p.fichero).split('\n').size(), 3);   // declarant and its one perceptor
}

// Repeats the two run tests for each engine that motores() returns, with NombreMotor naming each
// instance. The record tests above need no database and run once.
INSTANTIATE_TEST_SUITE_P(Motores, Fichero190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
