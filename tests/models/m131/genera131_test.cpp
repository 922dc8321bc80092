// The 131 generation on both engines over small fixtures, with the engine's
// figures of each activity given by the test: activities folded into the five
// lines, the day coefficient and the previous yield, Ceuta and Melilla, seasonal
// activities, withholdings without key "A", the agricultural volume of income,
// the co-owners' shares, and the companies skipped before anything is deleted.

#include "models/m130/entorno130.h"
#include "models/m131/cls131.h"
#include "models/m131/genera131.h"
#include "platform/rutas.h"
#include "support/barrido_prueba.h"

#include <QFile>

#include <QMap>

namespace {

// Each test inserts companies, journals and activities, leaves the engine's figures in motor, runs
// genera and compares the rows of mod131 as text. The generation asks for its figures through a
// function that SetUp installs, so the yields in these tests are inputs, not results.
class Genera131 : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("O"));
        // value() gives a default RentaActividad for a pair that no test filled in. The lambda
        // keeps this, so it is valid only while the fixture lives.
        Gen131::EstableceFuenteModulos([this](long emp, long act) { return motor.value({emp, act}); });
    }
    void TearDown() override
    {
        // Taken out before the fixture is destroyed: the installed function would otherwise
        // outlive motor, and a later call would read a dead object.
        Gen131::EstableceFuenteModulos({});
        Entorno130::TearDown();
    }
    // A module activity with the engine's figures: a yield, the rate 4 %, no day coefficient.
    void modulo(int emp, int act, const QString &epigrafe, double rendimiento, const QString &codpro = QStringLiteral("28"))
    {
        // The database row and the figures share the same company and activity. A test that
        // adjusts motor has to do so after this call, which replaces the whole entry.
        rama(emp, act, 3, 3, "N", "S");
        Gen131::RentaActividad a;
        a.Epigrafe = epigrafe;
        a.CodPro = codpro;
        a.RdtoNetoRen = rendimiento;
        // A fraction here, while the porc columns hold percentages: 0.04 is read back as 4.00.
        a.PagFracPor = 0.04;
        motor[{emp, act}] = a;
    }
    bool genera(int per) { return Gen131::GeneraModelo131(peticion(QStringLiteral("131"), per)); }

    QMap<QPair<long, long>, Gen131::RentaActividad> motor;
    // The script of the dialogs: a test gives its answers beforehand and afterwards reads the
    // texts shown and the documents opened.
    GuionDocumentos g;
};

// The yields run from 1000 to 6000. The sixth activity joins the fifth line, so cuo5 is 5000 +
// 6000 = 11000 and rdo5 is 4 % of it, 440. c01 adds up all six yields, 21000, and c02 the results,
// 840.
TEST_P(Genera131, SeisActividadesSeReunenEnLaQuintaLinea)
{
    empresa(1, QStringLiteral("O"), QStringLiteral("11111111H"));
    diario(QStringLiteral("O"), 1);
    for (int k = 1; k <= 6; ++k)
        modulo(1, k, k == 2 ? QStringLiteral("999") : QStringLiteral("E%1").arg(k), 1000 * k);
    EXPECT_TRUE(genera(1));
    // The shared line carries the epigraph of the last activity, E6 and not E5, and epigraph 999
    // is stored as three dashes. Without co-owners dni is empty and ndni 0.
    EXPECT_EQ(filas(QStringLiteral("mod131"),
                    QStringLiteral("iae1, iae2, iae5, cuo1, cuo4, cuo5, rdo1, rdo4, rdo5, porc5, c01, c02, dni, ndni, list")),
              QStringList{QStringLiteral("E1|---|E6|1000.00|4000.00|11000.00|40.00|160.00|440.00|4.00|21000.00|840.00||0.00|G")});
    EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc, per, acum"), QStringLiteral("modelo = '131'"),
                    QStringLiteral("emp")),
              QStringList{QStringLiteral("GEN|1.00|N")});
}

