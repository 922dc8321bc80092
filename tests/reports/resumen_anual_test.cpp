// The annual summaries: the keys offered per model, the seven values the
// procedure and the template receive, the names of each model's procedure and
// template, the run that stops at a missing script with its message, and the rows,
// totals, screen and print of each model's summary.

#include "common/entorno_comun.h"
#include "data/procedimientos.h"
#include "reporting/listasinforme.h"
#include "reports/resumen_anual.h"
#include "reports/win/frmresanu.h"
#include "ui/controls/txtletras.h"
#include "data/qvarcom.h"
#include "platform/datosprograma.h"
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include "ui/win/frmvistap.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Runs the annual summaries of models 180, 190, 193 and 347 on the database engines listed by
// BaseDatosPrueba::motores(). The first fixture checks names, keys and parameter values and needs
// no rows; ResumenAnualFilas loads returns into the model tables and compares what
// ResumenAnual::Ejecuta, the window and the report give back. Every test calls arranca first,
// because year, application and regime reach ResumenAnual::Valores from the program's shared state
// and not as arguments. That state, the data folder and the current user are global, so a test
// that changes the folder or the user sets it again afterwards.
class ResumenAnual_ : public EntornoComun {};

TEST_P(ResumenAnual_, ClavesValoresYScriptQueFalta)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    // mid(1) drops the entry for all keys, which comes first in the list. The rest is compared in
    // order: D stands before C, so sorting the keys would break this.
    EXPECT_EQ(ResumenAnual::Claves(QStringLiteral("193")).mid(1).join(QLatin1Char('|')),
              QStringLiteral("A.-Rdtos partic. fondos entidad|B.-Rdtos cesión terceros capitales|"
                             "D.-Rdtos cesión terceros capitales ent.vinculadas|C.-Otros Rdtos cap.mobiliario"));
    // The count includes the entry for all keys, so model 190 has twelve keys of its own.
    EXPECT_EQ(ResumenAnual::Claves(QStringLiteral("190")).size(), 13);
    // The number before the model differs between models: 14 for 180 and 347, 12 for 190, and 10
    // in the script name expected below for 193.
    EXPECT_EQ(ResumenAnual::Procedimiento(QStringLiteral("180")), QStringLiteral("SPLstRes14180"));
    EXPECT_EQ(ResumenAnual::Procedimiento(QStringLiteral("347")), QStringLiteral("SPLstRes14347"));
    EXPECT_EQ(ResumenAnual::Plantilla(QStringLiteral("190")), QStringLiteral("lc12190S.rpt"));
    // Positions count from 0 in the row of the summary. For 193 position 8 holds the percentage,
    // which makes no sense added up, so the list jumps from 7 to 9.
    EXPECT_EQ(ResumenAnual::ColumnasSuma(QStringLiteral("193")), QStringLiteral("6,7,9,10"));

    // Guion gathers the texts of the messages shown during the run, so the test can check both how
    // many there were and what they said.
    Guion g;
    FrmResAnu w;
    w.Modelo = QStringLiteral("193");
    // Emp 0 hands over no company, so the range has to come from the two boxes.
    w.Emp = 0;
    w.Carga();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Resumen Modelo 193"));
    EXPECT_EQ(w.CmbCla->currentText(), QStringLiteral(" .-Todas las claves"));
    // One box holds a space and the other nothing at all: both count as blank and must become the
    // ends of the full range, 1 and 9999.
    w.TEmpIni->setText(QStringLiteral(" "));
    w.TEmpFin->setText(QString());
    // Index 1 is the second order of the combo, and it reaches the procedure as "2".
    w.CmbOrden->setCurrentIndex(1);
    // An installed data folder without the model's script.
    QTemporaryDir sinScripts;
    // The data folder is shared by the whole process. It is set again straight after the run,
    // before the ASSERT below, which would leave the test early if it failed.
    DatosPrograma::EstableceCarpeta(sinScripts.path());
    w.EjecutaResumen(true, false);
    DatosPrograma::EstableceCarpeta(QString());
    // Every value goes as text, the regime of payroll, a blank for every key.
    const ListasInforme &l = Mmain::Informes();
    // The run that stops at the script has already filled ParamInforme, so the values can be read
    // afterwards. The parameters used are numbered from 1 to 7.
    QStringList v;
    for (int i = 1; i <= 7; ++i)
        v << l.ParamInforme[i].valor.aTexto();
    // In order: first company, last company, key, year, application, regime and order. The
    // procedure and the template take them by this position.
    EXPECT_EQ(v, (QStringList{"1", "9999", " ", "2021", "N", "A", "2"}));
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("NO existe el Scrip: LstRes10193.sql")));

    arranca(QStringLiteral("C"));
    // Combo texts are cut to their code: "B.-Ventas" goes as "B" and "1 - Nif" as "1". Outside
    // payroll the regime goes as "G", where the payroll run above sent "A".
    EXPECT_EQ(ResumenAnual::Valores(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("B.-Ventas"), QStringLiteral("1 - Nif")),
              (QStringList{"3", "3", "B", "2021", "C", "G", "1"}));
}

