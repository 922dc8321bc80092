// The 303 generation run: hand-built journals whose boxes are worked out by hand from
// the 2021 model, the closing marks of the journal, compensation and accumulated
// quarters, the questions and skips of a run, a complementary return over a filed one,
// the faults that leave a company out with a word, and the sample companies.

#include "support/diario_prueba.h"
#include "bridge/apartado_iva.h"
#include "bridge/comprobacion349.h"
#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "data/errorsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/comun/borrado.h"
#include "models/m303/entorno_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/m303/genera303.h"
#include "models/m303/resumen_iva303.h"
#include "models/m390/genera390.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "registry/registro.h"
#include "bridge/muestra.h"
#include "support/en_servidor_propio.h"
#include "support/barrido_prueba.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {

const QDate kCero(1900, 1, 1);

class Genera303 : public EntornoFichero303 {
protected:
    // A company of the current application that files the 303 by quarters (or by
    // months), with its journal catalog.
    void alta(int emp, const QString &periodicidad = QStringLiteral("T"), QVariantMap mas = {})
    {
        const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        direccion(nif, QStringLiteral("EMPRESA %1").arg(emp));
        const bool contabilidad = Mmain::Valores().Apli == QLatin1String("C");
        const QString devmen = mas.value(QStringLiteral("devmen"), QStringLiteral("N")).toString();
        QVariantMap e{{QStringLiteral("emp_m300"), QStringLiteral("S")}, {QStringLiteral("emp_m340"), QStringLiteral("N")}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            if (it.key().startsWith(QLatin1String("emp_")))
                e[it.key()] = it.value();
        empresa(emp, nif, e);
        if (contabilidad) {
            QVariantMap j{{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ejer_devmen"), devmen}};
            for (int q = 1; q <= 4; ++q)
                j[QStringLiteral("per303%1t").arg(q)] = periodicidad;
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), j);
        } else {
            QVariantMap r{{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
                          {QStringLiteral("ram_nom"), QStringLiteral("TIENDA")}, {QStringLiteral("ram_rgd"), 1},
                          {QStringLiteral("ram_tip"), 1}, {QStringLiteral("ram_rgi"), 1},
                          {QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_prin"), QStringLiteral("S")},
                          {QStringLiteral("ram_devmen"), devmen}};
            for (int q = 1; q <= 4; ++q)
                r[QStringLiteral("ram_per303%1t").arg(q)] = periodicidad;
            for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
                if (it.key().startsWith(QLatin1String("ram_")))
                    r[it.key()] = it.value();
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), r);
        }
        if (!mas.contains(QStringLiteral("sinDiario")))
            CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), Mmain::Valores().Apli.at(0), emp);
    }
    QString diario(int emp)
    {
        return db->conn(EsquemaHermanos::CatalogoDiario(Mmain::Valores().Apli.at(0), emp));
    }
    // One VAT line (a one-line entry) with its box code; 477 puts the quota on the credit side.
    void linea(int emp, const QString &cuenta, int codigo, double tipo, double base, double cuota,
               const QDate &fecha = QDate(2021, 2, 15), const QVariantMap &mas = {})
    {
        const bool repercutido = cuenta == QLatin1String("477");
        QVariantMap l{{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++asiento_}, {QStringLiteral("dia_lin"), 1},
                      {QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_cuent"), cuenta + QStringLiteral("00021")},
                      {QStringLiteral("dia_fact"), QStringLiteral("F-%1").arg(asiento_)}, {QStringLiteral("dia_lg"), QStringLiteral("N")},
                      {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_basei"), base}, {QStringLiteral("dia_iva"), tipo},
                      {QStringLiteral("dia_debe"), repercutido ? 0.0 : cuota}, {QStringLiteral("dia_haber"), repercutido ? cuota : 0.0},
                      {QStringLiteral("dia_imprec"), 0.0}, {QStringLiteral("dia_tipofac"), QStringLiteral("F1")},
                      {QStringLiteral("dia_binver"), QStringLiteral("N")}, {QStringLiteral("dia_tiva"), 1},
                      {QStringLiteral("dia_aptdoiva"), codigo}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            l[it.key()] = it.value();
        InsertaFila(diario(emp), QStringLiteral("diario"), l);
    }
    // A company whose quarters chain the pending quotas: purchases of 5,000.00 at 21 % in
    // May (-1,050.00), sales of 1,000.00 in August (+210.00), and November's line on the
    // account given (477 sales, else purchases).
    void cadenaDeCuotasPendientes(int emp, const char *cuenta, double base, double cuota)
    {
        alta(emp);
        linea(emp, QStringLiteral("472"), 30, 21, 5000, 1050, QDate(2021, 5, 10));
        linea(emp, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 8, 10));
        const bool venta = QLatin1String(cuenta) == QLatin1String("477");
        linea(emp, QLatin1String(cuenta), venta ? 1 : 30, 21, base, cuota, QDate(2021, 11, 10));
    }
    // The journal of the first quarter whose boxes are worked out by hand.
    void diarioTrimestre(int emp)
    {
        linea(emp, QStringLiteral("477"), 1, 21, 1000, 210);                 // general regime at 21 %
        linea(emp, QStringLiteral("477"), 1, 10, 200, 20);                   // general regime at 10 %
        linea(emp, QStringLiteral("477"), 8, 21, 500, 105);                  // intra-EU acquisition, accrued
        linea(emp, QStringLiteral("472"), 31, 21, 500, 105);                 // and deductible
        linea(emp, QStringLiteral("472"), 30, 21, 400, 84);                  // domestic current purchases
        linea(emp, QStringLiteral("472"), 34, 21, 100, 21);                  // investment goods
        linea(emp, QStringLiteral("477"), 1, 21, 300, 63, QDate(2021, 4, 15));   // the next quarter
        linea(emp, QStringLiteral("477"), 1, 21, 700, 147, QDate(2021, 3, 1),
              {{QStringLiteral("dia_fact"), QString()}});                    // no invoice: not declared
    }

    // The run as the generation driver hands it over.
    bool genera(int periodo, const QString &mensu, QDate desde = QDate(), long de = 1, long a = 9999,
                bool complementaria = false)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = de;
        p.hastaEmpresa = a;
        p.periodo = periodo;
        p.mensu = mensu;
        const bool mensual = mensu == QLatin1String("M");
        p.desdeFecha = desde.isValid() ? desde : QvaRCom::FechaPeriodo(periodo, 2021, true, QString(), mensual);
        p.hastaFecha = QvaRCom::FechaPeriodo(periodo, 2021, false, QString(), mensual);
        p.complementaria = complementaria;
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("303"), de, a, p.desdeFecha, periodo, p.hastaFecha, mensu);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return Gen303::GeneraModelo303(p);
    }
    double caja(int emp, int per, const QString &col, const QString &mensu = QStringLiteral("T"))
    {
        return QvaRCom::NuloACero(columna303(emp, per, mensu, col)).aNumero();
    }
    QStringList incidencias()
    {
        bool ok = false;
        return TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(QStringLiteral("303")), &ok)
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList empresas303()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, per, mensu, list FROM mod303 ORDER BY emp, per, mensu"), {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1/%2%3%4").arg(rs.campo(0).entero()).arg(rs.campo(1).entero())
                     .arg(rs.campo(2).aTexto(), rs.campo(3).aTexto());
        return r;
    }
    // The company's stored 303s, by period: period, kind, state, lock, box 21 % and result.
    QStringList guardadas303(long emp)
    {
        QStringList r;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, bloqueo, cbiva21, ingre FROM mod303 WHERE emp = ? ORDER BY per"),
                       ModSQL::Parametros{qint64(emp)}, modelos());
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(rs.campo(0).aTexto(), rs.campo(1).aTexto(), rs.campo(2).aTexto(),
                                                         rs.campo(3).aTexto(), rs.campo(4).aTexto(), rs.campo(5).aTexto());
        return r;
    }
    // The closing mark of each line of the company's journal, by entry.
    QMap<int, QDate> marcas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, cierrei FROM diario ORDER BY dia_asien"), {}, diario(emp));
        QMap<int, QDate> m;
        for (; !rs.Eof(); rs.MoveNext())
        {
            const QDate d = QvaRCom::NuloAFecha(rs.campo(1));
            m.insert(int(rs.campo(0).numero()), d.year() > 1900 ? d : kCero);
        }
        return m;
    }

    // What the run showed, but for the incident file opened with the desktop's program.
    static QStringList mostrado(const Guion &g)
    {
        QStringList r;
        for (const QString &t : g.textos())
            if (!t.contains(QStringLiteral("ha podido abrir el documento")))
                r << t;
        return r;
    }

    // The company's count of 303 generations.
    int vecesGenerado(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE modelo = '303' AND emp = ?"),
                       ModSQL::Parametros{emp}, modelos());
        return rs.Eof() ? 0 : int(rs.campo(0).numero());
    }

    // Everything stored for the company: its returns, history rows, prorrata lines and
    // journal marks (a company without its journal catalog has none).
    QStringList foto(int emp, bool conDiario = true)
    {
        QStringList r;
        for (const char *sql : {"SELECT * FROM mod303 WHERE emp = ? ORDER BY per, mensu",
                                "SELECT acc, per, fecha FROM histmod WHERE modelo = '303' AND emp = ? ORDER BY fecha, acc",
                                "SELECT * FROM prorra303 WHERE emp = ? ORDER BY tipo, lin"}) {
            Recordset rs;
            ModSQL::AbreRs(rs, QString::fromLatin1(sql), ModSQL::Parametros{emp}, modelos());
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList f;
                for (int i = 0; i < rs.numCampos(); ++i)
                    f << rs.campo(i).aTexto();
                r << f.join(QLatin1Char('|'));
            }
        }
        const QMap<int, QDate> m = conDiario ? marcas(emp) : QMap<int, QDate>{};
        for (auto it = m.constBegin(); it != m.constEnd(); ++it)
            r << QStringLiteral("%1:%2").arg(it.key()).arg(it.value().toString(Qt::ISODate));
        return r;
    }

    // A company's state in a sweep: r, the count of its activity lines and its journal's marks.
    QString filasBarrido(long emp, QStringList r)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM act303 WHERE emp = ?"), ModSQL::Parametros{qint64(emp)}, modelos());
        r << rs.campo(0).aTexto();
        const QMap<int, QDate> m = marcas(int(emp));
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            r << QStringLiteral("%1:%2").arg(it.key()).arg(it.value().toString(Qt::ISODate));
        return r.join(QLatin1Char('\n'));
    }

    int asiento_ = 0;
};

// The first quarter of both programs: every box by hand from the 2021 model (accrued
// 210 + 20 + 105 = 335, deductible 105 + 84 + 21 = 210, result 125), the line of April
// and the one without an invoice left out; state "G" with its history; the period's
// lines carry the closing date.
TEST_P(Genera303, DelDiarioALasCasillasDelModelo)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        SCOPED_TRACE(apli.toStdString());
        empieza(apli);
        const int emp = apli == QLatin1String("C") ? 7 : 8;
        alta(emp, QStringLiteral("T"), {{QStringLiteral("devmen"), QStringLiteral("S")}});
        asiento_ = 0;
        diarioTrimestre(emp);
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), emp, emp));
        EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
        const QList<std::tuple<const char *, double>> casillas{
            {"cbiva21", 1000}, {"cciva21", 210}, {"cbiva10", 200}, {"cciva10", 20}, {"ai13", 500}, {"ai14", 105},
            {"c2221", 400}, {"c2321", 84}, {"c3021", 500}, {"c3121", 105}, {"c2421", 100}, {"c2521", 21},
            {"c21", 335}, {"c37", 210}, {"c38", 125}, {"c46", 125}, {"ingre", 125}, {"c41", 0}, {"c47", 0}};
        for (const auto &[c, v] : casillas)
            EXPECT_DOUBLE_EQ(caja(emp, 1, QLatin1String(c)), v) << c;
        EXPECT_EQ(columna303(emp, 1, QStringLiteral("T"), QStringLiteral("list")).aTexto(), QStringLiteral("G"));
        EXPECT_EQ(columna303(emp, 1, QStringLiteral("T"), QStringLiteral("devmen")).aTexto(), QStringLiteral("N"));
        EXPECT_EQ(columna303(emp, 1, QStringLiteral("T"), QStringLiteral("tributacion")).aTexto(), QStringLiteral("3"));
        EXPECT_EQ(QvaRCom::NuloAFecha(columna303(emp, 1, QStringLiteral("T"), QStringLiteral("fecper"))), QDate(2021, 3, 31));
        const QMap<int, QDate> m = marcas(emp);
        for (int a = 1; a <= 6; ++a)
            EXPECT_EQ(m.value(a), QDate(2021, 3, 31)) << a;
        EXPECT_EQ(m.value(7), kCero);
        EXPECT_EQ(m.value(8), kCero);
        // The incident file of a first period explains where the compensation comes from.
        EXPECT_TRUE(incidencias().join(QLatin1Char('\n')).contains(QStringLiteral("CUOTAS A COMPENSAR DE EJERCICIOS ANTERIORES:")));
    }
    EXPECT_EQ(historia(), (QStringList{QStringLiteral("GEN1"), QStringLiteral("GEN1")}));
}

// Regenerating the quarter undoes and redoes its own marks; deleting it from the main
// window undoes them and takes its activity lines with it.
TEST_P(Genera303, RegenerarYBorrarDesmarcanElDiario)
{
    alta(7);
    diarioTrimestre(7);
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    linea(7, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 20));
    {
        Guion g;
        g.responde(1);   // "&Sí"
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
        ASSERT_EQ(mostrado(g).size(), 1);
        EXPECT_TRUE(mostrado(g).first().contains(QStringLiteral("¿Está seguro de Repetir el proceso?")));
    }
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1100);
    EXPECT_EQ(marcas(7).value(9), QDate(2021, 3, 31));
    linea303(7, 1, QStringLiteral("A"), 1, {});
    PeticionBorrado b;
    b.modelo = QStringLiteral("303");
    b.desdeEmpresa = b.hastaEmpresa = 7;
    b.preguntar = true;
    b.periodo = 1;
    b.desdePeriodo = true;
    b.fechaCierre = QDate(2021, 3, 31);
    b.mensu = QStringLiteral("T");
    b.desdePrincipal = true;
    Guion g;
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(ComunMod::Borra(b).hecho);
    EXPECT_EQ(filas(QStringLiteral("mod303")), 0);
    EXPECT_EQ(filas(QStringLiteral("act303")), 0);
    for (const QDate &d : marcas(7))
        EXPECT_EQ(d, kCero);
}

// Every SQLite connection the program holds made to refuse writes, as a read-only data
// folder does, with the engine's own query_only (the files' modes would not stop a test
// run as root); solo false makes them write again.
void SoloLectura(bool solo)
{
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE"))
            QSqlQuery(db).exec(solo ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
    }
}

// Three companies generated, then generated again with the data folder read-only: the
// run meets it once, in one box in the program's words (as a full disk), with no SQL-error
// window and no engine text; on Cancelar every company stays as it was and is named in the
// incident file; on Reintentar, the folder writable again, every company is generated.
TEST_P(Genera303, UnaCarpetaDeDatosDeSoloLecturaSeDiceUnaVez)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "la carpeta de datos es la de SQLite";
    for (const int emp : {7, 9, 11}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
    }
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "Cancelar" : "Reintentar");
        for (const int emp : {7, 9, 11})
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = 1000, dia_haber = 210 WHERE dia_basei = 3000"), {},
                               diario(emp));
        {
            GuionBarrido primera;
            ASSERT_TRUE(genera(1, QStringLiteral("T")));
        }
        // Box 21 % of the general regime: 1000.00 in the first run, three times that in the second.
        for (const int emp : {7, 9, 11})
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = 3000, dia_haber = 630 WHERE dia_basei = 1000"), {},
                               diario(emp));
        QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
        GuionBarrido g;
        g.respuestaFallo = cancela ? ComunI::vbCancel : ComunI::vbRetry;
        g.alFallo = [] { SoloLectura(false); };
        SoloLectura(true);
        genera(1, QStringLiteral("T"));
        SoloLectura(false);
        EXPECT_EQ(g.errores(), 0);
        ASSERT_EQ(g.cajasFallo.size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.cajasFallo.first().startsWith(QStringLiteral("No se puede escribir en la carpeta de datos: la carpeta o sus "
                                                                   "bases de datos son de solo lectura.")))
            << g.cajasFallo.first().toStdString();
        const QString inc = incidencias().join(QLatin1Char('\n'));
        QStringList motor;
        FaltasTextoDelMotor(g.textos(), inc, motor);
        EXPECT_TRUE(motor.isEmpty()) << motor.join(QLatin1Char('|')).toStdString();
        const QStringList dichos = g.textos() + QStringList{inc};
        for (const QString &t : dichos)
            EXPECT_FALSE(t.contains(QStringLiteral("readonly"), Qt::CaseInsensitive)) << t.toStdString();
        for (const int emp : {7, 9, 11}) {
            EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), cancela ? 1000 : 3000) << emp;
            if (cancela) {
                EXPECT_TRUE(inc.contains(QRegularExpression(QStringLiteral("\\b%1\\s+No se ha generado el modelo, la empresa queda "
                                                                           "como estaba. No se puede escribir en la carpeta de datos")
                                                                .arg(emp))))
                    << emp << " " << inc.toStdString();
            }
        }
    }
}

