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
    // The statement runs, then its answer is lost: on PostgreSQL the connection closes
    // before the answer comes, on SQLite the engine's input/output error comes after it.
    RespuestaPerdida,
};
// Asked before each statement is sent (rechazada false), and before each COMMIT of a
// transaction (its text "COMMIT"); what it answers happens to it.
using FallosSentencias = std::function<Fallo(const SentenciaEnviada &)>;
// Installs the faults (an empty one removes them); returns the one it replaces.
FallosSentencias PonFallos(FallosSentencias fallos);

}
