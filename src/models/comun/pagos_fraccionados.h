#pragma once
// The runs of the income-tax instalments (130, 131) once, with the model's steps
// as arguments: the AEAT file run over the taxpayers (one frame per taxpayer and
// quarter, the sum of his rows), the generation over the companies with an
// entity's return split among its co-owners, and what their descriptors share.

#include "bridge/sentencia.h"
#include "common/declarante.h"
#include "data/recordset.h"
#include "models/comun/contribuyentes.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/fichero_aeat.h"
#include "models/comun/pago_fraccionado.h"
#include "registry/clave_declaracion.h"
#include "registry/modelo.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace PagosFraccionados {

// --- The AEAT file run ------------------------------------------------------------------

// What every instalment file run is asked.
struct OpcionesFichero {
    long desde = 0, hasta = 0;     // 0 and 0: the companies marked on this workstation
    int trimestre = 1;
    QString complementaria = QStringLiteral("N");
    QString justificante;          // receipt number of the earlier return
    QString modo = QStringLiteral("I");   // "I" AEAT file, "L" listing, "B" draft
    QDate fechaPresentacion;
    QString efectivo;              // "S": paid in cash, no IBAN
    QString tipo;                  // the run dialog's declaration-type letter for a positive result
};
// The run dialog's values.
void LeeOpciones(const PeticionListado &p, OpcionesFichero &o);

// The type letter of page 01: "N" for nothing to pay, the chosen letter for a
// payment in an AEAT file (blank on paper), "B" for a negative quarter 1 to 3.
QString TipoDeclaracion(double resultado, int trimestre, const OpcionesFichero &o);
// The values page 01 of both models has: tipo, declarante and iban (none when paid in cash).
QHash<QString, Valor> ValoresComunes(const PagoFraccionado &r, const QString &declarante,
                                                  const OpcionesFichero &o, const QString &iban);
// The model's frame of one taxpayer: page 01 of `ancho` characters; an unsigned box
// with a negative amount is named "Casilla [NN]".
QString Trama(const PagoFraccionado &r, const FicheroAeat::Diseno &pagina01,
              const QHash<QString, Valor> &valores, int ancho);

// Every company of `deben` (column emp, on ConnOrigen) has the taxpayer's row of
// the quarter; else says which do not.
bool CompruebaEmpresas(const QString &modelo, const Sentencia &deben, const QString &nif, int trimestre);

// One row of the first company (drafts): by the company's NIF, or the co-owner's.
struct FilaUnica {
    QString cif, dni;
};

template <class R> struct PasosFichero {
    QString modelo;   // "130"
    QString apli;     // the application of the rows
    FilaUnica fila;
    std::function<bool(const QString &nif, int trimestre)> compruebaNif;
    // The taxpayer's return summed into the record (Emp, Cif, CifComu, NdirComu and
    // Per are set); MalViv leaves him out.
    std::function<void(R &r, const QString &nif)> carga;
    std::function<QString(const R &r, const QString &declarante, const QString &iban)> trama;
    // A draft kept in the model's table in place of a file (none: a draft is a file).
    std::function<void(const R &r, const QString &nif, const Recordset &declarante, const QString &iban)> borrador;
};

// The run's rows of the quarter (emp, cif, dni, ndni): the companies desde..hasta the
// user may use, or the one row of company desde.
Sentencia ConsultaFichero(const QString &modelo, const QString &apli, int trimestre, long desde, long hasta,
                          const FilaUnica &fila);
// A record of the run's taxpayer, its key from his first row.
void PreparaRegistro(PagoFraccionado &r, const Contribuyentes::Fila &f, int trimestre);
// The IBAN of the declarant data; none when paid in cash.
QString Iban(const Recordset &declarante, const OpcionesFichero &o);
Contribuyentes::PeticionFichero Peticion(const OpcionesFichero &o);

