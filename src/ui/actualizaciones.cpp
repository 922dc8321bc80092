#include "ui/actualizaciones.h"
#include "data/procedimientos.h"

#include "data/valores_programa.h"
#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/transaccion_perdida.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/recuerdo_ejecucion.h"
#include "platform/datosprograma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace {

struct DatosAplicacion {
    int numero;
    const char *letra;
    const char *prefijo;
    const char *frase;
};

const DatosAplicacion kAplicaciones[] = {
    {0, "X", "", "el gestor de aplicaciones"},
    {1, "O", "qvkex", "el programa de Estimación"},
    {2, "F", "qvemp", "el programa de Facturación"},
    {3, "N", "nomina", "el programa de Nómina"},
    {4, "R", "renta", "el programa de Renta"},
    {5, "C", "qvcon", "el programa de Contabilidad"},
    {6, "I", "", "el programa de Vazorare"},
    {7, "E", "", "el gestor de aplicaciones"},
};

// What the company checks of a run read once, by application, server and folder.
struct LeidoEnEjecucion {
    bool valido = false;            // false: each company is checked as ever
    QDateTime carpeta;              // the folder's last change when its scripts were listed
    QString ultima;                 // the last script's key; empty: no script
    QHash<QString, QString> versiones;   // company, its recorded version
    QSet<QString> repetidas;        // companies with more than one row
};
RecuerdoEjecucion<LeidoEnEjecucion> g_ejecucion;

ClsActualiza::VentanaPortal &ventanaPortal()
{
    static ClsActualiza::VentanaPortal f;
    return f;
}

QString carpetaDatosDefecto(const QString &carpeta)
{
    return carpeta.isEmpty() ? DatosPrograma::Carpeta() : carpeta;
}

QString servidorDefecto(const QString &servidor)
{
    return servidor.isEmpty() ? Mmain::Valores().ConnModelos : servidor;
}

// Runs on the pooled connection of conn inside one transaction; rolled back
// when anything fails, whatever is thrown.
class Transaccion {
public:
    Transaccion(const QString &conn, const QString &textoScript) : db_(Conexiones::abre(conn))
    {
        // SQLite cannot attach a catalog inside a transaction: attach the ones
        // the script names first.
        Conexiones::preparaCatalogos(db_, CadenaConexion::analiza(conn), textoScript);
        if (!db_.transaction())
            throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("No se puede iniciar la transacción de la actualización."));
        abierta_ = true;
    }
    ~Transaccion()
    {
        if (abierta_)
            db_.rollback();
    }
    void confirma()
    {
        abierta_ = false;
        if (!db_.commit()) {
            db_.rollback();
            throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("No se pudo confirmar la actualización."));
        }
    }

private:
    QSqlDatabase db_;
    bool abierta_ = false;
};

// SQLite has no ADD COLUMN IF NOT EXISTS: a column a script adds that its table has
// already (the script run again) is left out there, as IF NOT EXISTS does on PostgreSQL.
QString sinColumnasExistentes(const QString &texto, const QString &conn)
{
    if (MotorDe(conn) != Motor::SQLite)
        return texto;
    static const QRegularExpression comentario(QStringLiteral("^\\s*--[^\\n]*\\n?"), QRegularExpression::MultilineOption);
    static const QRegularExpression anade(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_.]*)\\s+ADD\\s+(?:COLUMN\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList quedan;
    for (const QString &sentencia : ModSQL::DivideSentencias(texto)) {
        QString sin = sentencia;
        sin.remove(comentario);
        const auto m = anade.match(sin);
        if (m.hasMatch() && ModSQL::ExisteColumna(m.captured(1), m.captured(2), conn))
            continue;
        quedan << sentencia;
    }
    return quedan.join(QStringLiteral(";\n"));
}

// The columns of an index, split at the commas outside parentheses.
QStringList columnasDeIndice(const QString &lista)
{
    QStringList out;
    int nivel = 0;
    QString actual;
    for (const QChar c : lista) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            --nivel;
        if (c == QLatin1Char(',') && nivel == 0) {
            out << actual.trimmed();
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.trimmed().isEmpty())
        out << actual.trimmed();
    return out;
}

