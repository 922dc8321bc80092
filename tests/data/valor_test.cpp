/*
 * Checks how a Valor tells its kinds apart, compares, and converts between number and text.
 */
#include "data/valor.h"

#include <gtest/gtest.h>

TEST(Valor, DistingueNuloVacioNumerosTextosYFechas)
{
    EXPECT_TRUE(Valor().esVacio());
    EXPECT_TRUE(Valor::nulo().esNulo());
    EXPECT_TRUE(Valor(3).esNumero());
    EXPECT_TRUE(Valor(QStringLiteral("")).esTexto());
    EXPECT_TRUE(Valor(QDate(2021, 3, 31)).esFecha());
    // Null is equal to nothing, itself included, as in SQL.
    EXPECT_FALSE(Valor::nulo() == Valor::nulo());
    EXPECT_TRUE(Valor(2) == Valor(2.0));
    EXPECT_FALSE(Valor("a") == Valor("A"));
}

TEST(Valor, TextoNumericoYTipoErroneo)
{
    EXPECT_DOUBLE_EQ(Valor("12.5").aNumero(), 12.5);
    // With both marks present the dot groups thousands and the comma starts the decimals.
    EXPECT_DOUBLE_EQ(Valor("1.234,5").aNumero(), 1234.5);
    EXPECT_THROW(Valor("abc").aNumero(), ErrorTipo);
    EXPECT_THROW(Valor("inf").aNumero(), ErrorTipo);
    EXPECT_THROW(Valor("nan").aNumero(), ErrorTipo);
    EXPECT_EQ(Valor(1234.5).aTexto(), QStringLiteral("1234.5"));
}
