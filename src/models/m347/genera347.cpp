#include "models/m347/genera347.h"

#include "bridge/apartado_iva.h"
#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/utiles.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/errores_bd.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/operador_ue.h"
#include "models/m347/cls347.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QScopeGuard>
#include <cmath>

#include <optional>
#include <utility>

namespace Gen347 {

namespace {

const QString kModelo = QStringLiteral("347");
// Greece under either of its codes: "GR" of the country list, "EL" of its VAT numbers.
const QString kPaisesUe = QStringLiteral("DE,AT,BE,BG,CY,HR,DK,SI,EE,FI,FR,GB,GR,NL,HU,IT,IE,LV,LT,LU,MT,PL,PT,CZ,SK,RO,SE,EL");
// A journal line's country with Greece as one code: its lines under "GR" and "EL" are one party's.
const QString kPaisLinea = QStringLiteral("CASE WHEN d.dia_pais = 'EL' THEN 'GR' ELSE d.dia_pais END");
constexpr double kUmbral = 3005.06;

int ano() { return Edition::actual().ano(); }
bool es2020() { return Edition::actual().es2020(); }
QString filtroPaises, filtroIntra;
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
    linea(QStringLiteral("   ") + QString::number(empresa) + texto);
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

// --- Pieces of the statements ------------------------------------------------------------
QString trimestre(const QString &fecha) { return QStringLiteral("((") + Dialecto::mes(conn(), fecha) + QStringLiteral(" - 1) / 3 + 1)"); }
// On SQLite a date column compared with a text is first tried as a number, on every
// line; the column without its affinity ("+") compares the stored text as it is, as
// the comparison ends up doing anyway. For comparisons no index serves.
bool enSqlite()
{
    try {
        return CadenaConexion::analiza(conn()).motor == Motor::SQLite;
    } catch (const ErrorSql &) {
        return false;
    }
}
// The date column as the quarter's comparisons read it, and the first day of quarter q.
QString fechaComparada(const QString &columna) { return enSqlite() ? QStringLiteral("+") + columna : columna; }
QString inicioTrimestre(int q) { return QStringLiteral("'%1'").arg(QDate(ano(), 3 * q - 2, 1).toString(Qt::ISODate)); }
// The sum of an expression over the lines of quarter q, named as given; the lines are
// those of the year, their quarter told by the dates it starts on (cheaper per line
// than the month of the date, which each of the sums would work out again).
QString porTrimestre(const QString &expr, const QString &nombre, const QString &columna = QStringLiteral("d.dia_fecha"))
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
QString trimestreDe(const QString &columna = QStringLiteral("d.dia_fecha"))
{
    const QString fecha = fechaComparada(columna);
    return QStringLiteral("CASE WHEN %1 < %2 THEN 1 WHEN %1 < %3 THEN 2 WHEN %1 < %4 THEN 3 WHEN %1 >= %4 THEN 4 END")
        .arg(fecha, inicioTrimestre(2), inicioTrimestre(3), inicioTrimestre(4));
}
// An amount of the lines summed by quarter: its expression, and the name its sums
// take (followed by the quarter).
struct Importe {
    QString expr, nombre;
};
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
void enAno(Sentencia &s, const QString &fecha = QStringLiteral("d.dia_fecha"))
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
// True when the company being generated has, in the year, no line on an account of the
// prefix (known from its one pass over the journal; false when not known).
bool sinLineasDe(const QString &cat, const QString &prefijo);
// While the statement of both ordinary sides is built: the kinds of line it takes the
// company to have (its lease and cash-criterion parts are there only with their lines),
// and its withholding lines are the table ret347 of the statement.
struct PartesDelAno;
const PartesDelAno *enReunion = nullptr;
class Reunion {
public:
    explicit Reunion(const PartesDelAno &partes) { enReunion = &partes; }
    ~Reunion() { enReunion = nullptr; }
    Reunion(const Reunion &) = delete;
    Reunion &operator=(const Reunion &) = delete;
};
// While the conditions of the groups of lines of that statement are built: whether a
// line's entry has withholding lines is a column of its group ("ret": 1 of 473, 2 of 4751).
bool enGrupos = false;
// The line's entry has no line on an account of the prefix in the year (with the
// extra condition on that line, when given). The entries with such a line are read
// once as a set: a subquery on the line's entry reads the whole journal again for
// every line (the journal has no index on the entry). A line without entry number
// has none.
void sinRetencion(Sentencia &s, const QString &cat, const QString &prefijo, const QString &extra = QString())
{
    if (sinLineasDe(cat, prefijo))
        return;
    if (enGrupos && extra.isEmpty()) {
        s << (prefijo == QLatin1String("473") ? QStringLiteral(" AND d.ret IN (0, 2)") : QStringLiteral(" AND d.ret IN (0, 1)"));
        return;
    }
    s << QStringLiteral(" AND (d.dia_asien IS NULL OR d.dia_asien NOT IN (SELECT w.dia_asien FROM ");
    if (enReunion) {
        s << QStringLiteral("ret347 w WHERE SUBSTR(w.dia_cuent, 1, ") << QString::number(prefijo.size()) << QStringLiteral(") = ")
          << ligado(prefijo);
    } else {
        s << cat << QStringLiteral(".diario w WHERE w.dia_asien IS NOT NULL AND SUBSTR(w.dia_cuent, 1, ") << QString::number(prefijo.size())
          << QStringLiteral(") = ") << ligado(prefijo);
        enAno(s, QStringLiteral("w.dia_fecha"));
    }
    s << extra << QStringLiteral("))");
}
const QString kOrdinarias = QStringLiteral(
    " AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND COALESCE(d.dia_m347, 'S') = 'S'"
    " AND COALESCE(d.dia_cricp, '') <> 'Z'");
const QString kIvaCompras = QStringLiteral(" AND d.dia_tiva NOT IN (2, 5) AND (d.dia_tiva <> 3 OR d.dia_intra = 'N')");
const QString kContrapartidas = QStringLiteral(
    " AND SUBSTR(d.dia_ctacv, 1, 3) NOT IN ('740', '810', '778', '820', '800', '855', '999')");
QString directorio(const QString &nif = QStringLiteral("n.nif"))
{
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dc ON ") + principal(QStringLiteral("dc"), nif);
}
const QString kColumnasDirectorio = QStringLiteral(
    "dc.dir_nif AS dia_nif, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, "
    "dc.dir_nifrep AS dir_nifrep");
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
const QString kCriterioCaja = QStringLiteral(
    "COALESCE(cp.TotImpCP, 0) AS ImpCP, COALESCE(cp.TotImpCPAl, 0) AS ImpCPAl, COALESCE(cp.TotDecCP, 0) AS DecCP, "
    "COALESCE(cp.TotDecCPAl, 0) AS DecCPAl");

// Cash collections of the year's operations of the party's accounts, shown only above 6000.
void efectivo(Sentencia &s, long empresa, const QString &cat)
{
    s << QStringLiteral("(SELECT CASE WHEN ") << dinero(QStringLiteral("SUM(e.dia_haber)"))
      << QStringLiteral(" > 6000 THEN SUM(e.dia_haber) ELSE 0 END FROM ") << cat << QStringLiteral(".diario e INNER JOIN ") << cat
      << QStringLiteral(".mayor m ON e.dia_cuent = m.may_cuenta WHERE UPPER(m.may_nif) = UPPER(dc.dir_nif) AND COALESCE(e.dia_efect, '') = 'S'");
    enAno(s, QStringLiteral("e.dia_fecha"));
    s << QStringLiteral(" AND COALESCE(e.dia_ejerefect, 0) = ") << ligado(ano())
      << QStringLiteral(" AND EXISTS (SELECT 1 FROM zavoruzadi.ramas r WHERE r.ram_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND r.ejer = ") << ligado(ano()) << QStringLiteral(" AND COALESCE(r.ram_347, '') = 'S')) AS efectivo");
}

// Cash received this year (for operations of this year or the last) per party, above
// 6000: the journal read once for all the parties.
void efectivoPorParte(Sentencia &s, const QString &cat)
{
    s << QStringLiteral("SELECT UPPER(m.may_nif) AS nif, CASE WHEN ") << dinero(QStringLiteral("SUM(e.dia_haber)"))
      << QStringLiteral(" > 6000 THEN SUM(e.dia_haber) ELSE 0 END AS efectivo FROM ") << cat << QStringLiteral(".diario e INNER JOIN ")
      << cat << QStringLiteral(".mayor m ON e.dia_cuent = m.may_cuenta WHERE COALESCE(e.dia_efect, '') = 'S'");
    enAno(s, QStringLiteral("e.dia_fecha"));
    s << QStringLiteral(" AND COALESCE(e.dia_ejerefect, 0) IN (") << ligado(ano()) << QStringLiteral(", ") << ligado(ano() - 1)
      << QStringLiteral(") GROUP BY UPPER(m.may_nif)");
}

// A group "g" of cash-criterion lines matched to the portfolio "cartera" (P payables,
// C receivables) by document, exercise and VAT rate: the document "v" and its detail "x".
// The amount of a portfolio detail "x": base, VAT and surcharge.
const QString kImporteDetalle = QStringLiteral("COALESCE(x.des_basei, 0) + COALESCE(x.des_cuotai, 0) + COALESCE(x.des_recari, 0)");

void enCartera(Sentencia &t, const QString &cat, const QString &cartera)
{
    t << QStringLiteral(" INNER JOIN ") << cat << QStringLiteral(".vencim v ON v.ven_num = g.ven AND v.ven_eje = g.ejer AND v.ven_carte = ")
      << ligado(cartera) << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z' INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_carte = v.ven_carte AND x.des_eje = v.ven_eje AND x.des_num = v.ven_num"
                        " AND x.des_plazo = v.ven_plazo AND x.des_pori = g.iva");
}

// Opens the invoiced total of the portfolio's documents whose number is among the
// lines' documents; the caller writes the lines' subquery and closes it.
void abreFacturado(Sentencia &s, const QString &cat, const QString &cartera)
{
    s << QStringLiteral("(SELECT SUM(") << kImporteDetalle << QStringLiteral(") FROM ") << cat
      << QStringLiteral(".vencim v INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte"
                        " WHERE v.ven_carte = ")
      << ligado(cartera) << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z' AND v.ven_num IN (SELECT d.dia_ven");
}

// The cash-criterion part "cp" per NIF. The year's cash-criterion lines (ordinary or
// leases, key "8") are grouped by party, key, document, exercise, VAT rate and
// account; a group is matched to the portfolio by document, exercise and rate. A
// party has the part when one of its groups matches a document of this year: its
// invoiced totals are the details of the documents of its lines, its settled totals
// those of the matched details settled (or at their limit date) this year.
void criterioCaja(Sentencia &s, long empresa, bool compras, bool agencia)
{
    const QString cat = catalogo(empresa);
    const QString clave = QStringLiteral("COALESCE(d.dia_clop, '')");
    const QString agenciaClave = compras ? QStringLiteral("4") : QStringLiteral("7");
    const QString cartera = compras ? QStringLiteral("P") : QStringLiteral("C");
    // The conditions of the cash-criterion lines of the year.
    const auto lineas = [&](Sentencia &t, bool agrupadas) {
        t << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ")
          << ligado(compras ? QStringLiteral("472") : QStringLiteral("477"))
          << QStringLiteral(" AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND COALESCE(d.dia_m347, 'S') = 'S'"
                            " AND COALESCE(d.dia_cricp, '') = 'Z' AND ")
          << clave << QStringLiteral(" <> 'R' AND ") << clave << (agencia ? QStringLiteral(" = ") : QStringLiteral(" <> "))
          << ligado(agenciaClave);
        enAno(t);
        if (compras) {
            t << kIvaCompras;
            sinRetencion(t, cat, QStringLiteral("4751"));
        } else {
            t << QStringLiteral(" AND d.dia_tiva NOT IN (2, 3, 5)");
            sinRetencion(t, cat, QStringLiteral("473"));
        }
        actividad(t, empresa, true);
        // Purchases leave the EU lines out everywhere, sales only in the groups.
        if (es2020() && (compras || agrupadas))
            t << (compras ? ExclusionComprasUE(false) : FiltroIntracomunitario());
    };
    // The groups of the lines.
    const auto grupos = [&](Sentencia &t) {
        t << QStringLiteral("(SELECT UPPER(d.dia_nif) AS nif, ") << clave
          << QStringLiteral(" AS clave, d.dia_ven AS ven, d.ejer AS ejer, d.dia_iva AS iva, d.dia_cuent AS cuenta");
        lineas(t, true);
        t << QStringLiteral(" GROUP BY UPPER(d.dia_nif), d.dia_pais, ") << (es2020() ? QString() : QStringLiteral("d.dia_intra, ")) << clave
          << QStringLiteral(", d.dia_ven, d.ejer, d.dia_iva, d.dia_cuent) g");
    };
    const auto casados = [&](Sentencia &t) { enCartera(t, cat, cartera); };
    // The invoiced total of the party's documents of lines of the key (or not of it).
    const auto facturado = [&](const QString &comparacion, const QString &nombre) {
        abreFacturado(s, cat, cartera);
        lineas(s, false);
        s << QStringLiteral(" AND UPPER(d.dia_nif) = f.nif AND ") << clave << comparacion << QStringLiteral("'8')) AS ") << nombre;
    };
    const QString ano = QString::number(Edition::actual().ano());

    s << QStringLiteral(" LEFT JOIN (SELECT f.nif AS nif, ");
    facturado(QStringLiteral(" <> "), QStringLiteral("TotImpCP"));
    s << QStringLiteral(", ");
    facturado(QStringLiteral(" = "), QStringLiteral("TotImpCPAl"));
    s << QStringLiteral(", liq.TotDecCP AS TotDecCP, liq.TotDecCPAl AS TotDecCPAl FROM (SELECT DISTINCT g.nif AS nif FROM ");
    grupos(s);
    casados(s);
    s << QStringLiteral(" WHERE v.ven_eje = ") << ligado(Edition::actual().ano());
    s << QStringLiteral(") f LEFT JOIN (SELECT g.nif AS nif, SUM(CASE WHEN v.ven_ultimo = 'C' AND g.clave <> '8' THEN ") << kImporteDetalle
      << QStringLiteral(" ELSE 0 END) AS TotDecCP, SUM(CASE WHEN v.ven_ultimo = 'C' AND g.clave = '8' THEN ") << kImporteDetalle
      << QStringLiteral(" ELSE 0 END) AS TotDecCPAl FROM ");
    grupos(s);
    casados(s);
    s << QStringLiteral(" WHERE (") << Dialecto::anio(conn(), QStringLiteral("v.ven_fecliq")) << QStringLiteral(" = ") << ano
      << QStringLiteral(" OR ") << Dialecto::anio(conn(), QStringLiteral("v.ven_fecmax")) << QStringLiteral(" = ") << ano
      << QStringLiteral(") GROUP BY g.nif) liq ON liq.nif = f.nif) cp ON cp.nif = n.nif");
}

// The country column is one of the member states whose parties carry an EU number.
QString esPaisUe(const QString &columna)
{
    return QStringLiteral("(COALESCE(%1, '') <> '' AND '%2' LIKE '%' || %1 || '%')").arg(columna, kPaisesUe);
}

// --- The forms of an EU party's number -------------------------------------------------------
// A party of another member state may be typed with and without the prefix of its country,
// in either case, and the directory may hold either form or both. The principal entries of
// the member states are read once a run: each form of their numbers (upper case, with and
// without the prefix) and the party it stands for (country and number without prefix), an
// entry's own number before a form it was not typed in. For each company the forms that its
// VAT lines, accounts, subsidies book and last year's 347 use are looked up: a form of a party other than the
// number its rows take (its lowest entry's) reads as that number in every statement of the
// company, so that its lines are one party, found in the directory, with the whole's sums
// and thresholds.
struct FormasUe {
    QHash<QString, QString> operador;   // form -> party; empty when the form is two parties'
    QHash<QString, QString> numero;     // party -> the number its rows take
    QSet<QString> entradas;             // the entries' own numbers
};
FormasUe formasUe;
// The company whose forms were looked up, and the number each of its other forms reads as.
std::optional<std::pair<long, QMap<QString, QString>>> formasEmpresa;

void leeFormasUe()
{
    formasUe = FormasUe();
    formasEmpresa.reset();
    const QStringList paises = kPaisesUe.split(QLatin1Char(','));
    Sentencia s;
    s << QStringLiteral("SELECT dir_nif, dir_pais FROM zavoruzadi.dircon WHERE dir_prin = 'S' AND UPPER(COALESCE(dir_pais, '')) IN (");
    for (qsizetype i = 0; i < paises.size(); ++i)
        s << (i ? QStringLiteral(", ") : QString()) << ligado(paises[i]);
    s << QStringLiteral(")");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    QHash<QString, QString> otras;
    const auto pon = [](QHash<QString, QString> &h, const QString &forma, const QString &operador) {
        const auto i = h.constFind(forma);
        if (i == h.cend())
            h.insert(forma, operador);
        else if (*i != operador)
            h[forma] = QString();
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString pais = texto(rs, QStringLiteral("dir_pais")).trimmed().toUpper();
        const QString nif = texto(rs, QStringLiteral("dir_nif")).trimmed().toUpper();
        if (nif.isEmpty())
            continue;
        const QString operador = OperadorUe::Identidad(pais, nif);
        // The lowest of its entries' numbers, whatever the engine's order.
        const auto n = formasUe.numero.constFind(operador);
        if (n == formasUe.numero.cend() || nif < *n)
            formasUe.numero.insert(operador, nif);
        formasUe.entradas.insert(nif);
        pon(formasUe.operador, nif, operador);
        const QString sin = OperadorUe::NifSinPrefijoPais(pais, nif).toUpper();
        for (const QString &forma : {sin, pais + sin, OperadorUe::PaisIva(pais) + sin, OperadorUe::PaisResidencia(pais) + sin})
            if (forma != nif)
                pon(otras, forma, operador);
    }
    ModSQL::CierraRs(rs);
    for (auto i = otras.cbegin(); i != otras.cend(); ++i)
        if (!formasUe.entradas.contains(i.key()))
            formasUe.operador.insert(i.key(), i.value());
}

// The forms of the company's parties that read as another number: its VAT lines of the
// year, its accounts, its subsidies of the year and last year's EU numbers of its 347. A form that is no entry's is taken
// only when no principal entry (of a country outside the member states) holds it.
void preparaFormas(long empresa)
{
    formasEmpresa.reset();
    if (formasUe.operador.isEmpty())
        return;
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT UPPER(d.dia_nif) AS nif FROM ") << cat
      << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477') AND COALESCE(d.dia_nif, '') <> ''");
    enAno(s);
    s << QStringLiteral(" UNION SELECT UPPER(m.may_nif) FROM ") << cat << QStringLiteral(".mayor m WHERE COALESCE(m.may_nif, '') <> ''")
      << QStringLiteral(" UNION SELECT UPPER(l.nif) FROM ") << cat << QStringLiteral(".libsub l WHERE l.ejer = ")
      << ligado(QString::number(ano())) << QStringLiteral(" AND COALESCE(l.nif, '') <> ''")
      << QStringLiteral(" UNION SELECT UPPER(a.b347_nifivadec) FROM mod347 a WHERE a.emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND a.apli = ") << ligado(Mmain::Valores().Apli) << QStringLiteral(" AND a.ano = ") << ligado(ano() - 1)
      << QStringLiteral(" AND COALESCE(a.b347_nifivadec, '') <> ''");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    QMap<QString, QString> leidas;
    QStringList sinEntrada;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString forma = texto(rs, QStringLiteral("nif"));
        const QString operador = formasUe.operador.value(forma);
        const QString numero = formasUe.numero.value(operador);
        if (operador.isEmpty() || numero == forma)
            continue;
        leidas.insert(forma, numero);
        if (!formasUe.entradas.contains(forma))
            sinEntrada << forma;
    }
    ModSQL::CierraRs(rs);
    if (!sinEntrada.isEmpty()) {
        Sentencia e;
        e << QStringLiteral("SELECT UPPER(dir_nif) AS nif FROM zavoruzadi.dircon WHERE dir_prin = 'S' AND dir_nif IN (");
        const NifDirectorio::Formas formas = NifDirectorio::Actuales(conn());
        for (qsizetype i = 0; i < sinEntrada.size(); ++i)
            e << (i ? QStringLiteral(", ") : QString()) << ligado(formas.principal(sinEntrada[i]));
        e << QStringLiteral(")");
        ModSQL::AbreRs(rs, e.sql, e.parametros, conn());
        for (; !rs.Eof(); rs.MoveNext())
            leidas.remove(texto(rs, QStringLiteral("nif")));
        ModSQL::CierraRs(rs);
    }
    if (!leidas.isEmpty())
        formasEmpresa = std::make_pair(empresa, leidas);
}

