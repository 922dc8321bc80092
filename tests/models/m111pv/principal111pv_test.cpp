// The Basque 111 through the main window, offscreen, with the real run dialog:
// in the tree only in development mode with payroll data (either edition);
// "Generar" stores the return, the row opens Frm111PaisVasco, Enter recomputes,
// Enter in box 33 saves, the lock and the deletion keep to the row's kind.

#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen303.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/edition.h"
#include "models/comun/win/frmretencion.h"
#include "models/m111pv/entorno111pv.h"
#include "models/m111pv/win/frmexp111pv.h"
#include "platform/rutas.h"
#include "reports/win/frmboraeat.h"
#include "reports/win/ventanas_informes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Fixture that puts real windows on top of the data environment of Entorno111PV. It owns the start
// and the closing of the main window, and offers lookups for visible windows and for grid rows, so
// that the tests act through buttons and then compare the result with the stored boxes.
class Principal111PV : public Entorno111PV {
protected:
    void SetUp() override
    {
        // The base environment comes up first and the window sets are installed on it; TearDown
        // goes the other way and leaves the base for last.
        Entorno111PV::SetUp();
        VentanasComunes::Instala();
        VentanasInformes::Instala();
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // close() on a window with WA_DeleteOnClose only posts its deletion. Flushing those events
        // here destroys the windows while the environment still exists, and not in the middle of
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Development mode and edition are global and outlive the fixture, so both go back to
        // fixed values; otherwise the last case of one test would decide what the next one sees.
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        Entorno111PV::TearDown();
    }
    // The workstation's start, then the mode (which would read its server from Kardo.ini).
    Frmkardo *abre(const QString &apli, bool desarrollo)
    {
        empieza(apli, QStringLiteral("G"));
        ValoresDeArranque();
        ModoDesarrollo::establece(desarrollo);
        marco = new Frmini1();
        // The frame deletes itself when closed, which is why marco is a QPointer: it turns null
        // instead of dangling.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    // Same closing sequence as in TearDown, but without resetting mode or edition, so that a test
    // can open the main window several times in a row.
    void cierra(Frmkardo *k)
    {
        Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the first visible widget of type T, or null. It searches all widgets, not just
    // top-level ones, so embedded forms are found too; the visibility check skips windows already
    // closed but not yet destroyed.
    template <class T> T *ventana()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // Moves the grid's current row as it searches: on true the match stays current, ready for the
    // button that acts on it; on false the last row stays current. The kind is compared as well
    // because period 1 may be a month or a quarter.
    bool seleccionaFila(Frmkardo *k, int emp, int per, const QString &mensu)
    {
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp && k->Campo(QStringLiteral("per")).aNumero() == per
                && k->Campo(QStringLiteral("mensu")).aTexto() == mensu)
                return true;
        }
        return false;
    }
    // Does nothing unless KARDO_CAPTURAS names a folder, so normal runs write no images.
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    QPointer<Frmini1> marco;
};

TEST_P(Principal111PV, EnElArbolSoloEnDesarrolloConNomina)
{
    // Only development mode together with N shows the node. Each edition is tried with one
    // condition missing at a time: the mode off with N, or the mode on with another application.
    const struct { int edicion; bool desarrollo; const char *apli; bool visto; } casos[] = {
        {2021, true, "N", true},  {2020, true, "N", true},   {2021, false, "N", false},
        {2020, false, "N", false}, {2021, true, "C", false}, {2020, true, "O", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.edicion).arg(c.desarrollo).arg(QLatin1String(c.apli)).toStdString());
        // The edition is set before the main window opens, because the tree is inspected as soon
        // as it is shown.
        Edition::establece(Edition(c.edicion));
        Frmkardo *k = abre(QString::fromLatin1(c.apli), c.desarrollo);
        EXPECT_EQ(k->Nodo(QStringLiteral("m111PV")) != nullptr, c.visto);
        cierra(k);
    }
}

