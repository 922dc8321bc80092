// The keys and the page changes of the 303 editor: the rules each box applies to a
// key before taking it, Enter moving on, the window keys (F8, F9, Page Down, Esc),
// the clicks on its links and images and the keys of the prorrata grids.

#include "models/m303/win/frm303.h"

#include "common/consulta_web.h"
#include "common/navegacion.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>

using namespace Piezas303;

namespace {

// eventFilter shows this text in qvAyu when either grid gets the focus, and handles the three keys
// it names; a change to those keys has to be made in both places.
const QString kAyudaGrid = QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.");

// The boxes whose typing opens their breakdown, with their image.
const QHash<QString, QString> &desgloses()
{
    // The keys are in capitals because teclaPulsada looks boxes up by their object name turned to
    // upper case. An entry in mixed case would not be found.
    static const QHash<QString, QString> d = {
        {QStringLiteral("TXTC10"), QStringLiteral("IMGC10")},       {QStringLiteral("TXTC12"), QStringLiteral("IMGC12")},
        {QStringLiteral("TXTC14"), QStringLiteral("IMGC14")},       {QStringLiteral("TXTC25"), QStringLiteral("IMGC25")},
        {QStringLiteral("TXTCLA22"), QStringLiteral("IMGC22")},     {QStringLiteral("TXTCLA22O"), QStringLiteral("IMGC22O")},
        {QStringLiteral("TXTCLA22CC"), QStringLiteral("IMGC22CC")}, {QStringLiteral("TXTCLA24"), QStringLiteral("IMGC24")},
        {QStringLiteral("TXTCLA24CC"), QStringLiteral("IMGC24CC")}, {QStringLiteral("TXTCLA26"), QStringLiteral("IMGC26")},
        {QStringLiteral("TXTCLA28"), QStringLiteral("IMGC28")},     {QStringLiteral("TXTCLA30"), QStringLiteral("IMGC30")},
        {QStringLiteral("TXTCLA22A"), QStringLiteral("IMGC22A")},   {QStringLiteral("TXTCLA32"), QStringLiteral("IMGC32")},
        {QStringLiteral("TXTCLA40R"), QStringLiteral("IMGC40")},    {QStringLiteral("TXTBRE"), QStringLiteral("IMGC34")},
        {QStringLiteral("TXTCLA62"), QStringLiteral("IMGRCC1")},    {QStringLiteral("TXTCLA74"), QStringLiteral("IMGRCC2")},
        {QStringLiteral("TXTCLA80"), QStringLiteral("IMGC80")},
    };
    return d;
}

}

// ------------------------------------------------------------------------------------- pages and keys

void Frm303::CambiaPagina(int anterior)
{
    const int actual = Ficha->currentIndex();
    if (anterior == kProrratas && actual != kProrratas && (panelProrrataAbierto() || panelGrupoAbierto())) {
        // A line half edited keeps the user on the prorrata page.
        vuelveProrratas_ = true;
        Ficha->setCurrentIndex(kProrratas);
        QWidget *primero = panelProrrataAbierto() ? control(QStringLiteral("Tpro(1)")) : static_cast<QWidget *>(TDes);
        if (primero && primero->isEnabled())
            primero->setFocus();
        return;
    }
    switch (actual) {
    case kGeneral:
        if (isEnabled())
            focoCasilla01();
        break;
    case kSimplificado:
        CargaActividades();
        ActivaCamposActividad();
        if (isEnabled())
            control(QStringLiteral("TxtCodAgr"))->setFocus();
        break;
    case kResultado:
        if (isEnabled())
            num(QStringLiteral("TxtCla42"))->setFocus();
        break;
    case kExonerados:
        // Entering the page stores nothing: the return is saved by its save action, after its checks.
        if (isEnabled())
            control(QStringLiteral("Txtp1(9)"))->setFocus();
        CompruebaAvisoCasilla80();
        break;
    case kProrratas:
        if (vuelveProrratas_) {
            vuelveProrratas_ = false;
            break;
        }
        // Both grids are loaded first because the buttons depend on their row counts. The call for
        // type A comes last since it moves the focus to its own grid, which leaves the user on the
        // prorrata lines.
        CargaGridProrrata(QStringLiteral("A"), 0);
        CargaGridProrrata(QStringLiteral("B"), 0);
        EstadoBotonesProrrata(true, QStringLiteral("B"));
        EstadoBotonesProrrata(true, QStringLiteral("A"));
        if (Gprorra->isEnabled())
            Gprorra->setFocus();
        break;
    default:
        break;
    }
}

