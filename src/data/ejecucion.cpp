/*
 * Runs other programs to their end and passes documents and folder choices to the desktop through
 * interaccion(). The public start functions converge on ejecuta, directly or through ejecutaLinea,
 * which first splits a command line. An Espera value travels with each call and settles both how
 * the wait behaves and which failure message appears. The process object lives inside ejecuta, so
 * nothing here is shared between runs.
 */
#include "data/ejecucion.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "platform/rutas.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// ConEventos keeps handling window events during the wait; Congelada blocks the calling thread,
// apart from what a vigila callback does.
enum class Espera { ConEventos, Congelada };

// Joined without quoting, so an argument with blanks can't be told apart afterwards: the result
// serves messages, while the process gets the list itself.
QString lineaDe(const QString &programa, const QStringList &argumentos)
{
    QStringList partes{programa};
    partes += argumentos;
    return partes.join(QLatin1Char(' '));
}

// With an empty programa, the Congelada message says "(sin nombre)" and leaves out the searched
// path; the ConEventos one shows linea whole.
void noLanzado(Espera espera, const QString &linea, const QString &programa = QString())
{
    if (espera == Espera::ConEventos)
        interaccion().mensajeSistema(QStringLiteral("El programa: ") + linea
                                         + QStringLiteral(" NO puede ser Ejecutado NO EXISTE."),
                                     ComunI::TituloDefecto(), ComunI::vbInformation);
    else
        // The program and where it was looked for; its arguments (which may carry a
        // presenter's data) are not shown.
        ComunI::Mensaje(QStringLiteral("El programa ")
                            + (programa.trimmed().isEmpty() ? QStringLiteral("(sin nombre)")
                                                            : QStringLiteral("\"") + QFileInfo(programa).fileName() + QLatin1Char('"'))
                            + QStringLiteral(" no ha podido ser lanzado con éxito.")
                            + (programa.trimmed().isEmpty() ? QString()
                                                            : QStringLiteral("\nSe ha buscado en: ") + Rutas::Mapea(programa))
                            + QLatin1Char('\n')
                            + QStringLiteral("Asegúrese que el programa existe o el path es correcto."),
                        ComunI::vbCritical, QStringLiteral("Ejecución Batch"));
}

bool ejecuta(Espera espera, const QString &programa, const QStringList &argumentos,
             const QString &linea, int *codigoSalida, const QStringList &entorno = {},
             const std::function<void(const std::function<bool()> &)> &vigila = {})
{
    // Set before anything can fail, so a caller reads -1 after a failed start or a crash.
    if (codigoSalida)
        *codigoSalida = -1;
    if (programa.isEmpty()) {
        noLanzado(espera, linea);
        return false;
    }

    QProcess p;
    // The started program shares this program's standard streams.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    // A process environment that is set replaces the inherited one, so the additions go on top of
    // a copy of the system's. Each entry is cut at its first "=" only: "A=b=c" gives A the value
    // "b=c".
    if (!entorno.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &v : entorno)
            e.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(e);
    }
    p.start(Rutas::Mapea(programa), argumentos);
    // Waits without a time limit; false means the start failed, and noLanzado tells the user.
    if (!p.waitForStarted(-1)) {
        noLanzado(espera, linea, programa);
        return false;
    }

    if (espera == Espera::Congelada && vigila) {
        // No event loop runs here, so the zero wait is what lets QProcess notice an end before its
        // state is read. It refers to the local p, so vigila must not keep it after ejecuta
        // returns.
        const auto enMarcha = [&p] {
            p.waitForFinished(0);
            return p.state() != QProcess::NotRunning;
        };
        // waitForFinished also gives false for a process already ended, as when enMarcha has just
        // noticed it; the state check then stops the loop. A program ending within the first 100
        // ms never reaches vigila.
        while (!p.waitForFinished(100) && p.state() != QProcess::NotRunning)
            vigila(enMarcha);
    } else if (espera == Espera::Congelada) {
        p.waitForFinished(-1);
    } else {
        // Waits in slices of 50 ms, handling events between them; the state is tested again
        // because those events may already have recorded the end.
        while (p.state() != QProcess::NotRunning) {
            if (p.waitForFinished(50))
                break;
            interaccion().procesaEventos();
        }
    }
    // Only a crash or an unfinished process counts as failure: exit code 3 still gives true, with
    // 3 in *codigoSalida.
    if (p.state() != QProcess::NotRunning || p.exitStatus() != QProcess::NormalExit)
        return false;
    if (codigoSalida)
        *codigoSalida = p.exitCode();
    return true;
}

bool ejecutaLinea(Espera espera, const QString &lineaOrden, int *codigoSalida)
{
    // Double quotes group words: "a b" c gives the program a b and the argument c. A blank line
    // leaves programa empty, which ejecuta refuses.
    QStringList partes = QProcess::splitCommand(lineaOrden);
    const QString programa = partes.isEmpty() ? QString() : partes.takeFirst();
    return ejecuta(espera, programa, partes, lineaOrden, codigoSalida);
}

}

namespace Ejecucion {

bool EjecutaYEspera(const QString &programa, const QStringList &argumentos, int modoVentana,
                    int *codigoSalida)
{
    (void)modoVentana;
    return ejecuta(Espera::ConEventos, programa, argumentos, lineaDe(programa, argumentos),
                   codigoSalida);
}

bool EjecutaYEspera(const QString &lineaOrden, int modoVentana, int *codigoSalida)
{
    (void)modoVentana;
    return ejecutaLinea(Espera::ConEventos, lineaOrden, codigoSalida);
}

}

namespace Mutilidades {

bool EjecutaProceso(const QString &programa, const QStringList &argumentos, int *codigoSalida)
{
    return ejecuta(Espera::Congelada, programa, argumentos, lineaDe(programa, argumentos),
                   codigoSalida);
}

bool EjecutaProcesoConEntorno(const QString &programa, const QStringList &argumentos, const QStringList &entorno,
                              int *codigoSalida)
{
    return ejecuta(Espera::Congelada, programa, argumentos, lineaDe(programa, argumentos), codigoSalida, entorno);
}

bool EjecutaProcesoVigilado(const QString &programa, const QStringList &argumentos, const QStringList &entorno,
                            const std::function<void(const std::function<bool()> &enMarcha)> &vigila, int *codigoSalida)
{
    return ejecuta(Espera::Congelada, programa, argumentos, lineaDe(programa, argumentos), codigoSalida, entorno, vigila);
}

bool EjecutaProceso(const QString &lineaOrden, int *codigoSalida)
{
    return ejecutaLinea(Espera::Congelada, lineaOrden, codigoSalida);
}

bool AbreDocumento(const QString &ruta, int modoVentana)
{
    (void)modoVentana;
    // A web address keeps its form; a path is mapped onto this system.
    static const QRegularExpression web(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    const QString destino = web.match(ruta).hasMatch() ? ruta : Rutas::Mapea(ruta);
    if (interaccion().abreDocumento(destino))
        return true;
    // No program of the desktop could open it: said, with what was to be opened.
    ComunI::Mensaje(QStringLiteral("Ningún programa de este equipo ha podido abrir el documento:\n") + destino,
                    ComunI::vbInformation);
    return false;
}

QString EligeCarpeta(const QString &titulo, int opciones, bool raizRed)
{
    return interaccion().eligeCarpeta(titulo, opciones, raizRed);
}

bool EnIde()
{
    return ModoDesarrollo::activo();
}

}
