#pragma once
// What the mail channels share: the user's mail settings, the mail job of the
// message being prepared, the attachment list, attachment protection with 7z,
// the hand-over to the desktop's mail composer, the SMTP fallback and the log.
#include "mail/clscorreo.h"

#include <QString>
#include <QStringList>
#include <array>

namespace GestionCorreo {

struct ConfCorreo {
    qint32 TipoConf = 0;      // 0 none, 1 own row names the mail client, 2 own SMTP row, 3 general row
    QString Email;
    QString Smtp;
    qint32 Puerto = 0;
    bool Ssl = false;
    QString Usuario;
    QString Password;         // still scrambled
    bool Outlook = false;     // the general row names the mail client
    bool VisMsg = false;
    // The mail client is the channel.
    bool UsaCliente() const { return TipoConf == 1 || Outlook; }
};

// The program-wide mail job; both lists end at their first empty entry.
struct TrabajoCorreo {
    std::array<QString, 100> DestinatariosCorreo;
    QString AsuntoCorreo;
    QString MensajeCorreo;
    bool AcuseCorreo = false;
    std::array<QString, 100> AdjuntosCorreo;
};
TrabajoCorreo &Trabajo();

// What the mail composer was handed last: read back by the log row.
struct EntregaCliente {
    QString para;
    QString asunto;
    QString adjunto;
};
EntregaCliente &UltimaEntrega();

// The user's settings for the company (0: any); never throws.
ConfCorreo LeeConfMail(const QString &conn, qint16 empresa);
void LimpiaCorreo();
// The attachments of the job from index 0 on, one per file of the list.
void SeparaAdjuntos(const QStringList &lista);
// The addresses of a list separated by ";" (blanks around each dropped, empty
// entries skipped) that are not in the usual local@domain form.
QStringList DireccionesNoValidas(const QString &lista);
// An address as the user may be shown it: control characters as \xNN.
QString DireccionVisible(const QString &direccion);
// The password that protection uses for this holder (empty: none).
QString ClaveProteccion(const QString &nif, const QString &segundo);
// Packs each attachment into a 7z archive with the password, which takes its
// place in the job. False (with a message) when an archive could not be made:
// the message must not go, since the document would go unprotected.
bool ProtegeAdjuntos(const QString &nif, const QString &segundo);
// The job as one mailto, built from checked parts, each percent-encoded: the
// addresses, subject, body and attachments. Empty when an address is not in the
// usual form, or an attachment is not a file on disk.
QString EnlaceMailto();
// Hands the mailto of the job to the desktop's mail composer (a setting,
// xdg-email by default); true when the composer took it. Nothing is handed
// over, and false, when the job gives no mailto.
bool EnvioOutlook(const ConfCorreo &conf);
// The message of the sender through the program's own SMTP client, the
// recipients visible. Throws ErrorCorreo for a port that is no number. When it
// fails after the server had the whole message, *desconocido is set.
bool EnvioSmtp(ClsCorreo &correo, std::shared_ptr<EntornoCorreo> entorno = nullptr, bool *desconocido = nullptr);
// One log row: the company, the fiscal year, today, the recipient's key, the
// addresses, subject and attachments (of the composer's hand-over or of the
// sender), the state and the computer.
void GrabaRegistroCorreo(const QString &empCli, int estado, bool cliente, const ClsCorreo *correo,
                         const QString &adjuntos, const QString &conn, qint32 empresa);

}
