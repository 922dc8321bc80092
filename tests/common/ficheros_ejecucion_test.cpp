// The run files (result list, incident files, warnings files) byte by byte, and
// the filing-folder check and the documents folder of a company.

#include "app/entorno_app.h"
#include "common/carpeta_presentacion.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "common/documentos_prueba.h"
#include "ui/acciones_principal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Compares the text files of a run with their exact bytes, then follows what is handed to the
// result window, how the filing folder is settled and where a company's documents go. A file is
// begun by an Inicia call, which writes its header, and extended by an Anade call. EntornoApp
// supplies the folders and settings, so Windows paths in the code land under its root, and Guion
// records the messages shown and gives the scripted answers. The edition is global state: tests
// that switch it to 2020 put 2021 back. Accented letters are expected as one byte each and lines
// end in CRLF.
const QByteArray kLinea = QByteArray(13, ' ') + QByteArray(37, '-') + QByteArray(25, ' ') + "\r\n";

// The title is not padded to a fixed width: after 13 blanks and the 22 characters of the wording
// come the code and 25 blanks, so "303" gives 63 characters and "111PV" 65. An empty line closes
// the header. A hex escape swallows every hex digit after it, so a literal must be split if a
// letter from A to F follows one.
QByteArray cabeceraIncidencias(const QByteArray &modelo)
{
    return kLinea + "             GENERACI\xD3N DEL MODELO " + modelo + QByteArray(25, ' ') + "\r\n" + kLinea + "\r\n";
}

// Ends right after the rule. The empty line seen before the first company belongs to that entry,
// not to this heading.
const QByteArray kColumnas = "Empresa     Incidencias\r\n"
                             "-------     -------------------------------------------------------\r\n";

