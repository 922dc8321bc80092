#pragma once
// The intra-community country codes the journal rules test a party's country with.

#include <QString>
#include <QStringList>

namespace PaisesUE {

// The 28 codes of the journal upgrades: the member states of 2017 ("GB" among
// them), Northern Ireland "XI", no "ES".
const QStringList &Codigos();
// The codes of the operations of a year: up to 2020 the member states with "GB";
// from 2021 "GB" is no longer one and "XI" (Northern Ireland, goods) is.
QStringList CodigosDelAno(int anyo);
// 'DE','AT',... for the inside of an SQL in-list (fixed codes, never outside input).
QString ListaSql(const QStringList &codigos);

}
