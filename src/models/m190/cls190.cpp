/*
 * Stores, loads and finds lines of the mod190 table and moves their fields to and from the
 * editor's boxes. Tables of member pointers drive the work: Columnas serves insert, update and
 * load, while CajasTexto and two arrays of amounts pair fields with numbered boxes. GrabarMod
 * writes the row and then the perceptor's address. CargarDatosPerceptor and MiraExisteApte fill
 * fields, Matri among them, that CondicionLinea later uses to match the row. Application, regimen,
 * year and connection come from program-wide state, which must be set beforehand.
 */
#include "models/m190/cls190.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"

#include <variant>
#include <vector>

namespace {

using R = Cls190;

// How an update writes a column.
enum class Actualiza {
    Reemplaza,   // the field, cut to corteActualiza
    Importe,     // replaced, or added onto the stored value when accumulating
    ConservaSiSuma,  // replaced, kept as stored when accumulating
    Nunca,       // only the insert writes it
};

// The member pointer in campo reaches the field of whichever object is at hand, so one row serves
// both writing and reading; its type picks the conversion inside std::visit.
struct Columna {
    const char *nombre;
    std::variant<std::monostate, double R::*, int R::*, QString R::*> campo;
    int corteAlta = 0;        // characters the insert keeps (0: all)
    int corteActualiza = 0;   // characters an update keeps (0: all)
    Actualiza actualiza = Actualiza::Reemplaza;
};

// The columns of a line whose value is a field, in the order the insert names them.
const std::vector<Columna> &Columnas()
{
    // Names and values come from the same walk over this list, so they stay aligned whatever its
    // order. A row added here takes part in the insert, the load and, unless marked Nunca, the
    // update. GrabarMod adds the remaining columns, such as reg, ano and bloqueo, by hand.
    static const std::vector<Columna> c = {
        {"matri", &R::Matri, 0, 0, Actualiza::Nunca},
        {"code", &R::codE, 0, 0, Actualiza::Nunca},
        {"b190_cod", &R::b190_cod},
        {"cif", &R::Cif},
        {"b190_nif", &R::b190_NIF},
        {"b190_nifr", &R::b190_NIFR},
        {"b190_nom", &R::b190_NOM, 40, 0},
        {"b190_ape1", &R::B190_Ape1, 50, 50},
        {"b190_ape2", &R::B190_Ape2, 50, 50},
        {"b190_cla", &R::b190_CLA},
        {"b190_scla", &R::b190_SCLA},
        {"b190ertb", &R::b190ERTB, 0, 0, Actualiza::Importe},
        {"b190ertc", &R::b190ERTC, 0, 0, Actualiza::Importe},
        {"b190ertbe", &R::b190ERTBE, 0, 0, Actualiza::Importe},
        {"b190ertce", &R::b190ERTCE, 0, 0, Actualiza::Importe},
        {"b190ertcr", &R::b190ERTCR, 0, 0, Actualiza::Importe},
        {"b190_eje", &R::b190_EJE},
        {"b190_ceu", &R::b190_CEU},
        {"b190_nac", &R::b190_NAC},
        {"b190_sf", &R::b190_SF},
        {"b190_nifc", &R::b190_NIFC},
        {"b190_dis", &R::b190_DIS},
        {"b190_rel", &R::b190_REL},
        {"b190_lab", &R::b190_LAB},
        {"b190_mov", &R::b190_MOV},
        {"b190ered", &R::b190ERED, 0, 0, Actualiza::Importe},
        {"b190egas", &R::b190EGAS, 0, 0, Actualiza::Importe},
        {"b190epen", &R::b190EPEN, 0, 0, Actualiza::ConservaSiSuma},
        {"b190eanu", &R::b190EANU, 0, 0, Actualiza::ConservaSiSuma},
        {"b190_d3", &R::b190_D3},
        {"b190_d3e", &R::b190_D3E},
        {"b190_dr", &R::b190_DR},
        {"b190_dre", &R::b190_DRE},
        {"b190_dd33", &R::b190_DD33},
        {"b190_dd33e", &R::b190_DD33E},
        {"b190_dmov", &R::b190_DMOV},
        {"b190_dent", &R::b190_DENT},
        {"b190_dd65", &R::b190_DD65},
        {"b190_dd65e", &R::b190_DD65E},
        {"b190_a75", &R::b190_A75},
        {"b190_a75e", &R::b190_A75E},
        {"b190_a76", &R::b190_A76},
        {"b190_a76e", &R::b190_A76E},
        {"b190_ad33", &R::b190_AD33},
        {"b190_ad33e", &R::b190_AD33E},
        {"b190_amov", &R::b190_AMOV},
        {"b190_aent", &R::b190_AENT},
        {"b190_ad65", &R::b190_AD65},
        {"b190_ad65e", &R::b190_AD65E},
        {"b190_mun", &R::b190_MUN, 30, 30},
        {"b190_prov", &R::b190_PROV, 30, 30},
        {"b190_cpos", &R::b190_cpos},
        {"b190_cpro", &R::b190_cpro},
        {"b190_puer", &R::b190_puer},
        {"b190_num", &R::b190_NUM, 4, 4},
        {"b190_pis", &R::b190_PIS},
        {"b190_sig", &R::b190_SIG},
        {"b190_dom", &R::b190_DOM, 30, 30},
        {"b190_tel", &R::b190_TEL, 9, 9},
        {"b190_cert", &R::b190_CERT},
        {"b190_ppensio", &R::b190_PPensio, 0, 0, Actualiza::Importe},
        {"b190_segdep", &R::b190_SegDep},
        {"ndir", &R::Ndir},
        {"b190_hip", &R::b190_HIP},
        {"b190_compu1", &R::b190_compu1},
        {"b190_compu2", &R::b190_compu2},
        {"b190_compu3", &R::b190_compu3},
        {"b190_solo", &R::b190_solo},
        {"b190ertbe_inc", &R::b190ERTBE_INC, 0, 0, Actualiza::Importe},
        {"b190ertce_inc", &R::b190ERTCE_INC, 0, 0, Actualiza::Importe},
        {"b190ertcr_inc", &R::b190ERTCR_INC, 0, 0, Actualiza::Importe},
        {"b190ertbe_incd", &R::b190ERTBE_INCD, 0, 0, Actualiza::Importe},
        {"b190ertce_incd", &R::b190ERTCE_INCD, 0, 0, Actualiza::Importe},
        {"b190ertbe_ince", &R::b190ERTBE_INCE, 0, 0, Actualiza::Importe},
        {"b190ertce_ince", &R::b190ERTCE_INCE, 0, 0, Actualiza::Importe},
    };
    return c;
}

// The caller passes the cut for an insert or for an update; 0 leaves the text whole, and numbers
// ignore it.
QVariant ValorColumna(const R &r, const Columna &c, int corte)
{
    return std::visit(
        [&](auto m) -> QVariant {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>) {
                return QVariant();
            } else if constexpr (std::is_same_v<M, QString R::*>) {
                const QString s = corte > 0 ? QvaRCom::Corta(r.*m, corte) : r.*m;
                // An unset text field goes out as an empty string, not as a null one that would be
                // bound as NULL.
                return s.isNull() ? QStringLiteral("") : s;
            } else {
                return QVariant(r.*m);
            }
        },
        c.campo);
}