// What a key column is called for the user: the column inside a COALESCE, by its role.
QString rotuloColumna(const QString &expresion)
{
    static const QRegularExpression columna(QStringLiteral("^\\(*\\s*(?:COALESCE\\s*\\(\\s*)?([A-Za-z_][A-Za-z0-9_]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString c = columna.match(expresion).captured(1).toLower();
    static const QMap<QString, QString> rotulos{
        {QStringLiteral("ano"), QStringLiteral("ejercicio")},   {QStringLiteral("apli"), QStringLiteral("aplicación")},
        {QStringLiteral("emp"), QStringLiteral("empresa")},     {QStringLiteral("per"), QStringLiteral("periodo")},
        {QStringLiteral("mensu"), QStringLiteral("tipo de periodo")}, {QStringLiteral("reg"), QStringLiteral("régimen")},
        {QStringLiteral("dni"), QStringLiteral("NIF del declarante")}, {QStringLiteral("ndni"), QStringLiteral("declarante")},
        {QStringLiteral("cif"), QStringLiteral("NIF")},          {QStringLiteral("matri"), QStringLiteral("matrícula")},
    };
    if (rotulos.contains(c))
        return rotulos.value(c);
    static const QRegularExpression linea(QStringLiteral("^b\\d+_cod$")), clave(QStringLiteral("^b\\d+_cla$")),
        arrendamiento(QStringLiteral("^b\\d+arr_cod$"));
    if (linea.match(c).hasMatch())
        return QStringLiteral("línea");
    if (clave.match(c).hasMatch())
        return QStringLiteral("clave");
    if (arrendamiento.match(c).hasMatch())
        return QStringLiteral("arrendamiento");
    return c;
}

// The table as the user knows it: a model's table by its model.
QString nombreTablaModelo(const QString &tabla)
{
    static const QRegularExpression modelo(QStringLiteral("^mod(\\d{3})(pv)?"), QRegularExpression::CaseInsensitiveOption);
    const auto m = modelo.match(tabla);
    if (!m.hasMatch())
        return QStringLiteral("de la tabla ") + tabla;
    return QStringLiteral("del modelo ") + m.captured(1) + m.captured(2).toUpper() + QStringLiteral(" (tabla ") + tabla.toLower()
           + QLatin1Char(')');
}

// A unique key that the rows of its table already break cannot be created: its
// statement is left out (the rows are kept and the rest of the update goes on) and
// the repeated keys are named in avisos. A table that cannot be read is left to
// the statement itself.
// A statement that creates a unique index: its name (1), table (2) and key (3).
QRegularExpressionMatch indiceUnico(const QString &sentencia)
{
    static const QRegularExpression comentario(QStringLiteral("^\\s*--[^\\n]*\\n?"), QRegularExpression::MultilineOption);
    static const QRegularExpression unica(
        QStringLiteral("^\\s*CREATE\\s+UNIQUE\\s+INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s+ON\\s+"
                       "([A-Za-z_][A-Za-z0-9_.]*)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString sin = sentencia;
    sin.remove(comentario);
    return unica.match(sin);
}

QString sinClavesRepetidas(const QString &texto, const QString &conn, QStringList &avisos)
{
    constexpr int kMaximoListado = 20;
    bool cambiado = false;
    QStringList quedan;
    for (const QString &sentencia : ModSQL::DivideSentencias(texto)) {
        const auto m = indiceUnico(sentencia);
        if (!m.hasMatch()) {
            quedan << sentencia;
            continue;
        }
        const QStringList columnas = columnasDeIndice(m.captured(3));
        const QString lista = columnas.join(QStringLiteral(", "));
        // Both engines' unique indexes take a NULL as unlike any other: rows with a NULL
        // in the key never break it.
        QStringList conValor;
        for (const QString &c : columnas)
            conValor << QStringLiteral("(") + c + QStringLiteral(") IS NOT NULL");
        QStringList repetidas;
        int total = 0;
        try {
            Recordset rs;
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT ") + lista + QStringLiteral(", COUNT(*) FROM ") + m.captured(2)
                               + QStringLiteral(" WHERE ") + conValor.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ")
                               + lista + QStringLiteral(" HAVING COUNT(*) > 1 ORDER BY ") + lista,
                           {}, conn, false);
            for (; !rs.Eof(); rs.MoveNext()) {
                if (++total > kMaximoListado)
                    continue;
                QStringList partes;
                for (int i = 0; i < columnas.size(); ++i) {
                    const Valor v = rs.campo(i);
                    const QString t = v.esNulo() ? QString() : v.aTexto().trimmed();
                    if (!t.isEmpty())
                        partes << rotuloColumna(columnas.at(i)) + QLatin1Char(' ') + t;
                }
                partes << QString::number(qint64(rs.campo(int(columnas.size())).aNumero())) + QStringLiteral(" filas");
                repetidas << QStringLiteral("   ") + partes.join(QStringLiteral(", "));
            }
            ModSQL::CierraRs(rs);
        } catch (const ErrorSql &) {
            quedan << sentencia;
            continue;
        }
        if (total == 0) {
            quedan << sentencia;
            continue;
        }
        cambiado = true;
        if (total > kMaximoListado)
            repetidas << QStringLiteral("   y %1 más").arg(total - kMaximoListado);
        avisos << QStringLiteral("No se ha creado la clave única ") + nombreTablaModelo(m.captured(2))
                      + QStringLiteral(": hay declaraciones repetidas, que se conservan todas.\r\n") + repetidas.join(QStringLiteral("\r\n"))
                      + QStringLiteral("\r\nBorre o corrija las repetidas y ejecute «Control de Actualizaciones» para crearla.");
    }
    return cambiado ? quedan.join(QStringLiteral(";\n")) : texto;
}

// The first statement of a script that opens, ends or marks a transaction of its
// own (its first words, in capitals); empty when none. Such a statement would
// commit part of the script outside the runner's own transaction.
QString sentenciaDeTransaccion(const QString &texto)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(BEGIN|COMMIT|ROLLBACK|END|ABORT|SAVEPOINT|RELEASE|START\\s+TRANSACTION|PREPARE\\s+TRANSACTION)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &sentencia : ModSQL::DivideSentencias(texto)) {
        const auto m = re.match(sentencia);
        if (m.hasMatch())
            return m.captured(1).simplified().toUpper();
    }
    return QString();
}

// The catalog as the user knows it: its name, and on SQLite its file.
QString nombreCatalogo(const QString &conn, const QString &catalogo)
{
    const CadenaConexion c = CadenaConexion::analiza(conn);
    if (c.motor == Motor::SQLite)
        return catalogo + QStringLiteral(" (") + QDir(c.origen).filePath(catalogo.toLower() + QStringLiteral(".db"))
             + QLatin1Char(')');
    return catalogo;
}

// In a run, a server lost is no catalog that cannot be reached: its box (Reintentar) is
// shown once where no transaction's owner says it; true when the user tries again, else the loss is
// thrown to the caller (a run stops there). False for any other error.
bool reintentaPerdida(const ErrorSql &e, const QString &conn)
{
    // Outside a run (the program's start) the catalog is named, the engine's text its detail.
    if (!ErroresBd::ConexionPerdida(e, conn) || (!g_ejecucion.activa() && !ModSQL::TransaccionActiva()))
        return false;
    if (!ModSQL::TransaccionActiva()) {
        Conexiones::olvidaConexion(conn);
        if (ModSQL::PreguntaReintento(e, conn))
            return true;
    }
    throw e;
}

// One message for a catalog the updates cannot reach or write, the engine's text as detail.
void avisaCatalogo(const QString &texto, const ErrorSql &e)
{
    ComunI::Mensaje(ComunI::ConDetalle(texto, e.descripcion()), ComunI::vbInformation);
}

// "1.2.10.0" against "1.2.9.0" part by part as numbers; a part that is not a
// number counts as 0.
int comparaVersiones(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = pa.value(i).trimmed().toLongLong();
        const qlonglong y = pb.value(i).trimmed().toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

}

ClsActualiza::ClsActualiza()
    : RutaApp(Mmain::Valores().RutaApp), CarpetaDatos(DatosPrograma::Carpeta())
{
    frase_ = QString::fromUtf8(kAplicaciones[6].frase);
}

void ClsActualiza::Aplicacion(int numero)
{
    for (const DatosAplicacion &a : kAplicaciones) {
        if (a.numero == numero) {
            letra_ = QString::fromLatin1(a.letra);
            prefijo_ = QString::fromLatin1(a.prefijo);
            frase_ = QString::fromUtf8(a.frase);
            return;
        }
    }
}

void ClsActualiza::EstableceVentanaPortal(VentanaPortal f)
{
    ventanaPortal() = std::move(f);
}

QString ClsActualiza::VersionLanzador(const QString &rutaApp)
{
    QFile f(QDir(rutaApp).filePath(QStringLiteral("qvintoe.version")));
    if (!rutaApp.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString v = QString::fromUtf8(f.readLine()).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("5.0.0.1");
}

bool ClsActualiza::VersionSuficiente(const QString &version, const QString &minima)
{
    return comparaVersiones(version, minima) >= 0;
}

// The version table, named with its catalog unless the scripts run in it.
QString ClsActualiza::tabla() const
{
    return CadenaConexion::analiza(connDestino_).catalogo == QLatin1String("zavoruzadi")
               ? QStringLiteral("actualiza") : QStringLiteral("zavoruzadi.actualiza");
}

QString ClsActualiza::condicion() const
{
    return Empresa == QLatin1String("0") ? QStringLiteral("apli = ?") : QStringLiteral("apli = ? AND emp = ?");
}

void ClsActualiza::prepara()
{
    if (Empresa.trimmed().isEmpty())
        Empresa = QStringLiteral("0");
    if (letra_ == QLatin1String("N") || letra_ == QLatin1String("R"))
        Empresa = QString::number(Ejercicio);
    else if (letra_ != QLatin1String("F") && letra_ != QLatin1String("O") && letra_ != QLatin1String("C"))
        Empresa = QStringLiteral("0");
    Empresa = Empresa.trimmed();

    carpeta_ = QDir(CarpetaDatos).filePath(QStringLiteral("actualizaciones/") + letra_);

    QString catalogo;
    if (letra_ == QLatin1String("I"))
        catalogo = QStringLiteral("modelos");
    else if (letra_ == QLatin1String("N") || letra_ == QLatin1String("R"))
        catalogo = prefijo_ + QString::number(Ejercicio % 100).rightJustified(2, QLatin1Char('0'));
    else if (Empresa == QLatin1String("0") || prefijo_.isEmpty())
        catalogo = QStringLiteral("zavoruzadi");
    else
        catalogo = prefijo_ + QString::number(Empresa.toLongLong());
    connDestino_ = ConCatalogo(Servidor, IdentificadorSeguro(catalogo));
}

void ClsActualiza::compruebaLanzador()
{
    if (VersionSuficiente(VersionLanzador(RutaApp)))
        return;
    if (!segundaVez_) {
        if (ventanaPortal())
            ventanaPortal()(RutaApp);
        else
            ComunI::Mensaje(QStringLiteral("APLICACIÓN SIN ACTUALIZAR\n\nPara continuar utilizando el programa es "
                                           "necesario que actualice el gestor de aplicaciones."),
                            ComunI::vbExclamation, QStringLiteral("Version Obsoleta"));
    }
    if (letra_ != QLatin1String("X"))
        throw FinPrograma();
}

void ClsActualiza::leeFila(bool ventana)
{
    version_.clear();
    versionGuardada_.clear();
    filaExiste_ = false;
    ModSQL::Parametros p{letra_};
    if (Empresa != QLatin1String("0"))
        p << Empresa;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT version FROM ") + tabla() + QStringLiteral(" WHERE ") + condicion(), p,
                   connDestino_, ventana);
    if (!rs.Eof()) {
        filaExiste_ = true;
        version_ = rs.campo(0).esNulo() ? QString() : rs.campo(0).aTexto().trimmed();
    }
    ModSQL::CierraRs(rs);
    versionGuardada_ = version_;
}

bool ClsActualiza::leeVersionExistente()
{
    try {
        // Inside a caller's transaction a failed read must not end it.
        ModSQL::PuntoTransaccion punto;
        leeFila(false);
        punto.conserva();
        return true;
    } catch (const ErrorSql &) {
        return false;
    }
}

bool ClsActualiza::leeVersion()
{
    for (;;) try {
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + tabla()
                               + QStringLiteral(" (version VARCHAR(10), apli VARCHAR(1), emp VARCHAR(5))"),
                           connDestino_, false);
        // Its loss said below, once.
        leeFila(false);
        // Repeating every script: all of them run from the first, while the
        // recorded version stays the last one applied.
        if (repetir_)
            version_.clear();
        return true;
    } catch (const ErrorSql &e) {
        if (reintentaPerdida(e, connDestino_))
            continue;
        avisaCatalogo(QStringLiteral("No se puede leer la versión de las actualizaciones en el catálogo ")
                          + nombreCatalogo(connDestino_, QStringLiteral("zavoruzadi")) + QLatin1Char('.'),
                      e);
        return false;
    }
}

