/*
 * Resolves which mail channel a user has, holds one program-wide job and hands that job to the
 * desktop's composer as a mailto, or sends a ClsCorreo object by SMTP. The composer path works on
 * the shared job: it is cleared, filled, optionally has its attachments swapped for encrypted
 * archives, and is then turned into a link. The SMTP path reads nothing from the job, only the
 * object it is given. The hand-over leaves a copy of what it offered in a second shared slot,
 * which the log row reads afterwards, so logging has to follow the hand-over it describes.
 */
#include "mail/gestioncorreo.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modencr.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "mail/ajustes_correo.h"
#include "mail/clssendmail.h"
#include "platform/rutas.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

namespace GestionCorreo {

namespace {

// One confmail row as read; the flags stay integers, and only the value 1 counts as yes.
struct FilaConf {
    QString email, smtp, usuario, password;
    qint64 puerto = 0, ssl = 0, outlook = 0, vismsg = 0, portal = 0;
};

// Reads the first row only; no row gives nullopt, which the caller must tell apart from a row with
// blank fields. The recordset is closed on both paths.
std::optional<FilaConf> leeFila(const QString &sql, const ModSQL::Parametros &p, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        return std::nullopt;
    }
    FilaConf f;
    f.email = QvaRCom::NuloACadena(rs[QStringLiteral("email")]);
    f.smtp = QvaRCom::NuloACadena(rs[QStringLiteral("smtp")]);
    f.usuario = QvaRCom::NuloACadena(rs[QStringLiteral("usuario")]);
    f.password = QvaRCom::NuloACadena(rs[QStringLiteral("password")]);
    f.puerto = rs[QStringLiteral("puerto")].entero();
    f.ssl = rs[QStringLiteral("ssl")].entero();
    f.outlook = rs[QStringLiteral("outlook")].entero();
    f.vismsg = rs[QStringLiteral("vismsg")].entero();
    f.portal = rs[QStringLiteral("portal")].entero();
    ModSQL::CierraRs(rs);
    return f;
}

// Copies the server fields without outer blanks. The password is only trimmed here, not
// unscrambled.
void camposSmtp(ConfCorreo &c, const FilaConf &f)
{
    c.Email = f.email.trimmed();
    c.Smtp = f.smtp.trimmed();
    c.Usuario = f.usuario.trimmed();
    c.Password = f.password.trimmed();
    c.Puerto = qint32(f.puerto);
    c.Ssl = f.ssl == 1;
}

// Fills the settings from the general row, the mail client taking precedence over an SMTP address.
// A row with neither sets TipoConf back to 0, so callers must set 3 before the call, not after it.
void valoresGenerales(ConfCorreo &c, const FilaConf &f)
{
    if (f.outlook == 1) {
        c.Outlook = true;
        c.VisMsg = f.vismsg == 1;
    } else if (!f.email.isEmpty()) {
        camposSmtp(c, f);
    } else {
        c.TipoConf = 0;
    }
}

void muestraError(qint32 numero, const QString &descripcion)
{
    ComunI::Mensaje(QStringLiteral("Error: ") + QString::number(numero) + QStringLiteral(". ") + descripcion, 0);
}

// Percent-encodes as UTF-8, leaving letters, digits and "-._~" as they are, plus the characters in
// libres: "a b" becomes "a%20b".
QString codifica(const QString &t, const char *libres = "") { return QString::fromLatin1(QUrl::toPercentEncoding(t, libres)); }

}

// The single job shared by the whole program. The reference stays valid after LimpiaCorreo, which
// assigns new contents to the same object.
TrabajoCorreo &Trabajo()
{
    static TrabajoCorreo t;
    return t;
}

// Holds one hand-over only; the next EnvioOutlook overwrites it.
EntregaCliente &UltimaEntrega()
{
    static EntregaCliente e;
    return e;
}

