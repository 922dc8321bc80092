// The 349 editor offscreen, on both engines, driven as a person would: the
// statement of a period by key and view, adding and changing lines through the
// detail panel with its checks (the member states of the year among them), the
// rectification lines, the substitute of key C, the locked and the written
// statement, the change of periodicity; and a picture of the window.

#include "carpetas_prueba.h"
#include "codelists/leexmlaeat.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/m349/entorno349.h"
#include "models/m349/servicios_prueba.h"
#include "models/m349/win/frm349.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "support/perdida_en_sentencia.h"
#include "support/otro_puesto.h"
#include "ui/acciones_principal.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace {

class Editor349 : public Entorno349 {
protected:
    void SetUp() override
    {
        Entorno349::SetUp();
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
        VentanasComunes::Instala();
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B00000001', 1), "
                                          "(2, 'C', 'B00000002', 1)"),
                           db->conn(QStringLiteral("zavoruzadi")));
        direccion(QStringLiteral("B00000001"), QStringLiteral("EXPORTACIONES DEL EBRO SL"));
        direccion(QStringLiteral("B00000002"), QStringLiteral("VINOS DEL SOMONTANO SA"));
    }
    void TearDown() override
    {
        w.reset();
        Entorno349::TearDown();
    }

    Frm349 &abre(long emp, int per, const QString &mensu = QString())
    {
        w = std::make_unique<Frm349>();
        w->Emp = emp;
        w->Tri = per;
        if (!mensu.isEmpty())
            w->Mensu = mensu;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }

    // A line as the generation stores it.
    void guarda(int emp, int per, const QString &mensu, const QString &tipo, const QString &pais, const QString &nif,
                double base, const QString &recti = QString())
    {
        Cls349 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Mensu = mensu;
        r.Cif = QStringLiteral("B0000000%1").arg(emp);
        r.Ndir = QStringLiteral("1");
        r.Tipo = tipo;
        r.Pais = pais;
        r.NifPer = nif;
        r.Nombre = QStringLiteral("OPERADOR ") + nif;
        r.Base = base;
        r.Recti = recti;
        if (recti == QLatin1String("S")) {
            r.BaseRecti = base * 2;
            r.EjerRecti = QStringLiteral("2021");
            r.PeriodoRecti = QStringLiteral("1T");
        }
        r.Grabar();
    }

    // The grid's column of the operator NIFs.
    QStringList nifs() const
    {
        QStringList r;
        for (int f = 0; f < w->Grid->model()->rowCount(); ++f)
            r << w->Grid->model()->index(f, 3).data().toString();
        return r;
    }
    bool habilitado(Qvtool *t, Qvtool::Boton b) const { return t->BotonHabilitado(Qvtool::indice(b)); }
    void pulsa(Qvtool *t, Qvtool::Boton b) { t->boton(b)->click(); }
    // Types into a box and presses Enter there.
    void escribe(QLineEdit *c, const QString &texto)
    {
        c->setFocus();
        c->selectAll();
        const bool ascii = std::all_of(texto.begin(), texto.end(), [](QChar x) { return x.unicode() < 128; });
        if (texto.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else if (ascii)
            QTest::keyClicks(c, texto);
        else
            c->insert(texto);   // the test keyboard types ASCII only
        QTest::keyClick(c, Qt::Key_Return);
    }
    QString foco() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    void clave(const QString &letra)
    {
        w->SeleccionaClave(Lineas349::IndiceClave(letra));
    }

    ServiciosPrueba s;
    Guion guion;
    std::unique_ptr<Frm349> w;
};

