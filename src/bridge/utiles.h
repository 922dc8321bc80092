#pragma once
// Small routines the bridge's statements share.

#include <QString>
#include <QVariant>

namespace Puente {

// The name of a company's journal catalog: "qvkex" + number for Kex, "qvcon" +
// number otherwise; letters and digits only.
QString CatalogoDiario(bool kex, long empresa);

// A text as a bound value: an empty text stays an empty text (a null QString
// would bind as Null).
QVariant Texto(const QString &s);

// The leading number of a text, as the run time's Val reads it: blanks skipped,
// an optional sign, digits and a decimal point; 0 when the text holds none.
double Val(const QString &texto);

}
