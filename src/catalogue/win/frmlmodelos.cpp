/*
 * Window that lists the stored returns of one model by state, period and company range. The caller
 * sets Modelo and Resumen and then calls Inicia, which looks up modelo_ and shows only the
 * controls that model uses; CambiaModalidad adjusts the period box whenever the modality changes.
 * VistaDatos and Imprime both start with prepara, which reads the controls through Opciones,
 * checks them, builds the statement and opens its rows. When prepara gives false the user has
 * already had a message, and the action just stops.
 */
#include "catalogue/win/frmlmodelos.h"

#include "catalogue/salida_listado.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "reporting/micristal.h"
#include "ui/win/frmvistap.h"
#include "ui/win/ventanas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

FrmlModelos::FrmlModelos(QWidget *parent) : QWidget(parent)
{
    const VentanasCatalogo::PartesListado partes = VentanasCatalogo::CabeceraListado(
        this, QStringLiteral("FrmlModelos"), QStringLiteral("Comprobación del estado de los modelos"), QString());
    Qvtool1 = partes.barra;
    Qvtool1->setBotonVisible(Qvtool::Datos, true);
    Lbllis = partes.titulo;
    QFormLayout *form = partes.rangos;
    QWidget *marco = form->parentWidget();
    CmbTip = new QComboBox(marco);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    CmbTip->addItems({QStringLiteral("Todos"), QStringLiteral("Listados"), QStringLiteral("Telemáticos"), QStringLiteral("Generados")});
    form->addRow(QStringLiteral("Estado a Listar......"), CmbTip);
    Lbltip300 = new QLabel(QStringLiteral("Modalidad..."), marco);
    CmbTip300 = new QComboBox(marco);
    CmbTip300->setObjectName(QStringLiteral("CmbTip300"));
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    // The texts are used as values: CambiaModalidad compares with "Mensual" and Opciones passes
    // the text on as the modality. The order matters too, since Inicia picks position 1,
    // "Trimestral".
    CmbTip300->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    form->addRow(Lbltip300, CmbTip300);
    const char *etiquetas[] = {"Empresa Inicial.....................", "Empresa Final......................"};
    for (int i = 0; i < 2; ++i) {
        Txtdato[i] = new txtLetras(marco);
        Txtdato[i]->setObjectName(QStringLiteral("Txtdato%1").arg(i));
        Txtdato[i]->setIndex(i);
        VentanasCatalogo::PreparaCajaEmpresa(Txtdato[i], i == 0 ? QStringLiteral("1") : QStringLiteral("9999"));
        form->addRow(QString::fromUtf8(etiquetas[i]), Txtdato[i]);
    }
    // The array has no box at position 2: it stays null, so code that walks Txtdato must skip it.
    Txtdato[3] = new txtLetras(marco);
    Txtdato[3]->setObjectName(QStringLiteral("Txtdato3"));
    Txtdato[3]->setIndex(3);
    Txtdato[3]->setSoloDigitos(true);
    Txtdato[3]->setMaxLength(1);
    LblTri = new QLabel(QStringLiteral("Trimestre a Comprobar....."), marco);
    form->addRow(LblTri, Txtdato[3]);
    ChkNeg = new QvCheck(QStringLiteral("Desglose de Negativos........."), marco);
    ChkNeg->setToolTip(QStringLiteral("Marcar para matener forma de pago"));
    form->addRow(ChkNeg);
    chkMov = new QvCheck(QStringLiteral("Solo con declarantes ........."), marco);
    chkMov->setObjectName(QStringLiteral("chkMov"));
    form->addRow(chkMov);

    connect(CmbTip300, &QComboBox::currentIndexChanged, this, [this] { CambiaModalidad(); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir) Imprime(false);
        else if (ev == Qvtool::EvPantalla) Imprime(true);
        else if (ev == Qvtool::EvDatos) VistaDatos();
        else if (ev == Qvtool::EvCerrar) close();
    });
    // Enter (13) moves on to chkMov when that box is shown. Otherwise it runs the listing: the
    // report preview in summary mode, where the data button is hidden, and the viewer in normal
    // mode.
    connect(Txtdato[3], &txtLetras::KeyPress, this, [this](int, int &ascii) {
        if (ascii != 13)
            return;
        ascii = 0;
        if (chkMov->isVisible())
            chkMov->setFocus();
        else if (Resumen)
            Imprime(true);
        else
            VistaDatos();
    });
    CmbTip->installEventFilter(this);
    CmbTip300->installEventFilter(this);
    chkMov->installEventFilter(this);
}

