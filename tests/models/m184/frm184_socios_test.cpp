// The members page of the 184 editor, offscreen, on both engines: the count of keys,
// a member added and changed as a person types it with its checks, deletion with
// the member's property shares, the distribution, the distributed amounts cleared
// by a line change, a member's certificate, the relation of properties, and a
// locked return that no action writes.

#include "models/m184/win/frm184inmue.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include "models/m184/editor184_prueba.h"
#include "ui/win/grid_datos.h"

#include "ui/controls/qvboton.h"

#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace {

// The fixture adds no members of its own; the cases below rely on the helpers of Editor184Prueba.
// They store the entity, lines and members, open the editor, act through its boxes, keys or
// methods, and then read both the window and the tables, because a refused or abandoned edit has
// to leave the rows as they were.
class Socios184 : public Editor184Prueba {};

// Boxes 0 to 23 by index; 1/2, 3/4 and 5/6 are a key's income and reduction.
TEST(CuentaClaves184, CuentaCadaClaveUnaVez)
{
    // conImporte holds the indexes of the boxes that get an amount, and esperado the number of
    // keys those boxes stand for.
    struct Caso {
        const char *nombre;
        QList<int> conImporte;
        int esperado;
    };
    // With every box filled the count is 21 and not 24, because the three pairs of income and
    // reduction count once each: 24 - 3 = 21. In the withholdings case index 29 is left out
    // because that box shows the count itself.
    const Caso casos[] = {
        {"nada", {}, 0},
        {"solo la reduccion de A.02", {2}, 1},
        {"A.02 con su reduccion", {1, 2}, 1},
        {"A.01, D y J 06", {0, 5, 23}, 3},
        {"las tres reducciones solas", {2, 4, 6}, 3},
        {"las retenciones no cuentan", {24, 25, 26, 27, 28, 30}, 0},
        {"todas", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, 21},
    };
    // A single window serves all the cases, so its boxes carry over from one case to the next
    // unless they are reset.
    Frm184 w;
    for (const Caso &c : casos) {
        // Without this reset the amounts of the case before would be counted too: "A.01, D y J 06"
        // would find A.02 still filled and give 4 instead of 3.
        for (txtNum *n : w.txtImpCom)
            n->setValor(0);
        for (int i : c.conImporte)
            w.txtImpCom[i]->setValor(i == 2 ? 150 : 10.5);
        EXPECT_EQ(int(w.CuentaClaves()), c.esperado) << c.nombre;
    }
}

