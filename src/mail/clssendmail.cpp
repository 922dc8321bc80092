/*
 * Builds a mail message and delivers it over SMTP, running the dialogue as a state machine on one
 * QSslSocket while the caller waits. Setters store values and leave their complaints in a pending
 * list, and Send does not start while that list holds something. OpenSession connects, greets,
 * goes over to TLS when the server offers it and logs in; Send then steps through sender,
 * recipients, data and the final dot. Socket signals and one single-shot timer move paso_ on, and
 * Termina ends the nested event loop in which Ejecuta waits. RaiseFailure is the common exit for
 * errors: it reports them and closes the connection.
 */
#include "mail/clssendmail.h"

#include "mail/ajustes_correo.h"
#include "mail/modmxquery.h"
#include "platform/texto_ansi.h"

#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimeZone>
#include <QTimer>

#include <arpa/inet.h>
#include <cmath>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A character's position is its six-bit value. "=" stands at 64, one past the last value, and
// DecodeBase64String takes it as the end of the data.
const QString kAlfabeto =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=");
const char *const kDias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kMeses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// IsValidHostName splits this at single blanks and looks for a whole upper-case entry. Each piece
// but the last must keep its closing blank, or the last entry of one line and the first of the
// next would merge.
const QString kDominiosSuperiores = QStringLiteral(
    "AERO BIZ COM COOP EDU GOV INFO INT MIL MUSEUM NAME NET ORG PRO AC AD AE AF AG AI AL AM AN AO "
    "AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY BZ CA CC CD CF CG CH "
    "CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA "
    "GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS "
    "IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH "
    "MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF "
    "PG PH PK PL PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST "
    "SV SY SZ TC TD TF TG TH TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN "
    "VU WF WS YE YT YU ZA ZM ZW");
const QString kCrLf = QStringLiteral("\r\n");
const QString kCharset = QStringLiteral("windows-1252");

const QString kErrHost = QStringLiteral("Invalid or Missing SMTP Host Name");
const QString kErrPop = QStringLiteral("Invalid or Missing POP3 Host Name");
const QString kErrPuerto = QStringLiteral("Invalid Remote Port");
const QString kErrAdjunto = QStringLiteral("The file you tried to attach does not exist");
const QString kErrDe = QStringLiteral("Missing or Invalid Sender E-mail Address");
const QString kErrPara = QStringLiteral("Missing or Invalid Recipient E-mail Address");
const QString kErrCc = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString kErrBcc = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
const QString kErrTiempo =
    QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request");
const QString kErrPopSinTls =
    QStringLiteral("POP3 Authentication is not available: it would send the password without TLS");

// Numbers as the settings keep them: a leading blank when not negative.
QString conBlanco(int v) { return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v); }
// True is written as "-1". The constructor's reader takes anything but "0", a blank or "false" as
// true.
QString booleano(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

QString dosDigitos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Pads with zeros to eight hexadecimal digits and keeps the lowest eight: 46000 gives "0000B3B0".
QString ultimos8(qint64 v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper().right(8); }

// Both separators count, whichever comes last. With neither, the index is -1 and the whole text is
// the name.
QString nombreDeRuta(const QString &ruta)
{
    const int i = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    return ruta.mid(i + 1);
}

// A character that would end a header line or an SMTP command, or is no text.
bool tieneControl(const QString &texto)
{
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A file name as a header parameter: no line end, no quote.
QString nombreEnCabecera(const QString &nombre)
{
    // Characters are replaced, not dropped, so the length stays: a"b.pdf becomes a_b.pdf.
    QString r = nombre;
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"'))
            c = QLatin1Char('_');
    return r;
}

// Tests the encoded bytes, not the characters, because the bytes are what goes over the wire.
bool tieneOchoBits(const QString &texto)
{
    const QByteArray b = TextoAnsi::Codifica(texto);
    for (char c : b)
        if (quint8(c) > 126)
            return true;
    return false;
}

// Pieces of a file are encoded one by one and joined, so each but the last must fill whole lines:
// 11400 bytes make 200 base64 lines of 57 bytes, and 2250 bytes make 50 uuencoded lines of 45.
// Another read size would put padding or short lines in the middle of the data.
QByteArray codificaPieza(const QByteArray &pieza, int modo, const clsSendMail &m)
{
    if (modo == 0)
        return clsSendMail::EncodeBase64Bytes(pieza);
    QByteArray r;
    for (int i = 0; i < pieza.size(); i += 45)
        r += m.UUEncodeLine(pieza.mid(i, 45)) + "\r\n";
    return r;
}

}

// --- Creation ----------------------------------------------------------------

clsSendMail::clsSendMail(std::shared_ptr<EntornoCorreo> entorno, QObject *padre)
    : QObject(padre), entorno_(std::move(entorno))
{
    // The environment may be shared: the defaults filled in here are written into the object
    // itself, and another client given the same one finds them set.
    if (!entorno_)
        entorno_ = std::make_shared<EntornoCorreo>();
    if (!entorno_->ahora)
        entorno_->ahora = [] { return QDateTime::currentDateTime(); };
    if (!entorno_->aleatorio)
        entorno_->aleatorio = [] { return QRandomGenerator::global()->generateDouble(); };

    // Stored values are loaded only when this entry is something other than "0". The password is
    // not among them and has to be set for each object.
    if (GetSettingValue(QStringLiteral("PersistentSettings"), QStringLiteral("0")).trimmed()
        != QLatin1String("0")) {
        persistente_ = true;
        // conBlanco stores numbers with a leading blank, hence the trim; text that is no number
        // gives d.
        auto entero = [this](const char *n, int d) {
            bool ok = false;
            const int v = GetSettingValue(QLatin1String(n), QString::number(d)).trimmed().toInt(&ok);
            return ok ? v : d;
        };
        auto logico = [this](const char *n) {
            const QString v = GetSettingValue(QLatin1String(n), QStringLiteral("0")).trimmed();
            return v != QLatin1String("0") && !v.isEmpty() && v.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        };
        de_ = GetSettingValue(QStringLiteral("From"), QString());
        deNombre_ = GetSettingValue(QStringLiteral("FromDisplayName"), QString());
        pop3_ = GetSettingValue(QStringLiteral("Pop3Host"), QString());
        smtp_ = GetSettingValue(QStringLiteral("RemoteHost"), QString());
        puerto_ = entero("RemotePort", 25);
        validaHost_ = entero("SMTPHostValidation", 3);
        validaDirecciones_ = entero("EmailValidation", 1);
        esperaConexion_ = entero("ConnectTimeout", 40);
        esperaMensaje_ = entero("MessageTimeout", 60);
        reintentos_ = entero("ConnectRetry", 4);
        codificacion_ = entero("EncodeType", 0);
        usuario_ = GetSettingValue(QStringLiteral("Username"), QString());
        autenticar_ = logico("UseAuthentication");
        autenticarPop_ = logico("UsePopAuthentication");
        maxDestinatarios_ = entero("MaxRecipients", 100);
    }
    if (maxDestinatarios_ <= 0)
        maxDestinatarios_ = 100;
    // A wait given by the environment wins over the stored one, and setMessageTimeout holds to the
    // same rule.
    if (entorno_->esperaMensaje > 0)
        esperaMensaje_ = entorno_->esperaMensaje;
    const QDateTime ahora = entorno_->ahora();
    // Qt counts seconds east of UTC while ZonaDeSesgo takes minutes west of it, hence the change
    // of sign: two hours east is 7200 seconds and is passed as -120.
    zona_ = ZonaDeSesgo(-ahora.offsetFromUtc() / 60);

    reloj_ = new QTimer(this);
    reloj_->setSingleShot(true);
    connect(reloj_, &QTimer::timeout, this, &clsSendMail::AlTiempo);
}

// An open session gets a QUIT whose answer is not awaited. The step goes to Libre first, so that
// an error signal raised during the closing is ignored by AlError.
clsSendMail::~clsSendMail()
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
        paso_ = Paso::Libre;
        socket_->write("QUIT\r\n");
        socket_->flush();
        socket_->abort();
    }
}

// sesgo is what has to be added to local time to reach UTC, in minutes. -120 gives "+0200", 300
// gives "-0500", and -330 gives 5 hours and 30 minutes, "+0530".
QString clsSendMail::ZonaDeSesgo(int sesgo)
{
    const int horas = sesgo / -60;
    const int minutos = std::abs(sesgo % 60);
    QString h = horas < 0 ? QLatin1Char('-') + dosDigitos(-horas) : dosDigitos(horas);
    QString t = h + dosDigitos(minutos);
    if (!t.contains(QLatin1Char('-')))
        t.prepend(QLatin1Char('+'));
    return t;
}

// --- Settings and pending errors -----------------------------------------------

QString clsSendMail::GetSettingValue(const QString &nombre, const QString &defecto) const
{
    return AjustesCorreo::Lee(QStringLiteral("clsSendMail/Settings/") + nombre, defecto);
}

