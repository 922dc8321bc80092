#pragma once
// Help documents installed beside the program: shown in the help window at an
// optional "#anchor", or with the desktop's program when that window cannot show
// them; a missing one is reported with the supplier to ask.

#include <QString>

namespace ModPdf {

// The document's path: the name up to its last "#" (the whole name without one).
QString RutaDocumento(const QString &nomPdf);
// Opens the document (path, optionally "#" and an anchor).
void AbrePdf(const QString &nomPdf);
// True when the document's file is there; otherwise says it is missing, with the
// supplier to ask.
bool ExisteAyuda(const QString &nomPdf);
// The accounting manual of the program folder.
QString ManualContabilidad();
void AbreManualContabilidad();
// The help documents of the windows that name them, for the build's fiscal year.
QString Ayuda180();
QString Ayuda184();
QString AyudaDatosEconomicosInmueble();
QString AyudaUsosInmueble();

}
