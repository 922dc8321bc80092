#include "models/m303/ejecucion_fichero303.h"
#include "models/comun/borrado.h"
#include "models/comun/ejecucion_fichero.h"
#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/transaccion_perdida.h"
#include "data/edition.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "registry/clave_declaracion.h"
#include "models/comun/clshistmod.h"
#include "models/comun/confirmacion_perdida.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"
#include "models/m303/cls303.h"
#include "models/m303/fichero303.h"
#include "models/m303/genera303.h"
#include "registry/modelo.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <optional>
#include <utility>

namespace Gen303 {

namespace {

Servicios303 &servicios()
{
    static Servicios303 s = ServiciosComunes();
    return s;
}

const QString kCrLf = QStringLiteral("\r\n");

// A group of the run's commits: at most so many returns, or so long open.
constexpr qsizetype kDeclaracionesPorGrupo = 200;
constexpr qint64 kMsPorGrupo = 1000;

QString mensajeTributacion()
{
    return QStringLiteral("No se puede generar el fichero de presentación telemetica") + kCrLf
         + QStringLiteral("Modelo sin datos. Debe seleccionar el regimen de tributación desde la pestaña "
                          "\"Información adicional / Resultado\"")
         + kCrLf
         + QStringLiteral("Eligiendo una respuesta para la pregunta ¿Tributa exclusivamente en el regimen simplificado?");
}

// The services the run cannot go without; the first missing one is said.
bool instalados(const Servicios303 &s)
{
    const QList<QPair<bool, const char *>> l{
        {bool(s.compruebaCarpeta), "ComunI.CompruebaCarpetaPresentacion"},
        {bool(s.empresasMarcadas), "ComunMod.EmpresasMarcadas"},
        {bool(s.nombreEmpresa), "ComunMod.DatosEmpresa"},
        {bool(s.declarante), "ComunMod.RegistroDeclarante"},
        {bool(s.nombreFichero), "ComunMod.NombreFicheroPresentacion"},
        {bool(s.iniciaRelacion), "ComunI.IniciaRelacion"},
        {bool(s.anadeRelacion), "ComunI.AnadeRelacion"},
        {bool(s.historial), "ComunMod.HistorialListado"},
        {bool(s.muestraRelacion), "ComunI.MuestraRelacion"},
    };
    for (const auto &[hay, nombre] : l)
        if (!hay) {
            ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: ") + QString::fromLatin1(nombre),
                            ComunI::vbInformation);
            return false;
        }
    return true;
}

// The source program keeps the 390 exemption mark (asked once per run).
bool hayMarca390()
{
    const ValoresPrograma &v = Mmain::Valores();
    return v.Apli == QLatin1String("O")
               ? ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), v.ConnOrigen)
               : ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), v.ConnOrigen);
}

bool sinTributacion(const Valor &v)
{
    const QString t = QvaRCom::NuloACadena(v).trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// The return written: its state ("T", or "L" for a paper listing, with today as
// its presentation date), its lock and the compensate/refund letter, this return
// only, in one statement.
void marcaEscrita(long empresa, int periodo, const QString &mensu, const QString &modo, const QString &comDev)
{
    ComunI::ActualizaEstadoModelo(empresa, periodo, QStringLiteral("303"),
                                  modo == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("T"), QString(), comDev,
                                  mensu);
}

// The same for many returns: one statement per period and kind.
void marcaEscritas(const QList<FicheroEscrito303> &l, const QString &modo, const QString &comDev)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString estado = modo == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("T");
    QMap<QPair<int, QString>, QList<long>> grupos;
    for (const FicheroEscrito303 &w : l)
        grupos[{w.per, w.mensu}].append(w.emp);
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
        ModSQL::Parametros p{estado};
        QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(ComunI::TablaModelo(QStringLiteral("303")))
                    + QStringLiteral(" SET List = ?, Bloqueo = 'S'");
        if (estado == QLatin1String("L")) {
            sql += QStringLiteral(", fecpres = ?");
            p << QDate::currentDate();
        }
        if (!comDev.isEmpty()) {
            sql += QStringLiteral(", ComDev = ?");
            p << comDev;
        }
        sql += QStringLiteral(" WHERE apli = ? AND ano = ? AND per = ? AND mensu = ? AND emp IN (");
        p << v.Apli << Edition::actual().ano() << it.key().first << it.key().second;
        for (qsizetype i = 0; i < it.value().size(); ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            p << qint64(it.value().at(i));
        }
        ModSQL::EjecutaSql(sql + QLatin1Char(')'), p, v.ConnModelos, false);
    }
}

