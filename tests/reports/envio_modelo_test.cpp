// Direct filing through the stand-in filing program: the filing code stored in
// exactly the return filed, the receipt moved into the company's documents
// folder, the refusals leaving the return as it was, the one argument the
// program receives, the presenter memory and the window's checks.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/valores_programa.h"
#include "common/consulta_web.h"
#include "reports/envio_modelo.h"
#include "reports/win/frmenviomodelo.h"
#include "reports/win/ventanas_informes.h"
#include "common/ficheros_ejecucion.h"
#include "common/win/frmerror.h"
#include "models/comun/win/ventanas_comunes.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "platform/rutas.h"
#include "support/modelos_prueba.h"
#include "support/proceso_hijo.h"
#include "support/otro_puesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

void escribe(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class EnvioDirecto : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        Mmain::Valores().RutaApp = e->programa();
        instala(KARDO_PRESENTADOR_PRUEBA);
        // The filing program's "c:\qvintow" is the family folder of this workstation.
        casa = qgetenv("HOME");
        qputenv("HOME", e->raiz().toLocal8Bit());
        qputenv("KARDO_ARGUMENTOS", e->familia().toLocal8Bit());
        fichero = QDir(e->raiz()).filePath(QStringLiteral("AEAT/2021/303/2021_303_1T_C_B00000012_TALLERES_LUNA.TXT"));
        // The quarterly return filed and the monthly one of the same number.
        for (const char *mensu : {"T", "M"})
            inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("emp"), 12}, {QStringLiteral("per"), 1},
                                               {QStringLiteral("mensu"), QString::fromLatin1(mensu)},
                                               {QStringLiteral("cif"), QStringLiteral("B00000012")},
                                               {QStringLiteral("list"), QStringLiteral("T")},
                                               {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    }
    void TearDown() override
    {
        qunsetenv("KARDO_ARGUMENTOS");
        qputenv("HOME", casa);
        EntornoComun::TearDown();
    }

    // The filing program of the program folder: one of the two stand-ins.
    void instala(const char *programa)
    {
        const QString destino = EnvioModelo::ProgramaPresentacion();
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(programa), destino));
        QFile(destino).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // What the sends leave in the family folder: their folders and the fixed answer.
    QStringList restos()
    {
        QStringList r = QDir(e->familia()).entryList({QStringLiteral("RespAEAT*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
        r.removeAll(QStringLiteral("RespAEAT.lock"));
        return r;
    }

    EnvioModelo::Envio envio(const QByteArray &orden, int periodo = 1)
    {
        const QString f = periodo == 1 ? fichero : QString(fichero).replace(QStringLiteral("_1T_"), QStringLiteral("_%1T_").arg(periodo));
        escribe(f, orden + "\r\n<T3030202111000></T3030202111000>");
        EnvioModelo::Envio s;
        s.modelo = QStringLiteral("303");
        s.fichero = f;
        s.empresa = 12;
        s.periodo = QString::number(periodo);
        s.cifEmpresa = QStringLiteral("B00000012");
        s.nif = QStringLiteral(" B99999999 ");
        s.nombre = QStringLiteral("ASESORIA LUNA & CIA");
        return s;
    }
    QStringList csv()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM mod303 ORDER BY mensu DESC"), {}, modelos());
        return columna(rs, QStringLiteral("csv"));
    }
    QString recibido() { return QString::fromLocal8Bit(BytesDe(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt")))); }
    QString carpetaDocumentos() { return QDir(e->datos()).filePath(QStringLiteral("QvDoc/B00000012/B00000012")); }

    // While the first question about replacing a code is on screen, the other
    // workstation stores codigo (nullptr: nothing) in the quarterly return.
    static void guardaAlPreguntar(Guion &g, OtroPuesto &otro, const char *codigo)
    {
        auto primera = std::make_shared<bool>(true);
        g.alMostrar = [&otro, codigo, primera](const QString &texto) {
            if (codigo && *primera && texto.contains(QStringLiteral("¿Desea sustituir"))) {
                *primera = false;
                ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE mod303 SET csv = ? WHERE emp = 12 AND mensu = 'T'"),
                                         {QString::fromLatin1(codigo)}));
            }
        };
    }

    QString fichero;
    QByteArray casa;
};

struct Programa {
    const char *nombre;
    const char *ruta;
};
const Programa kProgramas[] = {{"fichero fijo", KARDO_PRESENTADOR_PRUEBA}, {"variable", KARDO_PRESENTADOR_VARIABLE}};

TEST_P(EnvioDirecto, PresentadoGuardaElCsvDeEseModeloYMueveElJustificante)
{
    GuionConDocumentos g;
    // An earlier answer must not be read for this one.
    escribe(EnvioModelo::FicheroRespuesta(), "CSV=ANTIGUO\r\n");
    // A receipt of an earlier send of the same name is replaced.
    escribe(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf")), "viejo");
    EXPECT_TRUE(EnvioModelo::Presenta(envio("ACEPTA 4DK7Q2WXP9ZL3MEN")));

    EXPECT_EQ(csv(), (QStringList{QStringLiteral("4DK7Q2WXP9ZL3MEN"), QString()}));
    const QString recibo = QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf"));
    EXPECT_EQ(BytesDe(recibo), QByteArray("%PDF-1.4 justificante"));
    EXPECT_FALSE(QFileInfo::exists(EnvioModelo::Justificante(fichero)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso terminado")});
    EXPECT_TRUE(g.abiertos.isEmpty());
    // One argument: the presenter NIF with its blanks, the name between quotes, an empty NRC last.
    EXPECT_EQ(recibido(), QStringLiteral("1\n2021%303%") + fichero + QStringLiteral("% B99999999 %\"ASESORIA LUNA & CIA\"%ES%\n"));
}

// Both filing programs are read: the one that answers in the fixed file, and one
// that answers in the folder of the send named in the variable. An answer left
// before the send began is never taken for it, and nothing is left behind for a
// later send.
TEST_P(EnvioDirecto, LosDosProgramasDePresentacionYSoloLaRespuestaDeEsteEnvio)
{
    for (const Programa &p : kProgramas) {
        SCOPED_TRACE(p.nombre);
        instala(p.ruta);
        escribe(EnvioModelo::FicheroRespuesta(), "CSV=DEOTRACOPIA\r\n");
        QStringList carpetas;
        for (const char *orden : {"ACEPTA PRIMERO1", "ACEPTA SEGUNDO2"}) {
            SCOPED_TRACE(orden);
            GuionConDocumentos g;
            // A code the return already keeps is replaced on "Sí" to the question that shows both.
            const bool tenia = !csv().first().isEmpty();
            if (tenia)
                g.responde(ComunI::vbYes);
            EXPECT_TRUE(EnvioModelo::Presenta(envio(orden)));
            ASSERT_EQ(g.textos().size(), tenia ? 2 : 1) << g.textos().join(" | ").toStdString();
            EXPECT_EQ(g.textos().last(), QStringLiteral("Proceso terminado"));
            // The variable is passed to either program: a folder of the family folder.
            const QString carpeta = QString::fromLocal8Bit(BytesDe(QDir(e->familia()).filePath(QStringLiteral("respuesta.txt"))));
            EXPECT_EQ(QFileInfo(carpeta).absolutePath(), QFileInfo(EnvioModelo::FicheroRespuesta()).absolutePath());
            EXPECT_TRUE(QFileInfo(carpeta).fileName().startsWith(QStringLiteral("RespAEAT-"))) << carpeta.toStdString();
            carpetas << carpeta;
            EXPECT_EQ(restos(), QStringList());
        }
        EXPECT_NE(carpetas.at(0), carpetas.at(1));
        EXPECT_EQ(csv(), (QStringList{QStringLiteral("SEGUNDO2"), QString()}));

        // An answer dated before the send: no filing.
        GuionConDocumentos g;
        EXPECT_FALSE(EnvioModelo::Presenta(envio("ANTIGUA TERCERO3")));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Ha habido un error durante el proceso de envío directo")});
        EXPECT_EQ(csv(), (QStringList{QStringLiteral("SEGUNDO2"), QString()}));
        EXPECT_EQ(restos(), QStringList());
    }
}

// A send killed while the filing program runs (the program answered, or not yet):
// meanwhile a second send of the user is refused, also while the killed send's
// filing program still runs; once that has ended the next send stores the code
// that the dead send's answer holds in the dead send's return, or says that it
// is not known to be filed, and reads none of it as its own answer. The program
// may answer after the send was killed (the user finishes the filing later): a
// send refused meanwhile watches that program, and the answer it wrote before it
// ended is the dead send's. An answer that cannot be tied to the dead send (no send
// watched its program, or it appeared once the program had gone: another program
// of the family files through the same file) is that send's only when it names the
// send's file; otherwise the user is asked whether to store its code in that send's
// return, and the answer is kept with the code in the company's documents folder.
TEST_P(EnvioDirecto, UnEnvioMatadoNoDejaSuRespuestaAlSiguiente)
{
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 12}, {QStringLiteral("per"), 2},
                                       {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("cif"), QStringLiteral("B00000012")}});
    // The codes kept in the documents folder, each in its file.
    const auto guardadas = [&] {
        return QDir(carpetaDocumentos()).entryList({QStringLiteral("2021_303_2T_C_B00000012_TALLERES_LUNA_CSV_*.txt")}, QDir::Files);
    };
    const QString interrumpido = QStringLiteral("Un envío anterior (modelo 303, empresa 12, periodo 2) se interrumpió sin que "
                                                "conste como presentado");
    const auto aceptado = [](const char *codigo) {
        return QStringLiteral("Un envío anterior interrumpido (modelo 303, empresa 12, periodo 2) fue aceptado por la AEAT: se "
                              "ha guardado su código seguro de verificación ")
               + QString::fromLatin1(codigo) + QLatin1Char('.');
    };
    struct Caso {
        const Programa &programa;
        const char *orden;
        const char *codigo;   // stored in the dead send's return; empty: none
        QString aviso;
        const char *ajena = nullptr;   // written in the fixed file once the program has gone
        bool vigilado = true;          // sends refused while the program ran
        int respuesta = 0;             // to the question about an answer not tied; 0: not asked
        QString nota = {};             // kept beside the answer in the documents folder; empty: none
    };
    const QString enDocumentos = QStringLiteral("\nLa respuesta se ha guardado en: ") + carpetaDocumentos();
    // The user's "Sí" to a code not tied to the dead send: what is said, and the note kept.
    const auto guardadoPorUsuario = [&](const char *codigo) {
        return QStringLiteral("Se ha guardado el código seguro de verificación ") + QString::fromLatin1(codigo)
               + QStringLiteral(" en la declaración del envío interrumpido (modelo 303, empresa 12, periodo 2).") + enDocumentos;
    };
    const auto nota = [](const char *que, const char *codigo) {
        return QString::fromUtf8(que) + QString::fromLatin1(codigo)
               + QStringLiteral(" (no consta que sea del envío interrumpido: modelo 303, empresa 12, periodo 2)");
    };
    const char *const siGuardado = "CSV guardado por el usuario en la declaración: ";
    const Caso casos[] = {
        {kProgramas[0], "ESPERA MUERTO1", "MUERTO1", aceptado("MUERTO1")},
        {kProgramas[1], "ESPERA MUERTO2", "MUERTO2", aceptado("MUERTO2")},
        // Answered after the kill, while a refused send watched the program.
        {kProgramas[0], "RESPONDE_TARDE TARDE3", "TARDE3", aceptado("TARDE3")},
        {kProgramas[1], "RESPONDE_TARDE TARDE4", "TARDE4", aceptado("TARDE4")},
        // Answered after the kill with no send watching: asked, stored, kept.
        {kProgramas[0], "RESPONDE_TARDE TARDE5", "TARDE5", guardadoPorUsuario("TARDE5"), nullptr, false, ComunI::vbYes,
         nota(siGuardado, "TARDE5")},
        // Naming the dead send's file, the answer is its own.
        {kProgramas[0], "ESPERA_MUDO", "NOMBRA3", aceptado("NOMBRA3"),
         "Fichero 2021_303_2T_C_B00000012_TALLERES_LUNA.TXT presentado\r\nCSV=NOMBRA3\r\n"},
        {kProgramas[0], "ESPERA_MUDO", "", interrumpido + QStringLiteral(": compruebe en la sede de la AEAT si se ha presentado.")},
        // Another program's answer, after the dead send's program had gone.
        {kProgramas[0], "ESPERA_MUDO", "",
         QStringLiteral("El código seguro de verificación AJENO1 no se ha guardado en ninguna declaración: compruebe en la sede "
                        "de la AEAT de qué presentación es.")
             + enDocumentos,
         "Presentaci%C3%B3n realizada\r\nCSV=AJENO1\r\n", true, ComunI::vbNo, nota("CSV no guardado en ninguna declaración: ", "AJENO1")},
        {kProgramas[1], "ESPERA_MUDO", "AJENO2", guardadoPorUsuario("AJENO2"), "CSV=AJENO2\r\n", true, ComunI::vbYes,
         nota(siGuardado, "AJENO2")},
    };
    const QString pid = QDir(e->familia()).filePath(QStringLiteral("espera.pid"));
    const QString responde = QDir(e->familia()).filePath(QStringLiteral("responde"));
    const QString ocupado = QStringLiteral("Ya hay un envío directo en curso en este equipo: espere a que termine y vuelva a "
                                           "intentarlo.");
    // A send of the user refused, with nothing run.
    auto rechazado = [&] {
        GuionConDocumentos g;
        QFile::remove(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt")));
        EXPECT_FALSE(EnvioModelo::Presenta(envio("ACEPTA AJENO")));
        EXPECT_EQ(g.textos(), QStringList{ocupado});
        EXPECT_FALSE(QFileInfo::exists(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt"))));
    };
    // Whether no process holds the sends' lock any more.
    auto libre = [&] {
        const int fd = ::open(QFile::encodeName(EnvioModelo::CerrojoEnvio()).constData(), O_RDWR);
        const bool r = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return r;
    };
    auto codigos = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM mod303 ORDER BY per, mensu DESC"), {}, modelos());
        return columna(rs, QStringLiteral("csv"));
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.orden);
        instala(c.programa.ruta);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET csv = NULL"), modelos());
        QFile::remove(pid);
        QFile::remove(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_2T_C_B00000012_TALLERES_LUNA.pdf")));
        for (const QString &f : guardadas())
            QFile::remove(QDir(carpetaDocumentos()).filePath(f));
        const bool tarde = QByteArray(c.orden).startsWith("RESPONDE_TARDE");
        const EnvioModelo::Envio muerto = envio(c.orden, 2);
        QProcessEnvironment v;
        v.insert(QStringLiteral("KARDO_ENVIO_RAIZ"), e->raiz());
        v.insert(QStringLiteral("KARDO_ENVIO_FICHERO"), muerto.fichero);
        auto hijo = ArrancaHijo(QStringLiteral("EnvioMatado.DISABLED_PresentaHastaQueLoMatan"), v);
        for (int i = 0; i < 600 && !QFileInfo::exists(pid); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(QFileInfo::exists(pid));
        // The other send is running: this one is refused and runs nothing.
        if (c.vigilado)
            rechazado();
        // Its filing program outlives it: still refused, since that program may
        // still answer in the fixed file.
        MataHijo(*hijo);
        if (c.vigilado)
            rechazado();
        if (tarde)
            escribe(responde, "");
        else
            ::kill(pid_t(BytesDe(pid).toLongLong()), SIGKILL);
        // Seen free once: the watch of a refused send may take it right after.
        bool suelto = libre();
        for (int i = 0; i < 400 && !suelto; ++i) {
            QTest::qWait(50);
            suelto = libre();
        }
        ASSERT_TRUE(suelto);
        EnvioModelo::EsperaVigilancia();
        QFile::remove(responde);
        EXPECT_FALSE(restos().isEmpty());
        if (c.ajena)
            escribe(EnvioModelo::FicheroRespuesta(), c.ajena);

        GuionConDocumentos g;
        if (c.respuesta)
            g.responde(c.respuesta);
        EXPECT_FALSE(EnvioModelo::Presenta(envio("MUDO")));
        QStringList esperados;
        if (c.respuesta) {
            const QString codigo = c.nota.section(QLatin1String(": "), 1).section(QLatin1Char(' '), 0, 0);
            esperados << interrumpido
                             + QStringLiteral(".\r\nDespués apareció en el fichero de respuesta el código seguro de verificación ")
                             + codigo
                             + QStringLiteral(", que no consta que sea de ese envío (otro programa puede responder en el mismo "
                                              "fichero).\r\n\r\n¿Guardar este código en esa declaración?");
        }
        esperados << c.aviso << QStringLiteral("Ha habido un error durante el proceso de envío directo");
        EXPECT_EQ(g.textos(), esperados) << g.textos().join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(codigos(), (QStringList{QString(), QString(), QString::fromLatin1(c.codigo)}));
        // The receipt of a program that answered, once its code was stored.
        EXPECT_EQ(QFileInfo::exists(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_2T_C_B00000012_TALLERES_LUNA.pdf"))),
                  QByteArray(c.orden).startsWith("ESPERA ") || tarde);
        // An answer not tied is kept with its code, whatever the user said.
        if (!c.nota.isEmpty()) {
            const QString codigo = c.nota.section(QLatin1String(": "), 1).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(guardadas(), QStringList{QStringLiteral("2021_303_2T_C_B00000012_TALLERES_LUNA_CSV_") + codigo
                                               + QStringLiteral(".txt")});
            const QByteArray kept = BytesDe(QDir(carpetaDocumentos()).filePath(guardadas().value(0)));
            EXPECT_TRUE(kept.contains("CSV=" + codigo.toLatin1()));
            EXPECT_TRUE(kept.contains(c.nota.toLatin1())) << kept.toStdString();
        } else {
            EXPECT_EQ(guardadas(), QStringList());
        }
        EXPECT_EQ(restos(), QStringList());
    }

    // The folder of an earlier version's send holds a code and names no return: shown.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET csv = NULL"), modelos());
    escribe(QDir(e->familia()).filePath(QStringLiteral("RespAEAT-Ab12Cd/RespAEAT.txt")), "CSV=SINDUENO\r\n");
    GuionConDocumentos g;
    EXPECT_TRUE(EnvioModelo::Presenta(envio("ACEPTA NUEVO")));
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Un envío anterior interrumpido devolvió el código seguro de verificación "
                                                      "SINDUENO, pero no consta de qué declaración era; anótelo."),
                                       QStringLiteral("Proceso terminado")}));
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("NUEVO"), QString(), QString()}));
    EXPECT_EQ(restos(), QStringList());
}