void clsSendMail::SaveSettingValue(const QString &nombre, const QString &valor) const
{
    // Without persistent settings nothing is written, which lets the setters call this
    // unconditionally.
    if (persistente_)
        AjustesCorreo::Graba(QStringLiteral("clsSendMail/Settings/") + nombre, valor);
}

// The text doubles as the key: a repeated complaint is listed once, and a setter that later gets a
// valid value withdraws it through RemoveError. Both calls must therefore use the same constant.
void clsSendMail::AddError(const QString &texto)
{
    for (const QString &e : pendientes_)
        if (e.compare(texto, Qt::CaseInsensitive) == 0)
            return;
    pendientes_.append(texto);
}

void clsSendMail::RemoveError(const QString &texto)
{
    pendientes_.removeIf([&](const QString &e) { return e.compare(texto, Qt::CaseInsensitive) == 0; });
}

// --- Properties -----------------------------------------------------------------

void clsSendMail::setAttachment(const QString &v)
{
    // Splits with the delimiter in force now, so setDelimiter has to come first. A path that
    // contains that character can only be given through setAttachments.
    setAttachments(v.isEmpty() ? QStringList() : v.split(delimitador_, Qt::KeepEmptyParts, Qt::CaseInsensitive));
}

void clsSendMail::setAttachments(const QStringList &v)
{
    adjuntos_ = v;
    tamanoAdjuntos_ = 0;
    largoNombres_ = 0;
    RemoveError(kErrAdjunto);
    nombresAdjuntos_.clear();
    incrustados_.clear();
    // Names and embedded marks run parallel to adjuntos_ by index. Both lists are filled to full
    // length before a file is checked, so that stopping at the first bad path leaves empty names
    // and not shorter lists.
    for (int i = 0; i < adjuntos_.size(); ++i) {
        nombresAdjuntos_.append(QString());
        incrustados_.append(false);
    }
    for (int i = 0; i < adjuntos_.size(); ++i) {
        const QFileInfo fi(adjuntos_[i]);
        if (adjuntos_[i].isEmpty() || !fi.exists() || !fi.isFile()) {
            AddError(kErrAdjunto);
            break;
        }
        nombresAdjuntos_[i] = nombreDeRuta(adjuntos_[i]);
        tamanoAdjuntos_ += fi.size();
        largoNombres_ += int(nombresAdjuntos_[i].size());
    }
}

// Display names pass through here as well and are matched to addresses by index, so an empty piece
// inside the list is kept: "Ana;;Eva" gives three entries. Only one blank piece at the end is
// dropped.
QStringList clsSendMail::CleanAddressList(const QString &valor) const
{
    QStringList l = valor.isEmpty() ? QStringList()
                                    : valor.split(delimitador_, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    // A list that ends with the delimiter names no further address.
    if (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    for (QString &e : l) {
        e = e.trimmed();
        e.remove(kCrLf);
        e.remove(QLatin1Char('\t'));
    }
    return l;
}

// Withdraws the earlier complaint and raises it again at the first piece that fails, so the
// pending list reflects the last value set. The raw value is checked, not the tidied list, so that
// a line end inside an address is still seen. An empty value is no error here; Send itself asks
// for a sender and at least one recipient.
void clsSendMail::ValidateAddressList(const QString &valor, const QString &error)
{
    RemoveError(error);
    if (valor.isEmpty())
        return;
    QStringList piezas = valor.split(delimitador_, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    // The size test keeps a value made of blanks alone in the check, where address validation
    // refuses it.
    if (piezas.size() > 1 && piezas.last().trimmed().isEmpty())
        piezas.removeLast();
    for (const QString &p : piezas) {
        // Without validation an address still never carries a line end or brackets
        // into a header or an SMTP command.
        const QString t = p.trimmed();
        const bool valida = validaDirecciones_ == 1
                                ? IsValidEmailAddress(p)
                                : !tieneControl(t) && !t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('>'));
        if (!valida) {
            AddError(error);
            return;
        }
    }
}

void clsSendMail::setBccRecipient(const QString &v)
{
    bcc_ = CleanAddressList(v);
    ValidateAddressList(v, kErrBcc);
}

void clsSendMail::setCcDisplayName(const QString &v) { ccNombres_ = CleanAddressList(v); }

void clsSendMail::setCcRecipient(const QString &v)
{
    cc_ = CleanAddressList(v);
    ValidateAddressList(v, kErrCc);
}

void clsSendMail::setRecipient(const QString &v)
{
    para_ = CleanAddressList(v);
    ValidateAddressList(v, kErrPara);
}

void clsSendMail::setRecipientDisplayName(const QString &v) { paraNombres_ = CleanAddressList(v); }

void clsSendMail::setConnectRetry(int v)
{
    if (v >= 1 && v <= 20)
        reintentos_ = v;
    SaveSettingValue(QStringLiteral("ConnectRetry"), conBlanco(v));
}

void clsSendMail::setConnectTimeout(int v)
{
    if (v >= 1 && v <= 120)
        esperaConexion_ = v;
    SaveSettingValue(QStringLiteral("ConnectTimeout"), conBlanco(v));
}

void clsSendMail::setContentBase(const QString &v)
{
    QString c = v;
    if (!c.isEmpty()) {
        // Backslashes are turned first, so that the test for a final slash also covers a text that
        // ended in a backslash. An empty value clears the base.
        c.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!c.contains(QLatin1String("http://"), Qt::CaseInsensitive))
            c.prepend(QStringLiteral("http://"));
        if (!c.endsWith(QLatin1Char('/')))
            c.append(QLatin1Char('/'));
    }
    contentBase_ = c;
}

void clsSendMail::setDelimiter(const QString &v)
{
    // Only the first character counts, and an empty text keeps the old delimiter. Lists set
    // earlier were split already and stay as they are.
    if (!v.isEmpty())
        delimitador_ = v.left(1);
}

void clsSendMail::setEmailAddressValidation(int v)
{
    validaDirecciones_ = v;
    SaveSettingValue(QStringLiteral("EmailValidation"), conBlanco(v));
}

void clsSendMail::setEncodeType(int v)
{
    codificacion_ = v;
    SaveSettingValue(QStringLiteral("EncodeType"), conBlanco(v));
}

void clsSendMail::setFrom(const QString &v)
{
    // The address is stored even when it is invalid; the pending error is what makes the next Send
    // fail.
    de_ = v.trimmed();
    ValidateAddressList(v, kErrDe);
    SaveSettingValue(QStringLiteral("From"), v);
}

void clsSendMail::setFromDisplayName(const QString &v)
{
    deNombre_ = v.trimmed();
    SaveSettingValue(QStringLiteral("FromDisplayName"), v);
}

void clsSendMail::setMaxRecipients(int v)
{
    maxDestinatarios_ = std::abs(v);
    SaveSettingValue(QStringLiteral("MaxRecipients"), QString::number(maxDestinatarios_));
}

void clsSendMail::setMessage(const QString &v)
{
    // From here on mensaje_ holds the text as it goes over the wire, dots doubled and long lines
    // cut. EmbedImages and the size estimate work on that form.
    mensaje_ = PrepareMessageText(v);
    ochoBits_ = tieneOchoBits(mensaje_);
}

void clsSendMail::setMessageTimeout(int v)
{
    esperaMensaje_ = entorno_->esperaMensaje > 0 ? entorno_->esperaMensaje : std::abs(v);
    SaveSettingValue(QStringLiteral("MessageTimeout"), conBlanco(v));
}

void clsSendMail::setPersistentSettings(bool v)
{
    // Set before the save, because SaveSettingValue writes only while persistente_ is true.
    persistente_ = v;
    if (v)
        SaveSettingValue(QStringLiteral("PersistentSettings"), QStringLiteral("-1"));
}

void clsSendMail::setPriority(int v)
{
    prioridad_ = v;
    if (v == 1)
        textoPrioridad_ = QStringLiteral("High");
    else if (v == 3)
        textoPrioridad_ = QStringLiteral("Normal");
    else if (v == 5)
        textoPrioridad_ = QStringLiteral("Low");
}

// Checks a host name the way SMTPHostValidation says (1 its form, 2 a ping, 3 a name
// lookup); h comes back as it is to be kept.
bool clsSendMail::ValidaHost(QString &h) const
{
    h.remove(QChar(0));
    // An empty host passes: for SMTP it means that OpenSession is to ask MXQuery for one.
    if (h.isEmpty())
        return true;
    if (validaHost_ == 1)
        return IsValidHostName(h);
    if (validaHost_ == 2) {
        // Ping writes the address that answered into its argument, so under this mode the host is
        // kept as an IP address and not as a name. It works on a copy, which leaves h untouched
        // when the ping fails.
        QString a = h, t, s;
        bool m = false;
        if (!Ping(a, t, s, m))
            return false;
        h = a;
        return true;
    }
    if (validaHost_ == 3) {
        // Only the existence of an IPv4 address matters here; h keeps the trimmed name and not the
        // address found.
        QString n = h;
        const bool valido = !GetIPAddress(n).isEmpty();
        h = h.trimmed();
        return valido;
    }
    return true;
}

void clsSendMail::setPOP3Host(const QString &v)
{
    QString h = v;
    if (!ValidaHost(h)) {
        AddError(kErrPop);
        return;
    }
    SaveSettingValue(QStringLiteral("Pop3Host"), h);
    RemoveError(kErrPop);
    pop3_ = h;
}

void clsSendMail::setSMTPHost(const QString &v)
{
    // A refused host leaves the previous one in smtp_ and a pending error that makes the next Send
    // fail.
    QString h = v;
    if (!ValidaHost(h)) {
        AddError(kErrHost);
        return;
    }
    SaveSettingValue(QStringLiteral("RemoteHost"), h);
    RemoveError(kErrHost);
    smtp_ = h;
    // Marks the host as named by the caller and not found through a mail exchanger query; TrasEhlo
    // sends a login only to such a host.
    hostPorMx_ = false;
}

void clsSendMail::setSMTPHostValidation(int v)
{
    validaHost_ = v;
    SaveSettingValue(QStringLiteral("SMTPHostValidation"), conBlanco(v));
    // A host set earlier is checked again under the new mode, which can mean a ping or a name
    // look-up at this point.
    if (!smtp_.isEmpty())
        setSMTPHost(smtp_);
}

void clsSendMail::setSMTPPort(int v)
{
    // The range matches what the quint16 cast at connection time can hold. A refused port leaves
    // the old one in place and a pending error.
    if (v >= 1 && v <= 65535) {
        puerto_ = v;
        SaveSettingValue(QStringLiteral("RemotePort"), conBlanco(v));
        RemoveError(kErrPuerto);
    } else {
        AddError(kErrPuerto);
    }
}

void clsSendMail::setUseAuthentication(bool v)
{
    autenticar_ = v;
    SaveSettingValue(QStringLiteral("UseAuthentication"), booleano(v));
}

void clsSendMail::setUsePopAuthentication(bool v)
{
    autenticarPop_ = v;
    SaveSettingValue(QStringLiteral("UsePopAuthentication"), booleano(v));
}

void clsSendMail::setUsername(const QString &v)
{
    usuario_ = v;
    SaveSettingValue(QStringLiteral("Username"), v);
}

// --- Checks and look-ups ------------------------------------------------------------

bool clsSendMail::IsValidEmailAddress(const QString &AddressString) const { return DireccionValida(AddressString); }

// Takes exactly one "@", not in first place, and splits there: the local part has its own
// character set, length and dot rules, and each label of the domain is checked before
// IsValidHostName judges the ending. Surrounding blanks are ignored, so a caller that uses the
// address has to trim it.
bool clsSendMail::DireccionValida(const QString &direccion)
{
    const QString d = direccion.trimmed();
    const qsizetype arroba = d.indexOf(QLatin1Char('@'));
    if (arroba <= 0 || arroba != d.lastIndexOf(QLatin1Char('@')) || d.size() > 254)
        return false;
    const QString local = d.left(arroba);
    const QString dominio = d.mid(arroba + 1);
    // The local part: printable ASCII a header, an SMTP command and a mailto all
    // read as part of the address (no blank, quote, bracket, "?", "&" or "%").
    static const QString signos = QStringLiteral("!#$'*+-/=^_`{|}~.");
    if (local.size() > 64 || local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.'))
        || local.contains(QLatin1String("..")))
        return false;
    // The upper limit is needed beside isLetterOrNumber, which also accepts letters outside ASCII
    // such as "ñ".
    for (QChar c : local)
        if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || signos.contains(c)))
            return false;
    for (QChar c : dominio)
        if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    // An empty domain splits into one empty label and fails here, as do a doubled dot and a label
    // that starts or ends with a hyphen.
    for (const QString &etiqueta : dominio.split(QLatin1Char('.')))
        if (etiqueta.isEmpty() || etiqueta.startsWith(QLatin1Char('-')) || etiqueta.endsWith(QLatin1Char('-')))
            return false;
    return IsValidHostName(dominio);
}

