// The 390 from the main window, offscreen, in the 2020 edition: the editor opened from
// its row (generating and filing it from the main window is in principal_genera_presenta_test).

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmerror.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "models/m390/win/frm390.h"
#include "models/entorno_modelos.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Opens the main window on a database with one company, 7, and checks that a double click and
// "Modificar" both lead to its 390 editor. The fixture sets the 2020 edition, the output folder
// and the company's rows. The test inserts its mod390 row before calling abre(), so the grid finds
// it when the node is clicked. TearDown closes the windows before the base teardown and puts the
// edition back to 2021, because that setting is static and would carry into later tests.
class Principal390 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        Edition::establece(Edition(2020));
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        VentanasComunes::Instala();
        const QString zav = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m390) "
                                          "VALUES (7, 'C', 'B00000007', 1, 'S')"),
                           {}, zav);
        // NIF and address number match the empconta row above; the editor's label is later
        // expected to show this name.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES ('B00000007', 1, 'SIETE SL', '', '')"),
                           {}, zav);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, CBIva21, CCIva21, ingre) "
                                          "VALUES (7, 2020, 'C', 'B00000007', 1, 4, 'T', 'G', 1000, 210, 210)"),
                           {}, modelos());
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closing only queues the deletion of delete-on-close windows, and no event loop runs
        // here, so the queue is flushed while the test environment still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Edition::establece(Edition(2021));
        EntornoModelo::TearDown();
    }
    Frmkardo *abre()
    {
        ValoresDeArranque();
        marco = new Frmini1();
        // Closing the frame therefore deletes it, and the QPointer turns null instead of dangling.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    QString carpeta;
    QPointer<Frmini1> marco;
};

// A double click on a 390 row, and its "Modificar", open the editor on the row's company;
// closing it reloads the grid.
TEST_P(Principal390, DobleClicYModificarAbrenElEditor)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod390 (emp, ano, apli, cif, ndir, list, bloqueo, c01, c95) "
                                      "VALUES (7, 2020, 'C', 'B00000007', 1, 'G', 'N', 321, 50)"),
                       {}, modelos());
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m390")));
    ASSERT_EQ(k->Filas(), 1);
    k->PonFilaActual(0);
    Guion g;
    // Searches afresh on each call, child widgets included, and gives null when no editor exists,
    // so it also serves to prove that one is gone.
    auto editor = [] {
        Frm390 *e = nullptr;
        for (QWidget *x : QApplication::allWidgets())
            if (auto *c = qobject_cast<Frm390 *>(x))
                e = c;
        return e;
    };
    const QModelIndex celda = k->GMod->model()->index(0, 1);
    Q_EMIT k->GMod->doubleClicked(celda);
    Frm390 *e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Emp, 7);
    EXPECT_EQ(e->num(QStringLiteral("txtCla(1)"))->Valor(), 321);
    EXPECT_EQ(e->Lblnemp->text(), QStringLiteral(" SIETE SL"));
    e->close();
    // Without this flush the closed editor could still be found by the next search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor(), nullptr);
    // No row is selected again: the action relies on row 0 still being current after the editor
    // closed.
    k->Boton(3)->trigger();
    e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Emp, 7);
    e->close();
    for (const QString &t : g.textos())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Opción pendiente de instalar"))) << t.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
