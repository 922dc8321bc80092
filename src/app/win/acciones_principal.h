#pragma once
// The by-name table of windows and routines lives in the core: ui/acciones_principal.h.
#include "ui/acciones_principal.h"
