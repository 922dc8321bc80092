/*
 * Turns an error into one line of text and appends it to a file named after the program. The
 * folder comes from a process-wide override or, when that is empty, from Rutas; the file path is
 * worked out anew at each write, so a changed override takes effect with the next error. The
 * window's captions are built here too and are handed back to Escribe as they were shown.
 */
#include "ui/registro_errores.h"
#include "data/conexion.h"

#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RegistroErrores {

namespace {
QString &carpeta()
{
    // Built at the first call, so it is ready however early the setter runs.
    static QString c;
    return c;
}
}

void EstableceCarpetaFamilia(const QString &c) { carpeta() = c; }

QString CarpetaFamilia()
{
    if (!carpeta().isEmpty())
        return carpeta();
    return Rutas::CarpetaFamilia();
}

QString CarpetaLog() { return QDir(CarpetaFamilia()).filePath(QStringLiteral("log")); }

QString FicheroLog(const QString &programa)
{
    return QDir(CarpetaLog()).filePath(programa + QStringLiteral(".log"));
}

QString TextoAplicacion(const QString &programa, const QString &ventana)
{
    QString s = QStringLiteral("Aplicación: ") + programa;
    if (!ventana.isEmpty())
        s += QStringLiteral("   Pantalla: ") + ventana;
    return s;
}

QString TextoError(qint32 numero) { return QStringLiteral("Error: ") + QString::number(numero); }

QString TextoDescripcion(const QString &descripcion)
{
    return QStringLiteral("Descripción: ") + descripcion;
}

QString EscapaLinea(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Doubling the backslash keeps a typed \n (two characters, logged as \\n) apart from a
        // real line break, logged as \n.
        if (u == '\\') r += QStringLiteral("\\\\");
        else if (u == '\n') r += QStringLiteral("\\n");
        else if (u == '\r') r += QStringLiteral("\\r");
        else if ((u != '\t' && u < 0x20) || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029)
            r += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else r += c;
    }
    return r;
}

QString Linea(const QDateTime &momento, const QString &lblApp, const QString &lblError,
              const QString &lblDescripcion, const QString &instruccion)
{
    // Each part on its own, so that a masked value never runs into the next part.
    auto parte = [](const QString &t) { return EscapaLinea(::QuitaClaves(t)); };
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ')
           + parte(lblApp) + QLatin1Char(' ') + parte(lblError) + QLatin1Char(' ')
           + parte(lblDescripcion) + QStringLiteral(" Instrucción: ") + parte(instruccion);
}

bool Escribe(const QString &programa, const QString &lblApp, const QString &lblError,
             const QString &lblDescripcion, const QString &instruccion, const QDateTime &momento)
{
    const QString carpeta = CarpetaLog();
    // Asked before mkpath, after which the folder exists in either case; a folder that was already
    // there keeps its permissions.
    const bool nueva = !QFileInfo::exists(carpeta);
    if (!QDir().mkpath(carpeta))
        return false;
    if (nueva)
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile f(FicheroLog(programa));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Statements and descriptions may name the user's data: the log is the user's alone.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray linea = Linea(momento, lblApp, lblError, lblDescripcion, instruccion).toUtf8() + '\n';
    return f.write(linea) == linea.size();
}

}
