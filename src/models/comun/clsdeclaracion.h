#pragma once
// What the record of a stored return holds whatever its boxes: the company,
// period and declarant, whether it is new, its state and lock; and the steps
// every model's save takes (the values taken in, the key columns of a new row,
// the history row once the row is written). A record whose columns are a table
// of fields (tabla_campos.h) takes its key, state, date and lock entries from
// CamposDeclaracion and its save and load from GrabaCampos, AbreFila and CargaCampos.

#include "data/edition.h"
#include "data/modsql.h"
#include "models/comun/clshistmod.h"
#include "models/comun/tabla_campos.h"

#include <QString>
#include <QStringList>
#include <functional>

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

    // --- A record of a table of fields ----------------------------------------------------
    // Inserts (Anadir) or updates the stored row, found by the table's key entries
    // (clave), with every column a save of the edition writes, and writes the
    // history row: prepara computes the record before its columns are taken,
    // trasGrabar runs after the statement. A failed statement throws ErrorSql:
    // Anadir keeps its value and no history row is written.
    template <class R>
    void GrabaCampos(const QString &tabla, const TablaCampos<R> &campos, const Edition &ed, const QString &acumulado,
                     const std::function<void()> &prepara, const std::function<void()> &trasGrabar = {})
    {
        const ClsHistMod h = ClsHistMod::DeGrabacion(modelo_, Emp, Per, Anadir, acumulado);
        prepara();
        const R &r = static_cast<const R &>(*this);
        ModSQL::Parametros p;
        QString sql;
        if (Anadir) {
            sql = TablaCampo::Insercion(tabla, campos, r, ed, p);
        } else {
            ModSQL::Parametros clave;
            const QString donde = TablaCampo::CondicionClave(campos, r, ed, clave);
            sql = TablaCampo::Actualizacion(tabla, campos, r, ed, donde, clave, p);
        }
        ejecuta(sql, p);
        if (trasGrabar)
            trasGrabar();
        Anadir = false;
        h.Anadir();
    }
    // Opens the stored row of the statement on the models' catalog: none, the
    // record is new (Anadir), rs closed, false. Else the company's return of the
    // period, no longer new, its address number and state read (ndir, list), and
    // rs left on the row for CargaCampos and the model's own columns.
    bool AbreFila(const QString &sql, const ModSQL::Parametros &p, long emp, int per, Recordset &rs);
    // Every loaded column of the row into the record (the NIF, the lock, the boxes).
    template <class R> void CargaCampos(const TablaCampos<R> &campos, const Recordset &rs, const Edition &ed)
    {
        TablaCampo::Carga(static_cast<R &>(*this), campos, rs, ed);
    }

private:
    void ejecuta(const QString &sql, const ModSQL::Parametros &p) const;

    QString modelo_;
};

// The entries every one-row return's table has: the key of a company's return of
// one period, what only the insert writes, the state, the presentation date and
// the lock. The record R derives from ClsDeclaracion and gives its edition
// (edicion()); the model's table puts its boxes between them.
namespace CamposDeclaracion {

// The application of the session (the column apli).
QString AplicacionActual();

template <class R> QVariant ano(const R &r) { return r.edicion().ano(); }
template <class R> QVariant apli(const R &) { return QVariant(AplicacionActual()); }
template <class R> QVariant ndir(const R &r) { return r.Ndir.trimmed().toInt(); }
template <class R> QVariant generado(const R &) { return QStringLiteral("G"); }
template <class R> QVariant fechaCero(const R &) { return TablaCampo::FechaCeroTabla(); }

// ano, apli, emp and per: the row is found by them.
template <class R> TablaCampos<R> clave()
{
    using namespace Campo;
    return {
        Calculada<R>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano<R>).clave(),
        Calculada<R>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli<R>).clave(),
        Entero<R>(QStringLiteral("emp"), &R::Emp).clave(),
        Entero<R>(QStringLiteral("per"), &R::Per).clave(),
    };
}
// cif, ndir and code: written by the insert only, an update keeps them.
template <class R> TablaCampos<R> alta()
{
    using namespace Campo;
    return {
        Texto<R>(QStringLiteral("cif"), &R::Cif, 15).alta(),
        Calculada<R>(QStringLiteral("ndir"), TipoColumna::Entero, 0, ndir<R>).alta(),
        Entero<R>(QStringLiteral("code"), &R::codE).alta(),
    };
}
// The state: a save leaves the return generated ("G").
template <class R> CampoTabla<R> estado() { return Campo::Calculada<R>(TablaCampo::kColumnaEstado, TipoColumna::Texto, 1, generado<R>); }
// The presentation date: a save leaves it the zero date.
template <class R> CampoTabla<R> presentacion()
{
    return Campo::Calculada<R>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, fechaCero<R>);
}
// The lock is the lock routine's: a save never takes back a lock set since the load.
template <class R> CampoTabla<R> bloqueo() { return Campo::Marca<R>(QStringLiteral("bloqueo"), &R::Bloqueado).alta(); }

}
