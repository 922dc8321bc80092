/*
 * Checks the sibling schema and the sample data on each engine the suite is instantiated for. A
 * fixture opens a new test database, keeps the connection of its modelos catalog, and derives the
 * other catalogs from it. The tests build schema or sample through that connection, then compare
 * column lists, text dumps of whole tables or counts done in SQL. Two builds in different
 * databases are compared by pointing the fixture's connection at the second one for the time of a
 * dump. The last test needs no database: it checks the generated identifiers against the program's
 * own validation.
 */
#include "bridge/actualiza_contabilidad.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "sibling/esquema_hermanos.h"
#include "bridge/muestra.h"
#include "support/basedatos_prueba.h"

#include <gtest/gtest.h>

namespace {

// Column names of a table, in order.
QStringList columnasDe(const QString &conn, const QString &tabla)
{
    Recordset rs;
    // The condition is false for every row, so the result is empty but still carries the field
    // names; it works on an empty table too.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabla), 0, conn);
    QStringList l;
    // Lower case keeps comparisons with literal names free of the case an engine reports.
    for (const QString &n : rs.nombresCampos())
        l << n.toLower();
    return l;
}

// Every row of a table as text, in a fixed order.
QStringList volcado(const QString &conn, const QString &tabla)
{
    // Sorting by every column makes the dump independent of insertion order. Rows that still tie
    // are equal in all columns, so their order cannot show.
    const QStringList cols = columnasDe(conn, tabla);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabla, cols.join(QLatin1Char(','))), 0, conn);
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        // A null gets its own mark, so a column that changes from null to an empty string changes
        // the dump.
        for (int i = 0; i < rs.numCampos(); ++i)
            f << (rs.campo(i).esNulo() ? QStringLiteral("<null>") : rs.campo(i).aTexto());
        filas << f.join(QLatin1Char('|'));
    }
    return filas;
}

// Reads the first field of the first row without testing for the end, so the SQL must return a row
// whatever the data. A COUNT with no GROUP BY does, giving 0 when nothing matches.
int cuenta(const QString &conn, const QString &sql)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, 0, conn);
    return int(rs.campo(0).aNumero());
}

// Fixture run once per engine. The helpers read servidor at the moment of the call, so a test that
// assigns it another database's connection redirects cat and volcadoTotal as well.
class Hermanos : public ::testing::TestWithParam<Motor> {
protected:
    // The database has to exist before its connection is asked for, and db owns it until the test
    // ends.
    void SetUp() override { db = std::make_unique<BaseDatosPrueba>(GetParam()); servidor = db->conn(QStringLiteral("modelos")); }
    QString cat(const QString &c) const { return ConCatalogo(servidor, c); }

    // Every table of the sample's catalogs, journals of the first companies included.
    QStringList volcadoTotal(int empresas) const
    {
        // Each table's name goes in before its rows, so rows that moved from one table to another
        // would not compare equal. The journals of companies 1 to empresas must exist in both
        // applications.
        QStringList out;
        for (const auto &t : EsquemaHermanos::TablasComunes())
            out << t.nombre << volcado(cat(t.catalogo), t.nombre);
        // The payroll catalog depends on the edition's year, so it is named at run time and not
        // found through the list of common tables.
        out << volcado(cat(EsquemaHermanos::CatalogoNomina(Edition::actual().ano())), QStringLiteral("empresas"));
        for (int e = 1; e <= empresas; ++e)
            for (QChar apli : {QLatin1Char('C'), QLatin1Char('O')})
                for (const auto &t : EsquemaHermanos::TablasDiario())
                    out << t.nombre << volcado(cat(EsquemaHermanos::CatalogoDiario(apli, e)), t.nombre);
        return out;
    }

    std::unique_ptr<BaseDatosPrueba> db;
    QString servidor;
};

