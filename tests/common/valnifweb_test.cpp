// The web NIF census check against a stand-in of the agency's service on
// 127.0.0.1: a TLS server with a certificate made by the test, trusted through
// the program's setting; the request escaped, the answer turned into the list.

#include "common/valnifweb.h"
#include "common/entorno_comun.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Follows the census check from the text of the request to the printed list, with a local TLS
// server in place of the real service. The first test looks at the request text alone; the NifWeb
// tests go through ComprobarPorConsulta, which reads parties from a query, writes the request
// file, sends it and turns the answer into a list. The fixture's SetUp creates a certificate,
// starts ServicioCenso with it and points the program's settings at its port. Trust is left to
// each test through CertificadosNifAeat, so the same server can be accepted or refused.
TEST(PeticionNif, TodoElTextoSeEscapa)
{
    // Holds the five characters that XML reserves and a control character, 01, that XML 1.0 does
    // not allow even when escaped. It has to be dropped, so the expected name ends at the closing
    // sign.
    const QString p = ClsValNifWeb::Peticion({{QStringLiteral("B1<2>"), QStringLiteral("A&B \"SL\" O'Hara <x>\x01")}});
    EXPECT_TRUE(p.contains(QStringLiteral("  <Nif>B1&lt;2&gt;</Nif>\r\n")));
    EXPECT_TRUE(p.contains(QStringLiteral("  <Nombre>A&amp;B &quot;SL&quot; O&apos;Hara &lt;x&gt;</Nombre>\r\n")));
    // The request reads back as XML with the same values.
    QXmlStreamReader x(p);
    QStringList valores;
    // readElementText moves the reader past the element's end, so each value is read once. The
    // loop also ends on a syntax error, which is why hasError is checked afterwards.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && (x.name() == QLatin1String("Nif") || x.name() == QLatin1String("Nombre")))
            valores << x.readElementText();
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(valores, (QStringList{QStringLiteral("B1<2>"), QStringLiteral("A&B \"SL\" O'Hara <x>")}));
}

// The stand-in of the census service: answers each party of the request.
class ServicioCenso : public QObject {
public:
    QSslServer servidor;
    // The last complete request, headers included. It stays empty until a whole body has arrived,
    // so an empty value means nothing was delivered.
    QByteArray recibido;
    // Counts the connections taken from the server's queue, whether or not they go on to send a
    // request.
    int conexiones = 0;

