#pragma once
// What the AEAT file writers of 180 and 193 share: the declarant NIFs of a run
// (a company range, or the companies marked for this computer), the declarant's
// data, the perceptor NIF completed with its letter, a text read as a number,
// the path of a declarant's file, and the file run over the declarants.

#include "data/valor.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Recordset;
struct PeticionListado;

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
// user may use. empresas, when given, receives the first company of each.
QStringList Declarantes(const QString &tabla, long desde, long hasta, QList<long> *empresas = nullptr);

// The data row of the declarant NIF (ComunMod::AbreDatosEmpresa) opened into rs, with
// its NIF (the one given when the row has none) and name; false without a row (the
// 190 opens it so too).
bool AbreDeclarante(const QString &nif, Recordset &rs, QString &nifDeclarante, QString &nombre);
Declarante LeeDeclarante(const QString &nif);
// The declarant's telephone in its data row: emp_tel, else emp_movil, else TelCon
// (the 190 reads it too).
QString TelefonoDeclarante(const Recordset &rs);

// The NIF completed with its control letter, its first 9 characters.
QString CompletaNif(const QString &nif);

// A text read as a number: blanks skipped, reading stops at the first character
// that cannot continue the number; 0 without one.
double LeeNumero(const QString &texto);

// The telephone of the declarant as a whole number.
qint64 Telefono(const Declarante &d);

// A column of the current row: Null as the empty text, or as 0.
QString Texto(const Recordset &rs, const char *columna);
double Numero(const Recordset &rs, const char *columna);

// The values both declarant records take: "ano", "nif", "nombre", "tel", "comple"
// and "susti" (tipo "C" complementary, "S" substitutive), "anterior" (the previous
// receipt, only for those two) and "cuenta" (the perceptor records).
QHash<QString, Valor> ValoresDeclarante(const Declarante &d, const QString &tipo, const QString &anterior, qint64 cuenta);

// How a model's file run goes: its model and table, the query of a declarant's
// lines (the NIF, application and year bound), and what it makes of them.
struct EjecucionFichero {
    QString modelo;                       // "180"
    QString tabla;                        // "mod180"
    QString consulta;
    bool modoDeLaPeticion = true;         // the file name after the run's mode; false: always "I"
    bool hastaDeLaPeticion = true;        // the file name's last company the range's end; false: the declarant's
    bool relacionSiempre = false;         // lists the files and marks the lines filed in every mode; false: internet only
    // Reads the open lines (the recordset at its first row) and keeps them.
    std::function<void(Recordset &)> leeLineas;
    // The records of the kept lines; a number too long for its field throws ErrorArgumento.
    std::function<QStringList(const Declarante &, const QString &tipo, const QString &anterior)> registros;
    // The cover-sheet line of a listing run; none: no cover sheet.
    std::function<QString(const Declarante &, const QDate &)> caratula;
};

// One file per declarant NIF of the request's companies (ComunMod::EjecutaFichero,
// a declarant NIF its unit): false when the filing folder or the declarants are
// missing, or when one has no lines (the run stops there, its list not shown).
bool GeneraFicheros(const EjecucionFichero &e, PeticionListado &peticion);

}

