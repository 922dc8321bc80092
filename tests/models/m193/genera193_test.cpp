// The 193 generation from the journal: the year's key-"C" withholdings grouped by
// perceptor, key, subkey, type and percentage, the NIE with a character too many,
// the placeholder, the Kex activities and the legacy keys of a split exercise.

#include "support/diario_prueba.h"
#include "support/planes_directorio.h"
#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/m193/genera193.h"
#include "platform/texto_ansi.h"
#include "support/barrido_prueba.h"
#include "support/en_servidor_propio.h"

namespace {

// Writes journals, runs the generation over them and reads back both the lines stored in mod193
// and the incident file it opens. A test starts the program, sets up its companies and journal
// lines, and only then calls GeneraModelo193 with a request from peticion; filas turns the stored
// lines into text for a single comparison.
class Genera193Prueba : public EntornoComun {
protected:
    // The program letter decides where the obligation is read: with C the tests mark the company
    // itself, with O its activities.
    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // Company 3 of the accounting program, filing the 193, with its journal: the journal's connection.
    QString empresaDelDiario()
    {
        empieza(QStringLiteral("C"));
        empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("EMPRESA"),
                {{QStringLiteral("emp_m193"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
        // The journal has to be created before lines go into it. Its catalog is qvcon plus the
        // company number here, and qvkex plus the number for program O.
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), 3);
        return db->conn(QStringLiteral("qvcon3"));
    }
    // Entry number of the last journal line, raised before each insert. dia_lin is 1 in all of
    // them, so this number is what tells them apart, also when a sweep inserts the same legacy
    // lines again.
    int asiento = 0;
    // One withholding line. haber adds to the withholding and debe takes from it; the base carries
    // its own sign. cl193 and sub are QVariant so that a null can be stored, as the legacy lines
    // need. The exercise is taken from the date, so a test of a split exercise must change ejer
    // afterwards.
    void linea(const QString &conn, const QString &cuenta, const QString &cl190, const QVariant &cl193, const QVariant &sub,
               int tip, const QString &nif, double base, double haber, double debe, double iva,
               QDate fecha = QDate(2021, 6, 30), int cen = 1)
    {
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), fecha.year()}, {QStringLiteral("dia_asien"), ++asiento},
                     {QStringLiteral("dia_lin"), 1}, {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("dia_fecha"), fecha},
                     {QStringLiteral("dia_cen"), cen}, {QStringLiteral("dia_nif"), nif}, {QStringLiteral("dia_basei"), base},
                     {QStringLiteral("dia_haber"), haber}, {QStringLiteral("dia_debe"), debe}, {QStringLiteral("dia_iva"), iva},
                     {QStringLiteral("dia_cl190"), cl190}, {QStringLiteral("dia_cl193"), cl193},
                     {QStringLiteral("dia_subcla"), sub}, {QStringLiteral("dia_tip"), tip}});
    }
    PeticionGeneracion peticion(long desde, long hasta)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.mensu = QStringLiteral("A");
        p.desdeFecha = QDate(2021, 1, 1);
        p.hastaFecha = QDate(2021, 12, 31);
        // The query of the companies and its parameters go into the request together, and it is
        // built with the same dates as the request; changing one and not the other would select
        // companies for another period.
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("193"), desde, hasta, p.desdeFecha, 0, p.hastaFecha,
                                                        QStringLiteral("A"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    QStringList filas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b193_cod, b193_nif, b193_cla, b193_scla, b193_tip, b193_imp, b193_base, b193_por, "
                                      "b193_ret, b193_ape1, b193_nom, b193_cpro, b193_eje, b193_rev FROM mod193 WHERE emp = ? "
                                      "ORDER BY b193_cod"),
                       ModSQL::Parametros{emp}, modelos());
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // Must equal the number of columns in the SELECT, 14 from b193_cod to b193_rev. A
            // column added at the end is left out of the comparison unless this is raised.
            for (int i = 0; i < 14; ++i) {
                const Valor v = rs.campo(i);
                // QString::number drops trailing zeros, so 190.00 and 190 read the same whichever
                // engine stored them. It keeps six significant digits: 12345.67 would come out as
                // 12345.7.
                c << (v.esNumero() ? QString::number(v.numero()) : QvaRCom::NuloACadena(v));
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    QString dato(const QString &sql, const ModSQL::Parametros &p = {}, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

// The incident files are compared whole, byte by byte after toLatin1, so the trailing blanks and
// line breaks of this heading count.
const QString kCab = QStringLiteral("             -------------------------------------                         \r\n"
                                    "             GENERACIÓN DEL MODELO 193                         \r\n"
                                    "             -------------------------------------                         \r\n"
                                    "\r\n"
                                    "Empresa     Observaciones\r\n"
                                    "-------     -------------\r\n");

TEST_P(Genera193Prueba, UnaLineaPorPerceptorClaveSubclaveTipoYPorcentaje)
{
    const QString d = empresaDelDiario();
    const QString c = QStringLiteral("47510000");
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"), 1);
    // The postal code 41010 gives the province 41 of the expected lines; the entry is also marked
    // as the principal one.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '41010' WHERE dir_nif = '11111111H'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19);
    // Another percentage for the same key and subkey makes a line of its own, the second: 100 and
    // 21. The two entries above agree in all the grouping fields and make the first: 1000 and 190.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 100, 21, 0, 21);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("02"), 1, QStringLiteral("11111111H"), 200, 38, 0, 19);
    // A withholding reversed within the year: no line.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("22222222J"), 100, 19, 0, 19);
    // Base 100 - 100 and withholding 19 - 19 leave the group at zero, though neither entry is zero
    // by itself.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("22222222J"), -100, 0, 19, 19);
    // A NIF beginning with K gets its line, and also a notice about the legal representative of a
    // minor.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("K1234567L"), 50, 9.5, 0, 19);
    // Ten characters: the one after the first letter goes, so the line is stored with X1234567L.
    // The checks of QuitaCeroNie at the end of this test show that the dropped character need not
    // be a zero and that a NIF with a lower-case x is left alone.
    linea(d, c, QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("03"), 2, QStringLiteral("X01234567L"), 300, 57, 0, 19);
    // A NIF that is not valid is declared all the same, with base 80 and withholding 15.2; the
    // incident file names it.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("ABC12345D"), 80, 15.2, 0, 19);
    // Left out: another key, another account, another year.
    linea(d, c, QStringLiteral("U"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("33333333P"), 900, 171, 0, 19);
    // Only the account keeps this one out. The Kex test below uses 47510001 and gets its line, so
    // it is not just 47510000 that counts.
    linea(d, QStringLiteral("47520000"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1,
          QStringLiteral("33333333P"), 900, 171, 0, 19);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("33333333P"), 900, 171, 0, 19,
          QDate(2020, 12, 31));
    // The last group makes no line, yet the company got lines: no placeholder.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("Z9999999R"), 0, 0, 0, 19);

    GuionConDocumentos g;
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(3, 3)));
    // Codes run from 1 in order of NIF, key and subkey, without gaps: the groups that come to
    // nothing use up no code. Perceptors without an entry in the directory have name and province
    // empty.
    EXPECT_EQ(filas(3).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("1|11111111H|A|01|1|1000|1000|19|190|LOPEZ|ANA|41|2021|G"),
                           QStringLiteral("2|11111111H|A|01|1|100|100|21|21|LOPEZ|ANA|41|2021|G"),
                           QStringLiteral("3|11111111H|A|02|1|200|200|19|38|LOPEZ|ANA|41|2021|G"),
                           QStringLiteral("4|ABC12345D|A|01|1|80|80|19|15.2||||2021|G"),
                           QStringLiteral("5|K1234567L|A|01|1|50|50|19|9.5||||2021|G"),
                           QStringLiteral("6|X1234567L|B|03|2|300|300|19|57||||2021|G")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    ASSERT_EQ(g.abiertos.size(), 1);
    // The notice for K1234567L comes before the one for ABC12345D although their lines are 5 and
    // 4, so the notices do not follow the order of the stored lines.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n   3      NIF (K1234567L)   El NIF del representante legal es obligatorio para los "
                                "menores de 14 años\r\n"
                                "\r\n   3      Nif ( ABC12345D ) no válidos, compruebe los apuntes de retención\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());

    // Normalising the NIF: upper-case letters of 10 characters only.
    for (auto [dado, sale] : {std::pair{"X01234567L", "X1234567L"}, std::pair{"M91234567Z", "M1234567Z"},
                              std::pair{"x01234567L", "x01234567L"}, std::pair{"X1234567L", "X1234567L"},
                              std::pair{"0123456789", "0123456789"}})
        EXPECT_EQ(Gen193::QuitaCeroNie(QLatin1String(dado)), QLatin1String(sale));
}

// A perceptor whose NIF the journal holds in capitals and in lower case, the directory
// in capitals only: one line with the summed base and withholding, named from the directory.
TEST_P(Genera193Prueba, UnNifEnMayusculasYMinusculasEsUnPerceptor)
{
    const QString d = empresaDelDiario();
    const QString c = QStringLiteral("47510000");
    direccion(QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"), 1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '41010' WHERE dir_nif = '12345678Z'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("12345678Z"), 500, 95, 0, 19);
    // Only the case of the last letter differs: its 300 and 57 must join the 500 and 95 above,
    // which gives 800 and 152 under the NIF in capitals.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("12345678z"), 300, 57, 0, 19);
    GuionConDocumentos g;
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(3, 3)));
    EXPECT_EQ(filas(3), QStringList{QStringLiteral("1|12345678Z|A|01|1|800|800|19|152|LOPEZ|ANA|41|2021|G")});
}

// The perceptor's principal entry whatever the case of the journal's NIF and of the
// entry's number: one stored in lower case, and of one stored in both cases the one in
// capitals (one line each). The directory is searched by its key.
TEST_P(Genera193Prueba, LaDireccionPrincipalEnCualquierCasoPorLaClave)
{
    const QString d = empresaDelDiario();
    const QString c = QStringLiteral("47510000");
    direccion(QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"), 1);
    // Stored in lower case only, while the journal has it in capitals: the entry has to be found
    // all the same, and the line keeps the capitals.
    direccion(QStringLiteral("x1234567l"), QStringLiteral("GOMEZ"), QString(), QStringLiteral("EVA"), 1);
    direccion(QStringLiteral("y1234567x"), QStringLiteral("OTRA"), QString(), QStringLiteral("FICHA"), 1);
    // Inserted after its lower-case twin, so the entry in capitals has to win by its spelling and
    // not by coming first.
    direccion(QStringLiteral("Y1234567X"), QStringLiteral("PEREZ"), QString(), QStringLiteral("LUIS"), 1);
    // Without a WHERE all four entries become principal, so that mark cannot decide between the
    // two of Y1234567X.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '41010'"), db->conn(QStringLiteral("zavoruzadi")));
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("12345678z"), 500, 95, 0, 19);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("X1234567L"), 300, 57, 0, 19);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("y1234567X"), 200, 38, 0, 19);
    GuionConDocumentos g;
    // Created once the directory is filled and just before the run, so that the reads it watches
    // are those of the generation.
    PlanesDirectorio planes(*db);
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(3, 3)));
    EXPECT_EQ(filas(3).join(QLatin1Char(' ')).toStdString(),
              "1|12345678Z|A|01|1|500|500|19|95|LOPEZ|ANA|41|2021|G 2|X1234567L|A|01|1|300|300|19|57|GOMEZ|EVA|41|2021|G "
              "3|Y1234567X|A|01|1|200|200|19|38|PEREZ|LUIS|41|2021|G");
    // Without this check, an empty list of scans could also mean that no read of the directory was
    // seen at all.
    EXPECT_GT(planes.lecturas(), 0);
    EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
}

