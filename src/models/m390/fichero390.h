#pragma once
// Pages of the 390 AEAT frame, each from its layout table over the loaded
// record: the general regime's accrued VAT (page 2), deductible VAT (page 3),
// other deductions and result (page 4), and the annual result, results of the
// year's returns and volume of operations (page 6).

#include "bridge/sentencia.h"
#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>
#include <array>

class Cls390;

namespace Mod390 {

// The run: one file per company of the range (or of this computer's marks) with a
// stored 390 that the user may use; in mode "I" the return becomes "T" and locked and
// the file goes into the result list, shown at the end. A company missing from the
// source program is said in the list; a payroll company is refused with a message.
// 0 when the filing folder is refused, nothing is marked or no 390 is stored.
int GeneraFichero390(PeticionListado &peticion);
// The warning when the last 303 of the year asks the opposite of boxes 97 and 98.
void CompruebaResultado303(const Cls390 &r);

// The representation block of page 1: representative's NIF, name, address (street
// type to postal code), then three legal representatives (name, NIF, date of the
// power "ddmmyyyy", notary reference).
struct Representacion {
    std::array<QString, 24> f;
};
// Page 1: the declarant's row and its co-owners (SqlComuneros) opened on ConnOrigen;
// the declaration kind ("S" complementary, "R" substitutive) and the earlier receipt.
QString Pagina01(const Cls390 &r, const Recordset &declarante, Recordset &comuneros, const QString &tipo,
                 const QString &anterior);
// The first three active co-owners with a share of the company, on ConnOrigen.
Sentencia SqlComuneros(long emp);
bool EsPersonaFisica(const QString &nif);
QString NombreDircon(const QString &nif, int ndir);
Representacion DatosComunero(const Recordset &comuneros);
Representacion RepresentantePersona(const Recordset &declarante, const Recordset &comuneros);
Representacion Representantes(const Recordset &declarante, bool persona, const Recordset &comuneros);
Representacion RepresentantesKex(const Recordset &declarante, Recordset &comuneros, bool persona);

QString Pagina02(const Cls390 &r);
QString Pagina03(const Cls390 &r);
QString Pagina04(const Cls390 &r);
// The simplified regime: one block per pair of activity lines (1-2, 3-4, 5-6; the first
// always), each loaded into the record's pair; the agricultural rows and boxes 74 to 83
// on the first block, zeros on the others.
QString Pagina05(Cls390 &r);
QString Pagina06(const Cls390 &r);
// Specific operations and the cash criterion, with the return's prorrata lines, five a
// block (the first always; the boxes as zeros on the others).
QString Pagina07(const Cls390 &r);
// The differentiated deduction regimes.
QString Pagina08(const Cls390 &r);

}