    // Gives false if either file cannot be read or the port cannot be opened, and SetUp stops on
    // it. The certificate and its key must belong together.
    bool inicia(const QString &certificado, const QString &clave)
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        QFile fc(certificado), fk(clave);
        if (!fc.open(QIODevice::ReadOnly) || !fk.open(QIODevice::ReadOnly))
            return false;
        c.setLocalCertificate(QSslCertificate(&fc, QSsl::Pem));
        c.setPrivateKey(QSslKey(&fk, QSsl::Rsa, QSsl::Pem));
        // The server asks the client for no certificate; the check under test is the one the
        // client makes of the server.
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        servidor.setSslConfiguration(c);
        QObject::connect(&servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (auto *s = qobject_cast<QSslSocket *>(servidor.nextPendingConnection())) {
                ++conexiones;
                // The socket is also the context object, so the connection to this lambda ends
                // when the socket is destroyed.
                QObject::connect(s, &QIODevice::readyRead, s, [this, s] { lee(s); });
                QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free one; SetUp reads it afterwards with serverPort().
        // The address agrees with the one named in the certificate.
        return servidor.listen(QHostAddress::LocalHost, 0);
    }

private:
    // Bytes received and not yet answered. The buffer is shared by all connections, so the
    // requests must come one at a time.
    QByteArray pendiente_;

    // Data can arrive in pieces, so this may run several times for one request. It returns without
    // answering until the headers and the announced body are all there.
    void lee(QSslSocket *s)
    {
        pendiente_ += s->readAll();
        const int fin = pendiente_.indexOf("\r\n\r\n");
        if (fin < 0)
            return;
        int largo = 0;
        // Header names are compared in lower case because HTTP ignores their case. 15 is the
        // length of the searched name with its colon, and trimmed() removes the carriage return
        // that the split leaves.
        for (const QByteArray &l : pendiente_.left(fin).split('\n'))
            if (l.toLower().startsWith("content-length:"))
                largo = l.mid(15).trimmed().toInt();
        // The 4 counts the blank line's two CR LF pairs. With headers of 200 bytes and a body of
        // 300, the request is complete at 504 bytes.
        if (pendiente_.size() < fin + 4 + largo)
            return;
        recibido = pendiente_;
        const QByteArray cuerpo = pendiente_.mid(fin + 4, largo);
        pendiente_.clear();
        const QByteArray respuesta = responde(cuerpo);
        // The length is taken from the encoded bytes, not from the characters; an accented letter
        // takes two bytes in UTF-8.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(respuesta.size()) + "\r\n\r\n" + respuesta);
        // The socket closes after the pending bytes are written, so the answer is not cut short.
        s->disconnectFromHost();
    }

    // Reads the parties by local element name, so the prefixes used in the request do not matter,
    // and gives one result for each.
    static QByteArray responde(const QByteArray &peticion)
    {
        QList<QPair<QString, QString>> partes;
        QXmlStreamReader x(peticion);
        QString nif;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Nif comes before Nombre in each party; its value is held until the name arrives and
            // completes the pair.
            if (x.name() == QLatin1String("Nif"))
                nif = x.readElementText();
            else if (x.name() == QLatin1String("Nombre"))
                partes.append({nif, x.readElementText()});
        }
        QByteArray r;
        QXmlStreamWriter w(&r);
        const QString ns = QStringLiteral("http://www2.agenciatributaria.gob.es/VNifV2Sal.xsd");
        // The namespaces are passed with each element and the writer declares its own prefixes, so
        // the client cannot count on fixed ones.
        w.writeStartElement(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Envelope"));
        w.writeStartElement(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Body"));
        w.writeStartElement(ns, QStringLiteral("VNifV2Sal"));
        for (const auto &[n, nombre] : partes) {
            w.writeStartElement(ns, QStringLiteral("Contribuyente"));
            w.writeTextElement(ns, QStringLiteral("Nif"), n);
            // The name goes back in capitals, unlike the one sent, so the list shows whether it
            // was taken from the answer or from the query.
            w.writeTextElement(ns, QStringLiteral("Nombre"), nombre.toUpper());
            // A number starting with X gets the longer state of 23 characters, so that the list
            // has something to cut.
            w.writeTextElement(ns, QStringLiteral("Resultado"),
                               n.startsWith(QLatin1Char('X')) ? QStringLiteral("NO IDENTIFICADO-SIMILAR") : QStringLiteral("IDENTIFICADO"));
            w.writeEndElement();
        }
        // Also closes the three elements still open: VNifV2Sal, Body and Envelope.
        w.writeEndDocument();
        return r;
    }
};

// Each test gets its own certificate, server and settings, so one test's trust or received request
// does not reach another.
class NifWeb : public EntornoComun {
protected:
    // The order matters: the certificate must exist before the server starts, and the server must
    // be listening before its port can be stored in the settings. A skip or a failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        EntornoComun::SetUp();
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Sin soporte TLS en este equipo";
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            GTEST_SKIP() << "Sin la orden openssl para crear el certificado de prueba";
        certificado = dir.filePath(QStringLiteral("servidor.pem"));
        clave = dir.filePath(QStringLiteral("clave.pem"));
        QProcess p;
        // Creates a self-signed certificate with an unencrypted key, since inicia reads the key
        // without a passphrase. The address goes in subjectAltName because the client connects by
        // IP and checks it against the certificate.
        p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), clave, QStringLiteral("-out"), certificado,
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                          QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Waits at most 60 seconds; the exit code is looked at only once the process has ended.
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        ASSERT_TRUE(servicio.inicia(certificado, clave));
        arranca(QStringLiteral("C"));
        // The request file is written in this folder, so it has to exist before a check.
        QDir().mkpath(Mmain::Valores().RutaApp);
        e->kardo(QStringLiteral("ServidorNifAeat"), QStringLiteral("127.0.0.1:%1").arg(servicio.servidor.serverPort()));
        e->kardo(QStringLiteral("TimeOutNifAeat"), QStringLiteral("20"));
        // Takes the place of the file viewer and notes the name of each file it is asked to show.
        AccionesPrincipal::Registra(QStringLiteral("frmVerFic"), [this](const QVariantMap &p) {
            vistos << p.value(QStringLiteral("Nombre")).toString();
            return QVariant();
        });
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("frmVerFic"));
        EntornoComun::TearDown();
    }
    // Each party tests one thing: an ampersand, an apostrophe with angle brackets, and accents
    // together with a 14-character number that is too long for the list's column.
    void partes()
    {
        direccion(QStringLiteral("B12345674"), QStringLiteral("A&B SL"));
        direccion(QStringLiteral("X1234567L"), QStringLiteral("O'HARA <VIVES>"));
        direccion(QStringLiteral("12345678901234"), QStringLiteral("Muñoz Pérez, Ana"));
    }
    // The column aliases give the check its NIF and Nombre. The order by NIF makes line positions
    // predictable: digits first, then B, then X. The server lives in this same thread, so it can
    // answer only because events are processed while the call waits.
    void comprueba(ClsValNifWeb &v)
    {
        v.ComprobarPorConsulta(QStringLiteral("SELECT dir_nif AS NIF, dir_ape1 AS Nombre FROM dircon ORDER BY dir_nif"),
                               db->conn(QStringLiteral("zavoruzadi")));
    }

    // The certificate and key are deleted with this object when the test ends.
    QTemporaryDir dir;
    QString certificado, clave;
    ServicioCenso servicio;
    QStringList vistos;
};

