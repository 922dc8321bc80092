/*
 * Builds the pieces of SQL that other queries paste together and reads the table columns and
 * presenter texts they depend on. Most functions are pure text builders whose arguments go
 * straight into the statement, so they must be program text and not user input. The column lookups
 * share one cache that lives as long as the process, and ConColumnas and ColumnaQueFalta work on
 * top of it. After a table is created or altered, OlvidaColumnas has to run before those answers
 * can change.
 */
#include "common/sql_catalogo.h"

#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace SqlCatalogo {

namespace {

QString columna(const QString &prefijo, const QString &nombre)
{
    return prefijo.isEmpty() ? nombre : prefijo + QLatin1Char('.') + nombre;
}

QString parte(const QString &prefijo, const QString &nombre)
{
    // Joining with || gives Null as soon as one operand is Null, so a missing surname would wipe
    // out the whole name without this COALESCE.
    return QStringLiteral("COALESCE(%1, '')").arg(columna(prefijo, nombre));
}

QHash<QString, QSet<QString>> &cache()
{
    static QHash<QString, QSet<QString>> c;
    return c;
}

// The folder part of a Windows-form path, up to its last separator.
QString carpetaDe(const QString &ruta)
{
    QString d = Rutas::Mapea(ruta);
    // The final separator is kept, since PresentadorPrograma appends the file name directly. A
    // path without a separator gives the empty text.
    return d.left(d.lastIndexOf(QLatin1Char('/')) + 1);
}

SqlCatalogo::Presentador lee(const QString &ini)
{
    return {FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomPres"), ini),
            FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("TelPres"), ini)};
}

} // namespace

QString CatalogoNomina()
{
    return QStringLiteral("nomina") + Edition::actual().ano2();
}

QString TablaEmpresas(const QString &apli)
{
    return apli == QLatin1String("N") ? CatalogoNomina() + QStringLiteral(".empresas")
                                      : QStringLiteral("zavoruzadi.empconta");
}

QString JoinEmpresas(const QString &tabla, const QString &apli)
{
    // Payroll returns are matched by regime as well, and the company code is cast because the
    // return holds it as a number. Being an inner join, it drops returns whose company is not in
    // the table.
    if (apli == QLatin1String("N"))
        return QStringLiteral(" INNER JOIN %1 empresas ON %2.emp = CAST(empresas.empcod AS INTEGER) "
                              "AND %2.reg = empresas.regimen ")
            .arg(TablaEmpresas(apli), tabla);
    return QStringLiteral(" INNER JOIN zavoruzadi.empconta empconta ON %1.emp = empconta.emp_cod "
                          "AND %1.apli = empconta.apli ")
        .arg(tabla);
}

QString JoinDircon(const QString &tabla)
{
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dircon ON %1.cif = dircon.dir_nif "
                          "AND %1.ndir = dircon.dir_ndir ")
        .arg(tabla);
}

QString JoinRamas(const QString &tabla)
{
    return QStringLiteral(" INNER JOIN zavoruzadi.ramas ramas ON %1.emp = ramas.ram_emp AND ramas.ejer = %1.ano ")
        .arg(tabla);
}

QString NombreJunto(const QString &prefijo)
{
    // The blanks are fixed: with an empty second surname, "GARCIA" and "ANA" are separated by two
    // blanks. NombreRecortado gives one.
    return QStringLiteral("(%1 || ' ' || %2 || ' ' || %3)")
        .arg(parte(prefijo, QStringLiteral("dir_ape1")), parte(prefijo, QStringLiteral("dir_ape2")),
             parte(prefijo, QStringLiteral("dir_nom")));
}

QString NombreRecortado(const QString &prefijo)
{
    auto conBlanco = [&](const QString &c) {
        const QString t = QStringLiteral("TRIM(%1)").arg(parte(prefijo, c));
        // The blank belongs to the part that follows it, so an empty part adds nothing: "GARCIA",
        // "" and "ANA" give "GARCIA ANA".
        return QStringLiteral("CASE WHEN %1 <> '' THEN ' ' || %1 ELSE '' END").arg(t);
    };
    return QStringLiteral("(TRIM(%1) || %2 || %3)")
        .arg(parte(prefijo, QStringLiteral("dir_ape1")), conBlanco(QStringLiteral("dir_ape2")),
             conBlanco(QStringLiteral("dir_nom")));
}

QString Anagrama(const QString &prefijo)
{
    const QString pf = columna(prefijo, QStringLiteral("dir_pf"));
    // An empty or Null dir_pf counts as a natural person, just like 'S'. "GARCIA" then gives "GAR
    // " with its blank, and other values give the empty text.
    return QStringLiteral("CASE WHEN %1 = 'S' OR COALESCE(%1, '') = '' THEN SUBSTR(%2, 1, 3) || ' ' ELSE '' END")
        .arg(pf, parte(prefijo, QStringLiteral("dir_ape1")));
}

QString DosCifras(const QString &expr)
{
    return QStringLiteral("CASE WHEN %1 < 10 THEN '0' || CAST(%1 AS VARCHAR(2)) ELSE CAST(%1 AS VARCHAR(2)) END")
        .arg(expr);
}