// Looks for the user's own row first, and falls back to the general row (apli 'G') when there is
// none or when the own row has portal = 1. Within the own row the mail client wins over SMTP; a
// row with neither leaves TipoConf at 0.
ConfCorreo LeeConfMail(const QString &conn, qint16 empresa)
{
    ConfCorreo c;
    try {
        const ValoresPrograma &v = Mmain::Valores();
        const QString sel = QStringLiteral(
            "SELECT email, smtp, puerto, ssl, usuario, password, outlook, vismsg, portal FROM confmail ");
        QString sql = sel + QStringLiteral("WHERE apli = ? AND codusu = ?");
        ModSQL::Parametros p{v.Apli, v.CodUsu};
        // Company 0 leaves the filter out, so a row of whichever company can answer.
        if (empresa != 0) {
            sql += QStringLiteral(" AND codemp = ?");
            p << int(empresa);
        }
        const std::optional<FilaConf> propia = leeFila(sql, p, conn);
        // Applications "C" and "O" look up the general row through ConnQvinto; the others use the
        // caller's connection. It is a lambda so that the second query runs only when it is
        // needed.
        auto general = [&]() {
            const QString connGeneral =
                (v.Apli == QLatin1String("C") || v.Apli == QLatin1String("O")) ? v.ConnQvinto : conn;
            return leeFila(sel + QStringLiteral("WHERE apli = 'G' AND codusu = ?"), ModSQL::Parametros{v.CodUsu},
                           connGeneral);
        };
        if (!propia) {
            if (const auto g = general()) {
                c.TipoConf = 3;
                valoresGenerales(c, *g);
            }
        } else if (propia->portal == 1) {
            c.TipoConf = 3;
            if (const auto g = general())
                valoresGenerales(c, *g);
        } else if (propia->outlook == 1) {
            c.TipoConf = 1;
            c.VisMsg = propia->vismsg == 1;
        } else if (!propia->email.isEmpty()) {
            c.TipoConf = 2;
            camposSmtp(c, *propia);
        }
    } catch (const ErrorSql &e) {
        muestraError(e.numero(), e.descripcion());
        // A fresh object drops fields filled before the error, so the caller sees "no settings"
        // and not a half-read mix.
        return ConfCorreo();
    }
    return c;
}

void LimpiaCorreo() { Trabajo() = TrabajoCorreo(); }

// Writes only as many entries as the list has and does not clear the rest. With three old
// attachments and a new list of one, entries 1 and 2 would still go out, so LimpiaCorreo belongs
// before it.
void SeparaAdjuntos(const QStringList &lista)
{
    for (int i = 0; i < lista.size(); ++i) {
        // The array has 100 places. A longer list shows the message and keeps the first 100
        // entries already stored.
        if (i >= 100) {
            muestraError(9, QStringLiteral("Subíndice fuera del intervalo"));
            return;
        }
        Trabajo().AdjuntosCorreo[size_t(i)] = lista[i];
    }
}

// An empty result means that no entry failed, which is also the case for an empty list or one of
// separators only; callers needing a recipient must check that themselves.
QStringList DireccionesNoValidas(const QString &lista)
{
    QStringList r;
    for (const QString &d : lista.split(QLatin1Char(';')))
        if (!d.trimmed().isEmpty() && !clsSendMail::DireccionValida(d))
            r << d.trimmed();
    return r;
}

QString DireccionVisible(const QString &direccion)
{
    QString r;
    for (QChar c : direccion) {
        // A carriage return in the address shows as \x0D and a DEL as \x7F, so the user sees
        // characters that would otherwise be invisible or break the line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            r += QStringLiteral("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            r += c;
    }
    return r;
}

// Setting "S" gives one stored password for all holders, and "P" derives it from the holder. An
// ErrorIni from reading the settings passes through to the caller.
QString ClaveProteccion(const QString &nif, const QString &segundo)
{
    const bool nomina = Mmain::Valores().Apli == QLatin1String("N");
    const QString fichero = nomina ? Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("Nomina.ini"))
                                   : Mmain::IniKardo();
    const QString seccion = nomina ? QStringLiteral("ExportaNomina") : QStringLiteral("ExportaDocumento");
    const QString proteccion = FicIni::LeerValorIni(seccion, QStringLiteral("Proteccion"), fichero);
    if (proteccion == QLatin1String("S"))
        return ModEncr::Desencripta(FicIni::LeerValorIni(seccion, QStringLiteral("Password"), fichero));
    // For payroll, "12345678Z" with "0123456789" gives "1234" + "6789" = "12346789"; elsewhere the
    // whole NIF is the password. Other settings fall through to the empty string, meaning no
    // protection.
    if (proteccion == QLatin1String("P"))
        return nomina ? nif.left(4) + segundo.right(4) : nif;
    return QString();
}