// A filing whose return was deleted while it was being filed: the code is shown and
// the agency's answer and the receipt are kept in the company's documents folder.
TEST_P(EnvioDirecto, UnCodigoSinDeclaracionSeMuestraYSeGuardaLaRespuesta)
{
    GuionConDocumentos g;
    EXPECT_FALSE(EnvioModelo::Presenta(envio("ACEPTA HUERFANO7", 3)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral(
                              "La AEAT ha aceptado la presentación (modelo 303, empresa 12, periodo 3), pero la declaración ya "
                              "no está en la base de datos: el código seguro de verificación HUERFANO7 no se ha guardado en "
                              "ninguna declaración; anótelo.\nLa respuesta de la AEAT y el justificante se han guardado en: ")
                          + carpetaDocumentos()});
    EXPECT_EQ(BytesDe(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_3T_C_B00000012_TALLERES_LUNA.pdf"))),
              QByteArray("%PDF-1.4 justificante"));
    const QByteArray respuesta = BytesDe(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_3T_C_B00000012_TALLERES_LUNA_CSV_HUERFANO7.txt")));
    EXPECT_TRUE(respuesta.startsWith("Presentaci%C3%B3n realizada\r\nCSV=HUERFANO7\r\n")) << respuesta.toStdString();
    EXPECT_TRUE(respuesta.contains("HUERFANO7 (modelo 303, empresa 12, periodo 3)"));
    EXPECT_EQ(csv(), (QStringList{QString(), QString()}));
    EXPECT_EQ(restos(), QStringList());
}

// A return that already keeps a filing code (another workstation filed it too) keeps
// it unless the user, shown both codes, says to replace it; the code left out is kept
// in the company's documents folder, for the user alone. A code stored while the
// question is on screen is asked about again.
TEST_P(EnvioDirecto, UnCodigoYaGuardadoNoSeSustituyeSinPreguntar)
{
    const QString base = QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA");
    const QString nuevo = QStringLiteral("4DK7Q2WXP9ZL3MEN");
    struct Caso {
        const char *nombre;
        QList<int> respuestas;
        const char *entretanto;   // stored by the other workstation during the first question
        const char *queda;        // the code the return keeps
        const char *aparte;       // the code kept in the documents folder
        bool presentado;
    };
    const Caso casos[] = {
        {"sustituye", {ComunI::vbYes}, nullptr, "4DK7Q2WXP9ZL3MEN", "ANTERIOR1", true},
        {"conserva", {ComunI::vbNo}, nullptr, "ANTERIOR1", "4DK7Q2WXP9ZL3MEN", false},
        {"otro entretanto", {ComunI::vbYes, ComunI::vbNo}, "TERCERO3", "TERCERO3", "4DK7Q2WXP9ZL3MEN", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(carpetaDocumentos()).removeRecursively();
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE mod303 SET csv = 'ANTERIOR1' WHERE emp = 12 AND mensu = 'T'")))
            << otro.error().toStdString();
        GuionConDocumentos g;
        for (int r : c.respuestas)
            g.responde(r);
        guardaAlPreguntar(g, otro, c.entretanto);
        EXPECT_EQ(EnvioModelo::Presenta(envio("ACEPTA " + nuevo.toLatin1())), c.presentado);
        EXPECT_EQ(csv(), (QStringList{QString::fromLatin1(c.queda), QString()}));
        const QStringList preguntas = g.textos().filter(QStringLiteral("¿Desea sustituir"));
        ASSERT_EQ(preguntas.size(), c.respuestas.size()) << g.textos().join(" | ").toStdString();
        EXPECT_EQ(preguntas.first(), QStringLiteral("La declaración (modelo 303, empresa 12, periodo 1) ya tiene guardado el "
                                                    "código seguro de verificación ANTERIOR1, y esta presentación ha devuelto "
                                                    "el código ")
                                         + nuevo
                                         + QStringLiteral(".\r\n\r\n¿Desea sustituir el código guardado por el nuevo? El que no "
                                                          "quede en la declaración se guarda en la carpeta de documentos de la "
                                                          "empresa."));
        if (c.entretanto) {
            EXPECT_TRUE(preguntas.last().contains(QStringLiteral("verificación ") + QString::fromLatin1(c.entretanto)));
        }
        EXPECT_EQ(g.textos().contains(QStringLiteral("Proceso terminado")), c.presentado) << g.textos().join(" | ").toStdString();
        // The code left out, in the documents folder, readable by the user alone.
        const QString aparte = QString::fromLatin1(c.aparte);
        const QString nota = QDir(carpetaDocumentos())
                                 .filePath(base + QStringLiteral("_CSV_") + aparte + QStringLiteral(".txt"));
        EXPECT_TRUE(BytesDe(nota).contains(aparte.toLatin1())) << nota.toStdString();
        EXPECT_EQ(QFileInfo(nota).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                     | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(restos(), QStringList());
    }
}

// Every code left out of a return is kept in a file of its own: a send killed at the
// question leaves its code to the next send, which keeps it aside; a later send of
// the same return that leaves out another code (or, on "Sí", the stored one) keeps
// that one too, and the first stays. Another workstation stores its code while the
// last question is on screen: asked again, and every code is still somewhere.
TEST_P(EnvioDirecto, CadaCodigoQueQuedaFueraTieneSuFichero)
{
    const QString base = QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA");
    struct Caso {
        const char *nombre;
        QList<int> respuestas;    // to the question of the third send
        const char *entretanto;   // stored by the other workstation during that question
        const char *queda;        // the code the return keeps
        QStringList aparte;       // the codes kept in the documents folder
    };
    const Caso casos[] = {
        {"conserva", {ComunI::vbNo}, nullptr, "AAA1", {"BBB2", "CCC3"}},
        {"sustituye", {ComunI::vbYes}, nullptr, "CCC3", {"AAA1", "BBB2"}},
        {"otro puesto entretanto", {ComunI::vbYes, ComunI::vbNo}, "DDD4", "DDD4", {"BBB2", "CCC3"}},
    };
    // The files of the user alone, whatever the process's mask.
    const mode_t mascara = ::umask(022);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(carpetaDocumentos()).removeRecursively();
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE mod303 SET csv = 'AAA1' WHERE emp = 12 AND mensu = 'T'")))
            << otro.error().toStdString();

        // The first send killed at the question: what it leaves is its folder as it was then.
        const QString copia = QDir(e->raiz()).filePath(QStringLiteral("matado"));
        QDir(copia).removeRecursively();
        struct Matado {};
        {
            GuionConDocumentos g;
            g.alMostrar = [&](const QString &texto) {
                if (!texto.contains(QStringLiteral("¿Desea sustituir")))
                    return;
                for (const QString &r : restos()) {
                    const QDir d(QDir(e->familia()).filePath(r));
                    QDir().mkpath(QDir(copia).filePath(r));
                    for (const QString &f : d.entryList(QDir::Files))
                        QFile::copy(d.filePath(f), QDir(QDir(copia).filePath(r)).filePath(f));
                }
                throw Matado{};
            };
            EXPECT_THROW(EnvioModelo::Presenta(envio("ACEPTA BBB2")), Matado);
        }
        ASSERT_EQ(QDir(copia).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        for (const QString &r : QDir(copia).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QDir().rename(QDir(copia).filePath(r), QDir(e->familia()).filePath(r)));

        // The next send recovers BBB2; the return keeps AAA1; BBB2 kept aside.
        {
            GuionConDocumentos g;
            g.responde(ComunI::vbNo);
            EXPECT_FALSE(EnvioModelo::Presenta(envio("MUDO")));
            EXPECT_TRUE(g.contiene(QStringLiteral("el código BBB2 de esta presentación se ha guardado en: ") + carpetaDocumentos()))
                << g.textos().join(" | ").toStdString();
        }
        // A third send of the same return with another code.
        GuionConDocumentos g;
        for (int r : c.respuestas)
            g.responde(r);
        guardaAlPreguntar(g, otro, c.entretanto);
        EnvioModelo::Presenta(envio("ACEPTA CCC3"));
        EXPECT_EQ(g.textos().filter(QStringLiteral("¿Desea sustituir")).size(), c.respuestas.size());
        EXPECT_EQ(csv(), (QStringList{QString::fromLatin1(c.queda), QString()}));

        // Each code left out in its own file, named by it, for the user alone.
        for (const QString &codigo : c.aparte) {
            const QString f = QDir(carpetaDocumentos()).filePath(base + QStringLiteral("_CSV_") + codigo + QStringLiteral(".txt"));
            EXPECT_TRUE(BytesDe(f).contains(codigo.toLatin1())) << f.toStdString();
        }
        // The agency's answers kept whole, with their codes.
        for (const char *codigo : {"BBB2", "CCC3"}) {
            if (!c.aparte.contains(QLatin1String(codigo)))
                continue;
            const QString f = QDir(carpetaDocumentos()).filePath(base + QStringLiteral("_CSV_") + QLatin1String(codigo) + QStringLiteral(".txt"));
            EXPECT_TRUE(BytesDe(f).startsWith("Presentaci%C3%B3n realizada\r\nCSV=" + QByteArray(codigo) + "\r\n"))
                << BytesDe(f).toStdString();
        }
        for (const QFileInfo &f : QDir(carpetaDocumentos()).entryInfoList({base + QStringLiteral("_*.txt")}, QDir::Files))
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                         | QFileDevice::WriteOther),
                      QFileDevice::Permissions())
                << f.fileName().toStdString();
        EXPECT_EQ(restos(), QStringList());
    }
    ::umask(mascara);
}

TEST_P(EnvioDirecto, LasRespuestasSinCodigoNoTocanElModelo)
{
    struct Caso {
        const char *orden;
        const char *mensaje;   // empty: the answer page is opened
    };
    const Caso casos[] = {
        {"RECHAZA Error 1234: la declaracion ya ha sido presentada", ""},
        {"CERTIFICADO", "No ha seleccionado un certificado autorizado"},
        {"MUDO", "Ha habido un error durante el proceso de envío directo"},
        // The code on a line other than the last is not taken.
        {"CSV_NO_ULTIMA", ""},
        // An empty or malformed code is no filing.
        {"ACEPTA", "La presentación no ha devuelto un código seguro de verificación válido: el modelo no consta como "
                   "presentado. Compruebe en la sede de la AEAT si se ha presentado."},
        {"ACEPTA AB CD<1>", "La presentación no ha devuelto un código seguro de verificación válido: el modelo no consta "
                            "como presentado. Compruebe en la sede de la AEAT si se ha presentado."},
    };
    for (const Programa &p : kProgramas)
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(p.nombre) + " " + c.orden);
        instala(p.ruta);
        GuionConDocumentos g;
        EXPECT_FALSE(EnvioModelo::Presenta(envio(c.orden)));
        EXPECT_EQ(csv(), (QStringList{QString(), QString()}));
        if (*c.mensaje) {
            EXPECT_EQ(g.textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(g.abiertos.isEmpty());
        } else {
            EXPECT_TRUE(g.textos().isEmpty());
            EXPECT_EQ(g.abiertos, QStringList{QFileInfo(fichero).absolutePath() + QStringLiteral("/2021_303_1T_C_B00000012_TALLERES_LUNA.html")});
        }
        EXPECT_FALSE(QFileInfo::exists(carpetaDocumentos()));
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT list, bloqueo FROM mod303 WHERE mensu = 'T'"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("list")), QStringList{QStringLiteral("T")});
    EXPECT_EQ(columna(rs, QStringLiteral("bloqueo")), QStringList{QStringLiteral("S")});
}

TEST_P(EnvioDirecto, CsvEnMinusculasYSinProgramaDePresentacion)
{
    {
        GuionConDocumentos g;
        EXPECT_TRUE(EnvioModelo::Presenta(envio("ACEPTA_MINUSCULAS ab12cd")));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
    }
    {
        // A value that would move the program's fields is refused before anything runs.
        GuionConDocumentos g;
        EnvioModelo::Envio s = envio("ACEPTA OTRO");
        s.nombre = QStringLiteral("LUNA \"%\" CIA");
        EXPECT_FALSE(EnvioModelo::Presenta(s));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Los datos del presentador no pueden llevar los caracteres % ni comillas.")});
    }
    {
        GuionConDocumentos g;
        QFile::remove(EnvioModelo::ProgramaPresentacion());
        EXPECT_FALSE(EnvioModelo::Presenta(envio("ACEPTA OTRO")));
        EXPECT_TRUE(g.contiene(QStringLiteral("Ha habido un error durante el proceso de envío directo")));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
    }
}

TEST_P(EnvioDirecto, NominaCasaTambienElRegimen)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    for (const char *reg : {"A", "B"})
        inserta(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                           {QStringLiteral("emp"), 5}, {QStringLiteral("reg"), QString::fromLatin1(reg)},
                                           {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    EnvioModelo::Envio s;
    s.modelo = QStringLiteral("111");
    s.fichero = QStringLiteral("/x/2021_111_2T_N_B1.TXT");
    s.empresa = 5;
    s.periodo = QStringLiteral("2");
    EXPECT_EQ(EnvioModelo::GuardaCsv(s, QStringLiteral("XYZ")), EnvioModelo::Guardado::Hecho);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM mod111 ORDER BY reg"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("csv")), (QStringList{QStringLiteral("XYZ"), QString()}));
}

TEST_P(EnvioDirecto, VentanaPideElPresentadorYLoRecuerda)
{
    GuionConDocumentos g;
    envio("ACEPTA Q1W2E3");
    FrmEnvioModelo w;
    w.Modelo = QStringLiteral("303");
    w.Fichero = fichero;
    w.Empresa = 12;
    w.Periodo = QStringLiteral("1");
    w.CifEmpresa = QStringLiteral("B00000012");
    w.show();
    EXPECT_EQ(w.CmbIdioma->currentText(), QStringLiteral("ES"));
    w.TxtNif->setText(QStringLiteral("   "));
    w.Tnom->setText(QStringLiteral("ASESORIA"));
    EXPECT_FALSE(w.Envia());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe cumplimentar los datos del presentador.")});
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(csv().first(), QString());

    g.limpia();
    w.TxtNif->setText(QStringLiteral("B99999999"));
    w.CmbIdioma->setCurrentIndex(2);
    EXPECT_EQ(w.lblIdioma->text(), QStringLiteral("Catalán"));
    w.txtNRC->setText(QStringLiteral("0123456789ABCDEF012345"));
    const QString captura = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!captura.isEmpty())
        w.grab().save(captura + QStringLiteral("/FrmEnvioModelo.png"));
    EXPECT_TRUE(w.Envia());
    EXPECT_EQ(csv().first(), QStringLiteral("Q1W2E3"));
    EXPECT_TRUE(recibido().endsWith(QStringLiteral("%\"ASESORIA\"%CA%0123456789ABCDEF012345\n")));
    // Without the filing program: one message, where it was looked for; nothing stored.
    g.limpia();
    QFile::remove(EnvioModelo::ProgramaPresentacion());
    EXPECT_FALSE(w.Envia());
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se encuentra el programa de presentación \"ZezovUzirevu.exe\"")));
    EXPECT_TRUE(g.contiene(QDir::toNativeSeparators(EnvioModelo::ProgramaPresentacion())));
    EXPECT_EQ(csv().first(), QStringLiteral("Q1W2E3"));
    EXPECT_TRUE(w.isEnabled());
    // The next opening brings the presenter back.
    FrmEnvioModelo otra;
    EXPECT_EQ(otra.TxtNif->text(), QStringLiteral("B99999999"));
    EXPECT_EQ(otra.Tnom->text(), QStringLiteral("ASESORIA"));
    EXPECT_TRUE(otra.txtNRC->text().isEmpty());
}

