#pragma once
// Settings files read and written one key at a time, the way the system's
// private-profile routines do: sections and keys without regard to letter
// case, blanks and tabs trimmed (and one pair of enclosing quotes dropped from a
// value), lines that start with ';' are comments, windows-1252 text, CR LF on
// the lines written (a file an editor saved as UTF-8 with its byte-order mark is read
// as that text, and written back in windows-1252). The writer puts a value in quotes when it begins or ends
// with a blank or a tab or is itself enclosed in quotes, so it reads back exactly.
// Windows paths are mapped through Rutas::Mapea.

#include "data/valor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

// A run-time failure of the INI routines, raised again to the caller.
class ErrorIni : public std::exception {
public:
    ErrorIni(qint32 numero, QString origen, QString descripcion, QString ayuda)
        : numero_(numero), origen_(std::move(origen)), descripcion_(std::move(descripcion)),
          ayuda_(std::move(ayuda)), utf8_((origen_ + QStringLiteral(": ") + descripcion_).toUtf8()) {}

    qint32 numero() const { return numero_; }
    const QString &origen() const { return origen_; }
    const QString &descripcion() const { return descripcion_; }
    const QString &ayuda() const { return ayuda_; }   // the failure's own description
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    qint32 numero_;
    QString origen_;
    QString descripcion_;
    QString ayuda_;
    QByteArray utf8_;
};

namespace FicIni {

// Longest value returned: the reader's buffer of 3,072 characters less its end mark.
constexpr int kLargoMaximo = 3071;

// The key's value, or the empty text when the file, section or key is missing.
// Throws ErrorIni when the file exists but cannot be read.
QString LeerValorIni(const QString &seccion, const QString &clave, const QString &ruta);

// The first position (from 0) of a character a value cannot keep in the file (a line
// break, or one outside windows-1252), to say why a write is refused; -1 when none.
qsizetype PosicionNoGrabable(const QString &texto);

// The sections in which the key is written (an empty name: before any section), for
// saying why a file written by hand was not read; empty when the file is missing.
QStringList SeccionesDeClave(const QString &clave, const QString &ruta);

// Writes the key, creating the file, the section or the key. False when the
// write was refused (file or folder not writable, missing folder) and when what
// was asked could not be read back as given: a line break or a character outside
// windows-1252 anywhere, a section holding "]" or with blanks at an end, a key
// that is blank, holds "=", starts with "[" or ";" or has blanks at an end.
// Throws ErrorIni when the existing file cannot be read, since its other lines
// could not be kept.
bool GrabarValorIni(const Valor &seccion, const QString &clave, const QString &valor,
                    const QString &ruta);

// The same, for files that hold scrambled passwords: the file is left readable
// and writable by its owner only (mode 0600).
bool GrabarValorIniPrivado(const Valor &seccion, const QString &clave, const QString &valor,
                           const QString &ruta);

}
