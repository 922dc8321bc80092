#pragma once
// One message sent through the program's own SMTP client, the recipients as
// blind copies, with the HTML body's images as related parts. A failed send is
// appended to LogMail.txt in the family folder; errors while the message is
// being built (an attachment that cannot be read, a port that is no number,
// more attachments than the limit) are thrown to the caller.
#include "mail/clssendmail.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

// An error raised to the caller, with its number and description.
class ErrorCorreo : public std::exception {
public:
    ErrorCorreo(qint32 numero, QString descripcion)
        : numero_(numero), descripcion_(std::move(descripcion)), utf8_(descripcion_.toUtf8()) {}
    qint32 numero() const { return numero_; }
    const QString &descripcion() const { return descripcion_; }
    const char *what() const noexcept override { return utf8_.constData(); }
private:
    qint32 numero_;
    QString descripcion_;
    QByteArray utf8_;
};

class ClsCorreo {
public:
    explicit ClsCorreo(std::shared_ptr<EntornoCorreo> entorno = nullptr) : entorno_(std::move(entorno)) {}

    QString Apli;                  // "F" adds the company line to the failure log
    qint32 CodEmpresa = 0;
    QString NomEmpresa;
    QString ServidorSMTP;
    QString Para;                  // addresses separated by ";"
    QString De;
    QString Asunto;
    QString Mensaje;               // HTML body
    QStringList Adjuntos;          // full paths, one per attachment
    QString Puerto = QStringLiteral("25");
    QString Usuario;
    QString Password;              // in clear, never logged
    bool UsarAutentificacion = true;
    bool UsarSSL = false;
    bool AcuseRecibo = false;

    // True when the server accepted the message.
    bool EnviarMail();
    // The image becomes a related part of the next message, referred to as "CID:" + NomImg.
    void ImgEmbebida(const QString &NomImg, const QString &RutaImg);

    const QList<QPair<QString, QString>> &Imagenes() const { return imagenes_; }
    // The failure text of the last EnviarMail (empty after a send).
    const QString &UltimoFallo() const { return fallo_; }
    // The last EnviarMail failed after the server had been handed the whole message
    // (no answer to its final "."): it may have arrived, and is not to be sent again
    // without the user.
    bool EstadoDesconocido() const { return desconocido_; }
    // The failure log of the family folder.
    static QString RutaLog();

private:
    std::shared_ptr<EntornoCorreo> entorno_;
    QList<QPair<QString, QString>> imagenes_;
    QString fallo_;
    bool desconocido_ = false;
};
