// The accounting program's side of the 347: the VAT book (both ordinary sides in one
// read of the journal, the travel agency's, the collections on behalf of third parties)
// or the ledger, and the company's gathering from them.

#include "models/m347/empresa347.h"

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
#include "bridge/apartado_iva.h"
#include "models/comun/alta_baja.h"

#include <QHash>

namespace Gen347 {

// --- The accounting program's VAT book ----------------------------------------------------
QString e(const QString &k) { return QStringLiteral("COALESCE(") + k + QStringLiteral(", '')"); }
QString enClaves(const QString &a, const QString &b, const QString &c, const QString &cond)
{
    return QStringLiteral("(") + cond.arg(a) + QStringLiteral(" OR ") + cond.arg(b) + QStringLiteral(" OR ") + cond.arg(c) + QStringLiteral(")");
}
// The travel agency's lines, a missing key read as empty (as the 303 reads it): a line
// without keys is an ordinary one.
QString agenciaContabilidad(bool compras, const QString &a, const QString &b, const QString &c)
{
    if (compras)
        return QStringLiteral("((%1 = '05' AND %2 <> '08' AND %3 <> '08') OR (%1 = '07' AND %2 = '05' AND %3 <> '08'))").arg(e(a), e(b), e(c));
    return QStringLiteral("((%1 = '05' AND %2 <> '08' AND %3 <> '08') OR (%1 = '07' AND %2 = '05'))").arg(e(a), e(b), e(c));
}
// The side: ordinary lines are those that are plainly not the travel agency's.
QString ladoContabilidad(bool compras, bool ordinario, const QString &a, const QString &b, const QString &c)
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
// The first non-empty of the cash-criterion, ordinary and lease parts' column.
QString primeroDe(const QString &columna)
{
    return QStringLiteral("CASE WHEN COALESCE(cp.%1, '') <> '' THEN cp.%1 WHEN COALESCE(imp.%1, '') <> '' THEN imp.%1 ELSE alq.%1 END")
        .arg(columna);
}
QString primero(const QString &columna) { return primeroDe(columna) + QStringLiteral(" AS ") + columna; }
// The same as a row's order reads it, none as empty.
QString enOrden(const QString &columna) { return QStringLiteral("COALESCE(") + primeroDe(columna) + QStringLiteral(", '')"); }

QString grupoDeLineas(bool compras)
{
    return QStringLiteral("UPPER(d.dia_nif), ") + kPaisLinea
           + (es2020() ? (compras ? QString() : QStringLiteral(", COALESCE(d.dia_clregesp, '')"))
              : compras ? QStringLiteral(", COALESCE(d.dia_intra, '')")
                        : QStringLiteral(", COALESCE(d.dia_intra, ''), COALESCE(d.dia_clregesp, '')"));
}
QStringList columnasDeGrupo(bool compras, const QString &nif)
{
    QStringList cols{QStringLiteral("UPPER(d.dia_nif) AS ") + nif, kPaisLinea + QStringLiteral(" AS dia_pais")};
    if (!es2020())
        cols << QStringLiteral("COALESCE(d.dia_intra, '') AS dia_intra");
    if (!compras)
        cols << QStringLiteral("COALESCE(d.dia_clregesp, '') AS dia_clregesp");
    return cols;
}

// Whether a group of part p (its country and mark) is one the gathering keeps: on the
// purchases not an EU party's intra-community acquisition, on the sales neither marked
// "X" or "O" nor an EU party's delivery; every group where the gathering keeps all.
QString grupoAceptado(bool compras, bool filtra, const QString &p)
{
    if (!filtra)
        return QStringLiteral("1 = 1");
    const QString marca = QStringLiteral("COALESCE(%1.dia_intra, '')").arg(p);
    const QString ue = esPaisUe(p + QStringLiteral(".dia_pais"));
    if (compras)
        return QStringLiteral("NOT (%1 AND %2 IN ('I', 'A'))").arg(ue, marca);
    return QStringLiteral("%2 NOT IN ('X', 'O') AND NOT (%1 AND %2 IN ('A', 'I', 'E', 'M', 'H', 'T', 'S'))").arg(ue, marca);
}
// The gathering's filter of the rows of a side (the 2020 statements leave the EU
// operations out themselves; the travel agency's sales are all kept).
bool filtraGrupos(bool compras, bool ordinario) { return !es2020() && (compras || ordinario); }
// Part p's subquery with the party's total over the part's groups the gathering keeps
// (the amount of each group given by "importe", its columns read on p), on each of
// them: the threshold is the party's over all its groups of the key.
// With tablas, the subquery goes there as the statement's table "nombre", computed once,
// and s reads it by name.
void conTotalDelTercero(Sentencia &s, const Sentencia &parte, const QString &importe, bool compras, bool filtra,
                        Sentencia *tablas = nullptr, const QString &nombre = QString())
{
    Sentencia t;
    t << QStringLiteral("(SELECT p.*, SUM(CASE WHEN ") << grupoAceptado(compras, filtra, QStringLiteral("p")) << QStringLiteral(" THEN ")
      << importe << QStringLiteral(" ELSE 0 END) OVER (PARTITION BY p.nif) AS tercero347 FROM ");
    anade(t, parte);
    t << QStringLiteral(" p)");
    if (!tablas) {
        anade(s, t);
        return;
    }
    *tablas << QStringLiteral(", ") << nombre << QStringLiteral(" AS MATERIALIZED ");
    anade(*tablas, t);
    s << nombre;
}

// The cash-criterion part "cp" of the VAT book: the year's lines under the cash
// criterion (first key "07"), matched to the portfolio by document, exercise and VAT
// rate; per party its invoiced totals (the details of its documents) and its settled
// totals, leases apart.
void Sentencias347::cajaContabilidad(Sentencia &destino, bool compras, bool ordinario)
{
    Sentencia s;   // the part's groups
    const QString cat = catalogo(empresa);
    const QString cartera = compras ? QStringLiteral("P") : QStringLiteral("C");
    const QString retencion = compras ? QStringLiteral("4751") : QStringLiteral("473");
    const QString arrendCaja =
        compras ? QStringLiteral("(COALESCE(g.k1, '') = '07' AND (COALESCE(g.k2, '') = '12' OR COALESCE(g.k3, '') = '12'))")
                : QStringLiteral("(COALESCE(g.k1, '') = '07' AND (COALESCE(g.k2, '') BETWEEN '11' AND '13' OR COALESCE(g.k3, '') "
                                 "BETWEEN '11' AND '13'))");
    // The party by its NIF in upper case.
    const QString grupoPor = grupoDeLineas(compras);
    const QString grupoCols = columnasDeGrupo(compras, QStringLiteral("dia_nif")).join(QStringLiteral(", "));
    // The cash-criterion lines of the year.
    const auto candidatas = [&](Sentencia &t) {
        t << QStringLiteral(" FROM ") << lineasDePartes(cat) << QStringLiteral(" d WHERE SUBSTR(d.dia_cuent, 1, 3) = ")
          << ligado(compras ? QStringLiteral("472") : QStringLiteral("477"))
          << (compras ? kIvaCompras : QStringLiteral(" AND d.dia_tiva NOT IN (2, 3, 5)")) << kTipoAsiento << kMarca347
          << QStringLiteral(" AND ") << e(k1) << QStringLiteral(" = '07'");
        enAno(t);
        if (compras)
            t << QStringLiteral(" AND ") << ladoContabilidad(true, ordinario);
    };
    // Groups of those lines, by document, exercise, rate and account: those of the settled
    // totals (liquidados), those of the year's documents, or with neither's own
    // conditions (todos).
    const auto grupos = [&](Sentencia &t, bool liquidados, bool todos = false) {
        t << QStringLiteral("(SELECT ") << grupoCols
          << QStringLiteral(", d.dia_clop, d.dia_clregesp AS k1, d.dia_clregesp1 AS k2, d.dia_clregesp2 AS k3, d.dia_ven AS ven, "
                            "d.ejer AS ejer, d.dia_iva AS iva, d.dia_cuent AS cuenta");
        candidatas(t);
        sinRetencion(t, cat, retencion);
        if (liquidados && !todos)
            t << (compras ? kSin08 : kVentasSin08Ni10);
        else if (!compras && !todos)
            t << QStringLiteral(" AND ") << ladoContabilidad(false, ordinario);
        if (es2020() && !compras)
            t << FiltroIntracomunitario();
        t << QStringLiteral(" GROUP BY ") << grupoPor
          << QStringLiteral(", d.dia_clop, d.dia_clregesp, d.dia_clregesp1, d.dia_clregesp2, d.dia_ven, d.ejer, d.dia_iva, d.dia_cuent) g");
    };
    const auto casados = [&](Sentencia &t) { enCartera(t, cat, cartera); };
    // The lines whose documents' details are the party's invoiced totals.
    Sentencia facturadas;
    if (compras) {
        candidatas(facturadas);
        sinRetencion(facturadas, cat, retencion);
    } else {
        facturadas << QStringLiteral(" FROM ") << lineasDePartes(cat) << QStringLiteral(" d WHERE SUBSTR(d.dia_cuent, 1, 3) = '477'"
                                                                                        " AND d.dia_tiva NOT IN (2, 3, 5)")
                   << kTipoAsiento << kMarca347 << QStringLiteral(" AND ") << ladoContabilidad(false, ordinario);
        enAno(facturadas);
        // Only the withholding lines of the same side keep the line out.
        const QString w1 = QStringLiteral("w.dia_clregesp"), w2 = QStringLiteral("w.dia_clregesp1"), w3 = QStringLiteral("w.dia_clregesp2");
        QString extra = QStringLiteral(" AND ") + ladoContabilidad(false, ordinario, w1, w2, w3);
        if (ordinario) {
            extra += QStringLiteral(" AND w.dia_clregesp = '07'");
            facturadas << QStringLiteral(" AND d.dia_clregesp = '07'");
        }
        sinRetencion(facturadas, cat, retencion, extra);
    }
    // The ordinary part and the leases'.
    const QList<Importe> facturado =
        compras ? QList<Importe>{{QStringLiteral("NOT ") + enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 IN ('12', '08')")),
                                  QStringLiteral("TotImpCP")},
                                 {QStringLiteral("(") + e(k2) + QStringLiteral(" = '12' OR ") + e(k3) + QStringLiteral(" = '12')") + kSin08,
                                  QStringLiteral("TotImpCPAl")}}
                : QList<Importe>{{QStringLiteral("NOT ") + enClaves(e(k1), e(k2), e(k3), QStringLiteral("%1 BETWEEN '11' AND '13'")),
                                  QStringLiteral("TotImpCP")},
                                 {QStringLiteral("d.dia_clregesp = '07' AND (") + e(k2) + QStringLiteral(" BETWEEN '11' AND '13' OR ") + e(k3)
                                      + QStringLiteral(" BETWEEN '11' AND '13')") + kVentasSin08Ni10,
                                  QStringLiteral("TotImpCPAl")}};
    const QString ano = QString::number(Edition::actual().ano());

    // On SQLite, in the statement of both sides, the groups of the part's lines matched to
    // the portfolio go once into a table of the statement ("cj"), which the documents of
    // the year and the settled totals both read: the key conditions that set them apart
    // are on grouped columns, so they are asked of its rows.
    const bool casadosUnaVez = enReunion_ && partesReunion_ && enSqlite();
    const QString casadosTabla = compras ? QStringLiteral("cj347c") : QStringLiteral("cj347v");
    if (casadosUnaVez) {
        *partesReunion_ << QStringLiteral(", ") << casadosTabla
                        << QStringLiteral(" AS MATERIALIZED (SELECT g.*, v.ven_eje AS ven_eje, v.ven_ultimo AS ven_ultimo, v.ven_fecliq AS "
                                          "ven_fecliq, v.ven_fecmax AS ven_fecmax, ")
                        << kImporteDetalle << QStringLiteral(" AS detalle347 FROM ");
        grupos(*partesReunion_, false, true);
        enCartera(*partesReunion_, cat, cartera);
        *partesReunion_ << QStringLiteral(")");
    }
    const QString detalle = casadosUnaVez ? QStringLiteral("g.detalle347") : kImporteDetalle;
    const QString v = casadosUnaVez ? QStringLiteral("g.") : QStringLiteral("v.");
    s << QStringLiteral("(SELECT f.nif AS nif, f.dia_pais AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("f.dia_intra AS dia_intra, "))
      << (compras ? QString() : QStringLiteral("f.dia_clregesp AS dia_clregesp, "))
      << QStringLiteral("fac.TotImpCP AS TotImpCP, fac.TotImpCPAl AS TotImpCPAl, liq.TotDecCP AS TotDecCP, liq.TotDecCPAl AS TotDecCPAl "
                        "FROM (SELECT DISTINCT g.dia_nif AS nif, g.dia_pais AS dia_pais")
      << (es2020() ? QString() : QStringLiteral(", g.dia_intra AS dia_intra"))
      << (compras ? QString() : QStringLiteral(", g.dia_clregesp AS dia_clregesp")) << QStringLiteral(" FROM ");
    if (casadosUnaVez) {
        s << casadosTabla << QStringLiteral(" g WHERE ");
        if (!compras)
            s << ladoContabilidad(false, ordinario, QStringLiteral("g.k1"), QStringLiteral("g.k2"), QStringLiteral("g.k3")) << QStringLiteral(" AND ");
    } else {
        grupos(s, false);
        casados(s);
        s << QStringLiteral(" WHERE ");
    }
    s << v << QStringLiteral("ven_eje = ") << ligado(Edition::actual().ano());
    const QString ladoGrupo = compras ? QStringLiteral("1 = 1") : ladoContabilidad(false, ordinario, QStringLiteral("g.k1"), QStringLiteral("g.k2"), QStringLiteral("g.k3"));
    s << QStringLiteral(") f LEFT JOIN (SELECT g.dia_nif AS nif, SUM(CASE WHEN ") << v << QStringLiteral("ven_ultimo = 'C' AND ") << ladoGrupo
      << QStringLiteral(" AND NOT ") << arrendCaja << QStringLiteral(" THEN ") << detalle << QStringLiteral(" ELSE 0 END) AS TotDecCP, SUM(CASE WHEN ")
      << v << QStringLiteral("ven_ultimo = 'C' AND ") << ladoGrupo << QStringLiteral(" AND ") << arrendCaja << QStringLiteral(" THEN ") << detalle
      << QStringLiteral(" ELSE 0 END) AS TotDecCPAl FROM ");
    if (casadosUnaVez) {
        s << casadosTabla << QStringLiteral(" g WHERE 1 = 1") << sinClave08(!compras, QStringLiteral("g.k1"), QStringLiteral("g.k2"), QStringLiteral("g.k3")) << QStringLiteral(" AND");
    } else {
        grupos(s, true);
        casados(s);
        s << QStringLiteral(" WHERE");
    }
    s << QStringLiteral(" (") << Dialecto::anio(conn(), v + QStringLiteral("ven_fecliq")) << QStringLiteral(" = ") << ano
      << QStringLiteral(" OR ") << Dialecto::anio(conn(), v + QStringLiteral("ven_fecmax")) << QStringLiteral(" = ") << ano
      << QStringLiteral(") GROUP BY g.dia_nif) liq ON liq.nif = f.nif LEFT JOIN ");
    facturadoPorParte(s, cat, cartera, facturadas, facturado);
    s << QStringLiteral(" fac ON fac.nif = f.nif)");
    // Each group with its party's total of the part.
    destino << QStringLiteral(" LEFT JOIN ");
    conTotalDelTercero(destino, s, QStringLiteral("COALESCE(p.TotImpCP, 0) + COALESCE(p.TotImpCPAl, 0)"), compras,
                       filtraGrupos(compras, ordinario), partesReunion_, compras ? QStringLiteral("cp347c") : QStringLiteral("cp347v"));
    destino << QStringLiteral(" cp ON cp.nif = n.nif");
}


// Text columns of an empty part, by name.
QString vacias(const QString &nombres)
{
    QStringList l;
    for (const QString &n : nombres.split(QStringLiteral(", ")))
        l << QStringLiteral("CAST(NULL AS VARCHAR(20)) AS ") + n;
    return l.join(QStringLiteral(", "));
}

PartesDelAno Sentencias347::leePartesDelAno()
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

bool Sentencias347::sinLineasDe(const QString &prefijo) const
{
    if (!partes_)
        return false;
    if (prefijo == QLatin1String("473"))
        return !partes_->retencion473;
    if (prefijo == QLatin1String("4751"))
        return !partes_->retencion4751;
    return false;
}

PartesDelAno Sentencias347::partesDelAno() { return partes_ ? *partes_ : leePartesDelAno(); }


// The amounts of one side's other operations (part "imp"), summed by quarter.
QList<Importe> importesImp(bool compras)
{
    if (compras)
        return {{QStringLiteral("CASE WHEN COALESCE(d.dia_intra, '') IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) ELSE 0 END"),
                 QStringLiteral("TotImpI")},
                {QStringLiteral("CASE WHEN COALESCE(d.dia_intra, '') NOT IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) + "
                                "COALESCE(d.dia_cuotaf, 0) + COALESCE(d.dia_imprec, 0) ELSE 0 END"),
                 QStringLiteral("TotImp")}};
    return {{QStringLiteral("COALESCE(d.dia_basei, 0) + (COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0)) + COALESCE(d.dia_cpabu, 0)"),
             QStringLiteral("TotImp")}};
}

// The conditions of one side's other operations after those of the account, the entry
// kind, the 347 mark and the year.
void Sentencias347::filtrosImp(Sentencia &l, const QString &cat, bool compras, bool incluirArrendamientos, bool ordinario)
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
          << QStringLiteral(" = 'N' AND ") << e(k1) << QStringLiteral(" = '09') AND ((COALESCE(d.dia_aptdoiva, 0) = 3 AND ") << e(k1)
          << QStringLiteral(" <> '09') OR COALESCE(d.dia_aptdoiva, 0) <> 3) AND COALESCE(d.dia_aptdoiva, 0) NOT IN (8, 9)")
          << kMarcaIntraVentas << QStringLiteral(" AND d.dia_tiva < 5 AND NOT ")
          << arrendamientoContabilidad(false) << kVentasSin08Ni10;
        sinRetencion(l, cat, QStringLiteral("473"));
    }
    if (es2020())
        l << (compras ? ExclusionComprasUE(true) : FiltroIntracomunitario());
}

