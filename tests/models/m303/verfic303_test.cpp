// The viewer of 303 files in the older fixed-position layout: the field
// decoders, the listing of a folder's files, and the window opened on a
// hand-built record (tests/fixtures/models/m303/registro_fijo_303.txt) as a
// person would use it.

#include "app/entorno_app.h"
#include "data/valores_programa.h"
#include "models/m303/verfic303.h"
#include "models/m303/win/frmverfic303.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace VerFic303;

QString fijo(int posicion, const QString &texto, int longitud = 0)
{
    // A record with the text at its position and blanks before it.
    return QString(posicion - 1, QLatin1Char(' ')) + texto + QString(longitud, QLatin1Char(' '));
}

TEST(VerFic303, ImportesConSignoYDecimales)
{
    const struct {
        QString campo;
        double esperado;
    } casos[] = {
        {QStringLiteral("N0000000000012345"), -123.45},
        {QStringLiteral("00000000000012345"), 123.45},
        {QStringLiteral(" 0000000000012345"), 123.45},
        {QStringLiteral("                 "), 0},
        {QStringLiteral("0 000 00000012345"), 123.45},     // blanks do not count
        {QStringLiteral("00000012X45000000"), 0.12},       // reading stops at the first non-digit
        {QStringLiteral("0ABC"), 0},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(ImporteCampo(c.campo, 2, 1, 17, true), c.esperado) << c.campo.toStdString();
    // Rates: a sign character and four digits.
    EXPECT_DOUBLE_EQ(ImporteCampo(QStringLiteral("02100"), 2, 1, 5, true), 21);
    EXPECT_DOUBLE_EQ(ImporteCampo(QStringLiteral("N2100"), 2, 1, 5, true), -21);
    // An unsigned field of the current design: its first digit stands in the sign position.
    EXPECT_DOUBLE_EQ(ImporteCampo(QStringLiteral("10000"), 2, 1, 5, true), 100);
    // Without the sign position the whole field is digits; no decimals divides by 1.
    EXPECT_DOUBLE_EQ(ImporteCampo(QStringLiteral("12345"), 0, 1, 5, false), 12345);
    // A field past the end of the record.
    EXPECT_DOUBLE_EQ(ImporteCampo(QStringLiteral("123"), 2, 10, 17, true), 0);
}

TEST(VerFic303, ListasDeCodigosYFecha)
{
    EXPECT_EQ(TextoTipoDeclaracion(QStringLiteral("c")), QStringLiteral("C (solicitud de compensación) "));
    EXPECT_EQ(TextoTipoDeclaracion(QStringLiteral("C")), QStringLiteral("C (solicitud de compensación) "));
    EXPECT_EQ(TextoTipoDeclaracion(QStringLiteral("N")), QStringLiteral("N (resultado cero)"));
    EXPECT_EQ(TextoTipoDeclaracion(QStringLiteral("U")), QStringLiteral("U (domiciliacion del ingreso en CCC) "));
    EXPECT_EQ(TextoTipoDeclaracion(QStringLiteral("X")), QString());
    EXPECT_EQ(TextoDevolucionMensual(QStringLiteral("2")), QStringLiteral("2- NO"));
    EXPECT_EQ(TextoDevolucionMensual(QStringLiteral("0")), QString());
    EXPECT_EQ(TextoSiNo(QStringLiteral("0")), QStringLiteral("0- NO"));
    EXPECT_EQ(TextoSiNo(QStringLiteral("2")), QString());
    EXPECT_EQ(TextoFormaPago(QStringLiteral("2")), QStringLiteral("2 Adeudo en Cuenta "));
    EXPECT_EQ(TextoFormaPago(QStringLiteral("a")), QString());
    EXPECT_EQ(TextoFecha(QStringLiteral("15Marzo     2008")), QStringLiteral("15 de Marzo      de 2008"));
    EXPECT_EQ(TextoFecha(QString()), QStringLiteral(" de  de "));
}

// A record of 900 characters: every field up to the receipt number of the earlier
// return (cut to its 3 characters present); the place empty; the date only " de ".
TEST(VerFic303, RegistroCorto)
{
    const QString r = fijo(898, QStringLiteral("303"));
    ASSERT_EQ(r.size(), 900);
    QHash<QString, QString> t;
    for (const CampoVisor &c : Diseno())
        t.insert(c.control, TextoCampo(c, r));
    EXPECT_EQ(t.value(QStringLiteral("TNJusAnt")), QStringLiteral("303"));
    EXPECT_EQ(t.value(QStringLiteral("TLocalidad")), QString());
    EXPECT_EQ(t.value(QStringLiteral("TFecha")), QStringLiteral(" de  de "));
    EXPECT_EQ(t.value(QStringLiteral("TTipoSoporte")), QString());
    // The layout reads nothing after position 1342 and its fields do not overlap.
    int fin = 0;
    for (const CampoVisor &c : Diseno()) {
        EXPECT_GE(c.posicion, fin) << c.control.toStdString();
        fin = c.posicion + c.longitud;
    }
    EXPECT_EQ(fin, 1343);
}

// A file as this program writes it (the 2021 design: tagged frame and pages), built by
// hand from the agency's record design, shown box by box through the older layout.
TEST(VerFic303, FicheroDelDisenoVigente)
{
    // Page 01: 1,464 positions with both tags.
    QString p1 = QStringLiteral("<T30301000> I") + QStringLiteral("B00000001")
               + QStringLiteral("TALLERES UNO SL").leftJustified(80) + QStringLiteral("2021") + QStringLiteral("1T");
    p1 = p1.leftJustified(1464 - 12) + QStringLiteral("</T30301000>");
    const auto pon = [](QString &p, int posicion, const QString &v) { p.replace(posicion - 1, v.size(), v); };
    pon(p1, 110, QStringLiteral("2"));                    // no monthly refund
    pon(p1, 208, QStringLiteral("00000000000100000"));    // [07] base 1,000.00
    pon(p1, 225, QStringLiteral("02100"));                // [08] 21.00 %
    pon(p1, 230, QStringLiteral("00000000000021000"));    // [09] 210.00
    pon(p1, 247, QStringLiteral("00000000000050000"));    // [10] intra-EU acquisitions 500.00
    pon(p1, 264, QStringLiteral("00000000000010500"));    // [11] 105.00
    pon(p1, 500, QStringLiteral("00000000000031500"));    // [27] 315.00
    pon(p1, 534, QStringLiteral("00000000000008400"));    // [29] 84.00
    pon(p1, 806, QStringLiteral("00000000000008400"));    // [45] 84.00
    pon(p1, 823, QStringLiteral("00000000000023100"));    // [46] 231.00
    QString p3 = QStringLiteral("<T30303000>").leftJustified(1079 - 12) + QStringLiteral("</T30303000>");
    pon(p3, 12, QStringLiteral("00000000000210000"));     // [59] 2,100.00
    pon(p3, 250, QStringLiteral("10000"));                // [65] 100.00 %
    pon(p3, 255, QStringLiteral("00000000000023100"));    // [66] 231.00
    pon(p3, 357, QStringLiteral("00000000000023100"));    // [69]
    pon(p3, 391, QStringLiteral("00000000000023100"));    // [71] 231.00 to pay
    const QString registro = QStringLiteral("<T303020211T0000><AUX>") + QString(50, QLatin1Char(' '))
                           + QStringLiteral("</AUX>") + p1 + p3 + QStringLiteral("</T303020211T0000>");
    ASSERT_TRUE(EsDisenoVigente(registro));
    EXPECT_FALSE(EsDisenoVigente(fijo(10, QStringLiteral("I"))));

    const QString r = EnDisenoAntiguo(registro);
    QHash<QString, QString> t;
    for (const CampoVisor &c : Diseno())
        t.insert(c.control, c.clase == Clase::Importe ? QString::number(ImporteCampo(r, 2, c.posicion, c.longitud, true), 'f', 2)
                                                      : TextoCampo(c, r).trimmed());
    EXPECT_EQ(t.value(QStringLiteral("TTipoSoporte")), QStringLiteral("I (ingreso)"));
    EXPECT_EQ(t.value(QStringLiteral("TNifDeclarante")), QStringLiteral("B00000001"));
    EXPECT_EQ(t.value(QStringLiteral("TNombreDeclarante")), QStringLiteral("TALLERES UNO SL"));
    EXPECT_EQ(t.value(QStringLiteral("TDevMensual")), QStringLiteral("2- NO"));
    EXPECT_EQ(t.value(QStringLiteral("TEjercicio")), QStringLiteral("2021"));
    EXPECT_EQ(t.value(QStringLiteral("TPeriodo")), QStringLiteral("1T"));
    const QList<QPair<const char *, const char *>> importes = {
        {"TBaseImponible3", "1000.00"}, {"TTipo3", "21.00"},      {"TCuota3", "210.00"},
        {"TBaseImponible7", "500.00"},  {"TCuota7", "105.00"},    {"TTotalDevengo", "315.00"},
        {"TCuotaDed1", "84.00"},        {"TTotalDeducible", "84.00"}, {"TDiferencia", "231.00"},
        {"TPorEstado", "100.00"},       {"TAtribEstado", "231.00"}, {"TEntregaIntra", "2100.00"},
        {"TResLiq48", "231.00"},        {"TImpIng", "231.00"},     {"TImpDevol", "0.00"},
        {"TBaseImponible1", "0.00"},
    };
    for (const auto &[control, valor] : importes)
        EXPECT_EQ(t.value(QString::fromLatin1(control)), QString::fromLatin1(valor)) << control;
    EXPECT_EQ(t.value(QStringLiteral("TSinAct")), QStringLiteral("0- NO"));
    EXPECT_EQ(t.value(QStringLiteral("TCompement")), QStringLiteral("0- NO"));
    // A record of the older layout goes through as it stands.
    EXPECT_EQ(EnDisenoAntiguo(fijo(10, QStringLiteral("I"))), fijo(10, QStringLiteral("I")));
}

TEST(VerFic303, PeriodosYPatron)
{
    EXPECT_EQ(Periodos().size(), 17);
    EXPECT_EQ(PeriodoElegido(0), QStringLiteral("T"));
    EXPECT_EQ(PeriodoElegido(1), QStringLiteral("1T"));
    EXPECT_EQ(PeriodoElegido(5), QStringLiteral("01"));
    EXPECT_EQ(PeriodoElegido(16), QStringLiteral("12"));
    EXPECT_EQ(PatronFicheros(2021, 1, QStringLiteral("C")), QStringLiteral("2021_303_1T_C_*.txt"));
    EXPECT_EQ(PatronFicheros(2021, 0, QStringLiteral("C")), QStringLiteral("2021_303_*.txt"));
}

TEST(VerFic303, UltimaLineaDelFichero)
{
    QTemporaryDir d;
    auto escribe = [&](const char *nombre, const QByteArray &bytes) {
        QFile f(d.filePath(QString::fromLatin1(nombre)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    bool existe = false;
    EXPECT_EQ(LeeRegistro(escribe("a.txt", "uno\r\ndos\r\n"), &existe), QStringLiteral("dos"));
    EXPECT_TRUE(existe);
    EXPECT_EQ(LeeRegistro(escribe("b.txt", "uno\rdos\rtres"), &existe), QStringLiteral("tres"));
    EXPECT_EQ(LeeRegistro(escribe("c.txt", ""), &existe), QString());
    EXPECT_EQ(LeeRegistro(d.filePath(QStringLiteral("no.txt")), &existe), QString());
    EXPECT_FALSE(existe);
}

class VentanaVerFic303 : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = std::make_unique<EntornoApp>();
        Mmain::Valores().Apli = QStringLiteral("C");
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        Mmain::Valores().RutaInter = carpeta;
    }
    void TearDown() override
    {
        CierraVentanas();
        e.reset();
    }
    void copiaFixture(const QString &nombre)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KARDO_FIXTURES_DIR "/models/m303/registro_fijo_303.txt"),
                                QDir(carpeta).filePath(nombre)));
    }
    void vacio(const QString &nombre)
    {
        QFile f(QDir(carpeta).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QStringList lista(frmVerFic303 &w)
    {
        QStringList r;
        for (int i = 0; i < w.ListView1->count(); ++i)
            r << w.ListView1->item(i)->text();
        return r;
    }
    std::unique_ptr<EntornoApp> e;
    QString carpeta;
};

// A person picks the period, lists the folder and opens a file: its last line is
// shown box by box.
TEST_F(VentanaVerFic303, MuestraLosCamposDeUnRegistroFijo)
{
    const QString nombre = QStringLiteral("2021_303_1T_C_B12345674TALLERES_NORTE_SL.TXT");
    copiaFixture(nombre);
    vacio(QStringLiteral("2021_303_2T_C_B00000002OTRA.txt"));
    vacio(QStringLiteral("2021_303_1T_O_B00000003KEX.txt"));      // another application
    vacio(QStringLiteral("2020_303_1T_C_B00000004ANTERIOR.txt")); // another year
    vacio(QStringLiteral("2021_390_0A_C_B00000005.txt"));         // another model

    Guion g;
    frmVerFic303 w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.Truta->text(), QDir::toNativeSeparators(carpeta));
    EXPECT_EQ(w.cmbPer->currentText(), QStringLiteral("TODOS"));
    EXPECT_FALSE(w.PicDatosTipo1->isVisible());

    w.ListaFicheros();
    EXPECT_EQ(lista(w), (QStringList{nombre, QStringLiteral("2021_303_2T_C_B00000002OTRA.txt")}));
    w.cmbPer->setCurrentIndex(1);
    w.Truta->setFocus();
    QTest::keyClick(w.Truta, Qt::Key_Return);
    EXPECT_EQ(lista(w), QStringList{nombre});
    EXPECT_TRUE(w.ListView1->hasFocus());
    EXPECT_TRUE(w.PicDatosTipo1->isVisible());
    EXPECT_EQ(w.LblTipoRegistro->text(), QString());

    w.ListView1->setCurrentRow(0);
    QTest::keyClick(w.ListView1, Qt::Key_Return);
    EXPECT_EQ(w.LblTipoRegistro->text(), nombre);
    auto texto = [&](const char *c) { return w.Caja(QString::fromLatin1(c))->text(); };
    auto importe = [&](const char *c) { return qobject_cast<txtNum *>(w.Caja(QString::fromLatin1(c)))->Valor(); };
    EXPECT_EQ(texto("TTipoSoporte"), QStringLiteral("I (ingreso) "));
    EXPECT_EQ(texto("TNifDeclarante"), QStringLiteral("B12345674"));
    EXPECT_EQ(texto("TNombreDeclarante"), QStringLiteral("TALLERES NORTE SL").leftJustified(45));
    EXPECT_EQ(texto("TDevMensual"), QStringLiteral("2- NO"));
    EXPECT_EQ(texto("TEjercicio"), QStringLiteral("2021"));
    EXPECT_EQ(texto("TPeriodo"), QStringLiteral("1T"));
    EXPECT_DOUBLE_EQ(importe("TBaseImponible1"), 100);
    EXPECT_DOUBLE_EQ(importe("TTipo1"), 4);
    EXPECT_DOUBLE_EQ(importe("TCuota1"), 4);
    EXPECT_DOUBLE_EQ(importe("TBaseImponible2"), -123.45);
    EXPECT_DOUBLE_EQ(importe("TTipo2"), -21);
    EXPECT_DOUBLE_EQ(importe("TCuota2"), 0);
    EXPECT_DOUBLE_EQ(importe("TBaseImponible3"), 1000);
    EXPECT_DOUBLE_EQ(importe("TTipo3"), 21);
    EXPECT_DOUBLE_EQ(importe("TCuota3"), 210);
    EXPECT_DOUBLE_EQ(importe("TTotalDevengo"), 214);
    EXPECT_DOUBLE_EQ(importe("TCuotaDed1"), 21);
    EXPECT_DOUBLE_EQ(importe("TPorEstado"), 50);
    EXPECT_DOUBLE_EQ(importe("TCCompAnt"), 30);
    EXPECT_DOUBLE_EQ(importe("TResultado46"), 163);
    EXPECT_EQ(texto("TSinAct"), QStringLiteral("0- NO"));
    EXPECT_EQ(texto("TFPago"), QStringLiteral("3 Domiciliación "));
    EXPECT_DOUBLE_EQ(importe("TImpIng"), 163);
    EXPECT_EQ(texto("TCCCIng"), QStringLiteral("20770024003102575766"));
    EXPECT_EQ(texto("TCompement"), QStringLiteral("1- SI"));
    EXPECT_EQ(texto("TNJusAnt"), QStringLiteral("3030000000001"));
    EXPECT_EQ(texto("TLocalidad"), QStringLiteral("VALENCIA        "));
    EXPECT_EQ(texto("TFecha"), QStringLiteral("15 de Marzo      de 2008"));
    // The amounts show as the family's number box shows them.
    EXPECT_EQ(w.Caja(QStringLiteral("TBaseImponible2"))->text(), QStringLiteral("-123,45"));
    EXPECT_TRUE(g.mostrados().isEmpty());

    // One screenshot of the window as a person sees it, when asked for.
    const QByteArray capturas = qgetenv("KARDO_CAPTURAS");
    if (!capturas.isEmpty()) {
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmverfic303.png"));
    }

    // A file removed between the listing and the opening: the message, an empty record.
    QFile::remove(QDir(carpeta).filePath(nombre));
    QTest::keyClick(w.ListView1, Qt::Key_Return);
    EXPECT_TRUE(g.contiene(QStringLiteral("El fichero especificado no existe")));
    EXPECT_EQ(texto("TTipoSoporte"), QString());
    EXPECT_DOUBLE_EQ(importe("TBaseImponible1"), 0);
    EXPECT_EQ(texto("TFecha"), QStringLiteral(" de  de "));
}

