#pragma once
// The 303 file viewer's reading of files in the older fixed-position layout of
// model 303: one line in which each box of the return stands at a fixed
// position and width. The layout is one table (position, length, box, label,
// kind, list, control of the window); the decoders turn a field into what the
// window shows. Read only: nothing writes this layout. Also the listing of the
// 303 files of a folder and the reading of a file's record.

#include <QList>
#include <QString>
#include <QStringList>

namespace VerFic303 {

enum class Clase {
    Texto,     // the characters as they stand
    Codigo,    // one character through a list
    Importe,   // sign position ("N" negative) and digits with two implied decimals
    Fecha,     // day (2), month name (10), year (4)
};
enum class Lista { Ninguna, TipoDeclaracion, DevolucionMensual, SiNo, FormaPago };

struct CampoVisor {
    int posicion = 0;   // 1-based
    int longitud = 0;
    QString casilla;    // the box of the return ("01"), empty for the identification fields
    QString etiqueta;   // what the field is, as the window labels it
    Clase clase = Clase::Texto;
    Lista lista = Lista::Ninguna;
    QString control;    // the window's box that shows it
};

// The fields read, in the order of the layout.
const QList<CampoVisor> &Diseno();

// The characters of the field that the record holds (fewer at its end, none past it).
QString Extrae(const QString &registro, int posicion, int longitud);
// The amount of a field: with signo, the first character is the sign ("N"
// negative) and the next longitud - 1 characters the digits; without it the whole
// field is digits; a digit in the sign position is the number's first digit (the
// unsigned fields of the current design). Blanks are ignored, reading stops at the first character that
// cannot continue a number; nothing readable is 0. Divided by 10^decimales.
double ImporteCampo(const QString &registro, int decimales, int inicio, int longitud, bool signo);

// The texts of the code lists; a character outside the list gives an empty text.
QString TextoTipoDeclaracion(const QString &codigo);   // upper or lower case
QString TextoDevolucionMensual(const QString &codigo); // "1" and "2"
QString TextoSiNo(const QString &codigo);              // "1" and "0"
QString TextoFormaPago(const QString &codigo);
// Day, " de ", the ten characters of the month, " de ", the year.
QString TextoFecha(const QString &campo);

// What a text, code or date field shows (an amount shows ImporteCampo).
QString TextoCampo(const CampoVisor &c, const QString &registro);

// Period of the window's list: entry 0 "TODOS" gives "T" (every period), 1 to 4
// the quarter ("1T"), 5 to 16 the month ("01" to "12").
QString PeriodoElegido(int indice);
QStringList Periodos();   // the 17 entries of the list
// File pattern of the fiscal year, the chosen period and the application:
// year + "_303" [+ "_" + period + "_" + application] + "_*.txt".
QString PatronFicheros(int ano, int indicePeriodo, const QString &apli);
// The files of the folder that match the pattern (letter case aside), by name,
// whose 13th character upper-cased is the application.
QStringList ListaFicheros(const QString &carpeta, int ano, int indicePeriodo, const QString &apli);
// The program's own files follow the agency's current design: one tagged frame of
// pages ("<T30301000>" ... "</T30301000>", "<T30303000>" ...). Whether the record is
// one of the 2021 design (its page 01 of 1,464 positions).
bool EsDisenoVigente(const QString &registro);
// The record of the current design rewritten in the older layout, field by field
// (identification, the general-regime boxes, the additional information and the
// result), so that the window shows it with its own decoders; the record as it
// stands when it is not of the current design.
QString EnDisenoAntiguo(const QString &registro);

// The last line of a text file (windows-1252; a line ends at CR LF or a lone CR).
// existe says whether the file was there; a missing file gives an empty record.
QString LeeRegistro(const QString &ruta, bool *existe = nullptr);

}
