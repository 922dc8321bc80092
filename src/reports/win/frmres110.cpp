/*
 * Asks for a company range and a period, then prints, previews or shows on screen either the
 * summary of the model or the returns still pending. The caller sets Emp, Pend, Mensu and Anu and
 * then calls Carga, which arranges the boxes for the chosen mode and proposes a period. The
 * toolbar and the Enter key both lead to Ejecuta, where Pend picks EjecutaResumen or
 * ListaPendientes. Each of these checks the boxes, runs its query, and passes the result to the
 * report or a query to the viewer.
 */
#include "reports/win/frmres110.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/salida_listado.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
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

namespace {

// The quarter that contains today, not the one before: February gives (2 - 1) / 3 + 1 = 1 and
// December gives 11 / 3 + 1 = 4.
int trimestre(const QDate &hoy) { return (hoy.month() - 1) / 3 + 1; }
// The month due: the one before today's, December in January.
int mesAnterior(const QDate &hoy) { return hoy.month() == 1 ? 12 : hoy.month() - 1; }

// Blanks around the number are accepted. Empty or non-numeric text returns false and leaves n at
// 0.
bool entero(const QString &t, int &n)
{
    bool ok = false;
    n = t.trimmed().toInt(&ok);
    return ok;
}

}

// Only creates and wires the controls. Labels, proposed periods and hidden boxes depend on the
// public values, which are not set yet, so they are left to Carga.
FrmRes110::FrmRes110(QWidget *parent) : QWidget(parent)
{
    const VentanasCatalogo::PartesListado partes =
        VentanasCatalogo::CabeceraListado(this, QStringLiteral("FrmRes110"), QStringLiteral("Resumen modelo 111"), QString());
    Qvtool1 = partes.barra;
    Qvtool1->setBotonVisible(Qvtool::Datos, true);
    Lbllis = partes.titulo;
    Lbllis->setObjectName(QStringLiteral("Lbllis"));
    QFormLayout *form = partes.rangos;
    // The boxes are children of the widget that holds the form layout; Carga relies on this to
    // find the layout again through the parent of CmbTip.
    QWidget *marco = form->parentWidget();
    CmbTip = new QComboBox(marco);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    CmbTip->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip);
    const char *etiquetas[] = {"Empresa Inicial.....", "Empresa Final......"};
    for (int i = 0; i < 2; ++i) {
        Txtdato[i] = new txtLetras(marco);
        Txtdato[i]->setObjectName(QStringLiteral("Txtdato%1").arg(i));
        Txtdato[i]->setIndex(i);
        VentanasCatalogo::PreparaCajaEmpresa(Txtdato[i], i == 0 ? QStringLiteral("1") : QStringLiteral("9999"));
        form->addRow(QString::fromUtf8(etiquetas[i]), Txtdato[i]);
    }
    auto periodo = [marco](const char *nombre) {
        auto *t = new txtLetras(marco);
        t->setObjectName(QString::fromLatin1(nombre));
        // The box limits typing to two digits; whether the number is a real month or quarter is
        // checked when the listing is run.
        t->setSoloDigitos(true);
        t->setMaxLength(2);
        return t;
    };
    txtTriini = periodo("txtTriini");
    TxtTriFin = periodo("TxtTriFin");
    Label1_2 = new QLabel(marco);
    Label1_2->setObjectName(QStringLiteral("Label1_2"));
    Label1_3 = new QLabel(marco);
    Label1_3->setObjectName(QStringLiteral("Label1_3"));
    form->addRow(Label1_2, txtTriini);
    form->addRow(Label1_3, TxtTriFin);
    ChkModPag = new QvCheck(QStringLiteral("Modelo por página ......"), marco);
    ChkModPag->setObjectName(QStringLiteral("ChkModPag"));
    form->addRow(ChkModPag);

    // A change by the user proposes new periods from today's date, replacing whatever had been
    // typed.
    connect(CmbTip, &QComboBox::currentIndexChanged, this, [this] { CambiaTipo(); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir) Ejecuta(false, false);
        else if (ev == Qvtool::EvPantalla) Ejecuta(true, false);
        else if (ev == Qvtool::EvDatos) Ejecuta(true, true);
        else if (ev == Qvtool::EvCerrar) close();
    });
    TxtTriFin->installEventFilter(this);
    ChkModPag->installEventFilter(this);
    resize(460, 300);
}

