// The registry of the model modules: look-up, replacement, the tree order, the
// drivers' dispatch, and every registered grid running on the tables the update
// scripts create.

#include "models/entorno_modelos.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"

namespace {

ModeloFiscal inventado(const QString &codigo, const QString &grupo, int orden, const QStringList &aplicaciones)
{
    ModeloFiscal m;
    m.codigo = codigo;
    m.grupo = grupo;
    m.orden = orden;
    m.aplicaciones = aplicaciones;
    return m;
}

// Leaves the registry as start-up made it.
struct Restaura {
    const QStringList inventados{CodigoSinModelo(0), CodigoSinModelo(1), CodigoSinModelo(2), CodigoSinModelo(3)};
    ~Restaura()
    {
        for (const QString &c : inventados)
            RegistroModelos::Quita(c);
        RegistroModelos::RegistraTodos();
    }
};

TEST(Registro, BuscaSustituyeYQuita)
{
    Restaura r;
    ASSERT_TRUE(RegistroModelos::Busca(QStringLiteral("111pv")));
    EXPECT_EQ(RegistroModelos::Busca(QStringLiteral("111pv"))->codigo, QStringLiteral("111PV"));
    const QString nuevo = CodigoSinModelo();
    ASSERT_FALSE(nuevo.isEmpty());
    ModeloFiscal m = inventado(nuevo, QStringLiteral("Otros"), 5, {QStringLiteral("C")});
    RegistroModelos::Registra(m);
    m.titulo = QStringLiteral("segundo");
    RegistroModelos::Registra(m);
    ASSERT_TRUE(RegistroModelos::Busca(nuevo));
    EXPECT_EQ(RegistroModelos::Busca(nuevo)->titulo, QStringLiteral("segundo"));
    RegistroModelos::Quita(nuevo);
    EXPECT_FALSE(RegistroModelos::Busca(nuevo));
}

TEST(Registro, ArbolEnElOrdenDeGruposYPuestos)
{
    Restaura r;
    const QString nuevos = CodigoSinModelo(0), otros = CodigoSinModelo(1), desarrollo = CodigoSinModelo(2);
    auto arbol = [](bool des) {
        QStringList r;
        for (const auto &g : RegistroModelos::Arbol(QStringLiteral("C"), des))
            r << g.nombre + QLatin1Char(':') + g.modelos.join(QLatin1Char(','));
        return r;
    };
    // The program's own models in their groups and places.
    const QStringList propios{QStringLiteral("111"), QStringLiteral("115"), QStringLiteral("123"), QStringLiteral("130"),
                              QStringLiteral("202"), QStringLiteral("303"), QStringLiteral("349"), QStringLiteral("190"),
                              QStringLiteral("193"), QStringLiteral("180"), QStringLiteral("390"), QStringLiteral("347"),
                              QStringLiteral("184")};
    EXPECT_EQ(ArbolDe(RegistroModelos::Arbol(QStringLiteral("C"), false), propios),
              QStringLiteral("Irpf:111,115,123,130,202 Iva:303 Otros:349 Anuales:190,193,180,390,347,184"));
    const QStringList antes = arbol(false), antesDesarrollo = arbol(true);

    // A group of its own goes after the tree's groups; places order a group.
    RegistroModelos::Registra(inventado(nuevos, QStringLiteral("Nuevos"), 1, {QStringLiteral("C")}));
    RegistroModelos::Registra(inventado(otros, QStringLiteral("Otros"), 0, {QStringLiteral("C")}));
    ModeloFiscal d = inventado(desarrollo, QStringLiteral("Iva"), 99, {QStringLiteral("C")});
    d.soloDesarrollo = true;
    RegistroModelos::Registra(d);
    auto con = [&](QStringList t, bool des) {
        for (QString &g : t) {
            if (g.startsWith(QLatin1String("Otros:")))
                g.insert(6, otros + QLatin1Char(','));
            else if (des && g.startsWith(QLatin1String("Iva:")))
                g += QLatin1Char(',') + desarrollo;
        }
        return t << QStringLiteral("Nuevos:") + nuevos;
    };
    EXPECT_EQ(arbol(false), con(antes, false));
    EXPECT_EQ(arbol(true), con(antesDesarrollo, true));
}

TEST(Registro, LosConductoresLleganAlGeneradorYAlEscritorDelModelo)
{
    Restaura r;
    const QString nuevo = r.inventados.at(0), sinGenerar = r.inventados.at(1), pendiente = r.inventados.at(2),
                  sinListar = r.inventados.at(3);
    Guion g;
    PeticionGeneracion recibida;
    ModeloFiscal m = inventado(nuevo, QStringLiteral("Otros"), 1, {QStringLiteral("C")});
    m.genera = [&](const PeticionGeneracion &p) {
        recibida = p;
        return true;
    };
    m.listaFichero = [](PeticionListado &p) {
        p.fichero = QStringLiteral("/tmp/M999.TXT");
        return 3;
    };
    RegistroModelos::Registra(m);
    PeticionGeneracion p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 9;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    EXPECT_TRUE(RegistroModelos::Genera(nuevo, p));
    EXPECT_EQ(recibida.desdeEmpresa, 4);
    EXPECT_EQ(recibida.hastaEmpresa, 9);
    EXPECT_EQ(recibida.periodo, 2);
    PeticionListado l;
    EXPECT_EQ(RegistroModelos::ListaFichero(nuevo, l), 3);
    EXPECT_EQ(l.fichero, QStringLiteral("/tmp/M999.TXT"));
    EXPECT_TRUE(g.textos().isEmpty());

    // A generator or writer not installed says so by its name.
    ModeloFiscal sinGenerador = inventado(pendiente, QStringLiteral("Otros"), 2, {QStringLiteral("C")});
    sinGenerador.generador = QStringLiteral("Gen%1.GeneraModelo%1").arg(pendiente);
    RegistroModelos::Registra(sinGenerador);
    ModeloFiscal sinEscritor = inventado(sinListar, QStringLiteral("Otros"), 3, {QStringLiteral("C")});
    sinEscritor.escritor = QStringLiteral("Gen%1.GeneraFichero%1").arg(sinListar);
    RegistroModelos::Registra(sinEscritor);
    EXPECT_FALSE(RegistroModelos::Genera(pendiente, p));
    EXPECT_EQ(RegistroModelos::ListaFichero(sinListar, l), 0);
    EXPECT_FALSE(RegistroModelos::Genera(sinGenerar, p));
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Opción pendiente de instalar: Gen%1.GeneraModelo%1").arg(pendiente),
                                       QStringLiteral("Opción pendiente de instalar: Gen%1.GeneraFichero%1").arg(sinListar),
                                       QStringLiteral("Opción pendiente de instalar: Gen") + sinGenerar}));
}

