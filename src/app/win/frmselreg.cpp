/*
 * Asks for the program and the regime to work with, and keeps both in the shared Mmain::Valores
 * and in the ini file. The constructor loads the stored codes and preselects them, ProgramaElegido
 * ties the regime box to the program, and Acepta writes the choice and ends the dialog as
 * accepted. Enter and Up move between the two boxes.
 */
#include "app/win/frmselreg.h"
#include "app/mmain.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "data/modsql.h"
#include "ui/win/ventanas.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Runs parallel to the items of CmbPro: index 0 is Kex, 1 Nómina, 2 Contabilidad. Reordering one
// without the other would store the wrong code.
const char *const kCodigos[] = {"O", "N", "C"};
}

frmSelReg::frmSelReg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelReg"));
    setWindowTitle(QStringLiteral("Selección de Régimen"));
    auto *l = new QVBoxLayout(this);
    auto *marco = new QGroupBox(QStringLiteral("Selección Inicial"), this);
    auto *form = new QFormLayout(marco);
    CmbPro = new QComboBox(marco);
    CmbPro->addItems({QStringLiteral("Kex"), QStringLiteral("Nómina"), QStringLiteral("Contabilidad")});
    CmbReg = new QComboBox(marco);
    CmbReg->addItems({QStringLiteral("G - General"), QStringLiteral("A - Agrario"), QStringLiteral("T - Artistas"),
                      QStringLiteral("M - Mar")});
    Txtano = new QLineEdit(marco);
    Txtano->setReadOnly(true);
    form->addRow(QStringLiteral("Programa...."), CmbPro);
    form->addRow(QStringLiteral("Régimen...."), CmbReg);
    form->addRow(QStringLiteral("Año a Trabajar.."), Txtano);
    l->addWidget(marco);
    auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    l->addWidget(ok, 0, Qt::AlignRight);

    // The shared values are overwritten as soon as the dialog is built, so they hold the stored
    // codes even if it is dismissed without accepting.
    ValoresPrograma &v = Mmain::Valores();
    v.Apli = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Apli"), Mmain::IniKardo());
    v.Regimen = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Regimen"), Mmain::IniKardo());
    if (v.Regimen.isEmpty()) v.Regimen = QStringLiteral("G");
    Txtano->setText(QString::number(Edition::actual().ano()));
    QStringList regs;
    for (int i = 0; i < CmbReg->count(); ++i) regs << CmbReg->itemText(i);
    // A negative result, meaning no item found, becomes 0, the General regime, instead of leaving
    // the box without a selection.
    CmbReg->setCurrentIndex(std::max(0, ModSQL::BuscaEnLista(regs, v.Regimen, 1, false)));
    int pro = 0;
    for (int i = 0; i < 3; ++i)
        if (v.Apli == QLatin1String(kCodigos[i])) pro = i;
    CmbPro->setCurrentIndex(pro);
    // Called by hand because the signal is connected only afterwards. With C and T stored, the
    // regime box first shows T, then this call disables it and puts it back on G.
    ProgramaElegido();
    connect(CmbPro, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmSelReg::ProgramaElegido);
    connect(ok, &QPushButton::clicked, this, &frmSelReg::Acepta);
    CmbPro->installEventFilter(this);
    CmbReg->installEventFilter(this);
}

// Centred in the frame by its own rule.
void frmSelReg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    QvaRCom::CentraFormulario(QvaRCom::IndiceFormulario(objectName()), Ventanas::Marco());
}

void frmSelReg::ProgramaElegido()
{
    const bool nomina = CmbPro->currentIndex() == 1;
    CmbReg->setEnabled(nomina);
    if (!nomina)
        CmbReg->setCurrentIndex(0);
}

void frmSelReg::Acepta()
{
    ValoresPrograma &v = Mmain::Valores();
    // The clamp keeps the array index within 0 to 2, even for the -1 of a box with no selection.
    v.Apli = QString::fromLatin1(kCodigos[std::clamp(CmbPro->currentIndex(), 0, 2)]);
    // The code is the first letter of the item text, so "A - Agrario" is stored as A; new items
    // must keep that form.
    v.Regimen = CmbReg->currentText().left(1);
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("Regimen"), v.Regimen, Mmain::IniKardo());
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("Apli"), v.Apli, Mmain::IniKardo());
    accept();
}

bool frmSelReg::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in the program box goes on to the regime only when that box is enabled, which
            // is for Nómina; otherwise it accepts straight away.
            if (o == CmbPro && CmbReg->isEnabled()) CmbReg->setFocus();
            else Acepta();
            return true;
        }
    }
    // Acts on the release, when the box has already handled the press of Up, and then moves the
    // focus back to the program.
    if (o == CmbReg && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Up) {
        CmbPro->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
