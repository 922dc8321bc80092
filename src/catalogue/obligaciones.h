#pragma once
// The filing-obligations engine: from the sibling programs' per-company flags,
// which return each company must file in which period of the fiscal year. One
// row per company, model and period goes into this computer's work table
// "tempObligaciones" + computer in the family catalog; rows may repeat (two
// branches of one company filing the same model).

#include "data/modsql.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Obligaciones {

// Application tags and states of the rows.
inline const QString kTagContabilidad = QStringLiteral("QVCON");
inline const QString kTagNomina = QStringLiteral("QVNOM");
inline const QString kTagEstimacion = QStringLiteral("QVEST");

// The work table of this computer (EquipoSql of the program-wide values).
QString TablaTemporal();
// Drops and creates it; "No se pudo crear" when it is still missing.
void CreaTablaTemporal();

// The transaction of a window's fill of this computer's work tables, one a fill on every
// engine: a commit per statement is what an office's thousands of companies cannot afford.
class TransaccionRelleno {
public:
    explicit TransaccionRelleno(const QString &conn);
    void confirma();

private:
    ModSQL::Transaccion t_;
};

// The sibling programs' rows the obligations of some companies are worked out from, read
// a statement per table for all of them (an application entry of more than a few hundred
// companies reads the entry's every company). While one lives on this thread, the
// functions below take those companies' rows from it; others are read as they are asked.
class Lectura {
public:
    Lectura(int ejer, const QStringList &empresas, const QStringList &aplicaciones);
    ~Lectura();
    Lectura(const Lectura &) = delete;
    Lectura &operator=(const Lectura &) = delete;
    struct Datos;

private:
    std::unique_ptr<Datos> d_;
    Datos *anterior_ = nullptr;
};

// One row of the work table; indice is the company's place in the list it came from.
struct Obligacion {
    int indice = 0;
    QString ano, emp, denom, cif, modelo, apli, list, per;
};

// The months of activity of a company (of a branch, for Kex) inside the year.
struct Ventana {
    int primerTrimestre = 1;
    int primerMes = 1;
    int ultimoTrimestre = 4;
    int ultimoMes = 12;
};
enum Actividad { FueraDelEjercicio = 0, Activa = 1, SinRama = 2 };
int TrimestreDeMes(int mes);

// Registration and deregistration of the company (apli "C", "O" or "N"), bounded by
// the branch's for Kex (rama 0: any branch); the regime is payroll's.
int InicioActividad(long empresa, const QString &apli, int ejer, int &primerTrimestre, int &primerMes,
                    int rama = 0, const QString &regimen = QString());
int FinActividad(long empresa, const QString &apli, int ejer, int &ultimoTrimestre, int &ultimoMes,
                 int rama = 0, const QString &regimen = QString());

// The periods of a periodic model from its four quarter values ("T" quarterly,
// "M" monthly, anything else annual) inside the window. Payroll reads every value
// other than "T" as monthly. The annual row is written once per company and model:
// anualEscrito is the caller's mark of that model.
QStringList ExpandePeriodos(const QStringList &valores, const Ventana &v, bool nomina, bool &anualEscrito);

// An income-attribution entity (NIF beginning with E, G, H, J, U or V). An empty
// NIF is first taken from the company's record and handed back; one that stays
// empty counts as an entity.
bool EsEntidad(QString &nif, long empresa, const QString &apli);

// The rows of the companies, each with its application entry at the same position ("C",
// "O", or "N" + regime letter), in the order of the list.
QList<Obligacion> Calcula(int ejer, const QStringList &empresas, const QStringList &aplicaciones);
// Inserts the rows into a table of the work table's columns, a few hundred a statement;
// conNumero puts numEmp (indice + 1) first.
void Graba(const QString &tabla, const QList<Obligacion> &filas, bool conNumero);

// Recreates the work table and fills it with the companies' rows.
void CreaObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones);

}

namespace ComunI {
// The obligation tables of the listings, one per computer: "ObligacionesEmpresa"
// and "LstObligEmpresa" followed by the computer name, in the family catalog.
QString TablaObligaciones();
QString TablaLstOblig();
// Drop the table when it exists and create it empty.
void CreaTablaObligaciones();
void CreaTablaLstOblig();
}