bool ClsActualiza::listaScripts(QList<Script> &lista, bool avisos)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,8})_([A-Za-z0-9_]+?)(?:\\.(pg|sqlite))?\\.sql$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QString motor = MotorDe(connDestino_) == Motor::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("sqlite");
    struct Grupo { QString base; QString comun; QString propio; };
    QMap<QString, Grupo> grupos;
    const QFileInfoList archivos = QDir(carpeta_).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo &fi : archivos) {
        const QString nombre = fi.fileName();
        if (!nombre.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            continue;
        const auto m = re.match(nombre);
        if (!m.hasMatch()) {
            if (avisos)
                ComunI::Mensaje(QStringLiteral("El nombre de la actualización no es válido: ") + nombre,
                                ComunI::vbInformation);
            return false;
        }
        if ((letra_ == QLatin1String("N") || letra_ == QLatin1String("R"))
            && !nombre.startsWith(QString::number(Ejercicio)))
            continue;
        const QString clave = m.captured(1).rightJustified(8, QLatin1Char('0'));
        Grupo &g = grupos[clave];
        const QString base = m.captured(2).toLower();
        if (!g.base.isEmpty() && g.base != base) {
            if (avisos)
                ComunI::Mensaje(QStringLiteral("Hay dos actualizaciones con el número %1: %2 y %3")
                                    .arg(m.captured(1), g.base, base),
                                ComunI::vbInformation);
            return false;
        }
        g.base = base;
        const QString variante = m.captured(3).toLower();
        if (variante.isEmpty())
            g.comun = fi.filePath();
        else if (variante == motor)
            g.propio = fi.filePath();
    }
    for (auto it = grupos.constBegin(); it != grupos.constEnd(); ++it) {
        const QString ruta = it->propio.isEmpty() ? it->comun : it->propio;
        if (ruta.isEmpty())
            continue;   // only a variant of the other engine: nothing to run here, but still a version
        lista.append(Script{it.key(), QFileInfo(ruta).fileName(), ruta});
    }
    // A key whose only file belongs to the other engine still counts as applied.
    for (auto it = grupos.constBegin(); it != grupos.constEnd(); ++it)
        if (it->propio.isEmpty() && it->comun.isEmpty())
            lista.append(Script{it.key(), QString(), QString()});
    std::sort(lista.begin(), lista.end(), [](const Script &a, const Script &b) { return a.clave < b.clave; });
    return true;
}

