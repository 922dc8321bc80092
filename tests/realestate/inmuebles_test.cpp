// The real-estate tables' rules: unique keys, net shares and the 100 % test,
// the rows a new owner starts with, the property record written once, the
// clean-up of duplicated references, the day counts and the imputed income.

#include "realestate/entorno_inmuebles.h"
#include "realestate/inmuebles.h"
#include "support/guion.h"

#include "data/conexion.h"
#include "data/errorsql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QDate kHoy(2021, 10, 1);

class TablasInmuebles : public EntornoInmuebles {};

}

// The year's row of an owner and the record of a reference are unique; the
// members' shares table is there with its columns.
TEST_P(TablasInmuebles, ClavesUnicas)
{
    Guion g;
    g.respondeError(RespuestaErrorSql::Continuar).respondeError(RespuestaErrorSql::Continuar);
    titular(kRef, QStringLiteral("B11111111"), 50);
    titular(kRef, QStringLiteral("B11111111"), 50, 0, 2020);
    titular(kRef, QStringLiteral("B11111111"), 50, 0, 0);
    EXPECT_THROW(titular(kRef, QStringLiteral("B11111111"), 10), ErrorSql);
    refcat(kRef);
    EXPECT_THROW(refcat(kRef), ErrorSql);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco")), QStringLiteral("3"));
    InsertaFila(origen(), QStringLiteral("nifrefcatcomueje"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("refcomu"), kRef},
                 {QStringLiteral("nifcomuni"), QStringLiteral("E11111111")},
                 {QStringLiteral("nifcomunero"), QStringLiteral("12345678Z")}, {QStringLiteral("clavedec"), QStringLiteral("T")},
                 {QStringLiteral("porcentitu"), 50.5}});
    EXPECT_EQ(filas(QStringLiteral("SELECT refcomu, clavedec, porcentitu FROM nifrefcatcomueje")),
              QStringList{kRef + QStringLiteral("|T|50.5")});
}

