#pragma once
// The 303 file viewer's reading of a file's record: the tagged frame of the
// agency's designs that the file writer follows (2018 to 2020; 2021 periods 1T,
// 2T, 01 to 06; 2021 periods 3T, 4T, 07 to 12), page by page, and the older
// fixed-position layout of model 303 (one line in which each box stands at a
// fixed position and width). Each layout is one table (page, position, length,
// box, label, kind, list, control of the window, group); the decoders turn a
// field into what the window shows. Read only. Also the listing of the 303 files
// of a folder and the reading of a file's record.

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
// Marca: "X" or blank, as the current designs mark a complementary return.
enum class Lista { Ninguna, TipoDeclaracion, DevolucionMensual, SiNo, FormaPago, Marca };

struct CampoVisor {
    int posicion = 0;   // 1-based, inside its page
    int longitud = 0;
    QString casilla;    // the box of the return ("01"), empty for the identification fields
    QString etiqueta;   // what the field is, as the window labels it
    Clase clase = Clase::Texto;
    Lista lista = Lista::Ninguna;
    QString control;    // the window's box that shows it
    QString pagina;     // the frame's page ("01", "03"); empty: the whole record
    QString grupo;      // the window's group that holds it
};

// The layouts a record can follow.
enum class Formato {
    Antiguo,          // the older fixed-position line
    Diseno2020,       // frame of 2018 to 2020 (page 01 of 1,442 positions)
    Diseno2021,       // 2021, periods 1T, 2T, 01 to 06 (box 61)
    Diseno2021Segundo // 2021, periods 3T, 4T, 07 to 12 (boxes 120 to 124)
};
// The layout of a record: a frame by the length of its page 01 and, in 2021, by its period.
Formato FormatoDe(const QString &registro);
// "Diseño de 2021 (1T, 2T, 01 a 06)" and the like, for the window's heading.
QString NombreFormato(Formato f);

// The fields read, in the order of the layout (the older one without argument).
const QList<CampoVisor> &Diseno(Formato f = Formato::Antiguo);
// The page of a frame, both tags included; empty when the frame lacks it.
QString Pagina(const QString &registro, const QString &pagina);
// The characters a field reads: from its page, or from the whole record.
QString Fuente(const CampoVisor &c, const QString &registro);
// The amount of an amount field (two decimals, the sign position first).
double ImporteDe(const CampoVisor &c, const QString &registro);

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
QString TextoMarca(const QString &codigo);             // "X" yes, blank no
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

// The last line of a text file (windows-1252; a line ends at CR LF or a lone CR).
// existe says whether the file was there; a missing file gives an empty record.
QString LeeRegistro(const QString &ruta, bool *existe = nullptr);

}
