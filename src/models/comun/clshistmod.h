#pragma once
// One history row of an action on a stored return (table histmod of the
// program's catalog) with its line of the yearly access log. Action codes:
// "GEN" first save, "MOD" a later save, "IMP" listed on paper, "TEL" written to
// an AEAT file, "BOR" deleted. The same table holds the journal rows that the
// sibling programs add (accdia not empty) when entries of a declared period change.

#include "data/modsql.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class ClsHistMod {
public:
    QString Modelo;
    long Emp = 0;
    int Per = 0;
    QString Accion;
    QString Compensar;
    QString Acumulado;
    QString Comple;
    QString AccionDiario;
    QString Apunte;
    // First period date from which the returns are marked for revision (GraErrorModelo).
    QDate FechaPeriodo;

    // Writes the row (the fiscal year, the application, the current date and time
    // and who: Usuario()) and the access-log line. A failed
    // statement takes the SQL-error path and throws ErrorSql; a log that cannot be
    // written throws ErrorFicheroInicio.
    void Anadir() const;
    // The row alone, without its access-log line (a lock change).
    void AnadirFila() const;
    // The same as Anadir with the writes it goes with (the return's save or deletion,
    // in order): on PostgreSQL all in one statement, the writes in its WITH; on SQLite
    // each write and then the row. A write that fails leaves no row. On PostgreSQL the
    // company's count of generations, when its transaction left it (TomaCuentaPendiente),
    // goes in the same statement.
    void AnadirCon(const QList<ModSQL::Sentencia> &escrituras) const;
    // Who an action is by, as the rows keep it (column usu): the user the launcher
    // handed over (NomUsu; the system account where there is none) and the computer's
    // name, "user@computer", cut to the column's width.
    static constexpr int kAnchoUsuario = 100;
    static QString Usuario();
    // The computer's name as people know it (ModEncr::NombrePuesto); its key where it has none.
    static QString Puesto();
    // The row of saving a return: "GEN" with its accumulated mark when the return is
    // new, "MOD" otherwise.
    static ClsHistMod DeGrabacion(const QString &modelo, long emp, int per, bool nueva, const QString &acumulado);
    // The same for many rows: one INSERT per group of rows, then their log lines;
    // the SQL-error window only when the flag is set (the error is raised always).
    static void AnadirVarios(const QList<ClsHistMod> &filas, bool ventana = true);
    // Clears the journal rows of the model, company, application and year once the
    // return is generated again: of the periods up to Per for an accumulated run;
    // of the whole year otherwise, unless an earlier period of the year is still
    // marked for revision (then nothing goes).
    void BorrarHistoricoDiario() const;
    // Its statement, to go with the return's save (AnadirCon); none when nothing goes.
    std::optional<ModSQL::Sentencia> BorradoHistoricoDiario() const;
    // Marks the company's returns from FechaPeriodo on as to be revised and writes the row.
    void GraErrorModelo() const;

private:
    ModSQL::Sentencia insercion() const;
};

namespace ComunMod {

// The history of a listing ("L": "IMP") or an AEAT file (any other kind: "TEL",
// and the file goes into the run's result list). Always true.
bool HistorialListado(long empresa, int periodo, const QString &modelo, const QString &tipo, const QString &fichero);
// One "BOR" row for every row (columns Emp and Per) of the query.
void HistorialBorrados(const QString &modelo, const QString &sql, const ModSQL::Parametros &p);

}
