// The 347 editor offscreen, on both engines: the fields a key, the marks and the
// kind of company open; the checks of a party; the first party of a company that
// only has the marker row; saving, the review mark and the lock; the lease lines
// of a key-B party; and a picture of the window.

#include "carpetas_prueba.h"
#include "codelists/leexmlaeat.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/m347/entorno347.h"
#include "models/m347/win/frm347.h"
#include "models/m347/win/frm347arr.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/dejar_cambios.h"
#include "support/guion.h"
#include "support/perdida_en_sentencia.h"
#include "ui/acciones_principal.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include "ui/controls/qvboton.h"
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace {

// The scripted seam that also records the documents and pages opened.
class GuionDocumentos : public Guion {
public:
    // Notes the path and reports success without opening anything. Tests read the list by
    // position, so it keeps the order of the calls.
    bool abreDocumento(const QString &ruta) override
    {
        abiertos << ruta;
        return true;
    }
    QStringList abiertos;
};

// Fixture for the editor tests: every test starts with two companies, 1 (B00000001) and 2
// (H00000002, an owners' community), and opens the window itself through abre once its rows are in
// place. The window reads its data from the database, so rows written by a test after abre show
// only when something makes the editor reload.
class Editor347 : public Entorno347 {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the insert and the addresses below go through the
        // connections it prepares.
        Entorno347::SetUp();
        empieza(QStringLiteral("C"));
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
        VentanasComunes::Instala();
        // The tax numbers here must match the two addresses below: company 2 shows the name filed
        // under H00000002 in its header, and two tests compare that text.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B00000001', 1), "
                                          "(2, 'C', 'H00000002', 1)"),
                           db->conn(QStringLiteral("zavoruzadi")));
        direccion(QStringLiteral("B00000001"), QStringLiteral("MUEBLES DEL JALON SL"));
        direccion(QStringLiteral("H00000002"), QStringLiteral("COMUNIDAD DE PROPIETARIOS SOL 3"));
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes its environment down, so no editor is left
        // alive on a database that is being closed.
        w.reset();
        // This option lives outside the fixture, so a test that turns it on would change the open
        // boxes of company 2 in the tests that run after it.
        Mmain::Valores().Comunidades347 = false;
        Entorno347::TearDown();
    }

    // Opens the editor on a company and waits until it is active. Rows a test needs on screen must
    // be stored before this call. A second call replaces the window, but the new one is built
    // before the old one is destroyed; tests that must not have both alive reset w first.
    Frm347 &abre(long emp)
    {
        // The parties live in Zaragoza unless a test says otherwise.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_cpro = '50' WHERE COALESCE(b347_cpro, '') = '' AND b347_cod <> 999999"),
                           modelos());
        w = std::make_unique<Frm347>();
        // The company is set before show, so that the window comes up already on it.
        w->Emp = emp;
        w->show();
        w->activateWindow();
        // Focus and key events need an active window. The check is an EXPECT because an ASSERT
        // returns without a value, which a function returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // The marker row of a company without parties.
    void marcador(int emp)
    {
        // The number is padded with zeros to eight digits: company 1 gives B00000001, the tax
        // number that SetUp stores for it. For company 2 it would give B00000002, which is not the
        // one stored there, so this helper suits company 1.
        Cls347 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Cif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        r.b347_cod = Cls347::kCodigoFicticio;
        r.GrabarMod(false);
    }
    // The tax numbers in column 2 as the grid shows them, top to bottom. An active filter shortens
    // the list, which is what the Esc test relies on.
    QStringList nifs() const
    {
        QStringList r;
        for (int f = 0; f < w->G347->model()->rowCount(); ++f)
            r << w->G347->model()->index(f, 2).data().toString();
        return r;
    }
    // A key counts as marked when column 0 of its row has text; the key itself is the first letter
    // of column 1. The result follows the order of the list, not the order in which the parties
    // were saved.
    QStringList clavesMarcadas() const
    {
        QStringList r;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (!w->ListView1->topLevelItem(i)->text(0).isEmpty())
                r << w->ListView1->topLevelItem(i)->text(1).left(1);
        return r;
    }
    // BotonHabilitado works on a number, so the named button is translated first. Where a test
    // passes 2 or 12 it gives that number directly.
    bool habilitado(Qvtool *t, Qvtool::Boton b) const { return t->BotonHabilitado(Qvtool::indice(b)); }
    // The amount boxes that are open ("M" for the cash year).
    QStringList abiertos() const
    {
        // The boxes go in index order, with the cash year last, so the expected lists must be
        // written in that same order.
        QStringList r;
        for (int i = 0; i <= 11; ++i)
            if (w->Txtnum(i)->isEnabled())
                r << QString::number(i);
        if (w->TxtMetEjer->isEnabled())
            r << QStringLiteral("M");
        return r;
    }
    // A new party of the key typed into the panel (not saved).
    void nuevo(const QString &clave, const QString &nif, const QString &nombre)
    {
        // The key goes before the mode, since the boxes that open for a new party depend on the
        // key chosen.
        w->SeleccionaClave(clave);
        w->CambiaModo(QStringLiteral("A"));
        w->Txttex(0)->setText(nif);
        w->Txttex(2)->setText(nombre);
        // The province is typed here because the update in abre reaches stored rows only, and a
        // party without a known province is not a valid one to save.
        w->Txttex(4)->setText(QStringLiteral("50"));
    }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window may still ask something while it closes.
    GuionDocumentos guion;
    std::unique_ptr<Frm347> w;
};

TEST_P(Editor347, CamposAbiertosPorClaveMarcasYEmpresa)
{
    // One row is one opening of the editor. For instance company 1 with key B and the cash mark
    // opens the annual boxes 0 and 2, the cash amount 1 and its year, and the cash-criterion
    // amount 11; the same mark on key A leaves just 0 and 11, since boxes 1 and 2 and the year
    // belong to B, C and F.
    struct Caso {
        int emp;
        bool comunidades;
        const char *clave;
        const char *marca;   // "", "caja", "alq", "seg"
        QStringList abiertos;
    };
    // Worked out from the rules: a quarterly company types quarters (the real-estate
    // ones for B, C and F only), an owners' community without the option types the
    // annual amounts; the cash mark opens the annual and cash-criterion amounts; the
    // cash amount and its year belong to B, C and F.
    const Caso casos[] = {
        {1, false, "A", "", {"3", "4", "5", "6"}},
        {1, false, "B", "", {"1", "3", "4", "5", "6", "7", "8", "9", "10", "M"}},
        {1, false, "B", "alq", {"1", "3", "4", "5", "6", "M"}},
        {1, false, "F", "seg", {"1", "3", "4", "5", "6", "M"}},
        {1, false, "B", "caja", {"0", "1", "2", "11", "M"}},
        {1, false, "A", "caja", {"0", "11"}},
        {1, false, "E", "caja", {"0", "11"}},
        {2, false, "A", "", {"0"}},
        {2, false, "C", "", {"0", "1", "2", "M"}},
        {2, false, "B", "caja", {"0", "1", "2", "11", "M"}},
        {2, true, "A", "", {"3", "4", "5", "6"}},
        {2, true, "B", "", {"1", "3", "4", "5", "6", "7", "8", "9", "10", "M"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.emp).arg(c.comunidades).arg(QLatin1String(c.clave), QLatin1String(c.marca)).toStdString());
        // Set before the window opens, so that the editor is built with the option of this case.
        Mmain::Valores().Comunidades347 = c.comunidades;
        abre(c.emp);
        w->SeleccionaClave(QString::fromLatin1(c.clave));
        w->CambiaModo(QStringLiteral("A"));
        const QString m = QString::fromLatin1(c.marca);
        // An empty mark leaves the pointer null and no box is clicked, which is the plain state of
        // the key.
        QvCheck *chk = m == QLatin1String("caja") ? w->ChkCaja : m == QLatin1String("alq") ? w->ChkAlq
                     : m == QLatin1String("seg") ? w->ChkSeg : nullptr;
        if (chk)
            chk->click();
        EXPECT_EQ(abiertos(), c.abiertos);
        // Every case gets a fresh window, so a mark or a mode left by one case cannot open boxes
        // in the next.
        w.reset();
    }
}

