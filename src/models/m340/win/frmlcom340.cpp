/*
 * Window that checks the 340 of one company by listing journal entries excluded from the model or
 * included in it. Accepting a company loads its periods and enables the period and list type
 * boxes; Enter then leads from one to the other and on to the listing, which the toolbar also
 * starts. CargaPeriodos sets the accepted company and whether its periods are quarters, and
 * Listado depends on both, so a company has to be accepted first. The rows come from a stored
 * procedure run on that company's connection.
 */
#include "models/m340/win/frmlcom340.h"

#include "common/empresas.h"
#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Listado creates and runs the procedure under this one name; the two calls have to agree.
const QString kProcedimiento = QStringLiteral("SPlstapun340");

QString mesMayuscula(int mes)
{
    // The locale may give the name in lower case, as Spanish does. The test protects the access to
    // the first character when the name is empty.
    QString m = QLocale().standaloneMonthName(mes, QLocale::LongFormat);
    if (!m.isEmpty())
        m[0] = m.at(0).toUpper();
    return m;
}

QString importe(const Valor &v)
{
    // A null amount counts as zero, so its cell shows 0 with two decimals instead of staying
    // blank.
    const double d = QvaRCom::NuloACero(v).aNumero();
    return QLocale().toString(d, 'f', 2);
}

}

FrmLcom340::FrmLcom340(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLcom340"));
    setWindowTitle(QStringLiteral("Comprobación del modelo 340"));

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    // Leaves only the close and print buttons visible; print gets another text below because it
    // lists in the grid.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Cerrar || b == Qvtool::Imprimir);
    Qvtool1->boton(Qvtool::Imprimir)->setText(QStringLiteral("Pantalla"));
    Qvtool1->boton(Qvtool::Imprimir)->setToolTip(QStringLiteral("Listado por pantalla"));
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir) {
            Listado();
            Grid->setFocus();
        } else if (ev == Qvtool::EvCerrar) {
            close();
        }
    });

    auto *cabecera = new QLabel(QStringLiteral("Comprobación del modelo 340"), this);
    QFont f = cabecera->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cabecera->setFont(f);

    auto *marcoEmp = new QGroupBox(QStringLiteral("Empresa"), this);
    auto *le = new QHBoxLayout(marcoEmp);
    le->addWidget(new QLabel(QStringLiteral("Empresa...."), marcoEmp));
    Txtemp = new txtLetras(marcoEmp);
    Txtemp->setObjectName(QStringLiteral("Txtemp"));
    Txtemp->setMaxLength(4);
    Txtemp->setLupa(true);
    Txtemp->setTeclaEnter(false);
    le->addWidget(Txtemp);
    LblNemp = new QLabel(marcoEmp);
    LblNemp->setObjectName(QStringLiteral("LblNemp"));
    le->addWidget(LblNemp, 1);
    connect(Txtemp, &CajaFamilia::KeyPress, this, [this](int, int &ascii) {
        // Only Enter (13) accepts the company. ascii is a reference, so setting it to 0 hands the
        // change back to the sender of the signal.
        if (ascii != 13)
            return;
        ascii = 0;
        if (CompruebaDatos(false))
            CargaPeriodos();
    });
    connect(Txtemp, &CajaFamilia::Lupa, this, [this](int) {
        Txtemp->clear();
        if (CompruebaDatos(false))
            CargaPeriodos();
    });

    Frautil = new QGroupBox(this);
    Frautil->setObjectName(QStringLiteral("Frautil"));
    auto *fo = new QFormLayout(Frautil);
    cmbMes = new QComboBox(Frautil);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    // The filter brings the key presses of both combos to eventFilter, where Enter moves on to the
    // next step.
    cmbMes->installEventFilter(this);
    fo->addRow(QStringLiteral("Mes a comprobar.."), cmbMes);
    CmbTip = new QComboBox(Frautil);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    // The order matters: Listado turns index 1 into S and any other index into N.
    CmbTip->addItems({QStringLiteral("Excluidos del modelo"), QStringLiteral("Incluidos en el modelo")});
    CmbTip->setCurrentIndex(0);
    CmbTip->installEventFilter(this);
    fo->addRow(QStringLiteral("Tipo de Listado.."), CmbTip);
    // Stays disabled until CargaPeriodos has filled the periods.
    Frautil->setEnabled(false);

    // The seven columns follow the order of the cells built in Listado, which also picks the
    // right-aligned ones by number.
    Grid = new QTableWidget(0, 7, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Apte"), QStringLiteral("Tipo"), QStringLiteral("Fecha"),
                                     QStringLiteral("Base"), QStringLiteral("%"), QStringLiteral("Cuota"),
                                     QStringLiteral("Declarado")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setStretchLastSection(true);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(marcoEmp, 1);
    arriba->addWidget(Frautil, 1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Qvtool1);
    l->addWidget(cabecera);
    l->addLayout(arriba);
    l->addWidget(Grid, 1);
    resize(820, 560);
}

bool FrmLcom340::CompruebaDatos(bool con340)
{
    // With con340 false only the company is checked; with true a stored 340 for the chosen period
    // is required too. The label takes the Tag property of the box only after the company check
    // has passed.
    if (!ComunMod::CompruebaEmpresa(Txtemp, true))
        return false;
    LblNemp->setText(Txtemp->property("Tag").toString());
    if (!con340)
        return true;
    const ValoresPrograma &v = Mmain::Valores();
    const long emp = Txtemp->text().trimmed().toLong();
    // Rows count from 0 and periods from 1, so the third row is period 3: March, or the third
    // quarter when trimestral_ is set.
    const int periodo = cmbMes->currentIndex() + 1;
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod340 WHERE emp = ? AND apli = ? AND ano = ? AND per = ?"),
                               {qint64(emp), v.Apli, Edition::actual().ano(), periodo}, v.ConnModelos))
        return true;
    const QString texto = trimestral_ ? QStringLiteral("Trimestre: ") + QString::number(periodo) + QStringLiteral("T")
                                      : QStringLiteral("mes de ") + mesMayuscula(periodo);
    ComunI::Mensaje(QStringLiteral("La Empresa ") + QString::number(emp) + QStringLiteral(" NO tiene generado el\r\n\r\nmodelo 340 en el ")
                        + texto,
                    ComunI::vbInformation);
    // Rows of an earlier listing would otherwise stay on screen under a period that has no 340.
    vaciaGrid();
    return false;
}

