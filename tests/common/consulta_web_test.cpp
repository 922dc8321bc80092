// The agency's consultation page, the electronic copy by filing code and the
// filing notice: the page byte by byte, the hosts as settings, and the NIF and
// filing code checked before they go into an address.

#include "app/entorno_app.h"
#include "common/consulta_web.h"
#include "data/edition.h"
#include "platform/rutas.h"
#include "common/documentos_prueba.h"
#include "support/modelos_prueba.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ConsultaWeb, PaginaDeConsultaDeUn303Mensual)
{
    EntornoApp e;
    GuionConDocumentos g;
    // The arguments are the period kind, the model, the period and the NIF. With "M" the period 3
    // is March and goes into the page as 03.
    ComunI::ConsultaModeloWeb(QStringLiteral("M"), QStringLiteral("303"), QStringLiteral("3"), QStringLiteral("B12345678"));
    // The page carries the NIF: a new private file of the user's page folder.
    ASSERT_EQ(g.abiertos.size(), 1);
    // Safe to take the first element only because the size was asserted above; an empty list has
    // none.
    const QString ruta = g.abiertos.first();
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    // Just the beginning of the name is fixed; the rest varies from one page to the next.
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(QStringLiteral("Consul303-")));
    // Lines end in CR LF, the last one included. The year in EJF is not an argument of the call:
    // it comes from the current edition.
    const QByteArray esperada =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"es\" lang=\"es\">\r\n"
        "<head>\r\n"
        "  <title>Consulta Modelo</title>\r\n"
        "</head>\r\n"
        "<body onload=\"document.formu.submit();\">\r\n"
        "<form action=\"https://www1.agenciatributaria.gob.es/wlpl/SCEJ-MANT/ConsultaExt\" method=\"post\" name=\"formu\" "
        "id=\"formu\">\r\n"
        "     <input type=\"hidden\" name=\"HID\" value=\"COIN1303\" />\r\n"
        "     <input type=\"hidden\" name=\"NIF\" value=\"B12345678\" />\r\n"
        "     <input type=\"hidden\" name=\"EJF\" value=\"2021\" />\r\n"
        "     <input type=\"hidden\" name=\"PER\" value=\"03\" />\r\n"
        "     <input type=\"hidden\" name=\"CEL\" value=\"\"  />\r\n"
        "     <input type=\"hidden\" name=\"EXP\" value=\"\"  />\r\n"
        "     <input type=\"hidden\" name=\"NIU\" value=\"\"  />\r\n"
        "     <input type=\"hidden\" name=\"IDI\" value=\"ES\" />\r\n"
        "     <input type=\"hidden\" name=\"VIA\" value=\"\"  />\r\n"
        "     <input type=\"hidden\" name=\"FIN\" value=\"\"  />\r\n"
        "</form>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    // Compared as bytes, so line ends and spacing count: the two spaces before the closing of the
    // empty fields are part of the page.
    EXPECT_EQ(BytesDe(ruta), esperada);
    EXPECT_EQ(g.abiertos, QStringList{ruta});
    // Header and footer together are the page without its fields: the expected text is cut at the
    // first input and closed again. The footer has no line end after </html>, while the page
    // written to disk does.
    EXPECT_EQ(ComunI::CabeceraConsultaWeb() + ComunI::PieConsultaWeb(),
              QString::fromLatin1(esperada.left(esperada.indexOf("     <input")) + "</form>\r\n</body>\r\n</html>"));
}