// Creation must be repeatable: the second pass has to leave columns, their order and stored rows
// alone.
TEST_P(Hermanos, CrearElEsquemaDosVecesNoCambiaNada)
{
    EsquemaHermanos::Crea(servidor, 2021);
    EsquemaHermanos::CreaDiario(servidor, QLatin1Char('C'), 7);
    // A row stored between the two passes; a creation that dropped and remade the table would lose
    // it.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('007', '001', 'N', 'G', 0)"),
                       cat(QStringLiteral("qvinto")));

    // Keyed by catalog and table, so equal table names in two catalogs do not overwrite each
    // other.
    QMap<QString, QStringList> antes;
    for (const auto &t : EsquemaHermanos::TablasComunes())
        antes[t.catalogo + QLatin1Char('.') + t.nombre] = columnasDe(cat(t.catalogo), t.nombre);
    for (const auto &t : EsquemaHermanos::TablasDiario())
        antes[QStringLiteral("qvcon7.") + t.nombre] = columnasDe(cat(QStringLiteral("qvcon7")), t.nombre);

    EsquemaHermanos::Crea(servidor, 2021);
    EsquemaHermanos::CreaDiario(servidor, QLatin1Char('C'), 7);
    for (const auto &t : EsquemaHermanos::TablasComunes()) {
        EXPECT_EQ(columnasDe(cat(t.catalogo), t.nombre), antes[t.catalogo + QLatin1Char('.') + t.nombre]) << t.nombre.toStdString();
        // Called directly on a table that is already complete, CreaTabla must return an empty
        // result.
        EXPECT_TRUE(EsquemaHermanos::CreaTabla(cat(t.catalogo), t).isEmpty());
    }
    for (const auto &t : EsquemaHermanos::TablasDiario())
        EXPECT_EQ(columnasDe(cat(QStringLiteral("qvcon7")), t.nombre), antes[QStringLiteral("qvcon7.") + t.nombre]);
    // One row exactly, its fields in column order: a second copy or a changed value fails.
    EXPECT_EQ(volcado(cat(QStringLiteral("qvinto")), QStringLiteral("permisos")),
              QStringList{QStringLiteral("007|001|N|G|0")});
    // Year 2021 gives the catalog nomina21, and empcod must be its table's first column.
    EXPECT_EQ(columnasDe(cat(QStringLiteral("nomina21")), QStringLiteral("empresas")).first(), QStringLiteral("empcod"));
}

// Starts from a journal table made by hand with five columns and one row, then lets the normal
// creation complete it.
TEST_P(Hermanos, UnaTablaAntiguaSoloRecibeLasColumnasQueLeFaltanYConservaSusFilas)
{
    // Company 3 of application C keeps its journal in qvcon3, so the old table is placed where
    // CreaDiario will look for it.
    const QString conn = db->conn(QStringLiteral("qvcon3"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE diario (ejer INTEGER, dia_asien INTEGER, dia_lin INTEGER, dia_cuent VARCHAR(12), dia_fact VARCHAR(60))"), conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario VALUES (2021, 1, 1, '47700021', 'F-1')"), conn);

    EsquemaHermanos::CreaDiario(servidor, QLatin1Char('C'), 3);
    const QStringList cols = columnasDe(conn, QStringLiteral("diario"));
    // A few of the columns missing from the hand-made table; the size check below covers the rest.
    for (const char *c : {"dia_clop", "dia_intra", "dia_efect", "cierrei"})
        EXPECT_TRUE(cols.contains(QString::fromLatin1(c))) << c;
    // Equal sizes mean that the five old columns were recognised and not added a second time. It
    // relies on diario being the first table of TablasDiario.
    EXPECT_EQ(cols.size(), EsquemaHermanos::TablasDiario().first().columnas.size());
    // The old row is still there once, and a column added to it holds null, not a default.
    EXPECT_EQ(cuenta(conn, QStringLiteral("SELECT COUNT(*) FROM diario WHERE dia_fact = 'F-1' AND cierrei IS NULL")), 1);
    // The other tables of the catalog were created.
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("vencim"), QStringLiteral("ven_feccontrol"), conn));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("libsub"), QStringLiteral("feccie"), conn));
}

