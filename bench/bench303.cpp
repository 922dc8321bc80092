// The main road at scale: the 303 generation of the first quarter over every company, a
// fresh one and a regeneration with nothing changed in the journals (checked to leave the
// boxes and marks of the first), against two floors on the same connections: one plain
// aggregate query per company over its journal, and the least an engine needs for the
// first generation's end state (the same journal rows changed in one statement, the
// aggregate, the return's row inserted, one transaction per company). Then the file run,
// the 390, 111, 347 and 349 against floors that write what each must write, and the main
// window's grid of the stored returns; on SQLite, and on PostgreSQL when KARDO_TEST_PG
// names a server. Each line says the engine's durability settings and whether its data is
// on disk or in memory (scripts/bench.sh runs them as an office keeps its data), and its
// peak memory.
//
// Scale: KARDO_BENCH_EMPRESAS companies (1000) with KARDO_BENCH_LINEAS VAT lines each
// (10000), KARDO_BENCH_GRID stored returns in the grid (5000), of the edition of the year
// KARDO_BENCH_EDICION (2021).

#include "app/entorno_app.h"
#include "bridge/apartado_iva.h"
#include "bridge/paises_ue.h"
#include "bridge/utiles.h"
#include "catalogue/catalogo_modelos.h"
#include "catalogue/cuadro_obligaciones.h"
#include "catalogue/obligaciones.h"
#include "common/sql_catalogo.h"
#include "common/consulta_empresas.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/procedimientos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/m303/ejecucion_fichero303.h"
#include "models/m303/cls303.h"
#include "models/m303/genera303.h"
#include "models/m303/resumen_iva303.h"
#include "models/m111/genera110.h"
#include "models/m347/cls347.h"
#include "models/m347/genera347.h"
#include "models/m349/cls349.h"
#include "models/m349/genera349.h"
#include "models/m390/genera390.h"
#include "models/comun/tabla_campos.h"
#include "registry/registro.h"
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "reports/resumen111.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"
#include "support/diario_prueba.h"
#include "support/tablas_programa.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Answers "Si a Todo" to the question of a regeneration and shows any other message.
// With imprime (KARDO_BENCH_TRAZA): the time spent after each progress text of the run
// (its words without the company), added over the companies and printed at the end.
class Traza : public Interaccion {
public:
    explicit Traza(bool imprime) : imprime_(imprime) {}
    ~Traza() override
    {
        corta();
        if (imprime_)
            for (const auto &[t, s] : tiempos_)
                std::fprintf(stderr, "%10.3f s  %s\n", s, qPrintable(t));
    }
    int mensaje(const QString &texto, int, const QString &, const QStringList &botones, int) override
    {
        if (botones.size() == 4 && botones.at(3) == QStringLiteral("Si a &Todo"))
            return 4;
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return 1;
    }
    Valor pideDato(const PeticionDato &) override { return Valor(QString()); }
    // Called with each progress text as it comes (the run's companies timed apart).
    std::function<void(const QString &)> alProgresar;
    void progreso(bool, const QString &texto, bool) override
    {
        if (alProgresar)
            alProgresar(texto);
        corta();
        QString t = texto;
        while (!t.isEmpty() && (t.back().isDigit() || t.back() == QLatin1Char(' ')))
            t.chop(1);
        actual_ = t;
    }
    RespuestaErrorSql errorSql(const InfoErrorSql &) override { return RespuestaErrorSql::Continuar; }
    QString eligeCarpeta(const QString &) override { return QString(); }
    void mensajeSistema(const QString &, const QString &, int) override {}

private:
    void corta()
    {
        const auto ahora = std::chrono::steady_clock::now();
        tiempos_[actual_] += std::chrono::duration<double>(ahora - desde_).count();
        desde_ = ahora;
    }
    bool imprime_;
    QString actual_;
    std::chrono::steady_clock::time_point desde_ = std::chrono::steady_clock::now();
    std::map<QString, double> tiempos_;
};

// With KARDO_BENCH_SQL: the time up to each statement's end since the previous one ended
// (the statement and the work before it), added by the statement's text over the run;
// the twenty largest (or as many as its value, when more) printed at the end (the companies' catalogs named alike).
class TrazaSql {
public:
    TrazaSql() : activa_(!qEnvironmentVariableIsEmpty("KARDO_BENCH_SQL"))
    {
        if (activa_)
            anterior_ = ModSQL::ObservaSentencias([this](const ModSQL::SentenciaEnviada &s) {
                const auto ahora = std::chrono::steady_clock::now();
                static const QRegularExpression catalogo(QStringLiteral("\\b(qvcon|qvkex)\\d+\\."));
                auto &t = tiempos_[s.sql.simplified().replace(catalogo, QStringLiteral("\\1N.")).left(220)];
                t.first += std::chrono::duration<double>(ahora - desde_).count();
                ++t.second;
                desde_ = ahora;
            });
    }
    ~TrazaSql()
    {
        if (!activa_)
            return;
        ModSQL::ObservaSentencias(anterior_);
        std::vector<std::pair<double, QString>> l;
        for (auto i = tiempos_.cbegin(); i != tiempos_.cend(); ++i)
            l.emplace_back(i->second.first, QStringLiteral("%1x %2").arg(i->second.second).arg(i->first));
        std::sort(l.rbegin(), l.rend());
        const std::size_t cuantas = std::size_t(std::max(20, qEnvironmentVariableIntValue("KARDO_BENCH_SQL")));
        for (std::size_t i = 0; i < l.size() && i < cuantas; ++i)
            std::fprintf(stderr, "%10.3f s  %s\n", l[i].first, qPrintable(l[i].second));
    }

private:
    bool activa_;
    ModSQL::ObservadorSentencias anterior_;
    std::chrono::steady_clock::time_point desde_ = std::chrono::steady_clock::now();
    std::map<QString, std::pair<double, int>> tiempos_;
};

int entorno(const char *nombre, int defecto)
{
    const QByteArray v = qgetenv(nombre);
    return v.isEmpty() ? defecto : v.toInt();
}

// The edition's year, the fixture's: KARDO_BENCH_EDICION (2021; 2020 runs the 2020
// edition, whose generation goes through each journal's upgrade).
int kAno() { return Edition::actual().ano(); }

double memoriaPicoMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The companies whose journals the 347's fixture gives leases and cash-criterion
// invoices: one in twenty (2, 22, 42 ...), never the first of a block (tramos), whose
// time in a run takes the run's start too.
bool conArrendamientosYCaja(int emp) { return emp % 20 == 2; }

// A block of consecutive companies, desde to hasta.
struct Tramo {
    int desde = 1;
    int hasta = 9999;
};

// The companies of a benchmark in KARDO_BENCH_TRAMOS blocks (by default one per twenty
// companies, ten at most). A floor and its run take turns over them, the floor first in
// the even blocks and the run first in the odd ones, so that the machine's speed, which
// drifts during a benchmark, weighs on both alike.
std::vector<Tramo> tramos(int empresas)
{
    const int n = std::clamp(entorno("KARDO_BENCH_TRAMOS", std::clamp(empresas / 20, 1, 10)), 1, std::max(1, empresas));
    std::vector<Tramo> v;
    for (int i = 0; i < n; ++i)
        v.push_back({1 + int(qint64(empresas) * i / n), int(qint64(empresas) * (i + 1) / n)});
    return v;
}

// The median of some timings and their spread (least, greatest).
struct Tiempos {
    double mediana = 0, menor = 0, mayor = 0;
};
Tiempos tiemposDe(std::vector<double> t)
{
    if (t.empty())
        return {};
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return {n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2, t.front(), t.back()};
}

bool sueloPrimero(std::size_t tramo) { return tramo % 2 == 0; }

// The floors in their order then the measured pass, or that pass then the floors backwards.
template <typename PasaSuelo, typename Pasa>
void enTurno(bool primeroSuelos, std::size_t suelos, const PasaSuelo &pasaSuelo, const Pasa &pasa)
{
    if (primeroSuelos) {
        for (std::size_t i = 0; i < suelos; ++i)
            pasaSuelo(i);
        pasa();
    } else {
        pasa();
        for (std::size_t i = suelos; i-- > 0;)
            pasaSuelo(i);
    }
}

// The first quarter of the model over a block of companies, chosen as the program chooses them.
PeticionGeneracion PrimerTrimestre(const QString &modelo, Tramo t = {})
{
    PeticionGeneracion p;
    p.desdeEmpresa = t.desde;
    p.hastaEmpresa = t.hasta;
    p.periodo = 1;
    p.mensu = QStringLiteral("T");
    p.desdeFecha = QDate(kAno(), 1, 1);
    p.hastaFecha = QDate(kAno(), 3, 31);
    const Sentencia s = ComunMod::SqlEmpresasModelo(modelo, t.desde, t.hasta, p.desdeFecha, 1, p.hastaFecha, p.mensu);
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    return p;
}

// "memoria" when the folder is on a RAM-backed file system, "disco" otherwise.
QString soporte(const QString &carpeta)
{
    struct statfs f{};
    if (carpeta.isEmpty() || statfs(QFile::encodeName(carpeta).constData(), &f) != 0)
        return QStringLiteral("desconocido");
    constexpr long kTmpfs = 0x01021994, kRamfs = 0x858458f6;
    return long(f.f_type) == kTmpfs || long(f.f_type) == kRamfs ? QStringLiteral("memoria") : QStringLiteral("disco");
}

// A workstation of the accounting program over a database of N companies whose journals
// hold L VAT lines each, dated through the first quarter (and a few in April).
struct Escala {
    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
    int empresas = 0;
    int lineas = 0;
    Motor motor = Motor::SQLite;
    bool conRetenciones = false;
    bool conTerceros = false;
    bool conIntra = false;
    bool conNomina = false;
    bool conAnoOficina = false;
    // The engine's durability settings and the kind of disk its data is on.
    QString ajustes;

    // With KARDO_BENCH_DATOS (a folder): the fixture is kept there (SQLite's folder, the
    // name of PostgreSQL's database and the mark of a fixture built whole, all named by
    // its scale) and taken again by the next run of the same scale, unless a benchmark
    // added the other models' lines to it since.
    QString marca;
    mutable QByteArray estadoMarca;

    Escala(Motor m, int n, int l) : empresas(n), lineas(l), motor(m)
    {
        const QString datos = qEnvironmentVariable("KARDO_BENCH_DATOS");
        // "a2": the lease and cash-criterion companies' place (conArrendamientosYCaja).
        const QString clave = QStringLiteral("kb_%1_%2_%3_%4_a2_%5")
                                  .arg(n)
                                  .arg(l)
                                  .arg(kAno())
                                  .arg(entorno("KARDO_BENCH_ANTERIOR", 1))
                                  .arg(motor == Motor::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("sqlite"));
        bool hecho = false;
        if (datos.isEmpty()) {
            db = std::make_unique<BaseDatosPrueba>(motor);
        } else {
            QDir().mkpath(datos);
            marca = QDir(datos).filePath(clave + QStringLiteral(".listo"));
            QFile f(marca);
            // The windows' runs (KARDO_BENCH_VENTANAS) also take again a fixture they left
            // with the office's year stored, which they alone read.
            const QByteArray estado = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
            const bool listo = estado == "listo" || (estado == "oficina" && !qEnvironmentVariableIsEmpty("KARDO_BENCH_VENTANAS"));
            f.close();
            db = std::make_unique<BaseDatosPrueba>(motor, clave, QDir(datos).filePath(clave), !listo);
            hecho = listo && db->existia();
            if (hecho)
                estadoMarca = estado;
            std::fprintf(stderr, "%s: %s\n", qPrintable(clave),
                         hecho ? "datos conservados de una ejecución anterior" : "datos nuevos, se conservan");
        }
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        if (!hecho) {
            anotaMarca("incompleto");
            EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), kAno());
            CreaTablasPrograma(*db);
        }
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        ValoresDeArranque();
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        ajustes = leeAjustes(z);
        if (hecho) {
            Conexiones::cierraTodas();
            return;
        }
        const QString serie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m300, emp_m340) ")
                               + serie.arg(n) + QStringLiteral("SELECT i, 'C', 'B' || CAST(i AS VARCHAR(10)), 1, 'S', 'N' FROM n"),
                           z);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, per3031t, per3032t, per3033t, per3034t) ") + serie.arg(n)
                               + QStringLiteral("SELECT i, %1, 'T', 'T', 'T', 'T' FROM n").arg(kAno()),
                           z);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) ") + serie.arg(n)
                               + QStringLiteral("SELECT 'B' || CAST(i AS VARCHAR(10)), 1, 'EMPRESA', '', '' FROM n"),
                           z);
        // Output VAT at 21, 10 and 4 %, input VAT of current and investment goods, intra-EU
        // acquisitions; one line in twelve is dated in April.
        const QString lineasSql =
            QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_lg, dia_cen, "
                           "dia_basei, dia_iva, dia_debe, dia_haber, dia_imprec, dia_tipofac, dia_binver, dia_tiva, dia_aptdoiva) ")
            + serie.arg(lineas)
            + QStringLiteral("SELECT %3, i, 1, %1(CASE i % 12 WHEN 0 THEN ? WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? ELSE ? END%2), "
                             "CASE WHEN i % 6 < 3 THEN '47700021' ELSE '47200021' END, 'F' || CAST(i AS VARCHAR(10)), 'N', 1, "
                             "100 + i % 50, CASE i % 3 WHEN 0 THEN 21 WHEN 1 THEN 10 ELSE 4 END, "
                             "CASE WHEN i % 6 < 3 THEN 0 ELSE 10 END, CASE WHEN i % 6 < 3 THEN 10 ELSE 0 END, 0, 'F1', 'N', 1, "
                             "CASE i % 6 WHEN 0 THEN 1 WHEN 1 THEN 1 WHEN 2 THEN 8 WHEN 3 THEN 30 WHEN 4 THEN 34 ELSE 31 END FROM n")
                  // SQLite keeps the ISO text of the date; PostgreSQL wants the type said.
                  .arg(motor == Motor::PostgreSQL ? QStringLiteral("CAST") : QString(),
                       motor == Motor::PostgreSQL ? QStringLiteral(" AS DATE") : QString(), QString::number(kAno()));
        const ModSQL::Parametros fechas{QDate(kAno(), 4, 15), QDate(kAno(), 1, 20), QDate(kAno(), 2, 10), QDate(kAno(), 3, 5),
                                        QDate(kAno(), 2, 25)};
        for (int emp = 1; emp <= n; ++emp) {
            CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), emp);
            ModSQL::EjecutaSql(lineasSql, fechas, diario(emp));
            // A live server has its tables analysed (autovacuum); freshly loaded ones must
            // be, or the planner takes every table for empty.
            if (motor == Motor::PostgreSQL)
                ModSQL::EjecutaSql(QStringLiteral("ANALYZE diario"), diario(emp));
        }
        anadeAnteriores();
        Conexiones::cierraTodas();
        anotaMarca("listo");
    }
    // The state of a kept fixture: "listo" when built whole and as built, "oficina" with the
    // office's year added alone (taken again by the windows' runs); anything else makes the
    // next run build it again.
    void anotaMarca(const char *estado) const
    {
        estadoMarca = estado;
        if (marca.isEmpty())
            return;
        QFile f(marca);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(estado) < 0 || !f.flush())
            throw std::runtime_error("no se ha podido escribir la marca de los datos conservados");
    }
    // SQLite: the journal mode and the sync level of a connection of the fixture, and the
    // disk of its folder. PostgreSQL: fsync, synchronous_commit and full_page_writes, and
    // the disk of the server's data folder when it is on this machine.
    QString leeAjustes(const QString &conn) const
    {
        auto valor = [&conn](const QString &sql) {
            Recordset rs;
            ModSQL::AbreRs(rs, sql, {}, conn);
            const QString v = rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(0));
            ModSQL::CierraRs(rs);
            return v;
        };
        if (motor == Motor::SQLite) {
            static const char *const niveles[] = {"off", "normal", "full", "extra"};
            const int n = valor(QStringLiteral("PRAGMA synchronous")).toInt();
            return QStringLiteral("journal_mode=%1 synchronous=%2 en %3")
                .arg(valor(QStringLiteral("PRAGMA journal_mode")),
                     QString::fromLatin1(n >= 0 && n < 4 ? niveles[n] : "?"), soporte(db->carpeta()));
        }
        QString datos;
        try {
            datos = valor(QStringLiteral("SHOW data_directory"));
        } catch (const ErrorSql &) {
        }
        return QStringLiteral("fsync=%1 synchronous_commit=%2 full_page_writes=%3 en %4")
            .arg(valor(QStringLiteral("SHOW fsync")), valor(QStringLiteral("SHOW synchronous_commit")),
                 valor(QStringLiteral("SHOW full_page_writes")),
                 QDir(datos).exists() && !datos.isEmpty() ? soporte(datos) : QStringLiteral("servidor remoto"));
    }
    // For the 111: the companies file it quarterly, and each journal gains one withholding
    // line (account 475, keys A and G) for every ten VAT lines, dated through the quarter.
    // Added once, after the 303's runs, which do not read them.
    void anadeRetenciones()
    {
        if (conRetenciones)
            return;
        anotaMarca("ampliado");
        conRetenciones = true;
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m110 = 'S'"), z);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET per1111t = 'T', per1112t = 'T', per1113t = 'T', per1114t = 'T'"), z);
        const QString sql =
            QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_cen, dia_nif, dia_basei, "
                           "dia_debe, dia_haber, dia_cl190, dia_subcla, dia_tip) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT %2, %3 + i, 1, %4(CASE i % 3 WHEN 0 THEN ? WHEN 1 THEN ? ELSE ? END%5), '47510000', 1, "
                           "'NIF' || CAST(i % 50 AS VARCHAR(10)), 1000, 0, 150, CASE i % 2 WHEN 0 THEN 'A' ELSE 'G' END, '', 1 FROM n")
                .arg(QString::number(std::max(1, lineas / 10)), QString::number(kAno()), QString::number(lineas),
                     motor == Motor::PostgreSQL ? QStringLiteral("CAST") : QString(),
                     motor == Motor::PostgreSQL ? QStringLiteral(" AS DATE") : QString());
        for (int emp = 1; emp <= empresas; ++emp) {
            ModSQL::EjecutaSql(sql, {QDate(kAno(), 1, 20), QDate(kAno(), 2, 10), QDate(kAno(), 3, 5)}, diario(emp));
            if (motor == Motor::PostgreSQL)
                ModSQL::EjecutaSql(QStringLiteral("ANALYZE diario"), diario(emp));
        }
        // A connection of the runs before may still read from before these writes.
        Conexiones::cierraTodas();
    }
    // For the 347: each VAT line gets one of forty parties' NIF (not a company's) and the general regime's
    // key ("01", as the accounting program stores it), each purchase its invoice's base and quota and a
    // blank intra-EU mark (the 347 sums a purchase from those, a line without a mark as a blank one), each
    // party in the address book, and the companies' activity files the 347. Done once, after the 303's
    // runs, which do not read them.
    void anadeTerceros()
    {
        if (conTerceros)
            return;
        anotaMarca("ampliado");
        conTerceros = true;
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_prin) "
                                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
                                          "SELECT 'T' || CAST(i AS VARCHAR(10)), 1, 'TERCERO', '', '', 'S' FROM n"),
                           db->conn(QStringLiteral("zavoruzadi")));
        // The lines' activity (centre 1) files the 347.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347) "
                                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "SELECT i, %2, 1, 'S' FROM n")
                               .arg(empresas)
                               .arg(kAno()),
                           db->conn(QStringLiteral("zavoruzadi")));
        // Parties T36 to T39 are French: their purchases intra-EU acquisitions ("I"), the sales
        // of T36 and T37 intra-EU services ("S"), both left out of the 347, those of T38 and
        // T39 declared with their country. One entry in nine of parties T0 to T19 carries a
        // withholding line (a purchase's 4751, a sale's 473), which leaves that entry's VAT
        // line out of the 347.
        const QString unaEnNueve = QStringLiteral("dia_asien % 9 = 4 AND dia_asien % 40 < 20");
        for (int emp = 1; emp <= empresas; ++emp) {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_clregesp = '01', dia_nif = 'T' || CAST(dia_asien % 40 AS VARCHAR(10)), "
                                              "dia_basef = CASE WHEN SUBSTR(dia_cuent,1,3) = '472' THEN dia_basei END, "
                                              "dia_cuotaf = CASE WHEN SUBSTR(dia_cuent,1,3) = '472' THEN dia_debe END, "
                                              "dia_pais = CASE WHEN dia_asien % 40 >= 36 THEN 'FR' ELSE dia_pais END, "
                                              "dia_intra = CASE WHEN SUBSTR(dia_cuent,1,3) = '472' THEN CASE WHEN dia_asien % 40 >= 36 THEN 'I' "
                                              "ELSE '' END WHEN dia_asien % 40 IN (36, 37) THEN 'S' ELSE dia_intra END "
                                              "WHERE SUBSTR(dia_cuent,1,3) IN ('472','477')"),
                               diario(emp));
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_cen, dia_nif, "
                                              "dia_debe, dia_haber) SELECT ejer, dia_asien, 2, dia_fecha, "
                                              "CASE WHEN SUBSTR(dia_cuent,1,3) = '472' THEN '47510000' ELSE '47300000' END, dia_cen, dia_nif, "
                                              "CASE WHEN SUBSTR(dia_cuent,1,3) = '477' THEN 15 ELSE 0 END, "
                                              "CASE WHEN SUBSTR(dia_cuent,1,3) = '472' THEN 15 ELSE 0 END FROM diario "
                                              "WHERE SUBSTR(dia_cuent,1,3) IN ('472','477') AND ")
                                   + unaEnNueve,
                               diario(emp));
            if (conArrendamientosYCaja(emp))
                anadeArrendamientosYCaja(emp);
            if (motor == Motor::PostgreSQL)
                for (const char *t : {"diario", "vencim", "vencimdes", "mayor"})
                    ModSQL::EjecutaSql(QStringLiteral("ANALYZE ") + QLatin1String(t), diario(emp));
        }
        if (motor == Motor::PostgreSQL)
            ModSQL::EjecutaSql(QStringLiteral("ANALYZE mod347"), Mmain::Valores().ConnModelos);
        // A connection of the runs before may still read from before these writes.
        Conexiones::cierraTodas();
    }
    // The parties, properties and ledger accounts of the leases and the cash-criterion
    // invoices (anadeArrendamientosYCaja), once: Spanish parties with their address-book
    // entry (one with a representative, one without a postcode), three premises (one
    // without a cadastral reference, "SINRC").
    void anadePartesFijas() const
    {
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        struct Parte {
            const char *nif, *nombre, *cpo, *representante;
        };
        for (const Parte &t : {Parte{"ARR1", "INQUILINO LOCALES", "28013", "00000001R"}, Parte{"ARR2", "PROPIETARIO OFICINA", "28013", ""},
                               Parte{"CAJ1", "CLIENTE CAJA", "28013", ""}, Parte{"CAJ2", "PROVEEDOR CAJA", "46001", ""},
                               Parte{"CAJ3", "INQUILINO CAJA", "08001", ""}, Parte{"ANT1", "CLIENTE ANTERIOR", nullptr, ""},
                               Parte{"ANT2", "PROVEEDOR ANTERIOR", "41001", ""}, Parte{"ANT3", "CLIENTE MENOR", "28013", ""}})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_prin, dir_cpo, "
                                              "dir_nifrep) VALUES (?, 1, ?, '', '', 'S', ?, ?)"),
                               {QLatin1String(t.nif), QLatin1String(t.nombre), t.cpo ? QVariant(QLatin1String(t.cpo)) : QVariant(),
                                QLatin1String(t.representante)},
                               z);
        struct Inmueble {
            const char *ref, *situ, *sig, *dom, *num, *pis, *pue, *pob, *codmun, *cpro, *cpos;
        };
        for (const Inmueble &i : {Inmueble{"9872023VH5797S0001WX", "1", "CL", "MAYOR", "12", "1", "A", "MADRID", "28079", "28", "28013"},
                                  Inmueble{"9872023VH5797S0002EY", "1", "CL", "MAYOR", "14", "BJ", nullptr, "MADRID", "28079", "28", "28013"},
                                  Inmueble{"SINRC-CAJ3", "1", "AV", "DIAGONAL", "100", nullptr, nullptr, "BARCELONA", "08019", "08", "08001"}}) {
            const auto t = [](const char *v) { return v ? QVariant(QLatin1String(v)) : QVariant(); };
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (ref, situ, sig, dom, tiponum, num, pis, pue, pob, mun, codmun, cpro, cpos, "
                                              "naturaleza) VALUES (?, ?, ?, ?, 'NUM', ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
                               {t(i.ref), t(i.situ), t(i.sig), t(i.dom), t(i.num), t(i.pis), t(i.pue), t(i.pob), t(i.pob), t(i.codmun),
                                t(i.cpro), t(i.cpos)},
                               z);
        }
    }
    // For the 347, in one company of twenty (1, 21, 41 ...: one in each block of the
    // benchmark's): the leases and the cash-criterion invoices a journal holds, each entry
    // one VAT line, the amounts whatever the journal's size (each party passes the
    // threshold at 400 lines too):
    // - ARR1 rents two of the company's premises (sales under key "12" with the property's
    //   cadastral reference, 2,000 + 420 a quarter) and bought once (500 + 105); ARR2 lets
    //   the company its office (purchases under "12", 1,500 + 315 a quarter);
    // - CAJ1 and CAJ2 are a customer and a supplier under the cash criterion (first key
    //   "07"), each invoice's line naming its document of the portfolio (Vencim and its
    //   VAT detail VencimDes): CAJ1's three documents collected in the year (3,000 + 630),
    //   half collected (two instalments of 1,000 + 210) and not collected (1,000 + 210);
    //   CAJ2's two paid (2,500 + 525) and not paid (1,000 + 210); CAJ3 rents the premises
    //   without reference under the cash criterion (keys "07" and "12"), two invoices of
    //   2,000 + 420, the first collected;
    // - ANT1 and ANT2 are last year's customer and supplier, declared then above the
    //   threshold, whose cash-criterion documents of last year (4,000 + 840, 1,000 + 210)
    //   are settled in this one, found through their ledger accounts; ANT3's (2,000 + 420)
    //   too, but it was declared under the threshold.
    void anadeArrendamientosYCaja(int emp)
    {
        if (!partesFijas) {
            anadePartesFijas();
            partesFijas = true;
        }
        const QString c = diario(emp);
        const int a = kAno();
        struct Linea {
            int mes, dia;
            const char *cuenta, *nif, *k1, *k2;
            double base, cuota;
            int documento;      // the portfolio's document (0: none)
            const char *ref;    // the property (none: nullptr)
        };
        const Linea apuntes[] = {
            {1, 31, "47700021", "ARR1", "12", nullptr, 2000, 420, 0, "9872023VH5797S0001WX"},
            {4, 30, "47700021", "ARR1", "12", nullptr, 2000, 420, 0, "9872023VH5797S0002EY"},
            {7, 31, "47700021", "ARR1", "12", nullptr, 2000, 420, 0, "9872023VH5797S0001WX"},
            {10, 31, "47700021", "ARR1", "12", nullptr, 2000, 420, 0, "9872023VH5797S0002EY"},
            {5, 15, "47700021", "ARR1", "01", nullptr, 500, 105, 0, nullptr},
            {1, 5, "47200021", "ARR2", "12", nullptr, 1500, 315, 0, nullptr},
            {4, 5, "47200021", "ARR2", "12", nullptr, 1500, 315, 0, nullptr},
            {7, 5, "47200021", "ARR2", "12", nullptr, 1500, 315, 0, nullptr},
            {10, 5, "47200021", "ARR2", "12", nullptr, 1500, 315, 0, nullptr},
            {2, 10, "47700021", "CAJ1", "07", nullptr, 3000, 630, 1, nullptr},
            {8, 5, "47700021", "CAJ1", "07", nullptr, 2000, 420, 2, nullptr},
            {11, 20, "47700021", "CAJ1", "07", nullptr, 1000, 210, 3, nullptr},
            {6, 1, "47200021", "CAJ2", "07", nullptr, 2500, 525, 4, nullptr},
            {12, 1, "47200021", "CAJ2", "07", nullptr, 1000, 210, 5, nullptr},
            {3, 1, "47700021", "CAJ3", "07", "12", 2000, 420, 6, "SINRC-CAJ3"},
            {6, 1, "47700021", "CAJ3", "07", "12", 2000, 420, 7, "SINRC-CAJ3"},
        };
        const auto t = [](const char *v) { return v ? QVariant(QLatin1String(v)) : QVariant(); };
        int asiento = 5 * lineas + 1;
        for (const Linea &l : apuntes) {
            const bool compra = QByteArray(l.cuenta).startsWith("472");
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_lg, dia_cen, "
                                              "dia_nif, dia_pais, dia_basei, dia_iva, dia_debe, dia_haber, dia_basef, dia_cuotaf, dia_imprec, "
                                              "dia_intra, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, dia_ven, dia_refcat) "
                                              "VALUES (?, ?, 1, ?, ?, ?, 'N', 1, ?, 'ES', ?, 21, ?, ?, ?, ?, 0, '', 1, 0, ?, ?, ?, ?)"),
                               {a, asiento, QDate(a, l.mes, l.dia), QLatin1String(l.cuenta), QStringLiteral("R%1").arg(asiento),
                                QLatin1String(l.nif), l.base, compra ? l.cuota : 0.0, compra ? 0.0 : l.cuota,
                                compra ? QVariant(l.base) : QVariant(), compra ? QVariant(l.cuota) : QVariant(), t(l.k1), t(l.k2),
                                l.documento ? QVariant(l.documento) : QVariant(), t(l.ref)},
                               c);
            ++asiento;
        }
        // The portfolio's documents by instalment: collected or paid ("C", its date), or
        // pending until next year; last year's of ANT1 to ANT3 settled this year.
        struct Plazo {
            int documento, plazo, ejercicio;
            const char *cartera;
            QDate liquidado, limite;
            const char *ultimo, *cuenta;
            double base, cuota;
        };
        const Plazo plazos[] = {
            {1, 1, a, "C", QDate(a, 3, 20), QDate(a, 3, 10), "C", "43000010", 3000, 630},
            {2, 1, a, "C", QDate(a, 9, 15), QDate(a, 9, 5), "C", "43000010", 1000, 210},
            {2, 2, a, "C", QDate(), QDate(a + 1, 2, 5), "", "43000010", 1000, 210},
            {3, 1, a, "C", QDate(), QDate(a + 1, 1, 20), "", "43000010", 1000, 210},
            {4, 1, a, "P", QDate(a, 6, 30), QDate(a, 7, 1), "C", "40000010", 2500, 525},
            {5, 1, a, "P", QDate(), QDate(a + 1, 1, 31), "", "40000010", 1000, 210},
            {6, 1, a, "C", QDate(a, 3, 31), QDate(a, 4, 1), "C", "43000011", 2000, 420},
            {7, 1, a, "C", QDate(), QDate(a + 1, 3, 1), "", "43000011", 2000, 420},
            {8, 1, a - 1, "C", QDate(a, 2, 10), QDate(a - 1, 12, 31), "C", "43000001", 4000, 840},
            {9, 1, a - 1, "P", QDate(a, 1, 25), QDate(a - 1, 12, 31), "C", "40000001", 1000, 210},
            {10, 1, a - 1, "C", QDate(a, 3, 5), QDate(a - 1, 12, 31), "C", "43000002", 2000, 420},
        };
        for (const Plazo &p : plazos) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, "
                                              "ven_ultimo, ven_cta_08, ven_cen) VALUES (?, ?, ?, ?, 'Z', ?, ?, ?, ?, 1)"),
                               {p.documento, p.plazo, QLatin1String(p.cartera), p.ejercicio,
                                p.liquidado.isValid() ? QVariant(p.liquidado) : QVariant(QMetaType(QMetaType::QDate)), p.limite,
                                QLatin1String(p.ultimo), QLatin1String(p.cuenta)},
                               c);
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_basei, des_cuotai, des_pori, "
                                              "des_recari) VALUES (?, ?, ?, ?, ?, ?, 21, 0)"),
                               {p.documento, p.plazo, QLatin1String(p.cartera), p.ejercicio, p.base, p.cuota}, c);
        }
        for (const auto &[cuenta, nif] : {std::pair{"43000010", "CAJ1"}, std::pair{"40000010", "CAJ2"}, std::pair{"43000011", "CAJ3"},
                                          std::pair{"43000001", "ANT1"}, std::pair{"40000001", "ANT2"}, std::pair{"43000002", "ANT3"}})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_pais, may_347) VALUES (?, ?, ?, 'ES', 'S')"),
                               {QLatin1String(cuenta), QLatin1String(nif), QLatin1String(nif)}, c);
        // Last year's statement of the company declared ANT1 (a sale) and ANT2 (a purchase)
        // above the threshold, ANT3 under it.
        int codigo = 41;
        for (const auto &[nif, clave, importe] : {std::tuple{"ANT1", "B", 4840.0}, std::tuple{"ANT2", "A", 3500.0}, std::tuple{"ANT3", "B", 2000.0}})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, cif, ndir, b347_nif, b347_cla, b347_imp, list, "
                                              "bloqueo) VALUES (?, 'C', ?, ?, ?, 1, ?, ?, ?, 'T', 'S')"),
                               {a - 1, emp, codigo++, QStringLiteral("B%1").arg(emp), QLatin1String(nif), QLatin1String(clave), importe},
                               Mmain::Valores().ConnModelos);
    }
    bool partesFijas = false;
    // The models' tables as an office's hold them when the year's first generation runs:
    // the year before's returns of every company (303, 111 and 349 by quarter, the 390,
    // forty parties of the 347, the payroll's 111 of its companies), their history and
    // their generation counts, analysed on PostgreSQL, so that the runs' reads are planned
    // against tables of that size and not empty ones. KARDO_BENCH_ANTERIOR=0 leaves them
    // empty and the VAT summary unregistered (the figures before this was done).
    void anadeAnteriores() const
    {
        if (entorno("KARDO_BENCH_ANTERIOR", 1) == 0)
            return;
        const QString m = Mmain::Valores().ConnModelos;
        const int ano = kAno() - 1;
        const QString serie = QStringLiteral("WITH RECURSIVE e(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM e WHERE i < %1)").arg(empresas);
        const QString trimestres =
            QStringLiteral("(SELECT 1 AS per UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) p");
        const QString cif = QStringLiteral("'B' || CAST(i AS VARCHAR(10))");
        ModSQL::Transaccion t({m});
        for (const char *tabla : {"mod303", "mod111"})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (ano, apli, emp, per, mensu, cif, ndir, list, bloqueo) %2 "
                                              "SELECT %3, 'C', i, p.per, 'T', %4, 1, 'T', 'S' FROM e, %5")
                                   .arg(QLatin1String(tabla), serie, QString::number(ano), cif, trimestres),
                               m);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod111 (ano, apli, emp, reg, per, mensu, cif, ndir, list, bloqueo) %1 "
                                          "SELECT %2, 'N', i, 'G', p.per, 'T', %3, 1, 'T', 'S' FROM e, %4 WHERE i <= %5")
                               .arg(serie, QString::number(ano), cif, trimestres)
                               .arg(empresasNomina()),
                           m);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif) %1 SELECT %2, 'C', i, %3 FROM e")
                               .arg(serie, QString::number(ano), cif),
                           m);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, cif, ndir, b347_cla, list, bloqueo) %1, "
                                          "t(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM t WHERE j < 39) "
                                          "SELECT %2, 'C', i, j + 1, 'T' || CAST(j AS VARCHAR(10)), 1, 'A', 'T', 'S' FROM e, t")
                               .arg(serie, QString::number(ano)),
                           m);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin, cif, ndir, b349_pais, b349_nif, "
                                          "b349_tipo, b349_base, list, bloqueo) %1, "
                                          "l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 20) "
                                          "SELECT %2, 'C', i, p.per, 'T', j, %3, 1, 'FR', "
                                          "'FR' || CAST(10000000 + j AS VARCHAR(10)), 'E', 1000, 'T', 'S' FROM e, l, %4")
                               .arg(serie, QString::number(ano), cif, trimestres),
                           m);
        // Per model the periods of its returns: the quarters, or the year (0).
        const QList<std::pair<QString, QString>> modelos{{QStringLiteral("303"), trimestres},
                                                         {QStringLiteral("111"), trimestres},
                                                         {QStringLiteral("349"), trimestres},
                                                         {QStringLiteral("347"), QStringLiteral("(SELECT 0 AS per) p")},
                                                         {QStringLiteral("390"), QStringLiteral("(SELECT 0 AS per) p")}};
        for (const auto &[modelo, periodos] : modelos) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) %1 "
                                              "SELECT ?, %2, i, 'C', p.per, 'GEN', ?, 'BENCH' FROM e, %3")
                                   .arg(serie, QString::number(ano), periodos),
                               {modelo, QDateTime(QDate(ano, 12, 31), QTime(12, 0))}, m);
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) %1 SELECT ?, %2, 'C', i, 1 FROM e")
                                   .arg(serie, QString::number(ano)),
                               {modelo}, m);
        }
        t.confirma();
        if (motor == Motor::PostgreSQL)
            for (const char *tabla : {"mod303", "mod111", "mod390", "mod347", "mod349", "histmod", "genmod"})
                ModSQL::EjecutaSql(QStringLiteral("ANALYZE ") + QLatin1String(tabla), m);
        // The 303's VAT summary registered in every company's catalog, as the year before's
        // generations left it (a first generation would otherwise pay for registering it).
        for (int emp = 1; emp <= empresas; ++emp)
            if (!ComunI::CreaProcedimiento(ResumenIva303::NombreProcedimiento(QStringLiteral("C")), diario(emp), true,
                                           QStringLiteral("C")))
                throw std::runtime_error("no se ha podido registrar el resumen de IVA");
    }
    // For the 349: the companies file it quarterly, and each journal gains one intra-EU
    // delivery (account 477, key E) for every ten VAT lines, dated through the quarter, to
    // one of twenty operators of France. Added once, after the runs that do not read them.
    void anadeIntra()
    {
        if (conIntra)
            return;
        anotaMarca("ampliado");
        conIntra = true;
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m349 = 'S'"), z);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET per3491t = 'T', per3492t = 'T', per3493t = 'T', per3494t = 'T'"), z);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) "
                                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
                                          "SELECT 'FR' || CAST(10000000 + i AS VARCHAR(10)), 1, 'OPERADOR', 'INTRA', '', 'FR' FROM n"),
                           z);
        const QString sql =
            QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_lg, dia_cen, "
                           "dia_nif, ndir, dia_basei, dia_iva, dia_debe, dia_haber, dia_intra, dia_tiva, dia_aptdoiva) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT %2, %3 + i, 1, %4(CASE i % 3 WHEN 0 THEN ? WHEN 1 THEN ? ELSE ? END%5), '47700000', "
                           "'I' || CAST(i AS VARCHAR(10)), 'N', 1, 'FR' || CAST(10000000 + i % 20 AS VARCHAR(10)), 1, "
                           "500 + i % 7, 0, 0, 0, 'E', 1, 0 FROM n")
                .arg(QString::number(std::max(1, lineas / 10)), QString::number(kAno()), QString::number(3 * lineas),
                     motor == Motor::PostgreSQL ? QStringLiteral("CAST") : QString(),
                     motor == Motor::PostgreSQL ? QStringLiteral(" AS DATE") : QString());
        for (int emp = 1; emp <= empresas; ++emp) {
            ModSQL::EjecutaSql(sql, {QDate(kAno(), 1, 22), QDate(kAno(), 2, 12), QDate(kAno(), 3, 9)}, diario(emp));
            if (motor == Motor::PostgreSQL)
                ModSQL::EjecutaSql(QStringLiteral("ANALYZE diario"), diario(emp));
        }
        Conexiones::cierraTodas();
    }
    // The payroll's companies of the fixture: the first ones up to 999 (its codes hold three digits).
    int empresasNomina() const { return std::min(empresas, 999); }
    QString nomina() const { return db->conn(QStringLiteral("nomina%1").arg(kAno() % 100, 2, 10, QLatin1Char('0'))); }
    // For the 111 of the payroll: empresasNomina() companies of the general regime that
    // file it quarterly, each with KARDO_BENCH_EMPLEADOS employees (20) of keys A, G and K
    // and their accumulations of January, February and March, in the year's payroll catalog.
    void anadeNomina()
    {
        if (conNomina)
            return;
        anotaMarca("ampliado");
        conNomina = true;
        const QString n = nomina();
        const int empleados = entorno("KARDO_BENCH_EMPLEADOS", 20);
        const QString serie = QStringLiteral("WITH RECURSIVE e(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM e WHERE i < %1) ");
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (empcod, regimen, empcif, ndir, emph_c, empreg, emp111, "
                                          "emp1111t, emp1112t, emp1113t, emp1114t, empc01, empmat110) ")
                               + serie.arg(empresasNomina())
                               + QStringLiteral("SELECT CASE WHEN i < 10 THEN '00' WHEN i < 100 THEN '0' ELSE '' END || CAST(i AS VARCHAR(5)), 'G', 'B' || CAST(i AS VARCHAR(10)), "
                                                "1, '28600', '0111', 'S', 'T', 'T', 'T', 'T', 'S', 'S' FROM e"),
                           n);
        // Person code: the company's three digits and four more.
        const QString personas = serie.arg(empresasNomina())
                                 + QStringLiteral(", p(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM p WHERE j < %1), "
                                                  "c(cod, j) AS (SELECT CASE WHEN i < 10 THEN '00' WHEN i < 100 THEN '0' ELSE '' END || CAST(i AS VARCHAR(5)) || "
                                                  "CASE WHEN j < 10 THEN '000' WHEN j < 100 THEN '00' WHEN j < 1000 THEN '0' ELSE '' END || "
                                                  "CAST(j AS VARCHAR(5)), j FROM e, p) ")
                                       .arg(empleados);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO personal (opecod, opemat, regimen, ope190) ") + personas
                               + QStringLiteral("SELECT cod, 'M' || cod, 'G', CASE j % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'G' ELSE 'K' END FROM c"),
                           n);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO acumulado (apecod, apematri, regimen, apemes, apebirpf, apebirpffin, "
                                          "apecirpf, apecirpffin, apebirpfe, apecirpfe, apedieta, apeexenta1, apedevext, "
                                          "apeirpfeex190, apeexenta) ")
                               + personas
                               + QStringLiteral(", m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m WHERE mes < 3) "
                                                "SELECT cod, 'M' || cod, 'G', mes, 1500 + j, 0, 225, 0, 0, 0, 0, 0, 0, 0, 0 FROM c, m"),
                           n);
        if (motor == Motor::PostgreSQL)
            ModSQL::EjecutaSql(QStringLiteral("ANALYZE"), n);
        Conexiones::cierraTodas();
    }
    // For the windows: an office in its second quarter with the first one filed. Every
    // company files the 303 quarterly and the 111 (quarterly the even ones, monthly the odd
    // ones), one in five the 115 quarterly, the even ones the 202, all the 347 and the 390;
    // the year's returns of every quarter before the second are stored (the 303 and 115 of
    // the first quarter, the 111 of it or of its three months, the 202 of its first period),
    // in the three states of a return filed; the year before's stay as anadeAnteriores left
    // them. What the models' runs stored of the year is replaced.
    void anadeAnoOficina()
    {
        if (conAnoOficina)
            return;
        // Kept for the windows' next run only when nothing else was added to the fixture.
        const bool comoEstaba = estadoMarca == "listo" || estadoMarca == "oficina";
        anotaMarca("ampliado");
        conAnoOficina = true;
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        const QString m = Mmain::Valores().ConnModelos;
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m110 = 'S', emp_m115 = CASE WHEN emp_cod % 5 = 0 THEN 'S' ELSE 'N' END, "
                                          "emp_m202 = CASE WHEN emp_cod % 2 = 0 THEN 'S' ELSE 'N' END, emp_m347 = 'S', emp_m390 = 'S' "
                                          "WHERE apli = 'C'"),
                           z);
        QStringList cols;
        for (int q = 1; q <= 4; ++q)
            cols << QStringLiteral("per111%1t = CASE WHEN emp % 2 = 1 THEN 'M' ELSE 'T' END").arg(q)
                 << QStringLiteral("per115%1t = 'T'").arg(q);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET %1 WHERE ejer = %2").arg(cols.join(QStringLiteral(", "))).arg(kAno()), z);
        const QString serie = QStringLiteral("WITH RECURSIVE e(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM e WHERE i < %1)").arg(empresas);
        const QString cif = QStringLiteral("'B' || CAST(i AS VARCHAR(10))");
        const QString estado = QStringLiteral("CASE i % 3 WHEN 0 THEN 'G' WHEN 1 THEN 'T' ELSE 'L' END");
        const QString ano = QString::number(kAno());
        ModSQL::Transaccion t({m});
        for (const char *tabla : {"mod303", "mod111", "mod115", "mod202"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM %1 WHERE ano = %2").arg(QLatin1String(tabla), ano), m);
        const auto inserta = [&](const QString &tabla, const QString &columnas, const QString &valores, const QString &desde) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (ano, apli, emp, cif, ndir, list, ingre, bloqueo%2) %3 "
                                              "SELECT %4, 'C', i, %5, 1, %6, 100 + i % 7, 'N'%7 FROM %8")
                                   .arg(tabla, columnas, serie, ano, cif, estado, valores, desde),
                               m);
        };
        inserta(QStringLiteral("mod303"), QStringLiteral(", per, mensu"), QStringLiteral(", 1, 'T'"), QStringLiteral("e"));
        inserta(QStringLiteral("mod115"), QStringLiteral(", per, mensu"), QStringLiteral(", 1, 'T'"), QStringLiteral("e WHERE i % 5 = 0"));
        inserta(QStringLiteral("mod202"), QStringLiteral(", per"), QStringLiteral(", 1"), QStringLiteral("e WHERE i % 2 = 0"));
        inserta(QStringLiteral("mod111"), QStringLiteral(", reg, per, mensu"), QStringLiteral(", 'G', 1, 'T'"),
                QStringLiteral("e WHERE i % 2 = 0"));
        inserta(QStringLiteral("mod111"), QStringLiteral(", reg, per, mensu"), QStringLiteral(", 'G', s.mes, 'M'"),
                QStringLiteral("e, (SELECT 1 AS mes UNION ALL SELECT 2 UNION ALL SELECT 3) s WHERE i % 2 = 1"));
        t.confirma();
        if (motor == Motor::PostgreSQL) {
            ModSQL::EjecutaSql(QStringLiteral("ANALYZE"), m);
            ModSQL::EjecutaSql(QStringLiteral("ANALYZE"), z);
        }
        Conexiones::cierraTodas();
        if (comoEstaba && !qEnvironmentVariableIsEmpty("KARDO_BENCH_VENTANAS"))
            anotaMarca("oficina");
    }
    QString diario(int emp) const { return db->connSinCrear(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)); }

    Tramo todas() const { return {1, empresas}; }
    PeticionGeneracion peticion(Tramo t = {}) const { return PrimerTrimestre(QStringLiteral("303"), t); }
    void vaciaModelos(Tramo t = {}) const { vaciaRegistros(QStringLiteral("mod303"), t); }
    // Before each timed pass: what the steps before it wrote (a reset of the journals or
    // of the models' tables, the pass before) reaches the disk first, so that no pass pays
    // for another's deferred writes: PostgreSQL's checkpoint, then the system's cache.
    void reposa() const
    {
        if (motor == Motor::PostgreSQL)
            ModSQL::EjecutaSql(QStringLiteral("CHECKPOINT"), Mmain::Valores().ConnModelos);
        ::sync();
    }
    // The journals as the accounting program leaves them: no line classified, none
    // closed (the state of a quarter never generated).
    // The rows a pass changed are put back, and on PostgreSQL the journal is vacuumed, as
    // a live server's autovacuum keeps it: every timed pass starts on journals in the same
    // state, none on the dead rows the passes before it left.
    void desmarcaDiarios(Tramo t = {}) const
    {
        for (int emp = t.desde; emp <= std::min(t.hasta, empresas); ++emp)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_aptdoiva = 0, cierrei = NULL "
                                              "WHERE dia_aptdoiva IS NULL OR dia_aptdoiva <> 0 OR cierrei IS NOT NULL"),
                               diario(emp));
        aspiraDiarios(t);
    }
    // PostgreSQL: the dead rows a pass left in the journals vacuumed (a live server's
    // autovacuum takes a journal whose every line was rewritten within its next round).
    void aspiraDiarios(Tramo t = {}) const
    {
        if (motor != Motor::PostgreSQL)
            return;
        for (int emp = t.desde; emp <= std::min(t.hasta, empresas); ++emp)
            ModSQL::EjecutaSql(QStringLiteral("VACUUM diario"), diario(emp));
    }
    // The tables a generation of the model writes: its own, the history and the counts.
    static std::array<QString, 3> tablasGeneracion(const QString &tabla)
    {
        return {tabla, QStringLiteral("histmod"), QStringLiteral("genmod")};
    }
    // The year's rows of the model's table, its history and its generation counts of a
    // block of companies deleted (on PostgreSQL the tables vacuumed too): the state a first
    // generation finds, before the floor and the run alike.
    void vaciaRegistros(const QString &tabla, Tramo tramo = {}) const
    {
        for (const QString &t : tablasGeneracion(tabla))
            vaciaTabla(t, tramo);
    }
    // The year's rows of one table of the models of a block of companies deleted (vacuumed on PostgreSQL).
    void vaciaTabla(const QString &t, Tramo tramo = {}) const
    {
        const QString m = Mmain::Valores().ConnModelos;
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ano = ? AND emp >= ? AND emp <= ?"),
                           {kAno(), tramo.desde, tramo.hasta}, m);
        if (motor == Motor::PostgreSQL)
            ModSQL::EjecutaSql(QStringLiteral("VACUUM ") + t, m);
    }
};

