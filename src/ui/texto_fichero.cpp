/*
 * Converts between caret offsets, row and column pairs and editor positions by counting the line
 * breaks before the caret.
 */
#include "ui/texto_fichero.h"

#include <QStringList>

namespace TextoFichero {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// For "ab\r\ncd" the last break is at 2 and the size is 6, so the caret is at row 2, column 1 + 6
// - 2 - 2 = 3.
FilaColumna Posicion(const QString &textoAntes)
{
    FilaColumna p;
    p.fila = 1 + int(textoAntes.count(kCrLf));
    const int ultimo = int(textoAntes.lastIndexOf(kCrLf));
    p.columna = 1 + (ultimo < 0 ? int(textoAntes.size()) : int(textoAntes.size()) - ultimo - 2);
    return p;
}

int OffsetFila(const QString &texto, int fila)
{
    const QStringList filas = texto.split(kCrLf);
    if (fila > filas.size()) return 0;
    int off = 0;
    for (int i = 0; i < fila - 1; ++i)
        off += int(filas.at(i).size()) + 2;
    return off;
}

// The column is not checked against the length of the row.
int OffsetColumna(const QString &texto, int fila, int columna)
{
    if (fila <= 1) return columna - 1;
    const int filas = int(texto.count(kCrLf)) + 1;
    if (fila > filas) return 0;
    return OffsetFila(texto, fila) + columna - 1;
}

// In "ab\ncd", position 3 has one break before it and becomes offset 4; out-of-range positions are
// clamped first.
int DesdeEditor(const QString &textoEditor, int posicion)
{
    posicion = qBound(0, posicion, int(textoEditor.size()));
    return posicion + int(textoEditor.left(posicion).count(QLatin1Char('\n')));
}

int AEditor(const QString &texto, int offset)
{
    offset = qBound(0, offset, int(texto.size()));
    const QString antes = texto.left(offset);
    int pos = offset - int(antes.count(kCrLf));
    // An offset between CR and LF stands at the end of that row.
    if (antes.endsWith(QLatin1Char('\r')) && offset < texto.size() && texto.at(offset) == QLatin1Char('\n'))
        pos -= 1;
    return pos;
}

}
