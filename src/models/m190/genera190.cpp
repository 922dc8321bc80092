/*
 * Builds the perceptor lines of model 190 and saves them as Cls190 records. GeneraModelo190 gives
 * the shared run a callback that resets EstadoRun for a company, then takes the payroll road or
 * the journal road. GeneraDesdeDiario lets SQL group the year's 4751 entries and hands each group
 * with a positive total to DatosDiario, which settles key and subkey, adds directory and family
 * data and saves the line. EstadoRun must already hold the company's CIF and address number,
 * because lines and marker rows copy them from it. Remarks collect in one Incidencias object
 * during the run.
 */
#include "models/m190/genera190.h"

#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/gencertret.h"
#include "models/comun/estado_declaracion.h"

#include <algorithm>

namespace Gen190 {

namespace {

QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double num(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }

// The journal road's flags of the company being generated.
struct Marcas {
    // Each flag leads to one remark after the loop of GeneraDesdeDiario, however many lines raise
    // it. That loop raises e, g, h and t for groups holding an entry without subkey; DatosDiario
    // raises j when it drops a withholding of key J.
    bool e = false, g = false, h = false, t = false, j = false;
};

void DatosDiario(const Recordset &rs, long empresa, Incidencias &inc, Marcas &m);

// Needs b190_NIF already set: the NIF is first translated to its current principal one, and the
// directory row marked 'S' supplies name, address and representative. Without such a row the
// record's fields stay as they were, so the caller can still save the line.
void NombrePerceptor(Cls190 &r)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString conn = v.ConnOrigen;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ? AND dir_prin = 'S'")
                       .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))),
                   {NifDirectorio::Actuales(conn).principal(r.b190_NIF)}, conn);
    if (!rs.Eof()) {
        r.b190_NOM = QvaRCom::Corta(texto(rs, QStringLiteral("dir_nom")).trimmed(), 40);
        r.B190_Ape1 = texto(rs, QStringLiteral("dir_ape1"));
        r.B190_Ape2 = texto(rs, QStringLiteral("dir_ape2"));
        r.b190_SIG = texto(rs, QStringLiteral("dir_sig"));
        r.b190_DOM = texto(rs, QStringLiteral("dir_dom"));
        r.b190_NUM = texto(rs, QStringLiteral("dir_num"));
        r.b190_PIS = texto(rs, QStringLiteral("dir_pis"));
        r.b190_puer = texto(rs, QStringLiteral("dir_pue"));
        r.b190_MUN = texto(rs, QStringLiteral("dir_mun"));
        r.b190_PROV = texto(rs, QStringLiteral("dir_pro"));
        r.b190_TEL = texto(rs, QStringLiteral("dir_tel"));
        r.b190_cpos = texto(rs, QStringLiteral("dir_cpo"));
        // The province code is the start of the postal code: "28013" gives "28".
        r.b190_cpro = r.b190_cpos.left(2);
        r.b190_NIFR = texto(rs, QStringLiteral("dir_nifrep"));
    }
    ModSQL::CierraRs(rs);
}

