// The 303 editor offscreen, on both engines, driven as a person would: a stored
// return opened, a base typed and the quota, result and saved row following it;
// a locked or filed return that takes no change from any page; the year-end page
// that stores nothing when entered and the check before saving; the breakdown
// windows and the box-80 window working on the record only; the activity lines
// and the prorrata lines; and a picture of every page.

#include "common/documentos_prueba.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/entorno303.h"
#include "models/m303/win/frm303.h"
#include "models/m303/win/frm303cas80.h"
#include "models/m303/win/frm303des.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "data/conexion.h"
#include "support/perdida_en_sentencia.h"
#include "platform/rutas.h"
#include "support/dejar_cambios.h"
#include "support/guion.h"
#include "support/en_servidor_propio.h"
#include "support/otro_puesto.h"
#include "ui/acciones_principal.h"

#include <QScrollBar>
#include <QScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

namespace {

class Frm303Prueba : public Entorno303 {
protected:
    void SetUp() override
    {
        Entorno303::SetUp();
        VentanasComunes::Instala();
        empresa(1, QStringLiteral("B00000001"), QStringLiteral("FERRETERIA DEL EBRO SL"));
        empresa(2, QStringLiteral("B00000002"), QStringLiteral("VINOS DEL SOMONTANO SA"));
    }
    void TearDown() override
    {
        w.reset();
        Entorno303::TearDown();
    }

    void empresa(int emp, const QString &nif, const QString &nombre, const QString &ex390 = QStringLiteral("N"))
    {
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_ex390) VALUES (?, 'C', ?, 1, ?)"),
                           {emp, nif, ex390}, z);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, EmpSII, ejer_devmen) VALUES (?, ?, 'N', 'N')"),
                           {emp, Edition::actual().ano()}, z);
        direccion(nif, nombre);
    }

    Frm303 &abre(long emp, int per, const QString &mensu = QStringLiteral("T"))
    {
        w = std::make_unique<Frm303>();
        w->Emp = emp;
        w->Tri = per;
        w->Mensu303 = mensu;
        w->MuestraModal = [this](QDialog *d) {
            d->show();
            QApplication::processEvents();
            if (enModal)
                enModal(d);
            ultimaModal = d->objectName();
        };
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    txtNum *n(const char *nombre) const { return w->num(QString::fromUtf8(nombre)); }
    // Types into a box and presses Enter there.
    void escribe(QLineEdit *c, const QString &texto, bool intro = true)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
        if (intro)
            QTest::keyClick(c, Qt::Key_Return);
    }
    bool habilitado(Qvtool *t, Qvtool::Boton b) const { return t->BotonHabilitado(Qvtool::indice(b)); }
    // Company 1's second quarter open on workstation A with box 01 typed and not saved.
    Frm303 &abreConCambios()
    {
        guarda(1, 2, QStringLiteral("T"), 1000);
        Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
        Frm303 &f = abre(1, 2);
        escribe(n("TxtCla1"), QStringLiteral("2000"));
        EXPECT_TRUE(f.Cambiado);
        return f;
    }
    double guardado(int per, const QString &col, const QString &mensu = QStringLiteral("T"))
    {
        return QvaRCom::NuloACero(columna303(1, per, mensu, col)).aNumero();
    }

    Guion guion;
    std::unique_ptr<Frm303> w;
    std::function<void(QDialog *)> enModal;
    QString ultimaModal;
};

TEST_P(Frm303Prueba, UnaBaseTecleadaCambiaLaCuotaElResultadoYLaFilaGuardada)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Frm303 &f = abre(1, 2);
    EXPECT_EQ(f.windowTitle(), "Modificación del modelo 303");
    EXPECT_EQ(f.Lblnemp->text(), " FERRETERIA DEL EBRO SL");
    EXPECT_EQ(f.Lblestado->text(), "Generado");
    EXPECT_EQ(f.Lbldec->text(), "Declaración TRIMESTRAL");
    EXPECT_EQ(f.LblT->text(), "T");
    EXPECT_EQ(n("TxtCla1")->Valor(), 1000);
    EXPECT_EQ(n("Txtcla3")->Valor(), 40);       // 4 % of 1.000,00
    EXPECT_FALSE(f.Cambiado);

    // 2.000,00 at 21 %: its quota 420,00, the accrued total 460,00 and the result with it.
    escribe(n("txtBIva21"), QStringLiteral("2000"));
    EXPECT_EQ(n("txtCIva21")->Valor(), 420);
    EXPECT_EQ(n("TxtCla21")->Valor(), 460);
    EXPECT_EQ(n("TxtCla38")->Valor(), 460);
    EXPECT_EQ(n("TxtCla46")->Valor(), 460);
    EXPECT_EQ(n("TxtCla48")->Valor(), 460);
    EXPECT_TRUE(f.Cambiado);
    // Nothing stored until the save.
    EXPECT_EQ(guardado(2, QStringLiteral("CBIva21")), 0);

    // Box 110 of 100,00 with 60,00 applied: 40,00 left for later and a result of 400,00.
    escribe(n("TxtCla41"), QStringLiteral("100"));
    escribe(n("TxtCla78"), QStringLiteral("60"));
    EXPECT_EQ(n("TxtCla87")->Valor(), 40);
    EXPECT_EQ(n("TxtCla48")->Valor(), 400);

    f.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_EQ(f.Lblestado->text(), "Guardado");
    EXPECT_FALSE(f.Cambiado);
    EXPECT_EQ(guardado(2, QStringLiteral("CBIva21")), 2000);
    EXPECT_EQ(guardado(2, QStringLiteral("CCIva21")), 420);
    EXPECT_EQ(guardado(2, QStringLiteral("c21")), 460);
    EXPECT_EQ(guardado(2, QStringLiteral("CN87")), 40);
    EXPECT_EQ(guardado(2, QStringLiteral("ingre")), 400);
    EXPECT_EQ(historia(), (QStringList{"GEN2", "MOD2"}));
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(" | ").toStdString();
}

// Box 78 typed above the result comes down to it, the rest stays in box 87; a result
// made negative takes nothing of box 110; and the row saved holds the same.
TEST_P(Frm303Prueba, LaCasilla78NoPasaDelResultadoPositivo)
{
    guarda(1, 2, QStringLiteral("T"));
    abre(1, 2);
    escribe(n("txtBIva21"), QStringLiteral("1000"));   // 210,00
    escribe(n("TxtCla41"), QStringLiteral("500"));
    escribe(n("TxtCla78"), QStringLiteral("500"));
    EXPECT_EQ(n("TxtCla78")->Valor(), 210);
    EXPECT_EQ(n("TxtCla87")->Valor(), 290);
    EXPECT_EQ(n("TxtCla46")->Valor(), 0);
    EXPECT_EQ(n("TxtCla48")->Valor(), 0);
    if (const QString capturas = qEnvironmentVariable("KARDO_CAPTURAS"); !capturas.isEmpty()) {
        w->Ficha->setCurrentIndex(2);
        QApplication::processEvents();
        w->grab().save(capturas + QStringLiteral("/Frm303-casilla78-acotada.png"));
    }
    escribe(n("TxtCla78"), QStringLiteral("100"));
    EXPECT_EQ(n("TxtCla78")->Valor(), 100);
    EXPECT_EQ(n("TxtCla87")->Valor(), 400);
    EXPECT_EQ(n("TxtCla48")->Valor(), 110);

    // A regularization of -300,00 (box 76) leaves -90,00: nothing of box 110 is applied.
    escribe(n("TxtCla78"), QStringLiteral("500"));
    escribe(n("txtCla76"), QStringLiteral("-300"));
    EXPECT_EQ(n("TxtCla78")->Valor(), 0);
    EXPECT_EQ(n("TxtCla87")->Valor(), 500);
    EXPECT_EQ(n("TxtCla48")->Valor(), -90);

    w->Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_EQ(guardado(2, QStringLiteral("CN78")), 0);
    EXPECT_EQ(guardado(2, QStringLiteral("CN87")), 500);
    EXPECT_EQ(guardado(2, QStringLiteral("c46")), -90);
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(" | ").toStdString();
}

TEST_P(Frm303Prueba, UnPeriodoSinDeclaracionSeGuardaConLosDatosDeLaEmpresa)
{
    Frm303 &f = abre(1, 3);
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(n("TxtCla1")->Valor(), 0);
    EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Primero));
    EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Grabar));
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Borrar));
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Imprimir));
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Extra3));
    EXPECT_TRUE(f.LblHist->isVisible());
    EXPECT_FALSE(f.LblError->isVisible());
    EXPECT_FALSE(n("TxtCla36")->isEnabled());    // box 44 only in the last period

    escribe(n("TxtCla1"), QStringLiteral("500"));
    QTest::keyRelease(n("TxtCla1"), Qt::Key_PageDown);
    EXPECT_EQ(f.Lblestado->text(), "Guardado");
    EXPECT_EQ(guardado(3, QStringLiteral("c01")), 500);
    EXPECT_EQ(guardado(3, QStringLiteral("c03")), 20);
    EXPECT_EQ(columna303(1, 3, "T", "cif").aTexto(), "B00000001");
    EXPECT_EQ(int(columna303(1, 3, "T", "ndir").numero()), 1);
    EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Borrar));
    EXPECT_EQ(historia(), QStringList{"GEN3"});

    // The next period: quarter 4 has box 44; past the year's last quarter nothing moves.
    f.Cmdpersig->click();
    EXPECT_EQ(f.periodo(), 4);
    EXPECT_TRUE(n("TxtCla36")->isEnabled());
    f.Cmdpersig->click();
    EXPECT_EQ(f.periodo(), 4);
}

// Box 61 is open up to the second quarter, boxes 120 to 124 from the third; what is
// typed in 120 is saved with the return.
TEST_P(Frm303Prueba, LasCasillasDeCadaSemestre)
{
    Frm303 &f = abre(1, 2);
    EXPECT_TRUE(n("TxtCla44")->isEnabled());
    for (const char *c : {"TxtCla120", "TxtCla122", "TxtCla123", "TxtCla124"})
        EXPECT_FALSE(n(c)->isEnabled()) << c;
    f.Cmdpersig->click();
    ASSERT_EQ(f.periodo(), 3);
    EXPECT_FALSE(n("TxtCla44")->isEnabled());
    for (const char *c : {"TxtCla120", "TxtCla122", "TxtCla123", "TxtCla124"})
        EXPECT_TRUE(n(c)->isEnabled()) << c;
    escribe(n("TxtCla123"), QStringLiteral("75"));
    QTest::keyRelease(n("TxtCla123"), Qt::Key_PageDown);
    EXPECT_EQ(guardado(3, QStringLiteral("c123")), 75);
}