// Typed as a person does: the class list, the country of a non-resident, the
// days and hard-to-justify expenses checked at save, Enter in K 05 saves.
TEST_P(Socios184, AnadirSocioAlTeclear)
{
    entidad();
    // The stored member takes apunte 2, so the one added below is looked for at apunte 3. Its
    // regimen "S" is what the page shows as a ticked ChkActivo.
    socio(2, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60, {{QStringLiteral("regimen"), QStringLiteral("S")}});
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    ASSERT_EQ(w->Socios(), 1);
    EXPECT_EQ(w->txtNifCom->text(), QStringLiteral("11111111H"));
    EXPECT_TRUE(w->ChkActivo->isChecked());
    EXPECT_FALSE(w->PicComu->isEnabled());
    EXPECT_TRUE(w->Qvtool3->BotonHabilitado(3));
    // Button 16 follows the edit: it is off while browsing and on once the addition starts.
    EXPECT_FALSE(w->Qvtool3->BotonHabilitado(16));
    EXPECT_EQ(w->GComu->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N.I.F"));

    QTest::keyClick(w->GComu, Qt::Key_Insert);
    // The window gets the release of the key as well as the grid. After both there must be one
    // open addition, with the grid and the other two pages closed until it is saved.
    QTest::keyRelease(w, Qt::Key_Insert);
    ASSERT_TRUE(w->PicComu->isEnabled());
    EXPECT_FALSE(w->GComu->isEnabled());
    EXPECT_FALSE(w->Ficha->isTabEnabled(0));
    EXPECT_FALSE(w->Ficha->isTabEnabled(1));
    EXPECT_FALSE(w->LblRelInm->isEnabled());
    // Boxes 3 and 4 are the pair of m3 and its reduction. They stay closed to typing here; in the
    // relation test below, m3 is filled by closing the window of properties.
    EXPECT_FALSE(w->txtImpCom[3]->isEnabled());
    EXPECT_FALSE(w->txtImpCom[4]->isEnabled());
    EXPECT_TRUE(w->Qvtool3->BotonHabilitado(16));
    EXPECT_EQ(w->txtNifCom->text(), QString());
    // An unknown class opens the list; class 2 opens the country, 1 closes it.
    teclea(w->txtClPar, QStringLiteral("2"));
    EXPECT_TRUE(w->txtPaisCom->isEnabled());
    EXPECT_TRUE(w->txtNifCom->hasFocus());
    // The text is set without any key, so the check has to be called directly. It returns false
    // and leaves the list of three classes open to choose from.
    w->txtClPar->setText(QStringLiteral("7"));
    EXPECT_FALSE(w->ValidaCampos(20, false, 3));
    EXPECT_TRUE(w->PicPag3->isVisible());
    EXPECT_EQ(w->lstPag3->count(), 3);
    EXPECT_EQ(w->lstPag3->item(1)->text(), QStringLiteral("2. No residente sin establecimiento permanente"));
    teclea(w->txtClPar, QStringLiteral("1"));
    EXPECT_FALSE(w->txtPaisCom->isEnabled());

    teclea(w->txtNifCom, QStringLiteral("22222222J"));
    w->txtRSocial->setText(QStringLiteral("GIL PEREZ LUIS"));
    w->txtPorCom->setValor(40);
    w->txtCProv->setText(QStringLiteral("28"));
    w->ChkActivo->setChecked(true);
    // The amount is set first, and teclea with an empty text then goes through the box without
    // changing it: m1 is still 100 when the row is read after the save.
    w->txtImpCom[0]->setValor(100);
    teclea(w->txtImpCom[0], QString());
    // The reduction of A.02 is filled while its income, box 1, stays at zero; the key still
    // counts, which is why the total reaches 3.
    w->txtImpCom[2]->setValor(150);
    teclea(w->txtImpCom[2], QString());
    w->txtImpCom[23]->setValor(7);
    teclea(w->txtImpCom[23], QString());
    EXPECT_DOUBLE_EQ(w->txtImpCom[29]->Valor(), 3);   // A.01, A.02 and J 06

    // The days are checked at save only; 2,000.001 of expenses is refused, 2,000 passes.
    const QString antes = filas();
    // The 5 typed in K 05 stays in its box through the refusals that follow, and is stored in r5
    // when the save finally passes.
    w->txtImpCom[28]->setValor(5);
    teclea(w->txtImpCom[28], QString());
    EXPECT_TRUE(g.contiene(QStringLiteral("Debe cubrir el número de dias que está activo el comunero.")));
    EXPECT_TRUE(w->txtNumDias->hasFocus());
    w->txtNumDias->setValor(200);
    // The excess is a tenth of a cent, so rounding to cents before comparing would give 2,000.00
    // and let it through.
    w->txtImpCom[30]->setValor(2000.001);
    EXPECT_FALSE(w->GrabaSocio());
    EXPECT_TRUE(g.contiene(QStringLiteral("Los gastos de díficil justificación no pueden ser superiores a 2000€")));
    // The rows were read before the first refused save, so this comparison covers both refusals,
    // the days and the expenses.
    EXPECT_EQ(filas(), antes);
    w->txtImpCom[30]->setValor(2000);
    // The days and the expenses are now valid, so the same Enter that was refused before saves the
    // member.
    teclea(w->txtImpCom[28], QString());

    // A closed panel is the sign that the save went through; the row is not worth reading
    // otherwise, so the test stops here if it is still open.
    ASSERT_FALSE(w->PicComu->isEnabled());
    // In the joined text "S" comes from the ticked ChkActivo and "1" from the class typed in
    // txtClPar.
    EXPECT_EQ(dato(QStringLiteral("SELECT nif || '/' || rsocial || '/' || subclave || '/' || regimen || '/' || tipoact || '/' || codpro "
                                  "FROM mod1841 WHERE emp = 7 AND apunte = 3")),
              QStringLiteral("22222222J/GIL PEREZ LUIS/X/S/1/28"));
    EXPECT_EQ(dato(QStringLiteral("SELECT clave FROM mod1841 WHERE emp = 7 AND apunte = 3")), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT numlin FROM mod1841 WHERE emp = 7 AND apunte = 3")), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentaje FROM mod1841 WHERE emp = 7 AND apunte = 3")), 40);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT numdias FROM mod1841 WHERE emp = 7 AND apunte = 3")), 200);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m1 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 100);
    // Box 2 goes to mr2, the reduction, and not to m2: a shift of one place between the boxes and
    // the columns would show here.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT mr2 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 150);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT pj6 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 7);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT r5 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT t1 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 3);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT provded FROM mod1841 WHERE emp = 7 AND apunte = 3")), 2000);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m10 + m11 + ingresos FROM mod1841 WHERE emp = 7 AND apunte = 3")), 0);
    // The saved member is current; the other pages open again.
    EXPECT_EQ(w->Socios(), 2);
    EXPECT_EQ(w->txtNifCom->text(), QStringLiteral("22222222J"));
    EXPECT_TRUE(w->Ficha->isTabEnabled(0));
    EXPECT_TRUE(w->GComu->isEnabled());
    captura(w, QStringLiteral("frm184_socios.png"));
}

