/*
 * Brings the parties of the 347 and their lease properties into the edition's year, from last
 * year's stored rows or from an AEAT file of last or of this year. Stored parties get a new code,
 * and the lines of key B parties follow them under it. In a file, parties and properties are
 * separate records tied by NIF and name, not by code, so Proceso347Fic first reads them all into
 * memory and then saves in file order, looking up the party of each property among the stored
 * rows. Amounts are taken only from this year's file.
 */
#include "import/importa347.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m347/cls347.h"

#include <vector>

namespace Importa347 {

namespace {

// NULL reads as 0.
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }

// What a party carries from last year's row (its subsidy mark aside).
const Importacion::ColTexto<Cls347> kParte[] = {
    {&Cls347::Cif, "Cif", 0},
    {&Cls347::b347_Nif, "b347_Nif", 0},
    {&Cls347::b347_NifIvaDec, "b347_NifIvaDec", 0},
    {&Cls347::b347_CPaiNifIvaDec, "b347_CPaiNifIvaDec", 0},
    {&Cls347::b347_Nifr, "b347_Nifr", 0},
    {&Cls347::b347_Nom, "b347_Nom", 40},
    {&Cls347::b347_ape1, "b347_ape1", 50},
    {&Cls347::b347_ape2, "b347_ape2", 50},
    {&Cls347::b347_cpro, "b347_cpro", 0},
    {&Cls347::b347_cla, "b347_cla", 0},
    {&Cls347::b347_cpai, "b347_cpai", 0},
    {&Cls347::b347_os, "b347_os", 0},
    {&Cls347::b347_aln, "b347_aln", 0},
    {&Cls347::b347_pasivo, "b347_pasivo", 0},
    {&Cls347::b347_deposito, "b347_deposito", 0},
    {&Cls347::b347_caja, "b347_caja", 0},
};
// What a lease line carries (without its amount).
const Importacion::ColTexto<Cls347Arr> kInmueble[] = {
    {&Cls347Arr::b347Arr_situa, "b347Arr_situa", 0},       {&Cls347Arr::b347Arr_refa, "b347Arr_refa", 0},
    {&Cls347Arr::b347Arr_siga, "b347Arr_siga", 0},         {&Cls347Arr::b347Arr_doma, "b347Arr_doma", 0},
    {&Cls347Arr::b347Arr_tiponum, "b347Arr_tiponum", 0},   {&Cls347Arr::b347Arr_numa, "b347Arr_numa", 0},
    {&Cls347Arr::b347Arr_califica, "b347Arr_califica", 0}, {&Cls347Arr::b347Arr_bloque, "b347Arr_bloque", 0},
    {&Cls347Arr::b347Arr_portal, "b347Arr_portal", 0},     {&Cls347Arr::b347Arr_esca, "b347Arr_esca", 0},
    {&Cls347Arr::b347Arr_pisa, "b347Arr_pisa", 0},         {&Cls347Arr::b347Arr_puea, "b347Arr_puea", 0},
    {&Cls347Arr::b347Arr_complemento, "b347Arr_complemento", 0}, {&Cls347Arr::b347Arr_pob, "b347Arr_pob", 0},
    {&Cls347Arr::b347Arr_muna, "b347Arr_muna", 0},         {&Cls347Arr::b347Arr_codmun, "b347Arr_codmun", 0},
    {&Cls347Arr::b347Arr_cppa, "b347Arr_cppa", 0},         {&Cls347Arr::b347Arr_codpos, "b347Arr_codpos", 0},
    {&Cls347Arr::b347Arr_naturaleza, "b347Arr_naturaleza", 0},
};

}

