/*
 * Asks where the data of an import come from and which parts to bring, then runs the matching
 * importer. Modelo steers it: a code ending in "Act" means this year's file, any other last year's
 * data, and the descriptor of the code without that ending gives the layout and the importers'
 * names. Registra fills a table of functions by name, and each window copies it when built, so
 * registering has to come first. Modelo, Emp and CifE must be set between building the window and
 * showing it. ImportarDatos then finds the function by name, and the importer gets the form's
 * values through Opciones.
 */
#include "import/win/frmimp.h"

#include "data/interaccion.h"
#include "import/importa180.h"
#include "import/importa190.h"
#include "import/importa193.h"
#include "import/importa347.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"
#include "registry/registro.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <memory>

namespace {

// Twips to pixels (15 twips a pixel).
constexpr int px(int twips) { return twips / 15; }

QMap<QString, FrmImp::Importador> &importadores()
{
    // A local static is built on first use, so registering works however early it is called.
    static QMap<QString, FrmImp::Importador> m;
    return m;
}

QvCheck *opcion(const QString &texto, QWidget *padre)
{
    auto *c = new QvCheck(texto, padre);
    c->setToolTip(texto);
    c->setWhatsThis(texto);
    return c;
}

}

// Modelo is still unset here, so the full layout for last year's data is built and
// AplicaDisposicion trims it at the first show. The controls belong to their Qt parents and need
// no deleting.
FrmImp::FrmImp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImp"));
    setWindowTitle(QStringLiteral("Importación datos. (Fichero aeat.)"));
    setFixedSize(px(7245), px(4380));

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    // Every button is hidden first, so this loop has to stay before the call that brings Cerrar
    // back.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), false);
    Qvtool1->setExtra(1, QStringLiteral("Importar"), QStringLiteral("Importar"), 12);
    Qvtool1->setBotonVisible(Qvtool::Cerrar, true);
    Qvtool1->setGeometry(0, 0, width(), px(600));
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvExtra1)
            ImportarDatos();
        else if (ev == Qvtool::EvCerrar)
            close();
    });

    LblCabe = new QLabel(QStringLiteral("Importación"), this);
    LblCabe->setObjectName(QStringLiteral("LblCabe"));
    LblCabe->setGeometry(px(120), px(640), px(7000), px(300));
    QFont f = LblCabe->font();
    f.setBold(true);
    LblCabe->setFont(f);

    FrameO = new QFrame(this);
    FrameO->setObjectName(QStringLiteral("FrameO"));
    FrameO->setFrameShape(QFrame::StyledPanel);
    FrameO->setGeometry(px(120), px(960), px(7000), px(1300));
    auto *tituloO = new QLabel(QStringLiteral("Tipo"), FrameO);
    tituloO->setGeometry(px(90), px(20), px(1000), px(240));
    ChkTipo = opcion(QStringLiteral("Importar datos desde el fichero de presentación (formato BOE) año anterior"), FrameO);
    ChkTipo->setObjectName(QStringLiteral("ChkTipo"));
    ChkTipo->setGeometry(px(60), px(280), px(6920), px(300));
    // The long caption fits the frame one point smaller.
    QFont fuenteTipo = ChkTipo->font();
    fuenteTipo.setPointSizeF(fuenteTipo.pointSizeF() - 1);
    ChkTipo->setFont(fuenteTipo);
    Label1 = new QLabel(QStringLiteral("Fichero"), FrameO);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(120), px(780), px(800), px(300));
    Truta = new txtLetras(FrameO);
    Truta->setObjectName(QStringLiteral("Truta"));
    Truta->setToolTip(QStringLiteral("Ruta archivo"));
    Truta->setWhatsThis(QStringLiteral("Ruta archivo"));
    Truta->setLupa(true);
    Truta->setTeclaEnter(false);
    Truta->setGeometry(px(960), px(750), px(5900), px(360));
    Truta->setEnabled(false);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(px(120), px(2340), px(7000), px(1380));
    auto *tituloO1 = new QLabel(QStringLiteral("Opciones"), Frame1);
    tituloO1->setGeometry(px(90), px(20), px(1500), px(240));
    ChkDatAdi = opcion(QStringLiteral("Datos adicionales (Discapacidad, contrato, situación familiar, hipoteca...)"), Frame1);
    ChkDatAdi->setObjectName(QStringLiteral("ChkDatAdi"));
    ChkDatAdi->setGeometry(px(120), px(300), px(6800), px(300));
    ChkFami = opcion(QStringLiteral("Descendientes/Ascendientes/Discapacidades"), Frame1);
    ChkFami->setObjectName(QStringLiteral("ChkFami"));
    ChkFami->setGeometry(px(120), px(640), px(6800), px(300));
    ChkDir = opcion(QStringLiteral("Dirección de envio de los certificados"), Frame1);
    ChkDir->setObjectName(QStringLiteral("ChkDir"));
    ChkDir->setGeometry(px(120), px(980), px(6800), px(300));
    // The same starting values as the defaults of OpcionesImportacion.
    for (QvCheck *c : {ChkDatAdi, ChkFami, ChkDir})
        c->setValue(1);

    Label5 = new QLabel(QStringLiteral("Aviso: La importación no afectará a los modelos bloqueados."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(px(120), px(3810), px(7000), px(300));

    connect(ChkTipo, &QvCheck::Click, this, [this](int) { ChkTipo_Click(); });
    connect(ChkTipo, &QvCheck::KeyPress, this, [this](int, int &tecla) {
        // Enter on the checked box goes on to the file box. The key is zeroed through the
        // reference, so whoever reads it after this handler finds no key. Unchecked, the file box
        // is disabled and the key is left alone.
        if (tecla == 13 && ChkTipo->Value() == 1) {
            tecla = 0;
            Truta->setFocus();
        }
    });
    connect(Truta, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) { TrutaKeyDown(tecla); });
    connect(Truta, &CajaFamilia::Lupa, this, [this](int) { BuscaFichero(); });

    // Held as a replaceable function so that the choice of file can come from something other than
    // the dialog; an empty answer means nothing was chosen.
    eligeFichero = [this](const QString &carpeta) {
        return QFileDialog::getOpenFileName(this, QString(), carpeta, QStringLiteral("Ficheros texto (*.*)"));
    };
    // A copy: importers registered later do not reach a window already built.
    Importadores = importadores();
}