TEST_P(ResumenAnual_, ModeloInventadoSigueSuDescriptor)
{
    arranca(QStringLiteral("C"));
    // Only the descriptor is filled in, with no code written for the model, so whatever comes out
    // below is taken from these three fields.
    ModeloFiscal m;
    m.resumenAnual.prefijo = QStringLiteral("77");
    m.resumenAnual.claves = {QStringLiteral("X.-Primera"), QStringLiteral("Y.-Segunda")};
    m.resumenAnual.columnasSuma = QStringLiteral("3,4");
    const ModeloInventado propio(m);
    // A descriptor left empty shows the defaults: prefix 14, no key but the one for all, and no
    // columns to total.
    const ModeloInventado sinNada(ModeloFiscal{}, 1);
    const struct {
        QString codigo, prefijo;
        QStringList claves;
        QString columnas;
    } casos[] = {
        {propio.codigo(), QStringLiteral("77"), {" .-Todas las claves", "X.-Primera", "Y.-Segunda"}, QStringLiteral("3,4")},
        {sinNada.codigo(), QStringLiteral("14"), {" .-Todas las claves"}, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(ResumenAnual::Claves(c.codigo), c.claves);
        // The prefix goes between the fixed part and the code, so the first invented model gives
        // SPLstRes77 followed by its code.
        EXPECT_EQ(ResumenAnual::Procedimiento(c.codigo), QStringLiteral("SPLstRes") + c.prefijo + c.codigo);
        EXPECT_EQ(ResumenAnual::Plantilla(c.codigo), QStringLiteral("lc") + c.prefijo + c.codigo + QStringLiteral("S.rpt"));
        EXPECT_EQ(ResumenAnual::ColumnasSuma(c.codigo), c.columnas);

        // The window offers its keys and runs its procedure's script.
        Guion g;
        // The same descriptor must also reach the window. Emp is not set here, as the run stops at
        // the script before any company matters.
        FrmResAnu w;
        w.Modelo = c.codigo;
        w.Carga();
        QStringList ofrecidas;
        for (int i = 0; i < w.CmbCla->count(); ++i)
            ofrecidas << w.CmbCla->itemText(i);
        EXPECT_EQ(ofrecidas, c.claves);
        QTemporaryDir sinScripts;
        DatosPrograma::EstableceCarpeta(sinScripts.path());
        w.EjecutaResumen(true, false);
        DatosPrograma::EstableceCarpeta(QString());
        ASSERT_EQ(g.textos().size(), 1);
        // The script is named after the procedure without its "SP", so a prefix lost on the way
        // would show in this message.
        EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("NO existe el Scrip: LstRes") + c.prefijo + c.codigo
                                                  + QStringLiteral(".sql")));
    }
}

// Parameterised tests run only through an instantiation like this one: each TEST_P of the fixture
// is repeated per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Motores, ResumenAnual_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);


