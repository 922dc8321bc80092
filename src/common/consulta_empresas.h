#pragma once
// The companies a generation run walks: the one company selection of every
// generation, for every application. The companies of the range that the source
// program marks as filing the model (in that period and with that period kind,
// for the periodic models; the columns are the model descriptor's EmpresasModelo),
// active in the period, and that the user may use.

#include "bridge/sentencia.h"

#include <QDate>
#include <QString>

namespace ComunMod {

// The statement, opened by the generator on ConnOrigen, with its values; its rows
// in company order with the columns Cod, emp_Cod, emp_cif, Ndir and those of the
// application and model (emp_m202, emp_m340, emp_devmen, emp_niv_08 ...). Empty
// for an application other than "N", "C" and "O". mensu: "A" annual, "M"
// monthly, "T" quarterly; periodo 0 for annual runs.
Sentencia SqlEmpresasModelo(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                            const QDate &hastaFecha, const QString &mensu);
// The companies of the accounting program that the statement above leaves out only
// for their dates (registered after the period or deregistered before it), with
// Cod, emp_alta and emp_baja (the co-owners' companies too); empty for the other applications.
Sentencia SqlEmpresasFueraDeFechas(const QString &modelo, long desde, long hasta, const QDate &desdeFecha, int periodo,
                                   const QDate &hastaFecha, const QString &mensu);

// The model's flag of its companies in the table of the session's source program that
// the run reads ("empconta.emp_m999"), when that table lacks the column: the run cannot
// choose its companies. Empty when the table has it, when the model names none there,
// and when none of those tables is there (that is a missing table, said as such).
QString MarcaQueFalta(const QString &modelo);
// What is said of such a flag: what is missing, that the model is left out, what to do.
QString AvisoMarcaQueFalta(const QString &modelo, const QString &columna);

// The activity columns of the accounting and Kex companies (390, 184): regime,
// activity and epigraph pairs, the activities, main marks and their codes, for an
// EmpresasModelo's columnas.
QString ColumnasActividad(bool conRegPro);

}