TEST_P(Principal111PV, GenerarEditarGrabarBloquearYBorrar)
{
    empresaPV(7);
    empleado(QStringLiteral("0070001"), QStringLiteral("A"));
    // Month 2 falls in quarter 1, so these amounts are what the generation below has to collect:
    // 1000 ends in box 12 and 150 in box 23.
    acumulado(QStringLiteral("0070001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
    // An April of the same company: another kind, it stays apart.
    guardadoPV(7, 4, QStringLiteral("M"), {{12, 9}, {23, 1}});
    Frmkardo *k = abre(QStringLiteral("N"), true);
    ASSERT_TRUE(k->Nodo(QStringLiteral("m111PV")));
    k->NodoClick(k->Nodo(QStringLiteral("m111PV")));
    Guion g;
    bool visto = false;
    // The handler is registered before the button is triggered, since it has to fill in and accept
    // the dialog while trigger() is still running; visto proves that it did.
    alAparecer<FrmRgen303>([&](FrmRgen303 *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("7"));
        d->txtEmpFin->setText(QStringLiteral("7"));
        d->txtTrimestre->setText(QStringLiteral("1"));
        d->CmdGen->click();
    });
    k->Boton(2)->trigger();
    ASSERT_TRUE(visto);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
    // One employee gives count 1, base 1000 and withholding 150; with no other income the totals
    // in 34, 35 and 36 repeat those figures, and 39 equals 36.
    EXPECT_EQ(cajasPV(7, 1, QStringLiteral("T")),
              (QMap<int, double>{{1, 1}, {12, 1000}, {23, 150}, {34, 1}, {35, 1000}, {36, 150}, {39, 150}}));

    ASSERT_TRUE(seleccionaFila(k, 7, 1, QStringLiteral("T")));
    k->Boton(3)->trigger();
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("Frm111PaisVasco"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modelo 111PV"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Generado"));
    EXPECT_EQ(w->Lbldec->text(), QStringLiteral("Declaración Trimestral"));
    EXPECT_DOUBLE_EQ(w->Txtclave(12)->Valor(), 1000);
    // Enter in box 12 recomputes 34 to 36 and 39; nothing stored yet.
    w->Txtclave(12)->setValor(1200);
    // A second group of boxes makes the totals real sums: 1 + 2 = 3 recipients, 1200 + 300 = 1500
    // of base and 150 + 45.5 = 195.5 withheld.
    w->Txtclave(50)->setValor(2);
    w->Txtclave(51)->setValor(300);
    w->Txtclave(52)->setValor(45.5);
    int tecla = 13;
    w->TeclaCaja(12, tecla);
    EXPECT_DOUBLE_EQ(w->Txtclave(34)->Valor(), 3);
    EXPECT_DOUBLE_EQ(w->Txtclave(35)->Valor(), 1500);
    EXPECT_DOUBLE_EQ(w->Txtclave(36)->Valor(), 195.5);
    EXPECT_DOUBLE_EQ(w->Txtclave(39)->Valor(), 195.5);
    // The window already shows 195.5 while the table keeps 150, which proves that recomputing does
    // not write.
    EXPECT_DOUBLE_EQ(cajasPV(7, 1, QStringLiteral("T")).value(39), 150);
    // Enter in box 33 saves.
    tecla = 13;
    w->TeclaCaja(33, tecla);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    EXPECT_DOUBLE_EQ(cajasPV(7, 1, QStringLiteral("T")).value(39), 195.5);
    EXPECT_DOUBLE_EQ(cajasPV(7, 1, QStringLiteral("T")).value(51), 300);
    captura(w, QStringLiteral("frm111paisvasco.png"));
    // The lock: this quarter only.
    w->AlternaBloqueo();
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    // Either way of blocking the box is accepted, read-only or disabled.
    EXPECT_TRUE(w->Txtclave(12)->isReadOnly() || !w->Txtclave(12)->isEnabled());
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 7 AND per = 1"), {}), QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 7 AND per = 4"), {}), QStringLiteral("N"));
    w->AlternaBloqueo();
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Bloquear modelo"));
    // "BizkaiBai" leads to the hand-over's dialog with the window's company and period.
    QDir().mkpath(Rutas::Mapea(QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2021")));
    // Counts the openings of the export dialog from both entry points: 1 after the button of this
    // window, 2 after the one in the main window.
    int dialogos = 0;
    alAparecer<FrmExp111PV>([&](FrmExp111PV *d) {
        ++dialogos;
        EXPECT_EQ(d->txtEmpIni->text(), QStringLiteral("7"));
        EXPECT_EQ(int(d->txtTrimestre->Valor()), 1);
        EXPECT_EQ(d->Mensu, QStringLiteral("T"));
        d->Sale();
    });
    w->Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_EQ(dialogos, 1);
    // The print button opens the AEAT drafts of the 111 for the company and period.
    w->Qvtool1->boton(Qvtool::Imprimir)->click();
    // The drafts window is still visible once click() has returned, so it is looked up directly
    // and needs no handler.
    FrmBorAeat *borradores = ventana<FrmBorAeat>();
    ASSERT_TRUE(borradores) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(borradores->Modelo, QStringLiteral("111"));
    EXPECT_EQ(borradores->Emp, 7);
    EXPECT_EQ(borradores->Per, 1);
    EXPECT_EQ(borradores->Mensu303, QStringLiteral("T"));
    borradores->close();
    // Next period: quarter 2 has nothing stored.
    w->Cmdpersig->click();
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    // Box 51 held 300 in quarter 1; a zero here shows that changing period clears what the new one
    // lacks.
    EXPECT_DOUBLE_EQ(w->Txtclave(51)->Valor(), 0);
    w->close();

    // The main window's lock and deletion of the quarter leave the April alone.
    k->Actualiza();
    ASSERT_TRUE(seleccionaFila(k, 7, 1, QStringLiteral("T")));
    // The answer is prepared before the call that asks for it, here and again before the deletion.
    g.responde(6);
    k->Bloquea();
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 7 AND per = 1"), {}), QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 7 AND per = 4"), {}), QStringLiteral("N"));
    // Unlocks every row, so the deletion starts from an unlocked quarter; the grid is then
    // reloaded and the row selected again.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111pv SET bloqueo = 'N'"), {}, modelos(), false);
    k->Actualiza();
    ASSERT_TRUE(seleccionaFila(k, 7, 1, QStringLiteral("T")));
    g.responde(6);
    k->BorraFila();
    EXPECT_TRUE(cajasPV(7, 1, QStringLiteral("T")).isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
    // The monthly return of period 4 keeps its 9 in box 12, so the deletion went by period and
    // kind and not by company alone.
    EXPECT_DOUBLE_EQ(cajasPV(7, 4, QStringLiteral("M")).value(12), 9);
    // "Internet" in the main window: the same dialog.
    alAparecer<FrmExp111PV>([&](FrmExp111PV *d) {
        ++dialogos;
        d->Sale();
    });
    k->Boton(7)->trigger();
    EXPECT_EQ(dialogos, 2);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

// If month 1's 500 stayed on screen after a failed load, the next save would store it under month
// 2. The test forces that failure and then saves.
TEST_P(Principal111PV, CargaFallidaNoDejaCasillasQueGrabar)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(7);
    guardadoPV(7, 1, QStringLiteral("M"), {{12, 500}, {23, 50}});
    // Opens the form without the main window. Tri carries the period whatever its kind: with
    // Mensu111 set to M, the 1 means month 1.
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm111PaisVasco"), {{QStringLiteral("Emp"), 7}, {QStringLiteral("Tri"), 1},
                                                                   {QStringLiteral("Mensu111"), QStringLiteral("M")}});
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lbldec->text(), QStringLiteral("Declaración Mensual (Gran Empresa)"));
    EXPECT_EQ(w->LblPer->text(), QStringLiteral("Mes........."));
    EXPECT_DOUBLE_EQ(w->Txtclave(12)->Valor(), 500);
    // The table out of reach while moving to month 2: the error is shown and no box stays.
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod111pv RENAME TO mod111pv_fuera"), {}, modelos(), false);
    Guion g;
    // The reply to the error must be in place before CambiaPeriodo, whose query fails on the
    // renamed table.
    g.respondeError(RespuestaErrorSql::Continuar);
    w->CambiaPeriodo(true);
    EXPECT_TRUE(g.contiene(QStringLiteral("Error: "))) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(w->Txtclave(12)->Valor(), 0);
    // The table returns before Grabar; otherwise month 2 could be empty just because the write had
    // nowhere to go.
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod111pv_fuera RENAME TO mod111pv"), {}, modelos(), false);
    w->Grabar();
    EXPECT_TRUE(cajasPV(7, 2, QStringLiteral("M")).isEmpty());
    EXPECT_DOUBLE_EQ(cajasPV(7, 1, QStringLiteral("M")).value(12), 500);
    w->close();
}

// Runs each test of the suite once per engine returned by motores(), with NombreMotor naming the
// instances.
INSTANTIATE_TEST_SUITE_P(Motores, Principal111PV, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
