// The table of the obligations window: one row per company with obligations in the
// reference month, the kind of period in each model's column, the filter and the
// sort, and two workstations filling their tables at once.
#include "catalogue/entorno_catalogo.h"

#include "catalogue/cuadro_obligaciones.h"
#include "catalogue/win/frmoblig.h"
#include "ui/win/grid_datos.h"
#include "catalogue/obligaciones.h"
#include "catalogue/impresos_consultas.h"
#include "data/valores_programa.h"
#include "bridge/muestra.h"
#include "support/modelos_prueba.h"
#include "support/puesto_escribiendo.h"

namespace {

const QString S = QStringLiteral("S"), N = QStringLiteral("N");

class Cuadro_ : public EntornoCatalogo {
protected:
    void SetUp() override
    {
        EntornoCatalogo::SetUp();
        // 1: 303 quarterly, 111 monthly, 202, 390 and the corporate-tax 200 annual; 2: only
        // 347; 3: 303 monthly from August; 12: 303 quarterly. Kex 1: 303 quarterly.
        empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m110"), S}, {QStringLiteral("emp_m202"), QStringLiteral("B")},
                 {QStringLiteral("emp_m390"), S}, {QStringLiteral("emp_m201"), S}});
        ejercicio(1, {{QStringLiteral("303"), QStringLiteral("TTTT")}, {QStringLiteral("111"), QStringLiteral("MMMM")}});
        empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("DOS SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m347"), S}});
        empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("TRES SL"), fecha(2021, 8, 10), sinFecha(),
                {{QStringLiteral("emp_m300"), S}});
        ejercicio(3, {{QStringLiteral("303"), QStringLiteral("MMMM")}});
        empresa(12, QStringLiteral("C"), QStringLiteral("B10000012"), QStringLiteral("DOCE SL"), fecha(2010, 1, 1), sinFecha(),
                {{QStringLiteral("emp_m300"), S}});
        ejercicio(12, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
        empresa(1, QStringLiteral("O"), QStringLiteral("10000101P"), QStringLiteral("KEX UNO"), fecha(2010, 1, 1), sinFecha());
        rama(1, 1, fecha(2010, 1, 1), sinFecha(), ramaSolo({{QStringLiteral("ram_303"), S}}), {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    }

    // "company:name" and each model cell with a letter, per shown row.
    static QStringList vista(const CuadroObligaciones &c)
    {
        QStringList r;
        for (const QStringList &f : c.mostradas()) {
            QStringList celdas{f.value(0)};
            for (int i = 2; i < c.columnas().size(); ++i)
                if (!f.value(i).isEmpty())
                    celdas << c.columnas().at(i).titulo + QLatin1Char('=') + f.value(i);
            r << celdas.join(QLatin1Char(' '));
        }
        return r;
    }
};

} // namespace

TEST(CuadroObligacionesMes, PeriodosDeCadaMesYLetraDeLaCelda)
{
    EXPECT_EQ(CuadroObligaciones::PeriodosDelMes(2),
              (QStringList{QStringLiteral("02"), QStringLiteral("1T"), QStringLiteral("1P"), QStringLiteral("A")}));
    EXPECT_EQ(CuadroObligaciones::PeriodosDelMes(8),
              (QStringList{QStringLiteral("08"), QStringLiteral("3T"), QStringLiteral("2P"), QStringLiteral("A")}));
    EXPECT_EQ(CuadroObligaciones::PeriodosDelMes(10), (QStringList{QStringLiteral("10"), QStringLiteral("4T"), QStringLiteral("A")}));
    EXPECT_EQ(CuadroObligaciones::PeriodosDelMes(11),
              (QStringList{QStringLiteral("11"), QStringLiteral("4T"), QStringLiteral("3P"), QStringLiteral("A")}));
    EXPECT_EQ(CuadroObligaciones::PeriodosDelMes(12), (QStringList{QStringLiteral("12"), QStringLiteral("4T"), QStringLiteral("A")}));
    EXPECT_EQ(CuadroObligaciones::LetraCelda(QStringLiteral("3T")), QStringLiteral("T"));
    EXPECT_EQ(CuadroObligaciones::LetraCelda(QStringLiteral("2P")), QStringLiteral("P"));
    EXPECT_EQ(CuadroObligaciones::LetraCelda(QStringLiteral("A")), QStringLiteral("S"));
    EXPECT_EQ(CuadroObligaciones::LetraCelda(QStringLiteral("07")), QStringLiteral("M"));
    EXPECT_EQ(CuadroObligaciones::MesInicial(2021, QDate(2021, 1, 20)), 1);
    EXPECT_EQ(CuadroObligaciones::MesInicial(2021, QDate(2021, 5, 5)), 4);
    EXPECT_EQ(CuadroObligaciones::MesInicial(2021, QDate(2022, 1, 20)), 12);
}