// Four numbers parted by dots, blanks around each allowed. The first may reach 239 and the others
// 255, so a first number of 240 is refused.
bool clsSendMail::IsIPAddress(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char('.'));
    if (p.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int n = p[i].trimmed().toInt(&ok);
        if (!ok || n < 0 || n > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

// The IP test comes first, because a numeric last label matches no entry of the list. A name needs
// at least two labels, so "servidor" alone is refused, while a name that ends in ".es" passes.
bool clsSendMail::IsValidHostName(const QString &nombre)
{
    const QString n = nombre.toUpper().trimmed();
    if (n.isEmpty())
        return false;
    if (IsIPAddress(n))
        return true;
    const QStringList p = n.split(QLatin1Char('.'));
    if (p.size() < 2 || p.last().isEmpty())
        return false;
    // A whole entry of the list, not a part of one.
    static const QStringList dominios = kDominiosSuperiores.split(QLatin1Char(' '));
    return dominios.contains(p.last());
}

QString clsSendMail::GetIPHost() const { return QHostInfo::localHostName(); }

// sHostName is input and output: an empty one is replaced by the local host's name. A literal IPv4
// address comes back without a look-up; otherwise the call blocks until the resolver answers, and
// the first IPv4 address is taken. An empty result also covers a host that has IPv6 addresses
// only.
QString clsSendMail::GetIPAddress(QString &sHostName) const
{
    if (sHostName.isEmpty())
        sHostName = GetIPHost();
    const QString n = sHostName.trimmed();
    if (n.isEmpty())
        return QString();
    QHostAddress directa;
    if (directa.setAddress(n) && directa.protocol() == QAbstractSocket::IPv4Protocol)
        return directa.toString();
    const QHostInfo info = QHostInfo::fromName(n);
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return QString();
}

QString clsSendMail::GetContentType(const QString &strFile, const QString &strDefault) const
{
    if (!strFile.contains(QLatin1Char('.')))
        return strDefault;
    static const QMimeDatabase db;
    // The extension alone decides, so the file is not opened. A name without a dot or with an
    // unknown extension gets strDefault.
    const QMimeType t = db.mimeTypeForFile(strFile, QMimeDatabase::MatchExtension);
    if (!t.isValid() || t.isDefault())
        return strDefault;
    return t.name();
}

QString clsSendMail::MXQuery(const QString &IPDomain)
{
    const QString d = IPDomain.trimmed();
    Q_EMIT Status(d.isEmpty() ? QStringLiteral("Performing MX Query")
                              : QStringLiteral("Performing MX Query, Domain: ") + d);
    // An ErrorMx from the query becomes a Status text and an empty result, so a caller only has to
    // test for empty.
    try {
        return modMXQuery::QueryMx(d);
    } catch (const ErrorMx &e) {
        Q_EMIT Status(e.descripcion());
    }
    return QString();
}

// Sends one echo request and waits up to 255 milliseconds for one packet. The output arguments are
// filled as soon as a packet of sufficient length arrives, even when the result is then false
// because it is no echo reply or came from another address. They can therefore be relied on only
// after true.
bool clsSendMail::Ping(QString &Address, QString &RoundTripTime, QString &DataSize, bool &DataMatch) const
{
    QString ip = Address;
    if (!IsIPAddress(ip)) {
        QString n = Address;
        ip = GetIPAddress(n);
    }
    if (ip.isEmpty())
        return false;
    // An ICMP socket for ordinary users; where the system allows none the echo is not possible.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip.toLatin1().constData(), &destino.sin_addr) != 1) {
        ::close(fd);
        return false;
    }
    QByteArray datos;
    // Zero is left out of the random bytes, because the comparison further down cuts the echo at
    // its first zero byte.
    for (int i = 0; i < 32; ++i)
        datos.append(char(QRandomGenerator::global()->bounded(1, 256)));
    // Identifier and checksum stay zero: for an ICMP datagram socket the Linux kernel fills them
    // in.
    icmphdr cab{};
    cab.type = ICMP_ECHO;
    cab.un.echo.sequence = htons(1);
    QByteArray paquete(reinterpret_cast<const char *>(&cab), sizeof cab);
    paquete += datos;
    QElapsedTimer t;
    t.start();
    bool ok = false;
    if (::sendto(fd, paquete.constData(), size_t(paquete.size()), 0,
                 reinterpret_cast<const sockaddr *>(&destino), sizeof destino) == paquete.size()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 255) == 1) {
            char buf[278];
            sockaddr_in origen{};
            socklen_t largo = sizeof origen;
            const ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&origen), &largo);
            // A datagram ICMP socket delivers the packet from the ICMP header on, without an IP
            // header, so the echoed data begins right after the icmphdr.
            if (n >= ssize_t(sizeof(icmphdr))) {
                const auto *r = reinterpret_cast<const icmphdr *>(buf);
                char texto[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &origen.sin_addr, texto, sizeof texto);
                const QByteArray eco(buf + sizeof(icmphdr), int(n - ssize_t(sizeof(icmphdr))));
                RoundTripTime = QString::number(t.elapsed());
                Address = QString::fromLatin1(texto);
                DataSize = QString::number(eco.size()) + QStringLiteral(" bytes");
                if (!eco.isEmpty()) {
                    const int cero = eco.indexOf('\0');
                    DataMatch = QString::fromLatin1(cero >= 0 ? eco.left(cero) : eco)
                                    .compare(QString::fromLatin1(datos), Qt::CaseInsensitive) == 0;
                }
                ok = r->type == ICMP_ECHOREPLY && Address == ip;
            }
        }
    }
    ::close(fd);
    return ok;
}

