// Certificates of attributed income: the work table created on first use, every
// income line of the entity repeated for each member with its share, the values
// each key takes, the marker row, the property shares registered in the cadastre,
// the member's own amounts per key, and a second run replacing only this
// computer's rows. The 184 line tables are those of the program's update scripts.

#include "common/entorno_comun.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "reports/certificados184.h"
#include "data/qvarcom.h"
#include "support/guion.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Gives every test the same entity, company 9 in 2021, with two members and their income lines.
// linea adds source lines to mod1841, and filas reads back what the generator left in the work
// table.
class Certificados : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        // The generator stamps its rows with this name in the usu column, which is also what filas
        // looks for by default.
        Mmain::Valores().Equipo = QStringLiteral("PC1");
        // This is the reference that income line C/02 carries further down. It puts that property
        // in the cadastre, as the member's share of it requires.
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), QStringLiteral("9872023VH5797S0001WX")}});
        // Turns the province code 28 on the first member's line into the name MADRID that the test
        // expects in provcom.
        hermano(QStringLiteral("comun"), QStringLiteral("provincias"), {{QStringLiteral("cod"), 28}, {QStringLiteral("des"), QStringLiteral("MADRID")}});
        // The entity's name and address live here and are found by NIF and address number, which
        // the mod184 row below repeats. The certificate joins the name's three parts into
        // "HERMANOS SOL CB", and the street type and name into "CL MAYOR".
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_sig, dir_dom, dir_num, "
                                          "dir_cpo, dir_cpro, dir_cmun, dir_pro, dir_mun) VALUES ('E00000009', 1, 'HERMANOS', 'SOL', 'CB', "
                                          "'CL', 'MAYOR', '12', '28001', '28', '28079', 'MADRID', 'MADRID')"),
                           db->conn(QStringLiteral("zavoruzadi")));
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 9}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("E00000009")}, {QStringLiteral("ndir"), 1}});
        // Two members; three income lines (A/05, C/02 a registered property, B).
        linea({{"clave", "X"}, {"apunte", 1}, {"nif", "11111111H"}, {"rsocial", "ANA SOL O'NEILL"}, {"porcentaje", 60},
               {"numdias", 365}, {"codpro", 28}, {"com_sig", "CL"}, {"com_dir", "LUNA"}, {"com_num", "3"},
               {"m1", 1200.5}, {"mr2", 30}, {"m4", 100}, {"mr4", 10}, {"provded", 5}, {"r2", 7}});
        // This member has no amounts, address or province of its own, so it should receive just
        // the entity's lines and the marker row.
        linea({{"clave", "X"}, {"apunte", 2}, {"nif", "22222222J"}, {"rsocial", "LUIS SOL"}, {"porcentaje", 40}});
        // For this key the income of 999 must not reach the certificate: ing stays 0, the
        // attributable 250 lands in reduc and the line's own 15 in porcen, apart from the member's
        // share.
        linea({{"clave", "A"}, {"subclave", "05"}, {"apunte", 3}, {"ingresos", 999}, {"atribuible", 250}, {"porcentaje", 15}});
        // Here the three amounts pass straight through: 6000 to ing, 1000 to gtos and 5000 to
        // ratrib.
        linea({{"clave", "C"}, {"subclave", "02"}, {"apunte", 4}, {"ingresos", 6000}, {"gastos", 1000}, {"atribuible", 5000},
               {"pais", "ES"}, {"refcat", "9872023VH5797S0001WX"}});
        // On an income line the NIF is not a member's: it ends up in nifces, beside the country.
        linea({{"clave", "B"}, {"subclave", "01"}, {"apunte", 5}, {"ingresos", 80}, {"pais", "FR"}, {"nif", "B77777777"},
               {"rsocial", "BANCO"}});
        // A key that must leave no trace: none of the expected rows carries its income of 1.
        linea({{"clave", "Z"}, {"apunte", 6}, {"ingresos", 1}});
        // Member 1's share of the property, and one of a property not registered.
        InsertaFila(modelos(), QStringLiteral("mod184s"),
                    {{QStringLiteral("emp"), 9}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("ano"), 2021},
                     {QStringLiteral("clave"), QStringLiteral("X")}, {QStringLiteral("apunte"), 1}, {QStringLiteral("claveinm"), QStringLiteral("C")},
                     {QStringLiteral("subclaveinm"), QStringLiteral("02")}, {QStringLiteral("apunteinm"), 4},
                     {QStringLiteral("rendimiento"), 3000}, {QStringLiteral("reduc"), 600}, {QStringLiteral("clavedec"), QStringLiteral("1")},
                     {QStringLiteral("porcentitu"), 60}});
    }
    // Fills in company, application and year, so a call names just what matters to its line. A
    // field given by the caller replaces the one set here, because insert overwrites an existing
    // key.
    void linea(std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        QVariantMap f{{QStringLiteral("emp"), 9}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("ano"), 2021}};
        // A value held as a C string is converted to text as UTF-8 before it goes to the database;
        // numbers and dates pass unchanged.
        for (const auto &[k, v] : campos)
            f.insert(QString::fromLatin1(k), v.typeId() == QMetaType::fromType<const char *>().id() ? QVariant(QString::fromUtf8(v.value<const char *>())) : v);
        InsertaFila(modelos(), QStringLiteral("mod1841"), f);
    }
    // Returns one computer's rows as text, ordered by member, key and subkey, so that the result
    // does not depend on the order of insertion or on the engine.
    QStringList filas(const QString &usu = QStringLiteral("PC1"))
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nifcom, clave, subcla, ing, gtos, ratrib, porcen, reduc, pais, nifces, refcat, pparcom "
                                          "FROM latribren16 WHERE usu = ? ORDER BY nifcom, clave, subcla"),
                       {usu}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                // Numbers are printed from their value and texts lose their padding, which hides
                // differences in how each engine returns a column. A null becomes an empty piece
                // between bars.
                c << (v.esNumero() ? QString::number(v.numero()) : QvaRCom::NuloACadena(v).trimmed());
            }
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_P(Certificados, LineasDeCadaMiembroYSusImportes)
{
    // Comes first because both the other computer's row and the generator need the table to exist.
    GenCert184::PreparaTabla();
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("latribren16"), QStringLiteral("usu"), modelos()));
    // Another computer's rows stay.
    inserta(QStringLiteral("latribren16"), {{QStringLiteral("usu"), QStringLiteral("PC2")}, {QStringLiteral("clave"), QStringLiteral("Z1")}});
    // With "T" both members are generated; the second run further down passes a NIF instead and
    // gets that member alone.
    GenCert184::RellenaCertificados(9, 2021, QStringLiteral("T"));
    // The entity's amounts are not split: both members show the full 6000, with 60 or 40 in the
    // last column. The first member's own figures follow under the Z keys: m1 gives 1200.5 in
    // ZA/1, mr2 gives 30 as the second amount of ZA/2, m4 and mr4 give 100 and 10 in ZD/1, r2
    // gives 7 in ZR/2, and the property share gives 3000 and 600 in ZC.
    EXPECT_EQ(filas().join(QLatin1Char('\n')).toStdString(), (QStringList{
                           "11111111H|A|05|0|0|0|15|250||||60",
                           "11111111H|B|01|80|0|0|0|0|FR|B77777777||60",
                           "11111111H|C|02|6000|1000|5000|0|0|ES||9872023VH5797S0001WX|60",
                           "11111111H|Z1|1|0|0|0|0|0||||60",
                           "11111111H|ZA|1|1200.5|0|0|0|0||||60",
                           "11111111H|ZA|2|0|30|0|0|0||||60",
                           "11111111H|ZC|C|3000|600|0|0|0|||9872023VH5797S0001WX|60",
                           "11111111H|ZD|1|100|10|0|0|0||||60",
                           "11111111H|ZR|2|7|0|0|0|0||||60",
                           "22222222J|A|05|0|0|0|15|250||||40",
                           "22222222J|B|01|80|0|0|0|0|FR|B77777777||40",
                           "22222222J|C|02|6000|1000|5000|0|0|ES||9872023VH5797S0001WX|40",
                           "22222222J|Z1|1|0|0|0|0|0||||40",
                       }).join(QLatin1Char('\n')).toStdString());
    Recordset rs;
    // Key ZD occurs once, for the first member, so this returns a single row on which to check the
    // names and addresses.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT nomemp, diremp, numemp, cprocom, provcom, nomcom, dircom, provded FROM latribren16 "
                                      "WHERE usu = 'PC1' AND clave = 'ZD'"),
                   {}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(QStringLiteral("nomemp")).aTexto(), QStringLiteral("HERMANOS SOL CB"));
    EXPECT_EQ(rs.campo(QStringLiteral("diremp")).aTexto(), QStringLiteral("CL MAYOR"));
    EXPECT_EQ(rs.campo(QStringLiteral("numemp")).aTexto(), QStringLiteral("12"));
    EXPECT_EQ(rs.campo(QStringLiteral("cprocom")).aTexto(), QStringLiteral("28"));
    EXPECT_EQ(rs.campo(QStringLiteral("provcom")).aTexto(), QStringLiteral("MADRID"));
    // The apostrophe has to come through the generation intact, which an unescaped text in an SQL
    // statement would not allow.
    EXPECT_EQ(rs.campo(QStringLiteral("nomcom")).aTexto(), QStringLiteral("ANA SOL O'NEILL"));
    EXPECT_EQ(rs.campo(QStringLiteral("dircom")).aTexto().trimmed(), QStringLiteral("CL LUNA 3"));
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("provded")).numero(), 5);

    // One member, a second run: only this computer's rows are replaced.
    GenCert184::PreparaTabla();
    GenCert184::RellenaCertificados(9, 2021, QStringLiteral("22222222J"));
    // Three income lines and the marker for the second member. The nine rows that the first run
    // left for the other member are gone.
    EXPECT_EQ(filas().size(), 4);
    EXPECT_EQ(filas(QStringLiteral("PC2")).size(), 1);
    Recordset p;
    ModSQL::AbreRs(p, QStringLiteral("SELECT cprocom FROM latribren16 WHERE usu = 'PC1' AND clave = 'Z1'"), {}, modelos());
    // The second member's line has no province code, and the work table shows it as 0.
    EXPECT_EQ(p.campo(0).aTexto(), QStringLiteral("0"));
}