// The party's number of a NIF column in upper case: its form read as the party's number.
QString nifComun(long empresa, const QString &columna)
{
    const QString upper = QStringLiteral("UPPER(") + columna + QStringLiteral(")");
    if (!formasEmpresa || formasEmpresa->first != empresa)
        return upper;
    QString s = QStringLiteral("CASE ") + upper;
    for (auto i = formasEmpresa->second.cbegin(); i != formasEmpresa->second.cend(); ++i)
        s += QStringLiteral(" WHEN ") + ModSQL::Texto(i.key()) + QStringLiteral(" THEN ") + ModSQL::Texto(i.value());
    return s + QStringLiteral(" ELSE ") + upper + QStringLiteral(" END");
}
// A statement of the company with its NIF columns (the statements compare and group them
// as UPPER(d.dia_nif), UPPER(m.may_nif), UPPER(l.nif) and last year's UPPER(a.b347_nifivadec))
// read as the parties' numbers.
// The forms are upper case: none holds the columns' lower-case names.
Sentencia conFormas(long empresa, Sentencia s)
{
    if (formasEmpresa && formasEmpresa->first == empresa)
        for (const QString &columna : {QStringLiteral("d.dia_nif"), QStringLiteral("m.may_nif"), QStringLiteral("l.nif"),
                                       QStringLiteral("a.b347_nifivadec")})
            s.sql.replace(QStringLiteral("UPPER(") + columna + QStringLiteral(")"), nifComun(empresa, columna));
    return s;
}