// A snapshot of the form. Hidden or disabled options still report their value, so a check box
// removed by AplicaDisposicion goes on counting as 1 unless something changed it.
OpcionesImportacion FrmImp::Opciones() const
{
    OpcionesImportacion o;
    o.Emp = Emp;
    o.CifE = CifE;
    o.ChkDatAdi = ChkDatAdi->Value();
    o.ChkFami = ChkFami->Value();
    o.ChkDir = ChkDir->Value();
    o.Ruta = Truta->text();
    return o;
}

void FrmImp::RegistraImportador(const QString &nombre, Importador f)
{
    // Registering a name again replaces its function, for windows built from then on.
    importadores().insert(nombre, std::move(f));
}

void FrmImp::showEvent(QShowEvent *e)
{
    // Once only, because the layout shifts controls relative to where they stand: a second run
    // after hiding and showing would move them again.
    if (!dispuesta_)
        AplicaDisposicion();
    QWidget::showEvent(e);
}

void FrmImp::AplicaDisposicion()
{
    dispuesta_ = true;
    const ImportacionModelo &imp = importacion();
    // Where the descriptor names no importer for this year's file, the full layout stays, and
    // Importar does nothing because NombreImportador is empty.
    if (esActual()) {
        // This year's file: the file box alone.
        if (!imp.actual.isEmpty()) {
            ChkTipo->setVisible(false);
            Label1->move(Label1->x(), Label1->y() - px(200));
            Truta->move(Truta->x(), Truta->y() - px(200));
            // ChkTipo is hidden in this layout, so its click handler cannot enable the box.
            Truta->setEnabled(true);
            setFixedHeight(px(2800));
        }
    } else if (imp.opciones == ImportacionModelo::Opciones::Catastro) {
        ChkDatAdi->setVisible(false);
        const QString texto = QStringLiteral("Referencias catastrales");
        // ChkFami takes on another meaning for these models, and its value still travels as
        // ChkFami in Opciones. It moves up into the place of the hidden ChkDatAdi: from 42 pixels
        // to 22, against that one's 20.
        ChkFami->setText(texto);
        ChkFami->setToolTip(texto);
        ChkFami->setWhatsThis(texto);
        Frame1->resize(Frame1->width(), Frame1->height() - px(300));
        ChkFami->move(ChkFami->x(), ChkFami->y() - px(300));
        ChkDir->move(ChkDir->x(), ChkDir->y() - px(300));
    } else if (imp.opciones == ImportacionModelo::Opciones::Direccion) {
        ChkDatAdi->setVisible(false);
        ChkFami->setVisible(false);
        // Kept before the resize, as the window shrinks by the frame's old height less 33 pixels:
        // 292 - (92 - 33) = 233.
        const int antes = Frame1->height();
        Frame1->resize(Frame1->width(), px(650));
        ChkDir->move(ChkDir->x(), px(300));
        setFixedHeight(height() - (antes - px(500)));
    } else if (imp.opciones == ImportacionModelo::Opciones::Ninguna) {
        Frame1->setVisible(false);
        setFixedHeight(px(3075));
    }
    // Last year's file: the file box shows only with its option.
    const bool act = esActual();
    Label1->setVisible(act || ChkTipo->Value() == 1);
    Truta->setVisible(act || ChkTipo->Value() == 1);
}

