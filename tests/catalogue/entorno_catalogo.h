/*
 * Sets up a complete workstation for each test and takes it down again. SetUp opens a test
 * database for the engine given as the test's parameter, points the application environment at it,
 * creates the sibling schema and then the program's tables, and last sets the start-up values. The
 * row writers merge a caller's flags with fixed columns and send the result through inserta, which
 * binds the values. On the reading side, abre runs a statement and filas turns its rows into texts
 * that compare in one line. The values in Mmain are program-wide, so a second call of arranca
 * changes what later statements of the same test see.
 */
#pragma once
// A workstation for the catalogue's tests: a test database with the sibling
// catalogs and this program's tables (update scripts), the program-wide values
// of an application, and small writers of hand-set sibling rows (companies with
// their flags, fiscal years, branches, co-owners, payroll companies) and of
// stored returns.

#include "app/entorno_app.h"
#include "bridge/sentencia.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "support/tablas_programa.h"

#include <QDate>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

// GoogleTest picks these functions up by argument-dependent lookup, so a failed comparison shows
// the text itself and not a list of character codes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

class EntornoCatalogo : public ::testing::TestWithParam<Motor> {
protected:
    // A derived fixture calls this before it writes rows, since the writers need the open database
    // and its tables.
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        // The schema is made for 2021, the year that ejercicio and rama take by default and that
        // the stored returns of the tests carry.
        EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
        // A failure here leaves SetUp at once, and GoogleTest then skips the test body, so no test
        // runs against half-made tables.
        ASSERT_TRUE(CreaTablasPrograma(*db));
        arranca(QStringLiteral("C"));
    }
    void TearDown() override
    {
        // The environment was given a reference to the database, so it goes first and the database
        // last.
        guion.reset();
        e.reset();
        db.reset();
    }

    // The values start-up sets for an application, on the workstation "PC1".
    void arranca(const QString &apli, const QString &regimen = QStringLiteral("G"))
    {
        // The application and the regime are stored before ValoresDeArranque runs. The regime is
        // then also written to Mmain directly, so it holds the argument whatever that call leaves
        // there. A test may call arranca again to change application; the rows already written
        // stay.
        e->kardo(QStringLiteral("Apli"), apli);
        e->kardo(QStringLiteral("Regimen"), regimen);
        ValoresDeArranque();
        Mmain::Valores().Regimen = regimen;
        equipo(QStringLiteral("PC1"));
    }
    static void equipo(const QString &nombre)
    {
        Mmain::Valores().Equipo = nombre;
        Mmain::Valores().EquipoSql = nombre;
    }

    QString cat(const QString &c) { return db->conn(c); }

    // A QVariantMap is walked in key order, so columns, marks and values stay in step: {emp: 1,
    // ano: 2021} gives "(ano,emp) VALUES (?,?)" with 2021 and 1. Table and column names go into
    // the text itself and must be constants of the tests; only values are bound. A column left out
    // takes the table's default.
    void inserta(const QString &catalogo, const QString &tabla, const QVariantMap &fila)
    {
        QStringList columnas, marcas;
        ModSQL::Parametros valores;
        for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
            columnas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                           valores, cat(catalogo));
    }

    // An address-book entry (number 1).
    void direccion(const QString &nif, const QString &ape1, const QString &ape2 = QStringLiteral(""),
                   const QString &nom = QStringLiteral(""), const QString &pf = QStringLiteral("N"))
    {
        // Several companies may share a NIF. The first call writes the entry and a later one
        // changes nothing, so the first name given for a NIF is the one that stays.
        if (ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM dircon WHERE dir_nif = ? AND dir_ndir = 1"), {nif},
                                   cat(QStringLiteral("zavoruzadi"))))
            return;
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("dircon"),
                {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), ape1},
                 {QStringLiteral("dir_ape2"), ape2}, {QStringLiteral("dir_nom"), nom}, {QStringLiteral("dir_pf"), pf}});
    }

    // A Null that still has the text type. Giving it for a column is not the same as leaving the
    // column out, where the table's default would count.
    static QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }
    static QVariant fecha(int y, int m, int d) { return QDate(y, m, d); }
    // "No date" is a real date here, 1 January 1900, and not a Null; the fixtures give it as the
    // leaving date.
    static QVariant sinFecha() { return QDate(1900, 1, 1); }

    // A company of the accounting program or Kex with its flags (emp_m... columns).
    void empresa(int emp, const QString &apli, const QString &nif, const QString &nombre, const QVariant &alta,
                 const QVariant &baja, const QVariantMap &marcas = {}, const QString &banco = QStringLiteral("21000418"),
                 const QString &cuenta = QStringLiteral("450200051332"))
    {
        // The name is kept in the address book alone. The company row holds just the NIF and entry
        // number 1.
        direccion(nif, nombre);
        // The IBAN is the fixed text ES91 followed by bank and account, with no check digits
        // worked out: 21000418 and 450200051332 give ES9121000418450200051332. A short account
        // therefore gives a short IBAN, which some tests want.
        QVariantMap f{{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp_cif"), nif},
                      {QStringLiteral("ndir"), 1}, {QStringLiteral("emp_alta"), alta}, {QStringLiteral("emp_baja"), baja},
                      {QStringLiteral("emp_ban2"), banco}, {QStringLiteral("emp_cta2"), cuenta},
                      {QStringLiteral("iban2"), QStringLiteral("ES91") + banco + cuenta},
                      {QStringLiteral("emp_cia"), QStringLiteral("CIA%1").arg(emp)}};
        // insert replaces an existing key, so a column named in marcas wins over the value set
        // above.
        for (auto it = marcas.constBegin(); it != marcas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"), f);
    }
    // The accounting program's fiscal year: the quarter values of each periodic model
    // ("303" -> "TTTT" gives per3031t ... per3034t).
    void ejercicio(int emp, const QMap<QString, QString> &valores, int ejer = 2021)
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), ejer}};
        // Each text needs at least four letters, since at(q - 1) reads positions 0 to 3.
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            for (int q = 1; q <= 4; ++q)
                f.insert(QStringLiteral("per%1%2t").arg(it.key()).arg(q), QString(it.value().at(q - 1)));
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), f);
    }
    // A Kex branch of the fiscal year with its flags and quarter values.
    void rama(int emp, int cod, const QVariant &ini, const QVariant &baja, const QVariantMap &marcas,
              const QMap<QString, QString> &valores = {}, int ejer = 2021)
    {
        QVariantMap f{{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), ejer}, {QStringLiteral("ram_cod"), cod},
                      {QStringLiteral("ram_ini"), ini}, {QStringLiteral("ram_baj"), baja}};
        for (auto it = marcas.constBegin(); it != marcas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            for (int q = 1; q <= 4; ++q)
                f.insert(QStringLiteral("ram_per%1%2t").arg(it.key()).arg(q), QString(it.value().at(q - 1)));
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), f);
    }
    // A Kex branch's flags: those given, every other model's "N" (a flag left Null files).
    static QVariantMap ramaSolo(QVariantMap marcas)
    {
        // The map comes by value, so the caller's own is not touched. With ram_303 given as "S"
        // the result has thirteen flags: that one and twelve "N".
        for (const char *c : {"ram_110", "ram_115", "ram_123", "ram_130", "ram_131", "ram_180", "ram_184", "ram_190",
                              "ram_193", "ram_303", "ram_347", "ram_349", "ram_390"})
            if (!marcas.contains(QString::fromLatin1(c)))
                marcas.insert(QString::fromLatin1(c), QStringLiteral("N"));
        return marcas;
    }
    void comunero(int emp, int cod, const QString &nif, const QString &marcas130, const QString &banco = QStringLiteral("00491500"),
                  const QString &cuenta = QStringLiteral("051234567890"))
    {
        // The co-owner's number serves as first name, so each one can be told apart in a listing.
        direccion(nif, QStringLiteral("COMUNERO"), QStringLiteral("NUMERO"), QString::number(cod), QStringLiteral("S"));
        QVariantMap f{{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("com_emp"), emp},
                      {QStringLiteral("com_cod"), cod}, {QStringLiteral("com_nif"), nif}, {QStringLiteral("com_ndir"), 1},
                      {QStringLiteral("com_ban"), banco}, {QStringLiteral("com_cta"), cuenta}};
        for (int q = 1; q <= 4; ++q)
            f.insert(QStringLiteral("com_m130%1t").arg(q), QString(marcas130.at(q - 1)));
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("comuneros"), f);
    }
    // A payroll company of the year (three-digit code) with its flags.
    void empresaNomina(int emp, const QString &nif, const QString &nombre, const QVariant &alta, const QVariant &baja,
                       const QVariantMap &marcas, const QString &regimen = QStringLiteral("G"))
    {
        direccion(nif, nombre);
        // The company code is text padded with zeros: 5 is stored as "005".
        QVariantMap f{{QStringLiteral("empcod"), QStringLiteral("%1").arg(emp, 3, 10, QLatin1Char('0'))},
                      {QStringLiteral("regimen"), regimen}, {QStringLiteral("empcif"), nif}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("empfeca"), alta}, {QStringLiteral("empfecb"), baja},
                      {QStringLiteral("empban2"), QStringLiteral("30580990")},
                      {QStringLiteral("empcta2"), QStringLiteral("271012345678")},
                      {QStringLiteral("iban2"), QStringLiteral("ES1230580990271012345678")}};
        for (auto it = marcas.constBegin(); it != marcas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("nomina21"), QStringLiteral("empresas"), f);
    }

    // A stored return of a model table of the program's catalog.
    void declaracion(const QString &tabla, const QVariantMap &fila) { inserta(QStringLiteral("modelos"), tabla, fila); }

    // Runs a statement of the catalogue on the family catalog.
    Recordset abre(const Sentencia &s)
    {
        // Reads through the family connection; statements over the stored returns need the
        // connection of the models instead.
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnQvinto);
        return rs;
    }
    // "campo1|campo2|..." of every row.
    static QStringList filas(Recordset &rs, const QStringList &campos)
    {
        // A recordset that did not open gives an empty list, the same as a statement without rows.
        QStringList r;
        if (!rs.estaAbierto())
            return r;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList v;
            for (const QString &c : campos) {
                const Valor x = rs.campo(c);
                // A Null gives "~", while a text that is blank once trimmed leaves nothing between
                // its bars, so "2||0" and "2|~|0" are different results. Numbers lose needless
                // decimals: 150.0 becomes "150".
                v << (x.esNulo() || x.esVacio() ? QStringLiteral("~")
                      : x.esNumero()            ? QString::number(x.numero())
                                                : x.aTexto().trimmed());
            }
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }

    // The order of declaration matters: members are destroyed from last to first, so the
    // environment would go before its database even without TearDown.
    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
    // Made together with the fixture, before SetUp, so it is already in place while the
    // workstation starts. Tests ask it which messages were shown.
    std::unique_ptr<Guion> guion = std::make_unique<Guion>();
};
