#pragma once
// Names of the periodicity columns: for each model and quarter, the column in
// which the source program keeps the period kind ("T", "M", "A") with which the
// company (in Kex the branch) files that model. No database is touched; an empty
// name means the application has no such column.

#include <QString>

namespace ModComImpConKex {

// The quarter digit: a monthly period is mapped to its quarter (0 to 3 give 1,
// 4 to 6 give 2, 7 to 9 give 3, 10 and above 4); any other kind is the period itself.
QString DigitoTrimestre(int periodo, const QString &mensu);

// With the program-wide application code.
QString CampoPeriodo349(int periodo, const QString &mensu);
QString CampoPeriodo111(int periodo, const QString &mensu);
QString CampoPeriodoModelo(int periodo, const QString &mensu, const QString &modelo);

// With an application code of the caller's.
QString CampoPeriodo349(int periodo, const QString &mensu, const QString &apli);
QString CampoPeriodo111(int periodo, const QString &mensu, const QString &apli);
QString CampoPeriodoModelo(int periodo, const QString &mensu, const QString &modelo, const QString &apli);

}
