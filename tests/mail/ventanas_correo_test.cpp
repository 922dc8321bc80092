// The export and send window, the export settings window and the mail log
// window, driven offscreen as a user would.
#include "data/ficini.h"
#include "data/modencr.h"
#include "mail/win/frmexportconfmail.h"
#include "mail/win/frmexportpdf.h"
#include "mail/win/frmregistrocorreo.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "cartas_prueba.h"
#include "entorno_correo.h"
#include "support/guion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>

namespace {
// Reads the key from the ini file at the moment of the call, so a check sees what is stored on
// disk and not what a window still holds in its boxes. An absent key and an emptied one both
// compare equal to QString() here.
QString ini(const QString &seccion, const QString &clave)
{
    return FicIni::LeerValorIni(seccion, clave, Mmain::IniKardo());
}
// Puts a setting in place before a window loads. It has to run ahead of that window's Carga, which
// is where the boxes take their stored values.
void graba(const QString &seccion, const QString &clave, const QString &valor)
{
    FicIni::GrabarValorIni(Valor(seccion), clave, valor, Mmain::IniKardo());
}
}

class VentanasCorreo : public EntornoCorreoPrueba {};

TEST_P(VentanasCorreo, VentanaDeExportacionEnModoCorreoYEnModoFichero)
{
    // The message is stored on a single ini line: "\\n" in the literal is a backslash followed by
    // an n, two characters. Carga turns that pair into a real line break, so "Uno\\nDos" shows as
    // two lines in TxtConteMail.
    graba(QStringLiteral("MailDocumento"), QStringLiteral("Asunto347"), QStringLiteral("Cartas 347"));
    graba(QStringLiteral("MailDocumento"), QStringLiteral("Mensaje347"), QStringLiteral("Uno\\nDos"));
    {
        frmExportPDF f;
        // Modelo, EnvioMail and Empresa are set before Carga because the title, the choices of
        // cmbTipSal, the proposed folder and the mail frame checked below come out of that call.
        f.Modelo = QStringLiteral("347");
        f.EnvioMail = true;
        f.Empresa = 5;
        f.Carga();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Envío de Cartas del 347 por E-Mail"));
        EXPECT_EQ(f.cmbTipSal->count(), 2);
        EXPECT_EQ(f.cmbTipSal->itemText(0), QStringLiteral("ENVIO DE DOCUMENTOS A LOS DECLARADOS"));
        EXPECT_EQ(f.cmbTipSal->itemText(1), QStringLiteral("ENVIO DE DOCUMENTOS A LA EMPRESA"));
        EXPECT_EQ(f.txtRutafic->text(), e->raiz() + QStringLiteral("/Exporta347"));
        EXPECT_EQ(f.TxtAsunMail->text(), QStringLiteral("Cartas 347"));
        EXPECT_EQ(f.TxtConteMail->toPlainText(), QStringLiteral("Uno\nDos"));
        // isHidden is asked instead of isVisible because the window is never shown in this test.
        // Every child of an unshown window reports not visible, while isHidden tells only whether
        // the frame itself was hidden.
        EXPECT_FALSE(f.FraCorreo->isHidden());
        // The folder chooser: "Cancelar" keeps the folder shown, a choice replaces it.
        {
            Guion g;
            // The answer is queued before Lupa is emitted, since the chooser asks for it while the
            // signal is being handled. An empty string plays the part of the cancelled chooser.
            g.respondeCarpeta(QString());
            Q_EMIT f.txtRutafic->Lupa(0);
            EXPECT_EQ(f.txtRutafic->text(), e->raiz() + QStringLiteral("/Exporta347"));
            g.respondeCarpeta(e->raiz());
            Q_EMIT f.txtRutafic->Lupa(0);
            EXPECT_EQ(f.txtRutafic->text(), e->raiz());
            f.txtRutafic->setText(e->raiz() + QStringLiteral("/Exporta347"));
        }
        // Closing without a run: the caller is told the user cancelled.
        f.Cierra();
        EXPECT_EQ(f.Tag, QStringLiteral("ESC"));
    }
    {
        frmExportPDF f;
        f.Modelo = QStringLiteral("347Externo");
        f.EnvioMail = false;
        f.Carga();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportación de  a PDF"));
        EXPECT_EQ(f.cmbTipSal->itemText(0), QStringLiteral("GENERACIÓN DE CARTAS POR CADA DECLARADO"));
        EXPECT_TRUE(f.FraCorreo->isHidden());
    }
    // Neither loading the windows nor closing the first one with Cierra rewrites the stored
    // message: it still holds the backslash and n, not a line break.
    EXPECT_EQ(ini(QStringLiteral("MailDocumento"), QStringLiteral("Mensaje347")), QStringLiteral("Uno\\nDos"));
}