TEST_P(Genera131, CoeficienteDeDiasCeutaYTemporada)
{
    empresa(1, QStringLiteral("O"), QStringLiteral("11111111H"));
    diario(QStringLiteral("O"), 1);
    // The 999 must not reach the return. With a day coefficient of 0.5 the line starts from the
    // previous yield, 10000 x 0.5 = 5000, and 4 % of that is 200. CoefDias counts from 0, so its
    // second value belongs to quarter 2.
    modulo(1, 1, QStringLiteral("659.4"), 999);
    motor[{1, 1}].RdtoNetoRenPrevio = 10000;
    motor[{1, 1}].CoefDias = {1, 0.5, 1, 1};
    empresa(2, QStringLiteral("O"), QStringLiteral("22222222J"), QStringLiteral("51001"));
    diario(QStringLiteral("O"), 2);
    // In Ceuta the rate falls to 40 % of itself: 4 % becomes 1.60 %, and a yield of 1000 gives 16.
    modulo(2, 1, QStringLiteral("721.2"), 1000, QStringLiteral("51"));
    modulo(2, 2, QStringLiteral("671.5"), 0, QStringLiteral("51"));
    motor[{2, 2}].Temporada = true;
    // A seasonal activity brings its payment already worked out, 80 for quarter 2. The base is
    // derived back from it, 80 / 0.04 = 2000, and the rate stays at 4.00, without the reduction of
    // the line above.
    motor[{2, 2}].PagFrac = {0, 80, 0, 0};
    EXPECT_TRUE(genera(2));
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, cuo1, porc1, rdo1, cuo2, porc2, rdo2")),
              (QStringList{QStringLiteral("1.00|5000.00|4.00|200.00|0.00|0.00|0.00"),
                           QStringLiteral("2.00|1000.00|1.60|16.00|2000.00|4.00|80.00")}));
}

TEST_P(Genera131, RetencionesSinClaveAYVolumenAgrarioSoloDeActividadesAgrarias)
{
    empresa(3, QStringLiteral("O"), QStringLiteral("33333333P"));
    const QString c = diario(QStringLiteral("O"), 3);
    modulo(3, 1, QStringLiteral("659.4"), 0);
    // The third argument is 2 where modulo passes 3, and that makes activity 2 the agricultural
    // one. It has no entry in motor; its volume of income comes from the journal.
    rama(3, 2, 2, 3, "N", "S");
    const QDate f(2021, 2, 15);
    // Of these four entries c08 takes 30 + 20 = 50, from both activities. The 99 drops out for its
    // key A, and the 7 because 1 April is past the first quarter.
    apunte(c, QStringLiteral("47300000"), 30, 0, 1, f);
    apunte(c, QStringLiteral("47300000"), 20, 0, 2, f);
    apunte(c, QStringLiteral("47300000"), 99, 0, 1, f, {{QStringLiteral("dia_cl190"), QStringLiteral("A")}});
    apunte(c, QStringLiteral("47300000"), 7, 0, 1, QDate(2021, 4, 1));
    const QString cliente = QStringLiteral("43000001");
    // c05 takes the base and not the tax, so this entry gives 1000, and c06 is 2 % of it, 20.
    apunte(c, QStringLiteral("47700000"), 0, 100, 2, f, {{QStringLiteral("dia_basei"), 1000}, {QStringLiteral("dia_ctacv"), cliente}});
    // Output VAT of the module activity is not income of section III.
    apunte(c, QStringLiteral("47700000"), 0, 50, 1, f, {{QStringLiteral("dia_basei"), 500}, {QStringLiteral("dia_ctacv"), cliente}});
    apunte(c, QStringLiteral("47700000"), 0, 30, 2, f,
           {{QStringLiteral("dia_basei"), 300}, {QStringLiteral("dia_ctacv"), cliente}, {QStringLiteral("dia_intra"), QStringLiteral("I")}});
    // Left out for its counterpart, 70000000 instead of the customer's account.
    apunte(c, QStringLiteral("47700000"), 0, 7, 2, f, {{QStringLiteral("dia_basei"), 77}, {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}});
    // A company with output VAT and no agricultural activity.
    empresa(4, QStringLiteral("O"), QStringLiteral("44444444A"));
    const QString c4 = diario(QStringLiteral("O"), 4);
    modulo(4, 1, QStringLiteral("659.4"), 0);
    apunte(c4, QStringLiteral("47700000"), 0, 100, 1, f, {{QStringLiteral("dia_basei"), 1000}, {QStringLiteral("dia_ctacv"), cliente}});
    EXPECT_TRUE(genera(1));
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, c05, c06, c08")),
              (QStringList{QStringLiteral("3.00|1000.00|20.00|50.00"), QStringLiteral("4.00|0.00|0.00|0.00")}));
}

