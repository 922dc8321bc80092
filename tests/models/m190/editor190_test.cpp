// The 190 editor's detail by key and subkey, its subkey panel, its dialogs, the
// grid's filter bar and pop-up menus, and its tools, offscreen through the main
// window, on both engines and in both editions.

#include "models/m190/entorno190.h"
#include "models/m190/claves190.h"
#include "models/m190/win/frm190aux.h"
#include "models/m190/win/frm190aux2.h"
#include "models/m190/win/frm190aux3.h"
#include "models/m190/win/frmayu190.h"
#include "common/win/frmposicion.h"
#include "models/comun/win/frmcertifi.h"
#include "platform/datosprograma.h"
#include "ui/acciones_principal.h"
#include "support/dejar_cambios.h"
#include "support/perdida_en_sentencia.h"
#include "support/guion.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class Editor190 : public Principal190 {
protected:
    // Opened from the main window at 1180 x 780, the editor of the year fits its width.
    void cabe(int ano);
    // A line of company 7 with a value in a box of every group of the detail.
    void lineaCompleta(int cod, const QString &cla, const QString &scla, int ano)
    {
        inserta(QStringLiteral("mod190"),
                {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("reg"), QString()}, {QStringLiteral("cif"), QStringLiteral("B00000007")},
                 {QStringLiteral("ndir"), 1}, {QStringLiteral("b190_cod"), cod}, {QStringLiteral("b190_cla"), cla},
                 {QStringLiteral("b190_scla"), scla}, {QStringLiteral("b190_nif"), QStringLiteral("%1X").arg(cod, 8, 10, QLatin1Char('0'))},
                 {QStringLiteral("b190_ape1"), QStringLiteral("PEREZ")}, {QStringLiteral("b190_eje"), ano},
                 {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")},
                 {QStringLiteral("b190_rev"), QStringLiteral("G")}, {QStringLiteral("b190_cpro"), QStringLiteral("28")},
                 {QStringLiteral("b190ertb"), 1000.0}, {QStringLiteral("b190ertc"), 150.0}, {QStringLiteral("b190ertbe"), 50.0},
                 {QStringLiteral("b190ered"), 10.0}, {QStringLiteral("b190egas"), 20.0}, {QStringLiteral("b190_d3"), 1},
                 {QStringLiteral("b190ertbe_inc"), 5.0}, {QStringLiteral("b190_nac"), 1980}, {QStringLiteral("b190_rel"), 1},
                 {QStringLiteral("b190_lab"), 1}, {QStringLiteral("b190_sf"), 2},
                 {QStringLiteral("b190_nifc"), QStringLiteral("33333333P")}});
    }
    // Puts the line of that code current in the grid of its key.
    static void vaALinea(Frm190 *w, const QString &cla, int cod)
    {
        w->SeleccionaClave(cla);
        for (int f = 0; f < w->filas(); ++f)
            if (w->G190->model()->index(f, 0).data().toInt() == cod) {
                w->G190->setCurrentIndex(w->G190->model()->index(f, 0));
                return;
            }
        ADD_FAILURE() << "sin la línea " << cod;
    }
    // The editor of company 7 of the accounting program in the edition asked.
    Frm190 *abreEditor(int ano)
    {
        if (ano == 2020)
            Edition::establece(Edition(2020));
        Frmkardo *k = abre(QStringLiteral("C"), ano == 2021);
        return editor(k, 7);
    }
    void TearDown() override
    {
        Principal190::TearDown();
        Edition::establece(Edition(2021));
    }

    // Each key and subkey's boxes after "Modificar" on a stored line with a value in
    // every box: A open, C closed keeping its value, L closed and emptied; then
    // whether "Datos Auxiliares" shows. Worked out from the key rules.
    void tablaDeCajas(int ano)
    {
        empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
        struct Caso {
            const char *cla, *scla;
            // Txtnum 0 1 2 5 6 9 33, Txttex 7 9 11 13 4.
            const char *estados;
            bool datos;
        };
        const Caso casos[] = {
            {"A", "", "AAAAAAAAACAC", true},   // spouse NIF open: family situation 2
            {"A", "02", "AACAAAAAACAC", true},
            {"B", "01", "AAAAAAAACACA", false}, {"B", "03", "AAAAAAAACACA", false},
            {"B", "02", "AAALLLALLLLA", false},
            {"C", "", "AAAAAACACACC", false},
            {"D", "", "AAALLLCLLLLC", false},
            {"E", "01", "AAALAACLLLCA", true}, {"E", "02", "AAALAACLLLCA", true},
            {"E", "03", "AAALLACLLLCA", true},
            {"F", "01", "AAALLACLLLCA", false}, {"G", "02", "AAALLACLLLCA", false},
            {"H", "04", "AAALLACLLLCA", false}, {"I", "01", "AAALLACLLLCA", false},
            {"K", "03", "AAALLACLLLCA", false},
            {"J", "", "ACALLACLLLCC", false},
            {"L", "05", "AAALAACLLLCA", false}, {"L", "10", "AAALAACLLLCA", false},
            {"L", "27", "AACLAACLLLCA", false},
            {"L", "24", "CCALLACLLLCA", false}, {"L", "26", "CCALLACLLLCA", false},
            {"L", "5", "AAALLACLLLCA", false},   // "5" is not "05": no deductible expenses
            {"L", "30", "AAALLACLLLCA", false}, {"L", "99", "AAALLACLLLCA", false},
        };
        int cod = 1;
        for (const Caso &c : casos)
            lineaCompleta(cod++, QLatin1String(c.cla), QLatin1String(c.scla), ano);
        Frm190 *w = abreEditor(ano);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->LblEje->text(), QString::number(ano));
        cod = 1;
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.cla) + " " + c.scla);
            vaALinea(w, QLatin1String(c.cla), cod++);
            w->PreparaDetalle(QStringLiteral("M"));
            const struct {
                QWidget *caja;
                QString guardado;
            } cajas[] = {{w->Txtnum(0), QStringLiteral("1000")}, {w->Txtnum(1), QStringLiteral("150")},
                         {w->Txtnum(2), QStringLiteral("50")},   {w->Txtnum(5), QStringLiteral("10")},
                         {w->Txtnum(6), QStringLiteral("20")},   {w->Txtnum(9), QStringLiteral("1")},
                         {w->Txtnum(33), QStringLiteral("5")},   {w->Txttex(7), QStringLiteral("1980")},
                         {w->Txttex(9), QStringLiteral("1")},    {w->Txttex(11), QStringLiteral("1")},
                         {w->Txttex(13), QStringLiteral("33333333P")}, {w->Txttex(4), QLatin1String(c.scla)}};
            QString estados;
            for (const auto &b : cajas) {
                QString valor;
                if (auto *n = qobject_cast<txtNum *>(b.caja))
                    valor = QString::number(n->Valor());
                else
                    valor = static_cast<txtLetras *>(b.caja)->text();
                const QString vacio = qobject_cast<txtNum *>(b.caja) ? QStringLiteral("0") : QString();
                if (b.caja->isEnabled())
                    estados += valor == b.guardado ? QLatin1Char('A') : QLatin1Char('?');
                else
                    estados += valor == b.guardado ? QLatin1Char('C') : valor == vacio ? QLatin1Char('L') : QLatin1Char('?');
            }
            EXPECT_EQ(estados.toStdString(), c.estados);
            EXPECT_EQ(w->CmdDatos->isVisibleTo(w), c.datos);
            EXPECT_EQ(w->CmdSubCla->isEnabled(), w->Txttex(4)->isEnabled());
            EXPECT_FALSE(w->Txtnum(34)->isEnabled());
            EXPECT_FALSE(w->Txtnum(35)->isEnabled());
            w->Escape();
            ASSERT_FALSE(w->Frame190->isEnabled());
        }
        captura(w, QStringLiteral("frm190_%1.png").arg(ano));
    }

    // A company generated without perceptors: an empty grid for every key, no key
    // marked, a cleared frame; the year check names the edition's year; the first
    // line takes code 1 and the marker goes.
    void primeraLinea(int ano)
    {
        empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
        linea(7, Cls190::kMarcador, QString(), QString(), QString(), ano);
        Frm190 *w = abreEditor(ano);
        ASSERT_TRUE(w);
        for (int i = 0; i < 12; ++i) {
            EXPECT_TRUE(w->ListView1->topLevelItem(i)->text(0).isEmpty()) << i;
            w->SeleccionaClave(QString(QChar('A' + i)));
            EXPECT_EQ(w->filas(), 0);
        }
        EXPECT_EQ(w->PPensio, 0);
        EXPECT_TRUE(w->Txttex(0)->text().isEmpty());
        w->SeleccionaClave(QStringLiteral("E"));
        Guion g;
        w->PreparaDetalle(QStringLiteral("A"));
        EXPECT_EQ(w->Txttex(5)->text(), QString::number(ano));
        w->Txttex(0)->setText(QStringLiteral("K1234567L"));
        w->Txttex(2)->setText(QStringLiteral("GARCIA"));
        w->Txttex(3)->setText(QStringLiteral("98"));
        w->Txttex(4)->setText(QStringLiteral("04"));
        w->Txtnum(0)->setValor(500);
        // A minor's NIF needs the representative's.
        w->AccionGrabar();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El NIF del representante legal es obligatorio para los menores de 14 años")});
        w->Txttex(1)->setText(QStringLiteral("11111111H"));
        g.limpia();
        w->Txttex(5)->setText(QString::number(ano + 1));
        w->AccionGrabar();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El Ejercicio del modelo 190 no puede ser superior al año ") + QString::number(ano)});
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("1"));
        w->Txttex(5)->setText(QString::number(ano - 1));
        g.limpia();
        w->AccionGrabar();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dato(QStringLiteral("SELECT CAST(b190_cod AS VARCHAR(9)) || b190_cla || b190_scla || b190_nif || b190_nifr || "
                                      "CAST(b190_eje AS VARCHAR(9)) || CAST(ano AS VARCHAR(9)) FROM mod190 WHERE emp = 7")),
                  QStringLiteral("1E04K1234567L11111111H%1%2").arg(ano - 1).arg(ano));
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("1"));
        EXPECT_FALSE(w->ListView1->topLevelItem(4)->text(0).isEmpty());   // key E now marked
        EXPECT_FALSE(w->mnuAnoAnterior->isEnabled());
    }
};