// The query viewer the summary's screen button opened.
FrmVistaP *vistaAbierta()
{
    // Null when no viewer exists; with several, the last one found wins. Hidden windows also count
    // as top-level widgets, so a test must delete its viewer before another one is looked for.
    FrmVistaP *vista = nullptr;
    for (QWidget *x : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<FrmVistaP *>(x))
            vista = c;
    return vista;
}

// Does nothing unless KARDO_CAPTURAS names a folder. The folder must already exist, and a picture
// that can't be saved does not fail the test.
void capturaVentana(QWidget *w, const QString &nombre)
{
    const QString d = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!d.isEmpty())
        w->grab().save(d + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// A small return per model: four parties of companies 1, 2 and 3 plus rows the
// summary leaves out (the company's own row, another year, another application).
// The j-th totalled column of a party holds its base times j + 1, so a total
// taken from the wrong column shows.
struct Parte {
    int emp;
    int cod;
    // Empty surnames are part of the data: ZAPATA has no second one and must come out as "ZAPATA
    // LUIS", with a single space between the words.
    const char *nif, *ape1, *ape2, *nom, *cla;
    double base;
};
// In company 1 the order by NIF (ZAPATA, MORA) is the reverse of the order by name (MORA, ZAPATA),
// so a summary that ignores the order is noticed. The bases differ so much that a total tells
// which parties went into it.
const Parte kPartes[] = {
    {1, 1, "22222222J", "MORA", "GIL", "ANA", "B", 500.50},
    {1, 2, "11111111H", "ZAPATA", "", "LUIS", "A", 1000},
    {2, 1, "33333333P", "ALBA SL", "", "", "A", 2000},
    {3, 1, "44444444A", "BOSQUE SA", "", "", "A", 7000},
};

// The stored columns behind the totalled positions, in order (347's last one,
// the rent, comes from the leased properties).
QStringList columnasTotales(const QString &m)
{
    // The order here must match that of ResumenAnual::ColumnasSuma, since index j links a stored
    // column with its totalled position. For 180, b180ertb goes with position 5 and b180ertc with
    // position 6.
    if (m == QLatin1String("180"))
        return {"b180ertb", "b180ertc"};
    if (m == QLatin1String("190"))
        return {"b190ertb", "b190ertc", "b190ertbe", "b190ertce", "b190ertcr"};
    if (m == QLatin1String("193"))
        return {"b193_imp", "b193_base", "b193_ret", "b193_red"};
    // Twelve columns for thirteen totalled positions: linea provides the thirteenth through
    // mod347arr.
    return {"b347_imp", "b347_imp1t", "b347_imp2t", "b347_imp3t", "b347_imp4t", "b347_impinm", "b347_impinm1t",
            "b347_impinm2t", "b347_impinm3t", "b347_impinm4t", "b347_impmet", "b347_impcritc"};
}

// Writes the returns straight into the model tables and reads the summaries back as plain lists,
// so that a whole result can be compared in one expectation.
class ResumenAnualFilas : public EntornoComun {
protected:
    // Inserts one party into the table of model m, first the columns the models share, then the
    // totalled ones, then those of that model alone. The year, the application and mas let a test
    // move the row out of the selection.
    void linea(const QString &m, const Parte &p, int ano = 2021, const QString &apli = QStringLiteral("C"),
               const QVariantMap &mas = {})
    {
        // Only the shared columns follow this prefix. Some totalled ones have no underscore
        // (b180ertb), which is why columnasTotales gives their names in full.
        const QString b = QStringLiteral("b") + m + QLatin1Char('_');
        // The company number completes the tax number, so company 1 gets B00000001. It must have a
        // single digit to keep the nine characters.
        QVariantMap f{{"ano", ano}, {"apli", apli}, {"emp", p.emp}, {"cif", QStringLiteral("B0000000%1").arg(p.emp)},
                      {b + "cod", p.cod}, {b + "nif", p.nif}, {b + "ape1", p.ape1}, {b + "ape2", p.ape2},
                      {b + "nom", p.nom}, {b + "cla", p.cla}};
        const QStringList cols = columnasTotales(m);
        for (int j = 0; j < cols.size(); ++j)
            f.insert(cols[j], p.base * (j + 1));
        if (m == QLatin1String("180")) {
            f.insert("b180_irp", 19);
            f.insert("b180_refcat", QStringLiteral("REF%1").arg(p.emp));
        } else if (m == QLatin1String("190")) {
            f.insert("reg", QStringLiteral("G"));
            f.insert("b190_scla", QStringLiteral("01"));
            f.insert("b190_eje", 2020);
        } else if (m == QLatin1String("193")) {
            f.insert("b193_scla", QStringLiteral("02"));
            f.insert("b193_por", 19);
            f.insert("b193_tip", QStringLiteral("1"));
        } else {
            // The rent is split over two rows so that the summary has to add them up: for a base
            // of 500.50 they hold 3003.00 and 3503.50, and the position must show 6506.50.
            f.insert("b347_metejer", 2020);
            // Rent of 13 times the base in two leased properties.
            for (int k = 1; k <= 2; ++k)
                inserta(QStringLiteral("mod347arr"), {{"ano", ano}, {"apli", apli}, {"emp", p.emp}, {"b347_cod", p.cod},
                                                      {"b347arr_cod", k}, {"b347_cla", p.cla},
                                                      {"b347arr_impa", p.base * (k == 1 ? 6 : 7)}});
        }
        // Goes last because insert replaces a value already there: a "reg" of "A" in mas takes the
        // place of the "G" set above.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod") + m, f);
    }

    // Needs arranca("C") before it, as the rows belong to application C and year 2021. The bases
    // of the rows left out are 9, 90 and 900, so a total of 3509.50 in place of 3500.50 points to
    // the company's own row.
    void devolucion(const QString &m)
    {
        for (const Parte &p : kPartes)
            linea(m, p);
        // Left out: the company's own row, the year before, the other application.
        linea(m, Parte{1, 999999, "B00000001", "PROPIA", "", "", "", 9});
        // Code 3 is not used by the parties of companies 1 and 2, so this row and the next add to
        // them without clashing.
        linea(m, Parte{1, 3, "55555555K", "ANTERIOR", "", "", "A", 90}, 2020);
        linea(m, Parte{2, 3, "66666666Q", "OTRA APLI", "", "", "A", 900}, 2021, QStringLiteral("O"));
    }

    // "emp|nif|name|key" of each row, in order.
    static QStringList filas(Recordset &rs)
    {
        // Field 1, the company's tax number, is skipped. MoveFirst lets the same recordset be read
        // again after another pass; with no rows the list comes back empty.
        QStringList l;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            l << QString::number(rs.campo(0).aNumero()) + QLatin1Char('|') + rs.campo(2).aTexto() + QLatin1Char('|')
                     + rs.campo(3).aTexto() + QLatin1Char('|') + rs.campo(4).aTexto();
        return l;
    }
    // Rewinds by itself, so it can follow filas or another sum on the same recordset, and leaves
    // the recordset at its end.
    static double suma(Recordset &rs, int col)
    {
        double s = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            s += rs.campo(col).aNumero();
        return s;
    }
};

TEST_P(ResumenAnualFilas, RangoClaveOrdenYTotalesDeCadaModelo)
{
    arranca(QStringLiteral("C"));
    for (const char *m : {"180", "190", "193", "347"})
        devolucion(QString::fromLatin1(m));

    // The first four fields are passed as the window would give them: blank boxes stay blank and
    // it is up to Valores to complete them.
    struct Caso {
        const char *ini, *fin, *clave, *orden;
        QStringList filas;
        double base;   // sum of the bases of the rows
    };
    // The sums follow from kPartes: 500.50 + 1000 + 2000 = 3500.50 for companies 1 and 2, and 1000
    // + 2000 + 7000 = 10000 for key A everywhere.
    const Caso casos[] = {
        // Companies 1 and 2, every key, by NIF.
        {"1", "2", " ", "1", {"1|11111111H|ZAPATA LUIS|A", "1|22222222J|MORA GIL ANA|B", "2|33333333P|ALBA SL|A"}, 3500.50},
        // The same by name, still company by company.
        {"1", "2", " ", "2", {"1|22222222J|MORA GIL ANA|B", "1|11111111H|ZAPATA LUIS|A", "2|33333333P|ALBA SL|A"}, 3500.50},
        // Key A of every company (blank boxes: 1 to 9999).
        {"", "", "A", "1", {"1|11111111H|ZAPATA LUIS|A", "2|33333333P|ALBA SL|A", "3|44444444A|BOSQUE SA|A"}, 10000},
        // One company handed over: key B of company 1 only.
        {"1", "1", "B", "2", {"1|22222222J|MORA GIL ANA|B"}, 500.50},
        // Nothing for key B in company 2.
        {"2", "2", "B", "1", {}, 0},
    };
    for (const char *mc : {"180", "190", "193", "347"}) {
        const QString m = QString::fromLatin1(mc);
        // The positions come from the program's own list, so a wrong position there gives a wrong
        // sum below. For 193 and the first case, positions 6, 7, 9 and 10 must add up to 3500.50,
        // 7001.00, 10501.50 and 14002.00.
        QList<int> pos;
        for (const QString &c : ResumenAnual::ColumnasSuma(m).split(QLatin1Char(',')))
            pos << c.toInt();
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2-%3 clave '%4' orden %5").arg(m, c.ini, c.fin, c.clave, c.orden).toStdString());
            const QStringList v = ResumenAnual::Valores(QString::fromLatin1(c.ini), QString::fromLatin1(c.fin),
                                                        QString::fromLatin1(c.clave), QString::fromLatin1(c.orden));
            Recordset rs;
            // A selection without rows is no failure: Ejecuta still returns true, and the last
            // case then expects an empty list and sums of 0.
            ASSERT_TRUE(ResumenAnual::Ejecuta(m, v, rs));
            EXPECT_EQ(filas(rs), c.filas);
            // The j-th totalled position adds up base * (j + 1).
            for (int j = 0; j < pos.size(); ++j)
                EXPECT_NEAR(suma(rs, pos[j]), c.base * (j + 1), 0.001) << "posición " << pos[j];
        }
    }
}

