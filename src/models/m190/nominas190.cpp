// The payroll road of the 190 generation.
#include "codelists/clsdirconkex.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/m190/genera190.h"

#include <QMap>
#include <QSet>

namespace Gen190 {

namespace {

// A database null comes back as text, so callers can compare and join the result without testing
// for null first.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double nz(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }
// Most steps below round through this helper; moving a call from a row to a total can change the
// result by a cent.
double r2(double x) { return QvaRCom::Redondea(x, 2); }

// Starts a line marked to be added, with the Cif and Ndir that EstadoRun holds for the run. Those
// two must be in place before any line is built.
Cls190 Nuevo(long empresa)
{
    Cls190 r;
    r.Anadir = true;
    r.Matri = QStringLiteral("");
    r.Emp = int(empresa);
    r.Cif = EstadoRun().CifEmpresa;
    r.Ndir = EstadoRun().NdirEmpresa;
    return r;
}

// One group of the year's accumulations.
struct Acumulado {
    // These six fields are the grouping key built in DatosNominas; two rows of acumulado add up
    // only when all six agree.
    QString nif, clave, subcla, conInfAno, grupo, pirpf;
    // Not part of the key: a group can join several employee codes under one NIF, and the greatest
    // is kept to look up personal data and arrears.
    QString apecod;
    double retrib = 0, retribe = 0, retenc = 0, retence = 0, reperc = 0, gastos = 0, diasIt = 0, dieta = 0, rexen = 0,
           ppensio = 0, rdtoIrre = 0, devExt = 0, espExe = 0, presta = 0, indeni = 0;
};

}

// Sums one arrears column of atrant for an employee, limited to the exercise in
// EstadoRun().EjercicioDevengo. The result therefore depends on run state: changing that exercise
// between two calls changes what is summed.
double SumaAtrasos(const QString &empleado, const QString &columna)
{
    // The column name is put into the SQL text with arg, because a placeholder can only stand for
    // a value. This closed list keeps any other text out of the statement; a name missing from it
    // gives 0, not an error.
    static const QSet<QString> columnas{QStringLiteral("atr_prestemp"), QStringLiteral("atr_birpf"),
                                        QStringLiteral("atr_cirpf"), QStringLiteral("atr_exe190"),
                                        QStringLiteral("atr_ppensio")};
    const QString c = columna.toLower();
    if (!columnas.contains(c))
        return 0;
    const ValoresPrograma &v = Mmain::Valores();
    // atr_ppensio may be absent from the table on this connection; asking first gives 0 instead of
    // a failed SELECT.
    if (c == QLatin1String("atr_ppensio") && !ModSQL::ExisteColumna(QStringLiteral("atrant"), c, v.ConnOrigen))
        return 0;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(%1) AS valor FROM atrant WHERE atr_cod = ? AND regimen = ? AND atr_imputa = ?").arg(c),
                   ModSQL::Parametros{empleado, v.Regimen, EstadoRun().EjercicioDevengo.toInt()}, v.ConnOrigen);
    // An aggregate without GROUP BY returns a row even when nothing matches, with a null sum that
    // nz reads as 0.
    const double r = rs.Eof() ? 0 : r2(nz(rs, "valor"));
    ModSQL::CierraRs(rs);
    return r;
}

