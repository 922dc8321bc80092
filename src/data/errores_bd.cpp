/*
 * Turns database errors into yes/no answers and Spanish messages for the user. The tests work
 * mostly on the engine's own text, since one error number covers several faults; the Explica
 * functions build their messages from those tests and from the parsed connection string. A
 * connection string that cannot be parsed is caught here and read as "unknown", so explaining one
 * error does not raise a second. Two thread-local values carry state between calls: the count of
 * cancelled losses, and the stage of the current run, which SinEmpresaGenerada sets and
 * ExplicaConexionPerdida reads.
 */
#include "data/errores_bd.h"
#include "data/conexion.h"
#include "data/interaccion.h"
#include "data/modsql.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ErroresBd {

namespace {

// Must stay in lower case: EsDeOtroPrograma lowers the name it is given before comparing it with
// this.
const QString kPropio = QStringLiteral("modelos");

// An unreadable connection string gives an empty catalog. That flows through deNombre to
// EsDeOtroPrograma, which answers false, so ExplicaAusente stays silent rather than blame another
// program without knowing the catalog.
QString catalogoDe(const QString &conn)
{
    try {
        return CadenaConexion::analiza(conn).catalogo;
    } catch (const ErrorSql &) {
        return QString();
    }
}

// A phrase to be set inside a sentence, such as "srv:5432 (base de datos x)". It is empty when the
// connection string cannot be parsed; both callers test for that before putting a space in front,
// so the sentence still reads well without a name.
QString servidorDe(const QString &conn)
{
    try {
        const CadenaConexion c = CadenaConexion::analiza(conn);
        if (c.motor == Motor::SQLite)
            return QStringLiteral("de la carpeta ") + c.origen;
        return c.origen + QLatin1Char(':') + QString::number(c.puerto) + QStringLiteral(" (base de datos ")
             + c.baseDatos + QLatin1Char(')');
    } catch (const ErrorSql &) {
        return QString();
    }
}

// "catalog.table" or "table" of the connection's catalog.
Ausente deNombre(const QString &nombre, const QString &conn)
{
    const QString n = nombre.trimmed().toLower();
    const int punto = n.indexOf(QLatin1Char('.'));
    // "Zavoruzadi.EmpConta" gives catalog "zavoruzadi" and table "empconta". The test is for more
    // than 0, so a name that begins with a dot is not split into an empty catalog and a table.
    if (punto > 0)
        return {n.left(punto), n.mid(punto + 1)};
    return {catalogoDe(conn), n};
}

}

std::optional<Ausente> ObjetoAusente(const ErrorSql &e, const QString &conn)
{
    const QString d = e.descripcion();
    static const QRegularExpression relacion(QStringLiteral("relation \"([A-Za-z0-9_.]+)\" does not exist"));
    static const QRegularExpression esquema(QStringLiteral("schema \"([A-Za-z0-9_]+)\" does not exist"));
    static const QRegularExpression tabla(QStringLiteral("no such table: ([A-Za-z0-9_.]+)"));
    static const QRegularExpression base(QStringLiteral("unknown database ([A-Za-z0-9_]+)"));
    static const QRegularExpression catalogo(
        QStringLiteral("base de datos \"([A-Za-z0-9_]+)\" solicitada por el inicio de sesi"));
    QRegularExpressionMatch m;
    // The || stops at the first pattern that matches, so m still holds that match when captured(1)
    // is read. These two patterns name a table; the three below name a whole catalog, which is why
    // they leave tabla empty.
    if ((m = relacion.match(d)).hasMatch() || (m = tabla.match(d)).hasMatch())
        return deNombre(m.captured(1), conn);
    if ((m = esquema.match(d)).hasMatch() || (m = base.match(d)).hasMatch() || (m = catalogo.match(d)).hasMatch())
        return Ausente{m.captured(1).toLower(), QString()};
    return std::nullopt;
}

bool EsDeOtroPrograma(const QString &catalogo)
{
    const QString c = catalogo.trimmed().toLower();
    // An empty catalog counts as not foreign: without a name there is nothing to tell the user
    // about.
    return !c.isEmpty() && c != kPropio;
}

