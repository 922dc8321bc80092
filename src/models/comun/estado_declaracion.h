#pragma once
// The state ("list": "G" generated, "L" listed, "T" AEAT file written) and the
// lock ("Bloqueo" "S") of stored returns, keyed by the whole return: a change
// never reaches the return of the other period kind with the same number, nor
// (payroll) the company of the same number under another regime.

#include "registry/clave_declaracion.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <functional>

namespace EstadoDeclaracion {

// Sets the state of the returns of the key in the model's table; the rows changed.
// A failed statement takes the SQL-error path and throws ErrorSql.
int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado);
// Sets ("S") or clears ("N") the lock; the rows changed. A lock that changed a row
// writes its history row ("BLQ" locked, "DBQ" unlocked).
int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado);

}

// A save or lock change refused because another workstation changed the stored
// return since this one read it; texto says who and when, from the history.
class CambioAjeno : public std::exception {
public:
    explicit CambioAjeno(QString texto, bool borrada = false)
        : texto_(std::move(texto)), utf8_(texto_.toUtf8()), borrada_(borrada) {}
    const QString &texto() const { return texto_; }
    // The other workstation deleted the return: there is nothing to read again.
    bool borrada() const { return borrada_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString texto_;
    QByteArray utf8_;
    bool borrada_ = false;
};

// What this workstation read of a stored return: every column of its rows in the
// model's table. A save or lock change runs guarded by it (Graba): in one
// transaction the rows are taken for writing and compared with what was read, so a
// change made meanwhile by another workstation is never overwritten unseen.
class CopiaLeida {
public:
    // Reads the rows of the return of the key (the model names its history rows),
    // with the rows of the line tables its descriptor declares (ModeloFiscal::lineas).
    void Lee(const QString &modelo, const QString &tabla, const ClaveDeclaracion &clave);
    // The same for the rows that condicion and p select (company emp, period per; 0: none).
    void Lee(const QString &modelo, const QString &tabla, const QString &condicion, const ModSQL::Parametros &p,
             long emp, int per);
    // After a Lee, the rows of another table of the same return read too (its lines).
    void Anade(const QString &tabla, const QString &condicion, const ModSQL::Parametros &p);
    // Who changed the return since it was read ("luis@PUESTO-B la bloqueó el
    // dd/MM/yyyy a las HH:mm:ss"): the newest of the history rows and of the guard's
    // record of the last save that were not there at the read; empty when none is.
    QString QuienCambio() const { return quienCambio(); }
    // Forgets what was read: a save guards nothing until the next read.
    void Olvida() { leida_ = fallida_ = false; }
    // The return itself could not be read (its ErrorSql shown): as a read that failed.
    void Falla()
    {
        leida_ = false;
        fallida_ = true;
    }
    bool leida() const { return leida_; }

    // Runs graba in one transaction: first the rows are taken for writing and
    // compared with what was read (CambioAjeno, nothing written, when they differ),
    // and once graba has written they are read again as this workstation left them.
    // Without a read, graba runs as it is; after a read that failed (its ErrorSql
    // thrown to the reader) nothing runs and CambioAjeno says so, until a read goes
    // through. ErrorSql of graba undoes it all. A
    // connection to the server lost on the way undoes it all too, and the whole of it
    // (check included) runs again: at once when the server answers again, else when
    // the user presses "Reintentar"; "Cancelar" throws the ErrorSql.
    void Graba(const std::function<void()> &graba);

private:
    void grabaEn(ModSQL::Transaccion &t, const QString &conn, const std::function<void()> &graba);
    QByteArray huella() const;
    // Who changed the return since it was read: the newest of the history rows and of
    // the guard's record of the last save that were not there at the read.
    QString quienCambio() const;
    // The guard's record of a save (grabamod): who and when, in the save's transaction.
    void anotaGrabacion() const;
    struct Suceso {
        QString usu;
        QDateTime fecha;
        QString acc;   // the history row's action; empty: the guard's record
        QString clave() const;
    };
    QList<Suceso> sucesos() const;
    static QHash<QString, int> cuenta(const QList<Suceso> &l);

    struct Parte {
        QString tabla, condicion;
        ModSQL::Parametros p;
    };
    bool leida_ = false;
    bool fallida_ = false;   // the last read failed: no save until one goes through
    QString modelo_;
    QList<Parte> partes_;
    long emp_ = 0;
    int per_ = 0;
    QByteArray huella_;
    QHash<QString, int> vistos_;   // the events of sucesos() at the read
};

// The shared operations of the file writers, the listings, the record classes,
// the editors and the main window, by model code (table "Mod" + code, or the
// registered model's table). Period 0 leaves the period out of the key (every
// period of the company's year); an empty period kind leaves the kind out. A
// failed statement takes the SQL-error path and throws ErrorSql.
namespace ComunI {

QString TablaModelo(const QString &modelo);
// The key of a company's return in the model's table: ClaveDeclaracion::Actual, with
// the payroll regime only where the table keeps one (111, 111PV, 184, 190).
ClaveDeclaracion ClaveModelo(const QString &modelo, long empresa, std::optional<int> periodo = std::nullopt,
                             const QString &mensu = QString());

// The state after a file ("T") or a listing ("L"): "L" and "T" lock the return;
// "L" of 111, 202 and 303 also dates it today; comDev, when given, is stored.
// With a NIF the returns of that declarant (every company of it) are changed,
// otherwise those of the company (and, for payroll, its regime). The rows changed.
int ActualizaEstadoModelo(long empresa, int periodo, const QString &modelo, const QString &estado,
                          const QString &nif = QString(), const QString &comDev = QString(),
                          const QString &mensu = QString());
// Listed on paper on that date, locked; the period is always in the key. The rows changed.
int MarcaPresentado(long empresa, int periodo, const QString &modelo, const QDate &fechaPresentacion,
                    const QString &nif = QString(), const QString &mensu = QString());
// Locks ("S") or unlocks (any other value, written "N"). True only when the lock was
// asked for and a return took it: a key that matched nothing is not locked.
bool CambiaBloqueo(const QString &bloqueo, long empresa, const QString &modelo, int periodo, const QString &mensu);
// Whether a stored return of the key is locked; a return never stored is not.
bool EstaBloqueado(long empresa, const QString &modelo, int periodo, const QString &mensu);
// The query EstaBloqueado asks (a row when locked), its values added to p.
QString ConsultaBloqueo(long empresa, const QString &modelo, int periodo, const QString &mensu, ModSQL::Parametros &p);
// Whether the return was filed: its AEAT file written ("T") or a filing code kept.
bool EstaPresentada(const QString &estado, const QString &csv = QString());
// Before unlocking a filed return, says it is filed and asks (default "No");
// true when the return is not filed or the user agrees.
bool ConfirmaDesbloqueo(const QString &estado, const QString &csv = QString());
// The same for the stored return of the key (period 0: every period of the year;
// an empty kind: every kind): filed when a row of it is in state "T" or keeps a
// filing code.
bool ConfirmaDesbloqueo(long empresa, const QString &modelo, int periodo, const QString &mensu);

// What an editor does with changed boxes before it closes, moves to another return
// or reloads: "¿Desea guardar los cambios?" Yes saves, No leaves them, Cancel (or
// Esc) stays in the editor.
enum class DejarCambios { Guardar, Descartar, Quedarse };
DejarCambios PreguntaGuardarCambios();

}
