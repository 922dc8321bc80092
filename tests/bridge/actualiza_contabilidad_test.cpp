/*
 * Runs the accounting upgrade, ModComCOFI::ActualizaBDContabilidad, on test catalogs and checks
 * the columns it adds, the values it fills in and that a second run changes nothing. A test builds
 * an EntornoPuente for one engine and application, takes a connection from e.empresa for tables in
 * the current shape or from e.cat plus catalogoAntiguo for old ones, inserts rows, runs the
 * upgrade and reads the cells back as text. In that text a null appears as <null>, so it never
 * passes for an empty string. The upgrade is called with an empty string, so a catalog made with
 * e.cat must first be put in Mmain::Valores().ConnEmpresa.
 */
#include "bridge/actualiza_contabilidad.h"
#include "bridge/esquema_catalogo.h"
#include "entorno_puente.h"

namespace {

using EsquemaHermanos::Tabla;

// The parameter is the database engine. There is no SetUp: the tests build their own
// EntornoPuente, because the application letter and the kind of catalog change from test to test
// and even within a loop.
class ActualizaContabilidad : public ::testing::TestWithParam<Motor> {};

// foto reads just these tables, so a change the upgrade makes in another table would not show in
// the comparisons of a second run.
const QStringList kTablas{QStringLiteral("diario"), QStringLiteral("mayor"), QStringLiteral("vencim")};

// Every column (name, type, length) and every row of the journal's tables.
QStringList foto(const QString &conn)
{
    // The snapshot is a flat list of text, column lines before row lines for each table, so two of
    // them can be compared with one EXPECT_EQ and a difference in shape or in data shows up alike.
    QStringList out;
    for (const QString &t : kTablas) {
        Recordset rs;
        // The condition is false for all rows: the query is opened only for its column names, and
        // works on an empty table too.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t), 0, conn);
        QStringList cols = rs.nombresCampos();
        // Lower case keeps the snapshot and the ORDER BY below independent of how the driver
        // spells the names.
        for (QString &c : cols)
            c = c.toLower();
        for (const QString &c : cols) {
            const auto d = EsquemaCatalogo::Describe(conn, t, c);
            out << QStringLiteral("%1.%2 %3 %4").arg(t, c, d.tipo).arg(d.longitud);
        }
        // Sorting by all the columns gives a fixed order without knowing a key, and rows that
        // still tie are identical. Without it the snapshots could differ just because an UPDATE
        // changed the order in which PostgreSQL returns the rows.
        for (const QStringList &f : EntornoPuente::filas(conn, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t, cols.join(','))))
            out << t + QLatin1Char('|') + f.join(QLatin1Char('|'));
    }
    return out;
}

// The journal's tables as the sibling program creates them, before any upgrade.
void catalogoAntiguo(EntornoPuente &e, const QString &catalogo)
{
    // This creates the tables but leaves ConnEmpresa alone; the caller has to set it before
    // running the upgrade.
    const QString conn = e.db.conn(catalogo);
    for (const Tabla &t : EsquemaHermanos::TablasDiario())
        EsquemaHermanos::CreaTabla(conn, t);
}

// Builds a journal line with base 100 at rate 21, dated 1 March of ejer, for Spain, with zero
// debit and credit; mas overrides or extends it. Columns in neither list stay out of the row,
// which is how the tests leave the SII fields null.
Fila lineaDiario(int ejer, int asiento, const QString &cuenta, const Fila &mas)
{
    Fila f{{"ejer", ejer}, {"dia_asien", asiento}, {"dia_lin", 1}, {"dia_cuent", cuenta}, {"dia_fact", "F"},
           {"dia_fecha", QDate(ejer, 3, 1)}, {"dia_debe", 0.0}, {"dia_haber", 0.0}, {"dia_basei", 100.0},
           {"dia_iva", 21.0}, {"dia_imprec", 0.0}, {"dia_impret", 0.0}, {"dia_pais", "ES"}};
    for (const auto &m : mas) {
        // A column already among the defaults is replaced in place, since naming it twice would
        // break the INSERT. With {"dia_debe", 21.0} the default 0.0 becomes 21.0, while dia_clop,
        // which has no default, is appended.
        bool hecho = false;
        for (auto &x : f)
            if (x.first == m.first) { x.second = m.second; hecho = true; }
        if (!hecho)
            f << m;
    }
    return f;
}

