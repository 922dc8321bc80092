// The letters' runs and the send step: per-party mailing through the stand-in
// SMTP server with protected attachments, the log rows, the files moved into
// "Enviados", the mail composer's channel, the HTML template and the file names.
#include "data/ficini.h"
#include "data/modencr.h"
#include "data/qvarcom.h"
#include "mail/envio_cartas.h"
#include "mail/win/frmexportpdf.h"
#include "ui/controls/txtletras.h"
#include "reporting/listasinforme.h"
#include "platform/texto_ansi.h"
#include "cartas_prueba.h"
#include "entorno_correo.h"
#include "servidores_prueba.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <functional>

namespace {

// Writes one key of the section the export run reads its options from. A test must call it before
// the run that should see the value; SetUp writes two defaults that a test can overwrite.
void ini(const QString &clave, const QString &valor)
{
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), clave, valor, Mmain::IniKardo());
}

// The files of one base64 attachment of a message, by its name.
QByteArray adjunto(const QByteArray &mensaje, const QByteArray &nombre)
{
    // The pattern takes in the blank line after the name, so filename must be the last header of
    // its part. A name that is not in the message gives an empty array, which the callers check
    // before using the data.
    const qsizetype i = mensaje.indexOf("filename=\"" + nombre + "\"\r\n\r\n");
    if (i < 0)
        return QByteArray();
    // 15 is the fixed text around the name: 10 characters for filename=" and 5 for the closing
    // quote and the two CRLF. With a name of 4 characters the body starts 19 after the match.
    const qsizetype ini = i + nombre.size() + 15;
    // The encoded body is folded by single CRLF, so the first blank line after it marks its end.
    const qsizetype fin = mensaje.indexOf("\r\n\r\n", ini);
    return QByteArray::fromBase64(mensaje.mid(ini, fin - ini).replace("\r\n", ""));
}

// Lets 7z test the archive with the password stuck to -p, without extracting anything. A wrong
// password makes 7z end with an exit code other than 0, so the same call serves for the positive
// and the negative check.
bool abre7z(const QString &archivo, const QString &clave)
{
    QProcess p;
    p.start(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + clave, archivo});
    p.waitForFinished(20000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}

// Fixture of the letters' tests, run once per database engine. SetUp leaves x as a complete
// mailing run for company 5, so a test only changes what it is about; the server, the settings row
// and the table of parties are added by the test itself.
class EnvioCartas : public EntornoCorreoPrueba {
protected:
    void SetUp() override
    {
        EntornoCorreoPrueba::SetUp();
        // The report parameters are reached through Mmain and outlive a test. They are emptied so
        // that a check on ParamInforme sees only values of its own run.
        Mmain::Informes().vacia();
        carpeta = e->raiz() + QStringLiteral("/exporta");
        QDir().mkpath(carpeta);
        x.Modelo = QStringLiteral("347");
        x.NomInf = QStringLiteral("lCarta347S18.rpt");
        x.NomSp = QStringLiteral("SPLstCarta34717");
        // The blanks at both ends are deliberate: the letters are expected to receive the text
        // trimmed, as "Texto libre".
        x.TextoLibre = QStringLiteral("  Texto libre ");
        x.Cabe347 = QStringLiteral("S");
        x.Empresa = 5;
        x.EnvioMail = true;
        x.Carpeta = carpeta;
        x.Asunto = QStringLiteral("Cartas del 347");
        x.Mensaje = QStringLiteral("Le adjuntamos\r\nsu carta.");
        // x keeps only the address of cartas. The generator is declared before x, so it is
        // destroyed after it and the pointer stays valid for the whole life of the run.
        x.Cartas = &cartas;
        x.Entorno = std::make_shared<EntornoCorreo>();
        // A fixed moment, 09:07:03 at one hour ahead of UTC, and a fixed domain below, so that
        // nothing the run takes from them depends on the day or the machine.
        x.Entorno->ahora = [] { return QDateTime(QDate(2021, 3, 5), QTime(9, 7, 3), QTimeZone(3600)); };
        x.Entorno->dominio = [] { return QStringLiteral("equipo.ejemplo.es"); };
        // With "N" a file is named _ALFA_CARTA347.pdf; with the key left empty the name carries
        // year and NIF, as in 2021_B11111111_ALFA_CARTA347.pdf. Most expected names in these tests
        // rely on the "N".
        ini(QStringLiteral("IncluirCIF"), QStringLiteral("N"));
        ini(QStringLiteral("Acuse"), QStringLiteral("N"));
    }
    // The own settings row of the user, aimed at the stand-in server.
    void configuracion(const ServidorSmtp &s)
    {
        // The row has to match the user "007" set by the base class and company 5 of x. The port
        // comes from the running server, so the server must exist first. The password is stored
        // encrypted, and outlook 0 selects SMTP instead of the mail client.
        fila(QStringLiteral("zavoruzadi"), QStringLiteral("confmail"),
             {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("codusu"), QStringLiteral("007")},
              {QStringLiteral("codemp"), 5}, {QStringLiteral("email"), QStringLiteral("asesoria@ejemplo.es")}, {QStringLiteral("smtp"), QStringLiteral("127.0.0.1")},
              {QStringLiteral("puerto"), s.puerto()}, {QStringLiteral("ssl"), 0},
              {QStringLiteral("usuario"), QStringLiteral("usuario")}, {QStringLiteral("password"), ModEncr::Encripta(QStringLiteral("secreto"))},
              {QStringLiteral("outlook"), 0}, {QStringLiteral("vismsg"), 0}, {QStringLiteral("portal"), 0}});
    }
    // Each row is NIF, name and address; a party without an address is given a null QString.
    void tablaCartas(const QList<QStringList> &filas)
    {
        // The 5 in the table's name is the company number in x.Empresa. The table is created here,
        // so this can be called only once in a test.
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE carta347_5 (b347_nif VARCHAR(15), b347_nom VARCHAR(80), dir_email VARCHAR(250))"),
                           modelos());
        for (const QStringList &f : filas)
            inserta(QStringLiteral("carta347_5"), {{QStringLiteral("b347_nif"), f[0]}, {QStringLiteral("b347_nom"), f[1]},
                                                   {QStringLiteral("dir_email"), f[2]}});
    }
    QStringList registro()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT codemp, ejer, empcli, para, estado FROM registrocorreo ORDER BY empcli"),
                       ModSQL::Parametros{}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(rs[QStringLiteral("codemp")].entero()).arg(rs[QStringLiteral("ejer")].entero())
                     .arg(QvaRCom::NuloACadena(rs[QStringLiteral("empcli")]), QvaRCom::NuloACadena(rs[QStringLiteral("para")]),
                          QvaRCom::NuloACadena(rs[QStringLiteral("estado")]));
        return r;
    }
    QStringList ficheros(const QString &c) const
    {
        // Only plain files, by name: the "Enviados" folder inside the export folder does not show
        // up, and a folder that does not exist gives an empty list.
        return QDir(c).entryList(QDir::Files, QDir::Name);
    }
    QString carpeta;
    CartasPrueba cartas;
    ExportacionCartas x;
};

