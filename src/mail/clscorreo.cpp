/*
 * Checks one message's port and files, hands it to a clsSendMail that lives for that one send, and
 * turns the outcome into a bool, a failure text and a log block. Bad input found before sending is
 * thrown as ErrorCorreo, while a failure of the send itself is logged and returned as false.
 * Images queued by ImgEmbebida are used up by the next attempt to send.
 */
#include "mail/clscorreo.h"

#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDateTime>
#include <QFileInfo>

QString ClsCorreo::RutaLog() { return Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("LogMail.txt")); }

void ClsCorreo::ImgEmbebida(const QString &NomImg, const QString &RutaImg)
{
    const QFileInfo fi(RutaImg);
    if (!fi.isFile() || !fi.isReadable())
        throw ErrorCorreo(53, QStringLiteral("No se encuentra la imagen de la plantilla: ") + RutaImg);
    imagenes_.append({NomImg, RutaImg});
}

bool ClsCorreo::EnviarMail()
{
    bool ok = false;
    const int puerto = Puerto.trimmed().toInt(&ok);
    if (!ok)
        throw ErrorCorreo(13, QStringLiteral("El puerto del servidor de correo no es un número: ") + Puerto);
    QStringList ficheros;
    if (!Adjuntos.isEmpty()) {
        // The limit counts Adjuntos alone; the queued images are added to the list afterwards.
        if (Adjuntos.size() > 255)
            throw ErrorCorreo(6, QStringLiteral("Demasiados ficheros adjuntos en un mensaje."));
        for (const QString &p : Adjuntos) {
            const QFileInfo fi(p);
            if (p.isEmpty() || !fi.isFile() || !fi.isReadable())
                throw ErrorCorreo(53, QStringLiteral("No se puede leer el fichero adjunto: ") + p);
            ficheros << p;
        }
    }
    for (const auto &i : imagenes_)
        ficheros << i.second;

    fallo_.clear();
    desconocido_ = false;
    if (ServidorSMTP.trimmed().isEmpty()) {
        fallo_ = QStringLiteral("No hay servidor de correo en la configuración.");
    } else {
        clsSendMail m(entorno_);
        // The mode goes in before the host, because setSMTPHost checks the name under the mode
        // then in force; 0 takes it without a ping or a look-up.
        m.setSMTPHostValidation(0);
        m.setEmailAddressValidation(1);
        m.setSMTPHost(ServidorSMTP.trimmed());
        m.setSMTPPort(puerto);
        m.setFrom(De);
        // Blind copies: no recipient sees the others.
        m.setBccRecipient(Para);
        m.setSubject(Asunto);
        m.setAsHTML(true);
        m.setMessage(Mensaje);
        m.setAttachments(ficheros);
        m.setReceipt(AcuseRecibo);
        m.setUseAuthentication(UsarAutentificacion);
        if (UsarAutentificacion) {
            m.setUsername(Usuario);
            m.setPassword(Password);
            m.setUseSSL(UsarSSL);
        }
        m.setConnectRetry(1);
        m.setConnectTimeout(60);
        m.setMessageTimeout(60);
        m.Send();
        fallo_ = m.mistake.trimmed();
        desconocido_ = !fallo_.isEmpty() && m.EntregaIncierta();
    }
    // Reached after a success and after a failure, but not when a check above threw: the images
    // then stay queued for the next call.
    imagenes_.clear();
    if (fallo_.isEmpty())
        return true;
    // The client reports texts only; 1 marks a send that did not go.
    QString bloque = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n");
    if (Apli == QLatin1String("F"))
        bloque += QString::number(CodEmpresa) + QStringLiteral(" - ") + NomEmpresa + QStringLiteral("\r\n");
    bloque += QStringLiteral("Error número: 1\r\n");
    // Line ends inside the failure text become blanks, so that the description keeps to one line
    // of the block.
    bloque += QStringLiteral("Descripción error: ") + QString(fallo_).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + QStringLiteral("\r\n");
    bloque += QStringLiteral("\r\n");
    TextoAnsi::AnadeTexto(RutaLog(), bloque);
    return false;
}
