/*
 * Writes the SQL that totals the withholding lines of a journal and labels each total with its
 * text, model and boxes. The labels come from the table in claves(), which columnasClave turns
 * into CASE expressions evaluated by the engine, so no later lookup is needed.
 * SentenciaRetencionesModelo joins those columns to the FROM and WHERE of origen, and
 * AbreRetencionesModelo runs the result; SentenciaRetencionesPorPerceptor reuses the labels with a
 * WHERE of its own. Text and bound values are appended together, so the order of the pieces is
 * also the order of the parameters.
 */
#include "bridge/retenciones_modelo.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "bridge/periodicidad.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"

namespace ModComImpConKex {

namespace {

// One key of the key table: texts and boxes in money (dia_tip 1) and in kind.
struct Clave {
    // In each row an empty text or model, or a pair of boxes both 0, means that the key gets no
    // WHEN in that column and takes its ELSE. An empty textoEspecie means that texto serves both
    // payment kinds.
    const char *clave;
    QString texto, textoEspecie;
    const char *modelo;
    int base, baseEspecie, ret, retEspecie;
};

const QList<Clave> &claves()
{
    // The last four numbers are base in money, base in kind, withholding in money, withholding in
    // kind. A line of key A paid in money thus gives N = 2 and N1 = 3, and one in kind gives 5 and
    // 6.
    static const QList<Clave> c{
        {"A", QStringLiteral("A - Empleados por cuenta ajena"), {}, "110", 2, 5, 3, 6},
        {"B", QStringLiteral("B - Arrendamientos Negocios"), {}, "123", 2, 2, 3, 3},
        {"C", QStringLiteral("C - Rentas Capital"), {}, "123", 2, 2, 3, 3},
        {"E", QStringLiteral("E - Consejeros y Adminsistradores"), {}, "110", 2, 5, 3, 6},
        {"F", QStringLiteral("F - Cursos, conferencias"), {}, "110", 2, 5, 3, 6},
        {"G", QStringLiteral("G - Profesionales"), {}, "110", 8, 11, 9, 12},
        {"H", QStringLiteral("H - Agrícolas y Ganaderas "), {}, "110", 8, 11, 9, 12},
        {"I", QStringLiteral("I - Rdtos. Art. 75.2 letra b"), {}, "110", 8, 11, 9, 12},
        {"J", QStringLiteral("J - Cesión dchos.imagen art. 76.9"), QStringLiteral("J - Cesión dchos.imagen Especie"), "110",
         26, 26, 27, 27},
        {"K", QStringLiteral("K - Premios "), {}, "110", 14, 17, 15, 18},
        {"L", QStringLiteral("L - Exentas y Dietas"), {}, "110", 2, 5, 3, 6},
        {"Q", QStringLiteral("Q - Retenciones Módulos "), {}, "110", 8, 11, 9, 12},
        {"R", {}, {}, "", 11, 11, 0, 0},
        {"T", QStringLiteral("T - Incluir en 190(Rentas Exentas)"), {}, "", 0, 0, 0, 0},
        {"U", QStringLiteral("U - Arrendamientos I. Urbanos"), {}, "115", 0, 0, 3, 3},
        {"X", QStringLiteral("X - No incluir: 111/115/180 o 190"), {}, "BNI", 90, 90, 91, 91},
    };
    return c;
}

QString porTipo(const QString &dinero, const QString &especie)
{
    // Equal values need no test of dia_tip. Boxes 2 and 5 become CASE WHEN dia_tip = 1 THEN 2 ELSE
    // 5 END, so a null dia_tip counts as in kind.
    if (dinero == especie)
        return dinero;
    return QStringLiteral("CASE WHEN dia_tip = 1 THEN %1 ELSE %2 END").arg(dinero, especie);
}

QString texto(const QString &t) { return ModSQL::Texto(t); }

// The key table's texts, models and boxes of a line, in that order: R, T, N, N1.
QStringList columnasClave()
{
    // Four CASE expressions grow side by side in one pass over the keys. Their order in the
    // returned list must stay that of kAlias and kForestales, because the statements pair the
    // three lists by index.
    QString r = QStringLiteral("CASE dia_cl190"), t = QStringLiteral("CASE dia_cl190"), n = QStringLiteral("CASE dia_cl190"),
            n1 = QStringLiteral("CASE dia_cl190");
    for (const Clave &c : claves()) {
        const QString cuando = QStringLiteral(" WHEN '%1' THEN ").arg(QLatin1String(c.clave));
        if (!c.texto.isEmpty())
            r += cuando + porTipo(texto(c.texto), texto(c.textoEspecie.isEmpty() ? c.texto : c.textoEspecie));
        if (*c.modelo)
            t += cuando + texto(QLatin1String(c.modelo));
        // Base and withholding are tested apart, since a key can have just one of them: U has no
        // base box (N = 0) but has box 3 for the withholding.
        if (c.base || c.baseEspecie)
            n += cuando + porTipo(QString::number(c.base), QString::number(c.baseEspecie));
        if (c.ret || c.retEspecie)
            n1 += cuando + porTipo(QString::number(c.ret), QString::number(c.retEspecie));
    }
    return {r + QStringLiteral(" ELSE '' END"), t + QStringLiteral(" ELSE '' END"), n + QStringLiteral(" ELSE 0 END"),
            n1 + QStringLiteral(" ELSE 0 END")};
}

const QStringList kAlias{QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("N1")};

const QString kSumas = QStringLiteral("SUM(dia_basei) AS Base, SUM(dia_haber - dia_debe) AS Ret");
// A branch date up to this day is read as no date at all, the same as NULL.
const QDate kFinFechaCero(1900, 12, 31);

// The FROM and WHERE of the query.
void origen(Sentencia &s, const PeticionRetenciones &p, const QString &conn)
{
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    // The branches' year is that of the edition in use, not one worked out from the dates of the
    // request.
    const int ano = Edition::actual().ano();
    const QString cat = Puente::CatalogoDiario(kex, p.empresa);
    s << QStringLiteral(" FROM ") << cat << QStringLiteral(".diario");
    if (kex) {
        s << QStringLiteral(" INNER JOIN zavoruzadi.ramas ON dia_cen = ram_cod AND ramas.ejer = ") << ligado(ano);
        s << QStringLiteral(" AND ram_emp = ") << ligado(qint64(p.empresa));
    }
    s << QStringLiteral(" WHERE SUBSTR(dia_cuent, 1, 3) = '475' AND dia_fecha BETWEEN ") << ligado(p.desde);
    s << QStringLiteral(" AND ") << ligado(p.hasta);
    // The centre is turned into text because the limits are texts; the comparison therefore goes
    // character by character and not by numeric value.
    s << QStringLiteral(" AND ") << Dialecto::aTexto(conn, QStringLiteral("dia_cen")) << QStringLiteral(" BETWEEN ")
      << ligado(p.centroDesde);
    s << QStringLiteral(" AND ") << ligado(p.centroHasta);
    // An accounting journal has no branches, so neither the model nor the period of the request
    // narrows its lines.
    if (!kex)
        return;
    if (!p.modelo.isEmpty()) {
        // Only a branch marked "N" does not file the model.
        s << QStringLiteral(" AND COALESCE(") << IdentificadorSeguro(QStringLiteral("ram_") + p.modelo)
          << QStringLiteral(", '') <> 'N'");
        if (p.periodo != 0) {
            // Models 115 and 123 have periodicity columns of their own; any other model uses the
            // 111's. For "123", period 2 and "T" the condition is Ram_Per1232T = 'T'; for "110" it
            // is Ram_Per1112T = 'T'. Column names cannot be bound as values, hence
            // IdentificadorSeguro.
            const bool propio = p.modelo == QLatin1String("115") || p.modelo == QLatin1String("123");
            const QString col = propio ? CampoPeriodoModelo(p.periodo, p.mensu, p.modelo, QStringLiteral("O"))
                                       : CampoPeriodo111(p.periodo, p.mensu, QStringLiteral("O"));
            s << QStringLiteral(" AND ") << IdentificadorSeguro(col) << QStringLiteral(" = ") << ligado(p.mensu);
        }
    }
    s << QStringLiteral(" AND ram_emp = ") << ligado(qint64(p.empresa));
    // The branch must have been open at some time in the range: started by its last day and not
    // closed before its first. For 1 April to 30 June, a branch closed on 15 May counts, while one
    // closed on 31 March or started on 1 July does not.
    s << QStringLiteral(" AND (ram_ini IS NULL OR ram_ini <= ") << ligado(kFinFechaCero);
    s << QStringLiteral(" OR ram_ini <= ") << ligado(p.hasta) << QStringLiteral(")");
    s << QStringLiteral(" AND (ram_baj IS NULL OR ram_baj <= ") << ligado(kFinFechaCero);
    s << QStringLiteral(" OR ram_baj >= ") << ligado(p.desde) << QStringLiteral(")");
    s << QStringLiteral(" AND ramas.ejer = ") << ligado(ano);
}

// A key K line of sub-key "02" is a forestry gain of the 110, outside the key
// range; a key K line without sub-key is a prize like any K other than "02".
const QString kForestal = QStringLiteral("(dia_cl190 = 'K' AND COALESCE(dia_subcla, '') = '02')");
// What a forestry line gives in place of its key's columns (kAlias: R, T, N, N1).
const QStringList kForestales{QStringLiteral("'K - Aprovechamientos forestales'"), QStringLiteral("'110'"),
                              QStringLiteral("CASE WHEN dia_tip = 1 THEN 20 ELSE 23 END"),
                              QStringLiteral("CASE WHEN dia_tip = 1 THEN 21 ELSE 24 END")};

} // namespace

Sentencia SentenciaRetencionesModelo(const PeticionRetenciones &p)
{
    const QString conn = Mmain::Valores().ConnModelos;
    // Forestry lines belong to the 110, so they are wanted for that model or when no model is
    // given. The model does not filter the keys: a row of any key in the range comes back with its
    // own model in T.
    const bool conForestales = p.modelo.isEmpty() || p.modelo == QLatin1String("110");
    Sentencia s;
    s << QStringLiteral("SELECT ") << kSumas << QStringLiteral(", dia_cl190 AS ClaveR, dia_tip AS Dineraria, ");
    const QStringList deClave = columnasClave();
    // The forestry test comes before the key's own CASE; otherwise these lines would take the text
    // and boxes of the K prizes.
    if (conForestales) {
        // One pass over the journal: the forestry lines are a group of their own.
        for (qsizetype i = 0; i < kAlias.size(); ++i)
            s << (i ? QStringLiteral(", CASE WHEN ") : QStringLiteral("CASE WHEN ")) << kForestal << QStringLiteral(" THEN ")
              << kForestales.at(i) << QStringLiteral(" ELSE ") << deClave.at(i) << QStringLiteral(" END AS ") << kAlias.at(i);
        origen(s, p, conn);
        // Grouping by the forestry test splits key K in two rows. It also stands in the HAVING
        // beside the key range, so with keys "A" to "H" the forestry row stays and the K prizes
        // drop out.
        s << QStringLiteral(" GROUP BY dia_cl190, dia_tip, ") << kForestal << QStringLiteral(" HAVING ") << kForestal
          << QStringLiteral(" OR dia_cl190 BETWEEN ") << ligado(p.claveDesde);
    } else {
        for (qsizetype i = 0; i < kAlias.size(); ++i)
            s << (i ? QStringLiteral(", ") : QString()) << deClave.at(i) << QStringLiteral(" AS ") << kAlias.at(i);
        origen(s, p, conn);
        // The lines are removed before grouping, so a total of key K holds only its other
        // sub-keys.
        s << QStringLiteral(" AND NOT ") << kForestal;
        s << QStringLiteral(" GROUP BY dia_cl190, dia_tip HAVING dia_cl190 BETWEEN ") << ligado(p.claveDesde);
    }
    // Completes the BETWEEN that both branches leave open after claveDesde; nothing may be
    // appended between them and this.
    s << QStringLiteral(" AND ") << ligado(p.claveHasta);
    return s;
}

Sentencia SentenciaRetencionesPorPerceptor(const PeticionRetenciones &p)
{
    const QString conn = Mmain::Valores().ConnModelos;
    const QStringList deClave = columnasClave();
    Sentencia s;
    // Positions 1 and 2 of the lists are T and N. These expressions depend only on dia_cl190,
    // dia_subcla and dia_tip, which are all in the GROUP BY, as the engine requires.
    s << QStringLiteral("SELECT CASE WHEN ") << kForestal << QStringLiteral(" THEN ") << kForestales.at(1) << QStringLiteral(" ELSE ")
      << deClave.at(1) << QStringLiteral(" END AS T, CASE WHEN ") << kForestal << QStringLiteral(" THEN ") << kForestales.at(2)
      << QStringLiteral(" ELSE ") << deClave.at(2)
      << QStringLiteral(" END AS N, dia_cl190 AS ClaveR, dia_subcla, dia_tip AS Dineraria, COALESCE(dia_nif, '') AS nif");
    // A line counts in the sums within the centres and the keys, as above.
    auto enSumas = [&] {
        // Adds the condition with its four bound values. It is called once for each sum, since the
        // text appears twice in the statement and each appearance needs its own values.
        s << QStringLiteral("(") << Dialecto::aTexto(conn, QStringLiteral("dia_cen")) << QStringLiteral(" BETWEEN ")
          << ligado(p.centroDesde) << QStringLiteral(" AND ") << ligado(p.centroHasta) << QStringLiteral(" AND (") << kForestal
          << QStringLiteral(" OR dia_cl190 BETWEEN ") << ligado(p.claveDesde) << QStringLiteral(" AND ") << ligado(p.claveHasta)
          << QStringLiteral("))");
    };
    s << QStringLiteral(", SUM(CASE WHEN ");
    enSumas();
    s << QStringLiteral(" THEN dia_basei ELSE 0 END) AS Base, SUM(CASE WHEN ");
    enSumas();
    // Centres and keys are left out of this WHERE on purpose of the sums: a payee with lines only
    // outside them still gets a row, with Base and Ret 0. A null NIF and an empty one fall in the
    // same group.
    s << QStringLiteral(" THEN dia_haber - dia_debe ELSE 0 END) AS Ret FROM ") << Puente::CatalogoDiario(false, p.empresa)
      << QStringLiteral(".diario WHERE SUBSTR(dia_cuent, 1, 3) = '475' AND dia_fecha BETWEEN ") << ligado(p.desde)
      << QStringLiteral(" AND ") << ligado(p.hasta)
      << QStringLiteral(" GROUP BY dia_cl190, dia_subcla, dia_tip, COALESCE(dia_nif, '')");
    return s;
}

void AbreRetencionesModelo(Recordset &rs, const PeticionRetenciones &p)
{
    // The statement must run on the connection it was written for, because the conversion of
    // dia_cen to text follows that connection's dialect.
    const Sentencia s = SentenciaRetencionesModelo(p);
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
}

}