// The public values must be set before this call, as they decide which boxes are shown and which
// range is proposed.
void FrmRes110::Carga(const QDate &hoy)
{
    ChkModPag->setVisible(Pend);
    if (Pend) {
        // In pending mode the caller has already chosen the kind through Mensu and Anu, so the
        // combo is locked.
        CmbTip->setEnabled(false);
        {
            // The kind shown is the kind listed; an annual list has none.
            const QSignalBlocker b(CmbTip);
            CmbTip->setCurrentIndex(Mensu ? 0 : 1);
            // Hiding the whole row removes the label together with the combo.
            if (auto *form = qobject_cast<QFormLayout *>(CmbTip->parentWidget()->layout()))
                form->setRowVisible(CmbTip, !Anu);
        }
        setWindowTitle(QStringLiteral("Modelos Trimestrales Pendientes de Generar"));
        Label1_2->setText(QStringLiteral("Trimestre ................."));
        // The pending listing covers a single period, so only the first period box is used.
        Label1_3->hide();
        TxtTriFin->hide();
        if (Anu) {
            setWindowTitle(QStringLiteral("Modelos Anuales Pendientes de Generar"));
            Label1_2->hide();
            txtTriini->hide();
            ChkModPag->setChecked(true);
        } else if (Mensu) {
            Label1_2->setText(QStringLiteral("Mes ......................."));
            // In January this proposes 12, in May 4.
            txtTriini->setText(QString::number(mesAnterior(hoy)));
            setWindowTitle(QStringLiteral("Modelos Mensuales Pendientes de Generar"));
        } else {
            txtTriini->setText(QString::number(trimestre(hoy)));
        }
    } else {
        // With the signal blocked, CambiaTipo runs once and with the date given to Carga;
        // otherwise the index change would first run it with the current date.
        const QSignalBlocker b(CmbTip);
        CmbTip->setCurrentIndex(1);
        CambiaTipo(hoy);
    }
    // A company given by the caller fills both ends of the range; 0 proposes 1 to 9999.
    Txtdato[0]->setText(Emp ? QString::number(Emp) : QStringLiteral("1"));
    Txtdato[1]->setText(Emp ? QString::number(Emp) : QStringLiteral("9999"));
    // Copied last, because the branches above may have changed the window title.
    Lbllis->setText(windowTitle());
    // From here on CambiaTipo may move the focus; during loading it must not.
    cargada_ = true;
}

// Proposes one period as both start and end. On a day in May, the monthly kind gives 4 to 4 and
// the quarterly kind 2 to 2.
void FrmRes110::CambiaTipo(const QDate &hoy)
{
    if (CmbTip->currentIndex() == 0) {
        Label1_2->setText(QStringLiteral("Mes Inicial................"));
        Label1_3->setText(QStringLiteral("Mes Final................."));
        txtTriini->setText(QString::number(mesAnterior(hoy)));
    } else {
        Label1_2->setText(QStringLiteral("Trimestre Inicial........."));
        Label1_3->setText(QStringLiteral("Trimestre final..........."));
        txtTriini->setText(QString::number(trimestre(hoy)));
    }
    TxtTriFin->setText(txtTriini->text());
    // The focus moves only when the user changes the kind in a window already loaded and on
    // screen.
    if (cargada_ && Txtdato[0]->isVisible())
        Txtdato[0]->setFocus();
}

// LeeRango answers with an error text, empty when the range is good. On an error the user is told
// and false makes the caller stop.
bool FrmRes110::leeRango(long &desde, long &hasta)
{
    const QString error = SalidaListado::LeeRango(Txtdato[0]->text(), Txtdato[1]->text(), desde, hasta);
    if (!error.isEmpty()) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        Txtdato[0]->setFocus();
        return false;
    }
    return true;
}

void FrmRes110::Ejecuta(bool vistaPrevia, bool pantalla)
{
    if (Pend)
        ListaPendientes(vistaPrevia, pantalla);
    else
        EjecutaResumen(vistaPrevia, pantalla);
}