TEST_P(Editor349, MuestraLaDeclaracionPorClaveYVista)
{
    guarda(1, 2, "T", "A", "DE", "DE2", 10);
    guarda(1, 2, "T", "A", "DE", "DE1", 20);
    guarda(1, 2, "T", "E", "FR", "FR1", 30);
    guarda(1, 2, "T", "E", "FR", "FR9", 5, "S");
    guarda(1, 2, "M", "A", "IT", "IT1", 40);     // the month of the same number is another statement
    Frm349 &f = abre(1, 2);
    EXPECT_EQ(f.Lblnemp->text(), " EXPORTACIONES DEL EBRO SL");
    EXPECT_EQ(f.Lblestado->text(), "Guardado");
    EXPECT_EQ(f.LblTipdec->text(), "Declaración TRIMESTRAL");
    EXPECT_TRUE(f.LblT->isVisible());
    EXPECT_EQ(f.TdesCla->text(), " A.-Adquisiciones");
    EXPECT_EQ(nifs(), (QStringList{"DE1", "DE2"}));
    EXPECT_EQ(f.TnifN->text(), "DE1");    // the current row in the panel
    EXPECT_FALSE(f.FraDat->isEnabled());
    // Keys with lines carry the mark: A and E among the ordinary lines.
    QStringList marcadas;
    for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
        if (!f.ListView1->topLevelItem(i)->icon(0).isNull())
            marcadas << f.ListView1->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(marcadas, (QStringList{"A", "E"}));
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 10);

    clave("E");
    EXPECT_EQ(nifs(), QStringList{"FR1"});
    EXPECT_TRUE(f.TxtPaisS->isHidden());
    // The rectification view: its line, the base declared before and the rectified one.
    f.ChkRect->click();
    EXPECT_EQ(nifs(), QStringList{"FR9"});
    EXPECT_EQ(f.TbasN->Valor(), 10);
    EXPECT_EQ(f.TbasAnt->Valor(), 5);
    EXPECT_FALSE(f.TejerR->isHidden());
    EXPECT_EQ(f.Grid->model()->headerData(6, Qt::Horizontal).toString(), "B.Impo.Recti");
    EXPECT_EQ(f.LblBasN->text(), "B.imponible anterior...");
    clave("C");
    EXPECT_FALSE(f.TxtPaisS->isHidden());
    EXPECT_FALSE(f.LblSujeto->isHidden());

    // The company and period moves.
    f.ChkRect->click();
    clave("A");
    guarda(2, 2, "T", "A", "PT", "PT1", 1);
    pulsa(f.Qvtool1, Qvtool::Siguiente);
    EXPECT_EQ(f.Emp, 2);
    EXPECT_EQ(nifs(), QStringList{"PT1"});
    QTest::keyClick(f.Grid, Qt::Key_F8);
    EXPECT_EQ(f.Emp, 1);
    f.Cmdpersig->click();
    EXPECT_EQ(f.Txtper->text(), "3");
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(f.filas(), 0);
    f.Cmdpersig->click();
    f.Cmdpersig->click();   // there is no fifth quarter
    EXPECT_EQ(f.Txtper->text(), "4");
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join('|').toStdString();
}

