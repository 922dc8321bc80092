/*
 * Builds the SQL that lists stored tax returns and the obligations still pending, one subselect
 * per model, joined by UNION into a common set of ten columns. consigueModelos picks the models,
 * unionAlmacenadas joins their parts, and almacenadas adds names, state words and a period text
 * that can be compared with the obligations. ObtenImpresos2 hands that statement over, while
 * obtenPendientes left joins it to the obligations. When a listing is asked for, the computer's
 * listing table is recreated during the building and the caller receives an INSERT to run.
 * Impresos::Pendientes instead runs its own query and matches in memory. Placeholders are
 * positional, so text and parameters must be appended in the same order throughout.
 */
#include "catalogue/impresos_consultas.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/obligaciones.h"
#include "common/sql_catalogo.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <QHash>

namespace Impresos {

QString TablaListado()
{
    // A table name cannot be bound as a parameter, so it passes through IdentificadorSeguro before
    // being joined to SQL text.
    return IdentificadorSeguro(QStringLiteral("TLisModelos") + Mmain::Valores().EquipoSql);
}

QString PeriodoCompanero(const QString &periodo)
{
    // The table works one way and has gaps: "1T" gives "1P", but "1P" and "2T" give an empty
    // string, which almacenadas takes as no second period to accept.
    static const QHash<QString, QString> t{
        {QStringLiteral("1T"), QStringLiteral("1P")}, {QStringLiteral("3T"), QStringLiteral("2P")},
        {QStringLiteral("4T"), QStringLiteral("3P")}, {QStringLiteral("03"), QStringLiteral("1T")},
        {QStringLiteral("06"), QStringLiteral("2T")}, {QStringLiteral("09"), QStringLiteral("3T")},
        {QStringLiteral("12"), QStringLiteral("4T")}};
    return t.value(periodo);
}

QString TextoEstado(const QString &estado)
{
    // The comparison is case sensitive, and any other state gives a null string, just as the CASE
    // in almacenadas gives NULL.
    if (estado == QLatin1String("G")) return QStringLiteral("Generado");
    if (estado == QLatin1String("T")) return QStringLiteral("Telemático");
    if (estado == QLatin1String("L")) return QStringLiteral("Listado");
    return QString();
}

}

namespace {

const QString kModelos = QStringLiteral("modelos");

QString tablaModelo(const ModeloFiscal &m)
{
    // An empty table name would leave a bare "modelos." in the SQL, so unionAlmacenadas skips
    // models without a table before calling this.
    return kModelos + QLatin1Char('.') + IdentificadorSeguro(m.tabla.toLower());
}

QString connModelos()
{
    const ValoresPrograma &v = Mmain::Valores();
    // Used here for asking which columns a table has; the finished statements name the modelos
    // catalog themselves.
    return v.ConnModelos.isEmpty() ? ConCatalogo(v.ConnQvinto, kModelos) : v.ConnModelos;
}

// The listing table, dropped when it exists and created again.
void creaListado()
{
    // Recreating the table discards the rows of the previous listing. Its nine columns must stay
    // in step with the column list of the INSERT in listado.
    const QString tabla = Impresos::TablaListado();
    const QString c = Mmain::Valores().ConnQvinto;
    if (ModSQL::ExisteTabla(tabla, QStringLiteral("emp"), c))
        ModSQL::EjecutaSql(QStringLiteral("DROP TABLE ") + tabla, c);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE %1 (ano VARCHAR(4), emp VARCHAR(5), denom VARCHAR(150), "
                                      "cif VARCHAR(15), modelo VARCHAR(5), aplicacion VARCHAR(10), list VARCHAR(15), "
                                      "ingre DOUBLE PRECISION, miper VARCHAR(2))")
                           .arg(tabla),
                       c);
}