TEST_P(Cuadro_, EmpresasConObligacionesEnElMesFiltroYOrden)
{
    CuadroObligaciones c;
    // The company and its name, then a column for each registered model that asks for
    // one, in the order of their numbers; a regional variant shares its model's column.
    QList<const ModeloFiscal *> conColumna;
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if (m->obligaciones.columna > 0 && m->obligaciones.varianteForalDe.isEmpty())
            conColumna << m;
    std::stable_sort(conColumna.begin(), conColumna.end(), [](const ModeloFiscal *a, const ModeloFiscal *b) {
        return a->obligaciones.columna < b->obligaciones.columna;
    });
    QStringList esperados{QStringLiteral("Empresa"), QStringLiteral("Nombre Empresa")};
    for (const ModeloFiscal *m : conColumna)
        esperados << m->codigo;
    QStringList titulos;
    for (const CuadroObligaciones::Columna &col : c.columnas())
        titulos << col.titulo;
    EXPECT_EQ(titulos, esperados);
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if (!m->obligaciones.varianteForalDe.isEmpty()) {
            SCOPED_TRACE(m->codigo.toStdString());
            EXPECT_EQ(c.columnaDe(m->codigo), c.columnaDe(m->obligaciones.varianteForalDe));
            EXPECT_GE(c.columnaDe(m->codigo), 2);
        }
    // The same columns for every application.
    for (const char *apli : {"O", "N"}) {
        SCOPED_TRACE(apli);
        arranca(QString::fromLatin1(apli));
        const CuadroObligaciones otro;
        QStringList otros;
        for (const CuadroObligaciones::Columna &col : otro.columnas())
            otros << col.titulo;
        EXPECT_EQ(otros, esperados);
    }
    arranca(QStringLiteral("C"));

    c.Rellena(11);
    EXPECT_EQ(vista(c), (QStringList{QStringLiteral("1 111=M 303=T 390=S 202=P 200=S"), QStringLiteral("2 347=S"),
                                     QStringLiteral("3 303=M"), QStringLiteral("12 303=T")}));
    EXPECT_EQ(c.TextoOrden(), QStringLiteral("Ordenación:   Empresa  -  Ascendente"));
    EXPECT_EQ(c.mostradas().first().value(1), QStringLiteral("UNO SL  "));

    // March: the first payment period, and company 3 has none yet.
    c.LeeMes(3);
    EXPECT_EQ(vista(c), (QStringList{QStringLiteral("1 111=M 303=T 390=S 202=P 200=S"), QStringLiteral("2 347=S"),
                                     QStringLiteral("12 303=T")}));
    c.LeeMes(11);

    // Filters: codes beginning with 1, then the monthly 303 filers; both at once.
    QStringList filtros(c.columnas().size());
    filtros[0] = QStringLiteral("1");
    c.Filtra(filtros);
    EXPECT_EQ(vista(c), (QStringList{QStringLiteral("1 111=M 303=T 390=S 202=P 200=S"), QStringLiteral("12 303=T")}));
    filtros[0].clear();
    filtros[c.columnaDe(QStringLiteral("303"))] = QStringLiteral("m");
    c.Filtra(filtros);
    EXPECT_EQ(vista(c), QStringList{QStringLiteral("3 303=M")});
    filtros[0] = QStringLiteral("1");
    c.Filtra(filtros);
    EXPECT_EQ(vista(c), QStringList());
    c.Filtra(QStringList(c.columnas().size()));

    // Company codes sort as numbers; the same heading twice sorts descending.
    c.PulsaCabecera(0);
    EXPECT_EQ(c.mostradas().last().value(0), QStringLiteral("12"));
    c.PulsaCabecera(0);
    EXPECT_EQ(c.mostradas().first().value(0), QStringLiteral("12"));
    EXPECT_EQ(c.TextoOrden(), QStringLiteral("Ordenación:   Empresa  -  Descendente"));
    c.PulsaCabecera(1);
    EXPECT_EQ(c.mostradas().first().value(1), QStringLiteral("DOCE SL  "));
    EXPECT_EQ(c.TextoOrden(), QStringLiteral("Ordenación:   Nombre Empresa  -  Ascendente"));
    // Another month returns to the company order.
    c.LeeMes(11);
    EXPECT_EQ(c.mostradas().first().value(0), QStringLiteral("1"));
    EXPECT_EQ(c.TextoOrden(), QStringLiteral("Ordenación:   Empresa  -  Ascendente"));
}

