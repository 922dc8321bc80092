#pragma once
// Withholdings by model: the journal's withholding lines (accounts 475) of one
// company, date range, range of centres and range of keys, totalled per key and
// payment kind, each total with its model and its boxes. One statement with bound
// values, built and run for each company and period; nothing is stored under a
// shared name, so runs of different companies never read each other's figures.
//
// Rows, in no fixed order: Base (sum of dia_basei), Ret (sum of credit minus debit),
// ClaveR (the key), Dineraria (dia_tip: 1 money, other in kind), R (the key's text),
// T (model: "110", "115", "123", "BNI" for key X, empty), N (box of the base),
// N1 (box of the withholding), 0 for no box.

#include "bridge/sentencia.h"
#include "data/recordset.h"

#include <QDate>
#include <QString>

namespace ModComImpConKex {

struct PeticionRetenciones {
    QString modelo;                  // "110" (model 111), "115", "123", or empty for every model
    long empresa = 0;
    int periodo = 0;                 // 0: no periodicity condition
    QDate desde;
    QDate hasta;
    QString centroDesde = QStringLiteral("001");   // compared with dia_cen as text
    QString centroHasta = QStringLiteral("999");
    QString mensu = QStringLiteral("T");           // period kind of the periodicity condition
    QString claveDesde = QStringLiteral("A");
    QString claveHasta = QStringLiteral("Z");
};

// The statement, for the program-wide application (Kex "O": the branches' model
// flag and periodicity; any other: the accounting journal). To be run on ConnModelos.
Sentencia SentenciaRetencionesModelo(const PeticionRetenciones &p);
// Runs it on ConnModelos.
void AbreRetencionesModelo(Recordset &rs, const PeticionRetenciones &p);
// The same lines of an accounting journal (not Kex) for the model 111, and every
// withholding line of the dates whatever its centre and key, grouped by key, sub-key,
// payment kind and payee's NIF: ClaveR, dia_subcla, Dineraria, nif, T and N as above
// (the box of the base only), Base and Ret over the lines within the centres and the
// keys (0 for a group with none). The payees and the amounts of a period in one pass.
// To be run on ConnModelos.
Sentencia SentenciaRetencionesPorPerceptor(const PeticionRetenciones &p);

}
