/*
 * Finds the preferred mail server of a domain by building a DNS MX query by hand, sending it over
 * UDP and decoding the reply. QueryMx drives the rest: it loads the resolver settings on first
 * use, sends the query, waits in a local event loop for a matching datagram and passes the records
 * to the decoder. Servers and domains are cached in one shared state until Reinicia clears it.
 * Failures of the exchange are thrown as ErrorMx, while an empty string means that no server name
 * was obtained.
 */
#include "mail/modmxquery.h"

#include "mail/ajustes_correo.h"
#include "platform/texto_ansi.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

namespace {

// dominioDefecto replaces an empty domain in a query; dominioBase, its last two labels, marks
// where the retries on parent domains stop.
struct Estado {
    QStringList servidores;
    QString dominioDefecto;
    QString dominioBase;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// DNS numbers are big-endian: bytes 0x01 0x2C give 300. The caller must have checked that pos + 1
// lies inside the message.
quint16 lee16(const QByteArray &m, int pos)
{
    return quint16((quint8(m.at(pos)) << 8) | quint8(m.at(pos + 1)));
}

const QString kSinServidores = QStringLiteral("No DNS entries found, MX Query cannot contine.");
const QString kDominioNoValido = QStringLiteral("No Valid Domain Specified");
const QString kErrorEnvio = QStringLiteral("Problem sending MX query");
const QString kErrorRecepcion = QStringLiteral("Problem receiving MX query");

// The first datagram that answers the query, or an empty array.
QByteArray esperaRespuesta(QUdpSocket &s, const QHostAddress &servidor, quint16 puerto,
                           quint16 id, bool &conError)
{
    // An empty result stands for both a timeout and an error reply; conError tells them apart.
    conError = false;
    QByteArray respuesta;
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    auto lee = [&]() {
        while (s.hasPendingDatagrams()) {
            const QNetworkDatagram d = s.receiveDatagram(2048);
            const QByteArray datos = d.data();
            // UDP accepts datagrams from anyone, so those not from the queried address and port,
            // or shorter than the 12-byte header, are skipped and the wait goes on.
            if (!d.senderAddress().isEqual(servidor, QHostAddress::TolerantConversion)
                || d.senderPort() != puerto || datos.size() < 12)
                continue;
            // The id must be the one sent, and the top bit of byte 2 marks a response and not a
            // query.
            if (lee16(datos, 0) != id || !(quint8(datos.at(2)) & 0x80))
                continue;
            // The low four bits are the response code; non-zero means that the server refused or
            // failed the query.
            if (quint8(datos.at(3)) & 0x0F) {
                conError = true;
                bucle.quit();
                return;
            }
            respuesta = datos;
            bucle.quit();
            return;
        }
    };
    QObject::connect(&s, &QUdpSocket::readyRead, &bucle, lee);
    // The limit covers the whole wait; stray datagrams do not restart it.
    limite.start(AjustesCorreo::EsperaDnsMs());
    // Reads what arrived before the signal was connected, since no new signal is certain for it;
    // the loop is entered only if that settled nothing.
    lee();
    if (respuesta.isEmpty() && !conError)
        bucle.exec();
    return respuesta;
}

}

namespace modMXQuery {

QStringList DnsServers() { return estado().servidores; }
QString DefaultDomain() { return estado().dominioDefecto; }
QString BaseDomain() { return estado().dominioBase; }
void Reinicia() { estado() = Estado(); }

// Reads the resolver file and replaces the cached servers and domains. An unreadable file leaves
// the server list empty. Among several domain or search lines the last wins, and only its first
// domain is used.
void FindDnsServers()
{
    QString servidores;
    QString dominio;
    QFile f(AjustesCorreo::FicheroResolver());
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lineas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
        static const QRegularExpression blancos(QStringLiteral("\\s+"));
        for (const QString &l : lineas) {
            const QString t = l.trimmed();
            if (t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';')))
                continue;
            const QStringList p = t.split(blancos, Qt::SkipEmptyParts);
            if (p.size() < 2)
                continue;
            if (p[0] == QLatin1String("nameserver"))
                servidores += p[1] + QLatin1Char(',');
            else if (p[0] == QLatin1String("domain") || p[0] == QLatin1String("search"))
                dominio = p[1];
        }
    }
    servidores.replace(QLatin1Char(' '), QLatin1Char(','));
    if (servidores.endsWith(QLatin1Char(',')))
        servidores.chop(1);
    Estado &e = estado();
    e.servidores = servidores.isEmpty() ? QStringList() : servidores.split(QLatin1Char(','));
    e.dominioDefecto = dominio;
    // Without a configured domain it is derived from the first server's host name:
    // "ns1.red.example.com" gives the default "red.example.com" and the base "example.com".
    if (dominio.isEmpty() && !e.servidores.isEmpty()) {
        dominio = HostNameOfAddress(e.servidores.first());
        const int punto = dominio.indexOf(QLatin1Char('.'));
        e.dominioDefecto = punto >= 0 ? dominio.mid(punto + 1) : QString();
    }
    const QStringList etiquetas = dominio.split(QLatin1Char('.'));
    e.dominioBase = etiquetas.size() < 2 ? dominio
                                         : etiquetas.mid(etiquetas.size() - 2).join(QLatin1Char('.'));
}

