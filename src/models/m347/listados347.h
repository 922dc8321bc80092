#pragma once
// The cash collections of a company's customer and debtor accounts that its 347
// does not declare yet: the procedure's call, its test for rows and the preview of
// its listing on the company's journal catalog.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace Listados347 {

// The eight values of the call, in order: first and last account ("43000" and
// "44999" filled with zeros and nines up to the account length), "0", "999", a
// blank, the fiscal year as text, the company and the application.
QVariantList ParametrosCobrosEfectivo(long emp, const QString &apli, int digitosCuenta, int ano);
// The call as text: "EXEC SPLstCompEfect'43000000',...,5,'C'" (the company unquoted).
QString SentenciaCobrosEfectivo(const QVariantList &valores);
// The same values by the procedure's parameter names.
QVariantMap NombradosCobrosEfectivo(const QVariantList &valores);

// The listing of the company (its name as the editor shows it): the report lists
// are filled, the procedure re-created on the company's journal catalog and run
// once; with rows the listing is previewed, without them "No existen datos para
// el listado". False when nothing was shown.
bool ListadoCobrosEfectivo(long emp, const QString &nombreEmpresa);

}
