#pragma once
// Caret arithmetic of the text-file viewer. The text is rows separated by CR LF;
// an offset counts every character, each CR LF as two; rows and columns from 1.

#include <QString>

namespace TextoFichero {

struct FilaColumna { int fila = 1; int columna = 1; };

// Row and column of the caret after the given text.
FilaColumna Posicion(const QString &textoAntes);
// Offset of a column of a row: the rows before it, each with its CR LF, plus the
// column minus 1; row 1 or lower is column minus 1; a row beyond the last is 0.
int OffsetColumna(const QString &texto, int fila, int columna);
// Offset of the start of a row; a row beyond the last is 0.
int OffsetFila(const QString &texto, int fila);

// The editor keeps one character per line break: conversion between its
// positions and the offsets of the text with CR LF.
int DesdeEditor(const QString &textoEditor, int posicion);
int AEditor(const QString &texto, int offset);

}
