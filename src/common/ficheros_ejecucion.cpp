/*
 * Writes the text reports of a run, shows them, and keeps the last relation of each model and kind
 * to open it again. A report is started, which replaces the old file with a header, then lines are
 * appended, then it is shown; the state between those calls is the file on disk. Relations and
 * warnings go to the window Frmerror as a map of properties, and the same keys are what the
 * keeping code reads back. Failures while writing a report throw, whereas failing to keep a copy
 * is silent.
 */
#include "common/ficheros_ejecucion.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>

namespace {

[[noreturn]] void noSePuede(const QString &que, const QString &ruta)
{
    // It does not return, so callers need no exit of their own after it.
    throw QvaRCom::ErrorFichero(75, que + ruta);
}

// Today's date and time as the headers show them.
QString fechaYHora()
{
    // Date and time come from a single reading of the clock, so they cannot fall on different
    // sides of midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    return ahora.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("   ")
         + ahora.time().toString(QStringLiteral("HH:mm:ss"));
}

// The file replaced by the header lines: an old one goes first, read-only or not.
void inicia(const QString &ruta, const QStringList &lineas)
{
    if (QFileInfo::exists(ruta)) {
        // A read-only file could refuse the removal, so write permission is given first. The
        // result is not checked here because a failure shows in the remove that follows.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        if (!QFile::remove(ruta))
            noSePuede(QStringLiteral("No se puede borrar el fichero: "), ruta);
    }
    if (!TextoAnsi::EscribeLineas(ruta, lineas))
        noSePuede(QStringLiteral("No se puede escribir en el fichero: "), ruta);
}

// 13 blanks, 37 dashes and 25 blanks, 75 columns in all; the title between the two rules starts at
// the same column as the dashes.
const QString kLineaIncidencias = QString(13, QLatin1Char(' ')) + QString(37, QLatin1Char('-')) + QString(25, QLatin1Char(' '));

}