TEST_P(Genera193Prueba, KexPorActividadesYClavesAntiguasDeUnEjercicioPartido)
{
    empieza(QStringLiteral("O"));
    // The company itself carries no mark for the 193, unlike those of the accounting tests: here
    // the obligation comes from ram_193 of its activities.
    empresa(4, QStringLiteral("O"), QStringLiteral("B00000004"), QStringLiteral("EMPRESA"));
    for (int act : {1, 2})
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), 4}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), act},
                 {QStringLiteral("ram_193"), act == 1 ? QStringLiteral("S") : QStringLiteral("N")}});
    // Exercise 2021 goes from 1 July 2021 to 30 June 2022. With an exercise split over two years,
    // the run also rewrites the legacy keys of exercise 2010.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
            {{QStringLiteral("emp"), 4}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("feci"), QDate(2021, 7, 1)},
             {QStringLiteral("fecf"), QDate(2022, 6, 30)}});
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 4);
    const QString d = db->conn(QStringLiteral("qvkex4"));
    const QString c = QStringLiteral("47510001");
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("33333333P"), 400, 76, 0, 19,
          QDate(2021, 6, 30), 1);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("44444444A"), 100, 19, 0, 19,
          QDate(2021, 6, 30), 2);   // activity without the mark
    // Dropped without a notice: the incident file below speaks only of activity 2.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("55555555K"), 100, 19, 0, 19,
          QDate(2021, 6, 30), 9);   // no activity of the company
    // Legacy keys: exercise 2010, dated in 2011.
    linea(d, c, QStringLiteral("B"), QVariant(), QVariant(), 0, QStringLiteral("66666666Q"), 10, 1.9, 0, 19, QDate(2011, 3, 1));
    // This line has to end as C/B/03/1 and the key-B line above as C/C/04/1. The latter becomes a
    // key C too, so the change made for one must not be applied again to the result of the other.
    linea(d, c, QStringLiteral("C"), QVariant(), QStringLiteral(""), 0, QStringLiteral("66666666Q"), 10, 1.9, 0, 19,
          QDate(2011, 4, 1));
    // Last day of 2010: it belongs to exercise 2010 but is dated before 2011, so its keys stay as
    // they are, B///0.
    linea(d, c, QStringLiteral("B"), QVariant(), QVariant(), 0, QStringLiteral("66666666Q"), 10, 1.9, 0, 19, QDate(2010, 12, 31));
    // linea gave these lines the year of their date, 2011 or 2010. All three now go to exercise
    // 2010, and the date limit leaves the lines of 2021 alone.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET ejer = 2010 WHERE dia_fecha < '2012-01-01'"), d);

    GuionConDocumentos g;
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(4, 4)));
    EXPECT_EQ(filas(4), QStringList{QStringLiteral("1|33333333P|A|01|1|400|400|19|76||||2021|G")});
    Recordset rs;
    // In order of date, so the untouched line of 2010 comes first. COALESCE keeps one null key
    // from turning the whole text null.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dia_cl190 || '/' || COALESCE(dia_cl193, '') || '/' || COALESCE(dia_subcla, '') || '/' "
                                  "|| dia_tip AS k FROM diario WHERE ejer = 2010 ORDER BY dia_fecha"),
                   ModSQL::Parametros{}, d);
    EXPECT_EQ(columna(rs, QStringLiteral("k")),
              (QStringList{QStringLiteral("B///0"), QStringLiteral("C/C/04/1"), QStringLiteral("C/B/03/1")}));
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n\r\n   4      La actividad 2 no tiene marcada la obligación de generar el modelo, no se "
                                "incluyen datos de la misma"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());
}

