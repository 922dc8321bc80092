#include "models/m303/genera303.h"

#include "bridge/actualiza_contabilidad.h"
#include "bridge/apartado_iva.h"
#include "bridge/sentencia.h"
#include "bridge/utiles.h"
#include "common/consulta_empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/recuerdo_ejecucion.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/cls303.h"
#include "models/m303/fichero303.h"
#include "models/m303/iva_agricola303.h"
#include "models/m303/resumen_iva303.h"
#include "models/m340/gen340.h"
#include "registry/registro.h"
#include "modules/clsmodulos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <functional>
#include <optional>

namespace Gen303 {

QDate FechaFinPeriodo;

namespace {

const QString k303 = QStringLiteral("303");
// The zero date the sibling programs write for "no date", and the last day that
// still reads as none.
const QDate kFechaCero(1900, 1, 1);
const QDate kFinFechaCero(1900, 12, 31);
const QString kSalto = QStringLiteral("\r\n");
// A VAT line's account (472 deductible, 477 accrued), tested by its first digits as a
// pattern: cheaper per line than cutting them out and comparing on both engines.
const QString kCuentaIva = QStringLiteral("(dia_cuent LIKE '472%' OR dia_cuent LIKE '477%')");

const ValoresPrograma &valores() { return Mmain::Valores(); }
void abre(Recordset &rs, const Sentencia &s, const QString &conn) { ModSQL::AbreRs(rs, s.sql, s.parametros, conn); }
int ejecuta(const Sentencia &s, const QString &conn) { return ModSQL::EjecutaSql(s.sql, s.parametros, conn); }
int ano() { return Edition::actual().ano(); }
QString apli() { return valores().Apli; }
bool kex() { return apli() == QLatin1String("O"); }

double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }

// "(col IS NULL OR col <= 31/12/1900)": a date column without a date.
void sinFecha(Sentencia &s, const QString &col)
{
    s << QStringLiteral("(") << col << QStringLiteral(" IS NULL OR ") << col << QStringLiteral(" <= ")
      << ligado(kFinFechaCero) << QStringLiteral(")");
}

// The accrual date of a cash-criterion instalment: its settlement, or its latest date while it has none.
void fechaDevengo(Sentencia &s)
{
    s << QStringLiteral("(CASE WHEN ");
    sinFecha(s, QStringLiteral("ven_fecliq"));
    s << QStringLiteral(" THEN ven_fecmax ELSE ven_fecliq END)");
}

bool ultimoPeriodo(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("M") ? periodo == 12 : periodo == 4;
}

// The company's stored 303 returns of the year and application (ConnModelos).
Sentencia delAno(const QString &columnas, long empresa, int ejercicio)
{
    Sentencia s;
    s << QStringLiteral("SELECT ") << columnas << QStringLiteral(" FROM mod303 WHERE ano = ") << ligado(ejercicio)
      << QStringLiteral(" AND apli = ") << ligado(apli()) << QStringLiteral(" AND emp = ") << ligado(qint64(empresa));
    return s;
}

// The amount fields of the record by the names of their Mod303 columns.
const QHash<QString, double Cls303::*> &camposImporte()
{
    static const QHash<QString, double Cls303::*> h = [] {
        QHash<QString, double Cls303::*> m;
        for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
            if (const auto *p = std::get_if<double Cls303::*>(&c.miembro))
                m.insert(c.columna.toLower(), *p);
        return m;
    }();
    return h;
}

// The fields an accumulated run reduces by what the earlier returns hold (the box-34
// parts aside).
QStringList camposAcumulados()
{
    QStringList l{QStringLiteral("C01"), QStringLiteral("C03"), QStringLiteral("C04"), QStringLiteral("C06"),
                  QStringLiteral("C07"), QStringLiteral("C09"), QStringLiteral("CBIva8"), QStringLiteral("CCIva8"),
                  QStringLiteral("CBIva18"), QStringLiteral("CCIva18"), QStringLiteral("CBIva10"), QStringLiteral("CCIva10"),
                  QStringLiteral("CBIva21"), QStringLiteral("CCIva21"), QStringLiteral("C10"), QStringLiteral("C12"),
                  QStringLiteral("C13"), QStringLiteral("C15"), QStringLiteral("C16"), QStringLiteral("C18"),
                  QStringLiteral("CBRec8"), QStringLiteral("CCRec8"), QStringLiteral("CBRec18"), QStringLiteral("CCRec18"),
                  QStringLiteral("CBRec10"), QStringLiteral("CCRec10"), QStringLiteral("CBRec21"), QStringLiteral("CCRec21"),
                  QStringLiteral("Is1"), QStringLiteral("Is2"), QStringLiteral("IS11"), QStringLiteral("IS12"),
                  QStringLiteral("IS13"), QStringLiteral("IS14"), QStringLiteral("Ai1"), QStringLiteral("Ai2"),
                  QStringLiteral("AI11"), QStringLiteral("AI12"), QStringLiteral("AI13"), QStringLiteral("AI14"),
                  QStringLiteral("IsOt1"), QStringLiteral("IsOt2"), QStringLiteral("IsOt11"), QStringLiteral("IsOt12"),
                  QStringLiteral("IsOt13"), QStringLiteral("IsOt14"), QStringLiteral("C01Cc"), QStringLiteral("C03Cc"),
                  QStringLiteral("CBIva10Cc"), QStringLiteral("CCIva10Cc"), QStringLiteral("CBIva21Cc"),
                  QStringLiteral("CCIva21Cc"), QStringLiteral("C10Cc"), QStringLiteral("C12Cc"), QStringLiteral("CBRec10Cc"),
                  QStringLiteral("CCRec10Cc"), QStringLiteral("CBRec21Cc"), QStringLiteral("CCRec21Cc")};
    for (int c = 22; c <= 33; ++c)
        for (const char *f : {"04", "07", "16", "08", "18", "10", "21"})
            l << QStringLiteral("C%1%2").arg(c).arg(QLatin1String(f));
    for (int c = 22; c <= 25; ++c) {
        for (const char *f : {"04Cc", "10Cc", "21Cc"})
            l << QStringLiteral("C%1%2").arg(c).arg(QLatin1String(f));
        l << QStringLiteral("C%1Cc").arg(c);
    }
    for (int c = 22; c <= 33; ++c)
        for (const char *f : {"04R", "10R", "21R"})
            l << QStringLiteral("C%1%2").arg(c).arg(QLatin1String(f));
    for (int c = 22; c <= 25; ++c)
        for (const char *f : {"04CcR", "10CcR", "21CcR"})
            l << QStringLiteral("C%1%2").arg(c).arg(QLatin1String(f));
    for (const char *p : {"C22Ai", "C23Ai", "C22Ot", "C23Ot"}) {
        l << QLatin1String(p);
        for (const char *f : {"04", "10", "21"})
            l << QLatin1String(p) + QLatin1String(f);
    }
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("Br%1Ca").arg(i);
    for (int i = 1; i <= 6; ++i)
        l << QStringLiteral("Br%1Cc").arg(i) << QStringLiteral("Br%1CaCc").arg(i) << QStringLiteral("BcCc%1").arg(i)
          << QStringLiteral("BcCaCc%1").arg(i) << QStringLiteral("Bc%1").arg(i);
    l << QStringLiteral("Br21") << QStringLiteral("Cr21");
    for (int i = 1; i <= 14; ++i)
        l << QStringLiteral("BcCa%1").arg(i);
    l << QStringLiteral("C40r") << QStringLiteral("C41r") << QStringLiteral("C48") << QStringLiteral("C49")
      << QStringLiteral("C50");
    for (const char *p : {"C62", "C63", "C74", "C75"})
        for (const char *f : {"04", "10", "21"})
            l << QLatin1String(p) + QLatin1String(f);
    l << QStringLiteral("C35") << QStringLiteral("C36") << QStringLiteral("C42") << QStringLiteral("C42S")
      << QStringLiteral("C42M") << QStringLiteral("C42H") << QStringLiteral("C43") << QStringLiteral("C44")
      << QStringLiteral("C120") << QStringLiteral("C122");
    return l;
}

}

void EscribeIncidencia(long empresa, const QString &textoIncidencia)
{
    try {
        ComunI::AnadeIncidencia(k303, empresa, textoIncidencia);
    } catch (const QvaRCom::ErrorFichero &) {
        // A line that cannot be written is lost; the run goes on.
    }
}

// A date column of the company row; none when Null or of the zero year.
QDate fechaValida(const Recordset &rs, const QString &columna)
{
    const QDate f = QvaRCom::NuloAFecha(rs.campo(columna));
    return f.isValid() && f.year() > 1900 ? f : QDate();
}

// The companies of the range that file the 303 in the period's kind but are left
// out for their dates, each named in the incident file with the date that leaves it out.
void NombraFueraDeFechas(const PeticionGeneracion &p)
{
    const QString periodo = CodigoPeriodo(p.periodo, p.mensu);
    for (const auto &[emp, fecha] : AltaBaja::FechaQueDejaFuera(k303, p))
        EscribeIncidencia(emp, fecha + QStringLiteral(": no se genera el modelo del período ") + periodo + QLatin1Char('.'));
}

// A date column of the company row when the query brings it (see fechaValida).
QDate fechaEmpresa(const Recordset &rs, const QString &columna)
{
    return rs.tieneCampo(columna) ? fechaValida(rs, columna) : QDate();
}

// A quarterly return after earlier quarters of the year that have no stored 303 (of
// either kind) is generated as always; the incident file names the quarters missing,
// leaving out those ended before the company's registration or begun after its end.
void NombraTrimestresQueFaltan(long emp, int periodo, const QDate &alta, const QDate &baja)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu FROM mod303 WHERE ano = ? AND emp = ? AND apli = ?"),
                   {ano(), qint64(emp), apli()}, valores().ConnModelos);
    QList<bool> cubierto(4, false);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int per = int(numero(rs, QStringLiteral("per")));
        const QString mensu = QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu")));
        if (mensu == QLatin1String("T") && per >= 1 && per <= 4)
            cubierto[per - 1] = true;
        else if (mensu == QLatin1String("M") && per >= 1 && per <= 12)
            cubierto[(per - 1) / 3] = true;
    }
    ModSQL::CierraRs(rs);
    QStringList faltan;
    for (int t = 1; t < periodo; ++t) {
        const QDate inicio = QvaRCom::FechaPeriodo(t, ano(), true, QString(), false);
        const QDate fin = QvaRCom::FechaPeriodo(t, ano(), false, QString(), false);
        if (!cubierto.at(t - 1) && !(alta.isValid() && fin < alta) && !(baja.isValid() && inicio > baja))
            faltan << QString::number(t) + QLatin1Char('T');
    }
    if (faltan.isEmpty())
        return;
    const bool uno = faltan.size() == 1;
    EscribeIncidencia(emp, (uno ? QStringLiteral("No existe el modelo 303 del periodo ")
                                : QStringLiteral("No existen los modelos 303 de los periodos "))
                               + faltan.join(QStringLiteral(", ")) + QStringLiteral(" del ejercicio: el modelo se ha generado sin ")
                               + (uno ? QStringLiteral("él") : QStringLiteral("ellos"))
                               + QStringLiteral("; revise las cuotas a compensar de periodos anteriores."));
}

// --- Closing marks -----------------------------------------------------------------------

namespace {

// What a run reads once for all its companies instead of once a company: the start of
// each company's exercise of the year (by year) and the companies whose period it finds
// generated (by period). A company missing from them is asked on its own, as outside a
// run, so that what another workstation adds during the run is seen.
RecuerdoEjecucion<QHash<long, QDate>> g_inicios;
RecuerdoEjecucion<QSet<long>> g_generadas;

class LecturasDeLaEjecucion {
public:
    LecturasDeLaEjecucion()
    {
        g_inicios.empieza();
        g_generadas.empieza();
    }
    ~LecturasDeLaEjecucion()
    {
        g_inicios.termina();
        g_generadas.termina();
    }
    LecturasDeLaEjecucion(const LecturasDeLaEjecucion &) = delete;
    LecturasDeLaEjecucion &operator=(const LecturasDeLaEjecucion &) = delete;
};

std::optional<QDate> inicioEjercicio(long empresa)
{
    if (!g_inicios.activa())
        return std::nullopt;
    const QString clave = QString::number(ano());
    std::optional<QHash<long, QDate>> inicios = g_inicios.busca(clave);
    if (!inicios) {
        inicios.emplace();
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, feci FROM ejerconta WHERE ejer = ?"), ModSQL::Parametros{ano()},
                       valores().ConnOrigen);
        for (; !rs.Eof(); rs.MoveNext())
            inicios->insert(long(numero(rs, QStringLiteral("emp"))), QvaRCom::NuloAFecha(rs.campo(QStringLiteral("feci"))));
        ModSQL::CierraRs(rs);
        g_inicios.anota(clave, *inicios);
    }
    const auto i = inicios->constFind(empresa);
    if (i == inicios->cend())
        return std::nullopt;
    return *i;
}