TEST_P(Editor190, LaPrimeraLineaDeUnaEmpresaSinPerceptoresEnKardo20) { primeraLinea(2020); }
TEST_P(Editor190, LaPrimeraLineaDeUnaEmpresaSinPerceptoresEnKardo21) { primeraLinea(2021); }
TEST_P(Editor190, LasCajasDeCadaClaveYSubclaveEnKardo20) { tablaDeCajas(2020); }
TEST_P(Editor190, LasCajasDeCadaClaveYSubclaveEnKardo21) { tablaDeCajas(2021); }

// The subkey texts of each key, as the list shows them.
TEST(Subclaves190, LosTextosDeCadaClave)
{
    const struct {
        const char *cla;
        int filas;
    } cuentas[] = {{"A", 0}, {"B", 3}, {"C", 0}, {"D", 0}, {"E", 4}, {"F", 2}, {"G", 3},
                   {"H", 4}, {"I", 2}, {"J", 0}, {"K", 3}, {"L", 31}, {"M", 0}};
    int total = 0;
    for (const auto &c : cuentas) {
        const QStringList t = Claves190::Subclaves(QLatin1String(c.cla));
        EXPECT_EQ(t.size(), c.filas) << c.cla;
        total += int(t.size());
        // Row n is the subkey of value n; key L ends with 99.
        for (int i = 0; i < t.size(); ++i)
            EXPECT_EQ(t.at(i).left(4), i == 30 ? QStringLiteral("99. ") : QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')))
                << c.cla << i;
    }
    EXPECT_EQ(total, 52);
    const QStringList b = Claves190::Subclaves(QStringLiteral("B"));
    EXPECT_EQ(b.value(2), QStringLiteral("03. Percepciones de la clave B distintas de las que deban relacionarse bajo las subclaves 01 y 02."));
    const QStringList l = Claves190::Subclaves(QStringLiteral("L"));
    EXPECT_EQ(l.value(26), QStringLiteral("27. Prestaciones públicas por maternidad o paternidad exentas del IRPF."));
    EXPECT_EQ(l.value(30), QStringLiteral("99. No se incluye en el 190. Sólo en el certificado de Empresas "));
    // Row 24 holds two paragraphs.
    EXPECT_TRUE(l.value(23).contains(QStringLiteral("subclave 25 siguiente.\r\nNo obstante, respecto")));
    EXPECT_EQ(l.value(23).count(QStringLiteral("\r\n")), 1);
    const QStringList e = Claves190::Subclaves(QStringLiteral("E"));
    EXPECT_EQ(e.value(3), QStringLiteral("04. Percepciones de la clave E distintas de las que deban relacionarse bajo las subclaves 01, 02 y 03"));
}

// The table of the detail's boxes by key and subkey: the row of the subkey typed,
// else the key's row for the other subkeys; nothing without the data file.
TEST(Subclaves190, LaTablaDeCajasYSuFichero)
{
    const auto estado = [](const char *cla, const char *scla, const char *control) {
        for (const Claves190::EstadoControl &c : Claves190::Campos(QLatin1String(cla), QLatin1String(scla)))
            if (c.control == QLatin1String(control))
                return c.estado;
        return QChar('-');
    };
    EXPECT_EQ(estado("L", "27", "Txtnum(3)"), QChar('C'));
    EXPECT_EQ(estado("L", "27", "Txtnum(6)"), QChar('A'));
    EXPECT_EQ(estado("L", "28", "Txtnum(6)"), QChar('L'));
    EXPECT_EQ(estado("B", "02", "Txtnum(32)"), QChar('L'));
    EXPECT_EQ(estado("A", "", "Txttex(13)"), QChar('2'));
    EXPECT_EQ(estado("E", "03", "CmdDatos"), QChar('V'));
    EXPECT_EQ(estado("C", "", "CmdSubCla"), QChar('C'));
    EXPECT_EQ(estado("M", "", "Txtnum(0)"), QChar('-'));
    EXPECT_TRUE(Claves190::Disponible());

    QTemporaryDir vacia;
    DatosPrograma::EstableceCarpeta(vacia.path());
    Claves190::Recarga();
    EXPECT_FALSE(Claves190::Disponible());
    EXPECT_TRUE(Claves190::Subclaves(QStringLiteral("B")).isEmpty());
    EXPECT_TRUE(Claves190::Campos(QStringLiteral("B"), QStringLiteral("01")).isEmpty());
    DatosPrograma::EstableceCarpeta(QString());
    Claves190::Recarga();
    EXPECT_EQ(Claves190::Subclaves(QStringLiteral("B")).size(), 3);
}

// Entering the subkey box shows the key's list above it and describes the row of
// its value; a code the key does not take opens the list without a message; a
// row chosen fills the box and applies its boxes; Esc in the list empties it.
TEST_P(Editor190, ElPanelDeSubclaves)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    linea(7, Cls190::kMarcador, QString(), QString(), QString(), 2021);
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    Guion g;
    const auto entra = [&](const QString &subclave) {
        w->Txtnum(0)->setFocus();
        w->Txttex(4)->setText(subclave);
        w->Txttex(4)->setFocus();
        QApplication::processEvents();
    };

    w->SeleccionaClave(QStringLiteral("L"));
    w->PreparaDetalle(QStringLiteral("A"));
    entra(QStringLiteral("29"));
    EXPECT_TRUE(w->FraSubCla->isVisible());
    EXPECT_EQ(w->FraSubCla->title(), QStringLiteral("Valores de Subclaves"));
    ASSERT_EQ(w->LstSubClave->topLevelItemCount(), 31);
    EXPECT_TRUE(w->LstSubClave->topLevelItem(28)->text(0).startsWith(QStringLiteral("29. ")));
    EXPECT_TRUE(w->LstSubClave->topLevelItem(29)->text(0).startsWith(QStringLiteral("30. ")));
    EXPECT_TRUE(w->LstSubClave->topLevelItem(30)->text(0).startsWith(QStringLiteral("99. ")));
    EXPECT_EQ(w->LstSubClave->topLevelItem(23)->text(0).count(QLatin1Char('\n')), 1);   // two lines
    EXPECT_EQ(w->lblDes->text(), QStringLiteral("29. Prestación económica de la Seguridad Social correspondiente al ingreso mínimo vital."));
    // The panel's lower edge lies just above the subkey box.
    EXPECT_LE(w->FraSubCla->geometry().bottom(), w->Txttex(4)->mapTo(w, QPoint(0, 0)).y());
    captura(w, QStringLiteral("frm190_subclaves.png"));
    entra(QStringLiteral("99"));
    EXPECT_TRUE(w->lblDes->text().isEmpty());
    // Another box hides it.
    w->Txtnum(0)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->FraSubCla->isVisible());

    // Key H with 05: no message, the list takes the focus with its first row described.
    w->Escape();
    w->SeleccionaClave(QStringLiteral("H"));
    w->PreparaDetalle(QStringLiteral("A"));
    w->Txttex(0)->setText(QStringLiteral("22222222J"));
    w->Txttex(2)->setText(QStringLiteral("RUIZ"));
    w->Txttex(3)->setText(QStringLiteral("28"));
    entra(QStringLiteral("05"));
    g.limpia();
    QTest::keyClick(w->Txttex(4), Qt::Key_Return);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->FraSubCla->isVisible());
    EXPECT_TRUE(w->LstSubClave->hasFocus());
    EXPECT_TRUE(w->lblDes->text().startsWith(QStringLiteral("01. Percepciones a las que resulte aplicable el tipo de retención establecido con carácter general")));
    w->AccionGrabar();
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7 AND b190_cla = 'H'")), QStringLiteral("0"));
    // Enter on row 04 takes it; the focus goes to the cash perceptions.
    w->LstSubClave->setCurrentItem(w->LstSubClave->topLevelItem(3));
    QTest::keyClick(w->LstSubClave, Qt::Key_Return);
    EXPECT_EQ(w->Txttex(4)->text(), QStringLiteral("04"));
    EXPECT_FALSE(w->FraSubCla->isVisible());
    EXPECT_TRUE(w->Txtnum(0)->hasFocus());
    w->AccionGrabar();
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_scla FROM mod190 WHERE emp = 7 AND b190_cla = 'H'")), QStringLiteral("04"));

    // Key B, a double click on row 02: the personal and family boxes close and empty.
    w->SeleccionaClave(QStringLiteral("B"));
    w->PreparaDetalle(QStringLiteral("A"));
    entra(QStringLiteral("01"));
    QTest::keyClick(w->Txttex(4), Qt::Key_Return);
    ASSERT_TRUE(w->Txttex(7)->isEnabled());
    w->Txttex(7)->setText(QStringLiteral("1950"));
    w->Txtnum(5)->setValor(300);
    entra(QStringLiteral(""));
    QTreeWidgetItem *dos = w->LstSubClave->topLevelItem(1);
    ASSERT_TRUE(w->FraSubCla->isVisible());
    const QRect r = w->LstSubClave->visualItemRect(dos);
    ASSERT_TRUE(r.isValid()) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    QTest::mouseClick(w->LstSubClave->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(w->lblDes->text().startsWith(QStringLiteral("02. Percepciones de la clave B en las que")));   // a click describes it
    QTest::mouseDClick(w->LstSubClave->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->Txttex(4)->text(), QStringLiteral("02"));
    EXPECT_FALSE(w->Txttex(7)->isEnabled());
    EXPECT_TRUE(w->Txttex(7)->text().isEmpty());
    EXPECT_FALSE(w->Txtnum(5)->isEnabled());
    EXPECT_EQ(w->Txtnum(5)->Valor(), 0);
    EXPECT_TRUE(w->Txtnum(0)->hasFocus());

    // Esc in the list empties the subkey and the edit ends.
    entra(QStringLiteral("7"));
    QTest::keyClick(w->Txttex(4), Qt::Key_Return);
    ASSERT_TRUE(w->LstSubClave->hasFocus());
    QTest::keyClick(w->LstSubClave, Qt::Key_Escape);
    EXPECT_TRUE(w->Txttex(4)->text().isEmpty());
    EXPECT_FALSE(w->FraSubCla->isVisible());
    EXPECT_FALSE(w->Frame190->isEnabled());
    // A key without subkeys shows no panel.
    w->SeleccionaClave(QStringLiteral("A"));
    w->PreparaDetalle(QStringLiteral("A"));
    EXPECT_FALSE(w->Txttex(4)->isEnabled());
    w->CargaSubclaves();
    EXPECT_FALSE(w->FraSubCla->isVisible());
}