// Follows one incident file through start, restart, entries and replacement. The flag of
// IniciaIncidencias adds the note on amounts to offset, whose wording depends on the edition in
// force at that moment.
TEST(FicherosEjecucion, IncidenciasConNotaDeCompensacionYEmpresasLargas)
{
    EntornoApp e;
    // The 2021 edition: the year before's last 303 first (its negative result and box 87).
    ComunI::IniciaIncidencias(QStringLiteral("303"), true);
    EXPECT_EQ(BytesDe(ComunI::FicheroIncidencias(QStringLiteral("303"))),
              cabeceraIncidencias("303")
                  + "CUOTAS A COMPENSAR DE EJERCICIOS ANTERIORES:\r\n"
                    " -CASILLAS 69 Y 87 DEL MODELO 303 DEL ULTIMO PERIODO DEL A\xD1O ANTERIOR\r\n"
                    "(EL RESULTADO NEGATIVO NO SOLICITADO A DEVOLVER Y LAS CUOTAS AUN PENDIENTES)\r\n"
                    "EN OTRO CASO\r\n"
                    " -CASILLAS 97 Y 662 DEL MODELO 390 DEL EJERCICIO ANTERIOR SI ESTA GENERADO\r\n"
                    "\r\n"
                  + kColumnas);
    // The 2020 edition: its 390 first.
    Edition::establece(Edition(2020));
    // Restarting drops the note of the 2021 edition. The edition can go back to 2021 before the
    // entries are added, because the note is already written by then.
    ComunI::IniciaIncidencias(QStringLiteral("303"), true);
    Edition::establece(Edition(2021));
    ComunI::AnadeIncidencia(QStringLiteral("303"), 7);
    ComunI::AnadeIncidencia(QStringLiteral("303"), 123456);
    // More than six digits: the last six.
    ComunI::AnadeIncidencia(QStringLiteral("303"), 1234567);
    const QByteArray bloqueada = "La empresa esta bloqueada no se ha generado el modelo\r\n";
    // Each entry is an empty line, the code right-aligned in six places, seven blanks and the
    // text: 7 gets five blanks before it, 123456 fills the field, and 1234567 is cut to 234567.
    EXPECT_EQ(BytesDe(ComunI::FicheroIncidencias(QStringLiteral("303"))),
              cabeceraIncidencias("303")
                  + "CUOTAS A COMPENSAR DE EJERCICIOS ANTERIORES:\r\n"
                    " -CASILLA 97 DEL  MODELO 390 DEL EJERCICIO ANTERIOR SI ESTA GENERADO\r\n"
                    "EN OTRO CASO\r\n"
                    " -CASILLA 71 DEL MODELO 303 DEL ULTIMO PERIODO DEL A\xD1O ANTERIOR\r\n"
                    "(SIEMPRE QUE EL FICHERO DE TELEMATICA SE HUBIESE GENERADO A COMPENSAR)\r\n"
                    "\r\n"
                  + kColumnas + "\r\n     7       " + bloqueada + "\r\n123456       " + bloqueada + "\r\n234567       "
                  + bloqueada);

    // Another model's file stands beside it; its name is the model code as given.
    ComunI::IniciaIncidencias(QStringLiteral("111PV"), false);
    EXPECT_EQ(ComunI::FicheroIncidencias(QStringLiteral("111PV")),
              Rutas::Mapea(QStringLiteral("C:\\qvintow\\Gen111PV.txt")));
    // Started with false, the file goes straight from the header to the column heading, without
    // the note.
    EXPECT_EQ(BytesDe(ComunI::FicheroIncidencias(QStringLiteral("111PV"))), cabeceraIncidencias("111PV") + kColumnas);
    EXPECT_TRUE(QFile::exists(ComunI::FicheroIncidencias(QStringLiteral("303"))));

    // A new run replaces the file, read-only or not.
    QFile::setPermissions(ComunI::FicheroIncidencias(QStringLiteral("303")), QFile::ReadOwner);
    ComunI::IniciaIncidencias(QStringLiteral("303"), false);
    EXPECT_EQ(BytesDe(ComunI::FicheroIncidencias(QStringLiteral("303"))), cabeceraIncidencias("303") + kColumnas);

    // An entry is never written into a file that was not started.
    EXPECT_THROW(ComunI::AnadeIncidencia(QStringLiteral("390"), 1), QvaRCom::ErrorFichero);
    // The failed entry must not leave an empty or headless file behind either.
    EXPECT_FALSE(QFile::exists(ComunI::FicheroIncidencias(QStringLiteral("390"))));
}