TEST(ConsultaWeb, CodigosDePeriodoYDeConsultaPorModelo)
{
    EntornoApp e;
    struct Caso {
        const char *modo, *modelo, *periodo, *hid, *per;
    };
    // The 303 and the 111 have a code with COIN1, the others one with COINX. Period 2 becomes 2T,
    // or 2P for the 202; month 11 stays as it is. The 131 and the 390 send PER empty, even when a
    // period is given.
    const Caso casos[] = {
        {"M", "303", "11", "COIN1303", "11"}, {"T", "303", "2", "COIN1303", "2T"}, {"T", "111", "1", "COIN1111", "1T"},
        {"T", "202", "2", "COINX202", "2P"}, {"T", "130", "4", "COINX130", "4T"}, {"T", "131", "4", "COINX131", ""},
        {"A", "390", "0", "COINX390", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + c.modo + c.periodo);
        // This call gives the page as text, so these cases need no file and no browser.
        const QString p = ComunI::PaginaConsultaWeb(QString::fromLatin1(c.modo), QString::fromLatin1(c.modelo),
                                                    QString::fromLatin1(c.periodo), QStringLiteral("B1"));
        EXPECT_TRUE(p.contains(QStringLiteral("name=\"HID\" value=\"%1\" />").arg(QString::fromLatin1(c.hid))));
        EXPECT_TRUE(p.contains(QStringLiteral("name=\"PER\" value=\"%1\" />").arg(QString::fromLatin1(c.per))));
        EXPECT_TRUE(p.contains(QStringLiteral("name=\"EJF\" value=\"2021\" />")));
    }
    // A value reaches the agency unchanged: the characters HTML reserves are references.
    const QString p = ComunI::PaginaConsultaWeb(QStringLiteral("T"), QStringLiteral("303"), QStringLiteral("1"),
                                                QStringLiteral("A&B\"<x>"));
    // Each character is replaced once: the ampersand of &quot; is not escaped again.
    EXPECT_TRUE(p.contains(QStringLiteral("name=\"NIF\" value=\"A&amp;B&quot;&lt;x&gt;\" />")));
    // The filing site is a setting; what is not a host is not taken.
    e.kardo(QStringLiteral("WebPresentacionAeat"), QStringLiteral("127.0.0.1:8443"));
    EXPECT_TRUE(ComunI::CabeceraConsultaWeb().contains(QStringLiteral("action=\"https://127.0.0.1:8443/wlpl/SCEJ-MANT/ConsultaExt\"")));
    e.kardo(QStringLiteral("WebPresentacionAeat"), QStringLiteral("evil.example/\"><script>"));
    // A value that is refused gives the default host, not the one set just before.
    EXPECT_TRUE(ComunI::CabeceraConsultaWeb().contains(QStringLiteral("https://www1.agenciatributaria.gob.es/wlpl")));
}