// The declarant of the current row of SqlDatosDeclarante(s).
Declarante303 declaranteDeFila(const Recordset &rs, int periodo)
{
    Declarante303 d;
    d.encontrado = true;
    d.bloque = ComunMod::RegistroDeclarante(rs, periodo, QStringLiteral("303"), QStringLiteral("T"));
    d.nombre = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_nom")));
    d.bic = QvaRCom::NuloACadena(rs.campo(QStringLiteral("bic2")));
    d.iban = QvaRCom::NuloACadena(rs.campo(QStringLiteral("IbanAeat")));
    return d;
}

// The companies desde..hasta exempt from the 390, as the source program marks them.
QSet<long> exentos390(long desde, long hasta, bool hayMarca)
{
    QSet<long> e;
    if (!hayMarca)
        return e;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    if (v.Apli == QLatin1String("O"))
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp >= ? AND ram_emp <= ? "
                                      "AND UPPER(ram_ex390) = 'S' AND ejer = ?"),
                       {qint64(desde), qint64(hasta), Edition::actual().ano()}, v.ConnOrigen);
    else
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod >= ? AND emp_cod <= ? AND apli = 'C' "
                                      "AND UPPER(emp_ex390) = 'S'"),
                       {qint64(desde), qint64(hasta)}, v.ConnOrigen);
    for (; !rs.Eof(); rs.MoveNext())
        e.insert(long(QvaRCom::NuloACero(rs.campo(0)).numero()));
    return e;
}

// The companies desde..hasta that keep their VAT books in the SII.
QSet<long> enSii(long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp_cod FROM zavoruzadi.empconta WHERE emp_cod >= ? AND emp_cod <= ? "
                                  "AND UPPER(emp_sii) = 'S' AND apli = ?"),
                   {qint64(desde), qint64(hasta), v.Apli}, v.ConnModelos);
    QSet<long> e;
    for (; !rs.Eof(); rs.MoveNext())
        e.insert(long(QvaRCom::NuloACero(rs.campo(0)).numero()));
    return e;
}

// The prorrata lines of the companies desde..hasta, by company and kind ("A", "B"),
// each a recordset of its own in line order.
QHash<QString, Recordset> prorratas(long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM prorra303 WHERE ano = ? AND emp >= ? AND emp <= ? AND apli = ? "
                                  "AND tipo IN ('A','B') ORDER BY emp, tipo, lin"),
                   {Edition::actual().ano(), qint64(desde), qint64(hasta), v.Apli}, v.ConnModelos);
    QVector<int> tipos;
    for (int i = 0; i < rs.numCampos(); ++i)
        tipos << rs.tipoCampo(i);
    QHash<QString, QList<QVector<QVariant>>> filas;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i)
        filas[QString::number(long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).numero())) + QLatin1Char('/')
              + QvaRCom::NuloACadena(rs.campo(QStringLiteral("tipo"))).trimmed()]
            .append(rs.filas().at(i));
    QHash<QString, Recordset> l;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it)
        l[it.key()].abre(rs.nombresCampos(), tipos, it.value());
    return l;
}

QString claveFila(long emp, int per, const QString &mensu)
{
    return QString::number(emp) + QLatin1Char('/') + QString::number(per) + QLatin1Char('/') + mensu;
}

}