// Reads one cell as text. The row is found by year and entry without the line number, so a test
// must not insert two lines with the same pair. Column and table go into the SQL as text; only the
// year and the entry are bound.
QString valor(const QString &conn, const QString &columna, int ejer, int asiento, const QString &tabla = QStringLiteral("diario"))
{
    return EntornoPuente::uno(conn, QStringLiteral("SELECT %1 FROM %2 WHERE ejer = ? AND dia_asien = ?").arg(columna, tabla),
                              {ejer, asiento});
}

TEST_P(ActualizaContabilidad, EnUnCatalogoYaActualizadoLaSegundaVezNoCambiaNada)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        EntornoPuente e(GetParam(), apli);
        const QString conn = e.empresa(3, apli.at(0));
        e.inserta(conn, "diario", lineaDiario(2017, 1, "47700021", {{"dia_clop", "D"}, {"dia_concacre", "S"}}));
        e.inserta(conn, "diario", lineaDiario(2017, 2, "47200021", {{"dia_clop", "I"}, {"dia_pais", "US"}}));
        e.inserta(conn, "diario", lineaDiario(2021, 3, "47200021", {{"dia_clop", "I"}, {"dia_pais", "US"}, {"dia_intra", "N"}, {"dia_clregesp", "01"}}));
        e.inserta(conn, "mayor", {{"may_cuenta", "40000001"}, {"may_nif", "B1"}, {"may_clop", "F"}, {"may_pais", "ES"}});

        ModComCOFI::ActualizaBDContabilidad(QString());
        // The snapshot is taken after the first run, so the changes that run is expected to make
        // do not count as differences.
        const QStringList primera = foto(conn);
        ModComCOFI::ActualizaBDContabilidad(QString());
        EXPECT_EQ(foto(conn), primera) << apli.toStdString();
        // The first run did its back-fill and ledger keys.
        EXPECT_EQ(e.uno(conn, "SELECT may_clregesp FROM mayor"), QStringLiteral("05"));
        // Application C works out the type of the 2017 line, key D with dia_concacre S giving R2;
        // for O the same line keeps a null type.
        EXPECT_EQ(valor(conn, "dia_tipofac", 2017, 1), apli == "C" ? QStringLiteral("R2") : QStringLiteral("<null>"));
        EXPECT_EQ(e.guion.errores(), 0);
    }
}

