#pragma once
// A company registered or deregistered inside the fiscal year: which of the
// journal lines a run reads fall before its registration or after its
// deregistration, and the incident lines that say so and what the run did with
// them. The figures stay as each model computes them; the run only reports.

#include "data/modsql.h"
#include "registry/modelo.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Recordset;

namespace AltaBaja {

// The registration and deregistration dates of the company that fall inside the
// fiscal year (an invalid date for none), from the accounting program's company
// table; both invalid for the other applications.
struct Fechas {
    QDate alta, baja;
    bool hay() const { return alta.isValid() || baja.isValid(); }
};
Fechas DeEmpresa(long empresa);
// The same from the company's row a run already read (its company query brings
// emp_alta and emp_baja); read as DeEmpresa does when the row lacks them.
Fechas DeFila(long empresa, const Recordset &fila);
// The same from the dates as a run read them (invalid for none).
Fechas DelAno(const QDate &alta, const QDate &baja);

// The journal lines (table diario on conn) that meet condicion (with its
// parameters) and are dated from desde to hasta, before the registration or after
// the deregistration: their number and first and last dates.
struct Tramo {
    int lineas = 0;
    QDate primera, ultima;
};
struct Fuera {
    Tramo antes, despues;
    bool hay() const { return antes.lineas > 0 || despues.lineas > 0; }
};
Fuera LineasFuera(const Fechas &f, const QString &condicion, const ModSQL::Parametros &p, const QDate &desde,
                  const QDate &hasta, const QString &conn);

// The incident lines of what LineasFuera found: "Apuntes de retención anteriores
// al alta de la empresa (10/08/2020): 2, del 15/02/2020. " + queHace ("Se incluyen
// en el modelo; revíselos.").
QStringList Textos(const Fechas &f, const Fuera &x, const QString &queApuntes, const QString &queHace);

// The companies of the run's range that file the model but are left out of the
// period for their dates, each with the date that leaves it out ("Dada de alta el
// 10/08/2020", "Dada de baja el 15/05/2020").
QList<QPair<long, QString>> FechaQueDejaFuera(const QString &modelo, const PeticionGeneracion &p);

// The same, each with the incident text that says which date and that the
// period's lines of the company are not declared.
QList<QPair<long, QString>> FueraDelPeriodo(const QString &modelo, const PeticionGeneracion &p);

}
