// The 190 generation from the journal: the withholding lines of the year grouped
// by perceptor, key and subkey, their rows, family counts and incident file.

#include "support/diario_prueba.h"
#include "support/planes_directorio.h"
#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/recordset.h"
#include "models/comun/borrado.h"
#include "models/m190/genera190.h"
#include "support/barrido_prueba.h"

namespace {

// Runs the model 190 generation against journals written row by row into test databases, then
// checks what it leaves behind. A test starts the application, creates companies with their
// journals, adds withholding lines and, where needed, directory and family rows, and then calls
// Gen190::GeneraModelo190 with a request. The outcome is read back in two places: the mod190
// records, through filas and dato, and the incident file collected by the GuionConDocumentos
// object. The company must exist before its lines, because contable returns the connection that
// linea writes to. The only state the helpers keep is the entry counter.
class Genera190Diario : public EntornoComun {
protected:
    // Starts the program under the given letter: "C" for the accounting tests, "O" for the one
    // that reads the obligation from activities. It comes before any company is created.
    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // Creates a company and its empty journal and returns the journal's connection, qvcon3 for
    // company 3. nivel is the account length: tests passing 9 write to 475100001, those passing 8
    // to 47510000. Keep both in step when adding a case.
    QString contable(int emp, int nivel, const QString &m190 = QStringLiteral("S"))
    {
        // The number is padded to eight digits, so company 8 gets the tax number B00000008, which
        // the marker row test expects back in cif.
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES"),
                {{QStringLiteral("emp_m190"), m190}, {QStringLiteral("emp_niv_08"), nivel}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    // Entry number of the last line written. It grows with each call to linea, whatever the
    // company, so two lines equal in all their data are still separate entries; dia_lin can
    // therefore stay at 1.
    int asiento = 0;
    // Writes one withholding line on the credit side. The exercise comes from the date, so a line
    // dated 31 December 2020 goes to exercise 2020. Key, subkey and type are QVariant so that a
    // test can store a null or an empty string, two different forms of "not filled in".
    void linea(const QString &conn, const QString &cuenta, const QVariant &clave, const QVariant &sub, const QVariant &tip,
               const QString &nif, double base, double haber, QDate fecha = QDate(2021, 6, 30), double gss = 0)
    {
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), fecha.year()}, {QStringLiteral("dia_asien"), ++asiento},
                     {QStringLiteral("dia_lin"), 1}, {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("dia_fecha"), fecha},
                     {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_nif"), nif}, {QStringLiteral("dia_basei"), base},
                     {QStringLiteral("dia_haber"), haber}, {QStringLiteral("dia_debe"), 0.0},
                     {QStringLiteral("dia_cl190"), clave}, {QStringLiteral("dia_subcla"), sub}, {QStringLiteral("dia_tip"), tip},
                     {QStringLiteral("dia_gss"), gss}});
    }
    // Adds a family row under the perceptor's NIF; the relative's own number, when needed, goes in
    // mas as fam_nif. par tells the rows apart: the one with "0" describes the perceptor, and its
    // birth year 1980 comes out in b190_nac.
    void familiar(const QString &nif, const QString &par, const QDate &nac, double grado = 0, const QString &ent = QStringLiteral("N"),
                  int conv = 0, const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("dni"), nif}, {QStringLiteral("fam_par"), par}, {QStringLiteral("fam_min"), grado},
                      {QStringLiteral("fam_ent"), ent}, {QStringLiteral("fam_conv"), conv}};
        // An invalid date leaves the column out of the insert, which is how a test gets a relative
        // without a birth date and so the matching incident.
        if (nac.isValid())
            f.insert(QStringLiteral("fam_fecnac"), nac);
        // These go in last, so a column given in mas replaces the value set above for the same
        // name.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("famili"), f);
    }
    // Builds the annual request for 2021 over a range of company numbers. The dates are fixed, so
    // a test for another year has to fill in its own request, as the 2020 edition one does.
    PeticionGeneracion peticion(long desde, long hasta)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.mensu = QStringLiteral("A");
        p.desdeFecha = QDate(2021, 1, 1);
        p.hastaFecha = QDate(2021, 12, 31);
        // The company query is built from the same range and dates as the request, so the two
        // cannot disagree about which companies are run.
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("190"), desde, hasta, p.desdeFecha, 0, p.hastaFecha,
                                                        QStringLiteral("A"));
        // The SQL and its parameters come from one Sentencia and must be copied together, or the
        // placeholders would not match their values.
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    // Gives each mod190 record of a company as one text, in b190_cod order. In
    // "2|11111111H|A||1010|151|0|0|7|200|20" the fields are code, NIF, key, empty subkey, base and
    // withholding in money, the same two in kind, expenses, and the incapacity base and
    // withholding.
    QStringList filas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b190_cod, b190_nif, b190_cla, b190_scla, b190ertb, b190ertc, b190ertbe, b190ertce, "
                                      "b190egas, b190ertbe_inc, b190ertce_inc FROM mod190 WHERE emp = ? ORDER BY b190_cod"),
                       ModSQL::Parametros{emp}, modelos());
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // Columns 1 to 3 are text and the rest numbers. A null number reads as 0, so these
            // texts cannot tell a null amount from a zero one. QString::number keeps six
            // significant digits: 75.15 is shown whole, but a test amount such as 12345.67 would
            // be rounded.
            for (int i = 0; i < 11; ++i)
                c << (i >= 1 && i <= 3 ? QvaRCom::NuloACadena(rs.campo(i))
                                       : QString::number(QvaRCom::NuloACero(rs.campo(i)).aNumero()));
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Returns the first column of the first row. No row gives "<ninguna>" while a null gives an
    // empty text, so a missing record cannot pass for an empty field.
    QString dato(const QString &sql, const ModSQL::Parametros &p = {})
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