Sentencia listado(const Sentencia &fuente)
{
    // The table is emptied while the statement is being built, not when it is run, so calling this
    // has an effect even if the INSERT is never executed. The source may carry more columns than
    // the nine needed, since the outer SELECT takes them by name.
    creaListado();
    Sentencia s;
    s << QStringLiteral("INSERT INTO qvinto.") << Impresos::TablaListado()
      << QStringLiteral(" (ano, emp, denom, cif, modelo, aplicacion, list, ingre, miper) "
                        "SELECT ano, emp, denom, cif, modelo, aplicacion, list, ingre, miper FROM (");
    s.sql += fuente.sql;
    s.parametros += fuente.parametros;
    s << QStringLiteral(") l");
    return s;
}

// Each given company with its application (and regime), as alternatives; for every
// company (todas) the first entry's application (and regime) alone.
void companias(Sentencia &s, const QString &prefijo, const QStringList &empresas, const QStringList &aplicaciones,
               const QStringList &regimenes, bool entradaEntera, bool conRegimen, bool todas)
{
    // Company "12" with entry "NG" and regime "G", without prefix, gives "(emp = ? AND apli = ?
    // AND reg = ?)" with 12, "N" and "G". The parameters are gathered in p in the order of their
    // marks and join the statement once its text is written.
    QStringList alternativas;
    ModSQL::Parametros p;
    const auto anade = [&](qsizetype i, const QString &empresa) {
        // The three lists run in parallel by index; value() gives an empty string when the list of
        // applications is shorter.
        const QString entrada = aplicaciones.value(i);
        QString a = QStringLiteral("(%1apli = ?").arg(prefijo);
        // A null string, not an empty one, means no condition on the company; the todas branch
        // relies on this.
        if (!empresa.isNull()) {
            a = QStringLiteral("(%1emp = ? AND %1apli = ?").arg(prefijo);
            p << empresa.toLongLong();
        }
        // Taxpayer tables are compared with the whole entry ("NG"), the others with its first
        // letter ("N").
        p << (entradaEntera ? entrada : entrada.left(1));
        if (conRegimen) {
            a += QStringLiteral(" AND %1reg = ?").arg(prefijo);
            // A missing or empty regime counts as "G".
            p << (regimenes.value(i).isEmpty() ? QStringLiteral("G") : regimenes.value(i));
        }
        alternativas << a + QLatin1Char(')');
    };
    if (todas) {
        anade(0, QString());
    } else {
        for (qsizetype i = 0; i < empresas.size(); ++i) {
            long e = 0;
            // A company text that cannot be read is skipped, but i still advances, so the
            // remaining companies keep their own application and regime.
            if (SqlCatalogo::LeeEmpresa(empresas.at(i), 0, e))
                anade(i, QString::number(e));
        }
    }
    // No company: a condition that no row meets.
    s << QStringLiteral("(") << (alternativas.isEmpty() ? QStringLiteral("1 = 0") : alternativas.join(QStringLiteral(" OR ")))
      << QStringLiteral(")");
    s.parametros += p;
}

