/*
 * Turns the journal of each company into its 130 rows for a quarter. GeneraModelo130 gives the
 * shared generation loop two steps: prepara runs the checks and reads the journal, genera makes
 * and saves the declarations. They pass results through two locals, e and f, so genera must follow
 * the prepara of the same company. The income, expense and withholding figures start as
 * year-to-date sums, lose what earlier quarters stored, are split among the co-owners where there
 * are any, and get the allowance just before saving.
 */
#include "models/m130/genera130.h"

#include "bridge/rutinas_hermanos.h"
#include "bridge/sentencia.h"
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
#include "models/m130/cls130.h"
#include "models/m130/comun130.h"

namespace Gen130 {

namespace {

const QString kModelo = QStringLiteral("130");
const QString kSalto = QStringLiteral("\r\n");

double R(double v) { return QvaRCom::Redondea(v, 2); }
// A NULL amount counts as 0. The sums below need this, since SUM over no rows still returns one
// row, holding NULL.
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}

// One activity centre of the Kex summary.
struct Centro {
    int codigo = 0;
    QString dsim;
    double rendimiento = 0, ingresos = 0, gastos = 0;
};

}

QString NifEmpresa(long empresa)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cif FROM empconta WHERE emp_cod = ? AND apli = ?"),
                   {qint64(empresa), Mmain::Valores().Apli}, Mmain::Valores().ConnOrigen);
    const QString n = rs.Eof() ? QString() : texto(rs, QStringLiteral("emp_cif"));
    ModSQL::CierraRs(rs);
    return n;
}

void BorraMod130Res(int trimestre, const QString &nif, bool soloTrimestre)
{
    PagosFraccionados::BorraResumen(kModelo, trimestre, nif, soloTrimestre);
}

// Decides in two steps. If the previous quarter has stored rows, their state alone settles it; if
// it has none, the check fails only when a declaration was due, which the second query finds out.
bool CompruebaTrimestreAnterior(const QString &nif, int trimestre, long empresa)
{
    if (trimestre <= 1)
        return true;
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const int p = trimestre - 1;
    const QDate inicio = QvaRCom::FechaPeriodo(trimestre, ano, true, QString(), false);

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, list FROM mod130 WHERE ano = ? AND per = ? AND apli = ? AND (dni = ? OR cif = ?) "
                                      "ORDER BY emp"),
                   {ano, p, v.Apli, nif, nif}, v.ConnModelos);
    // One row still in state G is enough to fail; rows in other states pass without the second
    // query. The message names a company once per such row, so an entity with two of them appears
    // twice.
    if (!rs.Eof()) {
        QString empresas;
        for (; !rs.Eof(); rs.MoveNext())
            if (texto(rs, QStringLiteral("list")) == QLatin1String("G"))
                empresas += QString::number(qint64(numero(rs, QStringLiteral("emp")))) + QStringLiteral(", ");
        ModSQL::CierraRs(rs);
        if (empresas.isEmpty())
            return true;
        ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(" No tiene Listado el 130 del trimestre ")
                            + QString::number(p) + QStringLiteral(" en la/s empresa/s ") + kSalto + kSalto + empresas,
                        ComunI::vbInformation);
        return false;
    }
    ModSQL::CierraRs(rs);

    const bool entidad = ModComConKexRen::EsEntidadAtribucion(nif);
    const bool kex = v.Apli != QLatin1String("C");
    Sentencia q;
    // Three forms of one question: any row found means the previous quarter was due. Where a start
    // date is tested it must be earlier than inicio, so when generating quarter 2 an activity
    // begun on 10 February makes quarter 1 due and one begun on 5 May does not.
    if (entidad) {
        q << QStringLiteral("SELECT c.com_cod FROM comuneros c INNER JOIN partcomu p ON p.emp = c.com_emp AND p.cod = c.com_cod "
                            "AND p.apli = c.apli WHERE c.apli = ")
          << ligado(v.Apli) << QStringLiteral(" AND p.ejer = ") << ligado(ano) << QStringLiteral(" AND c.com_emp = ")
          << ligado(qint64(empresa)) << QStringLiteral(" AND c.") << col("com_m130", p, "t")
          << QStringLiteral(" <> 'N' AND COALESCE(p.") << col("p", trimestre, "t") << QStringLiteral(",0) <> 0");
        if (kex)
            q << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ejer = ") << ligado(ano)
              << QStringLiteral(" AND r.ram_emp = c.com_emp AND r.ram_130 = 'S' AND (r.ram_ini IS NULL OR r.ram_ini < ")
              << ligado(inicio) << QStringLiteral("))");
    } else if (kex) {
        q << QStringLiteral("SELECT e.emp_cod FROM empconta e INNER JOIN ramas r ON r.ram_emp = e.emp_cod WHERE e.apli = 'O' "
                            "AND e.emp_cod = ")
          << ligado(qint64(empresa)) << QStringLiteral(" AND r.ejer = ") << ligado(ano)
          << QStringLiteral(" AND r.ram_130 <> 'N' AND (r.ram_ini IS NULL OR r.ram_ini < ") << ligado(inicio)
          << QStringLiteral(")");
    } else {
        q << QStringLiteral("SELECT emp_cod FROM empconta WHERE apli = 'C' AND emp_cod = ") << ligado(qint64(empresa))
          << QStringLiteral(" AND ") << col("emp_m130", p, "t")
          << QStringLiteral(" <> 'N' AND (emp_alta IS NULL OR emp_alta <= ") << ligado(QDate(1900, 12, 31))
          << QStringLiteral(" OR emp_alta < ") << ligado(inicio) << QStringLiteral(")");
    }
    const bool debia = ModSQL::ExisteRegistro(q.sql, q.parametros, v.ConnOrigen);
    if (debia)
        ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(" No tiene generado el trimestre ") + QString::number(p)
                            + QStringLiteral(". Imposible generar el actual"),
                        ComunI::vbInformation);
    if (!entidad) {
        // The entities of which the NIF is a co-owner are told too; their outcome
        // does not change this company's.
        Recordset e;
        ModSQL::AbreRs(e, QStringLiteral("SELECT DISTINCT com_emp FROM comuneros WHERE apli = ? AND com_nif = ? ORDER BY com_emp"),
                       {v.Apli, nif}, v.ConnOrigen);
        QList<long> entidades;
        for (; !e.Eof(); e.MoveNext())
            entidades << long(numero(e, QStringLiteral("com_emp")));
        ModSQL::CierraRs(e);
        for (long ent : entidades) {
            const QString nifEntidad = NifEmpresa(ent);
            // The nested call is for an entity, so it takes the entity branch and skips this
            // block: the recursion goes one level deep.
            if (!nifEntidad.isEmpty() && ModComConKexRen::EsEntidadAtribucion(nifEntidad))
                CompruebaTrimestreAnterior(nifEntidad, trimestre, ent);
        }
    }
    return !debia;
}

