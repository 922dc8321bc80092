// The 340 file viewer: the readers and captions of its tables, and the window
// offscreen on a file written by the generation (declarant, book E, R and U lines),
// a short line and a line of an unknown book.

#include "models/m340/entorno340.h"
#include "models/m340/gen340.h"
#include "models/m340/verfic340.h"
#include "models/m340/win/frmverfic340.h"
#include "models/comun/fichero_aeat.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/ventana_prueba.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QToolButton>

namespace {

using VerFic340::Panel;

// Builds a fixed-width record of blanks and lays each text at its 1-based position, as record
// layouts count columns: {58, "C"} lands at index 57. Each replacement takes out as many
// characters as it puts in, so the length stays at largo as long as the text ends inside it; where
// two fields overlap, the later one wins.
QString linea(std::initializer_list<std::pair<int, QString>> campos, int largo = 500)
{
    QString r(largo, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

// Reads a field the way the panel does: looks its caption up in the panel's table and formats the
// record with that entry. An unknown caption fails the test but doesn't stop it, so a mistyped
// caption can't pass as a field that is merely empty.
QString campo(Panel p, const QString &etiqueta, const QString &l)
{
    for (const VerFic340::CampoVisor &c : VerFic340::Campos(p))
        if (c.etiqueta == etiqueta)
            return VerFic340::Muestra(c, l);
    ADD_FAILURE() << etiqueta.toStdString();
    return QString();
}

TEST(VerFic340, LectoresYTextos)
{
    // The default locale is global to the process, so it is put back to C on the last line. Only
    // EXPECTs stand in between, and a failed one doesn't leave the test, so the reset is reached.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // One record serves several readers. "CS" fills positions 121 and 122, so both declaration
    // marks are set and the one at 121 must win. The amounts take 18 characters each: 147 to 164
    // with a leading N, 165 to 182 with digits alone. The nine characters at 391 end at 399, right
    // before the 16 of the code at 400, so a reader off by one would mix the two.
    const QString l = linea({{1, "1340"}, {58, "C"}, {121, "CS"}, {136, "0A"}, {147, "N00000000000000150"},
                             {165, "000000000000000150"}, {101, "00000000"}, {400, "ABCD1234EFGH5678"}, {391, "12345678Z"}});
    EXPECT_EQ(VerFic340::LeeImporte(l, 147, 18, 2, true), -1.5);
    // Same 18 characters, 150 with two decimals: with the sign allowed the leading N gives -1.5,
    // without it the field isn't a number and reads as 0.
    EXPECT_EQ(VerFic340::LeeImporte(l, 147, 18, 2, false), 0);
    EXPECT_EQ(VerFic340::LeeImporte(l, 165, 18, 2, true), 1.5);
    EXPECT_EQ(VerFic340::LeeFecha(l, 101), QString());
    EXPECT_EQ(VerFic340::LeeFecha(linea({{101, "20210503"}}), 101), "03/05/2021");
    EXPECT_EQ(campo(Panel::Declarante, "Tipo de soporte", l), "C: CD-ROM");
    // A support code outside the table falls back to the T text instead of showing empty.
    EXPECT_EQ(campo(Panel::Declarante, "Tipo de soporte", linea({{58, "X"}})), "T: TRANSMISIÓN TELEMÁTICA");
    EXPECT_EQ(campo(Panel::Declarante, "Tipo declaración", l), "C: COMPLEMENTARIA");
    EXPECT_EQ(campo(Panel::Declarante, "Tipo declaración", linea({{122, "S"}})), "S: SUSTITUTIVA");
    EXPECT_EQ(campo(Panel::Declarante, "Tipo declaración", linea({})), "PRIMERA DECLARACION");
    EXPECT_EQ(campo(Panel::Declarante, "Código electrónico Mod 303", l), "ABCD1234EFGH5678");
    EXPECT_EQ(campo(Panel::Declarante, "Nif repres. Legal", l), "12345678Z");
    // Neither a month from 01 to 12 nor a quarter from 1T to 4T: just outside the range on both
    // sides, a letter in second place, and a fifth quarter.
    for (const char *p : {"00", "13", "0A", "5T"})
        EXPECT_EQ(VerFic340::TextoPeriodo(QString::fromLatin1(p)), QString()) << p;
    EXPECT_EQ(VerFic340::TextoPeriodo("05"), "05 - Mayo");
    EXPECT_EQ(VerFic340::TextoPeriodo("2T"), "2T - SEGUNDO TRIMESTRE");
    EXPECT_EQ(VerFic340::DescripcionOperacion(" "), "Operación Normal");
    EXPECT_EQ(VerFic340::DescripcionOperacion("Y"), QString());
    EXPECT_EQ(VerFic340::DescripcionOperacion("Z"), "Régimen especial criterio de caja");
    // Panels by type and book; a short line reads as empty texts and zero amounts.
    EXPECT_EQ(VerFic340::Paneles(linea({{1, "2"}, {99, "F"}})), QList<Panel>());
    EXPECT_EQ(VerFic340::Paneles(linea({{1, "2"}, {99, "I"}})), QList<Panel>{Panel::Comun});
    EXPECT_EQ(VerFic340::Paneles(linea({{1, "2"}, {99, "U"}})), (QList<Panel>{Panel::Comun, Panel::Intra}));
    EXPECT_EQ(VerFic340::Paneles(QStringLiteral("9")), QList<Panel>());
    // Four characters, so the fields asked for start beyond the end of the record; the readers
    // must cope with that without reading outside the string.
    const QString corta = QStringLiteral("2340");
    EXPECT_EQ(campo(Panel::Comun, "Base imponible", corta), QLocale().toString(0.0, 'f', 2));
    EXPECT_EQ(campo(Panel::Comun, "Apellidos y nombre o Razón Social del declarado", corta), QString());
    QLocale::setDefault(QLocale::c());
}

class Visor340 : public Entorno340 {};

TEST_P(Visor340, MuestraLosRegistrosDelFicheroGenerado)
{
    Guion g;
    ASSERT_TRUE(Gen340::GeneraModelo340(7, 5, QDate(2021, 1, 1), QDate(2021, 5, 31), QStringLiteral("M")));
    const QString ruta = ficheroDe(7, 5);
    // Book lines of E, R and U added, then a line of an unknown book.
    QStringList r = registros(ruta);
    // The amounts carry two implied decimals: N and 0000000010000 at 122 is -100.00, and
    // 0000000036300 at 453 is 363.00. The operation date is left blank on purpose, to be checked
    // as an empty box.
    r << linea({{1, "2340"}, {5, "2021"}, {18, "B11111111"}, {36, "CLIENTE"}, {99, "E"}, {100, "D"}, {101, "20210503"},
                {122, "N0000000010000"}, {236, "00000003"}, {246, "F1"}, {445, "20210520"}, {453, "0000000036300"}});
    // In the amount at 336 the sign place is a blank, which means positive: 5250 reads as 52.50.
    r << linea({{1, "2340"}, {99, "R"}, {100, "A"}, {236, "000000000000000025"}, {336, " 0000000005250"}});
    r << linea({{1, "2340"}, {99, "U"}, {236, "ADFR030MAQUINARIA"}, {278, "CL PAZ 5"}, {318, "PARIS"}, {340, "75001"}});
    r << linea({{1, "2340"}, {99, "F"}});
    ASSERT_TRUE(FicheroAeat::EscribeRegistros(ruta, r));

    auto *w = new FrmverFic340();
    // Closing the window deletes it, so the test never deletes w itself and must not use it after
    // the close() at the end.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->RutaFichero = ruta;
    w->show();
    QCoreApplication::processEvents();
    // One declarant record from the generation plus the four lines added. The rows are then 0
    // declarant, 1 book E, 2 book R, 3 book U and 4 the unknown book, which the calls to elige
    // below rely on.
    ASSERT_EQ(w->ListView1->count(), 5);
    EXPECT_EQ(w->Truta->text(), ruta);
    // The declarant record, selected on loading.
    EXPECT_FALSE(w->PanelDe(Panel::Declarante)->isHidden());
    EXPECT_FALSE(w->CmdAna->isHidden());
    EXPECT_EQ(w->Caja("TxtNom")->text().trimmed(), "ALMACENES NORTE SL");
    EXPECT_EQ(w->Caja("TxtJus")->text(), "3402021050001");
    EXPECT_EQ(w->Caja("TxtTotReg")->text(), "0");
    EXPECT_EQ(w->TxtNumLin->text(), "1");
    EXPECT_EQ(w->TxtNumTot->text(), "5");
    // The boxes shown under a heading of their panel; the others straight in the panel.
    const struct { const char *caja; const char *titulo; } apartados[] = {
        {"TxtTel", "PERSONA CON QUIEN RELACIONARSE"}, {"TxtCon", "PERSONA CON QUIEN RELACIONARSE"},
        {"TxtTotReg", "IMPORTE TOTAL de las OPERACIONES INCLUIDAS en la DECLARACIÓN"},
        {"TxtTotFac", "IMPORTE TOTAL de las OPERACIONES INCLUIDAS en la DECLARACIÓN"},
        {"TxtNumFacE", "Intervalo de identificación de la acumulación"},
        {"TxtUltE", "Intervalo de identificación de la acumulación"},
        {"TxtTipRec", "Recargo de equivalencia"}, {"TxtCuoRec", "Recargo de equivalencia"},
        {"TxtFecCob", "Criterio caja:"}, {"TxtCtaCob", "Criterio caja:"},
        {"TxtPriR", "Intervalo de identificación de la acumulación"}, {"TxtImpPag", "Criterio caja:"},
        {"TxtJus", "TIPO DE REGISTRO 1:   REGISTRO DE LA ENTIDAD DECLARANTE."},
        {"TxtMetal", "Libro de facturas expedidas"}, {"TxtCuoDed", "Libro de facturas recibidas"},
    };
    for (const auto &a : apartados) {
        // The heading is checked through the direct parent of the box, so a box moved to another
        // group fails even if it still shows the right value. The cast is asserted because the
        // title is read from it next.
        const auto *marco = qobject_cast<QGroupBox *>(w->Caja(a.caja)->parentWidget());
        ASSERT_TRUE(marco) << a.caja;
        EXPECT_EQ(marco->title(), QString::fromUtf8(a.titulo)) << a.caja;
    }

    // Sets the row and then sends the release of the Down key, as after a move with the arrows. A
    // release alone doesn't move the list, so the row stays the one asked for.
    const auto elige = [&](int fila) {
        w->ListView1->setCurrentRow(fila);
        QTest::keyRelease(w->ListView1, Qt::Key_Down);
    };
    elige(1);
    EXPECT_TRUE(w->PanelDe(Panel::Declarante)->isHidden());
    EXPECT_TRUE(w->CmdAna->isHidden());
    EXPECT_FALSE(w->PanelDe(Panel::Comun)->isHidden());
    EXPECT_FALSE(w->PanelDe(Panel::Emitidas)->isHidden());
    EXPECT_EQ(w->LbltipLibro->text(), "TIPO DE REGISTRO 2:  LIBRO REGISTRO DE FACTURAS EXPEDIDAS");
    EXPECT_EQ(w->Caja("TxtLibro")->text(), "E - Libro Registro Facturas Expedidas");
    EXPECT_EQ(w->Caja("TxtClaOpe")->text(), "Factura Rectificativa");
    EXPECT_EQ(w->Caja("TxtFecExp")->text(), "03/05/2021");
    EXPECT_EQ(w->Caja("TxtFecOpe")->text(), QString());
    EXPECT_EQ(w->Caja("TxtBase")->text(), QLocale().toString(-100.0, 'f', 2));
    EXPECT_EQ(w->Caja("TxtNumFacE")->text(), "3");
    EXPECT_EQ(w->Caja("TxtFecCob")->text(), "20/05/2021");
    EXPECT_EQ(w->Caja("TxtImpCob")->text(), QLocale().toString(363.0, 'f', 2));
    // With KARDO_CAPTURAS naming a folder, the window is also saved there as a picture while the
    // book E line is shown. Events are processed after the resize so that the layout has settled
    // before the grab.
    if (const QByteArray capturas = qgetenv("KARDO_CAPTURAS"); !capturas.isEmpty()) {
        w->resize(1400, 900);
        QCoreApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmverfic340.png"));
    }
    elige(2);
    EXPECT_FALSE(w->PanelDe(Panel::Recibidas)->isHidden());
    EXPECT_TRUE(w->PanelDe(Panel::Emitidas)->isHidden());
    EXPECT_EQ(w->Caja("TxtNumFacR")->text(), "25");
    EXPECT_EQ(w->Caja("TxtCuoDed")->text(), QLocale().toString(52.5, 'f', 2));
    elige(3);
    EXPECT_FALSE(w->PanelDe(Panel::Intra)->isHidden());
    // The address comes from three separate fields, at 278, 318 and 340; simplified() reduces the
    // padding between them to single blanks.
    EXPECT_EQ(w->Caja("TxtDirOpe")->text().simplified(), "CL PAZ 5 PARIS 75001");
    EXPECT_EQ(w->Caja("TxtPlazo")->text(), "30");
    elige(4);
    // An unknown book hides even the common panel, yet the line counter below still moves to 5.
    for (Panel p : {Panel::Declarante, Panel::Comun, Panel::Emitidas, Panel::Recibidas, Panel::Intra})
        EXPECT_TRUE(w->PanelDe(p)->isHidden());
    EXPECT_EQ(w->TxtNumLin->text(), "5");

    // Go to a line: beyond the last one is refused, the last one is taken.
    g.respondeDato(Valor(9));
    // Lines are numbered from 1 for the user and rows from 0: 9 is beyond the 5 lines and leaves
    // row 4 current, while 1 leads to row 0.
    w->CmdBus->click();
    EXPECT_EQ(g.textos().last(), "La línea a buscar está fuera del límite");
    EXPECT_EQ(w->ListView1->currentRow(), 4);
    g.respondeDato(Valor(1));
    w->CmdBus->click();
    EXPECT_EQ(w->ListView1->currentRow(), 0);

    // The 303 code written through its window, and the file loaded again.
    AccionesPrincipal::Registra(QStringLiteral("FrmCodE303"), [](const QVariantMap &p) {
        // Plays the part of the code window: writes 16 characters at index 399, position 400 of
        // the declarant record, in the file itself. The box can only show them afterwards if the
        // viewer reads the file again once this returns.
        QStringList l = registros(p.value(QStringLiteral("Fichero")).toString());
        EXPECT_EQ(p.value(QStringLiteral("Mper")).toString(), "05");
        l[0].replace(399, 16, QStringLiteral("ABCD1234EFGH5678"));
        FicheroAeat::EscribeRegistros(p.value(QStringLiteral("Fichero")).toString(), l);
        return QVariant();
    });
    elige(0);
    w->CmdAna->click();
    EXPECT_EQ(w->Caja("TxtCodE")->text(), "ABCD1234EFGH5678");

    // "Internet": the filing run of the main window's current row, company and month.
    AccionesPrincipal::Registra(QStringLiteral("Frmkardo.FilaActual"), [](const QVariantMap &) {
        return QVariant(QVariantMap{{QStringLiteral("cod"), 7}, {QStringLiteral("per"), 5}});
    });
    bool dialogo = false;
    // Set up before the click, as the dialog opens during it; reject() closes it so that the click
    // can return. The flag stays false if no dialog comes up, which the check after the click
    // catches.
    alAparecer<QDialog>([&](QDialog *d) {
        dialogo = d->objectName() == QLatin1String("FrmRlis340");
        EXPECT_EQ(d->findChild<txtLetras *>(QStringLiteral("txtEmpIni"))->text(), "7");
        EXPECT_EQ(d->findChild<txtLetras *>(QStringLiteral("txtEmpFin"))->text(), "7");
        d->reject();
    });
    w->Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_TRUE(dialogo);
    AccionesPrincipal::Quita(QStringLiteral("Frmkardo.FilaActual"));

    // A path that names no file.
    g.limpia();
    // A failed opening must leave the lines already loaded in place, hence the count of 5 after
    // the message.
    w->Truta->setText(carpeta + QStringLiteral("/nada.txt"));
    w->AbreRuta();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El fichero especificado no existe")});
    EXPECT_EQ(w->ListView1->count(), 5);
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Motores, Visor340, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