// One member to type and the result expected of its save. A null mensaje decides three things in
// the loop: the save must return true, the row is read back, and the expected number of members
// goes up.
struct CasoSocio {
    const char *nombre;
    const char *clase, *nif, *nifRep, *pais;
    const char *mensaje;   // nullptr: saved
};

// The checks of a member's identity at save.
TEST_P(Socios184, ComprobacionesDelSocio)
{
    // The cases come in pairs that differ in one field, so that field alone explains the result:
    // the representative for the K number, and the country for class 2, where ZZ is refused but ES
    // and FR are accepted.
    const CasoSocio casos[] = {
        {"menor sin representante", "1", "K1234567L", "", "", "El NIF del representante legal es obligatorio para los menores de 14 años"},
        {"menor con representante", "1", "K1234567L", "11111111H", "", nullptr},
        {"no residente de un pais desconocido", "2", "X1234567L", "", "ZZ", "El Pais: ZZ No existe"},
        {"no residente de Espana", "2", "X1234567L", "", "ES", nullptr},
        {"no residente de Francia", "2", "X1234567L", "", "FR", nullptr},
    };
    entidad();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    // The number of members that should be stored so far. Over the five cases it goes 0, 1, 1, 2,
    // 3.
    int guardados = 0;
    for (const CasoSocio &c : casos) {
        // Messages pile up in the script, so they are cleared here; otherwise the text of an
        // earlier case could satisfy the check of a later one.
        g.limpia();
        w->EditaSocio(QStringLiteral("A"));
        // The class goes in first and by key, because typing it is what opens or closes the
        // country box.
        teclea(w->txtClPar, QString::fromLatin1(c.clase));
        w->txtNifCom->setText(QString::fromLatin1(c.nif));
        w->txtNifRepCom->setText(QString::fromLatin1(c.nifRep));
        w->txtPaisCom->setText(QString::fromLatin1(c.pais));
        // The days are given so that their own check at save, seen in the test above, is not what
        // refuses the member.
        w->txtNumDias->setValor(365);
        w->txtPorCom->setValor(10);
        const bool grabado = w->GrabaSocio();
        EXPECT_EQ(grabado, c.mensaje == nullptr) << c.nombre;
        if (c.mensaje) {
            // The message has letters outside ASCII and is read as UTF-8; the other fields of a
            // case are plain ASCII, for which fromLatin1 is enough.
            EXPECT_TRUE(g.contiene(QString::fromUtf8(c.mensaje))) << c.nombre;
            EXPECT_TRUE(w->PicComu->isEnabled()) << c.nombre;
            // The typed member is a change: leaving asks, and No leaves it unsaved.
            g.responde(ComunI::vbNo);
            w->Salir();
            EXPECT_TRUE(g.contiene(QStringLiteral("¿Desea guardar los cambios?"))) << c.nombre;
            EXPECT_FALSE(w->PicComu->isEnabled()) << c.nombre;
        } else {
            ++guardados;
            // The descending order puts the member just saved first, which is the value compared.
            // COALESCE makes a null country and an empty one equal.
            EXPECT_EQ(dato(QStringLiteral("SELECT COALESCE(pais, '') FROM mod1841 WHERE emp = 7 AND clave = 'X' ORDER BY apunte DESC")),
                      QString::fromLatin1(c.pais))
                << c.nombre;
        }
        // Counted after refused cases too: a member declined with No must not have left a row
        // behind.
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'X'")), QString::number(guardados))
            << c.nombre;
    }
}

