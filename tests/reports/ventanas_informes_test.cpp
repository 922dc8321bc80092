// The windows of this area reached by name from the main window, the result
// window, the run dialogs and the editors: every name installed, and the summary
// menu opening the 111 summary window.

#include "app/entorno_app.h"
#include "common/utiles_modelo.h"
#include "reports/win/frmaclara.h"
#include "reports/win/frmboraeat.h"
#include "reports/win/frmborrador.h"
#include "reports/win/frmres110.h"
#include "reports/win/frmresanu.h"
#include "reports/win/ventanas_informes.h"
#include "ui/acciones_principal.h"

#include "platform/controls/qvcheck.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void captura(QWidget *w, const QString &nombre)
{
    const QString d = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!d.isEmpty()) {
        w->show();
        w->adjustSize();
        w->grab().save(d + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
}

TEST(VentanasInformes, TodasInstaladasYElResumenAbreLaDel111)
{
    EntornoApp e;
    VentanasInformes::Instala();
    for (const char *n : {"FrmEnvioModelo", "FrmConAeat", "FrmRes110", "FrmResAnu", "Frmlin", "FrmBorrador", "FrmBorAeat",
                          "FrmAclara", "ModPdf.AbrePdf"})
        EXPECT_TRUE(AccionesPrincipal::Registrada(QString::fromLatin1(n))) << n;

    ComunMod::MuestraResumen(0, QStringLiteral("111"));
    FrmRes110 *abierta = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<FrmRes110 *>(w))
            abierta = r;
    ASSERT_NE(abierta, nullptr);
    EXPECT_FALSE(abierta->Pend);
    EXPECT_EQ(abierta->windowTitle(), QStringLiteral("Resumen modelo 111"));
    captura(abierta, QStringLiteral("FrmRes110"));
    abierta->close();
    delete abierta;

    FrmRes110 p;
    p.Pend = true;
    p.Anu = true;
    p.Carga();
    captura(&p, QStringLiteral("FrmRes110_anual"));
    EXPECT_TRUE(p.ChkModPag->isChecked());

    FrmResAnu a;
    a.Modelo = QStringLiteral("347");
    a.Carga();
    captura(&a, QStringLiteral("FrmResAnu"));
    FrmBorrador b;
    b.Modelo = QStringLiteral("115");
    b.Carga();
    captura(&b, QStringLiteral("FrmBorrador"));
    FrmBorAeat g;
    g.Modelo = QStringLiteral("111");
    g.Emp = 7;
    g.NomEmp = QStringLiteral("LIMPIEZAS RIO");
    g.Per = 2;
    g.Carga();
    captura(&g, QStringLiteral("FrmBorAeat"));
    FrmAclara c;
    captura(&c, QStringLiteral("FrmAclara"));
}

}