// Company 7's journal held by another program in an open write transaction (SQLite): the
// run waits for it once (the engine's wait, 30 s), not at each statement of the journal's
// upgrade, the windows painted all along (events processed at each step of the wait);
// company 7 is named with its journal in use, in the words of the other models, with no
// window; company 9 is generated.
TEST_P(Genera303, UnDiarioEnUsoSeEsperaUnaVezYSeNombra)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "un diario de SQLite en uso";
    for (const int emp : {7, 9}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
    }
    OtroPuesto otro(diario(7), QStringLiteral("kardo-prueba-diario-en-uso"));
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("BEGIN EXCLUSIVE"))) << otro.error().toStdString();
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE diario SET dia_lin = dia_lin"))) << otro.error().toStdString();
    struct GuionConEventos : GuionBarrido {
        int eventos = 0;
        void procesaEventos() override { ++eventos; }
    } g;
    QElapsedTimer reloj;
    reloj.start();
    genera(1, QStringLiteral("T"));
    const qint64 ms = reloj.elapsed();
    otro.ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_LT(ms, 45000);
    // Not a wait of 30 s in one piece: a step at least every 200 ms of it.
    EXPECT_GE(g.eventos, 150);
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(empresas303(), QStringList{QStringLiteral("9/1TG")});
    const QString inc = incidencias().join(QLatin1Char('\n'));
    EXPECT_TRUE(inc.contains(QStringLiteral("7       No se ha generado el modelo, la empresa queda como estaba. El diario de la "
                                            "empresa (qvcon7) está en uso: otro programa o puesto tiene en ella cambios sin "
                                            "terminar. Vuelva a intentarlo cuando termine.")))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains(QStringLiteral("locked"))) << inc.toStdString();
}

// "Cancelar" at the run's first question ends it with nothing done: no incident file
// is opened, empty as it is; a later company's cancel opens it with what it holds.
TEST_P(Genera303, CancelarEnLaPrimeraPreguntaNoAbreElFicheroDeIncidenciasVacio)
{
    for (int emp : {3, 4}) {
        alta(emp);
        diarioTrimestre(emp);
    }
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 3, 4));
    }
    const auto abierto = [](const Guion &g) { return g.textos().join(QLatin1Char('|')).contains(QStringLiteral("Gen303")); };
    {
        Guion g;
        g.responde(ComunMod::Regeneracion::Cancelar);
        EXPECT_FALSE(genera(1, QStringLiteral("T"), QDate(), 3, 4));
        ASSERT_EQ(mostrado(g).size(), 1);
        EXPECT_TRUE(mostrado(g).first().contains(QStringLiteral("¿Está seguro de Repetir el proceso?")));
        EXPECT_FALSE(abierto(g)) << g.textos().join(QLatin1Char('|')).toStdString();
    }
    {
        // Company 3 regenerated with a note (its later quarters' history), then cancel at 4.
        fila303(3, 2, QStringLiteral("T"), {{QStringLiteral("bloqueo"), QStringLiteral("S")}, {QStringLiteral("fecper"), QDate(2021, 6, 30)}});
        Guion g;
        g.responde(ComunMod::Regeneracion::Si).responde(ComunMod::Regeneracion::Cancelar);
        EXPECT_FALSE(genera(1, QStringLiteral("T"), QDate(), 3, 4));
        EXPECT_TRUE(abierto(g)) << g.textos().join(QLatin1Char('|')).toStdString();
    }
}

// Regenerating after the journal changed: a line that lost its invoice and one moved
// to April lose this closing's mark, the others keep it; a line of a declared entry
// marked by an earlier closing takes this one.
TEST_P(Genera303, RegenerarQuitaLasMarcasQueYaNoCorresponden)
{
    alta(7);
    diarioTrimestre(7);
    linea(7, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 10));   // entry 9
    InsertaFila(diario(7), QStringLiteral("diario"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 9}, {QStringLiteral("dia_lin"), 2},
                 {QStringLiteral("dia_fecha"), QDate(2021, 1, 5)}, {QStringLiteral("dia_cuent"), QStringLiteral("43000001")},
                 {QStringLiteral("cierrei"), QDate(2021, 1, 31)}});
    const auto lineasDel9 = [this] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT cierrei FROM diario WHERE dia_asien = 9 ORDER BY dia_lin"), {}, diario(7));
        QList<QDate> l;
        for (; !rs.Eof(); rs.MoveNext())
            l << QvaRCom::NuloAFecha(rs.campo(0));
        return l;
    };
    const QDate cierre(2021, 3, 31);
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    EXPECT_EQ(lineasDel9(), (QList<QDate>{cierre, cierre}));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fact = '' WHERE dia_asien = 3"), diario(7));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_asien = 5"), {QDate(2021, 4, 20)}, diario(7));
    {
        Guion g;
        g.responde(1);   // "&Sí"
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    const QMap<int, QDate> m = marcas(7);
    const QList<std::pair<int, QDate>> esperadas{{1, cierre}, {2, cierre}, {3, kCero}, {4, cierre},
                                                 {5, kCero},  {6, cierre}, {7, kCero}, {8, kCero}};
    for (const auto &[asiento, fecha] : esperadas)
        EXPECT_EQ(m.value(asiento), fecha) << asiento;
    EXPECT_EQ(lineasDel9(), (QList<QDate>{cierre, cierre}));
    // The boxes without entry 3 (the intra-EU acquisition) and entry 5 (the domestic
    // purchase): the 21 % base 1000 plus entry 9's 100.
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1100);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("ai13")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c2221")), 0);
}

// In a later quarter a line marked by its closing that is moved before the quarter loses
// the mark, and so does the other line of its entry; moved back, both take it again. The
// line of another entry keeps its mark throughout.
TEST_P(Genera303, RegenerarUnTrimestrePosteriorQuitaLaMarcaDeLoQueSaleDelTrimestre)
{
    alta(7);
    linea(7, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 5, 10));   // entry 1
    InsertaFila(diario(7), QStringLiteral("diario"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 2},
                 {QStringLiteral("dia_fecha"), QDate(2021, 5, 10)}, {QStringLiteral("dia_cuent"), QStringLiteral("43000001")}});
    linea(7, QStringLiteral("477"), 1, 21, 300, 63, QDate(2021, 6, 2));      // entry 2
    const QDate cierre(2021, 6, 30);
    const auto lineas = [this] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT cierrei FROM diario ORDER BY dia_asien, dia_lin"), {}, diario(7));
        QList<QDate> l;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QDate d = QvaRCom::NuloAFecha(rs.campo(0));
            l << (d.year() > 1900 ? d : kCero);
        }
        return l;
    };
    const auto regenera = [this](bool primera) {
        Guion g;
        if (!primera)
            g.responde(1);   // "&Sí"
        return genera(2, QStringLiteral("T"), QDate(), 7, 7);
    };
    ASSERT_TRUE(regenera(true));
    EXPECT_EQ(lineas(), (QList<QDate>{cierre, cierre, cierre}));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_asien = 1 AND dia_lin = 1"),
                       {QDate(2021, 2, 10)}, diario(7));
    ASSERT_TRUE(regenera(false));
    EXPECT_EQ(lineas(), (QList<QDate>{kCero, kCero, cierre}));
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("cbiva21")), 300);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_fecha = ? WHERE dia_asien = 1 AND dia_lin = 1"),
                       {QDate(2021, 5, 10)}, diario(7));
    ASSERT_TRUE(regenera(false));
    EXPECT_EQ(lineas(), (QList<QDate>{cierre, cierre, cierre}));
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("cbiva21")), 1300);
}

// Regenerating a quarter whose journal did not change writes no journal line (neither
// its boxes nor its marks) and refuses no statement; once the journal changes, exactly
// the changed lines are written again: a line whose box the accounting program cleared
// is classified anew, a line whose mark was taken away takes it again.
TEST_P(Genera303, RegenerarSinCambiosNoEscribeElDiarioYRehaceLoQueCambio)
{
    alta(7);
    diarioTrimestre(7);
    // Still to classify: a sale at 21 % (box 1) and a line without invoice (no box).
    linea(7, QStringLiteral("477"), 0, 21, 50, 10.5);                                       // entry 9
    linea(7, QStringLiteral("477"), 0, 21, 80, 16.8, QDate(2021, 2, 15), {{QStringLiteral("dia_fact"), QString()}});
    QStringList rechazadas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.rechazada && !s.sonda)
            rechazadas << s.sql;
    });
    const auto regenera = [this] {
        Guion g;
        g.responde(1);   // "&Sí"
        return genera(1, QStringLiteral("T"), QDate(), 7, 7);
    };
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    const QDate cierre(2021, 3, 31);
    const auto codigo = [this](int asiento) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_aptdoiva FROM diario WHERE dia_asien = ?"), ModSQL::Parametros{asiento}, diario(7));
        return rs.Eof() ? -1 : rs.campo(0).entero();
    };
    EXPECT_EQ(codigo(9), 1);
    EXPECT_EQ(codigo(10), 0);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1050);
    const QMap<int, QDate> primeras = marcas(7);
    EXPECT_EQ(primeras.value(9), cierre);
    EXPECT_EQ(primeras.value(10), kCero);
    {
        // Nor, on SQLite, is a write sent to the company's catalog: one would join its
        // file to the commit of the return's (on PostgreSQL a statement that changes no
        // row costs the commit nothing).
        EscriturasDiario escritas(diario(7));
        const QString empresa = CadenaConexion::analiza(diario(7)).catalogo;
        QStringList escrituras;
        ModSQL::ObservadorSentencias previo;
        previo = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            previo(s);
            const QString orden = s.sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
            // On SQLite the company's statements may go, its tables named by catalog,
            // through the connection of the transaction the return is written in.
            const bool suya = s.catalogo == empresa || s.sql.contains(empresa + QLatin1Char('.'), Qt::CaseInsensitive);
            if (suya && (orden == QLatin1String("UPDATE") || orden == QLatin1String("INSERT") || orden == QLatin1String("DELETE")))
                escrituras << s.sql;
        });
        ASSERT_TRUE(regenera());
        ModSQL::ObservaSentencias(previo);
        EXPECT_EQ(escritas.cuenta(), 0);
        if (GetParam() == Motor::SQLite) {
            EXPECT_TRUE(escrituras.isEmpty()) << escrituras.join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_EQ(marcas(7), primeras);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1050);

    // The accounting program edits entry 5 (current goods of 400 at 21 %) into an
    // investment good and clears its box; someone takes entry 1's mark away.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_binver = 'S', dia_aptdoiva = 0 WHERE dia_asien = 5"), diario(7));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = NULL WHERE dia_asien = 1"), diario(7));
    {
        EscriturasDiario escritas(diario(7));
        ASSERT_TRUE(regenera());
        EXPECT_EQ(escritas.cuenta(), 2);
    }
    EXPECT_EQ(codigo(5), 34);
    EXPECT_EQ(marcas(7).value(1), cierre);
    EXPECT_EQ(marcas(7).value(5), cierre);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1050);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c2221")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c2321")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c2421")), 500);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c2521")), 105);
    ModSQL::ObservaSentencias(antes);
    EXPECT_TRUE(rechazadas.isEmpty()) << rechazadas.join(QLatin1Char('\n')).toStdString();
}

// A regeneration of several unchanged companies asks once for the run what it used to
// ask at each company (the exercise's start, whether the period was generated; on
// PostgreSQL the journals' columns and catalogs, the summary's registration), asks no
// company's lock on its own, and leaves
// every company's return, marks and registered summary as the first generation did.
TEST_P(Genera303, RegenerarVariasEmpresasPreguntaUnaVezLoQueEsDeLaEjecucion)
{
    for (int emp : {3, 4, 5}) {
        alta(emp);
        diarioTrimestre(emp);
    }
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 3, 5));
    }
    QMap<int, QMap<int, QDate>> primeras;
    for (int emp : {3, 4, 5}) {
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), 1000) << emp;
        primeras[emp] = marcas(emp);
    }
    QStringList enviadas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        enviadas << s.sql.simplified();
    });
    {
        Guion g;
        g.responde(ComunMod::Regeneracion::SiATodo);
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 3, 5));
    }
    ModSQL::ObservaSentencias(antes);
    const auto cuenta = [&](const QString &trozo) {
        return int(std::count_if(enviadas.cbegin(), enviadas.cend(), [&](const QString &s) { return s.contains(trozo); }));
    };
    const bool pg = GetParam() == Motor::PostgreSQL;
    // Once for the run, or never again, against once per company before (-1: the
    // engine asks as before, not counted here).
    const QList<std::tuple<const char *, int>> veces{
        {"SELECT emp, feci FROM", 1},
        {"SELECT feci, fecf FROM", 0},
        {"acc = 'GEN' GROUP BY emp", 1},
        {"acc = 'GEN' AND emp = ?", 0},
        {"SELECT emp_alta, emp_baja FROM", 0},
        {"information_schema.schemata", 0},
        {"pg_catalog.pg_class", pg ? 1 : 0},
        {"FROM diario WHERE 1 = 0", pg ? 0 : -1},
        {"SELECT texto FROM procedimientos", pg ? 0 : -1},
        // The lock, read with the question's stored returns.
        {"Bloqueo = 'S' LIMIT 1", 0}};
    for (const auto &[trozo, n] : veces) {
        if (n >= 0) {
            EXPECT_EQ(cuenta(QLatin1String(trozo)), n) << trozo;
        }
    }
    for (int emp : {3, 4, 5}) {
        EXPECT_EQ(marcas(emp), primeras.value(emp)) << emp;
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), 1000) << emp;
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("c46")), 125) << emp;
    }
}

// "Si a Todo" over companies whose later quarters are locked or filed: they stay, and
// the run's incident file names them, a line per company, with no window for each.
TEST_P(Genera303, LasPosterioresConservadasSeNombranEnElFicheroDeIncidencias)
{
    for (int emp : {3, 4, 5}) {
        alta(emp);
        linea(emp, QStringLiteral("477"), 1, 21, 100, 21);
        fila303(emp, 1, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    }
    fila303(3, 2, QStringLiteral("T"), {{QStringLiteral("bloqueo"), QStringLiteral("S")}, {QStringLiteral("fecper"), QDate(2021, 6, 30)}});
    fila303(4, 2, QStringLiteral("T"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("fecper"), QDate(2021, 6, 30)}});
    fila303(5, 2, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 6, 30)}});
    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 3, 5));
    EXPECT_EQ(mostrado(g).size(), 1) << mostrado(g).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(empresas303(), (QStringList{QStringLiteral("3/1TG"), QStringLiteral("3/2TG"), QStringLiteral("4/1TG"),
                                          QStringLiteral("4/2TT"), QStringLiteral("5/1TG")}));
    const QString lineas = incidencias().join(QLatin1Char('\n'));
    for (const char *emp : {"     3", "     4"})
        EXPECT_TRUE(lineas.contains(QLatin1String(emp)
                                    + QStringLiteral("       No se han borrado los modelos posteriores bloqueados o presentados: "
                                                     "periodo 2T")))
            << lineas.toStdString();
    EXPECT_FALSE(lineas.contains(QStringLiteral("     5       No se han borrado"))) << lineas.toStdString();
}

// A regeneration over a company whose registered VAT summary is not its script's text
// (changed by hand, or left by another version) registers the script again, as the one
// read of the registration did before it came with the grouped read.
TEST_P(Genera303, RegenerarRegistraDeNuevoUnResumenQueNoEsElDelScript)
{
    alta(7);
    diarioTrimestre(7);
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    const QString nombre = ResumenIva303::NombreProcedimiento(QStringLiteral("C")).toUpper();
    const auto registrado = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT texto FROM procedimientos WHERE nombre = ?"), ModSQL::Parametros{nombre}, diario(7));
        return rs.Eof() ? QString() : rs.campo(0).aTexto();
    };
    const QString delScript = registrado();
    ASSERT_FALSE(delScript.isEmpty());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE procedimientos SET texto = ? WHERE nombre = ?"),
                       {QStringLiteral("SELECT 1"), nombre}, diario(7));
    {
        Guion g;
        g.responde(1);   // "&Sí"
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    EXPECT_EQ(registrado(), delScript);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1000);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c46")), 125);
}

