// The 202 AEAT file on both engines: for a hand-built return of each modality the
// frame worked out by hand from the record design (positions, widths, the runs of
// zeros); the states after it, the draft run, the print-negatives answer.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/ficheros_ejecucion.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/m202/fichero202.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QDir>

namespace {

// Filler for the fixed-width frame: text fields are completed with blanks, numeric fields that
// carry no amount are runs of zeros, so the two are not interchangeable in an expected page.
QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
QString ceros(int n) { return QString(n, QLatin1Char('0')); }

// A test stores a row in mod202, runs Gen202::GeneraFichero202 and then checks three traces: the
// file in carpeta, the list and bloqueo columns of the row, and how often Frmerror was opened. The
// company number ties them together, since it also forms the CIF that fichero() looks for in the
// file name.
class Fichero202 : public EntornoComun {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the folder below hangs from e->raiz().
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        // This replaces the value in memory with the test's own folder, the one that fichero() and
        // the empty-folder checks read; with the C:\AEAT path left in place they would look
        // elsewhere.
        Mmain::Valores().RutaInter = carpeta;
        // Stands in for the window, so that a run only increments a counter and returns an empty
        // answer.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &) {
            ++ventanas;
            return QVariant();
        });
    }
    void TearDown() override
    {
        // The registered lambda captures this, so it has to be removed before the fixture is
        // destroyed; otherwise a later call would reach a dead object.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        EntornoComun::TearDown();
    }
    void empresa202(int emp, const char *m202, const QString &iban = QString())
    {
        QVariantMap mas{{QStringLiteral("emp_m202"), QLatin1String(m202)},
                        {QStringLiteral("actprinc1"), QStringLiteral("S")}, {QStringLiteral("actactiv1"), QStringLiteral("S")},
                        {QStringLiteral("emp_cnae_4"), QStringLiteral("4511")}};
        // A null QString, the default, leaves the iban2 column out of the insert, whereas an empty
        // but non-null one would be stored.
        if (!iban.isNull())
            mas.insert(QStringLiteral("iban2"), iban);
        // The CIF is B plus the number padded to eight digits: company 5 becomes B00000005.
        // guardado(), fichero() and declarante() build it the same way, so the four must change
        // together.
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES"), mas);
    }
    // Stores the period 2 row with list G and bloqueo N, the starting state that estado() reads as
    // GN.
    void guardado(int emp, const QVariantMap &cols)
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("per"), 2}, {QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))},
                      {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")},
                      {QStringLiteral("bloqueo"), QStringLiteral("N")}, {QStringLiteral("fecini"), QDate(2021, 1, 1)}};
        // Inserting an existing key replaces its value, so cols can override a default as well as
        // add boxes.
        for (auto it = cols.constBegin(); it != cols.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod202"), f);
    }
    // The period and the receipt number are the same for every request; the number is handed over
    // even when comple is N, and only the supplementary return of company 6 shows it in its frame.
    PeticionListado peticion(long desde, long hasta, const char *tipo, const char *comple = "N", const char *negativos = "S")
    {
        PeticionListado p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = 2;
        p.mensu = QStringLiteral("T");
        p.modo = QStringLiteral("I");
        p.opciones = {{QStringLiteral("Domiciliacion"), QLatin1String(tipo)},
                      {QStringLiteral("Complementaria"), QLatin1String(comple)},
                      {QStringLiteral("Justificante"), QStringLiteral("2020000012345")},
                      {QStringLiteral("ComDev"), QLatin1String(negativos)}};
        return p;
    }
    QString fichero(int emp)
    {
        // Reading as Latin-1 gives one character per byte, so sizes and positions in the string
        // are those of the file.
        for (const QString &f : QDir(carpeta).entryList(QDir::Files))
            if (f.contains(QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))))
                return QString::fromLatin1(BytesDe(QDir(carpeta).filePath(f)));
        // A marker instead of an empty string makes a missing file plain in the failure message.
        return QStringLiteral("<sin fichero>");
    }
    QString estado(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT list, bloqueo FROM mod202 WHERE emp = ?"), ModSQL::Parametros{emp}, modelos());
        // The two columns are joined, so GN means untouched and TS is what a final run leaves; no
        // row gives an empty string.
        return rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(0)) + QvaRCom::NuloACadena(rs.campo(1));
    }
    // The frame around its two pages, period 2.
    static QString trama(const QString &p1, const QString &p2)
    {
        // Padding before cutting gives exactly four characters whether the version is shorter or
        // longer.
        const QString version = (Mmain::VersionNumero() + blancos(4)).left(4);
        // The lengths add up to 17 + 5 + 300 + 6 + 1400 + 18 = 1746, with 300 for the contents of
        // AUX and 700 for each page.
        return QStringLiteral("<T202020212P0000>") + QStringLiteral("<AUX>") + blancos(70) + version + blancos(4)
               + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>") + p1 + p2
               + QStringLiteral("</T202020212P0000>");
    }
    static QString declarante(int emp)
    {
        // 95 characters: 9 of CIF, 60 of name (8 + 52 blanks), 20 blanks, 4 of year and 2 of
        // period.
        return QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')) + QStringLiteral("TALLERES") + blancos(52) + blancos(20)
               + QStringLiteral("2021") + QStringLiteral("2P");
    }
    QString carpeta;
    int ventanas = 0;
};

