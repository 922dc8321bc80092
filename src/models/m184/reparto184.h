#pragma once
// The sharing of an entity's 184 amounts among its member lines: each key and subkey
// by the members' percentages rescaled to 100, the last member taking the remainder,
// so that the parts add up to the entity's amounts; the members' parts of each
// property's income and reduction (Mod184C); the members' hard-to-justify expenses.

#include <QString>

namespace Gen184 {

// False when nothing was shared: the user answered No to the question on a total
// other than 100 (asked when preguntar), or the members' percentages add up to 0.
// Nothing is deleted before either.
bool RepartoComuneros(long emp, bool preguntar, const QString &nif);
// The question of RepartoComuneros on a total other than 100; true when there is
// none or the user goes on.
bool ConfirmaReparto(long emp);
double SumaPorcentajes(long emp);
void BorraTotalesInmuebles(long emp, const QString &apli);

}
