/*
 * Keeps the program-wide values in objects of this unit and hands out references, so a change made
 * through Valores or ImpresosGlobal is seen by all callers. Paths are worked out again at each
 * call from the program or family folder. The catalog routines take a stored connection string and
 * put another catalog into it with ConCatalogo, so start-up must have filled in those strings
 * before ConexionApp or RazonSocial can give a useful result.
 */
#include "data/valores_programa.h"
#include "data/clsimpresos.h"
#include "data/conexion.h"
#include "data/ficini.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFileInfo>

namespace {
ValoresPrograma g_valores;
QString g_admin = QStringLiteral("000");
ClsImpresos g_impresos;
QString g_programa;   // Windows form of the program folder; empty = default
}

namespace Mmain {

ValoresPrograma &Valores() { return g_valores; }
QString UsuarioAdministrador() { return g_admin; }
void EstableceUsuarioAdministrador(const QString &codigo) { g_admin = codigo; }
ClsImpresos &ImpresosGlobal() { return g_impresos; }

// ---------------------------------------------------------------------------
// Folders and settings files

QString CarpetaPrograma()
{
    return Rutas::Mapea(g_programa.isEmpty() ? QStringLiteral("c:\\qvintow\\kardo") : g_programa);
}

void EstableceCarpetaPrograma(const QString &rutaWindows) { g_programa = rutaWindows; }

QString IniPrograma() { return QDir(CarpetaPrograma()).filePath(QStringLiteral("IniQva.ini")); }
QString IniFamilia() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("IniQva.ini")); }
// Existence is tested at each call, so reads and writes move to the launcher's file as soon as it
// appears.
QString IniAjustesFamilia() { return QFileInfo::exists(IniFamilia()) ? IniFamilia() : IniKardo(); }
QString IniKardo() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("kardo.ini")); }
QString FicheroCredenciales() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("kardobd.ini")); }

// The family file written by this program's own configuration window does not
// make the configuration the launcher's (there is none to turn to).
bool ConfiguracionDelGestor()
{
    // With the family IniQva.ini present, "S" in ConfiguracionPropia of kardo.ini still gives
    // false; another value, or none, gives true.
    return QFileInfo::exists(IniFamilia())
        && FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("ConfiguracionPropia"), IniKardo())
               != QLatin1String("S");
}

// ---------------------------------------------------------------------------
// Shared routines

QString ConexionApp(long empresa)
{
    ValoresPrograma &v = g_valores;
    // Company 12 gives "qvcon12" when Apli is "C" and "qvkex12" otherwise; the number is not
    // padded.
    const QString cat = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                      + QString::number(empresa);
    // Every catalog is on the one server: the server's string with the company's catalog.
    const QString servidor = v.ConnServidor.isEmpty() ? v.ConnModelos : v.ConnServidor;
    // ConnEmpresa is overwritten even when no server string is known, so it does not keep pointing
    // at the company asked for before.
    v.ConnEmpresa = servidor.isEmpty() ? QString() : ConCatalogo(servidor, cat);
    return v.ConnEmpresa;
}

QString SqlNombre(const QString &alias)
{
    // In standard SQL the whole expression is Null when one of its parts is; RazonSocial passes
    // the result through NuloACadena.
    QString s = QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom)");
    if (!alias.isEmpty())
        s += QStringLiteral(" As ") + alias;
    return s;
}

bool ExisteObjeto(const QString &nombre, const QString &conexion)
{
    QString conn = conexion;
    QString objeto = nombre.trimmed();
    const int punto = objeto.indexOf(QLatin1Char('.'));
    // "nomina21.empresas" looks for empresas in the catalog nomina21. A point in first place does
    // not split the name.
    if (punto > 0) {
        conn = ConCatalogo(conexion, IdentificadorSeguro(objeto.left(punto)));
        objeto = objeto.mid(punto + 1);
    }
    // Analysed after the split, so that engine and catalog are those of the catalog really
    // searched.
    const CadenaConexion c = CadenaConexion::analiza(conn);
    Recordset rs;
    // SQLite has no information_schema; its objects are listed in sqlite_master. UPPER on both
    // sides makes the search ignore case in either engine branch.
    if (c.motor == Motor::SQLite) {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT name FROM sqlite_master WHERE UPPER(name) = UPPER(?)"),
                       {objeto}, conn);
    } else {
        // Catalog and name are bound twice, once for each half of the UNION.
        ModSQL::AbreRs(rs, QStringLiteral(
            "SELECT table_name AS name FROM information_schema.tables "
            "WHERE table_schema = ? AND UPPER(table_name) = UPPER(?) "
            "UNION SELECT routine_name FROM information_schema.routines "
            "WHERE routine_schema = ? AND UPPER(routine_name) = UPPER(?)"),
            {c.catalogo, objeto, c.catalogo, objeto}, conn);
    }
    const bool hay = !rs.Eof();
    ModSQL::CierraRs(rs);
    // The register of procedures is asked only when the database query found nothing.
    return hay || RegistroProcedimientos::existe(conn, objeto);
}

QString RazonSocial(const QString &nif, int &ndir)
{
    const ValoresPrograma &v = g_valores;
    // The directory's own catalog on the server of the source (or family) catalog.
    const QString conn = ConCatalogo(v.ConnOrigen.isEmpty() ? v.ConnQvinto : v.ConnOrigen, QStringLiteral("zavoruzadi"));
    QString sql = QStringLiteral("SELECT ") + SqlNombre(QStringLiteral("Razon"))
                + QStringLiteral(", dir_ndir FROM dircon WHERE dir_nif = ?");
    ModSQL::Parametros p{nif};
    // A given number narrows the search to that entry; with 0 the first row returned is taken.
    if (ndir != 0) {
        sql += QStringLiteral(" AND dir_ndir = ?");
        p << ndir;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    QString razon;
    // Without a row the result is empty and ndir keeps the value it came with.
    if (!rs.Eof()) {
        razon = QvaRCom::NuloACadena(rs.campo(QStringLiteral("Razon")));
        const Valor n = rs.campo(QStringLiteral("Dir_NDir"));
        // Null has to be tested first, because aNumero throws on it.
        ndir = n.esNulo() || n.esVacio() ? 0 : int(n.aNumero());
    }
    ModSQL::CierraRs(rs);
    return razon;
}

}