// Values the incapacity days of one employee month by month: days multiplied by 60% of the base of
// the absence that covers the month. With 10 days and a base of 50, the month adds 10 x 30.00 =
// 300.00.
double AcumuladosNomina(const QString &empleado)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset m;
    ModSQL::AbreRs(m,
                   QStringLiteral("SELECT COALESCE(apedefem,0) - COALESCE(apedef3,0) AS tc, COALESCE(apedteoe15,0) AS tp, "
                                  "ope_tp, apemes, apematri FROM acumulado INNER JOIN personal ON acumulado.apecod = "
                                  "personal.opecod AND acumulado.apematri = personal.opemat AND acumulado.regimen = "
                                  "personal.regimen WHERE acumulado.regimen = ? AND acumulado.apecod = ? AND apetipo IN ('R','F') "
                                  "AND COALESCE(apedefem,0) - COALESCE(apedef3,0) + COALESCE(apedteoe15,0) > 0"),
                   ModSQL::Parametros{v.Regimen, empleado}, v.ConnOrigen);
    double total = 0;
    for (; !m.Eof(); m.MoveNext()) {
        // The row gives only a month number, placed below in the edition's year; a value outside 1
        // to 12 could not form a date and is passed over.
        const int mes = int(nz(m, "apemes"));
        if (mes < 1 || mes > 12)
            continue;
        const QDate d1(ano, mes, 1);
        const QDate d2(ano, mes, d1.daysInMonth());
        Recordset a;
        // Looks for type E absences that overlap the month: begun on or before its last day and
        // ended on or after its first. An end date that is null or not later than 31 December 1900
        // is taken as an absence still open.
        ModSQL::AbreRs(a,
                       QStringLiteral("SELECT COALESCE(base98,0) + COALESCE(medirre,0) AS base98, COALESCE(base98a1,0) + "
                                      "COALESCE(medirrea1,0) AS base98a1, COALESCE(base98a2,0) + COALESCE(medirrea2,0) AS "
                                      "base98a2, abs_tpda, abs_enfsp FROM absentis WHERE regimen = ? AND abs_cod = ? AND "
                                      "abs_mat = ? AND abs_baj <= ? AND (abs_alt >= ? OR abs_alt IS NULL OR abs_alt <= ?) "
                                      "AND abs_tip = 'E' ORDER BY abs_baj"),
                       ModSQL::Parametros{v.Regimen, empleado, texto(m, "apematri"), d2, d1, QDate(1900, 12, 31)},
                       v.ConnOrigen);
        // Only the earliest absence by abs_baj is used, as the recordset is not advanced; if that
        // one has abs_enfsp S, the month adds nothing.
        if (!a.Eof() && texto(a, "abs_enfsp") != QLatin1String("S")) {
            int dias = int(nz(m, "tc"));
            if (texto(a, "abs_tpda") == QLatin1String("N") && texto(m, "ope_tp") == QLatin1String("S"))
                dias = int(nz(m, "tp"));
            // A later base wins when it is above 0: with base98 50, base98a1 0 and base98a2 60 the
            // base is 60, worth 36.00 a day.
            double base = nz(a, "base98");
            if (nz(a, "base98a1") > 0)
                base = nz(a, "base98a1");
            if (nz(a, "base98a2") > 0)
                base = nz(a, "base98a2");
            total += r2(dias * r2(base * 0.6));
        }
        ModSQL::CierraRs(a);
    }
    ModSQL::CierraRs(m);
    return total;
}

