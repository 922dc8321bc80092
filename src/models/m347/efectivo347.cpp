// The cash and the leases of the 347: cash collections (of the year and earlier years),
// the cash-criterion amounts of earlier years' documents, the marks of the entries paid
// in cash, and the lease lines of a sales party.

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

namespace Gen347 {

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

Sentencia Sentencias347::ConsultaEfectivoAnteriores()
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
    return conFormas(s);
}
Sentencia ConsultaEfectivoAnteriores(long empresa) { return Sentencias347(empresa).ConsultaEfectivoAnteriores(); }

Sentencia Sentencias347::ConsultaCajaAnteriores(const QString &lado) { return cajaAnteriores(lado, false); }

Sentencia Sentencias347::ConsultaCajaAnterioresAmbos()
{
    // Each side's rows in its own order, the purchases' first (lado347 'C' before 'V').
    // PostgreSQL plans one pass over both portfolios in half the time of two.
    Sentencia s = cajaAnteriores(enSqlite() ? QStringLiteral("C") : QString(), true);
    if (enSqlite()) {
        s << QStringLiteral(" UNION ALL ");
        anade(s, cajaAnteriores(QStringLiteral("V"), true));
    }
    s << QStringLiteral(" ORDER BY lado347, dia_nif");
    return s;
}

// One side's documents ("C" purchases, "V" sales); with no side (in the union only) both
// sides' in one pass, each row with its side.
Sentencia Sentencias347::cajaAnteriores(const QString &lado, bool enUnion)
{
    const QString cat = catalogo(empresa);
    const bool compras = lado == QLatin1String("C");
    const bool ambos = lado.isEmpty();
    const QString suma = QStringLiteral("SUM(COALESCE(x.des_basei, 0) + COALESCE(x.des_cuotai, 0) + COALESCE(x.des_recari, 0))");
    Sentencia s;
    // A party of a member state with its country (its records carry the EU number), any other as Spanish.
    s << QStringLiteral("SELECT UPPER(m.may_nif) AS dia_nif, CASE WHEN ") << esPaisUe(QStringLiteral("dc.dir_pais"))
      << QStringLiteral(" THEN dc.dir_pais ELSE 'ES' END AS dia_pais, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, ")
      << cero(QStringLiteral("TotA")) << QStringLiteral(", ") << cero(QStringLiteral("Imp")) << QStringLiteral(", ")
      << cero(QStringLiteral("ImpI")) << QStringLiteral(", ") << cero(QStringLiteral("TotAISP"))
      << QStringLiteral(", 0 AS ImpCPAl, 0 AS ImpCP, 0 AS DecCPAl, 0 AS efectivo, ")
      << ModSQL::SqlRedondeo(suma, 2) << QStringLiteral(" AS DecCP");
    if (ambos)
        s << QStringLiteral(", CASE WHEN v.ven_carte = 'P' THEN 'C' ELSE 'V' END AS lado347");
    else if (enUnion)
        s << (compras ? QStringLiteral(", 'C' AS lado347") : QStringLiteral(", 'V' AS lado347"));
    s << QStringLiteral(" FROM ") << cat << QStringLiteral(".vencim v INNER JOIN ") << cat
      << QStringLiteral(".vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte INNER JOIN ")
      << cat << QStringLiteral(".mayor m ON m.may_cuenta = v.ven_cta_08 INNER JOIN zavoruzadi.dircon dc ON ")
      << principal(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)")) << QStringLiteral(" WHERE v.ven_eje < ")
      << ligado(ano());
    if (ambos)
        s << QStringLiteral(" AND v.ven_carte IN (") << ligado(QStringLiteral("P")) << QStringLiteral(", ") << ligado(QStringLiteral("C"))
          << QStringLiteral(")");
    else
        s << QStringLiteral(" AND v.ven_carte = ") << ligado(compras ? QStringLiteral("P") : QStringLiteral("C"));
    s << QStringLiteral(" AND COALESCE(v.ven_cricp, '') = 'Z'");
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
      << QStringLiteral(" AND a.b347_imp >= ") << ligado(kUmbral) << QStringLiteral(" AND a.b347_cla = ");
    if (ambos)
        s << QStringLiteral("CASE WHEN v.ven_carte = 'P' THEN ") << ligado(QStringLiteral("A")) << QStringLiteral(" ELSE ")
          << ligado(QStringLiteral("B")) << QStringLiteral(" END");
    else
        s << ligado(compras ? QStringLiteral("A") : QStringLiteral("B"));
    s << QStringLiteral(") GROUP BY ") << (ambos ? QStringLiteral("v.ven_carte, ") : QString())
      << QStringLiteral("UPPER(m.may_nif), dc.dir_pais, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep");
    if (!enUnion)
        s << QStringLiteral(" ORDER BY UPPER(m.may_nif)");
    return conFormas(s);
}
Sentencia ConsultaCajaAnteriores(long empresa, const QString &lado) { return Sentencias347(empresa).ConsultaCajaAnteriores(lado); }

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

