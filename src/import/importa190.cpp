/*
 * Builds new 190 perceptor rows for the edition's fiscal year from three sources: last year's
 * stored rows, last year's AEAT file and this year's AEAT file. The two routes from last year
 * leave out the amounts, bring the subkey to the current year and drop a row that repeats the one
 * before it. This year's file keeps its amounts and continues the numbering of the stored rows.
 * Tables of columns and positions drive the copying, so most format knowledge sits in them and not
 * in the functions. The file routes gather their rows in a vector and save after the whole file is
 * read, while stored rows are saved one at a time.
 */
#include "import/importa190.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m190/cls190.h"
#include "models/m190/genera190.h"

#include <cmath>
#include <vector>

namespace Importa190 {

namespace {

// A NULL column counts as 0, so the callers need no null test of their own.
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }
// Keeps the low eight bits of the number: 7 stays 7, 256 becomes 0 and -1 becomes 255.
int octeto(const Recordset &rs, const char *c) { return numero(rs, c) & 0xFF; }

// What a perceptor carries from last year's row.
const Importacion::ColTexto<Cls190> kIdentidad[] = {
    {&Cls190::Cif, "Cif", 0},             {&Cls190::b190_NIF, "b190_NIF", 0},   {&Cls190::Matri, "Matri", 0},
    {&Cls190::b190_NIFR, "b190_NIFR", 0}, {&Cls190::b190_NOM, "b190_NOM", 40},  {&Cls190::B190_Ape1, "B190_Ape1", 0},
    {&Cls190::B190_Ape2, "B190_Ape2", 0}, {&Cls190::b190_cpro, "b190_cpro", 0}, {&Cls190::b190_CLA, "b190_CLA", 0},
    {&Cls190::b190_SCLA, "b190_SCLA", 0},
};
// Copied when ChkDir is 1, and from stored rows alone: the file routes do not use this table.
const Importacion::ColTexto<Cls190> kDireccion[] = {
    {&Cls190::b190_SIG, "b190_SIG", 0},   {&Cls190::b190_DOM, "b190_DOM", 30}, {&Cls190::b190_NUM, "b190_NUM", 0},
    {&Cls190::b190_PIS, "b190_PIS", 0},   {&Cls190::b190_puer, "b190_puer", 0}, {&Cls190::b190_cpos, "b190_cpos", 0},
    {&Cls190::b190_MUN, "b190_MUN", 30},  {&Cls190::b190_PROV, "b190_PROV", 30}, {&Cls190::b190_TEL, "b190_TEL", 0},
};

// The family data: the member, its stored column and its place in the record.
const struct {
    // One table serves both sources: ImportaAnterior190 goes by columna, familia by desde and
    // ancho, so an entry needs both to be right. The places run without a gap from 223 to 253,
    // each starting where the one before it ends, as in 225 + 2 = 227.
    int Cls190::*campo;
    const char *columna;
    int desde, ancho;
} kFamilia[] = {
    {&Cls190::b190_D3, "b190_D3", 223, 1},           {&Cls190::b190_D3E, "b190_D3E", 224, 1},
    {&Cls190::b190_DR, "b190_DR", 225, 2},           {&Cls190::b190_DRE, "b190_DRE", 227, 2},
    {&Cls190::b190_DD33, "b190_DD33", 229, 2},       {&Cls190::b190_DD33E, "b190_DD33E", 231, 2},
    {&Cls190::b190_DMOV, "b190_DMOV", 233, 2},       {&Cls190::b190_DENT, "b190_DENT", 235, 2},
    {&Cls190::b190_DD65, "b190_DD65", 237, 2},       {&Cls190::b190_DD65E, "b190_DD65E", 239, 2},
    {&Cls190::b190_A75, "b190_A75", 241, 1},         {&Cls190::b190_A75E, "b190_A75E", 242, 1},
    {&Cls190::b190_A76, "b190_A76", 243, 1},         {&Cls190::b190_A76E, "b190_A76E", 244, 1},
    {&Cls190::b190_AD33, "b190_AD33", 245, 1},       {&Cls190::b190_AD33E, "b190_AD33E", 246, 1},
    {&Cls190::b190_AMOV, "b190_AMOV", 247, 1},       {&Cls190::b190_AENT, "b190_AENT", 248, 1},
    {&Cls190::b190_AD65, "b190_AD65", 249, 1},       {&Cls190::b190_AD65E, "b190_AD65E", 250, 1},
    {&Cls190::b190_compu1, "b190_compu1", 251, 1},   {&Cls190::b190_compu2, "b190_compu2", 252, 1},
    {&Cls190::b190_compu3, "b190_compu3", 253, 1},
};

// The perceptor record of the file: identity, additional data, and this year's amounts.
const Importacion::PosTexto<Cls190> kRegistro[] = {
    {&Cls190::b190_NIF, 18, 9}, {&Cls190::b190_NIFR, 27, 9}, {&Cls190::b190_cpro, 76, 2},
    {&Cls190::b190_CLA, 78, 1}, {&Cls190::b190_SCLA, 79, 2},
};
// These places are not contiguous: 158 to 166 hold the NIF that datosAdicionales reads separately
// as text, and 254 lies just after the family data.
const Importacion::PosEntero<Cls190> kAdicionales[] = {
    {&Cls190::b190_CEU, 152, 1}, {&Cls190::b190_NAC, 153, 4}, {&Cls190::b190_SF, 157, 1},
    {&Cls190::b190_DIS, 167, 1}, {&Cls190::b190_REL, 168, 1}, {&Cls190::b190_HIP, 254, 1},
};
// The amounts of this year's file, in three runs of the record; a withholding
// takes the sign of its income afterwards.
const Importacion::PosImporte<Cls190> kImportes[] = {
    {&Cls190::b190ERTB, 81, 14, true},   {&Cls190::b190ERTC, 95, 13, false},  {&Cls190::b190ERTBE, 108, 14, true},
    {&Cls190::b190ERTCE, 122, 13, false}, {&Cls190::b190ERTCR, 135, 13, false},
};
// Four amounts of 13 places, from 171 to 222, ending right before the family data. They have no
// sign position and are not passed through firmado, so they are stored as read.
const Importacion::PosImporte<Cls190> kGastos[] = {
    {&Cls190::b190ERED, 171, 13, false}, {&Cls190::b190EGAS, 184, 13, false},
    {&Cls190::b190EPEN, 197, 13, false}, {&Cls190::b190EANU, 210, 13, false},
};
// The signed amounts take 14 places, one more than the others, for the sign: 255 + 14 = 269 is
// where the next one begins. A wrong width would shift nothing else, since each entry has its own
// start, but it would take in part of its neighbour.
const Importacion::PosImporte<Cls190> kIncapacidad[] = {
    {&Cls190::b190ERTBE_INCD, 255, 14, true},  {&Cls190::b190ERTCE_INCD, 269, 13, false},
    {&Cls190::b190ERTBE_INCE, 282, 14, true},  {&Cls190::b190ERTCE_INCE, 296, 13, false},
    {&Cls190::b190ERTCR_INC, 309, 13, false},
};

// The subkey as it is carried to the fiscal year: none for key A, G 04 is G 01,
// then the edition's own.
void subclaveDelAno(Cls190 &r)
{
    if (r.b190_CLA == QLatin1String("A"))
        r.b190_SCLA.clear();
    if (r.b190_CLA == QLatin1String("G") && r.b190_SCLA == QLatin1String("04"))
        r.b190_SCLA = QStringLiteral("01");
    // Comes last so that the edition's function sees the pair already adjusted: G 04 reaches it as
    // G 01, and key A with an empty subkey.
    r.b190_SCLA = Gen190::SubclaveEdicion(r.b190_CLA, r.b190_SCLA);
}

// A perceptor that repeats the NIF, key and subkey of the one before it.
bool repetido(QString &anterior, const Cls190 &r)
{
    // The previous key is passed by reference, so the caller must keep one QString for the whole
    // run. The call belongs after subclaveDelAno; before it, rows would be compared by last year's
    // subkeys.
    return Importacion::RepiteClave(anterior, {r.b190_NIF, r.b190_CLA, r.b190_SCLA});
}
// Starts from the key of three empty texts, so a first row with NIF, key and subkey all empty
// already counts as a repeat.
QString sinAnterior() { return Importacion::Clave({QString(), QString(), QString()}); }

}

