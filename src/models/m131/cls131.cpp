/*
 * Loads, calculates and saves one instalment row of model 131. DatosPeriodo fills the fields from
 * the table and passes them to the editor; RecuperaValores takes them back from the editor, and
 * CalculaModelo derives the remaining boxes from the entered ones. Some deductions depend on other
 * tables and on earlier quarters, so a calculation also runs queries. In listing work
 * CuantosJuntos must come first, because Varias decides which table the earlier quarters are read
 * from, and RdtoNegAnt must come before CalculaModelo, which limits the C11 it leaves.
 */
#include "models/m131/cls131.h"

#include "bridge/sentencia.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace {

// The rates are fractions, so 0.02 takes 2 from each 100.
constexpr double kTipo = 0.02, kFactorCeuta = 0.4, kTopeMinoracion = 100, kTipoViviendaModulos = 0.005,
                 kTipoVivienda = 0.02, kLimiteVivienda = 660.14;

double R(double v) { return QvaRCom::Redondea(v, 2); }
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }
// Builds a column name for a quarter, such as p2t from "p", 2 and "t". The name goes into the SQL
// as text, so the quarter is held within 1 to 4.
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}
// Qt binds a null QString as SQL NULL; this turns it into an empty text instead.
QString textoLigable(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

}

Cls131::Cls131(const Edition &edicion) : PagoFraccionado(QStringLiteral("131"), edicion) {}