// The 100 % test over the other owners' net shares: rows without year count,
// another year's do not, a transfer counts from its date, the owner's own row
// (any letter case) is left out; exactly 100 passes and 100.0001 fails.
TEST_P(TablasInmuebles, CompruebaPorcentajesCon100)
{
    titular(kRef, QStringLiteral("B11111111"), 40);
    titular(kRef, QStringLiteral("B22222222"), 20, 0, 0);
    titular(kRef, QStringLiteral("B33333333"), 90, 0, 2020);
    titular(kRef, QStringLiteral("b44444444"), 70, 5);
    titular(kRef, QStringLiteral("B55555555"), 30, 0, 2021,
            {{QStringLiteral("fechatransmision"), QDate(2021, 6, 15)}, {QStringLiteral("portransmision"), 30}});
    EXPECT_DOUBLE_EQ(Inmuebles::SumaOtrosTitulares(kRef, QStringLiteral("B44444444"), kHoy), 60);
    // Before the transfer date the transferred share still counts.
    EXPECT_DOUBLE_EQ(Inmuebles::SumaOtrosTitulares(kRef, QStringLiteral("B44444444"), QDate(2021, 6, 14)), 90);
    struct Caso { double tit, usu; bool pasa; };
    const Caso casos[] = {{40, 0, true}, {39.9999, 0, true}, {40.0001, 0, false}, {30, 10, true}, {30, 10.01, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(Inmuebles::CompruebaPorcentajes(kRef, QStringLiteral("B44444444"), c.tit, c.usu, kHoy), c.pasa)
            << c.tit << " + " << c.usu;
    EXPECT_TRUE(Inmuebles::DentroDe100(33.33 + 33.33 + 33.34));
    EXPECT_FALSE(Inmuebles::DentroDe100(100.0001));
}

// An owner's net percentages: its own row net of its transfer, the rest free
// when it has none, nothing when the others exceed 100; a row without year serves.
TEST_P(TablasInmuebles, PorcentajesTitular)
{
    titular(kRef, QStringLiteral("B11111111"), 50, 10, 2021,
            {{QStringLiteral("fechatransmision"), QDate(2021, 3, 1)}, {QStringLiteral("portransmision"), 20},
             {QStringLiteral("portransusuf"), 5}});
    titular(kRef, QStringLiteral("B22222222"), 15, 0, 0);
    double tit = -1, usu = -1;
    Inmuebles::PorcentajesTitular(kRef, QStringLiteral("b11111111"), kHoy, tit, usu);
    EXPECT_DOUBLE_EQ(tit, 30);
    EXPECT_DOUBLE_EQ(usu, 5);
    Inmuebles::PorcentajesTitular(kRef, QStringLiteral("B22222222"), kHoy, tit, usu);
    EXPECT_DOUBLE_EQ(tit, 15);
    EXPECT_DOUBLE_EQ(usu, 0);
    // The owner's net share as one figure; none without a row.
    EXPECT_DOUBLE_EQ(Inmuebles::CuotaNeta(kRef, QStringLiteral("B11111111"), kHoy), 35);
    EXPECT_DOUBLE_EQ(Inmuebles::CuotaNeta(kRef, QStringLiteral("B11111111"), QDate(2021, 2, 28)), 60);
    EXPECT_DOUBLE_EQ(Inmuebles::CuotaNeta(kRef, QStringLiteral("B99999999"), kHoy), 0);
    // A new owner: 100 - (30 + 5 + 15).
    Inmuebles::PorcentajesTitular(kRef, QStringLiteral("B99999999"), kHoy, tit, usu);
    EXPECT_DOUBLE_EQ(tit, 50);
    EXPECT_DOUBLE_EQ(usu, 0);
    titular(kRef, QStringLiteral("B33333333"), 60);
    Inmuebles::PorcentajesTitular(kRef, QStringLiteral("B99999999"), kHoy, tit, usu);
    EXPECT_DOUBLE_EQ(tit, 0);
    EXPECT_DOUBLE_EQ(usu, 0);
}

// A new owner's row of the year starts with its shares, the empty dates and
// zeros; it is inserted once, and a row without year does not stand for it.
TEST_P(TablasInmuebles, FilaNuevaDelEjercicio)
{
    titular(kRef, QStringLiteral("B11111111"), 25, 5, 0);
    EXPECT_FALSE(Inmuebles::ExisteFilaEjercicio(kRef, QStringLiteral("B11111111")));
    EXPECT_TRUE(Inmuebles::InsertaFilaEjercicio(kRef, QStringLiteral("B11111111"), 60, 10));
    EXPECT_FALSE(Inmuebles::InsertaFilaEjercicio(kRef, QStringLiteral("B11111111"), 70, 0));
    EXPECT_TRUE(Inmuebles::ExisteFilaEjercicio(kRef, QStringLiteral("B11111111")));
    EXPECT_EQ(filas(QStringLiteral("SELECT portitularidad, porusufructo, epigrafe, uso, titularidad, valorutilizado, "
                                   "vcatastral, revisado, criterioamortizacion, dias1, dias5, intereses5, gastos1, "
                                   "pendinter2, pendgtosrep5, portransusuf, portransmision FROM refcatdateco "
                                   "WHERE ejer = 2021")),
              QStringList{QStringLiteral("60|10||0|0|0|0|0|0|0|0|0|0|0|0|0|0")});
    EXPECT_EQ(filas(QStringLiteral("SELECT fechaadquisicion, fechatransmision FROM refcatdateco WHERE ejer = 2021")),
              QStringList{QStringLiteral("1900-01-01|1900-01-01")});
    // Columns no window has written yet stay empty.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco WHERE ejer = 2021 AND ndias14 IS NULL "
                                   "AND rentaimputada IS NULL")),
              QStringLiteral("1"));

    // A window about to write into a missing row of the year: the shares of the row without year.
    titular(kRef, QStringLiteral("B22222222"), 40, 0, 0);
    Inmuebles::AseguraFilaEjercicio(kRef, QStringLiteral("B22222222"));
    Inmuebles::AseguraFilaEjercicio(kRef, QStringLiteral("B22222222"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, portitularidad FROM refcatdateco WHERE nif = 'B22222222' ORDER BY ejer")),
              (QStringList{QStringLiteral("0|40"), QStringLiteral("2021|40")}));
}

// The property record: inserted while missing, else its address updated; a
// second workstation saving the same new reference leaves one row.
TEST_P(TablasInmuebles, GrabaRefCatUnaVez)
{
    Inmuebles::DatosRefCat d;
    d.ref = kRef;
    d.situ = QStringLiteral("1");
    d.sig = QStringLiteral("CL");
    d.dom = QStringLiteral("MAYOR");
    d.tiponum = QStringLiteral("NUM");
    d.num = QStringLiteral("7");
    d.naturaleza = 2;
    d.cpro = QStringLiteral("50");
    EXPECT_TRUE(Inmuebles::GrabaRefCat(d));
    Inmuebles::DatosRefCat otro = d;
    otro.dom = QStringLiteral("ALTA");
    EXPECT_FALSE(Inmuebles::GrabaRefCat(otro));
    EXPECT_EQ(filas(QStringLiteral("SELECT ref, dom, num, naturaleza, cpro FROM refcat")),
              QStringList{kRef + QStringLiteral("|ALTA|7|2|50")});
    Inmuebles::DatosRefCat leido;
    ASSERT_TRUE(Inmuebles::LeeRefCat(kRef, leido));
    EXPECT_EQ(leido.dom, QStringLiteral("ALTA"));
    EXPECT_EQ(leido.naturaleza, 2);
    EXPECT_FALSE(Inmuebles::LeeRefCat(QStringLiteral("SINRC1"), leido));
}