// Walks a single query and saves each kept row as soon as it is built, inside GrabaTodo. If
// AbreAnterior fails, it returns before any row is written.
bool ImportaAnterior190(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    // The parameters must follow the order of the question marks: emp, apli, ano, then reg when
    // apli is "N", then b190_eje. That is why the last one is appended after the optional regime.
    ModSQL::Parametros p{qint64(o.Emp), v.Apli, anterior};
    QString sql = QStringLiteral("SELECT * FROM mod190 WHERE emp = ? AND apli = ? AND ano = ?");
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    // The sort brings equal NIF, key and subkey together, because repetido looks only at the row
    // before, and the descending b190_eje lets a row with last year's number win over one with 0.
    // If last year is 2023, rows with 2023 or 0 pass and one with 2021 does not. A row with a NULL
    // key drops out as well, since NOT IN is not true for it.
    sql += QStringLiteral(" AND b190_cla NOT IN ('B','C','D') AND (b190_eje = ? OR b190_eje = 0)"
                          " ORDER BY b190_nif, b190_cla, b190_scla, b190_eje DESC");
    p << anterior;
    Recordset rs;
    if (!Importacion::AbreAnterior(rs, sql, p))
        return false;
    QString claveAnterior = sinAnterior();
    int numero190 = 0;
    return Importacion::GrabaTodo([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            // Last year's placeholder row is no perceptor.
            if (numero(rs, "b190_cod") == Cls190::kMarcador)
                continue;
            Cls190 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            // Must precede subclaveDelAno and repetido, which read the NIF, key and subkey copied
            // here.
            Importacion::Copia(r, rs, kIdentidad);
            r.Ndir = octeto(rs, "Ndir");
            r.b190_EJE = Edition::actual().ano();
            subclaveDelAno(r);
            if (repetido(claveAnterior, r))
                continue;
            if (o.ChkDatAdi == 1) {
                r.b190_CEU = octeto(rs, "b190_CEU");
                r.b190_NAC = int(qint16(numero(rs, "b190_NAC")));
                r.b190_DIS = octeto(rs, "b190_DIS");
                r.b190_REL = octeto(rs, "b190_REL");
                r.b190_SF = octeto(rs, "b190_SF");
                r.b190_NIFC = Importacion::TextoColumna(rs, "b190_NIFC");
                r.b190_HIP = octeto(rs, "b190_HIP");
            }
            if (o.ChkFami == 1)
                for (const auto &f : kFamilia)
                    r.*f.campo = octeto(rs, f.columna);
            if (o.ChkDir == 1)
                Importacion::Copia(r, rs, kDireccion);
            r.Bloqueado = false;
            // The counter moves only after the save, so skipped rows use up no code: if the second
            // of three rows is a repeat, the other two get 1 and 2.
            r.b190_cod = numero190 + 1;
            r.GrabarMod(false);
            ++numero190;
        }
        // When every row was skipped, the placeholder stays, as nothing was saved to take its
        // place.
        if (numero190 > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("190"), o.Emp);
    });
}

