// The 184 generated over the sample companies of both programs, on both engines:
// every statement runs; the accounting entity (company 9) gets one line per let
// property from its rents and its property's own mask, its two members their halves;
// the Kex entity (company 6) one activity line per branch and its three members; an
// agrarian module activity its yield from the agrarian modules.

#include "common/consulta_empresas.h"
#include "models/m184/entorno184.h"
#include "models/m184/genera184.h"
#include "bridge/muestra.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

namespace {

class Muestra184 : public Entorno184 {
protected:
    void SetUp() override
    {
        Entorno184::SetUp();
        OpcionesMuestra o;
        o.empresas = 12;
        o.anyo = 2021;
        Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno184::TearDown();
    }
    // The run over the generation driver's own company selection.
    PeticionGeneracion peticion()
    {
        PeticionGeneracion p;
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("184"), 1, 9999, QDate(2021, 1, 1), 0,
                                                        QDate(2021, 12, 31), QStringLiteral("A"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    QStringList lineas(int emp, const QString &cols)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod1841 WHERE emp = ? ORDER BY apunte, clave").arg(cols),
                       ModSQL::Parametros{QVariant(emp)}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                f << (v.tipo() == Valor::Tipo::Doble ? QString::number(v.numero(), 'f', 2) : QvaRCom::NuloACadena(v));
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_P(Muestra184, LasEntidadesDeLaMuestra)
{
    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
    // The first property: rent 9,000 less the repairs its mask takes from the whole
    // journal (account 622): its own 600 and the VAT sample's invoice of 900 grown by
    // the company's number (981); the second: rent 4,800, no mask of its own, so no
    // expenses. Each member half of each: (7,419 + 4,800) / 2.
    EXPECT_EQ(lineas(9, QStringLiteral("clave, subclave, refcat, ingresos, gastos, atribuible, m3")).join(QLatin1Char(' ')).toStdString(),
              QStringList({"Z|Z||13800.00|0.00|0.00|0.00", "C|01|000009RA0001S0001AB|9000.00|1581.00|7419.00|0.00",
                           "C|01|000009RA0002S0001AB|4800.00|0.00|4800.00|0.00", "X|X||0.00|0.00|0.00|6109.50",
                           "X|X||0.00|0.00|0.00|6109.50", "K|02||1710.00|0.00|0.00|0.00"})
                  .join(QLatin1Char(' '))
                  .toStdString());

    arranca(QStringLiteral("O"));
    // The sample's agrarian module company (10) enters the 184 too.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_184 = 'S' WHERE ram_emp = 10"), {}, zavoruzadi());
    g.responde(ComunI::vbNo);   // the agrarian modules' question on the 0.90 coefficient
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_TRUE(g.contiene(QStringLiteral("Aplicamos coeficiente 0.90 por rdto.neto minorado < 9.447,91")));
    EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
    const QStringList kex = lineas(6, QStringLiteral("clave"));
    EXPECT_EQ(kex.count(QStringLiteral("D")), 2);
    EXPECT_EQ(kex.count(QStringLiteral("X")), 3);
    EXPECT_EQ(kex.count(QStringLiteral("Z")), 1);
    // Its activity line: objective estimation, agrarian, the yield of the agrarian modules.
    const QStringList agraria = lineas(10, QStringLiteral("clave, regimen, tipoact, ingresos, gastos, atribuible"));
    ASSERT_FALSE(agraria.isEmpty());
    EXPECT_TRUE(agraria.first().startsWith(QLatin1String("D|3|2|0.00|0.00|"))) << agraria.first().toStdString();
    EXPECT_NE(agraria.first().section(QLatin1Char('|'), 5), QStringLiteral("0.00")) << agraria.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
