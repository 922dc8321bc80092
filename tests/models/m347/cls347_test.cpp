// The 347 records on both engines: the tables the update script creates against
// the tables of fields, what an insert and an update write, the origin and review
// marks, the lock of the company's statement and the lease line numbers.

#include "data/errorsql.h"
#include "data/limites_sql.h"
#include "models/m347/entorno347.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>

namespace {

class Cls347Prueba : public Entorno347 {};

TEST_P(Cls347Prueba, LasTablasCreadasSonLasDeLosCampos)
{
    compruebaTablaDeCampos<Cls347>(QStringLiteral("mod347"), {&Cls347::CamposMod347()});
    compruebaTablaDeCampos<Cls347Arr>(QStringLiteral("mod347arr"), {&Cls347Arr::CamposMod347Arr()});
}

// A generated record sums its quarters; from the editor the annual amount stays as
// typed; a cash-criterion record keeps its annual amount with zero quarters.
TEST_P(Cls347Prueba, ImporteAnualYTrimestres)
{
    parte(1, 1, "B", "11111111H", 100, 200, 0, 50);
    Cls347 r;
    r.Anadir = true;
    r.Emp = 1;
    r.Cif = QStringLiteral("B00000001");
    r.b347_cod = 2;
    r.b347_cla = QStringLiteral("A");
    r.b347_imp = 999;
    r.b347_imp1T = 10;
    r.GrabarMod(true);
    Cls347 c;
    c.Anadir = true;
    c.Emp = 1;
    c.Cif = QStringLiteral("B00000001");
    c.b347_cod = 3;
    c.b347_cla = QStringLiteral("B");
    c.b347_caja = QStringLiteral("S");
    c.b347_imp = 4000;
    c.b347_ImpCritC = 1500;
    c.GrabarMod(false);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_imp, b347_imp1t, b347_imp2t, b347_imp4t, b347_impcritc, list, "
                                      "b347_rev, b347_metejer, bloqueo, b347_subven, fecpres")),
              (QStringList{"1|350|100|200|50|0|G|G|2021|N|N|1900-01-01", "2|999|10|0|0|0|G|N|2021|N|N|1900-01-01",
                           "3|4000|0|0|0|1500|G|G|2021|N|N|1900-01-01"}));
}

// A community of owners ("h" or "H") keeps its annual amount without quarters,
// unless the option for communities is on.
TEST_P(Cls347Prueba, ComunidadDePropietariosSinTrimestres)
{
    parte(1, 1, "B", "11111111H", 100, 200, 0, 0, QStringLiteral("h12345678"));
    Mmain::Valores().Comunidades347 = true;
    parte(2, 1, "B", "11111111H", 100, 200, 0, 0, QStringLiteral("H12345678"));
    EXPECT_EQ(filas(1, QStringLiteral("b347_imp, b347_imp1t, b347_imp2t")), QStringList{"300|0|0"});
    EXPECT_EQ(filas(2, QStringLiteral("b347_imp, b347_imp1t, b347_imp2t")), QStringList{"300|100|200"});
}