namespace {

// The sign of the income it belongs to (a zero stays zero).
double firmado(double v, double referencia) { return v == 0 ? 0.0 : referencia < 0 ? -std::abs(v) : std::abs(v); }

// The identity of a perceptor record, common to both files.
Cls190 identidad(const QString &l, const OpcionesImportacion &o)
{
    // The caller still has to set b190_EJE and b190_cod, which differ between the two files.
    Cls190 r;
    r.Anadir = true;
    r.GeneradoDesdeFichero = true;
    r.Emp = int(qint16(o.Emp));
    r.Cif = o.CifE;
    Importacion::Lee(r, l, kRegistro);
    // The split takes the NIF as an argument, so kRegistro must have been read first. One text of
    // 40 places becomes two surnames and a name.
    Importacion::SeparaApellidosNombre(r.B190_Ape1, r.B190_Ape2, r.b190_NOM, Importacion::Campo(l, 36, 40), r.b190_NIF);
    // Gives "00" the same empty form that subclaveDelAno gives to key A, before keys are compared
    // or stored.
    if (r.b190_SCLA == QLatin1String("00"))
        r.b190_SCLA.clear();
    r.Bloqueado = false;
    return r;
}

void datosAdicionales(Cls190 &r, const QString &l)
{
    Importacion::Lee(r, l, kAdicionales);
    r.b190_NIFC = Importacion::Campo(l, 158, 9);
}

void familia(Cls190 &r, const QString &l)
{
    for (const auto &f : kFamilia)
        r.*f.campo = Importacion::Entero(l, f.desde, f.ancho);
}

}

// The lambda only collects rows; a return inside it skips that one record and the reading goes on
// with the next.
bool ImportaFichero190(const OpcionesImportacion &o)
{
    QStringList lineas;
    const auto cabecera = [&](const QString &l) {
        return Importacion::CabeceraDe(l, QStringLiteral("190"), Edition::actual().anoAnterior(), o.CifE);
    };
    if (!Importacion::AbreFichero(o.Ruta, QStringLiteral("190"), cabecera, lineas))
        return false;
    std::vector<Cls190> filas;
    QString claveAnterior = sinAnterior();
    const bool leido = Importacion::RecorreRegistros(lineas, QStringLiteral("190"), [&](const QString &l) {
        // Only the income accrued in that year.
        if (Importacion::Campo(l, 148, 4) != QLatin1String("0000"))
            return;
        // The order matters: identidad reads the key and empties "00", subclaveDelAno converts the
        // subkey, and only then is the row compared with the one before.
        Cls190 r = identidad(l, o);
        r.b190_EJE = Edition::actual().ano();
        subclaveDelAno(r);
        static const QStringList sinTraspaso = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        if (repetido(claveAnterior, r) || sinTraspaso.contains(r.b190_CLA))
            return;
        if (o.ChkDatAdi == 1)
            datosAdicionales(r, l);
        if (o.ChkFami == 1)
            familia(r, l);
        // Taken before the push, so an empty vector gives code 1 and records skipped above leave
        // no gap.
        r.b190_cod = int(filas.size()) + 1;
        filas.push_back(std::move(r));
    });
    // A failed read stops here without calling GrabaFilas, so an error in the last record still
    // leaves the stored rows untouched.
    return leido && Importacion::GrabaFilas(filas, QStringLiteral("190"), o.Emp);
}

