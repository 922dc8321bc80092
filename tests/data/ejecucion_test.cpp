/*
 * Checks the two ways of running a program, Ejecucion::EjecutaYEspera and
 * Mutilidades::EjecutaProceso, side by side, along with opening documents and choosing folders.
 * Real shell commands supply exit codes, crashes and output files. Guion stands in for the user
 * interface: it records what would be shown and hands back scripted answers, and GuionEventos adds
 * records of its own. Each Guion is created before the calls it has to observe.
 */
#include "data/edition.h"
#include "data/ejecucion.h"
#include "support/guion.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The scripted seam, counting the event passes of the wait loop.
class GuionEventos : public Guion {
public:
    void procesaEventos() override { ++pasadas; }
    // The document is not opened: its path is noted and the answer is whatever abre holds, so a
    // test can play a desktop with no suitable program.
    bool abreDocumento(const QString &ruta) override
    {
        abiertos << ruta;
        return abre;
    }
    // Notes the flags, then lets the overload that takes just a title supply the scripted answer.
    QString eligeCarpeta(const QString &titulo, int opciones, bool raizRed) override
    {
        banderas << qMakePair(opciones, raizRed);
        return Guion::eligeCarpeta(titulo);
    }
    using Guion::eligeCarpeta;
    int pasadas = 0;
    bool abre = true;
    QStringList abiertos;
    QList<QPair<int, bool>> banderas;
};

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// text.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

// Both launchers return false for a missing program but report it differently: one as a system
// notice with the whole command line, the other as a titled message.
TEST(Ejecucion, ProgramaQueFaltaAvisaYDevuelveFalse)
{
    {
        Guion g;
        EXPECT_FALSE(Ejecucion::EjecutaYEspera(QStringLiteral("/no/existe/aeat.exe -x"), 1));
        // Stops the test here if nothing was shown, since reading at(0) of an empty list is not
        // valid.
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).clase, Mostrado::Sistema);
        EXPECT_EQ(g.mostrados().at(0).texto,
                  QStringLiteral("El programa: /no/existe/aeat.exe -x NO puede ser Ejecutado NO EXISTE."));
        EXPECT_EQ(g.mostrados().at(0).codigo, 64);
    }
    {
        Guion g;
        EXPECT_FALSE(Mutilidades::EjecutaProceso(QStringLiteral("/no/existe/envio"),
                                                 {QStringLiteral("a")}));
        ASSERT_EQ(g.mostrados().size(), 1);
        const Mostrado &m = g.mostrados().at(0);
        EXPECT_EQ(m.clase, Mostrado::Mensaje);
        EXPECT_EQ(m.titulo, QStringLiteral("Ejecución Batch"));
        // Just the bits under 0x70 are compared, so other bits of codigo may differ without
        // failing the test.
        EXPECT_EQ(m.codigo & 0x70, 0x10);
        // The first line shows the last part of the path, "envio", and the second the full path
        // that was tried.
        EXPECT_EQ(m.texto, QStringLiteral("El programa \"envio\" no ha podido ser lanzado con éxito.\n"
                                          "Se ha buscado en: /no/existe/envio\n"
                                          "Asegúrese que el programa existe o el path es correcto."));
    }
    {
        Guion g;
        // A command of blanks names no program, and it must end in the same message and false.
        EXPECT_FALSE(Mutilidades::EjecutaProceso(QStringLiteral("   ")));
        EXPECT_TRUE(g.contiene(QStringLiteral("no ha podido ser lanzado")));
    }
}

