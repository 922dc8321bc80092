#pragma once
// Certificates of the income attributed to the members of an income-attribution
// entity (model 184): this computer's rows of the work table LAtribRen16, one per
// printed line (every income line of the entity for each member, a marker row,
// the member's property shares and its own attributed amounts per key), and the
// report over them.

#include <QString>

namespace GenCert184 {

// Creates the work table when missing, else deletes this computer's rows.
void PreparaTabla();
// Writes the rows of the entity for the member nif, or every member ("T" or empty).
void RellenaCertificados(long emp, int ano, const QString &nif);
// The whole run: the table, the rows, the certificates previewed; "No existen
// datos para el listado" when no row was written.
void ImprimeCertificados184(long emp, int ano, const QString &nif);
inline const QString kPlantilla = QStringLiteral("latribren16.Rpt");

}
