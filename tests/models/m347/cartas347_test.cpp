// The 347 letters on both engines: the free text kept in "Texto347.txt"
// (windows-1252, trimmed, a blank text leaving it), the calls' values, the checks
// for data, the preview's letters, one PDF per party with its amounts read back
// with pdftotext, the cancelled export, the pending e-mail, and the ranges without
// the companies the user may not use.

#include "data/edition.h"
#include "data/ficini.h"
#include "data/qvarcom.h"
#include "mail/ajustes_correo.h"
#include "mail/win/frmexportpdf.h"
#include "models/m347/win/envio_cartas347.h"
#include "ui/controls/txtletras.h"
#include "platform/texto_ansi.h"
#include "models/m347/cartas347.h"
#include "models/m347/entorno347.h"
#include "reporting/listasinforme.h"
#include "reporting/informe.h"
#include "support/guion.h"
#include "ui/reports/frmliscrn.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs pdftotext with "-" as output file, so the text comes through standard output, and with
// -layout, which keeps the columns of the page. If the program is missing or takes over 30 seconds
// the expectation fails, and the caller goes on with whatever was read, possibly nothing.
QString pdfATexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Cartas347Llamadas, ValoresTextoYFecha)
{
    using namespace Cartas347;
    // The free text is trimmed and its quote doubled, so "  O'Neil  " travels as 'O''Neil'. The
    // value after it is the header choice, N here and S in the next call.
    EXPECT_EQ(Cartas347::Sentencia(kProcEmpresa, ParametrosEmpresa(5, 2021, QStringLiteral("C"), QStringLiteral("  O'Neil  "), false)),
              QStringLiteral("EXEC SPLstCarta34717 5,2021,'C','O''Neil','N','N',' ',' ',' '"));
    // A text of blanks only is sent as a single blank, not as an empty string.
    EXPECT_EQ(Cartas347::Sentencia(kProcEmpresa, ParametrosEmpresa(5, 2021, QStringLiteral("O"), QStringLiteral("   "), true)),
              QStringLiteral("EXEC SPLstCarta34717 5,2021,'O',' ','S','N',' ',' ',' '"));
    // The call for one party carries its NIF, with an S in the place where the call for the whole
    // company has an N; text and header go as blanks.
    EXPECT_EQ(Cartas347::Sentencia(kProcEmpresa, ParametrosParte(5, 2021, QStringLiteral("O"), QString(), QStringLiteral("11111111H"))),
              QStringLiteral("EXEC SPLstCarta34717 5,2021,'O',' ',' ','S','11111111H',' ','N'"));
    EXPECT_EQ(Cartas347::Sentencia(kProcExterno, ParametrosExterno(1, 9999, QStringLiteral("000000000"), QStringLiteral("ZZZZZZZZZ"), 2021,
                                                        QStringLiteral("C"), QStringLiteral("Texto"))),
              QStringLiteral("EXEC SPLstCarta347Externo 1,9999,'000000000','ZZZZZZZZZ',2021,'C','Texto'"));
    // The day has no leading zero and the month is in Spanish and lower case. The test sets no
    // locale, so the result can't lean on one chosen here.
    struct {
        QDate d;
        const char *t;
    } fechas[] = {{QDate(2021, 3, 5), "5 de marzo de 2021"}, {QDate(2022, 12, 31), "31 de diciembre de 2022"}};
    for (const auto &f : fechas)
        EXPECT_EQ(FechaCarta(f.d), QString::fromUtf8(f.t));
}