TEST_P(EnvioCartas, PorDeclaradoTresPartesUnaSinDireccionConAdjuntosProtegidos)
{
    // The run needs 7z to protect the attachments and the test needs it to open them, so without
    // the program there is nothing to check.
    if (QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty())
        GTEST_SKIP() << "7z no está instalado";
    ServidorSmtp::Opciones o;
    // The server offers STARTTLS although the settings row has ssl 0; further down the test
    // expects the login to have travelled encrypted.
    o.ofreceStartTls = true;
    ServidorSmtp s(o);
    configuracion(s);
    // With "P" each letter travels as a 7z archive whose password is the NIF of its party, as the
    // check with abre7z shows.
    ini(QStringLiteral("Proteccion"), QStringLiteral("P"));
    // The rows go in as GAMMA, ALFA, BETA, so the expected order by name cannot come from the
    // order of insertion. The comma and the slash in two names are there to be dropped from the
    // file names: "BETA/C.B." becomes _BETAC.B._CARTA347.
    tablaCartas({{QStringLiteral("D33333333"), QStringLiteral("GAMMA"), QString()},
                 {QStringLiteral("B11111111"), QStringLiteral("ALFA, S.L."), QStringLiteral("alfa@ejemplo.es")},
                 {QStringLiteral("C22222222"), QStringLiteral("BETA/C.B."), QStringLiteral("beta@ejemplo.es")}});
    // Through the export and send window, as the letters window opens it.
    frmExportPDF f;
    f.Modelo = x.Modelo;
    f.NomInf = x.NomInf;
    f.NomSp = x.NomSp;
    f.TextoLibre = x.TextoLibre;
    f.Cabe347 = x.Cabe347;
    f.Empresa = x.Empresa;
    f.EnvioMail = true;
    f.Cartas = &cartas;
    // The window has its own export object, so it must be given the fixture's environment to work
    // with the same fixed clock and domain.
    f.Exportacion().Entorno = x.Entorno;
    f.Carga();
    f.show();
    f.txtRutafic->setText(carpeta);
    f.TxtAsunMail->setText(QStringLiteral("Cartas del 347"));
    // A bare line feed, as an edit box gives it, where the fixture's own message has CRLF. Both
    // must end up as <br/> in the body.
    f.TxtConteMail->setPlainText(QStringLiteral("Le adjuntamos\nsu carta."));
    // Collects the messages the program would show and supplies the answers, so it has to exist
    // before the run starts.
    Guion g;
    f.Acepta();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // GAMMA has no address, yet the run ends with the plain message: a missing address is not a
    // failure. Its PDF stays in the export folder, with no log row and no line in the list of
    // letters not sent.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío de Cartas finalizado.")});
    // The three letters in the order of the names, with the run's parameters.
    EXPECT_EQ(cartas.nifs, (QStringList{QStringLiteral("B11111111"), QStringLiteral("C22222222"), QStringLiteral("D33333333")}));
    EXPECT_EQ(cartas.libres, QStringList(3, QStringLiteral("Texto libre")));
    EXPECT_EQ(cartas.cabes, QStringList(3, QStringLiteral("S")));

    ASSERT_EQ(s.mensajes.size(), 2);
    EXPECT_TRUE(s.authCifrada);
    const QByteArray alfa = adjunto(s.mensajes[0], "_ALFA S.L._CARTA347.7z");
    const QByteArray beta = adjunto(s.mensajes[1], "_BETAC.B._CARTA347.7z");
    ASSERT_FALSE(alfa.isEmpty());
    ASSERT_FALSE(beta.isEmpty());
    // The PDF itself must not travel next to its protected archive.
    EXPECT_FALSE(s.mensajes[0].contains("application/pdf"));
    EXPECT_TRUE(s.mensajes[0].contains("Le adjuntamos<br/>su carta."));
    // Both attachments are written to the same file, which opening for writing empties each time.
    // The second check, with another password, proves that the archive is really encrypted and not
    // just packed.
    for (const auto &[datos, clave] : {std::pair{alfa, QStringLiteral("B11111111")}, std::pair{beta, QStringLiteral("C22222222")}}) {
        const QString f = e->raiz() + QStringLiteral("/recibido.7z");
        QFile a(f);
        a.open(QIODevice::WriteOnly);
        a.write(datos);
        a.close();
        EXPECT_TRUE(abre7z(f, clave));
        EXPECT_FALSE(abre7z(f, QStringLiteral("otra")));
    }
    // The files in "Enviados" have their whole name in capitals, extension included, while the
    // attachment sent keeps .7z in lower case. The comparison is exact, so the two spellings must
    // not be mixed up.
    EXPECT_EQ(ficheros(carpeta + QStringLiteral("/Enviados")),
              (QStringList{QStringLiteral("_ALFA S.L._CARTA347.7Z"), QStringLiteral("_BETAC.B._CARTA347.7Z")}));
    EXPECT_TRUE(ficheros(carpeta).contains(QStringLiteral("_GAMMA_CARTA347.pdf")));
    EXPECT_EQ(registro(), (QStringList{QStringLiteral("5 2021 B11111111 alfa@ejemplo.es 1"),
                                       QStringLiteral("5 2021 C22222222 beta@ejemplo.es 1")}));
    EXPECT_FALSE(QFile::exists(ExportacionCartas::RutaListaErrores()));
}

