#pragma once
// What the rows of the income-tax instalments (Mod130, Mod131) have alike: the
// key of a company's, or one co-owner's share of an entity's, return of one
// quarter, its state and lock, the taxpayer's quarter totals (ModNNNRes), the
// checks of his companies and shares (housing option, art. 80/110 allowance) and
// the save with its history row. A model's record adds its boxes and formula.

#include "bridge/sentencia.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "models/comun/clshistmod.h"
#include "models/comun/tabla_campos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class Recordset;

class PagoFraccionado {
public:
    bool Anadir = false;          // the next GrabarMod inserts
    bool Listar = false;          // loaded for a listing or an AEAT file
    QString PagViv;               // housing option of the taxpayer's companies and shares
    bool MalViv = false;          // a listing found different housing options
    QString AplicaArt80;          // "S"/"N": the allowance applies this quarter
    double LimViv = 0;

    int Emp = 0;
    QString Cif;
    QString Ndir;
    int codE = 0;
    int Per = 0;
    double Ingre = 0;
    QString List;
    QString CifComu;              // the co-owner's NIF; empty for an own company
    QString NdirComu = QStringLiteral("0");
    bool Bloqueado = false;

    // The editor's controls; none for the generator and the file writer.
    ControlesEditor *Editor = nullptr;

    // The taxpayer: CifComu when not empty, else Cif.
    QString Nif() const;
    const Edition &edicion() const { return edicion_; }
    const QString &modelo() const { return modelo_; }
    void CambiarBloqueo(const QString &Estado);

protected:
    PagoFraccionado(const QString &modelo, const Edition &edicion);

    QString tabla() const { return QStringLiteral("mod") + modelo_; }
    QString tablaResumen() const { return tabla() + QStringLiteral("res"); }

    // Opens the row of q; none: Anadir, closed, false. Else reads its key and state
    // (ndir, dni, ndni, list) and leaves rs open on it for the model's columns.
    bool AbreFila(const Sentencia &q, long emp, int per, bool listar, Recordset &rs);
    // The company's address lies in Ceuta or Melilla (postal code 51 or 52).
    bool EnCeutaMelilla() const;
    // A column of the taxpayer's totals of the previous quarter; false when none.
    bool ResumenAnterior(const QString &columna, QString &valor) const;
    // The least allowance of the companies and shares of u (their column impor).
    double MinimoArt80(const Sentencia &u) const;
    // The housing option of the companies and shares of u (columns hip, emp,
    // codcom): PagViv; in listing mode a disagreement sets MalViv and is told.
    void CompruebaViviendaDe(const Sentencia &u);
    // What the negative results of the earlier quarters leave to deduct: the sum of
    // the negative results (ingre) and of what was deducted (columna) in the rows of
    // tabla of the year before this quarter that condicion (" AND ...") keeps; 0 in quarter 1.
    double NegativosAnteriores(const QString &tabla, const QString &columna, const Sentencia &condicion) const;
    // The quarter's housing deduction within the yearly limit left by the earlier quarters.
    double DentroDelLimite(double deduccion, double anteriores) const;
    // Replaces the taxpayer's totals row of the quarter: ano, per and apli, then valores.
    void GrabaResumen(const QString &nif, const QList<QPair<QString, QVariant>> &valores) const;

    // Inserts (Anadir) or updates the row by its key, state "G", and writes the history
    // row; prepara computes the record before its columns are taken, trasGrabar runs
    // after the statement. A failed statement throws ErrorSql: Anadir keeps its value
    // and no history row is written.
    template <class R>
    void Graba(const TablaCampos<R> &campos, const QString &acumulado, const std::function<void()> &prepara,
               const std::function<void()> &trasGrabar = {})
    {
        ClsHistMod h = historia(acumulado);
        prepara();
        ModSQL::Parametros p;
        const R &r = static_cast<const R &>(*this);
        const QString sql = Anadir ? TablaCampo::Insercion(tabla(), campos, r, edicion_, p)
                                   : TablaCampo::Actualizacion(tabla(), campos, r, edicion_, kDondeFila, claveFila(), p);
        ejecuta(sql, p);
        if (trasGrabar)
            trasGrabar();
        Anadir = false;
        h.Anadir();
    }

    Edition edicion_;

private:
    static const QString kDondeFila;
    ClsHistMod historia(const QString &acumulado) const;
    ModSQL::Parametros claveFila() const;
    void ejecuta(const QString &sql, const ModSQL::Parametros &p) const;

    QString modelo_;
};

// The columns every instalment row has: its key, what only the insert writes, the
// state, the presentation date and the lock. The model's table puts its boxes
// between cabecera and pie.
namespace CamposPago {

// The application of the session (the column apli).
QString AplicacionActual();

template <class R> QVariant ano(const R &r) { return r.edicion().ano(); }
template <class R> QVariant apli(const R &) { return QVariant(AplicacionActual()); }
template <class R> QVariant dni(const R &r) { return r.CifComu.isNull() ? QStringLiteral("") : r.CifComu; }
template <class R> QVariant ndni(const R &r) { return r.NdirComu.trimmed().toInt(); }
template <class R> QVariant ndir(const R &r) { return r.Ndir.trimmed().toInt(); }
template <class R> QVariant generado(const R &) { return QStringLiteral("G"); }
template <class R> QVariant fechaCero(const R &) { return TablaCampo::FechaCeroTabla(); }

template <class R> TablaCampos<R> cabecera()
{
    using namespace Campo;
    return {
        Calculada<R>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano<R>).clave(),
        Calculada<R>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli<R>).clave(),
        Entero<R>(QStringLiteral("emp"), &R::Emp).clave(),
        Entero<R>(QStringLiteral("per"), &R::Per).clave(),
        Texto<R>(QStringLiteral("dni"), &R::CifComu, 15).clave().graba(dni<R>),
        Calculada<R>(QStringLiteral("ndni"), TipoColumna::Entero, 0, ndni<R>).clave(),
        // Written by the insert only: an update keeps them.
        Texto<R>(QStringLiteral("cif"), &R::Cif, 15).alta(),
        Calculada<R>(QStringLiteral("ndir"), TipoColumna::Entero, 0, ndir<R>).alta(),
        Entero<R>(QStringLiteral("code"), &R::codE).alta(),
    };
}

template <class R> CampoTabla<R> estado() { return Campo::Calculada<R>(QStringLiteral("list"), TipoColumna::Texto, 1, generado<R>); }
template <class R> CampoTabla<R> presentacion()
{
    return Campo::Calculada<R>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, fechaCero<R>);
}
// The lock is the lock routine's: a save never takes back a lock set since the load.
template <class R> CampoTabla<R> bloqueo() { return Campo::Marca<R>(QStringLiteral("bloqueo"), &R::Bloqueado).alta(); }

// A box "cNN" of the record.
template <class R> CampoTabla<R> caja(int n, double R::*m, const QString &control, Copia copia)
{
    return Campo::Importe<R>(QStringLiteral("c%1").arg(n, 2, 10, QLatin1Char('0')), m).editor(control, copia);
}

}