// Heading that opens the incident file. Tests put it before their expected messages and compare
// the whole file, so its spaces and CRLF line ends count.
const QString kCab = QStringLiteral("             -------------------------------------                         \r\n"
                                    "                   GENERACIÓN DEL MODELO 190                         \r\n"
                                    "             -------------------------------------                         \r\n"
                                    "\r\n"
                                    "Empresa     Observaciones\r\n"
                                    "-------     -------------\r\n");

// One company with a line for nearly each rule of grouping, so that one run shows how the rules
// act together. Lines that must be left out use NIFs of their own, and a wrong inclusion would
// show up as an extra record.
TEST_P(Genera190Diario, ApuntesDeRetencionPorPerceptorClaveYSubclave)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    // The name and address are taken from the principal entry, hence dir_prin. The province is the
    // start of the postal code: 28001 is expected as 28 in b190_cpro.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S', dir_cpo = '28001', dir_mun = 'MADRID' "
                                      "WHERE dir_nif = '11111111H'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    // The three key A lines of this perceptor end in one record without subkey. Money adds up to
    // 1000 + 10 = 1010 with 150 + 1 = 151 withheld, the 200 and 20 of subkey 02 go to the
    // incapacity columns, and the 7 of the third line to expenses.
    linea(d, c, "A", "01", 1, QStringLiteral("11111111H"), 1000, 150);
    linea(d, c, "A", "02", 1, QStringLiteral("11111111H"), 200, 20);          // incapacity
    linea(d, c, "A", QVariant(), QVariant(), QStringLiteral("11111111H"), 10, 1, QDate(2021, 7, 1), 7);  // no type: money
    // Written before the 01 line but expected after it, as record 8 against record 6: the order
    // comes from the subkey given to it, not from the order of entry.
    linea(d, c, "E", QVariant(), 1, QStringLiteral("22222222J"), 500, 75);    // no subkey: E 02
    linea(d, c, "E", "01", 1, QStringLiteral("22222222J"), 100, 15);
    // Type 2 sends 300 and 45 to the in kind columns and leaves the money columns at 0.
    linea(d, c, "G", "", 2, QStringLiteral("33333333P"), 300, 45);            // in kind, no subkey: G 01
    // The line holds 60 withheld, yet the record is expected with base 400 and withholding 0, and
    // the file says so.
    linea(d, c, "J", "", 1, QStringLiteral("44444444A"), 400, 60);            // withholding 0
    linea(d, c, "T", "", 1, QStringLiteral("55555555K"), 80, 0);              // L 01
    linea(d, c, "U", "", 1, QStringLiteral("66666666Q"), 1000, 190);          // excluded key
    linea(d, c, "", "", 1, QStringLiteral("66666666Q"), 1000, 190);           // no key
    // This NIF has two lines, each failing a different condition: here the account, below the
    // date, one day before the period. With no record for it, both conditions are shown to work.
    linea(d, QStringLiteral("475200001"), "A", "01", 1, QStringLiteral("77777777B"), 900, 90);   // other account
    linea(d, c, "A", "01", 1, QStringLiteral("77777777B"), 900, 90, QDate(2020, 12, 31));         // other year
    // A doubtful NIF does not drop the line: it becomes record 4 and is also named in the file.
    linea(d, c, "A", "01", 1, QStringLiteral("12X45678"), 50, 5);             // a NIF that looks wrong
    linea(d, c, "A", "01", 1, QStringLiteral("99999999R"), 0, 0);             // last group, total 0

    // The perceptor's family (fiscal year 2021).
    familiar(QStringLiteral("11111111H"), QStringLiteral("0"), QDate(1980, 5, 5), 40, QStringLiteral("N"), 0,
             {{QStringLiteral("fam_pen"), 100}, {QStringLiteral("fam_anu"), 50}, {QStringLiteral("fam_sitfam"), 2},
              {QStringLiteral("fam_mov"), QStringLiteral("S")}, {QStringLiteral("fam_contra"), 1},
              {QStringLiteral("fam_hip"), QStringLiteral("S")}});
    // The number in fam_nif is the one that must reach b190_nifc.
    familiar(QStringLiteral("11111111H"), QStringLiteral("1"), QDate(1982, 1, 1), 0, QStringLiteral("N"), 0,
             {{QStringLiteral("fam_nif"), QStringLiteral("X1234567L")}});
    // Two years old in 2021, so it is the one in b190_d3; its "S" also counts it in b190_d3e.
    familiar(QStringLiteral("11111111H"), QStringLiteral("2"), QDate(2019, 3, 1), 0, QStringLiteral("S"));  // 2: under 3
    // Three years old is the limit: it leaves the under 3 count and goes to b190_dr.
    familiar(QStringLiteral("11111111H"), QStringLiteral("3"), QDate(2018, 3, 1));                          // 3
    familiar(QStringLiteral("11111111H"), QStringLiteral("2"), QDate(1996, 3, 1), 0, QStringLiteral("S"));  // 25: not counted
    // Without a date the age is unknown, but the relative is not lost: it is the second in
    // b190_dr, its 40 per cent gives the 1 in b190_dd33, and the file reports it.
    familiar(QStringLiteral("11111111H"), QStringLiteral("2"), QDate(), 40);                                 // no birth date
    // At 75 it is counted in b190_a76, not in b190_a75, and the 1 in fam_conv counts it in
    // b190_a76e too.
    familiar(QStringLiteral("11111111H"), QStringLiteral("4"), QDate(1946, 1, 1), 0, QStringLiteral("N"), 1);   // 75
    // At 61 it goes to b190_a75, and its 65 per cent to b190_ad65.
    familiar(QStringLiteral("11111111H"), QStringLiteral("5"), QDate(1960, 1, 1), 65);                          // 61, 65 %

    // Declared before the run because it collects the documents that the run opens; the file is
    // read from g.abiertos afterwards.
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(3, 3)));
    // Records come out by NIF, key and subkey, with codes rising in twos from 2. The lists are
    // joined into one text so that a failure prints them whole.
    EXPECT_EQ(filas(3).join(QLatin1Char('\n')).toStdString(), (QStringList{
                            QStringLiteral("2|11111111H|A||1010|151|0|0|7|200|20"),
                            QStringLiteral("4|12X45678|A||50|5|0|0|0|0|0"),
                            QStringLiteral("6|22222222J|E|01|100|15|0|0|0|0|0"),
                            QStringLiteral("8|22222222J|E|02|500|75|0|0|0|0|0"),
                            QStringLiteral("10|33333333P|G|01|0|0|300|45|0|0|0"),
                            QStringLiteral("12|44444444A|J||400|0|0|0|0|0|0"),
                            QStringLiteral("14|55555555K|L|01|80|0|0|0|0|0|0"),
                        }).join(QLatin1Char('\n')).toStdString());
    // Name from the principal address; family of the key A perceptor.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nom || '/' || b190_ape1 || '/' || b190_cpro || '/' || b190_mun FROM mod190 "
                                  "WHERE b190_cod = 2")),
              QStringLiteral("ANA/LOPEZ/28/MADRID"));
    // The columns are read in this order, and the expected text below depends on it: a column
    // added here needs its value at the same place there.
    QStringList cuentas;
    for (const char *col : {"b190_sf", "b190_nac", "b190_rel", "b190_dis", "b190_mov", "b190_hip", "b190_d3", "b190_d3e",
                            "b190_dr", "b190_dre", "b190_dd33", "b190_dd33e", "b190_dd65", "b190_a75", "b190_a75e",
                            "b190_a76", "b190_a76e", "b190_ad65", "b190_compu1", "b190_compu2", "b190_compu3"})
        cuentas << dato(QStringLiteral("SELECT %1 FROM mod190 WHERE b190_cod = 2").arg(QLatin1String(col)));
    // The last three values, 2,1,2, belong to the three children counted: 1 for the one marked "S"
    // and 2 for the others. They do not follow the order of insertion, where the "S" child comes
    // first. The 25 year old adds to none of the counts.
    EXPECT_EQ(cuentas.join(QLatin1Char(',')).toStdString(), std::string("2,1980,1,2,1,1,1,1,2,0,1,0,0,1,0,1,1,1,2,1,2"));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nifc FROM mod190 WHERE b190_cod = 2")), QStringLiteral("X1234567L"));
    // One number checks two columns: 100 + 2 * 50 = 200. The factor 2 shows up a swap, since 50 +
    // 2 * 100 would give 250.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190epen + 2 * b190eanu FROM mod190 WHERE b190_cod = 2")).toDouble(), 200);
    // Another key than A has no family data.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_sf + b190_rel + b190_d3 FROM mod190 WHERE b190_cod = 6")), QStringLiteral("0"));
    // The zero group is skipped, and as rows were saved there is no marker row.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE b190_cod = 999999")), QStringLiteral("0"));

    ASSERT_EQ(g.abiertos.size(), 1);
    // The order of the messages is part of the check: first the one about the family, then the in
    // kind record, the doubtful NIF, and last the notices by key, E, G, T and J. Each appears once
    // for the company.
    const QString esperado =
        kCab
        + QStringLiteral("\r\n   3      Nif: 11111111H. Un familiar del perceptor no tiene fecha de nacimiento, no se ha "
                         "contado por su edad.\r\n"
                         "\r\n   3      Registro con retribuciones en especie en la clave G 01. Obligatorio revisar los "
                         "ingresos a cuenta repercutidos. Nif: 33333333P. \r\n"
                         "\r\n   3      Nif ( 12X45678 ) no válidos, compruebe los apuntes de retención.\r\n"
                         "\r\n   3      Existen apuntes de la clave E que carecen de subclave de retención. \r\n"
                         "             Se recomienda corregir los apuntes y volver a generar el modelo, en la actual "
                         "generación los \r\n"
                         "             apuntes sin subclave han sido tratados como si tuviesen grabada la subclave 02.\r\n"
                         "\r\n   3      Existen apuntes de la clave G que carecen de subclave de retención.\r\n"
                         "             Se recomienda corregir los apuntes y volver a generar el modelo, en la actual "
                         "generación los\r\n"
                         "             apuntes sin subclave han sido tratados como si tuviesen grabada la subclave 01.\r\n"
                         "\r\n   3      Los apuntes con clave de retención 'T' se incluyen en el Modelo 190 en la Clave 'L' "
                         "SubClave '01'.\r\n"
                         "\r\n   3      La clave J no puede tener retenciones dinerarias, en el modelo se imputarán con "
                         "importe 0. \r\n"
                         "             Revise los apuntes de retención correspondientes a esta clave\r\n"
                         "\r\nProceso finalizado correctamente\r\n");
    // The file is written in Latin-1, so the expected text is converted before the comparison; as
    // UTF-8 the accented letters would take two bytes and differ.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(), esperado.toLatin1().toStdString());
}