// The statement of one side: the lease part "alq" and the other part "imp" per NIF,
// joined once per party on the NIF, the principal directory entry, the threshold.
Sentencia lado(long empresa, bool compras, bool incluirArrendamientos, const QString &claveAgencia)
{
    const QString cat = catalogo(empresa);
    const bool agencia = !claveAgencia.isEmpty();
    Sentencia s;
    s << QStringLiteral("SELECT ") << kColumnasDirectorio;
    if (agencia)
        s << QStringLiteral(", 'ES' AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("'' AS dia_intra, ")) << cero(QStringLiteral("TotA"));
    else
        s << QStringLiteral(", dc.dir_pais AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("COALESCE(imp.dia_intra, '') AS dia_intra, "))
          << columnasDe(QStringLiteral("alq"), QStringLiteral("TotAlq"), QStringLiteral("TotA"));
    s << QStringLiteral(", ") << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImp"), QStringLiteral("Imp")) << QStringLiteral(", ");
    if (compras && !agencia)
        s << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImpI"), QStringLiteral("ImpI"));
    else
        s << cero(QStringLiteral("ImpI"));
    s << QStringLiteral(", ") << kCriterioCaja;
    if (!compras) {
        s << QStringLiteral(", ");
        efectivo(s, empresa, cat);
    }
    // The NIFs of either part.
    s << QStringLiteral(" FROM (SELECT DISTINCT UPPER(d.dia_nif) AS nif FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ")
      << ligado(compras ? QStringLiteral("472") : QStringLiteral("477"));
    enAno(s);
    s << QStringLiteral(") n");

    const QString cuenta = compras ? QStringLiteral("472") : QStringLiteral("477");
    // Leases of business premises.
    if (!agencia) {
        s << QStringLiteral(" LEFT JOIN (SELECT UPPER(d.dia_nif) AS nif, ")
          << porTrimestre(compras ? QStringLiteral("COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0)")
                                  : QStringLiteral("COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)"),
                          QStringLiteral("TotAlq"))
          << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta)
          << QStringLiteral(" AND d.dia_clop = 'R' AND COALESCE(d.dia_m347, 'S') = 'S'");
        enAno(s);
        actividad(s, empresa, compras);
        if (compras && !incluirArrendamientos)
            sinRetencion(s, cat, QStringLiteral("4751"));
        if (!compras)
            sinRetencion(s, cat, QStringLiteral("473"), QStringLiteral(" AND COALESCE(w.dia_clop, '') <> 'N'"));
        if (es2020())
            s << (compras ? ExclusionComprasUE(true) : FiltroIntracomunitario());
        s << QStringLiteral(" GROUP BY UPPER(d.dia_nif)) alq ON alq.nif = n.nif");
    }
    // The other operations (or the travel agency's). One row per party, as the 2020
    // edition: the lines that the row filter of the gathering would refuse (by the
    // party's country and the line's intra-community mark) are left out here, so the
    // leases and the cash criterion pair once with the party and the threshold is
    // the party's.
    const bool porMarcas = !es2020() && !agencia;
    s << QStringLiteral(" LEFT JOIN (SELECT UPPER(d.dia_nif) AS nif, ");
    if (!es2020())
        s << (agencia ? QStringLiteral("'' AS dia_intra, ") : QStringLiteral("MIN(COALESCE(d.dia_intra, '')) AS dia_intra, "));
    if (compras) {
        const QString total = QStringLiteral("COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0) + COALESCE(d.dia_imprec, 0)");
        if (es2020() && !agencia) {
            // By the operation key alone: the marks are left to the conditions.
            s << porTrimestre(QStringLiteral("CASE WHEN d.dia_clop = 'I' THEN COALESCE(d.dia_basef, 0) ELSE 0 END"), QStringLiteral("TotImpI"))
              << QStringLiteral(", ")
              << porTrimestre(QStringLiteral("CASE WHEN COALESCE(d.dia_clop, '') <> 'I' THEN ") + total + QStringLiteral(" ELSE 0 END"),
                              QStringLiteral("TotImp"));
        } else if (agencia) {
            s << porTrimestre(total, QStringLiteral("TotImp"));
        } else {
            const QString clave = QStringLiteral("COALESCE(d.dia_clop, '')");
            const QString intra = QStringLiteral("COALESCE(d.dia_intra, '')");
            s << porTrimestre(QStringLiteral("CASE WHEN (%1 IN ('', ' ') AND %2 NOT IN ('F', 'I')) OR (%1 IN ('A', 'N') AND %2 NOT IN "
                                             "('F', 'P', 'I')) OR (%1 = 'I' AND %2 <> 'I') THEN %3 ELSE 0 END")
                                  .arg(intra, clave, total),
                              QStringLiteral("TotImp"))
              << QStringLiteral(", ")
              << porTrimestre(QStringLiteral("CASE WHEN %2 = 'I' OR %1 = 'J' OR (%1 = 'N' AND %2 = 'P') THEN COALESCE(d.dia_basef, 0) "
                                             "ELSE 0 END")
                                  .arg(intra, clave),
                              QStringLiteral("TotImpI"));
        }
    } else {
        s << porTrimestre(QStringLiteral("COALESCE(d.dia_basei, 0) + (COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0))"),
                          QStringLiteral("TotImp"));
    }
    s << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d");
    if (porMarcas)
        s << QStringLiteral(" INNER JOIN zavoruzadi.dircon pc ON ") << principal(QStringLiteral("pc"), QStringLiteral("UPPER(d.dia_nif)"));
    s << QStringLiteral(" WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta) << kOrdinarias;
    enAno(s);
    if (porMarcas) {
        const QString ue = esPaisUe(QStringLiteral("pc.dir_pais"));
        const QString marca = QStringLiteral("COALESCE(d.dia_intra, '')");
        if (compras)
            s << QStringLiteral(" AND NOT (") << ue << QStringLiteral(" AND ") << marca << QStringLiteral(" IN ('I', 'A'))");
        else
            s << QStringLiteral(" AND ") << marca << QStringLiteral(" NOT IN ('X', 'O') AND NOT (") << ue << QStringLiteral(" AND ")
              << marca << QStringLiteral(" IN ('A', 'I', 'E', 'M', 'H', 'T', 'S'))");
    }
    if (compras) {
        s << kIvaCompras;
        if (agencia)
            s << QStringLiteral(" AND d.dia_clop = 'F'");
        else
            s << QStringLiteral(" AND COALESCE(d.dia_clop, '') NOT IN ('R', 'F')");
        sinRetencion(s, cat, QStringLiteral("4751"));
        actividad(s, empresa, true);
        if (es2020())
            s << ExclusionComprasUE(false);
    } else {
        if (agencia)
            s << QStringLiteral(" AND COALESCE(d.dia_intra, '') NOT IN ('A', 'E', 'F', 'I') AND d.dia_clop = 'N'");
        else
            s << QStringLiteral(" AND COALESCE(d.dia_intra, '') NOT IN ('A', 'E', 'N', 'F', 'I')"
                                " AND ((d.dia_clop = 'I' AND d.dia_iva = 0) OR COALESCE(d.dia_clop, '') NOT IN ('R', 'I'))"
                                " AND COALESCE(d.dia_clop, '') <> 'N'");
        s << kContrapartidas;
        sinRetencion(s, cat, QStringLiteral("473"));
        actividad(s, empresa, false);
        if (es2020() && !agencia)
            s << FiltroIntracomunitario();
    }
    s << QStringLiteral(" GROUP BY UPPER(d.dia_nif)) imp ON imp.nif = n.nif");
    criterioCaja(s, empresa, compras, agencia);
    s << directorio();

    QString suma = sumaDe(QStringLiteral("imp"), QStringLiteral("TotImp"))
                 + QStringLiteral(" + COALESCE(cp.TotImpCP, 0) + COALESCE(cp.TotImpCPAl, 0)");
    if (!agencia)
        suma += QStringLiteral(" + ") + sumaDe(QStringLiteral("alq"), QStringLiteral("TotAlq"));
    if (compras && !agencia)
        suma += QStringLiteral(" + ") + sumaDe(QStringLiteral("imp"), QStringLiteral("TotImpI"));
    s << QStringLiteral(" WHERE (alq_o_imp) AND ABS(") << dinero(suma) << QStringLiteral(") > ") << ligado(kUmbral)
      << QStringLiteral(" AND dc.dir_nif NOT LIKE 'CONTADO%'");
    if (agencia)
        s << QStringLiteral(" AND COALESCE(dc.dir_pais, 'ES') = 'ES'");
    s.sql.replace(QStringLiteral("(alq_o_imp)"), agencia ? QStringLiteral("(imp.nif IS NOT NULL OR cp.nif IS NOT NULL)")
                                                         : QStringLiteral("(alq.nif IS NOT NULL OR imp.nif IS NOT NULL OR cp.nif IS NOT NULL)"));
    s << QStringLiteral(" ORDER BY dc.dir_nif");
    return s;
}

// --- The accounting program's VAT book ----------------------------------------------------
// Its three special-regime keys: stored, or with a missing key taken as empty.
const QString k1 = QStringLiteral("d.dia_clregesp"), k2 = QStringLiteral("d.dia_clregesp1"), k3 = QStringLiteral("d.dia_clregesp2");
QString e(const QString &k) { return QStringLiteral("COALESCE(") + k + QStringLiteral(", '')"); }
QString enClaves(const QString &a, const QString &b, const QString &c, const QString &cond)
{
    return QStringLiteral("(") + cond.arg(a) + QStringLiteral(" OR ") + cond.arg(b) + QStringLiteral(" OR ") + cond.arg(c) + QStringLiteral(")");
}
// The travel agency's lines, on the stored keys (a missing key leaves it unknown).
QString agenciaContabilidad(bool compras, const QString &a = k1, const QString &b = k2, const QString &c = k3)
{
    if (compras)
        return QStringLiteral("((%1 = '05' AND %2 <> '08' AND %3 <> '08') OR (%1 = '07' AND %2 = '05' AND %3 <> '08'))").arg(a, b, c);
    return QStringLiteral("((%1 = '05' AND %2 <> '08' AND %3 <> '08') OR (%1 = '07' AND %2 = '05'))").arg(a, b, c);
}
// The side: ordinary lines are those that are plainly not the travel agency's.
QString ladoContabilidad(bool compras, bool ordinario, const QString &a = k1, const QString &b = k2, const QString &c = k3)
{
    return ordinario ? QStringLiteral("NOT ") + agenciaContabilidad(compras, a, b, c) : agenciaContabilidad(compras, a, b, c);
}
QString arrendamientoContabilidad(bool compras)
{
    if (compras)
        return QStringLiteral("(") + e(k1) + QStringLiteral(" <> '07' AND ") + enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 = '12'"))
             + QStringLiteral(")");
    return QStringLiteral("(%1 BETWEEN '11' AND '13' OR (%1 <> '07' AND (%2 BETWEEN '11' AND '13' OR %3 BETWEEN '11' AND '13')))")
        .arg(e(k1), e(k2), e(k3));
}
const QString kSin08 = QStringLiteral(" AND COALESCE(d.dia_clregesp, '') <> '08' AND COALESCE(d.dia_clregesp1, '') <> '08'"
                                      " AND COALESCE(d.dia_clregesp2, '') <> '08'");
const QString kVentasSin08Ni10 = QStringLiteral(" AND COALESCE(d.dia_clregesp, '') NOT IN ('08', '10') AND COALESCE(d.dia_clregesp1, '') <> '08'"
                                                " AND COALESCE(d.dia_clregesp2, '') <> '08'");
const QString kTipoAsiento = QStringLiteral(" AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C')");
const QString kMarca347 = QStringLiteral(" AND COALESCE(d.dia_m347, 'S') = 'S'");
// The first non-empty of the cash-criterion, ordinary and lease parts' column.
QString primero(const QString &columna)
{
    return QStringLiteral("CASE WHEN COALESCE(cp.%1, '') <> '' THEN cp.%1 WHEN COALESCE(imp.%1, '') <> '' THEN imp.%1 ELSE alq.%1 END AS %1")
        .arg(columna);
}

// The cash-criterion part "cp" of the VAT book: the year's lines under the cash
// criterion (first key "07"), matched to the portfolio by document, exercise and VAT
// rate; per party its invoiced totals (the details of its documents) and its settled
// totals, leases apart.
void cajaContabilidad(Sentencia &s, long empresa, bool compras, bool ordinario)
{
    const QString cat = catalogo(empresa);
    const QString cartera = compras ? QStringLiteral("P") : QStringLiteral("C");
    const QString retencion = compras ? QStringLiteral("4751") : QStringLiteral("473");
    const QString arrendCaja =
        compras ? QStringLiteral("(COALESCE(g.k1, '') = '07' AND (COALESCE(g.k2, '') = '12' OR COALESCE(g.k3, '') = '12'))")
                : QStringLiteral("(COALESCE(g.k1, '') = '07' AND (COALESCE(g.k2, '') BETWEEN '11' AND '13' OR COALESCE(g.k3, '') "
                                 "BETWEEN '11' AND '13'))");
    // The party by its NIF in upper case.
    const QString grupoPor = QStringLiteral("UPPER(d.dia_nif), ") + kPaisLinea
                             + (es2020() ? (compras ? QString() : QStringLiteral(", d.dia_clregesp"))
                                : compras ? QStringLiteral(", d.dia_intra")
                                          : QStringLiteral(", d.dia_intra, d.dia_clregesp"));
    const QString grupoCols = QString(grupoPor)
                                  .replace(QStringLiteral("UPPER(d.dia_nif)"), QStringLiteral("UPPER(d.dia_nif) AS dia_nif"))
                                  .replace(kPaisLinea, kPaisLinea + QStringLiteral(" AS dia_pais"));
    // The cash-criterion lines of the year.
    const auto candidatas = [&](Sentencia &t) {
        t << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ")
          << ligado(compras ? QStringLiteral("472") : QStringLiteral("477"))
          << (compras ? kIvaCompras : QStringLiteral(" AND d.dia_tiva NOT IN (2, 3, 5)")) << kTipoAsiento << kMarca347
          << QStringLiteral(" AND ") << e(k1) << QStringLiteral(" = '07'");
        enAno(t);
        if (compras)
            t << QStringLiteral(" AND ") << ladoContabilidad(true, ordinario);
    };
    // Groups of those lines, by document, exercise, rate and account.
    const auto grupos = [&](Sentencia &t, bool liquidados) {
        t << QStringLiteral("(SELECT ") << grupoCols
          << QStringLiteral(", d.dia_clop, d.dia_clregesp AS k1, d.dia_clregesp1 AS k2, d.dia_clregesp2 AS k3, d.dia_ven AS ven, "
                            "d.ejer AS ejer, d.dia_iva AS iva, d.dia_cuent AS cuenta");
        candidatas(t);
        sinRetencion(t, cat, retencion);
        if (liquidados)
            t << (compras ? kSin08 : kVentasSin08Ni10);
        else if (!compras)
            t << QStringLiteral(" AND ") << ladoContabilidad(false, ordinario);
        if (es2020() && !compras)
            t << FiltroIntracomunitario();
        t << QStringLiteral(" GROUP BY ") << grupoPor
          << QStringLiteral(", d.dia_clop, d.dia_clregesp, d.dia_clregesp1, d.dia_clregesp2, d.dia_ven, d.ejer, d.dia_iva, d.dia_cuent) g");
    };
    const auto casados = [&](Sentencia &t) { enCartera(t, cat, cartera); };
    // The invoiced total of the documents of the party's lines that meet the condition.
    const auto facturado = [&](const QString &condicion, const QString &nombre) {
        abreFacturado(s, cat, cartera);
        if (compras) {
            candidatas(s);
            sinRetencion(s, cat, retencion);
        } else {
            s << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = '477'"
                                                                   " AND d.dia_tiva NOT IN (2, 3, 5)")
              << kTipoAsiento << kMarca347 << QStringLiteral(" AND ") << ladoContabilidad(false, ordinario);
            enAno(s);
            // Only the withholding lines of the same side keep the line out.
            const QString w1 = QStringLiteral("w.dia_clregesp"), w2 = QStringLiteral("w.dia_clregesp1"), w3 = QStringLiteral("w.dia_clregesp2");
            QString extra = QStringLiteral(" AND ") + ladoContabilidad(false, ordinario, w1, w2, w3);
            if (ordinario) {
                extra += QStringLiteral(" AND w.dia_clregesp = '07'");
                s << QStringLiteral(" AND d.dia_clregesp = '07'");
            }
            sinRetencion(s, cat, retencion, extra);
        }
        s << QStringLiteral(" AND UPPER(d.dia_nif) = f.nif AND ") << condicion << QStringLiteral(")) AS ") << nombre;
    };
    const QString ano = QString::number(Edition::actual().ano());

    s << QStringLiteral(" LEFT JOIN (SELECT f.nif AS nif, f.dia_pais AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("f.dia_intra AS dia_intra, "))
      << (compras ? QString() : QStringLiteral("f.dia_clregesp AS dia_clregesp, "));
    if (compras) {
        facturado(QStringLiteral("NOT ") + enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 IN ('12', '08')")), QStringLiteral("TotImpCP"));
        s << QStringLiteral(", ");
        facturado(QStringLiteral("(") + e(k2) + QStringLiteral(" = '12' OR ") + e(k3) + QStringLiteral(" = '12')") + kSin08,
                  QStringLiteral("TotImpCPAl"));
    } else {
        facturado(QStringLiteral("NOT ") + enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 BETWEEN '11' AND '13'")), QStringLiteral("TotImpCP"));
        s << QStringLiteral(", ");
        facturado(QStringLiteral("d.dia_clregesp = '07' AND (") + e(k2) + QStringLiteral(" BETWEEN '11' AND '13' OR ") + e(k3)
                      + QStringLiteral(" BETWEEN '11' AND '13')") + kVentasSin08Ni10,
                  QStringLiteral("TotImpCPAl"));
    }
    s << QStringLiteral(", liq.TotDecCP AS TotDecCP, liq.TotDecCPAl AS TotDecCPAl FROM (SELECT DISTINCT g.dia_nif AS nif, g.dia_pais AS dia_pais")
      << (es2020() ? QString() : QStringLiteral(", g.dia_intra AS dia_intra"))
      << (compras ? QString() : QStringLiteral(", g.dia_clregesp AS dia_clregesp")) << QStringLiteral(" FROM ");
    grupos(s, false);
    casados(s);
    s << QStringLiteral(" WHERE v.ven_eje = ") << ligado(Edition::actual().ano());
    const QString ladoGrupo = compras ? QStringLiteral("1 = 1") : ladoContabilidad(false, ordinario, QStringLiteral("g.k1"), QStringLiteral("g.k2"), QStringLiteral("g.k3"));
    s << QStringLiteral(") f LEFT JOIN (SELECT g.dia_nif AS nif, SUM(CASE WHEN v.ven_ultimo = 'C' AND ") << ladoGrupo << QStringLiteral(" AND NOT ")
      << arrendCaja << QStringLiteral(" THEN ") << kImporteDetalle << QStringLiteral(" ELSE 0 END) AS TotDecCP, SUM(CASE WHEN v.ven_ultimo = 'C' AND ")
      << ladoGrupo << QStringLiteral(" AND ") << arrendCaja << QStringLiteral(" THEN ") << kImporteDetalle << QStringLiteral(" ELSE 0 END) AS TotDecCPAl FROM ");
    grupos(s, true);
    casados(s);
    s << QStringLiteral(" WHERE (") << Dialecto::anio(conn(), QStringLiteral("v.ven_fecliq")) << QStringLiteral(" = ") << ano
      << QStringLiteral(" OR ") << Dialecto::anio(conn(), QStringLiteral("v.ven_fecmax")) << QStringLiteral(" = ") << ano
      << QStringLiteral(") GROUP BY g.dia_nif) liq ON liq.nif = f.nif) cp ON cp.nif = n.nif");
}

// Text columns of an empty part, by name.
QString vacias(const QString &nombres)
{
    QStringList l;
    for (const QString &n : nombres.split(QStringLiteral(", ")))
        l << QStringLiteral("CAST(NULL AS VARCHAR(20)) AS ") + n;
    return l.join(QStringLiteral(", "));
}

// Whether the company's VAT book holds, in the year, lease lines, lines under the cash
// criterion (first key "07") and the travel agency's lines, per side; collections on
// behalf of third parties (sales key "10"); lines paid in cash (of any year); withholding
// lines (473, 4751); VAT lines without NIF or of a NIF without principal directory entry: one pass
// over the journal, kept for the company being generated. A part without such lines is
// left out of the statements, a statement whose every part holds only such lines is not
// run, without withholding lines of a kind no line is looked up among their entries,
// and without lines of unknown parties none is looked for.
struct PartesDelAno {
    bool arrendamientoCompras = true, arrendamientoVentas = true, cajaCompras = true, cajaVentas = true;
    bool agenciaCompras = true, agenciaVentas = true;
    bool cobrosTerceros = true, efectivo = true, retencion473 = true, retencion4751 = true;
    bool sinFicha = true;
};
std::optional<std::pair<long, PartesDelAno>> partesEmpresa;
// Of the last company whose parts were read: whether its year has VAT lines of unknown
// parties. Taken (and forgotten) by the look for them after its gathering.
std::optional<std::pair<long, bool>> sinFichaEmpresa;

PartesDelAno leePartesDelAno(long empresa)
{
    // The conditions asked of each combination of account, keys and cash mark of the
    // year, not of each line (the keys count on the VAT accounts' lines only).
    const QString cuenta = QStringLiteral("d.cuenta");
    const QString iva = QStringLiteral("SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477')");
    Sentencia s;
    s << QStringLiteral("SELECT ") << cuenta << QStringLiteral(" AS cuenta, MAX(CASE WHEN (") << cuenta << QStringLiteral(" = '472' AND ")
      << arrendamientoContabilidad(true) << QStringLiteral(") OR (") << cuenta << QStringLiteral(" = '477' AND ")
      << arrendamientoContabilidad(false) << QStringLiteral(") THEN 1 ELSE 0 END) AS alq, MAX(CASE WHEN ") << e(k1)
      << QStringLiteral(" = '07' THEN 1 ELSE 0 END) AS caja, MAX(CASE WHEN (") << cuenta << QStringLiteral(" = '472' AND ")
      << agenciaContabilidad(true) << QStringLiteral(") OR (") << cuenta << QStringLiteral(" = '477' AND ") << agenciaContabilidad(false)
      << QStringLiteral(") THEN 1 ELSE 0 END) AS agencia, MAX(CASE WHEN ") << cuenta << QStringLiteral(" = '477' AND ") << e(k1)
      << QStringLiteral(" = '10' THEN 1 ELSE 0 END) AS cobros, MAX(d.efectivo) AS efectivo, MAX(d.sinficha) AS sinficha FROM (SELECT CASE "
                        "WHEN SUBSTR(r.c4, 1, 3) IN ('472', '477', '473') THEN SUBSTR(r.c4, 1, 3) WHEN r.c4 = '4751' THEN '4751' ELSE '' END AS cuenta, "
                        "r.dia_clregesp AS dia_clregesp, r.dia_clregesp1 AS dia_clregesp1, r.dia_clregesp2 AS dia_clregesp2, "
                        "CASE WHEN COALESCE(r.dia_efect, '') = 'S' THEN 1 ELSE 0 END AS efectivo, "
                        // Asked of each party, not of each line.
                        "CASE WHEN SUBSTR(r.c4, 1, 3) IN ('472', '477') AND (COALESCE(r.dia_nif, '') = '' OR NOT EXISTS (SELECT 1 FROM "
                        "zavoruzadi.dircon dc WHERE ")
        + principal(QStringLiteral("dc"), QStringLiteral("UPPER(r.dia_nif)"))
        + QStringLiteral(")) THEN 1 ELSE 0 END AS sinficha "
                        // The party first: lines of two parties differ on the first column compared.
                        "FROM (SELECT DISTINCT d.dia_nif AS dia_nif, SUBSTR(d.dia_cuent, 1, 4) AS c4, d.dia_clregesp AS dia_clregesp, "
                        "d.dia_clregesp1 AS dia_clregesp1, d.dia_clregesp2 AS dia_clregesp2, d.dia_efect AS dia_efect FROM ")
      << catalogo(empresa) << QStringLiteral(".diario d WHERE ((") << iva
      << QStringLiteral(" OR SUBSTR(d.dia_cuent, 1, 3) = '473' OR SUBSTR(d.dia_cuent, 1, 4) = '4751')");
    enAno(s);
    // Lines paid in cash of any year: an entry of the year before still marks the year's
    // lines that refer to it (their flags only add parts, which find nothing more).
    s << QStringLiteral(") OR COALESCE(d.dia_efect, '') = 'S') r");
    s << QStringLiteral(") d GROUP BY ") << cuenta;
    PartesDelAno p;
    p.arrendamientoCompras = p.arrendamientoVentas = p.cajaCompras = p.cajaVentas = p.agenciaCompras = p.agenciaVentas = false;
    p.cobrosTerceros = p.efectivo = p.retencion473 = p.retencion4751 = p.sinFicha = false;
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = texto(rs, QStringLiteral("cuenta"));
        p.efectivo = p.efectivo || numero(rs, QStringLiteral("efectivo")) != 0;
        p.sinFicha = p.sinFicha || numero(rs, QStringLiteral("sinficha")) != 0;
        if (c == QLatin1String("473")) {
            p.retencion473 = true;
        } else if (c == QLatin1String("4751")) {
            p.retencion4751 = true;
        } else if (c == QLatin1String("472") || c == QLatin1String("477")) {
            const bool compras = c == QLatin1String("472");
            (compras ? p.arrendamientoCompras : p.arrendamientoVentas) = numero(rs, QStringLiteral("alq")) != 0;
            (compras ? p.cajaCompras : p.cajaVentas) = numero(rs, QStringLiteral("caja")) != 0;
            (compras ? p.agenciaCompras : p.agenciaVentas) = numero(rs, QStringLiteral("agencia")) != 0;
            if (!compras)
                p.cobrosTerceros = numero(rs, QStringLiteral("cobros")) != 0;
        }
    }
    ModSQL::CierraRs(rs);
    return p;
}

bool sinLineasDe(const QString &cat, const QString &prefijo)
{
    if (!partesEmpresa || catalogo(partesEmpresa->first) != cat)
        return false;
    if (prefijo == QLatin1String("473"))
        return !partesEmpresa->second.retencion473;
    if (prefijo == QLatin1String("4751"))
        return !partesEmpresa->second.retencion4751;
    return false;
}

PartesDelAno partesDelAno(long empresa)
{
    if (partesEmpresa && partesEmpresa->first == empresa)
        return partesEmpresa->second;
    return leePartesDelAno(empresa);
}

// The company's parts for its statements after the gathering, which read them from its
// lines; forgotten at the end of its generation.
class PartesDeLaEmpresa {
public:
    PartesDeLaEmpresa() = default;
    void pon(long empresa, const PartesDelAno &p)
    {
        partesEmpresa.emplace(empresa, p);
        sinFichaEmpresa.emplace(empresa, p.sinFicha);
    }
    ~PartesDeLaEmpresa() { partesEmpresa.reset(); }
    PartesDeLaEmpresa(const PartesDeLaEmpresa &) = delete;
    PartesDeLaEmpresa &operator=(const PartesDeLaEmpresa &) = delete;
};

// The amounts of one side's other operations (part "imp"), summed by quarter.
QList<Importe> importesImp(bool compras)
{
    if (compras)
        return {{QStringLiteral("CASE WHEN d.dia_intra IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) ELSE 0 END"), QStringLiteral("TotImpI")},
                {QStringLiteral("CASE WHEN d.dia_intra NOT IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0) + "
                                "COALESCE(d.dia_imprec, 0) ELSE 0 END"),
                 QStringLiteral("TotImp")}};
    return {{QStringLiteral("COALESCE(d.dia_basei, 0) + (COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0)) + COALESCE(d.dia_cpabu, 0)"),
             QStringLiteral("TotImp")}};
}

// A sale's intra-EU mark "I" counts only at rate 0.
const QString kMarcaIntraVentas =
    QStringLiteral(" AND ((COALESCE(d.dia_intra, '') = 'I' AND d.dia_iva = 0) OR COALESCE(d.dia_intra, '') <> 'I')");

// The conditions of one side's other operations after those of the account, the entry
// kind, the 347 mark and the year.
void filtrosImp(Sentencia &l, const QString &cat, bool compras, bool incluirArrendamientos, bool ordinario)
{
    const QString intra = QStringLiteral("COALESCE(d.dia_intra, '')");
    l << QStringLiteral(" AND ") << ladoContabilidad(compras, ordinario) << QStringLiteral(" AND ") << e(k1) << QStringLiteral(" <> '07'");
    if (compras) {
        l << kIvaCompras << QStringLiteral(" AND NOT ") << enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 = '12'")) << QStringLiteral(" AND ")
          << e(k1) << QStringLiteral(" <> '08' AND ") << e(k2) << QStringLiteral(" <> '08'");
        if (!incluirArrendamientos)
            sinRetencion(l, cat, QStringLiteral("4751"));
    } else {
        l << QStringLiteral(" AND ") << intra << QStringLiteral(" NOT IN ('A', 'E', 'J') AND NOT (") << intra
          << QStringLiteral(" = 'N' AND d.dia_clregesp = '09') AND ((d.dia_aptdoiva = 3 AND d.dia_clregesp <> '09') OR d.dia_aptdoiva <> 3)"
                            " AND d.dia_aptdoiva NOT IN (8, 9)")
          << kMarcaIntraVentas << QStringLiteral(" AND d.dia_tiva < 5 AND NOT ")
          << arrendamientoContabilidad(false) << kVentasSin08Ni10;
        sinRetencion(l, cat, QStringLiteral("473"));
    }
    if (es2020())
        l << (compras ? ExclusionComprasUE(true) : FiltroIntracomunitario());
}

// The tables of the statement of both ordinary sides, read from one pass over the
// journal (and one over its withholding lines):
// - ret347: the year's withholding lines (473, 4751) that have an entry;
// - g0347: the year's VAT and withholding lines and the lines paid in cash (of any year),
//   grouped by the columns the parts' conditions read;
// - g347: those groups by account, party, country, intra-EU mark, keys, cash mark and
//   quarter (0 outside the year), and whether theirs are other operations ("ok");
// - imp347: the part "imp" of both sides (its account's first digits in cta), from the
//   groups of those operations: each side's columns, the sales' key left empty on the
//   purchases, and the purchases' intra-EU amounts 0 on the sales;
// - kinds347: one row of the kinds of line the company has, as leePartesDelAno reads them.
Sentencia tablasAmbosLados(long empresa, bool incluirArrendamientos)
{
    const QString cat = catalogo(empresa);
    const QList<Importe> compras = importesImp(true), ventas = importesImp(false);
    Sentencia s;
    s << QStringLiteral("WITH ret347 AS (SELECT w.dia_asien AS dia_asien, w.dia_cuent AS dia_cuent, w.dia_clop AS dia_clop, "
                        "w.dia_clregesp AS dia_clregesp, w.dia_clregesp1 AS dia_clregesp1, w.dia_clregesp2 AS dia_clregesp2 FROM ")
      << cat << QStringLiteral(".diario w WHERE w.dia_asien IS NOT NULL AND (SUBSTR(w.dia_cuent, 1, 3) = '473' OR SUBSTR(w.dia_cuent, 1, 4) = '4751')");
    enAno(s, QStringLiteral("w.dia_fecha"));
    // The lines are grouped by the columns the conditions of the other operations read (the
    // year with the quarter, and the entry's withholding lines, as marks of the line), so
    // that those conditions are asked of each group, not of each line; each group's
    // amounts are summed as a purchase's and as a sale's.
    const auto retenido = [&](const char *prefijo, int valor) {
        s << QStringLiteral("CASE WHEN d.dia_asien IS NOT NULL AND d.dia_asien IN (SELECT w.dia_asien FROM ret347 w WHERE SUBSTR(w.dia_cuent, 1, ")
          << QString::number(qstrlen(prefijo)) << QStringLiteral(") = '") << QLatin1String(prefijo) << QStringLiteral("') THEN ")
          << QString::number(valor) << QStringLiteral(" ELSE 0 END");
    };
    s << QStringLiteral("), g0347 AS (SELECT SUBSTR(d.dia_cuent, 1, 4) AS c4, UPPER(d.dia_nif) AS nif, ") << kPaisLinea
      << QStringLiteral(" AS dia_pais, d.dia_intra AS dia_intra, d.dia_clregesp AS dia_clregesp, d.dia_clregesp1 AS dia_clregesp1, "
                        "d.dia_clregesp2 AS dia_clregesp2, d.dia_t_dia AS dia_t_dia, d.dia_m347 AS dia_m347, "
                        "d.dia_tiva AS dia_tiva, d.dia_aptdoiva AS dia_aptdoiva, d.dia_iva AS dia_iva, "
                        "CASE WHEN COALESCE(d.dia_efect, '') = 'S' THEN 1 ELSE 0 END AS efect, CASE WHEN d.dia_fecha BETWEEN ")
      << ligado(QDate(ano(), 1, 1)) << QStringLiteral(" AND ") << ligado(QDate(ano(), 12, 31)) << QStringLiteral(" THEN ")
      << trimestreDe() << QStringLiteral(" ELSE 0 END AS q, ");
    // Without any withholding line (the engines ask it once) no line's entry is looked up.
    s << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM ret347) THEN ");
    retenido("473", 1);
    s << QStringLiteral(" + ");
    retenido("4751", 2);
    s << QStringLiteral(" ELSE 0 END AS ret, ");
    s << QStringLiteral("SUM(%1) AS s_ci, SUM(%2) AS s_c, SUM(%3) AS s_v FROM ").arg(compras.at(0).expr, compras.at(1).expr, ventas.at(0).expr)
      << cat << QStringLiteral(".diario d WHERE ((SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477', '473') OR SUBSTR(d.dia_cuent, 1, 4) = '4751')");
    enAno(s);
    // Lines paid in cash of any year: an entry of the year before still marks the year's lines.
    s << QStringLiteral(") OR COALESCE(d.dia_efect, '') = 'S' GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)");
    // The groups by account, with whether theirs are other operations ("ok").
    s << QStringLiteral(", g347 AS (SELECT CASE WHEN d.c3 IN ('472', '477', '473') THEN d.c3 WHEN d.c4 = '4751' THEN '4751' ELSE '' END AS cuenta, "
                        "d.nif AS nif, d.dia_pais AS dia_pais, d.dia_intra AS dia_intra, d.dia_clregesp AS dia_clregesp, "
                        "d.dia_clregesp1 AS dia_clregesp1, d.dia_clregesp2 AS dia_clregesp2, d.efect AS efect, d.q AS q, "
                        "CASE WHEN d.c3 IN ('472', '477')")
      << kTipoAsiento << kMarca347 << QStringLiteral(" AND d.q > 0 AND ((d.c3 = '472'");
    enGrupos = true;
    filtrosImp(s, cat, true, incluirArrendamientos, true);
    s << QStringLiteral(") OR (d.c3 = '477'");
    filtrosImp(s, cat, false, false, true);
    enGrupos = false;
    s << QStringLiteral(")) THEN 1 ELSE 0 END AS ok, CASE WHEN d.c3 = '472' THEN d.s_ci ELSE 0 END AS %1, "
                        "CASE WHEN d.c3 = '472' THEN d.s_c ELSE d.s_v END AS %2 FROM (SELECT SUBSTR(g.c4, 1, 3) AS c3, g.* FROM g0347 g) d)")
             .arg(compras.at(0).nombre, ventas.at(0).nombre);

    const QString intra = es2020() ? QString() : QStringLiteral("t.dia_intra, ");
    const QString clave = QStringLiteral("CASE WHEN t.cuenta = '477' THEN t.dia_clregesp END");
    s << QStringLiteral(", imp347 AS (SELECT t.cuenta AS cta, t.nif AS nif, t.dia_pais AS dia_pais, ")
      << (es2020() ? QString() : QStringLiteral("t.dia_intra AS dia_intra, ")) << clave << QStringLiteral(" AS dia_clregesp");
    for (const QString &n : {compras.at(0).nombre, ventas.at(0).nombre})
        for (int q = 1; q <= 4; ++q)
            s << QStringLiteral(", SUM(CASE WHEN t.q = %1 THEN t.%2 ELSE 0 END) AS %2%1").arg(QString::number(q), n);
    s << QStringLiteral(" FROM g347 t WHERE t.ok = 1 GROUP BY t.cuenta, t.nif, t.dia_pais, ") << intra << clave << QStringLiteral(")");

    const auto hay = [](const QString &cond, const QString &nombre) {
        return QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS %2").arg(cond, nombre);
    };
    const auto en = [](const char *cuenta, const QString &cond) { return QStringLiteral("d.cuenta = '%1' AND %2").arg(QLatin1String(cuenta), cond); };
    QStringList k;
    k << hay(en("472", arrendamientoContabilidad(true)), QStringLiteral("k_alq472"))
      << hay(en("477", arrendamientoContabilidad(false)), QStringLiteral("k_alq477"))
      << hay(en("472", e(k1) + QStringLiteral(" = '07'")), QStringLiteral("k_caja472"))
      << hay(en("477", e(k1) + QStringLiteral(" = '07'")), QStringLiteral("k_caja477"))
      << hay(en("472", agenciaContabilidad(true)), QStringLiteral("k_agencia472"))
      << hay(en("477", agenciaContabilidad(false)), QStringLiteral("k_agencia477"))
      << hay(en("477", e(k1) + QStringLiteral(" = '10'")), QStringLiteral("k_cobros"))
      << QStringLiteral("MAX(d.efect) AS k_efectivo") << hay(QStringLiteral("d.cuenta = '473'"), QStringLiteral("k_r473"))
      << hay(QStringLiteral("d.cuenta = '4751'"), QStringLiteral("k_r4751"))
      // Asked of each party, not of each line.
      << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM g347 f WHERE f.cuenta IN ('472', '477') AND (COALESCE(f.nif, '') = '' OR NOT EXISTS "
                        "(SELECT 1 FROM zavoruzadi.dircon dc WHERE ")
             + principal(QStringLiteral("dc"), QStringLiteral("f.nif")) + QStringLiteral("))) THEN 1 ELSE 0 END AS k_sinficha");
    s << QStringLiteral(", kinds347 AS (SELECT ") << k.join(QStringLiteral(", ")) << QStringLiteral(" FROM g347 d)");
    return s;
}

// The kinds of line of the row of kinds347 (none when not read).
PartesDelAno partesDeReunion(const Recordset &rs)
{
    const auto hay = [&](const char *c) { return !rs.Eof() && numero(rs, QLatin1String(c)) != 0; };
    PartesDelAno p;
    p.arrendamientoCompras = hay("k_alq472");
    p.arrendamientoVentas = hay("k_alq477");
    p.cajaCompras = hay("k_caja472");
    p.cajaVentas = hay("k_caja477");
    p.agenciaCompras = hay("k_agencia472");
    p.agenciaVentas = hay("k_agencia477");
    p.cobrosTerceros = hay("k_cobros");
    p.efectivo = hay("k_efectivo");
    p.retencion473 = hay("k_r473");
    p.retencion4751 = hay("k_r4751");
    p.sinFicha = hay("k_sinficha");
    return p;
}

// The purchases or sales statement of the VAT book, ordinary or the travel agency's.
// With enUnion, the side's rows for the statement of both ordinary sides (tablasAmbosLados'
// part "imp" read as imp347): the columns of both sides, those of the other side
// (named in rellenos) empty; the side (lado347, its account) and the keys of its order
// (orden1 to orden3) added; no order of its own.
Sentencia ladoContabilidadIva(long empresa, bool compras, bool incluirArrendamientos, bool partido, bool ordinario,
                              bool enUnion = false, QStringList *rellenos = nullptr)
{
    const QString cat = catalogo(empresa);
    const QString cuenta = compras ? QStringLiteral("472") : QStringLiteral("477");
    const bool e20 = es2020();
    const QString grupo = QStringLiteral("UPPER(d.dia_nif), ") + kPaisLinea
                          + (e20 ? (compras ? QString() : QStringLiteral(", d.dia_clregesp"))
                             : compras ? QStringLiteral(", d.dia_intra")
                                       : QStringLiteral(", d.dia_intra, d.dia_clregesp"));
    QStringList cols{QStringLiteral("UPPER(d.dia_nif) AS nif"), kPaisLinea + QStringLiteral(" AS dia_pais")};
    if (!e20)
        cols << QStringLiteral("d.dia_intra AS dia_intra");
    if (!compras)
        cols << QStringLiteral("d.dia_clregesp AS dia_clregesp");
    // A column of the other side, in the statement of both.
    const auto relleno = [&](const QString &valor, const QString &nombre) {
        if (rellenos)
            *rellenos << nombre;
        return QStringLiteral(", %1 AS %2").arg(valor, nombre);
    };
    const auto rellenos4 = [&](const QString &nombre) {
        QString r;
        for (int q = 1; q <= 4; ++q)
            r += relleno(QStringLiteral("0"), nombre + QString::number(q));
        return r;
    };
    Sentencia s;
    s << QStringLiteral("SELECT dc.dir_nif AS dia_nif, ") << primero(QStringLiteral("dia_pais"));
    if (!e20)
        s << QStringLiteral(", ") << primero(QStringLiteral("dia_intra"));
    if (!compras)
        s << QStringLiteral(", ") << primero(QStringLiteral("dia_clregesp"));
    else if (enUnion)
        s << relleno(QStringLiteral("CAST(NULL AS VARCHAR(2))"), QStringLiteral("dia_clregesp"));
    s << QStringLiteral(", dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, "
                        "dc.dir_nifrep AS dir_nifrep, ")
      << columnasDe(QStringLiteral("alq"), QStringLiteral("TotAlq"), QStringLiteral("TotA"));
    if (compras)
        s << QStringLiteral(", ") << columnasDe(QStringLiteral("alq"), QStringLiteral("TotAlqISP"), QStringLiteral("TotAISP"));
    else if (enUnion)
        s << rellenos4(QStringLiteral("TotAISP"));
    s << QStringLiteral(", ") << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImp"), QStringLiteral("Imp"));
    if (compras)
        s << QStringLiteral(", ") << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImpI"), QStringLiteral("ImpI"));
    else if (enUnion)
        s << rellenos4(QStringLiteral("ImpI"));
    s << QStringLiteral(", ") << kCriterioCaja;
    // Cash received this year (for operations of this year or the last), above 6000;
    // none without lines paid in cash.
    // In the statement of both sides its parts are those of the kinds it takes the company
    // to have; the cash is added after it (its lines marked first).
    const PartesDelAno partes = enUnion && enReunion ? *enReunion : partesDelAno(empresa);
    const bool conEfectivo = !enUnion && !compras && !partido && partes.efectivo;
    if (!compras)
        s << (conEfectivo ? QStringLiteral(", COALESCE(ef.efectivo, 0) AS efectivo") : QStringLiteral(", 0 AS efectivo"));
    else if (enUnion)
        s << relleno(QStringLiteral("0"), QStringLiteral("efectivo"));
    if (enUnion)
        s << QStringLiteral(", '") << cuenta
          << QStringLiteral("' AS lado347, CASE WHEN COALESCE(alq.nif, imp.nif) IS NULL THEN 0 ELSE 1 END AS orden1, "
                            "COALESCE(alq.nif, imp.nif) AS orden2, dc.dir_nif AS orden3, UPPER(dc.dir_nif) AS nif347");
    // The other operations, as a part "imp" per NIF.
    Sentencia parteImp;
    if (enUnion) {
        parteImp << QStringLiteral("(SELECT * FROM imp347 WHERE cta = '") << cuenta << QStringLiteral("')");
    } else {
        Sentencia lineasImp;
        lineasImp << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta)
                  << kTipoAsiento << kMarca347;
        enAno(lineasImp);
        filtrosImp(lineasImp, cat, compras, incluirArrendamientos, ordinario);
        porTrimestres(parteImp, cols, grupo, importesImp(compras), lineasImp);
    }

    // The NIFs of the year's lines drive the parts; with the lease and cash-criterion
    // parts empty the other operations' own NIFs do, and the journal is read once less.
    const bool conAlquiler = compras ? partes.arrendamientoCompras : partes.arrendamientoVentas;
    const bool conCaja = compras ? partes.cajaCompras : partes.cajaVentas;
    const bool guiaImp = !conAlquiler && !conCaja;
    if (guiaImp) {
        s << QStringLiteral(" FROM ");
        anade(s, parteImp);
        s << QStringLiteral(" imp");
    } else if (enUnion) {
        s << QStringLiteral(" FROM (SELECT DISTINCT g.nif AS nif FROM g347 g WHERE g.cuenta = '") << cuenta << QStringLiteral("') n");
    } else {
        s << QStringLiteral(" FROM (SELECT DISTINCT UPPER(d.dia_nif) AS nif FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ")
          << ligado(cuenta);
        enAno(s);
        s << QStringLiteral(") n");
    }
    const QString guia = guiaImp ? QStringLiteral("imp.nif") : QStringLiteral("n.nif");

    // Leases of business premises (none in the year: the part is empty).
    if (conAlquiler) {
        const QList<Importe> alquiler =
            compras ? QList<Importe>{{QStringLiteral("CASE WHEN d.dia_intra NOT IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) + "
                                                     "COALESCE(d.dia_cuotaf, 0) ELSE 0 END"),
                                      QStringLiteral("TotAlq")},
                                     {QStringLiteral("CASE WHEN d.dia_intra IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) ELSE 0 END"),
                                      QStringLiteral("TotAlqISP")}}
                    : QList<Importe>{{QStringLiteral("COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)"), QStringLiteral("TotAlq")}};
        Sentencia l;
        l << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta) << kMarca347;
        enAno(l);
        l << QStringLiteral(" AND ") << ladoContabilidad(compras, ordinario) << QStringLiteral(" AND ") << arrendamientoContabilidad(compras);
        if (compras) {
            l << kSin08;
            if (!incluirArrendamientos)
                sinRetencion(l, cat, QStringLiteral("4751"));
        } else {
            l << kMarcaIntraVentas << QStringLiteral(" AND d.dia_intra <> 'A' AND d.dia_tiva < 5") << kVentasSin08Ni10;
            sinRetencion(l, cat, QStringLiteral("473"));
        }
        if (e20)
            l << (compras ? ExclusionComprasUE(true) : FiltroIntracomunitario());
        s << QStringLiteral(" LEFT JOIN ");
        porTrimestres(s, cols, grupo, alquiler, l);
        s << QStringLiteral(" alq ON alq.nif = n.nif");
    } else {
        s << QStringLiteral(" LEFT JOIN (SELECT ") << vacias(QStringLiteral("nif, dia_pais") + (e20 ? QString() : QStringLiteral(", dia_intra"))
                                                           + (compras ? QString() : QStringLiteral(", dia_clregesp")))
          << QStringLiteral(", ") << cero(QStringLiteral("TotAlq"));
        if (compras)
            s << QStringLiteral(", ") << cero(QStringLiteral("TotAlqISP"));
        s << QStringLiteral(" WHERE 1 = 0) alq ON alq.nif = ") << guia;
    }

    if (!guiaImp) {
        s << QStringLiteral(" LEFT JOIN ");
        anade(s, parteImp);
        s << QStringLiteral(" imp ON imp.nif = n.nif");
    }

    if (conCaja) {
        cajaContabilidad(s, empresa, compras, ordinario);
    } else {
        // No line of the year under the cash criterion: the part is empty.
        s << QStringLiteral(" LEFT JOIN (SELECT ") << vacias(QStringLiteral("nif, dia_pais") + (e20 ? QString() : QStringLiteral(", dia_intra"))
                                                           + (compras ? QString() : QStringLiteral(", dia_clregesp")))
          << QStringLiteral(", 0 AS TotImpCP, 0 AS TotImpCPAl, 0 AS TotDecCP, 0 AS TotDecCPAl WHERE 1 = 0) cp ON cp.nif = ") << guia;
    }
    s << QStringLiteral(" INNER JOIN zavoruzadi.dircon dc ON ") << principal(QStringLiteral("dc"), QStringLiteral("COALESCE(alq.nif, imp.nif, cp.nif)"));
    if (conEfectivo) {
        // Cash received this year (for operations of this year or the last) per party,
        // above 6000: the journal read once for all the parties.
        s << QStringLiteral(" LEFT JOIN (");
        efectivoPorParte(s, cat);
        s << QStringLiteral(") ef ON ef.nif = UPPER(dc.dir_nif)");
    }

    QString suma = sumaDe(QStringLiteral("alq"), QStringLiteral("TotAlq")) + QStringLiteral(" + ") + sumaDe(QStringLiteral("imp"), QStringLiteral("TotImp"))
                 + QStringLiteral(" + COALESCE(cp.TotImpCP, 0) + COALESCE(cp.TotImpCPAl, 0)");
    if (compras)
        suma += QStringLiteral(" + ") + sumaDe(QStringLiteral("alq"), QStringLiteral("TotAlqISP")) + QStringLiteral(" + ")
              + sumaDe(QStringLiteral("imp"), QStringLiteral("TotImpI"));
    s << QStringLiteral(" WHERE (alq.nif IS NOT NULL OR imp.nif IS NOT NULL OR cp.nif IS NOT NULL) AND ABS(") << dinero(suma)
      << QStringLiteral(") > ") << ligado(kUmbral) << QStringLiteral(" AND dc.dir_nif NOT LIKE 'CONTADO%'");
    // Rows known only through the cash criterion first, then by the lease or ordinary NIF.
    if (!enUnion)
        s << QStringLiteral(" ORDER BY CASE WHEN COALESCE(alq.nif, imp.nif) IS NULL THEN 0 ELSE 1 END, COALESCE(alq.nif, imp.nif), dc.dir_nif");
    return s;
}

