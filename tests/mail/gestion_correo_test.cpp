// Mail settings, the mail job, the log row, attachment protection, the mail
// composer's hand-over, the system channel over the own SMTP client and its fallback.
#include "data/ficini.h"
#include "data/modencr.h"
#include "data/qvarcom.h"
#include "mail/clscorreo.h"
#include "mail/gestioncorreo.h"
#include "platform/texto_ansi.h"
#include "servidores_prueba.h"
#include "support/guion.h"
#include "entorno_correo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using GestionCorreo::ConfCorreo;

namespace {

// Builds one confmail row for `fila`. The pairs in `mas` go in last, so a key given there replaces
// the default: a `codusu` in `mas` would win over 007.
QVariantMap conf(const QString &apli, const QVariantMap &mas)
{
    QVariantMap f{{QStringLiteral("apli"), apli}, {QStringLiteral("codusu"), QStringLiteral("007")}};
    for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

}

// Adds nothing to the fixture. It exists for its name, since gtest instantiates by suite name:
// these tests run on each engine that `motores()` returns, while GestionCorreoSinBD runs on SQLite
// alone.
class GestionCorreoBD : public EntornoCorreoPrueba {};

// Table test of `LeeConfMail`. Each case fills confmail from scratch, sets the application letter
// and compares the whole result, so a new field of ConfCorreo needs a column here and a check at
// the bottom of the loop.
TEST_P(GestionCorreoBD, BusquedaDeLaConfiguracion)
{
    // A null that still has the type int, so the row stores NULL in `puerto`. The case that uses
    // it expects port 0.
    const QVariant nulo(QMetaType(QMetaType::Int));
    struct Fila { QString catalogo; QVariantMap campos; };
    // The cases fix what `tipo` means: 0 when no settings were found, 1 for an own row that uses
    // the mail client, 2 for an own row with an address, 3 once the search has passed to the
    // general row. Type 3 doesn't promise that a general row exists: an own row with `portal` set
    // gives 3 with everything else empty. In type 1 `outlook` stays false; only the general row
    // reports it as true.
    struct Caso {
        const char *nombre;
        QString apli;
        qint16 empresa;
        QList<Fila> filas;
        int tipo;
        QString email, smtp;
        int puerto;
        bool ssl, outlook, visMsg;
    } casos[] = {
        {"sin filas", QStringLiteral("C"), 0, {}, 0, {}, {}, 0, false, false, false},
        {"portal sin fila general", QStringLiteral("C"), 0,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("portal"), 1}, {QStringLiteral("email"), QStringLiteral("a@b.es")}})}},
         3, {}, {}, 0, false, false, false},
        {"propia con cliente de correo", QStringLiteral("C"), 0,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("outlook"), 1}, {QStringLiteral("vismsg"), 1}})}},
         1, {}, {}, 0, false, false, true},
        {"general con cliente de correo", QStringLiteral("C"), 0,
         {{QStringLiteral("qvinto"), conf(QStringLiteral("G"), {{QStringLiteral("outlook"), 1}})}},
         3, {}, {}, 0, false, true, false},
        {"propia sin email con servidor", QStringLiteral("C"), 0,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("email"), QStringLiteral("")}, {QStringLiteral("smtp"), QStringLiteral("smtp.ejemplo.es")}, {QStringLiteral("puerto"), 25}})}},
         0, {}, {}, 0, false, false, false},
        {"email de blancos", QStringLiteral("C"), 0,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("email"), QStringLiteral("   ")}})}},
         2, QStringLiteral(""), {}, 0, false, false, false},
        {"propia completa, puerto nulo", QStringLiteral("C"), 0,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("email"), QStringLiteral(" ana@ejemplo.es ")}, {QStringLiteral("smtp"), QStringLiteral(" smtp.ejemplo.es")}, {QStringLiteral("puerto"), nulo}, {QStringLiteral("ssl"), 1}})}},
         2, QStringLiteral("ana@ejemplo.es"), QStringLiteral("smtp.ejemplo.es"), 0, true, false, false},
        {"fila de otra empresa: la general", QStringLiteral("C"), 8,
         {{QStringLiteral("zavoruzadi"), conf(QStringLiteral("C"), {{QStringLiteral("codemp"), 7}, {QStringLiteral("email"), QStringLiteral("siete@ejemplo.es")}})},
          {QStringLiteral("qvinto"), conf(QStringLiteral("G"), {{QStringLiteral("email"), QStringLiteral("general@ejemplo.es")}, {QStringLiteral("puerto"), 587}})}},
         3, QStringLiteral("general@ejemplo.es"), {}, 587, false, false, false},
        {"nomina: la general en su catalogo", QStringLiteral("N"), 0,
         {{QStringLiteral("nomina21"), conf(QStringLiteral("G"), {{QStringLiteral("email"), QStringLiteral("nomina@ejemplo.es")}})},
          {QStringLiteral("qvinto"), conf(QStringLiteral("G"), {{QStringLiteral("email"), QStringLiteral("familia@ejemplo.es")}})}},
         3, QStringLiteral("nomina@ejemplo.es"), {}, 0, false, false, false},
    };
    for (const Caso &c : casos) {
        // All three catalogues are emptied, not just those the case writes to. A general row left
        // in qvinto by an earlier case would otherwise answer for a later one that expects to find
        // nothing.
        for (const QString &cat : {QStringLiteral("zavoruzadi"), QStringLiteral("qvinto"), QStringLiteral("nomina21")})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM confmail"), db->conn(cat));
        for (const Fila &f : c.filas)
            fila(f.catalogo, QStringLiteral("confmail"), f.campos);
        Mmain::Valores().Apli = c.apli;
        // Only the application's own connection is passed. For C the general row is in qvinto, so
        // `LeeConfMail` has to reach that catalogue by itself. For N it's in nomina21, and the
        // familia row in qvinto is there to show that it's not taken.
        const QString origen = db->conn(c.apli == QLatin1String("N") ? QStringLiteral("nomina21") : QStringLiteral("zavoruzadi"));
        Guion g;
        const ConfCorreo r = GestionCorreo::LeeConfMail(origen, c.empresa);
        // A missing or incomplete configuration is reported through the returned type, never by a
        // message to the user.
        EXPECT_TRUE(g.textos().isEmpty()) << c.nombre;
        EXPECT_EQ(r.TipoConf, c.tipo) << c.nombre;
        EXPECT_EQ(r.Email, c.email) << c.nombre;
        EXPECT_EQ(r.Smtp, c.smtp) << c.nombre;
        EXPECT_EQ(r.Puerto, c.puerto) << c.nombre;
        EXPECT_EQ(r.Ssl, c.ssl) << c.nombre;
        EXPECT_EQ(r.Outlook, c.outlook) << c.nombre;
        EXPECT_EQ(r.VisMsg, c.visMsg) << c.nombre;
    }
}

