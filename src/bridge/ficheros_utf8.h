#pragma once
// UTF-8 files the exchanges with the agency's web services write, and the
// %-escape decoding of their answer files.

#include <QByteArray>
#include <QString>

namespace ModComCOFI {

// Opens the file for appending bytes (created when missing, its contents kept)
// and gives its number. A path that cannot be opened throws QvaRCom::ErrorFichero.
int AbreFicheroAnadir(const QString &ruta);
// Appends the text as UTF-8 without a byte-order mark, with CR LF when asked.
// An unknown file number or a failed write throws QvaRCom::ErrorFichero.
void EscribeUtf8(int fichero, const QString &texto, bool finLinea);
// Closes a file of AbreFicheroAnadir; an unknown number is ignored.
void CierraFichero(int fichero);

// The text with its %XX escapes decoded as UTF-8: the text is taken in the ANSI
// code page, each "%" and the two characters after it become one byte (the value
// of their leading hexadecimal digits; 0 when the first is none), "+" stays.
QString DecodificaUrl(const QString &texto);
// The first count bytes decoded as UTF-8 (malformed sequences do not stop it).
QString Utf8ACadena(const QByteArray &bytes, int cuenta);

}
