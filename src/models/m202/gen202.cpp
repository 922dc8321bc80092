/*
 * Creates the 202 returns of a period for a range of companies. GeneraModelo202 prepares the
 * warnings file and passes GeneraEmpresa to EjecutaGeneracion, which calls it for each company;
 * the result is a Cls202 filled in and stored through GrabarMod. Modality "A" starts from the
 * quota of an earlier corporate-tax return, while the others add up the company's ledger by
 * account masks. The masks and the sign that a warning was written live in the shared state g, so
 * LeeMascara has to run before the sums that use them. Most problems end as a line in the warnings
 * file and leave a return to be completed by hand.
 */
#include "models/m202/gen202.h"

#include "common/consulta_empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/estado_declaracion.h"
#include "platform/rutas.h"

namespace Gen202 {

namespace {

const QString kModelo = QStringLiteral("202");

// The run's state: the warnings written and the masks of the company being generated.
struct Estado {
    // Lasts for the whole run, whereas the masks and percentages below are emptied by LeeMascara
    // for each company.
    bool avisos = false;
    QString ingresos, gastos, retenciones;
    double por = 0, por1 = 0, por2 = 0;
} g;

QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double num(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }

// The text must bring its own leading space, as it is joined straight after the company number.
// Setting g.avisos is what makes the file appear at the end of the run.
void aviso(long empresa, const QString &t)
{
    ComunI::AnadeLinea(FicheroAvisos(), QStringLiteral(" Empresa %1").arg(empresa) + t);
    g.avisos = true;
}

// Returns the balance of the ledger lines that meet the condition, as debit minus credit or the
// reverse, so the usual side of an account comes out positive. The parameters must follow the
// order of the question marks. A sum over no lines is null in SQL and reads as 0.
double sumaDiario(const QString &condicion, const ModSQL::Parametros &p, bool debe)
{
    const QString importe = debe ? QStringLiteral("dia_debe - dia_haber") : QStringLiteral("dia_haber - dia_debe");
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(") + importe + QStringLiteral(") AS t FROM diario WHERE ") + condicion, p,
                   Mmain::Valores().ConnEmpresa);
    const double t = rs.Eof() ? 0 : num(rs, QStringLiteral("t"));
    ModSQL::CierraRs(rs);
    return t;
}

}

QString FicheroAvisos() { return Rutas::Mapea(QStringLiteral("C:\\Qvintow\\ErrGen202.txt")); }

// Looks through the six activities in order and takes the first one marked both principal and
// active. The flag tells apart two cases that both give an empty text: no such activity (false),
// and an activity without a code (true). GeneraEmpresa warns differently for each.
QString CnaePrincipal(long empresa, bool &encontrado)
{
    encontrado = false;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT actprinc1, actprinc2, actprinc3, actprinc4, actprinc5, actprinc6, actactiv1, "
                                  "actactiv2, actactiv3, actactiv4, actactiv5, actactiv6, emp_cnae_4, emp_cnae2_4, "
                                  "emp_cnae3_4, emp_cnae4_4, emp_cnae5_4, emp_cnae6_4 FROM empconta "
                                  "WHERE emp_cod = ? AND empconta.apli = 'C'"),
                   ModSQL::Parametros{qint64(empresa)}, Mmain::Valores().ConnOrigen);
    QString cnae;
    if (!rs.Eof()) {
        for (int i = 1; i <= 6; ++i) {
            if (texto(rs, QStringLiteral("actprinc%1").arg(i)) == QLatin1String("S")
                && texto(rs, QStringLiteral("actactiv%1").arg(i)) == QLatin1String("S")) {
                // The first activity's column carries no number: activity 1 reads emp_cnae_4,
                // activity 2 reads emp_cnae2_4.
                cnae = texto(rs, i == 1 ? QStringLiteral("emp_cnae_4") : QStringLiteral("emp_cnae%1_4").arg(i));
                if (cnae.isNull())
                    cnae = QLatin1String("");
                encontrado = true;
                break;
            }
        }
    }
    ModSQL::CierraRs(rs);
    return cnae;
}

