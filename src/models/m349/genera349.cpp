#include "models/m349/genera349.h"

#include "bridge/comprobacion349.h"
#include "bridge/nif_directorio.h"
#include "bridge/periodicidad.h"
#include "bridge/sentencia.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/clshistmod.h"
#include "models/comun/operador_ue.h"
#include "models/m349/cls349.h"
#include "models/m349/servicios349.h"
#include "platform/rutas.h"
#include "ui/actualizaciones.h"

#include <QHash>
#include <algorithm>

namespace Gen349 {

namespace {

// Answers of the replacement questions.
constexpr int kGenerar = 7, kTerminar = 6, kCancelada = 2, kGenerarAnual = 1;

const QDate kFinFechaCero(1900, 12, 31);

const QString kModelo = QStringLiteral("349");

// A company that could not be generated (its incident already written): its
// transaction is undone.
struct EmpresaSinGenerar {};

// Null reads as empty.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }

// One line per operator and key: an operator is its country and its number without
// prefix, in upper case (for key "C" with its substitute), however the journal typed
// it; its rows' bases summed, the first row's number and name kept. A sum of 0 is not
// declared.
QList<Cls349> PorOperador(const QList<Cls349> &filas)
{
    QList<Cls349> r;
    QHash<QString, qsizetype> indice;
    for (const Cls349 &f : filas) {
        QString clave = f.Tipo + QLatin1Char('|') + OperadorUe::Identidad(f.Pais, f.NifPer);
        if (f.Tipo == QLatin1String("C"))
            clave += QLatin1Char('|') + OperadorUe::Identidad(f.PaisSujeto, f.NifSujeto);
        const auto i = indice.constFind(clave);
        if (i == indice.cend()) {
            indice.insert(clave, r.size());
            r << f;
        } else {
            r[*i].Base += f.Base;
        }
    }
    r.removeIf([](const Cls349 &l) { return QvaRCom::Redondea(l.Base, 2) == 0; });
    return r;
}

// Whether the source program has the company file the 349 (any periodicity).
bool Presenta349(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (v.Apli == QLatin1String("C"))
        return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                     "AND COALESCE(emp_m349, 'N') <> 'N'"),
                                      {qint64(emp)}, v.ConnOrigen);
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND ejer = ? "
                                                 "AND COALESCE(ram_349, 'N') <> 'N'"),
                                  {qint64(emp), Edition::actual().ano()}, v.ConnOrigen);
}

// The companies of the range, not filing the 349, whose stored 303 of the period (of
// either kind; the whole year for an annual run) declares intra-EU deliveries (box 59)
// or acquisitions (the intra-EU part of box 10).
QList<long> IntracomunitariasSin349(const PeticionGeneracion &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::Parametros par{Edition::actual().ano(), v.Apli, qint64(p.desdeEmpresa), qint64(p.hastaEmpresa)};
    QString sql = QStringLiteral("SELECT DISTINCT emp FROM mod303 WHERE ano = ? AND apli = ? AND emp >= ? AND emp <= ? "
                                 "AND (COALESCE(c42, 0) <> 0 OR COALESCE(c42s, 0) <> 0 OR COALESCE(c42m, 0) <> 0 "
                                 "OR COALESCE(c42h, 0) <> 0 OR COALESCE(ai1, 0) <> 0 OR COALESCE(ai11, 0) <> 0 "
                                 "OR COALESCE(ai13, 0) <> 0)");
    if (p.mensu == QLatin1String("T") && p.periodo >= 1 && p.periodo <= 4) {
        sql += QStringLiteral(" AND ((mensu = 'T' AND per = ?) OR (mensu = 'M' AND per >= ? AND per <= ?))");
        par << p.periodo << 3 * p.periodo - 2 << 3 * p.periodo;
    } else if (p.mensu == QLatin1String("M") && p.periodo >= 1 && p.periodo <= 12) {
        sql += QStringLiteral(" AND ((mensu = 'M' AND per = ?) OR (mensu = 'T' AND per = ?))");
        par << p.periodo << (p.periodo - 1) / 3 + 1;
    } else if (p.mensu != QLatin1String("A")) {
        return {};
    }
    sql += ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp");
    QList<long> candidatas;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, par, v.ConnModelos);
    for (; !rs.Eof(); rs.MoveNext())
        candidatas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
    ModSQL::CierraRs(rs);
    QList<long> r;
    for (long emp : candidatas)
        if (!Presenta349(emp))
            r << emp;
    return r;
}

