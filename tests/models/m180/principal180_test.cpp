// The 180 and 193 through the main window, offscreen, with the real run dialogs:
// the 2021 edition refuses them outside development mode; in the 2020 edition
// "Generar" stores the company's lines from its journal, "Modificar" opens the
// editor, a line is added and saved, the return is locked, "Internet" writes the file.

#include "carpetas_prueba.h"
#include "support/diario_prueba.h"
#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "codelists/leexmlaeat.h"
#include "codelists/win/felegirxml.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/comun/win/frmcertifi.h"
#include "models/m180/win/frm180.h"
#include "models/m190/win/frm190aux3.h"
#include "models/m193/win/frm193.h"
#include "realestate/win/frminmueble.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the main window and its dialogs as a user would, then reads the models database to see
// what was stored. A test sets the edition and inserts its companies first, then calls abre, which
// starts the application, shows the frame and returns the main window. From there genera fills a
// company's return, and editor opens its lines in a form found through ventana, while dato fetches
// one value to compare. Dialogs are answered by handlers registered with alAparecer before the
// action that opens them. Edition and development mode are global, so TearDown puts both back.
class Principal180 : public EntornoComun {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the folder for the return files is made under
        // e->raiz().
        EntornoComun::SetUp();
        VentanasComunes::Instala();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
    }
    void TearDown() override
    {
        // The main window goes first, through Ventanas::Marcado; the loop after it closes whatever
        // top-level window is left, the frame included.
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // No event loop runs between tests, so deletions requested by the closes would stay
        // pending. Running them here destroys the windows while the environment they were built on
        // still exists; EntornoComun::TearDown comes last for the same reason.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        // Tests change these two globals freely. The first test relies on this state, since it
        // checks the 2021 refusal without setting either of them.
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        EntornoComun::TearDown();
    }
    // Call it after setting the edition and inserting the data the windows are to show. The
    // application letter goes both to the start-up and to the loading of the XML tables.
    Frmkardo *abre(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        ValoresDeArranque();
        // Assigned after ValoresDeArranque so that the start-up values cannot replace it. It sends
        // the return file to the test's own folder, where the "Internet" step counts files, and
        // not to the C:\AEAT of the settings.
        Mmain::Valores().RutaInter = carpeta;
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), apli);
        // An action that does nothing and returns an invalid QVariant stands in for the error
        // window. TearDown removes it.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
        marco = new Frmini1();
        // Nothing deletes the frame explicitly: closing it does, once the deferred deletion runs.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    // Reads just the first field of the first row, so a query that may match several lines needs
    // an aggregate or a narrow WHERE. No row at all gives "<ninguna>", which cannot be confused
    // with an empty value.
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // Searches all widgets, not only top-level ones, so a form embedded in another window is found
    // too. The cast also accepts derived classes. With two visible matches the choice is
    // arbitrary, so close one window before looking for the next of its type.
    template <class T> T *ventana()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // Returns null when the company has no row in the model's grid or no visible T follows the
    // button, so callers assert the result before using it.
    template <class T> T *editor(Frmkardo *k, const QString &nodo, int emp)
    {
        k->NodoClick(k->Nodo(nodo));
        for (int i = 0; i < k->Filas(); ++i) {
            // Campo takes no row number: it reads the current row, and the button acts on that row
            // as well. The row must therefore be selected before the comparison.
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp) {
                k->Boton(3)->trigger();
                return ventana<T>();
            }
        }
        return nullptr;
    }
    static void captura(QWidget *w, const QString &nombre)
    {
        // Screenshots are optional: with KARDO_CAPTURAS unset or empty nothing is written.
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    void genera(Frmkardo *k, const QString &nodo, int emp)
    {
        k->NodoClick(k->Nodo(nodo));
        // Registered before the button is triggered, because the dialog needs its answer while the
        // trigger is still running. The same number in both boxes limits the run to one company.
        alAparecer<frmRGen>([emp](frmRGen *d) {
            d->txtEmpIni->setText(QString::number(emp));
            d->txtEmpFin->setText(QString::number(emp));
            d->CmdGen->click();
        });
        k->Boton(2)->trigger();
    }
    QString carpeta;
    // A QPointer turns null by itself when the frame is deleted on close, so it does not dangle.
    QPointer<Frmini1> marco;
};

