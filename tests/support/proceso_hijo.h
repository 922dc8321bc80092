#pragma once
// A case of this test program run in a child process: a real run with its own
// connections that the test can kill at a point of its choosing (kill -9) or let
// fail, and then read the tables it left. The child case is a DISABLED_ one that
// reads what to do from the environment variables given here.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

// Starts the case (suite.name of a DISABLED_ case) with the extra variables.
std::unique_ptr<QProcess> ArrancaHijo(const QString &caso, const QProcessEnvironment &extra);
// Waits until the child has written a line holding the text (true), or has ended or
// the seconds have passed (false).
bool EsperaLinea(QProcess &p, const QString &texto, int segundos = 60);
// Kills the child at once (SIGKILL) and waits until it is gone.
void MataHijo(QProcess &p);
// In the child: kills this process at once (no destructor, no commit runs).
[[noreturn]] void MuereAhora();