const QString kIntracomunitariasSin349 =
    QStringLiteral("Su modelo 303 del periodo declara operaciones intracomunitarias (casilla 59 o adquisiciones "
                   "intracomunitarias de la casilla 10) y la empresa no presenta el modelo 349: revise su obligación en la "
                   "ficha de la empresa.");

}

QString FicheroAvisos() { return Rutas::Mapea(QStringLiteral("C:\\Qvintow\\ErrGen349.txt")); }

bool GeneraModelo349(const PeticionGeneracion &peticion)
{
    Servicios349 &s = Servicios();
    const ValoresPrograma &v = Mmain::Valores();
    const NifDirectorio::Ejecucion formas;
    // The journals' updates and catalogs read once for the run's companies.
    const ComunI::ActualizacionesEnEjecucion actualizaciones;
    const ModSQL::CatalogosEnEjecucion catalogos;
    // On PostgreSQL a company's count goes with its history row (and its lines), in one statement.
    const ComunMod::CuentaConLaHistoria cuentaConHistoria;
    Recordset empresas;
    ModSQL::AbreRs(empresas, peticion.consultaEmpresas, peticion.parametrosEmpresas, v.ConnOrigen);
    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 349 en el rango seleccionado"),
                        ComunI::vbInformation);
        const QList<long> sin349 = IntracomunitariasSin349(peticion);
        if (!sin349.isEmpty()) {
            s.iniciaIncidencias();
            for (long emp : sin349)
                s.anadeIncidencia(emp, kIntracomunitariasSin349);
            s.muestraIncidencias();
        }
        return true;
    }
    s.iniciaIncidencias();
    Mmain::Progreso(true, QString());

    const QString &mensu = peticion.mensu;
    const bool anual = mensu == QLatin1String("A");
    int respuesta = 0, respuestaAnual = 0;
    bool resultado = true, incidencias = false;
    // The companies that file it but are left out of the period for their dates, named.
    for (const auto &[emp, texto] : AltaBaja::FueraDelPeriodo(kModelo, peticion)) {
        s.anadeIncidencia(emp, texto);
        incidencias = true;
    }
    // Not ComunMod::EjecutaGeneracion: a company may get two questions (its period's
    // return, then the annual one it replaces), both deleted in its transaction, and
    // the lock, questions and incident file go through Servicios349.
    // The companies with nothing stored and their counts, read at once: another workstation
    // that generates one of them meanwhile raises its count, and this one's transaction is
    // refused, as when the count was read at its question.
    s.leeGuardadas(peticion);
    bool perdida = false;
    // A server lost before a company's transaction was said once, and the user did not try
    // again: the run stops, naming the companies left.
    const auto restantes = [&](const ErrorSql &e) {
        ComunMod::NombraEmpresasRestantes(empresas, e, [&](long n, const QString &texto) { s.anadeIncidencia(n, texto); });
        perdida = incidencias = true;
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        const std::optional<int> veces = s.sinGuardar(emp);
        int r = kTerminar;
        std::optional<PeticionBorrado> pendiente, pendienteAnual;
        try {
            if (!veces && s.estaBloqueado(emp, peticion.periodo, mensu)) {
                s.anadeIncidencia(emp, QString());
                incidencias = true;
                continue;
            }
            if (veces) {
                ComunMod::AnotaGeneraciones(kModelo, emp, peticion.periodo, mensu, *veces);
                r = kGenerarAnual;
            } else if (anual) {
                r = s.confirmaRegenerarAnual(emp, peticion.periodo, respuesta, false, mensu, pendiente);
            } else {
                r = s.confirmaRegenerar(emp, peticion.periodo, respuesta, mensu, pendiente);
                if (r == kTerminar)
                    break;
                if (r == kGenerar)
                    r = s.confirmaRegenerarAnual(emp, 0, respuestaAnual, true, QStringLiteral("A"), pendienteAnual);
            }
            if (r == kGenerarAnual)
                s.actualizaDiario(emp);
        } catch (const ErrorSql &e) {
            if (!ComunMod::PerdidaSinReintento(e))
                throw;
            restantes(e);
            break;
        }
        if (r == kCancelada) {
            resultado = false;
            break;
        }
        if (r != kGenerarAnual)
            continue;

        Mmain::Progreso(true, QStringLiteral("Generando 349 Empresa: %1").arg(emp), true);
        // The stored returns the user agreed to replace and the new one in one
        // transaction: a company that is not generated is left as it was, named in
        // the incident file, and the run goes on.
        try {
            if (!ComunMod::GeneraEmpresaEnTransaccion(
                    kModelo, emp, pendiente, {v.ConnModelos},
                    [&] {
                        if (pendienteAnual)
                            ComunMod::Borra(*pendienteAnual);
                        if (!GeneraEmpresa(emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha,
                                           texto(empresas, "Emp_Cif"),
                                           int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("Ndir"))).aNumero()), mensu,
                                           &incidencias, &empresas, veces.has_value()))
                            throw EmpresaSinGenerar();
                    },
                    [&](const ErrorSql &e) { s.anadeIncidencia(emp, ComunMod::TextoFalloEmpresa(e)); }))
                incidencias = true;
        } catch (const EmpresaSinGenerar &) {
            incidencias = true;
        } catch (const ErrorSql &e) {
            restantes(e);   // only a loss at its read before the transaction passes
            break;
        }
        if (const QString conservadas = ComunMod::IncidenciaConservadas(); !conservadas.isEmpty()) {
            s.anadeIncidencia(emp, conservadas);
            incidencias = true;
        }
    }
    Mmain::Progreso(false, QString());
    // Without the server nothing more is read (the loss was said once). A server lost under
    // the last company is said here once: its incident file is shown all the same.
    try {
        if (!perdida) {
            for (long emp : IntracomunitariasSin349(peticion)) {
                s.anadeIncidencia(emp, kIntracomunitariasSin349);
                incidencias = true;
            }
        }
    } catch (const ErrorSql &e) {
        if (!ComunMod::PerdidaSinReintento(e))
            throw;
        perdida = true;
    }
    if (incidencias)
        s.muestraIncidencias();
    if (!perdida)
        CompruebaPeriodicidadAnual(peticion.periodo, mensu, peticion.desdeEmpresa, peticion.hastaEmpresa);
    ModSQL::CierraRs(empresas);
    return resultado;
}

