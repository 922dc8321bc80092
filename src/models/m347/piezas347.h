#pragma once
// The pieces every statement of the 347 generation is built from (its columns, sums by
// quarter, conditions of the year, the activity and the directory), and the company's
// statements (Sentencias347): what it has read of its own journal and of its parties'
// forms is theirs, so the statements of one company never see another's.

#include "bridge/sentencia.h"
#include "data/recordset.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Gen347 {

inline const QString kModelo = QStringLiteral("347");
// Greece under either of its codes: "GR" of the country list, "EL" of its VAT numbers.
inline const QString kPaisesUe = QStringLiteral("DE,AT,BE,BG,CY,HR,DK,SI,EE,FI,FR,GB,GR,NL,HU,IT,IE,LV,LT,LU,MT,PL,PT,CZ,SK,RO,SE,EL");
// A journal line's country with Greece as one code: its lines under "GR" and "EL" are one party's.
inline const QString kPaisLinea = QStringLiteral("CASE WHEN d.dia_pais = 'EL' THEN 'GR' ELSE d.dia_pais END");
inline constexpr double kUmbral = 3005.06;

int ano();
bool es2020();
QString catalogo(long empresa);
QString conn();
// The principal entry "alias" of the directory of a number in capitals, and the entry of
// a number and its address number, found through the directory's key.
QString principal(const QString &alias, const QString &mayusculas);
QString entrada(const QString &alias, const QString &mayusculas, const QString &ndir);

// The incident file's lines, each ended by CR LF, in the family's code page.
void linea(const QString &texto);
void lineaEmpresa(long empresa, const QString &texto);

// Null reads as empty or 0.
QString texto(const Recordset &rs, const QString &c);
double numero(const Recordset &rs, const QString &c);
// An amount as the program shows it to a person: "9.017,08".
QString importeLegible(double v);

// --- Pieces of the statements ---------------------------------------------------------------
QString trimestre(const QString &fecha);
// The sum of an expression over the lines of quarter q, named as given (followed by q).
QString porTrimestre(const QString &expr, const QString &nombre, const QString &columna = QStringLiteral("d.dia_fecha"));
// Appends a built piece, its values after those already bound.
void anade(Sentencia &s, const Sentencia &pieza);
// The quarter of a line, 1 to 4 (none for a line without date), told as porTrimestre tells it.
QString trimestreDe(const QString &columna = QStringLiteral("d.dia_fecha"));
// An amount of the lines summed by quarter: its expression, and the name its sums
// take (followed by the quarter).
struct Importe {
    QString expr, nombre;
};
// A part's subquery: per group of the columns ("expression AS name"), the sums of each
// amount by quarter, over the lines the piece "lineas" (its FROM and WHERE) takes.
void porTrimestres(Sentencia &s, const QStringList &columnas, const QString &grupo, const QList<Importe> &importes,
                   const Sentencia &lineas);
// A money amount as the threshold compares it: rounded to four decimals.
QString dinero(const QString &expr);
void enAno(Sentencia &s, const QString &fecha = QStringLiteral("d.dia_fecha"));
// Whether the models' connection is SQLite's.
bool enSqlite();
// The line's activity files the 347 (and, with the regime exclusion, not under regimes 3 and 3).
void actividad(Sentencia &s, long empresa, bool exclusion);

inline const QString kOrdinarias = QStringLiteral(
    " AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND COALESCE(d.dia_m347, 'S') = 'S'"
    " AND COALESCE(d.dia_cricp, '') <> 'Z'");
inline const QString kIvaCompras = QStringLiteral(" AND d.dia_tiva NOT IN (2, 5) AND (d.dia_tiva <> 3 OR d.dia_intra = 'N')");
inline const QString kContrapartidas = QStringLiteral(
    " AND SUBSTR(d.dia_ctacv, 1, 3) NOT IN ('740', '810', '778', '820', '800', '855', '999')");
QString directorio(const QString &nif = QStringLiteral("n.nif"));
inline const QString kColumnasDirectorio = QStringLiteral(
    "dc.dir_nif AS dia_nif, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, "
    "dc.dir_nifrep AS dir_nifrep");
QString cero(const QString &nombre);
QString columnasDe(const QString &alias, const QString &nombre, const QString &como);
QString sumaDe(const QString &alias, const QString &nombre);
inline const QString kCriterioCaja = QStringLiteral(
    "COALESCE(cp.TotImpCP, 0) AS ImpCP, COALESCE(cp.TotImpCPAl, 0) AS ImpCPAl, COALESCE(cp.TotDecCP, 0) AS DecCP, "
    "COALESCE(cp.TotDecCPAl, 0) AS DecCPAl");