// A locked return, and a filed one as its file run leaves it (locked), take no change.
TEST_P(Frm303Prueba, UnaDeclaracionBloqueadaOPresentadaNoAdmiteCambios)
{
    for (const bool presentada : {false, true}) {
        SCOPED_TRACE(presentada ? "presentada" : "bloqueada");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), {}, modelos());
        Cls303 r = guarda(1, 2, QStringLiteral("T"), 1000);
        r.CambiarBloqueo(QStringLiteral("S"));
        if (presentada)
            EstadoDeclaracion::CambiaEstado(QStringLiteral("mod303"), r.Clave(), QStringLiteral("T"));
        Frm303 &f = abre(1, 2);
        EXPECT_TRUE(f.SoloLectura());
        EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
        EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Grabar));
        EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Primero));
        EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Borrar));
        EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Imprimir));
        EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Extra2));
        EXPECT_TRUE(f.Cmdperante->isEnabled());
        EXPECT_EQ(habilitado(f.Qvtool1, Qvtool::Extra3), presentada);   // the electronic copy of a filed return

        // Typing, Page Down, the combos and the breakdowns change nothing.
        escribe(n("TxtCla1"), QStringLiteral("5"));
        EXPECT_EQ(n("TxtCla1")->Valor(), 1000);
        QTest::keyRelease(n("TxtCla1"), Qt::Key_PageDown);
        f.GrabaModelo();
        EXPECT_FALSE(f.CmbTributacion->isEnabled());
        EXPECT_FALSE(f.ChkAct->isEnabled());
        enModal = [](QDialog *d) {
            auto *v = static_cast<VentanaDesglose303 *>(d);
            EXPECT_FALSE(v->CmdGra->isEnabled());
            EXPECT_TRUE(v->caja(QStringLiteral("TxtB21"))->Locked());
            v->caja(QStringLiteral("TxtB21"))->setValor(999);
            v->Cerrar(false);
        };
        f.PulsaImagen(QStringLiteral("IMGC22"));
        EXPECT_EQ(ultimaModal, "Frm303Des");
        EXPECT_EQ(f.registro().C2221, 0);
        enModal = nullptr;
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 1000);
        QStringList h = historia();   // the save and the lock; nothing of the refused typing
        h.sort();
        EXPECT_EQ(h, (QStringList{"BLQ2", "GEN2"}));
        w.reset();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), {}, modelos());
    }
}

TEST_P(Frm303Prueba, ElCandadoBloqueaYDesbloqueaLaDeclaracion)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Frm303 &f = abre(1, 2);
    EXPECT_FALSE(f.SoloLectura());
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo bloqueado")));
    EXPECT_TRUE(f.SoloLectura());
    EXPECT_EQ(columna303(1, 2, "T", "bloqueo").aTexto(), "S");
    EXPECT_TRUE(n("TxtCla1")->Locked());
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Grabar));
    // A return with no AEAT file has no electronic copy, before and after a lock change.
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Extra3));
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(columna303(1, 2, "T", "bloqueo").aTexto(), "N");
    EXPECT_FALSE(n("TxtCla1")->Locked());
    EXPECT_TRUE(habilitado(f.Qvtool1, Qvtool::Grabar));
    EXPECT_FALSE(habilitado(f.Qvtool1, Qvtool::Extra3));
}

// A filed return, locked by its file run: unlocking it asks first. "No" leaves it
// locked and read-only with a usable toolbar; "Sí" unlocks it and it takes changes
// ("podrá modificarla"): Generar, Borrar and Grabar enabled and the boxes typed
// into, also once reopened; the save puts it back to generated.
TEST_P(Frm303Prueba, DesbloquearUnaPresentadaPreguntaYDejaModificarla)
{
    Cls303 r = guarda(1, 2, QStringLiteral("T"), 1000);
    EstadoDeclaracion::CambiaEstado(QStringLiteral("mod303"), r.Clave(), QStringLiteral("T"));
    r.CambiarBloqueo(QStringLiteral("S"));
    Frm303 *f = &abre(1, 2);
    const QString pregunta = QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea podrá "
                                            "modificarla y dejará de coincidir con el fichero.\r\n\r\n¿Desea desbloquearla?");
    const QString capturas = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!capturas.isEmpty())
        f->grab().save(capturas + QStringLiteral("/Frm303-presentada-bloqueada.png"));
    for (const int respuesta : {ComunI::vbNo, ComunI::vbYes}) {
        SCOPED_TRACE(respuesta);
        const bool si = respuesta == ComunI::vbYes;
        guion.limpia();
        guion.responde(respuesta);
        QTest::mouseClick(f->LblBloqueo, Qt::LeftButton);
        ASSERT_FALSE(guion.mostrados().isEmpty());
        EXPECT_EQ(guion.mostrados().first().texto, pregunta);
        EXPECT_EQ(columna303(1, 2, "T", "bloqueo").aTexto(), si ? "N" : "S");
        EXPECT_TRUE(f->Qvtool1->isEnabled());
        EXPECT_TRUE(habilitado(f->Qvtool1, Qvtool::Cerrar));
        EXPECT_TRUE(habilitado(f->Qvtool1, Qvtool::Imprimir));
        EXPECT_EQ(f->SoloLectura(), !si);
        for (const auto b : {Qvtool::Primero, Qvtool::Borrar, Qvtool::Grabar})
            EXPECT_EQ(habilitado(f->Qvtool1, b), si) << int(b);
        EXPECT_EQ(n("TxtCla1")->Locked(), !si);
    }
    EXPECT_TRUE(guion.contiene(QStringLiteral("Modelo Desbloqueado")));
    EXPECT_EQ(columna303(1, 2, "T", "list").aTexto(), "T");

    // Reopened: still unlocked, still open to changes.
    w.reset();
    f = &abre(1, 2);
    EXPECT_FALSE(f->SoloLectura());
    for (const auto b : {Qvtool::Primero, Qvtool::Borrar, Qvtool::Grabar})
        EXPECT_TRUE(habilitado(f->Qvtool1, b)) << int(b);
    guion.limpia();
    guion.responde(ComunI::vbYes);   // the question on the later periods, if any
    escribe(n("TxtCla1"), QStringLiteral("2000"));
    EXPECT_EQ(n("TxtCla1")->Valor(), 2000);
    if (!capturas.isEmpty())
        f->grab().save(capturas + QStringLiteral("/Frm303-desbloqueada-reabierta.png"));
    f->GrabaModelo();
    EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2000);
    EXPECT_EQ(columna303(1, 2, "T", "list").aTexto(), "G");
    EXPECT_EQ(f->Lblestado->text(), "Guardado");
}

// Two workstations on one return: this editor read it, the other one saved it since.
// The save here is refused in the program's words, naming who and when; nothing is
// overwritten. "No" keeps what was typed; "Sí" reads the stored return again, and then
// the save goes through. The same for the lock.
TEST_P(Frm303Prueba, UnaDeclaracionCambiadaPorOtroPuestoNoSeSobrescribe)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm303 &f = abre(1, 2);
    // The other workstation saves box 01 and leaves its history row.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c01 = 3000 WHERE emp = 1 AND per = 2"), {}, modelos());
    const QDateTime cuando = QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute(),
                                                                   QTime::currentTime().second()))
                                 .addSecs(2);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                                      "VALUES ('303', 2021, 1, 'C', 2, 'MOD', ?, 'luis@PUESTO-B')"),
                       {cuando}, modelos());
    const QString aviso = QStringLiteral("Otro puesto ha cambiado esta declaración desde que usted la abrió: luis@PUESTO-B la "
                                         "modificó el %1 a las %2.\r\nNo se ha grabado su cambio, para no perder "
                                         "el suyo.\r\n\r\n¿Desea cargarla de nuevo? Se perderá lo que ha tecleado sin grabar.")
                              .arg(cuando.toString(QStringLiteral("dd/MM/yyyy")), cuando.toString(QStringLiteral("HH:mm:ss")));
    escribe(n("TxtCla1"), QStringLiteral("2000"));
    guion.responde(ComunI::vbNo);
    f.GrabaModelo();
    EXPECT_EQ(guion.textos(), QStringList{aviso}) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado(2, QStringLiteral("c01")), 3000);
    EXPECT_EQ(n("TxtCla1")->Valor(), 2000);   // what was typed is still there
    EXPECT_TRUE(f.Cambiado);

    guion.limpia();
    guion.responde(ComunI::vbYes);
    f.GrabaModelo();
    EXPECT_EQ(guion.textos(), QStringList{aviso}) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(n("TxtCla1")->Valor(), 3000);   // read again
    EXPECT_FALSE(f.Cambiado);
    escribe(n("TxtCla1"), QStringLiteral("2500"));
    guion.limpia();
    f.GrabaModelo();
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2500);

    // A lock set meanwhile by the other workstation is not cleared by this stale editor.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET bloqueo = 'S' WHERE emp = 1 AND per = 2"), {}, modelos());
    guion.limpia();
    guion.responde(ComunI::vbNo);
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);   // this editor still shows it unlocked: it would lock
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().first().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")));
    EXPECT_EQ(columna303(1, 2, "T", "bloqueo").aTexto(), "S");
}

// A moment s seconds from now, in whole seconds as the history shows it.
QDateTime enSegundos(int s)
{
    const QTime t = QTime::currentTime();
    return QDateTime(QDate::currentDate(), QTime(t.hour(), t.minute(), t.second())).addSecs(s);
}

// The other workstation changes the return on its own connection and leaves its
// history row (acc, at cuando): this editor's copy is stale from then on.
void otroPuestoCambia(const QString &conn, const QString &sql, int per, const QString &acc = QStringLiteral("MOD"),
                      const QDateTime &cuando = QDateTime::currentDateTime().addSecs(1))
{
    OtroPuesto otro(conn);
    ASSERT_TRUE(otro.enTransaccion(
        {{sql, {}},
         {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                         "VALUES ('303', 2021, 1, ?, ?, ?, ?, 'luis@PUESTO-B')"),
          {Mmain::Valores().Apli, per, acc, cuando}}}))
        << otro.error().toStdString();
}

// The lock over a return another workstation deleted, nothing typed here: it says
// the return is gone (who and when) without offering to read it again, and the
// editor shows the period as not stored, as on a lock with typing.
TEST_P(Frm303Prueba, ElBloqueoSobreUnaDeclaracionBorradaPorOtroPuestoDiceQueYaNoExiste)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm303 &f = abre(1, 2);
    ASSERT_FALSE(f.Cambiado);
    const QDateTime cuando = enSegundos(2);
    otroPuestoCambia(modelos(), QStringLiteral("DELETE FROM mod303 WHERE emp = 1 AND per = 2"), 2, QStringLiteral("BOR"), cuando);
    guion.limpia();
    guion.responde(ComunI::vbYes);
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("La declaración ya no existe: otro puesto la ha borrado desde que usted la "
                                                         "abrió: luis@PUESTO-B la borró el %1 a las %2.")
                                              .arg(cuando.toString(QStringLiteral("dd/MM/yyyy")),
                                                   cuando.toString(QStringLiteral("HH:mm:ss")))})
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(filas(QStringLiteral("mod303")), 0);   // nothing written back
}