// Adding lines through the panel: Enter from box to box, the first line of a period
// without operations takes its place, and the checks of every box with their messages.
TEST_P(Editor349, AnadeLineasConSusComprobaciones)
{
    Cls349 vacio;
    vacio.Anadir = true;
    vacio.Emp = 1;
    vacio.Per = 1;
    vacio.Mensu = QStringLiteral("T");
    vacio.Pais = QStringLiteral("XX");
    vacio.Tipo = QStringLiteral("A");
    vacio.Grabar();
    guarda(1, 1, "T", "E", "FR", "FR1", 30);
    Frm349 &f = abre(1, 1);
    clave("E");
    EXPECT_EQ(f.Lblestado->text(), "Guardado");
    QTest::keyClick(f.Grid, Qt::Key_Insert);
    ASSERT_TRUE(f.FraDat->isEnabled());
    EXPECT_FALSE(f.Grid->isEnabled());
    EXPECT_TRUE(habilitado(f.Qvtool2, Qvtool::Grabar));
    EXPECT_FALSE(habilitado(f.Qvtool2, Qvtool::Primero));
    EXPECT_TRUE(f.TpaisN->text().isEmpty());

    escribe(f.TpaisN, "ES");
    EXPECT_EQ(guion.textos().last(), "El país no puede ser ES -> España");
    EXPECT_EQ(foco(), "TpaisN");
    // Great Britain is no member state for the operations of 2021; Northern Ireland is.
    escribe(f.TpaisN, "GB");
    EXPECT_TRUE(guion.textos().last().startsWith("El Pais intracomunitario: GB No existe"));
    EXPECT_TRUE(f.TpaisN->text().isEmpty());
    escribe(f.TpaisN, "ZZ");
    EXPECT_EQ(guion.textos().last(), "El Pais intracomunitario: ZZ No existe");
    escribe(f.TpaisN, "XI");
    EXPECT_EQ(foco(), "TnifN");
    escribe(f.TnifN, "");
    EXPECT_EQ(guion.textos().last(), "El N.I.F. debe tener contenido");
    escribe(f.TnifN, "XI123");
    EXPECT_EQ(foco(), "TnomN");
    escribe(f.TnomN, "   ");
    EXPECT_EQ(guion.textos().last(), "El Nombre debe tener contenido");
    escribe(f.TnomN, "BELFAST LTD");
    escribe(f.TbasN, "0");
    EXPECT_EQ(guion.textos().last(), "La Base Imponible no puede ser 0");
    EXPECT_TRUE(f.FraDat->isEnabled());
    escribe(f.TbasN, "1234,5");   // Enter in the base saves a line of this key
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(nifs(), (QStringList{"FR1", "XI123"}));
    EXPECT_EQ(lineas(1, 1, "T", "b349_pais, b349_tipo, b349_nif, b349_nombr, b349_base, recti, list"),
              (QStringList{"FR|E|FR1|OPERADOR FR1|30|N|G", "XI|E|XI123|BELFAST LTD|1234.5|N|G"}));

    // The same operator twice in the ordinary view is refused.
    pulsa(f.Qvtool2, Qvtool::Primero);
    escribe(f.TpaisN, "XI");
    escribe(f.TnifN, "XI123");
    EXPECT_EQ(guion.textos().last(), "No se puede añadir el perceptor.\r\n\r\nYa existe alguien de XI con nif: XI123");
    EXPECT_EQ(foco(), "TnifN");
    // Northern Ireland is a member state for goods only: no services. Esc leaves the
    // typed line after the question (No: not saved).
    guion.responde(ComunI::vbNo);
    QTest::keyClick(f.TnifN, Qt::Key_Escape);
    EXPECT_EQ(guion.textos().last(), QStringLiteral("¿Desea guardar los cambios?"));
    EXPECT_FALSE(f.FraDat->isEnabled());
    clave("S");
    pulsa(f.Qvtool2, Qvtool::Primero);
    escribe(f.TpaisN, "XI");
    EXPECT_EQ(guion.textos().last(), "El país XI (Irlanda del Norte) sólo se declara en las operaciones con bienes, no en la clave S");
    EXPECT_EQ(foco(), "TpaisN");
    guion.responde(ComunI::vbNo);
    QTest::keyClick(f.TpaisN, Qt::Key_Escape);
    EXPECT_EQ(guion.textos().last(), QStringLiteral("¿Desea guardar los cambios?"));
    // Page Down anywhere says that lines are saved one by one.
    QTest::keyClick(f.Grid, Qt::Key_PageDown);
    EXPECT_EQ(guion.textos().last(), "Opción no Válida. Tiene que grabar los datos en cada opción.");
    EXPECT_EQ(guion.errores(), 0);
}

// The duplicate test knows an operator by its country and its number without prefix:
// typed the other way, in another case, or Greece stored "GR" by another program (and
// typed under "EL" with either prefix), the
// operator already in the key is refused; in another key, or another number, it is added.
TEST_P(Editor349, OperadorEscritoDeOtraFormaYaExiste)
{
    guarda(1, 1, "T", "E", "FR", "FR40303265045", 30);
    guarda(1, 1, "T", "E", "GR", "094014250", 40);
    Frm349 &f = abre(1, 1);
    clave("E");
    struct Caso {
        const char *pais, *nif;
        bool existe;
    } casos[] = {
        {"FR", "40303265045", true},  {"FR", "fr40303265045", true},
        {"EL", "EL094014250", true},  {"EL", "094014250", true},     {"EL", "GR094014250", true},
        {"FR", "40303265046", false},
        {"BE", "40303265045", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pais) + " " + c.nif);
        guion.limpia();
        pulsa(f.Qvtool2, Qvtool::Primero);
        escribe(f.TpaisN, c.pais);
        escribe(f.TnifN, c.nif);
        if (c.existe) {
            EXPECT_EQ(guion.textos().value(0), QStringLiteral("No se puede añadir el perceptor.\r\n\r\nYa existe alguien de ")
                                                   + c.pais + " con nif: " + f.TnifN->text());
            EXPECT_EQ(f.TnifN->text().toUpper(), QString::fromLatin1(c.nif).toUpper());
            EXPECT_EQ(foco(), "TnifN");
        } else {
            EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join('|').toStdString();
            EXPECT_EQ(foco(), "TnomN");
        }
        guion.responde(ComunI::vbNo);
        QTest::keyClick(f.TnifN, Qt::Key_Escape);
    }
    // Another key: the same operator is added.
    clave("A");
    pulsa(f.Qvtool2, Qvtool::Primero);
    escribe(f.TpaisN, "FR");
    escribe(f.TnifN, "40303265045");
    escribe(f.TnomN, "DUPONT");
    escribe(f.TbasN, "10");
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(lineas(1, 1, "T", "b349_tipo, b349_pais, b349_nif"),
              (QStringList{"E|FR|FR40303265045", "E|GR|094014250", "A|FR|40303265045"}));
    EXPECT_EQ(guion.errores(), 0);
}

