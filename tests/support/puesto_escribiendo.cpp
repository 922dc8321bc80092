/*
 * Holds an uncommitted write open from a second thread for a given time, then commits it. The
 * connection is opened, used and removed in that thread, because Qt ties a connection to the
 * thread that made it. The test follows through estado_, waiting in escribiendo() for the write
 * and in confirmado() for the end.
 */
#include "support/puesto_escribiendo.h"

#include "support/otro_puesto.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

PuestoEscribiendo::PuestoEscribiendo(const QString &conn, int ms)
{
    hilo_ = std::thread([this, conn, ms] {
        const QString nombre = QStringLiteral("kardo-prueba-puesto-escribiendo");
        OtroPuesto otro(conn, nombre);
        QSqlDatabase d = QSqlDatabase::database(nombre, false);
        const auto falla = [this](const QString &e) {
            // Set before estado_, so whoever sees -1 can read the text.
            error_ = e;
            estado_ = -1;
        };
        if (!otro.error().isEmpty()) {
            falla(otro.error());
        } else if (!d.transaction()) {
            falla(d.lastError().text());
        } else if (QSqlQuery q(d); !q.exec(QStringLiteral("CREATE TABLE puesto_escribiendo (n INTEGER)"))
                                   || !q.exec(QStringLiteral("INSERT INTO puesto_escribiendo (n) VALUES (1)"))) {
            falla(q.lastError().text());
            d.rollback();
        } else {
            estado_ = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            if (d.commit())
                estado_ = 2;
            else
                falla(d.lastError().text());
        }
    });
}

PuestoEscribiendo::~PuestoEscribiendo()
{
    if (hilo_.joinable())
        hilo_.join();
}

bool PuestoEscribiendo::escribiendo()
{
    while (estado_ == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A commit already made (2) also gives true.
    return estado_ != -1;
}

bool PuestoEscribiendo::confirmado()
{
    if (hilo_.joinable())
        hilo_.join();
    return estado_ == 2;
}