// The member's participation key is its participant type, a text column; a row
// without an acquisition date stores 1 January 1900, one with a date keeps it.
TEST_P(Certificados, ClaveDeParticipacionYFechaDeAdquisicion)
{
    // The type is set before generating, since the rows take it at that moment. The text '2' must
    // come out as the number 2 in clparcom on every row of this member, and '3' on the other's.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET tipoact = '2' WHERE clave = 'X' AND apunte = 1"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET tipoact = '3' WHERE clave = 'X' AND apunte = 2"), modelos());
    // The two E lines differ in what matters here: the first has an acquisition date and the
    // second has none.
    linea({{"clave", "E"}, {"subclave", "01"}, {"apunte", 7}, {"ingresos", 500}, {"fecadq", QDate(2015, 3, 4)}});
    linea({{"clave", "E"}, {"subclave", "02"}, {"apunte", 8}, {"ingresos", 700}});
    GenCert184::PreparaTabla();
    GenCert184::RellenaCertificados(9, 2021, QStringLiteral("T"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT nifcom, clave, subcla, clparcom, fecadq FROM latribren16 WHERE usu = 'PC1' "
                                      "AND clave IN ('E', 'Z1', 'ZA') ORDER BY nifcom, clave, subcla"),
                   {}, modelos());
    // The mark "(nulo)" is added when the column is null, so the expected rows without it prove
    // that a date was really stored where none was given.
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.campo(0).aTexto() + QLatin1Char('|') + rs.campo(1).aTexto() + QLatin1Char('|') + rs.campo(2).aTexto()
                 + QLatin1Char('|') + QString::number(rs.campo(3).aNumero()) + QLatin1Char('|')
                 + QvaRCom::NuloAFecha(rs.campo(4)).toString(Qt::ISODate)
                 + (rs.campo(4).esNulo() ? QStringLiteral("(nulo)") : QString());
    // NuloAFecha reads any date up to 1900 as the zero date: the stored text tells them apart.
    Recordset crudo;
    // Written as year, month and day, the dates sort the same as text and as dates. A null left in
    // any row would show up as a third, empty value.
    ModSQL::AbreRs(crudo, QStringLiteral("SELECT DISTINCT CAST(fecadq AS VARCHAR(10)) FROM latribren16 WHERE usu = 'PC1' "
                                         "ORDER BY 1"),
                   {}, modelos());
    QStringList fechas;
    for (; !crudo.Eof(); crudo.MoveNext())
        fechas << QvaRCom::NuloACadena(crudo.campo(0));
    EXPECT_EQ(fechas, (QStringList{QStringLiteral("1900-01-01"), QStringLiteral("2015-03-04")}));
    EXPECT_EQ(r, (QStringList{QStringLiteral("11111111H|E|01|2|2015-03-04"), QStringLiteral("11111111H|E|02|2|1899-12-30"),
                              QStringLiteral("11111111H|Z1|1|2|1899-12-30"), QStringLiteral("11111111H|ZA|1|2|1899-12-30"),
                              QStringLiteral("11111111H|ZA|2|2|1899-12-30"),
                              QStringLiteral("22222222J|E|01|3|2015-03-04"), QStringLiteral("22222222J|E|02|3|1899-12-30"),
                              QStringLiteral("22222222J|Z1|1|3|1899-12-30")}));
}

