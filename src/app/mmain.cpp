#include "app/mmain.h"
#include "app/clsimpresos.h"
#include "app/enlaces.h"
#include "codelists/leexmlaeat.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modencr.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {
ValoresPrograma g_valores;
QString g_admin = QStringLiteral("000");
ClsImpresos g_impresos;
Mmain::Ventanas g_ventanas;
QString g_programa;   // Windows form of the program folder; empty = default

const QString kConfi = QStringLiteral("Confi");

QString leeIni(const QString &clave, const QString &fichero)
{
    return FicIni::LeerValorIni(kConfi, clave, fichero);
}

bool existeCarpeta(const QString &ruta)
{
    return !ruta.isEmpty() && QFileInfo(ruta).isDir();
}

// Local form of a folder setting (Windows paths mapped).
QString local(const QString &ruta)
{
    return ruta.isEmpty() ? ruta : Rutas::Mapea(ruta);
}

QString padCorta(const QString &s, int ancho)
{
    return s.left(ancho).leftJustified(ancho, QLatin1Char(' '));
}

QString cabecera(const QDateTime &ahora)
{
    return QStringLiteral(" ") + ahora.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" ")
         + ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ");
}

// Why a file cannot be written, in the program's words (empty when unknown).
QString motivoEscritura(const QString &ruta)
{
    const QFileInfo f(ruta);
    const QFileInfo carpeta(f.absolutePath());
    if (!carpeta.isDir())
        return QStringLiteral("no existe la carpeta ") + carpeta.absoluteFilePath();
    if (f.isDir())
        return QStringLiteral("hay una carpeta con su nombre");
    if (!carpeta.isWritable())
        return QStringLiteral("no se puede escribir en la carpeta ") + carpeta.absoluteFilePath();
    if (f.exists() && !f.isWritable())
        return QStringLiteral("el fichero es de solo lectura");
    return QString();
}

ErrorFicheroInicio errorEscritura(const QString &ruta)
{
    const QString motivo = motivoEscritura(ruta);
    return ErrorFicheroInicio(QStringLiteral("No se puede escribir en el fichero ") + ruta
                              + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo) + QLatin1Char('.'));
}

void creaLog(const QString &ruta, const QString &titulo, const QString &columnas)
{
    const QStringList lineas{titulo, QString(), columnas,
                             QStringLiteral(" ") + QString(79, QLatin1Char('-'))};
    QString texto;
    for (const QString &l : lineas)
        texto += l + QStringLiteral("\r\n");
    if (!TextoAnsi::AnadeTexto(ruta, texto))
        throw errorEscritura(ruta);
}

void anadeLog(const QString &ruta, const QString &texto)
{
    if (!QFileInfo::exists(ruta) || !TextoAnsi::AnadeTexto(ruta, texto))
        throw errorEscritura(ruta);
}

// Upper case after the first column.
QString mayusculasTrasPrimera(const QString &linea)
{
    return linea.left(1) + linea.mid(1).toUpper();
}

}

namespace Mmain {

ValoresPrograma &Valores() { return g_valores; }
QString UsuarioAdministrador() { return g_admin; }
void EstableceUsuarioAdministrador(const QString &codigo) { g_admin = codigo; }
ClsImpresos &ImpresosGlobal() { return g_impresos; }

void EstableceVentanas(const Ventanas &v) { g_ventanas = v; }
const Ventanas &VentanasInicio() { return g_ventanas; }

// ---------------------------------------------------------------------------
// Folders and settings files

QString CarpetaPrograma()
{
    return Rutas::Mapea(g_programa.isEmpty() ? QStringLiteral("c:\\qvintow\\kardo") : g_programa);
}

void EstableceCarpetaPrograma(const QString &rutaWindows) { g_programa = rutaWindows; }

QString IniPrograma() { return QDir(CarpetaPrograma()).filePath(QStringLiteral("IniQva.ini")); }
QString IniFamilia() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("IniQva.ini")); }
QString IniKardo() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("kardo.ini")); }
QString FicheroCredenciales() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("kardobd.ini")); }

