/*
 * Converts between Qt strings and windows-1252 bytes, and reads and writes text files in that code
 * page. One table built on first use serves both directions: an array indexed by byte and a hash
 * from UTF-16 unit to byte. Writers encode their text in memory first and then hand the bytes to
 * escribe, where the open mode decides between replacing and appending.
 */
#include "platform/texto_ansi.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <array>

namespace {

struct Tabla {
    std::array<char16_t, 256> caracter{};
    QHash<char16_t, uchar> codigo;

    Tabla()
    {
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        QStringDecoder dec("windows-1252");
        const QString s = dec.isValid() ? dec.decode(todos) : QString();
        for (int i = 0; i < 256; ++i) {
            // Without the converter only the Latin-1 half is certain.
            char16_t c = s.size() == 256 ? s.at(i).unicode() : char16_t(i);
            // U+FFFD marks a byte the decoder could not convert. Several bytes sharing it would
            // overwrite one another in codigo, so each takes its own number.
            if (c == 0xFFFD)
                c = char16_t(i);
            caracter[i] = c;
            codigo.insert(c, uchar(i));
        }
    }
};

const Tabla &tabla()
{
    static const Tabla t;
    return t;
}

bool escribe(const QString &ruta, const QByteArray &bytes, QIODevice::OpenMode modo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | modo))
        return false;
    // A short write is a failure. QFile buffers, so flush() is what brings a late disk error into
    // the result.
    if (f.write(bytes) != bytes.size())
        return false;
    return f.flush();
}

}

namespace TextoAnsi {

int Codigo(QChar c)
{
    const auto &t = tabla();
    auto it = t.codigo.constFind(c.unicode());
    return it == t.codigo.cend() ? '?' : int(*it);
}

QChar Caracter(int codigo)
{
    // The mask keeps the index inside the array: 321 wraps to 65, "A".
    return QChar(tabla().caracter[size_t(codigo & 0xFF)]);
}

QByteArray Codifica(const QString &texto)
{
    const auto &t = tabla();
    QByteArray out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A surrogate pair is one character and gives one "?", not two. A lone half finds no code
        // below and also gives "?".
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            out.append('?');   // one character outside the code page
            ++i;
            continue;
        }
        auto it = t.codigo.constFind(c.unicode());
        out.append(it == t.codigo.cend() ? '?' : char(*it));
    }
    return out;
}

QString Decodifica(const QByteArray &bytes)
{
    const auto &t = tabla();
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(t.caracter[uchar(b)]));
    return out;
}

QString LeeArchivo(const QString &ruta, bool *ok)
{
    QFile f(ruta);
    const bool abierto = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = abierto;
    // An empty file and one that did not open both give an empty text; only *ok tells them apart.
    return abierto ? Decodifica(f.readAll()) : QString();
}

bool EscribeArchivo(const QString &ruta, const QString &texto)
{
    return escribe(ruta, Codifica(texto), QIODevice::Truncate);
}

bool EscribeLineas(const QString &ruta, const QStringList &lineas)
{
    QByteArray bytes;
    for (const QString &l : lineas) {
        bytes += Codifica(l);
        bytes += "\r\n";
    }
    return escribe(ruta, bytes, QIODevice::Truncate);
}

bool AnadeLinea(const QString &ruta, const QString &linea)
{
    return escribe(ruta, Codifica(linea) + "\r\n", QIODevice::Append);
}

bool AnadeTexto(const QString &ruta, const QString &texto)
{
    return escribe(ruta, Codifica(texto), QIODevice::Append);
}

}
