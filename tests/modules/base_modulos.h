/*
 * Writes the rows that the engine tests need and hands out engines connected to them. BaseModulos
 * holds one test database; a test writes the company, activity, module table and units through it,
 * and then takes an engine from actividadDe, which reads the company and activity at once, so
 * those rows must come first. For the agrarian side, rendimientoAgrario leads an engine from the
 * activity row through the work table to the yield. PruebaModulos gives every test a database of
 * its own and drops it at the end.
 */
#pragma once
// A test database with the sibling catalogs, and small writers of the rows the
// objective-estimation engine reads: Kex companies with their address, activities
// (ramas), module tables (datmod, conceptos), units (indice), holder changes
// (variaciones) and the companies' Kex journals.

#include "support/diario_prueba.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "modules/clsmodulos.h"
#include "modules/modcomkexren.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"

#include <QDate>
#include <QSet>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

// One module at a position of datmod: its concept, the amounts per unit and the
// activity's units of it.
struct ModuloPrueba {
    // Zero stands for an empty position. The fields that follow have defaults, so a test may write
    // just the first ones, as in {5, 100, 100}.
    int concepto = 0;
    double importeIni = 0;
    double importeFin = 0;
    // The amounts above go to datmod through modulos; the units and the two values below go to
    // indice through unidades.
    double unidadesIni = 0;
    double unidadesFin = 0;
    double maximo = 0;
    double valorIni = 0;
};

// Owns the database and writes into it. The writers are const so that they can be used through a
// const object; what they must remember is kept in mutable members.
class BaseModulos {
public:
    explicit BaseModulos(Motor m) : db_(std::make_unique<BaseDatosPrueba>(m))
    {
        // The connection comes first, since both the creation of the catalogs and inserta below
        // work on it.
        servidor_ = db_->conn(QStringLiteral("modelos"));
        EsquemaHermanos::Crea(servidor_, 2021);
        // Other concepts have no description row. Tests rely on that: 99 is used as a concept that
        // can't be found.
        for (int c : {1, 2, 3, 4, 5, 10, 21})
            inserta(QStringLiteral("comun"), QStringLiteral("conceptos"),
                    {{QStringLiteral("con_cod"), c},
                     {QStringLiteral("con_des"), QStringLiteral("CONCEPTO %1").arg(c)},
                     {QStringLiteral("con_uni"), QStringLiteral("UNIDAD %1").arg(c)}});
    }
    // The body of a destructor runs before its members are destroyed, so the connections are
    // closed while db_ still exists.
    ~BaseModulos() { Conexiones::cierraTodas(); }

    QString cat(const QString &c) const { return ConCatalogo(servidor_, c); }
    // The order is fixed by ConexionesModulos, which is filled by position: first the company
    // catalog, then the common one.
    ConexionesModulos conexiones() const { return {cat(QStringLiteral("zavoruzadi")), cat(QStringLiteral("comun"))}; }
    ClsModulos motor(int ano = 2021) const { return ClsModulos(conexiones(), Edition(ano)); }
    // An engine on the company's activity, its data read.
    ClsModulos actividadDe(int emp, int cod, int ano = 2021) const
    {
        ClsModulos m = motor(ano);
        // Company and activity must be set before DatosActividad, which looks its rows up by them.
        // With no such rows the engine still comes back, with its figures at zero.
        m.Emp = emp;
        m.CodAct = cod;
        m.DatosActividad();
        return m;
    }