// Shared data for the letters: three companies with different outcomes (letters to list, nothing
// but the marker row, barred to the user) and two parties with e-mail addresses. The totals and
// file names expected in the tests come from these rows, so a change here reaches most of them.
class Cartas347Prueba : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        ValoresPrograma &v = Mmain::Valores();
        // The computer's name marks the rows that the export leaves in carta347, and the data
        // folder is a temporary one, so each test starts without a stored free text.
        v.Equipo = QStringLiteral("PUESTO1");
        v.RutaDatKex = datos.path();
        // The preview window is shared by the whole program. Deleting it here keeps html() from
        // returning a report left by an earlier test.
        delete FrmLisCrN::Ventana();
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        // Adds one main address per NIF. The street is the same for all of them, so only the NIF,
        // the names and the e-mail tell the entries apart.
        auto dir = [&](const QString &nif, const QString &a1, const QString &nom, const QString &email) {
            InsertaFila(z, QStringLiteral("dircon"),
                        {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), a1},
                         {QStringLiteral("dir_ape2"), QStringLiteral("")}, {QStringLiteral("dir_nom"), nom},
                         {QStringLiteral("dir_prin"), QStringLiteral("S")}, {QStringLiteral("dir_sig"), QStringLiteral("CL")},
                         {QStringLiteral("dir_dom"), QStringLiteral("MAYOR")}, {QStringLiteral("dir_num"), QStringLiteral("3")},
                         {QStringLiteral("dir_cpo"), QStringLiteral("28001")}, {QStringLiteral("dir_pob"), QStringLiteral("MADRID")},
                         {QStringLiteral("dir_email"), email}});
        };
        dir(QStringLiteral("B00000001"), QStringLiteral("TALLERES NORTE"), QStringLiteral("SL"), QStringLiteral("t@norte.es"));
        dir(QStringLiteral("B00000002"), QStringLiteral("ALMACENES SUR"), QStringLiteral("SA"), QString());
        dir(QStringLiteral("B00000003"), QStringLiteral("VEDADA"), QStringLiteral("SA"), QString());
        dir(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("ANA"), QStringLiteral("ana@correo.es"));
        dir(QStringLiteral("22222222J"), QStringLiteral("PEREZ"), QStringLiteral("LUIS"), QStringLiteral("luis@correo.es"));
        // Company 1: the first party with keys A and B (cash of 7000 on B), the second with
        // key B; company 2 has only its marker row; company 3 is barred to the user.
        fila(1, 1, "11111111H", "GARCIA", "B", 1000, 2000, 0, 500, 7000);
        // A second key for the same party. It must yield one letter with two key lines, one PDF
        // and one message, not two of each.
        fila(1, 2, "11111111H", "GARCIA", "A", 4000, 0, 0, 0);
        fila(1, 3, "22222222J", "PEREZ", "B", 0, 0, 3100, 0);
        // The marker row has no NIF and no amounts. Here it sits beside real parties and must not
        // become a letter; in company 2 it stands alone and must count as no data.
        fila(1, 999999, "", "", "", 0, 0, 0, 0);
        fila(2, 999999, "", "", "", 0, 0, 0, 0);
        fila(3, 1, "22222222J", "PEREZ", "B", 5000, 0, 0, 0);
        v.CodUsu = QStringLiteral("017");
        // The permission names the company as three digits, '003', while the declaration rows hold
        // the number 3. The denial is for user 017 and application O, the one used by the rows of
        // fila().
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('003', '017', 'O', 'G', 1)"),
                           db->conn(QStringLiteral("qvinto")));
    }
    void TearDown() override
    {
        // Undone in the reverse order: the preview goes first, then the shared report lists, and
        // the base environment last, so that no window or parameter outlives the test that made
        // it.
        delete FrmLisCrN::Ventana();
        Mmain::Informes().vacia();
        Entorno347::TearDown();
    }
    // Adds a declaration row for 2021. The yearly amount is always the sum of the four quarters,
    // so the two can't disagree: 1000, 2000, 0 and 500 give 3500. The cash year is 2021 only when
    // there is cash, otherwise 0. The company's NIF is made from its number, 1 giving B00000001,
    // which matches the address entries.
    void fila(int emp, int cod, const char *nif, const char *ape1, const char *cla, double q1, double q2, double q3, double q4,
              double metalico = 0)
    {
        inserta(QStringLiteral("mod347"),
                {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), emp},
                 {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("b347_cod"), cod}, {QStringLiteral("b347_nif"), QLatin1String(nif)},
                 {QStringLiteral("b347_ape1"), QLatin1String(ape1)}, {QStringLiteral("b347_cla"), QLatin1String(cla)},
                 {QStringLiteral("b347_imp1t"), q1}, {QStringLiteral("b347_imp2t"), q2}, {QStringLiteral("b347_imp3t"), q3},
                 {QStringLiteral("b347_imp4t"), q4}, {QStringLiteral("b347_imp"), q1 + q2 + q3 + q4},
                 {QStringLiteral("b347_impmet"), metalico}, {QStringLiteral("b347_metejer"), metalico ? 2021 : 0}});
    }
    // Empty when the preview holds no report, which lets a test tell a listing that was refused
    // from one that was shown.
    QString html() { return FrmLisCrN::Ventana()->Crp ? FrmLisCrN::Ventana()->Crp->htmlCompleto() : QString(); }
    QString archivoTexto() { return QDir(datos.path()).filePath(QStringLiteral("Texto347.txt")); }

    QTemporaryDir datos;
};

