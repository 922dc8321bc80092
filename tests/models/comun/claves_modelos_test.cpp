// Two workstations generating the same return at once: the second one's row is
// refused by the table's unique key, said in the program's words, its company's
// transaction undone (its history row too) and the first one's return kept, in
// every model table.

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/modencr.h"
#include "data/registros_anuales.h"
#include "common/ficheros_ejecucion.h"
#include "models/comun/borrado.h"
#include "models/comun/ejecucion_generacion.h"
#include "platform/texto_ansi.h"
#include "models/entorno_modelos.h"
#include "data/valores_programa.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include "support/proceso_hijo.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class ClavesModelos : public EntornoModelo {
protected:
    void TearDown() override
    {
        if (QSqlDatabase::contains(kOtro)) {
            {
                QSqlDatabase d = QSqlDatabase::database(kOtro, false);
                d.close();
            }
            QSqlDatabase::removeDatabase(kOtro);
        }
        EntornoModelo::TearDown();
    }

    // The other workstation: a connection of its own to the same database.
    QSqlDatabase otroPuesto()
    {
        if (QSqlDatabase::contains(kOtro))
            return QSqlDatabase::database(kOtro);
        const CadenaConexion c = CadenaConexion::analiza(modelos());
        QSqlDatabase d;
        if (c.motor == Motor::SQLite) {
            d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOtro);
            d.setDatabaseName(QDir(c.origen).filePath(QStringLiteral("modelos.db")));
        } else {
            d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kOtro);
            d.setHostName(c.origen);
            d.setPort(c.puerto);
            d.setDatabaseName(c.baseDatos);
            d.setUserName(c.usuario);
            d.setPassword(c.clave);
        }
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
        if (c.motor == Motor::PostgreSQL)
            QSqlQuery(d).exec(QStringLiteral("SET search_path TO modelos"));
        return d;
    }

    static QString insercion(const QString &tabla, const QVariantMap &fila, QVariantList &valores)
    {
        QStringList columnas, marcas;
        for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
            columnas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    }

    int cuenta(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, modelos());
        return int(rs.campo(0).aNumero());
    }

    static constexpr const char *kOtro = "kardo-prueba-otro-puesto";
};

struct Caso {
    const char *modelo;
    const char *tabla;
    QVariantMap clave;   // besides ano, apli and emp
};

