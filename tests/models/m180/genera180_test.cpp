// The 180 generation from the journal: the year's key-"U" rent withholdings by
// perceptor, property and type through the procedure, their percentage, the
// principal address, the incident file and the certificates of the run.

#include "support/diario_prueba.h"
#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "data/edition.h"
#include "models/m180/genera180.h"
#include "support/barrido_prueba.h"

#include "platform/datosprograma.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <vector>

namespace {

// Builds small companies with their own journal databases, runs GeneraModelo180 over them and
// compares the mod180 rows, flattened to text by filas(), and the bytes of the incident file the
// run opens. A test calls empieza() first, then creates the journal, writes its withholding lines
// with linea(), and passes the run a request from peticion(). GuionConDocumentos stands in for the
// user: it records the messages and opened documents and supplies the answers queued with
// responde(). The tests also cover runs that are refused, interrupted or fail halfway, where a
// company's stored rows must survive.
class Genera180Prueba : public EntornoComun {
protected:
    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // Creates a company and its journal and returns the journal's connection. The CIF is worked
    // out from the number, so company 3 is B00000003. The level has to match the length of the
    // accounts a test writes: 9 for 475100001, 8 for 47510000.
    QString contable(int emp, int nivel, const QString &m180 = QStringLiteral("S"))
    {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("EMPRESA"),
                {{QStringLiteral("emp_m180"), m180}, {QStringLiteral("emp_niv_08"), nivel}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    // Numbers the entries one by one, so each line written by linea() has a key of its own and
    // ordering by dia_asien gives the order of writing. GoogleTest builds a new fixture for each
    // test, so it starts from 0 every time.
    int asiento = 0;
    // Writes one withholding line: base is the amount subject to it, haber the amount withheld and
    // iva the percentage kept in the journal. The year column comes from the date, so a line dated
    // 2020 also belongs to year 2020. The centre is fixed at 1, which the activity test at the end
    // relies on.
    void linea(const QString &conn, const QString &cuenta, const QString &clave, const QString &nif, const QVariant &ref,
               int tip, double base, double haber, double iva, QDate fecha = QDate(2021, 6, 30), const QString &cl193 = QString())
    {
        QVariantMap f{{QStringLiteral("ejer"), fecha.year()}, {QStringLiteral("dia_asien"), ++asiento},
                      {QStringLiteral("dia_lin"), 1}, {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("dia_fecha"), fecha},
                      {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_nif"), nif}, {QStringLiteral("dia_basei"), base},
                      {QStringLiteral("dia_haber"), haber}, {QStringLiteral("dia_debe"), 0.0}, {QStringLiteral("dia_iva"), iva},
                      {QStringLiteral("dia_cl190"), clave}, {QStringLiteral("dia_tip"), tip}, {QStringLiteral("dia_refcat"), ref},
                      {QStringLiteral("dia_cl193"), cl193}};
        InsertaFila(conn, QStringLiteral("diario"), f);
    }
    PeticionGeneracion peticion(long desde, long hasta)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.mensu = QStringLiteral("A");
        p.desdeFecha = QDate(2021, 1, 1);
        p.hastaFecha = QDate(2021, 12, 31);
        // The run does not look for its companies itself: it receives this query with its
        // parameters. The dates must be set before this call, because they are part of what the
        // query is built from.
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("180"), desde, hasta, p.desdeFecha, 0, p.hastaFecha,
                                                        QStringLiteral("A"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    // Gives each row as one text, fields separated by bars, in order of b180_cod. Null and empty
    // fields look the same, and whole numbers lose their decimals (2000, not 2000.00). There is no
    // filter by year, so a leftover row of the company would also show.
    QStringList filas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b180_cod, b180_nif, b180_cla, b180_refcat, b180ertb, b180ertc, b180_irp, b180_ape1, "
                                      "b180_nom, b180_cpro, b180_rev, b180_eje FROM mod180 WHERE emp = ? ORDER BY b180_cod"),
                       ModSQL::Parametros{emp}, modelos());
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // The limit is the number of columns in the SELECT above; a column added there needs
            // it raised.
            for (int i = 0; i < 12; ++i) {
                const Valor v = rs.campo(i);
                c << (v.esNumero() ? QString::number(v.numero()) : QvaRCom::NuloACadena(v));
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Reads a single value, from the models' database unless a connection is given; the journal
    // checks pass the company's own.
    QString dato(const QString &sql, const ModSQL::Parametros &p = {}, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

// The head of each incident file. The expected text is turned into Latin-1 before it is compared,
// because the file's accented letters take one byte each.
const QString kCab = QStringLiteral("             -------------------------------------                         \r\n"
                                    "             GENERACIÓN DEL MODELO 180                         \r\n"
                                    "             -------------------------------------                         \r\n"
                                    "\r\n"
                                    "Empresa     Observaciones\r\n"
                                    "-------     -------------\r\n");

TEST_P(Genera180Prueba, UnaLineaPorPerceptorInmuebleYTipo)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    const QString zav = db->conn(QStringLiteral("zavoruzadi"));
    // The perceptor's principal address is its second one.
    direccion(QStringLiteral("11111111H"), QStringLiteral("VIEJO"), QString(), QString(), 1);
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"),
              QStringLiteral("  ANA MARIA DE LAS MERCEDES DEL SANTISIMO ROSARIO"), 2);
    // Makes entry 2 the principal one, so a run that took the first would name the row VIEJO. The
    // province 28 expected in the rows comes from the start of this postcode.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = CASE WHEN dir_ndir = 2 THEN 'S' ELSE 'N' END, "
                                      "dir_cpo = '28001', dir_dom = 'MAYOR' WHERE dir_nif = '11111111H'"),
                       zav);
    direccion(QStringLiteral("22222222J"), QStringLiteral("GOMEZ"), QString(), QStringLiteral("LUIS"), 1);
    // Situation 5 is a property abroad. Its line is still generated, and the incident file only
    // warns about it.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), QStringLiteral("R2")},
                                                                      {QStringLiteral("situ"), QStringLiteral("5")}});

