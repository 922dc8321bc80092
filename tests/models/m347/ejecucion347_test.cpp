// What a 347 run reads once a company, on both engines: two accounting companies, each
// with two parties that have a sale, cash collected and a collection on behalf of third
// parties (key C). The split year is read once a company, and whether a party's sales
// row already carries its cash is read from the table once a company, not once a row;
// the rows are those worked out by hand.

#include "support/diario_prueba.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class Ejecucion347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        arranca(QStringLiteral("C"));
        for (const char *nif : {"11111111H", "99999999R"})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                              "dir_prin, dir_nifrep) VALUES (?, 1, 'TERCERO', '', '', 'ES', '28001', 'S', '')"),
                               {QLatin1String(nif)}, origen());
        for (int emp : {1, 2}) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m347) VALUES (?, 'C', ?, 1, 'S')"),
                               {emp, QStringLiteral("B0000000%1").arg(emp)}, origen());
            CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
            const QString c = db->conn(QStringLiteral("qvcon%1").arg(emp));
            int asiento = 0;
            for (const char *nif : {"11111111H", "99999999R"}) {
                venta(c, ++asiento, QLatin1String(nif), 5000, 1050, "01");
                venta(c, ++asiento, QLatin1String(nif), 400, 0, "10");
                const QString cuenta = QStringLiteral("430") + QLatin1String(nif).left(5);
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_pais) VALUES (?, ?, 'ES')"),
                                   {cuenta, QLatin1String(nif)}, c);
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, "
                                                  "dia_efect, dia_ejerefect, dia_cen) VALUES (2021, ?, ?, ?, '2021-06-10', 7000, 'S', 2021, 1)"),
                                   {++asiento, ++linea_, cuenta}, c);
            }
        }
    }
    QString origen() { return db->conn(QStringLiteral("zavoruzadi")); }
    // A run of both companies from the VAT book, each statement it sends shown to observa.
    bool generaObservando(const ModSQL::ObservadorSentencias &observa)
    {
        const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias(observa);
        Guion g;
        g.responde(1);   // "IVA"
        const bool hecho = Gen347::GeneraModelo347(
            QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta ORDER BY emp_cod"), {}, false);
        ModSQL::ObservaSentencias(antes);
        return hecho;
    }
    // A sale of the VAT book: base and VAT, first special-regime key r1, its portfolio document.
    void venta(const QString &c, int asiento, const QString &nif, double base, double cuota, const char *r1,
               const QVariant &documento = QVariant())
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basei, dia_haber, dia_debe, dia_iva, dia_tiva, dia_aptdoiva, dia_clregesp, dia_clregesp1, "
                                          "dia_clregesp2, dia_intra, dia_t_dia, dia_ctacv, dia_ven) VALUES (2021, ?, ?, '47700000', '2021-05-01', "
                                          "?, 'ES', 1, ?, ?, 0, 21, 1, 1, ?, '', '', '', 'N', '70000000', ?)"),
                           {asiento, ++linea_, nif, base, cuota, QLatin1String(r1), documento}, c);
    }
    // The parts of the engine's plan of a statement that read the journal again for each row
    // of another part: on SQLite a full scan of it within a correlated subquery, on PostgreSQL
    // (the plan as run) a node on it run more than once.
    QStringList lecturasPorFila(const ModSQL::SentenciaEnviada &s)
    {
        QStringList r;
        const ModSQL::ObservadorSentencias observador = ModSQL::ObservaSentencias({});
        Recordset rs;
        if (GetParam() == Motor::SQLite) {
            QSet<QString> alias;
            static const QRegularExpression diario(QStringLiteral("\\.diario\\s+(?:AS\\s+)?(\\w+)"));
            for (auto i = diario.globalMatch(s.sql); i.hasNext();)
                alias.insert(i.next().captured(1));
            ModSQL::AbreRs(rs, QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.parametros, db->conn(s.catalogo));
            QHash<int, int> padre;
            QHash<int, QString> detalle;
            for (; !rs.Eof(); rs.MoveNext()) {
                const int id = rs.campo(QStringLiteral("id")).entero();
                padre[id] = rs.campo(QStringLiteral("parent")).entero();
                detalle[id] = rs.campo(QStringLiteral("detail")).aTexto();
            }
            for (auto i = detalle.cbegin(); i != detalle.cend(); ++i) {
                const QStringList partes = i.value().split(QLatin1Char(' '));
                if (partes.size() < 2 || partes.at(0) != QLatin1String("SCAN") || !alias.contains(partes.at(1)))
                    continue;
                for (int p = padre.value(i.key()); p != 0; p = padre.value(p))
                    if (detalle.value(p).startsWith(QLatin1String("CORRELATED "))) {
                        r << detalle.value(p) + QStringLiteral(": ") + i.value();
                        break;
                    }
            }
        } else {
            // The server prepares no EXPLAIN: the values go in as literals.
            const std::optional<QString> sql = ModSQL::ConLiterales(s.sql, s.parametros);
            EXPECT_TRUE(sql.has_value()) << qPrintable(s.sql);
            if (!sql)
                return r;
            ModSQL::AbreRs(rs, QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + *sql, {}, db->conn(s.catalogo));
            const QJsonDocument plan = QJsonDocument::fromJson(rs.campo(0).aTexto().toUtf8());
            std::function<void(const QJsonObject &)> recorre = [&](const QJsonObject &n) {
                if (n.value(QStringLiteral("Relation Name")).toString() == QLatin1String("diario")
                    && n.value(QStringLiteral("Actual Loops")).toInt() > 1)
                    r << QStringLiteral("%1 on %2, %3 times")
                             .arg(n.value(QStringLiteral("Node Type")).toString(), n.value(QStringLiteral("Alias")).toString())
                             .arg(n.value(QStringLiteral("Actual Loops")).toInt());
                for (const QJsonValue &h : n.value(QStringLiteral("Plans")).toArray())
                    recorre(h.toObject());
            };
            recorre(plan.array().at(0).toObject().value(QStringLiteral("Plan")).toObject());
        }
        ModSQL::CierraRs(rs);
        ModSQL::ObservaSentencias(observador);
        return r;
    }
    int linea_ = 0;
};