// An update keeps the state, writes the origin again and matches the NIF of the
// company; names are cut to their columns, apostrophes kept; the review mark toggles.
TEST_P(Cls347Prueba, ActualizacionRevisionYNombres)
{
    Cls347 r = parte(1, 1, "B", "11111111H", 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET list = 'T'"), modelos());
    r.b347_Nom = QString(45, QLatin1Char('N'));
    r.b347_ape1 = QStringLiteral("O'DONNELL Y CÍA");
    r.b347_imp1T = 7;
    r.GeneradoDesdeFichero = true;
    r.GrabarMod(false);
    EXPECT_FALSE(r.Anadir);
    EXPECT_EQ(filas(1, QStringLiteral("list, b347_imp, b347_rev, b347_ape1")), QStringList{"T|7|F|O'DONNELL Y CÍA"});
    EXPECT_EQ(filas(1, QStringLiteral("b347_nom")), QStringList{QString(40, QLatin1Char('N'))});
    r.CambiarRevision();
    EXPECT_EQ(filas(1, QStringLiteral("b347_rev")), QStringList{"S"});
    r.CambiarRevision();
    EXPECT_EQ(filas(1, QStringLiteral("b347_rev")), QStringList{"N"});
    // Another company's NIF is another row.
    r.Cif = QStringLiteral("B99999999");
    r.b347_imp1T = 1;
    r.GrabarMod(false);
    EXPECT_EQ(filas(1, QStringLiteral("b347_imp")), QStringList{"7"});
}

// The lock and the version reach every row of the company's statement of the year
// and application only; party codes above 32767 are kept.
TEST_P(Cls347Prueba, BloqueoYVersionDeLaEmpresa)
{
    Cls347 r = parte(1, 1, "A", "1H", 100);
    parte(1, 40000, "B", "2H", 100);
    parte(2, 1, "B", "3H", 100);
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    r.Version = QStringLiteral("2");
    r.CambiarVersion();
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, bloqueo, version")), (QStringList{"1|S|2", "40000|S|2"}));
    EXPECT_EQ(filas(2, QStringLiteral("bloqueo, version")), QStringList{"N|1"});
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(filas(1, QStringLiteral("bloqueo")), (QStringList{"N", "N"}));
}

// Lease lines: three written in one go get 1, 2, 3; one added later 4; an update
// rewrites every text column from the record.
TEST_P(Cls347Prueba, LineasDeArrendamiento)
{
    Cls347Arr a;
    a.Emp = 1;
    a.b347_cod = 70000;
    a.b347_cla = QStringLiteral("B");
    for (int i = 1; i <= 3; ++i) {
        a.b347Arr_cod = i;
        a.b347Arr_impa = 100 * i;
        a.b347Arr_refa = QStringLiteral("REF%1").arg(i);
        a.Grabar(true);
    }
    EXPECT_EQ(a.SiguienteLinea(), 4);
    a.b347Arr_cod = 2;
    a.b347Arr_impa = 5;
    a.b347Arr_refa.clear();
    a.Grabar(false);
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod, b347arr_impa, b347arr_refa"), QStringLiteral("mod347arr"),
                    QStringLiteral("b347arr_cod")),
              (QStringList{"1|100|REF1", "2|5|", "3|300|REF3"}));
}

// The rows of a batch, on both engines: none written before graba(), then all of
// them, each with its own values, also past the rows one statement takes (41 values a
// row: on PostgreSQL 1598 rows, as 1599 would pass its 65535 values; on SQLite 24, as
// 25 would pass 999; 13 rows more make two batches). On SQLite a batch is one
// statement of its rows' markers; on PostgreSQL one statement of one JSON text of its
// rows. An update is not held; the rows of a batch dropped without graba() are never
// written; without a batch a save writes at once.
TEST_P(Cls347Prueba, LoteDeFilas)
{
    const int porSentencia = ModSQL::ValoresPorSentencia(Mmain::Valores().ConnModelos) / 41;
    EXPECT_EQ(porSentencia, GetParam() == Motor::PostgreSQL ? 1598 : 24);
    const int total = porSentencia + 13;
    const bool postgres = GetParam() == Motor::PostgreSQL;
    const QList<int> primeras{porSentencia};
    const QList<int> ultimas{13};
    QList<int> tamanos;   // rows of each insert sent
    int inserciones = 0;
    int enJson = 0;   // of them, of one JSON text
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        if (e.sql.startsWith(QLatin1String("INSERT INTO mod347 "))) {
            ++inserciones;
            if (e.sql.contains(QLatin1String("json_populate_recordset(NULL::mod347, CAST(? AS JSON))"))) {
                ++enJson;
                EXPECT_EQ(e.parametros.size(), 1);
                tamanos << int(QJsonDocument::fromJson(e.parametros.value(0).toString().toUtf8()).array().size());
            } else {
                tamanos << int(e.sql.count(QLatin1String("),(")) + 1);
            }
        }
    });
    const auto cuantas = [&] { return filas(1, QStringLiteral("COUNT(*)"), QStringLiteral("mod347"), QStringLiteral("1")); };
    {
        LoteMod347 lote;
        for (int i = 1; i <= porSentencia; ++i)
            parte(1, i, "B", QStringLiteral("%1H").arg(i), i, 0, 0, 0.5);
        EXPECT_EQ(inserciones, 0);
        EXPECT_EQ(cuantas(), QStringList{"0"});
        for (int i = porSentencia + 1; i <= total; ++i)
            parte(1, i, "B", QStringLiteral("%1H").arg(i), i, 0, 0, 0.5);
        EXPECT_EQ(tamanos, primeras);
        EXPECT_EQ(cuantas(), QStringList{QString::number(porSentencia)});
        lote.graba();
        EXPECT_EQ(tamanos, primeras + ultimas);
        // A second graba() has nothing left to write.
        lote.graba();
        EXPECT_EQ(inserciones, primeras.size() + ultimas.size());
        Cls347 r = parte(1, total + 1, "A", "LH", 1);
        lote.graba();
        r.b347_imp1T = 7;
        r.GrabarMod(false);
        EXPECT_EQ(filas(1, QStringLiteral("b347_imp"), QStringLiteral("mod347"), QStringLiteral("b347_cod")).last(), QStringLiteral("7"));
        EXPECT_EQ(enJson, postgres ? 3 : 0);
    }
    // 1 + 2 + ... + total in the first quarter, 0.5 in the last of each, and 7.
    const qint64 trimestre1 = qint64(total) * (total + 1) / 2 + 7;
    EXPECT_EQ(filas(1, QStringLiteral("COUNT(*), SUM(b347_imp1t), SUM(b347_imp4t) * 2, SUM(b347_imp) * 2"), QStringLiteral("mod347"),
                    QStringLiteral("1")),
              QStringList{QStringLiteral("%1|%2|%3|%4").arg(total + 1).arg(trimestre1).arg(total).arg(2 * trimestre1 + total)});
    // Every row with its own values, in every statement.
    QStringList esperadas;
    for (int i = 1; i <= total; ++i)
        esperadas << QStringLiteral("%1|%1H|%1.50").arg(i);
    esperadas << QStringLiteral("%1|LH|7").arg(total + 1);
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_nif, b347_imp"), QStringLiteral("mod347"), QStringLiteral("b347_cod")), esperadas);
    {
        LoteMod347 lote;
        parte(2, 1, "B", "1H", 100);
    }
    EXPECT_TRUE(filas(2, QStringLiteral("b347_cod")).isEmpty());
    parte(2, 2, "B", "2H", 100);
    EXPECT_EQ(filas(2, QStringLiteral("b347_cod")), QStringList{"2"});
    ModSQL::ObservaSentencias(anterior);
}

