// Direct filing through the stand-in filing program: the filing code stored in
// exactly the return filed, the receipt moved into the company's documents
// folder, the refusals leaving the return as it was, the one argument the
// program receives, the presenter memory and the window's checks.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/valores_programa.h"
#include "common/consulta_web.h"
#include "reports/envio_modelo.h"
#include "reports/win/frmenviomodelo.h"
#include "reports/win/ventanas_informes.h"
#include "common/ficheros_ejecucion.h"
#include "common/win/frmerror.h"
#include "models/comun/win/ventanas_comunes.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

void escribe(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class EnvioDirecto : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        ValoresPrograma &v = Mmain::Valores();
        v.RutaApp = e->programa();
        QDir().mkpath(v.RutaApp);
        const QString destino = QDir(v.RutaApp).filePath(QStringLiteral("ZezovUzirevu.exe"));
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KARDO_PRESENTADOR_PRUEBA), destino));
        QFile(destino).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("KARDO_ARGUMENTOS", e->familia().toLocal8Bit());
        fichero = QDir(e->raiz()).filePath(QStringLiteral("AEAT/2021/303/2021_303_1T_C_B00000012_TALLERES_LUNA.TXT"));
        // The quarterly return filed and the monthly one of the same number.
        for (const char *mensu : {"T", "M"})
            inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("emp"), 12}, {QStringLiteral("per"), 1},
                                               {QStringLiteral("mensu"), QString::fromLatin1(mensu)},
                                               {QStringLiteral("cif"), QStringLiteral("B00000012")},
                                               {QStringLiteral("list"), QStringLiteral("T")},
                                               {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    }
    void TearDown() override
    {
        qunsetenv("KARDO_ARGUMENTOS");
        EntornoComun::TearDown();
    }

    EnvioModelo::Envio envio(const QByteArray &orden)
    {
        escribe(fichero, orden + "\r\n<T3030202111000></T3030202111000>");
        EnvioModelo::Envio s;
        s.modelo = QStringLiteral("303");
        s.fichero = fichero;
        s.empresa = 12;
        s.periodo = QStringLiteral("1");
        s.cifEmpresa = QStringLiteral("B00000012");
        s.nif = QStringLiteral(" B99999999 ");
        s.nombre = QStringLiteral("ASESORIA LUNA & CIA");
        return s;
    }
    QStringList csv()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM mod303 ORDER BY mensu DESC"), {}, modelos());
        return columna(rs, QStringLiteral("csv"));
    }
    QString recibido() { return QString::fromLocal8Bit(BytesDe(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt")))); }
    QString carpetaDocumentos() { return QDir(e->datos()).filePath(QStringLiteral("QvDoc/B00000012/B00000012")); }

    QString fichero;
};

TEST_P(EnvioDirecto, PresentadoGuardaElCsvDeEseModeloYMueveElJustificante)
{
    GuionConDocumentos g;
    // An earlier answer must not be read for this one.
    escribe(EnvioModelo::FicheroRespuesta(), "CSV=ANTIGUO\r\n");
    // A receipt of an earlier send of the same name is replaced.
    escribe(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf")), "viejo");
    EXPECT_TRUE(EnvioModelo::Presenta(envio("ACEPTA 4DK7Q2WXP9ZL3MEN")));

    EXPECT_EQ(csv(), (QStringList{QStringLiteral("4DK7Q2WXP9ZL3MEN"), QString()}));
    const QString recibo = QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf"));
    EXPECT_EQ(BytesDe(recibo), QByteArray("%PDF-1.4 justificante"));
    EXPECT_FALSE(QFileInfo::exists(EnvioModelo::Justificante(fichero)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso terminado")});
    EXPECT_TRUE(g.abiertos.isEmpty());
    // One argument: the presenter NIF with its blanks, the name between quotes, an empty NRC last.
    EXPECT_EQ(recibido(), QStringLiteral("1\n2021%303%") + fichero + QStringLiteral("% B99999999 %\"ASESORIA LUNA & CIA\"%ES%\n"));
}

// Each send has an answer file of its own: the filing program is told a folder made
// for that send inside the family folder, which is gone afterwards; the shared
// answer file of the family folder is neither read nor removed.
TEST_P(EnvioDirecto, CadaEnvioTieneSuPropioFicheroDeRespuesta)
{
    escribe(EnvioModelo::FicheroRespuesta(), "CSV=DEOTRACOPIA\r\n");
    QStringList carpetas;
    for (const char *orden : {"ACEPTA PRIMERO1", "ACEPTA SEGUNDO2"}) {
        SCOPED_TRACE(orden);
        GuionConDocumentos g;
        EXPECT_TRUE(EnvioModelo::Presenta(envio(orden)));
        const QString carpeta = QString::fromLocal8Bit(BytesDe(QDir(e->familia()).filePath(QStringLiteral("respuesta.txt"))));
        ASSERT_FALSE(carpeta.isEmpty());
        EXPECT_EQ(QFileInfo(carpeta).absolutePath(), QFileInfo(EnvioModelo::FicheroRespuesta()).absolutePath());
        EXPECT_TRUE(QFileInfo(carpeta).fileName().startsWith(QStringLiteral("RespAEAT-"))) << carpeta.toStdString();
        EXPECT_FALSE(QFileInfo::exists(carpeta)) << carpeta.toStdString();
        carpetas << carpeta;
    }
    EXPECT_NE(carpetas.at(0), carpetas.at(1));
    EXPECT_EQ(csv(), (QStringList{QStringLiteral("SEGUNDO2"), QString()}));
    EXPECT_EQ(BytesDe(EnvioModelo::FicheroRespuesta()), QByteArray("CSV=DEOTRACOPIA\r\n"));
}

TEST_P(EnvioDirecto, LasRespuestasSinCodigoNoTocanElModelo)
{
    struct Caso {
        const char *orden;
        const char *mensaje;   // empty: the answer page is opened
    };
    const Caso casos[] = {
        {"RECHAZA Error 1234: la declaracion ya ha sido presentada", ""},
        {"CERTIFICADO", "No ha seleccionado un certificado autorizado"},
        {"MUDO", "Ha habido un error durante el proceso de envío directo"},
        // The code on a line other than the last is not taken.
        {"CSV_NO_ULTIMA", ""},
        // An empty or malformed code is no filing.
        {"ACEPTA", "La presentación no ha devuelto un código seguro de verificación válido: el modelo no consta como "
                   "presentado. Compruebe en la sede de la AEAT si se ha presentado."},
        {"ACEPTA AB CD<1>", "La presentación no ha devuelto un código seguro de verificación válido: el modelo no consta "
                            "como presentado. Compruebe en la sede de la AEAT si se ha presentado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.orden);
        GuionConDocumentos g;
        EXPECT_FALSE(EnvioModelo::Presenta(envio(c.orden)));
        EXPECT_EQ(csv(), (QStringList{QString(), QString()}));
        if (*c.mensaje) {
            EXPECT_EQ(g.textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(g.abiertos.isEmpty());
        } else {
            EXPECT_TRUE(g.textos().isEmpty());
            EXPECT_EQ(g.abiertos, QStringList{QFileInfo(fichero).absolutePath() + QStringLiteral("/2021_303_1T_C_B00000012_TALLERES_LUNA.html")});
        }
        EXPECT_FALSE(QFileInfo::exists(carpetaDocumentos()));
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT list, bloqueo FROM mod303 WHERE mensu = 'T'"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("list")), QStringList{QStringLiteral("T")});
    EXPECT_EQ(columna(rs, QStringLiteral("bloqueo")), QStringList{QStringLiteral("S")});
}

TEST_P(EnvioDirecto, CsvEnMinusculasYSinProgramaDePresentacion)
{
    {
        GuionConDocumentos g;
        EXPECT_TRUE(EnvioModelo::Presenta(envio("ACEPTA_MINUSCULAS ab12cd")));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
    }
    {
        // A value that would move the program's fields is refused before anything runs.
        GuionConDocumentos g;
        EnvioModelo::Envio s = envio("ACEPTA OTRO");
        s.nombre = QStringLiteral("LUNA \"%\" CIA");
        EXPECT_FALSE(EnvioModelo::Presenta(s));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Los datos del presentador no pueden llevar los caracteres % ni comillas.")});
    }
    {
        GuionConDocumentos g;
        QFile::remove(EnvioModelo::ProgramaPresentacion());
        EXPECT_FALSE(EnvioModelo::Presenta(envio("ACEPTA OTRO")));
        EXPECT_TRUE(g.contiene(QStringLiteral("Ha habido un error durante el proceso de envío directo")));
        EXPECT_EQ(csv().first(), QStringLiteral("AB12CD"));
    }
}

TEST_P(EnvioDirecto, NominaCasaTambienElRegimen)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    for (const char *reg : {"A", "B"})
        inserta(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                           {QStringLiteral("emp"), 5}, {QStringLiteral("reg"), QString::fromLatin1(reg)},
                                           {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    EnvioModelo::Envio s;
    s.modelo = QStringLiteral("111");
    s.fichero = QStringLiteral("/x/2021_111_2T_N_B1.TXT");
    s.empresa = 5;
    s.periodo = QStringLiteral("2");
    EXPECT_TRUE(EnvioModelo::GuardaCsv(s, QStringLiteral("XYZ")));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM mod111 ORDER BY reg"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("csv")), (QStringList{QStringLiteral("XYZ"), QString()}));
}

TEST_P(EnvioDirecto, VentanaPideElPresentadorYLoRecuerda)
{
    GuionConDocumentos g;
    envio("ACEPTA Q1W2E3");
    FrmEnvioModelo w;
    w.Modelo = QStringLiteral("303");
    w.Fichero = fichero;
    w.Empresa = 12;
    w.Periodo = QStringLiteral("1");
    w.CifEmpresa = QStringLiteral("B00000012");
    w.show();
    EXPECT_EQ(w.CmbIdioma->currentText(), QStringLiteral("ES"));
    w.TxtNif->setText(QStringLiteral("   "));
    w.Tnom->setText(QStringLiteral("ASESORIA"));
    EXPECT_FALSE(w.Envia());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe cumplimentar los datos del presentador.")});
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(csv().first(), QString());

    g.limpia();
    w.TxtNif->setText(QStringLiteral("B99999999"));
    w.CmbIdioma->setCurrentIndex(2);
    EXPECT_EQ(w.lblIdioma->text(), QStringLiteral("Catalán"));
    w.txtNRC->setText(QStringLiteral("0123456789ABCDEF012345"));
    const QString captura = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!captura.isEmpty())
        w.grab().save(captura + QStringLiteral("/FrmEnvioModelo.png"));
    EXPECT_TRUE(w.Envia());
    EXPECT_EQ(csv().first(), QStringLiteral("Q1W2E3"));
    EXPECT_TRUE(recibido().endsWith(QStringLiteral("%\"ASESORIA\"%CA%0123456789ABCDEF012345\n")));
    // The next opening brings the presenter back.
    FrmEnvioModelo otra;
    EXPECT_EQ(otra.TxtNif->text(), QStringLiteral("B99999999"));
    EXPECT_EQ(otra.Tnom->text(), QStringLiteral("ASESORIA"));
    EXPECT_TRUE(otra.txtNRC->text().isEmpty());
}

TEST_P(EnvioDirecto, InformativasY2020PorLaPaginaDePresentacionBasica)
{
    GuionConDocumentos g;
    envio("ACEPTA NOSEUSA");
    FrmEnvioModelo w;
    w.TxtNif->setText(QStringLiteral("B99999999"));
    w.Tnom->setText(QStringLiteral("ASESORIA <A&B>"));
    w.Modelo = QStringLiteral("347");
    w.Fichero = fichero;
    EXPECT_FALSE(w.Envia());
    // The 2020 edition has no filing program: the periodic return goes through the page too.
    Edition::establece(Edition(2020));
    w.Modelo = QStringLiteral("303");
    EXPECT_FALSE(w.Envia());
    // The periodic return's page is a new private file of the user's page folder.
    ASSERT_EQ(g.abiertos.size(), 2);
    EXPECT_EQ(QFileInfo(g.abiertos.first()).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("EnvioDirecto347-")));
    EXPECT_EQ(QFileInfo(g.abiertos.last()).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(g.abiertos.last()).fileName().startsWith(QStringLiteral("EnvioDirecto303-")));
    EXPECT_TRUE(QString::fromLatin1(BytesDe(g.abiertos.last())).contains(QStringLiteral("value=\"ASESORIA &lt;A&amp;B&gt;\"")));
    // A second filing does not write over the page a browser may still be posting.
    const QString primera = g.abiertos.last();
    EXPECT_FALSE(w.Envia());
    EXPECT_NE(g.abiertos.last(), primera);
    EXPECT_TRUE(QFileInfo::exists(primera));
    // A file that cannot be read: a message and no page.
    g.limpia();
    const int abiertas = int(g.abiertos.size());
    w.Fichero = QDir(e->raiz()).filePath(QStringLiteral("AEAT/no_existe.TXT"));
    EXPECT_FALSE(w.Envia());
    EXPECT_EQ(int(g.abiertos.size()), abiertas);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se puede leer el fichero de la declaración: ") + w.Fichero});
    EXPECT_FALSE(QFileInfo::exists(QDir(e->familia()).filePath(QStringLiteral("argumentos.txt"))));
    EXPECT_EQ(csv(), (QStringList{QString(), QString()}));
    Edition::establece(Edition(2021));
}

TEST_P(EnvioDirecto, DesdeLaRelacionDelFicheroHastaElCsv)
{
    // The result list of a one-company 303 run, its send link, the filing window.
    GuionConDocumentos g;
    envio("ACEPTA 9ZX8CV7BN6");
    VentanasComunes::Instala();
    VentanasInformes::Instala();
    ComunI::IniciaRelacion(QStringLiteral("303"));
    ComunI::AnadeRelacion(fichero);
    bool enviado = false;
    alAparecer<Frmerror>([&](Frmerror *f) {
        EXPECT_TRUE(f->FraDirecto->isVisible());
        alAparecer<FrmEnvioModelo>([&](FrmEnvioModelo *w) {
            EXPECT_EQ(w->Modelo, QStringLiteral("303"));
            EXPECT_EQ(w->Fichero, fichero);
            EXPECT_EQ(w->Empresa, 12);
            EXPECT_EQ(w->Periodo, QStringLiteral("1"));
            EXPECT_EQ(w->CifEmpresa, QStringLiteral("B00000012"));
            w->TxtNif->setText(QStringLiteral("B99999999"));
            w->Tnom->setText(QStringLiteral("ASESORIA"));
            w->CmdEnvio->click();
            enviado = true;
            w->CmdCancelar->click();
            f->close();
        });
        f->Envia();
    });
    ComunI::MuestraRelacion(QStringLiteral("303"), fichero, true, 12, QStringLiteral("B00000012"), 1);
    EXPECT_TRUE(enviado);
    EXPECT_EQ(csv(), (QStringList{QStringLiteral("9ZX8CV7BN6"), QString()}));
    EXPECT_TRUE(QFileInfo::exists(QDir(carpetaDocumentos()).filePath(QStringLiteral("2021_303_1T_C_B00000012_TALLERES_LUNA.pdf"))));
    EXPECT_TRUE(g.contiene(QStringLiteral("Proceso terminado")));
    AccionesPrincipal::Quita(QStringLiteral("FrmEnvioModelo"));
}

INSTANTIATE_TEST_SUITE_P(Motores, EnvioDirecto, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
