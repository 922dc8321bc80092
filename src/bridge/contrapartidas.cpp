#include "bridge/contrapartidas.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"

namespace ModComImpConKex {

namespace {

const QString kTercero = QStringLiteral(
    "(SUBSTR(dia_cuent, 1, 2) IN ('43','40','41','44') OR SUBSTR(dia_cuent, 1, 3) IN ('173','174','523','524'))");
const QString kGastoIngreso = QStringLiteral("SUBSTR(dia_cuent, 1, 1) IN ('6','7')");
const QString kIva = QStringLiteral("SUBSTR(dia_cuent, 1, 3) IN ('472','477')");
// The entry's booking account: the expense or asset debited (a purchase return
// 608/609 credited), the income credited (a sales return 708/709 debited).
const QString kContable = QStringLiteral(
    "((SUBSTR(dia_cuent, 1, 1) IN ('6','5','2') AND dia_debe - dia_haber > 0) "
    "OR (SUBSTR(dia_cuent, 1, 3) IN ('608','609') AND dia_haber - dia_debe > 0) "
    "OR (SUBSTR(dia_cuent, 1, 1) = '7' AND dia_haber - dia_debe > 0) "
    "OR (SUBSTR(dia_cuent, 1, 3) IN ('708','709') AND dia_debe - dia_haber > 0))");

// Entries with exactly one distinct account among their lines of the condition.
QString unaCuenta(const QString &condicion)
{
    return QStringLiteral("SELECT dia_asien FROM (SELECT dia_asien, dia_cuent FROM diario WHERE ejer = ? AND %1 "
                          "GROUP BY dia_asien, dia_cuent) c GROUP BY dia_asien HAVING COUNT(*) = 1")
        .arg(condicion);
}

// Pairs (entry, the one account of the group) of the entries that meet the condition.
QString pares(const QString &grupo, const QString &entradas)
{
    return QStringLiteral("SELECT g.dia_asien, g.dia_cuent FROM "
                          "(SELECT dia_asien, dia_cuent FROM diario WHERE ejer = ? AND %1 GROUP BY dia_asien, dia_cuent) g "
                          "INNER JOIN (%2) e ON e.dia_asien = g.dia_asien "
                          "INNER JOIN (%3) u ON u.dia_asien = g.dia_asien")
        .arg(grupo, entradas, unaCuenta(grupo));
}

// Every mark of the query is the fiscal year.
void pasada(const QString &consulta, const QString &columna, const QString &lineas)
{
    const QString conn = Mmain::Valores().ConnEmpresa;
    const int ano = Edition::actual().ano();
    ModSQL::Parametros p;
    for (qsizetype i = consulta.count(QLatin1Char('?')); i > 0; --i)
        p << ano;
    Recordset rs;
    ModSQL::AbreRs(rs, consulta, p, conn);
    const QString update = QStringLiteral("UPDATE diario SET %1 = ? WHERE dia_asien = ? AND %2 AND ejer = ?").arg(columna, lineas);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cuenta = QvaRCom::NuloACadena(rs[QStringLiteral("dia_cuent")]);
        const Valor asiento = rs[QStringLiteral("dia_asien")];
        ModSQL::EjecutaSql(update, ModSQL::Parametros{Puente::Texto(cuenta), asiento.aVariant(), ano}, conn);
    }
    ModSQL::CierraRs(rs);
}

} // namespace

void RepasaContrapartidas()
{
    // 1: the income and expense lines of entries with one party account.
    pasada(pares(kTercero, QStringLiteral("SELECT DISTINCT dia_asien FROM diario WHERE ejer = ? AND ") + kGastoIngreso),
           QStringLiteral("dia_contra"), QStringLiteral("SUBSTR(dia_cuent, 1, 1) IN ('7','6')"));

    // 2: VAT lines whose counterparts differ (Null and '' are values of their own).
    pasada(pares(kTercero, QStringLiteral("SELECT dia_asien FROM (SELECT dia_asien, dia_contra FROM diario WHERE ejer = ? AND ")
                               + kIva + QStringLiteral(" GROUP BY dia_asien, dia_contra) v GROUP BY dia_asien HAVING COUNT(*) > 1")),
           QStringLiteral("dia_contra"), kIva);

    // 3: one VAT account without counterpart.
    pasada(pares(kTercero, unaCuenta(kIva + QStringLiteral(" AND COALESCE(dia_contra, '') = ''"))),
           QStringLiteral("dia_contra"), kIva);

    // 4: one VAT account without income or expense account, one such account in the entry.
    pasada(pares(kGastoIngreso, unaCuenta(kIva + QStringLiteral(" AND COALESCE(dia_ctacv, '') = ''"))),
           QStringLiteral("dia_ctacv"), kIva);

    // 5: the entry's one booking account (an income or expense one) onto its VAT
    // lines that carry another; the entry's other 6 and 7 lines are not booking ones.
    pasada(QStringLiteral("SELECT v.dia_asien, g.dia_cuent FROM "
                          "(SELECT dia_asien, dia_ctacv FROM diario WHERE ejer = ? AND %1) v "
                          "INNER JOIN (SELECT DISTINCT dia_asien, dia_cuent FROM diario WHERE ejer = ? AND %2 AND %3 "
                          "AND dia_asien IN (%4)) g ON g.dia_asien = v.dia_asien "
                          "WHERE COALESCE(v.dia_ctacv, '') <> g.dia_cuent")
               .arg(kIva, kGastoIngreso, kContable, unaCuenta(kContable)),
           QStringLiteral("dia_ctacv"), kIva);
}

}