// Keeps the file box and the address option in step with the source. Unchecking clears the path,
// so Opciones carries no file when last year's stored rows are used. Either way ChkDir is
// overwritten: 0 and disabled with a file, 1 and enabled without, whatever the user had set
// before.
void FrmImp::ChkTipo_Click()
{
    const bool fichero = ChkTipo->Value() == 1;
    Truta->setEnabled(fichero);
    if (!fichero) {
        Truta->clear();
        ChkDir->setValue(1);
        ChkDir->setEnabled(true);
    } else {
        ChkDir->setValue(0);
        ChkDir->setEnabled(false);
    }
    Label1->setVisible(fichero);
    Truta->setVisible(fichero);
}

void FrmImp::BuscaFichero()
{
    // Starts in the folder RutaInter. A cancelled choice is empty and leaves the path already
    // typed.
    const QString elegido = eligeFichero ? eligeFichero(Mmain::Valores().RutaInter) : QString();
    if (!elegido.isEmpty())
        Truta->setText(elegido);
}

void FrmImp::TrutaKeyDown(int &keyCode)
{
    // Qt's codes for the two Enter keys are not 13, so the plain character code is accepted as
    // well.
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter && keyCode != 13)
        return;
    // Enter on an empty box opens the chooser, and on a filled one only warns about a missing
    // file. Nothing is blocked here; for importers that read through LeeFichero the path is tested
    // again then.
    if (Truta->text().isEmpty())
        BuscaFichero();
    else if (!QFileInfo(Truta->text()).isFile())
        ComunI::Mensaje(QStringLiteral("El fichero especificado no existe"), ComunI::vbInformation);
}

bool FrmImp::esActual() const
{
    return Modelo.endsWith(QLatin1String("Act"));
}

QString FrmImp::codigoModelo() const
{
    // "347Act" becomes "347", the code used for both the descriptor and the lock.
    return esActual() ? Modelo.chopped(3) : Modelo;
}

const ImportacionModelo &FrmImp::importacion() const
{
    return RegistroModelos::Descriptor(codigoModelo()).importacion;
}

// The name links the descriptor to the function table. An empty one means that the model has no
// importer for the chosen source.
QString FrmImp::NombreImportador() const
{
    const ImportacionModelo &imp = importacion();
    if (esActual())
        return imp.actual;
    return ChkTipo->Value() != 0 ? imp.desdeFichero : imp.desdeAnterior;
}

