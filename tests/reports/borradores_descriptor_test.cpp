// The drafts, the agency's draft window and the list of the filed returns follow
// the model's descriptor (borradores): models made up here, none of the program's.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "reports/borrador.h"
#include "reports/consulta_presentados.h"
#include "reports/win/frmboraeat.h"
#include "reports/win/frmborrador.h"
#include "reports/win/frmconaeat.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Starts from a default descriptor and changes only how the filed returns are kept apart by period
// and how many periods the model has. With 3 periods the list's label becomes "Período (1/2/3)",
// while the default of 4 gives the quarterly one.
ModeloFiscal conPeriodo(BorradoresModelo::PeriodoCopia p, int periodos = 4)
{
    ModeloFiscal m;
    m.borradores.periodoCopia = p;
    m.rangos.periodos = periodos;
    return m;
}

// The template and boxes of the draft report, and the period box of the filed
// returns' list.
TEST(BorradoresDelDescriptor, PlantillaCasillasYPeriodoDeLaLista)
{
    EntornoApp e;
    ModeloFiscal b;
    // This is only the tail of the template's name: Plantilla puts "bor" and the model's code in
    // front. A descriptor that leaves it alone gets 2012.rpt, as the second model shows.
    b.borradores.plantilla = QStringLiteral("2030.rpt");
    b.borradores.casillas = {{QStringLiteral("c01"), QStringLiteral("01"), QStringLiteral("Nº de perceptores")},
                             {QStringLiteral("ingre"), QStringLiteral("05"), QStringLiteral("Resultado a ingresar")}};
    const ModeloInventado propio(b);
    // The number tells this model apart from the one above while both are alive. The models made
    // further down in this test go on from 2 for the same reason.
    const ModeloInventado defecto(ModeloFiscal{}, 1);
    EXPECT_EQ(Borrador::Plantilla(propio.codigo()), QStringLiteral("bor") + propio.codigo() + QStringLiteral("2030.rpt"));
    EXPECT_EQ(Borrador::Plantilla(defecto.codigo()), QStringLiteral("bor") + defecto.codigo() + QStringLiteral("2012.rpt"));

    // One declarant: a row per box of the descriptor, the amounts from its columns.
    Recordset datos;
    // The data has a column c02 with 1200 that the descriptor does not list as a box, so it must
    // yield no row. The blank at the end of the NIF is deliberate: it survives next to the
    // separator, which is why the expected text has two spaces before the name.
    datos.abre({QStringLiteral("cif"), QStringLiteral("NomEmp"), QStringLiteral("Empban2"), QStringLiteral("Empcta2"),
                QStringLiteral("c01"), QStringLiteral("c02"), QStringLiteral("ingre")},
               {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::Double,
                QMetaType::Double, QMetaType::Double},
               {{QStringLiteral("B00000007 "), QStringLiteral("LIMPIEZAS RIO"), QStringLiteral("0049"), QStringLiteral("1111"), 2,
                 1200.0, 228.5}});
    Recordset filas = Borrador::FilasInforme(propio.codigo(), datos);
    QStringList r;
    // Each row is flattened into one text with bars, so a single comparison checks the number of
    // rows, their order and the five columns at once.
    for (filas.MoveFirst(); !filas.Eof(); filas.MoveNext()) {
        QStringList f;
        for (const char *c : {"Declarante", "Banco", "Casilla", "Concepto", "Importe"})
            f << filas.campo(QString::fromLatin1(c)).aTexto();
        r << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(r, (QStringList{QStringLiteral("B00000007  LIMPIEZAS RIO|0049 1111|01|Nº de perceptores|2"),
                              QStringLiteral("B00000007  LIMPIEZAS RIO|0049 1111|05|Resultado a ingresar|228.5")}));
    // A descriptor without boxes gives an empty recordset even though the data holds a declarant:
    // the rows come from the boxes, not from the columns found.
    EXPECT_EQ(Borrador::FilasInforme(defecto.codigo(), datos).RecordCount(), 0);

    using P = BorradoresModelo::PeriodoCopia;
    const ModeloInventado ano(conPeriodo(P::Ano), 2);
    const ModeloInventado trimestres(conPeriodo(P::Periodo), 3);
    const ModeloInventado tres(conPeriodo(P::Periodo, 3), 4);
    const ModeloInventado dos(conPeriodo(P::Periodo, 2), 5);
    const ModeloInventado modalidad(conPeriodo(P::Modalidad), 6);
    // The model is held by reference, so the five models above have to outlive this table. For an
    // annual model the label is empty and both numbers are 0; otherwise maximo is the last period
    // the label offers and digitos its width, as in 12 and 2 for months.
    const struct {
        const ModeloInventado &modelo;
        bool mensual;
        const char *etiqueta;
        int maximo, digitos;
        bool modalidad;
    } casos[] = {
        {ano, false, "", 0, 0, false},
        {ano, true, "", 0, 0, false},
        {trimestres, true, "Trimestre (1/2/3/4)...........", 4, 1, false},
        {tres, false, "Período (1/2/3)...........", 3, 1, false},
        {dos, false, "Período (1/2)...........", 2, 1, false},
        {modalidad, false, "Trimestre (1/2/3/4)...........", 4, 1, true},
        {modalidad, true, "Mes ( 1 - 12 )...................", 12, 2, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        // The monthly flag changes the result only for the model kept by kind: it goes from
        // quarters 1 to 4 to months 1 to 12. The model with P::Periodo keeps its quarters although
        // the flag is true, and the annual one has no box either way.
        const ConsultaPresentados::Periodo p = ConsultaPresentados::PreparaPeriodo(c.modelo.codigo(), c.mensual);
        // The expected labels hold accented letters in a UTF-8 source. Read as Latin-1, the "í" of
        // "Período" would become two characters and the comparison would fail.
        EXPECT_EQ(p.etiqueta, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(p.maximo, c.maximo);
        EXPECT_EQ(p.digitos, c.digitos);
        EXPECT_EQ(p.modalidad, c.modalidad);
    }
}

// The program's models as their modules describe them: the period box of their
// filed returns' list and what the list keeps to.
TEST(BorradoresDelDescriptor, LosModelosDelProgramaYSuLista)
{
    EntornoApp e;
    // Three groups come out of this table: models with a period and a kind, such as 111; models
    // with a period only, such as 130 or 202, the latter with three periods; and annual ones
    // without a box, of which 180 and 190 list each company once.
    const struct {
        const char *modelo;
        const char *etiqueta;   // the quarterly box ("" none)
        bool modalidad, distinta;
    } casos[] = {
        {"111", "Trimestre (1/2/3/4)...........", true, false},
        {"115", "Trimestre (1/2/3/4)...........", true, false},
        {"123", "Trimestre (1/2/3/4)...........", true, false},
        {"303", "Trimestre (1/2/3/4)...........", true, false},
        {"130", "Trimestre (1/2/3/4)...........", false, false},
        {"131", "Trimestre (1/2/3/4)...........", false, false},
        {"202", "Período (1/2/3)...........", false, false},
        {"180", "", false, true},
        {"190", "", false, true},
        {"193", "", false, false},
        {"347", "", false, false},
        {"349", "", false, false},
        {"390", "", false, false},
    };
    for (const auto &c : casos) {
        const QString modelo = QString::fromLatin1(c.modelo);
        SCOPED_TRACE(c.modelo);
        const ConsultaPresentados::Periodo p = ConsultaPresentados::PreparaPeriodo(modelo, false);
        EXPECT_EQ(p.etiqueta, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(p.modalidad, c.modalidad);
        // Only the text of the query is looked at here; nothing is run. For 111 it must filter by
        // per and by mensu, for 130 by per alone, and for 190 by neither, but start with DISTINCT.
        const QString sql = ConsultaPresentados::Consulta(modelo, 2, QStringLiteral("T"), 0).sql;
        EXPECT_EQ(sql.startsWith(QStringLiteral("SELECT DISTINCT ")), c.distinta);
        // The first character of an empty label is its terminating zero, so this expects the
        // period filter exactly for the models that show a period box.
        EXPECT_EQ(sql.contains(QStringLiteral(".per = ?")), *c.etiqueta != 0);
        EXPECT_EQ(sql.contains(QStringLiteral(".mensu = ?")), c.modalidad);
    }
}

// Runs the windows against a real table for a made-up model. A test creates the table with tabla,
// fills it with fila and, where the agency's window needs a file, replaces the run dialog through
// dialogo.
class BorradoresDescriptor : public EntornoComun {
protected:
    // The action registered by dialogo captures this fixture's address. It is taken out before the
    // base class tears down, since a call arriving after the fixture is gone would write to a
    // destroyed counter.
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("ComunI.ListaModelos"));
        EntornoComun::TearDown();
    }
    // The made-up model's table, with the columns the drafts and the list read.
    void tabla(const QString &codigo)
    {
        // The model's code is joined into the text because SQL does not take a table name as a
        // bound parameter. Each model needs a code of its own, or the second CREATE TABLE would
        // meet an existing table.
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE Mod") + codigo
                               + QStringLiteral(" (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, mensu VARCHAR(1), "
                                                "cif VARCHAR(15), ndir INTEGER, reg VARCHAR(4), list VARCHAR(1), "
                                                "bloqueo VARCHAR(1), fecpres DATE, csv VARCHAR(30))"),
                           {}, modelos());
    }
    // The year and the application come from the running session, so the edition and the session
    // have to be set before a row is added. The NIF and the CSV follow from the company: 7 gives
    // B00000007 and CSV7, and two rows of one company share both.
    void fila(const QString &codigo, int emp, int per, const QString &mensu, const QString &reg, const QString &list)
    {
        inserta(QStringLiteral("Mod") + codigo,
                {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                 {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu},
                 {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("reg"), reg}, {QStringLiteral("list"), list}, {QStringLiteral("csv"), QStringLiteral("CSV%1").arg(emp)}});
    }
    // The run dialog accepted: the file written.
    void dialogo(const QString &fichero)
    {
        // Stands in for the dialog: it counts the call, writes one line and answers as accepted,
        // handing back the company, period and monthly flag it was given, plus the path in Salida.
        AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [this, fichero](const QVariantMap &p) {
            ++dialogos;
            // The file object is local to the action, so its destructor closes it and flushes the
            // line before the caller can act on the returned path.
            QFile f(fichero);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(340, 'x') + "IB00000007\r\n");
            return QVariant(QVariantMap{{QStringLiteral("Resultado"), 1}, {QStringLiteral("DesdeEmp"), p.value(QStringLiteral("DesdeEmp"))},
                                        {QStringLiteral("Periodo"), p.value(QStringLiteral("Periodo"))},
                                        {QStringLiteral("Mensual"), p.value(QStringLiteral("Mensual"))},
                                        {QStringLiteral("Salida"), fichero}});
        });
    }
    // Counts the dialog runs of one case; the loop sets it back to 0 before it opens the agency's
    // window.
    int dialogos = 0;
};