TEST_P(ActualizaContabilidad, UnDiarioAntiguoRecibeLasColumnasQueLeFaltanConSuRellenoInicial)
{
    EntornoPuente e(GetParam(), QStringLiteral("C"));
    const QString conn = e.cat(QStringLiteral("qvcon4"));
    catalogoAntiguo(e, QStringLiteral("qvcon4"));
    Mmain::Valores().ConnEmpresa = conn;
    e.inserta(conn, "diario", lineaDiario(2017, 1, "47700021", {{"dia_clop", "D"}, {"dia_concacre", "S"}, {"dia_haber", 21.0}}));
    e.inserta(conn, "diario", lineaDiario(2017, 2, "47200021", {{"dia_clop", "I"}, {"dia_debe", 21.0}}));
    e.inserta(conn, "diario", lineaDiario(2021, 3, "47700021", {{"dia_haber", 21.0}}));
    e.inserta(conn, "vencim", {{"ven_num", 1}, {"ven_eje", 2021}});

    ModComCOFI::ActualizaBDContabilidad(QString());
    EXPECT_EQ(e.guion.errores(), 0);

    // Every column is there, of the type of the current shape.
    const QString actual = e.empresa(99);
    // The expected types come from a newly made company rather than from a list written here, so
    // the test follows the current shape. Only the type is compared, not the length.
    for (const auto &c : ModComCOFI::ColumnasSii()) {
        const auto d = EsquemaCatalogo::Describe(conn, c.tabla, c.columna);
        const auto r = EsquemaCatalogo::Describe(actual, c.tabla, c.columna);
        EXPECT_TRUE(d.existe) << c.columna.toStdString();
        EXPECT_EQ(d.tipo, r.tipo) << c.columna.toStdString();
    }
    // Back to the old catalog after e.empresa(99), so that the second upgrade below works on the
    // same tables that foto reads.
    Mmain::Valores().ConnEmpresa = conn;

    // 2017 output line: the fills, then the back-fill of its SII fields.
    const QList<QPair<const char *, QString>> linea2017{
        {"dia_etdosii", ""}, {"dia_etdosiicobromet", ""}, {"dia_errsii", ""}, {"dia_desgloseto", ""},
        {"dia_clregesp2", ""}, {"dia_cpabu", "0"}, {"dia_vtabu", "0"}, {"dia_basesi", "100"}, {"dia_ivasi", "21"},
        {"dia_cuotasi", "21"}, {"dia_imprecsi", "0"}, {"dia_aptdoiva", "0"}, {"dia_isp", "<null>"},
        {"dia_baserect", "0"}, {"dia_cuotarect", "0"}, {"dia_recargorect", "0"}, {"dia_siniden", "N"},
        {"dia_marcasi", "0"}, {"dia_tipofac", "R2"}, {"dia_clregesp", "01"}, {"dia_clregesp1", "01"},
        {"dia_tiporecti", "<null>"}, {"dia_fecharecti", "<null>"},
    };
    // The line went in with base 100, rate 21 and a credit of 21.0, hence 100, 21 and 21 in
    // dia_basesi, dia_ivasi and dia_cuotasi. The list keeps fills with an empty string apart from
    // cells that stay <null>.
    for (const auto &c : linea2017)
        EXPECT_EQ(valor(conn, c.first, 2017, 1), c.second) << c.first;
    EXPECT_EQ(QvaRCom::NuloAFecha(Valor(valor(conn, "dia_zurezaro", 2017, 1))), QvaRCom::FechaCero());
    // The check above goes through a conversion to a date; this one makes sure the cell really
    // holds a value and is not null.
    EXPECT_NE(valor(conn, "dia_zurezaro", 2017, 1), QStringLiteral("<null>"));
    // 2017 input line of key I: the reverse-charge mark, no SII figures.
    EXPECT_EQ(valor(conn, "dia_isp", 2017, 2), QStringLiteral("S"));
    // The line has a base of 100 and a debit of 21.0, yet as an input line it gets no figures.
    EXPECT_EQ(valor(conn, "dia_basesi", 2017, 2), QStringLiteral("<null>"));
    EXPECT_EQ(valor(conn, "dia_intra", 2017, 2), QStringLiteral("I"));
    // A line of another year gets only the fills of every row.
    for (const char *c : {"dia_etdosii", "dia_zurezaro", "dia_basesi", "dia_cpabu", "dia_siniden", "dia_marcasi", "dia_tipofac"})
        EXPECT_EQ(valor(conn, c, 2021, 3), QStringLiteral("<null>")) << c;
    // Unlike the columns in the loop above, dia_baserect is filled whatever the year of the line.
    EXPECT_EQ(valor(conn, "dia_baserect", 2021, 3), QStringLiteral("0"));
    EXPECT_EQ(e.filas(conn, "SELECT ven_etdosii, ven_errsii, ven_marcasii FROM vencim"), (QList<QStringList>{{"", "", "0"}}));

    const QStringList primera = foto(conn);
    ModComCOFI::ActualizaBDContabilidad(QString());
    EXPECT_EQ(foto(conn), primera);
    EXPECT_EQ(e.guion.errores(), 0);
}

