#include "bridge/contrapartidas.h"
#include "entorno_puente.h"

namespace {

class Contrapartidas : public ::testing::TestWithParam<Motor> {};

struct Linea {
    int asiento, lin;
    const char *cuenta;
    double debe, haber;
    QVariant contra, ctacv;
};

TEST_P(Contrapartidas, CincoPasadasRellenanContrapartidaYCuentaDeGastoOIngreso)
{
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(2);
    const QList<Linea> lineas{
        // Sale: the 700 line's counterpart 572 is replaced by the customer; the VAT line gets both.
        {1, 1, "43000001", 121, 0, "", ""}, {1, 2, "70000000", 0, 100, "57200000", ""}, {1, 3, "47700021", 0, 21, "", ""},
        // Two customers: only the income account is unambiguous.
        {2, 1, "43000001", 60, 0, "", ""}, {2, 2, "43100001", 61, 0, "", ""}, {2, 3, "70000000", 0, 100, "", ""},
        {2, 4, "47700021", 0, 21, "", ""},
        // Two VAT lines with different counterparts and one customer.
        {3, 1, "43000001", 242, 0, "", ""}, {3, 2, "70000000", 0, 200, "43000001", "70000000"},
        {3, 3, "47700021", 0, 21, "43000001", "70000000"}, {3, 4, "47700010", 0, 21, "4300", "70000000"},
        // Purchase whose VAT line points at another expense account: the booking account wins.
        {4, 1, "60000000", 100, 0, "", ""}, {4, 2, "47200021", 21, 0, "40000001", "62900000"},
        {4, 3, "40000001", 0, 121, "", ""},
        // Purchase with a returns line credited: 600 is the one booking account.
        {5, 1, "60000000", 100, 0, "40000001", ""}, {5, 2, "60600000", 0, 10, "40000001", ""},
        {5, 3, "47200021", 18.9, 0, "40000001", ""}, {5, 4, "40000001", 0, 108.9, "", ""},
        // Null counterpart and income account on the only VAT line count as empty.
        {6, 1, "43000001", 121, 0, "", ""}, {6, 2, "70000000", 0, 100, "43000001", ""},
        {6, 3, "47700021", 0, 21, nulo(), nulo()},
    };
    for (const Linea &l : lineas)
        for (int ejer : {2021, 2020})
            e.inserta(conn, "diario", {{"ejer", ejer}, {"dia_asien", l.asiento}, {"dia_lin", l.lin}, {"dia_cuent", l.cuenta},
                                       {"dia_debe", l.debe}, {"dia_haber", l.haber}, {"dia_contra", l.contra},
                                       {"dia_ctacv", l.ctacv}});
    const QString sql = QStringLiteral("SELECT dia_asien, dia_lin, dia_contra, dia_ctacv FROM diario WHERE ejer = ? "
                                       "ORDER BY dia_asien, dia_lin");
    const auto antes2020 = e.filas(conn, sql, {2020});

    ModComImpConKex::RepasaContrapartidas();
    const QList<QStringList> esperado{
        {"1", "1", "", ""}, {"1", "2", "43000001", ""}, {"1", "3", "43000001", "70000000"},
        {"2", "1", "", ""}, {"2", "2", "", ""}, {"2", "3", "", ""}, {"2", "4", "", "70000000"},
        {"3", "1", "", ""}, {"3", "2", "43000001", "70000000"}, {"3", "3", "43000001", "70000000"},
        {"3", "4", "43000001", "70000000"},
        {"4", "1", "40000001", ""}, {"4", "2", "40000001", "60000000"}, {"4", "3", "", ""},
        {"5", "1", "40000001", ""}, {"5", "2", "40000001", ""}, {"5", "3", "40000001", "60000000"}, {"5", "4", "", ""},
        {"6", "1", "", ""}, {"6", "2", "43000001", ""}, {"6", "3", "43000001", "70000000"},
    };
    EXPECT_EQ(e.filas(conn, sql, {2021}), esperado);
    // Lines of other years are never changed.
    EXPECT_EQ(e.filas(conn, sql, {2020}), antes2020);
    // Repeating it finds nothing more to do.
    ModComImpConKex::RepasaContrapartidas();
    EXPECT_EQ(e.filas(conn, sql, {2021}), esperado);
    EXPECT_EQ(e.guion.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Contrapartidas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