TEST_P(Genera131, ComunerosConSuParteYLaEntidadSinFila)
{
    const QString entidad = QStringLiteral("E55555555");
    empresa(5, QStringLiteral("O"), entidad);
    diario(QStringLiteral("O"), 5);
    modulo(5, 1, QStringLiteral("659.4"), 1000);
    // The marked shares add up to 100, so no question is asked. The yield is split before the rate
    // is applied: 40 % of 1000 is 400, and 4 % of that is 16.
    comunero(QStringLiteral("O"), 5, 1, QStringLiteral("11111111H"), 40);
    comunero(QStringLiteral("O"), 5, 2, QStringLiteral("22222222J"), 60);
    comunero(QStringLiteral("O"), 5, 3, QStringLiteral("33333333P"), 0);        // no share this quarter
    comunero(QStringLiteral("O"), 5, 4, QStringLiteral("44444444A"), 0, "N");   // not marked
    EXPECT_TRUE(genera(1));
    // Exactly two rows: neither the entity nor co-owners 3 and 4 have one. cif keeps the entity's
    // number and dni carries the co-owner's.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("cif, dni, cuo1, porc1, rdo1, c02, ingre")),
              (QStringList{entidad + QStringLiteral("|11111111H|400.00|4.00|16.00|16.00|16.00"),
                           entidad + QStringLiteral("|22222222J|600.00|4.00|24.00|24.00|24.00")}));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Genera131, EmpresasSaltadasConservanLoGuardadoYDejanIncidencia)
{
    // Shares that do not reach 100 %: "No" skips the entity before its returns are deleted.
    const QString entidad = QStringLiteral("E66666666");
    empresa(6, QStringLiteral("O"), entidad);
    diario(QStringLiteral("O"), 6);
    modulo(6, 1, QStringLiteral("659.4"), 1000);
    comunero(QStringLiteral("O"), 6, 1, QStringLiteral("11111111H"), 99.99);
    // The 55 cannot come from this run, since 99.99 % of 1000 at 4 % would be about 40. Finding it
    // afterwards proves that the row was neither deleted nor rewritten.
    inserta(QStringLiteral("mod131"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("emp"), 6}, {QStringLiteral("per"), 1}, {QStringLiteral("cif"), entidad},
                                       {QStringLiteral("ndir"), 1}, {QStringLiteral("dni"), QStringLiteral("11111111H")},
                                       {QStringLiteral("ndni"), 1}, {QStringLiteral("ingre"), 55}, {QStringLiteral("list"), QStringLiteral("G")}});
    // Without its journal a company gets no return of zeros.
    empresa(7, QStringLiteral("O"), QStringLiteral("77777777B"));
    modulo(7, 1, QStringLiteral("659.4"), 1000);
    g.responde(ComunI::vbNo);
    // A skipped company is not a failed run: the result is true even with both left out.
    EXPECT_TRUE(genera(1));
    EXPECT_TRUE(g.contiene(QStringLiteral("La suma de porcentajes de los comuneros, de la empresa 6 en el trimestre: 1, No es el 100%.")));
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, ingre")), QStringList{QStringLiteral("6.00|55.00")});
    const QString inc = incidencias(QStringLiteral("131"));
    EXPECT_TRUE(inc.contains(QStringLiteral("     6       La suma de porcentajes"))) << inc.toStdString();
    EXPECT_TRUE(inc.contains(QStringLiteral("     7       No existe la base de datos de la empresa"))) << inc.toStdString();
    EXPECT_EQ(g.abiertos.size(), 1);
}

// An activity whose module units are missing (the engine's yield 0) is saved with the
// others and named in the run's file, which is opened; a company without it adds nothing.
TEST_P(Genera131, ActividadSinUnidadesSeGrabaYLoDiceElFichero)
{
    empresa(1, QStringLiteral("O"), QStringLiteral("11111111H"));
    diario(QStringLiteral("O"), 1);
    modulo(1, 1, QStringLiteral("E1"), 1000);
    modulo(1, 2, QStringLiteral("E2"), 0);
    motor[{1, 2}].FaltanUnidades = true;
    empresa(2, QStringLiteral("O"), QStringLiteral("22222222J"));
    diario(QStringLiteral("O"), 2);
    modulo(2, 1, QStringLiteral("E1"), 500);
    EXPECT_TRUE(genera(1));
    // 4 % of 1000 and of 0; 4 % of 500.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, cuo1, cuo2, rdo1, rdo2, c02")),
              (QStringList{QStringLiteral("1.00|1000.00|0.00|40.00|0.00|40.00"),
                           QStringLiteral("2.00|500.00|0.00|20.00|0.00|20.00")}));
    const QString inc = incidencias(QStringLiteral("131"));
    EXPECT_TRUE(inc.contains(QStringLiteral("     1       Actividad 2 sin unidades de módulos del ejercicio 2021: su "
                                            "rendimiento queda a cero; revise los módulos de la actividad")))
        << inc.toStdString();
    // The blanks on both sides tie the number to the company column. "Actividad 2" in the line of
    // company 1 has a single space before the 2 and does not match.
    EXPECT_FALSE(inc.contains(QStringLiteral("     2  "))) << inc.toStdString();
    EXPECT_EQ(g.abiertos.size(), 1);
}

