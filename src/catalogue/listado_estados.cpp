/*
 * Builds the listing of the states of one model's returns over a range of companies, for the
 * current application and year, together with the template, formulas and total columns that print
 * it. Comprueba comes first, as it checks the options and fills the range the other calls take.
 * Sentencia_ then gives either the normal listing or the summary by payment period, and
 * SentenciaDatos adapts the normal one for the data view. Application, regime and year are read
 * afresh from Mmain::Valores() and Edition::actual() on each call, so they must not change between
 * the calls for one listing.
 */
#include "catalogue/listado_estados.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/salida_listado.h"
#include "common/sql_catalogo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <QDir>
#include <QFileInfo>

namespace ListadoEstados {

namespace {

QString connModelos() { return Mmain::Valores().ConnModelos; }

// Gives null for an unknown model, so callers test the pointer before using it.
const ModeloFiscal *modelo(const OpcionesEstados &o) { return RegistroModelos::Busca(o.modelo); }

// The name carries no catalog prefix, so the connection must find the table by its bare name. That
// same name also qualifies the columns in the outer queries.
QString tabla(const ModeloFiscal &m) { return IdentificadorSeguro(m.tabla.toLower()); }

bool mensual(const OpcionesEstados &o) { return o.modalidad == QLatin1String("Mensual"); }
bool anual(const OpcionesEstados &o) { return o.modalidad == QLatin1String("Anual"); }

QString estado(const QString &elegido)
{
    if (elegido == QLatin1String("Listados")) return QStringLiteral("L");
    if (elegido == QStringLiteral("Telemáticos")) return QStringLiteral("T");
    if (elegido == QLatin1String("Generados")) return QStringLiteral("G");
    // Any other choice gives an empty string, which condicionEstado takes as no filter.
    return QString();
}

// The company, application, year (and regime) of the returns, the companies the user may use.
void comunes(Sentencia &s, const QString &t, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    // This opens the WHERE, so it must come before periodo and condicionEstado, whose conditions
    // begin with AND. The parameters are bound as the text is written, which keeps the two in
    // step.
    s << QStringLiteral(" WHERE ") << t << QStringLiteral(".emp BETWEEN ") << ligado(qint64(desde))
      << QStringLiteral(" AND ") << ligado(qint64(hasta)) << QStringLiteral(" AND ") << t << QStringLiteral(".apli = ")
      << ligado(v.Apli) << QStringLiteral(" AND ") << t << QStringLiteral(".ano = ") << ligado(Edition::actual().ano())
      << SqlCatalogo::Permisos(t + QStringLiteral(".emp"));
    // The regime separates returns only in application "N"; elsewhere the column is not mentioned.
    if (v.Apli == QLatin1String("N"))
        s << QStringLiteral(" AND ") << t << QStringLiteral(".reg = ") << ligado(v.Regimen);
}

// The period (and period kind) of the returns of table t.
void periodo(Sentencia &s, const ModeloFiscal &m, const OpcionesEstados &o, const QString &t, bool conClase)
{
    if (anual(o)) {
        // The annual return: period 0 and kind "A".
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = 0");
        if (conClase)
            s << QStringLiteral(" AND ") << t << QStringLiteral(".mensu = 'A'");
        // Leaving here keeps o.periodo out of the query, since an annual return is found by its
        // period 0.
        return;
    }
    // A model with nothing but an annual period gets no condition on per.
    if (MuestraPeriodo(m, o.modalidad))
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(o.periodo);
    // Monthly asks for anything but 'T', so other kinds pass too. A null kind fails both
    // comparisons.
    if (conClase)
        s << QStringLiteral(" AND ") << t << (mensual(o) ? QStringLiteral(".mensu <> 'T'") : QStringLiteral(".mensu = 'T'"));
}

void condicionEstado(Sentencia &s, const OpcionesEstados &o, const QString &t)
{
    const QString e = estado(o.estado);
    if (!e.isEmpty())
        s << QStringLiteral(" AND ") << t << QStringLiteral(".list = ") << ligado(e);
}

QString nombreCuenta(const QString &apli, bool banco)
{
    if (apli == QLatin1String("N"))
        return banco ? QStringLiteral("empresas.empban2") : QStringLiteral("empresas.empcta2");
    return banco ? QStringLiteral("empconta.emp_ban2") : QStringLiteral("empconta.emp_cta2");
}

Sentencia normal(const ModeloFiscal &m, const OpcionesEstados &o, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString t = tabla(m);
    const bool kex = v.Apli == QLatin1String("O");
    // The declarants list applies just to models with both monthly and annual returns; for others
    // the option is ignored.
    const bool declarantes = o.soloDeclarantes && ConAnual(m);
    const CatalogoModelos::ImportesListado imp = CatalogoModelos::Importes(m.codigo);
    const QString cia = QStringLiteral("empconta.emp_cia");
    Sentencia s;
    // Clave and Dhc are cut from emp_cia in application "O" and are empty text elsewhere, so the
    // template finds the same columns in any application.
    s << QStringLiteral("SELECT DISTINCT ") << t << QStringLiteral(".emp AS Cod, ") << t << QStringLiteral(".cif AS Cif, ")
      << (kex ? SqlCatalogo::Derecha(cia, 7) : QStringLiteral("''")) << QStringLiteral(" AS Clave, ")
      << SqlCatalogo::NombreJunto(QStringLiteral("dircon")) << QStringLiteral(" AS Nombre, ")
      << (kex ? SqlCatalogo::Izquierda(cia, 13) : QStringLiteral("''")) << QStringLiteral(" AS Dhc, ");
    // The bank and account are blanked, not removed, to keep the position of the columns that
    // follow; ColumnasSuma depends on it.
    if (declarantes || imp.sinCuenta)
        s << QStringLiteral("'' AS Banco, '' AS Cuenta, ");
    else
        s << nombreCuenta(v.Apli, true) << QStringLiteral(" AS Banco, ") << nombreCuenta(v.Apli, false)
          << QStringLiteral(" AS Cuenta, ");
    // With both amounts fixed at 0, rows of a company that differed just in their amounts become
    // equal and DISTINCT leaves one of them.
    if (declarantes)
        s << QStringLiteral("0 AS Base, 0 AS Importe, ");
    else
        s << SqlCatalogo::ConColumnas(imp.base, t, connModelos()) << QStringLiteral(" AS Base, ")
          << SqlCatalogo::ConColumnas(imp.importe, t, connModelos()) << QStringLiteral(" AS Importe, ");
    s << t << QStringLiteral(".list AS Estado");
    // For model 349 the column is b349_cod. COALESCE turns a null into 999999, so nulls and rows
    // holding that number are both left out of the count. It covers the company's whole year,
    // whatever period is being listed.
    if (ConDeclarados(m)) {
        const QString parte = QStringLiteral("b%1_cod").arg(m.codigo.toLower());
        s << QStringLiteral(", (SELECT COUNT(*) FROM ") << t << QStringLiteral(" d WHERE d.emp = ") << t
          << QStringLiteral(".emp AND d.apli = ") << ligado(v.Apli) << QStringLiteral(" AND d.ano = ")
          << ligado(Edition::actual().ano()) << QStringLiteral(" AND COALESCE(d.") << parte
          << QStringLiteral(", 999999) <> 999999) AS NumDeclarados");
    }
    s << QStringLiteral(" FROM ") << t << SqlCatalogo::JoinEmpresas(t, v.Apli) << SqlCatalogo::JoinDircon(t);
    comunes(s, t, desde, hasta);
    // The period kind is a condition of the monthly and quarterly returns; the
    // declarants list of 349 asks it too.
    const bool conClase = (ConModalidad(m) && !ConAnual(m)) || declarantes;
    periodo(s, m, o, t, conClase);
    if (declarantes) {
        // Keeps the companies with at least one row in the asked period whose b349_pais is not
        // 'XX'; a null there does not qualify. The period conditions are repeated on alias x
        // because the subselect reads the table on its own. The column is named outright, so this
        // option needs a model whose table has it.
        s << QStringLiteral(" AND ") << t << QStringLiteral(".emp IN (SELECT x.emp FROM ") << t
          << QStringLiteral(" x WHERE x.ano = ") << ligado(Edition::actual().ano()) << QStringLiteral(" AND x.apli = ")
          << ligado(v.Apli);
        periodo(s, m, o, QStringLiteral("x"), true);
        s << QStringLiteral(" AND x.b349_pais <> 'XX')");
    }
    condicionEstado(s, o, t);
    s << QStringLiteral(" ORDER BY Cod");
    return s;
}

Sentencia resumen(const ModeloFiscal &m, const OpcionesEstados &o, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString t = tabla(m);
    auto col = [&](const QString &c) { return SqlCatalogo::ConColumnas(c, t, connModelos()); };
    // Chooses the column by the company's emp_m202, with 0 for any other value. For Resultado, 'A'
    // gives 0, 'B' gives c09 and 'C' gives c13.
    auto porTipo = [&](const QString &a, const QString &b, const QString &c) {
        return QStringLiteral("CASE empconta.emp_m202 WHEN 'A' THEN %1 WHEN 'B' THEN %2 WHEN 'C' THEN %3 ELSE 0 END")
            .arg(col(a), col(b), col(c));
    };
    // Kept in a variable because the main query and the joins of the earlier periods must work out
    // the amount in the same way.
    const QString aIngresar = porTipo(QStringLiteral("c03"), QStringLiteral("c19"), QStringLiteral("c19"));
    // The amounts to pay of the earlier payment periods; none for the later ones.
    QStringList anteriores;
    // The three columns are always present, so the template does not vary. For period 3 they are
    // Per1.Ing, Per2.Ing and NULL AS IngPer3; for period 1 all three are NULL.
    for (int n = 1; n <= 3; ++n)
        anteriores << (n < o.periodo ? QStringLiteral("Per%1.Ing AS IngPer%1") : QStringLiteral("NULL AS IngPer%1")).arg(n);
    Sentencia s;
    // Cif, Nombre and the rest need no prefix, because the joined Per subselects expose just emp
    // and Ing.
    s << QStringLiteral("SELECT res.Cod, Cif, Clave, Nombre, Estado, Tipo, BasePagFrac, Resto, PorcPagFrac, PorcResto, "
                        "Resultado, AIngresar, ")
      << anteriores.join(QStringLiteral(", ")) << QStringLiteral(" FROM (SELECT ")
      << t << QStringLiteral(".emp AS Cod, ") << t << QStringLiteral(".cif AS Cif, '' AS Clave, ")
      << SqlCatalogo::NombreJunto(QStringLiteral("dircon")) << QStringLiteral(" AS Nombre, ") << t
      << QStringLiteral(".list AS Estado, CASE empconta.emp_m202 WHEN 'A' THEN 'A - Articulo 45.2 LIS' "
                        "WHEN 'B' THEN 'B1 - Art. 45.3 LIS (Caso General)' "
                        "WHEN 'C' THEN 'B2 - Art. 45.3 LIS (Casos Especiales)' ELSE '' END AS Tipo, ")
      << porTipo(QStringLiteral("c01"), QStringLiteral("c07"), QStringLiteral("hasta")) << QStringLiteral(" AS BasePagFrac, ")
      << porTipo(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("resto")) << QStringLiteral(" AS Resto, ")
      << porTipo(QStringLiteral("0"), QStringLiteral("c08"), QStringLiteral("por1")) << QStringLiteral(" AS PorcPagFrac, ")
      << porTipo(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("por2")) << QStringLiteral(" AS PorcResto, ")
      << porTipo(QStringLiteral("0"), QStringLiteral("c09"), QStringLiteral("c13")) << QStringLiteral(" AS Resultado, ")
      << aIngresar << QStringLiteral(" AS AIngresar FROM ") << t << SqlCatalogo::JoinEmpresas(t, v.Apli)
      << SqlCatalogo::JoinDircon(t);
    comunes(s, t, desde, hasta);
    s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(o.periodo);
    // The state filter touches the asked period alone; the earlier amounts appear whatever the
    // state of their returns.
    condicionEstado(s, o, t);
    s << QStringLiteral(") res");
    // The bounds must match those of the column list above, or a column would name a Per that was
    // never joined. For period 3 this joins Per1 and Per2. A company with no return in an earlier
    // period stays in the list with a NULL amount.
    for (int n = 1; n < o.periodo && n <= 3; ++n) {
        s << QStringLiteral(" LEFT JOIN (SELECT ") << t << QStringLiteral(".emp AS emp, ") << aIngresar
          << QStringLiteral(" AS Ing FROM ") << t << SqlCatalogo::JoinEmpresas(t, v.Apli);
        comunes(s, t, desde, hasta);
        s << QStringLiteral(" AND ") << t << QStringLiteral(".per = ") << ligado(n)
          << QStringLiteral(") Per%1 ON res.Cod = Per%1.emp").arg(n);
    }
    s << QStringLiteral(" ORDER BY res.Cod");
    return s;
}

} // namespace

bool ConModalidad(const ModeloFiscal &m) { return (m.periodos & Periodos::Mensual) != 0; }
// A purely annual model does not count here: the monthly flag is required as well.
bool ConAnual(const ModeloFiscal &m) { return ConModalidad(m) && (m.periodos & Periodos::Anual) != 0; }

bool ConDeclarados(const ModeloFiscal &m)
{
    // Asks the table itself, so the answer follows the installed columns and not the model's
    // registry entry.
    return SqlCatalogo::TieneColumna(tabla(m), QStringLiteral("b%1_cod").arg(m.codigo.toLower()), connModelos());
}

bool MuestraPeriodo(const ModeloFiscal &m, const QString &modalidad)
{
    // Equality, not a bit test: only a model whose sole period is the annual one is meant. One
    // that also has months hides the period just while "Anual" is chosen.
    if (m.periodos == Periodos::Anual)
        return false;
    return !(ConAnual(m) && modalidad == QLatin1String("Anual"));
}

int LimitePeriodo(const ModeloFiscal &m, const QString &modalidad)
{
    // Payment periods are tested first, so such a model has a limit of 3 whatever the modality;
    // otherwise it is 12 for months and 4 for quarters.
    if (m.periodos & Periodos::Pago)
        return 3;
    return ConModalidad(m) && modalidad == QLatin1String("Mensual") ? 12 : 4;
}

QString EtiquetaPeriodo(const ModeloFiscal &m, const QString &modalidad)
{
    // The tests follow the order of LimitePeriodo, so that the label and the accepted range speak
    // of the same kind of period.
    if (m.periodos & Periodos::Pago)
        return QStringLiteral("Periodo a Comprobar.........");
    return ConModalidad(m) && modalidad == QLatin1String("Mensual") ? QStringLiteral("Mes a Comprobar..............")
                                                                    : QStringLiteral("Trimestre a Comprobar.....");
}

QString Comprueba(const OpcionesEstados &o, long &desde, long &hasta)
{
    // The first failed check returns its message, and desde and hasta stay untouched until
    // LeeRango receives them. A model without a table is refused here, before its empty name could
    // reach the SQL.
    const ModeloFiscal *m = modelo(o);
    if (!m || m->tabla.isEmpty())
        return QStringLiteral("Opción pendiente de instalar: ") + o.modelo;
    // Month 12 passes with "Mensual", while 5 is refused for a quarter. The summary is excluded
    // because it has its own range below.
    if (!o.resumen && MuestraPeriodo(*m, o.modalidad) && (o.periodo < 1 || o.periodo > LimitePeriodo(*m, o.modalidad)))
        return QStringLiteral("Debe seleccionar un trimestre válido");
    // The summary works with three payment periods, so its limit does not depend on the model.
    if (o.resumen && (o.periodo < 1 || o.periodo > 3))
        return QStringLiteral("Debe seleccionar un trimestre válido");
    return SalidaListado::LeeRango(o.empresaInicial, o.empresaFinal, desde, hasta);
}

Sentencia Sentencia_(const OpcionesEstados &o, long desde, long hasta)
{
    const ModeloFiscal *m = modelo(o);
    // An unknown model gives an empty statement; Comprueba has already refused it with a message.
    if (!m)
        return Sentencia();
    return o.resumen ? resumen(*m, o, desde, hasta) : normal(*m, o, desde, hasta);
}

QString Plantilla(const OpcionesEstados &o)
{
    if (o.resumen)
        return QStringLiteral("lRes202.rpt");
    const ModeloFiscal *m = modelo(o);
    // The choice uses the same test that adds NumDeclarados in normal, so this template and that
    // column go together.
    return m && ConDeclarados(*m) ? QStringLiteral("lcompmodS13Anu.rpt") : QStringLiteral("lcompmodS10.rpt");
}

void Formulas(const OpcionesEstados &o, long desde, long hasta)
{
    const ModeloFiscal *m = modelo(o);
    // Where no period is shown, the formula Trimestre carries the year instead. For month 5 it
    // holds "5", and trinom reads "Mes: ".
    const bool sinPeriodo = !m || !MuestraPeriodo(*m, o.modalidad);
    const bool mes = m && ConModalidad(*m) && mensual(o);
    QList<QPair<QString, Valor>> f{
        {QStringLiteral("desglose"), Valor(o.desglose ? QStringLiteral("S") : QStringLiteral("N"))},
        {QStringLiteral("emp1"), Valor(QString::number(desde))},
        {QStringLiteral("emp2"), Valor(QString::number(hasta))},
        {QStringLiteral("mode"), Valor(o.modelo)},
        {QStringLiteral("Trimestre"), Valor(QString::number(sinPeriodo ? Edition::actual().ano() : o.periodo))},
        {QStringLiteral("trinom"), Valor(mes ? QStringLiteral("Mes: ") : QStringLiteral("Trimestre: "))},
        // The base column only for the models that have one, as in the data view.
        {QStringLiteral("Colbase"), Valor(CatalogoModelos::Importes(o.modelo).base != QLatin1String("0") ? QStringLiteral("S")
                                                                                                       : QStringLiteral("N"))},
    };
    // Cla is sent only when its conditions hold, including the file cia.con in the program folder;
    // otherwise it is omitted, not set to "N".
    if (!o.resumen && m && Mmain::Valores().Apli == QLatin1String("O") && ConDeclarados(*m)
        && QFileInfo::exists(QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("cia.con"))))
        f << qMakePair(QStringLiteral("Cla"), Valor(QStringLiteral("S")));
    SalidaListado::PonFormulas(f);
}

