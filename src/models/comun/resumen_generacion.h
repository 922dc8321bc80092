#pragma once
// A company's lines of an annual withholding summary (180, 193) gathered from its
// journal, once for both: the company's accounting looked for (none: a remark),
// the model's query opened, a line per row the model keeps, numbered 1, 2, 3 ...
// with the perceptor's principal address and the model's remarks, and the
// company's placeholder line when it got none. Each line is saved as it is made.

#include "data/modsql.h"
#include "data/recordset.h"
#include "models/comun/dircon_perceptor.h"
#include "models/comun/generacion_retenciones.h"
#include "models/comun/resumen_retenciones.h"

#include <QString>
#include <functional>

namespace ResumenRetenciones {

using GeneracionRetenciones::Empresa;
using GeneracionRetenciones::Incidencias;

// Whether the company's journal catalog (qvcon, Kex: qvkex, and the company code)
// exists; if it does, the company's connection is made its own, else the run's
// incident file says that the model is saved without perceptors.
bool AbreContabilidad(const Empresa &e, Incidencias &inc);

// The name and address of the NIF's principal entry in the address book (the
// first by address number), the first name cut to 40 and the province code the
// postal code's first two digits; false, nothing read, without one.
bool DireccionPrincipal(const QString &nif, DirConPerceptor::Datos &d, int &ndir);

// The remark on a NIF beginning with K (a minor under 14) without its legal
// representative's NIF.
void CompruebaRepresentante(long empresa, const QString &nif, const QString &nifr, Incidencias &inc);

// A new line of the company: to be inserted, with its company, declarant and code.
template <class R> R NuevaLinea(const Empresa &e, int codigo)
{
    R r;
    r.Anadir = true;
    r.Emp = int(e.codigo);
    r.Cif = e.cif;
    r.Ndir = e.ndir;
    r.*(R::Diseno().codigo) = codigo;
    return r;
}

// The perceptor's principal address into the line, when the address book has one.
template <class R> void DireccionPerceptor(R &r)
{
    const DisenoLinea<R> &d = R::Diseno();
    const CamposPerceptor<R> &c = d.perceptor;
    DirConPerceptor::Datos x;
    int ndir = 0;
    if (!DireccionPrincipal(r.*c.nif, x, ndir))
        return;
    r.*c.nom = x.nom;
    r.*c.ape1 = x.ape1;
    r.*c.ape2 = x.ape2;
    r.*c.sig = x.sig;
    r.*c.dom = x.dom;
    r.*c.num = x.num;
    r.*c.pis = x.pis;
    r.*c.pue = x.pue;
    r.*c.mun = x.mun;
    r.*c.pro = x.pro;
    r.*c.tel = x.tel;
    r.*c.cpo = x.cpo;
    r.*c.cpro = x.cpro;
    r.*c.nifr = x.nifr;
    if (d.ndirPerceptor)
        r.*d.ndirPerceptor = ndir;
}

// What the model does with a company's journal.
template <class R> struct PasosLineas {
    // Opens the rows of the company's lines on its connection (after the model's own
    // work on the journal); false: there are none to read, and the step wrote why.
    std::function<bool(const Empresa &, Incidencias &, Recordset &)> abre;
    // Fills the new line from the current row; false leaves the row out.
    std::function<bool(const Recordset &, R &, const Empresa &, Incidencias &)> rellena;
    // The model's remarks on the filled line, its address read (none: no remark).
    std::function<void(const R &, int codigo, const Empresa &, Incidencias &)> comprueba;
};

template <class R> void GeneraLineas(const Empresa &e, Incidencias &inc, const PasosLineas<R> &pasos)
{
    const CamposPerceptor<R> &c = R::Diseno().perceptor;
    bool algunaLinea = false;
    if (AbreContabilidad(e, inc)) {
        Recordset rs;
        if (pasos.abre(e, inc, rs)) {
            int contador = 1;
            for (; !rs.Eof(); rs.MoveNext()) {
                R r = NuevaLinea<R>(e, contador);
                if (!pasos.rellena(rs, r, e, inc))
                    continue;
                DireccionPerceptor(r);
                if (pasos.comprueba)
                    pasos.comprueba(r, contador, e, inc);
                CompruebaRepresentante(e.codigo, r.*c.nif, r.*c.nifr, inc);
                r.GrabarMod(false);
                ++contador;
                algunaLinea = true;
            }
            ModSQL::CierraRs(rs);
        }
    }
    // The placeholder only for a company that got no line.
    if (!algunaLinea)
        NuevaLinea<R>(e, R::kMarcador).GrabarMod(false);
}

// The model's run: its code names the obligation column ("emp_m180") and the NIF
// column ("b180_nif"); its line's description the table and the code column.
template <class R> GeneracionRetenciones::Modelo ModeloGeneracion(const QString &codigo, const PasosLineas<R> &pasos)
{
    const DisenoLinea<R> &d = R::Diseno();
    return {codigo,
            QStringLiteral("emp_m") + codigo,
            d.tabla,
            QStringLiteral("b") + codigo + QStringLiteral("_nif"),
            d.columnaCodigo,
            [pasos](const Empresa &e, Incidencias &inc) { GeneraLineas<R>(e, inc, pasos); }};
}

}