// Adds the balances of a comma-separated list of account prefixes up to a date, in the year being
// worked on; a minus sign in front subtracts that prefix. With 1000 in the accounts starting with
// 7, of which 200 in those starting with 75, "7,-75" gives 1000 - 200 = 800. Spaces and empty
// parts are ignored, and an empty list gives 0.
double SumaCuentas(const QString &mascaras, bool debe, const QDate &fin)
{
    // Opening ("A") and closing ("C") entries are left out.
    const QString base = QStringLiteral("dia_fecha <= ? AND ejer = ? AND COALESCE(substr(dia_t_dia,1,1),'') <> 'A' "
                                        "AND COALESCE(substr(dia_t_dia,1,1),'') <> 'C' AND ");
    double total = 0;
    for (const QString &parte : mascaras.split(QLatin1Char(','))) {
        QString m = parte.trimmed();
        if (m.isEmpty())
            continue;
        double signo = 1;
        if (m.startsWith(QLatin1Char('-'))) {
            signo = -1;
            m = m.mid(1).trimmed();
            // A lone "-" has to be skipped: a prefix of length 0 would compare empty with empty
            // and take in the whole ledger.
            if (m.isEmpty())
                continue;
        }
        // The prefix's length sets how much of the account is compared, so "473" matches 4730001
        // but not 4740001. Its text travels as the third parameter, after the date and the year.
        total += signo
                 * sumaDiario(base + QStringLiteral("substr(dia_cuent,1,%1) = ?").arg(m.size()),
                              {fin, Edition::actual().ano(), m}, debe);
    }
    return total;
}

// Adds c19 and c17 of the same year's earlier periods to C18. For period 3, rows of 300 + 50 and
// 200 + 0 add 550. COALESCE matters here: a null in one of the columns would otherwise drop the
// other from the sum.
void PagosAnteriores(Cls202 &r, long empresa, int periodo)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(COALESCE(c19,0) + COALESCE(c17,0)) AS ingre FROM mod202 WHERE emp = ? "
                                  "AND per < ? AND ano = ? AND apli = ?"),
                   {qint64(empresa), periodo, Edition::actual().ano(), v.Apli}, v.ConnModelos);
    if (!rs.Eof())
        r.C18 += num(rs, QStringLiteral("ingre"));
    ModSQL::CierraRs(rs);
}