// The second member is changed, left unsaved and deleted in turn, with the tables read after each
// step. The first member is there to show that nothing done to the second reaches it.
TEST_P(Socios184, ModificarYBorrarSocio)
{
    entidad();
    socio(2, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60, {{QStringLiteral("m1"), 480.0}, {QStringLiteral("r3"), 9.0}});
    socio(3, QStringLiteral("22222222J"), QStringLiteral("GIL PEREZ LUIS"), 40);
    // Each member has a property share, so the deletion below can be seen to remove the share of
    // one and keep that of the other.
    parte(2, 1, 9, 100, 60);
    parte(3, 1, 9, 50, 40);
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    // Positions in the grid start at 0, so 1 is the second member, stored at apunte 3.
    w->PonSocioActual(1);
    EXPECT_EQ(w->txtRSocial->text(), QStringLiteral("GIL PEREZ LUIS"));
    QTest::keyClick(w->GComu, Qt::Key_Return);
    ASSERT_TRUE(w->PicComu->isEnabled());
    // The link is open here and closed while adding, since a member being changed already has a
    // stored row for its properties to hang from.
    EXPECT_TRUE(w->LblRelInm->isEnabled());
    w->txtPorCom->setValor(45.5);
    QTest::keyRelease(w, Qt::Key_PageDown);
    EXPECT_FALSE(w->PicComu->isEnabled());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentaje FROM mod1841 WHERE emp = 7 AND apunte = 3")), 45.5);
    // Still two members: the change went into the existing row instead of adding another.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'X'")), QStringLiteral("2"));
    EXPECT_EQ(w->txtRSocial->text(), QStringLiteral("GIL PEREZ LUIS"));

    // Esc abandons a change.
    w->EditaSocio(QStringLiteral("M"));
    w->txtPorCom->setValor(99);
    QTest::keyRelease(w, Qt::Key_Escape);
    EXPECT_FALSE(w->PicComu->isEnabled());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentaje FROM mod1841 WHERE emp = 7 AND apunte = 3")), 45.5);
    // Closing the panel is not enough; the box must also go back from 99 to the stored percentage.
    EXPECT_DOUBLE_EQ(w->txtPorCom->Valor(), 45.5);

    // Delete on the entity page edits a box there: no member is asked about.
    g.limpia();
    w->Ficha->setCurrentIndex(0);
    QTest::keyRelease(w, Qt::Key_Delete);
    EXPECT_TRUE(g.textos().isEmpty());
    w->Ficha->setCurrentIndex(2);
    // Delete: No keeps the member; Yes removes it and its property shares.
    w->PonSocioActual(1);
    // The answer is queued before the call because the question comes up, and is answered, inside
    // BorraSocio.
    g.responde(ComunI::vbNo);
    w->BorraSocio();
    EXPECT_EQ(w->Socios(), 2);
    g.responde(ComunI::vbYes);
    w->BorraSocio();
    EXPECT_TRUE(g.contiene(QStringLiteral("¿ Está seguro de Borrar el comunero Actual ? \n: GIL PEREZ LUIS")));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND apunte = 3")), QStringLiteral("0"));
    // The share of apunte 3 went with its member, and the one of apunte 2 is still there.
    EXPECT_EQ(dato(QStringLiteral("SELECT apunte FROM mod184s WHERE emp = 7")), QStringLiteral("2"));
    EXPECT_EQ(w->Socios(), 1);
    // The deleted member was the current one, so the page has to move to the one that remains.
    EXPECT_EQ(w->txtRSocial->text(), QStringLiteral("GIL PEREZ ANA"));
}