// The VAT lines the lease and cash-criterion parts read: first key 07, or a key 11 to 13
// (a missing key is none of them). The keys first: most lines fail there.
QString clavesDeArrendamientoOCaja()
{
    return QStringLiteral("(") + k1 + QStringLiteral(" = '07' OR ") + enClaves(k1, k2, k3, QStringLiteral("%1 BETWEEN '11' AND '13'"))
           + QStringLiteral(")");
}
const QString kCuentasIva = QStringLiteral("SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477')");
QString lineasDeArrendamientoOCaja() { return clavesDeArrendamientoOCaja() + QStringLiteral(" AND ") + kCuentasIva; }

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
// - kinds347: one row of the kinds of line the company has, as leePartesDelAno reads them;
// - lin347: the year's lines the lease and cash-criterion parts read, when it has such parts.
Sentencia Sentencias347::tablasAmbosLados(bool incluirArrendamientos)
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
      << QStringLiteral(" AS dia_pais, COALESCE(d.dia_intra, '') AS dia_intra, COALESCE(d.dia_clregesp, '') AS dia_clregesp, "
                        "d.dia_clregesp1 AS dia_clregesp1, "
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
    // The party first, then the quarter, the account and the rates: lines of two groups
    // mostly differ there, and the sort's comparison of two lines stops at the first column
    // that differs.
    s << QStringLiteral(") OR COALESCE(d.dia_efect, '') = 'S' GROUP BY 2, 14, 1, 12, 10, 11, 3, 4, 5, 6, 7, 8, 9, 13, 15)");
    // The groups by account, with whether theirs are other operations ("ok").
    s << QStringLiteral(", g347 AS (SELECT CASE WHEN d.c3 IN ('472', '477', '473') THEN d.c3 WHEN d.c4 = '4751' THEN '4751' ELSE '' END AS cuenta, "
                        "d.nif AS nif, d.dia_pais AS dia_pais, d.dia_intra AS dia_intra, d.dia_clregesp AS dia_clregesp, "
                        "d.dia_clregesp1 AS dia_clregesp1, d.dia_clregesp2 AS dia_clregesp2, d.efect AS efect, d.q AS q, "
                        "CASE WHEN d.c3 IN ('472', '477')")
      << kTipoAsiento << kMarca347 << QStringLiteral(" AND d.q > 0 AND ((d.c3 = '472'");
    enGrupos_ = true;
    filtrosImp(s, cat, true, incluirArrendamientos, true);
    s << QStringLiteral(") OR (d.c3 = '477'");
    filtrosImp(s, cat, false, false, true);
    enGrupos_ = false;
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
    s << QStringLiteral(", kinds347 AS (SELECT ") << k.join(QStringLiteral(", "));
    // Whether the subsidies book has entries of the year, and the portfolio documents of
    // earlier years under the cash criterion settled in it: without them their statements
    // would find nothing.
    s << QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM ") << cat << QStringLiteral(".libsub l WHERE l.ejer = ")
      << ligado(QString::number(ano()));
    enAno(s, QStringLiteral("l.fecha"));
    s << QStringLiteral(") THEN 1 ELSE 0 END AS k_subven, CASE WHEN EXISTS (SELECT 1 FROM ") << cat
      << QStringLiteral(".vencim v WHERE v.ven_eje < ") << ligado(ano())
      << QStringLiteral(" AND v.ven_carte IN ('P', 'C') AND COALESCE(v.ven_cricp, '') = 'Z'");
    enAno(s, QStringLiteral("v.ven_fecliq"));
    s << QStringLiteral(") THEN 1 ELSE 0 END AS k_cajaant FROM g347 d)");
    if (enReunion_ && (enReunion_->arrendamientoCompras || enReunion_->arrendamientoVentas || enReunion_->cajaCompras
                       || enReunion_->cajaVentas)) {
        if (enSqlite()) {
            // With the marks of the groups' lines: the parts then ask no list of entries.
            s << QStringLiteral(", lin347 AS (SELECT d.*, ");
            retenido("473", 1);
            s << QStringLiteral(" + ");
            retenido("4751", 2);
            s << QStringLiteral(" AS ret347m FROM ") << cat << QStringLiteral(".diario d WHERE ") << lineasDeArrendamientoOCaja();
            retEnLineas_ = true;
        } else
            // PostgreSQL would test the cheaper account and date first, which nearly
            // every line passes: the keys alone go over the journal, the rest over the
            // few lines that have them.
            s << QStringLiteral(", lin347 AS (SELECT d.* FROM (SELECT d.* FROM ") << cat << QStringLiteral(".diario d WHERE ")
              << clavesDeArrendamientoOCaja() << QStringLiteral(" OFFSET 0) d WHERE ") << kCuentasIva;
        enAno(s);
        if (filasDePartes_) {
            s << QStringLiteral(" AND d.rowid IN (");
            for (qsizetype i = 0; i < filasDePartes_->size(); ++i)
                s << (i ? QStringLiteral(", ") : QString()) << ligado(filasDePartes_->at(i));
            s << QStringLiteral(")");
        }
        // Parts taken without a look at the lines: their lines read only when the row of
        // kinds347 says the company has some, by a limit of no row, which both engines ask
        // once and before the journal's first line.
        if (!partesMiradas_)
            s << QStringLiteral(" LIMIT (SELECT CASE WHEN k.k_alq472 = 1 OR k.k_alq477 = 1 OR k.k_caja472 = 1 OR k.k_caja477 = 1 "
                                "THEN 2147483647 ELSE 0 END FROM kinds347 k)");
        s << QStringLiteral(")");
    }
    return s;
}

