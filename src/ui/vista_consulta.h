#pragma once
// The query grid viewer without widgets: the column list of the footer sums,
// the sums themselves and the display rules of the accumulation mode.

#include "data/recordset.h"

#include <QList>
#include <QString>

namespace VistaConsulta {

// Column numbers of ColSum: the text before each comma, kept when numeric
// (blanks around it allowed); at most 30.
QList<int> ColumnasSuma(const QString &colSum);

// Sums of the listed columns over every row (Null and empty count 0). In the
// accumulation mode only the rows whose field "Mat" holds "999" count.
QList<double> Sumas(const Recordset &rs, const QList<int> &columnas, bool acumulado);

// Accumulation mode: the row style ("Totope" for "998", "Totemp" for "999",
// else "Normal") and the display texts of columns 1 and 2.
QString EstiloFila(const QString &mat);
QString TextoColumna1(const QString &valor);
QString TextoColumna2(const QString &valor);

// Statement of the viewer: "EXEC name" names a registered procedure.
bool EsProcedimiento(const QString &sql, QString *nombre = nullptr);

}