// Writes one log row as each kind of party and reads both back. The code passed first lands in
// `empcli` for the call with 1 and leaves `empoper` null; in the payroll call with 0 it lands in
// `empoper`.
TEST_P(GestionCorreoBD, FilaDelRegistroConEmpresaEjercicioYFecha)
{
    ClsCorreo c;
    c.Para = QStringLiteral("uno@ejemplo.es;dos@ejemplo.es");
    // Fifteen characters plus 80 x make 95, more than the log keeps. The apostrophe shows that the
    // text reaches the SQL without breaking the statement.
    c.Asunto = QStringLiteral("Carta de D'Ors ") + QString(80, QLatin1Char('x'));
    c.Adjuntos = QStringList{QStringLiteral("/x/A.PDF")};
    GestionCorreo::GrabaRegistroCorreo(QStringLiteral("B12345678"), 1, false, &c, QString(), modelos(), 7);
    Mmain::Valores().Apli = QStringLiteral("N");
    // An attachment passed as an argument takes the place of the message's own list: this row must
    // hold /x/B.PDF although `c` still carries /x/A.PDF. The empty argument of the first call
    // leaves /x/A.PDF in force.
    GestionCorreo::GrabaRegistroCorreo(QStringLiteral("E00001"), 0, false, &c, QStringLiteral("/x/B.PDF"), modelos(), 3);
    // Descending company order puts the row of company 7 first and that of company 3 second,
    // whatever order the engine would return by itself. The checks and the `MoveNext` below rely
    // on it.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT codemp, ejer, fecha, empcli, empoper, para, asunto, adjuntos, estado, usuario "
                                      "FROM registrocorreo ORDER BY codemp DESC"), ModSQL::Parametros{}, modelos());
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("codemp")].entero(), 7);
    EXPECT_EQ(rs[QStringLiteral("ejer")].entero(), 2021);
    EXPECT_EQ(QvaRCom::NuloAFecha(rs[QStringLiteral("fecha")]), QDate::currentDate());
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("empcli")]), QStringLiteral("B12345678"));
    EXPECT_TRUE(rs[QStringLiteral("empoper")].esNulo());
    // The subject is cut to 64 characters on writing: the 15 of the opening text and 49 of the 80
    // x.
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("asunto")]), (QStringLiteral("Carta de D'Ors ") + QString(80, QLatin1Char('x'))).left(64));
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("adjuntos")]), QStringLiteral("/x/A.PDF"));
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("estado")]), QStringLiteral("1"));
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("usuario")]), QStringLiteral("PUESTO1"));
    rs.MoveNext();
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("empoper")]), QStringLiteral("E00001"));
    EXPECT_EQ(QvaRCom::NuloACadena(rs[QStringLiteral("adjuntos")]), QStringLiteral("/x/B.PDF"));

    // Once start-up has named the computer, the log names it as people know it, not by its key.
    Mmain::Valores().Equipo = ModEncr::ClaveEquipo(QStringLiteral("PC-ANA"));
    ModEncr::EstableceNombrePuesto(QStringLiteral("PC-ANA"));
    // Company 9 isn't used by the two earlier rows, so the query below finds this row alone.
    GestionCorreo::GrabaRegistroCorreo(QStringLiteral("B7"), 1, false, &c, QString(), modelos(), 9);
    // The computer name is state of the whole program, not of the fixture's database. It's cleared
    // before the assertions, because a failed ASSERT leaves the test at once and the name would
    // stay set for later tests.
    ModEncr::EstableceNombrePuesto(QString());
    Recordset r9;
    ModSQL::AbreRs(r9, QStringLiteral("SELECT usuario FROM registrocorreo WHERE codemp = 9"), ModSQL::Parametros{}, modelos());
    ASSERT_FALSE(r9.Eof());
    EXPECT_EQ(QvaRCom::NuloACadena(r9[QStringLiteral("usuario")]), QStringLiteral("PC-ANA"));
}