namespace {
// The lease and cash-criterion kinds of line of a row that has them (k_alq472, k_alq477,
// k_caja472, k_caja477; none when not read).
void arrendamientoYCajaDe(const Recordset &rs, PartesDelAno &p)
{
    const auto hay = [&](const char *c) { return !rs.Eof() && numero(rs, QLatin1String(c)) != 0; };
    p.arrendamientoCompras = hay("k_alq472");
    p.arrendamientoVentas = hay("k_alq477");
    p.cajaCompras = hay("k_caja472");
    p.cajaVentas = hay("k_caja477");
}
}

// Which sides' lease and cash-criterion parts the year's lines call for, from a plain pass
// over the journal's lines of those keys: the statement of both sides is built with
// those parts only (their conditions cost its preparation on every company otherwise).
// The other kinds of line are taken to be there; that statement's own row says which are.
// On PostgreSQL the pass costs what planning the parts costs: every part is taken.
PartesDelAno Sentencias347::partesConLineas()
{
    partesMiradas_ = enSqlite();
    filasDePartes_.reset();
    if (!partesMiradas_)
        return PartesDelAno{};
    const auto hay = [](const char *cuenta, const QString &cond, const char *nombre) {
        return QStringLiteral("CASE WHEN SUBSTR(d.dia_cuent, 1, 3) = '%1' AND %2 THEN 1 ELSE 0 END AS %3")
            .arg(QLatin1String(cuenta), cond, QLatin1String(nombre));
    };
    // The lines themselves, by their row numbers: the statement then takes them by those.
    Sentencia s;
    s << QStringLiteral("SELECT d.rowid AS fila347, ") << hay("472", arrendamientoContabilidad(true), "k_alq472") << QStringLiteral(", ")
      << hay("477", arrendamientoContabilidad(false), "k_alq477") << QStringLiteral(", ")
      << hay("472", e(k1) + QStringLiteral(" = '07'"), "k_caja472") << QStringLiteral(", ")
      << hay("477", e(k1) + QStringLiteral(" = '07'"), "k_caja477") << QStringLiteral(" FROM ") << catalogo(empresa)
      << QStringLiteral(".diario d WHERE ") << lineasDeArrendamientoOCaja();
    enAno(s);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    PartesDelAno p;
    p.arrendamientoCompras = p.arrendamientoVentas = p.cajaCompras = p.cajaVentas = false;
    QList<qint64> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        PartesDelAno l;
        arrendamientoYCajaDe(rs, l);
        p.arrendamientoCompras = p.arrendamientoCompras || l.arrendamientoCompras;
        p.arrendamientoVentas = p.arrendamientoVentas || l.arrendamientoVentas;
        p.cajaCompras = p.cajaCompras || l.cajaCompras;
        p.cajaVentas = p.cajaVentas || l.cajaVentas;
        filas << qint64(numero(rs, QStringLiteral("fila347")));
    }
    ModSQL::CierraRs(rs);
    // Past a few hundred lines the journal is read again instead (a marker a line).
    if (filas.size() <= 500)
        filasDePartes_ = filas;
    return p;
}

