// The 347 generation from a small Kex journal on both engines: one case per filter
// of the statements (thresholds, also as a sum of many lines, cash collections,
// intra-community flags by country, "CONTADO", no principal address, withholding
// lines and the include-leases option), the rows recorded and their party codes
// worked out by hand, the subsidies closed, the incident file's bytes.

#include "support/planes_directorio.h"
#include "support/diario_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "common/declarante.h"
#include "data/edition.h"
#include "common/rutinas_modelo.h"
#include "models/m347/entorno347.h"
#include "models/m347/fichero347.h"
#include "models/m347/genera347.h"
#include "platform/texto_ansi.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include "support/en_servidor_propio.h"
#include "support/barrido_prueba.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <optional>
#include <vector>

namespace {

class Genera347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 1);
        empresa(1);
        actividad(1, QStringLiteral("S"));
        for (const char *nif : {"11111111H", "22222222J", "33333333P", "88888888Y", "99999999R", "23456789D", "77777777B",
                                "CONTADO1"})
            tercero(QLatin1String(nif), QStringLiteral("ES"), QStringLiteral("28001"));
        tercero(QStringLiteral("44444444A"), QStringLiteral("FR"), QString());
        tercero(QStringLiteral("55555555K"), QStringLiteral("FR"), QString());
        tercero(QStringLiteral("66666666Q"), QStringLiteral("ES"), QStringLiteral("50001"), QStringLiteral("N"));
    }
    QString origen() { return db->conn(QStringLiteral("zavoruzadi")); }
    // Company 1 as the accounting program's, its journal made and widened; its connection.
    QString diarioContable()
    {
        arranca(QStringLiteral("C"));
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET apli = 'C'"), origen());
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), 1);
        Gen347::AmpliaTablaDiario(1);
        return db->conn(QStringLiteral("qvcon1"));
    }
    QString diario() { return db->conn(QStringLiteral("qvkex1")); }
    // Portfolio documents under the cash criterion on connection c: the VALUES of their
    // rows (number, instalment, portfolio, exercise, mark, settled date, centre, account)
    // and of their VAT detail (number, instalment, portfolio, base, quota, surcharge).
    void documentosDeCaja(const QString &c, const char *vencim, const char *detalle)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_cen, "
                                          "ven_cta_08) VALUES ") + QLatin1String(vencim),
                           c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_basei, des_cuotai, des_recari) VALUES ")
                               + QLatin1String(detalle),
                           c);
    }
    void empresa(int emp, const QString &m347 = QString())
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m347) VALUES (?, 'O', ?, 1, ?)"),
                           {emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), m347}, origen());
    }
    void actividad(int emp, const QString &marca)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347, ram_rgd, ram_rgi) VALUES (?, 2021, 1, ?, 1, 1)"),
                           {emp, marca}, origen());
    }
    void tercero(const QString &nif, const QString &pais, const QString &cp, const QString &principal = QStringLiteral("S"))
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                          "dir_prin, dir_nifrep) VALUES (?, 1, ?, '', '', ?, ?, ?, '')"),
                           {nif, QStringLiteral("TERCERO ") + nif, pais, cp, principal}, origen());
    }
    // A journal line of entry `asiento`.
    void apunte(int asiento, const QString &cuenta, const QString &nif, double importe, const QDate &fecha,
                const QString &clave = QString(), const QString &intra = QString(), double haber = 0)
    {
        const bool compra = cuenta.startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_clop, dia_intra, dia_ctacv, dia_t_dia) "
                                          "VALUES (2021, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?, ?, 0, 21, 1, ?, ?, '70000000', 'N')"),
                           {asiento, ++linea_, cuenta, fecha, nif, compra ? importe : 0.0, compra ? 0.0 : importe, haber, clave, intra},
                           diario());
    }
    // A cash collection on the party's customer account, of the year of the operation given
    // (in the journal of connection c, Kex's when not given).
    void cobro(int asiento, const QString &nif, double importe, int ejercicio, const QString &c = QString())
    {
        const QString cuenta = QStringLiteral("430") + nif.left(5);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES (?, ?, 'ES')"), {cuenta, nif},
                           c.isEmpty() ? diario() : c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_efect, "
                                          "dia_ejerefect, dia_cen) VALUES (2021, ?, ?, ?, ?, ?, 'S', ?, 1)"),
                           {asiento, ++linea_, cuenta, QDate(2021, 5, 5), importe, ejercicio}, c.isEmpty() ? diario() : c);
    }
    // A VAT line of the accounting company's book (journal c) of a party of the country:
    // a purchase (account 472, its base) or a sale (477), key "01", no intra-EU mark.
    // With a mark or a first key given (QVariant() for Null), the line carries them.
    void lineaContable(const QString &c, int asiento, const QString &cuenta, const QString &nif, const QString &pais, double base,
                       const QDate &fecha, const QVariant &intra = QStringLiteral(""), const QVariant &clave = QStringLiteral("01"),
                       int apartado = 1)
    {
        const bool compra = cuenta.startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_aptdoiva, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) "
                                          "VALUES (2021, ?, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?, 0, 0, 21, 1, ?, ?, '', '', ?, 'N', '70000000')"),
                           {asiento, ++linea_, cuenta, fecha, nif, pais, compra ? base : 0.0, compra ? 0.0 : base, apartado, clave, intra},
                           c);
    }
    // A line of either program's journal: Kex's (its country from the directory) or the
    // accounting program's VAT book (of the country given).
    void lineaDe(bool contabilidad, int asiento, const char *cuenta, const char *nif, const char *pais, double importe,
                 const QDate &fecha)
    {
        if (contabilidad)
            lineaContable(db->conn(QStringLiteral("qvcon1")), asiento, QLatin1String(cuenta), QLatin1String(nif), QLatin1String(pais),
                          importe, fecha);
        else
            apunte(asiento, QLatin1String(cuenta), QLatin1String(nif), importe, fecha);
    }
    // A run of either program on company 1: its 347 and history cleared, its journal
    // (the accounting program's or Kex's) made and widened; its connection.
    QString deOrigen(bool contabilidad)
    {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), modelos());
        if (contabilidad)
            return diarioContable();
        Gen347::AmpliaTablaDiario(1);
        return diario();
    }
    // The whole run, from the VAT book for the accounting program.
    void generaDe(bool contabilidad)
    {
        Guion g;
        if (contabilidad)
            g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    }
    // Company 1's stored 347 as the AEAT file writes it: its records.
    QStringList registros()
    {
        if (!declarante_)
            direccion(QStringLiteral("B00000001"), QStringLiteral("EMPRESA UNO SL"));
        declarante_ = true;
        Recordset declarante;
        const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(), true, false, false, 1);
        ModSQL::AbreRs(declarante, sd.sql, sd.parametros, Mmain::Valores().ConnOrigen);
        EXPECT_FALSE(declarante.Eof());
        return Gen347::EscribeRegistros347(1, declarante, QStringLiteral("N"), QString());
    }
    // The file's declarant record (r's first): the records it counts (136-144) and their total (145-160).
    static void declarante(const QStringList &r, int declarados, const char *total)
    {
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r[0].mid(135, 9), QStringLiteral("%1").arg(declarados, 9, 10, QLatin1Char('0')));
        EXPECT_EQ(r[0].mid(144, 16), QLatin1String(total));
    }
    QStringList nifs(const Sentencia &s)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString f = QvaRCom::NuloACadena(rs.campo(QStringLiteral("dia_nif")));
            if (ComunI::ExisteCampoRs(QStringLiteral("efectivo"), rs))
                f += QStringLiteral("|") + QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("efectivo"))).aNumero(), 'f', 2);
            r << f;
        }
        return r;
    }
    // A sale of the accounting company's VAT book (journal c): entry and line `asiento`, dated
    // 1 May, key "01", of the entry kind `tipo`.
    void ventaContable(const QString &c, int asiento, const char *nif, double base, const char *tipo = "N")
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) VALUES (2021, ?, ?, '47700000', '2021-05-01', ?, "
                                          "'ES', 1, ?, 0, 0, 21, 1, 1, '01', '', '', '', ?, '70000000')"),
                           {asiento, asiento, QLatin1String(nif), base, QLatin1String(tipo)}, c);
    }
    // A portfolio document of the year under the cash criterion (journal c), of the
    // portfolio given ("C" collections, "P" payments), settled wholly on the date given:
    // its one instalment and its 21 % detail of base and quota.
    void documentoDeCaja(const QString &c, int numero, const QString &cartera, const QDate &liquidado, double base, double cuota)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, "
                                          "ven_ultimo) VALUES (?, 1, ?, 2021, 'Z', ?, ?, 'C')"),
                           {numero, cartera, liquidado, liquidado}, c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                          "des_recari) VALUES (?, 1, ?, 2021, 21, ?, ?, 0)"),
                           {numero, cartera, base, cuota}, c);
    }
    // Every row of a result, its columns by name, numbers as numbers.
    static QStringList contenido(Recordset &rs)
    {
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const QVariant v = rs.campo(i).aVariant();
                bool numero = false;
                const double d = v.toDouble(&numero);
                f << rs.nombreCampo(i).toLower() + QLatin1Char('=')
                         + (v.isNull() ? QString() : numero ? QString::number(d, 'f', 2) : v.toString());
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList contenido(const Sentencia &s)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
        return contenido(rs);
    }
    // Both ordinary sides of company 1 read in one statement: each side's rows and columns
    // as its own statement gives them, in its order.
    void ladosComoSusSentencias(bool arrendamientos)
    {
        Recordset compras, ventas;
        Gen347::LeeLadosContabilidad(1, arrendamientos, false, compras, ventas);
        EXPECT_EQ(contenido(compras), contenido(Gen347::ConsultaComprasContabilidad(1, arrendamientos, true)));
        EXPECT_EQ(contenido(ventas), contenido(Gen347::ConsultaVentasContabilidad(1, false, true)));
    }
    QString consultaEmpresas() { return QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta ORDER BY emp_cod"); }
    QByteArray incidencias()
    {
        QFile f(Gen347::FicheroIncidencias());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A Spanish party's VAT line of the accounting company's book (journal c): a purchase
    // (472, its base and quota) or a sale (477, its base and credit), of the first and
    // second keys given, its cadastral reference and portfolio document (QVariant() for Null).
    void lineaConClaves(const QString &c, int asiento, const char *cuenta, const char *nif, double base, double cuota,
                        const QDate &fecha, const char *r1, const char *r2, const QVariant &ref, const QVariant &ven = QVariant())
    {
        const bool compra = QLatin1String(cuenta).startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_aptdoiva, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia, dia_refcat, "
                                          "dia_ven) VALUES (2021, ?, ?, ?, ?, ?, 'ES', 1, ?, ?, 0, ?, ?, 0, 21, 1, 1, ?, ?, '', '', 'N', ?, ?)"),
                           {asiento, ++linea_, QLatin1String(cuenta), fecha, QLatin1String(nif), compra ? base : 0.0,
                            compra ? cuota : 0.0, compra ? 0.0 : base, compra ? 0.0 : cuota, QLatin1String(r1), QLatin1String(r2), ref,
                            ven},
                           c);
    }
    // Company 1 as the accounting program's, properties REF1 to REF3 in the register, and
    // 23456789D's lease sales of REF1 under first key "11" (1000 + 210 on 10 February,
    // 2000 + 420 on 10 May) and of REF2 under "01" with "12" as second key (2500 + 525 on
    // 20 May); its journal's connection.
    QString arrendamientoEnDosClaves()
    {
        const QString c = diarioContable();
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (ref, situ, dom, cpos, naturaleza) VALUES ('REF1', '1', 'MAYOR', '50001', 'L'), "
                                          "('REF2', '1', 'MENOR', '50002', 'L'), ('REF3', '2', 'ALTA', '50003', 'O')"),
                           origen());
        lineaConClaves(c, 1, "47700000", "23456789D", 1000, 210, QDate(2021, 2, 10), "11", "", QStringLiteral("REF1"));
        lineaConClaves(c, 2, "47700001", "23456789D", 2000, 420, QDate(2021, 5, 10), "11", "", QStringLiteral("REF1"));
        lineaConClaves(c, 3, "47700000", "23456789D", 2500, 525, QDate(2021, 5, 20), "01", "12", QStringLiteral("REF2"));
        return c;
    }
    int linea_ = 0;
    bool declarante_ = false;
};

const QDate T1(2021, 2, 1), T2(2021, 5, 1), T3(2021, 8, 1), T4(2021, 11, 1);

// A party whose other purchases carry two intra-community marks is one row, as in
// the 2020 edition: its lease is declared once and the threshold is the party's.
TEST_P(Genera347, ArrendamientoUnaVezPorTerceroConVariasMarcas)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "11111111H", 2000, T1, "R");
    apunte(2, "47200000", "11111111H", 2000, T2);
    apunte(3, "47200000", "11111111H", 1500, T3, QString(), "N");
    // 2000 + 1500: above the threshold only together.
    apunte(4, "47200000", "22222222J", 2000, T2);
    apunte(5, "47200000", "22222222J", 1500, T3, QString(), "N");
    // A French party's 349 purchases ("A") stay out; its own purchases and lease count.
    apunte(6, "47200000", "44444444A", 5000, T1, QString(), "A");
    apunte(7, "47200000", "44444444A", 1000, T2);
    apunte(8, "47200000", "44444444A", 2500, T4, "R");
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_cpai, b347_aln, b347_imp, b347_imp1t, b347_imp2t, "
                                      "b347_imp3t, b347_imp4t")),
              (QStringList{"1|A|11111111H||S|2000|2000|0|0|0", "2|A|11111111H||N|3500|0|2000|1500|0",
                           "3|A|22222222J||N|3500|0|2000|1500|0", "4|A||FR|S|2500|0|0|0|2500",
                           "5|A||FR|N|1000|0|1000|0|0"}));
}