// CargarDatosPerceptor reads the flag back by comparing with "S", so any other stored text counts
// as false.
QString SiNo(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

// Caja("Txtnum", 9) gives "Txtnum(9)", the name by which the editor's controls are addressed.
QString Caja(const char *arr, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(arr)).arg(i); }

// Editor text boxes and their fields (numbers read back as integers).
struct CajaTexto {
    int caja;
    std::variant<QString R::*, int R::*> campo;
};
const std::vector<CajaTexto> &CajasTexto()
{
    // The numbers have gaps (14 and 17 to 22 are absent), so each row carries its box number
    // instead of relying on its position.
    static const std::vector<CajaTexto> c = {
        {0, &R::b190_NIF},  {1, &R::b190_NIFR}, {2, &R::B190_Ape1}, {3, &R::b190_cpro}, {4, &R::b190_SCLA},
        {5, &R::b190_EJE},  {6, &R::b190_CEU},  {7, &R::b190_NAC},  {8, &R::b190_DIS},  {9, &R::b190_REL},
        {10, &R::b190_SF},  {11, &R::b190_LAB}, {12, &R::b190_MOV}, {13, &R::b190_NIFC}, {15, &R::B190_Ape2},
        {16, &R::b190_NOM}, {23, &R::Matri},
    };
    return c;
}
// The index is the Txtnum number, 0 to 8, so reordering this array would move amounts to other
// boxes.
double R::*const kImportesCaja[9] = {&R::b190ERTB, &R::b190ERTC, &R::b190ERTBE, &R::b190ERTCE, &R::b190ERTCR,
                                     &R::b190ERED, &R::b190EGAS, &R::b190EPEN, &R::b190EANU};
