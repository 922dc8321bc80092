/*
 * Takes parties from a query to a SOAP service and turns the reply into a list on screen.
 * ComprobarPorConsulta drives the run: it writes the request file, calls EnvioNifAeat::Envia with
 * two paths, then reads the answer file and formats it. The two halves share nothing but those
 * files and the error text, so the line layout written by lineasRespuesta and the one split
 * afterwards must change together. Failures end the run with a message, and the viewer opens only
 * once the list has been written.
 */
#include "common/valnifweb.h"
#include "common/consulta_web.h"

#include "bridge/ficheros_utf8.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// Trimming makes a setting of blanks count as empty, which the callers take as not set.
QString ajuste(const QString &clave)
{
    return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo()).trimmed();
}

// Cuts as well as pads, so the next column starts at a fixed place: at width 4, "ABCDEF" gives
// "ABCD" and "AB" gives "AB" with two blanks.
QString columna(const QString &texto, int ancho)
{
    return texto.left(ancho).leftJustified(ancho, QLatin1Char(' '));
}

// The bytes are written as they come, so the caller must encode them first. An existing file is
// replaced, and a short write counts as failure. The folder must already exist.
bool escribeUtf8(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}

// Both names are fixed, so a new check replaces the answer and list of the previous one. The
// request path stays empty until a check has parties to send.
ClsValNifWeb::ClsValNifWeb()
    : respuesta_(Rutas::Mapea(QStringLiteral("c:\\qvintow\\rdoenvionif.txt"))),
      lista_(Rutas::Mapea(QStringLiteral("c:\\qvintow\\listaSalidaNif.txt")))
{
}

QString ClsValNifWeb::Servicio()
{
    return QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("ServidorNifAeat"), QStringLiteral("www1.agenciatributaria.gob.es"))
         + QStringLiteral("/wlpl/BURT-JDIT/ws/VNifV2SOAP");
}

// The result is used as the namespace name inside the request; nothing here downloads it.
QString ClsValNifWeb::Esquema()
{
    return QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("EsquemaNifAeat"), QStringLiteral("www2.agenciatributaria.gob.es"))
         + QStringLiteral("/static_files/common/internet/dep/aplicaciones/es/aeat/burt/jdit/ws/VNifV2Sal.xsd");
}

