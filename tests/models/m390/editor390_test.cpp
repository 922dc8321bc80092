// The 390 editor offscreen, on both engines, driven as a person would: a stored
// return opened, a base and a quota typed, Enter recomputing the boxes without
// saving and Page Down saving them; every property in exactly its control and
// back; a locked return that takes no change; a company without a return that
// opens empty; the question before unsaved changes are dropped; the page-1
// checks; and a picture of every page.

#include "data/edition.h"
#include <limits>
#include "models/comun/win/ventanas_comunes.h"
#include "models/m390/entorno390.h"
#include "models/m390/win/frm390.h"
#include "models/m390/win/frm390cas99.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "support/perdida_en_sentencia.h"
#include "support/otro_puesto.h"
#include "ui/acciones_principal.h"
#include "common/nombre_fichero.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFileInfo>

#include <QApplication>
#include <QGroupBox>
#include <QTableWidget>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

using C = Cls390;

class Editor390 : public Entorno390 {
protected:
    void SetUp() override
    {
        Entorno390::SetUp();
        VentanasComunes::Instala();
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B00000001', 1), "
                                          "(2, 'C', 'B00000002', 1)"),
                           {}, z);
        direccion(QStringLiteral("B00000001"), QStringLiteral("FERRETERIA DEL EBRO SL"));
        direccion(QStringLiteral("B00000002"), QStringLiteral("VINOS DEL SOMONTANO SA"));
    }
    void TearDown() override
    {
        if (w)
            w->Cambiado = false;
        w.reset();
        Entorno390::TearDown();
    }

    Frm390 &abre(long emp)
    {
        w = std::make_unique<Frm390>();
        w->Emp = emp;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    txtNum *caja(int i) const { return w->num(QStringLiteral("txtCla(%1)").arg(i)); }
    txtLetras *p1(int i) const { return w->letras(QStringLiteral("Txtp1(%1)").arg(i)); }
    void escribe(QLineEdit *c, const QString &texto, bool intro = true)
    {
        c->setFocus();
        c->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else
            QTest::keyClicks(c, texto);
        if (intro)
            QTest::keyClick(c, Qt::Key_Return);
    }
    bool habilitado(Qvtool::Boton b) const { return w->Qvtool1->BotonHabilitado(Qvtool::indice(b)); }

    Guion guion;
    std::unique_ptr<Frm390> w;
};

// A stored return of company 1 with an earlier column (box 03), a base and quota at 21 %
// and a compensation from the year before.
void guardaBase(bool bloqueado = false)
{
    Cls390 r;
    r.Anadir = true;
    r.Emp = 1;
    r.Cif = QStringLiteral("B00000001");
    r.Ndir = 1;
    r.C03 = 7;
    r.b390_rob21 = 200;
    r.b390_roc21 = 42;
    r.C85 = 15;
    r.T09 = QStringLiteral("COMERCIO AL POR MENOR");
    r.Bloqueado = bloqueado;
    ASSERT_TRUE(r.GrabarMod(false));
}

TEST_P(Editor390, EnterRecalculaSinGuardarYAvPagGuarda)
{
    guardaBase();
    Frm390 &f = abre(1);
    EXPECT_EQ(f.Lblnemp->text(), " FERRETERIA DEL EBRO SL");
    EXPECT_EQ(f.focusWidget(), p1(1));
    EXPECT_EQ(p1(9)->text(), "COMERCIO AL POR MENOR");
    EXPECT_TRUE(habilitado(Qvtool::Primero));
    EXPECT_TRUE(habilitado(Qvtool::Grabar));
    EXPECT_TRUE(habilitado(Qvtool::Extra1));
    EXPECT_EQ(f.LblBloqueo->text(), "Bloquear modelo");
    EXPECT_FALSE(f.Cambiado);

    f.Ficha->setCurrentIndex(1);
    EXPECT_EQ(f.focusWidget(), caja(1));
    escribe(caja(1), QStringLiteral("1000"));
    escribe(caja(2), QStringLiteral("40"));
    EXPECT_TRUE(f.Cambiado);
    // By hand: 33 = 01 + rate-split base 21 % = 1000 + 200; 34 = 40 + 42; 47 = 34 (no
    // surcharge); 65 = 47 - 64 (no deductions); 84 = 65 + 83 + 658; 86 = 84 + 659 - 85 = 82 - 15;
    // 99 = 01 + 200 (no breakdown); 108 = 99.
    const std::pair<int, double> esperadas[] = {{33, 1200}, {34, 82}, {47, 82}, {65, 82}, {84, 82},
                                                {86, 67},   {99, 1200}, {108, 1200}};
    for (const auto &[i, v] : esperadas)
        EXPECT_DOUBLE_EQ(caja(i)->Valor(), v) << i;
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c01")).numero(), 0);   // Enter saves nothing

    QTest::keyClick(caja(21), Qt::Key_PageDown);
    EXPECT_EQ(f.Ficha->currentIndex(), 2);
    EXPECT_FALSE(f.Cambiado);
    const std::pair<const char *, double> guardadas[] = {{"c01", 1000}, {"c02", 40}, {"c33", 1200}, {"c34", 82},
                                                         {"c47", 82},   {"c65", 82}, {"c84", 82},   {"c86", 67},
                                                         {"c99", 1200}, {"c108", 1200}, {"c03", 7}, {"c85", 15}};
    for (const auto &[col, v] : guardadas)
        EXPECT_DOUBLE_EQ(columna390(1, QString::fromLatin1(col)).numero(), v) << col;
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), "G");
    EXPECT_EQ(filas(QStringLiteral("mod390")), 1);
    // Page Up goes back and saves; Up arrow in box 190 (entry of page 3) too.
    QTest::keyClick(caja(190), Qt::Key_Up);
    EXPECT_EQ(f.Ficha->currentIndex(), 1);
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join('|').toStdString();
}

