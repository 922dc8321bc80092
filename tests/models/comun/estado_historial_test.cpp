// State and lock changes keyed by the whole return, and the history row of an
// action, on both engines.

#include "data/errorsql.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/entorno_modelos.h"
#include "platform/texto_ansi.h"

#include <QFileInfo>

namespace {

class EstadoYBloqueo : public EntornoModelo {
protected:
    void fila(const QString &tabla, int emp, int ano, int per, const QString &mensu, const QString &reg = QString())
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                      {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("G")},
                      {QStringLiteral("bloqueo"), QStringLiteral("N")}};
        if (!reg.isEmpty())
            f.insert(QStringLiteral("reg"), reg);
        inserta(tabla, f);
    }
    // "per mensu list bloqueo" of a company's rows of the year, in period order.
    QStringList estado(const QString &tabla, int emp, int ano = 2021)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, bloqueo FROM %1 WHERE emp = ? AND ano = ? "
                                          "ORDER BY per, mensu").arg(tabla),
                       {emp, ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1%2 %3%4").arg(rs.campo(QStringLiteral("per")).aTexto(), rs.campo(QStringLiteral("mensu")).aTexto(),
                                                 rs.campo(QStringLiteral("list")).aTexto(), rs.campo(QStringLiteral("bloqueo")).aTexto());
        return r;
    }
};

TEST_P(EstadoYBloqueo, ElTrimestreNoTocaElMesDelMismoNumero)
{
    arranca(QStringLiteral("C"));
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("M"));
    fila(QStringLiteral("mod303"), 7, 2021, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 8, 2021, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 2020, 1, QStringLiteral("T"));

    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7, 1, QStringLiteral("T")),
                                              QStringLiteral("L")), 1);
    EXPECT_EQ(EstadoDeclaracion::CambiaBloqueo(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7, 1, QStringLiteral("M")), true), 1);
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GS"), QStringLiteral("1T LN"), QStringLiteral("2T GN")}));
    // Without period or kind: every return of the company's year, nobody else's.
    EXPECT_EQ(EstadoDeclaracion::CambiaBloqueo(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7), true), 3);
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GS"), QStringLiteral("1T LS"), QStringLiteral("2T GS")}));
    EXPECT_EQ(estado(QStringLiteral("mod303"), 8), QStringList{QStringLiteral("1T GN")});
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7, 2020), QStringList{QStringLiteral("1T GN")});
    // A key that matches nothing changes nothing.
    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(9, 1, QStringLiteral("T")),
                                              QStringLiteral("L")), 0);
    // A table name is program text only.
    EXPECT_THROW(EstadoDeclaracion::CambiaEstado(QStringLiteral("mod303; DROP TABLE mod303"), ClaveDeclaracion::Actual(7),
                                                 QStringLiteral("L")), ErrorSql);
}

TEST_P(EstadoYBloqueo, LaNominaSoloTocaSuRegimen)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("G"));
    const ClaveDeclaracion c = ClaveDeclaracion::Actual(7, 2, QStringLiteral("T"));
    EXPECT_EQ(c.reg, QStringLiteral("A"));
    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod111"), c, QStringLiteral("T")), 1);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT reg FROM mod111 WHERE list = 'T'"), {}, modelos());
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("reg")).aTexto(), QStringLiteral("A"));
}

TEST_P(EstadoYBloqueo, FilaDeHistorialYLineaDelRegistroDeAccesos)
{
    arranca(QStringLiteral("C"));
    ValoresPrograma &v = Mmain::Valores();
    v.NomUsu = QStringLiteral("María de los Ángeles Gil");
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    ClsHistMod h;
    h.Modelo = QStringLiteral("303");
    h.Emp = 12;
    h.Per = 2;
    h.Accion = QStringLiteral("MOD");
    h.Anadir();
    ClsHistMod anual;
    anual.Modelo = QStringLiteral("390");
    anual.Emp = 12;
    anual.Accion = QStringLiteral("GEN");
    anual.Anadir();

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT modelo, ano, emp, apli, per, acc, fecha, usu, compen, accdia, apte FROM histmod "
                                      "ORDER BY modelo"), {}, modelos());
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("modelo")).aTexto(), QStringLiteral("303"));
    EXPECT_EQ(rs.campo(QStringLiteral("ano")).numero(), 2021);
    EXPECT_EQ(rs.campo(QStringLiteral("emp")).numero(), 12);
    EXPECT_EQ(rs.campo(QStringLiteral("apli")).aTexto(), QStringLiteral("C"));
    EXPECT_EQ(rs.campo(QStringLiteral("per")).numero(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("acc")).aTexto(), QStringLiteral("MOD"));
    EXPECT_EQ(rs.campo(QStringLiteral("usu")).aTexto(), QStringLiteral("María de los Án"));
    // Unset texts are empty texts, not Null.
    EXPECT_FALSE(rs.campo(QStringLiteral("compen")).esNulo());
    EXPECT_TRUE(rs.campo(QStringLiteral("compen")).aTexto().isEmpty());
    EXPECT_FALSE(rs.campo(QStringLiteral("accdia")).esNulo());
    EXPECT_FALSE(rs.campo(QStringLiteral("fecha")).esNulo());

    const QStringList lineas = TextoAnsi::LeeArchivo(v.RutaLogAcceso).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lineas.size(), 2);
    const QString mod = lineas.at(lineas.size() - 2);
    const QString gen = lineas.last();
    EXPECT_TRUE(mod.contains(QStringLiteral(" 12   303-2      MODELOS C             MOD"))) << mod.toStdString();
    EXPECT_TRUE(gen.contains(QStringLiteral(" 12   390        MODELOS C             GEN"))) << gen.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, EstadoYBloqueo, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