// Whether the history has the generation of the company's period.
bool periodoGenerado(long empresa, int periodo)
{
    const QString sql = QStringLiteral("SELECT emp FROM histmod WHERE modelo = ? AND ano = ? AND apli = ? AND per = ? AND acc = 'GEN'");
    const ModSQL::Parametros p{k303, ano(), apli(), periodo};
    if (g_generadas.activa()) {
        const QString clave = QString::number(periodo);
        std::optional<QSet<long>> generadas = g_generadas.busca(clave);
        if (!generadas) {
            generadas.emplace();
            Recordset rs;
            ModSQL::AbreRs(rs, sql + QStringLiteral(" GROUP BY emp"), p, valores().ConnModelos);
            for (; !rs.Eof(); rs.MoveNext())
                generadas->insert(long(numero(rs, QStringLiteral("emp"))));
            ModSQL::CierraRs(rs);
            g_generadas.anota(clave, *generadas);
        }
        if (generadas->contains(empresa))
            return true;
    }
    return ModSQL::ExisteRegistro(sql + QStringLiteral(" AND emp = ? LIMIT 1"), p + ModSQL::Parametros{qint64(empresa)},
                                  valores().ConnModelos);
}

}

int EjercicioContable(long empresa, const QDate &, const QDate &hasta)
{
    QDate inicio;
    if (const std::optional<QDate> i = inicioEjercicio(empresa)) {
        inicio = *i;
    } else {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT feci, fecf FROM ejerconta WHERE emp = ? AND ejer = ?"),
                       {qint64(empresa), ano()}, valores().ConnOrigen);
        if (rs.Eof())
            return ano();
        inicio = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("feci")));
    }
    return hasta < inicio ? ano() - 1 : ano();
}

namespace {

void desmarcaDiario(const QDate &cierre)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE cierrei = ?"), {kFechaCero, cierre},
                       valores().ConnEmpresa);
}

void desmarcaVencimientos(const QDate &cierre)
{
    const QString &conn = valores().ConnEmpresa;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE vencim SET ven_fecliq = ? WHERE ven_feccontrol = ? AND ven_fecliq = ven_fecmax "
                                      "AND ven_fecmax = ? AND ven_cricp = 'Z'"),
                       {kFechaCero, cierre, cierre}, conn);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE vencim SET ven_feccontrol = ? WHERE ven_feccontrol = ? AND ven_cricp = 'Z'"),
                       {kFechaCero, cierre}, conn);
}

}

void DesmarcaCierreIva(const QDate &cierre)
{
    desmarcaDiario(cierre);
    desmarcaVencimientos(cierre);
}

namespace {

// A VAT line of a kind the closing takes (not of types 5, 6 and 7): the usual types are
// told by two comparisons, before the list is looked at.
const QString kTipoDeclarable =
    QStringLiteral("(dia_tiva IS NULL OR dia_tiva < 5 OR dia_tiva > 7 OR dia_tiva NOT IN (5,6,7))");

// The unmarked, invoiced VAT lines of the period that bring their entries in; with
// tambienMarcadas, also those marked with this closing date (as unmarked, as they
// would be once the closing is undone): the condition on a line, and its entries.
void lineaDelPeriodo(Sentencia &s, const QDate &desde, const QDate &hasta, bool tambienMarcadas)
{
    s << kCuentaIva << QStringLiteral(" AND dia_fecha >= ") << ligado(desde)
      << QStringLiteral(" AND dia_fecha <= ") << ligado(hasta) << QStringLiteral(" AND COALESCE(dia_fact,'') <> '' AND ");
    if (tambienMarcadas) {
        s << QStringLiteral("(");
        sinFecha(s, QStringLiteral("cierrei"));
        s << QStringLiteral(" OR cierrei = ") << ligado(hasta) << QStringLiteral(")");
    } else {
        sinFecha(s, QStringLiteral("cierrei"));
    }
    s << QStringLiteral(" AND ") << kTipoDeclarable;
}

void asientosDelPeriodo(Sentencia &s, const QDate &desde, const QDate &hasta, bool tambienMarcadas = false)
{
    s << QStringLiteral("SELECT DISTINCT dia_asien FROM diario WHERE ");
    lineaDelPeriodo(s, desde, hasta, tambienMarcadas);
}

// The lines of a marked entry: dated from 1 January to the period end, of the exercise.
void lineasDelAsiento(Sentencia &s, const QDate &hasta, const QDate &inicioAno, int ejercicio)
{
    s << QStringLiteral(" AND dia_fecha >= ") << ligado(inicioAno) << QStringLiteral(" AND dia_fecha <= ") << ligado(hasta)
      << QStringLiteral(" AND ejer = ") << ligado(ejercicio);
}

// The cash-criterion instalments of both portfolios (collections C, payments P) accrued
// from `desde` to the period end and not yet declared, in one statement.
void marcaVencimientos(const QDate &desde, const QDate &hasta)
{
    Sentencia s;
    s << QStringLiteral("UPDATE vencim SET ven_feccontrol = ") << ligado(hasta) << QStringLiteral(", ven_fecliq = CASE WHEN ");
    sinFecha(s, QStringLiteral("ven_fecliq"));
    s << QStringLiteral(" THEN ") << ligado(hasta) << QStringLiteral(" ELSE ven_fecliq END WHERE ven_carte IN ('C', 'P')")
      << QStringLiteral(" AND ven_cricp = 'Z' AND ");
    sinFecha(s, QStringLiteral("ven_feccontrol"));
    s << QStringLiteral(" AND ");
    fechaDevengo(s);
    s << QStringLiteral(" BETWEEN ") << ligado(desde) << QStringLiteral(" AND ") << ligado(hasta);
    ejecuta(s, valores().ConnEmpresa);
}

// The cash-criterion journal lines of the instalments of a portfolio just declared.
void marcaLineasVencimientos(const QString &cartera, const QDate &desde, const QDate &hasta)
{
    Sentencia s;
    s << QStringLiteral("UPDATE diario SET cierrei = ") << ligado(hasta)
      << QStringLiteral(" WHERE dia_cricp = 'Z' AND EXISTS (SELECT 1 FROM vencim v WHERE v.ven_num = diario.dia_numven "
                        "AND v.ven_plazo = diario.dia_plazoven AND v.ven_carte = diario.dia_tipoven "
                        "AND v.ven_eje = diario.dia_ejerven AND v.ven_carte = ")
      << ligado(cartera) << QStringLiteral(" AND v.ven_cricp = 'Z' AND v.ven_feccontrol = ") << ligado(hasta);
    if (cartera == QLatin1String("P"))
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM diario d WHERE SUBSTR(d.dia_cuent,1,3) = '472' "
                            "AND d.dia_ven = v.ven_num AND d.ejer = v.ven_eje)");
    s << QStringLiteral(" AND (CASE WHEN (v.ven_fecliq IS NULL OR v.ven_fecliq <= ") << ligado(kFinFechaCero)
      << QStringLiteral(") THEN v.ven_fecmax ELSE v.ven_fecliq END) BETWEEN ") << ligado(desde) << QStringLiteral(" AND ")
      << ligado(hasta) << QStringLiteral(") AND ");
    sinFecha(s, QStringLiteral("cierrei"));
    ejecuta(s, valores().ConnEmpresa);
}

}