// Loads the company's settings for the year into g and the record. False means that there is no
// row: the record is as it came and the masks are empty. r.M202 must be set beforehand, since
// CalculaPorcentajes chooses by modality.
bool LeeMascara(long empresa, Cls202 &r)
{
    // Emptied before the query, so a company without settings does not inherit the masks of the
    // one generated before it.
    g.ingresos.clear();
    g.gastos.clear();
    g.retenciones.clear();
    g.por = g.por1 = g.por2 = 0;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ing, gas, ret, por, cope, por1, por2, porminfrag, tipent, porminfrag202_1, "
                                  "porminfrag202_2, entred, volope, volsup, ley49, gravamen, por1_1 "
                                  "FROM mascarasimpresos15 WHERE emp_cod = ? AND tip = 2 AND ejer = ?"),
                   {qint64(empresa), Edition::actual().ano()}, v.ConnOrigen);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        return false;
    }
    g.ingresos = texto(rs, QStringLiteral("ing"));
    g.gastos = texto(rs, QStringLiteral("gas"));
    g.retenciones = texto(rs, QStringLiteral("ret"));
    g.por = num(rs, QStringLiteral("por"));
    g.por1 = num(rs, QStringLiteral("por1_1"));
    g.por2 = num(rs, QStringLiteral("por2"));
    r.TipEnt = texto(rs, QStringLiteral("tipent"));
    // Entity type "1" is the cooperative; GeneraEmpresa tests the same code to ask for its results
    // by hand.
    r.Cooperativa = r.TipEnt == QLatin1String("1");
    r.PorMinFrag202_1 = num(rs, QStringLiteral("porminfrag202_1"));
    r.EntRed = texto(rs, QStringLiteral("entred"));
    r.VolOpe = texto(rs, QStringLiteral("volope"));
    r.VolSup = texto(rs, QStringLiteral("volsup"));
    r.Ley49 = texto(rs, QStringLiteral("ley49"));
    r.Gravamen = texto(rs, QStringLiteral("gravamen"));
    r.PorMinFrag202_2 = texto(rs, QStringLiteral("porminfrag202_2"));
    ModSQL::CierraRs(rs);
    // The settings' percentages go in first, because CalculaPorcentajes changes nothing when it
    // fails and these are then the ones that remain.
    r.Por1 = g.por1;
    r.Por2 = g.por2;
    // A rate code with no percentages for the modality keeps those of the settings, said.
    if (!CalculaPorcentajes(r))
        aviso(empresa, QStringLiteral(" tipo de gravamen '%1' sin porcentajes en la modalidad %2, revise la máscara del modelo.")
                           .arg(r.Gravamen.trimmed(), r.M202));
    // Rate code "4" in a company of modality "C" exchanges the two percentages, so 10 and 20
    // become 20 and 10. It has to come after CalculaPorcentajes, which would otherwise write over
    // the exchange.
    if (r.Gravamen == QLatin1String("4")
        && ModSQL::ExisteRegistro(
            QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' AND emp_m202 = 'C'"),
            {qint64(empresa)}, v.ConnOrigen))
        std::swap(r.Por1, r.Por2);
    r.C08 = g.por;
    return true;
}

