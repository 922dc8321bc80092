#pragma once
// The spreadsheet export of the checking windows: one sheet of text cells,
// merged ranges, bold cells, whole rows centred or aligned right and the columns
// fitted to their contents, saved as an .xlsx workbook (libxlsxwriter).

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace HojaCalculo {

enum Alineacion { Centro = 1, Derecha = 2 };

struct Hoja {
    QString nombre;                          // the sheet's name
    QMap<QString, QString> celdas;           // "A1" -> text
    QList<QPair<QString, QString>> combinadas;   // first and last cell of a merged range
    QSet<QString> negritas;                  // cells in bold
    QMap<int, Alineacion> filas;             // row number (from 1) -> alignment of the whole row
};

// Writes the workbook (the sheet first and active) to ruta, replacing it. False
// with the library's reason in error when it could not be written.
bool Guarda(const Hoja &hoja, const QString &ruta, QString &error);

// Row (from 1) and column (from 0) of a cell name such as "AB12".
bool Posicion(const QString &celda, int &fila, int &columna);

}