// A foreign party typed by hand without a Spanish NIF (a Greek one) shows its VAT
// number where the NIF goes, and is ordered by it; one with a NIF shows its NIF.
TEST_P(ResumenAnualFilas, UnTerceroExtranjeroSinNifMuestraSuNumeroDeIva)
{
    arranca(QStringLiteral("C"));
    // Entered first and with the lower code, yet expected last: digits sort before letters, so
    // 22222222J comes ahead of EL094014201.
    linea(QStringLiteral("347"), Parte{1, 1, "", "OLYMPIA AE", "", "", "B", 4000},
          2021, QStringLiteral("C"), {{"b347_nifivadec", QStringLiteral("EL094014201")}, {"b347_cpai", QStringLiteral("GR")}});
    // This party has a VAT number as well, and its NIF must still be the one shown, without the ES
    // in front.
    linea(QStringLiteral("347"), Parte{1, 2, "22222222J", "MORA", "GIL", "ANA", "B", 5000},
          2021, QStringLiteral("C"), {{"b347_nifivadec", QStringLiteral("ES22222222J")}});
    Recordset rs;
    ASSERT_TRUE(ResumenAnual::Ejecuta(QStringLiteral("347"), ResumenAnual::Valores("1", "1", " ", "1"), rs));
    EXPECT_EQ(filas(rs), (QStringList{"1|22222222J|MORA GIL ANA|B", "1|EL094014201|OLYMPIA AE|B"}));
    // On screen, as the window's "Pantalla" shows it.
    Guion g;
    FrmResAnu w;
    w.Modelo = QStringLiteral("347");
    w.Emp = 1;
    w.Carga();
    w.EjecutaResumen(true, true);
    // QPointer turns null if closing the window already destroys it, and deleting null does
    // nothing, so the close and delete below work in both cases.
    QPointer<FrmVistaP> vista = vistaAbierta();
    ASSERT_TRUE(vista);
    vista->Carga();
    vista->resize(1400, 300);
    vista->show();
    // Lets the pending layout and paint events run, so that the capture shows the finished window.
    QApplication::processEvents();
    capturaVentana(vista, QStringLiteral("resumen347_tercero_griego"));
    vista->close();
    delete vista.data();
}