// Turns one grouped row into one saved line. The steps depend on their order: key and subkey are
// final before the rules by key run, and the directory data arrive before the check on the
// representative.
void DatosDiario(const Recordset &rs, long empresa, Incidencias &inc, Marcas &m)
{
    Estado &st = EstadoRun();
    ++st.NumPerceptor;
    Cls190 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Cif = st.CifEmpresa;
    r.Ndir = st.NdirEmpresa;
    r.b190_EJE = Edition::actual().ano();
    r.b190_cod = st.NumPerceptor;
    r.b190_NIF = QuitaCeroNie(texto(rs, QStringLiteral("dia_nif")));
    r.b190_CLA = texto(rs, QStringLiteral("dia_cl190")).trimmed();
    r.b190_SCLA = texto(rs, QStringLiteral("subcla")).trimmed();
    // The edition's renaming sees only a subkey that came from the journal. The defaults below
    // fill an empty one with the same values the SQL grouping uses, so the two places must change
    // together.
    if (!r.b190_SCLA.isEmpty())
        r.b190_SCLA = SubclaveEdicion(r.b190_CLA, r.b190_SCLA);
    if (r.b190_SCLA.isEmpty()) {
        if (r.b190_CLA == QLatin1String("E"))
            r.b190_SCLA = QStringLiteral("02");
        else if (r.b190_CLA == QLatin1String("G") || r.b190_CLA == QLatin1String("H"))
            r.b190_SCLA = QStringLiteral("01");
    }
    // Key T is saved as L/01 whatever subkey it carried. This comes after the edition's renaming,
    // and the caller still sees 'T' in the row, which is what its remarks use.
    if (r.b190_CLA == QLatin1String("T")) {
        r.b190_CLA = QStringLiteral("L");
        r.b190_SCLA = QStringLiteral("01");
    }
    r.b190ERTB = num(rs, QStringLiteral("based"));
    r.b190ERTC = num(rs, QStringLiteral("retend"));
    r.b190ERTBE = num(rs, QStringLiteral("basee"));
    r.b190ERTCE = num(rs, QStringLiteral("retene"));
    r.b190EGAS = num(rs, QStringLiteral("gss"));
    r.b190ERTBE_INCD = num(rs, QStringLiteral("baseincd"));
    r.b190ERTBE_INCE = num(rs, QStringLiteral("baseince"));
    r.b190ERTCE_INCD = num(rs, QStringLiteral("retenincd"));
    r.b190ERTCE_INCE = num(rs, QStringLiteral("retenince"));
    // The incapacity totals are derived from the monetary and in-kind parts, so they must follow
    // the four reads above: 200 monetary and 50 in kind give 250.
    r.b190ERTBE_INC = r.b190ERTBE_INCE + r.b190ERTBE_INCD;
    r.b190ERTCE_INC = r.b190ERTCE_INCE + r.b190ERTCE_INCD;
    // Key J keeps no monetary withholding: the amount is set to 0 here and the flag makes the
    // caller report it. The base stays, so the line is still saved.
    if (r.b190_CLA == QLatin1String("J")) {
        if (r.b190ERTC != 0)
            m.j = true;
        r.b190ERTC = 0;
    }
    // Starting values for key A when the directory holds no family row for the perceptor.
    // DatosFamiliaPerceptor, called further down, replaces both when it finds the row of kind "0".
    if (r.b190_CLA == QLatin1String("A")) {
        r.b190_REL = 1;
        r.b190_SF = 3;
    }
    NombrePerceptor(r);
    // Must come after NombrePerceptor, which fills b190_NIFR; before it, a K perceptor with a
    // registered representative would be reported too. The remark does not stop the line from
    // being saved.
    if (r.b190_NIF.left(1).toUpper() == QLatin1String("K") && r.b190_NIFR.trimmed().isEmpty())
        inc.Entrada(empresa, QStringLiteral("NIF (") + r.b190_NIF
                                 + QStringLiteral(")   El NIF del representante legal es obligatorio para los menores de 14 años"));
    if (r.b190_CLA == QLatin1String("A"))
        DatosFamiliaPerceptor(r, &inc);
    r.GrabarMod(false);
}

// The perceptor's disability code from its degree (%): 0 below 33, 1 (2 with
// reduced mobility) below 65, 3 from 65.
int Discapacidad(double grado, bool movilidad)
{
    if (grado < 33)
        return 0;
    if (grado < 65)
        return movilidad ? 2 : 1;
    return 3;
}

}

// One instance lives for the whole program and callers get a reference to it, so a value left by
// one company is seen by the next until GeneraModelo190 assigns a fresh Estado.
Estado &EstadoRun()
{
    static Estado e;
    return e;
}

Incidencias::Incidencias() : GeneracionRetenciones::Incidencias(QStringLiteral("190"), 19, QStringLiteral("      "), 13) {}

// Failures take precedence: a run with errors and entries without NIF reports just the errors. The
// number shown counts journal entries, not saved lines, so one group of 3 entries without NIF adds
// 3.
QString Incidencias::TextoFin() const
{
    return fallos              ? QStringLiteral("Proceso finalizado con errores")
           : sinPerceptor == 0 ? QStringLiteral("Proceso finalizado correctamente")
                               : QStringLiteral("Proceso finalizado con %1 apunte(s) de retención sin NIF del perceptor")
                                     .arg(sinPerceptor);
}

