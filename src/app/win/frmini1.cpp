/*
 * Runs the program's frame: an area for inner windows, a toolbar, a status bar with a clock, and
 * the window size kept between runs. Toolbar clicks go to the current AtajosPrincipal object, and
 * a clicked button stays disabled until HabilitaBotones is called, except for help, which enables
 * itself again. Closing goes through closeEvent to MDIForm_QueryUnload, which may ask, closes the
 * inner windows and saves the size. Button and panel numbers start at 1, so both lists hold a null
 * at position 0.
 */
#include "app/win/frmini1.h"
#include "data/procedimientos.h"
#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "app/win/atajos_principal.h"
#include "app/win/acciones_principal.h"
#include "app/win/frmkardo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "ui/controls/imagenes.h"
#include "platform/datosprograma.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QPainter>

namespace {
// Set by the constructor; as a QPointer it also turns null when the frame is destroyed, so
// Instancia can return null and its callers have to test it.
QPointer<Frmini1> g_marco;
const QSize kTamano(1180, 780);

// The size the window had when it last closed, in this user's kardo.ini.
const QString kSeccion = QStringLiteral("Confi");
const QString kAncho = QStringLiteral("AnchoVentana"), kAlto = QStringLiteral("AltoVentana"),
              kMaximizada = QStringLiteral("VentanaMaximizada");

// A value that cannot be read comes back as empty text, which toInt turns into 0 and
// tamanoGuardado then rejects.
QString leeTamano(const QString &clave)
{
    try {
        return FicIni::LeerValorIni(kSeccion, clave, Mmain::IniKardo());
    } catch (const std::exception &) {
        return QString();
    }
}

// An invalid QSize means that there is no usable saved size. A width of 1180 with no height reads
// as 1180 x 0 and is refused. GrabaTamano applies the same 400 x 300 minimum before writing.
QSize tamanoGuardado()
{
    const QSize t(leeTamano(kAncho).toInt(), leeTamano(kAlto).toInt());
    return t.width() >= 400 && t.height() >= 300 ? t : QSize();
}
}

Frmini1 *Frmini1::Instancia() { return g_marco; }

namespace {

// A blue disc with a white question mark.
QIcon iconoAyuda()
{
    QPixmap p(44, 44);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(30, 90, 180));
    g.setPen(Qt::NoPen);
    g.drawEllipse(2, 2, 40, 40);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(30);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 44, 44), Qt::AlignCenter, QStringLiteral("?"));
    // Painting ends here so that the pixmap is finished before it is copied into the icon.
    g.end();
    return QIcon(p);
}

}

Frmini1::Frmini1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frmini1"));
    setWindowTitle(QStringLiteral("Vazorare"));
    g_marco = this;
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(96, 118, 146));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window opened over the maximised main window keeps its own size.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setWindowIcon(Imagenes::Programa());
    setCentralWidget(area_);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(22, 22));
    struct B { const char *ayuda; QStyle::StandardPixmap icono; };
    // A row's position is the button's number, the one Toolbar1_ButtonClick switches on, and a row
    // without text is a separator. Inserting or removing a row shifts the numbers after it, so the
    // switch has to change with it.
    const B tabla[14] = {
        {nullptr, QStyle::SP_CustomBase},
        {nullptr, QStyle::SP_CustomBase},                                          // 1 separator
        {"Datos Presentador/Asesoría", QStyle::SP_FileDialogInfoView},           // 2
        {nullptr, QStyle::SP_CustomBase},                                          // 3
        {"Relación de Modelos de empresa (solicitud NRC)", QStyle::SP_FileDialogDetailedView},
        {"Relación Modelos presentados en papel", QStyle::SP_FileIcon},
        {nullptr, QStyle::SP_CustomBase},                                          // 6
        {"Mod. Trimestrales Pendientes de Generar", QStyle::SP_FileDialogListView},
        {"Mod. Mensuales Pendientes de Generar", QStyle::SP_FileDialogContentsView},
        {nullptr, QStyle::SP_CustomBase},                                          // 9
        {"Seleccionar Impresora", QStyle::SP_DriveNetIcon},
        {nullptr, QStyle::SP_CustomBase},                                          // 11
        {"Repetir todas las actualizaciones", QStyle::SP_BrowserReload},
        {"Ayuda", QStyle::SP_DialogHelpButton},
    };
    // Position 0 and the separators hold null, so Boton(i) can index the list directly with the
    // button's number.
    botones_.append(nullptr);
    for (int i = 1; i <= 13; ++i) {
        if (!tabla[i].ayuda) {
            toolbar_->addSeparator();
            botones_.append(nullptr);
            continue;
        }
        // The help button draws its own question mark (the style's may be a red cross).
        QAction *a = toolbar_->addAction(tabla[i].icono == QStyle::SP_DialogHelpButton ? iconoAyuda()
                                                                                        : style()->standardIcon(tabla[i].icono),
                                         QString());
        a->setToolTip(QString::fromUtf8(tabla[i].ayuda));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        botones_.append(a);
    }

    // As with the buttons, a null at position 0 lets the panels be addressed as 1 to 7.
    paneles_.append(nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto *l = new QLabel(this);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(6, 0, 6, 0);
        // On a small screen the text panels narrow and cut their own text (shown
        // whole in their tip); the bar, with the date and time, stays whole.
        if (i <= 5)
            l->setMinimumWidth(1);
        // The server's panel, which also says which settings files were not read, takes
        // the room the others leave and goes on a second line rather than being cut.
        if (i == 3) {
            l->setWordWrap(true);
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            l->installEventFilter(this);
        }
        statusBar()->addWidget(l, i == 3 ? 1 : 0);
        paneles_.append(l);
    }
    PonPanel(1, QStringLiteral("Qvinto - Vazorare"));
    // Fills the date and time now; otherwise both panels would stay blank until the timer's first
    // tick a second later.
    actualizaHora();
    auto *t = new QTimer(this);
    connect(t, &QTimer::timeout, this, &Frmini1::actualizaHora);
    t->start(1000);

    // The size it had when it last closed, else its usual size; within the screen.
    QSize tam = tamanoGuardado().isValid() ? tamanoGuardado() : kTamano;
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        tam = tam.boundedTo(pantalla->availableGeometry().size());
    resize(tam);
    Ventanas::RegistraMarco(this, area_);
}

