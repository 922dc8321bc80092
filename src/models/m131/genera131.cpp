/*
 * Builds the 131 records in two steps that the run calls for a company. The first, prepara, checks
 * the company and reads its activity entries, withholdings and agricultural income; the second,
 * genera, turns them into records and saves them. They share local variables of GeneraModelo131,
 * so genera depends on a prepara just done for the same company. The yields pass through a
 * replaceable function, then EntradaActividad works out a line and RepartePosiciones places it.
 * Activities and shares are read from the origin connection, amounts from the company's journal.
 */
#include "models/m131/genera131.h"

#include "bridge/rutinas_hermanos.h"
#include "bridge/utiles.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/pagos_fraccionados.h"
#include "models/m131/cls131.h"
#include "modules/clsmodulos.h"

namespace Gen131 {

namespace {

const QString kModelo = QStringLiteral("131");
// A date up to this one counts as not set, just like NULL, in the start and end conditions of the
// queries below.
const QDate kFinFechaCero(1900, 12, 31);

double R(double v) { return QvaRCom::Redondea(v, 2); }
// SUM over no rows gives NULL, which reads here as 0.
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
// A column name cannot be a bound parameter, so it is put together here. The quarter is held to
// 1..4: "p", 3 and "t" give p3t, and no other value can reach the SQL text.
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}

// A new ClsModulos for each call, so nothing of one activity stays for the next. The company, the
// activity and the mode are set before the two loading calls, and the results are copied after
// them. The arrays hold quarter q at index q - 1.
RentaActividad motor(long empresa, long actividad)
{
    ClsModulos m;
    m.Emp = qint32(empresa);
    m.CodAct = qint32(actividad);
    m.Formulario = false;
    m.Mod310 = true;
    m.DatosActividad();
    m.CargarDatosRenta(false, false);
    RentaActividad a;
    a.Epigrafe = m.Epigrafe;
    a.Temporada = m.Temporada;
    a.CodPro = m.CodPro;
    a.RdtoNetoRen = m.RdtoNetoRen;
    a.RdtoNetoRenPrevio = m.RdtoNetoRenPrevio;
    a.PagFracPor = m.PagFracPor;
    a.CoefDias = {m.CoefDias1T, m.CoefDias2T, m.CoefDias3T, m.CoefDias4T};
    a.PagFrac = {m.PagFrac1T, m.PagFrac2T, m.PagFrac3T, m.PagFrac4T};
    a.FaltanUnidades = m.FaltanUnidadesRenta;
    return a;
}

FuenteModulos &fuente()
{
    static FuenteModulos f;
    return f;
}

// The company's activities of one type (3 modules, 2 agricultural) marked for the 131 in the run's dates.
QList<long> actividades(long empresa, bool agricolas, const QDate &desde, const QDate &hasta)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ram_cod FROM ramas WHERE ram_emp = ? AND ejer = ? AND ram_tip = ? AND ram_rgd = 3 "
                                      "AND ram_131 = 'S' AND (ram_baj IS NULL OR ram_baj <= ? OR ram_baj >= ?) "
                                      "AND (ram_ini IS NULL OR ram_ini <= ? OR ram_ini <= ?) ORDER BY ram_cod"),
                   {qint64(empresa), Edition::actual().ano(), agricolas ? 2 : 3, kFinFechaCero, desde, kFinFechaCero, hasta},
                   Mmain::Valores().ConnOrigen);
    QList<long> r;
    for (; !rs.Eof(); rs.MoveNext())
        r << long(numero(rs, QStringLiteral("ram_cod")));
    ModSQL::CierraRs(rs);
    return r;
}

// The sum is rounded to two decimals so that shares such as 33.33, 33.33 and 33.34 come to 100
// without a binary remainder. No shares give 0.
double sumaPorcentajes(long empresa, int q)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(") + col("p", q, "t")
                           + QStringLiteral(") AS tottri FROM partcomu WHERE apli = 'O' AND emp = ? AND ejer = ?"),
                   {qint64(empresa), Edition::actual().ano()}, Mmain::Valores().ConnOrigen);
    const double s = rs.Eof() ? 0 : R(numero(rs, QStringLiteral("tottri")));
    ModSQL::CierraRs(rs);
    return s;
}

}

void EstableceFuenteModulos(FuenteModulos f) { fuente() = std::move(f); }

