#pragma once
// A workstation for the 303 AEAT file: hand-built Mod303, Act303 and Prorra303
// rows, the source program's company rows the file reads (SII, 390 exemption),
// the module tables of the simplified regime, the program's version file, and
// the fillers the expected frames are written with.

#include "data/edition.h"
#include "models/m303/entorno303.h"

#include <QDir>
#include <QFile>

class EntornoFichero303 : public Entorno303 {
protected:
    // A stored return: the key columns and the boxes given (column names as in the table).
    void fila303(int emp, int per, const QString &mensu, QVariantMap columnas, int ano = 2021)
    {
        columnas.insert(QStringLiteral("ano"), ano);
        columnas.insert(QStringLiteral("apli"), Mmain::Valores().Apli);
        columnas.insert(QStringLiteral("emp"), emp);
        columnas.insert(QStringLiteral("per"), per);
        columnas.insert(QStringLiteral("mensu"), mensu);
        if (!columnas.contains(QStringLiteral("cif")))
            columnas.insert(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')));
        columnas.insert(QStringLiteral("ndir"), 1);
        if (!columnas.contains(QStringLiteral("list")))
            columnas.insert(QStringLiteral("list"), QStringLiteral("G"));
        inserta(QStringLiteral("mod303"), columnas);
    }
    // An activity line of a quarterly return.
    void linea303(int emp, int per, const QString &tipo, int lin, QVariantMap columnas,
                  const QString &mensu = QStringLiteral("T"), int ano = 2021)
    {
        columnas.insert(QStringLiteral("ano"), ano);
        columnas.insert(QStringLiteral("apli"), Mmain::Valores().Apli);
        columnas.insert(QStringLiteral("emp"), emp);
        columnas.insert(QStringLiteral("per"), per);
        columnas.insert(QStringLiteral("mensu"), mensu);
        columnas.insert(QStringLiteral("tipact"), tipo);
        columnas.insert(QStringLiteral("lin"), lin);
        inserta(QStringLiteral("act303"), columnas);
    }
    void prorrata(int emp, const QString &tipo, int lin, QVariantMap columnas, int ano = 2021,
                  const QString &apli = QString())
    {
        columnas.insert(QStringLiteral("ano"), ano);
        columnas.insert(QStringLiteral("apli"), apli.isEmpty() ? Mmain::Valores().Apli : apli);
        columnas.insert(QStringLiteral("emp"), emp);
        columnas.insert(QStringLiteral("tipo"), tipo);
        columnas.insert(QStringLiteral("lin"), lin);
        inserta(QStringLiteral("prorra303"), columnas);
    }
    // A row of a sibling catalog.
    void hermano(const QString &catalogo, const QString &tabla, const QVariantMap &fila)
    {
        InsertaFila(db->conn(catalogo), tabla, fila);
    }
    // The company file of the source program: its tax id and its address-book entry.
    void empresa(int emp, const QString &nif, QVariantMap columnas = {})
    {
        columnas.insert(QStringLiteral("emp_cod"), emp);
        columnas.insert(QStringLiteral("apli"), Mmain::Valores().Apli);
        columnas.insert(QStringLiteral("emp_cif"), nif);
        columnas.insert(QStringLiteral("ndir"), 1);
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"), columnas);
    }
    // The first line of the program's version file.
    void version(const QString &linea)
    {
        QDir().mkpath(QFileInfo(Mmain::FicheroVersion()).absolutePath());
        QFile f(Mmain::FicheroVersion());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linea.toLatin1() + "\r\n");
    }
    Cls303 carga(int emp, int per, const QString &mensu)
    {
        Cls303 r;
        EXPECT_TRUE(r.DatosPeriodo(emp, per, mensu, true));
        return r;
    }

    static QString Z(int n) { return QString(n, QLatin1Char('0')); }
    static QString S(int n) { return QString(n, QLatin1Char(' ')); }
    // n zero amounts of 17 positions.
    static QString Z17(int n = 1) { return Z(17 * n); }
    // The auxiliary block with the version and the developer's tax id of the build.
    static QString aux(const QString &version)
    {
        return QStringLiteral("<AUX>") + S(70) + version + S(4) + QStringLiteral("B00000000") + S(213)
             + QStringLiteral("</AUX>");
    }
};