// The family file written by this program's own configuration window does not
// make the configuration the launcher's (there is none to turn to).
bool ConfiguracionDelGestor()
{
    return QFileInfo::exists(IniFamilia())
        && leeIni(QStringLiteral("ConfiguracionPropia"), IniKardo()) != QLatin1String("S");
}

namespace {
QString leeCredencial(const QString &clave)
{
    const QString f = FicheroCredenciales();
    if (!QFileInfo::exists(f))
        return QString();
    // A file others could read is closed to them first.
    const auto abiertos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (QFile::permissions(f) & abiertos)
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return leeIni(clave, f);
}
}

QString LoginBd()
{
    const QString l = leeCredencial(QStringLiteral("Usuario"));
    return l.isEmpty() ? QStringLiteral("sa") : l;
}

QString ClaveBd() { return leeCredencial(QStringLiteral("Clave")); }

bool GrabaCredenciales(const QString &login, const QString &clave)
{
    QDir().mkpath(QFileInfo(FicheroCredenciales()).absolutePath());
    return FicIni::GrabarValorIniPrivado(Valor(kConfi), QStringLiteral("Usuario"), login, FicheroCredenciales())
        && FicIni::GrabarValorIniPrivado(Valor(kConfi), QStringLiteral("Clave"), clave, FicheroCredenciales());
}

// ---------------------------------------------------------------------------
// Server text

Servidor AnalizaServidor(const QString &nomServidor)
{
    Servidor s;
    const QString t = nomServidor.trimmed();
    if (t.isEmpty())
        return s;
    const int dosPuntos = t.indexOf(QLatin1Char(':'));
    const QString motor = dosPuntos > 0 ? t.left(dosPuntos).trimmed() : QString();
    if (motor.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        s.sqlite = true;
        s.carpeta = local(t.mid(dosPuntos + 1).trimmed());
        s.valido = !s.carpeta.isEmpty();
        return s;
    }
    QString resto = t;
    if (motor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        resto = t.mid(dosPuntos + 1).trimmed();
    else if (existeCarpeta(local(t))) {
        s.sqlite = true;
        s.carpeta = local(t);
        s.valido = true;
        return s;
    }
    s.sqlite = false;
    const int barra = resto.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        const QString bd = resto.mid(barra + 1).trimmed();
        if (!bd.isEmpty()) s.baseDatos = bd;
        resto = resto.left(barra);
    }
    const int p = resto.lastIndexOf(QLatin1Char(':'));
    if (p > 0) {
        bool ok = false;
        const int puerto = resto.mid(p + 1).toInt(&ok);
        if (ok && puerto > 0) { s.puerto = puerto; resto = resto.left(p); }
    }
    s.host = resto.trimmed();
    s.valido = !s.host.isEmpty();
    return s;
}

QString TextoServidor(const Servidor &s)
{
    if (s.sqlite)
        return ServidorSqlite(s.carpeta);
    QString t = QStringLiteral("PostgreSQL:") + s.host;
    if (s.puerto != 5432) t += QLatin1Char(':') + QString::number(s.puerto);
    if (s.baseDatos != QLatin1String("kardo")) t += QLatin1Char('/') + s.baseDatos;
    return t;
}

QString ServidorSqlite(const QString &carpeta) { return QStringLiteral("SQLite:") + carpeta; }

QString CadenaServidor(const QString &nomServidor, const QString &catalogo)
{
    const Servidor s = AnalizaServidor(nomServidor);
    if (s.sqlite)
        return CadenaConexion::sqlite(s.carpeta, catalogo);
    return CadenaConexion::postgres(s.host, s.puerto, s.baseDatos, LoginBd(), ClaveBd(), catalogo);
}

// ---------------------------------------------------------------------------
// Settings

