/*
 * Picks, for each directory number not stored in capitals, the stored text that comparisons have
 * to use. Formas::lee fills three maps from one query, keyed by the number in capitals; numero,
 * principal and entrada look in them and fall back to the capitals, and sqlPrincipal and
 * sqlEntrada write two of them out as CASE expressions. Actuales is the way in during a run: it
 * asks the thread's memory for the connection's forms, and on a miss reads them and notes them
 * there. Ejecucion opens that memory when built and closes it when destroyed, so both must happen
 * on one thread.
 */
#include "bridge/nif_directorio.h"

#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/recuerdo_ejecucion.h"

#include <algorithm>
#include <optional>

namespace NifDirectorio {

namespace {

// The run's forms, by connection.
thread_local RecuerdoEjecucion<Formas> formasEjecucion;

// The name goes unqualified when the connection already stands in zavoruzadi. A connection text
// that cannot be analysed leaves the catalog empty and so gets the qualified name instead of an
// error.
QString tabla(const QString &conn)
{
    QString catalogo;
    try {
        catalogo = CadenaConexion::analiza(conn).catalogo;
    } catch (const ErrorSql &) {
    }
    return catalogo.compare(QLatin1String("zavoruzadi"), Qt::CaseInsensitive) == 0 ? QStringLiteral("dircon")
                                                                                     : QStringLiteral("zavoruzadi.dircon");
}

// Of the stored forms of one number, the one to take: none when one is in capitals
// (the number as written), else the lowest.
template <class K> void elige(QMap<K, QString> &destino, const QMap<K, QStringList> &formas, const auto &mayusculas)
{
    // A number left out of destino is one that the lookups answer with its capitals. With "X1A"
    // and "x1a" stored nothing is inserted; with "X1a" and "x1a" the result is "X1a", as capitals
    // sort before small letters.
    for (auto i = formas.cbegin(); i != formas.cend(); ++i) {
        if (i.value().contains(mayusculas(i.key())))
            continue;
        destino.insert(i.key(), *std::min_element(i.value().cbegin(), i.value().cend()));
    }
}

}

Formas Formas::lee(const QString &conn)
{
    // Every entry whose number in capitals is that of an entry stored otherwise; the
    // engine's own UPPER gives the capitals, as the statements compare them.
    const QString t = tabla(conn);
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_nif, UPPER(dir_nif) AS mayusculas, dir_ndir, dir_prin FROM %1 WHERE UPPER(dir_nif) IN "
                                  "(SELECT UPPER(x.dir_nif) FROM %1 x WHERE x.dir_nif <> UPPER(x.dir_nif))")
                       .arg(t),
                   ModSQL::Parametros{}, conn);
    QMap<QString, QStringList> numeros, principales;
    QMap<std::pair<QString, int>, QStringList> entradas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_nif")));
        const QString mayusculas = QvaRCom::NuloACadena(rs.campo(QStringLiteral("mayusculas")));
        const int ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("dir_ndir"))).aNumero());
        numeros[mayusculas] << nif;
        // The same row feeds up to three groupings, because the choice can differ in each: a
        // number may have a form in capitals at one address and not at another.
        entradas[{mayusculas, ndir}] << nif;
        if (QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_prin"))) == QLatin1String("S"))
            principales[mayusculas] << nif;
    }
    ModSQL::CierraRs(rs);
    Formas f;
    const auto mismo = [](const QString &k) { return k; };
    elige(f.numero_, numeros, mismo);
    elige(f.principal_, principales, mismo);
    elige(f.entrada_, entradas, [](const std::pair<QString, int> &k) { return k.first; });
    return f;
}

QString Formas::numero(const QString &nif) const
{
    const QString m = nif.toUpper();
    return numero_.value(m, m);
}

QString Formas::principal(const QString &nif) const
{
    const QString m = nif.toUpper();
    return principal_.value(m, m);
}

QString Formas::entrada(const QString &nif, int ndir) const
{
    const QString m = nif.toUpper();
    return entrada_.value({m, ndir}, m);
}

QString Formas::sqlPrincipal(const QString &mayusculas) const
{
    // Without entries there would be a CASE with no WHEN, which is not valid SQL.
    if (principal_.isEmpty())
        return mayusculas;
    // For one entry this gives: CASE expr WHEN 'X1A' THEN 'X1a' ELSE expr END. The expression is
    // written twice, so it must not carry a placeholder bound only once.
    QString s = QStringLiteral("CASE ") + mayusculas;
    for (auto i = principal_.cbegin(); i != principal_.cend(); ++i)
        s += QStringLiteral(" WHEN ") + ModSQL::Texto(i.key()) + QStringLiteral(" THEN ") + ModSQL::Texto(i.value());
    return s + QStringLiteral(" ELSE ") + mayusculas + QStringLiteral(" END");
}

QString Formas::sqlEntrada(const QString &mayusculas, const QString &ndir) const
{
    if (entrada_.isEmpty())
        return mayusculas;
    // Two values are compared here, so each WHEN has its own full condition; the address number
    // goes in as plain digits.
    QString s = QStringLiteral("CASE");
    for (auto i = entrada_.cbegin(); i != entrada_.cend(); ++i)
        s += QStringLiteral(" WHEN ") + mayusculas + QStringLiteral(" = ") + ModSQL::Texto(i.key().first) + QStringLiteral(" AND ") + ndir
             + QStringLiteral(" = ") + QString::number(i.key().second) + QStringLiteral(" THEN ") + ModSQL::Texto(i.value());
    return s + QStringLiteral(" ELSE ") + mayusculas + QStringLiteral(" END");
}

Ejecucion::Ejecucion() { formasEjecucion.empieza(); }

Ejecucion::~Ejecucion() { formasEjecucion.termina(); }

Formas Actuales(const QString &conn)
{
    if (const std::optional<Formas> f = formasEjecucion.busca(conn))
        return *f;
    const Formas f = Formas::lee(conn);
    formasEjecucion.anota(conn, f);
    return f;
}

}