void FrmLcom340::CargaPeriodos()
{
    const ValoresPrograma &v = Mmain::Valores();
    // Keeps the accepted number, so that Listado can tell when the box has been changed since.
    empresa_ = Txtemp->text().trimmed().toLong();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_tip300 FROM empconta WHERE apli = ? AND emp_cod = ?"), {v.Apli, qint64(empresa_)},
                   v.ConnOrigen);
    // Only T makes the periods quarterly; a missing row or a null value falls back to months.
    trimestral_ = !rs.Eof() && QvaRCom::NuloACadena(rs.campo(0)).trimmed() == QLatin1String("T");
    ModSQL::CierraRs(rs);
    // Drops the periods of the company loaded before, which may have been of the other kind.
    cmbMes->clear();
    if (trimestral_) {
        for (int t = 1; t <= 4; ++t)
            cmbMes->addItem(QStringLiteral("%1T - %1º Trimestre").arg(t));
        cmbMes->setCurrentIndex(QvaRCom::PeriodoActual(QDate::currentDate(), Edition::actual().ano(), false, QString()) - 1);
    } else {
        for (int m = 1; m <= 12; ++m)
            cmbMes->addItem(mesMayuscula(m));
        cmbMes->setCurrentIndex(QDate::currentDate().month() - 1);
    }
    // The returned connection is not kept here: for this same company Listado takes ConnEmpresa,
    // and it calls ConexionApp only for another number.
    Mmain::ConexionApp(empresa_);
    Frautil->setEnabled(true);
    cmbMes->setFocus();
}

void FrmLcom340::vaciaGrid() { Grid->setRowCount(0); }

void FrmLcom340::Listado()
{
    // Without a company accepted there is no period to check.
    if (empresa_ == 0 || cmbMes->count() == 0) {
        ComunI::Mensaje(QStringLiteral("Seleccione la empresa a comprobar"), ComunI::vbInformation);
        return;
    }
    if (!CompruebaDatos(true))
        return;
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const int periodo = cmbMes->currentIndex() + 1;
    // The procedure gets the period as its closing date: for a monthly company, period 2 of 2015
    // becomes 28/02/2015.
    const QDate fin = trimestral_ ? QvaRCom::FechaPeriodo(periodo, ano, false, QString(), false)
                                  : QvaRCom::UltimoDiaMes(QDate(ano, periodo, 1));
    // The journal of the company being checked, also when the box was changed without Enter.
    const long emp = Txtemp->text().trimmed().toLong();
    const QString conn = emp == empresa_ ? v.ConnEmpresa : Mmain::ConexionApp(emp);
    // The procedure has to exist on this connection before it is run. If it cannot be created the
    // listing ends here, and the grid keeps its earlier rows.
    if (!ComunI::CreaProcedimiento(kProcedimiento, conn, true, QStringLiteral("C")))
        return;
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, conn, kProcedimiento,
                                    {{QStringLiteral("fecha"), fin},
                                     {QStringLiteral("tipo"), CmbTip->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N")},
                                     {QStringLiteral("ejercicio"), QString::number(ano)}});
    vaciaGrid();
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = Grid->rowCount();
        Grid->insertRow(f);
        const QDate fecha = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("dia_fecha")));
        const QDate cierre = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("cierre")));
        // The cells follow the column order of the grid. Zero dates become blank cells, so an
        // entry without a closing date shows nothing under Declarado.
        const QStringList celdas{QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("dia_asien"))).entero()),
                                 QvaRCom::NuloACadena(rs.campo(QStringLiteral("tipo"))),
                                 QvaRCom::EsFechaCero(fecha) ? QString() : fecha.toString(QStringLiteral("dd/MM/yy")),
                                 importe(rs.campo(QStringLiteral("basefac"))),
                                 QLocale().toString(QvaRCom::NuloACero(rs.campo(QStringLiteral("dia_iva"))).aNumero(), 'f', 2),
                                 importe(rs.campo(QStringLiteral("cuotaf"))),
                                 QvaRCom::EsFechaCero(cierre) ? QString() : cierre.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < celdas.size(); ++c) {
            auto *it = new QTableWidgetItem(celdas.at(c));
            // Base, rate and quota are the numeric columns; moving a column means changing these
            // indexes too.
            if (c == 3 || c == 4 || c == 5)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item, so it is not deleted here.
            Grid->setItem(f, c, it);
        }
    }
    // An empty result is answered with a message, so that the blank grid is not taken for a
    // listing that did not run.
    if (Grid->rowCount() == 0)
        ComunI::Mensaje(QStringLiteral("Comprobación del Modelo 340 Correcto"), ComunI::vbInformation);
}

void FrmLcom340::keyReleaseEvent(QKeyEvent *e)
{
    // Escape closes the window when the key is released; other keys go on to the base class.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

bool FrmLcom340::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Covers both the main and the keypad Enter. Returning true consumes the key, so the combo
        // does not handle it as well; other keys and objects go on to the base class.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == cmbMes) {
                CmbTip->setFocus();
                return true;
            }
            if (o == CmbTip) {
                Listado();
                Grid->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
