// The agricultural VAT work table and its footer: a Kex company's agricultural
// activity with sales of three product classes over the year, worked out by hand.

#include "data/errorsql.h"
#include "data/valores_programa.h"
#include "models/m303/diario303.h"
#include "models/m303/iva_agricola303.h"
#include "support/en_servidor_propio.h"

namespace {

// One row of the work table as the callers read it.
struct FilaCiva {
    int tipoiva;
    QString tit;
    double porTri, porIva1, base1, cuota1, porIva2, base2, cuota2, porIva3, base3, cuota3, base4, cuota4, ivaSop,
        dificil1;
    QString cta;
};

class IvaAgricola : public Diario303 {
protected:
    void SetUp() override
    {
        Diario303::SetUp();
        conn = diario(QLatin1Char('O'), 8);
        c = {conn, cat(QStringLiteral("zavoruzadi"))};
        actividad(8, 3, 3, 2);
        // Product classes: index (a fraction of the sales) and payment-on-account percentage.
        const auto clase = [this](int ano, int cod, double iva, double trimestre, const QString &nom) {
            inserta(cat(QStringLiteral("comun")), QStringLiteral("agriva"),
                    {{QStringLiteral("ejer"), ano}, {QStringLiteral("cod"), cod}, {QStringLiteral("iva"), iva},
                     {QStringLiteral("trimestre"), trimestre}, {QStringLiteral("nom"), nom}});
        };
        clase(2020, 1, 0.10, 2, QStringLiteral("CEREALES 2020"));
        clase(2021, 1, 0.11, 2, QStringLiteral("CEREALES"));
        clase(2020, 18, 0.05, 1, QStringLiteral("OTROS 2020"));
        clase(2021, 0, 0.04, 1, QStringLiteral("SIN CLASE"));
        clase(2020, 2, 0.20, 0, QStringLiteral("SIN PORCENTAJE 2020"));
        clase(2021, 2, 0.20, 3, QStringLiteral("HORTALIZAS"));
        clase(2020, 3, 0.10, 1, QStringLiteral("FRUTAS 2020"));
        clase(2021, 3, 0.10, 1, QStringLiteral("FRUTAS"));
        const auto cuenta = [this](const QString &cta, const QVariant &clase, const QVariant &soportado) {
            inserta(conn, QStringLiteral("mayor"),
                    {{QStringLiteral("may_cuenta"), cta}, {QStringLiteral("may_claiva"), clase},
                     {QStringLiteral("may_claivasop"), soportado}});
        };
        cuenta(QStringLiteral("10100001"), QStringLiteral("1"), QVariant());
        cuenta(QStringLiteral("10200001"), QStringLiteral("1"), QVariant());
        cuenta(QStringLiteral("10300001"), QStringLiteral("0"), QVariant());
        cuenta(QStringLiteral("10400001"), QStringLiteral("2"), QVariant());
        cuenta(QStringLiteral("10500001"), QVariant(), QVariant());
        cuenta(QStringLiteral("10600001"), QStringLiteral("3"), QVariant());
        cuenta(QStringLiteral("60000001"), QVariant(), QStringLiteral("1"));
    }