// An office's companies, more than a fill reads by their codes: every company's rows read
// together, a statement per table, and the same rows shown as for a few companies. Past
// companies 1 to 12: a quarterly and a monthly 303 filer, a 347 filer and one with no
// obligation, by turns; a Kex company with an accounting company's code stays out of the
// accounting window. The fill's statements do not grow with its companies.
TEST_P(Cuadro_, UnaOficinaSeLeeDeUnaVezYMuestraLoMismo)
{
    const int desde = 100, hasta = 339;
    {
        ModSQL::Transaccion t({cat(QStringLiteral("zavoruzadi"))});
        for (int k = desde; k <= hasta; ++k) {
            const QString nif = QStringLiteral("B2%1").arg(k, 7, 10, QLatin1Char('0'));
            const QString nombre = QStringLiteral("OFICINA %1").arg(k);
            switch (k % 4) {
            case 0: case 1:
                empresa(k, QStringLiteral("C"), nif, nombre, fecha(2010, 1, 1), sinFecha(), {{QStringLiteral("emp_m300"), S}});
                ejercicio(k, {{QStringLiteral("303"), k % 4 == 0 ? QStringLiteral("TTTT") : QStringLiteral("MMMM")}});
                break;
            case 2:
                empresa(k, QStringLiteral("C"), nif, nombre, fecha(2010, 1, 1), sinFecha(), {{QStringLiteral("emp_m347"), S}});
                break;
            default:
                empresa(k, QStringLiteral("C"), nif, nombre, fecha(2010, 1, 1), sinFecha());
                break;
            }
        }
        empresa(desde + 3, QStringLiteral("O"), QStringLiteral("10000103P"), QStringLiteral("KEX OFICINA"), fecha(2010, 1, 1),
                sinFecha());
        rama(desde + 3, 1, fecha(2010, 1, 1), sinFecha(), ramaSolo({{QStringLiteral("ram_303"), S}}),
             {{QStringLiteral("303"), QStringLiteral("MMMM")}});
        t.confirma();
    }
    QStringList noviembre{QStringLiteral("1 111=M 303=T 390=S 202=P 200=S"), QStringLiteral("2 347=S"), QStringLiteral("3 303=M"),
                          QStringLiteral("12 303=T")};
    QStringList marzo{QStringLiteral("1 111=M 303=T 390=S 202=P 200=S"), QStringLiteral("2 347=S"), QStringLiteral("12 303=T")};
    for (int k = desde; k <= hasta; ++k) {
        const char *celda[] = {"303=T", "303=M", "347=S", nullptr};
        if (celda[k % 4]) {
            noviembre << QStringLiteral("%1 %2").arg(k).arg(QString::fromLatin1(celda[k % 4]));
            // The same in March: the monthly 303 of March, the quarterly of the first quarter, the annual 347.
            marzo << QStringLiteral("%1 %2").arg(k).arg(QString::fromLatin1(celda[k % 4]));
        }
    }
    int sentencias = 0;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &) { ++sentencias; });
    CuadroObligaciones c;
    c.Rellena(11);
    ModSQL::ObservaSentencias(anterior);
    ASSERT_EQ(c.NumEmpresas(), 4 + hasta - desde + 1);
    EXPECT_EQ(vista(c), noviembre);
    EXPECT_EQ(c.mostradas().at(4).value(1), QStringLiteral("OFICINA 100  "));
    c.LeeMes(3);
    EXPECT_EQ(vista(c), marzo);
    // Some ten statements a company before; now a few a table and the inserts of a hundred rows each.
    EXPECT_LT(sentencias, c.NumEmpresas() / 4) << sentencias;

    // The Kex window: its two companies, read by their codes.
    arranca(QStringLiteral("O"));
    CuadroObligaciones kex;
    kex.Rellena(11);
    EXPECT_EQ(vista(kex), (QStringList{QStringLiteral("1 303=T"), QStringLiteral("103 303=M")}));
}

