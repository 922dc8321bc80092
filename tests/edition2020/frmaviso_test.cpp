// The notice window of the 2020 edition offscreen: its texts, the decree opened
// on the gazette's host (a setting; what is not a host is not taken), and the
// ways to close it.

#include "app/entorno_app.h"
#include "common/documentos_prueba.h"
#include "edition2020/win/frmaviso.h"
#include "ui/controls/qvboton.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Aviso2020, TextosDecretoYCierre)
{
    EntornoApp e;
    GuionConDocumentos g;
    FrmAviso w;
    w.show();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("ADVERTENCIA:"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Los modelos 131 y 303 del régimen simplificado del 4º T están pendientes de "
                                               "adaptación a la Orden:  "));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("NO SON VÁLIDOS PARA SU PRESENTACIÓN (Están calculados sin las reducciones "
                                               "aprobadas en la Orden anterior)."));
    // A picture of the window is saved when KARDO_CAPTURAS names a folder; unset, the test leaves
    // no file.
    const QString captura = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!captura.isEmpty())
        w.grab().save(captura + QStringLiteral("/frmAviso.png"));
    // The label is clicked three times under three values of WebBoe: unset, a host with a port,
    // and a text that is no host. The list checked below holds the three addresses in that order,
    // so the third click has to give the default host again and not the one of the second.
    QTest::mouseClick(w.Label3, Qt::LeftButton);
    e.kardo(QStringLiteral("WebBoe"), QStringLiteral("boe.prueba.example:8443"));
    QTest::mouseClick(w.Label3, Qt::LeftButton);
    e.kardo(QStringLiteral("WebBoe"), QStringLiteral("javascript:alert(1)//"));
    QTest::mouseClick(w.Label3, Qt::LeftButton);
    EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www.boe.es/boe/dias/2020/12/23/pdfs/BOE-A-2020-16823.pdf"),
                                       QStringLiteral("https://boe.prueba.example:8443/boe/dias/2020/12/23/pdfs/BOE-A-2020-16823.pdf"),
                                       QStringLiteral("https://www.boe.es/boe/dias/2020/12/23/pdfs/BOE-A-2020-16823.pdf")}));
    // Opening the decree leaves the notice on screen.
    EXPECT_TRUE(w.isVisible());
    w.cmdAceptar->click();
    EXPECT_FALSE(w.isVisible());
    w.show();
    // Escape is sent as a key release alone, so the closing has to hang on the release and not on
    // the press.
    QTest::keyRelease(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

}
