#pragma once
// For the owner of a transaction that undoes it whole and may run it again.

namespace ModSQL {

// Whether a Transaccion is active on this thread.
bool TransaccionActiva();
// From now until the active transaction of this thread ends, a connection to the
// server lost inside it is thrown to the caller as it is, with no window. For the
// owner of the outer transaction only, which undoes it whole and may run it again.
void PerdidaAlLlamador();

}