// Saves each party and then its own lease lines before going on to the next party. Unlike the 190
// and the 193, it does not drop rows that repeat a key.
bool ImportaAnterior347(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    Recordset rs;
    if (!Importacion::AbreAnterior(rs,
                QStringLiteral("SELECT * FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod <> 999999"
                               " ORDER BY b347_nif, b347_cla, b347_metejer DESC"),
                ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior}))
        return false;
    int partes = 0, lineas = 0;
    return Importacion::GrabaTodo([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            Cls347 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            Importacion::Copia(r, rs, kParte);
            r.b347_subven = Importacion::TextoColumna(rs, "b347_subven") == QLatin1String("S");
            // Last year's code has to be kept before the party is renumbered, because last year's
            // lease lines are still stored under it. A party that goes from 57 to 3 has its lines
            // searched with 57 and saved with 3.
            const int antiguo = numero(rs, "b347_cod");
            r.Bloqueado = false;
            r.b347_cod = partes + 1;
            r.GrabarMod(false);
            ++partes;
            // Lease lines are carried for key B alone; other parties are finished at this point.
            if (r.b347_cla != QLatin1String("B"))
                continue;
            Recordset ra;
            ModSQL::AbreRs(ra, QStringLiteral("SELECT * FROM mod347arr WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod = ?"),
                           ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior, antiguo}, v.ConnModelos);
            for (; !ra.Eof(); ra.MoveNext()) {
                Cls347Arr a;
                a.Emp = int(qint16(numero(ra, "Emp")));
                a.codE = int(qint16(numero(ra, "codE")));
                a.b347_cod = r.b347_cod;
                a.b347_cla = r.b347_cla;
                // The line comes over as a description of the property; its amount starts the year
                // at zero.
                a.b347Arr_impa = 0;
                Importacion::Copia(a, ra, kInmueble);
                // The count runs on across parties and does not restart: if the first lessor has
                // two lines, the next one's first line is 3.
                a.b347Arr_cod = int(qint16(lineas + 1));
                a.Grabar(true);
                ++lineas;
            }
        }
        // The placeholder is removed only once at least one party has been saved.
        if (partes > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("347"), o.Emp);
    });
}

}