// A perceptor whose NIF the journal holds in capitals and in lower case, the directory
// in capitals only: one record with the summed base and withholding, its name from
// the directory, the NIF in capitals.
TEST_P(Genera190Diario, UnNifEnMayusculasYMinusculasEsUnPerceptor)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    direccion(QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S' WHERE dir_nif = '12345678Z'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    // The two lines differ only in the last letter's case. Joined they give 1000 + 500 = 1500 and
    // 150 + 75 = 225; grouped by exact text they would give two records.
    linea(d, c, "A", "01", 1, QStringLiteral("12345678Z"), 1000, 150);
    linea(d, c, "A", "01", 1, QStringLiteral("12345678z"), 500, 75);
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(3, 3)));
    EXPECT_EQ(filas(3), QStringList{QStringLiteral("2|12345678Z|A||1500|225|0|0|0|0|0")});
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nom || '/' || b190_ape1 FROM mod190 WHERE b190_cod = 2")), QStringLiteral("ANA/LOPEZ"));
}

// The perceptor's principal entry is found whatever the case of the journal's NIF and
// of the entry's number: an entry stored in lower case, and of one stored in both cases
// the one in capitals (one record each), no entry added for a number the directory holds
// in lower case. The directory is searched by its key.
TEST_P(Genera190Diario, LaDireccionPrincipalEnCualquierCasoPorLaClave)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    direccion(QStringLiteral("12345678Z"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    direccion(QStringLiteral("x1234567l"), QStringLiteral("GOMEZ"), QString(), QStringLiteral("EVA"));
    direccion(QStringLiteral("y1234567x"), QStringLiteral("OTRA"), QString(), QStringLiteral("FICHA"));
    direccion(QStringLiteral("Y1234567X"), QStringLiteral("PEREZ"), QString(), QStringLiteral("LUIS"));
    // There is no WHERE on purpose: both spellings of the Y number become principal, so only the
    // preference for capitals can decide between them.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S'"), db->conn(QStringLiteral("zavoruzadi")));
    linea(d, c, "A", "01", 1, QStringLiteral("12345678z"), 1000, 150);
    linea(d, c, "A", "01", 1, QStringLiteral("X1234567L"), 500, 75);
    // Mixed case, equal to neither of the two stored spellings, so an exact match would find no
    // entry.
    linea(d, c, "A", "01", 1, QStringLiteral("y1234567X"), 200, 30);
    GuionConDocumentos g;
    // Created after the directory has been filled and just before the run, so that the statements
    // it looks at are those of the generation.
    PlanesDirectorio planes(*db);
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(3, 3)));
    Recordset rs;
    // The filter on b190_nif keeps out a record with no perceptor, such as the marker row, and
    // leaves just the three expected.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b190_nif, b190ertb, b190ertc, b190_nom, b190_ape1 FROM mod190 WHERE emp = 3 "
                                  "AND b190_nif <> '' ORDER BY b190_nif"),
                   ModSQL::Parametros{}, modelos());
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext())
        l << QStringLiteral("%1|%2|%3|%4/%5")
                 .arg(rs.campo(0).aTexto(), QString::number(rs.campo(1).aNumero()), QString::number(rs.campo(2).aNumero()),
                      QvaRCom::NuloACadena(rs.campo(3)), QvaRCom::NuloACadena(rs.campo(4)));
    EXPECT_EQ(l.join(QLatin1Char(' ')).toStdString(), "12345678Z|1000|150|ANA/LOPEZ X1234567L|500|75|EVA/GOMEZ Y1234567X|200|30|LUIS/PEREZ");
    // Still one entry after the run: had the lower case number been missed and added again in
    // capitals, the count would be 2.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM dircon WHERE UPPER(dir_nif) = 'X1234567L'"), ModSQL::Parametros{},
                   db->conn(QStringLiteral("zavoruzadi")));
    EXPECT_EQ(rs.campo(0).aNumero(), 1);
    ModSQL::CierraRs(rs);
    // Guards the next check: with no directory reads observed, the list of full scans would be
    // empty too and prove nothing.
    EXPECT_GT(planes.lecturas(), 0);
    EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
}

