// The tables of fields of the 347 records: the columns of Mod347 and Mod347Arr.
#include "data/valores_programa.h"
#include "models/m347/cls347.h"

namespace {

using C = Cls347;
using A = Cls347Arr;
using namespace Campo;

// These functions supply columns that are not a plain copy of a field. The tables are built once
// and keep the function, not its result, so the year and the program code are worked out from the
// record and the settings in force when a value is asked for.
QVariant ano(const C &r) { return r.edicion().ano(); }
QVariant apli(const C &) { return Mmain::Valores().Apli; }
// Goes into list on insert only, so a later save of the record leaves whatever that column holds
// by then.
QVariant generado(const C &) { return QStringLiteral("G"); }
// A null value, used here only for columns marked nunca, which need a function in the table
// although no save asks to write them.
QVariant nulo(const C &) { return QVariant(); }
// Used for fecpres, which is among the columns of every save: saving a record puts the zero date
// there whatever the row held before.
QVariant fechaCero(const C &) { return TablaCampo::FechaCeroTabla(); }
// Unlike the other computed columns, b347_rev depends on how the record is being saved:
// desdeFormulario decides what Origen returns.
QVariant origen(const C &r) { return r.Origen(r.desdeFormulario()); }
// The year of the cash amount as a number; a text that is not one is the fiscal year.
QVariant metejer(const C &r)
{
    bool ok = false;
    const int n = r.b347_metejer.trimmed().toInt(&ok);
    // " 2012 " gives 2012, while a blank or "abc" gives the fiscal year. "0" is a valid number and
    // is stored as 0, not replaced by the year.
    return ok ? n : r.edicion().ano();
}

// The same two key values for the property rows; a function of the table has to take that table's
// own record type.
QVariant anoArr(const A &r) { return r.edicion().ano(); }
QVariant apliArr(const A &) { return Mmain::Valores().Apli; }

// Texts of the single-property columns, which no save of the record writes.
CampoTabla<C> propiedad(const char *columna, int ancho)
{
    // The column is still declared with its type and width, so it is known to the table, but nunca
    // keeps it out of the writes.
    return Calculada<C>(QLatin1String(columna), TipoColumna::Texto, ancho, nulo).nunca();
}

}

// The mark at the end of each entry decides when it is written: clave and alta on insert, no mark
// on every save, nunca on none. A new column without a mark is therefore overwritten by each save.
// Entries with a member pointer read that field of the record being saved, so one table serves all
// records.
const TablaCampos<Cls347> &Cls347::CamposMod347()
{
    // Built on the first call and shared from then on, so the returned reference stays valid until
    // the program ends. Widths count characters and matter for text; the computed numbers, amounts
    // and dates pass 0.
    static const TablaCampos<C> t = {
        // Written by the insert only.
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Entero(QStringLiteral("code"), &C::codE).alta(),
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta(),
        Calculada<C>(QStringLiteral("list"), TipoColumna::Texto, 1, generado).alta(),
        // Written by every save.
        Entero(QStringLiteral("b347_cod"), &C::b347_cod),
        Texto(QStringLiteral("b347_nif"), &C::b347_Nif, 15),
        Texto(QStringLiteral("b347_nifr"), &C::b347_Nifr, 15),
        Texto(QStringLiteral("b347_nom"), &C::b347_Nom, 40),
        Texto(QStringLiteral("b347_ape1"), &C::b347_ape1, 50),
        Texto(QStringLiteral("b347_ape2"), &C::b347_ape2, 50),
        Texto(QStringLiteral("b347_cla"), &C::b347_cla, 1),
        Importe(QStringLiteral("b347_imp"), &C::b347_imp),
        Importe(QStringLiteral("b347_imp1t"), &C::b347_imp1T),
        Importe(QStringLiteral("b347_imp2t"), &C::b347_imp2T),
        Importe(QStringLiteral("b347_imp3t"), &C::b347_imp3T),
        Importe(QStringLiteral("b347_imp4t"), &C::b347_imp4T),
        Texto(QStringLiteral("b347_cpro"), &C::b347_cpro, 2),
        Texto(QStringLiteral("b347_cpai"), &C::b347_cpai, 2),
        Texto(QStringLiteral("b347_os"), &C::b347_os, 1),
        Texto(QStringLiteral("b347_aln"), &C::b347_aln, 1),
        Importe(QStringLiteral("b347_impmet"), &C::b347_impmet),
        Importe(QStringLiteral("b347_impinm"), &C::b347_impinm),
        Importe(QStringLiteral("b347_impinm1t"), &C::b347_impinm1T),
        Importe(QStringLiteral("b347_impinm2t"), &C::b347_impinm2T),
        Importe(QStringLiteral("b347_impinm3t"), &C::b347_impinm3T),
        Importe(QStringLiteral("b347_impinm4t"), &C::b347_impinm4T),
        Calculada<C>(QStringLiteral("b347_metejer"), TipoColumna::Entero, 0, metejer),
        Entero(QStringLiteral("ndir"), &C::Ndir),
        Calculada<C>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, fechaCero),
        Marca(QStringLiteral("bloqueo"), &C::Bloqueado),
        Marca(QStringLiteral("b347_subven"), &C::b347_subven),
        Texto(QStringLiteral("b347_nifivadec"), &C::b347_NifIvaDec, 20),
        Importe(QStringLiteral("b347_impcritc"), &C::b347_ImpCritC),
        Texto(QStringLiteral("b347_caja"), &C::b347_caja, 1),
        Texto(QStringLiteral("b347_deposito"), &C::b347_deposito, 1),
        Texto(QStringLiteral("b347_pasivo"), &C::b347_pasivo, 1),
        Texto(QStringLiteral("b347_cpainifivadec"), &C::b347_CPaiNifIvaDec, 2),
        Texto(QStringLiteral("version"), &C::Version, 5),
        Calculada<C>(QStringLiteral("b347_rev"), TipoColumna::Texto, 1, origen),
        // Columns of every return that no save of the record writes.
        Calculada<C>(QStringLiteral("error"), TipoColumna::Texto, 1, nulo).nunca(),
        Calculada<C>(QStringLiteral("fecper"), TipoColumna::Fecha, 0, nulo).nunca(),
        Calculada<C>(QStringLiteral("comdev"), TipoColumna::Texto, 1, nulo).nunca(),
        Calculada<C>(QStringLiteral("ingre"), TipoColumna::Importe, 0, nulo).nunca(),
        Calculada<C>(QStringLiteral("csv"), TipoColumna::Texto, 20, nulo).nunca(),
        // One leased property held in the row itself (the editor's list reads them).
        propiedad("b347_nifa", 15),
        propiedad("b347_nifar", 15),
        propiedad("b347_noma", 40),
        Calculada<C>(QStringLiteral("b347_impa"), TipoColumna::Importe, 0, nulo).nunca(),
        propiedad("b347_situa", 1),
        propiedad("b347_refa", 25),
        propiedad("b347_siga", 5),
        propiedad("b347_doma", 50),
        propiedad("b347_tiponum", 3),
        propiedad("b347_numa", 5),
        propiedad("b347_califica", 3),
        propiedad("b347_bloque", 3),
        propiedad("b347_portal", 3),
        propiedad("b347_esca", 3),
        propiedad("b347_pisa", 3),
        propiedad("b347_puea", 3),
        propiedad("b347_complemento", 40),
        propiedad("b347_pob", 30),
        propiedad("b347_muna", 30),
        propiedad("b347_codmun", 5),
        propiedad("b347_cppa", 2),
        propiedad("b347_codpos", 5),
    };
    return t;
}

