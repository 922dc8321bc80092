#pragma once
// What the importers of declared parties share: the name split, the amount of
// an AEAT file, the placeholder row and the reading of a filing file.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

class Recordset;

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

// Opens last year's rows of the model (the query on the models' connection);
// false, with "No existen datos para importar en el modelo del año anterior.",
// when there are none.
bool AbreAnterior(Recordset &rs, const QString &sql, const QVariantList &parametros);

// --- Filing files: one reader of the 500-character records ----------------------

// Whether the declarant record begins with "1", the model, the year and the NIF
// (17 characters; a NIF of another length never matches).
bool CabeceraDe(const QString &primera, const QString &modelo, int ano, const QString &nif);

// Reads the file (LeeFichero), checks its declarant record with `cabeceraValida`
// and its records of the model (CompruebaRegistros). False, with the message
// shown ("El fichero de importación no es válido." for a declarant record
// refused), when not.
bool AbreFichero(const QString &ruta, const QString &modelo, const std::function<bool(const QString &)> &cabeceraValida,
                 QStringList &lineas);

// Hands each record of the model after the declarant's (type "2" + model, blanks
// around it trimmed) to `registro`, in file order. A std::exception it throws
// stops the reading: the message names the line (1-based) and what was wrong and
// says that nothing was imported, and the answer is false.
bool RecorreRegistros(const QStringList &lineas, const QString &modelo, const std::function<void(const QString &)> &registro);

// A number field: every position present and a digit; ErrorFormato naming the
// position otherwise.
int Entero(const QString &registro, int desde, int ancho);
// An amount field (ConvierteImporte) with every position present; a field with a
// sign position drops a blank there first. ErrorFormato naming the position otherwise.
double Importe(const QString &registro, int desde, int ancho, bool signo);

// The table of a record kind: where each field of the record class lies.
template <class R>
struct PosTexto {
    QString R::*campo;
    int desde, ancho;
};
template <class R>
struct PosEntero {
    int R::*campo;
    int desde, ancho;
};
template <class R>
struct PosImporte {
    double R::*campo;
    int desde, ancho;
    bool signo;
};
// A text column of a stored row and the member it goes to, cut to `largo`
// characters (0: whole).
template <class R>
struct ColTexto {
    QString R::*campo;
    const char *columna;
    int largo;
};

template <class R, std::size_t N>
void Lee(R &r, const QString &registro, const PosTexto<R> (&tabla)[N])
{
    for (const auto &c : tabla)
        r.*c.campo = Campo(registro, c.desde, c.ancho);
}
template <class R, std::size_t N>
void Lee(R &r, const QString &registro, const PosEntero<R> (&tabla)[N])
{
    for (const auto &c : tabla)
        r.*c.campo = Entero(registro, c.desde, c.ancho);
}
template <class R, std::size_t N>
void Lee(R &r, const QString &registro, const PosImporte<R> (&tabla)[N])
{
    for (const auto &c : tabla)
        r.*c.campo = Importe(registro, c.desde, c.ancho, c.signo);
}

// The text of a column of the current row ('' for Null).
QString TextoColumna(const Recordset &rs, const char *columna);
template <class R, std::size_t N>
void Copia(R &r, const Recordset &rs, const ColTexto<R> (&tabla)[N])
{
    for (const auto &c : tabla) {
        const QString t = TextoColumna(rs, c.columna);
        r.*c.campo = c.largo > 0 ? t.left(c.largo) : t;
    }
}

// A row that repeats the key of the row before it (rows come ordered by it): the
// key is remembered for the next one. `anterior` starts as the key of empty fields.
bool RepiteClave(QString &anterior, const QStringList &clave);
QString Clave(const QStringList &campos);

// Saves the rows in order, all or none (GrabaTodo), `antes` run on each row (with
// its index) before it is saved; with a row saved and a company given, its
// placeholder row of the model goes with them.
template <class R>
bool GrabaFilas(std::vector<R> &filas, const QString &modelo, long empFicticio,
                const std::function<void(R &, std::size_t)> &antes = {})
{
    return GrabaTodo([&] {
        for (std::size_t i = 0; i < filas.size(); ++i) {
            if (antes)
                antes(filas[i], i);
            filas[i].GrabarMod(false);
        }
        if (empFicticio != 0 && !filas.empty())
            BorraDeclaradoFicticio(modelo, empFicticio);
    });
}

}