// The amount of a portfolio detail "x": base, VAT and surcharge.
inline const QString kImporteDetalle = QStringLiteral("COALESCE(x.des_basei, 0) + COALESCE(x.des_cuotai, 0) + COALESCE(x.des_recari, 0)");
// A group "g" of cash-criterion lines matched to the portfolio "cartera" (P payables,
// C receivables) by document, exercise and VAT rate: the document "v" and its detail "x".
void enCartera(Sentencia &t, const QString &cat, const QString &cartera);
// Per party (UPPER(d.dia_nif)), the invoiced totals of the portfolio's documents its lines
// name, from one read of the lines ("lineas": their FROM and conditions): each amount
// (named as given) the details of the documents named by the lines meeting its condition.
void facturadoPorParte(Sentencia &s, const QString &cat, const QString &cartera, const Sentencia &lineas,
                       const QList<Importe> &condiciones);
// The country column is one of the member states whose parties carry an EU number.
QString esPaisUe(const QString &columna);
QString fechaCero();

// --- The cash ------------------------------------------------------------------------------
// Cash collections of the year's operations of the party's accounts, shown only above 6000.
void efectivo(Sentencia &s, long empresa, const QString &cat);
// Cash received this year (for operations of this year or the last) per party, above
// 6000: the journal read once for all the parties.
void efectivoPorParte(Sentencia &s, const QString &cat);

// --- The accounting program's VAT book -------------------------------------------------------
// Its three special-regime keys: stored, or with a missing key taken as empty.
inline const QString k1 = QStringLiteral("d.dia_clregesp"), k2 = QStringLiteral("d.dia_clregesp1"), k3 = QStringLiteral("d.dia_clregesp2");
QString e(const QString &k);
QString enClaves(const QString &a, const QString &b, const QString &c, const QString &cond);
// The travel agency's lines, a missing key read as empty.
QString agenciaContabilidad(bool compras, const QString &a = k1, const QString &b = k2, const QString &c = k3);
// The side: ordinary lines are those that are plainly not the travel agency's.
QString ladoContabilidad(bool compras, bool ordinario, const QString &a = k1, const QString &b = k2, const QString &c = k3);
QString arrendamientoContabilidad(bool compras);
// A side's lines grouped by party, country and (but in the 2020 edition's purchases)
// mark, the sales also by first key; a missing mark or key as an empty one. And those
// groups' columns, the party's NIF named as given.
QString grupoDeLineas(bool compras);
QStringList columnasDeGrupo(bool compras, const QString &nif);
// No key 08 among the three keys (on the sales nor a first key 10), the keys as named.
inline QString sinClave08(bool ventas, const QString &a = k1, const QString &b = k2, const QString &c = k3)
{
    return QStringLiteral(" AND COALESCE(") + a + (ventas ? QStringLiteral(", '') NOT IN ('08', '10')") : QStringLiteral(", '') <> '08'"))
           + QStringLiteral(" AND COALESCE(") + b + QStringLiteral(", '') <> '08' AND COALESCE(") + c + QStringLiteral(", '') <> '08'");
}
inline const QString kSin08 = sinClave08(false);
inline const QString kVentasSin08Ni10 = sinClave08(true);
inline const QString kTipoAsiento = QStringLiteral(" AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C')");
inline const QString kMarca347 = QStringLiteral(" AND COALESCE(d.dia_m347, 'S') = 'S'");
// The first non-empty of the cash-criterion, ordinary and lease parts' column.
QString primero(const QString &columna);
// Text columns of an empty part, by name.
QString vacias(const QString &nombres);
// The amounts of one side's other operations (part "imp"), summed by quarter.
QList<Importe> importesImp(bool compras);
// A sale's intra-EU mark "I" counts only at rate 0.
inline const QString kMarcaIntraVentas =
    QStringLiteral(" AND ((COALESCE(d.dia_intra, '') = 'I' AND d.dia_iva = 0) OR COALESCE(d.dia_intra, '') <> 'I')");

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
    // Entries of the year in the subsidies book; portfolio documents of earlier years under
    // the cash criterion settled in the year (asked by the statement of both sides only).
    bool subvenciones = true, cajaAnteriores = true;
};

// --- The forms of an EU party's number -------------------------------------------------------
// A party of another member state may be typed with and without the prefix of its country,
// in either case, and the directory may hold either form or both. The principal entries of
// the member states are read once a run (LeeFormasUe): each form of their numbers (upper
// case, with and without the prefix) and the party it stands for (country and number without
// prefix), an entry's own number before a form it was not typed in. For each company the
// forms that its VAT lines, accounts, subsidies book and last year's 347 use are looked up
// (FormasEmpresa): a form of a party other than the number its rows take (its lowest
// entry's) reads as that number in every statement of the company, so that its lines are
// one party, found in the directory, with the whole's sums and thresholds.
struct FormasUe {
    QHash<QString, QString> operador;   // form -> party; empty when the form is two parties'
    QHash<QString, QString> numero;     // party -> the number its rows take
    QSet<QString> entradas;             // the entries' own numbers
};
FormasUe LeeFormasUe();
// The number each of the company's other forms reads as (none: every form is its own).
QMap<QString, QString> FormasEmpresa(const FormasUe &formas, long empresa);

// The columns of the lease lines' statement, in their order.
const QStringList &columnasArrendamientos();