// Fills one return and stores it. A split period leaves the amounts at 0 with a warning, modality
// "A" reads the 200, and the rest use the ledger if the company's database exists. These paths
// meet again at the CNAE check and the save, except for missing ledger settings, which reject the
// company.
void GeneraEmpresa(long empresa, int periodo, const QDate &fin, const QString &cif, int ndir, const QString &m202)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Cls202 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Cif = cif;
    r.Ndir = QString::number(ndir);
    r.M202 = m202;
    bool partido = false;
    // The call also reports through its second argument whether the period is split, and that is
    // tested before the modality.
    r.FecIni = ComunI::FechaInicioActividad(empresa, partido);
    if (partido) {
        aviso(empresa, QStringLiteral(" con período partido, deberá imputar las cantidades manualmente"));
    } else if (m202 == QLatin1String("A")) {
        // Defaults for a company without settings: LeeMascara overwrites them when it finds a row
        // and leaves them when it doesn't, which is why they come first and its result isn't
        // checked here.
        r.EntRed = QStringLiteral("X");
        r.Gravamen = QStringLiteral("5");
        LeeMascara(empresa, r);
        // Period 1 looks two years back and periods 2 and 3 one year: working in 2020, the first
        // reads the 200 of 2018 and the others that of 2019.
        const QString ano200 = QString::number(periodo == 1 ? ano - 2 : ano - 1);
        bool con200 = false;
        // The 200's tables belong to the corporate-tax program: either may be missing.
        QStringList sinTabla;
        for (const QString &t : {QStringLiteral("Mod200P01"), QStringLiteral("Mod200P11")})
            if (!ModSQL::ExisteTabla(t.toLower(), QStringLiteral("emp"), v.ConnModelos))
                sinTabla << t;
        if (sinTabla.isEmpty()) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT iniper, finper FROM mod200p01 WHERE emp = ? AND ano = ?"),
                           {qint64(empresa), ano200}, v.ConnModelos);
            bool corto = false;
            if (!rs.Eof()) {
                con200 = true;
                const QDate i = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("iniper")));
                const QDate f = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("finper")));
                // The added 1 counts both end days: 1 January to 31 December of a common year is
                // 364 + 1 = 365, which is not short, while a period ending on 30 December gives
                // 364 and is.
                corto = i.daysTo(f) + 1 < 365;
            }
            ModSQL::CierraRs(rs);
            if (corto) {
                aviso(empresa, QStringLiteral(" período inferior a un año en el 200, deberá imputar las cantidades manualmente"));
            } else {
                // A row of its own with no positive quota is the 200's zero.
                ModSQL::AbreRs(rs,
                               QStringLiteral("SELECT c647 FROM mod200p11 WHERE emp = ? AND ano = ? "
                                              "ORDER BY CASE WHEN c647 > 0 THEN 0 ELSE 1 END"),
                               {qint64(empresa), ano200}, v.ConnModelos);
                // Reading the first row is enough, because the query's order puts a positive quota
                // ahead of zeros, negatives and nulls.
                if (!rs.Eof()) {
                    con200 = true;
                    if (num(rs, QStringLiteral("c647")) > 0)
                        r.C01 = num(rs, QStringLiteral("c647"));
                }
                ModSQL::CierraRs(rs);
            }
        }
        // Nothing to take the quota from: the return is left at 0, said.
        if (!sinTabla.isEmpty())
            aviso(empresa, QStringLiteral(" sin %1 del modelo 200 (%2) en la base de datos de modelos, el modelo queda a cero; "
                                          "deberá imputar las cantidades manualmente")
                               .arg(sinTabla.size() == 1 ? QStringLiteral("la tabla") : QStringLiteral("las tablas"),
                                    sinTabla.join(QStringLiteral(" y "))));
        else if (!con200)
            aviso(empresa, QStringLiteral(" sin datos del modelo 200 del ejercicio %1, el modelo queda a cero; deberá imputar las "
                                          "cantidades manualmente")
                               .arg(ano200));
    } else if (ModSQL::ExisteBaseDatos(QStringLiteral("qvcon") + QString::number(empresa), v.ConnModelos)) {
        // Comes before the sums, which read the ledger through ConnEmpresa.
        Mmain::ConexionApp(empresa);
        if (!LeeMascara(empresa, r)) {
            // The company's own settings of last year say which of the two it is.
            const bool revisar = ModSQL::ExisteRegistro(
                QStringLiteral("SELECT emp_m202 FROM mascarasimpresos15 m INNER JOIN empconta e ON m.emp_cod = e.emp_cod "
                               "WHERE e.apli = 'C' AND m.emp_cod = ? AND m.ejer = ? AND m.tip = 2 AND e.emp_m202 = 'C' "
                               "AND m.gravamen = '3'"),
                {qint64(empresa), ano - 1}, v.ConnOrigen);
            aviso(empresa, revisar ? QStringLiteral(" Revise modalidad en datos de la empresa y tipo de gravamen en la máscara del modelo.")
                                   : QStringLiteral(" No se pudo generar el modelo. Máscara del modelo 202 sin configurar."));
            // Nothing made: the deletion of the stored returns goes with the company's transaction.
            throw ComunMod::EmpresaRechazada{};
        }
        // Default masks for settings that leave one blank: groups 7 and 6 of the Spanish chart of
        // accounts for income and expenses, and account 473 for withholdings.
        if (g.ingresos.isEmpty())
            g.ingresos = QStringLiteral("7");
        if (g.gastos.isEmpty())
            g.gastos = QStringLiteral("6");
        if (g.retenciones.isEmpty())
            g.retenciones = QStringLiteral("473");
        // Income is taken as credit minus debit and expenses as debit minus credit, so the
        // difference is the result up to the closing date: 50000 - 30000 gives 20000, and a loss
        // comes out negative.
        r.C04 = SumaCuentas(g.ingresos, false, fin) - SumaCuentas(g.gastos, true, fin);
        r.C15 = SumaCuentas(g.retenciones, true, fin);
        // The first period has no earlier payments, so C18 stays at 0.
        if (periodo > 1)
            PagosAnteriores(r, empresa, periodo);
        // The two requests exclude each other: a cooperative gets the first, and the special-rate
        // one is for modality "C" with entity type 0 or 2 and rate code 0, 1 or 4.
        if (r.TipEnt == QLatin1String("1"))
            aviso(empresa, QStringLiteral(" deberá imputar los resultados cooperativos"));
        else if (r.M202 == QLatin1String("C") && (r.TipEnt == QLatin1String("0") || r.TipEnt == QLatin1String("2"))
                 && (r.Gravamen == QLatin1String("0") || r.Gravamen == QLatin1String("1") || r.Gravamen == QLatin1String("4")))
            aviso(empresa, QStringLiteral(" deberá imputar los resultados a tipo especial"));
    }
    bool hay = false;
    // The code itself isn't stored in the return; it is checked now because the file of the 202
    // looks it up again later. Neither warning prevents the save.
    const QString cnae = CnaePrincipal(empresa, hay);
    if (!hay)
        aviso(empresa, QStringLiteral(" Revise CNAE 2009, al menos debe de haber una actividad con las casillas 'Principal' y "
                                      "'Activa' Marcadas."));
    else if (cnae.trimmed().isEmpty())
        aviso(empresa, QStringLiteral(" Revise CNAE 2009, la actividad principal no tiene código CNAE."));
    // With Anadir set this inserts the row, and the boxes are computed in the same call from the
    // figures gathered above.
    r.GrabarMod(false);
}