// The key list: a click on a key chooses it, as Enter does, and the list closes.
TEST_P(Editor347, UnClicEnLaListaDeClavesLaElige)
{
    abre(1);
    w->CmdDes->click();
    ASSERT_FALSE(w->ListView1->isHidden());
    QTreeWidgetItem *b = nullptr;
    // The row is looked up by its letter, so the test does not depend on the position of B in the
    // list.
    for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
        if (w->ListView1->topLevelItem(i)->text(1).startsWith(QLatin1Char('B')))
            b = w->ListView1->topLevelItem(i);
    // The item is dereferenced for its rectangle below, so the test stops here if B is missing.
    ASSERT_NE(b, nullptr);
    // The rectangle of an item is in the coordinates of the viewport, so the click has to be sent
    // to the viewport and not to the list itself.
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, w->ListView1->visualItemRect(b).center());
    EXPECT_EQ(w->ClaveActual, QStringLiteral("B"));
    EXPECT_TRUE(w->TdesCla->text().contains(Frm347::TextoClave(QStringLiteral("B"))));
    EXPECT_TRUE(w->ListView1->isHidden());
}

// Walks through the marks in one window, undoing each one before trying the next. A click on a
// disabled box has no effect, so a mark left on by mistake would make the later checks speak about
// a different state.
TEST_P(Editor347, MarcasQueSeExcluyen)
{
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    w->CambiaModo(QStringLiteral("A"));
    EXPECT_FALSE(w->ChkPasivo->isEnabled());   // reverse charge: A, D and G only
    w->ChkAlq->click();
    EXPECT_FALSE(w->ChkSeg->isEnabled());
    EXPECT_FALSE(w->ChkDeposito->isEnabled());
    EXPECT_TRUE(w->FrameAlq->isEnabled());
    // The second click takes the lease mark off, which opens the deposit mark again for the click
    // that follows.
    w->ChkAlq->click();
    w->ChkDeposito->click();
    EXPECT_FALSE(w->ChkCaja->isEnabled());
    // The cash mark must be both closed and off, as a closed box that stayed on would still count
    // as a cash-criterion party.
    EXPECT_FALSE(w->ChkCaja->isChecked());
    EXPECT_FALSE(w->ChkAlq->isEnabled());
    // The clicked marks are changes: Esc asks, and No leaves the new party unsaved.
    guion.responde(ComunI::vbNo);
    w->Escape();
    EXPECT_TRUE(guion.contiene(QStringLiteral("¿Desea guardar los cambios?")));
    // A disabled panel is how these tests tell that the editor is back to browsing.
    EXPECT_FALSE(w->Frame347->isEnabled());
    w->SeleccionaClave(QStringLiteral("D"));
    w->CambiaModo(QStringLiteral("A"));
    EXPECT_TRUE(w->ChkPasivo->isEnabled());
    w->ChkPasivo->click();
    EXPECT_FALSE(w->ChkCaja->isEnabled());
    // Reverse charge is taken off first, because while it is on the cash mark is closed and the
    // next click would do nothing.
    w->ChkPasivo->click();
    w->ChkCaja->click();
    EXPECT_FALSE(w->ChkPasivo->isEnabled());
    EXPECT_FALSE(w->ChkDeposito->isEnabled());
    // The lease mark of a key without leases leaves the annex closed.
    w->ChkCaja->click();
    w->ChkAlq->click();
    EXPECT_FALSE(w->FrameAlq->isEnabled());
}

// The annual boxes are fed by the quarters: 3 to 6 add up into box 0 and 7 to 10 into box 2. Here
// 1000.10 + 2000.20 + 500 gives 3500.30, with the third quarter left empty, and the single 4000 in
// box 8 gives 4000.
TEST_P(Editor347, TotalesAnualesDeLosTrimestres)
{
    abre(1);
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    w->Txtnum(3)->setValor(1000.10);
    w->Txtnum(4)->setValor(2000.20);
    w->Txtnum(6)->setValor(500);
    w->Txtnum(8)->setValor(4000);
    EXPECT_DOUBLE_EQ(w->Txtnum(0)->Valor(), 3500.30);
    EXPECT_DOUBLE_EQ(w->Txtnum(2)->Valor(), 4000);
    w.reset();
    // An owners' community types its annual amounts: the quarters do not change them.
    abre(2);
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    // Typed first and then followed by a quarter, so that a recalculation would be seen: it would
    // leave 10 in place of 7000.
    w->Txtnum(0)->setValor(7000);
    w->Txtnum(3)->setValor(10);
    EXPECT_DOUBLE_EQ(w->Txtnum(0)->Valor(), 7000);
}