TEST_P(ClavesModelos, ElSegundoPuestoNoGrabaLaMismaDeclaracionYNadaSePierde)
{
    arranca(QStringLiteral("C"));
    const auto v = [](const char *t) { return QVariant(QString::fromLatin1(t)); };
    const QVariantMap periodo{{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}};
    const QList<Caso> casos{
        {"111", "mod111", periodo},
        {"111PV", "mod111pv", periodo},
        {"115", "mod115", periodo},
        {"123", "mod123", {{QStringLiteral("per"), 2}}},   // period kind left empty on both
        {"130", "mod130", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("dni"), v("12345678Z")}}},
        {"131", "mod131", {{QStringLiteral("per"), 3}, {QStringLiteral("mensu"), v("T")}}},
        {"202", "mod202", {{QStringLiteral("per"), 1}}},
        {"303", "mod303", periodo},
        {"340", "mod340", {{QStringLiteral("per"), 4}, {QStringLiteral("mensu"), v("M")}}},
        {"349", "mod349", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("b349_lin"), 1}}},
        {"390", "mod390", {{QStringLiteral("cif"), v("B5")}}},
        {"184", "mod184", {}},
        {"190", "mod190", {{QStringLiteral("b190_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b190_cla"), v("A")}}},
        {"180", "mod180", {{QStringLiteral("b180_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b180_cla"), v("A")}}},
        {"193", "mod193", {{QStringLiteral("b193_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b193_cla"), v("A")}}},
        {"347", "mod347", {{QStringLiteral("b347_cod"), 1}, {QStringLiteral("cif"), v("B5")}, {QStringLiteral("b347_cla"), v("B")}}},
        {"347", "mod347arr", {{QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347_cla"), v("B")}, {QStringLiteral("b347arr_cod"), 1}}},
    };
    int emp = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        ++emp;
        QVariantMap fila = c.clave;
        fila.insert(QStringLiteral("ano"), 2021);
        fila.insert(QStringLiteral("apli"), QStringLiteral("C"));
        fila.insert(QStringLiteral("emp"), emp);

        // The first workstation stores its return .
        // A column that tells the two workstations' rows apart.
        const QString marca = tabla == QLatin1String("mod347arr") ? QStringLiteral("b347arr_impa")
                              : tabla == QLatin1String("mod340") || tabla == QLatin1String("mod349") ? QStringLiteral("ingre")
                                                                                                       : QStringLiteral("code");
        QVariantMap primera = fila;
        primera.insert(marca, 1);
        QVariantList valores;
        QSqlQuery q(otroPuesto());
        ASSERT_TRUE(q.prepare(insercion(tabla, primera, valores)));
        for (const QVariant &x : valores)
            q.addBindValue(x);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

        // The second one had found none, and stores its own in the company's transaction.
        Guion g;
        QStringList anotadas;
        const bool hecho = ComunMod::GeneraEmpresaEnTransaccion(
            QString::fromLatin1(c.modelo), emp, std::nullopt, {modelos()},
            [&] {
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES (?, 2021, ?, 'C', 1, 'GEN')"),
                                   {QString::fromLatin1(c.modelo), emp}, modelos());
                QVariantMap segunda = fila;
                segunda.insert(marca, 2);
                QVariantList p;
                const QString sql = insercion(tabla, segunda, p);
                ModSQL::EjecutaSql(sql, ModSQL::Parametros(p.begin(), p.end()), modelos());
            },
            [&](const ErrorSql &e) {
                EXPECT_TRUE(ErroresBd::ClaveRepetida(e)) << e.descripcion().toStdString();
                anotadas << ComunMod::TextoFalloEmpresa(e);
            });
        EXPECT_FALSE(hecho);
        ASSERT_EQ(anotadas.size(), 1);
        EXPECT_TRUE(anotadas.first().startsWith(QStringLiteral("Otro puesto ha grabado a la vez esta declaración")))
            << anotadas.first().toStdString();
        EXPECT_EQ(g.errores(), 0);
        // The run's incident file says it; no message of its own per company.
        EXPECT_FALSE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE emp = %2").arg(tabla).arg(emp)), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE emp = %3").arg(marca, tabla).arg(emp)), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = %1").arg(emp)), 0);
    }
}

// The tables of the models whose return is several rows, each row numbered after the
// highest one stored: per case its fixed columns (besides ano, apli, emp), the numbered
// column, whether the numbering runs over the whole table, and the period asked about.
struct Lineas {
    const char *modelo;
    const char *tabla;
    QVariantMap fijos;
    const char *numero;
    bool global;
    int per;
    const char *mensu;
};

QList<Lineas> TablasDeLineas()
{
    const auto v = [](const char *t) { return QVariant(QString::fromLatin1(t)); };
    return {
        {"349", "mod349", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}}, "b349_lin", false, 1, "T"},
        {"340", "mod340", {{QStringLiteral("per"), 4}, {QStringLiteral("mensu"), v("M")}}, nullptr, false, 4, "M"},
        {"347", "mod347", {{QStringLiteral("cif"), v("B5")}, {QStringLiteral("b347_cla"), v("B")}}, "b347_cod", false, 0, "T"},
        {"190", "mod190", {{QStringLiteral("cif"), v("B5")}, {QStringLiteral("b190_cla"), v("A")}}, "b190_cod", false, 0, "T"},
        {"180", "mod180", {{QStringLiteral("cif"), v("B5")}, {QStringLiteral("b180_cla"), v("A")}}, "b180_cod", false, 0, "T"},
        {"193", "mod193", {{QStringLiteral("cif"), v("B5")}, {QStringLiteral("b193_cla"), v("A")}}, "b193_cod", false, 0, "T"},
        {"184", "mod1841", {{QStringLiteral("clave"), v("A")}}, "apunte", false, 0, "T"},
        {"303", "act303", {{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("tipact"), v("A")}}, "lin", false, 1, "T"},
        {"303", "prorra303", {{QStringLiteral("tipo"), v("G")}}, "lin", false, 1, "T"},
        {"390", "prorra390", {{QStringLiteral("cif"), v("B5")}}, "lin", true, 0, "T"},
    };
}