    // A sale of the activity against an income account.
    void venta(const QDate &fecha, const QString &cta, double base, const QVariantMap &mas = {})
    {
        QVariantMap m{{QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_ctacv"), cta},
                      {QStringLiteral("dia_cen"), 3}, {QStringLiteral("dia_intra"), QString()}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            m[it.key()] = it.value();
        linea(conn, QStringLiteral("47700000"), 1, 0, base, base * 0.1, m);
    }
    // A line of input VAT of the activity.
    void soportado(const QDate &fecha, const QString &ctacv, double cuota, const QVariantMap &mas = {})
    {
        QVariantMap m{{QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_ctacv"), ctacv},
                      {QStringLiteral("dia_cen"), 3}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            m[it.key()] = it.value();
        linea(conn, QStringLiteral("47200000"), 30, 21, cuota / 0.21, cuota, m);
    }

    void diarioDelAno()
    {
        venta(QDate(2021, 2, 10), QStringLiteral("10100001"), 1000);
        venta(QDate(2021, 3, 5), QStringLiteral("10200001"), 500);
        venta(QDate(2021, 5, 20), QStringLiteral("10100001"), 2000);
        venta(QDate(2021, 7, 15), QStringLiteral("10100001"), 300);
        venta(QDate(2021, 9, 10), QStringLiteral("10100001"), 400);
        venta(QDate(2021, 10, 10), QStringLiteral("10100001"), 600);
        venta(QDate(2021, 6, 1), QStringLiteral("10300001"), 100);
        venta(QDate(2021, 11, 3), QStringLiteral("10600001"), -200);
        // Left out: a class without payment percentage the year before, an account
        // without class, an intra-community mark, another activity, last year.
        venta(QDate(2021, 4, 1), QStringLiteral("10400001"), 999);
        venta(QDate(2021, 4, 1), QStringLiteral("10500001"), 999);
        venta(QDate(2021, 4, 1), QStringLiteral("10100001"), 999, {{QStringLiteral("dia_intra"), QStringLiteral("I")}});
        venta(QDate(2021, 4, 1), QStringLiteral("10100001"), 999, {{QStringLiteral("dia_cen"), 4}});
        venta(QDate(2020, 4, 1), QStringLiteral("10100001"), 999, {{QStringLiteral("ejer"), 2020}});
        // Under the cash criterion: only without SinCriterioCaja.
        venta(QDate(2021, 2, 11), QStringLiteral("10100001"), 50, {{QStringLiteral("dia_cricp"), QStringLiteral("Z")}});
        // Input VAT of class 1: a debit of 80, a credit (not counted), an investment good.
        soportado(QDate(2021, 3, 1), QStringLiteral("60000001"), 80);
        soportado(QDate(2021, 3, 2), QStringLiteral("60000001"), -10);
        soportado(QDate(2021, 5, 1), QStringLiteral("60000001"), 500, {{QStringLiteral("dia_binver"), QStringLiteral("S")}});
        soportado(QDate(2021, 8, 1), QStringLiteral("60000001"), 200,
                  {{QStringLiteral("dia_binver"), QStringLiteral("S")}, {QStringLiteral("dia_cricp"), QStringLiteral("Z")}});
        // The journal figures of the footer.
        soportado(QDate(2021, 9, 20), QStringLiteral("60000009"), 21, {{QStringLiteral("dia_clop"), QStringLiteral("P")}});
        soportado(QDate(2021, 5, 2), QStringLiteral("60000009"), 42, {{QStringLiteral("dia_clop"), QStringLiteral("I")}});
        venta(QDate(2021, 11, 20), QStringLiteral("83000000"), 1000);   // 100 of VAT on a fixed asset
        venta(QDate(2021, 2, 1), QStringLiteral("70000000"), 1000, {{QStringLiteral("dia_intra"), QStringLiteral("E")}});
    }

    QList<FilaCiva> filas(const QString &tabla)
    {
        Recordset rs;
        ConsulIvaAgr::AbreTabla(rs, tabla, conn);
        QList<FilaCiva> l;
        const auto n = [&rs](const char *col) { return rs.campo(QLatin1String(col)).aNumero(); };
        for (; !rs.Eof(); rs.MoveNext())
            l.append({int(n("tipoiva")), rs.campo(QStringLiteral("tit")).aTexto(), n("portri"), n("poriva1"), n("base1"),
                      n("cuota1"), n("poriva2"), n("base2"), n("cuota2"), n("poriva3"), n("base3"), n("cuota3"),
                      n("base4"), n("cuota4"), n("importeivasop"), n("dificil1"), rs.campo(QStringLiteral("cta")).aTexto()});
        std::sort(l.begin(), l.end(), [](const FilaCiva &a, const FilaCiva &b) { return a.tipoiva < b.tipoiva; });
        return l;
    }

    static void igual(const FilaCiva &o, const FilaCiva &e)
    {
        EXPECT_EQ(o.tipoiva, e.tipoiva);
        EXPECT_EQ(o.tit, e.tit);
        EXPECT_EQ(o.cta, e.cta) << e.tipoiva;
        const double ob[] = {o.porTri, o.porIva1, o.base1, o.cuota1, o.porIva2, o.base2, o.cuota2, o.porIva3,
                             o.base3, o.cuota3, o.base4, o.cuota4, o.ivaSop, o.dificil1};
        const double es[] = {e.porTri, e.porIva1, e.base1, e.cuota1, e.porIva2, e.base2, e.cuota2, e.porIva3,
                             e.base3, e.cuota3, e.base4, e.cuota4, e.ivaSop, e.dificil1};
        for (int i = 0; i < 14; ++i)
            EXPECT_NEAR(ob[i], es[i], 1e-9) << "clase " << e.tipoiva << " columna " << i;
    }

    QString conn;
    ConsulIvaAgr::Conexiones c;
};

// The whole year without the cash-criterion lines:
//  class 0 (its account looks up class 18 the year before): June 100; payment 100 x 0.05 x 1 %,
//    accrued 100 x 0.05 (the year before's index: June is a second-quarter month).
//  class 1: Q1 1000 + 500, Q2 2000, July 300, September 400, October 600; payments at
//    0.10 x 2 %; accrued 0.10 x (1500 + 2000 + 300) + 0.11 x (400 + 600) = 380 + 110;
//    input VAT 80; the last group read is September's (code 32) of 10100001.
//  class 3: November -200: accrued -20, no 1 %.
const QList<FilaCiva> &anoEsperado()
{
    static const QList<FilaCiva> f{
        {0, QStringLiteral("OTROS 2020"), 1, 5, 0, 0, 5, 100, 0.05, 5, 0, 0, 100, 5, 0, 0.05, QStringLiteral("10300001")},
        {1, QStringLiteral("CEREALES 2020"), 2, 10, 1500, 3, 10, 2000, 4, 10, 700, 1.4, 4800, 490, 80, 4.9,
         QStringLiteral("10100001")},
        {3, QStringLiteral("FRUTAS 2020"), 1, 10, 0, 0, 10, 0, 0, 10, 0, 0, -200, -20, 0, 0, QStringLiteral("10600001")}};
    return f;
}

TEST_P(IvaAgricola, TablaDelAnoYDeUnTrimestre)
{
    diarioDelAno();
    const QString tabla = QStringLiteral("CIVAPC1");
    QDate hasta(2021, 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(3, tabla, QDate(2021, 1, 1), hasta, true, c);
    EXPECT_EQ(hasta, QDate(2021, 12, 31));
    const QList<FilaCiva> ano = filas(tabla);
    ASSERT_EQ(ano.size(), 3);
    for (int i = 0; i < 3; ++i)
        igual(ano.at(i), anoEsperado().at(i));

    // The second quarter alone: its sales in Base2 and Base4, its accrued quota in Cuota4;
    // the input VAT is the whole year's.
    hasta = QDate(2021, 6, 30);
    ConsulIvaAgr::ConsultaIvaAgricola(3, tabla, QDate(2021, 4, 1), hasta, true, c);
    const QList<FilaCiva> t2 = filas(tabla);
    ASSERT_EQ(t2.size(), 2);
    igual(t2.at(0), {0, QStringLiteral("OTROS 2020"), 1, 5, 0, 0, 5, 100, 0.05, 5, 0, 0, 100, 5, 0, 0.05,
                     QStringLiteral("10300001")});
    igual(t2.at(1), {1, QStringLiteral("CEREALES 2020"), 2, 10, 0, 0, 10, 2000, 4, 10, 0, 0, 2000, 200, 80, 2,
                     QStringLiteral("10100001")});

    // With the cash-criterion lines (the 390's build): February's 50 joins its group,
    // whose payment is rounded once: 1050 x 0.10 x 2 % = 2.10.
    hasta = QDate(2021, 3, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(3, tabla, QDate(2021, 1, 1), hasta, false, c);
    const QList<FilaCiva> caja = filas(tabla);
    ASSERT_EQ(caja.size(), 1);
    igual(caja.at(0), {1, QStringLiteral("CEREALES 2020"), 2, 10, 1550, 3.1, 10, 0, 0, 10, 0, 0, 1550, 155, 80, 1.55,
                       QStringLiteral("10200001")});
}

TEST_P(IvaAgricola, SinVentasLaTablaQuedaVaciaYUnaActividadRenunciadaTambien)
{
    diarioDelAno();
    const QString tabla = QStringLiteral("CIVAPC1");
    QDate hasta(2021, 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(7, tabla, QDate(2021, 1, 1), hasta, true, c);
    EXPECT_TRUE(filas(tabla).isEmpty());
    ClsIvaAgri pie(conn);
    EXPECT_FALSE(pie.CargaTabla(tabla));

    // Renounced in the fiscal year: the end date falls to 30 September 2012, no sale is left.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_renuncia = 'S' WHERE ram_emp = 8 AND ram_cod = 3"),
                       cat(QStringLiteral("zavoruzadi")));
    ConsulIvaAgr::ConsultaIvaAgricola(3, tabla, QDate(2021, 1, 1), hasta, true, c);
    EXPECT_EQ(hasta, QDate(2012, 9, 30));
    EXPECT_TRUE(filas(tabla).isEmpty());
    // A catalog that is not a Kex one keeps its date.
    QDate otra(2021, 12, 31);
    ConsulIvaAgr::LimitaFechaRenuncia(3, otra, {cat(QStringLiteral("qvcon8")), c.origen});
    EXPECT_EQ(otra, QDate(2021, 12, 31));
}

// Two computers keep their own tables: one's build does not touch the other's rows.
TEST_P(IvaAgricola, CadaEquipoTieneSuTabla)
{
    diarioDelAno();
    const QString antes = Mmain::Valores().EquipoSql;
    Mmain::Valores().EquipoSql = QStringLiteral("PC1");
    const QString uno = ConsulIvaAgr::TablaTrabajo();
    Mmain::Valores().EquipoSql = QStringLiteral("PC2");
    const QString dos = ConsulIvaAgr::TablaTrabajo();
    Mmain::Valores().EquipoSql = antes;
    EXPECT_EQ(uno, QStringLiteral("CIVAPC1"));
    EXPECT_EQ(dos, QStringLiteral("CIVAPC2"));

    QDate hasta(2021, 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(3, uno, QDate(2021, 1, 1), hasta, true, c);
    hasta = QDate(2021, 6, 30);
    ConsulIvaAgr::ConsultaIvaAgricola(3, dos, QDate(2021, 4, 1), hasta, true, c);
    const QList<FilaCiva> a = filas(uno), b = filas(dos);
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 2);
    igual(a.at(1), anoEsperado().at(1));
    EXPECT_EQ(b.at(1).base4, 2000);
    // A table name that is not an identifier is refused before any SQL.
    EXPECT_THROW(ConsulIvaAgr::CreaTabla(QStringLiteral("CIVA; DROP TABLE diario"), conn), ErrorSql);
}

// The footer of the year's table: sums (4.95 of the 1 %, 80 of input VAT), the annual
// result 475 - 4.95 - 80, the payments 3 + 4.05 + 1.40, and per quarter the journal's
// intra-community acquisitions (September: 21), reverse charge (May: 42), fixed-asset
// deliveries (November: 100) and investment goods (May: 500; August's is under the cash
// criterion and stays out).
TEST_P(IvaAgricola, PieDeLaHojaAgricola)
{
    diarioDelAno();
    const QString tabla = QStringLiteral("CIVAPC1");
    QDate hasta(2021, 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(3, tabla, QDate(2021, 1, 1), hasta, true, c);
    ClsIvaAgri pie(conn);
    pie.Actividad = 3;
    ASSERT_TRUE(pie.CargaTabla(tabla));
    EXPECT_EQ(pie.Tdbg.UpperBound(1), 2);
    pie.CalculaPie(true);
    const QList<std::pair<const char *, std::pair<double, double>>> esperado{
        {"Suma3", {pie.Suma3, 1500}}, {"Suma4", {pie.Suma4, 3}}, {"Suma6", {pie.Suma6, 2100}},
        {"Suma7", {pie.Suma7, 4.05}}, {"Suma9", {pie.Suma9, 700}}, {"Suma10", {pie.Suma10, 1.4}},
        {"Suma11", {pie.Suma11, 4700}}, {"Suma12", {pie.Suma12, 475}}, {"CuoIvaSop", {pie.CuoIvaSop, 80}},
        {"DifJus", {pie.DifJus, 4.95}}, {"BasPagT4", {pie.BasPagT4, 390.05}}, {"BasPagos", {pie.BasPagos, 8.45}},
        {"Resultado", {pie.Resultado, 381.6}},
        {"AdqIntra3", {pie.AdqIntra3, 21}}, {"AdqIntra1", {pie.AdqIntra1, 0}}, {"InvSuj2", {pie.InvSuj2, 42}},
        {"EActFij4", {pie.EActFij4, 100}}, {"EntIntra1", {pie.EntIntra1, 1000}},
        {"AdqActFij2", {pie.AdqActFij2, 500}}, {"AdqActFij3", {pie.AdqActFij3, 0}},
        {"CuoRes1", {pie.CuoRes1, 3}}, {"CuoRes2", {pie.CuoRes2, 46.05}}, {"CuoRes3", {pie.CuoRes3, 22.4}},
        {"CuoRes4", {pie.CuoRes4, 481.6}}, {"BasPagT1", {pie.BasPagT1, 3}}, {"BasPagT2", {pie.BasPagT2, -453.95}},
        {"BasPagT3", {pie.BasPagT3, 22.4}}, {"BasPag4Trim", {pie.BasPag4Trim, 481.6}}};
    for (const auto &[nombre, v] : esperado)
        EXPECT_NEAR(v.first, v.second, 1e-9) << nombre;

    // Counted with the cash-criterion lines, August's investment good comes in.
    ClsIvaAgri conCaja(conn);
    conCaja.Actividad = 3;
    conCaja.CalculaPie(false);
    EXPECT_NEAR(conCaja.AdqActFij3, 200, 1e-9);
    EXPECT_NEAR(conCaja.Resultado, 0, 1e-9);   // no table loaded: no sums

    // A second call adds the rows again.
    pie.CalculaPie(true);
    EXPECT_NEAR(pie.Suma12, 950, 1e-9);

    // The 303's pass over the year gives the quarters' investment goods.
    const IvaAgricola303::InversionAgricola inv = IvaAgricola303::InversionAnual(3, c);
    EXPECT_TRUE(inv.hayFilas);
    EXPECT_EQ(std::vector<double>(inv.trimestre, inv.trimestre + 4), (std::vector<double>{0, 500, 0, 0}));
    // An activity without sales: nothing, whatever its investment goods.
    soportado(QDate(2021, 5, 1), QStringLiteral("60000001"), 300,
              {{QStringLiteral("dia_binver"), QStringLiteral("S")}, {QStringLiteral("dia_cen"), 9}});
    const IvaAgricola303::InversionAgricola nada = IvaAgricola303::InversionAnual(9, c);
    EXPECT_FALSE(nada.hayFilas);
    EXPECT_EQ(nada.trimestre[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, IvaAgricola, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// On a PostgreSQL server of the test's own, stopped under the read of the activity's
// renunciation: the loss is said once and, cancelled, fails the read; the date is not
// kept as if the activity had not renounced.
class IvaAgricolaServidorPropio : public EnServidorPropio<IvaAgricola> {};

TEST_P(IvaAgricolaServidorPropio, LaRenunciaQueNoSePuedeLeerNoDejaLaFecha)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_renuncia = 'S' WHERE ram_emp = 8 AND ram_cod = 3"),
                       cat(QStringLiteral("zavoruzadi")));
    Guion g;
    g.responde(ComunI::vbCancel);
    ASSERT_TRUE(s.para()) << s.salida_.toStdString();
    QDate hasta(2021, 12, 31);
    EXPECT_THROW(ConsulIvaAgr::LimitaFechaRenuncia(3, hasta, c), ErrorSql);
    ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")));
    EXPECT_EQ(g.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, IvaAgricolaServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