namespace ComunI {

void AnadeLinea(const QString &ruta, const QString &linea)
{
    const QString local = Rutas::Mapea(ruta);
    if (!TextoAnsi::AnadeLinea(local, linea))
        noSePuede(QStringLiteral("No se puede escribir en el fichero: "), local);
}

QString FicheroRelacion()
{
    // One fixed file serves all models: starting a relation wipes that of the model before, which
    // is why the last ones are kept under names of their own.
    return Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\RELACION.TXT"));
}

void IniciaRelacion(const QString &modelo)
{
    inicia(FicheroRelacion(),
           {QStringLiteral("RELACIÓN DE FICHEROS GENERADOS PARA ENVIAR POR INTERNET MODELO ") + modelo, QStringLiteral(" "),
            QStringLiteral("Fecha : ") + fechaYHora(), QStringLiteral(" ")});
}

void AnadeRelacion(const QString &linea)
{
    AnadeLinea(FicheroRelacion(), linea);
}

namespace {
QVariantMap propiedadesRelacion(const QString &modelo, const QString &fichero, bool envioDirecto)
{
    // ZezovUzirevu is what later tells GuardaUltimaRelacion that this is a relation of files, and
    // IrAEAT gives it the model. An empty fichero leaves Origen empty.
    const QString titulo = QStringLiteral("Relación de Modelos ") + modelo + QStringLiteral(" para enviar por Internet");
    return {{QStringLiteral("Fic"), FicheroRelacion()},
            {QStringLiteral("Origen"), fichero},
            {QStringLiteral("IrAEAT"), modelo},
            {QStringLiteral("ZezovUzirevu"), true},
            {QStringLiteral("EnvioDirecto"), envioDirecto},
            {QStringLiteral("lbllis"), QStringLiteral("Relación por Internet")},
            {QStringLiteral("Caption"), titulo},
            {QStringLiteral("Lblmensa"), titulo}};
}
}

void MuestraRelacion(const QString &modelo, const QString &fichero, bool envioDirecto, long empresa,
                     const QString &nifEmpresa, int periodo)
{
    QVariantMap p = propiedadesRelacion(modelo, fichero, envioDirecto);
    // The 2020 edition files through the agency's page: no company is handed on.
    if (envioDirecto && !Edition::actual().es2020()) {
        p.insert(QStringLiteral("Empresa"), qint64(empresa));
        p.insert(QStringLiteral("Periodo"), QString::number(periodo));
        p.insert(QStringLiteral("CifEmpresa"), nifEmpresa);
    }
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"), p);
}

void MuestraRelacionSinFicheros(const QString &modelo)
{
    // ZezovUzirevu stays true, so this relation too is kept as one of files and takes the place of
    // the previous one. The hidden FraEnvio is kept with it.
    QVariantMap p = propiedadesRelacion(modelo, QString(), false);
    p.insert(QStringLiteral("Ocultos"), QStringList{QStringLiteral("FraEnvio")});
    p.insert(QStringLiteral("BotonesApagados"), QVariantList{2});
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"), p);
}

QString FicheroIncidencias(const QString &modelo)
{
    // Each model has its own incident file, unlike the relation. The model becomes part of a file
    // name, hence NombreSeguro.
    return Rutas::Mapea(QStringLiteral("C:\\qvintow\\Gen") + Rutas::NombreSeguro(modelo) + QStringLiteral(".txt"));
}

void IniciaIncidencias(const QString &modelo, bool notaCompensacion)
{
    QStringList l{kLineaIncidencias,
                  QStringLiteral("             GENERACIÓN DEL MODELO ") + modelo + QString(25, QLatin1Char(' ')),
                  kLineaIncidencias, QString()};
    // The 2021 design carries its pending quotas (box 87) into the next year: the year
    // before's last 303 first, its 390 without it.
    if (notaCompensacion && !Edition::actual().es2020())
        l << QStringLiteral("CUOTAS A COMPENSAR DE EJERCICIOS ANTERIORES:")
          << QStringLiteral(" -CASILLAS 69 Y 87 DEL MODELO 303 DEL ULTIMO PERIODO DEL AÑO ANTERIOR")
          << QStringLiteral("(EL RESULTADO NEGATIVO NO SOLICITADO A DEVOLVER Y LAS CUOTAS AUN PENDIENTES)")
          << QStringLiteral("EN OTRO CASO")
          << QStringLiteral(" -CASILLAS 97 Y 662 DEL MODELO 390 DEL EJERCICIO ANTERIOR SI ESTA GENERADO") << QString();
    else if (notaCompensacion)
        l << QStringLiteral("CUOTAS A COMPENSAR DE EJERCICIOS ANTERIORES:")
          << QStringLiteral(" -CASILLA 97 DEL  MODELO 390 DEL EJERCICIO ANTERIOR SI ESTA GENERADO")
          << QStringLiteral("EN OTRO CASO")
          << QStringLiteral(" -CASILLA 71 DEL MODELO 303 DEL ULTIMO PERIODO DEL AÑO ANTERIOR")
          << QStringLiteral("(SIEMPRE QUE EL FICHERO DE TELEMATICA SE HUBIESE GENERADO A COMPENSAR)") << QString();
    // The column titles close the header; AnadeIncidencia writes its entries below them.
    l << QStringLiteral("Empresa     Incidencias")
      << QString(7, QLatin1Char('-')) + QString(5, QLatin1Char(' ')) + QString(55, QLatin1Char('-'));
    inicia(FicheroIncidencias(modelo), l);
}

void AnadeIncidencia(const QString &modelo, long empresa)
{
    AnadeIncidencia(modelo, empresa, QStringLiteral("La empresa esta bloqueada no se ha generado el modelo"));
}

void AnadeIncidencia(const QString &modelo, long empresa, const QString &texto)
{
    const QString ruta = FicheroIncidencias(modelo);
    // IniciaIncidencias must have run for the same model: without the file the entry would have no
    // header, so the call throws instead.
    if (!QFileInfo::exists(ruta))
        noSePuede(QStringLiteral("No se ha iniciado el fichero de incidencias: "), ruta);
    const QStringList partes = texto.split(QLatin1Char('\n'));
    // The code is right-aligned in six places plus a blank: for 42, the last 7 of "      42 " are
    // four blanks, "42" and a blank. Up to six digits fit. Six more blanks put the text after 13
    // columns, and the leading line break sets the entry apart from the one above.
    QString entrada = QStringLiteral("\r\n")
                    + (QString(6, QLatin1Char(' ')) + QString::number(empresa) + QLatin1Char(' ')).right(7)
                    + QString(6, QLatin1Char(' ')) + partes.first();
    // Further lines of the text get 13 blanks, so they line up under the first one.
    for (qsizetype i = 1; i < partes.size(); ++i)
        entrada += QStringLiteral("\r\n") + QString(13, QLatin1Char(' ')) + partes.at(i);
    AnadeLinea(ruta, entrada);
}

void MuestraIncidencias(const QString &modelo)
{
    // This list opens as a document, not in Frmerror, so it has no property map to be kept from.
    Mutilidades::AbreDocumento(FicheroIncidencias(modelo), 1);
}

// Undoes what a failed attempt appended, so that a retry does not write the same lines twice. The
// first call notes the length of the file; a retry cuts it back to that length.
void MarcaFichero::intento(bool reintento)
{
    const QString ruta = Rutas::Mapea(ruta_);
    // A negative largo_ means no length has been noted, so even a retry only takes the mark. A
    // file that does not exist counts as length 0, and a retry then empties it.
    if (!reintento || largo_ < 0) {
        largo_ = QFileInfo(ruta).size();
        return;
    }
    QFile f(ruta);
    // With 1200 bytes noted and 1350 found, the file goes back to 1200. A file that is no longer
    // than the mark is left alone.
    if (f.size() > largo_ && !f.resize(largo_))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede escribir el fichero: ") + ruta);
}

void IniciaFichero(const QString &ruta, const QString &titulo)
{
    // The caller chooses the path and must use the same one to append with AnadeLinea and to show
    // with MuestraAvisos.
    inicia(Rutas::Mapea(ruta), {QStringLiteral(" "),
                                QStringLiteral(" RELACIÓN DE AVISOS EN LA GENERACION DEL MODELO ") + titulo
                                    + QStringLiteral("      Fecha : ") + fechaYHora(),
                                QStringLiteral(" ")});
}

void MuestraAvisos(const QString &ruta, const QString &modelo)
{
    const QString titulo = QStringLiteral("Relación de avisos en la generación del modelo ") + modelo;
    // The map carries no ZezovUzirevu, so GuardaUltimaRelacion files this list under Generacion.
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"),
                               {{QStringLiteral("Fic"), Rutas::Mapea(ruta)},
                                {QStringLiteral("Origen"), QString()},
                                {QStringLiteral("IrAEAT"), modelo},
                                {QStringLiteral("lbllis"), QStringLiteral("Relación de Avisos")},
                                {QStringLiteral("Caption"), titulo},
                                {QStringLiteral("Lblmensa"), titulo},
                                // Nothing can be sent from a list of warnings.
                                {QStringLiteral("BotonesApagados"), QVariantList{2}},
                                {QStringLiteral("Ocultos"), QStringList{QStringLiteral("Imgcer"), QStringLiteral("Lblfis")}}});
}