// Another workstation changed the member meanwhile: the save here is refused, and on
// "Sí" the member's panel is closed and shows the stored member; Page Down saves
// nothing typed before.
TEST_P(Socios184, TrasCargarDeNuevoElSocioEsElGuardado)
{
    entidad();
    socio(2, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60);
    socio(3, QStringLiteral("22222222J"), QStringLiteral("GIL PEREZ LUIS"), 40);
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    w->PonSocioActual(1);
    QTest::keyClick(w->GComu, Qt::Key_Return);
    ASSERT_TRUE(w->PicComu->isEnabled());
    // The panel is already open with 45.5 typed when the other change arrives, so the save below
    // starts from data that is out of date.
    w->txtPorCom->setValor(45.5);
    {
        // The new percentage and its entry in histmod go in one transaction. The entry is dated a
        // second ahead so that it is later than the opening of this editor even when both happen
        // within the same second.
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.enTransaccion(
            {{QStringLiteral("UPDATE mod1841 SET porcentaje = 30 WHERE emp = 7 AND apunte = 3"), {}},
             {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                             "VALUES ('184', 2021, 7, 'C', 0, 'MOD', ?, 'luis@PUESTO-B')"),
              {QDateTime::currentDateTime().addSecs(1)}}}))
            << otro.error().toStdString();
    }
    g.responde(ComunI::vbYes);
    QTest::keyRelease(w, Qt::Key_PageDown);
    // Asserted rather than expected, because last() on an empty list is not valid.
    ASSERT_FALSE(g.textos().isEmpty());
    EXPECT_TRUE(g.textos().last().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")))
        << g.textos().join(" | ").toStdString();
    EXPECT_FALSE(w->PicComu->isEnabled());
    // 30 is the figure of the other workstation; neither the original 40 nor the 45.5 typed here
    // may show.
    w->PonSocioActual(1);
    EXPECT_DOUBLE_EQ(w->txtPorCom->Valor(), 30);
    g.limpia();
    QTest::keyRelease(w, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT porcentaje FROM mod1841 WHERE emp = 7 AND apunte = 3")), 30);
}

// A 01 of 800.00 and D 01 regime 2 of 1,000.00 with 50.00 of hard-to-justify
// expenses, members at 60 % and 40 %: 480.00 and 320.00 (the last takes the
// remainder); D 600.00 - 30.00 and 400.00 - 20.00; K 03 kept.
TEST_P(Socios184, RepartoEntreLosComuneros)
{
    entidad();
    linea(2, QStringLiteral("A"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 1000.0}, {QStringLiteral("gastos"), 200.0},
                                                        {QStringLiteral("atribuible"), 800.0}});
    linea(3, QStringLiteral("D"), QStringLiteral("01"), {{QStringLiteral("regimen"), QStringLiteral("2")}, {QStringLiteral("ingresos"), 1000.0},
                                                        {QStringLiteral("atribuible"), 1000.0}, {QStringLiteral("r4"), 50.0}});
    // r3 is K 03, which the distribution never recalculates; 77.00 matches no share of the lines,
    // so a recalculated value would stand out.
    socio(4, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60, {{QStringLiteral("r3"), 77.0}});
    // 60 % and 30 % add up to 90 %, which brings up the question about the total in the first
    // attempt.
    socio(5, QStringLiteral("22222222J"), QStringLiteral("GIL PEREZ LUIS"), 30);
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    w->PonSocioActual(1);
    // 90 %: the question, and No leaves every member as it was.
    const QString antes = filas();
    // The answers are used in order: OK for the notice about K 03, then No for the percentages.
    g.responde(ComunI::vbOK).responde(ComunI::vbNo);
    w->Reparto();
    EXPECT_TRUE(g.contiene(QStringLiteral("En ningún caso se recalcula la clave:\n\nK03. Retenciones e ingresos a cuenta de actividades "
                                          "económicas.\n\nSi desea variarlo deberá hacerlo manualmente.\n")));
    EXPECT_TRUE(g.contiene(QStringLiteral("El total de los porcentajes de los comuneros no suma el 100%")));
    EXPECT_EQ(filas(), antes);

    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET porcentaje = 40 WHERE emp = 7 AND apunte = 5"), ModSQL::Parametros{}, modelos());
    // The editor reads the percentage changed (the shares go under its guard).
    w->CargaFicha(2);
    // The text about the 100 % is still in the script from the first attempt, and would make the
    // check that it is absent fail.
    g.limpia();
    // One answer is enough this time: 60 % and 40 % make 100 %, so the notice about K 03 is all
    // that appears.
    g.responde(ComunI::vbOK);
    w->Reparto();
    EXPECT_FALSE(g.contiene(QStringLiteral("no suma el 100%")));
    // The column goes into the statement as text, so a sum of columns can be read as well as a
    // single one.
    auto col = [this](int apunte, const char *c) {
        return numero(QStringLiteral("SELECT %1 FROM mod1841 WHERE emp = 7 AND apunte = %2").arg(QString::fromLatin1(c)).arg(apunte));
    };
    EXPECT_DOUBLE_EQ(col(4, "m1"), 480);
    EXPECT_DOUBLE_EQ(col(5, "m1"), 320);
    EXPECT_DOUBLE_EQ(col(4, "provded"), 30);
    EXPECT_DOUBLE_EQ(col(5, "provded"), 20);
    // m4 is stored net of provded: 600.00 - 30.00 = 570.00 and 400.00 - 20.00 = 380.00.
    EXPECT_DOUBLE_EQ(col(4, "m4"), 570);
    EXPECT_DOUBLE_EQ(col(5, "m4"), 380);
    // Two keys received an amount, A.01 and D.
    EXPECT_DOUBLE_EQ(col(4, "t1"), 2);
    EXPECT_DOUBLE_EQ(col(4, "r3"), 77);
    // The page shows the first member again, with its shares.
    EXPECT_EQ(w->txtNifCom->text(), QStringLiteral("11111111H"));
    EXPECT_DOUBLE_EQ(w->txtImpCom[0]->Valor(), 480);
    EXPECT_DOUBLE_EQ(w->txtImpCom[30]->Valor(), 30);

    // A change of a line clears what was distributed but K 03, the count, the
    // expenses, M10, M11 and the shares per property.
    parte(4, 1, 9, 100, 60);
    // The columns the distribution left at zero get a value here, because clearing a column that
    // is already zero would prove nothing; m1 and m4 hold theirs from the distribution.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET m2 = 1, mr2 = 2, m3 = 3, mr3 = 4, mr4 = 5, m5 = 6, m6 = 7, m7 = 8, m8 = 9, "
                                      "m9 = 10, m10 = 11, m11 = 12, pi1 = 1, pi6 = 1, pj1 = 1, pj6 = 1, r1 = 1, r2 = 1, r4 = 1, r5 = 1 "
                                      "WHERE emp = 7 AND apunte = 4"),
                       ModSQL::Parametros{}, modelos());
    Frm184::LimpiaPartesComu(7, QStringLiteral("C"));
    // None of the values set was negative, so a total of 0 means that every column in the sum was
    // cleared.
    EXPECT_DOUBLE_EQ(col(4, "m1 + m2 + mr2 + m3 + mr3 + m4 + mr4 + m5 + m6 + m7 + m8 + m9 + pi1 + pi6 + pj1 + pj6 + r1 + r2 + r4 + r5"), 0);
    EXPECT_DOUBLE_EQ(col(4, "r3"), 77);
    EXPECT_DOUBLE_EQ(col(4, "t1"), 2);
    EXPECT_DOUBLE_EQ(col(4, "provded"), 30);
    EXPECT_DOUBLE_EQ(col(4, "m10"), 11);
    EXPECT_DOUBLE_EQ(col(4, "m11"), 12);
    EXPECT_EQ(dato(QStringLiteral("SELECT rendimiento FROM mod184s WHERE emp = 7 AND apunte = 4")).toDouble(), 100);
}

