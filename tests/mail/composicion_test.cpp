// The text the SMTP client writes after DATA, for fixed clock, random numbers
// and host: every expected message below is written out by hand.
#include "mail/clssendmail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Friday 5 March 2021, 09:07:03.045 at +01:00 (08:07:03.045 UTC).
std::shared_ptr<EntornoCorreo> entornoFijo()
{
    auto e = std::make_shared<EntornoCorreo>();
    // The offset of one hour is fixed in the value, so the expected dates do not depend on the
    // time zone of the machine.
    e->ahora = [] { return QDateTime(QDate(2021, 3, 5), QTime(9, 7, 3, 45), QTimeZone(3600)); };
    // 0, 0.5 and 0.99 pick "A", "e" and "8" of the alphabet.
    auto n = std::make_shared<int>(0);
    // The counter is shared through the pointer, so copies of the function continue one sequence,
    // and each call to entornoFijo() starts again at 0. The repeated "Ae8" in the Message-ID comes
    // from this cycle of three.
    e->aleatorio = [n] {
        const double v[] = {0.0, 0.5, 0.99};
        return v[(*n)++ % 3];
    };
    e->dominio = [] { return QStringLiteral("equipo.ejemplo.es"); };
    return e;
}

// The Message-ID carries the time in UTC with its milliseconds, 08:07:03.045, while the Date
// header shows the local 09:07:03. A sender without a display name has the address repeated as its
// name, so this constant only suits tests that do not set one.
const QByteArray kCabecera =
    "Message-ID: <20210305080703045.Ae8Ae8Ae8Ae8Ae8Ae8Ae@equipo.ejemplo.es>\r\n"
    "From: \"emisor@ejemplo.es\" <emisor@ejemplo.es>\r\n";
// ZonaHorariaFechaYSeparador compares this same text with Boundary().
const QByteArray kBoundary = "----_=_NextPart_000_0000ACE4.0243ACCF";

// The file is closed when f is destroyed on return, so it is complete by the time the client reads
// the path.
QString escribe(const QTemporaryDir &d, const QString &nombre, const QByteArray &datos)
{
    const QString ruta = d.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    return ruta;
}

// The sender, recipient and subject the tests start from. A test may set any of them again
// afterwards; the new value replaces the one given here.
void basico(clsSendMail &m)
{
    m.setEmailAddressValidation(1);
    m.setFrom(QStringLiteral("emisor@ejemplo.es"));
    m.setRecipient(QStringLiteral("uno@ejemplo.es"));
    m.setSubject(QStringLiteral("Cartas 347"));
}

}

