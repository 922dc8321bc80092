/*
 * Builds the rows of model 180 for a company from last year's rows in mod180 or from the records
 * of a file, and saves them as one batch. On both routes nueva starts the row, Filas::anade drops
 * a neighbouring repeat and numbers the rest, and Filas::graba saves them. ChkFami decides whether
 * property references are carried, copied to refcat and shown for review; ChkDir decides whether
 * last year's addresses are.
 */
#include "import/importa180.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m180/cls180.h"
#include "ui/acciones_principal.h"

#include <vector>

namespace Importa180 {

namespace {

// The b180_cod of the placeholder row, which the query for last year's rows leaves out.
constexpr int kMarcador = 999999;

// What a landlord carries from last year's row.
const Importacion::ColTexto<Cls180> kIdentidad[] = {
    {&Cls180::Cif, "Cif", 0},           {&Cls180::b180_CLA, "b180_CLA", 0},   {&Cls180::b180_NIF, "b180_NIF", 0},
    {&Cls180::b180_NIFR, "b180_NIFR", 0}, {&Cls180::b180_NOM, "b180_NOM", 40}, {&Cls180::B180_Ape1, "B180_Ape1", 0},
    {&Cls180::B180_Ape2, "B180_Ape2", 0}, {&Cls180::b180_cpro, "b180_cpro", 0},
};
// Copied only when ChkDir is 1, and only from last year's rows; the file route does not use these
// columns.
const Importacion::ColTexto<Cls180> kDireccion[] = {
    {&Cls180::b180_SIG, "b180_SIG", 0},   {&Cls180::b180_DOM, "b180_DOM", 30}, {&Cls180::b180_NUM, "b180_NUM", 0},
    {&Cls180::b180_PIS, "b180_PIS", 0},   {&Cls180::b180_puer, "b180_puer", 0}, {&Cls180::b180_cpos, "b180_cpos", 0},
    {&Cls180::b180_MUN, "b180_MUN", 30},  {&Cls180::b180_PROV, "b180_PROV", 30}, {&Cls180::b180_TEL, "b180_TEL", 0},
};
// The landlord record of the file.
const Importacion::PosTexto<Cls180> kRegistro[] = {
    {&Cls180::b180_NIF, 18, 9}, {&Cls180::b180_NIFR, 27, 9}, {&Cls180::b180_cpro, 76, 2},
};

// The property window reviews the reference before the row is saved.
void revisaInmueble(const Cls180 &r)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm347Arr"),
                               {{QStringLiteral("Modelo"), QStringLiteral("180")},
                                {QStringLiteral("NIF"), r.b180_NIF},
                                {QStringLiteral("Declarado"), r.B180_Ape1 + QLatin1Char(' ') + r.B180_Ape2 + QLatin1Char(' ') + r.b180_NOM},
                                {QStringLiteral("RefCat"), r.b180_RefCat}});
}

// The rows gathered so far: a row that repeats the NIF, key and reference of the
// one before it is left out; the others are numbered from 1.
struct Filas {
    // Runs in step with lineas: anade adds to both or to neither, and graba relies on the same
    // index in each.
    std::vector<Cls180> filas;
    QStringList lineas;   // the file's record of each row (empty from last year's rows)
    QString anterior = Importacion::Clave({QString(), QString(), QString()});

    void anade(Cls180 &&r, const QString &linea)
    {
        // Only neighbours are compared, so the order of arrival matters. Unless ChkFami is 1 the
        // reference is not filled in, and two adjacent properties of one landlord under the same
        // key then count as a repeat.
        if (Importacion::RepiteClave(anterior, {r.b180_NIF, r.b180_CLA, r.b180_RefCat}))
            return;
        r.Bloqueado = QStringLiteral("N");
        // Taken from the size before the row is added, so rows left out make no gaps: of three
        // rows with the second a repeat, the others get 1 and 2.
        r.b180_cod = int(filas.size()) + 1;
        filas.push_back(std::move(r));
        lineas << linea;
    }

    // Saves the rows in order (reviewing their properties), all or none; false
    // (with the message) when a save failed.
    bool graba(const OpcionesImportacion &o, bool desdeFichero)
    {
        return Importacion::GrabaFilas<Cls180>(filas, QStringLiteral("180"), o.Emp, [&](Cls180 &r, std::size_t i) {
            // desdeFichero keeps last year's rows out, since their lineas entries are empty. The
            // copy to refcat comes before the review window of the same row.
            if (o.ChkFami == 1 && desdeFichero)
                CopiaReferenciaCatastral(lineas.at(qsizetype(i)));
            if (o.ChkFami == 1 && !r.b180_RefCat.trimmed().isEmpty())
                revisaInmueble(r);
        });
    }
};

Cls180 nueva(const OpcionesImportacion &o)
{
    Cls180 r;
    r.Anadir = true;
    // Only a company number from -32768 to 32767 passes through the 16-bit conversion unchanged.
    r.Emp = int(qint16(o.Emp));
    r.b180_EJE = Edition::actual().ano();
    return r;
}

}

