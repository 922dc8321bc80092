// The viewer of 303 files in the older fixed-position layout: the field
// decoders, the listing of a folder's files, and the window opened on a
// hand-built record (tests/fixtures/models/m303/registro_fijo_303.txt) as a
// person would use it.

#include "carpetas_prueba.h"
#include "app/entorno_app.h"
#include "data/valores_programa.h"
#include "models/m303/verfic303.h"
#include "models/m303/win/frmverfic303.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSet>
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

// Which design a record follows: a frame by the length of its page 01 and, in 2021,
// by its period; a line without tags is the older layout.
TEST(VerFic303, FormatoDelRegistro)
{
    const auto trama = [](int largo, const char *ano, const char *per) {
        QString p1 = QStringLiteral("<T30301000> I") + QStringLiteral("B00000001") + QString(80, QLatin1Char(' '))
                   + QString::fromLatin1(ano) + QString::fromLatin1(per);
        return QStringLiteral("<T3030") + QString::fromLatin1(ano) + QString::fromLatin1(per) + QStringLiteral("0000><AUX></AUX>")
             + p1.leftJustified(largo - 12) + QStringLiteral("</T30301000>");
    };
    const struct {
        QString registro;
        Formato esperado;
    } casos[] = {
        {trama(1464, "2021", "1T"), Formato::Diseno2021},
        {trama(1464, "2021", "06"), Formato::Diseno2021},
        {trama(1464, "2021", "2T"), Formato::Diseno2021},
        {trama(1464, "2021", "3T"), Formato::Diseno2021Segundo},
        {trama(1464, "2021", "07"), Formato::Diseno2021Segundo},
        {trama(1464, "2021", "4T"), Formato::Diseno2021Segundo},
        {trama(1442, "2020", "4T"), Formato::Diseno2020},
        {trama(1442, "2019", "01"), Formato::Diseno2020},
        {fijo(10, QStringLiteral("I")), Formato::Antiguo},
        {QString(), Formato::Antiguo},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatoDe(c.registro), c.esperado) << c.registro.left(30).toStdString();

    // Each design's fields stay inside their page and do not overlap.
    const struct {
        Formato f;
        int largo01, largo03;
    } disenos[] = {{Formato::Diseno2020, 1442, 1139}, {Formato::Diseno2021, 1464, 1079}, {Formato::Diseno2021Segundo, 1464, 1079}};
    for (const auto &d : disenos) {
        QHash<QString, int> fin;
        QSet<QString> controles;
        for (const CampoVisor &c : Diseno(d.f)) {
            EXPECT_GE(c.posicion, fin.value(c.pagina)) << c.control.toStdString();
            fin[c.pagina] = std::max(fin.value(c.pagina), c.posicion + c.longitud);
            EXPECT_FALSE(controles.contains(c.control)) << c.control.toStdString();
            controles.insert(c.control);
        }
        EXPECT_LE(fin.value(QStringLiteral("01")), d.largo01 - 12);
        EXPECT_LE(fin.value(QStringLiteral("03")), d.largo03 - 12);
    }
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
// The list stays where it is when its first click shows the panel: a first double
// click on a file opens it.
TEST_F(VentanaVerFic303, ElPrimerDobleClicAbreElFichero)
{
    const QString nombre = QStringLiteral("2021_303_1T_C_B12345674TALLERES_NORTE_SL.TXT");
    copiaFixture(nombre);
    Guion g;
    frmVerFic303 w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ListaFicheros();
    w.Truta->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(w.PicDatosTipo1->isVisible());
    const QRect antes(w.ListView1->mapTo(&w, QPoint(0, 0)), w.ListView1->size());
    const QPoint sitio = w.ListView1->visualItemRect(w.ListView1->item(0)).center();
    QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, sitio);
    QApplication::processEvents();
    EXPECT_TRUE(w.PicDatosTipo1->isVisible());
    EXPECT_EQ(QRect(w.ListView1->mapTo(&w, QPoint(0, 0)), w.ListView1->size()), antes);
    QTest::mouseDClick(w.ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, sitio);
    EXPECT_EQ(w.LblTipoRegistro->text(), nombre);
}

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
    // The chooser of the box's magnifier: "Cancelar" keeps the folder shown.
    g.respondeCarpeta(QString());
    Q_EMIT w.Truta->Lupa(0);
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
