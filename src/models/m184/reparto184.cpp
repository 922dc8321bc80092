/*
 * Splits the amounts of an entity's 184 lines among its members and writes each member's part into
 * that member's 'X' line of mod1841. RepartoComuneros drives it: it checks the percentages,
 * empties mod184c, loads members and grouped lines into memory, and goes member by member through
 * every line. Parts gather in accumulators named by key and subkey, and the last member takes what
 * the others left, so that rounding does not alter the totals. CalculaProvDed then adjusts the
 * line just written, and RepartoInmuebles runs once at the end.
 */
#include "models/m184/reparto184.h"
#include "models/m184/inmuebles184.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace Gen184 {

namespace {

int ano() { return Edition::actual().ano(); }
const QString &conn() { return Mmain::Valores().ConnModelos; }
// Does not check that the column exists, so the name must be one the statement selects; a null,
// such as a SUM over no rows, becomes 0.
double cero(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QString::fromLatin1(c))).aNumero(); }
double r2(double v) { return QvaRCom::Redondea(v, 2); }

// Filled by position from the grouped query, so the order of the fields matters. valor, valIJ and
// perd hold the sums of atribuible, ingresos and gastos; which one is shared out depends on the
// key.
struct FilaReparto {
    QString clave, subclave, refcat;
    double valor = 0, valIJ = 0, perd = 0, porcentaje = 0;
};

// Also filled by position. apunte identifies the member's 'X' line in the updates and sets the
// order, hence who comes last.
struct Comunero {
    int apunte = 0;
    double porcentaje = 0;
    QString nif;
};

// The accumulator of a key and mapped subkey ("" none) and its presence group.
QString acumulador(const QString &cla, const QString &sub, int &grupo)
{
    // A subkey that is not a number gives 0 and fails the range checks, so only key E can do
    // without one. Keys B, H and M find no branch and return empty, which tells the caller to
    // accumulate nothing.
    const int n = sub.toInt();
    if (cla == QLatin1String("A") && n >= 1 && n <= 5) {
        // Accumulators that share a group count once in t1: A01 and A03 are both group 1, so a
        // member with amounts in the two adds one. The number ranges of the keys must not overlap,
        // or different kinds of income would be counted as one.
        grupo = (n == 1 || n == 3) ? 1 : 2;
        return cla + sub;
    }
    if ((cla == QLatin1String("C") || cla == QLatin1String("D")) && n >= 1 && n <= 3) {
        grupo = cla == QLatin1String("C") ? 3 : 4;
        return cla + sub;
    }
    if (cla == QLatin1String("E")) {
        grupo = 5;
        return cla;
    }
    if ((cla == QLatin1String("F") || cla == QLatin1String("G")) && (n == 1 || n == 2) && sub.size() == 2) {
        grupo = (cla == QLatin1String("F") ? 6 : 8) + (n - 1);
        return cla + sub;
    }
    if ((cla == QLatin1String("I") || cla == QLatin1String("J")) && n >= 1 && n <= 6 && sub.size() == 2) {
        grupo = (cla == QLatin1String("I") ? 10 : 16) + (n - 1);
        return cla + sub;
    }
    if (cla == QLatin1String("K") && n >= 1 && n <= 5 && sub.size() == 2) {
        grupo = 22 + (n - 1);
        return cla + sub;
    }
    return QString();
}

void GrabaTotalInmueble(long emp, const QString &nif, const QString &refcat, double ing, double gtos)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod184c (emp, apli, ano, nif, clave, refcat, ing, gtos) VALUES (?, ?, ?, ?, 'C', ?, ?, ?)"),
                       {qint64(emp), Mmain::Valores().Apli, ano(), nif, refcat, ing, gtos}, conn(), true);
}

// Reads back what this run has already inserted, which is why the table is emptied before the
// split: older rows would reduce the remainder. A line without reference is matched through the
// empty string, as the caller loads null that way.
void TotalesInmueble(long emp, const QString &refcat, double &ing, double &gtos)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(ing) AS TIng, SUM(gtos) AS TGtos FROM mod184c WHERE emp = ? AND apli = ? "
                                      "AND ano = ? AND clave = 'C' AND COALESCE(refcat, '') = ?"),
                   {qint64(emp), Mmain::Valores().Apli, ano(), refcat}, conn());
    ing = rs.Eof() ? 0 : cero(rs, "TIng");
    gtos = rs.Eof() ? 0 : cero(rs, "TGtos");
    ModSQL::CierraRs(rs);
}