void Frm303::teclaAbajo(QWidget *caja, int &tecla)
{
    // The key is passed by reference, and setting it to 0 is how these handlers refuse it. Other
    // codes are left untouched here. teclaPulsada applies the same warning to the same three
    // boxes, each with its own flag, for the keys that reach it.
    if (tecla != 46)
        return;
    const QString n = caja->objectName();
    if (SoloLectura()) {
        tecla = 0;
        return;
    }
    if (n == QLatin1String("TxtCla1"))
        AvisoCasillasVolumen(AvisadoC01, caja, tecla);
    else if (n == QLatin1String("txtBIva10"))
        AvisoCasillasVolumen(AvisadoBIva10, caja, tecla);
    else if (n == QLatin1String("txtBIva21"))
        AvisoCasillasVolumen(AvisadoBIva21, caja, tecla);
}

void Frm303::teclaPulsada(QWidget *caja, int &tecla)
{
    const QString nombre = caja->objectName();
    const QString mayus = nombre.toUpper();
    // The prorrata page's own boxes: only their own rules.
    if (caja->parentWidget() == fraDatPro || caja->parentWidget() == FrmDat) {
        if (tecla != 13)
            return;
        if (nombre.startsWith(QLatin1String("Tnpro("))) {
            // The digit follows the six characters of "Tnpro(", so Tnpro(1) gives 1. For 0 and 1 a
            // valid amount refreshes the percentage, and a refused one cancels Enter so the focus
            // stays where the check put it. Tnpro(2) is calculated and needs neither.
            const int i = nombre.mid(6, 1).toInt();
            if (i < 2 && CompruebaLineaProrrata(i, false))
                CalculaPorcentajeProrrata();
            else if (i < 2)
                tecla = 0;
        } else if (nombre == QLatin1String("Tpro(1)")) {
            if (!CompruebaLineaProrrata(4, false))
                tecla = 0;
        } else if (nombre == QLatin1String("Tpro(2)")) {
            // The type is the last box of the line, so Enter here checks everything and saves.
            CalculaPorcentajeProrrata();
            if (CompruebaLineaProrrata(4, true)) {
                tecla = 0;
                GrabaLineaProrrata(QStringLiteral("A"));
            }
        } else if (nombre == QLatin1String("Txtnum(16)")) {
            // This is the last box of the group that can be typed in, as Txtnum(17) is calculated;
            // Enter saves the group, and saving works out the sum first.
            tecla = 0;
            GrabaLineaProrrata(QStringLiteral("B"));
        }
        return;
    }
    // 1. A listed return asks once before it is changed; a locked or filed one takes nothing.
    if (tecla != 0 && tecla != 27 && tecla != 13 && SoloLectura()) {
        tecla = 0;
        return;
    }
    if (!SoloLectura() && tecla != 0 && tecla != 27 && !PuedeModificar) {
        // The answer is kept in PuedeModificar: once it is true the question is not repeated,
        // while a refusal leaves it false and the next key asks again. Enter counts as a key here,
        // but Esc does not. Page Down also needs this flag before it saves the return.
        PuedeModificar = ComunMod::AvisoPeriodosPosteriores(k303, Emp, periodo(), QStringLiteral("M"));
        caja->setFocus();
        if (!PuedeModificar) {
            tecla = 0;
            return;
        }
    }
    // 2. The books of a company in the SII are the return's: only the last period and a few boxes change.
    // The 2020 design has no boxes 78 and 87.
    static const QSet<QString> libres2020 = {QStringLiteral("TXTCLA43"), QStringLiteral("TXTFECCON"),
                                             QStringLiteral("TXTCLA76"), QStringLiteral("TXTCLA77"),
                                             QStringLiteral("TXTCLA41"), QStringLiteral("TXTCLA47"),
                                             QStringLiteral("TXTCLA35")};
    static const QSet<QString> libres = libres2020 + QSet<QString>{QStringLiteral("TXTCLA78"), QStringLiteral("TXTCLA87")};
    // The names in both sets are in capitals to match mayus. In the last period the whole return
    // stays open to changes, and Enter and Esc pass in any period.
    if (Sii == QLatin1String("S") && tecla != 27 && tecla != 13 && tecla != 0 && !UltimoPeriodo()
        && !(Edition::actual().es2020() ? libres2020 : libres).contains(mayus)) {
        ComunI::Mensaje(QStringLiteral("La Empresa tiene asociado el Suministro Inmediato de Información.\r\n\r\n")
                            + QStringLiteral("NO se puede modificar el modelo"),
                        ComunI::vbInformation);
        tecla = 0;
        return;
    }
    if (tecla == 0)
        return;
    // Boxes with their own key rules.
    if (tecla != 13) {
        // Any key but Enter in one of these boxes is handed to TeclaDesglose with the name of its
        // image, and the method ends there.
        if (desgloses().contains(mayus)) {
            TeclaDesglose(tecla, desgloses().value(mayus));
            return;
        }
        if (nombre == QLatin1String("TxtCla1"))
            AvisoCasillasVolumen(AvisadoC01, caja, tecla);
        else if (nombre == QLatin1String("txtBIva10"))
            AvisoCasillasVolumen(AvisadoBIva10, caja, tecla);
        else if (nombre == QLatin1String("txtBIva21"))
            AvisoCasillasVolumen(AvisadoBIva21, caja, tecla);
        return;
    }
    // 3. Enter.
    if (nombre == QLatin1String("Txtp1(26)")) {
        // Enter is cancelled in these cases because the code has already chosen the destination.
        // The path goes from Txtp1(26) to Txtp1(27), or straight to txtNoVolOpe if that box is
        // disabled, and then to txtCla80 or, when it cannot be typed in, to the prorrata page.
        tecla = 0;
        QWidget *d = control(QStringLiteral("Txtp1(27)"));
        (d->isEnabled() ? d : control(QStringLiteral("txtNoVolOpe")))->setFocus();
        return;
    }
    if (nombre == QLatin1String("Txtp1(27)")) {
        tecla = 0;
        control(QStringLiteral("txtNoVolOpe"))->setFocus();
        return;
    }
    if (nombre == QLatin1String("txtNoVolOpe")) {
        tecla = 0;
        txtNum *c80 = num(QStringLiteral("txtCla80"));
        if (c80->isEnabled() && !c80->Locked())
            c80->setFocus();
        else
            Ficha->setCurrentIndex(kProrratas);
        return;
    }
    static const QSet<QString> lineas = {
        QStringLiteral("TxtCuoDevAgr"), QStringLiteral("TxtPorIngAgr"), QStringLiteral("TxtIngCtaAgr"),
        QStringLiteral("TxtCuoSopAgr"), QStringLiteral("TxtCuoAnuAgr"), QStringLiteral("txtNum7"),
        QStringLiteral("txtNum8"),      QStringLiteral("txtNum10"),     QStringLiteral("txtNum12"),
        QStringLiteral("tDAnt"),        QStringLiteral("tDTri")};
    // The rules below are for numeric boxes; in a text box Enter goes on unchanged.
    if (!qobject_cast<txtNum *>(caja))
        return;
    // Enter in a box of the activities saves them at once and is not cancelled.
    if (lineas.contains(nombre) || nombre.startsWith(QLatin1String("Txtmod("))) {
        if (!SoloLectura())
            GrabaActividades();
        return;
    }
    if (nombre == QLatin1String("TxtCla47")) {
        tecla = 0;
        ReglaCasilla70();
        return;
    }
    if (nombre == QLatin1String("txtCla99")) {
        tecla = 0;
        GrabaModelo();
        Ficha->setCurrentIndex(kProrratas);
        return;
    }
    enterNumerico(nombre);
    // enterNumerico changes to the result page from this box in all cases, so the key has done its
    // work. The other boxes keep their Enter.
    if (nombre == QLatin1String("TxtCla56"))
        tecla = 0;
}