TEST_P(Principal180, Kardo21LosRehusaFueraDeModoDesarrollo)
{
    Frmkardo *k = abre(QStringLiteral("C"));
    for (const char *m : {"180", "193"}) {
        ASSERT_TRUE(k->Nodo(QStringLiteral("m") + QLatin1String(m)));
        // A new script for each model keeps the message list to that click, so the comparison also
        // proves that exactly one message appeared.
        Guion g;
        k->NodoClick(k->Nodo(QStringLiteral("m") + QLatin1String(m)));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El modelo %1 No está disponible en el año: 2021").arg(QLatin1String(m))});
    }
    // Payroll does not offer them.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    EXPECT_FALSE(RegistroModelos::Busca(QStringLiteral("180"))->enArbol(QStringLiteral("N"), true));
}

TEST_P(Principal180, Kardo20GeneraEditaGrabaBloqueaYPresenta)
{
    // Set before abre, because the 2021 edition refuses this model in the tree.
    Edition::establece(Edition(2020));
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("ALQUILERES"),
            {{QStringLiteral("emp_m180"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 7);
    // The one journal entry the generation has to pick up: 19 % of a base of 1000 is the 190 on
    // the credit side. Its property, SINRC1, is deliberately absent from the register filled
    // below.
    InsertaFila(db->conn(QStringLiteral("qvcon7")), QStringLiteral("diario"),
                {{QStringLiteral("ejer"), 2020}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                 {QStringLiteral("dia_cuent"), QStringLiteral("47510000")}, {QStringLiteral("dia_fecha"), QDate(2020, 3, 31)},
                 {QStringLiteral("dia_nif"), QStringLiteral("11111111H")}, {QStringLiteral("dia_basei"), 1000.0},
                 {QStringLiteral("dia_haber"), 190.0}, {QStringLiteral("dia_debe"), 0.0}, {QStringLiteral("dia_iva"), 19.0},
                 {QStringLiteral("dia_cl190"), QStringLiteral("U")}, {QStringLiteral("dia_tip"), 1},
                 {QStringLiteral("dia_refcat"), QStringLiteral("SINRC1")}});
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    direccion(QStringLiteral("22222222J"), QStringLiteral("GOMEZ"), QString(), QStringLiteral("LUIS"));
    // Only SINRC2 is registered, and for 22222222J. The line that uses it saves without the
    // property window, while SINRC1 and SINRC3 raise the warning.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"),
            {{QStringLiteral("ejer"), 2020}, {QStringLiteral("ref"), QStringLiteral("SINRC2")},
             {QStringLiteral("nif"), QStringLiteral("22222222J")}});
    Frmkardo *k = abre(QStringLiteral("C"));
    GuionConDocumentos g;
    genera(k, QStringLiteral("m180"), 7);
    // The expected text is four fields run together: code 1, NIF 11111111H, key A and property
    // SINRC1.
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_cod || b180_nif || b180_cla || b180_refcat FROM mod180 WHERE emp = 7")),
              QStringLiteral("111111111HASINRC1"))
        << g.textos().join(QStringLiteral(" | ")).toStdString();

    Frm180 *w = editor<Frm180>(k, QStringLiteral("m180"), 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LblEje->text(), QStringLiteral("2020"));
    EXPECT_EQ(w->filas(), 1);
    EXPECT_EQ(w->Txttex(1)->text(), QStringLiteral("11111111H"));
    // Unknown property: the warning blinks.
    EXPECT_EQ(w->MarcaAviso, QStringLiteral("S"));

    // A new line: the NIF fills the names from the address book.
    g.limpia();
    w->ModoEdicion(QStringLiteral("A"));
    EXPECT_TRUE(w->Frame->isEnabled());
    EXPECT_EQ(w->Txttex(3)->text(), QStringLiteral("2020"));
    // Typed without its letter. The validation adds it: 22222222 modulo 23 is 13, which is J in
    // the NIF table. The completed NIF then finds GOMEZ and LUIS in the address book.
    w->Txttex(1)->setText(QStringLiteral("22222222"));
    EXPECT_TRUE(w->ValidaCampos(1, false));
    EXPECT_EQ(w->Txttex(1)->text(), QStringLiteral("22222222J"));
    EXPECT_EQ(w->Txttex(0)->text(), QStringLiteral("GOMEZ"));
    EXPECT_EQ(w->Txttex(16)->text(), QStringLiteral("LUIS"));
    // The three amounts agree with each other: 19 % of 600 is 114, the figure read back from
    // b180ertc after the save.
    w->Txtnum(0)->setValor(600);
    w->Txtnum(1)->setValor(19);
    w->Txtnum(2)->setValor(114);
    w->Txttex(14)->setText(QStringLiteral("SINRC2"));
    // The checks that refuse the save: a K NIF without representative, no province.
    struct Caso {
        const char *nif, *prov, *mensaje;
    } const casos[] = {
        {"K1234567L", "28", "El NIF del representante legal es obligatorio para los menores de 14 años"},
        {"22222222J", "", ""},
    };
    for (const Caso &c : casos) {
        // Both fields are set on each pass, so a case does not inherit the fault of the one
        // before. A refused save leaves the form in add mode with the other boxes as they were.
        w->Txttex(1)->setText(QLatin1String(c.nif));
        w->Txttex(4)->setText(QLatin1String(c.prov));
        g.limpia();
        // The provinces list opens for an empty province; leaving it refuses the save.
        if (!*c.prov)
            alAparecer<FelegirXml>([](FelegirXml *d) { d->reject(); });
        w->AccionGrabar();
        // One row is the generated line alone, so the refused line was not stored. The second case
        // has no message to look for and rests on this count.
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE emp = 7")), QStringLiteral("1")) << c.nif;
        if (*c.mensaje) {
            EXPECT_TRUE(g.contiene(QString::fromUtf8(c.mensaje))) << g.textos().join(QLatin1Char('|')).toStdString();
        }
    }
    // The last refused case left the province empty, so valid values go back in before the save
    // that must succeed.
    w->Txttex(1)->setText(QStringLiteral("22222222J"));
    w->Txttex(4)->setText(QStringLiteral("28"));
    g.limpia();
    w->AccionGrabar();
    // A disabled frame is the sign that the form left edit mode, which happens only if the save
    // was accepted; the messages are printed in case it was not.
    EXPECT_FALSE(w->Frame->isEnabled()) << g.textos().join(QLatin1Char('|')).toStdString();
    // The new line takes code 2, after the generated 1. The last two fields are its starting
    // state: N for not revised and G in list, which the filing later turns into T.
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_cod || '|' || b180_nif || '|' || b180_ape1 || '|' || b180_nom || '|' || b180_cla || '|' "
                                  "|| b180_eje || '|' || b180_cpro || '|' || b180_refcat || '|' || b180_rev || '|' || list "
                                  "FROM mod180 WHERE emp = 7 AND b180_cod = 2")),
              QStringLiteral("2|22222222J|GOMEZ|LUIS|A|2020|28|SINRC2|N|G"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b180ertc FROM mod180 WHERE b180_cod = 2")).toDouble(), 114);
    EXPECT_EQ(w->filas(), 2);

    // The certificate's postal address: the dialog's boxes go into the line at once.
    w->SituaEn(2);
    w->ModoEdicion(QStringLiteral("M"));
    alAparecer<Frm190Aux3>([](Frm190Aux3 *d) {
        d->Txttex(15)->setText(QStringLiteral("MAYOR"));
        d->Txttex(20)->setText(QStringLiteral("SEVILLA"));
        d->Acepta();
    });
    g.limpia();
    w->CmdDir->click();
    // Read with no AccionGrabar in between, so the values can only have been stored by accepting
    // the dialog.
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_dom || '|' || b180_mun FROM mod180 WHERE b180_cod = 2")), QStringLiteral("MAYOR|SEVILLA"))
        << g.textos().join(QLatin1Char('|')).toStdString();
    // A property not in the register for the perceptor opens the property window; leaving it saves all the same.
    w->ModoEdicion(QStringLiteral("A"));
    w->Txttex(1)->setText(QStringLiteral("22222222J"));
    w->Txttex(0)->setText(QStringLiteral("GOMEZ"));
    w->Txttex(4)->setText(QStringLiteral("41"));
    w->Txttex(14)->setText(QStringLiteral("SINRC3"));
    // Without this flag the test would pass even if the window did not open, since the line is
    // saved either way. Capturing it by reference works because the handler runs inside
    // AccionGrabar.
    bool inmueble = false;
    alAparecer<frmInmueble>([&](frmInmueble *d) {
        inmueble = true;
        d->Salir();
    });
    w->AccionGrabar();
    EXPECT_TRUE(inmueble);
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_refcat FROM mod180 WHERE b180_cod = 3")), QStringLiteral("SINRC3"));
    EXPECT_EQ(w->MarcaAviso, QStringLiteral("S"));

    // Revision mark of the current line.
    w->SituaEn(2);
    // The caption names the action on offer, not the state: a line stored with N offers to mark,
    // and one with S offers to unmark.
    EXPECT_EQ(w->TextoRevision(), QStringLiteral("Marcar como Revisado"));
    w->CambiaRevision();
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_rev FROM mod180 WHERE b180_cod = 2")), QStringLiteral("S"));
    EXPECT_EQ(w->TextoRevision(), QStringLiteral("Desmarcar como Revisado"));

    // A line open with a typed change: Esc asks; Cancel stays editing, No puts the
    // stored values back.
    w->SituaEn(2);
    w->ModoEdicion(QStringLiteral("M"));
    w->Txttex(0)->setFocus();
    // With the old surname selected, the keystrokes replace GOMEZ instead of adding to it.
    w->Txttex(0)->selectAll();
    QTest::keyClicks(w->Txttex(0), QStringLiteral("OTRO"));
    g.limpia();
    // The answer is queued before Escape, because the question is asked and answered within that
    // call.
    g.responde(ComunI::vbCancel);
    w->Escape();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
    EXPECT_TRUE(w->Frame->isEnabled());
    g.responde(ComunI::vbNo);
    w->Escape();
    EXPECT_FALSE(w->Frame->isEnabled());
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_ape1 FROM mod180 WHERE b180_cod = 2")), QStringLiteral("GOMEZ"));

    captura(w, QStringLiteral("frm180.png"));
    // Lock: the grid and the line toolbar close.
    g.limpia();
    w->AlternaBloqueo();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Modelo bloqueado")});
    // MIN and MAX together cover all the lines: one left at N among others at S would give "NS".
    EXPECT_EQ(dato(QStringLiteral("SELECT MIN(bloqueo) || MAX(bloqueo) FROM mod180 WHERE emp = 7")), QStringLiteral("SS"));
    EXPECT_FALSE(w->Grid->isEnabled());
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Primero)));
    g.limpia();
    // Unlocked again so that the S found after "Internet" can only come from the filing itself.
    w->AlternaBloqueo();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Modelo Desbloqueado")});
    w->close();

    // "Internet" from the main window: the file, the return filed and locked.
    k->NodoClick(k->Nodo(QStringLiteral("m180")));
    alAparecer<FrmRlis>([](FrmRlis *d) {
        d->txtEmpIni->setText(QStringLiteral("7"));
        d->txtEmpFin->setText(QStringLiteral("7"));
        d->Acepta();
    });
    k->Boton(7)->trigger();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    // MIN finds any line left behind, as "G" sorts before "T" and "TN" before "TS". The result
    // "TS" therefore means that no line stayed at G or unlocked.
    EXPECT_EQ(dato(QStringLiteral("SELECT MIN(list || bloqueo) FROM mod180 WHERE emp = 7")), QStringLiteral("TS"));
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal180, Kardo20EditorDel193ConSubclavesYCalculaRetencion)
{
    Edition::establece(Edition(2020));
    empresa(8, QStringLiteral("C"), QStringLiteral("B00000008"), QStringLiteral("INVERSIONES"));
    // The return is inserted directly with only its placeholder, code 999999. That gives the
    // company a row in the grid for editor to open, with no real line yet.
    inserta(QStringLiteral("mod193"), {{QStringLiteral("emp"), 8}, {QStringLiteral("ano"), 2020}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("cif"), QStringLiteral("B00000008")}, {QStringLiteral("ndir"), 1}, {QStringLiteral("b193_cod"), 999999},
                                       {QStringLiteral("list"), QStringLiteral("G")}});
    Frmkardo *k = abre(QStringLiteral("C"));
    Frm193 *w = editor<Frm193>(k, QStringLiteral("m193"), 8);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->filas(), 0);   // the placeholder carries no key: no key shows it
    // Only the placeholder: the import is offered and no key is marked.
    EXPECT_TRUE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Extra3)));
    EXPECT_TRUE(w->ListView1->topLevelItem(1)->text(0).isEmpty());
    w->SeleccionaClave(QStringLiteral("B"));
    EXPECT_EQ(w->CmbSubCla->count(), 7);
    GuionConDocumentos g;
    w->ModoEdicion(QStringLiteral("A"));
    EXPECT_TRUE(w->Tpena->isEnabled());
    // CalculaRetencion: 19 % of 333.33 is 63.33, of 0.05 is 0.01; a typed withholding stays.
    struct Caso {
        // The last two cases show which figure wins. A withholding of 50 already typed is kept
        // instead of 190, and a base of 500 takes the place of the 1000, giving 95.
        double imp, por, ret, base, esperada;
    } const casos[] = {{333.33, 19, 0, 0, 63.33}, {0.05, 19, 0, 0, 0.01}, {1000, 19, 0, 0, 190}, {1000, 19, 50, 0, 50},
                       {1000, 19, 0, 500, 95}};
    for (const Caso &c : casos) {
        w->Timp->setValor(c.imp);
        w->Tpor->setValor(c.por);
        // Put back on every pass, because CalculaRetencion leaves a nonzero withholding alone and
        // the previous result would otherwise remain. The 95 of the last case stays in the form
        // and is the amount saved below.
        w->Tret->setValor(c.ret);
        w->Tbas->setValor(c.base);
        w->CalculaRetencion();
        EXPECT_DOUBLE_EQ(w->Tret->Valor(), c.esperada) << c.imp;
    }
    w->Tnif->setText(QStringLiteral("11111111H"));
    w->Tcodpro->setText(QStringLiteral("98"));
    // A year of 0 counts as empty and is refused.
    w->Tejer->setText(QStringLiteral("0"));
    g.limpia();
    w->AccionGrabar();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El Ejercicio del modelo 193 no puede estar vacio")});
    w->Tejer->setText(QStringLiteral("2020"));
    w->CmbSubCla->setCurrentIndex(2);
    g.limpia();
    // CmbSubCla already has a choice here; the save is still refused until CmbTip193 has one too.
    w->AccionGrabar();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe elegir la subclave de percepción")});
    w->CmbTip193->setCurrentIndex(1);
    w->Tpena->setValor(12.5);
    w->Tred->setValor(7);
    g.limpia();
    w->AccionGrabar();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // The placeholder goes, the line takes code 1; key B keeps penalties, no reductions.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod193 WHERE b193_cod = 999999")), QStringLiteral("0"));
    // Reads as code 1, key B, subkey 03, type 2, province 98 and year 2020. The combo indexes
    // start at zero, so index 2 gives 03 and index 1 gives 2.
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_cod || b193_cla || b193_scla || b193_tip || b193_cpro || b193_eje FROM mod193 WHERE emp = 8")),
              QStringLiteral("1B03298") + QStringLiteral("2020"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b193_pena FROM mod193 WHERE emp = 8")).toDouble(), 12.5);
    // The 7 typed as a reduction is dropped on saving, while the 12.5 of penalties above is kept.
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b193_red FROM mod193 WHERE emp = 8")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b193_ret FROM mod193 WHERE emp = 8")).toDouble(), 95);
    // Key B (the second item) is marked now, and the import is no longer offered.
    EXPECT_FALSE(w->ListView1->topLevelItem(1)->text(0).isEmpty());
    EXPECT_TRUE(w->ListView1->topLevelItem(0)->text(0).isEmpty());
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Extra3)));
    captura(w, QStringLiteral("frm193.png"));
}

