// What a 347 run reads once a company, on both engines: two accounting companies, each
// with two parties that have a sale, cash collected and a collection on behalf of third
// parties (key C). The split year is read once a company, and whether a party's sales
// row already carries its cash is read from the table once a company, not once a row;
// the rows are those worked out by hand.

#include "support/diario_prueba.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "support/guion.h"

namespace {

class Ejecucion347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        arranca(QStringLiteral("C"));
        for (const char *nif : {"11111111H", "99999999R"})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                              "dir_prin, dir_nifrep) VALUES (?, 1, 'TERCERO', '', '', 'ES', '28001', 'S', '')"),
                               {QLatin1String(nif)}, origen());
        for (int emp : {1, 2}) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m347) VALUES (?, 'C', ?, 1, 'S')"),
                               {emp, QStringLiteral("B0000000%1").arg(emp)}, origen());
            CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
            const QString c = db->conn(QStringLiteral("qvcon%1").arg(emp));
            int asiento = 0;
            for (const char *nif : {"11111111H", "99999999R"}) {
                venta(c, ++asiento, QLatin1String(nif), 5000, 1050, "01");
                venta(c, ++asiento, QLatin1String(nif), 400, 0, "10");
                const QString cuenta = QStringLiteral("430") + QLatin1String(nif).left(5);
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES (?, ?, 'ES')"),
                                   {cuenta, QLatin1String(nif)}, c);
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, "
                                                  "dia_efect, dia_ejerefect, dia_cen) VALUES (2021, ?, ?, ?, '2021-06-10', 7000, 'S', 2021, 1)"),
                                   {++asiento, ++linea_, cuenta}, c);
            }
        }
    }
    QString origen() { return db->conn(QStringLiteral("zavoruzadi")); }
    // A sale of the VAT book: base and VAT, first special-regime key r1.
    void venta(const QString &c, int asiento, const QString &nif, double base, double cuota, const char *r1)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) VALUES (2021, ?, ?, '47700000', '2021-05-01', "
                                          "?, 'ES', 1, ?, ?, 0, 21, 1, 1, ?, '', '', '', 'N', '70000000')"),
                           {asiento, ++linea_, nif, base, cuota, QLatin1String(r1)}, c);
    }
    int linea_ = 0;
};

TEST_P(Ejecucion347, LoDeCadaEmpresaSeLeeUnaVez)
{
    int inicios = 0, efectivos = 0;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.startsWith(QStringLiteral("SELECT emp_alta FROM ")) && s.sql.endsWith(QStringLiteral("empconta WHERE emp_cod = ? AND apli = 'C'")))
            ++inicios;
        if (s.sql.contains(QStringLiteral("FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cla IN ('B', 'C')")))
            ++efectivos;
    });
    Guion g;
    g.responde(1);   // "IVA"
    const bool hecho = Gen347::GeneraModelo347(
        QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta ORDER BY emp_cod"), {}, false);
    ModSQL::ObservaSentencias(antes);
    ASSERT_TRUE(hecho);
    EXPECT_EQ(inicios, 2);
    EXPECT_EQ(efectivos, 2);
    // Each party's sales (6050) carry its cash (7000); its key C row (400) none.
    for (int emp : {1, 2}) {
        SCOPED_TRACE(emp);
        EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_impmet")),
                  (QStringList{"1|B|11111111H|6050|7000", "2|B|99999999R|6050|7000", "3|C|11111111H|400|0", "4|C|99999999R|400|0"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Ejecucion347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
