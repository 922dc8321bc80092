// The agency's draft window: the AEAT file written through the run dialog, the
// local page posting the 111 frame (its declaration letter and NIF cut out, the
// text escaped), the pre-declaration address of the 349, the return marked
// listed, and the 123 that only shows the steps.

#include "common/documentos_prueba.h"
#include "common/consulta_web.h"
#include <QFileInfo>
#include "common/entorno_comun.h"
#include "reports/borrador_aeat.h"
#include "reports/win/frmboraeat.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QLabel>

namespace {

// Plays the agency window from start to finish without the real run dialog: a stub registered
// under the dialog's action name writes the AEAT file and answers as if the user had accepted.
// Each test calls arranca, registers the stub with dialogo, fills in the window's public fields,
// calls Carga and then calls Lblfis_Click directly. What the window tries to open is collected in
// GuionConDocumentos, so the tests read the page or address from its abiertos list.
class BorradorAgencia : public EntornoComun {
protected:
    void TearDown() override
    {
        // The stub is registered through a static call and would outlast the test, so it is
        // removed before the base class tears down its own environment.
        AccionesPrincipal::Quita(QStringLiteral("ComunI.ListaModelos"));
        EntornoComun::TearDown();
    }
    // The run dialog accepted: the file written with that text.
    void dialogo(const QString &fichero, const QByteArray &texto)
    {
        // The file name and text are captured by value because the stub runs later, from inside
        // Lblfis_Click, when dialogo has already returned.
        AccionesPrincipal::Registra(QStringLiteral("ComunI.ListaModelos"), [fichero, texto](const QVariantMap &p) {
            QFile f(fichero);
            if (f.open(QIODevice::WriteOnly))
                f.write(texto);
            // The reply echoes the company, period and monthly flag it was asked for and adds
            // result 1 and the path just written.
            return QVariant(QVariantMap{{QStringLiteral("Resultado"), 1}, {QStringLiteral("DesdeEmp"), p.value(QStringLiteral("DesdeEmp"))},
                                        {QStringLiteral("Periodo"), p.value(QStringLiteral("Periodo"))},
                                        {QStringLiteral("Mensual"), p.value(QStringLiteral("Mensual"))},
                                        {QStringLiteral("Salida"), fichero}});
        });
    }
};

TEST_P(BorradorAgencia, PaginaDel111YModeloListado)
{
    arranca(QStringLiteral("C"));
    // Two returns that differ only in mensu, both with list at T, so that the last check can tell
    // whether the quarterly one alone was marked.
    for (const char *mensu : {"T", "M"})
        inserta(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), 7}, {QStringLiteral("per"), 2},
                                           {QStringLiteral("mensu"), QString::fromLatin1(mensu)},
                                           {QStringLiteral("list"), QStringLiteral("T")}});
    const QString fichero = QDir(e->familia()).filePath(QStringLiteral("2021_111_2T_C_B00000007.TXT"));
    QByteArray linea(340, 'x');
    linea.replace(10, 7, "<&\"'>&&");
    linea += "IB00000007 resto";
    dialogo(fichero, "  " + linea + "\r\nsegunda linea");
    GuionConDocumentos g;
    FrmBorAeat w;
    w.Modelo = QStringLiteral("111");
    w.Emp = 7;
    w.NomEmp = QStringLiteral("LIMPIEZAS RIO");
    w.Per = 2;
    w.Mensu303 = QStringLiteral("T");
    w.Carga();
    EXPECT_EQ(w.LblnomPer->text(), QStringLiteral("Trimestre: "));
    EXPECT_EQ(w.Lblemp->text(), QStringLiteral("7 - LIMPIEZAS RIO"));
    EXPECT_TRUE(w.Lblfis_Click());
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString ruta = g.abiertos.first();
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(QStringLiteral("Bor111-")));
    const QString pagina = QString::fromLatin1(BytesDe(ruta));
    EXPECT_TRUE(pagina.contains(QStringLiteral("name=\"TIA\" value=\"I\" />")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("name=\"NDC\" value=\"B00000007\" />")));
    // The apostrophe is expected unchanged among the escaped characters.
    EXPECT_TRUE(pagina.contains(QStringLiteral("&lt;&amp;&quot;'&gt;&amp;&amp;")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("name=\"NRC\" value=\"\"  />")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<input type=\"hidden\" size=\"1\" name=\"FIN\" value=\"F\" />")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("segunda")));
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("     <input type=\"hidden\" name=\"PRG\" value=\"PTLINK9X\" />\r\n</form>\r\n</body>\r\n</html>\r\n")));
    // Descending mensu puts T before M: the quarterly row has become L and the monthly one still
    // holds T.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT list FROM mod111 ORDER BY mensu DESC"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("list")), (QStringList{QStringLiteral("L"), QStringLiteral("T")}));
}

TEST_P(BorradorAgencia, Predeclaracion349Y123SoloPasos)
{
    arranca(QStringLiteral("C"));
    const QString fichero = QDir(e->familia()).filePath(QStringLiteral("2021 349 3T.TXT"));
    dialogo(fichero, "1349");
    GuionConDocumentos g;
    FrmBorAeat w;
    w.Modelo = QStringLiteral("349");
    w.Emp = 3;
    w.Per = 3;
    w.Mensu303 = QStringLiteral("M");
    w.Carga();
    EXPECT_EQ(w.LblnomPer->text(), QStringLiteral("Mes:"));
    EXPECT_EQ(w.Lblfis->text(), QStringLiteral("Formulario Predeclaración (Pdf)"));
    EXPECT_TRUE(w.LblPdf->text().isEmpty());
    EXPECT_TRUE(w.Lblfis_Click());
    // The path goes at the end of the address exactly as it is, spaces included.
    EXPECT_EQ(g.abiertos, QStringList{QStringLiteral("https://sede.agenciatributaria.gob.es/es13/h/iemodeld.html?mop=33490&pdc=1&fic=")
                                      + fichero});

    FrmBorAeat t;
    t.Modelo = QStringLiteral("123");
    t.Carga();
    EXPECT_FALSE(t.Lblfis->isEnabled());
    // The direct call gets past the disabled label, so the handler itself must refuse; the count
    // of one below is still the 349 address.
    EXPECT_FALSE(t.Lblfis_Click());
    EXPECT_EQ(g.abiertos.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, BorradorAgencia, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
