#pragma once
// The 202 AEAT file: one tagged frame of 1,746 characters per stored return of
// the run (header, auxiliary block, pages 01 and 02, closing tag), its boxes laid
// out by the company's modality as the company file says at the time of writing.

#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>

namespace Gen202 {

struct OpcionesFichero202 {
    int periodo = 0;
    QString tipoDeclaracion;      // "U" direct debit, "I" payment or deferral
    bool complementaria = false;
    QString justificante;         // the previous receipt number
};

// The frame of a stored return (its row of Mod202) for the declarant of its company
// (its row of the declarant query: modality emp_m202 and IbanAeat) and the CNAE code.
QString Trama202(const Recordset &fila, const Recordset &declarante, const QString &cnae, const OpcionesFichero202 &o);
// The file code of a rate code under a modality ("25", "30/25"), five blanks when none.
QString GravamenFichero(const QString &gravamen, const QString &m202);

// The run of the file (the listing and file driver's hook): the range or the marked
// companies the user may use. 0 when the filing folder was refused or nothing is marked.
int GeneraFichero202(PeticionListado &peticion);

}
