/*
 * Tests the lookups for rented property: how many cadastral references a NIF has, who the main
 * tenants of a reference are, and the check of a NIF that also finds its name. The first and last
 * work on the zavoruzadi catalog alone; the tenants come from a company's journal. Questions to
 * the user are answered beforehand through guion, which also records what was shown.
 */
#include "bridge/inmuebles.h"
#include "data/interaccion.h"
#include "entorno_puente.h"

namespace {

class Inmuebles : public ::testing::TestWithParam<Motor> {};

// R3 belongs to 2020 and is left out of the count for 2021. The apostrophe in the NIF would break
// a statement that pasted it in unescaped.
TEST_P(Inmuebles, ReferenciasCatastralesDeUnNifEnElEjercicio)
{
    EntornoPuente e(GetParam());
    const QString zav = e.cat("zavoruzadi");
    for (const auto &r : QList<QPair<int, const char *>>{{2021, "R1"}, {2021, "R2"}, {2020, "R3"}})
        e.inserta(zav, "refcatdateco", {{"ejer", r.first}, {"ref", r.second}, {"nif", "B1'2"}});
    EXPECT_EQ(ModComImpConKex::CuentaReferenciasCatastrales("B1'2"), 2);
    EXPECT_EQ(ModComImpConKex::CuentaReferenciasCatastrales("B99"), 0);
}

TEST_P(Inmuebles, ArrendatariosPrincipalesDeUnaReferencia)
{
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(4);
    int n = 0;
    // The defaults describe a line that counts; the last four calls below change one condition
    // each (reference, operation key, account, year) with an amount large enough to come first if
    // it were taken.
    const auto alquiler = [&](const char *nif, double base, const char *ref = "REF1", const char *clop = "R",
                              const char *cuenta = "47700021", int ejer = 2021) {
        e.inserta(conn, "diario", {{"ejer", ejer}, {"dia_asien", ++n}, {"dia_lin", 1}, {"dia_cuent", cuenta}, {"dia_clop", clop},
                                   {"dia_nif", nif}, {"dia_basei", base}, {"dia_refcat", ref}});
    };
    alquiler("11111111H", 500);
    alquiler("22222222J", 400);
    alquiler("22222222J", 300);        // 700 in all: the first tenant
    alquiler("Contado", 9000);          // cash sales never count
    alquiler("CONTADO VARIOS", 9000);
    alquiler("33333333P", 5000, "REF2");
    alquiler("44444444A", 5000, "REF1", "N");
    alquiler("55555555K", 5000, "REF1", "R", "47200021");
    alquiler("66666666Q", 5000, "REF1", "R", "47700021", 2020);
    QString n1, n2, n3 = QStringLiteral("previo");
    // Tenants are ranked by their total: 400 + 300 = 700 goes before 500. There are only two, so
    // the third argument keeps the text it came with.
    ModComImpConKex::DameArrendatariosPrincipales(n1, n2, n3, "REF1");
    EXPECT_EQ(n1, QStringLiteral("22222222J"));
    EXPECT_EQ(n2, QStringLiteral("11111111H"));
    EXPECT_EQ(n3, QStringLiteral("previo"));
}

TEST_P(Inmuebles, ValidaNifCompletaCompruebaYBuscaElNombre)
{
    EntornoPuente e(GetParam());
    const QString zav = e.cat("zavoruzadi");
    // Z is the right control letter for 12345678 (the remainder by 23 is 14), so 12345678A is
    // wrong, yet it has a directory row to be found once the user insists.
    for (const auto &d : QList<QPair<const char *, int>>{{"12345678Z", 3}, {"12345678A", 1}, {"X1234567L123", 1}})
        e.inserta(zav, "dircon", {{"dir_nif", d.first}, {"dir_ndir", d.second}, {"dir_ape1", "GARCIA"}, {"dir_ape2", "LOPEZ"},
                                  {"dir_nom", "ANA"}});

    // Eight digits without a letter are completed, and the empty address number is filled with the
    // one on file, 3.
    QString nif = "12345678", nombre = "antes", ndir;
    EXPECT_TRUE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_EQ(nif, QStringLiteral("12345678Z"));
    EXPECT_EQ(nombre, QStringLiteral("GARCIA LOPEZ ANA"));
    EXPECT_EQ(ndir, QStringLiteral("3"));
    EXPECT_TRUE(e.guion.mostrados().isEmpty());

    // A wrong NIF: the question, No leaves everything as it was.
    nif = "12345678A";
    nombre = "antes";
    ndir = "1";
    // The answer has to be queued before the call that asks the question.
    e.guion.responde(ComunI::vbNo);
    EXPECT_FALSE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_EQ(e.guion.mostrados().value(0).texto, QStringLiteral("Nif erróneo. ¿ Desea Continuar ?"));
    EXPECT_EQ(e.guion.mostrados().value(0).codigo, 292);
    EXPECT_EQ(nombre, QStringLiteral("antes"));
    EXPECT_EQ(ndir, QStringLiteral("1"));
    // Yes: the name of the NIF as typed.
    e.guion.responde(ComunI::vbYes);
    EXPECT_TRUE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_EQ(nif, QStringLiteral("12345678A"));
    EXPECT_EQ(nombre, QStringLiteral("GARCIA LOPEZ ANA"));

    // Longer than 9 characters: no check, the name at once.
    e.guion.limpia();
    nif = "X1234567L123";
    ndir.clear();
    EXPECT_TRUE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_TRUE(e.guion.mostrados().isEmpty());
    EXPECT_EQ(ndir, QStringLiteral("1"));

    // An address number the NIF does not have: no name, the number kept.
    nif = "12345678Z";
    ndir = "2";
    EXPECT_TRUE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_EQ(nombre, QString());
    EXPECT_EQ(ndir, QStringLiteral("2"));

    // An address number outside its byte is refused.
    ndir = "300";
    // The step before left the name empty, so it is set again to show that a refusal does not
    // touch it.
    nombre = "antes";
    EXPECT_FALSE(ModComImpConKex::ValidaNif(nif, nombre, ndir));
    EXPECT_TRUE(e.guion.contiene(QStringLiteral("El número de dirección debe estar entre 0 y 255.")));
    EXPECT_EQ(nombre, QStringLiteral("antes"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Inmuebles, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