// Works with modelo_ null when the model is not found: the modality, the period and chkMov are
// then hidden. The period is set twice for a model with modality, as CambiaModalidad replaces the
// values given here.
void FrmlModelos::Inicia(const QDate &hoy)
{
    modelo_ = RegistroModelos::Busca(Modelo);
    const QString titulo = Resumen ? QStringLiteral("Resumen del modelo ") : QStringLiteral("Comprobación del modelo ");
    Lbllis->setText(titulo + Modelo);
    setWindowTitle(Resumen ? QStringLiteral("Resumen del modelo ") + Modelo : QStringLiteral("Comprobación del estado de los modelos"));
    const bool conModalidad = modelo_ && ListadoEstados::ConModalidad(*modelo_);
    if (modelo_ && ListadoEstados::ConAnual(*modelo_))
        CmbTip300->addItem(QStringLiteral("Anual"));
    const bool verPeriodo = modelo_ && ListadoEstados::MuestraPeriodo(*modelo_, QString());
    Txtdato[3]->setVisible(verPeriodo);
    LblTri->setVisible(verPeriodo);
    if (modelo_ && (modelo_->periodos & Periodos::Pago)) {
        LblTri->setText(ListadoEstados::EtiquetaPeriodo(*modelo_, QString()));
    }
    const bool mensual = Mmain::ImpresosGlobal().Mensual == QLatin1String("M");
    Txtdato[3]->setText(QString::number(QvaRCom::PeriodoActual(hoy, Edition::actual().ano(), mensual, Modelo, hoy)));
    CmbTip300->setVisible(conModalidad);
    Lbltip300->setVisible(conModalidad);
    if (conModalidad) {
        // With the signal live, the change would run CambiaModalidad with the current date instead
        // of hoy, and if position 1 were already selected it would not run at all. Blocking it and
        // calling the method directly gives one run with the right date.
        const QSignalBlocker b(CmbTip300);
        CmbTip300->setCurrentIndex(1);
        CambiaModalidad(hoy);
    }
    CmbTip->setCurrentIndex(0);
    chkMov->setVisible(modelo_ && ListadoEstados::ConAnual(*modelo_));
    chkMov->setValue(0);
    Qvtool1->setBotonVisible(Qvtool::Datos, !Resumen);
    // One box serves both modes: its value travels as desglose either way, and only the label
    // tells the user what it does.
    ChkNeg->setText(Resumen ? QStringLiteral("Agrupado por Empresas.........") : QStringLiteral("Desglose de Negativos........."));
}

// Shows, labels and refills the period box for the chosen modality. What the user had typed there
// is replaced by the period that belongs to hoy.
void FrmlModelos::CambiaModalidad(const QDate &hoy)
{
    if (!modelo_)
        return;
    const QString m = CmbTip300->currentText();
    const bool ver = ListadoEstados::MuestraPeriodo(*modelo_, m);
    Txtdato[3]->setVisible(ver);
    LblTri->setVisible(ver);
    LblTri->setText(ListadoEstados::EtiquetaPeriodo(*modelo_, m));
    // A limit above 9 needs two digits: 12 gives length 2, 4 gives length 1. The length is set
    // before the text, so that a month such as 11 fits.
    Txtdato[3]->setMaxLength(ListadoEstados::LimitePeriodo(*modelo_, m) > 9 ? 2 : 1);
    Txtdato[3]->setText(QString::number(
        QvaRCom::PeriodoActual(hoy, Edition::actual().ano(), m == QLatin1String("Mensual"), QString(), hoy)));
    Txtdato[0]->setFocus();
}