TEST_P(Ejecucion347, LoDeCadaEmpresaSeLeeUnaVez)
{
    int inicios = 0, efectivos = 0;
    ASSERT_TRUE(generaObservando([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.startsWith(QStringLiteral("SELECT emp_alta, emp_baja FROM ")) && s.sql.endsWith(QStringLiteral("empconta WHERE emp_cod = ? AND apli = 'C'")))
            ++inicios;
        if (s.sql.contains(QStringLiteral("FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cla IN ('B', 'C')")))
            ++efectivos;
    }));
    EXPECT_EQ(inicios, 2);
    EXPECT_EQ(efectivos, 2);
    // Each party's sales (6050) carry its cash (7000); its key C row (400) none.
    for (int emp : {1, 2}) {
        SCOPED_TRACE(emp);
        EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_imp, b347_impmet")),
                  (QStringList{"1|B|11111111H|6050|7000", "2|B|99999999R|6050|7000", "3|C|11111111H|400|0", "4|C|99999999R|400|0"}));
    }
}

// The company's record (its registration and deregistration dates, which name the lines
// outside them in the incident file) is read once a company, before its transaction, in the
// read of its start of activity. Company 2 registered on 15/05/2021: its four sales lines
// (two parties, two sales each, of 01/05/2021) come before it and are named.
TEST_P(Ejecucion347, LaFichaDeLaEmpresaSeLeeUnaVezPorEmpresa)
{
    struct Caso {
        const char *nombre;
        QVariant alta2;          // company 2's registration date
        bool nombrada;           // its lines before the registration named
    };
    const std::vector<Caso> casos{
        {"sin fechas", QVariant(), false},
        {"alta dentro del ejercicio", QDate(2021, 5, 15), true},
    };
    const QString aviso = QStringLiteral("\r\n   2      Apuntes de IVA anteriores al alta de la empresa (15/05/2021): 4, del 01/05/2021. "
                                         "Se incluyen en el modelo; revíselos.");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ? WHERE emp_cod = 2"), {c.alta2}, origen());
        QMap<qint64, int> lecturas;   // statements on a company's record, by company
        ASSERT_TRUE(generaObservando([&](const ModSQL::SentenciaEnviada &s) {
            if (s.sql.contains(QStringLiteral("empconta WHERE emp_cod = ?")) && !s.parametros.isEmpty())
                ++lecturas[s.parametros.first().toLongLong()];
        }));
        EXPECT_EQ(lecturas, (QMap<qint64, int>{{1, 1}, {2, 1}}));
        QFile f(Gen347::FicheroIncidencias());
        const QString incidencias = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        EXPECT_EQ(incidencias.contains(aviso), c.nombrada) << incidencias.toStdString();
        EXPECT_EQ(incidencias.contains(QStringLiteral("   1      Apuntes")), false) << incidencias.toStdString();
        for (int emp : {1, 2})
            EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_cla, b347_imp")).join(','), "1|B|6050,2|B|6050,3|C|400,4|C|400") << emp;
    }
}