TEST_P(ResumenAnualFilas, ColumnasDeUnaFilaYRegimenDeNominas)
{
    arranca(QStringLiteral("C"));
    const Parte &p = kPartes[0];
    // One row per model is enough here, so the first row of each summary is the one to compare.
    for (const char *m : {"180", "190", "193", "347"})
        linea(QString::fromLatin1(m), p);
    // Every column of MORA GIL ANA (base 500.50), worked out from the fixture.
    const QMap<QString, QVariantList> esperado{
        {"180", {1, "B00000001", "22222222J", "MORA GIL ANA", "B", 500.50, 1001.0, 19.0, "", "REF1"}},
        {"190", {1, "B00000001", "22222222J", "MORA GIL ANA", "B", "01", 500.50, 1001.0, 1501.50, 2002.0, 2502.50, "2020"}},
        {"193", {1, "B00000001", "22222222J", "MORA GIL ANA", "B", "02", 500.50, 1001.0, 19.0, 1501.50, 2002.0, "1", ""}},
        {"347", {1, "B00000001", "22222222J", "MORA GIL ANA", "B", 500.50, 1001.0, 1501.50, 2002.0, 2502.50, 3003.0,
                 3503.50, 4004.0, 4504.50, 5005.0, 5505.50, "2020", 6006.0, 6506.50}},
    };
    // Only the character before the dot counts, so this shortened text selects all keys just as
    // the full combo entry does.
    const QStringList v = ResumenAnual::Valores("1", "9999", " .-Todas", "1 - Nif");
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        Recordset rs;
        ASSERT_TRUE(ResumenAnual::Ejecuta(it.key(), v, rs));
        // Ejecuta leaves the recordset on its first row, which is read below without moving. With
        // no row there would be no fields to compare.
        ASSERT_FALSE(rs.Eof());
        // Stops here if the number of columns differs, so the loop never asks for a field beyond
        // the row.
        ASSERT_EQ(rs.numCampos(), int(it.value().size()));
        for (int i = 0; i < it.value().size(); ++i) {
            // Years as text, blank when not given.
            const QVariant &e = it.value().at(i);
            // The type of the expected value picks the comparison: 19.0 is compared as a number,
            // "2020" as text. NuloACadena makes a null field equal to an empty text.
            if (e.typeId() == QMetaType::Double || e.typeId() == QMetaType::Int)
                EXPECT_NEAR(rs.campo(i).aNumero(), e.toDouble(), 0.001) << "columna " << i;
            else
                EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(i)), e.toString()) << "columna " << i;
        }
    }

    // Payroll: only the lines of the regime in use.
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    linea(QStringLiteral("190"), kPartes[1], 2021, QStringLiteral("N"), {{"reg", QStringLiteral("A")}});
    // Differs from the row above in its regime, B. The query that follows covers all companies and
    // keys, so only the regime can leave it out.
    linea(QStringLiteral("190"), kPartes[2], 2021, QStringLiteral("N"), {{"reg", QStringLiteral("B")}});
    Recordset rs;
    ASSERT_TRUE(ResumenAnual::Ejecuta(QStringLiteral("190"), ResumenAnual::Valores("", "", " ", "1"), rs));
    EXPECT_EQ(filas(rs), QStringList{"1|11111111H|ZAPATA LUIS|A"});
}