// The lines the lease and cash-criterion parts read: in the statement of both ordinary
// sides its table lin347, else the company's journal.
QString Sentencias347::lineasDePartes(const QString &cat) const
{
    return enReunion_ ? QStringLiteral("lin347") : cat + QStringLiteral(".diario");
}

namespace {

// The kinds of line of the row of kinds347 (none when not read).
PartesDelAno partesDeReunion(const Recordset &rs)
{
    const auto hay = [&](const char *c) { return !rs.Eof() && numero(rs, QLatin1String(c)) != 0; };
    PartesDelAno p;
    arrendamientoYCajaDe(rs, p);
    p.agenciaCompras = hay("k_agencia472");
    p.agenciaVentas = hay("k_agencia477");
    p.cobrosTerceros = hay("k_cobros");
    p.efectivo = hay("k_efectivo");
    p.retencion473 = hay("k_r473");
    p.retencion4751 = hay("k_r4751");
    p.sinFicha = hay("k_sinficha");
    p.subvenciones = hay("k_subven");
    p.cajaAnteriores = hay("k_cajaant");
    return p;
}

}

// The purchases or sales statement of the VAT book, ordinary or the travel agency's.
// With enUnion, the side's rows for the statement of both ordinary sides (tablasAmbosLados'
// part "imp" read as imp347): the columns of both sides, those of the other side
// (named in rellenos) empty; the side (lado347, its account) and the keys of its order
// (orden1 to orden6) added; no order of its own. A party's rows come by country, mark
// and (sales) first key.
Sentencia Sentencias347::ladoContabilidadIva(bool compras, bool incluirArrendamientos, bool partido, bool ordinario, bool enUnion,
                                             QStringList *rellenos)
{
    const QString cat = catalogo(empresa);
    const QString cuenta = compras ? QStringLiteral("472") : QStringLiteral("477");
    const bool e20 = es2020();
    const QString grupo = grupoDeLineas(compras);
    const QStringList cols = columnasDeGrupo(compras, QStringLiteral("nif"));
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
    const PartesDelAno partes = enUnion && enReunion_ ? *enReunion_ : partesDelAno();
    const bool conEfectivo = !enUnion && !compras && !partido && partes.efectivo;
    if (!compras)
        s << (conEfectivo ? QStringLiteral(", COALESCE(ef.efectivo, 0) AS efectivo") : QStringLiteral(", 0 AS efectivo"));
    else if (enUnion)
        s << relleno(QStringLiteral("0"), QStringLiteral("efectivo"));
    if (enUnion)
        s << QStringLiteral(", '") << cuenta
          << QStringLiteral("' AS lado347, CASE WHEN COALESCE(alq.nif, imp.nif) IS NULL THEN 0 ELSE 1 END AS orden1, "
                            "COALESCE(alq.nif, imp.nif) AS orden2, dc.dir_nif AS orden3, ")
          << enOrden(QStringLiteral("dia_pais")) << QStringLiteral(" AS orden4, ")
          << (e20 ? QStringLiteral("''") : enOrden(QStringLiteral("dia_intra"))) << QStringLiteral(" AS orden5, ")
          << (compras ? QStringLiteral("''") : enOrden(QStringLiteral("dia_clregesp")))
          << QStringLiteral(" AS orden6, UPPER(dc.dir_nif) AS nif347");
    // The other operations, as a part "imp" per NIF, each group with its party's total.
    const bool filtra = filtraGrupos(compras, ordinario);
    const auto sumaP = [](const QString &nombre) { return sumaDe(QStringLiteral("p"), nombre); };
    Sentencia gruposImp, parteImp;
    if (enUnion) {
        gruposImp << QStringLiteral("(SELECT * FROM imp347 WHERE cta = '") << cuenta << QStringLiteral("')");
    } else {
        Sentencia lineasImp;
        lineasImp << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta)
                  << kTipoAsiento << kMarca347;
        enAno(lineasImp);
        filtrosImp(lineasImp, cat, compras, incluirArrendamientos, ordinario);
        porTrimestres(gruposImp, cols, grupo, importesImp(compras), lineasImp);
    }
    // On PostgreSQL, in the statement of both sides, a table of the statement computed once:
    // joined to each party row it was computed again for each (some 1 ms a company).
    const bool impTabla = enUnion && partesReunion_ && !enSqlite();
    conTotalDelTercero(parteImp, gruposImp,
                       sumaP(QStringLiteral("TotImp")) + (compras ? QStringLiteral(" + ") + sumaP(QStringLiteral("TotImpI")) : QString()),
                       compras, filtra, impTabla ? partesReunion_ : nullptr, compras ? QStringLiteral("imp347c") : QStringLiteral("imp347v"));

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
            compras ? QList<Importe>{{QStringLiteral("CASE WHEN COALESCE(d.dia_intra, '') NOT IN ('I', 'J', 'N') THEN "
                                                     "COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0) ELSE 0 END"),
                                      QStringLiteral("TotAlq")},
                                     {QStringLiteral("CASE WHEN COALESCE(d.dia_intra, '') IN ('I', 'J', 'N') THEN COALESCE(d.dia_basef, 0) "
                                                     "ELSE 0 END"),
                                      QStringLiteral("TotAlqISP")}}
                    : QList<Importe>{{QStringLiteral("COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)"), QStringLiteral("TotAlq")}};
        Sentencia l;
        l << QStringLiteral(" FROM ") << lineasDePartes(cat) << QStringLiteral(" d WHERE SUBSTR(d.dia_cuent, 1, 3) = ") << ligado(cuenta) << kMarca347;
        enAno(l);
        l << QStringLiteral(" AND ") << ladoContabilidad(compras, ordinario) << QStringLiteral(" AND ") << arrendamientoContabilidad(compras);
        if (compras) {
            l << kSin08;
            if (!incluirArrendamientos)
                sinRetencion(l, cat, QStringLiteral("4751"));
        } else {
            l << kMarcaIntraVentas << QStringLiteral(" AND COALESCE(d.dia_intra, '') <> 'A' AND d.dia_tiva < 5") << kVentasSin08Ni10;
            sinRetencion(l, cat, QStringLiteral("473"));
        }
        if (e20)
            l << (compras ? ExclusionComprasUE(true) : FiltroIntracomunitario());
        s << QStringLiteral(" LEFT JOIN ");
        Sentencia gruposAlq;
        porTrimestres(gruposAlq, cols, grupo, alquiler, l);
        conTotalDelTercero(s, gruposAlq,
                           sumaP(QStringLiteral("TotAlq")) + (compras ? QStringLiteral(" + ") + sumaP(QStringLiteral("TotAlqISP")) : QString()),
                           compras, filtra, enUnion ? partesReunion_ : nullptr, compras ? QStringLiteral("alq347c") : QStringLiteral("alq347v"));
        s << QStringLiteral(" alq ON alq.nif = n.nif");
    } else {
        s << QStringLiteral(" LEFT JOIN (SELECT ") << vacias(QStringLiteral("nif, dia_pais") + (e20 ? QString() : QStringLiteral(", dia_intra"))
                                                           + (compras ? QString() : QStringLiteral(", dia_clregesp")))
          << QStringLiteral(", ") << cero(QStringLiteral("TotAlq"));
        if (compras)
            s << QStringLiteral(", ") << cero(QStringLiteral("TotAlqISP"));
        s << QStringLiteral(", 0 AS tercero347 WHERE 1 = 0) alq ON alq.nif = ") << guia;
    }

    if (!guiaImp) {
        s << QStringLiteral(" LEFT JOIN ");
        anade(s, parteImp);
        s << QStringLiteral(" imp ON imp.nif = n.nif");
    }

    if (conCaja) {
        cajaContabilidad(s, compras, ordinario);
    } else {
        // No line of the year under the cash criterion: the part is empty.
        s << QStringLiteral(" LEFT JOIN (SELECT ") << vacias(QStringLiteral("nif, dia_pais") + (e20 ? QString() : QStringLiteral(", dia_intra"))
                                                           + (compras ? QString() : QStringLiteral(", dia_clregesp")))
          << QStringLiteral(", 0 AS TotImpCP, 0 AS TotImpCPAl, 0 AS TotDecCP, 0 AS TotDecCPAl, 0 AS tercero347 WHERE 1 = 0) cp ON cp.nif = ")
          << guia;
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
    // The party's total of its groups above the threshold; each of its groups with an
    // amount declared apart.
    const QString tercero = QStringLiteral("COALESCE(alq.tercero347, 0) + COALESCE(imp.tercero347, 0) + COALESCE(cp.tercero347, 0)");
    s << QStringLiteral(" WHERE (alq.nif IS NOT NULL OR imp.nif IS NOT NULL OR cp.nif IS NOT NULL) AND ABS(") << dinero(tercero)
      << QStringLiteral(") > ") << ligado(kUmbral) << QStringLiteral(" AND ") << dinero(suma)
      << QStringLiteral(" <> 0 AND dc.dir_nif NOT LIKE 'CONTADO%'");
    // Rows known only through the cash criterion first, then by the lease or ordinary NIF;
    // a party's rows by country, mark and (sales) first key.
    if (!enUnion) {
        s << QStringLiteral(" ORDER BY CASE WHEN COALESCE(alq.nif, imp.nif) IS NULL THEN 0 ELSE 1 END, COALESCE(alq.nif, imp.nif), dc.dir_nif, ")
          << enOrden(QStringLiteral("dia_pais"));
        if (!e20)
            s << QStringLiteral(", ") << enOrden(QStringLiteral("dia_intra"));
        if (!compras)
            s << QStringLiteral(", ") << enOrden(QStringLiteral("dia_clregesp"));
    }
    return s;
}

