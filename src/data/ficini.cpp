#include "data/ficini.h"

#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr qint32 kErrorAcceso = 75;   // path/file access error

const QString kOrigenLeer = QStringLiteral("Leer Valor Ini");
const QString kDescLeer = QStringLiteral("No se Puede Leer del Archivo .INI");
const QString kOrigenGrabar = QStringLiteral("Grabar Valor en Fichero INI");
const QString kDescGrabar = QStringLiteral("No se puede escribir en el Fichero INI");

// One line of the file, as it stands, with its own line end.
struct Linea {
    QByteArray texto;
    QByteArray fin;
};

QList<Linea> parte(const QByteArray &bytes)
{
    QList<Linea> lineas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', inicio);
        Linea l;
        if (nl < 0) {
            l.texto = bytes.mid(inicio);
            inicio = bytes.size();
        } else {
            l.texto = bytes.mid(inicio, nl - inicio);
            l.fin = "\n";
            inicio = nl + 1;
        }
        if (l.texto.endsWith('\r')) {
            l.texto.chop(1);
            l.fin.prepend('\r');
        }
        lineas.append(l);
    }
    return lineas;
}

// The file's bytes in windows-1252: one an editor saved as UTF-8 with its mark is
// taken as the text it holds (the writer then keeps it in windows-1252).
QByteArray comoAnsi(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes.mid(3));
    return utf8.hasError() ? bytes.mid(3) : TextoAnsi::Codifica(texto);
}

enum class Clase { Otra, Seccion, Clave };

bool esBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Blanks and tabs trimmed at both ends, as the system's reader does; any other
// character (a non-breaking space among them) is part of the text.
QString recorta(const QString &s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && esBlanco(s.at(i))) ++i;
    while (j > i && esBlanco(s.at(j - 1))) --j;
    return s.mid(i, j - i);
}

