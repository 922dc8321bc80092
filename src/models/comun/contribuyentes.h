#pragma once
// The taxpayers of an instalment file run (130, 131): the rows the caller's
// statement selects (emp, cif, dni, ndni), each taxpayer once from his first row,
// with the checks every such run makes before it writes his file.

#include "bridge/sentencia.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class Recordset;

namespace Contribuyentes {

struct Fila {
    long emp = 0;
    QString cif, dni;     // company NIF; the co-owner's, empty for the company's own return
    int ndni = 0;
};

// The NIF of the taxpayer of a row: the co-owner's, else the company's.
inline QString Nif(const Fila &f) { return f.dni.isEmpty() ? f.cif : f.dni; }

// What a model's step makes of one taxpayer of a file run.
struct Salida {
    bool escribir = false;    // the frame goes to ruta
    bool contado = false;     // nothing to write, and yet done (a draft kept in its table)
    QString ruta;
    std::function<QString()> trama;     // made once the file has its name
    std::function<void()> trasMarcar;   // after his history row and his state (the quarter totals)
};

// A model's instalment file run: its model and table, the run's rows of the companies
// desde..hasta (emp, cif, dni, ndni), the check of a taxpayer's
// companies, and his frame and file name.
struct PasosFichero {
    QString modelo;   // "130"
    QString tabla;    // "mod130"
    std::function<Sentencia(long desde, long hasta)> consulta;
    std::function<bool(const QString &nif)> compruebaNif;
    std::function<Salida(const Fila &f, const QString &nif, Recordset &declarante, long hasta)> salida;
};

struct PeticionFichero {
    long desde = 0, hasta = 0;     // 0 and 0: the companies marked on this workstation
    int periodo = 1;
    QString modo = QStringLiteral("I");   // "I" AEAT file, "L" listing, "B" draft
    QDate fechaPresentacion;
};

// The run (ComunMod::EjecutaFichero): the filing folder first, the companies (a range
// or the marked ones), each taxpayer once from his first row, left out with a message
// when he has a row in a company the user may not use, when his companies fail
// compruebaNif or without declarant data; else his file written, then, but for a
// draft, his history row, his state and lock and what the model does after. Only an
// AEAT file run ("I") keeps the result list, shown when a file was written. False
// when the filing folder is missing or nothing is marked in marked mode.
// escritos: the taxpayers written (drafts kept in the table included).
bool EjecutaFichero(const PasosFichero &p, const PeticionFichero &o, QString &fichero, int *escritos = nullptr);

// The taxpayer's file name in the filing folder: the model's name for the period and
// mode, with his surnames and name from the declarant row ("ape1_ape2_nom").
QString RutaFichero(const QString &modelo, int periodo, const QString &modo, const Fila &f, long hasta,
                    const Recordset &declarante);

// The taxpayer's file written: every row of his of the period in the table becomes "T"
// (mode "I") or "L" with its presentation date (today when none), and is locked.
void MarcaEscrito(const QString &tabla, const QString &modo, const QDate &fechaPresentacion, int periodo, int ano,
                  const QString &nif);

}