TEST_P(Editor347, ComprobacionesDelDeclarado)
{
    // One check of the party: prepara spoils or completes a valid party, mensaje is the text that
    // must be shown, and foco is the object name of the box that must end with the focus.
    struct Caso {
        const char *que;
        std::function<void(Frm347 &)> prepara;
        QString mensaje;      // empty: the check passes
        QString foco;
    };
    // Brings back a valid party before each case. All the cases share one window, so any box that
    // a case changes has to be restored here, or its error would show up again in the cases that
    // follow.
    const auto base = [](Frm347 &f) {
        f.Txttex(0)->setText(QStringLiteral("B12345674"));
        f.Txttex(1)->clear();
        f.Txttex(2)->setText(QStringLiteral("CLIENTE UNO SL"));
        f.Txttex(4)->setText(QStringLiteral("50"));
        f.Txttex(24)->clear();
        // Zero passes as no cash declared. The limit is strict for anything else: 6000 is refused
        // and 6000.01 is accepted.
        f.Txtnum(1)->setValor(0);
    };
    const Caso casos[] = {
        {"menor sin representante", [](Frm347 &f) { f.Txttex(0)->setText(QStringLiteral("K1234567L")); },
         QStringLiteral("El NIF del representante legal es obligatorio para los menores de 14 años"), QStringLiteral("Txttex(1)")},
        {"menor con representante",
         [](Frm347 &f) {
             f.Txttex(0)->setText(QStringLiteral("K1234567L"));
             f.Txttex(1)->setText(QStringLiteral("12345678Z"));
         },
         QString(), QString()},
        {"sin nombre", [](Frm347 &f) { f.Txttex(2)->clear(); }, QStringLiteral("Debe especificar Apellidos y nombre/Razón Social"),
         QStringLiteral("Txttex(2)")},
        {"metálico 6000", [](Frm347 &f) { f.Txtnum(1)->setValor(6000); },
         QStringLiteral("El importe en metálico declarado debe ser superior a 6.000€"), QStringLiteral("Txtnum(1)")},
        {"metálico 6000,01", [](Frm347 &f) { f.Txtnum(1)->setValor(6000.01); }, QString(), QString()},
        {"provincia desconocida", [](Frm347 &f) { f.Txttex(4)->setText(QStringLiteral("77")); },
         QStringLiteral("El código 77 no es de ninguna provincia"), QStringLiteral("Txttex(4)")},
        {"extranjero con país desconocido",
         [](Frm347 &f) {
             // Province 99 is what makes the country count. With any other province the country is
             // emptied, so the unknown code QQ would go unnoticed.
             f.Txttex(4)->setText(QStringLiteral("99"));
             f.Txttex(24)->setText(QStringLiteral("QQ"));
         },
         QStringLiteral("El Pais: QQ No existe"), QStringLiteral("Txttex(24)")},
        {"extranjero de Francia",
         [](Frm347 &f) {
             f.Txttex(4)->setText(QStringLiteral("99"));
             f.Txttex(24)->setText(QStringLiteral("FR"));
         },
         QString(), QString()},
    };
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    w->CambiaModo(QStringLiteral("A"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        base(*w);
        c.prepara(*w);
        // Drops the texts of the earlier cases; otherwise a message already shown once would
        // satisfy the search below.
        guion.limpia();
        // With true a single call runs all the checks of the table, whichever box is at fault. The
        // calls with false further down pass the index of the box just changed: 4 for the
        // province, 0 for the NIF and 3 for the NIF-IVA.
        const bool pasa = w->ValidaDatos(1, true);
        EXPECT_EQ(pasa, c.mensaje.isEmpty());
        if (!c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.contiene(c.mensaje)) << guion.textos().join(QLatin1Char('|')).toStdString();
            // No focused widget gives an empty name, so the comparison fails with a readable
            // message instead of the test crashing on a null pointer.
            EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), c.foco);
        }
    }
    // A province other than 99 empties and closes the country.
    base(*w);
    // The base party has province 50, so this country has no place in it and must be gone after
    // the check.
    w->Txttex(24)->setText(QStringLiteral("FR"));
    EXPECT_TRUE(w->ValidaDatos(4, false));
    EXPECT_EQ(w->Txttex(24)->text(), "");
    EXPECT_FALSE(w->Txttex(24)->isEnabled());
    w->Txttex(4)->setText(QStringLiteral("99"));
    // Typing 99 is not enough in this sequence: the check of the province box is the step after
    // which the country is expected open.
    EXPECT_TRUE(w->ValidaDatos(4, false));
    EXPECT_TRUE(w->Txttex(24)->isEnabled());
    // A NIF-IVA makes the party foreign: province 99, its country copied, both closed.
    w->Txttex(0)->clear();
    // The empty NIF is checked before the NIF-IVA is filled in, because a party identified by a
    // NIF keeps the NIF-IVA box closed.
    EXPECT_TRUE(w->ValidaDatos(0, false));
    w->Txttex(3)->setText(QStringLiteral("FR40303265045"));
    w->Txttex(5)->setText(QStringLiteral("FR"));
    EXPECT_TRUE(w->ValidaDatos(3, false));
    EXPECT_EQ(w->Txttex(4)->text(), "99");
    EXPECT_EQ(w->Txttex(24)->text(), "FR");
    EXPECT_FALSE(w->Txttex(4)->isEnabled());
    EXPECT_FALSE(w->Txttex(24)->isEnabled());
}

// The shape of the name follows the NIF as soon as its text changes, with no Enter or check in
// between: a person has two surnames and a name in boxes 2, 6 and 7, while a company uses box 2
// alone.
TEST_P(Editor347, NombreSegunElNif)
{
    abre(1);
    w->SeleccionaClave(QStringLiteral("A"));
    w->CambiaModo(QStringLiteral("A"));
    w->Txttex(0)->setText(QStringLiteral("12345678Z"));
    EXPECT_EQ(w->lblApe1->text(), "Apellido 1");
    EXPECT_TRUE(w->Txttex(7)->isVisible());
    w->Txttex(6)->setText(QStringLiteral("PEREZ"));
    w->Txttex(0)->setText(QStringLiteral("B12345674"));
    // The trailing spaces are part of the label's text, and the comparison is exact.
    EXPECT_EQ(w->lblApe1->text(), "Denominación o Razón social                    ");
    EXPECT_FALSE(w->Txttex(6)->isVisible());
    // The second surname is emptied as well as hidden, so that PEREZ cannot be stored unseen with
    // the company.
    EXPECT_EQ(w->Txttex(6)->text(), "");
}

// Follows a company from the marker row alone to two parties and back to one. Each step checks the
// stored rows and the screen, since the key marks, the grid and the import button must all follow
// what was saved.
TEST_P(Editor347, PrimerDeclaradoDeUnaEmpresaSoloConMarcador)
{
    marcador(1);
    abre(1);
    // The marker row must not be counted as a party under any of the keys tried, nor put a mark on
    // the list, and it must leave the import open.
    for (const char *k : {"A", "B", "G"}) {
        w->SeleccionaClave(QString::fromLatin1(k));
        EXPECT_EQ(w->filas(), 0) << k;
    }
    EXPECT_TRUE(clavesMarcadas().isEmpty());
    EXPECT_TRUE(w->BotonImportar->isEnabled());
    // Typed by hand and saved with the save button.
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    w->Txtnum(3)->setValor(4000);
    w->Txtnum(5)->setValor(1500.5);
    w->Qvtool2->boton(Qvtool::Grabar)->click();
    // The new party takes code 1, so the marker's own code has no part in choosing the next one.
    // Its annual amount is the sum of the quarters, 4000 + 1500.50 = 5500.50, and as it was typed
    // by hand its review state is N.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_imp1t, b347_imp3t, b347_rev, list")),
              (QStringList{"1|B|B12345674|5500.50|4000|1500.50|N|G"}));
    EXPECT_EQ(clavesMarcadas(), (QStringList{"B"}));
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
    EXPECT_FALSE(w->Frame347->isEnabled());
    EXPECT_FALSE(w->BotonImportar->isEnabled());
    // The second one takes the next code.
    nuevo(QStringLiteral("A"), QStringLiteral("A28000008"), QStringLiteral("PROVEEDOR DOS SA"));
    // Saved through the method this time, where the first party went through the button.
    w->Txtnum(4)->setValor(3100);
    w->AccionGrabar();
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla")), (QStringList{"1|B", "2|A"}));
    // Deleting the last party of a key takes its mark away.
    guion.responde(ComunI::vbYes);
    // Acts on the party just saved, the one with key A, which is still the current one. The answer
    // to its question has to be queued beforehand.
    w->BorraDeclarado();
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla")), (QStringList{"1|B"}));
    EXPECT_EQ(clavesMarcadas(), (QStringList{"B"}));
}

// The party starts with its quarters at 1000 and 2000, shown as 3000 a year. Once the cash mark is
// on the quarters no longer apply, so they must be stored as 0 and the annual amount as typed.
TEST_P(Editor347, ModificarGuardaSoloLosImportesQueAplican)
{
    Cls347 r = parte(1, 7, QStringLiteral("A"), QStringLiteral("A28000008"), 1000, 2000, 0, 0, QStringLiteral("B00000001"));
    abre(1);
    EXPECT_EQ(nifs(), (QStringList{"A28000008"}));
    EXPECT_DOUBLE_EQ(w->Txtnum(0)->Valor(), 3000);
    w->CambiaModo(QStringLiteral("M"));
    // Cash criterion: the annual amounts are typed and the quarters no longer stored.
    w->ChkCaja->click();
    w->Txtnum(0)->setValor(5000);
    w->Txtnum(11)->setValor(4200);
    w->AccionGrabar();
    // The row keeps its code 7: a change rewrites the party and does not add another one.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_imp, b347_imp1t, b347_imp2t, b347_impcritc, b347_caja, b347_rev, list")),
              (QStringList{"7|5000|0|0|4200|S|N|G"}));
    // Saving reloads the list, so this checks that the selection comes back to the party just
    // changed.
    EXPECT_EQ(w->Txtnum(0)->Valor(), 5000);   // still on the same party
    EXPECT_EQ(w->txtRev->text(), "N");
}

