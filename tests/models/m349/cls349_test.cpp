// The 349 line record on both engines: the table its update script creates
// against its table of fields, line numbers within a period, what an insert and
// an update write, the state of the period after a save and the period's lock.

#include "data/errorsql.h"
#include "data/limites_sql.h"
#include "models/m349/entorno349.h"

#include <QMap>
#include <QSet>
#include <functional>

namespace {

using C = Cls349;

class Cls349Prueba : public Entorno349 {
protected:
    // A new line of company 1's first quarter: key E, operator FRi of France, base i.
    static C nuevaDelPrimerTrimestre(int i)
    {
        C r;
        r.Anadir = true;
        r.Emp = 1;
        r.Per = 1;
        r.Mensu = QStringLiteral("T");
        r.Cif = QStringLiteral("B00000001");
        r.Ndir = QStringLiteral("1");
        r.Tipo = QStringLiteral("E");
        r.NifPer = QStringLiteral("FR%1").arg(i);
        r.Pais = QStringLiteral("FR");
        r.Base = i;
        return r;
    }
};

TEST_P(Cls349Prueba, LaTablaCreadaEsLaDeLosCampos)
{
    compruebaTablaDeCampos<C>(QStringLiteral("mod349"), {&C::CamposMod349()});
    // One line per period, period kind and number.
    const QString fila = QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin) VALUES (2021, 'C', 1, 1, ?, 1)");
    ModSQL::EjecutaSql(fila, {QStringLiteral("T")}, modelos(), false);
    ModSQL::EjecutaSql(fila, {QStringLiteral("M")}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(fila, {QStringLiteral("T")}, modelos(), false), ErrorSql);
}

// Numbers start at 1 in a period, follow the largest one across every key, leave
// gaps and give a deleted last number again; other periods and kinds do not count.
TEST_P(Cls349Prueba, NumeroDeLineaDentroDelPeriodo)
{
    EXPECT_EQ(linea(1, 2, "T", "E", "FR1", 10).NunLin, 2);   // stored as 1
    linea(1, 2, "T", "A", "DE1", 10);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349 WHERE b349_lin = 2"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET b349_lin = 3 WHERE b349_lin = 1"), modelos());
    linea(1, 2, "M", "E", "FR2", 10);    // another kind
    linea(1, 3, "T", "E", "FR3", 10);    // another period
    linea(2, 2, "T", "E", "FR4", 10);    // another company
    linea(1, 2, "T", "S", "IT1", 10);
    EXPECT_EQ(lineas(1, 2, "T", "b349_lin, b349_tipo"), (QStringList{"3|E", "4|S"}));
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349 WHERE emp = 1 AND per = 2 AND mensu = 'T' AND b349_lin = 4"), modelos());
    linea(1, 2, "T", "T", "NL1", 10);
    EXPECT_EQ(lineas(1, 2, "T", "b349_lin, b349_tipo"), (QStringList{"3|E", "4|T"}));
    EXPECT_EQ(lineas(1, 2, "M", "b349_lin"), QStringList{"1"});

    // One object saving many lines asks once and counts up; a number given stays.
    C r = linea(5, 1, "T", "E", "FR5", 1);
    r.NifPer = QStringLiteral("FR6");
    r.Grabar();
    r.NunLin = 9;
    r.NifPer = QStringLiteral("FR7");
    r.Grabar();
    EXPECT_EQ(lineas(5, 1, "T", "b349_lin, b349_nif"), (QStringList{"1|FR5", "2|FR6", "9|FR7"}));
}

