#pragma once
// A TCP forwarder of the test's own on 127.0.0.1 in front of a PostgreSQL server of the
// test's own: every byte goes through as it is, but once armed, after the client sent
// the n-th message holding a text, the next COMMIT goes to the server and its answer does
// not come back: the forwarder waits for the server's answer (the commit done there),
// drops it and closes both sides, as a network cut at that moment would.

#include <QByteArray>

#include <atomic>
#include <memory>

class ProxyRespuesta {
public:
    explicit ProxyRespuesta(int puertoServidor);
    ~ProxyRespuesta();
    ProxyRespuesta(const ProxyRespuesta &) = delete;
    ProxyRespuesta &operator=(const ProxyRespuesta &) = delete;

    // 0 when it could not listen.
    int puerto() const;
    // Arms the cut: the COMMIT after the n-th message (from 1) that holds texto.
    void cortaCommitTras(const QByteArray &texto, int n = 1);
    // The COMMIT whose answer was cut went to the server.
    bool cortado() const;

    struct Estado;

private:
    std::shared_ptr<Estado> e_;
};
