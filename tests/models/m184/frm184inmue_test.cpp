// The members' shares per property window of the 184 editor, on both engines: the
// member's rows, a saved row written to the member's share of the property (the
// other declared keys kept), the percentage check against the entity's own share,
// deletion, and the totals written on closing.

#include "models/m184/win/frm184inmue.h"
#include "models/m184/editor184_prueba.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/win/grid_datos.h"

#include <QGroupBox>
#include <QListWidget>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");

class Inmue184 : public Editor184Prueba {
protected:
    // Property line C 01 (2) of a registered reference held 100 % by the entity; a
    // second line (5) whose reference is not registered. Members 3 and 4 at 50 %.
    void datos()
    {
        entidad();
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), kRef}, {QStringLiteral("situ"), QStringLiteral("1")},
                                                                         {QStringLiteral("naturaleza"), QStringLiteral("1")}});
        datosEntidad(100, 2021);
        linea(2, QStringLiteral("C"), QStringLiteral("01"), {{QStringLiteral("refcat"), kRef}, {QStringLiteral("ingresos"), 1000.0}});
        linea(5, QStringLiteral("C"), QStringLiteral("01"), {{QStringLiteral("refcat"), QStringLiteral("SINRC1")}, {QStringLiteral("ingresos"), 10.0}});
        socio(3, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 50, {{QStringLiteral("m3"), 999.0}, {QStringLiteral("mr3"), 9.0}});
        socio(4, QStringLiteral("22222222J"), QStringLiteral("GIL PEREZ LUIS"), 50, {{QStringLiteral("m3"), 888.0}});
        parte(3, 1, 2, 500, 50);
        parte(3, 2, 5, 5, 50);
        parte(4, 1, 2, 500, 50);
        comunero(QStringLiteral("11111111H"), QStringLiteral("T"), 45);
        comunero(QStringLiteral("11111111H"), QStringLiteral("U"), 10);
    }
    void datosEntidad(double titularidad, int ejer, const QVariantMap &resto = {})
    {
        QVariantMap f = resto;
        f.insert(QStringLiteral("ref"), kRef);
        f.insert(QStringLiteral("nif"), QStringLiteral("E00000007"));
        f.insert(QStringLiteral("ejer"), ejer);
        f.insert(QStringLiteral("portitularidad"), titularidad);
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"), f);
    }
    void comunero(const QString &nif, const QString &clave, double porcentaje)
    {
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("nifrefcatcomueje"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("refcomu"), kRef}, {QStringLiteral("nifcomuni"), QStringLiteral("E00000007")},
                 {QStringLiteral("nifcomunero"), nif}, {QStringLiteral("clavedec"), clave}, {QStringLiteral("porcentitu"), porcentaje}});
    }
    QString cuota(const QString &nif, const QString &clave)
    {
        return dato(QStringLiteral("SELECT porcentitu FROM nifrefcatcomueje WHERE ejer = 2021 AND refcomu = '%1' AND nifcomunero = '%2' "
                                   "AND clavedec = '%3'")
                        .arg(kRef, nif, clave),
                    db->conn(QStringLiteral("zavoruzadi")));
    }
    Frm184Inmue *ventana(int apunte)
    {
        auto *f = new Frm184Inmue(editor);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->Emp = 7;
        f->CifE = QStringLiteral("E00000007");
        f->Apunte = apunte;
        f->Clave = QStringLiteral("X");
        f->show();
        return f;
    }
    Frm184 *editor = nullptr;
};