// The stored returns of one model, in the columns of the union.
Sentencia parteModelo(const ModeloFiscal &m, const QString &cif, int ejer, const QStringList &empresas,
                      const QStringList &aplicaciones, const QStringList &regimenes, bool todas)
{
    const QString tabla = tablaModelo(m);
    const QString c = connModelos();
    const QString modelo = ModSQL::Texto(m.codigo);
    Sentencia s;
    // A model without an amount column still supplies a 0, because the parts of a UNION must have
    // the same number of columns.
    QString importe = QStringLiteral("0");
    if (SqlCatalogo::TieneColumna(tabla, QStringLiteral("ingre"), c))
        importe = QStringLiteral("ingre");
    // Tables with a mensu column say the kind of period row by row; for the rest it is fixed by
    // the model's rule. An annual return without that column takes period 13, which the ordering
    // in almacenadas turns into 13 * 4 = 52, after December (15) and the fourth quarter (16).
    QString clase, periodo = QStringLiteral("per");
    if (SqlCatalogo::TieneColumna(tabla, QStringLiteral("mensu"), c)) {
        clase = QStringLiteral("mensu");
    } else {
        switch (CatalogoModelos::ReglaDe(m)) {
        case CatalogoModelos::Regla::Pagos: clase = QStringLiteral("'P'"); break;
        case CatalogoModelos::Regla::Trimestres: clase = QStringLiteral("'T'"); break;
        default: clase = QStringLiteral("'A'"); periodo = QStringLiteral("13"); break;
        }
    }
    s << QStringLiteral("SELECT ano, emp, cif, ndir, %1 AS modelo, apli, list, %2 AS ingre, %3 AS mensu, %4 AS per FROM %5 WHERE ")
             .arg(modelo, importe, clase, periodo, tabla);
    // With todas the NIF is left out here because the caller compares it itself. Otherwise its
    // parameter has to come before the year's, as in the text.
    if (!todas)
        s << QStringLiteral("cif = ") << ligado(cif) << QStringLiteral(" AND ");
    s << QStringLiteral("ano = ") << ligado(ejer) << QStringLiteral(" AND ");
    // The regime is a condition only where the table has a reg column.
    companias(s, QString(), empresas, aplicaciones, regimenes, false, SqlCatalogo::TieneColumna(tabla, QStringLiteral("reg"), c),
              todas);
    return s;
}

// The instalments of a taxpayer: the amount is the total of its taxpayer rows.
Sentencia parteContribuyente(const ModeloFiscal &m, QString &cif, int ejer, int numEmp, const QStringList &empresas,
                             const QStringList &aplicaciones, bool todas)
{
    const QString tabla = tablaModelo(m);
    const QString totales = kModelos + QLatin1Char('.')
                            + IdentificadorSeguro(CatalogoModelos::TablaTotales(m.codigo).toLower());
    Sentencia s;
    // The correlated subselect adds up the totals rows of the same year, NIF, period and
    // application, and gives NULL when there are none. The outer table needs its alias m so that
    // those columns are not taken for the ones of r, which is also why companias receives the
    // prefix "m.".
    s << QStringLiteral("SELECT m.ano, m.emp, m.cif, m.ndir, %1 AS modelo, m.apli, m.list, "
                        "(SELECT SUM(r.ingre) FROM %2 r WHERE r.ano = m.ano AND r.cif = m.cif AND r.per = m.per "
                        "AND r.apli = m.apli) AS ingre, 'T' AS mensu, m.per AS per FROM %3 m WHERE m.ano = ")
             .arg(ModSQL::Texto(m.codigo), totales, tabla)
      << ligado(ejer) << QStringLiteral(" AND ");
    companias(s, QStringLiteral("m."), empresas, aplicaciones, {}, true, false, todas);
    if (todas)
        return s;
    // The NIF is the filter when no company is given, or when there is one and EsEntidad denies
    // its NIF. In the remaining cases, such as one company whose NIF is an entity's, the added
    // condition makes the part return no rows.
    if (numEmp == 0 || (numEmp == 1 && !Obligaciones::EsEntidad(cif, 0, QString())))
        s << QStringLiteral(" AND m.cif = ") << ligado(cif);
    else
        s << QStringLiteral(" AND 1 = 0");
    return s;
}