TEST_P(ActualizaContabilidad, KexRecibeLasColumnasSinRellenoYOtraAplicacionSoloLosPasosComunes)
{
    // O is Kex and N stands for an application that is neither C nor Kex.
    for (const QString &apli : {QStringLiteral("O"), QStringLiteral("N")}) {
        EntornoPuente e(GetParam(), apli);
        const QString conn = e.cat(QStringLiteral("qvkex4"));
        catalogoAntiguo(e, QStringLiteral("qvkex4"));
        Mmain::Valores().ConnEmpresa = conn;
        // Key I, rate 0 and a country other than Spain make this line fit Kex's correction of the
        // intra mark checked below, so the same row tells O from N.
        e.inserta(conn, "diario", lineaDiario(2017, 1, "47700021", {{"dia_clop", "I"}, {"dia_iva", 0.0}, {"dia_pais", "US"}, {"dia_haber", 21.0}}));
        e.inserta(conn, "vencim", {{"ven_num", 1}, {"ven_eje", 2021}});
        e.inserta(conn, "mayor", {{"may_cuenta", "40000001"}, {"may_nif", "B1"}, {"may_clop", "X"}});

        ModComCOFI::ActualizaBDContabilidad(QString());
        EXPECT_EQ(e.guion.errores(), 0);
        // Columns 5 to 11 are filled on the 2017 rows for every application.
        EXPECT_EQ(valor(conn, "dia_etdosii", 2017, 1), QString());
        // These columns exist after the upgrade, otherwise the query would fail, but they get no
        // value outside application C.
        for (const char *c : {"dia_cpabu", "dia_basesi", "dia_aptdoiva", "dia_baserect", "dia_siniden", "dia_tipofac"})
            EXPECT_EQ(valor(conn, c, 2017, 1), QStringLiteral("<null>")) << c << " " << apli.toStdString();
        EXPECT_EQ(e.filas(conn, "SELECT ven_etdosii, ven_marcasii FROM vencim"), (QList<QStringList>{{"<null>", "<null>"}}));
        // The ledger keys for every application.
        EXPECT_EQ(e.filas(conn, "SELECT may_tipofac, may_clregesp, may_cl349 FROM mayor"), (QList<QStringList>{{"F6", "02", " "}}));
        // Kex's own correction of the 2017 intra marks; nothing for any other application.
        EXPECT_EQ(valor(conn, "dia_intra", 2017, 1), apli == "O" ? QStringLiteral("Z") : QStringLiteral("<null>"));
        // The first progress text tells which path ran: the test of 2017 corrections, under C,
        // expects a different one.
        EXPECT_EQ(e.guion.progresos.value(0), QStringLiteral("Actualizando Bases de Datos"));
    }
}

TEST_P(ActualizaContabilidad, ClavesSiiDeLasCuentasDelMayor)
{
    EntornoPuente e(GetParam(), QStringLiteral("C"));
    const QString conn = e.empresa(5);
    // The first five fields are inserted and the last three are the keys expected after the
    // upgrade. The last account has the same key and country as the first but an empty may_nif,
    // and so keeps its three nulls where the first gets F2, 01 and a space.
    struct Cuenta { const char *cuenta, *nif, *clop, *pais, *cricp, *tipofac, *clregesp, *cl349; };
    // Worked out from the key tables; nulls where nothing is written.
    const QList<Cuenta> cuentas{
        {"43000001", "B1", "J", "ES", "", "F2", "01", " "},
        {"40000001", "B2", "F", "ES", "", "F1", "05", " "},
        {"40000002", "B3", "P", "DE", "", "F1", "09", "A"},
        {"43000002", "B4", "M", "FR", "", "F1", "14", " "},
        {"41000001", "B5", "M", "ES", "Z", "F1", "07", " "},
        {"40000003", "B8", "X", "ES", "", "F6", "02", " "},
        {"43000005", "B9", "I", "ES", "", "F1", "01", "I"},
        {"43000006", "B6", "O", "XI", "", "F3", "01", " "},
        {"41000002", "B7", "R", "ES", "", "F1", "12", " "},
        {"40000004", "B10", "A", "GB", "", "F4", "09", " "},
        {"47000001", "B11", "3", "ES", "", "R4", "01", " "},
        {"43000003", "", "J", "ES", "", "<null>", "<null>", "<null>"},
    };
    for (const Cuenta &c : cuentas)
        e.inserta(conn, "mayor", {{"may_cuenta", c.cuenta}, {"may_nif", c.nif}, {"may_clop", c.clop}, {"may_pais", c.pais},
                                  {"may_cricp", c.cricp}});
    // Keys already set are kept.
    e.inserta(conn, "mayor", {{"may_cuenta", "43000004"}, {"may_nif", "B12"}, {"may_clop", "D"}, {"may_tipofac", "F1"},
                              {"may_clregesp", "02"}, {"may_cl349", "I"}});

    ModComCOFI::ActualizaBDContabilidad(QString());
    for (const Cuenta &c : cuentas)
        EXPECT_EQ(e.filas(conn, "SELECT may_tipofac, may_clregesp, may_cl349 FROM mayor WHERE may_cuenta = ?", {c.cuenta}),
                  (QList<QStringList>{{c.tipofac, c.clregesp, c.cl349}}))
            << c.cuenta;
    EXPECT_EQ(e.filas(conn, "SELECT may_tipofac, may_clregesp, may_cl349 FROM mayor WHERE may_cuenta = '43000004'"),
              (QList<QStringList>{{"F1", "02", "I"}}));
}

