#pragma once
// Another workstation writing in a catalog while this one works: in a thread of its
// own, it opens a transaction, writes a table of its own in the catalog (on SQLite the
// whole file is then held for writing) and commits a moment later.

#include <QString>
#include <atomic>
#include <thread>

class PuestoEscribiendo {
public:
    // conn: a connection string of the catalog written; ms: how long it holds its write.
    PuestoEscribiendo(const QString &conn, int ms);
    ~PuestoEscribiendo();
    PuestoEscribiendo(const PuestoEscribiendo &) = delete;
    PuestoEscribiendo &operator=(const PuestoEscribiendo &) = delete;

    // Waits until its write holds (false when it failed before that).
    bool escribiendo();
    // Waits for it to end: true when its commit went through.
    bool confirmado();
    QString error() const { return error_; }

private:
    std::thread hilo_;
    std::atomic<int> estado_{0};   // 0 starting, 1 writing, 2 committed, -1 failed
    QString error_;
};