// Completes a line from the employee's personal and directory records and saves it. clave goes in
// as an internal key and comes out as the declared letter; an empty one is taken from ope190. The
// caller first sets NumPerceptor, EjercicioDevengo and the Imp amounts in the run state, since
// they are read here. If either record is missing, it returns with nothing saved and clave
// untouched.
void DatosPersonal(const QString &empleado, QString &clave, Cls190 &r, bool atrasos, const QString &subclave,
                   Incidencias *inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    Estado &st = EstadoRun();
    Recordset p;
    // An employee can have several registrations; the highest opemat comes first, compared as a
    // number so that 10 goes before 9, and that row supplies the personal data.
    ModSQL::AbreRs(p,
                   QStringLiteral("SELECT personal.*, datos.opedni, datos.ndir AS dndir FROM personal INNER JOIN datos ON "
                                  "personal.opecod = datos.opecod AND personal.regimen = datos.regimen WHERE personal.opecod = ? "
                                  "AND personal.regimen = ? ORDER BY personal.opecod, CAST(personal.opemat AS INTEGER) DESC"),
                   ModSQL::Parametros{empleado, v.Regimen}, v.ConnOrigen);
    if (p.Eof()) {
        ModSQL::CierraRs(p);
        return;
    }
    const QString zconn = v.ConnZavoruzadi.isEmpty() ? v.ConnOrigen : v.ConnZavoruzadi;
    Recordset d;
    ModSQL::AbreRs(d,
                   QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ? AND dir_ndir = ?")
                       .arg(DirCon::Tabla(zconn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))),
                   ModSQL::Parametros{texto(p, "opedni"), qint64(nz(p, "dndir"))}, zconn);
    if (d.Eof()) {
        ModSQL::CierraRs(d);
        ModSQL::CierraRs(p);
        return;
    }
    if (clave.isEmpty())
        clave = texto(p, "ope190");
    // With EmpC01 N, the keys W, 1, 2 and N go to subkey 99 in place of their own.
    const bool n99 = st.EmpC01 == QLatin1String("N");
    QString k = clave, s;
    // Records which run amount the key stands for, applied once the line is filled. Ninguno leaves
    // the amounts the caller already put in r.
    enum { Ninguno, Dieta, Especie24, Indeni, Exenta, DevExt, Incap, EspExe } importe = Ninguno;
    if (clave == QLatin1String("E")) {
        // The subkey arrives as 01 or 02, with empty taken as 02, and EmpresaNegocio picks the
        // declared one: 01 becomes 02 when it is set and 01 when not, while 02 becomes 03 or 04.
        s = subclave.isEmpty() ? QStringLiteral("02") : subclave;
        s = s == QLatin1String("01") ? (st.EmpresaNegocio ? QStringLiteral("02") : QStringLiteral("01"))
                                     : (st.EmpresaNegocio ? QStringLiteral("03") : QStringLiteral("04"));
    } else if (clave == QLatin1String("G")) {
        const double irp = nz(p, "opeirp");
        // The rate decides here only for arrears, because DatosNominas works out the subkey of a
        // key G group before calling.
        s = !subclave.isEmpty() ? subclave : (irp == 9 || irp == 4.5) ? QStringLiteral("03") : QStringLiteral("01");
    } else if (clave == QLatin1String("H")) {
        s = subclave.isEmpty() ? QStringLiteral("01") : subclave;
    } else if (clave == QLatin1String("F")) {
        // The 2020 edition has one key F subkey: its groups are added into one line.
        s = subclave.isEmpty() || Edition::actual().es2020() ? QStringLiteral("02") : subclave;
    } else if (clave == QLatin1String("K")) {
        s = QStringLiteral("01");
    } else if (clave == QLatin1String("Y") || clave == QLatin1String("Z")) {
        k = QStringLiteral("K");
        s = QStringLiteral("02");
    } else if (clave == QLatin1String("Q")) {
        k = QStringLiteral("H");
        s = QStringLiteral("04");
    } else if (clave == QLatin1String("L")) {
        s = QStringLiteral("01");
        importe = Dieta;
    } else if (clave == QLatin1String("L24") || clave == QLatin1String("4")) {
        // Both keys declare L 24 but take the amount from different places: 4 carries ImpEspExe
        // from the accumulations, L24 the exempt arrears summed by SumaAtrasos.
        k = QStringLiteral("L");
        s = QStringLiteral("24");
        importe = clave == QLatin1String("4") ? EspExe : Especie24;
    } else if (clave == QLatin1String("W")) {
        k = QStringLiteral("L");
        s = n99 ? QStringLiteral("99") : QStringLiteral("05");
        importe = Indeni;
    } else if (clave == QLatin1String("1")) {
        k = QStringLiteral("L");
        s = n99 ? QStringLiteral("99") : QStringLiteral("30");
        importe = Exenta;
    } else if (clave == QLatin1String("2")) {
        k = QStringLiteral("L");
        s = n99 ? QStringLiteral("99") : QStringLiteral("15");
        importe = DevExt;
    } else if (clave == QLatin1String("3")) {
        k = QStringLiteral("A");
        s = QStringLiteral("02");
        importe = Incap;
    } else if (clave == QLatin1String("N")) {
        k = QStringLiteral("L");
        s = n99 ? QStringLiteral("99") : QStringLiteral("15");
    }
    clave = k;
    r.b190_cod = st.NumPerceptor;
    r.b190_CLA = k;
    r.b190_SCLA = s;
    r.b190_EJE = st.EjercicioDevengo.toInt();
    const QString pob = texto(d, "dir_pob").trimmed(), mun = texto(d, "dir_mun").trimmed();
    r.b190_NOM = QvaRCom::Corta(texto(d, "dir_nom").trimmed(), 40);
    r.B190_Ape1 = texto(d, "dir_ape1");
    r.B190_Ape2 = texto(d, "dir_ape2");
    // dir_pob and dir_mun share a field of 30 characters. Equal names are written once; otherwise
    // dir_pob goes first, and a long one leaves less room for dir_mun.
    r.b190_MUN = mun == pob ? QvaRCom::Corta(pob, 30) : QvaRCom::Corta(QvaRCom::Corta(pob, 30) + QLatin1Char(' ') + mun, 30);
    r.b190_NIF = QuitaCeroNie(texto(d, "dir_nif"));
    r.b190_DOM = QvaRCom::Corta(texto(d, "dir_dom"), 30);
    r.b190_NUM = QvaRCom::Corta(texto(d, "dir_num"), 5);
    r.b190_SIG = QvaRCom::Corta(texto(d, "dir_sig"), 5);
    r.b190_PIS = QvaRCom::Corta(texto(d, "dir_pis"), 3);
    r.b190_puer = QvaRCom::Corta(texto(d, "dir_pue"), 2);
    r.b190_cpos = texto(d, "dir_cpo");
    r.b190_cpro = r.b190_cpos.left(2);
    r.b190_PROV = texto(d, "dir_pro");
    r.b190_CEU = 0;
    r.b190_TEL = QvaRCom::Corta(texto(d, "dir_tel").trimmed(), 9);
    r.b190_HIP = texto(p, "opehip") == QLatin1String("S") ? 1 : 0;
    switch (importe) {
    case Dieta: r.b190ERTB = st.ImpDieta; break;
    case Especie24: r.b190ERTBE = SumaAtrasos(empleado, QStringLiteral("ATR_EXE190")); break;
    case Indeni: r.b190ERTB = st.ImpIndeni; break;
    case Exenta: r.b190ERTB = st.ImpExenta; break;
    case DevExt: r.b190ERTB = st.ImpDevExt; break;
    case Incap: r.b190ERTB = st.ImpIncapacidad + st.ImpPresta; break;
    case EspExe: r.b190ERTBE = st.ImpEspExe; break;
    case Ninguno: break;
    }
    if (k == QLatin1String("A") || k == QLatin1String("C")) {
        const double pdi = nz(p, "opepdi");
        // The percentage becomes a code: below 33 is 0, from 33 to under 65 is 1, or 2 with opeayu
        // S, and 65 or more is 3. So 40 with opeayu S gives 2.
        r.b190_DIS = pdi < 33 ? 0 : pdi < 65 ? (texto(p, "opeayu") == QLatin1String("S") ? 2 : 1) : 3;
        r.b190_LAB = 0;
        r.b190_SF = int(nz(p, "opeec"));
        const QDate nac = QvaRCom::NuloAFecha(d.campo(QStringLiteral("dir_fnac")));
        r.b190_NAC = nac.isValid() && !QvaRCom::EsFechaCero(nac) ? nac.year() : 0;
        r.b190_MOV = texto(p, "opecno") == QLatin1String("S") ? 1 : 0;
        DatosFamiliaPerceptor(r, inc, empleado);
    }
    if (atrasos) {
        r.b190_PPensio = SumaAtrasos(empleado, QStringLiteral("ATR_PPENSIO"));
        if (k == QLatin1String("A"))
            r.b190_REL = int(nz(p, "opeconinfano"));
    }
    if (k != QLatin1String("A"))
        r.b190_REL = 0;
    if (k == QLatin1String("L"))
        r.b190_HIP = 0;
    r.SumaApte = false;
    bool mirar = false;
    if (atrasos) {
        r.Matri = QStringLiteral("");
        r.Anadir = true;
        mirar = true;
    } else {
        // Ordinary key A lines are not looked up, because DatosNominas has already split them by
        // contract and they stay apart. Other keys, and arrears, can meet a line saved before.
        mirar = k != QLatin1String("A");
    }
    if (mirar && r.MiraExisteApte(true)) {
        // A match is added to only when the accrual exercise is the edition's year; arrears of
        // other exercises keep a line of their own.
        if (st.EjercicioDevengo.toInt() == Edition::actual().ano()) {
            r.Anadir = false;
            r.SumaApte = true;
        } else {
            r.b190_cod = st.NumPerceptor;
        }
    }
    if (k == QLatin1String("A")) {
        // The two lists are filled together, so one position gives a line number and its employee;
        // appending to one alone would break the pairing.
        st.CodigosClaveA << st.NumPerceptor;
        st.EmpleadosClaveA << empleado;
    }
    r.GrabarMod(false);
    ModSQL::CierraRs(d);
    ModSQL::CierraRs(p);
}

