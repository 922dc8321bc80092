#pragma once
// The 340 VAT register books of one company and one month: the file of 500-character
// records built from the journal lines that the month's 303 VAT closing has just
// marked (issued, received, cash-criterion, intra-community books, cash receipts over
// 6000 and subsidies), written into the filing folder and kept in Mod340 with state "G".
// The 303 generation is the only caller: with a monthly company's 303, in its
// transaction (LibrosDelMes), when the company keeps the books (emp_m340 "S").

#include "registry/modelo.h"

#include <QDate>
#include <QString>

#include <functional>

namespace Gen340 {

// The month's file of the company, in a transaction of its own (the books of a company
// whose 303 is left as it was: a refused complementary). inicio is 1 January of the fiscal year (the
// subsidies from it on that are still open go into the file), fin the VAT-closing
// date the 303 has just stamped on the journal lines it took (cierrei). Earlier 340s
// of the month and of every later month are deleted first (with their marks), in one
// transaction with the new one: a company whose books fail is left as it was.
// True when the file was written and its Mod340 row stored.
bool GeneraModelo340(long empresa, int mes, const QDate &inicio, const QDate &fin, const QString &mensu);

// The company's books of the month made inside the transaction that its 303 holds (the
// 303 run's company, on the models' and the company's catalogs): the company is as it
// was or wholly new, its 303 and its books alike. genera() deletes the stored books of
// the month and of every later one with their marks, builds the records, stores the
// row and, as its last step, puts the new file in place of the stored one, which is
// kept aside until confirma(), called once the transaction has committed. A company
// undone gets the stored file back (deshaz(), or the end of the object without
// confirma()). What stops the books (no filing folder, no file written, a figure the
// file cannot hold) is a line of the 303 run's incident file, and genera() throws
// ComunMod::EmpresaRechazada; a failed statement throws its ErrorSql to the owner.
class LibrosDelMes {
public:
    LibrosDelMes(long empresa, int mes, const QDate &fin, const QString &mensu);
    ~LibrosDelMes();
    LibrosDelMes(const LibrosDelMes &) = delete;
    LibrosDelMes &operator=(const LibrosDelMes &) = delete;
    void genera(const QDate &inicio);
    void confirma();
    void deshaz();

private:
    long empresa_;
    int mes_;
    QDate fin_;
    QString mensu_;
    QString fichero_;         // the return's file
    bool colocado_ = false;   // the new file stands in its place
    bool habia_ = false;      // a stored file was set aside
};

// The descriptor's generator: the company desdeEmpresa, the month periodo, the dates
// desdeFecha and hastaFecha, the kind mensu. A server lost under the books, or before
// them and not tried again, names them in the 303 run's incident file; the latter's
// ErrorSql passes, so that the 303 run stops.
bool Genera(const PeticionGeneracion &peticion);

// The period's value ("01" to "12"; a quarter's last month "03" ... "12" for kind "T"),
// with corto its two-character code ("01", "1T"), with titulo its caption ("01 - ENERO",
// "1T - PRIMER TRIMESTRE"); empty for a period text outside "01" to "12".
QString DescripcionPeriodo(const QString &periodo, bool corto, bool titulo, const QString &mensu);

// The temporary file every run writes first ("c:\qvintow\tmp340.txt" of the family folder).
QString FicheroTemporal();

// The closing marks set by the generation of a stored 340 (emp, per of the fiscal year
// and application) undone: the subsidy rows and journal lines get back what they held.
void ReabreCierres(long empresa, int mes, const QString &connEmpresa);

// A VAT closing of date fecha (marca) that keeps the company's stored 340s' own marks:
// it reopens every journal line that holds its date before marking its own, and the
// lines the books closed on that date, still closed before it, get the mark back where
// it left them open. The books keep what they closed until they are generated or
// deleted again (a run whose books then fail leaves them as they were); a line another
// workstation reopened stays open.
void ConservaCierres(long empresa, const QDate &fecha, const QString &connEmpresa, const std::function<void()> &marca);

}
