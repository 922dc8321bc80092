// The recording of a gathered row on both engines: the records each kind of
// amount gives, their party codes, identity by country, the cash placed once, and
// the ledger source without reverse charge or cash criterion. Expected rows
// worked out by hand.

#include "support/diario_prueba.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "sibling/esquema_hermanos.h"

#include <QRegularExpression>

namespace {

class Graba347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 1);
        Gen347::Actual().CifEmpresa = QStringLiteral("B00000001");
        Gen347::Actual().NdirEmpresa = 1;
        Gen347::Actual().ContadorDeclarados = 1;
    }
    // A gathered row: the columns given, every other amount 0.
    void graba(const QVariantMap &valores, bool compras, const QString &clave, bool desdeIva = true, bool anteriores = false,
               bool subvenciones = false)
    {
        QStringList cols;
        ModSQL::Parametros p;
        QVariantMap v{{"dia_pais", "ES"}, {"dia_nif", "11111111H"}, {"dir_nifrep", ""}, {"dir_cpo", "28001"}, {"dir_ape1", "TERCERO"},
                      {"dir_ape2", ""}, {"dir_nom", ""}, {"efectivo", 0.0}, {"ImpCP", 0.0}, {"DecCP", 0.0}, {"ImpCPAl", 0.0},
                      {"DecCPAl", 0.0}, {"dia_cricp", ""}, {"dia_ejerefect", 0}};
        for (const char *n : {"TotA", "Imp", "ImpI", "TotAISP", "TotSub"})
            for (int q = 1; q <= 4; ++q)
                v.insert(QLatin1String(n) + QString::number(q), 0.0);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            v.insert(it.key(), it.value());
        for (auto it = v.begin(); it != v.end(); ++it) {
            const bool numero = it.value().typeId() == QMetaType::Double || it.value().typeId() == QMetaType::Int;
            cols << (numero ? QStringLiteral("CAST(? AS DOUBLE PRECISION) AS ") : QStringLiteral("CAST(? AS VARCHAR(40)) AS ")) + it.key();
            p << it.value();
        }
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")), p, modelos());
        Gen347::GrabaDeclarado(1, compras, rs, anteriores, subvenciones, desdeIva, clave);
        ModSQL::CierraRs(rs);
        ++Gen347::Actual().ContadorDeclarados;
    }
    QStringList registros()
    {
        return filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t, "
                                       "b347_impmet, b347_pasivo, b347_caja, b347_impcritc, b347_metejer"));
    }
};

// The example of a lease and other operations with cash: two "B" records, the
// cash on the second; alone, the lease carries the cash. Codes: the recording
// takes one more for the second record, the gathering one after each row.
TEST_P(Graba347, ArrendamientoOtrasYEfectivo)
{
    graba({{"TotA2", 600.0}, {"TotA3", 600.0}, {"TotA4", 600.0}, {"Imp1", 1000.0}, {"efectivo", 2000.0}}, false, "B");
    graba({{"dia_nif", "22222222J"}, {"TotA1", 300.0}, {"efectivo", 7000.0}}, false, "B");
    EXPECT_EQ(registros(), (QStringList{"1|B|11111111H|S|1800|0|600|600|600|0|N||0|2021",
                                        "2|B|11111111H|N|1000|1000|0|0|0|2000|N||0|2021",
                                        "3|B|22222222J|S|300|300|0|0|0|7000|N||0|2021"}));
}

// Reverse charge and the cash criterion from the VAT book; with the ledger neither.
TEST_P(Graba347, InversionDelSujetoPasivoYCriterioDeCaja)
{
    graba({{"ImpI3", 5000.0}, {"ImpCP", 4000.0}, {"DecCP", 1500.0}}, true, "A");
    graba({{"dia_nif", "22222222J"}, {"ImpI3", 5000.0}, {"Imp1", 100.0}, {"ImpCP", 4000.0}}, true, "A", false);
    EXPECT_EQ(registros(), (QStringList{"2|A|11111111H|N|5000|0|0|5000|0|0|S||0|2021",
                                        "3|A|11111111H|N|4000|0|0|0|0|0|N|S|1500|2021",
                                        "4|A|22222222J|N|100|100|0|0|0|0|N||0|2021"}));
}