// The rows of one side of the statement of both: its own columns, in their order; with
// the cash per party given, each row's cash is its party's (0 without any).
void ladoDeAmbos(const Recordset &ambos, const QString &cuenta, const QStringList &ajenas, Recordset &lado,
                 const QHash<QString, QVariant> *efectivo = nullptr)
{
    QStringList nombres;
    QVector<int> tipos, indices;
    int columnaLado = ambos.numCampos(), columnaNif = -1;
    for (int i = 0; i < ambos.numCampos(); ++i) {
        if (ambos.nombreCampo(i).compare(QStringLiteral("lado347"), Qt::CaseInsensitive) == 0)
            columnaLado = i;
        if (ambos.nombreCampo(i).compare(QStringLiteral("nif347"), Qt::CaseInsensitive) == 0)
            columnaNif = i;
    }
    int posicionEfectivo = -1;
    for (int i = 0; i < ambos.numCampos(); ++i) {
        const QString n = ambos.nombreCampo(i);
        if (i >= columnaLado || ajenas.contains(n, Qt::CaseInsensitive))
            continue;
        if (n.compare(QStringLiteral("efectivo"), Qt::CaseInsensitive) == 0)
            posicionEfectivo = int(nombres.size());
        nombres << n;
        tipos << ambos.tipoCampo(i);
        indices << i;
    }
    if (efectivo && posicionEfectivo >= 0)
        tipos[posicionEfectivo] = QMetaType::Double;
    QList<QVector<QVariant>> filas;
    for (const QVector<QVariant> &f : ambos.filas()) {
        if (f.value(columnaLado).toString() != cuenta)
            continue;
        QVector<QVariant> v;
        v.reserve(indices.size());
        for (int i : indices)
            v << f.value(i);
        if (efectivo && posicionEfectivo >= 0)
            v[posicionEfectivo] = efectivo->value(f.value(columnaNif).toString(), QVariant(0.0));
        filas << v;
    }
    lado.abre(nombres, tipos, filas);
}

