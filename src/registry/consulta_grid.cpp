/*
 * Composes the grid statements from parts that keep their SQL text and bound values together, so
 * that placeholders and values stay in step however many conditions are added.
 * ContextoGrid::Actual first gathers the session's values; Periodica and PorDeclarado then turn
 * them into a ConsultaSql, using the small text helpers for the pieces they share. The order is
 * held apart from the base and is written only around it, where the result columns can be named.
 */
#include "registry/consulta_grid.h"
#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/permisos.h"
#include "data/valores_programa.h"
#include "registry/clave_declaracion.h"

// ---------------------------------------------------------------- query object

ConsultaSql::ConsultaSql(QString seleccion, ModSQL::Parametros p) : seleccion_{std::move(seleccion), std::move(p)} {}

// An empty condition drops its values as well, which keeps the placeholder count right. Conditions
// are joined without brackets, so one that contains OR must bring its own.
ConsultaSql &ConsultaSql::donde(const QString &condicion, const ModSQL::Parametros &p)
{
    if (!condicion.trimmed().isEmpty())
        donde_.append({condicion.trimmed(), p});
    return *this;
}

// Replaces the earlier list instead of adding to it, as ordena does.
ConsultaSql &ConsultaSql::agrupa(const QString &columnas)
{
    agrupa_ = columnas.trimmed();
    return *this;
}

ConsultaSql &ConsultaSql::teniendo(const QString &condicion, const ModSQL::Parametros &p)
{
    if (!condicion.trimmed().isEmpty())
        teniendo_.append({condicion.trimmed(), p});
    return *this;
}

ConsultaSql &ConsultaSql::ordena(const QString &orden)
{
    orden_ = orden.trimmed();
    return *this;
}

QString ConsultaSql::base() const
{
    auto une = [](const QList<Parte> &partes) {
        QStringList l;
        for (const Parte &p : partes)
            l << p.sql;
        return l.join(QStringLiteral(" AND "));
    };
    QString s = seleccion_.sql.trimmed();
    if (!donde_.isEmpty())
        s += QStringLiteral(" WHERE ") + une(donde_);
    if (!agrupa_.isEmpty())
        s += QStringLiteral(" GROUP BY ") + agrupa_;
    if (!teniendo_.isEmpty())
        s += QStringLiteral(" HAVING ") + une(teniendo_);
    return s;
}

// Follows the order in which base writes the parts: select, WHERE, HAVING. The GROUP BY list has
// no values of its own, so a "?" in it would shift those of the HAVING conditions.
ModSQL::Parametros ConsultaSql::parametros() const
{
    ModSQL::Parametros p = seleccion_.valores;
    for (const Parte &d : donde_)
        p << d.valores;
    for (const Parte &t : teniendo_)
        p << t.valores;
    return p;
}

QString ConsultaSql::texto() const
{
    // With the order outside the sub-select, it can use aliases such as cod and emp, but no column
    // that the base does not select.
    QString s = QStringLiteral("SELECT * FROM (") + base() + QStringLiteral(") k");
    if (!orden_.isEmpty())
        s += QStringLiteral(" ORDER BY ") + orden_;
    return s;
}

// The base goes in whole, so its values still match as long as columnas holds no placeholder. The
// order is not carried over: the caller sets one on the result.
ConsultaSql ConsultaSql::envuelta(const QString &columnas, const QString &alias) const
{
    return ConsultaSql(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM (") + base() + QStringLiteral(") ")
                           + alias,
                       parametros());
}

// ---------------------------------------------------------------- context