// Both sides' amounts settled this year under the cash criterion for documents of earlier
// years are read in one statement, and the subsidies book in one, by a company that has such
// documents or subsidies of the year; a company without either sends neither (the gathering
// says which it has). Company 1 has a payable of 2020 of 11111111H (1000 + 210) and a
// receivable of 2020 of 99999999R (500 + 105), each settled in 2021, declared both parties in
// 2020 (purchases A 4000, sales B 3500), and a subsidy granted to 11111111H on 10/04/2021
// (3005.07, above the threshold: its record, key A, and the book's entry closed on 31/12).
// Its rows in their order: the purchases' (none of the year, then 11111111H's settled 1210),
// the sales' (6050 each, then 99999999R's settled 605), the subsidy, then key C (400 each).
// Company 2 has neither: its four rows as ever.
TEST_P(Ejecucion347, LaCajaDeAnosAnterioresYLasSubvencionesSeLeenSoloSiLasHay)
{
    const QString c = db->conn(QStringLiteral("qvcon1"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_cen, ven_cta_08) "
                                      "VALUES (7, 1, 'P', 2020, 'Z', '2021-03-10', 1, '43011111'), (8, 1, 'C', 2020, 'Z', '2021-04-10', 1, '43099999')"),
                       c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_basei, des_cuotai, des_recari) "
                                      "VALUES (7, 1, 'P', 1000, 210, 0), (8, 1, 'C', 500, 105, 0)"),
                       c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO libsub (ejer, nif, tipo, fecha, importe, ram_cod) VALUES ('2021', '11111111H', 'C', "
                                      "'2021-04-10', 3005.07, 1)"),
                       c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347, ram_rgd, ram_rgi) VALUES (1, 2021, 1, 'S', 1, 1)"),
                       origen());
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, b347_cod, b347_cla, b347_nif, b347_imp) VALUES "
                                      "(2020, 'C', 1, 1, 'A', '11111111H', 4000), (2020, 'C', 1, 2, 'B', '99999999R', 3500)"),
                       modelos());
    // The reads of each kind by company (its catalog in the statement).
    QMap<QString, QMap<int, int>> lecturas;
    ASSERT_TRUE(generaObservando([&](const ModSQL::SentenciaEnviada &s) {
        for (int emp : {1, 2}) {
            if (!s.sql.contains(QStringLiteral("qvcon%1.").arg(emp)))
                continue;
            if (s.sql.startsWith(QStringLiteral("SELECT")) && s.sql.contains(QStringLiteral("v.ven_eje < ?")))
                ++lecturas[QStringLiteral("caja")][emp];
            if (s.sql.startsWith(QStringLiteral("SELECT")) && s.sql.contains(QStringLiteral(".libsub l INNER JOIN")))
                ++lecturas[QStringLiteral("subvenciones")][emp];
        }
    }));
    EXPECT_EQ(lecturas.value(QStringLiteral("caja")), (QMap<int, int>{{1, 1}}));
    EXPECT_EQ(lecturas.value(QStringLiteral("subvenciones")), (QMap<int, int>{{1, 1}}));
    const auto delAno = [&](int emp) {
        QStringList r = filas(emp, QStringLiteral("ano, b347_cla, b347_nif, b347_imp, b347_impcritc, b347_subven"));
        return r.filter(QRegularExpression(QStringLiteral("^2021\\|")));
    };
    EXPECT_EQ(delAno(1), (QStringList{"2021|A|11111111H|0|1210|N", "2021|B|11111111H|6050|0|N", "2021|B|99999999R|6050|0|N",
                                      "2021|B|99999999R|0|605|N", "2021|A|11111111H|3005.07|0|S", "2021|C|11111111H|400|0|N",
                                      "2021|C|99999999R|400|0|N"}));
    EXPECT_EQ(delAno(2), (QStringList{"2021|B|11111111H|6050|0|N", "2021|B|99999999R|6050|0|N", "2021|C|11111111H|400|0|N",
                                      "2021|C|99999999R|400|0|N"}));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT feccie FROM libsub"), {}, c);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(0).esFecha() ? rs.campo(0).fecha().toString(Qt::ISODate) : QvaRCom::NuloACadena(rs.campo(0)).left(10),
              QStringLiteral("2021-12-31"));
    ModSQL::CierraRs(rs);
}

