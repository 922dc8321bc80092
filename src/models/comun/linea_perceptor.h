#pragma once
// Save and load of a perceptor's line of a withholding summary (Mod180, Mod193):
// the record's field columns come from its table of fields; the save adds the
// company, application and year, the state, the filing date and the review mark.
// R has Emp, List, GeneradoDesdeAnoAnterior and GeneradoDesdeFichero.

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/tabla_campos.h"

namespace LineaPerceptor {

// The review mark of a new line: from last year's lines "A", from a file "F",
// typed in the editor "N", generated "G".
template <class R> QVariant RevisionAlta(const R &r, bool desdeFormulario)
{
    return r.GeneradoDesdeAnoAnterior ? QStringLiteral("A")
         : r.GeneradoDesdeFichero     ? QStringLiteral("F")
         : desdeFormulario            ? QStringLiteral("N")
                                      : QStringLiteral("G");
}

// Inserts (alta) or updates the line found by `condicion` (its values in pc).
template <class R>
void Graba(const QString &tabla, const QString &columnaRevision, const TablaCampos<R> &campos, const R &r,
           bool alta, bool desdeFormulario, const QString &condicion, const ModSQL::Parametros &pc)
{
    const ValoresPrograma &v = Mmain::Valores();
    const Edition &ed = Edition::actual();
    ModSQL::Parametros p;
    QString sql;
    if (alta) {
        TablaCampos<R> t{Campo::Calculada<R>(QStringLiteral("ano"), TipoColumna::Entero, 0,
                                             [](const R &) { return QVariant(Edition::actual().ano()); }),
                         Campo::Calculada<R>(QStringLiteral("apli"), TipoColumna::Texto, 0,
                                             [](const R &) { return QVariant(Mmain::Valores().Apli); }),
                         Campo::Calculada<R>(QStringLiteral("emp"), TipoColumna::Entero, 0,
                                             [](const R &x) { return QVariant(x.Emp); })};
        t.insert(t.end(), campos.begin(), campos.end());
        t.push_back(Campo::Calculada<R>(TablaCampo::kColumnaEstado, TipoColumna::Texto, 1,
                                        [](const R &) { return QVariant(QStringLiteral("G")); }));
        t.push_back(Campo::Calculada<R>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0,
                                        [](const R &) { return QVariant(TablaCampo::FechaCeroTabla()); }));
        t.push_back(Campo::Calculada<R>(columnaRevision, TipoColumna::Marca, 1,
                                        desdeFormulario ? +[](const R &x) { return RevisionAlta(x, true); }
                                                        : +[](const R &x) { return RevisionAlta(x, false); }));
        sql = TablaCampo::Insercion(tabla, t, r, ed, p);
    } else {
        TablaCampos<R> t = campos;
        t.push_back(Campo::Calculada<R>(TablaCampo::kColumnaEstado, TipoColumna::Texto, 1, [](const R &x) {
            return QVariant(x.List.isNull() ? QStringLiteral("") : x.List);
        }));
        t.push_back(Campo::Calculada<R>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0,
                                        [](const R &) { return QVariant(TablaCampo::FechaCeroTabla()); }));
        t.push_back(Campo::Calculada<R>(columnaRevision, TipoColumna::Marca, 1,
                                        [](const R &) { return QVariant(QStringLiteral("N")); }));
        sql = TablaCampo::Actualizacion(tabla, t, r, ed, condicion, pc, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}

// Reads the loaded columns of the current row, each text cut to its width.
template <class R> void Carga(R &r, const TablaCampos<R> &campos, const Recordset &rs)
{
    const Edition &ed = Edition::actual();
    TablaCampo::Carga(r, campos, rs, ed);
    for (const CampoTabla<R> &c : campos) {
        if (!c.carga || c.ancho <= 0 || !c.enEdicion(ed))
            continue;
        if (auto m = std::get_if<QString R::*>(&c.miembro))
            r.**m = QvaRCom::Corta(r.**m, c.ancho);
    }
}

// Flips the review mark: "S" when the stored mark is not "S", "N" otherwise (Null too).
inline void CambiaRevision(const QString &tabla, const QString &columnaRevision, const QString &condicion,
                           const ModSQL::Parametros &pc)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 = 'S' THEN 'N' WHEN %2 IS NULL "
                                      "THEN 'N' ELSE 'S' END WHERE ")
                               .arg(tabla, columnaRevision)
                           + condicion,
                       pc, Mmain::Valores().ConnModelos, true);
}

}
