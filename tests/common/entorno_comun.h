#pragma once
// A workstation for the tests of the shared model services: the test database
// of the model tests, with rows of the sibling programs' catalogs written by
// name, the company permissions of a user, and a company box.

#include "models/entorno_modelos.h"

#include <QObject>
#include <QVariant>

class EntornoComun : public EntornoModelo {
protected:
    // A row of a sibling catalog's table, its columns by name.
    void hermano(const QString &catalogo, const QString &tabla, const QVariantMap &fila)
    {
        InsertaFila(db->conn(catalogo), tabla, fila);
    }

    // A company of the accounting or Kex program with its address-book entry (none
    // when ape1 is null: the caller writes it).
    void empresa(int emp, const QString &apli, const QString &nif, const QString &ape1, const QVariantMap &mas = {})
    {
        if (!ape1.isNull())
            direccion(nif, ape1);
        QVariantMap f{{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), apli},
                      {QStringLiteral("emp_cif"), nif}, {QStringLiteral("ndir"), 1}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"), f);
    }

    // A company of the payroll program (code as three digits) in the year's catalog.
    void empresaNomina(int emp, const QString &regimen, const QString &nif, const QString &ape1,
                       const QVariantMap &mas = {})
    {
        if (!ape1.isNull())
            direccion(nif, ape1);
        QVariantMap f{{QStringLiteral("empcod"), QStringLiteral("%1").arg(emp, 3, 10, QLatin1Char('0'))},
                      {QStringLiteral("regimen"), regimen}, {QStringLiteral("empcif"), nif}, {QStringLiteral("ndir"), 1}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        hermano(QStringLiteral("nomina21"), QStringLiteral("empresas"), f);
    }

    // The user works as this code (not the administrator) from now on.
    void usuario(const QString &codigo) { Mmain::Valores().CodUsu = codigo; }

    // A company the user may not use: payroll by regime, the others by deneg = 1.
    void prohibe(const QString &usu, const QString &apli, const QString &emp, int deneg = 1,
                 const QString &regimen = QString())
    {
        hermano(QStringLiteral("qvinto"), QStringLiteral("permisos"),
                {{QStringLiteral("usu"), usu}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp},
                 {QStringLiteral("deneg"), deneg}, {QStringLiteral("regimen"), regimen.isNull() ? QStringLiteral("") : regimen}});
    }
};

// A company box as the core routines see it: dynamic properties "text" and "Tag".
struct CajaPrueba : QObject {
    explicit CajaPrueba(const QString &t = QString()) { setProperty("text", t); }
    QString text() const { return property("text").toString(); }
    QString tag() const { return property("Tag").toString(); }
};