OpcionesEstados FrmlModelos::Opciones() const
{
    OpcionesEstados o;
    o.modelo = Modelo;
    o.resumen = Resumen;
    o.estado = CmbTip->currentText();
    // isVisibleTo asks whether the control would show once the window does, so the choices can be
    // read before the window is on screen. A hidden combo still has a current text, which must not
    // pass as a modality; hence the empty string. chkMov below follows the same rule and counts as
    // unticked when hidden.
    o.modalidad = CmbTip300->isVisibleTo(this) ? CmbTip300->currentText() : QString();
    o.empresaInicial = Txtdato[0]->text();
    o.empresaFinal = Txtdato[1]->text();
    // Empty text becomes 0, which is left for Comprueba to judge.
    o.periodo = Txtdato[3]->text().trimmed().toInt();
    o.desglose = ChkNeg->Value() == 1;
    o.soloDeclarantes = chkMov->isVisibleTo(this) && chkMov->Value() == 1;
    return o;
}

// Fills all five arguments on success. On false they may be only partly filled and must not be
// used.
bool FrmlModelos::prepara(OpcionesEstados &o, long &desde, long &hasta, Sentencia &s, Recordset &rs)
{
    o = Opciones();
    const QString error = ListadoEstados::Comprueba(o, desde, hasta);
    if (!error.isEmpty()) {
        // The first word of the message decides where the focus goes: one that begins with "Debe"
        // leads to the period box, the rest to the initial company. Rewording a message in
        // Comprueba can therefore move the focus.
        ComunI::Mensaje(error, ComunI::vbInformation);
        (error.startsWith(QLatin1String("Debe")) ? Txtdato[3] : Txtdato[0])->setFocus();
        return false;
    }
    s = ListadoEstados::Sentencia_(o, desde, hasta);
    return SalidaListado::Abre(s, Mmain::Valores().ConnModelos, rs);
}

// The rows opened by prepara only prove that there is something to show. The viewer gets the text
// and values of a second statement, derived from the first, and reads it on the same connection.
void FrmlModelos::VistaDatos()
{
    OpcionesEstados o;
    long desde = 0, hasta = 0;
    Sentencia s;
    Recordset rs;
    if (!prepara(o, desde, hasta, s, rs))
        return;
    const Sentencia d = ListadoEstados::SentenciaDatos(o, s);
    auto *v = new FrmVistaP();
    v->Ordat = d.sql;
    v->Parametros = d.parametros;
    v->Ncon = Mmain::Valores().ConnModelos;
    v->Titulo = QStringLiteral("Comprobación de Estado de Modelos");
    v->ColSum = ListadoEstados::ColumnasSuma(o);
    Ventanas::Abre(v, false, false);
}

void FrmlModelos::Imprime(bool vistaPrevia)
{
    OpcionesEstados o;
    long desde = 0, hasta = 0;
    Sentencia s;
    Recordset rs;
    if (!prepara(o, desde, hasta, s, rs))
        return;
    CmbTip->setFocus();
    // Comes after prepara, which works out desde and hasta, and before the report is printed,
    // which needs the values in place.
    ListadoEstados::Formulas(o, desde, hasta);
    MICristal::ImprimeInforme(rs, ListadoEstados::Plantilla(o), vistaPrevia);
}

void FrmlModelos::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Makes Enter walk through the controls: from the state to the modality, or straight to the
// initial company when the modality is hidden, and from chkMov to the data view. Returning true
// stops the key there, so the control does not handle it as well.
bool FrmlModelos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == CmbTip) {
                (CmbTip300->isVisible() ? static_cast<QWidget *>(CmbTip300) : Txtdato[0])->setFocus();
                return true;
            }
            if (o == CmbTip300) {
                Txtdato[0]->setFocus();
                return true;
            }
            if (o == chkMov) {
                VistaDatos();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