TEST_P(VentanasCorreo, AceptarGuardaLosAjustesYEjecutaLaExportacion)
{
    // The table's suffix is the company: Empresa = 5 below reads carta347_5. Its one row has an
    // empty dir_email, so ALFA gets a letter but there is nobody to send it to.
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE carta347_5 (b347_nif VARCHAR(15), b347_nom VARCHAR(80), dir_email VARCHAR(250))"),
                       modelos());
    inserta(QStringLiteral("carta347_5"), {{QStringLiteral("b347_nif"), QStringLiteral("B11111111")},
                                           {QStringLiteral("b347_nom"), QStringLiteral("ALFA")},
                                           {QStringLiteral("dir_email"), QStringLiteral("")}});
    CartasPrueba cartas;
    const QString carpeta = e->raiz() + QStringLiteral("/nueva");
    frmExportPDF f;
    f.Modelo = QStringLiteral("347");
    f.EnvioMail = true;
    f.Empresa = 5;
    f.Cartas = &cartas;
    f.Carga();
    f.txtRutafic->setText(carpeta);
    f.TxtAsunMail->setText(QStringLiteral("Asunto nuevo"));
    f.TxtConteMail->setPlainText(QStringLiteral("Línea 1\nLínea 2"));
    Guion g;
    // The answers are used up in the order the boxes appear: Yes creates the missing folder, then
    // OK closes the notice that there is nothing to send. The list of texts below checks that same
    // order.
    g.responde(ComunI::vbYes).responde(ComunI::vbOK);
    f.Acepta();
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("No existe la carpeta de exportación especificada.\r\n¿Desea crearla?"),
                                       QStringLiteral("No existen cartas para enviar en el rango especificado.")}));
    EXPECT_TRUE(QDir(carpeta + QStringLiteral("/Enviados")).exists());
    EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("DirExpDoc")), carpeta);
    EXPECT_EQ(ini(QStringLiteral("MailDocumento"), QStringLiteral("Asunto347")), QStringLiteral("Asunto nuevo"));
    // The way back of the conversion done on loading: the real line break typed in the box is
    // stored as a backslash and an n, which keeps the message on one ini line.
    EXPECT_EQ(ini(QStringLiteral("MailDocumento"), QStringLiteral("Mensaje347")), QStringLiteral("Línea 1\\nLínea 2"));
    // Having no letter to mail still counts as an accepted run, and Tag stays empty, unlike the
    // "ESC" left by Cierra.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Tag, QString());
    // The PDF is made although nothing was mailed, and it lies in the export folder itself. The
    // name joins year, NIF, name and letter: 2021, B11111111, ALFA, CARTA347. QDir::Files leaves
    // the Enviados subfolder out of the list, so exactly one entry is expected.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QStringLiteral("2021_B11111111_ALFA_CARTA347.pdf")});
}

TEST_P(VentanasCorreo, CarpetaInexistenteRechazadaVaciaLaCaja)
{
    frmExportPDF f;
    f.Modelo = QStringLiteral("347");
    f.Carga();
    f.txtRutafic->setText(e->raiz() + QStringLiteral("/no_existe"));
    Guion g;
    g.responde(ComunI::vbNo);
    // Answering No makes the check fail and also empties the box. The second call below depends on
    // that: with no folder left it shows a different text and does not offer to create anything.
    EXPECT_FALSE(f.CompruebaCarpeta(true));
    EXPECT_EQ(f.txtRutafic->text(), QString());
    // Forgets the texts seen so far, so that the next comparison holds only the box of the second
    // call.
    g.limpia();
    EXPECT_FALSE(f.CompruebaCarpeta(true));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe especificar la carpeta de exportación")});
}