bool ProtegeAdjuntos(const QString &nif, const QString &segundo)
{
    QString clave;
    // Unreadable settings count as failure and not as "no password", because an empty password
    // below means that the documents go as they are.
    try {
        clave = ClaveProteccion(nif, segundo);
    } catch (const ErrorIni &e) {
        muestraError(e.numero(), e.descripcion());
        return false;
    }
    if (clave.isEmpty())
        return true;
    const QString programa = AjustesCorreo::Archivador();
    // An absolute path is taken as it stands; a bare name is searched for in the PATH.
    const QString ruta = QFileInfo(programa).isAbsolute() ? programa : QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty() || !QFileInfo(ruta).isExecutable()) {
        ComunI::Mensaje(QStringLiteral("El programa: ") + programa + QStringLiteral(" NO puede ser Ejecutado NO EXISTE."), 0);
        return false;
    }
    TrabajoCorreo &t = Trabajo();
    for (size_t i = 0; i < 99 && !t.AdjuntosCorreo[i].isEmpty(); ++i) {
        const QString documento = t.AdjuntosCorreo[i];
        // "carta.pdf" becomes "carta.7z", while other names just gain the ending: "datos.xml"
        // becomes "datos.xml.7z". The test is case-sensitive, so "CARTA.PDF" gives "CARTA.PDF.7z".
        QString archivo = documento;
        if (archivo.contains(QLatin1String(".pdf")))
            archivo.replace(QLatin1String(".pdf"), QLatin1String(".7z"));
        else
            archivo += QLatin1String(".7z");
        // The "a" command adds to an existing archive, so one left from an earlier run would keep
        // its old contents beside the new document.
        QFile::remove(archivo);
        // The password goes on the archiver's standard input, never on its command line.
        QProcess p;
        p.setProgram(ruta);
        // -mhe=on encrypts the file names too, a bare -p makes the archiver ask for the password,
        // and "--" ends the switches so that a file name starting with "-" is not read as one.
        p.setArguments({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mhe=on"), QStringLiteral("-p"),
                        QStringLiteral("--"), archivo, documento});
        p.setProcessChannelMode(QProcess::MergedChannels);
        // A local event loop waits for the end while the windows keep repainting. Both signals
        // must quit it, since a process that fails to start emits no finished signal.
        QEventLoop bucle;
        QObject::connect(&p, &QProcess::finished, &bucle, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &bucle, &QEventLoop::quit);
        p.start();
        bool hecho = p.waitForStarted(10000);
        if (hecho) {
            p.write(clave.toLocal8Bit() + "\n");
            // Closing the input gives the archiver an end of file, so it cannot hang on a further
            // question.
            p.closeWriteChannel();
            // If the process has already ended, its signal is past and the loop would never be
            // told to quit.
            if (p.state() != QProcess::NotRunning)
                bucle.exec();
            // The archiver's exit code 1, a warning, is refused as well: only 0 with the archive
            // on disk counts.
            hecho = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && QFileInfo::exists(archivo);
        }
        if (!hecho) {
            p.kill();
            p.waitForFinished(1000);
            ComunI::Mensaje(QStringLiteral("No se ha podido proteger con contraseña el documento ") + documento
                                + QStringLiteral(". El mensaje no se envía."),
                            0);
            // Attachments before this one already point to their archives, so the job is partly
            // converted and should not be reused as it is.
            return false;
        }
        // Later steps read the job, so the message carries the archive. The original document
        // stays on disk.
        t.AdjuntosCorreo[i] = archivo;
    }
    return true;
}