TEST_P(ActualizaContabilidad, RellenoDe2017YCorreccionesDeLaMarcaIntracomunitaria)
{
    EntornoPuente e(GetParam(), QStringLiteral("C"));
    const QString conn = e.empresa(6);
    const auto linea = [&](int ejer, int asiento, const char *cuenta, const Fila &mas) {
        e.inserta(conn, "diario", lineaDiario(ejer, asiento, QLatin1String(cuenta), mas));
    };
    linea(2017, 1, "47700021", {{"dia_clop", "D"}, {"dia_concacre", "S"}, {"dia_haber", 21.0}});
    linea(2017, 2, "47700021", {{"dia_clop", "I"}, {"dia_pais", "FR"}, {"dia_iva", 0.0}, {"dia_fecha", QDate(2017, 9, 1)}});
    linea(2017, 3, "47700021", {{"dia_clop", "I"}, {"dia_pais", "DE"}, {"dia_iva", 0.0}, {"dia_intra", "I"}, {"dia_tipofac", "F1"},
                                {"dia_fecha", QDate(2017, 9, 1)}});
    linea(2017, 4, "47700021", {{"dia_clop", "I"}, {"dia_pais", "US"}, {"dia_haber", 42.0}, {"dia_fecha", QDate(2017, 10, 1)}});
    linea(2017, 5, "47700021", {{"dia_clop", "I"}, {"dia_pais", "US"}, {"dia_tipofac", "F1"}, {"dia_intra", ""},
                                {"dia_fecha", QDate(2017, 10, 1)}});
    linea(2017, 6, "47200021", {{"dia_clop", "K"}, {"dia_cricp", "Z"}, {"dia_debe", 21.0}});
    linea(2017, 7, "47700021", {{"dia_clop", "R"}, {"dia_impret", 19.0}, {"dia_fecha", QDate(2017, 8, 1)}});
    linea(2017, 8, "47200021", {{"dia_clop", "8"}});
    linea(2017, 9, "47700021", {{"dia_clregesp", "03"}, {"dia_tipofac", "F1"}, {"dia_cuotasi", 5.0}, {"dia_ivasi", 5.0},
                                {"dia_fecha", QDate(2017, 5, 1)}});
    linea(2017, 10, "47700021", {{"dia_clop", "I"}, {"dia_pais", "ES"}, {"dia_iva", 0.0}, {"dia_fecha", QDate(2017, 11, 1)}});
    linea(2021, 1, "47200021", {{"dia_clop", "I"}, {"dia_pais", "US"}, {"dia_clregesp", "01"}, {"dia_intra", "N"}});
    linea(2021, 2, "47200021", {{"dia_clop", "X"}, {"dia_pais", "CN"}, {"dia_intra", "N"}});
    linea(2021, 3, "47200021", {{"dia_aptdoiva", 38}, {"dia_pais", "US"}, {"dia_clregesp", "01"}});
    linea(2021, 4, "47200021", {{"dia_clop", "I"}, {"dia_pais", "FR"}, {"dia_clregesp", "09"}, {"dia_intra", ""}});

    ModComCOFI::ActualizaBDContabilidad(QString());
    // Returns the eight columns in the order of the comment below; value(3) is the intra mark.
    // Should the row not be found, value(0) gives an empty list and a comparison with a full list
    // fails instead of crashing.
    const auto estado = [&](int ejer, int asiento) {
        return e.filas(conn, "SELECT dia_tipofac, dia_clregesp, dia_clregesp1, dia_intra, dia_aptdoiva, dia_basesi, dia_cuotasi, "
                             "dia_ivasi FROM diario WHERE ejer = ? AND dia_asien = ?", {ejer, asiento}).value(0);
    };
    const QString N = QStringLiteral("<null>");
    // Worked out from the back-fill tables: type, key, second key, intra, box, base, quota, rate.
    EXPECT_EQ(estado(2017, 1), (QStringList{"R2", "01", "01", N, "0", "100", "21", "21"}));
    EXPECT_EQ(estado(2017, 2), (QStringList{"F1", "01", "01", "S", "0", N, N, N}));
    EXPECT_EQ(estado(2017, 3), (QStringList{"F1", N, N, "S", N, N, N, N}));
    EXPECT_EQ(estado(2017, 4), (QStringList{"F1", "01", "01", "I", "0", N, N, N}));
    // Another line with its type already set: the empty mark stays empty and only the box is
    // written, 10.
    EXPECT_EQ(estado(2017, 5), (QStringList{"F1", N, N, "", "10", N, N, N}));
    EXPECT_EQ(estado(2017, 6), (QStringList{"F1", "07", "01", N, "29", N, N, N}));
    EXPECT_EQ(estado(2017, 7), (QStringList{"F1", "11", "01", N, "0", N, N, N}));
    EXPECT_EQ(estado(2017, 8), (QStringList{"F1", "01", "12", N, "0", N, N, N}));
    // The quota and rate went in as 5 and come out as 0, with the base at 100: under key 03
    // existing figures are overwritten, not just completed when null.
    EXPECT_EQ(estado(2017, 9), (QStringList{"F1", "03", N, N, N, "100", "0", "0"}));
    EXPECT_EQ(estado(2017, 10), (QStringList{"F1", "01", "01", "I", "0", N, N, N}));   // Spain: no EU delivery
    // The year's input lines from outside the Union: "N" cleared, imports marked "I".
    EXPECT_EQ(estado(2021, 1).value(3), QStringLiteral("I"));
    EXPECT_EQ(estado(2021, 2).value(3), QStringLiteral("N"));   // no key: a Null key is no "other than 09"
    EXPECT_EQ(estado(2021, 3).value(3), QStringLiteral("I"));
    // QString() equals an empty text in Qt, and a null cell would read <null>: the empty mark of a
    // French line with key 09 is left as it was.
    EXPECT_EQ(estado(2021, 4).value(3), QString());

    const QStringList primera = foto(conn);
    ModComCOFI::ActualizaBDContabilidad(QString());
    EXPECT_EQ(foto(conn), primera);
    EXPECT_EQ(e.guion.progresos.value(0), QStringLiteral("Actualizando Suministro Inmediato de Información"));
}