// The columns this program's upgrades add to a journal are theirs to create: the
// stand-in's journal has none of them, the sample's journals get them from the
// journal upgrade.
TEST_P(Hermanos, ElDiarioNoTraeLasColumnasDeLasActualizacionesYLaMuestraLasRecibeDeLaSuya)
{
    // Table and column are kept together, because the same column name in another table would not
    // be a clash.
    QList<std::pair<QString, QString>> anadidas;
    for (const auto &c : ModComCOFI::ColumnasSii())
        anadidas << std::pair{c.tabla, c.columna};
    anadidas << std::pair{QStringLiteral("diario"), QStringLiteral("dia_ejerefect")}
             << std::pair{QStringLiteral("diario"), QStringLiteral("dia_arrendln")};
    // Checks the definitions themselves, before anything is created, so a failure names the
    // offending table and column.
    for (const auto &t : EsquemaHermanos::TablasDiario())
        for (const auto &c : t.columnas)
            EXPECT_FALSE(anadidas.contains(std::pair{t.nombre, c.nombre})) << t.nombre.toStdString() << "." << c.nombre.toStdString();

    EsquemaHermanos::Crea(servidor, 2021);
    EsquemaHermanos::CreaDiario(servidor, QLatin1Char('C'), 3);
    // The same rule seen in a real catalog: a journal just created lacks dia_tipofac.
    EXPECT_FALSE(ModSQL::ExisteColumna(QStringLiteral("diario"), QStringLiteral("dia_tipofac"), cat(QStringLiteral("qvcon3"))));

    // Builds one company, so the catalogs checked next are those numbered 1; the journal of
    // company 3 above is not looked at again.
    Muestra::Construye(servidor, 1);
    for (const QString &catalogo : {QStringLiteral("qvcon1"), QStringLiteral("qvkex1")})
        for (const auto &c : ModComCOFI::ColumnasSii())
            EXPECT_TRUE(ModSQL::ExisteColumna(c.tabla, c.columna, cat(catalogo)))
                << catalogo.toStdString() << " " << c.columna.toStdString();
}

TEST_P(Hermanos, LaMismaSemillaDaLaMismaMuestraYOtraSemillaOtra)
{
    // Twelve companies with seed 7; this dump is the reference for the three comparisons that
    // follow.
    Muestra::Construye(servidor, 12, 7);
    const QStringList primero = volcadoTotal(12);

    // A second database on the same engine, so equal dumps come from the seed and not from rows
    // left by the first build.
    BaseDatosPrueba otra(GetParam());
    Muestra::Construye(otra.conn(QStringLiteral("modelos")), 12, 7);
    {
        // Compare through the other database's catalogs.
        const QString guardado = servidor;
        servidor = otra.conn(QStringLiteral("modelos"));
        EXPECT_EQ(volcadoTotal(12), primero);
        // Put back before the next build, which must go over the first database again.
        servidor = guardado;
    }

    // Building again over itself replaces the sample's own rows.
    Muestra::Construye(servidor, 12, 7);
    // Rows left over from the first build would appear twice or in excess here.
    EXPECT_EQ(volcadoTotal(12), primero);

    BaseDatosPrueba tercera(GetParam());
    Muestra::Construye(tercera.conn(QStringLiteral("modelos")), 12, 8);
    const QString guardado = servidor;
    servidor = tercera.conn(QStringLiteral("modelos"));
    // Differs in the seed alone, 8 instead of 7, which shows that the seed really reaches the
    // data.
    EXPECT_NE(volcadoTotal(12), primero);
    servidor = guardado;
}