    void inserta(const QString &catalogo, const QString &tabla, const QVariantMap &fila) const
    {
        QStringList marcas;
        ModSQL::Parametros p;
        // QVariantMap walks its entries in key order and keys() gives the same order, so the nth
        // value belongs to the nth column. The values are bound as parameters; table and column
        // names are put into the text as they are.
        for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
            marcas << QStringLiteral("?");
            p << it.value();
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabla, fila.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                           p, cat(catalogo));
    }

    // A Kex company with its address; cp: postal code.
    void empresa(int emp, const QString &nif, const QString &cp = QStringLiteral("28001")) const
    {
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
                {{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), QStringLiteral("O")},
                 {QStringLiteral("emp_cif"), nif}, {QStringLiteral("ndir"), 1}});
        // The address belongs to the NIF, not to the company. A second company with the same NIF
        // shares it, and a different postal code passed then has no effect.
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM dircon WHERE dir_nif = ? AND dir_ndir = 1"),
                                    ModSQL::Parametros{nif}, cat(QStringLiteral("zavoruzadi"))))
            inserta(QStringLiteral("zavoruzadi"), QStringLiteral("dircon"),
                    {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_cpo"), cp}});
    }

    // An activity of the year: a module activity active all year unless campos say otherwise.
    void actividad(int emp, int cod, int modulo, const QVariantMap &campos = {}, int ano = 2021) const
    {
        const Edition ed(ano);
        int d[4];
        // The engine itself gives the length of the quarters, so the default activity has worked
        // every day of its year: 90, 91, 92 and 92 in 2021, with 91 first in 2020.
        ClsModulos(conexiones(), ed).DiasTrimestre(d[0], d[1], d[2], d[3]);
        QVariantMap f{{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), ano},
                      {QStringLiteral("ram_cod"), cod}, {QStringLiteral("ram_eact"), modulo},
                      {QStringLiteral("ram_nom"), QStringLiteral("ACTIVIDAD %1").arg(cod)},
                      {QStringLiteral("ram_ini"), QDate(2015, 1, 1)}, {QStringLiteral("ram_rgd"), 3},
                      {QStringLiteral("ram_tip"), 3}, {QStringLiteral("ram_rgi"), 2},
                      {QStringLiteral("ram_iae"), QStringLiteral("6731")}, {QStringLiteral("ram_mun"), 1},
                      {QStringLiteral("ram_temp"), QStringLiteral("N")}, {QStringLiteral("ram_bong"), QStringLiteral("N")},
                      {QStringLiteral("ram_boni"), QStringLiteral("N")},
                      {QStringLiteral("ram_d1tactual"), d[0]}, {QStringLiteral("ram_d2tactual"), d[1]},
                      {QStringLiteral("ram_d3tactual"), d[2]}, {QStringLiteral("ram_d4tactual"), d[3]}};
        // The fields of the caller come last and win; a column without a default is added to the
        // row.
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            f[it.key()] = it.value();
        inserta(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), f);
    }

    // The module table of a module activity, and the units of one company's activity.
    void modulos(int modulo, const QList<ModuloPrueba> &renta, const QList<ModuloPrueba> &iva,
                 const QVariantMap &campos = {}, int ano = 2021) const
    {
        QVariantMap f{{QStringLiteral("ejer"), ano}, {QStringLiteral("act_cod"), modulo},
                      {QStringLiteral("act_topesr"), 1000000.0}, {QStringLiteral("act_ivacuoini"), 6.0},
                      {QStringLiteral("act_ivaminfin"), 30.0}, {QStringLiteral("act_exento"), QStringLiteral("N")}};
        // Column names count from 1 and the list from 0: the first entry fills act_m1ren,
        // act_m1renini, act_m1renfin and act_m1des. Positions beyond the list are not named in the
        // insert.
        for (int n = 1; n <= renta.size(); ++n) {
            f[QStringLiteral("act_m%1ren").arg(n)] = renta.at(n - 1).concepto;
            f[QStringLiteral("act_m%1renini").arg(n)] = renta.at(n - 1).importeIni;
            f[QStringLiteral("act_m%1renfin").arg(n)] = renta.at(n - 1).importeFin;
            f[QStringLiteral("act_m%1des").arg(n)] = QStringLiteral("RENTA %1").arg(n);
        }
        // The same scheme for VAT, but without a description column.
        for (int n = 1; n <= iva.size(); ++n) {
            f[QStringLiteral("act_m%1iva").arg(n)] = iva.at(n - 1).concepto;
            f[QStringLiteral("act_m%1ivaini").arg(n)] = iva.at(n - 1).importeIni;
            f[QStringLiteral("act_m%1ivafin").arg(n)] = iva.at(n - 1).importeFin;
        }
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            f[it.key()] = it.value();
        inserta(QStringLiteral("comun"), QStringLiteral("datmod"), f);
    }

    void unidades(int emp, int cod, int modulo, const QList<ModuloPrueba> &renta, const QList<ModuloPrueba> &iva,
                  int ano = 2021) const
    {
        // esRenta tells the two sets of units apart when a concept is in both. valfin is fixed at
        // 0, so a test of year-end units entered by hand inserts its own row. The year goes in as
        // text here, while ramas and datmod get a number.
        const auto una = [&](const ModuloPrueba &m, int esRenta) {
            inserta(QStringLiteral("zavoruzadi"), QStringLiteral("indice"),
                    {{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), QString::number(ano)},
                     {QStringLiteral("ramcod"), cod}, {QStringLiteral("rameact"), modulo},
                     {QStringLiteral("codcon"), m.concepto}, {QStringLiteral("renta"), esRenta},
                     {QStringLiteral("inicial"), m.unidadesIni}, {QStringLiteral("final"), m.unidadesFin},
                     {QStringLiteral("trasp"), 0.0}, {QStringLiteral("vmax"), m.maximo},
                     {QStringLiteral("valini"), m.valorIni}, {QStringLiteral("valfin"), 0.0}});
        };
        for (const ModuloPrueba &m : renta)
            una(m, 1);
        for (const ModuloPrueba &m : iva)
            una(m, 0);
    }

    // Everything of one module activity at once: its modules, the company's activity and units.
    void todo(int emp, int cod, int modulo, const QList<ModuloPrueba> &renta, const QList<ModuloPrueba> &iva,
              const QVariantMap &camposActividad = {}, const QVariantMap &camposModulo = {}, int ano = 2021) const
    {
        // This writes the module table too, so for a second activity on the same module and year
        // call actividad and unidades instead.
        modulos(modulo, renta, iva, camposModulo, ano);
        actividad(emp, cod, modulo, camposActividad, ano);
        unidades(emp, cod, modulo, renta, iva, ano);
    }

    // The company's Kex journal catalog.
    QString diario(int emp) const
    {
        // The catalog is created on the first request and remembered, so later calls do not create
        // it again.
        if (!diarios_.contains(emp)) {
            CreaDiarioActualizado(servidor_, QLatin1Char('O'), emp);
            diarios_.insert(emp);
        }
        return cat(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp));
    }
    // One journal line of the fiscal year.
    void linea(int emp, int actividad, const QDate &fecha, const QString &cuenta, const QString &contra,
               const QVariantMap &campos) const
    {
        // Every line is an entry of its own: the counter rises before use and dia_lin stays 1, so
        // no two lines share a number. The fiscal year is taken from the date, which puts a line
        // of 2020 into that year.
        QVariantMap f{{QStringLiteral("ejer"), fecha.year()}, {QStringLiteral("dia_asien"), ++asiento_},
                      {QStringLiteral("dia_lin"), 1}, {QStringLiteral("dia_fecha"), fecha},
                      {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("dia_ctacv"), contra},
                      {QStringLiteral("dia_cen"), actividad}, {QStringLiteral("dia_debe"), 0.0},
                      {QStringLiteral("dia_haber"), 0.0}, {QStringLiteral("dia_basei"), 0.0},
                      {QStringLiteral("dia_impret"), 0.0}, {QStringLiteral("dia_binver"), QStringLiteral("N")}};
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            f[it.key()] = it.value();
        // Called for its effect, not its result: the catalog must exist before the insert.
        diario(emp);
        inserta(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp), QStringLiteral("diario"), f);
    }

    QString servidor() const { return servidor_; }

