// The 184 editor through the main window, offscreen, on both engines: the entity
// page, income lines added as a person types them, the repeated-key and date
// checks, the members' distributed amounts cleared by every change, deletion,
// a locked return that no action writes, and the window keys typed in its boxes
// (Page Down saves the line, Esc leaves the addition, Insert and Delete touch no
// line). Screenshots when KARDO_CAPTURAS names a folder.

#include "models/m184/editor184_prueba.h"
#include "models/m184/win/frm184.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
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

class Editor184 : public Editor184Prueba {
protected:
    // Entity 7 of the accounting program: its return, the entity line, one member
    // with distributed amounts, and a property share of that member.
    void entidad(int ano, const QString &bloqueo = QStringLiteral("N"), bool conZ = true)
    {
        declaracion(ano, bloqueo);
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
        lineaDe(ano, apunte, clave, sub, resto, apl);
    }
    // The editor of entity 7 opened from its row of the main window with "Modificar".
    Frm184 *abreEditor(int ano, bool desarrollo)
    {
        if (ano == 2020)
            Edition::establece(Edition(2020));
        return abrePrincipal(desarrollo, false);
    }
    // Every stored row of the entity, to compare before and after.
    QString filas()
    {
        return filasDe({QStringLiteral("SELECT apunte, clave, subclave, regimen, ingresos, gastos, atribuible, m1, mr3, r4 "
                                       "FROM mod1841 WHERE emp = 7 ORDER BY apunte")},
                       QLatin1Char(' '));
    }
};

TEST_P(Editor184, ModificarAbreElEditorEnCadaEdicion)
{
    {
        entidad(2020);
        Frm184 *w = abreEditor(2020, false);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificación del Modelo 184"));
        EXPECT_EQ(w->LblEje->text(), QStringLiteral("2020"));
        EXPECT_EQ(w->Txtemp->text(), QStringLiteral("7"));
        EXPECT_EQ(w->Ficha->tabText(0), QStringLiteral("&Entidad"));
        EXPECT_EQ(w->Ficha->tabText(1), QStringLiteral("&Rentas"));
        EXPECT_EQ(w->Ficha->tabText(2), QStringLiteral("&Socios"));
        captura(w, QStringLiteral("frm184_entidad.png"));
    }
}

