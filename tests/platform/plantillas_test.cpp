// Every template of the program's report folder, rendered with the formulas,
// parameters and row fields its caller in the program passes: a template that
// names a formula or field its caller does not give (or refuses one it is given)
// fails here rather than in front of the user.

#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"

#include "catalogue/listado_estados.h"
#include "catalogue/relacion_nrc.h"
#include "catalogue/relacion_papel.h"
#include "data/recordset.h"
#include "reports/resumen111.h"
#include "reports/resumen_anual.h"
#include "platform/datosprograma.h"
#include "reporting/listasinforme.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One call of a report, reduced to what it leaves in the shared lists and the columns of its rows.
// Order counts in formulas and parametros, which are stored by position, while lista is added by
// name. A marca that starts with "@" means a formula and not a row field.
struct CasoPlantilla {
    const char *plantilla;          // the caller's name
    QStringList formulas;           // ParamFormulas 1, 2 ... as the caller fills them
    QStringList lista;              // FormulasInforme, as the caller adds them
    QStringList parametros;         // ParamInforme 1, 2 ... (texts)
    QStringList campos;             // the caller's row fields; empty: the template's own source
    const char *marca;              // field (or formula) whose value must come out
};

// Field lists used by more than one case are kept here, so that those cases cannot drift apart.
const QStringList kBorrador{"Declarante", "Nif", "NomEmp", "Banco", "Casilla", "Concepto", "Importe"};
const QStringList kCertificado{"cert", "emp", "pernif", "matri", "orden", "concepto", "i1", "i2", "i3", "i4", "i5", "pct"};
const QStringList kEstados{"Cod", "Cif", "Clave", "Nombre", "Dhc", "Banco", "Cuenta", "Base", "Importe", "Estado"};
const QStringList kFormulasEstados{"desglose", "emp1", "emp2", "mode", "Trimestre", "trinom"};
// Parameters are matched by position, so the entry holding a single blank must stay; removing it
// would move every later value one place.
const QStringList kResumenAnual{"1", "9999", " ", "2025", "C", "G", "1"};
const QStringList kPapel{"cif", "ingreso", "nomemp", "banco", "ofic", "cta", "modelo", "empcod", "per", "nompres",
                         "telpres"};
const QStringList kCarta{"carta", "asunto", "texto", "imp1t", "imp2t", "imp3t", "imp4t", "total"};

// Builds the names by group, then column, then line: List10 to List18, List20 to List28, TotLis1,
// TotLis2, and the same for Mod and Dif. That makes 2 + 3 * (18 + 2) = 62 names.
QStringList retenciones111()
{
    QStringList l{"NomEmp", "Periodo"};
    const char *grupos[3] = {"List", "Mod", "Dif"};
    const char *totales[3] = {"TotLis", "TotMod", "TotDif"};
    for (int g = 0; g < 3; ++g) {
        for (int c = 1; c <= 2; ++c)
            for (int i = 0; i < 9; ++i)
                l << QString::fromLatin1(grupos[g]) + QString::number(c) + QString::number(i);
        for (int c = 1; c <= 2; ++c)
            l << QString::fromLatin1(totales[g]) + QString::number(c);
    }
    return l;
}