TEST_P(VentanasCorreo, ConfiguracionDeExportacion)
{
    // One starting state and what the window must show for it. A null proteccion means no setting
    // is written at all. "S" ticks chkPass and fills in the password; "P" ticks ChkPass2, leaves
    // the password box empty and disables chkPass, hence passDisponible = false.
    struct Caso {
        const char *nombre;
        QString proteccion;
        bool outlook;
        bool pass, pass2, passDisponible;
    } casos[] = {
        {"sin seccion", QString(), false, false, false, true},
        {"clave comun", QStringLiteral("S"), false, true, false, true},
        {"NIF del declarado", QStringLiteral("P"), true, false, true, false},
    };
    for (const Caso &c : casos) {
        // Each turn ends by saving, so the file is removed first; otherwise the second case would
        // start from the values the first one wrote.
        QFile::remove(Mmain::IniKardo());
        if (!c.proteccion.isNull()) {
            graba(QStringLiteral("ExportaDocumento"), QStringLiteral("Proteccion"), c.proteccion);
            graba(QStringLiteral("ExportaDocumento"), QStringLiteral("Password"), ModEncr::Encripta(QStringLiteral("clave")));
            graba(QStringLiteral("ExportaDocumento"), QStringLiteral("RutaPlantilla"), QStringLiteral("/p/carta.html"));
        }
        FrmExportConfMail f;
        f.Outlook = c.outlook;
        f.Carga();
        // Acuse, IncluirCIF and GenNoMail are not written by any case, so these three checks fix
        // the defaults for absent keys: on, on and off. Saving then writes them out as S, S and N.
        EXPECT_TRUE(f.chkAcuse->isChecked()) << c.nombre;
        EXPECT_TRUE(f.chkIncCif->isChecked()) << c.nombre;
        EXPECT_FALSE(f.chkGenNoMail->isChecked()) << c.nombre;
        EXPECT_EQ(f.chkPass->isChecked(), c.pass) << c.nombre;
        EXPECT_EQ(f.ChkPass2->isChecked(), c.pass2) << c.nombre;
        EXPECT_EQ(f.chkPass->isEnabled(), c.passDisponible) << c.nombre;
        EXPECT_EQ(f.TxtPass->text(), c.pass ? QStringLiteral("clave") : QString()) << c.nombre;
        Guion g;
        f.GrabaConfiguracion();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Configuración grabada correctamente.")}) << c.nombre;
        EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("Acuse")), QStringLiteral("S")) << c.nombre;
        // The two boxes fold into one letter, with ChkPass2 looked at first: P for it, S for
        // chkPass, N when neither is ticked.
        EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("Proteccion")),
                  c.pass2 ? QStringLiteral("P") : (c.pass ? QStringLiteral("S") : QStringLiteral("N"))) << c.nombre;
        EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("IncluirCIF")), QStringLiteral("S")) << c.nombre;
        EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("GenNoMail")), QStringLiteral("N")) << c.nombre;
        // With the mail client a template set before is dropped.
        EXPECT_EQ(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("RutaPlantilla")),
                  c.outlook || c.proteccion.isNull() ? QString() : QStringLiteral("/p/carta.html")) << c.nombre;
        // The stored password must not hold the typed text. The first case has no password, so the
        // check carries weight in the other two.
        EXPECT_FALSE(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("Password")).contains(QStringLiteral("clave")));
    }
    // "Contraseña" ticked with an empty password: refused, nothing written.
    QFile::remove(Mmain::IniKardo());
    FrmExportConfMail f;
    f.Carga();
    // click() acts as the user's press does, so the handlers run and the other box is disabled.
    // chkPass stays ticked for the password checks that follow on this same window.
    f.chkPass->click();
    EXPECT_FALSE(f.ChkPass2->isEnabled());
    Guion g;
    f.GrabaConfiguracion();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe especificar una contraseña")});
    // The refusal comes before any write: the file removed above is not even created again.
    EXPECT_FALSE(QFile::exists(Mmain::IniKardo()));
    // A password whose scrambled form would hold a line break is refused when
    // typed: nothing is written, rather than a password that comes back wrong.
    const std::pair<QString, QString> rechazadas[] = {
        {QStringLiteral("¥clave"), QStringLiteral("«¥» en la posición 1")},
        {QStringLiteral("a£"), QStringLiteral("«£» en la posición 2")},
        {QStringLiteral("clave\nX"), QStringLiteral("un salto de línea en la posición 6")},
    };
    // Positions in the message count from 1: in "clave\nX" the break has index 5 and is reported
    // as 6. Clearing the script each turn keeps one text per password.
    for (const auto &[clave, donde] : rechazadas) {
        g.limpia();
        f.TxtPass->setText(clave);
        f.GrabaConfiguracion();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La contraseña no se puede guardar: ") + donde
                                          + QStringLiteral(" no se puede cifrar. Escriba otra contraseña.")});
        EXPECT_FALSE(QFile::exists(Mmain::IniKardo()));
    }
    g.limpia();
    // The same ¥ that is refused in position 1 is accepted in position 2, so the refusal depends
    // on the place as well as on the character. Decrypting the stored value must give "x¥" back.
    f.TxtPass->setText(QStringLiteral("x¥"));
    f.GrabaConfiguracion();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Configuración grabada correctamente.")});
    EXPECT_EQ(ModEncr::Desencripta(ini(QStringLiteral("ExportaDocumento"), QStringLiteral("Password"))), QStringLiteral("x¥"));
    QFile::remove(Mmain::IniKardo());
    // chkPass is still ticked and keeps ChkPass2 disabled, and Qt ignores click() on a disabled
    // button, so it is enabled by hand first.
    f.ChkPass2->setEnabled(true);
    f.ChkPass2->click();
    EXPECT_FALSE(f.chkPass->isChecked());
    EXPECT_FALSE(f.chkPass->isEnabled());
}