TEST_P(Genera347, FiltrosDeLasCompras)
{
    Gen347::AmpliaTablaDiario(1);
    // Exactly 3005.06 summed from three lines is not above the threshold; 3005.07 is, and so is -3005.07.
    apunte(1, "47200000", "11111111H", 1000, T1);
    apunte(2, "47200000", "11111111H", 1000, T2);
    apunte(3, "47200000", "11111111H", 1005.06, T3);
    apunte(4, "47200000", "22222222J", 3005.07, T2);
    apunte(5, "47200000", "33333333P", -3005.07, T4);
    // A French party's lines with intra flag "A" are left to the 349 rows inside the statement; with none it is declared.
    apunte(6, "47200000", "44444444A", 5000, T1, QString(), "A");
    apunte(7, "47200000", "55555555K", 4000, T1);
    // Cash sales, a party without its principal address.
    apunte(8, "47200000", "CONTADO1", 9000, T1);
    apunte(9, "47200000", "66666666Q", 9000, T1);
    // A lease whose entry holds a withholding line counts only with the option.
    apunte(10, "47200000", "77777777B", 4000, T1, "R");
    apunte(10, "47510000", "", 760, T1);
    EXPECT_EQ(nifs(Gen347::ConsultaCompras(1, false)), (QStringList{"22222222J", "33333333P", "55555555K"}));
    EXPECT_EQ(nifs(Gen347::ConsultaCompras(1, true)), (QStringList{"22222222J", "33333333P", "55555555K", "77777777B"}));
    // An ordinary purchase in an entry with a 4751 line never counts.
    apunte(11, "47200000", "88888888Y", 9000, T1);
    apunte(11, "47510000", "", 900, T1);
    EXPECT_EQ(nifs(Gen347::ConsultaCompras(1, true)).size(), 4);
}

// Lines without an entry number have no withholding line in their entry, beside
// withholding lines without one too; an entry with a withholding line still keeps
// its purchase or sale out.
TEST_P(Genera347, ApuntesSinNumeroDeAsiento)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(90, "47200000", "22222222J", 4000, T1);
    apunte(91, "47510000", "", 600, T1);
    apunte(92, "47700000", "99999999R", 4000, T1);
    apunte(93, "47300000", "", 100, T1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_asien = NULL WHERE dia_asien BETWEEN 90 AND 93"), diario());
    apunte(3, "47200000", "33333333P", 4000, T2);
    apunte(3, "47510000", "", 600, T2);
    apunte(4, "47200000", "55555555K", 4000, T2);
    apunte(5, "47700000", "23456789D", 4000, T2);
    apunte(5, "47300000", "", 100, T2);
    apunte(6, "47700000", "88888888Y", 4000, T2);
    EXPECT_EQ(nifs(Gen347::ConsultaCompras(1, false)), (QStringList{"22222222J", "55555555K"}));
    EXPECT_EQ(nifs(Gen347::ConsultaVentas(1)), (QStringList{"88888888Y|0.00", "99999999R|0.00"}));
}

TEST_P(Genera347, FiltrosDeLasVentasYCobros)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47700000", "99999999R", 10000, T1);
    cobro(2, "99999999R", 6000.01, 2021);
    apunte(3, "47700000", "23456789D", 4000, T1);
    cobro(4, "23456789D", 6000, 2021);
    // A sale with a withholding line in its entry; one whose counterpart is 740.
    apunte(5, "47700000", "22222222J", 9000, T1);
    apunte(5, "47300000", "", 100, T1);
    apunte(6, "47700000", "33333333P", 9000, T1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_ctacv = '74000000' WHERE dia_asien = 6"), diario());
    EXPECT_EQ(nifs(Gen347::ConsultaVentas(1)), (QStringList{"23456789D|0.00", "99999999R|6000.01"}));
    // Cash collections of earlier years' operations: above 6000 only.
    cobro(7, "11111111H", 6000.01, 2020);
    cobro(8, "88888888Y", 6000, 2019);
    EXPECT_EQ(nifs(Gen347::ConsultaEfectivoAnteriores(1)), QStringList{"11111111H|6000.01"});
}

// The whole company: the records written per kind, their party codes in the order
// of the gatherings, the subsidies book closed, the history row.
TEST_P(Genera347, RegistrosDeLaEmpresa)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "22222222J", 3005.07, T2);
    apunte(2, "47200000", "55555555K", 4000, T1);
    apunte(3, "47200000", "88888888Y", 5000, T3, "I");   // reverse charge only
    apunte(4, "47700000", "99999999R", 10000, T1);
    cobro(5, "99999999R", 6000.01, 2021);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO libsub (ejer, nif, tipo, fecha, importe, ram_cod) VALUES "
                                      "('2021', '11111111H', 'C', '2021-04-10', 3005.07, 1), "
                                      "('2021', '22222222J', 'V', '2021-04-10', 3005.06, 1)"),
                       diario());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_cpai, b347_cpro, b347_nifivadec, b347_imp, b347_imp1t, "
                                      "b347_imp2t, b347_imp3t, b347_pasivo, b347_impmet, b347_subven, list, b347_rev, cif")),
              (QStringList{"1|A|22222222J||28||3005.07|0|3005.07|0|N|0|N|G|G|B00000001",
                           "2|A||FR|99|55555555K|4000|4000|0|0|N|0|N|G|G|B00000001",
                           "4|A|88888888Y||28||5000|0|0|5000|S|0|N|G|G|B00000001",
                           "5|B|99999999R||28||10000|10000|0|0|N|6000.01|N|G|G|B00000001",
                           "6|A|11111111H||28||3005.07|0|3005.07|0||0|S|G|G|B00000001"}));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT nif, feccie FROM libsub ORDER BY nif"), {}, diario());
    QStringList cierres;
    for (; !rs.Eof(); rs.MoveNext())
        cierres << rs.campo(0).aTexto() + QLatin1Char('|')
                   + (rs.campo(1).esFecha() ? rs.campo(1).fecha().toString(Qt::ISODate) : QvaRCom::NuloACadena(rs.campo(1)).left(10));
    EXPECT_EQ(cierres, (QStringList{"11111111H|2021-12-31", "22222222J|2021-01-01"}));
    EXPECT_EQ(historia(), QStringList{"GEN1"});
}

// Cash criterion: the party's documents of the year, and the part of them settled
// (or at their limit date) this year, make one record with the mark and no quarters;
// it takes the next party code, so the first party's code 1 is skipped.
TEST_P(Genera347, CriterioDeCaja)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "22222222J", 4840, T1);
    apunte(2, "47200000", "22222222J", 1210, T3);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cricp = 'Z', dia_ven = 54 + dia_asien"), diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, ven_ultimo) "
                                      "VALUES (55, 1, 'P', 2021, 'Z', '2021-06-30', '2021-12-31', 'C'), "
                                      "(56, 1, 'P', 2021, 'Z', '2022-01-15', '2022-02-01', 'C')"),
                       diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                      "des_recari) VALUES (55, 1, 'P', 2021, 21, 4000, 840, 0), (56, 1, 'P', 2021, 21, 1000, 210, 0)"),
                       diario());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_caja, b347_imp, b347_imp1t, b347_imp3t, b347_impcritc")),
              QStringList{"2|A|S|6050|0|0|4840"});
}

// The cash-criterion lines are matched to their document by exercise and VAT rate:
// document 70 has a 21% and a 10% detail, the party's line is at 21%, so the whole
// document is invoiced (6050 + 2200) but only the 21% detail is settled (6050); a line
// at 10% whose document has only a 21% detail, or one pointing at a document of
// another exercise, finds no document and gives the party nothing.
TEST_P(Genera347, CriterioDeCajaPorTipoDeIva)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "33333333P", 5000, T1);
    apunte(2, "47200000", "88888888Y", 4000, T2);
    apunte(3, "47200000", "99999999R", 4000, T2);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cricp = 'Z', dia_ven = 69 + dia_asien"), diario());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_iva = 10 WHERE dia_asien = 2"), diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, ven_ultimo) "
                                      "VALUES (70, 1, 'P', 2021, 'Z', '2021-06-30', '2021-12-31', 'C'), "
                                      "(71, 1, 'P', 2021, 'Z', '2021-06-30', '2021-12-31', 'C'), "
                                      "(72, 1, 'P', 2020, 'Z', '2021-06-30', '2021-12-31', 'C')"),
                       diario());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                      "des_recari) VALUES (70, 1, 'P', 2021, 21, 5000, 1050, 0), (70, 1, 'P', 2021, 10, 2000, 200, 0), "
                                      "(71, 1, 'P', 2021, 21, 4000, 840, 0), (72, 1, 'P', 2020, 21, 4000, 840, 0)"),
                       diario());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_caja, b347_imp, b347_impcritc")),
              QStringList{"2|A|33333333P|S|8250|6050"});
}

// Cash-criterion amounts settled this year for documents of 2020: only for a party
// declared last year under the key with at least 3005.06 (exactly that counts).
TEST_P(Genera347, CriterioDeCajaDeAnosAnteriores)
{
    Gen347::AmpliaTablaDiario(1);
    for (const char *nif : {"22222222J", "33333333P"}) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES (?, ?, 'ES')"),
                           {QStringLiteral("400") + QLatin1String(nif).left(5), QLatin1String(nif)}, diario());
    }
    documentosDeCaja(diario(),
                     "(7, 1, 'P', 2020, 'Z', '2021-03-10', 1, '40022222'), (8, 1, 'P', 2020, 'Z', '2021-03-10', 1, '40033333')",
                     "(7, 1, 'P', 1000, 210, 0.005), (8, 1, 'P', 500, 105, 0)");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, b347_cla, b347_nif, b347_imp) VALUES "
                                      "(2020, 'O', 1, 1, 'A', '22222222J', 3005.06), (2020, 'O', 1, 2, 'A', '22222222J', 4000), "
                                      "(2020, 'O', 1, 3, 'A', '33333333P', 3005.05)"),
                       modelos());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_caja, b347_imp, b347_impcritc")) .filter(QStringLiteral("|S|")),
              QStringList{"2|A|22222222J|S|0|1210.01"});
}

// The accounting program's documents of 2020 of both sides settled this year under the
// cash criterion: a supplier's (portfolio "P") counts for a party declared last year
// under key A, a customer's ("C") for one declared under B; a customer's document of a
// party declared last year under A only counts for none.
TEST_P(Genera347, ContabilidadCriterioDeCajaDeAnosAnterioresDeAmbosLados)
{
    const QString c = diarioContable();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES ('40000001', '11111111H', 'ES'), "
                                      "('43000001', '22222222J', 'ES'), ('43000002', '33333333P', 'ES')"),
                       c);
    documentosDeCaja(c,
                     "(7, 1, 'P', 2020, 'Z', '2021-03-10', 1, '40000001'), (8, 1, 'C', 2020, 'Z', '2021-05-10', 1, '43000001'), "
                     "(9, 1, 'C', 2020, 'Z', '2021-05-10', 1, '43000002')",
                     "(7, 1, 'P', 1000, 210, 0), (8, 1, 'C', 2000, 420, 0), (9, 1, 'C', 500, 105, 0)");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, b347_cla, b347_nif, b347_imp) VALUES "
                                      "(2020, 'C', 1, 1, 'A', '11111111H', 4000), (2020, 'C', 1, 2, 'B', '22222222J', 5000), "
                                      "(2020, 'C', 1, 3, 'A', '33333333P', 5000)"),
                       modelos());
    generaDe(true);
    // 1000 + 210 and 2000 + 420.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_caja, b347_imp, b347_impcritc"),
                    QStringLiteral("(SELECT * FROM mod347 WHERE ano = 2021) t"), QStringLiteral("b347_cla")),
              (QStringList{"A|11111111H|S|0|1210", "B|22222222J|S|0|2420"}));
}

// Lease lines by cadastral reference: two invoices of one property summed, a
// reference "SINRC..." kept empty, an invoice whose entry holds a 473 line left out; a
// second tenant of the same property has its own record with its own line only.
TEST_P(Genera347, ArrendamientosPorReferenciaCatastral)
{
    Gen347::AmpliaTablaDiario(1);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (ref, situ, dom, cpos, naturaleza) VALUES "
                                      "('REF1', '1', 'MAYOR', '50001', 'L'), ('sinrc-001', '4', 'OTRA', '50002', 'O')"),
                       origen());
    apunte(1, "47700000", "99999999R", 2000, T1, "R");
    apunte(2, "47700000", "99999999R", 2000, T2, "R");
    apunte(3, "47700000", "99999999R", 1500, T3, "R");
    apunte(4, "47700000", "99999999R", 900, T4, "R");
    apunte(4, "47300000", "", 171, T4, "N");
    apunte(5, "47700000", "88888888Y", 3100, T2, "R");
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_refcat = 'REF1' WHERE dia_asien IN (1, 2, 4, 5) AND dia_nif <> ''"), diario());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_refcat = 'sinrc-001' WHERE dia_asien = 3"), diario());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    // The lease record of the statement takes the entry with a 473 line of key "N". The
    // parties come in the order of their NIFs.
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_imp")),
              (QStringList{"1|B|88888888Y|S|3100", "2|B|99999999R|S|6400"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347arr_cod, b347arr_impa, b347arr_refa, b347arr_situa, b347arr_doma, b347arr_codpos, "
                                      "b347arr_naturaleza"),
                    QStringLiteral("mod347arr"), QStringLiteral("b347_cod, b347arr_cod")),
              (QStringList{"1|1|3100|REF1|1|MAYOR|50001|L", "2|1|4000|REF1|1|MAYOR|50001|L", "2|2|1500||4|OTRA|50002|O"}));
}

// A bookkeeping company's activity lines and its own line start in one column, for
// companies of 1, 2, 3 and 4 digits: the number right-aligned under "Empresa".
TEST_P(Genera347, LineasDeUnaEmpresaEnUnaColumna)
{
    for (const int emp : {7, 13, 123, 1234}) {
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347, ram_rgd, ram_rgi) VALUES (?, 2021, 2, 'N', 1, 1)"),
                           {emp}, origen());
        parte(emp, 1, "A", "22222222J", 4000);
    }
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET bloqueo = 'S' WHERE emp <> 1"), modelos());
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    const QByteArray actividad = "      La actividad 2 no tiene marcada la obligaci\xF3n de generar el modelo, no se incluyen datos de la misma";
    const QByteArray bloqueada = "      La empresa esta bloqueada no se ha generado el modelo\r\n";
    const QByteArray esperado = "\r\n\r\n   7" + actividad + "\r\n   7" + bloqueada
                              + "\r\n\r\n  13" + actividad + "\r\n  13" + bloqueada
                              + "\r\n\r\n 123" + actividad + "\r\n 123" + bloqueada
                              + "\r\n\r\n1234" + actividad + "\r\n1234" + bloqueada
                              + "\r\nProceso finalizado correctamente\r\n";
    const QByteArray leido = incidencias();
    const qsizetype desde = leido.indexOf("-------     -------------\r\n");
    ASSERT_GE(desde, 0);
    EXPECT_EQ(leido.mid(desde + 27).toStdString(), esperado.toStdString());
}