// A workstation's generation of the case for the company: the question (none: nothing
// stored yet) is asked first unless asked already, then the company's transaction writes
// a "GEN" history row and two rows numbered as the models number theirs. enTransaccion
// runs before the commit.
bool GeneraLineas(const Lineas &c, long emp, bool preguntar, const std::function<void()> &enTransaccion = {},
                  QStringList *anotadas = nullptr)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString modelo = QString::fromLatin1(c.modelo);
    if (preguntar) {
        int respuesta = 0;
        std::optional<PeticionBorrado> pendiente;
        ComunMod::ConfirmaRegenerar(modelo, emp, c.per, respuesta, QString(), QString::fromLatin1(c.mensu), pendiente);
    }
    return ComunMod::GeneraEmpresaEnTransaccion(
        modelo, emp, std::nullopt, {v.ConnModelos},
        [&] {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES (?, 2021, ?, 'C', ?, 'GEN')"),
                               {modelo, qint64(emp), c.per}, v.ConnModelos);
            const QString tabla = QString::fromLatin1(c.tabla);
            for (int i = 0; i < 2; ++i) {
                QStringList columnas{QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("emp")};
                ModSQL::Parametros p{2021, QStringLiteral("C"), qint64(emp)};
                for (auto it = c.fijos.constBegin(); it != c.fijos.constEnd(); ++it) {
                    columnas << it.key();
                    p << it.value();
                }
                QString sql;
                if (c.numero) {
                    const QString n = QString::fromLatin1(c.numero);
                    QStringList marcas(columnas.size(), QStringLiteral("?"));
                    sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, (SELECT COALESCE(MAX(%3), 0) + 1 FROM %1%5))")
                              .arg(tabla, columnas.join(QStringLiteral(", ")), n, marcas.join(QStringLiteral(", ")),
                                   c.global ? QString() : QStringLiteral(" WHERE ano = 2021 AND apli = 'C' AND emp = ?"));
                    if (!c.global)
                        p << qint64(emp);
                } else if (i == 0) {
                    QStringList marcas(columnas.size(), QStringLiteral("?"));
                    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
                } else {
                    continue;   // a return of one row
                }
                ModSQL::EjecutaSql(sql, p, v.ConnModelos);
            }
            if (enTransaccion)
                enTransaccion();
        },
        [&](const ErrorSql &e) {
            EXPECT_TRUE(ErroresBd::ClaveRepetida(e)) << e.descripcion().toStdString();
            if (anotadas)
                *anotadas << ComunMod::TextoFalloEmpresa(e);
        });
}

// The other workstation, in a process of its own with its own computer name: for each
// line "<case> <company> <milliseconds>" it generates the case and holds its transaction
// open that long after its rows are written.
TEST(DISABLED_OtroPuestoHijo, GeneraLoQueSeLePide)
{
    ValoresPrograma &v = Mmain::Valores();
    v.ConnModelos = qEnvironmentVariable("KARDO_HIJO_MODELOS");
    v.Apli = QStringLiteral("C");
    v.Equipo = v.EquipoSql = QStringLiteral("PUESTO2");
    ASSERT_FALSE(v.ConnModelos.isEmpty());
    Guion g;
    const QList<Lineas> casos = TablasDeLineas();
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QStringList partes = QString::fromStdString(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (partes.size() != 3)
            break;
        const bool hecho = GeneraLineas(casos.at(partes.at(0).toInt()), partes.at(1).toLong(), true, [&] {
            std::printf("dentro\n");
            std::fflush(stdout);
            QThread::msleep(partes.at(2).toULong());
        });
        std::printf("hecho %d\n", hecho ? 1 : 0);
        std::fflush(stdout);
    }
}