namespace {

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

// The lease lines of the statement of both (its rows of parte347 1, their columns
// without "arr_"); none when it was read without them (the sales had no lease key).
void propiedadesDeAmbos(const Recordset &ambos, bool leidas, Recordset &propiedades)
{
    QStringList nombres;
    QVector<int> tipos, indices;
    QList<QVector<QVariant>> filas;
    const int parte = leidas ? ambos.columna(QStringLiteral("parte347")) : -1;
    for (const QString &c : columnasArrendamientos()) {
        const int i = leidas ? ambos.columna(QStringLiteral("arr_") + c) : -1;
        nombres << c;
        tipos << (i >= 0 ? ambos.tipoCampo(i) : int(QMetaType::QString));
        indices << i;
    }
    if (parte >= 0)
        for (const QVector<QVariant> &f : ambos.filas()) {
            if (f.value(parte).toInt() != 1)
                continue;
            QVector<QVariant> v;
            v.reserve(indices.size());
            for (int i : indices)
                v << f.value(i);
            filas << v;
        }
    propiedades.abre(nombres, tipos, filas);
}

}

// Both ordinary sides in one statement over the journal, which also says which kinds
// of line the company has. It is built with the lease and cash-criterion parts of the
// sides whose year has such lines only (partesConLineas). With lines paid in cash, those
// of their entries are marked (when asked) and then the cash per party read, unless the
// year is split.
PartesDelAno Sentencias347::LeeLados(bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas, bool marca,
                                     Recordset *propiedades)
{
    QStringList ajenasCompras, ajenasVentas;   // the other side's columns in each side's rows
    Recordset ambos;
    bool conPropiedades = false;
    const auto lee = [&](const PartesDelAno &supuestas) {
        ajenasCompras.clear();
        ajenasVentas.clear();
        // The lease lines only where the sales have lease keys (of either kind).
        conPropiedades = propiedades && (supuestas.arrendamientoVentas || supuestas.cajaVentas);
        Sentencia s;
        {
            Sentencia partes;   // the sides' lease and cash-criterion parts, after the tables they read
            enReunion_ = &supuestas;
            partesReunion_ = &partes;
            const auto fin = qScopeGuard([this] {
                enReunion_ = nullptr;
                partesReunion_ = nullptr;
                retEnLineas_ = false;
            });
            s = tablasAmbosLados(incluirArrendamientos);
            const Sentencia ladoCompras = ladoContabilidadIva(true, incluirArrendamientos, partido, true, true, &ajenasCompras);
            const Sentencia ladoVentas = ladoContabilidadIva(false, false, partido, true, true, &ajenasVentas);
            anade(s, partes);
            if (!conPropiedades) {
                // The row of kinds347 even without rows of either side.
                s << QStringLiteral(" SELECT u.*, k.* FROM kinds347 k LEFT JOIN (");
                anade(s, ladoCompras);
                s << QStringLiteral(" UNION ALL ");
                anade(s, ladoVentas);
                s << QStringLiteral(") u ON 1 = 1 ORDER BY u.lado347, u.orden1, u.orden2, u.orden3, u.orden4, u.orden5, u.orden6");
            } else {
                // The sides' rows (each with the row of kinds347) and then the lease lines
                // (arr347, their columns named arr_...), each kind of row with the other's
                // columns empty.
                s << QStringLiteral(", lados347 AS (");
                anade(s, ladoCompras);
                s << QStringLiteral(" UNION ALL ");
                anade(s, ladoVentas);
                s << QStringLiteral("), arr347 AS (SELECT ");
                QStringList columnas;
                for (const QString &c : columnasArrendamientos())
                    columnas << QStringLiteral("x.%1 AS arr_%1").arg(c);
                s << columnas.join(QStringLiteral(", ")) << QStringLiteral(" FROM (");
                anade(s, arrendamientos());
                s << QStringLiteral(") x)");
                if (enSqlite())
                    // Each table named once: SQLite compiles a table of the statement again
                    // for each place that names it (some 2 ms a company). The lease lines'
                    // rows carry the row of kinds347 too; a property has a reference.
                    s << QStringLiteral(" SELECT u.*, k.*, a.*, p.parte347 AS parte347 FROM kinds347 k INNER JOIN (SELECT 0 AS parte347 "
                                        "UNION ALL SELECT 1) p ON 1 = 1 LEFT JOIN lados347 u ON p.parte347 = 0 LEFT JOIN arr347 a "
                                        "ON p.parte347 = 1 WHERE p.parte347 = 0 OR a.arr_ref IS NOT NULL");
                else
                    s << QStringLiteral(" SELECT u.*, k.*, a.*, 0 AS parte347 FROM kinds347 k LEFT JOIN lados347 u ON 1 = 1 "
                                        "LEFT JOIN arr347 a ON 1 = 0 UNION ALL SELECT u.*, k.*, a.*, 1 FROM arr347 a LEFT JOIN lados347 u "
                                        "ON 1 = 0 LEFT JOIN kinds347 k ON 1 = 0");
                s << QStringLiteral(" ORDER BY parte347, lado347, orden1, orden2, orden3, orden4, orden5, orden6, arr_nif347, arr_caja347, "
                                    "arr_ref");
            }
        }
        s = conFormas(s);
        ModSQL::AbreRs(ambos, s.sql, s.parametros, conn());
        return partesDeReunion(ambos);
    };
    const PartesDelAno partes = lee(partesConLineas());
    std::optional<QHash<QString, QVariant>> efectivo;
    if (partes.efectivo) {
        if (marca)
            MarcaAsientosEfectivo(empresa, true);
        if (!partido) {
            Sentencia ef;
            efectivoPorParte(ef, catalogo(empresa));
            ef = conFormas(ef);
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
    if (propiedades)
        propiedadesDeAmbos(ambos, conPropiedades, *propiedades);
    ModSQL::CierraRs(ambos);
    return partes;
}

void Sentencias347::LeeCajaAnteriores(Recordset &compras, Recordset &ventas)
{
    const Sentencia s = ConsultaCajaAnterioresAmbos();
    Recordset ambos;
    ModSQL::AbreRs(ambos, s.sql, s.parametros, conn());
    ladoDeAmbos(ambos, QStringLiteral("C"), {}, compras);
    ladoDeAmbos(ambos, QStringLiteral("V"), {}, ventas);
    ModSQL::CierraRs(ambos);
}

Sentencia Sentencias347::ConsultaComprasContabilidad(bool incluirArrendamientos, bool ordinario)
{
    return conFormas(ladoContabilidadIva(true, incluirArrendamientos, false, ordinario));
}
Sentencia Sentencias347::ConsultaVentasContabilidad(bool partido, bool ordinario)
{
    return conFormas(ladoContabilidadIva(false, false, partido, ordinario));
}

Sentencia ConsultaComprasContabilidad(long empresa, bool incluirArrendamientos, bool ordinario)
{
    return Sentencias347(empresa).ConsultaComprasContabilidad(incluirArrendamientos, ordinario);
}
Sentencia ConsultaVentasContabilidad(long empresa, bool partido, bool ordinario)
{
    return Sentencias347(empresa).ConsultaVentasContabilidad(partido, ordinario);
}
void LeeLadosContabilidad(long empresa, bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas)
{
    Sentencias347(empresa).LeeLados(incluirArrendamientos, partido, compras, ventas, false);
}

Sentencia Sentencias347::ConsultaCobrosTerceros()
{
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT ") << kColumnasDirectorio
      << QStringLiteral(", imp.dia_pais AS dia_pais, ") << (es2020() ? QString() : QStringLiteral("imp.dia_intra AS dia_intra, "))
      << QStringLiteral("imp.dia_clregesp AS dia_clregesp, ")
      << columnasDe(QStringLiteral("imp"), QStringLiteral("TotImp"), QStringLiteral("Imp")) << QStringLiteral(", ")
      << cero(QStringLiteral("TotA")) << QStringLiteral(", ");
    efectivo(s, empresa, cat);
    // The party's groups, each with the party's total of those the gathering keeps.
    Sentencia g;
    g << QStringLiteral("(SELECT UPPER(d.dia_nif) AS nif, ") << kPaisLinea << QStringLiteral(" AS dia_pais, ")
      << (es2020() ? QString() : QStringLiteral("COALESCE(d.dia_intra, '') AS dia_intra, ")) << QStringLiteral("d.dia_clregesp AS dia_clregesp, ")
      << porTrimestre(QStringLiteral("COALESCE(d.dia_basei, 0) + (COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0))"),
                      QStringLiteral("TotImp"))
      << QStringLiteral(" FROM ") << cat
      << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) = '477' AND COALESCE(d.dia_intra, '') NOT IN ('A', 'E')"
                        " AND SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND COALESCE(d.dia_m347, 'S') = 'S'"
                        " AND COALESCE(d.dia_clregesp, '') = '10'");
    if (es2020())
        g << FiltroIntracomunitario();
    enAno(g);
    sinRetencion(g, cat, QStringLiteral("473"));
    g << QStringLiteral(" GROUP BY UPPER(d.dia_nif), ") << kPaisLinea << QStringLiteral(", ")
      << (es2020() ? QString() : QStringLiteral("COALESCE(d.dia_intra, ''), ")) << QStringLiteral("d.dia_clregesp)");
    s << QStringLiteral(" FROM ");
    conTotalDelTercero(s, g, sumaDe(QStringLiteral("p"), QStringLiteral("TotImp")), false, filtraGrupos(false, true));
    s << QStringLiteral(" imp")
      << directorio(QStringLiteral("imp.nif")) << QStringLiteral(" WHERE ABS(") << dinero(QStringLiteral("imp.tercero347"))
      << QStringLiteral(") > ") << ligado(300.51) << QStringLiteral(" AND ") << dinero(sumaDe(QStringLiteral("imp"), QStringLiteral("TotImp")))
      << QStringLiteral(" <> 0 AND dc.dir_nif NOT LIKE 'CONTADO%' ORDER BY dc.dir_nif, COALESCE(imp.dia_pais, '')")
      << (es2020() ? QString() : QStringLiteral(", imp.dia_intra"));
    return conFormas(s);
}
Sentencia ConsultaCobrosTerceros(long empresa) { return Sentencias347(empresa).ConsultaCobrosTerceros(); }

