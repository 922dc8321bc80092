// The 130 and 131 generations over the sample companies of both programs, on both
// engines: every statement runs, a taxpayer with two Kex companies gets one
// return summing both, an entity's co-owners get their rows, the 131 takes its
// figures from the objective-estimation engine.

#include "models/m130/cls130.h"
#include "models/m130/entorno130.h"
#include "models/m130/genera130.h"
#include "models/m131/genera131.h"
#include "bridge/muestra.h"

namespace {

class Muestra130 : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        OpcionesMuestra o;
        o.empresas = 12;
        o.anyo = 2021;
        Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    }
    GuionDocumentos g;
};

TEST_P(Muestra130, Kex130DosEmpresasDeUnContribuyenteSumanUnaDeclaracion)
{
    empieza(QStringLiteral("O"));
    ASSERT_TRUE(Gen130::GeneraModelo130(peticion(QStringLiteral("130"), 1)));
    EXPECT_EQ(g.errores(), 0);
    const QStringList uno = filas(QStringLiteral("mod130"), QStringLiteral("cif, c01"), QStringLiteral("emp = 1"));
    const QStringList tres = filas(QStringLiteral("mod130"), QStringLiteral("cif, c01"), QStringLiteral("emp = 3"));
    ASSERT_EQ(uno.size(), 1);
    ASSERT_EQ(tres.size(), 1);
    const QString nif = uno.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(tres.first().section(QLatin1Char('|'), 0, 0), nif);
    Cls130 r;
    ASSERT_TRUE(r.DatosPeriodo(1, nif, 1, QString(), 0, true));
    EXPECT_NEAR(r.C01, uno.first().section(QLatin1Char('|'), 1).toDouble() + tres.first().section(QLatin1Char('|'), 1).toDouble(),
                0.005);
    // The entity of the sample (company 6) gives one row per co-owner.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("dni"), QStringLiteral("emp = 6")).size(), 3);
}

TEST_P(Muestra130, Contabilidad130YKex131SinErrores)
{
    empieza(QStringLiteral("C"));
    ASSERT_TRUE(Gen130::GeneraModelo130(peticion(QStringLiteral("130"), 1)));
    EXPECT_EQ(g.errores(), 0);
    EXPECT_FALSE(filas(QStringLiteral("mod130"), QStringLiteral("emp")).isEmpty());
    // The accounting entity of the sample (company 9): its co-owners file the 130.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("dni"), QStringLiteral("emp = 9 AND dni <> ''")).size(), 2);

    empieza(QStringLiteral("O"));
    ASSERT_TRUE(Gen131::GeneraModelo131(peticion(QStringLiteral("131"), 1)));
    EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
    const QStringList r = filas(QStringLiteral("mod131"), QStringLiteral("emp, iae1, porc1"));
    // A module company, an agricultural one (no activity line) and the Kex entity's three co-owners.
    ASSERT_EQ(r.size(), 5) << r.join(QLatin1Char(' ')).toStdString();
    for (const QString &f : r)
        EXPECT_EQ(f.section(QLatin1Char('|'), 1, 1).isEmpty(), f.startsWith(QStringLiteral("10."))) << f.toStdString();
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("dni"), QStringLiteral("emp = 12 AND dni <> ''")).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
