// The members' shares window driven as a person would: a member added from the
// pick list of the owner's members, a NIF completed and checked for membership,
// the declared key, a row's member and key changed, a row deleted.

#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/frminmuecomu.h"
#include "realestate/win/frminmueble.h"
#include "support/guion.h"

#include "data/qvarcom.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
// The same NIF is the emp_cif of company 7 and the NifComuni given to the window; that match is
// what links the owner to its members.
const QString kEntidad = QStringLiteral("E12345674");

// Fixture with two companies and three members, so a test can tell the owner's members from
// another company's. Tests open the window through abre(), drive it with keys and clicks, and then
// read the tables back.
class FrmInmueComuTest : public EntornoVentanasInmuebles {
protected:
    void SetUp() override
    {
        EntornoVentanasInmuebles::SetUp();
        // Company 7 of the accounting program is the entity; company 8 another one.
        for (const auto &e : {qMakePair(7, kEntidad), qMakePair(8, QStringLiteral("E87654321"))})
            InsertaFila(origen(), QStringLiteral("empconta"),
                        {{QStringLiteral("emp_cod"), e.first}, {QStringLiteral("apli"), QStringLiteral("C")},
                         {QStringLiteral("emp_cif"), e.second}});
        // Two members belong to company 7 and one to company 8: a list for kEntidad must show
        // exactly the first two, and 11111111H must be refused.
        miembro(7, QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("GIL"), QStringLiteral("ANA"));
        miembro(7, QStringLiteral("00000000T"), QStringLiteral("RUIZ"), QStringLiteral("SOL"), QStringLiteral("EVA"));
        miembro(8, QStringLiteral("11111111H"), QStringLiteral("OTRO"), QString(), QString());
    }
    // A member needs two rows: the person's directory entry, which supplies the name shown, and
    // the comuneros row tying the NIF to a company.
    void miembro(int emp, const QString &nif, const QString &a1, const QString &a2, const QString &nom)
    {
        // isEmpty() is also true for a null QString, so the QString() arguments of "OTRO" are
        // passed on as empty but non-null strings.
        principal(nif, a1, a2.isEmpty() ? QStringLiteral("") : a2, nom.isEmpty() ? QStringLiteral("") : nom);
        InsertaFila(origen(), QStringLiteral("comuneros"),
                    {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("com_emp"), emp},
                     {QStringLiteral("com_nif"), nif}, {QStringLiteral("com_ndir"), 1}});
    }
    // The reference and the owner are set before show(), so the window has them when it first
    // appears. The caller owns the window and can still query it after it has closed.
    std::unique_ptr<FrmInmueComu> abre()
    {
        auto w = std::make_unique<FrmInmueComu>();
        w->RefComu = kRef;
        w->NifComuni = kEntidad;
        w->show();
        return w;
    }
    static void pulsa(FrmInmueComu &w, Qvtool::Boton b) { w.Qvtool1->boton(b)->click(); }
};

}

// Enter in the empty NIF lists the owner's members; the chosen one is named and
// the row saved with key "T" and its percentage.
TEST_P(FrmInmueComuTest, AnadeDesdeLaLista)
{
    QStringList listados;
    // Answers the pick list in code: it runs the request's own SQL with its parameters, notes the
    // first column of each row and writes the choice into the requesting control. The query is
    // thus tested along with the window.
    Elegir::Instala([&](const PeticionElegir &p) {
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        for (; !rs.Eof(); rs.MoveNext())
            listados << rs.campo(0).aTexto();
        EXPECT_EQ(p.Cabecera, QStringLiteral("Selección de comunero"));
        EXPECT_EQ(p.Orden, 2);
        Elegir::PonTextoControl(p.cControl, QStringLiteral("12345678Z"));
        return ResultadoElegir{};
    });
    Guion g;
    auto w = abre();
    EXPECT_TRUE(w->FraDat->isHidden());
    pulsa(*w, Qvtool::Primero);
    EXPECT_FALSE(w->FraDat->isHidden());
    EXPECT_EQ(w->txtClaDec->text(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(w->txtPorTitu->Valor(), 0);
    escribe(w->Tnif, QString());
    // Sorted here so that the check depends on which members are listed and not on the order the
    // query returns them in.
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("00000000T"), QStringLiteral("12345678Z")}));
    EXPECT_EQ(w->txtNombre->text(), QStringLiteral("LOPEZ GIL ANA"));
    // The focus moves to the key box once the member is accepted, ready for the next entry.
    EXPECT_EQ(w->focusWidget(), w->txtClaDec);
    // The Enter that ends the percentage saves the row, and the editing frame is hidden again.
    escribe(w->txtPorTitu, QStringLiteral("50"));
    EXPECT_TRUE(w->FraDat->isHidden());
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, refcomu, nifcomuni, nifcomunero, clavedec, porcentitu FROM nifrefcatcomueje")),
              QStringList{QStringLiteral("2021|") + kRef + QStringLiteral("|") + kEntidad + QStringLiteral("|12345678Z|T|50")});
    ASSERT_EQ(VentanasInmuebles::Filas(w->G184), 1);
    auto *m = w->G184->model();
    // The column is found by field name, so reordering the query does not break the check. A
    // missing field gives -1, an invalid index and empty text, which fails the comparison.
    EXPECT_EQ(m->data(m->index(0, w->G184->modelo()->recordset().nombresCampos().indexOf(QStringLiteral("nombre")))).toString(),
              QStringLiteral("LOPEZ GIL ANA"));
    captura(w.get(), QStringLiteral("FrmInmueComu"));
}