bool ImportaAnterior180(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    // Last year's placeholder row is no landlord.
    Recordset rs;
    // Rows with b180_eje 0 are accepted too, as ano already fixes the year. Sorting by NIF and key
    // brings together the rows that anade compares.
    if (!Importacion::AbreAnterior(rs,
                QStringLiteral("SELECT * FROM mod180 WHERE emp = ? AND ano = ? AND apli = ? AND (b180_eje = ? OR b180_eje = 0)"
                               " AND b180_cod <> ? ORDER BY b180_nif, b180_cla"),
                ModSQL::Parametros{qint64(o.Emp), anterior, v.Apli, anterior, kMarcador}))
        return false;
    Filas filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        Cls180 r = nueva(o);
        r.GeneradoDesdeAnoAnterior = true;
        Importacion::Copia(r, rs, kIdentidad);
        // Null becomes 0 and only the low byte is kept, so the result lies between 0 and 255: 258
        // would give 2.
        r.Ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).entero()) & 0xFF;
        if (o.ChkFami == 1)
            r.b180_RefCat = Importacion::TextoColumna(rs, "b180_RefCat");
        if (o.ChkDir == 1)
            Importacion::Copia(r, rs, kDireccion);
        filas.anade(std::move(r), QString());
    }
    return filas.graba(o, false);
}

bool ImportaFichero180(const OpcionesImportacion &o)
{
    QStringList lineas;
    // Accepts a header by model, last year and the declarant's CifE, so a file of another year or
    // declarant is meant to be turned down here.
    const auto cabecera = [&](const QString &l) {
        return Importacion::CabeceraDe(l, QStringLiteral("180"), Edition::actual().anoAnterior(), o.CifE);
    };
    if (!Importacion::AbreFichero(o.Ruta, QStringLiteral("180"), cabecera, lineas))
        return false;
    Filas filas;
    // A return inside the lambda skips just that record: "2019" at position 110 leaves it out,
    // "0000" lets it through.
    const bool leido = Importacion::RecorreRegistros(lineas, QStringLiteral("180"), [&](const QString &l) {
        // Only the rents accrued in that year.
        if (Importacion::Campo(l, 110, 4) != QLatin1String("0000"))
            return;
        Cls180 r = nueva(o);
        r.GeneradoDesdeFichero = true;
        r.Cif = o.CifE;
        Importacion::Lee(r, l, kRegistro);
        // Anything other than "1", a blank included, gives "B".
        r.b180_CLA = Importacion::Campo(l, 78, 1) == QLatin1String("1") ? QStringLiteral("A") : QStringLiteral("B");
        // Has to follow Lee, which fills in the b180_NIF passed here along with the 40-character
        // name.
        Importacion::SeparaApellidosNombre(r.B180_Ape1, r.B180_Ape2, r.b180_NOM, Importacion::Campo(l, 36, 40), r.b180_NIF);
        if (o.ChkFami == 1)
            r.b180_RefCat = Importacion::Campo(l, 115, 20).trimmed();
        filas.anade(std::move(r), l);
    });
    // When reading failed, graba is not called and no row is saved.
    return leido && filas.graba(o, true);
}

QString CopiaReferenciaCatastral(const QString &linea)
{
    // Kept untrimmed, so the lookup and the insert below use the same text; the row's own
    // b180_RefCat is trimmed.
    const QString ref = Importacion::Campo(linea, 115, 20);
    if (ref.trimmed().isEmpty())
        return ref;
    const QString conn = Mmain::Valores().ConnOrigen;
    // A reference already in refcat keeps its stored data; the record does not update it.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM refcat WHERE ref = ?"), ModSQL::Parametros{ref}, conn))
        return ref;
    // Column, start and width in the record. The fields follow one another without gaps from 114
    // to 327: sig takes 135 to 139 and dom starts at 140. A changed width therefore moves every
    // later start.
    const struct {
        const char *columna;
        int desde, ancho;
    } campos[] = {{"ref", 115, 20},     {"situ", 114, 1},    {"sig", 135, 5},     {"dom", 140, 50},   {"tiponum", 190, 3},
                  {"num", 193, 5},      {"calific", 198, 3}, {"bloque", 201, 3},  {"portal", 204, 3}, {"esc", 207, 3},
                  {"pis", 210, 3},      {"pue", 213, 3},     {"comple", 216, 40}, {"pob", 256, 30},   {"mun", 286, 30},
                  {"codmun", 316, 5},   {"cpro", 321, 2},    {"cpos", 323, 5}};
    QStringList columnas, marcas;
    ModSQL::Parametros valores;
    // The three lists grow together, so each column has its marker and its bound value in the same
    // place.
    for (const auto &c : campos) {
        columnas << QString::fromLatin1(c.columna);
        marcas << QStringLiteral("?");
        valores << Importacion::Campo(linea, c.desde, c.ancho);
    }
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (%1) VALUES (%2)").arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       valores, conn, true);
    return ref;
}

}
