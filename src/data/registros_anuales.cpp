/*
 * Writes the yearly access and entry logs and reads the program's version. PonRutasLog stores both
 * log paths in the shared ValoresPrograma, where the other log functions look them up at each
 * call, so it must run first. CreaLogAcceso and CreaLogEntrada write the headings; LogAcceso and
 * LogEntrada add lines and throw when the log does not exist. A failed write becomes an
 * ErrorFicheroInicio whose reason is found by looking at the path afterwards.
 */
#include "data/registros_anuales.h"
#include "data/edition.h"
#include "data/valores_programa.h"
#include "platform/texto_ansi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Cutting before padding gives exactly ancho characters, so a long name cannot push the later
// columns out of line.
QString padCorta(const QString &s, int ancho)
{
    return s.left(ancho).leftJustified(ancho, QLatin1Char(' '));
}

// The result is 20 characters long, which puts the user name right under "Usuario" in both
// headings. A change of format here needs the headings changed as well.
QString cabecera(const QDateTime &ahora)
{
    return QStringLiteral(" ") + ahora.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" ")
         + ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ");
}

// Why a file cannot be written, in the program's words (empty when unknown).
QString motivoEscritura(const QString &ruta)
{
    const QFileInfo f(ruta);
    const QFileInfo carpeta(f.absolutePath());
    // The folder is tested first because the later tests mean little without it. The tests run
    // after the write failed, so they may find nothing wrong, and the message then carries no
    // reason.
    if (!carpeta.isDir())
        return QStringLiteral("no existe la carpeta ") + carpeta.absoluteFilePath();
    if (f.isDir())
        return QStringLiteral("hay una carpeta con su nombre");
    if (!carpeta.isWritable())
        return QStringLiteral("no se puede escribir en la carpeta ") + carpeta.absoluteFilePath();
    if (f.exists() && !f.isWritable())
        return QStringLiteral("el fichero es de solo lectura");
    return QString();
}

ErrorFicheroInicio errorEscritura(const QString &ruta)
{
    const QString motivo = motivoEscritura(ruta);
    return ErrorFicheroInicio(QStringLiteral("No se puede escribir en el fichero ") + ruta
                              + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo) + QLatin1Char('.'));
}

// No test for an existing file is made here; the caller decides when a heading is due.
void creaLog(const QString &ruta, const QString &titulo, const QString &columnas)
{
    const QStringList lineas{titulo, QString(), columnas,
                             QStringLiteral(" ") + QString(79, QLatin1Char('-'))};
    QString texto;
    for (const QString &l : lineas)
        texto += l + QStringLiteral("\r\n");
    if (!TextoAnsi::AnadeTexto(ruta, texto))
        throw errorEscritura(ruta);
}

void anadeLog(const QString &ruta, const QString &texto)
{
    // The existence test comes first, so no line is handed over for a log whose heading has not
    // been created.
    if (!QFileInfo::exists(ruta) || !TextoAnsi::AnadeTexto(ruta, texto))
        throw errorEscritura(ruta);
}

// Upper case after the first column.
QString mayusculasTrasPrimera(const QString &linea)
{
    return linea.left(1) + linea.mid(1).toUpper();
}

}

namespace Mmain {

// The paths depend on the data folder and the current edition, so this must be called again when
// either changes.
void PonRutasLog()
{
    ValoresPrograma &v = Valores();
    const QString ano2 = Edition::actual().ano2();
    v.RutaLogAcceso = QDir(v.RutaDat).filePath(QStringLiteral("ModAcc") + ano2 + QStringLiteral(".acc"));
    v.RutaLogEntrada = QDir(v.RutaDat).filePath(QStringLiteral("ModEnt") + ano2 + QStringLiteral(".acc"));
}

void CreaLogAcceso()
{
    creaLog(Valores().RutaLogAcceso, QStringLiteral(" Listado Acceso a ficheros de Vazorare "),
            QStringLiteral(" Fecha y Hora       Usuario       Emp  Modelo     Registro              Acc "));
}

void CreaLogEntrada()
{
    creaLog(Valores().RutaLogEntrada, QStringLiteral(" Listado de Entrada a Modelos "),
            QStringLiteral(" Fecha y Hora       Usuario       Control                                       "));
}

void LogAcceso(const QString &emp, const QString &modelo, const QString &registro,
               const QString &accion, const QString &extra)
{
    const ValoresPrograma &v = Valores();
    // The widths follow the heading in CreaLogAcceso: the action starts after 72 characters, under
    // "Acc". Being last, it is neither cut nor padded.
    const QString linea = cabecera(QDateTime::currentDateTime()) + padCorta(v.NomUsu, 13)
                        + QLatin1Char(' ') + padCorta(emp, 4) + QLatin1Char(' ') + padCorta(modelo, 10)
                        + QLatin1Char(' ') + padCorta(registro, 21) + QLatin1Char(' ') + accion;
    QString texto = mayusculasTrasPrimera(linea) + QStringLiteral("\r\n");
    // The extra text keeps its letter case, as it is added after the upper-casing. It goes out in
    // the same call as its line, which keeps the two together.
    if (!extra.isEmpty())
        texto += QStringLiteral(" *         ") + extra + QStringLiteral("\r\n");
    anadeLog(v.RutaLogAcceso, texto);
}

void LogEntrada(const QString &usuario, bool aceptado)
{
    const QString linea = cabecera(QDateTime::currentDateTime()) + padCorta(usuario, 13) + QLatin1Char(' ')
                        + (aceptado ? QStringLiteral("Aceptado") : QStringLiteral("Rechazado"));
    anadeLog(Valores().RutaLogEntrada, mayusculasTrasPrimera(linea) + QStringLiteral("\r\n"));
}

QString FicheroVersion()
{
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("VerKardo") + Edition::actual().ano2()
                                            + QStringLiteral("Sql.txt"));
}

QString VersionTexto()
{
    const QString f = FicheroVersion();
    // A missing file is a normal case and gives the bare label; a file that exists but cannot be
    // read throws.
    if (!QFileInfo::exists(f))
        return QStringLiteral("Versión: ");
    bool ok = false;
    const QString todo = TextoAnsi::LeeArchivo(f, &ok);
    if (!ok)
        throw ErrorFicheroInicio(QStringLiteral("No se puede leer el fichero ") + f);
    QString primera = todo.section(QLatin1Char('\n'), 0, 0);
    primera.remove(QLatin1Char('\r'));
    return QStringLiteral("Versión: ") + primera.trimmed();
}

QString VersionNumero()
{
    const QString t = VersionTexto();
    // The label has no point, so the first one found belongs to the version: "Versión: 24.0105"
    // gives "0105". Without a point, as when the file is missing, the result is "0101".
    const int p = t.indexOf(QLatin1Char('.'));
    if (p < 0)
        return QStringLiteral("0101");
    return t.mid(p + 1).trimmed();
}

}
