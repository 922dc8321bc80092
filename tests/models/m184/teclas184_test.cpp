// Window keys of the 184 editor typed in its boxes, offscreen, on both engines:
// Page Down saves the line being typed, Esc leaves the addition and then the
// editor through its exit check, and Insert and Delete typed in a box touch no
// line of the grid.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/entorno_comun.h"
#include "common/win/ventanas_comunes.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m184/win/frm184.h"
#include "platform/controls/qvtool.h"
#include "platform/controls/txtfec.h"
#include "platform/controls/txtletras.h"
#include "platform/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

class Teclas184 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        EntornoComun::TearDown();
    }
    // Entity 7 of the accounting program: its return, the entity line, one member
    // with distributed amounts, and a property share of that member.
    void entidad(int ano, const QString &bloqueo = QStringLiteral("N"), bool conZ = true)
    {
        empresa(7, QStringLiteral("C"), QStringLiteral("E00000007"), QStringLiteral("HERMANOS GIL CB"));
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("E00000007")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), bloqueo}});
        if (conZ)
            linea(ano, 1, QStringLiteral("Z"), QStringLiteral("Z"),
                  {{QStringLiteral("regimen"), QStringLiteral("")}, {QStringLiteral("iae"), QStringLiteral("")},
                   {QStringLiteral("ingresos"), 4321.5}, {QStringLiteral("tributacion"), QStringLiteral("X")}});
        linea(ano, 2, QStringLiteral("X"), QStringLiteral("X"),
              {{QStringLiteral("nif"), QStringLiteral("11111111H")}, {QStringLiteral("porcentaje"), 100.0},
               {QStringLiteral("m1"), 640.0}, {QStringLiteral("mr3"), 12.0}, {QStringLiteral("r1"), 30.0}, {QStringLiteral("t1"), 2.0}});
        inserta(QStringLiteral("mod184s"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                                            {QStringLiteral("clave"), QStringLiteral("X")}, {QStringLiteral("apunte"), 2},
                                            {QStringLiteral("lin"), 1}, {QStringLiteral("claveinm"), QStringLiteral("K")},
                                            {QStringLiteral("subclaveinm"), QStringLiteral("01")}, {QStringLiteral("apunteinm"), 3},
                                            {QStringLiteral("rendimiento"), 5.0}});
    }
    void linea(int ano, int apunte, const QString &clave, const QString &sub, const QVariantMap &resto = {},
               const QString &apl = QStringLiteral("C"))
    {
        QVariantMap f = resto;
        f.insert(QStringLiteral("emp"), 7);
        f.insert(QStringLiteral("ano"), ano);
        f.insert(QStringLiteral("apli"), apl);
        f.insert(QStringLiteral("apunte"), apunte);
        f.insert(QStringLiteral("clave"), clave);
        f.insert(QStringLiteral("subclave"), sub);
        f.insert(QStringLiteral("numlin"), 0);
        inserta(QStringLiteral("mod1841"), f);
    }
    // The editor of entity 7 opened from its row of the main window with "Modificar".
    Frm184 *abreEditor(int ano, bool desarrollo)
    {
        if (ano == 2020)
            Edition::establece(Edition(2020));
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        ValoresDeArranque();
        ModoDesarrollo::establece(desarrollo);
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        Frmkardo *k = Frmkardo::MuestraPrincipal();
        k->NodoClick(k->Nodo(QStringLiteral("m184")));
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == 7) {
                k->Boton(3)->trigger();
                break;
            }
        }
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<Frm184 *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // Every stored row of the entity, to compare before and after.
    QString filas()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, clave, subclave, regimen, ingresos, gastos, atribuible, m1, mr3, r4 "
                                          "FROM mod1841 WHERE emp = 7 ORDER BY apunte"),
                       ModSQL::Parametros{}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i)
                f << QvaRCom::NuloACadena(rs.campo(i));
            r << f.join(QLatin1Char('/'));
        }
        return r.join(QLatin1Char(' '));
    }
    static void teclea(QWidget *caja, const QString &texto)
    {
        caja->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(caja->window(), 200);
        caja->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(caja))
            l->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    QPointer<Frmini1> marco;
};

// Line A 01 being added, the income typed, then each key pressed in a box.
TEST_P(Teclas184, TeclasDeVentanaEnLasCajasDeLasRentas)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    auto nuevaA01 = [w](double ingresos) {
        w->EditaLinea(QStringLiteral("A"));
        teclea(w->txtCla, QStringLiteral("A"));
        teclea(w->txtSubCla, QStringLiteral("01"));
        w->txtIngresos->setFocus();
        w->txtIngresos->selectAll();
        QTest::keyClicks(w->txtIngresos, QString::number(ingresos));
    };
    auto pulsa = [](QWidget *caja, Qt::Key k) {
        caja->setFocus();
        QTest::keyClick(caja, k);
    };

    // Page Down in the income box saves the line; the frame waits for the next one.
    nuevaA01(1000);
    pulsa(w->txtIngresos, Qt::Key_PageDown);
    EXPECT_EQ(dato(QStringLiteral("SELECT clave || subclave FROM mod1841 WHERE emp = 7 AND apunte = 3")), QStringLiteral("A01"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT ingresos FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 1000);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_EQ(w->txtCla->text(), QString());
    captura(w, QStringLiteral("teclas184_linea_grabada.png"));

    // Insert and Delete typed in a box edit the box: no new addition, no line deleted.
    w->txtCla->setText(QStringLiteral("B"));
    pulsa(w->txtCla, Qt::Key_Insert);
    w->txtCla->setCursorPosition(0);
    pulsa(w->txtCla, Qt::Key_Delete);
    EXPECT_EQ(w->txtCla->text(), QString());
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));

    // Esc in a box leaves the addition without saving what was typed.
    nuevaA01(500);
    pulsa(w->txtIngresos, Qt::Key_Escape);
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));
    EXPECT_EQ(w->Lineas(), 1);

    // On the entity page Esc in a box goes through the exit check: kept open on
    // a no, closed on a yes, each asked once.
    w->Ficha->setCurrentIndex(0);
    const QString pregunta = QStringLiteral("No está hecho el reparto de los rendimientos a los comuneros");
    g.responde(ComunI::vbNo);
    pulsa(w->txtTipoEntidad, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(g.textos().filter(pregunta).size(), 1);
    g.responde(ComunI::vbYes);
    pulsa(w->txtTipoEntidad, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(g.textos().filter(pregunta).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, Teclas184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