TEST_P(Fichero202, ModalidadACuotaDelUltimoEjercicioConDomiciliacion)
{
    empresa202(5, "A", QStringLiteral("ES7620770024003102575766"));
    // Amounts are written in cents over 17 digits: 10000 in c01 becomes 1000000 and 1800 in c03
    // becomes 180000. The 777 in c04 must vanish into the run of 328 zeros.
    guardado(5, {{QStringLiteral("c01"), 10000}, {QStringLiteral("c02"), 0}, {QStringLiteral("c03"), 1800},
                 {QStringLiteral("c19"), 0}, {QStringLiteral("ley49"), QStringLiteral("X")},
                 {QStringLiteral("entred"), QStringLiteral("X")}, {QStringLiteral("volope"), QStringLiteral("N")},
                 {QStringLiteral("gravamen"), QStringLiteral("9")}, {QStringLiteral("porminfrag202_1"), 2},
                 {QStringLiteral("porminfrag202_2"), QStringLiteral("S")},
                 // Boxes of the other modalities are not written.
                 {QStringLiteral("c04"), 777}});
    Guion g;
    PeticionListado p = peticion(5, 5, "U");
    EXPECT_EQ(Gen202::GeneraFichero202(p), 1);
    const QString p1 = QStringLiteral("<T20201000> ") + QStringLiteral("U") + declarante(5) + QStringLiteral("01012021")
                       + QStringLiteral("4511") + QStringLiteral("X") + blancos(2) + QStringLiteral("X") + blancos(1)
                       + QStringLiteral("0") + QStringLiteral("04/25") + QStringLiteral("2") + blancos(1)
                       + QStringLiteral("00000000001000000") + ceros(17) + QStringLiteral("00000000000180000") + ceros(328)
                       + blancos(1) + blancos(175) + QStringLiteral("</T20201000>");
    // The account fills 24 of its 34 positions, and appears because the request is of type U and
    // there is an amount to pay.
    const QString p2 = QStringLiteral("<T20202000> ") + ceros(180) + ceros(124) + blancos(1) + blancos(22) + ceros(187)
                       + blancos(1) + blancos(13) + QStringLiteral("ES7620770024003102575766") + blancos(10) + blancos(114)
                       + QStringLiteral("</T20202000>");
    ASSERT_EQ(p1.size(), 700);
    ASSERT_EQ(p2.size(), 700);
    const QString t = fichero(5);
    EXPECT_EQ(t.size(), 1746);
    EXPECT_EQ(t, trama(p1, p2));
    EXPECT_EQ(p.fichero.right(4), QStringLiteral(".TXT"));
    EXPECT_TRUE(p.fichero.contains(QStringLiteral("_202_2T_")));
    EXPECT_EQ(estado(5), QStringLiteral("TS"));
    // A final run that writes a file opens the window once; the draft further down opens none.
    EXPECT_EQ(ventanas, 1);
    EXPECT_TRUE(BytesDe(ComunI::FicheroRelacion()).contains(p.fichero.toUtf8()));
}