void ClsActualiza::clavesPendientes(const QList<Script> &lista)
{
    // The unique keys of the scripts applied before that are not in the catalog: left
    // out for repeated rows. Each start says so again, and creates those whose rows
    // were put right since.
    QStringList sentencias;
    for (const Script &s : lista) {
        if (s.ruta.isEmpty() || s.clave > version_)
            continue;
        const QString real = DatosPrograma::DentroDe(carpeta_, s.ruta);
        QFile f(real);
        if (real.isEmpty() || !f.open(QIODevice::ReadOnly))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8(f.readAll());
        if (utf8.hasError())
            continue;
        for (const QString &sentencia : ModSQL::DivideSentencias(texto))
            if (indiceUnico(sentencia).hasMatch())
                sentencias << sentencia;
    }
    if (sentencias.isEmpty())
        return;
    QSet<QString> existentes;
    try {
        Recordset rs;
        const CadenaConexion c = CadenaConexion::analiza(connDestino_);
        if (c.motor == Motor::PostgreSQL)
            ModSQL::AbreRs(rs, QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = ?"), {c.catalogo.toLower()},
                           connDestino_, false);
        else
            ModSQL::AbreRs(rs, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"), {}, connDestino_, false);
        for (; !rs.Eof(); rs.MoveNext())
            existentes.insert(rs.campo(0).aTexto().toLower());
        ModSQL::CierraRs(rs);
    } catch (const ErrorSql &) {
        return;   // the scripts' own run says what is wrong with the catalog
    }
    QStringList faltan;
    for (const QString &sentencia : std::as_const(sentencias))
        if (!existentes.contains(indiceUnico(sentencia).captured(1).toLower()))
            faltan << sentencia;
    if (faltan.isEmpty())
        return;
    QStringList avisos;
    const QString crear = sinClavesRepetidas(faltan.join(QStringLiteral(";\n")), connDestino_, avisos);
    for (const QString &sentencia : ModSQL::DivideSentencias(crear)) {
        try {
            ModSQL::EjecutaSql(sentencia, connDestino_, true);
        } catch (const ErrorSql &) {
            // shown in the SQL-error window; tried again at the next start
        }
    }
    for (const QString &aviso : std::as_const(avisos))
        ComunI::Mensaje(aviso, ComunI::vbExclamation);
}

bool ClsActualiza::aplica(const Script &s, QString &error)
{
    QString texto;
    if (!s.ruta.isEmpty()) {
        const QString real = DatosPrograma::DentroDe(carpeta_, s.ruta);
        if (real.isEmpty()) {
            error = QStringLiteral("La actualización ") + s.nombre
                    + QStringLiteral(" no está en la carpeta de datos del programa y no se ejecuta.");
            return false;
        }
        QFile f(real);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("No se puede leer la actualización ") + s.nombre;
            return false;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        texto = utf8(f.readAll());
        if (utf8.hasError()) {
            error = QStringLiteral("La actualización ") + s.nombre
                    + QStringLiteral(" no es un texto UTF-8 válido y no se ejecuta.");
            return false;
        }
        const QString transaccion = sentenciaDeTransaccion(texto);
        if (!transaccion.isEmpty()) {
            error = QStringLiteral("La actualización ") + s.nombre + QStringLiteral(" contiene la instrucción ")
                    + transaccion + QStringLiteral(" y no se ejecuta: cada actualización se aplica entera o nada.");
            return false;
        }
    }
    // The version kept is never lowered: repeating an older script leaves the
    // recorded one, the last script applied.
    const QString guardada = std::max(s.clave, versionGuardada_);
    ModSQL::Parametros p;
    QString guarda;
    if (filaExiste_) {
        guarda = QStringLiteral("UPDATE ") + tabla() + QStringLiteral(" SET version = ? WHERE ") + condicion();
        p << guardada << letra_;
        if (Empresa != QLatin1String("0"))
            p << Empresa;
    } else {
        guarda = QStringLiteral("INSERT INTO ") + tabla() + QStringLiteral(" (apli, version, emp) VALUES (?, ?, ?)");
        p << letra_ << guardada << Empresa;
    }
    try {
        QStringList repetidas;
        const QString pendiente = sinClavesRepetidas(sinColumnasExistentes(texto, connDestino_), connDestino_, repetidas);
        Transaccion t(connDestino_, pendiente + QStringLiteral("\n;") + tabla());
        if (!ModSQL::DivideSentencias(pendiente).isEmpty())
            ModSQL::EjecutaSql(pendiente, connDestino_, true);
        ModSQL::EjecutaSql(guarda, p, connDestino_, true);
        t.confirma();
        for (const QString &aviso : repetidas)
            ComunI::Mensaje(aviso, ComunI::vbExclamation);
    } catch (const ErrorSql &) {
        return false;   // already shown in the SQL-error window
    }
    filaExiste_ = true;
    version_ = s.clave;
    versionGuardada_ = guardada;
    if (!s.nombre.isEmpty())
        ejecutadas_ << s.nombre;
    return true;
}

bool ClsActualiza::preparaCatalogos()
{
    for (;;) {
        QString catalogo = QStringLiteral("zavoruzadi");
        try {
            Conexiones::creaCatalogo(Servidor, catalogo);
            if (letra_ == QLatin1String("I")) {
                catalogo = QStringLiteral("modelos");
                Conexiones::creaCatalogo(Servidor, catalogo);
            }
            return true;
        } catch (const ErrorSql &e) {
            if (reintentaPerdida(e, Servidor))
                continue;
            sinAcceso_ = true;
            avisaCatalogo(QStringLiteral("No se puede acceder al catálogo ") + nombreCatalogo(Servidor, catalogo)
                              + QStringLiteral(" para actualizarlo."),
                          e);
            return false;
        }
    }
}

bool ClsActualiza::alDiaEnLaEjecucion()
{
    if (!g_ejecucion.activa() || Empresa == QLatin1String("0"))
        return false;
    const QString clave = letra_ + QLatin1Char('|') + Servidor + QLatin1Char('|') + carpeta_;
    const QDateTime cambio = QFileInfo(carpeta_).lastModified();
    std::optional<LeidoEnEjecucion> leido = g_ejecucion.busca(clave);
    if (!leido || leido->carpeta != cambio) {
        LeidoEnEjecucion l;
        l.carpeta = cambio;
        l.valido = [&] {
            QList<Script> lista;
            if (!QFileInfo(carpeta_).isDir() || DatosPrograma::DentroDe(CarpetaDatos, carpeta_).isEmpty()
                || !listaScripts(lista, false))
                return false;
            // The unique keys a script creates are looked for at each start (clavesPendientes).
            for (const Script &s : std::as_const(lista)) {
                if (s.ruta.isEmpty())
                    continue;
                QFile f(DatosPrograma::DentroDe(carpeta_, s.ruta));
                if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
                    return false;
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString texto = utf8(f.readAll());
                if (utf8.hasError())
                    return false;
                for (const QString &sentencia : ModSQL::DivideSentencias(texto))
                    if (indiceUnico(sentencia).hasMatch())
                        return false;
            }
            if (!lista.isEmpty())
                l.ultima = lista.last().clave;
            try {
                ModSQL::PuntoTransaccion punto;
                Recordset rs;
                ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, version FROM ") + tabla() + QStringLiteral(" WHERE apli = ?"),
                               {letra_}, connDestino_, false);
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString emp = rs.campo(0).esNulo() ? QString() : rs.campo(0).aTexto().trimmed();
                    if (l.versiones.contains(emp))
                        l.repetidas.insert(emp);
                    l.versiones.insert(emp, rs.campo(1).esNulo() ? QString() : rs.campo(1).aTexto().trimmed());
                }
                ModSQL::CierraRs(rs);
                punto.conserva();
            } catch (const ErrorSql &) {
                return false;
            }
            return true;
        }();
        g_ejecucion.anota(clave, l);
        leido = l;
    }
    if (!leido->valido || leido->repetidas.contains(Empresa))
        return false;
    const auto v = leido->versiones.constFind(Empresa);
    const bool fila = v != leido->versiones.cend();
    if (!leido->ultima.isEmpty() && (!fila || *v < leido->ultima))
        return false;
    filaExiste_ = fila;
    version_ = versionGuardada_ = fila ? *v : QString();
    return true;
}