QString Derecha(const QString &expr, int n)
{
    // For n = 4 and a text of 9 characters, SUBSTR starts at 9 - 3 = 6 and yields characters 6 to
    // 9. The length test keeps shorter texts whole, as their start would fall at zero or below.
    return QStringLiteral("CASE WHEN LENGTH(%1) > %2 THEN SUBSTR(%1, LENGTH(%1) - %3) ELSE %1 END")
        .arg(expr).arg(n).arg(n - 1);
}

QString Izquierda(const QString &expr, int n)
{
    return QStringLiteral("SUBSTR(%1, 1, %2)").arg(expr).arg(n);
}

QString Permisos(const QString &columna)
{
    const QString f = ComunI::FiltroPermisos(columna, true, true);
    // Exactly one blank on each side lets the condition be appended to any statement, and no
    // condition stays truly empty.
    return f.isEmpty() ? QString() : QLatin1Char(' ') + f.trimmed() + QLatin1Char(' ');
}

bool LeeEmpresa(const QString &texto, long porDefecto, long &empresa)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        empresa = porDefecto;
        return true;
    }
    // Nine digits at most, so the number fits even a 32-bit long. On refusal empresa keeps its
    // former value.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!digitos.match(t).hasMatch())
        return false;
    empresa = t.toLong();
    return true;
}

QSet<QString> Columnas(const QString &tabla, const QString &conn)
{
    // The connection is part of the key because the same table name can have different columns
    // elsewhere. The table name is lowered so that its spelling does not split the entries.
    const QString clave = CadenaConexion::analiza(conn).clavePool() + QLatin1Char('|') + tabla.toLower();
    auto it = cache().constFind(clave);
    if (it != cache().constEnd())
        return *it;
    QSet<QString> columnas;
    if (ModSQL::ExisteTabla(tabla, QString(), conn)) {
        Recordset rs;
        // A condition that is never true returns the column names without fetching any row.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabla), ModSQL::adOpenForwardOnly,
                       conn);
        for (const QString &n : rs.nombresCampos())
            columnas.insert(n.toLower());
        ModSQL::CierraRs(rs);
    }
    // A table that does not exist is remembered too, as an empty set, and keeps that answer until
    // the cache is cleared.
    cache().insert(clave, columnas);
    return columnas;
}

bool TieneColumna(const QString &tabla, const QString &columna, const QString &conn)
{
    return Columnas(tabla, conn).contains(columna.toLower());
}

QString ColumnaQueFalta(const QStringList &tablas, const QString &columna, const QString &conn)
{
    QString hay;
    for (const QString &t : tablas) {
        // An empty set means the table is absent, so it is passed over. If the first table is
        // absent and the second exists without the column, the result names the second.
        const QSet<QString> columnas = Columnas(t, conn);
        if (columnas.contains(columna.toLower()))
            return QString();
        if (hay.isEmpty() && !columnas.isEmpty())
            hay = t;
    }
    return hay.isEmpty() ? QString() : hay + QLatin1Char('.') + columna;
}

void OlvidaColumnas()
{
    cache().clear();
}

QString ConColumnas(const QString &expresion, const QString &tabla, const QString &conn)
{
    // Words outside this list are taken for columns, so an expression may use only these keywords,
    // operators and numbers. A function name would be replaced by 0.
    static const QSet<QString> palabras{QStringLiteral("case"), QStringLiteral("when"), QStringLiteral("then"),
                                        QStringLiteral("else"), QStringLiteral("end"),  QStringLiteral("and"),
                                        QStringLiteral("or"),   QStringLiteral("not"),  QStringLiteral("null")};
    static const QRegularExpression ident(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*\\b"));
    const QSet<QString> hay = Columnas(tabla, conn);
    QString r;
    qsizetype desde = 0;
    for (auto m = ident.globalMatch(expresion); m.hasNext();) {
        const auto x = m.next();
        // Copies the text between identifiers untouched. With a table that has c01 but not c02,
        // "c01 + c02" becomes "COALESCE(c01, 0) + 0".
        r += expresion.mid(desde, x.capturedStart() - desde);
        const QString id = x.captured().toLower();
        if (palabras.contains(id))
            r += x.captured();
        else if (hay.contains(id))
            r += QStringLiteral("COALESCE(%1, 0)").arg(x.captured());
        else
            r += QStringLiteral("0");
        desde = x.capturedEnd();
    }
    return r + expresion.mid(desde);
}

Presentador PresentadorPrograma(bool nomina)
{
    if (!ModoDesarrollo::activo())
        return lee(QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("kardo.ini")));
    const QString carpeta = nomina ? carpetaDe(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaNom"),
                                                                    QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("Nomina.ini"))))
                                   : carpetaDe(Mmain::Valores().RutaDatConta);
    return lee(carpeta + QStringLiteral("kardo.ini"));
}

Presentador PresentadorFamilia()
{
    return lee(Mmain::IniKardo());
}

void ColumnasPresentador(Sentencia &s, const Presentador &p)
{
    // The text begins with a comma, so it must follow at least one selected column. The casts give
    // the bound values a type, which a bare parameter in a select list lacks.
    s << QStringLiteral(", CAST(") << ligado(p.nombre) << QStringLiteral(" AS VARCHAR(100)) AS NomPres, CAST(")
      << ligado(p.telefono) << QStringLiteral(" AS VARCHAR(50)) AS TelPres");
}

}