// A company deregistered before the fourth quarter files its quarters up to the
// deregistration as any other ("T", or "M" month by month), and the fourth quarter
// it may still file shows as "S" in the 303 column, as the window's note says. One
// deregistered within the fourth quarter keeps its "T".
// A model that only the test registers, filed by the Kex companies whose branch sets
// its flag (a column the test adds to the branches): it has its obligations and
// pending returns for those companies only, and its own column in the window,
// after the others as its descriptor says. Monthly and quarterly, it names no period
// kinds of the quarters: every quarter of the year.
TEST_P(Cuadro_, UnModeloInventadoConSuMarcaEnKexEstaEnPendientesYEnElCuadro)
{
    const QString codigo = CodigoSinModelo();
    const QString marca = QStringLiteral("ram_m") + codigo;
    ModeloFiscal m = Modelos::Periodico(codigo, QStringLiteral("Inventado"), QStringLiteral("Otros"), 9, {QStringLiteral("O")});
    m.obligaciones.kex.marca = marca;
    m.obligaciones.columna = 99;
    const ModeloInventado inventado(m);
    ASSERT_EQ(inventado.codigo(), codigo);
    const QString tabla = QStringLiteral("mod") + codigo;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE %1 (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, mensu VARCHAR(1), "
                                      "cif VARCHAR(15), ndir INTEGER, list VARCHAR(1), ingre DOUBLE PRECISION)")
                           .arg(tabla),
                       cat(QStringLiteral("modelos")));
    declaracion(tabla, {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), 1},
                        {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")},
                        {QStringLiteral("cif"), QStringLiteral("10000101P")}, {QStringLiteral("ndir"), 1},
                        {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("ingre"), 25}});
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE ramas ADD COLUMN %1 VARCHAR(1)").arg(marca), cat(QStringLiteral("zavoruzadi")));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET %1 = 'S' WHERE ram_emp = 1").arg(marca), cat(QStringLiteral("zavoruzadi")));
    // Kex 5 files the 303 but not the made-up model.
    empresa(5, QStringLiteral("O"), QStringLiteral("10000105P"), QStringLiteral("KEX CINCO"), fecha(2010, 1, 1), sinFecha());
    rama(5, 1, fecha(2010, 1, 1), sinFecha(), ramaSolo({{QStringLiteral("ram_303"), S}, {marca, N}}),
         {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    arranca(QStringLiteral("O"));

    ClsImpresos h;
    h.Ejer = 2021;
    auto pendientes = [&](int emp, const QString &nif) {
        QString cif = nif;
        Recordset rs = abre(h.obtenPendientes(cif, {QString::number(emp)}, {QStringLiteral("O")}, {QStringLiteral("G")}, 0, false));
        QStringList r;
        for (const QString &f : filas(rs, {QStringLiteral("modelo"), QStringLiteral("miper"), QStringLiteral("list"),
                                           QStringLiteral("ingre"), QStringLiteral("aplicacion")}))
            if (f.startsWith(codigo + QLatin1Char('|')))
                r << f.mid(codigo.size() + 1);
        r.sort();
        return r;
    };
    EXPECT_EQ(pendientes(1, QStringLiteral("10000101P")),
              (QStringList{QStringLiteral("1T|~|~|QVEST"), QStringLiteral("2T|Generado|25|QVEST"), QStringLiteral("3T|~|~|QVEST"),
                           QStringLiteral("4T|~|~|QVEST")}));
    EXPECT_EQ(pendientes(5, QStringLiteral("10000105P")), QStringList());

    // Its column by its number, 99, after every model's.
    CuadroObligaciones c;
    ASSERT_EQ(c.columnas().last().titulo, codigo);
    EXPECT_EQ(c.columnaDe(codigo), c.columnas().size() - 1);
    c.Rellena(11);
    EXPECT_EQ(vista(c), (QStringList{QStringLiteral("1 303=T %1=T").arg(codigo), QStringLiteral("5 303=T")}));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Cuadro_, EmpresaDeBajaMuestraSuCuartoTrimestreConS)
{
    empresa(4, QStringLiteral("C"), QStringLiteral("B10000004"), QStringLiteral("CUATRO SL"), fecha(2010, 1, 1), fecha(2021, 5, 15),
            {{QStringLiteral("emp_m300"), S}});
    ejercicio(4, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    empresa(5, QStringLiteral("C"), QStringLiteral("B10000005"), QStringLiteral("CINCO SL"), fecha(2010, 1, 1), fecha(2021, 5, 15),
            {{QStringLiteral("emp_m300"), S}});
    ejercicio(5, {{QStringLiteral("303"), QStringLiteral("MMMM")}});
    empresa(6, QStringLiteral("C"), QStringLiteral("B10000006"), QStringLiteral("SEIS SL"), fecha(2010, 1, 1), fecha(2021, 11, 15),
            {{QStringLiteral("emp_m300"), S}});
    ejercicio(6, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    const struct { int mes; const char *cuatro, *cinco, *seis; } casos[] = {
        {3, "4 303=T", "5 303=M", "6 303=T"},
        {5, "4 303=T", "5 303=M", "6 303=T"},
        {8, nullptr, nullptr, "6 303=T"},
        {10, "4 303=S", "5 303=S", "6 303=T"},
        {12, "4 303=S", "5 303=S", "6 303=T"},
    };
    CuadroObligaciones c;
    c.Rellena(1);
    for (const auto &k : casos) {
        SCOPED_TRACE(k.mes);
        c.LeeMes(k.mes);
        QStringList filas;
        for (const QString &f : vista(c))
            if (f.startsWith(QLatin1String("4 ")) || f.startsWith(QLatin1String("5 ")) || f.startsWith(QLatin1String("6 ")))
                filas << f;
        QStringList esperadas;
        for (const char *e : {k.cuatro, k.cinco, k.seis})
            if (e)
                esperadas << QString::fromLatin1(e);
        EXPECT_EQ(filas, esperadas);
    }
}

TEST_P(Cuadro_, DosPuestosRellenanALaVezSinEstorbarse)
{
    // PC1 (accounting) starts; PC2 (Kex) fills all of its table in between; PC1 goes on.
    CuadroObligaciones uno;
    uno.Prepara();
    ASSERT_EQ(uno.NumEmpresas(), 4);
    uno.AnadeEmpresa(1);

    arranca(QStringLiteral("O"));
    equipo(QStringLiteral("PC2"));
    CuadroObligaciones dos;
    dos.Rellena(5);
    EXPECT_EQ(vista(dos), QStringList{QStringLiteral("1 303=T")});

    arranca(QStringLiteral("C"));
    equipo(QStringLiteral("PC1"));
    for (int n = 2; n <= uno.NumEmpresas(); ++n)
        uno.AnadeEmpresa(n);
    uno.LeeMes(5);
    EXPECT_EQ(vista(uno), (QStringList{QStringLiteral("1 111=M 303=T 390=S 200=S"), QStringLiteral("2 347=S"),
                                       QStringLiteral("12 303=T")}));

    // Each computer has its own tables; its work table is left empty.
    EXPECT_EQ(ComunI::TablaObligaciones(), QStringLiteral("ObligacionesEmpresaPC1"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM ObligacionesEmpresaPC2"), ModSQL::adOpenForwardOnly,
                   Mmain::Valores().ConnQvinto);
    EXPECT_EQ(rs.campo(0).numero(), 4);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM ") + Obligaciones::TablaTemporal(), ModSQL::adOpenForwardOnly,
                   Mmain::Valores().ConnQvinto);
    EXPECT_EQ(rs.campo(0).numero(), 0);
}

// Another workstation writing in the catalog while this one opens the window: before the
// fill (on SQLite the file is held, so the fill waits for it) and during it (the other
// waits for the fill). The same rows either way, and the other's commit goes through.
TEST_P(Cuadro_, SeRellenaMientrasOtroPuestoEscribe)
{
    const QStringList mayo{QStringLiteral("1 111=M 303=T 390=S 200=S"), QStringLiteral("2 347=S"), QStringLiteral("12 303=T")};
    CuadroObligaciones primero;
    primero.Rellena(5);
    ASSERT_EQ(vista(primero), mayo);
    {
        PuestoEscribiendo otro(Mmain::Valores().ConnQvinto, 700);
        ASSERT_TRUE(otro.escribiendo()) << otro.error().toStdString();
        CuadroObligaciones c;
        c.Rellena(5);
        EXPECT_EQ(vista(c), mayo);
        EXPECT_TRUE(otro.confirmado()) << otro.error().toStdString();
    }
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE puesto_escribiendo"), Mmain::Valores().ConnQvinto);
    struct Durante : Guion {
        std::unique_ptr<PuestoEscribiendo> otro;
        void procesaEventos() override
        {
            if (!otro)
                otro = std::make_unique<PuestoEscribiendo>(Mmain::Valores().ConnQvinto, 100);
        }
    } durante;
    CuadroObligaciones c;
    c.Rellena(5);
    EXPECT_EQ(vista(c), mayo);
    ASSERT_TRUE(durante.otro);
    EXPECT_TRUE(durante.otro->confirmado()) << durante.otro->error().toStdString();
}

// The sample companies: 3 registered on 10/08, 4 deregistered on 15/05. Every fill
// of a month shows what the engine says for that month, whatever month came before.
class CuadroMuestra_ : public Cuadro_ {
protected:
    void SetUp() override
    {
        EntornoCatalogo::SetUp();
        OpcionesMuestra o;
        o.empresas = 5;
        o.anyo = 2021;
        o.diarios = false;
        Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
        arranca(QStringLiteral("C"));
    }
    static QString fila(const QStringList &v, const QString &emp)
    {
        for (const QString &f : v)
            if (f.section(QLatin1Char(' '), 0, 0) == emp)
                return f;
        return QString();
    }
};

TEST_P(CuadroMuestra_, CadaMesIgualLaElijaCuandoLaElija)
{
    QList<QStringList> primera(13);
    {
        CuadroObligaciones c;
        for (int mes = 1; mes <= 12; ++mes) {
            c.Rellena(mes);
            primera[mes] = vista(c);
        }
    }
    // Company 3 files its 303 from the quarter of its registration; company 4 (deregistered
    // in May) files it up to its quarter, and then the fourth quarter only.
    const auto tiene303 = [&](int mes, const char *emp) {
        return fila(primera[mes], QString::fromLatin1(emp)).contains(QStringLiteral("303="));
    };
    EXPECT_FALSE(tiene303(6, "3")) << primera[6].join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tiene303(7, "3")) << primera[7].join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tiene303(12, "3")) << primera[12].join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tiene303(5, "4")) << primera[5].join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(tiene303(8, "4")) << primera[8].join(QLatin1Char('|')).toStdString();
    // The same months again, in another order, on a new table and on the same one.
    CuadroObligaciones c;
    for (int mes : {12, 3, 12, 8, 1, 5, 12}) {
        c.Rellena(mes);
        EXPECT_EQ(vista(c), primera[mes]) << mes;
    }
    // The same for the bookkeeping program and payroll.
    for (const char *apli : {"O", "N"}) {
        arranca(QString::fromLatin1(apli));
        QList<QStringList> antes(13);
        {
            CuadroObligaciones p;
            for (int mes : {12, 8, 5})
                antes[mes] = (p.Rellena(mes), vista(p));
        }
        CuadroObligaciones q;
        for (int mes : {12, 8, 12, 5, 12, 8}) {
            q.Rellena(mes);
            EXPECT_EQ(vista(q), antes[mes]) << apli << " " << mes;
        }
    }
}

