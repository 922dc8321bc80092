#pragma once
// For the owner of a transaction that undoes it whole and may run it again.

namespace ModSQL {

// Whether a Transaccion is active on this thread.
bool TransaccionActiva();

}
