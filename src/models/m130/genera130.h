#pragma once
// The 130 generation: for every company of a run, its figures of the quarter
// from its journal summary (accounting or Kex), turned from year-to-date figures
// into the quarter's increment, with the hard-to-justify allowance, saved as one
// Mod130 row per company, or per co-owner of an entity under income attribution.
// Every check that skips a company (locked, previous quarter not listed, shares
// not 100 %, no co-owner with the obligation, journal missing or unreadable)
// runs before the regeneration question, so a skipped company keeps what was
// stored; each skip is a line of the run's incident file.

#include "registry/modelo.h"

#include <QDate>
#include <QList>
#include <QString>

class Cls130;

namespace Gen130 {

bool GeneraModelo130(const PeticionGeneracion &peticion);

// Quarter 1 always passes; a failing check shows its message.
bool CompruebaTrimestreAnterior(const QString &nif, int trimestre, long empresa);

// A company's figures from its journal: C01, C02, C06 year to date, C08, C10 of the
// quarter, and the bases of the hard-to-justify allowance. False when the journal
// catalog is missing or its summary could not be read (motivo says which); a server
// lost, said once and not tried again, passes as its ErrorSql.
struct FigurasEmpresa {
    double C01 = 0, C02 = 0, C06 = 0, C08 = 0, C10 = 0;
    double baseIngresos = 0, baseGastos = 0;
};
bool LeeDiario(long empresa, int trimestre, const QDate &desde, const QDate &hasta, int digitosCuenta,
               bool dificilJustificacion, FigurasEmpresa &f, QString &motivo);

// Subtracts the company's stored rows of earlier quarters (all co-owners).
void RestaTrimestresAnteriores(long empresa, int trimestre, Cls130 &r);
// 5 % of base income less base expenses, at most 2000, into GasDif and C02.
void GastosDificilJustificacion(Cls130 &r, bool marcado, double baseIngresos, double baseGastos);

// The sum of the quarter's shares of the entity, rounded to 2 decimals.
double SumaPorcentajes(long empresa, int trimestre);

QString NifEmpresa(long empresa);

// Deletes the NIF's quarter totals of the quarter (soloTrimestre) or of it and every later one.
void BorraMod130Res(int trimestre, const QString &nif, bool soloTrimestre);

}