Sentencia Sentencias347::ConsultaMayor(bool compras)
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

Sentencia ConsultaMayor(long empresa, bool compras) { return Sentencias347(empresa).ConsultaMayor(compras); }

// The accounting program's company: from its VAT book both ordinary sides in one read of
// the journal, the cash-criterion amounts of earlier years, the travel agency's sides,
// the cash of earlier years, the subsidies book and the collections on behalf of third
// parties (each only when the year has such lines); or from its ledger. Then its lines
// outside its registration named.
void Empresa347::desdeContabilidad(bool desdeIva, bool incluirArrendamientos)
{
    const Filtro filtroCompra = es2020() ? todas : aceptaCompra;
    const Filtro filtroVenta = es2020() ? todas : aceptaVenta;
    const long empresa = empresa_;
    Sentencias347 &q = sentencias_;
    if (desdeIva) {
        const bool partido = partido_;
        preparaDiario();
        leeFormas();
        // Both ordinary sides in one read of the journal, recorded in their turn; the
        // same read says which kinds of line the company has, for the statements after
        // it. Its lines paid in cash are marked after it: the marks change no part but
        // the cash, read after them. The sales parties' lease lines come with it.
        Recordset compras, ventas, propiedades;
        q.ponPartes(q.LeeLados(incluirArrendamientos, partido, compras, ventas, true, &propiedades));
        arrendamientos_.emplace(std::move(propiedades));
        const PartesDelAno partes = *q.partes();
        // The earlier years' cash-criterion amounts of both sides in one statement, each
        // recorded in its side's turn; none read without such documents.
        Recordset cajaCompras, cajaVentas;
        if (partes.cajaAnteriores)
            q.LeeCajaAnteriores(cajaCompras, cajaVentas);
        recoge(compras, true, false, false, true, QStringLiteral("A"), filtroCompra);
        if (partes.cajaAnteriores)
            recoge(cajaCompras, true, false, false, true, QStringLiteral("A"), todas);
        if (partes.agenciaCompras)
            recoge(q.ConsultaComprasContabilidad(incluirArrendamientos, false), true, false, false, true, QStringLiteral("G"), filtroCompra);
        recoge(ventas, false, false, false, true, QStringLiteral("B"), filtroVenta);
        if (partes.cajaAnteriores)
            recoge(cajaVentas, false, false, false, true, QStringLiteral("B"), todas);
        if (!partido && partes.efectivo)
            recoge(q.ConsultaEfectivoAnteriores(), false, true, false, true, QStringLiteral("B"), todas);
        if (partes.agenciaVentas)
            recoge(q.ConsultaVentasContabilidad(partido, false), false, false, false, true, QStringLiteral("F"), todas);
        if (partes.subvenciones)
            subvenciones(true);
        if (partes.cobrosTerceros)
            recoge(q.ConsultaCobrosTerceros(), false, false, false, true, QStringLiteral("C"), filtroVenta);
    } else {
        recoge(q.ConsultaMayor(true), true, false, false, false, QStringLiteral("A"), todas);
        recoge(q.ConsultaMayor(false), false, false, false, false, QStringLiteral("B"), todas);
    }
    // Lines of the year before the company's registration or after its deregistration.
    const AltaBaja::Fechas fechas = fechas_ ? *fechas_ : AltaBaja::DeEmpresa(empresa);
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

}
