// The auto-posting pages of the basic filing form: the fields cut out of the
// declarant record of the informative statements and of the 390 blocks, the
// order of the periodic page, and every value escaped so that a name with "<",
// "&" and quotes keeps the page whole.

#include "app/entorno_app.h"
#include "common/consulta_web.h"
#include <QFileInfo>
#include "common/documentos_prueba.h"
#include "data/edition.h"
#include "reports/envio_modelo.h"
#include "support/modelos_prueba.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The value of the hidden input of that name; "<ninguno>" when missing.
QString campo(const QString &pagina, const QString &nombre)
{
    // The value is returned as written in the page, with its references undecoded. An unescaped
    // quote inside it breaks the match: for value="A"B" the capture stops at A, the closing markup
    // does not follow, and the field counts as missing. An empty value gives "", which the tests
    // tell apart from a missing input. The name goes into the pattern as it is, so it must hold no
    // special characters.
    const QRegularExpression re(QStringLiteral("<input type=\"hidden\" name=\"") + nombre
                                + QStringLiteral("\" value=\"([^\"]*)\" />"));
    const auto m = re.match(pagina);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<ninguno>");
}

// Returns the names in page order with repeats kept, so comparing the list checks order, absences
// and duplicates together. Only upper-case names directly followed by a value are collected.
QStringList nombres(const QString &pagina)
{
    QStringList r;
    const QRegularExpression re(QStringLiteral("name=\"([A-Z0-9]+)\" value="));
    for (auto it = re.globalMatch(pagina); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

// A type-1 record of 500 characters with the text at each position (from 1).
QString registro(std::initializer_list<std::pair<int, QString>> trozos)
{
    // Starts from blanks and overwrites in place, so the length stays 500 as long as no piece runs
    // past the end. Position 5 with "2021" fills indexes 4 to 7.
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, texto] : trozos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

TEST(PaginasEnvio, Informativa347ConNombreConCaracteresDeHtml)
{
    EntornoApp e;
    // The name at 18 has 25 characters in a field that reaches position 57, so 15 blanks of
    // padding are left, and NAP is expected to keep them.
    const QString r = registro({{1, QStringLiteral("1347")}, {5, QStringLiteral("2021")}, {9, QStringLiteral("B00000012")},
                                {18, QStringLiteral("TALLERES <LUNA> & \"HIJOS\"")}, {58, QStringLiteral("T")},
                                {59, QStringLiteral("912345678")}, {68, QStringLiteral("PEREZ O'NEILL")},
                                {108, QStringLiteral("3470000000001")}, {122, QStringLiteral("S")},
                                {123, QStringLiteral("3470000000000")}, {136, QStringLiteral("000000003")},
                                {145, QStringLiteral("0000000001234567")}, {161, QStringLiteral("000000001")},
                                {170, QStringLiteral("000000000050000")}});
    // The line breaks do not reach F01, so its size is 500 for the record plus 11 for
    // "2347segundo". Escaping adds 20: 3 each for "<" and ">", 4 for "&" and 5 for each of the two
    // quotes.
    const QString texto = r + QStringLiteral("\r\n") + QStringLiteral("2347segundo") + QStringLiteral("\r\n");
    // The last two arguments are the signer's NIF and name, deliberately different from the
    // declarant's, so a mix-up between FIRNIF or FIRNOMBRE and the fields cut from the record
    // would show.
    const QString p = EnvioModelo::PaginaInformativas(QStringLiteral("347"), texto, QStringLiteral("B99999999"),
                                                      QStringLiteral("ASESORIA \"A&B\" <SL>"));
    EXPECT_EQ(nombres(p), (QStringList{"HID", "FIRNIF", "FIRNOMBRE", "SOP", "NAV", "NDC", "NAP", "NOM", "TEL", "JUS",
                                       "EJF", "COM", "SUS", "JUA", "P01", "P02", "P03", "P04", "TXT", "FIR", "CRL",
                                       "CMN", "LOT", "IDI", "LEV", "F01", "PUN", "FIN"}));
    EXPECT_EQ(campo(p, "HID"), QStringLiteral("INF1347A"));
    EXPECT_EQ(campo(p, "FIRNOMBRE"), QStringLiteral("ASESORIA &quot;A&amp;B&quot; &lt;SL&gt;"));
    EXPECT_EQ(campo(p, "NDC"), QStringLiteral("B00000012"));
    EXPECT_EQ(campo(p, "NAP"), QStringLiteral("TALLERES &lt;LUNA&gt; &amp; &quot;HIJOS&quot;") + QString(15, QLatin1Char(' ')));
    // The apostrophe is left as it is, since the attributes are delimited by double quotes. The
    // padding to 40 is kept here too.
    EXPECT_EQ(campo(p, "NOM"), QStringLiteral("PEREZ O'NEILL").leftJustified(40, QLatin1Char(' ')));
    EXPECT_EQ(campo(p, "TEL"), QStringLiteral("912345678"));
    EXPECT_EQ(campo(p, "EJF"), QStringLiteral("2021"));
    EXPECT_EQ(campo(p, "COM"), QStringLiteral(" "));
    // The "S" of the record is not copied but turned into the mark "X", while COM above keeps its
    // blank.
    EXPECT_EQ(campo(p, "SUS"), QStringLiteral("X"));
    EXPECT_EQ(campo(p, "JUA"), QStringLiteral("3470000000000"));
    EXPECT_EQ(campo(p, "P02"), QStringLiteral("0000000001234567"));
    EXPECT_EQ(campo(p, "P04"), QStringLiteral("000000000050000"));
    EXPECT_EQ(campo(p, "LEV"), QStringLiteral("100000000000"));
    // The record, the second line, and 20 more characters for the name's references.
    EXPECT_EQ(campo(p, "F01").size(), 500 + 11 + 20);
    // Nothing but our markup opens a tag: the text of the file cannot close the attribute.
    EXPECT_EQ(p.count(QLatin1Char('<')), 8 + 28 + 3);
    // These three closing tags are the final 3 in the count above; the 28 are the hidden inputs,
    // one for each name in the list.
    EXPECT_TRUE(p.endsWith(QStringLiteral("</form>\r\n</body>\r\n</html>\r\n")));
}

TEST(PaginasEnvio, Informativa184SinFinesDeLineaY390)
{
    EntornoApp e;
    // Without CR LF the first record is empty: its fields empty, the marks "X".
    const QString p = EnvioModelo::PaginaInformativas(QStringLiteral("184"), QStringLiteral("1184sinfin"),
                                                      QStringLiteral("N"), QStringLiteral("P"));
    // An empty string means that the input is present without a value. This model names its two
    // name fields NRZ and NPC, so NAP must be missing altogether.
    EXPECT_EQ(campo(p, "NRZ"), QString());
    EXPECT_EQ(campo(p, "NPC"), QString());
    EXPECT_EQ(campo(p, "NAP"), QStringLiteral("<ninguno>"));
    for (const char *c : {"COM", "SUS", "EAE", "EAX"})
        EXPECT_EQ(campo(p, c), QStringLiteral("X")) << c;
    // The text is sent whole even though no record could be cut from it.
    EXPECT_EQ(campo(p, "F01"), QStringLiteral("1184sinfin"));

    // Counting from 1 at the opening tag, which takes 11 characters, the NIF falls at 14 to 22,
    // the surname at 23 to 82, the first name at 83 to 102 and the year at 103 to 106.
    QString p1 = QStringLiteral("<T39001000>") + QString(2, QLatin1Char(' ')) + QStringLiteral("B00000012")
               + QStringLiteral("ALMACENES SUR").leftJustified(60, QLatin1Char(' ')) + QStringLiteral("ANA").leftJustified(20, QLatin1Char(' '))
               + QStringLiteral("2021") + QStringLiteral("</T39001000>");
    // The amounts fall at 81 to 97 and 208 to 224, counted the same way. With zeros as filler, a
    // cut one place late would still look like a number, but 12345 would become 123450 and fail.
    QString p6 = QStringLiteral("<T39006000>") + QString(69, QLatin1Char('0')) + QStringLiteral("00000000000012345")
               + QString(110, QLatin1Char('0')) + QStringLiteral("00000000000067890") + QStringLiteral("</T39006000>");
    const QString q = EnvioModelo::Pagina390(QStringLiteral("390"), QStringLiteral("<T3900>\r\n") + p1 + p6 + QStringLiteral("</T3900>"),
                                             QStringLiteral("N"), QStringLiteral("P"));
    EXPECT_EQ(campo(q, "HID"), QStringLiteral("INF1390A"));
    EXPECT_EQ(campo(q, "NDC"), QStringLiteral("B00000012"));
    // The surname is 60 wide in this block, against 40 in the informative record.
    EXPECT_EQ(campo(q, "NAP"), QStringLiteral("ALMACENES SUR").leftJustified(60, QLatin1Char(' ')));
    EXPECT_EQ(campo(q, "EJF"), QStringLiteral("2021"));
    EXPECT_EQ(campo(q, "P01"), QStringLiteral("00000000000012345"));
    EXPECT_EQ(campo(q, "P02"), QStringLiteral("00000000000067890"));
    EXPECT_EQ(campo(q, "CRL"), QStringLiteral("|"));
    EXPECT_FALSE(campo(q, "F01").contains(QLatin1Char('\r')));

    // The 2020 edition's pages carry its year's digit.
    Edition::establece(Edition(2020));
    // The digit after "INF" is the last one of the edition's year: 0 for 2020, where the earlier
    // checks for 2021 expect 1. The empty text shows that this header does not depend on the
    // record.
    EXPECT_EQ(campo(EnvioModelo::PaginaInformativas(QStringLiteral("347"), QString(), QStringLiteral("N"), QStringLiteral("P")), "HID"),
              QStringLiteral("INF0347A"));
}

TEST(PaginasEnvio, PeriodicaFirmaDespuesDelFicheroSoloEn303YSeEscribeYAbre)
{
    EntornoApp e;
    const QString p303 = EnvioModelo::PaginaPeriodica(QStringLiteral("303"), QStringLiteral("<T3030>x&y</T3030>"),
                                                      QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("GL"));
    // The two models send the same six fields and differ only in the place of FIR: last for 303,
    // right after the signer's name for 111.
    EXPECT_EQ(nombres(p303), (QStringList{"FIRNIF", "FIRNOMBRE", "NRC", "IDI", "F01", "FIR"}));
    EXPECT_EQ(campo(p303, "F01"), QStringLiteral("&lt;T3030&gt;x&amp;y&lt;/T3030&gt;"));
    const QString p111 = EnvioModelo::PaginaPeriodica(QStringLiteral("111"), QString(), QStringLiteral("N"),
                                                      QStringLiteral("P"), QString(), QStringLiteral("ES"));
    EXPECT_EQ(nombres(p111), (QStringList{"FIRNIF", "FIRNOMBRE", "FIR", "NRC", "IDI", "F01"}));

    // Must exist before GrabaPagina, which opens the page as well as writing it; the path opened
    // is compared with the one returned.
    GuionConDocumentos g;
    const QString ruta = EnvioModelo::GrabaPagina(QStringLiteral("347"), QStringLiteral("<p>Ñ</p>\r\n"));
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    // Only the start of the name is fixed, and what follows the hyphen is left free. The next
    // check makes sure that no page with the plain name appears in the family folder.
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(QStringLiteral("EnvioDirecto347-")));
    EXPECT_FALSE(QFileInfo::exists(e.familia() + QStringLiteral("/EnvioDirecto347.html")));
    // "Ñ" must be the single Latin-1 byte D1; in UTF-8 it would be the two bytes C3 91.
    EXPECT_EQ(BytesDe(ruta), QByteArray("<p>\xD1</p>\r\n"));
    EXPECT_EQ(g.abiertos, QStringList{ruta});
}

TEST(PaginasEnvio, ModeloInventadoSigueSuDescriptor)
{
    EntornoApp e;
    // The pages are requested by model code alone, so what differs between the two cases can only
    // come from the descriptors given to ModeloInventado.
    ModeloFiscal propio;
    propio.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    propio.envio.campoApellidos = QStringLiteral("NRZ");
    propio.envio.campoNombre = QStringLiteral("NPC");
    // Each entry gives a field name with its first and last position, counted from 1 and both
    // included: 136 to 144 yields the nine characters "000000007". The fourth value makes the
    // field a mark instead of a copy.
    propio.envio.campos = {{QStringLiteral("P01"), 136, 144},
                           {QStringLiteral("MCE"), 150, 150, true},
                           {QStringLiteral("MUN"), 151, 151, true},
                           {QStringLiteral("P09"), 152, 155}};
    // Affects the periodic page only, where FIR moves to the end; in the informative page both
    // models keep it inside the common tail.
    propio.envio.firmaAlFinal = true;
    const ModeloInventado conCampos(propio);
    // An empty descriptor shows the defaults: NAP and NOM for the names, no fields of its own, and
    // FIR straight after the signer in the periodic page.
    const ModeloInventado sinNada(ModeloFiscal{}, 1);
    // The "01" at 150 covers both mark positions with opposite values: MCE reads "0" and MUN reads
    // "1".
    const QString r = registro({{5, QStringLiteral("2021")}, {18, QStringLiteral("ALMACENES SUR")}, {68, QStringLiteral("ANA")},
                                {136, QStringLiteral("000000007")}, {150, QStringLiteral("01")}, {152, QStringLiteral("1234")}});
    const QString texto = r + QStringLiteral("\r\n");
    // The ten names that close the informative page of both models; a model's own fields go
    // between JUA and these.
    const QStringList finales{"TXT", "FIR", "CRL", "CMN", "LOT", "IDI", "LEV", "F01", "PUN", "FIN"};
    const struct {
        QString codigo;
        QStringList nombres;
        QStringList periodica;
    } casos[] = {
        {conCampos.codigo(),
         QStringList{"HID", "FIRNIF", "FIRNOMBRE", "SOP", "NAV", "NDC", "NRZ", "NPC", "TEL", "JUS", "EJF", "COM", "SUS", "JUA",
                     "P01", "MCE", "MUN", "P09"}
             + finales,
         {"FIRNIF", "FIRNOMBRE", "NRC", "IDI", "F01", "FIR"}},
        {sinNada.codigo(),
         QStringList{"HID", "FIRNIF", "FIRNOMBRE", "SOP", "NAV", "NDC", "NAP", "NOM", "TEL", "JUS", "EJF", "COM", "SUS", "JUA"}
             + finales,
         {"FIRNIF", "FIRNOMBRE", "FIR", "NRC", "IDI", "F01"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        const QString p = EnvioModelo::PaginaInformativas(c.codigo, texto, QStringLiteral("N"), QStringLiteral("P"));
        EXPECT_EQ(nombres(p), c.nombres);
        EXPECT_EQ(campo(p, "HID"), QStringLiteral("INF1") + c.codigo + QLatin1Char('A'));
        // The name fields are picked from the expected list, not from the page, so a page using
        // the wrong name gives "<ninguno>" and fails.
        const QString apellidos = c.nombres.contains(QStringLiteral("NRZ")) ? QStringLiteral("NRZ") : QStringLiteral("NAP");
        const QString nombre = c.nombres.contains(QStringLiteral("NPC")) ? QStringLiteral("NPC") : QStringLiteral("NOM");
        EXPECT_EQ(campo(p, apellidos), QStringLiteral("ALMACENES SUR").leftJustified(40, QLatin1Char(' ')));
        EXPECT_EQ(campo(p, nombre), QStringLiteral("ANA").leftJustified(40, QLatin1Char(' ')));
        EXPECT_EQ(nombres(EnvioModelo::PaginaPeriodica(c.codigo, texto, QStringLiteral("N"), QStringLiteral("P"), QString(),
                                                       QStringLiteral("ES"))),
                  c.periodica);
    }
    // Its own fields: the characters given; a mark "X" unless its character is "0".
    const QString p = EnvioModelo::PaginaInformativas(conCampos.codigo(), texto, QStringLiteral("N"), QStringLiteral("P"));
    EXPECT_EQ(campo(p, "P01"), QStringLiteral("000000007"));
    // A mark whose character is "0" is still sent, with an empty value; were the input left out,
    // campo would return "<ninguno>".
    EXPECT_EQ(campo(p, "MCE"), QString());
    EXPECT_EQ(campo(p, "MUN"), QStringLiteral("X"));
    EXPECT_EQ(campo(p, "P09"), QStringLiteral("1234"));
}

}