TEST_P(Cartas347Prueba, TextoLibreGuardadoEnAnsi)
{
    using namespace Cartas347;
    EXPECT_EQ(ArchivoTexto(), archivoTexto());
    EXPECT_TRUE(LeeTextoLibre().isEmpty());
    GuardaTextoLibre(QStringLiteral("  Año de O'Neil  "));
    QFile f(archivoTexto());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One byte, F1, for the ñ: in UTF-8 it would be two. The quote is stored as typed, since
    // doubling it belongs to the procedure call and not to the file. The hexadecimal escape ends
    // at the "o", which isn't a hexadecimal digit.
    EXPECT_EQ(f.readAll(), QByteArray("A\xF1o de O'Neil"));
    f.close();
    // Blank text: the file stays, and comes back next time.
    GuardaTextoLibre(QStringLiteral("    "));
    EXPECT_EQ(LeeTextoLibre(), QStringLiteral("Año de O'Neil"));
    // An empty file is no file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Opening with Truncate and closing without a write leaves a file of zero bytes. Reading the
    // text must then give nothing and also remove that file.
    f.close();
    EXPECT_TRUE(LeeTextoLibre().isEmpty());
    EXPECT_FALSE(QFile::exists(archivoTexto()));
}

TEST_P(Cartas347Prueba, VistaPreviaDeUnaEmpresa)
{
    Guion g;
    // Only the marker row: nothing to list, no report.
    EXPECT_FALSE(Cartas347::ListarEmpresa(2, QStringLiteral("P"), QString(), true));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
    EXPECT_TRUE(html().isEmpty());
    // Clears the message of the refused listing, so that the check for no messages below speaks
    // only of the second run.
    g.limpia();

    ASSERT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("P"), QStringLiteral(" Saludos de O'Neil "), true));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    const ListasInforme &l = Mmain::Informes();
    EXPECT_EQ(l.ParamInforme.at(1).tipo, 2);
    // The report parameter holds the trimmed text with a single quote; the doubling seen in the
    // call's text isn't applied to the stored value.
    EXPECT_EQ(l.ParamInforme.at(4).valor.aTexto(), QStringLiteral("Saludos de O'Neil"));
    EXPECT_EQ(l.ParamInforme.at(5).valor.aTexto(), QStringLiteral("N"));
    // In the preview the header choice travels as the first formula, S here, while the fifth
    // report parameter stays at N. The PDF export below passes it the other way, with S in that
    // parameter.
    EXPECT_EQ(l.ParamFormulas.at(1).valor.aTexto(), QStringLiteral("S"));
    const QString h = html();
    // 3.500,00 is the sum of the quarters of key B for the first party (1000 + 2000 + 0 + 500),
    // and 7.000,00 is its cash, which isn't part of that total.
    for (const char *t : {"TALLERES NORTE SL", "GARCIA", "PEREZ", "Saludos de O'Neil", "Clave A.-Compras Mayores de 3.005,06 Euros",
                          "Clave B.-Ventas Mayores de 3.005,06 Euros", "3.500,00", "4.000,00", "7.000,00", "3.100,00",
                          "Importe percibido en metálico (ejercicio 2021)"}) {
        EXPECT_TRUE(h.contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_EQ(Cartas347::LeeTextoLibre(), QStringLiteral("Saludos de O'Neil"));
}

// The quarters' headings stand on the line before each letter's first amounts, not
// at the top of the page: one line per letter, after its text and before its keys.
TEST_P(Cartas347Prueba, LosTitulosDeLosTrimestresVanJuntoASusImportes)
{
    Guion g;
    ASSERT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("P"), QStringLiteral("Revisen los importes."), false));
    const QString h = html();
    // Matches a cell by its whole content, from the end of the opening tag to the closing one.
    // Without the leading ">" a search for 0,00 would also be met by 1.000,00.
    const auto celda = [](const char *t) { return QStringLiteral(">") + QLatin1String(t) + QStringLiteral("</td>"); };
    // Nothing in the page's column headings.
    const qsizetype cuerpo = h.indexOf(QStringLiteral("</thead>"));
    // Must be a stop: with no </thead> the position is -1, and left(-1) gives back the whole page,
    // so the loop below would look at the body as well.
    ASSERT_GT(cuerpo, 0);
    for (const char *t : {"1T", "2T", "3T", "4T", "Total"})
        EXPECT_FALSE(h.left(cuerpo).contains(QLatin1String(t))) << t;
    // Two letters, two heading lines, each between the free text and the letter's first key.
    EXPECT_EQ(h.count(celda("1T")), 2);
    EXPECT_EQ(h.count(celda("Total")), 2);
    const qsizetype texto1 = h.indexOf(QStringLiteral("Revisen los importes."));
    const qsizetype titulos1 = h.indexOf(celda("1T"));
    // Searched from the first free text onwards, so that a "Clave " higher up the page can't be
    // taken for the first key of the letter.
    const qsizetype clave1 = h.indexOf(QStringLiteral("Clave "), texto1);
    EXPECT_LT(texto1, titulos1);
    EXPECT_LT(titulos1, clave1);
    // 1T to 4T and Total in order on one line, the letter's first key on the next.
    const qsizetype t2 = h.indexOf(celda("2T"), titulos1), t4 = h.indexOf(celda("4T"), titulos1),
                    tt = h.indexOf(celda("Total"), titulos1);
    EXPECT_TRUE(titulos1 < t2 && t2 < t4 && t4 < tt && tt < clave1);
    // The next row to open after the Total cell must hold the key before it closes, which proves
    // that no other line stands between the headings and the first amounts.
    const qsizetype siguiente = h.indexOf(QStringLiteral("<tr"), tt);
    EXPECT_TRUE(siguiente < clave1 && clave1 < h.indexOf(QStringLiteral("</tr>"), siguiente));
    // The free text appears once per letter, so its next occurrence after the first key belongs to
    // the second letter. The first letter's other key doesn't disturb the search.
    const qsizetype texto2 = h.indexOf(QStringLiteral("Revisen los importes."), clave1);
    const qsizetype titulos2 = h.indexOf(celda("1T"), clave1);
    EXPECT_LT(texto2, titulos2);
    EXPECT_LT(titulos2, h.indexOf(QStringLiteral("Clave "), texto2));
    // The amounts as before: thousands with a point, cents after a comma, zero quarters shown.
    for (const char *t : {"1.000,00", "2.000,00", "500,00", "3.500,00", "4.000,00", "7.000,00", "3.100,00", "0,00"})
        EXPECT_TRUE(h.contains(celda(t))) << t;
}