TEST_P(EnvioCartas, CartaQueNoSeGeneraSeListaYNoSeEnvia)
{
    ServidorSmtp s({});
    configuracion(s);
    tablaCartas({{QStringLiteral("B11111111"), QStringLiteral("ALFA"), QStringLiteral("alfa@ejemplo.es")},
                 {QStringLiteral("C22222222"), QStringLiteral("BETA"), QStringLiteral("beta@ejemplo.es")},
                 {QStringLiteral("E55555555"), QStringLiteral("EPSILON"), QStringLiteral("eps@ejemplo.es")}});
    // Three parties with three outcomes: ALFA's letter is made and sent, BETA's PDF fails and
    // EPSILON has no data.
    cartas.fallaPdf = {QStringLiteral("C22222222")};
    cartas.sinDatos = {QStringLiteral("E55555555")};
    Guion g;
    // The answers are used in order: OK to the notice about the party without data, No to the
    // closing question.
    g.responde(ComunI::vbOK).responde(ComunI::vbNo);
    ASSERT_TRUE(x.ExportaCartasDeclarados());
    // Only the party without data brings up a message of its own. The failed PDF of BETA shows
    // just in the closing question, which replaces the plain message of a run without incidents.
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("No existen datos para la exportación para el declarado E55555555 - EPSILON"),
                                       QStringLiteral("Envío de documentos finalizado.\r\n\r\n¿Desea ver los declarados no enviados?")}));
    EXPECT_EQ(s.mensajes.size(), 1);
    // A letter that was never made is not an attempt to send, so only ALFA gets a log row.
    EXPECT_EQ(registro(), QStringList{QStringLiteral("5 2021 B11111111 alfa@ejemplo.es 1")});
}

// A server that takes a letter whole and does not answer its final ".": the letter
// may have arrived, so it goes no second time through the other channel; it is
// listed and logged as of unknown state and stays in the folder. A server that
// refuses the letter at "." (5xx) still gets it once more through the other channel.
TEST_P(EnvioCartas, CartaSinRespuestaAlPuntoFinalNoSeEnviaDosVeces)
{
    ServidorSmtp::Opciones o;
    o.silencioTras = QStringLiteral("PUNTO");
    ServidorSmtp s(o);
    configuracion(s);
    // The server stays silent, so each of the two letters sits out this wait in full; the value is
    // kept small to keep the test short.
    x.Entorno->esperaMensaje = 1;
    tablaCartas({{QStringLiteral("B11111111"), QStringLiteral("ALFA"), QStringLiteral("alfa@ejemplo.es")},
                 {QStringLiteral("C22222222"), QStringLiteral("BETA"), QStringLiteral("beta@ejemplo.es")}});
    // The list of letters not sent, as the result window is given it.
    QString listado;
    // Stands in for the result window and reads the list while the run is handing it over. The
    // lambda writes to a local of this test, so the action must be removed again before the test
    // ends.
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &p) {
        listado = TextoAnsi::LeeArchivo(p.value(QStringLiteral("Fic")).toString());
        return QVariant();
    });
    Guion g;
    // Yes to the closing question makes the run open the result window, and with it the action
    // registered above.
    g.responde(ComunI::vbYes);
    ASSERT_TRUE(x.ExportaCartasDeclarados());
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    // One message per letter reached the server: none was sent again.
    ASSERT_EQ(s.mensajes.size(), 2);
    // State 3 is the unknown outcome, distinct from 1 for a letter sent and 0 for one not sent.
    EXPECT_EQ(registro(), (QStringList{QStringLiteral("5 2021 B11111111 alfa@ejemplo.es 3"),
                                       QStringLiteral("5 2021 C22222222 beta@ejemplo.es 3")}));
    const QString desconocido = QStringLiteral(
        " - Estado desconocido: el servidor de correo recibió la carta completa pero no confirmó su entrega; compruebe si "
        "ha llegado antes de enviarla de nuevo.");
    EXPECT_EQ(listado.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Declarado: B11111111 - ALFA") + desconocido,
                           QStringLiteral("Declarado: C22222222 - BETA") + desconocido}));
    EXPECT_FALSE(QFileInfo::exists(carpeta + QStringLiteral("/Enviados/_ALFA_CARTA347.PDF")));
    EXPECT_TRUE(ficheros(carpeta).contains(QStringLiteral("_ALFA_CARTA347.pdf")));

    // Refused at ".": the second channel sends it, once.
    s.op.silencioTras.clear();
    // The next message is refused and the ones after it accepted, so the first channel fails and
    // the second succeeds.
    s.op.rechazaMensajes = 1;
    const QString pdf = carpeta + QStringLiteral("/carta.pdf");
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF");
    f.close();
    EXPECT_TRUE(x.EnviaCorreo(QStringLiteral("dos@ejemplo.es"), {pdf}, false, QStringLiteral("B2"), 5, QStringLiteral("B2")));
    // The same x has just ended a run with failures; a later letter that goes out must not keep
    // their reason.
    EXPECT_TRUE(x.MotivoFallo.isEmpty());
    // The server also records messages it refuses: two from the run, one refused and one sent
    // again make four.
    EXPECT_EQ(s.mensajes.size(), 4);
    // The log is sorted by key, and "B2" falls between B11111111 and C22222222, hence index 1.
    EXPECT_EQ(registro().value(1), QStringLiteral("5 2021 B2 dos@ejemplo.es 1"));
}