// The window as a person uses it: opened in January of the next year (December
// chosen), then another month, then December again.
TEST_P(CuadroMuestra_, LaVentanaMuestraElMesElegidoCadaVez)
{
    CuadroObligaciones c;
    c.Rellena(12);
    const QStringList diciembre = vista(c);
    c.Rellena(8);
    const QStringList agosto = vista(c);
    ASSERT_NE(diciembre, agosto);
    FrmOblig w;
    w.show();
    // What the grid shows, row by row, as vista() writes the table.
    const auto rejilla = [&] {
        QStringList r;
        ModeloRecordset *m = w.Goblig->modelo();
        for (int f = 0; f < m->rowCount(); ++f) {
            QStringList celdas{m->texto(f, 0).trimmed()};
            for (int c = 2; c < w.cuadro.columnas().size(); ++c)
                if (!m->texto(f, c).trimmed().isEmpty())
                    celdas << w.cuadro.columnas().at(c).titulo + QLatin1Char('=') + m->texto(f, c).trimmed();
            r << celdas.join(QLatin1Char(' '));
        }
        return r;
    };
    w.Inicia(QDate(2022, 1, 10));
    ASSERT_EQ(w.cmbMes->currentIndex(), 11);
    EXPECT_EQ(vista(w.cuadro), diciembre);
    EXPECT_EQ(rejilla(), diciembre);
    w.cmbMes->setCurrentIndex(7);
    EXPECT_EQ(vista(w.cuadro), agosto);
    EXPECT_EQ(rejilla(), agosto);
    w.cmbMes->setCurrentIndex(11);
    EXPECT_EQ(vista(w.cuadro), diciembre);
    EXPECT_EQ(rejilla(), diciembre);
}