// Must run after the member's m4 has been rewritten, since it subtracts from the stored value;
// called twice on the same line it would deduct twice.
void CalculaProvDed(long emp, const Comunero &c)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(porcentaje) AS s FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'X'"),
                   {qint64(emp), v.Apli, ano()}, conn());
    double s2 = rs.Eof() ? 0 : cero(rs, "s");
    ModSQL::CierraRs(rs);
    // Keeps the division below valid when the percentages add up to nothing.
    if (s2 == 0)
        s2 = 1;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(r4) AS dj FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'D' "
                                      "AND (subclave = '01' OR subclave = '02') AND regimen = '2'"),
                   {qint64(emp), v.Apli, ano()}, conn());
    const double dj = rs.Eof() ? 0 : cero(rs, "dj");
    ModSQL::CierraRs(rs);
    // The cap applies to each member, not to the entity: with dj 10000 and percentages totalling
    // 100, a member at 25 gets 2500, cut to 2000, and one at 10 gets 1000. Each part is rounded on
    // its own, with no remainder for the last member.
    const double importe = std::min(r2(dj * c.porcentaje / s2), 2000.0);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET provded = ?, m4 = m4 - ? WHERE emp = ? AND apli = ? AND ano = ? "
                                      "AND clave = 'X' AND apunte = ?"),
                       {importe, importe, qint64(emp), v.Apli, ano(), c.apunte}, conn(), true);
}

}

double SumaPorcentajes(long emp)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(porcentaje) AS PComu FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'X'"),
                   {qint64(emp), Mmain::Valores().Apli, ano()}, conn());
    // Rounding to two decimals lets callers compare the sum with exactly 100 or 0: three members
    // at 33.333 add up to 99.999 and count as 100.
    const double s = rs.Eof() ? 0 : r2(cero(rs, "PComu"));
    ModSQL::CierraRs(rs);
    return s;
}

void BorraTotalesInmuebles(long emp, const QString &apli)
{
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod184c WHERE emp = ? AND apli = ? AND ano = ?"), {qint64(emp), apli, ano()},
                       conn(), true);
}

bool ConfirmaReparto(long emp)
{
    // The question appears only if the total is not 100; declining it is the one way to get false.
    return SumaPorcentajes(emp) == 100
        || ComunI::Mensaje(QStringLiteral("El total de los porcentajes de los comuneros no suma el 100%\r\n¿Desea continuar?"),
                           ComunI::vbYesNo)
               == ComunI::vbYes;
}