// --- Composition ------------------------------------------------------------------

QString clsSendMail::PrepareMessageText(const QString &texto)
{
    if (texto.isEmpty())
        return QString();
    // Every line end (CR LF, a lone CR or a lone LF) becomes CR LF before the dots
    // are doubled, so that no line can end the data unseen.
    QString unido = texto;
    unido.replace(kCrLf, QStringLiteral("\n"));
    unido.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = unido.split(QLatin1Char('\n'));
    const QString &sep = kCrLf;
    const QString &corte = kCrLf;
    for (QString &l : lineas) {
        if (l.startsWith(QLatin1Char('.')))
            l.prepend(QLatin1Char('.'));
        if (l.size() <= 998)
            continue;
        QStringList piezas;
        QString resto = l;
        // Lines over 998 characters are cut after the last blank among the first 998, or at 998
        // when there is none. With that blank at index 990, a line of 1000 characters gives pieces
        // of 991 and 9. Each round takes at least one character, so the loop ends.
        while (resto.size() > 998) {
            const int blanco = int(resto.lastIndexOf(QLatin1Char(' '), 997));
            const int largo = blanco >= 0 ? blanco + 1 : 998;
            piezas.append(resto.left(largo));
            resto = resto.mid(largo);
        }
        piezas.append(resto);
        // A piece that now starts a line is stuffed as well, so that it cannot end the data.
        for (int i = 1; i < piezas.size(); ++i)
            if (piezas[i].startsWith(QLatin1Char('.')))
                piezas[i].prepend(QLatin1Char('.'));
        l = piezas.join(corte);
    }
    return lineas.join(sep);
}