QString QuitaCeroNie(const QString &nif)
{
    static const QString letras = QStringLiteral("XYZKLM");
    // The length test comes first, so at(0) is not reached on an empty text. X01234567L has 10
    // characters and becomes X1234567L; the second character is dropped without checking that it
    // is a zero.
    if (nif.size() == 10 && letras.contains(nif.at(0).toUpper()))
        return nif.left(1) + nif.mid(2);
    return nif;
}

void GrabaModeloVacio(long empresa)
{
    Cls190 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Cif = EstadoRun().CifEmpresa;
    r.Ndir = EstadoRun().NdirEmpresa;
    r.b190_cod = Cls190::kMarcador;
    r.GrabarMod(false);
}

// Reads the stored lines of mod190, so it reports on a generation only once that company's lines
// have been saved.
QString NifsNoValidos(long empresa)
{
    return GeneracionRetenciones::NifsNoValidos(QStringLiteral("mod190"), QStringLiteral("b190_nif"), QStringLiteral("b190_cod"),
                                                empresa, true);
}

// Reads the family rows, sorts them, and counts descendants and ascendants into 20 slots of the
// record. Payroll looks them up by employee and regime, the other applications by b190_NIF, which
// must then be set. With a null inc the missing birth dates go unreported, but the counts are the
// same.
void DatosFamiliaPerceptor(Cls190 &r, Incidencias *inc, const QString &empleado)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QString conn = v.ConnOrigen;
    struct Miembro {
        QString par;
        int nacimiento = 1900;
        bool conFecha = false;
        double pen = 0, anu = 0, grado = 0;
        QString nif, ent, mov, hip;
        int conv = 0, sitfam = 0, contra = 0;
    };
    QList<Miembro> ms;
    const bool nomina = v.Apli == QLatin1String("N");
    Recordset rs;
    if (nomina)
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM famili WHERE fam_ope = ? AND regimen = ?"),
                       ModSQL::Parametros{empleado, v.Regimen}, conn);
    else
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT * FROM %1 WHERE dni = ?")
                           .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("famili"))),
                       {r.b190_NIF}, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        Miembro m;
        m.par = texto(rs, QStringLiteral("fam_par")).trimmed();
        const QDate f = QvaRCom::NuloAFecha(rs.campo(nomina ? QStringLiteral("fam_fnac") : QStringLiteral("fam_fecnac")));
        // A birth year of 1900 or earlier counts as no date. The member then keeps the year 1900
        // for sorting, and conFecha stops that year from being used as an age.
        m.conFecha = f.isValid() && !QvaRCom::EsFechaCero(f) && f.year() > 1900;
        if (m.conFecha)
            m.nacimiento = f.year();
        m.pen = num(rs, QStringLiteral("fam_pen"));
        m.anu = num(rs, QStringLiteral("fam_anu"));
        m.grado = num(rs, QStringLiteral("fam_min"));
        m.nif = texto(rs, QStringLiteral("fam_nif"));
        m.ent = texto(rs, QStringLiteral("fam_ent")).trimmed();
        m.mov = texto(rs, QStringLiteral("fam_mov")).trimmed();
        m.conv = int(num(rs, QStringLiteral("fam_conv")));
        if (!nomina) {
            m.hip = texto(rs, QStringLiteral("fam_hip")).trimmed();
            m.sitfam = int(num(rs, QStringLiteral("fam_sitfam")));
            m.contra = int(num(rs, QStringLiteral("fam_contra")));
        }
        ms << m;
    }
    ModSQL::CierraRs(rs);
    // Kinds "2" and "3" share one sort place, so these descendants are numbered together by birth
    // year, oldest first. The order also puts "0" before "1", which the spouse's step needs
    // because it reads the family situation set by "0".
    auto orden = [](const Miembro &m) { return m.par == QLatin1String("3") ? QStringLiteral("2") : m.par; };
    std::stable_sort(ms.begin(), ms.end(), [&](const Miembro &a, const Miembro &b) {
        if (orden(a) != orden(b))
            return orden(a) < orden(b);
        return a.nacimiento < b.nacimiento;
    });

    int c[20] = {};
    // The position of each name is the index passed to Cuentas when the counts are copied, so this
    // order must match that of the record. Names ending in E hold the part of the preceding count
    // that is taken whole or, for ascendants, has fam_conv equal to 1; DENT and AENT do the same
    // for DMOV and AMOV.
    enum { D3, D3E, DR, DRE, DD33, DD33E, DMOV, DENT, DD65, DD65E, A75, A75E, A76, A76E, AD33, AD33E, AMOV, AENT, AD65, AD65E };
    int ordinal = 0;
    for (const Miembro &m : ms) {
        // Age is a difference of years, whatever the birthday. For 2020, a child born in 2018 is 2
        // and goes to D3, one born in 2017 is 3 and goes to DR, and one born in 1995 is 25 and
        // counts only with a degree of 33 or more.
        const int edad = ano - m.nacimiento;
        const bool entero = m.ent == QLatin1String("S");
        const bool mov = m.mov == QLatin1String("S");
        if (m.par == QLatin1String("0")) {
            r.b190EPEN = m.pen;
            r.b190EANU = m.anu;
            // Payroll takes just the pension and annuity from this row; the other personal fields
            // keep what the caller put in the record.
            if (nomina)
                continue;
            r.b190_SF = m.sitfam;
            r.b190_NAC = m.nacimiento;
            r.b190_MOV = mov ? 1 : 0;
            r.b190_REL = m.contra;
            r.b190_LAB = 0;
            r.b190_HIP = m.hip == QLatin1String("S") ? 1 : 0;
            r.b190_DIS = Discapacidad(m.grado, mov);
        } else if (m.par == QLatin1String("1")) {
            // The spouse's NIF is kept only in family situation 2 and cleared in the others. In
            // payroll the situation tested is the one the record arrived with.
            r.b190_NIFC = r.b190_SF == 2 ? m.nif : QString();
        } else if (m.par == QLatin1String("2") || m.par == QLatin1String("3")) {
            ++ordinal;
            // Without a birth date the age is unknown: only the degree counts.
            if (m.conFecha && edad < 3) {
                ++c[D3];
                c[D3E] += entero;
            } else if ((m.conFecha && edad < 25) || m.grado >= 33) {
                ++c[DR];
                c[DRE] += entero;
            }
            // Disability is counted in addition to age: a two-year-old with a degree of 40 adds
            // one to D3 and one to DD33. Reduced mobility is counted only in this band, not from
            // 65 up.
            if (m.grado >= 33 && m.grado < 65) {
                ++c[DD33];
                c[DD33E] += entero;
                if (mov) {
                    ++c[DMOV];
                    c[DENT] += entero;
                }
            } else if (m.grado >= 65) {
                ++c[DD65];
                c[DD65E] += entero;
            }
            const int compu = entero ? 1 : 2;
            if (ordinal == 1)
                r.b190_compu1 = compu;
            else if (ordinal == 2)
                r.b190_compu2 = compu;
            else if (ordinal == 3)
                r.b190_compu3 = compu;
        } else {
            // Any kind other than "0" to "3" lands here and is treated as an ascendant. One
            // without a birth date adds nothing by age but still counts by degree.
            const bool conv = m.conv == 1;
            if (m.conFecha) {
                // The age of 75 itself belongs to the A76 slot: 74 goes to A75, 75 to A76.
                if (edad >= 75) {
                    ++c[A76];
                    c[A76E] += conv;
                } else {
                    ++c[A75];
                    c[A75E] += conv;
                }
            }
            if (m.grado >= 33 && m.grado < 65) {
                ++c[AD33];
                c[AD33E] += conv;
                if (mov) {
                    ++c[AMOV];
                    c[AENT] += conv;
                }
            } else if (m.grado >= 65) {
                ++c[AD65];
                c[AD65E] += conv;
            }
        }
        if (!m.conFecha && m.par != QLatin1String("0") && m.par != QLatin1String("1") && inc)
            inc->Entrada(r.Emp, QStringLiteral("Nif: ") + r.b190_NIF
                                    + QStringLiteral(". Un familiar del perceptor no tiene fecha de nacimiento, no se ha "
                                                     "contado por su edad."));
    }
    // Replaces the amount in place, so the function must run once per record: 1000 becomes 300,
    // and a second call would leave 90.
    r.b190ERED = QvaRCom::Redondea(r.b190ERED * 0.3, 2);
    for (int i = 0; i < 20; ++i)
        *r.Cuentas(i) = c[i];
    // The three sharing marks make sense only beside a counted descendant. A lone descendant of 30
    // without disability sets b190_compu1 in the loop, and it is cleared here.
    if (c[D3] + c[D3E] + c[DR] + c[DRE] == 0) {
        r.b190_compu1 = 0;
        r.b190_compu2 = 0;
        r.b190_compu3 = 0;
    }
}

