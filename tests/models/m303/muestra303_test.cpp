// The sample companies' VAT journals: every section of the return has amounts, the
// bridge gives the accounting journals the codes that Kex writes, and the agricultural
// and module activities carry their own lines.

#include "bridge/apartado_iva.h"
#include "data/valores_programa.h"
#include "models/m303/diario303.h"
#include "models/m303/iva_agricola303.h"
#include "models/m303/resumen_iva303.h"
#include "bridge/muestra.h"

namespace {

class Muestra303 : public Diario303 {
protected:
    QMap<QString, double> resumen(QChar apli, int emp, const QDate &desde, const QDate &hasta)
    {
        const QString conn = cat(EsquemaHermanos::CatalogoDiario(apli, emp));
        Recordset rs;
        EXPECT_TRUE(ResumenIva303::Ejecuta(rs, QString(apli), conn, desde, hasta, 2021, emp, QStringLiteral(" ")));
        QMap<QString, double> m;
        for (int i = 0; !rs.Eof() && i < rs.numCampos(); ++i)
            m.insert(rs.nombreCampo(i).toLower(), rs.campo(i).aNumero());
        return m;
    }
    // The box code of the VAT line of an entry on an account prefix.
    int codigo(const QString &conn, int asiento, const QString &cuenta)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_aptdoiva FROM diario WHERE ejer = 2021 AND dia_asien = ? "
                                          "AND SUBSTR(dia_cuent, 1, 3) = ?"),
                       {asiento, cuenta}, conn);
        return rs.Eof() ? -1 : int(rs.campo(0).aNumero());
    }
};