// One fixture per engine, built once for all the benchmarks of that engine, and
// dropped before the application ends (its connections with it).
std::map<Motor, std::unique_ptr<Escala>> &escalas()
{
    static std::map<Motor, std::unique_ptr<Escala>> m;
    return m;
}

Escala &escala(Motor motor)
{
    auto &e = escalas()[motor];
    if (!e)
        e = std::make_unique<Escala>(motor, entorno("KARDO_BENCH_EMPRESAS", 1000), entorno("KARDO_BENCH_LINEAS", 10000));
    return *e;
}

bool saltaSinServidor(benchmark::State &state, Motor motor)
{
    if (motor == Motor::PostgreSQL && qEnvironmentVariableIsEmpty("KARDO_TEST_PG")) {
        state.SkipWithError("KARDO_TEST_PG no indica un servidor PostgreSQL");
        return true;
    }
    // KARDO_BENCH_SOLO_DATOS: the fixtures of the benchmarks asked for are built (and kept
    // with KARDO_BENCH_DATOS), none timed: scripts/bench.sh builds them on a server that
    // does not sync, then times on a durable one.
    if (!qEnvironmentVariableIsEmpty("KARDO_BENCH_SOLO_DATOS")) {
        escala(motor);
        state.SkipWithError("solo se han preparado los datos");
        return true;
    }
    return false;
}

Motor motorDe(const benchmark::State &state) { return state.range(0) == 0 ? Motor::SQLite : Motor::PostgreSQL; }

// The floor of the generation over a block of companies: per company one aggregate query
// by box code and rate over the quarter's VAT lines of its journal.
double suelo(const Escala &e, Tramo t)
{
    const auto t0 = std::chrono::steady_clock::now();
    double total = 0;
    for (int emp = t.desde; emp <= t.hasta; ++emp) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_aptdoiva, dia_iva, SUM(dia_basei) AS b, SUM(dia_haber - dia_debe) AS c "
                                          "FROM diario WHERE dia_fecha >= ? AND dia_fecha <= ? "
                                          "AND SUBSTR(dia_cuent,1,3) IN ('472','477') GROUP BY dia_aptdoiva, dia_iva"),
                       {QDate(kAno(), 1, 1), QDate(kAno(), 3, 31)}, e.diario(emp));
        for (; !rs.Eof(); rs.MoveNext())
            total += rs.campo(2).aNumero();
        ModSQL::CierraRs(rs);
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The columns of a table in their order and their declared types, from the engine's
// catalog (an empty result's columns have no type on SQLite).
QList<std::pair<QString, QString>> columnasDe(const QString &tabla, const QString &conn)
{
    Recordset rs;
    if (MotorDe(conn) == Motor::PostgreSQL)
        ModSQL::AbreRs(rs, QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                          "WHERE table_name = ? AND table_schema = current_schema() ORDER BY ordinal_position"),
                       {tabla.toLower()}, conn);
    else
        ModSQL::AbreRs(rs, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla}, conn);
    QList<std::pair<QString, QString>> l;
    for (; !rs.Eof(); rs.MoveNext())
        l.append({QvaRCom::NuloACadena(rs.campo(0)).toLower(), QvaRCom::NuloACadena(rs.campo(1)).toUpper()});
    ModSQL::CierraRs(rs);
    return l;
}

bool esFecha(const QString &tipo) { return tipo.contains(QLatin1String("DATE")) || tipo.contains(QLatin1String("TIME")); }
bool esTexto(const QString &tipo)
{
    return tipo.contains(QLatin1String("CHAR")) || tipo.contains(QLatin1String("TEXT")) || tipo.contains(QLatin1String("CLOB"));
}

// Every column of the stored rows of a table, in key order, each value read as its
// declared type gives it (a number, a text, a date; a null apart), to compare what two
// writers left.
struct FilasGuardadas {
    QStringList columnas;
    QList<QList<QVariant>> filas;
};

FilasGuardadas leeFilas(const QString &tabla, const QString &donde, const ModSQL::Parametros &p, const QString &orden,
                        const QString &conn)
{
    FilasGuardadas f;
    QStringList tipos;
    for (const auto &[c, t] : columnasDe(tabla, conn)) {
        f.columnas << c;
        tipos << t;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(f.columnas.join(QStringLiteral(", ")), tabla, donde, orden),
                   p, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        QList<QVariant> fila;
        for (qsizetype i = 0; i < f.columnas.size(); ++i) {
            const Valor v = rs.campo(int(i));
            if (v.esNulo())
                fila << QVariant();
            else if (esFecha(tipos.at(i)))
                fila << QVariant(QvaRCom::NuloACadena(v).left(10));
            else if (esTexto(tipos.at(i)))
                fila << QVariant(QvaRCom::NuloACadena(v));
            else
                fila << QVariant(v.aNumero());
        }
        f.filas << fila;
    }
    ModSQL::CierraRs(rs);
    return f;
}

// The first difference between the rows two writers left: empty when every row and
// every column agree (numbers to 1e-9), else the row's key and the column, with both values.
QString primeraDiferencia(const FilasGuardadas &suelo, const FilasGuardadas &programa, const QStringList &clave)
{
    if (suelo.columnas != programa.columnas)
        return QStringLiteral("Las columnas del suelo y del programa no son las mismas");
    if (suelo.filas.size() != programa.filas.size())
        return QStringLiteral("El suelo ha dejado %1 filas y el programa %2").arg(suelo.filas.size()).arg(programa.filas.size());
    const auto texto = [](const QVariant &v) { return v.isValid() ? v.toString() : QStringLiteral("NULL"); };
    const auto iguales = [](const QVariant &x, const QVariant &y) {
        const bool numeros = x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double;
        return x.isValid() == y.isValid() && (!x.isValid() || (numeros ? std::abs(x.toDouble() - y.toDouble()) <= 1e-9 : x == y));
    };
    for (qsizetype f = 0; f < suelo.filas.size(); ++f) {
        const QList<QVariant> &a = suelo.filas.at(f), &b = programa.filas.at(f);
        for (qsizetype i = 0; i < suelo.columnas.size(); ++i) {
            const QVariant &x = a.at(i), &y = b.at(i);
            if (iguales(x, y))
                continue;
            QStringList k;
            for (const QString &c : clave)
                k << c + QLatin1Char('=') + texto(a.value(suelo.columnas.indexOf(c)));
            // The row's other columns that differ, named after the first.
            QStringList otras;
            for (qsizetype j = i + 1; j < suelo.columnas.size(); ++j) {
                if (!iguales(a.at(j), b.at(j)))
                    otras << QStringLiteral("%1 (%2, %3)").arg(suelo.columnas.at(j), texto(a.at(j)), texto(b.at(j)));
            }
            QString r = QStringLiteral("La columna %1 de la fila %2 difiere: suelo %3, programa %4")
                            .arg(suelo.columnas.at(i), k.join(QLatin1Char(' ')), texto(x), texto(y));
            if (!otras.isEmpty())
                r += QStringLiteral("; también %1 más: %2").arg(otras.size()).arg(otras.join(QStringLiteral(", ")));
            return r;
        }
    }
    return QString();
}

// The stored 303 returns of a block of companies in the year, every column.
FilasGuardadas declaraciones303(Tramo t)
{
    return leeFilas(QStringLiteral("mod303"), QStringLiteral("ano = ? AND emp >= ? AND emp <= ?"), {kAno(), t.desde, t.hasta},
                    QStringLiteral("emp, per, mensu"), Mmain::Valores().ConnModelos);
}

// Whether the comparison sees one column changed: empty when it names it; the fault when not.
QString comparacionVeCambios(const FilasGuardadas &f)
{
    if (f.filas.isEmpty() || f.columnas.isEmpty())
        return QStringLiteral("No hay filas que comparar");
    FilasGuardadas otra = f;
    const qsizetype i = f.columnas.size() - 1;
    QVariant &v = otra.filas.last()[i];
    v = v.typeId() == QMetaType::Double ? QVariant(v.toDouble() + 0.01) : QVariant(v.toString() + QStringLiteral("x"));
    const QString d = primeraDiferencia(f, otra, {QStringLiteral("emp")});
    if (!d.startsWith(QStringLiteral("La columna %1 ").arg(f.columnas.at(i))))
        return QStringLiteral("La comparación de las columnas no ha visto la columna %1 cambiada").arg(f.columnas.at(i));
    return QString();
}

// An insert of one row with every column of a table, each bound to a value of its type
// (0, an empty text, a null date) unless set: a row as wide as the program's save. The
// types are the columns' declared ones (SQLite gives an empty result's columns no type).
class FilaCompleta {
public:
    FilaCompleta(const QString &tabla, const QString &conn) : tabla_(tabla)
    {
        QStringList marcas;
        for (const auto &[c, tipo] : columnasDe(tabla, conn)) {
            indice_.insert(c, int(columnas_.size()));
            columnas_ << c;
            tipos_ << (MotorDe(conn) == Motor::PostgreSQL ? tipo : QString());
            marcas << QStringLiteral("?");
            if (esFecha(tipo))
                valores_ << QVariant(QMetaType(QMetaType::QDate));
            else if (esTexto(tipo))
                valores_ << QString();
            else
                valores_ << 0.0;
        }
        if (columnas_.isEmpty())
            throw std::runtime_error("la tabla no tiene columnas");
        sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(tabla, columnas_.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }
    const QStringList &columnas() const { return columnas_; }
    bool tiene(const QString &c) const { return indice_.contains(c); }
    void pon(const QString &c, const QVariant &v)
    {
        if (const auto i = indice_.constFind(c); i != indice_.cend())
            valores_[*i] = v;
    }
    void inserta(const QString &conn) const { ModSQL::EjecutaSql(sql_, valores_, conn); }
    // An insert of one row from a query: its text up to the FROM and the columns bound to
    // their values, made once (as the program makes its own insert's text) by insercionDe.
    struct InsercionDe {
        QString cabecera;
        QList<qsizetype> ligadas;
    };
    // The columns of expresiones take their expressions over the query, the others their values.
    InsercionDe insercionDe(const QHash<QString, QString> &expresiones) const
    {
        InsercionDe r;
        QStringList lista;
        for (qsizetype i = 0; i < columnas_.size(); ++i) {
            if (const auto x = expresiones.constFind(columnas_.at(i)); x != expresiones.cend()) {
                lista << *x;
            } else {
                // PostgreSQL types a bound value of a query's columns only when told.
                lista << (tipos_.at(i).isEmpty() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(tipos_.at(i)));
                r.ligadas << i;
            }
        }
        r.cabecera = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 ")
                         .arg(tabla_, columnas_.join(QStringLiteral(", ")), lista.join(QStringLiteral(", ")));
        return r;
    }
    // The row inserted from desde (the query's FROM and WHERE, with its values p).
    int insertaDe(const InsercionDe &ins, const QString &desde, const ModSQL::Parametros &p, const QString &conn) const
    {
        const ModSQL::Sentencia s = sentenciaDe(ins, desde, p);
        return ModSQL::EjecutaSql(s.sql, s.parametros, conn);
    }
    // That insert unsent.
    ModSQL::Sentencia sentenciaDe(const InsercionDe &ins, const QString &desde, const ModSQL::Parametros &p) const
    {
        return {ins.cabecera + desde, ligadas(ins) + p};
    }
    // The values bound to an insert's columns, in their order.
    ModSQL::Parametros ligadas(const InsercionDe &ins) const
    {
        ModSQL::Parametros valores;
        valores.reserve(ins.ligadas.size());
        for (const qsizetype i : ins.ligadas)
            valores << valores_.at(i);
        return valores;
    }

    // The same query read into the program instead, its rows inserted with the table's own
    // insert of values (the engine computes the columns, the program writes them): the
    // columns of expresiones read, the others their values, made once by lecturaDe.
    struct LecturaDe {
        QString cabecera;
        QList<qsizetype> leidas;
    };
    LecturaDe lecturaDe(const QHash<QString, QString> &expresiones) const
    {
        LecturaDe r;
        QStringList lista;
        for (qsizetype i = 0; i < columnas_.size(); ++i)
            if (const auto x = expresiones.constFind(columnas_.at(i)); x != expresiones.cend()) {
                lista << *x;
                r.leidas << i;
            }
        r.cabecera = QStringLiteral("SELECT %1 ").arg(lista.join(QStringLiteral(", ")));
        return r;
    }
    // The columns read of one row (in the order of l) set as the next insert's values.
    void leida(const LecturaDe &l, const QVector<QVariant> &f)
    {
        for (qsizetype j = 0; j < l.leidas.size(); ++j)
            valores_[l.leidas.at(j)] = f.at(j);
    }
    int leeEInserta(const LecturaDe &l, const QString &desde, const ModSQL::Parametros &p, const QString &conn) const
    {
        Recordset rs;
        ModSQL::AbreRs(rs, l.cabecera + desde, p, conn);
        ModSQL::Parametros valores = valores_;
        for (const QVector<QVariant> &f : rs.filas()) {
            for (qsizetype j = 0; j < l.leidas.size(); ++j)
                valores[l.leidas.at(j)] = f.at(j);
            ModSQL::EjecutaSql(sql_, valores, conn);
        }
        return int(rs.filas().size());
    }

private:
    QString tabla_;
    QStringList columnas_;
    QStringList tipos_;
    QHash<QString, int> indice_;
    ModSQL::Parametros valores_;
    QString sql_;
};

// The rows a generation writes beside a company's return, as a floor writes them in the
// company's transaction: its history row (the thirteen columns of the program's; the
// 390's generation leaves none) and its count of generations, raised in one statement.
// Those two statements, unsent.
QList<ModSQL::Sentencia> notasGeneracion(const QString &modelo, int emp, int per, bool historia = true)
{
    const QString apli = Mmain::Valores().Apli;
    QList<ModSQL::Sentencia> r;
    if (historia)
        r << ModSQL::Sentencia{QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu, compen, "
                                              "acum, comple, accdia, apte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {modelo, kAno(), emp, apli, per, QStringLiteral("GEN"), QDateTime::currentDateTime(),
                                QStringLiteral("BENCH"), QString(), QString(), QString(), QString(), QString()}};
    r << ModSQL::Sentencia{QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES (?, ?, ?, ?, 1) "
                                          "ON CONFLICT (modelo, ano, apli, emp) DO UPDATE SET veces = genmod.veces + 1"),
                           {modelo, kAno(), apli, emp}};
    return r;
}
void anotaGeneracion(const QString &modelo, int emp, int per, const QString &conn, bool historia = true)
{
    for (const ModSQL::Sentencia &s : notasGeneracion(modelo, emp, per, historia))
        ModSQL::EjecutaSql(s.sql, s.parametros, conn);
}
// Statements of one company's writes as one: on PostgreSQL in one round trip (each part
// a data-modifying WITH, the last the statement itself; none reads what another writes),
// on SQLite in turn. The rows the last one changed.
int juntas(const QList<ModSQL::Sentencia> &partes, const QString &conn)
{
    if (MotorDe(conn) != Motor::PostgreSQL) {
        int n = 0;
        for (const ModSQL::Sentencia &s : partes)
            n = ModSQL::EjecutaSql(s.sql, s.parametros, conn);
        return n;
    }
    ModSQL::Sentencia j;
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        j.sql += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + QStringLiteral("kardo_s%1 AS (").arg(i) + partes.at(i).sql
                 + QLatin1Char(')');
        j.parametros << partes.at(i).parametros;
    }
    j.sql += QLatin1Char(' ') + partes.last().sql;
    j.parametros << partes.last().parametros;
    return ModSQL::EjecutaSql(j.sql, j.parametros, conn);
}

// The rows a regeneration of the 303 writes beside the company's return, as its floor
// writes them: the history of the deletion of the return it replaces and of its
// generation, and its count of generations raised, in one statement (juntas).
void anotaRegeneracion(int emp, const QString &conn)
{
    QList<ModSQL::Sentencia> notas{
        {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu, compen, "
                        "acum, comple, accdia, apte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("303"), kAno(), emp, Mmain::Valores().Apli, 1, QStringLiteral("BOR"), QDateTime::currentDateTime(),
          QStringLiteral("BENCH"), QString(), QString(), QString(), QString(), QString()}}};
    notas << notasGeneracion(QStringLiteral("303"), emp, 1);
    juntas(notas, conn);
}

// The floor with the first generation's writes: per company, in one transaction on its
// journal's connection and the models' (as the generation), the same journal rows
// changed in one statement (the box code of each unclassified VAT line of the year, and
// the closing date of the lines from 1 January to the quarter's end: the rows of either
// kind, each written once), the aggregate over the quarter's VAT lines by side, box code
// and rate as the VAT summary takes them, and the return's row the program's own
// routines make of those sums (its boxes, the totals they give, every column its save
// writes) inserted, so that the stored row is the program's. On PostgreSQL the
// aggregate reads the rows the update returns (one pass over the journal); SQLite cannot
// aggregate what an update returns, so it runs the aggregate after the update.
// The box code is the classification's own expression (the rule tables the program
// runs in the engine), evaluated once per candidate line: the same end state on any
// journal needs those rules, and a cheaper expression would only fit this fixture's
// lines. With fijo, a small CASE that gives this fixture's lines their codes instead
// (the floor of earlier figures, reported beside it).
double sueloEscrituras(const Escala &e, Tramo tramo, bool fijo = false)
{
    const QString m = Mmain::Valores().ConnModelos;
    static const QString clasifica =
        QStringLiteral("SUBSTR(dia_cuent,1,3) IN ('472','477') AND COALESCE(dia_lg, '') <> 'S' AND COALESCE(dia_aptdoiva, 0) = 0");
    const ModComImpConKex::ClasificacionIva reglas = ModComImpConKex::ClasificacionApartado(kAno());
    const QString codigo =
        fijo ? QStringLiteral("CASE WHEN SUBSTR(dia_cuent,1,3) = '477' THEN (CASE WHEN dia_tipofac = 'R1' THEN 14 WHEN dia_iva = 4 THEN 8 ELSE 1 END) "
                              "WHEN dia_binver = 'S' THEN (CASE dia_tiva WHEN 2 THEN 36 ELSE 34 END) "
                              "WHEN COALESCE(dia_intra, '') = 'I' THEN 38 ELSE (CASE dia_tiva WHEN 2 THEN 32 ELSE 30 END) END")
             : reglas.codigo.sql;
    const ModSQL::Parametros pCodigo = fijo ? ModSQL::Parametros{} : reglas.codigo.parametros;
    const QString marca = QStringLiteral("UPDATE diario SET dia_aptdoiva = CASE WHEN %1 THEN %2 ELSE dia_aptdoiva END, "
                                         "cierrei = CASE WHEN dia_fecha >= ? AND dia_fecha <= ? THEN ? ELSE cierrei END "
                                         "WHERE ejer = ? AND ((%1) OR (dia_fecha >= ? AND dia_fecha <= ?))")
                              .arg(clasifica, codigo);
    // The quarter's sums as the VAT summary takes them, by side, box code and rate.
    const QString agregado =
        QStringLiteral("SELECT CASE WHEN COALESCE(dia_lg, '') <> 'S' AND TRIM(COALESCE(dia_fact, '')) <> '' THEN 1 ELSE 0 END AS s, "
                       "dia_aptdoiva AS cod, COALESCE(dia_iva, 0) AS t, ")
        + ResumenIva303::Lado()
        + QStringLiteral(" AS k, COALESCE(SUM(dia_basei), 0) AS b, COALESCE(SUM(dia_haber), 0) AS h, "
                         "COALESCE(SUM(dia_debe), 0) AS de, COALESCE(SUM(dia_imprec), 0) AS im "
                         "FROM %1 WHERE dia_fecha >= ? AND dia_fecha <= ? "
                         "AND (dia_cuent LIKE '472%' OR dia_cuent LIKE '477%') GROUP BY 1, 2, 3, 4");
    const QDate desde(kAno(), 1, 1), hasta(kAno(), 3, 31);
    const ModSQL::Parametros pMarca = pCodigo + ModSQL::Parametros{desde, hasta, hasta, kAno(), desde, hasta};
    const bool pg = e.motor == Motor::PostgreSQL;
    const QString unaPasada = QStringLiteral("WITH u AS (") + marca
                            + QStringLiteral(" RETURNING dia_aptdoiva, dia_iva, dia_basei, dia_haber, dia_debe, dia_imprec, dia_fecha, dia_cuent, dia_lg, dia_fact) ")
                            + agregado.arg(QStringLiteral("u"));
    const auto t0 = std::chrono::steady_clock::now();
    double total = 0;
    for (int emp = tramo.desde; emp <= tramo.hasta; ++emp) {
        const QString d = e.diario(emp);
        ModSQL::Transaccion t({m, d});
        Recordset rs;
        if (pg) {
            ModSQL::AbreRs(rs, unaPasada, pMarca + ModSQL::Parametros{desde, hasta}, d);
        } else {
            ModSQL::EjecutaSql(marca, pMarca, d);
            ModSQL::AbreRs(rs, agregado.arg(QStringLiteral("diario")), {desde, hasta}, d);
        }
        // The return's row as the program makes it from those sums: its boxes and the
        // totals they give, every column its save writes.
        Recordset resumen;
        ResumenIva303::FilaDeGrupos(rs, resumen);
        ModSQL::CierraRs(rs);
        Cls303 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = 1;
        r.Cif = QStringLiteral("B%1").arg(emp);
        r.Ndir = 1;
        r.Mensu = QStringLiteral("T");
        r.DevMensu = QStringLiteral("N");
        ResumenIva303::CopiaResumen(resumen, QStringLiteral("C"), r);
        // A first quarter of an accounting company: no special pro rata, general taxation.
        r.ProrrataEsp = QStringLiteral("N");
        r.RenoProrrataEsp = QStringLiteral("N");
        r.Tributacion = QStringLiteral("3");
        r.CalculaModelo();
        ModSQL::Parametros valores;
        ModSQL::EjecutaSql(TablaCampo::Insercion(QStringLiteral("mod303"), Cls303::CamposMod303(), r, r.edicion(), valores), valores, m);
        anotaGeneracion(QStringLiteral("303"), emp, 1, m);
        t.confirma();
        total += r.C01;
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor of a regeneration with nothing changed: per company, in one transaction on
// its journal's connection and the models' (as the generation), one grouped read of the
// journal (the quarter's sums by side, box code and rate, as the VAT summary takes its
// lines, and the count of the lines whose box code the classification would write or whose
// closing mark the closing's rule would change), the stored return read and compared box
// by box with what those sums give, and, when nothing changed, the history rows and the
// count a regeneration writes, in one statement. The closing's rule is by entry over every
// line: a line of the exercise dated from 1 January to the quarter's end belongs to the
// closing when it is itself an invoiced VAT line of the quarter of a declarable type
// without another closing's mark, or its entry has one; its mark changes when it belongs
// and has not the closing's date, or has it and does not belong (a customer's line of an
// invoice takes its entry's mark; a VAT line without an invoice takes none). The number of
// companies found changed is returned in *cambiadas (each would need a generation: none on
// an unchanged quarter).
double sueloRegeneracion(const Escala &e, Tramo tramo, int *cambiadas = nullptr)
{
    const QString m = Mmain::Valores().ConnModelos;
    const ModComImpConKex::ClasificacionIva reglas = ModComImpConKex::ClasificacionApartado(kAno());
    const QDate desde(kAno(), 1, 1), hasta(kAno(), 3, 31), sinFecha(1900, 12, 31);
    // An invoiced VAT line of a declarable type (not of types 5 to 7) without another
    // closing's mark: the line that brings its entry in.
    const QString propia =
        QStringLiteral("(dia_cuent LIKE '472%' OR dia_cuent LIKE '477%') AND COALESCE(dia_fact, '') <> '' "
                       "AND (dia_tiva IS NULL OR dia_tiva < 5 OR dia_tiva > 7 OR dia_tiva NOT IN (5, 6, 7)) "
                       "AND (cierrei = ? OR cierrei IS NULL OR cierrei <= ?)");
    const ModSQL::Parametros pPropia{hasta, sinFecha};
    // Whether the line belongs to the closing, the entry looked up only for a line that
    // does not bring it in itself (the quarter starts on 1 January: its dates are the
    // exercise's range).
    const QString pertenece = QStringLiteral("dia_fecha >= ? AND dia_fecha <= ? AND ejer = ? AND ((%1) OR dia_asien IN "
                                             "(SELECT dia_asien FROM diario WHERE dia_fecha >= ? AND dia_fecha <= ? AND %1))")
                                  .arg(propia);
    const ModSQL::Parametros pPertenece = ModSQL::Parametros{desde, hasta, kAno()} + pPropia + ModSQL::Parametros{desde, hasta} + pPropia;
    // Each line's values worked out in an inner select and grouped outside it, as the
    // program reads them: SQLite then sorts those values alone, not every column the
    // count names (its LIMIT keeps SQLite from merging the two selects).
    const QString lectura =
        QStringLiteral("SELECT s, cod, t, k, COALESCE(SUM(dia_basei), 0) AS b, COALESCE(SUM(dia_haber), 0) AS h, "
                       "COALESCE(SUM(dia_debe), 0) AS de, COALESCE(SUM(dia_imprec), 0) AS im, SUM(n) AS n FROM ("
                       "SELECT CASE WHEN dia_fecha >= ? AND dia_fecha <= ? AND (dia_cuent LIKE '472%' OR dia_cuent LIKE '477%') "
                       "AND COALESCE(dia_lg, '') <> 'S' AND TRIM(COALESCE(dia_fact, '')) <> '' THEN 1 ELSE 0 END AS s, "
                       "dia_aptdoiva AS cod, COALESCE(dia_iva, 0) AS t, ")
        + ResumenIva303::Lado()
        + QStringLiteral(" AS k, dia_basei, dia_haber, dia_debe, dia_imprec, "
                         "CASE WHEN (%1) OR (CASE WHEN %2 THEN 1 ELSE 0 END) <> (CASE WHEN cierrei = ? THEN 1 ELSE 0 END) "
                         "THEN 1 ELSE 0 END AS n FROM diario%3) g GROUP BY 1, 2, 3, 4")
              .arg(reglas.escribe.sql, pertenece, e.motor == Motor::PostgreSQL ? QString() : QStringLiteral(" LIMIT -1"));
    const ModSQL::Parametros p = ModSQL::Parametros{desde, hasta} + reglas.escribe.parametros + pPertenece + ModSQL::Parametros{hasta};
    const auto t0 = std::chrono::steady_clock::now();
    int distintas = 0;
    for (int emp = tramo.desde; emp <= tramo.hasta; ++emp) {
        const QString d = e.diario(emp);
        ModSQL::Transaccion t({m, d});
        Recordset g;
        ModSQL::AbreRs(g, lectura, p, d);
        qint64 n = 0;
        for (const QVector<QVariant> &f : g.filas())
            n += f.at(8).toLongLong();
        Recordset resumen;
        ResumenIva303::FilaDeGrupos(g, resumen);
        QHash<QString, double> casillas;
        ResumenIva303::CopiaResumen(resumen, QStringLiteral("C"), false,
                                    [&casillas](const QString &c, double v) { casillas.insert(c.toLower(), v); });
        Recordset guardada;
        ModSQL::AbreRs(guardada, QStringLiteral("SELECT * FROM mod303 WHERE ano = ? AND apli = 'C' AND emp = ? AND per = 1 AND mensu = 'T'"),
                       {kAno(), emp}, m);
        bool igual = n == 0 && !guardada.Eof();
        for (int i = 0; igual && i < guardada.numCampos(); ++i) {
            const auto c = casillas.constFind(guardada.nombreCampo(i).toLower());
            if (c != casillas.cend() && std::abs(QvaRCom::NuloACero(guardada.campo(i)).aNumero() - *c) > 0.005)
                igual = false;
        }
        if (igual) {
            anotaRegeneracion(emp, m);
            t.confirma();
        } else {
            ++distintas;
        }
    }
    if (cambiadas)
        *cambiadas = distintas;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// What a generation leaves, to compare a regeneration's with the first's: per company a
// digest of its journal's box codes and closing marks (each line's weighted by its entry
// number, so that a mark moved between lines shows), and (with declaraciones) every
// column of the stored returns but the generation's time; over a block of companies.
QStringList huella(const Escala &e, Tramo t, bool declaraciones = true)
{
    QStringList h;
    for (int emp = t.desde; emp <= t.hasta; ++emp) {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT COUNT(*), SUM(COALESCE(dia_aptdoiva, 0)), SUM(COALESCE(dia_aptdoiva, 0) * (dia_asien % 997 + 1)), "
                                      "COUNT(cierrei), SUM(CASE WHEN cierrei IS NULL THEN 0 ELSE dia_asien % 991 + 1 END), "
                                      "MIN(cierrei), MAX(cierrei) FROM diario"),
                       {}, e.diario(emp));
        QStringList l;
        for (int i = 0; i < rs.numCampos(); ++i)
            l << QvaRCom::NuloACadena(rs.campo(i));
        ModSQL::CierraRs(rs);
        h << QStringLiteral("%1: ").arg(emp) + l.join(QLatin1Char(' '));
    }
    if (!declaraciones)
        return h;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod303 WHERE ano = ? AND emp >= ? AND emp <= ? ORDER BY emp, per, mensu"),
                   {kAno(), t.desde, t.hasta}, Mmain::Valores().ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList l;
        for (int i = 0; i < rs.numCampos(); ++i)
            l << rs.nombreCampo(i) + QLatin1Char('=') + QvaRCom::NuloACadena(rs.campo(i));
        h << l.join(QLatin1Char(' '));
    }
    ModSQL::CierraRs(rs);
    return h;
}