// Both ordinary sides in one statement over the journal, which also says which kinds
// of line the company has. It is first built for a company without leases and without
// lines under the cash criterion, and built again with the parts of those it has (a
// second read of the journal only then). With lines paid in cash, those of their entries
// are marked (when asked) and then the cash per party read, unless the year is split.
PartesDelAno leeLados(long empresa, bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas, bool marca)
{
    QStringList ajenasCompras, ajenasVentas;   // the other side's columns in each side's rows
    Recordset ambos;
    const auto lee = [&](const PartesDelAno &supuestas) {
        ajenasCompras.clear();
        ajenasVentas.clear();
        Sentencia s;
        {
            const Reunion reunion(supuestas);
            s = tablasAmbosLados(empresa, incluirArrendamientos);
            // The row of kinds347 even without rows of either side.
            s << QStringLiteral(" SELECT u.*, k.* FROM kinds347 k LEFT JOIN (");
            anade(s, ladoContabilidadIva(empresa, true, incluirArrendamientos, partido, true, true, &ajenasCompras));
            s << QStringLiteral(" UNION ALL ");
            anade(s, ladoContabilidadIva(empresa, false, false, partido, true, true, &ajenasVentas));
            s << QStringLiteral(") u ON 1 = 1 ORDER BY u.lado347, u.orden1, u.orden2, u.orden3");
        }
        s = conFormas(empresa, s);
        ModSQL::AbreRs(ambos, s.sql, s.parametros, conn());
        return partesDeReunion(ambos);
    };
    PartesDelAno supuestas;
    supuestas.arrendamientoCompras = supuestas.arrendamientoVentas = supuestas.cajaCompras = supuestas.cajaVentas = false;
    const PartesDelAno partes = lee(supuestas);
    if (partes.arrendamientoCompras || partes.arrendamientoVentas || partes.cajaCompras || partes.cajaVentas) {
        ModSQL::CierraRs(ambos);
        lee(partes);
    }
    std::optional<QHash<QString, QVariant>> efectivo;
    if (partes.efectivo) {
        if (marca)
            MarcaAsientosEfectivo(empresa, true);
        if (!partido) {
            Sentencia ef;
            efectivoPorParte(ef, catalogo(empresa));
            ef = conFormas(empresa, ef);
            Recordset rs;
            ModSQL::AbreRs(rs, ef.sql, ef.parametros, conn());
            efectivo.emplace();
            for (; !rs.Eof(); rs.MoveNext())
                if (!rs.campo(QStringLiteral("nif")).esNulo())
                    efectivo->insert(texto(rs, QStringLiteral("nif")), QVariant(numero(rs, QStringLiteral("efectivo"))));
            ModSQL::CierraRs(rs);
        }
    }
    ladoDeAmbos(ambos, QStringLiteral("472"), ajenasCompras, compras);
    ladoDeAmbos(ambos, QStringLiteral("477"), ajenasVentas, ventas, efectivo ? &*efectivo : nullptr);
    ModSQL::CierraRs(ambos);
    return partes;
}

QString fechaCero() { return QStringLiteral("1900-12-31"); }

}

Estado &Actual()
{
    static Estado e;
    return e;
}

QString FicheroIncidencias() { return ComunI::FicheroIncidencias(kModelo); }

const QStringList &PaisesUE2020()
{
    static const QStringList l = QStringLiteral("DE,AT,BE,BG,CY,HR,DK,SI,EE,FI,FR,GR,GB,NL,HU,IT,IE,LV,LT,LU,MT,PL,PT,CZ,SK,RO,SE")
                                     .split(QLatin1Char(','));
    return l;
}

void ConstruyeFiltros()
{
    // Greece's lines under "EL" as those under "GR".
    filtroPaises = QStringLiteral("COALESCE(") + kPaisLinea + QStringLiteral(", 'ES') IN ('") + PaisesUE2020().join(QStringLiteral("', '"))
                 + QStringLiteral("')");
    const QString marca = QStringLiteral("COALESCE(d.dia_intra, '')");
    filtroIntra = QStringLiteral(" AND ") + marca + QStringLiteral(" NOT IN ('X', 'O') AND (NOT ") + filtroPaises + QStringLiteral(" OR ")
                + marca + QStringLiteral(" NOT IN ('A', 'E', 'M', 'H', 'T', 'S'))");
}

QString FiltroPaisesUE()
{
    if (filtroPaises.isEmpty())
        ConstruyeFiltros();
    return filtroPaises;
}

QString FiltroIntracomunitario()
{
    if (filtroIntra.isEmpty())
        ConstruyeFiltros();
    return filtroIntra;
}

QString ExclusionComprasUE(bool regimen09)
{
    return QStringLiteral(" AND NOT (") + FiltroPaisesUE() + QStringLiteral(" AND COALESCE(d.dia_intra, '') IN ('A', 'I')")
         + (regimen09 ? QStringLiteral(" AND COALESCE(d.dia_clregesp, '') = '09'") : QString()) + QStringLiteral(")");
}

void AsignaPaisEspana(long empresa)
{
    Recordset rs;
    ModSQL::AbreRsTiempo(rs,
                         QStringLiteral("UPDATE ") + catalogo(empresa)
                             + QStringLiteral(".diario SET dia_pais = 'ES' WHERE TRIM(COALESCE(dia_pais, '')) = ''"),
                         conn(), 5);
    ModSQL::CierraRs(rs);
}

Sentencia ConsultaCompras(long empresa, bool incluirArrendamientos)
{
    return conFormas(empresa, lado(empresa, true, incluirArrendamientos, QString()));
}
Sentencia ConsultaVentas(long empresa) { return conFormas(empresa, lado(empresa, false, false, QString())); }
Sentencia ConsultaComprasAgencias(long empresa) { return conFormas(empresa, lado(empresa, true, false, QStringLiteral("F"))); }
Sentencia ConsultaVentasAgencias(long empresa) { return conFormas(empresa, lado(empresa, false, false, QStringLiteral("N"))); }