namespace {

QString carpetaRelaciones()
{
    return Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\Relaciones"));
}

QString baseRelacion(const QString &modelo, TipoRelacion tipo)
{
    // The kind and the model make the name, so each pair keeps one relation, the latest. Trimming
    // and upper case make " 303" and "303" the same entry: Fichero303 or Generacion303.
    return QDir(carpetaRelaciones())
        .filePath((tipo == TipoRelacion::Fichero ? QStringLiteral("Fichero") : QStringLiteral("Generacion"))
                  + Rutas::NombreSeguro(modelo.trimmed().toUpper()));
}

QString propiedadesRelacion(const QString &modelo, TipoRelacion tipo)
{
    // The captions lie beside the text, under the same name with another extension.
    return baseRelacion(modelo, tipo) + QStringLiteral(".ini");
}

// What the window shows of a relation; the rest (the filing links, the company) is not kept.
const char *const kRotulos[] = {"Caption", "lbllis", "Lblmensa", "Label1", "LblAclara", "Origen", "Modelo"};

}

QString UltimaRelacion(const QString &modelo, TipoRelacion tipo)
{
    return baseRelacion(modelo, tipo) + QStringLiteral(".TXT");
}

bool HayUltimaRelacion(const QString &modelo, TipoRelacion tipo)
{
    // An empty model would give the bare name of the kind, so it is refused first; isFile also
    // rules out a folder of that name.
    return !modelo.trimmed().isEmpty() && QFileInfo(UltimaRelacion(modelo, tipo)).isFile();
}