// Index 0 to 2 goes to Txtnum 33 to 35.
double R::*const kIncapacidadCaja[3] = {&R::b190ERTBE_INC, &R::b190ERTCE_INC, &R::b190ERTCR_INC};

// Appends its values to p as it builds the text, so p must already hold the parameters of every
// mark that comes earlier in the statement.
QString CondicionLinea(const R &r, ModSQL::Parametros &p, bool conMatri, const QString &matri)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString w = QStringLiteral("emp = ? AND apli = ? AND ano = ? AND b190_cod = ? AND cif = ? AND b190_cla = ?");
    p << r.Emp << v.Apli << Edition::actual().ano() << r.b190_cod << (r.Cif.isNull() ? QStringLiteral("") : r.Cif)
      << (r.b190_CLA.isNull() ? QStringLiteral("") : r.b190_CLA);
    // Only application "N" tells lines apart by regimen and matri. COALESCE lets an empty matri
    // match a stored NULL, and callers turn a null string into an empty one because a comparison
    // with NULL is never true.
    if (conMatri && v.Apli == QLatin1String("N")) {
        w += QStringLiteral(" AND reg = ? AND COALESCE(matri, '') = ?");
        p << v.Regimen << matri;
    }
    return w;
}

}

// Gives access by index to the twenty counters, in the order of boxes Txtnum 9 to 28: index 6 is
// b190_DMOV, shown in box 15. The pointer leads into this object, so writing through it changes
// the field. An index outside 0 to 19 gives nullptr.
int *Cls190::Cuentas(int i)
{
    int *c[20] = {&b190_D3,  &b190_D3E,  &b190_DR,   &b190_DRE,  &b190_DD33, &b190_DD33E, &b190_DMOV,
                  &b190_DENT, &b190_DD65, &b190_DD65E, &b190_A75,  &b190_A75E, &b190_A76,  &b190_A76E,
                  &b190_AD33, &b190_AD33E, &b190_AMOV, &b190_AENT, &b190_AD65, &b190_AD65E};
    return i >= 0 && i < 20 ? c[i] : nullptr;
}