// Two workstations generate the same company's return of every model whose return is
// several rows: once at the same moment (the second waits for the first one's
// transaction) and once with the first one's whole generation between the second's
// question and its transaction. Each time one return is kept, the second workstation
// is refused in the program's words through its incident line, with no message box, and
// its history row is undone.
TEST_P(ClavesModelos, DosPuestosGeneranLaMismaDeclaracionDeVariasFilasYSoloSeGuardaUna)
{
    arranca(QStringLiteral("C"));
    ValoresPrograma &v = Mmain::Valores();
    v.Equipo = v.EquipoSql = QStringLiteral("PUESTO1");
    Conexiones::cierraTodas();
    QProcessEnvironment entorno;
    entorno.insert(QStringLiteral("KARDO_HIJO_MODELOS"), modelos());
    auto hijo = ArrancaHijo(QStringLiteral("DISABLED_OtroPuestoHijo.GeneraLoQueSeLePide"), entorno);
    const auto pide = [&](int caso, long emp, int espera) {
        hijo->write(QStringLiteral("%1 %2 %3\n").arg(caso).arg(emp).arg(espera).toUtf8());
        hijo->waitForBytesWritten(5000);
    };
    const QList<Lineas> casos = TablasDeLineas();
    long emp = 100;
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const Lineas &c = casos.at(i);
        for (const bool aLaVez : {true, false}) {
            ++emp;
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.tabla)).arg(aLaVez ? "a la vez" : "entre pregunta y grabación").arg(emp).toStdString());
            Guion g;
            QStringList anotadas;
            bool hecho = true;
            if (aLaVez) {
                pide(int(i), emp, 700);
                ASSERT_TRUE(EsperaLinea(*hijo, QStringLiteral("dentro")));
                hecho = GeneraLineas(c, emp, true, {}, &anotadas);
                ASSERT_TRUE(EsperaLinea(*hijo, QStringLiteral("hecho 1")));
            } else {
                int respuesta = 0;
                std::optional<PeticionBorrado> pendiente;
                ComunMod::ConfirmaRegenerar(QString::fromLatin1(c.modelo), emp, c.per, respuesta, QString(),
                                            QString::fromLatin1(c.mensu), pendiente);
                pide(int(i), emp, 0);
                ASSERT_TRUE(EsperaLinea(*hijo, QStringLiteral("hecho 1")));
                hecho = GeneraLineas(c, emp, false, {}, &anotadas);
            }
            EXPECT_FALSE(hecho);
            EXPECT_EQ(anotadas.size(), 1);
            for (const QString &a : std::as_const(anotadas))
                EXPECT_TRUE(a.startsWith(QStringLiteral("Otro puesto ha grabado a la vez esta declaración"))) << a.toStdString();
            EXPECT_FALSE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(g.errores(), 0);
            const int filas = c.numero ? 2 : 1;
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE emp = %2").arg(QString::fromLatin1(c.tabla)).arg(emp)), filas);
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = %1").arg(emp)), 1);
        }
    }
    hijo->closeWriteChannel();
    hijo->waitForFinished(30000);
    MataHijo(*hijo);
}

// A run over three companies that another workstation generated meanwhile: no message
// box per company, each one named in the run's incident file in the program's words.
TEST_P(ClavesModelos, LosRechazosDeUnaEjecucionVanAlFicheroDeIncidenciasSinUnMensajePorEmpresa)
{
    arranca(QStringLiteral("C"));
    for (const int emp : {31, 32, 33})
        InsertaFila(db->conn(QStringLiteral("zavoruzadi")), QStringLiteral("empconta"),
                    {{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("emp_cif"), QStringLiteral("B%1").arg(emp)}});
    PeticionGeneracion peticion;
    peticion.periodo = 1;
    peticion.mensu = QStringLiteral("T");
    peticion.consultaEmpresas = QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod BETWEEN 31 AND 33 ORDER BY emp_cod");
    ComunMod::PasosGeneracion pasos;
    pasos.modelo = QStringLiteral("115");
    pasos.progreso = QStringLiteral("Generando %1");
    pasos.mensuBloqueo = pasos.mensu = QStringLiteral("T");
    pasos.genera = [&](const Recordset &, long emp) {
        // The other workstation's count, stored under this company at the same moment.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('115', 2021, 'C', ?, 1)"),
                           {qint64(emp)}, modelos());
        return true;
    };
    Guion g;
    EXPECT_TRUE(ComunMod::EjecutaGeneracion(peticion, pasos));
    // At most the one closing window: the incident file (this test machine has no viewer for it).
    EXPECT_FALSE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_LE(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    const QString incidencias = TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(QStringLiteral("115")));
    EXPECT_EQ(incidencias.count(QStringLiteral("Otro puesto ha grabado a la vez esta declaración")), 3) << incidencias.toStdString();
    for (const int emp : {31, 32, 33})
        EXPECT_TRUE(incidencias.contains(QString::number(emp))) << emp;
}