Servicios303 ServiciosComunes()
{
    Servicios303 s;
    s.compruebaCarpeta = ComunI::CompruebaCarpetaPresentacion;
    s.iniciaRelacion = [] { ComunI::IniciaRelacion(QStringLiteral("303")); };
    s.muestraRelacion = [](const QString &fichero, bool directo, long empresa, const QString &nif, int periodo) {
        // A run stopped before any file: the list, with nothing to file.
        if (fichero.isEmpty())
            ComunI::MuestraRelacionSinFicheros(QStringLiteral("303"));
        else
            ComunI::MuestraRelacion(QStringLiteral("303"), fichero, directo, empresa, nif, periodo);
    };
    s.empresasMarcadas = ComunMod::EmpresasMarcadas;
    s.nombreEmpresa = [](long empresa) {
        QString nif, modo202;
        int ndir = 0;
        return ComunMod::DatosEmpresa(empresa, nif, ndir, modo202);
    };
    s.declarante = [](long empresa, int periodo) {
        Recordset rs;
        const Sentencia q = ComunMod::SqlDatosDeclarante(Valor(), true, false, false, empresa);
        ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnOrigen);
        return rs.Eof() ? Declarante303() : declaranteDeFila(rs, periodo);
    };
    s.declarantes = [](long desde, long hasta, int periodo) {
        QHash<long, Declarante303> d;
        Recordset rs;
        const Sentencia q = ComunMod::SqlDatosDeclarantes(desde, hasta);
        ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnOrigen);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp_cod"))).numero());
            if (!d.contains(emp))
                d.insert(emp, declaranteDeFila(rs, periodo));
        }
        return d;
    };
    s.nombreFichero = [](int periodo, const QString &modo, long empresa, long hasta, const QString &mensu) {
        QString nif, nombre;
        int ndir = 0;
        return ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), periodo, modo, empresa, hasta, nif, nombre,
                                                   ndir, mensu);
    };
    s.nombreFicheroDe = [](int periodo, const QString &modo, long empresa, long hasta, const QString &mensu,
                           const EmpresaFichero303 &datos) {
        QString nif = datos.nif, nombre = datos.nombre;
        int ndir = datos.ndir;
        return ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), periodo, modo, empresa, hasta, nif, nombre,
                                                   ndir, mensu);
    };
    s.empresasFichero = [](long desde, long hasta) {
        // The query of the company data for a range; the payroll's companies are read one by one.
        QHash<long, EmpresaFichero303> l;
        const ValoresPrograma &v = Mmain::Valores();
        if (v.Apli == QLatin1String("N"))
            return l;
        QString sql = QStringLiteral("SELECT emp_cod, (") + ComunMod::ExpresionNombre()
                    + QStringLiteral(") As Nom, emp_cif as CifE, dir_ndir as Ndir From empconta") + ComunI::JoinDirconEmpresas();
        ModSQL::Parametros p;
        if (v.Apli == QLatin1String("O")) {
            sql += QStringLiteral("INNER JOIN ramas ON empconta.emp_cod = ramas.ram_emp WHERE apli = ? And emp_cod >= ? "
                                  "And emp_cod <= ? And ramas.ejer = ?");
            p << v.Apli << qint64(desde) << qint64(hasta) << Edition::actual().ano();
        } else {
            sql += QStringLiteral("WHERE apli = ? And emp_cod >= ? And emp_cod <= ?");
            p << v.Apli << qint64(desde) << qint64(hasta);
        }
        Recordset rs;
        ModSQL::AbreRs(rs, sql + QStringLiteral(" ORDER BY emp_cod"), p, v.ConnOrigen);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp_cod"))).numero());
            if (l.contains(emp))
                continue;
            EmpresaFichero303 d;
            d.nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("CifE")));
            d.nombre = QvaRCom::NuloACadena(rs.campo(QStringLiteral("Nom"))).trimmed();
            d.ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).numero());
            l.insert(emp, d);
        }
        return l;
    };
    s.anadeRelacion = ComunI::AnadeRelacion;
    s.historial = [](long empresa, int periodo, const QString &modo, const QString &fichero) {
        ComunMod::HistorialListado(empresa, periodo, QStringLiteral("303"), modo, fichero);
    };
    s.historiales = [](const QList<FicheroEscrito303> &ficheros, const QString &modo) {
        QList<ClsHistMod> filas;
        for (const FicheroEscrito303 &w : ficheros) {
            ClsHistMod h;
            h.Modelo = QStringLiteral("303");
            h.Emp = w.emp;
            h.Per = w.per;
            h.Accion = modo == QLatin1String("L") ? QStringLiteral("IMP") : QStringLiteral("TEL");
            filas.append(h);
        }
        ClsHistMod::AnadirVarios(filas, false);
    };
    return s;
}

const Servicios303 &Servicios() { return servicios(); }
void EstableceServicios(const Servicios303 &s) { servicios() = s; }

QString FicheroErrorTributacion() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("EnvioError303.txt")); }

void MuestraErrorTributacion(const QString &lineas)
{
    const QString ruta = FicheroErrorTributacion();
    QFile::remove(ruta);
    const QString texto = mensajeTributacion() + kCrLf + kCrLf + QStringLiteral("Codigo      Nombre") + kCrLf
                        + QStringLiteral("-------     ") + QString(55, QLatin1Char('-')) + kCrLf + lineas + kCrLf;
    if (!TextoAnsi::AnadeTexto(ruta, texto))
        return;
    Rutas::FicheroPrivado(ruta);
    // Opened with the desktop's program for it; that it cannot be opened is not said.
    interaccion().abreDocumento(ruta);
}