// Anadir chooses between insert and update. DesdeFormulario makes the boxes the source of the
// values and also affects the revision mark and, in an update, the list column. Returns what
// EjecutaSql returns.
int Cls190::GrabarMod(bool DesdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    if (b190_solo.isEmpty())
        b190_solo = QStringLiteral("N");
    // The update matches the line as it was loaded, whatever the box now holds.
    const QString matriGuardada = Matri;
    // Box 23 overwrites Matri here, which is why the copy above must be taken first.
    if (DesdeFormulario)
        RecuperaValores();
    // These totals are derived from their two parts, 100 and 20 giving 120. Computing them after
    // the form is read makes the sums prevail over boxes 33 and 34; b190ERTCR_INC has no parts and
    // stays as read.
    b190ERTBE_INC = b190ERTBE_INCE + b190ERTBE_INCD;
    b190ERTCE_INC = b190ERTCE_INCE + b190ERTCE_INCD;

    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        QStringList cols{QStringLiteral("reg"), QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("emp")};
        // Same order as the four names above; each later addition to cols needs its value added to
        // p in the same position.
        p << v.Regimen << ano << v.Apli << Emp;
        for (const Columna &c : Columnas()) {
            cols << QLatin1String(c.nombre);
            p << ValorColumna(*this, c, c.corteAlta);
        }
        // The first origin that applies wins: previous year, then file, then form, and "G" when
        // none does. An update knows only "N" and "G".
        const QString rev = GeneradoDesdeAnoAnterior ? QStringLiteral("A")
                            : GeneradoDesdeFichero   ? QStringLiteral("F")
                            : DesdeFormulario        ? QStringLiteral("N")
                                                     : QStringLiteral("G");
        cols << QStringLiteral("list") << QStringLiteral("b190_a2008") << QStringLiteral("bloqueo")
             << QStringLiteral("fecpres") << QStringLiteral("b190_rev");
        p << QStringLiteral("G") << QStringLiteral("") << SiNo(Bloqueado) << QDate(1900, 1, 1) << rev;
        QStringList marcas;
        // One mark per column name, so the number of marks follows cols and must equal the number
        // of values in p.
        for (int i = 0; i < cols.size(); ++i)
            marcas << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO mod190 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
              + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const Columna &c : Columnas()) {
            const QString n = QLatin1String(c.nombre);
            // A continue here leaves the loop's turn altogether and skips the parameter added
            // below the switch; a break reaches it. That keeps marks and values equal in number.
            switch (c.actualiza) {
            case Actualiza::Nunca:
                continue;
            case Actualiza::Importe:
                // When accumulating, a stored 100 and a field of 50 leave 150, and a stored NULL
                // counts as 0. The field must then hold only the amount to add, not the new total.
                // Both %1 are replaced by the same column name.
                sets << (SumaApte ? QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(n) : n + QStringLiteral(" = ?"));
                break;
            case Actualiza::ConservaSiSuma:
                // While accumulating, b190epen and b190eanu keep their stored values, so neither a
                // mark nor a parameter is added.
                if (SumaApte)
                    continue;
                sets << n + QStringLiteral(" = ?");
                break;
            case Actualiza::Reemplaza:
                sets << n + QStringLiteral(" = ?");
                break;
            }
            p << ValorColumna(*this, c, c.corteActualiza);
        }
        // These four are written by every update, so an earlier fecpres or revision mark does not
        // survive it.
        sets << QStringLiteral("bloqueo = ?") << QStringLiteral("b190_a2008 = ?") << QStringLiteral("fecpres = ?")
             << QStringLiteral("b190_rev = ?");
        p << SiNo(Bloqueado) << QStringLiteral("") << QDate(1900, 1, 1)
          << (DesdeFormulario ? QStringLiteral("N") : QStringLiteral("G"));
        // Outside the form the stored list value is left alone; the insert sets it to "G".
        if (DesdeFormulario) {
            sets << QStringLiteral("list = ?");
            p << (List.isNull() ? QStringLiteral("") : List);
        }
        // The condition adds its values to p here, after those of the SET part, matching the order
        // of the marks in the finished statement.
        sql = QStringLiteral("UPDATE mod190 SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
              + CondicionLinea(*this, p, true, matriGuardada.isNull() ? QStringLiteral("") : matriGuardada);
    }
    const int n = ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    // Runs after the line is written and without looking at n, so the address is stored even when
    // no row was changed.
    GrabarDireccionPerceptor();
    // The row now exists, so a second save with this object becomes an update.
    Anadir = false;
    return n;
}