// A line modified: its own operator passes the duplicate test, the update writes
// capitals, the number and the key stay; the placeholder is never touched.
TEST_P(Editor349, ModificaUnaLinea)
{
    guarda(1, 4, "T", "A", "DE", "DE1", 20);
    guarda(1, 4, "T", "A", "DE", "DE2", 25);
    Frm349 &f = abre(1, 4);
    QTest::keyClick(f.Grid, Qt::Key_Return);
    ASSERT_TRUE(f.FraDat->isEnabled());
    EXPECT_EQ(f.TnifN->text(), "DE1");
    escribe(f.TnomN, "müller gmbh");
    escribe(f.TbasN, "21");
    EXPECT_EQ(lineas(1, 4, "T", "b349_lin, b349_nif, b349_nombr, b349_base"),
              (QStringList{"1|DE1|MÜLLER GMBH|21", "2|DE2|OPERADOR DE2|25"}));
    EXPECT_EQ(f.Lblestado->text(), "Guardado");

    // Esc while changing a line asks: Cancel stays with the typed name, No brings
    // back the stored values, Yes stores the typed ones.
    struct Caso {
        int boton;
        bool editando;
        const char *nombre;
    };
    for (const Caso &c : {Caso{ComunI::vbCancel, true, "MÜLLER GMBH"}, Caso{ComunI::vbNo, false, "MÜLLER GMBH"},
                          Caso{ComunI::vbYes, false, "OTRO"}}) {
        SCOPED_TRACE(c.boton);
        if (!f.FraDat->isEnabled())
            QTest::keyClick(f.Grid, Qt::Key_Return);
        escribe(f.TnomN, "OTRO");
        guion.limpia();
        guion.responde(c.boton);
        QTest::keyClick(f.TbasN, Qt::Key_Escape);
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
        EXPECT_EQ(f.FraDat->isEnabled(), c.editando);
        EXPECT_EQ(lineas(1, 4, "T", "b349_nombr").value(0), QString::fromUtf8(c.nombre));
        EXPECT_EQ(f.TnomN->text(), c.editando ? QStringLiteral("OTRO") : QString::fromUtf8(c.nombre));
    }

    // Deleting the current line after its question.
    guion.responde(ComunI::vbNo).responde(ComunI::vbYes);
    QTest::keyClick(f.Grid, Qt::Key_Delete);
    EXPECT_EQ(f.filas(), 2);
    QTest::keyClick(f.Grid, Qt::Key_Delete);
    EXPECT_EQ(guion.textos().last(), "¿Está seguro de borrar el apunte actual?");
    EXPECT_EQ(nifs(), QStringList{"DE2"});
}

// Another workstation changed the line since this editor read the period: the line's
// save is refused, and on "Sí" the detail panel is closed and shows the stored line;
// nothing typed before is saved afterwards.
TEST_P(Editor349, TrasCargarDeNuevoLaLineaEsLaGuardada)
{
    guarda(1, 4, "T", "A", "DE", "DE1", 20);
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm349 &f = abre(1, 4);
    QTest::keyClick(f.Grid, Qt::Key_Return);
    ASSERT_TRUE(f.FraDat->isEnabled());
    escribe(f.TnomN, "TECLEADO");
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.enTransaccion(
        {{QStringLiteral("UPDATE mod349 SET b349_nombr = 'DE B' WHERE emp = 1 AND per = 4"), {}},
         {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                         "VALUES ('349', 2021, 1, 'C', 4, 'MOD', ?, 'luis@PUESTO-B')"),
          {QDateTime::currentDateTime().addSecs(1)}}}))
        << otro.error().toStdString();
    guion.responde(ComunI::vbYes);
    escribe(f.TbasN, "21");   // Enter in the base saves the line
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().last().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")))
        << guion.textos().join(" | ").toStdString();
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(f.TnomN->text(), "DE B");
    EXPECT_EQ(lineas(1, 4, "T", "b349_nombr, b349_base"), QStringList{"DE B|20"});
    guion.limpia();
    QTest::keyClick(f.TbasN, Qt::Key_Return);
    EXPECT_EQ(lineas(1, 4, "T", "b349_nombr, b349_base"), QStringList{"DE B|20"});
}

