#include "models/m130/comun130.h"

#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace Comun130 {

namespace {

QString origen() { return Mmain::Valores().ConnOrigen; }

// The prefix test of one entry on a column.
void prefijo(Sentencia &s, const QString &columna, const QString &entrada, bool distinto)
{
    s << QStringLiteral("SUBSTR(") << columna << QStringLiteral(",1,") << QString::number(entrada.length())
      << (distinto ? QStringLiteral(") <> ") : QStringLiteral(") = ")) << ligado(entrada);
}

void anade(Sentencia &a, const Sentencia &b)
{
    a.sql += b.sql;
    a.parametros += b.parametros;
}

// The quarter sums of the amount column of a grouped part.
QString sumasTrimestre(const QString &importe, const QString &mes)
{
    QString s;
    for (int q = 1; q <= 4; ++q)
        s += QStringLiteral("SUM(CASE WHEN %1 BETWEEN %2 AND %3 THEN %4 ELSE 0 END) AS t%5, ")
                 .arg(mes)
                 .arg(3 * q - 2)
                 .arg(3 * q)
                 .arg(importe)
                 .arg(q);
    return s + QStringLiteral("SUM(") + importe + QStringLiteral(") AS tt");
}

const QString kNuloTexto = QStringLiteral("CAST(NULL AS VARCHAR(100))");
const QString kNuloEntero = QStringLiteral("CAST(NULL AS INTEGER)");

// An accounting mask entry as long as the company's accounts: its first five
// digits, then the rest right-aligned in zeros.
QString ensancha(const QString &entrada, int digitos)
{
    if (entrada.length() <= 5 || digitos <= 5 || entrada.length() == digitos)
        return entrada;
    const QString resto = QStringLiteral("000000") + entrada.mid(5);
    return entrada.left(5) + resto.right(digitos - 5);
}

}

MascarasModelo LeeMascarasModelo(long empresa, int ano)
{
    MascarasModelo m;
    for (long emp : {empresa, 0L}) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ing, gas, ret, inga, reta FROM mascarasimpresos15 WHERE tip = 1 "
                                          "AND emp_cod = ? AND ejer = ?"),
                       {qint64(emp), ano}, origen());
        if (rs.Eof()) {
            ModSQL::CierraRs(rs);
            if (emp == 0)
                break;
            continue;
        }
        MascarasModelo leida;
        leida.Ing = QvaRCom::NuloACadena(rs.campo(QStringLiteral("ing")));
        leida.Gas = QvaRCom::NuloACadena(rs.campo(QStringLiteral("gas")));
        leida.Ret = QvaRCom::NuloACadena(rs.campo(QStringLiteral("ret")));
        leida.IngA = QvaRCom::NuloACadena(rs.campo(QStringLiteral("inga")));
        leida.RetA = QvaRCom::NuloACadena(rs.campo(QStringLiteral("reta")));
        ModSQL::CierraRs(rs);
        if (!(leida.Ing + leida.Gas + leida.Ret + leida.IngA + leida.RetA).isEmpty())
            m = leida;
        break;
    }
    return m;
}

QStringList EntradasMascara(const QString &lista)
{
    QStringList r;
    const QString t = lista.trimmed();
    if (t.isEmpty())
        return r;
    for (const QString &e : t.split(QLatin1Char(','))) {
        if (Puente::Val(e) == 0)
            continue;
        r << e;
    }
    return r;
}

Sentencia CondicionCuentas(const QString &lista, const QString &columna)
{
    Sentencia s;
    Sentencia alternativas;
    QList<QString> exclusiones;
    for (const QString &e : EntradasMascara(lista)) {
        const QString t = e.trimmed();
        if (t.startsWith(QLatin1Char('-'))) {
            exclusiones << e.mid(e.indexOf(QLatin1Char('-')) + 1);
        } else {
            if (!alternativas.sql.isEmpty())
                alternativas << QStringLiteral(" OR ");
            prefijo(alternativas, columna, e.startsWith(QLatin1Char('+')) ? e.mid(1) : e, false);
        }
    }
    if (!alternativas.sql.isEmpty()) {
        s << QStringLiteral("(");
        anade(s, alternativas);
        s << QStringLiteral(")");
    }
    for (const QString &x : exclusiones) {
        if (!s.sql.isEmpty())
            s << QStringLiteral(" AND ");
        prefijo(s, columna, x, true);
    }
    if (s.sql.isEmpty())
        return s;
    Sentencia r;
    r << QStringLiteral("(");
    anade(r, s);
    r << QStringLiteral(")");
    return r;
}