void Frm303::enterNumerico(const QString &nombre)
{
    if (!SoloLectura()) {
        // An error while refreshing the values does not stop the user: the page change below still
        // takes place.
        try {
            r_->RecuperaValores(true);
        } catch (const ErrorSql &) {
        }
    }
    const bool simplificado = Ficha->isTabEnabled(kSimplificado);
    // From TxtCla35 the simplified page comes first if its tab is enabled. If it is not, the
    // result page opens when TxtCla36 is disabled; with TxtCla36 enabled the page stays as it is.
    if (nombre == QLatin1String("TxtCla35")) {
        if (simplificado)
            Ficha->setCurrentIndex(kSimplificado);
        else if (!num(QStringLiteral("TxtCla36"))->isEnabled())
            Ficha->setCurrentIndex(kResultado);
    } else if (nombre == QLatin1String("TxtCla36") || nombre == QLatin1String("TxtCla56")) {
        // TxtCla36 goes to the simplified page when its tab is enabled and to the result page
        // otherwise; TxtCla56 skips the simplified page even if it is enabled.
        Ficha->setCurrentIndex(simplificado && nombre != QLatin1String("TxtCla56") ? kSimplificado : kResultado);
    }
}

void Frm303::keyPressEvent(QKeyEvent *e)
{
    // Esc acts on release, and just if its press was also seen in this window. When Esc closes a
    // message box, the press belongs to the box and the release can arrive here; without this flag
    // that release would close the form too.
    if (e->key() == Qt::Key_Escape)
        escPulsada_ = true;
    QWidget::keyPressEvent(e);
}

