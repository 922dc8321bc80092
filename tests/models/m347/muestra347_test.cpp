// The 347 of the 2020 edition over the sample companies, from the VAT book and from
// the ledger: each company's purchase of the year from its supplier (account 400, 21 %
// on 472, no withholding) is above the threshold, so it is declared under key A with
// the invoice's total, worked out from the journal's own lines.

#include "data/edition.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "sibling/esquema_hermanos.h"
#include "bridge/muestra.h"
#include "support/guion.h"

namespace {

class Muestra347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        muestra2020(4);
        empieza(QStringLiteral("C"));
    }
    // The supplier's NIF and the invoice's total: the expense and the input VAT debited.
    QPair<QString, double> compra(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT MAX(dia_nif), SUM(dia_debe) FROM diario WHERE ejer = 2020 AND dia_fact LIKE 'C-2020-%' "
                                      "AND SUBSTR(dia_cuent, 1, 3) IN ('600', '472')"),
                       ModSQL::Parametros{}, db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)));
        return {QvaRCom::NuloACadena(rs.campo(0)), QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(1)).aNumero(), 2)};
    }
    // The year's credits of the supplier's ledger account.
    double haberProveedor(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(dia_haber) FROM diario WHERE ejer = 2020 AND dia_cuent = '40000001'"),
                       ModSQL::Parametros{}, db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)));
        return QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(0)).aNumero(), 2);
    }
    double declarado(int emp, const QString &nif)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT b347_imp FROM mod347 WHERE emp = ? AND ano = 2020 AND b347_cla = 'A' AND b347_nif = ?"),
                       ModSQL::Parametros{emp, nif}, modelos());
        return rs.Eof() ? -1 : QvaRCom::Redondea(rs.campo(0).aNumero(), 2);
    }
    bool genera(int respuesta)
    {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        Guion g;
        g.responde(respuesta);
        return Gen347::GeneraModelo347(QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta "
                                                      "WHERE apli = 'C' AND emp_cod BETWEEN 1 AND 4 ORDER BY emp_cod"),
                                       {}, false);
    }
};

TEST_P(Muestra347, LasComprasDeLaMuestraSeDeclaranEnLaClaveA)
{
    ASSERT_TRUE(genera(1));   // "IVA"
    for (int emp = 1; emp <= 4; ++emp) {
        const auto [nif, total] = compra(emp);
        ASSERT_FALSE(nif.isEmpty()) << emp;
        if (total > 3005.06)
            EXPECT_EQ(declarado(emp, nif), total) << emp << " " << nif.toStdString();
        else
            EXPECT_EQ(declarado(emp, nif), -1) << emp;
    }
    ASSERT_TRUE(genera(2));   // "Mayor": the supplier account's credits of the year
    for (int emp = 1; emp <= 4; ++emp) {
        const QString nif = compra(emp).first;
        const double haber = haberProveedor(emp);
        EXPECT_EQ(declarado(emp, nif), haber > 3005.06 ? haber : -1) << emp;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