// A run of the generation over a block of companies (all of them by default), timed.
double genera(const Escala &e, Tramo t = {})
{
    const auto t0 = std::chrono::steady_clock::now();
    {
        Traza traza(!qEnvironmentVariableIsEmpty("KARDO_BENCH_TRAZA"));
        TrazaSql sql;
        estableceInteraccion(&traza);
        Gen303::GeneraModelo303(e.peticion(t));
        estableceInteraccion(nullptr);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The history rows and the generation counts of the 303 of a block of companies in the year.
qint64 anotaciones(Tramo t)
{
    const QString m = Mmain::Valores().ConnModelos;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT (SELECT COUNT(*) FROM histmod WHERE modelo = '303' AND ano = ? AND emp >= ? AND emp <= ?) "
                                      "+ (SELECT COALESCE(SUM(veces), 0) FROM genmod WHERE modelo = '303' AND ano = ? AND emp >= ? AND emp <= ?)"),
                   {kAno(), t.desde, t.hasta, kAno(), t.desde, t.hasta}, m);
    const qint64 n = rs.Eof() ? -1 : rs.campo(0).aVariant().toLongLong();
    ModSQL::CierraRs(rs);
    return n;
}

// Whether the regeneration's floor sees what would make a regeneration write, and only
// that: on one company's generated journal, a line of the return whose base changed, a line
// whose closing mark was cleared, and a line of another account in the entry of a marked
// VAT line without the entry's mark must be seen; the same line with the mark, and a VAT
// line of the quarter without an invoice (which the closing leaves unmarked and the summary
// leaves out), must not. Each is put back after. Empty when it sees what it must; the fault
// when not.
QString sueloVeCambios(const Escala &e, int emp)
{
    const QString d = e.diario(emp);
    const QDate hasta(kAno(), 3, 31);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_lin FROM diario WHERE cierrei = ? AND dia_cuent LIKE '477%' "
                                      "AND dia_aptdoiva = 1 AND dia_iva = 21 ORDER BY dia_asien, dia_lin LIMIT 1"),
                   {hasta}, d);
    if (rs.Eof())
        return QStringLiteral("No hay una línea de la casilla 1 marcada con el cierre");
    const ModSQL::Parametros linea{rs.campo(0).aVariant(), rs.campo(1).aVariant()};
    ModSQL::CierraRs(rs);
    const QString donde = QStringLiteral(" WHERE dia_asien = ? AND dia_lin = ?");
    const auto ve = [&](const QString &cambio, const ModSQL::Parametros &p, const QString &vuelta, const ModSQL::Parametros &pv) {
        ModSQL::EjecutaSql(cambio + donde, p + linea, d);
        int cambiadas = 0;
        sueloRegeneracion(e, {emp, emp}, &cambiadas);
        ModSQL::EjecutaSql(vuelta + donde, pv + linea, d);
        return cambiadas == 1;
    };
    if (!ve(QStringLiteral("UPDATE diario SET dia_basei = dia_basei + 1"), {}, QStringLiteral("UPDATE diario SET dia_basei = dia_basei - 1"), {}))
        return QStringLiteral("El suelo de la regeneración no ha visto una línea cambiada");
    if (!ve(QStringLiteral("UPDATE diario SET cierrei = NULL"), {}, QStringLiteral("UPDATE diario SET cierrei = ?"), {hasta}))
        return QStringLiteral("El suelo de la regeneración no ha visto una marca borrada");
    // Lines added to the journal: each the floor's count of companies changed it must give.
    const auto conLinea = [&](const QString &insercion, const ModSQL::Parametros &p, int esperadas) {
        ModSQL::EjecutaSql(insercion, p, d);
        int cambiadas = -1;
        sueloRegeneracion(e, {emp, emp}, &cambiadas);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE dia_lin = 99"), {}, d);
        return cambiadas == esperadas;
    };
    // A customer's line of the same entry and date, with or without the closing's mark.
    const QString partida =
        QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_lg, dia_cen, dia_basei, "
                       "dia_iva, dia_debe, dia_haber, dia_imprec, dia_tipofac, dia_binver, dia_tiva, dia_aptdoiva, cierrei) "
                       "SELECT ejer, dia_asien, 99, dia_fecha, '43000021', dia_fact, 'N', dia_cen, 0, 0, 121, 0, 0, '', 'N', NULL, NULL, ? "
                       "FROM diario WHERE dia_asien = ? AND dia_lin = ?");
    if (!conLinea(partida, ModSQL::Parametros{QVariant(QMetaType(QMetaType::QDate))} + linea, 1))
        return QStringLiteral("El suelo de la regeneración no ha visto sin marca una línea de otra cuenta del asiento");
    if (!conLinea(partida, ModSQL::Parametros{hasta} + linea, 0))
        return QStringLiteral("El suelo de la regeneración ha visto cambiada una línea de otra cuenta del asiento con su marca");
    // A VAT line of its own entry and of the quarter without an invoice, unmarked, with the
    // box code the classification leaves it.
    const QString sinFactura =
        QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_lg, dia_cen, dia_basei, "
                       "dia_iva, dia_debe, dia_haber, dia_imprec, dia_tipofac, dia_binver, dia_tiva, dia_aptdoiva, cierrei) "
                       "SELECT ejer, (SELECT MAX(dia_asien) + 1 FROM diario), 99, dia_fecha, '47200021', '', 'N', dia_cen, 100, 21, 21, 0, 0, "
                       "'F1', 'N', 1, 0, NULL FROM diario WHERE dia_asien = ? AND dia_lin = ?");
    if (!conLinea(sinFactura, linea, 0))
        return QStringLiteral("El suelo de la regeneración ha visto cambiada una línea de IVA sin factura, que el cierre no marca");
    return QString();
}

// The first generation of a quarter (no line classified or closed, no return stored),
// then its regeneration with nothing changed, which must leave the journals' box codes
// and marks and the stored returns as the first left them; and their floors, each on the
// journals put back to the state of the first generation. Block by block, the floors
// first or the runs first by turns; a block whose floors ran last is generated again,
// untimed, so that the returns stored at the end are the generation's.
void Generacion303(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    state.SetLabel(e.ajustes.toStdString());
    const std::vector<Tramo> bloques = tramos(e.empresas);
    double primera = 0, regeneracion = 0, base = 0, baseEscrituras = 0, baseFija = 0, baseRegeneracion = 0;
    QStringList diariosPrimera;
    qint64 anotadasPrimera = -1;
    int vueltas = 0;
    bool distinta = false;
    QString fallo;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < bloques.size() && !distinta; ++i) {
            const Tramo t = bloques[i];
            const auto limpia = [&] {
                e.vaciaModelos(t);
                e.desmarcaDiarios(t);
                e.reposa();
            };
            // What the floor with writes leaves (its journals and its history rows and
            // counts) must be what the first generation leaves.
            QStringList diariosSuelo;
            qint64 anotadasSuelo = -1;
            FilasGuardadas declaracionesSuelo, declaracionesPrimera;
            const auto suelos = [&] {
                limpia();
                baseEscrituras += sueloEscrituras(e, t);
                diariosSuelo = huella(e, t, false);
                anotadasSuelo = anotaciones(t);
                declaracionesSuelo = declaraciones303(t);
                limpia();
                baseFija += sueloEscrituras(e, t, true);
                limpia();
                base += suelo(e, t);
            };
            const auto corridas = [&] {
                limpia();
                state.ResumeTiming();
                primera += genera(e, t);
                state.PauseTiming();
                const QStringList antes = huella(e, t);
                diariosPrimera = huella(e, t, false);
                anotadasPrimera = anotaciones(t);
                declaracionesPrimera = declaraciones303(t);
                // The regeneration, as every timed pass, starts on journals without the
                // dead rows of the pass before it.
                e.aspiraDiarios(t);
                // The regeneration and its floor take turns as the block's floors do;
                // each adds only its history rows and counts, which must be the same.
                const auto regenera = [&] {
                    e.reposa();
                    const qint64 h0 = anotaciones(t);
                    state.ResumeTiming();
                    regeneracion += genera(e, t);
                    state.PauseTiming();
                    return anotaciones(t) - h0;
                };
                const auto sueloRegenera = [&] {
                    e.reposa();
                    const qint64 h0 = anotaciones(t);
                    int cambiadas = 0;
                    baseRegeneracion += sueloRegeneracion(e, t, &cambiadas);
                    if (cambiadas != 0)
                        fallo = QStringLiteral("El suelo de la regeneración ha visto cambiadas %1 empresas sin cambios").arg(cambiadas);
                    return anotaciones(t) - h0;
                };
                qint64 anotadas = 0, anotadasSuelo = 0;
                if (sueloPrimero(i)) {
                    anotadasSuelo = sueloRegenera();
                    anotadas = regenera();
                } else {
                    anotadas = regenera();
                    anotadasSuelo = sueloRegenera();
                }
                if (fallo.isEmpty() && anotadas != anotadasSuelo)
                    fallo = QStringLiteral("El suelo de la regeneración ha anotado %1 filas de historia y cuentas; la regeneración %2")
                                .arg(anotadasSuelo)
                                .arg(anotadas);
                if (fallo.isEmpty() && i == 0)
                    fallo = sueloVeCambios(e, t.desde);
                if (!fallo.isEmpty()) {
                    distinta = true;
                    return;
                }
                const QStringList despues = huella(e, t);
                if (antes == despues)
                    return;
                distinta = true;
                for (qsizetype k = 0; k < std::min(antes.size(), despues.size()); ++k)
                    if (antes.at(k) != despues.at(k)) {
                        std::fprintf(stderr, "primera:      %s\nregeneracion: %s\n", qPrintable(antes.at(k)),
                                     qPrintable(despues.at(k)));
                        break;
                    }
            };
            if (sueloPrimero(i)) {
                suelos();
                corridas();
            } else {
                corridas();
                if (!distinta) {
                    suelos();
                    limpia();
                    genera(e, t);
                }
            }
            if (!distinta && (diariosSuelo != diariosPrimera || anotadasSuelo != anotadasPrimera)) {
                distinta = true;
                fallo = QStringLiteral("El suelo con escrituras ha anotado %1 filas de historia y cuentas; la primera generación %2")
                            .arg(anotadasSuelo)
                            .arg(anotadasPrimera);
                for (qsizetype k = 0; k < std::min(diariosSuelo.size(), diariosPrimera.size()); ++k)
                    if (diariosSuelo.at(k) != diariosPrimera.at(k)) {
                        fallo = QStringLiteral("suelo:   %1\nprimera: %2").arg(diariosSuelo.at(k), diariosPrimera.at(k));
                        break;
                    }
            }
            // Every column of the stored returns, the floor's against the first generation's;
            // on the first block, the comparison must also see one column changed.
            if (!distinta) {
                fallo = primeraDiferencia(declaracionesSuelo, declaracionesPrimera,
                                          {QStringLiteral("emp"), QStringLiteral("per"), QStringLiteral("mensu")});
                if (fallo.isEmpty() && i == 0)
                    fallo = comparacionVeCambios(declaracionesPrimera);
                distinta = !fallo.isEmpty();
            }
        }
        state.ResumeTiming();
        ++vueltas;
        if (distinta) {
            if (!fallo.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(fallo));
                state.SkipWithError("El suelo y la generación no han dejado las mismas filas");
            } else {
                state.SkipWithError("La regeneración no ha dejado las casillas y las marcas de la primera generación");
            }
            break;
        }
    }
    if (vueltas == 0 || distinta)
        return;
    state.counters["empresas"] = e.empresas;
    state.counters["tramos"] = double(bloques.size());
    state.counters["generacion_s"] = primera / vueltas;
    state.counters["regeneracion_s"] = regeneracion / vueltas;
    state.counters["suelo_s"] = base / vueltas;
    state.counters["suelo_escrituras_s"] = baseEscrituras / vueltas;
    state.counters["suelo_escrituras_fijo_s"] = baseFija / vueltas;
    state.counters["razon"] = base > 0 ? primera / base : 0;
    state.counters["razon_escrituras"] = baseEscrituras > 0 ? primera / baseEscrituras : 0;
    state.counters["razon_escrituras_fijo"] = baseFija > 0 ? primera / baseFija : 0;
    state.counters["razon_regeneracion"] = primera > 0 ? regeneracion / primera : 0;
    state.counters["suelo_regeneracion_s"] = baseRegeneracion / vueltas;
    state.counters["razon_regeneracion_suelo"] = baseRegeneracion > 0 ? regeneracion / baseRegeneracion : 0;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

void Suelo303(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    for (auto _ : state)
        suelo(e, e.todas());
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

// The 303 AEAT file run over the returns of the first quarter (generated first when
// they are not stored), one file per company into a folder of the fixture.
void Fichero303(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    const QString m = Mmain::Valores().ConnModelos;
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303 WHERE ano = ? AND per = 1 AND mensu = 'T'"), {kAno()}, m)) {
        e.vaciaModelos();
        Gen303::GeneraModelo303(e.peticion());
    }
    const QString carpeta = e.e->raiz() + QStringLiteral("/AEAT");
    Mmain::Valores().RutaInter = carpeta;
    e.e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    Gen303::Servicios303 s = Gen303::ServiciosComunes();
    s.compruebaCarpeta = [carpeta] { return QDir().mkpath(carpeta); };
    s.iniciaRelacion = [] {};
    s.anadeRelacion = [](const QString &) {};
    s.muestraRelacion = [](const QString &, bool, long, const QString &, int) {};
    Gen303::EstableceServicios(s);
    int ficheros = 0;
    auto traza = std::make_unique<Traza>(!qEnvironmentVariableIsEmpty("KARDO_BENCH_TRAZA"));
    auto sql = std::make_unique<TrazaSql>();
    estableceInteraccion(traza.get());
    e.reposa();
    for (auto _ : state) {
        PeticionListado p;
        p.desdeEmpresa = 1;
        p.hastaEmpresa = 9999;
        p.periodo = 1;
        p.mensu = QStringLiteral("T");
        p.modo = QStringLiteral("I");
        p.fechaPresentacion = QDate(kAno(), 4, 20);
        p.opciones = {{QStringLiteral("Cmbdomic"), QStringLiteral("I")}, {QStringLiteral("txtComDev"), QStringLiteral("C")}};
        RegistroModelos::ListaFichero(QStringLiteral("303"), p);
        ficheros = int(QDir(carpeta).entryList(QDir::Files).size());
    }
    estableceInteraccion(nullptr);
    sql.reset();
    traza.reset();
    Gen303::EstableceServicios(Gen303::ServiciosComunes());
    state.counters["ficheros"] = ficheros;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

// The sum of column col of the rows of a statement.
double SumaColumna(const QString &sql, const ModSQL::Parametros &p, const QString &conn, int col)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    double total = 0;
    for (; !rs.Eof(); rs.MoveNext())
        total += rs.campo(col).aNumero();
    ModSQL::CierraRs(rs);
    return total;
}

// A generation against its floor, per iteration, block by block of companies (the floor
// first or the run first by turns): the model's table, the history and the counts of the
// block emptied, the floor (per company its reads and the rows it writes, a sum kept from
// the optimiser), the block's rows emptied again, the run over the block with the trace,
// or the two the other way round; the rows each left in the three tables (and, given an
// amount column of the model's table, the sum of it each left), the means, their ratio
// and the peak memory.
// Every column of every row each left in the model's table must be the other's (read as
// the 303's check reads them, in the order of clave); on the first block the comparison
// must also name one column changed.
// A floor of a generation: its name in the counters (suelo_<nombre>_s) and its work for
// one company. A benchmark measures every floor it can write for the run's end state and
// takes the least of them as its floor (suelo_s, razon; `suelo_menor` the position of that
// one in the list, from 0).
struct Suelo {
    const char *nombre;
    std::function<double(int)> trabajo;
};
// Tables that depend on the model's (dependientes: each with its key) are emptied with it
// and compared as it is. False when the benchmark stopped.
using Dependientes = QList<std::pair<QString, QStringList>>;
// Kinds of company reported apart (de: a company's kind, an index of nombres): per kind
// a company's mean time of the run (generacion_<kind>_ms), of each floor
// (suelo_<floor>_<kind>_ms), of the least of them on that kind (suelo_<kind>_ms) and
// the ratio (razon_<kind>). The floors time each company. The run goes over the whole
// block as ever, and a company's time in it is from its progress text (the text that
// ends "Empresa <its code>") to the next company's or the run's end: its gathering, writes
// and commit, and the next company's checks before that one's text; the run's own
// reads before its first company's text count in no kind (generacion_antes_ms).
struct Clases {
    std::function<int(int)> de;
    std::vector<const char *> nombres;
};
bool ContraSuelo(benchmark::State &state, const Escala &e, const QString &tabla, const char *filas, const QStringList &clave,
                 const std::vector<Suelo> &suelos, const std::function<void(Tramo)> &genera, const QString &importe = QString(),
                 const Dependientes &dependientes = {}, const Clases &clases = {})
{
    const QString m = Mmain::Valores().ConnModelos;
    state.SetLabel(e.ajustes.toStdString());
    const std::vector<Tramo> bloques = tramos(e.empresas);
    double generacion = 0;
    std::vector<double> base(suelos.size(), 0.0);
    const std::size_t nClases = clases.de ? clases.nombres.size() : 0;
    // Each company's time, per kind: of the run, and of each floor.
    std::vector<std::vector<double>> generacionEmpresas(nClases);
    std::vector<std::vector<std::vector<double>>> baseEmpresas(suelos.size(), std::vector<std::vector<double>>(nClases));
    std::vector<int> empresasClase(nClases, 0);
    double antes = 0;
    for (int emp = 1; emp <= e.empresas && nClases > 0; ++emp)
        ++empresasClase[std::size_t(clases.de(emp))];
    int vueltas = 0;
    // The rows of the model's table, of the history and of the counts a pass left in a block.
    auto filasDe = [&m, &tabla, &importe](Tramo t) {
        std::array<double, 4> n{};
        const ModSQL::Parametros p{kAno(), t.desde, t.hasta};
        int i = 0;
        for (const QString &c : Escala::tablasGeneracion(tabla))
            n[i++] = SumaColumna(QStringLiteral("SELECT COUNT(*) FROM ") + c + QStringLiteral(" WHERE ano = ? AND emp >= ? AND emp <= ?"),
                                 p, m, 0);
        if (!importe.isEmpty())
            n[3] = SumaColumna(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE ano = ? AND emp >= ? AND emp <= ?").arg(importe, tabla),
                               p, m, 0);
        return n;
    };
    const auto suma = [](std::array<double, 4> &a, const std::array<double, 4> &b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] += b[i];
    };
    std::vector<std::array<double, 4>> delSuelo(suelos.size());
    std::array<double, 4> delRun{};
    QString fallo;
    e.vaciaRegistros(tabla);
    for (const auto &[d, _] : dependientes)
        e.vaciaTabla(d);
    // Per dependent table the rows the floor whose rows it names and the run left.
    std::vector<double> dependientesRun(std::size_t(dependientes.size()), 0.0);
    for (auto _ : state) {
        std::fill(delSuelo.begin(), delSuelo.end(), std::array<double, 4>{});
        delRun = {};
        for (std::size_t b = 0; b < bloques.size() && fallo.isEmpty(); ++b) {
            const Tramo t = bloques[b];
            // Per pass the rows of the model's table, then those of each dependent table.
            std::vector<std::vector<FilasGuardadas>> guardadasSuelo(suelos.size());
            std::vector<FilasGuardadas> guardadasRun;
            // One timed pass over the block from emptied tables: its time and the rows it left.
            const auto pasa = [&](const std::function<void()> &trabajo, double &tiempo, std::array<double, 4> &dejadas,
                                  std::vector<FilasGuardadas> &guardadas) {
                e.vaciaRegistros(tabla, t);
                for (const auto &[d, _] : dependientes)
                    e.vaciaTabla(d, t);
                e.reposa();
                const auto t0 = std::chrono::steady_clock::now();
                trabajo();
                tiempo += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                suma(dejadas, filasDe(t));
                const ModSQL::Parametros p{kAno(), t.desde, t.hasta};
                const QString donde = QStringLiteral("ano = ? AND emp >= ? AND emp <= ?");
                guardadas = {leeFilas(tabla, donde, p, clave.join(QStringLiteral(", ")), m)};
                for (const auto &[d, k] : dependientes)
                    guardadas.push_back(leeFilas(d, donde, p, k.join(QStringLiteral(", ")), m));
            };
            const auto pasaSuelo = [&](std::size_t i) {
                pasa(
                    [&] {
                        double total = 0;
                        for (int emp = t.desde; emp <= t.hasta; ++emp) {
                            if (nClases == 0) {
                                total += suelos[i].trabajo(emp);
                                continue;
                            }
                            const auto t0 = std::chrono::steady_clock::now();
                            total += suelos[i].trabajo(emp);
                            const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                            baseEmpresas[i][std::size_t(clases.de(emp))].push_back(d);
                        }
                        benchmark::DoNotOptimize(total);
                    },
                    base[i], delSuelo[i], guardadasSuelo[i]);
            };
            const auto pasaRun = [&] {
                pasa(
                    [&] {
                        Traza traza(!qEnvironmentVariableIsEmpty("KARDO_BENCH_TRAZA"));
                        TrazaSql sql;
                        std::vector<std::pair<std::chrono::steady_clock::time_point, int>> marcas;
                        if (nClases > 0)
                            traza.alProgresar = [&](const QString &texto) {
                                static const QRegularExpression codigo(QStringLiteral("Empresa (\\d+)\\s*$"));
                                const QRegularExpressionMatch x = codigo.match(texto);
                                const int emp = x.hasMatch() ? x.captured(1).toInt() : 0;
                                if (emp >= t.desde && emp <= t.hasta && (marcas.empty() || marcas.back().second != emp))
                                    marcas.emplace_back(std::chrono::steady_clock::now(), emp);
                            };
                        const auto t0 = std::chrono::steady_clock::now();
                        estableceInteraccion(&traza);
                        genera(t);
                        estableceInteraccion(nullptr);
                        const auto t1 = std::chrono::steady_clock::now();
                        for (std::size_t i = 0; i < marcas.size(); ++i) {
                            const auto hasta = i + 1 < marcas.size() ? marcas[i + 1].first : t1;
                            const double d = std::chrono::duration<double>(hasta - marcas[i].first).count();
                            generacionEmpresas[std::size_t(clases.de(marcas[i].second))].push_back(d);
                        }
                        if (nClases > 0)
                            antes += std::chrono::duration<double>((marcas.empty() ? t1 : marcas.front().first) - t0).count();
                    },
                    generacion, delRun, guardadasRun);
            };
            enTurno(sueloPrimero(b), suelos.size(), pasaSuelo, pasaRun);
            for (std::size_t i = 0; i < suelos.size() && fallo.isEmpty(); ++i)
                for (std::size_t j = 0; j < guardadasRun.size() && fallo.isEmpty(); ++j) {
                    const QStringList &k = j == 0 ? clave : dependientes.at(qsizetype(j - 1)).second;
                    if (const QString f = primeraDiferencia(guardadasSuelo[i][j], guardadasRun[j], k); !f.isEmpty())
                        fallo = j == 0 ? QStringLiteral("%1: %2").arg(QLatin1String(suelos[i].nombre), f)
                                       : QStringLiteral("%1, %2: %3").arg(QLatin1String(suelos[i].nombre), dependientes.at(qsizetype(j - 1)).first, f);
                }
            for (std::size_t j = 0; j < guardadasRun.size() && fallo.isEmpty(); ++j) {
                if (j > 0)
                    dependientesRun[j - 1] += double(guardadasRun[j].filas.size());
                if (b == 0)
                    fallo = comparacionVeCambios(guardadasRun[j]);
            }
        }
        ++vueltas;
        if (!fallo.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tabla), qPrintable(fallo));
            state.SkipWithError("El suelo y la generación no han dejado las mismas filas");
            return false;
        }
    }
    // Both must reach the same end state, or the floor measures other work.
    for (std::size_t s = 0; s < suelos.size(); ++s)
        for (std::size_t i = 0; i < delRun.size(); ++i)
            if (std::abs(delRun[i] - delSuelo[s][i]) > 0.005) {
                std::fprintf(stderr, "%s: la generación ha dejado %.2f y el suelo %s %.2f\n", qPrintable(tabla), delRun[i],
                             suelos[s].nombre, delSuelo[s][i]);
                state.SkipWithError("El suelo y la generación no han dejado las mismas filas");
                return false;
            }
    const std::size_t menor = std::size_t(std::min_element(base.begin(), base.end()) - base.begin());
    state.counters["empresas"] = e.empresas;
    state.counters["tramos"] = double(bloques.size());
    state.counters[filas] = delRun[0];
    state.counters[std::string(filas) + "_suelo"] = delSuelo[menor][0];
    state.counters["historias"] = delRun[1];
    state.counters["historias_suelo"] = delSuelo[menor][1];
    state.counters["cuentas"] = delRun[2];
    state.counters["cuentas_suelo"] = delSuelo[menor][2];
    if (!importe.isEmpty()) {
        state.counters[importe.toStdString()] = delRun[3];
        state.counters[importe.toStdString() + "_suelo"] = delSuelo[menor][3];
    }
    state.counters["generacion_s"] = generacion / vueltas;
    for (std::size_t i = 0; i < suelos.size(); ++i)
        state.counters[std::string("suelo_") + suelos[i].nombre + "_s"] = base[i] / vueltas;
    state.counters["suelo_menor"] = double(menor);
    state.counters["suelo_s"] = base[menor] / vueltas;
    state.counters["razon"] = base[menor] > 0 ? generacion / base[menor] : 0;
    for (qsizetype j = 0; j < dependientes.size(); ++j)
        state.counters[dependientes.at(j).first.toStdString()] = dependientesRun[std::size_t(j)] / vueltas;
    if (nClases > 0)
        state.counters["generacion_antes_ms"] = antes * 1000.0 / (vueltas * double(bloques.size()));
    for (std::size_t k = 0; k < nClases; ++k) {
        if (empresasClase[k] == 0)
            continue;
        const std::string nombre = clases.nombres[k];
        const double porEmpresa = 1000.0 / (vueltas * empresasClase[k]);
        // Per floor its mean on the kind and, as one company slowed by the machine does not
        // move it (a kind of few companies, each timed once), its median company.
        double menorClase = 0, menorMediana = 0;
        for (std::size_t i = 0; i < suelos.size(); ++i) {
            const double suelo = std::accumulate(baseEmpresas[i][k].begin(), baseEmpresas[i][k].end(), 0.0);
            const double m = tiemposDe(baseEmpresas[i][k]).mediana;
            state.counters[std::string("suelo_") + suelos[i].nombre + "_" + nombre + "_ms"] = suelo * porEmpresa;
            if (i == 0 || suelo < menorClase)
                menorClase = suelo;
            if (i == 0 || m < menorMediana)
                menorMediana = m;
        }
        state.counters["empresas_" + nombre] = empresasClase[k];
        const double generacionClase = std::accumulate(generacionEmpresas[k].begin(), generacionEmpresas[k].end(), 0.0);
        state.counters["generacion_" + nombre + "_ms"] = generacionClase * porEmpresa;
        state.counters["suelo_" + nombre + "_ms"] = menorClase * porEmpresa;
        state.counters["razon_" + nombre] = menorClase > 0 ? generacionClase / menorClase : 0;
        const double mediana = tiemposDe(generacionEmpresas[k]).mediana;
        state.counters["generacion_" + nombre + "_mediana_ms"] = mediana * 1000.0;
        state.counters["suelo_" + nombre + "_mediana_ms"] = menorMediana * 1000.0;
        state.counters["razon_" + nombre + "_mediana"] = menorMediana > 0 ? mediana / menorMediana : 0;
    }
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
    return true;
}

// The first quarter's 111 of a company as a floor writes it: the key and the columns the
// program's save writes alike on every return of the quarter (its boxes come from the
// floor's query).
void ponDeclaracion(FilaCompleta &fila, int emp)
{
    fila.pon(QStringLiteral("ano"), kAno());
    fila.pon(QStringLiteral("apli"), Mmain::Valores().Apli);
    fila.pon(QStringLiteral("emp"), emp);
    fila.pon(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp));
    fila.pon(QStringLiteral("per"), 1);
    fila.pon(QStringLiteral("mensu"), QStringLiteral("T"));
    fila.pon(QStringLiteral("reg"), QStringLiteral("G"));
    fila.pon(QStringLiteral("ndir"), 1);
    fila.pon(QStringLiteral("list"), QStringLiteral("G"));
    fila.pon(QStringLiteral("bloqueo"), QStringLiteral("N"));
    fila.pon(QStringLiteral("fecper"), QDate(kAno(), 3, 31));
    fila.pon(QStringLiteral("fecpres"), QDate(1899, 12, 30));
    for (const char *c : {"error", "comdev", "csv"})
        fila.pon(QLatin1String(c), QVariant());
}

// An amount rounded to cents as the program rounds it (half away from zero).
QString redondeaSql(const QString &x)
{
    return QStringLiteral("(CASE WHEN (%1) < 0 THEN -FLOOR(-(%1) * 100 + 0.5 + 0.0000001) / 100 "
                          "ELSE FLOOR((%1) * 100 + 0.5 + 0.0000001) / 100 END)")
        .arg(x);
}

// An amount rounded to cents as the program rounds it (half away from zero), in the program.
double redondea(double x)
{
    return x < 0 ? -std::floor(-x * 100 + 0.5 + 0.0000001) / 100 : std::floor(x * 100 + 0.5 + 0.0000001) / 100;
}

// A 111 box's column, and the expressions of every box over a query whose columns c01 to
// c27 are the return's boxes: box 28 the withholdings (03, 06 ... 27) rounded to cents,
// 29 none (a first quarter), the result 28 less 29.
QString caja111(int c) { return QStringLiteral("b110_c%1").arg(c, 2, 10, QLatin1Char('0')); }
QHash<QString, QString> cajas111(const QString &alias)
{
    QHash<QString, QString> x;
    QStringList retenciones;
    for (int c = 1; c <= 27; ++c) {
        x.insert(caja111(c), QStringLiteral("%1.c%2").arg(alias).arg(c));
        if (c % 3 == 0)
            retenciones << QStringLiteral("%1.c%2").arg(alias).arg(c);
    }
    const QString c28 = redondeaSql(retenciones.join(QStringLiteral(" + ")));
    x.insert(caja111(28), c28);
    x.insert(QStringLiteral("ingre"), c28);
    return x;
}