QString ExplicaAusente(const ErrorSql &e, const QString &conn)
{
    const std::optional<Ausente> a = ObjetoAusente(e, conn);
    // An empty result tells the caller that this error has no explanation here, either because
    // nothing is reported missing or because the missing object is in the program's own catalog or
    // in an unknown one.
    if (!a || !EsDeOtroPrograma(a->catalogo))
        return QString();
    const QString que = a->tabla.isEmpty()
                            ? QStringLiteral("No se encuentra el catálogo %1 en la base de datos.").arg(a->catalogo)
                            : QStringLiteral("No se encuentra la tabla %1.%2 en la base de datos.").arg(a->catalogo, a->tabla);
    return que
         + QStringLiteral(" Es de los programas de contabilidad, Kex y nóminas, que este programa lee y no crea:"
                          " sin ella no se puede hacer esta operación. Compruebe en Configuración que el servidor"
                          " es el que usan esos programas.");
}

bool ClaveRepetida(const ErrorSql &e)
{
    // The number does not tell (the SQLite driver gives a failed step as a connection
    // error), the engine's text does: SQLite "UNIQUE constraint failed", PostgreSQL
    // "duplicate key value violates unique constraint".
    const QString d = e.descripcion().toLower();
    // First of two steps: the text must speak of a duplicate at all. The patterns below then
    // narrow it to the known keys, so a duplicate in some other table still gives false. They are
    // written in lower case because d has been lowered.
    if (!d.contains(QLatin1String("unique constraint")) && !d.contains(QLatin1String("duplicate key"))
        && !d.contains(QLatin1String("llave duplicada")))
        return false;
    // The return key of a model table: its index by name, or (SQLite, a key of plain
    // columns) the columns it begins with.
    static const QRegularExpression indice(QStringLiteral("\\bmod\\d{3}\\w*_(unica|clave|linea)\\b"));
    // The \1 makes the three columns belong to one table: "mod303.ano, mod303.apli, mod303.emp"
    // matches, and further columns may follow. The same columns in another order do not match.
    static const QRegularExpression columnas(
        QStringLiteral("\\b(mod\\d{3}\\w*)\\.ano, \\1\\.apli, \\1\\.emp\\b"));
    // The generation count of a company (genmod): another workstation generated it.
    static const QRegularExpression generacion(QStringLiteral("\\bgenmod(_clave\\b|\\.modelo, genmod\\.ano\\b)"));
    return indice.match(d).hasMatch() || columnas.match(d).hasMatch() || generacion.match(d).hasMatch();
}

QString ExplicaClaveRepetida()
{
    return QStringLiteral("La declaración ya está grabada: otro puesto la ha grabado a la vez. No se graba de nuevo;"
                          " se conserva la del otro puesto.");
}

namespace {

// What libpq and the connection layer say of a link that broke or never opened;
// other errors carry the same number (a catalog that is not there, for one).
bool diceConexionPerdida(const QString &texto)
{
    const QString d = texto.toLower();
    static const char *const textos[] = {
        "server closed the connection", "no connection to the server", "terminating connection",
        "could not connect", "connection refused", "could not send data", "could not receive data",
        "connection to server", "no se puede abrir la conexión con", "timeout expired", "connection timed out",
        "could not translate host name", "the database system is shutting down", "the database system is starting up"};
    // Read as UTF-8 because one of the texts holds an accented letter, which a Latin-1 reading
    // would turn into two wrong characters that never match. New entries must be in lower case, as
    // d is.
    for (const char *t : textos)
        if (d.contains(QString::fromUtf8(t)))
            return true;
    return false;
}

}

bool ConexionPerdida(const ErrorSql &e, const QString &conn)
{
    // The number is necessary but not sufficient: it rules out other faults cheaply, and the text
    // then decides. The engine of conn chooses which set of texts applies, so a connection that
    // cannot be parsed gives false.
    if (e.numero() != ErrorSql::kNoConecta)
        return false;
    try {
        if (CadenaConexion::analiza(conn).motor != Motor::PostgreSQL)
            return DiceFalloDisco(e.descripcion());
    } catch (const ErrorSql &) {
        return false;
    }
    return diceConexionPerdida(e.descripcion());
}

