#pragma once
// Another workstation on the same database: a connection of its own to the catalog of
// the connection string (the models' for the program's ConnModelos), outside the
// program's connections, that commits its own transactions.

#include "data/conexion.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class OtroPuesto {
public:
    explicit OtroPuesto(const QString &connModelos, const QString &nombre = QStringLiteral("kardo-prueba-otro-puesto"));
    ~OtroPuesto();
    OtroPuesto(const OtroPuesto &) = delete;
    OtroPuesto &operator=(const OtroPuesto &) = delete;

    // One statement with its values; false (the error in error()) when it failed.
    bool ejecuta(const QString &sql, const QVariantList &valores = {});
    // The statements in one transaction of this workstation, committed; false and
    // undone when one failed.
    bool enTransaccion(const QList<QPair<QString, QVariantList>> &sentencias);
    QString error() const { return error_; }

private:
    QString nombre_;
    QString error_;
};
