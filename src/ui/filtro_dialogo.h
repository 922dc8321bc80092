#pragma once
// The condition of the filter dialog "Establecer Filtro": up to five rows of
// field, comparison and typed value, joined by "Y" or "O". It gives the filter
// expression (the dialog's Tag), its readable form (Cond), and tests the rows
// of an open recordset against it, as a recordset filter does.

#include "data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace FiltroDialogo {

// The comparisons in list order.
enum Comparacion { Igual, Distinto, Menor, Mayor, MenorIgual, MayorIgual, Contiene };
QStringList Comparaciones();     // "Igual" ... "Que contenga"
QString Operador(Comparacion c); // " = " ... " LIKE "

// Value kind of a field: "C" text, "F" date, "N" number, "" none.
QString ClaseDeTipo(int tipoAdo);
// Kind from the kinds file (Listado "PERSONAL"): the first line holding
// "," + field + ";" and "//" gives the one character after "//" ("C" when it is
// blank); no such line, or no file, gives "C".
QString ClaseDeFichero(const QString &ruta, const QString &campo);

struct Fila {
    QString campo;
    QString clase;                     // "C", "F", "N" or ""
    Comparacion comparacion = Igual;
    QString texto;                     // kind "C"
    double numero = 0;                 // kinds "N" and ""
    QString numeroMostrado;            // the number as the box shows it
    QDate fecha;                       // kind "F"; invalid is the zero date
    QString fechaMostrada;             // the date box's text
    bool o = false;                    // joiner to the next row: "O" (else "Y")
};

struct Resultado {
    QString tag;                       // "(" + expression + ")", "" when nothing was chosen
    QString cond;                      // readable condition
    QList<Fila> filas;                 // the rows, with "Que contenga" turned as the dialog does
};

// Builds the expression and the readable condition. A row of kind "F" or a
// number kind with "Que contenga" becomes "Mayor igual que". Values enter the
// expression only as typed literals.
Resultado Construye(QList<Fila> filas);

// Whether the current row of the recordset meets the condition; "Y" binds
// before "O". Text comparisons ignore letter case.
bool Cumple(const QList<Fila> &filas, const Recordset &rs, int fila);

}
