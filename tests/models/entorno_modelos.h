#pragma once
// A workstation for the tests of one model module: a test database with the
// sibling catalogs and this program's tables (created by the update scripts),
// the program-wide values of an application (with the access log that a history
// row writes to), the hand-over, the model's grid statement run as the main
// window runs it, and the check of a table of fields against the table its update
// script creates.

#include "app/entorno_app.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/registros_anuales.h"
#include "models/comun/tabla_campos.h"
#include "registry/registro.h"
#include "sibling/esquema_hermanos.h"
#include "bridge/muestra.h"
#include "platform/texto_ansi.h"
#include "support/basedatos_prueba.h"
#include "support/generacion_prueba.h"
#include "support/tablas_programa.h"
#include "ui/acciones_principal.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class EntornoModelo : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
        ASSERT_TRUE(CreaTablasPrograma(*db));
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        e.reset();
        db.reset();
    }

    // The result window of the runs replaced by one that adds the text of the file it
    // would show to *texto.
    void capturaResultado(QString *texto)
    {
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [texto](const QVariantMap &p) {
            QFile f(p.value(QStringLiteral("Fic")).toString());
            if (f.open(QIODevice::ReadOnly))
                *texto += TextoAnsi::Decodifica(f.readAll());
            return QVariant();
        });
    }

    // The 2020 edition (the workstation puts 2021 back when it goes) over the sample
    // of the given number of companies of each application.
    void muestra2020(int empresas)
    {
        Edition::establece(Edition(2020));
        OpcionesMuestra o;
        o.empresas = empresas;
        o.anyo = 2020;
        Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    }

    // The values start-up sets for an application (and, for payroll, a regime).
    void arranca(const QString &apli, const QString &regimen = QString())
    {
        e->kardo(QStringLiteral("Apli"), apli);
        if (!regimen.isEmpty())
            e->kardo(QStringLiteral("Regimen"), regimen);
        ValoresDeArranque();
        ponLogs();
    }
    // The launcher handed over one company (and a period and kind).
    void unaEmpresa(int emp, const QString &periodo = QString(), const QString &mensu = QStringLiteral("T"))
    {
        e->kardo(QStringLiteral("EmpO"), QString::number(emp));
        e->kardo(QStringLiteral("PerO"), periodo);
        e->kardo(QStringLiteral("EsMensu"), mensu);
        ValoresDeArranque();
        ponLogs();
    }
    // The access log of the year, as start-up makes it.
    static void ponLogs()
    {
        Mmain::PonRutasLog();
        if (!QFileInfo::exists(Mmain::Valores().RutaLogAcceso))
            Mmain::CreaLogAcceso();
    }

    QString modelos() { return db->conn(QStringLiteral("modelos")); }

    // An address-book entry (NIF and number 1) with its name.
    void direccion(const QString &nif, const QString &ape1, const QString &ape2 = QString(),
                   const QString &nom = QString(), int ndir = 1)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {nif, ndir, ape1, ape2.isNull() ? QStringLiteral("") : ape2,
                            nom.isNull() ? QStringLiteral("") : nom},
                           db->conn(QStringLiteral("zavoruzadi")));
    }

    // A row of a program table, its columns by name.
    void inserta(const QString &tabla, const QVariantMap &fila) { InsertaFila(modelos(), tabla, fila); }
    // A row of a table of the catalog of conn, its columns by name.
    static void InsertaFila(const QString &conn, const QString &tabla, const QVariantMap &fila)
    {
        PruebaGeneracion::InsertaFila(conn, tabla, fila);
    }

    // The model's grid statement, run as the main window runs it: the base as a
    // sub-select, in the model's order (orden -1) or by a clicked column.
    Recordset grid(const QString &codigo, int orden = -1, bool ascendente = true)
    {
        const ModeloFiscal *m = RegistroModelos::Busca(codigo);
        EXPECT_TRUE(m && m->consultaGrid) << codigo.toStdString();
        Recordset rs;
        if (!m || !m->consultaGrid)
            return rs;
        const ConsultaSql q = m->consultaGrid(ContextoGrid::Actual(), orden, ascendente);
        ModSQL::AbreRs(rs, q.texto(), q.parametros(), Mmain::Valores().ConnModelos);
        return rs;
    }

    // One field of every row, as text ("" for Null).
    static QStringList columna(Recordset &rs, const QString &campo)
    {
        QStringList r;
        if (!rs.estaAbierto())
            return r;
        rs.MoveFirst();
        for (; !rs.Eof(); rs.MoveNext()) {
            const Valor v = rs.campo(campo);
            if (v.esNulo() || v.esVacio())
                r << QString();
            else if (v.esNumero())
                r << QString::number(v.numero());
            else
                r << v.aTexto().trimmed();
        }
        return r;
    }

    // The monthly and quarterly returns of the common grid (115, 123): the returns
    // of the application and year, month and quarter labels, each quarter after its
    // months, heading clicks that alternate and the one-company conditions.
    void compruebaGridPeriodico(const QString &codigo, const QString &apli)
    {
        const QString tabla = QStringLiteral("mod") + codigo;
        arranca(apli);
        direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
        direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
        filaPeriodica(tabla, 3, QStringLiteral("B00000003"), 1, QStringLiteral("T"), apli, 30);
        filaPeriodica(tabla, 3, QStringLiteral("B00000003"), 3, QStringLiteral("M"), apli, 12.75);
        filaPeriodica(tabla, 3, QStringLiteral("B00000003"), 1, QStringLiteral("M"), apli, 4);
        filaPeriodica(tabla, 4, QStringLiteral("B00000004"), 4, QStringLiteral("T"), apli, 0);
        filaPeriodica(tabla, 4, QStringLiteral("B00000004"), 4, QStringLiteral("T"), QStringLiteral("X"), 99);

        Recordset rs = grid(codigo);
        // January, March, then the first quarter.
        EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
                  (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("1T"), QStringLiteral("4T")}));
        EXPECT_EQ(columna(rs, QStringLiteral("Emp")).last(), QStringLiteral("BODEGAS SOL"));
        EXPECT_EQ(columna(rs, QStringLiteral("ingre")).at(1), QStringLiteral("12.75"));
        rs = grid(codigo, 2, false);
        EXPECT_EQ(columna(rs, QStringLiteral("cif")).first(), QStringLiteral("B00000004"));
        rs = grid(codigo, 1, true);
        EXPECT_EQ(columna(rs, QStringLiteral("Cod")).first(), QStringLiteral("4"));

        unaEmpresa(3, QStringLiteral("1"), QStringLiteral("T"));
        rs = grid(codigo);
        EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("1T")});
        unaEmpresa(3);
        rs = grid(codigo);
        EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("1T")});
    }
    void filaPeriodica(const QString &tabla, int emp, const QString &nif, int per, const QString &mensu,
                       const QString &apli, double ingre)
    {
        inserta(tabla, {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli},
                        {QStringLiteral("cif"), nif}, {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                        {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("L")},
                        {QStringLiteral("ingre"), ingre}});
    }

    // The per-party models (190, 193, 180, 347) share one grid: one row per company,
    // the number of its declared parties without the company's own marker row
    // (party code 999999) and rows without a code.
    void compruebaGridPorDeclarado(const QString &codigo, const QString &apli)
    {
        const QString tabla = QStringLiteral("mod") + codigo;
        const QString cod = QStringLiteral("b") + codigo + QStringLiteral("_cod");
        direccion(QStringLiteral("B00000001"), QStringLiteral("TALLERES"), QStringLiteral("NORTE"), QStringLiteral("SL"));
        direccion(QStringLiteral("B00000002"), QStringLiteral("ALMACENES"), QStringLiteral("SUR"), QStringLiteral("SA"));
        auto fila = [&](int emp, const QString &nif, const QVariant &parte, int ano = 2021, const QString &ap = QString()) {
            QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                          {QStringLiteral("apli"), ap.isEmpty() ? apli : ap}, {QStringLiteral("cif"), nif},
                          {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")}, {cod, parte}};
            if (apli == QLatin1String("N"))
                f.insert(QStringLiteral("reg"), QStringLiteral("G"));
            inserta(tabla, f);
        };
        // Company 1: two parties, its marker row and a row without code; company 2: its marker only.
        fila(1, QStringLiteral("B00000001"), 1);
        fila(1, QStringLiteral("B00000001"), 2);
        fila(1, QStringLiteral("B00000001"), 999999);
        fila(1, QStringLiteral("B00000001"), QVariant(QMetaType(QMetaType::Int)));
        fila(2, QStringLiteral("B00000002"), 999999);
        // Another year and another application do not coun
        fila(1, QStringLiteral("B00000001"), 3, 2020);
        fila(1, QStringLiteral("B00000001"), 4, 2021, apli == QLatin1String("O") ? QStringLiteral("C") : QStringLiteral("O"));

        Recordset rs = grid(codigo);
        EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(columna(rs, QStringLiteral("Emp")),
                  (QStringList{QStringLiteral("TALLERES NORTE SL"), QStringLiteral("ALMACENES SUR SA")}));
        // The company with only its marker row has no coun
        EXPECT_EQ(columna(rs, QStringLiteral("NumDeclarados")), (QStringList{QStringLiteral("2"), QString()}));
        EXPECT_EQ(columna(rs, QStringLiteral("Bloqueo")), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
        // A click on the name orders by it, always ascending; on the company, the default order.
        rs = grid(codigo, 1, false);
        EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        rs = grid(codigo, 0);
        EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // One-company mode: that company only.
        unaEmpresa(2);
        rs = grid(codigo);
        EXPECT_EQ(columna(rs, QStringLiteral("Cod")), QStringList{QStringLiteral("2")});
    }

    // Column (lower case) and SQL type of a table of conn's catalog as created.
    static QMap<QString, QString> ColumnasCreadas(const QString &conn, const QString &tabla)
    {
        QMap<QString, QString> r;
        Recordset rs;
        if (MotorDe(conn) == Motor::SQLite) {
            ModSQL::AbreRs(rs, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla.toLower()}, conn);
            for (; !rs.Eof(); rs.MoveNext())
                r.insert(rs.campo(QStringLiteral("name")).aTexto().toLower(), rs.campo(QStringLiteral("type")).aTexto().toUpper());
            return r;
        }
        ModSQL::AbreRs(rs, QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                                          "WHERE table_schema = current_schema() AND table_name = ?"),
                       {tabla.toLower()}, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tipo = rs.campo(QStringLiteral("data_type")).aTexto();
            QString t = tipo.toUpper();
            if (tipo == QLatin1String("character varying"))
                t = QStringLiteral("VARCHAR(%1)").arg(rs.campo(QStringLiteral("character_maximum_length")).entero());
            r.insert(rs.campo(QStringLiteral("column_name")).aTexto().toLower(), t);
        }
        return r;
    }
    // The columns of tables of fields that share one table (lower case) and their SQL
    // types: a column twice in one table of fields is a fault; in two, they agree on the type.
    template <class R> static QMap<QString, QString> ColumnasDeCampos(std::initializer_list<const TablaCampos<R> *> tablas)
    {
        QMap<QString, QString> r;
        for (const TablaCampos<R> *t : tablas) {
            QMap<QString, QString> propias;
            for (const CampoTabla<R> &c : *t) {
                const QString col = c.columna.toLower();
                EXPECT_FALSE(propias.contains(col)) << "columna repetida: " << col.toStdString();
                EXPECT_TRUE(!r.contains(col) || r.value(col) == c.tipoSql()) << col.toStdString();
                propias.insert(col, c.tipoSql());
                r.insert(col, c.tipoSql());
            }
        }
        return r;
    }
    // The table of the models' catalog as its update script creates it holds the
    // column of every field with the field's type, and no column without a field.
    template <class R>
    void compruebaTablaDeCampos(const QString &tabla, std::initializer_list<const TablaCampos<R> *> campos)
    {
        SCOPED_TRACE(tabla.toStdString());
        const QMap<QString, QString> creadas = ColumnasCreadas(modelos(), tabla);
        ASSERT_FALSE(creadas.isEmpty()) << "tabla no creada";
        const QMap<QString, QString> esperadas = ColumnasDeCampos<R>(campos);
        for (auto it = esperadas.constBegin(); it != esperadas.constEnd(); ++it)
            EXPECT_EQ(creadas.value(it.key(), QStringLiteral("(no creada)")).toStdString(), it.value().toStdString())
                << it.key().toStdString();
        for (auto it = creadas.constBegin(); it != creadas.constEnd(); ++it)
            EXPECT_TRUE(esperadas.contains(it.key())) << "columna sin campo: " << it.key().toStdString();
    }

    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
};

