// Two workstations generating the same return at once: the second one's row is
// refused by the table's unique key, said in the program's words, its company's
// transaction undone (its history row too) and the first one's return kept, in
// every model table.

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "models/comun/borrado.h"
#include "models/entorno_modelos.h"
#include "support/guion.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class ClavesModelos : public EntornoModelo {
protected:
    void TearDown() override
    {
        if (QSqlDatabase::contains(kOtro)) {
            {
                QSqlDatabase d = QSqlDatabase::database(kOtro, false);
                d.close();
            }
            QSqlDatabase::removeDatabase(kOtro);
        }
        EntornoModelo::TearDown();
    }

    // The other workstation: a connection of its own to the same database.
    QSqlDatabase otroPuesto()
    {
        if (QSqlDatabase::contains(kOtro))
            return QSqlDatabase::database(kOtro);
        const CadenaConexion c = CadenaConexion::analiza(modelos());
        QSqlDatabase d;
        if (c.motor == Motor::SQLite) {
            d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOtro);
            d.setDatabaseName(QDir(c.origen).filePath(QStringLiteral("modelos.db")));
        } else {
            d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kOtro);
            d.setHostName(c.origen);
            d.setPort(c.puerto);
            d.setDatabaseName(c.baseDatos);
            d.setUserName(c.usuario);
            d.setPassword(c.clave);
        }
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
        if (c.motor == Motor::PostgreSQL)
            QSqlQuery(d).exec(QStringLiteral("SET search_path TO modelos"));
        return d;
    }

    static QString insercion(const QString &tabla, const QVariantMap &fila, QVariantList &valores)
    {
        QStringList columnas, marcas;
        for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
            columnas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    }

    int cuenta(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, modelos());
        return int(rs.campo(0).aNumero());
    }

    static constexpr const char *kOtro = "kardo-prueba-otro-puesto";
};

struct Caso {
    const char *modelo;
    const char *tabla;
    QVariantMap clave;   // besides ano, apli and emp
};

TEST_P(ClavesModelos, ElSegundoPuestoNoGrabaLaMismaDeclaracionYNadaSePierde)
{
    arranca(QStringLiteral("C"));
    const auto v = [](const char *t) { return QVariant(QString::fromLatin1(t)); };
    const QVariantMap periodo{{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}};
    const QList<Caso> casos{
        {"111", "mod111", periodo},
        {"111PV", "mod111pv", periodo},
        {"115", "mod115", periodo},
        {"123", "mod123", {{QStringLiteral("per"), 2}}},   // period kind left empty on both
        {"130", "mod130", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("dni"), v("12345678Z")}}},
        {"131", "mod131", {{QStringLiteral("per"), 3}, {QStringLiteral("mensu"), v("T")}}},
        {"202", "mod202", {{QStringLiteral("per"), 1}}},
        {"303", "mod303", periodo},
        {"340", "mod340", {{QStringLiteral("per"), 4}, {QStringLiteral("mensu"), v("M")}}},
        {"349", "mod349", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("b349_lin"), 1}}},
        {"390", "mod390", {{QStringLiteral("cif"), v("B5")}}},
        {"184", "mod184", {}},
        {"190", "mod190", {{QStringLiteral("b190_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b190_cla"), v("A")}}},
        {"180", "mod180", {{QStringLiteral("b180_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b180_cla"), v("A")}}},
        {"193", "mod193", {{QStringLiteral("b193_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b193_cla"), v("A")}}},
        {"347", "mod347", {{QStringLiteral("b347_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b347_cla"), v("B")}}},
        {"347", "mod347arr", {{QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347_cla"), v("B")}, {QStringLiteral("b347arr_cod"), 1}}},
    };
    int emp = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        ++emp;
        QVariantMap fila = c.clave;
        fila.insert(QStringLiteral("ano"), 2021);
        fila.insert(QStringLiteral("apli"), QStringLiteral("C"));
        fila.insert(QStringLiteral("emp"), emp);

        // The first workstation stores its return .
        // A column that tells the two workstations' rows apart.
        const QString marca = tabla == QLatin1String("mod347arr") ? QStringLiteral("b347arr_impa")
                              : tabla == QLatin1String("mod340") || tabla == QLatin1String("mod349") ? QStringLiteral("ingre")
                                                                                                       : QStringLiteral("code");
        QVariantMap primera = fila;
        primera.insert(marca, 1);
        QVariantList valores;
        QSqlQuery q(otroPuesto());
        ASSERT_TRUE(q.prepare(insercion(tabla, primera, valores)));
        for (const QVariant &x : valores)
            q.addBindValue(x);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

        // The second one had found none, and stores its own in the company's transaction.
        Guion g;
        QStringList anotadas;
        const bool hecho = ComunMod::GeneraEmpresaEnTransaccion(
            QString::fromLatin1(c.modelo), emp, std::nullopt, {modelos()},
            [&] {
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES (?, 2021, ?, 'C', 1, 'GEN')"),
                                   {QString::fromLatin1(c.modelo), emp}, modelos());
                QVariantMap segunda = fila;
                segunda.insert(marca, 2);
                QVariantList p;
                const QString sql = insercion(tabla, segunda, p);
                ModSQL::EjecutaSql(sql, ModSQL::Parametros(p.begin(), p.end()), modelos());
            },
            [&](const ErrorSql &e) {
                EXPECT_TRUE(ErroresBd::ClaveRepetida(e)) << e.descripcion().toStdString();
                anotadas << ComunMod::TextoFalloEmpresa(e);
            });
        EXPECT_FALSE(hecho);
        ASSERT_EQ(anotadas.size(), 1);
        EXPECT_TRUE(anotadas.first().startsWith(QStringLiteral("Otro puesto ha grabado a la vez esta declaración")))
            << anotadas.first().toStdString();
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE emp = %2").arg(tabla).arg(emp)), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE emp = %3").arg(marca, tabla).arg(emp)), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = %1").arg(emp)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ClavesModelos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
