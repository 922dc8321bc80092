#pragma once
// The 111 AEAT file: one file per declarant NIF, adding up the returns of the
// period of the companies in the run (the range or the marked ones, those the
// user may use, of the run's period kind) that share the NIF. The tagged frame
// of 1,346 characters, or, for a payroll declarant whose tax office begins with
// "31", the older three fixed records of 250 characters.

#include "registry/modelo.h"

#include <QString>

namespace Gen110 {

// The boxes of one NIF added up, and what the frame takes from the run.
struct Totales111 {
    double c[30] = {};           // c[1] .. c[29]
    QString mensu;               // the period kind of the returns
    // Box 30: the withholdings less box 29, to cents.
    double resultado() const;
};

struct Declarante111 {
    QString nif, ape1, ape2, nombre, telefono, banco, cuenta, iban, hacienda;
};

struct OpcionesFichero111 {
    int periodo = 0;
    QString tipoDeclaracion;     // "U" or "I"
    bool complementaria = false;
    QString justificante;
    bool efectivo = false;
};

// The tagged frame, ended by CR LF as its design says; bloqueDeclarante is the
// 89-character block of the declarant.
QString Trama111(const Totales111 &t, const QString &bloqueDeclarante, const Declarante111 &d,
                 const OpcionesFichero111 &o);
// The older layout: three records joined by CR LF (754 characters).
QString RegistrosAntiguos111(const Declarante111 &d, int periodo, const QString &mensuRun, const QString &mensuDeclaraciones,
                             double resultado);
// The warnings of the groups with an amount and no payees, one per line.
QString AvisosPerceptores(const Totales111 &t);

// The run of the file (the listing and file driver's hook). 0 when the filing
// folder was refused or no NIF qualifies.
int GeneraFichero111(PeticionListado &peticion);

}