// The corporate-tax returns of the given companies (whatever their NIF), from the
// corporate-tax program's pages: the state of the first, the amount of box 647
// when positive; the NIF and address of the accounting company. Nothing when that
// program has not made its tables.
bool parteSociedades(const ModeloFiscal &m, int ejer, const QStringList &empresas, bool todas, Sentencia &s)
{
    const QString c = connModelos();
    const QString pagina1 = tablaModelo(m);
    const QString pagina11 = kModelos + QStringLiteral(".mod200p11");
    // Asked every time: the other program may make its tables while this one runs.
    if (!ModSQL::ExisteColumna(pagina1, QStringLiteral("list"), c) || !ModSQL::ExisteColumna(pagina11, QStringLiteral("c647"), c))
        return false;
    QStringList alternativas;
    ModSQL::Parametros p;
    for (const QString &texto : empresas) {
        long e = 0;
        if (!SqlCatalogo::LeeEmpresa(texto, 0, e))
            continue;
        alternativas << QStringLiteral("p.emp = ?");
        p << qint64(e);
    }
    // Unlike the other parts, the year is bound as text, and it is cast to an integer in the
    // select list to fit the union. The inner joins drop a return whose company has no accounting
    // row ('C') or no matching NIF and address in dircon.
    s << QStringLiteral("SELECT CAST(p.ano AS INTEGER) AS ano, p.emp, d.dir_nif AS cif, d.dir_ndir AS ndir, %1 AS modelo, "
                        "'C' AS apli, p.list, CASE WHEN q.c647 > 0 THEN q.c647 ELSE 0 END AS ingre, 'A' AS mensu, 13 AS per "
                        "FROM %2 p INNER JOIN %3 q ON q.emp = p.emp AND q.ano = p.ano "
                        "INNER JOIN zavoruzadi.empconta e ON e.emp_cod = p.emp AND e.apli = 'C' "
                        "INNER JOIN zavoruzadi.dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE p.ano = ")
             .arg(ModSQL::Texto(m.codigo), pagina1, pagina11)
      << ligado(QString::number(ejer));
    // The company conditions gathered above are dropped together with their parameters: adding p
    // without its marks would shift the values bound after it.
    if (todas)
        return true;
    // If no company text could be read, the condition is false rather than absent, so the query
    // does not widen to the whole catalog.
    s << QStringLiteral(" AND (") << (alternativas.isEmpty() ? QStringLiteral("1 = 0") : alternativas.join(QStringLiteral(" OR ")))
      << QStringLiteral(")");
    s.parametros += p;
    return true;
}

// Every model's stored returns of the companies, one part a model (ano, emp, cif, ndir, modelo,
// apli, list, ingre, mensu, per), or with todas of every company of the first entry and regime
// (the caller matches them on company and NIF); with solo, of those models alone.
Sentencia unionAlmacenadas(ClsImpresos &h, QString &cif, const QStringList &empresas, const QStringList &aplicaciones,
                           const QStringList &regimenes, int numEmp, bool todas, const QSet<QString> *solo)
{
    // This replaces h.ModelosConsulta, so any list the caller kept there is lost.
    h.consigueModelos(aplicaciones);
    Sentencia u;
    bool primera = true;
    for (const QString &codigo : std::as_const(h.ModelosConsulta)) {
        if (solo && !solo->contains(codigo))
            continue;
        const ModeloFiscal *m = RegistroModelos::Busca(codigo);
        if (!m || m->tabla.isEmpty())
            continue;
        // Instalments belong to a taxpayer, so they are left out when several companies are asked
        // for; parteContribuyente would give no rows for them anyway.
        if (numEmp > 1 && CatalogoModelos::PendientesPorContribuyente(codigo))
            continue;
        Sentencia p;
        if (CatalogoModelos::DeSociedades(codigo)) {
            if (!parteSociedades(*m, h.Ejer, empresas, todas, p))
                continue;
        } else {
            p = CatalogoModelos::PendientesPorContribuyente(codigo)
                ? parteContribuyente(*m, cif, h.Ejer, numEmp, empresas, aplicaciones, todas)
                : parteModelo(*m, cif, h.Ejer, empresas, aplicaciones, regimenes, todas);
        }
        // The UNION is written only once the part is known to exist, so a skipped model never
        // leaves a dangling one. Being a plain UNION, it also merges rows that are equal in all
        // ten columns.
        if (!primera)
            u << QStringLiteral(" UNION ");
        primera = false;
        u.sql += p.sql;
        u.parametros += p.parametros;
    }
    // With no part at all, an empty SELECT with the same column names keeps the enclosing queries
    // valid.
    if (primera)
        u << QStringLiteral("SELECT 0 AS ano, 0 AS emp, '' AS cif, 0 AS ndir, '' AS modelo, '' AS apli, '' AS list, "
                            "0 AS ingre, '' AS mensu, 0 AS per WHERE 1 = 0");
    return u;
}

