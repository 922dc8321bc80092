#pragma once
// The embedded default of a workstation started with no configuration: an
// SQLite data folder of its own inside the program folder, with the sibling
// catalogs filled once with sample companies so that the program opens with
// data at once.

namespace BaseEmbebida {

// When no server is configured (and the launcher keeps no configuration):
// writes the server setting pointing at the program's own data folder; when
// that folder has no family catalog yet, creates the sibling catalogs with the
// sample, this program's catalog and the code lists. True when it set anything up.
bool Prepara();

}