// A company registered inside the year: its key-C lines before the registration
// are declared and named in the incident file.
TEST_P(Genera193Prueba, ApuntesAnterioresAlAltaSeDeclaranYSeNombran)
{
    empieza(QStringLiteral("C"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("EMPRESA"),
            {{QStringLiteral("emp_m193"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8},
             {QStringLiteral("emp_alta"), QDate(2021, 8, 10)}});
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 3);
    const QString d = db->conn(QStringLiteral("qvcon3"));
    const QString c = QStringLiteral("47510000");
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"), 1);
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19,
          QDate(2021, 2, 15));
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19,
          QDate(2021, 8, 9));
    // Dated on the day of registration, so it is not an earlier one: the notice counts 2, from
    // 15/02 to 09/08. All three lines are declared: 3 x 500 = 1500 and 3 x 95 = 285.
    linea(d, c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19,
          QDate(2021, 8, 10));
    // Not counted: another key before the registration.
    linea(d, c, QStringLiteral("U"), QStringLiteral("A"), QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19,
          QDate(2021, 1, 20));

    GuionConDocumentos g;
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(3, 3)));
    // The province is empty because this test, unlike the first, gives the directory entry no
    // postal code.
    EXPECT_EQ(filas(3).join(QLatin1Char('\n')).toStdString(),
              QStringLiteral("1|11111111H|A|01|1|1500|1500|19|285|LOPEZ|ANA||2021|G").toStdString());
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n   3      Apuntes de retención anteriores al alta de la empresa (10/08/2021): 2, del "
                                "15/02/2021 al 09/08/2021. Se incluyen en el modelo; revíselos.\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());
}