// Works in percentage points: a rate of 0.04 becomes 4, and a base of 5,000 gives an instalment of
// 200. The base of an activity that is not seasonal stays unrounded here; the instalment is
// rounded to cents.
Entrada EntradaActividad(const RentaActividad &a, int q)
{
    Entrada e;
    const int i = qBound(1, q, 4) - 1;
    // The replacement is not an empty text, so RepartePosiciones does not stop at this entry.
    e.epigrafe = a.Epigrafe == QLatin1String("999") ? QStringLiteral("---") : a.Epigrafe;
    e.porcentaje = a.PagFracPor * 100;
    if (a.Temporada) {
        // A seasonal activity brings its instalment already worked out, so the base is derived
        // backwards: 200 at 0.04 gives 5,000, and the instalment below comes to 200 again. A rate
        // of 0 gives base 0 instead of a division by zero.
        e.base = a.PagFracPor != 0 ? R(a.PagFrac[std::size_t(i)] / a.PagFracPor) : 0;
    } else {
        // These two postal prefixes keep 40 % of the rate: 4 becomes 1.6.
        if (a.CodPro == QLatin1String("51") || a.CodPro == QLatin1String("52"))
            e.porcentaje *= 0.4;
        const double coef = a.CoefDias[std::size_t(i)];
        // A coefficient of 0 means that no reduction by days applies, so the whole yield is taken,
        // not zero. With 0.5 and a yield of 10,000 the base is 5,000; the first quarter starts
        // from RdtoNetoRen, the later ones from RdtoNetoRenPrevio.
        if (coef == 0)
            e.base = a.RdtoNetoRen;
        else
            e.base = coef * (q == 1 ? a.RdtoNetoRen : a.RdtoNetoRenPrevio);
    }
    e.cuota = R(e.porcentaje * e.base / 100);
    return e;
}

void RepartePosiciones(const QList<Entrada> &entradas, Cls131 &r)
{
    for (int k = 1; k <= entradas.size(); ++k) {
        const Entrada &e = entradas.at(k - 1);
        // An entry without an epigraph ends the whole walk, so those after it are not placed.
        if (e.epigrafe.isEmpty())
            break;
        const int slot = qMin(k, 5);
        r.Iae(slot) = e.epigrafe;
        r.Porc(slot) = e.porcentaje;
        if (slot < 5) {
            r.Cuo(slot) = e.base;
            r.Rdo(slot) = e.cuota;
        } else {
            // The fifth line accumulates, so the record must arrive with it at 0. Bases of 1,000,
            // 2,000 and 3,000 in entries five to seven leave 6,000 here.
            r.Cuo(5) += e.base;
            r.Rdo(5) += e.cuota;
        }
    }
}

double RetencionesActividad(const QString &connDiario, long actividad, int q)
{
    const int ano = Edition::actual().ano();
    Recordset rs;
    // COALESCE keeps the lines whose key is NULL; a bare comparison with 'A' would drop them. Both
    // ends of the quarter are included.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(dia_debe) AS tr FROM diario WHERE dia_cen = ? AND SUBSTR(dia_cuent,1,3) = '473' "
                                      "AND COALESCE(dia_cl190,'') <> 'A' AND dia_fecha >= ? AND dia_fecha <= ?"),
                   {qint64(actividad), QvaRCom::FechaPeriodo(q, ano, true, QString(), false),
                    QvaRCom::FechaPeriodo(q, ano, false, QString(), false)},
                   connDiario);
    const double s = rs.Eof() ? 0 : numero(rs, QStringLiteral("tr"));
    ModSQL::CierraRs(rs);
    return s;
}

double VolumenIngresosAgrarios(const QString &connDiario, long empresa, int q, const QDate &hasta)
{
    const int ano = Edition::actual().ano();
    // The lines of the agricultural activities only: a module activity's output VAT
    // is no income of section III.
    Recordset rs;
    // The join fixes the year, so an activity stored for several years does not multiply its
    // journal lines. With ram_rgi 3 the credit is added to the base: base 1,000 and credit 100
    // count as 1,100, otherwise as 1,000. The COALESCE calls keep lines whose counterpart or key
    // is NULL.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(CASE WHEN r.ram_rgi = 3 THEN d.dia_basei + d.dia_haber ELSE d.dia_basei END) AS tr "
                                  "FROM diario d INNER JOIN zavoruzadi.ramas r ON r.ram_cod = d.dia_cen AND r.ejer = ? "
                                  "WHERE r.ram_emp = ? AND r.ram_rgd = 3 AND r.ram_131 = 'S' AND r.ram_tip = 2 "
                                  "AND (r.ram_baj IS NULL OR r.ram_baj <= ? OR r.ram_baj > ?) "
                                  "AND (r.ram_ini IS NULL OR r.ram_ini <= ? OR r.ram_ini <= ?) "
                                  "AND SUBSTR(d.dia_cuent,1,3) = '477' AND d.dia_fecha >= ? AND d.dia_fecha <= ? "
                                  "AND COALESCE(d.dia_intra,'') <> 'I' "
                                  "AND COALESCE(SUBSTR(d.dia_ctacv,1,3),'') NOT IN ('800','820','830') "
                                  "AND COALESCE(SUBSTR(d.dia_ctacv,1,1),'') NOT IN ('6','7','9') "
                                  "AND NOT (COALESCE(d.dia_intra,'') = 'C' AND COALESCE(SUBSTR(d.dia_ctacv,1,3),'') = '810')"),
                   {ano, qint64(empresa), kFinFechaCero, QDate(ano, 1, 1), kFinFechaCero, hasta,
                    QvaRCom::FechaPeriodo(q, ano, true, QString(), false), QvaRCom::FechaPeriodo(q, ano, false, QString(), false)},
                   connDiario);
    const double s = rs.Eof() ? 0 : numero(rs, QStringLiteral("tr"));
    ModSQL::CierraRs(rs);
    return s;
}