// Reverse lookup for IPv4 only, blocking until it ends; other input gives an empty string.
QString HostNameOfAddress(const QString &address)
{
    QHostAddress a;
    if (!a.setAddress(address.trimmed()) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return QString();
    const QHostInfo info = QHostInfo::fromName(address.trimmed());
    QString nombre = info.hostName();
    const int nul = nombre.indexOf(QChar(0));
    if (nul >= 0)
        nombre.truncate(nul);
    nombre = nombre.trimmed();
    // When no name is known, QHostInfo gives back the address itself, which must not be taken for
    // a host name.
    if (info.error() != QHostInfo::NoError || nombre == address.trimmed())
        return QString();
    return nombre;
}

// Writes each label after its length byte: "example.com" becomes 7 "example" 3 "com", 12 bytes.
// The closing zero byte is left to the caller.
QByteArray EncodeDnsName(const QString &domain)
{
    QByteArray r;
    for (const QString &pieza : domain.split(QLatin1Char('.'))) {
        const QByteArray b = TextoAnsi::Codifica(pieza);
        r.append(char(b.size() & 0xFF));
        r.append(b);
    }
    return r;
}

// The 12-byte header holds the id, the flag asking for recursion, one question and three zero
// counts. Then come the name, its closing zero, type 15 (MX) and class 1 (internet). For
// "example.com" that is 12 + 12 + 1 + 4 = 29 bytes.
QByteArray ConstruyeConsulta(const QString &domain, quint16 id)
{
    QByteArray m;
    m.append(char(id >> 8)).append(char(id & 0xFF));
    m.append(char(0x01)).append(char(0x00));
    m.append(char(0)).append(char(1));
    m.append(QByteArray(6, '\0'));
    m.append(EncodeDnsName(domain));
    m.append(char(0));
    m.append(char(0)).append(char(15));
    m.append(char(0)).append(char(1));
    return m;
}

// Appends the name at pos to name and moves pos past it. On false pos is unchanged, but name may
// already hold some labels.
bool ReadDnsName(const QByteArray &msg, int &pos, QString &name)
{
    int p = pos;
    int fin = -1;          // where the caller's position ends
    int saltos = 0;
    bool primera = name.isEmpty();
    for (;;) {
        if (p < 0 || p >= msg.size())
            return false;
        const quint8 b = quint8(msg.at(p));
        if (b == 0) {
            if (fin < 0)
                fin = p + 1;
            break;
        }
        // Two top bits set mark a pointer to an earlier name: 0xC0 0x0C continues at offset 12.
        // The jump limit ends messages whose pointers form a circle.
        if ((b & 0xC0) == 0xC0) {
            if (p + 1 >= msg.size() || ++saltos > 64)
                return false;
            // Only the first pointer fixes the end position: the record goes on after its two
            // bytes, wherever the name itself continues.
            if (fin < 0)
                fin = p + 2;
            p = ((b & 0x3F) << 8) | quint8(msg.at(p + 1));
            continue;
        }
        if (p + 1 + b > msg.size())
            return false;
        if (!primera)
            name += QLatin1Char('.');
        name += TextoAnsi::Decodifica(msg.mid(p + 1, b));
        primera = false;
        p += 1 + b;
    }
    pos = fin;
    return true;
}

// Returns the name with the lowest preference; on a tie the first stays. Preferences 20, 10, 10
// give the second record. Damaged records throw, and the result is empty when no MX record was
// read.
QString ReadMxAnswers(const QByteArray &msg, int pos, int count)
{
    QString pregunta;
    if (!ReadDnsName(msg, pos, pregunta))
        throw ErrorMx(kErrorRecepcion);
    // Skips the type and class of the question, two bytes each.
    pos += 4;
    QString mejor;
    int mejorPref = -1;
    for (int i = 0; i < count; ++i) {
        QString propietario;
        // After the owner's name come ten fixed bytes: type, class, four of lifetime and the data
        // length, which is read at offset 8.
        if (!ReadDnsName(msg, pos, propietario) || pos + 10 > msg.size())
            throw ErrorMx(kErrorRecepcion);
        const quint16 tipo = lee16(msg, pos);
        // The first record of another type ends the reading; what was found until then still
        // counts.
        if (tipo != 15)
            break;
        const int largo = lee16(msg, pos + 8);
        const int datos = pos + 10;
        // The data needs two preference bytes and at least one byte of name.
        if (datos + largo > msg.size() || largo < 3)
            throw ErrorMx(kErrorRecepcion);
        const int pref = lee16(msg, datos);
        int p = datos + 2;
        QString nombre;
        if (!ReadDnsName(msg, p, nombre))
            throw ErrorMx(kErrorRecepcion);
        nombre = nombre.trimmed();
        if (!nombre.isEmpty() && (mejorPref < 0 || pref < mejorPref)) {
            mejor = nombre;
            mejorPref = pref;
        }
        // Moves on by the stated length and not by where the name ended, so the next record is
        // found even if the two differ.
        pos = datos + largo;
    }
    return mejor;
}

// Each pass asks the first configured server about one domain; a reply without answers may lead to
// another pass on the parent domain.
QString QueryMx(const QString &domain)
{
    QString dominio = domain;
    for (;;) {
        Estado &e = estado();
        if (e.servidores.isEmpty())
            FindDnsServers();
        if (e.servidores.isEmpty())
            throw ErrorMx(kSinServidores);
        if (dominio.isEmpty())
            dominio = e.dominioDefecto;
        if (dominio.size() < 5)
            throw ErrorMx(kDominioNoValido);
        const QString consulta = dominio;

        QHostAddress servidor;
        if (!servidor.setAddress(e.servidores.first().trimmed())) {
            const QHostInfo info = QHostInfo::fromName(e.servidores.first().trimmed());
            if (info.addresses().isEmpty())
                return QString();
            servidor = info.addresses().constFirst();
        }
        QUdpSocket s;
        // The local socket must be of the server's address family, and port 0 lets the system
        // choose a free one.
        const QHostAddress local = servidor.protocol() == QAbstractSocket::IPv6Protocol
                                       ? QHostAddress(QHostAddress::AnyIPv6)
                                       : QHostAddress(QHostAddress::AnyIPv4);
        if (!s.bind(local, 0))
            return QString();
        // A fresh random id for each query lets a late reply to an earlier one be told apart.
        const quint16 id = quint16(QRandomGenerator::system()->bounded(65536));
        const quint16 puerto = quint16(AjustesCorreo::PuertoDns());
        const QByteArray m = ConstruyeConsulta(consulta, id);
        if (s.writeDatagram(m, servidor, puerto) != m.size())
            throw ErrorMx(kErrorEnvio);
        bool conError = false;
        const QByteArray r = esperaRespuesta(s, servidor, puerto, id, conError);
        s.close();
        if (r.isEmpty())
            throw ErrorMx(kErrorRecepcion);
        const int respuestas = lee16(r, 6);
        if (respuestas != 0)
            return ReadMxAnswers(r, 12, respuestas);
        // Drops the leftmost label while the base lies further inside the name. With base
        // "example.com", "a.b.example.com" is followed by "b.example.com" and "example.com"; there
        // the index is 0 and the search ends.
        if (consulta.indexOf(e.dominioBase) > 0) {
            dominio = consulta.mid(consulta.indexOf(QLatin1Char('.')) + 1);
            continue;
        }
        return QString();
    }
}

}
