#pragma once
// Upgrade of a company's journal catalog (ConnEmpresa) to the shape the returns
// read: the SII columns of diario, Mayor and Vencim, the widened invoice number
// and certificate reference, default SII keys of the ledger accounts, the
// back-fill of the 2017 journal and corrections of the intra-community marks.
// Every step adds or changes only what is missing, so it runs on every call.

#include <QString>

namespace ModComCOFI {

// apli: an application code or empty; "C" when it or Apli is "C", else "O" when
// it or Apli is "O". A failed statement is shown in the SQL-error window and
// ends the routine with ErrorSql; what was done stays done.
void ActualizaBDContabilidad(const QString &apli);

// The same upgrade of the journal catalog of conn, without the progress window:
// apli the application whose steps run ("C", "O" or another), apliPrograma the
// program's (the Kex program's own step), connZavoruzadi the shared company
// catalog. The sample builder brings its journals to the shape the accounting
// and Kex programs of the day leave them.
void ActualizaCatalogo(const QString &conn, const QString &connZavoruzadi, const QString &apli,
                       const QString &apliPrograma);

// The columns the upgrade adds, in the order it tests them.
struct ColumnaSii {
    QString tabla;
    QString columna;
    QString tipo;
};
const QList<ColumnaSii> &ColumnasSii();

}