void FrmRes110::EjecutaResumen(bool vistaPrevia, bool pantalla)
{
    Resumen111::Opciones o;
    if (!leeRango(o.desde, o.hasta))
        return;
    // With the end box hidden, the range is the single period of the first box.
    if (TxtTriFin->isHidden())
        TxtTriFin->setText(txtTriini->text());
    // The limit follows the kind: an end period of 5 is accepted for months and refused for
    // quarters.
    const int maximo = CmbTip->currentIndex() == 0 ? 12 : 4;
    if (!entero(txtTriini->text(), o.periodoInicial) || !entero(TxtTriFin->text(), o.periodoFinal) || o.periodoInicial < 0
        || o.periodoFinal > maximo) {
        ComunI::Mensaje(QStringLiteral("Periodo no válido"), ComunI::vbInformation);
        txtTriini->setFocus();
        return;
    }
    o.mensu = CmbTip->currentIndex() == 0 ? QStringLiteral("M") : QStringLiteral("T");
    // The progress notice stays up until it is switched off, so each way out below, including the
    // SQL error, switches it off, and does so before any message, viewer or report appears.
    Mmain::Progreso(true, QStringLiteral("Cargando datos informe ..."));
    try {
        const Sentencia s = Resumen111::Consulta(o);
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
        Txtdato[0]->setFocus();
        if (rs.Eof()) {
            Mmain::Progreso(false, QString());
            ComunI::Mensaje(QStringLiteral("No existen datos del modelo 111"), ComunI::vbInformation);
            return;
        }
        if (pantalla) {
            // Shown modally: the viewer ends with this call.
            FrmVistaP v;
            // The viewer receives the query text, its parameters and the connection, not the open
            // recordset, which on this path only served to find out whether there are rows.
            v.Ordat = s.sql;
            v.Parametros = s.parametros;
            v.Ncon = Mmain::Valores().ConnModelos;
            v.Titulo = windowTitle();
            Mmain::Progreso(false, QString());
            Ventanas::Abre(&v, true, false);
            return;
        }
        Resumen111::Formulas(o);
        // The report is fed with the rows that FilasInforme makes from the recordset, not with the
        // recordset itself.
        Recordset filas = Resumen111::FilasInforme(rs);
        Mmain::Progreso(false, QString());
        MICristal::ImprimeInforme(filas, Resumen111::kPlantilla, vistaPrevia);
    } catch (const ErrorSql &) {
        Mmain::Progreso(false, QString());
    }
}

// Lists the returns pending for one month, one quarter or the year. A wrong range or period stops
// it before anything is prepared.
void FrmRes110::ListaPendientes(bool vistaPrevia, bool pantalla)
{
    Pendientes111::Opciones o;
    if (!leeRango(o.desde, o.hasta))
        return;
    o.mensu = Mensu;
    o.anu = Anu;
    o.modeloPorPagina = ChkModPag->isChecked();
    o.titulo = windowTitle();
    // The annual list has no period, so the box is not read. Otherwise 1 to 12 is accepted for
    // months and 1 to 4 for quarters.
    if (!Anu && (!entero(txtTriini->text(), o.periodo) || o.periodo < 1 || o.periodo > (Mensu ? 12 : 4))) {
        ComunI::Mensaje(QStringLiteral("Periodo no válido"), ComunI::vbInformation);
        txtTriini->setFocus();
        return;
    }
    // A model whose flag the companies' program lacks is not pending anywhere: said once.
    const QString apli = Mmain::Valores().Apli;
    // This is only a notice: the listing goes on after it.
    if (const QString fuera = CatalogoModelos::AvisoMarcasQueFaltan(CatalogoModelos::DeAplicacion(apli), apli); !fuera.isEmpty())
        ComunI::Mensaje(fuera, ComunI::vbInformation);
    try {
        // Prepara has to run first. Consulta and ConsultaPantalla take no options, so the chosen
        // range and period reach them only through what Prepara has set up.
        Pendientes111::Prepara(o);
        const Sentencia s = Pendientes111::Consulta();
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnQvinto);
        if (rs.Eof()) {
            ComunI::Mensaje(QStringLiteral("No hay modelos pendientes de generar"), ComunI::vbInformation);
            return;
        }
        if (pantalla) {
            // The screen has its own query, separate from the one that feeds the report; the first
            // one is still opened to detect an empty list.
            const Sentencia p = Pendientes111::ConsultaPantalla();
            // This viewer is modeless and outlives the method, so it is created on the heap,
            // unlike the modal one in EjecutaResumen.
            auto *v = new FrmVistaP();
            v->Ordat = p.sql;
            v->Parametros = p.parametros;
            v->Ncon = Mmain::Valores().ConnQvinto;
            v->Titulo = windowTitle();
            Ventanas::Abre(v, false, false);
            return;
        }
        Pendientes111::Formulas(o);
        MICristal::ImprimeInforme(rs, Pendientes111::kPlantilla, vistaPrevia);
    } catch (const ErrorSql &) {
    }
}

// A plain QWidget does not close on Escape as a QDialog does, so it is handled here.
void FrmRes110::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Enter in the last box runs the listing. In the summary that is the end period, which opens the
// preview; in pending mode it is the check box, which opens the query viewer. The check box is
// hidden outside pending mode.
bool FrmRes110::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == TxtTriFin && !Pend) {
                Ejecuta(true, false);
                return true;
            }
            if (o == ChkModPag) {
                Ejecuta(true, true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
