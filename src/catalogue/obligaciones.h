#pragma once
// The filing-obligations engine: from the sibling programs' per-company flags,
// which return each company must file in which period of the fiscal year. One
// row per company, model and period goes into this computer's work table
// "tempObligaciones" + computer in the family catalog; rows may repeat (two
// branches of one company filing the same model).

#include "data/modsql.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Obligaciones {

// Application tags and states of the rows.
inline const QString kTagContabilidad = QStringLiteral("QVCON");
inline const QString kTagNomina = QStringLiteral("QVNOM");
inline const QString kTagEstimacion = QStringLiteral("QVEST");

// The work table of this computer (EquipoSql of the program-wide values).
QString TablaTemporal();
// Drops and creates it; "No se pudo crear" when it is still missing.
void CreaTablaTemporal();
// Empties it (a window's fill empties it after each company).
void VaciaTablaTemporal();

// The transaction of a window's fill of this computer's work tables, on SQLite, where a
// commit per statement is what an office's thousands of companies cannot afford. On
// PostgreSQL each statement commits, as before: in one transaction the fill of 5,000
// companies took longer than the companies grew.
class TransaccionRelleno {
public:
    explicit TransaccionRelleno(const QString &conn);
    void confirma();

private:
    std::optional<ModSQL::Transaccion> t_;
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

// Recreates the work table and fills it for the companies, each with its
// application entry at the same position: "C", "O", or "N" + regime letter.
void CreaObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones);
// The same rows added to the work table as it stands (a window that fills it company by
// company creates it once and empties it after each).
void AnadeObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones);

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
