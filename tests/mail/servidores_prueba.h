#pragma once
// Stand-in SMTP and DNS servers for the mail tests, on 127.0.0.1 only, driven by
// the test's own event loop (the client waits in a local loop, so they answer).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QUdpSocket>
#include <functional>

// An SMTP server that speaks enough of the protocol for the client: EHLO or HELO,
// STARTTLS, AUTH LOGIN, MAIL, RCPT, DATA and QUIT, and records what it was sent.
class ServidorSmtp : public QTcpServer {
    Q_OBJECT
public:
    struct Opciones {
        bool tlsInicial = false;        // TLS from the first byte
        bool ofreceStartTls = false;
        bool ofreceAuth = true;
        bool ehloPartido = false;       // the EHLO reply in two segments, cut inside a line
        bool sinSaludo = false;         // connects and never greets
        QString silencioTras;           // "EHLO", "AUTH", "MAIL", "DATA", "PUNTO": no answer to it
        QByteArray usuario = "usuario";
        QByteArray clave = "secreto";
        QStringList rechazaRcpt;
        int rechazaMensajes = 0;        // the first messages are refused at the final "."
    };
    explicit ServidorSmtp(Opciones o);
    quint16 puerto() const { return serverPort(); }

    Opciones op;
    QStringList ordenes;                // every command line received (credentials decoded apart)
    QList<QByteArray> mensajes;         // each DATA text up to and including the final ".\r\n"
    QByteArray crudo;                   // every byte received, as received
    int conexiones = 0;
    bool authCifrada = false;           // AUTH arrived over TLS
    QByteArray usuarioRecibido, claveRecibida;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void linea(QSslSocket *s, const QByteArray &l);
    void envia(QSslSocket *s, const QByteArray &texto);
    QByteArray buffer_;
    bool enDatos_ = false;
    QByteArray datos_;
    int pasoAuth_ = 0;
};

// A DNS server: every query received is kept, and the handler gives the
// datagrams to send back (none, one or several).
class ServidorDns : public QObject {
    Q_OBJECT
public:
    using Manejador = std::function<QList<QByteArray>(const QByteArray &consulta)>;
    explicit ServidorDns(Manejador m);
    quint16 puerto() const { return socket_.localPort(); }
    QList<QByteArray> consultas;
    // Answers from a second socket (another port) instead of the one asked.
    bool desdeOtroPuerto = false;

private:
    QUdpSocket socket_;
    QUdpSocket otro_;
    Manejador manejador_;
};

namespace Dns {
// The question name of a query or reply, as text.
QString Nombre(const QByteArray &m, int pos = 12);
// A reply to the query: its id and question, the given answers and flags.
QByteArray Respuesta(const QByteArray &consulta, const QList<QByteArray> &respuestas,
                     quint16 idDistinto = 0, int codigoError = 0);
// One MX answer record: owner as a pointer to the question, the preference and
// the exchanger's name in labels (or raw bytes when given).
QByteArray Mx(quint16 preferencia, const QString &nombre);
QByteArray MxCrudo(quint16 preferencia, const QByteArray &nombreCodificado);
QByteArray Cname(const QString &nombre);
}
