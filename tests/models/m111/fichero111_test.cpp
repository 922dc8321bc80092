// The 111 AEAT file on both engines: one file per declarant NIF adding up the
// returns of the run's companies that the user may use, of the run's period
// kind; the frame worked out by hand from the page's table (positions and
// widths); the states after it; the older fixed records of a payroll declarant.

#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "data/registros_anuales.h"
#include "models/m111/entorno111.h"
#include "models/m111/fichero111.h"
#include "ui/acciones_principal.h"

#include <QDir>

namespace {

// Fillers of exactly n characters for the expected records: a text field is its value and the rest
// of its width, as 60 - 14 blanks after TALLERES NORTE.
QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
QString ceros(int n) { return QString(n, QLatin1Char('0')); }

// Gives each test an AEAT folder under the test's root and takes the place of the Frmerror window,
// keeping its last parameters and counting how often it is opened.
class Fichero111 : public Entorno111 {
protected:
    void SetUp() override
    {
        Entorno111::SetUp();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            ventana = p;
            ++ventanas;
            return QVariant();
        });
    }
    void TearDown() override
    {
        // The registered handler holds this, so it has to go before the fixture is destroyed.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno111::TearDown();
    }
    void prepara(const QString &apli, const QString &reg = QString())
    {
        empieza(apli, reg);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        // The value in memory points at carpeta, where ficheros() looks, while the INI entry holds
        // a different, Windows-style path.
        Mmain::Valores().RutaInter = carpeta;
    }
    QStringList ficheros() { return QDir(carpeta).entryList(QDir::Files); }
    // Joins the state and the lock into one text: GN is a generated, unlocked return and TS one
    // written to the file and locked. mensu is needed because a quarterly and a monthly return can
    // share period 2.
    QString estado(int emp, const QString &mensu)
    {
        return campo(QStringLiteral("SELECT list || bloqueo FROM mod111 WHERE emp = ? AND per = 2 AND mensu = ?"), {emp, mensu});
    }
    QString carpeta;
    QVariantMap ventana;
    int ventanas = 0;
};

