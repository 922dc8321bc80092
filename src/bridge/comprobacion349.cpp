#include "bridge/comprobacion349.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "bridge/nif_directorio.h"
#include "bridge/paises_ue.h"
#include "bridge/periodicidad.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"

#include <algorithm>
#include <optional>

namespace ModComImpConKex {

namespace {

const QDate kFinFechaCero(1900, 12, 31);

// The row of the generation's read that says the range has a call-off-stock operation.
constexpr int kTipoHayExistencias = -1;

// dir_ape1, then dir_ape2 and dir_nom each behind a blank when not empty; trimmed, Null empty.
QString nombre(const QString &d)
{
    const auto pieza = [&](const char *c) { return QStringLiteral("TRIM(COALESCE(%1.%2, ''))").arg(d, QLatin1String(c)); };
    return QStringLiteral("(%1 || CASE WHEN %2 <> '' THEN ' ' || %2 ELSE '' END || CASE WHEN %3 <> '' THEN ' ' || %3 ELSE '' END)")
        .arg(pieza("dir_ape1"), pieza("dir_ape2"), pieza("dir_nom"));
}

// The member states of the period's year (a rectification of a 2020 period keeps
// that year's list); an empty or NULL country is in none.
QString enUe(const Peticion349 &p)
{
    const int ano = Edition::actual().ano();
    const int anyo = p.desde.isValid() ? qMin(p.desde.year(), ano) : ano;
    return QStringLiteral("d1.dir_pair IN (%1)").arg(PaisesUE::ListaSql(PaisesUE::CodigosDelAno(anyo)));
}

// Date and centre range of the journal lines; the conditions `antes` (each behind
// " AND "), when given, are tested before the centre's text is made. SQLite tests a
// scan's conditions in the order written: there they come before the dates too, so that
// the key leaves out most lines before their dates are compared (the date column's
// numeric affinity makes each comparison try the text as a number). PostgreSQL orders
// them by cost.
void rango(Sentencia &s, const Peticion349 &p, const QString &conn, const QString &antes = QString())
{
    const bool antesDeLasFechas = !antes.isEmpty() && MotorDe(conn) == Motor::SQLite;
    s << QStringLiteral(" WHERE ");
    if (antesDeLasFechas) {
        Q_ASSERT(antes.startsWith(QLatin1String(" AND ")));
        s << antes.mid(5) << QStringLiteral(" AND ");
    }
    s << QStringLiteral("diario.dia_fecha BETWEEN ") << ligado(p.desde) << QStringLiteral(" AND ") << ligado(p.hasta);
    if (!antesDeLasFechas)
        s << antes;
    s << QStringLiteral(" AND ") << Dialecto::aTexto(conn, QStringLiteral("diario.dia_cen")) << QStringLiteral(" BETWEEN ")
      << ligado(p.centroDesde);
    s << QStringLiteral(" AND ") << ligado(p.centroHasta);
}

// The declarable intra-EU lines of the accounting program's journal: any key but "", "N"
// and "J" (a Null one neither) on input VAT, and on output VAT not "A", "X", "Z", "I", "O",
// "R" nor "F" either. The plain test of the key, which both accounts' lists imply, comes
// first: it leaves out the journal's other lines before any account is cut (the server
// orders a scan's conditions by cost).
const QString kIntraContabilidad = QStringLiteral(
    " AND diario.dia_intra NOT IN ('','N','J')"
    " AND (SUBSTR(diario.dia_cuent, 1, 3) = '472' "
    "OR (SUBSTR(diario.dia_cuent, 1, 3) = '477' AND diario.dia_intra NOT IN ('A','X','Z','I','O','R','F')))");

// Opening and closing entries are left out; an entry without type is an ordinary one.
const QString kNoAperturaCierre = QStringLiteral(" AND SUBSTR(COALESCE(diario.dia_t_dia, ''), 1, 1) NOT IN ('A','C')");

// NIFs are compared with the directory's regardless of case, as the sibling programs'
// server compares them (a journal line "66666666q" finds the entry "66666666Q"), and
// through the directory's key: the entry d of the column's number and address number.
QString enDirectorio(const QString &d, const QString &nif, const QString &ndir)
{
    return d + QStringLiteral(".dir_nif = ")
           + NifDirectorio::Actuales(Mmain::Valores().ConnModelos).sqlEntrada(QStringLiteral("UPPER(") + nif + QStringLiteral(")"), ndir)
           + QStringLiteral(" AND ") + ndir + QStringLiteral(" = ") + d + QStringLiteral(".dir_ndir");
}

// The line-by-line form of the accounting program's journal.
void diarioContabilidadLineas(Sentencia &s, const Peticion349 &p, const QString &cat, const QString &conn)
{
    s << QStringLiteral("SELECT diario.dia_fecha AS Fecha, diario.dia_nif AS nif, diario.dia_asien AS asiento, "
                        "d1.dir_pair AS pais, diario.dia_basei AS Base, diario.dia_intra AS Clave, ")
      << nombre(QStringLiteral("d1"))
      << QStringLiteral(" AS Nombre, CASE WHEN diario.dia_intra = 'Z' THEN 2 ELSE 1 END AS Tipo, '' AS PaisSus, '' AS Nifsus, "
                        "'' AS NomSus FROM ")
      << cat
      << QStringLiteral(".diario diario LEFT JOIN zavoruzadi.dircon d1 ON ")
      << enDirectorio(QStringLiteral("d1"), QStringLiteral("diario.dia_nif"), QStringLiteral("diario.ndir"));
    rango(s, p, conn, kIntraContabilidad);
    s << kNoAperturaCierre << QStringLiteral(" AND ") << enUe(p);
}

// The journal's intra-EU lines of the range summed by party (NIF and address number),
// account group and key, in one pass; the party's record is joined to these few sums
// after, not to every line. With sinNif, the lines that name no partner are summed
// apart, by entry (column sinnif; Null for the others).
void sumasDiario(Sentencia &s, const Peticion349 &p, const QString &cat, const QString &conn, bool sinNif)
{
    const QString entrada = QStringLiteral("CASE WHEN COALESCE(TRIM(diario.dia_nif), '') = '' THEN diario.dia_asien END");
    s << QStringLiteral("SELECT diario.dia_nif AS nif, diario.ndir AS ndir, SUBSTR(diario.dia_cuent, 1, 3) AS cuenta, "
                        "diario.dia_intra AS intra, SUM(diario.dia_basei) AS base");
    if (sinNif)
        s << QStringLiteral(", ") << entrada << QStringLiteral(" AS sinnif");
    s << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario diario");
    rango(s, p, conn, kIntraContabilidad);
    s << kNoAperturaCierre
      << QStringLiteral(" GROUP BY diario.dia_nif, diario.ndir, SUBSTR(diario.dia_cuent, 1, 3), diario.dia_intra");
    if (sinNif)
        s << QStringLiteral(", ") << entrada;
}

// The summed form over the sums of the journal named desde: by NIF, the party's country
// and name, account group and key; the member states' parties only, a total of 0 dropped.
void diarioContabilidadSumado(Sentencia &s, const Peticion349 &p, const QString &desde)
{
    const QString n = nombre(QStringLiteral("d1"));
    s << QStringLiteral("SELECT '' AS Fecha, j.nif AS nif, '0' AS asiento, d1.dir_pair AS pais, SUM(j.base) AS Base, "
                        "j.intra AS Clave, ")
      << n << QStringLiteral(" AS Nombre, CASE WHEN j.intra = 'Z' THEN 2 ELSE 1 END AS Tipo, '' AS PaisSus, '' AS Nifsus, "
                             "'' AS NomSus FROM ")
      << desde
      << QStringLiteral(" LEFT JOIN zavoruzadi.dircon d1 ON ") << enDirectorio(QStringLiteral("d1"), QStringLiteral("j.nif"), QStringLiteral("j.ndir"))
      << QStringLiteral(" WHERE ") << enUe(p)
      << QStringLiteral(" GROUP BY j.nif, d1.dir_pair, j.cuenta, j.intra, ") << n << QStringLiteral(" HAVING SUM(j.base) <> 0");
}

void diarioKex(Sentencia &s, const Peticion349 &p, const QString &cat, bool sumado, const QString &conn)
{
    const int ano = Edition::actual().ano();
    const QString n = nombre(QStringLiteral("d1"));
    const QString importe = QStringLiteral(
        "CASE WHEN SUBSTR(diario.dia_cuent, 1, 2) IN ('43','44') THEN diario.dia_debe ELSE diario.dia_haber END");
    const QString clave = QStringLiteral(
        "CASE WHEN COALESCE(diario.dia_intra, '') IN ('','X','Z') THEN 'N' ELSE diario.dia_intra END");
    const QString tipo = QStringLiteral(
        "CASE WHEN COALESCE(diario.dia_intra, '') IN ('','N','X','Z') THEN 2 ELSE 1 END");
    if (sumado)
        s << QStringLiteral("SELECT '' AS Fecha, mayor.may_nif AS nif, '0' AS asiento, d1.dir_pair AS pais, SUM(")
          << importe << QStringLiteral(") AS Base, ");
    else
        s << QStringLiteral("SELECT diario.dia_fecha AS Fecha, mayor.may_nif AS nif, diario.dia_asien AS asiento, "
                            "d1.dir_pair AS pais, ")
          << importe << QStringLiteral(" AS Base, ");
    s << clave << QStringLiteral(" AS Clave, ") << n << QStringLiteral(" AS Nombre, ") << tipo
      << QStringLiteral(" AS Tipo, '' AS PaisSus, '' AS Nifsus, '' AS NomSus FROM ") << cat
      << QStringLiteral(".diario diario INNER JOIN ") << cat
      << QStringLiteral(".mayor mayor ON mayor.may_cuenta = diario.dia_cuent "
                        "INNER JOIN zavoruzadi.ramas ramas ON diario.dia_cen = ramas.ram_cod AND ramas.ejer = ") << ligado(ano);
    s << QStringLiteral(" AND ramas.ram_emp = ") << ligado(qint64(p.empresa));
    s << QStringLiteral(" LEFT JOIN zavoruzadi.dircon d1 ON ")
      << enDirectorio(QStringLiteral("d1"), QStringLiteral("mayor.may_nif"), QStringLiteral("mayor.ndir"));
    rango(s, p, conn);
    if (p.condicionesRama) {
        // Only a branch marked "N" does not file the 349.
        s << QStringLiteral(" AND COALESCE(ramas.ram_349, '') <> 'N' AND ramas.")
          << IdentificadorSeguro(CampoPeriodo349(p.periodo, p.mensu, QStringLiteral("O"))) << QStringLiteral(" = ")
          << ligado(p.mensu);
    }
    s << QStringLiteral(" AND ramas.ram_emp = ") << ligado(qint64(p.empresa));
    s << QStringLiteral(" AND (ramas.ram_ini IS NULL OR ramas.ram_ini <= ") << ligado(kFinFechaCero);
    s << QStringLiteral(" OR ramas.ram_ini <= ") << ligado(p.hasta) << QStringLiteral(")");
    s << QStringLiteral(" AND (ramas.ram_baj IS NULL OR ramas.ram_baj <= ") << ligado(kFinFechaCero);
    s << QStringLiteral(" OR ramas.ram_baj >= ") << ligado(p.desde) << QStringLiteral(")");
    s << QStringLiteral(" AND ((SUBSTR(diario.dia_cuent, 1, 2) >= '40' AND SUBSTR(diario.dia_cuent, 1, 2) <= '44') "
                        "OR SUBSTR(diario.dia_cuent, 1, 3) IN ('173','174','523','524'))")
      << kNoAperturaCierre << QStringLiteral(" AND ") << enUe(p);
    if (sumado)
        s << QStringLiteral(" GROUP BY mayor.may_nif, d1.dir_pair, diario.dia_cuent, diario.dia_intra, ") << n
          << QStringLiteral(" HAVING SUM(") << importe << QStringLiteral(") <> 0");
}

void existencias(Sentencia &s, const Peticion349 &p, const QString &cat, bool sumado)
{
    const QString n1 = nombre(QStringLiteral("d1")), n2 = nombre(QStringLiteral("d2"));
    const QString desde = QStringLiteral(" FROM ") + cat
                          + QStringLiteral(".libopintra l LEFT JOIN zavoruzadi.dircon d1 ON ")
                          + enDirectorio(QStringLiteral("d1"), QStringLiteral("l.nif"), QStringLiteral("l.ndir"))
                          + QStringLiteral(" LEFT JOIN zavoruzadi.dircon d2 ON ")
                          + enDirectorio(QStringLiteral("d2"), QStringLiteral("l.nifdepsus"), QStringLiteral("l.ndirdepsus"))
                          + QStringLiteral(" WHERE l.fecha BETWEEN ");
    const QString paisSus = QStringLiteral("COALESCE(l.paisdepsus, '')"), nifSus = QStringLiteral("COALESCE(l.nifdepsus, '')");
    if (!sumado) {
        s << QStringLiteral("SELECT l.fecha AS Fecha, l.nif AS nif, l.asto AS asiento, l.pais AS pais, l.baseimp AS Base, "
                            "l.tipoope AS Clave, ")
          << n1 << QStringLiteral(" AS Nombre, 1 AS Tipo, ") << paisSus << QStringLiteral(" AS PaisSus, ") << nifSus
          << QStringLiteral(" AS Nifsus, ") << n2 << QStringLiteral(" AS NomSus") << desde;
        s << ligado(p.desde) << QStringLiteral(" AND ");
        s << ligado(p.hasta) << QStringLiteral(" AND l.tipoope IN ('C','D','R')");
        return;
    }
    s << QStringLiteral("SELECT '' AS Fecha, l.nif AS nif, '0' AS asiento, l.pais AS pais, SUM(l.baseimp) AS Base, "
                        "l.tipoope AS Clave, ")
      << n1 << QStringLiteral(" AS Nombre, 1 AS Tipo, ") << paisSus << QStringLiteral(" AS PaisSus, ") << nifSus
      << QStringLiteral(" AS Nifsus, ") << n2 << QStringLiteral(" AS NomSus") << desde;
    s << ligado(p.desde) << QStringLiteral(" AND ");
    s << ligado(p.hasta) << QStringLiteral(" AND l.tipoope = 'C' GROUP BY l.nif, l.pais, l.tipoope, ") << n1 << QStringLiteral(", ")
        << paisSus << QStringLiteral(", ") << nifSus << QStringLiteral(", ") << n2
        << QStringLiteral(" HAVING SUM(l.baseimp) <> 0 UNION ALL ");
    s << QStringLiteral("SELECT '' AS Fecha, l.nif AS nif, '0' AS asiento, l.pais AS pais, SUM(l.baseimp) AS Base, "
                        "l.tipoope AS Clave, ")
      << n1 << QStringLiteral(" AS Nombre, 1 AS Tipo, '' AS PaisSus, '' AS Nifsus, '' AS NomSus") << desde;
    s << ligado(p.desde) << QStringLiteral(" AND ");
    s << ligado(p.hasta) << QStringLiteral(" AND l.tipoope IN ('D','R') GROUP BY l.nif, l.pais, l.tipoope, ") << n1
        << QStringLiteral(" HAVING SUM(l.baseimp) <> 0");
}

} // namespace

Sentencia SentenciaComprobacion349(const Peticion349 &p)
{
    const NifDirectorio::Ejecucion formas;
    const QString conn = Mmain::Valores().ConnModelos;
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    const bool sumado = p.forma == QLatin1String("S");
    const QString cat = Puente::CatalogoDiario(kex, p.empresa);
    Sentencia s;
    if (kex) {
        diarioKex(s, p, cat, sumado, conn);
    } else if (sumado) {
        Sentencia sumas;
        sumasDiario(sumas, p, cat, conn, false);
        diarioContabilidadSumado(s, p, QStringLiteral("(") + sumas.sql + QStringLiteral(") j"));
        // The sums' values come first in the text.
        s.parametros = sumas.parametros + s.parametros;
    } else {
        diarioContabilidadLineas(s, p, cat, conn);
    }
    s << QStringLiteral(" UNION ALL ");
    existencias(s, p, cat, sumado);
    s << (sumado ? QStringLiteral(" ORDER BY Clave, nif") : QStringLiteral(" ORDER BY Clave, nif, Fecha"));
    return s;
}

Sentencia SentenciaGeneracion349(const Peticion349 &p)
{
    const NifDirectorio::Ejecucion formas;
    Peticion349 sumada = p;
    sumada.forma = QStringLiteral("S");
    if (Mmain::Valores().Apli == QLatin1String("O"))
        return SentenciaComprobacion349(sumada);
    const QString conn = Mmain::Valores().ConnModelos;
    const QString cat = Puente::CatalogoDiario(false, p.empresa);
    // One pass over the journal, read twice: the sums and their entries without partner.
    Sentencia s;
    s << QStringLiteral("WITH j AS (");
    sumasDiario(s, sumada, cat, conn, true);
    s << QStringLiteral(") ");
    diarioContabilidadSumado(s, sumada, QStringLiteral("j"));
    if (p.existencias) {
        s << QStringLiteral(" UNION ALL ");
        existencias(s, sumada, cat, true);
    }
    s << QStringLiteral(" UNION ALL SELECT DISTINCT '' AS Fecha, '' AS nif, CAST(j.sinnif AS VARCHAR(20)) AS asiento, "
                        "'' AS pais, 0 AS Base, '' AS Clave, '' AS Nombre, 0 AS Tipo, '' AS PaisSus, '' AS Nifsus, "
                        "'' AS NomSus FROM j WHERE j.sinnif IS NOT NULL");
    if (!p.existencias && p.buscaExistencias) {
        s << QStringLiteral(" UNION ALL SELECT '' AS Fecha, '' AS nif, '' AS asiento, '' AS pais, 0 AS Base, '' AS Clave, "
                            "'' AS Nombre, ")
          << QString::number(kTipoHayExistencias)
          << QStringLiteral(" AS Tipo, '' AS PaisSus, '' AS Nifsus, '' AS NomSus FROM (SELECT l.fecha FROM ") << cat
          << QStringLiteral(".libopintra l WHERE l.fecha BETWEEN ") << ligado(sumada.desde) << QStringLiteral(" AND ")
          << ligado(sumada.hasta) << QStringLiteral(" AND l.tipoope IN ('C', 'D', 'R') LIMIT 1) e");
    }
    s << QStringLiteral(" ORDER BY Clave, nif");
    return s;
}

QString CondicionIntraDeclarable349()
{
    return QStringLiteral("COALESCE(TRIM(diario.dia_nif), '') <> ''") + kIntraContabilidad + kNoAperturaCierre;
}

void AbreGeneracion349(Recordset &rs, const Peticion349 &p)
{
    const QString conn = Mmain::Valores().ConnModelos;
    Peticion349 q = p;
    // Most companies keep no call-off stock: its parts, two joins to the directory each,
    // cost more to plan than the look for one operation of the range, which the journal's
    // read brings in a row of its own. A company that has one is read again with them.
    const bool busca = q.existencias && Mmain::Valores().Apli != QLatin1String("O");
    if (busca) {
        q.existencias = false;
        q.buscaExistencias = true;
    }
    Sentencia s = SentenciaGeneracion349(q);
    // On PostgreSQL the text, sent once (each company's journal is named in it), goes with
    // its values written in: one round trip, not prepared, run and released.
    if (const std::optional<QString> literal =
            MotorDe(conn) == Motor::PostgreSQL ? ModSQL::ConLiterales(s.sql, s.parametros) : std::nullopt)
        ModSQL::AbreRs(rs, *literal, {}, conn);
    else
        ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    if (!busca)
        return;
    const int tipo = rs.columna(QStringLiteral("Tipo"));
    const auto &filas = rs.filas();
    const bool hay = std::any_of(filas.cbegin(), filas.cend(), [tipo](const QVector<QVariant> &f) {
        return f.value(tipo).toInt() == kTipoHayExistencias;
    });
    if (!hay)
        return;
    ModSQL::CierraRs(rs);
    q.existencias = true;
    q.buscaExistencias = false;
    s = SentenciaGeneracion349(q);
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
}

QList<qint64> AsientosIntraSinNif349(const Peticion349 &p)
{
    QList<qint64> r;
    if (Mmain::Valores().Apli == QLatin1String("O"))
        return r;
    const QString conn = Mmain::Valores().ConnModelos;
    Sentencia s;
    s << QStringLiteral("SELECT DISTINCT diario.dia_asien AS asiento FROM ") << Puente::CatalogoDiario(false, p.empresa)
      << QStringLiteral(".diario diario");
    rango(s, p, conn, QStringLiteral(" AND COALESCE(TRIM(diario.dia_nif), '') = ''") + kIntraContabilidad);
    s << kNoAperturaCierre << QStringLiteral(" ORDER BY diario.dia_asien");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    for (; !rs.Eof(); rs.MoveNext())
        r << qint64(rs.campo(QStringLiteral("asiento")).aNumero());
    ModSQL::CierraRs(rs);
    return r;
}

void AbreComprobacion349(Recordset &rs, const Peticion349 &p)
{
    const Sentencia s = SentenciaComprobacion349(p);
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
}

}
