// The 111 cross-check on both engines: a period whose journal and stored returns
// agree shows no difference; the quarter a month belongs to; the workbook it
// exports opens with the figures as shown (read back from the .xlsx); a save
// that cannot be made is said.

#include "support/diario_prueba.h"
#include "common/documentos_prueba.h"
#include "models/comun/win/frmcompretmod.h"
#include "models/m111/comprobacion111.h"
#include "models/m111/entorno111.h"
#include "models/m111/genera110.h"
#include "ui/controls/txtletras.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The cells of the first sheet of a workbook, "A1" -> text.
QMap<QString, QString> celdas(const QString &libro)
{
    // Reads one part of the workbook, which is a zip archive, from the standard output of unzip
    // -p. If unzip cannot run or the part is absent the text is empty, so celdas returns no cells
    // and the comparisons of the caller fail.
    auto lee = [&](const char *parte) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, QString::fromLatin1(parte)});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QStringList compartidas;
    // Takes the first text run of each shared string entry. Entries must be appended in document
    // order, because the cells refer to them by position counted from 0.
    const QRegularExpression si(QStringLiteral("<si>.*?<t[^>]*>(.*?)</t>.*?</si>"),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(lee("xl/sharedStrings.xml")); it.hasNext();)
        compartidas << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QMap<QString, QString> r;
    // Matches only cells of type s, whose value is an index into the shared strings and not the
    // text itself. Numeric cells are left out of the map, so a figure checked through it has to be
    // stored as text.
    const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v></c>"));
    for (auto it = c.globalMatch(lee("xl/worksheets/sheet1.xml")); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(1), compartidas.value(m.captured(2).toInt()));
    }
    return r;
}

// Adds to the 111 environment a company whose journal holds three known withholdings, from which
// both the stored returns and the check listing are worked out.
class ComprobacionRetenciones111 : public Entorno111 {
protected:
    // Sets up the company and its 2021 accounting year before filling the journal, and returns the
    // journal's connection name. The tax number is padded to eight digits: company 3 gives
    // B00000003.
    QString diario(int emp)
    {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES NORTE"),
                {{QStringLiteral("emp_m110"), QStringLiteral("S")}});
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("per1111t"), QStringLiteral("T")},
                 {QStringLiteral("per1112t"), QStringLiteral("T")}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        const QString d = db->conn(QStringLiteral("qvcon%1").arg(emp));
        int n = 0;
        // Each entry is key, type, base, amount withheld and date. The February one falls in the
        // first quarter and the two of May in the second, so a sum up to quarter 2 needs both
        // quarters.
        for (const auto &l : QList<QVariantList>{{"A", 1, 1000.0, 150.0, QDate(2021, 2, 1)}, {"A", 2, 200.0, 30.0, QDate(2021, 5, 1)},
                                                 {"G", 1, 2000.0, 300.0, QDate(2021, 5, 1)}})
            InsertaFila(d, QStringLiteral("diario"),
                        {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++n}, {QStringLiteral("dia_lin"), 1},
                         {QStringLiteral("dia_cuent"), QStringLiteral("47510000")}, {QStringLiteral("dia_fecha"), l.at(4)},
                         {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_nif"), QStringLiteral("11111111H")},
                         {QStringLiteral("dia_basei"), l.at(2)}, {QStringLiteral("dia_haber"), l.at(3)},
                         {QStringLiteral("dia_debe"), 0}, {QStringLiteral("dia_cl190"), l.at(0)}, {QStringLiteral("dia_tip"), l.at(1)}});
        return d;
    }
};