// The 2020 edition records key L subkey 28 as L 30: L 29 and G 28 stay; one NIF
// with L 28 and L 30 lines gives two L 30 records; key T is L 01 as always. The
// 2021 edition keeps subkey 28.
TEST_P(Genera190Diario, Edicion2020ClaveLSubclave28)
{
    // The conversion is first tried by itself. The cases change one thing at a time, the year, the
    // key or the subkey, and only 2020 with L and 28 gives a different subkey.
    struct Caso { int anyo; const char *clave, *sub, *esperada; };
    for (const Caso &c : {Caso{2020, "L", "28", "30"}, Caso{2020, "L", "29", "29"}, Caso{2020, "L", "30", "30"},
                          Caso{2020, "G", "28", "28"}, Caso{2021, "L", "28", "28"}}) {
        // The edition is set globally, not passed to SubclaveEdicion, so it has to be put back
        // once the cases are done.
        Edition::establece(Edition(c.anyo));
        EXPECT_EQ(Gen190::SubclaveEdicion(QLatin1String(c.clave), QLatin1String(c.sub)), QLatin1String(c.esperada))
            << c.anyo << c.clave << c.sub;
    }
    Edition::establece(Edition(2021));

    empieza(QStringLiteral("C"));
    Edition::establece(Edition(2020));
    const QString d = contable(3, 9);
    const QString c = QStringLiteral("475100001");
    // linea dates its entries in 2021 by default, so each line here must be given this date or it
    // would fall outside the period.
    const QDate f(2020, 6, 30);
    linea(d, c, "L", "28", 1, QStringLiteral("11111111H"), 100, 10, f);
    linea(d, c, "L", "29", 1, QStringLiteral("22222222J"), 200, 20, f);
    linea(d, c, "G", "28", 1, QStringLiteral("33333333P"), 300, 30, f);
    // The same perceptor has subkeys 28 and 30. Both are recorded as 30 but stay apart, with bases
    // 400 and 50 and not one of 450: the lines are grouped by the subkey in the journal, and the
    // change comes later.
    linea(d, c, "L", "28", 1, QStringLiteral("44444444A"), 400, 40, f);
    linea(d, c, "L", "30", 1, QStringLiteral("44444444A"), 50, 5, f);
    linea(d, c, "T", "", 1, QStringLiteral("55555555K"), 80, 0, f);
    PeticionGeneracion p;
    p.desdeEmpresa = p.hastaEmpresa = 3;
    p.mensu = QStringLiteral("A");
    p.desdeFecha = QDate(2020, 1, 1);
    p.hastaFecha = QDate(2020, 12, 31);
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("190"), 3, 3, p.desdeFecha, 0, p.hastaFecha, QStringLiteral("A"));
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    GuionConDocumentos g;
    // The result is kept and the edition restored before it is checked. A failed ASSERT leaves the
    // test at once, and the tests after it would otherwise run with the 2020 edition.
    const bool hecho = Gen190::GeneraModelo190(p);
    Edition::establece(Edition(2021));
    ASSERT_TRUE(hecho);
    QStringList claves;
    // Fields 1 to 4 of each text are NIF, key, subkey and base; the code and the other amounts do
    // not matter here.
    for (const QString &l : filas(3))
        claves << l.section(QLatin1Char('|'), 1, 4);
    EXPECT_EQ(claves, (QStringList{"11111111H|L|30|100", "22222222J|L|29|200", "33333333P|G|28|300", "44444444A|L|30|400",
                                   "44444444A|L|30|50", "55555555K|L|01|80"}));
}