// The insert keeps the case of its texts, the first 50 characters of a name, "N"
// for an empty mark; the update writes capitals and whole names and leaves the
// key, the mark, the change of periodicity and the end of the period.
TEST_P(Cls349Prueba, LoQueEscribenElAltaYLaModificacion)
{
    const QString largo = QStringLiteral("Société Générale d'Électricité et de Télécommunications du Nord");   // 63
    C r;
    r.Anadir = true;
    r.Emp = 3;
    r.Per = 5;
    r.Mensu = QStringLiteral("M");
    r.Cif = QStringLiteral("B00000003");
    r.Ndir = QStringLiteral("2");
    r.Pais = QStringLiteral("fr");
    r.NifPer = QStringLiteral("fr123");
    r.Nombre = largo;
    r.Tipo = QStringLiteral("C");
    r.Base = 1234.56;
    r.PaisSujeto = QStringLiteral("FR");
    r.NifSujeto = QStringLiteral("fr999");
    r.NombreSujeto = largo;
    r.CambioPeriodicidad = QStringLiteral("S");
    r.Grabar();
    const QString cols = QStringLiteral("cif, ndir, recti, b349_pais, b349_nif, b349_nombr, b349_tipo, b349_base, "
                                        "b349_nifs, b349_nombrs, camper, list, bloqueo, fecper");
    EXPECT_EQ(lineas(3, 5, "M", cols),
              QStringList{"B00000003|2|N|fr|fr123|" + largo.left(50) + "|C|1234.56|fr999|" + largo.left(50) + "|S|G|N|2021-05-31"});

    C m;
    m.Anadir = false;
    m.Emp = 3;
    m.Per = 5;
    m.Mensu = QStringLiteral("M");
    m.Tipo = QStringLiteral("C");
    m.NunLin = 1;
    m.Pais = QStringLiteral("FR");
    m.NifPer = QStringLiteral("fr123b");
    m.Nombre = largo;
    m.NombreSujeto = QStringLiteral("nuevo");
    m.Base = -5;
    m.Recti = QStringLiteral("S");
    m.PeriodoRecti = QStringLiteral("1t");
    m.EjerRecti = QStringLiteral("2020");
    m.BaseRecti = 7;
    m.Grabar();
    EXPECT_EQ(lineas(3, 5, "M", cols + QStringLiteral(", b349_prec, b349_ejer, b349_n1")),
              QStringList{"B00000003|2|N|FR|FR123B|" + largo.toUpper() + "|C|-5||NUEVO|S|G|N|2021-05-31|1T|2020|7"});

    // An update of a line another key holds changes nothing, and still sets the state.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'L'"), modelos());
    m.Tipo = QStringLiteral("E");
    m.Base = 99;
    m.Grabar();
    EXPECT_EQ(lineas(3, 5, "M", "b349_base, list"), QStringList{"-5|G"});
}

// End of the period: the quarter's for "T", the month's for "M", the zero date for the year.
TEST_P(Cls349Prueba, FinDelPeriodo)
{
    linea(1, 2, "T", "E", "FR1", 1);
    linea(1, 2, "M", "E", "FR1", 1);
    linea(1, 0, "A", "E", "FR1", 1);
    EXPECT_EQ(lineas(1, 2, "T", "fecper"), QStringList{"2021-06-30"});
    EXPECT_EQ(lineas(1, 2, "M", "fecper"), QStringList{"2021-02-28"});
    EXPECT_EQ(lineas(1, 0, "A", "fecper"), QStringList{"1900-01-01"});
}

// A save sets the state of every line of the period and kind, of every key: back to
// "G" from a listed period, and from a period whose AEAT file was written too (what is
// stored may no longer be what was filed): no presentation date, the filing code kept.
TEST_P(Cls349Prueba, EstadoDelPeriodoTrasGrabar)
{
    linea(1, 1, "T", "E", "FR1", 10);
    linea(1, 1, "T", "A", "DE1", 10);
    linea(1, 1, "M", "E", "FR1", 10);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'L'"), modelos());
    linea(1, 1, "T", "S", "IT1", 10);
    EXPECT_EQ(lineas(1, 1, "T", "list"), (QStringList{"G", "G", "G"}));
    EXPECT_EQ(lineas(1, 1, "M", "list"), QStringList{"L"});

    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'T', fecpres = ?, csv = 'CSV1' WHERE mensu = 'T'"),
                       {QDate(2021, 4, 20)}, modelos());
    linea(1, 1, "T", "I", "IT2", 10);
    EXPECT_EQ(lineas(1, 1, "T", "list, COALESCE(csv, ''), fecpres"), (QStringList{"G|CSV1|", "G|CSV1|", "G|CSV1|", "G||"}));
}