TEST_P(ComprobacionRetenciones111, PeriodoQueCuadraYSuHojaDeCalculo)
{
    empieza(QStringLiteral("C"));
    diario(3);
    // The first and second quarters generated from the same journal.
    for (int per : {1, 2}) {
        // Both quarters have to be stored, since the comparison below accumulates from January.
        PeticionGeneracion p = peticion(3, 3, per, QStringLiteral("T"), false);
        Guion g;
        ASSERT_TRUE(Gen110::GeneraModelo111(p));
    }
    double lista[9][2], mods[9][2];
    ::Comprobacion111::CalculaListado(QStringLiteral("3"), 2, QStringLiteral("T"), lista);
    ::Comprobacion111::SumaModelos(QStringLiteral("3"), 2, QStringLiteral("T"), mods);
    // Base and withholding by row: A type 1 in row 0, A type 2 in row 1, G type 1 in row 2. Row 0
    // holds February's 1000 and 150 although quarter 2 is asked for, which shows that both sums
    // run from the start of the year.
    const double esperado[9][2] = {{1000, 150}, {200, 30}, {2000, 300}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < 2; ++c) {
            EXPECT_DOUBLE_EQ(lista[i][c], esperado[i][c]) << i << c;
            EXPECT_DOUBLE_EQ(mods[i][c], esperado[i][c]) << i << c;
        }
    // A monthly check takes the quarterly returns of the quarters ended by its month:
    // none in January and February (the first quarter's covers March), the first in May.
    struct Mes { int mes, trimestres; };
    for (const Mes &m : {Mes{1, 0}, Mes{2, 0}, Mes{3, 1}, Mes{5, 1}, Mes{6, 2}, Mes{12, 4}})
        EXPECT_EQ(::Comprobacion111::TrimestreDelMes(m.mes), m.trimestres) << m.mes;
    // Boxes 2 and 3 are the base and the withholding. January alone gives 300 and 45, February
    // accumulates to 700 and 105; the generated first quarter, with its base of 1000, must not be
    // added to either.
    guardado(3, 1, QStringLiteral("M"), {{2, 300}, {3, 45}}, QStringLiteral("G"), QStringLiteral("C"));
    guardado(3, 2, QStringLiteral("M"), {{2, 400}, {3, 60}}, QStringLiteral("G"), QStringLiteral("C"));
    for (int mes : {1, 2}) {
        ::Comprobacion111::SumaModelos(QStringLiteral("3"), mes, QStringLiteral("M"), mods);
        EXPECT_DOUBLE_EQ(mods[0][0], mes == 1 ? 300 : 700) << mes;
        EXPECT_DOUBLE_EQ(mods[0][1], mes == 1 ? 45 : 105) << mes;
    }
    // Takes the monthly returns out again, so the window works on the same quarterly returns that
    // matched the journal above.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod111 WHERE mensu = 'M'"), modelos());

    // The window, its differences and its workbook.
    GuionConDocumentos g;
    const QVariant v = AccionesPrincipal::Ejecuta(QStringLiteral("frmCompRet"),
                                                  {{QStringLiteral("Emp"), QStringLiteral("3")}, {QStringLiteral("Tri"), 2},
                                                   {QStringLiteral("NomEmp"), QStringLiteral(" TALLERES NORTE")},
                                                   {QStringLiteral("Mensu111"), QStringLiteral("T")}});
    auto *w = qobject_cast<FrmCompRetMod *>(v.value<QObject *>());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LblPeriodo->text(), QStringLiteral("Del 01/01/2021 al 30/06/2021"));
    EXPECT_EQ(w->totDif(1)->text(), FrmCompRetMod::Formato(0));
    // 480 is 150 + 30 + 300, the withholdings of the three journal entries.
    EXPECT_EQ(w->totLista(1)->text(), FrmCompRetMod::Formato(480));
    const QString libro = w->ExportaExcel();
    // An assertion that stops the test, because the cells below are read from this very file.
    ASSERT_EQ(libro, QDir(Rutas::Mapea(QStringLiteral("C:\\Qvintow\\"))).filePath(QStringLiteral("Comprobacion_Modelo_111.xlsx")));
    EXPECT_EQ(g.abiertos, QStringList{libro});
    const QMap<QString, QString> h = celdas(libro);
    EXPECT_EQ(h.value(QStringLiteral("A1")), QStringLiteral("Empresa: 3 - TALLERES NORTE"));
    EXPECT_EQ(h.value(QStringLiteral("I1")), QStringLiteral("LISTADO DE COMPROBACIÓN "));
    EXPECT_EQ(h.value(QStringLiteral("A2")), QStringLiteral("Periodo del 01/01/2021 al 30/06/2021"));
    EXPECT_EQ(h.value(QStringLiteral("B7")), QStringLiteral("Rendimientos Dinerarios"));
    // The figures are compared as formatted text: D7 and J7 are the base and withholding of the
    // February entry, D13 the base of the G entry and F35 the total withheld.
    EXPECT_EQ(h.value(QStringLiteral("D7")), FrmCompRetMod::Formato(1000));
    EXPECT_EQ(h.value(QStringLiteral("J7")), FrmCompRetMod::Formato(150));
    EXPECT_EQ(h.value(QStringLiteral("N9")), FrmCompRetMod::Formato(0));
    EXPECT_EQ(h.value(QStringLiteral("D13")), FrmCompRetMod::Formato(2000));
    EXPECT_EQ(h.value(QStringLiteral("B31")), QStringLiteral("Contraprestaciones dinerarias o especie"));
    EXPECT_EQ(h.value(QStringLiteral("F35")), FrmCompRetMod::Formato(480));
    EXPECT_EQ(h.value(QStringLiteral("L35")), FrmCompRetMod::Formato(0));

    // A folder where the workbook cannot be saved: said, nothing opened.
    g.abiertos.clear();
    QFile::remove(libro);
    // The folder must be gone before a plain file can take its name. With a file in its place the
    // workbook's path cannot exist, so the save fails whatever permissions the user running the
    // tests has.
    QDir(Rutas::Mapea(QStringLiteral("C:\\Qvintow\\"))).removeRecursively();
    QFile bloqueo(Rutas::Mapea(QStringLiteral("C:\\Qvintow")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    EXPECT_TRUE(w->ExportaExcel().isEmpty());
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha podido guardar la hoja de cálculo")));
    EXPECT_TRUE(g.abiertos.isEmpty());
    // Frees the name again, so that a later run can create the folder there.
    QFile::remove(Rutas::Mapea(QStringLiteral("C:\\Qvintow")));
    w->close();
    delete w;
}

// Runs the test once for each engine that motores() returns; SetUp receives it through GetParam.
INSTANTIATE_TEST_SUITE_P(Motores, ComprobacionRetenciones111, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