void GuardaUltimaRelacion(const QVariantMap &p)
{
    const QString modelo = p.value(QStringLiteral("IrAEAT")).toString().trimmed();
    const QString origen = Rutas::Mapea(p.value(QStringLiteral("Fic")).toString());
    // A kept relation opened again is kept already (and of the kind it was).
    if (p.value(QStringLiteral("UltimaRelacion")).toBool() || modelo.isEmpty() || origen.isEmpty() || !QFileInfo(origen).isFile())
        return;
    // A map without the key reads as false and counts as Generacion.
    const TipoRelacion tipo = p.value(QStringLiteral("ZezovUzirevu")).toBool() ? TipoRelacion::Fichero : TipoRelacion::Generacion;
    const QString copia = UltimaRelacion(modelo, tipo);
    // When source and copy are one file, opening the copy would truncate the source and a failed
    // write would delete it. A copy that does not exist yet has an empty canonical path, which
    // never equals that of the existing source.
    if (QFileInfo(origen).canonicalFilePath() == QFileInfo(copia).canonicalFilePath())
        return;
    QFile fuente(origen);
    // Up to this point nothing has been removed, so if the folder or the source fails the previous
    // copy and its captions remain.
    if (!QDir().mkpath(carpetaRelaciones()) || !fuente.open(QIODevice::ReadOnly))
        return;
    const QByteArray texto = fuente.readAll();
    // The text first, then its captions: a copy half written is never shown with another's captions.
    QFile::remove(propiedadesRelacion(modelo, tipo));
    QFile destino(copia);
    // A short write counts as a failure. The partial copy is deleted and its captions are already
    // gone, so HayUltimaRelacion then answers that nothing is kept.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate) || destino.write(texto) != texto.size()) {
        destino.close();
        QFile::remove(copia);
        return;
    }
    // Closing writes out what is still buffered before the captions are stored.
    destino.close();
    QSettings ini(propiedadesRelacion(modelo, tipo), QSettings::IniFormat);
    // Only the captions present in the map are stored. The old ini was removed above, so none of
    // an earlier run can remain.
    for (const char *r : kRotulos)
        if (p.contains(QLatin1String(r)))
            ini.setValue(QLatin1String(r), p.value(QLatin1String(r)).toString());
    ini.setValue(QStringLiteral("Ocultos"), p.value(QStringLiteral("Ocultos")).toStringList());
    ini.sync();
}

bool MuestraUltimaRelacion(const QString &modelo, TipoRelacion tipo)
{
    if (!HayUltimaRelacion(modelo, tipo)) {
        Mensaje(QStringLiteral("No hay ninguna relación guardada de la última ejecución del modelo ") + modelo.trimmed()
                    + QLatin1Char('.'),
                vbInformation);
        return false;
    }
    // UltimaRelacion makes GuardaUltimaRelacion leave at once when this map reaches it, so viewing
    // a kept relation does not rewrite it.
    QVariantMap p{{QStringLiteral("Fic"), UltimaRelacion(modelo, tipo)},
                  {QStringLiteral("IrAEAT"), modelo.trimmed()},
                  {QStringLiteral("UltimaRelacion"), true}};
    // Imgcer and Lblfis are hidden for any kept relation, and the stored names are added without
    // duplicates: a stored FraEnvio gives three, a stored Imgcer still two.
    QStringList ocultos{QStringLiteral("Imgcer"), QStringLiteral("Lblfis")};
    const QSettings ini(propiedadesRelacion(modelo, tipo), QSettings::IniFormat);
    // If the ini is missing the relation still opens, with its text but without captions; Origen
    // is then absent and button 2 is turned off below.
    for (const char *r : kRotulos)
        if (ini.contains(QLatin1String(r)))
            p.insert(QLatin1String(r), ini.value(QLatin1String(r)).toString());
    for (const QString &o : ini.value(QStringLiteral("Ocultos")).toStringList())
        if (!ocultos.contains(o))
            ocultos << o;
    p.insert(QStringLiteral("Ocultos"), ocultos);
    // The AEAT file is viewed only when the run named one.
    if (p.value(QStringLiteral("Origen")).toString().isEmpty())
        p.insert(QStringLiteral("BotonesApagados"), QVariantList{2});
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"), p);
    return true;
}

}