namespace {

// The first simplified-regime line of the headings 453, 691.9 and 722 without its
// activity: its number and heading; -1 when there is none.
int actividadSinIdentificar(const Cls303 &r, QString &epi)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT lin, epi FROM act303 WHERE emp = ? AND apli = ? AND ano = ? AND per = ? "
                                  "AND mensu = ? AND tipact = 'B' AND RTRIM(epi) IN ('453','691.9','722') "
                                  "AND RTRIM(eact) NOT IN ('1','2') ORDER BY lin"),
                   {r.Emp, v.Apli, r.edicion().ano(), r.Per, r.MensuClave()}, v.ConnModelos);
    if (rs.Eof())
        return -1;
    const int lin = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("lin"))).numero());
    epi = QvaRCom::NuloACadena(rs.campo(QStringLiteral("epi"))).trimmed();
    ModSQL::CierraRs(rs);
    return lin;
}

// The same for the returns of the companies desde..hasta of one period and kind
// condition: by return (claveFila), the first line's heading.
QHash<QString, QString> actividadesSinIdentificar(long desde, long hasta, int periodo, const QString &condicionMensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp, per, mensu, lin, epi FROM act303 WHERE emp >= ? AND emp <= ? AND apli = ? "
                                  "AND ano = ? AND per = ? AND ")
                       + condicionMensu
                       + QStringLiteral(" AND tipact = 'B' AND RTRIM(epi) IN ('453','691.9','722') "
                                        "AND RTRIM(eact) NOT IN ('1','2') ORDER BY emp, per, mensu, lin"),
                   {qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano(), periodo}, v.ConnModelos);
    QHash<QString, QString> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = claveFila(long(QvaRCom::NuloACero(rs.campo(0)).numero()), int(QvaRCom::NuloACero(rs.campo(1)).numero()),
                                    QvaRCom::NuloACadena(rs.campo(2)).trimmed());
        if (!l.contains(k))
            l.insert(k, QvaRCom::NuloACadena(rs.campo(4)).trimmed());
    }
    return l;
}

void avisaActividad(const QString &epi)
{
    ComunI::Mensaje(QStringLiteral("Debe identificar la actividad ") + epi
                        + QStringLiteral(" de actividades no agricolas correctamente"),
                    ComunI::vbInformation);
}

Cls303 claveActividades(long empresa, int periodo, const QString &mensu)
{
    Cls303 r;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Mensu = mensu;
    return r;
}

}

int CompruebaActividades(const Cls303 &r)
{
    QString epi;
    const int lin = actividadSinIdentificar(r, epi);
    if (lin != -1)
        avisaActividad(epi);
    return lin;
}

int CompruebaActividadesEmpresa(long empresa, int periodo, const QString &mensu)
{
    return CompruebaActividades(claveActividades(empresa, periodo, mensu));
}