TEST_P(ActualizaContabilidad, ElNumeroDeFacturaSeEnsanchaASesentaYNuncaSeEstrecha)
{
    if (GetParam() != Motor::PostgreSQL)
        GTEST_SKIP() << "SQLite no impone la longitud declarada";
    EntornoPuente e(GetParam(), QStringLiteral("O"));
    const QString conn = e.empresa(8, QLatin1Char('O'));
    // The company is created in the current shape, so the two columns are narrowed by hand to give
    // the upgrade something to widen.
    ModSQL::EjecutaSql("ALTER TABLE diario ALTER COLUMN dia_fact TYPE VARCHAR(30)", conn);
    ModSQL::EjecutaSql("ALTER TABLE diario ALTER COLUMN dia_aptdoiva TYPE SMALLINT", conn);
    ModComCOFI::ActualizaBDContabilidad(QString());
    EXPECT_EQ(EsquemaCatalogo::Describe(conn, "diario", "dia_fact").longitud, 60);
    EXPECT_EQ(EsquemaCatalogo::Describe(conn, "diario", "dia_aptdoiva").tipo, QStringLiteral("INTEGER"));

    // A wider column holding a longer number is left as it is: the upgrade goes on.
    ModSQL::EjecutaSql("ALTER TABLE diario ALTER COLUMN dia_fact TYPE VARCHAR(80)", conn);
    // Seventy digits fit in 80 but not in 60, so an attempt to bring the column down to 60 would
    // make PostgreSQL raise an error.
    e.inserta(conn, "diario", lineaDiario(2021, 1, "47700021", {{"dia_fact", QString(70, QLatin1Char('9'))}}));
    EXPECT_NO_THROW(ModComCOFI::ActualizaBDContabilidad(QString()));
    EXPECT_EQ(e.guion.errores(), 0);
    EXPECT_EQ(EsquemaCatalogo::Describe(conn, "diario", "dia_fact").longitud, 80);
    // The number is read back whole, to show that it was not cut as well as that the declared
    // length stayed at 80.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_fact FROM diario"), ModSQL::Parametros{}, conn);
    EXPECT_EQ(rs.campo(0).aTexto(), QString(70, QLatin1Char('9')));
}

INSTANTIATE_TEST_SUITE_P(Motores, ActualizaContabilidad, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
