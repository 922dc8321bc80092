/*
 * Calculates, reads and saves a taxpayer's 130 payment of a quarter. DatosPeriodo keeps the
 * amounts of one row of mod130 in the members ending in Per, adds up the taxpayer's other rows,
 * fetches what earlier quarters left and then calls CalculaModelo. RecuperaValores goes back from
 * those totals to the single row, which is what GrabarMod needs when saving. The summary table
 * mod130res links the quarters: payments and housing deductions are read back from it, so the
 * earlier quarters must be summarised before a later one is calculated.
 */
#include "models/m130/cls130.h"

#include "bridge/sentencia.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace {

// In Ceuta and Melilla the factor reduces both rates: 20% becomes 8% and 2% becomes 0.8%.
constexpr double kTipoI = 0.2, kTipoII = 0.02, kFactorCeuta = 0.4, kTopeMinoracion = 100, kTipoVivienda = 0.02,
                 kLimiteVivienda = 660.14;

double R(double v) { return QvaRCom::Redondea(v, 2); }
// A SUM over no rows gives a null, hence the pass through NuloACero before the number is taken.
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }

// A column of one quarter: prefijo + digit + sufijo.
QString col(const char *prefijo, int q, const char *sufijo)
{
    // The quarter is held within 1 to 4 so that the name always has a valid digit: "emp_m130", 3
    // and "t" give "emp_m1303t", and a quarter 0 gives the column of the first.
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}

}

Cls130::Cls130(const Edition &edicion) : PagoFraccionado(QStringLiteral("130"), edicion) {}

void Cls130::GrabarMod(bool DesdeFormulario)
{
    Graba(
        CamposMod130(), Per > 1 ? QStringLiteral("S") : QStringLiteral("N"),
        [&] {
            // A new row made outside the form is calculated from the amounts already in the
            // record. Otherwise the members may hold totals of several rows, so the row's own
            // amounts are put back first.
            if (Anadir && !DesdeFormulario)
                CalculaModelo(true);
            else
                RecuperaValores(true);
        },
        [&] {
            // After a save from the form the period is read again, which restores the taxpayer's
            // totals in place of the single row's amounts.
            if (DesdeFormulario)
                DatosPeriodo(Emp, Cif, Per, CifComu, NdirComu.trimmed().toInt(), false);
        });
}

// Derives the boxes from the amounts already in the members, strictly in box order since each step
// uses the previous ones. With C01 10000 and C02 4000, C03 is 6000 and C04 1200, or 480 in Ceuta
// and Melilla. The parameter has no effect.
void Cls130::CalculaModelo(bool)
{
    const double f = CeutaMel ? kFactorCeuta : 1.0;
    C03 = C01 - C02;
    C04 = R(C03 * kTipoI * f);
    if (C04 < 0)
        C04 = 0;
    C07 = R(C04 - C05 - C06);
    C09 = R(C08 * kTipoII * f);
    if (C09 < 0)
        C09 = 0;
    // C07 and C11 may be negative; only their sum is floored. C07 of -300 with C11 of 100 gives
    // C12 0, while 500 with -100 gives 400.
    C11 = R(C09 - C10);
    C12 = C07 + C11 > 0 ? R(C07 + C11) : 0;

    // Starts as "S" and goes by reference to ResumenAnterior, so the answer kept from an earlier
    // summary can replace it. Only "N" suppresses the deduction.
    AplicaArt80 = QStringLiteral("S");
    Art80Anterior();
    if (AplicaArt80 != QLatin1String("N"))
        MinoracionArt80();
    else
        C13 = 0;
    if (C13 > kTopeMinoracion)
        C13 = kTopeMinoracion;
    // C14 can fall below zero. Earlier negative results are used only as far as there is something
    // to offset: with C14 80 and C15 120, C15 becomes 80; with C14 at zero or less it becomes 0.
    C14 = R(C12 - C13);
    if (C14 > 0) {
        if (C15 > C14)
            C15 = C14;
    } else {
        C15 = 0;
    }

    AplicaViv = QStringLiteral("S");
    ViviendaAnterior();
    // A row flagged by DatosPeriodo as already listed takes its housing deduction from the
    // summary; the others work it out again.
    if (!ImpresoListado) {
        C16 = 0;
        if (AplicaViv == QLatin1String("S")) {
            // Amounts in both sections of the form rule out the housing deduction, and the "N" is
            // kept in AplicaViv for the summary.
            if (C08 != 0 && C01 + C02 != 0)
                AplicaViv = QStringLiteral("N");
            const double b = R(C14 - C15);
            if (b > 0 && AplicaViv == QLatin1String("S")) {
                CompruebaVivienda();
                LimViv = kLimiteVivienda;
                // "S" and "T" take 2% of the year-to-date result C03 (6000 gives 120). "A" and "B"
                // take 2% of the quarter's C08 (5000 gives 100), so there the deductions of
                // earlier quarters go into DentroDelLimite.
                if (PagViv == QLatin1String("S") || PagViv == QLatin1String("T")) {
                    if (C03 > 0)
                        C16 = R(C03 * kTipoVivienda);
                } else if (PagViv == QLatin1String("A") || PagViv == QLatin1String("B")) {
                    if (C08 > 0) {
                        C16 = DentroDelLimite(qMax(0.0, R(C08 * kTipoVivienda)), ViviendaAnteriores());
                    }
                }
                // The deduction may use up what is left to pay but not turn it negative: with b at
                // 90, a deduction of 120 stays at 90.
                if (C16 > b)
                    C16 = b;
            }
        }
        if (C16 > LimViv)
            C16 = LimViv;
    } else if (AplicaViv == QLatin1String("S")) {
        CompruebaVivienda();
        ViviendaListada();
    }
    C17 = C14 - C15 - C16;
    Ingre = C17 - C18;
}