// A 390 box and the 303 columns each stored period adds to it: by the company's VAT
// regime ("B" second-hand goods, "C" travel agencies, "D" none of these, any other the
// ordinary one), then those of every period whatever the regime.
struct Suma390 {
    const char *caja;
    std::initializer_list<const char *> de;
};
const Suma390 kOrdinario390[] = {
    {"c01", {"c01"}}, {"c02", {"c03"}}, {"b390_rob10", {"cbiva10"}}, {"b390_roc10", {"cciva10"}},
    {"b390_rob21", {"cbiva21"}}, {"b390_roc21", {"cciva21"}}, {"c29", {"c04", "c07"}}, {"c30", {"c06", "c09"}},
};
const Suma390 kBienesUsados390[] = {
    {"c07", {"c01"}}, {"c08", {"c03"}}, {"b390_ebub10", {"cbiva10"}}, {"b390_ebuc10", {"cciva10"}},
    {"b390_ebub21", {"cbiva21"}}, {"b390_ebuc21", {"cciva21"}}, {"c29", {"c04", "c07"}}, {"c30", {"c06", "c09"}},
};
const Suma390 kAgencias390[] = {
    {"b390_eavb21", {"cbiva21"}}, {"b390_eavc21", {"cciva21"}}, {"c29", {"c07"}}, {"c30", {"c09"}},
};
const Suma390 kCadaPeriodo390[] = {
    {"c643", {"c01cc"}}, {"c644", {"c03cc"}}, {"c645", {"cbiva10cc"}}, {"c646", {"cciva10cc"}}, {"c647", {"cbiva21cc"}},
    {"c648", {"cciva21cc"}}, {"c545", {"is1"}}, {"c546", {"is2"}}, {"b390_aisb10", {"is11"}}, {"b390_aisc10", {"is12"}},
    {"b390_aisb21", {"is13"}}, {"b390_aisc21", {"is14"}},
    {"c29", {"bc1", "cbiva8", "bc3", "cbiva18", "bc5", "bccc1", "bccc3", "bccc5"}},
    {"c30", {"bc2", "cciva8", "bc4", "cciva18", "bc6", "bccc2", "bccc4", "bccc6"}},
    {"c31", {"bcca1", "bcca3", "bcca5", "bcca7", "bcca9", "bcca11", "bcca13", "bccacc1", "bccacc3", "bccacc5"}},
    {"c32", {"bcca2", "bcca4", "bcca6", "bcca8", "bcca10", "bcca12", "bcca14", "bccacc2", "bccacc4", "bccacc6"}},
    {"c27", {"isot1", "isot11", "isot13"}}, {"c28", {"isot2", "isot12", "isot14"}}, {"c587", {"c22ai04"}},
    {"c588", {"c23ai04"}}, {"b390_daisb10", {"c22ai10"}}, {"b390_daisc10", {"c23ai10"}}, {"b390_daisb21", {"c22ai21"}},
    {"b390_daisc21", {"c23ai21"}}, {"c190", {"c2204", "c22ot04", "c2204cc"}}, {"c191", {"c2304", "c23ot04", "c2304cc"}},
    {"b390_oibsb10", {"c2210", "c22ot10", "c2210cc"}}, {"b390_oibsc10", {"c2310", "c23ot10", "c2310cc"}},
    {"b390_oibsb21", {"c2221", "c22ot21", "c2221cc"}}, {"b390_oibsc21", {"c2321", "c23ot21", "c2321cc"}}, {"c21", {"ai1"}},
    {"c22", {"ai2"}}, {"b390_aibb10", {"ai11"}}, {"b390_aibc10", {"ai12"}}, {"b390_aibb21", {"ai13"}},
    {"b390_aibc21", {"ai14"}}, {"c35", {"c10", "c10cc"}}, {"c36", {"c12", "c12cc"}},
    {"b390_reb10", {"cbrec10", "cbrec10cc"}}, {"b390_rec10", {"ccrec10", "ccrec10cc"}},
    {"b390_reb21", {"cbrec21", "cbrec21cc"}}, {"b390_rec21", {"ccrec21", "ccrec21cc"}},
    {"c43", {"c13", "cbrec8", "c16", "cbrec18", "br21", "br1cc", "br3cc", "br5cc"}},
    {"c44", {"c15", "ccrec8", "c18", "ccrec18", "cr21", "br2cc", "br4cc", "br6cc"}},
    {"c45", {"br1ca", "br3ca", "br5ca", "br7ca", "br9ca", "br1cacc", "br3cacc", "br5cacc"}},
    {"c46", {"br2ca", "br4ca", "br6ca", "br8ca", "br10ca", "br2cacc", "br4cacc", "br6cacc"}},
    {"c196", {"c2404", "c2404cc"}}, {"c197", {"c2504", "c2504cc"}}, {"b390_oibib10", {"c2410", "c2410cc"}},
    {"b390_oibic10", {"c2510", "c2510cc"}}, {"b390_oibib21", {"c2421", "c2421cc"}}, {"b390_oibic21", {"c2521", "c2521cc"}},
    {"c202", {"c2604"}}, {"c203", {"c2704"}}, {"b390_ibcb10", {"c2610"}}, {"b390_ibcc10", {"c2710"}},
    {"b390_ibcb21", {"c2621"}}, {"b390_ibcc21", {"c2721"}}, {"c208", {"c2804"}}, {"c209", {"c2904"}},
    {"b390_ibib10", {"c2810"}}, {"b390_ibic10", {"c2910"}}, {"b390_ibib21", {"c2821"}}, {"b390_ibic21", {"c2921"}},
    {"c214", {"c3004"}}, {"c215", {"c3104"}}, {"b390_aibcb10", {"c3010"}}, {"b390_aibcc10", {"c3110"}},
    {"b390_aibcb21", {"c3021"}}, {"b390_aibcc21", {"c3121"}}, {"c220", {"c3204"}}, {"c221", {"c3304"}},
    {"b390_aibib10", {"c3210"}}, {"b390_aibic10", {"c3310"}}, {"b390_aibib21", {"c3221"}}, {"b390_aibic21", {"c3321"}},
    {"c639", {"c2204ccr", "c2210ccr", "c2221ccr", "c2404ccr", "c2410ccr", "c2421ccr", "c2204r", "c2210r", "c2221r", "c2404r", "c2410r", "c2421r", "c3004r", "c3010r", "c3021r", "c3204r", "c3210r", "c3221r", "c2604r", "c2610r", "c2621r", "c2804r", "c2810r", "c2821r"}},
    {"c62", {"c2304ccr", "c2310ccr", "c2321ccr", "c2504ccr", "c2510ccr", "c2521ccr", "c2304r", "c2310r", "c2321r", "c2504r", "c2510r", "c2521r", "c3104r", "c3110r", "c3121r", "c3304r", "c3310r", "c3321r", "c2704r", "c2710r", "c2721r", "c2904r", "c2910r", "c2921r"}},
    {"c192", {"c2207", "c2208", "c2216", "c2218", "c2407", "c2408", "c2416", "c2418", "c3007", "c3008", "c3016", "c3018", "c3207", "c3208", "c3216", "c3218", "c2607", "c2608", "c2616", "c2618", "c2807", "c2808", "c2816", "c2818", "bcsag7", "bcsag8", "bcsag", "bcsag10"}},
    {"c193", {"c2307", "c2308", "c2316", "c2318", "c2507", "c2508", "c2516", "c2518", "c3107", "c3108", "c3116", "c3118", "c3307", "c3308", "c3316", "c3318", "c2707", "c2708", "c2716", "c2718", "c2907", "c2908", "c2916", "c2918", "csag7", "csag8", "csag", "csag10"}},
    {"c76", {"c51"}}, {"c77", {"c53"}}, {"c78", {"c52"}}, {"c80", {"c55"}}, {"c81", {"c56"}}, {"c653", {"c62"}},
    {"c654", {"c62"}}, {"c655", {"c63"}}, {"c656", {"c74"}}, {"c657", {"c75"}}, {"c60", {"bcsag105", "bcsag12"}},
    {"c61", {"csag105", "csag12"}}, {"c63", {"c35"}},
};
// The compensations of a 303: stored without their rate split, the first rate's takes the
// return's total (Bre, c34).
const char *const kCompensaciones390[] = {"bcsag", "bcsag7", "bcsag8", "bcsag10", "bcsag105", "bcsag12",
                                          "csag",  "csag7",  "csag8",  "csag10",  "csag105",  "csag12"};

// The page's totals of the 390 in the order the return computes them: each the boxes of
// mas added less those of menos, as they stand when it is reached (c92 gives box 92, the
// rate of box 84).
using Total390 = std::function<void(const char *, std::initializer_list<const char *>, std::initializer_list<const char *>)>;
void totales390(const Edition &ed, const Total390 &suma, const std::function<void()> &c92)
{
    const auto total = [&suma](const char *caja, std::initializer_list<const char *> mas, std::initializer_list<const char *> menos = {}) {
        suma(caja, mas, menos);
    };
    total("c33", {"c01", "c500", "c07", "c21", "c27", "c29", "c31", "c545", "b390_rob10", "b390_rob21", "b390_oib10", "b390_oib21",
                  "b390_ebub10", "b390_ebub21", "b390_eavb21", "b390_aibb10", "b390_aibb21", "b390_aisb10", "b390_aisb21", "c643",
                  "c645", "c647", "c649"});
    total("c34", {"c02", "c501", "c08", "c22", "c28", "c30", "c32", "c546", "b390_roc10", "b390_roc21", "b390_oic10", "b390_oic21",
                  "b390_ebuc10", "b390_ebuc21", "b390_eavc21", "b390_aibc10", "b390_aibc21", "b390_aisc10", "b390_aisc21", "c644",
                  "c646", "c648", "c650"});
    total("c47", {"c34", "c36", "c42", "b390_rec10", "b390_rec21", "c44", "c46"});
    for (const auto &[caja, a, b, c] : {std::tuple{"c48", "c190", "b390_oibsb10", "b390_oibsb21"}, {"c49", "c191", "b390_oibsc10", "b390_oibsc21"},
                                        {"c512", "c506", "b390_ogbsb10", "b390_ogbsb21"}, {"c513", "c507", "b390_ogbsc10", "b390_ogbsc21"},
                                        {"c50", "c196", "b390_oibib10", "b390_oibib21"}, {"c51", "c197", "b390_oibic10", "b390_oibic21"},
                                        {"c520", "c514", "b390_ogbib10", "b390_ogbib21"}, {"c521", "c515", "b390_ogbic10", "b390_ogbic21"},
                                        {"c52", "c202", "b390_ibcb10", "b390_ibcb21"}, {"c53", "c203", "b390_ibcc10", "b390_ibcc21"},
                                        {"c54", "c208", "b390_ibib10", "b390_ibib21"}, {"c55", "c209", "b390_ibic10", "b390_ibic21"},
                                        {"c56", "c214", "b390_aibcb10", "b390_aibcb21"}, {"c57", "c215", "b390_aibcc10", "b390_aibcc21"},
                                        {"c58", "c220", "b390_aibib10", "b390_aibib21"}, {"c59", "c221", "b390_aibic10", "b390_aibic21"},
                                        {"c597", "c587", "b390_daisb10", "b390_daisb21"}, {"c598", "c588", "b390_daisc10", "b390_daisc21"}})
        total(caja, {a, b, c});
    total("c64", {"c49", "c513", "c51", "c521", "c53", "c55", "c57", "c59", "c598", "c61", "c193", "c62", "c63", "c522", "c652"});
    total("c65", {"c47"}, {"c64"});
    // An accounting company has no activity lines (box 74) nor agricultural ones (75).
    total("c75", {"cc05", "cc10", "cc15", "cc20", "cc25"});
    total("c79", {"c74", "c75", "c76", "c77", "c78"});
    total("c82", {"c80", "c81"});
    total("c83", {"c79"}, {"c82"});
    total("c84", {"c65", "c83", "c658"});
    total("c86", {"c84", "c659"}, {"c85"});
    total("c841", {"c84"});
    c92();
    total("c94", {"c92"}, {"c93"});
    total("c99", {"c01", "b390_rob10", "b390_rob21", "c99desglose", "c99desmod"});
    if (ed.es2020())
        total("c108", {"c99", "c653", "c103", "c104", "c105", "c110", "c112", "c100", "c101", "c102", "c227", "c228"}, {"c106", "c107"});
    else
        total("c108", {"c99", "c653", "c103", "c104", "c105", "c110", "c125", "c126", "c127", "c128", "c100", "c101", "c102", "c227", "c228"},
              {"c106", "c107"});
    total("c155", {"c140", "c142", "c144", "c146", "c148", "c150", "c152", "c153", "c154"});
    total("c172", {"c157", "c159", "c161", "c163", "c165", "c167", "c169", "c170", "c171"});
    total("c189", {"c174", "c176", "c178", "c180", "c182", "c184", "c186", "c187", "c188"});
}

// A 111's boxes 01 to 27 (c[1] ... c[27]) into its row, box 28 and the result as cajas111 gives them.
void ponCajas111(FilaCompleta &fila, const std::array<double, 28> &c)
{
    double retenciones = 0;
    for (std::size_t k = 1; k <= 27; ++k) {
        fila.pon(caja111(int(k)), c[k]);
        if (k % 3 == 0)
            retenciones += c[k];
    }
    fila.pon(caja111(28), redondea(retenciones));
    fila.pon(QStringLiteral("ingre"), redondea(retenciones));
}

// The 390's row over the year's stored 303 rows of a company, as its generation makes it
// for an accounting company: the column's expression over the query the floor inserts
// from (a: the year's aggregates; e: the company's record; q: its 347's answer), each box
// by the model's rules, the totals of its page as the return computes them.
QHash<QString, QString> filaDe390(const FilaCompleta &del303, const Edition &ed, QString &porFila, QString &agregados, QString &cajas)
{
    // The 303 columns the rows are read with, beside the key.
    QStringList leidas{QStringLiteral("per"), QStringLiteral("mensu"), QStringLiteral("devmen"), QStringLiteral("comdev")};
    const auto columna303 = [&del303, &leidas](const QString &c) {
        if (!del303.tiene(c))
            return QStringLiteral("0");
        if (!leidas.contains(c))
            leidas << c;
        return QStringLiteral("COALESCE(r.%1, 0)").arg(c);
    };
    // A period's value of a 303 column: a compensation of a return without the rate split, its total.
    const auto valor303 = [&](const QString &c) {
        if (c != QLatin1String("bcsag7") && c != QLatin1String("csag7"))
            return columna303(c);
        QStringList ceros;
        for (const char *x : kCompensaciones390)
            if (del303.tiene(QLatin1String(x)))
                ceros << QStringLiteral("COALESCE(r.%1, 0) = 0").arg(QLatin1String(x));
        const QString total = columna303(c == QLatin1String("bcsag7") ? QStringLiteral("bre") : QStringLiteral("c34"));
        return ceros.isEmpty() ? total : QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(ceros.join(QStringLiteral(" AND ")), total, columna303(c));
    };
    // Each table's entries of a box added on each row and summed over the rows
    // (a.<table>_<box>), as the program adds them.
    QStringList sumas;
    const auto parte = [&](const Suma390 *t, std::size_t n, const char *tabla, const QString &caja) {
        QStringList l;
        for (std::size_t i = 0; i < n; ++i)
            if (caja == QLatin1String(t[i].caja))
                for (const char *c : t[i].de)
                    l << valor303(QLatin1String(c));
        if (l.isEmpty())
            return QStringLiteral("0");
        sumas << QStringLiteral("SUM(%1) AS %2_%3").arg(l.join(QStringLiteral(" + ")), QLatin1String(tabla), caja);
        return QStringLiteral("COALESCE(a.%1_%2, 0)").arg(QLatin1String(tabla), caja);
    };
    QHash<QString, QString> x;
    QStringList destinos;
    for (const auto &[t, n] : {std::pair{kOrdinario390, std::size(kOrdinario390)}, std::pair{kBienesUsados390, std::size(kBienesUsados390)},
                               std::pair{kAgencias390, std::size(kAgencias390)}, std::pair{kCadaPeriodo390, std::size(kCadaPeriodo390)}})
        for (std::size_t i = 0; i < n; ++i)
            if (!destinos.contains(QLatin1String(t[i].caja)))
                destinos << QLatin1String(t[i].caja);
    for (const QString &caja : destinos) {
        const QString o = parte(kOrdinario390, std::size(kOrdinario390), "o", caja),
                      u = parte(kBienesUsados390, std::size(kBienesUsados390), "u", caja),
                      g = parte(kAgencias390, std::size(kAgencias390), "g", caja),
                      cada = parte(kCadaPeriodo390, std::size(kCadaPeriodo390), "t", caja);
        QStringList l;
        if (o != QLatin1String("0") || u != QLatin1String("0") || g != QLatin1String("0"))
            l << QStringLiteral("CASE WHEN e.reg = 'B' THEN %1 WHEN e.reg = 'C' THEN %2 WHEN e.reg = 'D' THEN 0 ELSE %3 END").arg(u, g, o);
        if (cada != QLatin1String("0"))
            l << cada;
        x.insert(caja, l.join(QStringLiteral(" + ")));
    }
    // The period's other fields the 390 reads, each row's Null as 0 or an empty text.
    const auto num = [&](const char *c) { return columna303(QLatin1String(c)); };
    const auto txt = [](const char *c) { return QStringLiteral("COALESCE(r.%1, '')").arg(QLatin1String(c)); };
    // The rows in calendar order (a quarter by its last month), the last of each kind first.
    const QString orden = QStringLiteral("ORDER BY CASE WHEN mensu = 'T' THEN per * 3 ELSE per END DESC");
    porFila = QStringLiteral("SELECT {columnas}, ROW_NUMBER() OVER (%1) AS ultima, "
                             "ROW_NUMBER() OVER (PARTITION BY CASE WHEN per = 1 THEN 1 ELSE 0 END %1) AS primer_per, "
                             "ROW_NUMBER() OVER (PARTITION BY CASE WHEN (mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12) "
                             "THEN 1 ELSE 0 END %1) AS fin_ano, "
                             "ROW_NUMBER() OVER (PARTITION BY CASE WHEN mensu = 'M' OR per = 4 THEN 1 ELSE 0 END %1) AS con_ingreso "
                             "FROM mod303 r WHERE ano = ? AND emp = ? AND apli = ?")
                  .arg(orden);
    const QString ingre = num("ingre"), c46 = num("c46"), c47 = num("c47");
    const QString segunda = QStringLiteral("((COALESCE(r.mensu, '') IN ('T', '') AND r.per >= 3) OR (r.mensu = 'M' AND r.per >= 7))");
    sumas << QStringLiteral("COUNT(*) AS n")
          << QStringLiteral("MAX(CASE WHEN r.per = 1 AND r.primer_per = 1 THEN %1 END) AS c85").arg(num("c41"))
          << QStringLiteral("MAX(CASE WHEN ((r.mensu = 'T' AND r.per = 4) OR (r.mensu = 'M' AND r.per = 12)) AND r.fin_ano = 1 THEN %1 END) AS c522")
                 .arg(num("c36"))
          << QStringLiteral("MAX(CASE WHEN (r.mensu = 'M' OR r.per = 4) AND r.con_ingreso = 1 THEN %1 END) AS ultimo").arg(ingre)
          << QStringLiteral("MAX(CASE WHEN r.devmen = 'S' THEN 1 ELSE 0 END) AS devmen")
          << QStringLiteral("SUM(CASE WHEN %1 > 0 AND %2 < 0 AND %3 > 0 THEN %3 WHEN %1 > 0 AND %2 >= 0 THEN %1 + %2 ELSE 0 END) AS c95")
                 .arg(ingre, c47, c46)
          << QStringLiteral("SUM(%1 + %2 + %3) AS c103").arg(num("c42"), num("c42h"), num("c42m"))
          << QStringLiteral("SUM(%1) AS c104").arg(num("c43"))
          << (ed.es2020() ? QStringLiteral("SUM(%1 + %2) AS c110").arg(num("c44"), num("c42s"))
                          : QStringLiteral("SUM(%1 + CASE WHEN %2 THEN %3 + %4 ELSE %3 - %5 END) AS c110")
                                .arg(num("c42s"), segunda, num("c44"), num("c120"), num("c122")))
          << QStringLiteral("SUM(CASE WHEN r.devmen = 'S' AND %1 = 'D' AND r.mensu = 'M' AND %2 < 0 AND r.per < 12 THEN -%2 ELSE 0 END) AS c96")
                 .arg(txt("comdev"), ingre)
          << QStringLiteral("SUM(%1) AS c658").arg(num("c76")) << QStringLiteral("SUM(%1) AS c659").arg(num("c77"));
    if (!ed.es2020())
        sumas << QStringLiteral("SUM(%1) AS c125").arg(num("c122")) << QStringLiteral("SUM(%1) AS c126").arg(num("c123"))
              << QStringLiteral("SUM(%1) AS c127").arg(num("c124")) << QStringLiteral("SUM(%1) AS s78").arg(num("cn78"))
              << QStringLiteral("MAX(CASE WHEN r.ultima = 1 THEN %1 END) AS l_cn87").arg(num("cn87"));
    // The last period's fields.
    for (const auto &[campo, valor] : {std::pair{"c46", c46}, std::pair{"c47", c47}, std::pair{"ingre", ingre},
                                       std::pair{"comdev", txt("comdev")}, std::pair{"mensu", txt("mensu")},
                                       std::pair{"per", QStringLiteral("r.per")}, std::pair{"devmen", txt("devmen")}})
        sumas << QStringLiteral("MAX(CASE WHEN r.ultima = 1 THEN %1 END) AS l_%2").arg(valor, QLatin1String(campo));
    agregados = sumas.join(QStringLiteral(", "));
    porFila.replace(QStringLiteral("{columnas}"), leidas.join(QStringLiteral(", ")));
    // The boxes summed or taken from one period as they are.
    QStringList agregadas{QStringLiteral("c85"), QStringLiteral("c522"), QStringLiteral("c95"), QStringLiteral("c103"),
                          QStringLiteral("c104"), QStringLiteral("c110"), QStringLiteral("c658"), QStringLiteral("c659")};
    if (!ed.es2020())
        agregadas << QStringLiteral("c125") << QStringLiteral("c126") << QStringLiteral("c127");
    for (const QString &c : std::as_const(agregadas))
        x.insert(c, QStringLiteral("COALESCE(a.%1, 0)").arg(c));
    // 2021: box 85 what the year's boxes 78 applied of the first period's 110, box 662
    // what the last period's 87 keeps beyond the rest of it.
    if (!ed.es2020()) {
        const QString anterior = QStringLiteral("(CASE WHEN COALESCE(a.c85, 0) > 0 THEN COALESCE(a.c85, 0) ELSE 0 END)");
        const QString aplicadas = QStringLiteral("COALESCE(a.s78, 0)");
        const QString c85 = redondeaSql(QStringLiteral("CASE WHEN %1 < 0 THEN 0 WHEN %1 > %2 THEN %2 ELSE %1 END").arg(aplicadas, anterior));
        const QString resto = QStringLiteral("(COALESCE(a.l_cn87, 0) - (%1 - %2))").arg(anterior, c85);
        x.insert(QStringLiteral("c85"), c85);
        x.insert(QStringLiteral("c555"), redondeaSql(QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END").arg(resto)));
    }
    // The last period's result: a negative one of the last quarter or month to compensate or
    // refund; a positive one whose quotas went negative, their amount.
    const QString l46 = QStringLiteral("COALESCE(a.l_c46, 0)"), l47 = QStringLiteral("COALESCE(a.l_c47, 0)"),
                  lingre = QStringLiteral("COALESCE(a.l_ingre, 0)"), ult = QStringLiteral("COALESCE(a.ultimo, 0)");
    const QString devolver = QStringLiteral("a.l_comdev = 'D'");
    const QString negativas = QStringLiteral("(%1 < 0 AND %2 < 0 AND %3 > 0)").arg(l46, l47, lingre);
    const QString cuarto = QStringLiteral("(a.l_mensu <> 'M' AND a.l_per = 4)");
    const QString mensualDevuelta = QStringLiteral("(%1 AND a.l_mensu = 'M' AND a.l_devmen = 'S')").arg(devolver);
    const QString c97 = QStringLiteral("(CASE WHEN %1 AND NOT %2 THEN -%3 ELSE 0 END)").arg(negativas, devolver, l46);
    const QString c98 = QStringLiteral("(CASE WHEN %1 AND %2 AND COALESCE(a.devmen, 0) = 0 THEN -%3 ELSE 0 END)").arg(negativas, devolver, l46);
    x.insert(QStringLiteral("c97"), QStringLiteral("CASE WHEN %1 < 0 THEN CASE WHEN %2 THEN %3 + CASE WHEN %4 THEN 0 ELSE -%1 END "
                                                   "WHEN %5 OR %4 THEN %3 ELSE -%1 END ELSE %3 END")
                                        .arg(ult, cuarto, c97, devolver, mensualDevuelta));
    x.insert(QStringLiteral("c98"), QStringLiteral("CASE WHEN %1 < 0 THEN CASE WHEN %2 THEN %3 + CASE WHEN %4 THEN -%1 ELSE 0 END "
                                                   "WHEN %5 THEN %3 WHEN %4 THEN -%1 ELSE %3 END ELSE %3 END")
                                        .arg(ult, cuarto, c98, devolver, mensualDevuelta));
    x.insert(QStringLiteral("c96"), QStringLiteral("COALESCE(a.c96, 0) + CASE WHEN %1 AND %2 AND COALESCE(a.devmen, 0) = 1 THEN -%3 ELSE 0 END "
                                                   "+ CASE WHEN %4 < 0 AND NOT %5 AND %6 AND a.l_per = 12 THEN -%4 ELSE 0 END")
                                        .arg(negativas, devolver, l46, ult, cuarto, mensualDevuelta));
    x.insert(QStringLiteral("t01"), QStringLiteral("CASE WHEN a.devmen = 1 THEN 'X' ELSE '' END"));
    x.insert(QStringLiteral("t27"), QStringLiteral("q.t27"));
    x.insert(QStringLiteral("cif"), QStringLiteral("e.cif"));
    x.insert(QStringLiteral("ndir"), QStringLiteral("e.ndir"));
    // The row's boxes named (b.<column>), the page's totals over them as the return
    // computes them; the last result compensated or refunded, never both.
    QStringList deFila;
    QHash<QString, QString> y;
    for (auto i = x.cbegin(); i != x.cend(); ++i) {
        deFila << QStringLiteral("%1 AS %2").arg(i.value(), i.key());
        y.insert(i.key(), QStringLiteral("b.") + i.key());
    }
    cajas = deFila.join(QStringLiteral(", "));
    y.insert(QStringLiteral("c98"), QStringLiteral("CASE WHEN b.c97 <> 0 THEN 0 ELSE b.c98 END"));
    x = y;
    const auto v = [&x](const QString &c) { return x.contains(c) ? QStringLiteral("(%1)").arg(x.value(c)) : QStringLiteral("0"); };
    const auto total = [&](const char *caja, std::initializer_list<const char *> mas, std::initializer_list<const char *> menos = {}) {
        QString t;
        for (const char *c : mas)
            t += (t.isEmpty() ? QString() : QStringLiteral(" + ")) + v(QLatin1String(c));
        for (const char *c : menos)
            t += QStringLiteral(" - ") + v(QLatin1String(c));
        x.insert(QLatin1String(caja), t);
    };
    x.insert(QStringLiteral("b390_regcriteriocaja"),
             QStringLiteral("CASE WHEN %1 <> 0 OR %2 <> 0 THEN 'S' ELSE 'N' END").arg(v(QStringLiteral("c654")), v(QStringLiteral("c655"))));
    x.insert(QStringLiteral("b390_destregcriteriocaja"),
             QStringLiteral("CASE WHEN %1 <> 0 OR %2 <> 0 THEN 'S' ELSE 'N' END").arg(v(QStringLiteral("c656")), v(QStringLiteral("c657"))));
    totales390(
        ed,
        [&](const char *caja, std::initializer_list<const char *> mas, std::initializer_list<const char *> menos) { total(caja, mas, menos); },
        [&] { x.insert(QStringLiteral("c92"), QStringLiteral("%1 * %2 / 100").arg(v(QStringLiteral("c84")), v(QStringLiteral("c87")))); });
    return x;
}

// The 390's row computed in the program, the way its generation computes it, from one read
// per company: its record (regime, NIF, address), its 347's answer and the year's stored
// 303 rows; the same rules as filaDe390's statement.
class Calculo390 {
public:
    Calculo390(const FilaCompleta &del303, const Edition &ed) : ed_(ed)
    {
        QStringList numericas;
        const auto anade = [&](const QString &c) {
            if (del303.tiene(c) && !numericas.contains(c))
                numericas << c;
        };
        for (const auto &[t, n] : tablas())
            for (std::size_t i = 0; i < n; ++i) {
                if (!destinos_.contains(QLatin1String(t[i].caja)))
                    destinos_ << QLatin1String(t[i].caja);
                for (const char *c : t[i].de)
                    anade(QLatin1String(c));
            }
        for (const char *c : {"c41", "c36", "ingre", "c47", "c46", "c42", "c42h", "c42m", "c43", "c44", "c42s", "c120", "c122", "c123",
                              "c124", "c76", "c77", "cn78", "cn87", "bre", "c34"})
            anade(QLatin1String(c));
        for (const char *c : kCompensaciones390)
            if (del303.tiene(QLatin1String(c)))
                compensaciones_ << QLatin1String(c);
        for (qsizetype i = 0; i < numericas.size(); ++i)
            indice_.insert(numericas.at(i), int(i));
        // Each box's entries by table, each entry its columns' places in a read row (a
        // column the 303 lacks none; a compensation its total's place beside it).
        for (const QString &caja : std::as_const(destinos_)) {
            Destino d;
            d.caja = caja;
            const auto todas = tablas();
            for (std::size_t k = 0; k < todas.size(); ++k) {
                const auto &[t, n] = todas[k];
                for (std::size_t i = 0; i < n; ++i) {
                    if (caja != QLatin1String(t[i].caja))
                        continue;
                    d.deRegimen = d.deRegimen || k < 3;
                    std::vector<Parte> entrada;
                    for (const char *c : t[i].de) {
                        const QLatin1String col(c);
                        Parte parte{lugar(col), false, -1};
                        parte.compensacion = col == QLatin1String("bcsag7") || col == QLatin1String("csag7");
                        if (parte.compensacion)
                            parte.total = lugar(col == QLatin1String("bcsag7") ? QLatin1String("bre") : QLatin1String("c34"));
                        entrada.push_back(parte);
                    }
                    d.entradas[k].push_back(std::move(entrada));
                }
            }
            plan_.push_back(std::move(d));
        }
        for (const QString &c : std::as_const(compensaciones_))
            lugaresCompensacion_.push_back(lugar(c));
        for (std::size_t i = 0; i < std::size(kSueltas); ++i)
            sueltas_[i] = lugar(QLatin1String(kSueltas[i]));
        QStringList r;
        for (const QString &c : std::as_const(numericas))
            r << QStringLiteral("r.") + c;
        lectura_ = QStringLiteral("SELECT e.reg, e.cif, e.ndir, q.t27, r.per, r.mensu, r.devmen, r.comdev, %1 "
                                  "FROM (SELECT COALESCE(emp_regime, '') AS reg, COALESCE(emp_cif, '') AS cif, COALESCE(ndir, 0) AS ndir "
                                  "FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = 'C') e CROSS JOIN "
                                  "(SELECT CASE WHEN EXISTS (SELECT 1 FROM mod347 WHERE emp = ? AND apli = 'C' AND ano = ? "
                                  "AND b347_cod <> 999999) THEN 'X' ELSE '' END AS t27) q "
                                  "LEFT JOIN mod303 r ON r.ano = ? AND r.emp = ? AND r.apli = 'C'")
                       .arg(r.join(QStringLiteral(", ")));
    }
    const QString &lectura() const { return lectura_; }
    ModSQL::Parametros parametros(int emp) const { return {emp, emp, kAno(), kAno(), emp}; }

    // The row's columns into fila from the read's rows (none when the company has no record).
    bool calcula(const Recordset &rs, FilaCompleta &fila) const
    {
        if (rs.filas().isEmpty())
            return false;
        const QVector<QVariant> &primera = rs.filas().constFirst();
        const QString reg = primera.at(0).toString();
        std::vector<Periodo> periodos;
        for (const QVector<QVariant> &f : rs.filas()) {
            if (f.at(4).isNull())
                continue;
            Periodo p;
            p.per = f.at(4).toInt();
            p.mensu = f.at(5).toString();
            p.devmen = f.at(6).toString();
            p.comdev = f.at(7).toString();
            for (qsizetype i = 8; i < f.size(); ++i)
                p.v.push_back(f.at(i).toDouble());
            p.orden = p.mensu == QLatin1String("T") ? p.per * 3 : p.per;
            periodos.push_back(std::move(p));
        }
        // The rows in calendar order, the last first.
        std::stable_sort(periodos.begin(), periodos.end(), [](const Periodo &a, const Periodo &b) { return a.orden > b.orden; });
        const auto n = [this](const Periodo &p, Suelta c) {
            const int i = sueltas_[std::size_t(c)];
            return i < 0 ? 0.0 : p.v[std::size_t(i)];
        };
        const auto primero = [&](const std::function<bool(const Periodo &)> &cond) -> const Periodo * {
            for (const Periodo &p : periodos)
                if (cond(p))
                    return &p;
            return nullptr;
        };
        // Whether each period's return splits its compensations by rate.
        for (Periodo &p : periodos)
            for (const int i : lugaresCompensacion_)
                if (i >= 0 && p.v[std::size_t(i)] != 0) {
                    p.compensada = true;
                    break;
                }
        QHash<QString, double> x;
        x.reserve(qsizetype(plan_.size()) + 64);
        // Each box the sum over the rows of its entries, by the regime's table then every period's.
        const std::size_t tabla = reg == QLatin1String("B") ? 1 : reg == QLatin1String("C") ? 2 : reg == QLatin1String("D") ? 3 : 0;
        for (const Destino &d : plan_) {
            const auto suma = [&](std::size_t k) {
                double total = 0;
                for (const std::vector<Parte> &entrada : d.entradas[k])
                    for (const Periodo &p : periodos)
                        for (const Parte &c : entrada) {
                            const int i = c.compensacion && !p.compensada ? c.total : c.columna;
                            total += i < 0 ? 0.0 : p.v[std::size_t(i)];
                        }
                return total;
            };
            const double regimen = d.deRegimen && tabla < 3 ? suma(tabla) : 0;
            x.insert(d.caja, regimen + suma(3));
        }
        const bool hay2020 = ed_.es2020();
        double c95 = 0, c103 = 0, c104 = 0, c110 = 0, c96 = 0, c658 = 0, c659 = 0, c125 = 0, c126 = 0, c127 = 0, s78 = 0;
        bool devmen = false;
        for (const Periodo &p : periodos) {
            const double ingre = n(p, Suelta::ingre), c47 = n(p, Suelta::c47), c46 = n(p, Suelta::c46);
            c95 += ingre > 0 && c47 < 0 && c46 > 0 ? c46 : ingre > 0 && c47 >= 0 ? ingre + c47 : 0;
            c103 += n(p, Suelta::c42) + n(p, Suelta::c42h) + n(p, Suelta::c42m);
            c104 += n(p, Suelta::c43);
            const bool segunda = ((p.mensu == QLatin1String("T") || p.mensu.isEmpty()) && p.per >= 3) || (p.mensu == QLatin1String("M") && p.per >= 7);
            c110 += hay2020 ? n(p, Suelta::c44) + n(p, Suelta::c42s) : n(p, Suelta::c42s) + (segunda ? n(p, Suelta::c44) + n(p, Suelta::c120) : n(p, Suelta::c44) - n(p, Suelta::c122));
            if (p.devmen == QLatin1String("S") && p.comdev == QLatin1String("D") && p.mensu == QLatin1String("M") && ingre < 0 && p.per < 12)
                c96 -= ingre;
            c658 += n(p, Suelta::c76);
            c659 += n(p, Suelta::c77);
            c125 += n(p, Suelta::c122);
            c126 += n(p, Suelta::c123);
            c127 += n(p, Suelta::c124);
            s78 += n(p, Suelta::cn78);
            devmen = devmen || p.devmen == QLatin1String("S");
        }
        const Periodo *ultima = periodos.empty() ? nullptr : &periodos.front();
        const Periodo *primerPer = primero([](const Periodo &p) { return p.per == 1; });
        const Periodo *finAno = primero([](const Periodo &p) {
            return (p.mensu == QLatin1String("T") && p.per == 4) || (p.mensu == QLatin1String("M") && p.per == 12);
        });
        const Periodo *conIngreso = primero([](const Periodo &p) { return p.mensu == QLatin1String("M") || p.per == 4; });
        const double c85a = primerPer ? n(*primerPer, Suelta::c41) : 0;
        x.insert(QStringLiteral("c85"), c85a);
        x.insert(QStringLiteral("c522"), finAno ? n(*finAno, Suelta::c36) : 0);
        x.insert(QStringLiteral("c95"), c95);
        x.insert(QStringLiteral("c103"), c103);
        x.insert(QStringLiteral("c104"), c104);
        x.insert(QStringLiteral("c110"), c110);
        x.insert(QStringLiteral("c658"), c658);
        x.insert(QStringLiteral("c659"), c659);
        if (!hay2020) {
            x.insert(QStringLiteral("c125"), c125);
            x.insert(QStringLiteral("c126"), c126);
            x.insert(QStringLiteral("c127"), c127);
            const double anterior = c85a > 0 ? c85a : 0;
            const double c85 = redondea(s78 < 0 ? 0 : s78 > anterior ? anterior : s78);
            const double resto = (ultima ? n(*ultima, Suelta::cn87) : 0) - (anterior - c85);
            x.insert(QStringLiteral("c85"), c85);
            x.insert(QStringLiteral("c555"), redondea(resto > 0 ? resto : 0));
        }
        // The last period's result.
        const double l46 = ultima ? n(*ultima, Suelta::c46) : 0, l47 = ultima ? n(*ultima, Suelta::c47) : 0, lingre = ultima ? n(*ultima, Suelta::ingre) : 0,
                     ult = conIngreso ? n(*conIngreso, Suelta::ingre) : 0;
        const QString lmensu = ultima ? ultima->mensu : QString();
        const bool devolver = ultima && ultima->comdev == QLatin1String("D");
        const bool negativas = l46 < 0 && l47 < 0 && lingre > 0;
        const bool cuarto = ultima && lmensu != QLatin1String("M") && ultima->per == 4;
        const bool mensualDevuelta = devolver && lmensu == QLatin1String("M") && ultima->devmen == QLatin1String("S");
        const double c97e = negativas && !devolver ? -l46 : 0;
        const double c98e = negativas && devolver && !devmen ? -l46 : 0;
        double c97 = c97e, c98 = c98e;
        if (ult < 0) {
            c97 = cuarto ? c97e + (devolver ? 0 : -ult) : (mensualDevuelta || devolver) ? c97e : -ult;
            c98 = cuarto ? c98e + (devolver ? -ult : 0) : mensualDevuelta ? c98e : devolver ? -ult : c98e;
        }
        x.insert(QStringLiteral("c97"), c97);
        x.insert(QStringLiteral("c98"), c97 != 0 ? 0 : c98);
        x.insert(QStringLiteral("c96"), c96 + (negativas && devolver && devmen ? -l46 : 0)
                                            + (ult < 0 && !cuarto && mensualDevuelta && ultima->per == 12 ? -ult : 0));
        const auto v = [&x](const char *c) { return x.value(QLatin1String(c), 0.0); };
        fila.pon(QStringLiteral("b390_regcriteriocaja"), v("c654") != 0 || v("c655") != 0 ? QStringLiteral("S") : QStringLiteral("N"));
        fila.pon(QStringLiteral("b390_destregcriteriocaja"), v("c656") != 0 || v("c657") != 0 ? QStringLiteral("S") : QStringLiteral("N"));
        totales390(
            ed_,
            [&](const char *caja, std::initializer_list<const char *> mas, std::initializer_list<const char *> menos) {
                double t = 0;
                for (const char *c : mas)
                    t += v(c);
                for (const char *c : menos)
                    t -= v(c);
                x.insert(QLatin1String(caja), t);
            },
            [&] { x.insert(QStringLiteral("c92"), v("c84") * v("c87") / 100); });
        for (auto i = x.cbegin(); i != x.cend(); ++i)
            fila.pon(i.key(), i.value());
        fila.pon(QStringLiteral("t01"), devmen ? QStringLiteral("X") : QString());
        fila.pon(QStringLiteral("t27"), primera.at(3).toString());
        fila.pon(QStringLiteral("cif"), primera.at(1).toString());
        fila.pon(QStringLiteral("ndir"), primera.at(2).toDouble());
        return true;
    }

private:
    struct Periodo {
        int per = 0;
        int orden = 0;
        QString mensu, devmen, comdev;
        std::vector<double> v;
        bool compensada = false;
    };
    // The 303 columns read by name, and their places in a read row.
    enum class Suelta { c120, c122, c123, c124, c36, c41, c42, c42h, c42m, c42s, c43, c44, c46, c47, c76, c77, cn78, cn87, ingre };
    static constexpr const char *kSueltas[] = {"c120", "c122", "c123", "c124", "c36", "c41", "c42", "c42h", "c42m", "c42s", "c43", "c44", "c46", "c47", "c76", "c77", "cn78", "cn87", "ingre"};
    // A column's place in a read row (-1: the 303 has none).
    int lugar(QLatin1String c) const { return indice_.value(QString(c), -1); }
    int lugar(const QString &c) const { return indice_.value(c, -1); }
    // A box's column: its place; a compensation's total the place of the return's total
    // of it, taken when the return does not split its compensations.
    struct Parte {
        int columna;
        bool compensacion;
        int total;
    };
    struct Destino {
        QString caja;
        bool deRegimen = false;
        std::array<std::vector<std::vector<Parte>>, 4> entradas;
    };
    static std::array<std::pair<const Suma390 *, std::size_t>, 4> tablas()
    {
        return {std::pair{kOrdinario390, std::size(kOrdinario390)}, std::pair{kBienesUsados390, std::size(kBienesUsados390)},
                std::pair{kAgencias390, std::size(kAgencias390)}, std::pair{kCadaPeriodo390, std::size(kCadaPeriodo390)}};
    }
    const Edition &ed_;
    QStringList destinos_;
    QStringList compensaciones_;
    QHash<QString, int> indice_;
    std::vector<Destino> plan_;
    std::vector<int> lugaresCompensacion_;
    std::array<int, std::size(kSueltas)> sueltas_{};
    QString lectura_;
};

// The 390 from the year's stored 303 returns (the first quarter's, generated first when
// they are not stored) against its floor: per company, in its own transaction on the
// models' connection, one Mod390 row of every column inserted from one statement over the
// year's stored 303 rows (each box the sum of the 303 columns the model adds to it, by the
// company's regime; the last period's result, the year's first and last periods' boxes
// by the rows' calendar order), the company's record (regime, NIF) and its 347's answer,
// the totals computed from those boxes; commit.
void Generacion390(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    const QString m = Mmain::Valores().ConnModelos;
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303 WHERE ano = ? AND per = 1 AND mensu = 'T'"), {kAno()}, m)) {
        e.vaciaModelos();
        genera(e);
    }
    PeticionGeneracion p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 9999;
    p.mensu = QStringLiteral("A");
    p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' AND emp_cod BETWEEN ? AND ? ORDER BY emp_cod");
    p.parametrosEmpresas = {qint64(1), qint64(9999)};
    // The 390's table gains its newer columns before the floor's row is made of it.
    Gen390::ActualizaTablaMod390();
    FilaCompleta fila(QStringLiteral("mod390"), m);
    QString porFila, agregados, cajas;
    const QHash<QString, QString> columnas = filaDe390(FilaCompleta(QStringLiteral("mod303"), m), Edition::actual(), porFila, agregados, cajas);
    for (auto c = columnas.cbegin(); c != columnas.cend(); ++c)
        if (!fila.tiene(c.key()))
            throw std::runtime_error("la tabla mod390 no tiene la columna " + c.key().toStdString());
    const QString desde =
        QStringLiteral("FROM (SELECT %1 FROM (SELECT %2 FROM (%3) r) a, "
                       "(SELECT COALESCE(emp_regime, '') AS reg, COALESCE(emp_cif, '') AS cif, COALESCE(ndir, 0) AS ndir "
                       "FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = 'C') e, "
                       "(SELECT CASE WHEN EXISTS (SELECT 1 FROM mod347 WHERE emp = ? AND apli = 'C' AND ano = ? AND b347_cod <> 999999) "
                       "THEN 'X' ELSE '' END AS t27) q) b")
            .arg(cajas, agregados, porFila);
    const FilaCompleta::InsercionDe insercion = fila.insercionDe(columnas);
    // The columns the program's save writes alike on every return. The page's activity texts
    // (t09 ... t26, from the company's record) stay empty: no company of the fixture marks an
    // activity, and the floor does not read them.
    fila.pon(QStringLiteral("t30"), QStringLiteral("N"));
    fila.pon(QStringLiteral("list"), QStringLiteral("G"));
    fila.pon(QStringLiteral("fecpres"), QDate(1900, 1, 1));
    fila.pon(QStringLiteral("bloqueo"), QStringLiteral("N"));
    for (const char *c : {"c112", "c527", "csv", "error", "comdev", "ingre"})
        fila.pon(QLatin1String(c), QVariant());
    const FilaCompleta::LecturaDe lectura = fila.lecturaDe(columnas);
    const Calculo390 calculo(FilaCompleta(QStringLiteral("mod303"), m), Edition::actual());
    FilaCompleta calculada = fila;
    // Each floor in the company's transaction, with the row's key and the generation's count.
    const auto conFila = [&](FilaCompleta &f, int emp, const std::function<int()> &escribe) {
        ModSQL::Transaccion t({m});
        f.pon(QStringLiteral("ano"), kAno());
        f.pon(QStringLiteral("apli"), QStringLiteral("C"));
        f.pon(QStringLiteral("emp"), emp);
        const int filas = escribe();
        anotaGeneracion(QStringLiteral("390"), emp, 0, m, false);
        t.confirma();
        return double(filas);
    };
    const auto deSql = [](int emp) { return ModSQL::Parametros{kAno(), emp, QStringLiteral("C"), emp, emp, kAno()}; };
    ContraSuelo(
        state, e, QStringLiteral("mod390"), "declaraciones", {QStringLiteral("emp")},
        {// The engine computes the row and inserts it.
         {"sql", [&](int emp) { return conFila(fila, emp, [&] { return fila.insertaDe(insercion, desde, deSql(emp), m); }); }},
         // The engine computes the row, the program reads it and inserts its values.
         {"leida", [&](int emp) { return conFila(fila, emp, [&] { return fila.leeEInserta(lectura, desde, deSql(emp), m); }); }},
         // The program reads the company's record and its 303 rows once and computes the row.
         {"programa", [&](int emp) {
              return conFila(calculada, emp, [&] {
                  Recordset rs;
                  ModSQL::AbreRs(rs, calculo.lectura(), calculo.parametros(emp), m);
                  if (!calculo.calcula(rs, calculada))
                      return 0;
                  calculada.inserta(m);
                  return 1;
              });
          }}},
        [&](Tramo t) {
            PeticionGeneracion q = p;
            q.desdeEmpresa = t.desde;
            q.hastaEmpresa = t.hasta;
            q.parametrosEmpresas = {qint64(t.desde), qint64(t.hasta)};
            Gen390::GeneraModelo390(q);
        });
    state.counters["columnas_suelo"] = double(fila.columnas().size());
}

// The 111 of the first quarter from the journals' withholding lines against its floor
// with writes: per company, in one transaction on the models' connection, the return's
// row, every column of Mod111, inserted from one statement over the quarter's lines of
// account 475 grouped by key, sub-key, kind and perceptor (the groups the return counts
// its perceptors by), each group's box by the model's key table (a key's base box for
// money or kind, the forestry gains of K "02" apart, J one box) and its base and
// withholding within the centres 001 to 999; each box summed over its groups, each
// perceptor box the distinct perceptors of its keys, box 28 the withholdings rounded.
void Generacion111Diario(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeRetenciones();
    const QString m = Mmain::Valores().ConnModelos;
    PeticionGeneracion p = PrimerTrimestre(QStringLiteral("111"));
    FilaCompleta fila(QStringLiteral("mod111"), m);
    // A group's box of the base (the withholding's is the next one); 0 outside the 111.
    const QString cajaBase = QStringLiteral(
        "CASE WHEN dia_cl190 = 'K' AND COALESCE(dia_subcla, '') = '02' THEN CASE WHEN dia_tip = 1 THEN 20 ELSE 23 END "
        "WHEN dia_cl190 IN ('A', 'E', 'F', 'L') THEN CASE WHEN dia_tip = 1 THEN 2 ELSE 5 END "
        "WHEN dia_cl190 IN ('G', 'H', 'I', 'Q') THEN CASE WHEN dia_tip = 1 THEN 8 ELSE 11 END "
        "WHEN dia_cl190 = 'K' THEN CASE WHEN dia_tip = 1 THEN 14 ELSE 17 END WHEN dia_cl190 = 'J' THEN 26 ELSE 0 END");
    // A group's box of perceptors: a line of no kind counts in none (J in its one box).
    const QString cajaPerceptor = QStringLiteral(
        "CASE WHEN TRIM(dia_cl190) = 'J' THEN 25 WHEN dia_tip IS NULL THEN 0 "
        "WHEN TRIM(dia_cl190) IN ('A', 'E', 'F') THEN CASE WHEN dia_tip = 1 THEN 1 ELSE 4 END "
        "WHEN TRIM(dia_cl190) IN ('G', 'H', 'I', 'Q') THEN CASE WHEN dia_tip = 1 THEN 7 ELSE 10 END "
        "WHEN TRIM(dia_cl190) = 'K' THEN CASE WHEN TRIM(COALESCE(dia_subcla, '')) = '02' "
        "THEN CASE WHEN dia_tip = 1 THEN 19 ELSE 22 END ELSE CASE WHEN dia_tip = 1 THEN 13 ELSE 16 END END ELSE 0 END");
    const QString enCentros = Dialecto::aTexto(m, QStringLiteral("dia_cen")) + QStringLiteral(" BETWEEN '001' AND '999'");
    const QString grupos =
        QStringLiteral("SELECT %1 AS caja, %2 AS perc, TRIM(COALESCE(dia_cl190, '')) || '|' || TRIM(COALESCE(dia_nif, '')) AS quien, "
                       "SUM(CASE WHEN %3 THEN dia_basei ELSE 0 END) AS base, "
                       "SUM(CASE WHEN %3 THEN dia_haber - dia_debe ELSE 0 END) AS ret FROM {cat}.diario "
                       "WHERE SUBSTR(dia_cuent, 1, 3) = '475' AND dia_fecha BETWEEN ? AND ? "
                       "GROUP BY dia_cl190, dia_subcla, dia_tip, COALESCE(dia_nif, '')")
            .arg(cajaBase, cajaPerceptor, enCentros);
    QStringList cajas;
    for (int c = 1; c <= 27; ++c) {
        if (c % 3 == 1)
            cajas << QStringLiteral("COUNT(DISTINCT CASE WHEN g.perc = %1 THEN g.quien END) AS c%1").arg(c);
        else
            cajas << QStringLiteral("COALESCE(SUM(CASE WHEN g.caja = %1 THEN g.%2 ELSE 0 END), 0) AS c%3")
                         .arg(c % 3 == 2 ? c : c - 1)
                         .arg(c % 3 == 2 ? QStringLiteral("base") : QStringLiteral("ret"))
                         .arg(c);
    }
    const QString desde = QStringLiteral("FROM (SELECT %1 FROM (%2) g) s").arg(cajas.join(QStringLiteral(", ")), grupos);
    const FilaCompleta::InsercionDe insercion = fila.insercionDe(cajas111(QStringLiteral("s")));
    const FilaCompleta::LecturaDe lectura = fila.lecturaDe(cajas111(QStringLiteral("s")));
    const auto delDiario = [](const QString &sql, int emp) {
        return QString(sql).replace(QStringLiteral("{cat}"), EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp));
    };
    const auto conFila = [&](int emp, const std::function<int()> &escribe) {
        ModSQL::Transaccion t({m});
        ponDeclaracion(fila, emp);
        const int filas = escribe();
        anotaGeneracion(QStringLiteral("111"), emp, 1, m);
        t.confirma();
        return double(filas);
    };
    ContraSuelo(
        state, e, QStringLiteral("mod111"), "declaraciones",
        {QStringLiteral("emp"), QStringLiteral("per"), QStringLiteral("mensu")},
        {{"sql", [&](int emp) { return conFila(emp, [&] { return fila.insertaDe(insercion, delDiario(desde, emp), {p.desdeFecha, p.hastaFecha}, m); }); }},
         {"leida", [&](int emp) { return conFila(emp, [&] { return fila.leeEInserta(lectura, delDiario(desde, emp), {p.desdeFecha, p.hastaFecha}, m); }); }},
         // The groups read once, their boxes and perceptors summed and counted in the program.
         {"programa", [&](int emp) {
              return conFila(emp, [&] {
                  Recordset rs;
                  ModSQL::AbreRs(rs, delDiario(grupos, emp), {p.desdeFecha, p.hastaFecha}, m);
                  std::array<double, 28> c{};
                  std::array<QSet<QString>, 28> quienes;
                  for (const QVector<QVariant> &g : rs.filas()) {
                      const int caja = g.at(0).toInt(), perc = g.at(1).toInt();
                      if (caja >= 2 && caja <= 26) {
                          c[std::size_t(caja)] += g.at(3).toDouble();
                          c[std::size_t(caja) + 1] += g.at(4).toDouble();
                      }
                      if (perc >= 1 && perc <= 25)
                          quienes[std::size_t(perc)].insert(g.at(2).toString());
                  }
                  for (std::size_t k = 1; k <= 25; k += 3)
                      c[k] = double(quienes[k].size());
                  ponCajas111(fila, c);
                  fila.inserta(m);
                  return 1;
              });
          }}},
        [&](Tramo t) { Gen110::GeneraModelo111(PrimerTrimestre(QStringLiteral("111"), t)); });
}