bool DiceFalloDisco(const QString &texto)
{
    const QString d = texto.toLower();
    return d.contains(QLatin1String("database or disk is full")) || d.contains(QLatin1String("disk i/o error"))
        || DiceSoloLectura(d);
}

bool DiceSoloLectura(const QString &texto)
{
    return texto.contains(QLatin1String("attempt to write a readonly database"), Qt::CaseInsensitive);
}

QString DescripcionSinConexion(const QString &texto)
{
    const QString t = texto.trimmed();
    if (diceConexionPerdida(t))
        return t;
    // The added words must remain one of the texts in diceConexionPerdida, or ConexionPerdida
    // would stop recognising the result. An empty text gives "no connection to the server"; "abc"
    // gives "no connection to the server: abc"; a text already recognised comes back merely
    // trimmed.
    return t.isEmpty() ? QStringLiteral("no connection to the server") : QStringLiteral("no connection to the server: ") + t;
}

QString Descripcion(const QSqlError &e)
{
    const QString d = e.databaseText().trimmed();
    return QuitaClaves(d.isEmpty() ? e.text().trimmed() : d);
}

bool EnUso(const ErrorSql &e)
{
    const QString d = e.descripcion().toLower();
    return d.contains(QLatin1String("database is locked")) || d.contains(QLatin1String("database table is locked"));
}

