#pragma once
// What the AEAT file writers of 180 and 193 share: the declarant NIFs of a run
// (a company range, or the companies marked for this computer), the declarant's
// data, the perceptor NIF completed with its letter, a text read as a number,
// and the path of a declarant's file.

#include <QList>
#include <QString>
#include <QStringList>

namespace FicheroRetenciones {

struct Declarante {
    QString nif;
    QString nombre;
    bool hayDatos = false;     // the declarant data has a row
    QString telefono;          // emp_tel, else emp_movil, else TelCon
    QString contacto;          // emp_pcon
    QString firmante, cargo;
    QString chc, sig, dir, num, pob, cpos;
};

// The declarant NIFs of the model's table (mod180, mod193) for the companies
// desde..hasta of the fiscal year and application, in company order, each once;
// both 0: those of the companies marked for this computer. Only companies the
// user may use.
QStringList Declarantes(const QString &tabla, long desde, long hasta);

Declarante LeeDeclarante(const QString &nif);

// The NIF completed with its control letter, its first 9 characters.
QString CompletaNif(const QString &nif);

// A text read as a number: blanks skipped, reading stops at the first character
// that cannot continue the number; 0 without one.
double LeeNumero(const QString &texto);

// The telephone of the declarant as a whole number.
qint64 Telefono(const Declarante &d);

}