// A NIF typed without its letter is completed; a member of another company is
// refused; a wrong key opens the key list and keeps the row in editing.
TEST_P(FrmInmueComuTest, NifYClave)
{
    Guion g;
    auto w = abre();
    pulsa(*w, Qvtool::Primero);
    // The number modulo 23 picks the letter: 11111111 leaves 18, which is H. 11111111H belongs to
    // company 8 only, so the box is emptied, and without any message.
    escribe(w->Tnif, QStringLiteral("11111111"));
    EXPECT_TRUE(w->Tnif->text().isEmpty());
    EXPECT_TRUE(g.textos().isEmpty());
    // 12345678 modulo 23 is 14, which gives Z, a member of company 7; the NIF stays and the name
    // is filled in.
    escribe(w->Tnif, QStringLiteral("12345678"));
    EXPECT_EQ(w->Tnif->text(), QStringLiteral("12345678Z"));
    EXPECT_EQ(w->txtNombre->text(), QStringLiteral("LOPEZ GIL ANA"));
    // setText() sends no key events, so the wrong key stays in the box until ValidaDatos() is
    // called directly.
    w->txtClaDec->setText(QStringLiteral("X"));
    EXPECT_FALSE(w->ValidaDatos(1, false));
    EXPECT_FALSE(w->PicPag3->isHidden());
    EXPECT_TRUE(w->lstPag3->isEnabled());
    // Picking "U. Usufructuario" from the list.
    w->lstPag3->setFocus();
    // Rows count from 0, so 2 is the third entry.
    w->lstPag3->setCurrentRow(2);
    QTest::keyClick(w->lstPag3, Qt::Key_Return);
    EXPECT_EQ(w->txtClaDec->text(), QStringLiteral("U"));
    EXPECT_TRUE(w->PicPag3->isHidden());
    // The release is sent to the window itself, not to a box. The percentage was never typed, so a
    // row is accepted with its starting share.
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(filas(QStringLiteral("SELECT nifcomunero, clavedec FROM nifrefcatcomueje")),
              QStringList{QStringLiteral("12345678Z|U")});
}