// The draft window says there is none, or reads the NIF's sums or the model's
// procedure; the agency's window does nothing, shows only the steps, opens the
// pre-declaration form or posts the file from a local page, and marks the return listed.
TEST_P(BorradoresDescriptor, ElBorradorYElDeLaAgenciaSonLosDelDescriptor)
{
    arranca(QStringLiteral("C"));
    using D = BorradoresModelo::Datos;
    using A = BorradoresModelo::Agencia;
    // The click opens nothing for two different reasons. In the first case the agency's option is
    // Nada, though the link stays enabled; in the third the descriptor would open the draft page,
    // but agenciaInactiva wins and the link is disabled too. Only the pre-declaration hides the
    // line on paying at the bank.
    const struct {
        D datos;
        A agencia;
        bool inactiva;
        const char *borrador;        // what the draft window says, %1 the model
        const char *enlace;          // the agency window's link
        bool pdf, abre;              // the line on paying at the bank; the click opens a page
    } casos[] = {
        {D::No, A::Nada, false, "No está disponible el borrador del modelo %1", "Obtener Borrador del Modelo (Pdf)", true, false},
        {D::SumaNif, A::PaginaBorrador, false, "No existen datos para el listado", "Obtener Borrador del Modelo (Pdf)", true, true},
        {D::Procedimiento, A::PaginaBorrador, true, "NO existe el Scrip: LstBor%1.sql", "Obtener Borrador del Modelo (Pdf)", true, false},
        {D::No, A::Predeclaracion, false, "No está disponible el borrador del modelo %1", "Formulario Predeclaración (Pdf)", false, true},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n);
        ModeloFiscal m;
        m.borradores.datos = c.datos;
        m.borradores.agencia = c.agencia;
        m.borradores.agenciaInactiva = c.inactiva;
        // The counter moves on after the trace has shown it, so a failure message carries the same
        // number as the model, and each case gets its own table.
        const ModeloInventado modelo(m, n++);
        const QString codigo = modelo.codigo();
        tabla(codigo);
        // The return starts with list "G". The check at the end of the case looks for "L" in this
        // same row to tell whether the window marked it.
        fila(codigo, 7, 2, QStringLiteral("T"), QString(), QStringLiteral("G"));

        // Created before the windows so that it catches their messages and the documents they
        // open. As it lives inside the loop, one case's records do not reach the next.
        GuionConDocumentos g;
        FrmBorrador b;
        b.Modelo = codigo;
        b.Emp = 7;
        b.Tri = 2;
        b.Cif = QStringLiteral("B00000007");
        b.Mensu = QStringLiteral("T");
        b.Carga();
        // Printing returns false in all four cases, as none has a draft to show. What tells the
        // descriptor's options apart is the single message: not available, no data, or no script.
        EXPECT_FALSE(b.ImprimeBorrador());
        // Stops the case when there is no message, because the next check reads the first element.
        ASSERT_EQ(g.textos().size(), 1);
        // Only the start of the message is compared, so whatever follows it is left open.
        EXPECT_TRUE(g.textos().first().startsWith(QString::fromUtf8(c.borrador).replace(QStringLiteral("%1"), codigo))) << g.textos().first().toStdString();

        g.limpia();
        dialogos = 0;
        const QString fichero = QDir(e->familia()).filePath(codigo + QStringLiteral("_2T.TXT"));
        dialogo(fichero);
        FrmBorAeat a;
        a.Modelo = codigo;
        a.Emp = 7;
        a.Per = 2;
        a.Mensu303 = QStringLiteral("T");
        a.Carga();
        EXPECT_EQ(a.Lblfis->text(), QString::fromUtf8(c.enlace));
        EXPECT_EQ(a.Lblfis->isEnabled(), !c.inactiva);
        EXPECT_EQ(a.LblPdf->text().isEmpty(), !c.pdf);
        // Calling the handler directly goes past the disabled label. The third case therefore
        // proves that the handler itself refuses, not just that the user cannot click.
        EXPECT_EQ(a.Lblfis_Click(), c.abre);
        EXPECT_EQ(dialogos, c.abre ? 1 : 0);
        Recordset rs;
        // Reads the mark back from the table rather than from the window. Comparing with a list of
        // one element also confirms that the table still has a single row.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT list FROM Mod") + codigo, {}, modelos());
        EXPECT_EQ(columna(rs, QStringLiteral("list")), QStringList{c.abre ? QStringLiteral("L") : QStringLiteral("G")});
        if (!c.abre) {
            EXPECT_TRUE(g.abiertos.isEmpty());
        } else if (c.agencia == A::Predeclaracion) {
            EXPECT_EQ(g.abiertos, QStringList{QStringLiteral("https://sede.agenciatributaria.gob.es/es13/h/iemodeld.html?mop=3")
                                              + codigo + QStringLiteral("0&pdc=1&fic=") + fichero});
        } else {
            // The draft goes through a page on disk whose name begins with "Bor", the code and a
            // hyphen; the rest of the name is not fixed here. Its NDC field must carry the
            // declarant's NIF.
            ASSERT_EQ(g.abiertos.size(), 1);
            EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("Bor") + codigo + QLatin1Char('-')));
            EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("name=\"NDC\" value=\"B00000007\" />"));
        }
    }
}

