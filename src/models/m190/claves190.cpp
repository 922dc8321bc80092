/*
 * Answers which subkeys a key has and which state each box takes, from a JSON table read on the
 * first question and kept in a static. All the questions go through tabla(), so a load is never
 * requested explicitly; Recarga only clears the result.
 */
#include "models/m190/claves190.h"

#include "platform/datosprograma.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

namespace Claves190 {

namespace {

struct Fila {
    QString clave;
    QStringList subclaves;   // empty: every other subkey of the key
    QStringList estados;
};

struct Tabla {
    bool leida = false;   // read, or tried
    QMap<QString, QStringList> subclaves;
    QStringList columnas;
    QList<Fila> filas;
};

Tabla &tabla()
{
    static Tabla t;
    if (t.leida)
        return t;
    // Set before opening, so a file that can't be opened is not tried again on each call, only
    // after Recarga.
    t.leida = true;
    QFile f(Fichero());
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonObject s = o.value(QStringLiteral("subclaves")).toObject();
    for (auto i = s.begin(); i != s.end(); ++i) {
        const QJsonArray subclaves = i.value().toArray();
        for (const QJsonValue &v : subclaves)
            t.subclaves[i.key()] << v.toString();
    }
    const QJsonArray columnas = o.value(QStringLiteral("columnas")).toArray();
    for (const QJsonValue &v : columnas)
        t.columnas << v.toString();
    const QJsonArray campos = o.value(QStringLiteral("campos")).toArray();
    for (const QJsonValue &v : campos) {
        const QJsonObject c = v.toObject();
        Fila fi;
        fi.clave = c.value(QStringLiteral("clave")).toString();
        const QJsonArray suyas = c.value(QStringLiteral("subclaves")).toArray();
        for (const QJsonValue &x : suyas)
            fi.subclaves << x.toString();
        // States pair with columnas by position. Skipping empty parts leaves at least one
        // character in each, which Campos needs for at(0).
        fi.estados = c.value(QStringLiteral("estado")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        t.filas << fi;
    }
    return t;
}

// "Txtnum(7-32)" stands for boxes 7 to 32; "a|b" for both.
QStringList controles(const QString &columna)
{
    // "Txtnum(7-9)" gives Txtnum(7), Txtnum(8) and Txtnum(9); "Txttex(4)" has no range and passes
    // unchanged.
    static const QRegularExpression rango(QStringLiteral("^(\\w+)\\((\\d+)-(\\d+)\\)$"));
    QStringList r;
    for (const QString &c : columna.split(QLatin1Char('|'))) {
        const QRegularExpressionMatch m = rango.match(c);
        if (!m.hasMatch()) {
            r << c;
            continue;
        }
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
            r << QStringLiteral("%1(%2)").arg(m.captured(1)).arg(i);
    }
    return r;
}

}

QString Fichero()
{
    return QDir(DatosPrograma::Carpeta()).filePath(QStringLiteral("m190/claves190.json"));
}

void Recarga()
{
    tabla() = Tabla();
}

bool Disponible()
{
    return !tabla().filas.isEmpty();
}

QStringList Subclaves(const QString &clave)
{
    return tabla().subclaves.value(clave);
}

QList<EstadoControl> Campos(const QString &clave, const QString &subclave)
{
    const Tabla &t = tabla();
    const Fila *elegida = nullptr;
    // A row naming the subkey wins wherever it stands; otherwise the first row of the key without
    // subkeys serves. With rows B[01] and B[], "01" takes the first and "05" the second.
    for (const Fila &f : t.filas) {
        if (f.clave != clave)
            continue;
        if (f.subclaves.contains(subclave)) {
            elegida = &f;
            break;
        }
        if (f.subclaves.isEmpty() && !elegida)
            elegida = &f;
    }
    QList<EstadoControl> r;
    if (!elegida)
        return r;
    // The shorter list sets the limit, so columns without a state yield nothing.
    for (int c = 0; c < t.columnas.size() && c < elegida->estados.size(); ++c)
        for (const QString &n : controles(t.columnas.at(c)))
            r << EstadoControl{n, elegida->estados.at(c).at(0)};
    return r;
}

}