void LeeConfiguracion()
{
    ValoresPrograma &v = g_valores;
    const bool des = ModoDesarrollo::activo();
    const QString programa = CarpetaPrograma();
    const QString ano2 = Edition::actual().ano2();

    if (des) {
        v.NomServidor = leeIni(QStringLiteral("NomServidor"), IniKardo());
        v.RutaDat = local(leeIni(QStringLiteral("RutaDat"), IniKardo()));
    } else {
        v.NomServidor = leeIni(QStringLiteral("NomServidor"), IniPrograma());
        v.RutaDat = QDir(programa).filePath(QStringLiteral("datos"));
    }

    v.RutaPdf = local(leeIni(QStringLiteral("RutaPdf"), IniFamilia()));
    v.RutaInter = local(leeIni(QStringLiteral("RutaInter"), IniFamilia()));
    v.Efectivo = leeIni(QStringLiteral("Efectivo"), IniFamilia());
    const QString noValida = leeIni(QStringLiteral("NoValida"), IniFamilia());
    v.CarSep = leeIni(QStringLiteral("CarSep"), IniFamilia());

    const QString modelos = Rutas::Mapea(QDir(programa).filePath(QStringLiteral("modelos")));
    if (!existeCarpeta(v.RutaPdf) && existeCarpeta(modelos))
        v.RutaPdf = modelos;
    const QString aeat = Rutas::Mapea(QStringLiteral("C:\\AEAT"));
    if (!existeCarpeta(v.RutaInter) && existeCarpeta(aeat))
        v.RutaInter = aeat;

    v.Apli = leeIni(QStringLiteral("Apli"), IniKardo());
    v.Regimen = leeIni(QStringLiteral("Regimen"), IniKardo());

    v.AutenSql = QStringLiteral("S");
    if (v.Regimen.isEmpty()) v.Regimen = QStringLiteral("G");
    if (v.Apli.isEmpty()) v.Apli = QStringLiteral("N");
    if (v.CarSep.isEmpty()) v.CarSep = QStringLiteral("N");
    v.Valida = noValida == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");

    v.RutaApp = des ? v.RutaDat : programa;
    v.RutaProgramas = v.RutaApp;

    QString pdf = v.RutaPdf;
    while (pdf.endsWith(QLatin1Char('/')) && pdf.size() > 1) pdf.chop(1);
    v.RutaPdf = pdf + QStringLiteral("/a") + ano2 + QLatin1Char('/');

    v.RutaDatConta = v.RutaDat;
    v.RutaDatKex = v.RutaDat;

    const QString admin = leeCredencial(QStringLiteral("UsuarioAdmin"));
    if (admin.size() == 3)
        g_admin = admin;
}

void NombresEmpresas()
{
    ValoresPrograma &v = g_valores;
    v.NombreEmpresaSql = QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom) ");
    if (v.Apli == QLatin1String("N")) {
        v.TablaEmpresas = QStringLiteral("empresas");
        v.CampoCodEmp = QStringLiteral("empcod");
        v.CampoCifEmp = QStringLiteral("empcif");
        v.BdOrigen = QStringLiteral("nomina") + Edition::actual().ano2();
    } else {
        v.TablaEmpresas = QStringLiteral("empconta");
        v.CampoCodEmp = QStringLiteral("emp_cod");
        v.CampoCifEmp = QStringLiteral("emp_cif");
        v.BdOrigen = QStringLiteral("zavoruzadi");
    }
}

void ConexionesCatalogos()
{
    ValoresPrograma &v = g_valores;
    const QString s = v.NomServidor;
    v.ConnServidor = CadenaServidor(s, QString());
    v.ConnModelos = CadenaServidor(s, QStringLiteral("modelos"));
    if (v.Apli == QLatin1String("N"))
        v.ConnOrigen = CadenaServidor(s, QStringLiteral("nomina") + Edition::actual().ano2());
    else if (v.Apli == QLatin1String("C") || v.Apli == QLatin1String("O"))
        v.ConnOrigen = CadenaServidor(s, QStringLiteral("zavoruzadi"));
    v.ConnZavoruzadi = CadenaServidor(s, QStringLiteral("zavoruzadi"));
    v.ConnQvinto = CadenaServidor(s, QStringLiteral("qvinto"));
    v.ConnComun = CadenaServidor(s, QStringLiteral("comun"));
}

