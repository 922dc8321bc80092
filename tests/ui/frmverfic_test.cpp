// The text-file viewer: a windows-1252 file shown and kept byte for byte, the
// caret's row and column, going to a column or a row, a missing file, printing.

#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/texto_fichero.h"
#include "ui/win/frmverfic.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString &ruta, const QByteArray &b)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

class VerFic : public ::testing::Test {
protected:
    std::unique_ptr<frmVerFic> abre(const QString &ruta)
    {
        auto w = std::make_unique<frmVerFic>();
        w->Nombre = ruta;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    QString pos(frmVerFic &w) const { return w.Tcol->text() + QLatin1Char(',') + w.TFila->text(); }
    QTemporaryDir dir;
};

TEST_F(VerFic, CargaUnFicheroWindows1252YLoDejaSinCambios)
{
    Guion g;
    // "Año 2021 – 100 €", "señal" with a no-break space, in the ANSI code page.
    const QByteArray bytes("A\xF1o 2021 \x96 100 \x80\r\nse\xF1" "al\xA0x\r\n\xD1\r\n");
    const QString ruta = dir.filePath(QStringLiteral("modelo.txt"));
    escribe(ruta, bytes);
    auto w = abre(ruta);
    EXPECT_EQ(w->Truta->text(), ruta);
    EXPECT_TRUE(w->accImprimir->isEnabled());
    EXPECT_TRUE(w->accColumna->isEnabled());
    EXPECT_TRUE(w->Texto->toPlainText().startsWith(QStringLiteral("Año 2021 – 100 €\nseñal")));
    EXPECT_EQ(TextoAnsi::Codifica(w->TextoFichero()), bytes);
    EXPECT_EQ(w->Texto->font().family(), QStringLiteral("Courier"));

    // Typing changes the screen only.
    for (const QString &c : {QStringLiteral("€"), QStringLiteral("ñ")}) {
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(w->Texto, &pulsa);
    }
    EXPECT_TRUE(w->Texto->toPlainText().startsWith(QStringLiteral("€ñAño")));
    w->close();
    EXPECT_EQ(lee(ruta), bytes);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_F(VerFic, VaAUnaFilaYColumnaDeRegistrosDeAnchoFijo)
{
    QByteArray b;
    for (int r = 0; r < 4; ++r) b += QByteArray(500, char('A' + r)) + "\r\n";
    const QString ruta = dir.filePath(QStringLiteral("303.txt"));
    escribe(ruta, b);
    auto w = abre(ruta);
    EXPECT_EQ(pos(*w), QStringLiteral("1,1"));

    Guion g;
    g.respondeDato(Valor(3)).respondeDato(Valor(20));
    w->accFila->trigger();
    EXPECT_EQ(w->Offset(), 1004);
    EXPECT_EQ(pos(*w), QStringLiteral("1,3"));
    w->accColumna->trigger();
    EXPECT_EQ(w->Offset(), 1023);
    EXPECT_EQ(w->Texto->textCursor().selectedText(), QStringLiteral("C"));
    EXPECT_EQ(pos(*w), QStringLiteral("20,3"));
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_EQ(g.mostrados().at(0).texto, QStringLiteral("Teclee la Fila a buscar:"));
    EXPECT_EQ(g.mostrados().at(0).titulo, QStringLiteral("Buscar Fila"));
    EXPECT_EQ(g.mostrados().at(1).texto, QStringLiteral("Teclee la Columna a buscar:"));
    EXPECT_EQ(g.mostrados().at(1).titulo, QStringLiteral("Buscar Columna"));

    // A column beyond the row's end goes on into the next rows.
    g.respondeDato(Valor(510));
    w->accColumna->trigger();
    EXPECT_EQ(w->Offset(), 1004 + 509);
    EXPECT_EQ(pos(*w), QStringLiteral("8,4"));
    // A row beyond the last one goes to the start; a cancelled answer only gives the focus back.
    g.respondeDato(Valor(9));
    w->accFila->trigger();
    EXPECT_EQ(pos(*w), QStringLiteral("1,1"));
    g.respondeDato(Valor(QString()));
    w->accFila->trigger();
    EXPECT_EQ(pos(*w), QStringLiteral("1,1"));

    // Arrow keys move the caret and the display follows; after a CR LF, column 1 of the next row.
    QTest::keyClick(w->Texto, Qt::Key_End);
    EXPECT_EQ(pos(*w), QStringLiteral("501,1"));
    QTest::keyClick(w->Texto, Qt::Key_Right);
    EXPECT_EQ(pos(*w), QStringLiteral("1,2"));
}

TEST_F(VerFic, UnaTramaDeUnaLineaVaASuColumna)
{
    const QString ruta = dir.filePath(QStringLiteral("trama.txt"));
    QByteArray b;
    for (int i = 0; i < 300; ++i) b += char('0' + i % 10);
    escribe(ruta, b);
    auto w = abre(ruta);
    Guion g;
    g.respondeDato(Valor(150));
    w->accColumna->trigger();
    EXPECT_EQ(w->Offset(), 149);
    EXPECT_EQ(w->Texto->textCursor().selectedText(), QStringLiteral("9"));
    EXPECT_EQ(pos(*w), QStringLiteral("150,1"));
}

TEST_F(VerFic, UnFicheroQueFaltaLoDiceYMantieneElTexto)
{
    const QString ruta = dir.filePath(QStringLiteral("a.txt"));
    escribe(ruta, "uno\r\n");
    auto w = std::make_unique<frmVerFic>();
    w->show();
    EXPECT_FALSE(w->accImprimir->isEnabled());
    EXPECT_FALSE(w->accFila->isEnabled());
    QTest::keyClicks(w->Truta, ruta);
    QTest::keyClick(w->Truta, Qt::Key_Return);
    EXPECT_EQ(w->Texto->toPlainText(), QStringLiteral("uno\n"));

    Guion g;
    w->Truta->clear();
    QTest::keyClicks(w->Truta, dir.filePath(QStringLiteral("no.txt")));
    QTest::keyClick(w->Truta, Qt::Key_Return);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El fichero especificado no existe")});
    EXPECT_EQ(w->Texto->toPlainText(), QStringLiteral("uno\n"));
    EXPECT_TRUE(w->accImprimir->isEnabled());

    // The browse dialog: a PDF opens in its own program and is not loaded; an empty answer loads nothing.
    w->eligeFichero = [&](const QString &) { return dir.filePath(QStringLiteral("guia.Pdf")); };
    w->lupa->click();
    EXPECT_EQ(w->Texto->toPlainText(), QStringLiteral("uno\n"));
    w->eligeFichero = [](const QString &) { return QString(); };
    w->Truta->clear();
    QTest::keyClick(w->Truta, Qt::Key_Return);
    EXPECT_EQ(w->Texto->toPlainText(), QStringLiteral("uno\n"));
    // The scripted seam has no program for the PDF: that is said, with the file.
    ASSERT_EQ(g.textos().size(), 2);
    EXPECT_EQ(g.textos().at(1), QStringLiteral("Ningún programa de este equipo ha podido abrir el documento:\n")
                                    + dir.filePath(QStringLiteral("guia.Pdf")));
}

TEST_F(VerFic, ImprimeElTextoOLaSeleccion)
{
    const QString ruta = dir.filePath(QStringLiteral("p.txt"));
    escribe(ruta, "primera\r\nsegunda\r\n");
    auto w = abre(ruta);
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
    w->Imprime(&p);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("p.pdf"))).size(), 300);
}