INSTANTIATE_TEST_SUITE_P(Motores, GestionCorreoBD, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

class GestionCorreoSinBD : public EntornoCorreoPrueba {};

// `SeparaAdjuntos` fills the slots of the shared mail job from a list, in order, and leaves the
// slot after the last file empty.
TEST_P(GestionCorreoSinBD, ListaDeAdjuntos)
{
    GestionCorreo::LimpiaCorreo();
    // A ";" in a file name is part of the name, not a second attachment.
    GestionCorreo::SeparaAdjuntos({QStringLiteral("/a/1.pdf"), QStringLiteral("/a/2_GARCIA; LOPEZ_CARTA347.pdf")});
    // A reference to the one shared job, kept through the next `LimpiaCorreo`. The last check
    // reads the new list through it, so clearing has to work on that same object.
    auto &t = GestionCorreo::Trabajo();
    EXPECT_EQ(t.AdjuntosCorreo[0], QStringLiteral("/a/1.pdf"));
    EXPECT_EQ(t.AdjuntosCorreo[1], QStringLiteral("/a/2_GARCIA; LOPEZ_CARTA347.pdf"));
    EXPECT_EQ(t.AdjuntosCorreo[2], QString());
    GestionCorreo::LimpiaCorreo();
    QStringList muchas;
    // One file more than the job holds: the slots run from 0 to 99, and the file numbered 100 has
    // no place.
    for (int i = 0; i < 101; ++i)
        muchas << QStringLiteral("/a/%1.pdf").arg(i);
    Guion g;
    GestionCorreo::SeparaAdjuntos(muchas);
    // The overflow is shown as a message and doesn't throw. The files that did fit stay in place,
    // as slot 99 shows.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Error: 9. Subíndice fuera del intervalo")});
    EXPECT_EQ(t.AdjuntosCorreo[99], QStringLiteral("/a/99.pdf"));
}

// Runs the real archiver, so it covers the path from the ini settings to a file that opens with
// the expected password and no other.
TEST_P(GestionCorreoSinBD, ProteccionCon7z)
{
    // Without 7z in the path there's nothing to check against, and the test counts as skipped
    // rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty())
        GTEST_SKIP() << "7z no está instalado";
    const QString carpeta = e->raiz() + QStringLiteral("/exporta");
    QDir().mkpath(carpeta);
    const QString pdf = carpeta + QStringLiteral("/_EJEMPLO_CARTA347.pdf");
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 carta");
    f.close();
    // One full run with the given settings. The password goes into the ini through `Encripta`, the
    // form in which the program stores it. The job is cleared and filled again each time because a
    // successful run replaces slot 0 with the archive's path, and the next run has to start from
    // the PDF.
    auto protege = [&](const QString &proteccion, const QString &clave) {
        FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("Proteccion"), proteccion, Mmain::IniKardo());
        FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("Password"), ModEncr::Encripta(clave), Mmain::IniKardo());
        GestionCorreo::LimpiaCorreo();
        GestionCorreo::SeparaAdjuntos({pdf});
        return GestionCorreo::ProtegeAdjuntos(QStringLiteral("B12345678"), QString());
    };
    // 7z's `t` command reads the whole archive without unpacking it, and it ends with 0 only if
    // the password decrypts the content.
    auto abre = [](const QString &archivo, const QString &clave) {
        QProcess p;
        p.start(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + clave, archivo});
        p.waitForFinished(20000);
        return p.exitCode() == 0;
    };
    // The archive sits beside the PDF, with the same base name and .7z in place of .pdf.
    const QString archivo = carpeta + QStringLiteral("/_EJEMPLO_CARTA347.7z");
    // With P the password is the code handed to `ProtegeAdjuntos`, here B12345678; the one in the
    // settings is empty and plays no part.
    ASSERT_TRUE(protege(QStringLiteral("P"), QString()));
    EXPECT_EQ(GestionCorreo::Trabajo().AdjuntosCorreo[0], archivo);
    EXPECT_TRUE(abre(archivo, QStringLiteral("B12345678")));
    EXPECT_FALSE(abre(archivo, QStringLiteral("otra")));

    // With S the common password of the settings is used. The archive of the previous step is
    // still at the same path, so this run also has to replace it: the old one would open only with
    // B12345678. The accent and the space must reach 7z unchanged.
    ASSERT_TRUE(protege(QStringLiteral("S"), QStringLiteral("Común 1")));
    EXPECT_TRUE(abre(archivo, QStringLiteral("Común 1")));

    // Removes the archive of the S run. Otherwise the check that no file exists would fail on a
    // leftover instead of testing this run.
    QFile::remove(archivo);
    ASSERT_TRUE(protege(QStringLiteral("S"), QString()));          // no password: no protection
    EXPECT_EQ(GestionCorreo::Trabajo().AdjuntosCorreo[0], pdf);
    EXPECT_FALSE(QFile::exists(archivo));

    // Points the archiver to a program that doesn't exist. The run must then return false and show
    // exactly one message, so that the caller stops the sending.
    AjustesCorreo::Graba(QStringLiteral("Correo/Archivador"), e->raiz() + QStringLiteral("/no/7z"));
    Guion g;
    EXPECT_FALSE(protege(QStringLiteral("P"), QString()));
    EXPECT_EQ(GestionCorreo::Trabajo().AdjuntosCorreo[0], pdf);    // the PDF is not sent in its place
    EXPECT_EQ(g.textos().size(), 1);
}