    linea(d, c, QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 1000, 190, 19, QDate(2021, 3, 31));
    // Same lessor, property and type as the line before, so the two add up to 2000 and 380. Their
    // rates differ, and the row takes the 20 of the later date, although 380 of 2000 would be 19
    // %.
    linea(d, c, QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 1000, 190, 20, QDate(2021, 6, 30));
    // Type 2 gives a row of its own with key B, whatever the property; type 1 gives key A.
    linea(d, c, QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R2"), 2, 500, 95, 19);   // in kind, abroad
    linea(d, c, QStringLiteral("U"), QStringLiteral("12A45678B"), QVariant(), 1, 100, 19, 19);            // no property
    // The row exists with zeros, and its rate is 0 and not the 21 of the journal.
    linea(d, c, QStringLiteral("U"), QStringLiteral("22222222J"), QVariant(), 1, 0, 0, 21);               // no amounts
    linea(d, c, QStringLiteral("U"), QStringLiteral("k1234567L"), QStringLiteral("R3"), 1, 300, 57, 19);  // no representative; stored in capitals
    // A line that keeps no rate: 152 of 800 make 19 %; a line of no one, named in the file.
    direccion(QStringLiteral("44444444A"), QStringLiteral("VIDAL"), QStringLiteral("CANO"), QStringLiteral("ROSA"), 1);
    linea(d, c, QStringLiteral("U"), QStringLiteral("44444444A"), QStringLiteral("R4"), 1, 800, 152, 0);
    linea(d, c, QStringLiteral("U"), QString(), QStringLiteral("R5"), 1, 100, 19, 19);
    linea(d, c, QStringLiteral("A"), QStringLiteral("33333333P"), QVariant(), 1, 900, 135, 15, QDate(2021, 6, 30),
          QStringLiteral("X"));                                                                            // other key
    linea(d, c, QStringLiteral("C"), QStringLiteral("33333333P"), QVariant(), 1, 50, 9.5, 19, QDate(2021, 6, 30),
          QStringLiteral("B"));                                                                            // 193 key kept
    // Two lines that must not be added to R1: this one is on another account, and the next is
    // dated one day before the period. If either were counted, the 2000 and 380 expected below
    // would change.
    linea(d, QStringLiteral("475200001"), QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 70, 7, 10);
    linea(d, c, QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 80, 8, 10, QDate(2020, 12, 31));

    // Certificates of the range: one notice, and the company's are deleted.
    inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 3}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("modelo"), QStringLiteral("180")}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen180::GeneraModelo180(peticion(3, 3)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Se Borrarán los Certificados de IRPF del Modelo 180\n\nDeberá generarlos de nuevo")});
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM cerret")), QStringLiteral("0"));

    // The name is trimmed on the left and then cut to 40 characters. The last of the 40 is the
    // space after SANTISIMO, and it is stored.
    const QString nom40 = QStringLiteral("ANA MARIA DE LAS MERCEDES DEL SANTISIMO ");
    // Rows are numbered in order of NIF, with the empty one first, then the digits and finally K.
    // The numbers matter because the incident texts quote them as the line. The lines of 33333333P
    // do not appear, having keys A and C.
    EXPECT_EQ(filas(3).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("1||A|R5|100|19|19||||G|2021"),
                           QStringLiteral("2|11111111H|A|R1|2000|380|20|LOPEZ|") + nom40 + QStringLiteral("|28|G|2021"),
                           QStringLiteral("3|11111111H|B|R2|500|95|19|LOPEZ|") + nom40 + QStringLiteral("|28|G|2021"),
                           QStringLiteral("4|12A45678B|A||100|19|19||||G|2021"),
                           QStringLiteral("5|22222222J|A||0|0|0|GOMEZ|LUIS||G|2021"),
                           QStringLiteral("6|44444444A|A|R4|800|152|19|VIDAL|ROSA||G|2021"),
                           QStringLiteral("7|K1234567L|A|R3|300|57|19||||G|2021")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // The model-193 key is cleared on the year's lines whose key is not C.
    EXPECT_EQ(dato(QStringLiteral("SELECT COALESCE(dia_cl193, '') FROM diario WHERE dia_cl190 = 'A'"), {}, d), QString());
    EXPECT_EQ(dato(QStringLiteral("SELECT dia_cl193 FROM diario WHERE dia_cl190 = 'C'"), {}, d), QStringLiteral("B"));

    // The incident file is the only document the run opens.
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString esperado =
        kCab
        + QStringLiteral("\r\n   3      Línea 1 (base 100.00, retención 19.00): los apuntes de retención no tienen NIF del "
                         "arrendador; complételo en los apuntes o en el modelo\r\n"
                         "\r\n   3      En el modelo 180 no se pueden declarar inmuebles situados en el extranjero\r\n"
                         "           Revise los datos del inmueble R2\r\n"
                         "\r\n   3      Línea 4 (base 100.00, retención 19.00): el arrendador 12A45678B no tiene dirección "
                         "principal en el directorio, el modelo queda sin su nombre\r\n"
                         "\r\n   3      Línea 4 (base 100.00, retención 19.00): los apuntes de retención no tienen la "
                         "referencia catastral del inmueble\r\n"
                         "\r\n   3      Línea 5 (base 0.00, retención 0.00): los apuntes de retención no tienen la "
                         "referencia catastral del inmueble\r\n"
                         "\r\n   3      Línea 7 (base 300.00, retención 57.00): el arrendador K1234567L no tiene dirección "
                         "principal en el directorio, el modelo queda sin su nombre\r\n"
                         "\r\n   3      NIF (K1234567L)   El NIF del representante legal es obligatorio para los menores de "
                         "14 años\r\n"
                         "\r\n   3      Nif ( 12A45678B ) no válidos, compruebe los apuntes de retención\r\n"
                         "\r\nProceso finalizado correctamente\r\n");
    // Compares the whole file, so an extra incident fails the test as surely as a missing one.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(), esperado.toLatin1().toStdString());
}

// A lessor whose NIF the journal holds in capitals and in lower case, the directory in
// capitals only: one line of the property with the summed base and withholding, named
// from the directory, the NIF in capitals, the rate that of its latest line.
TEST_P(Genera180Prueba, UnNifEnMayusculasYMinusculasEsUnArrendador)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    direccion(QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"), 1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '28001' WHERE dir_nif = '12345678Z'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    linea(d, c, QStringLiteral("U"), QStringLiteral("12345678Z"), QStringLiteral("R1"), 1, 1000, 190, 19, QDate(2021, 3, 31));
    // Only the final letter's case differs. Grouping by the text as stored would give two rows,
    // 1000 and 500, instead of one of 1500. The rate is again the later line's 20, although 285 of
    // 1500 is 19 %.
    linea(d, c, QStringLiteral("U"), QStringLiteral("12345678z"), QStringLiteral("R1"), 1, 500, 95, 20, QDate(2021, 6, 30));
    GuionConDocumentos g;
    ASSERT_TRUE(Gen180::GeneraModelo180(peticion(3, 3)));
    EXPECT_EQ(filas(3), QStringList{QStringLiteral("1|12345678Z|A|R1|1500|285|20|LOPEZ|ANA|28|G|2021")});
}

// A lessor whose principal entry the directory holds in capitals and in lower case is
// one line (base 1000 + 500, withholding 190 + 95, declared once) named from the entry
// in capitals; held only in lower case, one line named from that entry.
TEST_P(Genera180Prueba, UnaEntradaEnMayusculasYMinusculasEsUnArrendador)
{
    struct Caso {
        const char *nombre;
        std::vector<std::pair<const char *, const char *>> entradas;   // dir_nif, dir_ape1
        const char *fila;
    };
    // With two entries that match regardless of case, a plain join would find the journal lines
    // twice and declare 3000 and 570. The second surname OTRO shows which entry the name came
    // from.
    const std::vector<Caso> casos{
        {"mayusculas y minusculas", {{"12345678Z", "LOPEZ"}, {"12345678z", "OTRO"}}, "1|12345678Z|A|R1|1500|285|20|LOPEZ|ANA|28|G|2021"},
        {"solo minusculas", {{"12345678z", "RUIZ"}}, "1|12345678Z|A|R1|1500|285|20|RUIZ|ANA|28|G|2021"},
    };
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    const QString zav = db->conn(QStringLiteral("zavoruzadi"));
    // The journal is written once and serves both cases; only the directory and the stored rows
    // are renewed in the loop.
    linea(d, c, QStringLiteral("U"), QStringLiteral("12345678Z"), QStringLiteral("R1"), 1, 1000, 190, 19, QDate(2021, 3, 31));
    linea(d, c, QStringLiteral("U"), QStringLiteral("12345678Z"), QStringLiteral("R1"), 1, 500, 95, 20, QDate(2021, 6, 30));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // UPPER removes both spellings, so the second case does not inherit the entry in capitals
        // from the first.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM dircon WHERE UPPER(dir_nif) = '12345678Z'"), zav);
        for (const auto &[nif, ape1] : k.entradas)
            direccion(QLatin1String(nif), QLatin1String(ape1), QString(), QStringLiteral("ANA"), 1);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '28001' WHERE UPPER(dir_nif) = '12345678Z'"),
                           zav);
        // A stored return makes the next run ask before replacing it. Emptying the table keeps
        // that question out of the second case.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod180"), modelos());
        GuionConDocumentos g;
        ASSERT_TRUE(Gen180::GeneraModelo180(peticion(3, 3)));
        EXPECT_EQ(filas(3), QStringList{QLatin1String(k.fila)});
    }
}