// A refused save read again with "Sí": the activity line shown is the stored one, so
// that no later save (from that page, or from the general page with nothing typed)
// writes the typing the clerk was told was dropped.
TEST_P(Frm303Prueba, TrasCargarDeNuevoLaLineaDeActividadEsLaGuardada)
{
    empieza(QStringLiteral("O"));
    guarda(1, 2, QStringLiteral("T"), 100);
    inserta(QStringLiteral("act303"), {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("emp"), 1}, {QStringLiteral("cif"), QStringLiteral("B00000001")},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("tipact"), QStringLiteral("A")},
                                       {QStringLiteral("lin"), 1}, {QStringLiteral("per"), 2}, {QStringLiteral("AgCod"), QStringLiteral("12")},
                                       {QStringLiteral("AgCuoDev"), 1000}});
    const auto cuotaGuardada = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT AgCuoDev FROM act303 WHERE emp = 1 AND lin = 1"), {}, modelos());
        return rs.Eof() ? -1.0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("AgCuoDev"))).aNumero();
    };
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm303 &f = abre(1, 2);
    f.Ficha->setCurrentIndex(1);
    ASSERT_EQ(f.LblNumAcAg->text(), "1");
    ASSERT_EQ(n("TxtCuoDevAgr")->Valor(), 1000);
    escribe(n("TxtCuoDevAgr"), QStringLiteral("2000"), false);
    otroPuestoCambia(modelos(), QStringLiteral("UPDATE act303 SET AgCuoDev = 3000 WHERE emp = 1 AND lin = 1"), 2);

    guion.responde(ComunI::vbYes);
    f.Qvtool1->boton(Qvtool::Grabar)->click();
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().first().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")))
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(cuotaGuardada(), 3000);
    EXPECT_EQ(n("TxtCuoDevAgr")->Valor(), 3000);   // read again, the panel too
    EXPECT_EQ(f.LblNumAcAg->text(), "1");

    // Saved from the general page with nothing typed since: the other workstation's line stays.
    guion.limpia();
    f.Ficha->setCurrentIndex(0);
    f.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(cuotaGuardada(), 3000);
    EXPECT_EQ(guardado(2, QStringLiteral("c01")), 100);
}

// The same for an open prorrata or group line: after "Sí" the line's panel is closed
// and the grids show the stored lines; nothing typed in it is saved afterwards.
TEST_P(Frm303Prueba, TrasCargarDeNuevoLasLineasDeProrrataSonLasGuardadas)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 4, QStringLiteral("T"), 100);
    inserta(QStringLiteral("prorra303"), {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), QStringLiteral("C")},
                                          {QStringLiteral("emp"), 1}, {QStringLiteral("lin"), 1}, {QStringLiteral("tipo"), QStringLiteral("B")},
                                          {QStringLiteral("ProT01"), QStringLiteral("GRUPO 1")}, {QStringLiteral("C717"), 10}});
    const auto grupoGuardado = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ProT01 FROM prorra303 WHERE emp = 1 AND lin = 1 AND tipo = 'B'"), {}, modelos());
        return rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT01"))).trimmed();
    };
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm303 &f = abre(1, 4);
    f.Ficha->setCurrentIndex(4);
    ASSERT_EQ(f.Grid->rowCount(), 1);
    f.Qvtool3->boton(Qvtool::Modificar)->click();
    ASSERT_TRUE(f.FrmDat->isEnabled());
    escribe(f.TDes, QStringLiteral("TECLEADO"), false);
    otroPuestoCambia(modelos(), QStringLiteral("UPDATE prorra303 SET ProT01 = 'DE B' WHERE emp = 1 AND lin = 1"), 4);

    guion.responde(ComunI::vbYes);
    f.Qvtool3->boton(Qvtool::Grabar)->click();
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().first().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")))
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(grupoGuardado(), "DE B");
    // The line is no longer open: its boxes show the stored line and its save is off.
    EXPECT_FALSE(f.FrmDat->isEnabled());
    EXPECT_EQ(f.TDes->text(), "DE B");
    EXPECT_EQ(f.Grid->item(0, 0)->text(), "DE B");
    EXPECT_FALSE(habilitado(f.Qvtool3, Qvtool::Grabar));
    EXPECT_TRUE(f.Qvtool1->isEnabled());
    guion.limpia();
    f.Qvtool3->boton(Qvtool::Grabar)->click();
    f.Ficha->setCurrentIndex(0);
    f.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_EQ(grupoGuardado(), "DE B");
}

TEST_P(Frm303Prueba, LosDesglosesCambianElRegistroYSeGuardanConLaDeclaracion)
{
    guarda(1, 2, QStringLiteral("T"), 0);
    Frm303 &f = abre(1, 2);
    // Typing "5" into box 28 opens its rate breakdown; the "5" never reaches the box.
    enModal = [](QDialog *d) {
        auto *v = static_cast<VentanaDesglose303 *>(d);
        EXPECT_EQ(v->Label3->text(), "Cuota operaciones interiores");
        v->caja(QStringLiteral("TxtB21"))->setValor(1000);
        v->caja(QStringLiteral("TxtC21"))->setValor(210);
        EXPECT_EQ(v->total(QStringLiteral("LblB2")), "1.000,00");
        v->Cerrar(false);
    };
    escribe(n("TxtCla22"), QStringLiteral("5"), false);
    EXPECT_EQ(ultimaModal, "Frm303Des");
    EXPECT_EQ(n("TxtCla22")->Valor(), 1000);
    EXPECT_EQ(n("TxtCla23")->Valor(), 210);
    EXPECT_EQ(n("TxtCla37")->Valor(), 210);
    EXPECT_EQ(n("TxtCla38")->Valor(), -210);
    EXPECT_EQ(f.focusWidget(), n("TxtCla22"));
    EXPECT_EQ(guardado(2, QStringLiteral("C2221")), 0);

    // Panel 1: a base at 21 % with its quota left at 0 takes 21 % of it on recomputing.
    enModal = [](QDialog *d) {
        auto *v = static_cast<VentanaDesglose303 *>(d);
        v->caja(QStringLiteral("TxtAi13"))->setValor(1000);
        EXPECT_EQ(v->total(QStringLiteral("LblB2")), "1.000,00");
        EXPECT_EQ(v->total(QStringLiteral("LblC2")), "0,00");
        v->Cerrar(false);
    };
    f.PulsaImagen(QStringLiteral("IMGC10"));
    EXPECT_EQ(ultimaModal, "Frm303Des1");
    EXPECT_EQ(n("Txtc10")->Valor(), 1000);
    EXPECT_EQ(n("Txtc11")->Valor(), 210);
    // Cancelling leaves the record as it was.
    enModal = [](QDialog *d) {
        auto *v = static_cast<VentanaDesglose303 *>(d);
        v->caja(QStringLiteral("TxtAi13"))->setValor(5);
        v->Cerrar(true);
    };
    f.PulsaImagen(QStringLiteral("IMGC10"));
    EXPECT_EQ(f.registro().AI13, 1000);
    enModal = nullptr;

    f.GrabaModelo();
    EXPECT_EQ(guardado(2, QStringLiteral("C2221")), 1000);
    EXPECT_EQ(guardado(2, QStringLiteral("C2321")), 210);
    EXPECT_EQ(guardado(2, QStringLiteral("aI13")), 1000);
    EXPECT_EQ(guardado(2, QStringLiteral("aI14")), 210);
    EXPECT_EQ(guardado(2, QStringLiteral("C10Sum")), 1000);
}

TEST_P(Frm303Prueba, LosPanelesDeDesgloseSalenDeSusTablas)
{
    // Every kind of each window has its panel; the totals of the six agricultural rates.
    for (int i = 1; i <= 11; ++i)
        EXPECT_NE(Desglose303::PanelDes(QString::number(i)), nullptr) << i;
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(Desglose303::PanelDes1(QString::number(i)), nullptr) << i;
    EXPECT_EQ(Desglose303::PanelDes(QStringLiteral("12")), nullptr);
    EXPECT_EQ(Desglose303::PanelDes1(QStringLiteral("0")), nullptr);
    std::size_t pares = 0;
    for (const Desglose303::Bloque &b : Desglose303::PanelDes1(QStringLiteral("7"))->bloques)
        pares += b.tipos.size();
    EXPECT_EQ(pares, 48u);

    Cls303 r;
    r.List = QStringLiteral("G");
    r.C3407B = 100;
    Frm303Des d;
    d.Tipo = QStringLiteral("7");
    d.CL303 = &r;
    d.show();
    EXPECT_EQ(d.caja(QStringLiteral("Tbas4"))->Valor(), 100);
    d.caja(QStringLiteral("Tbas18"))->setValor(50);
    d.caja(QStringLiteral("Tcuo18"))->setValor(6);
    EXPECT_EQ(d.total(QStringLiteral("LblB1")), "150,00");
    // Enter in the last quota box accepts.
    d.caja(QStringLiteral("Tcuo18"))->setFocus();
    QTest::keyClick(d.caja(QStringLiteral("Tcuo18")), Qt::Key_Return);
    EXPECT_TRUE(d.aceptada());
    EXPECT_EQ(r.C3412B, 50);
    EXPECT_EQ(r.C3412, 6);
}

// An exonerated company's volume box warns before a key changes it. A read of the
// year's last return that fails is no "nothing to warn of": the loss's box, and with
// Cancelar the key is not taken and the next key asks again; Reintentar reads it and
// warns.
TEST_P(Frm303Prueba, AvisoDeVolumenQueNoSePuedeLeerNoDejaPasarLaTecla)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 3, QStringLiteral("T"), 1000);
    guarda(1, 4, QStringLiteral("T"), 2000);
    const QString aviso = QStringLiteral(
        "Entidad exonerada de la presentación del modelo 390 la modificación de estas casillas variará el volumen de "
        "operaciones declarado en la casilla 80 del modelo del 4 trimestre.\r\n¿Esta seguro de continuar?");
    const QString perdida = PerdidaEnSentencia::aviso(GetParam());
    struct Caso {
        const char *nombre;
        bool falla;
        int respuesta;   // to the loss's box
    };
    for (const Caso &c : {Caso{"sin fallo", false, 0}, Caso{"Cancelar", true, ComunI::vbCancel},
                          Caso{"Reintentar", true, ComunI::vbRetry}}) {
        SCOPED_TRACE(c.nombre);
        Frm303 &f = abre(1, 3);
        txtNum *caja = n("TxtCla1");
        ASSERT_EQ(caja->Valor(), 1000);
        std::optional<PerdidaEnSentencia> perdidaEn;
        if (c.falla)
            perdidaEn.emplace(GetParam(), [](const QString &sql) { return sql.contains(QStringLiteral("per = 12")); });
        guion.limpia();
        if (c.falla)
            guion.responde(c.respuesta);
        if (c.respuesta != ComunI::vbCancel)
            guion.responde(ComunI::vbNo);   // the warning
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, '5');
        perdidaEn.reset();
        QStringList esperados;
        if (c.falla)
            esperados << perdida;
        if (c.respuesta != ComunI::vbCancel)
            esperados << aviso;
        ASSERT_EQ(guion.textos().size(), esperados.size()) << guion.textos().join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < esperados.size(); ++i)
            EXPECT_TRUE(guion.textos()[i].startsWith(esperados[i])) << guion.textos()[i].toStdString();
        EXPECT_EQ(caja->Valor(), 1000);
        EXPECT_FALSE(f.Cambiado);
        if (c.respuesta == ComunI::vbCancel) {
            // Not taken for warned: the next key asks.
            guion.limpia();
            guion.responde(ComunI::vbNo);
            QTest::keyClick(caja, '5');
            EXPECT_EQ(guion.textos(), QStringList{aviso});
            EXPECT_EQ(caja->Valor(), 1000);
        }
        w.reset();
    }
}