TEST(Ejecucion, ResultadoSegunComoTermina)
{
    // Ended by itself: true, with its exit code; crashed: false; never a message.
    struct Caso { QStringList argumentos; bool resultado; int codigo; };
    // The third command makes the shell kill itself with a signal; it leaves no exit code, and -1
    // is expected instead. An exit code of 3 still counts as success, because the result tells how
    // the program ended, not what it answered.
    const Caso casos[] = {
        {{QStringLiteral("-c"), QStringLiteral("exit 0")}, true, 0},
        {{QStringLiteral("-c"), QStringLiteral("exit 3")}, true, 3},
        {{QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")}, false, -1},
    };
    for (const Caso &c : casos) {
        Guion g;
        // 99 is none of the expected codes, so a launcher that left the variable untouched would
        // be noticed. It is set again before the second launcher for the same reason.
        int codigo = 99;
        EXPECT_EQ(Ejecucion::EjecutaYEspera(QStringLiteral("/bin/sh"), c.argumentos, 1, &codigo),
                  c.resultado) << c.argumentos.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(codigo, c.codigo);
        codigo = 99;
        EXPECT_EQ(Mutilidades::EjecutaProceso(QStringLiteral("/bin/sh"), c.argumentos, &codigo),
                  c.resultado);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
    Guion g;
    EXPECT_TRUE(Ejecucion::EjecutaYEspera(QStringLiteral("/bin/true")));
    EXPECT_TRUE(Mutilidades::EjecutaProceso(QStringLiteral("/bin/true")));
    EXPECT_TRUE(Mutilidades::EjecutaProceso(QStringLiteral("/bin/false")));   // ended, code 1
}

TEST(Ejecucion, ArgumentosLleganSinCambios)
{
    QTemporaryDir dir;
    const QString salida = dir.filePath(QStringLiteral("arg con espacio.txt"));
    const QString raro = QStringLiteral("a b \"c\" 'd' $HOME; `x` \\ ñ & | >");
    // After -c and the script, "sh" becomes $0, raro $1 and salida $2. The script writes $1 with
    // no line end, so the file holds exactly the argument received.
    const QStringList args{QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$2\""),
                           QStringLiteral("sh"), raro, salida};
    Guion g;
    ASSERT_TRUE(Ejecucion::EjecutaYEspera(QStringLiteral("/bin/sh"), args));
    EXPECT_EQ(QString::fromUtf8(lee(salida)), raro);
    // Without this, the file left by the first launcher could pass for the output of the second.
    QFile::remove(salida);
    ASSERT_TRUE(Mutilidades::EjecutaProceso(QStringLiteral("/bin/sh"), args));
    EXPECT_EQ(QString::fromUtf8(lee(salida)), raro);

    // A fixed command line is split as a command line: the quoted part is one argument.
    int codigo = -1;
    // Split properly this is sh, -c and "exit 4". Cut at each blank, the shell would run a bare
    // exit with 4 as its $0 and end with code 0.
    EXPECT_TRUE(Mutilidades::EjecutaProceso(QStringLiteral("/bin/sh -c \"exit 4\""), &codigo));
    EXPECT_EQ(codigo, 4);
}

// EjecutaYEspera keeps processing events while it waits, whereas EjecutaProceso waits without a
// single pass.
TEST(Ejecucion, EsperaConEventosOCongelada)
{
    GuionEventos g;
    // The sleep keeps the program alive long enough for the wait loop to go round at least once.
    ASSERT_TRUE(Ejecucion::EjecutaYEspera(QStringLiteral("/bin/sh"),
                                          {QStringLiteral("-c"), QStringLiteral("sleep 0.3")}));
    EXPECT_GT(g.pasadas, 0);
    g.pasadas = 0;
    ASSERT_TRUE(Mutilidades::EjecutaProceso(QStringLiteral("/bin/sh"),
                                            {QStringLiteral("-c"), QStringLiteral("sleep 0.3")}));
    EXPECT_EQ(g.pasadas, 0);
}

TEST(Ejecucion, DocumentosCarpetasYModoDesarrollo)
{
    GuionEventos g;
    EXPECT_TRUE(Mutilidades::AbreDocumento(QStringLiteral("https://www.agencia.example/"), 3));
    EXPECT_EQ(g.abiertos, QStringList{QStringLiteral("https://www.agencia.example/")});

    // Answers are used up in the order they were queued: the empty one goes to the first call and
    // the path to the second.
    g.respondeCarpeta(QString()).respondeCarpeta(QStringLiteral("/datos/exporta"));
    EXPECT_EQ(Mutilidades::EligeCarpeta(QStringLiteral("Carpeta de exportación")), QString());
    EXPECT_EQ(Mutilidades::EligeCarpeta(QStringLiteral("Carpeta de exportación"), 64),
              QStringLiteral("/datos/exporta"));
    EXPECT_EQ(g.mostrados().at(0).texto, QStringLiteral("Carpeta de exportación"));
    // The dialog flags and the network root reach the dialog.
    g.respondeCarpeta(QString());
    Mutilidades::EligeCarpeta(QStringLiteral("Red"), 64, true);
    // The first pair shows the defaults that apply when a caller gives the title alone: no flags
    // and no network root.
    EXPECT_EQ(g.banderas, (QList<QPair<int, bool>>{{0, false}, {64, false}, {64, true}}));

    EXPECT_FALSE(Mutilidades::EnIde());
    ModoDesarrollo::establece(true);
    EXPECT_TRUE(Mutilidades::EnIde());
    // The mode outlives this test, so it is put back for those that run later in the same process.
    ModoDesarrollo::establece(false);
}

// No program of the desktop can open the document: the message names it (a
// Windows path mapped onto this system, a web address as it is) and the answer is false.
TEST(Ejecucion, DocumentoSinProgramaQueLoAbraLoDice)
{
    GuionEventos g;
    g.abre = false;
    const struct { QString ruta, mostrado; } casos[] = {
        {QStringLiteral("https://sede.agencia.example/wlpl/OV17-M111/index.zul"),
         QStringLiteral("https://sede.agencia.example/wlpl/OV17-M111/index.zul")},
        {QStringLiteral("/tmp/KardoW21sql.pdf"), QStringLiteral("/tmp/KardoW21sql.pdf")},
    };
    for (const auto &c : casos) {
        // Clears the recorded messages so that each case can expect exactly one.
        g.limpia();
        EXPECT_FALSE(Mutilidades::AbreDocumento(c.ruta, 1));
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_EQ(g.textos().first(),
                  QStringLiteral("Ningún programa de este equipo ha podido abrir el documento:\n") + c.mostrado);
    }
    // The abiertos list belongs to the derived class and is not emptied by limpia, so its first
    // entry is still the address of the first case.
    EXPECT_EQ(g.abiertos.first(), casos[0].ruta);
}