// The first quarter's pass over the journal gives each line what it lacks, and writes
// each line once: its box (the year's VAT lines without one, April's too), its closing
// mark (the quarter's lines and the other lines of their entries), both, or neither (a
// line of the year before). A line marked by this closing that moved to April and lost
// its box gets the box and loses the mark; an input line of type 5 whose box is Null
// gets 0 and no mark. The boxes by hand: sales 1000 at 21 % (210) and 200 at 10 % (20),
// purchases 400 at 21 % (84); result 230 - 84 = 146.
TEST_P(Genera303, UnaPasadaDaACadaLineaSuCasillaYSuMarca)
{
    alta(7);
    const QDate cierre(2021, 3, 31);
    linea(7, QStringLiteral("477"), 0, 21, 1000, 210);                                   // 1: box and mark
    linea(7, QStringLiteral("477"), 1, 10, 200, 20);                                     // 2: mark
    linea(7, QStringLiteral("477"), 0, 21, 300, 63, QDate(2021, 4, 15));                 // 3: box
    linea(7, QStringLiteral("472"), 0, 21, 400, 84, QDate(2021, 3, 1));                  // 4: box and mark
    InsertaFila(diario(7), QStringLiteral("diario"),                                      // 4, line 2: mark
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 4}, {QStringLiteral("dia_lin"), 2},
                 {QStringLiteral("dia_fecha"), QDate(2021, 3, 1)}, {QStringLiteral("dia_cuent"), QStringLiteral("40000001")},
                 {QStringLiteral("dia_aptdoiva"), QVariant()}});
    linea(7, QStringLiteral("472"), 0, 21, 90, 18.9, QDate(2021, 2, 15),                // 5: Null box to 0
          {{QStringLiteral("dia_tiva"), 5}, {QStringLiteral("dia_aptdoiva"), QVariant()}});
    linea(7, QStringLiteral("477"), 0, 21, 500, 105, QDate(2020, 12, 20), {{QStringLiteral("ejer"), 2020}});   // 6: neither
    linea(7, QStringLiteral("477"), 0, 21, 50, 10.5, QDate(2021, 4, 10), {{QStringLiteral("cierrei"), cierre}});   // 7: box, mark off
    {
        EscriturasDiario escritas(diario(7));
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
        EXPECT_EQ(escritas.cuenta(), 7);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_lin, dia_aptdoiva, cierrei FROM diario ORDER BY dia_asien, dia_lin"), {},
                   diario(7));
    QStringList lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate d = QvaRCom::NuloAFecha(rs.campo(3));
        lineas << QStringLiteral("%1.%2 %3 %4")
                      .arg(rs.campo(0).entero())
                      .arg(rs.campo(1).entero())
                      .arg(rs.campo(2).esNulo() ? QStringLiteral("-") : QString::number(rs.campo(2).entero()),
                           d.year() > 1900 ? d.toString(Qt::ISODate) : QStringLiteral("sin"));
    }
    ModSQL::CierraRs(rs);
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1.1 1 2021-03-31"), QStringLiteral("2.1 1 2021-03-31"), QStringLiteral("3.1 1 sin"),
                                   QStringLiteral("4.1 30 2021-03-31"), QStringLiteral("4.2 - 2021-03-31"), QStringLiteral("5.1 0 sin"),
                                   QStringLiteral("6.1 0 sin"), QStringLiteral("7.1 1 sin")}));
    const QList<std::tuple<const char *, double>> casillas{{"cbiva21", 1000}, {"cciva21", 210}, {"cbiva10", 200}, {"cciva10", 20},
                                                          {"c2221", 400},    {"c2321", 84},    {"c21", 230},     {"c37", 84},
                                                          {"c46", 146}};
    for (const auto &[c, v] : casillas)
        EXPECT_DOUBLE_EQ(caja(7, 1, QLatin1String(c)), v) << c;
}

// Mixed lines of one journal, drawn from a fixed sequence and grouped into entries of
// one to three lines: the first quarter's pass gives each candidate line (a VAT line of
// 2021 whose dia_lg is not "S", without a box) the box the rule table gives it, written
// where its box was Null or the rules give one; every other line keeps its box. A line
// of 2021 dated up to 31 March takes the closing date when its entry has a VAT line of
// the quarter with an invoice, not of type 5, 6 or 7, unmarked or marked by this
// closing; a line marked by this closing that does not belong loses the mark; the rest
// keep theirs. Only the lines that change are written, each once; the regeneration
// writes none and leaves the same journal.
TEST_P(Genera303, LaPasadaCoincideConLaTablaEnLineasMezcladas)
{
    alta(7);
    const QDate cierre(2021, 3, 31);
    quint32 semilla = 2718;
    const auto elige = [&semilla](const auto &lista) {
        semilla = semilla * 1103515245u + 12345u;
        return lista[(semilla >> 16) % std::size(lista)];
    };
    const char *cuentas[] = {"47700021", "47200021", "47700010", "47200004", "40000001", "70000000"};
    const char *facturas[] = {"F-1", "F-2", "F-3", "", " ", nullptr};
    const char *lgs[] = {"N", "N", "", "S", nullptr};
    const char *clops[] = {"", "", "", "N", "L", "K", nullptr};
    const QDate fechas[] = {QDate(2021, 1, 10), QDate(2021, 2, 28), QDate(2021, 3, 31), QDate(2021, 4, 1),
                            QDate(2021, 6, 15), QDate(2020, 12, 20), QDate(2017, 6, 30), QDate()};
    const int ejercicios[] = {2021, 2021, 2021, 2020};
    const char *claves[][3] = {{"", "", ""}, {"", "", ""}, {"07", "", ""}, {"09", "", ""}, {"08", "", ""},
                               {"07", "08", ""}, {"", "", "08"}, {"01", "", ""}, {nullptr, nullptr, nullptr}};
    const char *intras[] = {"", "", " ", "A", "N", "I", "i", "J", "X", "E", "T", "Z", "G", nullptr};
    // -1: a Null number (the rules read it as 0).
    const double ivas[] = {0, 4, 10, 21, 21, 18, -1};
    const int tivas[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, -1};
    const int tipos0[] = {0, 2, 3, -1};
    const bool nulos[] = {false, false, false, true};
    const char *tipofacs[] = {"", "F1", "F1", "R1", "R2", "R3", nullptr};
    const char *binver[] = {"", "N", "S", nullptr};
    const double importes[][4] = {{0, 21, 0, 100}, {21, 0, 0, 100}, {0, 0, 0, 100}, {0, 26.2, 5.2, 100},
                                  {10, 0, 1, -100}, {0, 22, 1, 100}, {5, 5, 0, -50}};
    // The box as the line comes (Null, 0 or one already given) and its mark.
    const QVariant cajas[] = {QVariant(0), QVariant(0), QVariant(0), QVariant(QMetaType(QMetaType::Int)), QVariant(30),
                              QVariant(1)};
    const QVariant marcasIniciales[] = {QVariant(QMetaType(QMetaType::QDate)), QVariant(QMetaType(QMetaType::QDate)),
                                        QVariant(kCero), QVariant(cierre), QVariant(QDate(2020, 12, 31))};
    const auto texto = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(QMetaType(QMetaType::QString)); };
    const auto cadena = [](const char *v) { return v ? QString::fromUtf8(v) : QString(); };

    struct Linea {
        ModComImpConKex::LineaIva l;
        int ejer = 0;
        QVariant caja, marca;
    };
    QList<Linea> lineas;
    {
        ModSQL::Transaccion t({diario(7)});
        int asiento = 0, quedan = 0;
        for (int i = 0; i < 3000; ++i) {
            if (quedan-- <= 0) {
                ++asiento;
                quedan = int(semilla >> 20) % 3;
            }
            Linea x;
            ModComImpConKex::LineaIva &l = x.l;
            const char *fact = elige(facturas), *lg = elige(lgs), *clop = elige(clops), *intra = elige(intras);
            const char *tipofac = elige(tipofacs), *bi = elige(binver);
            const auto &k = elige(claves);
            const auto &m = elige(importes);
            const double ivaElegido = elige(ivas);
            const int tivaElegido = elige(tivas), tipo0Elegido = elige(tipos0);
            const bool baseNula = elige(nulos), recargoNulo = elige(nulos);
            l.Dia_Asien = asiento;
            l.Dia_Lin = i + 1;
            l.dia_cuent = QString::fromUtf8(elige(cuentas));
            l.dia_fact = cadena(fact);
            l.dia_lg = cadena(lg);
            l.dia_clop = cadena(clop);
            l.dia_Intra = cadena(intra);
            l.dia_tipofac = cadena(tipofac);
            l.dia_binver = cadena(bi);
            l.dia_ClRegEsp = cadena(k[0]);
            l.dia_ClRegEsp1 = cadena(k[1]);
            l.dia_ClRegEsp2 = cadena(k[2]);
            const QDate fecha = elige(fechas);
            l.dia_fecha = fecha.isValid() ? fecha : QvaRCom::FechaCero();
            l.Dia_iva = std::max(0.0, ivaElegido);
            l.dia_tiva = qint16(std::max(0, tivaElegido));
            l.Dia_Tipo0 = qint16(std::max(0, tipo0Elegido));
            l.dia_debe = m[0];
            l.dia_Haber = m[1];
            l.dia_imprec = recargoNulo ? 0 : m[2];
            l.dia_Basei = baseNula ? 0 : m[3];
            const auto numero = [](bool nulo, const QVariant &v) { return nulo ? QVariant(QMetaType(QMetaType::Double)) : v; };
            x.ejer = elige(ejercicios);
            x.caja = elige(cajas);
            x.marca = elige(marcasIniciales);
            InsertaFila(diario(7), QStringLiteral("diario"),
                        {{QStringLiteral("ejer"), x.ejer}, {QStringLiteral("dia_asien"), asiento}, {QStringLiteral("dia_lin"), i + 1},
                         {QStringLiteral("dia_fecha"), fecha.isValid() ? QVariant(fecha) : QVariant(QMetaType(QMetaType::QDate))},
                         {QStringLiteral("dia_cuent"), l.dia_cuent}, {QStringLiteral("dia_fact"), texto(fact)},
                         {QStringLiteral("dia_lg"), texto(lg)}, {QStringLiteral("dia_cen"), 1},
                         {QStringLiteral("dia_debe"), l.dia_debe}, {QStringLiteral("dia_haber"), l.dia_Haber},
                         {QStringLiteral("dia_imprec"), numero(recargoNulo, l.dia_imprec)},
                         {QStringLiteral("dia_basei"), numero(baseNula, l.dia_Basei)},
                         {QStringLiteral("dia_iva"), numero(ivaElegido < 0, l.Dia_iva)}, {QStringLiteral("dia_intra"), texto(intra)},
                         {QStringLiteral("dia_clop"), texto(clop)}, {QStringLiteral("dia_tipofac"), texto(tipofac)},
                         {QStringLiteral("dia_clregesp"), texto(k[0])}, {QStringLiteral("dia_clregesp1"), texto(k[1])},
                         {QStringLiteral("dia_clregesp2"), texto(k[2])}, {QStringLiteral("dia_tiva"), numero(tivaElegido < 0, l.dia_tiva)},
                         {QStringLiteral("dia_tipo0"), numero(tipo0Elegido < 0, l.Dia_Tipo0)}, {QStringLiteral("dia_binver"), texto(bi)},
                         {QStringLiteral("dia_aptdoiva"), x.caja}, {QStringLiteral("cierrei"), x.marca}});
            lineas << x;
        }
        t.confirma();
    }

    // What the pass must leave, line by line, from the rule table and the marks' rule.
    const auto esIva = [](const ModComImpConKex::LineaIva &l) {
        return l.dia_cuent.startsWith(QLatin1String("477")) || l.dia_cuent.startsWith(QLatin1String("472"));
    };
    const auto sinMarca = [](const QVariant &m) { return m.isNull() || m.toDate() <= QDate(1900, 12, 31); };
    QSet<int> asientosDelTrimestre;
    for (const Linea &x : lineas) {
        const QDate f = x.l.dia_fecha;
        if (esIva(x.l) && f >= QDate(2021, 1, 1) && f <= cierre && !x.l.dia_fact.isEmpty() && x.l.dia_tiva != 5
            && x.l.dia_tiva != 6 && x.l.dia_tiva != 7 && (sinMarca(x.marca) || x.marca.toDate() == cierre))
            asientosDelTrimestre.insert(int(x.l.Dia_Asien));
    }
    // The zero date as "cero" (an engine may read it back as another day of 1899 or 1900).
    const auto fecha = [](const QDate &d) { return d <= QDate(1900, 12, 31) ? QStringLiteral("cero") : d.toString(Qt::ISODate); };
    QStringList esperadas;
    int cambian = 0, conCaja = 0, conMarca = 0;
    for (const Linea &x : lineas) {
        QVariant caja = x.caja;
        if (x.ejer == 2021 && esIva(x.l) && x.l.dia_lg != QLatin1String("S") && caja.toInt() == 0) {
            ModComImpConKex::LineaIva l = x.l;
            ModComImpConKex::DeterminaApartado(l);
            if (caja.isNull() || l.Dia_AptdoIVA != 0)
                caja = int(l.Dia_AptdoIVA);
        }
        const QDate f = x.l.dia_fecha;
        const bool pertenece = x.ejer == 2021 && f >= QDate(2021, 1, 1) && f <= cierre
                               && asientosDelTrimestre.contains(int(x.l.Dia_Asien));
        QVariant marca = x.marca;
        if (pertenece)
            marca = cierre;
        else if (!x.marca.isNull() && x.marca.toDate() == cierre)
            marca = kCero;
        const bool cambiaCaja = caja.isNull() != x.caja.isNull() || caja.toInt() != x.caja.toInt();
        const bool cambiaMarca = marca.isNull() != x.marca.isNull() || marca.toDate() != x.marca.toDate();
        cambian += cambiaCaja || cambiaMarca;
        conCaja += cambiaCaja;
        conMarca += cambiaMarca;
        esperadas << QStringLiteral("%1.%2 %3 %4")
                         .arg(qint64(x.l.Dia_Asien))
                         .arg(qint64(x.l.Dia_Lin))
                         .arg(caja.isNull() ? QStringLiteral("-") : QString::number(caja.toInt()),
                              marca.isNull() ? QStringLiteral("-") : fecha(marca.toDate()));
    }
    // The mix reaches lines of every kind.
    EXPECT_GT(conCaja, 200);
    EXPECT_GT(conMarca, 200);
    EXPECT_LT(cambian, lineas.size() - 100);

    const auto journal = [this, &fecha] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_lin, dia_aptdoiva, cierrei FROM diario ORDER BY dia_lin"), {},
                       diario(7));
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1.%2 %3 %4")
                     .arg(rs.campo(0).entero())
                     .arg(rs.campo(1).entero())
                     .arg(rs.campo(2).esNulo() ? QStringLiteral("-") : QString::number(rs.campo(2).entero()),
                          rs.campo(3).esNulo() ? QStringLiteral("-") : fecha(rs.campo(3).aVariant().toDate()));
        ModSQL::CierraRs(rs);
        return l;
    };
    {
        Guion g;
        EscriturasDiario escritas(diario(7));
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
        EXPECT_EQ(escritas.cuenta(), cambian);
    }
    const QStringList primera = journal();
    ASSERT_EQ(primera.size(), esperadas.size());
    int distintas = 0;
    for (qsizetype i = 0; i < primera.size(); ++i)
        if (primera.at(i) != esperadas.at(i) && ++distintas <= 10)
            ADD_FAILURE() << "línea " << i + 1 << ": " << primera.at(i).toStdString() << " en lugar de "
                          << esperadas.at(i).toStdString() << " (" << lineas.at(i).l.dia_cuent.toStdString() << ", ejercicio "
                          << lineas.at(i).ejer << ", caja " << lineas.at(i).caja.toString().toStdString() << ", marca "
                          << lineas.at(i).marca.toString().toStdString() << ")";
    EXPECT_EQ(distintas, 0);
    {
        Guion g;
        g.responde(1);   // "&Sí"
        EscriturasDiario escritas(diario(7));
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
        EXPECT_EQ(escritas.cuenta(), 0);
    }
    EXPECT_EQ(journal(), primera);
}

// The second quarter carries what the first left to compensate (|C46| + CN87 when
// not refunded); an accumulated second quarter reads the journal from 1 January and
// subtracts what the first quarter declared.
TEST_P(Genera303, CompensacionYTrimestreAcumulado)
{
    alta(7);
    alta(9);
    diarioTrimestre(7);
    linea(7, QStringLiteral("477"), 1, 21, 2000, 420, QDate(2021, 5, 10));
    fila303(9, 1, QStringLiteral("T"), {{QStringLiteral("c46"), -300.0}, {QStringLiteral("cn87"), 100.0},
                                         {QStringLiteral("comdev"), QStringLiteral("C")},
                                         {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    Guion g;
    ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(2021, 1, 1), 7, 9));
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
    // April and May lines only: 300 + 2000 at 21 %.
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("cbiva21")), 2300);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("cciva21")), 483);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("cbiva10")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("c2221")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("c21")), 483);
    EXPECT_DOUBLE_EQ(caja(9, 2, QStringLiteral("c41")), 400);
}

