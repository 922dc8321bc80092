#pragma once
// The statement of the history viewer: the history rows of one return (model,
// company, fiscal year, application, period) or the journal history of the
// model, company and year.

#include <QString>

namespace Historial {

QString SqlHistorial(const QString &modelo, int emp, int ano, const QString &apli, int per, bool delDiario);

}