// A company asked two questions before its transaction (the 349: its period's return,
// which finds nothing stored, then the annual one), with another workstation's whole
// generation of it between them: the transaction checks the count read at the first
// question and is refused, so the other's lines are not doubled. A company whose
// questions end without generating leaves nothing behind: the next question reads again.
TEST_P(ClavesModelos, LaSegundaPreguntaDeUnaEmpresaNoMueveLaCuentaQueCompruebaSuGrabacion)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    const auto lineaDe = [](long emp, int marca) {
        return QPair<QString, QVariantList>{
            QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin, ingre) VALUES (2021, 'C', ?, 1, 'T', "
                           "(SELECT COALESCE(MAX(b349_lin), 0) + 1 FROM mod349 WHERE emp = ?), ?)"),
            {qint64(emp), qint64(emp), marca}};
    };
    const auto generaOtro = [&](long emp, int veces) {
        const QString cuenta = veces == 1 ? QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('349', 2021, 'C', ?, 1)")
                                          : QStringLiteral("UPDATE genmod SET veces = %1 WHERE modelo = '349' AND emp = ?").arg(veces);
        ASSERT_TRUE(otro.enTransaccion({{cuenta, {qint64(emp)}}, lineaDe(emp, 1)})) << otro.error().toStdString();
    };
    const auto preguntas = [](long emp, std::optional<PeticionBorrado> &pendiente, std::optional<PeticionBorrado> &anual,
                              const std::function<void()> &entre) {
        int respuesta = ComunMod::Regeneracion::SinRespuesta, respuestaAnual = ComunMod::Regeneracion::SinRespuesta;
        const int r = ComunMod::ConfirmaRegenerar(QStringLiteral("349"), emp, 1, respuesta, QString(), QStringLiteral("T"), pendiente);
        EXPECT_EQ(r, ComunMod::Regeneracion::Generar);
        entre();
        return ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), emp, emp, 0, respuestaAnual, true, QStringLiteral("A"), anual);
    };
    const auto grabaEste = [&](long emp, const std::optional<PeticionBorrado> &pendiente, QStringList &anotadas) {
        return ComunMod::GeneraEmpresaEnTransaccion(
            QStringLiteral("349"), emp, pendiente, {modelos()},
            [&] {
                const auto l = lineaDe(emp, 2);
                ModSQL::EjecutaSql(l.first, ModSQL::Parametros(l.second.begin(), l.second.end()), modelos());
            },
            [&](const ErrorSql &e) { anotadas << ComunMod::TextoFalloEmpresa(e); });
    };
    const auto lineas = [&](long emp, int marca) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM mod349 WHERE emp = %1 AND ingre = %2").arg(emp).arg(marca));
    };

    // Never generated before, and generated again over a stored one: refused both times.
    for (const int veces : {1, 2}) {
        SCOPED_TRACE(veces);
        const long emp = 40;
        Guion g;
        if (veces == 2)
            g.responde(ComunMod::Regeneracion::Si);   // the other's first lines are asked about
        std::optional<PeticionBorrado> pendiente, anual;
        EXPECT_EQ(preguntas(emp, pendiente, anual, [&] { generaOtro(emp, veces); }), ComunMod::Regeneracion::GenerarAnual);
        QStringList anotadas;
        EXPECT_FALSE(grabaEste(emp, pendiente, anotadas));
        EXPECT_EQ(anotadas.size(), 1);
        EXPECT_EQ(lineas(emp, 1), veces);
        EXPECT_EQ(lineas(emp, 2), 0);
        EXPECT_EQ(g.errores(), 0);
    }

    // The first question's read is not kept past a company skipped at its second one.
    const long emp = 41;
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin) VALUES (2021, 'C', ?, 0, 'A', 1)"),
                       {qint64(emp)}, modelos());
    Guion g;
    g.responde(ComunMod::Regeneracion::No);
    std::optional<PeticionBorrado> pendiente, anual;
    EXPECT_EQ(preguntas(emp, pendiente, anual, [] {}), ComunMod::Regeneracion::Terminar);
    generaOtro(emp, 1);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349 WHERE emp = ? AND per = 0"), {qint64(emp)}, modelos());
    g.responde(ComunMod::Regeneracion::Si);   // asked about the other's return, and replacing it
    EXPECT_EQ(preguntas(emp, pendiente, anual, [] {}), ComunMod::Regeneracion::GenerarAnual);
    QStringList anotadas;
    EXPECT_TRUE(grabaEste(emp, pendiente, anotadas)) << anotadas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineas(emp, 1), 0);
    EXPECT_EQ(lineas(emp, 2), 1);
}

