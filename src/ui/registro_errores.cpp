#include "ui/registro_errores.h"
#include "data/conexion.h"

#include "platform/rutas.h"

#include <QDir>
#include <QFile>

namespace RegistroErrores {

namespace {
QString &carpeta()
{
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

QString Linea(const QDateTime &momento, const QString &lblApp, const QString &lblError,
              const QString &lblDescripcion, const QString &instruccion)
{
    // Each part on its own, so that a masked value never runs into the next part.
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ')
           + ::QuitaClaves(lblApp) + QLatin1Char(' ') + ::QuitaClaves(lblError) + QLatin1Char(' ')
           + ::QuitaClaves(lblDescripcion) + QStringLiteral(" Instrucción: ") + ::QuitaClaves(instruccion);
}

bool Escribe(const QString &programa, const QString &lblApp, const QString &lblError,
             const QString &lblDescripcion, const QString &instruccion, const QDateTime &momento)
{
    if (!QDir().mkpath(CarpetaLog()))
        return false;
    QFile f(FicheroLog(programa));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray linea = Linea(momento, lblApp, lblError, lblDescripcion, instruccion).toUtf8() + '\n';
    return f.write(linea) == linea.size();
}

}