// The 2020 consultation by the declarant's data: the page byte by byte, a new
// private file each time (two calls, two files, neither readable by others), the
// period coded in place, and the values escaped.
TEST(ConsultaWeb, ConsultaDeclaracionDeLaEdicion2020)
{
    EntornoApp e;
    // The year in the page follows the edition, which is shared by the process; it is set back to
    // 2021 at the end.
    Edition::establece(Edition(2020));
    GuionConDocumentos g;
    // Passed by reference: the call replaces the plain number with its code, so "3" with "T" comes
    // back as "3T", the same text that goes into PER. A caller that needs the number must keep it
    // apart.
    QString per = QStringLiteral("3");
    const QString ruta = ComunI::ConsultaDeclaracionWeb(QStringLiteral("303"), QStringLiteral("B12345678"),
                                                        QStringLiteral("TALLERES \"EL ROBLE\" S&L <NORTE>"), per,
                                                        QStringLiteral("T"));
    EXPECT_EQ(per, QStringLiteral("3T"));
    // This form has other fields than the one above: no HID, but the name in ANR and the model in
    // MOD. The quotes, the ampersand and the angle brackets of the name appear as references.
    const QByteArray esperada =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"es\" lang=\"es\">\r\n"
        "<head>\r\n"
        "  <title>Consulta Modelo</title>\r\n"
        "</head>\r\n"
        "<body onload=\"document.formu.submit();\">\r\n"
        "<form action=\"https://www1.agenciatributaria.gob.es/wlpl/SCEJ-MANT/ConsultaExt\" method=\"post\" name=\"formu\" "
        "id=\"formu\">\r\n"
        "     <input type=\"hidden\" name=\"NIF\" value=\"B12345678\" />\r\n"
        "     <input type=\"hidden\" name=\"ANR\" value=\"TALLERES &quot;EL ROBLE&quot; S&amp;L &lt;NORTE&gt;\" />\r\n"
        "     <input type=\"hidden\" name=\"MOD\" value=\"303\" />\r\n"
        "     <input type=\"hidden\" name=\"EJF\" value=\"2020\" />\r\n"
        "     <input type=\"hidden\" name=\"PER\" value=\"3T\" />\r\n"
        "</form>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    // An empty path means that the page could not be written, so there would be nothing to read
    // below.
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(BytesDe(ruta), esperada);
    EXPECT_EQ(g.abiertos, QStringList{ruta});
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    // The mask leaves the owner's bits out, so the check is that group and others can neither read
    // nor write the file.
    EXPECT_EQ(QFile::permissions(ruta) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                          | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The next page is another file: the first one stays as it was.
    QString otro = QStringLiteral("7");
    const QString segunda = ComunI::ConsultaDeclaracionWeb(QStringLiteral("111"), QStringLiteral("B1"), QStringLiteral("X"),
                                                           otro, QStringLiteral("M"));
    EXPECT_NE(segunda, ruta);
    // A month is padded to two digits.
    EXPECT_EQ(otro, QStringLiteral("07"));
    // Read again after the second call, to show that the first file was not overwritten.
    EXPECT_EQ(BytesDe(ruta), esperada);

    // Period 0 gives 0A whatever the period kind; months have two digits, and the 202 takes P in
    // place of T.
    const struct {
        const char *modelo, *periodo, *periodicidad, *codigo;
    } casos[] = {
        {"303", "3", "T", "3T"}, {"303", "7", "M", "07"}, {"303", "12", "M", "12"}, {"202", "2", "T", "2P"},
        {"390", "0", "T", "0A"}, {"111", "0", "M", "0A"},
    };
    // A page folder that is a link to somewhere else is not written into. The folder is
    // moved aside in a runtime folder of this process's own: the user's is shared by the
    // other test programs running at the same time, whose pages would vanish meanwhile.
    {
        QTemporaryDir ejecucion;
        ASSERT_TRUE(ejecucion.isValid());
        // By the XDG rules a runtime folder belongs to its user alone, so the permissions are set
        // before the variable points to it.
        QFile::setPermissions(ejecucion.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // qgetenv gives a null value for a variable that is not set and an empty one for a
        // variable set to nothing; the guard below needs the difference to restore the right
        // state.
        const QByteArray runtimeAntes = qgetenv("XDG_RUNTIME_DIR");
        // Runs on leaving the block, also after a failed assertion. Being declared after the
        // temporary folder, it restores the variable before that folder is deleted.
        const auto devuelve = qScopeGuard([&runtimeAntes] {
            if (runtimeAntes.isNull())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", runtimeAntes);
        });
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion.path()));
        // The runtime folder is new and empty, so the page folder that is renamed below comes into
        // being with this call.
        const QString carpeta = ComunI::CarpetaPaginas();
        // Makes sure that the variable was taken into account before anything is renamed;
        // otherwise the user's own folder would be moved.
        ASSERT_TRUE(carpeta.startsWith(ejecucion.path()));
        const QString apartada = carpeta + QStringLiteral("-apartada");
        ASSERT_TRUE(QDir().rename(carpeta, apartada));
        QTemporaryDir otra;
        // Puts a symbolic link in the place of the page folder, pointing to an empty folder where
        // any stray file would be noticed.
        ASSERT_TRUE(QFile::link(otra.path(), carpeta));
        // Drops earlier messages, so that the list compared below holds just the one from this
        // call.
        g.limpia();
        QString p = QStringLiteral("1");
        EXPECT_EQ(ComunI::ConsultaDeclaracionWeb(QStringLiteral("303"), QStringLiteral("B1"), QStringLiteral("X"), p,
                                                 QStringLiteral("T")),
                  QString());
        // The call must not write through the link, not even a file that it then reports as
        // failed.
        EXPECT_TRUE(QDir(otra.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se puede escribir la página de consulta en la carpeta ") + carpeta});
        // Removes the link and not the folder it points to. The name has to be free before the
        // real folder can return to it.
        QFile::remove(carpeta);
        ASSERT_TRUE(QDir().rename(apartada, carpeta));
    }

    for (const auto &c : casos)
        EXPECT_EQ(ComunI::CodigoPeriodoDeclaracion(QString::fromLatin1(c.modelo), QString::fromLatin1(c.periodo),
                                                   QString::fromLatin1(c.periodicidad)),
                  QString::fromLatin1(c.codigo))
            << c.modelo << " " << c.periodo << c.periodicidad;
    Edition::establece(Edition(2021));
}

TEST(ConsultaWeb, CopiaElectronicaPorCsv)
{
    EntornoApp e;
    GuionConDocumentos g;
    // Two different hosts, so that the address opened shows which setting was used.
    e.kardo(QStringLiteral("SedeAeat"), QStringLiteral("sede.ejemplo.test"));
    e.kardo(QStringLiteral("ServiciosAeat"), QStringLiteral("servicios.ejemplo.test"));
    // Path and query are the same for both hosts; the NIF and the filing code go in as the last
    // two parameters.
    const QString ruta = QStringLiteral("/wlpl/inwinvoc/es.aeat.dit.adu.eeca.catalogo.vis.VisualizaSc?COMPLETA=SI&ORIGEN=E&"
                                        "NIF=B12345678&CSV=ABCD1234EFGH5678");
    ComunI::VerDeclaracionCsv(QStringLiteral("B12345678"), QStringLiteral("ABCD1234EFGH5678"));
    // The test marker sends it to the service host, checked at each call.
    const QString marca = Rutas::Mapea(QStringLiteral("c:\\qvintow\\AEATPrueba.con"));
    QFile f(marca);
    // The file is left empty: its existence is what counts.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ComunI::VerDeclaracionCsv(QStringLiteral("B12345678"), QStringLiteral("ABCD1234EFGH5678"));
    // The third call must go back to the first host, which it would not do if the marker had been
    // looked up once and remembered.
    QFile::remove(marca);
    ComunI::VerDeclaracionCsv(QStringLiteral("B12345678"), QStringLiteral("ABCD1234EFGH5678"));
    EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://sede.ejemplo.test") + ruta,
                                       QStringLiteral("https://servicios.ejemplo.test") + ruta,
                                       QStringLiteral("https://sede.ejemplo.test") + ruta}));
    EXPECT_TRUE(g.mostrados().isEmpty());
    // Anything but letters and digits opens nothing.
    for (const auto &[nif, csv] : {std::pair{"B1&X=1", "ABC"}, std::pair{"B1", "A#B"}, std::pair{"B1", ""}}) {
        g.limpia();
        ComunI::VerDeclaracionCsv(QString::fromLatin1(nif), QString::fromLatin1(csv));
        // One message for each refusal, counted from the limpia before it.
        EXPECT_EQ(g.textos().size(), 1) << nif << " " << csv;
    }
    // Still the three addresses opened above: limpia clears the messages but not this list, so a
    // page opened by mistake in the loop would raise the count.
    EXPECT_EQ(g.abiertos.size(), 3);
}

