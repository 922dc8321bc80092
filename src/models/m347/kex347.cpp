// The Kex program's side of the 347: per side its leases, other operations and
// cash-criterion part of the VAT lines, and the company's gathering from them.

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

namespace Gen347 {

// The cash-criterion part "cp" per NIF. The year's cash-criterion lines (ordinary or
// leases, key "8") are grouped by party, key, document, exercise, VAT rate and
// account; a group is matched to the portfolio by document, exercise and rate. A
// party has the part when one of its groups matches a document of this year: its
// invoiced totals are the details of the documents of its lines, its settled totals
// those of the matched details settled (or at their limit date) this year.
void Sentencias347::criterioCaja(Sentencia &s, bool compras, bool agencia)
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
    // The invoiced totals of the party's documents of lines not of the key and of it.
    Sentencia facturadas;
    lineas(facturadas, false);
    const QList<Importe> facturado{{clave + QStringLiteral(" <> '8'"), QStringLiteral("TotImpCP")},
                                   {clave + QStringLiteral(" = '8'"), QStringLiteral("TotImpCPAl")}};
    const QString ano = QString::number(Edition::actual().ano());

    s << QStringLiteral(" LEFT JOIN (SELECT f.nif AS nif, fac.TotImpCP AS TotImpCP, fac.TotImpCPAl AS TotImpCPAl, "
                        "liq.TotDecCP AS TotDecCP, liq.TotDecCPAl AS TotDecCPAl FROM (SELECT DISTINCT g.nif AS nif FROM ");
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
      << QStringLiteral(") GROUP BY g.nif) liq ON liq.nif = f.nif LEFT JOIN ");
    facturadoPorParte(s, cat, cartera, facturadas, facturado);
    s << QStringLiteral(" fac ON fac.nif = f.nif) cp ON cp.nif = n.nif");
}

// The statement of one side: the lease part "alq" and the other part "imp" per NIF,
// joined once per party on the NIF, the principal directory entry, the threshold.
Sentencia Sentencias347::lado(bool compras, bool incluirArrendamientos, const QString &claveAgencia)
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
    criterioCaja(s, compras, agencia);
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

Sentencia Sentencias347::ConsultaCompras(bool incluirArrendamientos) { return conFormas(lado(true, incluirArrendamientos, QString())); }
Sentencia Sentencias347::ConsultaVentas() { return conFormas(lado(false, false, QString())); }
Sentencia Sentencias347::ConsultaComprasAgencias() { return conFormas(lado(true, false, QStringLiteral("F"))); }
Sentencia Sentencias347::ConsultaVentasAgencias() { return conFormas(lado(false, false, QStringLiteral("N"))); }

Sentencia ConsultaCompras(long empresa, bool incluirArrendamientos) { return Sentencias347(empresa).ConsultaCompras(incluirArrendamientos); }
Sentencia ConsultaVentas(long empresa) { return Sentencias347(empresa).ConsultaVentas(); }
Sentencia ConsultaComprasAgencias(long empresa) { return Sentencias347(empresa).ConsultaComprasAgencias(); }
Sentencia ConsultaVentasAgencias(long empresa) { return Sentencias347(empresa).ConsultaVentasAgencias(); }

// The Kex company's gathering: both sides (leases, other operations and cash criterion of
// its VAT lines), the cash-criterion amounts of earlier years, the cash of earlier years,
// the subsidies book and the travel agency's sides.
void Empresa347::desdeKex(bool desdeIva, bool incluirArrendamientos)
{
    // The 2020 statements leave the 349 operations out themselves.
    const Filtro filtroCompra = es2020() ? todas : aceptaCompra;
    const Filtro filtroVenta = es2020() ? todas : aceptaVenta;
    preparaDiario();
    MarcaAsientosEfectivo(empresa_);
    leeFormas();
    Sentencias347 &q = sentencias_;
    recoge(q.ConsultaCompras(incluirArrendamientos), true, false, false, desdeIva, QStringLiteral("A"), filtroCompra);
    recoge(q.ConsultaCajaAnteriores(QStringLiteral("C")), true, false, false, desdeIva, QStringLiteral("A"), todas);
    recoge(q.ConsultaVentas(), false, false, false, desdeIva, QStringLiteral("B"), filtroVenta);
    recoge(q.ConsultaCajaAnteriores(QStringLiteral("V")), false, false, false, desdeIva, QStringLiteral("B"), todas);
    recoge(q.ConsultaEfectivoAnteriores(), false, true, false, desdeIva, QStringLiteral("B"), todas);
    subvenciones(desdeIva);
    recoge(q.ConsultaComprasAgencias(), true, false, false, desdeIva, QStringLiteral("G"), todas);
    recoge(q.ConsultaVentasAgencias(), false, false, false, desdeIva, QStringLiteral("F"), todas);
}

}