// Lines saved at once: numbered on from the period's last line, and the period's state
// as a single save leaves it: an empty period gets its lines generated, one listed goes
// back to "G", one filed stays filed with its date and code (the new lines too); the
// month of the same number is not touched.
TEST_P(Cls349Prueba, LineasGrabadasDeUnaVez)
{
    struct Caso { const char *nombre; int antes; const char *estado; QStringList esperadas; };
    const QString filada = QStringLiteral("|T|CSV1|2021-04-20");
    for (const Caso &c : {
             Caso{"vacio", 0, "", {"1|E|G||", "2|S|G||"}},
             Caso{"listado", 2, "L", {"1|E|G||", "2|A|G||", "3|E|G||", "4|S|G||"}},
             Caso{"presentado", 1, "T", {"1|E" + filada, "2|E" + filada, "3|S" + filada}},
         }) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
        for (int i = 0; i < c.antes; ++i)
            linea(1, 2, "T", i % 2 ? "A" : "E", QStringLiteral("FR%1").arg(i), 10);
        linea(1, 2, "M", "E", "FR9", 10);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'L'"), modelos());
        if (QLatin1String(c.estado) == QLatin1String("T"))
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'T', fecpres = ?, csv = 'CSV1' WHERE mensu = 'T'"),
                               {QDate(2021, 4, 20)}, modelos());
        QList<C> nuevas;
        for (const char *tipo : {"E", "S"}) {
            C r;
            r.Anadir = true;
            r.Emp = 1;
            r.Per = 2;
            r.Mensu = QStringLiteral("T");
            r.Cif = QStringLiteral("B00000001");
            r.Ndir = QStringLiteral("1");
            r.Tipo = QLatin1String(tipo);
            r.NifPer = QStringLiteral("IT1");
            r.Pais = QStringLiteral("IT");
            r.Base = 5;
            nuevas << r;
        }
        C::GrabarLineas(nuevas);
        EXPECT_EQ(lineas(1, 2, "T", "b349_lin, b349_tipo, list, csv, fecpres"), c.esperadas) << c.nombre;
        EXPECT_EQ(lineas(1, 2, "M", "list"), QStringList{"L"}) << c.nombre;
        EXPECT_EQ(nuevas.last().NunLin, c.antes + 2) << c.nombre;
    }
}

// A company's lines in one insert, the eighteen values every line of the period shares
// bound once and the six of each operator (number, key, country, NIF, name, base) line by
// line; past the values a statement takes (on PostgreSQL 10919 lines, as 10920 would pass
// its 65535; on SQLite 163, as 164 would pass 999), a second one, each line with its own
// number and base.
TEST_P(Cls349Prueba, LineasEnUnaSentenciaHastaElLimiteDelMotor)
{
    const int porSentencia = (ModSQL::ValoresPorSentencia(modelos()) - 18) / 6;
    EXPECT_EQ(porSentencia, GetParam() == Motor::PostgreSQL ? 10919 : 163);
    QList<qsizetype> marcas;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        if (e.sql.startsWith(QLatin1String("INSERT INTO mod349 ")))
            marcas << e.sql.count(QLatin1Char('?'));
    });
    const auto graba = [&](int n) {
        QList<C> nuevas;
        for (int i = 1; i <= n; ++i)
            nuevas << nuevaDelPrimerTrimestre(i);
        C::GrabarLineas(nuevas);
    };
    graba(3);
    EXPECT_EQ(marcas, QList<qsizetype>{18 + 3 * 6});
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
    marcas.clear();
    const int n = porSentencia + 1;
    graba(n);
    ModSQL::ObservaSentencias(anterior);
    EXPECT_EQ(marcas, (QList<qsizetype>{18 + qsizetype(porSentencia) * 6, 18 + 6}));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*), SUM(b349_base), SUM(CAST(b349_lin AS INTEGER) - b349_base) FROM mod349"), 0,
                   modelos());
    EXPECT_EQ(rs.campo(0).aNumero(), n);
    EXPECT_DOUBLE_EQ(rs.campo(1).aNumero(), double(n) * (n + 1) / 2);
    EXPECT_DOUBLE_EQ(rs.campo(2).aNumero(), 0);
    ModSQL::CierraRs(rs);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT b349_nif, b349_base FROM mod349 WHERE CAST(b349_lin AS INTEGER) = ?"), ModSQL::Parametros{n},
                   modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(0)), QStringLiteral("FR%1").arg(n));
    EXPECT_DOUBLE_EQ(rs.campo(1).aNumero(), n);
}

