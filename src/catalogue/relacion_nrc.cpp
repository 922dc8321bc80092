/*
 * Builds the query that lists the amounts to pay on an application's tax models, for a range of
 * companies and one period of the current year. Modelos and EntradasPeriodo supply the choices,
 * ModeloDeEntrada and Comprueba turn them into a code, a period and numeric bounds, and Sentencia_
 * needs those checked values. Sentencia_ adds one SELECT per model to a single statement, choosing
 * among three builders that share a Contexto and return the same columns in the same order. The
 * application, regime, year and presenter are read from program-wide state when the query is
 * built. Formulas and QuitaFormulas work as a pair on the shared report lists.
 */
#include "catalogue/relacion_nrc.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/salida_listado.h"
#include "common/sql_catalogo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "reporting/listasinforme.h"

namespace RelacionNrc {

namespace {

// The choices of one run, passed unchanged to every part builder. Sentencia_ fills it by position,
// so a new or moved field must be matched there; desde and hasta, or two neighbouring flags, would
// swap without a compile error.
struct Contexto {
    QString apli;
    int ano;
    long desde, hasta;
    int periodo;
    bool mensual;
    bool todos;
    bool negativos;
    SqlCatalogo::Presentador pres;
};

// The table name is joined into the SQL as text, since a name cannot be a bound value, so it
// passes through IdentificadorSeguro first.
QString tabla(const ModeloFiscal &m) { return IdentificadorSeguro(m.tabla.toLower()); }

// Adds the presenter's columns with their own leading comma, so call it right after a finished
// column. parteContribuyente reads them back from its subquery as NomPres and TelPres.
void presentador(Sentencia &s, const Contexto &c) { SqlCatalogo::ColumnasPresentador(s, c.pres); }

// The period of a model filed monthly or quarterly: the chosen one, or under "Todos"
// the quarter with the monthly returns of its last month.
void periodoMensual(Sentencia &s, const QString &t, const Contexto &c)
{
    if (c.todos)
        s << QStringLiteral(" AND ((") << t << QStringLiteral(".per = ") << ligado(c.periodo) << QStringLiteral(" AND ") << t
          << QStringLiteral(".mensu = 'T') OR (") << t << QStringLiteral(".per = ") << ligado(3 * c.periodo)
          << QStringLiteral(" AND ") << t << QStringLiteral(".mensu = 'M'))");
    else
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(c.periodo) << QStringLiteral(" AND ") << t
          << QStringLiteral(".mensu = ") << ligado(c.mensual ? QStringLiteral("M") : QStringLiteral("T"));
}

// Under "Todos" a quarter lists the payment period due with it: the first with the
// first, the second with the third, the third with the fourth; none with the second.
int pagoDelTrimestre(int trimestre)
{
    // The 0 means no payment period; Sentencia_ tests for it and skips the model, so it does not
    // reach a query from there.
    switch (trimestre) {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

// One row per stored return, for models with no totals table outside payroll. The amount comes
// from the model's own table, unlike parteContribuyente, which reads it from the totals.
Sentencia parteModelo(const ModeloFiscal &m, const Contexto &c)
{
    const QString t = tabla(m);
    const bool pagos = CatalogoModelos::ReglaDe(m) == CatalogoModelos::Regla::Pagos;
    // The same expression is selected as ingreso and tested by the positive-amount filter below,
    // so the amount shown and the amount filtered cannot differ.
    const QString importe = SqlCatalogo::ConColumnas(CatalogoModelos::ImportePago(m.codigo), t, Mmain::Valores().ConnModelos);
    // The letter printed after the period. A table with a mensu column supplies it row by row;
    // otherwise it is fixed, so period 1 reads "1P" for a payment model and "1T" for a quarterly
    // one.
    const QString clase = SqlCatalogo::TieneColumna(t, QStringLiteral("mensu"), Mmain::Valores().ConnModelos)
                              ? t + QStringLiteral(".mensu")
                              : (pagos ? QStringLiteral("'P'") : QStringLiteral("'T'"));
    Sentencia s;
    // The column order here must stay the same in parteContribuyente and parteNomina, because
    // their results go into one statement. EmpCod is the company as text, EmpOrden the same code
    // as a number for ordering.
    s << QStringLiteral("SELECT ") << t << QStringLiteral(".cif AS cif, ") << SqlCatalogo::NombreRecortado(QStringLiteral("dircon"))
      << QStringLiteral(" AS nomemp, ") << importe << QStringLiteral(" AS ingreso, empconta.iban2 AS banco, ")
      << ModSQL::Texto(m.codigo) << QStringLiteral(" AS modelo, CAST(") << t << QStringLiteral(".per AS VARCHAR(2)) || ")
      << clase << QStringLiteral(" AS per, CAST(") << t << QStringLiteral(".emp AS VARCHAR(10)) AS EmpCod, ") << t
      << QStringLiteral(".emp AS EmpOrden");
    presentador(s, c);
    s << QStringLiteral(", ") << SqlCatalogo::Anagrama(QStringLiteral("dircon")) << QStringLiteral(" AS Anagrama FROM ") << t
      << SqlCatalogo::JoinEmpresas(t, c.apli) << SqlCatalogo::JoinDircon(t) << QStringLiteral(" WHERE ") << t
      << QStringLiteral(".ano = ") << ligado(c.ano) << QStringLiteral(" AND ") << t << QStringLiteral(".apli = ")
      << ligado(c.apli) << QStringLiteral(" AND ") << t << QStringLiteral(".emp BETWEEN ") << ligado(qint64(c.desde))
      << QStringLiteral(" AND ") << ligado(qint64(c.hasta));
    if (pagos)
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ")
          << ligado(c.todos ? pagoDelTrimestre(c.periodo) : c.periodo);
    else if (m.periodos & Periodos::Mensual)
        periodoMensual(s, t, c);
    else
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(c.periodo);
    // Without negatives, zero amounts go too, since the test is strictly greater than 0.
    if (!c.negativos)
        s << QStringLiteral(" AND ") << importe << QStringLiteral(" > 0");
    // Extends the WHERE clause, so it has to follow the last condition and precede any GROUP BY.
    s << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
    return s;
}

// The instalments: each taxpayer's quarter total, own returns and co-owners' shares.
Sentencia parteContribuyente(const ModeloFiscal &m, const Contexto &c)
{
    const QString t = tabla(m);
    // Needs a model whose TablaTotales is not empty; Sentencia_ checks that before choosing this
    // builder.
    const QString r = QStringLiteral("modelos.") + IdentificadorSeguro(CatalogoModelos::TablaTotales(m.codigo).toLower());
    const QString nombre = SqlCatalogo::NombreRecortado(QStringLiteral("dircon"));
    const QString modelo = ModSQL::Texto(m.codigo);
    Sentencia s;
    // The outer query folds a taxpayer found both by own return and as co-owner into one row. The
    // co-owner row has a blank EmpCod and a NULL EmpOrden, so MAX keeps company 12 from the own
    // return. ingreso is grouped, not summed: it is already the taxpayer's total, and adding it
    // would count it twice.
    s << QStringLiteral("SELECT u.cif, u.nomemp, u.ingreso, MAX(u.banco) AS banco, u.modelo, u.per, MAX(u.EmpCod) AS EmpCod, "
                        "MAX(u.EmpOrden) AS EmpOrden, u.NomPres, u.TelPres, ")
      << SqlCatalogo::Anagrama(QStringLiteral("u")) << QStringLiteral(" AS Anagrama FROM (");
    // Own returns.
    s << QStringLiteral("SELECT ") << t << QStringLiteral(".cif AS cif, ") << nombre
      << QStringLiteral(" AS nomemp, dircon.dir_pf AS dir_pf, dircon.dir_ape1 AS dir_ape1, COALESCE(r.ingre, 0) AS ingreso, "
                        "empconta.iban2 AS banco, ")
      << modelo << QStringLiteral(" AS modelo, CAST(") << t << QStringLiteral(".per AS VARCHAR(2)) || 'T' AS per, CAST(") << t
      << QStringLiteral(".emp AS VARCHAR(10)) AS EmpCod, ") << t << QStringLiteral(".emp AS EmpOrden");
    presentador(s, c);
    // The LEFT JOIN keeps a return that has no totals row, with an amount of 0. An own return is
    // one whose dni is blank or NULL, and its total is matched by cif.
    s << QStringLiteral(" FROM ") << t << QStringLiteral(" LEFT JOIN ") << r << QStringLiteral(" r ON r.ano = ") << t
      << QStringLiteral(".ano AND r.apli = ") << t << QStringLiteral(".apli AND r.cif = ") << t << QStringLiteral(".cif AND r.per = ")
      << t << QStringLiteral(".per") << SqlCatalogo::JoinEmpresas(t, c.apli) << SqlCatalogo::JoinDircon(t)
      << QStringLiteral(" WHERE ") << t << QStringLiteral(".emp BETWEEN ") << ligado(qint64(c.desde)) << QStringLiteral(" AND ")
      << ligado(qint64(c.hasta)) << QStringLiteral(" AND ") << t << QStringLiteral(".ano = ") << ligado(c.ano)
      << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(c.periodo) << QStringLiteral(" AND ") << t
      << QStringLiteral(".apli = ") << ligado(c.apli) << QStringLiteral(" AND COALESCE(") << t << QStringLiteral(".dni, '') = '' AND ")
      << t << QStringLiteral(".list = 'T'") << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
    // A return without a totals row counts as 0 here, so it is listed only when negatives are
    // asked for.
    if (!c.negativos)
        s << QStringLiteral(" AND COALESCE(r.ingre, 0) > 0");
    // Co-owners' shares.
    s << QStringLiteral(" UNION ALL SELECT DISTINCT ") << t << QStringLiteral(".dni AS cif, ") << nombre
      << QStringLiteral(" AS nomemp, dircon.dir_pf AS dir_pf, dircon.dir_ape1 AS dir_ape1, COALESCE(r.ingre, 0) AS ingreso, "
                        "c.com_ban || ' ' || c.com_cta AS banco, ")
      << modelo << QStringLiteral(" AS modelo, CAST(") << t
      << QStringLiteral(".per AS VARCHAR(2)) || 'T' AS per, '' AS EmpCod, CAST(NULL AS INTEGER) AS EmpOrden");
    presentador(s, c);
    // Here the total is matched by dni and must exist. The company range sits in the subquery on
    // x: it selects the NIFs named as co-owners by some return in the range, while the outer row
    // may belong to a company outside it. The bank account comes from comuneros, not from the
    // company.
    s << QStringLiteral(" FROM ") << t << QStringLiteral(" INNER JOIN ") << r << QStringLiteral(" r ON r.ano = ") << t
      << QStringLiteral(".ano AND r.apli = ") << t << QStringLiteral(".apli AND r.dni = ") << t << QStringLiteral(".dni AND r.per = ")
      << t << QStringLiteral(".per INNER JOIN zavoruzadi.comuneros c ON c.com_emp = ") << t << QStringLiteral(".emp AND c.apli = ")
      << t << QStringLiteral(".apli AND c.com_nif = ") << t << QStringLiteral(".dni AND c.com_ndir = ") << t
      << QStringLiteral(".ndni INNER JOIN zavoruzadi.dircon dircon ON ") << t << QStringLiteral(".dni = dircon.dir_nif AND ") << t
      << QStringLiteral(".ndni = dircon.dir_ndir WHERE ") << t << QStringLiteral(".ano = ") << ligado(c.ano)
      << QStringLiteral(" AND ") << t << QStringLiteral(".apli = ") << ligado(c.apli) << QStringLiteral(" AND ") << t
      << QStringLiteral(".per = ") << ligado(c.periodo) << QStringLiteral(" AND COALESCE(NULLIF(r.dni, ''), r.cif) IN (SELECT x.dni FROM ")
      << t << QStringLiteral(" x WHERE x.ano = ") << ligado(c.ano) << QStringLiteral(" AND x.per = ") << ligado(c.periodo)
      << QStringLiteral(" AND x.cif <> x.dni AND x.emp BETWEEN ") << ligado(qint64(c.desde)) << QStringLiteral(" AND ")
      << ligado(qint64(c.hasta)) << QStringLiteral(" AND x.list = 'T')") << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
    if (!c.negativos)
        s << QStringLiteral(" AND COALESCE(r.ingre, 0) > 0");
    // Every selected column not wrapped in MAX must appear here, and dir_pf and dir_ape1 are
    // included because Anagrama works on the alias u.
    s << QStringLiteral(") u GROUP BY u.cif, u.nomemp, u.dir_pf, u.dir_ape1, u.ingreso, u.modelo, u.per, u.NomPres, u.TelPres");
    return s;
}

// Payroll: the 111 returns summed per NIF and period, with the NIF's main company.
Sentencia parteNomina(const ModeloFiscal &m, const Contexto &c)
{
    const QString t = tabla(m);
    const QString empresas = SqlCatalogo::TablaEmpresas(QStringLiteral("N"));
    // The companies: with equal bounds every payroll company of that company's NIF.
    auto conjunto = [&](Sentencia &s, const QString &columna) {
        // With bounds 5 and 5, if companies 8 and 12 share company 5's NIF, all three are taken;
        // with 5 and 8 only the codes from 5 to 8 are. LIMIT 1 keeps the inner query to the single
        // value that "=" needs. The rule is used for both the returns and the companies, so both
        // sides cover the same set.
        if (c.desde == c.hasta)
            s << QStringLiteral(" ") << columna << QStringLiteral(" IN (SELECT CAST(e1.empcod AS INTEGER) FROM ") << empresas
              << QStringLiteral(" e1 WHERE e1.empcif = (SELECT e2.empcif FROM ") << empresas
              << QStringLiteral(" e2 WHERE CAST(e2.empcod AS INTEGER) = ") << ligado(qint64(c.desde)) << QStringLiteral(" LIMIT 1))");
        else
            s << QStringLiteral(" ") << columna << QStringLiteral(" BETWEEN ") << ligado(qint64(c.desde)) << QStringLiteral(" AND ")
              << ligado(qint64(c.hasta));
    };
    const QString nombre = SqlCatalogo::NombreJunto(QStringLiteral("dircon"));
    Sentencia s;
    // Amount and period come from Mode, the sums per NIF; bank and company code come from Empre,
    // one row per NIF.
    s << QStringLiteral("SELECT Mode.cif AS cif, Mode.nomemp AS nomemp, Mode.ingreso AS ingreso, Empre.iban2 AS banco, ")
      << ModSQL::Texto(m.codigo)
      << QStringLiteral(" AS modelo, CAST(Mode.per AS VARCHAR(2)) || Mode.mensu AS per, CAST(CAST(Empre.EmpCod AS INTEGER) AS VARCHAR(10)) "
                        "AS EmpCod, CAST(Empre.EmpCod AS INTEGER) AS EmpOrden");
    presentador(s, c);
    s << QStringLiteral(", ") << SqlCatalogo::Anagrama(QStringLiteral("Mode")) << QStringLiteral(" AS Anagrama FROM (SELECT ") << t
      << QStringLiteral(".cif AS cif, ") << nombre
      << QStringLiteral(" AS nomemp, dircon.dir_pf AS dir_pf, dircon.dir_ape1 AS dir_ape1, ") << t << QStringLiteral(".per AS per, ")
      << t << QStringLiteral(".mensu AS mensu, SUM(") << t << QStringLiteral(".ingre) AS ingreso FROM ") << t
      << SqlCatalogo::JoinDircon(t) << QStringLiteral(" WHERE");
    conjunto(s, t + QStringLiteral(".emp"));
    s << QStringLiteral(" AND ") << t << QStringLiteral(".ano = ") << ligado(c.ano) << QStringLiteral(" AND ") << t
      << QStringLiteral(".apli = ") << ligado(c.apli);
    periodoMensual(s, t, c);
    s << QStringLiteral(" GROUP BY ") << t << QStringLiteral(".cif, ") << nombre << QStringLiteral(", dircon.dir_pf, dircon.dir_ape1, ")
      << t << QStringLiteral(".per, ") << t << QStringLiteral(".mensu");
    // The test is on the sum, not on each return: 300 and -100 for one NIF are listed as 200.
    if (!c.negativos)
        s << QStringLiteral(" HAVING SUM(") << t << QStringLiteral(".ingre) > 0");
    // Grouping by NIF gives one company row each, so the join cannot repeat a sum. The highest
    // empcod stands for the NIF.
    s << QStringLiteral(") Mode INNER JOIN (SELECT empresas.empcif AS EmpCif, MAX(empresas.empcod) AS EmpCod, "
                        "MAX(empresas.iban2) AS iban2 FROM ")
      << empresas << QStringLiteral(" empresas WHERE");
    conjunto(s, QStringLiteral("CAST(empresas.empcod AS INTEGER)"));
    // The join is an inner one, so a NIF with no company left after these filters disappears from
    // the listing.
    s << QStringLiteral(" AND empresas.empmat110 IN ('S', 'N') AND empresas.regimen = ") << ligado(Mmain::Valores().Regimen)
      << SqlCatalogo::Permisos(QStringLiteral("empresas.empcod"))
      << QStringLiteral(" GROUP BY empresas.empcif) Empre ON Mode.cif = Empre.EmpCif");
    return s;
}

} // namespace

QStringList Modelos(const QString &apli)
{
    QStringList r{QStringLiteral("Todos")};
    for (const ModeloFiscal *m : CatalogoModelos::DePago(apli))
        r << QStringLiteral("Modelo ") + m->codigo;
    return r;
}

QString ModeloDeEntrada(const QString &entrada)
{
    // 7 is the length of "Modelo " with its space, so "Modelo 111" gives "111".
    return entrada.startsWith(QLatin1String("Modelo "), Qt::CaseInsensitive) ? entrada.mid(7).trimmed() : QString();
}

bool ConMeses(const QString &modelo)
{
    const ModeloFiscal *m = modelo.isEmpty() ? nullptr : RegistroModelos::Busca(modelo);
    return m && (m->periodos & Periodos::Mensual);
}

QStringList EntradasPeriodo()
{
    // Comprueba works from the position in this list: 0 to 3 are quarters, 4 to 15 months.
    // Changing the order or the length means changing its arithmetic.
    return {QStringLiteral("1. Trimestre"), QStringLiteral("2. Trimestre"), QStringLiteral("3. Trimestre"),
            QStringLiteral("4. Trimestre"), QStringLiteral("Enero"),        QStringLiteral("Febrero"),
            QStringLiteral("Marzo"),        QStringLiteral("Abril"),        QStringLiteral("Mayo"),
            QStringLiteral("Junio"),        QStringLiteral("Julio"),        QStringLiteral("Agosto"),
            QStringLiteral("Septiembre"),   QStringLiteral("Octubre"),      QStringLiteral("Noviembre"),
            QStringLiteral("Diciembre")};
}

// Returns the period error or whatever LeeRango reports. On a period error desde and hasta are
// left untouched, so the outputs are usable only after success.
QString Comprueba(const OpcionesNrc &o, int &periodo, bool &mensual, long &desde, long &hasta)
{
    if (ConMeses(o.modelo)) {
        if (o.entradaPeriodo < 0 || o.entradaPeriodo > 15)
            return kPeriodoNoValido;
        mensual = o.entradaPeriodo >= 4;
        // Position 2 gives quarter 3; position 4 gives month 1 and position 15 gives month 12.
        periodo = mensual ? o.entradaPeriodo - 3 : o.entradaPeriodo + 1;
    } else {
        mensual = false;
        bool ok = false;
        periodo = o.trimestre.trimmed().toInt(&ok);
        // ok is needed because toInt returns 0 on text that is not a number; a blank quarter is
        // rejected here too.
        if (!ok || periodo < 1 || periodo > 4)
            return kPeriodoNoValido;
    }
    return SalidaListado::LeeRango(o.empresaInicial, o.empresaFinal, desde, hasta);
}

// Takes the values Comprueba produced. An empty o.modelo means every payment model of the
// application, in the order DePago gives them.
Sentencia Sentencia_(const OpcionesNrc &o, int periodo, bool mensual, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    const Contexto c{v.Apli, Edition::actual().ano(), desde, hasta, periodo, mensual, o.modelo.isEmpty(), o.negativos,
                     SqlCatalogo::PresentadorPrograma(v.Apli == QLatin1String("N"))};
    Sentencia s;
    bool hay = false;
    for (const ModeloFiscal *m : CatalogoModelos::DePago(v.Apli)) {
        if (!c.todos && m->codigo.compare(o.modelo, Qt::CaseInsensitive) != 0)
            continue;
        // Under "Todos" the second quarter has no payment period.
        if (c.todos && CatalogoModelos::ReglaDe(*m) == CatalogoModelos::Regla::Pagos && pagoDelTrimestre(periodo) == 0)
            continue;
        // Payroll is decided first, whatever totals table the model has; elsewhere an empty
        // TablaTotales selects the per-return query. hay records that a part has been added.
        SalidaListado::AnadeParte(s, v.Apli == QLatin1String("N") ? parteNomina(*m, c)
                                     : CatalogoModelos::TablaTotales(m->codigo).isEmpty() ? parteModelo(*m, c)
                                                                                            : parteContribuyente(*m, c),
                                  hay);
    }
    // When no model matches, the statement must still be valid SQL, so it returns a cif column and
    // no rows.
    if (!hay)
        s << QStringLiteral("SELECT '' AS cif WHERE 1 = 0");
    return s;
}

int Formulas()
{
    SalidaListado::PonFormulas({});
    ListasInforme &l = Mmain::Informes();
    // Counted after PonFormulas and before the year is added, so QuitaFormulas removes the year
    // and whatever was added later, but not what PonFormulas left.
    const int antes = int(l.FormulasInforme.size());
    l.anadeFormula(QStringLiteral("Ano"), Valor(QString::number(Edition::actual().ano())));
    return antes;
}

// Takes the count returned by Formulas. Names and values are parallel lists, so each step removes
// the last of both to keep them aligned; nothing happens if the list is already that short.
void QuitaFormulas(int antes)
{
    ListasInforme &l = Mmain::Informes();
    while (l.FormulasInforme.size() > antes) {
        l.FormulasInforme.removeLast();
        l.ValoresFormulas.removeLast();
    }
}

}