namespace Importa347 {

namespace {

// Anything but "X", a blank included, becomes "N", so the mark is never left empty.
QString marca(const QString &l, int pos) { return Importacion::Campo(l, pos, 1) == QLatin1String("X") ? QStringLiteral("S") : QStringLiteral("N"); }

// The party record ("D" at 76): its texts, its marks ("X" is "S") and, in this
// year's file, its amounts (each with its sign position) and the year of the cash amount.
const Importacion::PosTexto<Cls347> kParteTextos[] = {
    {&Cls347::b347_cpro, 77, 2},           {&Cls347::b347_cpai, 79, 2},       {&Cls347::b347_cla, 82, 1},
    {&Cls347::b347_CPaiNifIvaDec, 264, 2}, {&Cls347::b347_NifIvaDec, 266, 15},
};
// These marks are kept apart from the plain texts because they must be converted by marca and not
// copied as they stand.
const struct {
    QString Cls347::*campo;
    int pos;
} kParteMarcas[] = {
    {&Cls347::b347_os, 99}, {&Cls347::b347_aln, 100}, {&Cls347::b347_caja, 281}, {&Cls347::b347_pasivo, 282},
    {&Cls347::b347_deposito, 283},
};
// The gaps belong to other data: 99 and 100 are marks, and 132 to 135 hold the year stored in
// b347_metejer. Widths are not uniform: b347_impmet takes 15 places, so 101 + 15 = 116 starts the
// next amount.
const Importacion::PosImporte<Cls347> kParteImportes[] = {
    {&Cls347::b347_imp, 83, 16, true},       {&Cls347::b347_impmet, 101, 15, true},   {&Cls347::b347_impinm, 116, 16, true},
    {&Cls347::b347_imp1T, 136, 16, true},    {&Cls347::b347_impinm1T, 152, 16, true}, {&Cls347::b347_imp2T, 168, 16, true},
    {&Cls347::b347_impinm2T, 184, 16, true}, {&Cls347::b347_imp3T, 200, 16, true},    {&Cls347::b347_impinm3T, 216, 16, true},
    {&Cls347::b347_imp4T, 232, 16, true},    {&Cls347::b347_impinm4T, 248, 16, true}, {&Cls347::b347_ImpCritC, 284, 16, true},
};
// The property record ("I"): the texts kept as they stand, and those trimmed in
// this year's file.
const Importacion::PosTexto<Cls347Arr> kInmuebleTextos[] = {
    {&Cls347Arr::b347Arr_refa, 116, 25},   {&Cls347Arr::b347Arr_siga, 141, 5},   {&Cls347Arr::b347Arr_tiponum, 196, 3},
    {&Cls347Arr::b347Arr_numa, 199, 5},
};
// Read for both years but trimmed only for this year's file. Proceso347Fic runs over this same
// table again for the trimming, so a field added here gets both steps.
const Importacion::PosTexto<Cls347Arr> kInmuebleLimpios[] = {
    {&Cls347Arr::b347Arr_doma, 146, 50},      {&Cls347Arr::b347Arr_califica, 204, 3}, {&Cls347Arr::b347Arr_bloque, 207, 3},
    {&Cls347Arr::b347Arr_portal, 210, 3},     {&Cls347Arr::b347Arr_esca, 213, 3},     {&Cls347Arr::b347Arr_pisa, 216, 3},
    {&Cls347Arr::b347Arr_puea, 219, 3},       {&Cls347Arr::b347Arr_complemento, 222, 40}, {&Cls347Arr::b347Arr_pob, 262, 30},
    {&Cls347Arr::b347Arr_muna, 292, 30},      {&Cls347Arr::b347Arr_codmun, 322, 5},   {&Cls347Arr::b347Arr_cppa, 327, 2},
    {&Cls347Arr::b347Arr_codpos, 329, 5},
};

// One record of the file, held until the saving phase. A single vector for both kinds keeps the
// file's order, on which the search for a property's party depends.
struct Registro347 {
    // True means that the party member is filled, false that the property member is; the other
    // stays at its defaults.
    bool parte = true;
    Cls347 p;
    Cls347Arr a;
    // Kept outside the row because a property has no fields for them, yet they are what its party
    // is searched by.
    QString nif, nifr, nom, ape1, ape2;
};

}

// Turns the digit of the file into the stored value: 3 becomes 4 and 4 becomes 5, while the rest
// pass unchanged. Each test looks at the original digit, so a 3 does not go on to become 5.
int SituacionInmueble(int situacion)
{
    return situacion == 3 ? 4 : situacion == 4 ? 5 : situacion;
}

// Finds the code of the lessor that a property record belongs to, or 0 if there is none. Every
// text must match exactly, so the caller passes the same trimmed values with which the party was
// saved. It looks in the edition's year even for last year's file, since that is where the new
// parties are stored.
int BuscaDeclaradoInmueble(long emp, const QString &nif, const QString &nifr, const QString &nom, const QString &ape1,
                           const QString &ape2)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b347_cod FROM mod347 WHERE apli = ? AND emp = ? AND ano = ? AND b347_aln = 'S' AND "
                                  "b347_nif = ? AND b347_nifr = ? AND b347_cla = 'B' AND b347_nom = ? AND b347_ape1 = ? AND "
                                  "b347_ape2 = ?"),
                   ModSQL::Parametros{v.Apli, qint64(emp), Edition::actual().ano(), nif, nifr, nom, ape1, ape2}, v.ConnModelos);
    return rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(0)).entero());
}