TEST_P(Inmue184, GuardarFilaYCerrar)
{
    datos();
    Guion g;
    editor = abreEditor();
    ASSERT_NE(editor, nullptr);
    Frm184Inmue *f = ventana(3);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relación de inmuebles"));
    // The row of the unregistered reference is not shown.
    ASSERT_EQ(f->Filas(), 1);
    const QStringList cabeceras = {QStringLiteral("Rendimiento"), QStringLiteral("Reducción"), QStringLiteral("Naturaleza"),
                                   QStringLiteral("Situación"), QStringLiteral("Referencia Castastral"),
                                   QStringLiteral("Clave declarado"), QStringLiteral("% Titularidad")};
    QStringList vistas;
    for (int v = 0; v < f->G184->model()->columnCount(); ++v) {
        const int c = f->G184->horizontalHeader()->logicalIndex(v);
        if (!f->G184->isColumnHidden(c))
            vistas << f->G184->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(vistas, cabeceras);
    EXPECT_FALSE(f->FraDat->isVisible());
    EXPECT_FALSE(f->Qvtool1->BotonHabilitado(16));

    f->Modificar();
    ASSERT_TRUE(f->FraDat->isVisible());
    EXPECT_FALSE(f->G184->isEnabled());
    EXPECT_DOUBLE_EQ(f->txtRendimiento->Valor(), 500);
    EXPECT_EQ(f->txtClaDec->text(), QStringLiteral("T"));
    // The other member's 50 % of the same property counts, its lin being 1 too.
    f->txtPorTitu->setValor(60);
    f->Grabar();
    EXPECT_TRUE(g.contiene(QStringLiteral("Total de los % de participación de los socios debe ser = al total del % de participación "
                                          "de la sociedad en el inmueble.")));
    EXPECT_TRUE(f->FraDat->isVisible());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentitu FROM mod184s WHERE emp = 7 AND apunte = 3 AND lin = 1")), 50);
    captura(f, QStringLiteral("frm184inmue.png"));

    f->txtRendimiento->setValor(450);
    f->txtReduc->setValor(25);
    f->txtPorTitu->setValor(50);
    teclea(f->txtPorTitu, QString());   // Enter saves
    EXPECT_FALSE(f->FraDat->isVisible());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT rendimiento FROM mod184s WHERE emp = 7 AND apunte = 3 AND lin = 1")), 450);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT reduc FROM mod184s WHERE emp = 7 AND apunte = 3 AND lin = 1")), 25);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentitu FROM mod184s WHERE emp = 7 AND apunte = 3 AND lin = 1")), 50);
    // The member's T share is rewritten, its U share stays.
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("T")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("U")).toDouble(), 10);
    // Nothing is totalled before closing; then m3 and mr3 hold the member's rows
    // (450 + 5 of the unregistered one, 25 + 0).
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 999);
    QTest::keyRelease(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 455);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT mr3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 25);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 888);
}

// The entity's share: its row of the year or without year, less a transfer dated
// today or before; none is 0. The other member holds 50 %.
TEST_P(Inmue184, PorcentajeFrenteAlDeLaEntidad)
{
    struct Caso {
        const char *nombre;
        int ejer;              // -1: no row of the entity
        int diasTransmision;   // from today; 99: none
        double porcentaje;
        bool pasa;
    };
    const Caso casos[] = {
        {"50 y 50 de 100", 2021, 99, 50, true},
        {"50 y 60 de 100", 2021, 99, 60, false},
        {"fila sin ejercicio", 0, 99, 50, true},
        {"fila de otro ejercicio", 2019, 99, 0.01, false},
        {"sin datos de la entidad", -1, 99, 1, false},
        {"sin datos de la entidad y 0 %", -1, 99, 0, true},
        {"transmision de ayer", 2021, -1, 50, false},
        {"transmision de ayer, 40", 2021, -1, 40, true},
        {"transmision de hoy", 2021, 0, 45, false},
        {"transmision de manana", 2021, 1, 50, true},
    };
    datos();
    Guion g;
    editor = abreEditor();
    ASSERT_NE(editor, nullptr);
    Frm184Inmue *f = ventana(3);
    ASSERT_EQ(f->Filas(), 1);
    f->Modificar();
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM refcatdateco"), ModSQL::Parametros{}, db->conn(QStringLiteral("zavoruzadi")));
        if (c.ejer >= 0) {
            QVariantMap t;
            if (c.diasTransmision != 99) {
                t.insert(QStringLiteral("portransmision"), 10.0);
                t.insert(QStringLiteral("fechatransmision"), QDate::currentDate().addDays(c.diasTransmision));
            }
            datosEntidad(100, c.ejer, t);
        }
        f->txtPorTitu->setValor(c.porcentaje);
        EXPECT_EQ(f->ValidaDatos(true), c.pasa) << c.nombre;
    }
}

