// "Editar Ficheros 303" on the files this program writes: a return stored by hand,
// its frame written by the 303 file writer for a first-half and a second-half
// 2021 period and for 2020, then opened in the viewer as a person would. The
// boxes expected are the stored amounts put in the boxes of each design by hand.

#include "models/m303/entorno_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/m303/verfic303.h"
#include "models/m303/win/frmverfic303.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Gen303::DatosTrama303;

// Runs a stored return through writer and viewer once per design: the row goes into the database,
// is loaded into a Cls303, becomes a text file in a temporary folder, and is opened by keyboard in
// frmVerFic303. The form must then recognise the design from the record and show each amount in
// that design's box. All cases share one database, one folder and the current edition, so later
// cases run with the rows and files of earlier ones still present.
class VerFic303Disenos : public EntornoFichero303 {};

// The amounts stored in the return (Mod303 columns) and the box each design puts them in.
const QVariantMap kCajas{
    {QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("c01"), 100}, {QStringLiteral("c03"), 4},
    {QStringLiteral("CBIva21"), 1000}, {QStringLiteral("CCIva21"), 210}, {QStringLiteral("c21"), 214},
    {QStringLiteral("c22"), 500}, {QStringLiteral("c23"), 105}, {QStringLiteral("c36"), -8},
    {QStringLiteral("c37"), 97}, {QStringLiteral("c38"), 117}, {QStringLiteral("C64"), 117},
    {QStringLiteral("c42"), 2020}, {QStringLiteral("c43"), 50}, {QStringLiteral("c44"), 300},
    {QStringLiteral("C120"), 200}, {QStringLiteral("C122"), 100}, {QStringLiteral("C123"), 30},
    {QStringLiteral("C124"), -20}, {QStringLiteral("c46"), 117}, {QStringLiteral("ingre"), 117}};

// The period appears twice because the two forms are used apart: per is the number stored in the
// row and used as the combo index, periodo the text that goes into the record and the file name,
// as 3 and "3T".
struct Caso {
    const char *nombre;
    int ano, per;
    const char *periodo;
    VerFic303::Formato formato;
    QList<QPair<const char *, double>> cajas;   // box control, amount shown
    QStringList ausentes;                        // boxes the design does not have
};