// Three quarters generated in turn, each carrying into box 110 the earlier box 87 and
// the earlier negative result: the second -1,050.00 (purchases of 5,000.00 at 21 %);
// the third +210.00 takes 210.00 of the 1,050.00 and leaves 840.00; the fourth takes
// what its result allows of the 840.00. The AEAT file's page 03 carries the same
// (110 at 289, 78 at 306, 87 at 323, 69 at 357, 71 at 391).
TEST_P(Genera303, LasCuotasPendientesSeAplicanHastaElResultadoYSeArrastran)
{
    struct Cuarto {
        int emp;
        const char *cuenta;
        double base, cuota;
        double c78, c87, c46;
    };
    const Cuarto cuartos[] = {
        {7, "477", 2000, 420, 420, 420, 0},       // +420.00: 420.00 applied, 420.00 left
        {8, "477", 5000, 1050, 840, 0, 210},      // +1,050.00: all 840.00 applied, 210.00 to pay
        {9, "472", 1000, 210, 0, 840, -210},      // -210.00: nothing applied, 840.00 left
    };
    for (const Cuarto &c : cuartos) {
        cadenaDeCuotasPendientes(c.emp, c.cuenta, c.base, c.cuota);
    }
    Guion g;
    for (int per : {2, 3, 4})
        ASSERT_TRUE(genera(per, QStringLiteral("T"), QDate(), 7, 9)) << per;
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();

    Gen303::DatosTrama303 d;
    d.tipoDeclaracion = QStringLiteral("C");
    d.mensu = QStringLiteral("T");
    const auto importe = [](double v) {
        const qint64 centimos = qRound64(std::abs(v) * 100);
        const QString n = QString::number(centimos).rightJustified(v < 0 ? 16 : 17, QLatin1Char('0'));
        return v < 0 ? QStringLiteral("N") + n : n;
    };
    const auto pagina = [&](int emp, int per, double c110, double c78, double c87, double c69) {
        SCOPED_TRACE(QStringLiteral("empresa %1, %2T").arg(emp).arg(per).toStdString());
        EXPECT_NEAR(caja(emp, per, QStringLiteral("c41")), c110, 1e-9);
        EXPECT_NEAR(caja(emp, per, QStringLiteral("CN78")), c78, 1e-9);
        EXPECT_NEAR(caja(emp, per, QStringLiteral("CN87")), c87, 1e-9);
        EXPECT_NEAR(caja(emp, per, QStringLiteral("c46")), c69, 1e-9);
        EXPECT_NEAR(caja(emp, per, QStringLiteral("ingre")), c69, 1e-9);
        d.periodo = QStringLiteral("%1T").arg(per);
        d.periodoEjecucion = per;
        const QString p = Gen303::Pagina03(carga(emp, per, QStringLiteral("T")), d);
        EXPECT_EQ(p.mid(288, 17), importe(c110));
        EXPECT_EQ(p.mid(305, 17), importe(c78));
        EXPECT_EQ(p.mid(322, 17), importe(c87));
        EXPECT_EQ(p.mid(356, 17), importe(c69));
        EXPECT_EQ(p.mid(390, 17), importe(c69));
    };
    for (const Cuarto &c : cuartos) {
        pagina(c.emp, 2, 0, 0, 0, -1050);
        pagina(c.emp, 3, 1050, 210, 840, 0);
        pagina(c.emp, 4, 840, c.c78, c.c87, c.c46);
    }
}

// The same three chains over the whole year, then their 390: the quotas the fourth
// quarter leaves pending come from the year's own negative 2T (no quotas from 2020), so
// box 85 is 0 and box 662 holds the fourth quarter's 87. Company 7: 84 = -1,050 + 210 +
// 420 = -420.00, 662 = 420.00; company 8: 84 = 210.00 = 95, 662 = 0; company 9: 84 =
// -1,050.00, 97 = 210.00, 662 = 840.00. Each 86 = 95 - 96 - 97 - 98 - 662.
TEST_P(Genera303, LaCadenaDeCuotasPendientesCuadraEnEl390)
{
    const struct {
        int emp;
        const char *cuenta;
        double base, cuota;
        double c86, c95, c97, c662;
    } cadenas[] = {
        {7, "477", 2000, 420, -420, 0, 0, 420},
        {8, "477", 5000, 1050, 210, 210, 0, 0},
        {9, "472", 1000, 210, -1050, 0, 210, 840},
    };
    for (const auto &c : cadenas) {
        cadenaDeCuotasPendientes(c.emp, c.cuenta, c.base, c.cuota);
    }
    Guion g;
    for (int per : {1, 2, 3, 4})
        ASSERT_TRUE(genera(per, QStringLiteral("T"), QDate(), 7, 9)) << per;
    QString informe;
    capturaResultado(&informe);
    PeticionGeneracion p;
    p.desdeEmpresa = 7;
    p.hastaEmpresa = 9;
    p.mensu = QStringLiteral("A");
    p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' AND emp_cod BETWEEN 7 AND 9 ORDER BY emp_cod");
    ASSERT_TRUE(Gen390::GeneraModelo390(p));
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
    const auto del390 = [&](int emp, const char *col) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod390 WHERE emp = ? AND ano = 2021").arg(QLatin1String(col)),
                       ModSQL::Parametros{emp}, modelos());
        return rs.Eof() ? NAN : QvaRCom::NuloACero(rs.campo(0)).aNumero();
    };
    QStringList bloques = informe.split(QStringLiteral("Empresa: "));
    for (const auto &c : cadenas) {
        SCOPED_TRACE(c.emp);
        EXPECT_NEAR(del390(c.emp, "c85"), 0, 1e-9);
        EXPECT_NEAR(del390(c.emp, "c86"), c.c86, 1e-9);
        EXPECT_NEAR(del390(c.emp, "c95"), c.c95, 1e-9);
        EXPECT_NEAR(del390(c.emp, "c97"), c.c97, 1e-9);
        EXPECT_NEAR(del390(c.emp, "c555"), c.c662, 1e-9);
        const QStringList suyo = bloques.filter(QRegularExpression(QStringLiteral("^%1\\r\\n").arg(c.emp)));
        ASSERT_EQ(suyo.size(), 1) << informe.toStdString();
        EXPECT_TRUE(suyo.first().contains(QStringLiteral("[casilla 86 = casillas (95-96-97-98-662)] CORRECTA.")))
            << suyo.first().toStdString();
    }
}

// Box 61 by halves of 2021: up to June it holds the not subject (code 21) and the
// reverse-charge deliveries (code 211) together, the record keeping them apart too;
// from July boxes 120 and 122 hold them and box 61 is zero. In an accumulated third
// quarter, what a first quarter kept in box 61 without the split is taken from 120.
TEST_P(Genera303, LaCasilla61SeRepartePorSemestres)
{
    for (int emp : {7, 8}) {
        alta(emp);
        linea(emp, QStringLiteral("477"), 21, 0, 70, 0, QDate(2021, 2, 10));
        linea(emp, QStringLiteral("477"), 21, 0, 80, 0, QDate(2021, 5, 10));
        linea(emp, QStringLiteral("477"), 211, 0, 120, 0, QDate(2021, 5, 11));
        linea(emp, QStringLiteral("477"), 21, 0, 50, 0, QDate(2021, 8, 10));
        linea(emp, QStringLiteral("477"), 211, 0, 30, 0, QDate(2021, 8, 11));
        // A first quarter kept before the split existed.
        fila303(emp, 1, QStringLiteral("T"), {{QStringLiteral("c44"), 70.0}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    }
    Guion g;
    ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), 7, 8));
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("c44")), 200);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("c120")), 80);
    EXPECT_DOUBLE_EQ(caja(7, 2, QStringLiteral("c122")), 120);
    ASSERT_TRUE(genera(3, QStringLiteral("T"), QDate(), 7, 7));
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("c44")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("c120")), 50);
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("c122")), 30);
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("c123")), 0);
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("c124")), 0);
    // Accumulated from 1 January: 200 and 150 of the year less 80 and 120 of the second
    // quarter leave 120 and 30; the 70 the first quarter kept unsplit go from 120.
    ASSERT_TRUE(genera(3, QStringLiteral("T"), QDate(2021, 1, 1), 8, 8));
    EXPECT_DOUBLE_EQ(caja(8, 3, QStringLiteral("c44")), 0);
    EXPECT_DOUBLE_EQ(caja(8, 3, QStringLiteral("c120")), 50);
    EXPECT_DOUBLE_EQ(caja(8, 3, QStringLiteral("c122")), 30);
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
}

// A locked return is skipped with its line; "No" ends the run leaving the stored
// return; "&Cancelar" stops it half-way: the companies already generated stay.
TEST_P(Genera303, BloqueadaNoYCancelar)
{
    for (int emp : {1, 2, 3, 4})
        alta(emp);
    for (int emp : {1, 2, 3, 4})
        linea(emp, QStringLiteral("477"), 1, 21, 100.0 * emp, 21.0 * emp);
    fila303(2, 1, QStringLiteral("T"), {{QStringLiteral("bloqueo"), QStringLiteral("S")}, {QStringLiteral("ingre"), 5.0}});
    fila303(3, 1, QStringLiteral("T"), {{QStringLiteral("ingre"), 7.0}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    {
        Guion g;
        g.responde(2);   // "&No" at company 3
        EXPECT_TRUE(genera(1, QStringLiteral("T")));
    }
    EXPECT_EQ(empresas303(), (QStringList{QStringLiteral("1/1TG"), QStringLiteral("2/1TG"), QStringLiteral("3/1TG")}));
    EXPECT_DOUBLE_EQ(caja(2, 1, QStringLiteral("ingre")), 5);
    EXPECT_DOUBLE_EQ(caja(3, 1, QStringLiteral("ingre")), 7);
    EXPECT_DOUBLE_EQ(caja(1, 1, QStringLiteral("ingre")), 21);
    const QString lineas = incidencias().join(QLatin1Char('\n'));
    EXPECT_TRUE(lineas.contains(QStringLiteral("     2       La empresa esta bloqueada no se ha generado el modelo")));

    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303 WHERE emp = 1"), modelos());
    Guion g;
    g.responde(3);   // "&Cancelar" at company 3
    EXPECT_FALSE(genera(1, QStringLiteral("T")));
    EXPECT_EQ(empresas303(), (QStringList{QStringLiteral("1/1TG"), QStringLiteral("2/1TG"), QStringLiteral("3/1TG")}));
    EXPECT_DOUBLE_EQ(caja(3, 1, QStringLiteral("ingre")), 7);
}

// A company without its journal catalog, or whose VAT summary cannot be read, is not
// saved as a return of zeros: the incident file says so, and the run goes on.
TEST_P(Genera303, SinDiarioNoSeGrabaUnModeloACeros)
{
    alta(1, QStringLiteral("T"), {{QStringLiteral("sinDiario"), true}});
    alta(2);
    linea(2, QStringLiteral("477"), 1, 21, 100, 21);
    Guion g;
    EXPECT_TRUE(genera(1, QStringLiteral("T")));
    EXPECT_EQ(empresas303(), QStringList{QStringLiteral("2/1TG")});
    EXPECT_TRUE(incidencias().join(QLatin1Char('\n')).contains(
        QStringLiteral("     1       No existe la base de datos de la empresa, no se ha generado el modelo")));
}

// Cash criterion: the journal line of an instalment accrued in the quarter takes the
// closing date, with its instalment; one accrued after the quarter leaves both unmarked.
TEST_P(Genera303, LasLineasDeLosVencimientosDelTrimestreSeMarcan)
{
    struct Caso {
        const char *nombre;
        const char *cartera;
        QDate vence;
        QDate marca;
    };
    // Collections (C) and payments (P) alike; another portfolio is not the cash criterion's.
    const QList<Caso> casos{{"dentro del trimestre", "C", QDate(2021, 2, 20), QDate(2021, 3, 31)},
                            {"después del trimestre", "C", QDate(2021, 5, 20), kCero},
                            {"pago dentro del trimestre", "P", QDate(2021, 2, 20), QDate(2021, 3, 31)},
                            {"pago después del trimestre", "P", QDate(2021, 5, 20), kCero},
                            {"otra cartera", "X", QDate(2021, 2, 20), kCero}};
    int emp = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++emp;
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
        InsertaFila(diario(emp), QStringLiteral("vencim"),
                    {{QStringLiteral("ven_num"), 50}, {QStringLiteral("ven_plazo"), 1}, {QStringLiteral("ven_carte"), QLatin1String(c.cartera)},
                     {QStringLiteral("ven_eje"), 2021}, {QStringLiteral("ven_cricp"), QStringLiteral("Z")},
                     {QStringLiteral("ven_fecmax"), c.vence}});
        InsertaFila(diario(emp), QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 30}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), QDate(2021, 1, 10)}, {QStringLiteral("dia_cuent"), QStringLiteral("43000001")},
                     {QStringLiteral("dia_cricp"), QStringLiteral("Z")}, {QStringLiteral("dia_numven"), 50},
                     {QStringLiteral("dia_plazoven"), 1}, {QStringLiteral("dia_tipoven"), QLatin1String(c.cartera)},
                     {QStringLiteral("dia_ejerven"), 2021}});
        // A payment's lines are marked when the invoice has its input-VAT line (entry 4's).
        ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_ven = 50 WHERE dia_asien = 4"), diario(emp));
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), emp, emp));
        EXPECT_EQ(marcas(emp).value(30), c.marca);
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ven_feccontrol FROM vencim WHERE ven_num = 50"), {}, diario(emp));
        ASSERT_FALSE(rs.Eof());
        const QDate control = QvaRCom::NuloAFecha(rs.campo(0));
        EXPECT_EQ(control.isValid() && control.year() > 1900 ? control : kCero, c.marca);
        EXPECT_EQ(marcas(emp).value(1), QDate(2021, 3, 31));
    }
}

// A cash-criterion instalment takes a return's closing mark only when that return
// declares its VAT. A company without the VAT books (Kex's, or the accounting
// program's without them) declares the instalments settled in
// the period: the one of February (its first quarter not generated yet) stays unmarked
// by the second quarter and is declared and marked by the first when it is generated;
// deleting the second gives back what it marked. A company that keeps the books
// declares what the closing marks, from 1 January. Accrued part of each instalment:
// base 500, quota 105 of the invoice's 1,000 / 210.
TEST_P(Genera303, SoloLlevaLaMarcaDeCajaLoQueDeclaraElModelo)
{
    struct Caso {
        const char *apli;
        const char *libros;
        double cuotaSegundo;   // box of the accrued cash-criterion quota at 21 %, second quarter
        QDate marcaFebrero;    // closing mark of February's instalment after the second quarter
    };
    const QDate t1(2021, 3, 31), t2(2021, 6, 30);
    const QList<Caso> casos{{"O", "N", 105, kCero}, {"C", "N", 105, kCero}, {"C", "S", 210, t2}};
    int emp = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.apli) + c.libros);
        empieza(QLatin1String(c.apli));
        ++emp;
        alta(emp, QStringLiteral("T"), {{QStringLiteral("emp_m340"), QLatin1String(c.libros)}});
        asiento_ = 0;
        const QString conn = diario(emp);
        linea(emp, QStringLiteral("477"), 22, 21, 1000, 210, QDate(2021, 2, 1),
              {{QStringLiteral("dia_cricp"), QStringLiteral("Z")}, {QStringLiteral("dia_ven"), 50}});
        for (int plazo : {1, 2}) {
            const QDate cobro = plazo == 1 ? QDate(2021, 2, 20) : QDate(2021, 5, 20);
            InsertaFila(conn, QStringLiteral("vencim"),
                        {{QStringLiteral("ven_num"), 50}, {QStringLiteral("ven_plazo"), plazo}, {QStringLiteral("ven_carte"), QStringLiteral("C")},
                         {QStringLiteral("ven_eje"), 2021}, {QStringLiteral("ven_cricp"), QStringLiteral("Z")},
                         {QStringLiteral("ven_fecliq"), cobro}, {QStringLiteral("ven_fecmax"), QDate(2022, 12, 31)},
                         {QStringLiteral("ven_feccontrol"), kCero}});
            InsertaFila(conn, QStringLiteral("vencimdes"),
                        {{QStringLiteral("des_num"), 50}, {QStringLiteral("des_plazo"), plazo}, {QStringLiteral("des_carte"), QStringLiteral("C")},
                         {QStringLiteral("des_basei"), 500}, {QStringLiteral("des_cuotai"), 105}});
            // The collection's entry (30 for February, 31 for May).
            InsertaFila(conn, QStringLiteral("diario"),
                        {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 29 + plazo}, {QStringLiteral("dia_lin"), 1},
                         {QStringLiteral("dia_fecha"), cobro}, {QStringLiteral("dia_cuent"), QStringLiteral("43000001")},
                         {QStringLiteral("dia_cricp"), QStringLiteral("Z")}, {QStringLiteral("dia_numven"), 50},
                         {QStringLiteral("dia_plazoven"), plazo}, {QStringLiteral("dia_tipoven"), QStringLiteral("C")},
                         {QStringLiteral("dia_ejerven"), 2021}});
        }
        // Each instalment's control date and settlement date.
        const auto plazos = [&] {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT ven_feccontrol, ven_fecliq FROM vencim ORDER BY ven_plazo"), {}, conn);
            QList<QPair<QDate, QDate>> r;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QDate control = QvaRCom::NuloAFecha(rs.campo(0));
                r.append({control.isValid() && control.year() > 1900 ? control : kCero, QvaRCom::NuloAFecha(rs.campo(1))});
            }
            return r;
        };
        const auto antes = plazos();
        const auto borraSegundo = [&] {
            PeticionBorrado b;
            b.modelo = QStringLiteral("303");
            b.desdeEmpresa = b.hastaEmpresa = emp;
            b.preguntar = true;
            b.periodo = 2;
            b.desdePeriodo = true;
            b.fechaCierre = t2;
            b.mensu = QStringLiteral("T");
            b.desdePrincipal = true;
            Guion g;
            g.responde(ComunI::vbYes);
            EXPECT_TRUE(ComunMod::Borra(b).hecho);
        };
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            {
                Guion g;
                ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), emp, emp));
            }
            // Generated again over its stored return, the quarter declares and marks the same.
            for (int otra = 0; otra < 2; ++otra) {
                SCOPED_TRACE(otra);
                EXPECT_DOUBLE_EQ(caja(emp, 2, QStringLiteral("cciva21cc")), c.cuotaSegundo);
                EXPECT_EQ(plazos().value(0).first, c.marcaFebrero);
                EXPECT_EQ(plazos().value(1).first, t2);
                EXPECT_EQ(marcas(emp).value(30), c.marcaFebrero);
                EXPECT_EQ(marcas(emp).value(31), t2);
                if (otra == 0) {
                    Guion g;
                    g.responde(1);   // "&Sí"
                    ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), emp, emp));
                }
            }
            // Deleting the return gives back the instalments and lines as they were.
            borraSegundo();
            EXPECT_EQ(plazos(), antes);
            EXPECT_EQ(marcas(emp).value(30), kCero);
            EXPECT_EQ(marcas(emp).value(31), kCero);
        }
        // Generated now, the first quarter declares and marks February's instalment.
        {
            Guion g;
            ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), emp, emp));
        }
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cciva21cc")), 105);
        EXPECT_EQ(plazos().value(0).first, t1);
        EXPECT_EQ(marcas(emp).value(30), t1);
        EXPECT_EQ(plazos().value(1).first, kCero);
    }
}

