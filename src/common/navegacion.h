#pragma once
// What the model editors share to move between companies, co-owners and
// periods, the warning before changing a listed return or one with later
// periods, and the list state of the returns of a set of companies. All on the
// model's table "Mod" + model of the fiscal year and current application (and
// payroll regime), within the user's company permissions.

#include <QList>
#include <QString>

namespace ComunMod {

// The next (adelante) or previous company with a stored return of the model (of
// that period when it is not 0, always for 349, and of that kind when given); 0
// after "Llegamos a la última/primera empresa del rango" when there is none.
long EmpresaSiguiente(const QString &modelo, long empresa, int periodo, bool adelante, const QString &mensu);
// The next or previous co-owner of a 130 or 131 of the period: within the company
// by NIF first, then the first (or last) of the next company. nif and ndir receive
// the co-owner found; 0 when there is none (they are left unchanged). A model whose
// table has no co-owner (no dni) moves by company, its declarant the company's NIF
// and address number (cif, ndir): the editors' "Anterior" and "Siguiente" of any model.
long DeclaranteSiguiente(long empresa, int periodo, bool adelante, QString &nif, int &ndir, const QString &modelo);
// The next or previous period number, stored into periodo too; 0 when there is
// none (above 12 with a monthly kind, here or handed over, else above 4; below 1).
int PeriodoSiguiente(int &periodo, bool adelante, bool mensual);
// Before the first change to a listed return: refuses it when later periods are
// stored, asks otherwise (130 refuses always). Action "A" add, "B" delete, "M" modify.
bool AvisoPeriodosPosteriores(const QString &modelo, long empresa, int periodo, const QString &accion);
// The list state of the companies' returns ("G" back to generated after a party changed).
void CambiaEstadoLista(const QList<long> &empresas, const QString &estado, const QString &periodo,
                       const QString &modelo);

}