// Every property of the main mapping set to its own value shows in exactly its control
// and reads back unchanged; the window has one control per property and none for the
// earlier columns.
// A stored return that cannot be read as the editor opens it (the loss's box,
// Cancelar): a save typed over the empty boxes is refused in the program's words,
// the stored return kept.
TEST_P(Editor390, DeclaracionQueNoSePuedeLeerNoSeGrabaComoNueva)
{
    guardaBase();
    std::optional<PerdidaEnSentencia> perdida;
    perdida.emplace(GetParam(), [](const QString &sql) { return PerdidaEnSentencia::LecturaDeclaracion(sql, QStringLiteral("mod390")); });
    guion.responde(ComunI::vbCancel);
    Frm390 &f = abre(1);
    ASSERT_TRUE(perdida->ocurrida());
    perdida.reset();
    guion.limpia();
    guion.responde(ComunI::vbNo);   // not read again
    f.Ficha->setCurrentIndex(1);
    escribe(caja(1), QStringLiteral("1000"));
    QTest::keyClick(caja(21), Qt::Key_PageDown);
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().first().startsWith(QStringLiteral("No se ha podido leer esta declaración tal como está grabada.")))
        << guion.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c01")).numero(), 0);
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c03")).numero(), 7);
    EXPECT_EQ(filas(QStringLiteral("mod390")), 1);
}

// The CNAE typed in a prorrata line whose look-up fails (the loss's box, Cancelar) is
// no "no such code": the line is not accepted and the box keeps what was typed.
TEST_P(Editor390, CnaeQueNoSePuedeBuscarSeQuedaComoSeTecleo)
{
    guardaBase();
    Frm390 &f = abre(1);
    f.Tpro[1]->setText(QStringLiteral("471"));
    {
        const PerdidaEnSentencia perdida(GetParam(), [](const QString &sql) { return sql.contains(QStringLiteral("FROM cnae2009")); });
        guion.responde(ComunI::vbCancel);
        EXPECT_FALSE(f.ValidaProrrata(4, false));
        ASSERT_TRUE(perdida.ocurrida());
    }
    EXPECT_EQ(f.Tpro[1]->text(), "471");
}

TEST_P(Editor390, CadaPropiedadEnSuControlYDeVuelta)
{
    Frm390 &f = abre(2);
    Cls390 &r = f.registro();
    int k = 0;
    QMap<QString, QString> esperado;
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        if (c.control.isEmpty() || !c.enEdicion(Edition::actual()))
            continue;
        ++k;
        if (auto m = std::get_if<double C::*>(&c.miembro)) {
            r.*(*m) = 1000 + k + 0.25;
            esperado.insert(c.control, QString::number(1000 + k + 0.25));
        } else if (auto t = std::get_if<QString C::*>(&c.miembro)) {
            const QString v = c.ancho == 1 ? QString(QChar(u'A' + k % 26)) : QString::number(k).rightJustified(2, u'0').right(c.ancho);
            r.*(*t) = v;
            esperado.insert(c.control, v);
        }
    }
    EXPECT_EQ(k, 322);   // 2021: boxes 125 to 128, not 112
    r.AsignaValores();
    // Each control shows its own property's value.
    int numeros = 0;
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it) {
        if (txtNum *n = f.num(it.key())) {
            ++numeros;
            EXPECT_EQ(QString::number(n->Valor()), it.value()) << it.key().toStdString();
        } else if (txtLetras *t = f.letras(it.key())) {
            EXPECT_EQ(t->text(), it.value()) << it.key().toStdString();
        } else {
            ADD_FAILURE() << "sin control " << it.key().toStdString();
        }
    }
    EXPECT_EQ(numeros, 257 + 28);
    // No control beyond those of the mapping and the activity pair.
    for (txtNum *n : f.findChildren<txtNum *>())
        if (n->objectName().startsWith(QLatin1String("txtCla(")) || n->objectName().startsWith(QLatin1String("Txtnum("))) {
            EXPECT_TRUE(esperado.contains(n->objectName())) << n->objectName().toStdString();
        }
    for (int i : {3, 4, 5, 6, 192, 193, 545, 546, 555, 587, 588, 597, 598})
        EXPECT_EQ(caja(i), nullptr) << i;
    EXPECT_EQ(caja(1192)->Valor(), r.C192);
    EXPECT_EQ(caja(71)->Valor(), r.C545);
    EXPECT_EQ(caja(299)->Valor(), r.b390_rob10);
    EXPECT_EQ(caja(312)->Valor(), r.b390_eavc21);
    EXPECT_EQ(caja(298)->Valor(), r.b390_daisc21);
    EXPECT_EQ(p1(0)->text(), r.b390_RegCriterioCaja);
    EXPECT_EQ(f.Lblact->text(), "0");

    Cls390 vuelta;
    TablaCampo::RecuperaCampos(vuelta, C::CamposMod390(), f);
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        if (c.control.isEmpty() || !c.enEdicion(Edition::actual()))
            continue;
        if (auto m = std::get_if<double C::*>(&c.miembro)) {
            EXPECT_EQ(vuelta.*(*m), r.*(*m)) << c.columna.toStdString();
        } else if (auto t = std::get_if<QString C::*>(&c.miembro)) {
            EXPECT_EQ(vuelta.*(*t), r.*(*t)) << c.columna.toStdString();
        }
    }
    // An emptied number box reads as 0.
    escribe(caja(27), QString(), false);
    EXPECT_EQ(f.numero(QStringLiteral("txtCla(27)")), 0);
}

