#pragma once
// Pages of the 390 AEAT frame, each from its layout table over the loaded
// record: the general regime's accrued VAT (page 2), deductible VAT (page 3),
// other deductions and result (page 4), and the annual result, results of the
// year's returns and volume of operations (page 6).

#include <QString>

class Cls390;

namespace Mod390 {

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