// Withholding lines without the perceptor's NIF: their group is kept (the user
// completes it) but the file says how many lines it could not attribute, and the
// run does not end "correctamente".
TEST_P(Genera190Diario, ApuntesSinNifDelPerceptorSeCuentan)
{
    empieza(QStringLiteral("C"));
    const QString d = contable(1, 8);
    const QString c = QStringLiteral("47510000");
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    linea(d, c, "A", "", 1, QStringLiteral("11111111H"), 1010, 151.5);
    // This line and the next have no NIF and share key and subkey, so they form one group: 300 +
    // 201 = 501 and 45 + 30.15 = 75.15. The empty NIF sorts first, which gives it code 2.
    linea(d, c, "G", "01", 1, QString(), 300, 45);
    linea(d, c, "G", "01", 1, QString(), 201, 30.15);
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(1, 1)));
    EXPECT_EQ(filas(1), (QStringList{QStringLiteral("2||G|01|501|75.15|0|0|0|0|0"),
                                     QStringLiteral("4|11111111H|A||1010|151.5|0|0|0|0|0")}));
    ASSERT_EQ(g.abiertos.size(), 1);
    // The message counts lines, not records: 2 for a single record. The same count replaces the
    // usual closing line.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n   1      2 apunte(s) de retención de la clave G 01 sin NIF del perceptor: se graban en "
                                "una línea sin perceptor que no se presentará ni tendrá certificado.\r\n"
                                "             Complete el NIF en los apuntes y vuelva a generar el modelo.\r\n"
                                "\r\nProceso finalizado con 2 apunte(s) de retención sin NIF del perceptor\r\n"))
                  .toLatin1()
                  .toStdString());
}

