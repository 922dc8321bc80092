#pragma once
// The AEAT files of the models, written from layout tables: every field of a
// record or page is one row (position, width, type, source) formatted by
// QvaRCom::FormateaCampo. Two shapes: the tagged one-line frame of the
// self-assessment returns (no line end) and the 500-character records of the
// informative statements and the 340 books (each followed by CR LF). Both are
// written in windows-1252.

#include "data/valor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace FicheroAeat {

// One field of a layout. tipo is a letter of the field formatter ("C" text,
// "N" signed whole number, "S" unsigned, "D" amount with the sign in its first
// position, "I" amount with a sign position of its own, "F" tax identifier), "P"
// an amount without sign (written as "D"; a negative value is refused), or
// "K" a constant (fuente is its text, written as it stands) or "X" the value's
// text as it stands (its width is the value's when ancho is 0). "D" and "I" take
// their width from enteros and decimales.
struct Campo {
    int posicion = 0;     // first position, 1-based within the record or page
    int ancho = 0;
    QString tipo;
    QString fuente;       // name of the value, or the constant's text
    int enteros = 0;
    int decimales = 0;
};
using Diseno = QList<Campo>;

// The rows of a table, by type.
Campo Constante(int posicion, const QString &texto);
Campo Blancos(int posicion, int ancho);
Campo Texto(int posicion, int ancho, const QString &fuente);                          // C
Campo Numero(int posicion, int ancho, const QString &fuente);                         // N
Campo Digitos(int posicion, int ancho, const QString &fuente);                        // S
Campo Importe(int posicion, int enteros, int decimales, const QString &fuente);       // D
Campo ImporteConSigno(int posicion, int enteros, int decimales, const QString &fuente);   // I
Campo ImporteSinSigno(int posicion, int enteros, int decimales, const QString &fuente);   // P
Campo Nif(int posicion, int ancho, const QString &fuente);                            // F
Campo TalCual(int posicion, int ancho, const QString &fuente);                        // X

// A negative amount for a field whose design has no sign: the return is not
// written (never its absolute value). casilla is the row's source name; campo,
// when given, says in the user's words which field of which line it is
// ("Declarado 12345678Z, importe en metálico (posiciones 101-115)").
class ErrorImporteNegativo : public ErrorArgumento {
public:
    ErrorImporteNegativo(const QString &casilla, double importe, const QString &campo = QString());
    const QString &casilla() const { return casilla_; }
    double importe() const { return importe_; }

private:
    QString casilla_;
    double importe_;
};

// The values of a record by name (a name it does not hold gives Null).
using Fuente = std::function<Valor(const QString &nombre)>;
Fuente DeValores(const QHash<QString, Valor> &valores);

// A layout whose rows carry how their value is got from the data of the record
// (a constant or blank row has none): position, width, type and source in one
// table. Composed as Compone does, with the same checks.
template <class T>
struct CampoDe {
    Campo campo;
    std::function<Valor(const T &)> valor;
};
template <class T>
using DisenoDe = QList<CampoDe<T>>;
template <class T>
CampoDe<T> De(const Campo &campo, std::function<Valor(const T &)> valor = {})
{
    return CampoDe<T>{campo, std::move(valor)};
}

// The record of a layout: each field at its position, in the order of the table,
// gaps between fields filled with blanks and, when longitud > 0, blanks up to
// that length. A field that starts before the end of the previous one, comes out
// of the formatter longer or shorter than its width, or ends beyond longitud is
// a fault of the layout: ErrorArgumento naming it. A value the formatter refuses
// throws the formatter's error.
QString Compone(const Diseno &diseno, const Fuente &fuente, int longitud = 0);
template <class T>
QString Compone(const DisenoDe<T> &diseno, const T &datos, int longitud = 0)
{
    Diseno d;
    QHash<QString, Valor> valores;
    d.reserve(diseno.size());
    for (qsizetype i = 0; i < diseno.size(); ++i) {
        Campo c = diseno.at(i).campo;
        if (diseno.at(i).valor) {
            // Each row its own value, whatever names the rows share.
            c.fuente += QLatin1Char('#') + QString::number(i + 1);
            valores.insert(c.fuente, diseno.at(i).valor(datos));
        }
        d << c;
    }
    return Compone(d, DeValores(valores), longitud);
}

// --- 500-character records ----------------------------------------------------
constexpr int kLongitudRegistro = 500;
// The record of 500 characters; its text fields ("C") go as QvaRCom's "T": upper
// case, without accents or special characters; its tax identifiers ("F") in upper case.
QString Registro(const Diseno &diseno, const Fuente &fuente);
// The one writer of the AEAT files (the records, the frames, the 340 books): the bytes
// replacing the file; false when it cannot be written. It writes under a temporary name
// of the file's folder and renames it over the file once complete, so that a run killed
// half-way never leaves part of a file under its name (the earlier file stays, or there
// is none), and the file is the user's alone from its creation (0600, whatever the mask).
bool EscribeFichero(const QString &ruta, const QByteArray &bytes);
// The records, each followed by CR LF, replacing the file (EscribeFichero).
bool EscribeRegistros(const QString &ruta, const QStringList &registros);
// For the tests: called once the writer has written half of the file, before the rest.
void PonPausaEscritura(std::function<void()> pausa);
// Positions 1 to 135 of the declarant record (type 1) of a statement: "1" and the
// model, "ano" (S 4), "nif", "nombre" (C 40), the support "T", "telefono" (S 9),
// "contacto" (C 40), the declaration's number (the model and ten zeros),
// "complementaria" and "sustitutiva" (C 1) and "anterior" (S 13).
Diseno CabeceraDeclarante(const QString &modelo);
// The leading number of a text, its blanks ignored (its first 18 digits); 0 when
// it does not start with a digit.
qint64 NumeroInicial(const QString &texto);

// --- The tagged frame -----------------------------------------------------------
// The software developer's tax identification number (AUX positions 101 to 109):
// key NifDesarrollador of section [Aeat] of aeat.ini in the data folder; missing,
// unreadable or not nine letters and digits, the build's default (B00000000).
QString NifDesarrollador();
QString NifDesarrolladorDefecto();

class Trama {
public:
    // Opens the frame: "<T" + model + "0" + year + period + "0000>".
    Trama(const QString &modelo, int ano, const QString &periodo);
    // "<AUX>", 70 blanks, the program version (C 4), 4 blanks, the developer's tax
    // id (C 9), 213 blanks, "</AUX>": 311 characters.
    void Auxiliar(const QString &version, const QString &nifDesarrollador = NifDesarrollador());
    // A page as its layout writes it (its own opening and closing tags inside).
    void Anade(const QString &pagina);
    // A page from its content: "<T" + model + "0" + page + "000>", the content, "</T" ... ">".
    void Pagina(const QString &pagina, const QString &contenido);
    // The whole frame with its closing tag: "</T" + model + "0" + year + period + "0000>",
    // and CR LF after it for the designs whose frame ends so (111, 115, the 303 of 2020).
    QString Completa(bool finDeRegistro = false) const;

    static QString EtiquetaPagina(const QString &modelo, const QString &pagina, bool cierre);

private:
    QString modelo_;
    QString clave_;     // year + period
    QString cuerpo_;
};
// The frame as it stands (with the line end Completa put, if any), replacing the
// file (EscribeFichero); false when it cannot be written.
bool EscribeTrama(const QString &ruta, const QString &trama);

}