// After the clerk deletes one of the period's lines, the change of another line is this
// editor's own next write: saved, not refused as another workstation's.
TEST_P(Editor349, TrasBorrarUnaLineaLaSiguienteSeGraba)
{
    guarda(1, 4, "T", "A", "DE", "DE1", 20);
    guarda(1, 4, "T", "A", "DE", "DE2", 25);
    Frm349 &f = abre(1, 4);
    guion.responde(ComunI::vbYes);
    QTest::keyClick(f.Grid, Qt::Key_Delete);
    ASSERT_EQ(f.filas(), 1);
    guion.limpia();
    QTest::keyClick(f.Grid, Qt::Key_Return);
    ASSERT_TRUE(f.FraDat->isEnabled());
    escribe(f.TbasN, "30");   // Enter in the base saves the line
    EXPECT_TRUE(guion.textos().filter(QStringLiteral("Otro puesto")).isEmpty()) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(lineas(1, 4, "T", "b349_nif, b349_base").size(), 1);
    EXPECT_TRUE(lineas(1, 4, "T", "b349_nif, b349_base").first().endsWith(QLatin1String("|30")))
        << lineas(1, 4, "T", "b349_nif, b349_base").join(" ").toStdString();
}

// Rectification lines: the year and period to correct with their rules, the base
// declared before required, and a rectification of 2020 that keeps its British operator.
// The next period cannot be read (the loss's box, Cancelar): the editor says "Error"
// and a line saved from what it still shows is refused in the program's words; the
// stored lines of both periods are kept.
TEST_P(Editor349, PeriodoQueNoSePuedeLeerNoGrabaLoQueQuedoALaVista)
{
    guarda(1, 3, "T", "A", "DE", "DE1", 20);
    guarda(1, 4, "T", "A", "DE", "DE2", 25);
    Frm349 &f = abre(1, 3);
    {
        const PerdidaEnSentencia perdida(GetParam(), [](const QString &sql) {
            return sql.startsWith(QStringLiteral("SELECT list, mensu, camper FROM mod349"));
        });
        guion.responde(ComunI::vbCancel);
        f.CambiaPeriodo(true);
        ASSERT_TRUE(perdida.ocurrida());
    }
    EXPECT_EQ(f.Lblestado->text(), "Error");
    guion.limpia();
    guion.responde(ComunI::vbNo);   // not read again
    QTest::keyClick(f.Grid, Qt::Key_Return);
    ASSERT_TRUE(f.FraDat->isEnabled());
    escribe(f.TbasN, "99");
    EXPECT_TRUE(guion.contiene(QStringLiteral("No se ha podido leer esta declaración tal como está grabada.")))
        << guion.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lineas(1, 3, "T", "b349_nif, b349_base"), QStringList{"DE1|20"});
    EXPECT_EQ(lineas(1, 4, "T", "b349_nif, b349_base"), QStringList{"DE2|25"});
}

