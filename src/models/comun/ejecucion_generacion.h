#pragma once
// The run of a model's generation over the companies of a request, once for the
// models whose run goes the same way: the companies of the request's query (none:
// its message), a locked return left and named in the incident file, the model's
// checks before anything is deleted, the regeneration question, then the company's
// deletion and new return in one transaction (a company that fails is left as it
// was, named in the incident file, and the run goes on; a server lost under it is said
// once and Reintentar generates it again; a server lost under it or before it, that the
// user did not try again, stops the run naming the companies left), the incident file
// shown at the end when it holds anything.

#include "registry/modelo.h"

#include <QString>
#include <QStringList>
#include <functional>

class Recordset;

namespace ComunMod {

struct PasosGeneracion {
    QString modelo;        // "130"
    QString sinEmpresas;   // the message of a request without companies
    int estiloSinEmpresas = 0x40;   // its icon and buttons (ComunI::vbInformation)
    QString progreso;      // the progress text, %1 the company
    QString mensuBloqueo;  // the period kind of the lock check
    QString mensu;         // the period kind of the regeneration question
    QStringList conexiones;   // the company transaction's connections (none: the models' catalog)
    // A model that writes to the company's journal: its catalog (ConnEmpresa) joins
    // the company's transaction, so that a company that fails leaves it as it was too.
    bool escribeDiario = false;
    // The companies of the range left out of the period for their registration or
    // deregistration date are named in the incident file.
    bool nombraFueraDeFechas = false;
    // The companies of the range with nothing of the model's year stored, and their
    // counts, read once before the first (GuardadasDelRango): such a company is neither
    // probed for a lock nor asked, its count handed to its transaction (another
    // workstation that generates it meanwhile raises the count, and this one's is refused).
    bool guardadasDelRango = false;
    // Before the question, from the company's row (none: every company goes on):
    // false leaves the company out, after the step has written why through incidencia.
    std::function<bool(const Recordset &empresa, long emp, const std::function<void(const QString &)> &incidencia)> prepara;
    // Inside the company's transaction, after its pending deletion; false: the return
    // was made, and the step wrote an incident of it. A company the step refuses (its
    // incident written) throws EmpresaRechazada: its transaction, the deletion with
    // it, is undone.
    std::function<bool(const Recordset &empresa, long emp)> genera;
    // After the company's transaction committed (none: nothing); false: the step wrote
    // an incident.
    std::function<bool(long emp)> trasGenerar;
    // After the run's incident file is shown (none: nothing).
    std::function<void()> alFinal;
};

// False when the user cancelled the run at the question.
bool EjecutaGeneracion(const PeticionGeneracion &peticion, const PasosGeneracion &pasos);

}
