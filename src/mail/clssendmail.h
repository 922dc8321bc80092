#pragma once
// The program's own SMTP client: one object holds one message (sender,
// recipient lists, subject, text or HTML body, attachments) and the
// connection settings, and delivers it with Send. The session is a state
// machine driven by the socket's signals on the event loop; Send runs a local
// loop until the message was accepted or the send failed, so the windows keep
// working meanwhile. Failures are texts: SendFailed and mistake.
//
// TLS: from the start with UseSSL, otherwise STARTTLS whenever the server
// offers it. Credentials go only over TLS, and never to a host found by the MX
// look-up. The password is never stored in the settings nor shown in a status.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSslSocket;
class QTimer;
class QEventLoop;
class QFile;

// What composition takes from outside: the clock, the random numbers and the
// domain of the Message-ID. Tests give fixed ones.
struct EntornoCorreo {
    std::function<QDateTime()> ahora;       // local date and time with its offset
    std::function<double()> aleatorio;      // 0 <= x < 1
    std::function<QString()> dominio;       // Message-ID domain; unset: the socket's
    int esperaMensaje = 0;                  // seconds of the message's waits; 0: the program's own
};

class clsSendMail : public QObject {
    Q_OBJECT
public:
    explicit clsSendMail(std::shared_ptr<EntornoCorreo> entorno = nullptr, QObject *padre = nullptr);
    ~clsSendMail() override;

    QString mistake;
    // The last Send failed after the whole message, up to its final ".", had been
    // handed to the server, which then neither accepted nor refused it (no answer in
    // time, or the connection lost): the message may have been delivered.
    bool EntregaIncierta() const { return incierta_; }

    // Properties: the getter returns what is stored (lists joined with Delimiter).
    bool AsHTML() const { return asHtml_; }
    void setAsHTML(bool v) { asHtml_ = v; }
    QString Attachment() const { return adjuntos_.join(delimitador_); }
    void setAttachment(const QString &v);
    // The attachments as a list: a ";" in a file name is part of the name.
    void setAttachments(const QStringList &v);
    QString BccRecipient() const { return bcc_.join(delimitador_); }
    void setBccRecipient(const QString &v);
    QString CcDisplayName() const { return ccNombres_.join(delimitador_); }
    void setCcDisplayName(const QString &v);
    QString CcRecipient() const { return cc_.join(delimitador_); }
    void setCcRecipient(const QString &v);
    int ConnectRetry() const { return reintentos_; }
    void setConnectRetry(int v);
    int ConnectTimeout() const { return esperaConexion_; }
    void setConnectTimeout(int v);
    QString ContentBase() const { return contentBase_; }
    void setContentBase(const QString &v);
    QString Delimiter() const { return delimitador_; }
    void setDelimiter(const QString &v);
    int EmailAddressValidation() const { return validaDirecciones_; }
    void setEmailAddressValidation(int v);
    int EncodeType() const { return codificacion_; }
    void setEncodeType(int v);
    QString from() const { return de_; }
    void setFrom(const QString &v);
    QString FromDisplayName() const { return deNombre_; }
    void setFromDisplayName(const QString &v);
    int MaxRecipients() const { return maxDestinatarios_; }
    void setMaxRecipients(int v);
    QString Message() const { return mensaje_; }
    void setMessage(const QString &v);
    int MessageTimeout() const { return esperaMensaje_; }
    void setMessageTimeout(int v);
    QString Password() const { return clave_; }
    void setPassword(const QString &v) { clave_ = v; }
    bool PersistentSettings() const { return persistente_; }
    void setPersistentSettings(bool v);
    int Priority() const { return prioridad_; }
    void setPriority(int v);
    bool Receipt() const { return acuse_; }
    void setReceipt(bool v) { acuse_ = v; }
    QString Recipient() const { return para_.join(delimitador_); }
    void setRecipient(const QString &v);
    QString RecipientDisplayName() const { return paraNombres_.join(delimitador_); }
    void setRecipientDisplayName(const QString &v);
    QString ReplyToAddress() const { return responderA_; }
    void setReplyToAddress(const QString &v) { responderA_ = v.trimmed(); }
    QString POP3Host() const { return pop3_; }
    void setPOP3Host(const QString &v);
    QString SMTPHost() const { return smtp_; }
    void setSMTPHost(const QString &v);
    int SMTPHostValidation() const { return validaHost_; }
    void setSMTPHostValidation(int v);
    int SMTPPort() const { return puerto_; }
    void setSMTPPort(int v);
    QString Subject() const { return asunto_; }
    void setSubject(const QString &v) { asunto_ = v; }
    bool UseAuthentication() const { return autenticar_; }
    void setUseAuthentication(bool v);
    bool UsePopAuthentication() const { return autenticarPop_; }
    void setUsePopAuthentication(bool v);
    QString Username() const { return usuario_; }
    void setUsername(const QString &v);
    // TLS from the start of the connection.
    bool UseSSL() const { return ssl_; }
    void setUseSSL(bool v) { ssl_ = v; }

    // Methods.
    bool Connect();
    void Disconnect();
    QString GetContentType(const QString &strFile, const QString &strDefault) const;
    QString GetIPAddress(QString &sHostName) const;
    QString GetIPHost() const;
    bool IsValidEmailAddress(const QString &AddressString) const;
    // The usual local@domain form, and nothing a header, an SMTP command or a
    // mailto would read apart: no control character, blank, quote, "<", ">",
    // "?", "&" or "%"; the domain a valid host name.
    static bool DireccionValida(const QString &direccion);
    QString MXQuery(const QString &IPDomain);
    bool Ping(QString &Address, QString &RoundTripTime, QString &DataSize, bool &DataMatch) const;
    void Send();
    void Shutdown() {}
    static QString DecodeBase64String(const QString &str2Decode);