TEST_P(Socios184, CertificadoDelSocioActual)
{
    entidad();
    socio(2, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60);
    // This member has no NIF, so asking for its certificate must not reach the print action.
    socio(3, QString(), QStringLiteral("SIN NIF"), 40);
    QList<QVariantMap> pedidos;
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    AccionesPrincipal::Registra(QStringLiteral("GenCert184.ImprimeCertificados184"), [&pedidos](const QVariantMap &p) {
        pedidos << p;
        return QVariant();
    });
    w->Ficha->setCurrentIndex(2);
    w->PonSocioActual(0);
    w->CertificadoSocio();
    w->PonSocioActual(1);
    w->CertificadoSocio();
    // Two certificates were asked for and one request arrived. It is asserted because the next
    // lines index the list.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].value(QStringLiteral("Nif")).toString(), QStringLiteral("11111111H"));
    EXPECT_EQ(pedidos[0].value(QStringLiteral("Emp")).toLongLong(), 7);
    EXPECT_EQ(pedidos[0].value(QStringLiteral("Ano")).toInt(), 2021);
}

// The relation shows the member being changed; a member being added has none.
TEST_P(Socios184, RelacionDeInmueblesDelSocioGuardado)
{
    entidad();
    const QString ref = QStringLiteral("9872023VH5797S0001WX");
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), ref}, {QStringLiteral("situ"), QStringLiteral("1")},
                                                                     {QStringLiteral("naturaleza"), QStringLiteral("1")}});
    // The line's 1,000.00 matches the 600.00 and 400.00 of the two members, both in their m3 and
    // in their shares of the property.
    linea(2, QStringLiteral("C"), QStringLiteral("01"), {{QStringLiteral("refcat"), ref}, {QStringLiteral("ingresos"), 1000.0}});
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"), {{QStringLiteral("ref"), ref}, {QStringLiteral("nif"), QStringLiteral("E00000007")},
                                                                          {QStringLiteral("ejer"), 2021}, {QStringLiteral("portitularidad"), 100.0}});
    socio(3, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 60, {{QStringLiteral("m3"), 600.0}});
    socio(4, QStringLiteral("22222222J"), QStringLiteral("GIL PEREZ LUIS"), 40, {{QStringLiteral("m3"), 400.0}});
    parte(3, 1, 2, 600, 60);
    parte(4, 1, 2, 400, 40);
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    int abiertas = 0;
    QString visto;
    // RelacionInmuebles does not return until its window closes, so the steps to take inside are
    // queued before the call and run from the event loop of that window.
    auto alAbrir = [&](double nuevo) {
        QTimer::singleShot(0, [&, nuevo] {
            // The cast gives null when no modal window is open, as happens while adding, and then
            // nothing is counted.
            auto *f = qobject_cast<Frm184Inmue *>(QApplication::activeModalWidget());
            if (!f)
                return;
            ++abiertas;
            visto = QStringLiteral("%1:%2").arg(f->Apunte).arg(f->Filas());
            f->Modificar();
            f->txtRendimiento->setValor(nuevo);
            f->Grabar();
            // One Salir may end an edit without closing the window, so it is repeated until the
            // window has gone; otherwise RelacionInmuebles would never return.
            while (f->isVisible())
                f->Salir();
        });
    };
    // Adding: the link is closed and opens nothing.
    w->PonSocioActual(1);
    w->EditaSocio(QStringLiteral("A"));
    alAbrir(1);
    w->RelacionInmuebles();
    // No window opened, so the queued step is still waiting. It is run here, where it finds
    // nothing, instead of firing later during the change of the second member.
    QApplication::processEvents();
    EXPECT_EQ(abiertas, 0);
    w->Salir();
    // Changing the second member: its own row; closing gives its totals to the page.
    w->PonSocioActual(1);
    w->EditaSocio(QStringLiteral("M"));
    alAbrir(350);
    w->RelacionInmuebles();
    EXPECT_EQ(abiertas, 1);
    // Apunte 4 with one row: the window lists the share of the member being changed and not that
    // of the first one.
    EXPECT_EQ(visto, QStringLiteral("4:1"));
    EXPECT_DOUBLE_EQ(w->txtImpCom[3]->Valor(), 350);
    // The total is already in the member's row before the member itself is saved.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 350);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 3")), 600);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT rendimiento FROM mod184s WHERE emp = 7 AND apunte = 3")), 600);
    w->txtNumDias->setValor(365);
    ASSERT_TRUE(w->GrabaSocio());
    // The save of the member must keep the 350.00 and not put back the 400.00 that was loaded when
    // the edit began.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT m3 FROM mod1841 WHERE emp = 7 AND apunte = 4")), 350);
}