// The 347 gathering of the year over every company against its floor: per company, in
// one transaction on the models' connection, one statement over the company's tables read
// once each: the year's lines of the VAT and withholding accounts (a line's entry with a
// withholding line of its side found among those same rows), the portfolio's documents
// with their VAT detail (Vencim, VencimDes), the ledger's accounts of last year's
// documents, last year's statement. From them, per side as the model gathers them: the
// other operations (per side its account, VAT kinds, regime keys, intra-EU marks and box
// codes; the entry kind, the line's 347 mark, no withholding line of the side in the
// entry), the leases of business premises and the cash-criterion invoices (invoiced: the
// detail of the documents the party's lines name; settled in the year: the instalments
// collected or paid whose settlement or limit falls in it), each grouped as the return
// groups them (side, party, country, intra-EU mark, sales key) with each quarter's
// amount, the parts of a party joined, the parties above the threshold with the main
// address-book entry joined for their name, then last year's cash-criterion documents
// settled in the year of the parties declared last year above it. Each party gives its
// records (a lease's, the other operations', the reverse charge's, the cash criterion's
// and its lease's), numbered as the program's recording numbers them (a party with no
// lease and no other operation leaves its first number unused), and each lease record
// of the sales its properties' lines (Mod347Arr, by cadastral reference). Every row of
// both tables (every column) inserted from that statement.
void Generacion347(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeTerceros();
    const QString m = Mmain::Valores().ConnModelos;
    const int a = kAno();
    FilaCompleta fila(QStringLiteral("mod347"), m);
    FilaCompleta arr(QStringLiteral("mod347arr"), m);
    const QString ano = QString::number(a);
    const auto dia = [&](int mes, int d) { return QStringLiteral("'%1'").arg(QDate(a, mes, d).toString(Qt::ISODate)); };
    // The member states whose parties the 347 knows by their VAT number.
    const QString ue = QStringLiteral("'DE', 'AT', 'BE', 'BG', 'CY', 'HR', 'DK', 'SI', 'EE', 'FI', 'FR', 'GB', 'GR', 'NL', 'HU', 'IT', "
                                      "'IE', 'LV', 'LT', 'LU', 'MT', 'PL', 'PT', 'CZ', 'SK', 'RO', 'SE', 'EL'");
    // The travel agency's lines of each side (its keys k1, k2, k3).
    const QString agenciaCompras = QStringLiteral("((k1 = '05' AND k2 <> '08' AND k3 <> '08') OR (k1 = '07' AND k2 = '05' AND k3 <> '08'))");
    const QString agenciaVentas = QStringLiteral("((k1 = '05' AND k2 <> '08' AND k3 <> '08') OR (k1 = '07' AND k2 = '05'))");
    const QString alquilerVentas = QStringLiteral("(k2 BETWEEN '11' AND '13' OR k3 BETWEEN '11' AND '13')");
    // A group (its country and intra-EU mark) the gathering keeps on each side: not an EU
    // party's intra-EU acquisition, delivery or service, nor a sale marked X or O.
    const QString aceptado = QStringLiteral(
        "CASE WHEN {t}.lado = '472' THEN NOT ({t}.pais IN ({ue}) AND {t}.intra IN ('I', 'A')) "
        "ELSE {t}.intra NOT IN ('X', 'O') AND NOT ({t}.pais IN ({ue}) AND {t}.intra IN ('A', 'I', 'E', 'M', 'H', 'T', 'S')) END");
    const auto acepta = [&](const char *t) { return QString(aceptado).replace(QStringLiteral("{t}"), QLatin1String(t)); };
    const auto trimestres = [](const QString &prefijo, const QString &importe) {
        QStringList l;
        for (int q = 1; q <= 4; ++q)
            l << QStringLiteral("SUM(CASE WHEN q = %1 THEN %2 ELSE 0 END) AS %3%1").arg(QString::number(q), importe, prefijo);
        return l.join(QStringLiteral(", "));
    };
    const auto suma4 = [](const QString &alias, const QString &prefijo) {
        QStringList l;
        for (int q = 1; q <= 4; ++q)
            l << QStringLiteral("%1.%2%3").arg(alias, prefijo).arg(q);
        return QStringLiteral("(") + l.join(QStringLiteral(" + ")) + QStringLiteral(")");
    };
    QStringList leidas;
    for (const char *c : {"ejer", "dia_asien", "dia_cuent", "dia_fecha", "dia_nif", "dia_pais", "dia_intra", "dia_clregesp", "dia_clregesp1",
                          "dia_clregesp2", "dia_t_dia", "dia_m347", "dia_tiva", "dia_aptdoiva", "dia_iva", "dia_basei", "dia_basef",
                          "dia_cuotaf", "dia_imprec", "dia_haber", "dia_debe", "dia_cpabu", "dia_clop", "dia_ven", "dia_refcat"})
        leidas << QStringLiteral("w.") + QLatin1String(c);
    const QString grupo = QStringLiteral("lado, dia_nif, pais, intra, CASE WHEN lado = '477' THEN k1 ELSE '' END");
    // The year's VAT lines of the 347 (the 347 mark), each with its side, keys, quarter,
    // entry kind and whether its entry has a withholding line of its side (retf: a sale's
    // one of key 07, not the agency's), worked out once a line.
    // fuente: where the lines are read (the journal or y); retenciones: where the year's
    // withholding lines are (y, or r of their own).
    const auto porLinea = [](const QString &columnas, const QString &fuente, const QString &retenciones, const QString &mas = QString()) {
        return QStringLiteral(
                   "SELECT %1, SUBSTR(y.dia_cuent, 1, 3) AS lado, COALESCE(y.dia_pais, '') AS pais, COALESCE(y.dia_intra, '') AS intra, "
                   "COALESCE(y.dia_clregesp, '') AS k1, COALESCE(y.dia_clregesp1, '') AS k2, COALESCE(y.dia_clregesp2, '') AS k3, "
                   "CASE WHEN y.dia_fecha <= {f331} THEN 1 WHEN y.dia_fecha <= {f630} THEN 2 WHEN y.dia_fecha <= {f930} THEN 3 ELSE 4 END AS q, "
                   "CASE WHEN SUBSTR(COALESCE(y.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') THEN 1 ELSE 0 END AS ta, "
                   "CASE WHEN y.dia_asien IS NULL THEN 0 WHEN SUBSTR(y.dia_cuent, 1, 3) = '472' THEN CASE WHEN y.dia_asien IN (SELECT w.dia_asien "
                   "FROM %3 w WHERE w.dia_asien IS NOT NULL AND SUBSTR(w.dia_cuent, 1, 4) = '4751') THEN 1 ELSE 0 END WHEN y.dia_asien IN "
                   "(SELECT w.dia_asien FROM %3 w WHERE w.dia_asien IS NOT NULL AND SUBSTR(w.dia_cuent, 1, 3) = '473') THEN 1 ELSE 0 END AS ret, "
                   "CASE WHEN y.dia_asien IS NOT NULL AND SUBSTR(y.dia_cuent, 1, 3) = '477' AND COALESCE(y.dia_clregesp, '') = '07' AND y.dia_asien IN "
                   "(SELECT w.dia_asien FROM %3 w WHERE SUBSTR(w.dia_cuent, 1, 3) = '473' AND COALESCE(w.dia_clregesp, '') = '07' "
                   "AND COALESCE(w.dia_clregesp1, '') <> '05') THEN 1 ELSE 0 END AS retf "
                   "FROM %2 y WHERE y.ejer = {ano} AND SUBSTR(y.dia_cuent, 1, 3) IN ('472', '477') AND y.dia_fecha BETWEEN {f101} AND {f1231} "
                   "AND COALESCE(y.dia_m347, 'S') = 'S'%4")
            .arg(columnas, fuente, retenciones, mas);
    };
    // Those lines as they are, every condition after them asked of each line; or grouped
    // first by every column a condition, a grouping or the portfolio's match reads (the
    // party first: lines of two groups mostly differ there), their amounts summed, so that
    // the parts ask their conditions of each group.
    const QString lineasUnaAUna = QStringLiteral("d AS MATERIALIZED (%1), ").arg(porLinea(QStringLiteral("y.*"), QStringLiteral("y"), QStringLiteral("y")));
    const QString claveLinea = QStringLiteral("dia_nif, q, lado, pais, intra, k1, k2, k3, ta, ret, retf, dia_tiva, dia_aptdoiva, dia_iva, "
                                              "dia_ven, ejer, dia_refcat");
    QStringList sumas, columnasLinea;
    for (const char *c : {"dia_basef", "dia_cuotaf", "dia_imprec", "dia_basei", "dia_haber", "dia_debe", "dia_cpabu"})
        sumas << QStringLiteral("SUM(COALESCE(%1, 0)) AS %1").arg(QLatin1String(c));
    for (const char *c : {"dia_nif", "dia_tiva", "dia_aptdoiva", "dia_iva", "dia_ven", "ejer", "dia_refcat", "dia_basef", "dia_cuotaf",
                          "dia_imprec", "dia_basei", "dia_haber", "dia_debe", "dia_cpabu"})
        columnasLinea << QStringLiteral("y.") + QLatin1String(c);
    // Grouped, the lines are read from the journal itself (once) and the year's
    // withholding lines of an entry (r) apart.
    const auto agrupadas = [&](const QString &mas) {
        return QStringLiteral("d AS MATERIALIZED (SELECT %1, %2 FROM (%3) l GROUP BY %1), ")
            .arg(claveLinea, sumas.join(QStringLiteral(", ")),
                 porLinea(columnasLinea.join(QStringLiteral(", ")), QStringLiteral("{cat}.diario"), QStringLiteral("r"), mas));
    };
    const QString retenciones = QStringLiteral(
        "WITH r AS MATERIALIZED (SELECT w.dia_asien, w.dia_cuent, w.dia_clregesp, w.dia_clregesp1 FROM {cat}.diario w WHERE w.ejer = {ano} "
        "AND w.dia_asien IS NOT NULL AND (SUBSTR(w.dia_cuent, 1, 3) = '473' OR SUBSTR(w.dia_cuent, 1, 4) = '4751')), ");
    QString ctes = QStringLiteral(
        // The year's lines of the VAT and withholding accounts, read once.
        "{leidasDelAno}"
        "{lineas}"
        // The other operations: a purchase its invoice's base, quota and surcharge (the
        // reverse charge's base apart), a sale its base and credit less debit.
        "o AS (SELECT lado, dia_nif AS nif, pais, intra, CASE WHEN lado = '477' THEN k1 ELSE '' END AS k, {ordinarias}, {inversas} FROM d "
        "WHERE ta = 1 AND k1 NOT IN ('07', '08') AND k2 <> '08' AND ret = 0 AND ("
        "(lado = '472' AND NOT {agc} AND dia_tiva NOT IN (2, 5) AND (dia_tiva <> 3 OR intra = 'N') AND NOT (k1 = '12' OR k2 = '12' OR k3 = '12')) OR "
        "(lado = '477' AND NOT {agv} AND intra NOT IN ('A', 'E', 'J') AND NOT (intra = 'N' AND k1 = '09') "
        "AND ((COALESCE(dia_aptdoiva, 0) = 3 AND k1 <> '09') OR COALESCE(dia_aptdoiva, 0) <> 3) AND COALESCE(dia_aptdoiva, 0) NOT IN (8, 9) "
        "AND ((intra = 'I' AND dia_iva = 0) OR intra <> 'I') AND dia_tiva < 5 "
        "AND NOT (k1 BETWEEN '11' AND '13' OR (k1 <> '07' AND {alqv})) AND k1 <> '10' AND k3 <> '08')) GROUP BY {grupo}), "
        // The leases of business premises: a purchase's base and quota (the reverse
        // charge's base apart), a sale's base and quota.
        "a AS (SELECT lado, dia_nif AS nif, pais, intra, CASE WHEN lado = '477' THEN k1 ELSE '' END AS k, {alquileres}, {alquileresIsp} FROM d "
        "WHERE (k1 BETWEEN '11' AND '13' OR k2 BETWEEN '11' AND '13' OR k3 BETWEEN '11' AND '13') AND ret = 0 AND k3 <> '08' AND k2 <> '08' AND ("
        "(lado = '472' AND NOT {agc} AND k1 NOT IN ('07', '08') AND (k1 = '12' OR k2 = '12' OR k3 = '12')) OR "
        "(lado = '477' AND NOT {agv} AND (k1 BETWEEN '11' AND '13' OR (k1 <> '07' AND {alqv})) "
        "AND ((intra = 'I' AND dia_iva = 0) OR intra <> 'I') AND intra <> 'A' AND dia_tiva < 5 AND k1 NOT IN ('08', '10'))) GROUP BY {grupo}), "
        // The cash-criterion lines (first key 07) by document, exercise, rate and account,
        // with what each part of the criterion asks of them: no withholding line of the
        // side in the entry (a sale's invoiced part only one of key 07, not the agency's),
        // no key 08, lease (second or third key 12, or 11 to 13 on the sales).
        "cd AS (SELECT DISTINCT lado, dia_nif AS nif, pais, intra, CASE WHEN lado = '477' THEN k1 ELSE '' END AS k, dia_ven AS ven, "
        "ejer, dia_iva AS iva, ret, CASE WHEN k2 <> '08' AND k3 <> '08' THEN 1 ELSE 0 END AS sin08, "
        "CASE WHEN lado = '472' THEN CASE WHEN k2 = '12' OR k3 = '12' THEN 1 ELSE 0 END WHEN {alqv} THEN 1 ELSE 0 END AS al, "
        "CASE WHEN lado = '472' THEN ret ELSE retf END AS retf "
        "FROM d WHERE k1 = '07' AND ta = 1 AND ((lado = '472' AND dia_tiva NOT IN (2, 5) AND (dia_tiva <> 3 OR intra = 'N') AND NOT {agc}) "
        "OR (lado = '477' AND dia_tiva NOT IN (2, 3, 5) AND NOT {agv}))), "
        // The portfolio's documents under the cash criterion with their VAT detail, read once.
        "v AS MATERIALIZED (SELECT v.ven_num, v.ven_carte, v.ven_eje, v.ven_ultimo, v.ven_fecliq, v.ven_fecmax, v.ven_cta_08, x.des_eje, "
        "x.des_pori, COALESCE(x.des_basei, 0) + COALESCE(x.des_cuotai, 0) + COALESCE(x.des_recari, 0) AS imp FROM {cat}.vencim v "
        "INNER JOIN {cat}.vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte "
        "WHERE COALESCE(v.ven_cricp, '') = 'Z'), "
        // The groups with a document of the year; per party the detail of the documents its
        // lines name (the lease's apart) and the instalments settled in the year.
        "f AS (SELECT DISTINCT g.lado, g.nif, g.pais, g.intra, g.k FROM cd g INNER JOIN v ON v.ven_num = g.ven AND v.ven_eje = g.ejer "
        "AND v.ven_carte = CASE WHEN g.lado = '472' THEN 'P' ELSE 'C' END AND v.des_eje = v.ven_eje AND v.des_pori = g.iva "
        "WHERE g.ret = 0 AND v.ven_eje = {ano}), "
        "fi AS (SELECT g.lado, g.nif, SUM(CASE WHEN g.al = 0 THEN v.imp ELSE 0 END) AS impcp, SUM(CASE WHEN g.al = 1 THEN v.imp ELSE 0 END) AS impcpal "
        "FROM (SELECT DISTINCT lado, nif, ven, CASE WHEN al = 0 AND (lado = '477' OR sin08 = 1) THEN 0 WHEN al = 1 AND sin08 = 1 THEN 1 END AS al "
        "FROM cd WHERE retf = 0) g INNER JOIN v ON v.ven_num = g.ven AND v.ven_carte = CASE WHEN g.lado = '472' THEN 'P' ELSE 'C' END "
        "WHERE g.al IS NOT NULL GROUP BY g.lado, g.nif), "
        "fq AS (SELECT g.lado, g.nif, SUM(CASE WHEN v.ven_ultimo = 'C' AND g.al = 0 THEN v.imp ELSE 0 END) AS deccp, "
        "SUM(CASE WHEN v.ven_ultimo = 'C' AND g.al = 1 THEN v.imp ELSE 0 END) AS deccpal FROM cd g INNER JOIN v ON v.ven_num = g.ven "
        "AND v.ven_eje = g.ejer AND v.ven_carte = CASE WHEN g.lado = '472' THEN 'P' ELSE 'C' END AND v.des_eje = v.ven_eje AND v.des_pori = g.iva "
        "WHERE g.ret = 0 AND g.sin08 = 1 AND (v.ven_fecliq BETWEEN {f101} AND {f1231} OR v.ven_fecmax BETWEEN {f101} AND {f1231}) "
        "GROUP BY g.lado, g.nif), "
        "c AS (SELECT f.lado, f.nif, f.pais, f.intra, f.k, COALESCE(fi.impcp, 0) AS impcp, COALESCE(fi.impcpal, 0) AS impcpal, "
        "COALESCE(fq.deccp, 0) AS deccp, COALESCE(fq.deccpal, 0) AS deccpal FROM f LEFT JOIN fi ON fi.lado = f.lado AND fi.nif = f.nif "
        "LEFT JOIN fq ON fq.lado = f.lado AND fq.nif = f.nif), "
        // Each part's groups with their party's total over the groups the gathering keeps.
        "ox AS (SELECT o.*, SUM(CASE WHEN {aceptaO} THEN {sumaM} + {sumaI} ELSE 0 END) OVER (PARTITION BY o.lado, o.nif) AS tercero FROM o), "
        "ax AS (SELECT a.*, SUM(CASE WHEN {aceptaA} THEN {sumaA} + {sumaS} ELSE 0 END) OVER (PARTITION BY a.lado, a.nif) AS tercero FROM a), "
        "cx AS (SELECT c.*, SUM(CASE WHEN {aceptaC} THEN c.impcp + c.impcpal ELSE 0 END) OVER (PARTITION BY c.lado, c.nif) AS tercero FROM c), "
        "pt AS (SELECT lado, nif FROM o UNION SELECT lado, nif FROM a UNION SELECT lado, nif FROM c), "
        // A party's parts joined: its country, mark and key the first of the cash
        // criterion's, the other operations' and the lease's.
        "x AS (SELECT pt.lado, pt.nif, "
        "CASE WHEN COALESCE(c.pais, '') <> '' THEN c.pais WHEN COALESCE(o.pais, '') <> '' THEN o.pais ELSE COALESCE(a.pais, '') END AS pais, "
        "CASE WHEN COALESCE(c.intra, '') <> '' THEN c.intra WHEN COALESCE(o.intra, '') <> '' THEN o.intra ELSE COALESCE(a.intra, '') END AS intra, "
        "CASE WHEN COALESCE(c.k, '') <> '' THEN c.k WHEN COALESCE(o.k, '') <> '' THEN o.k ELSE COALESCE(a.k, '') END AS k, "
        "CASE WHEN a.nif IS NULL AND o.nif IS NULL THEN 0 ELSE 1 END AS o1, COALESCE(a.nif, o.nif, '') AS o2, "
        "{partes}, COALESCE(a.tercero, 0) + COALESCE(o.tercero, 0) + COALESCE(c.tercero, 0) AS tercero "
        "FROM pt LEFT JOIN ax a ON a.lado = pt.lado AND a.nif = pt.nif LEFT JOIN ox o ON o.lado = pt.lado AND o.nif = pt.nif "
        "LEFT JOIN cx c ON c.lado = pt.lado AND c.nif = pt.nif), "
        // The parties declared (the threshold, an amount, the row's EU tests), then last
        // year's documents settled in the year of the parties declared then above it.
        "t AS (SELECT x.*, 0 AS grp, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep FROM x INNER JOIN zavoruzadi.dircon dc "
        "ON dc.dir_nif = x.nif AND dc.dir_prin = 'S' WHERE ABS(x.tercero) > 3005.06 AND {sumaX} <> 0 AND dc.dir_nif NOT LIKE 'CONTADO%' "
        "AND {aceptaX} "
        "UNION ALL SELECT CASE WHEN v.ven_carte = 'P' THEN '472' ELSE '477' END, UPPER(m.may_nif), "
        "CASE WHEN COALESCE(dc.dir_pais, '') IN ({ue}) THEN dc.dir_pais ELSE 'ES' END, '', '', 0, '', {ceros}, {deccp}, 0, 0, 1, "
        "dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep FROM v INNER JOIN {cat}.mayor m ON m.may_cuenta = v.ven_cta_08 "
        "INNER JOIN zavoruzadi.dircon dc ON dc.dir_nif = UPPER(m.may_nif) AND dc.dir_prin = 'S' WHERE v.ven_eje < {ano} "
        "AND v.ven_carte IN ('P', 'C') AND v.ven_fecliq BETWEEN {f101} AND {f1231} AND EXISTS (SELECT 1 FROM mod347 p WHERE "
        "(UPPER(p.b347_nif) = UPPER(m.may_nif) OR UPPER(p.b347_nifivadec) = UPPER(m.may_nif)) AND p.emp = {emp} AND p.apli = 'C' "
        "AND p.ano = {anterior} AND p.b347_imp >= 3005.06 AND p.b347_cla = CASE WHEN v.ven_carte = 'P' THEN 'A' ELSE 'B' END) "
        "GROUP BY v.ven_carte, UPPER(m.may_nif), dc.dir_pais, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep), "
        // Which records each party gives (a lease's, the other operations', the reverse
        // charge's and its lease's, the cash criterion's and its lease's) and its first number.
        "h AS (SELECT t.*, CASE WHEN {sumaTA} <> 0 THEN 1 ELSE 0 END AS ha, CASE WHEN {sumaTM} <> 0 THEN 1 ELSE 0 END AS ho, "
        "CASE WHEN t.lado = '472' AND {sumaTI} <> 0 THEN 1 ELSE 0 END AS hi, CASE WHEN t.lado = '472' AND {sumaTS} <> 0 THEN 1 ELSE 0 END AS hs, "
        "CASE WHEN t.impcp <> 0 OR t.deccp <> 0 THEN 1 ELSE 0 END AS hc, CASE WHEN t.impcpal <> 0 OR t.deccpal <> 0 THEN 1 ELSE 0 END AS hl FROM t), "
        "n AS (SELECT h.*, 1 + COALESCE(SUM(1 + h.ha * h.ho + h.hi + h.hs + h.hc + h.hl) OVER (ORDER BY h.lado, h.grp, h.o1, h.o2, h.nif, "
        "h.pais, h.intra, h.k ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS base FROM h), "
        "rec AS (SELECT n.*, r.tipo, n.base + CASE r.tipo WHEN 1 THEN 0 WHEN 2 THEN n.ha ELSE n.ha * n.ho + n.hi "
        "+ CASE WHEN r.tipo >= 4 THEN n.hs ELSE 0 END + CASE WHEN r.tipo >= 5 THEN n.hc ELSE 0 END + CASE WHEN r.tipo >= 6 THEN n.hl ELSE 0 END END "
        "AS codigo FROM n INNER JOIN (SELECT 1 AS tipo UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 "
        "UNION ALL SELECT 6) r ON (r.tipo = 1 AND n.ha = 1) OR (r.tipo = 2 AND n.ho = 1) OR (r.tipo = 3 AND n.hi = 1) "
        "OR (r.tipo = 4 AND n.hs = 1) OR (r.tipo = 5 AND n.hc = 1) OR (r.tipo = 6 AND n.hl = 1)), "
        // The properties of the sales' lease lines (the cash criterion's apart), by reference.
        "pr AS (SELECT d.dia_nif AS nif, CASE WHEN d.k1 = '07' THEN 1 ELSE 0 END AS cj, r.ref, r.situ, r.sig, r.dom, r.tiponum, r.num, "
        "r.calific, r.bloque, r.portal, r.esc, r.pis, r.pue, r.comple, r.pob, r.mun, r.codmun, r.cpro, r.cpos, r.naturaleza, "
        "SUM(COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0)) AS imp FROM d INNER JOIN zavoruzadi.refcat r ON r.ref = d.dia_refcat "
        "WHERE d.dia_refcat IS NOT NULL AND d.lado = '477' AND d.ret = 0 AND ((d.k1 = '07' AND {alqvd}) OR d.k1 BETWEEN '11' AND '13' OR (d.k1 <> '07' AND {alqvd})) "
        "GROUP BY d.dia_nif, CASE WHEN d.k1 = '07' THEN 1 ELSE 0 END, r.ref, r.situ, r.sig, r.dom, r.tiponum, r.num, r.calific, r.bloque, "
        "r.portal, r.esc, r.pis, r.pue, r.comple, r.pob, r.mun, r.codmun, r.cpro, r.cpos, r.naturaleza), "
        "ar AS (SELECT rec.codigo AS ar_cod, ROW_NUMBER() OVER (PARTITION BY rec.codigo ORDER BY pr.ref) AS ar_lin, pr.imp AS ar_imp, "
        "pr.ref AS ar_ref, pr.situ AS ar_situ, pr.sig AS ar_sig, pr.dom AS ar_dom, pr.tiponum AS ar_tiponum, pr.num AS ar_num, "
        "pr.calific AS ar_calific, pr.bloque AS ar_bloque, pr.portal AS ar_portal, pr.esc AS ar_esc, pr.pis AS ar_pis, pr.pue AS ar_pue, "
        "pr.comple AS ar_comple, pr.pob AS ar_pob, pr.mun AS ar_mun, pr.codmun AS ar_codmun, pr.cpro AS ar_cpro, pr.cpos AS ar_cpos, "
        "pr.naturaleza AS ar_naturaleza FROM rec INNER JOIN pr ON pr.nif = rec.nif AND pr.cj = CASE WHEN rec.tipo = 6 THEN 1 ELSE 0 END "
        "WHERE rec.lado = '477' AND rec.grp = 0 AND rec.tipo IN (1, 6)) ");
    const QString importeOrdinario = QStringLiteral(
        "CASE WHEN lado = '472' THEN CASE WHEN intra IN ('I', 'J', 'N') THEN 0 ELSE COALESCE(dia_basef, 0) + COALESCE(dia_cuotaf, 0) "
        "+ COALESCE(dia_imprec, 0) END ELSE COALESCE(dia_basei, 0) + COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0) + COALESCE(dia_cpabu, 0) END");
    const QString importeInverso = QStringLiteral("CASE WHEN lado = '472' AND intra IN ('I', 'J', 'N') THEN COALESCE(dia_basef, 0) ELSE 0 END");
    const QString importeAlquiler = QStringLiteral(
        "CASE WHEN lado = '472' THEN CASE WHEN intra IN ('I', 'J', 'N') THEN 0 ELSE COALESCE(dia_basef, 0) + COALESCE(dia_cuotaf, 0) END "
        "ELSE COALESCE(dia_basei, 0) + COALESCE(dia_haber, 0) END");
    QStringList partes, ceros;
    for (const char *p : {"a", "s", "m", "i"})
        for (int q = 1; q <= 4; ++q) {
            const QString col = QStringLiteral("%1%2").arg(QLatin1String(p)).arg(q);
            const QString alias = (p[0] == 'a' || p[0] == 's') ? QStringLiteral("a") : QStringLiteral("o");
            partes << QStringLiteral("COALESCE(%1.%2, 0) AS %2").arg(alias, col);
            ceros << QStringLiteral("0");
        }
    for (const char *c : {"impcp", "impcpal", "deccp", "deccpal"})
        partes << QStringLiteral("COALESCE(c.%1, 0) AS %1").arg(QLatin1String(c));
    ceros << QStringLiteral("0") << QStringLiteral("0");   // impcp, impcpal; then deccp, deccpal, tercero
    // The statement of the lines one by one, or grouped first; and for SQLite, which
    // writes one table a statement, the properties' lines of the lease records the grouped
    // one stored (side 477, the party by its stored NIF: the fixture's lessees are Spanish)
    // from the year's withholding lines and the sales' lines with a cadastral reference alone.
    QString ctesAgrupadas = QString(ctes).replace(QStringLiteral("{leidasDelAno}"), retenciones).replace(QStringLiteral("{lineas}"), agrupadas(QString()));
    QString propiedadesGuardadas =
        retenciones + agrupadas(QStringLiteral(" AND y.dia_refcat IS NOT NULL AND SUBSTR(y.dia_cuent, 1, 3) = '477'"))
        + QStringLiteral("rec AS (SELECT b347_cod AS codigo, COALESCE(NULLIF(b347_nif, ''), b347_nifivadec) AS nif, "
                         "CASE WHEN b347_caja = 'S' THEN 6 ELSE 1 END AS tipo, '477' AS lado, 0 AS grp FROM mod347 WHERE ano = {ano} "
                         "AND apli = 'C' AND emp = {emp} AND b347_cla = 'B' AND b347_aln = 'S' AND b347_pasivo = 'N'), ")
        + ctes.mid(ctes.indexOf(QStringLiteral("pr AS (")));
    ctes.replace(QStringLiteral("{leidasDelAno}"),
                 QStringLiteral("WITH y AS MATERIALIZED (SELECT {leidas} FROM {cat}.diario w WHERE w.ejer = {ano} "
                                "AND (SUBSTR(w.dia_cuent, 1, 3) IN ('472', '477', '473') OR SUBSTR(w.dia_cuent, 1, 4) = '4751')), "))
        .replace(QStringLiteral("{lineas}"), lineasUnaAUna);
    const auto completa = [&](QString &c) {
    c.replace(QStringLiteral("{leidas}"), leidas.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{ordinarias}"), trimestres(QStringLiteral("m"), importeOrdinario))
        .replace(QStringLiteral("{inversas}"), trimestres(QStringLiteral("i"), importeInverso))
        .replace(QStringLiteral("{alquileres}"), trimestres(QStringLiteral("a"), importeAlquiler))
        .replace(QStringLiteral("{alquileresIsp}"), trimestres(QStringLiteral("s"), importeInverso))
        .replace(QStringLiteral("{partes}"), partes.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{ceros}"), ceros.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{deccp}"), redondeaSql(QStringLiteral("SUM(v.imp)")))
        .replace(QStringLiteral("{aceptaO}"), acepta("o"))
        .replace(QStringLiteral("{aceptaA}"), acepta("a"))
        .replace(QStringLiteral("{aceptaC}"), acepta("c"))
        .replace(QStringLiteral("{aceptaX}"), acepta("x"))
        .replace(QStringLiteral("{sumaM}"), suma4(QStringLiteral("o"), QStringLiteral("m")))
        .replace(QStringLiteral("{sumaI}"), suma4(QStringLiteral("o"), QStringLiteral("i")))
        .replace(QStringLiteral("{sumaA}"), suma4(QStringLiteral("a"), QStringLiteral("a")))
        .replace(QStringLiteral("{sumaS}"), suma4(QStringLiteral("a"), QStringLiteral("s")))
        .replace(QStringLiteral("{sumaX}"), QStringLiteral("(%1 + %2 + %3 + %4 + x.impcp + x.impcpal)")
                                              .arg(suma4(QStringLiteral("x"), QStringLiteral("a")), suma4(QStringLiteral("x"), QStringLiteral("s")),
                                                   suma4(QStringLiteral("x"), QStringLiteral("m")), suma4(QStringLiteral("x"), QStringLiteral("i"))))
        .replace(QStringLiteral("{sumaTA}"), suma4(QStringLiteral("t"), QStringLiteral("a")))
        .replace(QStringLiteral("{sumaTM}"), suma4(QStringLiteral("t"), QStringLiteral("m")))
        .replace(QStringLiteral("{sumaTI}"), suma4(QStringLiteral("t"), QStringLiteral("i")))
        .replace(QStringLiteral("{sumaTS}"), suma4(QStringLiteral("t"), QStringLiteral("s")))
        .replace(QStringLiteral("{agc}"), agenciaCompras)
        .replace(QStringLiteral("{agv}"), agenciaVentas)
        .replace(QStringLiteral("{alqvd}"), QString(alquilerVentas).replace(QStringLiteral("k2"), QStringLiteral("d.k2")).replace(QStringLiteral("k3"), QStringLiteral("d.k3")))
        .replace(QStringLiteral("{alqv}"), alquilerVentas)
        .replace(QStringLiteral("{grupo}"), grupo)
        .replace(QStringLiteral("{ue}"), ue)
        .replace(QStringLiteral("{f331}"), dia(3, 31))
        .replace(QStringLiteral("{f630}"), dia(6, 30))
        .replace(QStringLiteral("{f930}"), dia(9, 30))
        .replace(QStringLiteral("{f101}"), dia(1, 1))
        .replace(QStringLiteral("{f1231}"), dia(12, 31))
        .replace(QStringLiteral("{anterior}"), QString::number(a - 1))
        .replace(QStringLiteral("{ano}"), ano);
    };
    completa(ctes);
    completa(ctesAgrupadas);
    completa(propiedadesGuardadas);
    // A record's columns over rec (x): the party by its country (a Spanish one by its NIF,
    // representative and province, any other by its country, an EU one by its VAT
    // number too), its name; the lease, reverse-charge and cash-criterion marks of its
    // kind, its quarters' amounts (none on the cash criterion's, whose amount is the
    // invoiced one and the settled one apart).
    const QString tipo = QStringLiteral("x.tipo");
    const auto porTipo = [&](int q) {
        return QStringLiteral("CASE x.tipo WHEN 1 THEN x.a%1 WHEN 2 THEN x.m%1 WHEN 3 THEN x.i%1 WHEN 4 THEN x.s%1 ELSE 0 END").arg(q);
    };
    const QString cpo = QStringLiteral("SUBSTR(COALESCE(x.dir_cpo, ''), 1, 2)");
    const QHash<QString, QString> desdeLineas{
        {QStringLiteral("b347_cod"), QStringLiteral("x.codigo")},
        {QStringLiteral("b347_cla"), QStringLiteral("CASE WHEN x.lado = '472' THEN 'A' ELSE 'B' END")},
        {QStringLiteral("b347_nif"), QStringLiteral("CASE WHEN x.pais = 'ES' THEN x.nif ELSE '' END")},
        {QStringLiteral("b347_nifr"), QStringLiteral("CASE WHEN x.pais = 'ES' THEN COALESCE(x.dir_nifrep, '') ELSE '' END")},
        {QStringLiteral("b347_cpro"), QStringLiteral("CASE WHEN x.pais <> 'ES' THEN '99' WHEN (LENGTH(%1) = 1 AND %1 BETWEEN '0' AND '9') "
                                                     "OR (LENGTH(%1) = 2 AND SUBSTR(%1, 1, 1) BETWEEN '0' AND '9' AND SUBSTR(%1, 2, 1) BETWEEN '0' AND '9') "
                                                     "THEN %1 ELSE '0' END")
                                          .arg(cpo)},
        {QStringLiteral("b347_cpai"), QStringLiteral("CASE WHEN x.pais = 'ES' THEN '' ELSE x.pais END")},
        {QStringLiteral("b347_nifivadec"), QStringLiteral("CASE WHEN x.pais = '' OR x.pais IN (%1) THEN x.nif ELSE '' END").arg(ue)},
        {QStringLiteral("b347_cpainifivadec"), QStringLiteral("CASE WHEN x.pais IN (%1) THEN x.pais ELSE '' END").arg(ue)},
        {QStringLiteral("b347_ape1"), QStringLiteral("SUBSTR(COALESCE(x.dir_ape1, ''), 1, 40)")},
        {QStringLiteral("b347_ape2"), QStringLiteral("SUBSTR(COALESCE(x.dir_ape2, ''), 1, 40)")},
        {QStringLiteral("b347_nom"), QStringLiteral("SUBSTR(COALESCE(x.dir_nom, ''), 1, 40)")},
        {QStringLiteral("b347_aln"), QStringLiteral("CASE WHEN %1 IN (1, 4, 6) THEN 'S' ELSE 'N' END").arg(tipo)},
        {QStringLiteral("b347_pasivo"), QStringLiteral("CASE WHEN %1 IN (3, 4) THEN 'S' ELSE 'N' END").arg(tipo)},
        {QStringLiteral("b347_caja"), QStringLiteral("CASE WHEN %1 IN (5, 6) THEN 'S' ELSE '' END").arg(tipo)},
        {QStringLiteral("b347_imp1t"), porTipo(1)}, {QStringLiteral("b347_imp2t"), porTipo(2)},
        {QStringLiteral("b347_imp3t"), porTipo(3)}, {QStringLiteral("b347_imp4t"), porTipo(4)},
        {QStringLiteral("b347_imp"), QStringLiteral("CASE x.tipo WHEN 5 THEN x.impcp WHEN 6 THEN x.impcpal ELSE %1 + %2 + %3 + %4 END")
                                         .arg(porTipo(1), porTipo(2), porTipo(3), porTipo(4))},
        {QStringLiteral("b347_impcritc"), QStringLiteral("CASE x.tipo WHEN 5 THEN x.deccp WHEN 6 THEN x.deccpal ELSE 0 END")}};
    // A property's line over ar (x): its party's record, its number there, its amount and
    // the property's data (a reference "SINRC…" is none).
    const auto texto = [](const char *c) { return QStringLiteral("COALESCE(x.ar_%1, '')").arg(QLatin1String(c)); };
    const QHash<QString, QString> desdePropiedades{
        {QStringLiteral("b347_cod"), QStringLiteral("x.ar_cod")},
        {QStringLiteral("b347arr_cod"), QStringLiteral("x.ar_lin")},
        {QStringLiteral("b347_cla"), QStringLiteral("'B'")},
        {QStringLiteral("b347arr_impa"), QStringLiteral("x.ar_imp")},
        {QStringLiteral("b347arr_refa"), QStringLiteral("CASE WHEN UPPER(SUBSTR(TRIM(COALESCE(x.ar_ref, '')), 1, 5)) = 'SINRC' THEN '' "
                                                        "ELSE TRIM(COALESCE(x.ar_ref, '')) END")},
        {QStringLiteral("b347arr_situa"), texto("situ")},        {QStringLiteral("b347arr_siga"), texto("sig")},
        {QStringLiteral("b347arr_doma"), texto("dom")},          {QStringLiteral("b347arr_tiponum"), texto("tiponum")},
        {QStringLiteral("b347arr_numa"), texto("num")},          {QStringLiteral("b347arr_califica"), texto("calific")},
        {QStringLiteral("b347arr_bloque"), texto("bloque")},     {QStringLiteral("b347arr_portal"), texto("portal")},
        {QStringLiteral("b347arr_esca"), texto("esc")},          {QStringLiteral("b347arr_pisa"), texto("pis")},
        {QStringLiteral("b347arr_puea"), texto("pue")},          {QStringLiteral("b347arr_complemento"), texto("comple")},
        {QStringLiteral("b347arr_pob"), texto("pob")},           {QStringLiteral("b347arr_muna"), texto("mun")},
        {QStringLiteral("b347arr_codmun"), texto("codmun")},     {QStringLiteral("b347arr_cppa"), texto("cpro")},
        {QStringLiteral("b347arr_codpos"), texto("cpos")},       {QStringLiteral("b347arr_naturaleza"), texto("naturaleza")}};
    const FilaCompleta::InsercionDe insercion = fila.insercionDe(desdeLineas);
    const FilaCompleta::InsercionDe insercionArr = arr.insercionDe(desdePropiedades);
    const FilaCompleta::LecturaDe lectura = fila.lecturaDe(desdeLineas);
    const FilaCompleta::LecturaDe lecturaArr = arr.lecturaDe(desdePropiedades);
    // The columns the program's save writes alike on every row of the return.
    fila.pon(QStringLiteral("list"), QStringLiteral("G"));
    fila.pon(QStringLiteral("b347_metejer"), a);
    fila.pon(QStringLiteral("ndir"), 1);
    fila.pon(QStringLiteral("fecpres"), QDate(1900, 1, 1));
    fila.pon(QStringLiteral("bloqueo"), QStringLiteral("N"));
    fila.pon(QStringLiteral("b347_subven"), QStringLiteral("N"));
    fila.pon(QStringLiteral("version"), QStringLiteral("1"));
    fila.pon(QStringLiteral("b347_rev"), QStringLiteral("G"));
    for (const char *c : {"error", "comdev", "ingre", "csv", "b347_nifa", "b347_nifar", "b347_noma", "b347_impa", "b347_situa",
                          "b347_refa", "b347_siga", "b347_doma", "b347_tiponum", "b347_numa", "b347_califica", "b347_bloque",
                          "b347_portal", "b347_esca", "b347_pisa", "b347_puea", "b347_complemento", "b347_pob", "b347_muna",
                          "b347_codmun", "b347_cppa", "b347_codpos"})
        fila.pon(QLatin1String(c), QVariant());
    arr.pon(QStringLiteral("ano"), a);
    arr.pon(QStringLiteral("apli"), QStringLiteral("C"));
    arr.pon(QStringLiteral("code"), 0);
    // The statement of a company: its catalog and number in the text.
    const auto deEmpresa = [&](const QString &plantilla, int emp) {
        return QString(plantilla)
            .replace(QStringLiteral("{cat}"), EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp))
            .replace(QStringLiteral("{emp}"), QString::number(emp));
    };
    // The rows inserted from the statement (on PostgreSQL both tables' in one statement;
    // on SQLite the properties' from a second one, when the company declared a lease of
    // its sales: the statement again, or the grouped one's from the records it stored),
    // or the statement read once, the records with their properties, and each row
    // inserted with its values (leida); the lines one by one or grouped first (agrupada).
    const auto suelo347 = [&](int emp, bool leida, bool agrupada) {
        ModSQL::Transaccion t({m});
        fila.pon(QStringLiteral("ano"), a);
        fila.pon(QStringLiteral("apli"), QStringLiteral("C"));
        fila.pon(QStringLiteral("emp"), emp);
        fila.pon(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp));
        arr.pon(QStringLiteral("emp"), emp);
        const QString consulta = deEmpresa(agrupada ? ctesAgrupadas : ctes, emp);
        int filas = 0;
        if (leida) {
            Recordset rs;
            ModSQL::AbreRs(rs,
                           lectura.cabecera + QStringLiteral(", ") + lecturaArr.cabecera.mid(7) + QStringLiteral(", x.codigo FROM (")
                               + consulta + QStringLiteral("SELECT * FROM rec LEFT JOIN ar ON ar.ar_cod = rec.codigo) x ORDER BY x.codigo, x.ar_lin"),
                           {}, m);
            const qsizetype deFila = lectura.leidas.size();
            int ultimo = -1;
            for (const QVector<QVariant> &f : rs.filas()) {
                const int codigo = f.last().toInt();
                if (codigo != ultimo) {
                    fila.leida(lectura, f.mid(0, deFila));
                    fila.inserta(m);
                    ultimo = codigo;
                    ++filas;
                }
                if (!f.at(deFila).isNull()) {
                    arr.leida(lecturaArr, f.mid(deFila, lecturaArr.leidas.size()));
                    arr.inserta(m);
                }
            }
            ModSQL::CierraRs(rs);
        } else if (motor == Motor::PostgreSQL) {
            filas = int(SumaColumna(consulta + QStringLiteral(", ins AS (") + insercion.cabecera + QStringLiteral("FROM rec x RETURNING 1), insa AS (")
                                        + insercionArr.cabecera + QStringLiteral("FROM ar x RETURNING 1) SELECT COUNT(*) FROM ins"),
                                    fila.ligadas(insercion) + arr.ligadas(insercionArr), m, 0));
        } else {
            filas = fila.insertaDe(insercion, QStringLiteral("FROM (") + consulta + QStringLiteral("SELECT * FROM rec) x"), {}, m);
            if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM mod347 WHERE ano = ? AND apli = 'C' AND emp = ? AND b347_cla = 'B' "
                                                      "AND b347_aln = 'S' AND b347_pasivo = 'N'"),
                                       {a, emp}, m))
                arr.insertaDe(insercionArr,
                              QStringLiteral("FROM (") + (agrupada ? deEmpresa(propiedadesGuardadas, emp) : consulta)
                                  + QStringLiteral("SELECT * FROM ar) x"),
                              {}, m);
        }
        // A company with no party to declare keeps the return's placeholder row.
        if (filas == 0) {
            fila.pon(QStringLiteral("b347_cod"), Cls347::kCodigoFicticio);
            for (const char *c : {"b347_nif", "b347_nifr", "b347_nifivadec", "b347_cpainifivadec", "b347_cla", "b347_cpai", "b347_ape1",
                                  "b347_ape2", "b347_nom", "b347_cpro", "b347_aln", "b347_pasivo", "b347_caja"})
                fila.pon(QLatin1String(c), QString());
            for (const char *c : {"b347_imp", "b347_imp1t", "b347_imp2t", "b347_imp3t", "b347_imp4t", "b347_impcritc"})
                fila.pon(QLatin1String(c), 0.0);
            fila.inserta(m);
        }
        anotaGeneracion(QStringLiteral("347"), emp, 0, m);
        t.confirma();
        return double(filas);
    };
    const bool pasa = ContraSuelo(
        state, e, QStringLiteral("mod347"), "declarados", {QStringLiteral("emp"), QStringLiteral("b347_cod")},
        {{"sql", [&](int emp) { return suelo347(emp, false, false); }},
         {"leida", [&](int emp) { return suelo347(emp, true, false); }},
         {"agrupada", [&](int emp) { return suelo347(emp, false, true); }},
         {"agrupada_leida", [&](int emp) { return suelo347(emp, true, true); }}},
        [&](Tramo t) {
            Gen347::GeneraModelo347(QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta "
                                                   "WHERE emp_cod >= ? AND emp_cod <= ? ORDER BY emp_cod"),
                                    {qint64(t.desde), qint64(t.hasta)}, false);
        },
        QStringLiteral("b347_imp"),
        {{QStringLiteral("mod347arr"), {QStringLiteral("emp"), QStringLiteral("b347_cod"), QStringLiteral("b347arr_cod")}}},
        // The companies with leases and cash-criterion invoices (one in twenty) apart.
        {[](int emp) { return conArrendamientosYCaja(emp) ? 1 : 0; }, {"ordinarias", "arrendamientos_caja"}});
    if (!pasa)
        return;
    // The kinds of record the fixture's leases and cash-criterion invoices give, as the
    // last pass left them (every pass left the same): without them the check compared none.
    const ModSQL::Parametros p{a};
    const double arrendamientos =
        SumaColumna(QStringLiteral("SELECT COUNT(*) FROM mod347 WHERE ano = ? AND b347_aln = 'S' AND b347_caja <> 'S'"), p, m, 0);
    const double caja = SumaColumna(QStringLiteral("SELECT COUNT(*) FROM mod347 WHERE ano = ? AND b347_caja = 'S'"), p, m, 0);
    const double propiedades = SumaColumna(QStringLiteral("SELECT COUNT(*) FROM mod347arr WHERE ano = ?"), p, m, 0);
    state.counters["arrendamientos"] = arrendamientos;
    state.counters["criterio_caja"] = caja;
    state.counters["propiedades"] = propiedades;
    if (arrendamientos == 0 || caja == 0 || propiedades == 0)
        state.SkipWithError("El 347 no ha declarado arrendamientos ni facturas de criterio de caja");
}