TEST_P(Fichero202, ModalidadBConDatosAdicionalesYComplementaria)
{
    empresa202(6, "B", QStringLiteral("ES7620770024003102575766"));
    // The saved figures are consistent: 17 % of 6100.50 is 1037.09, less 150 and 420 leaves
    // 467.09. The 55 in c10 belongs to another modality and must not show on page two.
    guardado(6, {{QStringLiteral("c04"), 6000}, {QStringLiteral("c05"), 100.5}, {QStringLiteral("c38"), 100.5},
                 {QStringLiteral("c27"), 6100.5}, {QStringLiteral("c46"), -12.34}, {QStringLiteral("c07"), 6100.5},
                 {QStringLiteral("c08"), 17}, {QStringLiteral("c09"), 1037.09}, {QStringLiteral("c15"), 150},
                 {QStringLiteral("c18"), 420}, {QStringLiteral("c32"), 467.09}, {QStringLiteral("c19"), 467.09},
                 {QStringLiteral("c03"), 0}, {QStringLiteral("tipent"), QStringLiteral("2")},
                 {QStringLiteral("gravamen"), QStringLiteral("5")}, {QStringLiteral("porminfrag202_1"), 0},
                 {QStringLiteral("porminfrag202_2"), QStringLiteral("X")}, {QStringLiteral("datadi"), QStringLiteral("X")},
                 {QStringLiteral("nrs"), QStringLiteral("abc'1")}, {QStringLiteral("quita1"), 1.5},
                 {QStringLiteral("infad3"), 2}, {QStringLiteral("c10"), 55}});
    Guion g;
    PeticionListado p = peticion(6, 6, "I", "S");
    EXPECT_EQ(Gen202::GeneraFichero202(p), 1);
    // The numbers at the line ends are boxes of the form, not column names: c08 goes to box 17 as
    // 01700, two decimals over five digits, and c09 to box 18, while boxes 07 and 08 stay at zero.
    // A negative amount gives its first position to an N, so -12.34 is N and sixteen digits.
    const QString p1 = QStringLiteral("<T20201000> ") + QStringLiteral("I") + declarante(6) + QStringLiteral("01012021")
                       + QStringLiteral("4511") + blancos(1) + blancos(2) + blancos(1) + blancos(1) + QStringLiteral("2")
                       + QStringLiteral("25   ") + QStringLiteral("0") + QStringLiteral("X") + ceros(51)
                       + QStringLiteral("00000000000600000")      // 04
                       + QStringLiteral("00000000000010050")      // 05
                       + ceros(17) + ceros(17) + ceros(17) + ceros(17)   // 06, 37, 07, 08
                       + QStringLiteral("00000000000010050")      // 38
                       + ceros(17)                                // 39
                       + QStringLiteral("00000000000610050")      // 13
                       + ceros(17) + ceros(17) + ceros(17)        // 44, 14, 45
                       + QStringLiteral("N0000000000001234")      // 46
                       + QStringLiteral("00000000000610050")      // 16
                       + QStringLiteral("01700")                  // 17
                       + ceros(17) + ceros(17) + ceros(17) + ceros(17)   // 47, 40, 48, 49
                       + QStringLiteral("00000000000103709")      // 18
                       + blancos(1) + blancos(175) + QStringLiteral("</T20201000>");
    const QString p2 = QStringLiteral("<T20202000> ") + ceros(180) + ceros(17) + QStringLiteral("00000000000015000")
                       + QStringLiteral("10000") + QStringLiteral("00000000000042000") + ceros(17)
                       + QStringLiteral("00000000000046709") + ceros(17) + QStringLiteral("00000000000046709")
                       + QStringLiteral("X") + QStringLiteral("ABC'1") + blancos(17) + QStringLiteral("00000000000000150")
                       + ceros(17) + ceros(17) + ceros(17) + QStringLiteral("00000000000000200") + ceros(17 * 6)
                       + QStringLiteral("X") + QStringLiteral("2020000012345") + blancos(34) + blancos(114)
                       + QStringLiteral("</T20202000>");
    ASSERT_EQ(p1.size(), 700);
    ASSERT_EQ(p2.size(), 700);
    EXPECT_EQ(fichero(6), trama(p1, p2));
}

