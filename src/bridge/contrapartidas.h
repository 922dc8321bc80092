#pragma once
// Counterpart repair of the accounting program's journal: fills and corrects, for
// the whole fiscal year, the counterpart account (dia_contra) and the income or
// expense account of the VAT lines (dia_ctacv) of the entries where the right
// value is unambiguous. A Null column counts as an empty one.

namespace ModComImpConKex {

// Five passes over the journal at ConnEmpresa; a failed statement is shown in the
// SQL-error window and ends the repair with ErrorSql (the rows done stay done).
void RepasaContrapartidas();

}
