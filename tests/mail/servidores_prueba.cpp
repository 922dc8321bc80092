#include "servidores_prueba.h"

#include "carpetas_prueba.h"
#include <QFile>
#include <QNetworkDatagram>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>

namespace {
QSslConfiguration configuracionServidor()
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    QFile crt(QStringLiteral(KARDO_FIXTURES_DIR "/mail/servidor_prueba.crt"));
    QFile key(QStringLiteral(KARDO_FIXTURES_DIR "/mail/servidor_prueba.key"));
    crt.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    c.setLocalCertificate(QSslCertificate(crt.readAll()));
    c.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}
}

ServidorSmtp::ServidorSmtp(Opciones o) : op(std::move(o))
{
    listen(QHostAddress(QHostAddress::LocalHost), 0);
}

void ServidorSmtp::envia(QSslSocket *s, const QByteArray &texto)
{
    s->write(texto);
    s->flush();
}

void ServidorSmtp::incomingConnection(qintptr descriptor)
{
    ++conexiones;
    auto *s = new QSslSocket(this);
    s->setSslConfiguration(configuracionServidor());
    s->setSocketDescriptor(descriptor);
    buffer_.clear();
    enDatos_ = false;
    pasoAuth_ = 0;
    connect(s, &QSslSocket::readyRead, this, [this, s] {
        const QByteArray b = s->readAll();
        crudo += b;
        buffer_ += b;
        for (;;) {
            if (enDatos_) {
                const qsizetype fin = buffer_.indexOf("\r\n.\r\n");
                if (fin < 0 && !(buffer_.startsWith(".\r\n")))
                    return;
                const qsizetype largo = fin < 0 ? 3 : fin + 5;
                datos_ += buffer_.left(largo);
                buffer_.remove(0, largo);
                enDatos_ = false;
                mensajes.append(datos_);
                datos_.clear();
                ordenes.append(QStringLiteral("."));
                if (op.rechazaMensajes > 0) {
                    --op.rechazaMensajes;
                    envia(s, "554 5.7.1 Message rejected\r\n");
                } else if (op.silencioTras != QLatin1String("PUNTO")) {
                    envia(s, "250 2.0.0 Ok: queued\r\n");
                }
                continue;
            }
            const qsizetype fin = buffer_.indexOf("\r\n");
            if (fin < 0)
                return;
            const QByteArray l = buffer_.left(fin);
            buffer_.remove(0, fin + 2);
            linea(s, l);
        }
    });
    if (op.tlsInicial) {
        connect(s, &QSslSocket::encrypted, this, [this, s] {
            if (!op.sinSaludo)
                envia(s, "220 prueba ESMTP\r\n");
        });
        s->startServerEncryption();
    } else if (!op.sinSaludo) {
        envia(s, "220 prueba ESMTP\r\n");
    }
}

void ServidorSmtp::linea(QSslSocket *s, const QByteArray &l)
{
    if (pasoAuth_ == 1) {
        usuarioRecibido = QByteArray::fromBase64(l);
        ordenes.append(QStringLiteral("(usuario)"));
        pasoAuth_ = 2;
        envia(s, "334 UGFzc3dvcmQ6\r\n");
        return;
    }
    if (pasoAuth_ == 2) {
        claveRecibida = QByteArray::fromBase64(l);
        ordenes.append(QStringLiteral("(clave)"));
        pasoAuth_ = 0;
        if (usuarioRecibido == op.usuario && claveRecibida == op.clave)
            envia(s, "235 2.7.0 Authentication successful\r\n");
        else
            envia(s, "535 5.7.8 Authentication credentials invalid\r\n");
        return;
    }
    const QString orden = QString::fromLatin1(l);
    ordenes.append(orden);
    const QString v = orden.section(QLatin1Char(' '), 0, 0).toUpper();
    if (!op.silencioTras.isEmpty() && v == op.silencioTras)
        return;
    if (v == QLatin1String("EHLO")) {
        QByteArray r = "250-prueba\r\n";
        if (op.ofreceStartTls && !s->isEncrypted())
            r += "250-STARTTLS\r\n";
        if (op.ofreceAuth)
            r += "250-AUTH PLAIN LOGIN\r\n";
        r += "250 SIZE 10240000\r\n";
        if (op.ehloPartido) {
            const int corte = int(r.indexOf("SIZE")) + 2;
            envia(s, r.left(corte));
            const QByteArray resto = r.mid(corte);
            QTimer::singleShot(80, s, [this, s, resto] { envia(s, resto); });
        } else {
            envia(s, r);
        }
    } else if (v == QLatin1String("HELO")) {
        envia(s, "250 prueba\r\n");
    } else if (v == QLatin1String("STARTTLS")) {
        envia(s, "220 2.0.0 Ready to start TLS\r\n");
        buffer_.clear();
        s->startServerEncryption();
    } else if (v == QLatin1String("AUTH")) {
        authCifrada = s->isEncrypted();
        pasoAuth_ = 1;
        envia(s, "334 VXNlcm5hbWU6\r\n");
    } else if (v == QLatin1String("MAIL")) {
        envia(s, "250 2.1.0 Ok\r\n");
    } else if (v == QLatin1String("RCPT")) {
        const QString dir = orden.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0);
        if (op.rechazaRcpt.contains(dir))
            envia(s, "550 5.1.1 <" + dir.toLatin1() + ">: Recipient address rejected\r\n");
        else
            envia(s, "250 2.1.5 Ok\r\n");
    } else if (v == QLatin1String("DATA")) {
        enDatos_ = true;
        envia(s, "354 End data with <CR><LF>.<CR><LF>\r\n");
    } else if (v == QLatin1String("QUIT")) {
        envia(s, "221 2.0.0 Bye\r\n");
        s->disconnectFromHost();
    } else {
        envia(s, "502 5.5.2 Error: command not recognized\r\n");
    }
}

