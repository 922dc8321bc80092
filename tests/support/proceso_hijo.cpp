/*
 * Runs one case of this same executable as a child, follows its standard output line by line and
 * ends it by SIGKILL from either side.
 */
#include "support/proceso_hijo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

std::unique_ptr<QProcess> ArrancaHijo(const QString &caso, const QProcessEnvironment &extra)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(extra);
    p->setProcessEnvironment(e);
    // Errors go straight to the parent's stderr; standard output stays readable for EsperaLinea.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + caso});
    p->waitForStarted();
    return p;
}

bool EsperaLinea(QProcess &p, const QString &texto, int segundos)
{
    QElapsedTimer reloj;
    reloj.start();
    QByteArray leido;
    while (reloj.elapsed() < qint64(segundos) * 1000) {
        if (p.canReadLine() || p.waitForReadyRead(50)) {
            while (p.canReadLine()) {
                // Lines read are consumed, so a later call sees just those after the match.
                leido = p.readLine();
                if (QString::fromUtf8(leido).contains(texto))
                    return true;
            }
        } else if (p.state() == QProcess::NotRunning) {
            return false;
        }
    }
    return false;
}

void MataHijo(QProcess &p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(30000);
    }
}

void MuereAhora()
{
    // SIGKILL discards buffered output, so a line the parent waits for must be flushed first.
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::abort();
}