// The 131 run over three companies (the last an entity of two co-owners, one return
// each) with each of its statements failing in turn: over nothing stored, and over the
// returns of a run before the yields changed.
TEST_P(Genera131, BarridoDeCadaSentencia)
{
    const QList<QPair<int, QString>> tres{{7, QStringLiteral("11111111H")}, {9, QStringLiteral("22222222J")},
                                          {11, QStringLiteral("E33333333")}};
    for (const auto &[emp, nif] : tres) {
        empresa(emp, QStringLiteral("O"), nif);
        diario(QStringLiteral("O"), emp);
        modulo(emp, 1, QStringLiteral("659.4"), 1000 * emp);
    }
    comunero(QStringLiteral("O"), 11, 1, QStringLiteral("44444444A"), 40);
    comunero(QStringLiteral("O"), 11, 2, QStringLiteral("55555555K"), 60);
    // veces tells one run's returns from another's: company 9 yields 9000 with 1 and 27000 with 3.
    const auto rendimientos = [&](int veces) {
        for (const int emp : {7, 9, 11})
            motor[{emp, 1}].RdtoNetoRen = 1000.0 * emp * veces;
    };
    for (const bool sobreGuardadas : {false, true}) {
        SCOPED_TRACE(sobreGuardadas ? "sobre las guardadas" : "sin guardadas");
        BarridoFallos b(modelos(), QStringLiteral("131"), {7, 9, 11}, {QStringLiteral("mod131")});
        b.nombre = sobreGuardadas ? QStringLiteral("131, over stored ones") : QString();
        // Starts again from a known state: without the old incidents file, and with the yields
        // back at their first value, because an earlier pass may have left them tripled.
        b.prepara = [&] {
            QFile::remove(Rutas::Mapea(ComunI::FicheroIncidencias(QStringLiteral("131"))));
            rendimientos(1);
            // The earlier returns are stored with the first yields; then their incidents file goes
            // and the yields are tripled. For company 7 a cuo1 of 7000 is an old return and 21000
            // a new one.
            if (sobreGuardadas)
                GuardaAntes(b, [&] {
                    QFile::remove(Rutas::Mapea(ComunI::FicheroIncidencias(QStringLiteral("131"))));
                    rendimientos(3);
                });
        };
        b.ejecuta = [&] { genera(1); };
        // Company 11 has two rows, one for each co-owner. Joined into one text, they show a
        // difference if just one of them was saved.
        b.filas = [&](long emp) {
            return filas(QStringLiteral("mod131"), QStringLiteral("per, cif, dni, ndni, cuo1, rdo1, c01, c02, ingre, list, bloqueo"),
                         QStringLiteral("emp = %1").arg(emp))
                .join(QLatin1Char('\n'));
        };
        b.fichero = [&] { return incidencias(QStringLiteral("131")); };
        BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera131, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

class Genera131ServidorPropio : public PagoServidorPropio<Genera131> {};

TEST_P(Genera131ServidorPropio, ElServidorPerdidoAlLeerLasActividadesDetieneLaEjecucion)
{
    for (const auto &[emp, nif] : kTres) {
        empresa(emp, QStringLiteral("O"), nif);
        diario(QStringLiteral("O"), emp);
        modulo(emp, 1, QStringLiteral("659.4"), 1000);
    }
    detieneEnElDiarioDe9(QStringLiteral("131"), QStringLiteral("qvkex9"), QStringLiteral("No se han podido leer los datos"));
}

// PostgreSQL alone instead of motores(), because the test needs a server that can be lost halfway
// through the run.
INSTANTIATE_TEST_SUITE_P(Motores, Genera131ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
