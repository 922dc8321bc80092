#pragma once
// The cross-check of the 111: for one company, from 1 January to the end of the
// period, the withholdings its records hold (the journal, or the payroll's
// accumulations and arrears, read as the generation reads them) against the sum
// of its stored 111 returns, in nine rows of perceptions and withholdings.

#include "platform/hoja_calculo.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Comprobacion111 {

// Row i compares boxes 02 + 3i (perceptions) and 03 + 3i (withholdings); row 8 boxes 26, 27.
int CajaPercepciones(int fila);

// The last day of the check: of quarter tri, or of month tri for a monthly kind.
QDate FechaFin(int tri, const QString &mensu);
// The quarterly returns a monthly check of month m takes: those of the quarters
// ended by the month's end (none for January and February).
int TrimestreDelMes(int mes);

// The records side: emp as the window keeps it (three digits for payroll).
void CalculaListado(const QString &emp, int tri, const QString &mensu, double lista[9][2]);
// The stored returns of the company up to the period (quarterly up to tri and
// monthly up to 3 tri; for a month, monthly up to tri and quarterly up to its quarter).
void SumaModelos(const QString &emp, int tri, const QString &mensu, double modelos[9][2]);

// The texts the window shows, by row and column, for the sheet.
struct Textos {
    QString empresa, nombre, periodo;     // Txtemp, Lblnemp, LblPeriodo
    QString lista[9][2], modelos[9][2], diferencias[9][2];
    QString totLista[2], totModelos[2], totDif[2];
};
HojaCalculo::Hoja Hoja(const Textos &t);

}
