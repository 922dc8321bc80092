// Benchmarks of the hot routines: the AEAT field formatter every file writer calls
// per field, rounding, and the data layer over a sample of companies with their
// journal catalogs (SQLite, in a temporary data folder).

#include "data/conexion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "bridge/muestra.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void FormateaCampoImportes(benchmark::State &state)
{
    double x = -12345.675;
    for (auto _ : state) {
        Valor v(x);
        benchmark::DoNotOptimize(QvaRCom::FormateaCampo(v, QStringLiteral("D"), 0, 15, 2));
        x += 0.01;
    }
}
BENCHMARK(FormateaCampoImportes);

static void FormateaCampoTextos(benchmark::State &state)
{
    for (auto _ : state) {
        Valor v(QStringLiteral("  talleres   del  norte, s.l.  "));
        benchmark::DoNotOptimize(QvaRCom::FormateaCampo(v, QStringLiteral("C"), 40, 0, 0));
    }
}
BENCHMARK(FormateaCampoTextos);

static void Redondea(benchmark::State &state)
{
    double x = 2.345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QvaRCom::Redondea(x, 2));
        x += 0.001;
    }
}
BENCHMARK(Redondea);

// Builds a sample of state.range(0) companies of each application, then reads the
// journal of every accounting company through its own catalog.
static void MuestraYDiarios(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString servidor = CadenaConexion::sqlite(dir.path(), QStringLiteral("qvinto"));
        Conexiones::creaCatalogo(servidor, QStringLiteral("qvinto"));
        Muestra::Construye(servidor, n);
        qint64 filas = 0;
        for (int emp = 1; emp <= n; ++emp) {
            const QString cat = QStringLiteral("qvcon%1").arg(emp);
            if (!ModSQL::ExisteBaseDatos(cat, servidor))
                continue;
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM diario"), 0, ConCatalogo(servidor, cat));
            filas += rs[QStringLiteral("n")].entero();
        }
        benchmark::DoNotOptimize(filas);
        Conexiones::cierraTodas();
    }
}
BENCHMARK(MuestraYDiarios)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