// One row per leased property, tied to its 347 record by the key columns. The key has seven parts,
// and b347arr_cod is the one that tells apart rows equal in the other six: properties 1 and 2 of
// the same record differ only there. Unlike in Mod347, code is part of the key here and not just
// an insert column.
const TablaCampos<Cls347Arr> &Cls347Arr::CamposMod347Arr()
{
    // Everything after the keys is unmarked, so each save writes it. The columns that also exist
    // in Mod347 for a single property have the same widths there, for instance 25 for refa and 50
    // for doma; a change of width in one table should be carried to the other. b347arr_naturaleza
    // has no counterpart in that table.
    static const TablaCampos<A> t = {
        Calculada<A>(QStringLiteral("ano"), TipoColumna::Entero, 0, anoArr).clave(),
        Calculada<A>(QStringLiteral("apli"), TipoColumna::Texto, 1, apliArr).clave(),
        Entero(QStringLiteral("emp"), &A::Emp).clave(),
        Entero(QStringLiteral("code"), &A::codE).clave(),
        Entero(QStringLiteral("b347_cod"), &A::b347_cod).clave(),
        Entero(QStringLiteral("b347arr_cod"), &A::b347Arr_cod).clave(),
        Texto(QStringLiteral("b347_cla"), &A::b347_cla, 1).clave(),
        Importe(QStringLiteral("b347arr_impa"), &A::b347Arr_impa),
        Texto(QStringLiteral("b347arr_situa"), &A::b347Arr_situa, 1),
        Texto(QStringLiteral("b347arr_refa"), &A::b347Arr_refa, 25),
        Texto(QStringLiteral("b347arr_siga"), &A::b347Arr_siga, 5),
        Texto(QStringLiteral("b347arr_doma"), &A::b347Arr_doma, 50),
        Texto(QStringLiteral("b347arr_tiponum"), &A::b347Arr_tiponum, 3),
        Texto(QStringLiteral("b347arr_numa"), &A::b347Arr_numa, 5),
        Texto(QStringLiteral("b347arr_califica"), &A::b347Arr_califica, 3),
        Texto(QStringLiteral("b347arr_bloque"), &A::b347Arr_bloque, 3),
        Texto(QStringLiteral("b347arr_portal"), &A::b347Arr_portal, 3),
        Texto(QStringLiteral("b347arr_esca"), &A::b347Arr_esca, 3),
        Texto(QStringLiteral("b347arr_pisa"), &A::b347Arr_pisa, 3),
        Texto(QStringLiteral("b347arr_puea"), &A::b347Arr_puea, 3),
        Texto(QStringLiteral("b347arr_complemento"), &A::b347Arr_complemento, 40),
        Texto(QStringLiteral("b347arr_pob"), &A::b347Arr_pob, 30),
        Texto(QStringLiteral("b347arr_muna"), &A::b347Arr_muna, 30),
        Texto(QStringLiteral("b347arr_codmun"), &A::b347Arr_codmun, 5),
        Texto(QStringLiteral("b347arr_cppa"), &A::b347Arr_cppa, 2),
        Texto(QStringLiteral("b347arr_codpos"), &A::b347Arr_codpos, 5),
        Texto(QStringLiteral("b347arr_naturaleza"), &A::b347Arr_naturaleza, 1),
    };
    return t;
}