// "Imprimir cabecera de la empresa" is remembered between the letters windows.
TEST_P(Cartas347Prueba, LaCabeceraDeLaEmpresaSeRecuerda)
{
    EXPECT_FALSE(Cartas347::CabeceraRecordada());
    // Written and read back in both directions, since a value that could only be switched on would
    // pass a single check. The last write also leaves it off, as it was at the start.
    Cartas347::RecuerdaCabecera(true);
    EXPECT_TRUE(Cartas347::CabeceraRecordada());
    Cartas347::RecuerdaCabecera(false);
    EXPECT_FALSE(Cartas347::CabeceraRecordada());
}

TEST_P(Cartas347Prueba, UnPdfPorDeclaradoConSusImportes)
{
    QTemporaryDir salida;
    Guion g;
    // The answer to the folder question has to be in place before the listing starts, because the
    // listing asks for it while it runs.
    g.respondeCarpeta(salida.path());
    ASSERT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("F"), QString(), true));
    // The files are named company_NIF.pdf. Two files for three declaration rows: the keys A and B
    // of the first party share one PDF.
    EXPECT_EQ(QDir(salida.path()).entryList(QDir::Files), (QStringList{"1_11111111H.pdf", "1_22222222J.pdf"}));
    const QString a = pdfATexto(QDir(salida.path()).filePath(QStringLiteral("1_11111111H.pdf")));
    for (const char *t : {"TALLERES NORTE SL", "GARCIA", "1.000,00", "2.000,00", "500,00", "3.500,00", "4.000,00", "7.000,00"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(t))) << t << "\n" << a.toStdString();
    // 3.100,00 is the other party's amount. Its absence, like that of GARCIA in the second file,
    // shows that each PDF is limited to its own party.
    EXPECT_FALSE(a.contains(QStringLiteral("3.100,00")));
    const QString b = pdfATexto(QDir(salida.path()).filePath(QStringLiteral("1_22222222J.pdf")));
    EXPECT_TRUE(b.contains(QStringLiteral("PEREZ")));
    EXPECT_TRUE(b.contains(QStringLiteral("3.100,00")));
    EXPECT_FALSE(b.contains(QStringLiteral("GARCIA")));
    // The parties left for this computer, with their e-mails.
    EXPECT_EQ(filas(1, QStringLiteral("usu, cif, b347_nif, b347_nom, dir_email"), QStringLiteral("carta347"), QStringLiteral("b347_nif")),
              (QStringList{"PUESTO1|B00000001|11111111H|GARCIA|ana@correo.es", "PUESTO1|B00000001|22222222J|PEREZ|luis@correo.es"}));
    EXPECT_EQ(Mmain::Informes().ParamInforme.at(5).valor.aTexto(), QStringLiteral("S"));

    // No folder chosen: cancelled; a company with only its marker row: no letters, no export.
    g.limpia();
    // A null folder stands for the user closing the chooser; the run then returns false with a
    // message and exports nothing.
    g.respondeCarpeta(QString());
    EXPECT_FALSE(Cartas347::ListarEmpresa(1, QStringLiteral("F"), QString(), false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso cancelado por el usuario")});
    g.limpia();
    EXPECT_FALSE(Cartas347::ListarEmpresa(2, QStringLiteral("F"), QString(), false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
    // The e-mail goes to the mail services; without them installed, it says so.
    g.limpia();
    // The mail service is a replaceable function shared by the process. It is taken out for this
    // check and installed again right after, because the tests that follow need it.
    Cartas347::InstalaEnvioCorreo(nullptr);
    EXPECT_FALSE(Cartas347::ListarEmpresa(1, QStringLiteral("E"), QString(), false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción pendiente de instalar: frmExportPDF")});
    InstalaEnvioCartas347();
}

// The e-mail of one company's letters through the export and send window: one
// message per party with its letter, handed to the desktop's composer (a
// stand-in that keeps its arguments), the files moved into "Enviados" and a log
// row per party.
TEST_P(Cartas347Prueba, CorreoPorDeclaradoDesdeLaVentanaDeExportacion)
{
    QTemporaryDir trabajo;
    // The mail settings go to a temporary file for the length of the test, so the ones of the
    // machine are neither read nor changed; the redirection is dropped after the sending.
    AjustesCorreo::EstableceFichero(trabajo.filePath(QStringLiteral("correo.ini")));
    const QString guion = trabajo.filePath(QStringLiteral("cliente.sh"));
    const QString llamadas = trabajo.filePath(QStringLiteral("llamadas.txt"));
    QFile f(guion);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script appends each argument it receives to a file, one per line, and ends with 0 so
    // that the sender takes the hand-over as done. Appending matters: it is started once per
    // letter, and the counts below need both runs.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\nexit 0\n").arg(llamadas).toUtf8());
    f.close();
    // Without the execute permission the script couldn't be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    // A mail setting for this application, user and company. The log rows of this run end with
    // state 1; the external run below, which has only a general row, ends with state 2.
    InsertaFila(db->conn(QStringLiteral("zavoruzadi")), QStringLiteral("confmail"),
                {{QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("codusu"), QStringLiteral("017")},
                 {QStringLiteral("codemp"), 1}, {QStringLiteral("outlook"), 1}});
    const QString carpeta = trabajo.filePath(QStringLiteral("exporta"));
    QDir().mkpath(carpeta);
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("DirExpDoc"), carpeta, Mmain::IniKardo());
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("IncluirCIF"), QStringLiteral("S"), Mmain::IniKardo());
    Guion g;
    // The 2021 edition offers it only in development mode.
    EXPECT_FALSE(Cartas347::ListarEmpresa(1, QStringLiteral("E"), QString(), false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción no disponible en el año: 2021")});
    g.limpia();
    // Development mode is global, so it is switched off straight after the call and before the
    // checks. No ASSERT stands in between that could leave it on for later tests.
    ModoDesarrollo::establece(true);
    QString titulo;
    // ListarEmpresa doesn't return while the export window is open, so the window is handled from
    // a timer that fires inside its event loop. The title is copied there because the window can't
    // be relied on after the call. If another window were active the title would stay empty and
    // the check below would fail.
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<frmExportPDF *>(QApplication::activeModalWidget())) {
            titulo = w->windowTitle();
            w->TxtAsunMail->setText(QStringLiteral("Cartas 347"));
            w->Acepta();
        }
    });
    EXPECT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("E"), QString(), false));
    ModoDesarrollo::establece(false);
    AjustesCorreo::EstableceFichero(QString());
    EXPECT_EQ(titulo, QStringLiteral("Envío de Cartas del 347 por E-Mail"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío de Cartas finalizado.")});
    const QStringList enviados = QDir(carpeta + QStringLiteral("/Enviados")).entryList(QDir::Files, QDir::Name);
    // A stop, since the list is indexed next. Sorting by name puts the files in NIF order, so 0 is
    // 11111111H and 1 is 22222222J. Only the start of each name is compared, because the rest
    // isn't fixed by the test.
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_TRUE(enviados[0].startsWith(QStringLiteral("2021_11111111H_")));
    EXPECT_TRUE(enviados[1].startsWith(QStringLiteral("2021_22222222J_")));
    EXPECT_TRUE(pdfATexto(carpeta + QStringLiteral("/Enviados/") + enviados[0]).contains(QStringLiteral("4.000,00")));
    EXPECT_TRUE(pdfATexto(carpeta + QStringLiteral("/Enviados/") + enviados[1]).contains(QStringLiteral("3.100,00")));
    const QString args = TextoAnsi::LeeArchivo(llamadas);
    // One mailto per letter, the subject percent-encoded.
    EXPECT_EQ(args.count(QStringLiteral("?subject=Cartas%20347&")), 2);
    EXPECT_EQ(args.count(QStringLiteral("mailto:")), 2);
    EXPECT_TRUE(args.contains(QStringLiteral("ana@correo.es")));
    EXPECT_TRUE(args.contains(QStringLiteral("luis@correo.es")));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT empcli, estado, codemp FROM registrocorreo ORDER BY empcli"), ModSQL::Parametros{},
                   modelos());
    // A local list that hides the fixture's filas() helper inside this test. Each entry reads as
    // NIF, state and company.
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QvaRCom::NuloACadena(rs[QStringLiteral("empcli")]) + QLatin1Char(' ') + QvaRCom::NuloACadena(rs[QStringLiteral("estado")])
                     + QLatin1Char(' ') + QString::number(rs[QStringLiteral("codemp")].entero());
    EXPECT_EQ(filas, (QStringList{QStringLiteral("11111111H 1 1"), QStringLiteral("22222222J 1 1")}));
}

// In development mode the letters' file export goes through the export window:
// one PDF per party in its export folder.
TEST_P(Cartas347Prueba, ExportacionPorLaVentanaEnModoDesarrollo)
{
    QTemporaryDir trabajo;
    const QString carpeta = trabajo.filePath(QStringLiteral("exporta"));
    QDir().mkpath(carpeta);
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("DirExpDoc"), carpeta, Mmain::IniKardo());
    // The same option F that asks for a folder in normal mode opens the export window in this one,
    // so no folder answer is prepared: the folder comes from the DirExpDoc setting above.
    ModoDesarrollo::establece(true);
    Guion g;
    QString titulo;
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<frmExportPDF *>(QApplication::activeModalWidget())) {
            titulo = w->windowTitle();
            w->Acepta();
        }
    });
    EXPECT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("F"), QString(), true));
    ModoDesarrollo::establece(false);
    EXPECT_EQ(titulo, QStringLiteral("Exportación de Cartas del 347 a PDF"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de exportación finalizado.")});
    const QStringList pdfs = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_TRUE(pdfs[0].startsWith(QStringLiteral("2021_11111111H_")));
    // Here the names begin with the year and the NIF, unlike the company_NIF.pdf of the direct
    // export.
    EXPECT_TRUE(pdfs[1].startsWith(QStringLiteral("2021_22222222J_")));
    const QString a = pdfATexto(carpeta + QLatin1Char('/') + pdfs[0]);
    EXPECT_TRUE(a.contains(QStringLiteral("TALLERES NORTE SL")));     // the header asked for
    EXPECT_TRUE(a.contains(QStringLiteral("4.000,00")));
    EXPECT_FALSE(a.contains(QStringLiteral("3.100,00")));
}

// The external letters' e-mail by party: each party NIF of the ranges once, its
// address from the address directory, the company of the row in the log.
TEST_P(Cartas347Prueba, CorreoExternoPorDeclarado)
{
    QTemporaryDir trabajo;
    AjustesCorreo::EstableceFichero(trabajo.filePath(QStringLiteral("correo.ini")));
    const QString guion = trabajo.filePath(QStringLiteral("cliente.sh"));
    const QString llamadas = trabajo.filePath(QStringLiteral("llamadas.txt"));
    QFile f(guion);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\nexit 0\n").arg(llamadas).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AjustesCorreo::Graba(QStringLiteral("Correo/ManejadorCorreo"), guion);
    // The setting is for application G in another database and names no company, as a run over a
    // range of companies has no single one to look up.
    InsertaFila(db->conn(QStringLiteral("qvinto")), QStringLiteral("confmail"),
                {{QStringLiteral("apli"), QStringLiteral("G")}, {QStringLiteral("codusu"), QStringLiteral("017")},
                 {QStringLiteral("outlook"), 1}});
    const QString carpeta = trabajo.filePath(QStringLiteral("exporta"));
    QDir().mkpath(carpeta);
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("DirExpDoc"), carpeta, Mmain::IniKardo());
    FicIni::GrabarValorIni(Valor(QStringLiteral("ExportaDocumento")), QStringLiteral("IncluirCIF"), QStringLiteral("N"), Mmain::IniKardo());
    ModoDesarrollo::establece(true);
    Guion g;
    bool realizado = false;
    // Acepta() leaves the window open in this run, so the result is read between Acepta() and
    // Cierra(). Without Cierra() the window's event loop would go on and the listing would not
    // return.
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<frmExportPDF *>(QApplication::activeModalWidget())) {
            w->Acepta();
            realizado = w->Exportacion().ProcesoRealizado;
            w->Cierra();
        }
    });
    // The external run leaves the window open; closed after it, the caller is told nothing.
    EXPECT_TRUE(Cartas347::ListarExterno(1, 50, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("E"), QString(), false));
    ModoDesarrollo::establece(false);
    AjustesCorreo::EstableceFichero(QString());
    EXPECT_TRUE(realizado);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Envío de Cartas finalizado.")});
    const QString args = TextoAnsi::LeeArchivo(llamadas);
    // The limits 1 and 3 are compared as text: 11111111H and 22222222J lie between "1" and "3".
    // Three rows of company 1 fall in the ranges, but the first party's two keys make one message,
    // which leaves two. Company 3 also has a row for 22222222J, barred to this user.
    EXPECT_EQ(args.count(QStringLiteral("mailto:")), 2);
    EXPECT_EQ(args.count(QStringLiteral("?subject=")), 2);
    EXPECT_EQ(args.count(QStringLiteral("ana@correo.es")), 1);
    EXPECT_EQ(args.count(QStringLiteral("luis@correo.es")), 1);
    EXPECT_EQ(QDir(carpeta + QStringLiteral("/Enviados")).entryList(QDir::Files).size(), 2);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT empcli, estado, codemp FROM registrocorreo ORDER BY empcli"), ModSQL::Parametros{},
                   modelos());
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QvaRCom::NuloACadena(rs[QStringLiteral("empcli")]) + QLatin1Char(' ') + QvaRCom::NuloACadena(rs[QStringLiteral("estado")])
                     + QLatin1Char(' ') + QString::number(rs[QStringLiteral("codemp")].entero());
    // Handed to the mail client by the general row: state 2.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("11111111H 2 1"), QStringLiteral("22222222J 2 1")}));
}