// Unlike the two routes from last year, this one has no filter on repeats, keys or accrual year:
// two records with the same NIF and key give two rows. The header and the certificates are checked
// before a record is read, so a refusal costs no work and writes nothing.
bool ImportaFichero190Actual(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    QStringList lineas;
    // The declarant must be the company, as for last year's file.
    const auto cabecera = [&](const QString &l) { return Importacion::CabeceraDe(l, QStringLiteral("190"), ano, o.CifE); };
    if (!Importacion::AbreFichero(o.Ruta, QStringLiteral("190"), cabecera, lineas))
        return false;
    ModSQL::Parametros p{v.Apli, ano, qint64(o.Emp)};
    QString sql = QStringLiteral("SELECT emp FROM cerret WHERE apli = ? AND ano = ? AND modelo = '190' AND emp = ?");
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    if (ModSQL::ExisteRegistro(sql, p, v.ConnModelos)) {
        ComunI::Mensaje(QStringLiteral("No se permite la importación en caso de que los certificados ya esten generados."),
                        ComunI::vbInformation);
        return false;
    }
    // The codes follow the company's highest of the year (and regime).
    ModSQL::Parametros pc{qint64(o.Emp), ano, v.Apli};
    // The placeholder's code is excluded because otherwise the new codes would start at 1000000.
    QString sqlc = QStringLiteral("SELECT MAX(b190_cod) FROM mod190 WHERE emp = ? AND ano = ? AND apli = ? AND b190_cod <> 999999");
    if (v.Apli == QLatin1String("N")) {
        sqlc += QStringLiteral(" AND reg = ?");
        pc << v.Regimen;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sqlc, pc, v.ConnModelos);
    // MAX over no rows still returns one row, holding NULL, so it is NuloACero that makes the base
    // 0 and the first code 1. With a highest code of 12 the first new one is 13.
    const int ultimo = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(0)).entero());

    std::vector<Cls190> filas;
    const bool leido = Importacion::RecorreRegistros(lineas, QStringLiteral("190"), [&](const QString &l) {
        Cls190 r = identidad(l, o);
        Importacion::Lee(r, l, kImportes);
        // Needs the income already read with its sign. An income of -100 with a withholding of 19
        // gives -19, while an income of zero or more gives 19.
        r.b190ERTC = firmado(r.b190ERTC, r.b190ERTB);
        r.b190ERTCE = firmado(r.b190ERTCE, r.b190ERTBE);
        // There are two figures that follow b190ERTBE: this one and b190ERTCE.
        r.b190ERTCR = firmado(r.b190ERTCR, r.b190ERTBE);
        r.b190_EJE = Importacion::Entero(l, 148, 4);
        // Zero in the file means no accrual year of its own, so the row gets the current year; a
        // record with 2021 keeps 2021.
        if (r.b190_EJE == 0)
            r.b190_EJE = ano;
        datosAdicionales(r, l);
        r.b190_MOV = Importacion::Entero(l, 170, 1);
        Importacion::Lee(r, l, kGastos);
        familia(r, l);
        Importacion::Lee(r, l, kIncapacidad);
        r.b190ERTCE_INCD = firmado(r.b190ERTCE_INCD, r.b190ERTBE_INCD);
        r.b190ERTCE_INCE = firmado(r.b190ERTCE_INCE, r.b190ERTBE_INCE);
        r.b190ERTCR_INC = firmado(r.b190ERTCR_INC, r.b190ERTBE_INCE);
        r.b190_cod = ultimo + int(filas.size()) + 1;
        filas.push_back(std::move(r));
    });
    if (!leido || !Importacion::GrabaFilas(filas, QStringLiteral("190"), 0))
        return false;
    ComunI::Mensaje(QStringLiteral("Proceso finalizado."), ComunI::vbInformation);
    return true;
}

}
