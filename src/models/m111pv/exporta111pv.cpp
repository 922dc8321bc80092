/*
 * Runs the Java exporter over the stored returns and then offers to open the council's program.
 * ListaFichero takes the request from the listing driver and calls Inter111PV, which checks the
 * needed files, clears the old error file, runs the exporter with the arguments built here and
 * judges the outcome. The error file is the channel back from the exporter: it has to be removed
 * before the run, because its presence afterwards means failure.
 */
#include "models/m111pv/exporta111pv.h"

#include "common/carpeta_presentacion.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace Gen111PV {

namespace {

// Trimmed, so a value of blanks counts as not set and the caller's default applies.
QString confi(const QString &clave)
{
    return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo()).trimmed();
}

QString rutaDat() { return Rutas::Mapea(Mmain::Valores().RutaDat); }

}

QString RutaJava()
{
    const QString r = confi(QStringLiteral("Java111PV"));
    return r.isEmpty() ? QStringLiteral("/usr/bin/java") : r;
}

QString RutaJdbc() { return QDir(rutaDat()).filePath(QStringLiteral("java/lib/sqljdbc4.jar")); }

QString CarpetaExportador() { return QDir(rutaDat()).filePath(QStringLiteral("java")); }

QString FicheroErrores() { return QDir(rutaDat()).filePath(QStringLiteral("Log111PV.txt")); }

// The exporter receives these by position, so their order and number must stay as its class
// expects them.
QStringList ArgumentosExportador(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The server as host and instance, split at its first backslash.
    const qsizetype barra = v.NomServidor.indexOf(QLatin1Char('\\'));
    // "SRV\SQL1" gives host SRV and instance SQL1. A plain "SRV" gives an empty instance, which is
    // still passed so that the later arguments keep their places.
    const QString host = barra < 0 ? v.NomServidor : v.NomServidor.left(barra);
    const QString instancia = barra < 0 ? QString() : v.NomServidor.mid(barra + 1);
    const QString consejo = Rutas::Mapea(carpeta);
    // Joined below with the platform's own separator, ":" on Unix and ";" on Windows.
    const QStringList ruta{QStringLiteral("."), CarpetaExportador(), QDir(consejo).filePath(QStringLiteral("m110-app.jar")),
                           RutaJdbc()};
    // Only the copy passed as the last argument has its backslashes doubled, C:\BFA becoming
    // C:\\BFA; the class path above uses the folder as mapped.
    QString doblada = consejo;
    doblada.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Any kind other than "M" is sent as "T".
    return {QStringLiteral("-cp"),
            ruta.join(QDir::listSeparator()),
            QStringLiteral("Mod111PV"),
            host,
            instancia,
            QString::number(Edition::actual().ano()),
            v.Regimen,
            QString::number(desde),
            QString::number(hasta),
            mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T"),
            QString::number(periodo),
            v.Apli,
            rutaDat(),
            doblada};
}