// The windows' seam, which handles every pending event.
class GuionConEventos : public Guion {
public:
    void procesaEventos() override { QCoreApplication::processEvents(); }
};

// The focus comes back to the text as the press arrives (the window activated by the
// click): the position display must not take the click's release before its press.
TEST_F(VerFic, SalirCierraAlPrimerClicQueDevuelveElFocoAlTexto)
{
    GuionConEventos g;
    const QString ruta = dir.filePath(QStringLiteral("r.txt"));
    escribe(ruta, "uno\r\ndos\r\n");
    auto w = abre(ruta);
    w->Truta->setFocus();
    QWidget *boton = w->Qvtool1->widgetForAction(w->accSalir);
    ASSERT_NE(boton, nullptr);

    struct FocoAlPulsar : QObject {
        QWidget *texto;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonPress) texto->setFocus();
            return false;
        }
    } foco;
    foco.texto = w->Texto;
    boton->installEventFilter(&foco);

    const QPointF c = QPointF(boton->rect().center());
    const QPointF gc = QPointF(boton->mapToGlobal(boton->rect().center()));
    QCoreApplication::postEvent(boton, new QMouseEvent(QEvent::MouseButtonPress, c, gc, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(boton, new QMouseEvent(QEvent::MouseButtonRelease, c, gc, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::processEvents();
    boton->removeEventFilter(&foco);
    EXPECT_FALSE(w->isVisible());
}

TEST(TextoFichero, AritmeticaDelCursor)
{
    const QString t = QStringLiteral("abc\r\nde\r\nfghij");
    EXPECT_EQ(TextoFichero::Posicion(QString()).fila, 1);
    EXPECT_EQ(TextoFichero::Posicion(QStringLiteral("abc\r\n")).columna, 1);
    EXPECT_EQ(TextoFichero::Posicion(QStringLiteral("abc\r\n")).fila, 2);
    EXPECT_EQ(TextoFichero::Posicion(QStringLiteral("abc\r\nd")).columna, 2);
    EXPECT_EQ(TextoFichero::OffsetFila(t, 3), 9);
    EXPECT_EQ(TextoFichero::OffsetFila(t, 4), 0);
    EXPECT_EQ(TextoFichero::OffsetColumna(t, 1, 3), 2);
    EXPECT_EQ(TextoFichero::OffsetColumna(t, 2, 2), 6);
    EXPECT_EQ(TextoFichero::OffsetColumna(t, 5, 2), 0);
    EXPECT_EQ(TextoFichero::AEditor(t, 9), 7);
    EXPECT_EQ(TextoFichero::AEditor(t, 4), 3);   // between CR and LF: the end of the row
    EXPECT_EQ(TextoFichero::DesdeEditor(QStringLiteral("abc\nde\nfghij"), 7), 9);
}

}