// Hostile addresses of parties: each refused letter is not sent and is listed
// with its party and its address; the others go. A ";" in a name stays in the
// one attachment of its letter.
TEST_P(EnvioCartas, DireccionesHostilesNoSeEnvianYSeListanConSuDeclarado)
{
    ServidorSmtp s({});
    configuracion(s);
    // In turn: a line feed followed by a header, a CRLF followed by an SMTP command, a closing
    // bracket followed by a parameter, the query part of a mailto, a bad second address in a list,
    // and a line feed in percent form.
    const QList<QStringList> hostiles = {
        {QStringLiteral("B00000001"), QStringLiteral("CABECERA"), QStringLiteral("uno@ejemplo.es\nX-Inyectada: si\n.es")},
        {QStringLiteral("B00000002"), QStringLiteral("ORDEN"), QStringLiteral("uno@ejemplo.es\r\nRSET\r\n.es")},
        {QStringLiteral("B00000003"), QStringLiteral("PARAMETRO"), QStringLiteral("uno@ejemplo.es> NOTIFY=NEVER")},
        {QStringLiteral("B00000004"), QStringLiteral("MAILTO"), QStringLiteral("x@ejemplo.es?attach=/etc/passwd&bcc=z@ejemplo.es")},
        {QStringLiteral("B00000005"), QStringLiteral("SEGUNDA"), QStringLiteral("bien@ejemplo.es;mal ejemplo@ejemplo.es")},
        {QStringLiteral("B00000006"), QStringLiteral("PORCENTAJE"), QStringLiteral("x%0Abcc@ejemplo.es")},
    };
    QList<QStringList> filas = hostiles;
    // Both the names and the NIFs of these two valid parties sort before and after the refused
    // ones. The first and last message and the first and last log row are therefore theirs, and
    // the run is seen to go on after the refusals.
    filas << QStringList{QStringLiteral("A11111111"), QStringLiteral("ALFA; S.L."), QStringLiteral("alfa@ejemplo.es")}
          << QStringList{QStringLiteral("Z99999999"), QStringLiteral("ZETA"), QStringLiteral("zeta@ejemplo.es")};
    tablaCartas(filas);
    QString lista;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &p) {
        lista = TextoAnsi::LeeArchivo(p.value(QStringLiteral("Fic")).toString());
        return QVariant();
    });
    Guion g;
    g.responde(ComunI::vbYes);
    ASSERT_TRUE(x.ExportaCartasDeclarados());
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    // The refusals do not interrupt the run with messages of their own; there is just the closing
    // question.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío de documentos finalizado.\r\n\r\n¿Desea ver los declarados no enviados?")});
    ASSERT_EQ(s.mensajes.size(), 2);
    EXPECT_TRUE(s.mensajes[0].contains("filename=\"_ALFA; S.L._CARTA347.pdf\""));
    // The count shows that the ";" of the name was not read as a separator between two files.
    EXPECT_EQ(s.mensajes[0].count("filename="), 1);
    EXPECT_TRUE(s.mensajes[1].contains("filename=\"_ZETA_CARTA347.pdf\""));
    for (const QByteArray &m : s.mensajes) {
        EXPECT_FALSE(m.contains("X-Inyectada"));
        EXPECT_FALSE(m.contains("RSET"));
    }
    // Control characters are listed in written form, \x0D and \x0A, so each party keeps to a
    // single line of the file. For SEGUNDA only the bad address of the two is named, and the good
    // one gets no letter either.
    const QStringList esperadas = {
        QStringLiteral("Declarado: B00000001 - CABECERA - Dirección de correo no válida: uno@ejemplo.es\\x0AX-Inyectada: si\\x0A.es"),
        QStringLiteral("Declarado: B00000002 - ORDEN - Dirección de correo no válida: uno@ejemplo.es\\x0D\\x0ARSET\\x0D\\x0A.es"),
        QStringLiteral("Declarado: B00000003 - PARAMETRO - Dirección de correo no válida: uno@ejemplo.es> NOTIFY=NEVER"),
        QStringLiteral("Declarado: B00000004 - MAILTO - Dirección de correo no válida: x@ejemplo.es?attach=/etc/passwd&bcc=z@ejemplo.es"),
        QStringLiteral("Declarado: B00000005 - SEGUNDA - Dirección de correo no válida: mal ejemplo@ejemplo.es"),
        QStringLiteral("Declarado: B00000006 - PORCENTAJE - Dirección de correo no válida: x%0Abcc@ejemplo.es"),
    };
    QStringList leidas = lista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The run follows the names, so ORDEN comes after MAILTO in the file although its NIF is
    // lower. Sorting brings the lines into NIF order, as in esperadas.
    leidas.sort();
    EXPECT_EQ(leidas, esperadas);
    // Every attempt is logged: the refused ones as not sent.
    const QStringList filasRegistro = registro();
    // Six refused and two sent. Sorted by key, A11111111 is at 0, the six B keys at 1 to 6 and
    // Z99999999 at 7.
    ASSERT_EQ(filasRegistro.size(), 8);
    EXPECT_EQ(filasRegistro.first(), QStringLiteral("5 2021 A11111111 alfa@ejemplo.es 1"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(filasRegistro[i].endsWith(QStringLiteral(" 0"))) << filasRegistro[i].toStdString();
    EXPECT_EQ(filasRegistro.last(), QStringLiteral("5 2021 Z99999999 zeta@ejemplo.es 1"));
}

TEST_P(EnvioCartas, SoloExportarNoEnviaNada)
{
    ServidorSmtp s({});
    configuracion(s);
    tablaCartas({{QStringLiteral("B11111111"), QStringLiteral("ALFA"), QStringLiteral("alfa@ejemplo.es")}});
    // An empty value, unlike "N", puts year and NIF in front of the name, which the expected file
    // at the end shows.
    ini(QStringLiteral("IncluirCIF"), QString());
    x.EnvioMail = false;
    Guion g;
    ASSERT_TRUE(x.ExportaCartasDeclarados());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de exportación finalizado.")});
    // Settings and address are both in place, so the server not being contacted is due to
    // EnvioMail alone.
    EXPECT_EQ(s.conexiones, 0);
    EXPECT_EQ(ficheros(carpeta), QStringList{QStringLiteral("2021_B11111111_ALFA_CARTA347.pdf")});
}

// The list of letters not sent exists only when it lists one: a run that ends with
// nothing to list (folder refused, export only, external export) leaves no file, an
// earlier run's list included; an export with a letter that could not be made keeps
// its line for the result window.
TEST_P(EnvioCartas, ListaDeNoEnviadosSoloConAlgoQueListar)
{
    // One run with its preparation, the expected result of Ejecuta, the messages and the list.
    // prepara is called after the loop has restored the defaults, so it only has to set what
    // differs.
    struct Caso {
        const char *nombre;
        std::function<void(Guion &)> prepara;
        bool externo;
        bool resultado;
        QStringList textos;
        QStringList lista;  // lines of the file; empty: no file
    };
    // Builds a row of the external source from the company number: 1 gives the cif B00000001 and
    // the name EMPRESA 1.
    auto filaExt = [](int emp, const char *nif, const char *nom) {
        return QVector<QVariant>{emp, QString::fromUtf8(nif), QString::fromUtf8(nom), QStringLiteral("B0000000%1").arg(emp),
                                 QStringLiteral("EMPRESA %1").arg(emp)};
    };
    const QString fin = QStringLiteral("Proceso de exportación finalizado.");
    const std::vector<Caso> casos = {
        {"sin carpeta", [this](Guion &) { x.Carpeta.clear(); }, false, false,
         {QStringLiteral("Debe especificar la carpeta de exportación")}, {}},
        {"carpeta que no se crea",
         [this](Guion &g) {
             // The folder does not exist and the offer to create it is declined, which ends the
             // run with false.
             x.Carpeta = carpeta + QStringLiteral("/nueva");
             g.responde(ComunI::vbNo);
         },
         false, false, {QStringLiteral("No existe la carpeta de exportación especificada.\r\n¿Desea crearla?")}, {}},
        {"solo exportar", [this](Guion &) { x.EnvioMail = false; }, false, true, {fin}, {}},
        {"envío sin direcciones", [](Guion &) {}, false, true,
         {QStringLiteral("No existen cartas para enviar en el rango especificado.")}, {}},
        {"externo solo exportar",
         [&](Guion &) {
             // This case ends well and still expects false: Ejecuta returns false for the external
             // model even when the export has been done.
             x.EnvioMail = false;
             cartas.filas.abre({QStringLiteral("emp"), QStringLiteral("b347_nif"), QStringLiteral("b347_nom"), QStringLiteral("cif"),
                                  QStringLiteral("nomemp")},
                                 {QMetaType::Int, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString},
                                 {filaExt(1, "11111111H", "ANA")});
         },
         true, false, {fin}, {}},
        {"exportar con una carta que no se hace",
         [this](Guion &g) {
             // BETA's PDF fails in a run that only exports. The closing question is answered No,
             // and the list with its line must remain on disk all the same.
             x.EnvioMail = false;
             cartas.fallaPdf = {QStringLiteral("C22222222")};
             g.responde(ComunI::vbNo);
         },
         false, true,
         {QStringLiteral("Proceso de exportación finalizado con incidencias.\r\n\r\n¿Desea ver los declarados no enviados?")},
         {QStringLiteral("Declarado: C22222222 - BETA")}},
    };
    // Neither party has an address, which is what the case of sending without addresses needs; the
    // cases that only export are not affected by it.
    tablaCartas({{QStringLiteral("B11111111"), QStringLiteral("ALFA"), QString()},
                 {QStringLiteral("C22222222"), QStringLiteral("BETA"), QString()}});
    const QString lista = ExportacionCartas::RutaListaErrores();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share x and cartas, so whatever one of them changes is put back here. A new
        // case that touches another field has to restore it in this place too, or it will leak
        // into the next one.
        x.Modelo = c.externo ? QStringLiteral("347Externo") : QStringLiteral("347");
        x.EnvioMail = true;
        x.Carpeta = carpeta;
        cartas.fallaPdf.clear();
        // An earlier run's list, which no run shows again.
        QDir().mkpath(QFileInfo(lista).absolutePath());
        // With an old list in place, finding no file afterwards proves that the run removed it,
        // and not merely that it wrote none.
        TextoAnsi::EscribeArchivo(lista, QStringLiteral("Declarado: X0000000X - ANTERIOR\r\n"));
        // A new one for each case, so that neither messages nor unused answers carry over.
        Guion g;
        c.prepara(g);
        EXPECT_EQ(x.Ejecuta(), c.resultado);
        EXPECT_EQ(g.textos(), c.textos);
        if (c.lista.isEmpty())
            EXPECT_FALSE(QFile::exists(lista));
        else
            EXPECT_EQ(TextoAnsi::LeeArchivo(lista).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.lista);
    }
}