TEST_P(Hermanos, LasEmpresasDeMuestraTienenIdentificadoresValidosYSusDirecciones)
{
    Muestra::Construye(servidor, 20, 3);
    const QString zav = cat(QStringLiteral("zavoruzadi"));

    Recordset rs;
    // The Spanish ones (the partners of other member states carry their own VAT numbers).
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dir_nif FROM dircon WHERE COALESCE(dir_pair, '') IN ('ES', '')"), 0, zav);
    // Stops the test when there are too few rows, since the loop below would pass on an empty
    // result.
    ASSERT_GT(rs.RecordCount(), 60);
    for (; !rs.Eof(); rs.MoveNext())
        EXPECT_TRUE(Mutilidades::ValidaNifCif(rs[QStringLiteral("dir_nif")].texto())) << rs[QStringLiteral("dir_nif")].texto().toStdString();

    // Every company of each application, with its address-book entry.
    EXPECT_EQ(cuenta(zav, QStringLiteral("SELECT COUNT(*) FROM empconta e INNER JOIN dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.apli = 'C'")), 20);
    // The join needs both the tax number and the address number. A company without its entry
    // lowers the count and a duplicated entry raises it, so exactly 20 means one entry each.
    EXPECT_EQ(cuenta(zav, QStringLiteral("SELECT COUNT(*) FROM empconta e INNER JOIN dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.apli = 'O'")), 20);
    const QString nom = cat(EsquemaHermanos::CatalogoNomina(Edition::actual().ano()));
    // Run from the payroll catalog, so the address book is named with its own catalog in front.
    EXPECT_EQ(cuenta(nom, QStringLiteral("SELECT COUNT(*) FROM empresas e INNER JOIN zavoruzadi.dircon d ON e.empcif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.regimen = 'G'")), 20);
    // The company code is text padded with zeros here, unlike the plain numbers in the journal
    // catalogs' names.
    EXPECT_EQ(cuenta(nom, QStringLiteral("SELECT COUNT(*) FROM empresas WHERE empcod = '007'")), 1);

    // Fiscal years, branches and co-owners of the edition's year.
    const int y = Edition::actual().ano();
    EXPECT_EQ(cuenta(zav, QStringLiteral("SELECT COUNT(*) FROM ejerconta WHERE ejer = %1").arg(y)), 20);
    // DISTINCT counts a company once however many branches it has, so the number says that at
    // least 20 companies have one.
    EXPECT_GE(cuenta(zav, QStringLiteral("SELECT COUNT(DISTINCT ram_emp) FROM ramas WHERE ejer = %1").arg(y)), 20);
    // A row survives the two joins if the co-owner has a share in that year and an address; one
    // such row is enough.
    EXPECT_GT(cuenta(zav, QStringLiteral("SELECT COUNT(*) FROM comuneros c INNER JOIN partcomu p ON p.apli = c.apli AND p.emp = c.com_emp AND p.cod = c.com_cod AND p.ejer = %1 INNER JOIN dircon d ON d.dir_nif = c.com_nif").arg(y)), 0);

    // Journals balance, entry by entry, and their VAT lines carry base and rate.
    const QString con = cat(QStringLiteral("qvcon5"));
    // The inner query keeps the entries that do not balance. Debits of 121 against credits of 100
    // and 21 give 0 and drop out; one cent of difference, 0.01, exceeds the margin and is counted.
    // The margin absorbs rounding in the sums.
    EXPECT_EQ(cuenta(con, QStringLiteral("SELECT COUNT(*) FROM (SELECT dia_asien FROM diario GROUP BY dia_asien HAVING ABS(SUM(dia_debe) - SUM(dia_haber)) > 0.001) x")), 0);
    EXPECT_GT(cuenta(con, QStringLiteral("SELECT COUNT(*) FROM diario WHERE dia_cuent LIKE '477%' AND dia_basei > 0 AND dia_iva > 0 AND ejer = %1").arg(y)), 0);
    EXPECT_GT(cuenta(cat(QStringLiteral("qvkex5")), QStringLiteral("SELECT COUNT(*) FROM diario WHERE dia_cuent LIKE '472%'")), 0);

    // Reference tables.
    EXPECT_EQ(cuenta(cat(QStringLiteral("comun")), QStringLiteral("SELECT COUNT(*) FROM provincias")), 52);
    EXPECT_EQ(cuenta(cat(QStringLiteral("comun")), QStringLiteral("SELECT COUNT(*) FROM pais WHERE codigo = '724' AND clave = 'ES'")), 1);
    EXPECT_GT(cuenta(cat(QStringLiteral("qvinto")), QStringLiteral("SELECT COUNT(*) FROM cpostal")), 0);
}