// The limit is the usual 1180 x 780, not the saved size: a 1366 x 768 screen is too low, so the
// frame opens maximised there. A saved "S" does the same on a larger screen.
void Frmini1::Muestra()
{
    // A screen smaller than its usual size: the whole screen, its borders and bars included.
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize libre = pantalla ? pantalla->availableGeometry().size() : kTamano;
    if (libre.width() < kTamano.width() || libre.height() < kTamano.height()
        || leeTamano(kMaximizada) == QLatin1String("S"))
        showMaximized();
    else
        show();
}

Frmini1::~Frmini1()
{
    // Cleared only when it still points here, so destroying one frame does not drop a newer one
    // that has taken its place.
    if (g_marco == this)
        g_marco = nullptr;
}

void Frmini1::actualizaHora()
{
    const QDateTime ahora = QDateTime::currentDateTime();
    PonPanel(6, ahora.toString(QStringLiteral("dd/MM/yyyy")));
    PonPanel(7, ahora.toString(QStringLiteral("hh:mm")));
}

void Frmini1::PonPanel(int indice, const QString &texto)
{
    // value() gives null for a number outside the list, so such a call does nothing.
    if (QLabel *l = paneles_.value(indice)) {
        l->setText(texto);
        l->setToolTip(texto);
        if (indice == 3)
            altoPanelServidor();
    }
}

void Frmini1::altoPanelServidor()
{
    // As many lines as its text takes, wrapped as the label wraps it, at its width: the
    // bar grows with it.
    if (QLabel *l = paneles_.value(3); l && l->width() > 1) {
        const QFontMetrics fm(l->font());
        // What the frame and the margins take above and below the text. With a line spacing of 16,
        // a text 32 high and a margin of 4, the panel gets 2 * 16 + 4 + 2 = 38 pixels.
        const int margen = l->height() - l->contentsRect().height();
        const int ancho = l->contentsRect().width();
        const int lineas = std::max(1, fm.boundingRect(QRect(0, 0, ancho, 100 * fm.lineSpacing()), Qt::TextWordWrap, l->text())
                                               .height()
                                           / fm.lineSpacing());
        const int alto = lineas * fm.lineSpacing() + margen + 2;
        // Changing the height sends a resize event, which eventFilter turns into another call of
        // this method. Setting it only when it differs is what ends that round.
        if (l->minimumHeight() != alto || l->maximumHeight() != alto)
            l->setFixedHeight(alto);
    }
}

bool Frmini1::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Resize && o == paneles_.value(3))
        altoPanelServidor();
    return QMainWindow::eventFilter(o, e);
}

AtajosPrincipal *Frmini1::Principal() const
{
    return AtajosPrincipal::Actual();
}

void Frmini1::Toolbar1_ButtonClick(int indice)
{
    AtajosPrincipal *k = Principal();
    // Disabled before the action runs, so a second click cannot start it again meanwhile. The main
    // window's Activacion calls HabilitaBotones when the user comes back to it. Numbers of
    // separators or outside the list find no action here and reach the empty default case.
    if (QAction *a = botones_.value(indice))
        a->setEnabled(false);
    switch (indice) {
    case 2: if (k) k->mnupres_Click(); break;
    case 4: if (k) k->MnuLrelEmp_Click(); break;
    case 5: if (k) k->mnuRelModImp_Click(); break;
    case 7: if (k) k->mnupend_Click(); break;
    case 8: if (k) k->mnupendmen_Click(); break;
    case 10: if (k) k->mnuSelImpre_Click(); break;
    case 12: RepetirActualizaciones(); break;
    case 13:
        Ayuda();
        // Nothing else brings the main window back to enable it again.
        if (QAction *a = botones_.value(indice))
            a->setEnabled(true);
        break;
    default: break;
    }
}