Sentencia SentenciaDatos(const OpcionesEstados &o, const Sentencia &listado)
{
    const ModeloFiscal *m = modelo(o);
    // With a Base column, or in the summary, the statement needs no change.
    if (o.resumen || !m || CatalogoModelos::Importes(o.modelo).base != QLatin1String("0"))
        return listado;
    // Wraps the listing to leave out Base. NumDeclarados can be named only where normal produced
    // it, hence the same test. The order is asked again outside, because SQL does not promise to
    // keep that of a subselect.
    Sentencia s;
    s << QStringLiteral("SELECT q.Cod, q.Cif, q.Clave, q.Nombre, q.Dhc, q.Banco, q.Cuenta, q.Importe, q.Estado")
      << (ConDeclarados(*m) ? QStringLiteral(", q.NumDeclarados") : QString()) << QStringLiteral(" FROM (");
    s.sql += listado.sql;
    s.parametros += listado.parametros;
    s << QStringLiteral(") q ORDER BY q.Cod");
    return s;
}

QString ColumnasSuma(const OpcionesEstados &o)
{
    // Positions count from zero in the SELECT of normal: Cod is 0, Cuenta 6, Base 7 and Importe 8.
    // Once SentenciaDatos drops Base, Importe moves to 7. A change to those column lists has to be
    // carried here.
    return CatalogoModelos::Importes(o.modelo).base != QLatin1String("0") ? QStringLiteral("7,8") : QStringLiteral("7");
}

}