// Builds the payroll lines of one company in three stages: the accumulations grouped by perceptor,
// the arrears, and the move of withholdings off the L 15 lines. The order matters: arrears look
// for lines saved by the first stage to add to, and the last stage looks for the A lines of the
// other two. With nothing to declare, GrabaModeloVacio runs in place of the last stage.
void DatosNominas(long empresa, const QString &empc01, Incidencias &inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Estado &st = EstadoRun();
    // Employee codes begin with the company in three digits, so company 7 is matched by 007.
    const QString prefijo = QStringLiteral("%1").arg(empresa, 3, 10, QLatin1Char('0')).right(3);
    // DatosPersonal, SumaAtrasos and ActualizaImportesErtc read this run state, so it is reset
    // here to keep a previous company's numbers and lists out.
    st.EmpC01 = empc01;
    st.NumPerceptor = 0;
    st.EjercicioDevengo = QString::number(ano);
    st.CodigosClaveA.clear();
    st.EmpleadosClaveA.clear();
    bool sinPerceptores = true;

    // Employees whose latest registration has a later contract (opeconinfano 2 or more).
    QSet<QString> contratoPosterior;
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT opecod, opemat, opeconinfano FROM personal WHERE regimen = ? ORDER BY opecod, opemat"),
                       ModSQL::Parametros{v.Regimen}, v.ConnOrigen);
        QMap<QString, QString> ultima;
        // Each row overwrites the one before it, so the map ends with the last registration of
        // every employee in opemat order.
        for (; !rs.Eof(); rs.MoveNext())
            ultima[texto(rs, "opecod")] = texto(rs, "opeconinfano");
        ModSQL::CierraRs(rs);
        for (auto it = ultima.constBegin(); it != ultima.constEnd(); ++it)
            if (it.value().trimmed().toDouble() >= 2)
                contratoPosterior.insert(it.key());
    }

    // The accumulations, each amount rounded per row, grouped.
    QMap<QString, Acumulado> grupos;
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT acumulado.*, ") + (Edition::actual().es2020() ? QStringLiteral("acumulado.apeefm60 AS efm60, ") : QString())
                           + QStringLiteral("personal.ope190, personal.opeconinfano, datos.opedni FROM acumulado "
                                      "INNER JOIN personal ON acumulado.apematri = personal.opemat AND acumulado.apecod = "
                                      "personal.opecod AND acumulado.regimen = personal.regimen INNER JOIN datos ON "
                                      "personal.opecod = datos.opecod AND personal.regimen = datos.regimen WHERE "
                                      "SUBSTR(acumulado.apecod, 1, 3) = ? AND COALESCE(personal.ope190, '') NOT IN ('', 'S', 'V', 'W') "
                                      "AND acumulado.regimen = ?"),
                       ModSQL::Parametros{prefijo, v.Regimen}, v.ConnOrigen);
        // Rounds each column before it is added: two rows of 10.004 give 20.00, where rounding the
        // sum would give 20.01.
        auto c = [&](const char *col) { return r2(nz(rs, col)); };
        for (; !rs.Eof(); rs.MoveNext()) {
            Acumulado a;
            a.nif = texto(rs, "opedni");
            a.clave = texto(rs, "ope190");
            a.subcla = texto(rs, "subcla");
            const QString cod = texto(rs, "apecod");
            // The contract type splits groups only for employees in contratoPosterior; for the
            // others it is fixed at 1, so their registrations add up together.
            a.conInfAno = contratoPosterior.contains(cod) ? texto(rs, "opeconinfano") : QStringLiteral("1");
            // A field that matters to one key gets a constant for the rest, so apegrupo divides
            // only key E and apepirpf only key G.
            a.grupo = a.clave == QLatin1String("E") ? texto(rs, "apegrupo") : QStringLiteral("0");
            a.pirpf = a.clave == QLatin1String("G") ? QString::number(nz(rs, "apepirpf")) : QStringLiteral("0");
            // The separator keeps neighbouring fields from running together, as AB and C would
            // with A and BC. With the NIF in front, the QMap visits one perceptor's groups in
            // succession.
            const QString k = QStringList{a.nif, a.clave, a.subcla, a.conInfAno, a.grupo, a.pirpf}.join(QChar(1));
            Acumulado &g = grupos[k];
            // operator[] creates a missing group with a null nif, which is how its first row is
            // recognised.
            if (g.nif.isNull()) {
                g = a;
                g.apecod = cod;
            } else if (cod > g.apecod) {
                g.apecod = cod;
            }
            g.retrib += c("apebirpf") + c("apebirpffin");
            g.retribe += c("apebirpfe");
            g.retenc += c("apecirpf") + c("apecirpffin");
            g.retence += c("apecirpfe");
            g.reperc += c("apereperc");
            g.gastos += r2(nz(rs, "apeccg") + nz(rs, "apeccvac")) + r2(nz(rs, "apecac") + nz(rs, "apecavac"))
                        + r2(nz(rs, "apecfp") + nz(rs, "apecfvac")) + c("apech1") + c("apesegauto") + c("apech2")
                        + c("apecuosol");
            g.diasIt += r2(nz(rs, "apedefem") - nz(rs, "apedef3") + nz(rs, "apedteoe15"));
            g.dieta += c("apedieta");
            g.rexen += c("apeexenta");
            g.ppensio += c("apeppensio");
            g.rdtoIrre += c("apeirregu");
            g.devExt += c("apedevext");
            g.espExe += r2(nz(rs, "apeirpfeex") - nz(rs, "apeppensio"));
            if (a.clave == QLatin1String("A")) {
                // The 2020 edition also counts apeefm60 (null as 0); a row whose sum is null adds nothing.
                if (!Edition::actual().es2020())
                    g.presta += r2(nz(rs, "apeefm") + nz(rs, "apea_e"));
                else if (!rs.campo(QStringLiteral("apeefm")).esNulo() && !rs.campo(QStringLiteral("apea_e")).esNulo())
                    g.presta += r2(nz(rs, "apeefm") + nz(rs, "efm60") + nz(rs, "apea_e"));
            }
            g.indeni += c("apeexenta1");
        }
        ModSQL::CierraRs(rs);
    }

    QString anterior;
    for (const Acumulado &g : std::as_const(grupos)) {
        Mmain::Progreso(true, QStringLiteral("Modelo 190   Empresa: ") + prefijo + QStringLiteral(" Trab: ") + g.apecod, true);
        // The number is taken before the amounts are tested, so a group that saves no line still
        // uses one up.
        ++st.NumPerceptor;
        const bool claveA = g.clave == QLatin1String("A");
        st.ImpDieta = r2(g.dieta);
        st.ImpIndeni = r2(g.indeni);
        st.ImpExenta = r2(g.rexen);
        st.ImpDevExt = r2(g.devExt);
        st.ImpEspExe = std::max(0.0, r2(g.espExe));
        st.ImpPresta = r2(g.presta);
        st.ImpIncapacidad = 0;
        st.ImpAtrasosIncapacidad = 0;
        if (g.diasIt > 0 && claveA)
            st.ImpIncapacidad = AcumuladosNomina(g.apecod);
        // Incapacity arrears belong to the employee and not to the group, so only the first of
        // consecutive groups with one code takes them.
        if (claveA && g.apecod != anterior)
            st.ImpAtrasosIncapacidad = SumaAtrasos(g.apecod, QStringLiteral("ATR_PRESTEMP"));
        anterior = g.apecod;
        Cls190 r = Nuevo(empresa);
        const double ab = SumaAtrasos(g.apecod, QStringLiteral("atr_birpf"));
        const double ac = SumaAtrasos(g.apecod, QStringLiteral("atr_cirpf"));
        // ab and ac take part only in sharing out the withholding and are taken off again below,
        // since the arrears get their own pass later.
        const double dinerario = r2(g.retrib + ab - st.ImpPresta - st.ImpIncapacidad);
        const double rt = r2(g.retenc) + ac;
        double rd = rt, retenInc = 0;
        const double it = st.ImpIncapacidad + st.ImpPresta + st.ImpAtrasosIncapacidad;
        const double divisor = g.retrib + st.ImpAtrasosIncapacidad + ab;
        // A split by 0 (negative arrears) leaves the withholding whole on the money perceptions.
        if (g.retrib > 0 && it > 0 && divisor != 0) {
            // Shares the withholding in proportion: with retrib 1000, incapacity 200, withholding
            // 100 and no arrears, dinerario is 800, rd is 800 x 100 / 1000 = 80, and the other 20
            // goes to incapacity.
            rd = r2(dinerario * rt / divisor);
            retenInc = rt - rd;
        }
        r.b190ERTB = dinerario - ab;
        r.b190ERTC = rd - ac;
        r.b190ERTBE = r2(g.retribe);
        r.b190ERTCE = r2(g.retence);
        r.b190ERTCR = r2(g.reperc);
        r.b190ERED = r2(g.rdtoIrre);
        r.b190EGAS = r2(g.gastos);
        r.b190_PPensio = r2(g.ppensio);
        if (claveA && it > 0) {
            r.b190ERTBE_INCD = it;
            r.b190ERTCE_INCD = r2(retenInc);
        }
        const int rel = claveA ? int(g.conInfAno.trimmed().toDouble()) : 0;
        r.b190_REL = rel;
        QString sub = g.subcla;
        if (g.clave == QLatin1String("E")) {
            sub = g.grupo == QLatin1String("99") ? QStringLiteral("02") : QStringLiteral("01");
        } else if (g.clave == QLatin1String("G") && g.subcla.trimmed().isEmpty()) {
            const double t = g.pirpf.toDouble();
            sub = (t == 15 || t == 7.5) ? QStringLiteral("04") : (t == 9 || t == 4.5) ? QStringLiteral("03") : QStringLiteral("01");
        }
        // Without any positive figure the group gets no main line; the special amounts below are
        // tested on their own and can still produce lines.
        if (g.retrib > 0 || r.b190ERTB > 0 || r.b190EGAS > 0 || r.b190ERTCE + r.b190ERTBE > 0 || r.b190ERTCR > 0 || it > 0) {
            sinPerceptores = false;
            QString k = g.clave;
            DatosPersonal(g.apecod, k, r, false, sub, &inc);
        }
        const std::pair<double, const char *> extras[] = {
            {st.ImpDieta, "L"}, {st.ImpIndeni, "W"}, {st.ImpExenta, "1"}, {st.ImpDevExt, "2"}, {st.ImpEspExe, "4"}};
        for (const auto &[importe, clave] : extras) {
            if (importe <= 0)
                continue;
            ++st.NumPerceptor;
            sinPerceptores = false;
            Cls190 x = Nuevo(empresa);
            x.b190_REL = rel;
            QString k = QLatin1String(clave);
            DatosPersonal(g.apecod, k, x, false, QString(), &inc);
        }
    }

    // The arrears paid in the year, by employee, key and exercise.
    Recordset at;
    ModSQL::AbreRs(at,
                   QStringLiteral("SELECT atr_cod, atr_cla, atr_imputa, SUM(atr_birpf) AS birpf, SUM(atr_cirpf) AS cirpf, "
                                  "SUM(atr_bespe) AS birpfe, SUM(atr_cespe) AS cirpfe, SUM(atr_prestemp) AS prestemp, "
                                  "SUM(atr_diet) AS dietas, SUM(atr_indem) AS indem, SUM(atr_ssocia) AS ss, SUM(atr_exe190) AS "
                                  "exe190 FROM atrant WHERE SUBSTR(atr_cod, 1, 3) = ? AND regimen = ? GROUP BY atr_cod, "
                                  "atr_cla, atr_imputa ORDER BY atr_cod, atr_cla, atr_imputa"),
                   ModSQL::Parametros{prefijo, v.Regimen}, v.ConnOrigen);
    for (; !at.Eof(); at.MoveNext()) {
        ++st.NumPerceptor;
        st.ImpDieta = r2(nz(at, "dietas"));
        st.ImpIndeni = r2(nz(at, "indem"));
        st.ImpExe190 = r2(nz(at, "exe190"));
        // Clears what the last accumulation group left, as this query supplies none of these
        // amounts and DatosPersonal reads them.
        st.ImpExenta = st.ImpDevExt = st.ImpEspExe = st.ImpPresta = 0;
        const QString cod = texto(at, "atr_cod");
        const int imputa = int(nz(at, "atr_imputa"));
        Cls190 r;
        r.Emp = int(empresa);
        r.Cif = st.CifEmpresa;
        r.Ndir = st.NdirEmpresa;
        r.b190ERTB = r2(nz(at, "birpf"));
        r.b190ERTC = r2(nz(at, "cirpf"));
        r.b190ERTBE = r2(nz(at, "birpfe"));
        r.b190ERTCE = r2(nz(at, "cirpfe"));
        r.b190EGAS = r2(nz(at, "ss"));
        r.b190_EJE = imputa;
        // Must come before DatosPersonal, which takes the line's exercise and the filter of
        // SumaAtrasos from it.
        st.EjercicioDevengo = QString::number(imputa);
        // The money side is compared with 0 and not tested for being positive, so negative arrears
        // are saved too.
        if (r.b190ERTB + r.b190EGAS + r.b190ERTC != 0 || r.b190ERTBE + r.b190ERTCE > 0) {
            r.Anadir = true;
            sinPerceptores = false;
            const QString cla = texto(at, "atr_cla");
            // Incapacity arrears of the edition's year were already counted with the accumulations
            // through ATR_PRESTEMP, so only other exercises are split here.
            if (cla == QLatin1String("A") && imputa != ano) {
                const double pr = nz(at, "prestemp");
                double retenInc = 0;
                if (r.b190ERTB > 0 && r.b190ERTB + pr != 0) {
                    // With 900 of pay, 100 of incapacity and 200 withheld, 180 stays with the pay
                    // and 20 goes to incapacity.
                    const double rd = r2(r.b190ERTC * r.b190ERTB / (r.b190ERTB + pr));
                    retenInc = r.b190ERTC - rd;
                    r.b190ERTC = rd;
                }
                r.b190ERTBE_INCD = pr;
                r.b190ERTCE_INCD = r2(retenInc);
            }
            QString k = cla;
            DatosPersonal(cod, k, r, true, QString(), &inc);
        }
        const std::pair<double, const char *> extras[] = {{st.ImpDieta, "L"}, {st.ImpIndeni, "W"}, {st.ImpExe190, "L24"}};
        for (const auto &[importe, clave] : extras) {
            if (importe <= 0)
                continue;
            ++st.NumPerceptor;
            sinPerceptores = false;
            Cls190 x = Nuevo(empresa);
            QString k = QLatin1String(clave);
            DatosPersonal(cod, k, x, true, QString(), &inc);
        }
    }
    ModSQL::CierraRs(at);
    // The loop leaves the exercise of the last arrears row; lines built after this need the
    // edition's year again.
    st.EjercicioDevengo = QString::number(ano);
    if (sinPerceptores)
        GrabaModeloVacio(empresa);
    else
        ActualizaImportesErtc(empresa, inc);
}