private:
    std::unique_ptr<BaseDatosPrueba> db_;
    QString servidor_;
    mutable int asiento_ = 0;
    mutable QSet<int> diarios_;
};

// What the 184 generation does for one agrarian activity of the fiscal year: its row, the
// work table, and the reduced net yield (0 when the activity or its income is missing).
// clase < 0 takes the activity's own class.
inline double rendimientoAgrario(ModComKEXRen &m, int cod, int clase, bool pac, const QString &tabla,
                                 const QString &connDiario)
{
    // The year is fixed, so the engine passed in should be one of the 2021 edition.
    const QDate desde(2021, 1, 1), hasta(2021, 12, 31);
    Recordset act;
    // The same code at both ends of the range leaves one activity at most. One that ended before
    // the year is not found and gives 0.
    m.AbreActividadesAgrarias(act, cod, false, false, cod, cod, desde, true);
    if (act.Eof())
        return 0;
    // The VAT regime comes from the activity's row, as regime 3 changes how the income is added
    // up.
    m.IngresosPorCultivo(cod, desde, hasta, int(act[QStringLiteral("ram_rgi")].aNumero()), tabla, pac);
    Recordset t;
    ModSQL::AbreRs(t, QStringLiteral("SELECT * FROM ") + tabla, 0, connDiario);
    // This return comes before the accumulators are cleared, so after a 0 they may still hold an
    // earlier activity's figures. Use the returned value then, not m.Acumulados.
    if (t.Eof())
        return 0;
    // The engine may have been used for another activity, whose figures must be gone before the
    // new ones are gathered.
    m.LimpiaAcumuladosAgrarios();
    // The activity's recordset is passed on while it still stands on its row, so it must not be
    // moved before this.
    m.CalculaRendimientoAgrario(cod, clase < 0 ? int(act[QStringLiteral("ram_cla")].aNumero()) : clase, desde, hasta,
                                tabla, act, nullptr, true);
    return m.Acumulados.RdtoAgrario;
}

// Base of the database tests. A derived fixture with its own SetUp must call this one first,
// because base is null until then.
class PruebaModulos : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { base = std::make_unique<BaseModulos>(GetParam()); }
    // Destroying base here closes the connections before the next test builds its own database.
    void TearDown() override { base.reset(); }
    std::unique_ptr<BaseModulos> base;
};