namespace {

// The companies of the range that make the 202 but are left out of the period for
// their dates, each named with the date that leaves it out.
void NombraFueraDeFechas(const PeticionGeneracion &p)
{
    // The reason's first letter is lowered because the text continues the sentence opened by the
    // company number.
    for (const auto &[emp, fecha] : AltaBaja::FechaQueDejaFuera(kModelo, p))
        aviso(emp, QLatin1Char(' ') + fecha.left(1).toLower() + fecha.mid(1)
                       + QStringLiteral(": no se genera el modelo del período %1P.").arg(p.periodo));
}

}

// Runs the whole generation and returns what EjecutaGeneracion answers. The order at the start
// matters: state and file are cleared first, then the companies left out are named, so their lines
// belong to this run.
bool GeneraModelo202(const PeticionGeneracion &peticion)
{
    g = Estado{};
    ComunI::IniciaFichero(FicheroAvisos(), kModelo);
    PeticionGeneracion p = peticion;
    // Works on a copy of the request, with the period forced into 1 to 3: a 0 becomes 1 and a 4
    // becomes 3. The steps below read p, not the caller's request.
    p.periodo = std::clamp(peticion.periodo, 1, 3);
    NombraFueraDeFechas(p);
    ComunMod::PasosGeneracion m;
    m.modelo = kModelo;
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo 202 en el rango seleccionado");
    m.estiloSinEmpresas = ComunI::vbOKOnly;
    m.progreso = QStringLiteral("Generando 202 Empresa: %1");
    m.mensu = QStringLiteral("T");
    // Created after the lines about companies out of date, so the file already holds them when the
    // mark is made.
    ComunI::MarcaFichero avisos(FicheroAvisos());
    m.genera = [&](const Recordset &empresas, long emp) {
        // Must precede GeneraEmpresa, which may add warnings: the mark has to know first whether
        // this company is being tried again.
        avisos.intento(ComunMod::EsReintento());
        GeneraEmpresa(emp, p.periodo, p.hastaFecha, texto(empresas, QStringLiteral("Emp_Cif")),
                      int(num(empresas, QStringLiteral("Ndir"))), texto(empresas, QStringLiteral("emp_m202")));
        return true;
    };
    // Shows the file if at least one warning was written, including those about companies left out
    // for their dates.
    m.alFinal = [] {
        if (g.avisos)
            ComunI::MuestraAvisos(FicheroAvisos(), kModelo);
    };
    return ComunMod::EjecutaGeneracion(p, m);
}

}