const CasoPlantilla kCasos[] = {
    {"bor1112012.rpt", {"Periodo", "Modelo"}, {}, {}, kBorrador, "Concepto"},
    {"bor1152012.rpt", {"Periodo", "Modelo"}, {}, {}, kBorrador, "Concepto"},
    {"bor1232012.rpt", {"Periodo", "Modelo"}, {}, {}, kBorrador, "Concepto"},
    {"bor1302011.rpt", {"Periodo", "Empresa"}, {}, {}, {"Nif", "NomEmp", "Casilla", "Concepto", "Importe"}, "Concepto"},
    {"bor1312015.rpt", {"Periodo", "Modelo"}, {}, {}, {"Nif", "NomEmp", "Banco", "Casilla", "Concepto", "Importe"},
     "Concepto"},
    {"CerRet18009.rpt", {}, {}, {"1", "9999", "C", "G", "N", "180", "2025", "31/01/2026", "01/01/2025", "31/12/2025"},
     kCertificado, "concepto"},
    {"CerRet19017.rpt", {}, {}, {"1", "9999", "C", "G", "N", "190", "2025", "31/01/2026", "N"}, kCertificado, "concepto"},
    {"CerRet19317.rpt", {}, {}, {"1", "9999", "C", "G", "N", "193", "2025", "31/01/2026"}, kCertificado, "concepto"},
    {"latribren16.Rpt", {"Usu"}, {}, {},
     {"ano", "nifemp", "nomemp", "diremp", "munemp", "cposemp", "provemp", "numemp", "nifcom", "nomcom", "dircom",
      "nifces", "clave", "subcla", "pais", "porcen", "ndiascom", "pparcom", "ing", "gtos", "ratrib", "reduc", "refcat"},
     "nomcom"},
    {"lc10193S.rpt", {}, {}, kResumenAnual,
     {"emp", "nifdec", "nif", "nombre", "clave", "subclave", "importe", "base", "porcentaje", "retencion", "reduccion",
      "tipo", "ejedev"},
     "nombre"},
    {"LC110S.rpt", {"REmp", "Rtri", "modelo"}, {}, {},
     {"Cod", "Empresa", "Nif", "Clave", "Perceptores", "Importe", "Retenciones"}, "Empresa"},
    {"lc12190S.rpt", {}, {}, kResumenAnual,
     {"emp", "nifdec", "nif", "nombre", "clave", "subclave", "dineraria", "retencion", "especie", "ingcuenta",
      "repercutido", "ejedev"},
     "nombre"},
    {"lc14180S.rpt", {}, {}, kResumenAnual,
     {"emp", "nifdec", "nif", "nombre", "clave", "base", "porcentaje", "retencion", "refcat"}, "nombre"},
    {"lc14347S.rpt", {}, {}, kResumenAnual,
     {"emp", "nifdec", "nif", "nombre", "clave", "importe", "imp1t", "imp2t", "imp3t", "imp4t", "metalico", "inmuebles",
      "arrendamiento", "caja"},
     "nombre"},
    {"lCarta347Externo.rpt", {"Cabe", "Fecha"}, {}, {}, kCarta, "texto"},
    {"lCarta347S18.rpt", {"Cabe", "Fecha"}, {}, {}, kCarta, "texto"},
    {"LCompIva3032018.rpt", {"NomEmp", "Periodo", "ResBase", "ResCuo", "ModB", "ModC", "DifB", "DifC", "ResBaseD", "ResCuoD"},
     {"ModBD", "ModCD", "DifBD", "DifCD"}, {}, {}, "@NomEmp"},
    {"lcompmodS10.rpt", kFormulasEstados, {}, {}, kEstados, "Nombre"},
    {"lcompmodS10.rpt", kFormulasEstados + QStringList{"Cla"}, {}, {}, kEstados, "Nombre"},
    {"lcompmodS13Anu.rpt", kFormulasEstados, {}, {}, kEstados + QStringList{"NumDeclarados"}, "Nombre"},
    {"LCompRet111.rpt", {}, retenciones111(), {}, {"concepto", "lista1", "lista2", "mod1", "mod2", "dif1", "dif2"},
     "concepto"},
    {"LCompRetMod.rpt", {},
     {"NomEmp", "Periodo", "List10", "List11", "Mod10", "Mod11", "Dif10", "Dif11", "Modelo"}, {},
     {"concepto", "lista", "modelos", "dif"}, "concepto"},
    {"LModRetencion.rpt", {}, {"Modelo", "NomEmp", "Periodo", "Estado"}, {}, {"casilla", "concepto", "importe"},
     "concepto"},
    {"LPagFrac13.rpt", {"Comprobacion", "Modelo", "Negativos"}, {}, {},
     {"Emp", "cif", "nomemp", "dnicom", "nomdec", "t1", "t2", "t3", "t4", "tt"}, "nomdec"},
    {"LPendientes.rpt", {"REmp", "Rtri", "Titulo", "ModPag"}, {}, {}, {"emp", "denom", "modelo"}, "denom"},
    {"LRelModEmpS18.rpt", {}, {"Ano"}, {},
     {"cif", "ingreso", "nomemp", "banco", "modelo", "EmpCod", "EmpOrden", "per", "Anagrama", "NomPres", "TelPres"}, "nomemp"},
    {"LRelModImpDesEntS.rpt", {"Periodo", "Colimp"}, {}, {}, kPapel, "nomemp"},
    {"LRelModImpS.rpt", {"Periodo", "Colimp"}, {}, {}, kPapel, "nomemp"},
    {"LRelNif347.rpt", {}, {}, {},
     {"orden", "lin", "nifdec", "nomdec", "teldec", "movildec", "emaildec", "emp", "apli", "cifemp", "nomemp", "razemp",
      "perconemp", "telemp", "emailemp", "tipo", "descla", "concepto", "imp1t", "imp2t", "imp3t", "imp4t", "total",
      "impmet", "ejeim"},
     "concepto"},
    {"lRes202.rpt", kFormulasEstados, {}, {},
     {"Cod", "Cif", "Clave", "Nombre", "Estado", "Tipo", "BasePagFrac", "Resto", "PorcPagFrac", "PorcResto",
      "Resultado", "AIngresar", "IngPer1", "IngPer2", "IngPer3"},
     "Nombre"},
    {"LstCompEfect.rpt", {"Empresa", "Fecha"}, {}, {"43000000", "43999999", "", "", "", "2025", "5", "C"},
     {"nif", "titulo", "ejerefect", "dia_fecha", "dia_asien", "dia_cuent", "importe", "total"}, "titulo"},
};