// A stored return that cannot be read as the editor opens it (the loss's box,
// Cancelar) is not shown as a new one: the state says "Error", and a save typed over
// it is refused in the program's words, the stored return kept.
TEST_P(Frm303Prueba, DeclaracionQueNoSePuedeLeerNoSeMuestraNiGrabaComoNueva)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    std::optional<PerdidaEnSentencia> perdida;
    perdida.emplace(GetParam(), [](const QString &sql) { return PerdidaEnSentencia::LecturaDeclaracion(sql, QStringLiteral("mod303")); });
    guion.responde(ComunI::vbCancel);
    Frm303 &f = abre(1, 2);
    ASSERT_TRUE(perdida->ocurrida());
    perdida.reset();
    EXPECT_EQ(f.Lblestado->text(), "Error");
    guion.limpia();
    guion.responde(ComunI::vbNo);   // not read again
    escribe(n("TxtCla1"), QStringLiteral("2000"));
    f.GrabaModelo();
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().last().startsWith(QStringLiteral("No se ha podido leer esta declaración tal como está grabada.")))
        << guion.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(guardado(2, QStringLiteral("c01")), 1000);
}

// The CNAE typed in a prorrata line whose look-up fails (the loss's box, Cancelar) is
// no "no such code": the line is not accepted and the box keeps what was typed.
TEST_P(Frm303Prueba, CnaeQueNoSePuedeBuscarSeQuedaComoSeTecleo)
{
    guarda(1, 4, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 4);
    f.letras(QStringLiteral("Tpro(1)"))->setText(QStringLiteral("471"));
    {
        const PerdidaEnSentencia perdida(GetParam(), [](const QString &sql) { return sql.contains(QStringLiteral("FROM cnae2009")); });
        guion.responde(ComunI::vbCancel);
        EXPECT_FALSE(f.CompruebaLineaProrrata(4, false));
        ASSERT_TRUE(perdida.ocurrida());
    }
    EXPECT_EQ(f.letras(QStringLiteral("Tpro(1)"))->text(), "471");
}

TEST_P(Frm303Prueba, LaPaginaDeFinDeAnoNoGuardaAlEntrarYElGuardadoLaComprueba)
{
    guarda(1, 3, QStringLiteral("T"), 1000);
    guarda(1, 4, QStringLiteral("T"), 2000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    Frm303 &f = abre(1, 4);
    EXPECT_TRUE(f.Ficha->isTabEnabled(3));
    EXPECT_TRUE(f.Ficha->isTabEnabled(4));
    n("TxtCla1")->setValor(2500);
    f.Ficha->setCurrentIndex(3);
    EXPECT_EQ(guardado(4, QStringLiteral("c01")), 2000);
    EXPECT_EQ(historia(), (QStringList{"GEN3", "GEN4"}));

    // All fifteen boxes at 0 and no mark: the save asks; No stores nothing.
    guion.responde(ComunI::vbNo);
    f.GrabaModelo();
    EXPECT_TRUE(guion.contiene(QStringLiteral("30640")));
    EXPECT_FALSE(f.GrabacionValida);
    EXPECT_EQ(guardado(4, QStringLiteral("c01")), 2000);
    // Neither printed nor filed while its save is refused.
    int dialogos = 0;
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis303"), [&](const QVariantMap &) {
        ++dialogos;
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QStringLiteral("Cancelar")}});
    });
    f.Cambiado = true;
    guion.responde(ComunI::vbNo);
    f.Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_EQ(dialogos, 0);
    AccionesPrincipal::Quita(QStringLiteral("FrmRlis303"));
    // Box 80 from the year's bases: the third quarter's 1.000,00 and this one's.
    f.registro().RecuperaValores(true);
    EXPECT_EQ(n("txtCla80")->Valor(), 3500);
    // The no-volume mark is stored with the save, not when it changes.
    f.letras(QStringLiteral("txtNoVolOpe"))->setText(QStringLiteral("X"));
    EXPECT_TRUE(n("txtCla81")->Locked());
    EXPECT_EQ(columna303(1, 4, "T", "NoVolOpe").aTexto(), "");
    f.GrabaModelo();
    EXPECT_TRUE(f.GrabacionValida);
    EXPECT_EQ(columna303(1, 4, "T", "NoVolOpe").aTexto(), "X");
    EXPECT_EQ(guardado(4, QStringLiteral("c01")), 2500);
    EXPECT_EQ(guardado(4, QStringLiteral("C80")), 0);

    // An earlier quarter of the exempt company asks before its bases change.
    w.reset();
    Frm303 &g = abre(1, 3);
    EXPECT_FALSE(g.Ficha->isTabEnabled(3));
    guion.responde(ComunI::vbNo);
    escribe(n("TxtCla1"), QStringLiteral("7"), false);
    EXPECT_TRUE(guion.contiene(QStringLiteral("4 trimestre")));
    EXPECT_EQ(n("TxtCla1")->Valor(), 1000);
    EXPECT_FALSE(g.AvisadoC01);
}

TEST_P(Frm303Prueba, LaCasilla80SeDesglosaYSeGuardaConLasComprobaciones)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 1, QStringLiteral("T"), 1000);
    guarda(1, 4, QStringLiteral("T"), 4000);
    Frm303 &f = abre(1, 4);
    f.Ficha->setCurrentIndex(3);
    enModal = [](QDialog *d) {
        auto *c = static_cast<Frm303Cas80 *>(d);
        EXPECT_EQ(c->Txtclave[1]->Valor(), 5000);   // the first quarter's 1.000,00 and the record's 4.000,00
        EXPECT_TRUE(c->Txtclave[1]->Locked());
        c->Txtclave[5]->setValor(300);
        c->GrabaCasilla80();
    };
    f.MuestraCasilla80();
    EXPECT_EQ(ultimaModal, "Frm303Cas80");
    EXPECT_EQ(n("txtCla80")->Valor(), 5300);
    EXPECT_EQ(guardado(4, QStringLiteral("C80DesMod")), 300);
    EXPECT_EQ(guardado(4, QStringLiteral("C80")), 5300);
    EXPECT_EQ(columna303(1, 4, "T", "Cas80Manual").aTexto(), "S");
}

TEST_P(Frm303Prueba, LasLineasDeProrrataSeNumeranCompruebanYBorran)
{
    struct Caso {
        const char *tipo;
        double total, deducible, porcentaje;
    };
    for (const Caso &c : {Caso{"G", 200, 100, 50}, Caso{"E", 300, 100, 34}, Caso{"G", 0, 0, 0}, Caso{"", 300, 100, 0}})
        EXPECT_EQ(Frm303::PorcentajeProrrata(QString::fromUtf8(c.tipo), c.total, c.deducible), c.porcentaje)
            << c.tipo << " " << c.total;

    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 4, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 4);
    f.Ficha->setCurrentIndex(4);
    EXPECT_TRUE(habilitado(f.Qvtool3, Qvtool::Primero));
    EXPECT_FALSE(habilitado(f.Qvtool3, Qvtool::Modificar));
    // Three groups; the second deleted; the next new one is number 4.
    for (const char *d : {"GRUPO 1", "GRUPO D'OR", "GRUPO 3"}) {
        f.Qvtool3->boton(Qvtool::Primero)->click();
        EXPECT_FALSE(f.Qvtool1->isEnabled());
        f.TDes->setText(QString::fromUtf8(d));
        n("Txtnum(1)")->setValor(100);
        n("Txtnum(3)")->setValor(10);
        n("Txtnum(11)")->setValor(5);
        n("Txtnum(16)")->setValor(1);
        n("Txtnum(0)")->setValor(999);   // a base: not in the sum
        EXPECT_EQ(n("Txtnum(17)")->Valor(), 116);
        f.Qvtool3->boton(Qvtool::Grabar)->click();
    }
    EXPECT_TRUE(f.Qvtool1->isEnabled());
    EXPECT_EQ(f.Grid->rowCount(), 3);
    EXPECT_EQ(f.Grid->item(1, 0)->text(), "GRUPO D'OR");
    f.Grid->setCurrentCell(1, 0);
    guion.responde(ComunI::vbYes);
    f.BorraLineaProrrata(QStringLiteral("B"));
    f.Qvtool3->boton(Qvtool::Primero)->click();
    f.TDes->setText(QStringLiteral("GRUPO 4"));
    f.GrabaLineaProrrata(QStringLiteral("B"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT lin, C717 FROM prorra303 WHERE tipo = 'B' ORDER BY lin"), {}, modelos());
    QList<int> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas << int(rs.campo(QStringLiteral("lin")).numero());
    EXPECT_EQ(lineas, (QList<int>{1, 3, 4}));

    // A prorrata line with a CNAE of two digits is refused with its message, the panel open.
    f.Qvtool2->boton(Qvtool::Primero)->click();
    EXPECT_TRUE(f.fraDatPro->isVisible());
    f.letras(QStringLiteral("Tpro(1)"))->setText(QStringLiteral("47"));
    f.GrabaLineaProrrata(QStringLiteral("A"));
    EXPECT_TRUE(guion.contiene(QStringLiteral("El C.N.A.E. tienen que ser 3 dígitos.")));
    EXPECT_TRUE(f.fraDatPro->isVisible());
    // Leaving the page with the line open brings the user back.
    f.Ficha->setCurrentIndex(0);
    EXPECT_EQ(f.Ficha->currentIndex(), 4);
}

TEST_P(Frm303Prueba, LaVentanaSeAbrePorSuNombreDesdeLaPrincipal)
{
    guarda(1, 2, QStringLiteral("M"), 300);
    ASSERT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("Frm303")));
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm303"), {{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), 2},
                                                          {QStringLiteral("Mensu303"), QStringLiteral("M")}});
    Frm303 *e = nullptr;
    for (QWidget *x : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<Frm303 *>(x))
            e = c;
    if (!e)
        for (QWidget *x : QApplication::allWidgets())
            if (auto *c = qobject_cast<Frm303 *>(x))
                e = c;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->num(QStringLiteral("TxtCla1"))->Valor(), 300);
    EXPECT_EQ(e->Lbldec->text(), "Declaración MENSUAL G.E.");
    EXPECT_FALSE(e->CmbTributacion->isEnabled());
    EXPECT_EQ(e->CmbTributacion->currentText().left(1), "3");
    e->close();
    // The window it was opened from comes back in front once the queued events run: here,
    // not over the next test's window.
    QTest::qWait(50);
}

