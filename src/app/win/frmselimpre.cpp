/*
 * Lists printers in a table and stores the name of the chosen one in the ini file under Confi,
 * NomImpre. The constructor fills the table and marks the stored printer; Acepta, reached by
 * double click or by the Grabar button, saves the current row and closes. With an empty list a
 * notice takes the place of the table and Grabar is disabled.
 */
#include "app/win/frmselimpre.h"
#include "app/mmain.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "ui/controls/qvtool.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

FrmSelImpre::FrmSelImpre(QWidget *parent, const QStringList &impresoras) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSelImpre"));
    setWindowTitle(QStringLiteral("Seleccione la Impresora para Imprimir los Modelos"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // Of the buttons Qvtool has, only the two answered by the handler at the end of the
    // constructor stay visible.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Grabar || b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);
    auto *titulo = new QLabel(QStringLiteral("Selección de Impresora"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *marco = new QGroupBox(QStringLiteral("Impresoras  Disponibles "), this);
    auto *lm = new QVBoxLayout(marco);
    FlexImp = new QTableWidget(marco);
    FlexImp->setObjectName(QStringLiteral("FlexImp"));
    FlexImp->setColumnCount(2);
    FlexImp->setHorizontalHeaderLabels({QStringLiteral("Sel "), QStringLiteral(" Nombre Impresora")});
    FlexImp->horizontalHeader()->setStretchLastSection(true);
    FlexImp->setColumnWidth(0, 40);
    FlexImp->verticalHeader()->setVisible(false);
    FlexImp->setSelectionBehavior(QAbstractItemView::SelectRows);
    FlexImp->setSelectionMode(QAbstractItemView::SingleSelection);
    FlexImp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lm->addWidget(FlexImp);
    l->addWidget(marco);

    const QString elegida = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomImpre"), Mmain::IniKardo());
    // A list passed by the caller replaces the system's; an empty one means asking the system, so
    // passing an empty list does not force the notice.
    const QStringList lista = impresoras.isEmpty() ? Impresoras() : impresoras;
    int marcada = -1;
    for (const QString &p : lista) {
        const int fila = FlexImp->rowCount();
        FlexImp->insertRow(fila);
        auto *marca = new QTableWidgetItem;
        // The match is exact, including case. A stored printer that is no longer in the list gets
        // no mark, and marcada stays at -1.
        if (!elegida.isEmpty() && elegida == p) {
            marca->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
            marcada = fila;
        }
        FlexImp->setItem(fila, 0, marca);
        FlexImp->setItem(fila, 1, new QTableWidgetItem(p));
    }
    // Making the stored printer the current row lets Grabar confirm it at once. The icon only
    // shows the stored choice: Acepta reads the current row, so moving to another row changes what
    // is saved although the icon stays put.
    if (marcada >= 0)
        FlexImp->setCurrentCell(marcada, 1);
    LblSinImpresoras = new QLabel(QStringLiteral("No hay ninguna impresora instalada en este equipo. Instálela en el sistema "
                                                 "para imprimir; mientras tanto, los listados se muestran en pantalla, desde "
                                                 "donde pueden exportarse a Pdf."),
                                  marco);
    LblSinImpresoras->setObjectName(QStringLiteral("LblSinImpresoras"));
    LblSinImpresoras->setWordWrap(true);
    lm->addWidget(LblSinImpresoras);
    // Table and notice are shown by opposite conditions on the same list, so exactly one of them
    // appears.
    LblSinImpresoras->setVisible(lista.isEmpty());
    FlexImp->setVisible(!lista.isEmpty());
    Qvtool1->boton(Qvtool::Grabar)->setEnabled(!lista.isEmpty());
    connect(FlexImp, &QTableWidget::cellDoubleClicked, this, [this] { Acepta(); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar) Acepta();
        else if (ev == Qvtool::EvCerrar) close();
    });
    resize(520, 320);
}

QStringList FrmSelImpre::Impresoras() { return QPrinterInfo::availablePrinterNames(); }

void FrmSelImpre::Acepta()
{
    const int fila = FlexImp->currentRow();
    // currentRow is -1 when no cell is current; the pointer then stays null and the user is asked
    // to choose, with the window left open and nothing written.
    QTableWidgetItem *it = fila >= 0 ? FlexImp->item(fila, 1) : nullptr;
    if (!it || it->text().isEmpty()) {
        ComunI::Mensaje(QStringLiteral("Debe seleccionar la impresora"), 0);
        FlexImp->setFocus();
        return;
    }
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NomImpre"), it->text(), Mmain::IniKardo());
    close();
}

void FrmSelImpre::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) { close(); return; }
    QWidget::keyPressEvent(e);
}