// The 349 of the first quarter from the journals' intra-EU lines against its floor with
// writes: per company, in one transaction on the models' connection (as the generation),
// one statement over the quarter's journal lines with the model's line conditions (each
// account's intra-EU keys, no opening or closing entry, the centres 001 to 999) summed by
// party, account and key, the party's record joined to those sums for its country (a
// member state of the year) and its name, a total of 0 dropped; then each operator's row,
// every column of Mod349 with its line number, inserted into the model's own table (its
// indexes with it); commit. Its variants: that statement (sql), its rows read and
// inserted one by one (leida), and the rows, the history row and the count in one
// statement without a savepoint before each (junta: one round trip on PostgreSQL).
// Measured beside it: the same with a plain grouping by NIF and key and the
// country cut from the NIF (suelo_simple_s), and that aggregate alone (suelo_lectura_s).
void Generacion349(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeIntra();
    PeticionGeneracion p = PrimerTrimestre(QStringLiteral("349"));
    const QString m = Mmain::Valores().ConnModelos;
    FilaCompleta fila(QStringLiteral("mod349"), m);
    const QString simple = QStringLiteral("SELECT dia_nif, dia_intra, SUM(dia_basei) FROM diario "
                                          "WHERE dia_fecha >= ? AND dia_fecha <= ? AND SUBSTR(dia_cuent,1,3) IN ('472','477') "
                                          "AND COALESCE(dia_intra, '') NOT IN ('', 'N', 'J') GROUP BY dia_nif, dia_intra");
    const auto pieza = [](const char *c) { return QStringLiteral("TRIM(COALESCE(d.%1, ''))").arg(QLatin1String(c)); };
    const QString nombre =
        QStringLiteral("(%1 || CASE WHEN %2 <> '' THEN ' ' || %2 ELSE '' END || CASE WHEN %3 <> '' THEN ' ' || %3 ELSE '' END)")
            .arg(pieza("dir_ape1"), pieza("dir_ape2"), pieza("dir_nom"));
    const QString operadores =
        QStringLiteral("WITH j AS (SELECT dia_nif AS nif, ndir, SUBSTR(dia_cuent, 1, 3) AS cuenta, dia_intra AS intra, "
                       "SUM(dia_basei) AS base FROM %1.diario WHERE dia_fecha BETWEEN ? AND ? "
                       "AND dia_intra NOT IN ('', 'N', 'J') AND (SUBSTR(dia_cuent, 1, 3) = '472' OR (SUBSTR(dia_cuent, 1, 3) = '477' "
                       "AND dia_intra NOT IN ('A', 'X', 'Z', 'I', 'O', 'R', 'F'))) "
                       "AND SUBSTR(COALESCE(dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') AND %4 BETWEEN '001' AND '999' "
                       "GROUP BY dia_nif, ndir, SUBSTR(dia_cuent, 1, 3), dia_intra) "
                       "SELECT j.nif AS nif, d.dir_pair AS pais, SUBSTR(%2, 1, %5) AS nombre, j.intra AS intra, SUM(j.base) AS base, "
                       "ROW_NUMBER() OVER (ORDER BY j.intra, j.nif) AS lin FROM j LEFT JOIN zavoruzadi.dircon d "
                       "ON j.nif = d.dir_nif AND j.ndir = d.dir_ndir WHERE d.dir_pair IN (%3) "
                       "GROUP BY j.nif, d.dir_pair, j.cuenta, j.intra, %2 HAVING SUM(j.base) <> 0")
            .arg(QStringLiteral("%1"), nombre, PaisesUE::ListaSql(PaisesUE::CodigosDelAno(kAno())),
                 Dialecto::aTexto(m, QStringLiteral("dia_cen")), QString::number(Cls349::kLongitudNombreAlta));
    // The columns the program's save writes alike on every operator's row.
    const auto comunes349 = [&](int emp) {
        fila.pon(QStringLiteral("ano"), kAno());
        fila.pon(QStringLiteral("apli"), QStringLiteral("C"));
        fila.pon(QStringLiteral("emp"), emp);
        fila.pon(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp));
        fila.pon(QStringLiteral("per"), 1);
        fila.pon(QStringLiteral("mensu"), QStringLiteral("T"));
    };
    fila.pon(QStringLiteral("ndir"), 1);
    fila.pon(QStringLiteral("recti"), QStringLiteral("N"));
    fila.pon(QStringLiteral("fecper"), p.hastaFecha);
    fila.pon(QStringLiteral("list"), QStringLiteral("G"));
    fila.pon(QStringLiteral("bloqueo"), QStringLiteral("N"));
    for (const char *c : {"error", "comdev", "ingre", "csv"})
        fila.pon(QLatin1String(c), QVariant());
    // Every operator's row, numbered in the order of its key and NIF, in one statement over the sums.
    const QHash<QString, QString> deOperadores{
        {QStringLiteral("b349_lin"), QStringLiteral("x.lin")},   {QStringLiteral("b349_nif"), QStringLiteral("x.nif")},
        {QStringLiteral("b349_pais"), QStringLiteral("x.pais")}, {QStringLiteral("b349_nombr"), QStringLiteral("x.nombre")},
        {QStringLiteral("b349_tipo"), QStringLiteral("x.intra")}, {QStringLiteral("b349_base"), QStringLiteral("x.base")}};
    const FilaCompleta::InsercionDe insercion = fila.insercionDe(deOperadores);
    // The plain floor's rows of one company from a statement giving NIF, key and amount, one insert a row.
    const auto escribe = [&](int emp, Recordset &rs) {
        double suma = 0;
        int lin = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString nif = QvaRCom::NuloACadena(rs.campo(0));
            fila.pon(QStringLiteral("ano"), kAno());
            fila.pon(QStringLiteral("apli"), QStringLiteral("C"));
            fila.pon(QStringLiteral("emp"), emp);
            fila.pon(QStringLiteral("per"), 1);
            fila.pon(QStringLiteral("mensu"), QStringLiteral("T"));
            fila.pon(QStringLiteral("b349_lin"), ++lin);
            fila.pon(QStringLiteral("b349_nif"), nif);
            fila.pon(QStringLiteral("b349_pais"), nif.left(2));
            fila.pon(QStringLiteral("b349_tipo"), QvaRCom::NuloACadena(rs.campo(1)));
            fila.pon(QStringLiteral("b349_base"), rs.campo(2).aNumero());
            suma += rs.campo(2).aNumero();
            fila.inserta(m);
        }
        ModSQL::CierraRs(rs);
        anotaGeneracion(QStringLiteral("349"), emp, 1, m);
        return suma;
    };
    // The operators' rows inserted from the statement, or the statement read and each row
    // inserted with its values (leida).
    const FilaCompleta::LecturaDe lectura = fila.lecturaDe(deOperadores);
    const auto suelo349 = [&](int emp, bool leida) {
        ModSQL::Transaccion t({m});
        comunes349(emp);
        const QString desde =
            QStringLiteral("FROM (") + operadores.arg(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)) + QStringLiteral(") x");
        const int filas = leida ? fila.leeEInserta(lectura, desde, {p.desdeFecha, p.hastaFecha}, m)
                                : fila.insertaDe(insercion, desde, {p.desdeFecha, p.hastaFecha}, m);
        anotaGeneracion(QStringLiteral("349"), emp, 1, m);
        t.confirma();
        return double(filas);
    };
    // The same writes as one statement (junta), the transaction undone whole on a failure
    // as the program's (no savepoint before each statement).
    const auto suelo349Junto = [&](int emp) {
        ModSQL::Transaccion t({m});
        t.deshaceEntera();
        comunes349(emp);
        const QString desde =
            QStringLiteral("FROM (") + operadores.arg(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)) + QStringLiteral(") x");
        const int filas = juntas(QList<ModSQL::Sentencia>{fila.sentenciaDe(insercion, desde, {p.desdeFecha, p.hastaFecha})}
                                     + notasGeneracion(QStringLiteral("349"), emp, 1),
                                 m);
        t.confirma();
        return double(filas);
    };
    // The aggregate alone and the plain floor, before: the run reads the journals as they leave them.
    e.reposa();
    const auto t0 = std::chrono::steady_clock::now();
    double total = 0;
    for (int emp = 1; emp <= e.empresas; ++emp)
        total += SumaColumna(simple, {p.desdeFecha, p.hastaFecha}, e.diario(emp), 2);
    const auto t1 = std::chrono::steady_clock::now();
    e.vaciaRegistros(QStringLiteral("mod349"));
    e.reposa();
    const auto t2 = std::chrono::steady_clock::now();
    for (int emp = 1; emp <= e.empresas; ++emp) {
        const QString d = e.diario(emp);
        ModSQL::Transaccion t({m, d});
        Recordset rs;
        ModSQL::AbreRs(rs, simple, {p.desdeFecha, p.hastaFecha}, d);
        total += escribe(emp, rs);
        t.confirma();
    }
    benchmark::DoNotOptimize(total);
    const auto t3 = std::chrono::steady_clock::now();
    const double soloLectura = std::chrono::duration<double>(t1 - t0).count();
    const double sueloSimple = std::chrono::duration<double>(t3 - t2).count();
    ContraSuelo(
        state, e, QStringLiteral("mod349"), "lineas",
        {QStringLiteral("emp"), QStringLiteral("per"), QStringLiteral("mensu"), QStringLiteral("b349_lin")},
        {{"sql", [&](int emp) { return suelo349(emp, false); }},
         {"leida", [&](int emp) { return suelo349(emp, true); }},
         {"junta", suelo349Junto}},
        [&](Tramo t) { Gen349::GeneraModelo349(PrimerTrimestre(QStringLiteral("349"), t)); }, QStringLiteral("b349_base"));
    state.counters["suelo_lectura_s"] = soloLectura;
    state.counters["suelo_simple_s"] = sueloSimple;
    state.counters["razon_lectura"] = soloLectura > 0 ? double(state.counters["generacion_s"]) / soloLectura : 0;
    state.counters["razon_simple"] = sueloSimple > 0 ? double(state.counters["generacion_s"]) / sueloSimple : 0;
}