// The detail's boxes: the caption beside each (the label whose buddy it is), its help
// text, and the titles of the groups of amounts and of family counts.
TEST_P(Editor190, RotulosYAyudasDelDetalle)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    lineaCompleta(1, QStringLiteral("A"), QString(), 2021);
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    vaALinea(w, QStringLiteral("A"), 1);
    const auto rotulo = [w](QWidget *caja) {
        for (QLabel *l : w->Frame190->findChildren<QLabel *>())
            if (l->buddy() == caja)
                return l->text();
        return QStringLiteral("(sin rótulo)");
    };
    struct Caso {
        bool texto;
        int i;
        const char *rotulo, *ayuda;
    };
    const Caso casos[] = {
        {true, 0, "NIF Perceptor", "N.I.F. del perceptor"},
        {true, 4, "SubCla.", "Subclave de la Clave del 190"},
        {true, 10, "SitFam", "[1]- Soltero,Viudo .. [2]- Casado cónyuge < 1.500€  [3]- Resto"},
        {true, 23, "(sin rótulo)", "Matricula"},
        {false, 0, "Percepciones", "Percepciones satisfechas"},
        {false, 4, "Ing.Cta.Reper", "Especie: Ingresos a cuenta repercutidos"},
        {false, 33, "Perc. dinerarias.  Valoración ret. esp.", "Valoración derivada de incapacidad laboral"},
        {false, 34, "Retenciones      Ing.Cta.efectuado", "Ingresos a cuenta derivados de incapacidad laboral"},
        {false, 35, "Ing.Cta. Repercutido", "Ingresos a cuenta repercutidos derivados de incapacidad laboral"},
        {false, 8, "Anuali.alimentos", "Importe de anualidades"},
        {false, 29, "Pago Hipoteca", "[1]-> Se ha aplicado la reducción en el tipo de retención [0]-> No"},
        {false, 9, "<3", "Hijos < 3 años."},
        {false, 10, "Ent", "Hijos < 3 años por entero."},
        {false, 11, "Resto", "Resto de Hijos."},
        {false, 12, "Ent", "Resto de Hijos por entero"},
        {false, 30, "1º", "[1] Cómputo por entero del primer hijo        [2] Por mitad"},
        {false, 31, "2º", "[1] Cómputo por entero del segundo hijo        [2] Por mitad"},
        {false, 32, "3º", "[1] Cómputo por entero del tercer hijo        [2] Por mitad"},
        {false, 13, ">=33<65", "Discapacitados: >= 33 y < 65%"},
        {false, 14, "Ent", "Discapacitados: >= 33 y < 65% por entero"},
        {false, 15, "Mov", "Discap. >= 33 y < 65% Mov.restringida"},
        {false, 16, "Ent", "Discap. >= 33 y < 65% Mov.restringida por entero"},
        {false, 17, ">=65", "Discapacitados: >= 65%"},
        {false, 18, "Ent", "Discapacitados: >= 65% por entero"},
        {false, 19, "<75", "Ascend. < 75 años"},
        {false, 20, "Ent", "Ascend. < 75 años por entero"},
        {false, 21, ">=75", "Ascend. >= 75 años"},
        {false, 22, "Ent", "Ascend. >= 75 años por entero"},
        {false, 23, ">=33<65", "Discapacitados: >= 33 y < 65%"},
        {false, 26, "Ent", "Discap. >= 33 y < 65% Mov.restringida por entero"},
        {false, 27, ">=65", "Discapacitados: >= 65%"},
        {false, 28, "Ent", "Discapacitados: >= 65% por entero"},
    };
    for (const Caso &c : casos) {
        QWidget *caja = c.texto ? static_cast<QWidget *>(w->Txttex(c.i)) : static_cast<QWidget *>(w->Txtnum(c.i));
        ASSERT_TRUE(caja) << c.texto << " " << c.i;
        EXPECT_EQ(rotulo(caja), QString::fromUtf8(c.rotulo)) << (c.texto ? "Txttex(" : "Txtnum(") << c.i << ")";
        EXPECT_EQ(caja->toolTip(), QString::fromUtf8(c.ayuda)) << (c.texto ? "Txttex(" : "Txtnum(") << c.i << ")";
    }
    QStringList grupos;
    for (QGroupBox *g : w->Frame190->findChildren<QGroupBox *>())
        grupos << g->title();
    for (const char *t : {"Dinerarias", " Especie", "Incapacidad laboral (dineraria y especie)", "                Datos adicionales",
                          "                Descendientes / Ascendientes/Discapacidades"})
        EXPECT_TRUE(grupos.contains(QString::fromUtf8(t))) << t;
    captura(w, QStringLiteral("frm190_detalle.png"));
}