QString ConexionApp(long empresa)
{
    ValoresPrograma &v = g_valores;
    const QString cat = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                      + QString::number(empresa);
    v.ConnEmpresa = CadenaServidor(v.NomServidor, cat);
    return v.ConnEmpresa;
}

QString SqlNombre(const QString &alias)
{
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
    if (punto > 0) {
        conn = ConCatalogo(conexion, IdentificadorSeguro(objeto.left(punto)));
        objeto = objeto.mid(punto + 1);
    }
    const CadenaConexion c = CadenaConexion::analiza(conn);
    Recordset rs;
    if (c.motor == Motor::SQLite) {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT name FROM sqlite_master WHERE UPPER(name) = UPPER(?)"),
                       {objeto}, conn);
    } else {
        ModSQL::AbreRs(rs, QStringLiteral(
            "SELECT table_name AS name FROM information_schema.tables "
            "WHERE table_schema = ? AND UPPER(table_name) = UPPER(?) "
            "UNION SELECT routine_name FROM information_schema.routines "
            "WHERE routine_schema = ? AND UPPER(routine_name) = UPPER(?)"),
            {c.catalogo, objeto, c.catalogo, objeto}, conn);
    }
    const bool hay = !rs.Eof();
    ModSQL::CierraRs(rs);
    return hay || RegistroProcedimientos::existe(conn, objeto);
}

QString RazonSocial(const QString &nif, int &ndir)
{
    const ValoresPrograma &v = g_valores;
    // The directory's own catalog on the server of the source (or family) catalog.
    const QString conn = ConCatalogo(v.ConnOrigen.isEmpty() ? v.ConnQvinto : v.ConnOrigen, QStringLiteral("zavoruzadi"));
    QString sql = QStringLiteral("SELECT ") + SqlNombre(QStringLiteral("Razon"))
                + QStringLiteral(", dir_ndir FROM dircon WHERE dir_nif = ") + ModSQL::Texto(nif);
    if (ndir != 0)
        sql += QStringLiteral(" AND dir_ndir = ") + QString::number(ndir);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, ModSQL::adOpenForwardOnly, conn);
    QString razon;
    if (!rs.Eof()) {
        razon = QvaRCom::NuloACadena(rs.campo(QStringLiteral("Razon")));
        const Valor n = rs.campo(QStringLiteral("Dir_NDir"));
        ndir = n.esNulo() || n.esVacio() ? 0 : int(n.aNumero());
    }
    ModSQL::CierraRs(rs);
    return razon;
}

