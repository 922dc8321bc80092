#pragma once
// The agency's draft of a return written to an AEAT file: the pre-declaration
// form page opened with the file (349), or a local page that posts the file's
// first line to the agency's draft service (111).

#include <QString>

namespace BorradorAeat {

// The pre-declaration form of the model with the file: "/es13/h/iemodeld.html"
// with "mop=3" + model + "0&pdc=1&fic=" + path on the electronic office.
QString DireccionPredeclaracion(const QString &modelo, const QString &fichero);
// The first line of the file, trimmed, without line ends; empty when it cannot be read.
QString TextoFichero(const QString &fichero);
// The page that posts the 111 frame to the draft service (values escaped).
QString Pagina111(const QString &modelo, const QString &texto);

}