// Incidents: a company without a journal gets its marker; a locked one, one whose
// activities do not file the 347 and one whose gathering fails each get their line;
// the failed one keeps no half statement and the run does not end as a success.
TEST_P(Genera347, FicheroDeIncidencias)
{
    empresa(2);
    actividad(2, QStringLiteral("S"));
    empresa(3);
    actividad(3, QStringLiteral("N"));
    empresa(4);
    actividad(4, QStringLiteral("S"));
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 4);
    // Company 4's journal cannot be read: its statements fail.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE diario"), db->conn(QStringLiteral("qvkex4")));
    parte(2, 1, "A", "22222222J", 4000);
    // Company 10, locked too: its number ends in the same column as company 2's.
    empresa(10);
    actividad(10, QStringLiteral("S"));
    parte(10, 1, "A", "22222222J", 4000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET bloqueo = 'S' WHERE emp IN (2, 10)"), modelos());
    Guion g;
    g.responde(1);
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    const QByteArray cabecera = QByteArray(13, ' ') + QByteArray(37, '-') + QByteArray(25, ' ') + "\r\n" + QByteArray(13, ' ')
                              + "GENERACI\xD3N DEL MODELO 347" + QByteArray(25, ' ') + "\r\n" + QByteArray(13, ' ') + QByteArray(37, '-')
                              + QByteArray(25, ' ') + "\r\n\r\nEmpresa     Observaciones\r\n-------     -------------\r\n";
    const QByteArray esperado = cabecera
        + "\r\n   2      La empresa esta bloqueada no se ha generado el modelo\r\n"
          "\r\n\r\n   3      La empresa no tiene marcada la obligaci\xF3n de generar este modelo (revise las actividades)"
          "\r\n   4      No se han podido leer los datos de la empresa, no se ha generado el modelo\r\n"
          "\r\n  10      La empresa esta bloqueada no se ha generado el modelo\r\n"
          "\r\nProceso finalizado con errores\r\n";
    EXPECT_EQ(incidencias(), esperado);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif")), QStringList{"999999||"});
    EXPECT_EQ(filas(2, QStringLiteral("b347_nif, bloqueo")), QStringList{"22222222J|S"});
    EXPECT_TRUE(filas(4, QStringLiteral("b347_cod")).isEmpty());
    EXPECT_EQ(historia(), QStringList{"GEN1"});
}

// A company whose reads before its transaction fail (its return's table is away for
// it) is named in the incident file and the run does not end "correctamente"; the
// companies before and after it are generated.
TEST_P(Genera347, UnaEmpresaCuyasLecturasFallanSeNombra)
{
    for (int emp = 2; emp <= 3; ++emp) {
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), emp);
    }
    // Another connection's change of the tables (not a statement that can be prepared).
    const QString otroNombre = QStringLiteral("kardo-prueba-347-fuera");
    OtroPuesto otro(modelos(), otroNombre);
    const auto cambia = [&](const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(otroNombre, false));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    };
    int fase = 0;
    const ModSQL::ObservadorSentencias anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &x) {
        if (!x.sql.contains(QStringLiteral("FROM ramas WHERE ejer = ? And ram_emp = ?")) || x.parametros.size() < 2)
            return;
        const qint64 emp = x.parametros.at(1).toLongLong();
        if (emp == 2 && fase == 0) {
            fase = 1;
            cambia(QStringLiteral("ALTER TABLE mod347 RENAME TO mod347_fuera"));
        } else if (emp == 3 && fase == 1) {
            fase = 2;
            cambia(QStringLiteral("ALTER TABLE mod347_fuera RENAME TO mod347"));
        }
    });
    Guion g;
    g.respondeError(RespuestaErrorSql::Continuar);
    EXPECT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    ModSQL::ObservaSentencias(anterior);
    EXPECT_EQ(fase, 2);
    EXPECT_EQ(g.errores(), 1);
    const QByteArray inc = incidencias();
    EXPECT_TRUE(inc.contains("\r\n   2      No se han podido leer los datos de la empresa, no se ha generado el modelo\r\n")) << inc.toStdString();
    EXPECT_TRUE(inc.endsWith("\r\nProceso finalizado con errores\r\n")) << inc.toStdString();
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod")), QStringList{"999999"});
    EXPECT_TRUE(filas(2, QStringLiteral("b347_cod")).isEmpty());
    EXPECT_EQ(filas(3, QStringLiteral("b347_cod")), QStringList{"999999"});
}

// The accounting company's journal held by another program in an open write transaction
// (SQLite): the run waits for it once (the engine's wait, 30 s), not at each statement of
// the journal's upgrade, and names the company with its journal in use, in the words of
// the other models, with no window; nothing is stored.
TEST_P(Genera347, UnDiarioEnUsoSeEsperaUnaVezYSeNombra)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "un diario de SQLite en uso";
    const QString c = deOrigen(true);
    lineaContable(c, 1, QStringLiteral("47700000"), QStringLiteral("11111111H"), QStringLiteral("ES"), 5000, T1);
    OtroPuesto otro(c, QStringLiteral("kardo-prueba-diario-en-uso"));
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("BEGIN EXCLUSIVE"))) << otro.error().toStdString();
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE diario SET dia_lin = dia_lin"))) << otro.error().toStdString();
    Guion g;
    g.responde(1);   // "IVA"
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    const qint64 ms = reloj.elapsed();
    otro.ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_LT(ms, 45000);
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(filas(1, QStringLiteral("b347_cod")).isEmpty());
    const QByteArray inc = incidencias();
    EXPECT_TRUE(inc.contains("\r\n   1      No se ha generado el modelo, la empresa queda como estaba. El diario de la empresa "
                             "(qvcon1) est\xe1 en uso: otro programa o puesto tiene en ella cambios sin terminar. Vuelva a "
                             "intentarlo cuando termine.\r\n"))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains("No se han podido leer los datos")) << inc.toStdString();
}

// Parties the gathering cannot declare: lines above the threshold without NIF, or
// with a NIF that has no principal directory entry, are named in the incident file
// (each side on its own); a small one is not; a declared party is recorded as ever.
TEST_P(Genera347, PartesSinNifOSinDireccionEnLasIncidencias)
{
    apunte(1, QStringLiteral("47200000"), QStringLiteral("22222222J"), 4000, T1);
    apunte(2, QStringLiteral("47200000"), QString(), 2000, T1);
    apunte(3, QStringLiteral("47200000"), QString(), 1500, T2);   // 3500 without NIF
    apunte(4, QStringLiteral("47700000"), QStringLiteral("12121212X"), 5000, T3);
    apunte(6, QStringLiteral("47700000"), QStringLiteral("13131313Y"), 1000, T4);   // below the threshold
    Guion g;
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"A|22222222J|4000"});
    const QByteArray texto = incidencias();
    EXPECT_TRUE(texto.contains("\r\n\r\n   1      Compras de 3.500,00 sin NIF del tercero: no se declaran.\r\n"
                               "\r\n   1      Ventas de 5.000,00 del NIF 12121212X, que no tiene direcci\xF3n principal en el "
                               "directorio: no se declaran.\r\n"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("13131313Y"));
    EXPECT_TRUE(texto.contains("Proceso finalizado correctamente"));
}

// Journal preparation: a journal with one of the two columns gets the other; the
// cash marks reach only lines of the fiscal year whose referred entry holds a cash
// line, and keep a line already marked with its year.
TEST_P(Genera347, PreparacionDelDiario)
{
    // A journal as the sibling program creates it, that has one of the two columns.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE diario"), diario());
    EsquemaHermanos::CreaTabla(diario(), EsquemaHermanos::TablasDiario().first());
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE diario ADD COLUMN dia_arrendln VARCHAR(1)"), diario());
    Gen347::AmpliaTablaDiario(1);
    EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("qvkex1.diario"), QStringLiteral("dia_ejerefect"), modelos()));
    const auto linea = [&](int asiento, int lin, const QDate &fecha, const QVariant &efect, const QVariant &ejerefect, int numasto) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_efect, dia_ejerefect, dia_numasto, "
                                          "dia_ejerasto) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {fecha.year(), asiento, lin, fecha, efect, ejerefect, numasto, fecha.year()}, diario());
    };
    linea(1, 1, T1, QStringLiteral("S"), 2021, 0);           // the cash line of entry 1
    linea(2, 1, T2, QVariant(), 0, 1);                        // refers to it: marked
    linea(3, 1, T2, QStringLiteral("S"), 2019, 1);           // already marked: kept
    linea(4, 1, T2, QStringLiteral(""), 2019, 1);            // empty mark: set with the year
    linea(5, 1, T2, QVariant(), QVariant(), 7);              // refers to no cash entry
    linea(1, 1, QDate(2022, 1, 10), QStringLiteral("S"), 2022, 0);
    linea(6, 1, QDate(2022, 2, 1), QVariant(), 0, 1);         // another year: not stamped
    Gen347::MarcaAsientosEfectivo(1);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_efect, dia_ejerefect FROM diario WHERE dia_asien > 1 ORDER BY dia_asien"), {},
                   diario());
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QString::number(rs.campo(0).entero()) + QvaRCom::NuloACadena(rs.campo(1))
                 + QString::number(QvaRCom::NuloACero(rs.campo(2)).entero());
    EXPECT_EQ(r, (QStringList{"2S2021", "3S2019", "4S2021", "50", "60"}));

    // The only cash entry is of the year before: the year's lines that refer to it are
    // marked all the same; a journal without cash lines is left as it was.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), diario());
    linea(1, 1, QDate(2020, 12, 20), QStringLiteral("S"), 2020, 0);
    linea(2, 1, T1, QVariant(), 0, 1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_ejerasto = 2020 WHERE dia_asien = 2"), diario());
    linea(3, 1, T1, QVariant(), 0, 7);
    Gen347::MarcaAsientosEfectivo(1);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_efect, dia_ejerefect FROM diario WHERE dia_asien > 1 ORDER BY dia_asien"), {},
                   diario());
    r.clear();
    for (; !rs.Eof(); rs.MoveNext())
        r << QString::number(rs.campo(0).entero()) + QvaRCom::NuloACadena(rs.campo(1))
                 + QString::number(QvaRCom::NuloACero(rs.campo(2)).entero());
    EXPECT_EQ(r, (QStringList{"2S2021", "30"}));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_efect = NULL, dia_ejerefect = 0"), diario());
    Gen347::MarcaAsientosEfectivo(1);
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT dia_asien FROM diario WHERE dia_efect IS NOT NULL OR dia_ejerefect <> 0"),
                                        diario()));
}

// Replacing stored statements: "Si a &Todo" asks once and replaces every later
// one; "&No" at the third company leaves it and the rest as they were and ends the
// run without its closing line.
TEST_P(Genera347, PreguntasAlRegenerar)
{
    for (int emp = 2; emp <= 4; ++emp) {
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
    }
    const auto guardadas = [&] {
        for (int emp = 1; emp <= 4; ++emp)
            parte(emp, 7, "B", "22222222J", 4000);
    };
    const auto codigos = [&] {
        QStringList r;
        for (int emp = 1; emp <= 4; ++emp)
            r << filas(emp, QStringLiteral("b347_cod")).join(QLatin1Char(','));
        return r;
    };
    guardadas();
    {
        Guion g;
        g.responde(4);
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        int preguntas = 0;
        for (const Mostrado &m : g.mostrados())
            preguntas += m.botones.size() > 1 ? 1 : 0;
        EXPECT_EQ(preguntas, 1);
        EXPECT_TRUE(g.contiene(QStringLiteral("Generando empresa: 1")));
    }
    EXPECT_EQ(codigos(), (QStringList{"999999", "999999", "999999", "999999"}));

    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
    guardadas();
    Guion g;
    g.responde(1).responde(1).responde(2);
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(codigos(), (QStringList{"999999", "999999", "7", "7"}));
    EXPECT_FALSE(incidencias().contains("Proceso finalizado correctamente"));
}

// A NIF that the journal holds in capitals and in lower case, the directory in capitals
// only, is one party: a customer of 2,420.00 and 1,210.00 is declared with 3,630.00 (the
// two lines apart stay under the threshold), a supplier of 2,000.00 and 1,500.00 with
// 3,500.00; their cash collections on an account in lower case counted. Kex and the
// accounting program's VAT book alike.
TEST_P(Genera347, UnNifEnMayusculasYMinusculasEsUnTercero)
{
    tercero(QStringLiteral("12345678Z"), QStringLiteral("ES"), QStringLiteral("50001"));
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        if (contabilidad) {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), modelos());
            const QString c = diarioContable();
            ventaContable(c, 1, "12345678Z", 2420);
            ventaContable(c, 2, "12345678z", 1210);
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, "
                                              "dia_cen, dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, "
                                              "dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia) VALUES "
                                              "(2021, 3, 3, '47200000', '2021-05-01', '11111111H', 'ES', 1, 2000, 0, 0, 21, 1, 1, '01', '', '', '', 'N'), "
                                              "(2021, 4, 4, '47200000', '2021-05-01', '11111111h', 'ES', 1, 1500, 0, 0, 21, 1, 1, '01', '', '', '', 'N')"),
                               c);
        } else {
            Gen347::AmpliaTablaDiario(1);
            apunte(1, "47700000", "12345678Z", 2420, T1);
            apunte(2, "47700000", "12345678z", 1210, T2);
            apunte(3, "47200000", "11111111H", 2000, T1);
            apunte(4, "47200000", "11111111h", 1500, T3);
            cobro(5, "12345678z", 6500, 2021);
        }
        Guion g;
        if (contabilidad)
            g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_impmet"),
                        QStringLiteral("mod347"), QStringLiteral("b347_cla, b347_nif")),
                  contabilidad ? (QStringList{"A|11111111H|3500|0|3500|0|0", "B|12345678Z|3630|0|3630|0|0"})
                               : (QStringList{"A|11111111H|3500|2000|0|1500|0", "B|12345678Z|3630|2420|1210|0|6500"}));
    }
}

// A party whose principal entry the directory holds in lower case only, and one with a
// principal entry in each case (the one in capitals taken: one row, not two): each
// declared once with its sums, named from its entry. Kex and the accounting program's
// VAT book alike; the directory is searched by its key.
TEST_P(Genera347, LaFichaDelTerceroEnCualquierCasoPorLaClave)
{
    tercero(QStringLiteral("x1234567l"), QStringLiteral("ES"), QStringLiteral("50001"));
    tercero(QStringLiteral("y1234567x"), QStringLiteral("ES"), QStringLiteral("50001"));
    tercero(QStringLiteral("Y1234567X"), QStringLiteral("ES"), QStringLiteral("50001"));
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), modelos());
        if (contabilidad) {
            const QString c = diarioContable();
            ventaContable(c, 1, "X1234567L", 5000);
            ventaContable(c, 2, "y1234567X", 4000);
            lineaContable(c, 3, QStringLiteral("47200000"), QStringLiteral("x1234567L"), QStringLiteral("ES"), 3500, T2);
        } else {
            Gen347::AmpliaTablaDiario(1);
            apunte(1, "47700000", "X1234567L", 5000, T1);
            apunte(2, "47700000", "y1234567X", 4000, T2);
            apunte(3, "47200000", "x1234567L", 3500, T2);
        }
        Guion g;
        if (contabilidad)
            g.responde(1);   // "IVA"
        PlanesDirectorio planes(*db);
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_ape1, b347_imp"), QStringLiteral("mod347"),
                        QStringLiteral("b347_cla, UPPER(b347_nif)"))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  "A|x1234567l|TERCERO x1234567l|3500 B|x1234567l|TERCERO x1234567l|5000 B|Y1234567X|TERCERO Y1234567X|4000");
        EXPECT_GT(planes.lecturas(), 0);
        EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
    }
}