// The consultation page's code and period, the period's letter and the filing
// notice's last lines are the model's descriptor's: models made up here.
TEST(ConsultaWeb, LaConsultaYElAvisoSonLosDelDescriptorDelModelo)
{
    EntornoApp e;
    ModeloFiscal m;
    // Makes the period letter P, as in 2P; the model left with its defaults gets T.
    m.periodos = Periodos::Pago;
    m.paginas.consulta = QStringLiteral("COINZ999");
    // Without this the page leaves PER empty, as the default model shows.
    m.paginas.consultaConPeriodo = true;
    m.notaPresentacionWeb = QStringLiteral("Nota del modelo.");
    const ModeloInventado propio(m);
    ModeloFiscal b;
    b.paginas.borrador = true;
    // The second argument differs in each of the three, so that their codes do not coincide.
    const ModeloInventado borrador(b, 1);
    const ModeloInventado defecto(ModeloFiscal{}, 2);
    const struct {
        const QString &modelo;
        const char *hid;   // %1 the model
        const char *per, *codigo;
    } casos[] = {{propio.codigo(), "COINZ999", "2P", "2P"}, {defecto.codigo(), "COINX%1", "", "2T"}};
    // For the default model the two period results differ: the page sends PER empty, while
    // CodigoPeriodoDeclaracion still gives 2T. The descriptor's switch affects just the page.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo.toStdString());
        const QString p = ComunI::PaginaConsultaWeb(QStringLiteral("T"), c.modelo, QStringLiteral("2"), QStringLiteral("B1"));
        // The inner arg puts the model into COINX%1. COINZ999 has no marker, so there Qt leaves
        // the text as it is and merely prints a warning.
        EXPECT_TRUE(p.contains(QStringLiteral("name=\"HID\" value=\"%1\" />").arg(QString::fromLatin1(c.hid).arg(c.modelo))));
        EXPECT_TRUE(p.contains(QStringLiteral("name=\"PER\" value=\"%1\" />").arg(QString::fromLatin1(c.per))));
        EXPECT_EQ(ComunI::CodigoPeriodoDeclaracion(c.modelo, QStringLiteral("2"), QStringLiteral("T")), QString::fromLatin1(c.codigo));
    }
    const QString ingreso = QStringLiteral("\r\n\r\n El Pdf generado podrá llevarlo a la ENTIDAD FINANCIERA para REALIZAR el INGRESO");
    // A note of the model takes the place of the payment text, after one blank line. A draft model
    // ends at the last step, and a model with neither gets the payment text.
    EXPECT_TRUE(ComunI::TextoAvisoPresentacionWeb(propio.codigo()).endsWith(QStringLiteral("Generar PDF\r\n\r\nNota del modelo.")));
    EXPECT_TRUE(ComunI::TextoAvisoPresentacionWeb(borrador.codigo()).endsWith(QStringLiteral("Generar PDF")));
    EXPECT_TRUE(ComunI::TextoAvisoPresentacionWeb(defecto.codigo()).endsWith(ingreso));
}