TEST_P(Genera180Prueba, EmpresasSaltadasSinDiarioYRegeneracion)
{
    empieza(QStringLiteral("C"));
    // Each company takes a different way out: 3 has no 180 mark, 4 is locked, 5 has lines of
    // another key only, and 6 has no journal.
    contable(3, 8, QStringLiteral("N"));
    contable(4, 8);
    const QString d5 = contable(5, 8);
    linea(d5, QStringLiteral("47510000"), QStringLiteral("A"), QStringLiteral("11111111H"), QVariant(), 1, 100, 19, 19);
    empresa(6, QStringLiteral("C"), QStringLiteral("B00000006"), QStringLiteral("SIN DIARIO"),
            {{QStringLiteral("emp_m180"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
    // What locks company 4 is this row with bloqueo S. The certificate inserted next shows that a
    // skipped company does not lose its own either.
    inserta(QStringLiteral("mod180"), {{QStringLiteral("emp"), 4}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("b180_cod"), 1}, {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 4}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("modelo"), QStringLiteral("180")}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen180::GeneraModelo180(peticion(1, 99)));
    // The locked company keeps its row and its certificate.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE emp = 4")), QStringLiteral("1"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM cerret")), QStringLiteral("1"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE emp = 3")), QStringLiteral("0"));
    // Only another key, and no journal: the placeholder with the declarant.
    EXPECT_EQ(dato(QStringLiteral("SELECT cif || '/' || b180_cod || '/' || b180_nif || '/' || list FROM mod180 WHERE emp = 5")),
              QStringLiteral("B00000005/999999//G"));
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_cod FROM mod180 WHERE emp = 6")), QStringLiteral("999999"));
    ASSERT_EQ(g.abiertos.size(), 1);
    // Company 5 is missing from the file on purpose: having no rent withholdings is not an
    // incident, and it just gets its placeholder.
    EXPECT_EQ(BytesDe(g.abiertos.first()),
              (kCab
               + QStringLiteral("\r\n   3      La empresa no tiene marcada la obligación de generar este modelo (revise los "
                                "datos de empresa)\r\n"
                                "\r\n   4      La empresa esta bloqueada no se ha generado el modelo\r\n"
                                "\r\n   6      No existe la contabilidad de la empresa (qvcon6), se graba el modelo sin "
                                "perceptores\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1());

    // A second run asks for company 5; "&No" ends the run there, its rows kept.
    g.responde(2);
    ASSERT_TRUE(Gen180::GeneraModelo180(peticion(5, 6)));
    EXPECT_TRUE(g.contiene(QStringLiteral("Generando empresa: 5")));
    // One placeholder for each company, both left by the first run.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE emp IN (5, 6)")), QStringLiteral("2"));
    // "&Cancelar" answers false.
    g.responde(3);
    EXPECT_FALSE(Gen180::GeneraModelo180(peticion(5, 5)));
}

// The procedure that reads the journal cannot be made (its script is not installed):
// the company is not generated, its stored return stays as it was, the incident file
// says why and the run ends with errors; a company after it is generated the same way,
// with nothing stored.
TEST_P(Genera180Prueba, SinElProcedimientoLaEmpresaNoSeGenera)
{
    empieza(QStringLiteral("C"));
    for (int emp : {5, 7}) {
        const QString d = contable(emp, 8);
        linea(d, QStringLiteral("47510000"), QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 100,
              19, 19);
    }
    // A NIF that the journal does not have, so the row would visibly change if the run replaced or
    // rebuilt it.
    inserta(QStringLiteral("mod180"), {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("b180_cod"), 1}, {QStringLiteral("b180_nif"), QStringLiteral("99999999R")},
                                       {QStringLiteral("cif"), QStringLiteral("B00000005")}});
    const QStringList antes = filas(5);
    ASSERT_EQ(antes.size(), 1);
    QTemporaryDir sinScripts;
    ASSERT_TRUE(sinScripts.isValid());
    // An empty folder as the program's data folder, so the script lstRetenc16.sql cannot be found.
    // It is set after the journals have been created.
    DatosPrograma::EstableceCarpeta(sinScripts.path());
    GuionConDocumentos g;
    g.responde(1);   // company 5's stored return: "Sí"
    // The result is kept and checked later, so that the usual folder is back before an assertion
    // can leave the test. The folder is a global setting and would otherwise reach the tests that
    // follow.
    const bool hecho = Gen180::GeneraModelo180(peticion(5, 7));
    DatosPrograma::EstableceCarpeta(QString());
    // The run answers true even though no company was generated; only the last line of the
    // incident file tells that there were errors.
    EXPECT_TRUE(hecho);
    EXPECT_EQ(filas(5), antes);
    EXPECT_TRUE(filas(7).isEmpty()) << filas(7).join(QLatin1Char('\n')).toStdString();
    // Once for each company: the failure in 5 does not stop the run from trying 7.
    EXPECT_EQ(g.textos().filter(QStringLiteral("NO existe el Scrip: lstRetenc16.sql")).size(), 2) << g.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n   5      No se ha podido crear el procedimiento SPlstRetenc16, no se ha generado el modelo\r\n"
                                "\r\n   7      No se ha podido crear el procedimiento SPlstRetenc16, no se ha generado el modelo\r\n"
                                "\r\nProceso finalizado con errores\r\n"))
                  .toLatin1()
                  .toStdString());
}

// A company whose journal another program holds in an open write transaction
// (SQLite): the company is not generated, the incident file says that its journal is
// in use (not that it is missing), and the next company is generated.
TEST_P(Genera180Prueba, UnDiarioEnUsoPorOtroProgramaNoSeGeneraYLaEjecucionSigue)
{
    // The lock used here is SQLite's on a whole database file, so the test has no meaning on
    // another engine.
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "un diario de SQLite en uso";
    empieza(QStringLiteral("C"));
    for (int emp : {5, 7}) {
        const QString d = contable(emp, 8);
        linea(d, QStringLiteral("47510000"), QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 100,
              19, 19);
    }
    // The other program's connection to the company's journal, in its write transaction.
    const QString fichero =
        QDir(CadenaConexion::analiza(db->conn(QStringLiteral("qvcon5"))).origen).filePath(QStringLiteral("qvcon5.db"));
    {
        QSqlDatabase otro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otro-programa"));
        otro.setDatabaseName(fichero);
        ASSERT_TRUE(otro.open());
        QSqlQuery q(otro);
        // Takes the write lock at once instead of waiting for the first change. The update that
        // follows leaves the values as they are, so the journal is the same after the rollback.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE diario SET dia_lin = dia_lin"))) << q.lastError().text().toStdString();
    }
    GuionConDocumentos g;
    // The result is stored first because the lock must be released whatever it is.
    const bool hecho = Gen180::GeneraModelo180(peticion(5, 7));
    {
        // The false asks for the connection without opening it again. The handle has to be gone
        // before removeDatabase, which otherwise warns that the connection is still in use; hence
        // this second block.
        QSqlDatabase otro = QSqlDatabase::database(QStringLiteral("otro-programa"), false);
        QSqlQuery(otro).exec(QStringLiteral("ROLLBACK"));
        otro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otro-programa"));
    EXPECT_TRUE(hecho);
    // A journal in use is reported in the file only: no message stops the run and no error window
    // is shown.
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(filas(5).isEmpty());
    // The lock on company 5 does not reach company 7, whose single line gives one row.
    EXPECT_EQ(filas(7).size(), 1);
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString fichero5 = QString::fromLatin1(BytesDe(g.abiertos.first()));
    EXPECT_TRUE(fichero5.contains(QStringLiteral("\r\n   5      No se ha generado el modelo, la empresa queda como estaba. El diario de "
                                                 "la empresa (qvcon5) está en uso: otro programa o puesto tiene en ella cambios "
                                                 "sin terminar. Vuelva a intentarlo cuando termine.\r\n")))
        << fichero5.toStdString();
    // The engine's own English text about the lock must not reach the user.
    EXPECT_FALSE(fichero5.contains(QStringLiteral("locked"))) << fichero5.toStdString();
    EXPECT_TRUE(fichero5.endsWith(QStringLiteral("\r\nProceso finalizado con errores\r\n")));
}

// The 2020 edition clears the 193 key of the year's lines other than key C on a
// connection of its own; other years keep theirs.
TEST_P(Genera180Prueba, Edicion2020LimpiaLaClave193)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    // Changed after the journal is created and put back before the result is checked, because the
    // edition is shared by the whole process and the other tests expect 2021.
    Edition::establece(Edition(2020));
    linea(d, QStringLiteral("475100001"), QStringLiteral("U"), QStringLiteral("11111111H"), QVariant(), 1, 100, 19, 19, QDate(2020, 3, 1), "X");
    linea(d, QStringLiteral("475100001"), QStringLiteral("C"), QStringLiteral("11111111H"), QVariant(), 1, 100, 19, 19, QDate(2020, 3, 1), "X");
    // Key U like the first line but dated 2019: only the year protects it, while the line before
    // is protected by its key C.
    linea(d, QStringLiteral("475100001"), QStringLiteral("U"), QStringLiteral("11111111H"), QVariant(), 1, 100, 19, 19, QDate(2019, 3, 1), "X");
    // LimpiaClave193 takes no arguments: the company comes from this call and the year from the
    // edition set above, so both have to be in place first.
    Mmain::ConexionApp(3);
    Gen180::LimpiaClave193();
    Edition::establece(Edition(2021));
    Recordset rs;
    // The order of entry matches the order of the three linea() calls: the first is cleared and
    // the other two keep X.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_cl193 FROM diario ORDER BY dia_asien"), ModSQL::Parametros{}, d);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QvaRCom::NuloACadena(rs.campo(0));
    EXPECT_EQ(r, (QStringList{"", "X", "X"}));
}

TEST_P(Genera180Prueba, SinEmpresasEnElRango)
{
    empieza(QStringLiteral("C"));
    GuionConDocumentos g;
    // Having nothing to do is not a failure: the run answers true after the message, and no
    // incident file is opened.
    EXPECT_TRUE(Gen180::GeneraModelo180(peticion(50, 60)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen empresas que hagan el modelo 180 en el rango seleccionado")});
    EXPECT_TRUE(g.abiertos.isEmpty());
}

TEST_P(Genera180Prueba, KexSoloLasActividadesMarcadas)
{
    // With application O the journal is qvkex4 instead of qvcon4, and the obligation is marked by
    // activity in ramas, not only by company.
    empieza(QStringLiteral("O"));
    empresa(4, QStringLiteral("O"), QStringLiteral("B00000004"), QStringLiteral("EMPRESA"));
    for (int act : {1, 2})
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), 4}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), act},
                 {QStringLiteral("ram_180"), act == 1 ? QStringLiteral("S") : QStringLiteral("N")}});
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 4);
    const QString d = db->conn(QStringLiteral("qvkex4"));
    const QString c = QStringLiteral("47510001");
    // linea() writes centre 1, the activity that has the mark, so this line is the one that
    // counts.
    linea(d, c, QStringLiteral("U"), QStringLiteral("11111111H"), QStringLiteral("R1"), 1, 800, 152, 19);
    // Activity 2 has no 180 mark; activity 9 is none of the company's.
    QVariantMap otra{{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 90}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_cuent"), c}, {QStringLiteral("dia_fecha"), QDate(2021, 5, 5)},
                     {QStringLiteral("dia_nif"), QStringLiteral("22222222J")}, {QStringLiteral("dia_basei"), 100.0},
                     {QStringLiteral("dia_haber"), 19.0}, {QStringLiteral("dia_cl190"), QStringLiteral("U")},
                     {QStringLiteral("dia_tip"), 1}};
    // The same line is written for both centres and only dia_cen changes. If either were included,
    // 22222222J would appear as a second row with 100 and 19.
    for (int cen : {2, 9}) {
        otra.insert(QStringLiteral("dia_cen"), cen);
        InsertaFila(d, QStringLiteral("diario"), otra);
    }
    GuionConDocumentos g;
    ASSERT_TRUE(Gen180::GeneraModelo180(peticion(4, 4)));
    EXPECT_EQ(filas(4), QStringList{QStringLiteral("1|11111111H|A|R1|800|152|19||||G|2021")});
    ASSERT_EQ(g.abiertos.size(), 1);
    // Activity 2 is announced because it is the company's and lacks the mark. Activity 9 is left
    // out without a word, which the comparison of the whole file also checks.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n\r\n   4      La actividad 2 no tiene marcada la obligación de generar el modelo, no se "
                                "incluyen datos de la misma"
                                "\r\n   4      Línea 1 (base 800.00, retención 152.00): el arrendador 11111111H no tiene "
                                "dirección principal en el directorio, el modelo queda sin su nombre\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());
}