bool esComilla(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// The reader drops one pair of enclosing quotes.
bool entreComillas(const QString &v)
{
    return v.size() >= 2 && esComilla(v.front()) && v.back() == v.front();
}

// What a line is: a section header (nombre: the section) or a key (nombre:
// the key, valor: its value as the reader returns it).
Clase analiza(const Linea &l, QString *nombre, QString *valor)
{
    const QString t = recorta(TextoAnsi::Decodifica(l.texto));
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return Clase::Otra;
    if (t.startsWith(QLatin1Char('['))) {
        qsizetype fin = t.indexOf(QLatin1Char(']'));
        *nombre = recorta(fin < 0 ? t.mid(1) : t.mid(1, fin - 1));
        return Clase::Seccion;
    }
    qsizetype igual = t.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return Clase::Otra;
    *nombre = recorta(t.left(igual));
    if (valor) {
        QString v = recorta(t.mid(igual + 1));
        if (entreComillas(v))
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return Clase::Clave;
}

bool iguales(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool tieneSalto(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Every character has a code in windows-1252 (the others would come back as "?").
bool esAnsi(const QString &s)
{
    for (QChar c : s)
        if (c != QLatin1Char('?') && (c.isSurrogate() || TextoAnsi::Codigo(c) == '?'))
            return false;
    return true;
}

// What the reader would not find again as it was written: a section holding "]"
// or with blanks at an end; a key that is blank, holds "=", starts with "[" or
// ";" or has blanks at an end; line breaks or characters outside windows-1252
// anywhere.
bool sePuedeGuardar(const QString &seccion, const QString &clave, const QString &valor)
{
    if (tieneSalto(seccion) || tieneSalto(clave) || tieneSalto(valor))
        return false;
    if (!esAnsi(seccion) || !esAnsi(clave) || !esAnsi(valor))
        return false;
    if (seccion.contains(QLatin1Char(']')) || recorta(seccion) != seccion)
        return false;
    if (clave.isEmpty() || recorta(clave) != clave || clave.contains(QLatin1Char('='))
        || clave.startsWith(QLatin1Char('[')) || clave.startsWith(QLatin1Char(';')))
        return false;
    return true;
}

// The value as written: in double quotes when the reader would otherwise trim
// its blanks or drop its enclosing quotes, so that it reads back exactly.
QString valorEscrito(const QString &valor)
{
    const bool comillas = !valor.isEmpty()
                          && (esBlanco(valor.front()) || esBlanco(valor.back()) || entreComillas(valor));
    return comillas ? QLatin1Char('"') + valor + QLatin1Char('"') : valor;
}

bool graba(const Valor &seccionValor, const QString &clave, const QString &valor,
           const QString &rutaWindows, bool privado)
{
    const QString seccion = seccionValor.aTexto();
    if (!sePuedeGuardar(seccion, clave, valor))
        return false;

    const QString ruta = Rutas::Mapea(rutaWindows);
    const QFileInfo info(ruta);
    if (info.isDir() || !info.dir().exists())
        return false;

    QList<Linea> lineas;
    if (info.exists()) {
        if (!info.isWritable())
            return false;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorIni(kErrorAcceso, kOrigenGrabar, kDescGrabar, f.errorString());
        lineas = parte(comoAnsi(f.readAll()));
    }

    const QByteArray nueva = TextoAnsi::Codifica(clave + QLatin1Char('=') + valorEscrito(valor));
    qsizetype cabecera = -1;     // the section's header line
    qsizetype ultima = -1;       // last key of the section (or its header)
    qsizetype encontrada = -1;   // the key's line
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QString nombre;
        const Clase c = analiza(lineas.at(i), &nombre, nullptr);
        if (c == Clase::Seccion) {
            if (cabecera >= 0)
                break;
            if (iguales(nombre, seccion))
                cabecera = ultima = i;
            continue;
        }
        if (cabecera < 0)
            continue;
        if (c != Clase::Clave)
            continue;
        ultima = i;
        if (iguales(nombre, clave)) {
            encontrada = i;
            break;
        }
    }

    if (encontrada >= 0) {
        lineas[encontrada].texto = nueva;
        if (lineas[encontrada].fin.isEmpty())
            lineas[encontrada].fin = "\r\n";
    } else if (cabecera >= 0) {
        if (lineas[ultima].fin.isEmpty())
            lineas[ultima].fin = "\r\n";
        lineas.insert(ultima + 1, Linea{nueva, "\r\n"});
    } else {
        if (!lineas.isEmpty() && lineas.back().fin.isEmpty())
            lineas.back().fin = "\r\n";
        lineas.append(Linea{TextoAnsi::Codifica(QLatin1Char('[') + seccion + QLatin1Char(']')),
                            "\r\n"});
        lineas.append(Linea{nueva, "\r\n"});
    }

    QByteArray bytes;
    for (const Linea &l : lineas)
        bytes += l.texto + l.fin;

    QSaveFile f(ruta);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (privado && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}

namespace FicIni {

QString LeerValorIni(const QString &seccion, const QString &clave, const QString &rutaWindows)
{
    const QString ruta = Rutas::Mapea(rutaWindows);
    const QFileInfo info(ruta);
    if (!info.exists())
        return QString();
    QFile f(ruta);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        throw ErrorIni(kErrorAcceso, kOrigenLeer, kDescLeer,
                       info.isDir() ? QStringLiteral("Es una carpeta") : f.errorString());

    const QList<Linea> lineas = parte(comoAnsi(f.readAll()));
    bool dentro = false;
    for (const Linea &l : lineas) {
        QString nombre, valor;
        const Clase c = analiza(l, &nombre, &valor);
        if (c == Clase::Seccion) {
            if (dentro)
                break;
            dentro = iguales(nombre, seccion);
        } else if (c == Clase::Clave && dentro && iguales(nombre, clave)) {
            return valor.left(kLargoMaximo);
        }
    }
    return QString();
}

qsizetype PosicionNoGrabable(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || !esAnsi(QString(c)))
            return i;
    }
    return -1;
}

QStringList SeccionesDeClave(const QString &clave, const QString &rutaWindows)
{
    QStringList r;
    const QString ruta = Rutas::Mapea(rutaWindows);
    QFile f(ruta);
    if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
        return r;
    QString actual;
    for (const Linea &l : parte(comoAnsi(f.readAll()))) {
        QString nombre, valor;
        const Clase c = analiza(l, &nombre, &valor);
        if (c == Clase::Seccion)
            actual = nombre;
        else if (c == Clase::Clave && iguales(nombre, clave) && !r.contains(actual))
            r << actual;
    }
    return r;
}

bool GrabarValorIni(const Valor &seccion, const QString &clave, const QString &valor,
                    const QString &ruta)
{
    return graba(seccion, clave, valor, ruta, false);
}

bool GrabarValorIniPrivado(const Valor &seccion, const QString &clave, const QString &valor,
                           const QString &ruta)
{
    return graba(seccion, clave, valor, ruta, true);
}

}