TEST_P(Certificados, SinDatosAvisaYConDatosSeImprime)
{
    Guion g;
    // A NIF that belongs to no member yields no rows, and the user gets one message instead of a
    // report.
    GenCert184::ImprimeCertificados184(9, 2021, QStringLiteral("99999999R"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});

    GenCert184::PreparaTabla();
    GenCert184::RellenaCertificados(9, 2021, QString());
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM latribren16 WHERE usu = 'PC1'"), {}, modelos());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("latribren16.pdf"));
    // The report receives the recordset by address, so rs has to stay alive until the export has
    // finished.
    MICristal::PreparaInforme(QString(), GenCert184::kPlantilla, QString(), &rs)->exportaPdf(pdf);
    // The temporary folder disappears with the test, so setting this variable to a folder is the
    // way to keep the PDF and look at it.
    const QString d = qEnvironmentVariable("KARDO_PDF_INFORMES");
    if (!d.isEmpty()) {
        // QFile::copy does not overwrite, so a PDF from an earlier run or engine has to go first,
        // or it would stay in place of the new one.
        QFile::remove(d + QStringLiteral("/latribren16.pdf"));
        QFile::copy(pdf, d + QStringLiteral("/latribren16.pdf"));
    }
    // The tool is optional: where it is not installed the test ends here, having exported the PDF
    // but without checking its text.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    QProcess p;
    // The final hyphen sends the text to standard output, where it is read once the process ends
    // or 30 seconds have passed.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    // The samples cover the title, the entity, both members and a property line. The 6000 of line
    // C/02 must appear with the Spanish separators, as 6.000,00.
    for (const char *s : {"rentas atribuidas a los miembros", "E00000009", "HERMANOS SOL CB", "Miembro: 11111111H", "LUIS SOL",
                          "6.000,00", "9872023VH5797S0001WX"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Repeats the three tests for each available engine, as the work table is created and filled
// through SQL that all of them must accept.
INSTANTIATE_TEST_SUITE_P(Motores, Certificados, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