TEST_P(Editor349, LineasDeRectificacion)
{
    guarda(1, 1, "T", "E", "FR", "FR1", 30);
    Frm349 &f = abre(1, 1);
    clave("E");
    f.ChkRect->click();
    pulsa(f.Qvtool2, Qvtool::Primero);
    escribe(f.TpaisN, "GB");               // the year to correct is still to come
    escribe(f.TnifN, "GB987654321");
    escribe(f.TnomN, "SMITH LTD");
    escribe(f.TbasN, "0");
    EXPECT_EQ(foco(), "TbasAnt");          // no base check in this view
    escribe(f.TbasAnt, "0");
    EXPECT_EQ(guion.textos().last(), "La Base imponible anterior no puede ser 0");
    escribe(f.TbasN, "500");
    escribe(f.TbasAnt, "450");             // the rectified base may be anything, 0 too
    escribe(f.TejerR, "2021");
    EXPECT_EQ(guion.textos().last(), "Ejercicio erróneo. Imposible rectificar el año 2021");
    escribe(f.TejerR, "1999");
    EXPECT_EQ(guion.textos().last(), "Ejercicio erróneo. Rango de 2000 a 2021");
    escribe(f.TejerR, "2020");
    EXPECT_EQ(foco(), "TperR");
    escribe(f.TperR, "0A");                // Enter in the period saves the line: checked whole
    EXPECT_EQ(guion.textos().last(), "Periodo a rectificar Erróneo. Valores válidos:\r\n\r\n1T,2T,3T,4T\r\n"
                                     "01,02,03,04,05,06,07,08,09,10,11,12");
    EXPECT_EQ(foco(), "TperR");
    escribe(f.TperR, "4T");
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(lineas(1, 1, "T", "b349_pais, b349_nif, b349_base, b349_n1, b349_ejer, b349_prec, recti"),
              (QStringList{"FR|FR1|30|0|||N", "GB|GB987654321|450|500|2020|4T|S"}));

    // The same operator, year and period again: refused; GB for 2021 operations is not a member.
    pulsa(f.Qvtool2, Qvtool::Primero);
    f.TpaisN->setText("GB");
    f.TnifN->setText("GB987654321");
    f.TnomN->setText("SMITH LTD");
    f.TbasN->setValor(1);
    f.TejerR->setText("2020");
    f.TperR->setText("4T");
    pulsa(f.Qvtool2, Qvtool::Grabar);
    EXPECT_EQ(guion.textos().last(), "No se puede añadir el perceptor.\r\n\r\nYa existe alguien de GB con nif: GB987654321 "
                                     "rectificando el ejercicio 2020 del periodo 4T");
    EXPECT_TRUE(f.FraDat->isEnabled());
    f.TperR->setText("3T");
    f.TejerR->setText("2021");
    f.TpaisN->setText("GB");
    pulsa(f.Qvtool2, Qvtool::Grabar);
    EXPECT_TRUE(guion.textos().last().startsWith("El Pais intracomunitario: GB No existe"));
    EXPECT_TRUE(f.FraDat->isEnabled());
    QTest::keyClick(f.TpaisN, Qt::Key_Escape);

    // The call-off-stock keys: from 2020 on, not its January.
    clave("D");
    pulsa(f.Qvtool2, Qvtool::Primero);
    f.TpaisN->setText("FR");
    f.TnifN->setText("FR1");
    f.TnomN->setText("DUPONT");
    f.TbasN->setValor(1);
    f.TejerR->setText("2019");
    pulsa(f.Qvtool2, Qvtool::Grabar);
    EXPECT_EQ(guion.textos().last(), "No se pueden rectificar ejercicos anteriores a 2020 en la clave D");
    f.TejerR->setText("2020");
    f.TperR->setText("01");
    pulsa(f.Qvtool2, Qvtool::Grabar);
    EXPECT_EQ(guion.textos().last(), "No se puede especificar el periodo 01 de 2020 para la clave D");
    f.TperR->setText("02");
    pulsa(f.Qvtool2, Qvtool::Grabar);
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(nifs(), QStringList{"FR1"});
}

// Key C carries its substitute, of the line's own country.
TEST_P(Editor349, ClaveCConSustituto)
{
    Frm349 &f = abre(1, 3);
    clave("C");
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    pulsa(f.Qvtool2, Qvtool::Primero);
    escribe(f.TpaisN, "DE");
    escribe(f.TnifN, "DE1");
    escribe(f.TnomN, "KUNDE GMBH");
    escribe(f.TbasN, "400");
    EXPECT_EQ(foco(), "TxtPaisS");        // the substitute comes next
    escribe(f.TxtPaisS, "FR");
    escribe(f.TxtNifS, "FR5");
    escribe(f.TxtNomS, "LAGER");
    EXPECT_EQ(guion.textos().last(), "El país del sustituto debe ser el mismo que el del declarante ");
    EXPECT_EQ(foco(), "TxtPaisS");
    escribe(f.TxtPaisS, "DE");
    escribe(f.TxtNifS, "DE5");
    escribe(f.TxtNomS, "LAGER KÖLN");
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_EQ(lineas(1, 3, "T", "b349_tipo, b349_paiss, b349_nifs, b349_nombrs, list"),
              QStringList{"C|DE|DE5|LAGER KÖLN|G"});
    EXPECT_EQ(f.Lblestado->text(), "Guardado");
}