// An EU party typed with and without the prefix of its country (both forms in the
// directory) is one party: its halves summed before the threshold, so sales of
// 2000 + 1500 (each below it) are declared as 3500, and purchases of 3100 + 400 as
// 3500, not 3100. A party of another country with the same number stays apart.
TEST_P(Genera347, UnOperadorUeConYSinPrefijoEsUnTercero)
{
    tercero(QStringLiteral("FR40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("DE40303265045"), QStringLiteral("DE"), QString());
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47700000", "FR40303265045", 2000, T1);
    apunte(2, "47700000", "40303265045", 1500, T2);
    apunte(3, "47200000", "fr40303265045", 3100, T1);
    apunte(4, "47200000", "40303265045", 400, T3);
    apunte(5, "47700000", "DE40303265045", 1000, T4);
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_cpai, b347_cpainifivadec, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t"),
                    QStringLiteral("mod347"), QStringLiteral("b347_cla")),
              (QStringList{"A|FR|FR|3500|3100|0|400|0", "B|FR|FR|3500|2000|1500|0|0"}));
    // The number as the directory holds it.
    for (const QString &nif : filas(1, QStringLiteral("b347_nifivadec"), QStringLiteral("mod347"), QStringLiteral("b347_cla")))
        EXPECT_TRUE(nif == QLatin1String("FR40303265045") || nif == QLatin1String("40303265045")) << nif.toStdString();
}

// The accounting program's VAT book as Kex: an EU party typed with and without the
// prefix of its country (both forms in the directory) is one party, its halves summed
// before the threshold: sales of 2000 + 1500 declared as 3500, purchases of 3100 +
// 400 as 3500, not 3100; the DE party of the same number (1000) stays apart. The file's
// declarant record counts the two records (one per key) and totals 7000.
TEST_P(Genera347, ContabilidadUnOperadorUeConYSinPrefijoEsUnTercero)
{
    tercero(QStringLiteral("FR40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("DE40303265045"), QStringLiteral("DE"), QString());
    const QString c = diarioContable();
    lineaContable(c, 1, QStringLiteral("47700000"), QStringLiteral("FR40303265045"), QStringLiteral("FR"), 2000, T1);
    lineaContable(c, 2, QStringLiteral("47700000"), QStringLiteral("40303265045"), QStringLiteral("FR"), 1500, T2);
    lineaContable(c, 3, QStringLiteral("47200000"), QStringLiteral("fr40303265045"), QStringLiteral("FR"), 3100, T1);
    lineaContable(c, 4, QStringLiteral("47200000"), QStringLiteral("40303265045"), QStringLiteral("FR"), 400, T3);
    lineaContable(c, 5, QStringLiteral("47700000"), QStringLiteral("DE40303265045"), QStringLiteral("DE"), 1000, T4);
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_cpai, b347_cpainifivadec, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t"),
                    QStringLiteral("mod347"), QStringLiteral("b347_cla")),
              (QStringList{"A|FR|FR|3500|3100|0|400|0", "B|FR|FR|3500|2000|1500|0|0"}));
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 3);
    declarante(r, 2, " 000000000700000");
    // Each record the number without its prefix at 266-280 and the country at 264-265.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(r[i].mid(263, 17), QStringLiteral("FR40303265045    ")) << r[i].toStdString();
}

// Greece in the accounting program's VAT book, typed under either of its codes. One
// operator's lines "EL123456789" under GR and "123456789" under EL are one party: sales
// of 2000 + 1500 (each below the threshold) declared as 3500, purchases of 4000 + 3260
// as one record of 7260. A party typed under EL alone (4000) is an EU party too. Each is
// stored resident in GR with the prefix EL, and the file writes 79-80 "GR", 264-265
// "EL", 266-280 the number without prefix and 18-26 blank; the declarant record counts
// the three records and totals 14760.
TEST_P(Genera347, ContabilidadGreciaComoEloComoGr)
{
    tercero(QStringLiteral("123456789"), QStringLiteral("GR"), QString());
    tercero(QStringLiteral("094259216"), QStringLiteral("EL"), QString());
    const QString c = diarioContable();
    lineaContable(c, 1, QStringLiteral("47700000"), QStringLiteral("EL123456789"), QStringLiteral("GR"), 2000, T1);
    lineaContable(c, 2, QStringLiteral("47700000"), QStringLiteral("123456789"), QStringLiteral("EL"), 1500, T2);
    lineaContable(c, 3, QStringLiteral("47200000"), QStringLiteral("EL123456789"), QStringLiteral("GR"), 4000, T1);
    lineaContable(c, 4, QStringLiteral("47200000"), QStringLiteral("123456789"), QStringLiteral("EL"), 3260, T3);
    lineaContable(c, 5, QStringLiteral("47700000"), QStringLiteral("094259216"), QStringLiteral("EL"), 4000, T4);
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_cpai, b347_cpainifivadec, b347_nifivadec, b347_imp, b347_imp1t, "
                                      "b347_imp2t, b347_imp3t, b347_imp4t"),
                    QStringLiteral("mod347"), QStringLiteral("b347_cla, b347_nifivadec")),
              (QStringList{"A||GR|EL|123456789|7260|4000|0|3260|0", "B||GR|EL|094259216|4000|0|0|0|4000",
                           "B||GR|EL|123456789|3500|2000|1500|0|0"}));
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 4);
    declarante(r, 3, " 000000001476000");
    QStringList numeros;
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(r[i].toStdString());
        EXPECT_EQ(r[i].mid(17, 9), QString(9, QLatin1Char(' ')));
        EXPECT_EQ(r[i].mid(78, 2), QStringLiteral("GR"));
        EXPECT_EQ(r[i].mid(263, 2), QStringLiteral("EL"));
        numeros << r[i].mid(265, 15);
    }
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("094259216      "), QStringLiteral("123456789      "),
                                    QStringLiteral("123456789      ")}));
}

// Journals in the sibling programs' own shape (none of the columns the journal upgrade
// adds), Kex's and the accounting program's: each upgraded before the statements read
// it, no SQL-error window. The sale of 5000 is declared by both: the accounting line has
// no special-regime key (a column of the upgrade, Null), read as the 303 reads it.
TEST_P(Genera347, DiarioSinActualizarSeActualizaAntesDeLeerlo)
{
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        const int emp = contabilidad ? 3 : 2;
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
        if (contabilidad) {
            arranca(QStringLiteral("C"));
            ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET apli = 'C'"), origen());
        }
        const QChar apli = contabilidad ? QLatin1Char('C') : QLatin1Char('O');
        EsquemaHermanos::CreaDiario(modelos(), apli, emp);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_intra, dia_t_dia, dia_ctacv) VALUES "
                                          "(2021, 1, 1, '47700000', '2021-05-01', '11111111H', 'ES', 1, 5000, 0, 0, 21, 1, '', 'N', "
                                          "'70000000')"),
                           db->conn(EsquemaHermanos::CatalogoDiario(apli, emp)));
        Guion g;
        if (contabilidad)
            g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp"), QStringLiteral("mod347"), QStringLiteral("b347_cla")),
                  QStringList{QStringLiteral("1|B|11111111H|5000")});
    }
}

// A line typed without the prefix of its country while the directory holds only the
// prefixed form, or the reverse, finds its party's entry: declared with the entry's
// number and name, its halves of both forms summed, and not named among the parties
// without entry. Greece's entry under "GR" is found from "EL" and from no prefix.
// Kex and the accounting program's VAT book alike.
TEST_P(Genera347, LaFichaDelDirectorioConYSinPrefijo)
{
    struct Caso {
        const char *ficha, *pais;
        std::vector<std::pair<const char *, double>> lineas;
        const char *registro;   // b347_cpai|b347_nifivadec|b347_ape1|b347_imp, or none
    };
    const std::vector<Caso> casos{
        {"FR11111111111", "FR", {{"11111111111", 2000}, {"FR11111111111", 1500}}, "FR|FR11111111111|TERCERO FR11111111111|3500"},
        {"22222222222", "IT", {{"IT22222222222", 4000}}, "IT|22222222222|TERCERO 22222222222|4000"},
        {"it33333333333", "IT", {{"33333333333", 3100}}, "IT|it33333333333|TERCERO it33333333333|3100"},
        {"EL094014250", "GR", {{"094014250", 3500}}, "GR|EL094014250|TERCERO EL094014250|3500"},
        {"094014251", "GR", {{"EL094014251", 2000}, {"gr094014251", 2000}}, "GR|094014251|TERCERO 094014251|4000"},
    };
    for (const Caso &k : casos)
        tercero(QLatin1String(k.ficha), QLatin1String(k.pais), QString());
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        deOrigen(contabilidad);
        int asiento = 0;
        QStringList esperado;
        for (const Caso &k : casos) {
            for (const auto &[nif, importe] : k.lineas)
                lineaDe(contabilidad, ++asiento, "47700000", nif, k.pais, importe, T2);
            esperado << QStringLiteral("B|") + QLatin1String(k.registro);
        }
        esperado.sort();
        generaDe(contabilidad);
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_cpai, b347_nifivadec, b347_ape1, b347_imp"), QStringLiteral("mod347"),
                        QStringLiteral("b347_cla, b347_cpai, b347_nifivadec")),
                  esperado);
        EXPECT_FALSE(incidencias().contains("no se declaran")) << incidencias().toStdString();
    }
}

// Cash received from an EU party whose customer accounts carry its number with and
// without the prefix: the halves summed before the 6000 of the cash amount. FR (only
// the prefixed form in the directory): 4000 + 2500 declared as 6500; DE (both forms
// in the directory, sales under both): 3000 + 3500 as 6500; IT: 3000 + 3000 is not
// above 6000. Kex and the accounting program's VAT book alike.
TEST_P(Genera347, EfectivoDeUnOperadorUeConYSinPrefijo)
{
    tercero(QStringLiteral("FR40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("DE123456789"), QStringLiteral("DE"), QString());
    tercero(QStringLiteral("123456789"), QStringLiteral("DE"), QString());
    tercero(QStringLiteral("IT01234567890"), QStringLiteral("IT"), QString());
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        const QString c = deOrigen(contabilidad);
        lineaDe(contabilidad, 1, "47700000", "FR40303265045", "FR", 5000, T1);
        lineaDe(contabilidad, 2, "47700000", "DE123456789", "DE", 2000, T1);
        lineaDe(contabilidad, 3, "47700000", "123456789", "DE", 2000, T2);
        lineaDe(contabilidad, 4, "47700000", "IT01234567890", "IT", 4000, T1);
        int asiento = 10;
        for (const auto &[nif, importe] : std::vector<std::pair<const char *, double>>{{"FR40303265045", 4000},
                                                                                        {"40303265045", 2500},
                                                                                        {"DE123456789", 3000},
                                                                                        {"123456789", 3500},
                                                                                        {"IT01234567890", 3000},
                                                                                        {"01234567890", 3000}})
            cobro(++asiento, QLatin1String(nif), importe, 2021, c);
        generaDe(contabilidad);
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_cpai, b347_imp, b347_imp1t, b347_imp2t, b347_impmet"), QStringLiteral("mod347"),
                        QStringLiteral("b347_cla, b347_cpai")),
                  (QStringList{"B|DE|4000|2000|2000|6500", "B|FR|5000|5000|0|6500", "B|IT|4000|4000|0|0"}));
    }
}

// The accounting program: key C collections above 300.51 in absolute value, the
// ledger source by party account, and a company whose rows were all refused gets
// its marker.
TEST_P(Genera347, ContabilidadCobrosPorTercerosYMayor)
{
    const QString c = diarioContable();
    const auto linea = [&](int asiento, const char *cuenta, const char *nif, double basei, double debe, double haber,
                           const char *regimen, const char *intra) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_debe, dia_haber, dia_clregesp, dia_intra, dia_t_dia) "
                                          "VALUES (2021, ?, 1, ?, '2021-03-01', ?, 'ES', 1, ?, ?, ?, ?, ?, 'N')"),
                           {asiento, QLatin1String(cuenta), QLatin1String(nif), basei, debe, haber, QLatin1String(regimen),
                            QLatin1String(intra)},
                           c);
    };
    linea(1, "47700000", "11111111H", 300.51, 0, 0, "10", "");
    linea(2, "47700000", "22222222J", -300.52, 0, 0, "10", "");
    EXPECT_EQ(nifs(Gen347::ConsultaCobrosTerceros(1)), QStringList{"22222222J|0.00"});

    // Ledger: a supplier account of 3005.07 in credits, a customer one of exactly 3005.06 in debits.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais, may_347, ndir) VALUES "
                                      "('40000001', '33333333P', 'ES', 'S', 1), ('43000001', '99999999R', 'ES', 'S', 1)"),
                       c);
    linea(3, "40000001", "", 0, 0, 3005.07, "", "");
    linea(4, "43000001", "", 0, 3005.06, 0, "", "");
    EXPECT_EQ(nifs(Gen347::ConsultaMayor(1, true)), QStringList{"33333333P|0.00"});
    EXPECT_TRUE(nifs(Gen347::ConsultaMayor(1, false)).isEmpty());
    Guion g;
    g.responde(2);   // "Mayor"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp")), QStringList{"1|A|33333333P|3005.07"});

    // From the VAT book every row here is refused (intra-community, EU country): the marker.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_cen, dia_basef, "
                                      "dia_tiva, dia_intra, dia_t_dia, dia_clregesp, dia_pais) VALUES (2021, 9, 1, '47200000', '2021-03-01', '44444444A', 1, "
                                      "9000, 1, 'I', 'N', '01', 'FR')"),
                       c);
    Guion g2;
    g2.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod")), QStringList{"999999"});
}