// "Imprimir" -> "Listar" of a filed 390: its AEAT file stays as it was sent; the
// listing goes to the family folder with its cover line, and a message says where.
TEST_P(Editor390, ListarUnaPresentadaNoReescribeSuFichero)
{
    const QString carpeta = e->raiz() + QStringLiteral("/AEAT");
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    Mmain::Valores().RutaInter = carpeta;
    guardaBase(true);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET list = 'T' WHERE emp = 1"), {}, modelos());
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 4}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    QString nif, nombre;
    int ndir = 0;
    const QString presentado = ComunMod::NombreFicheroPresentacion(QStringLiteral("390"), 0, QStringLiteral("I"), 1, 1, nif,
                                                                   nombre, ndir, QStringLiteral("T"));
    ASSERT_FALSE(presentado.isEmpty());
    {
        QFile f(presentado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<T390020210A0000>ENVIADO");
    }
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis"), [](const QVariantMap &) {
        return QVariantMap{{QStringLiteral("Tag"), QString()}, {QStringLiteral("DesdeEmpresa"), 1},
                           {QStringLiteral("HastaEmpresa"), 1}, {QStringLiteral("Periodo"), 0},
                           {QStringLiteral("FechaPresentacion"), QDate(2022, 1, 28)}};
    });
    Frm390 &f = abre(1);
    f.Qvtool1->boton(Qvtool::Imprimir)->click();
    AccionesPrincipal::Quita(QStringLiteral("FrmRlis"));
    QFile enviado(presentado);
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_EQ(enviado.readAll(), QByteArray("<T390020210A0000>ENVIADO"));
    const QString listado = Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("LISTADO_") + QFileInfo(presentado).fileName());
    EXPECT_TRUE(QFileInfo::exists(listado));
    EXPECT_TRUE(QFileInfo::exists(Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT"))));
    EXPECT_TRUE(guion.contiene(QStringLiteral("Listado del modelo 390 escrito en:\r\n") + listado))
        << guion.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), "T");
}

TEST_P(Editor390, BloqueadaNoAdmiteCambiosEImprimirNoLaCambia)
{
    guardaBase(true);
    QVariantMap pedido;
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis"), [&](const QVariantMap &p) {
        pedido = p;
        return QVariantMap{{QStringLiteral("Tag"), QStringLiteral("X")}};
    });
    Frm390 &f = abre(1);
    EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
    EXPECT_FALSE(habilitado(Qvtool::Primero));
    EXPECT_FALSE(habilitado(Qvtool::Grabar));
    for (txtNum *n : f.findChildren<txtNum *>())
        EXPECT_TRUE(n->isReadOnly() || !n->isEnabled()) << n->objectName().toStdString();
    for (int i : {1, 9, 27, 30})
        EXPECT_TRUE(p1(i)->isReadOnly()) << i;
    f.Ficha->setCurrentIndex(1);
    QTest::keyClicks(caja(1), QStringLiteral("55"));
    QTest::keyClick(caja(1), Qt::Key_PageDown);
    EXPECT_EQ(f.Ficha->currentIndex(), 1);
    EXPECT_EQ(caja(1)->Valor(), 0);
    f.Qvtool1->boton(Qvtool::Imprimir)->click();
    EXPECT_EQ(pedido.value(QStringLiteral("Inter")).toBool(), false);   // a paper listing, not the file
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), "G");
    EXPECT_EQ(columna390(1, QStringLiteral("bloqueo")).aTexto(), "S");
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c01")).numero(), 0);
    AccionesPrincipal::Quita(QStringLiteral("FrmRlis"));

    // Unlocking makes it editable again.
    f.LblBloqueo->setFocus();
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(columna390(1, QStringLiteral("bloqueo")).aTexto(), "N");
    EXPECT_FALSE(caja(1)->isReadOnly());
    EXPECT_TRUE(habilitado(Qvtool::Grabar));
}

// A filed return (its file written) asks before it is unlocked, as the 303 editor does:
// No keeps it locked and read-only, Yes unlocks it.
TEST_P(Editor390, PresentadaPreguntaAntesDeDesbloquear)
{
    guardaBase();
    ComunI::ActualizaEstadoModelo(1, 0, QStringLiteral("390"), QStringLiteral("T"));
    Frm390 &f = abre(1);
    EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
    const QString pregunta = QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea podrá "
                                            "modificarla y dejará de coincidir con el fichero.\r\n\r\n¿Desea desbloquearla?");
    guion.responde(ComunI::vbNo);
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(pregunta)) << guion.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(columna390(1, QStringLiteral("bloqueo")).aTexto(), "S");
    EXPECT_TRUE(caja(1)->isReadOnly() || !caja(1)->isEnabled());
    guion.limpia();
    guion.responde(ComunI::vbYes);
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(pregunta));
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(columna390(1, QStringLiteral("bloqueo")).aTexto(), "N");
}