TEST_P(EnvioCartas, PasoDeEnvioPorElClienteDeCorreo)
{
    const QString guion = e->raiz() + QStringLiteral("/cliente.sh");
    // Writes a shell script that plays the mail client and does nothing but end with the given
    // code: 0 means the message was taken, any other value that it failed. The file is closed
    // before it is made executable and run.
    auto escribeGuion = [&](int codigo) {
        QFile f(guion);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(codigo).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    // The general row names the mail client.
    fila(QStringLiteral("qvinto"), QStringLiteral("confmail"),
         {{QStringLiteral("apli"), QStringLiteral("G")}, {QStringLiteral("codusu"), QStringLiteral("007")}, {QStringLiteral("outlook"), 1}});
    const QString pdf = carpeta + QStringLiteral("/carta.pdf");
    // A successful send moves the PDF away, so each attempt that needs it makes it anew. The file
    // is closed when the lambda returns, before anything tries to attach or move it.
    auto pdfNuevo = [&] {
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
    };
    Guion g;
    // An address of blanks counts as none: the call returns false without trying to send and,
    // unlike a failed attempt, leaves no row in the log.
    EXPECT_FALSE(x.EnviaCorreo(QStringLiteral("   "), {pdf}, false, QStringLiteral("B1"), 5, QStringLiteral("B1")));
    EXPECT_TRUE(registro().isEmpty());

    escribeGuion(1);
    pdfNuevo();
    EXPECT_FALSE(x.EnviaCorreo(QStringLiteral("uno@ejemplo.es"), {pdf}, false, QStringLiteral("B1"), 5, QStringLiteral("B1")));
    EXPECT_TRUE(QFile::exists(pdf));                                  // nothing moved
    escribeGuion(0);
    EXPECT_TRUE(x.EnviaCorreo(QStringLiteral("uno@ejemplo.es"), {pdf}, false, QStringLiteral("B2"), 5, QStringLiteral("B2")));
    // The object's own state is 1, while the log row written for the same send has 2.
    EXPECT_EQ(x.EstadoEnvio, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Enviados/CARTA.PDF")));
    // The failed attempt is logged with 0. The successful one has 2 here, where the client comes
    // from the general row; the tests that name the client in the user's own row expect 1.
    EXPECT_EQ(registro(), (QStringList{QStringLiteral("5 2021 B1 uno@ejemplo.es 0"), QStringLiteral("5 2021 B2 uno@ejemplo.es 2")}));
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST_P(EnvioCartas, SinConfiguracionElEnvioFallaYSeRegistra)
{
    const QString pdf = carpeta + QStringLiteral("/carta.pdf");
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.close();
    Guion g;
    // There is no settings row at all. The letter is not sent, but the attempt still leaves a log
    // row with 0 and an entry in the mail log, and the file stays where it was.
    EXPECT_FALSE(x.EnviaCorreo(QStringLiteral("uno@ejemplo.es"), {pdf}, false, QStringLiteral("B1"), 5, QStringLiteral("B1")));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(registro(), QStringList{QStringLiteral("5 2021 B1 uno@ejemplo.es 0")});
    EXPECT_TRUE(QFile::exists(ClsCorreo::RutaLog()));
}

TEST_P(EnvioCartas, CanalDelSistemaConPlantillaYRespaldoSmtp)
{
    ServidorSmtp::Opciones o;
    o.ofreceStartTls = true;
    ServidorSmtp s(o);
    configuracion(s);
    const QString plantillas = e->raiz() + QStringLiteral("/plantillas");
    QDir().mkpath(plantillas);
    // The logo lies beside the template because its src is relative to the template's folder.
    QFile logo(plantillas + QStringLiteral("/logo.png"));
    logo.open(QIODevice::WriteOnly);
    logo.write("PNG");
    logo.close();
    TextoAnsi::EscribeArchivo(plantillas + QStringLiteral("/carta.html"),
                              QStringLiteral("<HTML><BODY><IMG src=\"logo.png\"><p>Pie</p></BODY></HTML>"));
    ini(QStringLiteral("RutaPlantilla"), plantillas + QStringLiteral("/carta.html"));
    const QString pdf = carpeta + QStringLiteral("/carta.pdf");
    auto pdfNuevo = [&] {
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
    };
    pdfNuevo();
    Guion g;
    ASSERT_TRUE(x.EnviaCorreo(QStringLiteral("uno@ejemplo.es"), {pdf}, false, QStringLiteral("B1"), 5, QStringLiteral("B1")));
    ASSERT_EQ(s.mensajes.size(), 1);
    // A reference into the server's list, which grows with the next send, so it is used only
    // before that.
    const QByteArray &m = s.mensajes[0];
    // The text after the last image of the template, the image a related part.
    EXPECT_TRUE(m.contains("<IMG src=\"cid:logo.png\"><p align=\"Justify\">Le adjuntamos<br/>su carta.</p><p>Pie</p>"));
    // CuerpoHtml writes the image reference as CID: in capitals, while the message that goes out
    // carries cid: in lower case. It must match the Content-ID of the image part for the reader to
    // find the picture.
    EXPECT_TRUE(m.contains("multipart/related"));
    EXPECT_TRUE(m.contains("Content-ID: <logo.png>\r\n"));
    EXPECT_TRUE(m.contains("filename=\"carta.pdf\""));
    EXPECT_TRUE(m.contains("\r\nTo: \r\n"));                    // blind copies
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Enviados/CARTA.PDF")));

    // The server refuses the first attempt: LogMail.txt, then the own client's fallback.
    s.op.rechazaMensajes = 1;
    // The first send moved the file, so it is made again. "Enviados" now already holds a
    // CARTA.PDF, and this send must cope with that without a message.
    pdfNuevo();
    ASSERT_TRUE(x.EnviaCorreo(QStringLiteral("dos@ejemplo.es"), {pdf}, false, QStringLiteral("B2"), 5, QStringLiteral("B2")));
    // One message from the first send, then the refused one and the one from the fallback, as the
    // server keeps refused messages too.
    ASSERT_EQ(s.mensajes.size(), 3);
    // The fallback names the recipient in To, while the first channel leaves that header empty and
    // sends blind copies.
    EXPECT_TRUE(s.mensajes[2].contains("To: \"dos@ejemplo.es\" <dos@ejemplo.es>\r\n"));
    EXPECT_TRUE(TextoAnsi::LeeArchivo(ClsCorreo::RutaLog()).contains(QStringLiteral("Descripción error: 554 5.7.1 Message rejected")));
    EXPECT_EQ(registro(), (QStringList{QStringLiteral("5 2021 B1 uno@ejemplo.es 1"), QStringLiteral("5 2021 B2 dos@ejemplo.es 1")}));
    EXPECT_TRUE(g.textos().isEmpty());

    // Both refused: not sent, logged 0, the file stays.
    s.op.rechazaMensajes = 2;
    // One letter makes at most two attempts here, so two refusals use up both channels.
    pdfNuevo();
    EXPECT_FALSE(x.EnviaCorreo(QStringLiteral("tres@ejemplo.es"), {pdf}, false, QStringLiteral("B3"), 5, QStringLiteral("B3")));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(registro().value(2), QStringLiteral("5 2021 B3 tres@ejemplo.es 0"));
}

TEST_P(EnvioCartas, EnviadoAunqueSusFicherosNoSePuedanMover)
{
    const QString guion = e->raiz() + QStringLiteral("/cliente.sh");
    QFile g0(guion);
    g0.open(QIODevice::WriteOnly);
    g0.write("#!/bin/sh\nexit 0\n");
    g0.close();
    g0.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    // The user's own row for company 5 with outlook 1, so the script above does the sending and no
    // server is needed.
    fila(QStringLiteral("zavoruzadi"), QStringLiteral("confmail"),
         {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("codusu"), QStringLiteral("007")},
          {QStringLiteral("codemp"), 5}, {QStringLiteral("outlook"), 1}});
    const QString pdf = carpeta + QStringLiteral("/carta.pdf");
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.close();
    // A folder in the way of the sent file's name in "Enviados".
    QDir().mkpath(carpeta + QStringLiteral("/Enviados/CARTA.PDF/dentro"));
    Guion g;
    // The result is true and the log says 1, because the message has already gone; a false here
    // would invite sending it twice. The folder inside the obstacle keeps it from being empty, so
    // it cannot simply be replaced by the file.
    EXPECT_TRUE(x.EnviaCorreo(QStringLiteral("uno@ejemplo.es"), {pdf}, false, QStringLiteral("B1"), 5, QStringLiteral("B1")));
    EXPECT_EQ(registro(), QStringList{QStringLiteral("5 2021 B1 uno@ejemplo.es 1")});
    // This must stop the test if it fails, because the next line reads the first message.
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos()[0].startsWith(QStringLiteral("El mensaje se ha enviado, pero no se han podido mover")));
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_P(EnvioCartas, ExternoTrataCadaClaveUnaVez)
{
    const int t = QMetaType::QString, n = QMetaType::Int;
    auto filaExt = [](int emp, const char *nif, const char *nom) {
        return QVector<QVariant>{emp, QString::fromUtf8(nif), QString::fromUtf8(nom), QStringLiteral("B0000000%1").arg(emp),
                                 QStringLiteral("EMPRESA %1").arg(emp)};
    };
    // ANA appears under companies 1 and 2 and LUIS under company 1: three rows, but two different
    // NIFs and two different companies.
    cartas.filas.abre({QStringLiteral("emp"), QStringLiteral("b347_nif"), QStringLiteral("b347_nom"), QStringLiteral("cif"),
                       QStringLiteral("nomemp")},
                      {n, t, t, t, t},
                      {filaExt(1, "11111111H", "ANA"), filaExt(1, "22222222J", "LUIS"), filaExt(2, "11111111H", "ANA")});
    x.Modelo = QStringLiteral("347Externo");
    x.EnvioMail = false;
    x.ParamExterno = {QVariant(1), QVariant(9999), QVariant(QStringLiteral("000000000")), QVariant(QStringLiteral("ZZZZZZZZZ"))};
    Guion g;
    // For the external model the return value is false even on success; ProcesoRealizado is what
    // tells that the run was completed.
    EXPECT_FALSE(x.Ejecuta());
    EXPECT_TRUE(x.ProcesoRealizado);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de exportación finalizado.")});
    // With the default mode the key is the NIF, so ANA's second row is skipped. Her file carries
    // company 1, that of her first row.
    EXPECT_EQ(cartas.nifs, (QStringList{QStringLiteral("11111111H"), QStringLiteral("22222222J")}));
    EXPECT_EQ(ficheros(carpeta), (QStringList{QStringLiteral("_ANA_1__CARTA347.pdf"), QStringLiteral("_LUIS_1__CARTA347.pdf")}));
    // By company: one letter per company.
    cartas.nifs.clear();
    // Now the company is the key: the two rows of company 1 give one letter and the row of company
    // 2 another. The recorded NIFs were cleared first because the generator keeps adding to them.
    x.Modo = 1;
    g.limpia();
    EXPECT_FALSE(x.Ejecuta());
    EXPECT_EQ(cartas.nifs.size(), 2);
}

TEST_P(EnvioCartas, UnSoloDocumentoParaLaEmpresa)
{
    const QString guion = e->raiz() + QStringLiteral("/cliente.sh");
    QFile g0(guion);
    g0.open(QIODevice::WriteOnly);
    g0.write("#!/bin/sh\nexit 0\n");
    g0.close();
    g0.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    fila(QStringLiteral("zavoruzadi"), QStringLiteral("confmail"),
         {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("codusu"), QStringLiteral("007")},
          {QStringLiteral("codemp"), 5}, {QStringLiteral("outlook"), 1}});
    // Mode 1 with the ordinary model makes a single document addressed to the company itself
    // instead of one per party.
    x.Modo = 1;
    Guion g;
    // The company has no row yet, so its data cannot be read and the run ends with false.
    EXPECT_FALSE(x.Ejecuta());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Error al leer los datos de la empresa.")});
    // The company's row leads to its address row through two values: the NIF and the address
    // number, 1 in both tables.
    fila(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
         {{QStringLiteral("emp_cod"), 5}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp_cif"), QStringLiteral("B55555555")},
          {QStringLiteral("ndir"), 1}});
    // The name used in files and messages is put together from three columns: ASESORES, DEL and
    // NORTE give "ASESORES DEL NORTE".
    fila(QStringLiteral("zavoruzadi"), QStringLiteral("dircon"),
         {{QStringLiteral("dir_nif"), QStringLiteral("B55555555")}, {QStringLiteral("dir_ndir"), 1},
          {QStringLiteral("dir_ape1"), QStringLiteral("ASESORES")}, {QStringLiteral("dir_ape2"), QStringLiteral("DEL")},
          {QStringLiteral("dir_nom"), QStringLiteral("NORTE")}, {QStringLiteral("dir_email"), QStringLiteral("")}});
    // Without an address and GenNoMail "N": nothing is made.
    ini(QStringLiteral("GenNoMail"), QStringLiteral("N"));
    g.limpia();
    // True although nothing was made: the missing address is reported in the message and not as a
    // failed run.
    EXPECT_TRUE(x.Ejecuta());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La empresa no tiene creada la cuenta de correo electrónico.")});
    EXPECT_TRUE(cartas.nifs.isEmpty());
    // Only the address changes; GenNoMail is still "N", so the letter that now comes out is due to
    // the address.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_email = 'norte@ejemplo.es'"), db->conn(QStringLiteral("zavoruzadi")));
    g.limpia();
    EXPECT_TRUE(x.Ejecuta());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío documentos realizado correctamente.")});
    // The company's letters: its NIF in parameter 7 and "S" in parameter 9.
    EXPECT_EQ(cartas.nifs, QStringList{QStringLiteral("B55555555")});
    EXPECT_EQ(Mmain::Informes().ParamInforme[9].valor.texto(), QStringLiteral("S"));
    EXPECT_EQ(ficheros(carpeta + QStringLiteral("/Enviados")), QStringList{QStringLiteral("_ASESORES DEL NORTE_CARTA347.PDF")});
    EXPECT_EQ(registro(), QStringList{QStringLiteral("5 2021 B55555555 norte@ejemplo.es 1")});
    // A company address a mailto would read apart: named with the company, not handed over.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_email = ?"),
                       ModSQL::Parametros{QStringLiteral("norte@ejemplo.es?bcc=z@ejemplo.es")}, db->conn(QStringLiteral("zavoruzadi")));
    g.limpia();
    // The result is true again, and the failed send shows only in the message and the log.
    EXPECT_TRUE(x.Ejecuta());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío fallido. Empresa: B55555555 - ASESORES DEL NORTE - Dirección de correo "
                                                     "no válida: norte@ejemplo.es?bcc=z@ejemplo.es")});
    EXPECT_EQ(ficheros(carpeta + QStringLiteral("/Enviados")), QStringList{QStringLiteral("_ASESORES DEL NORTE_CARTA347.PDF")});
    // The refused letter had already been made, so its PDF stays in the export folder, next to
    // "Enviados" with the one sent before.
    EXPECT_TRUE(ficheros(carpeta).contains(QStringLiteral("_ASESORES DEL NORTE_CARTA347.pdf")));
    EXPECT_EQ(registro().value(1), QStringLiteral("5 2021 B55555555 norte@ejemplo.es?bcc=z@ejemplo.es 0"));
}