// The statements of one company, with what has been read of it: the forms of its parties
// (none outside a run) and the kinds of line of its year (unknown until its gathering of
// the VAT book has read them: each statement then reads them itself, or takes every part).
class Sentencias347 {
public:
    explicit Sentencias347(long empresa) : empresa(empresa) {}
    const long empresa;

    void ponFormas(QMap<QString, QString> formas) { formas_ = std::move(formas); }
    void ponPartes(const PartesDelAno &p) { partes_ = p; }
    const std::optional<PartesDelAno> &partes() const { return partes_; }
    // The kinds of line of the year: those read, or read now.
    PartesDelAno partesDelAno();

    // The party's number of a NIF column in upper case: its form read as the party's number.
    QString nifComun(const QString &columna) const;
    // A statement of the company with its NIF columns (UPPER(d.dia_nif), UPPER(m.may_nif),
    // UPPER(l.nif) and last year's UPPER(a.b347_nifivadec)) read as the parties' numbers.
    Sentencia conFormas(Sentencia s) const;
    // The line's entry has no line on an account of the prefix in the year (with the
    // extra condition on that line, when given).
    void sinRetencion(Sentencia &s, const QString &cat, const QString &prefijo, const QString &extra = QString());

    // The Kex program's sides (kex347.cpp).
    Sentencia ConsultaCompras(bool incluirArrendamientos);
    Sentencia ConsultaVentas();
    Sentencia ConsultaComprasAgencias();
    Sentencia ConsultaVentasAgencias();
    // The accounting program's VAT book and ledger (contabilidad347.cpp).
    Sentencia ConsultaComprasContabilidad(bool incluirArrendamientos, bool ordinario);
    Sentencia ConsultaVentasContabilidad(bool partido, bool ordinario);
    // With propiedades, the sales parties' lease lines (as ConsultaArrendamientos gives
    // them) are read in the same statement.
    PartesDelAno LeeLados(bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas, bool marca,
                          Recordset *propiedades = nullptr);
    Sentencia ConsultaCobrosTerceros();
    Sentencia ConsultaMayor(bool compras);
    // The cash and the leases (efectivo347.cpp).
    Sentencia ConsultaEfectivoAnteriores();
    Sentencia ConsultaCajaAnteriores(const QString &lado);
    // Both sides' in one statement: each row's side in lado347 ("C" purchases, "V" sales).
    Sentencia ConsultaCajaAnterioresAmbos();
    void LeeCajaAnteriores(Recordset &compras, Recordset &ventas);
    Sentencia ConsultaArrendamientos();
    // The subsidies book (graba347.cpp).
    Sentencia ConsultaSubvenciones();
    void CierraSubvenciones(const QString &nif, double total, const QString &tipo);

private:
    bool sinLineasDe(const QString &prefijo) const;
    void criterioCaja(Sentencia &s, bool compras, bool agencia);
    // One side's statement; in a union with the other side's, with its side (lado347) last and no order.
    Sentencia cajaAnteriores(const QString &lado, bool enUnion);
    Sentencia lado(bool compras, bool incluirArrendamientos, const QString &claveAgencia);
    void cajaContabilidad(Sentencia &destino, bool compras, bool ordinario);
    PartesDelAno leePartesDelAno();
    PartesDelAno partesConLineas();
    void filtrosImp(Sentencia &l, const QString &cat, bool compras, bool incluirArrendamientos, bool ordinario);
    Sentencia tablasAmbosLados(bool incluirArrendamientos);
    QString lineasDePartes(const QString &cat) const;
    Sentencia arrendamientos();
    Sentencia ladoContabilidadIva(bool compras, bool incluirArrendamientos, bool partido, bool ordinario, bool enUnion = false,
                                  QStringList *rellenos = nullptr);

    std::optional<QMap<QString, QString>> formas_;
    std::optional<PartesDelAno> partes_;
    // While the statement of both ordinary sides is built: the kinds of line it takes the
    // company to have (its lease and cash-criterion parts are there only with their lines),
    // and its withholding lines are the table ret347 of the statement.
    const PartesDelAno *enReunion_ = nullptr;
    // In the statement of both sides: the lease and cash-criterion parts of each side (on
    // PostgreSQL its other operations' part too) as tables of the statement, each computed
    // once (a part joined to each party row would be computed again for each on PostgreSQL).
    Sentencia *partesReunion_ = nullptr;
    // While the conditions of the groups of lines of that statement are built: whether a
    // line's entry has withholding lines is a column of its group ("ret": 1 of 473, 2 of 4751).
    bool enGrupos_ = false;
    // In that statement on SQLite: the lines the lease and cash-criterion parts read (lin347)
    // carry the same marks of their entry's withholding lines ("ret347m").
    bool retEnLineas_ = false;
    // Whether the lease and cash-criterion parts of that statement are those its lines call for.
    bool partesMiradas_ = false;
    // The row numbers (SQLite's) of the lines those parts read, as that look found them.
    std::optional<QList<qint64>> filasDePartes_;
};

}