Sentencia SqlDiarioPeriodoConta(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                                const QString &centroHasta, const QString &p)
{
    Sentencia s;
    s << p << QStringLiteral("dia_fecha >= ") << ligado(desde) << QStringLiteral(" AND ") << p
      << QStringLiteral("dia_fecha <= ") << ligado(hasta) << QStringLiteral(" AND COALESCE(SUBSTR(") << p
      << QStringLiteral("dia_t_dia,1,1),'') NOT IN ('C','A') AND ") << p << QStringLiteral("dia_cen >= ")
      << ligado(centroDesde.toInt()) << QStringLiteral(" AND ") << p << QStringLiteral("dia_cen <= ")
      << ligado(centroHasta.toInt());
    return s;
}

Sentencia SqlDiarioPeriodo(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                           const QString &centroHasta, long empresa)
{
    Sentencia s = SqlDiarioPeriodoConta(desde, hasta, centroDesde, centroHasta, QStringLiteral("d."));
    s << QStringLiteral(" AND r.ram_emp = ") << ligado(qint64(empresa)) << QStringLiteral(" AND COALESCE(r.ram_rgd,0) <> 3");
    return s;
}

Titulos CondicionMascaras(bool ingresos, const QString &columna, long empresa, int digitosCuenta,
                          const QString &connEmpresa)
{
    Titulos t;
    const bool conta = Mmain::Valores().Apli == QLatin1String("C");
    Recordset rs;
    if (conta) {
        const bool propias = ModSQL::ExisteRegistro(
            QStringLiteral("SELECT emp FROM mascarasconta2019 WHERE emp = ? AND tipmas = 'R'"), {qint64(empresa)}, origen());
        ModSQL::AbreRs(rs, QStringLiteral("SELECT tit, ctas, orden FROM mascarasconta2019 WHERE tipmas = 'R' AND grup1 = ? "
                                          "AND emp = ? ORDER BY orden"),
                       {ingresos ? QStringLiteral("I") : QStringLiteral("G"), qint64(propias ? empresa : 0)}, origen());
    } else {
        const QString conn = !connEmpresa.isEmpty() && ModSQL::ExisteColumna(QStringLiteral("mascaraskex2019"),
                                                                              QStringLiteral("orden"), connEmpresa)
                                 ? connEmpresa
                                 : origen();
        ModSQL::AbreRs(rs, QStringLiteral("SELECT tit, ctas, orden FROM mascaraskex2019 WHERE tipmas = 'R' AND grup1 = ? "
                                          "ORDER BY orden"),
                       {ingresos ? QStringLiteral("I") : QStringLiteral("G")}, conn);
    }
    Sentencia titulos, ordenes;
    for (; !rs.Eof(); rs.MoveNext()) {
        Sentencia cond;
        for (QString e : EntradasMascara(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ctas"))))) {
            if (conta)
                e = ensancha(e, digitosCuenta);
            if (!cond.sql.isEmpty())
                cond << QStringLiteral(" OR ");
            prefijo(cond, columna, e, false);
        }
        if (cond.sql.isEmpty())
            continue;
        titulos << QStringLiteral(" WHEN (");
        anade(titulos, cond);
        titulos << QStringLiteral(") THEN ") << ligado(QvaRCom::NuloACadena(rs.campo(QStringLiteral("tit"))));
        // Order numbers are whole numbers: written as numbers, so that the column
        // stays numeric on every engine.
        ordenes << QStringLiteral(" WHEN (");
        anade(ordenes, cond);
        ordenes << QStringLiteral(") THEN ")
                << QString::number(qint64(QvaRCom::NuloACero(rs.campo(QStringLiteral("orden"))).aNumero()));
    }
    ModSQL::CierraRs(rs);
    // Masks without a case leave the lines without title and order.
    if (titulos.sql.isEmpty()) {
        t.titulo << kNuloTexto;
        t.orden << kNuloEntero;
        return t;
    }
    t.titulo << QStringLiteral("CAST(CASE");
    anade(t.titulo, titulos);
    t.titulo << QStringLiteral(" END AS VARCHAR(100))");
    t.orden << QStringLiteral("CASE");
    anade(t.orden, ordenes);
    t.orden << QStringLiteral(" END");
    return t;
}

Sentencia CreaSpLisBene(const QDate &desde, const QDate &hasta, const QString &centroDesde, const QString &centroHasta,
                        long empresa, int ano)
{
    const MascarasModelo m = LeeMascarasModelo(empresa, ano);
    const QString cuenta = QStringLiteral("dia_cuent");
    auto une = [&](std::initializer_list<QString> listas) {
        Sentencia c;
        for (const QString &l : listas) {
            if (l.trimmed().isEmpty())
                continue;
            const Sentencia x = CondicionCuentas(l, cuenta);
            if (x.sql.isEmpty())
                continue;
            if (!c.sql.isEmpty())
                c << QStringLiteral(" OR ");
            anade(c, x);
        }
        return c;
    };
    const Sentencia general = une({m.Ing, m.Gas, m.Ret});
    const Sentencia agricola = une({m.IngA, m.RetA});
    const QString mes = Dialecto::mes(Mmain::Valores().ConnModelos, QStringLiteral("dia_fecha"));
    const Sentencia sel = SqlDiarioPeriodoConta(desde, hasta, centroDesde, centroHasta);

    Sentencia s;
    auto parte = [&](const Sentencia &cond, const QString &grupo, const QString &importe, const QString &tit,
                     const QString &tip, const QString &orden) {
        if (!s.sql.isEmpty())
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT 'A' AS tipo, centro, ") << tit << QStringLiteral(" AS tit, ") << tip
          << QStringLiteral(" AS tip, ") << orden << QStringLiteral(" AS orden, ") << sumasTrimestre(QStringLiteral("imp"), QStringLiteral("mes"))
          << QStringLiteral(" FROM (SELECT dia_cen AS centro, ") << grupo << QStringLiteral(" AS grupo, ") << importe
          << QStringLiteral(" AS imp, ") << mes << QStringLiteral(" AS mes FROM diario WHERE ");
        anade(s, sel);
        s << QStringLiteral(" AND (");
        anade(s, cond);
        s << QStringLiteral(")) g GROUP BY centro, grupo");
    };
    const QString d = QStringLiteral("SUBSTR(grupo,1,1)");
    if (!general.sql.isEmpty())
        parte(general,
              QStringLiteral("CASE WHEN SUBSTR(dia_cuent,1,2) = '71' THEN '61' ELSE SUBSTR(dia_cuent,1,2) END"),
              QStringLiteral("CASE WHEN SUBSTR(dia_cuent,1,1) = '7' AND SUBSTR(dia_cuent,1,2) <> '71' "
                             "THEN dia_haber - dia_debe ELSE dia_debe - dia_haber END"),
              QStringLiteral("CAST(CASE %1 WHEN '7' THEN 'Ingresos' WHEN '6' THEN 'Gastos' WHEN '4' THEN 'Retenciones' END "
                             "AS VARCHAR(100))").arg(d),
              QStringLiteral("CAST(CASE %1 WHEN '7' THEN 'A' WHEN '6' THEN 'B' WHEN '4' THEN 'R' END AS VARCHAR(1))").arg(d),
              QStringLiteral("CASE %1 WHEN '7' THEN 1 WHEN '6' THEN 2 WHEN '4' THEN 3 END").arg(d));
    if (!agricola.sql.isEmpty())
        parte(agricola, QStringLiteral("SUBSTR(dia_cuent,1,1)"),
              QStringLiteral("CASE WHEN SUBSTR(dia_cuent,1,1) = '7' THEN dia_haber - dia_debe ELSE dia_debe - dia_haber END"),
              QStringLiteral("CAST(CASE %1 WHEN '7' THEN 'Ingresos Agricultura' ELSE 'Retenciones Agricultura' END "
                             "AS VARCHAR(100))").arg(d),
              QStringLiteral("CAST(CASE %1 WHEN '7' THEN 'A' ELSE 'R' END AS VARCHAR(1))").arg(d),
              QStringLiteral("CASE %1 WHEN '7' THEN 4 ELSE 5 END").arg(d));
    // Masks that choose no line give no rows.
    if (s.sql.isEmpty())
        s << QStringLiteral("SELECT 'A' AS tipo, 0 AS centro, ") << kNuloTexto << QStringLiteral(" AS tit, ") << kNuloTexto
          << QStringLiteral(" AS tip, ") << kNuloEntero
          << QStringLiteral(" AS orden, 0 AS t1, 0 AS t2, 0 AS t3, 0 AS t4, 0 AS tt FROM diario WHERE 1 = 0");
    s << QStringLiteral(" ORDER BY orden");
    return s;
}

Sentencia CreaSpLisResRen(const QDate &desde, const QDate &hasta, const QString &centroDesde, const QString &centroHasta,
                          long empresa, int ano, const QString &connEmpresa, const OpcionesResRen &o)
{
    const int y = o.anterior ? ano - 1 : ano;
    const QString mes = Dialecto::mes(Mmain::Valores().ConnModelos, QStringLiteral("d.dia_fecha"));
    Sentencia w = SqlDiarioPeriodo(desde, hasta, centroDesde, centroHasta, empresa);
    w << QStringLiteral(" AND COALESCE(d.dia_cuent,'') <> '91000000000'");
    if (o.solo130)
        w << QStringLiteral(" AND r.ram_130 = 'S'");

    Sentencia s;
    auto parte = [&](const Titulos &t, const QString &tip, const QString &grupo, const QString &importe,
                     const QString &filtro) {
        if (!s.sql.isEmpty())
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT 'B' AS tipo, centro, agri, alquiler, dsim, nomact, tit, tip, orden, ")
          << sumasTrimestre(QStringLiteral("imp"), QStringLiteral("mes"))
          << (o.porReferencia ? QStringLiteral(", refcat") : QString())
          << QStringLiteral(" FROM (SELECT d.dia_cen AS centro, "
                            "CAST(CASE WHEN r.ram_tip = 2 THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS agri, "
                            "CAST(CASE WHEN r.ram_tip = 4 THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS alquiler, "
                            "CAST(CASE WHEN r.ram_rgd = 1 THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS dsim, "
                            "r.ram_nom AS nomact, ")
          << grupo << QStringLiteral(" AS grupo, ");
        anade(s, t.titulo);
        s << QStringLiteral(" AS tit, CAST('") << tip << QStringLiteral("' AS VARCHAR(1)) AS tip, ");
        anade(s, t.orden);
        s << QStringLiteral(" AS orden, ") << importe << QStringLiteral(" AS imp, ") << mes << QStringLiteral(" AS mes")
          << (o.porReferencia ? QStringLiteral(", d.dia_refcat AS refcat") : QString())
          << QStringLiteral(" FROM diario d INNER JOIN zavoruzadi.ramas r ON r.ram_cod = d.dia_cen AND r.ejer = ")
          << ligado(y) << QStringLiteral(" WHERE ");
        anade(s, w);
        s << QStringLiteral(" AND ") << filtro
          << QStringLiteral(") x GROUP BY centro, agri, alquiler, dsim, nomact, grupo, tit, tip, orden")
          << (o.porReferencia ? QStringLiteral(", refcat") : QString());
    };
    auto fijo = [](const QString &condicion, const QString &si, int ordenSi, const QString &no, int ordenNo) {
        Titulos t;
        if (condicion.isEmpty()) {
            t.titulo << QStringLiteral("CAST(") << ligado(si) << QStringLiteral(" AS VARCHAR(100))");
            t.orden << QString::number(ordenSi);
            return t;
        }
        t.titulo << QStringLiteral("CAST(CASE WHEN ") << condicion << QStringLiteral(" THEN ") << ligado(si)
                 << QStringLiteral(" ELSE ") << ligado(no) << QStringLiteral(" END AS VARCHAR(100))");
        t.orden << QStringLiteral("CASE WHEN ") << condicion << QStringLiteral(" THEN ") << QString::number(ordenSi)
                << QStringLiteral(" ELSE ") << QString::number(ordenNo) << QStringLiteral(" END");
        return t;
    };
    const QString ctacv = QStringLiteral("d.dia_ctacv");
    const QString debe = QStringLiteral("COALESCE(d.dia_debe,0)"), haber = QStringLiteral("COALESCE(d.dia_haber,0)");

    // Income: output VAT lines of income counter-accounts.
    parte(CondicionMascaras(true, ctacv, empresa, 10, connEmpresa), QStringLiteral("A"), QStringLiteral("SUBSTR(d.dia_ctacv,1,1)"),
          // The 2020 edition counts the base alone, whatever the centre's regime.
          Edition::actual().es2020() && !o.porReferencia
              ? QStringLiteral("d.dia_basei")
              : QStringLiteral("CASE WHEN r.ram_rgi = 3 THEN d.dia_basei + (COALESCE(d.dia_cuotaf,0) - ") + haber
                    + QStringLiteral(") + COALESCE(d.dia_imprec,0) ELSE d.dia_basei END"),
          QStringLiteral("SUBSTR(d.dia_cuent,1,3) = '477' AND SUBSTR(d.dia_ctacv,1,1) = '7' AND SUBSTR(d.dia_ctacv,1,2) <> '71'"));
    if (!o.porReferencia) {
        // Expenses: the lines of expense counter-accounts; under the regimes 3 and 4
        // the amounts posted to the counter-account itself in the same entry.
        const QString asiento = QStringLiteral(" FROM diario x WHERE x.ejer = d.ejer AND x.dia_asien = d.dia_asien AND "
                                               "x.dia_cen = d.dia_cen AND x.dia_numiva = d.dia_numiva AND x.dia_cuent = d.dia_ctacv");
        const QString es71 = QStringLiteral("SUBSTR(d.dia_ctacv,1,2) = '71'");
        const QString importe =
            QStringLiteral("CASE WHEN r.ram_rgi IN (3,4) THEN CASE WHEN SUBSTR(d.dia_ctacv,1,3) = '640' THEN d.dia_basei "
                           "WHEN %1 THEN -COALESCE((SELECT SUM(DISTINCT COALESCE(x.dia_haber,0) - COALESCE(x.dia_debe,0))%2),0) "
                           "ELSE COALESCE((SELECT SUM(DISTINCT COALESCE(x.dia_debe,0) - COALESCE(x.dia_haber,0))%2),0) END "
                           "ELSE (CASE WHEN %1 THEN -1 ELSE 1 END) * (CASE WHEN d.dia_prorra = 'S' THEN "
                           "CASE WHEN COALESCE(d.dia_basef,0) = 0 THEN 0 "
                           "WHEN NOT (%1) AND d.dia_tiva IN (6,7) THEN d.dia_basei "
                           "ELSE d.dia_basei + (COALESCE(d.dia_cuotaf,0) * d.dia_basei / d.dia_basef - (%3 - %4)) END "
                           "ELSE d.dia_basei END) END")
                .arg(es71, asiento, debe, haber);
        const QString cuentas =
            o.ganaderia ? QStringLiteral("(SUBSTR(d.dia_ctacv,1,1) = '6' OR SUBSTR(d.dia_ctacv,1,3) = '999' OR %1) "
                                         "AND SUBSTR(d.dia_ctacv,1,2) <> '60'").arg(es71)
                        : QStringLiteral("(SUBSTR(d.dia_ctacv,1,1) = '6' OR %1)").arg(es71);
        parte(CondicionMascaras(false, ctacv, empresa, 10, connEmpresa), QStringLiteral("B"), QStringLiteral("'6'"), importe,
              cuentas + QStringLiteral(" AND COALESCE(SUBSTR(d.dia_cuent,1,3),'') <> '475' "
                                       "AND (d.dia_tiva IS NULL OR d.dia_tiva <> 0)"));
        // Withholdings borne.
        parte(fijo(QStringLiteral("COALESCE(d.dia_cl190,'') = 'A'"), QStringLiteral("Retenciones arrendamientos"), 98,
                   QStringLiteral("Retenciones act. económicas"), 99),
              QStringLiteral("R"), QStringLiteral("SUBSTR(d.dia_cuent,1,1)"), debe + QStringLiteral(" - ") + haber,
              QStringLiteral("SUBSTR(d.dia_cuent,1,3) = '473'"));
        if (o.ganaderia) {
            parte(fijo(QString(), QStringLiteral("Crianzas"), 99, QString(), 0), QStringLiteral("C"),
                  QStringLiteral("SUBSTR(d.dia_cuent,1,1)"), QStringLiteral("d.dia_haber"),
                  QStringLiteral("SUBSTR(d.dia_cuent,1,3) = '999'"));
            parte(fijo(QString(), QStringLiteral("Consumos de explotación"), 1, QString(), 0), QStringLiteral("B"),
                  QStringLiteral("'6'"),
                  QStringLiteral("CASE WHEN SUBSTR(d.dia_cuent,1,3) = '999' THEN -d.dia_haber ELSE d.dia_haber END"),
                  QStringLiteral("(SUBSTR(d.dia_cuent,1,3) = '999' OR SUBSTR(d.dia_cuent,1,2) = '70')"));
        }
    }
    if (o.ordenada)
        s << (o.porReferencia ? QStringLiteral(" ORDER BY centro, orden, refcat") : QStringLiteral(" ORDER BY centro, orden"));
    return s;
}

Sentencia CreaSpLisResRenCuentas(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                                 const QString &centroHasta, long empresa, int digitosCuenta, const OpcionesCuentas &o)
{
    const QString mes = Dialecto::mes(Mmain::Valores().ConnModelos, o.prefijo + QStringLiteral("dia_fecha"));
    QString ctaGto;
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ctagto FROM configuracion WHERE apli = 'C' AND tipo = 'G' AND emp = ?"),
                       ModSQL::Parametros{qint64(empresa)}, origen());
        if (!rs.Eof())
            ctaGto = QvaRCom::NuloACadena(rs.campo(QStringLiteral("ctagto"))).trimmed();
        ModSQL::CierraRs(rs);
    }
    const bool claves = Mmain::Valores().Apli == QLatin1String("C") && !o.todasClaves;
    // The lease keys of a line (a missing key counts as empty).
    auto arrendamiento = [](const QString &p) {
        return QStringLiteral("(COALESCE(%1dia_clregesp,'') IN ('11','12','13') OR COALESCE(%1dia_clregesp1,'') IN ('11','12','13') "
                              "OR COALESCE(%1dia_clregesp2,'') IN ('11','12','13'))")
            .arg(p);
    };
    const QString ref = o.porReferencia ? QStringLiteral(", refcat") : QString();

    Sentencia s;
    // Income.
    {
        const QString p = o.prefijo;
        const Titulos t = CondicionMascaras(true, p + QStringLiteral("dia_cuent"), empresa, digitosCuenta, QString());
        const QString importe = QStringLiteral("%1dia_haber - %1dia_debe").arg(p);
        s << QStringLiteral("SELECT 'A' AS tipo, centro, tit, tip, orden, ") << sumasTrimestre(QStringLiteral("imp"), QStringLiteral("mes"))
          << QStringLiteral(", SUM(imp2) AS tt2") << ref << QStringLiteral(" FROM (SELECT ") << p
          << QStringLiteral("dia_cen AS centro, SUBSTR(") << p << QStringLiteral("dia_cuent,1,1) AS grupo, ");
        anade(s, t.titulo);
        s << QStringLiteral(" AS tit, CAST('A' AS VARCHAR(1)) AS tip, ");
        anade(s, t.orden);
        s << QStringLiteral(" AS orden, ") << importe << QStringLiteral(" AS imp, ") << mes << QStringLiteral(" AS mes, ");
        if (o.porReferencia)
            s << QStringLiteral("CASE WHEN v.dia_cuent IS NULL THEN ") << importe
              << QStringLiteral(" ELSE v.dia_basei END AS imp2, COALESCE(v.dia_refcat,'') AS refcat FROM diario ")
              << p.left(p.length() - 1)
              << QStringLiteral(" LEFT JOIN diario v ON v.ejer = ") << p << QStringLiteral("ejer AND v.dia_asien = ") << p
              << QStringLiteral("dia_asien AND SUBSTR(v.dia_cuent,1,3) = '477'");
        else
            s << importe << QStringLiteral(" AS imp2 FROM diario ") << p.left(p.length() - 1);
        s << QStringLiteral(" WHERE ");
        anade(s, SqlDiarioPeriodoConta(desde, hasta, centroDesde, centroHasta, p));
        s << QStringLiteral(" AND SUBSTR(") << p << QStringLiteral("dia_cuent,1,1) = '7' AND SUBSTR(") << p
          << QStringLiteral("dia_cuent,1,2) <> '71'");
        if (!ctaGto.isEmpty())
            s << QStringLiteral(" AND COALESCE(") << p << QStringLiteral("dia_cuent,'') <> ") << ligado(ctaGto);
        if (claves)
            s << (o.porReferencia ? QStringLiteral(" AND ") : QStringLiteral(" AND NOT ")) << arrendamiento(p);
        s << QStringLiteral(") x");
        if (o.porReferencia)
            s << QStringLiteral(" WHERE refcat = ") << ligado(o.referencia);
        s << QStringLiteral(" GROUP BY centro, grupo, tit, tip, orden") << ref;
    }
    // Expenses and withholdings.
    if (o.tipo == QLatin1String("T")) {
        const Titulos t = CondicionMascaras(false, QStringLiteral("dia_cuent"), empresa, digitosCuenta, QString());
        const QString retencion = QStringLiteral("SUBSTR(dia_cuent,1,3) = '473'");
        s << QStringLiteral(" UNION ALL SELECT 'A' AS tipo, centro, tit, tip, orden, ")
          << sumasTrimestre(QStringLiteral("imp"), QStringLiteral("mes")) << QStringLiteral(", SUM(imp) AS tt2")
          << (o.porReferencia ? QStringLiteral(", CAST('' AS VARCHAR(20)) AS refcat") : QString())
          << QStringLiteral(" FROM (SELECT dia_cen AS centro, SUBSTR(dia_cuent,1,1) AS grupo, COALESCE(");
        anade(s, t.titulo);
        s << QStringLiteral(", CASE WHEN ") << retencion
          << QStringLiteral(" THEN CASE COALESCE(dia_cl190,'') WHEN 'A' THEN 'Retenciones arrendamientos' "
                            "WHEN 'E' THEN 'Retenciones act. económicas' ELSE 'Otras rentenciones' END END) AS tit, "
                            "CAST(CASE WHEN SUBSTR(dia_cuent,1,1) IN ('6','7') THEN 'B' ELSE 'R' END AS VARCHAR(1)) AS tip, COALESCE(");
        anade(s, t.orden);
        s << QStringLiteral(", CASE WHEN ") << retencion
          << QStringLiteral(" THEN CASE COALESCE(dia_cl190,'') WHEN 'A' THEN 98 WHEN 'E' THEN 99 ELSE 100 END END) AS orden, "
                            "dia_debe - dia_haber AS imp, ")
          << Dialecto::mes(Mmain::Valores().ConnModelos, QStringLiteral("dia_fecha")) << QStringLiteral(" AS mes FROM diario WHERE ");
        anade(s, SqlDiarioPeriodoConta(desde, hasta, centroDesde, centroHasta));
        // The lease keys restrict the lines of group 71 only, as the statement always did.
        s << QStringLiteral(" AND (SUBSTR(dia_cuent,1,1) = '6' OR ") << retencion << QStringLiteral(" OR (SUBSTR(dia_cuent,1,2) = '71'");
        if (claves)
            s << (o.porReferencia ? QStringLiteral(" AND ") : QStringLiteral(" AND NOT ")) << arrendamiento(QString());
        s << QStringLiteral("))");
        if (!ctaGto.isEmpty())
            s << QStringLiteral(" AND COALESCE(dia_cuent,'') <> ") << ligado(ctaGto);
        s << QStringLiteral(") x GROUP BY centro, grupo, tit, tip, orden");
    }
    if (o.porReferencia)
        s << QStringLiteral(" ORDER BY refcat");
    return s;
}

