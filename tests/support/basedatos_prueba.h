#pragma once
// Throw-away databases for tests: an SQLite data folder always, and a fresh
// PostgreSQL database when KARDO_TEST_PG names a server (CI always sets it).

#include "data/conexion.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

class BaseDatosPrueba {
public:
    explicit BaseDatosPrueba(Motor m);
    // A database kept between runs (the benchmarks' data): the SQLite data folder
    // carpeta, or the PostgreSQL database nombre (an identifier) of KARDO_TEST_PG's
    // server; created when missing, emptied first when nueva, never dropped.
    BaseDatosPrueba(Motor m, const QString &nombre, const QString &carpeta, bool nueva);
    ~BaseDatosPrueba();
    BaseDatosPrueba(const BaseDatosPrueba &) = delete;
    BaseDatosPrueba &operator=(const BaseDatosPrueba &) = delete;

    // The engines database tests are written for: always SQLite and PostgreSQL,
    // so that the list of cases never depends on the environment. The
    // PostgreSQL cases run only when KARDO_TEST_PG names a server.
    static std::vector<Motor> motores();

    Motor motor() const { return motor_; }
    // Connection string of a catalog, created when missing.
    QString conn(const QString &catalogo);
    // Connection string of a catalog without creating it.
    QString connSinCrear(const QString &catalogo) const;
    // SQLite data folder (empty for PostgreSQL).
    QString carpeta() const;
    // A kept database that was there, not created by this object.
    bool existia() const { return existia_; }

private:
    Motor motor_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString pgBase_;     // KARDO_TEST_PG without the database
    QString pgNombre_;   // the fresh database
    QString carpetaFija_;   // a kept SQLite folder
    bool conserva_ = false;
    bool existia_ = false;
};

std::ostream &operator<<(std::ostream &os, Motor m);
// Test-name suffix: INSTANTIATE_TEST_SUITE_P(Motores, X, ValuesIn(BaseDatosPrueba::motores()), NombreMotor)
struct NombreMotorFn {
    template <class P> std::string operator()(const P &info) const
    { return info.param == Motor::SQLite ? "SQLite" : "PostgreSQL"; }
};
inline constexpr NombreMotorFn NombreMotor{};
