/*
 * Builds the new year's 193 perceptor rows, without amounts, from last year's stored rows or from
 * last year's AEAT file. Both routes start each row with nueva, fill in the identity from their
 * own source and hand it to Filas, which drops neighbouring repeats and assigns the codes. Saving
 * is left to GrabaFilas once the source has been read to its end.
 */
#include "import/importa193.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m193/cls193.h"

#include <vector>

namespace Importa193 {

namespace {

// What a perceptor carries from last year's row.
const Importacion::ColTexto<Cls193> kIdentidad[] = {
    {&Cls193::Cif, "Cif", 0},             {&Cls193::b193_NIF, "b193_NIF", 0},   {&Cls193::b193_NIFR, "b193_NIFR", 0},
    {&Cls193::b193_NOM, "b193_NOM", 40},  {&Cls193::B193_Ape1, "B193_Ape1", 0}, {&Cls193::B193_Ape2, "B193_Ape2", 0},
    {&Cls193::b193_cpro, "b193_cpro", 0}, {&Cls193::b193_CLA, "b193_CLA", 0},   {&Cls193::b193_SCLA, "b193_SCLA", 0},
    {&Cls193::b193_TIP, "b193_TIP", 0},
};
// Copied from stored rows when ChkDir is 1; the file route reads no address.
const Importacion::ColTexto<Cls193> kDireccion[] = {
    {&Cls193::b193_SIG, "b193_SIG", 0},   {&Cls193::b193_DOM, "b193_DOM", 30}, {&Cls193::b193_NUM, "b193_NUM", 0},
    {&Cls193::b193_PIS, "b193_PIS", 0},   {&Cls193::b193_puer, "b193_puer", 0}, {&Cls193::b193_cpos, "b193_cpos", 0},
    {&Cls193::b193_MUN, "b193_MUN", 30},  {&Cls193::b193_PROV, "b193_PROV", 30}, {&Cls193::b193_TEL, "b193_TEL", 0},
};
// The perceptor record of the file.
const Importacion::PosTexto<Cls193> kRegistro[] = {
    {&Cls193::b193_NIF, 18, 9},  {&Cls193::b193_NIFR, 27, 9}, {&Cls193::b193_cpro, 77, 2},
    {&Cls193::b193_CLA, 92, 1},  {&Cls193::b193_SCLA, 93, 2}, {&Cls193::b193_TIP, 122, 1},
};

// The key that makes a row a new one: NIF, key, subkey and type.
QStringList clave(const Cls193 &r) { return {r.b193_NIF, r.b193_CLA, r.b193_SCLA, r.b193_TIP}; }

// The rows gathered so far: one that repeats the key of the row before it is
// left out; the others are numbered from 1.
struct Filas {
    std::vector<Cls193> filas;
    // Starts from the key of a default row, so a first row whose four key fields are still at
    // their defaults counts as a repeat.
    QString anterior = Importacion::Clave(clave(Cls193()));

    // Takes over the row, so the caller must have filled it completely and must not use it
    // afterwards. The key is compared before the move, and the code is taken before the push: with
    // two rows held, the next one gets 3.
    void anade(Cls193 &&r)
    {
        if (Importacion::RepiteClave(anterior, clave(r)))
            return;
        r.b193_cod = int(filas.size()) + 1;
        filas.push_back(std::move(r));
    }
};

// Sets what both routes share. The caller adds the mark of origin, and Filas sets the code.
Cls193 nueva(const OpcionesImportacion &o)
{
    Cls193 r;
    r.Anadir = true;
    r.Emp = int(qint16(o.Emp));
    r.b193_EJE = Edition::actual().ano();
    return r;
}

}

// Last year's number is passed twice, once for ano and once for b193_eje, so a row that belongs to
// an older accrual year is left out while one with 0 passes.
bool ImportaAnterior193(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    Recordset rs;
    if (!Importacion::AbreAnterior(rs,
                QStringLiteral("SELECT * FROM mod193 WHERE emp = ? AND apli = ? AND ano = ? AND (b193_eje = ? OR b193_eje = 0)"
                               " ORDER BY b193_nif, b193_cla, b193_scla"),
                ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior, anterior}))
        return false;
    Filas filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Last year's placeholder row is no perceptor.
        if (QvaRCom::NuloACero(rs.campo(QStringLiteral("b193_cod"))).entero() == 999999)
            continue;
        Cls193 r = nueva(o);
        r.GeneradoDesdeAnoAnterior = true;
        Importacion::Copia(r, rs, kIdentidad);
        // Stored as a number from 0 to 255: NULL gives 0 and only the low eight bits are kept.
        r.Ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).entero()) & 0xFF;
        if (o.ChkDir == 1)
            Importacion::Copia(r, rs, kDireccion);
        filas.anade(std::move(r));
    }
    return Importacion::GrabaFilas(filas.filas, QStringLiteral("193"), o.Emp);
}

// A record whose accrual year is anything but four zeros leaves the lambda early, before a row is
// created, so it affects neither the numbering nor the comparison of repeats.
bool ImportaFichero193(const OpcionesImportacion &o)
{
    QStringList lineas;
    const auto cabecera = [&](const QString &l) {
        return Importacion::CabeceraDe(l, QStringLiteral("193"), Edition::actual().anoAnterior(), o.CifE);
    };
    if (!Importacion::AbreFichero(o.Ruta, QStringLiteral("193"), cabecera, lineas))
        return false;
    Filas filas;
    const bool leido = Importacion::RecorreRegistros(lineas, QStringLiteral("193"), [&](const QString &l) {
        // Only the income accrued in that year.
        if (Importacion::Campo(l, 118, 4) != QLatin1String("0000"))
            return;
        Cls193 r = nueva(o);
        r.GeneradoDesdeFichero = true;
        // The header was already matched against CifE when the file was opened, so the records are
        // filed under that same company.
        r.Cif = o.CifE;
        Importacion::Lee(r, l, kRegistro);
        // Follows the reading of kRegistro because the split also needs the NIF.
        Importacion::SeparaApellidosNombre(r.B193_Ape1, r.B193_Ape2, r.b193_NOM, Importacion::Campo(l, 36, 40), r.b193_NIF);
        filas.anade(std::move(r));
    });
    // Rows are handed over only after a complete read; a format error in any record means that
    // GrabaFilas is not called.
    return leido && Importacion::GrabaFilas(filas.filas, QStringLiteral("193"), o.Emp);
}

}