// A locked statement is browsed but not changed; a written one asks before the first
// change and then no more.
TEST_P(Editor349, BloqueadaYPresentada)
{
    guarda(1, 5, "M", "E", "FR", "FR1", 30);
    guarda(1, 5, "M", "A", "DE", "DE1", 30);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET bloqueo = 'S', list = 'T'"), modelos());
    s.bloqueadas = {1};
    Frm349 &f = abre(1, 5, "M");
    EXPECT_EQ(f.Lblestado->text(), "Telemática");
    EXPECT_EQ(f.LblTipdec->text(), "Declaración MENSUAL");
    EXPECT_FALSE(f.LblT->isVisible());
    EXPECT_FALSE(f.MarcoCamPer->isHidden());    // month 5
    EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Grabar})
        EXPECT_FALSE(habilitado(f.Qvtool2, b));
    QTest::keyClick(f.Grid, Qt::Key_Insert);
    EXPECT_FALSE(f.FraDat->isEnabled());
    EXPECT_TRUE(f.Grid->isEnabled());
    EXPECT_TRUE(f.ChkRect->isEnabled());
    clave("E");
    EXPECT_EQ(nifs(), QStringList{"FR1"});
    f.AbreCambioPeriodicidad();
    EXPECT_EQ(guion.textos().last(), "El modelo esta bloqueado.");
    EXPECT_TRUE(f.PicCambio->isHidden());

    // Unlocked, after the question on a filed period: the first change asks (later
    // periods, listed statement); a no ends it.
    s.bloqueadas.clear();
    guion.responde(ComunI::vbYes);
    f.AlternaBloqueo();
    EXPECT_TRUE(guion.contiene(QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea "
                                              "podrá modificarla y dejará de coincidir con el fichero.\r\n\r\n¿Desea desbloquearla?")));
    EXPECT_EQ(guion.textos().last(), "Modelo Desbloqueado");
    EXPECT_EQ(lineas(1, 5, "M", "bloqueo"), (QStringList{"N", "N"}));
    EXPECT_TRUE(habilitado(f.Qvtool2, Qvtool::Primero));
    s.avisosPosteriores = {false, true};
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_FALSE(f.FraDat->isEnabled());
    QTest::keyClick(f.Grid, Qt::Key_Return);
    ASSERT_TRUE(f.FraDat->isEnabled());
    escribe(f.TbasN, "31");
    QTest::keyClick(f.Grid, Qt::Key_Return);
    QTest::keyClick(f.TbasN, Qt::Key_Escape);
    EXPECT_EQ(s.llamadas.filter("aviso"), (QStringList{"aviso 1/5/M", "aviso 1/5/M"}));
    // The written statement is generated again: what is stored is no longer what was filed.
    EXPECT_EQ(lineas(1, 5, "M", "b349_base, list"), (QStringList{"31|G", "30|G"}));
    EXPECT_EQ(f.Lblestado->text(), "Guardado");

    // The change of periodicity of the period: every line of it.
    f.AbreCambioPeriodicidad();
    ASSERT_FALSE(f.PicCambio->isHidden());
    EXPECT_FALSE(habilitado(f.Qvtool2, Qvtool::Primero));
    const QLocale l;
    EXPECT_EQ(f.Lbltext->text(), "Marcar la casilla si el importe total de bienes y servicios supera los 50.000 € en el mes de "
                                     + l.monthName(5) + ", y en la liquidación incluimos las operaciones correspondientes "
                                     "al mes de " + l.monthName(4));
    f.ChkCambio->setChecked(true);
    f.AceptaCambioPeriodicidad();
    EXPECT_TRUE(f.PicCambio->isHidden());
    EXPECT_EQ(lineas(1, 5, "M", "camper"), (QStringList{"S", "S"}));
    f.AlternaBloqueo();
    EXPECT_EQ(guion.textos().last(), "Modelo bloqueado");
    EXPECT_EQ(lineas(1, 5, "M", "bloqueo"), (QStringList{"S", "S"}));
}

// The editor's own file run ("Internet ") leaves the period filed and locked: the
// editor reads it again and shows it so, and nothing of it can be changed or deleted
// from the window afterwards.
TEST_P(Editor349, TrasElFicheroMuestraLaDeclaracionPresentadaYBloqueada)
{
    guarda(1, 2, "T", "E", "FR", "FR1", 30);
    guarda(1, 2, "T", "A", "DE", "DE1", 40);
    Frm349 &f = abre(1, 2);
    ASSERT_EQ(f.Lblestado->text(), "Guardado");
    ASSERT_TRUE(habilitado(f.Qvtool2, Qvtool::Primero));
    // The file run as the writer leaves it: state "T" and the lock, and its answer.
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [&](const QVariantMap &p) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'T', bloqueo = 'S' WHERE emp = 1 AND per = 2"), modelos());
        s.bloqueadas = {1};
        return QVariant(QVariantMap{{QStringLiteral("Resultado"), 1}, {QStringLiteral("DesdeEmp"), p.value(QStringLiteral("DesdeEmp"))},
                                    {QStringLiteral("HastaEmp"), p.value(QStringLiteral("HastaEmp"))},
                                    {QStringLiteral("Periodo"), p.value(QStringLiteral("Periodo"))},
                                    {QStringLiteral("Mensual"), QStringLiteral("T")}, {QStringLiteral("Salida"), QString()}});
    });
    pulsa(f.Qvtool1, Qvtool::Extra1);
    AccionesPrincipal::Quita(QStringLiteral("ComunI.ListaModelos"));
    EXPECT_EQ(f.Lblestado->text(), "Telemática");
    EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Grabar})
        EXPECT_FALSE(habilitado(f.Qvtool2, b));
    // Deleting the period from the window leaves the filed statement.
    guion.limpia();
    if (habilitado(f.Qvtool1, Qvtool::Borrar)) {
        guion.responde(ComunI::vbYes);
        pulsa(f.Qvtool1, Qvtool::Borrar);
    }
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(lineas(1, 2, "T", "list, bloqueo"), (QStringList{"T|S", "T|S"}));
    EXPECT_FALSE(historia().join(QLatin1Char(' ')).contains(QLatin1String("BOR"))) << historia().join(" ").toStdString();
}