// GoogleTest finds this overload by argument type and prints the template name for a case; without
// it, it would dump the raw bytes of the struct.
void PrintTo(const CasoPlantilla &c, std::ostream *os) { *os << c.plantilla; }

// Test names must be unique and may hold only letters, digits and underscores, so the extension is
// cut and the index added. The two lcompmodS10.rpt rows become lcompmodS10_17 and lcompmodS10_18.
std::string nombreCaso(const ::testing::TestParamInfo<CasoPlantilla> &i)
{
    const QString n = QString::fromLatin1(i.param.plantilla).section(QLatin1Char('.'), 0, 0);
    return (n + QLatin1Char('_') + QString::number(i.index)).toStdString();
}

// The value a formula or field is given: its own name, so that each one can be found.
QString valorDe(const QString &nombre) { return QStringLiteral("Valor") + nombre; }

class PlantillasConSusLlamadores : public ::testing::TestWithParam<CasoPlantilla> {
protected:
    // The lists are shared by the whole program, so they are emptied before and after each case. A
    // formula left by one case could otherwise hide that the next caller does not give it.
    void SetUp() override { DatosPrograma::EstableceCarpeta(QString()); Mmain::Informes().vacia(); }
    void TearDown() override { Mmain::Informes().vacia(); }
};

// Renders the template with the lists as they stand and one row of the fields:
// text for the marked one (its value is its name), a number for the others.
void compruebaInforme(const QString &plantilla, const QStringList &campos, const QString &marca)
{
    // Adds the template name to each failure below, which is the only way to tell the templates
    // apart when this runs in a loop.
    SCOPED_TRACE(plantilla.toStdString());
    ASSERT_FALSE(MICristal::RutaPlantilla(plantilla).isEmpty());
    Recordset rs;
    QVector<int> tipos;
    QVector<QVariant> fila;
    for (const QString &f : campos) {
        // Ignores case, but the value is built from the field's own spelling and searched with
        // that of the mark. The two must therefore be written alike, or the search below finds
        // nothing.
        const bool texto = f.compare(marca, Qt::CaseInsensitive) == 0;
        // One type and one value go in per field, in step with the names; the three lists must
        // keep the same length and order.
        tipos << (texto ? QMetaType::QString : QMetaType::Double);
        fila << (texto ? QVariant(valorDe(f)) : QVariant(1234.5));
    }
    if (!campos.isEmpty())
        rs.abre(campos, tipos, {fila});

    // Declared outside the try block because the PDF export further down uses the same prepared
    // report.
    std::shared_ptr<Informe> inf;
    QString texto;
    try {
        // With no fields a null pointer is passed and not the unopened recordset. Both this call
        // and the rendering stay inside the try, so an ErrorInforme from either is reported with
        // its description.
        inf = MICristal::PreparaInforme(QString(), plantilla, QString(), campos.isEmpty() ? nullptr : &rs);
        texto = inf->htmlCompleto();
    } catch (const ErrorInforme &e) {
        // FAIL also returns, so the code below never sees an empty report pointer.
        FAIL() << e.descripcion.toStdString();
    }
    // The "@" marks a formula only in the table, and its value was built without it: "@NomEmp" is
    // searched as "ValorNomEmp".
    const QString buscado = valorDe(marca.startsWith(QLatin1Char('@')) ? marca.mid(1) : marca);
    EXPECT_TRUE(texto.contains(buscado)) << "sin " << buscado.toStdString();

    // And on paper: the PDF holds the value too.
    QTemporaryDir dir;
    // The folder and the PDF in it are deleted when the function ends, so the text must be
    // extracted before that.
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    ASSERT_NO_THROW(inf->exportaPdf(pdf));
    QProcess p;
    // Needs the external pdftotext program on the path; the "-" makes it write the text to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // False if the program could not be started or ran longer than 30 seconds, so a machine
    // without it fails here and not with a misleading missing value.
    ASSERT_TRUE(p.waitForFinished(30000));
    // Text taken from a PDF may be broken by spaces or line ends. Turning all white space into
    // blanks and then dropping them makes "Valor Nombre" match "ValorNombre"; it works because the
    // searched values hold no blanks.
    const QString enPapel = QString::fromUtf8(p.readAllStandardOutput()).simplified().remove(QLatin1Char(' '));
    EXPECT_TRUE(enPapel.contains(buscado)) << "sin " << buscado.toStdString() << " en el PDF";
}

