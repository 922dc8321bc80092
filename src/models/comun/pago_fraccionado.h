#pragma once
// What the rows of the income-tax instalments (Mod130, Mod131) have alike: the
// key of a company's, or one co-owner's share of an entity's, return of one
// quarter, its state and lock, the taxpayer's quarter totals (ModNNNRes), the
// checks of his companies and shares (housing option, art. 80/110 allowance) and
// the save with its history row (the one-row base's). A model's record adds
// its boxes and formula.

#include "bridge/sentencia.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "models/comun/clsdeclaracion.h"
#include "models/comun/tabla_campos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class Recordset;

class PagoFraccionado : public ClsDeclaracion {
public:
    // Anadir: the next GrabarMod inserts.
    bool Listar = false;          // loaded for a listing or an AEAT file
    QString PagViv;               // housing option of the taxpayer's companies and shares
    bool MalViv = false;          // a listing found different housing options
    QString AplicaArt80;          // "S"/"N": the allowance applies this quarter
    double LimViv = 0;

    double Ingre = 0;
    QString CifComu;              // the co-owner's NIF; empty for an own company
    QString NdirComu = QStringLiteral("0");

    // The editor's controls; none for the generator and the file writer.
    ControlesEditor *Editor = nullptr;

    // The taxpayer: CifComu when not empty, else Cif.
    QString Nif() const;
    const Edition &edicion() const { return edicion_; }
    void CambiarBloqueo(const QString &Estado);

protected:
    PagoFraccionado(const QString &modelo, const Edition &edicion);

    QString tabla() const { return QStringLiteral("mod") + modelo(); }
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

    // The base's save of the row in the model's table, of the record's edition
    // (ClsDeclaracion::GrabaCampos), found by the key of cabecera.
    template <class R>
    void Graba(const TablaCampos<R> &campos, const QString &acumulado, const std::function<void()> &prepara,
               const std::function<void()> &trasGrabar = {})
    {
        GrabaCampos(tabla(), campos, edicion_, acumulado, prepara, trasGrabar);
    }

    Edition edicion_;
};

// The columns every instalment row has: the one-row return's key with the
// co-owner's (dni, ndni) and what only the insert writes; the state, presentation
// date and lock are CamposDeclaracion's. The model's table puts its boxes between
// cabecera and the state.
namespace CamposPago {

template <class R> QVariant dni(const R &r) { return r.CifComu.isNull() ? QStringLiteral("") : r.CifComu; }
template <class R> QVariant ndni(const R &r) { return r.NdirComu.trimmed().toInt(); }

template <class R> TablaCampos<R> cabecera()
{
    using namespace Campo;
    TablaCampos<R> t = CamposDeclaracion::clave<R>();
    t.push_back(Texto<R>(QStringLiteral("dni"), &R::CifComu, 15).clave().graba(dni<R>));
    t.push_back(Calculada<R>(QStringLiteral("ndni"), TipoColumna::Entero, 0, ndni<R>).clave());
    const TablaCampos<R> alta = CamposDeclaracion::alta<R>();
    t.insert(t.end(), alta.begin(), alta.end());
    return t;
}

// A box "cNN" of the record.
template <class R> CampoTabla<R> caja(int n, double R::*m, const QString &control, Copia copia)
{
    return Campo::Importe<R>(QStringLiteral("c%1").arg(n, 2, 10, QLatin1Char('0')), m).editor(control, copia);
}

}