void Frm303::keyReleaseEvent(QKeyEvent *e)
{
    const bool prorratas = Ficha->currentIndex() == kProrratas;
    switch (e->key()) {
    case Qt::Key_F9:
        if (Qvtool1->isEnabled() && barraHabilitada_)
            CambiaEmpresa(true);
        return;
    case Qt::Key_F8:
        if (Qvtool1->isEnabled() && barraHabilitada_)
            CambiaEmpresa(false);
        return;
    case Qt::Key_PageDown:
        // Page Down saves the innermost thing open: the prorrata line, then the group, and the
        // whole return when neither panel is open. Esc below follows the same order, closing a
        // panel before it closes the window.
        if (prorratas && panelProrrataAbierto())
            GrabaLineaProrrata(QStringLiteral("A"));
        else if (prorratas && panelGrupoAbierto())
            GrabaLineaProrrata(QStringLiteral("B"));
        else if (PuedeModificar && !SoloLectura())
            GrabaModelo();
        return;
    case Qt::Key_Escape:
        if (!escPulsada_)
            return;
        // The flag is cleared before acting, so one press gives one action.
        escPulsada_ = false;
        if (prorratas && panelProrrataAbierto())
            ModoLineaProrrata(QStringLiteral("B"), QStringLiteral("A"));
        else if (prorratas && panelGrupoAbierto())
            ModoLineaProrrata(QStringLiteral("B"), QStringLiteral("B"));
        else
            close();
        return;
    default:
        QWidget::keyReleaseEvent(e);
    }
}