QString CatalogoEnUso(const ErrorSql &e)
{
    // Reads the name in brackets after the engine's words: "database is locked (QVCON01)" gives
    // "qvcon01". Without brackets the result is empty, and ExplicaEnUso then speaks of the
    // database in general.
    static const QRegularExpression catalogo(QStringLiteral("is locked \\(([A-Za-z0-9_]+)\\)"));
    const QRegularExpressionMatch m = catalogo.match(e.descripcion());
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString ExplicaEnUso(const ErrorSql &e)
{
    const QString cat = CatalogoEnUso(e);
    const QString que = cat.startsWith(QLatin1String("qvcon")) || cat.startsWith(QLatin1String("qvkex"))
                            ? QStringLiteral("El diario de la empresa (%1) está en uso").arg(cat)
                        : cat.isEmpty() ? QStringLiteral("La base de datos está en uso")
                                        : QStringLiteral("La base de datos %1 está en uso").arg(cat);
    return que + QStringLiteral(": otro programa o puesto tiene en ella cambios sin terminar. Vuelva a intentarlo cuando termine.");
}

bool AccesoRechazado(const ErrorSql &e, const QString &conn)
{
    // A refused login is a special case of a lost connection, so on PostgreSQL the text must also
    // hold one of the phrases of diceConexionPerdida, such as "connection to server". The refusal
    // alone is not enough.
    if (!ConexionPerdida(e, conn))
        return false;
    const QString d = e.descripcion().toLower();
    static const char *const textos[] = {"password authentication failed", "authentication failed", "no password supplied",
                                         "is not permitted to log in", "no pg_hba.conf entry"};
    for (const char *t : textos)
        if (d.contains(QLatin1String(t)))
            return true;
    // Both halves are needed: a role may be named in other errors, and "does not exist" is also
    // said of tables and databases.
    return d.contains(QLatin1String("role \"")) && d.contains(QLatin1String("does not exist"));
}

QString ExplicaAccesoRechazado(const QString &conn)
{
    const QString s = servidorDe(conn);
    return QStringLiteral("El servidor de base de datos%1 ha rechazado el acceso de este puesto: el usuario o la contraseña"
                          " de la base de datos ya no son válidos en él. Cámbielos en Configuración (menú \"Configuración\")"
                          " y vuelva a intentarlo.")
        .arg(s.isEmpty() ? QString() : QLatin1Char(' ') + s);
}

QString ExplicaPerdida(const ErrorSql &e, const QString &conn)
{
    // Passes no retry hint, so the sentence about cancelling a run is not added either. The error
    // goes along so that a read-only SQLite folder gets its own wording.
    return AccesoRechazado(e, conn) ? ExplicaAccesoRechazado(conn) : ExplicaConexionPerdida(conn, false, &e);
}

namespace {
// Never reset, so one value means nothing by itself: a caller compares the count taken before a
// run with the count after it.
thread_local quint64 g_canceladas = 0;
}

quint64 PerdidasCanceladas() { return g_canceladas; }

void AnotaPerdidaCancelada() { ++g_canceladas; }

namespace {
// 0: no run; 1: a generation run that has generated no company yet; 3: a file run that
// has written no company's file yet; 2: one that has.
thread_local int g_ejecucion = 0;
}

// The old value is saved before the new one is set, so runs can nest. Objects must end in reverse
// order and on the thread that made them, or the wrong stage is put back. The enum's values are
// stored as they are, so they must match the numbers tested below.
SinEmpresaGenerada::SinEmpresaGenerada(Ejecucion ejecucion) : antes_(g_ejecucion) { g_ejecucion = ejecucion; }

SinEmpresaGenerada::~SinEmpresaGenerada() { g_ejecucion = antes_; }

void SinEmpresaGenerada::generada()
{
    // Outside a run the value is 0 and stays 0, and a second call changes nothing. In nested runs
    // this marks the inner one; its destructor then restores the outer run's stage.
    if (g_ejecucion == 1 || g_ejecucion == 3)
        g_ejecucion = 2;
}

QString ExplicaConexionPerdida(const QString &conn, bool reintento, const ErrorSql *e)
{
    // Stays false when conn cannot be parsed, which leads to the server message without a server
    // name.
    bool sqlite = false;
    try {
        sqlite = CadenaConexion::analiza(conn).motor == Motor::SQLite;
    } catch (const ErrorSql &) {
    }
    QString t;
    // The pointer is tested because e is optional; without an error, SQLite gets the message about
    // a full or failing disk.
    if (sqlite && e && DiceSoloLectura(e->descripcion())) {
        t = QStringLiteral("No se puede escribir en la carpeta de datos: la carpeta o sus bases de datos son de solo lectura."
                           " Compruebe que este equipo puede escribir en ella%1")
                .arg(reintento ? QStringLiteral("; pulse Reintentar para volver a intentarlo.") : QStringLiteral("."));
    } else if (sqlite) {
        t = QStringLiteral("No se puede escribir en la carpeta de datos: el disco está lleno o no responde."
                           " Libere espacio o compruebe el disco%1")
                .arg(reintento ? QStringLiteral("; pulse Reintentar para volver a intentarlo.") : QStringLiteral("."));
    } else {
        const QString s = servidorDe(conn);
        // Both values go into a single arg call, so a "%" followed by a digit in the server's name
        // is not taken for a place to fill.
        t = QStringLiteral("Se ha perdido la conexión con el servidor de base de datos%1, o el servidor no responde."
                           " Compruebe que el servidor está en marcha y que este equipo llega a él%2")
                .arg(s.isEmpty() ? QString() : QLatin1Char(' ') + s,
                     reintento ? QStringLiteral("; pulse Reintentar para volver a intentarlo.") : QStringLiteral("."));
    }
    // Added only while nothing has been generated: at stage 2 some company's work is already
    // stored, and the promise that cancelling generates none would be false.
    if (reintento && g_ejecucion == 1)
        t += QStringLiteral(" Si cancela, no se genera el modelo de ninguna empresa.");
    else if (reintento && g_ejecucion == 3)
        t += QStringLiteral(" Si cancela, no se genera el fichero de ninguna empresa.");
    return t;
}

void Registra(const ErrorSql &e)
{
    InfoErrorSql info;
    info.programa = QCoreApplication::applicationName();
    info.ventana = interaccion().ventanaActual();
    info.numero = e.numero();
    // Passwords are taken out of both the description and the statement, since either text goes on
    // to the error log.
    info.descripcion = QuitaClaves(e.descripcion());
    info.sentencia = QuitaClaves(e.sentencia());
    interaccion().registraError(info);
}

void RegistraPerdida(const ErrorSql &e, const QString &conn)
{
    if (ConexionPerdida(e, conn))
        Registra(e);
}

QString CausaConexion(const QString &detalle)
{
    const QString d = detalle.toLower();
    struct Causa {
        const char *texto;
        const char *causa;
    };
    // The first entry found in the text wins, so order matters when a message holds several
    // reasons: one with both "connection refused" and "timeout expired" is explained as refused.
    static const Causa causas[] = {
        {"password authentication failed", "El usuario o la contraseña de la base de datos no son válidos."},
        {"authentication failed", "El usuario o la contraseña de la base de datos no son válidos."},
        {"no password supplied", "Falta la contraseña de la base de datos."},
        {"no pg_hba.conf entry", "El servidor no admite conexiones de este equipo o de este usuario (pg_hba.conf)."},
        {"connection refused", "El servidor no acepta conexiones en esa dirección y puerto: compruebe que está en marcha."},
        {"could not translate host name", "No se encuentra ningún servidor con ese nombre."},
        {"name or service not known", "No se encuentra ningún servidor con ese nombre."},
        {"timeout expired", "El servidor no ha respondido a tiempo."},
        {"role \"", "El usuario de la base de datos no existe en el servidor."},
        {"database \"", "La base de datos no existe en el servidor."},
    };
    for (const Causa &c : causas) {
        const QString t = QString::fromUtf8(c.texto);
        // An entry that ends in a quote is just the start of a phrase and also needs "does not
        // exist". Thus 'database "x" does not exist' finds its cause, while 'permission denied for
        // database "x"' matches nothing and gives an empty result.
        if (d.contains(t) && (!t.endsWith(QLatin1Char('"')) || d.contains(QLatin1String("does not exist"))))
            return QString::fromUtf8(c.causa);
    }
    return QString();
}

QStringList CatalogosAusentes(const QString &connServidor, const QString &apli, const QString &ano2)
{
    const bool nomina = apli == QLatin1String("N");
    const QString catNomina = QStringLiteral("nomina") + ano2;
    // The tables without which there are no companies, addresses or permissions.
    QList<Ausente> necesarias{{QStringLiteral("qvinto"), QStringLiteral("permisos")},
                              {QStringLiteral("zavoruzadi"), QStringLiteral("dircon")}};
    // The table of companies depends on the application and goes first, so it also heads the list
    // shown to the user. For "N" and "21" it is nomina21.empresas; for the others ano2 has no
    // effect.
    if (nomina)
        necesarias.prepend({catNomina, QStringLiteral("empresas")});
    else
        necesarias.prepend({QStringLiteral("zavoruzadi"), QStringLiteral("empconta")});
    QStringList ausentes;
    for (const Ausente &n : necesarias) {
        if (!ModSQL::ExisteBaseDatos(n.catalogo, connServidor)) {
            // Outside payroll zavoruzadi is needed for two tables, so a missing catalog would
            // otherwise be listed twice.
            if (!ausentes.contains(n.catalogo))
                ausentes << n.catalogo;
            // A missing catalog is reported whole; its table is not looked up, as there is no
            // catalog to connect to.
            continue;
        }
        if (!ModSQL::ExisteTabla(n.tabla, QStringLiteral("*"), ConCatalogo(connServidor, n.catalogo)))
            ausentes << n.catalogo + QLatin1Char('.') + n.tabla;
    }
    return ausentes;
}

QString ExplicaCatalogosAusentes(const QStringList &ausentes)
{
    // No missing items gives an empty text, so the caller can tell that there is no notice to
    // show.
    if (ausentes.isEmpty())
        return QString();
    return QStringLiteral("En la base de datos no se encuentran estos catálogos o tablas de los programas de"
                          " contabilidad, Kex y nóminas: %1.\n\nSin ellos no hay empresas con que trabajar: las"
                          " rejillas de declaraciones saldrán vacías y no se podrá generar ni presentar ningún modelo."
                          " Compruebe en Configuración que el servidor es el que usan esos programas.")
        .arg(ausentes.join(QStringLiteral(", ")));
}

}