// The lease lines of the year's sales parties: per party (nif347, its number as the
// statements read it), lease kind (caja347: 1 under the cash criterion) and cadastral
// reference, its lease invoices' amount and the property's data.
Sentencia Sentencias347::ConsultaArrendamientos()
{
    Sentencia s = arrendamientos();
    s << QStringLiteral(" ORDER BY 1, 2, r.ref");
    return conFormas(s);
}

// The columns of the lease lines, in their order.
const QStringList &columnasArrendamientos()
{
    static const QStringList c{QStringLiteral("nif347"), QStringLiteral("caja347"), QStringLiteral("ref"),     QStringLiteral("imp"),
                               QStringLiteral("situ"),   QStringLiteral("sig"),     QStringLiteral("dom"),     QStringLiteral("tiponum"),
                               QStringLiteral("num"),    QStringLiteral("calific"), QStringLiteral("bloque"),  QStringLiteral("portal"),
                               QStringLiteral("esc"),    QStringLiteral("pis"),     QStringLiteral("pue"),     QStringLiteral("comple"),
                               QStringLiteral("pob"),    QStringLiteral("mun"),     QStringLiteral("codmun"),  QStringLiteral("cpro"),
                               QStringLiteral("cpos"),   QStringLiteral("naturaleza")};
    return c;
}

// The lease lines' statement without its order: in the statement of both sides, from its
// lines (lin347) and withholding lines (ret347).
Sentencia Sentencias347::arrendamientos()
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString cat = catalogo(empresa);
    QString caja;
    if (v.Apli != QLatin1String("C")) {
        caja = QStringLiteral("CASE COALESCE(d.dia_clop, '') WHEN '8' THEN 1 WHEN 'R' THEN 0 END");
    } else {
        const QString r1 = QStringLiteral("COALESCE(d.dia_clregesp, '')"), r2 = QStringLiteral("COALESCE(d.dia_clregesp1, '')"),
                      r3 = QStringLiteral("COALESCE(d.dia_clregesp2, '')");
        const QString otra = QStringLiteral("(%1 BETWEEN '11' AND '13' OR %2 BETWEEN '11' AND '13')").arg(r2, r3);
        caja = QStringLiteral("CASE WHEN %1 = '07' AND %2 THEN 1 WHEN %1 BETWEEN '11' AND '13' OR (%1 <> '07' AND %2) THEN 0 END").arg(r1, otra);
    }
    Sentencia s;
    s << QStringLiteral("SELECT UPPER(d.dia_nif) AS nif347, ") << caja
      << QStringLiteral(" AS caja347, r.ref AS ref, SUM(COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)) AS imp, r.situ AS situ, "
                        "r.sig AS sig, r.dom AS dom, r.tiponum AS tiponum, r.num AS num, r.calific AS calific, r.bloque AS bloque, "
                        "r.portal AS portal, r.esc AS esc, r.pis AS pis, r.pue AS pue, r.comple AS comple, r.pob AS pob, "
                        "r.mun AS mun, r.codmun AS codmun, r.cpro AS cpro, r.cpos AS cpos, r.naturaleza AS naturaleza FROM ")
      << lineasDePartes(cat) << QStringLiteral(" d INNER JOIN zavoruzadi.refcat r ON r.ref = d.dia_refcat "
                                               // A line without a reference has no property: it is let go first.
                                               "WHERE d.dia_refcat IS NOT NULL AND SUBSTR(d.dia_cuent, 1, 3) = '477'");
    enAno(s);
    s << QStringLiteral(" AND ") << caja << QStringLiteral(" IS NOT NULL AND COALESCE(d.dia_m347, 'S') = 'S'");
    sinRetencion(s, cat, QStringLiteral("473"));
    s << QStringLiteral(" GROUP BY UPPER(d.dia_nif), ") << caja
      << QStringLiteral(", r.ref, r.situ, r.sig, r.dom, r.tiponum, r.num, r.calific, r.bloque, r.portal, r.esc, r.pis, r.pue, "
                        "r.comple, r.pob, r.mun, r.codmun, r.cpro, r.cpos, r.naturaleza");
    return s;
}