TEST_P(Fichero111, UnFicheroPorNifSoloConLasEmpresasPermitidas)
{
    prepara(QStringLiteral("C"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("TALLERES NORTE"),
            {{QStringLiteral("iban2"), QStringLiteral("ES7620770024003102575766")}});
    empresa(4, QStringLiteral("C"), QStringLiteral("B00000003"), QString());
    // guardado works out box 28 and the result from these boxes. Both are 150.25, so 15025 is
    // expected again in boxes 28 and 30.
    guardado(3, 2, QStringLiteral("T"), {{1, 2}, {2, 1000.50}, {3, 150.25}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000003"));
    // The same NIF: a company the user may not use, and a monthly return of the same number.
    guardado(4, 2, QStringLiteral("T"), {{1, 1}, {2, 999}, {3, 99}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000003"));
    guardado(3, 2, QStringLiteral("M"), {{1, 1}, {2, 50}, {3, 7}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000003"));
    // The ban is on company 4 for user 005, so it has an effect only once that user is the current
    // one.
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("4"));
    usuario(QStringLiteral("005"));
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 99;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Domiciliacion"), QStringLiteral("U")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
                  {QStringLiteral("Efectivo"), QStringLiteral("N")}};
    // The call returns the number of files written and leaves the path of the file in p.fichero.
    EXPECT_EQ(Gen110::GeneraFichero111(p), 1);
    ASSERT_EQ(ficheros().size(), 1);
    EXPECT_EQ(p.fichero, QDir(carpeta).filePath(ficheros().first()));

    // Boxes: counts S 8, amounts D 17 (15 + 2); box 28 the stored sum; box 30 the result.
    QString cajas = QStringLiteral("00000002") + QStringLiteral("00000000000100050") + QStringLiteral("00000000000015025");
    // The first group is the one written above; these are the other eight, each a count and two
    // amounts at zero, 42 characters.
    for (int grupo = 1; grupo < 9; ++grupo)
        cajas += ceros(8) + ceros(17) + ceros(17);
    cajas += QStringLiteral("00000000000015025") + ceros(17);
    // The boxes start at position 108 and take 412 characters: nine groups of 42 and two amounts
    // of 17. The result is therefore at 520 and the IBAN at 552; the next test reads the page by
    // these offsets.
    const QString pagina = QStringLiteral("<T11101000> ") + QStringLiteral("U") + QStringLiteral("B00000003")
                           + QStringLiteral("TALLERES NORTE") + blancos(60 - 14) + blancos(20) + QStringLiteral("2021")
                           + QStringLiteral("2T") + cajas + QStringLiteral("00000000000015025") + blancos(1) + blancos(13)
                           + blancos(1) + QStringLiteral("ES7620770024003102575766") + blancos(10) + blancos(389)
                           + blancos(13) + QStringLiteral("</T11101000>");
    // Checks the expected text itself, so that a width miscounted here stops the test before the
    // file is compared.
    ASSERT_EQ(pagina.size(), 1000);
    // Exactly four characters: a shorter version number is padded with blanks and a longer one is
    // cut.
    const QString version = (Mmain::VersionNumero() + blancos(4)).left(4);
    // The lengths add up to 1346: opening tag 17, AUX block 311, page 1000 and closing tag 18. The
    // CR LF makes the last 2.
    const QString esperado = QStringLiteral("<T111020212T0000>") + QStringLiteral("<AUX>") + blancos(70) + version + blancos(4)
                             + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>") + pagina
                             + QStringLiteral("</T111020212T0000>") + QStringLiteral("\r\n");   // design row 16: CR LF
    // Latin-1 turns each byte into one character, so positions in the text are positions in the
    // file.
    EXPECT_EQ(QString::fromLatin1(BytesDe(p.fichero)), esperado);
    EXPECT_EQ(esperado.size(), 1346 + 2);
    // Only the return written passes to "T" and locked.
    EXPECT_EQ(estado(3, QStringLiteral("T")), QStringLiteral("TS"));
    EXPECT_EQ(estado(4, QStringLiteral("T")), QStringLiteral("GN"));
    EXPECT_EQ(estado(3, QStringLiteral("M")), QStringLiteral("GN"));
    EXPECT_EQ(ventanas, 1);
    EXPECT_TRUE(BytesDe(ComunI::FicheroRelacion()).contains(p.fichero.toUtf8()));
}

TEST_P(Fichero111, ResultadoNegativoComplementariaYAvisoDePerceptores)
{
    prepara(QStringLiteral("C"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("TALLERES NORTE"),
            {{QStringLiteral("iban2"), QStringLiteral("ES7620770024003102575766")}});
    // An amount without payees, and box 29 above the withholdings.
    guardado(3, 5, QStringLiteral("M"), {{2, 100}, {3, 10}, {29, 25}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000003"));
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 3;
    p.hastaEmpresa = 3;
    p.periodo = 5;
    p.mensu = QStringLiteral("M");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Domiciliacion"), QStringLiteral("U")}, {QStringLiteral("Complementaria"), QStringLiteral("S")},
                  {QStringLiteral("Justificante"), QStringLiteral("1110000012345")}};
    EXPECT_EQ(Gen110::GeneraFichero111(p), 1);
    // The missing payees give a warning only: the call above has still returned 1 and written the
    // file.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Empresa: 3 - Periodo: 5\nRdtos Trabajo NO tiene perceptores\n")});
    const QString t = QString::fromLatin1(BytesDe(p.fichero));
    // Skips the opening tag (17) and the AUX block (311), so the offsets below count from the
    // start of the page.
    const QString pagina = t.mid(17 + 311, 1000);
    EXPECT_TRUE(t.startsWith(QStringLiteral("<T1110202105")));
    // The option asked for U, but it gives way to N because the result is -15.
    EXPECT_EQ(pagina.mid(12, 1), QStringLiteral("N"));                  // result not above 0
    EXPECT_EQ(pagina.mid(106, 2), QStringLiteral("05"));
    // Box 29 follows the nine groups and box 28: 108 + 378 + 17 = 503.
    EXPECT_EQ(pagina.mid(503, 17), QStringLiteral("00000000000002500"));   // box 29
    // The negative result is written as zeros here, not as -15; the older records below do carry
    // the sign.
    EXPECT_EQ(pagina.mid(520, 17), ceros(17));                           // box 30
    // The mark of a complementary return and the 13 digits of the earlier receipt, one after the
    // other.
    EXPECT_EQ(pagina.mid(537, 14), QStringLiteral("X1110000012345"));
    EXPECT_EQ(pagina.mid(552, 34), blancos(34));                          // no IBAN without an amount to pay
}

TEST_P(Fichero111, SinDeclaracionesEnElRangoNadaQueEscribir)
{
    prepara(QStringLiteral("C"));
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 9;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    // With nothing stored the call returns 0, writes no file, gives one message naming the quarter
    // and the range, and does not open the result window.
    EXPECT_EQ(Gen110::GeneraFichero111(p), 0);
    EXPECT_TRUE(ficheros().isEmpty());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo 111 del trimestre 2 grabado para las empresas de "
                                                     "la 1 a la 9.\r\nNo se ha generado ningún fichero.")});
    EXPECT_EQ(ventanas, 0);
}

TEST_P(Fichero111, NominaDeHacienda31ConElDisenoAntiguo)
{
    prepara(QStringLiteral("N"), QStringLiteral("G"));
    // The company has no name of its own here; the row added by direccion holds the surname and
    // first name under the same NIF. The 31600 is what selects the older records.
    empresa111(7, QStringLiteral("12345678Z"), QString(), QString(), QStringLiteral("T"), QStringLiteral("31600"));
    direccion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA"), QString(), QStringLiteral("ANA"));
    guardado(7, 2, QStringLiteral("T"), {{1, 1}, {2, 500}, {3, 20}, {29, 32.5}}, QStringLiteral("G"), QStringLiteral("N"),
             QStringLiteral("12345678Z"));
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 7;
    p.hastaEmpresa = 7;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Gen110::GeneraFichero111(p), 1);
    const QByteArray t = BytesDe(p.fichero);
    // Three records of 250 and the two CR LF between them: 750 + 4. None follows the last record.
    ASSERT_EQ(t.size(), 754);
    EXPECT_TRUE(t.startsWith("07152021"));
    // The second record starts at 250 + 2 = 252. Its period field is 200 for the second quarter.
    EXPECT_EQ(t.mid(252, 11), QByteArray("17152021200"));
    // The result, 20 - 32.50, negative: "N" in the first position.
    EXPECT_EQ(t.mid(504 + 31, 15), QByteArray("N00000000001250"));
}

// The three records, field by field from their tables.
TEST_P(Fichero111, RegistrosAntiguosDeUnaPersona)
{
    prepara(QStringLiteral("N"), QStringLiteral("G"));
    Gen110::Declarante111 d;
    d.nif = QStringLiteral("12345678Z");
    // Lower case with a trailing blank, and a telephone with spaces below: the records must hold
    // GARCIA and 941234567.
    d.ape1 = QStringLiteral("garcia ");
    d.nombre = QStringLiteral("ANA");
    d.telefono = QStringLiteral("941 23 45 67");
    d.banco = QStringLiteral("20770024");
    d.cuenta = QStringLiteral("003102575766");
    const QString r0 = QStringLiteral("0715") + QStringLiteral("2021") + QStringLiteral("12345678Z")
                       + QStringLiteral("GARCIA ANA") + blancos(52) + QStringLiteral("00000") + blancos(6)
                       + QStringLiteral("00000") + blancos(12)
                       + QStringLiteral("00000000010000000100000000000000000000000000000000T") + QStringLiteral("941234567")
                       + QStringLiteral("GARCIA ANA") + blancos(60) + QStringLiteral("2021") + QStringLiteral("PRG000001");
    // The second surname is not set, yet its place between the commas stays: GARCIA, , ANA. The
    // bank and the account are joined into 20 digits.
    const QString r1 = QStringLiteral("1715") + QStringLiteral("2021") + QStringLiteral("200") + ceros(6)
                       + QStringLiteral("12345678Z") + QStringLiteral("GARCIA, , ANA") + blancos(27)
                       + QStringLiteral("00000000000000T") + QStringLiteral("941234567") + QStringLiteral("GARCIA ANA")
                       + blancos(30) + ceros(13) + blancos(2) + ceros(13) + QStringLiteral("20770024003102575766")
                       + QStringLiteral("0") + blancos(58) + QStringLiteral("2021") + QStringLiteral("PRG000001");
    QString r2 = QStringLiteral("2715") + QStringLiteral("2021") + QStringLiteral("200") + ceros(6) + QStringLiteral("12345678Z")
                 + QStringLiteral("0001") + blancos(1) + QStringLiteral("N00000000001250") + QStringLiteral("0000");
    // Eight groups of 20 characters. With the 50 before them and the 40 after, the record makes
    // 250.
    for (int i = 0; i < 8; ++i)
        r2 += blancos(1) + ceros(19);
    r2 += blancos(1) + ceros(15) + blancos(24);
    ASSERT_EQ(r0.size(), 250);
    ASSERT_EQ(r1.size(), 250);
    ASSERT_EQ(r2.size(), 250);
    // The amount -12.5 goes in as N and 14 digits of cents, 1250 padded with zeros.
    EXPECT_EQ(Gen110::RegistrosAntiguos111(d, 2, QStringLiteral("T"), QStringLiteral("T"), -12.5),
              r0 + QStringLiteral("\r\n") + r1 + QStringLiteral("\r\n") + r2);
    // November of a monthly run: "111" in 9-11, form 745; an entity: the first surname only, no bank.
    d.nif = QStringLiteral("B00000003");
    // d is reused: nombre still holds ANA, which must not appear for an entity, and cuenta still
    // has its digits, which must not appear without a bank.
    d.ape1 = QStringLiteral("TALLERES NORTE");
    d.banco.clear();
    const QString m = Gen110::RegistrosAntiguos111(d, 11, QStringLiteral("M"), QStringLiteral("M"), 10);
    EXPECT_EQ(m.mid(252, 11), QStringLiteral("17452021111"));
    EXPECT_EQ(m.mid(252 + 26, 40), QStringLiteral("TALLERES NORTE") + blancos(26));
    // The account field starts at 158 of the second record, after 26 of heading, 40 of name, 15, 9
    // of telephone, 40 of contact and 28 more.
    EXPECT_EQ(m.mid(252 + 158, 20), blancos(20));
}

TEST_P(Fichero111, NominaConUnNifRechazadoSigueYMuestraLoEscrito)
{
    prepara(QStringLiteral("N"), QStringLiteral("G"));
    // Companies 7 and 8 share a NIF; 8 has not generated its return: that NIF is refused.
    empresa111(7, QStringLiteral("B00000007"), QStringLiteral("GRUPO UNO"));
    empresa111(8, QStringLiteral("B00000007"), QString());
    empresa111(9, QStringLiteral("B00000009"), QStringLiteral("TALLERES DOS"));
    guardado(7, 2, QStringLiteral("T"), {{1, 1}, {2, 100}, {3, 15}}, QStringLiteral("G"), QStringLiteral("N"),
             QStringLiteral("B00000007"));
    guardado(9, 2, QStringLiteral("T"), {{1, 1}, {2, 200}, {3, 30}}, QStringLiteral("G"), QStringLiteral("N"),
             QStringLiteral("B00000009"));
    // The same request serves both runs; only the range of companies changes between them.
    PeticionListado p;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    {
        // The refused NIF's companies alone: its refusal, and nothing said of returns not
        // stored (company 7's is).
        Guion g;
        // This Guion lives only inside the block, so the messages of this run do not mix with
        // those of the next.
        p.desdeEmpresa = 7;
        p.hastaEmpresa = 8;
        EXPECT_EQ(Gen110::GeneraFichero111(p), 0);
        ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Imposible generar el fichero del modelo 111")));
        EXPECT_TRUE(ficheros().isEmpty());
        EXPECT_EQ(ventanas, 0);
    }
    Guion g;
    // The wider range takes in company 9, whose NIF is accepted. The refusal of the other NIF must
    // not stop the run.
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 99;
    // The refused NIF does not count: 1 is the file of company 9 alone.
    EXPECT_EQ(Gen110::GeneraFichero111(p), 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("Imposible generar el fichero del modelo 111")));
    ASSERT_EQ(ficheros().size(), 1);
    EXPECT_TRUE(BytesDe(p.fichero).contains("B00000009"));
    // Company 7 has its return stored, but it was not written, so it stays generated and unlocked.
    EXPECT_EQ(estado(7, QStringLiteral("T")), QStringLiteral("GN"));
    EXPECT_EQ(estado(9, QStringLiteral("T")), QStringLiteral("TS"));
    // The result list of what was written is shown.
    EXPECT_EQ(ventanas, 1);
    EXPECT_TRUE(BytesDe(ComunI::FicheroRelacion()).contains(p.fichero.toUtf8()));
}

// Runs every test of the fixture once for each engine that motores() gives, with NombreMotor
// naming each case.
INSTANTIATE_TEST_SUITE_P(Motores, Fichero111, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