bool MarcaCierreIva(const QDate &desde, const QDate &hasta, long empresa, bool porMarca,
                    const ModComImpConKex::ClasificacionIva *clasifica, Recordset *grupos)
{
    const QString &conn = valores().ConnEmpresa;
    const QDate inicioAno(ano(), 1, 1);
    // The statements on the instalments touch only cash-criterion ones: without any they
    // are not sent, and on SQLite neither is the marking of a period whose marks do not
    // change, so that regenerating an unchanged period sends no write to the company's
    // catalog there (a transaction that writes to two files commits through one more file
    // and sync).
    // The summary read with the marking looks at both tables of the instalments, as the
    // procedure does: a journal without one fails here as it would there. That read asks
    // for the instalments itself (it reads nothing when there are any); the probe goes on
    // its own without that read, and after it when it failed or found no line.
    std::optional<bool> conCaja;
    const auto sondeaCaja = [&] {
        conCaja = ModSQL::ExisteRegistro(
            grupos ? QStringLiteral("SELECT ven_num FROM vencim WHERE ven_cricp = 'Z' "
                                    "AND NOT EXISTS (SELECT 1 FROM vencimdes WHERE 1 = 0) LIMIT 1")
                   : QStringLiteral("SELECT ven_num FROM vencim WHERE ven_cricp = 'Z' LIMIT 1"),
            {}, conn);
    };
    if (!grupos) {
        sondeaCaja();
        if (*conCaja)
            desmarcaVencimientos(hasta);
    }
    const int ejercicio = apli() == QLatin1String("C") ? EjercicioContable(empresa, desde, hasta) : ano();

    // One statement marks the period as if this closing were undone first and done
    // again: a line of the exercise dated from 1 January to the period end belongs to
    // it when its entry has a VAT line of the period unmarked or marked by it. Only the
    // lines whose mark changes are written (a belonging line without this closing's
    // date takes it, a line with it that no longer belongs loses it), so regenerating
    // an unchanged period writes nothing. The line's dates are tested first; a line
    // that is itself such a VAT line belongs without more; only the others look their
    // entry up, and the engine gathers the period's entries only when a line needs them
    // (a journal of VAT lines alone is read once).
    // The entry-by-entry pass only works when the statement failed.
    bool marcado = false;
    bool leido = false;
    bool contado = false;
    try {
        const ModSQL::FalloRecuperable recuperable;
        Sentencia sub;
        sub << QStringLiteral("SELECT dia_asien FROM diario WHERE ");
        lineaDelPeriodo(sub, desde, hasta, true);
        // Whether the line's mark changes: whether it belongs to this closing (a line of the
        // exercise up to the period end that is a VAT line of the period without another
        // closing's mark, or of an entry that has one), against whether it has its mark.
        // A line with this closing's mark is told apart first: it keeps the mark when it
        // belongs, and its own mark is no other closing's.
        const auto pertenece = [&](Sentencia &c, bool marcada) {
            c << QStringLiteral("dia_fecha >= ") << ligado(inicioAno) << QStringLiteral(" AND dia_fecha <= ") << ligado(hasta)
              << QStringLiteral(" AND ejer = ") << ligado(ejercicio) << QStringLiteral(" AND ((") << kCuentaIva
              << QStringLiteral(" AND ");
            if (desde != inicioAno)
                c << QStringLiteral("dia_fecha >= ") << ligado(desde) << QStringLiteral(" AND ");
            c << QStringLiteral("COALESCE(dia_fact,'') <> '' AND ") << kTipoDeclarable;
            if (!marcada) {
                c << QStringLiteral(" AND ");
                sinFecha(c, QStringLiteral("cierrei"));
            }
            c << QStringLiteral(") OR dia_asien IN (") << sub.sql;
            c.parametros << sub.parametros;
            c << QStringLiteral("))");
        };
        Sentencia cambia;
        cambia << QStringLiteral("(CASE WHEN cierrei = ") << ligado(hasta) << QStringLiteral(" THEN (CASE WHEN ");
        pertenece(cambia, true);
        cambia << QStringLiteral(" THEN 0 ELSE 1 END) ELSE (CASE WHEN ");
        pertenece(cambia, false);
        cambia << QStringLiteral(" THEN 1 ELSE 0 END) END) = 1");
        // PostgreSQL types the CASE's bound results only when told.
        const bool pg = MotorDe(conn) == Motor::PostgreSQL;
        const QString de = pg ? QStringLiteral("CAST(") : QString();
        const QString fecha = pg ? QStringLiteral(" AS DATE)") : QString();
        Sentencia marca;
        marca << QStringLiteral("CASE WHEN cierrei = ") << ligado(hasta) << QStringLiteral(" THEN ") << de << ligado(kFechaCero)
              << fecha << QStringLiteral(" ELSE ") << de << ligado(hasta) << fecha << QStringLiteral(" END");
        // The lines written: those whose mark changes, and those to classify.
        Sentencia donde;
        if (clasifica) {
            donde << QStringLiteral("(") << cambia.sql << QStringLiteral(") OR (") << clasifica->escribe.sql << QStringLiteral(")");
            donde.parametros << cambia.parametros << clasifica->escribe.parametros;
        } else {
            donde << cambia.sql;
            donde.parametros << cambia.parametros;
        }
        // On SQLite the lines are looked for first: a write statement there takes the
        // catalog's file into the commit even when it changes nothing. PostgreSQL's
        // commit does not grow so, and it plans each company's statement anew.
        const auto hayLineas = [&] {
            Sentencia hay;
            hay << QStringLiteral("SELECT 1 FROM diario WHERE ") << donde.sql << QStringLiteral(" LIMIT 1");
            hay.parametros << donde.parametros;
            return ModSQL::ExisteRegistro(hay.sql, hay.parametros, conn);
        };
        // Without instalments the summary's groups and the count of the lines to write
        // come from one pass over the journal as it stands (with any, the pass reads no
        // line): when no line's mark changes and the classification writes no box, those
        // are the groups the summary reads (a candidate the rules leave without a box
        // keeps its own), so an unchanged journal is read once and nothing is written to
        // it. Otherwise the lines are written below and the summary is read after them,
        // as in a first generation.
        bool escribe = true;
        if (grupos) {
            const Sentencia toma = ResumenIva303::Seleccion(Sentencia{QStringLiteral("cierrei"), {}}, desde, hasta,
                                                            porMarca ? hasta : QDate());
            // Each line's group and whether it is written are worked out in the inner
            // select, so that what is grouped is those few values, not the columns they are
            // worked out of (SQLite sorts every column an aggregate's expression names; a
            // LIMIT keeps it from merging the two selects into one).
            Sentencia q;
            q << QStringLiteral("SELECT s, cod, t, k, COALESCE(SUM(dia_basei), 0) AS b, COALESCE(SUM(dia_haber), 0) AS h, "
                                "COALESCE(SUM(dia_debe), 0) AS de, COALESCE(SUM(dia_imprec), 0) AS im, SUM(n) AS n");
            // On PostgreSQL, when the run found the catalog's procedure registry, the same
            // statement brings the MD5 of the summary's registered text, which DeGrupos
            // compares with its script's instead of reading it.
            if (pg && ModComImpConKex::RegistroProcedimientosEnEjecucion(conn)) {
                q << QStringLiteral(", (SELECT md5(texto) FROM procedimientos WHERE nombre = ") << ligado(ResumenIva303::NombreProcedimiento(apli()).toUpper())
                  << QStringLiteral(") AS reg");
            }
            q << QStringLiteral(" FROM (SELECT CASE WHEN ") << toma.sql
              << QStringLiteral(" THEN 1 ELSE 0 END AS s, dia_aptdoiva AS cod, COALESCE(dia_iva, 0) AS t, ")
              << ResumenIva303::Lado()
              << QStringLiteral(" AS k, dia_basei, dia_haber, dia_debe, dia_imprec, CASE WHEN ") << donde.sql
              << QStringLiteral(" THEN 1 ELSE 0 END AS n FROM diario WHERE NOT EXISTS (SELECT 1 FROM vencim WHERE ven_cricp = 'Z') "
                                "AND NOT EXISTS (SELECT 1 FROM vencimdes WHERE 1 = 0)")
              << (pg ? QString() : QStringLiteral(" LIMIT -1")) << QStringLiteral(") g GROUP BY 1, 2, 3, 4");
            q.parametros << toma.parametros << donde.parametros;
            abre(*grupos, q, conn);
            if (grupos->RecordCount() == 0)
                sondeaCaja();
            else
                conCaja = false;
            qint64 n = 0;
            for (const QVector<QVariant> &g : grupos->filas())
                n += g.at(8).toLongLong();
            contado = !*conCaja;
            escribe = n > 0 || *conCaja;
            leido = !escribe;
            if (escribe)
                ModSQL::CierraRs(*grupos);
        }
        if (escribe && (pg || contado || hayLineas())) {
            Sentencia s;
            if (clasifica) {
                // The lines to classify and those whose mark changes in one pass, each line
                // written once: a line gets its box when it is a candidate, its new mark when
                // the mark changes, and keeps the other column as it is. The mark's test goes
                // first, so that a line it takes is not put to the classification's.
                s << QStringLiteral("UPDATE diario SET dia_aptdoiva = CASE WHEN ") << clasifica->candidata.sql
                  << QStringLiteral(" THEN ") << clasifica->codigo.sql << QStringLiteral(" ELSE dia_aptdoiva END, cierrei = CASE WHEN ")
                  << cambia.sql << QStringLiteral(" THEN ") << marca.sql << QStringLiteral(" ELSE cierrei END");
                s.parametros << clasifica->candidata.parametros << clasifica->codigo.parametros << cambia.parametros
                             << marca.parametros;
            } else {
                s << QStringLiteral("UPDATE diario SET cierrei = ") << marca.sql;
                s.parametros << marca.parametros;
            }
            s << QStringLiteral(" WHERE ") << donde.sql;
            s.parametros << donde.parametros;
            ejecuta(s, conn);
        }
        marcado = true;
    } catch (const ErrorSql &) {
    }
    // The instalments' marks undone after the journal's read (the two tables' marks are
    // apart: the order does not change them), before their marking below.
    if (grupos) {
        if (!conCaja)
            sondeaCaja();
        if (*conCaja)
            desmarcaVencimientos(hasta);
    }
    Mmain::Progreso(true, QStringLiteral("Comprobando diario. Este proceso puede llevar unos minutos"), true);
    // After the one statement no line of the pass is left unmarked: the pass is skipped.
    if (!marcado) {
        if (clasifica) {
            Sentencia c;
            c << QStringLiteral("UPDATE diario SET dia_aptdoiva = ") << clasifica->codigo.sql << QStringLiteral(" WHERE ")
              << clasifica->escribe.sql;
            c.parametros << clasifica->codigo.parametros << clasifica->escribe.parametros;
            ejecuta(c, conn);
        }
        desmarcaDiario(hasta);
        Sentencia q;
        asientosDelPeriodo(q, desde, hasta);
        lineasDelAsiento(q, hasta, inicioAno, ejercicio);
        Recordset rs;
        abre(rs, q, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            Sentencia u;
            u << QStringLiteral("UPDATE diario SET cierrei = ") << ligado(hasta) << QStringLiteral(" WHERE dia_asien = ")
              << ligado(rs.campo(QStringLiteral("dia_asien")).aVariant());
            lineasDelAsiento(u, hasta, inicioAno, ejercicio);
            ejecuta(u, conn);
        }
        ModSQL::CierraRs(rs);
    }

    // An instalment takes the mark only when the return declares its VAT: a summary
    // by dates declares those that accrue in its range, one by marks what is marked.
    if (!*conCaja)
        return leido && marcado;
    const QDate desdeCaja = porMarca ? inicioAno : desde;
    marcaVencimientos(desdeCaja, hasta);
    {
        Sentencia s;
        s << QStringLiteral("UPDATE vencim SET ven_tipocobro = 'F' WHERE ven_cricp = 'Z' AND ");
        sinFecha(s, QStringLiteral("ven_feccobro"));
        s << QStringLiteral(" AND ven_fecliq > ") << ligado(kFinFechaCero);
        ejecuta(s, conn);
    }
    // Only lines of instalments declared by this closing are marked: without any, the
    // journal is not gone through.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT ven_num FROM vencim WHERE ven_cricp = 'Z' AND ven_feccontrol = ? LIMIT 1"),
                               {hasta}, conn)) {
        marcaLineasVencimientos(QStringLiteral("C"), desdeCaja, hasta);
        marcaLineasVencimientos(QStringLiteral("P"), desdeCaja, hasta);
    }
    return false;
}

// --- Checks of the run --------------------------------------------------------------------

bool CompruebaTiposProrrata(long empresa)
{
    const QString &conn = valores().ConnOrigen;
    bool pasa = true;
    if (ModSQL::ExisteTabla(QStringLiteral("prorratakex"), QStringLiteral("tipo"), conn)) {
        for (int ejercicio : {ano(), ano() - 1}) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT MIN(tipo) AS tipo1, MAX(tipo) AS tipo2 FROM prorratakex "
                                              "WHERE emp = ? AND ejer = ? AND act <> 0"),
                           {qint64(empresa), ejercicio}, conn);
            if (!rs.Eof() && texto(rs, QStringLiteral("tipo1")) != texto(rs, QStringLiteral("tipo2"))) {
                pasa = false;
                break;
            }
        }
    }
    if (!pasa)
        EscribeIncidencia(empresa, QStringLiteral("Todas las actividades tienen que tener el mismo tipo de prorrata en el ")
                                       + QString::number(ano() - 1) + QStringLiteral(" y ") + QString::number(ano()));
    return pasa;
}

bool PermiteAcumuladoTrimestral(long empresa)
{
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303 WHERE emp = ? AND ano = ? AND mensu = 'M' AND apli = ?"),
                                {qint64(empresa), ano(), apli()}, valores().ConnModelos))
        return true;
    EscribeIncidencia(empresa, QStringLiteral("No se permite generar el modelo trimestral acumulado cuando existen mezclados "
                                              "modelos trimestrales y mensuales"));
    return false;
}

// --- Stored returns ------------------------------------------------------------------------

namespace {
// Whether the program's catalog has the 390 table with box 97, and box 662 (column
// c555): asked once while a run lives (its update has run at its start), every time
// outside one.
RecuerdoEjecucion<bool> g_hay390;
RecuerdoEjecucion<bool> g_hay662;
// What the year before's 390 of every company that has one leaves to compensate, read
// once while a run lives; a company missing from it is asked on its own, as outside a run.
RecuerdoEjecucion<QHash<long, double>> g_c97;
// The same of the year before's last 303 of every company that has one.
RecuerdoEjecucion<QHash<long, double>> g_ultimo303;

bool hayColumna(RecuerdoEjecucion<bool> &recuerdo, const QString &columna, const QString &conn)
{
    if (const auto hay = recuerdo.busca(conn))
        return *hay;
    const bool hay = ModSQL::ExisteTabla(QStringLiteral("mod390"), columna, conn);
    recuerdo.anota(conn, hay);
    return hay;
}
bool hay390(const QString &conn) { return hayColumna(g_hay390, QStringLiteral("c97"), conn); }
}

Con390PorEjecucion::Con390PorEjecucion()
{
    g_hay390.empieza();
    g_hay662.empieza();
    g_c97.empieza();
    g_ultimo303.empieza();
}

Con390PorEjecucion::~Con390PorEjecucion()
{
    g_hay390.termina();
    g_hay662.termina();
    g_c97.termina();
    g_ultimo303.termina();
}