// Four companies, each with its own reason for having no perceptors: 3 is not marked for the
// model, 7 is blocked, 8 has just a zero line and 9 has no journal. The first two are named in the
// file and not generated; the other two get a marker row and no message.
TEST_P(Genera190Diario, EmpresasSinObligacionBloqueadasOSinApuntes)
{
    empieza(QStringLiteral("C"));
    contable(3, 8, QStringLiteral("N"));
    contable(7, 8);
    const QString d = contable(8, 8);
    linea(d, QStringLiteral("47510000"), "A", "01", 1, QStringLiteral("11111111H"), 0, 0);   // only a zero group
    // Created directly and not through contable, which would also give it a journal.
    empresa(9, QStringLiteral("C"), QStringLiteral("B00000009"), QStringLiteral("SIN DIARIO"),
            {{QStringLiteral("emp_m190"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
    // The block is a mark on a stored mod190 record, not on the company, so the test needs this
    // row. It must be the only one of company 7 after the run.
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("b190_cod"), 1},
                                       {QStringLiteral("bloqueo"), QStringLiteral("S")}, {QStringLiteral("list"), QStringLiteral("G")}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(1, 99)));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 3")), QStringLiteral("0"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("1"));
    // The zero group and the missing journal give the marker row, with the declarant.
    EXPECT_EQ(dato(QStringLiteral("SELECT cif || '/' || b190_cod || '/' || b190_nif || '/' || list FROM mod190 WHERE emp = 8")),
              QStringLiteral("B00000008/999999//G"));
    // A missing journal is not an error here: it ends in the same code 999999 as a journal with
    // nothing to declare.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_cod FROM mod190 WHERE emp = 9")), QStringLiteral("999999"));
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_EQ(BytesDe(g.abiertos.first()),
              (kCab
               + QStringLiteral("\r\n   3      La empresa no tiene marcada la obligación de generar este modelo (revise los "
                                "datos de empresa)\r\n"
                                "\r\n   7      La empresa esta bloqueada no se ha generado el modelo\r\n"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1());
}

// From the estimates program the obligation is read from the company's activities:
// a company with none marked is named and left out; one with some marked is generated,
// each unmarked activity named.
TEST_P(Genera190Diario, KexObligacionPorActividades)
{
    empieza(QStringLiteral("O"));
    // The companies are created without emp_m190, as the obligation is to come from their
    // activities. Their journals stay empty, so the company that is generated ends with the marker
    // row.
    for (const int emp : {4, 5}) {
        empresa(emp, QStringLiteral("O"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("EMPRESA"));
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), emp);
    }
    // Adds an activity for 2021 with its mark for the model, "S" or "N", in ram_190.
    const auto actividad = [&](int emp, int act, const char *marca) {
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), act},
                 {QStringLiteral("ram_190"), QLatin1String(marca)}});
    };
    actividad(4, 1, "N");
    actividad(5, 1, "S");
    actividad(5, 2, "N");
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(4, 5)));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 4")), QStringLiteral("0"));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_cod FROM mod190 WHERE emp = 5")), QStringLiteral("999999"));
    ASSERT_EQ(g.abiertos.size(), 1);
    // Compared whole, so the line breaks count: these two messages begin with a blank line more
    // than those of the accounting tests, and a single break comes before the closing line.
    EXPECT_EQ(BytesDe(g.abiertos.first()).toStdString(),
              (kCab
               + QStringLiteral("\r\n\r\n   4      La empresa no tiene marcada la obligación de generar este modelo (revise "
                                "las actividades)"
                                "\r\n\r\n   5      La actividad 2 no tiene marcada la obligación de generar el modelo, no se "
                                "incluyen datos de la misma"
                                "\r\nProceso finalizado correctamente\r\n"))
                  .toLatin1()
                  .toStdString());
}

