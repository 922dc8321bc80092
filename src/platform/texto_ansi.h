#pragma once
// Text files in the Windows ANSI code page (windows-1252). Characters the code
// page cannot hold are written as '?'.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextoAnsi {

QByteArray Codifica(const QString &texto);
QString Decodifica(const QByteArray &bytes);

// Code of one UTF-16 unit in the code page (63, '?', when it has none) and the
// character of a code 0..255. The five codes the code page leaves unassigned
// stand for the control characters of the same number, so every code has one.
int Codigo(QChar c);
QChar Caracter(int codigo);

// Whole file; *ok tells whether it could be read (a missing file is not).
QString LeeArchivo(const QString &ruta, bool *ok = nullptr);
// Writes the text exactly, with no line end added (tagged frames).
bool EscribeArchivo(const QString &ruta, const QString &texto);
// Each line followed by CR LF.
bool EscribeLineas(const QString &ruta, const QStringList &lineas);
// Appends to the file (creating it): the line and CR LF, or the text alone.
bool AnadeLinea(const QString &ruta, const QString &linea);
bool AnadeTexto(const QString &ruta, const QString &texto);

}