// Each line of up to 76 characters ends in CR LF, the last one included, so a caller that needs
// the bare text has to cut two characters. Empty input gives empty output.
QByteArray clsSendMail::EncodeBase64Bytes(const QByteArray &bytes)
{
    const QByteArray b = bytes.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (int i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

QString clsSendMail::EncodeBase64Text(const QString &texto)
{
    if (texto.isEmpty())
        return QString();
    return QString::fromLatin1(EncodeBase64Bytes(TextoAnsi::Codifica(texto)));
}

// The first character holds the byte count as 32 plus the number, which is why more than 63 bytes
// give an empty result. Every three bytes then become four characters, each 32 plus a six-bit
// value, with 96 in place of the blank for zero. "Cat" gives the values 16, 54, 5 and 52 and the
// line "#0V%T". A last group of one or two bytes is filled up with "=".
QByteArray clsSendMail::UUEncodeLine(const QByteArray &bytes) const
{
    if (bytes.size() > 63)
        return QByteArray();
    auto tabla = [](int v) { return v == 0 ? char(96) : char(32 + v); };
    QByteArray r;
    r.append(tabla(int(bytes.size())));
    for (int i = 0; i < bytes.size(); i += 3) {
        const int n = int(std::min<qsizetype>(3, bytes.size() - i));
        const quint8 a = quint8(bytes[i]);
        const quint8 b = n > 1 ? quint8(bytes[i + 1]) : 0;
        const quint8 c = n > 2 ? quint8(bytes[i + 2]) : 0;
        r.append(tabla(a >> 2));
        r.append(tabla(((a & 3) << 4) | (b >> 4)));
        if (n == 1) {
            r.append("==");
            continue;
        }
        r.append(tabla(((b & 15) << 2) | (c >> 6)));
        if (n == 2) {
            r.append('=');
            continue;
        }
        r.append(tabla(c & 63));
    }
    return r;
}

// Works on groups of four characters, where n characters before a "=" give n - 1 bytes: "QQ=="
// counts two and gives the single byte 65, "A". Any character outside the alphabet, a line end
// included, makes the whole result empty, so line ends have to be removed beforehand.
QString clsSendMail::DecodeBase64String(const QString &str2Decode)
{
    QByteArray r;
    for (int i = 0; i < str2Decode.size(); i += 4) {
        int valores[4] = {0, 0, 0, 0};
        int contados = 0;
        bool fin = false;
        for (int j = 0; j < 4 && i + j < str2Decode.size(); ++j) {
            const int v = int(kAlfabeto.indexOf(str2Decode[i + j]));
            if (v < 0)
                return QString();
            if (v == 64)
                fin = true;
            if (!fin) {
                valores[j] = v;
                ++contados;
            }
        }
        const quint8 b[3] = {quint8((valores[0] << 2) | (valores[1] >> 4)),
                             quint8(((valores[1] & 15) << 4) | (valores[2] >> 2)),
                             quint8(((valores[2] & 3) << 6) | valores[3])};
        for (int k = 0; k < contados - 1; ++k)
            r.append(char(b[k]));
    }
    return TextoAnsi::Decodifica(r);
}

QString clsSendMail::EncodeHeaderText(const QString &texto, bool comillas) const
{
    // A text with a line end, another control character or (quoted) a quote is
    // encoded as well: a header never carries them raw.
    if (!tieneOchoBits(texto) && !tieneControl(texto) && !(comillas && texto.contains(QLatin1Char('"'))))
        return comillas ? QLatin1Char('"') + texto + QLatin1Char('"') : texto;
    QStringList palabras;
    // With one byte per character, 42 characters make 56 of base64. The prefix of 17 and the
    // suffix of 2 bring the word to 75, the most an encoded word may have. 56 also stays under the
    // 76 at which the encoder breaks lines, so the chop below removes the only line end.
    for (int i = 0; i < texto.size(); i += 42) {
        QString b64 = EncodeBase64Text(texto.mid(i, 42));
        b64.chop(2);
        palabras.append(QStringLiteral("=?") + kCharset + QStringLiteral("?B?") + b64 + QStringLiteral("?="));
    }
    // The tab makes the next line a continuation of the same header. Mail readers drop white space
    // between neighbouring encoded words, so the text joins up again without a gap.
    return palabras.join(QStringLiteral("\r\n\t"));
}

QString clsSendMail::FormatMailDate() const
{
    const QDateTime a = entorno_->ahora();
    const QDate d = a.date();
    const QTime t = a.time();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, and the remainder turns Sunday into 0, the
    // first entry of kDias. The names come from fixed tables because a mail date is in English
    // whatever the locale.
    return QLatin1String(kDias[d.dayOfWeek() % 7]) + QStringLiteral(", ") + QString::number(d.day())
           + QLatin1Char(' ') + QLatin1String(kMeses[d.month() - 1]) + QLatin1Char(' ')
           + QString::number(d.year()) + QLatin1Char(' ') + dosDigitos(t.hour()) + QLatin1Char(':')
           + dosDigitos(t.minute()) + QLatin1Char(':') + dosDigitos(t.second()) + QLatin1Char(' ') + zona_;
}

QString clsSendMail::Boundary() const
{
    const QDateTime a = entorno_->ahora();
    // The two numbers are the days since 30 December 1899 and the time of day scaled so that 86400
    // seconds make 100000000. Noon is 50000000, written "02FAF080". The value changes with the
    // clock, so Compone keeps it in boundary_ for all the parts of one message.
    const qint64 dias = QDate(1899, 12, 30).daysTo(a.date());
    const qint64 segundos = a.time().msecsSinceStartOfDay() / 1000;
    const qint64 fraccion = std::llround(double(segundos) * 31250.0 / 27.0);
    return QStringLiteral("----_=_NextPart_000_") + ultimos8(dias) + QLatin1Char('.') + ultimos8(fraccion);
}

QString clsSendMail::NewMessageID()
{
    const QDateTime u = entorno_->ahora().toUTC();
    QString id = QString::number(u.date().year()) + dosDigitos(u.date().month()) + dosDigitos(u.date().day())
                 + dosDigitos(u.time().hour()) + dosDigitos(u.time().minute()) + dosDigitos(u.time().second())
                 + QStringLiteral("%1").arg(u.time().msec(), 3, 10, QLatin1Char('0')) + QLatin1Char('.');
    // aleatorio has to give a value from 0 up to but not including 1. Times 61 this picks
    // positions 0 to 60, which are letters and digits, none of the three signs at the end of the
    // alphabet.
    for (int i = 0; i < 20; ++i)
        id += kAlfabeto.at(int(entorno_->aleatorio() * 61));
    QString dominio;
    if (entorno_->dominio) {
        dominio = entorno_->dominio();
    } else {
        // During a send the message is composed with the connection open, so the name looked up
        // for the server's address is tried first. Without a connection, or when that look-up
        // gives nothing, the configured host serves.
        if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
            dominio = modMXQuery::HostNameOfAddress(socket_->peerAddress().toString());
        if (dominio.isEmpty())
            dominio = smtp_;
    }
    return id + QLatin1Char('@') + dominio;
}

// Points the HTML at its attachments: an attachment's file name found inside a tag after a "=" has
// the whole start of the value replaced by "cid:", so src="img/a.png" becomes src="cid:a.png".
// incrustados_ is marked so that Compone gives that part a matching Content-ID. A value that
// already reads "cid:a.png" comes out the same, so a second pass over the text does no harm.
bool clsSendMail::EmbedImages()
{
    bool alguno = false;
    for (int i = 0; i < nombresAdjuntos_.size(); ++i) {
        const QString nombre = nombresAdjuntos_[i];
        if (nombre.isEmpty())
            continue;
        qsizetype desde = 0;
        for (;;) {
            const qsizetype p = mensaje_.indexOf(nombre, desde, Qt::CaseInsensitive);
            if (p < 0)
                break;
            const qsizetype lt = mensaje_.lastIndexOf(QLatin1Char('<'), p);
            const qsizetype gt = lt >= 0 ? mensaje_.indexOf(QLatin1Char('>'), lt) : -1;
            const qsizetype eq = mensaje_.lastIndexOf(QLatin1Char('='), p);
            // The name must lie between a "<" and the next ">", with a "=" after that "<". A name
            // in the visible text between tags fails this and is left alone.
            if (lt >= 0 && gt >= 0 && lt < p && p < gt && eq > lt) {
                const qsizetype q = mensaje_.indexOf(QLatin1Char('"'), eq);
                const qsizetype corte = q >= 0 && q < p ? q : eq;
                mensaje_ = mensaje_.left(corte + 1) + QStringLiteral("cid:") + nombre + mensaje_.mid(p + nombre.size());
                incrustados_[i] = true;
                alguno = true;
                // Goes on behind the inserted text: the cut, the four characters of "cid:" and the
                // name. Searching from an earlier place would find the same name again without
                // end.
                desde = corte + 1 + 4 + nombre.size();
            } else {
                desde = p + nombre.size();
            }
        }
    }
    return alguno;
}

QString clsSendMail::ValorFrom() const
{
    const QString nombre = deNombre_.trimmed().isEmpty() ? QLatin1Char('"') + de_ + QLatin1Char('"')
                                                         : EncodeHeaderText(deNombre_, true);
    return nombre + QStringLiteral(" <") + de_ + QLatin1Char('>');
}

// Name i belongs to address i, and an address without a name shows itself in quotes instead. Each
// further address goes on a continuation line, marked by the tab after the line end.
QString clsSendMail::ListaDirecciones(const QStringList &direcciones, const QStringList &nombres) const
{
    QStringList e;
    for (int i = 0; i < direcciones.size(); ++i) {
        const QString n = i < nombres.size() ? nombres[i] : QString();
        const QString parte = n.isEmpty() ? QLatin1Char('"') + direcciones[i].trimmed() + QLatin1Char('"')
                                          : EncodeHeaderText(n, true);
        e.append(parte + QStringLiteral(" <") + direcciones[i] + QLatin1Char('>'));
    }
    return e.join(QStringLiteral(", \r\n\t"));
}

// Returns what follows DATA as chunks in sending order. A chunk is either ready bytes or the path
// of a file, which is read only when its turn comes, so that attachments are not held in memory.
// Mode 0 means base64 and 1 uuencode. Blind-copy addresses appear in no header; they go out only
// as recipients of the dialogue.
QList<clsSendMail::Trozo> clsSendMail::Compone()
{
    boundary_ = Boundary();
    const bool hayAdjuntos = !adjuntos_.isEmpty();
    const bool multipart = codificacion_ == 0 && hayAdjuntos;
    bool relacionado = false;
    for (int i = 0; i < incrustados_.size(); ++i)
        relacionado = relacionado || (incrustados_[i] && asHtml_);
    QString c;
    c += QStringLiteral("Message-ID: <") + NewMessageID() + QStringLiteral(">\r\n");
    c += QStringLiteral("From: ") + ValorFrom() + kCrLf;
    c += QStringLiteral("To: ") + ListaDirecciones(para_, paraNombres_) + kCrLf;
    if (!cc_.isEmpty())
        c += QStringLiteral("Cc: ") + ListaDirecciones(cc_, ccNombres_) + kCrLf;
    c += QStringLiteral("Subject: ") + EncodeHeaderText(asunto_, false) + kCrLf;
    if (!responderA_.isEmpty() && DireccionValida(responderA_))
        c += QStringLiteral("Reply-to: <") + responderA_ + QStringLiteral(">\r\n");
    c += QStringLiteral("Date: ") + FormatMailDate() + kCrLf;
    if (codificacion_ == 0) {
        c += QStringLiteral("MIME-Version: 1.0\r\n");
        if (prioridad_ != 3)
            c += QStringLiteral("X-Priority: ") + QString::number(prioridad_) + kCrLf
                 + QStringLiteral("X-MSMail-Priority: ") + textoPrioridad_ + kCrLf;
        if (acuse_)
            c += QStringLiteral("Disposition-Notification-To: ") + ValorFrom() + kCrLf;
        // With attachments the message header ends inside this block and the text becomes the
        // first part, so the Content-Type, charset and encoding lines that follow describe that
        // part. Without attachments the same lines are still part of the message header.
        if (multipart)
            c += (relacionado ? QStringLiteral("Content-Type: multipart/related;")
                              : QStringLiteral("Content-Type: multipart/mixed;"))
                 + QStringLiteral("\r\n\tboundary=\"") + boundary_ + QStringLiteral("\"\r\n\r\n")
                 + QStringLiteral("This is a multi-part message in MIME format.\r\n\r\n--") + boundary_ + kCrLf;
        c += QStringLiteral("Content-Type: ") + (asHtml_ ? QStringLiteral("text/html;") : QStringLiteral("text/plain;")) + kCrLf;
        c += QStringLiteral("\tcharset=\"") + kCharset + QStringLiteral("\"\r\n");
        c += QStringLiteral("Content-Transfer-Encoding: ") + (ochoBits_ ? QStringLiteral("8bit") : QStringLiteral("7bit")) + kCrLf;
        if (asHtml_ && !contentBase_.isEmpty())
            c += QStringLiteral("Content-Base: \"") + contentBase_ + QStringLiteral("\"\r\n");
    }
    // This empty line ends the header of the message or of the first part. A header line added
    // after it would show up as text.
    c += kCrLf;
    c += mensaje_ + kCrLf;
    if (hayAdjuntos)
        c += kCrLf;
    QList<Trozo> t;
    t.append({TextoAnsi::Codifica(c), QString(), 0, QString()});
    for (int i = 0; i < adjuntos_.size(); ++i) {
        const QString nombre = nombreEnCabecera(nombresAdjuntos_.value(i));
        const bool incrustado = incrustados_.value(i) && asHtml_;
        const QString aviso = (incrustado ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, "))
                              + nombre + QStringLiteral("...");
        QString cab;
        if (codificacion_ == 0) {
            cab = QStringLiteral("--") + boundary_ + kCrLf
                  + QStringLiteral("Content-Type: ") + GetContentType(nombre, QStringLiteral("application/octet-stream")) + QStringLiteral(";\r\n")
                  + QStringLiteral("\tname=\"") + nombre + QStringLiteral("\"\r\n")
                  + QStringLiteral("Content-Transfer-Encoding: base64\r\n")
                  + QStringLiteral("Content-Disposition: attachment;\r\n")
                  + QStringLiteral("\tfilename=\"") + nombre + QStringLiteral("\"\r\n");
            // The name here is what the "cid:" reference written by EmbedImages refers to.
            if (incrustado)
                cab += QStringLiteral("Content-ID: <") + nombre + QStringLiteral(">\r\n");
            cab += kCrLf;
            t.append({TextoAnsi::Codifica(cab), QString(), 0, QString()});
            t.append({QByteArray(), adjuntos_[i], 0, aviso});
            t.append({QByteArrayLiteral("\r\n"), QString(), 0, QString()});
        } else {
            t.append({TextoAnsi::Codifica(QStringLiteral("begin 600 ") + nombre + kCrLf), QString(), 0, QString()});
            t.append({QByteArray(), adjuntos_[i], 1, aviso});
            t.append({QByteArrayLiteral("end\r\n"), QString(), 0, QString()});
        }
    }
    if (multipart)
        t.append({TextoAnsi::Codifica(QStringLiteral("--") + boundary_ + QStringLiteral("--\r\n")), QString(), 0, QString()});
    // The chunk before this one ends in CR LF, so the dot stands alone on its line, which is the
    // mark that ends the data.
    t.append({QByteArrayLiteral(".\r\n"), QString(), 0, QString()});
    return t;
}

// Composes in memory what EscribeCuerpo streams, closing dot included, and needs no session. A
// file that cannot be opened adds nothing here, whereas during a send it ends the send with an
// error.
QByteArray clsSendMail::MensajeCompuesto()
{
    if (!para_.isEmpty())
        paraNombres_.resize(para_.size());
    if (!cc_.isEmpty())
        ccNombres_.resize(cc_.size());
    if (!adjuntos_.isEmpty() && asHtml_)
        EmbedImages();
    QByteArray r;
    for (const Trozo &t : Compone()) {
        if (t.fichero.isEmpty()) {
            r += t.bytes;
            continue;
        }
        QFile f(t.fichero);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd())
            r += codificaPieza(f.read(t.modo == 0 ? 11400 : 45 * 50), t.modo, *this);
    }
    return r;
}

// Serves the progress percentage alone: AlEscrito divides by it and stops at 100, so an inexact
// figure never affects the message. Under MIME an attachment counts a third more for base64 plus
// its line ends: 5700 bytes count as 7600 + 200, before the part's headers. The sum runs in 64
// bits and is limited to INT_MAX at the end.
int clsSendMail::EstimateMessageSize() const
{
    qint64 n = de_.size() + 93;
    if (autenticar_) {
        n += 25 + de_.size();
        if (!usuario_.isEmpty())
            n += 4 * usuario_.size() / 3;
        if (!clave_.isEmpty())
            n += 4 * clave_.size() / 3;
    }
    auto lista = [&n](const QStringList &l, int factor) {
        for (int i = 0; i < l.size(); ++i)
            n += factor * l[i].size() + 15 + (i > 0 ? 6 : 0);
    };
    // Visible recipients count twice, for the recipient command and for the header; blind copies
    // count once.
    lista(para_, 2);
    lista(cc_, 2);
    for (const QString &s : paraNombres_)
        n += s.size() + 11;
    for (const QString &s : ccNombres_)
        n += s.size() + 11;
    lista(bcc_, 1);
    if (!deNombre_.isEmpty())
        n += deNombre_.size() + 3;
    n += de_.size() + asunto_.size() + mensaje_.size();
    if (!responderA_.isEmpty())
        n += responderA_.size() + 14;
    if (codificacion_ == 0) {
        n += 64;
        if (!contentBase_.isEmpty() && asHtml_)
            n += contentBase_.size() + 18;
        if (acuse_)
            n += 36 + deNombre_.size() + de_.size();
    }
    if (!adjuntos_.isEmpty()) {
        if (codificacion_ == 0)
            n += 4 * tamanoAdjuntos_ / 3 + 2 * (tamanoAdjuntos_ / 57) + 2 * qint64(largoNombres_) + 182 * adjuntos_.size() + 332;
        else
            n += 4 * tamanoAdjuntos_ / 3 + 3 * (tamanoAdjuntos_ / 45) + largoNombres_ + 20 * adjuntos_.size();
    }
    return int(std::min<qint64>(n, INT_MAX));
}

// --- The session --------------------------------------------------------------------

bool clsSendMail::ConexionSegura() const { return socket_ && socket_->isEncrypted(); }

// There is one timer, so each call replaces the wait of the step before. The minimum of one second
// keeps a wait of 0 from firing at once.
void clsSendMail::Espera(int segundos)
{
    esperaActual_ = std::max(segundos, 1);
    reloj_->start(esperaActual_ * 1000);
}

void clsSendMail::EnviaLinea(const QByteArray &linea)
{
    socket_->write(linea + "\r\n");
}

// Ends the current wait with its result. bucle_ is null when the outcome came before Ejecuta
// entered its loop, and terminado_ then tells Ejecuta not to enter it.
void clsSendMail::Termina(bool ok)
{
    reloj_->stop();
    resultado_ = ok;
    terminado_ = true;
    if (bucle_)
        bucle_->quit();
}

// The caller has to set terminado_ and resultado_ to false before it issues the first command;
// otherwise the old outcome comes back at once. The loop is nested, so other events of the thread,
// slots of this object's signals included, run while it waits.
bool clsSendMail::Ejecuta()
{
    if (!terminado_) {
        QEventLoop bucle;
        bucle_ = &bucle;
        bucle.exec();
        bucle_ = nullptr;
    }
    return resultado_ && !fallo_;
}

// Joins the pending errors, one per line, into the signal and into mistake, and empties the list
// so that they do not block the next send. A slot of SendFailed has to use the signal's argument,
// because mistake is filled only afterwards.
void clsSendMail::RaiseFailure()
{
    QString explicacion;
    for (const QString &e : pendientes_)
        explicacion += e + kCrLf;
    Q_EMIT SendFailed(explicacion);
    fallo_ = true;
    mistake = explicacion;
    pendientes_.clear();
    // The step goes to Libre before the socket is touched, so that signals raised by the closing
    // do not start a second failure. antes keeps the former step for the test below.
    const Paso antes = paso_;
    paso_ = Paso::Libre;
    sesionLista_ = false;
    if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) {
        Q_EMIT Status(QStringLiteral("Closing Connection..."));
        // In the middle of the body the server would read "QUIT" as one more line of the message,
        // so there the connection is closed without it.
        if (socket_->state() == QAbstractSocket::ConnectedState && antes != Paso::Cuerpo) {
            socket_->write("QUIT\r\n");
            socket_->flush();
        }
        socket_->disconnectFromHost();
    }
    fichero_.reset();
    Termina(false);
}

void clsSendMail::RaiseTimeout()
{
    // Once the closing dot is on its way, silence leaves it open whether the server took the
    // message. The flag keeps an earlier true, and Send resets it.
    incierta_ = incierta_ || paso_ == Paso::Punto;
    AddError(kErrTiempo);
    RaiseFailure();
}

// What a timeout means depends on the step. While connecting it leads to another attempt, after
// QUIT it counts as a normal end, and in the two idle steps it is ignored. In any other step the
// send fails.
void clsSendMail::AlTiempo()
{
    switch (paso_) {
    case Paso::Conectando:
        socket_->abort();
        // intentos_ starts at 1 in OpenSession, so reintentos_ counts the first attempt too: 4
        // means one attempt and up to three more.
        if (intentos_ < reintentos_) {
            ++intentos_;
            paso_ = Paso::Conectando;
            if (ssl_)
                socket_->connectToHostEncrypted(smtp_, quint16(puerto_));
            else
                socket_->connectToHost(smtp_, quint16(puerto_));
            Espera(esperaConexion_);
            return;
        }
        RaiseTimeout();
        return;
    case Paso::Auth:
        Q_EMIT Status(QStringLiteral("Host Login Failed!"));
        RaiseTimeout();
        return;
    case Paso::Quit:
        Termina(true);
        return;
    case Paso::Libre:
    case Paso::Listo:
        return;
    default:
        RaiseTimeout();
    }
}

void clsSendMail::AlConectar()
{
    // With TLS from the start a bare TCP connection is not enough: the greeting is then awaited
    // only once AlCifrar reports the encryption.
    if (paso_ != Paso::Conectando || ssl_)
        return;
    paso_ = Paso::Saludo;
    Espera(esperaConexion_);
}

void clsSendMail::AlCifrar()
{
    // Encryption comes about in two ways. When it starts with the connection, the server's
    // greeting is still to come. After STARTTLS there is no second greeting, and EHLO is sent
    // again, because what the server announced before the handshake no longer holds.
    if (paso_ == Paso::Conectando) {
        paso_ = Paso::Saludo;
        Espera(esperaConexion_);
    } else if (paso_ == Paso::StartTls) {
        paso_ = Paso::EhloTls;
        EnviaEhlo();
    }
}

// Errors are ignored when idle, after QUIT, when the server may well close first, and once a
// failure has been reported. A refused connection ends the send here at once; further attempts are
// made only after a timeout. A certificate that does not verify also arrives here, as a failed
// handshake.
void clsSendMail::AlError()
{
    if (paso_ == Paso::Libre || paso_ == Paso::Quit || fallo_)
        return;
    // A session kept open between messages that the server closes is only not ready any more.
    if (paso_ == Paso::Listo) {
        sesionLista_ = false;
        paso_ = Paso::Libre;
        return;
    }
    incierta_ = incierta_ || paso_ == Paso::Punto;
    AddError(socket_->errorString());
    RaiseFailure();
}

// This is also the pump of the body: each report of written bytes restarts the wait and lets
// EscribeCuerpo refill the buffer. The message timeout therefore measures a standstill, not the
// length of the whole transfer.
void clsSendMail::AlEscrito(qint64 bytes)
{
    enviados_ += bytes;
    int porcentaje = 0;
    if (estimado_ > 0)
        porcentaje = std::min(100, int(std::lround(float(enviados_) / float(estimado_) * 100.0f)));
    // Signals only a changed percentage: with 2000 bytes estimated and 500 written it reports 25
    // once, however many writes round to it.
    if (porcentaje != ultimoPorcentaje_) {
        ultimoPorcentaje_ = porcentaje;
        if (socket_->state() == QAbstractSocket::ConnectedState)
            Q_EMIT Progress(porcentaje);
    }
    if (paso_ == Paso::Cuerpo) {
        Espera(esperaMensaje_);
        EscribeCuerpo();
    }
}

void clsSendMail::AlLeer()
{
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    // Data arrives in arbitrary slices, so bytes gather in entrada_ until a whole line is there,
    // and lines gather in lineasRespuesta_ until the reply is complete. An unfinished line waits
    // for the next call.
    entrada_ += socket_->readAll();
    for (;;) {
        const qsizetype fin = entrada_.indexOf('\n');
        if (fin < 0)
            return;
        QByteArray l = entrada_.left(fin);
        entrada_.remove(0, fin + 1);
        if (l.endsWith('\r'))
            l.chop(1);
        const QString linea = TextoAnsi::Decodifica(l);
        lineasRespuesta_.append(linea);
        // "250-" goes on in the next line; "250 " or "250" ends the reply.
        const bool conCodigo = linea.size() >= 3 && linea[0].isDigit() && linea[1].isDigit() && linea[2].isDigit();
        if (conCodigo && linea.size() > 3 && linea[3] == QLatin1Char('-'))
            continue;
        // Copied and cleared before the call, because AlRespuesta moves the dialogue on and the
        // next reply has to start with an empty list.
        const QStringList lineas = lineasRespuesta_;
        lineasRespuesta_.clear();
        // A line without three leading digits ends the reply with code 0, which is refused by each
        // step that asks for a particular code.
        AlRespuesta(conCodigo ? linea.left(3).toInt() : 0, lineas.join(kCrLf), lineas);
        if (fallo_ || paso_ == Paso::Libre)
            return;
    }
}

void clsSendMail::EnviaEhlo()
{
    Q_EMIT Status(QStringLiteral("Initializing Communications..."));
    // The name announced is the part of the sender's address after the "@", or all of it when
    // there is none.
    const int arroba = int(de_.indexOf(QLatin1Char('@')));
    const QString dominio = arroba >= 0 ? de_.mid(arroba + 1) : de_;
    EnviaLinea(TextoAnsi::Codifica((autenticar_ ? QStringLiteral("EHLO ") : QStringLiteral("HELO ")) + dominio));
    Espera(esperaConexion_);
}

// The login goes out only when the server offers it, the host was named by the caller and the
// connection is encrypted, since AUTH LOGIN hides the password in nothing more than base64.
// Otherwise the session goes on without a login and the server decides what it accepts.
void clsSendMail::TrasEhlo()
{
    if (autenticar_) {
        if (!ofreceAuth_) {
            Q_EMIT Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
        } else if (hostPorMx_) {
            Q_EMIT Status(QStringLiteral("Login Not Sent to a Mail Exchanger, Continuing..."));
        } else if (!ConexionSegura()) {
            Q_EMIT Status(QStringLiteral("Login Not Sent Without TLS, Continuing..."));
        } else {
            Q_EMIT Status(QStringLiteral("Sending Login Authentication..."));
            paso_ = Paso::Auth;
            EnviaLinea("AUTH Login");
            Espera(5);
            return;
        }
    }
    paso_ = Paso::Listo;
    sesionLista_ = true;
    Termina(true);
}

// Runs after the sender and after each recipient has been accepted. One refused recipient ends the
// send in AlRespuesta, so DATA goes out only when the server has taken them all.
void clsSendMail::SiguienteDestinatario()
{
    if (destino_ < destinos_.size()) {
        paso_ = Paso::RcptTo;
        EnviaLinea(TextoAnsi::Codifica(QStringLiteral("RCPT TO: <") + destinos_[destino_] + QLatin1Char('>')));
        Espera(esperaMensaje_);
        return;
    }
    Q_EMIT Status(QStringLiteral("Sending Message..."));
    paso_ = Paso::Data;
    EnviaLinea("DATA");
    Espera(esperaMensaje_);
}

// Writes until 65536 bytes wait in the socket and then returns; AlEscrito calls it again as they
// leave. trozo_ and the open fichero_ keep the place in between. A file piece of 11400 bytes
// becomes 15600 with its line ends, so the buffer can pass the limit by one such piece. The step
// is part of the loop condition because a failure changes it.
void clsSendMail::EscribeCuerpo()
{
    while (paso_ == Paso::Cuerpo && socket_->bytesToWrite() < 65536 && trozo_ < trozos_.size()) {
        const Trozo &t = trozos_[trozo_];
        if (t.fichero.isEmpty()) {
            socket_->write(t.bytes);
            ++trozo_;
            continue;
        }
        if (!fichero_) {
            Q_EMIT Status(t.aviso);
            fichero_ = std::make_unique<QFile>(t.fichero);
            // setAttachments looked at the file when it was set, but it may have gone or become
            // unreadable since. Part of the message is out by now, and without the closing dot the
            // server has no complete message to deliver.
            if (!fichero_->open(QIODevice::ReadOnly)) {
                AddError(fichero_->exists() ? fichero_->errorString() : kErrAdjunto);
                RaiseFailure();
                return;
            }
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            AddError(QStringLiteral("Socket not Open"));
            RaiseFailure();
            return;
        }
        const QByteArray pieza = fichero_->read(t.modo == 0 ? 11400 : 45 * 50);
        if (!pieza.isEmpty())
            socket_->write(codificaPieza(pieza, t.modo, *this));
        if (fichero_->atEnd() || pieza.isEmpty()) {
            fichero_.reset();
            ++trozo_;
        }
    }
    // The closing dot was the last chunk, so only the server's verdict is awaited. From this step
    // on a timeout or a lost connection counts as an uncertain delivery.
    if (paso_ == Paso::Cuerpo && trozo_ >= trozos_.size()) {
        paso_ = Paso::Punto;
        Espera(esperaMensaje_);
    }
}

// Moves the dialogue on by one step per complete reply: paso_ tells which command is being
// answered, and codigo whether it was accepted. A refusal puts the server's own text among the
// errors and ends the send.
void clsSendMail::AlRespuesta(int codigo, const QString &texto, const QStringList &lineas)
{
    // Nothing is awaited while idle: a server's notice then ends only the session.
    if (paso_ == Paso::Libre || paso_ == Paso::Conectando)
        return;
    if (paso_ == Paso::Listo) {
        // With 421 the server announces that it is closing the channel. The mark is taken away, so
        // the next OpenSession connects anew.
        if (codigo == 421)
            sesionLista_ = false;
        return;
    }
    // Status and help texts answer none of the commands sent here, so the step and its timer stay
    // as they are.
    if (codigo == 211 || codigo == 214)
        return;
    auto rechaza = [&]() {
        AddError(texto);
        RaiseFailure();
    };
    switch (paso_) {
    case Paso::Saludo:
        if (codigo != 220)
            return rechaza();
        if (ssl_ && !ConexionSegura())
            return rechaza();
        paso_ = Paso::Ehlo;
        EnviaEhlo();
        return;
    case Paso::Ehlo:
    case Paso::EhloTls: {
        if (codigo != 250)
            return rechaza();
        ofreceAuth_ = false;
        ofreceStartTls_ = false;
        for (const QString &l : lineas) {
            // Drops the code and its separator: "250-STARTTLS" leaves "STARTTLS", which has to
            // match as a whole.
            const QString resto = l.mid(4).trimmed();
            if (l.contains(QLatin1String("auth"), Qt::CaseInsensitive) && l.contains(QLatin1String("login"), Qt::CaseInsensitive))
                ofreceAuth_ = true;
            if (resto.compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
                ofreceStartTls_ = true;
        }
        // TLS is taken whenever the server offers it. The test for an encrypted connection keeps
        // the second EHLO, sent after the handshake, from asking for it again.
        if (!ConexionSegura() && ofreceStartTls_ && QSslSocket::supportsSsl()) {
            paso_ = Paso::StartTls;
            EnviaLinea("STARTTLS");
            Espera(esperaConexion_);
            return;
        }
        TrasEhlo();
        return;
    }
    case Paso::StartTls:
        if (codigo != 220)
            return rechaza();
        // Nothing read before the handshake is taken as said under TLS.
        entrada_.clear();
        lineasRespuesta_.clear();
        // The step stays StartTls during the handshake and AlCifrar moves it on. The timer covers
        // a handshake that never finishes.
        reloj_->start(esperaConexion_ * 1000);
        socket_->startClientEncryption();
        return;
    case Paso::Auth:
        if (codigo == 334) {
            // The decoded prompt, not the order of the questions, decides whether the user name or
            // the password is sent. Any other prompt is answered with a "*", which cancels the
            // exchange.
            const QString prompt = DecodeBase64String(texto.mid(3).trimmed().remove(kCrLf));
            QString respuesta;
            if (prompt.contains(QLatin1String("username"), Qt::CaseInsensitive))
                respuesta = EncodeBase64Text(usuario_);
            else if (prompt.contains(QLatin1String("password"), Qt::CaseInsensitive))
                respuesta = EncodeBase64Text(clave_);
            else
                respuesta = QStringLiteral("\r\n*");
            // The encoder closes its text with a line end and EnviaLinea adds one of its own.
            // Without this cut the server would get an empty line as a further answer.
            if (respuesta.endsWith(kCrLf))
                respuesta.chop(2);
            EnviaLinea(TextoAnsi::Codifica(respuesta));
            Espera(5);
            return;
        }
        if (codigo == 235) {
            Q_EMIT Status(QStringLiteral("Host Login OK!"));
            paso_ = Paso::Listo;
            sesionLista_ = true;
            Termina(true);
            return;
        }
        Q_EMIT Status(QStringLiteral("Host Login Failed!"));
        return rechaza();
    case Paso::MailFrom:
        if (codigo != 250 && codigo != 251)
            return rechaza();
        Q_EMIT Status(QStringLiteral("Sending Recipient Information..."));
        destino_ = 0;
        SiguienteDestinatario();
        return;
    case Paso::RcptTo:
        if (codigo != 250 && codigo != 251)
            return rechaza();
        ++destino_;
        SiguienteDestinatario();
        return;
    case Paso::Data:
        if (codigo != 354)
            return rechaza();
        // The step is set before the first write, because EscribeCuerpo works only in Cuerpo. The
        // message is composed this late so that its identifier can use the name of the connected
        // server.
        paso_ = Paso::Cuerpo;
        trozos_ = Compone();
        trozo_ = 0;
        Espera(esperaMensaje_);
        EscribeCuerpo();
        return;
    case Paso::Punto:
        if (codigo != 250)
            return rechaza();
        // sesionLista_ has been true since the session was opened, so after Connect the next Send
        // goes on over the same connection.
        paso_ = Paso::Listo;
        Termina(true);
        return;
    case Paso::Quit:
        Termina(true);
        return;
    // No answer is due before the closing dot, so one that comes during the body is taken as a
    // refusal.
    case Paso::Cuerpo:
    case Paso::Listo:
    default:
        return rechaza();
    }
}

bool clsSendMail::OpenSession()
{
    // An open session is used again without a new greeting or login, which is how several messages
    // share one connection.
    if (sesionLista_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        return true;
    fallo_ = false;
    sesionLista_ = false;
    if (smtp_.isEmpty()) {
        // The host found is kept in smtp_ for later sends, and hostPorMx_ marks where it came
        // from, so that no login is sent to it.
        smtp_ = MXQuery(QString());
        hostPorMx_ = !smtp_.isEmpty();
        if (smtp_.isEmpty()) {
            AddError(kErrHost);
            RaiseFailure();
            return false;
        }
    }
    // A login through POP3 is not carried out: asking for it ends the opening here, and only the
    // text depends on whether a POP3 host is set.
    if (autenticarPop_) {
        AddError(pop3_.isEmpty() ? kErrPop : kErrPopSinTls);
        RaiseFailure();
        return false;
    }
    if (!socket_) {
        // The socket is created once and used for later connections, so the signals are connected
        // a single time. Connecting them again for each session would run the handlers twice.
        socket_ = new QSslSocket(this);
        connect(socket_, &QSslSocket::connected, this, &clsSendMail::AlConectar);
        connect(socket_, &QSslSocket::encrypted, this, &clsSendMail::AlCifrar);
        connect(socket_, &QSslSocket::readyRead, this, &clsSendMail::AlLeer);
        connect(socket_, &QSslSocket::errorOccurred, this, &clsSendMail::AlError);
        connect(socket_, &QSslSocket::bytesWritten, this, &clsSendMail::AlEscrito);
    }
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->abort();
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QString ca = AjustesCorreo::CertificadosCA();
    if (!ca.isEmpty())
        conf.addCaCertificates(ca);
    socket_->setSslConfiguration(conf);
    entrada_.clear();
    lineasRespuesta_.clear();
    ofreceAuth_ = ofreceStartTls_ = false;
    Q_EMIT Status(QStringLiteral("Connecting to SMTP Server (") + smtp_ + QStringLiteral(")..."));
    // The outcome is reset before the connection starts, not after, because a result that came
    // before Ejecuta waits would otherwise be wiped out and the wait would last until the timer.
    terminado_ = false;
    resultado_ = false;
    paso_ = Paso::Conectando;
    intentos_ = 1;
    if (ssl_)
        socket_->connectToHostEncrypted(smtp_, quint16(puerto_));
    else
        socket_->connectToHost(smtp_, quint16(puerto_));
    Espera(esperaConexion_);
    return Ejecuta();
}

// Waits up to two seconds for the answer to QUIT, and its outcome is not looked at. Whatever has
// not closed by then is cut, so that the socket ends up unconnected.
void clsSendMail::CloseSession()
{
    sesionLista_ = false;
    if (!socket_ || socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    Q_EMIT Status(QStringLiteral("Closing Connection..."));
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        terminado_ = false;
        paso_ = Paso::Quit;
        EnviaLinea("QUIT");
        Espera(2);
        Ejecuta();
    }
    paso_ = Paso::Libre;
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->abort();
}

bool clsSendMail::Connect()
{
    // With this set, Send leaves the session open after each message, until Disconnect.
    mantener_ = true;
    return OpenSession();
}

void clsSendMail::Disconnect()
{
    mantener_ = false;
    CloseSession();
}

// Checks first and connects afterwards: what the setters left pending and what is found here is
// reported together, before a connection is opened. The method returns when the message has been
// accepted or has failed.
void clsSendMail::Send()
{
    incierta_ = false;
    if (de_.isEmpty())
        AddError(kErrDe);
    if (asHtml_ && codificacion_ == 1)
        AddError(QStringLiteral("Sending HTML requires MIME encoding"));
    const int total = int(para_.size() + cc_.size() + bcc_.size());
    if (total == 0)
        AddError(QStringLiteral("No Recipient E-mail Address Specified"));
    // The limit covers the three lists together, blind copies included.
    if (total > maxDestinatarios_)
        AddError(QStringLiteral("Too many recipients"));
    // Brings the names to the number of addresses: surplus names are dropped, and missing ones
    // become empty, for which ListaDirecciones shows the address.
    if (!para_.isEmpty())
        paraNombres_.resize(para_.size());
    if (!cc_.isEmpty())
        ccNombres_.resize(cc_.size());
    if (!pendientes_.isEmpty()) {
        RaiseFailure();
        return;
    }
    // Has to come before the estimate, because it changes the text, and before Compone, which
    // reads the marks it sets.
    if (!adjuntos_.isEmpty() && asHtml_)
        EmbedImages();
    estimado_ = EstimateMessageSize();
    fallo_ = false;
    if (!OpenSession()) {
        if (!fallo_) {
            // Every path that stops a send reports it.
            AddError(kErrTiempo);
            RaiseFailure();
        }
        return;
    }
    enviados_ = 0;
    destinos_.clear();
    // The three lists become one list of recipients for the dialogue. Duplicates are not merged,
    // so an address in two lists gets two RCPT commands.
    for (const QStringList *l : {&para_, &cc_, &bcc_})
        for (const QString &d : *l)
            destinos_.append(d.trimmed());
    Q_EMIT Status(QStringLiteral("Sending Sender Information..."));
    terminado_ = false;
    resultado_ = false;
    // From here the slots carry the dialogue on, one reply at a time. Ejecuta comes back once the
    // closing dot has been answered or something has failed, and RaiseFailure has then reported it
    // already.
    paso_ = Paso::MailFrom;
    EnviaLinea(TextoAnsi::Codifica(QStringLiteral("MAIL FROM: <") + de_ + QLatin1Char('>')));
    Espera(esperaMensaje_);
    if (!Ejecuta())
        return;
    Q_EMIT Progress(100);
    Q_EMIT Status(QStringLiteral("Transmission Complete..."));
    // The session is closed before the success is announced, so a slot that starts another send
    // finds no half-closed connection.
    if (!mantener_)
        CloseSession();
    Q_EMIT SendSuccesful();
}