// Every model with a grid: its table comes from the update scripts and its
// statement runs, in every order, for each application that shows it, with as
// many values as placeholders; on rows of two companies it shows both, never the
// rows of another year or application, and in one-company mode only that company.
class GridsRegistrados : public EntornoModelo {
protected:
    // A stored return of the company, with the columns the table has: the year, the
    // application, the second quarter, generated, and a declared party where the grid
    // counts them.
    void fila(const ModeloFiscal &m, int emp, int ano, const QString &apli)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m.tabla), {}, modelos());
        QStringList tiene;
        for (const QString &c : rs.nombresCampos())
            tiene << c.toLower();
        const QString nif = QStringLiteral("B0000000%1").arg(emp);
        const QVariantMap valores{{QStringLiteral("emp"), emp},
                                  {QStringLiteral("ano"), ano},
                                  {QStringLiteral("apli"), apli},
                                  {QStringLiteral("cif"), nif},
                                  {QStringLiteral("nif"), nif},
                                  {QStringLiteral("ndir"), 1},
                                  {QStringLiteral("per"), 2},
                                  {QStringLiteral("mensu"), QStringLiteral("T")},
                                  {QStringLiteral("list"), QStringLiteral("G")},
                                  {QStringLiteral("reg"), QStringLiteral("G")},
                                  {QStringLiteral("b") + m.codigo + QStringLiteral("_cod"), 1}};
        QVariantMap f;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            if (tiene.contains(it.key().toLower()))
                f.insert(it.key(), it.value());
        inserta(m.tabla, f);
    }
};

TEST_P(GridsRegistrados, CadaGridAbreSobreSuTablaEnCadaOrden)
{
    direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
    direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
    QStringList grids;
    for (const ModeloFiscal *m : RegistroModelos::Todos()) {
        if (!m->consultaGrid)
            continue;
        grids << m->codigo;
        EXPECT_TRUE(ModSQL::ExisteTabla(m->tabla, QStringLiteral("*"), modelos())) << m->codigo.toStdString();
        for (const QString &apli : m->aplicaciones) {
            arranca(apli);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM %1").arg(m->tabla), {}, modelos());
            fila(*m, 3, 2021, apli);
            fila(*m, 4, 2021, apli);
            fila(*m, 3, 2020, apli);
            fila(*m, 4, 2021, QStringLiteral("X"));
            // Every heading (both directions between them), then one-company mode.
            const struct { int orden; bool asc; bool una; } pasos[] = {
                {-1, true, false}, {0, false, false}, {1, true, false}, {2, false, false}, {-1, true, true}};
            for (const auto &p : pasos) {
                if (p.una)
                    unaEmpresa(3, QStringLiteral("2"));
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(m->codigo, apli).arg(p.orden).arg(p.una).toStdString());
                const ConsultaSql q = m->consultaGrid(ContextoGrid::Actual(), p.orden, p.asc);
                EXPECT_EQ(q.base().count(QLatin1Char('?')), q.parametros().size());
                Recordset rs;
                EXPECT_NO_THROW(ModSQL::AbreRs(rs, q.texto(), q.parametros(), modelos()));
                if (p.una) {
                    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), QStringList{QStringLiteral("3")});
                } else {
                    QStringList cods = columna(rs, QStringLiteral("Cod"));
                    cods.sort();
                    EXPECT_EQ(cods, (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
                }
            }
            e->kardo(QStringLiteral("EmpO"), QString());
        }
    }
    // The program's own models with a grid among them (a module added beside them runs too).
    for (const char *c : {"111", "111PV", "115", "123", "130", "131", "180", "184", "190", "193", "202", "303", "347", "349", "390"})
        EXPECT_TRUE(grids.contains(QString::fromLatin1(c))) << c;
}

// The 303 list reads its columns from its own index on SQLite, for both applications:
// a column the list gains and the index lacks sends it back to the wide rows.
TEST_P(GridsRegistrados, LaListaDel303SeLeeDeSuIndiceEnSqlite)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "the index is SQLite's";
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("303"));
    ASSERT_TRUE(m && m->consultaGrid);
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        arranca(apli);
        const ConsultaSql q = m->consultaGrid(ContextoGrid::Actual(), -1, true);
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("EXPLAIN QUERY PLAN ") + q.texto(), q.parametros(), modelos());
        QStringList plan;
        for (; !rs.Eof(); rs.MoveNext())
            plan << rs.campo(QStringLiteral("detail")).aTexto();
        const QString texto = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("COVERING INDEX mod303_rejilla"))) << apli.toStdString() << "\n"
                                                                                   << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, GridsRegistrados, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