// Whether a company's 347 is locked or stored, and its count of generations, are read for
// every company of the run in one statement before the first; a company that statement saw
// stored is asked on its own (its lock, then the replacement question), one it did not see
// is not. Another workstation that generates such a company after that read raises its
// count, and this run's transaction of the company is refused: its rows stay the other's.
TEST_P(Ejecucion347, LoGuardadoDeLasEmpresasSeLeeUnaVezPorEjecucion)
{
    struct Caso {
        const char *nombre;
        bool guardada1;       // company 1 has a 347 of the year stored before the run
        bool otroPuesto2;     // another workstation generates company 2 during the run
        int lecturas;         // reads of the lock or the count before the companies' transactions
        QStringList primeras; // b347_cod|b347_imp of each company's rows after the run
    };
    // Without anything stored: one read for the run. Company 1 stored: that read, then its lock's
    // probe and its question (2 more). The other workstation's company: the run's read, then the
    // refusal's read of which workstation generated it (1 more). Each generated company holds its four rows (sales
    // 5000 + 1050 = 6050 a party, then key C 400 a party), the other workstation's company its one row.
    const QStringList generadas{"1|6050", "2|6050", "3|400", "4|400"};
    const std::vector<Caso> casos{
        {"nada guardado", false, false, 1, {generadas.join(','), generadas.join(',')}},
        {"la primera guardada", true, false, 3, {generadas.join(','), generadas.join(',')}},
        {"otro puesto genera la segunda", false, true, 2, {generadas.join(','), "1|999"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), modelos());
        if (c.guardada1)
            parte(1, 7, QStringLiteral("B"), QStringLiteral("22222222J"), 4000);
        OtroPuesto otro(modelos(), QStringLiteral("kardo-prueba-347-otro"));
        bool generada = false;
        int lecturas = 0;
        const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            if (s.sql.startsWith(QStringLiteral("SELECT")) && (s.sql.contains(QStringLiteral("FROM genmod")) || s.sql.contains(QStringLiteral("Bloqueo = 'S'"))))
                ++lecturas;
            if (c.otroPuesto2 && !generada && s.sql.contains(QStringLiteral("FROM genmod"))) {
                generada = true;
                ASSERT_TRUE(otro.enTransaccion(
                    {{QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('347', 2021, 'C', 2, 1)"), {}},
                     {QStringLiteral("INSERT INTO mod347 (ano, apli, emp, cif, ndir, b347_cod, b347_cla, b347_nif, b347_imp) "
                                     "VALUES (2021, 'C', 2, 'B00000002', 1, 1, 'B', '99999999R', 999)"),
                      {}}}))
                    << otro.error().toStdString();
            }
        });
        Guion g;
        g.responde(1);   // "IVA"
        if (c.guardada1)
            g.responde(1);   // "&Sí": company 1 replaced
        const bool hecho = Gen347::GeneraModelo347(
            QStringLiteral("SELECT emp_cod, emp_m347, emp_cif AS Emp_Cif, ndir AS Ndir FROM empconta ORDER BY emp_cod"), {}, false);
        ModSQL::ObservaSentencias(antes);
        ASSERT_TRUE(hecho);
        EXPECT_EQ(lecturas, c.lecturas);
        for (int emp : {1, 2})
            EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_imp")).join(','), c.primeras.at(emp - 1)) << emp;
        QFile f(Gen347::FicheroIncidencias());
        const QString incidencias = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        EXPECT_EQ(incidencias.contains(QStringLiteral("Proceso finalizado correctamente")), !c.otroPuesto2) << incidencias.toStdString();
    }
}

