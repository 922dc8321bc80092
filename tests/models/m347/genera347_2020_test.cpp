// The 347 of the 2020 edition on both engines: the two conditions on the journal
// line (EU country, intra-community mark) as truth tables, the countries set to
// 'ES' before the gathering, and small journals whose declared parties are worked
// out by hand (EU lines left out inside the statements, marks merged, cash criterion).

#include "support/diario_prueba.h"
#include "data/edition.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"

#include <QFile>

namespace {

const QDate T1(2020, 2, 1), T2(2020, 5, 1), T3(2020, 8, 1);

class Genera347Edicion2020 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        Edition::establece(Edition(2020));
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 1);
        empresa(1);
        for (const char *nif : {"11111111H", "22222222J", "33333333P", "44444444A", "55555555K", "66666666Q", "77777777B"})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                              "dir_prin, dir_nifrep) VALUES (?, 1, ?, '', '', 'ES', '28001', 'S', '')"),
                               {QLatin1String(nif), QStringLiteral("TERCERO ") + QLatin1String(nif)}, origen());
    }
    void TearDown() override
    {
        Entorno347::TearDown();
        Edition::establece(Edition(2021));
    }
    QString origen() { return db->conn(QStringLiteral("zavoruzadi")); }
    QString diario() { return db->conn(QStringLiteral("qvkex1")); }
    void empresa(int emp)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'O', ?, 1)"),
                           {emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))}, origen());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347, ram_rgd, ram_rgi) VALUES (?, 2020, 1, 'S', 1, 1)"),
                           {emp}, origen());
    }
    // A journal line of the Kex journal: a purchase (472) carries its amount as base,
    // a sale (477) as its VAT base.
    void apunte(int asiento, const QString &cuenta, const QString &nif, double importe, const QDate &fecha, const QVariant &pais,
                const QVariant &intra, const QString &clave = QString())
    {
        const bool compra = cuenta.startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_clop, dia_intra, dia_pais, dia_ctacv, dia_t_dia) "
                                          "VALUES (2020, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?, 0, 0, 21, 1, ?, ?, ?, '70000000', 'N')"),
                           {asiento, ++linea_, cuenta, fecha, nif, compra ? importe : 0.0, compra ? 0.0 : importe, clave, intra, pais},
                           diario());
    }
    // The NIFs of the journal lines that pass a condition (" AND ..." text on alias d).
    QStringList pasan(const QString &condicion)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT d.dia_nif FROM qvkex1.diario d WHERE 1 = 1") + condicion + QStringLiteral(" ORDER BY d.dia_nif"),
                       {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(0).aTexto();
        return r;
    }
    // Rows of a statement: NIF and the amount columns asked.
    QStringList filasDe(const Sentencia &s, const QStringList &columnas)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f{QvaRCom::NuloACadena(rs.campo(QStringLiteral("dia_nif")))};
            for (const QString &c : columnas)
                f << QString::number(QvaRCom::NuloACero(rs.campo(c)).aNumero(), 'f', 2);
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QString consultaEmpresas() { return QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta ORDER BY emp_cod"); }
    int linea_ = 0;
};

TEST_P(Genera347Edicion2020, ListaDePaisesDeLaUnion)
{
    const QStringList &l = Gen347::PaisesUE2020();
    EXPECT_EQ(l.size(), 27);
    EXPECT_EQ(l.first(), QStringLiteral("DE"));
    EXPECT_EQ(l.last(), QStringLiteral("SE"));
    for (const char *dentro : {"GB", "GR", "FR", "HR"})
        EXPECT_TRUE(l.contains(QLatin1String(dentro))) << dentro;
    for (const char *fuera : {"XI", "ES", "EL", "US"})
        EXPECT_FALSE(l.contains(QLatin1String(fuera))) << fuera;
}

