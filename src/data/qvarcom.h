#pragma once
// General value routines: null-safe readers, rounding, month and period dates,
// value lists, text routines and the fixed-width field formatter of the AEAT files.
// They keep no state.

#include "data/valor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <exception>

namespace QvaRCom {

// A file that cannot be read whole (missing, unreadable or empty).
class ErrorFichero : public std::exception {
public:
    ErrorFichero(int numero, QString mensaje)
        : numero_(numero), msg_(std::move(mensaje)), utf8_(msg_.toUtf8()) {}
    int numero() const { return numero_; }
    const QString &mensaje() const { return msg_; }
    const char *what() const noexcept override { return utf8_.constData(); }
private:
    int numero_;
    QString msg_;
    QByteArray utf8_;
};

// The date that stands for "no date": 30/12/1899.
QDate FechaCero();
// True for the zero date, an invalid date or any date of 1900 or earlier.
bool EsFechaCero(const QDate &d);

// Null gives ""; any other value its text in the regional form.
QString NuloACadena(const Valor &v);
// Null, Empty and "" give 0; anything else comes back unchanged.
Valor NuloACero(const Valor &v);
// The zero date for Null, "", "0:00:00", 31/12/1899 and any date up to 1900;
// otherwise the value as a date. Reads QDate, QDateTime, "YYYY-MM-DD[ HH:MM:SS]"
// and "dd/mm/yyyy[ HH:MM:SS]"; any other text throws ErrorTipo.
QDate NuloAFecha(const Valor &v);

// Half away from zero: sign × Int(|v| × 10^d + 0.5 + 0.0000001) / 10^d.
// Null stays Null, Empty gives 0, a non-numeric text throws ErrorTipo.
Valor Redondea(const Valor &v, int decimales);
double Redondea(double v, int decimales);
// Int(v × 10^d + 0.0000001) / 10^d (negative values go to the next lower step).
double Trunca(const Valor &v, int decimales);

QDate PrimerDiaMes(const QDate &d);
QDate UltimoDiaMes(const QDate &d);

// Growable list of values at positions 1 to n; position 0 exists once the list
// has been dimensioned and is never used.
class ListaValores {
public:
    bool dimensionada() const { return !v_.isEmpty(); }
    int limiteSuperior() const { return int(v_.size()) - 1; }   // -1 when never dimensioned
    const Valor &operator[](int pos) const { return v_.at(pos); }
    Valor &operator[](int pos) { return v_[pos]; }
private:
    friend void AnadeElemento(ListaValores &lista, const Valor &valor);
    QList<Valor> v_;
};

void AnadeElemento(ListaValores &lista, const Valor &valor);
// First position 1..n equal to the value (run-time equality); 0 when absent.
qint16 BuscaElemento(const ListaValores &lista, const Valor &valor);
// Upper bound n; -1 when the list was never dimensioned.
qint16 NumElementos(const ListaValores &lista);

// 1-based position of the last occurrence (case-sensitive), 0 when absent;
// an empty text sought gives the length of the text.
int UltimaPosicion(const QString &texto, const QString &buscado);
// Trims blanks at both ends and collapses inner runs of blanks; the cleaned text
// is written back into the value and returned.
QString QuitaEspaciosDobles(Valor &v);
QString QuitaEspaciosDobles(const Valor &v);   // no write-back
// The first n characters of the text, a surrogate pair (an emoji) counting as
// one character and never cut in half.
QString Corta(const QString &texto, int n);
// The text with every half of a surrogate pair that has no other half replaced
// by U+FFFD.
QString SinSurrogadosSueltos(const QString &texto);
// The whole file, read as windows-1252. Throws ErrorFichero when the file is
// missing, unreadable or empty.
QString LeeFicheroTexto(const QString &ruta);

// Invariant text of a number: digits, a point, no thousands separators, no
// exponent, at most 15 significant digits. No leading blank.
QString TextoNumero(double d);

// First (inicio) or last day of a period; the zero date for a period outside
// the table. The monthly flag wins over the model; only "202" changes the quarters.
QDate FechaPeriodo(int periodo, int ano, bool inicio, const QString &modelo, bool mensual);
// The period due for filing at a date. Monthly mode reads "today" (hoy).
int PeriodoActual(const QDate &fecha, int ano, bool mensual, const QString &modelo,
                  const QDate &hoy = QDate::currentDate());
// Period as shown: "1T" quarter, "01" month, "0A" annual, "1P" payment period of 202.
QString TextoPeriodo(int periodo, const QString &mensu);

// One fixed-width AEAT field. Types (case-sensitive): "C" text, "T" text of the
// 500-character records of the informative returns (TextoRegistroInformativo, then
// as "C"), "N" signed whole number, "S" unsigned whole number, "D" amount with the
// sign in the first integer position, "I" amount with a sign position of its own,
// "F" tax identifier; any other type gives "". "C", "T" and "F" write the cleaned
// text back into the value, "D" and "I" the rounded amount. Every field is exactly
// its width in windows-1252 bytes: control characters become blanks and a character
// the code page cannot hold becomes its letter without accent where it has one,
// else a blank, one character each. A number that does not fit throws
// ErrorArgumento; a non-numeric text for "N", "S", "D" or "I" throws ErrorTipo.
QString FormateaCampo(Valor &valor, const QString &tipo, int ancho, int enteros, int decimales);
// The text as the 500-character records want it: upper case, accented vowels and
// other letters with marks without them, "Ñ" and "Ç" kept, the printable ASCII
// signs kept and every other character (dashes, quotes, symbols) a blank.
QString TextoRegistroInformativo(const QString &texto);
// Same, for a value the caller does not keep (no write-back).
QString FormateaCampo(const Valor &valor, const QString &tipo, int ancho, int enteros, int decimales);

}