namespace {
// The 2021 design carries into the next year the pending quotas its box 78 left, not
// only the last result: the year before's box 662 is read with its box 97.
bool con662(const QString &conn)
{
    return !Edition::actual().es2020() && hayColumna(g_hay662, QStringLiteral("c555"), conn);
}

// What a 390 row leaves to compensate: box 97, and box 662 when read.
double pendiente390(const Recordset &rs, bool c662)
{
    return std::fabs(numero(rs, QStringLiteral("c97"))) + (c662 ? numero(rs, QStringLiteral("c555")) : 0.0);
}

// What the year before's returns of every company leave to compensate, read once while a
// run lives by todas (its rows by company, the first of each taken) and kept in recuerdo;
// outside a run, or for a company missing from it, its own statement una (none: no return).
std::optional<double> pendienteEnEjecucion(RecuerdoEjecucion<QHash<long, double>> &recuerdo, long empresa, const QString &conn,
                                           const Sentencia &todas, const Sentencia &una,
                                           const std::function<double(const Recordset &)> &pendiente)
{
    if (recuerdo.activa()) {
        const QString clave = conn + QLatin1Char('|') + apli() + QLatin1Char('|') + QString::number(ano() - 1);
        std::optional<QHash<long, double>> pendientes = recuerdo.busca(clave);
        if (!pendientes) {
            pendientes.emplace();
            Recordset rs;
            abre(rs, todas, conn);
            for (; !rs.Eof(); rs.MoveNext()) {
                const long emp = long(numero(rs, QStringLiteral("emp")));
                if (!pendientes->contains(emp))
                    pendientes->insert(emp, pendiente(rs));
            }
            ModSQL::CierraRs(rs);
            recuerdo.anota(clave, *pendientes);
        }
        if (const auto i = pendientes->constFind(empresa); i != pendientes->cend())
            return *i;
    }
    Recordset rs;
    abre(rs, una, conn);
    if (rs.Eof())
        return std::nullopt;
    return pendiente(rs);
}

// What the company's 390 of the year before leaves to compensate; none without that return.
std::optional<double> pendiente390Anterior(long empresa, const QString &conn)
{
    const bool c662 = con662(conn);
    const QString columnas = c662 ? QStringLiteral("c97, c555") : QStringLiteral("c97");
    const ModSQL::Parametros p{apli(), ano() - 1};
    return pendienteEnEjecucion(
        g_c97, empresa, conn, {QStringLiteral("SELECT emp, %1 FROM mod390 WHERE apli = ? AND ano = ?").arg(columnas), p},
        {QStringLiteral("SELECT %1 FROM mod390 WHERE emp = ? AND apli = ? AND ano = ?").arg(columnas),
         ModSQL::Parametros{qint64(empresa)} + p},
        [c662](const Recordset &rs) { return pendiente390(rs, c662); });
}

// What a 303 row leaves to compensate. The 2021 design as every later period carries:
// the negative result not refunded and box 87; the 2020 design, the result asked to
// compensate.
double pendiente303(const Recordset &rs, bool con87)
{
    const QString comdev = texto(rs, QStringLiteral("comdev"));
    if (!con87) {
        const double ingre = numero(rs, QStringLiteral("ingre"));
        return comdev == QLatin1String("C") && ingre < 0 ? std::fabs(ingre) : 0.0;
    }
    const double c46 = numero(rs, QStringLiteral("c46"));
    const double resultado = comdev != QLatin1String("D") && c46 < 0 ? std::fabs(c46) : 0.0;
    return QvaRCom::Redondea(resultado + numero(rs, QStringLiteral("cn87")), 2);
}

// What the company's last 303 of the year before leaves to compensate (the fourth
// quarter's when there are a fourth quarter and a December); none without it.
std::optional<double> pendiente303Anterior(long empresa, const QString &conn)
{
    const bool con87 = !Edition::actual().es2020();
    const QString columnas = con87 ? QStringLiteral("c46, comdev, cn87") : QStringLiteral("ingre, comdev");
    const QString ultimo = QStringLiteral(" AND ((per = 4 AND mensu = 'T') OR (per = 12 AND mensu = 'M'))");
    Sentencia una = delAno(columnas, empresa, ano() - 1);
    una << ultimo << QStringLiteral(" ORDER BY per LIMIT 1");
    // A company's fourth quarter comes before its December.
    return pendienteEnEjecucion(g_ultimo303, empresa, conn,
                                {QStringLiteral("SELECT emp, per, %1 FROM mod303 WHERE ano = ? AND apli = ?").arg(columnas) + ultimo
                                     + QStringLiteral(" ORDER BY emp, per"),
                                 {ano() - 1, apli()}},
                                una, [con87](const Recordset &rs) { return pendiente303(rs, con87); });
}

QString importe(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Box 110 of the first period: the 2021 design takes the year before's last 303 and,
// without it, its 390; the 2020 design its 390 first. Where both are stored and
// disagree (a 390 generated before the 303s it sums), the incident file says which
// was taken.
double CompensacionAnoAnterior(long empresa)
{
    const QString &conn = valores().ConnModelos;
    const std::optional<double> del303 = pendiente303Anterior(empresa, conn);
    const std::optional<double> del390 = hay390(conn) ? pendiente390Anterior(empresa, conn) : std::nullopt;
    const bool primero303 = !Edition::actual().es2020();
    const std::optional<double> tomado = primero303 ? (del303 ? del303 : del390) : (del390 ? del390 : del303);
    if (del303 && del390 && QvaRCom::Redondea(*del303, 2) != QvaRCom::Redondea(*del390, 2)) {
        const QString anterior = QString::number(ano() - 1);
        EscribeIncidencia(empresa, QStringLiteral("El modelo 390 de ") + anterior + QStringLiteral(" deja ") + importe(*del390)
                                       + (con662(conn) ? QStringLiteral(" a compensar (casillas 97 y 662)")
                                                       : QStringLiteral(" a compensar (casilla 97)"))
                                       + QStringLiteral(" y su último modelo 303 deja ") + importe(*del303)
                                       + QStringLiteral(": la casilla 110 toma ") + importe(*tomado)
                                       + (primero303 ? QStringLiteral(", lo del 303. ") : QStringLiteral(", lo del 390. "))
                                       + QStringLiteral("Si el 390 se generó antes que los 303 que suma, vuelva a generarlo; "
                                                        "si no, revise el 303."));
    }
    return tomado ? *tomado : 0.0;
}
}

double CompensacionAnterior(int periodo, long empresa)
{
    const QString &conn = valores().ConnModelos;
    Recordset rs;
    if (periodo == 1)
        return CompensacionAnoAnterior(empresa);
    // The earlier return's negative result not refunded, and what it left pending of the
    // quotas before it (box 87, whatever its result); the 2020 design has no box 87.
    const bool con87 = !Edition::actual().es2020();
    Sentencia s = delAno(con87 ? QStringLiteral("c46, comdev, cn87") : QStringLiteral("c46, comdev"), empresa, ano());
    s << QStringLiteral(" AND fecper < ") << ligado(FechaFinPeriodo) << QStringLiteral(" ORDER BY fecper DESC LIMIT 1");
    abre(rs, s, conn);
    if (rs.Eof())
        return 0;
    const double c46 = numero(rs, QStringLiteral("c46"));
    const double resultado = texto(rs, QStringLiteral("comdev")) != QLatin1String("D") && c46 < 0 ? std::fabs(c46) : 0.0;
    return QvaRCom::Redondea(resultado + (con87 ? numero(rs, QStringLiteral("cn87")) : 0.0), 2);
}

double ResultadoAnterior(long empresa, int periodo)
{
    Recordset rs;
    Sentencia s = delAno(QStringLiteral("ingre, mensu"), empresa, ano());
    s << QStringLiteral(" AND per = ") << ligado(periodo) << QStringLiteral(" ORDER BY mensu");
    abre(rs, s, valores().ConnModelos);
    return rs.Eof() ? 0 : numero(rs, QStringLiteral("ingre"));
}

namespace {
// The same for the return of one period kind: a complementary month is not a quarter.
double resultadoAnterior(long empresa, int periodo, const QString &mensu)
{
    Recordset rs;
    Sentencia s = delAno(QStringLiteral("ingre"), empresa, ano());
    s << QStringLiteral(" AND per = ") << ligado(periodo) << QStringLiteral(" AND mensu = ") << ligado(mensu);
    abre(rs, s, valores().ConnModelos);
    return rs.Eof() ? 0 : numero(rs, QStringLiteral("ingre"));
}
}

bool PeriodoAnteriorTelematico(long empresa, int mes)
{
    const int trimestre = int(std::floor(mes / 3.0 - 0.1));
    Sentencia s = delAno(QStringLiteral("list"), empresa, ano());
    s << QStringLiteral(" AND ((per = ") << ligado(mes - 1) << QStringLiteral(") OR (mensu = 'T' AND per = ")
      << ligado(trimestre) << QStringLiteral(")) AND COALESCE(list,'') = 'T'");
    return ModSQL::ExisteRegistro(s.sql, s.parametros, valores().ConnModelos);
}

void PropagaRevision(long empresa, int periodo, const QString &mensu)
{
    Sentencia s = delAno(QStringLiteral("emp"), empresa, ano());
    s << QStringLiteral(" AND error = 'S' AND ");
    if (mensu == QLatin1String("T")) {
        s << QStringLiteral("((mensu = 'T' AND per <= ") << ligado(periodo) << QStringLiteral(") OR (mensu = 'M' AND per <= ")
          << ligado(3 * periodo) << QStringLiteral("))");
    } else {
        // A quarter counts once a whole month has passed since it ended (halves to even).
        const int b = int(std::nearbyint(periodo / 3.0));
        s << QStringLiteral("((mensu = 'M' AND per <= ") << ligado(periodo) << QStringLiteral(") OR (mensu = 'T' AND per < ")
          << ligado(b) << QStringLiteral("))");
    }
    if (!ModSQL::ExisteRegistro(s.sql, s.parametros, valores().ConnModelos))
        return;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET error = 'R' WHERE emp = ? AND apli = ? AND ano = ? AND mensu = ? AND per = ?"),
                       {qint64(empresa), apli(), ano(), mensu, periodo}, valores().ConnModelos);
}

void RepartoCasilla61(Cls303 &r)
{
    if (r.edicion().es2020()) {
        r.C120 = r.C122 = 0;
        return;
    }
    if (!SegundaMitad2021(r.MensuClave(), r.Per))
        return;
    // What box 61 holds of the period is split between 120 and 122. Earlier returns
    // kept without the split leave more in the two than in box 61: that excess was
    // theirs and goes from 120 first.
    const double exceso = QvaRCom::Redondea(r.C120 + r.C122 - r.C44, 2);
    if (exceso > 0) {
        const double de120 = std::min(exceso, std::max(r.C120, 0.0));
        r.C120 = QvaRCom::Redondea(r.C120 - de120, 2);
        r.C122 = QvaRCom::Redondea(r.C122 - (exceso - de120), 2);
    }
    r.C44 = 0;
}

void RestaPeriodosAnteriores(long empresa, Cls303 &r)
{
    const QString &conn = valores().ConnModelos;
    const auto &campos = camposImporte();
    const QStringList lista = camposAcumulados();
    QStringList sumas;
    for (const QString &c : lista)
        sumas << QStringLiteral("SUM(%1) AS %1").arg(c.toLower());
    Sentencia s = delAno(sumas.join(QLatin1Char(',')), empresa, ano());
    s << QStringLiteral(" AND fecper < ") << ligado(FechaFinPeriodo);
    Recordset rs;
    abre(rs, s, conn);
    if (!rs.Eof()) {
        for (const QString &c : lista) {
            const auto m = campos.value(c.toLower());
            Q_ASSERT_X(m, "Gen303::RestaPeriodosAnteriores", qPrintable(c));
            if (m)
                r.*m -= numero(rs, c.toLower());
        }
    }
    ModSQL::CierraRs(rs);

    // Box 34, row by row: a return kept with box 34 in its totals only takes it from
    // the part without a rate, and what exceeds that from the part at 7 %.
    Sentencia f = delAno(QStringLiteral("bre,c34,bcsag,bcsag7,bcsag8,bcsag10,bcsag105,bcsag12,csag,csag7,csag8,csag10,csag105,csag12"),
                         empresa, ano());
    f << QStringLiteral(" AND fecper < ") << ligado(FechaFinPeriodo) << QStringLiteral(" ORDER BY per");
    abre(rs, f, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto v = [&rs](const char *c) { return numero(rs, QLatin1String(c)); };
        double excesoBase = 0, excesoCuota = 0;
        const bool sinDesglose = v("bcsag") == 0 && v("bcsag7") == 0 && v("bcsag8") == 0 && v("bcsag10") == 0
                              && v("bcsag105") == 0 && v("bcsag12") == 0 && v("csag") == 0 && v("csag7") == 0
                              && v("csag8") == 0 && v("csag10") == 0 && v("csag105") == 0 && v("csag12") == 0;
        if (sinDesglose) {
            if (v("bre") > r.C3400B) {
                excesoBase = v("bre") - r.C3400B;
                r.C3400B = 0;
            } else {
                r.C3400B -= v("bre");
            }
            if (v("c34") > r.C3400) {
                excesoCuota = v("c34") - r.C3400;
                r.C3400 = 0;
            } else {
                r.C3400 -= v("c34");
            }
        } else {
            r.C3400B -= v("bcsag");
            r.C3400 -= v("csag");
        }
        r.C3407B -= v("bcsag7") + excesoBase;
        r.C3407 -= v("csag7") + excesoCuota;
        r.C3408B -= v("bcsag8");
        r.C3410B -= v("bcsag10");
        r.C34105B -= v("bcsag105");
        r.C3412B -= v("bcsag12");
        r.C3408 -= v("csag8");
        r.C3410 -= v("csag10");
        r.C34105 -= v("csag105");
        r.C3412 -= v("csag12");
    }
    ModSQL::CierraRs(rs);
}

// --- The record ---------------------------------------------------------------------------------

void OpcionProrrata(Cls303 &r)
{
    r.ProrrataEsp = QStringLiteral("N");
    r.RenoProrrataEsp = QStringLiteral("N");
    if (!ultimoPeriodo(r.Per, r.MensuClave()))
        return;
    const QString &conn = valores().ConnOrigen;
    const bool deKex = kex();
    const QString tabla = apli() == QLatin1String("C") ? QStringLiteral("prorrata") : QStringLiteral("prorratakex");
    const auto tipo = [&](int ejercicio) {
        if (!ModSQL::ExisteTabla(tabla, QStringLiteral("tipo"), conn))
            return QString();
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT tipo FROM ") + tabla + QStringLiteral(" WHERE emp = ? AND ejer = ?")
                               + (deKex ? QStringLiteral(" AND act <> 0") : QString()),
                       {r.Emp, ejercicio}, conn);
        return rs.Eof() ? QString() : texto(rs, QStringLiteral("tipo"));
    };
    const QString ahora = tipo(ano()), antes = tipo(ano() - 1);
    if (ahora == QLatin1String("E") && antes == QLatin1String("G"))
        r.ProrrataEsp = QStringLiteral("S");
    else if (ahora == QLatin1String("G") && antes == QLatin1String("E"))
        r.RenoProrrataEsp = QStringLiteral("S");

    bool regla = false;
    if (!deKex) {
        if (ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), conn))
            regla = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                          "AND emp_ex390 = 'S' AND emp_regpro = 'S'"),
                                           {qint64(r.Emp)}, conn);
    } else if (ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), conn)) {
        regla = ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas INNER JOIN empconta ON emp_cod = ram_emp AND "
                                                      "apli = 'O' WHERE ram_emp = ? AND ram_ex390 = 'S' AND emp_regpro = 'S' "
                                                      "AND ejer = ?"),
                                       {qint64(r.Emp), ano()}, conn);
    }
    if (regla)
        EscribeIncidencia(r.Emp, QStringLiteral("La entidad aplica la regla de la prorrata. Deberá cumplimentar manualmente "
                                                "los datos de la pestaña de prorratas"));
}