// Repeats each test of the fixture for every engine that motores() returns, with NombreMotor
// giving the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, EnvioCartas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// Tests of single functions, called directly without a run: the building of file names and titles,
// and the HTML body made from a template.
class PiezasCartas : public EntornoCorreoPrueba {};

TEST_P(PiezasCartas, NombresDeFicheroDentroDeLaCarpeta)
{
    ExportacionCartas x;
    x.Carpeta = e->raiz() + QStringLiteral("/exporta");
    // RutaPdf returns the folder in the form Rutas::Mapea gives it, so the expected paths have to
    // start from the mapped folder as well.
    const QString base = Rutas::Mapea(x.Carpeta) + QLatin1Char('/');
    // The second case trims and capitalises the name and adds year and NIF; the third puts the
    // external text between the name and a double underscore. In the last one the slashes go and
    // the dots stay, so ../../etc/passwd becomes ....ETCPASSWD, a plain name that cannot lead out
    // of the folder.
    struct { const char *nif; const char *nombre; bool cif; const char *externo; const char *esperado; } casos[] = {
        {"B12345678", "EJEMPLO, S.L.", false, "", "_EJEMPLO S.L._CARTA347.pdf"},
        {" B12345678 ", " Ejemplo ", true, "", "2021_B12345678_EJEMPLO_CARTA347.pdf"},
        {"B12345678", "EJEMPLO", false, "7", "_EJEMPLO_7__CARTA347.pdf"},
        {"B1", "../../etc/passwd", false, "", "_....ETCPASSWD_CARTA347.pdf"},
    };
    for (const auto &c : casos) {
        const QString r = x.RutaPdf(QString::fromUtf8(c.nif), QString::fromUtf8(c.nombre), c.cif, QString::fromUtf8(c.externo));
        EXPECT_EQ(r, base + QString::fromUtf8(c.esperado)) << c.nombre;
    }
    // Only the last part of the path, in capitals. This is the form the sent files have in
    // "Enviados".
    EXPECT_EQ(ExportacionCartas::NombreFichero(QStringLiteral("/a/b/carta.pdf")), QStringLiteral("CARTA.PDF"));
    EXPECT_EQ(ExportacionCartas::TituloModelo(QStringLiteral("347")), QStringLiteral("Cartas del 347"));
    EXPECT_EQ(ExportacionCartas::TituloModelo(QStringLiteral("347Externo")), QString());
}