// A company that fails while it is generated again is left exactly as it was (its
// stored return, its history, its prorrata lines and its journal's marks), the
// failure goes to the incident file and the run goes on with the next company.
TEST_P(Genera303, UnaEmpresaQueFallaQuedaComoEstabaYLaEjecucionSigue)
{
    for (const int emp : {7, 9, 11}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
        prorrata(emp, QStringLiteral("A"), 1, {{QStringLiteral("prot02"), QStringLiteral("471")}});
    }
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T")));
    }
    for (const int emp : {7, 9, 11}) {
        asiento_ = 8;
        linea(emp, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 20));   // entry 9 of each
    }
    const QStringList antes = foto(9);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE vencimdes"), diario(9));
    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    EXPECT_TRUE(genera(1, QStringLiteral("T")));
    // The journal's missing table is the accounting program's: said in the program's words.
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra la tabla qvcon9.vencimdes en la base de datos.")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(foto(9), antes);
    EXPECT_DOUBLE_EQ(caja(9, 1, QStringLiteral("cbiva21")), 1000);
    EXPECT_EQ(marcas(9).value(9), kCero);
    for (const int emp : {7, 11}) {
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), 1100) << emp;
        EXPECT_EQ(marcas(emp).value(9), QDate(2021, 3, 31)) << emp;
    }
    const QString avisos = incidencias().join(QLatin1Char('\n'));
    EXPECT_TRUE(avisos.contains(QStringLiteral("9       Error al generar el modelo, la empresa queda como estaba"))) << avisos.toStdString();
    EXPECT_FALSE(avisos.contains(QStringLiteral("11       Error"))) << avisos.toStdString();
    // The typed prorrata lines outlive the regeneration of each company.
    EXPECT_EQ(filas(QStringLiteral("prorra303")), 3);
}

// Journals in the accounting program's own shape (none of the columns the upgrade
// adds), three companies in one run, their catalogs side by side in its transactions:
// each journal upgraded in its own company's, every company generated from its sale of
// 1000 at 21 % (210 to pay), no SQL-error window and no failure in the incident file.
TEST_P(Genera303, DiariosSinActualizarDeVariasEmpresas)
{
    for (const int emp : {7, 9, 11}) {
        alta(emp, QStringLiteral("T"), {{QStringLiteral("sinDiario"), true}});
        EsquemaHermanos::CreaDiario(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), emp);
        InsertaFila(diario(emp), QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), QDate(2021, 2, 15)}, {QStringLiteral("dia_cuent"), QStringLiteral("47700021")},
                     {QStringLiteral("dia_fact"), QStringLiteral("F-1")}, {QStringLiteral("dia_lg"), QStringLiteral("N")},
                     {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_basei"), 1000.0}, {QStringLiteral("dia_iva"), 21.0},
                     {QStringLiteral("dia_debe"), 0.0}, {QStringLiteral("dia_haber"), 210.0}, {QStringLiteral("dia_imprec"), 0.0},
                     {QStringLiteral("dia_binver"), QStringLiteral("N")}, {QStringLiteral("dia_tiva"), 1}});
    }
    Guion g;
    ASSERT_TRUE(genera(1, QStringLiteral("T")));
    EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
    for (const int emp : {7, 9, 11}) {
        SCOPED_TRACE(emp);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), 1000);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cciva21")), 210);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("ingre")), 210);
        EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("diario"), QStringLiteral("dia_tipofac"), diario(emp)));
    }
    const QString avisos = incidencias().join(QLatin1Char('\n'));
    EXPECT_FALSE(avisos.contains(QStringLiteral("Error al generar"))) << avisos.toStdString();
}

// A company whose VAT summary cannot be made, generated again over new lines of its
// journal: nothing of it changes (no closing mark on the new line, its stored return
// and history kept, its generation not counted), the failure goes to the incident file
// and the next company of the run is generated.
TEST_P(Genera303, SinResumenDeIvaLaEmpresaQuedaComoEstaba)
{
    for (const int emp : {7, 9}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
    }
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T")));
    }
    for (const int emp : {7, 9}) {
        asiento_ = 8;
        linea(emp, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 20));   // entry 9 of each
    }
    const QStringList antes = foto(7);
    const int generaciones = vecesGenerado(7);
    ASSERT_GT(generaciones, 0);
    // The company's registry of procedures takes no text: the summary's procedure is not created.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS procedimientos"), diario(7));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE procedimientos (nombre VARCHAR(128) NOT NULL PRIMARY KEY)"), diario(7));
    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    genera(1, QStringLiteral("T"));
    EXPECT_EQ(foto(7), antes);
    EXPECT_EQ(marcas(7).value(9), kCero);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21")), 1000);
    EXPECT_EQ(vecesGenerado(7), generaciones);
    const QStringList lista = incidencias();
    const QStringList fallo = lista.filter(QStringLiteral("No se ha podido crear el procedimiento del resumen de IVA"));
    ASSERT_EQ(fallo.size(), 1) << lista.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fallo.value(0).trimmed().startsWith(QStringLiteral("7 "))) << lista.join(QLatin1Char('\n')).toStdString();
    // The next company: its new line in the return and marked.
    EXPECT_DOUBLE_EQ(caja(9, 1, QStringLiteral("cbiva21")), 1100);
    EXPECT_EQ(marcas(9).value(9), QDate(2021, 3, 31));
}

// A monthly company generated again for March while its February is no longer filed
// online (reopened since): the run refuses it, and the March return, its history and
// the marks of its journal stay as they were (the return from March on is not deleted),
// its generation not counted; one incident line, one message for the run; the next
// company of the run, whose February is filed, is generated again.
TEST_P(Genera303, RegenerarConElMesAnteriorNoTelematicoConservaElModelo)
{
    for (const int emp : {7, 9}) {
        alta(emp, QStringLiteral("M"));
        fila303(emp, 1, QStringLiteral("M"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("fecper"), QDate(2021, 1, 31)}});
        asiento_ = 0;
        linea(emp, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 2, 15));   // entry 1: February
        linea(emp, QStringLiteral("477"), 1, 21, 500, 105, QDate(2021, 3, 10));    // entry 2: March
    }
    {
        Guion g;
        ASSERT_TRUE(genera(2, QStringLiteral("M")));
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'T' WHERE per = 2"), modelos());
        ASSERT_TRUE(genera(3, QStringLiteral("M")));
    }
    ASSERT_EQ(empresas303(), (QStringList{QStringLiteral("7/1MT"), QStringLiteral("7/2MT"), QStringLiteral("7/3MG"),
                                          QStringLiteral("9/1MT"), QStringLiteral("9/2MT"), QStringLiteral("9/3MG")}));
    ASSERT_EQ(marcas(7).value(2), QDate(2021, 3, 31));
    // Company 7's February is reopened; both companies get a new March line (entry 3).
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'G' WHERE emp = 7 AND per = 2"), modelos());
    for (const int emp : {7, 9}) {
        asiento_ = 2;
        linea(emp, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 20));
    }
    const QStringList antes = foto(7);
    const int generaciones = vecesGenerado(7);
    ASSERT_GT(generaciones, 0);

    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    EXPECT_TRUE(genera(3, QStringLiteral("M")));
    EXPECT_EQ(foto(7), antes);
    EXPECT_DOUBLE_EQ(caja(7, 3, QStringLiteral("cbiva21"), QStringLiteral("M")), 500);
    EXPECT_EQ(marcas(7).value(2), QDate(2021, 3, 31));
    EXPECT_EQ(marcas(7).value(3), kCero);
    // Not counted as a generation, and nothing left held: another workstation writes the return at once.
    EXPECT_EQ(vecesGenerado(7), generaciones);
    OtroPuesto otro(modelos());
    EXPECT_TRUE(otro.ejecuta(QStringLiteral("UPDATE mod303 SET csv = 'X1' WHERE emp = ? AND per = 3"), {7}))
        << otro.error().toStdString();
    const QStringList lista = incidencias();
    const QStringList rechazo = lista.filter(QStringLiteral("El estado del modelo 303 del mes anterior NO es Telemático"));
    ASSERT_EQ(rechazo.size(), 1) << lista.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rechazo.value(0).trimmed().startsWith(QStringLiteral("7 "))) << lista.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mostrado(g).filter(QStringLiteral("NO es Telemático en 1 empresa")).size(), 1)
        << mostrado(g).join(QLatin1Char('|')).toStdString();
    // The next company: March again with its new line (500 + 100), the line marked.
    EXPECT_DOUBLE_EQ(caja(9, 3, QStringLiteral("cbiva21"), QStringLiteral("M")), 600);
    EXPECT_EQ(marcas(9).value(3), QDate(2021, 3, 31));
}

// A company's count of generations goes from the one read to the next, and stays its first
// write: generated again, on PostgreSQL in the statement of the old return's deletion and
// its history row, no write of the count on its own; a first generation, whose first
// writes are the journal's marks, and SQLite, ahead of every other write. When another
// workstation raised or inserted the count after this one read it, this one is refused:
// the company keeps its return, history and marks as they were, and is named in the
// incident file.
TEST_P(Genera303, LaCuentaDeGeneracionesVaConElBorradoDelModeloAnterior)
{
    const bool pg = GetParam() == Motor::PostgreSQL;
    struct Caso {
        int emp;
        bool regenera;
        const char *otroPuesto;   // what the other workstation does after this one's read
        int veces;                // the count after the run
    };
    const Caso casos[] = {
        {11, false, nullptr, 1},
        {12, true, nullptr, 2},
        {13, true, "UPDATE genmod SET veces = veces + 1 WHERE modelo = '303' AND emp = ?", 2},
        {14, false, "INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) VALUES ('303', 2021, ?, ?, 1, 'OTRO', 1, 'T')", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.emp);
        alta(c.emp);
        asiento_ = 0;
        diarioTrimestre(c.emp);
        if (c.regenera) {
            Guion g;
            ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), c.emp, c.emp));
            linea(c.emp, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 3, 20));
        }
        const QStringList antes = foto(c.emp);
        Guion g;
        if (c.regenera)
            g.responde(1);   // "&Sí"
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
        // The company's turn: its count read, its transaction not begun.
        bool enEmpresa = false;
        g.alProgreso = [&](const QString &texto) {
            if (texto != QStringLiteral("Generando 303 empresa: %1").arg(c.emp))
                return;
            enEmpresa = true;
            if (!c.otroPuesto)
                return;
            const QVariantList valores = c.regenera ? QVariantList{c.emp} : QVariantList{Mmain::Valores().Apli, c.emp};
            EXPECT_TRUE(otro.ejecuta(QString::fromLatin1(c.otroPuesto), valores)) << otro.error().toStdString();
        };
        // Statement by statement from then on: the count's own writes, those with a history
        // row, and where the company's first write that is not the count went.
        int cuentaSola = 0, cuentaConHistoria = 0, n = 0, primeraCuenta = -1, primeraOtra = -1;
        const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
            if (!enEmpresa)
                return;
            ++n;
            const bool cuenta = e.sql.contains(QStringLiteral("INSERT INTO genmod")) || e.sql.contains(QStringLiteral("UPDATE genmod"));
            const bool escribe = e.sql.contains(QStringLiteral("INSERT INTO")) || e.sql.contains(QStringLiteral("UPDATE "))
                              || e.sql.contains(QStringLiteral("DELETE FROM"));
            if (cuenta) {
                const bool conHistoria = e.sql.contains(QStringLiteral("INSERT INTO histmod"));
                cuentaConHistoria += conHistoria;
                cuentaSola += !conHistoria;
                if (primeraCuenta < 0)
                    primeraCuenta = n;
            } else if (escribe && primeraOtra < 0) {
                primeraOtra = n;
            }
        });
        EXPECT_TRUE(genera(1, QStringLiteral("T"), QDate(), c.emp, c.emp));
        ModSQL::ObservaSentencias(anterior);
        g.alProgreso = nullptr;
        const bool conBorrado = pg && c.regenera;
        EXPECT_EQ(cuentaConHistoria, conBorrado ? 1 : 0);
        // SQLite refused on a raise: the raise finds no row, then the insert is refused.
        EXPECT_EQ(cuentaSola, conBorrado ? 0 : !pg && c.regenera && c.otroPuesto ? 2 : 1);
        EXPECT_GT(primeraCuenta, 0);
        if (primeraOtra > 0) {
            EXPECT_LE(primeraCuenta, primeraOtra);
        }
        EXPECT_EQ(vecesGenerado(c.emp), c.veces);
        const QStringList lista = incidencias();
        if (c.otroPuesto) {
            EXPECT_EQ(foto(c.emp), antes);
            const QStringList suya = lista.filter(QRegularExpression(QStringLiteral("^\\s*%1\\b").arg(c.emp)));
            EXPECT_EQ(suya.size(), 1) << lista.join(QLatin1Char('\n')).toStdString();
        } else {
            // The quarter's sales at 21 %: 1000, and 100 more added before it was generated again;
            // the history GEN, or BOR and GEN after the first GEN.
            EXPECT_DOUBLE_EQ(caja(c.emp, 1, QStringLiteral("cbiva21")), c.regenera ? 1100 : 1000);
            QStringList h;
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT acc FROM histmod WHERE modelo = '303' AND emp = ? ORDER BY acc"),
                           ModSQL::Parametros{c.emp}, modelos());
            for (; !rs.Eof(); rs.MoveNext())
                h << rs.campo(0).aTexto();
            EXPECT_EQ(h, c.regenera ? (QStringList{QStringLiteral("BOR"), QStringLiteral("GEN"), QStringLiteral("GEN")})
                                    : QStringList{QStringLiteral("GEN")});
            EXPECT_EQ(marcas(c.emp).value(1), QDate(2021, 3, 31));
        }
        EXPECT_EQ(g.errores(), 0);
    }
}

// A company whose journal catalog is not on the server, its return of the quarter
// stored (typed by hand), generated again: the return and its history stay, one
// incident line; the next company of the run is generated.
TEST_P(Genera303, RegenerarSinBaseDeDatosConservaElModelo)
{
    alta(1, QStringLiteral("T"), {{QStringLiteral("sinDiario"), true}});
    fila303(1, 1, QStringLiteral("T"), {{QStringLiteral("ingre"), 350.0}, {QStringLiteral("c46"), 350.0},
                                         {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    inserta(QStringLiteral("histmod"), {{QStringLiteral("modelo"), QStringLiteral("303")}, {QStringLiteral("emp"), 1},
                                        {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                                        {QStringLiteral("per"), 1}, {QStringLiteral("acc"), QStringLiteral("MOD")},
                                        {QStringLiteral("fecha"), QDateTime(QDate(2021, 4, 2), QTime(10, 0))}});
    alta(2);
    linea(2, QStringLiteral("477"), 1, 21, 100, 21);
    const QStringList antes = foto(1, false);
    ASSERT_EQ(antes.size(), 2);
    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    EXPECT_TRUE(genera(1, QStringLiteral("T")));
    EXPECT_EQ(foto(1, false), antes);
    EXPECT_DOUBLE_EQ(caja(1, 1, QStringLiteral("ingre")), 350);
    const QStringList lista = incidencias();
    const QStringList rechazo = lista.filter(QStringLiteral("No existe la base de datos de la empresa"));
    ASSERT_EQ(rechazo.size(), 1) << lista.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rechazo.value(0).trimmed().startsWith(QStringLiteral("1 "))) << lista.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(caja(2, 1, QStringLiteral("cbiva21")), 100);
}

// A complementary return: the stored amount goes to box 70 and the filed original is
// kept whole in the table of replaced returns; one that does not exceed it is refused.
TEST_P(Genera303, ComplementariaConservaLaOriginalPresentada)
{
    alta(7);
    linea(7, QStringLiteral("477"), 1, 21, 2000, 420);
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("ingre"), 300.0}, {QStringLiteral("c46"), 300.0},
                                         {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("csv"), QStringLiteral("ABC123")},
                                         {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    Guion g;
    EXPECT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7, true));
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c46")), 420);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("c47")), 300);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("ingre")), 120);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ingre, list, csv FROM mod303ori WHERE emp = 7 AND per = 1 AND mensu = 'T'"), {},
                   modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.campo(0).aNumero(), 300);
    EXPECT_EQ(rs.campo(1).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(rs.campo(2).aTexto(), QStringLiteral("ABC123"));

    // A stored amount of 500 is more than the journal's 420: refused, the return stays.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET ingre = 500"), modelos());
    g.limpia();
    EXPECT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7, true));
    EXPECT_TRUE(incidencias().join(QLatin1Char('\n')).contains(
        QStringLiteral("La declaración complementaria no puede ser inferior a la declaración original")));
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("ingre")), 500);
}