TEST_P(NifWeb, LaComprobacionSeEnviaPorHttpsYSeListaLaRespuesta)
{
    // The self-signed certificate is given as trusted, which lets the connection go through in
    // this test.
    e->kardo(QStringLiteral("CertificadosNifAeat"), certificado);
    partes();
    Guion g;
    ClsValNifWeb v;
    comprueba(v);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();

    // One request file per check in the program folder, UTF-8 without a byte-order mark.
    EXPECT_TRUE(QFileInfo(v.FicheroPeticion()).fileName().startsWith(QStringLiteral("ComprobarNif")));
    EXPECT_EQ(QFileInfo(v.FicheroPeticion()).absolutePath(), QFileInfo(Mmain::Valores().RutaApp).absoluteFilePath());
    QFile f(v.FicheroPeticion());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray peticion = f.readAll();
    // The three bytes are the UTF-8 byte-order mark, looked for in the raw bytes before they are
    // decoded.
    EXPECT_FALSE(peticion.startsWith("\xEF\xBB\xBF"));
    const QStringList lineas = QString::fromUtf8(peticion).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 1 + 1 + 12 + 1 + 1);
    EXPECT_EQ(lineas.at(0), QStringLiteral("<VNifV2Ent "));
    EXPECT_EQ(lineas.at(1), QStringLiteral(" xmlns:vnif=\"https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/"
                                           "aplicaciones/es/aeat/burt/jdit/ws/VNifV2Sal.xsd\">"));
    EXPECT_EQ(lineas.at(2), QStringLiteral(" <Contribuyente>"));
    // The request carries all 14 characters of the number; the cut to 12 belongs to the list.
    EXPECT_EQ(lineas.at(3), QStringLiteral("  <Nif>12345678901234</Nif>"));
    EXPECT_EQ(lineas.at(4), QStringLiteral("  <Nombre>Muñoz Pérez, Ana</Nombre>"));
    EXPECT_EQ(lineas.at(8), QStringLiteral("  <Nombre>A&amp;B SL</Nombre>"));
    EXPECT_EQ(lineas.at(12), QStringLiteral("  <Nombre>O&apos;HARA &lt;VIVES&gt;</Nombre>"));
    EXPECT_EQ(lineas.at(14), QStringLiteral("</VNifV2Ent>"));
    EXPECT_TRUE(lineas.at(15).isEmpty());

    // The service got it as a SOAP request over TLS.
    EXPECT_TRUE(servicio.recibido.startsWith("POST /wlpl/BURT-JDIT/ws/VNifV2SOAP HTTP/1.1"));
    EXPECT_TRUE(servicio.recibido.contains("Content-Type: text/xml; charset=utf-8"));
    // The bytes of the file must appear unchanged inside what was sent, so the file is a true copy
    // of the request.
    EXPECT_TRUE(servicio.recibido.contains(peticion));

    // The list: state cut to 15, NIF to 12, the name whole.
    EXPECT_EQ(vistos, QStringList{v.FicheroLista()});
    const QStringList lista = TextoAnsi::LeeArchivo(v.FicheroLista()).split(QStringLiteral("\r\n"));
    // Stops the test here if the list is shorter, because at() needs the line to exist.
    ASSERT_GE(lista.size(), 8);
    EXPECT_EQ(lista.at(1), QStringLiteral(" Resultado del envío de comprobación de Nifs"));
    EXPECT_EQ(lista.at(3), QStringLiteral(" Estado           Nif           Nombre o razón social "));
    EXPECT_EQ(lista.at(4), QStringLiteral(" ") + QString(79, QLatin1Char('-')));
    // After one blank the state takes 15 places, two blanks follow, then the number in 12 and two
    // more blanks, so the name starts at position 32 counted from 0. The 14-character number loses
    // its last two.
    EXPECT_EQ(lista.at(5), QStringLiteral(" IDENTIFICADO     123456789012  MUÑOZ PÉREZ, ANA"));
    EXPECT_EQ(lista.at(6), QStringLiteral(" IDENTIFICADO     B12345674     A&B SL"));
    // The 23 characters of the state are cut to 15, which removes -SIMILAR and leaves the columns
    // in line.
    EXPECT_EQ(lista.at(7), QStringLiteral(" NO IDENTIFICADO  X1234567L     O'HARA <VIVES>"));
}