// Only the empty NIF (the marker row) is none; the identification type is stored as it is.
void Cls190::GrabarDireccionPerceptor()
{
    // Members are matched to the shared structure by position, so this order must follow the
    // declaration of CamposPerceptor.
    static const ResumenRetenciones::CamposPerceptor<R> c{
        &R::b190_NIF, &R::b190_NIFR, &R::b190_NOM, &R::B190_Ape1, &R::B190_Ape2, &R::b190_MUN, &R::b190_PROV, &R::b190_cpos,
        &R::b190_cpro, &R::b190_puer, &R::b190_NUM, &R::b190_PIS, &R::b190_SIG, &R::b190_DOM, &R::b190_TEL};
    DirConPerceptor::Graba(ResumenRetenciones::DatosDirCon(*this, c), {false, false});
}

// Fills the editor from the fields and does nothing without a form, which lets the same object
// work without a window. RecuperaValores is its mirror: both must use the same box numbers.
void Cls190::AsignaValores()
{
    if (!Formulario)
        return;
    ControlesEditor &f = *Formulario;
    for (const CajaTexto &c : CajasTexto()) {
        // get_if yields a pointer to the stored member pointer, hence the double star: one opens
        // the variant's content, the other reaches the field.
        if (auto s = std::get_if<QString R::*>(&c.campo))
            f.ponTexto(Caja("Txttex", c.caja), this->**s);
        else
            f.ponTexto(Caja("Txttex", c.caja), QString::number(this->*std::get<int R::*>(c.campo)));
    }
    for (int i = 0; i < 9; ++i)
        f.ponNumero(Caja("Txtnum", i), this->*kImportesCaja[i]);
    // Counter 0 goes to box 9 and counter 19 to box 28; the index stays within the range where
    // Cuentas returns a valid pointer.
    for (int i = 0; i < 20; ++i)
        f.ponNumero(Caja("Txtnum", 9 + i), *Cuentas(i));
    f.ponNumero(Caja("Txtnum", 29), b190_HIP);
    f.ponNumero(Caja("Txtnum", 30), b190_compu1);
    f.ponNumero(Caja("Txtnum", 31), b190_compu2);
    f.ponNumero(Caja("Txtnum", 32), b190_compu3);
    for (int i = 0; i < 3; ++i)
        f.ponNumero(Caja("Txtnum", 33 + i), this->*kIncapacidadCaja[i]);
}

void Cls190::RecuperaValores()
{
    if (!Formulario)
        return;
    const ControlesEditor &f = *Formulario;
    // In the boxes bound to integer fields, text that is not a whole number, or an empty box, is
    // stored as 0.
    for (const CajaTexto &c : CajasTexto()) {
        const QString s = f.texto(Caja("Txttex", c.caja));
        if (auto m = std::get_if<QString R::*>(&c.campo))
            this->**m = s;
        else
            this->*std::get<int R::*>(c.campo) = s.trimmed().toInt();
    }
    for (int i = 0; i < 9; ++i)
        this->*kImportesCaja[i] = f.numero(Caja("Txtnum", i));
    // The cast drops any decimals, so 2.7 in a counter's box becomes 2.
    for (int i = 0; i < 20; ++i)
        *Cuentas(i) = int(f.numero(Caja("Txtnum", 9 + i)));
    b190_HIP = int(f.numero(Caja("Txtnum", 29)));
    b190_compu1 = int(f.numero(Caja("Txtnum", 30)));
    b190_compu2 = int(f.numero(Caja("Txtnum", 31)));
    b190_compu3 = int(f.numero(Caja("Txtnum", 32)));
    for (int i = 0; i < 3; ++i)
        this->*kIncapacidadCaja[i] = f.numero(Caja("Txtnum", 33 + i));
    // For a duplicated line the amounts are cleared after reading, since the boxes would otherwise
    // put them back. Counters and text fields keep what was read.
    if (Duplicado) {
        for (double R::*m : kImportesCaja)
            this->*m = 0;
        for (double R::*m : kIncapacidadCaja)
            this->*m = 0;
    }
}