// The run: each taxpayer's return written, marked, recorded, his quarter totals
// rebuilt (GraTotLis); false when the filing folder is missing or nothing is marked.
template <class R>
bool EjecutaFichero(const PasosFichero<R> &m, const OpcionesFichero &o, QString &fichero, int *escritos)
{
    const int per = o.trimestre;
    Contribuyentes::PasosFichero p;
    p.modelo = m.modelo;
    p.tabla = QStringLiteral("mod") + m.modelo;
    p.consulta = [&](long desde, long hasta) { return ConsultaFichero(m.modelo, m.apli, per, desde, hasta, m.fila); };
    p.compruebaNif = [&](const QString &nif) { return m.compruebaNif(nif, per); };
    p.salida = [&](const Contribuyentes::Fila &f, const QString &nif, Recordset &d, long hasta) {
        Contribuyentes::Salida s;
        auto r = std::make_shared<R>();
        PreparaRegistro(*r, f, per);
        m.carga(*r, nif);
        if (r->MalViv)
            return s;
        const QString declarante = ComunMod::RegistroDeclarante(d, per, m.modelo, QStringLiteral("T"));
        const QString iban = Iban(d, o);
        if (m.borrador && o.modo == QLatin1String("B")) {
            // Nothing stored changes.
            m.borrador(*r, nif, d, iban);
            s.contado = true;
            return s;
        }
        s.escribir = true;
        s.ruta = Contribuyentes::RutaFichero(m.modelo, per, o.modo, f, hasta, d);
        s.trama = [r, declarante, iban, trama = m.trama] { return trama(*r, declarante, iban); };
        s.trasMarcar = [r, nif] { r->GraTotLis(nif); };
        return s;
    };
    return Contribuyentes::EjecutaFichero(p, Peticion(o), fichero, escritos);
}

// The listing and file driver's hook of a model: its options from the dialog, the run.
template <class O> int EjecutaListado(PeticionListado &p, bool (*ejecuta)(const O &, QString &, int *),
                                      const std::function<void(O &)> &extra = {})
{
    O o;
    LeeOpciones(p, o);
    if (extra)
        extra(o);
    int n = 0;
    ejecuta(o, p.fichero, &n);
    return n;
}

// --- The generation ----------------------------------------------------------------------

// The run's texts and period kind of the model.
ComunMod::PasosGeneracion PasosGeneracion(const QString &modelo);

// Deletes the NIF's quarter totals of the quarter (soloTrimestre) or of it and every later one.
void BorraResumen(const QString &modelo, int trimestre, const QString &nif, bool soloTrimestre);

// A co-owner of an entity with the obligation in the quarter, and his share in per cent.
struct Comunero {
    double parte = 0;
    QString nif;
    int ndir = 0;
};
// The co-owners of the entity with a share in the quarter and the mark `marca` (a
// column of comuneros, "S" when he files the model).
QList<Comunero> Comuneros(long empresa, int trimestre, const QString &marca);

// What a company's return is made of: its NIF and address, and for an entity
// under income attribution the co-owners it is split among.
struct Empresa {
    QString cif;
    int ndir = 0;
    bool entidad = false;
    QList<Comunero> comuneros;
};
// The company's NIF and address from the run's row.
void LeeEmpresa(const Recordset &empresas, Empresa &e);
// Whether the company is an entity and its co-owners; false when it is left out
// (after its incident): an entity whose shares are not 100 % and the user stops,
// or without co-owners with the mark (avisaSinComuneros: told too).
bool PreparaReparto(const QString &modelo, long emp, int trimestre, const std::function<double()> &sumaPorcentajes,
                    const QString &marca, bool avisaSinComuneros, const std::function<void(const QString &)> &incidencia,
                    Empresa &e);

// A new record of the company's return of the quarter.
void NuevoRegistro(PagoFraccionado &r, long emp, int trimestre, const Empresa &e);

// Saves the company's return (graba, with the taxpayer's NIF), or one per co-owner:
// the record takes his key and reparte gives him his share (a fraction of 1).
template <class R>
void GrabaDeclaraciones(R &reg, const Empresa &e, const std::function<void(R &r, double parte)> &reparte,
                        const std::function<void(R &r, const QString &nif)> &graba)
{
    if (!e.entidad) {
        reg.CifComu = QString();
        reg.NdirComu = QStringLiteral("0");
        graba(reg, e.cif);
        return;
    }
    for (const Comunero &c : e.comuneros) {
        reg.Anadir = true;
        reg.Listar = false;
        reg.CifComu = c.nif;
        reg.NdirComu = QString::number(c.ndir);
        reparte(reg, c.parte / 100);
        graba(reg, c.nif);
    }
}

// --- The descriptor ----------------------------------------------------------------------

// What the descriptors of both models have alike: the group, quarters, the
// refusal outside monthly editions, the menus and windows, the generator and
// file writer, and the deletion of the quarter totals of the returns about to go.
ModeloFiscal Descriptor(const QString &codigo, const std::function<bool(const PeticionGeneracion &)> &genera,
                        const std::function<int(PeticionListado &)> &listaFichero);

}
