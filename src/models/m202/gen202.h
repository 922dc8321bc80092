#pragma once
// The 202 generation: for every company of the run its return of the payment
// period, from the corporate-tax return (modality "A") or from the journal by the
// company's 202 settings ("B", "C"); the warnings of the run in "ErrGen202.txt".

#include "models/m202/cls202.h"
#include "registry/modelo.h"

#include <QDate>
#include <QString>

namespace Gen202 {

// The run over the driver's company query (period 1 to 3, its end date). False when the user cancelled.
bool GeneraModelo202(const PeticionGeneracion &peticion);
// One company's return, saved; its warnings written. A journal company without its
// 202 settings is not generated: its warning written, throws ComunMod::EmpresaRechazada
// (run inside the company's transaction, which it undoes).
void GeneraEmpresa(long empresa, int periodo, const QDate &fin, const QString &cif, int ndir, const QString &m202);
// The company's 202 settings of the year into the record and the run's masks; false when none.
bool LeeMascara(long empresa, Cls202 &r);
// The signed journal sum of the year up to the date over a mask list ("7,-709").
double SumaCuentas(const QString &mascaras, bool debe, const QDate &fin);
// Adds the instalments of the earlier stored periods (c19 + c17) to C18.
void PagosAnteriores(Cls202 &r, long empresa, int periodo);
// The CNAE code of the company's first activity marked main and active ("S"); a
// null text, with the flag false, when none.
QString CnaePrincipal(long empresa, bool &encontrado);

// The warnings file of the run.
QString FicheroAvisos();

}