// Works in two phases: the first checks and converts every record without touching the database,
// the second saves. The flag actual selects the year that the header must have and whether amounts
// are read.
bool Proceso347Fic(const OpcionesImportacion &o, bool actual)
{
    QStringList lineas;
    const int ejercicio = actual ? Edition::actual().ano() : Edition::actual().anoAnterior();
    const auto cabecera = [&](const QString &l) { return Importacion::CabeceraDe(l, QStringLiteral("347"), ejercicio, o.CifE); };
    if (!Importacion::AbreFichero(o.Ruta, QStringLiteral("347"), cabecera, lineas))
        return false;
    const auto campo = [](const QString &l, int desde, int ancho) { return Importacion::Campo(l, desde, ancho); };
    std::vector<Registro347> registros;
    int partes = 0;
    const bool leido = Importacion::RecorreRegistros(lineas, QStringLiteral("347"), [&](const QString &l) {
        const QString tipo = campo(l, 76, 1);
        // Records of other kinds are passed over without an error.
        if (tipo != QLatin1String("D") && tipo != QLatin1String("I"))
            return;
        Registro347 g;
        // Trimmed for both kinds of record, so that the later search compares like with like.
        g.nif = campo(l, 18, 9).trimmed();
        g.nifr = campo(l, 27, 9).trimmed();
        Importacion::SeparaApellidosNombre(g.ape1, g.ape2, g.nom, campo(l, 36, 40), g.nif);
        g.ape1 = g.ape1.trimmed();
        g.ape2 = g.ape2.trimmed();
        g.nom = g.nom.trimmed();
        if (tipo == QLatin1String("D")) {
            Cls347 &r = g.p;
            r.Anadir = true;
            r.GeneradoDesdeFichero = true;
            r.Emp = int(qint16(o.Emp));
            r.Cif = o.CifE;
            r.Bloqueado = false;
            r.b347_Nif = g.nif;
            r.b347_Nifr = g.nifr;
            r.b347_ape1 = g.ape1;
            r.b347_ape2 = g.ape2;
            r.b347_Nom = g.nom;
            Importacion::Lee(r, l, kParteTextos);
            for (const auto &m : kParteMarcas)
                r.*m.campo = marca(l, m.pos);
            if (actual) {
                Importacion::Lee(r, l, kParteImportes);
                r.b347_metejer = campo(l, 132, 4);
            }
            // Only parties advance this counter; property records in between leave no gap in the
            // codes.
            r.b347_cod = ++partes;
        } else {
            g.parte = false;
            Cls347Arr &a = g.a;
            a.Emp = int(qint16(o.Emp));
            // Agrees with BuscaDeclaradoInmueble, which accepts only a party of key B.
            a.b347_cla = QStringLiteral("B");
            if (actual)
                a.b347Arr_impa = Importacion::Importe(l, 99, 16, true);
            const QString s = campo(l, 115, 1);
            // The size is tested first, so a short line raises the format error instead of reading
            // a character that is not there. The check also ensures that subtracting '0' below
            // gives a number from 0 to 9.
            if (s.size() != 1 || s.at(0) < QLatin1Char('0') || s.at(0) > QLatin1Char('9'))
                throw Importacion::ErrorFormato(
                    QStringLiteral("la posición 115 no contiene la situación del inmueble (\"%1\")").arg(s).toStdString());
            a.b347Arr_situa = QString::number(SituacionInmueble(s.at(0).unicode() - '0'));
            Importacion::Lee(a, l, kInmuebleTextos);
            Importacion::Lee(a, l, kInmuebleLimpios);
            if (actual) {
                for (const auto &c : kInmuebleLimpios)
                    a.*c.campo = (a.*c.campo).trimmed();
                // Drops the leading zeros of a street number: "00012" becomes "12" and "00000"
                // becomes empty. A value such as "12B" is not a number and stays as it is.
                bool numerico = false;
                const qlonglong n = a.b347Arr_numa.toLongLong(&numerico);
                if (numerico)
                    a.b347Arr_numa = n == 0 ? QString() : QString::number(n);
            }
        }
        registros.push_back(std::move(g));
    });
    // Nothing has been saved yet, so a bad record leaves the stored data as it was.
    if (!leido)
        return false;
    int grabadas = 0, lineasArr = 0;
    return Importacion::GrabaTodo([&] {
        for (Registro347 &g : registros) {
            if (g.parte) {
                g.p.GrabarMod(false);
                ++grabadas;
                continue;
            }
            // Searches the stored rows, so a party from this file is found only if its record came
            // earlier and has already been saved.
            const int cod = BuscaDeclaradoInmueble(o.Emp, g.nif, g.nifr, g.nom, g.ape1, g.ape2);
            // A property without a matching party is left out quietly, and it takes no line number
            // because the count moves on only below.
            if (cod < 1)
                continue;
            g.a.b347_cod = cod;
            g.a.b347Arr_cod = ++lineasArr;
            g.a.Grabar(true);
            ++grabadas;
        }
        // The count includes both parties and properties, so either kind is enough for the
        // placeholder to be removed.
        if (grabadas > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("347"), o.Emp);
    });
}

}