TEST_P(Inmue184, ClaveNoValidaAbreLaLista)
{
    datos();
    Guion g;
    editor = abreEditor();
    ASSERT_NE(editor, nullptr);
    Frm184Inmue *f = ventana(3);
    f->Modificar();
    const QString antes = filas();
    for (const char *clave : {"", "X", "t"}) {
        f->txtClaDec->setText(QString::fromLatin1(clave));
        f->Grabar();
        EXPECT_TRUE(f->PicPag3->isVisible()) << clave;
        EXPECT_TRUE(f->lstPag3->isEnabled()) << clave;
        EXPECT_TRUE(f->FraDat->isVisible()) << clave;
        EXPECT_EQ(f->lstPag3->count(), 4);
    }
    EXPECT_EQ(f->lstPag3->item(0)->text(), QStringLiteral("N. Nudo propietario"));
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(g.textos().isEmpty());
    // Picking N from the list, then saving: the member's T share becomes N, its U share stays.
    f->lstPag3->setCurrentRow(0);
    QTest::keyClick(f->lstPag3, Qt::Key_Return);
    EXPECT_EQ(f->txtClaDec->text(), QStringLiteral("N"));
    f->Grabar();
    EXPECT_FALSE(f->FraDat->isVisible());
    EXPECT_EQ(dato(QStringLiteral("SELECT clavedec FROM mod184s WHERE emp = 7 AND apunte = 3 AND lin = 1")), QStringLiteral("N"));
    EXPECT_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("T")), QStringLiteral("<ninguna>"));
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("N")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("U")).toDouble(), 10);
    f->close();

    // A member without a share row gets one.
    Frm184Inmue *otro = ventana(4);
    otro->Modificar();
    otro->txtPorTitu->setValor(40);
    otro->Grabar();
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("22222222J"), QStringLiteral("T")).toDouble(), 40);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM nifrefcatcomueje WHERE nifcomunero = '22222222J'"), db->conn(QStringLiteral("zavoruzadi"))),
              QStringLiteral("1"));
}

TEST_P(Inmue184, BorrarTodoYCerrarDejaCero)
{
    datos();
    Guion g;
    editor = abreEditor();
    ASSERT_NE(editor, nullptr);
    // Esc leaves the edit, a second Esc closes; without a change nothing is written.
    Frm184Inmue *f = ventana(4);
    f->Modificar();
    f->txtRendimiento->setValor(1);
    QTest::keyRelease(f, Qt::Key_Escape);
    EXPECT_FALSE(f->FraDat->isVisible());
    EXPECT_TRUE(f->isVisible());
    QTest::keyRelease(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT rendimiento FROM mod184s WHERE emp = 7 AND apunte = 4")), 500);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 888);
    // A No keeps the row; Yes deletes it and leaves the member's share of the property.
    f = ventana(4);
    g.responde(ComunI::vbNo);
    f->Borrar();
    EXPECT_EQ(f->Filas(), 1);
    g.responde(ComunI::vbYes);
    f->Borrar();
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Está seguro de borrar el apunte Actual ? ")));
    EXPECT_EQ(f->Filas(), 0);
    EXPECT_FALSE(f->Qvtool1->BotonHabilitado(3));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod184s WHERE emp = 7 AND apunte = 3")), QStringLiteral("2"));
    f->close();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT mr3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 0);
    EXPECT_DOUBLE_EQ(cuota(QStringLiteral("11111111H"), QStringLiteral("T")).toDouble(), 45);
}

// Closing the window during an edit only leaves the edit: what is saved after it
// still reaches the member's totals when the window does close.
TEST_P(Inmue184, CerrarDuranteLaEdicionNoCongelaLosTotales)
{
    datos();
    Guion g;
    editor = abreEditor();
    ASSERT_NE(editor, nullptr);
    Frm184Inmue *f = ventana(3);
    f->Modificar();
    f->txtRendimiento->setValor(450);
    f->Grabar();
    ASSERT_FALSE(f->FraDat->isVisible());
    f->Modificar();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->FraDat->isVisible());
    f->Modificar();
    f->txtRendimiento->setValor(300);
    f->txtReduc->setValor(20);
    f->Grabar();
    QTest::keyRelease(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    // 300 + 5 of the unregistered property's row; 20 + 0.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 305);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT mr3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 20);
}

INSTANTIATE_TEST_SUITE_P(Motores, Inmue184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