QString Frmini1::DocumentoAyuda()
{
    // The program's own manual when it is installed, else the help it ships.
    const QString manual = QDir(Mmain::Valores().RutaApp)
                               .filePath(QStringLiteral("KardoW") + Edition::actual().ano2() + QStringLiteral("sql.pdf"));
    // The folder is tested for empty because a QDir built from an empty path means the working
    // directory, where a file of that name could be found by chance.
    if (!Mmain::Valores().RutaApp.isEmpty() && QFileInfo::exists(manual))
        return manual;
    return QDir(DatosPrograma::Carpeta()).filePath(QStringLiteral("ayuda/ayuda.html"));
}

void Frmini1::Ayuda()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmAyuda"), {{QStringLiteral("NomPdf"), DocumentoAyuda()}});
}

void Frmini1::HabilitaBotones()
{
    for (QAction *a : botones_)
        if (a) a->setEnabled(true);
}

// Runs the general script first and then one for each year from 2009 to the edition's year. Each
// script is made into a stored procedure named "SP" plus the script's name, and that procedure is
// then executed on the models connection. A script with no path, or whose procedure cannot be
// created, is passed over and the loop goes on.
void Frmini1::RepetirActualizaciones()
{
    Mmain::Progreso(true, QStringLiteral("Preparando actualizaciones"), false);
    const QString conn = Mmain::Valores().ConnModelos;
    const QString carpeta = QDir(DatosPrograma::Carpeta()).filePath(QStringLiteral("scripsI"));
    auto ejecuta = [&](const QString &script) {
        const QString ruta = DatosPrograma::DentroDe(carpeta, QDir(carpeta).filePath(script + QStringLiteral(".sql")));
        if (ruta.isEmpty())
            return;
        const QString nombre = QStringLiteral("SP") + script;
        if (!ComunI::CreaProcedimiento(nombre, conn, true, QString()))
            return;
        try {
            Recordset rs;
            RegistroProcedimientos::ejecuta(rs, conn, nombre, {});
        } catch (const ErrorSql &) {
            // Shown in the SQL-error window; the next year goes on.
        }
    };
    ejecuta(QStringLiteral("ActBdModelos"));
    for (int ano = 2009; ano <= Edition::actual().ano(); ++ano) {
        Mmain::Progreso(true, QStringLiteral("Actualizando año %1 ...").arg(ano), true);
        // The year is cut to two digits and padded with a zero: 2009 gives "ActBdModelos09" and
        // 2015 gives "ActBdModelos15".
        ejecuta(QStringLiteral("ActBdModelos") + QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')));
    }
    Mmain::Progreso(false, QString(), false);
    ComunI::Mensaje(QStringLiteral("Proceso de actualización terminado"), 0);
}

// Does the work of closing as well as asking: after a yes the inner windows are closed, last to
// first, and the closing data and size are written. With one loaded window or none there is no
// question. A no returns before anything is closed or written.
bool Frmini1::MDIForm_QueryUnload()
{
    Mmain::Progreso(false, QString(), false);
    const QList<QWidget *> cargadas = Ventanas::Cargadas();
    if (cargadas.size() > 1) {
        if (ComunI::Mensaje(QStringLiteral("¿Desea cerrar la aplicación?"), 68) == ComunI::vbNo)
            return false;
        for (int i = int(cargadas.size()) - 1; i >= 0; --i) {
            QWidget *w = cargadas.at(i);
            if (w == this) continue;
            // The widget that holds w is looked up while w is still open, and is closed after it
            // when it is a different one.
            QWidget *marcado = Ventanas::Marcado(w);
            w->close();
            if (marcado != w) marcado->close();
        }
    }
    try {
        Mmain::GrabaCierreMarco();
    } catch (const std::exception &) {
        // A key that cannot be written does not keep the program open.
    }
    GrabaTamano();
    return true;
}

void Frmini1::GrabaTamano()
{
    // The size of the window itself, not of the maximised one.
    const QSize t = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    try {
        const QString ini = Mmain::IniKardo();
        // Too small a size is not written, so the earlier one stays in the file. The maximised
        // mark is written in either case.
        if (t.width() >= 400 && t.height() >= 300) {
            FicIni::GrabarValorIni(Valor(kSeccion), kAncho, QString::number(t.width()), ini);
            FicIni::GrabarValorIni(Valor(kSeccion), kAlto, QString::number(t.height()), ini);
        }
        FicIni::GrabarValorIni(Valor(kSeccion), kMaximizada, isMaximized() ? QStringLiteral("S") : QStringLiteral("N"), ini);
    } catch (const std::exception &) {
        // The program closes all the same.
    }
}

void Frmini1::closeEvent(QCloseEvent *e)
{
    // Once a close has been accepted, further close events pass straight through, without asking
    // or saving a second time.
    if (cerrando_) {
        e->accept();
        return;
    }
    if (!MDIForm_QueryUnload()) {
        e->ignore();
        return;
    }
    cerrando_ = true;
    e->accept();
}