// The company's lease lines are read once, at its first lease record; the first record
// of a party and kind takes the party's lines of that kind (the party by its number in
// upper case, as the statement compares it), a later one none, so that each property is
// declared once for its lessee.
void Empresa347::GrabaArrendamientos(int codigo, const QString &nif, bool caja, const QString &clave)
{
    const QString parte = nif.toUpper();
    const int tipo = caja ? 1 : 0;
    if (arrendados_.contains({parte, tipo}))
        return;
    arrendados_.insert({parte, tipo});
    if (!arrendamientos_) {
        const Sentencia s = sentencias_.ConsultaArrendamientos();
        arrendamientos_.emplace();
        ModSQL::AbreRs(*arrendamientos_, s.sql, s.parametros, conn());
    }
    Recordset &rs = *arrendamientos_;
    // The party's lines numbered on from the last one stored, read once.
    int siguiente = 0;
    const QPair<int, QString> registro(codigo, clave);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (texto(rs, QStringLiteral("nif347")).toUpper() != parte || int(numero(rs, QStringLiteral("caja347"))) != tipo)
            continue;
        Cls347Arr a;
        a.Emp = int(empresa_);
        a.b347_cod = codigo;
        a.b347_cla = clave;
        if (siguiente == 0)
            siguiente = siguienteLinea(a);
        a.b347Arr_cod = siguiente++;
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
        if (lote_) {
            if (!loteArrendamientos_)
                loteArrendamientos_.emplace(Mmain::Valores().ConnModelos);
            a.Anade(*loteArrendamientos_);
            (*ultimasLineas_)[registro] = a.b347Arr_cod;
        } else {
            a.Grabar(true);
        }
    }
}

// In a run the last line of each of the company's records is read once, with one
// statement; outside one each record asks its own.
int Empresa347::siguienteLinea(const Cls347Arr &a)
{
    if (!lote_)
        return a.SiguienteLinea();
    if (!ultimasLineas_) {
        const ValoresPrograma &v = Mmain::Valores();
        ultimasLineas_.emplace();
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b347_cod, b347_cla, MAX(b347arr_cod) AS n FROM mod347arr WHERE emp = ? AND ano = ? "
                                      "AND apli = ? GROUP BY b347_cod, b347_cla"),
                       {qint64(empresa_), ano(), v.Apli}, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext())
            ultimasLineas_->insert({int(numero(rs, QStringLiteral("b347_cod"))), texto(rs, QStringLiteral("b347_cla"))},
                                   int(numero(rs, QStringLiteral("n"))));
        ModSQL::CierraRs(rs);
    }
    return ultimasLineas_->value({a.b347_cod, a.b347_cla}, 0) + 1;
}

void GrabaArrendamientos(long empresa, int codigo, const QString &nif, bool caja, const QString &clave)
{
    Empresa347(empresa, Actual()).GrabaArrendamientos(codigo, nif, caja, clave);
}

}