// Each character is handled once, so the "&" of an entity just added is not escaped again.
// Characters beyond the basic plane arrive as two surrogate units, and both pass through
// unchanged.
QString ClsValNifWeb::EscapaXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const ushort u = c.unicode();
        // XML 1.0 admits only tab, line feed and carriage return among the control characters;
        // another one would make the whole request malformed, not just this party.
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        switch (u) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"': r += QStringLiteral("&quot;"); break;
        case '\'': r += QStringLiteral("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

// There is no XML declaration at the top because Envia places this text inside a SOAP body, and a
// declaration may stand only at the very start of a document.
QString ClsValNifWeb::Peticion(const QList<QPair<QString, QString>> &partes)
{
    QString s = QStringLiteral("<VNifV2Ent ") + kFinLinea + QStringLiteral(" xmlns:vnif=\"") + EscapaXml(Esquema())
              + QStringLiteral("\">") + kFinLinea;
    for (const auto &[nif, nombre] : partes) {
        s += QStringLiteral(" <Contribuyente>") + kFinLinea;
        s += QStringLiteral("  <Nif>") + EscapaXml(nif) + QStringLiteral("</Nif>") + kFinLinea;
        s += QStringLiteral("  <Nombre>") + EscapaXml(nombre) + QStringLiteral("</Nombre>") + kFinLinea;
        s += QStringLiteral(" </Contribuyente>") + kFinLinea;
    }
    return s + QStringLiteral("</VNifV2Ent>") + kFinLinea;
}

// Blocks until the reply has been handled. An error opening the query is passed on to the caller,
// whereas write and sending failures are reported here in a message box.
void ClsValNifWeb::ComprobarPorConsulta(const QString &consulta, const QString &conn, const ModSQL::Parametros &p)
{
    Mmain::Progreso(true, QStringLiteral("Generando fichero Nifs "));
    // Old results go first, so that a run that stops early cannot leave the previous answer
    // looking like its own.
    QFile::remove(respuesta_);
    QFile::remove(lista_);
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, consulta, p, conn);
    } catch (...) {
        // The progress display has to be closed before the exception leaves, since nothing further
        // down would run to close it.
        Mmain::Progreso(false, QString());
        throw;
    }
    QList<QPair<QString, QString>> partes;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("NIF")));
        // A row without a NIF has nothing to check.
        if (nif.trimmed().isEmpty())
            continue;
        Mmain::Progreso(true, QStringLiteral("Procesando Nif ") + nif, true);
        // The NIF is trimmed only for the empty test; the value sent is the one read from the
        // query.
        partes.append({nif, QvaRCom::NuloACadena(rs.campo(QStringLiteral("Nombre")))});
    }
    if (partes.isEmpty()) {
        Mmain::Progreso(false, QString());
        return;
    }
    peticion_ = QDir(Mmain::Valores().RutaApp)
                    .filePath(QStringLiteral("ComprobarNif") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"))
                              + QStringLiteral(".xml"));
    const bool escrita = escribeUtf8(peticion_, Peticion(partes).toUtf8());
    Mmain::Progreso(false, QString());
    if (!escrita) {
        ComunI::Mensaje(QStringLiteral("No se puede escribir el fichero de comprobación de Nifs: ") + peticion_,
                        ComunI::vbExclamation);
        return;
    }

    // Must be empty when passed on: Envia takes any text found in it after parsing as a failure.
    QString error;
    if (!EnvioNifAeat::Envia(peticion_, respuesta_, error)) {
        ComunI::Mensaje(QStringLiteral("No se ha podido realizar la comprobación de Nifs en la Agencia Tributaria:")
                            + kFinLinea + kFinLinea + error,
                        ComunI::vbExclamation);
        return;
    }
    if (!QFileInfo::exists(respuesta_))
        return;

    // The headings follow the widths used below: one blank, 15 for the state, two blanks, 12 for
    // the NIF and two blanks. The NIF therefore starts at column 19 and the name at column 33.
    QStringList lineas{QString(), QStringLiteral(" Resultado del envío de comprobación de Nifs"), QString(),
                       QStringLiteral(" Estado           Nif           Nombre o razón social "),
                       QLatin1Char(' ') + QString(79, QLatin1Char('-'))};
    QFile f(respuesta_);
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.atEnd()) {
            QString linea = TextoAnsi::Decodifica(f.readLine());
            while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r')))
                linea.chop(1);
            if (linea.isEmpty())
                continue;
            // Split before decoding: a "<" inside a name is one of its characters.
            QStringList campos = linea.split(QLatin1Char('<'));
            for (QString &c : campos)
                c = ModComCOFI::DecodificaUrl(c);
            // Field 0 is skipped. value() gives an empty string for a missing field, so a short
            // line still prints. The name comes last and is not cut.
            lineas << QLatin1Char(' ') + columna(campos.value(1), 15) + QStringLiteral("  ") + columna(campos.value(2), 12)
                          + QStringLiteral("  ") + campos.value(3);
        }
    }
    if (TextoAnsi::EscribeLineas(lista_, lineas))
        AccionesPrincipal::Ejecuta(QStringLiteral("frmVerFic"), {{QStringLiteral("Nombre"), lista_}});
}

