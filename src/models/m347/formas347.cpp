// The forms of the EU parties' numbers: the run's, read once, and each company's.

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
#include "models/comun/operador_ue.h"

namespace Gen347 {

// Builds the run's lookup of EU parties from the directory's principal entries: each way of
// writing a number leads to an operator identity, and each identity to one number. FormasEmpresa
// then uses both steps for every company, so the directory is read once and not per company.
FormasUe LeeFormasUe()
{
    FormasUe formasUe;
    const QStringList paises = kPaisesUe.split(QLatin1Char(','));
    Sentencia s;
    s << QStringLiteral("SELECT dir_nif, dir_pais FROM zavoruzadi.dircon WHERE dir_prin = 'S' AND UPPER(COALESCE(dir_pais, '')) IN (");
    for (qsizetype i = 0; i < paises.size(); ++i)
        s << (i ? QStringLiteral(", ") : QString()) << ligado(paises[i]);
    s << QStringLiteral(")");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    QHash<QString, QString> otras;
    // A form claimed by two different operators is blanked, not removed. The blank stays, because
    // a third claimant differs from it too, and FormasEmpresa skips blank operators, so an
    // ambiguous number is never rewritten.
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
        // The comparison is by text, so digits sort before letters: if 123456789 and DE123456789
        // share an identity, 123456789 becomes its number.
        if (n == formasUe.numero.cend() || nif < *n)
            formasUe.numero.insert(operador, nif);
        formasUe.entradas.insert(nif);
        pon(formasUe.operador, nif, operador);
        const QString sin = OperadorUe::NifSinPrefijoPais(pais, nif).toUpper();
        // These derived forms may coincide with each other; repeating one for the same operator
        // changes nothing. They wait in their own table because a later row may hold one of them
        // as its own number.
        for (const QString &forma : {sin, pais + sin, OperadorUe::PaisIva(pais) + sin, OperadorUe::PaisResidencia(pais) + sin})
            if (forma != nif)
                pon(otras, forma, operador);
    }
    ModSQL::CierraRs(rs);
    // Only now are all entries known, so a number that an entry really holds wins over the same
    // text derived from another entry.
    for (auto i = otras.cbegin(); i != otras.cend(); ++i)
        if (!formasUe.entradas.contains(i.key()))
            formasUe.operador.insert(i.key(), i.value());
    return formasUe;
}

// The forms of the company's parties that read as another number: its VAT lines of the
// year, its accounts, its subsidies of the year and last year's EU numbers of its 347. A form that is no entry's is taken
// only when no principal entry (of a country outside the member states) holds it.
QMap<QString, QString> FormasEmpresa(const FormasUe &formasUe, long empresa)
{
    if (formasUe.operador.isEmpty())
        return {};
    const QString cat = catalogo(empresa);
    Sentencia s;
    s << QStringLiteral("SELECT UPPER(d.dia_nif) AS nif FROM ") << cat
      << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477') AND COALESCE(d.dia_nif, '') <> ''");
    // The year condition has to be added while the statement still ends in the journal's WHERE;
    // after the UNION it would fall on another branch.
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
        // A blank operator covers both unknown and ambiguous forms. A form that already is its
        // operator's number needs no translation, so the map holds only forms that change.
        if (operador.isEmpty() || numero == forma)
            continue;
        leidas.insert(forma, numero);
        if (!formasUe.entradas.contains(forma))
            sinEntrada << forma;
    }
    ModSQL::CierraRs(rs);
    // Without this test an empty list would produce IN (), which is not valid SQL.
    if (!sinEntrada.isEmpty()) {
        Sentencia e;
        e << QStringLiteral("SELECT UPPER(dir_nif) AS nif FROM zavoruzadi.dircon WHERE dir_prin = 'S' AND dir_nif IN (");
        const NifDirectorio::Formas formas = NifDirectorio::Actuales(conn());
        // The column is compared as stored, without UPPER, so each form is first passed through
        // the directory's own spellings.
        for (qsizetype i = 0; i < sinEntrada.size(); ++i)
            e << (i ? QStringLiteral(", ") : QString()) << ligado(formas.principal(sinEntrada[i]));
        e << QStringLiteral(")");
        ModSQL::AbreRs(rs, e.sql, e.parametros, conn());
        // The result comes back in capitals, like the keys of the map, so a form held by another
        // entry is found and left untranslated.
        for (; !rs.Eof(); rs.MoveNext())
            leidas.remove(texto(rs, QStringLiteral("nif")));
        ModSQL::CierraRs(rs);
    }
    return leidas;
}

}