TEST_P(PlantillasConSusLlamadores, SeImprimeConLoQueDaSuLlamador)
{
    const CasoPlantilla &c = GetParam();
    ListasInforme &l = Mmain::Informes();
    // The list counts from 0 but the callers' entries from 1, hence k + 1: the first formula of a
    // case goes to entry 1.
    for (int k = 0; k < c.formulas.size(); ++k)
        l.ParamFormulas[k + 1] = FormulaInforme{c.formulas.at(k), Valor(valorDe(c.formulas.at(k)))};
    for (const QString &f : c.lista)
        l.anadeFormula(f, Valor(valorDe(f)));
    // Parameters keep their literal texts and do not get a made-up "Valor..." text as the formulas
    // do, because here the case lists values and not names.
    for (int k = 0; k < c.parametros.size(); ++k)
        l.ParamInforme[k + 1] = ParametroInforme{0, Valor(c.parametros.at(k))};
    compruebaInforme(QString::fromLatin1(c.plantilla), c.campos, QString::fromLatin1(c.marca));
}

// One test per row of the table, so a broken template fails under its own name without stopping
// the others.
INSTANTIATE_TEST_SUITE_P(Carpeta, PlantillasConSusLlamadores, ::testing::ValuesIn(kCasos), nombreCaso);