// A company without a 390 opens with every box empty, never with what the window showed
// before; its first save inserts its own row.
TEST_P(Editor390, EmpresaSinModeloAbreVacia)
{
    guardaBase();
    Frm390 &f = abre(1);
    EXPECT_EQ(caja(301)->Valor(), 200);
    f.Emp = 2;
    f.CargaEmpresa();
    EXPECT_EQ(f.Lblnemp->text(), " VINOS DEL SOMONTANO SA");
    for (txtNum *n : f.findChildren<txtNum *>())
        EXPECT_EQ(n->Valor(), 0) << n->objectName().toStdString();
    EXPECT_EQ(p1(9)->text(), "");
    EXPECT_TRUE(f.registro().Anadir);
    EXPECT_EQ(f.registro().Cif, "B00000002");
    EXPECT_FALSE(habilitado(Qvtool::Imprimir));
    f.Ficha->setCurrentIndex(1);
    escribe(caja(1), QStringLiteral("10"));
    f.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_DOUBLE_EQ(columna390(2, QStringLiteral("c01")).numero(), 10);
    EXPECT_DOUBLE_EQ(columna390(2, QStringLiteral("b390_rob21")).numero(), 0);
    EXPECT_EQ(filas(QStringLiteral("mod390")), 2);
    EXPECT_TRUE(habilitado(Qvtool::Imprimir));
}

// Changed boxes left by closing: "¿Desea guardar los cambios?" Yes stores them and
// closes, No closes without them, Cancel stays with the typed box.
TEST_P(Editor390, CerrarConCambiosPreguntaAntes)
{
    struct Caso {
        int boton;
        double c01;
        bool abierta;
    };
    for (const Caso &c : {Caso{ComunI::vbCancel, 0, true}, Caso{ComunI::vbNo, 0, false}, Caso{ComunI::vbYes, 300, false}}) {
        SCOPED_TRACE(c.boton);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, db->conn(QStringLiteral("modelos")));
        guardaBase();
        guion.limpia();
        Frm390 &f = abre(1);
        f.Ficha->setCurrentIndex(1);
        escribe(caja(1), QStringLiteral("300"));
        guion.responde(c.boton);
        f.close();
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
        EXPECT_EQ(f.isVisible(), c.abierta);
        EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c01")).numero(), c.c01);
        if (c.abierta) {
            EXPECT_DOUBLE_EQ(caja(1)->Valor(), 300);
        }
        f.Cambiado = false;
        w.reset();
    }
}