// Sums the summary's quarter columns into f, which is cleared first. After a read error f may hold
// part of the sums, so the caller must not use it when the result is false.
bool LeeDiario(long empresa, int trimestre, const QDate &desde, const QDate &hasta, int digitosCuenta,
               bool dificilJustificacion, FigurasEmpresa &f, QString &motivo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool kex = v.Apli != QLatin1String("C");
    const int ano = Edition::actual().ano();
    f = FigurasEmpresa();
    const QString catalogo = Puente::CatalogoDiario(kex, empresa);
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
        motivo = QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo");
        return false;
    }
    try {
        const QString conn = Mmain::ConexionApp(empresa);
        Sentencia s;
        if (kex) {
            Comun130::OpcionesResRen o;
            o.solo130 = true;
            s = Comun130::CreaSpLisResRen(desde, hasta, QStringLiteral("001"), QStringLiteral("999"), empresa, ano, conn, o);
        } else {
            Q_UNUSED(digitosCuenta);
            s = Comun130::CreaSpLisBene(desde, hasta, QStringLiteral("001"), QStringLiteral("999"), empresa, ano);
        }
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
        QList<Centro> centros;
        bool primero = true;
        int anterior = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tip = texto(rs, QStringLiteral("tip"));
            if (kex) {
                const int centro = int(numero(rs, QStringLiteral("centro")));
                // A change of number opens a new entry, so this relies on the rows arriving
                // ordered by centre, the default of the options above. primero covers a first
                // centre numbered 0, which equals the initial anterior and would otherwise leave
                // centros.last() with an empty list.
                if (primero || centro != anterior) {
                    Centro c;
                    c.codigo = centro;
                    c.dsim = texto(rs, QStringLiteral("dsim"));
                    centros << c;
                    anterior = centro;
                    primero = false;
                }
                Centro &c = centros.last();
                const bool agri = texto(rs, QStringLiteral("agri")) == QLatin1String("S");
                for (int q = 1; q <= trimestre; ++q) {
                    const double a = numero(rs, QStringLiteral("t%1").arg(q));
                    // Agricultural lines count for the generated quarter only, the others from
                    // quarter 1 on. With 100, 200 and 300 in T1 to T3 and quarter 3, other income
                    // adds 600 to C01, while agricultural income adds 300 to C08. Agricultural
                    // expenses are not added to any box, and agricultural amounts stay out of the
                    // centre totals.
                    if (agri) {
                        if (q == trimestre && tip == QLatin1String("R"))
                            f.C10 += a;
                        else if (q == trimestre && tip == QLatin1String("A"))
                            f.C08 += a;
                    } else if (tip == QLatin1String("A")) {
                        f.C01 += a;
                        c.rendimiento += a;
                        c.ingresos += a;
                    } else if (tip == QLatin1String("B")) {
                        f.C02 += a;
                        c.gastos += a;
                        c.rendimiento -= a;
                    } else if (tip == QLatin1String("R")) {
                        f.C06 += a;
                    }
                }
            } else {
                if (tip == QLatin1String("P"))
                    continue;
                const int orden = int(numero(rs, QStringLiteral("orden")));
                for (int q = 1; q <= trimestre; ++q) {
                    const double a = numero(rs, QStringLiteral("t%1").arg(q));
                    // The same rule by order number: 1 to 3 accumulate, 4 and 5 take the generated
                    // quarter alone.
                    switch (orden) {
                    case 1: f.C01 += a; break;
                    case 2: f.C02 += a; break;
                    case 3: f.C06 += a; break;
                    case 4: if (q == trimestre) f.C08 += a; break;
                    case 5: if (q == trimestre) f.C10 += a; break;
                    default: break;
                    }
                }
            }
        }
        ModSQL::CierraRs(rs);
        // Only marked centres with a profit enter, so a loss in one does not reduce the base of
        // another. With 1000 less 400 in one and 300 less 500 in another, the bases are 1000 and
        // 400. The accounting branch leaves both at 0, which later gives no allowance.
        if (kex && dificilJustificacion)
            for (const Centro &c : centros)
                if (c.dsim == QLatin1String("S") && c.rendimiento > 0) {
                    f.baseIngresos += c.ingresos;
                    f.baseGastos += c.gastos;
                }
    } catch (const ErrorSql &e) {
        // A server lost here, said once and not tried again, stops the run.
        if (ComunMod::PerdidaSinReintento(e))
            throw;
        motivo = QStringLiteral("No se ha podido leer el diario de la empresa, no se ha generado el modelo");
        return false;
    }
    return true;
}