bool Inter111PV(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta)
{
    // Marks the step reached; the handler at the end shows it as the line of the error.
    int paso = 1;
    try {
        if (!ComunI::CompruebaCarpetaPresentacion()) {
            ComunI::Mensaje(QStringLiteral("No se ha generado el fichero"), ComunI::vbInformation);
            return false;
        }
        paso = 2;
        if (!QFileInfo::exists(QDir(CarpetaExportador()).filePath(QStringLiteral("Mod111PV.class")))) {
            ComunI::Mensaje(QStringLiteral("No existe el fichero Mod111PV.class. Contacte con su distribuidor."),
                            ComunI::vbInformation);
            return false;
        }
        paso = 3;
        if (!QFileInfo::exists(RutaJdbc())) {
            ComunI::Mensaje(QStringLiteral("No existe el fichero sqljdbc4.jar. Contacte con su distribuidor."),
                            ComunI::vbInformation);
            return false;
        }
        paso = 4;
        // A file left by an earlier run would be taken below for a failure of this one, so the
        // export does not start unless it can be deleted.
        if (QFileInfo::exists(FicheroErrores()) && !QFile::remove(FicheroErrores()))
            throw ErrorSql(0, QStringLiteral("No se puede borrar el fichero ") + FicheroErrores());
        paso = 7;
        const QStringList args = ArgumentosExportador(desde, hasta, periodo, mensu, carpeta);
        paso = 8;
        Mmain::Progreso(true, QStringLiteral("Exportando datos a BFA Modelo 111..."));
        int codigo = 0;
        // Waits for the exporter to end. The return value tells whether it started, and codigo how
        // it finished.
        const bool arrancado = Ejecucion::EjecutaYEspera(RutaJava(), args, 0, &codigo);
        Mmain::Progreso(false, QString());
        // A runtime that did not start has said so; nothing was handed over.
        if (!arrancado)
            return false;
        paso = 9;
        QFile log(FicheroErrores());
        // Looked at before the exit code, because its first line explains the failure better than
        // a number. The file's existence alone ends the run.
        if (log.exists()) {
            if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
                throw ErrorSql(0, QStringLiteral("No se puede leer el fichero ") + FicheroErrores());
            QTextStream ts(&log);
            const QString linea = ts.readLine();
            if (!linea.isEmpty())
                ComunI::Mensaje(QStringLiteral("Error: ") + linea, ComunI::vbInformation);
            return false;
        }
        // Covers an exporter that failed without leaving an error file.
        if (codigo != 0) {
            ComunI::Mensaje(QStringLiteral("Error: la exportación a BFA terminó con el código %1").arg(codigo),
                            ComunI::vbInformation);
            return false;
        }
        paso = 10;
        // Reached only when the exporter started, left no error file and ended with code 0.
        if (ComunI::Mensaje(QStringLiteral("¿Desea abrir el programa del BFA Modelo 111?"), ComunI::vbYesNo)
            == ComunI::vbYes) {
            const QString dir = Rutas::Mapea(QStringLiteral("C:\\BFA\\MOD_LIBRE110\\") + QString::number(Edition::actual().ano()));
            const QString jar = QDir(Rutas::Mapea(carpeta)).filePath(QStringLiteral("m110-app.jar"));
            const QStringList args{QStringLiteral("-cp"), QStringLiteral(".") + QDir::listSeparator() + Rutas::Mapea(carpeta),
                                   QStringLiteral("-jar"), jar};
            // Detached, so the council's program runs on its own, in the folder of the fiscal
            // year, and is not waited for. False means that it could not be started.
            if (!QProcess::startDetached(RutaJava(), args, dir))
                ComunI::Mensaje(QStringLiteral("El programa: ") + RutaJava() + QStringLiteral(" NO puede ser Ejecutado NO EXISTE."),
                                ComunI::vbInformation);
        }
    } catch (const FinPrograma &) {
        // The order to end the program is passed on to the callers and not shown as an export
        // error.
        throw;
    } catch (const ErrorSql &e) {
        // The error may have come while the progress notice was up, so it is taken down before the
        // message.
        Mmain::Progreso(false, QString());
        ComunI::Mensaje(QStringLiteral("Error: %1. %2\r\nProcedimiento: Inter111PV. Línea: %3")
                            .arg(e.numero())
                            .arg(e.descripcion())
                            .arg(paso));
    }
    // A completed export ends here too, so the result can't be used to tell success from failure.
    return false;
}

// The result of Inter111PV is ignored, as it is false in every case; the user has already had the
// messages. The driver gets 0.
int ListaFichero(PeticionListado &p)
{
    const QString carpeta = p.opciones.value(QStringLiteral("CarpetaPrograma111PV")).toString();
    Inter111PV(p.desdeEmpresa, p.hastaEmpresa, p.periodo, p.mensu, carpeta);
    return 0;
}

}
