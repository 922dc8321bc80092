/*
 * Keeps the process-wide edition and development switch, 2021 and off until establece replaces
 * them.
 */
#include "data/edition.h"

namespace {
Edition g_edicion(2021);
bool g_desarrollo = false;
}

const Edition &Edition::actual() { return g_edicion; }
void Edition::establece(const Edition &e) { g_edicion = e; }

bool ModoDesarrollo::activo() { return g_desarrollo; }
void ModoDesarrollo::establece(bool on) { g_desarrollo = on; }