// A small shell script takes the place of the mail client and writes down what it was started
// with. The test compares that text byte for byte, then checks that bad jobs never start it.
TEST_P(GestionCorreoSinBD, EntregaAlClienteDeCorreoComoUnMailtoDePartesCodificadas)
{
    const QString guion = e->raiz() + QStringLiteral("/cliente.sh");
    const QString salida = e->raiz() + QStringLiteral("/argumentos.txt");
    // Writes the script with the exit code wanted. It prints each argument on a line of its own,
    // so a link split into two arguments would show up as an extra line.
    auto escribeGuion = [&](int codigo) {
        QFile f(guion);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nexit %2\n")
                    .arg(salida).arg(codigo).toUtf8());
        f.close();
        // The file needs the execute bit to be started as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    escribeGuion(0);
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    const QString carta = e->raiz() + QStringLiteral("/A B;&x.pdf");
    QFile f(carta);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF");
    f.close();
    // The temporary folder differs from run to run and may hold characters that get encoded. It's
    // encoded here as the link should have it, with the slashes kept.
    const QString raiz = QString::fromLatin1(QUrl::toPercentEncoding(e->raiz(), "/"));

    GestionCorreo::LimpiaCorreo();
    auto &t = GestionCorreo::Trabajo();
    t.DestinatariosCorreo[0] = QStringLiteral("uno@ejemplo.es");
    // The blanks at both ends must go, while the quote and the plus are part of the address:
    // they're encoded in the link and kept as they are in `UltimaEntrega`.
    t.DestinatariosCorreo[1] = QStringLiteral(" o'dos+347@ejemplo.es ");
    // Line ends are treated differently in each part. In the subject, CR and LF become one blank
    // each, which gives %20%20; in the body they stay line ends, as %0D%0A.
    t.AsuntoCorreo = QStringLiteral("Cartas; $(id)&bcc=z@ejemplo.es\r\nX: y");
    t.MensajeCorreo = QStringLiteral("Linea 1\r\n?attach=/etc/passwd");
    t.AdjuntosCorreo[0] = carta;
    EXPECT_TRUE(GestionCorreo::EnvioOutlook(ConfCorreo{}));
    // One argument: the mailto, every "?", "&", "=", ";" and line end of the parts encoded.
    EXPECT_EQ(TextoAnsi::LeeArchivo(salida).toUtf8(),
              (QStringLiteral("mailto:uno@ejemplo.es,o%27dos%2B347@ejemplo.es"
                              "?subject=Cartas%3B%20%24%28id%29%26bcc%3Dz%40ejemplo.es%20%20X%3A%20y"
                              "&body=Linea%201%0D%0A%3Fattach%3D%2Fetc%2Fpasswd"
                              "&attach=") + raiz + QStringLiteral("/A%20B%3B%26x.pdf\n")).toUtf8());
    EXPECT_EQ(GestionCorreo::UltimaEntrega().para, QStringLiteral("uno@ejemplo.es;o'dos+347@ejemplo.es"));
    // The same job fails when the program ends with 3, so the result of `EnvioOutlook` depends on
    // the exit code and not just on the start.
    escribeGuion(3);
    EXPECT_FALSE(GestionCorreo::EnvioOutlook(ConfCorreo{}));

    // A hostile address, or an attachment that is no file the program wrote:
    // nothing is handed over.
    const struct { const char *nombre; QString direccion, adjunto; } casos[] = {
        {"parametros en la direccion", QStringLiteral("x@ejemplo.es?attach=/etc/passwd&bcc=z@ejemplo.es"), carta},
        {"opcion del programa", QStringLiteral("--attach"), carta},
        {"lista en una direccion", QStringLiteral("dos@ejemplo.es; rm -rf x"), carta},
        {"salto de linea", QStringLiteral("uno@ejemplo.es\nbcc: z@ejemplo.es"), carta},
        {"adjunto relativo", QStringLiteral("uno@ejemplo.es"), QStringLiteral("A B;&x.pdf")},
        {"adjunto que no existe", QStringLiteral("uno@ejemplo.es"), QStringLiteral("/etc/no-existe.pdf")},
        {"carpeta como adjunto", QStringLiteral("uno@ejemplo.es"), e->raiz()},
    };
    // The script must succeed again. With the exit code 3 left from before, `EnvioOutlook` would
    // return false even if the link had been handed over.
    escribeGuion(0);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A leftover from the earlier delivery would look like a new one, since the file's absence
        // is the proof that the program was not started.
        QFile::remove(salida);
        GestionCorreo::LimpiaCorreo();
        t.DestinatariosCorreo[0] = c.direccion;
        t.AdjuntosCorreo[0] = c.adjunto;
        EXPECT_TRUE(GestionCorreo::EnlaceMailto().isEmpty());
        EXPECT_FALSE(GestionCorreo::EnvioOutlook(ConfCorreo{}));
        EXPECT_FALSE(QFile::exists(salida));
    }
}

