// The SMTP dialogue against a stand-in server on 127.0.0.1 started by each test.
#include "carpetas_prueba.h"
#include "mail/ajustes_correo.h"
#include "mail/clssendmail.h"
#include "mail/modmxquery.h"
#include "servidores_prueba.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

struct Entorno {
    QTemporaryDir dir;
    Entorno()
    {
        AjustesCorreo::EstableceFichero(dir.filePath(QStringLiteral("correo.ini")));
        AjustesCorreo::Graba(QStringLiteral("Correo/CertificadosCA"),
                             QStringLiteral(KARDO_FIXTURES_DIR "/mail/servidor_prueba.crt"));
        modMXQuery::Reinicia();
    }
    ~Entorno()
    {
        AjustesCorreo::EstableceFichero(QString());
        modMXQuery::Reinicia();
    }
};

std::shared_ptr<EntornoCorreo> entornoFijo()
{
    auto e = std::make_shared<EntornoCorreo>();
    e->ahora = [] { return QDateTime(QDate(2021, 3, 5), QTime(9, 7, 3, 45), QTimeZone(3600)); };
    e->aleatorio = [] { return 0.0; };
    e->dominio = [] { return QStringLiteral("equipo.ejemplo.es"); };
    return e;
}

// A client set up the way the mail services set it up, aimed at the stand-in.
std::unique_ptr<clsSendMail> cliente(const ServidorSmtp &s, bool autenticar = true)
{
    auto m = std::make_unique<clsSendMail>(entornoFijo());
    m->setSMTPHostValidation(0);
    m->setSMTPHost(QStringLiteral("127.0.0.1"));
    m->setSMTPPort(s.puerto());
    m->setFrom(QStringLiteral("emisor@ejemplo.es"));
    m->setRecipient(QStringLiteral("uno@ejemplo.es;dos@ejemplo.es"));
    m->setSubject(QStringLiteral("Cartas"));
    m->setMessage(QStringLiteral("Hola"));
    m->setUseAuthentication(autenticar);
    m->setUsername(QStringLiteral("usuario"));
    m->setPassword(QStringLiteral("secreto"));
    m->setConnectTimeout(2);
    m->setConnectRetry(1);
    m->setMessageTimeout(1);
    return m;
}

const QByteArray kMensaje =
    "Message-ID: <20210305080703045.AAAAAAAAAAAAAAAAAAAA@equipo.ejemplo.es>\r\n"
    "From: \"emisor@ejemplo.es\" <emisor@ejemplo.es>\r\n"
    "To: \"uno@ejemplo.es\" <uno@ejemplo.es>, \r\n"
    "\t\"dos@ejemplo.es\" <dos@ejemplo.es>\r\n"
    "Subject: Cartas\r\n"
    "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: text/plain;\r\n"
    "\tcharset=\"windows-1252\"\r\n"
    "Content-Transfer-Encoding: 7bit\r\n"
    "\r\n"
    "Hola\r\n"
    ".\r\n";

}

TEST(SesionSmtp, SinAutenticacionSaludaConHeloYEntregaElMensaje)
{
    Entorno e;
    ServidorSmtp s({});
    auto m = cliente(s, false);
    QSignalSpy exitos(m.get(), &clsSendMail::SendSuccesful);
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_EQ(exitos.count(), 1);
    EXPECT_EQ(s.ordenes, (QStringList{QStringLiteral("HELO ejemplo.es"), QStringLiteral("MAIL FROM: <emisor@ejemplo.es>"),
                                      QStringLiteral("RCPT TO: <uno@ejemplo.es>"), QStringLiteral("RCPT TO: <dos@ejemplo.es>"),
                                      QStringLiteral("DATA"), QStringLiteral("."), QStringLiteral("QUIT")}));
    ASSERT_EQ(s.mensajes.size(), 1);
    EXPECT_EQ(s.mensajes[0], kMensaje);
}

