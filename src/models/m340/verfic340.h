#pragma once
// The 340 file viewer's decoding of a record, field by field: one table of fields
// per panel of the window (caption, positions, how the field is shown), the readers
// of amounts and dates, and the captions of periods, books and operation keys. The
// viewer only reads; it never checks a line.

#include <QList>
#include <QString>

namespace VerFic340 {

enum class Clase {
    Texto,          // the characters as they stand
    Numero,         // digits, no decimals
    Importe,        // digits with two implied decimals
    ImporteSigno,   // sign position ("N" negative), then digits with two decimals
    Fecha,          // yyyymmdd shown as dd/mm/yyyy; empty when it reads as 0
    Soporte,        // "C: CD-ROM" or "T: TRANSMISIÓN TELEMÁTICA"
    TipoDeclaracion,
    Periodo,
    Libro,
    Operacion,
};

struct CampoVisor {
    QString etiqueta;
    int posicion = 0;   // 1-based
    int longitud = 0;
    Clase clase = Clase::Texto;
    QString control;    // the window's box
    QString apartado;   // the heading of the boxes it is shown with; empty: none
};

enum class Panel { Declarante, Comun, Emitidas, Recibidas, Intra };
const QList<CampoVisor> &Campos(Panel panel);

// The characters at the positions; what lies past the end of the line is empty.
QString Texto(const QString &linea, int posicion, int longitud);
// An amount as a text-to-number reading takes it: blanks ignored, reading stops at
// the first character that cannot continue a number, nothing readable is 0; divided
// by 10^decimales. With signo the first position is the sign.
double LeeImporte(const QString &linea, int posicion, int longitud, int decimales, bool signo);
// dd/mm/yyyy of an 8-character yyyymmdd field; empty when it reads as 0.
QString LeeFecha(const QString &linea, int posicion);
// "05 - Mayo", "2T - SEGUNDO TRIMESTRE"; empty for anything else.
QString TextoPeriodo(const QString &periodo);
// The operation key's description ("Operación Normal" for a blank key).
QString DescripcionOperacion(const QString &clave);
// The book's caption and the panel's heading; empty for a letter other than E, R, I, U.
QString TextoLibro(const QString &letra);
QString CabeceraLibro(const QString &letra);

// What a field shows.
QString Muestra(const CampoVisor &c, const QString &linea);

// The panels a line shows: the declarant (type 1), or the common part and the
// book's tail (type 2 of books E, R, U; book I has no tail); none for any other line.
QList<Panel> Paneles(const QString &linea);

}