// What lines saved at once share is bound once only where every line holds it: a
// substitute (key C) beside lines without one, or a line of another company's NIF or
// change of periodicity, sends that column line by line; each line stores its own values.
TEST_P(Cls349Prueba, LoQueCompartenLasLineasSeLigaUnaVez)
{
    struct Caso {
        const char *nombre;
        std::function<void(C &)> segunda;   // the second of two lines
        qsizetype marcas;
        QStringList esperadas;              // cif, camper, key, NIF, substitute's country, NIF and name
    };
    const QString cols = QStringLiteral("cif, camper, b349_tipo, b349_nif, b349_paiss, b349_nifs, b349_nombrs, b349_base");
    for (const Caso &c : {
             Caso{"iguales", [](C &) {}, 18 + 2 * 6, {"B00000001||E|FR1||||1", "B00000001||E|FR2||||2"}},
             Caso{"sustituto",
                  [](C &r) {
                      r.Tipo = QStringLiteral("C");
                      r.PaisSujeto = QStringLiteral("FR");
                      r.NifSujeto = QStringLiteral("FR9");
                      r.NombreSujeto = QStringLiteral("SUSTITUTO");
                  },
                  15 + 2 * 9, {"B00000001||E|FR1||||1", "B00000001||C|FR2|FR|FR9|SUSTITUTO|2"}},
             Caso{"otra_empresa_y_cambio",
                  [](C &r) {
                      r.Cif = QStringLiteral("B00000009");
                      r.CambioPeriodicidad = QStringLiteral("S");
                  },
                  16 + 2 * 8, {"B00000001||E|FR1||||1", "B00000009|S|E|FR2||||2"}},
         }) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
        QList<qsizetype> marcas;
        const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
            if (e.sql.startsWith(QLatin1String("INSERT INTO mod349 ")))
                marcas << e.sql.count(QLatin1Char('?'));
        });
        QList<C> nuevas{nuevaDelPrimerTrimestre(1), nuevaDelPrimerTrimestre(2)};
        c.segunda(nuevas.last());
        C::GrabarLineas(nuevas);
        ModSQL::ObservaSentencias(anterior);
        EXPECT_EQ(marcas, QList<qsizetype>{c.marcas}) << c.nombre;
        EXPECT_EQ(lineas(1, 1, "T", cols), c.esperadas) << c.nombre;
        EXPECT_EQ(lineas(1, 1, "T", "b349_lin, list, bloqueo, recti, fecper"),
                  (QStringList{"1|G|N|N|2021-03-31", "2|G|N|N|2021-03-31"}))
            << c.nombre;
    }
}

// The lock of the period: every line of its period and kind; no line, no lock.
TEST_P(Cls349Prueba, BloqueoDelPeriodo)
{
    C r = linea(1, 3, "M", "E", "FR1", 10);
    linea(1, 3, "M", "A", "DE1", 10);
    linea(1, 3, "T", "E", "FR1", 10);
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    EXPECT_EQ(lineas(1, 3, "M", "bloqueo"), (QStringList{"S", "S"}));
    EXPECT_EQ(lineas(1, 3, "T", "bloqueo"), QStringList{"N"});
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(lineas(1, 3, "M", "bloqueo"), (QStringList{"N", "N"}));
    r.Per = 4;
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_FALSE(r.Bloqueado);
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls349Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
