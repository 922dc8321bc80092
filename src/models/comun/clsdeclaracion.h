#pragma once
// What the record of a stored return holds whatever its boxes: the company,
// period and declarant, whether it is new, its state and lock; and the steps
// every model's save takes (the values taken in, the key columns of a new row,
// the history row once the row is written).

#include "data/modsql.h"
#include "models/comun/clshistmod.h"

#include <QString>
#include <QStringList>

class Recordset;

class ClsDeclaracion {
public:
    explicit ClsDeclaracion(const QString &modelo) : modelo_(modelo) {}
    virtual ~ClsDeclaracion() = default;

    const QString &modelo() const { return modelo_; }

    bool Anadir = false;
    QString Acumulativo;
    int Emp = 0;
    QString Cif;
    QString Ndir;
    int codE = 0;
    int Per = 0;
    QString List;
    bool Bloqueado = false;

    // The editor's values into the record and its totals computed (shown again when calculo).
    virtual void RecuperaValores(bool calculo) = 0;
    // The computed boxes from the others.
    virtual void CalculaTotales() = 0;

    // A new return of the company and period being generated.
    void Nueva(long emp, int per, const QString &cif, int ndir);

protected:
    ClsDeclaracion(const ClsDeclaracion &) = default;
    ClsDeclaracion &operator=(const ClsDeclaracion &) = default;

    // The history row of a save ("GEN" for a new return, "MOD" otherwise), the
    // values taken in first: a new return's from the editor when desdeFormulario,
    // else only its totals computed; an update's always from the editor.
    ClsHistMod IniciaGrabacion(bool desdeFormulario);
    // The columns that open a new row and their values: ano, apli, emp, per, cif,
    // ndir and code, after the payroll regime (reg) where the table keeps one.
    void ColumnasAlta(QStringList &columnas, ModSQL::Parametros &p, bool porRegimen) const;
    // INSERT INTO tabla (columnas) VALUES (?, ...).
    static QString SqlAlta(const QString &tabla, const QStringList &columnas);
    // The row written: the record is no longer new and generated ("G"), and the history
    // row is added.
    void TerminaGrabacion(const ClsHistMod &h);
    // The common columns of a stored row read back (cif, ndir, list, bloqueo): the
    // record is the company's return of the period, no longer new.
    void LeeFila(const Recordset &rs, long emp, int per);
    // The value of the lock column.
    QString Bloqueo() const;

private:
    QString modelo_;
};