TEST_P(EnvioDirecto, InformativasY2020PorLaPaginaDePresentacionBasica)
{
    GuionConDocumentos g;
    envio("ACEPTA NOSEUSA");
    FrmEnvioModelo w;
    w.TxtNif->setText(QStringLiteral("B99999999"));
    w.Tnom->setText(QStringLiteral("ASESORIA <A&B>"));
    w.Modelo = QStringLiteral("347");
    w.Fichero = fichero;
    EXPECT_FALSE(w.Envia());
    // The 2020 edition has no filing program: the periodic return goes through the page too.
    Edition::establece(Edition(2020));
    w.Modelo = QStringLiteral("303");
    EXPECT_FALSE(w.Envia());
    // The periodic return's page is a new private file of the user's page folder.
    ASSERT_EQ(g.abiertos.size(), 2);
    EXPECT_EQ(QFileInfo(g.abiertos.first()).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("EnvioDirecto347-")));
    EXPECT_EQ(QFileInfo(g.abiertos.last()).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(g.abiertos.last()).fileName().startsWith(QStringLiteral("EnvioDirecto303-")));
    EXPECT_TRUE(QString::fromLatin1(BytesDe(g.abiertos.last())).contains(QStringLiteral("value=\"ASESORIA &lt;A&amp;B&gt;\"")));
    // A second filing does not write over the page a browser may still be posting.
    const QString primera = g.abiertos.last();
    EXPECT_FALSE(w.Envia());
    EXPECT_NE(g.abiertos.last(), primera);
    EXPECT_TRUE(QFileInfo::exists(primera));
    // A file that cannot be read: a message and no page.
    g.limpia();
    const int abiertas = int(g.abiertos.size());
    w.Fichero = QDir(e->raiz()).filePath(QStringLiteral("AEAT/no_existe.TXT"));
    EXPECT_FALSE(w.Envia());
    EXPECT_EQ(int(g.abiertos.size()), abiertas);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se puede leer el fichero de la declaración: ") + w.Fichero});
    EXPECT_FALSE(QFileInfo::exists(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt"))));
    EXPECT_EQ(csv(), (QStringList{QString(), QString()}));
    Edition::establece(Edition(2021));
}

TEST_P(EnvioDirecto, VentanaSigueLaPaginaDeSuDescriptor)
{
    // A made-up model files as its descriptor says: an informative statement's page,
    // the 390's page, or the filing program.
    using P = PresentacionDirecta::Pagina;
    const struct {
        P pagina;
        const char *lev;   // the page's LEV; none: the filing program runs
    } casos[] = {{P::Informativa, "100000000000"}, {P::Resumen390, "000000000000"}, {P::Periodica, nullptr}};
    const QString argumentos = QDir(e->familia()).filePath(QStringLiteral("argumentos.txt"));
    for (int i = 0; i < 3; ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(i);
        ModeloFiscal m;
        m.envio.pagina = c.pagina;
        const ModeloInventado inv(m, i);
        QFile::remove(argumentos);
        escribe(fichero, "CERTIFICADO\r\n");
        GuionConDocumentos g;
        FrmEnvioModelo w;
        w.Modelo = inv.codigo();
        w.Fichero = fichero;
        w.Empresa = 12;
        w.Periodo = QStringLiteral("1");
        w.CifEmpresa = QStringLiteral("B00000012");
        w.TxtNif->setText(QStringLiteral("B99999999"));
        w.Tnom->setText(QStringLiteral("ASESORIA"));
        EXPECT_FALSE(w.Envia());
        if (!c.lev) {
            EXPECT_TRUE(recibido().contains(QLatin1Char('%') + inv.codigo() + QLatin1Char('%')));
            EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No ha seleccionado un certificado autorizado")});
            EXPECT_TRUE(g.abiertos.isEmpty());
            continue;
        }
        EXPECT_FALSE(QFileInfo::exists(argumentos));
        ASSERT_EQ(g.abiertos.size(), 1);
        EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("EnvioDirecto") + inv.codigo()));
        const QString pagina = QString::fromLatin1(BytesDe(g.abiertos.first()));
        EXPECT_TRUE(pagina.contains(QStringLiteral("name=\"HID\" value=\"INF1") + inv.codigo() + QStringLiteral("A\"")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("name=\"LEV\" value=\"") + QLatin1String(c.lev) + QLatin1Char('"')));
    }
}

