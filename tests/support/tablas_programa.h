#pragma once
// The program's own tables of a test database, created as the program creates
// them: by running the update scripts of the source tree's data folder.

#include "support/basedatos_prueba.h"

// Runs this program's update scripts on the test database (catalog modelos);
// false when a script failed.
bool CreaTablasPrograma(BaseDatosPrueba &db);