bool Cls130::DatosPeriodo(long emp, const QString &cif, int per, const QString &DniComu, int ndirComu, bool listar)
{
    const QString nif = DniComu.isEmpty() ? cif : DniComu;
    const int ano = edicion_.ano();
    Sentencia q;
    q << QStringLiteral("SELECT * FROM mod130 WHERE emp = ") << ligado(qint64(emp)) << QStringLiteral(" AND (cif = ")
      << ligado(nif) << QStringLiteral(" OR dni = ") << ligado(nif) << QStringLiteral(") AND ano = ") << ligado(ano)
      << QStringLiteral(" AND apli = ") << ligado(apli()) << QStringLiteral(" AND per = ") << ligado(per);
    // A share is found by the co-owner's address number too: one co-owner may
    // hold two shares of the same entity.
    if (!DniComu.isEmpty())
        q << QStringLiteral(" AND dni = ") << ligado(DniComu) << QStringLiteral(" AND ndni = ") << ligado(ndirComu);
    Recordset rs;
    // Cleared before the row is looked for, so a failed read does not leave the flag of a previous
    // one.
    ImpresoListado = false;
    if (!AbreFila(q, emp, per, listar, rs))
        return false;
    Cif = texto(rs, QStringLiteral("cif"));
    Numcomple = texto(rs, QStringLiteral("numcomple"));
    ImpresoListado = List != QLatin1String("G");
    C01Per = numero(rs, QStringLiteral("c01"));
    C02Per = numero(rs, QStringLiteral("c02"));
    C05Per = numero(rs, QStringLiteral("c05"));
    C06Per = numero(rs, QStringLiteral("c06"));
    C08Per = numero(rs, QStringLiteral("c08"));
    C10Per = numero(rs, QStringLiteral("c10"));
    C13Per = numero(rs, QStringLiteral("c13"));
    C15Per = numero(rs, QStringLiteral("c15"));
    C16Per = numero(rs, QStringLiteral("c16"));
    C18Per = numero(rs, QStringLiteral("c18"));
    Bloqueado = texto(rs, QStringLiteral("bloqueo")) == QLatin1String("S");
    ModSQL::CierraRs(rs);
    // The running sums start from zero. C05 and C15 are missing here because PagosPosAnt and
    // RdtoNegAnt set them further down.
    C01 = C02 = C06 = C08 = C10 = C13 = C18 = C08Tot = 0;

    const int ndni = NdirComu.toInt();
    // Recognises the row that was opened by company, co-owner and address number, the same key
    // that tells apart two shares of one co-owner.
    auto propia = [&](const Recordset &r) {
        return qint64(numero(r, QStringLiteral("emp"))) == emp && texto(r, QStringLiteral("dni")) == CifComu
               && int(numero(r, QStringLiteral("ndni"))) == ndni;
    };
    const QString condicion = QStringLiteral(" FROM mod130 WHERE (cif = ? OR dni = ?) AND ano = ? AND apli = ? ");
    // Shared by both queries, so their placeholders must keep this order; the last one is the
    // quarter, compared with <= in the first and with = in the second.
    const ModSQL::Parametros pc{nif, nif, ano, apli(), per};
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp,per,dni,ndni,c01,c02,c06,c08") + condicion + QStringLiteral("AND per <= ?"),
                   pc, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        // Rows hold the amounts of their own quarter, and these boxes are year to date: c01 of
        // 1000 in the first quarter and 1500 in the second gives C01 2500.
        if (propia(rs) && int(numero(rs, QStringLiteral("per"))) == per) {
            C01 += C01Per;
            C02 += C02Per;
            C06 += C06Per;
        } else {
            C01 += numero(rs, QStringLiteral("c01"));
            C02 += numero(rs, QStringLiteral("c02"));
            C06 += numero(rs, QStringLiteral("c06"));
            C08Tot += numero(rs, QStringLiteral("c08"));
        }
    }
    ModSQL::CierraRs(rs);
    // These boxes cover the quarter alone, so only its rows are added: 300 of the opened row and
    // 200 of another company give C08 500.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp,dni,ndni,c08,c10,c13,c18") + condicion + QStringLiteral("AND per = ?"), pc,
                   conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        if (propia(rs)) {
            C08 += C08Per;
            C10 += C10Per;
            C13 += C13Per;
            C18 += C18Per;
        } else {
            C08 += numero(rs, QStringLiteral("c08"));
            C10 += numero(rs, QStringLiteral("c10"));
            C13 += numero(rs, QStringLiteral("c13"));
            C18 += numero(rs, QStringLiteral("c18"));
        }
    }
    ModSQL::CierraRs(rs);
    // These three set C05, C15 and CeutaMel, which CalculaModelo reads, so they have to come
    // before it.
    PagosPosAnt();
    RdtoNegAnt();
    CeutaMelilla();
    CalculaModelo(false);
    if (!Listar)
        AsignaValores();
    return true;
}