    // The errors that the current values leave pending, in order.
    QStringList ErroresPendientes() const { return pendientes_; }
    // The whole text that Send writes after DATA, up to and including the
    // final ".": headers, body and attachments read from their files.
    QByteArray MensajeCompuesto();

    // Composition pieces (the order and forms of the message).
    QString FormatMailDate() const;
    QString NewMessageID();
    QString EncodeHeaderText(const QString &texto, bool comillas) const;
    bool EmbedImages();
    static QByteArray EncodeBase64Bytes(const QByteArray &bytes);
    static QString EncodeBase64Text(const QString &texto);
    QByteArray UUEncodeLine(const QByteArray &bytes) const;
    static QString PrepareMessageText(const QString &texto);
    static bool IsValidHostName(const QString &nombre);
    bool ValidaHost(QString &h) const;
    static bool IsIPAddress(const QString &texto);
    // The zone text fixed at creation ("+0100").
    QString TextoZona() const { return zona_; }
    // A bias in minutes (universal = local + bias) as the zone text.
    static QString ZonaDeSesgo(int sesgo);
    // The boundary of a multipart message for this moment.
    QString Boundary() const;

Q_SIGNALS:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int PercentComplete);

private:
    enum class Paso {
        Libre, Conectando, Saludo, Ehlo, StartTls, EhloTls, Auth, Listo,
        MailFrom, RcptTo, Data, Cuerpo, Punto, Quit
    };
    // One piece of the message: bytes, or an attachment file to encode.
    struct Trozo {
        QByteArray bytes;
        QString fichero;
        int modo = 0;           // 0 base64, 1 uuencode
        QString aviso;          // status before the file
    };

    void AddError(const QString &texto);
    void RemoveError(const QString &texto);
    QString GetSettingValue(const QString &nombre, const QString &defecto) const;
    void SaveSettingValue(const QString &nombre, const QString &valor) const;
    QStringList CleanAddressList(const QString &valor) const;
    void ValidateAddressList(const QString &valor, const QString &error);
    void RaiseFailure();
    void RaiseTimeout();
    int EstimateMessageSize() const;
    QString ListaDirecciones(const QStringList &direcciones, const QStringList &nombres) const;
    QString ValorFrom() const;
    QList<Trozo> Compone();

    // The session.
    bool OpenSession();
    void CloseSession();
    bool Ejecuta();                              // runs the loop until the step ends
    void Termina(bool ok);
    void EnviaLinea(const QByteArray &linea);
    void Espera(int segundos);
    void AlLeer();
    void AlRespuesta(int codigo, const QString &texto, const QStringList &lineas);
    void AlConectar();
    void AlCifrar();
    void AlError();
    void AlEscrito(qint64 bytes);
    void AlTiempo();
    void EnviaEhlo();
    void TrasEhlo();
    void SiguienteDestinatario();
    void EscribeCuerpo();
    bool ConexionSegura() const;

    std::shared_ptr<EntornoCorreo> entorno_;
    QStringList pendientes_;
    bool asHtml_ = false;
    QStringList adjuntos_, nombresAdjuntos_;
    QList<bool> incrustados_;
    qint64 tamanoAdjuntos_ = 0;
    int largoNombres_ = 0;
    QStringList para_, paraNombres_, cc_, ccNombres_, bcc_;
    int reintentos_ = 4, esperaConexion_ = 40, esperaMensaje_ = 60;
    QString contentBase_;
    QString delimitador_ = QStringLiteral(";");
    int validaDirecciones_ = 1, codificacion_ = 0;
    QString de_, deNombre_;
    int maxDestinatarios_ = 100;
    QString mensaje_;
    bool ochoBits_ = false;
    QString clave_;
    bool persistente_ = false;
    int prioridad_ = 3;
    QString textoPrioridad_;
    bool acuse_ = false;
    QString responderA_, pop3_, smtp_;
    int validaHost_ = 3, puerto_ = 25;
    QString asunto_;
    bool autenticar_ = false, autenticarPop_ = false;
    QString usuario_;
    bool ssl_ = false;
    QString zona_;
    QString boundary_;

    // Session state.
    QSslSocket *socket_ = nullptr;
    QTimer *reloj_ = nullptr;
    QEventLoop *bucle_ = nullptr;
    Paso paso_ = Paso::Libre;
    bool resultado_ = false;
    bool terminado_ = false;
    bool fallo_ = false;
    bool mantener_ = false;
    bool sesionLista_ = false;
    bool hostPorMx_ = false;
    bool incierta_ = false;
    bool ofreceAuth_ = false, ofreceStartTls_ = false;
    int intentos_ = 0;
    QByteArray entrada_;
    QStringList lineasRespuesta_;
    QStringList destinos_;
    int destino_ = 0;
    QList<Trozo> trozos_;
    int trozo_ = 0;
    std::unique_ptr<QFile> fichero_;
    qint64 enviados_ = 0;
    int estimado_ = 0;
    int ultimoPorcentaje_ = 0;
    int esperaActual_ = 0;
    QString pasoAuth_;
};