// The 111 of the first quarter from the payroll against its floor with writes: per
// company, in one transaction on the models' connection and the payroll's, the return's
// row, every column of Mod111, inserted from one statement over the payroll's catalog:
// its employees' accumulations of the quarter by perceptor and key (the return counts
// the perceptors of each key, paid in money and in kind), each value to the cent as the
// boxes take them, summed by key and rounded; its arrears of the year by key; the
// company's allowance option; each key's sums into the boxes of its section by the
// model's rules (key N only with the allowances, which go with the money of the first
// two sections); then the company's undeclared arrears marked with the period. Beside
// it, the same end state with the boxes computed here: by company, and the least, with
// the block's payroll sums read once (the payroll's tables have no index). The
// workstation is the payroll program's for the run.
void Generacion111Nomina(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeNomina();
    e.e->kardo(QStringLiteral("Apli"), QStringLiteral("N"));
    e.e->kardo(QStringLiteral("Regimen"), QStringLiteral("G"));
    ValoresDeArranque();
    PeticionGeneracion p = PrimerTrimestre(QStringLiteral("111"), {1, 999});
    const QString n = e.nomina();
    const QString m = Mmain::Valores().ConnModelos;
    const QString cat = EsquemaHermanos::CatalogoNomina(kAno()) + QLatin1Char('.');
    FilaCompleta fila(QStringLiteral("mod111"), m);
    const auto centimos = [](const char *c) { return ModSQL::SqlRedondeo(QString::fromLatin1(c), 2); };
    const auto suma = [&](std::initializer_list<const char *> columnas, const char *alias) {
        QStringList t;
        for (const char *c : columnas)
            t << centimos(c);
        return QStringLiteral("SUM(") + t.join(QStringLiteral(" + ")) + QStringLiteral(") AS ") + QLatin1String(alias);
    };
    const auto nulos = [](std::initializer_list<const char *> columnas) {
        QStringList t;
        for (const char *c : columnas)
            t << QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(c));
        return QStringLiteral("SUM(") + t.join(QStringLiteral(" + ")) + QLatin1Char(')');
    };
    const QStringList importes{QStringLiteral("birpf"), QStringLiteral("cirpf"), QStringLiteral("birpfe"),
                               QStringLiteral("cirpfe"), QStringLiteral("dieta"), QStringLiteral("indem"),
                               QStringLiteral("devext"), QStringLiteral("irpfex"), QStringLiteral("indem1")};
    const QString perceptores =
        QStringLiteral("SELECT COALESCE(personal.ope190, '') AS k, ")
        + QStringList{suma({"apebirpf", "apebirpffin"}, "birpf"), suma({"apecirpf", "apecirpffin"}, "cirpf"),
                      suma({"apebirpfe"}, "birpfe"), suma({"apecirpfe"}, "cirpfe"), suma({"apedieta"}, "dieta"),
                      suma({"apeexenta1"}, "indem"), suma({"apedevext"}, "devext"), suma({"apeirpfeex190"}, "irpfex"),
                      suma({"apeexenta"}, "indem1")}
              .join(QStringLiteral(", "))
        + QStringLiteral(", SUM(apeexenta) AS bruto, %1 AS normal, %2 AS esp "
                         "FROM {cat}acumulado acumulado INNER JOIN {cat}personal personal ON acumulado.apecod = personal.opecod "
                         "AND acumulado.apematri = personal.opemat AND acumulado.regimen = personal.regimen "
                         "WHERE apemes >= 1 AND apemes <= 3 AND apecod >= ? AND apecod <= ? AND acumulado.regimen = ? "
                         "AND COALESCE(personal.ope190, '') NOT IN ('S', 'V', 'W') "
                         "GROUP BY apecod, COALESCE(personal.ope190, '')")
              .arg(nulos({"apebirpf", "apebirpffin", "apedieta", "apeexenta", "apeexenta1", "apecirpf", "apecirpffin"}),
                   nulos({"apebirpfe", "apecirpfe"}));
    // Per key (as grouped): the sums rounded, whether the exempt indemnities' plain sum is
    // known and not negative, and the perceptors paid in money and in kind.
    QStringList porClave;
    for (const QString &c : importes)
        porClave << redondeaSql(QStringLiteral("SUM(p.%1)").arg(c)) + QStringLiteral(" AS ") + c;
    const QString claves = QStringLiteral("SELECT 1 AS acum, TRIM(p.k) AS k, %1, CASE WHEN SUM(p.bruto) >= 0 THEN 1 ELSE 0 END AS pos, "
                                          "SUM(CASE WHEN p.normal > 0 THEN 1 ELSE 0 END) AS nn, "
                                          "SUM(CASE WHEN p.esp > 0 THEN 1 ELSE 0 END) AS ne FROM (%2) p GROUP BY p.k")
                               .arg(porClave.join(QStringLiteral(", ")), perceptores);
    // The arrears of the year by key, every row declared or not.
    const QString atrasos = QStringLiteral("SELECT 0, TRIM(COALESCE(atr_cla, '')), %1, %2, %3, %4, %5, %6, 0, 0, 0, 0, 0, 0 "
                                           "FROM {cat}atrant WHERE SUBSTR(atr_cod, 1, 3) = ? AND regimen = ? "
                                           "AND COALESCE(atr_cla, '') NOT IN ('S', 'V', 'W') GROUP BY COALESCE(atr_cla, '')")
                                .arg(QStringLiteral("SUM(") + centimos("atr_birpf") + QStringLiteral(" + ") + centimos("atr_prestemp")
                                         + QLatin1Char(')'),
                                     QStringLiteral("SUM(") + centimos("atr_cirpf") + QLatin1Char(')'),
                                     QStringLiteral("SUM(") + centimos("atr_bespe") + QLatin1Char(')'),
                                     QStringLiteral("SUM(") + centimos("atr_cespe") + QLatin1Char(')'),
                                     QStringLiteral("SUM(") + centimos("atr_diet") + QLatin1Char(')'),
                                     QStringLiteral("SUM(") + centimos("atr_indem") + QLatin1Char(')'));
    // A key's section: its first box (perceptors in money), 0 for the keys of no return.
    const QString seccion = QStringLiteral("CASE WHEN u.k IN ('S', 'V', 'W') THEN 0 WHEN u.k IN ('G', 'H', 'I', 'Q') THEN 7 "
                                           "WHEN u.k = 'K' THEN 13 WHEN u.k = 'Y' THEN 19 WHEN u.k = 'J' THEN 25 ELSE 1 END");
    const QString filas = QStringLiteral("SELECT u.*, %1 AS sec, CASE WHEN u.acum = 1 AND u.k = 'N' THEN 1 ELSE 0 END AS esn, o.dietas "
                                         "FROM (%2 UNION ALL %3) u, (SELECT CASE WHEN empc01 IN ('T', 'N') THEN 0 ELSE 1 END AS dietas "
                                         "FROM {cat}empresas WHERE empcod = ? AND regimen = ?) o")
                              .arg(seccion, claves, atrasos);
    // Each box: key N's part (only with the allowances, in the first section's boxes), then
    // the keys of the box's section.
    const auto caja = [](int c) {
        const int sec = c >= 25 ? 25 : (c - 1) / 6 * 6 + 1;
        const int i = c - sec;
        QString n = QStringLiteral("0"), propio;
        if (sec == 25) {
            propio = i == 0 ? QStringLiteral("x.nn") : i == 1 ? QStringLiteral("x.birpf") : QStringLiteral("x.cirpf");
        } else {
            static const char *const columnas[] = {"x.nn", "x.birpf", "x.cirpf", "x.ne", "x.birpfe", "x.cirpfe"};
            propio = QLatin1String(columnas[i]);
            if (i == 1 && (sec == 1 || sec == 7))
                propio += QStringLiteral(" + CASE WHEN x.dietas = 1 THEN x.dieta + x.indem + CASE WHEN x.pos = 1 THEN x.indem1 ELSE 0 END%1 "
                                         "+ x.irpfex ELSE 0 END")
                              .arg(sec == 1 ? QStringLiteral(" + x.devext") : QString());
            if (sec == 1)
                n = i == 1 ? QStringLiteral("x.birpf + x.indem") : QLatin1String(columnas[i]);
        }
        return QStringLiteral("COALESCE(SUM(CASE WHEN x.esn = 1 THEN CASE WHEN x.dietas = 1 THEN %1 ELSE 0 END "
                              "WHEN x.sec = %2 THEN %3 ELSE 0 END), 0) AS c%4")
            .arg(n)
            .arg(sec)
            .arg(propio)
            .arg(c);
    };
    QStringList cajas;
    for (int c = 1; c <= 27; ++c)
        cajas << caja(c);
    const QString desde = QStringLiteral("FROM (SELECT %1 FROM (%2) x) s").arg(cajas.join(QStringLiteral(", ")), filas).replace(
        QStringLiteral("{cat}"), cat);
    const FilaCompleta::InsercionDe insercion = fila.insercionDe(cajas111(QStringLiteral("s")));
    const FilaCompleta::LecturaDe lectura = fila.lecturaDe(cajas111(QStringLiteral("s")));
    const QString leidas = QString(filas).replace(QStringLiteral("{cat}"), cat);
    // The sums by key and the arrears alone: the section, key N and the company's
    // allowance option are the program's to apply.
    const QString sumas = QStringLiteral("%1 UNION ALL %2").arg(claves, atrasos).replace(QStringLiteral("{cat}"), cat);
    const QString regimen = QStringLiteral("G");
    const auto prefijoDe = [](int emp) { return QStringLiteral("%1").arg(emp, 3, 10, QLatin1Char('0')); };
    const auto deEmpresa = [&regimen, &prefijoDe](int emp) {
        const QString prefijo = prefijoDe(emp);
        return ModSQL::Parametros{prefijo + QStringLiteral("0000"), prefijo + QStringLiteral("9999"), regimen, prefijo, regimen, prefijo, regimen};
    };
    // A return's row written with its history and count; then the company's undeclared
    // arrears marked, when marca says so (on SQLite a write to the payroll's file makes
    // the commit one across two files, with its master journal).
    const auto conFila = [&](int emp, const std::function<int(bool &marca)> &escribe) {
        if (emp > e.empresasNomina())
            return 0.0;
        ModSQL::Transaccion t({m, n});
        ponDeclaracion(fila, emp);
        bool marca = true;
        const int hechas = escribe(marca);
        anotaGeneracion(QStringLiteral("111"), emp, 1, m);
        if (marca)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = ? WHERE SUBSTR(atr_cod, 1, 3) = ? "
                                              "AND COALESCE(atr_per, 0) = 0 AND regimen = ?"),
                               {1, prefijoDe(emp), regimen}, n);
        t.confirma();
        return double(hechas);
    };
    // The rows of sums by key (acum 1) and of arrears (0) into the boxes, each in its
    // key's section: sec, esn and dietas give a row's section, whether it is key N's
    // accumulations and the company's allowance option.
    enum { kAcum, kClave, kBirpf, kCirpf, kBirpfe, kCirpfe, kDieta, kIndem, kDevext, kIrpfex, kIndem1, kPos, kNn, kNe, kSec, kEsn, kDietas };
    const auto anadeFila = [](std::array<double, 28> &c, const QVector<QVariant> &f, int seccion, bool esn, bool dietas) {
        const auto x = [&f](int i) { return f.at(i).toDouble(); };
        for (int k = 1; k <= 27; ++k) {
            const int sec = k >= 25 ? 25 : (k - 1) / 6 * 6 + 1;
            const int i = k - sec;
            static const int columnas[] = {kNn, kBirpf, kCirpf, kNe, kBirpfe, kCirpfe};
            double valor = 0;
            if (esn) {
                if (dietas && sec == 1)
                    valor = i == 1 ? x(kBirpf) + x(kIndem) : x(columnas[i]);
            } else if (seccion == sec) {
                valor = x(columnas[i]);
                if (i == 1 && (sec == 1 || sec == 7) && dietas)
                    valor += x(kDieta) + x(kIndem) + (x(kPos) == 1 ? x(kIndem1) : 0) + (sec == 1 ? x(kDevext) : 0) + x(kIrpfex);
            }
            c[std::size_t(k)] += valor;
        }
    };
    // The rows of filas, with their section, key N and the option read with them.
    const auto calcula = [&anadeFila](const Recordset &rs) {
        std::array<double, 28> c{};
        for (const QVector<QVariant> &f : rs.filas())
            anadeFila(c, f, f.at(kSec).toInt(), f.at(kEsn).toInt() == 1, f.at(kDietas).toInt() == 1);
        return c;
    };
    const std::vector<Tramo> bloques = tramos(e.empresas);
    // The same sums of every company of a block in one read (a scan of the payroll's
    // tables, which have no index, for the block and not for each company), by the
    // company's three digits: read at the block's first company, each company's rows
    // without the first column.
    const QString sumasBloque =
        QStringLiteral("SELECT p.e, 1 AS acum, TRIM(p.k) AS k, %1, CASE WHEN SUM(p.bruto) >= 0 THEN 1 ELSE 0 END AS pos, "
                       "SUM(CASE WHEN p.normal > 0 THEN 1 ELSE 0 END) AS nn, "
                       "SUM(CASE WHEN p.esp > 0 THEN 1 ELSE 0 END) AS ne FROM (%2) p GROUP BY p.e, p.k UNION ALL %3")
            .arg(porClave.join(QStringLiteral(", ")),
                 QString(perceptores)
                     .replace(QStringLiteral("SELECT COALESCE(personal.ope190, '') AS k, "),
                              QStringLiteral("SELECT SUBSTR(apecod, 1, 3) AS e, COALESCE(personal.ope190, '') AS k, ")),
                 QString(atrasos)
                     .replace(QStringLiteral("SELECT 0, "), QStringLiteral("SELECT SUBSTR(atr_cod, 1, 3), 0, "))
                     .replace(QStringLiteral("SUBSTR(atr_cod, 1, 3) = ?"),
                              QStringLiteral("SUBSTR(atr_cod, 1, 3) >= ? AND SUBSTR(atr_cod, 1, 3) <= ?"))
                     .replace(QStringLiteral("GROUP BY COALESCE(atr_cla, '')"),
                              QStringLiteral("GROUP BY SUBSTR(atr_cod, 1, 3), COALESCE(atr_cla, '')")))
            .replace(QStringLiteral("{cat}"), cat);
    QHash<int, QList<QVector<QVariant>>> delBloque;
    const auto filasDelBloque = [&](int emp) {
        for (const Tramo &b : bloques)
            if (b.desde == emp) {
                delBloque.clear();
                const QString desdeP = prefijoDe(b.desde), hastaP = prefijoDe(std::min(b.hasta, 999));
                Recordset rs;
                ModSQL::AbreRs(rs, sumasBloque,
                               {desdeP + QStringLiteral("0000"), hastaP + QStringLiteral("9999"), regimen, desdeP, hastaP, regimen}, m);
                for (const QVector<QVariant> &f : rs.filas())
                    delBloque[f.at(0).toInt()].append(f.mid(1));
            }
        return delBloque.value(emp);
    };
    // A key's section as the query's seccion gives it.
    const auto seccionDe = [](const QString &k) {
        if (k == QLatin1String("S") || k == QLatin1String("V") || k == QLatin1String("W"))
            return 0;
        if (k == QLatin1String("G") || k == QLatin1String("H") || k == QLatin1String("I") || k == QLatin1String("Q"))
            return 7;
        return k == QLatin1String("K") ? 13 : k == QLatin1String("Y") ? 19 : k == QLatin1String("J") ? 25 : 1;
    };
    // The boxes of a company's rows of sums and arrears; con, whether it has arrears.
    const auto cajasDe = [&](const QList<QVector<QVariant>> &filas, bool dietas, bool &con) {
        std::array<double, 28> c{};
        con = false;
        for (const QVector<QVariant> &f : filas) {
            const bool acumulado = f.at(kAcum).toInt() == 1;
            const QString k = f.at(kClave).toString();
            con = con || !acumulado;
            anadeFila(c, f, seccionDe(k), acumulado && k == QLatin1String("N"), dietas);
        }
        return c;
    };
    // The companies' allowance option read once a pass, as the run reads it with its
    // companies: at a block's first company, for the block's companies.
    QHash<int, bool> conDietas;
    const auto dietasDe = [&](int emp) {
        for (const Tramo &b : bloques)
            if (b.desde == emp) {
                conDietas.clear();
                Recordset rs;
                ModSQL::AbreRs(rs,
                               QStringLiteral("SELECT CAST(empcod AS INTEGER), CASE WHEN empc01 IN ('T', 'N') THEN 0 ELSE 1 END "
                                              "FROM empresas WHERE CAST(empcod AS INTEGER) >= ? AND CAST(empcod AS INTEGER) <= ? "
                                              "AND regimen = ?"),
                               {b.desde, b.hasta, regimen}, n);
                for (const QVector<QVariant> &f : rs.filas())
                    conDietas.insert(f.at(0).toInt(), f.at(1).toInt() == 1);
            }
        return conDietas.value(emp);
    };
    ContraSuelo(
        state, e, QStringLiteral("mod111"), "declaraciones",
        {QStringLiteral("emp"), QStringLiteral("per"), QStringLiteral("mensu")},
        {{"sql", [&](int emp) { return conFila(emp, [&](bool &) { return fila.insertaDe(insercion, desde, deEmpresa(emp), m); }); }},
         {"leida", [&](int emp) { return conFila(emp, [&](bool &) { return fila.leeEInserta(lectura, desde, deEmpresa(emp), m); }); }},
         {"programa", [&](int emp) {
              return conFila(emp, [&](bool &) {
                  Recordset rs;
                  ModSQL::AbreRs(rs, leidas, deEmpresa(emp), m);
                  ponCajas111(fila, calcula(rs));
                  fila.inserta(m);
                  return 1;
              });
          }},
         // The sums by key and the arrears in one read, the option once a pass, the boxes
         // in the program, and the arrears marked only when there are some.
         {"por_empresa", [&](int emp) {
              const bool dietas = dietasDe(emp);
              return conFila(emp, [&](bool &marca) {
                  Recordset rs;
                  const ModSQL::Parametros p = deEmpresa(emp);
                  ModSQL::AbreRs(rs, sumas, p.mid(0, 5), m);
                  ponCajas111(fila, cajasDe(rs.filas(), dietas, marca));
                  fila.inserta(m);
                  return 1;
              });
          }},
         // The least: the same with the block's sums read at its first company.
         {"por_bloque", [&](int emp) {
              const bool dietas = dietasDe(emp);
              const QList<QVector<QVariant>> filas = filasDelBloque(emp);
              return conFila(emp, [&](bool &marca) {
                  ponCajas111(fila, cajasDe(filas, dietas, marca));
                  fila.inserta(m);
                  return 1;
              });
          }}},
        [&](Tramo t) {
            if (t.desde <= e.empresasNomina())
                Gen110::GeneraModelo111(PrimerTrimestre(QStringLiteral("111"), {t.desde, std::min(t.hasta, e.empresasNomina())}));
        });
    e.e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
    ValoresDeArranque();
}

// The least a company's transaction costs: KARDO_BENCH_CONFIRMACIONES (200) durable commits
// of one row each on the models' connection, with the fixture's own settings (the engine's
// journal and syncing as the runs have them), after a checkpoint and a sync; the mean and
// the median of one commit, in milliseconds.
void Confirmacion(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    state.SetLabel(e.ajustes.toStdString());
    const int n = std::max(1, entorno("KARDO_BENCH_CONFIRMACIONES", 200));
    const QString m = Mmain::Valores().ConnModelos;
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS bench_confirmacion"), m);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE bench_confirmacion (n INTEGER NOT NULL)"), m);
    std::vector<double> ms;
    for (auto _ : state) {
        e.reposa();
        ms.clear();
        for (int i = 0; i < n; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            ModSQL::Transaccion t({m});
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO bench_confirmacion (n) VALUES (?)"), {i}, m);
            t.confirma();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE bench_confirmacion"), m);
    double total = 0;
    for (const double x : ms)
        total += x;
    std::sort(ms.begin(), ms.end());
    state.counters["confirmaciones"] = n;
    state.counters["confirmacion_ms"] = total / double(ms.size());
    state.counters["confirmacion_mediana_ms"] = ms[ms.size() / 2];
}

// The main window's grid of the 303 with KARDO_BENCH_GRID stored returns.
void Grid303(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    const int n = entorno("KARDO_BENCH_GRID", 5000);
    const QString m = Mmain::Valores().ConnModelos;
    e.vaciaModelos();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (ano, apli, emp, cif, ndir, per, mensu, list, ingre, bloqueo, fecper) "
                                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "SELECT %3, 'C', 1 + i / 5, 'B' || CAST(1 + i / 5 AS VARCHAR(10)), 1, 1 + i % 5, "
                                      "CASE WHEN i % 5 = 4 THEN 'M' ELSE 'T' END, 'G', i, 'N', %2 FROM n")
                           .arg(n - 1)
                           .arg(motor == Motor::PostgreSQL ? QStringLiteral("CAST(? AS DATE)") : QStringLiteral("?"))
                           .arg(kAno()),
                       {QDate(kAno(), 3, 31)}, m);
    const ModeloFiscal *mod = RegistroModelos::Busca(QStringLiteral("303"));
    for (auto _ : state) {
        const ConsultaSql q = mod->consultaGrid(ContextoGrid::Actual(), -1, true);
        Recordset rs;
        ModSQL::AbreRs(rs, q.texto(), q.parametros(), m);
        int filas = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++filas;
        benchmark::DoNotOptimize(filas);
    }
    state.counters["filas"] = n;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

// The models the fixture's accounting companies file (those whose flag some company
// sets), as the obligations engine works out their periods: found once, untimed, for the
// floors of the windows.
struct ModeloOficina {
    QString codigo, marca;
    CatalogoModelos::Regla regla;
    QStringList periodos;    // the quarters' filing kinds in ejerconta (empty: every quarter)
    QStringList trimestres;  // the quarters' flags in empconta (empty: every quarter)
    QString tabla;           // its stored returns, with whether they carry mensu and reg
    bool conMensu = false, conReg = false, conPer = false;
};

std::vector<ModeloOficina> modelosOficina()
{
    const QString z = Mmain::Valores().ConnQvinto;
    std::vector<ModeloOficina> v;
    for (const ModeloFiscal *m : CatalogoModelos::DeAplicacion(QStringLiteral("C"))) {
        const QString marca = CatalogoModelos::CampoMarca(m->codigo, QStringLiteral("C"));
        if (marca.isEmpty() || !SqlCatalogo::TieneColumna(QStringLiteral("zavoruzadi.empconta"), marca, z))
            continue;
        if (SumaColumna(QStringLiteral("SELECT COUNT(*) FROM zavoruzadi.empconta WHERE apli = 'C' AND %1 IS NOT NULL "
                                       "AND %1 <> '' AND %1 <> 'N'")
                            .arg(marca),
                        {}, z, 0)
            == 0)
            continue;
        ModeloOficina o{m->codigo, marca, CatalogoModelos::ReglaDe(*m), {}, {}, {}};
        for (int q = 1; q <= 4; ++q) {
            if (const QString c = CatalogoModelos::CampoPeriodo(m->codigo, QStringLiteral("C"), q); !c.isEmpty())
                o.periodos << c;
            if (const QString c = CatalogoModelos::CampoTrimestre(m->codigo, q); !c.isEmpty())
                o.trimestres << c;
        }
        if (!m->tabla.isEmpty()) {
            o.tabla = QStringLiteral("modelos.") + m->tabla.toLower();
            const QString mm = Mmain::Valores().ConnModelos;
            o.conMensu = SqlCatalogo::TieneColumna(o.tabla, QStringLiteral("mensu"), mm);
            o.conReg = SqlCatalogo::TieneColumna(o.tabla, QStringLiteral("reg"), mm);
            o.conPer = SqlCatalogo::TieneColumna(o.tabla, QStringLiteral("per"), mm);
        }
        v.push_back(o);
    }
    return v;
}

// One row of the obligations' work table: numEmp, ano, emp, denom, cif, modelo, apli, list, per.
using FilaObligacion = QVector<QVariant>;

// The columns of the models' flags and quarters, of the companies (e) and their year (j).
QStringList columnasModelos(const std::vector<ModeloOficina> &modelos)
{
    QStringList cols;
    for (const ModeloOficina &m : modelos) {
        cols << QStringLiteral("e.") + m.marca;
        for (const QString &c : m.periodos)
            cols << QStringLiteral("j.") + c;
        for (const QString &c : m.trimestres)
            cols << QStringLiteral("e.") + c;
    }
    return cols;
}

// "?, ?, ?" for the values, each added to p.
QString marcasDe(const QStringList &valores, ModSQL::Parametros &p)
{
    QStringList marcas;
    for (const QString &v : valores) {
        marcas << QStringLiteral("?");
        p << v;
    }
    return marcas.join(QStringLiteral(", "));
}

// The floors' one read of the companies: every accounting company in code order (its place
// is its numEmp) with its address-book name and NIF and its year's periods.
Recordset leeOficina(const std::vector<ModeloOficina> &modelos)
{
    QStringList cols{QStringLiteral("e.emp_cod"), SqlCatalogo::NombreJunto(QStringLiteral("d")) + QStringLiteral(" AS denom"),
                     QStringLiteral("d.dir_nif"), QStringLiteral("j.emp AS j_emp")};
    cols << columnasModelos(modelos);
    cols.removeDuplicates();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM zavoruzadi.empconta e "
                                      "LEFT JOIN zavoruzadi.dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                                      "LEFT JOIN zavoruzadi.ejerconta j ON j.emp = e.emp_cod AND j.ejer = ? "
                                      "WHERE e.apli = 'C' ORDER BY e.emp_cod")
                           .arg(cols.join(QStringLiteral(", "))),
                   ModSQL::Parametros{kAno()}, Mmain::Valores().ConnQvinto);
    return rs;
}

// Every company's obligations of the year worked out in C++ from that read, in the
// engine's rules: a model whose flag is set files each quarter its ejerconta value makes
// "T" as the quarter, "M" as its months, and any other value once as the year; payments
// their three periods, an annual model the year, quarterly instalments the quarters
// flagged "S". The fixture's companies are active the whole year (the column check
// stops the floor if one is not).
QList<FilaObligacion> obligacionesOficina(const std::vector<ModeloOficina> &modelos, const Recordset &rs)
{
    const QString ano = QString::number(kAno());
    const int cEmp = rs.columna(QStringLiteral("emp_cod")), cDenom = rs.columna(QStringLiteral("denom")),
              cNif = rs.columna(QStringLiteral("dir_nif")), cEj = rs.columna(QStringLiteral("j_emp"));
    struct Columnas {
        int marca;
        std::vector<int> periodos, trimestres;
    };
    std::vector<Columnas> cols;
    for (const ModeloOficina &m : modelos) {
        Columnas c{rs.columna(m.marca), {}, {}};
        for (const QString &p : m.periodos)
            c.periodos.push_back(rs.columna(p));
        for (const QString &t : m.trimestres)
            c.trimestres.push_back(rs.columna(t));
        cols.push_back(c);
    }
    const QString qvcon = QStringLiteral("QVCON"), pendiente = QStringLiteral("PENDIENTE");
    QList<FilaObligacion> filas;
    int n = 0;
    for (const QVector<QVariant> &f : rs.filas()) {
        ++n;
        if (f.at(cNif).isNull())
            continue;
        const QString emp = QString::number(f.at(cEmp).toLongLong());
        const QString denom = f.at(cDenom).toString().left(50), nif = f.at(cNif).toString();
        const auto anade = [&](const QString &modelo, const QString &per) {
            filas << FilaObligacion{n, ano, emp, denom, nif, modelo, qvcon, pendiente, per};
        };
        for (std::size_t i = 0; i < modelos.size(); ++i) {
            const ModeloOficina &m = modelos[i];
            const QString marca = f.at(cols[i].marca).toString();
            if (f.at(cols[i].marca).isNull() || marca.isEmpty() || marca == QLatin1String("N"))
                continue;
            if (m.regla == CatalogoModelos::Regla::Anual) {
                anade(m.codigo, QStringLiteral("A"));
            } else if (m.regla == CatalogoModelos::Regla::Pagos) {
                for (int p = 1; p <= 3; ++p)
                    anade(m.codigo, QStringLiteral("%1P").arg(p));
            } else if (m.regla == CatalogoModelos::Regla::Trimestres && !m.trimestres.isEmpty()) {
                for (int q = 1; q <= 4; ++q)
                    if (f.at(cols[i].trimestres[q - 1]).toString() == QLatin1String("S"))
                        anade(m.codigo, QStringLiteral("%1T").arg(q));
            } else if (m.regla == CatalogoModelos::Regla::Periodos && m.periodos.size() == 4) {
                if (f.at(cEj).isNull())
                    continue;
                bool anual = false;
                for (int q = 1; q <= 4; ++q) {
                    const QString v = f.at(cols[i].periodos[q - 1]).toString();
                    if (v == QLatin1String("T")) {
                        anade(m.codigo, QStringLiteral("%1T").arg(q));
                    } else if (v == QLatin1String("M")) {
                        for (int mes = 3 * q - 2; mes <= 3 * q; ++mes)
                            anade(m.codigo, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
                    } else if (!anual) {
                        anade(m.codigo, QStringLiteral("A"));
                        anual = true;
                    }
                }
            } else {
                for (int q = 1; q <= 4; ++q)
                    anade(m.codigo, QStringLiteral("%1T").arg(q));
            }
        }
    }
    return filas;
}

// The same rows as one SELECT for the engine, the columns of the work table in order: its
// WITH list (the companies c, the quarters t, the months s) and its body.
struct SqlObligaciones {
    QString con, cuerpo;
};
SqlObligaciones obligacionesSql(const std::vector<ModeloOficina> &modelos)
{
    QStringList cols{QStringLiteral("e.emp_cod"), QStringLiteral("e.n"),
                     QStringLiteral("SUBSTR(") + SqlCatalogo::NombreJunto(QStringLiteral("d")) + QStringLiteral(", 1, 50) AS denom"),
                     QStringLiteral("d.dir_nif"), QStringLiteral("j.emp AS j_emp")};
    cols << columnasModelos(modelos);
    cols.removeDuplicates();
    QStringList partes;
    const QString cabeza = QStringLiteral("SELECT c.n AS numEmp, '%1' AS ano, CAST(c.emp_cod AS VARCHAR(5)) AS emp, c.denom AS denom, "
                                          "c.dir_nif AS cif, '%2' AS modelo, 'QVCON' AS apli, 'PENDIENTE' AS list, ");
    for (const ModeloOficina &m : modelos) {
        const QString marca = QStringLiteral("c.%1 IS NOT NULL AND c.%1 <> '' AND c.%1 <> 'N'").arg(m.marca);
        const QString h = cabeza.arg(kAno()).arg(m.codigo);
        if (m.regla == CatalogoModelos::Regla::Anual) {
            partes << h + QStringLiteral("'A' AS per FROM c WHERE ") + marca;
        } else if (m.regla == CatalogoModelos::Regla::Pagos) {
            partes << h + QStringLiteral("CAST(t.q AS VARCHAR(1)) || 'P' AS per FROM c CROSS JOIN t WHERE t.q < 4 AND ") + marca;
        } else if (m.regla == CatalogoModelos::Regla::Trimestres && !m.trimestres.isEmpty()) {
            partes << h + QStringLiteral("CAST(t.q AS VARCHAR(1)) || 'T' AS per FROM c CROSS JOIN t WHERE ") + marca
                          + QStringLiteral(" AND (CASE t.q WHEN 1 THEN c.%1 WHEN 2 THEN c.%2 WHEN 3 THEN c.%3 ELSE c.%4 END) = 'S'")
                                .arg(m.trimestres[0], m.trimestres[1], m.trimestres[2], m.trimestres[3]);
        } else if (m.regla == CatalogoModelos::Regla::Periodos && m.periodos.size() == 4) {
            // Each month with its quarter's value and the first quarter filed as the year.
            const QString v = QStringLiteral("COALESCE(CASE (s.mes - 1) / 3 WHEN 0 THEN c.%1 WHEN 1 THEN c.%2 WHEN 2 THEN c.%3 ELSE c.%4 END, '')")
                                  .arg(m.periodos[0], m.periodos[1], m.periodos[2], m.periodos[3]);
            QString primera = QStringLiteral("CASE");
            for (int q = 0; q < 4; ++q)
                primera += QStringLiteral(" WHEN COALESCE(c.%1, '') NOT IN ('T', 'M') THEN %2").arg(m.periodos[q]).arg(3 * q + 1);
            primera += QStringLiteral(" ELSE 0 END");
            partes << QStringLiteral("SELECT n AS numEmp, '%1' AS ano, CAST(emp_cod AS VARCHAR(5)) AS emp, denom, dir_nif AS cif, '%2' AS modelo, "
                                     "'QVCON' AS apli, 'PENDIENTE' AS list, "
                                     "CASE WHEN v = 'T' THEN CAST((mes - 1) / 3 + 1 AS VARCHAR(1)) || 'T' WHEN v = 'M' THEN %3 ELSE 'A' END AS per "
                                     "FROM (SELECT c.*, s.mes, %4 AS v, %5 AS primera FROM c CROSS JOIN s WHERE c.j_emp IS NOT NULL AND %6) x "
                                     "WHERE (v = 'T' AND mes % 3 = 1) OR v = 'M' OR (v NOT IN ('T', 'M') AND mes = primera)")
                          .arg(kAno())
                          .arg(m.codigo, SqlCatalogo::DosCifras(QStringLiteral("mes")), v, primera, marca);
        } else {
            partes << h + QStringLiteral("CAST(t.q AS VARCHAR(1)) || 'T' AS per FROM c CROSS JOIN t WHERE ") + marca;
        }
    }
    return {QStringLiteral("WITH e AS (SELECT ROW_NUMBER() OVER (ORDER BY emp_cod) AS n, empconta.* FROM zavoruzadi.empconta "
                          "WHERE apli = 'C'), "
                          "c AS (SELECT %1 FROM e INNER JOIN zavoruzadi.dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                          "LEFT JOIN zavoruzadi.ejerconta j ON j.emp = e.emp_cod AND j.ejer = %2), "
                          "t(q) AS (VALUES (1), (2), (3), (4)), "
                          "s(mes) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12))")
        .arg(cols.join(QStringLiteral(", ")))
        .arg(kAno()),
            partes.join(QStringLiteral(" UNION ALL "))};
}

// Rows into a table in one statement, sent as one JSON document (an array of rows) that
// the engine takes apart; enteros: the columns that are integers.
void insertaJson(const QString &tabla, const QString &columnas, const QList<QVector<QVariant>> &filas, const QSet<int> &enteros)
{
    if (filas.isEmpty())
        return;
    QJsonArray doc;
    for (const QVector<QVariant> &f : filas) {
        QJsonArray fila;
        for (const QVariant &v : f)
            fila.append(QJsonValue::fromVariant(v));
        doc.append(fila);
    }
    const QString q = Mmain::Valores().ConnQvinto;
    const bool pg = MotorDe(q) == Motor::PostgreSQL;
    QStringList valores;
    for (int i = 0; i < filas.first().size(); ++i)
        valores << (!pg                  ? QStringLiteral("json_extract(e.value, '$[%1]')").arg(i)
                    : enteros.contains(i) ? QStringLiteral("CAST(e->>%1 AS INTEGER)").arg(i)
                                          : QStringLiteral("e->>%1").arg(i));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                           .arg(tabla, columnas, valores.join(QStringLiteral(", ")),
                                pg ? QStringLiteral("json_array_elements(CAST(? AS JSON)) e") : QStringLiteral("json_each(?) e")),
                       {QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))}, q);
}

