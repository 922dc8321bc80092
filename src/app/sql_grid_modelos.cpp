/*
 * Builds the text of the SELECT that fills the return grid; it runs nothing itself. Sql reads the
 * application, regime, year and one-company selection from the program-wide objects on each call,
 * then goes down a chain of model tests, and the first branch that matches returns its own
 * statement. A model that matches no branch reaches the per-party query at the end. The small
 * helpers above it return SQL fragments, which are glued together by plain concatenation, so the
 * blanks at their ends matter.
 */
#include "app/sql_grid_modelos.h"
#include "app/clsimpresos.h"
#include "app/enlaces.h"
#include "app/mmain.h"
#include "data/edition.h"
#include "data/modsql.h"

namespace {

// Reduces the lock to two values: only 'S' gives 'S', while NULL, an empty text or another letter
// gives 'N'. Bloqueo carries no table name, so this fits only joins where a single table has that
// column; the 130 query writes its own qualified version. Grouped queries must repeat the same
// expression in GROUP BY.
const QString kLock = QStringLiteral("CASE WHEN COALESCE(Bloqueo,'')='S' THEN 'S' ELSE 'N' END");

// Exact, case-sensitive match against a short list; an empty list gives false.
bool en(const QString &m, std::initializer_list<const char *> l)
{
    for (const char *x : l)
        if (m == QLatin1String(x)) return true;
    return false;
}

QString texto(const QString &s) { return ModSQL::Texto(s); }
QString txtPer() { return QStringLiteral("CAST(per AS VARCHAR(4))"); }
// Pads the period to two characters inside the SQL: 3 becomes '03' and 11 stays '11'.
QString dosCifras()
{
    return QStringLiteral("CASE WHEN per < 10 THEN '0' || ") + txtPer() + QStringLiteral(" ELSE ") + txtPer()
         + QStringLiteral(" END");
}
// Period label for the grid: a quarterly return with per 2 shows '2T', and with any other mensu
// the same number shows '02'. This keeps month 2 and quarter 2 apart on screen.
QString periodoTM()
{
    return QStringLiteral("CASE WHEN mensu = 'T' THEN ") + txtPer() + QStringLiteral(" || 'T' ELSE ") + dosCifras()
         + QStringLiteral(" END");
}

// Ties a return to its directory entry by NIF and address number together. Being an INNER JOIN, it
// leaves out of the grid a return whose pair is not in the directory. The argument must be the
// name the table has in the FROM clause.
QString join(const QString &tabla)
{
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dircon ON ") + tabla + QStringLiteral(".cif = dircon.dir_nif AND ")
         + tabla + QStringLiteral(".ndir = dircon.dir_ndir ");
}

// Drops the fragment in the 2020 edition and passes it through unchanged in the others. The
// callers include the leading comma in the fragment, so nothing is left dangling when it goes, and
// they put the column last in the SELECT, so the numbered sort positions don't move. Where a query
// groups, SELECT and GROUP BY must both go through here.
QString conCsv(const QString &s)
{
    return Edition::actual().es2020() ? QString() : s;
}

}