TEST_P(Socios184, ModeloBloqueadoNoSeEscribe)
{
    entidad(QStringLiteral("S"));
    socio(2, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 100, {{QStringLiteral("m1"), 10.0}});
    linea(3, QStringLiteral("A"), QStringLiteral("01"), {{QStringLiteral("atribuible"), 800.0}});
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(2);
    const QString antes = filas();
    // Button 3 is among them, though it is enabled on a return that is not locked.
    for (int i : {2, 3, 4, 12, 13, 16})
        EXPECT_FALSE(w->Qvtool3->BotonHabilitado(i)) << i;
    EXPECT_TRUE(w->txtRSocial->isReadOnly());
    EXPECT_FALSE(w->ChkActivo->isEnabled());
    EXPECT_FALSE(w->CmdAyu180Soc->isEnabled());
    w->EditaSocio(QStringLiteral("M"));
    EXPECT_FALSE(w->PicComu->isEnabled());
    // A read-only box still accepts setText from code, so there is a different name to save and
    // the refusal has to come from GrabaSocio itself.
    w->txtRSocial->setText(QStringLiteral("OTRO"));
    EXPECT_FALSE(w->GrabaSocio());
    w->BorraSocio();   // a question here would fail: none is queued
    w->Reparto();
    w->RepartoSocios();
    QTest::keyRelease(w, Qt::Key_Insert);
    EXPECT_FALSE(w->PicComu->isEnabled());
    // The rows were read before the first attempt, so one comparison covers the edit, the save,
    // the deletion and both distributions.
    EXPECT_EQ(filas(), antes);
    captura(w, QStringLiteral("frm184_socios_bloqueado.png"));
}

// Every TEST_P of Socios184 runs once for each engine that motores() returns; the count of keys is
// a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Motores, Socios184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