QString EnlaceMailto()
{
    const TrabajoCorreo &t = Trabajo();
    QStringList para, partes;
    // An empty entry ends the list, but one of blanks only is skipped and the entries after it
    // still count.
    for (size_t i = 0; i < 99 && !t.DestinatariosCorreo[i].isEmpty(); ++i) {
        const QString d = t.DestinatariosCorreo[i].trimmed();
        if (d.isEmpty())
            continue;
        // One bad address voids the whole link; the message is not sent to the remaining
        // recipients alone.
        if (!clsSendMail::DireccionValida(d))
            return QString();
        para << codifica(d, "@");
    }
    if (para.isEmpty())
        return QString();
    // A subject is one line; the body keeps its line ends as %0D%0A.
    QString asunto = t.AsuntoCorreo;
    // Each control character becomes one space, so a CR LF inside the subject leaves two.
    for (QChar &c : asunto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    partes << QStringLiteral("subject=") + codifica(asunto);
    // An empty body travels as a single space, "%20", so the parameter always has a value.
    partes << QStringLiteral("body=") + codifica(t.MensajeCorreo.isEmpty() ? QStringLiteral(" ") : t.MensajeCorreo);
    for (size_t i = 0; i < 99 && !t.AdjuntosCorreo[i].isEmpty(); ++i) {
        // Only a document the program wrote: a file on disk, named by its full path.
        const QFileInfo fi(t.AdjuntosCorreo[i]);
        if (!fi.isAbsolute() || !fi.isFile())
            return QString();
        partes << QStringLiteral("attach=") + codifica(fi.absoluteFilePath(), "/");
    }
    return QStringLiteral("mailto:") + para.join(QLatin1Char(',')) + QLatin1Char('?') + partes.join(QLatin1Char('&'));
}

bool EnvioOutlook(const ConfCorreo &conf)
{
    (void)conf;   // the desktop's composer always shows the message
    const TrabajoCorreo &t = Trabajo();
    QStringList para, adjuntos;
    for (size_t i = 0; i < 99 && !t.DestinatariosCorreo[i].isEmpty(); ++i)
        if (!t.DestinatariosCorreo[i].trimmed().isEmpty())
            para << t.DestinatariosCorreo[i].trimmed();
    for (size_t i = 0; i < 99 && !t.AdjuntosCorreo[i].isEmpty(); ++i)
        adjuntos << t.AdjuntosCorreo[i];
    // Recorded before the link is built, so the log row can describe an attempt that is refused or
    // fails below.
    UltimaEntrega() = EntregaCliente{para.join(QLatin1Char(';')), t.AsuntoCorreo, adjuntos.join(QLatin1Char(';'))};
    const QString enlace = EnlaceMailto();
    if (enlace.isEmpty())
        return false;
    // Success needs both a finished program and exit code 0; the initial -1 cannot pass for
    // success.
    int codigo = -1;
    const bool terminado = Ejecucion::EjecutaYEspera(AjustesCorreo::ManejadorCorreo(), {enlace}, 1, &codigo);
    return terminado && codigo == 0;
}

bool EnvioSmtp(ClsCorreo &correo, std::shared_ptr<EntornoCorreo> entorno, bool *desconocido)
{
    // Cleared before anything can throw, so the caller never reads a value left from an earlier
    // send.
    if (desconocido)
        *desconocido = false;
    bool ok = false;
    // Blanks around the number are accepted; empty text or "25a" is not, and throws before a
    // connection is tried.
    const int puerto = correo.Puerto.trimmed().toInt(&ok);
    if (!ok)
        throw ErrorCorreo(13, QStringLiteral("El puerto del servidor de correo no es un número: ") + correo.Puerto);
    clsSendMail m(std::move(entorno));
    m.setSMTPHostValidation(0);
    m.setEmailAddressValidation(1);
    m.setDelimiter(QStringLiteral(";"));
    m.setSMTPHost(correo.ServidorSMTP);
    m.setFrom(correo.De);
    m.setFromDisplayName(QString());
    m.setRecipient(correo.Para);
    m.setRecipientDisplayName(QString());
    m.setCcRecipient(QString());
    m.setCcDisplayName(QString());
    m.setBccRecipient(QString());
    m.setReplyToAddress(QString());
    m.setSubject(correo.Asunto);
    m.setMessage(correo.Mensaje);
    m.setAttachments(correo.Adjuntos);
    m.setAsHTML(true);
    m.setContentBase(QString());
    m.setEncodeType(0);
    m.setPriority(3);
    m.setReceipt(correo.AcuseRecibo);
    m.setUseAuthentication(true);
    m.setUsePopAuthentication(false);
    m.setUsername(correo.Usuario);
    m.setPassword(correo.Password);
    m.setPOP3Host(QString());
    m.setMaxRecipients(100);
    m.setSMTPPort(puerto);
    m.setUseSSL(correo.UsarSSL);
    m.Send();
    // Uncertain delivery is reported only together with an error; a clean send leaves the flag
    // false.
    if (desconocido)
        *desconocido = !m.mistake.isEmpty() && m.EntregaIncierta();
    return m.mistake.isEmpty();
}

// With cliente the texts come from the last hand-over, otherwise from correo; if that is null they
// stay empty. A non-empty adjuntos wins over both sources.
void GrabaRegistroCorreo(const QString &empCli, int estado, bool cliente, const ClsCorreo *correo,
                         const QString &adjuntos, const QString &conn, qint32 empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString para, asunto, adj = adjuntos;
    if (cliente) {
        para = UltimaEntrega().para;
        asunto = UltimaEntrega().asunto;
        if (adj.isEmpty())
            adj = UltimaEntrega().adjunto;
    } else if (correo) {
        para = correo->Para;
        asunto = correo->Asunto;
        if (adj.isEmpty())
            adj = correo->Adjuntos.join(QLatin1Char(';'));
    }
    const bool nomina = v.Apli == QLatin1String("N");
    // Texts are cut to fixed lengths before the insert. The key is repeated in empoper for payroll
    // and is a typed null elsewhere; the computer's name stands in when NombrePuesto is empty.
    ModSQL::EjecutaSql(
        QStringLiteral("INSERT INTO registrocorreo (codemp, ejer, fecha, empcli, empoper, para, asunto, adjuntos, "
                       "estado, usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        ModSQL::Parametros{int(empresa), Edition::actual().ano(), QDate::currentDate(), empCli.left(20),
                           nomina ? QVariant(empCli.left(20)) : QVariant(QMetaType(QMetaType::QString)),
                           para.left(250), asunto.left(64), adj.left(2000), QString::number(estado),
                           (ModEncr::NombrePuesto().isEmpty() ? v.Equipo : ModEncr::NombrePuesto()).left(50)},
        conn);
}

}
