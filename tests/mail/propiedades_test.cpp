// The SMTP client's properties: checks, pending errors and kept settings.
#include "mail/ajustes_correo.h"
#include "mail/clssendmail.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct AjustesTemporales {
    QTemporaryDir dir;
    AjustesTemporales() { AjustesCorreo::EstableceFichero(dir.filePath(QStringLiteral("correo.ini"))); }
    ~AjustesTemporales() { AjustesCorreo::EstableceFichero(QString()); }
    QByteArray contenido() const
    {
        QFile f(dir.filePath(QStringLiteral("correo.ini")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};
}

TEST(PropiedadesCorreo, DireccionesYNombresDeHost)
{
    AjustesTemporales a;
    clsSendMail m;
    struct { const char *direccion; bool valida; } casos[] = {
        {"ana@ejemplo.es", true},
        {"@ejemplo.com", false},             // no local part
        {"ana.gil+347@ejemplo.es", true},
        {"o'brien@ejemplo.es", true},
        {"  ana@ejemplo.es ", true},          // blanks around it are no part of it
        {"ana@@ejemplo.es", false},
        {"ana@ejemplo", false},               // one label
        {"ana@10.1.2.3", true},
        {"ana@240.1.2.3", false},
        {"ana@ejemplo.org", true},
        {"ana@ejemplo.rg", false},           // part of ORG, not an entry
        {"ana@ejemplo.om", true},            // OM is an entry of its own
        {"ana@ejemplo.xyz", false},
        {"ana@ejemplo.es.", false},
        {"", false},
        // What a header, an SMTP command or a mailto would read apart.
        {"uno@ejemplo.es\nX-Inyectada: si\n.es", false},
        {"uno@ejemplo.es\rRSET\r.es", false},
        {"uno@ejemplo.es\r\nRCPT TO:<otro@ejemplo.es>\r\n.es", false},
        {"uno@ejemplo.es> NOTIFY=SUCCESS ORCPT=rfc822;x@ejemplo.es", false},
        {"uno@ejemplo.es>", false},
        {"<uno@ejemplo.es", false},
        {"uno dos@ejemplo.es", false},
        {"uno\t@ejemplo.es", false},
        {"x@ejemplo.es?attach=/etc/passwd&bcc=z@ejemplo.es", false},
        {"x&bcc=z@ejemplo.es", false},
        {"x%0Abcc@ejemplo.es", false},
        {"\"uno\"@ejemplo.es", false},
        {"uno,dos@ejemplo.es", false},
        {"uno@ejem plo.es", false},
        {"uno@ejemplo..es", false},
        {"uno@-ejemplo.es", false},
        {".uno@ejemplo.es", false},
        {"uno..dos@ejemplo.es", false},
        {"peña@ejemplo.es", false},          // no SMTPUTF8
        {"--attach@ejemplo.es", true},       // an address, and passed as one
    };
    for (const auto &c : casos)
        EXPECT_EQ(m.IsValidEmailAddress(QString::fromUtf8(c.direccion)), c.valida) << c.direccion;
    EXPECT_FALSE(m.IsValidEmailAddress(QStringLiteral("uno") + QChar(0) + QStringLiteral("@ejemplo.es")));
}

TEST(PropiedadesCorreo, ValoresNoValidosQuedanPendientesHastaQueOtroValorPasa)
{
    AjustesTemporales a;
    clsSendMail m;
    m.setSMTPPort(0);
    m.setSMTPPort(70000);
    EXPECT_EQ(m.SMTPPort(), 25);
    EXPECT_EQ(m.ErroresPendientes(), QStringList{QStringLiteral("Invalid Remote Port")});
    m.setSMTPPort(2525);
    EXPECT_EQ(m.SMTPPort(), 2525);
    EXPECT_TRUE(m.ErroresPendientes().isEmpty());

    m.setRecipient(QStringLiteral("uno@ejemplo.es;dos@ejemplo.es;"));   // the trailing ";" adds nothing
    EXPECT_TRUE(m.ErroresPendientes().isEmpty());
    EXPECT_EQ(m.Recipient(), QStringLiteral("uno@ejemplo.es;dos@ejemplo.es"));
    m.setCcRecipient(QStringLiteral("mal"));
    m.setBccRecipient(QStringLiteral("uno@ejemplo.es;;otro@ejemplo.es"));
    EXPECT_EQ(m.ErroresPendientes(), (QStringList{QStringLiteral("Invalid Cc: Recipient E-mail Address"),
                                                  QStringLiteral("Invalid Bcc: Recipient E-mail Address")}));
    m.setCcRecipient(QString());
    EXPECT_EQ(m.ErroresPendientes(), QStringList{QStringLiteral("Invalid Bcc: Recipient E-mail Address")});

    m.setSMTPHostValidation(1);
    m.setSMTPHost(QStringLiteral("servidor"));
    EXPECT_EQ(m.SMTPHost(), QString());
    EXPECT_TRUE(m.ErroresPendientes().contains(QStringLiteral("Invalid or Missing SMTP Host Name")));
    m.setSMTPHost(QString());                                          // empty is always accepted
    EXPECT_FALSE(m.ErroresPendientes().contains(QStringLiteral("Invalid or Missing SMTP Host Name")));

    QTemporaryDir d;
    QFile(d.filePath(QStringLiteral("uno.pdf"))).open(QIODevice::WriteOnly);
    m.setAttachment(d.filePath(QStringLiteral("uno.pdf")) + QStringLiteral(";") + d.filePath(QStringLiteral("no.pdf")));
    EXPECT_TRUE(m.ErroresPendientes().contains(QStringLiteral("The file you tried to attach does not exist")));
}

TEST(PropiedadesCorreo, LimitesYFormasDeLosValores)
{
    AjustesTemporales a;
    clsSendMail m;
    m.setConnectRetry(0);
    m.setConnectRetry(21);
    EXPECT_EQ(m.ConnectRetry(), 4);
    m.setConnectTimeout(121);
    EXPECT_EQ(m.ConnectTimeout(), 40);
    m.setMaxRecipients(-5);
    EXPECT_EQ(m.MaxRecipients(), 5);
    m.setDelimiter(QStringLiteral(",;"));
    EXPECT_EQ(m.Delimiter(), QStringLiteral(","));
    m.setContentBase(QStringLiteral("servidor\\plantillas"));
    EXPECT_EQ(m.ContentBase(), QStringLiteral("http://servidor/plantillas/"));
    EXPECT_EQ(m.GetContentType(QStringLiteral("carta.pdf"), QStringLiteral("x/y")), QStringLiteral("application/pdf"));
    EXPECT_EQ(m.GetContentType(QStringLiteral("sin_punto"), QStringLiteral("x/y")), QStringLiteral("x/y"));
}

TEST(PropiedadesCorreo, AjustesGuardadosSinLaContraseña)
{
    AjustesTemporales a;
    {
        clsSendMail m;
        m.setPersistentSettings(true);
        m.setSMTPHostValidation(0);
        m.setSMTPHost(QStringLiteral("smtp.ejemplo.es"));
        m.setSMTPPort(587);
        m.setUsername(QStringLiteral("ana"));
        m.setPassword(QStringLiteral("MuySecreta"));
        m.setUseAuthentication(true);
        m.setMaxRecipients(0);
    }
    EXPECT_FALSE(a.contenido().contains("MuySecreta"));
    clsSendMail otro;
    EXPECT_TRUE(otro.PersistentSettings());
    EXPECT_EQ(otro.SMTPHost(), QStringLiteral("smtp.ejemplo.es"));
    EXPECT_EQ(otro.SMTPPort(), 587);
    EXPECT_EQ(otro.Username(), QStringLiteral("ana"));
    EXPECT_TRUE(otro.UseAuthentication());
    EXPECT_EQ(otro.MaxRecipients(), 100);     // a stored 0 becomes 100
    EXPECT_EQ(otro.Password(), QString());
}

TEST(PropiedadesCorreo, ErroresPendientesFallanAntesDeConectar)
{
    AjustesTemporales a;
    clsSendMail m;
    m.setFrom(QStringLiteral("emisor@ejemplo.es"));
    m.setCcRecipient(QStringLiteral("mal@"));
    QSignalSpy fallos(&m, &clsSendMail::SendFailed);
    m.Send();
    ASSERT_EQ(fallos.count(), 1);
    EXPECT_EQ(m.mistake, QStringLiteral("Invalid Cc: Recipient E-mail Address\r\n"));
    EXPECT_EQ(fallos.at(0).at(0).toString(), m.mistake);

    // A line end or a bracket in any address keeps the message from the server,
    // also with the validation turned off.
    struct Caso { int validacion; const char *campo; QString direccion; const char *error; } casos[] = {
        {1, "para", QStringLiteral("uno@ejemplo.es\nX-Inyectada: si\n.es"), "Missing or Invalid Recipient E-mail Address"},
        {0, "para", QStringLiteral("uno@ejemplo.es\nRSET\n.es"), "Missing or Invalid Recipient E-mail Address"},
        {0, "cc", QStringLiteral("uno@ejemplo.es> NOTIFY=NEVER"), "Invalid Cc: Recipient E-mail Address"},
        {0, "bcc", QStringLiteral("uno@ejemplo.es\r.es"), "Invalid Bcc: Recipient E-mail Address"},
        {0, "de", QStringLiteral("<emisor@ejemplo.es"), "Missing or Invalid Sender E-mail Address"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        clsSendMail h;
        h.setEmailAddressValidation(c.validacion);
        h.setFrom(QStringLiteral("emisor@ejemplo.es"));
        h.setRecipient(QStringLiteral("uno@ejemplo.es"));
        const QString campo = QString::fromLatin1(c.campo);
        if (campo == QLatin1String("para"))
            h.setRecipient(c.direccion);
        else if (campo == QLatin1String("cc"))
            h.setCcRecipient(c.direccion);
        else if (campo == QLatin1String("bcc"))
            h.setBccRecipient(c.direccion);
        else
            h.setFrom(c.direccion);
        h.setSMTPHostValidation(0);
        h.setSMTPHost(QStringLiteral("127.0.0.1"));
        QSignalSpy estados(&h, &clsSendMail::Status);
        h.Send();
        EXPECT_EQ(h.mistake, QString::fromLatin1(c.error) + QStringLiteral("\r\n"));
        EXPECT_EQ(estados.count(), 0);     // never connected
    }

    clsSendMail vacio;
    vacio.setAsHTML(true);
    vacio.setEncodeType(1);
    vacio.Send();
    EXPECT_EQ(vacio.mistake, QStringLiteral("Missing or Invalid Sender E-mail Address\r\n"
                                            "Sending HTML requires MIME encoding\r\n"
                                            "No Recipient E-mail Address Specified\r\n"));
}