// An accounting company from its VAT book, read by its special-regime keys: an ordinary
// purchase of 3025; one of 6050 without a first key (ordinary, as the 303 reads it);
// a lease in an entry with a 4751 withholding line (only with the include-leases
// option); a reverse charge (base only, its own code after the skipped one); a travel
// agency's purchase (key G); a cash-criterion sale (key "07") matched by document,
// exercise and rate, ahead of the others; an ordinary sale over two quarters; a
// collection on behalf of third parties (key "10") only under key C.
TEST_P(Genera347, ContabilidadDesdeElLibroDeIva)
{
    const QString c = diarioContable();
    int lin = 0;
    const auto compra = [&](int asiento, const char *cuenta, const char *nif, double base, double cuota, const QDate &fecha,
                            const QVariant &r1, const char *r2, const char *intra) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia) VALUES (2021, ?, ?, ?, ?, ?, 'ES', 1, ?, ?, 0, 21, 1, ?, ?, '', ?, 'N')"),
                           {asiento, ++lin, QLatin1String(cuenta), fecha, QLatin1String(nif), base, cuota, r1, QLatin1String(r2),
                            QLatin1String(intra)},
                           c);
    };
    const auto venta = [&](int asiento, const char *nif, double base, double cuota, const QDate &fecha, const char *r1, int ven) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ven) "
                                          "VALUES (2021, ?, ?, '47700000', ?, ?, 'ES', 1, ?, ?, 0, 21, 1, 1, ?, '', '', '', 'N', ?)"),
                           {asiento, ++lin, fecha, QLatin1String(nif), base, cuota, QLatin1String(r1), ven}, c);
    };
    compra(1, "47200000", "11111111H", 2500, 525, T1, QStringLiteral("01"), "", "");
    compra(2, "47200000", "22222222J", 5000, 1050, T1, QVariant(), "", "");
    compra(3, "47200000", "33333333P", 3000, 630, T2, QStringLiteral("01"), "12", "");
    compra(3, "47510000", "", 0, 0, T2, QStringLiteral("01"), "", "");
    compra(4, "47200000", "99999999R", 3100, 651, T1, QStringLiteral("01"), "", "I");
    compra(5, "47200000", "88888888Y", 4000, 0, T2, QStringLiteral("05"), "01", "");
    venta(6, "11111111H", 3000, 630, T2, "07", 80);
    venta(7, "23456789D", 2000, 420, T1, "01", 0);
    venta(8, "23456789D", 500, 105, T3, "01", 0);
    venta(9, "77777777B", 5000, 0, T1, "10", 0);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, ven_ultimo) "
                                      "VALUES (80, 1, 'C', 2021, 'Z', '2021-06-30', '2021-06-30', 'C')"),
                       c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                      "des_recari) VALUES (80, 1, 'C', 2021, 21, 3000, 630, 0), (80, 1, 'C', 2021, 10, 100, 10, 0)"),
                       c);

    EXPECT_EQ(nifs(Gen347::ConsultaComprasContabilidad(1, false, true)), (QStringList{"11111111H", "22222222J", "99999999R"}));
    EXPECT_EQ(nifs(Gen347::ConsultaComprasContabilidad(1, true, true)),
              (QStringList{"11111111H", "22222222J", "33333333P", "99999999R"}));
    EXPECT_EQ(nifs(Gen347::ConsultaComprasContabilidad(1, false, false)), QStringList{"88888888Y"});
    EXPECT_EQ(nifs(Gen347::ConsultaVentasContabilidad(1, false, true)), (QStringList{"11111111H|0.00", "23456789D|0.00"}));
    EXPECT_TRUE(nifs(Gen347::ConsultaVentasContabilidad(1, false, false)).isEmpty());
    // Both ordinary sides read in one statement: each side's rows and columns as its own
    // statement gives them, in its order.
    for (const bool arrendamientos : {false, true}) {
        EXPECT_EQ(contenido(Gen347::ConsultaComprasContabilidad(1, arrendamientos, true)).size(), arrendamientos ? 4 : 3);
        ladosComoSusSentencias(arrendamientos);
    }

    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_pasivo, b347_caja, b347_imp, b347_imp1t, b347_imp2t, "
                                      "b347_imp3t, b347_impcritc")),
              (QStringList{"1|A|11111111H|N||3025|3025|0|0|0", "2|A|22222222J|N||6050|6050|0|0|0", "4|A|99999999R|S||3100|3100|0|0|0",
                           "5|G|88888888Y|N||4000|0|4000|0|0", "7|B|11111111H|N|S|3740|0|0|0|3630",
                           "8|B|23456789D|N||3025|2420|0|605|0", "9|C|77777777B|N||5000|5000|0|0|0"}));
}

// An accounting company whose only sales are a lease of business premises (first key
// "11") and a travel agency's sale (first key "05"): both recorded by the whole run,
// the agency's under key F after the lease.
TEST_P(Genera347, ContabilidadSoloArrendamientoYAgenciaEnVentas)
{
    const QString c = diarioContable();
    const auto venta = [&](int asiento, const char *nif, double base, const char *r1) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia) "
                                          "VALUES (2021, ?, 1, '47700000', '2021-02-01', ?, 'ES', 1, ?, 0, 0, 21, 1, 1, ?, '', '', '', 'N')"),
                           {asiento, QLatin1String(nif), base, QLatin1String(r1)}, c);
    };
    venta(1, "23456789D", 5000, "11");
    venta(2, "11111111H", 4000, "05");
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t")),
              (QStringList{"1|B|23456789D|S|5000|5000|0|0|0", "2|F|11111111H|N|4000|4000|0|0|0"}));
}

// A company whose one lease or cash-criterion line is on one side only, beside an
// ordinary sale (11111111H, 5000 in the second quarter): the gathering of both sides
// gives each side's rows as its own statement does, and the run records them. A lease
// purchase (second key "12") is a lease record of base and quota; an invoice under the
// cash criterion (first key "07"), its document's 21 % detail collected or paid in the
// year, is a record with the mark, no quarters and the invoiced and settled amounts,
// after its party's first number (unused: the party has no other record); with a
// lease key beside "07" it is also a lease's.
TEST_P(Genera347, ContabilidadUnaParteDeArrendamientoOCajaEnUnLado)
{
    const QString c = diarioContable();
    struct Caso {
        const char *nombre, *cuenta, *nif, *r1, *r2;
        int documento;   // 0: none
        QStringList filas;
    };
    const QList<Caso> casos{
        {"arrendamiento de compra", "47200000", "22222222J", "01", "12", 0,
         {"1|A|22222222J|S||4840|0|4840|0|0|0", "2|B|11111111H|N||5000|0|5000|0|0|0"}},
        {"arrendamiento de venta", "47700000", "23456789D", "11", "", 0,
         {"1|B|11111111H|N||5000|0|5000|0|0|0", "2|B|23456789D|S||4840|0|4840|0|0|0"}},
        {"compra en criterio de caja", "47200000", "22222222J", "07", "", 90,
         {"2|A|22222222J|N|S|4840|0|0|0|0|4840", "3|B|11111111H|N||5000|0|5000|0|0|0"}},
        {"venta en criterio de caja", "47700000", "23456789D", "07", "", 80,
         {"2|B|23456789D|N|S|4840|0|0|0|0|4840", "3|B|11111111H|N||5000|0|5000|0|0|0"}},
        {"arrendamiento de venta en criterio de caja", "47700000", "23456789D", "07", "11", 81,
         {"2|B|23456789D|S|S|4840|0|0|0|0|4840", "3|B|11111111H|N||5000|0|5000|0|0|0"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char *t : {"diario", "vencim", "vencimdes"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), c);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        ventaContable(c, 1, "11111111H", 5000);
        const bool compra = QLatin1String(k.cuenta).startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_aptdoiva, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia, dia_ven) "
                                          "VALUES (2021, 2, 2, ?, '2021-05-10', ?, 'ES', 1, ?, ?, 0, ?, ?, 0, 21, 1, 1, ?, ?, '', '', 'N', ?)"),
                           {QLatin1String(k.cuenta), QLatin1String(k.nif), compra ? 4000.0 : 0.0, compra ? 840.0 : 0.0,
                            compra ? 0.0 : 4000.0, compra ? 0.0 : 840.0, QLatin1String(k.r1), QLatin1String(k.r2),
                            k.documento ? QVariant(k.documento) : QVariant()},
                           c);
        if (k.documento)
            documentoDeCaja(c, k.documento, compra ? QStringLiteral("P") : QStringLiteral("C"), QDate(2021, 6, 30), 4000, 840);
        ladosComoSusSentencias(false);
        Guion g;
        g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_caja, b347_imp, b347_imp1t, b347_imp2t, "
                                          "b347_imp3t, b347_imp4t, b347_impcritc")),
                  k.filas);
    }
}

// Cash-criterion lines whose keys or documents set the year's invoiced total apart from
// the total settled in the year: a document settled next year, and a line with a second
// key "08" (the settled total leaves it out), on either side, alone or beside a line of
// the same document (each document one 21 % detail, settled wholly on its date).
TEST_P(Genera347, ContabilidadCriterioDeCajaFacturadoYLiquidado)
{
    const QString c = diarioContable();
    struct Linea {
        const char *r2;
        double base, cuota;
        int documento;
    };
    struct Documento {
        int numero;
        QDate liquidado;
        double base, cuota;
    };
    struct Caso {
        const char *nombre, *cuenta;
        QList<Linea> lineas;
        QList<Documento> documentos;
        QString fila;   // b347_cla, b347_caja, b347_imp, b347_impcritc
    };
    const QDate junio(2021, 6, 30), siguiente(2022, 1, 15);
    const QList<Caso> casos{
        // 4000 + 840 invoiced and settled; the 08 line's document is the same one, once.
        {"compra con una línea de clave 08 del mismo documento", "47200000",
         {{"", 4000, 840, 90}, {"08", 1000, 210, 90}}, {{90, junio, 4000, 840}}, "A|S|4840|4840"},
        // Invoiced 4840 + 1210; settled in the year only document 80.
        {"venta con un documento liquidado el año siguiente", "47700000",
         {{"", 4000, 840, 80}, {"", 1000, 210, 81}}, {{80, junio, 4000, 840}, {81, siguiente, 1000, 210}}, "B|S|6050|4840"},
        // Invoiced 4840; nothing of it settled under the key.
        {"venta de clave 08", "47700000", {{"08", 4000, 840, 80}}, {{80, junio, 4000, 840}}, "B|S|4840|0"},
        // Invoiced only document 91 (the 08 line's is not), settled nothing in the year.
        {"compra de clave 08 y otra liquidada el año siguiente", "47200000",
         {{"08", 1000, 210, 90}, {"", 4000, 840, 91}}, {{90, junio, 1000, 210}, {91, siguiente, 4000, 840}}, "A|S|4840|0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char *t : {"diario", "vencim", "vencimdes"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), c);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        int asiento = 0;
        for (const Linea &l : k.lineas)
            lineaConClaves(c, ++asiento, k.cuenta, "23456789D", l.base, l.cuota, QDate(2021, 5, 10), "07", l.r2, QVariant(), l.documento);
        const QString cartera = QLatin1String(k.cuenta).startsWith(QLatin1String("472")) ? QStringLiteral("P") : QStringLiteral("C");
        for (const Documento &d : k.documentos)
            documentoDeCaja(c, d.numero, cartera, d.liquidado, d.base, d.cuota);
        ladosComoSusSentencias(false);
        Guion g;
        g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_caja, b347_imp, b347_impcritc")), QStringList{k.fila});
    }
}

// A company with more lease lines than the gathering takes by their row numbers (on
// SQLite) reads them from the journal again: 600 lease purchases of 10 (second key "12")
// of one party are one lease record of 6000 in the second quarter.
TEST_P(Genera347, ContabilidadMuchasLineasDeArrendamiento)
{
    const QString c = diarioContable();
    ModSQL::Transaccion t({c});
    for (int i = 1; i <= 600; ++i)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia) VALUES (2021, ?, 1, '47200000', '2021-05-10', '22222222J', "
                                          "'ES', 1, 10, 0, 0, 21, 1, '01', '12', '', '', 'N')"),
                           {i}, c);
    t.confirma();
    ladosComoSusSentencias(false);
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t")),
              QStringList{"1|A|22222222J|S|6000|0|6000|0|0"});
}

// An accounting company whose lease and cash-criterion lines of a party are spread over
// entries, accounts, quarters and documents: each record takes all of them, each
// property line all those of its cadastral reference, and a line whose entry has a 473
// line counts for nothing even beside one it is otherwise like.
// - 22222222J, lease purchases (second key "12") on 47200000 (2000 + 420, first quarter)
//   and 47200001 (1500 + 315, fourth): record 1, 4235, 2420 and 1815;
// - 11111111H, sales under the cash criterion with a lease key ("07", "11"), both of
//   REF3, documents 80 (1000 + 210) and 81 (2000 + 420 on 47700001), both settled in the
//   year at 21 %: record 3 (2 unused: the party has no other record), invoiced and
//   settled 3630, its property line 3630;
// - 23456789D, lease sales: REF1 on 47700000 (1000 + 210, first quarter; the same again
//   in entry 6, which has a 473 line) and 47700001 (2000 + 420, second), REF2 (500 + 105,
//   second), all of first key "11": record 4, 4235, 1210 and 3025; its property lines
//   REF1 3630 and REF2 605.
TEST_P(Genera347, ContabilidadArrendamientosYCajaRepartidosEnApuntesYCuentas)
{
    const QString c = diarioContable();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (ref, situ, dom, cpos, naturaleza) VALUES ('REF1', '1', 'MAYOR', '50001', 'L'), "
                                      "('REF2', '1', 'MENOR', '50002', 'L'), ('REF3', '2', 'ALTA', '50003', 'O')"),
                       origen());
    const auto linea = [&](int asiento, const char *cuenta, const char *nif, double base, double cuota, const QDate &fecha,
                           const char *r1, const char *r2, const QVariant &ref, const QVariant &ven) {
        lineaConClaves(c, asiento, cuenta, nif, base, cuota, fecha, r1, r2, ref, ven);
    };
    const QVariant sin;
    linea(1, "47200000", "22222222J", 2000, 420, QDate(2021, 2, 10), "01", "12", sin, sin);
    linea(2, "47200001", "22222222J", 1500, 315, QDate(2021, 11, 10), "01", "12", sin, sin);
    linea(3, "47700000", "11111111H", 1000, 210, QDate(2021, 3, 10), "07", "11", QStringLiteral("REF3"), 80);
    linea(4, "47700001", "11111111H", 2000, 420, QDate(2021, 6, 10), "07", "11", QStringLiteral("REF3"), 81);
    linea(5, "47700000", "23456789D", 1000, 210, QDate(2021, 2, 10), "11", "", QStringLiteral("REF1"), sin);
    linea(6, "47700000", "23456789D", 1000, 210, QDate(2021, 2, 10), "11", "", QStringLiteral("REF1"), sin);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_cen, dia_t_dia) "
                                      "VALUES (2021, 6, 99, '47300000', '2021-02-10', 1, 'N')"),
                       c);
    linea(7, "47700001", "23456789D", 2000, 420, QDate(2021, 5, 10), "11", "", QStringLiteral("REF1"), sin);
    linea(8, "47700000", "23456789D", 500, 105, QDate(2021, 5, 20), "11", "", QStringLiteral("REF2"), sin);
    documentoDeCaja(c, 80, QStringLiteral("C"), QDate(2021, 4, 30), 1000, 210);
    documentoDeCaja(c, 81, QStringLiteral("C"), QDate(2021, 7, 31), 2000, 420);
    ladosComoSusSentencias(false);
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_aln, b347_caja, b347_imp, b347_imp1t, b347_imp2t, "
                                      "b347_imp3t, b347_imp4t, b347_impcritc")),
              (QStringList{"1|A|22222222J|S||4235|2420|0|0|1815|0", "3|B|11111111H|S|S|3630|0|0|0|0|3630",
                           "4|B|23456789D|S||4235|1210|3025|0|0|0"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347arr_cod, b347arr_impa, b347arr_refa, b347arr_doma, b347arr_codpos"),
                    QStringLiteral("mod347arr"), QStringLiteral("b347_cod, b347arr_cod")),
              (QStringList{"3|1|3630|REF3|ALTA|50003", "4|1|3630|REF1|MAYOR|50001", "4|2|605|REF2|MENOR|50002"}));
}