// A stored return's period as the obligations write it ("2T", "05", "1P", "A").
QString periodoAlmacenada()
{
    // A null kind meets none of the conditions and falls to ELSE, so it reads as a quarter. The
    // number 13 of an annual return never shows, as the text is just 'A'.
    return QStringLiteral("CASE WHEN u.mensu = 'M' THEN %1 WHEN u.mensu = 'P' THEN CAST(u.per AS VARCHAR(2)) || 'P' "
                          "WHEN u.mensu = 'A' THEN 'A' ELSE CAST(u.per AS VARCHAR(2)) || 'T' END")
        .arg(SqlCatalogo::DosCifras(QStringLiteral("u.per")));
}

// The obligations carry these longer names, so the stored letter is translated before the two are
// compared in the join or in memory.
const QString kAplicacionAlmacenada = QStringLiteral("CASE u.apli WHEN 'N' THEN 'QVNOM' WHEN 'C' THEN 'QVCON' "
                                                     "WHEN 'O' THEN 'QVEST' ELSE '' END");

// The stored returns with their names and state words, as the listings show them.
Sentencia almacenadas(ClsImpresos &h, QString &cif, const QStringList &empresas, const QStringList &aplicaciones,
                      const QStringList &regimenes, int numEmp, bool ordenada)
{
    const Sentencia u = unionAlmacenadas(h, cif, empresas, aplicaciones, regimenes, numEmp, false, nullptr);
    Sentencia s;
    // The extra level g exists so that the WHERE and ORDER BY below can use miper, which is
    // computed in this SELECT. The left join keeps a return whose NIF and address are not in
    // dircon.
    s << QStringLiteral("SELECT g.* FROM (SELECT u.ano, u.emp, ") << SqlCatalogo::NombreJunto(QStringLiteral("d"))
      << QStringLiteral(" AS denom, u.cif, u.modelo, ") << kAplicacionAlmacenada
      << QStringLiteral(" AS aplicacion, CASE u.list WHEN 'G' THEN 'Generado' "
                        "WHEN 'T' THEN 'Telemático' WHEN 'L' THEN 'Listado' ELSE NULL END AS list, u.ingre, u.mensu, "
                        "u.per, ")
      << periodoAlmacenada() << QStringLiteral(" AS miper, u.ndir FROM (");
    s.sql += u.sql;
    s.parametros += u.parametros;
    s << QStringLiteral(") u LEFT JOIN zavoruzadi.dircon d ON u.cif = d.dir_nif AND u.ndir = d.dir_ndir) g");
    // With no company (numEmp 0) the period is ignored. Otherwise "1T" accepts "1T" or "1P", while
    // "2T" accepts only itself.
    if (numEmp != 0 && !h.Periodo.isEmpty()) {
        s << QStringLiteral(" WHERE (g.miper = ") << ligado(h.Periodo);
        const QString otro = Impresos::PeriodoCompanero(h.Periodo);
        if (!otro.isEmpty())
            s << QStringLiteral(" OR g.miper = ") << ligado(otro);
        s << QStringLiteral(")");
    }
    // The period number puts each quarter right after its last month, by integer division: March
    // gives 3 + 2 / 3 = 3, the first quarter 4, April 4 + 3 / 3 = 5. Payment periods are
    // multiplied by 4 as well.
    if (ordenada)
        s << QStringLiteral(" ORDER BY g.ano DESC, g.cif, g.modelo, "
                            "CASE WHEN g.mensu = 'M' THEN g.per + (g.per - 1) / 3 ELSE g.per * 4 END, g.aplicacion");
    return s;
}

} // namespace