TEST_P(Editor184, PaginaDeLaEntidad)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    // A line without either type shows empty types but keeps its turnover and mark.
    EXPECT_EQ(w->txtTipoEntidad->text(), QString());
    EXPECT_DOUBLE_EQ(w->txtImporteI->Valor(), 4321.5);
    EXPECT_EQ(w->txtTribRegIS->text(), QStringLiteral("X"));
    // An unknown type is refused: its pick list opens and nothing is saved.
    w->txtTipoEntidad->setText(QStringLiteral("9"));
    EXPECT_FALSE(w->GrabaEntidad());
    EXPECT_TRUE(w->PicPag1->isVisible());
    EXPECT_EQ(dato(QStringLiteral("SELECT regimen FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QString());
    // Kind A: type 3 and Enter closes kind B and moves to the activity.
    teclea(w->txtTipoEntidad, QStringLiteral("3"));
    EXPECT_FALSE(w->txtTipoEntidadB->isEnabled());
    EXPECT_TRUE(w->txtActPrinc->isEnabled());
    w->txtActPrinc->setText(QStringLiteral("4"));
    w->txtImporteI->setValor(98765.43);
    teclea(w->txtImporteI, QString());
    EXPECT_EQ(w->Ficha->currentIndex(), 1);
    EXPECT_EQ(dato(QStringLiteral("SELECT regimen FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QStringLiteral("3"));
    EXPECT_EQ(dato(QStringLiteral("SELECT tipoact FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QStringLiteral("4"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COALESCE(iae, '') FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QString());
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT ingresos FROM mod1841 WHERE emp = 7 AND clave = 'Z'")).toDouble(), 98765.43);
    EXPECT_EQ(dato(QStringLiteral("SELECT tributacion FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT porcentaje FROM mod1841 WHERE emp = 7 AND clave = 'Z'")).toDouble(), 0);
}

// Opened, the entity page has its focus in "Tipo de entidad" without a pick list
// over it; a list opened later closes with Esc, which leaves the editor open.
TEST_P(Editor184, AbreSinListaYEscCierraSoloLaLista)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(w->PicPag1->isVisible());
    w->txtTipoEntidad->setText(QStringLiteral("9"));
    EXPECT_FALSE(w->GrabaEntidad());
    ASSERT_TRUE(w->PicPag1->isVisible());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    EXPECT_FALSE(w->PicPag1->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->txtTipoEntidad);
}

TEST_P(Editor184, GrabarEntidadSinLineaZLoDice)
{
    entidad(2021, QStringLiteral("N"), false);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->txtTipoEntidad->setText(QStringLiteral("1"));
    w->HabilitaTipoEntidad(QString());
    w->txtActPrinc->setText(QStringLiteral("1"));
    EXPECT_FALSE(w->GrabaEntidad());
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha guardado")));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'Z'")), QStringLiteral("0"));
}

// A 01, E and H typed as a person does; D 01 regime 2 from its breakdown.
TEST_P(Editor184, LineasAnadidasAlTeclear)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    EXPECT_EQ(w->Lineas(), 0);   // neither Z nor X lines show
    w->EditaLinea(QStringLiteral("A"));
    EXPECT_FALSE(w->Ficha->isTabEnabled(0));
    teclea(w->txtCla, QStringLiteral("A"));
    EXPECT_TRUE(w->txtSubCla->hasFocus());
    teclea(w->txtSubCla, QStringLiteral("01"));
    EXPECT_TRUE(w->txtIngresos->isEnabled());
    EXPECT_FALSE(w->txtPais->isEnabled());
    w->txtIngresos->setValor(1000);
    teclea(w->txtIngresos, QString());
    w->txtGastos->setValor(200);
    teclea(w->txtGastos, QString());   // nothing later is open: saved
    EXPECT_EQ(dato(QStringLiteral("SELECT clave || subclave FROM mod1841 WHERE emp = 7 AND apunte = 3")), QStringLiteral("A01"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 800);
    // The members lose their distributed amounts (the count of keys stays); the frame
    // is ready for the next line.
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT m1 + mr3 + r1 FROM mod1841 WHERE emp = 7 AND clave = 'X'")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT t1 FROM mod1841 WHERE emp = 7 AND clave = 'X'")).toDouble(), 2);
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_EQ(w->txtCla->text(), QString());
    // The other tabs stay closed during the second addition.
    EXPECT_FALSE(w->Ficha->isTabEnabled(0));
    EXPECT_FALSE(w->Ficha->isTabEnabled(2));

    // E: 31/12 of the year refused on saving, 30/12 accepted; Enter in the date saves.
    teclea(w->txtCla, QStringLiteral("E"));
    EXPECT_FALSE(w->txtSubCla->isEnabled());
    w->txtIngresos->setValor(1000);
    w->txtGastos->setValor(1250);
    w->txtFecAdq->setFecha(QDate(2021, 12, 31));
    teclea(w->txtFecAdq, QString());
    EXPECT_TRUE(g.contiene(QStringLiteral("La fecha de adquisición debe ser anterior al ejercicio.")));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'E'")), QStringLiteral("0"));
    w->txtFecAdq->setFecha(QDate(2021, 12, 30));
    teclea(w->txtFecAdq, QString());
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND clave = 'E'")).toDouble(), 250);

    // H: 10,000.00 + 500.00 - 300.00.
    teclea(w->txtCla, QStringLiteral("H"));
    w->txtIngresos->setValor(10000);
    w->txtGastos->setValor(500);
    w->txtPorcen->setValor(300);
    teclea(w->txtPorcen, QString());
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND clave = 'H'")).toDouble(), 10200);

    // D 01 regime 2: the income comes from the breakdown, 5 % of 1,000.00 is R4.
    teclea(w->txtCla, QStringLiteral("D"));
    teclea(w->txtSubCla, QStringLiteral("01"));
    teclea(w->txtReg, QStringLiteral("2"));
    teclea(w->txtTAct, QStringLiteral("1"));
    EXPECT_TRUE(w->Img5->isVisible());
    EXPECT_FALSE(w->txtGastos->isEnabled());
    w->DesgloseEco.PJ1 = 1000;
    w->txtIngresos->setValor(1000);
    ASSERT_TRUE(w->GrabaLinea(QStringLiteral("D")));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT r4 FROM mod1841 WHERE emp = 7 AND clave = 'D'")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT r1 FROM mod1841 WHERE emp = 7 AND clave = 'D'")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND clave = 'D'")).toDouble(), 1000);
    captura(w, QStringLiteral("frm184_rentas.png"));

    // Esc leaves the addition without saving; the grid shows the four lines by key.
    w->Salir();
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_TRUE(w->Ficha->isTabEnabled(0));
    ASSERT_EQ(w->Lineas(), 4);
    EXPECT_EQ(w->Dat184->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(w->Dat184->index(3, 0).data().toString(), QStringLiteral("H"));
    w->PonFilaActual(3);
    EXPECT_EQ(w->lblClave->text(), QStringLiteral("H. Entidades que determinan la Renta Atribuible según el Impuesto sobre Sociedades"));
    EXPECT_EQ(w->Dat184->horizontalHeaderItem(8)->text(), QStringLiteral("Diminuciones"));
}

TEST_P(Editor184, ClaveRepetidaSoloEnLaMismaAplicacion)
{
    entidad(2021);
    linea(2021, 3, QStringLiteral("K"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 15.0}});
    // Company 7 of another program has its own 184 with a K 02 line.
    linea(2021, 9, QStringLiteral("K"), QStringLiteral("02"), {{QStringLiteral("ingresos"), 20.0}}, QStringLiteral("O"));
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    w->EditaLinea(QStringLiteral("A"));
    teclea(w->txtCla, QStringLiteral("K"));
    teclea(w->txtSubCla, QStringLiteral("01"));
    EXPECT_TRUE(g.contiene(QStringLiteral("Ya existen rentas imputadas para la misma clave.")));
    EXPECT_EQ(w->txtSubCla->text(), QString());
    g.limpia();
    teclea(w->txtSubCla, QStringLiteral("02"));
    EXPECT_FALSE(g.contiene(QStringLiteral("Ya existen")));
    w->txtIngresos->setValor(40);
    teclea(w->txtIngresos, QString());
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND apli = 'C' AND clave = 'K'")), QStringLiteral("2"));
    // Modifying a line never finds itself.
    w->Salir();
    w->PonFilaActual(0);
    w->EditaLinea(QStringLiteral("M"));
    EXPECT_FALSE(w->txtCla->isEnabled());
    EXPECT_FALSE(w->txtSubCla->isEnabled());
    w->txtIngresos->setValor(16);
    g.limpia();
    EXPECT_TRUE(w->GrabaLinea(QStringLiteral("K")));
    EXPECT_FALSE(g.contiene(QStringLiteral("Ya existen")));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT ingresos FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 16);
    EXPECT_FALSE(w->FraDat->isEnabled());
}