QString &Cls131::Iae(int i)
{
    QString *v[] = {&Iae1, &Iae2, &Iae3, &Iae4, &Iae5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Cuo(int i)
{
    double *v[] = {&Cuo1, &Cuo2, &Cuo3, &Cuo4, &Cuo5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Porc(int i)
{
    double *v[] = {&Porc1, &Porc2, &Porc3, &Porc4, &Porc5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Rdo(int i)
{
    double *v[] = {&Rdo1, &Rdo2, &Rdo3, &Rdo4, &Rdo5};
    return *v[qBound(1, i, 5) - 1];
}

void Cls131::GrabarMod(bool DesdeFormulario)
{
    // An update saves the record's own fields: the editor has copied its window into them.
    GrabaCampos(tabla(), CamposMod131(), edicion_, QStringLiteral("N"), [&] {
        // Both branches end in CalculaModelo. Only a new row entered in the window is read from
        // the controls here.
        if (Anadir && DesdeFormulario)
            RecuperaValores(true);
        else
            CalculaModelo();
    });
}

bool Cls131::DatosPeriodo(long emp, int per, const QString &DniComu, int ndirComu, bool listar)
{
    Sentencia q;
    q << QStringLiteral("SELECT * FROM mod131 WHERE emp = ") << ligado(qint64(emp)) << QStringLiteral(" AND ano = ")
      << ligado(edicion_.ano()) << QStringLiteral(" AND apli = ") << ligado(apli());
    // Without a co-owner's NIF the query is not narrowed to a share.
    if (!DniComu.isEmpty())
        q << QStringLiteral(" AND dni = ") << ligado(DniComu) << QStringLiteral(" AND ndni = ") << ligado(ndirComu);
    q << QStringLiteral(" AND per = ") << ligado(per);
    Recordset rs;
    if (!AbreFila(q, emp, per, listar, rs))
        return false;
    CargaCampos(CamposMod131(), rs, edicion_);
    ModSQL::CierraRs(rs);
    // A listing has no window to fill.
    if (!Listar)
        AsignaValores();
    return true;
}

void Cls131::AsignaValores()
{
    if (Editor)
        TablaCampo::AsignaCampos(*this, CamposMod131(), *Editor);
}

// Reads the window first, then calculates, and writes back only when asked. Without an editor it
// works on the fields as they stand.
void Cls131::RecuperaValores(bool Calculo)
{
    if (Editor)
        TablaCampo::RecuperaCampos(*this, CamposMod131(), *Editor);
    CalculaModelo();
    if (Calculo)
        AsignaValores();
}

// Works from the activity lines and from C03, C05, C08, C11 and C14, which must be set beforehand.
// The order matters, as each deduction is limited by what the earlier ones leave.
void Cls131::CalculaModelo()
{
    // A negative result is set to zero in the line itself, so the stored line changes too, not
    // just the total.
    for (int i = 1; i <= 5; ++i)
        if (Rdo(i) < 0)
            Rdo(i) = 0;
    C01 = Cuo1 + Cuo2 + Cuo3 + Cuo4 + Cuo5;
    C02 = Rdo1 + Rdo2 + Rdo3 + Rdo4 + Rdo5;
    C04 = R(C03 * kTipo);
    C06 = R(C05 * kTipo);
    // Applied to the amount already rounded: a C03 of 5000 gives 100 and then 40.
    if (EnCeutaMelilla()) {
        C04 = R(C04 * kFactorCeuta);
        C06 = R(C06 * kFactorCeuta);
    }
    C07 = C02 + C04 + C06;
    // "S" is the starting value, and Art80Anterior replaces it when an earlier summary exists.
    // Only "N" cancels the reduction; other values have it worked out again.
    AplicaArt80 = QStringLiteral("S");
    Art80Anterior();
    if (AplicaArt80 == QLatin1String("N"))
        C09 = 0;
    else
        MinoracionArt80();
    if (C09 > kTopeMinoracion)
        C09 = kTopeMinoracion;
    // With C07 at 400, C08 at 50 and C09 at 100, this gives 250. A C11 of 300 would then be cut to
    // 250, and dif would be 0, leaving no room for C12.
    C10 = C07 - C08 - C09;
    if (C10 > 0) {
        if (C11 > C10)
            C11 = C10;
    } else {
        C11 = 0;
    }
    C12 = 0;
    const double dif = R(C10 - C11);
    // The housing deduction needs a remaining amount and at least one of the three bases at zero.
    if (dif > 0 && (C01 == 0 || C03 == 0 || C05 == 0)) {
        CompruebaVivienda();
        if (PagViv != QLatin1String("N")) {
            LimViv = kLimiteVivienda;
            if (PagViv == QLatin1String("S") || PagViv == QLatin1String("T")) {
                // The first base with an amount decides, and they are not added together: a C01 of
                // 10000 gives 50 even when C03 also has a value.
                if (C01 > 0)
                    C12 = R(C01 * kTipoViviendaModulos);
                else if (C03 > 0)
                    C12 = R(C03 * kTipoVivienda);
            } else if (PagViv == QLatin1String("A") || PagViv == QLatin1String("B")) {
                if (C05 > 0)
                    C12 = R(C05 * kTipoVivienda);
            }
            // What earlier quarters already deducted counts against the limit, and a negative
            // remainder becomes zero.
            C12 = DentroDelLimite(C12, ViviendaAnteriores());
            if (C12 < 0)
                C12 = 0;
        }
        if (C12 > dif)
            C12 = dif;
    }
    if (C12 > LimViv)
        C12 = LimViv;
    // Without a positive C10 both deductions are zero, so a negative amount passes through to C13
    // and Ingre.
    C13 = C10 - C11 - C12;
    Ingre = C13 - C14;
}

void Cls131::RdtoNegAnt()
{
    // Only the extra conditions are built here; each begins with AND because it continues a WHERE.
    Sentencia q;
    if (Listar) {
        q << QStringLiteral(" AND (cif = ") << ligado(Nif()) << QStringLiteral(" OR dni = ") << ligado(Nif()) << QStringLiteral(")");
    } else {
        q << QStringLiteral(" AND emp = ") << ligado(Emp);
        if (!CifComu.isEmpty())
            q << QStringLiteral(" AND dni = ") << ligado(CifComu) << QStringLiteral(" AND ndni = ") << ligado(NdirComu.trimmed().toInt());
    }
    C11 = NegativosAnteriores(Varias && Listar ? tablaResumen() : tabla(), QStringLiteral("c11"), q);
}

void Cls131::GraTotLis(const QString &Dni)
{
    GrabaResumen(Dni, {{QStringLiteral("cif"), textoLigable(Cif)},
                       {QStringLiteral("ingre"), Ingre},
                       {QStringLiteral("c02"), C02},
                       {QStringLiteral("c11"), C11},
                       {QStringLiteral("c12"), C12},
                       {QStringLiteral("dni"), textoLigable(Nif())},
                       {QStringLiteral("apl80"), textoLigable(AplicaArt80)}});
}

// Counts the quarter's rows where the NIF appears as company or as co-owner. Two or more set
// Varias.
void Cls131::CuantosJuntos(const QString &Dni)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(per) AS t FROM mod131 WHERE per = ? AND apli = 'O' AND ano = ? AND "
                                      "(cif = ? OR dni = ?)"),
                   {Per, edicion_.ano(), Dni, Dni}, conn());
    Varias = !rs.Eof() && numero(rs, QStringLiteral("t")) > 1;
    ModSQL::CierraRs(rs);
}

void Cls131::Art80Anterior()
{
    QString a;
    // An empty stored mark becomes "0", which CalculaModelo does not take for "N". Without an
    // earlier summary the field keeps its value.
    if (ResumenAnterior(QStringLiteral("apl80"), a))
        AplicaArt80 = a.isEmpty() ? QStringLiteral("0") : a;
}

namespace {

// Joins the taxpayer's own companies with the shares held in entities. Both column lists must
// match in number and order. UNION ALL keeps equal rows from the two halves, so two equal amounts
// both count; distintas removes repeats only inside each half.
Sentencia empresasYParticipaciones(const QString &colEmpresa, const QString &colParte, const QString &nif, int q, int ano,
                                   bool distintas)
{
    Sentencia s;
    s << QStringLiteral("SELECT ") << (distintas ? QStringLiteral("DISTINCT ") : QString()) << colEmpresa
      << QStringLiteral(" FROM empconta e INNER JOIN ramas r ON e.emp_cod = r.ram_emp "
                        "INNER JOIN empart80 a ON a.apli = e.apli AND a.cod = e.emp_cod WHERE r.ram_131 <> 'N' AND r.ejer = ")
      << ligado(ano) << QStringLiteral(" AND e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
      << QStringLiteral(" AND a.ejer = ") << ligado(ano) << QStringLiteral(" UNION ALL SELECT ")
      << (distintas ? QStringLiteral("DISTINCT ") : QString()) << colParte
      << QStringLiteral(" FROM comuneros c INNER JOIN partcomu p ON c.com_emp = p.emp AND c.com_cod = p.cod "
                        "AND c.apli = p.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.com_131 = 'S' AND c.apli = ") << ligado(apli()) << QStringLiteral(" AND p.")
      << col("p", q, "t") << QStringLiteral(" <> 0 AND p.ejer = ") << ligado(ano);
    return s;
}

}

void Cls131::MinoracionArt80()
{
    // For quarter 2 the columns are a.e4002t and p.c4002t, both returned as impor.
    C09 = MinimoArt80(empresasYParticipaciones(QStringLiteral("a.") + col("e400", Per, "t") + QStringLiteral(" AS impor"),
                                               QStringLiteral("p.") + col("c400", Per, "t") + QStringLiteral(" AS impor"),
                                               Nif(), Per, edicion_.ano(), false));
}

void Cls131::CompruebaVivienda()
{
    // A company of its own has no co-owner code, so 0 fills that column and keeps the halves
    // aligned.
    CompruebaViviendaDe(empresasYParticipaciones(QStringLiteral("a.hip AS hip, e.emp_cod AS emp, 0 AS codcom"),
                                                 QStringLiteral("p.hip AS hip, c.com_emp AS emp, c.com_cod AS codcom"), Nif(),
                                                 Per, edicion_.ano(), true));
}

double Cls131::ViviendaAnteriores()
{
    Sentencia q;
    if (Varias) {
        q << QStringLiteral("SELECT SUM(c12) AS s FROM mod131res WHERE per < ") << ligado(Per) << QStringLiteral(" AND ano = ")
          << ligado(edicion_.ano()) << QStringLiteral(" AND (cif = ") << ligado(Nif()) << QStringLiteral(" OR dni = ")
          << ligado(Nif()) << QStringLiteral(")");
    } else {
        q << QStringLiteral("SELECT SUM(c12) AS s FROM mod131 WHERE emp = ") << ligado(Emp) << QStringLiteral(" AND per < ")
          << ligado(Per) << QStringLiteral(" AND ano = ") << ligado(edicion_.ano());
        if (!CifComu.isEmpty())
            q << QStringLiteral(" AND dni = ") << ligado(CifComu) << QStringLiteral(" AND ndni = ")
              << ligado(NdirComu.trimmed().toInt());
    }
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, conn());
    // SUM over no rows gives null, read here as 0, which is the case in the first quarter.
    const double s = rs.Eof() ? 0 : numero(rs, QStringLiteral("s"));
    ModSQL::CierraRs(rs);
    return s;
}