// A lock that cannot be read as the editor opens (the loss's box, Cancelar) is not
// taken for an unlocked return: the editor shows it locked and takes no typing.
TEST_P(Editor347, BloqueoQueNoSePuedeLeerNoSeTomaPorDesbloqueado)
{
    // Stored unlocked, so any lock seen later comes from the failed read and not from the data.
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 4000);
    {
        // Every time: the probe of a lock opens its session again once by itself.
        const PerdidaEnSentencia perdida(
            GetParam(), [](const QString &sql) { return sql.contains(QStringLiteral("Bloqueo = 'S' LIMIT 1")); }, true);
        // Several answers are queued because the loss repeats and its box may come up more than
        // once during the opening.
        for (int i = 0; i < 4; ++i)
            guion.responde(ComunI::vbCancel);
        abre(1);
        // Without this check a change in the text of the lock query would leave the loss
        // untriggered, and the failures below would be hard to explain.
        ASSERT_TRUE(perdida.ocurrida());
    }
    EXPECT_TRUE(w->ModeloBloqueado);
    EXPECT_EQ(w->LblBloqueo->text(), "Modelo bloqueado");
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(2));
    // The lock exists on screen only: the failed read must not write it to the rows. This runs
    // outside the block, once the loss is no longer in force.
    EXPECT_FALSE(filas(1, QStringLiteral("bloqueo")).contains(QStringLiteral("S")));
}

TEST_P(Editor347, RevisadoYBloqueo)
{
    // Two parties, so that a change of the review mark can be seen to touch the selected one
    // alone, while the lock reaches both.
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 4000);
    parte(1, 2, QStringLiteral("A"), QStringLiteral("B12345674"), 5000);
    abre(1);
    // G -> S -> N -> S.
    for (const char *esperado : {"S", "N", "S"}) {
        // Each press moves the mark one step, and the rows are read ordered by code, so the first
        // is party 1 and the last is party 2, which stays at G.
        QTest::keyClick(w->G347, Qt::Key_F2);
        EXPECT_EQ(filas(1, QStringLiteral("b347_rev"), QStringLiteral("mod347"), QStringLiteral("b347_cod")).first(),
                  QString::fromLatin1(esperado));
    }
    EXPECT_EQ(filas(1, QStringLiteral("b347_rev"), QStringLiteral("mod347"), QStringLiteral("b347_cod")).last(), "G");
    EXPECT_EQ(w->G347->model()->index(0, 1).data(Qt::ToolTipRole).toString(), "Revisado");
    // The right-click menu names what its item will do.
    Q_EMIT w->G347->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(w->mnuRevision->text(), "Desmarcar como Revisado");
    // The menu is a popup, and triggering its action from code does not close it, so it is hidden
    // by hand before the next step.
    w->mnuEstado->hide();
    w->mnuRevision->trigger();
    EXPECT_EQ(w->txtRev->text(), "N");
    Q_EMIT w->G347->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(w->mnuRevision->text(), "Marcar como Revisado");
    w->mnuEstado->hide();
    // Puts party 1 back to S, the value the check under the lock expects to find unchanged.
    w->mnuRevision->trigger();

    QTest::mouseClick(w->LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo bloqueado")));
    EXPECT_TRUE(w->ModeloBloqueado);
    EXPECT_EQ(w->LblBloqueo->text(), "Modelo bloqueado");
    // The lock is stored on each row of the company, not just on the selected party.
    EXPECT_EQ(filas(1, QStringLiteral("bloqueo")), (QStringList{"S", "S"}));
    // The grid stays usable under the lock, so the parties can still be looked through.
    EXPECT_TRUE(w->G347->isEnabled());
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(2));   // no generation over a locked return
    EXPECT_FALSE(habilitado(w->Qvtool2, Qvtool::Primero));
    EXPECT_FALSE(w->BotonImportar->isEnabled());
    // Insert, Delete and F2 do nothing while locked.
    w->G347->setFocus();
    QTest::keyClick(w->G347, Qt::Key_Insert);
    EXPECT_FALSE(w->Frame347->isEnabled());
    QTest::keyClick(w->G347, Qt::Key_Delete);
    QTest::keyClick(w->G347, Qt::Key_F2);
    // One check covers the three keys: no party added or deleted, and party 1 still S where F2
    // would have made it N.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_rev")), (QStringList{"1|S", "2|G"}));

    QTest::mouseClick(w->LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(w->LblBloqueo->text(), "Bloquear modelo");
    EXPECT_TRUE(w->Qvtool1->BotonHabilitado(2));
    EXPECT_TRUE(habilitado(w->Qvtool2, Qvtool::Primero));
    // The same key that did nothing before now opens the panel, which shows that the unlock gave
    // the keyboard back as well as the buttons.
    QTest::keyClick(w->G347, Qt::Key_Insert);
    EXPECT_TRUE(w->Frame347->isEnabled());
}

// Enter in the last box saves the party and then opens the lease window on it. That window is
// modal, so the key press does not return until something closes it; a timer running inside its
// event loop does so.
TEST_P(Editor347, ArrendamientoDeUnDeclaradoNuevo)
{
    abre(1);
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    // With the lease mark on, the quarters of the real-estate amounts are closed, so the annual
    // amount comes from boxes 3 to 6 alone: 3000 + 1000 = 4000.
    w->ChkAlq->click();
    w->Txtnum(3)->setValor(3000);
    w->Txtnum(6)->setValor(1000);
    // A disabled amount left from before is not stored.
    w->Txtnum(11)->setValor(99);
    // The starting values differ from the expected ones (1, -1 and 4000), so a window that never
    // opened cannot pass for a correct one.
    int cod = -1, linea = 0;
    double importe = -1;
    // The lease window opens modally: read what it was given and close it.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // The lease window is created by the editor and the test has no pointer to it, so it is
        // searched for among the top-level windows.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<Frm347Arr *>(t); a && a->isVisible()) {
                cod = a->Cod347;
                linea = a->Cod347Arr;
                importe = a->ImporteArr;
                // The timer repeats, so it is stopped before closing, or it could fire again while
                // the window goes away.
                espera.stop();
                a->close();
            }
    });
    // Started before the key press, which blocks. It fires every 20 ms, so ticks that come before
    // the window is visible do no harm.
    espera.start(20);
    w->TxtMetEjer->setFocus();
    QTest::keyClick(w->TxtMetEjer, Qt::Key_Return);
    EXPECT_EQ(cod, 1);
    // -1 asks for a new line instead of one already stored. As the party has no lines yet, the
    // window is offered its whole annual amount.
    EXPECT_EQ(linea, -1);
    EXPECT_DOUBLE_EQ(importe, 4000);
    // The 99 typed into the closed cash-criterion box must come out as 0.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_imp, b347_impcritc, b347_aln, b347_rev")),
              (QStringList{"1|4000|0|S|N"}));
}