// Rows into a table as typed literals in the statement's text (a text quoted with its
// quotes doubled, a number as its digits, NULL), porSentencia a statement.
void insertaLiterales(const QString &tabla, const QString &columnas, const QList<QVector<QVariant>> &filas, int porSentencia)
{
    for (qsizetype i = 0; i < filas.size(); i += porSentencia) {
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabla, columnas);
        for (qsizetype j = i; j < std::min(filas.size(), i + porSentencia); ++j) {
            sql += j > i ? QStringLiteral(", (") : QStringLiteral("(");
            const QVector<QVariant> &f = filas.at(j);
            for (qsizetype k = 0; k < f.size(); ++k) {
                const QVariant &v = f.at(k);
                if (k)
                    sql += QStringLiteral(", ");
                sql += v.isNull() ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::QString ? ModSQL::Texto(v.toString())
                                                          : QString::number(v.toLongLong());
            }
            sql += QLatin1Char(')');
        }
        ModSQL::EjecutaSql(sql, Mmain::Valores().ConnQvinto);
    }
}

const QString kColumnasObligaciones = QStringLiteral("numEmp, ano, emp, denom, cif, modelo, apli, list, per");

// Rows into a table, porSentencia a statement (the same statement, prepared once, for
// every full batch).
void insertaFilas(const QString &tabla, const QString &columnas, const QList<QVector<QVariant>> &filas, int porSentencia)
{
    if (filas.isEmpty())
        return;
    const int n = int(filas.first().size());
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    const QString una = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (qsizetype i = 0; i < filas.size(); i += porSentencia) {
        const qsizetype hasta = std::min(filas.size(), i + porSentencia);
        QStringList valores;
        ModSQL::Parametros p;
        for (qsizetype j = i; j < hasta; ++j) {
            valores << una;
            for (const QVariant &v : filas.at(j))
                p << v;
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(tabla, columnas, valores.join(QStringLiteral(", "))), p,
                           Mmain::Valores().ConnQvinto);
    }
}

// The windows' floors' ways of writing their rows, by name: n > 0, n rows a statement with
// bound values; n < 0, -n rows a statement as literals; 0, all of them as one JSON document.
const std::vector<std::pair<const char *, int>> kEscrituras{{"filas_1", 1},          {"filas_10", 10},   {"filas_100", 100},
                                                            {"filas_1000", 1000},    {"json", 0},        {"literales_100", -100},
                                                            {"literales_1000", -1000}};
void insertaComo(const QString &tabla, const QString &columnas, const QList<QVector<QVariant>> &filas, int n)
{
    if (n > 0)
        insertaFilas(tabla, columnas, filas, n);
    else if (n < 0)
        insertaLiterales(tabla, columnas, filas, -n);
    else
        insertaJson(tabla, columnas, filas, {0});
}

// What a window or its floor showed: the rows of the month (companies) and those with
// the 303 (in the month, or pending).
struct Mostrado {
    int filas = 0, con303 = 0;
};

// A floor of a window: its name in the counters (suelo_<nombre>_s) and its work, the
// window's end state reached from scratch; what it shows is handed back.
struct SueloVentana {
    const char *nombre;
    std::function<Mostrado()> trabajo;
};

// The company number column taken out of the rows (the column before it in the order
// read, so that the rows' order does not hang on it); empty when every company's rows
// carry one number and no two companies share one, else what breaks that.
QString sinNumeroDeEmpresa(FilasGuardadas &f, const QString &numero)
{
    const qsizetype n = f.columnas.indexOf(numero), e = f.columnas.indexOf(QStringLiteral("emp"));
    if (n < 0 || e < 0)
        return QStringLiteral("no tiene las columnas %1 y emp").arg(numero);
    QHash<QString, QString> empDe, numeroDe;
    for (const QList<QVariant> &r : std::as_const(f.filas)) {
        const QString num = r.at(n).toString(), emp = r.at(e).toString();
        if (empDe.value(num, emp) != emp || numeroDe.value(emp, num) != num)
            return QStringLiteral("la empresa %1 y el número %2 no van uno con otro").arg(emp, num);
        empDe.insert(num, emp);
        numeroDe.insert(emp, num);
    }
    f.columnas.removeAt(n);
    for (QList<QVariant> &r : f.filas)
        r.removeAt(n);
    return QString();
}

// A window's or floor's turns as counters: "<nombre>_s" the median, "_min_s" and "_max_s".
void anotaTiempos(benchmark::State &state, const std::string &nombre, const Tiempos &t)
{
    state.counters[nombre + "_s"] = t.mediana;
    state.counters[nombre + "_min_s"] = t.menor;
    state.counters[nombre + "_max_s"] = t.mayor;
}

// How many times each window and each of its floors is timed (KARDO_BENCH_REPETICIONES, 5
// by default), taking turns; at least twice, so that each goes once before the other.
int repeticionesVentana() { return std::max(2, entorno("KARDO_BENCH_REPETICIONES", 5)); }

// A window against its floors, in turns (repeticionesVentana()): the floors in their order
// then the window, the window then the floors backwards, and so on. Each leaves the
// window's tables (their every column compared with the window's, in the order of their
// columns, every turn; the comparison must also name one column changed) and shows what
// the window shows. Each figure is the median of its turns (ventana_s, suelo_<nombre>_s;
// the spread in _min_s and _max_s); the least floor by median is the floor (suelo_s,
// razon; `suelo_menor` its place in the list, from 0).
// numeroLibre: the window numbers the companies (numEmp) in the order the server returns
// them, which it does not promise; the rows are compared without that number, once each
// side is seen to give every company one number of its own.
bool ContraSuelosVentana(benchmark::State &state, const Escala &e, const QStringList &tablas, const std::vector<SueloVentana> &suelos,
                         const std::function<Mostrado()> &ventana, const char *nombre, bool numeroLibre = false)
{
    const QString q = Mmain::Valores().ConnQvinto;
    QString numeracion;
    const auto filas = [&] {
        std::vector<FilasGuardadas> f;
        for (const QString &t : tablas) {
            QStringList cols;
            QString numero;
            for (const auto &c : columnasDe(t, q)) {
                if (numeroLibre && c.first.compare(QLatin1String("numemp"), Qt::CaseInsensitive) == 0)
                    numero = c.first;
                else
                    cols << c.first;
            }
            if (!numero.isEmpty())
                cols << numero;
            f.push_back(leeFilas(t, QStringLiteral("1 = 1"), {}, cols.join(QStringLiteral(", ")), q));
            if (!numero.isEmpty())
                if (const QString n = sinNumeroDeEmpresa(f.back(), numero); !n.isEmpty() && numeracion.isEmpty())
                    numeracion = t + QStringLiteral(": ") + n;
        }
        return f;
    };
    const int turnos = repeticionesVentana();
    std::vector<double> tVentana;
    std::vector<std::vector<double>> base(suelos.size());
    Mostrado vista;
    QString fallo;
    for (auto _ : state) {
        for (int vuelta = 0; vuelta < turnos && fallo.isEmpty(); ++vuelta) {
            std::vector<std::vector<FilasGuardadas>> deSuelos(suelos.size());
            std::vector<Mostrado> vistos(suelos.size());
            const auto pasaSuelo = [&](std::size_t i) {
                e.reposa();
                const auto t0 = std::chrono::steady_clock::now();
                vistos[i] = suelos[i].trabajo();
                base[i].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                deSuelos[i] = filas();
            };
            std::vector<FilasGuardadas> deVentana;
            const auto pasaVentana = [&] {
                e.reposa();
                // With KARDO_BENCH_SQL, the window's statements of the last turn.
                std::optional<TrazaSql> traza;
                if (vuelta == turnos - 1)
                    traza.emplace();
                const auto t0 = std::chrono::steady_clock::now();
                vista = ventana();
                tVentana.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                traza.reset();
                deVentana = filas();
            };
            enTurno(vuelta % 2 == 0, suelos.size(), pasaSuelo, pasaVentana);
            fallo = numeracion;
            for (std::size_t i = 0; i < suelos.size() && fallo.isEmpty(); ++i) {
                for (qsizetype t = 0; t < tablas.size() && fallo.isEmpty(); ++t)
                    if (const QString f = primeraDiferencia(deSuelos[i][t], deVentana[t], {deVentana[t].columnas.value(0)}); !f.isEmpty())
                        fallo = QStringLiteral("%1, %2: %3").arg(QLatin1String(suelos[i].nombre), tablas[t], f);
                if (fallo.isEmpty() && (vistos[i].filas != vista.filas || vistos[i].con303 != vista.con303))
                    fallo = QStringLiteral("%1 muestra %2 filas, %3 con el 303; la ventana %4 y %5")
                                .arg(QLatin1String(suelos[i].nombre))
                                .arg(vistos[i].filas)
                                .arg(vistos[i].con303)
                                .arg(vista.filas)
                                .arg(vista.con303);
            }
            // Each table with rows must show a column changed; one of them must have rows.
            bool conFilas = false;
            for (qsizetype t = 0; t < tablas.size() && fallo.isEmpty() && vuelta == 0; ++t)
                if (!deVentana[t].filas.isEmpty()) {
                    conFilas = true;
                    fallo = comparacionVeCambios(deVentana[t]);
                }
            if (fallo.isEmpty() && vuelta == 0 && !conFilas)
                fallo = QStringLiteral("No hay filas que comparar");
        }
        if (!fallo.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nombre, qPrintable(fallo));
            state.SkipWithError("El suelo y la ventana no han dejado las mismas filas");
            return false;
        }
    }
    const Tiempos v = tiemposDe(tVentana);
    std::vector<Tiempos> b;
    for (const std::vector<double> &t : base)
        b.push_back(tiemposDe(t));
    const std::size_t menor =
        std::size_t(std::min_element(b.begin(), b.end(), [](const Tiempos &x, const Tiempos &y) { return x.mediana < y.mediana; }) - b.begin());
    state.counters["empresas"] = e.empresas;
    state.counters["filas"] = vista.filas;
    state.counters["con303"] = vista.con303;
    state.counters["turnos"] = double(tVentana.size());
    anotaTiempos(state, "ventana", v);
    for (std::size_t i = 0; i < suelos.size(); ++i)
        state.counters[std::string("suelo_") + suelos[i].nombre + "_s"] = b[i].mediana;
    state.counters["suelo_menor"] = double(menor);
    anotaTiempos(state, "suelo", b[menor]);
    state.counters["razon"] = b[menor].mediana > 0 ? v.mediana / b[menor].mediana : 0;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
    return true;
}

// The companies with the 303 among rows of (numEmp, modelo, per), and the companies with
// any row: what the month's grid or the pending list shows.
template <typename F>
Mostrado muestra(const F &recorre)
{
    QSet<qint64> todas, con303;
    recorre([&](qint64 n, const QString &modelo) {
        todas.insert(n);
        if (modelo == QLatin1String("303"))
            con303.insert(n);
    });
    return {int(todas.size()), int(con303.size())};
}

// The month's rows of the window's work table: those of its periods.
bool delMes(const QString &per, const QStringList &periodos) { return periodos.contains(per); }

// The floors of the obligations window of a month: its tables created afresh (the engine's
// work table left empty, as the window leaves it), every company's rows of the year written
// in one transaction, and the month's rows shown: by the engine in one INSERT … SELECT (the
// month read back), or read once and worked out in C++, then inserted a row, ten, a hundred
// or a thousand a statement with bound values, a hundred or a thousand as literals in the
// statement's text, or all of them as one JSON document. Each in the window's own kind of
// transaction (undone whole: no savepoint a statement, whose locks PostgreSQL keeps to the
// commit and runs out of at 5000 companies a row a statement).
std::vector<SueloVentana> suelosObligaciones(const std::vector<ModeloOficina> &modelos, int mes)
{
    const QString q = Mmain::Valores().ConnQvinto;
    const QStringList periodos = CuadroObligaciones::PeriodosDelMes(mes);
    std::vector<SueloVentana> s;
    s.push_back({"sql", [=] {
                     Obligaciones::TransaccionRelleno t(q);
                     ComunI::CreaTablaObligaciones();
                     Obligaciones::CreaTablaTemporal();
                     const SqlObligaciones o = obligacionesSql(modelos);
                     ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) ").arg(ComunI::TablaObligaciones(), kColumnasObligaciones)
                                            + o.con + QLatin1Char(' ') + o.cuerpo,
                                        q);
                     ModSQL::Parametros p;
                     Recordset rs;
                     ModSQL::AbreRs(rs, QStringLiteral("SELECT numEmp, modelo FROM %1 WHERE per IN (%2) ORDER BY numEmp")
                                            .arg(ComunI::TablaObligaciones(), marcasDe(periodos, p)),
                                    p, q);
                     const Mostrado m = muestra([&](const auto &f) {
                         for (const QVector<QVariant> &r : rs.filas())
                             f(r.at(0).toLongLong(), r.at(1).toString());
                     });
                     t.confirma();
                     return m;
                 }});
    for (const auto &[nombre, n] : kEscrituras)
        s.push_back({nombre, [=, n = n] {
                         Obligaciones::TransaccionRelleno t(q);
                         ComunI::CreaTablaObligaciones();
                         Obligaciones::CreaTablaTemporal();
                         const QList<FilaObligacion> filas = obligacionesOficina(modelos, leeOficina(modelos));
                         insertaComo(ComunI::TablaObligaciones(), kColumnasObligaciones, filas, n);
                         const Mostrado m = muestra([&](const auto &f) {
                             for (const FilaObligacion &r : filas)
                                 if (delMes(r.at(8).toString(), periodos))
                                     f(r.at(0).toLongLong(), r.at(5).toString());
                         });
                         t.confirma();
                         return m;
                     }});
    return s;
}

// The obligations window of a month (April: every company files its 303 of the second
// quarter) against its floors; the window shows one row per company, each with its 303.
void Obligaciones(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeAnoOficina();
    const std::vector<ModeloOficina> modelos = modelosOficina();
    const bool iguales = ContraSuelosVentana(state, e, {ComunI::TablaObligaciones(), Obligaciones::TablaTemporal()}, suelosObligaciones(modelos, 4), [] {
        CuadroObligaciones c;
        c.Rellena(4);
        const int col = c.columnaDe(QStringLiteral("303"));
        Mostrado m{int(c.mostradas().size()), 0};
        for (const QStringList &f : c.mostradas())
            m.con303 += col >= 0 && f.value(col) == QLatin1String("T") ? 1 : 0;
        return m;
    }, "Obligaciones");
    if (iguales && state.counters["con303"] != e.empresas) {
        state.SkipWithError("La ventana de obligaciones no muestra una fila con su 303 por empresa");
        std::fprintf(stderr, "Obligaciones: %.0f filas con el 303 de %d empresas\n", double(state.counters["con303"]), e.empresas);
    }
}

// The stored returns that are not pending, of the models the companies file: "emp|cif|modelo|per".
QSet<QString> guardadasOficina(const std::vector<ModeloOficina> &modelos)
{
    QSet<QString> s;
    for (const ModeloOficina &m : modelos) {
        if (m.tabla.isEmpty())
            continue;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, cif, %1, %4 FROM %2 WHERE ano = ? AND apli = 'C'%3 AND list IN ('G', 'T', 'L')")
                               .arg(m.conMensu ? QStringLiteral("mensu") : QStringLiteral("''"), m.tabla,
                                    m.conReg ? QStringLiteral(" AND reg = 'G'") : QString(),
                                    m.conPer ? QStringLiteral("per") : QStringLiteral("13")),
                       ModSQL::Parametros{kAno()}, Mmain::Valores().ConnQvinto);
        for (const QVector<QVariant> &f : rs.filas()) {
            const QString mensu = m.conMensu ? f.at(2).toString()
                                  : m.regla == CatalogoModelos::Regla::Pagos      ? QStringLiteral("P")
                                  : m.regla == CatalogoModelos::Regla::Trimestres ? QStringLiteral("T")
                                                                                   : QStringLiteral("A");
            const int per = f.at(3).toInt();
            const QString miper = mensu == QLatin1String("M") ? QStringLiteral("%1").arg(per, 2, 10, QLatin1Char('0'))
                                  : mensu == QLatin1String("P") ? QStringLiteral("%1P").arg(per)
                                  : mensu == QLatin1String("A") ? QStringLiteral("A")
                                                                : QStringLiteral("%1T").arg(per);
            s.insert(QStringLiteral("%1|%2|%3|%4").arg(f.at(0).toLongLong()).arg(f.at(1).toString(), m.codigo, miper));
        }
    }
    return s;
}

// The same stored returns as one SELECT (emp, cif, modelo, per).
QString guardadasSql(const std::vector<ModeloOficina> &modelos)
{
    QStringList partes;
    for (const ModeloOficina &m : modelos) {
        if (m.tabla.isEmpty())
            continue;
        const QString mensu = m.conMensu ? QStringLiteral("mensu")
                              : m.regla == CatalogoModelos::Regla::Pagos      ? QStringLiteral("'P'")
                              : m.regla == CatalogoModelos::Regla::Trimestres ? QStringLiteral("'T'")
                                                                               : QStringLiteral("'A'");
        partes << QStringLiteral("SELECT emp, cif, '%1' AS modelo, CASE WHEN %2 = 'M' THEN %3 WHEN %2 = 'P' THEN CAST(per AS VARCHAR(2)) || 'P' "
                                 "WHEN %2 = 'A' THEN 'A' ELSE CAST(per AS VARCHAR(2)) || 'T' END AS per FROM %4 "
                                 "WHERE ano = %5 AND apli = 'C'%6 AND list IN ('G', 'T', 'L')")
                      .arg(m.codigo, mensu, SqlCatalogo::DosCifras(QStringLiteral("per")),
                           m.conPer ? m.tabla : QStringLiteral("(SELECT t.*, 13 AS per FROM %1 t) t").arg(m.tabla))
                      .arg(kAno())
                      .arg(m.conReg ? QStringLiteral(" AND reg = 'G'") : QString());
    }
    if (partes.isEmpty())
        partes << QStringLiteral("SELECT 0 AS emp, '' AS cif, '' AS modelo, '' AS per WHERE 1 = 0");
    return partes.join(QStringLiteral(" UNION ALL "));
}

// The floors of "Pendientes" of a quarter: its tables created afresh (the engine's work table
// left empty), the obligations' table with every
// company's obligations of the year that no stored return has filed, the list's table with
// those of the quarter's periods, in one transaction,
// and the list read: by the engine in an INSERT … SELECT each (the list read back), or
// the companies and the stored returns read once and matched in C++, then inserted as the
// window's floors insert them.
std::vector<SueloVentana> suelosPendientes(const std::vector<ModeloOficina> &modelos, const QStringList &periodos)
{
    const QString q = Mmain::Valores().ConnQvinto;
    std::vector<SueloVentana> s;
    s.push_back({"sql", [=] {
                     Obligaciones::TransaccionRelleno t(q);
                     ComunI::CreaTablaObligaciones();
                     Obligaciones::CreaTablaTemporal();
                     ComunI::CreaTablaLstOblig();
                     const SqlObligaciones o = obligacionesSql(modelos);
                     ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) ").arg(ComunI::TablaObligaciones(), kColumnasObligaciones) + o.con
                                            + QStringLiteral(", o AS (%1), g AS (%2) SELECT DISTINCT o.numEmp, o.ano, o.emp, o.denom, o.cif, "
                                                             "o.modelo, o.apli, CAST(NULL AS VARCHAR(15)), o.per FROM o LEFT JOIN g "
                                                             "ON g.emp = CAST(o.emp AS INTEGER) AND g.cif = o.cif AND g.modelo = o.modelo "
                                                             "AND g.per = o.per WHERE g.emp IS NULL")
                                                  .arg(o.cuerpo, guardadasSql(modelos)),
                                        q);
                     ModSQL::Parametros p;
                     const QString marcas = marcasDe(periodos, p);
                     ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (emp, denom, modelo) SELECT CAST(emp AS INTEGER), denom, modelo FROM %2 "
                                                       "WHERE per IN (%3)")
                                            .arg(ComunI::TablaLstOblig(), ComunI::TablaObligaciones(), marcas),
                                        p, q);
                     Recordset rs;
                     ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, modelo FROM %1 ORDER BY emp").arg(ComunI::TablaLstOblig()), {}, q);
                     const Mostrado m = muestra([&](const auto &f) {
                         for (const QVector<QVariant> &r : rs.filas())
                             f(r.at(0).toLongLong(), r.at(1).toString());
                     });
                     t.confirma();
                     return m;
                 }});
    for (const auto &[nombre, n] : kEscrituras)
        s.push_back({nombre, [=, n = n] {
                         Obligaciones::TransaccionRelleno t(q);
                         ComunI::CreaTablaObligaciones();
                         Obligaciones::CreaTablaTemporal();
                         ComunI::CreaTablaLstOblig();
                         const QSet<QString> guardadas = guardadasOficina(modelos);
                         QSet<QString> vistas;
                         QList<FilaObligacion> pendientes;
                         QList<QVector<QVariant>> lista;
                         for (FilaObligacion &r : obligacionesOficina(modelos, leeOficina(modelos))) {
                             const QString emp = r.at(2).toString(), modelo = r.at(5).toString(), per = r.at(8).toString();
                             if (guardadas.contains(QStringLiteral("%1|%2|%3|%4").arg(emp, r.at(4).toString(), modelo, per)))
                                 continue;
                             r[7] = QVariant();
                             QStringList k;
                             for (const QVariant &v : r)
                                 k << v.toString();
                             if (vistas.contains(k.join(QLatin1Char('|'))))
                                 continue;
                             vistas.insert(k.join(QLatin1Char('|')));
                             if (periodos.contains(per))
                                 lista << QVector<QVariant>{emp.toLongLong(), r.at(3), modelo};
                             pendientes << r;
                         }
                         insertaComo(ComunI::TablaObligaciones(), kColumnasObligaciones, pendientes, n);
                         insertaComo(ComunI::TablaLstOblig(), QStringLiteral("emp, denom, modelo"), lista, n);
                         const Mostrado m = muestra([&](const auto &f) {
                             for (const QVector<QVariant> &r : lista)
                                 f(r.at(0).toLongLong(), r.at(2).toString());
                         });
                         t.confirma();
                         return m;
                     }});
    return s;
}

// "Pendientes" of the second quarter (every company's 303 but those stored) against its
// floors.
void Pendientes(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeAnoOficina();
    const std::vector<ModeloOficina> modelos = modelosOficina();
    Pendientes111::Opciones o;
    o.desde = 1;
    o.hasta = 99999;
    o.periodo = 2;
    // A company whose 303 of the quarter is stored (the grid's benchmark stores some) has none pending.
    int guardados = 0;
    for (const QString &g : guardadasOficina(modelos))
        guardados += g.endsWith(QLatin1String("|303|2T")) && g.section(QLatin1Char('|'), 0, 0).toInt() <= e.empresas ? 1 : 0;
    const bool iguales = ContraSuelosVentana(state, e, {ComunI::TablaObligaciones(), Obligaciones::TablaTemporal(), ComunI::TablaLstOblig()}, suelosPendientes(modelos, Pendientes111::Periodos(o)),
                        [&] {
                            Pendientes111::Prepara(o);
                            const Sentencia q = Pendientes111::Consulta();
                            Recordset rs;
                            ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnQvinto);
                            return muestra([&](const auto &f) {
                                for (; !rs.Eof(); rs.MoveNext())
                                    f(qint64(rs.campo(QStringLiteral("emp")).numero()), rs.campo(QStringLiteral("modelo")).aTexto());
                            });
                        },
                        "Pendientes", true);
    if (iguales && state.counters["con303"] != e.empresas - guardados) {
        state.SkipWithError("Pendientes no da el 303 de cada empresa sin él guardado");
        std::fprintf(stderr, "Pendientes: %.0f 303 pendientes de %d\n", double(state.counters["con303"]), e.empresas - guardados);
    }
}

// The NRC request list of KARDO_BENCH_EMPRESAS companies (one 303 each, one group) as its
// preview lays it out and paints it, every page; its floor is the same list of one page's
// rows (a page's worth from the list's middle) laid out and painted alone, as many times as
// the list has pages: what a listing that grows with its pages costs. The two take turns
// (repeticionesVentana()), each figure the median of its turns. Engine-free: it runs once.
void VistaListado(benchmark::State &state)
{
    if (!qEnvironmentVariableIsEmpty("KARDO_BENCH_SOLO_DATOS")) {
        state.SkipWithError("solo se han preparado los datos");
        return;
    }
    const int n = entorno("KARDO_BENCH_EMPRESAS", 1000);
    const QStringList campos{QStringLiteral("NomPres"), QStringLiteral("TelPres"), QStringLiteral("EmpCod"), QStringLiteral("cif"), QStringLiteral("Anagrama"), QStringLiteral("nomemp"),
                             QStringLiteral("modelo"), QStringLiteral("per"), QStringLiteral("banco"), QStringLiteral("ingreso"),
                             QStringLiteral("EmpOrden")};
    QList<QVector<QVariant>> filas;
    for (int i = 1; i <= n; ++i)
        filas << QVector<QVariant>{QStringLiteral("ASESORIA"), QStringLiteral("900000000"), i, QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("E%1").arg(i),
                                   QStringLiteral("EMPRESA NUMERO %1 SOCIEDAD LIMITADA").arg(i), QStringLiteral("303"),
                                   QStringLiteral("1T"), QStringLiteral("ES00 0000 0000 0000 0000 %1").arg(i, 4, 10, QLatin1Char('0')),
                                   100.0 + i % 97, i};
    const QString ruta = MICristal::RutaPlantilla(QStringLiteral("LRelModEmpS18.rpt"));
    const QString pdf = QDir::temp().filePath(QStringLiteral("kardo-bench-vista.pdf"));
    const auto pinta = [&](const QList<QVector<QVariant>> &f, int &paginas) {
        std::shared_ptr<Informe> inf = Informe::abre(ruta);
        inf->ponDatos(campos, f);
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(pdf);
        inf->preparaImpresora(&pr);
        const auto t0 = std::chrono::steady_clock::now();
        paginas = inf->numPaginas(&pr);
        if (inf->imprime(&pr) != paginas)
            paginas = -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const int turnos = repeticionesVentana();
    std::vector<double> vista, base;
    int paginas = 0;
    // The fonts and the PDF writer loaded first, untimed, as for the floor's pages.
    pinta(filas.mid(0, 10), paginas);
    for (auto _ : state) {
        int porPagina = 0;
        // The preview first in the even turns (the first one counts the pages), the floor
        // first in the odd ones.
        for (int vuelta = 0; vuelta < turnos; ++vuelta) {
            const auto pasaVista = [&] {
                vista.push_back(pinta(filas, paginas));
                return paginas >= 1;
            };
            if (vuelta % 2 == 0 && !pasaVista()) {
                state.SkipWithError("La vista del listado no pinta las páginas que cuenta");
                return;
            }
            // The rows of one page: as many as a page of the whole list holds on average,
            // from the list's middle (its rows as most pages', the first ones' names
            // shorter), fewer until they fit one page.
            const auto pagina = [&] { return filas.mid(std::max(0, (n - porPagina) / 2), porPagina); };
            if (vuelta == 0) {
                porPagina = std::max(1, n / std::max(1, paginas));
                int p1 = 0;
                while (porPagina > 1 && (pinta(pagina(), p1), p1 > 1))
                    --porPagina;
            }
            const QList<QVector<QVariant>> una = pagina();
            double suelo = 0;
            int p1 = 0;
            for (int k = 0; k < paginas; ++k)
                suelo += pinta(una, p1);
            base.push_back(suelo);
            if (vuelta % 2 == 1 && !pasaVista()) {
                state.SkipWithError("La vista del listado no pinta las páginas que cuenta");
                return;
            }
        }
    }
    QFile::remove(pdf);
    const Tiempos v = tiemposDe(vista), b = tiemposDe(base);
    state.counters["filas"] = n;
    state.counters["paginas"] = paginas;
    state.counters["turnos"] = double(vista.size());
    anotaTiempos(state, "vista", v);
    anotaTiempos(state, "suelo", b);
    state.counters["razon"] = b.mediana > 0 ? v.mediana / b.mediana : 0;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

// The 111 summary (quarters 1 to 1, and months 1 to 3) over the office's stored 111s, as
// the window reads them and makes the listing's rows, against floors that give the same rows: `sql`,
// the sums by company read in one statement joined to the address book by the stored NIF,
// without the code's range or the rights' filter; `leida`, the sums of the stored returns
// alone and the names read once in a second statement, joined in C++. Each window and floor
// is timed as often as the other windows (repeticionesVentana), taking turns; the medians are reported.
void Resumen111Oficina(benchmark::State &state)
{
    const Motor motor = motorDe(state);
    if (saltaSinServidor(state, motor))
        return;
    Escala &e = escala(motor);
    e.anadeAnoOficina();
    const QString m = Mmain::Valores().ConnModelos;
    const QString ano = QString::number(kAno());
    // Withholdings in the boxes of the first three keys, so that the summary has rows to show.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111 SET b110_c01 = 1 + emp % 7, b110_c02 = 1000 + emp, b110_c03 = 150 + emp % 13, "
                                      "b110_c04 = emp % 3, b110_c05 = 10 * (emp % 3), b110_c06 = emp % 3, b110_c16 = 1, "
                                      "b110_c17 = 20 + per, b110_c18 = 4 WHERE ano = %1 AND apli = 'C'")
                           .arg(ano),
                       m);
    using Filas = QList<QVector<QVariant>>;
    const auto deRecordset = [](Recordset &rs) {
        Recordset r = Resumen111::FilasInforme(rs);
        Filas f;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
            QVector<QVariant> v;
            for (const char *c : {"Cod", "Empresa", "Nif", "Clave", "Perceptores", "Importe", "Retenciones"})
                v << r.campo(QLatin1String(c)).aVariant();
            f << v;
        }
        return f;
    };
    struct Caso {
        const char *nombre;
        QString mensu;
        int desde, hasta;
    };
    const std::vector<Caso> casos{{"trimestral", QStringLiteral("T"), 1, 1}, {"mensual", QStringLiteral("M"), 1, 3}};
    const int repeticiones = repeticionesVentana();
    QString fallo;
    for (auto _ : state) {
        for (const Caso &c : casos) {
            Resumen111::Opciones o;
            o.desde = 1;
            o.hasta = 99999;
            o.periodoInicial = c.desde;
            o.periodoFinal = c.hasta;
            o.mensu = c.mensu;
            const auto ventana = [&] {
                const Sentencia s = Resumen111::Consulta(o);
                Recordset rs;
                ModSQL::AbreRs(rs, s.sql, s.parametros, m);
                Resumen111::Formulas(o);
                return deRecordset(rs);
            };
            QString sumas;
            for (int i = 1; i <= 27; ++i)
                sumas += QStringLiteral(", SUM(b110_c%1) AS clave%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString donde = QStringLiteral("WHERE m.ano = %1 AND m.apli = 'C' AND m.mensu = '%2' AND m.per >= %3 AND m.per <= %4")
                                      .arg(ano, c.mensu)
                                      .arg(c.desde)
                                      .arg(c.hasta);
            const auto sql = [&] {
                Recordset rs;
                ModSQL::AbreRs(rs,
                               QStringLiteral("SELECT m.emp AS Cod, (d.dir_ape1 || ' ' || d.dir_ape2 || ' ' || d.dir_nom) AS Empresa, m.cif AS Nif%1 "
                                              "FROM mod111 m INNER JOIN zavoruzadi.dircon d ON m.cif = d.dir_nif AND m.ndir = d.dir_ndir %2 "
                                              "GROUP BY m.emp, d.dir_ape1, d.dir_ape2, d.dir_nom, m.cif ORDER BY m.emp")
                                   .arg(sumas, donde),
                               {}, m);
                return deRecordset(rs);
            };
            const auto leida = [&] {
                QHash<QString, QString> nombres;
                Recordset d;
                ModSQL::AbreRs(d, QStringLiteral("SELECT dir_nif, dir_ndir, (dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom) AS n FROM zavoruzadi.dircon"), {}, m);
                for (; !d.Eof(); d.MoveNext())
                    nombres.insert(d.campo(QStringLiteral("dir_nif")).aTexto() + QLatin1Char('|') + d.campo(QStringLiteral("dir_ndir")).aTexto(),
                                   d.campo(QStringLiteral("n")).aTexto());
                Recordset rs;
                ModSQL::AbreRs(rs, QStringLiteral("SELECT m.emp AS Cod, m.cif AS Nif, m.ndir AS ndir%1 FROM mod111 m %2 GROUP BY m.emp, m.cif, m.ndir ORDER BY m.emp")
                                       .arg(sumas, donde),
                               {}, m);
                QStringList cols{QStringLiteral("Cod"), QStringLiteral("Empresa"), QStringLiteral("Nif")};
                QVector<int> tipos{QMetaType::Double, QMetaType::QString, QMetaType::QString};
                for (int i = 1; i <= 27; ++i) {
                    cols << QStringLiteral("clave%1").arg(i, 2, 10, QLatin1Char('0'));
                    tipos << QMetaType::Double;
                }
                QList<QVector<QVariant>> filas;
                for (; !rs.Eof(); rs.MoveNext()) {
                    const auto n = nombres.constFind(rs.campo(QStringLiteral("Nif")).aTexto() + QLatin1Char('|') + rs.campo(QStringLiteral("ndir")).aTexto());
                    if (n == nombres.cend())
                        continue;
                    QVector<QVariant> v{rs.campo(QStringLiteral("Cod")).aVariant(), *n, rs.campo(QStringLiteral("Nif")).aVariant()};
                    for (int i = 1; i <= 27; ++i)
                        v << rs.campo(cols.at(2 + i)).aVariant();
                    filas << v;
                }
                Recordset r;
                r.abre(cols, tipos, filas);
                return deRecordset(r);
            };
            const std::vector<std::pair<const char *, std::function<Filas()>>> suelos{{"sql", sql}, {"leida", leida}};
            std::vector<double> tv;
            std::vector<std::vector<double>> ts(suelos.size());
            Filas vista;
            for (int k = 0; k < repeticiones && fallo.isEmpty(); ++k) {
                std::vector<Filas> deSuelos(suelos.size());
                const auto pasaSuelo = [&](std::size_t i) {
                    e.reposa();
                    const auto t0 = std::chrono::steady_clock::now();
                    deSuelos[i] = suelos[i].second();
                    ts[i].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                };
                const auto pasaVentana = [&] {
                    e.reposa();
                    const auto t0 = std::chrono::steady_clock::now();
                    vista = ventana();
                    tv.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                };
                enTurno(k % 2 == 0, suelos.size(), pasaSuelo, pasaVentana);
                for (std::size_t i = 0; i < suelos.size() && fallo.isEmpty(); ++i)
                    if (deSuelos[i] != vista)
                        fallo = QStringLiteral("Resumen 111 %1: el suelo %2 da %3 filas distintas de las %4 del resumen")
                                    .arg(QLatin1String(c.nombre), QLatin1String(suelos[i].first))
                                    .arg(deSuelos[i].size())
                                    .arg(vista.size());
            }
            if (fallo.isEmpty() && vista.isEmpty())
                fallo = QStringLiteral("Resumen 111 %1: no muestra ninguna fila").arg(QLatin1String(c.nombre));
            if (!fallo.isEmpty())
                break;
            const std::string n = c.nombre;
            double menor = 0;
            for (std::size_t i = 0; i < suelos.size(); ++i) {
                const double t = tiemposDe(ts[i]).mediana;
                state.counters["suelo_" + std::string(suelos[i].first) + "_" + n + "_s"] = t;
                menor = i == 0 ? t : std::min(menor, t);
            }
            const Tiempos v = tiemposDe(tv);
            anotaTiempos(state, "ventana_" + n, v);
            state.counters["suelo_" + n + "_s"] = menor;
            state.counters["razon_" + n] = menor > 0 ? v.mediana / menor : 0;
            state.counters["filas_" + n] = vista.size();
        }
    }
    if (!fallo.isEmpty()) {
        state.SkipWithError("El resumen del 111 no muestra las filas de sus suelos");
        std::fprintf(stderr, "%s\n", qPrintable(fallo));
    }
    state.counters["empresas"] = e.empresas;
    state.counters["memoria_pico_mb"] = memoriaPicoMb();
}

// Every benchmark of one engine before the other's: the program-wide values point at the
// fixture built last.
BENCHMARK(Generacion303)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Suelo303)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Fichero303)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion390)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion111Diario)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion347)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion349)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion111Nomina)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Grid303)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Confirmacion)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Obligaciones)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Pendientes)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Resumen111Oficina)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion303)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Suelo303)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Fichero303)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion390)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion111Diario)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion347)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion349)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Generacion111Nomina)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Grid303)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Confirmacion)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Obligaciones)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Pendientes)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Resumen111Oficina)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(VistaListado)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Edition::establece(Edition(entorno("KARDO_BENCH_EDICION", 2021)));
    QApplication::setApplicationName(Edition::actual().nombrePrograma());
    RegistroModelos::RegistraTodos();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    escalas().clear();
    return 0;
}