// A party's lease sales under two first keys are two lease records, and each of its
// properties is declared once: 23456789D leases REF1 under key "11" (1000 + 210 in the
// first quarter, 2000 + 420 in the second: 3630) and REF2 under key "01" with "12" as
// second key (2500 + 525, second quarter: 3025). The records are 3630 (1210, 2420) and
// 3025 (second quarter), codes 1 and 2 in the statement's order; the property lines
// REF1 3630 and REF2 3025, numbered 1 and 2 under the first record. The file counts two
// properties of 6655, as much as its two lease records.
TEST_P(Genera347, ContabilidadInmueblesDeUnaParteConDosClavesUnaVezCadaUno)
{
    arrendamientoEnDosClaves();
    generaDe(true);
    QStringList arrendamientos = filas(1, QStringLiteral("b347_cla, b347_nif, b347_aln, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, "
                                                         "b347_imp4t"));
    arrendamientos.sort();
    EXPECT_EQ(arrendamientos, (QStringList{"B|23456789D|S|3025|0|3025|0|0", "B|23456789D|S|3630|1210|2420|0|0"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod")), (QStringList{"1", "2"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347arr_cod, b347arr_impa, b347arr_refa, b347arr_doma"),
                    QStringLiteral("mod347arr"), QStringLiteral("b347_cod, b347arr_cod")),
              (QStringList{"1|B|1|3630|REF1|MAYOR", "1|B|2|3025|REF2|MENOR"}));
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 5);
    declarante(r, 2, " 000000000665500");
    EXPECT_EQ(r[0].mid(160, 9), QStringLiteral("000000002"));
    EXPECT_EQ(r[0].mid(169, 16), QStringLiteral(" 000000000665500"));
}

// The same party's leases of both kinds, its ordinary ones under two first keys as
// above and one under the cash criterion ("07", "11": REF3, document 80 of 3000 + 630
// settled in April). Each ordinary lease row carries the party's cash-criterion sums,
// so the rows give four records: the lease of 3025 or 3630 and a cash-criterion lease
// invoiced and settled 3630, each. The ordinary properties (REF1 3630, REF2 3025) go
// once under the first lease record, REF3 (3630) once under the first cash-criterion
// one; the file counts three properties of 10285.
TEST_P(Genera347, ContabilidadInmueblesDeUnaParteDeCadaClaseUnaVez)
{
    const QString c = arrendamientoEnDosClaves();
    lineaConClaves(c, 4, "47700000", "23456789D", 3000, 630, QDate(2021, 3, 10), "07", "11", QStringLiteral("REF3"), 80);
    documentoDeCaja(c, 80, QStringLiteral("C"), QDate(2021, 4, 30), 3000, 630);
    generaDe(true);
    QStringList registros347 = filas(1, QStringLiteral("b347_cla, b347_aln, b347_caja, b347_imp, b347_imp1t, b347_imp2t, b347_impcritc"));
    registros347.sort();
    EXPECT_EQ(registros347, (QStringList{"B|S|S|3630|0|0|3630", "B|S|S|3630|0|0|3630", "B|S||3025|0|3025|0", "B|S||3630|1210|2420|0"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_caja")), (QStringList{"1|", "2|S", "3|", "4|S"}));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347arr_cod, b347arr_impa, b347arr_refa"), QStringLiteral("mod347arr"),
                    QStringLiteral("b347_cod, b347arr_cod")),
              (QStringList{"1|1|3630|REF1", "1|2|3025|REF2", "2|1|3630|REF3"}));
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[0].mid(160, 9), QStringLiteral("000000003"));
    EXPECT_EQ(r[0].mid(169, 16), QStringLiteral(" 000000001028500"));
}

// The cash collected from an accounting company's customers beside its sales: this
// year's and last year's operations summed per party, shown only above 6000; older
// operations and a split year leave it at 0.
TEST_P(Genera347, ContabilidadCobrosEnEfectivoDeLasVentas)
{
    const QString c = diarioContable();
    int asiento = 0;
    for (const char *nif : {"11111111H", "23456789D", "99999999R"})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia) "
                                          "VALUES (2021, ?, 1, '47700000', '2021-02-01', ?, 'ES', 1, 5000, 1050, 0, 21, 1, 1, '01', '', '', "
                                          "'', 'N')"),
                           {++asiento, QLatin1String(nif)}, c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES ('43000001', '11111111H', 'ES'), "
                                      "('43000002', '23456789D', 'ES'), ('43000003', '99999999R', 'ES')"),
                       c);
    const auto cobro = [&](const char *cuenta, double importe, int ejercicio) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_efect, "
                                          "dia_ejerefect, dia_cen) VALUES (2021, ?, 1, ?, '2021-05-05', ?, 'S', ?, 1)"),
                           {++asiento, QLatin1String(cuenta), importe, ejercicio}, c);
    };
    cobro("43000001", 4000, 2021);
    cobro("43000001", 2000.01, 2020);
    cobro("43000002", 6000, 2021);
    cobro("43000003", 7000, 2019);
    EXPECT_EQ(nifs(Gen347::ConsultaVentasContabilidad(1, false, true)),
              (QStringList{"11111111H|6000.01", "23456789D|0.00", "99999999R|0.00"}));
    EXPECT_EQ(nifs(Gen347::ConsultaVentasContabilidad(1, true, true)),
              (QStringList{"11111111H|0.00", "23456789D|0.00", "99999999R|0.00"}));
}

// Reverse-charge leases of the accounting program are declared in both editions: a
// company whose only party is such a lease gets its record and no marker; beside an
// ordinary reverse charge each gets a record of its own.
TEST_P(Genera347, ContabilidadArrendamientosConInversionDelSujetoPasivo)
{
    const QString c = diarioContable();
    for (int ano : {2021, 2020}) {
        SCOPED_TRACE(ano);
        Edition::establece(Edition(ano));
        int lin = 0;
        const auto compra = [&](int asiento, const char *nif, double base, int mes, const char *r2) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, "
                                              "dia_cen, dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, "
                                              "dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia) VALUES (?, ?, ?, '47200000', ?, ?, "
                                              "'ES', 1, ?, 0, 0, 21, 1, '01', ?, '', 'I', 'N')"),
                               {ano, asiento, ++lin, QDate(ano, mes, 1), QLatin1String(nif), base, QLatin1String(r2)}, c);
        };
        compra(1, "11111111H", 4000, 5, "12");
        Guion g;
        g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        const QString columnas = QStringLiteral("b347_cla, b347_nif, b347_pasivo, b347_aln, b347_imp, b347_imp1t, b347_imp2t, "
                                                "b347_imp3t, b347_imp4t");
        EXPECT_EQ(filas(1, columnas), QStringList{"A|11111111H|S|S|4000|0|4000|0|0"});
        compra(2, "22222222J", 3500, 2, "");
        compra(3, "22222222J", 3200, 8, "12");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        g.responde(1);
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, columnas), (QStringList{"A|11111111H|S|S|4000|0|4000|0|0", "A|22222222J|S|N|3500|3500|0|0|0",
                                                   "A|22222222J|S|S|3200|0|0|3200|0"}));
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
    }
    Edition::establece(Edition(2021));
}

// A cash-criterion purchase (first key "07") whose entry also holds a 4751 withholding
// line counts for nothing, even with the include-leases option; the other party's
// invoice, settled this year, makes it declared by its cash-criterion amounts alone.
TEST_P(Genera347, ContabilidadCriterioDeCajaConRetencion)
{
    const QString c = diarioContable();
    const auto compra = [&](int asiento, int lin, const char *cuenta, const char *nif, double base, double cuota, int ven) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia, dia_ven) VALUES (2021, ?, ?, ?, '2021-03-01', ?, 'ES', 1, ?, ?, 0, 21, 1, "
                                          "'07', '', '', '', 'N', ?)"),
                           {asiento, lin, QLatin1String(cuenta), QLatin1String(nif), base, cuota, ven}, c);
    };
    compra(1, 1, "47200000", "11111111H", 4000, 840, 90);
    compra(2, 2, "47200000", "22222222J", 4000, 840, 91);
    compra(2, 3, "47510000", "", 0, 0, 0);
    for (const int documento : {90, 91})
        documentoDeCaja(c, documento, QStringLiteral("P"), QDate(2021, 4, 30), 4000, 840);
    EXPECT_EQ(nifs(Gen347::ConsultaComprasContabilidad(1, false, true)), QStringList{"11111111H"});
    EXPECT_EQ(nifs(Gen347::ConsultaComprasContabilidad(1, true, true)), QStringList{"11111111H"});
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, true));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_caja, b347_imp, b347_impcritc")),
              QStringList{"2|A|11111111H|S|4840|4840"});
}

// The whole run of an accounting company whose journal holds withholding lines and
// lines paid in cash, read once to tell what the statements must look up: a purchase
// in an entry with a 4751 line and a sale in an entry with a 473 line count for
// nothing; a purchase beside a 4750 line counts; a sale gets this year's cash
// collected (7000); an earlier year's cash collection of a party without sales is
// its own row (6500 of 2020); the other rows' cash year is the fiscal year's.
TEST_P(Genera347, ContabilidadRetencionesYEfectivoEnLaGeneracion)
{
    const QString c = diarioContable();
    int lin = 0;
    const auto compra = [&](int asiento, const char *cuenta, const char *nif, double base, double cuota) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia) VALUES (2021, ?, ?, ?, '2021-02-01', ?, 'ES', 1, ?, ?, 0, 21, 1, '01', '', '', "
                                          "'', 'N')"),
                           {asiento, ++lin, QLatin1String(cuenta), QLatin1String(nif), base, cuota}, c);
    };
    const auto venta = [&](int asiento, const char *cuenta, const char *nif, double base, double cuota) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) VALUES (2021, ?, ?, ?, '2021-05-01', ?, 'ES', 1, ?, "
                                          "?, 0, 21, 1, 1, '01', '', '', '', 'N', '70000000')"),
                           {asiento, ++lin, QLatin1String(cuenta), QLatin1String(nif), base, cuota}, c);
    };
    const auto cobro = [&](int asiento, const char *cuenta, double importe, int ejercicio) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_efect, "
                                          "dia_ejerefect, dia_cen) VALUES (2021, ?, ?, ?, '2021-06-10', ?, 'S', ?, 1)"),
                           {asiento, ++lin, QLatin1String(cuenta), importe, ejercicio}, c);
    };
    compra(1, "47200000", "11111111H", 4000, 840);
    compra(1, "47510000", "", 0, 0);
    compra(2, "47200000", "22222222J", 4000, 840);
    compra(2, "47500000", "", 0, 0);
    venta(3, "47700000", "23456789D", 5000, 1050);
    venta(3, "47300000", "", 0, 0);
    venta(4, "47700000", "99999999R", 5000, 1050);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES ('43000003', '99999999R', 'ES'), "
                                      "('43000004', '88888888Y', 'ES')"),
                       c);
    cobro(5, "43000003", 7000, 2021);
    cobro(6, "43000004", 6500, 2020);
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_imp1t, b347_imp2t, b347_impmet, b347_metejer")),
              (QStringList{"1|A|22222222J|4840|4840|0|0|2021", "2|B|99999999R|6050|0|6050|7000|2021", "3|B|88888888Y|0|0|0|6500|2020"}));
}

// The run's cash marks: the only line paid in cash is of the year before, and the sale
// of the year whose entry refers to it is marked all the same (with the year).
TEST_P(Genera347, ContabilidadMarcaEnLaGeneracionLoPagadoEnEfectivoDelAnoAnterior)
{
    const QString c = diarioContable();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_efect, "
                                      "dia_ejerefect, dia_cen) VALUES (2020, 1, 1, '43000001', '2020-12-20', 100, 'S', 2020, 1)"),
                       c);
    ventaContable(c, 2, "11111111H", 5000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_numasto = 1, dia_ejerasto = 2020 WHERE dia_asien = 2"), c);
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_efect, dia_ejerefect FROM diario WHERE dia_asien = 2"), {}, c);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(0)), QStringLiteral("S"));
    EXPECT_EQ(QvaRCom::NuloACero(rs.campo(1)).entero(), 2021);
}

// The cash collected from a party is declared once: on its sales row (7000), not
// again on its row of collections on behalf of third parties (key C, 400), which
// the run records after the sales of the same company.
TEST_P(Genera347, ContabilidadEfectivoUnaVezConCobrosPorTerceros)
{
    const QString c = diarioContable();
    int lin = 0;
    const auto venta = [&](int asiento, double base, double cuota, const char *r1) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) VALUES (2021, ?, ?, '47700000', '2021-05-01', "
                                          "'99999999R', 'ES', 1, ?, ?, 0, 21, 1, 1, ?, '', '', '', 'N', '70000000')"),
                           {asiento, ++lin, base, cuota, QLatin1String(r1)}, c);
    };
    venta(1, 5000, 1050, "01");
    venta(2, 400, 0, "10");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES ('43000003', '99999999R', 'ES')"), c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_efect, "
                                      "dia_ejerefect, dia_cen) VALUES (2021, 3, ?, '43000003', '2021-06-10', 7000, 'S', 2021, 1)"),
                       {++lin}, c);
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_imp2t, b347_impmet")),
              (QStringList{"1|B|99999999R|6050|6050|7000", "2|C|99999999R|400|400|0"}));
}