// A refused complementary leaves the company as it was, though the journal has new
// lines since the original: no closing mark on them, the original's activity lines
// (Kex, by quarters) not rebuilt, its return and history untouched; one incident line
// and no message inside the run; the next company of the run is generated.
TEST_P(Genera303, ComplementariaRechazadaNoDejaMarcas)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        SCOPED_TRACE(apli.toStdString());
        empieza(apli);
        const bool kex = apli == QLatin1String("O");
        const int emp = kex ? 20 : 7, otra = emp + 2;
        asiento_ = 0;
        if (kex) {
            // An agricultural activity: the quarter's sales make its activity line.
            alta(emp, QStringLiteral("T"), {{QStringLiteral("ram_rgd"), 3}, {QStringLiteral("ram_tip"), 2}});
            for (const int ejercicio : {2020, 2021})
                hermano(QStringLiteral("comun"), QStringLiteral("agriva"),
                        {{QStringLiteral("ejer"), ejercicio}, {QStringLiteral("cod"), 1}, {QStringLiteral("iva"), 0.10},
                         {QStringLiteral("trimestre"), 2.0}, {QStringLiteral("nom"), QStringLiteral("CEREALES")}});
            InsertaFila(diario(emp), QStringLiteral("mayor"), {{QStringLiteral("may_cuenta"), QStringLiteral("10100001")},
                                                             {QStringLiteral("may_claiva"), QStringLiteral("1")}});
        } else {
            alta(emp);
        }
        const auto venta = [&](double base, const QDate &fecha) {
            if (kex)
                linea(emp, QStringLiteral("477"), 1, 0, base, base / 10, fecha,
                      {{QStringLiteral("dia_ctacv"), QStringLiteral("10100001")}, {QStringLiteral("dia_intra"), QString()}});
            else
                linea(emp, QStringLiteral("477"), 1, 21, base, base * 0.21, fecha);
        };
        venta(2000, QDate(2021, 5, 20));
        {
            Guion g;
            ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), emp, emp));
        }
        // Filed, with a result the journal no longer reaches; then more sales of the quarter.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET ingre = 5000, list = 'T' WHERE emp = ?"), ModSQL::Parametros{emp}, modelos());
        if (kex) {
            ASSERT_EQ(filas(QStringLiteral("act303")), 1);
        }
        venta(1000, QDate(2021, 6, 10));
        const int nueva = asiento_;
        QStringList antes = foto(emp);
        Recordset act;
        ModSQL::AbreRs(act, QStringLiteral("SELECT * FROM act303 WHERE emp = ? ORDER BY per, tipact, lin"), ModSQL::Parametros{emp}, modelos());
        QStringList lineas;
        for (; !act.Eof(); act.MoveNext())
            for (int i = 0; i < act.numCampos(); ++i)
                lineas << act.campo(i).aTexto();
        ModSQL::CierraRs(act);

        const int generaciones = vecesGenerado(emp);
        ASSERT_GT(generaciones, 0);

        // The same run holds another company whose complementary is generated.
        alta(otra);
        asiento_ = 100;
        linea(otra, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 5, 3));

        Guion g;
        EXPECT_TRUE(genera(2, QStringLiteral("T"), QDate(), emp, otra, true));
        EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(foto(emp), antes);
        EXPECT_EQ(marcas(emp).value(nueva), kCero);
        EXPECT_EQ(marcas(emp).value(1), QDate(2021, 6, 30));
        ModSQL::AbreRs(act, QStringLiteral("SELECT * FROM act303 WHERE emp = ? ORDER BY per, tipact, lin"), ModSQL::Parametros{emp}, modelos());
        QStringList despues;
        for (; !act.Eof(); act.MoveNext())
            for (int i = 0; i < act.numCampos(); ++i)
                despues << act.campo(i).aTexto();
        ModSQL::CierraRs(act);
        EXPECT_EQ(despues, lineas);
        // Not counted as a generation: a workstation that asked before still generates it;
        // and another workstation writes the company's return at once (nothing left held).
        EXPECT_EQ(vecesGenerado(emp), generaciones);
        OtroPuesto otro(modelos());
        EXPECT_TRUE(otro.ejecuta(QStringLiteral("UPDATE mod303 SET csv = 'X1' WHERE emp = ?"), {emp})) << otro.error().toStdString();
        const QStringList lista = incidencias();
        const QString rechazo = QStringLiteral("NO se puede generar la complementaria. La declaración complementaria no puede "
                                               "ser inferior a la declaración original, no se ha generado el modelo");
        EXPECT_EQ(lista.filter(rechazo).size(), 1) << lista.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lista.filter(rechazo).value(0).trimmed().startsWith(QString::number(emp) + QLatin1Char(' '))) << lista.join(QLatin1Char('\n')).toStdString();
        // The other company's complementary over nothing stored: 210 to pay, its line marked.
        EXPECT_DOUBLE_EQ(caja(otra, 2, QStringLiteral("ingre")), 210);
        EXPECT_EQ(marcas(otra).value(101), QDate(2021, 6, 30));
    }
}

// A monthly company that keeps the 340 books: its January 303 makes them in the company's
// transaction, not through the books' own run; a refused complementary of that month leaves
// its 303 as it was and runs the books' own run once, for the company and month, from 1 January.
TEST_P(Genera303, ComplementariaRechazadaLlevaLosLibros340)
{
    const ModeloFiscal *registrado = RegistroModelos::Busca(QStringLiteral("340"));
    const std::optional<ModeloFiscal> guardado = registrado ? std::optional<ModeloFiscal>(*registrado) : std::nullopt;
    ModeloFiscal m340 = registrado ? *registrado
                                   : Modelos::Periodico(QStringLiteral("340"), QStringLiteral("Libros registro"), QStringLiteral("Iva"),
                                                        99, {QStringLiteral("C")});
    QList<PeticionGeneracion> pedidas;
    m340.genera = [&](const PeticionGeneracion &p) {
        pedidas << p;
        return true;
    };
    RegistroModelos::Registra(m340);
    const auto restaura = qScopeGuard([&] {
        if (guardado)
            RegistroModelos::Registra(*guardado);
        else
            RegistroModelos::Quita(QStringLiteral("340"));
    });
    const QString carpeta = e->familia() + QStringLiteral("/aeat");
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    Mmain::Valores().RutaInter = carpeta;
    alta(7, QStringLiteral("M"), {{QStringLiteral("emp_m340"), QStringLiteral("S")}});
    linea(7, QStringLiteral("477"), 1, 21, 2000, 420, QDate(2021, 1, 15));
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("M"), QDate(), 7, 7));
    }
    EXPECT_TRUE(pedidas.isEmpty());
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM mod340 WHERE emp = 7 AND per = 1"), {}, modelos());
    EXPECT_EQ(rs.campo(0).aTexto(), QStringLiteral("1"));
    ModSQL::CierraRs(rs);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET ingre = 5000, list = 'T' WHERE emp = 7"), modelos());
    const QStringList antes = foto(7);
    Guion g;
    EXPECT_TRUE(genera(1, QStringLiteral("M"), QDate(), 7, 7, true));
    EXPECT_EQ(foto(7), antes);
    EXPECT_EQ(incidencias().filter(QStringLiteral("no puede ser inferior a la declaración original")).size(), 1);
    ASSERT_EQ(pedidas.size(), 1);
    for (const PeticionGeneracion &p : pedidas) {
        EXPECT_EQ(p.desdeEmpresa, 7);
        EXPECT_EQ(p.hastaEmpresa, 7);
        EXPECT_EQ(p.periodo, 1);
        EXPECT_EQ(p.mensu, QStringLiteral("M"));
        EXPECT_EQ(p.desdeFecha, QDate(2021, 1, 1));
    }
}

// A monthly April run takes the companies open in April, not those of a fourth quarter.
TEST_P(Genera303, AbrilMensualSoloLasEmpresasAbiertasEnAbril)
{
    alta(1, QStringLiteral("M"));
    alta(2, QStringLiteral("M"), {{QStringLiteral("emp_baja"), QDate(2021, 2, 28)}});
    alta(3, QStringLiteral("M"), {{QStringLiteral("emp_alta"), QDate(2021, 6, 1)}});
    for (int emp : {1, 2, 3})
        fila303(emp, 3, QStringLiteral("M"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    linea(1, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 4, 10));
    Guion g;
    EXPECT_TRUE(genera(4, QStringLiteral("M")));
    EXPECT_EQ(empresas303(), (QStringList{QStringLiteral("1/3MT"), QStringLiteral("1/4MG"), QStringLiteral("2/3MT"),
                                          QStringLiteral("3/3MT")}));
    EXPECT_DOUBLE_EQ(caja(1, 4, QStringLiteral("cciva21"), QStringLiteral("M")), 21);
    // The two left out are named with the date that leaves them out.
    QStringList lineas;
    for (const QString &l : incidencias())
        lineas << l.simplified();
    EXPECT_TRUE(lineas.contains(QStringLiteral("2 Dada de baja el 28/02/2021: no se genera el modelo del período 04.")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("3 Dada de alta el 01/06/2021: no se genera el modelo del período 04.")));
}

// Companies registered or deregistered in the year: the period's rule, and the
// incident file names each company it leaves out and a run from 1 January that
// takes lines of a company from before its registration.
TEST_P(Genera303, EmpresasDeAltaODeBajaEnElEjercicio)
{
    alta(3, QStringLiteral("T"), {{QStringLiteral("emp_alta"), QDate(2021, 8, 10)}});
    alta(4, QStringLiteral("T"), {{QStringLiteral("emp_baja"), QDate(2021, 5, 15)}});
    struct Caso {
        int periodo;
        QDate desde;
        QStringList generadas;
        QStringList lineas;
    } casos[] = {
        {1, QDate(), {"4/1TG"}, {"3 Dada de alta el 10/08/2021: no se genera el modelo del período 1T."}},
        {3, QDate(), {"3/3TG"},
         {"4 Dada de baja el 15/05/2021: no se genera el modelo del período 3T.",
          "3 Dada de alta el 10/08/2021: el modelo toma los apuntes desde el 01/07/2021."}},
        // From 1 January: company 4 was open then; company 3's lines before August are taken, and said.
        {3, QDate(2021, 1, 1), {"3/3TG", "4/3TG"}, {"3 Dada de alta el 10/08/2021: el modelo toma los apuntes desde el 01/01/2021."}},
        // The last quarter takes every company open in the year.
        {4, QDate(), {"3/4TG", "4/4TG"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.periodo);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
        Guion g;
        EXPECT_TRUE(genera(c.periodo, QStringLiteral("T"), c.desde));
        EXPECT_EQ(empresas303(), c.generadas);
        QStringList fechas;
        for (const QString &l : incidencias())
            if (l.contains(QStringLiteral("Dada de")))
                fechas << l.simplified();
        EXPECT_EQ(fechas, c.lineas) << fechas.join(QLatin1Char('|')).toStdString();
    }
}

// The year's last period takes every company open in the year, and none registered
// after it: no return, and the line says so (its journal has lines of the period).
TEST_P(Genera303, UltimoPeriodoSinEmpresasDadasDeAltaDespuesDelEjercicio)
{
    alta(1);
    alta(2, QStringLiteral("M"));
    alta(3, QStringLiteral("T"), {{QStringLiteral("emp_alta"), QDate(2022, 1, 10)}});
    alta(4, QStringLiteral("M"), {{QStringLiteral("emp_alta"), QDate(2022, 2, 1)}});
    for (int emp : {1, 2, 3, 4})
        linea(emp, QStringLiteral("477"), 1, 21, 100, 21, QDate(2021, 12, 10));
    struct Caso {
        int periodo;
        const char *mensu;
        QStringList generadas;
        QString linea;
    } casos[] = {
        {4, "T", {"1/4TG", "2/11MT"}, "3 Dada de alta el 10/01/2022: no se genera el modelo del período 4T."},
        {12, "M", {"2/11MT", "2/12MG"}, "4 Dada de alta el 01/02/2022: no se genera el modelo del período 12."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensu);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
        // December follows a November filed.
        fila303(2, 11, QStringLiteral("M"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("fecper"), QDate(2021, 11, 30)}});
        Guion g;
        EXPECT_TRUE(genera(c.periodo, QLatin1String(c.mensu)));
        EXPECT_EQ(empresas303(), c.generadas);
        QStringList fechas;
        for (const QString &l : incidencias())
            if (l.contains(QStringLiteral("Dada de")))
                fechas << l.simplified();
        EXPECT_EQ(fechas, QStringList{c.linea}) << fechas.join(QLatin1Char('|')).toStdString();
    }
}

// A quarterly return generated while earlier quarters of the year have no 303: its
// figures as always, and the incident file names the quarters missing (none before the
// company's registration, none when a month of the quarter is stored).
TEST_P(Genera303, LosTrimestresAnterioresQueFaltanSeNombran)
{
    alta(7);
    alta(8);
    alta(9, QStringLiteral("T"), {{QStringLiteral("emp_alta"), QDate(2021, 8, 10)}});
    linea(7, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 11, 10));
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    fila303(8, 1, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    fila303(8, 5, QStringLiteral("M"), {{QStringLiteral("fecper"), QDate(2021, 5, 31)}});
    fila303(8, 3, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 9, 30)}});
    Guion g;
    ASSERT_TRUE(genera(4, QStringLiteral("T"), QDate(), 7, 9));
    EXPECT_DOUBLE_EQ(caja(7, 4, QStringLiteral("cciva21")), 210);
    QStringList faltan;
    for (const QString &l : incidencias())
        if (l.contains(QStringLiteral("modelo")) && l.contains(QStringLiteral("303 de")))
            faltan << l.simplified();
    EXPECT_EQ(faltan, (QStringList{QStringLiteral("7 No existen los modelos 303 de los periodos 2T, 3T del ejercicio: el "
                                                  "modelo se ha generado sin ellos; revise las cuotas a compensar de "
                                                  "periodos anteriores."),
                                   QStringLiteral("9 No existe el modelo 303 del periodo 3T del ejercicio: el modelo se ha "
                                                  "generado sin él; revise las cuotas a compensar de periodos anteriores.")}))
        << incidencias().join(QLatin1Char('|')).toStdString();
}

// A monthly return whose previous month has no AEAT file is refused: each company
// in the incident file, one message for the run.
TEST_P(Genera303, MesAnteriorNoPresentado)
{
    for (int emp : {1, 2}) {
        alta(emp, QStringLiteral("M"));
        fila303(emp, 2, QStringLiteral("M"), {{QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("fecper"), QDate(2021, 2, 28)}});
    }
    Guion g;
    EXPECT_TRUE(genera(3, QStringLiteral("M")));
    QStringList avisos;
    for (const QString &t : g.textos())
        if (t.contains(QStringLiteral("NO es Telemático")))
            avisos << t;
    ASSERT_EQ(avisos.size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("El estado del modelo 303 del mes anterior NO es Telemático en 2 empresas")));
    QStringList empresas;
    for (const QString &l : incidencias())
        if (l.contains(QStringLiteral("El estado del modelo 303 del mes anterior NO es Telemático")))
            empresas << l.trimmed().section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(empresas303(), (QStringList{QStringLiteral("1/2MG"), QStringLiteral("2/2MG")}));
}

