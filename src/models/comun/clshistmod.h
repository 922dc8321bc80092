#pragma once
// One history row of an action on a stored return (table histmod of the
// program's catalog) with its line of the yearly access log. Action codes:
// "GEN" first save, "MOD" a later save, "IMP" listed on paper, "TEL" written to
// an AEAT file, "BOR" deleted.

#include <QString>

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

    // Writes the row (the fiscal year, the application, the current date and time
    // and the user's name cut to 15 characters) and the access-log line. A failed
    // statement takes the SQL-error path and throws ErrorSql; a log that cannot be
    // written throws ErrorFicheroInicio.
    void Anadir() const;
};