// The list of the filed returns: of the year, of the period, of the period and
// kind, each company once, the payroll's of the session's regime; in the 2020
// edition the agency is asked by the declarant's data or by period and NIF.
TEST_P(BorradoresDescriptor, LaListaDePresentadosEsLaDelDescriptor)
{
    // The "G" given here is what the last case of the table relies on: with copiaDelRegimen only
    // the rows whose reg is "G" stay.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    // Names companies 3 to 5 under the NIFs that fila builds from the same numbers, so that the
    // returns and their declarants match.
    for (int emp : {3, 4, 5})
        direccion(QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA %1").arg(emp));
    using P = BorradoresModelo::PeriodoCopia;
    // Worked from the rows below: the year alone gives 3 twice, 4 and 5; period 2 drops 5, whose
    // return is of period 1; kind "T" also drops 4, which is "M". With copiaDistinta the two
    // returns of 3 count once, and with the regime 4 goes because its only row is "A".
    const struct {
        P periodo;
        bool distinta, regimen;
        const char *empresas;
    } casos[] = {
        {P::Ano, false, false, "3 3 4 5"},
        {P::Ano, true, false, "3 4 5"},
        {P::Periodo, false, false, "3 3 4"},
        {P::Modalidad, false, false, "3 3"},
        {P::Ano, true, true, "3 5"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empresas);
        ModeloFiscal m;
        m.borradores.periodoCopia = c.periodo;
        m.borradores.copiaDistinta = c.distinta;
        m.borradores.copiaDelRegimen = c.regimen;
        const ModeloInventado modelo(m, n++);
        const QString codigo = modelo.codigo();
        tabla(codigo);
        // Company 3 has two filed returns that differ only in reg. They are what makes the
        // repeated 3 appear, or disappear under DISTINCT.
        fila(codigo, 3, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("T"));
        fila(codigo, 3, 2, QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("T"));
        fila(codigo, 4, 2, QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("T"));
        fila(codigo, 5, 1, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("T"));
        // Not filed.
        fila(codigo, 6, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("G"));
        Recordset rs;
        ModSQL::AbreRs(rs, ConsultaPresentados::Consulta(codigo, 2, QStringLiteral("T"), 0), modelos());
        EXPECT_EQ(columna(rs, QStringLiteral("Emp")).join(QLatin1Char(' ')), QString::fromLatin1(c.empresas));
    }

    // The 2020 edition: by the declarant's data (its page names the model), or by
    // period and NIF (the consultation page of the model's code).
    Edition::establece(Edition(2020));
    const struct {
        bool declarante;
        const char *pagina;   // %1 the model
    } ediciones[] = {{true, "name=\"MOD\" value=\"%1\" />"}, {false, "name=\"HID\" value=\"COINX%1\" />"}};
    for (const auto &c : ediciones) {
        SCOPED_TRACE(c.declarante);
        ModeloFiscal m;
        m.borradores.periodoCopia = P::Periodo;
        m.borradores.consultaDeclarante = c.declarante;
        // The counter carries on from the loop above, so these models do not reuse the codes of
        // tables already created.
        const ModeloInventado modelo(m, n++);
        tabla(modelo.codigo());
        // Added after the edition was changed, so the row is stored under 2020, the year the
        // window works with.
        fila(modelo.codigo(), 3, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("T"));
        GuionConDocumentos g;
        FrmConAeat w;
        w.Modelo = modelo.codigo();
        w.Per = 2;
        w.show();
        w.Carga();
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
        // The order matters: the return is marked first and the next step then works on what is
        // marked. One marked row must open exactly one page.
        w.CmdMarca->click();
        w.CmdSig->click();
        ASSERT_EQ(g.abiertos.size(), 1);
        const QByteArray p = BytesDe(g.abiertos.first());
        EXPECT_TRUE(p.contains(QString::fromLatin1(c.pagina).arg(modelo.codigo()).toLatin1())) << p.toStdString();
    }
    // The edition is shared by the whole program, so it is put back to 2021 for whatever runs
    // after this test.
    Edition::establece(Edition(2021));
}

// Without this the two parameterised tests above would not run. Each one is repeated for every
// engine that motores returns, with NombreMotor naming the repetition.
INSTANTIATE_TEST_SUITE_P(Motores, BorradoresDescriptor, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