Sentencia ConsultaComprasContabilidad(long empresa, bool incluirArrendamientos, bool ordinario)
{
    return conFormas(empresa, ladoContabilidadIva(empresa, true, incluirArrendamientos, false, ordinario));
}
Sentencia ConsultaVentasContabilidad(long empresa, bool partido, bool ordinario)
{
    return conFormas(empresa, ladoContabilidadIva(empresa, false, false, partido, ordinario));
}

void LeeLadosContabilidad(long empresa, bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas)
{
    leeLados(empresa, incluirArrendamientos, partido, compras, ventas, false);
}

Sentencia ConsultaEfectivoAnteriores(long empresa)
{
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT UPPER(m.may_nif) AS dia_nif, 'ES' AS dia_pais, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, SUM(d.dia_haber) AS Efectivo, d.dia_ejerefect AS dia_ejerefect, "
                        "dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, d.dia_cricp AS dia_cricp FROM ")
      << cat << QStringLiteral(".diario d INNER JOIN ") << cat
      << QStringLiteral(".mayor m ON d.dia_cuent = m.may_cuenta INNER JOIN zavoruzadi.dircon dc ON ")
      << principal(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)"))
      << QStringLiteral(" WHERE COALESCE(d.dia_efect, '') = 'S' AND d.dia_haber <> 0 AND m.may_pais = 'ES'");
    enAno(s);
    s << QStringLiteral(" AND COALESCE(d.dia_ejerefect, ") << ligado(ano()) << QStringLiteral(") < ") << ligado(ano())
      << QStringLiteral(" AND m.may_nif NOT LIKE 'CONTADO%' GROUP BY UPPER(m.may_nif), dc.dir_ape1, dc.dir_ape2, dc.dir_nom, "
                        "d.dia_ejerefect, dc.dir_cpo, dc.dir_nifrep, d.dia_cricp HAVING ")
      << dinero(QStringLiteral("SUM(d.dia_haber)")) << QStringLiteral(" > 6000 ORDER BY UPPER(m.may_nif), d.dia_ejerefect");
    return conFormas(empresa, s);
}

Sentencia ConsultaCajaAnteriores(long empresa, const QString &lado)
{
    const QString cat = catalogo(empresa);
    const bool compras = lado == QLatin1String("C");
    const QString suma = QStringLiteral("SUM(COALESCE(x.des_basei, 0) + COALESCE(x.des_cuotai, 0) + COALESCE(x.des_recari, 0))");
    Sentencia s;
    // A party of a member state with its country (its records carry the EU number), any other as Spanish.
    s << QStringLiteral("SELECT UPPER(m.may_nif) AS dia_nif, CASE WHEN ") << esPaisUe(QStringLiteral("dc.dir_pais"))
      << QStringLiteral(" THEN dc.dir_pais ELSE 'ES' END AS dia_pais, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, ")
      << cero(QStringLiteral("TotA")) << QStringLiteral(", ") << cero(QStringLiteral("Imp")) << QStringLiteral(", ")
      << cero(QStringLiteral("ImpI")) << QStringLiteral(", ") << cero(QStringLiteral("TotAISP"))
      << QStringLiteral(", 0 AS ImpCPAl, 0 AS ImpCP, 0 AS DecCPAl, 0 AS efectivo, ")
      << ModSQL::SqlRedondeo(suma, 2) << QStringLiteral(" AS DecCP FROM ") << cat << QStringLiteral(".vencim v INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte INNER JOIN ")
      << cat << QStringLiteral(".mayor m ON m.may_cuenta = v.ven_cta_08 INNER JOIN zavoruzadi.dircon dc ON ")
      << principal(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)")) << QStringLiteral(" WHERE v.ven_eje < ")
      << ligado(ano()) << QStringLiteral(" AND v.ven_carte = ") << ligado(compras ? QStringLiteral("P") : QStringLiteral("C"))
      << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z'");
    enAno(s, QStringLiteral("v.ven_fecliq"));
    if (Mmain::Valores().Apli == QLatin1String("O"))
        s << QStringLiteral(" AND v.ven_cen IN (SELECT r.ram_cod FROM zavoruzadi.ramas r WHERE r.ram_emp = ") << ligado(qint64(empresa))
          << QStringLiteral(" AND r.ejer = ") << ligado(ano())
          << QStringLiteral(" AND COALESCE(r.ram_347, '') = 'S' AND NOT (COALESCE(r.ram_rgd, 0) = 3 AND COALESCE(r.ram_rgi, 0) = 3))");
    // Declared last year under the key with at least 3005.06 (an EU party under its EU number): a
    // condition only, each detail counts once.
    s << QStringLiteral(" AND EXISTS (SELECT 1 FROM mod347 a WHERE (UPPER(a.b347_nif) = UPPER(m.may_nif) OR UPPER(a.b347_nifivadec) = "
                        "UPPER(m.may_nif)) AND a.emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND a.apli = ") << ligado(Mmain::Valores().Apli) << QStringLiteral(" AND a.ano = ") << ligado(ano() - 1)
      << QStringLiteral(" AND a.b347_imp >= ") << ligado(kUmbral) << QStringLiteral(" AND a.b347_cla = ")
      << ligado(compras ? QStringLiteral("A") : QStringLiteral("B"))
      << QStringLiteral(") GROUP BY UPPER(m.may_nif), dc.dir_pais, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep "
                        "ORDER BY UPPER(m.may_nif)");
    return conFormas(empresa, s);
}

Sentencia ConsultaSubvenciones(long empresa)
{
    const QString cat = catalogo(empresa);
    Sentencia s;
    QStringList q;
    for (int t = 1; t <= 4; ++t)
        q << QStringLiteral("SUM(CASE WHEN ") + trimestre(QStringLiteral("l.fecha")) + QStringLiteral(" = ") + QString::number(t)
                 + QStringLiteral(" THEN l.importe END) AS TotSub") + QString::number(t);
    s << QStringLiteral("SELECT UPPER(l.nif) AS dia_nif, 'ES' AS dia_pais, l.tipo AS tipo, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, ")
      << q.join(QStringLiteral(", ")) << QStringLiteral(" FROM ") << cat
      << QStringLiteral(".libsub l INNER JOIN zavoruzadi.dircon dc ON ") << principal(QStringLiteral("dc"), QStringLiteral("UPPER(l.nif)"))
      << QStringLiteral(" WHERE l.ejer = ")
      << ligado(QString::number(ano()));
    enAno(s, QStringLiteral("l.fecha"));
    s << QStringLiteral(" AND EXISTS (SELECT 1 FROM zavoruzadi.ramas r WHERE r.ram_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND r.ejer = ") << ligado(ano())
      << QStringLiteral(" AND r.ram_347 = 'S' AND r.ram_cod = l.ram_cod AND (r.ram_rgd <> 3 OR (r.ram_rgd = 3 AND r.ram_rgi NOT IN (2, 3))))"
                        " GROUP BY UPPER(l.nif), l.tipo, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep ORDER BY UPPER(l.nif), l.tipo");
    return conFormas(empresa, s);
}

Sentencia ConsultaCobrosTerceros(long empresa)
{
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT ") << kColumnasDirectorio
      << QStringLiteral(", imp.dia_pais AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("imp.dia_intra AS dia_intra, "))
      << QStringLiteral("imp.dia_clregesp AS dia_clregesp, ")
      << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImp"), QStringLiteral("Imp")) << QStringLiteral(", ")
      << cero(QStringLiteral("TotA")) << QStringLiteral(", ");
    efectivo(s, empresa, cat);
    s << QStringLiteral(" FROM (SELECT UPPER(d.dia_nif) AS nif, ") << kPaisLinea << QStringLiteral(" AS dia_pais, ")
      << (es2020() ? QString() : QStringLiteral("COALESCE(d.dia_intra, '') AS dia_intra, ")) << QStringLiteral("d.dia_clregesp AS dia_clregesp, ")
      << porTrimestre(QStringLiteral("COALESCE(d.dia_basei, 0) + (COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0))"),
                      QStringLiteral("TotImp"))
      << QStringLiteral(" FROM ") << cat
      << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = '477' AND COALESCE(d.dia_intra, '') NOT IN ('A', 'E')"
                        " AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND COALESCE(d.dia_m347, 'S') = 'S'"
                        " AND COALESCE(d.dia_clregesp, '') = '10'");
    if (es2020())
        s << FiltroIntracomunitario();
    enAno(s);
    sinRetencion(s, cat, QStringLiteral("473"));
    s << QStringLiteral(" GROUP BY UPPER(d.dia_nif), ") << kPaisLinea << QStringLiteral(", ")
      << (es2020() ? QString() : QStringLiteral("COALESCE(d.dia_intra, ''), ")) << QStringLiteral("d.dia_clregesp) imp")
      << directorio(QStringLiteral("imp.nif")) << QStringLiteral(" WHERE ABS(")
      << dinero(sumaDe(QStringLiteral("imp"), QStringLiteral("TotImp"))) << QStringLiteral(") > ") << ligado(300.51)
      << QStringLiteral(" AND dc.dir_nif NOT LIKE 'CONTADO%' ORDER BY dc.dir_nif");
    return conFormas(empresa, s);
}

Sentencia ConsultaMayor(long empresa, bool compras)
{
    const QString cat = catalogo(empresa);
    const QString importe = compras ? QStringLiteral("d.dia_haber") : QStringLiteral("d.dia_debe");
    const QString cuentas = compras ? QStringLiteral("(SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52'))")
                                    : QStringLiteral("(SUBSTR(m.may_cuenta, 1, 3) IN ('253', '543') OR SUBSTR(m.may_cuenta, 1, 2) "
                                                     "IN ('43', '44'))");
    Sentencia s;
    s << QStringLiteral("SELECT UPPER(m.may_nif) AS dia_nif, 'ES' AS dia_pais, '' AS dia_intra, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, ")
      << cero(QStringLiteral("TotA")) << QStringLiteral(", ") << cero(QStringLiteral("TotAISP")) << QStringLiteral(", ")
      << porTrimestre(QStringLiteral("COALESCE(") + importe + QStringLiteral(", 0)"), QStringLiteral("Imp"))
      << QStringLiteral(", 0 AS efectivo FROM ") << cat << QStringLiteral(".mayor m INNER JOIN ") << cat
      << QStringLiteral(".diario d ON d.dia_cuent = m.may_cuenta INNER JOIN zavoruzadi.dircon dc ON ")
      << entrada(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)"), QStringLiteral("m.ndir"))
      << QStringLiteral(" WHERE SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') "
                        "AND COALESCE(m.may_nif, '') <> '' AND COALESCE(dc.dir_pais, 'ES') = 'ES' AND ")
      << cuentas << QStringLiteral(" AND m.may_347 = 'S'");
    enAno(s);
    s << QStringLiteral(" GROUP BY UPPER(m.may_nif), dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep HAVING ABS(")
      << dinero(QStringLiteral("SUM(COALESCE(") + importe + QStringLiteral(", 0))")) << QStringLiteral(") > ") << ligado(kUmbral)
      << QStringLiteral(" ORDER BY UPPER(m.may_nif)");
    return s;
}

void AmpliaTablaDiario(long empresa)
{
    const QString tabla = catalogo(empresa) + QStringLiteral(".diario");
    // Each missing column on its own: a journal with one of them gets the other.
    if (!ModSQL::ExisteColumna(tabla, QStringLiteral("dia_arrendln"), conn()))
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN dia_arrendln VARCHAR(1)"), conn(), true);
    if (!ModSQL::ExisteColumna(tabla, QStringLiteral("dia_ejerefect"), conn()))
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN dia_ejerefect INTEGER"), conn(), true);
}

void MarcaAsientosEfectivo(long empresa, std::optional<bool> hayEfectivo)
{
    const QString cat = catalogo(empresa);
    // Only the lines of the fiscal year are stamped with it. The entries paid in cash are
    // read once as a set (a correlated subquery reads the whole journal again for each
    // line on SQLite, which has no index on the entry). The engines test the first
    // condition once, before the lines: a journal without any line paid in cash is read
    // once, up to its first such line otherwise. Without any, the journal is only read:
    // an update that changes nothing would still lock the accounting program's file in
    // the company's transaction, and on SQLite make its commit one of two files.
    // The company's kinds of line, when read first, say whether there is any.
    if (hayEfectivo ? !*hayEfectivo
                    : !ModSQL::ExisteRegistro(QStringLiteral("SELECT dia_efect FROM ") + cat
                                                  + QStringLiteral(".diario WHERE dia_efect = 'S' LIMIT 1"),
                                              conn()))
        return;
    Sentencia s;
    s << QStringLiteral("UPDATE ") << cat << QStringLiteral(".diario SET dia_efect = 'S', dia_ejerefect = ") << ligado(ano())
      << QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") << cat << QStringLiteral(".diario x WHERE x.dia_efect = 'S')")
      << QStringLiteral(" AND (dia_numasto, dia_ejerasto) IN (SELECT c.dia_asien, c.ejer FROM ") << cat
      << QStringLiteral(".diario c WHERE c.dia_efect = 'S') AND (COALESCE(dia_efect, '') = '' OR COALESCE(dia_ejerefect, 0) = 0)"
                        " AND dia_fecha BETWEEN ")
      << ligado(QDate(ano(), 1, 1)) << QStringLiteral(" AND ") << ligado(QDate(ano(), 12, 31));
    ModSQL::EjecutaSql(s.sql, s.parametros, conn(), true);
}

void CierraSubvenciones(long empresa, const QString &nif, double total, const QString &tipo)
{
    const QDate cierre = total > kUmbral ? QDate(ano(), 12, 31) : QDate(ano(), 1, 1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + catalogo(empresa) + QStringLiteral(".libsub SET feccie = ? WHERE ")
                           + nifComun(empresa, QStringLiteral("nif"))
                           + QStringLiteral(" = UPPER(?) AND ejer = ? AND tipo = ? AND (feccie IS NULL OR feccie <= ?)"),
                       {cierre, nif, QString::number(ano()), tipo, QDate::fromString(fechaCero(), Qt::ISODate)}, conn(), true);
}

