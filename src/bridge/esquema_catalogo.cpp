/*
 * Reads a column's type and length from the engine's own catalog and alters the table only where
 * that reading calls for it. The three changing functions all start from Describe, which hides the
 * engine difference by giving type names in upper case and the length apart. MotorDe then decides
 * whether there is a statement to run, since the two type changes act on PostgreSQL alone. No
 * state is kept between calls, so each one sees the table as it stands and a repeated call finds
 * the work done.
 */
#include "bridge/esquema_catalogo.h"

#include "data/conexion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace EsquemaCatalogo {

namespace {

// SQLite: the name the catalog's file has on the connection its statements run on:
// "main" on a connection of its own, its own name where a transaction runs it on
// another catalog's connection (the other catalogs attached there have tables of
// the same names).
QString esquemaSqlite(const QString &conn, const CadenaConexion &c)
{
    // Canonical paths make the comparison below hold when the same file is reached through a
    // relative path or a symbolic link.
    const QString propio =
        QFileInfo(QDir(c.origen).filePath(c.catalogo.toLower() + QStringLiteral(".db"))).canonicalFilePath();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT name, file FROM pragma_database_list()"), ModSQL::Parametros{}, conn);
    QString esquema = QStringLiteral("main");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString fichero = QvaRCom::NuloACadena(rs[QStringLiteral("file")]);
        // In-memory and temporary databases are listed with an empty file name, so they are passed
        // over. Without a match the name stays "main".
        if (!fichero.isEmpty() && QFileInfo(fichero).canonicalFilePath() == propio) {
            esquema = QvaRCom::NuloACadena(rs[QStringLiteral("name")]);
            break;
        }
    }
    ModSQL::CierraRs(rs);
    return esquema;
}

}

// A column that is not found comes back with the defaults: existe false, an empty tipo and
// longitud -1. Names are compared in lower case, the form in which PostgreSQL stores unquoted
// identifiers.
InfoColumna Describe(const QString &conn, const QString &tabla, const QString &columna)
{
    const CadenaConexion c = CadenaConexion::analiza(conn);
    InfoColumna info;
    Recordset rs;
    if (c.motor == Motor::PostgreSQL) {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT data_type, character_maximum_length FROM information_schema.columns "
                                      "WHERE table_schema = ? AND table_name = ? AND column_name = ?"),
                       ModSQL::Parametros{c.catalogo, tabla.toLower(), columna.toLower()}, conn);
        if (!rs.Eof()) {
            info.existe = true;
            info.tipo = QvaRCom::NuloACadena(rs[QStringLiteral("data_type")]).toUpper();
            // information_schema spells the type out; the short name makes it equal to what a
            // SQLite declaration of VARCHAR gives.
            if (info.tipo == QLatin1String("CHARACTER VARYING"))
                info.tipo = QStringLiteral("VARCHAR");
            const Valor l = rs[QStringLiteral("character_maximum_length")];
            // PostgreSQL gives Null here for numbers, dates and text without a limit.
            info.longitud = l.esNulo() ? -1 : int(l.aNumero());
        }
    } else {
        // The table of the catalog itself, not a namesake of another attached catalog.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT type FROM pragma_table_info(?, ?) WHERE LOWER(name) = ?"),
                       ModSQL::Parametros{tabla.toLower(), esquemaSqlite(conn, c), columna.toLower()}, conn);
        if (!rs.Eof()) {
            info.existe = true;
            const QString declarado = QvaRCom::NuloACadena(rs[QStringLiteral("type")]).toUpper().trimmed();
            // Splits a declaration into name and length: "VARCHAR(15)" gives VARCHAR and 15,
            // "INTEGER" gives INTEGER and -1. One with two figures, such as "DECIMAL(10,2)", does
            // not match and is kept whole as the type, with -1.
            static const QRegularExpression re(QStringLiteral("^([A-Z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*\\))?$"));
            const auto m = re.match(declarado);
            info.tipo = m.hasMatch() ? m.captured(1) : declarado;
            info.longitud = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
        }
    }
    ModSQL::CierraRs(rs);
    return info;
}

bool AnadeColumna(const QString &conn, const QString &tabla, const QString &columna, const QString &tipo)
{
    if (Describe(conn, tabla, columna).existe)
        return false;
    const QString t = IdentificadorSeguro(tabla), col = IdentificadorSeguro(columna);
    // The tipo text goes into the statement as it comes, so it must be a type the engine accepts.
    // SQLite has no IF NOT EXISTS for columns and relies on the Describe above.
    if (MotorDe(conn) == Motor::PostgreSQL)
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 %3").arg(t, col, tipo), conn);
    else
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t, col, tipo), conn);
    return true;
}

bool CambiaLongitud(const QString &conn, const QString &tabla, const QString &columna, int longitud)
{
    if (MotorDe(conn) != Motor::PostgreSQL)
        return false;
    // Only ever widened: a text column without a limit or already as wide stays as it
    // is, so a stored longer value never stops the upgrade.
    const InfoColumna actual = Describe(conn, tabla, columna);
    // For a request of 15, VARCHAR(9) is widened, while VARCHAR(20) and TEXT (longitud -1) are
    // left alone. An INTEGER column is not texto and goes on to the change whatever its length.
    const bool texto = actual.tipo.contains(QLatin1String("CHAR")) || actual.tipo == QLatin1String("TEXT");
    if (!actual.existe || (texto && (actual.longitud < 0 || actual.longitud >= longitud)))
        return false;
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                           .arg(IdentificadorSeguro(tabla), IdentificadorSeguro(columna)).arg(longitud),
                       conn);
    return true;
}

bool CambiaAEntero(const QString &conn, const QString &tabla, const QString &columna)
{
    if (MotorDe(conn) != Motor::PostgreSQL)
        return false;
    if (Describe(conn, tabla, columna).tipo == QLatin1String("INTEGER"))
        return false;
    const QString col = IdentificadorSeguro(columna);
    // PostgreSQL does not turn text into INTEGER by itself, hence the USING clause. A stored text
    // that is no whole number makes the statement fail.
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE INTEGER USING CAST(%2 AS INTEGER)")
                           .arg(IdentificadorSeguro(tabla), col),
                       conn);
    return true;
}

}