TEST_P(Muestra303, CadaApartadoDelModeloTieneImportes)
{
    OpcionesMuestra o;
    o.empresas = 10;
    o.anyo = 2021;
    Muestra::Construye(servidor, o);

    // The codes by hand from the bridge's rules, the same in both programs' journals.
    const QList<std::tuple<int, const char *, int>> codigos{
        {3301, "477", 1}, {3303, "477", 1}, {3304, "477", 5}, {3305, "477", 3}, {3306, "477", 11},
        {3307, "477", 8}, {3307, "472", 31}, {3308, "477", 9}, {3308, "472", 39}, {3309, "477", 10},
        {3309, "472", 38}, {3310, "477", 16}, {3311, "477", 20}, {3312, "477", 21}, {3313, "477", 211},
        {3314, "477", 22}, {3315, "472", 30}, {3317, "472", 34}, {3318, "472", 32}, {3319, "472", 40},
        {3320, "472", 41}, {3321, "472", 26}};
    const QString con1 = cat(QStringLiteral("qvcon1")), kex1 = cat(QStringLiteral("qvkex1"));
    for (const auto &[asiento, cuenta, c] : codigos) {
        EXPECT_EQ(codigo(con1, asiento, QLatin1String(cuenta)), 0) << asiento;   // left for the bridge
        EXPECT_EQ(codigo(kex1, asiento, QLatin1String(cuenta)), c) << asiento;
    }
    QMap<QString, double> total;
    const QString antes = Mmain::Valores().ConnEmpresa;
    for (int emp = 1; emp <= 10; ++emp) {
        const QString conn = cat(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp));
        Mmain::Valores().ConnEmpresa = conn;
        ModComImpConKex::AsignaApartadoIva();
        for (QChar apli : {QLatin1Char('C'), QLatin1Char('O')}) {
            const QMap<QString, double> r = resumen(apli, emp, QDate(2021, 1, 1), QDate(2021, 12, 31));
            for (auto it = r.constBegin(); it != r.constEnd(); ++it)
                total[it.key()] += it.value();
        }
    }
    Mmain::Valores().ConnEmpresa = antes;
    for (const auto &[asiento, cuenta, c] : codigos)
        EXPECT_EQ(codigo(con1, asiento, QLatin1String(cuenta)), c) << asiento;
    for (const char *c : {"biva4", "biva10", "biva21", "cuo21", "brec21", "cuor21", "mbiva21", "mdbiva21", "bintra21",
                          "bsujpas21", "BsujpasOT21", "bcp21", "tbicp21", "entint", "exporta", "bcssujpas",
                          "bcssujpasI", "bcsoi21", "bcsoi10", "bcsoiinv21", "bcsimp21", "bcsintra21", "BCsSPi21",
                          "BCsSPot21", "Csag12", "Rcoi21", "Bcpd10", "TBGCP10"})
        EXPECT_NE(total.value(QString::fromLatin1(c).toLower()), 0) << c;

    // Company 1 of the accounting program, first quarter, by hand: the amounts grow by 1 %;
    // the sample's earlier sales of the quarter (drawn at random) are added as they stand.
    const QMap<QString, double> q1 = resumen(QLatin1Char('C'), 1, QDate(2021, 1, 1), QDate(2021, 3, 31));
    const auto otras = [&con1](int tipo, const char *importe) {
        Recordset r;
        ModSQL::AbreRs(r, QStringLiteral("SELECT SUM(%1) FROM diario WHERE dia_asien < 3300 AND SUBSTR(dia_cuent, 1, 3) = '477' "
                                         "AND dia_iva = ? AND dia_fecha BETWEEN ? AND ?").arg(QLatin1String(importe)),
                       {tipo, QDate(2021, 1, 1), QDate(2021, 3, 31)}, con1);
        return r.campo(0).aNumero();
    };
    const QList<std::pair<const char *, double>> esperado{
        {"biva21", 1010 + 606 + otras(21, "dia_basei")}, {"cuo21", 212.10 + 127.26 + otras(21, "dia_haber - dia_debe")},
        {"brec21", 606}, {"cuor21", 31.51},
        {"biva10", 404 + otras(10, "dia_basei")}, {"cuo10", 40.40 + otras(10, "dia_haber - dia_debe")},
        {"biva4", 252.50}, {"cuo4", 10.10},
        {"bintra21", 707}, {"cintra21", 148.47}, {"bcsintra21", 707}, {"csintra21", 148.47},
        {"entint", 2020}, {"bcsoi21", 505}, {"csoi21", 106.05}, {"bcsoiinv21", 4040}, {"csoiinv21", 848.40},
        {"tbicp21", 1212}, {"tcicp21", 254.52}, {"bcp21", 0},   // collected in April
        {"bcpd10", 606}, {"ccpd10", 60.60}, {"tbgcp10", 606}, {"tcgcp10", 60.60}};
    for (const auto &[c, v] : esperado)
        EXPECT_NEAR(q1.value(QLatin1String(c)), v, 0.001) << c;
    // The second quarter has the first instalment of the cash-criterion sale.
    EXPECT_NEAR(resumen(QLatin1Char('C'), 1, QDate(2021, 4, 1), QDate(2021, 6, 30)).value(QStringLiteral("ccp21")),
                127.26, 0.001);

    // Company 10 of Kex has an agricultural activity: its sales of two classes.
    QDate hasta(2021, 12, 31);
    const ConsulIvaAgr::Conexiones c10{cat(QStringLiteral("qvkex10")), cat(QStringLiteral("zavoruzadi"))};
    ConsulIvaAgr::ConsultaIvaAgricola(1, QStringLiteral("CIVAMUESTRA"), QDate(2021, 1, 1), hasta, true, c10);
    Recordset rs;
    ConsulIvaAgr::AbreTabla(rs, QStringLiteral("CIVAMUESTRA"), c10.empresa);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(IvaAgricola303::InversionAnual(1, c10).trimestre[1] > 0);   // May's investment good
    // Company 5's module activity: its intra-community acquisition, fixed-asset delivery
    // and reverse charge, and none of its lines in the general summary.
    EXPECT_EQ(codigo(cat(QStringLiteral("qvkex5")), 3351, QStringLiteral("477")), 8);
    for (const char *c : {"biva21", "bintra21", "bcsoiinv21"})
        EXPECT_EQ(resumen(QLatin1Char('O'), 5, QDate(2021, 1, 1), QDate(2021, 12, 31)).value(QLatin1String(c)), 0) << c;
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