// The run over three companies with each of its statements failing in turn: the
// certificates of the range, the company's procedure and the 193 key it clears in the
// journal included; the certificates and that key are the company's rows too. Company 4
// has a line without the lessor's NIF, said once in the run's file whatever was retried.
TEST_P(Genera180Prueba, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    const QList<long> tres{3, 4, 5};
    QMap<long, QString> diarios;
    // The journals are built once, outside the sweep. The amounts grow with the company number
    // (3000, 4000 and 5000), so rows stored under the wrong company would not match.
    for (const long emp : tres) {
        diarios[emp] = contable(int(emp), 9);
        const QString nif = QStringLiteral("%1111111H").arg(emp);
        direccion(nif, QStringLiteral("CASERO %1").arg(emp), QString(), QStringLiteral("ANA"), 1);
        linea(diarios[emp], QStringLiteral("475100001"), QStringLiteral("U"), nif, QStringLiteral("R%1").arg(emp), 1,
              1000.0 * emp, 190.0 * emp, 19);
        // A line of another key whose 193 key the run must clear. It is the trace the run leaves
        // in the journal, outside the models' database.
        linea(diarios[emp], QStringLiteral("475100001"), QStringLiteral("A"), nif, QVariant(), 1, 100, 15, 15,
              QDate(2021, 6, 30), QStringLiteral("X"));
    }
    linea(diarios[4], QStringLiteral("475100001"), QStringLiteral("U"), QString(), QStringLiteral("R9"), 1, 100, 19, 19);
    BarridoFallos b(modelos(), QStringLiteral("180"), tres, {QStringLiteral("mod180"), QStringLiteral("cerret")});
    b.ficheroComoIntacta = true;
    // Puts back what a run uses up, the certificate and the X in the journal; without it a second
    // run would find nothing to delete or clear.
    b.prepara = [&] {
        for (const long emp : tres) {
            inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021},
                                               {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("modelo"), QStringLiteral("180")}});
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl193 = 'X' WHERE dia_cl190 = 'A'"), {}, diarios[emp]);
        }
    };
    b.ejecuta = [&] { Gen180::GeneraModelo180(peticion(3, 5)); };
    // Sums up a company's state in one text: its 180 rows, its number of certificates and the 193
    // key in its journal. Comparing it whole shows a company left half done, for example with its
    // certificate deleted but its rows not written.
    b.filas = [&](long emp) {
        return (filas(int(emp))
                << dato(QStringLiteral("SELECT COUNT(*) FROM cerret WHERE emp = ?"), {qint64(emp)})
                << dato(QStringLiteral("SELECT COALESCE(dia_cl193, '') FROM diario WHERE dia_cl190 = 'A'"), {}, diarios[emp]))
            .join(QLatin1Char('\n'));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera180Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
