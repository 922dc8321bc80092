#pragma once
// What the importers of declared parties share: the name split, the amount of
// an AEAT file, the placeholder row and the reading of a filing file.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace Importacion {

// A field of a filing file that cannot be read (an amount that is not digits).
class ErrorFormato : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a name as the AEAT files hold it (surnames first). An entity's NIF
// (identification type "9") keeps the whole name, untrimmed, as first surname.
void SeparaApellidosNombre(QString &ape1, QString &ape2, QString &nombre, const QString &completo, const QString &nif);

// An amount field: the last two digits are the cents, a leading "N" makes it
// negative, leading zeros and blanks are ignored. Read digit by digit, so the
// workstation's locale plays no part. Throws ErrorFormato on anything else.
double ConvierteImporte(const QString &importe);

// Deletes the company's placeholder row (party code 999999) of the model
// ("180", "190", "193" or "347") for the fiscal year and the application.
// The number of rows deleted; any other model is refused (std::invalid_argument).
int BorraDeclaradoFicticio(const QString &modelo, long empresa);

// The lines of a filing file read as windows-1252, without their line ends
// (CR LF, LF or CR); a last empty line is dropped. False, with the message to
// show in *error, when the file does not exist or cannot be read.
bool LeeFichero(const QString &ruta, QStringList &lineas, QString *error);

// The records of the model (type 2, "2347" for the 347) of a filing file after
// its declarant record: each 500 characters long, blanks before it aside, and at
// least one; no line holds a NUL. Lines of other kinds are left to the importer.
// A lone CR that split a record leaves a record of the wrong length. False, with
// the message to show (naming the record by its number in the file), when not.
bool CompruebaRegistros(const QStringList &lineas, const QString &modelo, QString *error);

// Runs the saves of one import in one transaction of the program's connections
// (models, origin and the address book): everything is saved, or nothing when a
// save is refused, and then the message says so. True when it was committed.
bool GrabaTodo(const std::function<void()> &graba);

// The text of positions desde..desde+ancho-1 (1-based) of a record; the part
// past its end is empty.
QString Campo(const QString &registro, int desde, int ancho);

}
