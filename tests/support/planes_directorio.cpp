/*
 * Records the sent statements that mention dircon and later asks SQLite how it would run them. The
 * constructor hooks an observer into ModSQL and the destructor puts the earlier one back, so
 * nested observers must end in reverse order. In between, recorridos() reduces the record to
 * distinct statements, explains each with the values of its first sending and reports the plans
 * that reach the directory without its key.
 */
#include "support/planes_directorio.h"

#include "data/recordset.h"
#include "support/basedatos_prueba.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool leeDirectorio(const QString &sql) { return sql.contains(QLatin1String("dircon"), Qt::CaseInsensitive); }

// The names the statement gives the directory: its alias, or the table as written.
QSet<QString> nombres(const QString &sql)
{
    // The lookahead skips a column prefix such as dircon.dir_nif. In FROM dircon d the second
    // group is d; in JOIN dircon ON it is ON, a keyword of the list below, so the table's own name
    // is kept.
    static const QRegularExpression re(QStringLiteral("\\b((?:zavoruzadi\\.)?dircon)\\b(?!\\.)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> claves{QStringLiteral("where"), QStringLiteral("inner"), QStringLiteral("left"),
                                      QStringLiteral("join"),  QStringLiteral("on"),    QStringLiteral("order"),
                                      QStringLiteral("group"), QStringLiteral("union"), QStringLiteral("limit"),
                                      QStringLiteral("set"),   QStringLiteral("values")};
    QSet<QString> r;
    for (auto i = re.globalMatch(sql); i.hasNext();) {
        const auto m = i.next();
        const QString alias = m.captured(2);
        r.insert(alias.isEmpty() || claves.contains(alias.toLower()) ? m.captured(1) : alias);
    }
    return r;
}

}

PlanesDirectorio::PlanesDirectorio(BaseDatosPrueba &db) : db_(db)
{
    // The earlier observer is still called, so adding this one does not silence it.
    anterior_ = ModSQL::ObservaSentencias([this](const ModSQL::SentenciaEnviada &s) {
        if (anterior_)
            anterior_(s);
        if (!s.rechazada && !s.sonda && leeDirectorio(s.sql))
            enviadas_ << s;
    });
}

PlanesDirectorio::~PlanesDirectorio() { ModSQL::ObservaSentencias(anterior_); }

QStringList PlanesDirectorio::recorridos() const
{
    QStringList r;
    if (db_.motor() != Motor::SQLite)
        return r;
    // Observed no more while the plans are asked.
    const ModSQL::ObservadorSentencias observador = ModSQL::ObservaSentencias({});
    QHash<QString, int> veces;
    QList<ModSQL::SentenciaEnviada> distintas;
    // A statement sent three times to one catalog leaves a count of 3 and a single entry in
    // distintas.
    for (const ModSQL::SentenciaEnviada &s : enviadas_)
        if (veces[s.catalogo + QLatin1Char('\n') + s.sql]++ == 0)
            distintas << s;
    static const QRegularExpression tablaDelPlan(QStringLiteral("^(?:SCAN|SEARCH) (\\S+)"));
    for (const ModSQL::SentenciaEnviada &s : distintas) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.parametros, db_.conn(s.catalogo));
        QStringList plan;
        for (; !rs.Eof(); rs.MoveNext())
            plan << rs.campo(QStringLiteral("detail")).aTexto();
        ModSQL::CierraRs(rs);
        const QSet<QString> directorio = nombres(s.sql);
        bool recorre = false, soloDirectorio = true;
        for (const QString &linea : plan) {
            const auto m = tablaDelPlan.match(linea);
            if (!m.hasMatch())
                continue;
            const QString t = m.captured(1);
            // A plan line on another table means the directory is joined, which loses the
            // exemption for single reads.
            if (!directorio.contains(t)) {
                soloDirectorio = false;
                continue;
            }
            // Plan lines name the table by its alias: SEARCH d USING INDEX
            // sqlite_autoindex_dircon_1 (dir_nif=?) passes, while SCAN d or a search by another
            // index is reported.
            const QRegularExpression clave(QStringLiteral("^SEARCH %1 USING (COVERING )?INDEX sqlite_autoindex_dircon_1 \\(dir_nif=")
                                               .arg(QRegularExpression::escape(t)));
            if (!clave.match(linea).hasMatch())
                recorre = true;
        }
        // A read of the directory alone, sent once, is the run's own.
        if (recorre && !(soloDirectorio && veces.value(s.catalogo + QLatin1Char('\n') + s.sql) == 1))
            r << s.sql + QStringLiteral("\n  ") + plan.join(QStringLiteral("\n  "));
    }
    ModSQL::ObservaSentencias(observador);
    return r;
}