TEST(SesionSmtp, EhloPartidoStartTlsYAuthLoginCifrado)
{
    Entorno e;
    ServidorSmtp::Opciones o;
    o.ofreceStartTls = true;
    o.ehloPartido = true;
    ServidorSmtp s(o);
    auto m = cliente(s);
    QStringList estados;
    QObject::connect(m.get(), &clsSendMail::Status, [&](const QString &t) { estados << t; });
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_EQ(s.ordenes.mid(0, 5), (QStringList{QStringLiteral("EHLO ejemplo.es"), QStringLiteral("STARTTLS"),
                                                QStringLiteral("EHLO ejemplo.es"), QStringLiteral("AUTH Login"),
                                                QStringLiteral("(usuario)")}));
    EXPECT_TRUE(s.authCifrada);
    EXPECT_EQ(s.usuarioRecibido, QByteArray("usuario"));
    EXPECT_EQ(s.claveRecibida, QByteArray("secreto"));
    EXPECT_EQ(s.mensajes.value(0), kMensaje);
    EXPECT_TRUE(estados.contains(QStringLiteral("Host Login OK!")));
    for (const QString &t : estados)
        EXPECT_FALSE(t.contains(QStringLiteral("secreto")));
}

TEST(SesionSmtp, TlsDesdeElPrincipio)
{
    Entorno e;
    ServidorSmtp::Opciones o;
    o.tlsInicial = true;
    ServidorSmtp s(o);
    auto m = cliente(s);
    m->setUseSSL(true);
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_TRUE(s.authCifrada);
    EXPECT_EQ(s.mensajes.size(), 1);
}

