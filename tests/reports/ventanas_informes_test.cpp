// The windows of this area reached by name from the main window, the result
// window, the run dialogs and the editors: every name installed, and each window
// opened by its name shows what its caller handed over.

#include "app/entorno_app.h"
#include "common/utiles_modelo.h"
#include "reports/win/frmaclara.h"
#include "reports/win/frmboraeat.h"
#include "reports/win/frmborrador.h"
#include "reports/win/frmres110.h"
#include "reports/win/frmresanu.h"
#include "reports/win/ventanas_informes.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"

#include "ui/controls/qvcheck.h"
#include "ui/controls/txtletras.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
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

// The one open top-level window of the class (null when none or several).
template <class T>
T *abierta()
{
    T *r = nullptr;
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
            r = v, ++n;
    return n == 1 ? r : nullptr;
}

template <class T>
void cierra(T *w)
{
    w->close();
    delete w;
}

TEST(VentanasInformes, TodasInstaladasYElResumenAbreLaDel111)
{
    EntornoApp e;
    VentanasInformes::Instala();
    for (const char *n : {"FrmEnvioModelo", "FrmConAeat", "FrmRes110", "FrmResAnu", "Frmlin", "FrmBorrador", "FrmBorAeat",
                          "FrmAclara", "ModPdf.AbrePdf"})
        EXPECT_TRUE(AccionesPrincipal::Registrada(QString::fromLatin1(n))) << n;

    ComunMod::MuestraResumen(0, QStringLiteral("111"));
    FrmRes110 *resumen = abierta<FrmRes110>();
    ASSERT_NE(resumen, nullptr);
    EXPECT_FALSE(resumen->Pend);
    EXPECT_EQ(resumen->windowTitle(), QStringLiteral("Resumen modelo 111"));
    captura(resumen, QStringLiteral("FrmRes110"));
    cierra(resumen);
}

// Each window opened by its name, modeless, with the caller's values on it.
TEST(VentanasInformes, CadaVentanaPorSuNombreMuestraLoQueSeLeDa)
{
    EntornoApp e;
    VentanasInformes::Instala();

    // The annual pending returns: its caption, no period, one model a page.
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmRes110"),
                               {{QStringLiteral("Emp"), 7}, {QStringLiteral("Pend"), true}, {QStringLiteral("Anu"), true}});
    FrmRes110 *p = abierta<FrmRes110>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Modelos Anuales Pendientes de Generar"));
    EXPECT_TRUE(p->ChkModPag->isVisible());
    EXPECT_TRUE(p->ChkModPag->isChecked());
    captura(p, QStringLiteral("FrmRes110_anual"));
    cierra(p);

    // The 347 annual summary of company 7: the range is that company, the keys the 347's.
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmResAnu"), {{QStringLiteral("Emp"), 7}, {QStringLiteral("Modelo"), QStringLiteral("347")}});
    FrmResAnu *a = abierta<FrmResAnu>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Resumen Modelo 347"));
    EXPECT_EQ(a->TEmpIni->text(), QStringLiteral("7"));
    EXPECT_EQ(a->TEmpFin->text(), QStringLiteral("7"));
    ASSERT_EQ(a->CmbCla->count(), 8);
    EXPECT_EQ(a->CmbCla->currentText(), QStringLiteral(" .-Todas las claves"));
    EXPECT_EQ(a->CmbCla->itemText(1), QStringLiteral("A.-Compras Mayores de 3.005,06 €"));
    EXPECT_EQ(a->CmbCla->itemText(7), QStringLiteral("G.-Compras agencia Viajes"));
    EXPECT_EQ(a->CmbOrden->currentText(), QStringLiteral("1 - Nif"));
    captura(a, QStringLiteral("FrmResAnu"));
    cierra(a);

    // The 115 draft keeps what it prints for.
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorrador"),
                               {{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("Emp"), 7},
                                {QStringLiteral("Tri"), 2}, {QStringLiteral("Cif"), QStringLiteral("B00000007")},
                                {QStringLiteral("CifComu"), QString()}, {QStringLiteral("Mensu"), QStringLiteral("T")}});
    FrmBorrador *b = abierta<FrmBorrador>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lbllis->text(), QStringLiteral("Borrador Modelo 115"));
    EXPECT_EQ(b->Emp, 7);
    EXPECT_EQ(b->Tri, 2);
    EXPECT_EQ(b->Cif, QStringLiteral("B00000007"));
    EXPECT_EQ(b->Mensu, QStringLiteral("T"));
    captura(b, QStringLiteral("FrmBorrador"));
    cierra(b);

    // The agency's draft page: model, company, a month, the step; the 123 without the PDF link,
    // the 111 with it.
    struct Caso { const char *modelo, *mensu, *periodo; bool pdf; };
    for (const Caso &c : {Caso{"111", "M", "Mes:", true}, Caso{"123", "T", "Trimestre: ", false}}) {
        SCOPED_TRACE(c.modelo);
        const QString modelo = QString::fromLatin1(c.modelo);
        AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorAeat"),
                                   {{QStringLiteral("Modelo"), modelo}, {QStringLiteral("Emp"), 7},
                                    {QStringLiteral("NomEmp"), QStringLiteral("LIMPIEZAS RIO")}, {QStringLiteral("Per"), 2},
                                    {QStringLiteral("Mensu303"), QString::fromLatin1(c.mensu)}});
        FrmBorAeat *g = abierta<FrmBorAeat>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Lblmodelo->text(), modelo);
        EXPECT_EQ(g->Lblemp->text(), QStringLiteral("7 - LIMPIEZAS RIO"));
        EXPECT_EQ(g->Lblper->text(), QStringLiteral("2"));
        EXPECT_EQ(g->LblnomPer->text(), QString::fromUtf8(c.periodo));
        EXPECT_EQ(g->Lblopcion->text(), QStringLiteral("1.- Ir a la opción: Formulario del Modelo ") + modelo
                                            + QStringLiteral(" para su Presentación (Predeclaración)"));
        EXPECT_EQ(g->Lblfis->text(), QStringLiteral("Obtener Borrador del Modelo (Pdf)"));
        EXPECT_EQ(g->Lblfis->isEnabled(), c.pdf);
        EXPECT_FALSE(g->LblSms->isVisible());
        captura(g, QStringLiteral("FrmBorAeat_") + modelo);
        cierra(g);
    }

    // The notes on the update: modal, until "Salir".
    bool vista = false;
    alAparecer<FrmAclara>([&vista](FrmAclara *d) {
        vista = d->isModal();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Consideraciones de la actualización"));
        EXPECT_FALSE(d->ChkRecordar->isChecked());
        captura(d, QStringLiteral("FrmAclara"));
        d->CmdSalir->click();
    });
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmAclara"));
    EXPECT_TRUE(vista);
    EXPECT_EQ(abierta<FrmAclara>(), nullptr);
}

}