void GrabaArrendamientos(long empresa, int codigo, const QString &nif, bool caja, const QString &clave)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT r.ref AS ref, SUM(COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)) AS imp, r.situ AS situ, "
                        "r.sig AS sig, r.dom AS dom, r.tiponum AS tiponum, r.num AS num, r.calific AS calific, r.bloque AS bloque, "
                        "r.portal AS portal, r.esc AS esc, r.pis AS pis, r.pue AS pue, r.comple AS comple, r.pob AS pob, "
                        "r.mun AS mun, r.codmun AS codmun, r.cpro AS cpro, r.cpos AS cpos, r.naturaleza AS naturaleza FROM ")
      << cat << QStringLiteral(".diario d INNER JOIN zavoruzadi.refcat r ON r.ref = d.dia_refcat WHERE SUBSTR(d.dia_cuent, 1, 3) = '477'");
    enAno(s);
    if (v.Apli != QLatin1String("C")) {
        s << QStringLiteral(" AND COALESCE(d.dia_clop, '') = ") << ligado(caja ? QStringLiteral("8") : QStringLiteral("R"));
    } else {
        const QString r1 = QStringLiteral("COALESCE(d.dia_clregesp, '')"), r2 = QStringLiteral("COALESCE(d.dia_clregesp1, '')"),
                      r3 = QStringLiteral("COALESCE(d.dia_clregesp2, '')");
        const QString otra = QStringLiteral("(%1 BETWEEN '11' AND '13' OR %2 BETWEEN '11' AND '13')").arg(r2, r3);
        if (caja)
            s << QStringLiteral(" AND ") << r1 << QStringLiteral(" = '07' AND ") << otra;
        else
            s << QStringLiteral(" AND (") << r1 << QStringLiteral(" BETWEEN '11' AND '13' OR (") << r1 << QStringLiteral(" <> '07' AND ")
              << otra << QStringLiteral("))");
    }
    s << QStringLiteral(" AND COALESCE(d.dia_m347, 'S') = 'S' AND UPPER(d.dia_nif) = UPPER(") << ligado(nif) << QStringLiteral(")");
    sinRetencion(s, cat, QStringLiteral("473"));
    s << QStringLiteral(" GROUP BY r.ref, r.situ, r.sig, r.dom, r.tiponum, r.num, r.calific, r.bloque, r.portal, r.esc, r.pis, r.pue, "
                        "r.comple, r.pob, r.mun, r.codmun, r.cpro, r.cpos, r.naturaleza ORDER BY r.ref");
    s = conFormas(empresa, s);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        Cls347Arr a;
        a.Emp = int(empresa);
        a.b347_cod = codigo;
        a.b347_cla = clave;
        a.b347Arr_cod = a.SiguienteLinea();
        a.b347Arr_impa = numero(rs, QStringLiteral("imp"));
        a.b347Arr_situa = texto(rs, QStringLiteral("situ"));
        const QString ref = texto(rs, QStringLiteral("ref")).trimmed();
        a.b347Arr_refa = ref.left(5).toUpper() == QLatin1String("SINRC") ? QString() : ref;
        a.b347Arr_siga = texto(rs, QStringLiteral("sig"));
        a.b347Arr_doma = texto(rs, QStringLiteral("dom"));
        a.b347Arr_tiponum = texto(rs, QStringLiteral("tiponum"));
        a.b347Arr_numa = texto(rs, QStringLiteral("num"));
        a.b347Arr_califica = texto(rs, QStringLiteral("calific"));
        a.b347Arr_bloque = texto(rs, QStringLiteral("bloque"));
        a.b347Arr_portal = texto(rs, QStringLiteral("portal"));
        a.b347Arr_esca = texto(rs, QStringLiteral("esc"));
        a.b347Arr_pisa = texto(rs, QStringLiteral("pis"));
        a.b347Arr_puea = texto(rs, QStringLiteral("pue"));
        a.b347Arr_complemento = texto(rs, QStringLiteral("comple"));
        a.b347Arr_pob = texto(rs, QStringLiteral("pob"));
        a.b347Arr_muna = texto(rs, QStringLiteral("mun"));
        a.b347Arr_codmun = texto(rs, QStringLiteral("codmun"));
        a.b347Arr_cppa = texto(rs, QStringLiteral("cpro"));
        a.b347Arr_codpos = texto(rs, QStringLiteral("cpos"));
        a.b347Arr_naturaleza = texto(rs, QStringLiteral("naturaleza"));
        a.Grabar(true);
    }
    ModSQL::CierraRs(rs);
}

void GrabaDeclaradoFicticio(long empresa)
{
    Cls347 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Cif = Actual().CifEmpresa;
    r.Ndir = Actual().NdirEmpresa;
    r.b347_cod = Cls347::kCodigoFicticio;
    r.Version = QStringLiteral("1");
    r.GrabarMod(false);
}

void GrabaDeclarado(long empresa, bool compras, const Recordset &rs, bool anteriores, bool subvenciones, bool desdeIva,
                    const QString &clave)
{
    Estado &st = Actual();
    const ValoresPrograma &v = Mmain::Valores();
    Cls347 r;
    r.Anadir = true;
    r.Version = QStringLiteral("1");
    r.Emp = int(empresa);
    r.Cif = st.CifEmpresa;
    r.Ndir = st.NdirEmpresa;
    if (clave == QLatin1String("C"))
        r.b347_cla = QStringLiteral("C");
    else if (clave == QLatin1String("F") || clave == QLatin1String("G"))
        r.b347_cla = compras ? QStringLiteral("G") : QStringLiteral("F");
    else
        r.b347_cla = compras ? QStringLiteral("A") : QStringLiteral("B");
    r.b347_cod = st.ContadorDeclarados;

    // Greece resides under "GR" and its number carries "EL".
    const QString pais = OperadorUe::PaisResidencia(texto(rs, QStringLiteral("dia_pais")));
    const QString nif = texto(rs, QStringLiteral("dia_nif"));
    if (pais != QLatin1String("ES")) {
        if (kPaisesUe.contains(pais)) {
            r.b347_CPaiNifIvaDec = OperadorUe::PaisIva(pais);
            r.b347_NifIvaDec = nif;
        }
        r.b347_cpai = pais;
        r.b347_cpro = QStringLiteral("99");
    } else {
        r.b347_Nif = nif;
        r.b347_Nifr = texto(rs, QStringLiteral("dir_nifrep"));
        const QString cp = texto(rs, QStringLiteral("dir_cpo")).left(2);
        bool ok = false;
        cp.toInt(&ok);
        r.b347_cpro = ok ? cp : QStringLiteral("0");
    }
    r.b347_ape1 = texto(rs, QStringLiteral("dir_ape1")).left(40);
    r.b347_ape2 = texto(rs, QStringLiteral("dir_ape2")).left(40);
    r.b347_Nom = texto(rs, QStringLiteral("dir_nom")).left(40);

    bool efectivoPuesto = false;
    if (clave == QLatin1String("C") || clave == QLatin1String("F")) {
        // The rows still waiting in the batch are read too; an EU party's rows carry its
        // number as the EU number.
        LoteMod347::grabaActivo();
        efectivoPuesto = ModSQL::ExisteRegistro(
            QStringLiteral("SELECT emp FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cla IN ('B', 'C') "
                           "AND b347_impmet > 0 AND (UPPER(b347_nif) = UPPER(?) OR UPPER(b347_nifivadec) = UPPER(?))"),
            {qint64(empresa), v.Apli, ano(), nif, nif}, v.ConnModelos);
    }
    const auto siguiente = [&] {
        r.Anadir = true;
        ++st.ContadorDeclarados;
        r.b347_cod = st.ContadorDeclarados;
    };
    const auto trimestres = [&](const char *nombre) {
        double *q[] = {&r.b347_imp1T, &r.b347_imp2T, &r.b347_imp3T, &r.b347_imp4T};
        for (int i = 0; i < 4; ++i)
            *q[i] = numero(rs, QLatin1String(nombre) + QString::number(i + 1));
    };
    const auto suma = [&](const char *nombre) {
        double s = 0;
        for (int i = 1; i <= 4; ++i)
            s += numero(rs, QLatin1String(nombre) + QString::number(i));
        return s;
    };
    const auto ponEfectivo = [&] {
        if (!compras && !efectivoPuesto) {
            r.b347_impmet = numero(rs, QStringLiteral("efectivo"));
            efectivoPuesto = true;
        }
    };

    if (anteriores) {
        if (clave == QLatin1String("C"))
            return;
        if (!compras && !efectivoPuesto) {
            r.b347_caja = texto(rs, QStringLiteral("dia_cricp")) == QLatin1String("Z") ? QStringLiteral("S") : QStringLiteral("N");
            r.b347_aln = QStringLiteral("N");
            r.b347_impmet = numero(rs, QStringLiteral("efectivo"));
            r.b347_metejer = texto(rs, QStringLiteral("dia_ejerefect"));
            r.b347_subven = false;
            ++st.ContadorDeclarados;
            r.GrabarMod(false);
        }
        return;
    }
    if (subvenciones) {
        if (clave == QLatin1String("C"))
            return;
        r.b347_aln = QStringLiteral("N");
        trimestres("TotSub");
        r.b347_subven = true;
        ++st.ContadorDeclarados;
        r.GrabarMod(false);
        return;
    }

    r.b347_subven = false;
    r.b347_pasivo = QStringLiteral("N");
    const bool otras = suma("Imp") != 0;
    if (clave != QLatin1String("C") && suma("TotA") != 0) {
        r.b347_aln = QStringLiteral("S");
        trimestres("TotA");
        if (!otras)
            ponEfectivo();
        r.GrabarMod(false);
        r.b347_impmet = 0;
        if (!compras)
            GrabaArrendamientos(empresa, r.b347_cod, nif, false, r.b347_cla);
        if (otras)
            siguiente();
    }
    r.b347_aln = QStringLiteral("N");
    r.b347_subven = false;
    if (otras) {
        trimestres("Imp");
        ponEfectivo();
        r.GrabarMod(false);
        r.b347_impmet = 0;
    }
    if (clave == QLatin1String("C"))
        return;
    if (compras && desdeIva && suma("ImpI") != 0) {
        siguiente();
        r.b347_pasivo = QStringLiteral("S");
        trimestres("ImpI");
        r.GrabarMod(false);
    }
    // Reverse-charge leases of business premises, accounting program only.
    if (compras && desdeIva && v.Apli == QLatin1String("C") && suma("TotAISP") != 0) {
        siguiente();
        r.b347_pasivo = QStringLiteral("S");
        r.b347_aln = QStringLiteral("S");
        trimestres("TotAISP");
        r.b347_subven = false;
        r.GrabarMod(false);
    }
    r.b347_pasivo = QStringLiteral("N");
    r.b347_aln = QStringLiteral("N");
    r.b347_imp1T = r.b347_imp2T = r.b347_imp3T = r.b347_imp4T = 0;
    if (desdeIva && (numero(rs, QStringLiteral("ImpCP")) != 0 || numero(rs, QStringLiteral("DecCP")) != 0)) {
        siguiente();
        r.b347_caja = QStringLiteral("S");
        r.b347_imp = numero(rs, QStringLiteral("ImpCP"));
        r.b347_ImpCritC = numero(rs, QStringLiteral("DecCP"));
        ponEfectivo();
        r.GrabarMod(false);
        r.b347_impmet = 0;
    }
    if (desdeIva && (numero(rs, QStringLiteral("ImpCPAl")) != 0 || numero(rs, QStringLiteral("DecCPAl")) != 0)) {
        siguiente();
        r.b347_caja = QStringLiteral("S");
        r.b347_aln = QStringLiteral("S");
        r.b347_imp = numero(rs, QStringLiteral("ImpCPAl"));
        r.b347_ImpCritC = numero(rs, QStringLiteral("DecCPAl"));
        ponEfectivo();
        r.GrabarMod(false);
        r.b347_impmet = 0;
        if (!compras)
            GrabaArrendamientos(empresa, r.b347_cod, nif, true, r.b347_cla);
    }
}

namespace {

// Runs one gathering: every row with a NIF that the filter keeps is recorded.
template <class Filtro>
void recoge(long empresa, Recordset &rs, bool compras, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave,
            bool &nada, Filtro acepta)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        if (texto(rs, QStringLiteral("dia_nif")).isEmpty() || !acepta(rs))
            continue;
        GrabaDeclarado(empresa, compras, rs, anteriores, subvenciones, desdeIva, clave);
        ++Actual().ContadorDeclarados;
        nada = false;
    }
    ModSQL::CierraRs(rs);
}

template <class Filtro>
void recoge(long empresa, const Sentencia &s, bool compras, bool anteriores, bool subvenciones, bool desdeIva,
            const QString &clave, bool &nada, Filtro acepta)
{
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    recoge(empresa, rs, compras, anteriores, subvenciones, desdeIva, clave, nada, acepta);
}

QString unBlanco(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

}

namespace {

bool aceptaCompra(const Recordset &rs)
{
    const QString pais = unBlanco(texto(rs, QStringLiteral("dia_pais")));
    const QString intra = unBlanco(texto(rs, QStringLiteral("dia_intra")));
    return !kPaisesUe.contains(pais) || (intra != QLatin1String("I") && intra != QLatin1String("A"));
}
bool aceptaVenta(const Recordset &rs)
{
    const QString pais = unBlanco(texto(rs, QStringLiteral("dia_pais")));
    const QString intra = unBlanco(texto(rs, QStringLiteral("dia_intra")));
    if (QStringLiteral("X,O").contains(intra))
        return false;
    return !kPaisesUe.contains(pais) || !QStringLiteral("A,I,E,M,H,T,S,").contains(intra);
}
bool todas(const Recordset &) { return true; }

// The subsidies book: a party above the threshold is recorded; every party's rows are closed.
void subvenciones(long empresa, bool desdeIva, bool &nada)
{
    Recordset rs;
    const Sentencia sub = ConsultaSubvenciones(empresa);
    ModSQL::AbreRs(rs, sub.sql, sub.parametros, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, QStringLiteral("dia_nif"));
        if (nif.isEmpty())
            continue;
        double total = 0;
        for (int q = 1; q <= 4; ++q)
            total += numero(rs, QStringLiteral("TotSub%1").arg(q));
        const bool compra = texto(rs, QStringLiteral("tipo")) == QLatin1String("C");
        if (total > kUmbral) {
            GrabaDeclarado(empresa, compra, rs, false, true, desdeIva, compra ? QStringLiteral("A") : QStringLiteral("B"));
            ++Actual().ContadorDeclarados;
            nada = false;
        }
        CierraSubvenciones(empresa, nif, total, texto(rs, QStringLiteral("tipo")));
    }
    ModSQL::CierraRs(rs);
}

// Parties above the threshold that the gathering cannot declare (no NIF, or no
// principal entry in the directory), each named in the incident file. True when any.
bool SinDeclarar(long empresa, bool desdeIva)
{
    // The VAT book's gathering read whether there are any to look for.
    const std::optional<std::pair<long, bool>> leido = std::exchange(sinFichaEmpresa, std::nullopt);
    if (desdeIva && leido && leido->first == empresa && !leido->second)
        return false;
    const QString cat = catalogo(empresa);
    const auto sinFicha = [](const QString &columna) {
        return QStringLiteral(" NOT EXISTS (SELECT 1 FROM zavoruzadi.dircon dc WHERE ")
               + principal(QStringLiteral("dc"), QStringLiteral("UPPER(") + columna + QStringLiteral(")")) + QStringLiteral(")");
    };
    Sentencia s;
    if (desdeIva) {
        const QString importe = QStringLiteral(
            "CASE WHEN SUBSTR(d.dia_cuent, 1, 3) = '472' THEN COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0) + "
            "COALESCE(d.dia_imprec, 0) ELSE COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) END");
        s << QStringLiteral("SELECT COALESCE(UPPER(d.dia_nif), '') AS nif, SUBSTR(d.dia_cuent, 1, 3) AS cuenta, SUM(") << importe
          << QStringLiteral(") AS total FROM ") << cat
          << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477')") << kOrdinarias;
        enAno(s);
        if (Mmain::Valores().Apli != QLatin1String("C"))
            actividad(s, empresa, false);
        // Asked of each line: the lines of parties in the directory, as a rule all of
        // them, are left out before the grouping, which then has little to sort.
        s << QStringLiteral(" AND (COALESCE(d.dia_nif, '') = '' OR") << sinFicha(QStringLiteral("d.dia_nif"))
          << QStringLiteral(") GROUP BY COALESCE(UPPER(d.dia_nif), ''), SUBSTR(d.dia_cuent, 1, 3) HAVING ABS(") << dinero(QStringLiteral("SUM(") + importe + QStringLiteral(")"))
          << QStringLiteral(") > ") << ligado(kUmbral) << QStringLiteral(" ORDER BY 2, 1");
    } else {
        const QString importe = QStringLiteral("CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') THEN COALESCE(d.dia_haber, 0) "
                                               "ELSE COALESCE(d.dia_debe, 0) END");
        s << QStringLiteral("SELECT COALESCE(UPPER(m.may_nif), '') AS nif, CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') "
                            "THEN '472' ELSE '477' END AS cuenta, SUM(")
          << importe << QStringLiteral(") AS total FROM ") << cat << QStringLiteral(".mayor m INNER JOIN ") << cat
          << QStringLiteral(".diario d ON d.dia_cuent = m.may_cuenta WHERE SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') "
                            "AND m.may_347 = 'S' AND (SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52', '43', '44') "
                            "OR SUBSTR(m.may_cuenta, 1, 3) IN ('253', '543'))");
        enAno(s);
        s << QStringLiteral(" AND (COALESCE(m.may_nif, '') = '' OR NOT EXISTS (SELECT 1 FROM zavoruzadi.dircon dc WHERE ")
          << entrada(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)"), QStringLiteral("m.ndir"))
          << QStringLiteral(")) GROUP BY COALESCE(UPPER(m.may_nif), ''), "
                            "CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') THEN '472' ELSE '477' END HAVING ABS(")
          << dinero(QStringLiteral("SUM(") + importe + QStringLiteral(")")) << QStringLiteral(") > ") << ligado(kUmbral)
          << QStringLiteral(" ORDER BY 2, 1");
    }
    s = conFormas(empresa, s);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    bool alguno = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, QStringLiteral("nif")).trimmed();
        const bool compra = texto(rs, QStringLiteral("cuenta")) == QLatin1String("472");
        const QString importe = importeLegible(numero(rs, QStringLiteral("total")));
        lineaEmpresa(empresa, QStringLiteral("      ") + (compra ? QStringLiteral("Compras") : QStringLiteral("Ventas"))
                                  + QStringLiteral(" de ") + importe + QStringLiteral(" ")
                                  + (nif.isEmpty() ? QStringLiteral("sin NIF del tercero")
                                                   : QStringLiteral("del NIF ") + nif
                                                         + QStringLiteral(", que no tiene dirección principal en el directorio"))
                                  + QStringLiteral(": no se declaran."));
        alguno = true;
    }
    ModSQL::CierraRs(rs);
    return alguno;
}

