#include "support/puesto_escribiendo.h"

#include "data/conexion.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

PuestoEscribiendo::PuestoEscribiendo(const QString &conn, int ms)
{
    const CadenaConexion c = CadenaConexion::analiza(conn);
    hilo_ = std::thread([this, c, ms] {
        const QString nombre = QStringLiteral("kardo-prueba-puesto-escribiendo");
        {
            QSqlDatabase d;
            QString tabla = QStringLiteral("puesto_escribiendo");
            if (c.motor == Motor::SQLite) {
                d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
                d.setDatabaseName(QDir(c.origen).filePath(c.catalogo + QStringLiteral(".db")));
                d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            } else {
                d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
                d.setHostName(c.origen);
                d.setPort(c.puerto);
                d.setDatabaseName(c.baseDatos);
                d.setUserName(c.usuario);
                d.setPassword(c.clave);
                tabla = c.catalogo + QLatin1Char('.') + tabla;
            }
            const auto falla = [this](const QString &e) {
                error_ = e;
                estado_ = -1;
            };
            if (!d.open()) {
                falla(d.lastError().text());
            } else if (!d.transaction()) {
                falla(d.lastError().text());
            } else {
                QSqlQuery q(d);
                if (!q.exec(QStringLiteral("CREATE TABLE %1 (n INTEGER)").arg(tabla))
                    || !q.exec(QStringLiteral("INSERT INTO %1 (n) VALUES (1)").arg(tabla))) {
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
            }
            d.close();
        }
        QSqlDatabase::removeDatabase(nombre);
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
    return estado_ != -1;
}

bool PuestoEscribiendo::confirmado()
{
    if (hilo_.joinable())
        hilo_.join();
    return estado_ == 2;
}
