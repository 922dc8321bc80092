/*
 * Takes one return of a company and period to the tax agency's site. The caller fills the public
 * values, then calls Carga, which turns them into captions and asks the model's descriptor whether
 * the link is active. A click on the link label arrives through the event filter and runs
 * Lblfis_Click. That method has the registered ComunI.ListaModelos action write the file, then
 * opens either the pre-declaration address or a local page built from the file, and finally
 * records the new state of the return.
 */
#include "reports/win/frmboraeat.h"

#include "common/consulta_web.h"
#include "data/interaccion.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "models/comun/estado_declaracion.h"
#include "platform/rutas.h"
#include "registry/registro.h"
#include "reports/borrador_aeat.h"
#include "ui/acciones_principal.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Builds the window with empty data labels, because the public values are still unset here; Carga
// fills them later.
FrmBorAeat::FrmBorAeat(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmBorAeat"));
    setWindowTitle(QStringLiteral("Listado de Borradores en la página de la Aeat"));
    auto *l = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("Listado del borrador del modelo de la página de la Aeat"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cab->setFont(f);
    l->addWidget(cab);
    auto *datos = new QGroupBox(this);
    auto *form = new QFormLayout(datos);
    // Gives each label an object name equal to its member name, and makes it a child of the data
    // group.
    auto etiqueta = [datos](const char *nombre) {
        auto *e = new QLabel(datos);
        e->setObjectName(QString::fromLatin1(nombre));
        return e;
    };
    Lblmodelo = etiqueta("Lblmodelo");
    Lblemp = etiqueta("Lblemp");
    Lblper = etiqueta("Lblper");
    LblnomPer = etiqueta("LblnomPer");
    LblnomPer->setText(QStringLiteral("Trimestre: "));
    form->addRow(QStringLiteral("Modelo: "), Lblmodelo);
    form->addRow(QStringLiteral("Empresa: "), Lblemp);
    form->addRow(LblnomPer, Lblper);
    l->addWidget(datos);

    auto *con = new QGroupBox(this);
    auto *lc = new QVBoxLayout(con);
    lc->addWidget(new QLabel(QStringLiteral("Si dispone de Internet en este equipo:"), con));
    Lblfis = etiqueta("Lblfis");
    // The helper made this label inside datos, but it belongs to the second group.
    Lblfis->setParent(con);
    Lblfis->setText(QStringLiteral("Obtener Borrador del Modelo (Pdf)"));
    Lblfis->setStyleSheet(QStringLiteral("QLabel { color: #0645ad; text-decoration: underline; } QLabel:disabled { color: gray; }"));
    Lblfis->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click is caught in eventFilter. The pointing-hand
    // cursor and the underline make the label look like a link.
    Lblfis->installEventFilter(this);
    lc->addWidget(Lblfis);
    LblPdf = new QLabel(QStringLiteral("El Pdf generado podrá llevarlo a la ENTIDAD FINANCIERA para REALIZAR el INGRESO"), con);
    LblPdf->setObjectName(QStringLiteral("LblPdf"));
    lc->addWidget(LblPdf);
    LblSms = new QLabel(QStringLiteral("Solo para entidades autorizadas a confirmar el modelo con SMS"), con);
    LblSms->hide();
    lc->addWidget(LblSms);
    lc->addWidget(new QLabel(QStringLiteral("Si se muestra el siguiente mensaje, pinchar en él para continuar"), con));
    l->addWidget(con);

    auto *sin = new QGroupBox(this);
    auto *ls = new QVBoxLayout(sin);
    ls->addWidget(new QLabel(QStringLiteral("Si no dispone de Internet en este equipo deberá:"), sin));
    ls->addWidget(new QLabel(QStringLiteral("Obtener el fichero desde el botón (INTERNET) y presentarlo en:"), sin));
    ls->addWidget(new QLabel(ComunI::WebPublicaAeat() + QStringLiteral(" siguiendo los pasos:"), sin));
    Lblopcion = new QLabel(sin);
    Lblopcion->setObjectName(QStringLiteral("Lblopcion"));
    ls->addWidget(Lblopcion);
    ls->addWidget(new QLabel(QStringLiteral("2.- Importar datos del fichero"), sin));
    ls->addWidget(new QLabel(QStringLiteral("3.- Pinchar en Validar y Generar PDF"), sin));
    l->addWidget(sin);

    auto *bot = new QHBoxLayout;
    bot->addStretch();
    Cmdcerrar = new QPushButton(QStringLiteral("&Salir"), this);
    Cmdcerrar->setObjectName(QStringLiteral("Cmdcerrar"));
    bot->addWidget(Cmdcerrar);
    l->addLayout(bot);
    connect(Cmdcerrar, &QPushButton::clicked, this, &QWidget::close);
}

// Must run after Modelo, Emp, NomEmp, Per and Mensu303 are set, as every caption is built from
// them. Emp 12 with NomEmp "Uno" shows as "12 - Uno".
void FrmBorAeat::Carga()
{
    Lblmodelo->setText(Modelo);
    Lblemp->setText(QString::number(Emp) + QStringLiteral(" - ") + NomEmp);
    Lblper->setText(QString::number(Per));
    // Any value other than "M" leaves the quarter caption given by the constructor.
    if (Mensu303 == QLatin1String("M"))
        LblnomPer->setText(QStringLiteral("Mes:"));
    // The wording and the link depend on the model's descriptor and not on model numbers written
    // here, so a change of agency route is made in the registry.
    const BorradoresModelo &b = RegistroModelos::Descriptor(Modelo).borradores;
    if (b.agencia == BorradoresModelo::Agencia::Predeclaracion) {
        Lblfis->setText(QStringLiteral("Formulario Predeclaración (Pdf)"));
        LblPdf->clear();
    }
    Lblopcion->setText(QStringLiteral("1.- Ir a la opción: Formulario del Modelo ") + Modelo
                       + QStringLiteral(" para su Presentación (Predeclaración)"));
    LblSms->hide();
    // A model whose agency service is marked inactive keeps the window and its written steps, but
    // the link turns grey through the disabled rule of its style sheet.
    Lblfis->setEnabled(!b.agenciaInactiva);
}

// Returns true only once an address or page has been handed over for opening. Each earlier failure
// leaves the state of the return untouched.
bool FrmBorAeat::Lblfis_Click()
{
    const BorradoresModelo::Agencia agencia = RegistroModelos::Descriptor(Modelo).borradores.agencia;
    // The method is public, so it tests the disabled state itself instead of relying on the label.
    // Agencia::Nada means there is no route to open.
    if (!Lblfis->isEnabled() || agencia == BorradoresModelo::Agencia::Nada)
        return false;
    // The action is called by name with a map of values, and company 7 goes in as the range 7 to
    // 7. Its answer is another map: Resultado tells whether it succeeded and Salida names the file
    // written.
    const QVariant r = AccionesPrincipal::Ejecuta(
        QStringLiteral("ComunI.ListaModelos"),
        {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)}, {QStringLiteral("Periodo"), Per},
         {QStringLiteral("DesdeUnaEmpresa"), true}, {QStringLiteral("Modelo"), Modelo}, {QStringLiteral("Fichero"), true},
         {QStringLiteral("Mensual"), Mensu303}, {QStringLiteral("Salida"), QString()}, {QStringLiteral("Borrador"), true}});
    const QVariantMap m = r.toMap();
    if (!m.value(QStringLiteral("Resultado")).toBool())
        return false;
    const QString fichero = m.value(QStringLiteral("Salida")).toString();
    // The action may hand back other values than it was given, so the window adopts them. The
    // state update below must refer to the return that was really written.
    Emp = long(m.value(QStringLiteral("DesdeEmp")).toLongLong());
    Per = m.value(QStringLiteral("Periodo")).toInt();
    Mensu303 = m.value(QStringLiteral("Mensual")).toString();
    // The pre-declaration address is composed from the model and the file name, so only an empty
    // name stops it here. The other route needs the file's content and therefore also checks that
    // the file exists.
    if (agencia == BorradoresModelo::Agencia::Predeclaracion) {
        if (fichero.isEmpty())
            return false;
        Mutilidades::AbreDocumento(BorradorAeat::DireccionPredeclaracion(Modelo, fichero), 3);
    } else {
        if (fichero.isEmpty() || !QFileInfo::exists(Rutas::Mapea(fichero)))
            return false;
        // The page carries the return: a new private file of the user's page folder.
        const QString ruta = ComunI::EscribePaginaPrivada(
            QStringLiteral("Bor") + Modelo, BorradorAeat::Pagina111(Modelo, BorradorAeat::TextoFichero(fichero)));
        // An empty path means the page could not be written. The user is told the folder, and
        // nothing is opened.
        if (ruta.isEmpty()) {
            ComunI::Mensaje(QStringLiteral("No se puede escribir la página del borrador en la carpeta ")
                                + ComunI::CarpetaPaginas(),
                            ComunI::vbInformation);
            return false;
        }
        Mutilidades::AbreDocumento(ruta, 3);
    }
    // The page is already open at this point, so a database error in the state update is swallowed
    // and the result stays true.
    try {
        // Mensu303 "A" is passed on as an empty period type, while "M" or "T" goes through
        // unchanged.
        ComunI::ActualizaEstadoModelo(Emp, Per, Modelo, QStringLiteral("L"), QString(), QString(),
                                      Mensu303 == QLatin1String("A") ? QString() : Mensu303);
    } catch (const ErrorSql &) {
    }
    return true;
}

bool FrmBorAeat::eventFilter(QObject *o, QEvent *e)
{
    // Reacts to the release, not the press, so one click runs the action once. Returning true
    // stops the label from handling the event further; its result is not needed here.
    if (o == Lblfis && e->type() == QEvent::MouseButtonRelease) {
        Lblfis_Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// A plain QWidget does not close on Escape as a QDialog does, so it is done by hand.
void FrmBorAeat::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
