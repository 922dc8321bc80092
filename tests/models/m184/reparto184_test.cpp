// The sharing among the members of a 184: percentages rescaled and the last member
// taking the remainder (33.33/33.33/33.34; 50.01/50.00), a property's income and
// reduction parts adding up in Mod184C, key D's reduction at 30 %, the members'
// hard-to-justify expenses capped at 2000, the presence count, and the question on
// a total other than 100 (and a total of 0) before anything is deleted.

#include "models/m184/entorno184.h"
#include "models/m184/reparto184.h"
#include "support/guion.h"

namespace {

class Reparto184 : public Entorno184 {
protected:
    void linea(const char *clave, const char *sub, double ingresos, double atribuible, double porcentaje = 0,
               const QString &ref = QString(), const QString &regimen = QString(), double r4 = 0)
    {
        Cls184 l = nueva(9, QString::fromLatin1(clave), QString::fromLatin1(sub));
        l.Ingresos = ingresos;
        l.Atribuible = atribuible;
        l.Porcentaje = porcentaje;
        l.RefCat = ref;
        l.Regimen = regimen;
        l.R4 = r4;
        ASSERT_TRUE(l.GrabarMod(false, 2));
    }
    void socio(const char *nif, double porcentaje)
    {
        Cls184 x = nueva(9, QStringLiteral("X"), QStringLiteral("X"));
        x.NIF = QString::fromLatin1(nif);
        x.Porcentaje = porcentaje;
        x.R3 = 7;
        ASSERT_TRUE(x.GrabarMod(false, 3));
    }
    // A member column of each member line, in line order.
    QList<double> miembros(const QString &col)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod1841 WHERE clave = 'X' ORDER BY apunte").arg(col), {}, modelos());
        QList<double> r;
        for (; !rs.Eof(); rs.MoveNext())
            r << double(qRound64(rs.campo(col).numero() * 1e6)) / 1e6;   // the remainder is not rounded
        return r;
    }
    QStringList inmuebles()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nif, refcat, ing, gtos FROM mod184c ORDER BY nif, ing, gtos"), {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3 %4").arg(rs.campo(QStringLiteral("nif")).aTexto(), rs.campo(QStringLiteral("refcat")).aTexto())
                     .arg(rs.campo(QStringLiteral("ing")).numero()).arg(rs.campo(QStringLiteral("gtos")).numero());
        return r;
    }
};

TEST_P(Reparto184, TresComunerosYElUltimoSeLlevaElResto)
{
    linea("A", "01", 100, 100);
    linea("C", "01", 900, 900, 0, QStringLiteral("R1"));
    linea("C", "03", 0, 900, 33.3333, QStringLiteral("R1"));   // reduced 300
    linea("D", "01", 0, 1000, 0, QString(), QStringLiteral("2"), 155);
    linea("D", "03", 0, 1000, 12);                                 // reduced at 30 %: 300
    linea("K", "03", 90, 0);
    for (const char *nif : {"1", "2", "3"})
        socio(nif, 33.33);
    Guion g;
    g.responde(ComunI::vbYes);
    ASSERT_TRUE(Gen184::RepartoComuneros(9, true, QStringLiteral("E00000009")));
    EXPECT_TRUE(g.contiene(QStringLiteral("El total de los porcentajes de los comuneros no suma el 100%\r\n¿Desea continuar?")));
    EXPECT_EQ(miembros(QStringLiteral("m1")), (QList<double>{33.33, 33.33, 33.34}));
    EXPECT_EQ(miembros(QStringLiteral("m3")), (QList<double>{300, 300, 300}));
    EXPECT_EQ(miembros(QStringLiteral("mr3")), (QList<double>{100, 100, 100}));
    EXPECT_EQ(miembros(QStringLiteral("mr4")), (QList<double>{100, 100, 100}));
    // The 155 hard to justify by the stored percentages over their sum (99.99), out of M4.
    EXPECT_EQ(miembros(QStringLiteral("provded")), (QList<double>{51.67, 51.67, 51.67}));
    EXPECT_EQ(miembros(QStringLiteral("m4")), (QList<double>{281.66, 281.66, 281.67}));
    // A, C, D and K present; K 03 goes to no column, R3 keeps its value.
    EXPECT_EQ(miembros(QStringLiteral("t1")), (QList<double>{4, 4, 4}));
    EXPECT_EQ(miembros(QStringLiteral("r3")), (QList<double>{7, 7, 7}));
    EXPECT_EQ(inmuebles(), (QStringList{"1 R1 0 100", "1 R1 300 0", "2 R1 0 100", "2 R1 300 0", "3 R1 0 100", "3 R1 300 0"}));
}

TEST_P(Reparto184, DosComunerosYElTopeDeGastosDeDificilJustificacion)
{
    linea("A", "02", 100.01, 100.01);
    linea("D", "01", 0, 100000, 0, QString(), QStringLiteral("2"), 5000);
    socio("1", 50);
    socio("2", 50);
    Guion g;
    ASSERT_TRUE(Gen184::RepartoComuneros(9, true, QStringLiteral("E00000009")));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(miembros(QStringLiteral("m2")), (QList<double>{50.01, 50.00}));
    EXPECT_EQ(miembros(QStringLiteral("provded")), (QList<double>{2000, 2000}));
    EXPECT_EQ(miembros(QStringLiteral("m4")), (QList<double>{48000, 48000}));
}

TEST_P(Reparto184, LaPreguntaYElTotalCeroNoBorranNada)
{
    linea("C", "01", 900, 900, 0, QStringLiteral("R1"));
    socio("1", 40);
    inserta(QStringLiteral("mod184c"), {{QStringLiteral("emp"), 9}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("ano"), 2021},
                                        {QStringLiteral("nif"), QStringLiteral("VIEJO")}, {QStringLiteral("ing"), 1}});
    Guion g;
    g.responde(ComunI::vbNo);
    EXPECT_FALSE(Gen184::RepartoComuneros(9, true, QStringLiteral("E00000009")));
    EXPECT_EQ(inmuebles(), QStringList{QStringLiteral("VIEJO  1 0")});
    EXPECT_EQ(miembros(QStringLiteral("m3")), QList<double>{0});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET porcentaje = 0 WHERE clave = 'X'"), modelos());
    EXPECT_FALSE(Gen184::RepartoComuneros(9, false, QStringLiteral("E00000009")));
    EXPECT_EQ(inmuebles(), QStringList{QStringLiteral("VIEJO  1 0")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Reparto184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