// A Kex company with an agricultural activity: the second quarter's line of its product
// class from the work table (index and payment percentage of the year before, as the
// account's class looks them up): 2000 of sales x 10 % = 200 accrued, 2 % of it paid on
// account (4); the sale stays out of the general regime's boxes.
TEST_P(Genera303, LineaAgricolaDeUnaEmpresaDeKex)
{
    empieza(QStringLiteral("O"));
    alta(8, QStringLiteral("T"), {{QStringLiteral("ram_rgd"), 3}, {QStringLiteral("ram_tip"), 2}});
    for (const auto &[ano, iva, trimestre] : {std::tuple{2020, 0.10, 2.0}, std::tuple{2021, 0.11, 2.0}})
        hermano(QStringLiteral("comun"), QStringLiteral("agriva"),
                {{QStringLiteral("ejer"), ano}, {QStringLiteral("cod"), 1}, {QStringLiteral("iva"), iva},
                 {QStringLiteral("trimestre"), trimestre}, {QStringLiteral("nom"), QStringLiteral("CEREALES")}});
    InsertaFila(diario(8), QStringLiteral("mayor"), {{QStringLiteral("may_cuenta"), QStringLiteral("10100001")},
                                                     {QStringLiteral("may_claiva"), QStringLiteral("1")}});
    linea(8, QStringLiteral("477"), 1, 0, 2000, 200, QDate(2021, 5, 20),
          {{QStringLiteral("dia_ctacv"), QStringLiteral("10100001")}, {QStringLiteral("dia_intra"), QString()}});
    Guion g;
    ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), 8, 8));
    EXPECT_TRUE(mostrado(g).isEmpty()) << mostrado(g).join(QLatin1Char('|')).toStdString();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT lin, agcod, agvoling, agindcuo, agcuodev, agporing, agingcta FROM act303 "
                                      "WHERE emp = 8 AND per = 2 AND mensu = 'T' AND tipact = 'A'"),
                   {}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(0).entero(), 1);
    EXPECT_EQ(rs.campo(1).aTexto(), QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(rs.campo(2).aNumero(), 2000);
    EXPECT_DOUBLE_EQ(rs.campo(3).aNumero(), 0.10);
    EXPECT_DOUBLE_EQ(rs.campo(4).aNumero(), 200);
    EXPECT_DOUBLE_EQ(rs.campo(5).aNumero(), 2);
    EXPECT_DOUBLE_EQ(rs.campo(6).aNumero(), 4);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_DOUBLE_EQ(caja(8, 2, QStringLiteral("cbiva10")), 0);
    EXPECT_DOUBLE_EQ(caja(8, 2, QStringLiteral("c21")), 0);
    EXPECT_EQ(columna303(8, 2, QStringLiteral("T"), QStringLiteral("tributacion")).aTexto(), QStringLiteral("1"));
}

// The sample companies, for the first quarter and for January: every company that
// files the 303 in that period gets its return or an incident line.
TEST_P(Genera303, MuestraPrimerTrimestreYEnero)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        SCOPED_TRACE(apli.toStdString());
        empieza(apli);
        OpcionesMuestra o;
        o.empresas = 8;
        o.anyo = 2021;
        Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
        for (const auto &[per, mensu] : {std::pair{1, QStringLiteral("T")}, std::pair{1, QStringLiteral("M")},
                                         std::pair{4, QStringLiteral("T")}}) {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act303"), modelos());
            const QDate desde = QvaRCom::FechaPeriodo(per, 2021, true, QString(), mensu == QLatin1String("M"));
            const QDate hasta = QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu == QLatin1String("M"));
            Recordset rs;
            const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("303"), 1, 9999, desde, per, hasta, mensu);
            ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
            QSet<int> deben;
            for (; !rs.Eof(); rs.MoveNext())
                deben.insert(int(rs.campo(QStringLiteral("emp_cod")).numero()));
            Guion g;
            genera(per, mensu);
            QSet<int> hechas;
            for (const QString &f : empresas303())
                hechas.insert(f.section(QLatin1Char('/'), 0, 0).toInt());
            const QString lineas = incidencias().join(QLatin1Char('\n'));
            for (int emp : deben)
                EXPECT_TRUE(hechas.contains(emp) || lineas.contains(QStringLiteral("%1 ").arg(emp, 6)))
                    << emp << " " << mensu.toStdString();
            EXPECT_EQ(hechas.isEmpty(), deben.isEmpty()) << mensu.toStdString();
            // A Kex quarter of a company with a module activity that files the 303 has its line.
            if (apli == QLatin1String("O") && mensu == QLatin1String("T")) {
                Recordset ra;
                ModSQL::AbreRs(ra, QStringLiteral("SELECT DISTINCT ram_emp FROM ramas WHERE ejer = 2021 AND ram_rgd = 3 "
                                                  "AND ram_tip = 3 AND ram_303 = 'S'"),
                               {}, db->conn(QStringLiteral("zavoruzadi")));
                for (; !ra.Eof(); ra.MoveNext()) {
                    const int emp = int(ra.campo(0).numero());
                    if (!hechas.contains(emp))
                        continue;
                    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM act303 WHERE emp = ? AND per = ? AND tipact = 'B'"),
                                                       {emp, per}, modelos()))
                        << emp;
                }
            }
            EXPECT_TRUE(hechas.subtract(deben).isEmpty());
        }
    }
}

// The sample's second quarter, company 1 (amounts grown by 1 %): the intra-community
// service bought from the French partner (300.00 -> 303.00) is in box 10 and is the
// 349's only acquisition; the domestic reverse charge (900.00 -> 909.00) is in box 12
// and no 349 operation.
TEST_P(Genera303, LaMuestraDeclaraLoMismoEnEl303YEnEl349)
{
    OpcionesMuestra o;
    o.empresas = 2;
    o.anyo = 2021;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    Guion g;
    ASSERT_TRUE(genera(2, QStringLiteral("T"), QDate(), 1, 1));
    EXPECT_NEAR(caja(1, 2, QStringLiteral("c10sum")), 303, 1e-9);
    EXPECT_NEAR(caja(1, 2, QStringLiteral("c12sum")), 909, 1e-9);
    ModComImpConKex::Peticion349 p;
    p.empresa = 1;
    p.desde = QDate(2021, 4, 1);
    p.hasta = QDate(2021, 6, 30);
    Recordset rs;
    ModComImpConKex::AbreComprobacion349(rs, p);
    QStringList adquisiciones;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString clave = QvaRCom::NuloACadena(rs[QStringLiteral("Clave")]);
        if (clave == QLatin1String("A") || clave == QLatin1String("I"))
            adquisiciones << clave + QLatin1Char(' ') + QvaRCom::NuloACadena(rs[QStringLiteral("nif")]) + QLatin1Char(' ')
                                 + QString::number(rs[QStringLiteral("Base")].aNumero());
    }
    EXPECT_EQ(adquisiciones, QStringList{QStringLiteral("I FR40303265045 303")});
}

// The summary the run reads in its pass over the journal is the procedure's over the
// journal the run leaves: every box it fills, by dates and by the closing's marks (a
// company of the VAT books), with lines the run classifies, a surcharge, a rectification,
// and lines the summary leaves out. The regeneration of the unchanged quarter then reads
// the journal once and sends it no marking statement nor a probe of the instalments of
// its own, on both engines, and stores the same.
TEST_P(Genera303, LaPasadaDaElResumenDelProcedimientoYRegenerarLeeElDiarioUnaVez)
{
    for (const QString &libros : {QStringLiteral("N"), QStringLiteral("S")}) {
        SCOPED_TRACE(libros.toStdString());
        const int emp = libros == QLatin1String("N") ? 7 : 9;
        alta(emp, QStringLiteral("T"), {{QStringLiteral("emp_m340"), libros}});
        asiento_ = 0;
        diarioTrimestre(emp);
        linea(emp, QStringLiteral("477"), 0, 21, 50, 10.5);                                    // classified by the run: box 1
        linea(emp, QStringLiteral("477"), 5, 21, 500, 131, QDate(2021, 1, 20), {{QStringLiteral("dia_imprec"), 26.0}});
        linea(emp, QStringLiteral("477"), 3, 21, -100, -21, QDate(2021, 3, 31), {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        linea(emp, QStringLiteral("477"), 1, 21, 900, 189, QDate(2021, 2, 1), {{QStringLiteral("dia_lg"), QStringLiteral("S")}});
        linea(emp, QStringLiteral("472"), 30, 21, 90, 18.9, QDate(2020, 12, 31), {{QStringLiteral("ejer"), 2020}});
        {
            Guion g;
            ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), emp, emp));
        }
        // By hand: sales at 21 % 1000 + 50 + 500 (quota 210 + 10.5 + 131 - 26), surcharge
        // 500 and 26, the rectification -100 and -21.
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbiva21")), 1550);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cciva21")), 325.5);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cbrec21")), 500);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("ccrec21")), 26);
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("c2221")), 400);
        const QVariant cierre = libros == QLatin1String("S") ? QVariant(QDate(2021, 3, 31)) : QVariant(QStringLiteral(" "));
        Recordset rs;
        ASSERT_TRUE(ResumenIva303::Ejecuta(rs, QStringLiteral("C"), diario(emp), QDate(2021, 1, 1), QDate(2021, 3, 31), 2021,
                                           emp, cierre));
        QMap<QString, double> procedimiento;
        ResumenIva303::CopiaResumen(rs, QStringLiteral("C"), false,
                                    [&](const QString &c, double v) { procedimiento.insert(c.toLower(), v); });
        ModSQL::CierraRs(rs);
        // The box-34 parts are stored under the summary's column names.
        const QMap<QString, QString> columna{{QStringLiteral("c3400b"), QStringLiteral("bcsag")},
                                             {QStringLiteral("c3407b"), QStringLiteral("bcsag7")},
                                             {QStringLiteral("c3408b"), QStringLiteral("bcsag8")},
                                             {QStringLiteral("c3410b"), QStringLiteral("bcsag10")},
                                             {QStringLiteral("c34105b"), QStringLiteral("bcsag105")},
                                             {QStringLiteral("c3412b"), QStringLiteral("bcsag12")},
                                             {QStringLiteral("c3400"), QStringLiteral("csag")},
                                             {QStringLiteral("c3407"), QStringLiteral("csag7")},
                                             {QStringLiteral("c3408"), QStringLiteral("csag8")},
                                             {QStringLiteral("c3410"), QStringLiteral("csag10")},
                                             {QStringLiteral("c34105"), QStringLiteral("csag105")},
                                             {QStringLiteral("c3412"), QStringLiteral("csag12")}};
        int llenas = 0;
        for (auto it = procedimiento.constBegin(); it != procedimiento.constEnd(); ++it) {
            EXPECT_DOUBLE_EQ(caja(emp, 1, columna.value(it.key(), it.key())), it.value()) << qPrintable(it.key());
            llenas += it.value() != 0;
        }
        EXPECT_GE(llenas, 12);
        const QStringList antes = foto(emp);

        const QString empresa = CadenaConexion::analiza(diario(emp)).catalogo;
        QStringList lecturas, escrituras, sondas;
        ModSQL::ObservadorSentencias previo;
        previo = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            if (previo)
                previo(s);
            const bool suya = s.catalogo == empresa || s.sql.contains(empresa + QLatin1Char('.'), Qt::CaseInsensitive);
            static const QRegularExpression lee(QStringLiteral("\\bFROM\\s+(\\w+\\.)?diario\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression escribe(QStringLiteral("^\\s*UPDATE\\s+(\\w+\\.)?diario\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression plazos(QStringLiteral("\\bFROM\\s+(\\w+\\.)?vencim\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression columnas(QStringLiteral("\\bFROM\\s+(\\w+\\.)?diario\\s+WHERE\\s+1\\s*=\\s*0"),
                                                     QRegularExpression::CaseInsensitiveOption);
            if (suya && escribe.match(s.sql).hasMatch())
                escrituras << s.sql.left(120);
            else if (suya && lee.match(s.sql).hasMatch() && !columnas.match(s.sql).hasMatch())   // not the columns' check
                lecturas << s.sql.left(120);
            else if (suya && plazos.match(s.sql).hasMatch())
                sondas << s.sql.left(120);
        });
        {
            Guion g;
            g.responde(1);   // "&Sí"
            ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), emp, emp));
        }
        ModSQL::ObservaSentencias(previo);
        EXPECT_EQ(lecturas.size(), 1) << lecturas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(escrituras.isEmpty()) << escrituras.join(QLatin1Char('\n')).toStdString();
        // Whether there are cash-criterion instalments is asked in that one read.
        EXPECT_TRUE(sondas.isEmpty()) << sondas.join(QLatin1Char('\n')).toStdString();
        QStringList despues = foto(emp);
        // The history gains the regeneration's rows; the rest is as the first run left it.
        const auto sinHistoria = [](QStringList l) {
            l.erase(std::remove_if(l.begin(), l.end(), [](const QString &f) { return f.count(QLatin1Char('|')) == 2; }), l.end());
            return l;
        };
        EXPECT_EQ(sinHistoria(despues), sinHistoria(antes));
        EXPECT_DOUBLE_EQ(caja(emp, 1, QStringLiteral("cciva21")), 325.5);
    }
}

// Another workstation generates the unchanged company at the same moment: this one is
// refused in the program's words and the company keeps what that one committed.
TEST_P(Genera303, RegenerarSinCambiosConOtroPuestoALaVezSeRechazaYNadaSePierde)
{
    alta(7);
    diarioTrimestre(7);
    {
        Guion g;
        ASSERT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    }
    const QStringList antes = foto(7);
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    Guion g;
    g.responde(1);
    g.alProgreso = [&](const QString &texto) {
        if (texto == QStringLiteral("Generando 303 empresa: 7")) {
            EXPECT_TRUE(otro.ejecuta(QStringLiteral("UPDATE genmod SET veces = veces + 1, puesto = 'OTRO' WHERE modelo = '303' AND emp = 7")))
                << otro.error().toStdString();
        }
    };
    EXPECT_TRUE(genera(1, QStringLiteral("T"), QDate(), 7, 7));
    g.alProgreso = nullptr;
    EXPECT_EQ(foto(7), antes);
    EXPECT_EQ(vecesGenerado(7), 2);
    const QStringList suya = incidencias().filter(QStringLiteral("el puesto OTRO"));
    EXPECT_EQ(suya.size(), 1) << incidencias().join(QLatin1Char('\n')).toStdString();
}

// The quarterly run over three stored companies, the second's journal changed, with
// each of its statements failing in turn: each company as before or wholly generated
// again (two computed alike, one not).
TEST_P(Genera303, BarridoDeCadaSentenciaAlRegenerarSinCambios)
{
    for (const int emp : {7, 9, 11}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
    }
    BarridoFallos b(modelos(), QStringLiteral("303"), {7, 9, 11}, {QStringLiteral("mod303"), QStringLiteral("act303")});
    b.nombre = QStringLiteral("303 generated again, unchanged and changed");
    b.pasoCorto = 6;
    b.prepara = [&] {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = 1000, dia_haber = 210 WHERE dia_asien = 1"), {}, diario(9));
        for (const int emp : {7, 9, 11})
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = NULL"), {}, diario(emp));
        QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
        // A row kept is the same generated or not: the mark of entry 2, taken away, says which.
        GuardaAntes(b, [&] {
            QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = 3000, dia_haber = 630 WHERE dia_asien = 1"), {},
                               diario(9));
            for (const int emp : {7, 9, 11})
                ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = NULL WHERE dia_asien = 2"), {}, diario(emp));
        });
    };
    b.ejecuta = [&] { genera(1, QStringLiteral("T")); };
    b.filas = [&](long emp) {
        QStringList r;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod303 WHERE emp = ? ORDER BY per"), ModSQL::Parametros{qint64(emp)},
                       modelos());
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.numCampos(); ++i)
                r << rs.campo(i).aTexto();
        return filasBarrido(emp, r);
    };
    b.fichero = [&] { return incidencias().join(QLatin1Char('\n')); };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
// The quarterly run over three companies with each of its statements failing in turn;
// a company's state holds its return, activity lines and its journal's closing marks.
TEST_P(Genera303, BarridoDeCadaSentencia)
{
    for (const int emp : {7, 9, 11}) {
        alta(emp);
        asiento_ = 0;
        diarioTrimestre(emp);
    }
    QMap<int, QList<QPair<int, QVariant>>> iniciales;
    for (const int emp : {7, 9, 11}) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, cierrei FROM diario"), {}, diario(emp));
        for (; !rs.Eof(); rs.MoveNext())
            iniciales[emp] << qMakePair(int(rs.campo(0).numero()), rs.campo(1).aVariant());
    }
    BarridoFallos b(modelos(), QStringLiteral("303"), {7, 9, 11}, {QStringLiteral("mod303"), QStringLiteral("act303")});
    b.prepara = [&] {
        for (auto it = iniciales.cbegin(); it != iniciales.cend(); ++it)
            for (const auto &[asiento, cierre] : it.value())
                ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien = ?"), {cierre, asiento},
                                   diario(it.key()));
        QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
    };
    b.ejecuta = [&] { genera(1, QStringLiteral("T")); };
    b.filas = [&](long emp) { return filasBarrido(emp, guardadas303(emp)); };
    b.fichero = [&] { return incidencias().join(QLatin1Char('\n')); };
    // The look-up of the stored procedure's text takes a lost server for "not registered".
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