// Loads the first row found for the perceptor's code and key, and shows it if there is a form.
// When nothing matches, the fields and the boxes stay as they were and the result is false.
bool Cls190::CargarDatosPerceptor()
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT * FROM mod190 WHERE emp = ? AND apli = ? AND ano = ? AND b190_cod = ? AND b190_cla = ?");
    ModSQL::Parametros p{Emp, v.Apli, Edition::actual().ano(), b190_cod, b190_CLA.isNull() ? QStringLiteral("") : b190_CLA};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        for (const Columna &c : Columnas()) {
            const QString n = QLatin1String(c.nombre);
            // These four columns are not loaded; their members keep whatever value they had before
            // the call.
            if (n == QLatin1String("code") || n == QLatin1String("ndir") || n == QLatin1String("b190_cert")
                || n == QLatin1String("b190_solo"))
                continue;
            const ::Valor val = rs.campo(n);
            std::visit(
                [&](auto m) {
                    using M = decltype(m);
                    // Text and numbers take different routes for NULL: an empty string or zero.
                    // The comparison with 30 picks b190_mun, b190_prov and b190_dom, which are cut
                    // on reading too; other text is read whole.
                    if constexpr (std::is_same_v<M, QString R::*>)
                        this->*m = c.corteActualiza == 30 ? QvaRCom::Corta(QvaRCom::NuloACadena(val), 30)
                                                           : QvaRCom::NuloACadena(val);
                    else if constexpr (std::is_same_v<M, double R::*>)
                        this->*m = QvaRCom::NuloACero(val).aNumero();
                    else if constexpr (std::is_same_v<M, int R::*>)
                        this->*m = int(QvaRCom::NuloACero(val).aNumero());
                },
                c.campo);
        }
        // bloqueo is not in Columnas, so it needs its own read.
        Bloqueado = QvaRCom::NuloACadena(rs.campo(QStringLiteral("bloqueo"))) == QLatin1String("S");
        AsignaValores();
    }
    ModSQL::CierraRs(rs);
    return hay;
}

// Looks for a line of the same perceptor, key and b190_eje, and also the same subkey when
// MirarSubcla is set. On a match it takes over the line's matri, code and b190_REL, so a later
// update through CondicionLinea addresses that line. Anadir is not touched; choosing insert or
// update stays with the caller.
bool Cls190::MiraExisteApte(bool MirarSubcla)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT matri, b190_cod, b190_rel FROM mod190 WHERE emp = ? AND apli = ? AND ano = ? AND "
                                 "cif = ? AND b190_cla = ? AND b190_nif = ? AND b190_eje = ?");
    auto t = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    ModSQL::Parametros p{Emp, v.Apli, Edition::actual().ano(), t(Cif), t(b190_CLA), t(b190_NIF), b190_EJE};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    if (MirarSubcla) {
        sql += QStringLiteral(" AND b190_scla = ?");
        p << t(b190_SCLA);
    }
    // With several matches, the one with the first matri in order is taken.
    sql += QStringLiteral(" ORDER BY matri");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    // Cleared before the result is examined, so without a match Matri ends empty while b190_cod
    // and b190_REL keep their values.
    Matri = QStringLiteral("");
    const bool hay = !rs.Eof();
    if (hay) {
        Matri = QvaRCom::NuloACadena(rs.campo(QStringLiteral("matri")));
        b190_cod = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("b190_cod"))).aNumero());
        b190_REL = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("b190_rel"))).aNumero());
    }
    ModSQL::CierraRs(rs);
    return hay;
}

void Cls190::CambiarBloqueo(const QString &Estado)
{
    // The flag takes the state returned by the call, not the one requested; GrabarMod later writes
    // it as "S" or "N".
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, QStringLiteral("190"), 0, QString());
}

void Cls190::CambiarRevision()
{
    ModSQL::Parametros p;
    // Must come before the call below, because it also fills p with the values for the condition's
    // marks. It uses the current Matri, so that must still be the stored one.
    const QString w = CondicionLinea(*this, p, true, Matri.isNull() ? QStringLiteral("") : Matri);
    LineaPerceptor::CambiaRevision(QStringLiteral("mod190"), QStringLiteral("b190_rev"), w, p);
}
