#pragma once
// A throw-away PostgreSQL server of the test's own (initdb in /dev/shm, reached only
// on 127.0.0.1 at a free port, trust login), that the test can stop and start under
// a working session. Run as the unprivileged user kardopg when the test runs as root
// (the server refuses root).

#include <QString>
#include <QTemporaryDir>

class ServidorPropio {
public:
    static inline const QString kBinarios = QStringLiteral("/usr/lib/postgresql/15/bin");
    static inline const QString kUsuario = QStringLiteral("kardopg");

    ServidorPropio();
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio &) = delete;
    ServidorPropio &operator=(const ServidorPropio &) = delete;

    // Empty when the server can be made here; else why not.
    static QString falta();

    bool crea();
    bool arranca();
    bool para();
    bool arrancado() const { return arrancado_; }
    int puerto() const { return puerto_; }
    // The server's log.
    QString registro() const;
    // A connection string of ours to a database of the server (for KARDO_TEST_PG).
    QString conexion(const QString &base = QStringLiteral("postgres")) const;

    QString salida_;   // what the last server command said

private:
    QString datos() const;
    bool corre(const QString &programa, const QStringList &argumentos, bool comoUsuario = true);

    QTemporaryDir dir_;
    int puerto_ = 0;
    bool arrancado_ = false;
};