TEST_P(Editor184, BorrarLineaQuitaSusParticipaciones)
{
    entidad(2021);
    linea(2021, 3, QStringLiteral("K"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 15.0}});
    linea(2021, 4, QStringLiteral("K"), QStringLiteral("02"), {{QStringLiteral("ingresos"), 25.0}});
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    w->PonFilaActual(0);
    g.responde(ComunI::vbNo);
    w->BorraLinea();
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'K'")), QStringLiteral("2"));
    g.responde(ComunI::vbYes);
    w->BorraLinea();
    EXPECT_TRUE(g.contiene(QStringLiteral("¿ Está seguro de Borrar el apunte Actual ? \nClave: K Subclave: 01")));
    EXPECT_EQ(dato(QStringLiteral("SELECT apunte FROM mod1841 WHERE emp = 7 AND clave = 'K'")), QStringLiteral("4"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod184s WHERE emp = 7")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT m1 + mr3 + r1 FROM mod1841 WHERE emp = 7 AND clave = 'X'")).toDouble(), 0);
    EXPECT_EQ(w->Lineas(), 1);
}

TEST_P(Editor184, ModeloBloqueadoNoSeEscribe)
{
    entidad(2021, QStringLiteral("S"));
    linea(2021, 1, QStringLiteral("Z"), QStringLiteral("Z"), {}, QStringLiteral("O"));
    linea(2021, 3, QStringLiteral("K"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 15.0}});
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    const QString antes = filas();
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    EXPECT_TRUE(w->txtImporteI->isReadOnly());
    w->Ficha->setCurrentIndex(1);
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(2));
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(4));
    w->EditaLinea(QStringLiteral("A"));
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_FALSE(w->GrabaLinea(QStringLiteral("K")));
    w->BorraLinea();
    EXPECT_EQ(filas(), antes);
    captura(w, QStringLiteral("frm184_bloqueado.png"));
    // The switch unlocks it.
    w->CambiaBloqueo();
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Bloquear modelo"));
    EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo FROM mod184 WHERE emp = 7")), QStringLiteral("N"));
    EXPECT_TRUE(w->Qvtool2->BotonHabilitado(2));
}