TEST_P(Frm303Prueba, ElTecladoRespetaElSiiYLasDeclaracionesListadas)
{
    // A company in the SII outside the year's last period: the digit is not typed, box 60 takes it.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET EmpSII = 'S' WHERE emp = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 2, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 2);
    EXPECT_EQ(f.Sii, "S");
    escribe(n("TxtCla1"), QStringLiteral("5"), false);
    EXPECT_TRUE(guion.contiene(QStringLiteral("La Empresa tiene asociado el Suministro Inmediato de Información.")));
    EXPECT_EQ(n("TxtCla1")->Valor(), 100);
    escribe(n("TxtCla43"), QStringLiteral("7"), false);
    EXPECT_EQ(n("TxtCla43")->Valor(), 7);

    // A listed return with a later period stored refuses every key, asking again each time.
    w.reset();
    guion.limpia();
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET EmpSII = 'N' WHERE emp = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'L' WHERE per = 2"), {}, modelos());
    guarda(1, 3, QStringLiteral("T"), 0);
    Frm303 &g = abre(1, 2);
    EXPECT_EQ(g.Lblestado->text(), "Listado");
    EXPECT_FALSE(g.PuedeModificar);
    escribe(n("TxtCla1"), QStringLiteral("55"), false);
    EXPECT_EQ(guion.textos().filter(QStringLiteral("Existen datos en trimestres posteriores")).size(), 2);
    EXPECT_EQ(n("TxtCla1")->Valor(), 100);
}

TEST_P(Frm303Prueba, LasLineasDeActividadSeAnadenRecorrenYBorran)
{
    empieza(QStringLiteral("O"));
    guarda(1, 2, QStringLiteral("T"), 0);
    Frm303 &f = abre(1, 2);
    ASSERT_TRUE(f.Ficha->isTabEnabled(1));
    f.Ficha->setCurrentIndex(1);
    EXPECT_EQ(f.LblNumAcAg->text(), "0");
    // A first line: "Nuevo", then stored as line 1 by Enter in one of its boxes.
    const auto linea = [&](const QString &codigo, const QString &cuota) {
        f.CmdSigAg->click();
        EXPECT_EQ(f.LblNumAcAg->text(), "Nuevo");
        escribe(f.letras(QStringLiteral("TxtCodAgr")), codigo, false);
        escribe(n("TxtCuoDevAgr"), cuota, false);
        escribe(n("TxtPorIngAgr"), QStringLiteral("2"));
    };
    linea(QStringLiteral("12"), QStringLiteral("1000"));
    EXPECT_EQ(f.LblNumAcAg->text(), "1");
    EXPECT_EQ(n("TxtIngCtaAgr")->Valor(), 20);
    EXPECT_EQ(n("txtNum9")->Valor(), 20);
    EXPECT_EQ(guardado(2, QStringLiteral("C54")), 20);
    linea(QStringLiteral("13"), QStringLiteral("500"));
    EXPECT_EQ(f.LblNumAcAg->text(), "2");
    EXPECT_EQ(n("txtNum9")->Valor(), 30);
    // Next on a new line does nothing; previous goes back.
    f.AnteriorAgricola();
    EXPECT_EQ(f.LblNumAcAg->text(), "1");
    EXPECT_EQ(f.letras(QStringLiteral("TxtCodAgr"))->text(), "12");
    // Deleting line 1 shows line 2; the totals and the return follow.
    guion.responde(ComunI::vbYes);
    f.cmdBorrAct1->click();
    EXPECT_EQ(f.LblNumAcAg->text(), "2");
    EXPECT_EQ(n("txtNum9")->Valor(), 10);
    EXPECT_EQ(guardado(2, QStringLiteral("C54")), 10);
    // A new line after the gap never replaces a stored one.
    linea(QStringLiteral("14"), QStringLiteral("100"));
    EXPECT_EQ(f.LblNumAcAg->text(), "3");
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT lin FROM act303 WHERE tipact = 'A' ORDER BY lin"), {}, modelos());
    QList<int> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas << int(rs.campo(QStringLiteral("lin")).numero());
    EXPECT_EQ(lineas, (QList<int>{2, 3}));
}

TEST_P(Frm303Prueba, BorrarDesdeElPeriodoYMoverseEntreEmpresas)
{
    for (int per : {1, 2, 3})
        guarda(1, per, QStringLiteral("T"), per * 100);
    guarda(2, 2, QStringLiteral("T"), 7);
    inserta(QStringLiteral("act303"), {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 1}, {QStringLiteral("cif"), QStringLiteral("B00000001")},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("tipact"), QStringLiteral("A")},
                                       {QStringLiteral("lin"), 1}, {QStringLiteral("per"), 2}, {QStringLiteral("AgCod"), QStringLiteral("12")}});
    Frm303 &f = abre(1, 2);
    // F9 moves to the next company with a return of the period, F8 back.
    QTest::keyRelease(n("TxtCla1"), Qt::Key_F9);
    EXPECT_EQ(f.Emp, 2);
    EXPECT_EQ(n("TxtCla1")->Valor(), 7);
    QTest::keyRelease(n("TxtCla1"), Qt::Key_F8);
    EXPECT_EQ(f.Emp, 1);
    EXPECT_EQ(n("TxtCla1")->Valor(), 200);

    // Deleting the second quarter takes the later ones and the period's lines with it.
    guion.responde(ComunI::vbYes);
    f.Qvtool1->boton(Qvtool::Borrar)->click();
    EXPECT_TRUE(guion.contiene(QStringLiteral("¿Está seguro de Borrar el periodo: ")));
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(n("TxtCla1")->Valor(), 0);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, per FROM mod303 ORDER BY emp, per"), {}, modelos());
    QStringList quedan;
    for (; !rs.Eof(); rs.MoveNext())
        quedan << rs.campo(QStringLiteral("emp")).aTexto() + QStringLiteral("/") + rs.campo(QStringLiteral("per")).aTexto();
    EXPECT_EQ(quedan, (QStringList{"1/1", "2/2"}));
    EXPECT_EQ(filas(QStringLiteral("act303")), 0);
}

// "Borrar" answered "Sí" while another workstation locked or filed the return: the
// deletion refuses it and its activity lines stay with it; a return deleted takes the
// lines of its period and kind.
TEST_P(Frm303Prueba, UnBorradoRechazadoNoBorraSusLineasDeActividad)
{
    struct Caso {
        const char *nombre;
        int per;
        const char *mensu;
        const char *cambio;   // what the other workstation writes during the question; none: nothing
        bool queda;
    };
    const Caso casos[] = {
        {"trimestre bloqueado", 2, "T", "UPDATE mod303 SET bloqueo = 'S' WHERE emp = 1", true},
        {"mes bloqueado", 5, "M", "UPDATE mod303 SET bloqueo = 'S' WHERE emp = 1", true},
        {"mes presentado", 5, "M", "UPDATE mod303 SET list = 'T', bloqueo = 'S' WHERE emp = 1", true},
        {"mes sin cambios", 5, "M", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        w.reset();
        for (const char *t : {"mod303", "act303", "histmod"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), {}, modelos());
        const QString mensu = QString::fromLatin1(c.mensu);
        guarda(1, c.per, mensu, 100);
        for (int lin : {1, 2})
            inserta(QStringLiteral("act303"),
                    {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("emp"), 1}, {QStringLiteral("cif"), QStringLiteral("B00000001")},
                     {QStringLiteral("mensu"), mensu}, {QStringLiteral("tipact"), QStringLiteral("A")},
                     {QStringLiteral("lin"), lin}, {QStringLiteral("per"), c.per}, {QStringLiteral("AgCod"), QStringLiteral("12")}});
        Frm303 &f = abre(1, c.per, mensu);
        guion.limpia();
        guion.responde(ComunI::vbYes);
        guion.alMostrar = [&](const QString &texto) {
            if (c.cambio && texto.startsWith(QStringLiteral("¿Está seguro de Borrar"))) {
                OtroPuesto otro(modelos());
                ASSERT_TRUE(otro.ejecuta(QString::fromLatin1(c.cambio))) << otro.error().toStdString();
            }
        };
        f.Qvtool1->boton(Qvtool::Borrar)->click();
        guion.alMostrar = nullptr;
        EXPECT_EQ(guion.contiene(QStringLiteral("No se ha borrado esta declaración: está bloqueada o presentada")), c.queda)
            << guion.textos().join(" | ").toStdString();
        EXPECT_EQ(filas(QStringLiteral("mod303")), c.queda ? 1 : 0);
        EXPECT_EQ(filas(QStringLiteral("act303")), c.queda ? 2 : 0);
        // The editor shows what is stored: the return kept, or none.
        EXPECT_EQ(f.Lblestado->text() == QLatin1String("Pendiente"), !c.queda) << f.Lblestado->text().toStdString();
    }
}

TEST_P(Frm303Prueba, LaCabeceraDiceLaClaseDeDeclaracion)
{
    struct Caso {
        const char *mensu;
        const char *devolucion;
        const char *texto;
        const char *t;
    };
    for (const Caso &c : {Caso{"T", "N", "Declaración TRIMESTRAL", "T"}, Caso{"M", "N", "Declaración MENSUAL G.E.", ""},
                          Caso{"T", "S", "Declaración MENSUAL Dev.Iva", ""}}) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET ejer_devmen = ? WHERE emp = 1"), {QString::fromLatin1(c.devolucion)},
                           db->conn(QStringLiteral("zavoruzadi")));
        Frm303 &f = abre(1, 1, QString::fromLatin1(c.mensu));
        EXPECT_EQ(f.Lbldec->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.LblT->text(), QString::fromLatin1(c.t));
        w.reset();
    }
}

TEST_P(Frm303Prueba, GenerarLlamaAlConductorDeGeneracionYMuestraLoQueQueda)
{
    guarda(1, 2, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 2);
    QVariantMap pedido;
    // The run dialog asked with the window's company and period; the return stored meanwhile is shown after.
    // No progress window stands behind the dialog.
    QStringList progresosAlPreguntar{QStringLiteral("<no preguntado>")};
    AccionesPrincipal::Registra(QStringLiteral("FrmRgen303"), [&](const QVariantMap &p) {
        pedido = p;
        progresosAlPreguntar = guion.progresos;
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c01 = 900 WHERE emp = 1 AND per = 2"), {}, modelos());
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QStringLiteral("Cancelar")}});
    });
    guion.progresos.clear();
    f.Qvtool1->boton(Qvtool::Primero)->click();
    EXPECT_EQ(progresosAlPreguntar, QStringList());
    AccionesPrincipal::Quita(QStringLiteral("FrmRgen303"));
    EXPECT_EQ(pedido.value(QStringLiteral("Modelo")).toString(), "303");
    EXPECT_EQ(pedido.value(QStringLiteral("EmpIni")).toInt(), 1);
    EXPECT_EQ(pedido.value(QStringLiteral("EmpFin")).toInt(), 1);
    EXPECT_EQ(pedido.value(QStringLiteral("Periodo")).toInt(), 2);
    EXPECT_FALSE(pedido.value(QStringLiteral("Mensual")).toBool());
    EXPECT_TRUE(pedido.value(QStringLiteral("DesdeEmp")).toBool());
    EXPECT_EQ(n("TxtCla1")->Valor(), 900);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.Qvtool1->isEnabled());
    EXPECT_EQ(f.Ficha->currentIndex(), 0);
}