// The monthly run with the 340 books over three companies with each of its statements
// failing in turn. A company's 303 and its books are one company: as before or wholly
// made, its 303, the books' rows and marks and the books' file on disk together. Each
// company has a subsidy received in January (entry 50, open): the books close it and
// its entry's lines, on the company's catalog, in the company's transaction.
class Barrido340 : public Genera303 {
protected:
    static constexpr int kSubvencion = 50;
    // The journal's sales line and the subsidy of the company, by a factor of their amounts.
    void importes(int emp, int veces)
    {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = ?, dia_haber = ? WHERE dia_asien = 1"),
                           {100.0 * emp * veces, 21.0 * emp * veces}, diario(emp));
        ModSQL::EjecutaSql(QStringLiteral("UPDATE libsub SET importe = ?"), {10.0 * emp * veces}, diario(emp));
    }
    // Companies 7, 9 and 11, monthly with the books, their journals and subsidies; the
    // filing folder.
    QString altas()
    {
        const QString carpeta = e->familia() + QStringLiteral("/aeat");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        Mmain::Valores().RutaInter = carpeta;
        direccion(QStringLiteral("A11111111"), QStringLiteral("AYUNTAMIENTO"));
        for (const int emp : {7, 9, 11}) {
            alta(emp, QStringLiteral("M"), {{QStringLiteral("emp_m340"), QStringLiteral("S")}});
            asiento_ = 0;
            linea(emp, QStringLiteral("477"), 1, 21, 100 * emp, 21 * emp, QDate(2021, 1, 20));
            linea(emp, QStringLiteral("472"), 30, 21, 40 * emp, 8.4 * emp, QDate(2021, 1, 25));
            for (const auto &[lin, cuenta] : {std::pair{1, "74000000"}, std::pair{2, "57200000"}})
                InsertaFila(diario(emp), QStringLiteral("diario"),
                            {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), kSubvencion},
                             {QStringLiteral("dia_lin"), lin}, {QStringLiteral("dia_fecha"), QDate(2021, 1, 28)},
                             {QStringLiteral("dia_cuent"), QLatin1String(cuenta)}, {QStringLiteral("dia_cen"), 1},
                             {QStringLiteral("dia_debe"), lin == 2 ? 10.0 * emp : 0.0},
                             {QStringLiteral("dia_haber"), lin == 1 ? 10.0 * emp : 0.0}});
            InsertaFila(diario(emp), QStringLiteral("libsub"),
                        {{QStringLiteral("ejer"), QStringLiteral("2021")}, {QStringLiteral("apte"), 1}, {QStringLiteral("tipo"), QStringLiteral("R")},
                         {QStringLiteral("fecha"), QDate(2021, 1, 28)}, {QStringLiteral("nfac"), QStringLiteral("SUB-%1").arg(emp)},
                         {QStringLiteral("nif"), QStringLiteral("A11111111")}, {QStringLiteral("ndir"), 1},
                         {QStringLiteral("importe"), 10.0 * emp}, {QStringLiteral("dia_asien"), kSubvencion},
                         {QStringLiteral("dia_lin"), 1}});
        }
        return carpeta;
    }
    // The marks of the subsidy's entry's lines of the company, by line ("abierta": none).
    QStringList marcasSubvencion(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_lin, cierrei FROM diario WHERE dia_asien = ? ORDER BY dia_lin"),
                       ModSQL::Parametros{kSubvencion}, diario(emp));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QDate d = QvaRCom::NuloAFecha(rs.campo(1));
            r << QStringLiteral("%1: %2").arg(rs.campo(0).aTexto(), d.year() > 1900 ? d.toString(Qt::ISODate) : QStringLiteral("abierta"));
        }
        return r;
    }
    // regenera: each run over the books (and 303s) of January stored, with their marks,
    // by a run before the amounts changed.
    void barre(bool regenera)
    {
        const QString carpeta = altas();
        BarridoFallos b(modelos(), QStringLiteral("303"), {7, 9, 11},
                        {QStringLiteral("mod303"), QStringLiteral("act303"), QStringLiteral("mod340"), QStringLiteral("cierre340")});
        b.nombre = regenera ? QStringLiteral("303 with the 340 books (monthly), over stored ones")
                            : QStringLiteral("303 with the 340 books (monthly)");
        // Each point of the run over stored ones makes them first: its short form every sixth k.
        if (regenera)
            b.pasoCorto = 6;
        b.prepara = [&] {
            for (const int emp : {7, 9, 11}) {
                ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = NULL"), {}, diario(emp));
                ModSQL::EjecutaSql(QStringLiteral("UPDATE libsub SET feccie = NULL"), {}, diario(emp));
            }
            QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
            for (const QString &f : QDir(carpeta).entryList(QDir::Files))
                QFile::remove(carpeta + QLatin1Char('/') + f);
            for (const int emp : {7, 9, 11})
                importes(emp, 1);
            if (regenera)
                GuardaAntes(b, [&] {
                    QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
                    for (const int emp : {7, 9, 11})
                        importes(emp, 3);
                });
        };
        b.ejecuta = [&] { genera(1, QStringLiteral("M")); };
        b.filas = [&](long emp) {
            QStringList r = guardadas303(emp);
            const QMap<int, QDate> m = marcas(int(emp));
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                if (it.key() != kSubvencion)
                    r << QStringLiteral("%1:%2").arg(it.key()).arg(it.value().toString(Qt::ISODate));
            return (r + QStringList{libros(emp)}).join(QLatin1Char('\n'));
        };
        b.fichero = [&] { return incidencias().join(QLatin1Char('\n')); };
        BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
        // The last run left every company's books made: one row, the subsidy and both lines
        // of its entry closed with January's end; no file beside the books' own.
        for (const int emp : {7, 9, 11}) {
            const QString l = libros(emp);
            EXPECT_TRUE(l.startsWith(QStringLiteral("1|M|G|1|3402021010001\nmarcas ")));
            EXPECT_TRUE(l.contains(QStringLiteral("subvención 2021-01-31\nlínea 1: 2021-01-31\nlínea 2: 2021-01-31")))
                << emp << " " << l.toStdString();
        }
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("\\.(nuevo|anterior)$"))),
                  QStringList());
    }
    // The company's books: their row, their marks (the subsidy's and its entry's lines) and
    // their file on disk.
    QString libros(long emp)
    {
        QStringList r;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, decla, njust, nfic FROM mod340 WHERE emp = ? ORDER BY per"),
                       ModSQL::Parametros{qint64(emp)}, modelos());
        QStringList ficheros;
        for (; !rs.Eof(); rs.MoveNext()) {
            r << QStringLiteral("%1|%2|%3|%4|%5").arg(rs.campo(0).aTexto(), rs.campo(1).aTexto(), rs.campo(2).aTexto(),
                                                      rs.campo(3).aTexto(), rs.campo(4).aTexto());
            ficheros << rs.campo(5).aTexto().trimmed();
        }
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM cierre340 WHERE emp = ?"), ModSQL::Parametros{qint64(emp)},
                       modelos());
        r << QStringLiteral("marcas %1").arg(rs.campo(0).aTexto());
        ModSQL::AbreRs(rs, QStringLiteral("SELECT feccie FROM libsub"), {}, diario(int(emp)));
        r << QStringLiteral("subvención %1").arg(QvaRCom::NuloAFecha(rs.campo(0)).toString(Qt::ISODate));
        for (const QString &l : marcasSubvencion(int(emp)))
            r << QStringLiteral("línea ") + l;
        for (const QString &f : ficheros) {
            QFile fichero(Rutas::Mapea(f));
            r << (fichero.open(QIODevice::ReadOnly) ? QString::fromLatin1(fichero.readAll()) : QStringLiteral("sin fichero ") + f);
        }
        return r.join(QLatin1Char('\n'));
    }
};

TEST_P(Barrido340, CadaSentenciaDeLaPrimeraGeneracion) { barre(false); }

TEST_P(Barrido340, CadaSentenciaAlGenerarSobreLosGuardados) { barre(true); }

// Company 7's books of January stored, the subsidy and both lines of its entry closed;
// another workstation then reopens the entry's second line. January generated again with
// new amounts, the books' first write failing (Cancelar): company 7 stays as it was, its
// 303 and its books, the first line still closed by them (the 303's marking reopens every
// line of its date), the second open as the other workstation left it, and the incident
// line says the company, not its books alone.
TEST_P(Barrido340, LibrosQueFallanConservanSusMarcasYLasDeOtroPuesto)
{
    altas();
    {
        GuionBarrido g;
        ASSERT_TRUE(genera(1, QStringLiteral("M")));
    }
    const QStringList cerradas{QStringLiteral("1: 2021-01-31"), QStringLiteral("2: 2021-01-31")};
    ASSERT_EQ(marcasSubvencion(7), cerradas);
    OtroPuesto otro(diario(7));
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("UPDATE diario SET cierrei = NULL WHERE dia_asien = ? AND dia_lin = 2"), {kSubvencion}))
        << otro.error().toStdString();
    importes(7, 3);
    const ModSQL::Fallo fallo = GetParam() == Motor::PostgreSQL ? ModSQL::Fallo::Conexion : ModSQL::Fallo::DiscoLleno;
    GuionBarrido g;
    g.respuestaFallo = ComunI::vbCancel;
    const ModSQL::FallosSentencias previos = ModSQL::PonFallos([fallo](const ModSQL::SentenciaEnviada &x) {
        return x.sql.startsWith(QStringLiteral("INSERT INTO mod340")) ? fallo : ModSQL::Fallo::Ninguno;
    });
    genera(1, QStringLiteral("M"));
    ModSQL::PonFallos(previos);
    EXPECT_EQ(g.cajasFallo.size(), 1);
    // The base of the first run, 700.00, not 3 x 700.00.
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21"), QStringLiteral("M")), 700);
    EXPECT_EQ(marcasSubvencion(7), (QStringList{QStringLiteral("1: 2021-01-31"), QStringLiteral("2: abierta")}));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT feccie FROM libsub"), {}, diario(7));
    EXPECT_EQ(QvaRCom::NuloAFecha(rs.campo(0)), QDate(2021, 1, 31));
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM mod340 WHERE emp = 7"), {}, modelos());
    EXPECT_EQ(rs.campo(0).aTexto(), QStringLiteral("1"));
    const QString inc = incidencias().join(QLatin1Char('\n'));
    EXPECT_TRUE(inc.contains(QStringLiteral("7       No se ha generado el modelo, la empresa queda como estaba")))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains(QStringLiteral("Libros del modelo 340"))) << inc.toStdString();
}

// January generated, then again with new amounts while company 9's stored books' file
// cannot be set aside (a folder holds the name it would take): company 9 stays as it was,
// its 303, its books' row and its file on disk, named in the program's words; companies 7
// and 11 are wholly new, their files those of their new rows.
TEST_P(Barrido340, UnFicheroDeLosLibrosQueNoSePuedeColocarDejaLaEmpresaComoEstaba)
{
    const QString carpeta = altas();
    {
        GuionBarrido g;
        ASSERT_TRUE(genera(1, QStringLiteral("M")));
    }
    QMap<int, QString> antes;
    for (const int emp : {7, 9, 11})
        antes.insert(emp, libros(emp));
    QString fichero9;
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nfic FROM mod340 WHERE emp = 9"), {}, modelos());
        fichero9 = Rutas::Mapea(rs.campo(0).aTexto().trimmed());
    }
    ASSERT_TRUE(QFile::exists(fichero9)) << fichero9.toStdString();
    ASSERT_TRUE(QDir().mkpath(fichero9 + QStringLiteral(".anterior/ocupada")));
    for (const int emp : {7, 9, 11})
        importes(emp, 3);
    QFile::remove(ComunI::FicheroIncidencias(QStringLiteral("303")));
    GuionBarrido g;
    genera(1, QStringLiteral("M"));
    EXPECT_EQ(g.errores(), 0);
    // 9's 303 keeps the base of the first run, 900.00; 7's and 11's are 3 x 700.00 and 3 x 1100.00.
    EXPECT_DOUBLE_EQ(caja(9, 1, QStringLiteral("cbiva21"), QStringLiteral("M")), 900);
    EXPECT_DOUBLE_EQ(caja(7, 1, QStringLiteral("cbiva21"), QStringLiteral("M")), 2100);
    EXPECT_DOUBLE_EQ(caja(11, 1, QStringLiteral("cbiva21"), QStringLiteral("M")), 3300);
    EXPECT_EQ(libros(9), antes.value(9));
    for (const int emp : {7, 11}) {
        const QString l = libros(emp);
        // Its row reads as the stored one: what differs is the file's new amounts.
        EXPECT_NE(l, antes.value(emp));
        EXPECT_FALSE(l.contains(QStringLiteral("sin fichero"))) << l.toStdString();
    }
    const QString inc = incidencias().join(QLatin1Char('\n'));
    EXPECT_TRUE(inc.contains(QStringLiteral("9       Libros del modelo 340: no se ha podido escribir el fichero ") + fichero9
                             + QStringLiteral(". No se ha generado el modelo, la empresa queda como estaba")))
        << inc.toStdString();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("\\.nuevo$"))), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Motores, Barrido340, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

class Genera303ServidorPropio : public EnServidorPropio<Genera303> {
protected:
    // Companies 7, 9 and 11 with the first quarter's journal; by months, with the 340 books.
    void tres(bool libros = false)
    {
        for (const int emp : {7, 9, 11}) {
            if (libros)
                alta(emp, QStringLiteral("M"), {{QStringLiteral("emp_m340"), QStringLiteral("S")}});
            else
                alta(emp);
            asiento_ = 0;
            diarioTrimestre(emp);
        }
    }
    // The run went on after the loss as far as company 7 only: its return is the one stored,
    // and the incident file, shown once, names each company of nombradas in the program's
    // words and no other; the engine's text is in the error log only.
    void soloLaPrimera(const GuionConDocumentos &g, const QString &guardada, const QStringList &nombradas)
    {
        EXPECT_EQ(g.abiertos.size(), 1);
        EXPECT_EQ(empresas303(), QStringList{guardada});
        const QString inc = incidencias().join(QLatin1Char('\n'));
        EXPECT_FALSE(inc.contains(QStringLiteral("FATAL"))) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("connection"))) << inc.toStdString();
        const QString perdida = QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                               "conexión con el servidor de base de datos");
        int lineas = 0;
        for (const QString &l : incidencias())
            lineas += l.contains(perdida);
        EXPECT_EQ(lineas, nombradas.size()) << inc.toStdString();
        for (const QString &n : nombradas)
            EXPECT_TRUE(inc.contains(n + perdida)) << n.toStdString() << " " << inc.toStdString();
        perdidaEnElLog(g, modelos());
    }
    // The stop after the first statement of company 9's 340 books that holds sentencia.
    void librosPerdidos(const QString &sentencia)
    {
        const QString carpeta = e->familia() + QStringLiteral("/aeat");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        Mmain::Valores().RutaInter = carpeta;
        tres(true);
        GuionConDocumentos g;
        correPerdiendo(g, sentencia, QStringLiteral("Generando 340 empresa: 9"), ComunI::vbCancel,
                       [&] { genera(1, QStringLiteral("M")); });
        soloLaPrimera(g, QStringLiteral("7/1MG"), {QStringLiteral("9       "), QStringLiteral("11       ")});
        EXPECT_FALSE(incidencias().join(QLatin1Char('\n')).contains(QStringLiteral("Libros del modelo 340")));
        // Company 7's books alone are on disk: none of company 9's, nor a file of theirs aside.
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1) << QDir(carpeta).entryList(QDir::Files).join(u' ').toStdString();
    }
};

// Three companies; the server stops right after company 9's return is written, so that
// its transaction fails and company 11's question meets the loss. The loss is said
// once, in the program's words; on Cancelar companies 9 and 11 are named in the
// incident file, which is shown; the engine's text goes to the error log only.
TEST_P(Genera303ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    tres();
    GuionConDocumentos g;
    // On PostgreSQL the return and its history line go in one statement.
    correPerdiendo(g, QStringLiteral("INSERT INTO mod303 "), QStringLiteral("Grabando Modelo. Empresa: 9"), ComunI::vbCancel,
                   [&] { genera(1, QStringLiteral("T")); });
    soloLaPrimera(g, QStringLiteral("7/1TG"), {QStringLiteral("9       "), QStringLiteral("11       ")});
}

// A complementary run asks no question: company 9's count of generations is read just
// before its transaction. The server stops after 9's lock is read, so that this read meets
// the loss: said once; on Cancelar the run stops there, naming 9 and 11, and reads nothing
// more of 11.
TEST_P(Genera303ServidorPropio, ElServidorPerdidoAntesDeLaTransaccionDeUnaComplementaria)
{
    tres();
    GuionConDocumentos g;
    correPerdiendo(
        g,
        [](const ModSQL::SentenciaEnviada &x) {
            return x.sql.contains(QStringLiteral("Bloqueo = 'S'"))
                && std::any_of(x.parametros.cbegin(), x.parametros.cend(), [](const QVariant &v) {
                       return v.typeId() != QMetaType::QString && v.toLongLong() == 9;
                   });
        },
        ComunI::vbCancel, [&] { genera(1, QStringLiteral("T"), QDate(), 1, 9999, true); });
    soloLaPrimera(g, QStringLiteral("7/1TG"), {QStringLiteral("9       "), QStringLiteral("11       ")});
}

// A monthly run with the 340 books: the server stops after company 9's 303 is written, at
// the books' first statement or at their row, in the company's transaction. Either way the
// loss is said once; on Cancelar the run stops: company 9 is undone whole, its 303 with its
// books, and named with company 11, and no box names the engine's text.
TEST_P(Genera303ServidorPropio, ElServidorPerdidoAntesDeLaTransaccionDeLosLibros340) { librosPerdidos(QString()); }

TEST_P(Genera303ServidorPropio, ElServidorPerdidoEnLaTransaccionDeLosLibros340)
{
    librosPerdidos(QStringLiteral("INSERT INTO mod340"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera303ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