// The statement deleted from the period shown on, after its question; the window
// shows the period pending then.
TEST_P(Editor349, BorraLaDeclaracionDesdeElPeriodo)
{
    guarda(1, 2, "T", "E", "FR", "FR1", 30);
    guarda(1, 3, "T", "E", "FR", "FR1", 30);
    guarda(1, 1, "T", "E", "FR", "FR1", 30);
    Frm349 &f = abre(1, 2);
    guion.responde(ComunI::vbNo);
    pulsa(f.Qvtool1, Qvtool::Borrar);
    EXPECT_EQ(guion.textos().last(), "¿Desea Borrar el modelo 349 de la Empresa 1 a partir del trimestre: 2 ?");
    EXPECT_EQ(filas(), 3);
    guion.responde(ComunI::vbYes);
    pulsa(f.Qvtool1, Qvtool::Borrar);
    EXPECT_EQ(lineas(1, 1, "T", "b349_nif"), QStringList{"FR1"});
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(historia(), (QStringList{"BOR1/2", "BOR1/3"}));
}

// A statement whose AEAT file was only written (unlocked since): the window's question
// says so first, and "Sí" deletes it; the words name no filing.
TEST_P(Editor349, BorraUnaDeclaracionConSuFicheroGenerado)
{
    guarda(1, 2, "T", "E", "FR", "FR1", 30);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'T', bloqueo = 'N'"), modelos());
    Frm349 &f = abre(1, 2);
    guion.responde(ComunI::vbYes);
    pulsa(f.Qvtool1, Qvtool::Borrar);
    EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("Esta declaración no consta como presentada, pero su fichero para la "
                                                         "AEAT ya está generado:\r\n   Empresa 1 periodo 2T\r\n\r\n¿Desea "
                                                         "Borrar el modelo 349 de la Empresa 1 a partir del trimestre: 2 ?")})
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(historia(), QStringList{"BOR1/2"});
}

// The window as a user sees it, under a real display (xvfb-run): saved when
// KARDO_CAPTURA names a file.
TEST_P(Editor349, Captura)
{
    guarda(1, 2, "T", "E", "FR", "FR40123456789", 1300);
    guarda(1, 2, "T", "E", "IE", "IE6388047V", 880.4);
    guarda(1, 2, "T", "E", "XI", "XI555666777", 250);
    guarda(1, 2, "T", "A", "DE", "DE123456789", 300);
    Frm349 &f = abre(1, 2);
    clave("E");
    f.AlternaClaves();
    EXPECT_TRUE(f.ListView1->isVisible());
    QApplication::processEvents();
    const QPixmap p = f.grab();
    EXPECT_FALSE(p.isNull());
    // A rectification of key C being added: the boxes of the year and period to
    // correct and those of the substitute.
    f.AlternaClaves();
    clave("C");
    f.ChkRect->click();
    pulsa(f.Qvtool2, Qvtool::Primero);
    f.TpaisN->setText("DE");
    f.TnifN->setText("DE123456789");
    f.TnomN->setText("MÜLLER LAGER GMBH");
    f.TbasN->setValor(1500);
    f.TbasAnt->setValor(1200);
    f.TejerR->setText("2020");
    f.TperR->setText("4T");
    QApplication::processEvents();
    const QPixmap edicion = f.grab();
    EXPECT_FALSE(edicion.isNull());
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
        EXPECT_TRUE(p.save(QString::fromLocal8Bit(destino)));
        EXPECT_TRUE(edicion.save(QString::fromLocal8Bit(destino).replace(".png", "-rectificacion.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