TEST_P(Editor347, QuitarLaMarcaDeArrendamientoBorraLasLineas)
{
    Cls347 p = parte(1, 3, QStringLiteral("B"), QStringLiteral("B12345674"), 4000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_aln = 'S' WHERE emp = 1"), modelos());
    // Two lines of 2000 make up the 4000 of the party.
    for (int l : {1, 2}) {
        Cls347Arr a;
        a.Emp = 1;
        a.b347_cod = 3;
        a.b347_cla = QStringLiteral("B");
        a.b347Arr_cod = l;
        a.b347Arr_impa = 2000;
        a.b347Arr_refa = QStringLiteral("REF%1").arg(l);
        a.Grabar(true);
    }
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    EXPECT_EQ(w->filasArrendamientos(), 2);
    EXPECT_FALSE(habilitado(w->Qvtool3, Qvtool::Primero));   // browse: the annex is read only
    w->CambiaModo(QStringLiteral("M"));
    EXPECT_TRUE(habilitado(w->Qvtool3, Qvtool::Modificar));
    // Taking the mark off deletes nothing by itself. The lines go only when the party is saved and
    // the question is answered with Yes.
    w->ChkAlq->click();
    // With No the save is abandoned as a whole: the panel stays open, both lines remain and the
    // stored mark is still S.
    guion.responde(ComunI::vbNo);
    w->AccionGrabar();
    EXPECT_TRUE(w->Frame347->isEnabled());
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")).size(), 2);
    EXPECT_EQ(filas(1, QStringLiteral("b347_aln")), (QStringList{"S"}));
    guion.responde(ComunI::vbYes);
    w->AccionGrabar();
    EXPECT_TRUE(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")).isEmpty());
    // The mark and the lines must change together, so that no party is left with lines and no
    // mark.
    EXPECT_EQ(filas(1, QStringLiteral("b347_aln")), (QStringList{"N"}));
}

TEST_P(Editor347, NuevoDeclaradoDesdeElDirectorio)
{
    // The principal entry comes first.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_cpro, dir_pais, "
                                      "dir_nifrep, dir_prin) VALUES "
                                      "('12345678Z', 2, 'OTRO', '', '', '08', '', '', 'N'), "
                                      "('12345678Z', 1, 'GARCIA', 'LOPEZ', 'ANA', '50', '', '87654321X', 'S')"),
                       db->conn(QStringLiteral("zavoruzadi")));
    // The entry marked as principal was inserted second, so taking the first row in insertion
    // order would bring OTRO and province 08.
    abre(1);
    w->SeleccionaClave(QStringLiteral("A"));
    w->CambiaModo(QStringLiteral("A"));
    w->Txttex(0)->setFocus();
    QTest::keyClicks(w->Txttex(0), QStringLiteral("12345678Z"));
    // The directory is consulted on Enter. Setting the text alone does not bring the name.
    QTest::keyClick(w->Txttex(0), Qt::Key_Return);
    EXPECT_EQ(w->Txttex(2)->text(), "GARCIA");
    EXPECT_EQ(w->Txttex(6)->text(), "LOPEZ");
    EXPECT_EQ(w->Txttex(7)->text(), "ANA");
    EXPECT_EQ(w->Txttex(1)->text(), "87654321X");
    EXPECT_EQ(w->Txttex(4)->text(), "50");
    // A party with a NIF has no use for a NIF-IVA, so that box is closed.
    EXPECT_FALSE(w->Txttex(3)->isEnabled());
    // A NIF the directory does not hold empties the six fields.
    w->Txttex(0)->setText(QStringLiteral("B12345674"));
    // The earlier entry must not stay on screen under the new NIF, or the party would be saved
    // with the name and province of another one.
    QTest::keyClick(w->Txttex(0), Qt::Key_Return);
    EXPECT_EQ(w->Txttex(2)->text(), "");
    EXPECT_EQ(w->Txttex(4)->text(), "");
}

// Property sales without an annual amount of operations are a warning and not an error: No returns
// to the panel with nothing stored, and Yes saves the figures as they are.
TEST_P(Editor347, InmueblesSinOperacionesPreguntaAntesDeGuardar)
{
    abre(2);   // an owners' community types its annual amounts
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    // Box 2 gets 50000 while box 0 stays at zero, the pair that triggers the question.
    w->Txtnum(2)->setValor(50000);
    guion.responde(ComunI::vbNo);
    w->AccionGrabar();
    EXPECT_TRUE(guion.contiene(QStringLiteral("El declarado con NIF B12345674 tiene importe Anual de Transmisión de Inmuebles "
                                              "pero no ha cumplimentado el Importe Anual de Operaciones. Si continúa, el impreso "
                                              "no estará correctamente validado. ¿Desea continuar?")));
    EXPECT_TRUE(w->Frame347->isEnabled());
    EXPECT_TRUE(filas(2, QStringLiteral("b347_cod")).isEmpty());
    guion.responde(ComunI::vbYes);
    w->AccionGrabar();
    EXPECT_EQ(filas(2, QStringLiteral("b347_imp, b347_impinm, b347_imp1t")), (QStringList{"0|50000|0"}));
    // Enter in the annual amount saves when no other annual box follows it (key A).
    nuevo(QStringLiteral("A"), QStringLiteral("A28000008"), QStringLiteral("PROVEEDOR DOS SA"));
    w->Txtnum(0)->setFocus();
    w->Txtnum(0)->setValor(8000);
    // For an owners' community on key A box 0 is the only amount open, so Enter has no further box
    // to go to and saves the party.
    QTest::keyClick(w->Txtnum(0), Qt::Key_Return);
    EXPECT_EQ(filas(2, QStringLiteral("b347_cla, b347_imp")), (QStringList{"B|0", "A|8000"}));
    EXPECT_FALSE(w->Frame347->isEnabled());
}

// Three things can be open at once and each Esc undoes just one. Losing this order would close the
// window over a party that is being typed.
TEST_P(Editor347, EscapeFiltroEdicionYCierre)
{
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 3500);
    parte(1, 2, QStringLiteral("A"), QStringLiteral("B12345674"), 9000);
    abre(1);
    w->Qvtool2->boton(Qvtool::Filtro)->click();
    ASSERT_TRUE(w->G347->barraFiltro());
    // Column 2 is the NIF, so B1 keeps B12345674 and drops A28000008.
    QTest::keyClicks(w->G347->celdaFiltro(2), QStringLiteral("B1"));
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
    w->CambiaModo(QStringLiteral("M"));
    w->Txttex(2)->setText(QStringLiteral("CAMBIADO"));
    // The filter goes first, then the edit, then the window.
    w->Escape();
    EXPECT_FALSE(w->G347->barraFiltro());
    // The full list is back, so the edits that follow are made on the first party, A28000008.
    EXPECT_EQ(nifs(), (QStringList{"A28000008", "B12345674"}));
    EXPECT_TRUE(w->Frame347->isVisible());
    w->CambiaModo(QStringLiteral("M"));
    w->Txttex(2)->setText(QStringLiteral("CAMBIADO"));
    w->Escape();
    EXPECT_FALSE(w->Frame347->isEnabled());
    // The name read back from the database replaces the text typed.
    EXPECT_EQ(w->Txttex(2)->text(), "TERCERO A28000008");
    EXPECT_TRUE(w->isVisible());
    w->Escape();
    EXPECT_FALSE(w->isVisible());
}

TEST_P(Editor347, SegundaLineaEmpiezaEnCeroYBorrarElDeclaradoSeLlevaSusLineas)
{
    parte(1, 3, QStringLiteral("B"), QStringLiteral("B12345674"), 4000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_aln = 'S' WHERE emp = 1"), modelos());
    // This line already covers the 4000 of the party.
    lineaArrendamiento(3, 1, 4000);
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    w->CambiaModo(QStringLiteral("M"));
    // Starts at -1 because 0 is the expected result and must come from the window.
    double importe = -1;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<Frm347Arr *>(t); v && v->isVisible()) {
                importe = v->ImporteArr;
                espera.stop();
                v->close();
            }
    });
    espera.start(20);
    // The first button of the lease bar adds a line. The click blocks until the timer closes the
    // modal window.
    w->Qvtool3->boton(Qvtool::Primero)->click();
    // The first line of a party is offered its annual amount, but a second one starts from zero,
    // or the same money would be proposed twice.
    EXPECT_DOUBLE_EQ(importe, 0);
    // Leaves the edit before deleting, so that the deletion starts from browsing.
    w->Escape();
    guion.responde(ComunI::vbYes);
    w->BorraDeclarado();
    EXPECT_TRUE(filas(1, QStringLiteral("b347_cod")).isEmpty());
    // The lines are in their own table, so they have to be looked for there: removing the party's
    // row does not prove that they went too.
    EXPECT_TRUE(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")).isEmpty());
    EXPECT_TRUE(clavesMarcadas().isEmpty());
}