// The same through the callers' own functions that fill the lists, so that a
// caller that changes what it passes is caught without this table changing.
TEST(PlantillasConSusLlamadores_, LasFormulasDeLasFuncionesDeLosLlamadores)
{
    DatosPrograma::EstableceCarpeta(QString());
    // Only the row fields and the mark are fixed here. The formulas, the parameters and the
    // template name come from the caller's code at run time.
    struct Caso {
        // Has a side effect on the shared lists, so it must run after they are emptied and before
        // the report is rendered.
        std::function<QString()> prepara;   // fills the lists; the template
        QStringList campos;
        const char *marca;
    };
    const QList<Caso> casos{
        {[] {
             OpcionesEstados o;
             o.periodo = 1;
             ListadoEstados::Formulas(o, 1, 9999);
             return ListadoEstados::Plantilla(o);
         },
         kEstados, "Nombre"},
        {[] {
             // The summary option leads to other row columns than the plain listing: the fifteen
             // fields that the lRes202.rpt case uses, and not kEstados.
             OpcionesEstados o;
             o.resumen = true;
             ListadoEstados::Formulas(o, 1, 9999);
             return ListadoEstados::Plantilla(o);
         },
         {"Cod", "Cif", "Clave", "Nombre", "Estado", "Tipo", "BasePagFrac", "Resto", "PorcPagFrac", "PorcResto",
          "Resultado", "AIngresar", "IngPer1", "IngPer2", "IngPer3"},
         "Nombre"},
        {[] {
             RelacionNrc::Formulas();
             return RelacionNrc::kPlantilla;
         },
         {"cif", "ingreso", "nomemp", "banco", "modelo", "EmpCod", "EmpOrden", "per", "Anagrama", "NomPres", "TelPres"}, "nomemp"},
        {[] {
             // A fixed date is passed so that the initial values do not change with the day on
             // which the test runs.
             OpcionesPapel o = RelacionPapel::ValoresIniciales(QDate(2025, 4, 20));
             RelacionPapel::Formulas(o);
             return RelacionPapel::Plantilla(o);
         },
         kPapel, "nomemp"},
        {[] {
             OpcionesPapel o = RelacionPapel::ValoresIniciales(QDate(2025, 4, 20));
             // The same caller with both switches off, to cover the other formulas and template
             // that its options can lead to; the row fields stay the same.
             o.desgloseEntidades = false;
             o.columnaImporte = false;
             RelacionPapel::Formulas(o);
             return RelacionPapel::Plantilla(o);
         },
         kPapel, "nomemp"},
        {[] {
             Resumen111::Opciones o;
             o.periodoInicial = o.periodoFinal = 1;
             Resumen111::Formulas(o);
             return Resumen111::kPlantilla;
         },
         {"Cod", "Empresa", "Nif", "Clave", "Perceptores", "Importe", "Retenciones"}, "Empresa"},
        {[] {
             Pendientes111::Opciones o;
             o.periodo = 1;
             o.titulo = QStringLiteral("Pendientes");
             Pendientes111::Formulas(o);
             return Pendientes111::kPlantilla;
         },
         {"emp", "denom", "modelo"}, "denom"},
        {[] {
             // This caller fills numbered parameters and not formulas, and the template is asked
             // for by model number, here 193.
             ResumenAnual::ParametrosInforme(ResumenAnual::Valores(QString(), QString(), QStringLiteral(" "), QStringLiteral("1")));
             return ResumenAnual::Plantilla(QStringLiteral("193"));
         },
         {"emp", "nifdec", "nif", "nombre", "clave", "subclave", "importe", "base", "porcentaje", "retencion",
          "reduccion", "tipo", "ejedev"},
         "nombre"},
    };
    for (const Caso &c : casos) {
        // Must come before prepara runs, or entries left by the previous caller would still be
        // there and could stand in for one that this caller no longer gives.
        Mmain::Informes().vacia();
        // The argument prepara() is evaluated before the function body starts, so the lists are
        // already filled when the template is rendered.
        compruebaInforme(c.prepara(), c.campos, QString::fromLatin1(c.marca));
    }
    Mmain::Informes().vacia();
}

