#pragma once
// The 131 AEAT file: one tagged frame of 1,097 characters per taxpayer and
// quarter, the sum of his 131 rows (his companies and his shares of entities)
// folded into five activity lines, written as an AEAT file ("I") or a paper
// listing ("L"); a draft ("B") writes the computer's row of bor131 instead. A file
// or listing moves exactly the rows of the taxpayers it wrote to "T" or "L" and
// locks them, records the history and rebuilds their quarter totals; a draft
// changes nothing stored. A taxpayer that cannot be written is told and left as he was.

#include "models/comun/pagos_fraccionados.h"

#include <QString>

class Cls131;

namespace Gen131 {

struct OpcionesFichero131 : PagosFraccionados::OpcionesFichero {
    QString cifDeclarante, dniComunero;   // one row of the first company (drafts)
    bool reducirDias = false;         // first quarter: a new return to reduce the days
};
bool GeneraFichero131(const OpcionesFichero131 &o, QString &fichero, int *escritos = nullptr);
int GeneraFichero131(PeticionListado &p);

// The taxpayer's rows of the quarter summed into the record, computed.
void SumaDeclarante(Cls131 &r, int trimestre, const QString &nif);
QString Trama131(const Cls131 &r, const QString &declarante, const OpcionesFichero131 &o, const QString &iban);
bool CompruebaEmpresasNif(const QString &nif, int trimestre);
// The computer's draft row of bor131.
void GrabaBorrador(const Cls131 &r, const QString &nombre, const QString &banco, const QString &nif);

}