// The invoiced totals under the cash criterion are read with the gathering once a company, not
// once a party: company 1 has three parties under the cash criterion on both sides (the
// journal's lines, each naming its document of the portfolio), and no part of the engine's
// plan of its gathering reads the journal again for each party or document. Each of 22222222J, 33333333P and 44444444A
// bought 3000 + 630 (its payable of 2021 paid on 30/09/2021: 3630 invoiced and settled) and
// sold 4000 + 840 (its receivable of two instalments of 2000 + 420, the first collected on
// 30/06/2021, the second falling due in 2022: 4840 invoiced, 2420 settled). A party known
// only through the cash criterion leaves its first code unused: its purchases' record takes
// 2, 4, 6, its sales' 8, 10, 12; then the two sales parties (6050, cash 7000) and key C.
TEST_P(Ejecucion347, LaCajaFacturadaSeLeeUnaVezPorEmpresa)
{
    const QString c = db->conn(QStringLiteral("qvcon1"));
    const QStringList caja{"22222222J", "33333333P", "44444444A"};
    int asiento = 100;
    for (int k = 0; k < caja.size(); ++k) {
        const QString nif = caja.at(k);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, "
                                          "dir_prin, dir_nifrep) VALUES (?, 1, 'CAJA', '', '', 'ES', '28001', 'S', '')"),
                           {nif}, origen());
        const int compra = 200 + k, cobro = 300 + k;
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_pais, dia_cen, "
                                          "dia_basef, dia_cuotaf, dia_imprec, dia_iva, dia_tiva, dia_clregesp, dia_clregesp1, dia_clregesp2, "
                                          "dia_intra, dia_t_dia, dia_ven) VALUES (2021, ?, ?, '47200000', '2021-03-01', ?, 'ES', 1, 3000, "
                                          "630, 0, 21, 1, '07', '', '', '', 'N', ?)"),
                           {++asiento, ++linea_, nif, compra}, c);
        venta(c, ++asiento, nif, 4000, 840, "07", cobro);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cricp, ven_fecliq, ven_fecmax, "
                                          "ven_ultimo) VALUES (?, 1, 'P', 2021, 'Z', '2021-09-30', '2021-09-30', 'C'), "
                                          "(?, 1, 'C', 2021, 'Z', '2021-06-30', '2021-06-30', 'C'), "
                                          "(?, 2, 'C', 2021, 'Z', '2022-01-15', '2022-02-01', 'C')"),
                           {compra, cobro, cobro}, c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO vencimdes (des_num, des_plazo, des_carte, des_eje, des_pori, des_basei, des_cuotai, "
                                          "des_recari) VALUES (?, 1, 'P', 2021, 21, 3000, 630, 0), (?, 1, 'C', 2021, 21, 2000, 420, 0), "
                                          "(?, 2, 'C', 2021, 21, 2000, 420, 0)"),
                           {compra, cobro, cobro}, c);
    }
    QList<ModSQL::SentenciaEnviada> reuniones;   // company 1's gatherings, the last with its cash part
    ASSERT_TRUE(generaObservando([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.startsWith(QStringLiteral("WITH ret347")) && s.sql.contains(QStringLiteral("qvcon1.")))
            reuniones << s;
    }));
    ASSERT_FALSE(reuniones.isEmpty());
    EXPECT_EQ(lecturasPorFila(reuniones.last()), QStringList());
    EXPECT_EQ(filas(1, QStringLiteral("b347_cod, b347_cla, b347_nif, b347_caja, b347_imp, b347_impcritc, b347_impmet")),
              (QStringList{"2|A|22222222J|S|3630|3630|0", "4|A|33333333P|S|3630|3630|0", "6|A|44444444A|S|3630|3630|0",
                           "8|B|22222222J|S|4840|2420|0", "10|B|33333333P|S|4840|2420|0", "12|B|44444444A|S|4840|2420|0",
                           "13|B|11111111H||6050|0|7000", "14|B|99999999R||6050|0|7000", "15|C|11111111H||400|0|0",
                           "16|C|99999999R||400|0|0"}));
    EXPECT_EQ(filas(2, QStringLiteral("b347_cod, b347_cla, b347_imp")).join(','), "1|B|6050,2|B|6050,3|C|400,4|C|400");
}