// Another workstation generates a company of the same model at once, of this period or
// of another: this one is refused in the program's words alone, naming the computer
// (as people know it) and the period, and for another period why it waits. Both
// directions are refused: a generation deletes the returns from its period on, so an
// earlier period would delete the later one just stored, and a later one is worked out
// over the earlier ones that the other generation has just replaced.
TEST_P(ClavesModelos, ElRechazoDiceQuePuestoYQuePeriodoConPalabrasDelPrograma)
{
    arranca(QStringLiteral("C"));
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    struct Caso {
        int mio;
        const char *puesto;   // nullptr: a workstation that does not say its name
        int suyo;
        const char *suyoMensu;
        QString texto;
    };
    const QList<Caso> casos{
        {1, "PC-EVA", 1, "T",
         QStringLiteral("Otro puesto ha grabado a la vez esta declaración (el puesto PC-EVA, periodo 1T); se conserva la suya y "
                        "esta no se graba.")},
        {1, nullptr, 1, "T",
         QStringLiteral("Otro puesto ha grabado a la vez esta declaración (periodo 1T); se conserva la suya y esta no se graba.")},
        {1, "PC-EVA", 2, "T",
         QStringLiteral("El puesto PC-EVA ha generado a la vez el periodo 2T de esta empresa; este (1T) no se graba: al "
                        "generarlo se borran los modelos desde su periodo en adelante, y se borraría el suyo sin que nadie lo "
                        "viera. Genérelo de nuevo cuando aquel termine, si debe sustituirlo.")},
        {2, "PC-EVA", 1, "T",
         QStringLiteral("El puesto PC-EVA ha generado a la vez el periodo 1T de esta empresa; este (2T) no se graba: aquella "
                        "generación borra los modelos desde su periodo en adelante, y este se calcula sobre los anteriores. "
                        "Genérelo de nuevo cuando aquella termine.")},
        // A month of the second quarter is a later period than the first quarter.
        {1, nullptr, 5, "M",
         QStringLiteral("Otro puesto ha generado a la vez el periodo 05 de esta empresa; este (1T) no se graba: al generarlo "
                        "se borran los modelos desde su periodo en adelante, y se borraría el suyo sin que nadie lo viera. "
                        "Genérelo de nuevo cuando aquel termine, si debe sustituirlo.")},
    };
    long emp = 50;
    for (const Caso &c : casos) {
        ++emp;
        SCOPED_TRACE(c.texto.toStdString());
        Guion g;
        int respuesta = 0;
        std::optional<PeticionBorrado> pendiente;
        ASSERT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), emp, c.mio, respuesta, QString(), QStringLiteral("T"),
                                              pendiente),
                  ComunMod::Regeneracion::Generar);
        ASSERT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) "
                                                "VALUES ('115', 2021, 'C', ?, 1, ?, ?, ?)"),
                                 {qint64(emp), c.puesto ? QVariant(QString::fromLatin1(c.puesto)) : QVariant(QMetaType(QMetaType::QString)),
                                  c.suyo, QString::fromLatin1(c.suyoMensu)}))
            << otro.error().toStdString();
        QStringList anotadas;
        bool generada = false;
        EXPECT_FALSE(ComunMod::GeneraEmpresaEnTransaccion(
            QStringLiteral("115"), emp, pendiente, {modelos()}, [&] { generada = true; },
            [&](const ErrorSql &e) { anotadas << ComunMod::TextoFalloEmpresa(e); }));
        EXPECT_FALSE(generada);
        EXPECT_EQ(anotadas, QStringList{c.texto});
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(g.textos().isEmpty());
    }

    // What this workstation's own generation leaves for the others to be told: its
    // computer's name as people know it and the period asked about.
    ModEncr::EstableceNombrePuesto(QStringLiteral("PC-ANA"));
    int respuesta = 0;
    std::optional<PeticionBorrado> pendiente;
    ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 60, 3, respuesta, QString(), QStringLiteral("T"), pendiente);
    EXPECT_TRUE(ComunMod::GeneraEmpresaEnTransaccion(QStringLiteral("115"), 60, pendiente, {modelos()}, [] {}));
    ModEncr::EstableceNombrePuesto(QString());
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT veces, puesto, per, mensu FROM genmod WHERE modelo = '115' AND emp = 60"), {}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(QStringLiteral("veces")).aNumero(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("puesto")).aTexto(), QStringLiteral("PC-ANA"));
    EXPECT_EQ(rs.campo(QStringLiteral("per")).aNumero(), 3);
    EXPECT_EQ(rs.campo(QStringLiteral("mensu")).aTexto(), QStringLiteral("T"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ClavesModelos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