// One journal line per case: its NIF names the case; the table says whether the
// sales condition keeps it and whether the purchase exclusion (with and without the
// special-regime key 09) leaves it in.
TEST_P(Genera347Edicion2020, TablasDeVerdadDeLasCondiciones)
{
    struct Caso {
        const char *nif;
        QVariant pais, intra, regimen;
        bool venta, compra, compra09;
    };
    const QVariant nulo;
    const QString v = QStringLiteral("");
    const std::vector<Caso> casos = {
        {"01 X ES", "ES", "X", nulo, false, true, true},
        {"02 O US", "US", "O", nulo, false, true, true},
        {"03 O FR", "FR", "O", nulo, false, true, true},
        {"04 A FR", "FR", "A", "01", false, false, true},
        {"05 E FR", "FR", "E", nulo, false, true, true},
        {"06 M FR", "FR", "M", nulo, false, true, true},
        {"07 H FR", "FR", "H", nulo, false, true, true},
        {"08 T FR", "FR", "T", nulo, false, true, true},
        {"09 S FR", "FR", "S", nulo, false, true, true},
        {"10 _ FR", "FR", v, nulo, true, true, true},
        {"11 null FR", "FR", nulo, nulo, true, true, true},
        {"12 I FR", "FR", "I", "09", true, false, false},
        {"13 N FR", "FR", "N", nulo, true, true, true},
        {"14 E ES", "ES", "E", nulo, true, true, true},
        {"15 E US", "US", "E", nulo, true, true, true},
        {"16 E GB", "GB", "E", nulo, false, true, true},
        {"17 E XI", "XI", "E", nulo, true, true, true},
        {"18 E null", nulo, "E", nulo, true, true, true},
        {"19 A DE", "DE", "A", "09", false, false, false},
        {"20 I DE", "DE", "I", nulo, true, false, true},
        {"21 _ DE", "DE", v, "09", true, true, true},
        {"22 A ES", "ES", "A", "09", true, true, true},
        {"23 I US", "US", "I", "09", true, true, true},
        {"24 A GB", "GB", "A", "09", false, false, false},
        {"25 A XI", "XI", "A", "09", true, true, true},
        {"26 A GR", "GR", "A", nulo, false, false, true},
        {"27 A EL", "EL", "A", nulo, false, false, true},
    };
    QStringList venta, compra, compra09;
    int asiento = 0;
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_intra, "
                                          "dia_clregesp) VALUES (2020, ?, 1, '47700000', '2020-03-01', ?, ?, ?, ?)"),
                           {++asiento, QLatin1String(c.nif), c.pais, c.intra, c.regimen}, diario());
        if (c.venta)
            venta << QLatin1String(c.nif);
        if (c.compra)
            compra << QLatin1String(c.nif);
        if (c.compra09)
            compra09 << QLatin1String(c.nif);
    }
    EXPECT_EQ(pasan(Gen347::FiltroIntracomunitario()), venta);
    EXPECT_EQ(pasan(Gen347::ExclusionComprasUE(false)), compra);
    EXPECT_EQ(pasan(Gen347::ExclusionComprasUE(true)), compra09);
}

// NULL, empty and blank countries of every year read 'ES'; a country given stays.
TEST_P(Genera347Edicion2020, PaisVacioPasaAEspana)
{
    const std::vector<std::pair<QVariant, QString>> casos = {
        {QVariant(), "ES"}, {QStringLiteral(""), "ES"}, {QStringLiteral("  "), "ES"}, {QStringLiteral("FR"), "FR"}, {QStringLiteral("XI"), "XI"}};
    int lin = 0;
    for (const auto &c : casos)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_pais) VALUES (?, 1, ?, '47200000', ?, ?)"),
                           {lin % 2 ? 2019 : 2020, ++lin, QDate(lin % 2 ? 2019 : 2020, 3, 1), c.first}, diario());
    Gen347::AsignaPaisEspana(1);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_pais FROM diario ORDER BY dia_lin"), {}, diario());
    QStringList r, esperado;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.campo(0).aTexto();
    for (const auto &c : casos)
        esperado << c.second;
    EXPECT_EQ(r, esperado);
}