// Moves the withholding of each L 15 line onto a key A line of the same NIF: 12.50 on L and 300 on
// A become 0 and 312.50. Where no A line takes it, an incident is recorded and the L line keeps
// its amounts.
void ActualizaImportesErtc(long empresa, Incidencias &inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Estado &st = EstadoRun();
    // The placeholders are matched by position, so every statement below must pass pw exactly
    // where this text stands among its own parameters.
    const QString w = QStringLiteral("ano = ? AND apli = ? AND emp = ? AND reg = ?");
    const ModSQL::Parametros pw{ano, v.Apli, qint64(empresa), v.Regimen};
    Recordset l;
    ModSQL::AbreRs(l,
                   QStringLiteral("SELECT b190_cod, b190_nif, b190ertc, b190ertce, b190ertcr FROM mod190 WHERE ") + w
                       + QStringLiteral(" AND b190_cla = 'L' AND b190_scla = '15' AND COALESCE(b190ertc,0) + "
                                        "COALESCE(b190ertce,0) + COALESCE(b190ertcr,0) > 0 ORDER BY b190_cod"),
                   pw, v.ConnModelos);
    struct L15 { int cod; QString nif; double c, ce, cr; };
    // The rows are copied and the recordset closed first, because the loop updates the very
    // columns the query filters on.
    QList<L15> filas;
    for (; !l.Eof(); l.MoveNext())
        filas << L15{int(nz(l, "b190_cod")), texto(l, "b190_nif"), nz(l, "b190ertc"), nz(l, "b190ertce"), nz(l, "b190ertcr")};
    ModSQL::CierraRs(l);
    for (const L15 &f : std::as_const(filas)) {
        Recordset a;
        // Only the first row is used: the latest exercise and, within it, the lowest code.
        ModSQL::AbreRs(a, QStringLiteral("SELECT b190_cod FROM mod190 WHERE ") + w
                              + QStringLiteral(" AND b190_nif = ? AND b190_cla = 'A' ORDER BY b190_eje DESC, b190_cod"),
                       ModSQL::Parametros(pw) << f.nif, v.ConnModelos);
        bool movido = false;
        if (!a.Eof()) {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190ertc = COALESCE(b190ertc,0) + ?, b190ertce = "
                                              "COALESCE(b190ertce,0) + ?, b190ertcr = COALESCE(b190ertcr,0) + ? WHERE ")
                                   + w + QStringLiteral(" AND b190_cod = ? AND b190_cla = 'A'"),
                               ModSQL::Parametros{f.c, f.ce, f.cr} << pw << int(nz(a, "b190_cod")), v.ConnModelos, true);
            movido = true;
        } else {
            const qsizetype i = st.CodigosClaveA.indexOf(f.cod);
            if (i >= 0) {
                ++st.NumPerceptor;
                Cls190 r = Nuevo(empresa);
                r.b190ERTC = f.c;
                r.b190ERTCE = f.ce;
                r.b190ERTCR = f.cr;
                QString k = QStringLiteral("A");
                DatosPersonal(st.EmpleadosClaveA.at(i), k, r, false, QString(), &inc);
                // DatosPersonal can return without saving, so the A line is looked for before the
                // L line is cleared.
                movido = ModSQL::ExisteRegistro(QStringLiteral("SELECT b190_cod FROM mod190 WHERE ") + w
                                                    + QStringLiteral(" AND b190_nif = ? AND b190_cla = 'A'"),
                                                ModSQL::Parametros(pw) << f.nif, v.ConnModelos);
            }
        }
        ModSQL::CierraRs(a);
        // Clearing only after the amounts are on an A line keeps the company's total withholding
        // unchanged.
        if (movido)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190ertc = 0, b190ertce = 0, b190ertcr = 0 WHERE ") + w
                                   + QStringLiteral(" AND b190_cod = ? AND b190_cla = 'L' AND b190_scla = '15'"),
                               ModSQL::Parametros(pw) << f.cod, v.ConnModelos, true);
        else
            // Nothing to move it onto: the withholding stays on its line.
            inc.Entrada(empresa, QStringLiteral("Nif: ") + f.nif
                                     + QStringLiteral(". La retención de la clave L subclave 15 no se ha podido pasar a una "
                                                      "línea de la clave A, queda en su línea."));
    }
}

}
