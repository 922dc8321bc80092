#pragma once
// The withholding certificates of a model (CerRet) for a company range of the
// fiscal year and current application: whether any exist, their deletion, the
// row writer, the builders of 190, 180 and 193, the consolidation of one
// perceptor over the company codes of one CIF and the run over a range.
// The generations of 190, 180 and 193 warn once per run when some exist and
// delete each company's before its lines are built again.

#include "data/modsql.h"

#include <QString>

class Recordset;

namespace GenCertRet {

// Deletes the certificates of the model ("190", "180", "193") of the companies
// desde..hasta (both included); for 190 only those of the current regime.
void BorrarCertificados(const QString &modelo, long desde, long hasta);
// Whether a certificate of the model exists for the range; with the payroll
// application only those of the current regime count.
bool ExistenCertificados(const QString &modelo, long desde, long hasta);

// The payer and signatory of a company, on ConnOrigen: the payroll company of
// the year and regime (code zero-filled to three digits) or the accounting/Kex
// company of the application, with its address-book entry. At most one row.
ModSQL::Sentencia SqlDatosPagador(long empresa);
// Inserts the certificate of the perceptor of the builder's current line
// (model "190" or "180"): identity, perceptor, payer (when found), list "G" and
// a blank mark.
void GrabaCertificado(const QString &modelo, const Recordset &linea);

// The builders of one company; the company must have no certificates of the model.
void GeneraCertificado190(long empresa);
void GeneraCertificado180(long empresa);
// False (nothing written) when the company or its address-book entry is missing.
bool GeneraCertificado193(long empresa);
// Adds into the company's 190 certificates the lines of the same perceptors in
// the other company codes of the CIF.
void AcumulaMismoCif(long empresa, const QString &cif);

// The run over desde..hasta for the model: asks before replacing a company's
// certificates ("&Sí", "&No", "&Cancelar", "Si a &Todos"); each company's
// deletion and rebuilding is one transaction. True when it reached the end.
bool GeneraCertificados(long desde, long hasta, const QString &modelo);

}