ServidorDns::ServidorDns(Manejador m) : manejador_(std::move(m))
{
    socket_.bind(QHostAddress(QHostAddress::LocalHost), 0);
    otro_.bind(QHostAddress(QHostAddress::LocalHost), 0);
    connect(&socket_, &QUdpSocket::readyRead, this, [this] {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket_.receiveDatagram();
            consultas.append(d.data());
            for (const QByteArray &r : manejador_(d.data()))
                (desdeOtroPuerto ? otro_ : socket_).writeDatagram(r, d.senderAddress(), quint16(d.senderPort()));
        }
    });
}

namespace Dns {

QString Nombre(const QByteArray &m, int pos)
{
    QStringList l;
    while (pos < m.size() && m[pos] != 0) {
        const int n = quint8(m[pos]);
        l.append(QString::fromLatin1(m.mid(pos + 1, n)));
        pos += n + 1;
    }
    return l.join(QLatin1Char('.'));
}

static QByteArray codifica(const QString &nombre)
{
    QByteArray r;
    if (!nombre.isEmpty())
        for (const QString &p : nombre.split(QLatin1Char('.'))) {
            r.append(char(p.size()));
            r.append(p.toLatin1());
        }
    r.append('\0');
    return r;
}

QByteArray Respuesta(const QByteArray &consulta, const QList<QByteArray> &respuestas, quint16 idDistinto,
                     int codigoError)
{
    QByteArray r = consulta.left(2);
    if (idDistinto) {
        r[0] = char(idDistinto >> 8);
        r[1] = char(idDistinto & 0xFF);
    }
    r.append(char(0x81)).append(char(0x80 | codigoError));
    r.append('\0').append(char(1));
    r.append(char(respuestas.size() >> 8)).append(char(respuestas.size() & 0xFF));
    r.append(QByteArray(4, '\0'));
    r.append(consulta.mid(12));
    for (const QByteArray &a : respuestas)
        r.append(a);
    return r;
}

QByteArray MxCrudo(quint16 preferencia, const QByteArray &nombreCodificado)
{
    QByteArray r("\xC0\x0C", 2);
    r.append('\0').append(char(15)).append('\0').append(char(1));
    r.append(QByteArray("\0\0\x0E\x10", 4));
    const int largo = int(nombreCodificado.size()) + 2;
    r.append(char(largo >> 8)).append(char(largo & 0xFF));
    r.append(char(preferencia >> 8)).append(char(preferencia & 0xFF));
    r.append(nombreCodificado);
    return r;
}

QByteArray Mx(quint16 preferencia, const QString &nombre) { return MxCrudo(preferencia, codifica(nombre)); }

QByteArray Cname(const QString &nombre)
{
    const QByteArray n = codifica(nombre);
    QByteArray r("\xC0\x0C", 2);
    r.append('\0').append(char(5)).append('\0').append(char(1));
    r.append(QByteArray("\0\0\x0E\x10", 4));
    r.append(char(n.size() >> 8)).append(char(n.size() & 0xFF));
    r.append(n);
    return r;
}

}