// Unlike the incident file, the result list accepts a line before any start and is created by it.
// The warnings file takes its path from the caller and gets a header of its own.
TEST(FicherosEjecucion, RelacionYAvisos)
{
    EntornoApp e;
    // Appended without a start: the lines alone.
    ComunI::AnadeRelacion(QStringLiteral("C:\\AEAT\\uno.TXT"));
    EXPECT_EQ(BytesDe(ComunI::FicheroRelacion()), QByteArray("C:\\AEAT\\uno.TXT\r\n"));
    EXPECT_EQ(ComunI::FicheroRelacion(), QDir(e.familia()).filePath(QStringLiteral("RELACION.TXT")));

    // One list for every model: the last run's header only.
    ComunI::IniciaRelacion(QStringLiteral("303"));
    // The header carries the time of writing, which the test can't know exactly. It notes the
    // clock before and after and accepts either, so a tick in between does no harm.
    QDateTime antes = QDateTime::currentDateTime();
    ComunI::IniciaRelacion(QStringLiteral("111"));
    QDateTime despues = QDateTime::currentDateTime();
    // The lines around the date hold one blank each; they are not empty, and a byte comparison
    // tells the two apart.
    auto relacion = [](const QDateTime &t) {
        return QByteArray("RELACI\xD3N DE FICHEROS GENERADOS PARA ENVIAR POR INTERNET MODELO 111\r\n \r\nFecha : ")
             + MomentoDe(t) + "\r\n \r\n";
    };
    QByteArray r = BytesDe(ComunI::FicheroRelacion());
    EXPECT_TRUE(r == relacion(antes) || r == relacion(despues)) << r.toStdString();

    const QString avisos = QStringLiteral("C:\\Qvintow\\ErrGen202.txt");
    antes = QDateTime::currentDateTime();
    ComunI::IniciaFichero(avisos, QStringLiteral("202"));
    despues = QDateTime::currentDateTime();
    // The ñ in this text must reach the file as the single byte F1, which the expected bytes below
    // spell out.
    ComunI::AnadeLinea(avisos, QStringLiteral("Empresa 3: sin cuenta de gastos, año cerrado"));
    auto aviso = [](const QDateTime &t) {
        return " \r\n RELACI\xD3N DE AVISOS EN LA GENERACION DEL MODELO 202      Fecha : " + MomentoDe(t)
             + "\r\n \r\nEmpresa 3: sin cuenta de gastos, a\xF1o cerrado\r\n";
    };
    r = BytesDe(Rutas::Mapea(avisos));
    EXPECT_TRUE(r == aviso(antes) || r == aviso(despues)) << r.toStdString();

    // Shown in the result window: nothing to send from a list of warnings.
    QVariantMap ventana;
    // Takes the place of the result window and keeps the parameters of the latest call. Each call
    // replaces the whole map, so a key from an earlier call can't satisfy a later check.
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &p) {
        ventana = p;
        return QVariant();
    });
    ComunI::MuestraAvisos(avisos, QStringLiteral("202"));
    EXPECT_EQ(ventana.value(QStringLiteral("Fic")).toString(), Rutas::Mapea(avisos));
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), QString());
    EXPECT_EQ(ventana.value(QStringLiteral("IrAEAT")).toString(), QStringLiteral("202"));
    EXPECT_FALSE(ventana.value(QStringLiteral("ZezovUzirevu")).toBool());
    EXPECT_EQ(ventana.value(QStringLiteral("Caption")).toString(),
              QStringLiteral("Relación de avisos en la generación del modelo 202"));
    EXPECT_EQ(ventana.value(QStringLiteral("lbllis")).toString(), QStringLiteral("Relación de Avisos"));
    EXPECT_EQ(ventana.value(QStringLiteral("BotonesApagados")).toList(), QVariantList{2});
    EXPECT_TRUE(ventana.value(QStringLiteral("Ocultos")).toStringList().contains(QStringLiteral("Lblfis")));
    // A one-company file run may be filed at once: its company, NIF and period go too.
    ComunI::MuestraRelacion(QStringLiteral("303"), QStringLiteral("/x/f.TXT"), true, 12, QStringLiteral("B00000012"), 1);
    EXPECT_TRUE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    EXPECT_EQ(ventana.value(QStringLiteral("Empresa")).toInt(), 12);
    EXPECT_EQ(ventana.value(QStringLiteral("Periodo")).toString(), QStringLiteral("1"));
    EXPECT_EQ(ventana.value(QStringLiteral("CifEmpresa")).toString(), QStringLiteral("B00000012"));
    // The 2020 edition hands on no company.
    Edition::establece(Edition(2020));
    ComunI::MuestraRelacion(QStringLiteral("303"), QStringLiteral("/x/f.TXT"), true, 12, QStringLiteral("B00000012"), 1);
    EXPECT_TRUE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    // Asks for the key itself, since value() on an absent key gives an empty result that could
    // pass for a company handed on as blank.
    EXPECT_FALSE(ventana.contains(QStringLiteral("Empresa")));
    EXPECT_FALSE(ventana.contains(QStringLiteral("CifEmpresa")));
    Edition::establece(Edition(2021));
    // The registered function writes to the local ventana, so it must be withdrawn before this
    // test ends.
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));

    // The family folder missing: the run is told.
    QDir(e.familia()).removeRecursively();
    // With its folder removed the list can't be created, and the caller gets an exception rather
    // than a silent return.
    EXPECT_THROW(ComunI::IniciaRelacion(QStringLiteral("303")), QvaRCom::ErrorFichero);
}

