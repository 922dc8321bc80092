/*
 * Answers the program's requests for messages, data, progress, errors, folders and documents by
 * opening windows. The message, input, error and folder dialogs live on the stack for one call and
 * run modally, so the answer is read before they are destroyed. The folder choice uses Qt's own
 * dialog, limited by OpcionesCarpeta and reworded by PonTextosCarpeta. Documents go to the
 * built-in text viewer or to the desktop's opener. The class adds no data members, so nothing is
 * remembered here from one call to the next.
 */
#include "ui/win/interaccion_ventanas.h"

#include "ui/registro_errores.h"
#include "ui/win/frmcapturaerror.h"
#include "ui/win/frmprogre.h"
#include "ui/win/frmverfic.h"
#include "ui/win/msgfrm.h"
#include "ui/win/ventanas.h"
#include "platform/rutas.h"

#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// The result is the code of the pressed button: for own captions its place counted from 1, for a
// fixed set numbers such as 6 for "Si" and 7 for "No".
int InteraccionVentanas::mensaje(const QString &texto, int codigo, const QString &titulo,
                                 const QStringList &botones, int anchos)
{
    MsgFrm f(Ventanas::Marco());
    // value() gives an empty text for a caption that is not in the list, and MsgFrm hides a button
    // with an empty caption; two captions therefore give two buttons.
    if ((codigo & 7) == ComunI::kBotonesPropios)
        return f.msg_Box(texto, codigo, titulo, true, botones.value(0), botones.value(1), botones.value(2),
                         QColor(), 0, 0, 50, botones.value(3), anchos);
    return f.msg_Box(texto, codigo, titulo, true, QString(), QString(), QString(), QColor(), 0, 0, 50,
                     QString(), anchos);
}

Valor InteraccionVentanas::pideDato(const PeticionDato &p)
{
    MsgFrm f(Ventanas::Marco());
    // Only the icon bits are passed on: the input panel has its own fixed pair of buttons, so
    // button-set and default-button bits have no use there.
    return f.input_box(p.texto, p.icono & 0x70, p.titulo, p.tipo, p.defecto, p.longitud, p.enteros,
                       p.decimales, true, QColor(), 0, 0, 50, p.clave);
}

void InteraccionVentanas::progreso(bool mostrar, const QString &texto, bool mantener)
{
    // With mostrar alone Inicia runs first; with mantener as well only the text is passed; without
    // mostrar the text is passed and Fin follows. The text goes in the middle so that it comes
    // after the start and before the end.
    if (mostrar && !mantener)
        Frmprogre::Inicia();
    Frmprogre::Mensa(texto);
    if (!mostrar)
        Frmprogre::Fin();
}

RespuestaErrorSql InteraccionVentanas::errorSql(const InfoErrorSql &e)
{
    FrmCapturaError f(e);
    // The result of exec() is not used: the choice is read from the form, which still exists
    // because it is a local of this call.
    f.exec();
    return f.respuesta();
}

void InteraccionVentanas::registraError(const InfoErrorSql &e)
{
    RegistroErrores::Escribe(e.programa, RegistroErrores::TextoAplicacion(e.programa, e.ventana),
                             RegistroErrores::TextoError(e.numero), RegistroErrores::TextoDescripcion(e.descripcion),
                             e.sentencia);
}

// Same dialog with no flags: it starts at Rutas::Raiz() and, lacking flag 64, is read-only.
QString InteraccionVentanas::eligeCarpeta(const QString &titulo) { return eligeCarpeta(titulo, 0, false); }

QString InteraccionVentanas::eligeCarpeta(const QString &titulo, int opciones, bool raizRed)
{
    // Opens in the user's folders (the family's root, the home folder by default), not the program's.
    QFileDialog d(Ventanas::Marco(), titulo, raizRed ? CarpetaRed() : Rutas::Raiz());
    d.setFileMode(QFileDialog::Directory);
    // Qt's own dialog is forced because PonTextosCarpeta looks up its child widgets and gives it a
    // proxy model, which a native dialog does not offer. The option has to be set before that
    // call.
    d.setOptions(OpcionesCarpeta(opciones) | QFileDialog::DontUseNativeDialog);
    PonTextosCarpeta(d);
    // Cancelling is reported as an empty string, so callers must test for it before using the
    // path.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

namespace {

// The folder list's column titles and kinds in Spanish.
class ModeloCarpetas : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        static const char *const titulos[] = {"Nombre", "Tamaño", "Tipo", "Modificada"};
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < 4)
            return QString::fromUtf8(titulos[seccion]);
        return QIdentityProxyModel::headerData(seccion, o, rol);
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        // Column 2 holds the kind. The index belongs to this proxy, so it is mapped to the source
        // before asking isDir(); files keep the text of the file system model.
        if (i.column() == 2 && rol == Qt::DisplayRole)
            if (const auto *m = qobject_cast<const QFileSystemModel *>(sourceModel()); m && m->isDir(mapToSource(i)))
                return QStringLiteral("Carpeta");
        return QIdentityProxyModel::data(i, rol);
    }
};

}

