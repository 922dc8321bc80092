#pragma once
// The AEAT files of the annual withholding summaries (180, 193), what their
// writers share: the head of the declarant record (type 1) and of a perceptor
// record (type 2) up to the perceptor's name, the accrual year of a line, a
// declarant's lines read from the model's query into the model's line by a table
// of columns, and the model's file run over the declarants.

#include "data/recordset.h"
#include "models/comun/fichero_aeat.h"
#include "models/comun/fichero_retenciones.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <variant>
#include <vector>

struct PeticionListado;

namespace ResumenRetenciones {

using FicheroRetenciones::Declarante;

// Positions 1 to 144 of the declarant record of the model ("180"): type, model,
// year, declarant, the telephone and name of the contact ("contacto"), the
// declaration's number, the complementary or substitutive mark, the previous
// declaration and the count of perceptor records (the values of
// FicheroRetenciones::ValoresDeclarante). The model adds its totals.
FicheroAeat::Diseno CabeceraDeclarante(const QString &modelo);

// Positions 1 to 75 of a perceptor record: type, model, year, the declarant's,
// the perceptor's ("per") and the representative's ("rep") NIFs and the name.
FicheroAeat::Diseno CabeceraPerceptor(const QString &modelo);
// Their values but the representative's: the perceptor's NIF completed with its
// letter, the name its surnames and first name without doubled blanks.
QHash<QString, Valor> ValoresPerceptor(const Declarante &d, const QString &nif, const QString &ape1, const QString &ape2,
                                       const QString &nom);

// The accrual year as the records write it: "0000" for the fiscal year itself.
QString Ejercicio(int eje);

// Which column of the query fills which field of the model's line: a text (Null
// as empty), an amount or a whole number (Null as 0).
template <class L> using ColumnasLinea = std::vector<std::pair<const char *, std::variant<QString L::*, double L::*, int L::*>>>;

template <class L> QList<L> LeeLineas(Recordset &rs, const ColumnasLinea<L> &columnas)
{
    QList<L> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        L x;
        for (const auto &[columna, campo] : columnas) {
            if (auto t = std::get_if<QString L::*>(&campo))
                x.**t = FicheroRetenciones::Texto(rs, columna);
            else if (auto n = std::get_if<double L::*>(&campo))
                x.**n = FicheroRetenciones::Numero(rs, columna);
            else
                x.*std::get<int L::*>(campo) = int(FicheroRetenciones::Numero(rs, columna));
        }
        l << x;
    }
    return l;
}

// The model's records of a declarant from its lines.
template <class L>
using RegistrosLineas = QStringList (*)(const Declarante &, const QString &tipo, const QString &anterior, const QList<L> &);

// The file run of e (its model, query and options) over the request's declarants,
// each declarant's lines read by the columns and written by the model's records.
template <class L>
bool GeneraFicheros(FicheroRetenciones::EjecucionFichero e, PeticionListado &peticion, const ColumnasLinea<L> &columnas,
                    RegistrosLineas<L> registros)
{
    QList<L> lineas;
    e.tabla = QStringLiteral("mod") + e.modelo;
    e.leeLineas = [&](Recordset &rs) { lineas = LeeLineas(rs, columnas); };
    e.registros = [&](const Declarante &d, const QString &tipo, const QString &anterior) {
        return registros(d, tipo, anterior, lineas);
    };
    return FicheroRetenciones::GeneraFicheros(e, peticion);
}

}