TEST_P(Fichero202, ModalidadCSinImporteBorradorYNegativos)
{
    empresa202(7, "C", QStringLiteral("ES76207700240031025757"));
    guardado(7, {{QStringLiteral("c10"), 1000}, {QStringLiteral("hasta"), 1000}, {QStringLiteral("por1"), 17},
                 {QStringLiteral("c11"), 170}, {QStringLiteral("por2"), 21}, {QStringLiteral("c13"), 170},
                 {QStringLiteral("c15"), 170}, {QStringLiteral("c19"), 0}, {QStringLiteral("c03"), 0},
                 {QStringLiteral("gravamen"), QStringLiteral("9")}, {QStringLiteral("c01"), 5}});
    Guion g;
    // Printing no negatives: nothing to write.
    PeticionListado p = peticion(7, 7, "U", "N", "N");
    // The return value is 1 even when nothing is written, so only the folder tells the outcomes
    // apart.
    EXPECT_EQ(Gen202::GeneraFichero202(p), 1);
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
    // A draft: the file only.
    p = peticion(7, 7, "U");
    p.borrador = true;
    EXPECT_EQ(Gen202::GeneraFichero202(p), 1);
    // With c19 and c03 at zero the requested U turns into N and no account is written. Code 9 has
    // no rate text in this modality, hence five blanks, and the B before the last 175 blanks marks
    // the draft.
    const QString p1 = QStringLiteral("<T20201000> ") + QStringLiteral("N") + declarante(7) + QStringLiteral("01012021")
                       + QStringLiteral("4511") + blancos(5) + QStringLiteral("0") + blancos(5) + QStringLiteral("0")
                       + blancos(1) + ceros(51) + ceros(17 * 13) + ceros(107) + QStringLiteral("B") + blancos(175)
                       + QStringLiteral("</T20201000>");
    const QString p2 = QStringLiteral("<T20202000> ") + QStringLiteral("00000000000100000") + QStringLiteral("00000000000100000")
                       + QStringLiteral("01700") + QStringLiteral("00000000000017000") + ceros(17) + QStringLiteral("02100")
                       + ceros(17) + ceros(17 * 4) + QStringLiteral("00000000000017000") + ceros(17)
                       + QStringLiteral("00000000000017000") + QStringLiteral("10000") + ceros(17 * 5) + blancos(1)
                       + blancos(22) + ceros(187) + blancos(1) + blancos(13) + blancos(34) + blancos(114)
                       + QStringLiteral("</T20202000>");
    ASSERT_EQ(p1.size(), 700);
    ASSERT_EQ(p2.size(), 700);
    EXPECT_EQ(fichero(7), trama(p1, p2));
    // State and counter are read after both runs, so they cover the skipped return as well as the
    // draft.
    EXPECT_EQ(estado(7), QStringLiteral("GN"));
    EXPECT_EQ(ventanas, 0);
}

// There is a saved return but no company 8, so the run must report it, write no file and leave the
// row at GN, still returning 1.
TEST_P(Fichero202, SinDeclaranteSeDiceYNoSeMarca)
{
    guardado(8, {{QStringLiteral("c03"), 10}});
    Guion g;
    PeticionListado p = peticion(8, 8, "I");
    EXPECT_EQ(Gen202::GeneraFichero202(p), 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentran los datos del declarante de la empresa 8")));
    EXPECT_EQ(estado(8), QStringLiteral("GN"));
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(ventanas, 0);
}

// Repeats the tests for each engine that motores() lists, against the same expected frames.
INSTANTIATE_TEST_SUITE_P(Motores, Fichero202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