TEST_P(ResumenAnualFilas, PantallaConTotalesEImpresion)
{
    arranca(QStringLiteral("C"));
    devolucion(QStringLiteral("347"));
    Guion g;
    FrmResAnu w;
    w.Modelo = QStringLiteral("347");
    w.Emp = 0;
    w.Carga();
    w.TEmpIni->setText(QStringLiteral("1"));
    w.TEmpFin->setText(QStringLiteral("2"));
    w.EjecutaResumen(true, true);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    QPointer<FrmVistaP> vista = vistaAbierta();
    ASSERT_TRUE(vista);
    vista->Carga();
    EXPECT_EQ(vista->Titulo, QStringLiteral("Listado Resumen 347"));
    // Two parties of company 1 and one of company 2; company 3 lies outside the range.
    EXPECT_EQ(vista->datos().RecordCount(), 3);
    // Companies 1 and 2: bases 500.50 + 1000 + 2000 = 3500.50, times j + 1.
    const QStringList totales{"3.500,50", "7.001,00", "10.501,50", "14.002,00", "17.502,50", "21.003,00", "24.503,50",
                              "28.004,00", "31.504,50", "35.005,00", "38.505,50", "42.006,00", "45.506,50"};
    // Position 16 is missing on purpose, as it holds a year. The last one, 18, is the rent: 13
    // times 3500.50 is 45506.50.
    const int pos[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18};
    for (int j = 0; j < 13; ++j) {
        // The footer has one row whose columns match those of the summary. A column without a
        // total has no item, so the pointer is checked before its text is read.
        QTableWidgetItem *it = vista->pie->item(0, pos[j]);
        ASSERT_TRUE(it) << pos[j];
        EXPECT_EQ(it->text(), totales[j]) << pos[j];
    }
    EXPECT_FALSE(vista->pie->item(0, 16));   // the year of the cash operations
    vista->resize(1400, 300);
    vista->show();
    QApplication::processEvents();
    capturaVentana(vista, QStringLiteral("resumen347_pantalla"));
    vista->close();
    // The viewer has to be gone before the next run, or vistaAbierta could still find it.
    delete vista.data();

    // No rows for the selection.
    w.TEmpIni->setText(QStringLiteral("7"));
    w.TEmpFin->setText(QStringLiteral("8"));
    // Empties the gathered messages, so the comparison below sees only those of the second run.
    g.limpia();
    w.EjecutaResumen(true, true);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
}