TEST_P(VentanasCorreo, HistoricoDeEnviosPorRangoDeClaves)
{
    // Only company, year, key, date and attachments vary between the rows. The four rows below are
    // chosen so that company 5 in 2021 matches two of them, one row differing by company and
    // another by year.
    auto fila = [&](int emp, int ejer, const QString &clave, const QDate &fecha, const QString &adjuntos) {
        inserta(QStringLiteral("registrocorreo"),
                {{QStringLiteral("codemp"), emp}, {QStringLiteral("ejer"), ejer}, {QStringLiteral("fecha"), fecha},
                 {QStringLiteral("empcli"), clave}, {QStringLiteral("para"), QStringLiteral("a@b.es")},
                 {QStringLiteral("asunto"), QStringLiteral("Cartas")}, {QStringLiteral("adjuntos"), adjuntos},
                 {QStringLiteral("estado"), QStringLiteral("1")}, {QStringLiteral("usuario"), QStringLiteral("PUESTO1")}});
    };
    fila(5, 2021, QStringLiteral("B22222222"), QDate(2021, 3, 1), QStringLiteral("/e/Enviados/A.PDF;/e/Enviados/B.PDF;"));
    fila(5, 2021, QStringLiteral("EB33333333"), QDate(2021, 3, 9), QStringLiteral("/e/Enviados/C.7z"));
    fila(6, 2021, QStringLiteral("B44444444"), QDate(2021, 3, 5), QString());
    fila(5, 2020, QStringLiteral("B55555555"), QDate(2020, 3, 5), QString());
    FrmRegistroCorreo f;
    f.Empresa = 5;
    Guion g;
    f.Carga();
    // Carga alone lists nothing and shows no box; the rows come with CargaRegistro.
    EXPECT_EQ(f.Data->rowCount(), 0);
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Envío de Correos       Ejercicio 2021"));
    f.CargaRegistro(false);
    // Asserted rather than expected, because item() returns null for a row that does not exist and
    // the lines below dereference it.
    ASSERT_EQ(f.Data->rowCount(), 2);
    // Newest day first; the leading "E" is not shown.
    EXPECT_EQ(f.Data->item(0, 0)->text(), QStringLiteral("09/03/2021"));
    EXPECT_EQ(f.Data->item(0, 1)->text(), QStringLiteral("B33333333"));
    EXPECT_EQ(f.Data->item(1, 1)->text(), QStringLiteral("B22222222"));
    // Selecting the row fills Lblmensa and decides whose attachments MuestraAdjuntos lists, so it
    // comes first. The label shows the folder in capitals: /e/Enviados/ becomes /E/ENVIADOS/.
    f.Grid->selectRow(1);
    EXPECT_EQ(f.Lblmensa->text(), QStringLiteral("Usuario:PUESTO1        Carpeta:/E/ENVIADOS/"));
    f.MuestraAdjuntos();
    // The stored text ends in a semicolon, "…A.PDF;…B.PDF;", and that must not add an empty third
    // entry. Each entry loses its folder.
    ASSERT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(0)->text(), QStringLiteral("A.PDF"));
    EXPECT_EQ(f.List1->item(1)->text(), QStringLiteral("B.PDF"));
    // Both keys of company 5 begin with B or E and sort before "F", so a range starting there is
    // empty and brings the notice.
    f.txtDato1->setText(QStringLiteral("F"));
    f.CargaRegistro(false);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen resultados en el periodo")});
    // Company 0 stands for all of them: the two rows of company 5 and the one of company 6 appear,
    // while the 2020 row stays out.
    f.Empresa = 0;
    f.txtDato1->setText(QStringLiteral("000000000"));
    f.CargaRegistro(false);
    EXPECT_EQ(f.Data->rowCount(), 3);
}