// Months chosen one after the other faster than a fill ends (the arrow keys held on
// the month list): each choice lands while the fill before it lets the interface
// answer. The grid ends on the month last chosen, as filled on its own.
TEST_P(CuadroMuestra_, MesesElegidosDuranteUnRellenoMuestranElUltimo)
{
    CuadroObligaciones c;
    c.Rellena(5);
    const QStringList mayo = vista(c);
    c.Rellena(11);
    ASSERT_NE(vista(c), mayo);

    FrmOblig w;
    w.show();
    w.Inicia(QDate(2022, 1, 10));
    // While the fill of November runs, October, then May are chosen.
    struct Prisa : Guion {
        QList<int> meses;
        FrmOblig *w = nullptr;
        void procesaEventos() override
        {
            if (!meses.isEmpty())
                w->cmbMes->setCurrentIndex(meses.takeFirst() - 1);
        }
    } prisa;
    prisa.w = &w;
    prisa.meses = {10, 5};
    w.cmbMes->setCurrentIndex(10);
    EXPECT_TRUE(prisa.meses.isEmpty());
    EXPECT_EQ(w.cmbMes->currentIndex(), 4);
    EXPECT_EQ(vista(w.cuadro), mayo);
    EXPECT_EQ(w.Goblig->modelo()->rowCount(), mayo.size());
}

INSTANTIATE_TEST_SUITE_P(Motores, Cuadro_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
INSTANTIATE_TEST_SUITE_P(Motores, CuadroMuestra_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