// The journal road of one company. A missing database, a too short account level or a year without
// usable groups all end in the marker row, so the company still gets a record.
void GeneraDesdeDiario(long empresa, Incidencias &inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool kex = v.Apli == QLatin1String("O");
    Estado &st = EstadoRun();
    st.NumPerceptor = 1;
    bool marcador = true;
    const QString catalogo = (kex ? QStringLiteral("qvkex") : QStringLiteral("qvcon")) + QString::number(empresa);
    if (ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
        Mmain::ConexionApp(empresa);
        const int n = kex ? 8 : ComunMod::NivelEmpresa(empresa);
        Marcas m;
        // The account range is built by padding "4751" to the company's level, which has no
        // meaning below 4 digits. The company then gets a remark and, with no line saved, the
        // marker row.
        if (n < 4) {
            inc.Entrada(empresa, QStringLiteral("Las subcuentas de la empresa tienen menos de 4 dígitos, no se "
                                                "pueden leer los apuntes de retención."));
        } else {
            // The company's connection is read from Valores here, after ConexionApp has run for
            // this company.
            const QString conn = Mmain::Valores().ConnEmpresa;
            const QString sub = QStringLiteral("COALESCE(TRIM(dia_subcla), '')");
            const QString cla = QStringLiteral("TRIM(dia_cl190)");
            // This expression appears both in the select list and in GROUP BY, so defaulted
            // entries join those that state the subkey: E without subkey and E/02 of one NIF form
            // one line. Key A loses its subkey and gives one line per NIF.
            const QString subcla = QStringLiteral("CASE WHEN %1 = 'A' THEN '' WHEN %1 IN ('G','H') AND %2 = '' THEN '01' "
                                                  "WHEN %1 = 'E' AND %2 = '' THEN '02' ELSE %2 END")
                                       .arg(cla, sub);
            // As key A is grouped without subkey, its 02 entries are told apart by separate sums.
            // Monetary bases of 1000 without subkey and 200 with 02 come back in one row as based
            // 1000 and baseincd 200.
            const QString inc02 = QStringLiteral("(%1 = 'A' AND %2 = '02')").arg(cla, sub);
            // A null type counts as 1, the monetary one; type 2 is in kind. An entry of another
            // type joins the group but adds to none of the eight sums.
            const QString tip = QStringLiteral("COALESCE(dia_tip, 1)");
            // The withholding is credit minus debit, so a reversal lowers it: 150 credited and 30
            // debited give 120.
            const QString ret = QStringLiteral("(COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0))");
            const QString base = QStringLiteral("COALESCE(dia_basei, 0)");
            auto suma = [&](const QString &que, const QString &cond, const char *alias) {
                return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS %3").arg(cond, que, QLatin1String(alias));
            };
            QString sql = QStringLiteral("SELECT COALESCE(UPPER(dia_nif), '') AS dia_nif, %1 AS dia_cl190, %2 AS subcla, "
                                         "MIN(%3) AS haynulos, SUM(COALESCE(dia_gss, 0)) AS gss, COUNT(*) AS apuntes, ")
                              .arg(cla, subcla, sub);
            sql += QStringList{suma(base, tip + QStringLiteral(" = 1 AND NOT ") + inc02, "based"),
                               suma(ret, tip + QStringLiteral(" = 1 AND NOT ") + inc02, "retend"),
                               suma(base, tip + QStringLiteral(" = 2 AND NOT ") + inc02, "basee"),
                               suma(ret, tip + QStringLiteral(" = 2 AND NOT ") + inc02, "retene"),
                               suma(base, tip + QStringLiteral(" = 1 AND ") + inc02, "baseincd"),
                               suma(ret, tip + QStringLiteral(" = 1 AND ") + inc02, "retenincd"),
                               suma(base, tip + QStringLiteral(" = 2 AND ") + inc02, "baseince"),
                               suma(ret, tip + QStringLiteral(" = 2 AND ") + inc02, "retenince")}
                       .join(QStringLiteral(", "));
            sql += QStringLiteral(" FROM diario WHERE dia_cuent >= ? AND dia_cuent <= ? AND dia_fecha >= ? AND dia_fecha <= ? "
                                  "AND COALESCE(TRIM(dia_cl190), '') <> '' "
                                  "AND TRIM(dia_cl190) NOT IN ('B','C','U','X','V','W')");
            // With 8-digit accounts the range runs from 47510000 to 47519999. These values must
            // keep the order of the question marks in the SQL, and the first two are reused below
            // for the check on registration dates.
            ModSQL::Parametros p{QStringLiteral("4751") + QString(n - 4, QLatin1Char('0')),
                                 QStringLiteral("4751") + QString(n - 4, QLatin1Char('9')), QDate(ano, 1, 1),
                                 QDate(ano, 12, 31)};
            // Kex limits the entries to the company's branches marked for the 190. The two extra
            // values go last because their question marks come after the four of the main filter.
            if (kex) {
                sql += QStringLiteral(" AND dia_cen IN (SELECT ram_cod FROM %1 WHERE ejer = ? AND ram_emp = ? AND ram_190 = 'S')")
                           .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("ramas")));
                p << ano << qint64(empresa);
            }
            sql += QStringLiteral(" GROUP BY COALESCE(UPPER(dia_nif), ''), %1, %2 ORDER BY 1, 2, 3").arg(cla, subcla);
            Recordset rs;
            ModSQL::AbreRs(rs, sql, p, conn);
            for (; !rs.Eof(); rs.MoveNext()) {
                // The marker row goes in only when no line is saved.
                double total = 0;
                for (const char *c : {"based", "retend", "basee", "retene", "baseincd", "baseince", "retenincd", "retenince"})
                    total += num(rs, QLatin1String(c));
                // Bases and withholdings are added together, so a group cancelled by its
                // reversals, or left negative, gives no line. Expenses in gss are not part of the
                // test.
                if (QvaRCom::Redondea(total, 2) <= 0)
                    continue;
                marcador = false;
                DatosDiario(rs, empresa, inc, m);
                const QString clave = texto(rs, QStringLiteral("dia_cl190")).trimmed();
                // The line has already been saved at this point; a missing NIF only adds to the
                // run's count and writes a remark naming key and subkey.
                if (texto(rs, QStringLiteral("dia_nif")).trimmed().isEmpty()) {
                    const int apuntes = int(num(rs, QStringLiteral("apuntes")));
                    inc.sinPerceptor += apuntes;
                    inc.Entrada(empresa, QStringLiteral("%1 apunte(s) de retención de la clave %2 %3 sin NIF del perceptor: "
                                                        "se graban en una línea sin perceptor que no se presentará ni tendrá "
                                                        "certificado.\nComplete el NIF en los apuntes y vuelva a generar el modelo.")
                                             .arg(apuntes)
                                             .arg(clave, texto(rs, QStringLiteral("subcla")).trimmed()));
                }
                // haynulos is the lowest original subkey of the group, and an empty text sorts
                // first. It is therefore empty as soon as one entry lacks the subkey, even though
                // subcla already shows the default.
                if (texto(rs, QStringLiteral("haynulos")).isEmpty()) {
                    if (clave == QLatin1String("E"))
                        m.e = true;
                    else if (clave == QLatin1String("G"))
                        m.g = true;
                    else if (clave == QLatin1String("H"))
                        m.h = true;
                    else if (clave == QLatin1String("T"))
                        m.t = true;
                }
                if (num(rs, QStringLiteral("basee")) != 0 || num(rs, QStringLiteral("retene")) != 0)
                    inc.Entrada(empresa, QStringLiteral("Registro con retribuciones en especie en la clave ") + clave
                                             + QLatin1Char(' ') + texto(rs, QStringLiteral("subcla")).trimmed()
                                             + QStringLiteral(". Obligatorio revisar los ingresos a cuenta repercutidos. Nif: ")
                                             + texto(rs, QStringLiteral("dia_nif")) + QStringLiteral(". "));
                ++st.NumPerceptor;
            }
            ModSQL::CierraRs(rs);
            // Lines of the year before the company's registration or after its deregistration.
            const AltaBaja::Fechas fechas = AltaBaja::DeEmpresa(empresa);
            if (fechas.hay()) {
                // Repeats the account and key conditions of the main query; a key excluded there
                // must be excluded here too, or the remarks would speak of entries that are not in
                // the model.
                const QString cuentas = QStringLiteral("dia_cuent >= ? AND dia_cuent <= ? AND COALESCE(TRIM(dia_cl190), '') <> '' "
                                                       "AND TRIM(dia_cl190) NOT IN ('B','C','U','X','V','W')");
                const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(fechas, cuentas, {p.at(0), p.at(1)}, QDate(ano, 1, 1),
                                                                    QDate(ano, 12, 31), conn);
                for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("de retención"),
                                                         QStringLiteral("Se incluyen en el modelo; revíselos.")))
                    inc.Entrada(empresa, t);
            }
        }
        // Placed after the loop because it checks the stored lines, not the journal.
        const QString malos = NifsNoValidos(empresa);
        if (!malos.isEmpty())
            inc.Entrada(empresa, QStringLiteral("Nif ( ") + malos
                                     + QStringLiteral(" ) no válidos, compruebe los apuntes de retención."));
        const QString corregir = QStringLiteral("\nSe recomienda corregir los apuntes y volver a generar el modelo, en la "
                                                "actual generación los");
        if (m.e)
            inc.Entrada(empresa, QStringLiteral("Existen apuntes de la clave E que carecen de subclave de retención. ")
                                     + corregir + QStringLiteral(" \napuntes sin subclave han sido tratados como si "
                                                                 "tuviesen grabada la subclave 02."));
        for (auto [marca, k] : {std::pair{m.g, "G"}, std::pair{m.h, "H"}})
            if (marca)
                inc.Entrada(empresa, QStringLiteral("Existen apuntes de la clave %1 que carecen de subclave de retención.")
                                             .arg(QLatin1String(k))
                                         + corregir
                                         + QStringLiteral("\napuntes sin subclave han sido tratados como si tuviesen "
                                                          "grabada la subclave 01."));
        if (m.t)
            inc.Entrada(empresa, QStringLiteral("Los apuntes con clave de retención 'T' se incluyen en el Modelo 190 "
                                                "en la Clave 'L' SubClave '01'."));
        if (m.j)
            inc.Entrada(empresa, QStringLiteral("La clave J no puede tener retenciones dinerarias, en el modelo se "
                                                "imputarán con importe 0. \nRevise los apuntes de retención "
                                                "correspondientes a esta clave"));
    }
    if (marcador)
        GrabaModeloVacio(empresa);
}