bool GeneraEmpresa(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &cif, int ndir,
                   const QString &mensu, bool *avisos, const Recordset *fila, bool sinGuardar)
{
    Servicios349 &s = Servicios();
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool kex = v.Apli != QLatin1String("C");
    const QString catalogo = Puente::CatalogoDiario(kex, empresa);

    // A company that files monthly from the second month of a quarter on, with no
    // statement of the month before, has just left quarterly filing: its lines carry
    // the change of periodicity and its operations are read from that month on.
    QDate inicio = desde;
    QString cambio;
    if (mensu == QLatin1String("M") && (periodo == 2 || periodo == 5 || periodo == 8 || periodo == 11)) {
        const QDate anterior(ano, periodo - 1, 1);
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod349 WHERE emp = ? AND apli = ? AND ano = ? AND fecper = ?"),
                                    {qint64(empresa), v.Apli, ano, QvaRCom::UltimoDiaMes(anterior)}, v.ConnModelos)) {
            cambio = QStringLiteral("S");
            inicio = anterior;
        }
    }

    Cls349 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Cif = cif;
    r.Ndir = QString::number(ndir);
    r.NunLin = 0;
    r.Mensu = mensu;
    r.CambioPeriodicidad = cambio;

    // Without the journal nothing can be read: the company is not generated (a
    // period "without operations" would say what nobody looked at).
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
        s.anadeIncidencia(empresa, QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo"));
        return false;
    }
    QList<Cls349> lineas;
    // The lines' inserts of a period that had none, sent with the history row.
    QList<ModSQL::Sentencia> escrituras;
    try {
        Mmain::ConexionApp(empresa);
        ModComImpConKex::Peticion349 p;
        p.empresa = empresa;
        // The annual filers are those whose periodicity of the first quarter is annual.
        p.periodo = mensu == QLatin1String("A") ? 1 : periodo;
        p.desde = inicio;
        p.hasta = hasta;
        p.centroDesde = QStringLiteral("001");
        p.centroHasta = QStringLiteral("999");
        p.mensu = mensu;
        p.forma = QStringLiteral("S");
        p.condicionesRama = true;
        Recordset rs;
        ModComImpConKex::AbreGeneracion349(rs, p);
        // Intra-EU lines that name no partner cannot be declared: the incident file says which.
        QList<qint64> sinNif;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (QvaRCom::NuloACero(rs.campo(QStringLiteral("Tipo"))).aNumero() == 0) {
                sinNif << qint64(QvaRCom::NuloACero(rs.campo(QStringLiteral("asiento"))).aNumero());
                continue;
            }
            const Valor base = rs.campo(QStringLiteral("Base"));
            const Valor clave = rs.campo(QStringLiteral("Clave"));
            if (base.esNulo() || clave.esNulo() || QvaRCom::NuloACero(base).aNumero() == 0
                || QvaRCom::NuloACadena(clave) == QLatin1String("N"))
                continue;
            r.Nombre = texto(rs, "Nombre");
            r.NifPer = texto(rs, "NIF");
            r.Pais = texto(rs, "Pais");
            r.Tipo = QvaRCom::NuloACadena(clave);
            if (r.Pais.trimmed().toUpper() == QLatin1String("XI")
                && (r.Tipo == QLatin1String("S") || r.Tipo == QLatin1String("I"))) {
                s.anadeIncidencia(empresa, QStringLiteral("La operación de la clave ") + r.Tipo + QStringLiteral(" con ") + r.NifPer
                                               + QStringLiteral(" (Irlanda del Norte, XI) no se declara: sólo las de bienes"));
                if (avisos)
                    *avisos = true;
                continue;
            }
            r.Base = QvaRCom::NuloACero(base).aNumero();
            const bool sustituto = r.Tipo == QLatin1String("C");
            r.PaisSujeto = sustituto ? texto(rs, "PaisSus") : QString();
            r.NifSujeto = sustituto ? texto(rs, "Nifsus") : QString();
            r.NombreSujeto = sustituto ? texto(rs, "NomSus") : QString();
            lineas << r;
        }
        ModSQL::CierraRs(rs);
        lineas = PorOperador(lineas);
        std::sort(sinNif.begin(), sinNif.end());
        sinNif.erase(std::unique(sinNif.begin(), sinNif.end()), sinNif.end());
        if (!sinNif.isEmpty()) {
            QStringList a;
            for (qint64 n : sinNif)
                a << QString::number(n);
            s.anadeIncidencia(empresa, QStringLiteral("Operaciones intracomunitarias sin NIF del operador, no declaradas. Asientos: ")
                                           + a.join(QStringLiteral(", ")));
            if (avisos)
                *avisos = true;
        }
        // Intra-EU lines of the period before the company's registration or after its deregistration.
        const AltaBaja::Fechas fechas = fila ? AltaBaja::DeFila(empresa, *fila) : AltaBaja::DeEmpresa(empresa);
        if (fechas.hay()) {
            const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(
                fechas, ModComImpConKex::CondicionIntraDeclarable349(), {}, inicio, hasta, Mmain::Valores().ConnEmpresa);
            for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("intracomunitarios"),
                                                     QStringLiteral("Se incluyen en el modelo; revíselos."))) {
                s.anadeIncidencia(empresa, t);
                if (avisos)
                    *avisos = true;
            }
        }
        if (lineas.isEmpty()) {
            r.Pais = QStringLiteral("XX");
            r.Tipo = QStringLiteral("A");
            r.NifPer.clear();
            r.Nombre.clear();
            r.Base = 0;
            r.PaisSujeto.clear();
            r.NifSujeto.clear();
            r.NombreSujeto.clear();
            lineas << r;
        }
        // The lines and the period's state at once, in the company's transaction.
        Cls349::GrabarLineas(lineas, sinGuardar, &escrituras);
    } catch (const ErrorSql &e) {
        // A lost server is named as such by the company's transaction.
        if (ErroresBd::ConexionPerdida(e, v.ConnModelos))
            throw;
        // What was stored of a statement that could not be read whole goes with the
        // company's transaction (a part would be filed as if it were all).
        s.anadeIncidencia(empresa,
                          QStringLiteral("No se han podido leer las operaciones de la empresa, no se ha generado el modelo"));
        return false;
    }

    ClsHistMod h;
    h.Modelo = QStringLiteral("349");
    h.Emp = empresa;
    h.Per = periodo;
    h.Accion = QStringLiteral("GEN");
    h.AnadirCon(escrituras);
    return true;
}