bool GeneraFichero303(long &desde, long hasta, int periodo, const QString &complementaria,
                      const QString &justificante, const QString &modo, const QDate &fecha, const QString &copia,
                      const QString &domiciliacion, const QString &tipoPositivo, const QString &tipoNegativo,
                      const QString &mensu, QString &fichero, bool renuncia, bool reduceDias)
{
    (void)complementaria;
    (void)fecha;
    (void)copia;
    const Servicios303 &s = servicios();
    if (!instalados(s))
        return false;
    if (!s.compruebaCarpeta()) {
        ComunI::Mensaje(QStringLiteral("No se ha generado el fichero"), ComunI::vbInformation);
        return false;
    }
    // Until the first return is marked, a lost server's box says that cancelling writes none.
    const ErroresBd::SinEmpresaGenerada sinFichero(ErroresBd::SinEmpresaGenerada::Ficheros);
    // A server lost here was said once: the run stops, it does not say it again.
    Gen303::ActualizaBaseDatos(true);
    const long desdeEntrada = desde;
    QString rechazadas;
    QList<long> marcadas;
    if (desde == 0 && hasta == 0 && !s.empresasMarcadas(desde, hasta, marcadas)) {
        ComunMod::EjecucionFichero::DiceSinUnidades(QStringLiteral("303"), 0, 0, true,
                                                    ComunMod::EjecucionFichero::TextoPeriodo(periodo, mensu));
        return false;
    }
    const bool unaEmpresa = desde == hasta;

    const ValoresPrograma &v = Mmain::Valores();
    const QString condicionMensu = mensu == QLatin1String("T") ? QStringLiteral("mensu = 'T'") : QStringLiteral("mensu <> 'T'");
    const QString donde = QStringLiteral(" WHERE ano = ? AND apli = ? AND per = ? AND ") + condicionMensu
                        + QStringLiteral(" AND emp >= ? AND emp <= ?") + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
    // The returns of the run, in company order.
    struct Fila {
        long emp;
        int per;
        QString mensu;
        bool sinTributacion;
        QString cif;
    };
    QList<Fila> filas;
    {
        Recordset sel;
        ModSQL::AbreRs(sel, QStringLiteral("SELECT emp, cif, per, mensu, tributacion FROM mod303") + donde
                                + QStringLiteral(" ORDER BY emp"),
                       {Edition::actual().ano(), v.Apli, periodo, qint64(desde), qint64(hasta)}, v.ConnModelos);
        for (; !sel.Eof(); sel.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(sel.campo(QStringLiteral("emp"))).numero());
            if (!marcadas.isEmpty() && !marcadas.contains(emp))
                continue;
            filas.append({emp, int(QvaRCom::NuloACero(sel.campo(QStringLiteral("per"))).numero()),
                          QvaRCom::NuloACadena(sel.campo(QStringLiteral("mensu"))).trimmed(),
                          sinTributacion(sel.campo(QStringLiteral("tributacion"))),
                          QvaRCom::NuloACadena(sel.campo(QStringLiteral("cif")))});
        }
    }
    if (filas.isEmpty()) {
        ComunMod::EjecucionFichero::DiceSinUnidades(QStringLiteral("303"), desde, hasta, !marcadas.isEmpty(),
                                                    ComunMod::EjecucionFichero::TextoPeriodo(periodo, mensu));
        return true;
    }
    s.iniciaRelacion();
    const bool marca390 = hayMarca390();

    bool escrito = false;
    QString cifUltimo;
    QStringList fallos;
    QSet<long> nombradas;   // the returns of a group named when the server was lost under its marking
    auto falla = [&](long emp, const QString &motivo) {
        const QString linea = QStringLiteral("Empresa %1: no se ha generado el fichero. ").arg(emp) + motivo;
        fallos << linea;
        s.anadeRelacion(linea);
    };
    const auto motivoPerdida = [&](const ErrorSql &e) {
        return QStringLiteral("La declaración queda como estaba. ") + ErroresBd::ExplicaPerdida(e, v.ConnModelos);
    };
    // The files are written first; their history rows and states are then saved for
    // a group of returns at a time, in one transaction with one statement each. When
    // a group's statements fail, the group is saved again return by return, each
    // under a savepoint, so that a failure undoes only that return (and takes its
    // file away). A group that does not commit takes its files away again.
    QList<FicheroEscrito303> pendientes;
    QElapsedTimer abierto;
    auto guardados = [&](const QList<FicheroEscrito303> &l) {
        for (const FicheroEscrito303 &w : l) {
            ErroresBd::SinEmpresaGenerada::generada();
            escrito = true;
            fichero = w.ruta;
            cifUltimo = w.cif;
        }
    };
    auto noGuardados = [&](const QList<FicheroEscrito303> &l, const QString &motivo) {
        for (const FicheroEscrito303 &w : l) {
            QFile::remove(w.ruta);
            falla(w.emp, motivo);
        }
    };
    // A server lost while the states are saved is said by the run, in its own words,
    // once for each return it leaves unsaved (the data layer shows nothing of it).
    auto motivoSql = [&](const ErrorSql &e) {
        return QStringLiteral("No se ha podido guardar el estado de la declaración: ")
             + (ErroresBd::ConexionPerdida(e, v.ConnModelos) ? ErroresBd::ExplicaConexionPerdida(v.ConnModelos, false)
                                                              : e.descripcion());
    };
    // The lines a return's history puts in the result list go with it: undone, they are
    // taken out (the list never names a file taken away).
    const auto tamRelacion = [] {
        const QFileInfo f(ComunI::FicheroRelacion());
        return f.exists() ? f.size() : qint64(-1);
    };
    const auto recortaRelacion = [](qint64 tam) {
        QFile f(ComunI::FicheroRelacion());
        if (tam >= 0 && f.exists() && f.size() > tam)
            f.resize(tam);
    };
    // A server lost under it is said once, as in a group: Reintentar saves the returns
    // again, Cancelar takes their files away and stops the run.
    auto guardaUnoAUno = [&](const QList<FicheroEscrito303> &l) {
        for (;;) {
            QList<FicheroEscrito303> hechos;
            QList<QPair<FicheroEscrito303, QString>> malos;
            std::optional<ErrorSql> perdida;
            const qint64 inicio = tamRelacion();
            try {
                ModSQL::Transaccion grupo(QStringList{v.ConnModelos});
                grupo.perdidaAlLlamador();
                grupo.marca(v.ConnModelos);
                for (const FicheroEscrito303 &w : l) {
                    const qint64 antes = tamRelacion();
                    try {
                        // The history line and the return's state, kept or undone together.
                        ModSQL::PuntoTransaccion punto;
                        s.historial(w.emp, w.per, modo, w.ruta);
                        marcaEscrita(w.emp, w.per, w.mensu, modo, tipoNegativo);
                        punto.conserva();
                    } catch (const ErrorSql &e) {
                        recortaRelacion(antes);
                        if (ErroresBd::ConexionPerdida(e, v.ConnModelos))
                            throw;
                        malos.append({w, motivoSql(e)});
                        continue;
                    } catch (const ErrorFicheroInicio &e) {
                        recortaRelacion(antes);
                        malos.append({w, e.mensaje()});
                        continue;
                    }
                    hechos.append(w);
                }
                grupo.confirma();
            } catch (const ErrorSql &e) {
                if (!ErroresBd::ConexionPerdida(e, v.ConnModelos) || ModSQL::TransaccionActiva()) {
                    recortaRelacion(inicio);
                    ErroresBd::Registra(e);
                    for (const auto &m : malos)
                        noGuardados({m.first}, m.second);
                    noGuardados(hechos, motivoSql(e));
                    return;
                }
                perdida = e;
            }
            if (perdida) {
                switch (ComunMod::ResuelvePerdida(*perdida, v.ConnModelos)) {
                case ComunMod::TrasPerdida::Aplicada:
                    break;
                case ComunMod::TrasPerdida::Reintentar:
                    recortaRelacion(inicio);
                    continue;
                case ComunMod::TrasPerdida::Incierta:
                    // Perhaps saved: the files stay.
                    for (const auto &m : malos)
                        noGuardados({m.first}, m.second);
                    for (const FicheroEscrito303 &w : hechos) {
                        s.anadeRelacion(ComunMod::EjecucionFichero::LineaIncierta(w.emp, w.ruta));
                        nombradas.insert(w.emp);
                    }
                    throw ComunMod::EjecucionFichero::MarcaIncierta(*perdida);
                case ComunMod::TrasPerdida::Cancelada:
                    recortaRelacion(inicio);
                    for (const FicheroEscrito303 &w : l)
                        nombradas.insert(w.emp);
                    noGuardados(l, motivoPerdida(*perdida));
                    throw *perdida;
                }
            }
            for (const auto &m : malos)
                noGuardados({m.first}, m.second);
            guardados(hechos);
            return;
        }
    };
    auto confirmaGrupo = [&] {
        if (pendientes.isEmpty())
            return;
        const QList<FicheroEscrito303> l = std::exchange(pendientes, {});
        const auto hechos = [&] {
            if (modo == QLatin1String("I"))
                for (const FicheroEscrito303 &w : l)
                    s.anadeRelacion(w.ruta);
            guardados(l);
        };
        // A server lost under the group's marking is said once, as the common run says it:
        // Reintentar marks the group again; a commit whose answer was lost is found done or
        // undone from its mark; Cancelar takes the group's files away and stops the run.
        while (s.historiales) {
            try {
                ModSQL::Transaccion grupo(QStringList{v.ConnModelos});
                grupo.perdidaAlLlamador();
                grupo.marca(v.ConnModelos);
                {
                    ModSQL::PuntoTransaccion punto;
                    s.historiales(l, modo);
                    marcaEscritas(l, modo, tipoNegativo);
                    punto.conserva();
                }
                grupo.confirma();
                hechos();
                return;
            } catch (const ErrorSql &e) {
                if (!ErroresBd::ConexionPerdida(e, v.ConnModelos) || ModSQL::TransaccionActiva())
                    break;
                switch (ComunMod::ResuelvePerdida(e, v.ConnModelos)) {
                case ComunMod::TrasPerdida::Aplicada:
                    hechos();
                    return;
                case ComunMod::TrasPerdida::Reintentar:
                    continue;
                case ComunMod::TrasPerdida::Incierta:
                    // Perhaps marked: the files stay.
                    for (const FicheroEscrito303 &w : l) {
                        s.anadeRelacion(ComunMod::EjecucionFichero::LineaIncierta(w.emp, w.ruta));
                        nombradas.insert(w.emp);
                    }
                    throw ComunMod::EjecucionFichero::MarcaIncierta(e);
                case ComunMod::TrasPerdida::Cancelada:
                    for (const FicheroEscrito303 &w : l)
                        nombradas.insert(w.emp);
                    noGuardados(l, motivoPerdida(e));
                    throw;
                }
            } catch (const ErrorFicheroInicio &) {
                break;
            }
        }
        guardaUnoAUno(l);
    };
    // What each return needs is read for a batch of returns at once: the stored
    // returns, their declarants, the activity lines without activity and the 390
    // exemptions of the batch's companies.
    Recordset declaraciones;
    QHash<QString, int> filaDeclaracion;
    QHash<long, Declarante303> declarantes;
    QHash<QString, QString> sinActividad;
    QSet<long> exentos, sii;
    QHash<QString, Recordset> lineasProrrata;
    QHash<long, EmpresaFichero303> datosEmpresas;
    const bool nombresPorLote = s.empresasFichero && s.nombreFicheroDe;
    auto leeLote = [&](qsizetype desdeFila) {
        const qsizetype hastaFila = std::min(filas.size(), desdeFila + kDeclaracionesPorGrupo) - 1;
        const long a = filas.at(desdeFila).emp, b = filas.at(hastaFila).emp;
        ModSQL::AbreRs(declaraciones, Cls303::SeleccionDeclaraciones(Edition::actual()) + donde,
                       {Edition::actual().ano(), v.Apli, periodo, qint64(a), qint64(b)}, v.ConnModelos);
        filaDeclaracion.clear();
        for (int i = 0; !declaraciones.Eof(); declaraciones.MoveNext(), ++i)
            filaDeclaracion.insert(claveFila(long(QvaRCom::NuloACero(declaraciones.campo(QStringLiteral("clave_emp"))).numero()),
                                             int(QvaRCom::NuloACero(declaraciones.campo(QStringLiteral("clave_per"))).numero()),
                                             QvaRCom::NuloACadena(declaraciones.campo(QStringLiteral("clave_mensu"))).trimmed()),
                                   i);
        declarantes = s.declarantes ? s.declarantes(a, b, periodo) : QHash<long, Declarante303>();
        sinActividad = actividadesSinIdentificar(a, b, periodo, condicionMensu);
        exentos = exentos390(a, b, marca390);
        sii = enSii(a, b);
        lineasProrrata = prorratas(a, b);
        if (nombresPorLote)
            datosEmpresas = s.empresasFichero(a, b);
        return hastaFila;
    };
    // Not ComunMod::EjecutaFichero: the files are written first and their history and
    // state saved for a group of returns in one transaction (a return whose state is
    // not saved loses its file), what the returns need is read a batch at a time, and
    // the companies refused for want of the regime answer go to their own file.
    qsizetype i = 0;
    bool perdida = false;
    try {
        qsizetype finLote = -1;
        for (; i < filas.size(); ++i) {
            if (i > finLote)
                finLote = leeLote(i);
            const Fila &f = filas.at(i);
            const long emp = f.emp;
            const int per = f.per;
            const QString &mensuFila = f.mensu;
            if (mensuFila == QLatin1String("T") && f.sinTributacion) {
                if (unaEmpresa)
                    ComunI::Mensaje(mensajeTributacion(), ComunI::vbInformation, QString(), true, 5);
                else
                    rechazadas += (QString(6, QLatin1Char(' ')) + QString::number(emp) + QLatin1Char(' ')).right(7)
                                + QString(5, QLatin1Char(' ')) + s.nombreEmpresa(emp) + kCrLf;
                continue;
            }
            const QString clave = claveFila(emp, per, mensuFila);
            if (sinActividad.contains(clave)) {
                // No group stays open while the message waits for the user.
                confirmaGrupo();
                avisaActividad(sinActividad.value(clave));
                continue;
            }
            const Declarante303 dec = s.declarantes ? declarantes.value(emp) : s.declarante(emp, periodo);
            if (!dec.encontrado) {
                falla(emp, QStringLiteral("No se encuentran los datos del declarante."));
                continue;
            }
            desde = emp;
            const auto datos = datosEmpresas.constFind(emp);
            const QString ruta = nombresPorLote && datos != datosEmpresas.cend()
                                   ? s.nombreFicheroDe(periodo, modo, emp, hasta, mensuFila, *datos)
                                   : s.nombreFichero(periodo, modo, emp, hasta, mensuFila);
            if (ruta.isEmpty()) {
                falla(emp, QStringLiteral("No se ha podido dar nombre al fichero."));
                continue;
            }
            Cls303 r;
            r.Emp = int(emp);
            r.Per = per;
            if (const auto k = filaDeclaracion.constFind(clave); k != filaDeclaracion.cend()) {
                declaraciones.irA(*k);
                r.CargaFila(declaraciones, true);
            } else {
                r.DatosPeriodo(int(emp), per, mensuFila, true);
            }
            DatosTrama303 d;
            d.bloqueDeclarante = dec.bloque;
            d.bic = dec.bic;
            d.iban = dec.iban;
            d.tipoDeclaracion = TipoDeclaracion(r.Ingre, tipoPositivo, tipoNegativo);
            d.periodo = CodigoPeriodo(per, mensuFila);
            d.periodoEjecucion = periodo;
            d.mensu = mensuFila;
            d.exento390 = exentos.contains(emp);
            d.justificanteAnterior = justificante;
            d.domiciliacion = domiciliacion;
            d.renuncia = renuncia;
            d.reduceDias = reduceDias;
            d.sii = sii.contains(emp);
            // Looked up without inserting: an insertion can grow the table and move the
            // recordset the other reference points to.
            Recordset sinLineasA, sinLineasB;
            const auto lineasDe = [&](const QString &tipo, Recordset &sinLineas) -> Recordset & {
                const auto k = lineasProrrata.find(QString::number(emp) + QLatin1Char('/') + tipo);
                return k != lineasProrrata.end() ? *k : sinLineas;
            };
            Recordset &lineasA = lineasDe(QStringLiteral("A"), sinLineasA), &lineasB = lineasDe(QStringLiteral("B"), sinLineasB);
            lineasA.MoveFirst();
            lineasB.MoveFirst();
            d.prorrataA = &lineasA;
            d.prorrataB = &lineasB;
            QString trama;
            try {
                trama = Registro303(r, d);
            } catch (const FicheroAeat::ErrorImporteNegativo &e) {
                falla(emp, QStringLiteral("Modelo 303. ") + e.mensaje() + QLatin1Char('.'));
                continue;
            } catch (const ErrorArgumento &e) {
                falla(emp, e.mensaje());
                continue;
            } catch (const ErrorTipo &e) {
                falla(emp, e.mensaje());
                continue;
            }
            if (!FicheroAeat::EscribeTrama(ruta, trama)) {
                falla(emp, QStringLiteral("No se puede escribir el fichero ") + ruta);
                continue;
            }
            if (pendientes.isEmpty())
                abierto.start();
            pendientes.append({emp, per, mensuFila, ruta, f.cif});
            if (pendientes.size() >= kDeclaracionesPorGrupo || abierto.elapsed() >= kMsPorGrupo)
                confirmaGrupo();
        }
        confirmaGrupo();
    } catch (const ErrorSql &e) {
        // What the run wrote before it stopped is kept. A server lost that the user did not
        // try again (said once) stops the run: the returns not marked (their files taken
        // away), the one it stood on and every one after it are named, and the run ends as
        // it does.
        if (!ComunMod::PerdidaSinReintento(e)) {
            confirmaGrupo();
            throw;
        }
        const QString motivo = motivoPerdida(e);
        for (const FicheroEscrito303 &w : pendientes)
            nombradas.insert(w.emp);
        noGuardados(std::exchange(pendientes, {}), motivo);
        for (; i < filas.size(); ++i)
            if (!nombradas.contains(filas.at(i).emp))
                falla(filas.at(i).emp, motivo);
        perdida = true;
    } catch (...) {
        confirmaGrupo();
        throw;
    }

    if (!rechazadas.isEmpty())
        MuestraErrorTributacion(rechazadas);
    if (modo != QLatin1String("B") && escrito)
        s.muestraRelacion(fichero, desdeEntrada == hasta, desdeEntrada, cifUltimo, periodo);
    else if (perdida && modo == QLatin1String("I"))
        // The loss was said in its box: the returns left are named in the list, not in a second box.
        s.muestraRelacion(QString(), false, 0, QString(), periodo);
    else if (!fallos.isEmpty())
        ComunI::Mensaje(fallos.join(QLatin1Char('\n')), ComunI::vbExclamation);
    return true;
}