bool ClsActualiza::Actualiza()
{
    prepara();
    ejecutadas_.clear();
    compruebaLanzador();
    // In a run, a company recorded at the last script is up to date as read at its start.
    if (!repetir_ && alDiaEnLaEjecucion())
        return true;
    // A catalog whose version table answers has its catalogs and table already (a
    // company's check before each generation costs one read).
    const bool leida = !repetir_ && leeVersionExistente();
    if (!leida && !preparaCatalogos())
        return false;
    if (repetir_) {
        ModSQL::Parametros p{letra_};
        if (Empresa != QLatin1String("0"))
            p << Empresa;
        // A catalog the runner cannot write is said once, before any script runs.
        for (;;) try {
            ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + tabla()
                                   + QStringLiteral(" (version VARCHAR(10), apli VARCHAR(1), emp VARCHAR(5))"),
                               connDestino_, false);
            ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + tabla() + QStringLiteral(" SET version = version WHERE ") + condicion(),
                               p, connDestino_, false);
            break;
        } catch (const ErrorSql &e) {
            if (reintentaPerdida(e, connDestino_))
                continue;
            sinAcceso_ = true;
            avisaCatalogo(QStringLiteral("No se puede escribir en el catálogo ")
                              + nombreCatalogo(connDestino_, QStringLiteral("zavoruzadi"))
                              + QStringLiteral(": las actualizaciones no se han repetido."),
                          e);
            return false;
        }
    }
    if (!leida && !leeVersion())
        return true;   // the program goes on without updates

    if (!QFileInfo(carpeta_).isDir()) {
        if (!segundaVez_)
            ComunI::Mensaje(QStringLiteral("Ha habido un problema con la actualización.\n\n Actualice ") + frase_
                                + QStringLiteral(" desde el servidor, y si el problema persiste póngase en contacto "
                                                 "con su proveedor"),
                            ComunI::vbInformation);
        return false;
    }
    // The folder itself must lie inside the installed data folder once resolved
    // (a symbolic link to elsewhere is not the program's).
    if (DatosPrograma::DentroDe(CarpetaDatos, carpeta_).isEmpty()) {
        ComunI::Mensaje(QStringLiteral("La carpeta de actualizaciones ") + carpeta_
                            + QStringLiteral(" no está en la carpeta de datos del programa y no se ejecuta."),
                        ComunI::vbInformation);
        return false;
    }
    QList<Script> lista;
    if (!listaScripts(lista))
        return false;
    clavesPendientes(lista);
    if (lista.isEmpty() || version_ >= lista.last().clave)
        return true;

    const int n = int(lista.size());
    bool abierto = false;
    auto cierra = [&abierto] {
        if (abierto)
            Mmain::Progreso(false, QString(), false);
        abierto = false;
    };
    try {
        for (int j = 0; j < n; ++j) {
            const Script &s = lista.at(j);
            if (s.clave <= version_)
                continue;
            const double pct = std::round(double(j) / n * 100.0) / 100.0 * 100.0;
            Mmain::Progreso(true, QStringLiteral("Actualizando bases de datos ") + s.clave + QLatin1Char(' ')
                                      + QString::number(pct, 'f', 0) + QLatin1Char('%'),
                            abierto);
            abierto = true;
            for (;;) {
                QString error;
                if (aplica(s, error))
                    break;
                if (!error.isEmpty()) {
                    ComunI::Mensaje(error, ComunI::vbInformation);
                    cierra();
                    return false;
                }
                const int r = ComunI::Mensaje(QStringLiteral("Ha ocurrido un error al actualizar las bases de datos.\n"
                                                             "¿ Desea repetir el proceso ?"),
                                              ComunI::vbQuestion | ComunI::vbYesNo);
                // No forgets the version; with no version at all there is nothing to go back to.
                if (r != ComunI::vbYes)
                    version_.clear();
                if (version_.isEmpty()) {
                    Mmain::Progreso(true, QStringLiteral("Actualizando bases de datos"), true);
                    cierra();
                    return false;
                }
            }
        }
    } catch (...) {
        cierra();
        throw;
    }
    cierra();
    return true;
}