TEST_P(Frm303Prueba, LaComplementariaYElListadoPasanPorLasComprobaciones)
{
    guarda(1, 2, QStringLiteral("T"), 1250);   // a result of 50,00
    Frm303 &f = abre(1, 2);
    ASSERT_EQ(n("TxtCla46")->Valor(), 50);
    // Box 70 above box 69: "Corregir" stores nothing and goes to box 70, "Continuar" saves.
    n("TxtCla47")->setValor(100);
    guion.responde(1);
    f.GrabaModelo();
    EXPECT_TRUE(guion.contiene(QStringLiteral("La declaración complementaria no puede ser inferior a la original.")));
    EXPECT_EQ(f.focusWidget(), n("TxtCla47"));
    EXPECT_EQ(guardado(2, QStringLiteral("c47")), 0);
    guion.responde(2);
    f.GrabaModelo();
    EXPECT_EQ(guardado(2, QStringLiteral("c47")), 100);
    EXPECT_EQ(guardado(2, QStringLiteral("ingre")), -50);

    // Printing with changes saves first; a save refused by the checks shows no dialog.
    int dialogos = 0;
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis303"), [&](const QVariantMap &) {
        ++dialogos;
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QStringLiteral("Cancelar")}});
    });
    n("TxtCla47")->setValor(0);
    f.Cambiado = true;
    f.Qvtool1->boton(Qvtool::Imprimir)->click();
    EXPECT_EQ(guardado(2, QStringLiteral("c47")), 0);
    EXPECT_EQ(dialogos, 1);
    n("TxtCla47")->setValor(100);
    f.Cambiado = true;
    guion.responde(1);   // "Corregir": not saved, and nothing is listed
    f.Qvtool1->boton(Qvtool::Imprimir)->click();
    EXPECT_EQ(dialogos, 2);   // a save stopped at the question still passed the checks before saving
    AccionesPrincipal::Quita(QStringLiteral("FrmRlis303"));
}

TEST_P(Frm303Prueba, LaEdicion2020NoTieneLasCasillas78Y87)
{
    Edition::establece(Edition(2020));
    Frm303 &f = abre(1, 1);
    f.Ficha->setCurrentIndex(2);
    EXPECT_EQ(n("TxtCla78"), nullptr);
    EXPECT_EQ(n("TxtCla87"), nullptr);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Lblfis")), nullptr);
    EXPECT_TRUE(n("TxtCla41")->isVisible());
    QStringList textos;
    for (QLabel *l : f.findChild<QWidget *>(QStringLiteral("Picture1"))->findChildren<QLabel *>())
        if (l->isVisible())
            textos << l->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("67")));
    for (const char *no : {"110", "78", "87"})
        EXPECT_FALSE(textos.contains(QString::fromLatin1(no))) << no;
    EXPECT_TRUE(textos.contains(QStringLiteral("Cuotas a compensar de periodos anteriores")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Resultado (66 + 77 - 67 ± 68)")));
    f.Ficha->setCurrentIndex(3);
    QStringList fin;
    for (QLabel *l : f.Ficha->widget(3)->findChildren<QLabel *>())
        fin << l->text();
    EXPECT_TRUE(fin.contains(QStringLiteral("Entregas intracomunitarias exentas")));
    EXPECT_FALSE(fin.contains(QStringLiteral("Entregas intracomunitarias de bienes y servicios")));
    // The result page as a user sees it, when KARDO_CAPTURA names a file.
    if (const QByteArray destino = qgetenv("KARDO_CAPTURA"); !destino.isEmpty() && GetParam() == Motor::SQLite) {
        f.Ficha->setCurrentIndex(2);
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(QString::fromLocal8Bit(destino).replace(".png", QStringLiteral("-2020.png"))));
    }
    w.reset();
    Edition::establece(Edition(2021));
}

// The SII guard of the 2020 design: box 67 and the six other free boxes take keys outside
// the last period, any other box refuses them; the fourth quarter refuses nothing.
TEST_P(Frm303Prueba, LaEdicion2020GuardaDelSiiConSieteCasillasLibres)
{
    Edition::establece(Edition(2020));
    const QString z = db->conn(QStringLiteral("zavoruzadi"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, EmpSII, ejer_devmen) VALUES (1, 2020, 'S', 'N')"), {}, z);
    const struct {
        int per;
        const char *caja;
        bool admite;
    } casos[] = {
        {2, "TxtCla41", true}, {2, "TxtCla47", true}, {2, "txtCla77", true},
        {2, "TxtCla1", false}, {2, "txtBIva21", false}, {4, "TxtCla1", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + std::to_string(c.per));
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), {}, modelos());
        guarda(1, c.per, QStringLiteral("T"), 100);
        guion.limpia();
        Frm303 &f = abre(1, c.per);
        ASSERT_EQ(f.Sii, "S");
        if (c.caja == std::string("TxtCla41") || c.caja == std::string("TxtCla47") || c.caja == std::string("txtCla77"))
            f.Ficha->setCurrentIndex(2);
        escribe(n(c.caja), QStringLiteral("5"), false);
        EXPECT_EQ(guion.contiene(QStringLiteral("La Empresa tiene asociado el Suministro Inmediato de Información.")), !c.admite);
        const double antes = QLatin1String(c.caja) == QLatin1String("TxtCla1") ? 100 : 0;
        EXPECT_EQ(n(c.caja)->Valor(), c.admite ? 5 : antes);
        w.reset();
    }
    Edition::establece(Edition(2021));
}

// The 2020 editor's electronic-copy button of a filed return: the agency's
// consultation page of the company's NIF and period (no filing code is kept).
TEST_P(Frm303Prueba, LaEdicion2020CopiaElectronicaConsultaEnLaAgencia)
{
    Edition::establece(Edition(2020));
    guarda(1, 2, QStringLiteral("T"), 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'T' WHERE emp = 1"), {}, modelos());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, EmpSII, ejer_devmen) VALUES (1, 2020, 'N', 'N')"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    Frm303 &f = abre(1, 2);
    ASSERT_TRUE(f.Qvtool1->boton(Qvtool::Extra3)->isEnabled());
    GuionConDocumentos g;
    f.Qvtool1->boton(Qvtool::Extra3)->click();
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString pagina = g.abiertos.first();
    EXPECT_TRUE(QFileInfo(pagina).fileName().startsWith(QStringLiteral("Consul303-")));
    const QByteArray p = BytesDe(pagina);
    EXPECT_TRUE(p.contains("name=\"HID\" value=\"COIN1303\" />\r\n     <input type=\"hidden\" name=\"NIF\" "
                           "value=\"B00000001\" />\r\n     <input type=\"hidden\" name=\"EJF\" value=\"2020\" />\r\n"
                           "     <input type=\"hidden\" name=\"PER\" value=\"2T\" />"))
        << p.toStdString();
    w.reset();
    Edition::establece(Edition(2021));
}

// The 2021 editor's electronic-copy button of a filed return: the filed copy from its
// filing code, or a message saying there is none.
TEST_P(Frm303Prueba, CopiaElectronicaAbreLaCopiaODiceQueNoHayCodigo)
{
    guarda(1, 2, QStringLiteral("T"), 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'T' WHERE emp = 1"), {}, modelos());
    {
        Frm303 &f = abre(1, 2);
        ASSERT_TRUE(f.Qvtool1->boton(Qvtool::Extra3)->isEnabled());
        GuionConDocumentos g;
        f.Qvtool1->boton(Qvtool::Extra3)->click();
        EXPECT_TRUE(g.abiertos.isEmpty());
        EXPECT_TRUE(g.contiene(QStringLiteral("No se dispone de csv para descargar el modelo")));
        w.reset();
    }
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET csv = 'ABCD1234EFGH5678' WHERE emp = 1"), {}, modelos());
    Frm303 &f = abre(1, 2);
    GuionConDocumentos g;
    f.Qvtool1->boton(Qvtool::Extra3)->click();
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(g.abiertos.first().contains(QStringLiteral("ABCD1234EFGH5678"))) << g.abiertos.first().toStdString();
    w.reset();
}

// In a frame narrower and lower than the return (the main window's 1,180 pixels),
// the editor scrolls: every box stays reachable and no page is squeezed.
TEST_P(Frm303Prueba, EnUnMarcoEstrechoElEditorSeDesplaza)
{
    guarda(1, 2, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 2);
    f.resize(1100, 600);
    f.show();
    QApplication::processEvents();
    auto *a = f.findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    ASSERT_TRUE(a);
    EXPECT_GT(a->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < 5; ++i) {
        f.Ficha->setTabEnabled(i, true);
        f.Ficha->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget *pagina = f.Ficha->widget(i);
        EXPECT_GE(pagina->width(), pagina->minimumSizeHint().width()) << i;
        EXPECT_GE(pagina->height(), pagina->minimumSizeHint().height()) << i;
    }
    // The deductible side's last box is reached by scrolling to the right.
    f.Ficha->setCurrentIndex(0);
    QApplication::processEvents();
    QWidget *c46 = f.findChild<QWidget *>(QStringLiteral("TxtCla38"));
    ASSERT_TRUE(c46);
    a->ensureWidgetVisible(c46);
    QApplication::processEvents();
    const QPoint en = c46->mapTo(a->viewport(), QPoint(c46->width() - 1, 0));
    EXPECT_LE(en.x(), a->viewport()->width());
    EXPECT_GE(en.x(), 0);
    w.reset();
}

// At the size it opens with the editor shows its whole content: the header's texts
// ("Declaración TRIMESTRAL", "Ver Histórico") and every page, with no scrolling.
TEST_P(Frm303Prueba, AbreConElAnchoDeSuContenido)
{
    guarda(1, 4, QStringLiteral("T"), 100);
    Frm303 &f = abre(1, 4);
    QApplication::processEvents();
    auto *a = f.findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    ASSERT_TRUE(a);
    for (int i = 0; i < 5; ++i) {
        f.Ficha->setTabEnabled(i, true);
        f.Ficha->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0) << i << " " << f.width() << " < "
                                                          << a->widget()->minimumSizeHint().width();
    }
    for (QLabel *l : {f.Lbldec, f.LblHist, f.LblPrgFre}) {
        ASSERT_TRUE(l);
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    EXPECT_EQ(f.sizeHint().width(), f.width());
    w.reset();
}

// Opened from the main window at its start size (1180 x 780) the editor fills the
// window's area, and its pages show their columns whole: the deductible column of the
// general page beside the accrued one, with no scrolling across. (The simplified
// regime's page of Kex companies, page 1, is wider and scrolls.)
TEST_P(Frm303Prueba, EnLaVentanaPrincipalASuTamanoInicialNadaQuedaCortado)
{
    guarda(1, 4, QStringLiteral("T"), 100);
    QMainWindow marco;
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    marco.resize(1180, 780);
    marco.show();
    auto *f = new Frm303;
    f->Emp = 1;
    f->Tri = 4;
    f->Mensu303 = QStringLiteral("T");
    f->MuestraModal = [](QDialog *d) { d->hide(); };
    QMdiSubWindow *sub = area->addSubWindow(f);
    sub->show();
    QApplication::processEvents();
    EXPECT_LE(sub->x() + sub->width(), area->viewport()->width());
    auto *a = f->findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    ASSERT_TRUE(a);
    for (int i : {0, 2, 3, 4}) {
        f->Ficha->setTabEnabled(i, true);
        f->Ficha->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0)
            << i << ": " << a->viewport()->width() << " < " << a->widget()->minimumSizeHint().width() << " (page "
            << f->Ficha->widget(i)->minimumSizeHint().width() << ")";
    }
    // The quota boxes and breakdown icons of the deductible column lie inside what the
    // editor shows.
    f->Ficha->setCurrentIndex(0);
    QApplication::processEvents();
    for (const char *c : {"TxtCla23", "TxtCla41r", "TxtCla38", "ImgC22"}) {
        QWidget *caja = f->findChild<QWidget *>(QLatin1String(c));
        ASSERT_TRUE(caja) << c;
        const QPoint fin = caja->mapTo(a->viewport(), QPoint(caja->width(), 0));
        EXPECT_LE(fin.x(), a->viewport()->width()) << c;
    }
}

// The pages as a user sees them, under a real display (xvfb-run): saved when
// KARDO_CAPTURA names a file ("...303.png" gives "...303-0.png" to "...303-4.png").
TEST_P(Frm303Prueba, Captura)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    Cls303 r = guarda(1, 4, QStringLiteral("T"), 12500.4);
    Frm303 &f = abre(1, 4);
    n("txtBIva21")->setValor(48310.25);
    n("txtBIva10")->setValor(3200);
    f.registro().RecuperaValores(true);
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    for (int i = 0; i < 5; ++i) {
        f.Ficha->setTabEnabled(i, true);
        f.Ficha->setCurrentIndex(i);
        QApplication::processEvents();
        // Nothing of the page lies outside the window at its default size.
        QWidget *pagina = f.Ficha->widget(i);
        EXPECT_GE(pagina->width(), pagina->minimumSizeHint().width()) << i;
        EXPECT_GE(pagina->height(), pagina->minimumSizeHint().height()) << i;
        const QPixmap p = f.grab();
        EXPECT_FALSE(p.isNull());
        if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
            EXPECT_TRUE(p.save(QString::fromLocal8Bit(destino).replace(".png", QStringLiteral("-%1.png").arg(i))));
        }
    }
    enModal = [&](QDialog *d) {
        if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
            EXPECT_TRUE(d->grab().save(QString::fromLocal8Bit(destino).replace(".png", "-" + d->objectName() + ".png")));
        }
        d->hide();
    };
    f.MuestraDesglose1(QStringLiteral("7"));
    f.MuestraDesglose(QStringLiteral("1"));
    f.MuestraCasilla80();
}