// Purchases and sales worked out by hand:
// - 11111111H, DE: 2000 with no mark + 5000 marked A: only 2000 passes, not declared;
// - 22222222J, ES: 2000 with no mark + 1500 marked N in Q1 and 500 in Q2: one row,
//   Imp1 3500, Imp2 500 (the marks are summed together);
// - 33333333P, sales, IT: 4000 marked M left out, 3100 with no mark in Q3 counted;
// - 44444444A, sales: 4000 marked X (ES) left out, nothing else: not declared;
// - 55555555K, a null country with mark A reads Spain: 3500 declared.
TEST_P(Genera347Edicion2020, DiarioDeKexCalculadoAMano)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "11111111H", 2000, T1, "DE", "");
    apunte(2, "47200000", "11111111H", 5000, T1, "DE", "A");
    apunte(3, "47200000", "22222222J", 2000, T1, "ES", "");
    apunte(4, "47200000", "22222222J", 1500, T1, "ES", "N");
    apunte(5, "47200000", "22222222J", 500, T2, "ES", QVariant());
    apunte(6, "47700000", "33333333P", 4000, T1, "IT", "M");
    apunte(7, "47700000", "33333333P", 3100, T3, "IT", "");
    apunte(8, "47700000", "44444444A", 4000, T1, "ES", "X");
    apunte(9, "47200000", "55555555K", 3500, T2, QVariant(), "A");
    Gen347::ConstruyeFiltros();
    Gen347::AsignaPaisEspana(1);
    EXPECT_EQ(filasDe(Gen347::ConsultaCompras(1, false), {"Imp1", "Imp2", "ImpI1"}),
              (QStringList{"22222222J|3500.00|500.00|0.00", "55555555K|0.00|3500.00|0.00"}));
    EXPECT_EQ(filasDe(Gen347::ConsultaVentas(1), {"Imp1", "Imp3"}), QStringList{"33333333P|0.00|3100.00"});

    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")),
              (QStringList{"A|22222222J|4000", "A|55555555K|3500", "B|33333333P|3100"}));
}

// A company whose only operations are intra-community gets the marker record; a
// company whose journal cannot be read is named in the incident file with the
// error, and the run does not end as a success.
TEST_P(Genera347Edicion2020, SoloIntracomunitariasYEmpresaFallida)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "11111111H", 9000, T1, "FR", "A");
    apunte(2, "47700000", "22222222J", 9000, T1, "GB", "E");
    empresa(2);
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 2);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE diario"), db->conn(QStringLiteral("qvkex2")));
    Guion g;
    g.responde(1);
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod")), QStringList{"999999"});
    EXPECT_TRUE(filas(2, QStringLiteral("b347_cod")).isEmpty());
    QFile f(Gen347::FicheroIncidencias());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    const int i = texto.indexOf(QStringLiteral("\r\n   2      No se han podido leer los datos de la empresa, no se ha generado el modelo\r\n          "));
    ASSERT_GE(i, 0) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("diario"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\nProceso finalizado con errores\r\n"))) << texto.toStdString();
}

// Cash criterion of the Kex journal: a German supplier's documents, one of lines
// marked A (5000 + 1050) and one marked N (4000 + 840): only the N document counts,
// in one row, invoiced and settled 4840.
TEST_P(Genera347Edicion2020, CriterioDeCajaSinLasMarcasIntracomunitarias)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "11111111H", 6050, T1, "DE", "A");
    apunte(2, "47200000", "11111111H", 4840, T2, "DE", "N");
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cricp = 'Z', dia_ven = 54 + dia_asien"), diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, ven_ultimo) "
                                      "VALUES (55, 1, 'P', 2020, 'Z', '2020-06-30', '2020-12-31', 'C'), "
                                      "(56, 1, 'P', 2020, 'Z', '2020-06-30', '2020-12-31', 'C')"),
                       diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                      "des_recari) VALUES (55, 1, 'P', 2020, 21, 5000, 1050, 0), (56, 1, 'P', 2020, 21, 4000, 840, 0)"),
                       diario());
    Gen347::ConstruyeFiltros();
    EXPECT_EQ(filasDe(Gen347::ConsultaCompras(1, false), {"ImpCP", "DecCP"}), QStringList{"11111111H|4840.00|4840.00"});
}

