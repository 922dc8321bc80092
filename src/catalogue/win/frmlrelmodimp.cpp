/*
 * Collects a bank, two presentation dates and three switches for the list of returns presented on
 * paper, and sends that list to the preview or the printer. The constructor builds the boxes,
 * Inicia puts the defaults in them, and Listar reads them back through Opciones into one
 * OpcionesPapel. RelacionPapel makes the check, the statement, the formulas and the template from
 * those options, so the window itself holds no rule of the listing. Enter in the bank box and the
 * toolbar buttons both lead to Listar.
 */
#include "catalogue/win/frmlrelmodimp.h"

#include "catalogue/salida_listado.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "reporting/micristal.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

frmLRelModImp::frmLRelModImp(QWidget *parent) : QWidget(parent)
{
    const VentanasCatalogo::PartesListado partes = VentanasCatalogo::CabeceraListado(
        this, QStringLiteral("frmLRelModImp"), QStringLiteral("Relación de Modelos Presentados en papel"), QStringLiteral("Modelos Presentados en papel"));
    Qvtool1 = partes.barra;
    QFormLayout *form = partes.rangos;
    // marco is the group box CabeceraListado made for the form; the boxes are created as its
    // children, so Qt deletes them along with it.
    QWidget *marco = form->parentWidget();
    txtBanco = new txtLetras(marco);
    txtBanco->setObjectName(QStringLiteral("txtBanco"));
    txtBanco->setMaxLength(8);
    txtBanco->setSoloDigitos(true);
    auto *banco = new QWidget(marco);
    auto *lb = new QHBoxLayout(banco);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(txtBanco);
    lb->addWidget(new QLabel(QStringLiteral("(En Blanco Todos los bancos)"), banco));
    form->addRow(QStringLiteral("Banco presentación .................."), banco);
    txtFPIni = new txtFec(marco);
    txtFPIni->setObjectName(QStringLiteral("txtFPIni"));
    txtFPFin = new txtFec(marco);
    txtFPFin->setObjectName(QStringLiteral("txtFPFin"));
    form->addRow(QStringLiteral("Fecha Presentación Inicial........."), txtFPIni);
    form->addRow(QStringLiteral("Fecha Presentación Final..........."), txtFPFin);
    Chkdes = new QvCheck(QStringLiteral("Desglose por entidades ............"), marco);
    Chkdes->setObjectName(QStringLiteral("Chkdes"));
    Chkimp = new QvCheck(QStringLiteral("Mostrar Columna Importe ........"), marco);
    Chkimp->setObjectName(QStringLiteral("Chkimp"));
    ChkOrdEmp = new QvCheck(QStringLiteral("Ordenar por empresa .............."), marco);
    ChkOrdEmp->setObjectName(QStringLiteral("ChkOrdEmp"));
    form->addRow(Chkdes);
    form->addRow(Chkimp);
    form->addRow(ChkOrdEmp);

    connect(txtBanco, &txtLetras::KeyPress, this, [this](int, int &ascii) {
        // Enter runs the preview. ascii is a reference, so setting it to 0 tells the box that the
        // key has been used up.
        if (ascii == 13) {
            ascii = 0;
            Listar(true);
        }
    });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvPantalla) Listar(true);
        else if (ev == Qvtool::EvImprimir) Listar(false);
        else if (ev == Qvtool::EvCerrar) close();
    });
}

void frmLRelModImp::Inicia(const QDate &hoy)
{
    ValoresIniciales(hoy);
}

void frmLRelModImp::ValoresIniciales(const QDate &hoy)
{
    const OpcionesPapel o = RelacionPapel::ValoresIniciales(hoy);
    txtFPIni->setFecha(o.desde);
    txtFPFin->setFecha(o.hasta);
    txtBanco->clear();
    Chkdes->setValue(1);
    Chkimp->setValue(1);
    ChkOrdEmp->setValue(0);
    // The focus moves only when the date box is already on screen.
    if (txtFPIni->isVisible())
        txtFPIni->setFocus();
}

OpcionesPapel frmLRelModImp::Opciones() const
{
    OpcionesPapel o;
    o.banco = txtBanco->text();
    o.desde = txtFPIni->Fecha();
    o.hasta = txtFPFin->Fecha();
    // Only a value of 1 counts as ticked; anything else Value() gives is read as off.
    o.desgloseEntidades = Chkdes->Value() == 1;
    o.columnaImporte = Chkimp->Value() == 1;
    o.etiquetaImporte = Chkimp->Tag();
    o.ordenEmpresa = ChkOrdEmp->Value() == 1;
    return o;
}

void frmLRelModImp::Listar(bool vistaPrevia)
{
    const OpcionesPapel o = Opciones();
    // A failed check ends the listing before the database is touched.
    const QString error = RelacionPapel::Comprueba(o);
    if (!error.isEmpty()) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return;
    }
    // This text is a notice, not a refusal: the listing goes on after it.
    if (const QString fuera = RelacionPapel::ModelosFuera(); !fuera.isEmpty())
        ComunI::Mensaje(fuera, ComunI::vbInformation);
    Recordset rs;
    if (!SalidaListado::Abre(RelacionPapel::Sentencia_(o), Mmain::Valores().ConnModelos, rs))
        return;
    if (txtFPIni->isVisible())
        txtFPIni->setFocus();
    // The same o has built the statement and now feeds formulas and template, so the three agree
    // even if a box changes meanwhile. The formulas are set before the report runs.
    RelacionPapel::Formulas(o);
    MICristal::ImprimeInforme(rs, RelacionPapel::Plantilla(o), vistaPrevia);
}

void frmLRelModImp::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}
