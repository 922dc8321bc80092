#pragma once
// Faults put under the statements of a run, for the checks that make every statement
// of a run fail in turn; none is installed in the program.

#include "data/modsql.h"

#include <functional>

namespace ModSQL {

enum class Fallo {
    Ninguno,
    Conexion,     // the connection closed under the statement (a server lost)
    DiscoLleno,   // the engine's "disk full"
    ErrorDisco,   // the engine's input/output error
};
// Asked before each statement is sent (rechazada false); what it answers happens to it.
using FallosSentencias = std::function<Fallo(const SentenciaEnviada &)>;
// Installs the faults (an empty one removes them); returns the one it replaces.
FallosSentencias PonFallos(FallosSentencias fallos);

}