// The editor's own file run leaves the return filed and locked: the editor reads it
// again and shows it locked, its lines taking no change.
TEST_P(Editor184, TrasElFicheroMuestraLaDeclaracionBloqueada)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->LblBloqueo->text(), QStringLiteral("Bloquear modelo"));
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [&](const QVariantMap &) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod184 SET list = 'T', bloqueo = 'S' WHERE emp = 7"), {}, modelos());
        return QVariant(QVariantMap{{QStringLiteral("Resultado"), 1}});
    });
    g.alMostrar = [&](const QString &) { g.responde(ComunI::vbYes); };   // the checks before the file, if any
    w->Qvtool1->boton(Qvtool::Extra1)->click();
    AccionesPrincipal::Quita(QStringLiteral("ComunI.ListaModelos"));
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    EXPECT_TRUE(w->txtImporteI->isReadOnly());
    w->Ficha->setCurrentIndex(1);
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(2));
}

// Other owners at 60 % ownership in the year and 40 % usufruct without a year fill
// the property; a 10 % transfer dated before today frees it. Other years and the
// entity's own row never count.
TEST_P(Editor184, ReferenciaCatastralDeOtrosTitulares)
{
    entidad(2021);
    const QString ref = QStringLiteral("9872023VH5797S0001WX");
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), ref}});
    auto fila = [&](const char *nif, int ejer, const QVariantMap &resto) {
        QVariantMap f = resto;
        f.insert(QStringLiteral("ref"), ref);
        f.insert(QStringLiteral("nif"), QString::fromLatin1(nif));
        f.insert(QStringLiteral("ejer"), ejer);
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"), f);
    };
    fila("22222222J", 2021, {{QStringLiteral("portitularidad"), 60.0}});
    fila("33333333P", 0, {{QStringLiteral("porusufructo"), 40.0}});
    fila("44444444A", 2019, {{QStringLiteral("portitularidad"), 50.0}});
    fila("E00000007", 2021, {{QStringLiteral("portitularidad"), 25.0}});
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->CompruebaRefCatastral(ref, QStringLiteral("E00000007")));
    EXPECT_TRUE(g.contiene(QStringLiteral("La Referencia Catastral está asignada al 100% a otros titulares")));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET portransmision = 10, fechatransmision = ? WHERE nif = '22222222J'"),
                       {QDate::currentDate().addDays(-1)}, db->conn(QStringLiteral("zavoruzadi")));
    g.limpia();
    EXPECT_TRUE(w->CompruebaRefCatastral(ref, QStringLiteral("E00000007")));
    EXPECT_FALSE(g.contiene(QStringLiteral("100%")));
}

// Line A 01 being added, the income typed, then each key pressed in a box.
TEST_P(Editor184, TeclasDeVentanaEnLasCajasDeLasRentas)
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

    // Esc in a box with a typed line asks; No leaves the addition without saving it.
    nuevaA01(500);
    g.limpia();
    g.responde(ComunI::vbNo);
    pulsa(w->txtIngresos, Qt::Key_Escape);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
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

INSTANTIATE_TEST_SUITE_P(Motores, Editor184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
