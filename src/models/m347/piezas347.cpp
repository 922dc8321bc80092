// The pieces of the 347 statements, the 2020 edition's filters, and what a company's
// statements take of what was read of it.

#include "models/m347/piezas347.h"
#include "models/m347/genera347.h"

#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/utiles.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include <cmath>

namespace Gen347 {

int ano() { return Edition::actual().ano(); }
bool es2020() { return Edition::actual().es2020(); }
QString catalogo(long empresa) { return Puente::CatalogoDiario(Mmain::Valores().Apli != QLatin1String("C"), empresa); }
QString conn() { return Mmain::Valores().ConnModelos; }
// The principal entry "alias" of the directory of a number in capitals, found through the
// directory's key: the run's forms of the entries not stored in capitals.
QString principal(const QString &alias, const QString &mayusculas)
{
    return alias + QStringLiteral(".dir_nif = ") + NifDirectorio::Actuales(conn()).sqlPrincipal(mayusculas) + QStringLiteral(" AND ")
           + alias + QStringLiteral(".dir_prin = 'S'");
}
// The entry "alias" of a number in capitals and its address number, through the key.
QString entrada(const QString &alias, const QString &mayusculas, const QString &ndir)
{
    return alias + QStringLiteral(".dir_nif = ") + NifDirectorio::Actuales(conn()).sqlEntrada(mayusculas, ndir) + QStringLiteral(" AND ")
           + alias + QStringLiteral(".dir_ndir = ") + ndir;
}

// The incident file: its lines, each ended by CR LF, in the family's code page.
void linea(const QString &texto)
{
    try {
        ComunI::AnadeLinea(FicheroIncidencias(), texto);
    } catch (...) {
        // A file that cannot be written leaves the run without it.
    }
}
void lineaEmpresa(long empresa, const QString &texto)
{
    linea(QString());
    // The number right-aligned under "Empresa": every company's text in one column.
    linea(ComunMod::CabezaEmpresa(empresa, true) + texto);
}

// Null reads as empty or 0.
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }

