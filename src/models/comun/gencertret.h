#pragma once
// The withholding certificates of a model (CerRet) for a company range of the
// fiscal year and current application: whether any exist, and their deletion.
// The generations of 190, 180 and 193 warn once per run when some exist and
// delete each company's before its lines are built again.

#include <QString>

namespace GenCertRet {

// Deletes the certificates of the model ("190", "180", "193") of the companies
// desde..hasta (both included); for 190 only those of the current regime.
void BorrarCertificados(const QString &modelo, long desde, long hasta);
// Whether a certificate of the model exists for the range; with the payroll
// application only those of the current regime count.
bool ExistenCertificados(const QString &modelo, long desde, long hasta);

}