int ListaFichero(PeticionListado &p)
{
    const QVariantMap &o = p.opciones;
    // The driver names the dialog's values ("Domiciliacion", ...); a caller may use the control names.
    auto valor = [&o](const char *driver, const char *control) {
        const QString d = QString::fromLatin1(driver);
        return o.contains(d) ? o.value(d) : o.value(QString::fromLatin1(control));
    };
    auto texto = [&valor](const char *driver, const char *control) { return valor(driver, control).toString(); };
    long desde = p.desdeEmpresa;
    // The draft flag only preselects the payment in the dialog: the file is written,
    // filed and locked as by "Internet", so its result window shows.
    const QString modo = p.modo;
    const bool ok = GeneraFichero303(desde, p.hastaEmpresa, p.periodo, texto("Complementaria", "ChkComp"),
                                     texto("Justificante", "txtNJust"), modo, p.fechaPresentacion, texto("Copia", "ChkCop"),
                                     texto("Efectivo", "Chkefec"), texto("Domiciliacion", "Cmbdomic"),
                                     texto("ComDev", "txtComDev"), p.mensu, p.fichero,
                                     valor("Renuncia", "ChkRenuncia").toBool(), valor("ReduceDias", "ChkDias").toBool());
    return ok ? 1 : 0;
}

}