// Runs the checks from cheapest to last: a name to run, the user's consent, the lock, a registered
// function. Each failure returns before the importer has touched anything.
bool FrmImp::ImportarDatos()
{
    const QString nombre = NombreImportador();
    if (nombre.isEmpty())
        return false;
    const bool act = esActual();
    const QString pregunta = act ? importacion().preguntaActual : QString();
    // Only this year's import can have a question, and any answer other than OK stops it.
    if (!pregunta.isEmpty() && ComunI::Mensaje(pregunta, 289) != ComunI::vbOK)
        return false;
    // The notice promises that a locked statement is left alone.
    const QString numero = codigoModelo();
    if (ComunI::EstaBloqueado(Emp, numero, 0, QString())) {
        ComunI::Mensaje(QStringLiteral("La declaración del modelo ") + numero
                            + QStringLiteral(" de la empresa está bloqueada. No se ha importado nada."),
                        ComunI::vbInformation);
        return false;
    }
    const auto it = Importadores.constFind(nombre);
    // A descriptor may name an importer that was not registered; the user is told so instead of
    // the lookup being dereferenced.
    if (it == Importadores.constEnd()) {
        ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar"), ComunI::vbInformation);
        return false;
    }
    const bool hecho = (*it)(*this);
    // For this year's file the window closes whatever the importer answered, and the reminder
    // below is left out because it speaks of last year's data.
    if (act) {
        close();
        return true;
    }
    // A failed import of last year's data leaves the window open, so another file or source can be
    // tried with the options as they stand.
    if (!hecho)
        return false;
    ComunI::Mensaje(QStringLiteral("Imprescindible revisar los datos traspasados desde el año anterior e imputar "
                                   "manualmente los importes económicos correspondientes a este año."),
                    ComunI::vbInformation);
    close();
    return true;
}

void FrmImp::keyReleaseEvent(QKeyEvent *e)
{
    // Escape closes on release, not on press; other keys go to the base class.
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyReleaseEvent(e);
}

void FrmImp::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
}

namespace ImportVentanas {

// Has to run before the first window is built. The names are matched as text with those of the
// model descriptors, so a change on one side alone ends in the "pendiente de instalar" notice.
void Registra()
{
    FrmImp::RegistraImportador(QStringLiteral("ImportaAnterior190"),
                               [](FrmImp &w) { return Importa190::ImportaAnterior190(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaAnterior180"),
                               [](FrmImp &w) { return Importa180::ImportaAnterior180(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaFichero180"),
                               [](FrmImp &w) { return Importa180::ImportaFichero180(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaAnterior193"),
                               [](FrmImp &w) { return Importa193::ImportaAnterior193(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaFichero193"),
                               [](FrmImp &w) { return Importa193::ImportaFichero193(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaAnterior347"),
                               [](FrmImp &w) { return Importa347::ImportaAnterior347(w.Opciones()); });
    // The same importer serves both years: false here for last year's file, true in the next entry
    // for this year's.
    FrmImp::RegistraImportador(QStringLiteral("Proceso347Fic"),
                               [](FrmImp &w) { return Importa347::Proceso347Fic(w.Opciones(), false); });
    FrmImp::RegistraImportador(QStringLiteral("Proceso347FicActual"),
                               [](FrmImp &w) { return Importa347::Proceso347Fic(w.Opciones(), true); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaFichero190"),
                               [](FrmImp &w) { return Importa190::ImportaFichero190(w.Opciones()); });
    FrmImp::RegistraImportador(QStringLiteral("ImportaFichero190Actual"),
                               [](FrmImp &w) { return Importa190::ImportaFichero190Actual(w.Opciones()); });
    AccionesPrincipal::Registra(QStringLiteral("FrmImp"), [](const QVariantMap &p) {
        auto w = std::make_unique<FrmImp>();
        // Set before Abre, since showing the window lays it out from Modelo. A missing parameter
        // becomes an empty text or 0.
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->CifE = p.value(QStringLiteral("CifE")).toString();
        // w destroys the window when this function returns, so the call relies on Abre coming back
        // only when the window is finished with.
        Ventanas::Abre(w.get(), true);
        return QVariant();
    });
}

}
