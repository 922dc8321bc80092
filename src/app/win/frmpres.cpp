/*
 * Edits a name and a telephone kept in section Confi of one ini file. The constructor fills both
 * boxes from the path that FicheroPresentador works out; Graba asks for that path again, writes
 * both keys and closes the window. Escape and the Cerrar button close it without writing.
 */
#include "app/win/frmpres.h"
#include "app/mmain.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "ui/controls/qvtool.h"
#include "platform/rutas.h"

#include <QBoxLayout>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FrmPres::FrmPres(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPres"));
    setWindowTitle(QStringLiteral("Datos Presentador / Asesoría"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Grabar || b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);
    auto *titulo = new QLabel(QStringLiteral("Datos Presentador / Asesoría"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *marco = new QGroupBox(QStringLiteral("Datos "), this);
    auto *form = new QFormLayout(marco);
    Txtnom = new QLineEdit(marco);
    Txttel = new QLineEdit(marco);
    Txtnom->setObjectName(QStringLiteral("Txtnom"));
    Txttel->setObjectName(QStringLiteral("Txttel"));
    // A telephone: digits, blanks and the signs of a dialled number, no letters.
    Txttel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 +().-]*")), Txttel));
    form->addRow(QStringLiteral("Nombre.."), Txtnom);
    form->addRow(QStringLiteral("Teléfono.."), Txttel);
    l->addWidget(marco);
    const QString f2 = FicheroPresentador();
    Txtnom->setText(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomPres"), f2));
    Txttel->setText(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("TelPres"), f2));
    // Only the telephone box is filtered, so Enter saves from there and not from the name box.
    Txttel->installEventFilter(this);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar) Graba();
        else if (ev == Qvtool::EvCerrar) close();
    });
    resize(440, 180);
}

QString FrmPres::FicheroPresentador()
{
    if (!ModoDesarrollo::activo())
        return QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("kardo.ini"));
    // Apli picks the starting path: C takes RutaDatConta, O takes RutaDatKex, and any other code,
    // an empty one included, takes RutaNom from Nomina.ini.
    const ValoresPrograma &v = Mmain::Valores();
    QString d;
    if (v.Apli == QLatin1String("C")) d = v.RutaDatConta;
    else if (v.Apli == QLatin1String("O")) d = v.RutaDatKex;
    else d = Rutas::Mapea(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaNom"),
                                               QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("Nomina.ini"))));
    d.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return d.left(d.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("kardo.ini");
}

void FrmPres::Graba()
{
    const QString f = FicheroPresentador();
    // The folder is created before the writes in case it does not exist; mkpath also succeeds when
    // it is already there.
    QDir().mkpath(QFileInfo(f).absolutePath());
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NomPres"), Txtnom->text(), f);
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("TelPres"), Txttel->text(), f);
    close();
}

bool FrmPres::eventFilter(QObject *o, QEvent *e)
{
    if (o == Txttel && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Returning true ends the key here, so the line edit does not also handle it after Graba.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) { Graba(); return true; }
    }
    return QWidget::eventFilter(o, e);
}

void FrmPres::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) { close(); return; }
    QWidget::keyPressEvent(e);
}