// Window keys clicked in a box, as a person types them: each acts once.
TEST_P(Frm303Prueba, TeclasDeVentanaEnUnaCajaActuanUnaVez)
{
    empresa(3, QStringLiteral("B00000003"), QStringLiteral("ACEITES DEL BAJO ARAGON SL"));
    for (int emp : {1, 2, 3})
        guarda(emp, 2, QStringLiteral("T"), emp * 100);
    Frm303 &f = abre(1, 2);
    struct Caso {
        const char *caso;
        const char *caja;
        const char *teclea;
        Qt::Key tecla;
        std::function<void()> comprueba;
    };
    const Caso casos[] = {
        {"F9 pasa a la empresa siguiente, no dos", "TxtCla1", "", Qt::Key_F9,
         [&] {
             EXPECT_EQ(f.Emp, 2);
             EXPECT_EQ(n("TxtCla1")->Valor(), 200);
         }},
        {"F8 vuelve a la anterior", "Txtcla3", "", Qt::Key_F8, [&] { EXPECT_EQ(f.Emp, 1); }},
        {"avance de pagina graba lo tecleado sin Intro", "txtBIva21", "2000", Qt::Key_PageDown,
         [&] {
             EXPECT_EQ(f.Lblestado->text(), "Guardado");
             EXPECT_EQ(guardado(2, QStringLiteral("CBIva21")), 2000);
             EXPECT_EQ(guardado(2, QStringLiteral("CCIva21")), 420);
             // One save: one change in the history.
             Recordset rs;
             ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = '303' AND acc = 'MOD' AND emp = 1"), {},
                            modelos());
             EXPECT_EQ(rs.campo(0).entero(), 1);
         }},
        {"Esc cierra el editor", "TxtCla1", "", Qt::Key_Escape, [&] { EXPECT_FALSE(f.isVisible()); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        escribe(n(c.caja), QString::fromUtf8(c.teclea), false);
        QTest::keyClick(n(c.caja), c.tecla);
        c.comprueba();
    }
}
// An editor with changes whose return another workstation locked meanwhile: asked
// to lock, it leaves its changes ("No"), reads the return again, finds it locked
// and says so; it writes no second lock row.
TEST_P(Frm303Prueba, UnBloqueoDeOtroPuestoNoSeBloqueaDosVeces)
{
    Frm303 &f = abreConCambios();
    const QDateTime cuando = enSegundos(1);
    otroPuestoCambia(modelos(), QStringLiteral("UPDATE mod303 SET bloqueo = 'S' WHERE emp = 1 AND per = 2"), 2,
                     QStringLiteral("BLQ"), cuando);
    guion.limpia();
    guion.responde(ComunI::vbNo);   // the changes are left
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_EQ(guion.textos(), (QStringList{QStringLiteral("¿Desea guardar los cambios?"),
                                           QStringLiteral("La declaración ya está bloqueada: otro puesto la ha bloqueado "
                                                          "desde que usted la abrió: luis@PUESTO-B la bloqueó el %1 a las %2.")
                                               .arg(cuando.toString(QStringLiteral("dd/MM/yyyy")),
                                                    cuando.toString(QStringLiteral("HH:mm:ss")))}))
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(columna303(1, 2, "T", "bloqueo").aTexto(), "S");
    EXPECT_EQ(columna303(1, 2, "T", "c01").numero(), 1000);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = 1 AND acc = 'BLQ'"), {}, modelos());
    EXPECT_EQ(rs.campo(0).aVariant().toInt(), 1);
    ModSQL::CierraRs(rs);
    EXPECT_TRUE(f.registro().Bloqueado);
    EXPECT_EQ(f.LblBloqueo->text(), "Modelo bloqueado");
}


// The lock pressed on a return another workstation deleted since this editor read it
// (its changes left): the editor says so, naming who and when, and shows the period
// pending; nothing is stored or locked.
TEST_P(Frm303Prueba, ElCandadoDeUnaDeclaracionBorradaPorOtroPuestoLoDice)
{
    Frm303 &f = abreConCambios();
    const QDateTime cuando = enSegundos(1);
    otroPuestoCambia(modelos(), QStringLiteral("DELETE FROM mod303 WHERE emp = 1 AND per = 2"), 2, QStringLiteral("BOR"),
                     cuando);
    guion.limpia();
    guion.responde(ComunI::vbNo);
    QTest::mouseClick(f.LblBloqueo, Qt::LeftButton);
    EXPECT_EQ(guion.textos(), (QStringList{QStringLiteral("¿Desea guardar los cambios?"),
                                           QStringLiteral("La declaración ya no existe: otro puesto la ha borrado desde que "
                                                          "usted la abrió: luis@PUESTO-B la borró el %1 a las %2.")
                                               .arg(cuando.toString(QStringLiteral("dd/MM/yyyy")),
                                                    cuando.toString(QStringLiteral("HH:mm:ss")))}))
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(f.Lblestado->text(), "Pendiente");
    EXPECT_EQ(filas(QStringLiteral("mod303")), 0);
    EXPECT_FALSE(f.registro().Bloqueado);
}

// Changed boxes left in every way the editor has: the question before leaving changed
// boxes (support/dejar_cambios.h). Cancel also leaves the lock and the mark alone, and
// after Yes or No what stays shown is what is stored.
TEST_P(Frm303Prueba, DejarCambiosPreguntaYGuardaSegunLaRespuesta)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    guarda(1, 3, QStringLiteral("T"), 3000);
    guarda(2, 2, QStringLiteral("T"), 2000);
    int generaciones = 0;
    AccionesPrincipal::Registra(QStringLiteral("FrmRgen303"), [&](const QVariantMap &) {
        ++generaciones;
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QStringLiteral("Cancelar")}});
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmPosicion"), [](const QVariantMap &) {
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QString()},
                                    {QStringLiteral("Empresa"), QStringLiteral("2")},
                                    {QStringLiteral("Periodo"), 2}});
    });
    // F8 changes company 2's quarter 2, every other way company 1's.
    const QString deLa2 = QStringLiteral("2000");
    const auto empresaDe = [&](const DejarCambios::Forma &f) { return f.antes == deLa2 ? 2L : 1L; };
    long emp = 1;
    const auto cerrada = [&] { return !w->isVisible(); };
    DejarCambios d;
    d.formas = {
        {"Salir", [&] { w->Qvtool1->boton(Qvtool::Cerrar)->click(); }, cerrada},
        {"Esc", [&] { QTest::keyClick(n("TxtCla1"), Qt::Key_Escape); }, cerrada},
        {"F9", [&] { QTest::keyClick(n("TxtCla1"), Qt::Key_F9); }, [&] { return w->Emp == 2; }},
        {"F8", [&] { QTest::keyClick(n("TxtCla1"), Qt::Key_F8); }, [&] { return w->Emp == 1; }, deLa2},
        {"empresa siguiente", [&] { w->Qvtool1->boton(Qvtool::Siguiente)->click(); }, [&] { return w->Emp == 2; }},
        {"periodo siguiente", [&] { w->Cmdpersig->click(); }, [&] { return w->periodo() == 3; }},
        {"periodo anterior", [&] { w->Cmdperante->click(); }, [&] { return w->periodo() == 1; }},
        {"Posicion", [&] { w->Qvtool1->boton(Qvtool::Extra2)->click(); }, [&] { return w->Emp == 2; }},
        {"generar de nuevo", [&] { w->Qvtool1->boton(Qvtool::Primero)->click(); }, [&] { return generaciones == 1; }},
        {"bloquear", [&] { QTest::mouseClick(w->LblBloqueo, Qt::LeftButton); }, [&] { return w->registro().Bloqueado; }},
    };
    d.prepara = [&](const DejarCambios::Forma &f) {
        emp = empresaDe(f);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c01 = ?, bloqueo = 'N' WHERE emp = ? AND per = 2"),
                           {emp == 1 ? 1000.0 : 2000.0, qint64(emp)}, modelos());
        generaciones = 0;
        Frm303 &f303 = abre(emp, 2);
        escribe(n("TxtCla1"), QStringLiteral("1500"));
        ASSERT_TRUE(f303.Cambiado);
    };
    d.guardado = [&] {
        return QString::number(columna303(int(emp), 2, QStringLiteral("T"), QStringLiteral("c01")).numero());
    };
    d.antes = QStringLiteral("1000");
    d.guardadoSi = QStringLiteral("1500");
    d.mostrado = [&] { return QString::number(n("TxtCla1")->Valor()); };
    d.tecleado = QStringLiteral("1500");
    d.soloLaPregunta = false;
    d.ademas = [&](const DejarCambios::Forma &, int respuesta) {
        if (respuesta == ComunI::vbCancel) {
            // Still on the changed return, nothing else done.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->Emp, emp);
            EXPECT_EQ(w->periodo(), 2);
            EXPECT_TRUE(w->Cambiado);
            EXPECT_EQ(columna303(int(emp), 2, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), "N");
        } else if (w->isVisible() && w->Emp == emp && w->periodo() == 2) {
            EXPECT_EQ(QString::number(n("TxtCla1")->Valor()), d.guardado());
        }
    };
    d.suelta = [&] { w.reset(); };
    CompruebaDejarCambios(guion, d);
    AccionesPrincipal::Quita(QStringLiteral("FrmRgen303"));
    AccionesPrincipal::Quita(QStringLiteral("FrmPosicion"));
}