void Cls130::AsignaValores()
{
    if (!Editor)
        return;
    // The position in the array is the control's number less one, so the order must follow the
    // boxes, with Ingre last for Txtclave(19).
    const double c[] = {C01, C02, C03, C04, C05, C06, C07, C08, C09, C10, C11, C12, C13, C14, C15, C16, C17, C18, Ingre};
    for (int i = 0; i < 19; ++i)
        Editor->ponNumero(QStringLiteral("Txtclave(%1)").arg(i + 1), c[i]);
}

// Replaces the taxpayer's totals by the opened row's amounts and derives the rest again.
// CalculaModelo always sets C13 anew and can lower C15; the C16 put back here lasts only for a
// listed row whose AplicaViv is not "S".
void Cls130::RecuperaValores(bool)
{
    C01 = C01Per;
    C02 = C02Per;
    C06 = C06Per;
    C08 = C08Per;
    C10 = C10Per;
    C13 = C13Per;
    C16 = C16Per;
    C15 = C15Per;
    C18 = C18Per;
    C05 = C05Per;
    CalculaModelo(false);
}

// Earlier payments of the year: quarters with c07 of 500 and 300 and a c16 of 40 in one of them
// give 760. A quarter with c07 at zero or less is left out along with its c16. The first quarter
// has nothing before it.
void Cls130::PagosPosAnt()
{
    C05 = 0;
    if (Per <= 1)
        return;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(c07) - SUM(c16) AS aingr FROM mod130res WHERE c07 > 0 AND ano = ? AND per < ? "
                                  "AND apli = ? AND (cif = ? OR dni = ?)"),
                   {edicion_.ano(), Per, apli(), Nif(), Nif()}, conn());
    if (!rs.Eof())
        C05 = numero(rs, QStringLiteral("aingr"));
    ModSQL::CierraRs(rs);
}

void Cls130::RdtoNegAnt()
{
    Sentencia q;
    q << QStringLiteral(" AND (cif = ") << ligado(Nif()) << QStringLiteral(" OR dni = ") << ligado(Nif()) << QStringLiteral(")");
    C15 = NegativosAnteriores(tablaResumen(), QStringLiteral("c15"), q);
}

double Cls130::GraTotLis(const QString &Dni)
{
    // A null QString would be bound as an SQL null; an empty one is stored instead.
    auto ligable = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    // The c07 and c16 handed over here are the columns PagosPosAnt and ViviendaAnteriores add up
    // in later quarters, and the two answers are those ResumenAnterior is asked for.
    GrabaResumen(Dni, {{QStringLiteral("cif"), Cif},
                       {QStringLiteral("ingre"), Ingre},
                       {QStringLiteral("c07"), C07},
                       {QStringLiteral("c15"), C15},
                       {QStringLiteral("c16"), C16},
                       {QStringLiteral("c18"), C18},
                       {QStringLiteral("dni"), Nif()},
                       {QStringLiteral("apl80"), ligable(AplicaArt80)},
                       {QStringLiteral("aplviv"), ligable(AplicaViv)}});
    return 0;
}