// A user barred from a company lists none of its parties, on paper or on screen;
// the administrator lists them all.
TEST_P(ResumenAnualFilas, LosPermisosDelUsuarioDejanFueraSusEmpresasVetadas)
{
    arranca(QStringLiteral("C"));
    for (const char *m : {"180", "190", "193", "347"})
        devolucion(QString::fromLatin1(m));
    // User 001 may not use company 2 of accounting; a bar of another application does not count.
    InsertaFila(db->conn(QStringLiteral("qvinto")), QStringLiteral("permisos"),
                {{"emp", QStringLiteral("002")}, {"usu", QStringLiteral("001")}, {"apli", QStringLiteral("C")}, {"deneg", 1}});
    // If the application were not compared, this bar would take company 1 away too and user 001
    // would be left with no rows.
    InsertaFila(db->conn(QStringLiteral("qvinto")), QStringLiteral("permisos"),
                {{"emp", QStringLiteral("001")}, {"usu", QStringLiteral("001")}, {"apli", QStringLiteral("O")}, {"deneg", 1}});
    const struct {
        const char *usuario;
        QStringList filas;
    } casos[] = {
        {"001", {"1|11111111H|ZAPATA LUIS|A", "1|22222222J|MORA GIL ANA|B"}},
        {"000", {"1|11111111H|ZAPATA LUIS|A", "1|22222222J|MORA GIL ANA|B", "2|33333333P|ALBA SL|A"}},
    };
    for (const char *mc : {"180", "190", "193", "347"})
        for (const auto &c : casos) {
            const QString m = QString::fromLatin1(mc);
            SCOPED_TRACE(m.toStdString() + " " + c.usuario);
            // The user is not among the seven values; it is read from the shared state, so it must
            // be set before the values are built and the summary runs.
            Mmain::Valores().CodUsu = QString::fromLatin1(c.usuario);
            const QStringList v = ResumenAnual::Valores("1", "2", " ", "1");
            Recordset rs;
            ASSERT_TRUE(ResumenAnual::Ejecuta(m, v, rs));
            EXPECT_EQ(filas(rs), c.filas);
            // The screen runs the procedure itself with the same named values.
            Recordset pantalla;
            // Calls the procedure without going through Ejecuta, which shows that the permissions
            // do not depend on a step that only Ejecuta takes.
            RegistroProcedimientos::ejecuta(pantalla, Mmain::Valores().ConnModelos, ResumenAnual::Procedimiento(m),
                                            ResumenAnual::ParametrosNombrados(v));
            EXPECT_EQ(filas(pantalla), c.filas);
        }
    // The user is shared state, so the administrator is put back for whatever runs next.
    Mmain::Valores().CodUsu = Mmain::UsuarioAdministrador();
}