TEST_P(Cartas347Prueba, RangosSinLasEmpresasVedadas)
{
    Guion g;
    ASSERT_TRUE(Cartas347::ListarExterno(1, 9999, QStringLiteral("000000000"), QStringLiteral("ZZZZZZZZZ"), QStringLiteral("P"),
                                         QString(), false));
    QString h = html();
    // The amounts tell the companies apart: 3.100,00 is 22222222J in company 1 and 5.000,00 the
    // same party in company 3, so the NIF alone wouldn't show whether the barred company was left
    // out. TALLERES NORTE SL is missing because no header was asked for.
    EXPECT_TRUE(h.contains(QStringLiteral("GARCIA")));
    EXPECT_TRUE(h.contains(QStringLiteral("3.100,00")));
    EXPECT_FALSE(h.contains(QStringLiteral("5.000,00")));
    EXPECT_FALSE(h.contains(QStringLiteral("TALLERES NORTE SL")));
    EXPECT_EQ(Mmain::Informes().ParamInforme.at(3).valor.aTexto(), QStringLiteral("000000000"));
    EXPECT_EQ(Mmain::Informes().ParamFormulas.at(1).valor.aTexto(), QStringLiteral("N"));

    // The export reads the ranges from the report-parameter list: company 3's party is left out.
    QTemporaryDir salida;
    g.respondeCarpeta(salida.path());
    // Starting at "2" leaves out 11111111H, so a single party remains, present in companies 1 and
    // 3. The one file expected is therefore decided by the permission alone.
    ASSERT_TRUE(Cartas347::ListarExterno(1, 9999, QStringLiteral("2"), QStringLiteral("ZZZZZZZZZ"), QStringLiteral("F"),
                                         QString(), true));
    EXPECT_EQ(QDir(salida.path()).entryList(QDir::Files), QStringList{QStringLiteral("1_22222222J.pdf")});
    // The administrator may use company 3.
    Mmain::Valores().CodUsu = Mmain::UsuarioAdministrador();
    // A second folder, so that the files of the restricted run can't be counted among the
    // administrator's.
    QTemporaryDir otra;
    g.respondeCarpeta(otra.path());
    ASSERT_TRUE(Cartas347::ListarExterno(1, 9999, QStringLiteral("2"), QStringLiteral("ZZZZZZZZZ"), QStringLiteral("F"),
                                         QString(), true));
    // The company number at the front keeps the two letters of the same NIF from overwriting each
    // other.
    EXPECT_EQ(QDir(otra.path()).entryList(QDir::Files), (QStringList{"1_22222222J.pdf", "3_22222222J.pdf"}));
    EXPECT_TRUE(pdfATexto(QDir(otra.path()).filePath(QStringLiteral("3_22222222J.pdf"))).contains(QStringLiteral("5.000,00")));
}

