// The help window: a document opened at its anchor, links to other documents and
// places, and "&Documento Anterior" back through what was shown.

#include "app/win/frmayuda.h"
#include "entorno_app.h"
#include "support/guion.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

void escribe(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

QString relleno(const char *que)
{
    QString r;
    for (int i = 0; i < 80; ++i)
        r += QStringLiteral("<p>%1 %2</p>\n").arg(QString::fromLatin1(que)).arg(i);
    return r;
}

// Clicks the link whose text is the one given, as a person would.
void pulsaEnlace(QTextBrowser *b, const QString &texto)
{
    QTextCursor c = b->document()->find(texto);
    ASSERT_FALSE(c.isNull()) << texto.toStdString();
    b->setTextCursor(c);
    b->ensureCursorVisible();
    QApplication::processEvents();
    QTextCursor medio(b->document());
    medio.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
    const QPoint p = b->cursorRect(medio).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    QApplication::processEvents();
}

int desplazado(FrmAyuda &w)
{
    QApplication::processEvents();
    return w.WebBrowser1->verticalScrollBar()->value();
}

// Two HTML documents (a links to b's anchor "dos", b links to page 3 of a PDF guide)
// and the guide.
struct Documentos {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.html")), b = dir.filePath(QStringLiteral("b.html")),
                  pdf = dir.filePath(QStringLiteral("guia.pdf"));
    Documentos()
    {
        escribe(a, QStringLiteral("<html><body><p><a href=\"b.html#dos\">Ir a dos</a></p>") + relleno("uno")
                       + QStringLiteral("<p><a name=\"final\"></a>Final de a</p></body></html>"));
        escribe(b, QStringLiteral("<html><body><p><a href=\"guia.pdf#page=3\">Ver la guía</a></p>") + relleno("b")
                       + QStringLiteral("<p><a name=\"dos\"></a>Dos</p>") + relleno("c") + QStringLiteral("</body></html>"));
        QPdfWriter w(pdf);
        QPainter p(&w);
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) w.newPage();
            p.drawText(QPointF(500, 500), QStringLiteral("Página %1").arg(i));
        }
    }
};

void abre(FrmAyuda &w, const QString &documento)
{
    w.NomPdf = documento;
    w.resize(500, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

TEST(Ayuda, AbreEnSuAnclaYVuelveAlDocumentoAnterior)
{
    EntornoApp e;
    Guion g;
    const Documentos d;
    FrmAyuda w;
    abre(w, d.a + QStringLiteral("#final"));
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.a));
    const int enFinal = desplazado(w);
    EXPECT_GT(enFinal, 0);

    w.WebBrowser1->verticalScrollBar()->setValue(0);
    pulsaEnlace(w.WebBrowser1, QStringLiteral("Ir a dos"));
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.b));
    EXPECT_GT(desplazado(w), 0);

    w.Cmdant->click();
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.a));
    EXPECT_EQ(desplazado(w), enFinal);
    // Nothing before the first document: it stays.
    w.Cmdant->click();
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.a));
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// The guide's pages are shown through pdftoppm: this step only where it is installed.
// From a through b to the guide's page 3, and back through all three.
TEST(Ayuda, UnaGuiaEnPdfSeMuestraEnSuPaginaYSeVuelveAlDocumento)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "sin pdftoppm";
    EntornoApp e;
    Guion g;
    const Documentos d;
    FrmAyuda w;
    abre(w, d.a + QStringLiteral("#final"));
    const int enFinal = desplazado(w);
    w.WebBrowser1->verticalScrollBar()->setValue(0);
    pulsaEnlace(w.WebBrowser1, QStringLiteral("Ir a dos"));
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.b));
    const int enDos = desplazado(w);
    EXPECT_GT(enDos, 0);

    w.WebBrowser1->verticalScrollBar()->setValue(0);
    pulsaEnlace(w.WebBrowser1, QStringLiteral("Ver la guía"));
    EXPECT_EQ(w.WebBrowser1->toHtml().count(QStringLiteral("<img")), 3);
    EXPECT_GT(desplazado(w), 0);   // page 3

    w.Cmdant->click();
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.b));
    EXPECT_EQ(desplazado(w), enDos);
    // And on back to the first document, at its anchor.
    w.Cmdant->click();
    EXPECT_EQ(w.WebBrowser1->source(), QUrl::fromLocalFile(d.a));
    EXPECT_EQ(desplazado(w), enFinal);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

}
