#pragma once
// Small routines the bridge's statements share.

#include <QString>

namespace Puente {

// The name of a company's journal catalog: "qvkex" + number for Kex, "qvcon" +
// number otherwise; letters and digits only.
QString CatalogoDiario(bool kex, long empresa);

// The leading number of a text, as the run time's Val reads it: blanks skipped,
// an optional sign, digits and a decimal point; 0 when the text holds none.
double Val(const QString &texto);

}