// Works on the whole company's figures, so it must run before they are split. C08 and C10 are left
// alone, since LeeDiario already gives them for the quarter only.
void RestaTrimestresAnteriores(long empresa, int trimestre, Cls130 &r)
{
    // Always: a quarter whose year to date came back to 0 still gives back what
    // the earlier quarters declared.
    if (trimestre <= 1)
        return;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(c01) AS c01, SUM(c02) AS c02, SUM(c06) AS c06 FROM mod130 WHERE apli = ? "
                                      "AND ano = ? AND emp = ? AND per < ?"),
                   {Mmain::Valores().Apli, Edition::actual().ano(), qint64(empresa), trimestre}, Mmain::Valores().ConnModelos);
    if (!rs.Eof()) {
        r.C01 -= numero(rs, QStringLiteral("c01"));
        r.C02 -= numero(rs, QStringLiteral("c02"));
        r.C06 -= numero(rs, QStringLiteral("c06"));
    }
    ModSQL::CierraRs(rs);
}

// The bases are year to date, and so are the 5 % and its limit; allowances of earlier quarters
// were already taken off with the stored c02. With a net base of 10000 in quarter 1 and 30000 up
// to quarter 2, GasDif is 500 and then 1500, so the allowance raises the C02 of quarter 2 by 1000
// net.
void GastosDificilJustificacion(Cls130 &r, bool marcado, double baseIngresos, double baseGastos)
{
    r.GasDif = 0;
    if (!marcado || baseIngresos - baseGastos <= 0)
        return;
    // A net base of 60000 would give 3000 and is cut to 2000.
    r.GasDif = qMin(2000.0, (baseIngresos - baseGastos) * 0.05);
    r.C02 += r.GasDif;
}