// What a batch stores of each kind of value, the same on both engines, whatever form
// the statement takes: Null, an empty text, texts with quotes, double quotes, a
// backslash, a brace and accents, dates (the zero date too), negative amounts with
// cents and integers; rows of a header the batch does not read as one table's columns
// written as they come.
TEST_P(Cls347Prueba, LoteGuardaCadaValor)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE lote_prueba (n INTEGER, t VARCHAR(20), f DATE, imp DOUBLE PRECISION)"), modelos());
    const QString cabecera = QStringLiteral("INSERT INTO lote_prueba (n,t,f,imp)");
    {
        TablaCampo::LoteInsercion lote(modelos());
        lote.enUnTexto();
        lote.anade(cabecera, {1, QStringLiteral("O'DONNELL \"Y\" CÍA"), QDate(2021, 12, 31), -1234.56});
        lote.anade(cabecera, {2, QStringLiteral(""), TablaCampo::FechaCeroTabla(), 0.1});
        lote.anade(cabecera, {3, QVariant(), QVariant(), QVariant()});
        lote.anade(cabecera, {4, QStringLiteral("C:\\RUTA\\{x}"), QDate(2020, 2, 29), 7290});
        lote.graba();
        // Another header: its own statement; one not of columns alone goes as written.
        lote.anade(QStringLiteral("INSERT INTO lote_prueba (n, t)"), {5, QStringLiteral("'")});
        lote.graba();
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT n, t, CAST(f AS VARCHAR(10)), imp FROM lote_prueba ORDER BY n"), {}, modelos());
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Valor t = rs.campo(1), f = rs.campo(2), imp = rs.campo(3);
        r << QStringLiteral("%1|%2|%3|%4")
                 .arg(rs.campo(0).entero())
                 .arg(t.esNulo() ? QStringLiteral("NULL") : t.aTexto(), f.esNulo() ? QStringLiteral("NULL") : f.aTexto(),
                      imp.esNulo() ? QStringLiteral("NULL") : QString::number(imp.numero(), 'f', 2));
    }
    EXPECT_EQ(r, (QStringList{QStringLiteral("1|O'DONNELL \"Y\" CÍA|2021-12-31|-1234.56"), QStringLiteral("2||1900-01-01|0.10"),
                              QStringLiteral("3|NULL|NULL|NULL"), QStringLiteral("4|C:\\RUTA\\{x}|2020-02-29|7290.00"),
                              QStringLiteral("5|'|NULL|NULL")}));
    // The amounts exactly: no digit lost or added on the way.
    Recordset suma;
    ModSQL::AbreRs(suma, QStringLiteral("SELECT COUNT(*) FROM lote_prueba WHERE imp = ? OR imp = ?"), {-1234.56, 0.1}, modelos());
    EXPECT_EQ(suma.campo(0).entero(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls347Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