// Each button is checked by the parameters it hands over, since the real actions are replaced. The
// test starts on key C to make the return to key A after generating visible.
TEST_P(Editor347, GenerarInternetYPosicion)
{
    parte(1, 1, QStringLiteral("C"), QStringLiteral("A28000008"), 3500);
    parte(2, 1, QStringLiteral("A"), QStringLiteral("B12345674"), 9000, 0, 0, 0, QStringLiteral("H00000002"));
    // The drivers and the position window stand in, recording what the editor asked.
    QList<QVariantMap> llamadas;
    AccionesPrincipal::Registra(QStringLiteral("ComunI.GeneraModelos"), [&](const QVariantMap &p) {
        llamadas << p;
        // Adds a party as a generation would, so the checks below can tell whether the editor read
        // the rows again.
        parte(1, 2, QStringLiteral("A"), QStringLiteral("B12345674"), 4100);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [&](const QVariantMap &p) {
        llamadas << p;
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmPosicion"), [&](const QVariantMap &p) {
        llamadas << p;
        // The company comes back as text and the editor must turn it into the number 2.
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QString()}, {QStringLiteral("Empresa"), QStringLiteral("2")},
                                    {QStringLiteral("Periodo"), 0}});
    });
    abre(1);
    w->SeleccionaClave(QStringLiteral("C"));
    EXPECT_TRUE(w->Qvtool1->BotonHabilitado(12));
    w->Qvtool1->boton(Qvtool::Primero)->click();
    // The calls are read by index from here on, so a missing one must stop the test.
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].value("Modelo").toString(), "347");
    EXPECT_EQ(llamadas[0].value("DesdeEmp").toLongLong(), 1);
    EXPECT_EQ(llamadas[0].value("HastaEmp").toLongLong(), 1);
    EXPECT_EQ(llamadas[0].value("Periodo").toInt(), 1);
    EXPECT_TRUE(llamadas[0].value("DesdeUnaEmpresa").toBool());
    // The generation shows key A again.
    EXPECT_EQ(w->ClaveActual, "A");
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
    // Key C was there from the start and key A came with the generation, so both are marked, in
    // the order of the list.
    EXPECT_EQ(clavesMarcadas(), (QStringList{"A", "C"}));
    w->Qvtool1->boton(Qvtool::Extra2)->click();
    ASSERT_EQ(llamadas.size(), 2);
    EXPECT_EQ(llamadas[1].value("Modelo").toString(), "347");
    EXPECT_TRUE(llamadas[1].value("Fichero").toBool());
    EXPECT_EQ(llamadas[1].value("DesdeEmp").toLongLong(), 1);
    EXPECT_EQ(llamadas[1].value("Periodo").toInt(), 0);
    w->Qvtool1->boton(Qvtool::Extra1)->click();
    ASSERT_EQ(llamadas.size(), 3);
    EXPECT_EQ(llamadas[2].value("Modelo").toString(), "347");
    // After the position window the whole editor moves to the company returned: number, name, key
    // and parties.
    EXPECT_EQ(w->Emp, 2);
    EXPECT_EQ(w->Lblnemp->text(), " COMUNIDAD DE PROPIETARIOS SOL 3");
    EXPECT_EQ(w->ClaveActual, "A");
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
}

// The party panel's province and two country boxes show their two characters whole,
// left of the magnifier where they have one.
TEST_P(Editor347, LasCajasDePaisMuestranSusDosLetras)
{
    parte(1, 1, QStringLiteral("B"), QStringLiteral("B12345674"), 4000, 2500, 0, 1200);
    abre(1);
    w->show();
    QApplication::processEvents();
    // Box 4 is the province; 24 and 5 are the two countries.
    for (int i : {4, 24, 5}) {
        SCOPED_TRACE(i);
        txtLetras *t = w->Txttex(i);
        // Some of these boxes are closed for this party. They are opened by force, because only
        // the drawing is measured here.
        t->setEnabled(true);
        // W is among the widest letters, so a box that shows two of them has room for any other
        // code.
        t->setText(QStringLiteral("WW"));
        t->setCursorPosition(2);
        QApplication::processEvents();
        // The text starts where it should (nothing scrolled out at the left) and ends
        // inside the box, before the magnifier.
        t->setCursorPosition(0);
        // The cursor rectangle tells where the text is really drawn: its centre at position 0 is
        // the start of the text, and at position 2 its end.
        const int inicio = t->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        t->setCursorPosition(2);
        const int fin = t->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // If the box had scrolled, the distance between both points or the start would be off. One
        // pixel is allowed for rounding.
        EXPECT_GE(fin - inicio, t->fontMetrics().horizontalAdvance(QStringLiteral("WW")) - 1);
        // The limit begins at the right edge of the contents and moves left to the edge of each
        // visible child of the box, so a box without a magnifier is measured against its full
        // width.
        int limite = t->contentsRect().right();
        for (QWidget *b : t->findChildren<QWidget *>())
            if (b->isVisible() && b->parentWidget() == t)
                limite = std::min(limite, b->geometry().left());
        EXPECT_LT(fin, limite) << "fin " << fin << ", límite " << limite << ", ancho " << t->width();
        EXPECT_GE(inicio, t->contentsRect().left());
    }
}

TEST_P(Editor347, Captura)
{
    parte(1, 1, QStringLiteral("B"), QStringLiteral("B12345674"), 4000, 2500, 0, 1200);
    parte(1, 2, QStringLiteral("B"), QStringLiteral("A28000008"), 0, 3100.45);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_aln = 'S', b347_rev = 'S' WHERE emp = 1 AND b347_cod = 1"), modelos());
    Cls347Arr a;
    a.Emp = 1;
    a.b347_cod = 1;
    a.b347_cla = QStringLiteral("B");
    a.b347Arr_cod = 1;
    // The lease adds up to the annual amount of party 1: 4000 + 2500 + 1200 = 7700, so the picture
    // shows consistent figures.
    a.b347Arr_impa = 7700;
    a.b347Arr_refa = QStringLiteral("9872023VH5797S0001WX");
    a.b347Arr_siga = QStringLiteral("CALLE");
    a.b347Arr_doma = QStringLiteral("MAYOR");
    a.b347Arr_numa = QStringLiteral("12");
    a.Grabar(true);
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    // Lets the pending layout and painting finish, so the picture shows the window as it settles
    // on key B.
    QApplication::processEvents();
    const QPixmap p = w->grab();
    EXPECT_FALSE(p.isNull());
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    // The test runs once per engine and the path is the same for all of them, so only the SQLite
    // run writes the file.
    if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
        EXPECT_TRUE(p.save(QString::fromLocal8Bit(destino)));
    }
}

