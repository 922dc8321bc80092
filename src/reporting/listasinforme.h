#pragma once
// The program-wide report request lists that the report wrapper reads: named
// formula values, a second pair of lists of formula names and values, and the
// typed parameters. Callers empty the lists they fill before filling them; emptying
// the formulas empties both formula lists, so that the names one report passes are
// never left to the next (a template refuses a formula it does not have).

#include "data/valor.h"

#include <QList>
#include <QStringList>
#include <array>

struct FormulaInforme {
    QString nombre;      // empty: entry not used
    Valor valor;
};

struct ParametroInforme {
    int tipo = 0;        // 0/5 as given, 1/4 a double, 2 16-bit, 3 32-bit, 6 a date
    Valor valor;         // empty or the empty text: not used
};

struct ListasInforme {
    std::array<FormulaInforme, 101> ParamFormulas;     // positions 1 to 100
    std::array<ParametroInforme, 21> ParamInforme;     // positions 1 to 20
    QStringList FormulasInforme;                       // kept in step with ValoresFormulas
    QList<Valor> ValoresFormulas;

    void vaciaParamFormulas() { ParamFormulas.fill(FormulaInforme()); vaciaListaFormulas(); }
    void vaciaParamInforme() { ParamInforme.fill(ParametroInforme()); }
    void vaciaListaFormulas() { FormulasInforme.clear(); ValoresFormulas.clear(); }
    void vacia() { vaciaParamFormulas(); vaciaParamInforme(); vaciaListaFormulas(); }
    void anadeFormula(const QString &nombre, const Valor &valor) { FormulasInforme << nombre; ValoresFormulas << valor; }
};

namespace Mmain {
ListasInforme &Informes();
}
