/*
 * Finds the help PDFs and opens them. The path builders only compose a name from the program's
 * folders and the fiscal year; ExisteAyuda checks the file and reports a missing one, and AbrePdf
 * goes through that check before anything is shown. The help window is tried first, and the
 * desktop's program takes over when the window is not registered or fails.
 */
#include "common/mod_pdf.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ModPdf {

namespace {

QString ano() { return QString::number(Edition::actual().ano()); }
QString app() { return Mmain::Valores().RutaApp; }
QString junto(const QString &base, const QString &resto) { return QDir(Rutas::Mapea(base)).filePath(resto); }

}

QString RutaDocumento(const QString &nomPdf)
{
    // Cuts at the last "#", so "Usos.pdf#tabla" gives "Usos.pdf".
    const qsizetype i = nomPdf.lastIndexOf(QLatin1Char('#'));
    return i < 0 ? nomPdf : nomPdf.left(i);
}

bool ExisteAyuda(const QString &nomPdf)
{
    const QString ruta = Rutas::Mapea(RutaDocumento(nomPdf));
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile())
        return true;
    interaccion().mensajeSistema(QStringLiteral("No existe el fichero de ayuda: \n\n") + nomPdf
                                     + QStringLiteral("\n\nConsulte con su distribuidor ") + Mmain::Valores().NomProveedor,
                                 ComunI::TituloDefecto(), ComunI::vbInformation);
    return false;
}

void AbrePdf(const QString &nomPdf)
{
    if (!ExisteAyuda(nomPdf))
        return;
    // From here the path without the anchor is what the desktop's program gets; the help window
    // receives nomPdf whole, since it needs the anchor to find its place.
    const QString ruta = Rutas::Mapea(RutaDocumento(nomPdf));
    if (!AccionesPrincipal::Registrada(QStringLiteral("FrmAyuda"))) {
        Mutilidades::AbreDocumento(ruta, 1);
        return;
    }
    Mmain::Progreso(true, QStringLiteral("Abriendo Pdf...."));
    try {
        AccionesPrincipal::Ejecuta(QStringLiteral("FrmAyuda"), {{QStringLiteral("NomPdf"), nomPdf}});
    } catch (const std::exception &) {
        // The progress notice is closed on this path too, before the fallback, or it would stay up
        // after the window failed.
        Mmain::Progreso(false, QString());
        Mutilidades::AbreDocumento(ruta, 1);
        return;
    }
    Mmain::Progreso(false, QString());
}

QString ManualContabilidad() { return junto(app(), QStringLiteral("Ayucon/ManualConta10.pdf")); }
void AbreManualContabilidad() { AbrePdf(ManualContabilidad()); }

QString Ayuda180()
{
    return junto(QCoreApplication::applicationDirPath(), QStringLiteral("ayuda180_") + ano() + QStringLiteral(".pdf"));
}

QString Ayuda184()
{
    return junto(QCoreApplication::applicationDirPath(), QStringLiteral("ayuda184") + ano() + QStringLiteral(".pdf"));
}

QString AyudaDatosEconomicosInmueble()
{
    // Application "O" keeps its documents in folders of its own. The base differs from
    // AyudaUsosInmueble, which has no "qvKex" or "qvCon" level.
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    return junto(app(), (kex ? QStringLiteral("qvKex/Ayukex/") : QStringLiteral("qvCon/Ayucon/"))
                            + QStringLiteral("Ayuda_datos_economicos_inmueble_") + ano() + QStringLiteral(".pdf"));
}

QString AyudaUsosInmueble()
{
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    return junto(app(), (kex ? QStringLiteral("Ayukex/") : QStringLiteral("Ayucon/")) + QStringLiteral("Usos_") + ano()
                            + QStringLiteral(".pdf"));
}

}
