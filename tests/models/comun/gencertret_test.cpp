// The certificates of a model for a company range: existence and deletion, by
// model, application, fiscal year and (190) regime.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/comun/gencertret.h"

namespace {

// Fixture for the range functions: certificado() stores rows that differ in their key fields,
// quedan() tells which ones survive a deletion.
class CertificadosPrueba : public EntornoComun {
protected:
    void certificado(int emp, const char *modelo, const char *apli = "C", int ano = 2021, const char *reg = "G")
    {
        inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QLatin1String(apli)},
                                           {QStringLiteral("modelo"), QLatin1String(modelo)},
                                           {QStringLiteral("reg"), QLatin1String(reg)},
                                           {QStringLiteral("pernif"), QStringLiteral("11111111H")}});
    }
    QStringList quedan()
    {
        Recordset rs;
        // Joins the key fields into one text: company 3, model 180, application C, 2021, regime G
        // gives 3180C2021G. The order is that of the text.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp || modelo || apli || ano || reg AS c FROM cerret ORDER BY 1"), ModSQL::Parametros{}, modelos());
        return columna(rs, QStringLiteral("c"));
    }
};

TEST_P(CertificadosPrueba, ExistenciaYBorradoPorModeloEmpresaYRegimen)
{
    arranca(QStringLiteral("C"));
    // Company 4 has four rows that differ from one another in model, application or year, so a
    // deletion with a condition too few shows up.
    certificado(3, "180");
    certificado(4, "180");
    certificado(4, "193");
    certificado(4, "180", "O");
    certificado(4, "180", "C", 2020);
    certificado(5, "190", "C", 2021, "G");
    certificado(5, "190", "C", 2021, "A");
    // Both limits are included (4 to 4 finds company 4). A range without rows of the model, or a
    // reversed one like 9 to 1, gives false.
    struct Caso {
        const char *modelo;
        long desde, hasta;
        bool hay;
    } casos[] = {{"180", 1, 9, true}, {"180", 4, 4, true}, {"180", 5, 9, false}, {"180", 9, 1, false},
                 {"193", 1, 3, false}, {"193", 4, 4, true}, {"190", 5, 5, true}};
    for (const Caso &c : casos)
        EXPECT_EQ(GenCertRet::ExistenCertificados(QLatin1String(c.modelo), c.desde, c.hasta), c.hay)
            << c.modelo << " " << c.desde << "-" << c.hasta;

    // A reversed range deletes nothing; one company loses only its 180 of this
    // application and year; 190 only those of the current regime.
    GenCertRet::BorrarCertificados(QStringLiteral("180"), 9, 1);
    // All seven rows stored above are still there.
    EXPECT_EQ(quedan().size(), 7);
    GenCertRet::BorrarCertificados(QStringLiteral("180"), 4, 4);
    GenCertRet::BorrarCertificados(QStringLiteral("190"), 5, 5);
    // Two rows are gone: company 4's 180 of C in 2021 and company 5's 190 of regime G.
    EXPECT_EQ(quedan(), (QStringList{QStringLiteral("3180C2021G"), QStringLiteral("4180C2020G"),
                                     QStringLiteral("4180O2021G"), QStringLiteral("4193C2021G"),
                                     QStringLiteral("5190C2021A")}));
}

TEST_P(CertificadosPrueba, LaNominaSoloVeLosDeSuRegimen)
{
    // Payroll session in regime A.
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    certificado(5, "190", "N", 2021, "G");
    // The one row is of regime G, so it does not count until one of A is added.
    EXPECT_FALSE(GenCertRet::ExistenCertificados(QStringLiteral("190"), 1, 9));
    certificado(6, "190", "N", 2021, "A");
    EXPECT_TRUE(GenCertRet::ExistenCertificados(QStringLiteral("190"), 1, 9));
}

INSTANTIATE_TEST_SUITE_P(Motores, CertificadosPrueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