bool RepartoComuneros(long emp, bool preguntar, const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Asked, and a total of 0 refused, before anything is deleted.
    if (preguntar && !ConfirmaReparto(emp))
        return false;
    const double s = SumaPorcentajes(emp);
    std::vector<Comunero> comuneros;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, porcentaje, nif FROM mod1841 WHERE clave = 'X' AND emp = ? AND apli = ? "
                                      "AND ano = ? ORDER BY apunte"),
                   {qint64(emp), v.Apli, ano()}, conn());
    for (; !rs.Eof(); rs.MoveNext())
        comuneros.push_back({int(cero(rs, "apunte")), cero(rs, "porcentaje"), QvaRCom::NuloACadena(rs.campo(QStringLiteral("nif")))});
    ModSQL::CierraRs(rs);
    // The total divides every percentage below, so 0 with members present stops here. With no
    // members the loop never divides, and the run goes on to clear the old totals and call
    // RepartoInmuebles.
    if (s == 0 && !comuneros.empty())
        return false;
    BorraTotalesInmuebles(emp, v.Apli);

    // Folds the subkeys of F, G and M into 01 and 02, the latter being the ones shared out by
    // gastos; G 05, for example, becomes 01. The same text serves in SELECT and GROUP BY, so both
    // must change together.
    const QString sub = QStringLiteral(
        "CASE WHEN clave = 'F' OR clave = 'M' THEN CASE WHEN subclave IN ('01','03') THEN '01' WHEN subclave IN ('02','04') "
        "THEN '02' ELSE '' END WHEN clave = 'G' THEN CASE WHEN subclave IN ('01','03','05','06','07','08') THEN '01' "
        "WHEN subclave IN ('02','04') THEN '02' ELSE '' END ELSE subclave END");
    // porcentaje is part of the grouping because some lines are reduced by it: lines with
    // different rates must not be summed before the rate is applied. refcat keeps the properties
    // apart for mod184c.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT clave, ") + sub + QStringLiteral(" AS sub, porcentaje, COALESCE(refcat, '') AS ref, "
                                                                              "SUM(atribuible) AS valor, SUM(ingresos) AS valij, SUM(gastos) AS perd "
                                                                              "FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? "
                                                                              "AND ((clave >= 'A' AND clave <= 'K') OR clave = 'M') "
                                                                              "GROUP BY clave, ")
                           + sub + QStringLiteral(", porcentaje, COALESCE(refcat, '')"),
                   {qint64(emp), v.Apli, ano()}, conn());
    std::vector<FilaReparto> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({QvaRCom::NuloACadena(rs.campo(QStringLiteral("clave"))), QvaRCom::NuloACadena(rs.campo(QStringLiteral("sub"))),
                         QvaRCom::NuloACadena(rs.campo(QStringLiteral("ref"))), cero(rs, "valor"), cero(rs, "valij"),
                         cero(rs, "perd"), cero(rs, "porcentaje")});
    ModSQL::CierraRs(rs);

    // Lives across members, unlike monto, because the last member's remainder needs what all the
    // earlier ones received.
    QHash<QString, double> totales;
    for (std::size_t m = 0; m < comuneros.size(); ++m) {
        const Comunero &c = comuneros[m];
        const bool ultimo = m + 1 == comuneros.size();
        QHash<QString, double> monto;
        QSet<int> presentes;
        // Rescales the percentage to the real total: a member with 25 out of 50 takes 50 % of each
        // amount.
        const double p = c.porcentaje * 100 / s;
        for (const FilaReparto &f : filas) {
            const bool perdidas = (f.clave == QLatin1String("F") || f.clave == QLatin1String("G") || f.clave == QLatin1String("M"))
                               && f.subclave == QLatin1String("02");
            const bool porValor = f.clave == QLatin1String("A") || f.clave == QLatin1String("C") || f.clave == QLatin1String("D")
                               || f.clave == QLatin1String("E");
            double valor = perdidas ? f.perd : porValor ? f.valor : f.valIJ;
            // Taken before the reduction below, so it tells a line with no amount from one that
            // its rate brings to 0.
            const bool sinImporte = valor == 0;
            const bool reduccion = f.subclave == QLatin1String("03")
                                && (f.clave == QLatin1String("C") || f.clave == QLatin1String("D"));
            if (reduccion || (f.clave == QLatin1String("A") && f.subclave == QLatin1String("05")))
                valor = r2(valor * (f.clave == QLatin1String("D") ? 30.0 : f.porcentaje) / 100);
            const double parte = r2(valor * p / 100);
            int grupo = 0;
            const QString acu = acumulador(f.clave, f.subclave, grupo);
            if (!acu.isEmpty()) {
                if (!ultimo) {
                    monto[acu] += parte;
                    totales[acu] += parte;
                } else {
                    // Assigns instead of adding because totales carries the balance between lines
                    // of one accumulator. With lines of 100 and 50 and 75 already given out, the
                    // first yields 25 and leaves -25; the second yields 50 + 25 = 75, the member's
                    // whole part.
                    monto[acu] = valor - totales.value(acu);
                    totales[acu] -= valor;
                }
                if (monto.value(acu) != 0)
                    presentes.insert(grupo);
                else if (sinImporte)
                    monto[acu] = 0.001;
            }
            if (f.clave == QLatin1String("C")) {
                double ing = 0, gtos = 0;
                const bool esReduccion = f.subclave == QLatin1String("03");
                if (!ultimo) {
                    (esReduccion ? gtos : ing) = parte;
                } else {
                    double ting = 0, tgtos = 0;
                    TotalesInmueble(emp, f.refcat, ting, tgtos);
                    if (esReduccion)
                        gtos = valor - tgtos;
                    else
                        ing = valor - ting;
                }
                GrabaTotalInmueble(emp, c.nif, f.refcat, ing, gtos);
            }
        }
        // An accumulator never touched reads as 0, so the update also overwrites figures of an
        // earlier run for keys the entity no longer has.
        const auto a = [&monto](const char *k) { return monto.value(QString::fromLatin1(k)); };
        // Values bind by position, so a field added to the SET list needs its value at the same
        // place. m10 and m11 are fixed at 0 and take none.
        ModSQL::EjecutaSql(
            QStringLiteral("UPDATE mod1841 SET m1 = ?, m2 = ?, mr2 = ?, m3 = ?, mr3 = ?, m4 = ?, mr4 = ?, m5 = ?, m6 = ?, m7 = ?, "
                           "m8 = ?, m9 = ?, m10 = 0, m11 = 0, pi1 = ?, pi2 = ?, pi3 = ?, pi4 = ?, pi5 = ?, pi6 = ?, pj1 = ?, "
                           "pj2 = ?, pj3 = ?, pj4 = ?, pj5 = ?, pj6 = ?, t1 = ?, r1 = ?, r2 = ?, r4 = ?, r5 = ? "
                           "WHERE emp = ? AND apli = ? AND clave = 'X' AND apunte = ? AND ano = ?"),
            {a("A01") + a("A03"), a("A02") + a("A04"), a("A05"), a("C01") + a("C02"), a("C03"), a("D01") + a("D02"), a("D03"),
             a("E"), a("F01"), a("F02"), a("G01"), a("G02"), a("I01"), a("I02"), a("I03"), a("I04"), a("I05"), a("I06"),
             a("J01"), a("J02"), a("J03"), a("J04"), a("J05"), a("J06"), int(presentes.size()), a("K01"), a("K02"), a("K04"),
             a("K05"), qint64(emp), v.Apli, c.apunte, ano()},
            conn(), true);
        CalculaProvDed(emp, c);
    }
    // Left for the end, once every member's line has been written.
    RepartoInmuebles(emp, nif);
    return true;
}

}