// ------------------------------------------------------------------ filing folder

class CarpetaPresentacion : public ::testing::Test {
protected:
    // Reads the settings file anew at each call, so a check sees what the code under test has just
    // written, not a remembered value.
    QString ini(const QString &clave) { return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniAjustesFamilia()); }
    // Googletest builds a new fixture object for each test, so settings and folders made in one
    // are not seen through this member in the next.
    EntornoApp e;
};

// Without the launcher the folder goes to the program's own settings, the message names
// the folder of this system and the program's window; the launcher's file is not made,
// so the configuration stays the program's.
TEST_F(CarpetaPresentacion, SinConfigurarSeUsaCAeatYSeGraba)
{
    Guion g;
    const QString aeat = QDir(e.raiz()).filePath(QStringLiteral("AEAT"));
    ASSERT_FALSE(QFileInfo::exists(Mmain::IniFamilia()));
    EXPECT_TRUE(ComunI::CompruebaCarpetaPresentacion());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral(
                              "No ha configurado una carpeta de presentación telemática. Se generará en la carpeta:\r\n")
                                      + QDir::toNativeSeparators(aeat)
                                      + QStringLiteral("\r\n\r\nPuede cambiar esta configuración en el menú \"Configuración\".")});
    EXPECT_FALSE(QFileInfo::exists(Mmain::IniFamilia()));
    EXPECT_FALSE(Mmain::ConfiguracionDelGestor());
    // The setting keeps the Windows form C:\AEAT, while Valores().RutaInter, checked below, holds
    // the real folder under the test root.
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"), Mmain::IniKardo()),
              QStringLiteral("C:\\AEAT"));
    EXPECT_EQ(ini(QStringLiteral("RutaInter")), QStringLiteral("C:\\AEAT"));
    EXPECT_EQ(ini(QStringLiteral("CarSep")), QStringLiteral("S"));
    EXPECT_TRUE(QFileInfo(aeat).isDir());
    EXPECT_EQ(Mmain::Valores().RutaInter, aeat);
    EXPECT_EQ(Mmain::Valores().CarSep, QStringLiteral("S"));
    // The next check finds it and says nothing.
    g.limpia();
    EXPECT_TRUE(ComunI::CompruebaCarpetaPresentacion());
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// The three blocks depend on their order: No leaves the disk as it was, Yes creates the folder,
// and the third check finds it and asks nothing. Each has its own Guion, so messages and answers
// don't mix.
TEST_F(CarpetaPresentacion, ConfiguradaYQueFaltaSeCreaSoloSiSeQuiere)
{
    e.iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("D:\\Fiscal\\Telematica"));
    // The drive letter drops out in the mapping: D:\Fiscal\Telematica becomes Fiscal/Telematica
    // under the test root, just as C: paths do.
    const QString carpeta = QDir(e.raiz()).filePath(QStringLiteral("Fiscal/Telematica"));
    const QString pregunta = QStringLiteral("La Carpeta de Presentación telemática no Existe\r\n¿Creamos la Carpeta?");
    {
        Guion g;
        g.responde(ComunI::vbNo);
        EXPECT_FALSE(ComunI::CompruebaCarpetaPresentacion());
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().first().texto, pregunta);
        EXPECT_EQ(g.mostrados().first().codigo, ComunI::vbYesNo | ComunI::vbQuestion);
        // Looks at the upper level, so that a half-made path would be noticed too.
        EXPECT_FALSE(QFileInfo::exists(QDir(e.raiz()).filePath(QStringLiteral("Fiscal"))));
    }
    {
        Guion g;
        g.responde(ComunI::vbYes);
        EXPECT_TRUE(ComunI::CompruebaCarpetaPresentacion());
        EXPECT_EQ(g.textos(), QStringList{pregunta});
        // Both levels made; the settings untouched.
        EXPECT_TRUE(QFileInfo(carpeta).isDir());
        EXPECT_EQ(ini(QStringLiteral("RutaInter")), QStringLiteral("D:\\Fiscal\\Telematica"));
        // Only the unconfigured case stores CarSep; creating a folder that was already configured
        // leaves it empty.
        EXPECT_TRUE(ini(QStringLiteral("CarSep")).isEmpty());
    }
    {
        Guion g;
        EXPECT_TRUE(ComunI::CompruebaCarpetaPresentacion());
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
}