// Page 1 and the boxes' own rules: the activity key, the insolvency answer, the
// cash-criterion answers and Escape.
TEST_P(Editor390, ReglasDeLasCasillas)
{
    guardaBase();
    Frm390 &f = abre(1);
    struct Caso {
        const char *clave;
        bool rechazada;
    };
    for (const Caso &c : {Caso{"7", true}, Caso{"0", true}, Caso{"", false}, Caso{"3", false}}) {
        guion.limpia();
        escribe(p1(13), QString::fromLatin1(c.clave));
        EXPECT_EQ(guion.contiene(QStringLiteral("Clave incorrecta. Valores: ")), c.rechazada) << c.clave;
        EXPECT_EQ(f.focusWidget() == p1(13), c.rechazada) << c.clave;
    }
    escribe(p1(30), QStringLiteral("S"));
    EXPECT_TRUE(p1(32)->isEnabled());
    escribe(p1(30), QStringLiteral("X"));
    EXPECT_FALSE(p1(32)->isEnabled());
    EXPECT_EQ(p1(32)->text(), "N");

    f.Ficha->setCurrentIndex(5);
    EXPECT_EQ(f.focusWidget(), caja(658));
    for (int vez = 0; vez < 2; ++vez) {
        p1(0)->setText(QString());
        escribe(caja(655), QStringLiteral("12"), false);
        caja(656)->setFocus();
        EXPECT_EQ(p1(0)->text(), "S");
    }
    int avisos = 0;
    for (const QString &t : guion.textos())
        avisos += t.contains(QStringLiteral("¿Ha optado por el régimen especial del criterio de caja")) ? 1 : 0;
    EXPECT_EQ(avisos, 2);
    // A box out of sight is scrolled into view when it gets the focus.
    caja(657)->setFocus();
    QApplication::processEvents();
    EXPECT_GT(f.desplazamiento(5)->verticalScrollBar()->value(), 0);
    caja(84)->setFocus();
    // Escape on any page but 1 shows page 1; on page 1 it closes (asking first, as there are changes).
    QTest::keyClick(caja(84), Qt::Key_Escape);
    EXPECT_EQ(f.Ficha->currentIndex(), 0);
    guion.responde(ComunI::vbYes);
    QTest::keyClick(p1(1), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// The box-99 warning blinks when boxes 29 or 31 carry an amount and box 99 has no breakdown.
TEST_P(Editor390, AvisoDeLaCasilla99)
{
    Cls390 r = nuevo(1);
    r.C29 = 100;
    ASSERT_TRUE(r.GrabarMod(false));
    Frm390 &f = abre(1);
    f.Ficha->setCurrentIndex(5);
    EXPECT_TRUE(f.TimerAvi->isActive());
    EXPECT_TRUE(f.Lbl99->isVisibleTo(&f));
    EXPECT_EQ(f.TimerAvi->interval(), 500);
    f.registro().Cas99Manual = QStringLiteral("S");
    f.AvisoCasilla99();
    EXPECT_FALSE(f.TimerAvi->isActive());
}

// Box 99's breakdown: the sum of boxes 01, 03 and 05 and the two adjustments; the total
// button offers 29 + 31; saving marks and stores the breakdown, and box 99 follows it;
// Escape changes nothing; a digit typed in box 99 opens the window.
TEST_P(Editor390, DesgloseDeLaCasilla99)
{
    Cls390 r = nuevo(1);
    r.C01 = 1000;
    r.b390_rob10 = 100;
    r.b390_rob21 = 200;
    r.C29 = 50;
    r.C31 = 30;
    ASSERT_TRUE(r.GrabarMod(false));
    Frm390 &f = abre(1);
    std::function<void(Frm390Cas99 *)> accion;
    int abiertas = 0;
    f.MuestraModal = [&](QDialog *d) {
        ++abiertas;
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        if (accion)
            accion(qobject_cast<Frm390Cas99 *>(d));
        d->hide();
    };
    accion = [&](Frm390Cas99 *d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Txtclave[6]->Valor(), 1300);   // 1000 + 100 + 200, no adjustments yet
        EXPECT_TRUE(d->Txtclave[1]->isReadOnly());
        EXPECT_TRUE(d->Txtclave[6]->isReadOnly());
        d->CmdTotal->click();
        EXPECT_EQ(d->Txtclave[4]->Valor(), 80);
        EXPECT_EQ(d->Txtclave[6]->Valor(), 1380);
        d->Txtclave[5]->setFocus();
        d->Txtclave[5]->selectAll();
        QTest::keyClicks(d->Txtclave[5], QStringLiteral("-10"));
        d->Txtclave[4]->setFocus();
        EXPECT_EQ(d->Txtclave[6]->Valor(), 1370);
        d->Qvtool1->boton(Qvtool::Grabar)->click();
    };
    f.Ficha->setCurrentIndex(5);
    f.AbreCasilla99();
    EXPECT_TRUE(guion.contiene(QStringLiteral("Datos guardados")));
    EXPECT_EQ(columna390(1, QStringLiteral("Cas99Manual")).aTexto(), "S");
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("C99Desglose")).numero(), 80);
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("C99DesMod")).numero(), -10);
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c99")).numero(), 1370);
    EXPECT_EQ(caja(99)->Valor(), 1370);
    EXPECT_FALSE(f.TimerAvi->isActive());   // the breakdown was confirmed

    accion = [&](Frm390Cas99 *d) {
        d->Txtclave[4]->setFocus();
        d->Txtclave[4]->selectAll();
        QTest::keyClicks(d->Txtclave[4], QStringLiteral("999"));
        QTest::keyClick(d->Txtclave[4], Qt::Key_Escape);
    };
    caja(99)->setFocus();
    QTest::keyClick(caja(99), Qt::Key_5);
    EXPECT_EQ(abiertas, 2);
    EXPECT_EQ(f.registro().C99Desglose, 80);
    EXPECT_DOUBLE_EQ(columna390(1, QStringLiteral("c99")).numero(), 1370);
    EXPECT_EQ(caja(99)->Valor(), 1370);
}

// The percentage rounds the deductible share up to a whole number; a quotient a rounding
// error below a whole number is that number.
TEST(PorcentajeProrrata390, CasosDeLaTabla)
{
    struct Caso {
        const char *tipo;
        double total, deducible;
        int esperado;
    } casos[] = {
        {"G", 1000, 333.33, 34},   // 33.333 up to 34
        {"G", 1000, 500, 50},      // exactly 50
        {"", 1000, 500, 0},        // no type
        {"G", 0, 0, 0},            // nothing: 0 over 1
        {"E", 0.28, 0.21, 75},     // 74.99999999999999 by the division: 75, not 76
        {"G", 0.17, 0.17, 100},
        {"G", 3, 1, 34},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Frm390::PorcentajeProrrata(QString::fromLatin1(c.tipo), c.total, c.deducible), c.esperado)
            << c.total << " " << c.deducible;
}

// The percentage by edition: the 2020 edition gives 100 for a share just above 100
// (201 of 200), the 2021 edition 101; a ratio beyond any whole number does not fail.
TEST(PorcentajeProrrata390, PorEdicion)
{
    struct Caso {
        int anyo;
        const char *tipo;
        double total, deducible;
        int esperado;
    } casos[] = {
        {2020, "G", 200, 150, 75},
        {2020, "G", 3, 1, 34},
        {2020, "G", 100, 99.99999999, 100},
        {2020, "G", 200, 201, 100},
        {2020, "G", 200, 405, 203},
        {2020, "", 200, 150, 0},
        {2021, "G", 200, 201, 101},
        {2021, "G", 200, 405, 203},
        {2020, "G", 0, 1e12, std::numeric_limits<int>::max()},
        {2021, "G", 1, 1e300, std::numeric_limits<int>::max()},
        {2021, "G", 1, -1e300, std::numeric_limits<int>::min()},
    };
    for (const Caso &c : casos) {
        Edition::establece(Edition(c.anyo));
        EXPECT_EQ(Frm390::PorcentajeProrrata(QString::fromLatin1(c.tipo), c.total, c.deducible), c.esperado)
            << c.anyo << " " << c.total << " " << c.deducible;
    }
    Edition::establece(Edition(2021));
}