TEST_P(VerFic303Disenos, CadaDisenoMuestraSusCasillas)
{
    // The amounts agree with each other: 4 + 210 = 214 in box 27, 105 - 8 = 97 in box 45, and 214
    // - 97 = 117 in box 46. Boxes 02, 08 and 65 (4, 21 and 100) have no entry of their own in
    // kCajas.
    const QList<QPair<const char *, double>> comunes{
        {"TCasilla01", 100},  {"TCasilla02", 4},    {"TCasilla03", 4},    {"TCasilla07", 1000}, {"TCasilla08", 21},
        {"TCasilla09", 210},  {"TCasilla04", 0},    {"TCasilla27", 214},  {"TCasilla28", 500},  {"TCasilla29", 105},
        {"TCasilla44", -8},   {"TCasilla45", 97},   {"TCasilla46", 117},  {"TCasilla59", 2020}, {"TCasilla60", 50},
        {"TCasilla64", 117},  {"TCasilla65", 100},  {"TCasilla66", 117},  {"TCasilla69", 117},  {"TCasilla71", 117},
    };
    const QList<QPair<const char *, double>> primera{{"TCasilla61", 300}};
    const QList<QPair<const char *, double>> segunda{
        {"TCasilla120", 200}, {"TCasilla122", 100}, {"TCasilla123", 30}, {"TCasilla124", -20}};
    // The two 2021 cases differ in design only through the period, so they show that the year
    // alone does not settle it. The ausentes lists hold boxes that belong to another design.
    const Caso casos[] = {
        {"2021 1T", 2021, 1, "1T", VerFic303::Formato::Diseno2021, comunes + primera,
         {QStringLiteral("TCasilla120"), QStringLiteral("TCasilla67")}},
        {"2021 3T", 2021, 3, "3T", VerFic303::Formato::Diseno2021Segundo, comunes + segunda,
         {QStringLiteral("TCasilla61"), QStringLiteral("TCasilla67")}},
        {"2020 1T", 2020, 1, "1T", VerFic303::Formato::Diseno2020, comunes + primera,
         {QStringLiteral("TCasilla120"), QStringLiteral("TCasilla110")}},
    };
    QTemporaryDir carpeta;
    Mmain::Valores().Apli = QStringLiteral("C");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The edition is shared state, so it is set before the row is stored and the record
        // loaded, and empieza runs again after each change. The second 2021 case keeps the edition
        // of the first.
        if (c.ano != Edition::actual().ano()) {
            Edition::establece(Edition(c.ano));
            empieza(QStringLiteral("C"));
        }
        version(QStringLiteral("21.0304"));
        QVariantMap cajas = kCajas;
        // Works on a copy, so kCajas stays whole for the other cases; the 2020 design has none of
        // these four boxes.
        if (c.ano == 2020)
            for (const char *k : {"C120", "C122", "C123", "C124"})
                cajas.remove(QString::fromLatin1(k));
        // Company 3, the period and "T" must match the key given to DatosPeriodo below, or the
        // load would not find this row.
        fila303(3, c.per, QStringLiteral("T"), cajas, c.ano);
        Cls303 r(Edition(c.ano));
        ASSERT_TRUE(r.DatosPeriodo(3, c.per, QStringLiteral("T"), true));
        // These values are handed to the writer beside the loaded return. One declarant block
        // serves both layouts: the 16 characters of the name fit in the first 60, and the padding
        // leaves the next 20 blank.
        DatosTrama303 d;
        // 2020: surnames or company name in 60, the name in 20; 2021: one field of 80.
        d.bloqueDeclarante = QStringLiteral("B00000003") + QStringLiteral("TALLERES TRES SL").leftJustified(80);
        d.tipoDeclaracion = QStringLiteral("I");
        d.periodo = QString::fromLatin1(c.periodo);
        d.periodoEjecucion = c.per;
        d.mensu = QStringLiteral("T");
        d.iban = QStringLiteral("ES7620770024003102575766");
        const QString nombre = QStringLiteral("%1_303_%2_C_B00000003.txt").arg(c.ano).arg(QString::fromLatin1(c.periodo));
        ASSERT_TRUE(TextoAnsi::EscribeArchivo(carpeta.filePath(nombre), Gen303::Registro303(r, d)));
        // Optional copy for looking at by hand; its result does not affect the test. QFile::copy
        // does not overwrite, so a file already there under that name is kept.
        if (const QByteArray capturas = qgetenv("KARDO_CAPTURAS"); !capturas.isEmpty())
            QFile::copy(carpeta.filePath(nombre), QString::fromLocal8Bit(capturas) + QLatin1Char('/') + nombre);

        Guion g;
        frmVerFic303 w;
        w.show();
        w.Truta->setText(QDir::toNativeSeparators(carpeta.path()));
        w.cmbPer->setCurrentIndex(c.per);
        w.ListaFicheros();
        // One entry is expected although files pile up in the folder: by the 2020 case it also
        // holds 2021 1T and 2021 3T, so the list has to select by year as well as by period.
        ASSERT_EQ(w.ListView1->count(), 1);
        w.ListView1->setFocus();
        w.ListView1->setCurrentRow(0);
        QTest::keyClick(w.ListView1, Qt::Key_Return);
        EXPECT_TRUE(g.mostrados().isEmpty());
        EXPECT_EQ(VerFic303::FormatoDe(w.Registro()), c.formato);
        EXPECT_TRUE(w.LblTipoRegistro->text().startsWith(nombre));
        // A missing box gives a marker text, so the comparison fails with a readable message
        // instead of dereferencing a null pointer.
        auto texto = [&](const char *control) {
            QLineEdit *e = w.Caja(QString::fromLatin1(control));
            return e ? e->text() : QStringLiteral("<ninguna>");
        };
        EXPECT_EQ(texto("TTipoSoporte"), QStringLiteral("I (ingreso) "));
        EXPECT_EQ(texto("TNifDeclarante"), QStringLiteral("B00000003"));
        EXPECT_EQ(texto("TNombreDeclarante").trimmed(), QStringLiteral("TALLERES TRES SL"));
        EXPECT_EQ(texto("TEjercicio"), QString::number(c.ano));
        EXPECT_EQ(texto("TPeriodo"), QString::fromLatin1(c.periodo));
        EXPECT_EQ(texto("TCompement"), QStringLiteral("NO"));
        // The cast gives null when the box is missing or is not numeric; the assertion then ends
        // the whole test, remaining cases included, before Valor is called.
        for (const auto &[control, valor] : c.cajas) {
            auto *n = qobject_cast<txtNum *>(w.Caja(QString::fromLatin1(control)));
            ASSERT_TRUE(n) << control;
            EXPECT_DOUBLE_EQ(n->Valor(), valor) << control;
        }
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(w.Caja(a)) << a.toStdString();
        const QByteArray capturas = qgetenv("KARDO_CAPTURAS");
        // Only the second-half design is captured. The record is opened again after the resize,
        // and pending events are processed so that the image shows the finished layout.
        if (!capturas.isEmpty() && c.per == 3) {
            w.resize(1360, 860);
            QApplication::processEvents();
            QTest::keyClick(w.ListView1, Qt::Key_Return);
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmverfic303_3t.png"));
        }
        w.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, VerFic303Disenos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

} // namespace