// A journal's columns are asked once in the run: on PostgreSQL one look at the catalogs for
// every company, no probe of a company's catalog or journal that had them all; a journal that lacked
// the 347's own column at the start (company 2, without dia_arrendln) is asked on its own
// and gets it. On SQLite each journal is asked as before. Both companies' rows as ever.
TEST_P(Ejecucion347, LasColumnasDeLosDiariosSePreguntanUnaVezPorEjecucion)
{
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE diario DROP COLUMN dia_arrendln"), db->conn(QStringLiteral("qvcon2")));
    ASSERT_FALSE(ModSQL::ExisteColumna(QStringLiteral("qvcon2.diario"), QStringLiteral("dia_arrendln"), modelos()));
    QMap<QString, int> sondas;   // probes of a table's columns or a catalog in the catalogs, by name
    ASSERT_TRUE(generaObservando([&](const ModSQL::SentenciaEnviada &s) {
        if ((s.sql.contains(QStringLiteral("to_regclass(?)")) || s.sql.contains(QStringLiteral("pg_namespace n WHERE n.nspname = ")))
            && !s.parametros.isEmpty())
            ++sondas[s.parametros.first().toString().toLower()];
    }));
    if (GetParam() == Motor::PostgreSQL) {
        EXPECT_EQ(sondas.value(QStringLiteral("qvcon1")), 0) << sondas.keys().join(',').toStdString();
        EXPECT_EQ(sondas.value(QStringLiteral("qvcon1.diario")), 0) << sondas.keys().join(',').toStdString();
        EXPECT_EQ(sondas.value(QStringLiteral("diario")), 0) << sondas.keys().join(',').toStdString();
        EXPECT_GT(sondas.value(QStringLiteral("qvcon2.diario")), 0) << sondas.keys().join(',').toStdString();
    }
    for (int emp : {1, 2}) {
        SCOPED_TRACE(emp);
        EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("qvcon%1.diario").arg(emp), QStringLiteral("dia_arrendln, dia_ejerefect"), modelos()));
        EXPECT_EQ(filas(emp, QStringLiteral("b347_cod, b347_cla, b347_imp")).join(','), "1|B|6050,2|B|6050,3|C|400,4|C|400");
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Ejecucion347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