TEST_P(Editor347, ImportarYEnlaces)
{
    marcador(1);
    // The import window stands in: it records what it was given and adds a party.
    QList<QVariantMap> importaciones;
    AccionesPrincipal::Registra(QStringLiteral("FrmImp"), [&](const QVariantMap &p) {
        importaciones << p;
        // The new party has key D, the key on show, so the reload can be checked in the grid
        // without changing key.
        parte(1, 1, QStringLiteral("D"), QStringLiteral("A28000008"), 3500);
        return QVariant();
    });
    abre(1);
    w->SeleccionaClave(QStringLiteral("D"));
    EXPECT_TRUE(w->BotonImportar->isEnabled());
    // Not while locked.
    QTest::mouseClick(w->LblBloqueo, Qt::LeftButton);
    EXPECT_FALSE(w->BotonImportar->isEnabled());
    // Triggering the action does not go through the disabled button, so this checks that the
    // action itself does nothing under the lock.
    w->ImportarActual->trigger();
    EXPECT_TRUE(importaciones.isEmpty());
    QTest::mouseClick(w->LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(w->BotonImportar->isEnabled());
    w->ImportarActual->trigger();
    ASSERT_EQ(importaciones.size(), 1);
    EXPECT_EQ(importaciones[0].value("Modelo").toString(), "347Act");
    EXPECT_EQ(importaciones[0].value("Emp").toLongLong(), 1);
    EXPECT_EQ(importaciones[0].value("CifE").toString(), "B00000001");
    // Reloaded on the key chosen, and no longer importable.
    EXPECT_EQ(nifs(), (QStringList{"A28000008"}));
    EXPECT_EQ(clavesMarcadas(), (QStringList{"D"}));
    // Import is for a company without parties, and now there is one.
    EXPECT_FALSE(w->BotonImportar->isEnabled());
    // The other import action must refuse too: the count stays at 1.
    w->ImportarAnterior->trigger();
    EXPECT_EQ(importaciones.size(), 1);
    AccionesPrincipal::Quita(QStringLiteral("FrmImp"));

    QTest::mouseClick(w->Label5, Qt::LeftButton);
    QTest::mouseClick(w->LblPrgFre, Qt::LeftButton);
    w->NifIndividual->trigger();
    // The three clicks are read by position below, in the order in which they were made.
    ASSERT_EQ(guion.abiertos.size(), 3);
    EXPECT_EQ(guion.abiertos[0], "https://www.kardo.es/ayuda/preguntas347");
    EXPECT_EQ(guion.abiertos[1], "https://www.kardo.es/ayuda/preguntas" + Edition::actual().ano2() + ".pdf");
    // Only the scheme and the end of the address are checked, which leaves the host free to
    // change.
    EXPECT_TRUE(guion.abiertos[2].startsWith("https://"));
    EXPECT_TRUE(guion.abiertos[2].endsWith("/wlpl/BUGC-JDIT/Cnec"));
}

TEST_P(Editor347, EmpresasContiguasYApertura)
{
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 3500);
    parte(2, 1, QStringLiteral("A"), QStringLiteral("B12345674"), 9000, 0, 0, 0, QStringLiteral("H00000002"));
    // The main window opens the editor by name with the row's company.
    ASSERT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("Frm347")));
    // These windows are called by name from elsewhere, so a missing registration would show only
    // when someone tries to open them.
    for (const char *n : {"frmlRelNif347", "FrmCartasExterno", "Frm347Arr"})
        EXPECT_TRUE(AccionesPrincipal::Registrada(QString::fromLatin1(n))) << n;
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm347"), {{QStringLiteral("Emp"), 2}});
    Frm347 *abierto = nullptr;
    // The action hands no pointer to the test, so the window is searched for. The fixture has not
    // opened its own yet, so a visible editor can only be this one.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Frm347 *>(t); f && f->isVisible())
            abierto = f;
    ASSERT_NE(abierto, nullptr);
    EXPECT_EQ(abierto->Emp, 2);
    EXPECT_EQ(abierto->Lblnemp->text(), " COMUNIDAD DE PROPIETARIOS SOL 3");
    // Closed before the fixture opens its window, so that two editors do not compete for the
    // focus.
    abierto->close();

    abre(1);
    w->SeleccionaClave(QStringLiteral("A"));
    // F9 goes to the next company and keeps the key.
    QTest::keyClick(w->G347, Qt::Key_F9);
    EXPECT_EQ(w->Emp, 2);
    EXPECT_EQ(w->CifEmpresa, "H00000002");
    EXPECT_EQ(w->TdesCla->text(), " A.-Compras Mayores de 3.005,06 €");
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
    // Company 2 is the last one: moving forward stays on it instead of wrapping round to the
    // first, and false moves back.
    w->EmpresaContigua(true);
    EXPECT_EQ(w->Emp, 2);
    w->EmpresaContigua(false);
    EXPECT_EQ(w->Emp, 1);
    EXPECT_EQ(nifs(), (QStringList{"A28000008"}));
}

// Page Down typed in a box of the party being added saves it once (the window's
// shortcut acts on the press; the release in the box acts on nothing more).
TEST_P(Editor347, AvanceDePaginaEnUnaCajaGrabaUnaVez)
{
    marcador(1);
    abre(1);
    nuevo(QStringLiteral("B"), QStringLiteral("B12345674"), QStringLiteral("CLIENTE UNO SL"));
    txtNum *caja = w->Txtnum(3);
    caja->setFocus();
    ASSERT_TRUE(caja->hasFocus());
    // The digits replace what the box already shows instead of being added to it.
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("4000"));
    // Sends both the press and the release, which is what makes a second save possible.
    QTest::keyClick(caja, Qt::Key_PageDown);
    // A single row with code 1 is the proof: a second save of the new party would have left
    // another row or a question.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_imp1t")),
              (QStringList{"1|B|B12345674|4000|4000"}));
    EXPECT_FALSE(w->Frame347->isEnabled());
    EXPECT_EQ(nifs(), (QStringList{"B12345674"}));
    // Esc in a box of the next one leaves it unsaved, with the editor open.
    nuevo(QStringLiteral("B"), QStringLiteral("A28000008"), QStringLiteral("CLIENTE DOS SA"));
    w->Txtnum(3)->setFocus();
    ASSERT_TRUE(w->Txtnum(3)->hasFocus());
    // The editor receives Esc through the box that has the focus, and it must give up the party
    // without also closing the window.
    QTest::keyClick(w->Txtnum(3), Qt::Key_Escape);
    EXPECT_FALSE(w->Frame347->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(filas(1, QStringLiteral("b347_nif")), (QStringList{"B12345674"}));
}

// A party saved from the editor: the statement is generated again with no presentation
// date on every row, a filed one too (what is stored may no longer be what was filed).
TEST_P(Editor347, GrabarEnUnaDeclaracionPresentadaLaDejaGenerada)
{
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 3500);
    parte(1, 2, QStringLiteral("A"), QStringLiteral("B12345674"), 9000);
    abre(1);
    // The state of the statement before and after saving, and whether the filing date must
    // survive.
    struct Caso {
        const char *antes, *despues;
        bool conFecha;
    };
    for (const Caso &c : {Caso{"T", "G", false}, Caso{"L", "G", false}}) {
        SCOPED_TRACE(c.antes);
        // Without a WHERE it marks both parties as filed, which lets the test see that saving one
        // of them changes the state of the other as well.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET list = ?, fecpres = ?"),
                           {QString::fromLatin1(c.antes), QDate(2022, 2, 25)}, modelos());
        // The state was changed behind the editor's back, so it has to read the rows again before
        // editing.
        w->CargaDeclarados(true);   // the state as the editor reads it
        // A fresh script for each turn, whose texts are printed if the save did not go through.
        Guion g;
        w->CambiaModo(QStringLiteral("M"));
        w->Txttex(2)->setText(QStringLiteral("NOMBRE ") + QString::fromLatin1(c.antes));
        w->AccionGrabar();
        EXPECT_FALSE(w->Frame347->isEnabled()) << g.textos().join(QLatin1Char('|')).toStdString();
        const QString l = QString::fromLatin1(c.despues);
        EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_ape1, list")),
                  (QStringList{"1|NOMBRE " + QString::fromLatin1(c.antes) + "|" + l, "2|TERCERO B12345674|" + l}));
        // The date is searched for on the edited row: finding it would mean that a changed party
        // still passes for the one presented.
        EXPECT_EQ(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347 WHERE emp = 1 AND b347_cod = 1 AND fecpres = ?"),
                                         {QDate(2022, 2, 25)}, modelos()),
                  c.conFecha);
    }
}