void BorraMod131Res(int trimestre, const QString &nif, bool soloTrimestre)
{
    PagosFraccionados::BorraResumen(kModelo, trimestre, nif, soloTrimestre);
}

bool GeneraModelo131(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int per = peticion.periodo;
    // Chosen once at the start, so a run uses the same source for all its companies.
    const FuenteModulos datos = fuente() ? fuente() : FuenteModulos(motor);
    // What the checks of a company leave for its generation.
    PagosFraccionados::Empresa e;
    QList<Entrada> entradas;
    QList<long> sinUnidades;   // the company's activities whose module units are missing
    double retenciones = 0, volumen = 0;
    // The steps set below capture this function's locals by reference, so they must not outlive
    // the call.
    ComunMod::PasosGeneracion m = PagosFraccionados::PasosGeneracion(kModelo);
    // Everything that can skip the company is known before the question.
    m.prepara = [&](const Recordset &empresas, long emp, const std::function<void(const QString &)> &incidencia) {
        PagosFraccionados::LeeEmpresa(empresas, e);
        if (!PagosFraccionados::PreparaReparto(kModelo, emp, per, [&] { return sumaPorcentajes(emp, per); },
                                               QStringLiteral("com_131"), false, incidencia, e))
            return false;
        const QString catalogo = Puente::CatalogoDiario(true, emp);
        // Checked before connecting, so that a missing journal gets its own message and not the
        // one for a failed read.
        if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
            incidencia(QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo"));
            return false;
        }
        // These variables belong to the run, not to the company: without the reset, the entries of
        // one company would be added to the next.
        entradas.clear();
        sinUnidades.clear();
        retenciones = 0;
        volumen = 0;
        try {
            const QString diario = Mmain::ConexionApp(emp);
            for (long act : actividades(emp, false, peticion.desdeFecha, peticion.hastaFecha)) {
                const RentaActividad a = datos(emp, act);
                if (a.FaltanUnidades)
                    sinUnidades << act;
                entradas << EntradaActividad(a, per);
                retenciones += RetencionesActividad(diario, act, per);
            }
            const QList<long> agricolas = actividades(emp, true, peticion.desdeFecha, peticion.hastaFecha);
            // Agricultural activities bring withholdings and income volume but no activity line.
            for (long act : agricolas)
                retenciones += RetencionesActividad(diario, act, per);
            if (!agricolas.isEmpty())
                volumen = VolumenIngresosAgrarios(diario, emp, per, peticion.hastaFecha);
        } catch (const ErrorSql &e) {
            // A server lost here, said once and not tried again, stops the run.
            if (ComunMod::PerdidaSinReintento(e))
                throw;
            incidencia(QStringLiteral("No se han podido leer los datos de la empresa, no se ha generado el modelo"));
            return false;
        }
        return true;
    };
    m.genera = [&](const Recordset &, long emp) -> bool {
        Cls131 reg;
        PagosFraccionados::NuevoRegistro(reg, emp, per, e);
        reg.C05 = volumen;
        reg.C08 = retenciones;
        RepartePosiciones(entradas, reg);
        // The whole amounts are copied before any share is worked out, because the lambda below
        // overwrites the record it receives. With 1,000 split 0.6 and 0.4 the rows get 600 and
        // 400; cutting the second share from the first would give 240.
        double cuo[5];
        for (int i = 1; i <= 5; ++i)
            cuo[i - 1] = reg.Cuo(i);
        const double c05 = reg.C05, c08 = reg.C08;
        PagosFraccionados::GrabaDeclaraciones<Cls131>(
            reg, e,
            [&](Cls131 &r, double parte) {
                for (int i = 1; i <= 5; ++i) {
                    r.Cuo(i) = R(cuo[i - 1] * parte);
                    r.Rdo(i) = R(r.Porc(i) * r.Cuo(i) / 100);
                }
                r.C05 = R(c05 * parte);
                r.C08 = R(c08 * parte);
                // Cleared for each row, so that no figure from another co-owner's row remains
                // before RdtoNegAnt runs.
                r.C11 = 0;
            },
            [](Cls131 &r, const QString &) {
                // Goes before the save, so that what it changes in the record is stored too.
                r.RdtoNegAnt();
                r.GrabarMod(false);
            });
        // Saved with what there is, as the 202 does, and said.
        for (long act : std::as_const(sinUnidades))
            ComunI::AnadeIncidencia(kModelo, emp,
                                    QStringLiteral("Actividad %1 sin unidades de módulos del ejercicio %2: su rendimiento "
                                                   "queda a cero; revise los módulos de la actividad")
                                        .arg(act)
                                        .arg(Edition::actual().ano()));
        // By this point the rows are saved; false only reports that some activity lacked its
        // units.
        return sinUnidades.isEmpty();
    };
    return ComunMod::EjecutaGeneracion(peticion, m);
}

}