// Modifying one row's key changes that row only; deleting removes that row only.
TEST_P(FrmInmueComuTest, ModificaYBorraUnaFila)
{
    // Writes a share straight to the table, so the test starts from known rows without going
    // through the window.
    auto fila = [&](const QString &nif, const QString &clave, double p) {
        InsertaFila(origen(), QStringLiteral("nifrefcatcomueje"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("refcomu"), kRef}, {QStringLiteral("nifcomuni"), kEntidad},
                     {QStringLiteral("nifcomunero"), nif}, {QStringLiteral("clavedec"), clave},
                     {QStringLiteral("porcentitu"), p}});
    };
    fila(QStringLiteral("12345678Z"), QStringLiteral("T"), 50);
    // Same member, year and reference as the row above, differing in key and share. An update that
    // matched on the member alone would change both rows.
    fila(QStringLiteral("12345678Z"), QStringLiteral("U"), 20);
    fila(QStringLiteral("00000000T"), QStringLiteral("T"), 30);
    Guion g;
    auto w = abre();
    ASSERT_EQ(VentanasInmuebles::Filas(w->G184), 3);
    // Rows by member: 00000000T first.
    w->G184->setCurrentIndex(w->G184->model()->index(1, 0));
    // The order of the two 12345678Z rows is not assumed: the key of the selected one is read
    // before editing. If it is T, that row becomes N with 45 and U with 20 must remain; if it is
    // U, T with 50 must remain.
    const QString clave = QvaRCom::NuloACadena(VentanasInmuebles::Campo(w->G184, QStringLiteral("clavedec")));
    QTest::keyClick(w->G184, Qt::Key_Return);
    EXPECT_FALSE(w->FraDat->isHidden());
    w->txtClaDec->setText(QStringLiteral("N"));
    escribe(w->txtPorTitu, QStringLiteral("45"));
    EXPECT_EQ(filas(QStringLiteral("SELECT nifcomunero, clavedec, porcentitu FROM nifrefcatcomueje ORDER BY nifcomunero, clavedec")),
              (QStringList{QStringLiteral("00000000T|T|30"), QStringLiteral("12345678Z|N|45"),
                           clave == QLatin1String("T") ? QStringLiteral("12345678Z|U|20") : QStringLiteral("12345678Z|T|50")}));
    // The answer is queued before the Delete key, because the question is asked while that key is
    // being handled.
    g.responde(ComunI::vbYes);
    w->G184->setCurrentIndex(w->G184->model()->index(0, 0));
    QTest::keyClick(w->G184, Qt::Key_Delete);
    EXPECT_EQ(g.textos().last(), QStringLiteral("¿Está seguro de borrar el apunte Actual ? "));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nifrefcatcomueje WHERE nifcomunero = '00000000T'")), QStringLiteral("0"));
    // Together with the count above: 3 rows less the one deleted leaves both rows of the other
    // member.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nifrefcatcomueje")), QStringLiteral("2"));
    // Esc while editing goes back to browsing; again, it closes.
    pulsa(*w, Qvtool::Primero);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->FraDat->isHidden());
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The filter bar: the typed text picks the rows (bound, a quote included).
TEST_P(FrmInmueComuTest, BarraDeFiltro)
{
    // The two rows differ only in the member's NIF, so the number of rows left shows whether the
    // filter worked.
    for (const char *nif : {"12345678Z", "00000000T"})
        InsertaFila(origen(), QStringLiteral("nifrefcatcomueje"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("refcomu"), kRef}, {QStringLiteral("nifcomuni"), kEntidad},
                     {QStringLiteral("nifcomunero"), QLatin1String(nif)}, {QStringLiteral("clavedec"), QStringLiteral("T")},
                     {QStringLiteral("porcentitu"), 50}});
    Guion g;
    auto w = abre();
    pulsa(*w, Qvtool::Filtro);
    EXPECT_TRUE(w->G184->barraFiltro());
    const int col = w->G184->modelo()->recordset().nombresCampos().indexOf(QStringLiteral("nifcomunero"));
    ASSERT_GE(col, 0);
    // No Enter is sent: the filter applies as the text is typed.
    QTest::keyClicks(w->G184->celdaFiltro(col), QStringLiteral("1234"));
    EXPECT_EQ(VentanasInmuebles::Filas(w->G184), 1);
    EXPECT_EQ(QvaRCom::NuloACadena(VentanasInmuebles::Campo(w->G184, QStringLiteral("nifcomunero"))),
              QStringLiteral("12345678Z"));
    // Without clearing, the next text would be appended to "1234".
    w->G184->celdaFiltro(col)->clear();
    // Pasted into the SQL, the quotes could end the literal and make the condition true for both
    // rows. Bound as a value it is plain text, so there is no error and at most one row is listed.
    QTest::keyClicks(w->G184->celdaFiltro(col), QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(g.errores(), 0);
    EXPECT_LE(VentanasInmuebles::Filas(w->G184), 1);
}

// From the property register: the cell of "% Usufr." of an entity's row opens it.
TEST_P(FrmInmueComuTest, DesdeElRegistro)
{
    refcat(kRef);
    principal(kEntidad, QStringLiteral("COMUNIDAD"), QStringLiteral("LUNA"));
    // Both owners get a principal address because the owners grid lists only those that have one.
    principal(QStringLiteral("B11111111"), QStringLiteral("SOCIEDAD"));
    titular(kRef, kEntidad, 60);
    titular(kRef, QStringLiteral("B11111111"), 40);
    Guion g;
    frmInmueble r;
    r.General = true;
    r.RefCat = kRef;
    r.show();
    QString abierta;
    // Registered before the clicks because the window opens while a click is handled. The callback
    // notes what the window was given and then leaves it.
    alAbrir<FrmInmueComu>([&](FrmInmueComu *c) {
        abierta = c->NifComuni + QLatin1Char('|') + c->RefComu;
        c->Salir();
    });
    auto *m = r.Grid->model();
    // Rows by NIF: the company first, then the entity.
    QTest::mouseClick(r.Grid->viewport(), Qt::LeftButton, {}, r.Grid->visualRect(m->index(0, 3)).center());
    EXPECT_EQ(abierta, QStringLiteral(""));
    QTest::mouseClick(r.Grid->viewport(), Qt::LeftButton, {}, r.Grid->visualRect(m->index(1, 3)).center());
    EXPECT_EQ(abierta, kEntidad + QLatin1Char('|') + kRef);
}

// Each test above runs once for every engine that motores() returns, with NombreMotor naming the
// instances.
INSTANTIATE_TEST_SUITE_P(Motores, FrmInmueComuTest, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