TEST_F(CarpetaPresentacion, UnaCarpetaQueNoSePuedeCrearParaAlEscritor)
{
    // A file stands where a folder of the path should be.
    QFile f(QDir(e.raiz()).filePath(QStringLiteral("Bloque")));
    // Opening for writing is enough to create the file. Left empty and closed, it occupies the
    // name Bloque, so no folder AEAT can be made beneath it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The second value has no drive or root. Nothing stands in its way on disk, yet it has to end
    // in the same refusal.
    for (const QString &configurada : {QStringLiteral("C:\\Bloque\\AEAT"), QStringLiteral("AEAT")}) {
        SCOPED_TRACE(configurada.toStdString());
        e.iniFamilia(QStringLiteral("RutaInter"), configurada);
        Guion g;
        g.responde(ComunI::vbYes);
        EXPECT_FALSE(ComunI::CompruebaCarpetaPresentacion());
        // The question comes first and is answered Yes; the second message reports the failure and
        // the check returns false, which tells the caller not to write.
        ASSERT_EQ(g.textos().size(), 2);
        EXPECT_TRUE(g.textos().at(1).startsWith(QStringLiteral("No se ha podido crear la carpeta de presentación telemática:")));
        EXPECT_TRUE(g.textos().at(1).endsWith(QStringLiteral("No se generará el fichero.")));
    }
    EXPECT_FALSE(ComunI::CreaCarpeta(QString()));
    // A closing backslash is accepted, and both missing levels are made in one call.
    EXPECT_TRUE(ComunI::CreaCarpeta(QStringLiteral("C:\\Uno\\Dos\\")));
    EXPECT_TRUE(QFileInfo(QDir(e.raiz()).filePath(QStringLiteral("Uno/Dos"))).isDir());
}

// The layout is base/QvDoc/code, with a second folder of the same code inside it. The flag only
// chooses which of the two paths is returned.
TEST_F(CarpetaPresentacion, CarpetaDeDocumentosDeLaEmpresa)
{
    const QString base = QDir(e.programa()).filePath(QStringLiteral("Datos"));
    // The base folder doesn't exist yet, so the result is an empty text; the test creates it on
    // the next line.
    EXPECT_EQ(ModComGesDoc::CarpetaDocumentos(base, QStringLiteral("B12345678"), true), QString());
    QDir().mkpath(base);
    const QString poco = QDir(base).filePath(QStringLiteral("QvDoc/B12345678"));
    EXPECT_EQ(ModComGesDoc::CarpetaDocumentos(base, QStringLiteral("B12345678"), false), poco);
    // The deep folder is made whatever the flag.
    EXPECT_TRUE(QFileInfo(poco + QStringLiteral("/B12345678")).isDir());
    EXPECT_EQ(ModComGesDoc::CarpetaDocumentos(base, QStringLiteral("B12345678"), true), poco + QStringLiteral("/B12345678"));
    // A code never leaves the base folder.
    const QString raro = ModComGesDoc::CarpetaDocumentos(base, QStringLiteral("../../x"), true);
    EXPECT_TRUE(raro.startsWith(QDir(base).filePath(QStringLiteral("QvDoc/")))) << raro.toStdString();
    // The prefix check compares text only, and a path with ".." in it could still begin that way.
    // Counting the folders settles it: one for B12345678 and one for the odd code, hidden names
    // included.
    EXPECT_EQ(QDir(QDir(base).filePath(QStringLiteral("QvDoc"))).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

}