void DeterminaTributacion(Cls303 &r)
{
    if (apli() == QLatin1String("C") || r.Mensu == QLatin1String("M")) {
        r.Tributacion = QStringLiteral("3");
        return;
    }
    r.CalculaModelo();
    const bool general = r.C21 != 0 || r.C37 != 0;
    const bool simplificado = r.C54 != 0 || r.C58 != 0;
    r.Tributacion = general ? (simplificado ? QStringLiteral("2") : QStringLiteral("3"))
                            : (simplificado ? QStringLiteral("1") : QStringLiteral("0"));
}

void InformacionAnual(Cls303 &r)
{
    if (!ultimoPeriodo(r.Per, r.MensuClave()))
        return;
    const QString &origen = valores().ConnOrigen;
    const QString &conn = valores().ConnModelos;
    const bool deKex = kex();
    bool exenta = false;
    if (!deKex) {
        if (ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), origen))
            exenta = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                           "AND emp_ex390 = 'S'"),
                                            {qint64(r.Emp)}, origen);
    } else if (ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), origen)) {
        exenta = ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND ram_ex390 = 'S' AND ejer = ?"),
                                        {qint64(r.Emp), ano()}, origen);
    }
    if (!exenta)
        return;
    EscribeIncidencia(r.Emp, QStringLiteral("Entidad exonerada del modelo 390. Debe revisar/cumplimentar el volumen de "
                                            "operaciones de la pestaña de exonerados."));
    const QString sinPrincipal = QStringLiteral("No tiene marcada actividad principal. Revísela ya que por defecto se "
                                                "utiliza la actividad con código inferior.");
    struct Hueco {
        QString descripcion, clave, epigrafe;
    };
    QList<Hueco> huecos(6);
    Recordset rs;
    if (!deKex) {
        QStringList c;
        for (int i = 1; i <= 6; ++i)
            c << QStringLiteral("emp_act%1").arg(i) << QStringLiteral("emp_iae%1").arg(i) << QStringLiteral("actactiv%1").arg(i)
              << QStringLiteral("actprinc%1").arg(i) << QStringLiteral("emp_cact%1").arg(i);
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + c.join(QLatin1Char(',')) + QStringLiteral(" FROM empconta WHERE emp_cod = ? AND apli = 'C'"),
                       ModSQL::Parametros{qint64(r.Emp)}, origen);
        if (!rs.Eof()) {
            int k = 0;
            bool principal = false;
            for (int i = 1; i <= 6 && k < 6; ++i) {
                const QString act = texto(rs, QStringLiteral("emp_act%1").arg(i)).trimmed();
                const QString iae = texto(rs, QStringLiteral("emp_iae%1").arg(i)).trimmed();
                if (texto(rs, QStringLiteral("actactiv%1").arg(i)).trimmed() != QLatin1String("S")
                    || (act.isEmpty() && (iae.isEmpty() || iae == QLatin1String("0"))))
                    continue;
                const Hueco h{texto(rs, QStringLiteral("emp_act%1").arg(i)), texto(rs, QStringLiteral("emp_cact%1").arg(i)),
                              texto(rs, QStringLiteral("emp_iae%1").arg(i))};
                if (texto(rs, QStringLiteral("actprinc%1").arg(i)).trimmed() == QLatin1String("S")) {
                    // The main one first; the others move down one slot, keeping their order.
                    for (int j = k; j > 0; --j)
                        huecos[j] = huecos[j - 1];
                    huecos[0] = h;
                    principal = true;
                } else {
                    huecos[k] = h;
                }
                ++k;
            }
            if (!principal)
                EscribeIncidencia(r.Emp, sinPrincipal);
        }
    } else {
        Sentencia s;
        s << QStringLiteral("SELECT ram_cod, ram_nom, ram_tip, ram_iae, ram_prin FROM ramas WHERE ram_emp = ")
          << ligado(qint64(r.Emp)) << QStringLiteral(" AND ejer = ") << ligado(ano()) << QStringLiteral(" AND (ram_baj IS NULL OR ram_baj <= ")
          << ligado(kFinFechaCero) << QStringLiteral(" OR ram_baj > ") << ligado(QDate(ano(), 1, 1))
          << QStringLiteral(") AND (ram_ini IS NULL OR ram_ini <= ") << ligado(kFinFechaCero) << QStringLiteral(" OR ram_ini <= ")
          << ligado(QDate(ano(), 12, 31)) << QStringLiteral(") ORDER BY CASE WHEN ram_prin = 'S' THEN 0 ELSE 1 END, ram_cod");
        abre(rs, s, origen);
        if (!rs.Eof() && texto(rs, QStringLiteral("ram_prin")) != QLatin1String("S"))
            EscribeIncidencia(r.Emp, sinPrincipal);
        for (int k = 0; !rs.Eof() && k < 6; rs.MoveNext(), ++k) {
            const QString tipo = texto(rs, QStringLiteral("ram_tip")).trimmed();
            Hueco h{texto(rs, QStringLiteral("ram_nom")), QStringLiteral("1"), texto(rs, QStringLiteral("ram_iae"))};
            if (tipo == QLatin1String("1")) {
                h.clave = QStringLiteral("2");
            } else if (tipo == QLatin1String("2")) {
                h.clave = QStringLiteral("4");
                h.epigrafe.clear();
            } else if (tipo == QLatin1String("4")) {
                h.clave = QStringLiteral("3");
            }
            huecos[k] = h;
        }
    }
    ModSQL::CierraRs(rs);
    QString *campos[6][3] = {{&r.T09, &r.T10, &r.T11}, {&r.T12, &r.T13, &r.T14}, {&r.T15, &r.T16, &r.T17},
                             {&r.T18, &r.T19, &r.T20}, {&r.T21, &r.T22, &r.T23}, {&r.T24, &r.T25, &r.T26}};
    for (int i = 0; i < 6; ++i) {
        if (huecos[i].clave.isEmpty())
            continue;
        *campos[i][0] = huecos[i].descripcion;
        *campos[i][1] = huecos[i].clave;
        *campos[i][2] = ComunI::FormatoEpigrafe(huecos[i].epigrafe);
    }

    r.Op3Per.clear();
    if (ModSQL::ExisteTabla(QStringLiteral("mod347"), QStringLiteral("emp"), conn)
        && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod <> 999999"),
                                  {qint64(r.Emp), apli(), ano()}, conn))
        r.Op3Per = QStringLiteral("X");

    abre(rs, delAno(QStringLiteral("SUM(c01) AS c01, SUM(cbiva10) AS cbiva10, SUM(cbiva21) AS cbiva21, "
                                             "SUM(c62) AS c62, SUM(c43) AS c43, SUM(c44) AS c44, SUM(c42) AS c42, "
                                             "SUM(c42s) AS c42s, SUM(c42m) AS c42m, SUM(c42h) AS c42h, SUM(c14sum) AS c14sum, "
                                             "SUM(c120) AS c120, SUM(c122) AS c122, "
                                             "SUM(CASE WHEN COALESCE(c44, 0) <> 0 THEN c44 - COALESCE(c120, 0) - COALESCE(c122, 0) "
                                             "ELSE 0 END) AS c44sinreparto"),
                              r.Emp, ano()),
                   conn);
    r.CalculaModelo();
    const auto v = [&rs](const char *c) { return rs.Eof() ? 0.0 : numero(rs, QLatin1String(c)); };
    r.C80 = r.C01 + r.CBIva10 + r.CBIva21 + v("c01") + v("cbiva10") + v("cbiva21");
    r.C81 = r.C62 + v("c62");
    r.C93 = r.C42 + r.C42M + r.C42H + v("c42") + v("c42m") + v("c42h");
    r.C94 = r.C43 + v("c43");
    if (r.edicion().es2020()) {
        r.C84 = r.C44 + r.C42S + v("c42s") + v("c44");
    } else {
        // 2021: not subject in 84, reverse charge in 125; what an earlier return kept in
        // box 61 without the split counts as not subject.
        r.C84 = r.C120 + r.C42S + v("c42s") + v("c120") + v("c44sinreparto");
        r.C125 = r.C122 + v("c122");
    }
    if (v("c14sum") != 0)
        EscribeIncidencia(r.Emp, QStringLiteral("Para el cálculo del importe de la casilla 80 no se han tenido en cuenta las "
                                                "modificaciones de bases de las casillas 14 de los modelos\nrevise el volumen "
                                                "de operaciones en la casilla 80 de la página de exonerados."));
    ModSQL::CierraRs(rs);
}

// --- Kex activities --------------------------------------------------------------------------

namespace {

struct Actividad {
    int cod = 0, rgd = 0, tip = 0;
    QString r303;
};

QList<Actividad> actividades(long empresa, const QDate &desde, const QDate &hasta)
{
    Sentencia s;
    s << QStringLiteral("SELECT ram_cod, ram_rgd, ram_tip, ram_303 FROM ramas WHERE ram_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND ejer = ") << ligado(ano()) << QStringLiteral(" AND (ram_baj IS NULL OR (ram_baj >= ")
      << ligado(kFechaCero) << QStringLiteral(" AND ram_baj <= ") << ligado(kFinFechaCero) << QStringLiteral(") OR ram_baj > ")
      << ligado(desde) << QStringLiteral(") AND (ram_ini IS NULL OR (ram_ini >= ") << ligado(kFechaCero)
      << QStringLiteral(" AND ram_ini <= ") << ligado(kFinFechaCero) << QStringLiteral(") OR ram_ini <= ") << ligado(hasta)
      << QStringLiteral(") ORDER BY CASE WHEN ram_prin = 'S' THEN 0 ELSE 1 END, ram_cod");
    Recordset rs;
    abre(rs, s, valores().ConnOrigen);
    QList<Actividad> l;
    for (; !rs.Eof(); rs.MoveNext())
        l << Actividad{int(numero(rs, QStringLiteral("ram_cod"))), int(numero(rs, QStringLiteral("ram_rgd"))),
                       int(numero(rs, QStringLiteral("ram_tip"))), texto(rs, QStringLiteral("ram_303")).trimmed()};
    ModSQL::CierraRs(rs);
    return l;
}

double redondea(double v) { return QvaRCom::Redondea(v, 2); }

// The activity's invoiced journal lines of the year from desde (none at the fourth quarter) to hasta.
double sumaDiario(const QString &importe, const QString &condicion, int actividad, const QDate &desde, const QDate &hasta,
                  bool cuarto)
{
    Sentencia s;
    s << QStringLiteral("SELECT SUM(") << importe << QStringLiteral(") AS t FROM diario WHERE ") << condicion
      << QStringLiteral(" AND dia_cen = ") << ligado(actividad) << QStringLiteral(" AND ejer = ") << ligado(ano())
      << QStringLiteral(" AND COALESCE(TRIM(dia_fact),'') <> '' AND dia_fecha <= ") << ligado(hasta);
    if (!cuarto)
        s << QStringLiteral(" AND dia_fecha >= ") << ligado(desde);
    Recordset rs;
    abre(rs, s, valores().ConnEmpresa);
    return rs.Eof() ? 0 : numero(rs, QStringLiteral("t"));
}

// The journal's chart has an input-VAT account.
bool hayCuenta472()
{
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT plan_cta FROM plan WHERE SUBSTR(plan_cta,1,3) = '472'"),
                                  valores().ConnEmpresa);
}

