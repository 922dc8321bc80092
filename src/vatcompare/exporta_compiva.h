#pragma once
// The spreadsheet export of the VAT comparison: both pages, as shown, into a
// workbook of two sheets ("Iva Devengado", "Iva Deducible") saved in the family
// folder as "Comprobacion_Modelo_" + fiscal year + ".xlsx", then opened with the
// desktop's program for it.

#include <QString>
#include <functional>

class ComparacionIva;
struct lxw_workbook;

namespace ExportaCompIva {

// The export; gives the path saved, or the empty text after saying why nothing was.
// abrir: open the saved file.
QString ExportaComprobacion(const ComparacionIva &c, bool abrir = true);

// Builds one workbook into the path given and saves it; the library's error code.
using ConstruyeLibro = std::function<int(const QString &ruta)>;
// Saves under the base name, or, while that file cannot be created, under the base
// name followed by 1, 2 ... 255; gives the name saved under ("" when none was).
QString GuardaLibro(const QString &carpeta, const QString &base, const ConstruyeLibro &construye);

// The folder and the base name.
QString Carpeta();
QString NombreBase();

}