// The sample a new installation gets: the obligation flags of each accounting company
// follow what its journal holds (key U withholdings for the 115 and the 180, none of
// key B or C for the 123, the 349 for the intra-EU lines every journal holds), and
// every intra-EU VAT line names a partner of a member state in the address book, so
// that the 349 can declare it.
TEST_P(Hermanos, LaMuestraEsCoherenteConSusObligacionesYSusOperacionesIntracomunitarias)
{
    // Default options here, not a count and a seed; the number of companies they give is checked
    // after the loop.
    Muestra::Construye(servidor, OpcionesMuestra());
    const QString zav = cat(QStringLiteral("zavoruzadi"));
    const int y = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cod, emp_m115, emp_m123, emp_m180, emp_m349 FROM empconta WHERE apli = 'C' "
                                      "ORDER BY emp_cod"),
                   0, zav);
    int empresas = 0;
    // Counts the companies visited, so an empty result cannot pass for a coherent sample.
    for (; !rs.Eof(); rs.MoveNext(), ++empresas) {
        const int emp = int(rs[QStringLiteral("emp_cod")].aNumero());
        SCOPED_TRACE(emp);
        const QString con = cat(QStringLiteral("qvcon%1").arg(emp));
        // Withholding lines up to the end of March with one of the given keys. The keys arrive
        // already quoted, ready for the IN list. With year 2021, both uses of the first marker
        // become 2021, giving a limit of '2021-03-31'.
        const auto retenciones = [&](const char *claves) {
            return cuenta(con, QStringLiteral("SELECT COUNT(*) FROM diario WHERE dia_cuent LIKE '4751%' AND ejer = %1 "
                                              "AND dia_fecha <= '%1-03-31' AND dia_cl190 IN (%2)").arg(y).arg(QLatin1String(claves)));
        };
        const bool u = retenciones("'U'") > 0, bc = retenciones("'B','C'") > 0;
        // The flag must agree in both directions: S without such lines fails just as N with them
        // does.
        EXPECT_EQ(rs[QStringLiteral("emp_m115")].aTexto(), u ? "S" : "N");
        EXPECT_EQ(rs[QStringLiteral("emp_m180")].aTexto(), u ? "S" : "N");
        EXPECT_EQ(rs[QStringLiteral("emp_m123")].aTexto(), bc ? "S" : "N");
        // Intra-EU VAT lines (as the 349 reads them) without a partner of a member state.
        const QString intra = QStringLiteral(
            "((SUBSTR(d.dia_cuent, 1, 3) = '472' AND COALESCE(d.dia_intra, '') IN ('A','I')) "
            "OR (SUBSTR(d.dia_cuent, 1, 3) = '477' AND COALESCE(d.dia_intra, '') = 'E'))");
        // Makes sure there are lines to examine; otherwise the zero expected below would prove
        // nothing.
        EXPECT_GT(cuenta(con, QStringLiteral("SELECT COUNT(*) FROM diario d WHERE ") + intra), 0);
        // With intra-EU operations the company files the 349.
        EXPECT_EQ(rs[QStringLiteral("emp_m349")].aTexto(), "S");
        // The left join keeps lines whose partner is not in the address book; their country is
        // null, becomes empty and is counted. A partner marked ES is counted too, while one of
        // another country is not. An inner join would hide the missing partners.
        EXPECT_EQ(cuenta(con, QStringLiteral("SELECT COUNT(*) FROM diario d LEFT JOIN zavoruzadi.dircon p "
                                             "ON p.dir_nif = d.dia_nif AND p.dir_ndir = d.ndir WHERE ")
                                  + intra + QStringLiteral(" AND COALESCE(p.dir_pair, '') IN ('', 'ES')")),
                  0);
    }
    EXPECT_EQ(empresas, 10);
}

// How long the sample takes is measured in bench/ (MuestraYDiarios/50).
TEST_P(Hermanos, CincuentaEmpresasDeCadaAplicacion)
{
    Muestra::Construye(servidor, 50, 1);
    // Fifty companies in each of the two accounting applications share this table, hence 100 rows.
    EXPECT_EQ(cuenta(cat(QStringLiteral("zavoruzadi")), QStringLiteral("SELECT COUNT(*) FROM empconta")), 100);
}

INSTANTIATE_TEST_SUITE_P(Motores, Hermanos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

TEST(Identificadores, LosIdentificadoresDeMuestraPasanLasComprobaciones)
{
    // Takes in both ends of the eight-digit range; 0 and 1 need leading zeros to reach nine
    // characters.
    for (quint32 n : {0u, 1u, 12345678u, 99999999u, 4242424u}) {
        const QString nif = Muestra::NifPersona(n);
        EXPECT_EQ(nif.size(), 9);
        EXPECT_TRUE(Mutilidades::ValidaNifCif(nif)) << nif.toStdString();
    }
    // A known pair: 12345678 leaves 14 when divided by 23, which corresponds to Z.
    EXPECT_EQ(Muestra::NifPersona(12345678u), QStringLiteral("12345678Z"));
    // The same idea with seven digits, for four entity letters whose control character is a digit.
    for (quint32 n : {0u, 1u, 1234567u, 9999999u, 5810392u}) {
        for (QChar l : {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('E'), QLatin1Char('J')}) {
            const QString cif = Muestra::CifEntidad(l, n);
            EXPECT_TRUE(Mutilidades::ValidaNifCif(cif)) << cif.toStdString();
            // A wrong control digit fails.
            QString mal = cif;
            // Moves the control, the ninth character, to the next digit and wraps round: 4 becomes
            // 5 and 9 becomes 0, so it is always a different digit.
            mal[8] = QChar(QLatin1Char('0' + (cif.at(8).unicode() - '0' + 1) % 10));
            EXPECT_FALSE(Mutilidades::ValidaNifCif(mal)) << mal.toStdString();
        }
    }
    // Worked by hand: the even positions of 5881850 add 8+1+5=14; the odd ones, doubled and with
    // their digits added, give 1+7+7+0=15. The total is 29, and 1 is missing to reach 30.
    EXPECT_EQ(Muestra::CifEntidad(QLatin1Char('A'), 5881850u), QStringLiteral("A58818501"));
}

}
