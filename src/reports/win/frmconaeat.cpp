/*
 * Lists the companies whose return of a model was sent, and opens the agency's copy for each
 * ticked one. Muestra creates the window and calls Carga, which sets the filters and fills the
 * list; later edits of the period or its type reload it through CargaLista. Ticks decide whether
 * the consult button is enabled, and ConsultaMarcados walks them in list order. The flag cargando_
 * keeps the filter signals from querying while Carga is still setting the boxes.
 */
#include "reports/win/frmconaeat.h"

#include "common/consulta_web.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "reports/consulta_presentados.h"
#include "ui/win/ventanas.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariantMap>

FrmConAeat::FrmConAeat(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmConAeat"));
    setWindowTitle(QStringLiteral("Copia Electrónica de modelos en la página de la Aeat"));
    auto *l = new QVBoxLayout(this);

    auto *fm = new QGroupBox(QStringLiteral("Modelo "), this);
    auto *g = new QGridLayout(fm);
    g->addWidget(new QLabel(QStringLiteral("Modelo: "), fm), 0, 0);
    Lblmodelo = new QLabel(fm);
    Lblmodelo->setObjectName(QStringLiteral("Lblmodelo"));
    g->addWidget(Lblmodelo, 0, 1);
    auto *lmod = new QLabel(QStringLiteral("Modalidad.............."), fm);
    lmod->setObjectName(QStringLiteral("LblModalidad"));
    g->addWidget(lmod, 1, 0);
    CmbTip300 = new QComboBox(fm);
    CmbTip300->setObjectName(QStringLiteral("CmbTip300"));
    CmbTip300->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    g->addWidget(CmbTip300, 1, 1);
    LblnomPer = new QLabel(fm);
    LblnomPer->setObjectName(QStringLiteral("LblnomPer"));
    g->addWidget(LblnomPer, 2, 0);
    txtTrimestre = new QLineEdit(fm);
    txtTrimestre->setObjectName(QStringLiteral("txtTrimestre"));
    txtTrimestre->setAlignment(Qt::AlignRight);
    txtTrimestre->setMaximumWidth(60);
    g->addWidget(txtTrimestre, 2, 1);
    g->setColumnStretch(2, 1);
    l->addWidget(fm);

    auto *fe = new QGroupBox(QStringLiteral("Empresas "), this);
    auto *le = new QHBoxLayout(fe);
    ListView1 = new QTreeWidget(fe);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    // The 2020 edition keeps no filing code.
    QStringList columnas{QStringLiteral("Empresa"), QStringLiteral("Cif"), QStringLiteral("Nombre")};
    // The fourth column exists only outside the 2020 edition, so each access to column 3 for the
    // filing code depends on this same test.
    if (!Edition::actual().es2020())
        columnas << QStringLiteral("Csv");
    ListView1->setHeaderLabels(columnas);
    ListView1->header()->resizeSection(0, 80);
    ListView1->header()->resizeSection(1, 100);
    ListView1->header()->resizeSection(2, 260);
    le->addWidget(ListView1, 1);
    auto *lb = new QVBoxLayout;
    CmdMarca = new QPushButton(QStringLiteral("+"), fe);
    CmdMarca->setObjectName(QStringLiteral("CmdMarca"));
    CmdMarca->setToolTip(QStringLiteral("Marcar todas las empresas"));
    CmdDesmar = new QPushButton(QStringLiteral("-"), fe);
    CmdDesmar->setObjectName(QStringLiteral("CmdDesmar"));
    CmdDesmar->setToolTip(QStringLiteral("Desmarcar todas las empresas"));
    lb->addWidget(CmdMarca);
    lb->addWidget(CmdDesmar);
    lb->addStretch();
    le->addLayout(lb);
    l->addWidget(fe, 1);

    auto *fc = new QGroupBox(QStringLiteral("Consideraciones"), this);
    auto *lc = new QVBoxLayout(fc);
    auto *nota = new QLabel(QStringLiteral("Si se muestra el siguiente mensaje, pinchar en él para permitir la consulta"), fc);
    nota->setWordWrap(true);
    lc->addWidget(nota);
    l->addWidget(fc);

    auto *bot = new QHBoxLayout;
    bot->addStretch();
    CmdSig = new QPushButton(QStringLiteral("&Consultar"), this);
    CmdSig->setObjectName(QStringLiteral("CmdSig"));
    Cmdcerrar = new QPushButton(QStringLiteral("&Salir"), this);
    Cmdcerrar->setObjectName(QStringLiteral("Cmdcerrar"));
    bot->addWidget(CmdSig);
    bot->addWidget(Cmdcerrar);
    l->addLayout(bot);

    // The period box is prepared first, because the type decides its caption and limits. The list
    // is then reloaded only for a period from 1 to 12, which covers both months and quarters.
    connect(CmbTip300, &QComboBox::currentIndexChanged, this, [this] {
        PreparaPeriodo();
        const int p = periodo();
        if (!cargando_ && p >= 1 && p <= 12)
            CargaLista();
    });
    // Reloads at each edit without a button: typing 12 queries first for 1 and then for 12. An
    // empty box reads as 0 and leaves the current list standing.
    connect(txtTrimestre, &QLineEdit::textChanged, this, [this] {
        const int p = periodo();
        if (!cargando_ && p >= 1 && p <= 12)
            CargaLista();
    });
    // Fires for ticks made by the user. Code that changes many rows blocks this signal and
    // refreshes the button itself.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this] { CmdSig->setEnabled(HayMarcadas()); });
    // A double click anywhere on the row flips its tick, and this goes through itemChanged too.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *it) {
        if (it)
            it->setCheckState(0, it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(CmdMarca, &QPushButton::clicked, this, [this] { MarcaTodos(true); });
    connect(CmdDesmar, &QPushButton::clicked, this, [this] { MarcaTodos(false); });
    connect(CmdSig, &QPushButton::clicked, this, &FrmConAeat::ConsultaMarcados);
    connect(Cmdcerrar, &QPushButton::clicked, this, &QWidget::close);
    CmdSig->setEnabled(false);
    resize(620, 480);
}

// Empty or non-numeric text gives 0, which callers treat as no period.
int FrmConAeat::periodo() const
{
    bool ok = false;
    const int p = txtTrimestre->text().trimmed().toInt(&ok);
    return ok ? p : 0;
}

// Needs the public values set. The boxes are filled under cargando_, so their change signals do
// not query with half-set filters; the load follows explicitly.
void FrmConAeat::Carga()
{
    cargando_ = true;
    Lblmodelo->setText(Modelo);
    txtTrimestre->setText(Per ? QString::number(Per) : QString());
    // Index 0 is monthly and 1 quarterly. Any Mensu303 other than "M" selects quarterly.
    CmbTip300->setCurrentIndex(Mensu303 == QLatin1String("M") ? 0 : 1);
    PreparaPeriodo();
    cargando_ = false;
    const int p = periodo();
    if (p >= 1 && p <= 12)
        CargaLista();
    // A company given by the caller fixes the question: the period and its type can no longer be
    // changed, and the rows loaded so far are ticked. With Emp 0 the user chooses.
    if (Emp != 0) {
        txtTrimestre->setEnabled(false);
        CmbTip300->setEnabled(false);
        MarcaTodos(true);
    }
    // A model without a period has its box hidden. With Per 0 the range test above skipped the
    // load, so it is done here. isHidden reads the box's own flag and does not depend on the
    // window being on screen.
    if (txtTrimestre->isHidden())
        CargaLista();
}

// Shapes the filter row from what ConsultaPresentados says about the model. An empty caption means
// that the model has no period, so both caption and box disappear.
void FrmConAeat::PreparaPeriodo()
{
    const auto p = ConsultaPresentados::PreparaPeriodo(Modelo, CmbTip300->currentIndex() == 0);
    const bool conPeriodo = !p.etiqueta.isEmpty();
    LblnomPer->setVisible(conPeriodo);
    txtTrimestre->setVisible(conPeriodo);
    LblnomPer->setText(p.etiqueta);
    if (conPeriodo) {
        // The validator limits what is typed, not text set by code. It admits 0, which the load
        // conditions then ignore. The box is its parent and frees it.
        txtTrimestre->setMaxLength(p.digitos);
        txtTrimestre->setValidator(new QIntValidator(0, p.maximo, txtTrimestre));
    }
    CmbTip300->setVisible(p.modalidad);
    if (auto *m = findChild<QLabel *>(QStringLiteral("LblModalidad")))
        m->setVisible(p.modalidad);
}

// Replaces the whole list, so earlier ticks are lost. The query runs before anything is cleared:
// on a database error the old rows stay.
void FrmConAeat::CargaLista()
{
    const QString mensu = CmbTip300->currentIndex() == 0 ? QStringLiteral("M") : QStringLiteral("T");
    const ModSQL::Sentencia s = ConsultaPresentados::Consulta(Modelo, periodo(), mensu, Emp);
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, s, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    // Filling the rows would emit itemChanged again and again, each time scanning the list. The
    // signals stay blocked to the end of the method, where the button is refreshed once.
    const QSignalBlocker b(ListView1);
    ListView1->clear();
    if (rs.Eof()) {
        // The empty result is announced only when the user can see a period box with a value in
        // it; a model without a period just shows an empty list.
        if (!txtTrimestre->isHidden() && periodo() != 0)
            ComunI::Mensaje(QStringLiteral("No existen modelos enviados telemáticamente en el rango especificado"),
                            ComunI::vbInformation);
    } else {
        for (; !rs.Eof(); rs.MoveNext()) {
            auto *it = new QTreeWidgetItem(ListView1);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // Setting a state, even unchecked, is what makes the tick box appear in the row.
            it->setCheckState(0, Qt::Unchecked);
            it->setText(0, QvaRCom::NuloACadena(rs.campo(QStringLiteral("Emp"))));
            it->setText(1, QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif"))).trimmed());
            it->setText(2, QvaRCom::NuloACadena(rs.campo(QStringLiteral("Nom"))).trimmed());
            if (!Edition::actual().es2020())
                it->setText(3, QvaRCom::NuloACadena(rs.campo(QStringLiteral("csv"))).trimmed());
        }
        ListView1->setFocus();
    }
    ListView1->resizeColumnToContents(3);
    CmdSig->setEnabled(HayMarcadas());
}

bool FrmConAeat::HayMarcadas() const
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// The inner block ends the signal blocking before the button is refreshed. With 200 rows this
// costs one scan instead of one for each changed row.
void FrmConAeat::MarcaTodos(bool marca)
{
    {
        const QSignalBlocker b(ListView1);
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            ListView1->topLevelItem(i)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
    }
    CmdSig->setEnabled(HayMarcadas());
    ListView1->setFocus();
}

// Opens the copies one after another, in list order, and clears all ticks at the end so that a
// second press does not repeat them.
void FrmConAeat::ConsultaMarcados()
{
    int vistas = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked)
            continue;
        // The first ticked company opens at once and each later one waits for the message to be
        // accepted. Three ticked rows give two pauses.
        if (vistas++ > 0)
            ComunI::Mensaje(QStringLiteral("Pulse Enter para consultar la empresa ") + it->text(0), ComunI::vbInformation);
        // The period type sent is the first letter of the combo text: "Mensual" gives M and
        // "Trimestral" gives T, so those texts must keep their initials.
        if (Edition::actual().es2020()) {
            // The agency's consultation service by the declarant's data.
            const QString periodicidad = CmbTip300->currentText().left(1);
            if (RegistroModelos::Descriptor(Modelo).borradores.consultaDeclarante) {
                // An annual model's hidden period box stands for period 0.
                QString per = txtTrimestre->text().trimmed().isEmpty() ? QStringLiteral("0") : txtTrimestre->text();
                ComunI::ConsultaDeclaracionWeb(Modelo, it->text(1), it->text(2), per, periodicidad);
            } else if (!txtTrimestre->isHidden()) {
                ComunI::ConsultaModeloWeb(periodicidad, Modelo, txtTrimestre->text(), it->text(1));
            }
            // This edition has no code column, so the row ends here and never reaches the lookup
            // by code.
            continue;
        }
        // The copy is located by the company's tax number together with its filing code. A row
        // without a code only gives a message, and the loop goes on.
        if (!it->text(3).isEmpty())
            ComunI::VerDeclaracionCsv(it->text(1), it->text(3));
        else
            ComunI::Mensaje(QStringLiteral("No se puede descargar el pdf poque no se dispone de CSV para este periodo"),
                            ComunI::vbInformation);
    }
    MarcaTodos(false);
}

// The window has no parent and deletes itself on closing, so the pointer must not be kept. The
// values are set before Carga reads them, and missing keys become 0 or empty.
void FrmConAeat::Muestra(const QVariantMap &p)
{
    auto *f = new FrmConAeat();
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Modelo = p.value(QStringLiteral("Modelo")).toString();
    f->Per = p.value(QStringLiteral("Per")).toInt();
    f->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
    f->Mensu303 = p.value(QStringLiteral("Mensu303")).toString();
    Ventanas::Abre(f, false);
    f->Carga();
}

void FrmConAeat::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