// A send whose delivery the server did not confirm (state 3) reads in words in the log;
// the other states keep their digit.
TEST_P(VentanasCorreo, ElEstadoDesconocidoSeLeeEnPalabras)
{
    for (const auto &[clave, estado] : {std::pair{"B11111111", "3"}, std::pair{"B22222222", "1"}, std::pair{"B33333333", "0"}})
        inserta(QStringLiteral("registrocorreo"),
                {{QStringLiteral("codemp"), 5}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("fecha"), QDate(2021, 3, 1)},
                 {QStringLiteral("empcli"), QString::fromLatin1(clave)}, {QStringLiteral("para"), QStringLiteral("a@b.es")},
                 {QStringLiteral("asunto"), QStringLiteral("Cartas")}, {QStringLiteral("adjuntos"), QString()},
                 {QStringLiteral("estado"), QString::fromLatin1(estado)}, {QStringLiteral("usuario"), QStringLiteral("PC-ANA")}});
    FrmRegistroCorreo f;
    f.Empresa = 5;
    Guion g;
    f.Carga();
    f.CargaRegistro(false);
    ASSERT_EQ(f.Data->rowCount(), 3);
    QStringList estados;
    for (int i = 0; i < 3; ++i)
        estados << f.Data->item(i, 1)->text() + QLatin1Char(' ') + f.Data->item(i, 5)->text();
    // The three rows share one date, so their order in the grid is not relied on. Each string
    // starts with its key, and sorting puts them in key order.
    estados.sort();
    EXPECT_EQ(estados, (QStringList{"B11111111 Estado desconocido", "B22222222 1", "B33333333 0"}));
}

TEST_P(VentanasCorreo, CapturaDeLaVentanaDeExportacion)
{
    graba(QStringLiteral("MailDocumento"), QStringLiteral("Asunto347"), QStringLiteral("Cartas del modelo 347 del ejercicio 2021"));
    graba(QStringLiteral("MailDocumento"), QStringLiteral("Mensaje347"),
          QStringLiteral("Estimado cliente:\\nLe adjuntamos la carta de operaciones con terceros.\\nUn saludo."));
    frmExportPDF f;
    f.Modelo = QStringLiteral("347");
    f.EnvioMail = true;
    f.Carga();
    f.show();
    // Lets the event loop run so that the window is laid out and painted before it is grabbed.
    QTest::qWait(50);
    // The pictures are saved only when this variable names a folder; without it the test still
    // draws the windows and checks the first grab and the row count.
    const QString destino = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!destino.isEmpty())
        f.grab().save(destino + QStringLiteral("/frmexportpdf.png"));
    EXPECT_FALSE(f.grab().isNull());
    // Written after the export window has loaded and before the settings window does, so that c
    // opens with the "P" protection.
    graba(QStringLiteral("ExportaDocumento"), QStringLiteral("Proteccion"), QStringLiteral("P"));
    FrmExportConfMail c;
    c.Carga();
    c.show();
    inserta(QStringLiteral("registrocorreo"),
            {{QStringLiteral("codemp"), 0}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("fecha"), QDate(2021, 3, 9)},
             {QStringLiteral("empcli"), QStringLiteral("B12345678")}, {QStringLiteral("para"), QStringLiteral("cliente@ejemplo.es")},
             {QStringLiteral("asunto"), QStringLiteral("Cartas del 347")}, {QStringLiteral("adjuntos"), QStringLiteral("/e/Enviados/2021_B12345678_CLIENTE_CARTA347.PDF")},
             {QStringLiteral("estado"), QStringLiteral("1")}, {QStringLiteral("usuario"), QStringLiteral("PUESTO1")}});
    FrmRegistroCorreo r;
    r.Carga();
    r.CargaRegistro(false);
    r.show();
    QTest::qWait(50);
    if (!destino.isEmpty()) {
        c.grab().save(destino + QStringLiteral("/frmexportconfmail.png"));
        r.grab().save(destino + QStringLiteral("/frmregistrocorreo.png"));
    }
    EXPECT_EQ(r.Data->rowCount(), 1);
}

// Runs every test above once per engine returned by motores(), with NombreMotor giving each run
// its suffix. Without it the TEST_P cases have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Motores, VentanasCorreo, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