// A company whose journal cannot be read while its 190 is generated again keeps its
// stored return; the run goes on with the next company and its incident file says
// which one failed and that the run ended with errors.
TEST_P(Genera190Diario, UnaEmpresaQueFallaConservaSuModeloYLaEjecucionSigue)
{
    empieza(QStringLiteral("C"));
    // The company that will fail is the middle one: 4 shows that work done earlier is kept, and 6
    // that the run goes on. The stored "VIEJO" record makes it visible whether a return was
    // replaced or left alone.
    for (const int emp : {4, 5, 6}) {
        const QString d = contable(emp, 8);
        linea(d, QStringLiteral("47510000"), "A", "01", 1, QStringLiteral("11111111H"), 1000, 150);
        inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("reg"), QStringLiteral("G")},
                                           {QStringLiteral("b190_cod"), 1}, {QStringLiteral("b190_nif"), QStringLiteral("VIEJO")},
                                           {QStringLiteral("list"), QStringLiteral("G")}});
    }
    // Taking the table away after the lines were written makes the reading of company 5 fail, with
    // the database itself still reachable.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE diario"), db->conn(QStringLiteral("qvcon5")));
    GuionConDocumentos g;
    // The three companies already have a return, so the run asks about making it again; this
    // answers yes for all.
    g.responde(ComunMod::Regeneracion::SiATodo);
    // A company that fails does not make the call return false. The failure is known from the
    // message and from the file.
    EXPECT_TRUE(Gen190::GeneraModelo190(peticion(1, 99)));
    // The journal's missing table is the accounting program's: said in the program's words.
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra la tabla qvcon5.diario en la base de datos.")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    // Nothing was stored but the NIF and the code, so the empty fields and zeros are nulls as
    // filas shows them.
    EXPECT_EQ(filas(5), QStringList{QStringLiteral("1|VIEJO|||0|0|0|0|0|0|0")});
    for (const int emp : {4, 6}) {
        const QStringList f = filas(emp);
        // A single record means that the old one was deleted and not just joined by the new one.
        ASSERT_EQ(f.size(), 1) << emp;
        EXPECT_TRUE(f.first().contains(QStringLiteral("|11111111H|A|"))) << f.first().toStdString();
    }
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString informe = QString::fromLatin1(BytesDe(g.abiertos.first()));
    // Only the fixed start of the message is checked; what follows describes the failure and is
    // left out of the comparison.
    EXPECT_TRUE(informe.contains(QStringLiteral("\r\n   5      Error al generar el modelo, la empresa queda como estaba: ")))
        << informe.toStdString();
    EXPECT_TRUE(informe.endsWith(QStringLiteral("\r\nProceso finalizado con errores\r\n"))) << informe.toStdString();
}