void casillasActividades(const QDate &desde, const QDate &hasta, Cls303 &r, const QList<Actividad> &l,
                         const QDate &inicioRun)
{
    const bool hayDiario = ModSQL::ExisteBaseDatos(QStringLiteral("qvkex") + QString::number(r.Emp), valores().ConnModelos);
    if (hayDiario)
        Mmain::ConexionApp(r.Emp);
    const int q = r.Per;
    for (const Actividad &a : l) {
        if (a.rgd == 3 && a.tip == 3) {
            ClsModulos m;
            m.Emp = r.Emp;
            m.CodAct = a.cod;
            m.Formulario = false;
            m.Mod310 = true;
            m.DatosActividad();
            m.CargarDatosIva();
            r.C55 += q == 1 ? m.Cuo_Inv1t : q == 2 ? m.Cuo_Inv2t : q == 3 ? m.Cuo_Inv3t : m.TotInv;
            AdquisicionesCriterioCaja(inicioRun, hasta, r, a.cod, a.rgd);
        } else if (a.rgd == 3 && a.tip == 2) {
            const IvaAgricola303::InversionAgricola inv = IvaAgricola303::InversionAnual(a.cod);
            if (inv.hayFilas)
                r.C55 += q < 4 ? inv.trimestre[q - 1]
                               : inv.trimestre[0] + inv.trimestre[1] + inv.trimestre[2] + inv.trimestre[3];
            CuotaInversionCaja(desde, hasta, r, a.cod, a.rgd);
            AdquisicionesCriterioCaja(inicioRun, hasta, r, a.cod, a.rgd);
        }
        if (a.rgd == 3 && (a.tip == 2 || a.tip == 3) && hayDiario) {
            const bool cuarto = q == 4;
            r.C51 += sumaDiario(QStringLiteral("COALESCE(dia_cuotaf,0)+COALESCE(dia_imprec,0)"),
                                QStringLiteral("SUBSTR(dia_cuent,1,3) = '477' AND dia_intra = 'A' AND "
                                               "COALESCE(dia_clop,'') NOT IN ('F','H','K','N','Q')"),
                                a.cod, desde, hasta, cuarto);
            r.C52 += sumaDiario(QStringLiteral("COALESCE(dia_haber,0)-COALESCE(dia_debe,0)-COALESCE(dia_imprec,0)"),
                                QStringLiteral("SUBSTR(dia_cuent,1,3) = '477' AND SUBSTR(dia_ctacv,1,3) = '830'"), a.cod,
                                desde, hasta, cuarto);
            r.C53 += sumaDiario(QStringLiteral("COALESCE(dia_haber,0)-COALESCE(dia_debe,0)-COALESCE(dia_imprec,0)"),
                                QStringLiteral("SUBSTR(dia_cuent,1,3) = '477' AND dia_clop = 'I'"), a.cod, desde, hasta,
                                cuarto);
        }
    }
    if (q == 4) {
        Sentencia s = delAno(QStringLiteral("SUM(c51) AS c51, SUM(c52) AS c52, SUM(c53) AS c53, SUM(c55) AS c55"), r.Emp, ano());
        s << QStringLiteral(" AND per < 4");
        Recordset rs;
        abre(rs, s, valores().ConnModelos);
        if (!rs.Eof()) {
            r.C51 -= numero(rs, QStringLiteral("c51"));
            r.C52 -= numero(rs, QStringLiteral("c52"));
            r.C53 -= numero(rs, QStringLiteral("c53"));
            r.C55 -= numero(rs, QStringLiteral("c55"));
        }
    }
}

}

void CuotaInversionCaja(const QDate &desde, const QDate &hasta, Cls303 &r, int actividad, int rgd)
{
    (void)rgd;   // the activity row is the company's own of that regime
    if (!hayCuenta472())
        return;
    Sentencia s;
    s << QStringLiteral("SELECT SUM(CASE WHEN COALESCE(dia.dia_binver,'') = 'S' THEN d.des_cuotai ELSE 0 END) AS c_inver "
                        "FROM vencim v INNER JOIN vencimdes d ON v.ven_num = d.des_num AND v.ven_plazo = d.des_plazo "
                        "AND v.ven_carte = d.des_carte INNER JOIN (SELECT SUBSTR(dia_cuent,1,3) AS cta, ejer, dia_binver, "
                        "dia_ven, dia_clop FROM diario WHERE SUBSTR(dia_cuent,1,3) = '472' AND ejer = ")
      << ligado(ano()) << QStringLiteral(" AND dia_cen = ") << ligado(actividad)
      << QStringLiteral(" GROUP BY SUBSTR(dia_cuent,1,3), ejer, dia_binver, dia_ven, dia_clop) dia "
                        "ON v.ven_num = dia.dia_ven AND v.ven_eje = dia.ejer "
                        "WHERE v.ven_carte = 'P' AND v.ven_cricp = 'Z' AND (v.ven_feccontrol IS NULL OR v.ven_feccontrol <= ")
      << ligado(kFinFechaCero) << QStringLiteral(" OR v.ven_feccontrol = ") << ligado(hasta)
      << QStringLiteral(") AND d.des_basei > 0 AND d.des_cuotai > 0 AND COALESCE(dia.dia_clop,'') <> '3' AND "
                        "(CASE WHEN (v.ven_fecliq IS NULL OR v.ven_fecliq <= ")
      << ligado(kFinFechaCero) << QStringLiteral(") THEN v.ven_fecmax ELSE v.ven_fecliq END) BETWEEN ") << ligado(desde)
      << QStringLiteral(" AND ") << ligado(hasta);
    Recordset rs;
    abre(rs, s, valores().ConnEmpresa);
    if (!rs.Eof())
        r.C55 += numero(rs, QStringLiteral("c_inver"));
}

void AdquisicionesCriterioCaja(const QDate &desde, const QDate &hasta, Cls303 &r, int actividad, int rgd)
{
    (void)rgd;
    if (!hayCuenta472())
        return;
    Sentencia s;
    s << QStringLiteral("SELECT SUM(CASE WHEN dia_iva = 4 THEN dia_basef ELSE 0 END) AS tbgcp4, "
                        "SUM(CASE WHEN dia_iva = 10 THEN dia_basef ELSE 0 END) AS tbgcp10, "
                        "SUM(CASE WHEN dia_iva = 4 OR dia_iva = 10 THEN 0 ELSE dia_basef END) AS tbgcp21, "
                        "SUM(CASE WHEN dia_iva = 4 THEN dia_debe ELSE 0 END) AS tcgcp4, "
                        "SUM(CASE WHEN dia_iva = 10 THEN dia_debe ELSE 0 END) AS tcgcp10, "
                        "SUM(CASE WHEN dia_iva = 4 OR dia_iva = 10 THEN 0 ELSE dia_debe END) AS tcgcp21 "
                        "FROM diario WHERE SUBSTR(dia_cuent,1,3) = '472' AND COALESCE(dia_cricp,'') = 'Z' AND dia_cen = ")
      << ligado(actividad) << QStringLiteral(" AND dia_fecha >= ") << ligado(desde) << QStringLiteral(" AND dia_fecha <= ")
      << ligado(hasta)
      << QStringLiteral(" AND (COALESCE(dia_haber,0)-COALESCE(dia_debe,0))-COALESCE(dia_imprec,0) <> 0 "
                        "AND COALESCE(TRIM(dia_fact),'') <> ''");
    Recordset rs;
    abre(rs, s, valores().ConnEmpresa);
    if (rs.Eof())
        return;
    r.C7404 += numero(rs, QStringLiteral("tbgcp4"));
    r.C7410 += numero(rs, QStringLiteral("tbgcp10"));
    r.C7421 += numero(rs, QStringLiteral("tbgcp21"));
    r.C7504 += numero(rs, QStringLiteral("tcgcp4"));
    r.C7510 += numero(rs, QStringLiteral("tcgcp10"));
    r.C7521 += numero(rs, QStringLiteral("tcgcp21"));
}

void GeneraIvaAgricola(int actividad, long empresa, Cls303 &r)
{
    ClsModulos m;
    m.Emp = qint32(empresa);
    m.CodAct = actividad;
    m.Formulario = false;
    m.Mod310 = false;
    m.DatosActividad();
    m.CargarDatosIva();
    const int q = r.Per;
    const bool cuarto = q == 4;
    r.Epi = m.Epigrafe;
    for (const char *e : {"468.1", "468.2", "468.3", "468.4", "468.5"})
        if (r.Epi == QLatin1String(e))
            r.Epi = QStringLiteral("468");
    const QList<QPair<QString, int>> dobles{{QStringLiteral("453"), 7}, {QStringLiteral("691.9"), 69}, {QStringLiteral("722"), 75}};
    r.Eact = QStringLiteral("0");
    for (const auto &d : dobles)
        if (m.Epigrafe == d.first)
            r.Eact = m.CodModulo == d.second ? QStringLiteral("1") : QStringLiteral("2");

    double Cls303::*uni[6] = {&Cls303::Uni1, &Cls303::Uni2, &Cls303::Uni3, &Cls303::Uni4, &Cls303::Uni5, &Cls303::Uni6};
    double Cls303::*imp[6] = {&Cls303::Imp1, &Cls303::Imp2, &Cls303::Imp3, &Cls303::Imp4, &Cls303::Imp5, &Cls303::Imp6};
    for (int i = 1; i <= 6; ++i) {
        const ModuloIva &e = m.DatosModulo[i];
        r.*uni[i - 1] = cuarto ? e.UnidadesFin : e.UnidadesIni;
        r.*imp[i - 1] = redondea(cuarto ? e.UnidadesFin * e.ImporteFin : e.UnidadesIni * e.ImporteIni);
    }
    const double baseComis[4] = {m.Comis1TBase, m.Comis2TBase, m.Comis3TBase, m.TotComisBase};
    const double comis[4] = {m.Comis1T, m.Comis2T, m.Comis3T, m.TotComis};
    r.Uni7 = baseComis[q - 1];
    r.Imp7 = comis[q - 1];

    const double f = m.BonTmpini == 0 ? 1 : m.BonTmpini;
    if (m.edicion().es2020())
        // The year's general reduction only on the annual line.
        r.Reduc = q < 4 ? redondea(m.RedLor12IVAI / f) : m.RedGenIvaF + m.RedLor12IVAF;
    else if (q == 1)
        r.Reduc = redondea(m.RedLor12IVAI + m.RedGenIvaI / f);
    else if (q < 4)
        r.Reduc = redondea(m.RedLor12IVAI / f);
    else
        r.Reduc = m.RedLor12IVAF;
    if (!cuarto) {
        r.IndActTmp = m.BonTmpini;
        r.PorIngCta = m.TrimIvaIni;
        r.CuoSopOp = r.SopIndTmp = r.Resul = r.PorCuoMin = r.DevCuoSopOp = 0;
    } else {
        r.CuoSopOp = m.DifJust + m.CuoIvaSop;
        r.SopIndTmp = m.BonTmpFin;
        r.PorCuoMin = m.TrimIvaFin;
        r.DevCuoSopOp = r.IndActTmp = r.PorIngCta = 0;
    }
    r.ActTemp = m.Temporada;
    r.DiasAnt = m.DiasAnoAnt;
    const int dias[4] = {m.Dias1TRam, m.Dias2TRam, m.Dias3TRam, m.Dias4TRam};
    const int diasActual[4] = {m.Dias1TRamActual, m.Dias2TRamActual, m.Dias3TRamActual, m.Dias4TRamActual};
    r.DiasTri = m.Temporada ? dias[q - 1] : diasActual[q - 1];
    r.NumRegSimpl = r.UltRegSimplificado() + 1;
    r.GrabarRegSimplificado(false);
}

void GeneraActividades(long empresa, Cls303 &r, const QDate &inicioRun)
{
    const int q = r.Per;
    QDate desde = QvaRCom::FechaPeriodo(q, ano(), true, QString(), false);
    const QDate hasta = QvaRCom::FechaPeriodo(q, ano(), false, QString(), false);
    if (q == 4)
        desde = QDate(ano(), 1, 1);
    const QList<Actividad> l = actividades(empresa, desde, hasta);
    if (l.isEmpty())
        return;
    const QString tabla = ConsulIvaAgr::TablaTrabajo();
    for (const Actividad &a : l) {
        if (a.rgd == 3 && a.tip == 3 && a.r303 == QLatin1String("S")) {
            GeneraIvaAgricola(a.cod, empresa, r);
        } else if (a.rgd == 3 && a.tip == 2 && a.r303 == QLatin1String("S")) {
            QDate fin = hasta;
            ConsulIvaAgr::ConsultaIvaAgricola(a.cod, tabla, desde, fin, true);
            Recordset rs;
            ConsulIvaAgr::AbreTabla(rs, tabla, valores().ConnEmpresa);
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto v = [&rs](const QString &c) { return numero(rs, c); };
                r.NumActAgri = r.UltActAgricola() + 1;
                r.CodAgr = (QStringLiteral("00") + QString::number(qint64(v(QStringLiteral("tipoiva"))))).right(2);
                r.VolIngAgr = v(q == 4 ? QStringLiteral("Base4") : QStringLiteral("Base%1").arg(q));
                if (q < 4) {
                    r.IndCuotaAgr = v(QStringLiteral("PorIva%1").arg(q)) / 100;
                    r.CuoDevAgr = redondea(r.IndCuotaAgr * r.VolIngAgr);
                    r.PorIngAgr = v(QStringLiteral("PorTri"));
                    r.CuoSopAgr = 0;
                } else {
                    r.IndCuotaAgr = v(QStringLiteral("PorIva3")) / 100;
                    r.CuoDevAgr = v(QStringLiteral("Cuota4"));
                    r.CuoSopAgr = redondea(v(QStringLiteral("dificil1")) + v(QStringLiteral("importeivaSop")));
                    r.PorIngAgr = 0;
                    r.IngCtaAgr = 0;
                }
                r.GrabarActAgricola(false);
            }
            ModSQL::CierraRs(rs);
        }
        if (a.rgd == 3 && q == 4 && r.MensuClave() == QLatin1String("T")) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(COALESCE(agingcta,0)) AS tot1, SUM(COALESCE(ingcta,0)) AS tot2 "
                                              "FROM act303 WHERE emp = ? AND apli = ? AND ano = ? AND per < ?"),
                           {qint64(empresa), apli(), ano(), q}, valores().ConnModelos);
            r.C49 = rs.Eof() ? 0 : numero(rs, QStringLiteral("tot1")) + numero(rs, QStringLiteral("tot2"));
        }
    }
    casillasActividades(desde, hasta, r, l, inicioRun);
    r.TotalesActAgricolas();
    r.TotalesRegSimplificados();
}