TEST_P(EnvioDirecto, DesdeLaRelacionDelFicheroHastaElCsv)
{
    // The result list of a one-company 303 run, its send link, the filing window.
    GuionConDocumentos g;
    envio("ACEPTA 9ZX8CV7BN6");
    VentanasComunes::Instala();
    VentanasInformes::Instala();
    ComunI::IniciaRelacion(QStringLiteral("303"));
    ComunI::AnadeRelacion(fichero);
    bool enviado = false;
    alAparecer<Frmerror>([&](Frmerror *f) {
        EXPECT_TRUE(f->FraDirecto->isVisible());
        alAparecer<FrmEnvioModelo>([&](FrmEnvioModelo *w) {
            EXPECT_EQ(w->Modelo, QStringLiteral("303"));
            EXPECT_EQ(w->Fichero, fichero);
            EXPECT_EQ(w->Empresa, 12);
            EXPECT_EQ(w->Periodo, QStringLiteral("1"));
            EXPECT_EQ(w->CifEmpresa, QStringLiteral("B00000012"));
            w->TxtNif->setText(QStringLiteral("B99999999"));
            w->Tnom->setText(QStringLiteral("ASESORIA"));
            w->CmdEnvio->click();
            enviado = true;
            w->CmdCancelar->click();
            f->close();
        });
        f->Envia();
    });
    ComunI::MuestraRelacion(QStringLiteral("303"), fichero, true, 12, QStringLiteral("B00000012"), 1);
    EXPECT_TRUE(enviado);
    EXPECT_EQ(csv(), (QStringList{QStringLiteral("9ZX8CV7BN6"), QString()}));
    EXPECT_TRUE(QFileInfo::exists(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf"))));
    EXPECT_TRUE(g.contiene(QStringLiteral("Proceso terminado")));
    AccionesPrincipal::Quita(QStringLiteral("FrmEnvioModelo"));
}

INSTANTIATE_TEST_SUITE_P(Motores, EnvioDirecto, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The child of UnEnvioMatadoNoDejaSuRespuestaAlSiguiente: a send of the second
// quarter on the parent's workstation, killed by the parent while the filing
// program runs. It needs no database: nothing is stored before the program ends.
TEST(EnvioMatado, DISABLED_PresentaHastaQueLoMatan)
{
    const QString raiz = qEnvironmentVariable("KARDO_ENVIO_RAIZ");
    ASSERT_FALSE(raiz.isEmpty());
    Rutas::EstableceRaiz(raiz);
    Edition::establece(Edition(2021));
    ValoresPrograma &v = Mmain::Valores();
    v.RutaApp = raiz + QStringLiteral("/qvintow/kardo");
    v.Apli = QStringLiteral("C");
    EnvioModelo::Envio s;
    s.modelo = QStringLiteral("303");
    s.fichero = qEnvironmentVariable("KARDO_ENVIO_FICHERO");
    s.empresa = 12;
    s.periodo = QStringLiteral("2");
    s.cifEmpresa = QStringLiteral("B00000012");
    s.nif = QStringLiteral("B99999999");
    s.nombre = QStringLiteral("ASESORIA");
    EnvioModelo::Presenta(s);
}

}