// The same for a party of another member state, whose records carry its number as the
// EU number: its cash on its sales row (7000), not again on its key C row (400).
TEST_P(Genera347, ContabilidadEfectivoDeUnOperadorUeUnaVezConCobrosPorTerceros)
{
    tercero(QStringLiteral("FR40303265045"), QStringLiteral("FR"), QString());
    const QString c = diarioContable();
    lineaContable(c, 1, QStringLiteral("47700000"), QStringLiteral("FR40303265045"), QStringLiteral("FR"), 6050, T2);
    lineaContable(c, 2, QStringLiteral("47700000"), QStringLiteral("FR40303265045"), QStringLiteral("FR"), 400, T2);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_clregesp = '10' WHERE dia_asien = 2"), c);
    cobro(3, QStringLiteral("FR40303265045"), 7000, 2021, c);
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nifivadec, b347_imp, b347_impmet")),
              (QStringList{"1|B|FR40303265045|6050|7000", "2|C|FR40303265045|400|0"}));
}

// The accounting program's purchases of earlier years settled this year under the cash
// criterion, of EU parties declared last year under key A: last year's record found
// whichever form of the number it or the account carries, the party declared with its
// country and the directory's number. FR: only the prefixed form in the directory, the
// account without prefix (1000 + 210); DE: both forms in the directory, its rows under
// the lower, last year's record and the account prefixed (500 + 105).
TEST_P(Genera347, ContabilidadCriterioDeCajaDeAnosAnterioresDeOperadoresUe)
{
    tercero(QStringLiteral("FR40303265045"), QStringLiteral("FR"), QString());
    tercero(QStringLiteral("DE123456789"), QStringLiteral("DE"), QString());
    tercero(QStringLiteral("123456789"), QStringLiteral("DE"), QString());
    const QString c = diarioContable();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES ('40000001', '40303265045', 'FR'), "
                                      "('40000002', 'DE123456789', 'DE')"),
                       c);
    documentosDeCaja(c,
                     "(7, 1, 'P', 2020, 'Z', '2021-03-10', 1, '40000001'), (8, 1, 'P', 2020, 'Z', '2021-03-10', 1, '40000002')",
                     "(7, 1, 'P', 1000, 210, 0), (8, 1, 'P', 500, 105, 0)");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, b347_cla, b347_cpai, b347_cpainifivadec, b347_nifivadec, "
                                      "b347_imp) VALUES (2020, 'C', 1, 1, 'A', 'FR', 'FR', 'FR40303265045', 4000), "
                                      "(2020, 'C', 1, 2, 'A', 'DE', 'DE', 'DE123456789', 3500)"),
                       modelos());
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_cpai, b347_cpainifivadec, b347_nifivadec, b347_nif, b347_caja, b347_imp, b347_impcritc"),
                    QStringLiteral("(SELECT * FROM mod347 WHERE ano = 2021) t"), QStringLiteral("b347_cpai")),
              (QStringList{"A|DE|DE|123456789||S|0|605", "A|FR|FR|FR40303265045||S|0|1210"}));
}

// The accounting program's run names the parties it cannot declare, by side and NIF:
// purchases without NIF under two special-regime keys summed (2000 + 1500); a sale
// to a NIF without directory entry, its closing-entry line left out (4000, not
// 5000); a party without principal entry at exactly 3005.06 is not named, nor a
// declared party.
TEST_P(Genera347, ContabilidadPartesSinNifOSinDireccionEnLasIncidencias)
{
    const QString c = diarioContable();
    int lin = 0;
    const auto compra = [&](const char *nif, double base, const char *r1) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia) VALUES (2021, ?, ?, '47200000', '2021-02-01', ?, 'ES', 1, ?, 0, 0, 21, 1, ?, "
                                          "'', '', '', 'N')"),
                           {lin + 1, lin + 1, QLatin1String(nif), base, QLatin1String(r1)}, c);
        ++lin;
    };
    const auto venta = [&](const char *nif, double base, const char *tipo) { ventaContable(c, ++lin, nif, base, tipo); };
    compra("", 2000, "01");
    compra("", 1500, "02");
    venta("12121212X", 4000, "N");
    venta("12121212X", 1000, "C");
    venta("66666666Q", 3005.06, "N");
    venta("11111111H", 5000, "N");
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"B|11111111H|5000"});
    const QByteArray texto = incidencias();
    EXPECT_TRUE(texto.contains("\r\n\r\n   1      Compras de 3.500,00 sin NIF del tercero: no se declaran.\r\n"
                               "\r\n   1      Ventas de 4.000,00 del NIF 12121212X, que no tiene direcci\xF3n principal en el "
                               "directorio: no se declaran.\r\n"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("66666666Q"));
    EXPECT_FALSE(texto.contains("11111111H"));
}

// NIFs of the journal (and of their directory entries) with control characters, from
// either program's journal: each party is stored with its NIF as the AEAT file writes
// it, without them, and is named in the incident file with the NIF it is declared with.
TEST_P(Genera347, UnNifConCaracteresDeControlSeGuardaComoLoEscribeElFicheroYSeNombra)
{
    struct Caso {
        const char *nif;      // as the journal and the directory hold it
        const char *limpio;   // as it is declared
        const char *nombre;
    };
    const Caso casos[] = {
        {"\x01" "10000001A", "10000001A", "PRIMERO"},
        {"1000\n0002B", "10000002B", "SEGUNDO"},
        {"10000003C\t", "10000003C", "TERCERO"},
        {"10000004\x7F" "D", "10000004D", "CUARTO"},
    };
    for (const Caso &c : casos)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                          "dir_prin, dir_nifrep) VALUES (?, 1, ?, '', '', 'ES', '28001', 'S', '')"),
                           {QString::fromLatin1(c.nif), QString::fromLatin1(c.nombre)}, origen());
    // Kex first: the accounting program's run leaves its application in place.
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "kex");
        deOrigen(contabilidad);
        int asiento = 100;
        for (const Caso &c : casos)
            lineaDe(contabilidad, ++asiento, "47700000", c.nif, "ES", 5000, T2);
        generaDe(contabilidad);
        QStringList esperadas;
        for (const Caso &c : casos)
            esperadas << QStringLiteral("B|%1|5000").arg(QLatin1String(c.limpio));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), esperadas);
        const QByteArray texto = incidencias();
        for (const Caso &c : casos)
            EXPECT_TRUE(texto.contains("\r\n\r\n   1      El NIF del tercero " + QByteArray(c.nombre)
                                       + " tiene caracteres de control en el diario: se declara como " + c.limpio + ".\r\n"))
                << texto.toStdString();
        // The file's party records (positions 18 to 26) carry the NIF stored.
        const QStringList r = registros();
        ASSERT_EQ(r.size(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.at(i + 1).mid(17, 9), QLatin1String(casos[i].limpio));
    }
}

// A company registered and deregistered inside the year: its declarable lines before
// the registration and after the deregistration are declared and named in the incident
// file, from the VAT book and from the ledger; lines without NIF and opening entries
// are not counted.
TEST_P(Genera347, ContabilidadApuntesFueraDelAltaYLaBajaSeDeclaranYSeNombran)
{
    const QString c = diarioContable();
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ?, emp_baja = ? WHERE emp_cod = 1"),
                       {QDate(2021, 6, 1), QDate(2021, 11, 30)}, origen());
    ventaContable(c, 1, "11111111H", 2000);
    ventaContable(c, 2, "11111111H", 2000);
    ventaContable(c, 3, "", 500);
    ventaContable(c, 4, "11111111H", 100, "A");
    ventaContable(c, 5, "11111111H", 1000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_asien = 2"), {QDate(2021, 7, 1)}, c);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_asien = 5"), {QDate(2021, 12, 10)}, c);
    Guion g;
    g.responde(1);   // "IVA"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"B|11111111H|5000"});
    QByteArray texto = incidencias();
    EXPECT_TRUE(texto.contains("\r\n\r\n   1      Apuntes de IVA anteriores al alta de la empresa (01/06/2021): 1, del 01/05/2021. "
                               "Se incluyen en el modelo; rev\xEDselos.\r\n"
                               "\r\n   1      Apuntes de IVA posteriores a la baja de la empresa (30/11/2021): 1, del 10/12/2021. "
                               "Se incluyen en el modelo; rev\xEDselos.\r\n"))
        << texto.toStdString();

    // From the ledger: a customer account's line before the registration.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais, may_347, ndir) VALUES "
                                      "('43000001', '99999999R', 'ES', 'S', 1)"),
                       c);
    for (const auto &[asiento, fecha] : {std::pair{1, QDate(2021, 3, 1)}, std::pair{2, QDate(2021, 3, 9)}, std::pair{3, QDate(2021, 8, 1)}})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_debe, dia_haber, dia_t_dia) VALUES (2021, ?, 1, '43000001', ?, '', 'ES', 1, 2000, 0, 'N')"),
                           {asiento, fecha}, c);
    Guion g2;
    g2.responde(2);   // "Mayor"
    ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"B|99999999R|6000"});
    texto = incidencias();
    EXPECT_TRUE(texto.contains("\r\n\r\n   1      Apuntes del mayor anteriores al alta de la empresa (01/06/2021): 2, del 01/03/2021 "
                               "al 09/03/2021. Se incluyen en el modelo; rev\xEDselos.\r\n"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("posteriores")) << texto.toStdString();
}

// The accounting program's look for parties it cannot declare is made only when the
// year's VAT lines have one: with every party's principal entry in the directory no
// journal is read for it; a party without entry is named.
TEST_P(Genera347, ContabilidadBuscaLasPartesDesconocidasSoloSiLasHay)
{
    const QString c = diarioContable();
    ventaContable(c, 1, "11111111H", 5000);
    int busquedas = 0;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.contains(QStringLiteral("dc.dir_nif = UPPER(d.dia_nif) AND dc.dir_prin = 'S')")))
            ++busquedas;
    });
    const auto genera = [&] {
        busquedas = 0;
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        Guion g;
        g.responde(1);   // "IVA"
        return Gen347::GeneraModelo347(consultaEmpresas(), {}, false);
    };
    EXPECT_TRUE(genera());
    EXPECT_EQ(busquedas, 0);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"B|11111111H|5000"});
    EXPECT_FALSE(incidencias().contains("no se declaran"));

    ventaContable(c, 2, "12121212X", 4000);
    EXPECT_TRUE(genera());
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), QStringList{"B|11111111H|5000"});
    EXPECT_TRUE(incidencias().contains("Ventas de 4.000,00 del NIF 12121212X, que no tiene direcci\xF3n principal en el directorio: "
                                       "no se declaran."))
        << incidencias().toStdString();
    ModSQL::ObservaSentencias(antes);
}

// The VAT book's gathering reads the journal's lines once for both sides and, in the same
// read, which kinds of line the company has, on SQLite after one plain pass over the lines
// of the lease and cash-criterion keys (which of those parts it needs): with ordinary lines, and
// with a withholding line (473) in the entry of a sale too, no other statement reads them
// but the look for the forms of the EU numbers the company uses (the test directory has
// EU parties); a lease purchase is read in that same statement, with its lease part, and
// a lease sale with its property's line. The withheld sale is left out and the leases
// declared, as before.
TEST_P(Genera347, ContabilidadUnaLecturaDelDiario)
{
    const QString c = diarioContable();
    QStringList lecturas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        // The journal's column checks read no line.
        static const QRegularExpression columna(QStringLiteral("^SELECT [\\w, ]+ FROM \\w+\\.diario WHERE 1 = 0$"));
        if (s.sql.contains(QStringLiteral(".diario")) && !columna.match(s.sql).hasMatch()
            && !s.sql.contains(QStringLiteral(" UNION SELECT UPPER(m.may_nif) FROM ")))
            lecturas << s.sql.left(60);
    });
    struct Paso {
        const char *nombre;
        std::function<void()> anade;
        int lecturas;
        QStringList filas;
    };
    const QList<Paso> pasos{
        {"ventas ordinarias", [&] { ventaContable(c, 1, "11111111H", 5000); }, 2, {"B|11111111H|N|5000"}},
        {"una venta con retención",
         [&] {
             ventaContable(c, 3, "99999999R", 6000);
             ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_cen, dia_t_dia) "
                                               "VALUES (2021, 3, 4, '47300000', '2021-05-01', 1, 'N')"),
                                c);
         },
         2,
         {"B|11111111H|N|5000"}},
        {"un arrendamiento de compra",
         [&] {
             ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                               "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, "
                                               "dia_clregesp2, dia_intra, dia_t_dia) VALUES (2021, 2, 2, '47200000', '2021-02-01', '23456789D', "
                                               "'ES', 1, 4000, 0, 0, 21, 1, '01', '12', '', '', 'N')"),
                                c);
         },
         2,
         {"A|23456789D|S|4000", "B|11111111H|N|5000"}},
        {"un arrendamiento de venta con su referencia catastral",
         [&] {
             ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (ref, situ, dom, cpos, naturaleza) VALUES ('REF1', '1', 'MAYOR', '50001', 'L')"),
                                origen());
             ventaContable(c, 4, "77777777B", 4000);
             ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_clregesp = '11', dia_refcat = 'REF1' WHERE dia_asien = 4"), c);
         },
         2,
         {"A|23456789D|S|4000", "B|11111111H|N|5000", "B|77777777B|S|4000"}},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.anade();
        lecturas.clear();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        Guion g;
        g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(lecturas.size(), p.lecturas - (GetParam() == Motor::SQLite ? 0 : 1)) << lecturas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_aln, b347_imp")), p.filas);
    }
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347arr_cod, b347arr_impa, b347arr_refa, b347arr_doma"), QStringLiteral("mod347arr"),
                    QStringLiteral("b347_cod, b347arr_cod")),
              QStringList{"3|1|4000|REF1|MAYOR"});
    ModSQL::ObservaSentencias(antes);
}