TEST_P(PiezasCartas, CuerpoHtmlDeLaPlantilla)
{
    const QString carpeta = e->raiz() + QStringLiteral("/plantillas");
    QDir().mkpath(carpeta + QStringLiteral("/img"));
    // The temporary object creates an empty file and closes it at the end of the statement. Its
    // content does not matter, only that the image exists.
    QFile(carpeta + QStringLiteral("/img/logo.png")).open(QIODevice::WriteOnly);
    QFile(carpeta + QStringLiteral("/pie.gif")).open(QIODevice::WriteOnly);
    const QString plantilla = carpeta + QStringLiteral("/carta.html");
    // Four images, one for each situation: a file in a subfolder, a file that does not exist, a
    // tag without src, and a last one that marks where the text goes.
    TextoAnsi::EscribeArchivo(plantilla, QStringLiteral("<HTML><BODY bgcolor=\"w\"><IMG src=\"img/logo.png\" alt=\"x\">"
                                                        "<img src=\"no.png\"><IMG alt=\"sin fuente\"><IMG src=\"pie.gif\"></BODY></HTML>"));
    // The message text lives in the shared mail job and not in x, so the job is cleared before it
    // is set; otherwise data of an earlier mail could get into the body.
    GestionCorreo::LimpiaCorreo();
    GestionCorreo::Trabajo().MensajeCorreo = QStringLiteral("Uno\r\nDos");
    ExportacionCartas x;
    // Gathers the images CuerpoHtml finds, under the names the HTML then refers to.
    ClsCorreo c;
    // The last <IMG follows <BODY: the paragraph goes after that image's tag.
    EXPECT_EQ(x.CuerpoHtml(c, plantilla),
              QStringLiteral("<HTML><BODY bgcolor=\"w\"><IMG src=\"CID:logo.png\" alt=\"x\"><img src=\"no.png\">"
                             "<IMG alt=\"sin fuente\"><IMG src=\"CID:pie.gif\"><p align=\"Justify\">Uno<br/>Dos</p></BODY></HTML>"));
    // The missing file and the tag without a source are not attached, and their tags stay in the
    // HTML as they were.
    ASSERT_EQ(c.Imagenes().size(), 2);
    EXPECT_EQ(c.Imagenes()[0].first, QStringLiteral("logo.png"));
    // The path built from the template may be spelled differently, so both sides are reduced to
    // their canonical form before comparing.
    EXPECT_EQ(QFileInfo(c.Imagenes()[0].second).canonicalFilePath(), QFileInfo(carpeta + QStringLiteral("/img/logo.png")).canonicalFilePath());
    EXPECT_EQ(c.Imagenes()[1].first, QStringLiteral("pie.gif"));
    // A template that cannot be read ends in an exception and not in an empty body, so no letter
    // can go out without its text.
    EXPECT_THROW(x.CuerpoHtml(c, carpeta + QStringLiteral("/no.html")), ErrorCorreo);
}

// One engine is enough, as these tests run no SQL of their own.
INSTANTIATE_TEST_SUITE_P(SQLite, PiezasCartas, ::testing::Values(Motor::SQLite), NombreMotor);