TEST_P(Genera190Diario, RangoSinEmpresasYNieConUnCaracterDeMas)
{
    empieza(QStringLiteral("C"));
    GuionConDocumentos g;
    EXPECT_TRUE(Gen190::GeneraModelo190(peticion(50, 60)));
    // An empty range is not a failure: the call returns true, gives this one message and opens no
    // file.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen empresas que hagan el modelo 190 en el rango seleccionado")});
    EXPECT_TRUE(g.abiertos.isEmpty());
    // The zero is dropped only from the ten character number, X01234567L, which becomes the nine
    // character X1234567L. A longer number, one with no letter in front and one of normal length
    // come back as they were.
    for (auto [dado, sale] : {std::pair{"X01234567L", "X1234567L"}, std::pair{"Y0123456789", "Y0123456789"},
                              std::pair{"0123456789", "0123456789"}, std::pair{"12345678Z", "12345678Z"}})
        EXPECT_EQ(Gen190::QuitaCeroNie(QLatin1String(dado)), QLatin1String(sale));
}

// The journal's run over three companies with each of its statements failing in turn;
// company 5 holds a return of its own, deleted and made again in its transaction, and
// its perceptor has a family; company 6 has a key E line without its subkey and a
// perceptor paid in kind, each said once in the run's file.
TEST_P(Genera190Diario, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    const QList<long> tres{4, 5, 6};
    for (const long emp : tres) {
        const QString nif = QStringLiteral("%1111111H").arg(emp);
        // The amounts grow with the company number, 4000 and 600 for company 4 up to 6000 and 900
        // for company 6, so a record saved under the wrong company would be noticed.
        linea(contable(int(emp), 8), QStringLiteral("47510000"), "A", "01", 1, nif, 1000.0 * emp, 150.0 * emp);
        direccion(nif, QStringLiteral("PERCEPTOR %1").arg(emp), QString(), QStringLiteral("ANA"));
    }
    familiar(QStringLiteral("5111111H"), QStringLiteral("2"), QDate(2019, 3, 1));
    // Company 6 got its journal in the loop above, so its lines are added through the connection
    // name; calling contable again would create the company twice.
    linea(db->conn(QStringLiteral("qvcon6")), QStringLiteral("47510000"), "E", QVariant(), 1, QStringLiteral("6222222J"), 500, 75);
    linea(db->conn(QStringLiteral("qvcon6")), QStringLiteral("47510000"), "G", "01", 2, QStringLiteral("60000000A"), 300, 45);
    BarridoFallos b(modelos(), QStringLiteral("190"), tres, {QStringLiteral("mod190")});
    b.nombre = QStringLiteral("190 (journal)");
    b.ficheroComoIntacta = true;
    // A run that succeeds replaces this record, so inserting it is a step that can be repeated and
    // not part of the setup above.
    b.prepara = [&] {
        inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("reg"), QStringLiteral("G")},
                                           {QStringLiteral("b190_cod"), 1}, {QStringLiteral("b190_nif"), QStringLiteral("VIEJO")},
                                           {QStringLiteral("list"), QStringLiteral("G")}});
    };
    // The returned value is not used: with statements made to fail, what counts is the state in
    // which each company is left.
    b.ejecuta = [&] { Gen190::GeneraModelo190(peticion(4, 6)); };
    // Gives the state of one company as a single text, so that two moments can be compared. The
    // lambdas capture by reference and are called while the test's own variables are alive.
    b.filas = [&](long emp) {
        return (filas(int(emp)) << dato(QStringLiteral("SELECT COALESCE(b190_d3, 0) FROM mod190 WHERE emp = ?"), {qint64(emp)}))
            .join(QLatin1Char('\n'));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

// Runs each test once for every database engine in motores(), with the engine's name in the test's
// name. SQL written in these tests must therefore be valid in all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Genera190Diario, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