TEST_P(ResumenAnualFilas, PlantillasConParametrosYTotales)
{
    arranca(QStringLiteral("C"));
    struct Caso {
        const char *modelo;
        // Totals are printed per company: 500.50 + 1000 = 1500.50 for company 1. The two large
        // figures of 347 are 12 and 13 times that, 18006.00 and 19506.50.
        QStringList textos;   // heading and the company-1 totals (bases 1500.50)
    };
    const Caso casos[] = {
        {"180", {"Resumen del modelo 180", "Empresas 1 a 2", "1.500,50", "3.001,00", "ZAPATA LUIS"}},
        {"190", {"Resumen del modelo 190", "Empresas 1 a 2", "1.500,50", "3.001,00", "4.501,50", "6.002,00", "7.502,50"}},
        {"193", {"Resumen del modelo 193", "Empresas 1 a 2", "1.500,50", "3.001,00", "4.501,50", "6.002,00"}},
        {"347", {"Resumen del modelo 347", "Empresas 1 a 2", "1.500,50", "18.006,00", "19.506,50"}},
    };
    for (const Caso &c : casos) {
        const QString m = QString::fromLatin1(c.modelo);
        SCOPED_TRACE(m.toStdString());
        devolucion(m);
        const QStringList v = ResumenAnual::Valores("1", "2", " ", "1");
        // Loads the seven parameters before the report is prepared; the heading with the range of
        // companies depends on them.
        ResumenAnual::ParametrosInforme(v);
        Recordset rs;
        ASSERT_TRUE(ResumenAnual::Ejecuta(m, v, rs));
        // The report takes its rows from rs, passed by address. As rs is declared first, it
        // outlives the report.
        auto inf = MICristal::PreparaInforme(Mmain::Valores().ConnModelos, ResumenAnual::Plantilla(m), QString(), &rs);
        ASSERT_TRUE(inf);
        EXPECT_EQ(inf->numParametros(), 7);
        const QString h = inf->htmlCompleto();
        for (const QString &t : c.textos)
            EXPECT_TRUE(h.contains(t)) << t.toStdString();
        EXPECT_FALSE(h.contains(QStringLiteral("BOSQUE SA")));
        // The variable here is KARDO_CAPTURA, without the final S of the one that capturaVentana
        // reads. The PNG needs pdftoppm on the path; its result is not checked, so the test passes
        // without it.
        const QString d = qEnvironmentVariable("KARDO_CAPTURA");
        if (!d.isEmpty()) {
            const QString pdf = d + QStringLiteral("/resumen") + m + QStringLiteral(".pdf");
            inf->exportaPdf(pdf);
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                          QStringLiteral("-singlefile"), pdf, d + QStringLiteral("/resumen") + m});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ResumenAnualFilas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