bool GeneraModelo190(const PeticionGeneracion &peticion)
{
    const bool nomina = Mmain::Valores().Apli == QLatin1String("N");
    Incidencias inc;
    GeneracionRetenciones::Modelo m;
    m.codigo = QStringLiteral("190");
    m.columnaObligacion = QStringLiteral("emp_m190");
    m.incidencias = &inc;
    m.revisaDirecciones = !nomina;
    // The NIFs are checked by the journal road itself.
    m.compruebaNifs = false;
    // The callback captures the local variables by reference, and the model keeps a pointer to
    // inc, so both serve only while Genera runs inside this function.
    m.generaEmpresa = [&](const GeneracionRetenciones::Empresa &e, GeneracionRetenciones::Incidencias &) {
        Estado &st = EstadoRun();
        // Starts from a fresh Estado so that the counters, amounts and lists of the previous
        // company do not carry over; the CIF and address number must be set after this, before
        // either road saves a record.
        st = Estado();
        st.CifEmpresa = e.cif;
        st.NdirEmpresa = e.ndir;
        if (nomina) {
            st.EmpresaNegocio = texto(*e.fila, QStringLiteral("empnegocio")) == QLatin1String("S");
            DatosNominas(e.codigo, texto(*e.fila, QStringLiteral("empc01")), inc);
        } else {
            GeneraDesdeDiario(e.codigo, inc);
        }
    };
    return GeneracionRetenciones::Genera(m, peticion);
}

}

namespace Gen190 {

QString SubclaveEdicion(const QString &clave, const QString &subclave)
{
    // The comparison is exact, so key and subkey must arrive trimmed and in upper case. In the
    // 2020 edition L/28 gives "30"; other pairs come back unchanged, including an empty subkey.
    if (Edition::actual().es2020() && clave == QLatin1String("L") && subclave == QLatin1String("28"))
        return QStringLiteral("30");
    return subclave;
}

}
