/*
 * Builds the one SELECT behind the list of returns filed on paper. Sentencia_ gathers the shared
 * values in a Contexto, walks the payment models of the application and has one of three builders
 * write a part for each: per company, per taxpayer or per payroll NIF. The parts are joined with
 * UNION ALL, which matches columns by position, so each builder must give the same columns in the
 * same order: cif, ingreso, nomemp, banco, ofic, cta, modelo, empcod, per and then the presenter.
 * Comprueba belongs before Sentencia_, which does not check the choices again.
 */
#include "catalogue/relacion_papel.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/salida_listado.h"
#include "common/sql_catalogo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <QRegularExpression>

namespace RelacionPapel {

namespace {

// What the parts have in common, read once per statement. Sentencia_ fills it by position, so a
// new or moved field must be changed there too. An empty banco means no bank filter.
struct Contexto {
    QString apli;
    int ano;
    QDate desde, hasta;
    QString banco;
    SqlCatalogo::Presentador pres;
};

// A table name cannot be a bound value, so it goes into the SQL text, in lower case and through
// IdentificadorSeguro.
QString tabla(const ModeloFiscal &m) { return IdentificadorSeguro(m.tabla.toLower()); }

// Joins the two stored pieces of an account into one expression. COALESCE turns a null piece into
// empty text; a null would otherwise make the whole account null. A company with one piece missing
// then simply falls short of the 20 characters that condicionCuenta asks for.
QString cuenta(const QString &banco, const QString &resto)
{
    return QStringLiteral("(COALESCE(%1, '') || COALESCE(%2, ''))").arg(banco, resto);
}

// Bank, office and account of a 20-digit account, and the presenter.
void columnasCuenta(Sentencia &s, const QString &cta)
{
    // The cuts cover the 20 digits without gaps: 1 to 4, 5 to 8 and 9 to 20. The text ends in a
    // comma, so the caller must write another column straight after it.
    s << QStringLiteral("SUBSTR(") << cta << QStringLiteral(", 1, 4) AS banco, SUBSTR(") << cta
      << QStringLiteral(", 5, 4) AS ofic, SUBSTR(") << cta << QStringLiteral(", 9, 12) AS cta, ");
}

void presentador(Sentencia &s, const Contexto &c) { SqlCatalogo::ColumnasPresentador(s, c.pres); }

// The account is 20 digits and, when a bank was typed, begins with it.
void condicionCuenta(Sentencia &s, const QString &cta, const Contexto &c)
{
    // Starts with AND, so a condition must already stand in the WHERE. The typed bank is compared
    // over its own length: "1234" tests the first 4 digits, "12345678" the first 8. Leading zeros
    // count, so "12" does not find an account that begins with "0012".
    s << QStringLiteral(" AND LENGTH(") << cta << QStringLiteral(") = 20");
    if (!c.banco.isEmpty())
        s << QStringLiteral(" AND SUBSTR(") << cta << QStringLiteral(", 1, %1) = ").arg(c.banco.size()) << ligado(c.banco);
}

// Returns of the year and application listed on paper between the dates.
void presentadas(Sentencia &s, const QString &t, const Contexto &c)
{
    // Writes no leading AND, so it comes first after WHERE. The prefix t can be the table or an
    // alias, which lets parteContribuyente use the same four conditions on x. BETWEEN takes in
    // both end days and finds nothing when desde is later than hasta.
    s << t << QStringLiteral(".ano = ") << ligado(c.ano) << QStringLiteral(" AND ") << t << QStringLiteral(".apli = ")
      << ligado(c.apli) << QStringLiteral(" AND ") << t << QStringLiteral(".list = 'L' AND ") << t
      << QStringLiteral(".fecpres BETWEEN ") << ligado(c.desde) << QStringLiteral(" AND ") << ligado(c.hasta);
}

// The company's flag of the model; a model that names none there keeps every company.
QString marca(const ModeloFiscal &m, const QString &prefijo, const QString &apli)
{
    // The result is always a complete condition, since callers put AND in front of it; that is why
    // a model without a flag gives "1 = 1" and not empty text. For a model with modality, a flag
    // other than "N" counts as marked and null is read as "N". For the rest only "S" passes, and
    // null fails the comparison.
    const QString columna = CatalogoModelos::CampoMarca(m.codigo, apli);
    if (columna.isEmpty())
        return QStringLiteral("1 = 1");
    const QString campo = prefijo + QLatin1Char('.') + columna;
    return CatalogoModelos::MarcaConModalidad(m.codigo) ? QStringLiteral("COALESCE(%1, 'N') <> 'N'").arg(campo)
                                                        : campo + QStringLiteral(" = 'S'");
}

// 115, 123, 202, 303 (and 111) of the accounting program, or of Kex by branch.
Sentencia parteEmpresa(const ModeloFiscal &m, const Contexto &c, bool ramas)
{
    // One row per return, with the amount worked out from the return itself and the account taken
    // from the company. With ramas the flag is read from the branch row, so JoinRamas has to be in
    // the FROM; without it the flag comes from empconta.
    const QString t = tabla(m);
    const QString cta = cuenta(QStringLiteral("empconta.emp_ban2"), QStringLiteral("empconta.emp_cta2"));
    Sentencia s;
    s << QStringLiteral("SELECT ") << t << QStringLiteral(".cif AS cif, ")
      << SqlCatalogo::ConColumnas(CatalogoModelos::ImportePago(m.codigo), t, Mmain::Valores().ConnModelos)
      << QStringLiteral(" AS ingreso, ") << SqlCatalogo::NombreRecortado(QStringLiteral("dircon")) << QStringLiteral(" AS nomemp, ");
    columnasCuenta(s, cta);
    s << ModSQL::Texto(m.codigo) << QStringLiteral(" AS modelo, ") << t << QStringLiteral(".emp AS empcod, ") << t
      << QStringLiteral(".per AS per");
    presentador(s, c);
    s << QStringLiteral(" FROM ") << t << SqlCatalogo::JoinEmpresas(t, c.apli);
    if (ramas)
        s << SqlCatalogo::JoinRamas(t);
    // A LEFT JOIN, so a return whose address record is missing stays in the list. The address
    // number is part of the key because one NIF can have several addresses.
    s << QStringLiteral(" LEFT JOIN zavoruzadi.dircon dircon ON ") << t << QStringLiteral(".cif = dircon.dir_nif AND ") << t
      << QStringLiteral(".ndir = dircon.dir_ndir WHERE ");
    presentadas(s, t, c);
    condicionCuenta(s, cta, c);
    s << QStringLiteral(" AND ") << (ramas ? marca(m, QStringLiteral("ramas"), QStringLiteral("O"))
                                           : marca(m, QStringLiteral("empconta"), QStringLiteral("C")))
      << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
    return s;
}

// 130 (and 131 of Kex): each taxpayer's quarter total, own returns and co-owners' shares.
Sentencia parteContribuyente(const ModeloFiscal &m, const Contexto &c, bool ramas)
{
    // The amount is that of the totals row r, not of the return. Several returns of one taxpayer
    // can therefore meet the same totals row and repeat its amount, which the outer GROUP BY folds
    // back: two companies with a quarter total of 300 give two rows of 300 inside and one row of
    // 300 outside, never 600.
    const QString t = tabla(m);
    const QString r = QStringLiteral("modelos.") + IdentificadorSeguro(CatalogoModelos::TablaTotales(m.codigo).toLower());
    const QString flag = ramas ? marca(m, QStringLiteral("ramas"), QStringLiteral("O"))
                               : marca(m, QStringLiteral("empconta"), QStringLiteral("C"));
    const QString nombre = SqlCatalogo::NombreRecortado(QStringLiteral("dircon"));
    // The taxpayer is the dni of the totals row when it has one, otherwise its cif.
    const QString contribuyente = QStringLiteral("COALESCE(NULLIF(r.dni, ''), r.cif)");
    Sentencia s;
    s << QStringLiteral("SELECT u.cif, u.ingreso, u.nomemp, MAX(u.banco) AS banco, MAX(u.ofic) AS ofic, MAX(u.cta) AS cta, "
                        "u.modelo, MAX(u.empcod) AS empcod, u.per, u.nompres, u.telpres FROM (");
    // The first pass takes the returns without dni, with the company's account; the second takes
    // the co-owners, with the account kept in comuneros. Both passes write the same columns, as
    // the UNION ALL needs.
    for (int parte = 0; parte < 2; ++parte) {
        const bool comunero = parte == 1;
        const QString cta = comunero ? cuenta(QStringLiteral("c.com_ban"), QStringLiteral("c.com_cta"))
                                     : cuenta(QStringLiteral("empconta.emp_ban2"), QStringLiteral("empconta.emp_cta2"));
        if (comunero)
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT ") << contribuyente << QStringLiteral(" AS cif, r.ingre AS ingreso, ") << nombre
          << QStringLiteral(" AS nomemp, ");
        columnasCuenta(s, cta);
        // A co-owner's row carries company 0. As the outer query takes MAX(empcod), a real code
        // wins when both kinds of row fall in one group: 0 and 12 give 12.
        s << ModSQL::Texto(m.codigo) << QStringLiteral(" AS modelo, ")
          << (comunero ? QStringLiteral("0") : t + QStringLiteral(".emp")) << QStringLiteral(" AS empcod, r.per AS per");
        presentador(s, c);
        s << QStringLiteral(" FROM ") << t << QStringLiteral(" INNER JOIN ") << r << QStringLiteral(" r ON r.ano = ") << t
          << QStringLiteral(".ano AND r.apli = ") << t << QStringLiteral(".apli AND ")
          << (comunero ? QStringLiteral("r.dni = ") + t + QStringLiteral(".dni") : QStringLiteral("r.cif = ") + t + QStringLiteral(".cif"))
          << QStringLiteral(" AND r.per = ") << t << QStringLiteral(".per") << SqlCatalogo::JoinEmpresas(t, c.apli);
        if (ramas)
            s << SqlCatalogo::JoinRamas(t);
        // These are inner joins: a co-owner without a comuneros row for this company, application
        // and address has no account to show and drops out. The name is looked up by the
        // co-owner's dni and ndni, not by the company's cif.
        if (comunero)
            s << QStringLiteral(" INNER JOIN zavoruzadi.comuneros c ON c.com_emp = ") << t << QStringLiteral(".emp AND c.apli = ")
              << t << QStringLiteral(".apli AND c.com_nif = ") << t << QStringLiteral(".dni AND c.com_ndir = ") << t
              << QStringLiteral(".ndni INNER JOIN zavoruzadi.dircon dircon ON ") << t << QStringLiteral(".dni = dircon.dir_nif AND ")
              << t << QStringLiteral(".ndni = dircon.dir_ndir");
        else
            s << SqlCatalogo::JoinDircon(t);
        s << QStringLiteral(" WHERE ");
        presentadas(s, t, c);
        // Null and blank dni both mean the company's own return. Without this, co-owners' returns
        // would enter the first pass too.
        if (!comunero)
            s << QStringLiteral(" AND COALESCE(") << t << QStringLiteral(".dni, '') = ''");
        condicionCuenta(s, cta, c);
        s << QStringLiteral(" AND ") << flag << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
        if (comunero) {
            // Keeps the taxpayers that appear, within the same dates, as the dni of a return whose
            // cif is another. presentadas binds its values a second time here, so this block must
            // stay at this point of the text for the values to keep their order.
            s << QStringLiteral(" AND ") << contribuyente << QStringLiteral(" IN (SELECT x.dni FROM ") << t << QStringLiteral(" x WHERE ");
            presentadas(s, QStringLiteral("x"), c);
            s << QStringLiteral(" AND x.cif <> x.dni)");
        }
    }
    s << QStringLiteral(") u GROUP BY u.cif, u.nomemp, u.ingreso, u.modelo, u.per, u.nompres, u.telpres");
    return s;
}

// Payroll 111: summed per NIF and period, with the accounts of the NIF's companies.
Sentencia parteNomina(const ModeloFiscal &m, const Contexto &c)
{
    // Sums the returns first and joins the companies afterwards, so the number of companies does
    // not reach the amount: returns of 100 and 50 give 150 on the row of each company joined. A
    // NIF with no company that passes the filter is not listed.
    const QString t = tabla(m);
    const QString empresas = SqlCatalogo::TablaEmpresas(QStringLiteral("N"));
    // Used for the outer companies e and again for x in the search of the lowest code. The two
    // must agree: if company 3 has no full account and company 7 has one, an unfiltered minimum
    // would be 3, which the outer filter drops, and the NIF would vanish from the list.
    auto filtro = [&](Sentencia &s, const QString &e) {
        const QString cta = cuenta(e + QStringLiteral(".empban2"), e + QStringLiteral(".empcta2"));
        s << e << QStringLiteral(".regimen = ") << ligado(Mmain::Valores().Regimen) << QStringLiteral(" AND ") << e
          << QStringLiteral(".emp111 = 'S'");
        condicionCuenta(s, cta, c);
    };
    const QString nombre = QStringLiteral("SUBSTR(LTRIM(%1), 1, 50)").arg(SqlCatalogo::NombreJunto(QStringLiteral("dircon")));
    Sentencia s;
    s << QStringLiteral("SELECT Mode.cif AS cif, Mode.ingreso AS ingreso, Mode.nomemp AS nomemp, ");
    columnasCuenta(s, cuenta(QStringLiteral("Empre.empban2"), QStringLiteral("Empre.empcta2")));
    s << ModSQL::Texto(m.codigo) << QStringLiteral(" AS modelo, CAST(Empre.empcod AS INTEGER) AS empcod, Mode.per AS per");
    presentador(s, c);
    s << QStringLiteral(" FROM (SELECT ") << t << QStringLiteral(".cif AS cif, ") << nombre << QStringLiteral(" AS nomemp, ") << t
      << QStringLiteral(".per AS per, SUM(") << t << QStringLiteral(".ingre) AS ingreso FROM ") << t << SqlCatalogo::JoinDircon(t)
      << QStringLiteral(" WHERE ");
    presentadas(s, t, c);
    // The name is part of the grouping, so returns of one NIF and period under different names
    // stay in separate sums.
    s << QStringLiteral(" GROUP BY ") << t << QStringLiteral(".cif, ") << nombre << QStringLiteral(", ") << t
      << QStringLiteral(".per) Mode INNER JOIN (SELECT e.empcif, e.empcod, e.empban2, e.empcta2 FROM ") << empresas
      << QStringLiteral(" e WHERE ");
    filtro(s, QStringLiteral("e"));
    // Every main company (empmat110 "S"), and of the others of one NIF the lowest code.
    s << SqlCatalogo::Permisos(QStringLiteral("e.empcod"))
      << QStringLiteral(" AND (e.empmat110 = 'S' OR (e.empmat110 = 'N' AND CAST(e.empcod AS INTEGER) = (SELECT "
                        "MIN(CAST(x.empcod AS INTEGER)) FROM ")
      << empresas << QStringLiteral(" x WHERE x.empcif = e.empcif AND x.empmat110 = 'N' AND ");
    filtro(s, QStringLiteral("x"));
    // The four brackets close, in this order, the MIN query, the "N" branch, the choice between
    // "S" and "N", and the Empre subquery.
    s << QStringLiteral(")))) Empre ON Mode.cif = Empre.empcif");
    return s;
}

} // namespace

OpcionesPapel ValoresIniciales(const QDate &hoy)
{
    OpcionesPapel o;
    o.desde = QvaRCom::PrimerDiaMes(hoy);
    o.hasta = hoy;
    return o;
}

QString Comprueba(const OpcionesPapel &o)
{
    // Blank passes and means every bank; nine digits or a letter are refused. The trim matches the
    // one in Sentencia_, so what was checked is what gets bound.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{0,8}$"));
    if (!digitos.match(o.banco.trimmed()).hasMatch())
        return QStringLiteral("Banco no válido: ") + o.banco.trimmed();
    if (!o.desde.isValid() || !o.hasta.isValid())
        return QStringLiteral("Debe indicar las fechas de presentación");
    return QString();
}

Sentencia Sentencia_(const OpcionesPapel &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const Contexto c{v.Apli, Edition::actual().ano(), o.desde, o.hasta, o.banco.trimmed(), SqlCatalogo::PresentadorFamilia()};
    const bool kex = v.Apli == QLatin1String("O");
    Sentencia s;
    s << QStringLiteral("SELECT * FROM (");
    bool hay = false;
    for (const ModeloFiscal *m : CatalogoModelos::DePago(v.Apli)) {
        // A model whose flag the sibling program lacks is left out (ModelosFuera says it).
        if (!CatalogoModelos::MarcaQueFalta(m->codigo, v.Apli).isEmpty())
            continue;
        // Payroll uses parteNomina for all its models. In the other programs the totals table
        // decides: a model without one is listed company by company, a model with one by taxpayer.
        SalidaListado::AnadeParte(s, v.Apli == QLatin1String("N") ? parteNomina(*m, c)
                                     : CatalogoModelos::TablaTotales(m->codigo).isEmpty() ? parteEmpresa(*m, c, kex)
                                                                                            : parteContribuyente(*m, c, kex),
                                  hay);
    }
    if (!hay)
        s << QStringLiteral("SELECT '' AS cif WHERE 1 = 0");
    s << QStringLiteral(") modimp");
    // The order is set outside the union, so it runs across the parts of all the models. Without
    // it the row order is left to the database.
    if (o.ordenEmpresa)
        s << QStringLiteral(" ORDER BY nomemp, modelo");
    return s;
}

// Has to take the same model list as Sentencia_, or the notice would not match what was left out.
QString ModelosFuera()
{
    const QString apli = Mmain::Valores().Apli;
    return CatalogoModelos::AvisoMarcasQueFaltan(CatalogoModelos::DePago(apli), apli);
}

QString Plantilla(const OpcionesPapel &o)
{
    return o.desgloseEntidades ? QStringLiteral("LRelModImpDesEntS.rpt") : QStringLiteral("LRelModImpS.rpt");
}

// PonFormulas empties the report's lists first, so anything put there before this call is lost.
void Formulas(const OpcionesPapel &o)
{
    const QString f = QStringLiteral("dd/MM/yy");
    SalidaListado::PonFormulas(
        {{QStringLiteral("Periodo"),
          Valor(QStringLiteral("del: ") + o.desde.toString(f) + QStringLiteral(" Al ") + o.hasta.toString(f))},
         {QStringLiteral("Colimp"), Valor(ModSQL::ValorCheck(o.columnaImporte, o.etiquetaImporte))}});
}

}