// A folder that does not exist: the message, an empty list and the folder chooser,
// whose choice (empty when cancelled) goes into the folder box; under the
// per-year option the window starts at the year's 303 folder.
TEST_F(VentanaVerFic303, RutaQueNoExisteYCarpetaPorEjercicio)
{
    Guion g;
    g.respondeCarpeta(QString());
    frmVerFic303 w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Truta->setText(QDir::toNativeSeparators(carpeta + QStringLiteral("/NO")));
    w.ListaFicheros();
    EXPECT_TRUE(g.contiene(QStringLiteral("La ruta especificada no es correcta")));
    EXPECT_EQ(w.ListView1->count(), 0);
    EXPECT_EQ(w.Truta->text(), QString());
    // Enter in the empty box opens the chooser again.
    g.respondeCarpeta(carpeta);
    QTest::keyClick(w.Truta, Qt::Key_Return);
    EXPECT_EQ(w.Truta->text(), QDir::toNativeSeparators(carpeta));

    e->iniFamilia(QStringLiteral("CarSep"), QStringLiteral("S"));
    frmVerFic303 otra;
    EXPECT_EQ(otra.Truta->text(), QDir::toNativeSeparators(carpeta + QStringLiteral("/2021/303")));
}

// The main window's menu opens it by name.
TEST_F(VentanaVerFic303, RegistradaPorSuNombre)
{
    EXPECT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("frmVerFic303")));
    EXPECT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("FrmCodE303")));
}

}