// The detail's dialogs change the work record in memory; the editor saves the line
// after the auxiliary-data and address dialogs, whichever button closed them.
TEST_P(Editor190, LosDialogosDelDetalle)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    lineaCompleta(1, QStringLiteral("A"), QString(), 2020);
    Frm190 *w = abreEditor(2020);
    ASSERT_TRUE(w);
    std::function<void(QDialog *)> accion;
    QStringList abiertos;
    w->MuestraModal = [&](QDialog *d) {
        abiertos << d->objectName();
        d->show();
        if (accion)
            accion(d);
        d->hide();
    };
    const auto columna = [&](const char *c) {
        return dato(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM mod190 WHERE emp = 7 AND b190_cod = 1"));
    };
    Guion g;
    vaALinea(w, QStringLiteral("A"), 1);
    w->PreparaDetalle(QStringLiteral("M"));

    // Incapacity: 100,50 + 50,25 is the total of the perceptions; box 4 is passed on as it is.
    accion = [](QDialog *x) {
        auto *d = qobject_cast<Frm190Aux2 *>(x);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Percepciones derivadas de incapacidad laboral (dinerarias/especie)"));
        d->Txtnum(0)->setValor(100.5);
        d->Txtnum(1)->setValor(10);
        d->Txtnum(2)->setValor(50.25);
        d->Txtnum(3)->setValor(2);
        d->Txtnum(4)->setValor(7);
        EXPECT_EQ(d->lblTot1->text(), QStringLiteral("150,75"));
        EXPECT_EQ(d->lblTot2->text(), QStringLiteral("12,00"));
        EXPECT_EQ(d->lblTot3->text(), QStringLiteral("7,00"));
        captura(d, QStringLiteral("frm190aux2.png"));
        EXPECT_EQ(d->Txtnum(0)->toolTip(), QStringLiteral("Retribuciones dinerarias"));
        EXPECT_EQ(d->Txtnum(4)->toolTip(), QStringLiteral("Retribuciones en especie"));
        d->CmdAceptar->click();
    };
    w->Txtnum(33)->setFocus();
    QTest::keyClick(w->Txtnum(33), Qt::Key_5);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("Frm190Aux2")});
    EXPECT_DOUBLE_EQ(w->Txtnum(33)->Valor(), 150.75);
    EXPECT_DOUBLE_EQ(w->Txtnum(34)->Valor(), 12);
    EXPECT_DOUBLE_EQ(w->Txtnum(35)->Valor(), 7);
    // Cancelled after typing: nothing changes, the boxes show the record again.
    accion = [](QDialog *x) {
        auto *d = qobject_cast<Frm190Aux2 *>(x);
        EXPECT_DOUBLE_EQ(d->Txtnum(0)->Valor(), 100.5);
        d->Txtnum(0)->setValor(999);
        d->CmdSalir->click();
    };
    Q_EMIT w->Txtnum(33)->Lupa(33);
    EXPECT_DOUBLE_EQ(w->Txtnum(33)->Valor(), 150.75);
    EXPECT_EQ(abiertos.size(), 2);

    // Auxiliary data: Page Down does nothing, "&Aceptar" writes; the line is saved.
    accion = [](QDialog *x) {
        auto *d = qobject_cast<Frm190Aux *>(x);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblTit->text(), QStringLiteral("190 - Datos auxiliares a efectos de su inclusión en el certificado de retenciones"));
        EXPECT_EQ(d->TEmpPen->Valor(), 0);
        d->TEmpPen->setValor(120.5);
        d->TEmpSeg->setValor(30);
        captura(d, QStringLiteral("frm190aux.png"));
        QTest::keyClick(d->TEmpSeg, Qt::Key_PageDown);
        EXPECT_TRUE(d->isVisible());
        d->Cmdaceptar->click();
    };
    ASSERT_TRUE(w->CmdDatos->isVisibleTo(w));
    w->CmdDatos->click();
    EXPECT_FALSE(w->Frame190->isEnabled());
    EXPECT_DOUBLE_EQ(columna("b190_ppensio").toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(columna("b190_segdep").toDouble(), 30);
    EXPECT_DOUBLE_EQ(columna("b190ertbe_incd").toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(columna("b190ertbe_ince").toDouble(), 50.25);
    EXPECT_DOUBLE_EQ(columna("b190ertbe_inc").toDouble(), 150.75);
    EXPECT_DOUBLE_EQ(columna("b190ertce_inc").toDouble(), 12);
    EXPECT_DOUBLE_EQ(columna("b190ertcr_inc").toDouble(), 7);
    // "&Salir" also ends in the save, with the contributions as they were.
    w->PreparaDetalle(QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(w->PPensio, 120.5);
    w->Txtnum(0)->setValor(1111);
    accion = [](QDialog *x) {
        auto *d = qobject_cast<Frm190Aux *>(x);
        EXPECT_DOUBLE_EQ(d->TEmpPen->Valor(), 120.5);
        d->TEmpPen->setValor(5);
        d->CmdSalir->click();
    };
    w->CmdDatos->click();
    EXPECT_DOUBLE_EQ(columna("b190ertb").toDouble(), 1111);
    EXPECT_DOUBLE_EQ(columna("b190_ppensio").toDouble(), 120.5);
    // The incapacity split stays with the line when it is changed again.
    EXPECT_DOUBLE_EQ(columna("b190ertbe_incd").toDouble(), 100.5);

    // The postal address of the certificate.
    w->PreparaDetalle(QStringLiteral("M"));
    accion = [](QDialog *x) {
        auto *d = qobject_cast<Frm190Aux3 *>(x);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->Txttex(15)->text().isEmpty());
        d->Txttex(15)->setText(QStringLiteral("MAYOR"));
        d->Txttex(20)->setText(QStringLiteral("TOLEDO"));
        d->CmdAceptar->click();
    };
    w->CmdDir->click();
    EXPECT_EQ(columna("b190_dom"), QStringLiteral("MAYOR"));
    EXPECT_EQ(columna("b190_mun"), QStringLiteral("TOLEDO"));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();

    // The help on counting the first three children (accounting and Kex companies only).
    EXPECT_TRUE(w->CmdComHij->isVisibleTo(w));
    w->PreparaDetalle(QStringLiteral("M"));
    accion = [](QDialog *x) {
        auto *d = qobject_cast<frmAyu190 *>(x);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ayuda"));
        EXPECT_EQ(d->lblTit->text(), QStringLiteral("CÓMPUTO DE LOS 3 PRIMEROS HIJOS"));
        EXPECT_EQ(d->Label3->text(), QStringLiteral("ordenados de mayor a menor según su edad,"));
        captura(d, QStringLiteral("frmayu190.png"));
    };
    w->CmdComHij->click();
    EXPECT_EQ(abiertos.last(), QStringLiteral("frmAyu190"));
    const QString hijo = QStringLiteral(" hijo ha sido computado por entero o por mitad a efectos de determinar el tipo de retención, "
                                        "de acuerdo a los siguientes valores:\r\n  1: Computado por entero.\r\n  2: Computado por mitad.\r\n\r\n");
    EXPECT_EQ(frmAyu190::TextoHijos(), QStringLiteral("campos: \"< 3 años y Resto\".\r\n\r\nHijo 1.º: Se indicará si el primer") + hijo
                                           + QStringLiteral("Hijo 2.º: Se indicará si el segundo") + hijo
                                           + QStringLiteral("Hijo 3.º: Se indicará si el tercer") + hijo);
}

// The filter bar with the typed text bound, the revision menu, and Esc leaving the
// filter, then the edit, then the window.
TEST_P(Editor190, FiltroMenuDeRevisionYEsc)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    for (int cod = 1; cod <= 3; ++cod)
        lineaCompleta(cod, QStringLiteral("A"), QString(), 2021);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190_rev = 'S' WHERE b190_cod = 2"), ModSQL::Parametros{}, modelos());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190_ape1 = 'O''HARA' WHERE b190_cod = 3"), ModSQL::Parametros{}, modelos());
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    QPointer<Frm190> vivo(w);
    Guion g;
    QList<QMenu *> menus;
    w->MuestraMenu = [&](QMenu *m) { menus << m; };
    const auto rev = [&](int cod) {
        return dato(QStringLiteral("SELECT b190_rev FROM mod190 WHERE emp = 7 AND b190_cod = %1").arg(cod));
    };

    // Revision: "Marcar" on a generated line turns it to S; "Desmarcar" on an S line to N.
    vaALinea(w, QStringLiteral("A"), 1);
    QTest::mouseClick(w->G190->viewport(), Qt::RightButton, {}, w->G190->visualRect(w->G190->currentIndex()).center());
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first(), w->mnuEstado);
    EXPECT_EQ(w->mnuRevision->text(), QStringLiteral("Marcar como Revisado"));
    w->mnuRevision->trigger();
    EXPECT_EQ(rev(1), QStringLiteral("S"));
    EXPECT_EQ(w->G190->currentIndex().row(), 0);
    vaALinea(w, QStringLiteral("A"), 2);
    w->MenuGrid();
    EXPECT_EQ(w->mnuRevision->text(), QStringLiteral("Desmarcar como Revisado"));
    w->mnuRevision->trigger();
    EXPECT_EQ(rev(2), QStringLiteral("N"));
    EXPECT_EQ(w->G190->currentIndex().row(), 1);
    EXPECT_EQ(rev(3), QStringLiteral("G"));
    // Locked: no menu.
    w->AlternaBloqueo();
    menus.clear();
    w->MenuGrid();
    EXPECT_TRUE(menus.isEmpty());
    w->AlternaBloqueo();

    // The filter bar: the typed text is a value, a quote included.
    w->Qvtool2->boton(Qvtool::Filtro)->click();
    ASSERT_TRUE(w->G190->barraFiltro());
    QTest::keyClicks(w->G190->celdaFiltro(3), QStringLiteral("O'HA"));
    EXPECT_EQ(w->filas(), 1);
    EXPECT_EQ(w->G190->model()->index(0, 0).data().toInt(), 3);
    w->G190->celdaFiltro(3)->selectAll();
    QTest::keyClick(w->G190->celdaFiltro(3), Qt::Key_Delete);
    EXPECT_EQ(w->filas(), 3);
    QTest::keyClicks(w->G190->celdaFiltro(2), QStringLiteral("00000002"));
    EXPECT_EQ(w->filas(), 1);
    EXPECT_EQ(g.errores(), 0);
    // Esc leaves the filter only.
    g.limpia();
    w->Escape();
    EXPECT_FALSE(w->G190->barraFiltro());
    EXPECT_EQ(w->filas(), 3);
    EXPECT_TRUE(w->isVisible());
    // Then an edit: Esc puts the stored values back and stays.
    w->PreparaDetalle(QStringLiteral("M"));
    w->Txtnum(0)->setValor(5);
    w->Escape();
    EXPECT_FALSE(w->Frame190->isEnabled());
    EXPECT_EQ(w->Txtnum(0)->Valor(), 1000);
    EXPECT_TRUE(w->isVisible());
    // F3 in the grid shows the bar again; Esc leaves it; Esc in browse mode closes.
    w->G190->setFocus();
    QTest::keyClick(w->G190, Qt::Key_F3);
    EXPECT_TRUE(w->G190->barraFiltro());
    w->Escape();
    w->Escape();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!vivo || !vivo->isVisible());
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// Payroll: the grid offers the duplicate and never the revision. A duplicate takes the
// next code and "S" as solo mark, the perceptor of the frame with its amounts at 0, and
// neither the postal address nor the incapacity split of the line.
TEST_P(Editor190, DuplicarPerceptorEnNomina)
{
    empresaNomina(5, QStringLiteral("G"), QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"));
    inserta(QStringLiteral("mod190"),
            {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
             {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("cif"), QStringLiteral("B00000005")},
             {QStringLiteral("ndir"), 1}, {QStringLiteral("b190_cod"), 4}, {QStringLiteral("b190_cla"), QStringLiteral("A")},
             {QStringLiteral("b190_nif"), QStringLiteral("11111111H")}, {QStringLiteral("b190_ape1"), QStringLiteral("LOPEZ")},
             {QStringLiteral("b190_cpro"), QStringLiteral("28")}, {QStringLiteral("b190_eje"), 2021},
             {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("bloqueo"), QStringLiteral("N")},
             {QStringLiteral("b190_solo"), QStringLiteral("N")}, {QStringLiteral("matri"), QStringLiteral("7")},
             {QStringLiteral("b190ertb"), 800.0}, {QStringLiteral("b190ertc"), 120.0},
             {QStringLiteral("b190ertbe_incd"), 40.0}, {QStringLiteral("b190ertbe_inc"), 40.0},
             {QStringLiteral("b190_dom"), QStringLiteral("MAYOR")}, {QStringLiteral("b190_rev"), QStringLiteral("G")}});
    Frmkardo *k = abre(QStringLiteral("N"), true);
    Frm190 *w = editor(k, 5);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CmdComHij->isVisibleTo(w));
    QList<QMenu *> menus;
    w->MuestraMenu = [&](QMenu *m) { menus << m; };
    Guion g;
    w->MenuGrid();
    ASSERT_EQ(menus, QList<QMenu *>{w->mnuEmer});
    EXPECT_EQ(w->mnudupper->text(), QStringLiteral("Duplicar Perceptor"));
    w->mnudupper->trigger();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    const auto col = [&](const char *c, int cod) {
        return dato(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM mod190 WHERE emp = 5 AND b190_cod = %1").arg(cod));
    };
    EXPECT_EQ(col("b190_cla || b190_nif || b190_ape1 || b190_solo", 5), QStringLiteral("A11111111HLOPEZS"));
    // The copy's amounts start at 0.
    EXPECT_DOUBLE_EQ(col("b190ertb", 5).toDouble(), 0);
    EXPECT_DOUBLE_EQ(col("b190ertc", 5).toDouble(), 0);
    EXPECT_DOUBLE_EQ(col("COALESCE(b190ertbe_incd, 0)", 5).toDouble(), 0);
    EXPECT_EQ(col("COALESCE(b190_dom, '')", 5), QString());
    // The original is untouched but for the state: the filed return is generated again,
    // the copy with it.
    EXPECT_EQ(col("b190_solo || b190_dom || list", 4), QStringLiteral("NMAYORG"));
    EXPECT_EQ(col("list", 5), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(col("b190ertbe_incd", 4).toDouble(), 40);
    EXPECT_EQ(w->filas(), 2);
    EXPECT_FALSE(w->Anadir);
    EXPECT_FALSE(w->Duplicar);
}

// The tools: the import items follow what the company holds; the import of this
// year's file opens the import window; the certificates say they are not installed yet; the summary;
// the help documents and web pages; the company navigation at the end of the range;
// the NIF checks of every key; the payroll company's tax-office code.
TEST_P(Editor190, LasHerramientasDelEditor)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    linea(7, Cls190::kMarcador, QString(), QString(), QString(), 2021);
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    GuionConDocumentos g;
    // A marker-only company: both imports open.
    EXPECT_TRUE(w->mnuAnoAnterior->isEnabled());
    EXPECT_TRUE(w->mnuAnoActual->isEnabled());
    EXPECT_TRUE(w->Qvtool1->BotonHabilitado(14));
    EXPECT_FALSE(w->Qvtool1->botonVisible(Qvtool::Extra3));
    EXPECT_TRUE(w->Qvtool1->botonVisible(Qvtool::Extra2));
    // The import window stands in: it records what it was given.
    QList<QVariantMap> importaciones;
    AccionesPrincipal::Registra(QStringLiteral("FrmImp"), [&](const QVariantMap &p) {
        importaciones << p;
        return QVariant();
    });
    w->mnuAnoActual->trigger();
    AccionesPrincipal::Quita(QStringLiteral("FrmImp"));
    ASSERT_EQ(importaciones.size(), 1);
    EXPECT_EQ(importaciones[0].value(QStringLiteral("Modelo")).toString(), QStringLiteral("190Act"));
    EXPECT_EQ(importaciones[0].value(QStringLiteral("Emp")).toLongLong(), 7);
    EXPECT_EQ(importaciones[0].value(QStringLiteral("CifE")).toString(), QStringLiteral("B00000007"));
    EXPECT_TRUE(g.textos().isEmpty());
    g.limpia();
    // The certificates window of the editor's company, with the 190 export.
    w->mnuCertificado->trigger();
    EXPECT_TRUE(g.textos().isEmpty());
    {
        FrmCertifi *c = ventana<FrmCertifi>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Modelo, QStringLiteral("190"));
        EXPECT_TRUE(c->DesdeEmp);
        EXPECT_EQ(c->Emp, 7);
        EXPECT_TRUE(c->Qvtool1->botonVisible(Qvtool::Extra1));
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A line: last year's data no longer; a filed line: this year's file no longer either.
    lineaCompleta(1, QStringLiteral("A"), QString(), 2021);
    lineaCompleta(2, QStringLiteral("G"), QStringLiteral("01"), 2021);
    w->CargaPerceptores(true);
    EXPECT_FALSE(w->mnuAnoAnterior->isEnabled());
    EXPECT_TRUE(w->mnuAnoActual->isEnabled());
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(14));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET list = 'T' WHERE b190_cod = 2"), ModSQL::Parametros{}, modelos());
    w->CargaPerceptores(true);
    EXPECT_FALSE(w->mnuAnoActual->isEnabled());
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod190 WHERE b190_cod <> %1").arg(Cls190::kMarcador), ModSQL::Parametros{}, modelos());
    w->CargaPerceptores(true);
    EXPECT_TRUE(w->mnuAnoAnterior->isEnabled());
    w->AlternaBloqueo();   // locked: neither
    EXPECT_FALSE(w->mnuAnoAnterior->isEnabled());
    EXPECT_FALSE(w->mnuAnoActual->isEnabled());
    w->AlternaBloqueo();
    lineaCompleta(1, QStringLiteral("A"), QString(), 2021);
    lineaCompleta(2, QStringLiteral("G"), QStringLiteral("01"), 2021);
    w->CargaPerceptores(true);

    // The documents and pages.
    g.limpia();
    QLabel *faq = w->LblPrgFre;
    QTest::mouseClick(faq, Qt::LeftButton);
    w->mnuNifIndividual->trigger();
    EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www.kardo.es/ayuda/preguntas21.pdf"),
                                       QStringLiteral("https://sede.agenciatributaria.gob.es/wlpl/BUGC-JDIT/Cnec")}));
    // The subkey document: missing, then in the program folder.
    w->SeleccionaClave(QStringLiteral("G"));
    w->PreparaDetalle(QStringLiteral("M"));
    g.abiertos.clear();
    w->CmdSubCla->click();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("NO existe el fichero SubClaves1902020.pdf, Consulte con su proveedor ")});
    const QString pdf = QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("SubClaves1902020.pdf"));
    QDir().mkpath(Mmain::Valores().RutaApp);
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    w->CmdSubCla->click();
    EXPECT_EQ(g.abiertos, QStringList{pdf});
    w->Escape();

    // The summary of the company on display.
    QVariantMap resumen;
    AccionesPrincipal::Registra(QStringLiteral("FrmResAnu"), [&](const QVariantMap &p) {
        resumen = p;
        return QVariant();
    });
    w->mnuResumen->trigger();
    AccionesPrincipal::Quita(QStringLiteral("FrmResAnu"));
    EXPECT_EQ(resumen.value(QStringLiteral("Emp")).toLongLong(), 7);
    EXPECT_EQ(resumen.value(QStringLiteral("Modelo")).toString(), QStringLiteral("190"));

    // The first company of the range: the message, and the same company reloaded with its key.
    g.limpia();
    w->SeleccionaClave(QStringLiteral("G"));
    w->CambiaEmpresa(false);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Llegamos a la primera empresa del rango")});
    EXPECT_EQ(w->Emp, 7);
    EXPECT_EQ(w->Clave, QStringLiteral("G"));
    EXPECT_EQ(w->filas(), 1);

    // Every key's lines go to the census check; the service is not reachable here.
    e->kardo(QStringLiteral("ServidorNifAeat"), QStringLiteral("127.0.0.1:9"));
    e->kardo(QStringLiteral("TimeOutNifAeat"), QStringLiteral("5"));
    g.limpia();
    w->mnuNifTodos->trigger();
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha podido realizar la comprobación de Nifs")));
    const QStringList peticiones = QDir(Mmain::Valores().RutaApp).entryList({QStringLiteral("ComprobarNif*.xml")}, QDir::Files);
    ASSERT_EQ(peticiones.size(), 1);
    QFile f(QDir(Mmain::Valores().RutaApp).filePath(peticiones.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString peticion = QString::fromUtf8(f.readAll());
    EXPECT_EQ(peticion.count(QStringLiteral("<Contribuyente>")), 2);
    EXPECT_TRUE(peticion.contains(QStringLiteral("<Nif>00000001X</Nif>")));
    EXPECT_TRUE(peticion.contains(QStringLiteral("<Nif>00000002X</Nif>")));
}

// "Posición" moves to a company that has a 190 and keeps the key; one without says so
// and nothing changes. "Generar" returns to key A; "Internet" keeps the company.
TEST_P(Editor190, PosicionGenerarEInternet)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    empresa(9, QStringLiteral("C"), QStringLiteral("B00000009"), QStringLiteral("HIERROS"));
    empresa(8, QStringLiteral("C"), QStringLiteral("B00000008"), QStringLiteral("MADERAS"));
    lineaCompleta(1, QStringLiteral("G"), QStringLiteral("01"), 2021);
    linea(9, 1, QStringLiteral("G"), QStringLiteral("02"), QStringLiteral("22222222J"), 2021);
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    w->SeleccionaClave(QStringLiteral("G"));
    Guion g;
    const auto posiciona = [&](const QString &emp) {
        alAparecer<FrmPosicion>([emp](FrmPosicion *d) {
            d->txtEmp->setText(emp);
            d->Acepta();
        });
        w->Qvtool1->boton(Qvtool::Extra2)->click();
    };
    posiciona(QStringLiteral("8"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe datos del modelo: 190\r\nde la empresa: 8\r\nen el trimestre: 0")});
    EXPECT_EQ(w->Emp, 7);
    posiciona(QStringLiteral("9"));
    EXPECT_EQ(w->Emp, 9);
    EXPECT_EQ(w->Txtemp->text(), QStringLiteral("9"));
    EXPECT_EQ(w->Lblnemp->text(), QStringLiteral(" HIERROS"));
    EXPECT_EQ(w->Clave, QStringLiteral("G"));
    ASSERT_EQ(w->filas(), 1);
    EXPECT_EQ(w->G190->model()->index(0, 5).data().toString(), QStringLiteral("02"));

    QVariantMap generacion, fichero;
    AccionesPrincipal::Registra(QStringLiteral("ComunI.GeneraModelos"), [&](const QVariantMap &p) {
        generacion = p;
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [&](const QVariantMap &p) {
        fichero = p;
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET bloqueo = 'S', list = 'T' WHERE emp = 9"), ModSQL::Parametros{}, modelos());
        return QVariant();
    });
    w->Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_EQ(fichero.value(QStringLiteral("DesdeEmp")).toLongLong(), 9);
    EXPECT_EQ(fichero.value(QStringLiteral("HastaEmp")).toLongLong(), 9);
    EXPECT_EQ(w->Emp, 9);
    // The lock the file run set is read again.
    EXPECT_TRUE(w->Bloqueado);
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    // Filed: unlocking asks first.
    g.responde(ComunI::vbYes);
    w->AlternaBloqueo();
    EXPECT_FALSE(w->Bloqueado);
    EXPECT_TRUE(g.contiene(QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea podrá "
                                          "modificarla y dejará de coincidir con el fichero.\r\n\r\n¿Desea desbloquearla?")));
    w->Qvtool1->boton(Qvtool::Primero)->click();
    EXPECT_EQ(generacion.value(QStringLiteral("DesdeEmp")).toLongLong(), 9);
    EXPECT_EQ(generacion.value(QStringLiteral("Modelo")).toString(), QStringLiteral("190"));
    EXPECT_EQ(w->Clave, QStringLiteral("A"));
    EXPECT_EQ(w->TdesCla->text(), QStringLiteral(" A.-Empleados Cuenta Ajena"));
    AccionesPrincipal::Quita(QStringLiteral("ComunI.GeneraModelos"));
    AccionesPrincipal::Quita(QStringLiteral("ComunI.ListaModelos"));
    VentanasComunes::Instala();
}

// Whether the return has lines to import over cannot be read (the loss's box,
// Cancelar): the imports are not offered, as over lines, instead of as over none.
TEST_P(Editor190, SinPoderLeerSiHayLineasNoSeOfreceImportar)
{
    empresaNomina(5, QStringLiteral("G"), QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"), {});
    inserta(QStringLiteral("mod190"),
            {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
             {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("b190_cod"), Cls190::kMarcador},
             {QStringLiteral("cif"), QStringLiteral("B00000005")}, {QStringLiteral("ndir"), 1},
             {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")}});
    Frmkardo *k = abre(QStringLiteral("N"), true);
    Frm190 *w = nullptr;
    {
        // Every time: a probe opens its session again once by itself.
        const PerdidaEnSentencia perdida(
            GetParam(), [](const QString &sql) { return sql.contains(QStringLiteral("AND (list = 'T' OR b190_cod <> ?)")); }, true);
        Guion g;
        for (int i = 0; i < 4; ++i)
            g.responde(ComunI::vbCancel);
        w = editor(k, 5);
        ASSERT_TRUE(perdida.ocurrida());
    }
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->mnuAnoAnterior->isEnabled());
    EXPECT_FALSE(w->mnuAnoActual->isEnabled());
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(14));
}

// A line saved from the editor: the return is generated again with no presentation
// date on every line, a filed one too (what is stored may no longer be what was filed).
TEST_P(Editor190, GrabarUnaLineaDeUnModeloPresentadoLoDejaGenerado)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    lineaCompleta(1, QStringLiteral("A"), QString(), 2021);
    lineaCompleta(2, QStringLiteral("A"), QString(), 2021);
    Frm190 *w = abreEditor(2021);
    ASSERT_TRUE(w);
    struct Caso {
        const char *antes, *despues;
        bool conFecha;
    };
    for (const Caso &c : {Caso{"T", "G", false}, Caso{"L", "G", false}}) {
        SCOPED_TRACE(c.antes);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET list = ?, fecpres = ?"),
                           {QString::fromLatin1(c.antes), QDate(2022, 1, 20)}, modelos());
        w->CargaPerceptores(true);   // the state as the editor reads it
        Guion g;
        vaALinea(w, QStringLiteral("A"), 1);
        w->PreparaDetalle(QStringLiteral("M"));
        w->Txtnum(0)->setValor(1200);
        w->AccionGrabar();
        EXPECT_FALSE(w->Frame190->isEnabled()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertb FROM mod190 WHERE emp = 7 AND b190_cod = 1")).toDouble(), 1200);
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7 AND list = '%1'").arg(QLatin1String(c.despues))),
                  QStringLiteral("2"));
        EXPECT_EQ(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod190 WHERE emp = 7 AND b190_cod = 1 AND fecpres = ?"),
                                         {QDate(2022, 1, 20)}, modelos()),
                  c.conFecha);
    }
}

// A line open with typed changes, left by Esc or by closing: the question before
// leaving changed boxes (support/dejar_cambios.h). Esc keeps the window open: No puts
// the stored values back, Cancel stays editing.
TEST_P(Editor190, DejarUnaLineaCambiadaPregunta)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    lineaCompleta(1, QStringLiteral("A"), QString(), 2021);
    Frmkardo *k = abre(QStringLiteral("C"), true);
    Guion g;
    QPointer<Frm190> w;
    DejarCambios d;
    d.formas = {
        {"Esc", [&] { w->Escape(); }, [&] { return !w->Frame190->isEnabled(); }},
        {"cerrar",
         [&] {
             w->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         [&] { return !w || !w->isVisible(); }},
    };
    d.prepara = [&](const DejarCambios::Forma &) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190ertb = 1000 WHERE emp = 7 AND b190_cod = 1"), modelos());
        w = editor(k, 7);
        ASSERT_TRUE(w);
        vaALinea(w, QStringLiteral("A"), 1);
        w->PreparaDetalle(QStringLiteral("M"));
        w->Txtnum(0)->setFocus();
        w->Txtnum(0)->selectAll();
        QTest::keyClicks(w->Txtnum(0), QStringLiteral("1300"));
    };
    d.guardado = [&] {
        return QString::number(dato(QStringLiteral("SELECT b190ertb FROM mod190 WHERE emp = 7 AND b190_cod = 1")).toDouble());
    };
    d.antes = QStringLiteral("1000");
    d.guardadoSi = QStringLiteral("1300");
    d.mostrado = [&] { return QString::number(w->Txtnum(0)->Valor()); };
    d.tecleado = QStringLiteral("1300");
    d.ademas = [&](const DejarCambios::Forma &f, int respuesta) {
        if (QLatin1String(f.nombre) == QLatin1String("Esc") || respuesta == ComunI::vbCancel) {
            EXPECT_TRUE(w && w->isVisible());
        }
    };
    d.suelta = [&] {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    CompruebaDejarCambios(g, d);

    // Nothing typed: Esc leaves the line without a question.
    w = editor(k, 7);
    ASSERT_TRUE(w);
    g.limpia();
    w->PreparaDetalle(QStringLiteral("M"));
    w->Escape();
    EXPECT_FALSE(w->Frame190->isEnabled());
    EXPECT_TRUE(g.textos().isEmpty());
}

// Opened from the main window at its usual size (1180 x 780), the editor shows its
// whole width: nothing to scroll sideways, the year, the key button and the right
// column of the detail in sight.
TEST_P(Editor190, CabeEnLaVentanaPrincipal)
{
    cabe(2021);
}

// The same in the 2020 edition.
TEST_P(Editor190, CabeEnLaVentanaPrincipal2020)
{
    Edition::establece(Edition(2020));
    cabe(2020);
    Edition::establece(Edition(2021));
}

void Editor190::cabe(int ano)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    lineaCompleta(1, QStringLiteral("A"), QString(), ano);
    Frmkardo *k = abre(QStringLiteral("C"), true);
    marco->resize(1180, 780);
    QApplication::processEvents();
    Frm190 *w = editor(k, 7);
    ASSERT_TRUE(w);
    QApplication::processEvents();
    auto *a = w->findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0) << w->width();
    for (QWidget *c : std::initializer_list<QWidget *>{w->LblEje, w->CmdDes, w->Txttex(16), w->LblPrgFre}) {
        const QPoint derecha = c->mapTo(a->viewport(), QPoint(c->width() - 1, 0));
        EXPECT_LT(derecha.x(), a->viewport()->width()) << c->objectName().toStdString();
    }
    captura(marco, QStringLiteral("frm190_1180_%1.png").arg(ano));
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