// Here CertificadosNifAeat is not set, so the server's certificate has no trusted issuer and the
// connection must fail before any request is sent.
TEST_P(NifWeb, UnServidorSinCertificadoDeConfianzaNoRecibeNada)
{
    partes();
    Guion g;
    ClsValNifWeb v;
    comprueba(v);
    // The message is read with first() next, so the test has to stop if none was shown.
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se ha podido realizar la comprobación de Nifs en la Agencia Tributaria:")));
    // The server has no part of the request: the names and numbers did not leave the program.
    EXPECT_TRUE(servicio.recibido.isEmpty());
    EXPECT_TRUE(vistos.isEmpty());
    // Neither an answer nor a list may be left on disk, since either could be taken for the result
    // of a real check.
    EXPECT_FALSE(QFileInfo::exists(v.FicheroRespuesta()));
    EXPECT_FALSE(QFileInfo::exists(v.FicheroLista()));
}

TEST_P(NifWeb, SinPartesNoSeEnviaNada)
{
    // The certificate is trusted here, so the absence of a connection must come from the empty
    // query and not from a refused server.
    e->kardo(QStringLiteral("CertificadosNifAeat"), certificado);
    Guion g;
    ClsValNifWeb v;
    comprueba(v);
    // An empty path means no request file was made. Having no parties is not an error, so no
    // message is expected either.
    EXPECT_TRUE(v.FicheroPeticion().isEmpty());
    EXPECT_EQ(servicio.conexiones, 0);
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_TRUE(vistos.isEmpty());
}

// Rows without a NIF (the 190's marker line, a party still to complete) are not sent.
TEST_P(NifWeb, LasFilasSinNifNoSeEnvian)
{
    e->kardo(QStringLiteral("CertificadosNifAeat"), certificado);
    // One NIF is empty and the other is all blanks; both have to count as missing, so blanks must
    // not pass for a number.
    direccion(QStringLiteral(""), QStringLiteral("SIN NIF"));
    direccion(QStringLiteral("   "), QStringLiteral("BLANCOS"));
    {
        // The block ends this Guion and this check before the second ones are created below.
        Guion g;
        ClsValNifWeb v;
        comprueba(v);
        EXPECT_TRUE(v.FicheroPeticion().isEmpty());
        EXPECT_EQ(servicio.conexiones, 0);
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
    // The two rows without a number are still in the table, so this check must pick the valid
    // party out of a mixed query.
    direccion(QStringLiteral("B12345674"), QStringLiteral("A&B SL"));
    Guion g;
    ClsValNifWeb v;
    comprueba(v);
    QFile f(v.FicheroPeticion());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString peticion = QString::fromUtf8(f.readAll());
    // One party in the request, although the query returned three rows.
    EXPECT_EQ(peticion.count(QStringLiteral("<Contribuyente>")), 1);
    EXPECT_TRUE(peticion.contains(QStringLiteral("  <Nif>B12345674</Nif>")));
    EXPECT_FALSE(peticion.contains(QStringLiteral("SIN NIF")));
    EXPECT_FALSE(peticion.contains(QStringLiteral("BLANCOS")));
}

// Runs the fixture on SQLite alone, so each test creates its certificate and server once.
INSTANTIATE_TEST_SUITE_P(SQLite, NifWeb, ::testing::Values(Motor::SQLite), NombreMotor);

}
