// The sharing among the members of a 184: percentages rescaled and the last member
// taking the remainder (33.33/33.33/33.34; 50.01/50.00), a property's income and
// reduction parts adding up in Mod184C, key D's reduction at 30 %, the members'
// hard-to-justify expenses capped at 2000, the presence count, the question on a
// total other than 100 (and a total of 0) before anything is deleted, and the
// members' parts of each property line in Mod184S.

#include "models/m184/entorno184.h"
#include "models/m184/inmuebles184.h"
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

TEST_P(Reparto184, PartesDeCadaInmuebleConPorcentajesReescalados)
{
    // R1: a subkey 01 line of 100, a 02 line of 40 and a reduction of 30 % of 200;
    // R2: 10. The entity holds 60 % of R1 and its usufruct 30 %; a transfer dated after
    // today does not count yet. Three members at 30 % each: 33.33 %, the last the rest.
    linea("C", "01", 100, 100, 0, QStringLiteral("R1"));
    linea("C", "02", 40, 40, 0, QStringLiteral("R1"));
    linea("C", "03", 200, 200, 30, QStringLiteral("R1"));
    linea("C", "01", 10, 10, 0, QStringLiteral("R2"));
    socio("11111111H", 30);
    socio("22222222J", 30);
    socio("33333333P", 30);
    datosInmueble(QStringLiteral("R1"), QStringLiteral("E00000009"),
                  {{QStringLiteral("portitularidad"), 60}, {QStringLiteral("porusufructo"), 30}, {QStringLiteral("portransmision"), 50},
                   {QStringLiteral("fechatransmision"), QDate::currentDate().addDays(1)}});
    Gen184::RepartoInmuebles(9, QStringLiteral("E00000009"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, lin, subclaveinm, apunteinm, rendimiento, reduc, clavedec, porcentitu "
                                      "FROM mod184s ORDER BY apunte, lin"),
                   {}, modelos());
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(rs.campo(QStringLiteral("apunte")).entero())
                     .arg(rs.campo(QStringLiteral("lin")).entero())
                     .arg(rs.campo(QStringLiteral("subclaveinm")).aTexto())
                     .arg(rs.campo(QStringLiteral("apunteinm")).entero())
                     .arg(rs.campo(QStringLiteral("rendimiento")).numero(), 0, 'f', 2)
                     .arg(rs.campo(QStringLiteral("reduc")).numero(), 0, 'f', 2)
                     .arg(rs.campo(QStringLiteral("clavedec")).aTexto())
                     .arg(rs.campo(QStringLiteral("porcentitu")).numero(), 0, 'f', 2);
    EXPECT_EQ(filas.join(QLatin1Char('\n')).toStdString(),
              QStringList({"5|1|01|1|33.33|20.00|T|30.00", "5|2|02|2|13.33|0.00|T|30.00", "5|3|01|4|3.33|0.00|T|0.00",
                           "6|1|01|1|33.33|20.00|T|30.00", "6|2|02|2|13.33|0.00|T|30.00", "6|3|01|4|3.33|0.00|T|0.00",
                           "7|1|01|1|33.34|20.00|T|30.00", "7|2|02|2|13.34|0.00|T|30.00", "7|3|01|4|3.34|0.00|T|0.00"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // The shares recorded once per property: R1 at 30 each, R2 (no data of the entity) at 0.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT refcomu, SUM(porcentitu) AS p, COUNT(*) AS n FROM nifrefcatcomueje "
                                      "WHERE nifcomuni = 'E00000009' AND clavedec = 'T' GROUP BY refcomu ORDER BY refcomu"),
                   {}, zavoruzadi());
    QStringList registradas;
    for (; !rs.Eof(); rs.MoveNext())
        registradas << QStringLiteral("%1 %2 %3").arg(rs.campo(QStringLiteral("refcomu")).aTexto())
                           .arg(rs.campo(QStringLiteral("p")).numero()).arg(rs.campo(QStringLiteral("n")).entero());
    EXPECT_EQ(registradas, (QStringList{QStringLiteral("R1 90 3"), QStringLiteral("R2 0 3")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Reparto184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