// A company whose gathering finds no party of either side still has the kinds of line the
// same read saw: its travel agency's sales and purchases, its collections on behalf of
// third parties and its parties without a principal entry are each declared or named.
TEST_P(Genera347, ContabilidadSoloOtrasPartesFueraDeLaReunion)
{
    const QString c = diarioContable();
    const auto linea = [&](const char *cuenta, const char *nif, double base, const char *r1, const char *r2) {
        const bool compra = QLatin1String(cuenta).startsWith(QLatin1String("472"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, "
                                          "dia_aptdoiva, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv) "
                                          "VALUES (2021, 1, 1, ?, '2021-04-10', ?, 'ES', 1, ?, 0, 0, ?, 0, 0, 21, 1, 1, ?, ?, '', '', 'N', "
                                          "'70000000')"),
                           {QLatin1String(cuenta), QLatin1String(nif), compra ? base : 0.0, compra ? 0.0 : base, QLatin1String(r1),
                            QLatin1String(r2)},
                           c);
    };
    struct Caso {
        const char *nombre, *cuenta, *nif;
        double base;
        const char *r1, *r2;
        QStringList filas;   // cod, key, NIF and amount of each row
        const char *incidencia;
    };
    const QList<Caso> casos{
        {"venta de agencia de viajes", "47700000", "23456789D", 4000, "05", "01", {"1|F|23456789D|4000"}, nullptr},
        {"compra de agencia de viajes", "47200000", "88888888Y", 4000, "05", "01", {"1|G|88888888Y|4000"}, nullptr},
        {"cobro por cuenta de terceros", "47700000", "77777777B", 5000, "10", "", {"1|C|77777777B|5000"}, nullptr},
        {"tercero sin ficha", "47700000", "12121212X", 4000, "01", "", {"999999|||0"},
         "Ventas de 4.000,00 del NIF 12121212X, que no tiene direcci\xF3n principal en el directorio: no se declaran."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        linea(k.cuenta, k.nif, k.base, k.r1, k.r2);
        Guion g;
        g.responde(1);   // "IVA"
        ASSERT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp")), k.filas);
        if (k.incidencia) {
            EXPECT_TRUE(incidencias().contains(k.incidencia)) << incidencias().toStdString();
        }
    }
}

// The threshold is the party's, over all its purchases of the key whatever their marks;
// its records stay one per kind of amount (the reverse charge apart, 282 "X").
// 11111111H: 2500 ordinary (first quarter) and 1800 under reverse charge (mark "J",
// second quarter), 4300 together: a record of 2500 and one of 1800 with 282 "X".
// 22222222J: 2000 + 1000 under "J" is 3000: none. The French 55555555K: 5000 of
// intra-community acquisitions (mark "A", the 349's) and 1000 ordinary: its 347
// operations are 1000, none. Kex and the accounting program's VAT book give the same
// AEAT file: the declarant record counts 2 records and 4300 (136-144, 145-160); the
// records key "A" at 82, the amount at 83-98, the quarter at 136-151 or 168-183.
TEST_P(Genera347, ElUmbralEsElDelTerceroEnTodasSusMarcas)
{
    std::optional<QStringList> deKex;
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        const QString c = deOrigen(contabilidad);
        int asiento = 0;
        const auto compra = [&](const char *nif, const char *pais, double base, const QDate &fecha, const char *intra) {
            if (contabilidad)
                lineaContable(c, ++asiento, QStringLiteral("47200000"), QLatin1String(nif), QLatin1String(pais), base, fecha,
                              QLatin1String(intra));
            else
                apunte(++asiento, QStringLiteral("47200000"), QLatin1String(nif), base, fecha, QString(), QLatin1String(intra));
        };
        compra("11111111H", "ES", 2500, T1, "");
        compra("11111111H", "ES", 1800, T2, "J");
        compra("22222222J", "ES", 2000, T1, "");
        compra("22222222J", "ES", 1000, T2, "J");
        compra("55555555K", "FR", 5000, T1, "A");
        compra("55555555K", "FR", 1000, T2, "");
        generaDe(contabilidad);
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_pasivo, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t"),
                        QStringLiteral("mod347"), QStringLiteral("b347_cod")),
                  (QStringList{"A|11111111H|N|2500|2500|0|0|0", "A|11111111H|S|1800|0|1800|0|0"}));
        const QStringList r = registros();
        ASSERT_EQ(r.size(), 3);
        declarante(r, 2, " 000000000430000");
        const QString cero = QStringLiteral(" 000000000000000");
        const struct {
            const char *importe, *q1, *q2, *pasivo;
        } esperados[] = {{" 000000000250000", " 000000000250000", " 000000000000000", " "},
                         {" 000000000180000", " 000000000000000", " 000000000180000", "X"}};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(r[i + 1].toStdString());
            EXPECT_EQ(r[i + 1].mid(8, 9), QStringLiteral("B00000001"));
            EXPECT_EQ(r[i + 1].mid(17, 9), QStringLiteral("11111111H"));
            EXPECT_EQ(r[i + 1].mid(81, 1), QStringLiteral("A"));
            EXPECT_EQ(r[i + 1].mid(82, 16), QLatin1String(esperados[i].importe));
            EXPECT_EQ(r[i + 1].mid(135, 16), QLatin1String(esperados[i].q1));
            EXPECT_EQ(r[i + 1].mid(167, 16), QLatin1String(esperados[i].q2));
            EXPECT_EQ(r[i + 1].mid(199, 16), cero);
            EXPECT_EQ(r[i + 1].mid(231, 16), cero);
            EXPECT_EQ(r[i + 1].mid(281, 1), QLatin1String(esperados[i].pasivo));
        }
        if (deKex)
            EXPECT_EQ(r, *deKex);
        else
            deKex = r;
    }
}

// The accounting program's lines with a Null mark or a Null first special-regime key
// count as those with an empty one, as the 303 counts them (a journal upgraded from the
// program's own shape has no first key on its lines). Purchases: 11111111H 2000 under
// an empty mark and 1500 under a Null one, one party of 3500 and one record; 22222222J
// 4000 without first key, ordinary; 33333333P 3100 with neither. Sales: 23456789D 5000
// with neither; 77777777B 2500 under an empty mark and key and 1000 with neither, one
// record of 3500; 88888888Y 3200 under mark "N" without key (not the "N" with key "09"
// left out); 99999999R 3300 of box 3 without key (not the box 3 with key "09" left out);
// 11111111H 4000 without key nor box (a line the upgrade left without either: no box,
// as the 303 reads it). Party codes in the statements' order, one record each.
TEST_P(Genera347, ContabilidadMarcasYClavesNulasComoVacias)
{
    const QString c = diarioContable();
    int asiento = 0;
    const auto linea = [&](const char *cuenta, const char *nif, double base, const QDate &fecha, const QVariant &intra,
                           const QVariant &clave, int apartado = 1) {
        lineaContable(c, ++asiento, QLatin1String(cuenta), QLatin1String(nif), QStringLiteral("ES"), base, fecha, intra, clave, apartado);
    };
    const QVariant nulo, vacio(QStringLiteral("")), general(QStringLiteral("01"));
    linea("47200000", "11111111H", 2000, T1, vacio, general);
    linea("47200000", "11111111H", 1500, T2, nulo, general);
    linea("47200000", "22222222J", 4000, T3, vacio, nulo);
    linea("47200000", "33333333P", 3100, T1, nulo, nulo);
    linea("47700000", "23456789D", 5000, T2, nulo, nulo);
    linea("47700000", "77777777B", 2500, T1, vacio, vacio);
    linea("47700000", "77777777B", 1000, T4, nulo, nulo);
    linea("47700000", "88888888Y", 3200, T3, QStringLiteral("N"), nulo);
    linea("47700000", "99999999R", 3300, T2, vacio, nulo, 3);
    linea("47700000", "11111111H", 4000, T4, vacio, nulo, 0);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_aptdoiva = NULL WHERE dia_aptdoiva = 0"), c);
    generaDe(true);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t")),
              (QStringList{"1|A|11111111H|3500|2000|1500|0|0", "2|A|22222222J|4000|0|0|4000|0", "3|A|33333333P|3100|3100|0|0|0",
                           "4|B|11111111H|4000|0|0|0|4000", "5|B|23456789D|5000|0|5000|0|0", "6|B|77777777B|3500|2500|0|0|1000",
                           "7|B|88888888Y|3200|0|0|3200|0", "8|B|99999999R|3300|0|3300|0|0"}));
}

// A company whose journal has VAT lines of the year but no party above the threshold
// says so in the incident file beside its marker; one without lines says nothing. Kex
// and the accounting program's VAT book alike.
TEST_P(Genera347, LineasSinTerceroSobreElUmbralEnLasIncidencias)
{
    for (const bool contabilidad : {false, true}) {
        SCOPED_TRACE(contabilidad ? "contabilidad" : "Kex");
        deOrigen(contabilidad);
        generaDe(contabilidad);
        EXPECT_FALSE(incidencias().contains("   1      ")) << incidencias().toStdString();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        lineaDe(contabilidad, 1, "47200000", "11111111H", "ES", 3005.06, T1);
        lineaDe(contabilidad, 2, "47700000", "22222222J", "ES", 1000, T2);
        generaDe(contabilidad);
        EXPECT_EQ(filas(1, QStringLiteral("b347_cod")), QStringList{"999999"});
        EXPECT_TRUE(incidencias().contains("\r\n   1      El libro de IVA tiene apuntes del ejercicio, pero ning\xFAn tercero supera los "
                                           "3.005,06 euros en las operaciones de este modelo: no hay declarados.\r\n"))
            << incidencias().toStdString();
    }
}

// Collections on behalf of third parties (key "10") reach their 300.51 as the party's,
// over its marks: 11111111H's 200 under an empty mark and 150 under "N" (350) are both
// handed over, each group its row, the empty mark's first; 22222222J's 200 + 100 (300)
// stay out.
TEST_P(Genera347, ContabilidadCobrosPorTercerosUmbralDelTercero)
{
    const QString c = diarioContable();
    const QString cuenta = QStringLiteral("47700000"), es = QStringLiteral("ES"), cobro = QStringLiteral("10");
    lineaContable(c, 1, cuenta, QStringLiteral("11111111H"), es, 150, T2, QStringLiteral("N"), cobro);
    lineaContable(c, 2, cuenta, QStringLiteral("11111111H"), es, 200, T1, QStringLiteral(""), cobro);
    lineaContable(c, 3, cuenta, QStringLiteral("22222222J"), es, 200, T1, QStringLiteral(""), cobro);
    lineaContable(c, 4, cuenta, QStringLiteral("22222222J"), es, 100, T2, QStringLiteral("N"), cobro);
    QStringList filasC;
    for (const QString &f : contenido(Gen347::ConsultaCobrosTerceros(1)))
        filasC << f.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + f.section(QLatin1Char('|'), 7, 7) + QLatin1Char('|')
                      + f.section(QLatin1Char('|'), 9, 10);
    EXPECT_EQ(filasC, (QStringList{"dia_nif=11111111H|dia_intra=|imp1=200.00|imp2=0.00",
                                   "dia_nif=11111111H|dia_intra=N|imp1=0.00|imp2=150.00"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
// The run over three companies (the first with purchases and a sale over the threshold)
// with each of its statements failing in turn.
TEST_P(Genera347, BarridoDeCadaSentencia)
{
    Gen347::AmpliaTablaDiario(1);
    apunte(1, "47200000", "22222222J", 3005.07, T2);
    apunte(2, "47700000", "99999999R", 10000, T1);
    for (int emp = 2; emp <= 3; ++emp) {
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), emp);
    }
    BarridoFallos b(modelos(), QStringLiteral("347"), {1, 2, 3}, {QStringLiteral("mod347")});
    b.prepara = [&] {
        QFile::remove(Gen347::FicheroIncidencias());
    };
    b.ejecuta = [&] { Gen347::GeneraModelo347(consultaEmpresas(), {}, false); };
    b.filas = [&](long emp) {
        return filas(int(emp), QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, list, bloqueo")).join(QLatin1Char('\n'));
    };
    b.fichero = [&] { return QString::fromLatin1(incidencias()); };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

class Genera347ServidorPropio : public EnServidorPropio<Genera347> {};

// The script of the messages, with what the test does when each is shown.
class GuionConServidor347 : public Guion {
public:
    std::function<void(const QString &)> alMostrar;
    int mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones, int anchos) override
    {
        if (alMostrar)
            alMostrar(texto);
        return Guion::mensaje(texto, codigo, titulo, botones, anchos);
    }
};

// Four companies with a stored 347 each, regenerated; the server stops right after
// company 2's rows are written, inside its transaction. The loss is said once.
// Reintentar once the server is back: company 2 is generated again, and 3 and 4 after
// it. Cancelar: the run stops there, naming companies 2, 3 and 4 in the program's words,
// which keep theirs; the run never ends "correctamente".
TEST_P(Genera347ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    for (int emp = 2; emp <= 4; ++emp) {
        empresa(emp);
        actividad(emp, QStringLiteral("S"));
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), emp);
    }
    const QString noGenerada = QStringLiteral("      No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                              "conexión con el servidor de base de datos");
    for (const bool reintenta : {true, false}) {
        SCOPED_TRACE(reintenta ? "Reintentar" : "Cancelar");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        for (int emp = 1; emp <= 4; ++emp)
            parte(emp, 7, "B", "22222222J", 4000);
        bool parado = false;
        const ModSQL::ObservadorSentencias anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &x) {
            // Company 2's rows: its third value, or on PostgreSQL the emp of its one JSON text's first row.
            const bool deLa2 = x.parametros.size() == 1
                                   ? QJsonDocument::fromJson(x.parametros.at(0).toString().toUtf8()).array().at(0).toObject().value(
                                         QStringLiteral("emp")).toInteger() == 2
                                   : x.parametros.size() > 2 && x.parametros.at(2).toLongLong() == 2;
            if (!parado && !x.rechazada && x.sql.startsWith(QStringLiteral("INSERT INTO mod347 "), Qt::CaseInsensitive) && deLa2) {
                parado = true;
                EXPECT_TRUE(s.para()) << s.salida_.toStdString();
            }
        });
        GuionConServidor347 g;
        g.responde(4).responde(reintenta ? ComunI::vbRetry : ComunI::vbCancel);
        int perdidas = 0;
        g.alMostrar = [&](const QString &texto) {
            if (!texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")))
                return;
            ++perdidas;
            if (reintenta) {
                EXPECT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
        };
        EXPECT_TRUE(Gen347::GeneraModelo347(consultaEmpresas(), {}, false));
        ModSQL::ObservaSentencias(anterior);
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
        EXPECT_TRUE(parado);
        EXPECT_EQ(perdidas, 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.errores(), 0);
        const QString inc = QString::fromLatin1(incidencias());
        EXPECT_EQ(inc.contains(QStringLiteral("correctamente")), reintenta) << inc.toStdString();
        EXPECT_EQ(inc.contains(QStringLiteral("\r\nProceso finalizado con errores\r\n")), !reintenta) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("FATAL"))) << inc.toStdString();
        for (int emp = 1; emp <= 4; ++emp) {
            const bool generada = emp == 1 || reintenta;
            EXPECT_EQ(filas(emp, QStringLiteral("b347_cod")), QStringList{generada ? "999999" : "7"}) << emp;
            EXPECT_EQ(inc.contains(QStringLiteral("\r\n   %1").arg(emp) + noGenerada), !generada) << emp << inc.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera347ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
