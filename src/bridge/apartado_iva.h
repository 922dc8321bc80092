#pragma once
// VAT-return box of the accounting program's journal lines (dia_aptdoIVA): the
// code that classifies a VAT line for the VAT summaries, derived from the line's
// own columns. Lines that reach the journal without one (0 or Null) get it here.

#include "bridge/sentencia.h"

#include <QDate>
#include <QString>

namespace ModComImpConKex {

// The columns of one VAT line, read null-safe (Null text "", Null number 0, Null
// date the zero date). The rules leave their result in Dia_AptdoIVA.
struct LineaIva {
    double Dia_Asien = 0;
    double Dia_Lin = 0;
    QString dia_cuent;
    QString dia_fact;
    QString dia_lg;
    double dia_debe = 0;
    double dia_Haber = 0;
    double dia_imprec = 0;
    double dia_Basei = 0;
    double Dia_iva = 0;
    QString dia_Intra;
    QString dia_clop;
    QDate dia_fecha;
    QString dia_tipofac;
    QString dia_ClRegEsp;
    QString dia_ClRegEsp1;
    QString dia_ClRegEsp2;
    qint16 dia_tiva = 0;
    qint16 Dia_Tipo0 = 0;
    QString dia_binver;
    double Dia_AptdoIVA = 0;
};

// The general rule table; runs the key-08 table last when a special-regime key is "08".
void DeterminaApartado(LineaIva &l);
// The key-08 table, from the code the general table left; adds 1000.
void DeterminaApartado08(LineaIva &l);

// Walks the fiscal year's VAT lines (accounts 472 and 477) of the journal at
// ConnEmpresa that have no box yet and writes each one's code back. A line whose
// dia_lg is Null is classified like one whose dia_lg is not "S". The 2020
// edition first brings the journal up to date (ActualizaBDContabilidad), and so
// does any edition when the journal lacks a column the rules read.
void AsignaApartadoIva();

// The journal check of AsignaApartadoIva alone: the upgrade when the edition or a
// missing column asks for it.
void CompruebaDiarioApartado();
// The upgrade of the journal of ConnEmpresa only when it lacks a column the rules read
// (a journal in the sibling program's own shape), for a model that reads it.
void ActualizaDiarioIncompleto();

// The classification of AsignaApartadoIva as pieces of a statement over the journal's
// rows, for a caller that writes the boxes in one UPDATE with other columns: the box of
// a line (codigo); whether the classification looks at it (candidata: a VAT line of the
// year without a box whose dia_lg is not "S"); whether it writes it (escribe: a
// candidate whose rules give a box, or whose box is Null). Writing codigo to every
// candidate changes no more than writing it where escribe holds.
struct ClasificacionIva {
    Sentencia codigo;
    Sentencia candidata;
    Sentencia escribe;
};
ClasificacionIva ClasificacionApartado(int ejercicio);

// While a ComprobacionPorEjecucion lives, on PostgreSQL: whether the catalog of conn was
// among those whose journal had every column the rules read when the run first asked
// (then its catalog exists); false otherwise, and outside a run.
bool DiarioCompletoEnEjecucion(const QString &conn);
// The same for the catalog's procedure registry (procedimientos): whether the run found it.
bool RegistroProcedimientosEnEjecucion(const QString &conn);
// The same for the columns the 347 adds to the journal (dia_arrendln, dia_ejerefect).
bool DiarioAmpliadoEnEjecucion(const QString &conn);

// While one lives, a journal found to have every column the rules read is not asked
// again (a run over many companies asks each journal once; on PostgreSQL one statement
// at the run's first journal asks for all the database's catalogs); the last one to go
// forgets.
class ComprobacionPorEjecucion {
public:
    ComprobacionPorEjecucion();
    ~ComprobacionPorEjecucion();
    ComprobacionPorEjecucion(const ComprobacionPorEjecucion &) = delete;
    ComprobacionPorEjecucion &operator=(const ComprobacionPorEjecucion &) = delete;
};

}