// What the e-mail hands to the mail services: the free text as typed, the header
// choice, the template and procedure, the company (0 for ranges, whose ranges are in
// the report-parameter list).
TEST_P(Cartas347Prueba, EntregaAlCorreo)
{
    QList<Cartas347::PeticionCartas> pedidas;
    // The parameters are copied while the service is being called, because the report list is
    // shared and the next listing replaces its contents.
    QStringList rangos;
    Cartas347::InstalaEnvioCorreo([&](const Cartas347::PeticionCartas &p) {
        pedidas << p;
        const ListasInforme &l = Mmain::Informes();
        rangos << QStringLiteral("%1|%2|%3|%4").arg(l.ParamInforme.at(1).valor.aTexto(), l.ParamInforme.at(2).valor.aTexto(),
                                                   l.ParamInforme.at(3).valor.aTexto(), l.ParamInforme.at(4).valor.aTexto());
        // The service's answer becomes the result of the listing, which is why both calls below
        // return true.
        return true;
    });
    Guion g;
    EXPECT_TRUE(Cartas347::ListarEmpresa(1, QStringLiteral("E"), QStringLiteral("  Hola  "), true));
    EXPECT_TRUE(Cartas347::ListarExterno(1, 50, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("E"), QString(), false));
    // Nothing to send for a company with only its marker row.
    EXPECT_FALSE(Cartas347::ListarEmpresa(2, QStringLiteral("E"), QString(), true));
    // The normal service has to come back before the test ends: the one installed above refers to
    // pedidas and rangos, which cease to exist with it.
    InstalaEnvioCartas347();
    // Two requests from three listings: the one for company 2 is refused by the data check and
    // never reaches the service.
    ASSERT_EQ(pedidas.size(), 2);
    const Cartas347::PeticionCartas &a = pedidas.at(0);
    EXPECT_EQ(a.Modelo, QStringLiteral("347"));
    EXPECT_EQ(a.NomInf, QStringLiteral("lCarta347S18.rpt"));
    EXPECT_EQ(a.NomSp, QStringLiteral("SPLstCarta34717"));
    EXPECT_EQ(a.TextoLibre, QStringLiteral("  Hola  "));
    EXPECT_EQ(a.Cabe347, QStringLiteral("S"));
    EXPECT_EQ(a.Empresa, 1);
    EXPECT_TRUE(a.EnvioMail);
    // The service gets the text with its blanks, while the file keeps it trimmed. The two later
    // listings carry a blank text and leave the stored one as it was.
    EXPECT_EQ(Cartas347::LeeTextoLibre(), QStringLiteral("Hola"));
    const Cartas347::PeticionCartas &b = pedidas.at(1);
    EXPECT_EQ(b.Modelo, QStringLiteral("347Externo"));
    EXPECT_EQ(b.NomInf, QStringLiteral("lCarta347Externo.rpt"));
    EXPECT_EQ(b.Cabe347, QStringLiteral("N"));
    EXPECT_EQ(b.Empresa, 0);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
    // The same four positions mean different things: company, year, application and text for one
    // company; first and last company, then first and last NIF, for the ranges.
    EXPECT_EQ(rangos, (QStringList{"1|2021|O|Hola", "1|50|1|3"}));
}

// Runs each test of the fixture once per database engine, with the engine in the test's name;
// without this line the TEST_P bodies above would not run at all.
INSTANTIATE_TEST_SUITE_P(Motores, Cartas347Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