bool LeeOpcionComunidades347()
{
    QString carpeta = g_valores.RutaProgramas;
    if (ModoDesarrollo::activo()) {
        QString c = carpeta;
        while (c.endsWith(QLatin1Char('/')) && c.size() > 1) c.chop(1);
        carpeta = QFileInfo(c).path();
    }
    QFile f(QDir(carpeta).filePath(QStringLiteral("347CP.COM")));
    if (!f.exists() || f.size() <= 0 || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linea = f.readLine();
    return !linea.isEmpty() && linea.at(0) == 'T';
}

// ---------------------------------------------------------------------------
// Logs and version

void PonRutasLog()
{
    const QString ano2 = Edition::actual().ano2();
    g_valores.RutaLogAcceso = QDir(g_valores.RutaDat).filePath(QStringLiteral("ModAcc") + ano2 + QStringLiteral(".acc"));
    g_valores.RutaLogEntrada = QDir(g_valores.RutaDat).filePath(QStringLiteral("ModEnt") + ano2 + QStringLiteral(".acc"));
}

void CreaLogAcceso()
{
    creaLog(g_valores.RutaLogAcceso, QStringLiteral(" Listado Acceso a ficheros de Vazorare "),
            QStringLiteral(" Fecha y Hora       Usuario       Emp  Modelo     Registro              Acc "));
}

void CreaLogEntrada()
{
    creaLog(g_valores.RutaLogEntrada, QStringLiteral(" Listado de Entrada a Modelos "),
            QStringLiteral(" Fecha y Hora       Usuario       Control                                       "));
}

void LogAcceso(const QString &emp, const QString &modelo, const QString &registro,
               const QString &accion, const QString &extra)
{
    const QString linea = cabecera(QDateTime::currentDateTime()) + padCorta(g_valores.NomUsu, 13)
                        + QLatin1Char(' ') + padCorta(emp, 4) + QLatin1Char(' ') + padCorta(modelo, 10)
                        + QLatin1Char(' ') + padCorta(registro, 21) + QLatin1Char(' ') + accion;
    QString texto = mayusculasTrasPrimera(linea) + QStringLiteral("\r\n");
    if (!extra.isEmpty())
        texto += QStringLiteral(" *         ") + extra + QStringLiteral("\r\n");
    anadeLog(g_valores.RutaLogAcceso, texto);
}

void LogEntrada(const QString &usuario, bool aceptado)
{
    const QString linea = cabecera(QDateTime::currentDateTime()) + padCorta(usuario, 13) + QLatin1Char(' ')
                        + (aceptado ? QStringLiteral("Aceptado") : QStringLiteral("Rechazado"));
    anadeLog(g_valores.RutaLogEntrada, mayusculasTrasPrimera(linea) + QStringLiteral("\r\n"));
}

QString FicheroVersion()
{
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("VerKardo") + Edition::actual().ano2()
                                            + QStringLiteral("Sql.txt"));
}

QString VersionTexto()
{
    const QString f = FicheroVersion();
    if (!QFileInfo::exists(f))
        return QStringLiteral("Versión: ");
    bool ok = false;
    const QString todo = TextoAnsi::LeeArchivo(f, &ok);
    if (!ok)
        throw ErrorFicheroInicio(QStringLiteral("No se puede leer el fichero ") + f);
    QString primera = todo.section(QLatin1Char('\n'), 0, 0);
    primera.remove(QLatin1Char('\r'));
    return QStringLiteral("Versión: ") + primera.trimmed();
}

QString VersionNumero()
{
    const QString t = VersionTexto();
    const int p = t.indexOf(QLatin1Char('.'));
    if (p < 0)
        return QStringLiteral("0101");
    return t.mid(p + 1).trimmed();
}

// ---------------------------------------------------------------------------
// Start-up

bool ExisteBaseFamilia()
{
    const ValoresPrograma &v = g_valores;
    const Servidor s = AnalizaServidor(v.NomServidor);
    if (!s.valido || !existeCarpeta(v.RutaDat))
        return false;
    if (s.sqlite)
        return QFileInfo::exists(QDir(s.carpeta).filePath(QStringLiteral("qvinto.db")));
    return true;
}

void CompruebaDatos()
{
    LeeConfiguracion();
    if (g_valores.NomServidor.isEmpty() || !ExisteBaseFamilia()) {
        if (!g_valores.NomServidor.isEmpty())
            ComunI::Mensaje(QStringLiteral(" No Existe el Directorio de Datos de Vazorare o El Nombre del servidor no es correcto"), 0);
        if (ConfiguracionDelGestor()) {
            ComunI::Mensaje(QStringLiteral(" Revise la configuración en el gestor de aplicaciones"), 0);
        } else {
            if (g_ventanas.configuracion)
                g_ventanas.configuracion();
            LeeConfiguracion();
        }
    }
}

bool PruebaServidor(const QString &servidor)
{
    return PruebaServidor(servidor, LoginBd(), ClaveBd());
}

