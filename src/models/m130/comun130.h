#pragma once
// Summaries of a company's journal by centre, account group and quarter, as
// statements (SQL text with bound values) to run on the company's journal
// catalog, or to embed as a derived table: one row per centre and group with a
// title, a kind (Tip), an order number, the amounts of the four quarters T1..T4
// and their total TT. The account masks of the sibling programs choose the lines
// and give the titles and order numbers.
//
// Mask lists are comma-separated account prefixes: positive entries are
// alternatives (any of them selects a line), "-" entries exclusions (none of
// them may match); an entry whose leading number is 0 is ignored.

#include "bridge/sentencia.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Comun130 {

// The five model masks of a company and year (MascarasImpresos15, tip 1; the
// row of company 0 when the company has none; the defaults when no row is found
// or all its columns are empty).
struct MascarasModelo {
    QString Ing = QStringLiteral("7");
    QString Gas = QStringLiteral("6");
    QString Ret = QStringLiteral("473");
    QString IngA;
    QString RetA;
};
MascarasModelo LeeMascarasModelo(long empresa, int ano);

// The valid entries of a mask list, in order.
QStringList EntradasMascara(const QString &lista);

// Lines whose column matches the list; an empty text when the list has no valid entry.
Sentencia CondicionCuentas(const QString &lista, const QString &columna);

// Lines of the accounting journal in the date range (closing and opening entries
// left out) and the centre range; every column with the prefix.
Sentencia SqlDiarioPeriodoConta(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                                const QString &centroHasta, const QString &prefijo = QString());
// The same for the Kex journal, joined to its activity r: the company's
// activities outside the module regime.
Sentencia SqlDiarioPeriodo(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                           const QString &centroHasta, long empresa);

// The title and order expressions of the account masks of the source program
// (income or expense group) on the column; NULL for a line no mask matches.
struct Titulos {
    Sentencia titulo;
    Sentencia orden;
};
Titulos CondicionMascaras(bool ingresos, const QString &columna, long empresa, int digitosCuenta,
                          const QString &connEmpresa);

// The accounting program's summary: rows Tipo "A", centro, tit, tip ("A", "B",
// "R"), orden (1 income, 2 expenses, 3 withholdings, 4 agricultural income, 5
// agricultural withholdings), t1..t4, tt, ordered by orden.
Sentencia CreaSpLisBene(const QDate &desde, const QDate &hasta, const QString &centroDesde, const QString &centroHasta,
                        long empresa, int ano);

// The Kex summary: rows Tipo "B", centro, agri, alquiler, dsim, nomact, tit, tip
// ("A" income, "B" expenses, "R" withholdings, "C" livestock), orden, t1..t4, tt
// (and refcat by reference). ordenada: ordered by centre and order (the
// procedure's form); else the bare query to embed.
struct OpcionesResRen {
    bool solo130 = false;
    bool ganaderia = false;
    bool ordenada = true;
    bool anterior = false;
    bool porReferencia = false;
};
Sentencia CreaSpLisResRen(const QDate &desde, const QDate &hasta, const QString &centroDesde, const QString &centroHasta,
                          long empresa, int ano, const QString &connEmpresa, const OpcionesResRen &o);

// The accounting program's summary for the 184: income (kind "T" or "V") and,
// with "T", expenses and withholdings; rows Tipo "A", centro, tit, tip, orden,
// t1..t4, tt and tt2 (by reference: the base of each property's output VAT line,
// with refcat). The lines of the company's account of non-deductible expenses
// are left out; lease keys 11, 12 and 13 choose the lines by reference, and are
// left out without it, unless todasClaves.
struct OpcionesCuentas {
    QString tipo = QStringLiteral("T");
    bool porReferencia = false;
    QString referencia;
    QString prefijo = QStringLiteral("D.");
    bool todasClaves = false;
};
Sentencia CreaSpLisResRenCuentas(const QDate &desde, const QDate &hasta, const QString &centroDesde,
                                 const QString &centroHasta, long empresa, int digitosCuenta, const OpcionesCuentas &o);

// The instalment state listing: per declarant of model "130" or "131" in the NIF
// range and each company he declares through, his amounts of the four quarters
// (Null for a quarter without stored totals) and of the year from the quarter
// totals; columns DniCom, NomDec, Emp, NomEmp, Cif, Tipo, T1..T4, TT. The caller
// orders it. An empty text for any other model.
Sentencia SqlPagosFraccionados(const QString &modelo, const QString &nifDesde, const QString &nifHasta);

}