void Cls130::CeutaMelilla() { CeutaMel = EnCeutaMelilla(); }

void Cls130::Art80Anterior() { ResumenAnterior(QStringLiteral("apl80"), AplicaArt80); }

void Cls130::ViviendaAnterior() { ResumenAnterior(QStringLiteral("aplviv"), AplicaViv); }

namespace {

// The taxpayer's companies that file the 130 in the quarter, then his shares held
// in the quarter, each giving the columns of `columnas`.
Sentencia empresasYParticipaciones(const QString &colEmpresa, const QString &colParte, const QString &extraEmpresa,
                                   const QString &extraParte, const QString &nif, int q, int ano)
{
    // Both halves must give the same number of columns, as they are joined by a UNION. For "C" the
    // company's own flag of the quarter decides; otherwise its branches of the year do, whatever
    // the quarter.
    Sentencia s;
    if (apli() == QLatin1String("C")) {
        s << QStringLiteral("SELECT ") << colEmpresa << extraEmpresa
          << QStringLiteral(" FROM empconta e INNER JOIN empart80 a ON a.apli = e.apli AND a.cod = e.emp_cod "
                            "WHERE e.apli = 'C' AND e.emp_cif = ")
          << ligado(nif) << QStringLiteral(" AND e.") << col("emp_m130", q, "t") << QStringLiteral(" <> 'N' AND a.ejer = ")
          << ligado(ano);
    } else {
        s << QStringLiteral("SELECT DISTINCT ") << colEmpresa << extraEmpresa
          << QStringLiteral(" FROM empconta e INNER JOIN empart80 a ON a.apli = e.apli AND a.cod = e.emp_cod "
                            "INNER JOIN ramas r ON e.emp_cod = r.ram_emp WHERE r.ram_130 <> 'N' AND r.ejer = ")
          << ligado(ano) << QStringLiteral(" AND e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
          << QStringLiteral(" AND a.ejer = ") << ligado(ano);
    }
    // ALL keeps a share whose columns match those of a company, which a plain UNION would drop.
    s << QStringLiteral(" UNION ALL SELECT ") << colParte << extraParte
      << QStringLiteral(" FROM comuneros c INNER JOIN partcomu p ON c.com_emp = p.emp AND c.com_cod = p.cod "
                        "AND c.apli = p.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.") << col("com_m130", q, "t") << QStringLiteral(" = 'S' AND c.apli = ")
      << ligado(apli()) << QStringLiteral(" AND p.") << col("p", q, "t") << QStringLiteral(" <> 0 AND p.ejer = ") << ligado(ano);
    return s;
}

}

void Cls130::MinoracionArt80()
{
    // The quarter picks the columns: in the second they are a.e4002t for companies and p.c4002t
    // for shares, both named impor so that the result reads as one.
    C13 = MinimoArt80(empresasYParticipaciones(QStringLiteral("a.") + col("e400", Per, "t"),
                                               QStringLiteral("p.") + col("c400", Per, "t"), QStringLiteral(" AS impor"),
                                               QStringLiteral(" AS impor"), Nif(), Per, edicion_.ano()));
}

void Cls130::CompruebaVivienda()
{
    // Companies carry codcom 0 and shares the co-owner's code, which tells the two kinds of row
    // apart in the joined result.
    CompruebaViviendaDe(empresasYParticipaciones(QStringLiteral("a.hip AS hip"), QStringLiteral("p.hip AS hip"),
                                                 QStringLiteral(", e.emp_cod AS emp, 0 AS codcom"),
                                                 QStringLiteral(", c.com_emp AS emp, c.com_cod AS codcom"), Nif(), Per,
                                                 edicion_.ano()));
}

void Cls130::ViviendaListada()
{
    // Stays 0 when the quarter has no summary row.
    C16 = 0;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT c16 FROM mod130res WHERE ano = ? AND per = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                   {edicion_.ano(), Per, apli(), Nif(), Nif()}, conn());
    if (!rs.Eof())
        C16 = numero(rs, QStringLiteral("c16"));
    ModSQL::CierraRs(rs);
}

double Cls130::ViviendaAnteriores()
{
    Recordset rs;
    // The quarter itself is left out, so calculating it again does not count its own deduction
    // against the limit.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(c16) AS s FROM mod130res WHERE per < ? AND ano = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                   {Per, edicion_.ano(), apli(), Nif(), Nif()}, conn());
    const double s = rs.Eof() ? 0 : numero(rs, QStringLiteral("s"));
    ModSQL::CierraRs(rs);
    return s;
}