// A Kex company whose journal catalog is missing gets the placeholder line, and
// the incident file names the catalog it looked for.
TEST_P(Genera193Prueba, KexSinContabilidadGrabaElMarcador)
{
    empieza(QStringLiteral("O"));
    empresa(6, QStringLiteral("O"), QStringLiteral("B00000006"), QStringLiteral("SIN DIARIO"));
    // Activity 1 is marked, so the company has to file; no journal is created for it, and that is
    // what leads to the placeholder.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 6}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
             {QStringLiteral("ram_193"), QStringLiteral("S")}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen193::GeneraModelo193(peticion(6, 6)));
    // The placeholder has the company's own NIF in cif, code 999999, no perceptor and state G like
    // any generated line.
    EXPECT_EQ(dato(QStringLiteral("SELECT cif || '/' || b193_cod || '/' || COALESCE(b193_nif, '') || '/' || list FROM mod193 "
                                  "WHERE emp = 6")),
              QStringLiteral("B00000006/999999//G"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod193")), QStringLiteral("1"));
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n   6      No existe la contabilidad de la empresa (qvkex6), se graba el modelo sin "
                                "perceptores\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());
}

// The run over three companies of a split exercise with each of its statements failing
// in turn: the legacy keys it rewrites in each company's journal are its rows too.
TEST_P(Genera193Prueba, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    const QList<long> tres{3, 4, 5};
    QMap<long, QString> diarios;
    const QString c = QStringLiteral("47510000");
    for (const long emp : tres) {
        empresa(int(emp), QStringLiteral("C"), QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA"),
                {{QStringLiteral("emp_m193"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
        // A split exercise for each of the companies, so that the run rewrites legacy keys in
        // their journals as well.
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
                {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("feci"), QDate(2021, 7, 1)},
                 {QStringLiteral("fecf"), QDate(2022, 6, 30)}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), int(emp));
        diarios[emp] = db->conn(QStringLiteral("qvcon%1").arg(emp));
        // The amounts grow with the company number, 300 and 57 for company 3, so lines stored
        // under the wrong company would show.
        linea(diarios[emp], c, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1,
              QStringLiteral("%1111111H").arg(emp), 100.0 * emp, 19.0 * emp, 0, 19);
    }
    BarridoFallos b(modelos(), QStringLiteral("193"), tres, {QStringLiteral("mod193")});
    b.ficheroComoIntacta = true;
    // Puts the legacy lines back as they were: an earlier round may have rewritten their keys, and
    // the run would then have nothing to change. Deleting by exercise 2010 reaches them because
    // the last statement here moves them to it.
    b.prepara = [&] {
        for (const long emp : tres) {
            const QString &d = diarios[emp];
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = 2010"), {}, d);
            linea(d, c, QStringLiteral("B"), QVariant(), QVariant(), 0, QStringLiteral("66666666Q"), 10, 1.9, 0, 19, QDate(2011, 3, 1));
            linea(d, c, QStringLiteral("C"), QVariant(), QStringLiteral(""), 0, QStringLiteral("66666666Q"), 10, 1.9, 0, 19,
                  QDate(2011, 4, 1));
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET ejer = 2010 WHERE dia_fecha < '2012-01-01'"), {}, d);
        }
    };
    // The result is not looked at, since a run with a failing statement may well report failure;
    // the sweep judges by the rows.
    b.ejecuta = [&] { Gen193::GeneraModelo193(peticion(3, 5)); };
    // Model lines and legacy keys in one text: a company whose journal was rewritten while its
    // model lines were not stored, or the reverse, shows as different from both its earlier and
    // its finished state.
    b.filas = [&](long emp) {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT dia_cl190 || '/' || COALESCE(dia_cl193, '') || '/' || COALESCE(dia_subcla, '') || '/' "
                                      "|| dia_tip AS k FROM diario WHERE ejer = 2010 ORDER BY dia_fecha"),
                       ModSQL::Parametros{}, diarios[emp]);
        return (filas(int(emp)) << columna(rs, QStringLiteral("k"))).join(QLatin1Char('\n'));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

// The estimates program's run over three companies with each of its statements failing
// in turn: the obligation read from each company's activities before its transaction,
// one activity not marked (said once whatever was retried).
TEST_P(Genera193Prueba, BarridoDeCadaSentenciaKex)
{
    empieza(QStringLiteral("O"));
    const QList<long> tres{4, 5, 6};
    for (const long emp : tres) {
        empresa(int(emp), QStringLiteral("O"), QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA"));
        for (const int act : {1, 2})
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                    {{QStringLiteral("ram_emp"), qint64(emp)}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), act},
                     {QStringLiteral("ram_193"), act == 1 ? QStringLiteral("S") : QStringLiteral("N")}});
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), int(emp));
        const QString d = db->conn(QStringLiteral("qvkex%1").arg(emp));
        linea(d, QStringLiteral("47510001"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1,
              QStringLiteral("%1111111H").arg(emp), 100.0 * emp, 19.0 * emp, 0, 19, QDate(2021, 6, 30), 1);
        // Of the activity without the mark: it must be missing from the stored lines, and it is
        // what brings the notice.
        linea(d, QStringLiteral("47510001"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 1,
              QStringLiteral("44444444A"), 100, 19, 0, 19, QDate(2021, 6, 30), 2);
    }
    BarridoFallos b(modelos(), QStringLiteral("193"), tres, {QStringLiteral("mod193")});
    b.nombre = QStringLiteral("193 (Kex)");
    b.ficheroComoIntacta = true;
    b.ejecuta = [&] { Gen193::GeneraModelo193(peticion(4, 6)); };
    // The model lines are enough here: this test inserts no legacy lines, so there are no
    // rewritten keys to compare and nothing to put back between rounds.
    b.filas = [&](long emp) { return filas(int(emp)).join(QLatin1Char('\n')); };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera193Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
class Genera193ServidorPropio : public EnServidorPropio<Genera193Prueba> {};

// Three companies; the server stops right after company 4's lines are written, or after
// the check of its stored NIFs (read in its transaction: nothing is read after a commit),
// so that its transaction fails and company 5's read meets the loss. The loss is said
// once, in the program's words; on Cancelar companies 4 and 5 are named in the incident
// file, which is opened and ends "con errores"; the engine's text goes to the error log only.
TEST_P(Genera193ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    empieza(QStringLiteral("C"));
    for (int emp = 3; emp <= 5; ++emp) {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA"),
                {{QStringLiteral("emp_m193"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        linea(db->conn(QStringLiteral("qvcon%1").arg(emp)), QStringLiteral("47510000"), QStringLiteral("C"), QStringLiteral("A"),
              QStringLiteral("01"), 1, QStringLiteral("11111111H"), 500, 95, 0, 19);
    }
    // Two moments within company 4's transaction: once its line is inserted, and once its stored
    // NIFs are read back. Neither may leave the line behind.
    for (const char *tras : {"INSERT INTO mod193 ", "SELECT DISTINCT COALESCE("}) {
        SCOPED_TRACE(tras);
        // In the first round the table may not exist yet. The second must start without the line
        // that company 3 keeps from the first, as the checks below expect only what its own run
        // stored.
        if (ModSQL::ExisteTabla(QStringLiteral("mod193"), QStringLiteral("*"), modelos()))
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod193"), modelos());
        GuionConDocumentos g;
        int escritas = 0;
        correPerdiendo(
            g,
            [&](const ModSQL::SentenciaEnviada &x) {
                // The count rises only when both conditions before it hold, so it counts matching
                // statements alone. With one line per company the second match is company 4's;
                // another perceptor in company 3 would move the loss to the wrong company.
                return x.sql.startsWith(QString::fromLatin1(tras), Qt::CaseInsensitive) && x.sql.contains(QStringLiteral("mod193"))
                       && ++escritas == 2;
            },
            ComunI::vbCancel, [&] { Gen193::GeneraModelo193(peticion(3, 5)); });
        ASSERT_EQ(g.abiertos.size(), 1);
        const QString inc = TextoAnsi::LeeArchivo(g.abiertos.first());
        EXPECT_TRUE(inc.endsWith(QStringLiteral("\r\nProceso finalizado con errores\r\n"))) << inc.toStdString();
        // FATAL is a severity that PostgreSQL writes in its own messages; finding it here would
        // mean that the engine's text had reached the incident file.
        EXPECT_FALSE(inc.contains(QStringLiteral("FATAL"))) << inc.toStdString();
        for (int emp = 3; emp <= 5; ++emp) {
            // Company 3 was committed before the loss and keeps its line; company 4 is undone and
            // company 5 gets none. The comparison with emp != 3 checks both outcomes at once.
            EXPECT_EQ(filas(emp).isEmpty(), emp != 3) << emp;
            EXPECT_EQ(inc.contains(QStringLiteral("\r\n   %1      No se ha generado el modelo, la empresa queda como estaba. Se ha "
                                                  "perdido la conexión con el servidor de base de datos").arg(emp)),
                      emp != 3)
                << emp << " " << inc.toStdString();
        }
        perdidaEnElLog(g, modelos());
    }
}

// PostgreSQL only, as the test runs on a server of its own that it can stop.
INSTANTIATE_TEST_SUITE_P(Motores, Genera193ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