namespace {

// The name of a NIF's principal address: first surname, second surname, first name.
QString nombreDircon(const QString &a)
{
    auto parte = [&](const char *c) { return QStringLiteral("TRIM(COALESCE(%1.%2,''))").arg(a, QLatin1String(c)); };
    return parte("dir_ape1") + QStringLiteral(" || CASE WHEN ") + parte("dir_ape2") + QStringLiteral(" <> '' THEN ' ' || ")
         + parte("dir_ape2") + QStringLiteral(" ELSE '' END || CASE WHEN ") + parte("dir_nom") + QStringLiteral(" <> '' THEN ' ' || ")
         + parte("dir_nom") + QStringLiteral(" ELSE '' END");
}

}

Sentencia SqlPagosFraccionados(const QString &modelo, const QString &nifDesde, const QString &nifHasta)
{
    Sentencia s;
    if (modelo != QLatin1String("130") && modelo != QLatin1String("131"))
        return s;
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QString tabla = QStringLiteral("mod") + modelo;
    const QString nif = QStringLiteral("CASE WHEN COALESCE(dni,'') = '' THEN cif ELSE dni END");
    const QString importe = modelo == QLatin1String("130") ? QStringLiteral("COALESCE(ingre,0) + COALESCE(c18,0)")
                                                            : QStringLiteral("COALESCE(ingre,0)");
    QString trimestres;
    for (int q = 1; q <= 4; ++q)
        trimestres += QStringLiteral("SUM(CASE WHEN per = %1 THEN %2 END) AS t%1, ").arg(q).arg(importe);
    s << QStringLiteral("SELECT d.dnicom AS DniCom, d.nomdec AS NomDec, c.emp AS Emp, c.nomemp AS NomEmp, c.cif AS Cif, '")
      << modelo << QStringLiteral("' AS Tipo, d.t1 AS T1, d.t2 AS T2, d.t3 AS T3, d.t4 AS T4, d.tt AS TT FROM (SELECT DISTINCT m.emp, m.cif, ")
      << QStringLiteral("CASE WHEN COALESCE(m.dni,'') = '' THEN m.cif ELSE m.dni END AS dnicom, ") << nombreDircon(QStringLiteral("e"))
      << QStringLiteral(" AS nomemp FROM ") << tabla
      << QStringLiteral(" m INNER JOIN zavoruzadi.dircon e ON e.dir_nif = m.cif AND e.dir_prin = 'S' WHERE m.apli = ")
      << ligado(v.Apli) << QStringLiteral(" AND m.ano = ") << ligado(ano) << QStringLiteral(" AND m.cif >= ") << ligado(nifDesde)
      << QStringLiteral(" AND m.cif <= ") << ligado(nifHasta) << QStringLiteral(") c INNER JOIN (SELECT r.nif AS dnicom, ")
      << nombreDircon(QStringLiteral("n")) << QStringLiteral(" AS nomdec, r.t1, r.t2, r.t3, r.t4, r.tt FROM (SELECT ") << nif
      << QStringLiteral(" AS nif, ") << trimestres << QStringLiteral("SUM(") << importe << QStringLiteral(") AS tt FROM ") << tabla
      << QStringLiteral("res WHERE ano = ") << ligado(ano) << QStringLiteral(" AND apli = ") << ligado(v.Apli)
      << QStringLiteral(" GROUP BY ") << nif
      << QStringLiteral(") r LEFT JOIN zavoruzadi.dircon n ON n.dir_nif = r.nif AND n.dir_prin = 'S' WHERE r.nif >= ")
      << ligado(nifDesde) << QStringLiteral(" AND r.nif <= ") << ligado(nifHasta) << QStringLiteral(") d ON d.dnicom = c.dnicom");
    return s;
}

}