void CompruebaPeriodicidadAnual(int periodo, const QString &mensu, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool anual = mensu == QLatin1String("A");
    if (anual && v.Apli == QLatin1String("O"))
        return;
    const int ano = Edition::actual().ano();
    const QDate inicioAno(ano, 1, 1), finMarzo(ano, 3, 31);
    Sentencia q;
    if (v.Apli == QLatin1String("C")) {
        const int trimestre = anual ? 1 : ModComImpConKex::DigitoTrimestre(periodo, mensu).toInt();
        q << QStringLiteral("SELECT DISTINCT e.emp_cod AS emp_cod, e.emp_cif AS emp_cif FROM zavoruzadi.empconta e "
                            "INNER JOIN zavoruzadi.ejerconta j ON j.emp = e.emp_cod AND j.ejer = ")
          << ligado(ano) << QStringLiteral(" WHERE e.emp_m349 <> 'N' AND j.")
          << IdentificadorSeguro(QStringLiteral("per349%1t").arg(trimestre)) << QStringLiteral(" = 'A' AND e.emp_cod BETWEEN ")
          << ligado(qint64(desde)) << QStringLiteral(" AND ") << ligado(qint64(hasta))
          << QStringLiteral(" AND (e.emp_baja IS NULL OR e.emp_baja <= ") << ligado(kFinFechaCero)
          << QStringLiteral(" OR e.emp_baja >= ") << ligado(inicioAno) << QStringLiteral(")")
          << QStringLiteral(" AND (e.emp_alta IS NULL OR e.emp_alta <= ") << ligado(kFinFechaCero)
          << QStringLiteral(" OR e.emp_alta <= ") << ligado(finMarzo) << QStringLiteral(") AND e.apli = 'C'");
        if (anual)
            q << QStringLiteral(" AND EXISTS (SELECT 1 FROM mod349 m WHERE m.emp = e.emp_cod AND m.apli = ")
              << ligado(v.Apli) << QStringLiteral(" AND m.ano = ") << ligado(ano) << QStringLiteral(" AND m.per > 0)");
    } else {
        q << QStringLiteral("SELECT DISTINCT e.emp_cod AS emp_cod, e.emp_cif AS emp_cif FROM zavoruzadi.empconta e "
                            "INNER JOIN zavoruzadi.ramas r ON r.ram_emp = e.emp_cod AND r.ejer = ")
          << ligado(ano) << QStringLiteral(" WHERE r.ram_349 <> 'N' AND r.")
          << IdentificadorSeguro(ModComImpConKex::CampoPeriodoModelo(periodo, mensu, QStringLiteral("349")).toLower())
          << QStringLiteral(" = 'A' AND r.ram_emp BETWEEN ") << ligado(qint64(desde)) << QStringLiteral(" AND ")
          << ligado(qint64(hasta)) << QStringLiteral(" AND (r.ram_ini IS NULL OR r.ram_ini <= ") << ligado(kFinFechaCero)
          << QStringLiteral(" OR r.ram_ini <= ") << ligado(finMarzo) << QStringLiteral(")")
          << QStringLiteral(" AND (r.ram_baj IS NULL OR r.ram_baj <= ") << ligado(kFinFechaCero)
          << QStringLiteral(" OR r.ram_baj >= ") << ligado(inicioAno) << QStringLiteral(") AND e.apli = ") << ligado(v.Apli);
    }
    q << QStringLiteral(" ORDER BY emp_cod");
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, v.ConnModelos);
    if (!rs.Eof()) {
        Servicios349 &s = Servicios();
        const QString fichero = FicheroAvisos();
        s.iniciaAvisos(fichero);
        s.anadeAviso(fichero, anual ? QStringLiteral("Las siguientes empresas con periodicidad Anual, tienen generado algún "
                                                     "periodo de forma Trimestral o Mensual .")
                                    : QStringLiteral("En el rango seleccionado las siguientes empresas tienen marcada "
                                                     "periodicidad Anual."));
        for (; !rs.Eof(); rs.MoveNext())
            s.anadeAviso(fichero, QStringLiteral(" Empresa: ") + QString::number(rs.campo(QStringLiteral("emp_cod")).entero())
                                      + QStringLiteral("      Cif: ") + texto(rs, "emp_cif") + QStringLiteral(" "));
        s.muestraAvisos(fichero);
    }
    ModSQL::CierraRs(rs);
}

}