namespace EnvioNifAeat {

namespace {

// The parties of the service's answer: state, NIF and name of each.
QStringList lineasRespuesta(const QByteArray &cuerpo, QString &error)
{
    QStringList lineas;
    QXmlStreamReader x(cuerpo);
    QString nif, nombre, resultado, falta;
    bool dentro = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString n = x.name().toString();
            if (n == QLatin1String("Contribuyente")) {
                // Nif, Nombre and Resultado count only inside a party. Clearing them here stops a
                // party that lacks one from inheriting the value of the party before.
                dentro = true;
                nif.clear();
                nombre.clear();
                resultado.clear();
            } else if (dentro && n == QLatin1String("Nif")) {
                nif = x.readElementText();
            } else if (dentro && n == QLatin1String("Nombre")) {
                nombre = x.readElementText();
            } else if (dentro && n == QLatin1String("Resultado")) {
                resultado = x.readElementText();
            } else if (n == QLatin1String("faultstring")) {
                falta = x.readElementText();
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("Contribuyente")) {
            dentro = false;
            // Percent-encoding turns a "<" within a value into %3C, so the bare "<" remains a
            // certain separator; it also leaves pure ASCII, which makes the later toLatin1
            // lossless.
            auto c = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
            lineas << QStringLiteral("0<") + c(resultado) + QLatin1Char('<') + c(nif) + QLatin1Char('<') + c(nombre);
        }
    }
    if (x.hasError())
        error = QStringLiteral("Respuesta no válida del servicio: ") + x.errorString();
    else if (!falta.isEmpty())
        error = falta;
    return lineas;
}

}

// Works synchronously: the post is started and a local event loop waits for it. Input events are
// still delivered to the application during the wait.
bool Envia(const QString &ficheroPeticion, const QString &ficheroRespuesta, QString &error)
{
    QFile f(ficheroPeticion);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer el fichero ") + ficheroPeticion;
        return false;
    }
    const QByteArray peticion = f.readAll();
    const QByteArray sobre = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                               "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                               "<soapenv:Body>\r\n")
                           + peticion + QByteArrayLiteral("</soapenv:Body></soapenv:Envelope>\r\n");

    QNetworkRequest req{QUrl(ClsValNifWeb::Servicio())};
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", "\"\"");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString autoridades = ajuste(QStringLiteral("CertificadosNifAeat"));
    if (!autoridades.isEmpty()) {
        // The extra authorities are added to the default ones. If a file is configured but yields
        // no certificate, the function stops before sending anything.
        const QList<QSslCertificate> c = QSslCertificate::fromPath(Rutas::Mapea(autoridades), QSsl::Pem);
        if (c.isEmpty()) {
            error = QStringLiteral("No se pueden leer los certificados de ") + autoridades;
            return false;
        }
        ssl.addCaCertificates(c);
    }
    req.setSslConfiguration(ssl);
    // A redirect is not followed, so the parties' data goes only to the configured host; the reply
    // then fails as one whose status is not 200.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const int ajustado = ajuste(QStringLiteral("TimeOutNifAeat")).toInt();
    // A missing, non-numeric, zero or negative setting gives 60 seconds, because toInt returns 0
    // for text it cannot read.
    const int segundos = ajustado > 0 ? ajustado : 60;
    QNetworkAccessManager red;
    QNetworkReply *r = red.post(req, sobre);
    QEventLoop bucle;
    QTimer reloj;
    reloj.setSingleShot(true);
    // On timeout the abort makes the reply emit finished, the same signal that ends the loop
    // normally, so there is a single way out of the wait.
    QObject::connect(&reloj, &QTimer::timeout, r, &QNetworkReply::abort);
    QObject::connect(r, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    reloj.start(segundos * 1000);
    bucle.exec();
    const QByteArray cuerpo = r->readAll();
    const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError fallo = r->error();
    const QString textoFallo = r->errorString();
    r->deleteLater();
    // A SOAP fault usually comes with an HTTP error status and its explanation in the body. Qt's
    // own message is therefore used only when there is no body to parse.
    if (fallo != QNetworkReply::NoError && cuerpo.isEmpty()) {
        error = textoFallo;
        return false;
    }
    const QStringList lineas = lineasRespuesta(cuerpo, error);
    if (!error.isEmpty())
        return false;
    // Checked after parsing, so that the service's fault text takes precedence over a bare status
    // number.
    if (estado != 200) {
        error = QStringLiteral("El servicio ha respondido con el código %1").arg(estado);
        return false;
    }
    // A valid reply without parties writes an empty file and still returns true; the list then
    // shows only its headings.
    QByteArray salida;
    for (const QString &l : lineas)
        salida += l.toLatin1() + "\r\n";
    if (!escribeUtf8(ficheroRespuesta, salida)) {
        error = QStringLiteral("No se puede escribir el fichero ") + ficheroRespuesta;
        return false;
    }
    return true;
}

}
