/*
 * Parses the list of columns to add up, totals them over a recordset and decides how accumulated
 * rows look, with plain functions that keep no data between calls.
 */
#include "ui/vista_consulta.h"
#include "data/modsql.h"
#include "data/qvarcom.h"

#include <QRegularExpression>

namespace VistaConsulta {

QList<int> ColumnasSuma(const QString &colSum)
{
    QList<int> r;
    // The added comma makes the final piece always empty, and the loop leaves it out. "3,
    // 5,,x,2.0" gives 3, 5 and 2; negatives and fractions are dropped, duplicates kept.
    const QStringList items = (colSum + QLatin1Char(',')).split(QLatin1Char(','));
    for (int i = 0; i + 1 < items.size() && r.size() < 30; ++i) {
        bool ok = false;
        const QString t = items.at(i).trimmed();
        const double d = t.toDouble(&ok);
        if (ok && !t.isEmpty() && d >= 0 && d == double(int(d)))
            r << int(d);
    }
    return r;
}

QList<double> Sumas(const Recordset &rs, const QList<int> &columnas, bool acumulado)
{
    QList<double> s(columnas.size(), 0.0);
    // With accumulation on and no "Mat" field, mat stays -1, every row is skipped and all sums are
    // 0.
    int mat = -1;
    if (acumulado)
        for (int k = 0; k < rs.numCampos(); ++k)
            if (rs.nombreCampo(k).compare(QLatin1String("Mat"), Qt::CaseInsensitive) == 0) mat = k;
    for (const auto &fila : rs.filas()) {
        if (acumulado && (mat < 0 || Valor::desdeVariant(fila.value(mat)).aTexto().trimmed() != QLatin1String("999")))
            continue;
        for (int i = 0; i < columnas.size(); ++i) {
            const Valor v = QvaRCom::NuloACero(Valor::desdeVariant(fila.value(columnas.at(i))));
            if (v.esNumero() || v.esLogico()) s[i] += v.numero();
            else {
                // Text is added when it reads as a number once its comma is a point; other text
                // adds nothing.
                bool ok = false;
                const double d = ModSQL::ComaAPunto(v).toDouble(&ok);
                if (ok) s[i] += d;
            }
        }
    }
    return s;
}

QString EstiloFila(const QString &mat)
{
    const QString m = mat.trimmed();
    if (m == QLatin1String("998")) return QStringLiteral("Totope");
    if (m == QLatin1String("999")) return QStringLiteral("Totemp");
    return QStringLiteral("Normal");
}

// A value ending in "9999" is cut to its first three characters: "1239999" shows as "123".
QString TextoColumna1(const QString &valor)
{
    const QString cola = valor.right(4);
    if (QStringLiteral("9999").contains(cola))
        return valor.left(3);
    return valor;
}

QString TextoColumna2(const QString &valor)
{
    const QString v = valor.trimmed();
    return (v == QLatin1String("998") || v == QLatin1String("999")) ? QString() : valor;
}

// The pattern is anchored at both ends, so a call with arguments or a second statement does not
// match, and nombre is then left untouched.
bool EsProcedimiento(const QString &sql, QString *nombre)
{
    static const QRegularExpression re(QStringLiteral("^\\s*EXEC\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return false;
    if (nombre) *nombre = m.captured(1);
    return true;
}

}