double SumaPorcentajes(long empresa, int trimestre)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(COALESCE(p.") + col("p", trimestre, "t")
                           + QStringLiteral(",0)) AS tot FROM partcomu p INNER JOIN comuneros c ON c.com_emp = p.emp AND "
                                            "c.com_cod = p.cod AND c.apli = p.apli WHERE p.apli = ? AND p.emp = ? AND p.ejer = ?"),
                   {Mmain::Valores().Apli, qint64(empresa), Edition::actual().ano()}, Mmain::Valores().ConnOrigen);
    // Rounding removes binary remainders, so that shares such as 33.33, 33.33 and 33.34 come to
    // 100.
    const double s = rs.Eof() ? 0 : R(numero(rs, QStringLiteral("tot")));
    ModSQL::CierraRs(rs);
    return s;
}

// The two steps hold references to locals of this call, so they must not be kept or run after it
// returns.
bool GeneraModelo130(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int per = peticion.periodo;
    const bool dificil = peticion.opciones.value(QStringLiteral("CoeficienteGastos")).toBool();
    // What the checks of a company leave for its generation.
    PagosFraccionados::Empresa e;
    FigurasEmpresa f;
    ComunMod::PasosGeneracion m = PagosFraccionados::PasosGeneracion(kModelo);
    m.prepara = [&](const Recordset &empresas, long emp, const std::function<void(const QString &)> &incidencia) {
        // e must be filled first: the next check needs its cif, and genera builds the record from
        // it.
        PagosFraccionados::LeeEmpresa(empresas, e);
        if (!CompruebaTrimestreAnterior(e.cif, per, emp)) {
            incidencia(QStringLiteral("No tiene listado o generado el trimestre anterior, no se ha generado el modelo"));
            return false;
        }
        // The sum of shares is passed as a function, so its query runs only if PreparaReparto asks
        // for it.
        if (!PagosFraccionados::PreparaReparto(kModelo, emp, per, [&] { return SumaPorcentajes(emp, per); },
                                               col("com_m130", per, "t"), true, incidencia, e))
            return false;
        const int digitos = v.Apli == QLatin1String("C") ? int(numero(empresas, QStringLiteral("emp_niv_08"))) : 10;
        f = FigurasEmpresa();
        QString motivo;
        if (!LeeDiario(emp, per, peticion.desdeFecha, peticion.hastaFecha, digitos, dificil, f, motivo)) {
            incidencia(motivo);
            return false;
        }
        return true;
    };
    m.genera = [&](const Recordset &, long emp) -> bool {
        Cls130 reg;
        PagosFraccionados::NuevoRegistro(reg, emp, per, e);
        reg.CeutaMelilla();
        reg.C01 = f.C01;
        reg.C02 = f.C02;
        reg.C06 = f.C06;
        reg.C08 = f.C08;
        reg.C10 = f.C10;
        RestaTrimestresAnteriores(emp, per, reg);
        // Copies of the company's increments, because the first step below overwrites the record's
        // boxes. Each share is taken from them: 1000 at 0.6 and 0.4 gives 600 and 400, not 40 % of
        // the 600.
        const double e01 = reg.C01, e02 = reg.C02, e06 = reg.C06, e08 = reg.C08, e10 = reg.C10;
        // The allowance's bases: the company's, or the co-owner's share of them.
        double baseIngresos = f.baseIngresos, baseGastos = f.baseGastos;
        PagosFraccionados::GrabaDeclaraciones<Cls130>(
            reg, e,
            [&](Cls130 &r, double parte) {
                r.C01 = R(e01 * parte);
                r.C02 = R(e02 * parte);
                r.C06 = R(e06 * parte);
                r.C08 = R(e08 * parte);
                r.C10 = R(e10 * parte);
                // Both start at 0 for each declarant, so no amount set for another one stays in
                // them.
                r.C05 = r.C15 = 0;
                // The second step reads these two locals, so the bases must be scaled here first,
                // by the same share as the boxes.
                baseIngresos = R(f.baseIngresos * parte);
                baseGastos = R(f.baseGastos * parte);
            },
            [&](Cls130 &r, const QString &nif) {
                // The allowance changes C02, so it goes before the steps that complete the return
                // and before saving.
                GastosDificilJustificacion(r, dificil, baseIngresos, baseGastos);
                r.PagosPosAnt();
                r.RdtoNegAnt();
                r.GrabarMod(false);
                // With false, a run for quarter 2 removes the NIF's totals of quarters 2, 3 and 4,
                // which were made without the row just saved.
                BorraMod130Res(per, nif, false);
            });
        return true;
    };
    return ComunMod::EjecutaGeneracion(peticion, m);
}

}
