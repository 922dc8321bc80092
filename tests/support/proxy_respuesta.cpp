/*
 * Relays bytes between local clients and a local server, and can drop the server's answer to one
 * chosen COMMIT. One thread accepts, and an accepted client gets a thread in reenvia with its own
 * server connection. cortaCommitTras arms the cut through the shared Estado, the connection thread
 * that sees the COMMIT disarms it, and cortado() tells when the answer has been dropped. Idle
 * threads wake every 100 ms to look at fin, which lets the destructor join them.
 */
#include "support/proxy_respuesta.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <vector>

// Ports and listening socket are set before the accepting thread starts; texto, n and vistos
// change under m, and the flags are atomic so that the loops can read them without it.
struct ProxyRespuesta::Estado {
    int servidor = 0;
    int escucha = -1;
    int puerto = 0;
    std::atomic<bool> fin{false};
    std::atomic<bool> cortado{false};
    std::mutex m;
    QByteArray texto;   // empty: not armed
    int n = 0;
    int vistos = 0;
    std::thread aceptador;
    std::vector<std::thread> hilos;   // one a connection, under m
};

namespace {

// The simple query "COMMIT" as libpq sends it.
const QByteArray kCommit = QByteArray("Q\0\0\0\x0b" "COMMIT\0", 12);

bool enviaTodo(int fd, const char *p, qsizetype n)
{
    while (n > 0) {
        // send may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
        // an error here instead of a SIGPIPE that would end the test program.
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= w;
    }
    return true;
}

int conecta(int puerto)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void reenvia(const std::shared_ptr<ProxyRespuesta::Estado> &e, int cliente)
{
    const int servidor = conecta(e->servidor);
    if (servidor < 0) {
        ::close(cliente);
        return;
    }
    QByteArray cola;           // the last bytes from the client, for a text split between reads
    bool cortar = false;       // this connection's COMMIT went: its answer is dropped
    char buf[65536];
    while (!e->fin) {
        pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
        if (::poll(p, 2, 100) <= 0)
            continue;
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t r = ::recv(cliente, buf, sizeof buf, 0);
            if (r <= 0)
                break;
            const QByteArray trozo(buf, r);
            {
                std::lock_guard<std::mutex> l(e->m);
                if (!e->texto.isEmpty()) {
                    const QByteArray visto = cola + trozo;
                    // Matches are sought across the read boundary, but one lying wholly in cola
                    // was already there before this read. With 10 bytes in cola and a text of 6, a
                    // match at 4 ends at 10 and is skipped; at 5 it ends at 11 and counts.
                    for (qsizetype i = visto.indexOf(e->texto); i >= 0; i = visto.indexOf(e->texto, i + 1))
                        if (i + e->texto.size() > cola.size())
                            ++e->vistos;
                    // kCommit is 12 bytes: the Q, then a length of 11 that covers itself (4) and
                    // COMMIT with its zero (7). Clearing texto disarms the other connections too,
                    // so one arming cuts one COMMIT.
                    if (e->vistos >= e->n && trozo.indexOf(kCommit) >= 0) {
                        e->texto.clear();
                        cortar = true;
                    }
                }
                cola = (cola + trozo).right(256);
            }
            if (!enviaTodo(servidor, buf, r))
                break;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t r = ::recv(servidor, buf, sizeof buf, 0);
            if (r <= 0)
                break;
            if (cortar) {
                // The server answered the COMMIT: the answer is dropped, the connection cut.
                e->cortado = true;
                break;
            }
            if (!enviaTodo(cliente, buf, r))
                break;
        }
    }
    ::shutdown(cliente, SHUT_RDWR);
    ::shutdown(servidor, SHUT_RDWR);
    ::close(cliente);
    ::close(servidor);
}

}

ProxyRespuesta::ProxyRespuesta(int puertoServidor) : e_(std::make_shared<Estado>())
{
    e_->servidor = puertoServidor;
    e_->escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    const int uno = 1;
    ::setsockopt(e_->escucha, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (::bind(e_->escucha, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(e_->escucha, 64) != 0
        || ::getsockname(e_->escucha, reinterpret_cast<sockaddr *>(&a), &l) != 0)
        return;
    // bind was given port 0, so the system chose one and getsockname told which. After an earlier
    // failure puerto stays 0 and no thread starts.
    e_->puerto = ntohs(a.sin_port);
    std::shared_ptr<Estado> e = e_;
    e_->aceptador = std::thread([e] {
        while (!e->fin) {
            pollfd p{e->escucha, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int c = ::accept(e->escucha, nullptr, nullptr);
            if (c < 0)
                continue;
            std::lock_guard<std::mutex> g(e->m);
            e->hilos.emplace_back([e, c] { reenvia(e, c); });
        }
    });
}

ProxyRespuesta::~ProxyRespuesta()
{
    e_->fin = true;
    // The accepting thread first: it adds the others.
    if (e_->aceptador.joinable())
        e_->aceptador.join();
    for (std::thread &h : e_->hilos)
        h.join();
    ::close(e_->escucha);
}

int ProxyRespuesta::puerto() const { return e_->puerto; }

// The count restarts at zero and is shared by all connections; an empty texto leaves the cut off.
void ProxyRespuesta::cortaCommitTras(const QByteArray &texto, int n)
{
    std::lock_guard<std::mutex> l(e_->m);
    e_->texto = texto;
    e_->n = n;
    e_->vistos = 0;
    e_->cortado = false;
}

bool ProxyRespuesta::cortado() const { return e_->cortado; }