// The prorrata page: a new line through the frame (starting empty), its checks in their
// order, its number from the table, the totals, a change that keeps the number, the
// deletion, Escape, and a locked return that takes none of it.
TEST_P(Editor390, LineasDeProrrata)
{
    guardaBase();
    InsertaFila(db->conn(QStringLiteral("comun")), QStringLiteral("cnae2009"),
                {{QStringLiteral("codigo"), QStringLiteral("471")}, {QStringLiteral("titulo"), QStringLiteral("COMERCIO")}});
    Cls390 otra = nuevo(2, QStringLiteral("B00000002"));
    LineaProrra390 ajena;
    ajena.ProT01 = QStringLiteral("OTRA EMPRESA");
    otra.GrabaLineaProrrata(ajena);   // number 1, of another company
    Frm390 &f = abre(1);
    f.Ficha->setCurrentIndex(6);
    EXPECT_EQ(f.Gprorra->rowCount(), 0);
    EXPECT_TRUE(f.Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Primero)));
    EXPECT_FALSE(f.Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Borrar)));
    auto nueva = [&](const QString &act, const QString &cnae, const QString &total, const QString &ded, const QString &tipo) {
        f.Gprorra->setFocus();
        QTest::keyClick(f.Gprorra, Qt::Key_Insert);
        EXPECT_TRUE(f.fraDatPro->isVisible());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Tpro[i]->text(), "") << i;   // a new line starts empty
            EXPECT_EQ(f.Tnpro[i]->Valor(), 0) << i;
        }
        escribe(f.Tpro[0], act);
        escribe(f.Tpro[1], cnae);
        escribe(f.Tnpro[0], total);
        escribe(f.Tnpro[1], ded);
        escribe(f.Tpro[2], tipo);
    };
    // A deductible amount above the total is refused on Enter in its box.
    nueva(QStringLiteral("VENTA"), QStringLiteral("471"), QStringLiteral("1000"), QStringLiteral("1200"), QString());
    EXPECT_TRUE(guion.contiene(QStringLiteral("El importe de operaciones con derecho a deducción no puede ser superior")));
    EXPECT_TRUE(f.fraDatPro->isVisible());   // and on save
    QTest::keyClick(f.Tpro[0], Qt::Key_Escape);
    EXPECT_FALSE(f.fraDatPro->isVisible());
    EXPECT_EQ(filas(QStringLiteral("prorra390")), 1);
    guion.limpia();
    // A CNAE of two digits: the 3-digit message on save; one that does not exist: blanked, no message.
    nueva(QStringLiteral("VENTA"), QStringLiteral("47"), QStringLiteral("1000"), QStringLiteral("333,33"), QStringLiteral("G"));
    EXPECT_TRUE(guion.contiene(QStringLiteral("El C.N.A.E. tienen que ser 3 dígitos.")));
    guion.limpia();
    escribe(f.Tpro[1], QStringLiteral("999"));
    EXPECT_EQ(f.Tpro[1]->text(), "");
    EXPECT_TRUE(guion.textos().isEmpty());
    escribe(f.Tpro[1], QStringLiteral("471"));
    escribe(f.Tpro[2], QStringLiteral("G"));
    EXPECT_FALSE(f.fraDatPro->isVisible());
    ASSERT_EQ(f.Gprorra->rowCount(), 1);
    EXPECT_EQ(f.Gprorra->item(0, 5)->text(), "34");
    EXPECT_EQ(f.Gprorra->item(0, 0)->data(Qt::UserRole).toInt(), 2);   // the table's next number
    nueva(QStringLiteral("ALQUILER"), QStringLiteral("471"), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("e"));
    ASSERT_EQ(f.Gprorra->rowCount(), 2);
    EXPECT_EQ(f.Gprorra->item(1, 0)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(f.Gprorra->item(1, 4)->text(), "E");
    EXPECT_EQ(f.Gprorra->item(1, 5)->text(), "100");
    EXPECT_EQ(f.Ttot[0]->Valor(), 1500);
    EXPECT_DOUBLE_EQ(f.Ttot[1]->Valor(), 833.33);

    // A change keeps the line's number and shows it selected.
    f.Gprorra->selectRow(0);
    QTest::keyClick(f.Gprorra, Qt::Key_Return);
    EXPECT_EQ(f.Tpro[0]->text(), "VENTA");
    EXPECT_EQ(f.Tnpro[1]->Valor(), 333.33);
    escribe(f.Tnpro[1], QStringLiteral("500"));
    escribe(f.Tpro[2], QStringLiteral("G"));
    ASSERT_EQ(f.Gprorra->rowCount(), 2);
    EXPECT_EQ(f.Gprorra->currentRow(), 0);
    EXPECT_EQ(f.Gprorra->item(0, 0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(f.Gprorra->item(0, 5)->text(), "50");
    EXPECT_EQ(filas(QStringLiteral("prorra390"), QStringLiteral("emp = 1")), 2);

    // Deletion asks first.
    f.Gprorra->selectRow(1);
    guion.responde(ComunI::vbNo);
    QTest::keyClick(f.Gprorra, Qt::Key_Delete);
    EXPECT_EQ(f.Gprorra->rowCount(), 2);
    guion.responde(ComunI::vbYes);
    QTest::keyClick(f.Gprorra, Qt::Key_Delete);
    EXPECT_TRUE(guion.contiene(QStringLiteral("¿ Está seguro de borrar la prorrata actual ?")));
    EXPECT_EQ(f.Gprorra->rowCount(), 1);
    EXPECT_EQ(filas(QStringLiteral("prorra390")), 2);   // the other company's line stays
    EXPECT_EQ(f.Ttot[0]->Valor(), 1000);

    // Locked: the grid and its toolbar do nothing.
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(f.registro().Bloqueado);
    EXPECT_FALSE(f.Gprorra->isEnabled());
    EXPECT_FALSE(f.Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Primero)));
    f.EditaProrrata(QStringLiteral("A"));
    EXPECT_FALSE(f.fraDatPro->isVisible());
}