void cierraEmpresa(long empresa, bool nada)
{
    ClsHistMod h;
    h.Modelo = kModelo;
    h.Emp = empresa;
    h.Per = 0;
    h.Accion = QStringLiteral("GEN");
    h.Anadir();
    if (nada)
        GrabaDeclaradoFicticio(empresa);
}

}

void GeneraDesdeKex(long empresa, bool desdeIva, bool incluirArrendamientos)
{
    // The 2020 statements leave the 349 operations out themselves.
    const auto filtroCompra = es2020() ? todas : aceptaCompra;
    const auto filtroVenta = es2020() ? todas : aceptaVenta;
    Actual().ContadorDeclarados = 1;
    bool nada = true;
    if (ModSQL::ExisteBaseDatos(catalogo(empresa), conn())) {
        Mmain::ConexionApp(empresa);
        // The journal brought to the shape the statements read before any of them.
        ModComImpConKex::ActualizaDiarioIncompleto();
        Mmain::Progreso(true, QStringLiteral("Generando Modelo 347. Empresa ") + QString::number(empresa), true);
        AmpliaTablaDiario(empresa);
        if (es2020())
            AsignaPaisEspana(empresa);
        MarcaAsientosEfectivo(empresa);
        preparaFormas(empresa);
        recoge(empresa, ConsultaCompras(empresa, incluirArrendamientos), true, false, false, desdeIva, QStringLiteral("A"), nada,
               filtroCompra);
        recoge(empresa, ConsultaCajaAnteriores(empresa, QStringLiteral("C")), true, false, false, desdeIva, QStringLiteral("A"), nada,
               todas);
        recoge(empresa, ConsultaVentas(empresa), false, false, false, desdeIva, QStringLiteral("B"), nada, filtroVenta);
        recoge(empresa, ConsultaCajaAnteriores(empresa, QStringLiteral("V")), false, false, false, desdeIva, QStringLiteral("B"), nada,
               todas);
        recoge(empresa, ConsultaEfectivoAnteriores(empresa), false, true, false, desdeIva, QStringLiteral("B"), nada, todas);
        subvenciones(empresa, desdeIva, nada);
        recoge(empresa, ConsultaComprasAgencias(empresa), true, false, false, desdeIva, QStringLiteral("G"), nada, todas);
        recoge(empresa, ConsultaVentasAgencias(empresa), false, false, false, desdeIva, QStringLiteral("F"), nada, todas);
    }
    cierraEmpresa(empresa, nada);
}

void GeneraDesdeContabilidad(long empresa, bool desdeIva, bool incluirArrendamientos)
{
    const auto filtroCompra = es2020() ? todas : aceptaCompra;
    const auto filtroVenta = es2020() ? todas : aceptaVenta;
    Actual().ContadorDeclarados = 1;
    // A company whose rows were all refused has recorded nothing: it gets its marker.
    bool nada = true;
    if (ModSQL::ExisteBaseDatos(catalogo(empresa), conn())) {
        Mmain::ConexionApp(empresa);
        // The journal brought to the shape the statements read before any of them.
        ModComImpConKex::ActualizaDiarioIncompleto();
        Mmain::Progreso(true, QStringLiteral("Generando Modelo 347. Empresa ") + QString::number(empresa), true);
        if (desdeIva) {
            bool partido = false;
            ComunI::FechaInicioActividad347(empresa, partido);
            AmpliaTablaDiario(empresa);
            if (es2020())
                AsignaPaisEspana(empresa);
            preparaFormas(empresa);
            // Both ordinary sides in one read of the journal, recorded in their turn; the
            // same read says which kinds of line the company has, for the statements after
            // it. Its lines paid in cash are marked after it: the marks change no part but
            // the cash, read after them.
            PartesDeLaEmpresa partes;
            Recordset compras, ventas;
            partes.pon(empresa, leeLados(empresa, incluirArrendamientos, partido, compras, ventas, true));
            recoge(empresa, compras, true, false, false, true, QStringLiteral("A"), nada, filtroCompra);
            recoge(empresa, ConsultaCajaAnteriores(empresa, QStringLiteral("C")), true, false, false, true, QStringLiteral("A"), nada,
                   todas);
            if (partesDelAno(empresa).agenciaCompras)
                recoge(empresa, ConsultaComprasContabilidad(empresa, incluirArrendamientos, false), true, false, false, true,
                       QStringLiteral("G"), nada, filtroCompra);
            recoge(empresa, ventas, false, false, false, true, QStringLiteral("B"), nada, filtroVenta);
            recoge(empresa, ConsultaCajaAnteriores(empresa, QStringLiteral("V")), false, false, false, true, QStringLiteral("B"), nada,
                   todas);
            if (!partido && partesDelAno(empresa).efectivo)
                recoge(empresa, ConsultaEfectivoAnteriores(empresa), false, true, false, true, QStringLiteral("B"), nada, todas);
            if (partesDelAno(empresa).agenciaVentas)
                recoge(empresa, ConsultaVentasContabilidad(empresa, partido, false), false, false, false, true, QStringLiteral("F"),
                       nada, todas);
            subvenciones(empresa, true, nada);
            if (partesDelAno(empresa).cobrosTerceros)
                recoge(empresa, ConsultaCobrosTerceros(empresa), false, false, false, true, QStringLiteral("C"), nada, filtroVenta);
        } else {
            recoge(empresa, ConsultaMayor(empresa, true), true, false, false, false, QStringLiteral("A"), nada, todas);
            recoge(empresa, ConsultaMayor(empresa, false), false, false, false, false, QStringLiteral("B"), nada, todas);
        }
        // Lines of the year before the company's registration or after its deregistration.
        const AltaBaja::Fechas fechas = AltaBaja::DeEmpresa(empresa);
        if (fechas.hay()) {
            const QString normal = QStringLiteral("SUBSTR(COALESCE(dia_t_dia, ''), 1, 1) NOT IN ('A', 'C')");
            const QString condicion =
                desdeIva ? QStringLiteral("SUBSTR(dia_cuent, 1, 3) IN ('472', '477') AND COALESCE(TRIM(dia_nif), '') <> '' "
                                          "AND COALESCE(dia_m347, 'S') = 'S' AND ") + normal
                         : QStringLiteral("dia_cuent IN (SELECT may_cuenta FROM mayor WHERE may_347 = 'S' AND COALESCE(may_nif, '') <> '' "
                                          "AND (SUBSTR(may_cuenta, 1, 2) IN ('17', '40', '41', '52', '43', '44') "
                                          "OR SUBSTR(may_cuenta, 1, 3) IN ('253', '543'))) AND ") + normal;
            const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(fechas, condicion, {}, QDate(ano(), 1, 1), QDate(ano(), 12, 31),
                                                                Mmain::Valores().ConnEmpresa);
            for (const QString &t : AltaBaja::Textos(fechas, fuera, desdeIva ? QStringLiteral("de IVA") : QStringLiteral("del mayor"),
                                                     QStringLiteral("Se incluyen en el modelo; revíselos.")))
                lineaEmpresa(empresa, QStringLiteral("      ") + t);
        }
    }
    cierraEmpresa(empresa, nada);
}

void GeneraEmpresa(long empresa, bool desdeIva, bool incluirArrendamientos)
{
    // The company's rows written a few statements at a time, in its transaction.
    LoteMod347 lote;
    sinFichaEmpresa.reset();
    formasEmpresa.reset();
    if (Mmain::Valores().Apli == QLatin1String("C"))
        GeneraDesdeContabilidad(empresa, desdeIva, incluirArrendamientos);
    else
        GeneraDesdeKex(empresa, desdeIva, incluirArrendamientos);
    lote.graba();
}

bool PartesSinDeclarar(long empresa, bool desdeIva)
{
    if (!ModSQL::ExisteBaseDatos(catalogo(empresa), conn()))
        return false;
    return SinDeclarar(empresa, desdeIva);
}

bool GeneraModelo347(const PeticionGeneracion &peticion)
{
    return GeneraModelo347(peticion.consultaEmpresas, peticion.parametrosEmpresas,
                           peticion.opciones.value(QStringLiteral("Arrendamientos")).toBool());
}

bool GeneraModelo347(const QString &consulta, const ModSQL::Parametros &parametros, bool incluirArrendamientos)
{
    if (es2020())
        ConstruyeFiltros();
    const ValoresPrograma &v = Mmain::Valores();
    ModComConKexRen::RevisaDireccionPrincipal();
    // The directory's entries not stored in capitals, read once for the run.
    const NifDirectorio::Ejecucion formasDirectorio;
    // The run's EU parties by the forms of their numbers, forgotten when it ends.
    leeFormasUe();
    const auto olvidaFormas = qScopeGuard([] {
        formasUe = FormasUe();
        formasEmpresa.reset();
    });
    Recordset empresas;
    ModSQL::AbreRs(empresas, consulta, parametros, v.ConnOrigen);

    QFile::remove(FicheroIncidencias());
    const QString guiones = QString(13, QLatin1Char(' ')) + QString(37, QLatin1Char('-')) + QString(25, QLatin1Char(' '));
    linea(guiones);
    linea(QString(13, QLatin1Char(' ')) + QStringLiteral("GENERACIÓN DEL MODELO 347") + QString(25, QLatin1Char(' ')));
    linea(guiones);
    linea(QString());
    linea(QStringLiteral("Empresa     Observaciones"));
    linea(QStringLiteral("-------     -------------"));

    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 347 en el rango seleccionado"), ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    bool desdeIva = true;
    const bool contabilidad = v.Apli == QLatin1String("C");
    if (contabilidad) {
        const int r = ComunI::Pregunta(
            QStringLiteral("Recomendamos generar siempre desde la opción IVA salvo en aquellos casos en que sea necesario hacerlo por "
                           "la opción Mayor.\n\nDesde el Mayor se incluyen apuntes con retención, deberá revisar éstos ya que en el "
                           "importe declarado está restada la retención.\n\nGenerar modelo 347 desde opción:"),
            QStringLiteral("IVA"), QStringLiteral("Mayor"), QString(), QString(), ComunI::vbInformation,
            QStringLiteral("Generación 347"));
        desdeIva = r != 2;
    }
    Mmain::Progreso(true, QStringLiteral("Generando Modelo 347"));
    int respuesta = 0;
    bool incidencias = false;
    bool fallos = false;
    // Not ComunMod::EjecutaGeneracion: the 347 writes its own incident file (its
    // heading, and a closing line that says whether a company failed), checks the
    // obligation before the lock and asks IVA or Mayor once before the companies.
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        std::optional<PeticionBorrado> pendiente;
        try {
            if (!contabilidad) {
                // The activities' text is written as it comes, without a line end of its own.
                const QString obligacion = ComunMod::CompruebaObligacion(emp, kModelo);
                incidencias = true;
                TextoAnsi::AnadeTexto(FicheroIncidencias(), obligacion);
                if (obligacion == QStringLiteral("\r\n\r\n   ") + QString::number(emp)
                                      + QStringLiteral("      La empresa no tiene marcada la obligación de generar este modelo "
                                                       "(revise las actividades)"))
                    continue;
            } else if (QvaRCom::NuloACadena(empresas.campo(QStringLiteral("emp_m347"))) == QLatin1String("N")) {
                lineaEmpresa(emp, QStringLiteral("      La empresa no tiene marcada la obligación de generar este modelo (revise los "
                                                 "datos de empresa)"));
                incidencias = true;
                continue;
            }
            if (ComunI::EstaBloqueado(emp, kModelo, 0, QString())) {
                lineaEmpresa(emp, QStringLiteral("      La empresa esta bloqueada no se ha generado el modelo"));
                incidencias = true;
                continue;
            }
            const int r = ComunMod::ConfirmaRegenerar(kModelo, emp, 0, respuesta, QString(), QString(), pendiente);
            if (r == ComunMod::Regeneracion::Terminar) {
                Mmain::Progreso(false, QString());
                ModSQL::CierraRs(empresas);
                return true;
            }
            if (r == ComunMod::Regeneracion::Cancelada) {
                Mmain::Progreso(false, QString());
                ModSQL::CierraRs(empresas);
                return false;
            }
            if (contabilidad) {
                bool anterior = false;
                ComunI::FechaInicioActividad347(emp, anterior);
                if (anterior) {
                    lineaEmpresa(emp, QStringLiteral("      La empresa tiene periodo partido, no se cumplimentarán los cobros en "
                                                     "efectivo, deberán ser incorporados manualmente."));
                    incidencias = true;
                }
            }
            Actual().CifEmpresa = QvaRCom::NuloACadena(empresas.campo(QStringLiteral("Emp_Cif")));
            Actual().NdirEmpresa = int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("Ndir"))).aNumero());
        } catch (const ErrorSql &e) {
            // Its reads failed: the company is named. A server lost here was already said
            // (the user did not try again): the run stops, naming the companies left.
            fallos = incidencias = true;
            if (!ErroresBd::ConexionPerdida(e, conn())) {
                lineaEmpresa(emp, QStringLiteral("      No se han podido leer los datos de la empresa, no se ha generado el modelo"));
                continue;
            }
            ComunMod::NombraEmpresasRestantes(empresas, e, [&](long n, const QString &texto) {
                lineaEmpresa(n, QStringLiteral("      ") + texto);
            });
            break;
        }
        // The company's deletion and new statement in one transaction: a statement that
        // failed leaves the company as it was, no half statement that looks generated.
        ComunMod::GeneraEmpresaEnTransaccion(kModelo, emp, pendiente, {v.ConnModelos}, [&] {
            GeneraEmpresa(emp, desdeIva, incluirArrendamientos);
            if (PartesSinDeclarar(emp, desdeIva || !contabilidad))
                incidencias = true;
        }, [&](const ErrorSql &err) {
            // Another workstation's statement of the company is kept, in the program's words.
            const bool perdida = ErroresBd::ConexionPerdida(err, conn());
            if (ErroresBd::ClaveRepetida(err) || perdida)
                lineaEmpresa(emp, QStringLiteral("      ") + ComunMod::TextoFalloEmpresa(err));
            else
                lineaEmpresa(emp, QStringLiteral("      No se han podido leer los datos de la empresa, no se ha generado el modelo"));
            // A failed company never lets the run end as a success; the 2020 edition also names the error.
            if (es2020() && !perdida)
                linea(QStringLiteral("          ") + err.descripcion().simplified());
            fallos = true;
            incidencias = true;
        });
    }
    Mmain::Progreso(false, QString());
    linea(QString());
    linea(fallos ? QStringLiteral("Proceso finalizado con errores") : QStringLiteral("Proceso finalizado correctamente"));
    if (incidencias)
        ComunI::MuestraIncidencias(kModelo);
    ModSQL::CierraRs(empresas);
    return true;
}

}
