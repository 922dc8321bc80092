/*
 * Gives tests a parameterised fixture that builds the test database afresh for each test and fills
 * it with rows through plain inserts. SetUp opens the database and keeps its connection in
 * servidor, from which cat derives the connection of each catalog. A test first asks diario for a
 * company's journal, then passes the returned connection to linea and vencimiento; actividad finds
 * its own catalog. All three build a column-to-value map and hand it to inserta.
 */
#pragma once
// A company's journal for the 303 summary and the agricultural VAT: the sibling
// catalogs on a test database, the journal catalog of one company, and writers
// of VAT lines, maturities and activities with the columns the summary reads.

#include "support/diario_prueba.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QDate>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

// The parameter is the database engine, so a derived suite must be instantiated with Motor values.
// One that overrides SetUp or TearDown has to call these too, or db and servidor stay unset.
class Diario303 : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        servidor = db->conn(QStringLiteral("modelos"));
        EsquemaHermanos::Crea(servidor, 2021);
    }
    void TearDown() override
    {
        db.reset();
        Conexiones::cierraTodas();
    }

    QString cat(const QString &c) const { return ConCatalogo(servidor, c); }
    // The journal catalog of a company of the accounting program ('C') or of Kex ('O').
    QString diario(QChar apli, int emp)
    {
        // The catalog is created before its connection is returned, so take the connection from
        // here before writing lines.
        CreaDiarioActualizado(servidor, apli, emp);
        return cat(EsquemaHermanos::CatalogoDiario(apli, emp));
    }

    void inserta(const QString &conn, const QString &tabla, const QVariantMap &fila) const
    {
        // Names, marks and values are gathered in one pass over the map, so the nth mark matches
        // the nth column. Only values are bound; table and column names go into the SQL text as
        // given.
        QStringList columnas, marcas;
        ModSQL::Parametros valores;
        for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
            columnas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                           valores, conn);
    }

    // One VAT line of the fiscal year: an invoiced line of activity 1 dated 15 February,
    // unless `mas` says otherwise. cuenta "477" puts the quota on the credit side, "472"
    // on the debit side.
    void linea(const QString &conn, const QString &cuenta, int codigo, double tipo, double base, double cuota,
               const QVariantMap &mas = {})
    {
        // The side is chosen from the cuenta argument, so a dia_cuent given in mas does not move
        // the amounts. A negative quota goes positive to the opposite side: "477" with 21 gives
        // dia_haber 21, with -21 gives dia_debe 21.
        const bool repercutido = cuenta.startsWith(QLatin1String("477"));
        // Initialisers in braces run left to right, so dia_fact sees the number dia_asien has just
        // raised: the first call writes 1 and "F-1". A three-digit account is completed, "477"
        // becoming "47700021"; a longer one is kept.
        QVariantMap l{{QStringLiteral("ejer"), 2021},
                      {QStringLiteral("dia_asien"), ++asiento_},
                      {QStringLiteral("dia_lin"), 1},
                      {QStringLiteral("dia_fecha"), QDate(2021, 2, 15)},
                      {QStringLiteral("dia_cuent"), cuenta.size() == 3 ? cuenta + QStringLiteral("00021") : cuenta},
                      {QStringLiteral("dia_fact"), QStringLiteral("F-%1").arg(asiento_)},
                      {QStringLiteral("dia_lg"), QStringLiteral("N")},
                      {QStringLiteral("dia_cen"), 1},
                      {QStringLiteral("dia_basei"), base},
                      {QStringLiteral("dia_iva"), tipo},
                      {QStringLiteral("dia_debe"), repercutido ? (cuota < 0 ? -cuota : 0.0) : (cuota >= 0 ? cuota : 0.0)},
                      {QStringLiteral("dia_haber"), repercutido ? (cuota >= 0 ? cuota : 0.0) : (cuota < 0 ? -cuota : 0.0)},
                      {QStringLiteral("dia_imprec"), 0.0},
                      {QStringLiteral("dia_tipofac"), QStringLiteral("F1")},
                      {QStringLiteral("dia_binver"), QStringLiteral("N")},
                      {QStringLiteral("dia_cricp"), QString()},
                      {QStringLiteral("dia_aptdoiva"), codigo}};
        // Applied last, so mas replaces a default or adds a column.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            l[it.key()] = it.value();
        inserta(conn, QStringLiteral("diario"), l);
    }

    // A cash-criterion instalment with its VAT detail.
    void vencimiento(const QString &conn, int num, int plazo, const QString &carte, int eje, double base,
                     double cuota, const QDate &liquidacion, const QDate &control = QDate(1900, 1, 1),
                     const QDate &maxima = QDate(2021, 12, 31))
    {
        // An invalid liquidacion is stored as 1 January 1900, the same date control defaults to.
        inserta(conn, QStringLiteral("vencim"),
                {{QStringLiteral("ven_num"), num}, {QStringLiteral("ven_plazo"), plazo},
                 {QStringLiteral("ven_carte"), carte}, {QStringLiteral("ven_eje"), eje},
                 {QStringLiteral("ven_cricp"), QStringLiteral("Z")}, {QStringLiteral("ven_feccontrol"), control},
                 {QStringLiteral("ven_fecliq"), liquidacion.isValid() ? liquidacion : QDate(1900, 1, 1)},
                 {QStringLiteral("ven_fecmax"), maxima}});
        // The detail row repeats num, plazo and carte from the row above; the fiscal year goes
        // only into vencim.
        inserta(conn, QStringLiteral("vencimdes"),
                {{QStringLiteral("des_num"), num}, {QStringLiteral("des_plazo"), plazo},
                 {QStringLiteral("des_carte"), carte}, {QStringLiteral("des_basei"), base},
                 {QStringLiteral("des_cuotai"), cuota}});
    }

    // A Kex activity of the fiscal year.
    void actividad(int emp, int cod, int rgd, int tip, const QVariantMap &mas = {}, int ano = 2021) const
    {
        QVariantMap r{{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), ano}, {QStringLiteral("ram_cod"), cod},
                      {QStringLiteral("ram_nom"), QStringLiteral("ACTIVIDAD %1").arg(cod)},
                      {QStringLiteral("ram_rgd"), rgd}, {QStringLiteral("ram_tip"), tip},
                      {QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_renuncia"), QStringLiteral("N")}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            r[it.key()] = it.value();
        inserta(cat(QStringLiteral("zavoruzadi")), QStringLiteral("ramas"), r);
    }

    std::unique_ptr<BaseDatosPrueba> db;
    QString servidor;

private:
    // Raised by linea alone and shared by all journals of a test; each test has a new fixture, so
    // numbering restarts at 1.
    int asiento_ = 0;
};