TEST(SesionSmtp, FallosDelDialogoLlenanMistake)
{
    struct Caso {
        const char *nombre;
        std::function<void(ServidorSmtp::Opciones &)> servidor;
        std::function<void(clsSendMail &)> cliente;
        QString mistake;
        QString ultimaOrden;     // last command the server received
        bool recibido = false;   // the server got the whole message
    } casos[] = {
        {"contraseña equivocada", [](auto &o) { o.ofreceStartTls = true; },
         [](clsSendMail &c) { c.setPassword(QStringLiteral("otra")); },
         QStringLiteral("535 5.7.8 Authentication credentials invalid\r\n"), QStringLiteral("QUIT")},
        {"destinatario rechazado", [](auto &o) { o.rechazaRcpt = QStringList{QStringLiteral("dos@ejemplo.es")}; },
         [](clsSendMail &) {},
         QStringLiteral("550 5.1.1 <dos@ejemplo.es>: Recipient address rejected\r\n"), QStringLiteral("QUIT")},
        {"sin respuesta a MAIL", [](auto &o) { o.silencioTras = QStringLiteral("MAIL"); }, [](clsSendMail &) {},
         QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n"), QStringLiteral("QUIT")},
        {"sin respuesta al punto final", [](auto &o) { o.silencioTras = QStringLiteral("PUNTO"); }, [](clsSendMail &) {},
         QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n"), QStringLiteral("QUIT"), true},
        {"sin saludo", [](auto &o) { o.sinSaludo = true; }, [](clsSendMail &c) { c.setConnectTimeout(1); },
         QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n"), QString()},
        {"log-in sin contestar", [](auto &o) { o.ofreceStartTls = true; o.silencioTras = QStringLiteral("AUTH"); },
         [](clsSendMail &) {},
         QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n"), QStringLiteral("QUIT")},
    };
    for (const Caso &c : casos) {
        Entorno e;
        ServidorSmtp::Opciones o;
        c.servidor(o);
        ServidorSmtp s(o);
        auto m = cliente(s);
        c.cliente(*m);
        QSignalSpy exitos(m.get(), &clsSendMail::SendSuccesful);
        m->Send();
        EXPECT_EQ(m->mistake, c.mistake) << c.nombre;
        EXPECT_EQ(exitos.count(), 0) << c.nombre;
        EXPECT_EQ(s.mensajes.size(), c.recibido ? 1 : 0) << c.nombre;
        if (!c.ultimaOrden.isEmpty()) {
            QDeadlineTimer limite(1000);
            while (s.ordenes.value(s.ordenes.size() - 1) != c.ultimaOrden && !limite.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(s.ordenes.value(s.ordenes.size() - 1), c.ultimaOrden) << c.nombre;
        }
    }
}

TEST(SesionSmtp, ConexionRechazadaLlenaMistake)
{
    Entorno e;
    quint16 libre = 0;
    {
        ServidorSmtp s({});
        libre = s.puerto();
    }
    ServidorSmtp otro({});
    auto m = cliente(otro);
    m->setSMTPPort(libre);
    m->Send();
    EXPECT_FALSE(m->mistake.isEmpty());
}

TEST(SesionSmtp, AuthOfrecidoSinTlsNoEnviaLaContraseña)
{
    Entorno e;
    ServidorSmtp s({});
    auto m = cliente(s);
    QStringList estados;
    QObject::connect(m.get(), &clsSendMail::Status, [&](const QString &t) { estados << t; });
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_TRUE(estados.contains(QStringLiteral("Login Not Sent Without TLS, Continuing...")));
    EXPECT_FALSE(s.ordenes.contains(QStringLiteral("AUTH Login")));
    EXPECT_FALSE(s.crudo.contains("c2VjcmV0bw"));      // "secreto" in base64
    EXPECT_FALSE(s.crudo.contains("secreto"));
}

TEST(SesionSmtp, SinAuthOfrecidoSigueSinAutenticar)
{
    Entorno e;
    ServidorSmtp::Opciones o;
    o.ofreceAuth = false;
    o.ofreceStartTls = true;
    ServidorSmtp s(o);
    auto m = cliente(s);
    QStringList estados;
    QObject::connect(m.get(), &clsSendMail::Status, [&](const QString &t) { estados << t; });
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_TRUE(estados.contains(QStringLiteral("Login Not Supported by Host, Continuing...")));
    EXPECT_EQ(s.mensajes.size(), 1);
}

TEST(SesionSmtp, UnaSesionParaDosMensajes)
{
    Entorno e;
    ServidorSmtp s({});
    auto m = cliente(s, false);
    ASSERT_TRUE(m->Connect());
    m->Send();
    m->Send();
    m->Disconnect();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_EQ(s.conexiones, 1);
    EXPECT_EQ(s.mensajes.size(), 2);
    EXPECT_EQ(s.ordenes.count(QStringLiteral("QUIT")), 1);
}

TEST(SesionSmtp, AdjuntoGrandeEnTrozosYHostDelMxSinCredenciales)
{
    Entorno e;
    // The exchanger of the computer's domain is 127.0.0.1, offered by the stand-in DNS.
    ServidorDns dns([](const QByteArray &q) { return QList<QByteArray>{Dns::Respuesta(q, {Dns::Mx(10, QStringLiteral("127.0.0.1"))})}; });
    QFile resolver(e.dir.filePath(QStringLiteral("resolv.conf")));
    resolver.open(QIODevice::WriteOnly);
    resolver.write("nameserver 127.0.0.1\ndomain ejemplo.es\n");
    resolver.close();
    AjustesCorreo::Graba(QStringLiteral("Correo/Resolver"), resolver.fileName());
    AjustesCorreo::Graba(QStringLiteral("Correo/PuertoDns"), QString::number(dns.puerto()));

    ServidorSmtp::Opciones o;
    o.ofreceStartTls = true;
    ServidorSmtp s(o);
    auto m = cliente(s);
    m->setSMTPHost(QString());
    // 30,000 bytes: pieces of 11,400 bytes join into one run of 76-character lines.
    QByteArray datos;
    for (int i = 0; i < 30000; ++i)
        datos.append(char(i % 251));
    QFile f(e.dir.filePath(QStringLiteral("carta.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    f.close();
    m->setAttachment(f.fileName());
    QList<int> progreso;
    QObject::connect(m.get(), &clsSendMail::Progress, [&](int p) { progreso << p; });
    m->Send();
    EXPECT_EQ(m->mistake, QString());
    EXPECT_EQ(m->SMTPHost(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(s.ordenes.contains(QStringLiteral("AUTH Login")));
    ASSERT_EQ(s.mensajes.size(), 1);
    const QByteArray &msg = s.mensajes[0];
    const qsizetype ini = msg.indexOf("filename=\"carta.pdf\"\r\n\r\n") + 24;
    const qsizetype fin = msg.indexOf("\r\n\r\n--", ini);
    const QByteArray b64 = msg.mid(ini, fin - ini + 2);
    const QList<QByteArray> lineas = b64.split('\n');
    for (int i = 0; i + 2 < lineas.size(); ++i)
        ASSERT_EQ(lineas[i].size(), 77) << i;    // 76 characters and the CR
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(b64).replace("\r\n", "")), datos);
    ASSERT_FALSE(progreso.isEmpty());
    EXPECT_EQ(progreso.last(), 100);
}