void ClsImpresos::consigueModelos(const QStringList &arraplicaciones)
{
    // Every payroll entry ("NG", "NA" ...) reads the payroll models.
    ModelosConsulta.clear();
    // Entries sharing a first letter would bring the same models again; the check keeps each code
    // once, in order of first appearance, and so avoids repeated parts in the union.
    for (const QString &entrada : arraplicaciones) {
        const QString apli = entrada.left(1);
        for (const ModeloFiscal *m : CatalogoModelos::DeAplicacion(apli))
            if (!ModelosConsulta.contains(m->codigo))
                ModelosConsulta << m->codigo;
    }
}

Sentencia ClsImpresos::ObtenImpresos2(QString &Cif, const QStringList &arrempresas, const QStringList &arraplicaciones,
                                      const QStringList &arrRegimen, int NumEmp, bool Listado)
{
    // The rows of an INSERT need no order, so the listing is built without one.
    if (Listado)
        return listado(almacenadas(*this, Cif, arrempresas, arraplicaciones, arrRegimen, NumEmp, false));
    return almacenadas(*this, Cif, arrempresas, arraplicaciones, arrRegimen, NumEmp, true);
}

Sentencia ClsImpresos::obtenPendientes(QString &Cif, const QStringList &arrempresas, const QStringList &arraplicaciones,
                                       const QStringList &arrRegimen, int NumEmp, bool Listado)
{
    // The stored returns are taken unsorted, since they become a subselect. CreaObligaciones runs
    // now, but the returned statement reads the temporary table only when the caller executes it,
    // so that table must not change in between.
    const Sentencia g = almacenadas(*this, Cif, arrempresas, arraplicaciones, arrRegimen, NumEmp, false);
    Obligaciones::CreaObligaciones(Ejer, arrempresas, arraplicaciones);
    Sentencia s;
    // The left join is what shows a pending obligation: with no stored return its list and ingre
    // come out NULL. An obligation with two matching returns gives two rows.
    s << QStringLiteral("SELECT o.ano, o.emp, o.denom, o.cif, o.modelo, o.apli AS aplicacion, g.list, g.ingre, "
                        "o.per AS miper FROM (SELECT DISTINCT ano, emp, denom, cif, modelo, apli, per FROM qvinto.")
      << Obligaciones::TablaTemporal() << QStringLiteral(") o LEFT JOIN (");
    s.sql += g.sql;
    s.parametros += g.parametros;
    // The company is part of the match: two companies of one NIF keep their own states.
    s << QStringLiteral(") g ON g.aplicacion = o.apli AND g.modelo = o.modelo AND g.miper = o.per "
                        "AND g.emp = CAST(o.emp AS INTEGER)");
    if (Listado)
        return listado(s);
    // The same month and quarter order as in almacenadas, worked out from the text: "03" gives 3,
    // "1T" gives 4, "05" gives 5 + 4 / 3 = 6. 'A' must be tested first, because the final CAST
    // cannot read it as a number.
    s << QStringLiteral(" ORDER BY o.ano DESC, o.cif, o.modelo, CASE WHEN o.per = 'A' THEN 13 "
                        "WHEN SUBSTR(o.per, 2, 1) IN ('T', 'P') THEN CAST(SUBSTR(o.per, 1, 1) AS INTEGER) * 4 "
                        "ELSE CAST(o.per AS INTEGER) + (CAST(o.per AS INTEGER) - 1) / 3 END, o.apli");
    return s;
}