bool Frm303::eventFilter(QObject *o, QEvent *e)
{
    // The press is noted but not consumed, so the box with the focus still receives it. Comparing
    // windows leaves out dialogs opened from the form.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape && o->isWidgetType()
        && static_cast<QWidget *>(o)->window() == window())
        escPulsada_ = true;
    if (e->type() == QEvent::KeyRelease && o->isWidgetType() && static_cast<QWidget *>(o)->window() == window()) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9 || k->key() == Qt::Key_PageDown
            || k->key() == Qt::Key_Escape) {
            // The window keys work with the focus in any filtered child. Returning true stops the
            // release there; otherwise it could climb to the form through its parents and run the
            // action twice.
            keyReleaseEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isEnabled())
            return QWidget::eventFilter(o, e);
        const QString n = w->objectName();
        if (o == ImgBloqueo || o == LblBloqueo)
            CambiaBloqueo();
        else if (o == LblError)
            VerHistorico(true);
        else if (o == LblHist)
            VerHistorico(false);
        else if (o == Lblfis)
            CopiaElectronica();
        else if (o == LblPrgFre)
            Mutilidades::AbreDocumento(QStringLiteral("https://")
                                           + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                           + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2()
                                           + QStringLiteral(".pdf"),
                                       1);
        else if (o == ImgC80)
            MuestraCasilla80();
        else if (o == ImgAyu2)
            ComunI::Mensaje(QStringLiteral("Para el cálculo del importe imputado en la casilla 80 no se han tenido ")
                            + QStringLiteral("en cuenta las modificaciones de bases de las casillas 14 de los modelos ")
                            + QStringLiteral("303 revise el volumen de operaciones en la lupa de la casilla 80."));
        else if (o == LblNov) {
            const QString pdf = QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("TABEPIGRAFES18.PDF"));
            if (QFile::exists(pdf))
                Mutilidades::AbreDocumento(pdf, 1);
            else
                ComunI::Mensaje(QStringLiteral("NO existe el fichero tabepigrafes18.pdf. Consulte con su proveedor ")
                                + Mmain::Valores().NomProveedor);
        } else if (o == LblAaet)
            Mutilidades::AbreDocumento(ComunI::DireccionAeat(ComunI::SitioAeat::Informacion)
                                           + QStringLiteral("/AEAT.internet/Inicio/Ayuda/Modelos__Procedimientos_y_Servicios/"
                                                            "Ayuda_Modelo_303/Informacion_general/Instrucciones_modelo_303.shtml"),
                                       1);
        else if (n == QLatin1String("Txtp1(27)") || n == QLatin1String("txtNoVolOpe")) {
            // The cast relies on the name check above, so a box given either name must be a
            // txtLetras. A click switches the mark between X and empty, unless the box is locked.
            auto *t = static_cast<txtLetras *>(w);
            if (!t->Locked())
                t->setText(t->text().isEmpty() ? QStringLiteral("X") : QString());
        } else if (imagenes().contains(n.toUpper()))
            PulsaImagen(n.toUpper());
        else
            return QWidget::eventFilter(o, e);
        // The click is not consumed, so the widget goes on with its own handling of the release.
        return false;
    }
    if (e->type() == QEvent::KeyPress && (o == CmbTributacion || o == CmbEact)) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in either combo moves to a fixed box. The key is consumed even when that box
            // is disabled, so the combo does not receive it.
            QWidget *siguiente = control(o == CmbTributacion ? QStringLiteral("TxtCla42") : QStringLiteral("Txtmod(1)"));
            if (siguiente && siguiente->isEnabled())
                siguiente->setFocus();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn && (o == Gprorra || o == Grid))
        qvAyu->setMensaje(kAyudaGrid);
    if (e->type() == QEvent::KeyPress && (o == Gprorra || o == Grid)) {
        auto *k = static_cast<QKeyEvent *>(e);
        Qvtool *t = o == Gprorra ? Qvtool2 : Qvtool3;
        const QString tipo = o == Gprorra ? QStringLiteral("A") : QStringLiteral("B");
        // The keys follow the state of the toolbar buttons, so the rules of EstadoBotonesProrrata
        // hold for the keyboard too: an empty grid accepts Insert but not Delete or Enter, and a
        // key whose button is off falls through to the grid.
        const auto habil = [t](Qvtool::Boton b) { return t->isEnabled() && t->BotonHabilitado(Qvtool::indice(b)); };
        if (k->key() == Qt::Key_Insert && habil(Qvtool::Primero)) {
            ModoLineaProrrata(QStringLiteral("A"), tipo);
            return true;
        }
        if (k->key() == Qt::Key_Delete && habil(Qvtool::Borrar)) {
            BorraLineaProrrata(tipo);
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && habil(Qvtool::Modificar)) {
            ModoLineaProrrata(QStringLiteral("M"), tipo);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
