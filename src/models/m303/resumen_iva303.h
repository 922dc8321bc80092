#pragma once
// The VAT summary of a company's journal for the 303: the procedure that sums the
// period's VAT lines by account, box code, rate and surcharge mark ("SpLstResIvaSI18"
// for accounting companies, "SpLstResIvaN21" for Kex companies; our own scripts of
// the data folder, registered in the company's journal catalog), its rows read into
// the one row of the summary's columns, and the copy of that row into the boxes of
// the return.
//
// The copy writes through a setter of named boxes (the names of the Cls303
// fields), so it serves the record and any other holder of boxes alike.

#include "bridge/sentencia.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class Cls303;
class Recordset;

namespace ResumenIva303 {

// "SpLstResIvaN21" for the Kex program (apli "O"), "SpLstResIvaSI18" otherwise.
QString NombreProcedimiento(const QString &apli);

// The five arguments of the call as the procedure's named parameters ("desde",
// "hasta", "ejercicio", "empresa", "cierre"). cierre: the end date for companies
// that keep the VAT register books; a null date, an invalid value or a blank text
// (the call's " ") mean none and are passed as NULL.
QVariantMap Parametros(const QDate &desde, const QDate &hasta, int ejercicio, long empresa,
                       const QVariant &cierre);

// Re-creates the procedure in the company's journal catalog (connEmpresa) from
// its script and runs it on a connection of its own with a 10-minute time-out
// (inside a ModSQL::Transaccion of that connection, in the transaction); rs gets
// the summary's one row, every column, 0 where nothing applies. False when it could not
// be created (CreaProcedimiento has said why); a failing run takes the SQL-error
// path and throws. carpetaDatos: the installed data folder (empty: the program's own).
bool Ejecuta(Recordset &rs, const QString &apli, const QString &connEmpresa, const QDate &desde,
             const QDate &hasta, int ejercicio, long empresa, const QVariant &cierre,
             const QString &carpetaDatos = QString());

// The summary of an accounting company (apli "C") whose journal has no cash-criterion
// instalment, read by the caller in its own grouped pass over the journal (the procedure's
// first part; without instalments its second gives no row). Seleccion: whether a line is
// one the summary takes, given the expression of its closing mark as the pass leaves it (with cierre, a valid date, the lines so marked; without, those dated
// from desde to hasta). Lado: the group's side (0: 472; 1: 477 without surcharge; 2: 477
// with it). The pass gives one row per group: s (1 when the summary takes its lines), cod,
// t (COALESCE(dia_iva, 0)), k (Lado) and b, h, de, im, the sums of dia_basei, dia_haber,
// dia_debe and dia_imprec (0 when none). DeGrupos makes the summary's row from those rows
// as Ejecuta does from the procedure's (the procedure is registered as Ejecuta registers
// it; false, and nothing read, when it cannot be).
Sentencia Seleccion(const Sentencia &marca, const QDate &desde, const QDate &hasta,
                    const QDate &cierre);
QString Lado();
bool DeGrupos(Recordset &rs, const QString &connEmpresa, const Recordset &grupos, const QString &carpetaDatos = QString());
// The row of DeGrupos alone, without the procedure's registration.
void FilaDeGrupos(const Recordset &grupos, Recordset &rs);

// The last period of the year: month 12 of a monthly return, quarter 4 of a quarterly one.
bool UltimoPeriodo(int periodo, const QString &mensu);

// One box of the copy: the sum of its columns; for accounting companies also of
// columnasContabilidad; with cuotaPositiva, only while that column is above 0;
// finDeAno, only at the last period of the year.
struct CasillaResumen {
    QString casilla;
    QStringList columnas;
    QStringList columnasContabilidad = {};
    QString cuotaPositiva = {};
    bool finDeAno = false;
};
// Every box the summary fills, in the order of the return's sections.
const QList<CasillaResumen> &Casillas();

using AsignaCasilla = std::function<void(const QString &casilla, double valor)>;

// Copies the current row of rs into the boxes through asigna (amounts to the
// cent). apli: the application of the company ("C" reads the accounting-only
// columns). No row: nothing is copied and the answer is false.
bool CopiaResumen(const Recordset &rs, const QString &apli, bool ultimoPeriodo, const AsignaCasilla &asigna);

// The boxes of a 303 record by their field names (the box-34 parts included).
AsignaCasilla EnRegistro(Cls303 &registro);
// The copy into the record, with ConcurAcree set to a blank when there was a row.
bool CopiaResumen(const Recordset &rs, const QString &apli, Cls303 &registro);

}