// --- The program's catalog ---------------------------------------------------------------------

void ActualizaBaseDatos(bool perdidaAlLlamador)
{
    const ValoresPrograma &v = valores();
    const QString carpeta = v.RutaDat;
    try {
        const QStringList scripts{QStringLiteral("act/qvi/20171116.act"), QStringLiteral("act/qvx/20181024.act"),
                                  QStringLiteral("act/qvi/20181024_E.act")};
        for (int i = 0; i < scripts.size(); ++i) {
            const QString ruta = QDir(carpeta).filePath(scripts.at(i));
            if (carpeta.isEmpty() || !QFileInfo::exists(ruta))
                continue;
            if (i == 2 && !ModSQL::ExisteColumna(QStringLiteral("ejerconta"), QStringLiteral("empsii"), v.ConnOrigen))
                continue;
            ModSQL::EjecutaSql(QvaRCom::LeeFicheroTexto(ruta), v.ConnModelos, true);
        }
        struct Grupo {
            const char *tabla;
            QStringList columnas;   // "name type", the first the guard
        };
        QStringList t;
        for (int i = 9; i <= 26; ++i)
            t << QStringLiteral("T%1 VARCHAR(%2)").arg(i, 2, 10, QLatin1Char('0')).arg(i % 3 == 0 ? 40 : i % 3 == 1 ? 1 : 6);
        t << QStringLiteral("Op3Per VARCHAR(1)");
        for (int c : {76, 77, 80, 81, 82, 83, 84, 85, 86, 87, 88})
            t << QStringLiteral("C%1 DOUBLE PRECISION").arg(c);
        const QList<Grupo> grupos{
            {"mod303", {QStringLiteral("NoVolOpe VARCHAR(1)")}},
            {"mod303", {QStringLiteral("Cas80Manual VARCHAR(1)"), QStringLiteral("C80Desglose DOUBLE PRECISION"),
                        QStringLiteral("C80DesMod DOUBLE PRECISION")}},
            {"mod303", {QStringLiteral("tributacion VARCHAR(1)")}},
            {"act303", {QStringLiteral("Eact VARCHAR(1)")}},
            {"mod303", {QStringLiteral("C42S DOUBLE PRECISION")}},
            {"mod303", t},
            {"mod303", {QStringLiteral("ProrrataEsp VARCHAR(1)"), QStringLiteral("RenoProrrataEsp VARCHAR(1)")}}};
        // Each table's guards probed in one statement: with all there, nothing to add.
        QMap<QString, QStringList> guardas;
        for (const Grupo &g : grupos)
            guardas[QLatin1String(g.tabla)] << g.columnas.first().section(QLatin1Char(' '), 0, 0);
        bool todas = true;
        for (auto it = guardas.cbegin(); todas && it != guardas.cend(); ++it)
            todas = ModSQL::ExisteColumna(it.key(), it.value().join(QLatin1Char(',')), v.ConnModelos);
        if (todas)
            return;
        for (const Grupo &g : grupos) {
            const QString tabla = QLatin1String(g.tabla);
            if (!ModSQL::ExisteTabla(tabla, QString(), v.ConnModelos))
                return;
            if (ModSQL::ExisteColumna(tabla, g.columnas.first().section(QLatin1Char(' '), 0, 0), v.ConnModelos))
                continue;
            for (const QString &c : g.columnas)
                ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ") + c, v.ConnModelos,
                                   false);
        }
    } catch (const ErrorSql &e) {
        if (perdidaAlLlamador && ComunMod::PerdidaSinReintento(e))
            throw;
        // The rest waits for the next run.
    } catch (const std::exception &) {
        // The rest waits for the next run.
    }
}

// --- One company's return -------------------------------------------------------------------

namespace {

const QString kNoGenerado = QStringLiteral(", no se ha generado el modelo");

// Companies of the run whose previous month is not filed: said once at its end.
int g_mesAnteriorNoTelematico = 0;
// The company's complementary was refused: its writes undone, its 340 books still run.
struct ComplementariaRechazada : ComunMod::EmpresaRechazada {};

// A filed return (AEAT file written, or a filing code) that a complementary one is
// about to replace is kept, whole, in the table of replaced returns.
void guardaOriginal(long empresa, int periodo, const QString &mensu)
{
    const QString &conn = valores().ConnModelos;
    if (!ModSQL::ExisteTabla(QStringLiteral("mod303ori"), QStringLiteral("emp"), conn))
        return;
    const QString clave = QStringLiteral(" WHERE ano = ? AND apli = ? AND emp = ? AND per = ? AND mensu = ?");
    const ModSQL::Parametros p{ano(), apli(), qint64(empresa), periodo, mensu};
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303") + clave
                                    + QStringLiteral(" AND (COALESCE(list,'') = 'T' OR COALESCE(csv,'') <> '')"),
                                p, conn))
        return;
    Recordset a, b;
    ModSQL::AbreRs(a, QStringLiteral("SELECT * FROM mod303 WHERE 1 = 0"), {}, conn);
    ModSQL::AbreRs(b, QStringLiteral("SELECT * FROM mod303ori WHERE 1 = 0"), {}, conn);
    QStringList comunes;
    for (const QString &c : a.nombresCampos())
        if (b.tieneCampo(c) && ModSQL::EsIdentificador(c))
            comunes << c;
    const QString lista = comunes.join(QLatin1Char(','));
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303ori") + clave, p, conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303ori (") + lista + QStringLiteral(") SELECT ") + lista
                           + QStringLiteral(" FROM mod303") + clave,
                       p, conn);
}

}

bool GeneraModeloEmpresa(long empresa, int periodo, QDate &desde, const QDate &hasta, const QString &mensu,
                         const QString &cif, int ndir, const QString &libros340, QString &devMensu, bool complementaria,
                         const Recordset *filaEmpresa)
{
    const ValoresPrograma &v = valores();
    const QString emp = QString::number(empresa);
    const QString catalogo = Puente::CatalogoDiario(kex(), empresa);
    const bool conLibros = libros340 == QLatin1String("S");
    // With nothing deleted before, the journal's marks are the company's first writes, and
    // its count of generations goes ahead of them.
    ComunMod::EscribeCuentaPendiente();
    if (mensu != QLatin1String("T") && conLibros)
        desde = QDate(ano(), 1, 1);
    if (mensu == QLatin1String("T"))
        devMensu = QStringLiteral("N");

    ClsHistMod h;
    h.Modelo = k303;
    h.Emp = empresa;
    h.Per = periodo;
    h.Acumulado = QStringLiteral("N");

    Cls303 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Cif = cif;
    r.Ndir = ndir;
    r.Mensu = mensu;
    r.DevMensu = devMensu;

    if (mensu == QLatin1String("M") && periodo > 1 && !PeriodoAnteriorTelematico(empresa, periodo)) {
        // Each company in the incident file; one message at the end of the run.
        EscribeIncidencia(empresa, QStringLiteral("El estado del modelo 303 del mes anterior NO es Telemático: no se puede "
                                                  "determinar si el mes se generará a compensar o a devolver")
                                       + kNoGenerado);
        ++g_mesAnteriorNoTelematico;
        // The deletion of the old return goes with the company's transaction.
        throw ComunMod::EmpresaRechazada{};
    }

    // Without the company's journal, or without its VAT summary, there is nothing to
    // declare from: no return of zeros is saved in its place.
    Mmain::Progreso(true, QStringLiteral("Comprobando Base de Datos. Empresa: ") + emp, true);
    // A journal the run found complete among the database's catalogs is there.
    if (!ModComImpConKex::DiarioCompletoEnEjecucion(ConCatalogo(v.ConnOrigen, catalogo))
        && !ModSQL::ExisteBaseDatos(catalogo, v.ConnOrigen)) {
        EscribeIncidencia(empresa, QStringLiteral("No existe la base de datos de la empresa") + kNoGenerado);
        throw ComunMod::EmpresaRechazada{};
    }
    Mmain::ConexionApp(empresa);
    Recordset grupos;
    bool leidos = false;
    const auto marca = [&] {
        if (apli() == QLatin1String("C")) {
            // The journal's VAT boxes are written with its closing marks.
            ModComImpConKex::CompruebaDiarioApartado();
            const ModComImpConKex::ClasificacionIva clasificacion = ModComImpConKex::ClasificacionApartado(ano());
            // A period generated before is read in one pass, as its journal seldom needs a
            // write; a first generation marks the journal anyway, and the summary reads it after.
            const bool generado = periodoGenerado(empresa, periodo);
            leidos = MarcaCierreIva(desde, hasta, empresa, conLibros, &clasificacion, generado ? &grupos : nullptr);
        } else {
            ModComCOFI::ActualizaBDContabilidad(QString());
            MarcaCierreIva(desde, hasta, empresa, conLibros);
        }
    };
    // The stored 340 books' marks of this date are theirs, not this closing's.
    if (conLibros)
        Gen340::ConservaCierres(empresa, hasta, v.ConnEmpresa, marca);
    else
        marca();

    Mmain::Progreso(true, QStringLiteral("Comprobando datos IVA. Empresa: ") + emp, true);
    Recordset rs;
    const QVariant cierre = conLibros ? QVariant(hasta) : QVariant(QStringLiteral(" "));
    // The summary from the marking's pass when it read the groups, from the procedure otherwise.
    if (leidos ? !ResumenIva303::DeGrupos(rs, v.ConnEmpresa, grupos)
               : !ResumenIva303::Ejecuta(rs, apli(), v.ConnEmpresa, desde, hasta, ano(), empresa, cierre)) {
        // The journal's marks and the deletion of the old return go with the company's
        // transaction: the company stays as it was.
        EscribeIncidencia(empresa, QStringLiteral("No se ha podido crear el procedimiento del resumen de IVA") + kNoGenerado);
        throw ComunMod::EmpresaRechazada{};
    }
    Mmain::Progreso(true, QStringLiteral("Procesando datos IVA. Empresa: ") + emp, true);
    if (!ResumenIva303::CopiaResumen(rs, apli(), r)) {
        ModSQL::CierraRs(rs);
        EscribeIncidencia(empresa, QStringLiteral("El resumen de IVA del diario no ha devuelto datos") + kNoGenerado);
        throw ComunMod::EmpresaRechazada{};
    }
    OpcionProrrata(r);
    ModSQL::CierraRs(rs);

    // VAT lines of the period before the company's registration or after its deregistration.
    const AltaBaja::Fechas fechas = filaEmpresa ? AltaBaja::DeFila(empresa, *filaEmpresa) : AltaBaja::DeEmpresa(empresa);
    if (fechas.hay()) {
        const bool mensual = mensu == QLatin1String("M");
        const QDate inicio = QvaRCom::FechaPeriodo(periodo, ano(), true, k303, mensual);
        const QDate fin = QvaRCom::FechaPeriodo(periodo, ano(), false, k303, mensual);
        const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(
            fechas, kCuentaIva + QStringLiteral(" AND COALESCE(dia_fact,'') <> ''"), {}, inicio, fin,
            v.ConnEmpresa);
        for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("de IVA"),
                                                 QStringLiteral("Se incluyen en el modelo del período ")
                                                     + CodigoPeriodo(periodo, mensu) + QStringLiteral("; revíselos.")))
            EscribeIncidencia(empresa, t);
    }

    // The cash-criterion purchases of the summary, to which the activities add theirs.
    const double caja[6] = {r.C7404, r.C7410, r.C7421, r.C7504, r.C7510, r.C7521};
    const bool lineas = kex() && r.Mensu == QLatin1String("T");
    const auto rehaceActividades = [&] {
        Mmain::Progreso(true, QStringLiteral("Comprobando IVA Agricultura. Empresa: ") + emp, true);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act303 WHERE ano = ? AND emp = ? AND apli = ? AND per = ? AND mensu = 'T'"),
                           {ano(), qint64(empresa), apli(), periodo}, v.ConnModelos);
        GeneraActividades(empresa, r, desde);
    };
    if (lineas)
        rehaceActividades();

    r.C41 = CompensacionAnterior(periodo, empresa);
    if (mensu == QLatin1String("T") && periodo > 1 && desde == QDate(ano(), 1, 1)) {
        Mmain::Progreso(true, QStringLiteral("Comprobando Cuotas a Compensar. Empresa: ") + emp, true);
        RestaPeriodosAnteriores(empresa, r);
        h.Acumulado = QStringLiteral("S");
    }
    // Box 78: what the result takes of the pending quotas (the record's calculation bounds it).
    if (!r.edicion().es2020())
        r.CN78 = r.C41;
    RepartoCasilla61(r);

    bool guardar = true;
    if (complementaria) {
        Mmain::Progreso(true, QStringLiteral("Calculo de Complementarias. Empresa: ") + emp, true);
        const double anterior = resultadoAnterior(empresa, periodo, r.MensuClave());
        if (anterior > 0)
            r.C47 = anterior;
        r.CalculaModelo();
        guardar = r.C46 > anterior;
        if (guardar && anterior < 0
            && ComunI::Mensaje(QStringLiteral("¿ Ha percibido o compensado en períodos posteriores, el importe de la casilla 71 ")
                                   + kSalto + QStringLiteral(" de la declaración original ?"),
                               ComunI::vbYesNo + ComunI::vbQuestion + ComunI::vbDefaultButton2)
                   == ComunI::vbYes) {
            r.C47 = anterior;
            r.CalculaModelo();
        }
        if (guardar) {
            guardaOriginal(empresa, periodo, r.MensuClave());
            PeticionBorrado b;
            b.modelo = k303;
            b.desdeEmpresa = b.hastaEmpresa = empresa;
            b.periodo = periodo;
            b.desdePeriodo = libros340 == QLatin1String("N");
            b.mensu = r.MensuClave();
            b.regeneracion = true;
            ComunMod::Borra(b);
            if (lineas) {
                r.C51 = r.C52 = r.C53 = r.C55 = 0;
                r.C7404 = caja[0];
                r.C7410 = caja[1];
                r.C7421 = caja[2];
                r.C7504 = caja[3];
                r.C7510 = caja[4];
                r.C7521 = caja[5];
                rehaceActividades();
            }
        } else {
            // The journal's marks and the activity lines already rebuilt go with the
            // company's transaction: the company stays as it was.
            EscribeIncidencia(empresa, QStringLiteral("NO se puede generar la complementaria. La declaración complementaria "
                                                      "no puede ser inferior a la declaración original")
                                           + kNoGenerado);
            throw ComplementariaRechazada{};
        }
    }

    InformacionAnual(r);
    DeterminaTributacion(r);
    if (guardar) {
        Mmain::Progreso(true, QStringLiteral("Grabando Modelo. Empresa: ") + emp, true);
        // The journal's history rows go in the same statement as the return.
        QList<ModSQL::Sentencia> junto;
        if (const std::optional<ModSQL::Sentencia> diario = h.BorradoHistoricoDiario())
            junto << *diario;
        r.GrabarMod(false, junto);
        if (h.Acumulado == QLatin1String("S") || mensu == QLatin1String("M"))
            PropagaRevision(empresa, periodo, mensu);
    }
    return true;
}