namespace {

// The register of an older sibling schema, without the key on the reference.
void refcatSinClave(const QString &conn)
{
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE refcat"), conn);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE refcat (ref VARCHAR(25), situ VARCHAR(1), sig VARCHAR(5), "
                                      "dom VARCHAR(50), tiponum VARCHAR(3), num VARCHAR(5), calific VARCHAR(3), "
                                      "bloque VARCHAR(3), portal VARCHAR(3), esc VARCHAR(3), pis VARCHAR(3), "
                                      "pue VARCHAR(3), comple VARCHAR(40), pob VARCHAR(30), mun VARCHAR(30), "
                                      "codmun VARCHAR(5), cpro VARCHAR(2), cpos VARCHAR(5), naturaleza INTEGER)"),
                       conn);
}

// Statements the data layer would split, run as one on the connection.
void ejecutaCrudo(const QString &conn, const QString &sql)
{
    QSqlDatabase db = Conexiones::abre(conn);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

}

// "Depurar": empty references go, each duplicated reference keeps one row (its
// nature a number, its empty columns empty), a single reference is untouched.
TEST_P(TablasInmuebles, DepuraReferenciasDejaUnaFila)
{
    refcatSinClave(origen());
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("naturaleza"), 2}});
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("naturaleza"), 2}});
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("naturaleza"), 2}});
    refcat(QStringLiteral("SINRC1"), QStringLiteral("BAJA"));
    refcat(QStringLiteral(""), QStringLiteral("VACIA"));
    EXPECT_EQ(Inmuebles::DepuraReferencias(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT ref, dom, naturaleza, num FROM refcat ORDER BY ref")),
              (QStringList{kRef + QStringLiteral("|MAYOR|2|"), QStringLiteral("SINRC1|BAJA|1|")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcat WHERE num IS NULL")), QStringLiteral("2"));
    // Nothing left to reduce.
    EXPECT_EQ(Inmuebles::DepuraReferencias(), 0);
}

// A copy that cannot be written back: that reference keeps all its rows, the
// references before it stay reduced.
TEST_P(TablasInmuebles, DepuraReferenciasFalloAMedias)
{
    refcatSinClave(origen());
    refcat(QStringLiteral("AAA"), QStringLiteral("UNO"));
    refcat(QStringLiteral("AAA"), QStringLiteral("UNO"));
    refcat(QStringLiteral("ZZZ"), QStringLiteral("FALLA"));
    refcat(QStringLiteral("ZZZ"), QStringLiteral("FALLA"));
    if (GetParam() == Motor::SQLite) {
        ejecutaCrudo(origen(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON refcat WHEN NEW.dom = 'FALLA' "
                                              "BEGIN SELECT RAISE(ABORT, 'no se copia'); END"));
    } else {
        ejecutaCrudo(origen(), QStringLiteral("CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.dom = 'FALLA' THEN RAISE EXCEPTION 'no se copia'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"));
        ejecutaCrudo(origen(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON refcat FOR EACH ROW "
                                              "EXECUTE FUNCTION falla()"));
    }
    Guion g;
    g.respondeError(RespuestaErrorSql::Continuar);
    EXPECT_THROW(Inmuebles::DepuraReferencias(), ErrorSql);
    EXPECT_EQ(g.errores(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT ref, COUNT(*) FROM refcat GROUP BY ref ORDER BY ref")),
              (QStringList{QStringLiteral("AAA|1"), QStringLiteral("ZZZ|2")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, TablasInmuebles, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// Net shares of one row on a date.
TEST(CuotaTitular, NetaSegunFechaDeTransmision)
{
    Inmuebles::CuotaTitular c;
    c.titularidad = 60;
    c.usufructo = 10;
    c.porTransmision = 25;
    c.porTransUsuf = 4;
    struct Caso { QDate transmision, fecha; double tit, usu; };
    const Caso casos[] = {
        {QDate(), QDate(2021, 12, 31), 60, 10},
        {QDate(2021, 6, 30), QDate(2021, 6, 29), 60, 10},
        {QDate(2021, 6, 30), QDate(2021, 6, 30), 35, 6},
        {QDate(2021, 6, 30), QDate(2022, 1, 1), 35, 6},
    };
    for (const Caso &k : casos) {
        c.fechaTransmision = k.transmision;
        EXPECT_DOUBLE_EQ(c.titularidadNeta(k.fecha), k.tit) << k.fecha.toString().toStdString();
        EXPECT_DOUBLE_EQ(c.usufructoNeto(k.fecha), k.usu);
        EXPECT_DOUBLE_EQ(c.neta(k.fecha), k.tit + k.usu);
    }
}

// Days held in the fiscal year.
TEST(DiasPropiedad, DesdeAdquisicionHastaTransmision)
{
    struct Caso { QDate adq, trans; int anyo, dias; };
    const Caso casos[] = {
        {QDate(2021, 7, 1), QDate(), 2021, 184},
        {QDate(), QDate(2021, 6, 30), 2021, 181},
        {QDate(1900, 1, 1), QDate(1900, 1, 1), 2021, 365},
        {QDate(2015, 3, 3), QDate(2021, 12, 31), 2021, 365},
        {QDate(2021, 1, 1), QDate(2022, 2, 1), 2021, 365},
        {QDate(), QDate(), 2020, 366},
        {QDate(2020, 7, 1), QDate(), 2020, 184},
        {QDate(2021, 7, 1), QDate(2021, 6, 30), 2021, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Inmuebles::DiasPropiedad(c.adq, c.trans, c.anyo), c.dias) << c.anyo << " " << c.dias;
}

// The imputed income over the fiscal year's days: 2 % or 1.1 % of the cadastral
// value, the other use at its percentage, rounded to cents.
TEST(RentaImputada, DiasDelEjercicio)
{
    struct Caso { int anyo, d, e; bool rev; double v, p, renta; };
    const Caso casos[] = {
        {2021, 365, 0, false, 100000, 0, 2000.00},
        {2021, 365, 0, true, 100000, 0, 1100.00},
        {2021, 200, 100, false, 100000, 50, 821.92},
        {2021, 365, 65, false, 100000, 50, 1821.92},
        {2021, 365, 65, true, 100000, 50, 1002.05},
        {2021, 0, 0, false, 100000, 50, 0},
        // Kardo20: 366 days. 366 x 2000 / 366; 365 x 2000 / 366 = 1994.535 -> 1994.54.
        {2020, 366, 0, false, 100000, 0, 2000.00},
        {2020, 365, 0, false, 100000, 0, 1994.54},
    };
    for (const Caso &c : casos) {
        Edition::establece(Edition(c.anyo));
        EXPECT_DOUBLE_EQ(Inmuebles::RentaImputada(c.d, c.e, c.rev, c.v, c.p), c.renta) << c.anyo << " " << c.d;
    }
    Edition::establece(Edition(2021));
}

// Improvement days: to the derecognition when it is earlier than the closing
// date, else to the closing date; 31 December when both are empty.
TEST(DiasMejora, BajaYCierre)
{
    struct Caso { QDate baja, cierre; int dias; };
    const Caso casos[] = {
        {QDate(), QDate(), 292},
        {QDate(), QDate(2021, 6, 30), 292},
        {QDate(2021, 6, 30), QDate(), 108},
        {QDate(2021, 9, 30), QDate(2021, 6, 30), 108},
        {QDate(2021, 6, 30), QDate(2021, 9, 30), 108},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Inmuebles::DiasMejora(QDate(2021, 3, 15), c.baja, c.cierre, 2021), c.dias);
}

// Last year's whole year becomes this year's; any other count stays.
TEST(CopiaDias, AnoCompleto)
{
    EXPECT_EQ(Inmuebles::DiaCopiado(366, 2021), 365);
    EXPECT_EQ(Inmuebles::DiaCopiado(200, 2021), 200);
    EXPECT_EQ(Inmuebles::DiaCopiado(365, 2021), 365);
    EXPECT_EQ(Inmuebles::DiaCopiado(365, 2020), 366);
    Inmuebles::DiasUso d;
    EXPECT_EQ(Inmuebles::UsosConDias(d), 0);
    d.ndias17 = 30;
    EXPECT_EQ(Inmuebles::UsosConDias(d), 0);
    d.dias[0] = 200;
    EXPECT_EQ(Inmuebles::UsosConDias(d), 1);
    d.dias[6] = 100;
    EXPECT_EQ(Inmuebles::UsosConDias(d), 2);
}

// The 2020 edition offers the windows; the 2021 one only in development mode.
TEST(Disponibles, SegunEdicion)
{
    Edition::establece(Edition(2020));
    EXPECT_TRUE(Inmuebles::Disponibles());
    Edition::establece(Edition(2021));
    EXPECT_FALSE(Inmuebles::Disponibles());
    ModoDesarrollo::establece(true);
    EXPECT_TRUE(Inmuebles::Disponibles());
    ModoDesarrollo::establece(false);
}