// Another workstation changed the prorrata line since this editor read it: the line's
// save is refused, and on "Sí" the editor reads the return again; back on the page the
// line's frame is closed and the grid shows the stored line, which nothing typed before
// overwrites.
TEST_P(Editor390, TrasCargarDeNuevoLaProrrataEsLaGuardada)
{
    guardaBase();
    InsertaFila(db->conn(QStringLiteral("comun")), QStringLiteral("cnae2009"),
                {{QStringLiteral("codigo"), QStringLiteral("471")}, {QStringLiteral("titulo"), QStringLiteral("COMERCIO")}});
    LineaProrra390 l;
    l.ProT01 = QStringLiteral("VENTA");
    l.ProT02 = QStringLiteral("471");
    l.Pro01 = 1000;
    l.Pro02 = 500;
    l.ProT03 = QStringLiteral("G");
    l.Pro03 = 50;
    nuevo(1).GrabaLineaProrrata(l);
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm390 &f = abre(1);
    f.Ficha->setCurrentIndex(6);
    ASSERT_EQ(f.Gprorra->rowCount(), 1);
    f.Gprorra->selectRow(0);
    QTest::keyClick(f.Gprorra, Qt::Key_Return);
    ASSERT_TRUE(f.fraDatPro->isVisible());
    escribe(f.Tpro[0], QStringLiteral("TECLEADO"));
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.enTransaccion(
        {{QStringLiteral("UPDATE prorra390 SET ProT01 = 'DE B' WHERE emp = 1"), {}},
         {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                         "VALUES ('390', 2021, 1, 'C', 0, 'MOD', ?, 'luis@PUESTO-B')"),
          {QDateTime::currentDateTime().addSecs(1)}}}))
        << otro.error().toStdString();
    guion.responde(ComunI::vbYes);
    escribe(f.Tpro[2], QStringLiteral("G"));   // Enter in the last box saves the line
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().last().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")))
        << guion.textos().join(" | ").toStdString();
    const auto guardada = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ProT01 FROM prorra390 WHERE emp = 1"), {}, modelos());
        return rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT01"))).trimmed();
    };
    EXPECT_EQ(guardada(), "DE B");
    f.Ficha->setCurrentIndex(6);
    EXPECT_FALSE(f.fraDatPro->isVisible());
    EXPECT_EQ(f.Gprorra->item(0, 0)->text(), "DE B");
    guion.limpia();
    f.GrabaProrrata();
    f.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_EQ(guardada(), "DE B");
}

// Page 5: the pairs of activity lines, how far "next" reaches with 0, 2 and 4 lines
// stored, the Enter keys that save a line, and deleting line 2 of four.
TEST_P(Editor390, ParesDeActividades)
{
    struct Caso {
        int lineas;
        std::vector<int> pares;   // first line shown after each "next"
    } casos[] = {{0, {1, 1}}, {2, {3, 3}}, {4, {3, 5, 5}}};
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act390"), {}, modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
        guardaBase();
        for (int l = 1; l <= c.lineas; ++l)
            linea(1, l, QStringLiteral("EP%1").arg(l), 10 * l);
        Frm390 &f = abre(1);
        f.Ficha->setCurrentIndex(4);
        EXPECT_EQ(f.Lblact->text(), QString::number(c.lineas));
        EXPECT_EQ(f.letras(QStringLiteral("Txtp4(0)"))->text(), c.lineas ? "EP1" : "");
        for (int esperado : c.pares) {
            f.CmdActSig->click();
            EXPECT_EQ(f.ActActual, esperado) << c.lineas;
        }
        f.CmdActAnt->click();
        EXPECT_EQ(f.ActActual, std::max(1, c.pares.back() - 2)) << c.lineas;
        w->Cambiado = false;
        w.reset();
    }

    // Four lines: Enter on a blank first epigraph jumps to the second; Enter in the derived
    // quota saves the line and box 74 follows the lines.
    Frm390 &f = abre(1);
    f.Ficha->setCurrentIndex(4);
    f.CmdActSig->click();
    f.CmdActSig->click();
    ASSERT_EQ(f.ActActual, 5);
    escribe(f.letras(QStringLiteral("Txtp4(0)")), QString());
    EXPECT_EQ(f.focusWidget(), f.letras(QStringLiteral("Txtp4(1)")));
    escribe(f.letras(QStringLiteral("Txtp4(0)")), QStringLiteral("EP5"), false);
    escribe(f.num(QStringLiteral("Txtmod(22)")), QStringLiteral("50"));
    EXPECT_EQ(lineas(1), "1:EP1 2:EP2 3:EP3 4:EP4 5:EP5");
    EXPECT_EQ(caja(74)->Valor(), 10 + 20 + 30 + 40 + 50);
    EXPECT_EQ(f.Lblact->text(), "5");
    // The second line's button deletes the current line plus one... of pair 1-2: line 2.
    f.CmdActAnt->click();
    f.CmdActAnt->click();
    ASSERT_EQ(f.ActActual, 1);
    guion.responde(ComunI::vbYes);
    f.CmdBorAct2->click();
    EXPECT_TRUE(guion.contiene(QStringLiteral("¿Desea borrar la actividad Nº: 2.?")));
    EXPECT_EQ(lineas(1), "1:EP1 2:EP3 3:EP4 4:EP5");
    EXPECT_EQ(f.letras(QStringLiteral("Txtp4(1)"))->text(), "EP3");
    EXPECT_EQ(caja(74)->Valor(), 10 + 30 + 40 + 50);
    EXPECT_EQ(f.Lblact->text(), "4");
}

