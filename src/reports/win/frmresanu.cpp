/*
 * Asks for a company range, a key and an order, then prints, previews or shows the annual summary
 * of one model. The caller sets Emp and Modelo and then calls Carga, which completes the title and
 * loads the keys of that model. The toolbar and Enter in the key combo lead to EjecutaResumen.
 * There ResumenAnual turns the boxes into one list of values, used for the report, the query and
 * the viewer alike.
 */
#include "reports/win/frmresanu.h"

#include "catalogue/win/ventanas_catalogo.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "reporting/micristal.h"
#include "reports/resumen_anual.h"
#include "ui/win/frmvistap.h"
#include "ui/win/ventanas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

FrmResAnu::FrmResAnu(QWidget *parent) : QWidget(parent)
{
    // The title is left open here because the model is not known yet; Carga adds it.
    const VentanasCatalogo::PartesListado partes =
        VentanasCatalogo::CabeceraListado(this, QStringLiteral("FrmResAnu"), QStringLiteral("Resumen Modelo "), QString());
    Qvtool1 = partes.barra;
    Qvtool1->setBotonVisible(Qvtool::Datos, true);
    Lbllis = partes.titulo;
    QFormLayout *form = partes.rangos;
    QWidget *marco = form->parentWidget();
    TEmpIni = new txtLetras(marco);
    TEmpIni->setObjectName(QStringLiteral("TEmpIni"));
    TEmpFin = new txtLetras(marco);
    TEmpFin->setObjectName(QStringLiteral("TEmpFin"));
    VentanasCatalogo::PreparaCajaEmpresa(TEmpIni, QStringLiteral("1"));
    VentanasCatalogo::PreparaCajaEmpresa(TEmpFin, QStringLiteral("9999"));
    form->addRow(QStringLiteral("Empresa Inicial....."), TEmpIni);
    form->addRow(QStringLiteral("Empresa Final......"), TEmpFin);
    CmbCla = new QComboBox(marco);
    CmbCla->setObjectName(QStringLiteral("CmbCla"));
    form->addRow(QStringLiteral("Clave: ..........."), CmbCla);
    CmbOrden = new QComboBox(marco);
    CmbOrden->setObjectName(QStringLiteral("CmbOrden"));
    CmbOrden->addItems({QStringLiteral("1 - Nif"), QStringLiteral("2 - Nombre ")});
    form->addRow(QStringLiteral("Ordenar por "), CmbOrden);
    CmbCla->installEventFilter(this);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir) EjecutaResumen(false, false);
        else if (ev == Qvtool::EvPantalla) EjecutaResumen(true, false);
        else if (ev == Qvtool::EvDatos) EjecutaResumen(true, true);
        else if (ev == Qvtool::EvCerrar) close();
    });
    resize(460, 260);
}

// Emp and Modelo must be set before this call. With Emp at 0 the range proposed is 1 to 9999; with
// Emp at 25 it is 25 to 25.
void FrmResAnu::Carga()
{
    TEmpIni->setText(Emp ? QString::number(Emp) : QStringLiteral("1"));
    TEmpFin->setText(Emp ? QString::number(Emp) : QStringLiteral("9999"));
    setWindowTitle(QStringLiteral("Resumen Modelo ") + Modelo);
    Lbllis->setText(windowTitle());
    CargaClaves();
    // The first key can only be selected once CargaClaves has filled the combo.
    CmbCla->setCurrentIndex(0);
    CmbOrden->setCurrentIndex(0);
}

void FrmResAnu::CargaClaves()
{
    // Clearing first keeps the keys from being repeated if the window is loaded again.
    CmbCla->clear();
    CmbCla->addItems(ResumenAnual::Claves(Modelo));
}

void FrmResAnu::EjecutaResumen(bool vistaPrevia, bool pantalla)
{
    // The boxes are read once, so the report parameters, the query and the viewer all work with
    // the same selection.
    const QStringList valores =
        ResumenAnual::Valores(TEmpIni->text(), TEmpFin->text(), CmbCla->currentText(), CmbOrden->currentText());
    ResumenAnual::ParametrosInforme(valores);
    Recordset rs;
    try {
        // A false result ends the run with no message from this method.
        if (!ResumenAnual::Ejecuta(Modelo, valores, rs))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return;
    }
    if (pantalla) {
        auto *v = new FrmVistaP();
        // The viewer is given the procedure to run with its named parameters, not the recordset
        // opened above, which on this path only shows whether there is anything to list.
        v->Ordat = QStringLiteral("EXEC ") + ResumenAnual::Procedimiento(Modelo);
        v->ParametrosProcedimiento = ResumenAnual::ParametrosNombrados(valores);
        v->Ncon = Mmain::Valores().ConnModelos;
        // The columns to total depend on the model.
        v->ColSum = ResumenAnual::ColumnasSuma(Modelo);
        v->Titulo = QStringLiteral("Listado Resumen ") + Modelo;
        // Modeless: the method returns while the viewer stays open, hence the heap object.
        Ventanas::Abre(v, false, false);
        return;
    }
    MICristal::ImprimeInforme(rs, ResumenAnual::Plantilla(Modelo), vistaPrevia);
}

void FrmResAnu::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Changes how the key combo reacts to the keyboard. Up goes back to the final company instead of
// to the previous key, and Enter opens the query viewer.
bool FrmResAnu::eventFilter(QObject *o, QEvent *e)
{
    if (o == CmbCla && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Up) {
            TEmpFin->setFocus();
            return true;
        }
        // These keys are swallowed so that they do not change the selected key by accident of
        // navigation.
        if (k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Left || k == Qt::Key_Right
            || k == Qt::Key_Down)
            return true;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EjecutaResumen(true, true);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