// A party open with a typed change, left by Esc or by closing: the question before
// leaving changed boxes (support/dejar_cambios.h). Esc keeps the window open: No puts
// the stored values back, Cancel stays editing.
TEST_P(Editor347, DejarUnDeclaradoCambiadoPregunta)
{
    Guion g;
    DejarCambios d;
    // Each way of leaving comes with its own sign of having left: for Esc the panel is closed, and
    // for closing the window is no longer visible.
    d.formas = {
        {"Esc", [&] { w->Escape(); }, [&] { return !w->Frame347->isEnabled(); }},
        {"cerrar", [&] { w->close(); }, [&] { return !w->isVisible(); }},
    };
    d.prepara = [&](const DejarCambios::Forma &) {
        // The preparation may run once for each way and answer, so it starts from an empty table
        // and a new window; a name saved in an earlier round would spoil the next.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 3500);
        abre(1);
        w->CambiaModo(QStringLiteral("M"));
        w->Txttex(2)->setFocus();
        w->Txttex(2)->selectAll();
        // Typed key by key, so that the box registers a change made by the user.
        QTest::keyClicks(w->Txttex(2), QStringLiteral("OTRO NOMBRE"));
    };
    d.guardado = [&] { return filas(1, QStringLiteral("b347_ape1")).join(QLatin1Char('|')); };
    d.antes = QStringLiteral("TERCERO A28000008");
    d.guardadoSi = QStringLiteral("OTRO NOMBRE");
    d.mostrado = [&] { return w->Txttex(2)->text(); };
    d.tecleado = QStringLiteral("OTRO NOMBRE");
    d.ademas = [&](const DejarCambios::Forma &f, int respuesta) {
        // Esc never closes the window, whatever the answer, and closing leaves it open only when
        // the answer is Cancel.
        if (QLatin1String(f.nombre) == QLatin1String("Esc") || respuesta == ComunI::vbCancel) {
            EXPECT_TRUE(w->isVisible());
        }
    };
    // Destroys the window between rounds, so the next one starts without an editor holding the
    // earlier party.
    d.suelta = [&] { w.reset(); };
    CompruebaDejarCambios(g, d);
}

// The lease grid of a key without leases (A) is empty but titled as on key B.
TEST_P(Editor347, RejillaDeArrendamientosConSusTitulosEnCualquierClave)
{
    parte(1, 1, QStringLiteral("A"), QStringLiteral("A28000008"), 3500);
    parte(1, 2, QStringLiteral("B"), QStringLiteral("B12345674"), 9000);
    abre(1);
    const QStringList titulos{QStringLiteral("Referencia Catastral"), QStringLiteral("Dirección"), QStringLiteral("Importe")};
    // Key A comes twice, first as the window opens and then after key B, since filling and
    // emptying the grid could each lose the titles.
    for (const char *clave : {"A", "B", "A"}) {
        SCOPED_TRACE(clave);
        w->SeleccionaClave(QString::fromLatin1(clave));
        QStringList vistos;
        for (int c = 0; c < w->G347Arr->model()->columnCount(); ++c)
            if (!w->G347Arr->isColumnHidden(c))
                vistos << w->G347Arr->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(vistos, titulos);
    }
}

// The address of a lease line as the AEAT file reads it: a number is "nº", a
// kilometre point "KM", a property without number "S/N".
TEST_P(Editor347, RejillaDeArrendamientosMuestraLaNumeracionDelFichero)
{
    parte(1, 3, QStringLiteral("B"), QStringLiteral("B12345674"), 8000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_aln = 'S' WHERE emp = 1"), modelos());
    struct Caso {
        const char *tipo, *numero, *direccion;
    };
    // The type decides how the number is read: NUM or an empty type puts "nº" before it, KM. puts
    // KM, and OTR adds it bare. S/N ignores the number, even a 0, and a NUM without a number
    // leaves the street alone, with no dangling "nº".
    const Caso casos[] = {
        {"NUM", "12", "CL MAYOR nº 12"},
        {"KM.", "12", "CL MAYOR KM 12"},
        {"S/N", "", "CL MAYOR S/N"},
        {"S/N", "0", "CL MAYOR S/N"},
        {"", "7", "CL MAYOR nº 7"},
        {"NUM", "", "CL MAYOR"},
        {"OTR", "3B", "CL MAYOR 3B"},
    };
    int linea = 0;
    for (const Caso &c : casos) {
        Cls347Arr a;
        a.Emp = 1;
        a.b347_cod = 3;
        a.b347_cla = QStringLiteral("B");
        // The codes run from 1 in the order of the table, so row f of the grid corresponds to case
        // f.
        a.b347Arr_cod = ++linea;
        a.b347Arr_impa = 1000;
        a.b347Arr_refa = QStringLiteral("REF%1").arg(linea);
        a.b347Arr_siga = QStringLiteral("CL");
        a.b347Arr_doma = QStringLiteral("MAYOR");
        a.b347Arr_tiponum = QString::fromLatin1(c.tipo);
        a.b347Arr_numa = QString::fromLatin1(c.numero);
        a.Grabar(true);
    }
    abre(1);
    w->SeleccionaClave(QStringLiteral("B"));
    // The loop reads row by row, so a count that does not match must stop the test first.
    ASSERT_EQ(w->filasArrendamientos(), int(std::size(casos)));
    for (int f = 0; f < int(std::size(casos)); ++f) {
        SCOPED_TRACE(casos[f].tipo);
        // The expected text has the "º" sign, which takes more than one byte in UTF-8, so it
        // cannot be read as Latin-1 like the plain codes above.
        EXPECT_EQ(w->G347Arr->model()->index(f, 1).data().toString(), QString::fromUtf8(casos[f].direccion));
    }
}

// The origin and review mark of a party is a picture, one per state, and none for a
// party saved here and not reviewed; the letter itself is not shown.
TEST_P(Editor347, MarcaDeRevisionComoImagen)
{
    // The position gives the party's code, and N must stay last: the loop below expects no picture
    // in the fifth row.
    const char *estados[] = {"G", "S", "F", "A", "N"};
    for (int cod = 1; cod <= 5; ++cod) {
        parte(1, cod, QStringLiteral("A"), QStringLiteral("A0000000%1").arg(cod), 4000);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_rev = ? WHERE emp = 1 AND b347_cod = ?"),
                           {QString::fromLatin1(estados[cod - 1]), cod}, modelos());
    }
    // A filed return shows the marks as well.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET list = 'T'"), modelos());
    abre(1);
    w->SeleccionaClave(QStringLiteral("A"));
    ASSERT_EQ(w->G347->model()->rowCount(), 5);
    QList<QImage> vistas;
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(estados[f]);
        const QModelIndex i = w->G347->model()->index(f, 1);
        // The cell must give no text, or the letter would be drawn next to the picture.
        EXPECT_EQ(i.data().toString(), QString());
        const QIcon icono = i.data(Qt::DecorationRole).value<QIcon>();
        if (f == 4) {
            EXPECT_TRUE(icono.isNull());
            continue;
        }
        ASSERT_FALSE(icono.isNull());
        // The tooltip puts the state into words, so the picture is not the only way to tell it.
        EXPECT_FALSE(i.data(Qt::ToolTipRole).toString().isEmpty());
        // All the pictures are drawn at the same size, so two images are equal only when their
        // pixels are.
        const QImage img = icono.pixmap(16, 16).toImage();
        // Each picture is compared with all the earlier ones, which covers every pair of the four
        // states.
        for (const QImage &otra : vistas)
            EXPECT_NE(img, otra) << "the same picture for two states";
        vistas << img;
    }
}

// Runs every test above once for each engine, with the engine's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Motores, Editor347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