// The accounting program's VAT book, worked out by hand:
// - 11111111H, FR, mark A, key 09: left out; 22222222J, FR, mark A, key 01: 4000 counted;
// - 66666666Q, DE, mark A, cash criterion (key 07): its document 3000 + 630 counted;
// - sales: 33333333P, DE, mark M, left out; 44444444A, US, mark M, 4000 counted;
// - collections for third parties (key 10): 55555555K marked X left out, 77777777B 500.
// From the ledger the countries stay as they are.
TEST_P(Genera347Edicion2020, ContabilidadCalculadaAMano)
{
    arranca(QStringLiteral("C"));
    Edition::establece(Edition(2020));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET apli = 'C'"), origen());
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 1);
    const QString c = db->conn(QStringLiteral("qvcon1"));
    Gen347::AmpliaTablaDiario(1);
    int lin = 0;
    const auto compra = [&](int asiento, const char *nif, double base, double cuota, const QVariant &pais, const char *intra,
                            const char *r1) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia) VALUES (2020, ?, ?, '47200000', '2020-03-01', ?, ?, 1, ?, ?, 0, 21, 1, ?, '', '', ?, 'N')"),
                           {asiento, ++lin, QLatin1String(nif), pais, base, cuota, QLatin1String(r1), QLatin1String(intra)}, c);
    };
    const auto venta = [&](int asiento, const char *nif, double base, const char *pais, const char *intra, const char *r1) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia) "
                                          "VALUES (2020, ?, ?, '47700000', '2020-05-01', ?, ?, 1, ?, 0, 0, 21, 1, 1, ?, '', '', ?, 'N')"),
                           {asiento, ++lin, QLatin1String(nif), QLatin1String(pais), base, QLatin1String(r1), QLatin1String(intra)}, c);
    };
    // The ledger first: a supplier account of 3500 in credits, its line without country.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais, may_347, ndir) VALUES ('40000001', '33333333P', 'ES', 'S', 1)"), c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_cen) "
                                      "VALUES (2020, 99, 99, '40000001', '2020-03-01', 3500, 1)"),
                       c);
    Guion g;
    g.responde(2);   // "Mayor"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"A|33333333P|3500"});
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM diario WHERE dia_pais IS NULL"), c));
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());

    compra(1, "11111111H", 4000, 0, "FR", "A", "09");
    compra(2, "22222222J", 4000, 0, "FR", "A", "01");
    compra(3, "66666666Q", 3000, 630, "DE", "A", "07");
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_ven = 90 WHERE dia_asien = 3"), c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, ven_ultimo) "
                                      "VALUES (90, 1, 'P', 2020, 'Z', '2020-06-30', '2020-06-30', 'C')"),
                       c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                      "des_recari) VALUES (90, 1, 'P', 2020, 21, 3000, 630, 0)"),
                       c);
    venta(4, "33333333P", 4000, "DE", "M", "01");
    venta(5, "44444444A", 4000, "US", "M", "01");
    venta(6, "55555555K", 500, "ES", "X", "10");
    venta(7, "77777777B", 500, "ES", "", "10");
    Gen347::ConstruyeFiltros();
    QStringList compras = filasDe(Gen347::ConsultaComprasContabilidad(1, false, true), {"Imp1", "ImpCP"});
    compras.sort();
    EXPECT_EQ(compras, (QStringList{"22222222J|4000.00|0.00", "66666666Q|0.00|3630.00"}));
    EXPECT_EQ(filasDe(Gen347::ConsultaVentasContabilidad(1, false, true), {"Imp2"}), QStringList{"44444444A|4000.00"});
    EXPECT_EQ(filasDe(Gen347::ConsultaCobrosTerceros(1), {"Imp2"}), QStringList{"77777777B|500.00"});

    Guion g2;
    g2.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    // The parties by name and the country of their journal lines.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_ape1, b347_cpai, b347_imp"), QStringLiteral("mod347"), QStringLiteral("b347_cla, b347_imp")),
              (QStringList{"A|TERCERO 66666666Q|DE|3630", "A|TERCERO 22222222J|FR|4000", "B|TERCERO 44444444A|US|4000",
                           "C|TERCERO 77777777B||500"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera347Edicion2020, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