ContextoGrid ContextoGrid::Actual()
{
    const ValoresPrograma &v = Mmain::Valores();
    const ClsImpresos &h = Mmain::ImpresosGlobal();
    ContextoGrid c;
    c.ano = Edition::actual().ano();
    c.apli = v.Apli;
    c.regimen = v.Regimen;
    c.nombreEmpresa = v.NombreEmpresaSql.trimmed();
    c.unaEmpresa = h.CargarSoloEmpresa;
    c.empresa = h.EmpresaNumero();
    // A blank period leaves the optional unset, and Periodica then adds no period condition; a
    // typed "0" would count as a period given.
    if (!h.Periodo.trimmed().isEmpty())
        c.periodo = int(ClsImpresos::Val(h.Periodo));
    c.mensual = h.Mensual;
    c.conCsv = !Edition::actual().es2020();
    return c;
}

// ---------------------------------------------------------------- shared pieces

namespace ConsultaGrid {

QString CampoOrden(int columna)
{
    switch (columna) {
    case 0: return QStringLiteral("cod");
    case 1: return QStringLiteral("emp");
    case 2: return QStringLiteral("cif");
    // The empty name is how Periodica tells the default order (-1) from a clicked heading.
    default: return QString();
    }
}

QString Bloqueo(const QString &columna)
{
    return QStringLiteral("CASE WHEN COALESCE(%1,'')='S' THEN 'S' ELSE 'N' END").arg(columna);
}

QString JoinDircon(const QString &tabla)
{
    // As an inner join, it leaves out of the grid a return whose NIF and address number have no
    // entry in dircon.
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dircon ON %1.cif = dircon.dir_nif AND %1.ndir = dircon.dir_ndir ")
        .arg(tabla);
}

QString CondicionPermisos(const QString &columna)
{
    // The filter comes joined to a WHERE already present: its own connective goes.
    QString c = ComunI::FiltroPermisos(columna, true, true).trimmed();
    // "And " is four characters: "And emp = 5" becomes "emp = 5". Left in place, it would double
    // the AND that base writes between conditions.
    if (c.startsWith(QLatin1String("And "), Qt::CaseInsensitive))
        c = c.mid(4).trimmed();
    return c;
}

QString TextoPer() { return QStringLiteral("CAST(per AS VARCHAR(4))"); }

QString DosCifras()
{
    return QStringLiteral("CASE WHEN per < 10 THEN '0' || %1 ELSE %1 END").arg(TextoPer());
}

QString EtiquetaPeriodo()
{
    // A kind other than 'T', null included, takes the two-digit form.
    return QStringLiteral("CASE WHEN mensu = 'T' THEN %1 || 'T' ELSE %2 END").arg(TextoPer(), DosCifras());
}

QString ConCsv(const ContextoGrid &c, const QString &texto) { return c.conCsv ? texto : QString(); }

ConsultaSql Periodica(const ContextoGrid &c, const QString &tabla, const OpcionesPeriodica &o, int orden,
                      bool ascendente)
{
    QString s = QStringLiteral("SELECT ") + tabla + QStringLiteral(".emp AS Cod,") + c.nombreEmpresa
              + QStringLiteral(" AS Emp,cif,per,List,") + (o.importe.isEmpty() ? QStringLiteral("ingre") : o.importe);
    if (o.conMensu)
        s += QStringLiteral(",mensu,") + EtiquetaPeriodo() + QStringLiteral(" AS MiPer");
    s += o.columnas + QStringLiteral(", ") + Bloqueo() + QStringLiteral(" AS Bloqueo") + ConCsv(c, QStringLiteral(", Csv"))
       + QStringLiteral(" FROM ") + tabla + JoinDircon(tabla);
    // The values of the model's own columns go in first, because their placeholders stand in the
    // select list, ahead of those of the WHERE.
    ConsultaSql q(s, o.parametrosColumnas);
    q.donde(QStringLiteral("ano = ?"), {c.ano}).donde(QStringLiteral("apli = ?"), {c.apli});
    q.donde(CondicionPermisos(tabla + QStringLiteral(".emp")));
    if (c.nomina())
        q.donde(QStringLiteral("reg = ?"), {c.regimen});
    // Period and kind narrow the grid only in one-company mode; otherwise the rows of the whole
    // year are listed.
    if (c.unaEmpresa) {
        q.donde(tabla + QStringLiteral(".emp = ?"), {qint64(c.empresa)});
        if (c.periodo)
            q.donde(QStringLiteral("per = ?"), {*c.periodo});
        if (o.conMensu)
            q.donde(QStringLiteral("mensu = ?"), {c.mensual});
    }
    // Without the kind the table's mensu is not selected, so the order cannot use it and goes by
    // per alone.
    const QString clave = o.conMensu ? ClavePeriodo::SqlOrden() : QStringLiteral("per");
    const QString campo = CampoOrden(orden);
    // The period key closes the order in both cases, so a company's returns stay in sequence.
    // Heading 1 descending gives "emp DESC, " and the key; no heading gives "cod, " and the key.
    q.ordena(campo.isEmpty() ? QStringLiteral("cod, ") + clave
                             : campo + (ascendente ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, ")) + clave);
    return q;
}

ConsultaSql PorDeclarado(const ContextoGrid &c, const QString &modelo, bool conRegimen, int orden)
{
    const QString t = QStringLiteral("Mod") + modelo;
    const bool reg = conRegimen && c.nomina();
    // Values of the counting sub-select, in the order of its placeholders: application, year and,
    // when it applies, regime. They are bound before those of the outer WHERE, which repeats the
    // same conditions with values of its own.
    ModSQL::Parametros cuenta{c.apli, c.ano};
    if (reg)
        cuenta << c.regimen;
    // Counts the company's rows whose code is neither null nor 999999: COALESCE turns a null into
    // 999999, which the comparison then drops. As the sub-select is grouped, a company with no
    // such row gets a null count, not 0.
    ConsultaSql q(QStringLiteral("SELECT ") + t + QStringLiteral(".emp AS Cod,") + c.nombreEmpresa
                      + QStringLiteral(" AS Emp,cif,apli,list,0 AS Ingre,0 AS per,")
                      + QStringLiteral("(SELECT COUNT(m2.emp) FROM ") + t + QStringLiteral(" m2 WHERE m2.apli = ? AND m2.ano = ? ")
                      + (reg ? QStringLiteral("AND m2.reg = ? ") : QString()) + QStringLiteral("AND m2.emp = ") + t
                      + QStringLiteral(".emp AND COALESCE(m2.b") + modelo
                      + QStringLiteral("_cod,999999) <> 999999 GROUP BY m2.emp) AS NumDeclarados, ") + Bloqueo()
                      + QStringLiteral(" AS Bloqueo") + ConCsv(c, QStringLiteral(",csv")) + QStringLiteral(" FROM ") + t
                      + JoinDircon(t),
                  cuenta);
    q.donde(QStringLiteral("apli = ?"), {c.apli}).donde(QStringLiteral("ano = ?"), {c.ano});
    q.donde(CondicionPermisos(t + QStringLiteral(".emp")));
    if (reg)
        q.donde(QStringLiteral("reg = ?"), {c.regimen});
    if (c.unaEmpresa)
        q.donde(t + QStringLiteral(".emp = ?"), {qint64(c.empresa)});
    // Each selected column that is neither a constant nor the count must be listed here, with csv
    // under the same test as in the select. A company comes out as one row only while its rows
    // agree in cif, list, lock and csv.
    q.agrupa(t + QStringLiteral(".emp,") + c.nombreEmpresa + QStringLiteral(",cif,apli,list,") + Bloqueo()
             + ConCsv(c, QStringLiteral(",csv")));
    ConsultaSql r = q.envuelta(QStringLiteral("Cod,Emp,cif,apli,list,Ingre,per,NumDeclarados,Bloqueo"),
                               QStringLiteral("consulta"));
    // Any heading other than name and NIF, and the default -1, falls back to the company code. The
    // order goes on the outer statement, the one returned.
    const QString campo = (orden == 1 || orden == 2) ? CampoOrden(orden) : QStringLiteral("cod");
    r.ordena(campo);
    return r;
}

}