bool ClsActualiza::RepetirTodasLasActualizaciones(bool segundaVez)
{
    // Every script again from the first; the recorded version is not blanked
    // first, so a script that fails on its second run leaves it as it was.
    segundaVez_ = segundaVez;
    repetir_ = true;
    const bool r = Actualiza();
    repetir_ = false;
    return r;
}

namespace {

bool actualizaEmpresa(long empresa, int aplicacion, const QString &carpetaDatos, const QString &servidor)
{
    ClsActualiza a;
    a.Servidor = servidorDefecto(servidor);
    a.CarpetaDatos = carpetaDatosDefecto(carpetaDatos);
    a.Empresa = QString::number(empresa);
    a.Aplicacion(aplicacion);
    if (a.Actualiza())
        return true;
    return a.RepetirTodasLasActualizaciones(true);
}

}

namespace ComunI {

bool ActualizaBdModelos(bool repetirTodas, const QString &carpetaDatos, const QString &servidor)
{
    const QString datos = carpetaDatosDefecto(carpetaDatos);
    const QString srv = servidorDefecto(servidor);
    bool hecho;
    {
        ClsActualiza a;
        a.Servidor = srv;
        a.CarpetaDatos = datos;
        a.Empresa = QStringLiteral("0");
        a.Aplicacion(6);
        hecho = repetirTodas ? a.RepetirTodasLasActualizaciones(false) : a.Actualiza();
        // Catalogs that cannot be reached or written have been said once; nothing to repair.
        if (!hecho && a.SinAcceso())
            return false;
    }
    if (hecho)
        return true;
    EjecutaScriptsModelos(datos, srv);
    ClsActualiza b;
    b.Servidor = srv;
    b.CarpetaDatos = datos;
    b.Empresa = QStringLiteral("0");
    b.Aplicacion(6);
    return b.RepetirTodasLasActualizaciones(true);
}

void EjecutaScriptsModelos(const QString &carpetaDatos, const QString &servidor)
{
    const QString datos = carpetaDatosDefecto(carpetaDatos);
    const QString conn = ConCatalogo(servidorDefecto(servidor), QStringLiteral("modelos"));
    for (;;) try {
        Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
        break;
    } catch (const ErrorSql &e) {
        if (reintentaPerdida(e, conn))
            continue;
        avisaCatalogo(QStringLiteral("No se puede acceder al catálogo ") + nombreCatalogo(conn, QStringLiteral("modelos"))
                          + QStringLiteral(" para actualizarlo."),
                      e);
        return;
    }
    for (const QString &nombre : {QStringLiteral("SPActBdModelos12"), QStringLiteral("SPActBdModelos13")}) {
        if (!CreaProcedimiento(nombre, conn, true, QString(), datos))
            continue;
        try {
            Recordset rs;
            RegistroProcedimientos::ejecuta(rs, conn, nombre, {});
        } catch (const ErrorSql &) {
            // shown in the SQL-error window
        }
    }
}

bool ActualizaBdContabilidad(long empresa, const QString &carpetaDatos, const QString &servidor)
{
    return actualizaEmpresa(empresa, 5, carpetaDatos, servidor);
}

bool ActualizaBdContabilidad2(long empresa, const QString &carpetaDatos, const QString &servidor)
{
    return actualizaEmpresa(empresa, 1, carpetaDatos, servidor);
}

ActualizacionesEnEjecucion::ActualizacionesEnEjecucion() { g_ejecucion.empieza(); }
ActualizacionesEnEjecucion::~ActualizacionesEnEjecucion() { g_ejecucion.termina(); }

}