// The "Certificado" of the 180 and 193 editors opens the certificates window of
// the editor's company, without "Exportar"; the main window's "&Certificados"
// opens it for every company, in Kardo20 and in Kardo21 in development mode.
TEST_P(Principal180, ElCertificadoDeLosEditoresYDelMenuAbreLaVentana)
{
    const auto certificado = [this](int emp, const QString &modelo, int ano) {
        inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("modelo"), modelo},
                                           {QStringLiteral("reg"), QStringLiteral("G")},
                                           {QStringLiteral("pernif"), QStringLiteral("11111111H")},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("marca"), QStringLiteral(" ")}});
    };
    Edition::establece(Edition(2020));
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("ALQUILERES"));
    empresa(8, QStringLiteral("C"), QStringLiteral("B00000008"), QStringLiteral("INVERSIONES"));
    // Both companies get both models, so a window that failed to filter by company or by model
    // would show more rows than expected.
    for (int emp : {7, 8})
        for (const char *m : {"180", "193"}) {
            inserta(QStringLiteral("mod") + QLatin1String(m),
                    {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2020}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)}, {QStringLiteral("ndir"), 1},
                     {QStringLiteral("b%1_cod").arg(QLatin1String(m)), 999999}, {QStringLiteral("list"), QStringLiteral("G")}});
            certificado(emp, QLatin1String(m), 2020);
        }
    // A certificate of another year: the 2020 counts must leave it out, and it is the only one the
    // 2021 window shows.
    certificado(9, QStringLiteral("180"), 2021);
    Frmkardo *k = abre(QStringLiteral("C"));
    const struct {
        const char *nodo, *modelo;
        int emp;
    } casos[] = {{"m180", "180", 7}, {"m193", "193", 8}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        // Asking for the common base class lets one loop handle both editors, since ventana's cast
        // accepts derived forms.
        auto *w = editor<FrmRetenciones>(k, QLatin1String(c.nodo), c.emp);
        ASSERT_TRUE(w);
        Guion g;
        w->QvToolAux->boton(Qvtool::Extra2)->click();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        FrmCertifi *v = ventana<FrmCertifi>();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Modelo, QLatin1String(c.modelo));
        EXPECT_TRUE(v->DesdeEmp);
        EXPECT_EQ(v->Emp, c.emp);
        EXPECT_EQ(v->filas(), 1);
        EXPECT_FALSE(v->Qvtool1->botonVisible(Qvtool::Extra1));
        v->close();
        w->close();
        // Runs the deletions still pending from the two closes before the next pass opens its own
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An ASSERT that fails in here leaves only the lambda, and the test carries on with the next
    // call. From the menu no company is set, so Emp is 0 and DesdeEmp false.
    const auto menu = [&](int filas) {
        k->NodoClick(k->Nodo(QStringLiteral("m180")));
        ASSERT_TRUE(k->Menu(QStringLiteral("mnucerti"))->isVisible());
        Guion g;
        k->Menu(QStringLiteral("mnucerti"))->trigger();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        FrmCertifi *v = ventana<FrmCertifi>();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Modelo, QStringLiteral("180"));
        EXPECT_FALSE(v->DesdeEmp);
        EXPECT_EQ(v->Emp, 0);
        EXPECT_EQ(v->filas(), filas);
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Companies 7 and 8 have a 180 certificate for 2020, hence two rows; their 193 ones do not
    // count.
    menu(2);
    Edition::establece(Edition(2021));
    // Without development mode the 2021 edition would refuse the 180 node that menu clicks first.
    ModoDesarrollo::establece(true);
    menu(1);
}

// Runs each test once for every engine in motores(), so the SQL in these checks has to be valid in
// all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Principal180, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