// No question when nothing changed or the return takes no change; a stray Esc release
// (the one that closed a message box) does not close the editor.
TEST_P(Frm303Prueba, SinCambiosOSoloLecturaNoPregunta)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    guarda(1, 3, QStringLiteral("T"), 3000);
    {
        Frm303 &f = abre(1, 2);
        QLineEdit otra;
        otra.show();
        QTest::keyPress(&otra, Qt::Key_Escape);
        QTest::keyRelease(n("TxtCla1"), Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        f.Cmdpersig->click();
        EXPECT_EQ(f.periodo(), 3);
        QTest::keyClick(n("TxtCla1"), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        w.reset();
    }
    // Filed (and so locked): typing is refused, and a mark left set by anything asks nothing either.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'T', bloqueo = 'S' WHERE emp = 1 AND per = 2"), {}, modelos());
    Frm303 &f = abre(1, 2);
    escribe(n("TxtCla1"), QStringLiteral("5"));
    f.Cambiado = true;
    f.Cmdpersig->click();
    EXPECT_EQ(f.periodo(), 3);
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(columna303(1, 2, "T", "c01").numero(), 1000);
}

// Yes, and the save refused or failing: the user stays with the changes shown. On the
// prorrata page the return is saved too (the page's own save is for its lines).
TEST_P(Frm303Prueba, DejarCambiosSiLaGrabacionNoSeHaceSeQueda)
{
    guarda(1, 2, QStringLiteral("T"), 1250);   // a result of 50,00
    {
        // Box 70 above the result: "Corregir" keeps the editor open, "Continuar" saves and closes.
        Frm303 &f = abre(1, 2);
        escribe(n("TxtCla1"), QStringLiteral("1300"));
        n("TxtCla47")->setValor(100);
        guion.responde(ComunI::vbYes).responde(1);
        f.Qvtool1->boton(Qvtool::Cerrar)->click();
        EXPECT_TRUE(guion.contiene(QStringLiteral("La declaración complementaria no puede ser inferior a la original.")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 1250);
        guion.responde(ComunI::vbYes).responde(2);
        f.Qvtool1->boton(Qvtool::Cerrar)->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 1300);
        EXPECT_EQ(guardado(2, QStringLiteral("c47")), 100);
        w.reset();
    }
    {
        // The store fails: its error shown, the editor stays with the typed value.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c47 = 0 WHERE emp = 1 AND per = 2"), {}, modelos());
        Frm303 &f = abre(1, 2);
        escribe(n("TxtCla1"), QStringLiteral("1400"));
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod303 RENAME TO mod303_fuera"), {}, modelos());
        guion.responde(ComunI::vbYes).respondeError(RespuestaErrorSql::Continuar);
        f.Qvtool1->boton(Qvtool::Cerrar)->click();
        EXPECT_EQ(guion.errores(), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(n("TxtCla1")->Valor(), 1400);
        EXPECT_TRUE(f.Cambiado);
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod303_fuera RENAME TO mod303"), {}, modelos());
        guion.responde(ComunI::vbNo);
        f.Qvtool1->boton(Qvtool::Cerrar)->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 1300);
        w.reset();
    }
    // The year-end return of an exempt company, left from the prorrata page.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_ex390 = 'S' WHERE emp_cod = 1"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(1, 4, QStringLiteral("T"), 2000);
    Frm303 &f = abre(1, 4);
    f.letras(QStringLiteral("txtNoVolOpe"))->setText(QStringLiteral("X"));
    ASSERT_TRUE(f.Cambiado);
    f.Ficha->setCurrentIndex(4);
    guion.responde(ComunI::vbYes);
    f.Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(columna303(1, 4, "T", "NoVolOpe").aTexto(), "X");
    w.reset();

    // With the simplified-regime page the lines are stored with the return: their failure keeps the editor open too.
    empieza(QStringLiteral("O"));
    guarda(1, 1, QStringLiteral("T"), 500);
    Frm303 &g = abre(1, 1);
    ASSERT_TRUE(g.Ficha->isTabEnabled(1));
    escribe(n("TxtCla1"), QStringLiteral("600"));
    g.letras(QStringLiteral("TxtCodAgr"))->setText(QStringLiteral("12"));   // an agricultural line to store
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE act303 RENAME TO act303_fuera"), {}, modelos());
    guion.limpia();
    guion.responde(ComunI::vbYes).respondeError(RespuestaErrorSql::Continuar);
    g.Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_EQ(guion.errores(), 1);
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.Cambiado);
    EXPECT_NE(g.Lblestado->text(), "Guardado");
    EXPECT_EQ(columna303(1, 1, "T", "c01").numero(), 500);
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE act303_fuera RENAME TO act303"), {}, modelos());
    guion.responde(ComunI::vbYes);
    g.Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(columna303(1, 1, "T", "c01").numero(), 600);
    EXPECT_EQ(filas(QStringLiteral("act303")), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, Frm303Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The editor on a PostgreSQL server of the test's own, stopped and started under it.
class Frm303ServidorPropio : public EnServidorPropio<Frm303Prueba> {};

// The script of the messages, with what the test does when each is shown.
class GuionConServidor : public Guion {
public:
    std::function<void()> alPreguntar;
    int mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones, int anchos) override
    {
        if (alPreguntar)
            alPreguntar();
        return Guion::mensaje(texto, codigo, titulo, botones, anchos);
    }
};

// A save met by a server that has stopped: nothing stored, what was typed stays in
// the editor, and the program's words with "Reintentar" (never the SQL-error window);
// Reintentar with the server still down asks again, and once it is back the whole save
// runs, its check of the other workstation's changes included. Cancelar leaves the
// editor as it was. A save after the server restarted while the editor sat idle works
// at once.
TEST_P(Frm303ServidorPropio, GrabarConElServidorParadoOfreceReintentarYTrasReiniciarloGraba)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Frm303 &f = abre(1, 2);
    const QString perdida = QStringLiteral("Se ha perdido la conexión con el servidor de base de datos");
    const auto historia = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM histmod WHERE modelo = '303' AND acc = 'MOD'"), {}, modelos());
        return int(rs.campo(QStringLiteral("n")).numero());
    };
    {
        // Stopped: Cancelar.
        ASSERT_TRUE(s.para());
        GuionConServidor g;
        g.responde(ComunI::vbCancel);
        escribe(n("TxtCla1"), QStringLiteral("2000"));
        f.GrabaModelo();
        ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.mostrados().first().texto.startsWith(perdida)) << g.mostrados().first().texto.toStdString();
        EXPECT_TRUE(g.mostrados().first().texto.contains(QStringLiteral("pulse Reintentar")));
        EXPECT_EQ(g.mostrados().first().codigo & 0x7, int(ComunI::vbRetryCancel));
        EXPECT_EQ(g.errores(), 0);
        EXPECT_EQ(n("TxtCla1")->Valor(), 2000);
        EXPECT_TRUE(f.Cambiado);
        EXPECT_NE(f.Lblestado->text(), QStringLiteral("Guardado"));
    }
    {
        // Still stopped: Reintentar asks again; started meanwhile, the save goes through.
        GuionConServidor g;
        g.responde(ComunI::vbRetry).responde(ComunI::vbRetry);
        int preguntas = 0;
        g.alPreguntar = [&] {
            if (++preguntas == 2) {
                ASSERT_TRUE(s.arranca());
            }
        };
        f.GrabaModelo();
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca());
        }
        EXPECT_EQ(preguntas, 2) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.errores(), 0);
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2000);
        EXPECT_EQ(historia(), 1);
        EXPECT_FALSE(f.Cambiado);
        EXPECT_EQ(f.Lblestado->text(), QStringLiteral("Guardado"));
    }
    {
        // Restarted while the editor sat idle: the first save works.
        reinicia();
        GuionConServidor g;
        escribe(n("TxtCla1"), QStringLiteral("2500"));
        f.GrabaModelo();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2500);
        EXPECT_EQ(historia(), 2);
        EXPECT_EQ(f.Lblestado->text(), QStringLiteral("Guardado"));
    }
    {
        // Stopped, another workstation saves while it is down: Reintentar runs the
        // check again and refuses, leaving the other's figure.
        ASSERT_TRUE(s.para());
        GuionConServidor g;
        g.responde(ComunI::vbRetry).responde(ComunI::vbNo);
        int preguntas = 0;
        g.alPreguntar = [&] {
            if (++preguntas == 1) {
                ASSERT_TRUE(s.arranca());
                ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c01 = 3000 WHERE emp = 1 AND per = 2"), {}, modelos());
            }
        };
        escribe(n("TxtCla1"), QStringLiteral("2700"));
        f.GrabaModelo();
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca());
        }
        ASSERT_EQ(g.textos().size(), 2) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.textos().at(1).startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración")));
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 3000);
        EXPECT_EQ(n("TxtCla1")->Valor(), 2700);
    }
}

// The clerk's order: a box typed and Enter pressed while the server is there, then
// the server goes, then Grabar. The save's first statements meet the lost session:
// the program's words with Reintentar, never the SQL-error window; Cancelar keeps
// what was typed, Reintentar once the server is back saves it. Typed, then the server
// restarted while the editor sat idle, then Grabar: saved with no message.
TEST_P(Frm303ServidorPropio, GrabarTrasTeclearYPerderElServidorOfreceReintentar)
{
    guarda(1, 2, QStringLiteral("T"), 1000);
    Frm303 &f = abre(1, 2);
    const QString perdida = QStringLiteral("Se ha perdido la conexión con el servidor de base de datos");
    {
        escribe(n("TxtCla1"), QStringLiteral("2000"));
        ASSERT_TRUE(s.para());
        GuionConServidor g;
        g.responde(ComunI::vbCancel);
        f.GrabaModelo();
        EXPECT_EQ(g.errores(), 0);
        ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.mostrados().first().texto.startsWith(perdida)) << g.mostrados().first().texto.toStdString();
        EXPECT_TRUE(g.mostrados().first().texto.contains(QStringLiteral("pulse Reintentar")));
        EXPECT_EQ(g.mostrados().first().codigo & 0x7, int(ComunI::vbRetryCancel));
        EXPECT_EQ(n("TxtCla1")->Valor(), 2000);
        EXPECT_TRUE(f.Cambiado);
    }
    {
        GuionConServidor g;
        g.responde(ComunI::vbRetry);
        g.alPreguntar = [&] {
            ASSERT_TRUE(s.arranca());
        };
        f.GrabaModelo();
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca());
        }
        EXPECT_EQ(g.errores(), 0);
        EXPECT_EQ(g.mostrados().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2000);
        EXPECT_FALSE(f.Cambiado);
        EXPECT_EQ(f.Lblestado->text(), QStringLiteral("Guardado"));
    }
    {
        escribe(n("TxtCla1"), QStringLiteral("2500"));
        reinicia();
        GuionConServidor g;
        f.GrabaModelo();
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(guardado(2, QStringLiteral("c01")), 2500);
        EXPECT_EQ(f.Lblestado->text(), QStringLiteral("Guardado"));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Frm303ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