// In SMTP a line with a single dot ends the data, so a body line that starts with a dot is sent
// with two and the server removes one. The last ".\r\n" is that end mark and is not doubled. The
// body has no final line end and receives one before it.
TEST(ComposicionCorreo, TextoSimpleSinAdjuntosEsUnaSolaParteConPuntosDuplicados)
{
    clsSendMail m(entornoFijo());
    basico(m);
    m.setMessage(QStringLiteral("Linea uno\r\n.punto\r\nfin"));
    const QByteArray esperado = kCabecera
        + "To: \"uno@ejemplo.es\" <uno@ejemplo.es>\r\n"
          "Subject: Cartas 347\r\n"
          "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
          "MIME-Version: 1.0\r\n"
          "Content-Type: text/plain;\r\n"
          "\tcharset=\"windows-1252\"\r\n"
          "Content-Transfer-Encoding: 7bit\r\n"
          "\r\n"
          "Linea uno\r\n..punto\r\nfin\r\n"
          ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

TEST(ComposicionCorreo, HtmlConDosPdfEsMixtoConElCuerpoPrimeroYBase64)
{
    QTemporaryDir d;
    // 57 bytes make exactly 76 base64 characters, one full line, which shows that a full line is
    // not followed by an extra empty one. The four bytes of the other file need padding:
    // "JVBERg==".
    const QString a = escribe(d, QStringLiteral("a.pdf"), QByteArray("0123456789").repeated(5) + "ABCDEFG");
    const QString b = escribe(d, QStringLiteral("b.pdf"), "%PDF");
    clsSendMail m(entornoFijo());
    basico(m);
    m.setAsHTML(true);
    m.setMessage(QStringLiteral("<p>Adjuntas a.pdf y b.pdf</p>"));
    // Several paths go in one text separated by semicolons, and the parts keep that order.
    m.setAttachment(a + QLatin1Char(';') + b);
    // Errors kept by the setters are checked first, so a problem with an attachment shows up here
    // and not as a long difference between messages.
    ASSERT_TRUE(m.ErroresPendientes().isEmpty());
    // The file names appear in the body only as text, outside any tag, so the message is
    // multipart/mixed and the attachments get no Content-ID. Each part opens with two hyphens and
    // the boundary, and two more hyphens after the last boundary close the message.
    const QByteArray esperado = kCabecera
        + "To: \"uno@ejemplo.es\" <uno@ejemplo.es>\r\n"
          "Subject: Cartas 347\r\n"
          "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
          "MIME-Version: 1.0\r\n"
          "Content-Type: multipart/mixed;\r\n"
          "\tboundary=\"" + kBoundary + "\"\r\n"
          "\r\n"
          "This is a multi-part message in MIME format.\r\n"
          "\r\n"
          "--" + kBoundary + "\r\n"
          "Content-Type: text/html;\r\n"
          "\tcharset=\"windows-1252\"\r\n"
          "Content-Transfer-Encoding: 7bit\r\n"
          "\r\n"
          "<p>Adjuntas a.pdf y b.pdf</p>\r\n"
          "\r\n"
          "--" + kBoundary + "\r\n"
          "Content-Type: application/pdf;\r\n"
          "\tname=\"a.pdf\"\r\n"
          "Content-Transfer-Encoding: base64\r\n"
          "Content-Disposition: attachment;\r\n"
          "\tfilename=\"a.pdf\"\r\n"
          "\r\n"
          "MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDEyMzQ1Njc4OTAxMjM0NTY3ODlBQkNERUZH\r\n"
          "\r\n"
          "--" + kBoundary + "\r\n"
          "Content-Type: application/pdf;\r\n"
          "\tname=\"b.pdf\"\r\n"
          "Content-Transfer-Encoding: base64\r\n"
          "Content-Disposition: attachment;\r\n"
          "\tfilename=\"b.pdf\"\r\n"
          "\r\n"
          "JVBERg==\r\n"
          "\r\n"
          "--" + kBoundary + "--\r\n"
          ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

TEST(ComposicionCorreo, ImagenNombradaEnUnaEtiquetaHaceElMensajeRelacionadoConContentId)
{
    QTemporaryDir d;
    const QString logo = escribe(d, QStringLiteral("logo.gif"), "GIF89a");
    clsSendMail m(entornoFijo());
    basico(m);
    m.setAsHTML(true);
    // The receipt adds Disposition-Notification-To with the sender's address, and priority 1 adds
    // the two priority headers. They are absent from the messages that do not set them.
    m.setReceipt(true);
    m.setPriority(1);
    // Outside a tag the name stays as it is; inside the quoted value the folder gives way to "cid:".
    m.setMessage(QStringLiteral("<p>logo.gif</p><img src=\"") + logo + QStringLiteral("\">"));
    m.setAttachment(logo);
    // The "cid:logo.gif" in the tag has to match the Content-ID of the image part, which is how a
    // mail reader finds the picture. The six bytes of the file give eight base64 characters
    // without padding.
    const QByteArray esperado = kCabecera
        + "To: \"uno@ejemplo.es\" <uno@ejemplo.es>\r\n"
          "Subject: Cartas 347\r\n"
          "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
          "MIME-Version: 1.0\r\n"
          "X-Priority: 1\r\n"
          "X-MSMail-Priority: High\r\n"
          "Disposition-Notification-To: \"emisor@ejemplo.es\" <emisor@ejemplo.es>\r\n"
          "Content-Type: multipart/related;\r\n"
          "\tboundary=\"" + kBoundary + "\"\r\n"
          "\r\n"
          "This is a multi-part message in MIME format.\r\n"
          "\r\n"
          "--" + kBoundary + "\r\n"
          "Content-Type: text/html;\r\n"
          "\tcharset=\"windows-1252\"\r\n"
          "Content-Transfer-Encoding: 7bit\r\n"
          "\r\n"
          "<p>logo.gif</p><img src=\"cid:logo.gif\">\r\n"
          "\r\n"
          "--" + kBoundary + "\r\n"
          "Content-Type: image/gif;\r\n"
          "\tname=\"logo.gif\"\r\n"
          "Content-Transfer-Encoding: base64\r\n"
          "Content-Disposition: attachment;\r\n"
          "\tfilename=\"logo.gif\"\r\n"
          "Content-ID: <logo.gif>\r\n"
          "\r\n"
          "R0lGODlh\r\n"
          "\r\n"
          "--" + kBoundary + "--\r\n"
          ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

TEST(ComposicionCorreo, AsuntoConAcentoEnPalabrasCodificadasYNombresConEñeYVariasDirecciones)
{
    clsSendMail m(entornoFijo());
    basico(m);
    m.setFromDisplayName(QStringLiteral("Asesoría"));
    // The semicolon at the end does not create a third, empty address.
    m.setRecipient(QStringLiteral("uno@ejemplo.es;dos@ejemplo.es;"));
    // A single display name goes with the first address; the second has none and repeats its
    // address.
    m.setRecipientDisplayName(QStringLiteral("Año Peña"));
    m.setCcRecipient(QStringLiteral("tres@ejemplo.es"));
    m.setSubject(QStringLiteral("Envío de cartas del modelo 347 a los declarados"));
    m.setMessage(QStringLiteral("Señor"));
    ASSERT_TRUE(m.ErroresPendientes().isEmpty());
    // An encoded word may have at most 75 characters: 17 of opening, 56 of base64 and 2 of
    // closing. Those 56 hold 42 bytes, so the 47 bytes of the subject are cut after "decla", and
    // "rados" goes into a second word on a continuation line that starts with a tab. The ñ in the
    // body changes the transfer encoding to 8bit.
    const QByteArray esperado =
        "Message-ID: <20210305080703045.Ae8Ae8Ae8Ae8Ae8Ae8Ae@equipo.ejemplo.es>\r\n"
        "From: =?windows-1252?B?QXNlc29y7WE=?= <emisor@ejemplo.es>\r\n"
        "To: =?windows-1252?B?QfFvIFBl8WE=?= <uno@ejemplo.es>, \r\n"
        "\t\"dos@ejemplo.es\" <dos@ejemplo.es>\r\n"
        "Cc: \"tres@ejemplo.es\" <tres@ejemplo.es>\r\n"
        "Subject: =?windows-1252?B?RW527W8gZGUgY2FydGFzIGRlbCBtb2RlbG8gMzQ3IGEgbG9zIGRlY2xh?=\r\n"
        "\t=?windows-1252?B?cmFkb3M=?=\r\n"
        "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: text/plain;\r\n"
        "\tcharset=\"windows-1252\"\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "Se\xF1or\r\n"
        ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

// Without MIME there are no MIME headers and no boundary; the attachment follows the text between
// begin and end. The "#" is the length, 32 + 3. The 24 bits of "Cat" split into 16, 54, 5 and 52,
// and adding 32 to each gives "0V%T".
TEST(ComposicionCorreo, SinMimeLosAdjuntosVanUuencodificados)
{
    QTemporaryDir d;
    const QString gato = escribe(d, QStringLiteral("gato.txt"), "Cat");
    clsSendMail m(entornoFijo());
    basico(m);
    m.setEncodeType(1);
    m.setMessage(QStringLiteral("Hola"));
    m.setAttachment(gato);
    const QByteArray esperado = kCabecera
        + "To: \"uno@ejemplo.es\" <uno@ejemplo.es>\r\n"
          "Subject: Cartas 347\r\n"
          "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
          "\r\n"
          "Hola\r\n"
          "\r\n"
          "begin 600 gato.txt\r\n"
          "#0V%T\r\n"
          "end\r\n"
          ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

TEST(ComposicionCorreo, PreparacionDelCuerpo)
{
    // 998 characters is the longest line the mail format allows, not counting its CR LF.
    const QString x998 = QString(998, QLatin1Char('x'));
    // nombre is only printed when a case fails. The cases cover three steps that affect one
    // another: making line ends CR LF, cutting long lines and doubling dots. Dots have to be
    // doubled last, because a converted line end or a cut can leave a dot at the start of a line.
    // A cut goes after the last blank that fits, as in 990 letters and a blank, or at 998 when
    // there is none.
    struct Caso {
        const char *nombre;
        QString entrada;
        QString esperado;
    } casos[] = {
        {"vacio", QString(), QString()},
        {"punto al principio de cada linea", QStringLiteral(".a\r\nb\r\n."), QStringLiteral("..a\r\nb\r\n..")},
        {"2000 sin blancos: 998, 998 y 4", QString(2000, QLatin1Char('y')),
         QString(998, QLatin1Char('y')) + QStringLiteral("\r\n") + QString(998, QLatin1Char('y'))
             + QStringLiteral("\r\nyyyy")},
        {"corte tras el ultimo blanco", QString(990, QLatin1Char('a')) + QStringLiteral(" ") + QString(20, QLatin1Char('b')),
         QString(990, QLatin1Char('a')) + QStringLiteral(" \r\n") + QString(20, QLatin1Char('b'))},
        {"un CR solo es un fin de linea CR LF", QStringLiteral("a\r") + x998 + QStringLiteral("zz"),
         QStringLiteral("a\r\n") + x998 + QStringLiteral("\r\nzz")},
        {"un LF solo es un fin de linea y el punto tras el se duplica", QStringLiteral("a\n.b"), QStringLiteral("a\r\n..b")},
        {"un punto solo tras LF no cierra los datos", QStringLiteral("uno\n.\nRSET\r\n.\rdos"),
         QStringLiteral("uno\r\n..\r\nRSET\r\n..\r\ndos")},
        {"un trozo que empieza por punto se duplica", x998 + QStringLiteral(".fin"),
         x998 + QStringLiteral("\r\n..fin")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(clsSendMail::PrepareMessageText(c.entrada), c.esperado) << c.nombre;
}

TEST(ComposicionCorreo, Base64EnLineasDe76YDecodificacionDeLasPreguntas)
{
    // 114 bytes are two full lines; 58 bytes one line and 4 characters.
    const QByteArray b114 = clsSendMail::EncodeBase64Bytes(QByteArray(114, 'A'));
    // Each three letters A become "QUFB", and 19 of those groups, 57 bytes, fill a line of 76
    // characters.
    EXPECT_EQ(b114, QByteArray("QUFB").repeated(19) + "\r\n" + QByteArray("QUFB").repeated(19) + "\r\n");
    // 58 bytes leave one over after the full line, which becomes "QQ==" on a line of its own.
    EXPECT_EQ(clsSendMail::EncodeBase64Bytes(QByteArray(58, 'A')),
              QByteArray("QUFB").repeated(19) + "\r\nQQ==\r\n");
    // Nothing to encode gives nothing, not even a line end.
    EXPECT_EQ(clsSendMail::EncodeBase64Bytes(QByteArray()), QByteArray());
    // The line end is included for short texts too, so a caller does not need to add it.
    EXPECT_EQ(clsSendMail::EncodeBase64Text(QStringLiteral("usuario")), QStringLiteral("dXN1YXJpbw==\r\n"));
    // These are the two questions an SMTP server asks during AUTH LOGIN.
    EXPECT_EQ(clsSendMail::DecodeBase64String(QStringLiteral("VXNlcm5hbWU6")), QStringLiteral("Username:"));
    EXPECT_EQ(clsSendMail::DecodeBase64String(QStringLiteral("UGFzc3dvcmQ6")), QStringLiteral("Password:"));
    EXPECT_EQ(clsSendMail::DecodeBase64String(QStringLiteral("QQ==")), QStringLiteral("A"));
    // A line break inside the text makes the whole result empty; the valid groups around it are
    // not decoded.
    EXPECT_EQ(clsSendMail::DecodeBase64String(QStringLiteral("VXNl\r\ncm5h")), QString());
    clsSendMail m(entornoFijo());
    // The first character is 32 plus the number of bytes, so "!" is one and a double quote is two.
    // The missing bytes of the group are filled with "=".
    EXPECT_EQ(m.UUEncodeLine("A"), QByteArray("!00=="));
    EXPECT_EQ(m.UUEncodeLine("AB"), QByteArray("\"04(="));
    // 64 bytes are too many for one line and give an empty result, not a shortened one.
    EXPECT_EQ(m.UUEncodeLine(QByteArray(64, 'a')), QByteArray());
}

TEST(ComposicionCorreo, ZonaHorariaFechaYSeparador)
{
    // The bias is in minutes and has the opposite sign to the zone, because it is what must be
    // added to local time to obtain UTC: -60 gives +0100, and 210, three hours and a half, gives
    // -0330.
    struct { int sesgo; const char *zona; } casos[] = {
        {-60, "+0100"}, {300, "-0500"}, {-330, "+0530"}, {210, "-0330"}, {0, "+0000"}};
    for (const auto &c : casos)
        EXPECT_EQ(clsSendMail::ZonaDeSesgo(c.sesgo), QLatin1String(c.zona)) << c.sesgo;
    clsSendMail m(entornoFijo());
    // The zone comes from the fixed clock, not from the system.
    EXPECT_EQ(m.TextoZona(), QStringLiteral("+0100"));
    EXPECT_EQ(m.FormatMailDate(), QStringLiteral("Fri, 5 Mar 2021 09:07:03 +0100"));
    EXPECT_EQ(m.Boundary(), QString::fromLatin1(kBoundary));
}

// Line ends in a subject or a display name are encoded, never written raw: no
// header can be added through them.
TEST(ComposicionCorreo, SaltosEnAsuntoYNombresVanCodificados)
{
    clsSendMail m(entornoFijo());
    basico(m);
    // The text is plain ASCII and would need no encoding for its letters; the line end alone
    // forces it.
    m.setRecipientDisplayName(QStringLiteral("Ana\nX-Inyectada: si"));
    m.setSubject(QStringLiteral("Cartas\r\nBcc: otro@ejemplo.es"));
    m.setMessage(QStringLiteral("Hola"));
    // The setters accept such texts without an error, so the encoding when the message is composed
    // is what keeps them on one line.
    ASSERT_TRUE(m.ErroresPendientes().isEmpty());
    // The line ends are inside the base64: "QW5hClgt" is "Ana", an LF and "X-". Reading it back
    // gives the name as it was set.
    const QByteArray esperado = kCabecera
        + "To: =?windows-1252?B?QW5hClgtSW55ZWN0YWRhOiBzaQ==?= <uno@ejemplo.es>\r\n"
          "Subject: =?windows-1252?B?Q2FydGFzDQpCY2M6IG90cm9AZWplbXBsby5lcw==?=\r\n"
          "Date: Fri, 5 Mar 2021 09:07:03 +0100\r\n"
          "MIME-Version: 1.0\r\n"
          "Content-Type: text/plain;\r\n"
          "\tcharset=\"windows-1252\"\r\n"
          "Content-Transfer-Encoding: 7bit\r\n"
          "\r\n"
          "Hola\r\n"
          ".\r\n";
    EXPECT_EQ(m.MensajeCompuesto(), esperado);
}

TEST(ComposicionCorreo, NingunAsuntoAnadeUnaCabecera)
{
    // CR LF, LF alone and CR alone are tried, then a double CR LF, which would end the headers if
    // written raw, and a line end together with an accent.
    const QString asuntos[] = {QStringLiteral("Cartas\r\nBcc: otro@ejemplo.es"), QStringLiteral("Cartas\nX-Inyectada: si"),
                               QStringLiteral("Cartas\rRSET"), QStringLiteral("Cartas\r\n\r\n<html>cuerpo falso"),
                               QStringLiteral("Año\nX-Inyectada: si")};
    for (const QString &a : asuntos) {
        SCOPED_TRACE(a.toStdString());
        clsSendMail m(entornoFijo());
        basico(m);
        m.setSubject(a);
        m.setMessage(QStringLiteral("Hola"));
        const QByteArray todo = m.MensajeCompuesto();
        // The headers end at the first empty line, so a subject that produced one would cut this
        // block short and the list of names would not match.
        const QByteArray cabeceras = todo.left(todo.indexOf("\r\n\r\n"));
        // Splitting at LF leaves the CR at the end of each line except the last, whose CR LF falls
        // outside the block.
        const QList<QByteArray> lineas = cabeceras.split('\n');
        QStringList nombres;
        for (const QByteArray &l : lineas) {
            // Compares addresses to recognise the last element, which works because the loop goes
            // through the list by reference.
            EXPECT_TRUE(l.endsWith('\r') || &l == &lineas.last());
            // Takes off the CR of the line end first, so any CR still found would be a loose one
            // inside a header.
            EXPECT_FALSE(l.chopped(l.endsWith('\r') ? 1 : 0).contains('\r'));
            // A line that starts with a tab continues the previous header, such as the charset,
            // and has no name of its own.
            if (!l.startsWith('\t'))
                nombres << QString::fromLatin1(l.left(l.indexOf(':')));
        }
        // The exact list in its order: an added header would appear as one more name, and a lost
        // one would be missing.
        EXPECT_EQ(nombres, (QStringList{QStringLiteral("Message-ID"), QStringLiteral("From"), QStringLiteral("To"),
                                        QStringLiteral("Subject"), QStringLiteral("Date"), QStringLiteral("MIME-Version"),
                                        QStringLiteral("Content-Type"), QStringLiteral("Content-Transfer-Encoding")}));
        EXPECT_TRUE(cabeceras.contains("\r\nSubject: =?windows-1252?B?"));
        // The body is still just "Hola", so nothing from the subject moved into it.
        EXPECT_TRUE(todo.endsWith("\r\n\r\nHola\r\n.\r\n"));
    }
}
