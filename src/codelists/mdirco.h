#pragma once
// The address-directory window's statements: the list of a NIF's addresses, its
// principal address, making one principal, hiding and showing one again, the
// next address number and a customer's shipping or representative's address.

#include "data/modsql.h"

#include <QString>

namespace MDirCo {

// The list of the NIF's addresses (active ones only unless todas), with the
// mark of the shipping address nDirEnv; the values bound.
ModSQL::Sentencia SqlLista(const QString &nif, bool todas, int nDirEnv);
// Number of the NIF's principal address; -1 when it has none.
int DamePrincipal(const QString &nif);
// Address ndir becomes the NIF's principal address, every other one not.
void EstablecePrincipal(const QString &nif, int ndir);
// Hides (baja) or shows again one address.
void CambiaBaja(const QString &nif, int ndir, bool baja);
// The NIF's next address number as text ("1" when it has none).
QString NuevoNumero(const QString &nif);
// The customer's shipping address (or representative's with repres) becomes ndir.
void EstableceEnvio(long codCli, int ndir, bool repres);

}