QList<Obligaciones::Obligacion> Impresos::Pendientes(ClsImpresos &h, const QList<Obligaciones::Obligacion> &obligaciones,
                                                     const QString &entrada, const QString &regimen)
{
    if (obligaciones.isEmpty())
        return {};
    QSet<QString> modelos;
    for (const Obligaciones::Obligacion &o : obligaciones)
        modelos.insert(o.modelo);
    // The NIF can stay empty: with todas no part filters by it. The company list is empty for the
    // same reason.
    QString cif;
    const Sentencia u = unionAlmacenadas(h, cif, {}, {entrada}, {regimen}, 0, true, &modelos);
    // Each stored key once, with how many of its returns have no state word; by company. The
    // keys alone: no name is read.
    Sentencia s;
    // sinestado counts the returns of a key whose state is none of the three letters, a null state
    // included, since NULL falls to ELSE. One return with 'G' and another with NULL add up to 1.
    s << QStringLiteral("SELECT x.emp, x.cif, x.modelo, x.aplicacion, x.miper, SUM(x.sinestado) AS sinestado FROM (SELECT u.emp, u.cif, "
                        "u.modelo, ")
      << kAplicacionAlmacenada << QStringLiteral(" AS aplicacion, ") << periodoAlmacenada()
      << QStringLiteral(" AS miper, CASE WHEN u.list IN ('G', 'T', 'L') THEN 0 ELSE 1 END AS sinestado FROM (");
    s.sql += u.sql;
    s.parametros += u.parametros;
    // A row with a null company, NIF or period could not equal an obligation's key, so it is
    // dropped before grouping.
    s << QStringLiteral(") u) x WHERE x.emp IS NOT NULL AND x.cif IS NOT NULL AND x.miper IS NOT NULL "
                        "GROUP BY x.emp, x.cif, x.modelo, x.aplicacion, x.miper");
    struct Guardada {
        QString cif, modelo, apli, per;
        int sinEstado;
    };
    // Grouped by company number, so each obligation is compared with the stored keys of its own
    // company.
    QHash<qint64, QList<Guardada>> guardadas;
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnQvinto);
    for (const QVector<QVariant> &f : rs.filas())
        guardadas[f.at(0).toLongLong()].append(
            Guardada{f.at(1).toString(), f.at(2).toString(), f.at(3).toString(), f.at(4).toString(), f.at(5).toInt()});
    ModSQL::CierraRs(rs);

    // A company's rows come together: its repeats are looked for among them.
    const auto igual = [](const Obligaciones::Obligacion &a, const Obligaciones::Obligacion &b) {
        return a.modelo == b.modelo && a.per == b.per && a.cif == b.cif && a.denom == b.denom && a.emp == b.emp
               && a.ano == b.ano && a.apli == b.apli;
    };
    QList<Obligaciones::Obligacion> r;
    // Neighbours with the same indice form a block, and repeats are sought inside it. The
    // obligations must therefore arrive with each indice together; a repeat in a separate block
    // would be kept.
    for (qsizetype i = 0; i < obligaciones.size();) {
        qsizetype fin = i + 1;
        while (fin < obligaciones.size() && obligaciones.at(fin).indice == obligaciones.at(i).indice)
            ++fin;
        for (qsizetype j = i; j < fin; ++j) {
            const Obligaciones::Obligacion &o = obligaciones.at(j);
            bool repetida = false;
            for (qsizetype k = i; k < j && !repetida; ++k)
                repetida = igual(obligaciones.at(k), o);
            if (repetida)
                continue;
            // One copy is the default when nothing is stored. A stored key replaces it with its
            // count: 0 leaves the obligation out as filed, 2 returns it twice.
            int n = 1;
            // Both sides are compared as numbers, so "00012" finds company 12.
            const auto it = guardadas.constFind(o.emp.toLongLong());
            if (it != guardadas.constEnd())
                for (const Guardada &x : *it)
                    if (x.modelo == o.modelo && x.per == o.per && x.cif == o.cif && x.apli == o.apli) {
                        n = x.sinEstado;
                        // The GROUP BY makes each key unique within a company, so the first match
                        // is the whole answer.
                        break;
                    }
            Obligaciones::Obligacion p = o;
            // Copies go out with no state, whatever the given obligation carried.
            p.list = QString();
            for (; n > 0; --n)
                r << p;
        }
        i = fin;
    }
    return r;
}