void InteraccionVentanas::PonTextosCarpeta(QFileDialog &d)
{
    // The dialog is the parent of the proxy and deletes it with itself.
    d.setProxyModel(new ModeloCarpetas(&d));
    // Only folders are chosen: no list of file kinds; the user's folders at the side.
    for (const char *n : {"fileTypeCombo", "fileTypeLabel"})
        if (QWidget *w = d.findChild<QWidget *>(QLatin1String(n)))
            w->hide();
    d.setSidebarUrls({QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(Rutas::Raiz())});
    // The program's own words: the dialog's texts come in English without Qt's translations.
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Carpeta:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Elegir"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    const struct {
        const char *nombre, *texto;
    } botones[] = {{"backButton", "Atrás"},           {"forwardButton", "Adelante"}, {"toParentButton", "Carpeta superior"},
                   {"newFolderButton", "Nueva carpeta"}, {"listModeButton", "Lista"},  {"detailModeButton", "Detalles"}};
    // The names are the object names inside Qt's dialog. One that is not found is skipped, which
    // leaves that button with its former tip and does no other harm.
    for (const auto &b : botones)
        if (QWidget *w = d.findChild<QWidget *>(QLatin1String(b.nombre)))
            w->setToolTip(QString::fromUtf8(b.texto));
}

bool InteraccionVentanas::InstalaTraducciones()
{
    // The object name marks a translator already hung on the application, so repeated calls do not
    // install a second one. The application object must exist before the first call.
    if (!qApp->findChildren<QTranslator *>(QStringLiteral("traduccionQt")).isEmpty())
        return true;
    auto *t = new QTranslator(qApp);
    t->setObjectName(QStringLiteral("traduccionQt"));
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted so that the marker name does not stay behind: a later call would otherwise take
        // the failed load for an installed translation.
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

QFileDialog::Options InteraccionVentanas::OpcionesCarpeta(int opciones)
{
    // Only folders always; without the new-look flag (64) no folder is created from it.
    QFileDialog::Options o = QFileDialog::ShowDirsOnly;
    // For example, 65 contains bit 64 and gives ShowDirsOnly alone, while 1 gives ShowDirsOnly
    // with ReadOnly.
    if (!(opciones & 64))
        o |= QFileDialog::ReadOnly;
    return o;
}

QString InteraccionVentanas::CarpetaRed()
{
    const QString gvfs = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("gvfs"));
    // The order is the preference: the first of the three that exists as a folder wins, even if it
    // is empty.
    for (const QString &c : {gvfs, QStringLiteral("/mnt"), QStringLiteral("/media")})
        if (QFileInfo(c).isDir())
            return c;
    return QString();
}

void InteraccionVentanas::mensajeSistema(const QString &texto, const QString &titulo, int icono)
{
    QMessageBox::Icon i = QMessageBox::NoIcon;
    // Only the icon bits decide; a value that matches none of the four cases shows the box without
    // an icon.
    switch (icono & 0x70) {
    case ComunI::vbCritical: i = QMessageBox::Critical; break;
    case ComunI::vbQuestion: i = QMessageBox::Question; break;
    case ComunI::vbExclamation: i = QMessageBox::Warning; break;
    case ComunI::vbInformation: i = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox m(i, titulo, texto, QMessageBox::Ok, Ventanas::Marco());
    m.exec();
}

bool InteraccionVentanas::abreDocumento(const QString &ruta)
{
    const QUrl url = QUrl::fromUserInput(ruta, QString(), QUrl::AssumeLocalFile);
    // An empty path gives an invalid URL and ends here. Existence can be checked only for local
    // files; other URLs go on to the opener.
    if (!url.isValid() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())))
        return false;
    // A run's text file (incidents, warnings, relations) is shown in the program's
    // own viewer, which reads it as windows-1252.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        auto *v = new frmVerFic;
        v->Nombre = url.toLocalFile();
        v->setWindowTitle(QStringLiteral("Edición de ficheros. ") + QFileInfo(v->Nombre).fileName());
        Ventanas::Abre(v, false, false);
        // Room for the file's lines: its own size, within the frame's area, centred.
        QWidget *m = Ventanas::Marcado(v);
        const QWidget *area = m->parentWidget();
        // With an area of 1200 by 500 the size becomes 900 by 500 and the position (150, 0). A
        // viewer in a window of its own takes 900 by 600 and is not moved.
        const QSize t = area && !m->isWindow() ? QSize(qMin(900, area->width()), qMin(600, area->height())) : QSize(900, 600);
        m->resize(t);
        if (area && !m->isWindow())
            m->move(qMax(0, (area->width() - t.width()) / 2), qMax(0, (area->height() - t.height()) / 2));
        return true;
    }
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg.isEmpty())
        return QDesktopServices::openUrl(url);
    // The desktop's opener says at once, by its exit status, when no program can
    // open the document; one that opens it may keep running with it.
    auto *p = new QProcess(qApp);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // A local file goes as a plain path and as one separate argument, so spaces in it need no
    // quoting.
    p->start(xdg, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
    if (!p->waitForStarted(5000)) {
        p->deleteLater();
        return false;
    }
    QElapsedTimer espera;
    espera.start();
    // Waits up to three seconds in steps of 50 ms. Between steps the windows can repaint, but user
    // input is held back so that no click starts something else in the middle of this call.
    while (p->state() != QProcess::NotRunning && espera.elapsed() < 3000)
        if (!p->waitForFinished(50))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (p->state() != QProcess::NotRunning) {
        // Still running counts as opened. No event is processed between the state test and this
        // connection, so the finished signal cannot slip by and leave the object behind.
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    // An opener that ended in time is judged by its status: exit code 0 means opened, while a
    // crash or a code such as 4 returns false.
    const bool abierto = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    p->deleteLater();
    return abierto;
}

// User input is handled too, unlike in the wait of abreDocumento, so a slot may run before this
// returns.
void InteraccionVentanas::procesaEventos() { QCoreApplication::processEvents(); }

QString InteraccionVentanas::ventanaActual() const { return Ventanas::VentanaActual(); }

void InteraccionVentanas::ocultaVentanas() { Ventanas::OcultaTodas(); }