namespace SqlGridModelos {

QString Tabla(const QString &modelo) { return QStringLiteral("Mod") + modelo; }

QString Sql(const QString &m, int orden, bool ascendente)
{
    const ValoresPrograma &v = Mmain::Valores();
    const ClsImpresos &h = Mmain::ImpresosGlobal();
    const QString y = QString::number(Edition::actual().ano());
    const QString a = texto(v.Apli);
    const QString r = texto(v.Regimen);
    // This is an SQL expression, not a value: it is pasted unquoted into the SELECT and again into
    // GROUP BY, and the two must stay identical.
    const QString name = v.NombreEmpresaSql;
    const QString t = Tabla(m);
    const bool nomina = v.Apli == QLatin1String("N");
    const bool uno = h.CargarSoloEmpresa;
    const QString emp = QString::number(h.EmpresaNumero());
    // A blank period gives an empty text, which the branches below read as "no period filter".
    // Otherwise the cast to an integer drops any fraction before the number enters the SQL.
    const QString per = h.Periodo.trimmed().isEmpty() ? QString()
                                                      : QString::number(qint64(ClsImpresos::Val(h.Periodo)));
    const QString kind = texto(h.Mensual);
    // Anything outside 0 to 2 falls back to the default order, so the position below can only
    // point to one of the first three columns.
    if (orden < 0 || orden > 2)
        orden = -1;
    // ORDER BY counts columns from 1, so a click on the name (1) sorts by position 2. Every query
    // that uses this must keep Cod, Emp and cif as its first three columns, in that order.
    const QString posicion = QString::number(orden + 1);
    QString s;

    if (m.isEmpty() || en(m, {"111", "111PV", "115", "123", "202", "303"})) {
        // The 202 query neither selects nor filters by mensu, and its period is sorted as it
        // stands.
        const bool conMensu = m != QLatin1String("202");
        s = QStringLiteral("SELECT ") + t + QStringLiteral(".emp AS Cod,") + name + QStringLiteral(" AS Emp,cif,per,List,");
        if (m == QLatin1String("202")) {
            // With c03 = 0 and c19 = 250 the grid shows 250; with c03 = 180 it shows 180 and c19
            // is ignored.
            s += QStringLiteral("CASE WHEN c03 = 0 THEN c19 ELSE c03 END AS Ingre ");
        } else {
            s += QStringLiteral("ingre ");
            s += QStringLiteral(",mensu,") + periodoTM() + QStringLiteral(" AS MiPer ");
        }
        if (m == QLatin1String("303")) {
            // Marks 'B' when c2321 is more than 0.5 away from 21 % of c2221. For c2221 = 1000 the
            // expected figure is 210, so 209.50 to 210.50 passes and 211 is marked. A NULL in
            // either column makes the comparison unknown, and the CASE goes on to its next branch.
            // The text has no END: each user must close it.
            const QString b = QStringLiteral(",CASE WHEN (c2221*0.21-0.5>c2321 OR c2321>c2221*0.21+0.5) THEN 'B' ");
            if (v.Apli == QLatin1String("C")) {
                s += b + QStringLiteral("ELSE error END AS error ");
            } else if (v.Apli == QLatin1String("O")) {
                // The order of the WHENs decides: 'B' wins, then monthly returns, periods after
                // the first and those with c51 zero or NULL keep their stored error. What remains
                // is looked up in Act303. MAX over no rows yields NULL, so a first quarter with
                // c51 filled in and no Act303 row for that company and year gets 'Y'.
                s += b + QStringLiteral("WHEN mod303.mensu='M' OR mod303.per > 1 OR COALESCE(c51,0)=0 THEN error ")
                   + QStringLiteral("WHEN (SELECT MAX(act303.emp) FROM Act303 act303 WHERE act303.apli = ") + a
                   + QStringLiteral(" AND act303.ano = ") + y
                   + QStringLiteral(" AND act303.emp = mod303.emp AND act303.per = mod303.per AND mod303.mensu = 'T' AND act303.per = 1) IS NULL ")
                   + QStringLiteral("THEN 'Y' ELSE error END AS error ");
            } else {
                s += QStringLiteral(",error ");
            }
        }
        s += QStringLiteral(", ") + kLock + QStringLiteral(" AS Bloqueo") + conCsv(QStringLiteral(", Csv")) + QLatin1Char(' ');
        s += QStringLiteral("FROM ") + t + join(t);
        // The permission filter is appended straight after a finished condition and more ANDs may
        // follow it, so its text has to be empty or bring its own leading AND.
        s += QStringLiteral("WHERE ano = ") + y + QStringLiteral(" AND apli = ") + a + QLatin1Char(' ')
           + Enlaces::FiltroPermisos(t + QStringLiteral(".emp"), true, true);
        // Payroll returns are also separated by regime; without this, those of the other regimes
        // would be listed too.
        if (nomina)
            s += QStringLiteral("AND reg = ") + r + QLatin1Char(' ');
        if (uno) {
            s += QStringLiteral("AND ") + t + QStringLiteral(".emp = ") + emp;
            if (!per.isEmpty())
                s += QStringLiteral(" AND per = ") + per;
            // Month 1 and quarter 1 both have per = 1, so the number alone would not tell them
            // apart. The condition applies even when no period is given.
            if (conMensu)
                s += QStringLiteral(" AND mensu = ") + kind;
            s += QLatin1Char(' ');
        }
        // Puts months and quarters on one scale, each quarter right after its last month: months
        // 1, 2, 3 give 1, 2, 3 and quarter 1 gives 4; months 4, 5, 6 give 5, 6, 7 and quarter 2
        // gives 8; month 12 gives 15 and quarter 4 gives 16. It relies on integer division.
        const QString clavePer = conMensu ? QStringLiteral("CASE WHEN mensu = 'M' THEN per+(per-1)/3 ELSE per*4 END")
                                          : QStringLiteral("per");
        // The direction applies to the clicked column alone; within equal values the periods still
        // run forwards.
        if (orden < 0)
            s += QStringLiteral("ORDER BY ") + t + QStringLiteral(".emp,") + clavePer;
        else
            s += QStringLiteral("ORDER BY ") + posicion + (ascendente ? QStringLiteral(" ASC,") : QStringLiteral(" DESC,")) + clavePer;
        return s;
    }

    if (m == QLatin1String("349")) {
        // Here the label has three forms: month 5 gives '05', mensu 'A' adds an 'A' to the number,
        // and any other value adds a 'T'.
        s = QStringLiteral("SELECT Mod349.emp AS Cod,") + name + QStringLiteral(" AS Emp,Cif,Apli,List,0 AS Ingre,per,mensu,")
          + QStringLiteral("CASE WHEN mensu = 'M' THEN ") + dosCifras() + QStringLiteral(" ELSE ")
          + QStringLiteral("CASE WHEN mensu = 'A' THEN ") + txtPer() + QStringLiteral(" || 'A' ELSE ")
          + txtPer() + QStringLiteral(" || 'T' END END AS MiPer, ") + kLock + QStringLiteral(" AS Bloqueo")
          + conCsv(QStringLiteral(",csv")) + QLatin1Char(' ');
        s += QStringLiteral("FROM Mod349") + join(QStringLiteral("Mod349"));
        s += QStringLiteral("WHERE apli = ") + a + QStringLiteral(" AND ano = ") + y + QLatin1Char(' ')
           + Enlaces::FiltroPermisos(QStringLiteral("Mod349.emp"), true, true);
        if (uno) {
            // Period 13 is treated like no period: all the company's returns are shown, whatever
            // their mensu.
            s += QStringLiteral("AND Mod349.emp = ") + emp;
            if (!per.isEmpty() && per != QLatin1String("13"))
                s += QStringLiteral(" AND per = ") + per + QStringLiteral(" AND mensu = ") + kind;
            s += QLatin1Char(' ');
        }
        // With no aggregates, the grouping merely merges identical rows. fecper is not selected
        // but must be grouped because the ORDER BY uses it, so rows that differ only in fecper
        // stay separate.
        s += QStringLiteral("GROUP BY Mod349.emp,") + name + QStringLiteral(",Cif,apli,list,per,mensu,fecper,")
           + periodoTM() + QStringLiteral(", ") + kLock + conCsv(QStringLiteral(", csv")) + QLatin1Char(' ');
        // Order 0 takes the default branch, which already sorts by company.
        if (orden == 1 || orden == 2)
            s += QStringLiteral("ORDER BY ") + posicion + QStringLiteral(",fecper ");
        else
            s += QStringLiteral("ORDER BY Mod349.emp,fecper ");
        return s;
    }

    if (m == QLatin1String("390")) {
        // NULL amounts count as zero in all the tests below, so an unfilled box never makes a
        // condition unknown.
        const QString c95 = QStringLiteral("COALESCE(c95,0)"), c96 = QStringLiteral("COALESCE(c96,0)"),
                      c97 = QStringLiteral("COALESCE(c97,0)"), c98 = QStringLiteral("COALESCE(c98,0)"),
                      t01 = QStringLiteral("COALESCE(T01,'')");
        const QString ingresos = c95 + QStringLiteral("<>0 AND ") + c96 + QStringLiteral("=0 AND ") + c97
                               + QStringLiteral("=0 AND ") + c98 + QStringLiteral("=0");
        const QString devMen = c96 + QStringLiteral("<>0 AND ") + c98 + QStringLiteral("=0");
        const QString compens = c97 + QStringLiteral("<>0");
        const QString devoluc = c98 + QStringLiteral("<>0 AND ") + c96 + QStringLiteral("=0");
        const QString devMixt = c96 + QStringLiteral("<>0 AND ") + c98 + QStringLiteral("<>0");
        // The conditions overlap, so their order matters. With c96 = 50, c97 = 30 and c98 = 0 the
        // result is 'DEV/CON' if T01 is 'X'; without the X it is 'DEV. MEN', since that test comes
        // before 'COMPENS'.
        const QString modalidad =
            QStringLiteral("CASE WHEN ") + c96 + QStringLiteral(">0 AND ") + c97 + QStringLiteral(">0 AND ") + t01
            + QStringLiteral("='X' THEN 'DEV/CON' WHEN ") + ingresos + QStringLiteral(" THEN 'INGRESOS' WHEN ") + devMen
            + QStringLiteral(" THEN 'DEV. MEN' WHEN ") + compens + QStringLiteral(" THEN 'COMPENS' WHEN ") + devoluc
            + QStringLiteral(" THEN 'DEVOLUC' WHEN ") + devMixt + QStringLiteral(" THEN 'DEVMIXT' ELSE '' END");
        // Follows the same order as the label but has no DEV/CON case, so such a return takes the
        // first later match: c96 = 50, c97 = 30, c98 = 0 gives 50. With c96 = 40, c97 = 0, c98 =
        // 60 the mixed case shows 60. If nothing matches, the amount is 0.
        const QString importe =
            QStringLiteral("CASE WHEN ") + ingresos + QStringLiteral(" THEN ") + c95 + QStringLiteral(" WHEN ") + devMen
            + QStringLiteral(" THEN ") + c96 + QStringLiteral(" WHEN ") + compens + QStringLiteral(" THEN ") + c97
            + QStringLiteral(" WHEN ") + devoluc + QStringLiteral(" THEN ") + c98 + QStringLiteral(" WHEN ") + devMixt
            + QStringLiteral(" THEN ") + c98 + QStringLiteral(" ELSE 0 END");
        s = QStringLiteral("SELECT Mod390.emp AS Cod,") + name + QStringLiteral(" AS Emp, cif, apli,list,0 AS Ingre,0 AS per, ")
          + kLock + QStringLiteral(" AS Bloqueo, ") + modalidad + QStringLiteral(" AS Modalidad, ") + importe
          + QStringLiteral(" AS Importe,c96,c97") + conCsv(QStringLiteral(",csv")) + QLatin1Char(' ');
        s += QStringLiteral("FROM Mod390") + join(QStringLiteral("Mod390"));
        s += QStringLiteral("WHERE apli = ") + a + QStringLiteral(" AND ano = ") + y + QLatin1Char(' ')
           + Enlaces::FiltroPermisos(QStringLiteral("Mod390.emp"), true, true);
        if (uno)
            s += QStringLiteral("AND Mod390.emp = ") + emp + QLatin1Char(' ');
        s += (orden == 1 || orden == 2) ? QStringLiteral("ORDER BY ") + posicion + QLatin1Char(' ')
                                        : QStringLiteral("ORDER BY Mod390.emp ");
        return s;
    }

    if (m == QLatin1String("184")) {
        s = QStringLiteral("SELECT Mod184.emp AS Cod,") + name + QStringLiteral(" AS Emp,cif,apli,list,0 AS Ingre,0 AS per, ")
          + kLock + QStringLiteral(" AS Bloqueo") + conCsv(QStringLiteral(",csv")) + QLatin1Char(' ');
        s += QStringLiteral("FROM Mod184") + join(QStringLiteral("Mod184"));
        s += QStringLiteral("WHERE apli = ") + a + QStringLiteral(" AND ano = ") + y + QLatin1Char(' ')
           + Enlaces::FiltroPermisos(QStringLiteral("Mod184.emp"), true, true);
        if (uno)
            s += QStringLiteral("AND Mod184.emp = ") + emp + QLatin1Char(' ');
        // Merges the stored rows of a company into one line, as long as they agree in every column
        // listed here; a difference in list or lock, for example, gives a second line.
        s += QStringLiteral("GROUP BY Mod184.emp,") + name + QStringLiteral(",Cif,apli,list, ") + kLock
           + conCsv(QStringLiteral(", csv")) + QLatin1Char(' ');
        s += (orden == 1 || orden == 2) ? QStringLiteral("ORDER BY ") + posicion + QLatin1Char(' ')
                                        : QStringLiteral("ORDER BY Mod184.emp ");
        return s;
    }

    if (m == QLatin1String("130")) {
        // Columns are qualified throughout because the directory is joined twice: dircon names the
        // company, dircomu the participant. A return without a dni shows the cif in its place.
        s = QStringLiteral("SELECT mod130.emp AS Cod,(dircon.dir_ape1 || ' ' || dircon.dir_ape2 || ' ' || dircon.dir_nom) AS Emp,")
          + QStringLiteral("mod130.cif,mod130.per,(dircomu.dir_ape1 || ' ' || dircomu.dir_ape2 || ' ' || dircomu.dir_nom) AS participe,")
          + QStringLiteral("CASE WHEN COALESCE(mod130.dni,'') = '' THEN mod130.cif ELSE mod130.dni END AS dni,")
          + QStringLiteral("mod130.List,mod130.ingre AS Ingre,mod130.ndni, CASE WHEN COALESCE(mod130.Bloqueo,'')='S' THEN 'S' ELSE 'N' END AS Bloqueo")
          + conCsv(QStringLiteral(",mod130.csv")) + QStringLiteral(" FROM mod130 ");
        s += QStringLiteral("INNER JOIN zavoruzadi.dircon dircon ON mod130.cif = dircon.dir_nif AND mod130.ndir = dircon.dir_ndir ");
        // The brackets make members and their yearly shares one unit before the LEFT JOIN, and the
        // year is tested inside them. Moved to the WHERE, that test would discard the returns with
        // no matching member.
        s += QStringLiteral("LEFT JOIN (zavoruzadi.comuneros comuneros INNER JOIN zavoruzadi.partcomu p ON p.apli = comuneros.apli ")
           + QStringLiteral("AND p.emp = comuneros.com_emp AND p.cod = comuneros.com_cod AND p.ejer = ") + y
           + QStringLiteral(") ON comuneros.com_emp = mod130.emp AND comuneros.com_nif = mod130.dni AND comuneros.apli = ") + a + QLatin1Char(' ');
        s += QStringLiteral("LEFT JOIN zavoruzadi.dircon dircomu ON mod130.dni = dircomu.dir_nif AND mod130.ndni = dircomu.dir_ndir ");
        s += QStringLiteral("WHERE mod130.ano = ") + y + QStringLiteral(" AND mod130.apli = ") + a + QLatin1Char(' ');
        if (uno) {
            s += QStringLiteral("AND mod130.emp = ") + emp;
            if (!per.isEmpty())
                s += QStringLiteral(" AND mod130.per = ") + per;
            s += QLatin1Char(' ');
        }
        s += Enlaces::FiltroPermisos(QStringLiteral("mod130.emp"), true, true);
        s += QStringLiteral("ORDER BY mod130.emp,mod130.per");
        return s;
    }

    if (m == QLatin1String("131")) {
        // Amounts are added up over rows equal in all the grouped columns. comu depends only on
        // the first letter of the cif: J gives 'S', B gives 'N'.
        s = QStringLiteral("SELECT cod, emp, cif, per, list, ingre, comu, Bloqueo") + conCsv(QStringLiteral(", csv"))
          + QStringLiteral(" FROM (SELECT Mod131.emp AS Cod,") + name
          + QStringLiteral(" AS Emp,cif,per,List,SUM(ingre) AS Ingre,")
          + QStringLiteral("CASE WHEN SUBSTR(cif,1,1) IN ('E','G','H','J','U') THEN 'S' ELSE 'N' END AS comu, ")
          + kLock + QStringLiteral(" AS Bloqueo") + conCsv(QStringLiteral(",csv")) + QLatin1Char(' ');
        s += QStringLiteral("FROM Mod131") + join(QStringLiteral("Mod131"));
        s += QStringLiteral("WHERE ano = ") + y + QStringLiteral(" AND apli = ") + a + QLatin1Char(' ')
           + Enlaces::FiltroPermisos(QStringLiteral("Mod131.emp"), true, true);
        // The always-true HAVING lets the one-company conditions be appended with AND; they may
        // only use grouped columns, as emp and per are.
        s += QStringLiteral("GROUP BY Mod131.emp,") + name + QStringLiteral(",cif,per,list, ") + kLock
           + conCsv(QStringLiteral(", csv")) + QStringLiteral(" HAVING 1=1 ");
        if (uno) {
            s += QStringLiteral("AND Mod131.emp = ") + emp;
            if (!per.isEmpty())
                s += QStringLiteral(" AND per = ") + per;
            s += QLatin1Char(' ');
        }
        s += QStringLiteral(") a WHERE 1=1 ");
        return s;
    }

    // Per-party models 190, 193, 180 and 347.
    const bool reg190 = nomina && m == QLatin1String("190");
    // NumDeclarados counts the company's rows whose code is neither NULL nor '999999': codes
    // 000001, 000002 and 999999 give 2. The column name is built from the model, b190_cod for 190,
    // so a model that gets here needs a column of that form. Because the subquery groups, a
    // company with no such row gets NULL, not 0. The alias m2 keeps the counted rows apart from
    // the outer ones.
    s = QStringLiteral("SELECT Cod,Emp,cif,apli,list,Ingre,per,NumDeclarados,Bloqueo FROM ( SELECT ") + t
      + QStringLiteral(".emp AS Cod,") + name + QStringLiteral(" AS Emp,cif,apli,list,0 AS Ingre,0 AS per,")
      + QStringLiteral("(SELECT COUNT(m2.emp) FROM ") + t + QStringLiteral(" m2 WHERE m2.apli = ") + a
      + QStringLiteral(" AND m2.ano = ") + y + QLatin1Char(' ')
      + (reg190 ? QStringLiteral("AND m2.reg = ") + r + QLatin1Char(' ') : QString())
      + QStringLiteral("AND m2.emp = ") + t + QStringLiteral(".emp AND COALESCE(m2.b") + m
      + QStringLiteral("_cod,'999999') <> '999999' GROUP BY m2.emp) AS NumDeclarados, ") + kLock
      + QStringLiteral(" AS Bloqueo") + conCsv(QStringLiteral(",csv")) + QLatin1Char(' ');
    s += QStringLiteral("FROM ") + t + join(t);
    s += QStringLiteral("WHERE apli = ") + a + QStringLiteral(" AND ano = ") + y + QLatin1Char(' ')
       + Enlaces::FiltroPermisos(t + QStringLiteral(".emp"), true, true);
    // The regime must be filtered here and in the count above alike, or the number would not match
    // the returns listed.
    if (reg190)
        s += QStringLiteral("AND reg = ") + r + QLatin1Char(' ');
    if (uno)
        s += QStringLiteral("AND ") + t + QStringLiteral(".emp = ") + emp + QLatin1Char(' ');
    s += QStringLiteral("GROUP BY ") + t + QStringLiteral(".emp,") + name + QStringLiteral(",Cif,apli,list, ") + kLock
       + conCsv(QStringLiteral(",csv")) + QStringLiteral(") consulta WHERE 1=1 ");
    s += (orden == 1 || orden == 2) ? QStringLiteral("ORDER BY ") + posicion + QLatin1Char(' ')
                                    : QStringLiteral("ORDER BY Cod ");
    return s;
}

}
