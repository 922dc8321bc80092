/*
 * Collects the presenter's data and sends one model's file to the tax agency. Muestra creates the
 * dialog, passes the file and company values and shows it; the constructor has already filled in
 * the stored presenter. Envia then picks one of four routes from the model's descriptor and the
 * edition, and stores the presenter again for the next time. The outcome is known only for the
 * route through the filing program.
 */
#include "reports/win/frmenviomodelo.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "registry/registro.h"
#include "reports/envio_modelo.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantMap>
#include <memory>

namespace {

// Pads a caption with dots to 52 characters: "Idioma" has 6 and gets 46 dots. A longer caption
// would be left whole, as leftJustified does not cut by default.
QString conPuntos(const QString &t)
{
    return t.leftJustified(52, QLatin1Char('.'));
}

}

FrmEnvioModelo::FrmEnvioModelo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEnvioModelo"));
    setWindowTitle(QStringLiteral("Envío directo a la Aeat de modelos "));
    auto *l = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("Envío directo a la Aeat de modelos "), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cab->setFont(f);
    l->addWidget(cab);
    auto *sub = new QLabel(QStringLiteral("Requisitos y configuración del envío"), this);
    l->addWidget(sub);

    auto *marco = new QGroupBox(this);
    auto *form = new QFormLayout(marco);
    // The length limit applies to text set by code as well as to typing, so a stored presenter's
    // name of 60 characters would show only its first 50.
    auto caja = [marco](const char *nombre, int largo) {
        auto *e = new QLineEdit(marco);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        return e;
    };
    TxtNif = caja("TxtNif", 9);
    Tnom = caja("Tnom", 50);
    txtNRC = caja("txtNRC", 22);
    Tval = caja("Tval", 15);
    Tval->setAlignment(Qt::AlignRight);
    form->addRow(conPuntos(QStringLiteral("Nif del presentador ")), TxtNif);
    form->addRow(conPuntos(QStringLiteral("Razón social/Apellidos y nombre del presentador ")), Tnom);
    form->addRow(conPuntos(QStringLiteral("Número de referencia completo (NRC) ")), txtNRC);
    form->addRow(conPuntos(QStringLiteral("Importe ingresado correspondiente al NRC ")), Tval);
    auto *fila = new QHBoxLayout;
    CmbIdioma = new QComboBox(marco);
    CmbIdioma->setObjectName(QStringLiteral("CmbIdioma"));
    // The combo holds only the codes, in the order of the language list. The same index therefore
    // finds the full name shown beside it, and both must keep that order.
    for (const EnvioModelo::Idioma &i : EnvioModelo::Idiomas())
        CmbIdioma->addItem(QString::fromLatin1(i.codigo));
    lblIdioma = new QLabel(marco);
    lblIdioma->setObjectName(QStringLiteral("lblIdioma"));
    fila->addWidget(CmbIdioma);
    fila->addWidget(lblIdioma, 1);
    form->addRow(conPuntos(QStringLiteral("Idioma")), fila);
    l->addWidget(marco);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    CmdEnvio = new QPushButton(QStringLiteral("Enviar"), this);
    CmdEnvio->setObjectName(QStringLiteral("CmdEnvio"));
    CmdCancelar = new QPushButton(QStringLiteral("Salir"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    // Buttons in a QDialog are auto-default, so Enter in a text box would press one of them.
    // Turning this off prevents a filing sent by accident.
    CmdEnvio->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    botones->addWidget(CmdEnvio);
    botones->addWidget(CmdCancelar);
    l->addLayout(botones);

    // An index outside the list, such as the -1 of an empty combo, clears the name instead of
    // reading past the end.
    auto nombreIdioma = [this](int i) {
        const auto &lista = EnvioModelo::Idiomas();
        lblIdioma->setText(i >= 0 && i < lista.size() ? QString::fromUtf8(lista.at(i).nombre) : QString());
    };
    connect(CmbIdioma, &QComboBox::currentIndexChanged, this, nombreIdioma);
    CmbIdioma->setCurrentIndex(0);
    // The first item became current when it was added, before the connection existed, so setting
    // index 0 again emits no signal. The name must be written by a direct call.
    nombreIdioma(0);
    CmbIdioma->installEventFilter(this);
    connect(CmdEnvio, &QPushButton::clicked, this, [this] { Envia(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    FicheroRespuesta = EnvioModelo::FicheroRespuesta();
    QString nombre, nif;
    // The presenter stored by an earlier send is offered as the starting value and can be
    // overwritten.
    EnvioModelo::LeePresentador(nombre, nif);
    Tnom->setText(nombre);
    TxtNif->setText(nif);
    resize(620, 260);
}

// Returns true only when Presenta reports success. The other routes give no result here, so false
// does not mean that they failed. The dialog stays open afterwards.
bool FrmEnvioModelo::Envia()
{
    // The whole dialog is disabled during the send so that a second click cannot start another.
    // Each way out has to enable it again.
    setEnabled(false);
    // Blank spaces count as empty. The reference number is not required at this point. The dialog
    // is enabled before the focus is set, since a disabled box cannot take it.
    if (TxtNif->text().trimmed().isEmpty() || Tnom->text().trimmed().isEmpty()) {
        ComunI::Mensaje(QStringLiteral("Debe cumplimentar los datos del presentador."), ComunI::vbInformation);
        setEnabled(true);
        TxtNif->setFocus();
        return false;
    }
    bool presentado = false;
    const QString m = Modelo;
    const PresentacionDirecta::Pagina pagina = RegistroModelos::Descriptor(m).envio.pagina;
    // The descriptor's page type is tested before the edition, so informative returns and the 390
    // summary take the same route in every edition.
    if (pagina == PresentacionDirecta::Pagina::Informativa) {
        EnvioModelo::EnvioDirectoInformativas(m, Fichero, TxtNif->text(), Tnom->text());
    } else if (pagina == PresentacionDirecta::Pagina::Resumen390) {
        EnvioModelo::EnvioDirecto390(m, Fichero, TxtNif->text(), Tnom->text());
    } else if (Edition::actual().es2020()) {
        // The 2020 edition has no filing program: the agency's basic filing form.
        EnvioModelo::EnvioDirecto(m, Fichero, TxtNif->text(), Tnom->text(), txtNRC->text(), CmbIdioma->currentText());
    } else {
        // The remaining models go through the filing program, which gets the values passed by the
        // caller along with those on screen.
        EnvioModelo::Envio e;
        e.modelo = m;
        e.fichero = Fichero;
        e.empresa = Empresa;
        e.periodo = Periodo;
        e.cifEmpresa = CifEmpresa;
        e.nif = TxtNif->text();
        e.nombre = Tnom->text();
        e.idioma = CmbIdioma->currentText();
        e.nrc = txtNRC->text();
        // Without the filing program the send cannot start: said once, where it was looked for.
        const QString programa = EnvioModelo::ProgramaPresentacion();
        // The program is looked for before anything starts. If it is missing, the message gives
        // the full path searched and presentado stays false.
        if (!QFileInfo::exists(programa)) {
            ComunI::Mensaje(QStringLiteral("No se encuentra el programa de presentación \"") + QFileInfo(programa).fileName()
                                + QStringLiteral("\".\nSe ha buscado en: ") + QDir::toNativeSeparators(programa)
                                + QStringLiteral("\nEl modelo no se ha enviado."),
                            ComunI::vbExclamation);
        } else {
            // Override cursors are stacked, so this one needs its matching restore or the wait
            // cursor would remain across the application.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            presentado = EnvioModelo::Presenta(e);
            QApplication::restoreOverrideCursor();
        }
    }
    // Reached by all the routes, even when the program was missing, so the presenter's data need
    // not be typed again. Only the empty-data exit above skips it.
    EnvioModelo::GrabaPresentador(Tnom->text(), TxtNif->text());
    setEnabled(true);
    return presentado;
}

// The dialog is destroyed when this method returns, so it lives no longer than the Ventanas::Abre
// call. The result of the send is not passed to the caller.
void FrmEnvioModelo::Muestra(const QVariantMap &p)
{
    auto f = std::make_unique<FrmEnvioModelo>();
    f->Modelo = p.value(QStringLiteral("Modelo")).toString();
    f->Fichero = p.value(QStringLiteral("Fichero")).toString();
    f->Empresa = long(p.value(QStringLiteral("Empresa")).toLongLong());
    f->Periodo = p.value(QStringLiteral("Periodo")).toString();
    f->CifEmpresa = p.value(QStringLiteral("CifEmpresa")).toString();
    Ventanas::Abre(f.get(), true);
}

// Enter in the language combo moves the focus to the send button without pressing it, so sending
// still takes a separate action.
bool FrmEnvioModelo::eventFilter(QObject *o, QEvent *e)
{
    if (o == CmbIdioma && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            CmdEnvio->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Escape leaves through reject, as the exit button does; presenter data typed but not sent is not
// stored.
void FrmEnvioModelo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