// --- The run -----------------------------------------------------------------------------------------

bool GeneraModelo303(const PeticionGeneracion &p)
{
    const ValoresPrograma &v = valores();
    int respuesta = ComunMod::Regeneracion::SinRespuesta;
    bool resultado = true;
    // A server lost here was said once: the run stops, it does not say it again.
    ActualizaBaseDatos(true);
    // The journals' columns and the program's 390 table, asked once in the run.
    const ModComImpConKex::ComprobacionPorEjecucion diarios;
    const Con390PorEjecucion con390;
    const LecturasDeLaEjecucion lecturas;
    // On PostgreSQL a company's count goes with the old return's deletion, in one statement.
    const ComunMod::CuentaConLaHistoria cuentaConHistoria;

    Sentencia consulta;
    if (p.consultaEmpresas.isEmpty()) {
        consulta = ComunMod::SqlEmpresasModelo(k303, p.desdeEmpresa, p.hastaEmpresa, p.desdeFecha, p.periodo, p.hastaFecha,
                                               p.mensu);
    } else {
        consulta.sql = p.consultaEmpresas;
        consulta.parametros = p.parametrosEmpresas;
    }
    Recordset empresas;
    abre(empresas, consulta, v.ConnOrigen);
    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 303 en el rango seleccionado"),
                        ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    ComunI::IniciaIncidencias(k303, p.periodo == 1);
    // A run cancelled before a line was written leaves its file closed: nothing to read.
    const qint64 cabecera = QFileInfo(ComunI::FicheroIncidencias(k303)).size();
    bool cancelada = false;
    Mmain::Progreso(true, QString());
    const bool contabilidad = v.Apli == QLatin1String("C");
    if (contabilidad)
        NombraFueraDeFechas(p);

    const QString &mensu = p.mensu;
    const bool acumulado = mensu == QLatin1String("T") && p.periodo > 1 && p.desdeFecha == QDate(ano(), 1, 1);
    g_mesAnteriorNoTelematico = 0;
    const auto cierra = [&] {
        Mmain::Progreso(false, QString());
        if (g_mesAnteriorNoTelematico > 0)
            ComunI::Mensaje(QStringLiteral("El estado del modelo 303 del mes anterior NO es Telemático en ")
                                + QString::number(g_mesAnteriorNoTelematico)
                                + (g_mesAnteriorNoTelematico == 1 ? QStringLiteral(" empresa") : QStringLiteral(" empresas"))
                                + kSalto + kSalto
                                + QStringLiteral("Al no tener este estado, no se puede determinar si el mes actual se generará a "
                                                 "compensar o a devolver. Las empresas figuran en el fichero de incidencias."),
                            ComunI::vbInformation);
        if (!cancelada || QFileInfo(ComunI::FicheroIncidencias(k303)).size() > cabecera)
            ComunI::MuestraIncidencias(k303);
        ModSQL::CierraRs(empresas);
    };
    // Not ComunMod::EjecutaGeneracion: a complementary return is generated without the
    // question, which otherwise carries the company's 340 books; the pro-rata and
    // accumulated-quarter checks leave companies out before the lock; the 340 books go in
    // the company's transaction; and the incident file is always opened, after the
    // note on the previous months not filed online.
    bool generada = false;   // the company of the current row got its return
    try {
        for (; !empresas.Eof(); empresas.MoveNext()) {
            generada = false;
            const long emp = long(numero(empresas, QStringLiteral("emp_cod")));
            bool procesar = true;
            if (ultimoPeriodo(p.periodo, mensu) && kex() && !CompruebaTiposProrrata(emp))
                procesar = false;
            if (acumulado && !PermiteAcumuladoTrimestral(emp))
                procesar = false;
            if (!procesar)
                continue;
            // A locked return is skipped. A complementary one asks no question: its lock is read
            // here; any other's with the question's read of the stored returns below.
            if (p.complementaria && ComunI::EstaBloqueado(emp, k303, p.periodo, mensu)) {
                ComunI::AnadeIncidencia(k303, emp);
                continue;
            }
            QString libros = texto(empresas, QStringLiteral("emp_m340"));
            if (libros.isEmpty())
                libros = QStringLiteral("N");
            std::optional<PeticionBorrado> pendiente;
            if (!p.complementaria) {
                const int r = ComunMod::ConfirmaRegenerar(k303, emp, p.periodo, respuesta, libros, mensu, pendiente, true);
                if (r == ComunMod::Regeneracion::Bloqueada) {
                    ComunI::AnadeIncidencia(k303, emp);
                    continue;
                }
                if (r == ComunMod::Regeneracion::Terminar)
                    break;
                if (r == ComunMod::Regeneracion::Cancelada) {
                    resultado = false;
                    cancelada = true;
                    break;
                }
            }
            Mmain::Progreso(true, QStringLiteral("Generando 303 empresa: ") + QString::number(emp), true);
            FechaFinPeriodo = QvaRCom::FechaPeriodo(p.periodo, ano(), false, QString(), mensu != QLatin1String("T"));
            QDate desde = p.desdeFecha;
            if (contabilidad) {
                const QDate alta = fechaValida(empresas, QStringLiteral("emp_alta"));
                if (alta.isValid() && alta > desde)
                    EscribeIncidencia(emp, QStringLiteral("Dada de alta el %1: el modelo toma los apuntes desde el %2.")
                                               .arg(alta.toString(QStringLiteral("dd/MM/yyyy")),
                                                    desde.toString(QStringLiteral("dd/MM/yyyy"))));
            }
            QString devMensu = texto(empresas, QStringLiteral("emp_devmen"));
            // The company's writes (the deletion of its stored returns, its journal's marks,
            // its return, its history, and its 340 books of the month with their file) in one
            // transaction: a failure undoes this company's only, and the run goes on.
            const bool conLibros = libros == QLatin1String("S") && mensu == QLatin1String("M");
            std::optional<Gen340::LibrosDelMes> libros340;
            if (conLibros)
                libros340.emplace(emp, p.periodo, p.hastaFecha, mensu);
            bool generado = false, rechazada = false;
            const bool hecha = ComunMod::GeneraEmpresaEnTransaccion(k303, emp, pendiente, {v.ConnModelos, Mmain::ConexionApp(emp)}, [&] {
                // A try undone gets the stored books' file back first.
                if (libros340)
                    libros340->deshaz();
                try {
                    generado = GeneraModeloEmpresa(emp, p.periodo, desde, p.hastaFecha, mensu,
                                                   texto(empresas, QStringLiteral("Emp_Cif")),
                                                   int(numero(empresas, QStringLiteral("Ndir"))), libros, devMensu,
                                                   p.complementaria, &empresas);
                } catch (const ComplementariaRechazada &) {
                    rechazada = true;
                    throw;
                }
                if (generado) {
                    Mmain::Progreso(true, QStringLiteral("Generando 340 empresa: ") + QString::number(emp), true);
                    if (libros340)
                        libros340->genera(desde);
                }
            });
            generado = generado && hecha;
            if (generado && libros340)
                libros340->confirma();
            generada = generado;
            if (const QString conservadas = ComunMod::IncidenciaConservadas(); !conservadas.isEmpty())
                EscribeIncidencia(emp, conservadas);
            if (generado && mensu == QLatin1String("T") && p.periodo > 1 && !p.complementaria)
                NombraTrimestresQueFaltan(emp, p.periodo, fechaEmpresa(empresas, QStringLiteral("emp_alta")),
                                          fechaEmpresa(empresas, QStringLiteral("emp_baja")));
            // A refused complementary leaves the company as it was and runs its 340 books in
            // their own transaction.
            if (rechazada) {
                Mmain::Progreso(true, QStringLiteral("Generando 340 empresa: ") + QString::number(emp), true);
                const ModeloFiscal *m340 = RegistroModelos::Busca(QStringLiteral("340"));
                if (conLibros && m340 && m340->genera) {
                    PeticionGeneracion g = p;
                    g.desdeEmpresa = g.hastaEmpresa = emp;
                    g.desdeFecha = desde;
                    g.consultaEmpresas.clear();
                    g.parametrosEmpresas.clear();
                    m340->genera(g);
                }
            }
        }
    } catch (const ErrorSql &e) {
        // The returns saved so far stay. A server lost outside a company's transaction was
        // said once, and the user did not try again: the run stops, naming the companies left.
        if (!ComunMod::PerdidaSinReintento(e)) {
            cierra();
            throw;
        }
        if (generada)
            empresas.MoveNext();
        ComunMod::NombraEmpresasRestantes(empresas, e, [](long n, const QString &texto) { EscribeIncidencia(n, texto); });
    } catch (...) {
        // The returns saved so far stay; the run ends where it failed.
        cierra();
        throw;
    }
    cierra();
    return resultado;
}
void CargaActividadesEpigrafe(ControlesEditor &ventana)
{
    const QString lista = QStringLiteral("CmbEact");
    const QString epigrafe = ventana.texto(QStringLiteral("Txtp4(0)"));
    QStringList actividades;
    if (epigrafe == QLatin1String("453")) {
        actividades = {QStringLiteral("1 Act. confecc. serie de prendas de vestir y sus complem. excep. cuando se realice "
                                      "mayoritariam. x encargo a terceros."),
                       QStringLiteral("2 Act. confecc. serie de prendas de vestir y sus complem. ejec. direct. por la "
                                      "empresa, exclusiv. para terceros y x encargo.")};
    } else if (epigrafe == QLatin1String("691.9")) {
        actividades = {QStringLiteral("1 Actividad: Reparación de calzado."),
                       QStringLiteral("2 Actividad: Reparación de otros bienes de consumo n.c.o.p. (excepto reparación "
                                      "de calzado, restauración de obras de arte, muebles, antigüedades e instrumentos "
                                      "musicales).")};
    } else if (epigrafe == QLatin1String("722")) {
        actividades = {QStringLiteral("1 Actividad: Transporte de mercancías por carretera, excepto residuos."),
                       QStringLiteral("2 Actividad: Transporte de residuos por carretera.")};
    }
    if (actividades.isEmpty()) {
        ventana.ponVisible(lista, false);
        return;
    }
    ventana.ponElementos(lista, QStringList{QStringLiteral("0")} + actividades);
    ventana.ponVisible(lista, true);
}

}