TEST(ConsultaWeb, AvisoDePresentacionPorLaWeb)
{
    EntornoApp e;
    // The part common to all the notices; %1 is the model, and what follows the third step depends
    // on it.
    const QString pasos = QStringLiteral("Obtenga el fichero desde el botón (INTERNET) y preséntelo en:\r\n\r\n"
                                         "www.agenciatributaria.es siguiendo los pasos: \r\n\r\n"
                                         "   1.- Ir a la opción: Formulario del Modelo %1 para su Presentación\r\n"
                                         "   2.- Importar datos del fichero\r\n"
                                         "   3.- Pinchar en Validar y Generar PDF");
    EXPECT_EQ(ComunI::TextoAvisoPresentacionWeb(QStringLiteral("303")),
              pasos.arg(QStringLiteral("303"))
                  + QStringLiteral("\r\n\r\n El Pdf generado podrá llevarlo a la ENTIDAD FINANCIERA para REALIZAR el INGRESO"));
    EXPECT_EQ(ComunI::TextoAvisoPresentacionWeb(QStringLiteral("347")),
              pasos.arg(QStringLiteral("347"))
                  + QStringLiteral("\r\n\r\nSolo entidades a las que sea de aplicación la ley 49/1960, de 21 de julio, sobre la "
                                   "propiedad horizontal en caso de que su declaración no exceda los 15 registros."));
    // These end at the third step. Comparing the whole text also shows that no blank lines are
    // left behind.
    for (const char *m : {"390", "180", "184", "190", "193", "349"})
        EXPECT_EQ(ComunI::TextoAvisoPresentacionWeb(QString::fromLatin1(m)), pasos.arg(QString::fromLatin1(m))) << m;
    Guion g;
    ComunI::AvisoPresentacionWeb(QStringLiteral("390"));
    // Fatal, because first() needs an element; it also shows that the notice is a single message.
    ASSERT_EQ(g.mostrados().size(), 1);
    // The code is compared whole, so a message with other buttons or another icon would fail.
    EXPECT_EQ(g.mostrados().first().codigo, ComunI::vbInformation);
}

}