// The pages as a user sees them, under a real display (xvfb-run): saved when
// KARDO_CAPTURA names a file ("...390.png" gives "...390-0.png" to "...390-7.png").
// Page 6 as the form prints it: each box beside its own caption, so the line "Suma de
// resultados" shows box 84 (65 + 83 + 658) and not the customs' import VAT of box 659;
// the territory section's second 84 is the same sum, named as the design names it.
TEST_P(Editor390, PaginaDeResultadosCadaCasillaConSuRotulo)
{
    guardaBase();
    Frm390 &f = abre(1);
    // As the record's calculation leaves them: 84 = 65 + 83 + 658, its copy 841, and 92 at 100 %.
    f.registro().C84 = -668.06;
    f.registro().C841 = -668.06;
    f.registro().C92 = -668.06;
    f.registro().C659 = 0;
    f.registro().AsignaValores();
    const auto fila = [&](int indice) {
        txtNum *c = caja(indice);
        auto *g = c ? qobject_cast<QGridLayout *>(c->parentWidget()->layout()) : nullptr;
        if (!g)
            return QStringList{};
        int r = -1, col = -1, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(c), &r, &col, &rs, &cs);
        const auto texto = [&](int columna) {
            QLayoutItem *i = g->itemAtPosition(r, columna);
            auto *l = i ? qobject_cast<QLabel *>(i->widget()) : nullptr;
            return l ? l->text() : QString();
        };
        return QStringList{texto(0), texto(col - 1), c->text()};
    };
    EXPECT_EQ(fila(84), (QStringList{QStringLiteral("Suma de resultados"), QStringLiteral("84"), QStringLiteral("-668,06")}));
    EXPECT_EQ(fila(659), (QStringList{QStringLiteral("IVA a la importación liquidado por la Aduana (sólo sujetos pasivos con "
                                                     "opción de diferimiento)"),
                                      QStringLiteral("659"), QStringLiteral("0,00")}));
    EXPECT_EQ(fila(841), (QStringList{QStringLiteral("Suma de resultados"), QStringLiteral("84"), QStringLiteral("-668,06")}));
    EXPECT_EQ(fila(92), (QStringList{QStringLiteral("Resultado atribuible a territorio común"), QStringLiteral("92"),
                                     QStringLiteral("-668,06")}));
}

// The activities' key box takes one digit and nothing else: the file holds a digit there.
TEST_P(Editor390, LaClaveDeActividadSoloAdmiteUnaCifra)
{
    guardaBase();
    Frm390 &f = abre(1);
    f.Ficha->setCurrentIndex(0);
    for (int i : {10, 13, 25}) {
        txtLetras *c = p1(i);
        ASSERT_NE(c, nullptr) << i;
        escribe(c, QStringLiteral("A"), false);
        EXPECT_EQ(c->text(), QString()) << i;
        escribe(c, QStringLiteral("23"), false);
        EXPECT_EQ(c->text(), QStringLiteral("2")) << i;
    }
}

TEST_P(Editor390, Captura)
{
    guardaBase();
    Frm390 &f = abre(1);
    f.registro().C01 = 125000.5;
    f.registro().C02 = 5000.02;
    f.registro().AsignaValores();
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    for (int i = 0; i < 8; ++i) {
        f.Ficha->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget *pagina = f.Ficha->widget(i);
        // Nothing lies outside the window at its default size: the pages scroll vertically only.
        if (auto *a = qobject_cast<QScrollArea *>(pagina)) {
            EXPECT_GE(a->viewport()->width(), a->widget()->minimumSizeHint().width()) << i;
        } else {
            EXPECT_GE(pagina->height(), pagina->minimumSizeHint().height()) << i;
        }
        EXPECT_GE(pagina->width(), pagina->minimumSizeHint().width()) << i;
        const QPixmap p = f.grab();
        EXPECT_FALSE(p.isNull());
        if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
            EXPECT_TRUE(p.save(QString::fromLocal8Bit(destino).replace(".png", QStringLiteral("-%1.png").arg(i))));
        }
    }
    f.MuestraModal = [&](QDialog *d) {
        d->show();
        QApplication::processEvents();
        if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
            EXPECT_TRUE(d->grab().save(QString::fromLocal8Bit(destino).replace(".png", "-" + d->objectName() + ".png")));
        }
        d->hide();
    };
    f.AbreCasilla99();
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