// The instalment listing passes its rows and the NIF range as parameter 1 for the
// template's header; a template fed with the caller's rows still takes the
// parameters it declares.
TEST(PlantillasConSusLlamadores_, ParametrosDeUnaPlantillaConLasFilasDelLlamador)
{
    DatosPrograma::EstableceCarpeta(QString());
    ListasInforme &l = Mmain::Informes();
    // These plain tests have no SetUp that clears the lists, so each does it itself at the start
    // and at the end.
    l.vacia();
    // This exact text is what the HTML must contain later; the row data holds nothing like it, so
    // it can come only from the parameter.
    l.ParamInforme[1] = ParametroInforme{0, Valor(QStringLiteral("N.I.F. del 00000001R al 99999999R"))};
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Comprobacion"), Valor(QStringLiteral("S"))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Modelo"), Valor(QStringLiteral("130"))};
    l.ParamFormulas[3] = FormulaInforme{QStringLiteral("Negativos"), Valor(QStringLiteral("N"))};
    Recordset rs;
    // Names, types and values are three parallel lists of ten. A column added to one must be added
    // at the same place in the other two.
    rs.abre({QStringLiteral("Emp"), QStringLiteral("Cif"), QStringLiteral("NomEmp"), QStringLiteral("DniCom"),
             QStringLiteral("NomDec"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
             QStringLiteral("T4"), QStringLiteral("TT")},
            {QMetaType::Int, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString,
             QMetaType::Double, QMetaType::Double, QMetaType::Double, QMetaType::Double, QMetaType::Double},
            {{7, QStringLiteral("B12345674"), QStringLiteral("Alfa"), QStringLiteral("12345678Z"), QStringLiteral("Pérez"),
              100.0, 0.0, 0.0, 0.0, 100.0}});
    const QString texto = MICristal::PreparaInforme(QString(), QStringLiteral("LPagFrac13.rpt"), QString(), &rs)->htmlCompleto();
    EXPECT_TRUE(texto.contains(QStringLiteral("N.I.F. del 00000001R al 99999999R"))) << texto.toStdString();

    // A template with no parameters ignores the ones a caller leaves (the 131 draft keys its rows with entry 1).
    l.vacia();
    // The lists were emptied just before, so entry 1 is the only parameter here, and the template
    // for 131 must take it without complaint.
    l.ParamInforme[1] = ParametroInforme{0, Valor(QStringLiteral("EQUIPO1"))};
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(QStringLiteral("1 T"))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Modelo"), Valor(QStringLiteral("131"))};
    Recordset b;
    b.abre({QStringLiteral("Nif"), QStringLiteral("NomEmp"), QStringLiteral("Banco"), QStringLiteral("Casilla"),
            QStringLiteral("Concepto"), QStringLiteral("Importe")},
           {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString,
            QMetaType::Double},
           {{QStringLiteral("B12345674"), QStringLiteral("Alfa"), QString(), QStringLiteral("01"),
             QStringLiteral("Volumen de ingresos"), 50.0}});
    // Only the absence of an error is checked. Rendering is part of the expression because an
    // error could come up there as well as while preparing.
    EXPECT_NO_THROW(MICristal::PreparaInforme(QString(), QStringLiteral("bor1312015.rpt"), QString(), &b)->htmlCompleto());
    l.vacia();
}

// Every template of the folder has a row above: a new one gets its caller's row.
TEST(PlantillasConSusLlamadores_, CadaPlantillaDeLaCarpetaTieneSuCaso)
{
    DatosPrograma::EstableceCarpeta(QString());
    QStringList conCaso;
    // Each case name is resolved to the file it really loads, so the comparison is between file
    // names on both sides even though the callers write .rpt and the folder holds .json. A
    // template with two cases just appears twice.
    for (const CasoPlantilla &c : kCasos)
        conCaso << QFileInfo(MICristal::RutaPlantilla(QString::fromLatin1(c.plantilla))).fileName();
    const QDir carpeta(QDir(DatosPrograma::Carpeta()).filePath(QStringLiteral("informes")));
    const QStringList plantillas = carpeta.entryList({QStringLiteral("*.json")}, QDir::Files);
    // Without this check a missing or empty folder would leave the loop with nothing to compare,
    // and the test would pass.
    ASSERT_FALSE(plantillas.isEmpty());
    // The check does not stop at the first miss, so one run names every template that still lacks
    // a case.
    for (const QString &p : plantillas)
        EXPECT_TRUE(conCaso.contains(p)) << p.toStdString();
}

}