// Takes one ClsCorreo through a good send, a repeat, a refused log-in and two faulty set-ups.
// Failures of the conversation with the server return false and go to the log; faults in the data
// throw.
TEST_P(GestionCorreoSinBD, CanalDelSistemaConCopiasOcultasImagenYRegistroDeFallos)
{
    ServidorSmtp::Opciones o;
    o.ofreceStartTls = true;
    ServidorSmtp s(o);
    const QString logo = e->raiz() + QStringLiteral("/logo.png");
    QFile f(logo);
    f.open(QIODevice::WriteOnly);
    f.write("PNG");
    f.close();
    ClsCorreo c;
    // The defaults are checked before any property is set, because the fields below overwrite
    // them.
    EXPECT_EQ(c.Puerto, QStringLiteral("25"));
    EXPECT_TRUE(c.UsarAutentificacion);
    EXPECT_FALSE(c.UsarSSL);
    EXPECT_FALSE(c.AcuseRecibo);
    c.ServidorSMTP = QStringLiteral("127.0.0.1");
    c.Puerto = QString::number(s.puerto());
    c.De = QStringLiteral("emisor@ejemplo.es");
    c.Para = QStringLiteral("uno@ejemplo.es;dos@ejemplo.es");
    c.Asunto = QStringLiteral("Cartas");
    // The reference is written in capitals on purpose: in the sent text it must read cid:,
    // matching the Content-ID of the image part.
    c.Mensaje = QStringLiteral("<img src=\"CID:logo.png\"><p>Texto</p>");
    c.Usuario = QStringLiteral("usuario");
    c.Password = QStringLiteral("secreto");
    c.ImgEmbebida(QStringLiteral("logo.png"), logo);
    ASSERT_TRUE(c.EnviarMail());
    ASSERT_EQ(s.mensajes.size(), 1);
    const QByteArray m = s.mensajes[0];
    // Recipients travel only in the RCPT commands. The To header stays empty, so that none of them
    // can read the addresses of the others.
    EXPECT_TRUE(m.contains("\r\nTo: \r\n"));
    EXPECT_FALSE(m.contains("uno@ejemplo.es"));
    EXPECT_TRUE(s.ordenes.contains(QStringLiteral("RCPT TO: <uno@ejemplo.es>")));
    EXPECT_TRUE(s.ordenes.contains(QStringLiteral("RCPT TO: <dos@ejemplo.es>")));
    EXPECT_TRUE(m.contains("multipart/related"));
    EXPECT_TRUE(m.contains("src=\"cid:logo.png\""));
    EXPECT_TRUE(m.contains("Content-ID: <logo.png>\r\n"));
    // `UsarSSL` is false here, yet the log-in is expected to be encrypted: the server offers
    // STARTTLS and the client has to take it before sending the password.
    EXPECT_TRUE(s.authCifrada);

    // A second message of the same object carries no image of the first.
    ASSERT_TRUE(c.EnviarMail());
    EXPECT_FALSE(s.mensajes.value(1).contains("Content-ID"));

    // A refused log-in: one block in the failure log, nothing shown.
    c.Password = QStringLiteral("mala");
    Guion g;
    EXPECT_FALSE(c.EnviarMail());
    EXPECT_TRUE(g.textos().isEmpty());
    const QStringList lineas = TextoAnsi::LeeArchivo(ClsCorreo::RutaLog()).split(QStringLiteral("\r\n"));
    // Splitting at each CRLF gives date, number, description, an empty line and the piece after
    // the fourth CRLF. A second block would give more than five, so this also shows that the two
    // good sends wrote nothing.
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_TRUE(QDateTime::fromString(lineas[0], QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid());
    EXPECT_EQ(lineas[1], QStringLiteral("Error número: 1"));
    EXPECT_EQ(lineas[2], QStringLiteral("Descripción error: 535 5.7.8 Authentication credentials invalid"));
    EXPECT_EQ(lineas[3], QString());
    EXPECT_FALSE(TextoAnsi::LeeArchivo(ClsCorreo::RutaLog()).contains(QStringLiteral("mala")));

    // Errors while the message is built go to the caller.
    c.Puerto = QStringLiteral("veinticinco");
    EXPECT_THROW(c.EnviarMail(), ErrorCorreo);
    // The port is made valid again so that the missing attachment is the only possible reason for
    // the next exception.
    c.Puerto = QStringLiteral("25");
    c.Adjuntos = QStringList{e->raiz() + QStringLiteral("/no.pdf")};
    EXPECT_THROW(c.EnviarMail(), ErrorCorreo);
}

// The fallback route through `EnvioSmtp`, against a server that speaks TLS from the first byte.
// Unlike the system channel, it puts the recipient in the To header, with the address doubling as
// display name.
TEST_P(GestionCorreoSinBD, RespaldoSmtpConDestinatariosVisiblesYSsl)
{
    ServidorSmtp::Opciones o;
    o.tlsInicial = true;
    ServidorSmtp s(o);
    ClsCorreo c;
    c.ServidorSMTP = QStringLiteral("127.0.0.1");
    c.Puerto = QString::number(s.puerto());
    c.UsarSSL = true;
    c.De = QStringLiteral("emisor@ejemplo.es");
    c.Para = QStringLiteral("uno@ejemplo.es");
    c.Asunto = QStringLiteral("Cartas");
    c.Mensaje = QStringLiteral("<p>Hola</p>");
    c.Usuario = QStringLiteral("usuario");
    c.Password = QStringLiteral("secreto");
    EXPECT_TRUE(GestionCorreo::EnvioSmtp(c));
    ASSERT_EQ(s.mensajes.size(), 1);
    EXPECT_TRUE(s.mensajes[0].contains("To: \"uno@ejemplo.es\" <uno@ejemplo.es>\r\n"));
    EXPECT_TRUE(s.authCifrada);
    // A port that isn't a number throws here too, as it does in `EnviarMail`.
    c.Puerto = QStringLiteral("x");
    EXPECT_THROW(GestionCorreo::EnvioSmtp(c), ErrorCorreo);
}

// A TEST_P suite runs nothing until it's instantiated, so this line is what makes the tests above
// run, once each.
INSTANTIATE_TEST_SUITE_P(SQLite, GestionCorreoSinBD, ::testing::Values(Motor::SQLite), NombreMotor);