bool PruebaServidor(const QString &servidor, const QString &login, const QString &clave)
{
    const Servidor s = AnalizaServidor(servidor);
    try {
        // SQLite has no server apart from its files: the family catalog stands for it.
        const QString conn = s.sqlite ? CadenaConexion::sqlite(s.carpeta, QStringLiteral("qvinto"))
                                      : CadenaConexion::postgres(s.host, s.puerto, s.baseDatos, login, clave, QString());
        QSqlDatabase db = Conexiones::abre(conn, 60);
        Conexiones::cierraPropia(db);
        return true;
    } catch (const ErrorSql &e) {
        const QString donde = s.sqlite ? QStringLiteral("No se ha podido abrir la base de datos de la carpeta ") + s.carpeta
                                       : QStringLiteral("No se ha podido conectar con el servidor PostgreSQL ") + s.host
                                             + QLatin1Char(':') + QString::number(s.puerto)
                                             + QStringLiteral(", base de datos ") + s.baseDatos;
        ComunI::Mensaje(ComunI::ConDetalle(donde + QLatin1Char('.'), e.descripcion()), ComunI::vbCritical);
        return false;
    }
}

bool Inicio() { return Inicio(false); }

bool Inicio(bool desdeConfiguracion)
{
    ValoresPrograma &v = g_valores;
    try {
        // 1. Computer name.
        v.Equipo = ModEncr::NombreEquipo(0).toUpper();
        v.EquipoSql = ModSQL::SoloLetrasYDigitos(v.Equipo);

        // 2. Settings and data folder.
        CompruebaDatos();

        // 3. Server test, once. Run again from the configuration window, whose
        // settings do not reach the server: its message, and the window stays.
        if (!PruebaServidor(v.NomServidor)) {
            if (desdeConfiguracion)
                return false;
            if (ModoDesarrollo::activo() || !ConfiguracionDelGestor()) {
                if (g_ventanas.configuracion)
                    g_ventanas.configuracion();
                LeeConfiguracion();
            } else {
                ComunI::Mensaje(QStringLiteral(" Revise la configuración en el gestor de aplicaciones"), 0);
            }
        }

        // 4. Hand-over.
        g_impresos.Ejer = Edition::actual().ano();
        g_impresos.ObtenerValoresIni();
        v.CodUsu = g_impresos.CodigoUsuario;
        v.NomUsu = g_impresos.NombreUsuario;
        if (v.CodUsu.isEmpty() || ModoDesarrollo::activo()) {
            v.CodUsu = g_admin;
            v.NomUsu = QStringLiteral("Usuario");
        }

        // 5. Option of the 347 communities.
        v.Comunidades347 = LeeOpcionComunidades347();

        // 6. Logs.
        PonRutasLog();
        if (!QFileInfo::exists(v.RutaLogAcceso)) CreaLogAcceso();
        if (!QFileInfo::exists(v.RutaLogEntrada)) CreaLogEntrada();
        LogEntrada(v.NomUsu, true);

        // 7. Application and regime chooser.
        if (ModoDesarrollo::activo() && g_ventanas.seleccionRegimen)
            g_ventanas.seleccionRegimen();

        // 8. Company-table names.
        NombresEmpresas();
        if (v.Apli != QLatin1String("N"))
            v.Regimen = QStringLiteral("G");

        // 9. Connection strings.
        ConexionesCatalogos();

        // 10. Database updates.
        Enlaces::ActualizaBdModelos(false);

        // 11. Code lists.
        LeeXmlAeat::CargaTablasXml(v.Apli == QLatin1String("O") ? v.RutaDatKex : v.RutaDatConta, v.Apli);

        // 12-13. Captions, main window, status bar.
        if (g_ventanas.principal)
            g_ventanas.principal();
        return true;
    } catch (const FinPrograma &) {
        throw;
    } catch (const ErrorFicheroInicio &e) {
        // A file start-up must write (the logs): said, and the run ends.
        ComunI::Mensaje(e.mensaje(), ComunI::vbCritical);
        return false;
    } catch (const ErrorIni &e) {
        ComunI::Mensaje(e.ayuda().isEmpty() ? e.descripcion() : e.descripcion() + QStringLiteral(": ") + e.ayuda(),
                        ComunI::vbCritical);
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

}