// Reverse-charge leases of the accounting program: a record of their own with both
// marks and the next code, alone, after an ordinary reverse-charge record, or before
// a cash-criterion record that carries neither mark; never from the ledger, and not
// read for the bookkeeping program.
TEST_P(Graba347, ArrendamientosConInversionDelSujetoPasivo)
{
    empieza(QStringLiteral("C"));
    graba({{"TotAISP2", 4000.0}}, true, "A");
    graba({{"dia_nif", "22222222J"}, {"ImpI1", 3500.0}, {"TotAISP3", 3200.0}}, true, "A");
    graba({{"dia_nif", "33333333P"}, {"TotAISP4", 5000.0}, {"ImpCP", 4000.0}, {"DecCP", 1500.0}}, true, "A");
    graba({{"dia_nif", "44444444A"}, {"TotAISP1", 5000.0}}, true, "A", false);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_pasivo, b347_aln, b347_caja, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, "
                                      "b347_imp4t, b347_impcritc")),
              (QStringList{"A|S|S||4000|0|4000|0|0|0", "A|S|N||3500|3500|0|0|0|0", "A|S|S||3200|0|0|3200|0|0",
                           "A|S|S||5000|0|0|0|5000|0", "A|N|N|S|4000|0|0|0|0|1500"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_nif")),
              (QStringList{"2|11111111H", "4|22222222J", "5|22222222J", "7|33333333P", "8|33333333P"}));
    // The bookkeeping program has no such amounts: the same row gives nothing.
    empieza(QStringLiteral("O"));
    graba({{"dia_nif", "55555555K"}, {"TotAISP2", 4000.0}}, true, "A");
    EXPECT_EQ(filas(1, QStringLiteral("b347_nif")).size(), 5);
}

// A French party: no NIF, its number as the EU VAT number; a Mexican one neither;
// a Spanish one without a numeric postal code gets province 0. A Greek one, under
// either of its codes, resident in "GR" with the prefix "EL".
TEST_P(Graba347, IdentidadPorPais)
{
    graba({{"dia_pais", "FR"}, {"dia_nif", "FR123"}, {"Imp1", 4000.0}}, true, "A");
    graba({{"dia_pais", "MX"}, {"dia_nif", "MX999"}, {"Imp1", 4000.0}}, true, "A");
    graba({{"dia_nif", "33333333P"}, {"dir_cpo", ""}, {"Imp1", 4000.0}}, true, "A");
    graba({{"dia_pais", "GR"}, {"dia_nif", "EL094259216"}, {"Imp1", 4000.0}}, true, "A");
    graba({{"dia_pais", "EL"}, {"dia_nif", "094259217"}, {"Imp1", 4000.0}}, true, "A");
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_nif, b347_cpai, b347_cpro, b347_nifivadec, b347_cpainifivadec")),
              (QStringList{"1||FR|99|FR123|FR", "2||MX|99||", "3|33333333P||0||", "4||GR|99|EL094259216|EL", "5||GR|99|094259217|EL"}));
}

// Cash of an earlier year, once: a key "F" sale of a NIF whose "B" record of the
// year carries cash gets none; a "B" record of the previous year does not count.
TEST_P(Graba347, EfectivoAnterioresYYaDeclarado)
{
    graba({{"efectivo", 7000.0}, {"dia_ejerefect", 2019}, {"dia_cricp", "Z"}}, false, "B", true, true);
    graba({{"Imp1", 5000.0}, {"efectivo", 6500.0}}, false, "F");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, b347_cla, b347_nif, b347_impmet) "
                                      "VALUES (2020, 'O', 1, 50, 'B', '22222222J', 9000)"),
                       modelos());
    graba({{"dia_nif", "22222222J"}, {"Imp1", 5000.0}, {"efectivo", 6500.0}}, false, "F");
    EXPECT_EQ(registros(), (QStringList{"1|B|11111111H|N|0|0|0|0|0|7000||S|0|2019",
                                        "3|F|11111111H|N|5000|5000|0|0|0|0|N||0|2021",
                                        "4|F|22222222J|N|5000|5000|0|0|0|6500|N||0|2021", "50|B|22222222J|||||||9000||||"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Graba347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
