/*
 * Sets up and tears down the global state the bridge routines read: the edition, the values in
 * Mmain and the open connections. A test constructs one EntornoPuente, calls empresa if it needs a
 * journal, fills tables with inserta, runs the routine and reads the result back with filas or
 * uno. Since that state is shared by the whole program, only one instance may be alive at a time.
 */
#pragma once
// A test database with the sibling catalogs in their current shape and the
// program-wide values pointing at it, for the bridge's routines.

#include "support/diario_prueba.h"
#include "app/mmain.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <gtest/gtest.h>

using Fila = QList<QPair<QString, QVariant>>;

// Texts in test messages as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class EntornoPuente {
public:
    // servidor has to be set before the calls to cat, which build on it. Assigning a fresh
    // ValoresPrograma first removes whatever was set earlier.
    explicit EntornoPuente(Motor m, const QString &apli = QStringLiteral("C"), int anyo = 2021) : db(m)
    {
        Edition::establece(Edition(anyo));
        servidor = db.conn(QStringLiteral("modelos"));
        Mmain::Valores() = ValoresPrograma();
        ValoresPrograma &v = Mmain::Valores();
        v.Apli = apli;
        v.ConnModelos = servidor;
        v.ConnZavoruzadi = cat(QStringLiteral("zavoruzadi"));
        v.ConnOrigen = v.ConnZavoruzadi;
        v.ConnComun = cat(QStringLiteral("comun"));
        v.ConnQvinto = cat(QStringLiteral("qvinto"));
        v.Equipo = QStringLiteral("PUESTO-1");
        v.EquipoSql = QStringLiteral("PUESTO1");
        EsquemaHermanos::Crea(servidor, anyo);
    }
    // The connections are closed in the body, before the member db is destroyed. The edition goes
    // back to 2021 for tests that set none.
    ~EntornoPuente()
    {
        Conexiones::cierraTodas();
        Mmain::Valores() = ValoresPrograma();
        Edition::establece(Edition(2021));
    }

    QString cat(const QString &c) const { return ConCatalogo(servidor, c); }
    // The company's journal catalog, created in its current shape; ConnEmpresa and
    // EmpresaActual point at it.
    QString empresa(int emp, QChar apli = QLatin1Char('C'))
    {
        // apli is part of the catalog's name and is not taken from the constructor: a test for
        // application "O" passes it in both places.
        CreaDiarioActualizado(servidor, apli, emp);
        ValoresPrograma &v = Mmain::Valores();
        v.ConnEmpresa = cat(EsquemaHermanos::CatalogoDiario(apli, emp));
        v.EmpresaActual = emp;
        return v.ConnEmpresa;
    }

    // Values are bound, so a NIF such as B1'2 needs no escaping; table and column names go into
    // the text as they are.
    static void inserta(const QString &conn, const QString &tabla, const Fila &f)
    {
        QStringList cols, marcas;
        ModSQL::Parametros p;
        for (const auto &c : f) {
            cols << c.first;
            marcas << QStringLiteral("?");
            p << c.second;
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, cols.join(QLatin1Char(',')),
                                                                                  marcas.join(QLatin1Char(','))),
                           p, conn);
    }

    static QList<QStringList> filas(const QString &conn, const QString &sql, const ModSQL::Parametros &p = {})
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn);
        QList<QStringList> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            // A null reads as "<null>", which keeps it apart from empty text in comparisons.
            for (int i = 0; i < rs.numCampos(); ++i)
                f << (rs.campo(i).esNulo() ? QStringLiteral("<null>") : rs.campo(i).aTexto());
            r << f;
        }
        return r;
    }

    static QString uno(const QString &conn, const QString &sql, const ModSQL::Parametros &p = {})
    {
        const auto f = filas(conn, sql, p);
        // "<ninguna>" means no row at all, while a row whose first column is null gives "<null>".
        return f.isEmpty() ? QStringLiteral("<ninguna>") : f.first().value(0);
    }

    // Members are destroyed in reverse order, so it also outlives db.
    Guion guion;   // first: an unexpected SQL-error window fails the test
    BaseDatosPrueba db;
    QString servidor;
};

// Null as a bound value.
inline QVariant nulo() { return QVariant(); }
