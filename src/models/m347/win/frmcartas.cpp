/*
 * Builds the two windows that list the letters of the 347. Both use the helpers of the unnamed
 * namespace: a toolbar that turns its buttons into one-letter actions, a heading check box that
 * remembers its state, and a free-text frame. An action reaches Listar, which gathers what is on
 * screen at that moment and hands it to Cartas347; the range window validates its ranges first.
 * Closing either window destroys it.
 */
#include "models/m347/win/frmcartas.h"

#include "common/empresas.h"
#include "models/m347/cartas347.h"
#include "models/m347/win/rangos347.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The listing buttons pass a letter to accion, while Cerrar closes the window without calling it.
// The callback is copied into the connection, and w is its context object, so the connection ends
// when the window is destroyed.
Qvtool *barra(QWidget *w, const std::function<void(const QString &)> &accion)
{
    auto *t = new Qvtool(w);
    t->setObjectName(QStringLiteral("Qvtool1"));
    t->setModoListado(true);
    t->setBotonVisible(Qvtool::Datos, false);
    t->setExtra(1, QStringLiteral("Email   "), QStringLiteral("Enviar las cartas por correo electrónico"), 0);
    t->setExtra(2, QStringLiteral("Exporta PDF"), QStringLiteral("Exportar una carta en PDF por declarado"), 0);
    QObject::connect(t, &Qvtool::ButtonClick, w, [w, accion](int ev) {
        switch (ev) {
        case Qvtool::EvImprimir: accion(QStringLiteral("I")); break;
        case Qvtool::EvPantalla: accion(QStringLiteral("P")); break;
        case Qvtool::EvExtra1: accion(QStringLiteral("E")); break;
        case Qvtool::EvExtra2: accion(QStringLiteral("F")); break;
        case Qvtool::EvCerrar: w->close(); break;
        default: break;
        }
    });
    return t;
}

// "Imprimir cabecera de la empresa", as last chosen in either window.
QvCheck *casillaCabecera(QWidget *padre)
{
    auto *c = new QvCheck(QStringLiteral("Imprimir cabecera de la empresa"), padre);
    c->setObjectName(QStringLiteral("ChkCabe"));
    // The remembered state is set before the signal is connected, so opening a window does not
    // write the preference back. From then on each toggle stores it at once, without waiting for a
    // listing.
    c->setChecked(Cartas347::CabeceraRecordada());
    QObject::connect(c, &QCheckBox::toggled, c, [](bool si) { Cartas347::RecuerdaCabecera(si); });
    return c;
}

// The editor is handed back through texto and belongs to the returned box; the caller still has to
// put that box in its own layout.
QGroupBox *marcoTexto(QWidget *w, QPlainTextEdit *&texto)
{
    auto *g = new QGroupBox(QStringLiteral("Texto Libre"), w);
    auto *l = new QVBoxLayout(g);
    texto = new QPlainTextEdit(g);
    texto->setObjectName(QStringLiteral("TxtLibre"));
    texto->setMinimumHeight(110);
    l->addWidget(texto);
    return g;
}

}

FrmCartas::FrmCartas(long emp, QWidget *parent) : QWidget(parent), Emp(emp)
{
    setObjectName(QStringLiteral("FrmCartas"));
    setWindowTitle(QStringLiteral("Cartas del Modelo 347"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    Qvtool1 = barra(this, [this](const QString &a) { Listar(a); });
    l->addWidget(Qvtool1);
    // marcoTexto assigns TxtLibre, so this must come before the remembered text is loaded at the
    // end of the constructor.
    l->addWidget(marcoTexto(this, TxtLibre));
    auto *datos = new QGroupBox(QStringLiteral("Datos de Empresa"), this);
    auto *ld = new QVBoxLayout(datos);
    ChkCabe = casillaCabecera(datos);
    ld->addWidget(ChkCabe);
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Empresa: "), datos));
    // The call needs these three variables, but only the text it returns goes into the label.
    QString nif, modo;
    int ndir = 0;
    LblEmp = new QLabel(QString::number(Emp) + QStringLiteral(" - ") + ComunMod::DatosEmpresa(Emp, nif, ndir, modo), datos);
    LblEmp->setObjectName(QStringLiteral("LblEmp"));
    fila->addWidget(LblEmp, 1);
    ld->addLayout(fila);
    l->addWidget(datos);
    TxtLibre->setPlainText(Cartas347::LeeTextoLibre());
    resize(520, 330);
}

bool FrmCartas::Listar(const QString &accion)
{
    return Cartas347::ListarEmpresa(Emp, accion, TxtLibre->toPlainText(), ChkCabe->isChecked());
}

void FrmCartas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

FrmCartasExterno::FrmCartasExterno(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCartasExterno"));
    setWindowTitle(QStringLiteral("Cartas del Modelo 347"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    Qvtool1 = barra(this, [this](const QString &a) { Listar(a); });
    l->addWidget(Qvtool1);
    Rangos = new Rangos347(QStringLiteral("Teclee la empresa a consultar"), QStringLiteral("Teclee el Nif a consultar"), this);
    l->addWidget(Rangos);
    auto *datos = new QGroupBox(QStringLiteral("Datos de Empresa"), this);
    auto *ld = new QVBoxLayout(datos);
    ChkCabe = casillaCabecera(datos);
    ChkCabe->setToolTip(QStringLiteral("Imprimir cabecera de empresa"));
    ld->addWidget(ChkCabe);
    l->addWidget(datos);
    l->addWidget(marcoTexto(this, TxtLibre));
    qvAyu = new QvMensa(this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    l->addWidget(qvAyu);
    // The help panel shows the help text of the box being typed in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        // ahora is null when no widget of the application has the focus, and a widget of another
        // window must not change this panel. A control without a tooltip leaves the message empty.
        if (ahora && isAncestorOf(ahora))
            qvAyu->setMensaje(ahora->toolTip());
    });
    resize(520, 460);
}

bool FrmCartasExterno::Listar(const QString &accion)
{
    // The ranges are read only after both checks pass; the second is not run when the first fails,
    // and false means that no listing was started.
    if (!Rangos->ValidaRangos(2) || !Rangos->ValidaRangos(3))
        return false;
    const Rel347::Rangos r = Rangos->Rangos();
    return Cartas347::ListarExterno(r.empresaInicial, r.empresaFinal, r.nifInicial, r.nifFinal, accion, TxtLibre->toPlainText(),
                                    ChkCabe->isChecked());
}

void FrmCartasExterno::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