// An amount as the program shows it to a person: "9.017,08".
QString importeLegible(double v)
{
    QString t = QString::number(std::abs(QvaRCom::Redondea(v, 2)), 'f', 2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    for (qsizetype i = t.indexOf(QLatin1Char(',')) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return QvaRCom::Redondea(v, 2) < 0 ? QLatin1Char('-') + t : t;
}

QString trimestre(const QString &fecha) { return QStringLiteral("((") + Dialecto::mes(conn(), fecha) + QStringLiteral(" - 1) / 3 + 1)"); }

bool enSqlite()
{
    try {
        return CadenaConexion::analiza(conn()).motor == Motor::SQLite;
    } catch (const ErrorSql &) {
        return false;
    }
}

namespace {
// On SQLite a date column compared with a text is first tried as a number, on every
// line; the column without its affinity ("+") compares the stored text as it is, as
// the comparison ends up doing anyway. For comparisons no index serves.
// The date column as the quarter's comparisons read it, and the first day of quarter q.
QString fechaComparada(const QString &columna) { return enSqlite() ? QStringLiteral("+") + columna : columna; }
QString inicioTrimestre(int q) { return QStringLiteral("'%1'").arg(QDate(ano(), 3 * q - 2, 1).toString(Qt::ISODate)); }
}

// The sum of an expression over the lines of quarter q, named as given; the lines are
// those of the year, their quarter told by the dates it starts on (cheaper per line
// than the month of the date, which each of the sums would work out again).
QString porTrimestre(const QString &expr, const QString &nombre, const QString &columna)
{
    const QString fecha = fechaComparada(columna);
    QStringList l;
    for (int q = 1; q <= 4; ++q) {
        QString en;
        if (q > 1)
            en = fecha + QStringLiteral(" >= ") + inicioTrimestre(q);
        if (q < 4)
            en += (en.isEmpty() ? QString() : QStringLiteral(" AND ")) + fecha + QStringLiteral(" < ") + inicioTrimestre(q + 1);
        l << QStringLiteral("SUM(CASE WHEN ") + en + QStringLiteral(" THEN ") + expr + QStringLiteral(" ELSE 0 END) AS ") + nombre
                 + QString::number(q);
    }
    return l.join(QStringLiteral(", "));
}
// Appends a built piece, its values after those already bound.
void anade(Sentencia &s, const Sentencia &pieza)
{
    s.sql += pieza.sql;
    s.parametros << pieza.parametros;
}
// The quarter of a line, 1 to 4 (none for a line without date), told as porTrimestre tells it.
QString trimestreDe(const QString &columna)
{
    const QString fecha = fechaComparada(columna);
    return QStringLiteral("CASE WHEN %1 < %2 THEN 1 WHEN %1 < %3 THEN 2 WHEN %1 < %4 THEN 3 WHEN %1 >= %4 THEN 4 END")
        .arg(fecha, inicioTrimestre(2), inicioTrimestre(3), inicioTrimestre(4));
}
// A part's subquery: per group of the columns ("expression AS name"), the sums of each
// amount by quarter, over the lines the piece "lineas" (its FROM and WHERE) takes. The
// lines are grouped by the columns and their quarter first, so that each line's quarter
// and amounts are worked out once, not once for each quarter's sum; the quarters are
// then laid out as columns.
void porTrimestres(Sentencia &s, const QStringList &columnas, const QString &grupo, const QList<Importe> &importes, const Sentencia &lineas)
{
    QStringList dentro, fuera, nombres;
    for (const QString &c : columnas) {
        const QString n = c.section(QStringLiteral(" AS "), -1).trimmed();
        dentro << c.trimmed();
        nombres << QStringLiteral("t.") + n;
        fuera << QStringLiteral("t.%1 AS %1").arg(n);
    }
    const QString posicion = QString::number(dentro.size() + 1);
    dentro << trimestreDe() + QStringLiteral(" AS q");
    for (const Importe &i : importes) {
        dentro << QStringLiteral("SUM(%1) AS %2").arg(i.expr, i.nombre);
        for (int q = 1; q <= 4; ++q)
            fuera << QStringLiteral("SUM(CASE WHEN t.q = %1 THEN t.%2 ELSE 0 END) AS %2%1").arg(QString::number(q), i.nombre);
    }
    s << QStringLiteral("(SELECT ") << fuera.join(QStringLiteral(", ")) << QStringLiteral(" FROM (SELECT ") << dentro.join(QStringLiteral(", "));
    anade(s, lineas);
    s << QStringLiteral(" GROUP BY ") << grupo << QStringLiteral(", ") << posicion << QStringLiteral(") t GROUP BY ")
      << nombres.join(QStringLiteral(", ")) << QStringLiteral(")");
}
// A money amount as the threshold compares it: rounded to four decimals.
QString dinero(const QString &expr) { return ModSQL::SqlRedondeo(expr, 4); }
void enAno(Sentencia &s, const QString &fecha)
{
    s << QStringLiteral(" AND ") << fecha << QStringLiteral(" BETWEEN ") << ligado(QDate(ano(), 1, 1))
      << QStringLiteral(" AND ") << ligado(QDate(ano(), 12, 31));
}
// The line's activity files the 347 (and, with the regime exclusion, not under regimes 3 and 3).
void actividad(Sentencia &s, long empresa, bool exclusion)
{
    s << QStringLiteral(" AND d.dia_cen IN (SELECT r.ram_cod FROM zavoruzadi.ramas r WHERE r.ram_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND r.ejer = ") << ligado(ano()) << QStringLiteral(" AND COALESCE(r.ram_347, '') = 'S'");
    if (exclusion)
        s << QStringLiteral(" AND NOT (COALESCE(r.ram_rgd, 0) = 3 AND COALESCE(r.ram_rgi, 0) = 3)");
    s << QStringLiteral(")");
}

QString directorio(const QString &nif)
{
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dc ON ") + principal(QStringLiteral("dc"), nif);
}
QString cero(const QString &nombre)
{
    QStringList l;
    for (int q = 1; q <= 4; ++q)
        l << QStringLiteral("0 AS %1%2").arg(nombre).arg(q);
    return l.join(QStringLiteral(", "));
}
QString columnasDe(const QString &alias, const QString &nombre, const QString &como)
{
    QStringList l;
    for (int q = 1; q <= 4; ++q)
        l << QStringLiteral("COALESCE(") + alias + QLatin1Char('.') + nombre + QString::number(q) + QStringLiteral(", 0) AS ") + como
                 + QString::number(q);
    return l.join(QStringLiteral(", "));
}
QString sumaDe(const QString &alias, const QString &nombre)
{
    QStringList l;
    for (int q = 1; q <= 4; ++q)
        l << QStringLiteral("COALESCE(") + alias + QLatin1Char('.') + nombre + QString::number(q) + QStringLiteral(", 0)");
    return l.join(QStringLiteral(" + "));
}


void enCartera(Sentencia &t, const QString &cat, const QString &cartera)
{
    t << QStringLiteral(" INNER JOIN ") << cat << QStringLiteral(".vencim v ON v.ven_num = g.ven AND v.ven_eje = g.ejer AND v.ven_carte = ")
      << ligado(cartera) << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z' INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_carte = v.ven_carte AND x.des_eje = v.ven_eje AND x.des_num = v.ven_num"
                        " AND x.des_plazo = v.ven_plazo AND x.des_pori = g.iva");
}

// Per party (UPPER(d.dia_nif)), the invoiced totals of the portfolio's documents its lines
// name: each amount the details of the documents named by the lines that meet its condition.
// The lines (the caller's FROM and conditions) are read once for all the parties: a subquery
// per party read the journal again for each party and each document.
void facturadoPorParte(Sentencia &s, const QString &cat, const QString &cartera, const Sentencia &lineas,
                       const QList<Importe> &condiciones)
{
    s << QStringLiteral("(SELECT l.nif AS nif");
    for (int i = 0; i < condiciones.size(); ++i)
        s << QStringLiteral(", SUM(CASE WHEN l.c%1 = 1 THEN %2 END) AS %3").arg(QString::number(i), kImporteDetalle, condiciones.at(i).nombre);
    s << QStringLiteral(" FROM (SELECT UPPER(d.dia_nif) AS nif, d.dia_ven AS ven");
    for (int i = 0; i < condiciones.size(); ++i)
        s << QStringLiteral(", MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS c%2").arg(condiciones.at(i).expr, QString::number(i));
    anade(s, lineas);
    s << QStringLiteral(" AND d.dia_ven IS NOT NULL GROUP BY UPPER(d.dia_nif), d.dia_ven) l INNER JOIN ") << cat
      << QStringLiteral(".vencim v ON v.ven_num = l.ven AND v.ven_carte = ") << ligado(cartera)
      << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z' INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte GROUP BY l.nif)");
}

// The country column is one of the member states whose parties carry an EU number.
QString esPaisUe(const QString &columna)
{
    return QStringLiteral("(COALESCE(%1, '') <> '' AND '%2' LIKE '%' || %1 || '%')").arg(columna, kPaisesUe);
}

QString fechaCero() { return QStringLiteral("1900-12-31"); }

const QStringList &PaisesUE2020()
{
    static const QStringList l = QStringLiteral("DE,AT,BE,BG,CY,HR,DK,SI,EE,FI,FR,GR,GB,NL,HU,IT,IE,LV,LT,LU,MT,PL,PT,CZ,SK,RO,SE")
                                     .split(QLatin1Char(','));
    return l;
}

Filtros2020 ConstruyeFiltros()
{
    Filtros2020 f;
    // Greece's lines under "EL" as those under "GR".
    f.paises = QStringLiteral("COALESCE(") + kPaisLinea + QStringLiteral(", 'ES') IN ('") + PaisesUE2020().join(QStringLiteral("', '"))
             + QStringLiteral("')");
    const QString marca = QStringLiteral("COALESCE(d.dia_intra, '')");
    f.intra = QStringLiteral(" AND ") + marca + QStringLiteral(" NOT IN ('X', 'O') AND (NOT ") + f.paises + QStringLiteral(" OR ")
            + marca + QStringLiteral(" NOT IN ('A', 'E', 'M', 'H', 'T', 'S'))");
    return f;
}

QString FiltroPaisesUE() { return ConstruyeFiltros().paises; }

QString FiltroIntracomunitario() { return ConstruyeFiltros().intra; }

QString ExclusionComprasUE(bool regimen09)
{
    return QStringLiteral(" AND NOT (") + FiltroPaisesUE() + QStringLiteral(" AND COALESCE(d.dia_intra, '') IN ('A', 'I')")
         + (regimen09 ? QStringLiteral(" AND COALESCE(d.dia_clregesp, '') = '09'") : QString()) + QStringLiteral(")");
}

// The line's entry has no line on an account of the prefix in the year (with the
// extra condition on that line, when given). The entries with such a line are read
// once as a set: a subquery on the line's entry reads the whole journal again for
// every line (the journal has no index on the entry). A line without entry number
// has none.
void Sentencias347::sinRetencion(Sentencia &s, const QString &cat, const QString &prefijo, const QString &extra)
{
    if (sinLineasDe(prefijo))
        return;
    if ((enGrupos_ || retEnLineas_) && extra.isEmpty()) {
        const QString marca = enGrupos_ ? QStringLiteral("d.ret") : QStringLiteral("d.ret347m");
        s << QStringLiteral(" AND ") << marca << (prefijo == QLatin1String("473") ? QStringLiteral(" IN (0, 2)") : QStringLiteral(" IN (0, 1)"));
        return;
    }
    s << QStringLiteral(" AND (d.dia_asien IS NULL OR d.dia_asien NOT IN (SELECT w.dia_asien FROM ");
    if (enReunion_) {
        s << QStringLiteral("ret347 w WHERE SUBSTR(w.dia_cuent, 1, ") << QString::number(prefijo.size()) << QStringLiteral(") = ")
          << ligado(prefijo);
    } else {
        s << cat << QStringLiteral(".diario w WHERE w.dia_asien IS NOT NULL AND SUBSTR(w.dia_cuent, 1, ") << QString::number(prefijo.size())
          << QStringLiteral(") = ") << ligado(prefijo);
        enAno(s, QStringLiteral("w.dia_fecha"));
    }
    s << extra << QStringLiteral("))");
}


// The party's number of a NIF column in upper case: its form read as the party's number.
QString Sentencias347::nifComun(const QString &columna) const
{
    const QString upper = QStringLiteral("UPPER(") + columna + QStringLiteral(")");
    if (!formas_ || formas_->isEmpty())
        return upper;
    QString s = QStringLiteral("CASE ") + upper;
    for (auto i = formas_->cbegin(); i != formas_->cend(); ++i)
        s += QStringLiteral(" WHEN ") + ModSQL::Texto(i.key()) + QStringLiteral(" THEN ") + ModSQL::Texto(i.value());
    return s + QStringLiteral(" ELSE ") + upper + QStringLiteral(" END");
}
// A statement of the company with its NIF columns (the statements compare and group them
// as UPPER(d.dia_nif), UPPER(m.may_nif), UPPER(l.nif) and last year's UPPER(a.b347_nifivadec))
// read as the parties' numbers.
// The forms are upper case: none holds the columns' lower-case names.
Sentencia Sentencias347::conFormas(Sentencia s) const
{
    if (formas_ && !formas_->isEmpty())
        for (const QString &columna : {QStringLiteral("d.dia_nif"), QStringLiteral("m.may_nif"), QStringLiteral("l.nif"),
                                       QStringLiteral("a.b347_nifivadec")})
            s.sql.replace(QStringLiteral("UPPER(") + columna + QStringLiteral(")"), nifComun(columna));
    return s;
}

}
