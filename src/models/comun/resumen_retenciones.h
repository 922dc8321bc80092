#pragma once
// The line records of the annual withholding summaries (180, 190, 193): what
// every line has besides its own boxes, the fields that name its perceptor and
// address, and, for the 180 and 193 whose lines are saved from a table of fields,
// the save, load, editor copy and review mark from the model's description.

#include "models/comun/dircon_perceptor.h"
#include "models/comun/linea_perceptor.h"
#include "models/comun/tabla_campos.h"

#include <QString>

namespace ResumenRetenciones {

// What a line of every summary carries besides its boxes.
struct Linea {
    bool Anadir = false;          // the next save inserts; else it updates the stored line
    int Emp = 0;
    int codE = 0;
    QString Cif;                  // the declarant's NIF
    QString List;                 // the state, as stored
    int Ndir = 0;
    QString Nie;                  // identification type for the address book
    QString PF;                   // "S" natural person, "N" legal entity
    bool GeneradoDesdeAnoAnterior = false;
    bool GeneradoDesdeFichero = false;

    // The editor's boxes; none outside the editor.
    ControlesEditor *Formulario = nullptr;

    // The company's placeholder line (no perceptors).
    static constexpr int kMarcador = 999999;
};

// The record's fields that hold its perceptor and the perceptor's address.
template <class R> struct CamposPerceptor {
    QString R::*nif, R::*nifr, R::*nom, R::*ape1, R::*ape2;
    QString R::*mun, R::*pro, R::*cpo, R::*cpro, R::*pue, R::*num, R::*pis, R::*sig, R::*dom, R::*tel;
};

// The perceptor of the line as the address book takes it.
template <class R> DirConPerceptor::Datos DatosDirCon(const R &r, const CamposPerceptor<R> &c)
{
    return {r.*c.nif, r.*c.nifr, r.*c.nom, r.*c.ape1, r.*c.ape2, r.*c.mun, r.*c.pro, r.*c.cpo, r.*c.cpro,
            r.*c.pue, r.*c.num, r.*c.pis, r.*c.sig, r.*c.dom, r.*c.tel, r.PF, r.Nie};
}

// How a model's line is stored, found and shown.
template <class R> struct DisenoLinea {
    QString tabla;                 // "mod180"
    QString columnaCodigo;         // "b180_cod"
    QString columnaClave;          // "b180_cla"
    QString columnaRevision;       // "b180_rev"
    int R::*codigo;
    QString R::*clave;
    const TablaCampos<R> &(*campos)();
    CamposPerceptor<R> perceptor;
    int R::*ndirPerceptor = nullptr;   // where the perceptor's address number goes (none: not kept)
    void (*porDefecto)(R &) = nullptr;                           // before a save builds its statement
    void (*asigna)(const R &, ControlesEditor &) = nullptr;       // the boxes beyond the table
    void (*recupera)(R &, const ControlesEditor &) = nullptr;
    void (*trasCargar)(R &, const Recordset &) = nullptr;         // a loaded row's fields beyond the table
};

// The operations of a 180 or 193 line; R gives its description as R::Diseno().
template <class R> class LineaResumen : public Linea {
public:
    // Reads the editor (DesdeFormulario), fills the defaults, inserts (Anadir) or
    // updates the line, adds a missing perceptor to the address book and clears
    // Anadir. A failing statement throws ErrorSql and leaves Anadir as it was.
    void GrabarMod(bool DesdeFormulario)
    {
        const DisenoLinea<R> &d = R::Diseno();
        if (DesdeFormulario)
            RecuperaValores();
        if (d.porDefecto)
            d.porDefecto(self());
        ModSQL::Parametros pc;
        const QString w = Condicion(pc);
        ::LineaPerceptor::Graba(d.tabla, d.columnaRevision, d.campos(), self(), Anadir, DesdeFormulario, w, pc);
        GrabarDirCon();
        Anadir = false;
    }
    void AsignaValores()
    {
        if (!Formulario)
            return;
        const DisenoLinea<R> &d = R::Diseno();
        TablaCampo::AsignaCampos(self(), d.campos(), *Formulario);
        if (d.asigna)
            d.asigna(self(), *Formulario);
    }
    void RecuperaValores()
    {
        if (!Formulario)
            return;
        const DisenoLinea<R> &d = R::Diseno();
        TablaCampo::RecuperaCampos(self(), d.campos(), *Formulario);
        if (d.recupera)
            d.recupera(self(), *Formulario);
    }
    // Loads the stored line of Emp, the code and the key (the declarant is not
    // part of the choice) and shows it; false, nothing changed, when there is none.
    bool CargarDatosPerceptor()
    {
        const DisenoLinea<R> &d = R::Diseno();
        const ValoresPrograma &v = Mmain::Valores();
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT * FROM %1 WHERE emp = ? AND apli = ? AND ano = ? AND %2 = ? AND %3 = ?")
                           .arg(d.tabla, d.columnaCodigo, d.columnaClave),
                       {Emp, v.Apli, Edition::actual().ano(), self().*d.codigo, Vacio(self().*d.clave)}, v.ConnModelos);
        const bool hay = !rs.Eof();
        if (hay) {
            ::LineaPerceptor::Carga(self(), d.campos(), rs);
            if (d.trasCargar)
                d.trasCargar(self(), rs);
            AsignaValores();
        }
        ModSQL::CierraRs(rs);
        return hay;
    }
    // "S" when the stored mark is not "S", "N" otherwise (Null too).
    void CambiarRevision()
    {
        const DisenoLinea<R> &d = R::Diseno();
        ModSQL::Parametros p;
        const QString w = Condicion(p);
        ::LineaPerceptor::CambiaRevision(d.tabla, d.columnaRevision, w, p);
    }

private:
    R &self() { return static_cast<R &>(*this); }
    void GrabarDirCon() { DirConPerceptor::Graba(DatosDirCon(self(), R::Diseno().perceptor)); }
    static QString Vacio(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
    // The stored line: company, application, year, code, declarant and key.
    QString Condicion(ModSQL::Parametros &p)
    {
        const DisenoLinea<R> &d = R::Diseno();
        p << Emp << Mmain::Valores().Apli << Edition::actual().ano() << self().*d.codigo << Vacio(Cif)
          << Vacio(self().*d.clave);
        return QStringLiteral("emp = ? AND apli = ? AND ano = ? AND %1 = ? AND cif = ? AND %2 = ?")
            .arg(d.columnaCodigo, d.columnaClave);
    }
};

}
