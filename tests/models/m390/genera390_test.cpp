// The 390 generation from the year's stored 303 returns: companies of the regimes
// "", "C" and "D" with quarters 1 to 3 and months 10 to 12, refunds in the monthly
// register, the cash criterion and the 347 marker; their boxes and report lines
// worked out by hand from the summing tables; and the run's questions and report.

#include "support/barrido_prueba.h"
#include "platform/texto_ansi.h"
#include "models/comun/estado_declaracion.h"
#include "models/m390/entorno390.h"
#include "common/consulta_empresas.h"
#include "common/ejecuta_modelos.h"
#include "models/m303/iva_agricola303.h"
#include "models/m390/fichero390.h"
#include "models/m390/genera390.h"
#include "models/m303/cls303.h"
#include "support/en_servidor_propio.h"
#include "support/otro_puesto.h"
#include "ui/acciones_principal.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class Genera390 : public Entorno390 {
protected:
    void SetUp() override
    {
        Entorno390::SetUp();
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        // The result window: the report as it was shown, and its captions.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            mostrado = p;
            QFile f(p.value(QStringLiteral("Fic")).toString());
            if (f.open(QIODevice::ReadOnly))
                informe = f.readAll();
            return QVariant();
        });
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno390::TearDown();
    }
    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }
    // Statements the data layer would split, run as one on the models' connection.
    void crudo(const QString &sql)
    {
        QSqlQuery q(Conexiones::abre(modelos()));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    void empresa(int emp, const QString &regimen, const QString &regpro = QStringLiteral("N"))
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_regime, emp_regpro, "
                                          "emp_act1, emp_cact1, emp_iae1, ActActiv1, ActPrinc1) "
                                          "VALUES (?, 'C', ?, 1, ?, ?, 'COME', '1', '6612', 'S', 'S')"),
                           {emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), regimen, regpro}, zav());
    }
    // A stored 303 with the columns given.
    void m303(int emp, int per, const char *mensu, QVariantMap columnas)
    {
        columnas.insert(QStringLiteral("ano"), 2021);
        columnas.insert(QStringLiteral("apli"), QStringLiteral("C"));
        columnas.insert(QStringLiteral("emp"), emp);
        columnas.insert(QStringLiteral("per"), per);
        columnas.insert(QStringLiteral("mensu"), QString::fromLatin1(mensu));
        columnas.insert(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')));
        columnas.insert(QStringLiteral("ndir"), 1);
        columnas.insert(QStringLiteral("list"), QStringLiteral("G"));
        inserta(QStringLiteral("mod303"), columnas);
    }
    PeticionGeneracion peticion(long desde, long hasta)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.mensu = QStringLiteral("A");
        p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' "
                                            "AND emp_cod BETWEEN ? AND ? ORDER BY emp_cod");
        p.parametrosEmpresas = {qint64(desde), qint64(hasta)};
        return p;
    }
    // The report after its two heading lines, each line as written (CR LF ended).
    QStringList cuerpo() const
    {
        QStringList l = TextoAnsi::Decodifica(informe).split(QStringLiteral("\r\n"));
        return l.mid(2);
    }
    double caja(int emp, const char *col) { return columna390(emp, QString::fromLatin1(col)).numero(); }

    QVariantMap mostrado;
    QByteArray informe;
};

// Company 1, ordinary regime: quarters 1 to 3, then months 10 to 12; month 12 is the
// last result, 200 to compensate. Company 2, travel agencies, monthly in the refund
// register with refunds in months 3 and 12. Company 3, regime "D": a fourth quarter
// to refund (its deductible quota making box 86 agree with it) and the cash criterion.
TEST_P(Genera390, CajasYAvisosDeTresEmpresas)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QStringLiteral("C"));
    empresa(3, QStringLiteral("D"), QStringLiteral("S"));
    m303(1, 1, "T", {{"c01", 1000}, {"c03", 40}, {"CBIva21", 2000}, {"CCIva21", 420}, {"ingre", 460}, {"c41", 15}, {"CN78", 15}});
    m303(1, 2, "T", {{"CBIva10", 500}, {"CCIva10", 50}, {"ingre", 50}});
    m303(1, 3, "T", {{"C2221", 300}, {"C2321", 63}, {"ingre", -63}, {"comdev", "C"}});
    m303(1, 10, "M", {{"ingre", 100}});
    m303(1, 11, "M", {{"ingre", 0}});
    m303(1, 12, "M", {{"ingre", -200}, {"comdev", "C"}, {"c36", 7}});
    m303(2, 3, "M", {{"c01", 999}, {"CBIva21", 100}, {"CCIva21", 21}, {"c07", 10}, {"ingre", -80}, {"comdev", "D"},
                     {"devmen", "S"}});
    m303(2, 12, "M", {{"ingre", -120}, {"comdev", "D"}, {"devmen", "S"}});
    m303(3, 4, "T", {{"c01", 500}, {"c03", 20}, {"Is1", 100}, {"C62", 1000}, {"C2321", 500}, {"ingre", -500}, {"comdev", "D"}});
    inserta(QStringLiteral("mod347"), {{"ano", 2021}, {"apli", "C"}, {"emp", 1}, {"b347_cod", 4}});
    inserta(QStringLiteral("mod347"), {{"ano", 2021}, {"apli", "C"}, {"emp", 3}, {"b347_cod", 999999}});

    // The lines and counts of companies with nothing stored are read once for the run.
    int lecturasDeLineas = 0;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.contains(QLatin1String("FROM act390 WHERE")) && s.sql.trimmed().startsWith(QLatin1String("SELECT")))
            ++lecturasDeLineas;
    });
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 3)));
    ModSQL::ObservaSentencias(antes);
    EXPECT_EQ(lecturasDeLineas, 1);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();

    // Company 1.
    const struct { const char *col; double valor; } uno[] = {
        {"c01", 1000}, {"c02", 40}, {"b390_rob21", 2000}, {"b390_roc21", 420}, {"b390_rob10", 500},
        {"b390_roc10", 50}, {"b390_oibsb21", 300}, {"b390_oibsc21", 63}, {"c95", 460 + 50 + 100},
        {"c97", 200}, {"c98", 0}, {"c96", 0}, {"c85", 15}, {"c522", 7},
        {"c33", 3500}, {"c34", 510}, {"c47", 510}, {"c49", 63}, {"c64", 70}, {"c65", 440}, {"c84", 440},
        {"c86", 425}, {"c99", 3500}, {"c108", 3500},
    };
    for (const auto &c : uno)
        EXPECT_EQ(caja(1, c.col), c.valor) << "empresa 1 " << c.col;
    EXPECT_EQ(columna390(1, QStringLiteral("t27")).aTexto(), QStringLiteral("X"));
    EXPECT_EQ(columna390(1, QStringLiteral("t01")).aTexto(), QString());
    EXPECT_EQ(columna390(1, QStringLiteral("t09")).aTexto(), QStringLiteral("COME"));
    EXPECT_EQ(columna390(1, QStringLiteral("t10")).aTexto(), QStringLiteral("1"));
    EXPECT_EQ(columna390(1, QStringLiteral("t30")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(columna390(1, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(1, QStringLiteral("cif")).aTexto(), QStringLiteral("B00000001"));

    // Company 2: the travel agencies' boxes only; both refunds in box 96.
    const struct { const char *col; double valor; } dos[] = {
        {"c01", 0}, {"c02", 0}, {"b390_eavb21", 100}, {"b390_eavc21", 21}, {"b390_rob21", 0}, {"c29", 10},
        {"c96", 200}, {"c97", 0}, {"c98", 0}, {"c95", 0}, {"c86", 21},
    };
    for (const auto &c : dos)
        EXPECT_EQ(caja(2, c.col), c.valor) << "empresa 2 " << c.col;
    EXPECT_EQ(columna390(2, QStringLiteral("t01")).aTexto(), QStringLiteral("X"));

    // Company 3: nothing of the regime's boxes; the fourth quarter to refund.
    const struct { const char *col; double valor; } tres[] = {
        {"c01", 0}, {"c02", 0}, {"c545", 100}, {"c653", 1000}, {"c654", 1000}, {"c98", 500}, {"c97", 0},
        {"c64", 500}, {"c86", -500},
    };
    for (const auto &c : tres)
        EXPECT_EQ(caja(3, c.col), c.valor) << "empresa 3 " << c.col;
    EXPECT_EQ(columna390(3, QStringLiteral("b390_RegCriterioCaja")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna390(3, QStringLiteral("b390_DestRegCriterioCaja")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(columna390(3, QStringLiteral("t27")).aTexto(), QString());

    // The report, line by line.
    const QString comprobacion =
        QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (95-96-97-98-662)] ");
    const QString erronea = comprobacion + QStringLiteral("ERRONEA, revise los modelos (303) de la empresa.");
    const QString incompleta = comprobacion + QStringLiteral("NO VÁLIDA: el ejercicio está incompleto.");
    const auto faltan = [](const char *periodos) {
        return QStringLiteral("-Faltan los modelos 303 de los periodos ") + QString::fromLatin1(periodos)
             + QStringLiteral(": el 390 suma solo los periodos grabados. Genere los 303 que faltan y vuelva a generar el 390.");
    };
    QStringList esperado{QStringLiteral(" "), QStringLiteral(" ")};
    auto bloque = [&esperado](const QStringList &l) {
        for (const QString &t : l)
            esperado << QStringLiteral(" ") << t;
    };
    bloque({QStringLiteral("Empresa: 1"), QStringLiteral("-Modelo generado a compensar"), erronea});
    bloque({QStringLiteral("Empresa: 2"),
            QStringLiteral("-La empresa no tiene generado el 347 revise la casilla operaciones con terceras personas"),
            QStringLiteral("- (1) Empresa incluida en el registro de devolución mensual"),
            faltan("01, 02, 04, 05, 06, 07, 08, 09, 10, 11"), incompleta,
            QStringLiteral("-Modelo con modificaciones de bases y cuotas en casillas 29 y/o 31 revise el volumen de "
                           "operaciones en la casilla 99 de la página 6.")});
    bloque({QStringLiteral("Empresa: 3"),
            QStringLiteral("-Se ha marcado en la página 1 del modelo la casilla 'SI' de la pregunta ¿Ha optado por el "
                           "régimen especial del criterio de caja (art. 163.undecies liva)?"),
            QStringLiteral("-Modelo generado a devolver"),
            QStringLiteral("-Empresa en prorrata deberá cumplimentar manualmente la página 7 y en su caso la 8"),
            faltan("1T, 2T, 3T"), incompleta});
    esperado << QString();
    EXPECT_EQ(cuerpo().join(QLatin1Char('\n')).toStdString(), esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(TextoAnsi::Decodifica(informe).startsWith(QStringLiteral("RELACIÓN DE AVISOS EN EL MODELO 390     Fecha : ")));
    EXPECT_EQ(TextoAnsi::Decodifica(informe).split(QStringLiteral("\r\n")).value(1),
              QStringLiteral("MODELOS GENERADOS desde CONTABILIDAD"));
    EXPECT_TRUE(informe.contains("RELACI\xd3N"));   // windows-1252
    EXPECT_EQ(mostrado.value(QStringLiteral("lbllis")).toString(), QStringLiteral("MODELO 390"));
    // The run's warnings stay for a later look, as shown.
    QFile guardado(Gen390::FicheroAvisos());
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), informe);
}

// Volume of operations from the 303s of 2021: box 61 of the first half less its
// reverse-charge part (122) goes to 110 with the intra-EU services (59b); boxes 120 of
// the second half go to 110, 122 of both halves to 125, 123 to 126 and 124 to 127.
// A first quarter kept without the split counts whole in 110.
TEST_P(Genera390, VolumenDeOperacionesDeLos303De2021)
{
    Guion g;
    empresa(4, QString());
    m303(4, 1, "T", {{"c44", 40}});
    m303(4, 2, "T", {{"c44", 200}, {"C120", 80}, {"C122", 120}, {"c42S", 3}});
    m303(4, 3, "T", {{"c44", 0}, {"C120", 50}, {"C122", 30}, {"C123", 5}, {"C124", 7}});
    m303(4, 4, "T", {{"C120", 1}, {"C122", 2}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(4, 4)));
    const struct { const char *col; double valor; } cajas[] = {
        {"c110", 40 + 80 + 3 + 50 + 1}, {"c125", 120 + 30 + 2}, {"c126", 5}, {"c127", 7}, {"c128", 0},
    };
    for (const auto &c : cajas)
        EXPECT_EQ(caja(4, c.col), c.valor) << c.col;
    EXPECT_EQ(caja(4, "c108"), 174 + 152 + 5 + 7);
}

TEST_P(Genera390, PreguntasDeLaEjecucion)
{
    for (int emp = 1; emp <= 3; ++emp) {
        empresa(emp, QString());
        m303(emp, 4, "T", {{"ingre", 10 * emp}});
    }
    struct Caso {
        const char *que;
        std::vector<int> bloqueadas, guardadas;
        std::vector<int> respuestas;   // buttons pressed: 1 Sí, 2 No, 3 Cancelar, 4 Sí a todo
        bool resultado;
        std::vector<int> generadas;    // companies whose row is new (c95 from their 303)
        int preguntas;
    };
    const Caso casos[] = {
        {"todas bloqueadas", {1, 2, 3}, {1, 2, 3}, {}, true, {}, 0},
        {"no en la segunda", {}, {2, 3}, {2}, true, {1}, 1},
        {"cancelar en la primera", {}, {1, 2}, {3}, false, {}, 1},
        {"si a todo", {}, {1, 2, 3}, {4}, true, {1, 2, 3}, 1},
    };
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
        for (int emp : c.guardadas) {
            Cls390 r = nuevo(emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')));
            r.Bloqueado = std::find(c.bloqueadas.begin(), c.bloqueadas.end(), emp) != c.bloqueadas.end();
            r.C95 = -1;
            ASSERT_TRUE(r.GrabarMod(false));
        }
        Guion g;
        for (int b : c.respuestas)
            g.responde(b);
        informe.clear();
        EXPECT_EQ(Gen390::GeneraModelo390(peticion(1, 3)), c.resultado) << c.que;
        int preguntas = 0;
        for (const Mostrado &m : g.mostrados())
            preguntas += m.botones.size() > 1 ? 1 : 0;
        EXPECT_EQ(preguntas, c.preguntas) << c.que;
        for (int emp = 1; emp <= 3; ++emp) {
            const bool nueva = std::find(c.generadas.begin(), c.generadas.end(), emp) != c.generadas.end();
            if (nueva)
                EXPECT_EQ(caja(emp, "c95"), 10 * emp) << c.que << " empresa " << emp;
            else
                EXPECT_NE(caja(emp, "c95"), 10 * emp) << c.que << " empresa " << emp;
        }
        if (!c.bloqueadas.empty()) {
            QStringList esperado;
            for (int emp : c.bloqueadas)
                esperado << QStringLiteral(" ") << QStringLiteral("Empresa: %1").arg(emp) << QStringLiteral(" ")
                         << QStringLiteral("-La empresa esta bloqueada no se ha generado el modelo");
            EXPECT_EQ(cuerpo().join(QLatin1Char('\n')).toStdString(),
                      (QStringList({QStringLiteral(" "), QStringLiteral(" ")}) + esperado + QStringList{QString()})
                          .join(QLatin1Char('\n'))
                          .toStdString())
                << c.que;
        }
    }
    // No company in the range: the message only, no report.
    Guion g;
    informe.clear();
    EXPECT_TRUE(Gen390::GeneraModelo390(peticion(7, 9)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen empresas que hagan el modelo 390 en el rango seleccionado")});
    EXPECT_TRUE(informe.isEmpty());
}

namespace {

// A script whose progress texts let another workstation write at a company's turn.
struct GuionDeDosPuestos : Guion {
    std::function<void(const QString &)> alProgreso;
    void progreso(bool mostrar, const QString &texto, bool mantener) override
    {
        Guion::progreso(mostrar, texto, mantener);
        if (alProgreso)
            alProgreso(texto);
    }
};

}

// Another workstation that generates the company's 390 between this one's first read
// of it (the lock, the lines and the count of generations: the run's read of its
// companies, or the company's own when a return is stored) and its transaction: this
// one is refused in the program's words, the other's return is kept, once, with its
// count; both when nothing was stored and when regenerating.
TEST_P(Genera390, OtroPuestoQueLaGeneraALaVezConservaLaSuya)
{
    empresa(5, QString());
    m303(5, 4, "T", {{"ingre", 50}});
    const QString cif = QStringLiteral("B%1").arg(5, 8, 10, QLatin1Char('0'));
    const auto cuenta = [&](const QString &sql) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return int(rs.campo(0).numero());
    };
    for (const bool guardada : {false, true}) {
        SCOPED_TRACE(guardada ? "regenerando la guardada" : "sin ninguna guardada");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), {}, modelos());
        if (guardada) {
            Cls390 r = nuevo(5, cif);
            r.C95 = -1;
            ASSERT_TRUE(r.GrabarMod(false));
        }
        OtroPuesto otro(modelos());
        GuionDeDosPuestos g;
        if (guardada)
            g.responde(1);
        bool hecho = false;
        g.alProgreso = [&](const QString &texto) {
            if (hecho || texto != QStringLiteral("Generando 390 Empresa: 5"))
                return;
            hecho = true;
            const QString suya = guardada ? QStringLiteral("UPDATE mod390 SET c95 = -7 WHERE emp = 5")
                                          : QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif, c95) VALUES (2021, 'C', 5, ?, -7)");
            EXPECT_TRUE(otro.enTransaccion(
                {{suya, guardada ? QVariantList{} : QVariantList{cif}},
                 {QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) "
                                 "VALUES ('390', 2021, 'C', 5, 1, 'PUESTO2', 0, 'T')"),
                  {}}}))
                << otro.error().toStdString();
        };
        informe.clear();
        EXPECT_TRUE(Gen390::GeneraModelo390(peticion(5, 5)));
        EXPECT_TRUE(hecho);
        EXPECT_TRUE(cuerpo().contains(QStringLiteral("-No se ha podido generar el modelo 390 de la empresa: Otro puesto ha grabado "
                                                     "a la vez esta declaración (el puesto PUESTO2); se conserva la suya y esta no "
                                                     "se graba.")))
            << cuerpo().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod390 WHERE emp = 5")), 1);
        EXPECT_EQ(caja(5, "c95"), -7);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT veces FROM genmod WHERE modelo = '390' AND emp = 5")), 1);
        EXPECT_EQ(g.errores(), 0);
    }
}

// A company with nothing stored when the run read its companies, whose return another
// workstation saves from its editor (no generation counted) before the company's turn:
// this run is refused by the return's key, in the program's words, and the other's
// return is kept; the run goes on.
TEST_P(Genera390, OtroPuestoQueGrabaLaDeOtraEmpresaDuranteLaEjecucion)
{
    for (const int emp : {5, 6, 7}) {
        empresa(emp, QString());
        m303(emp, 4, "T", {{"ingre", 10 * emp}});
    }
    const QString cif6 = QStringLiteral("B%1").arg(6, 8, 10, QLatin1Char('0'));
    OtroPuesto otro(modelos());
    GuionDeDosPuestos g;
    bool hecho = false;
    g.alProgreso = [&](const QString &texto) {
        if (hecho || texto != QStringLiteral("Generando 390 Empresa: 5"))
            return;
        hecho = true;
        EXPECT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif, c95) VALUES (2021, 'C', 6, ?, -7)"),
                                 {cif6}))
            << otro.error().toStdString();
    };
    informe.clear();
    EXPECT_TRUE(Gen390::GeneraModelo390(peticion(5, 7)));
    EXPECT_TRUE(hecho);
    EXPECT_EQ(caja(5, "c95"), 50);
    EXPECT_EQ(caja(6, "c95"), -7);
    EXPECT_EQ(caja(7, "c95"), 70);
    EXPECT_EQ(filas(QStringLiteral("mod390")), 3);
    EXPECT_TRUE(cuerpo().filter(QStringLiteral("-No se ha podido generar el modelo 390 de la empresa: Otro puesto ha grabado "
                                              "a la vez esta declaración")).size() == 1)
        << cuerpo().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.errores(), 0);
}

// A company refused at the run's claim of it (its count of generations): refused by the
// engine, or because another workstation claimed it meanwhile. Its failure line comes
// under its own heading, between those of the companies before and after it, which are
// generated.
TEST_P(Genera390, EmpresaRechazadaAlTomarlaSeNombraEnSuBloque)
{
    for (const int emp : {1, 2, 3}) {
        empresa(emp, QString());
        m303(emp, 4, "T", {{"ingre", 10 * emp}});
    }
    const struct {
        const char *caso;
        bool otroPuesto;
        const char *fallo;
    } casos[] = {
        {"el motor rechaza la cuenta de generaciones", false, "-No se ha podido generar el modelo 390 de la empresa: "},
        {"otro puesto la ha tomado", true,
         "-No se ha podido generar el modelo 390 de la empresa: Otro puesto ha grabado a la vez esta declaración (el puesto "
         "PUESTO2); se conserva la suya y esta no se graba."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *t : {"mod390", "genmod"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), {}, modelos());
        const bool sqlite = GetParam() == Motor::SQLite;
        if (!c.otroPuesto) {
            if (sqlite) {
                crudo(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON genmod WHEN NEW.emp = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'no se toma'); END"));
            } else {
                crudo(QStringLiteral("CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN "
                                     "IF NEW.emp = 2 THEN RAISE EXCEPTION 'no se toma'; END IF; RETURN NEW; END $$ "
                                     "LANGUAGE plpgsql"));
                crudo(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON genmod FOR EACH ROW EXECUTE FUNCTION falla()"));
            }
        }
        OtroPuesto otro(modelos());
        GuionDeDosPuestos g;
        if (!c.otroPuesto)
            g.respondeError(RespuestaErrorSql::Continuar);
        bool hecho = !c.otroPuesto;
        g.alProgreso = [&](const QString &texto) {
            if (hecho || texto != QStringLiteral("Generando 390 Empresa: 1"))
                return;
            hecho = true;
            EXPECT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) "
                                                    "VALUES ('390', 2021, 'C', 2, 1, 'PUESTO2', 0, 'T')"),
                                     {}))
                << otro.error().toStdString();
        };
        informe.clear();
        EXPECT_TRUE(Gen390::GeneraModelo390(peticion(1, 3)));
        EXPECT_TRUE(hecho);
        const QStringList l = cuerpo();
        qsizetype fallo = -1;
        for (qsizetype i = 0; i < l.size() && fallo < 0; ++i)
            if (l.at(i).startsWith(QString::fromUtf8(c.fallo)))
                fallo = i;
        ASSERT_GE(fallo, 0) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(fallo, l.indexOf(QStringLiteral("Empresa: 2"))) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(l.indexOf(QStringLiteral("Empresa: 2")), l.indexOf(QStringLiteral("Empresa: 1")));
        EXPECT_LT(fallo, l.indexOf(QStringLiteral("Empresa: 3"))) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(filas(QStringLiteral("mod390")), 2);
        EXPECT_EQ(caja(3, "c95"), 30);
        if (!c.otroPuesto) {
            crudo(QStringLiteral("DROP TRIGGER falla") + (sqlite ? QString() : QStringLiteral(" ON genmod")));
            if (!sqlite)
                crudo(QStringLiteral("DROP FUNCTION falla()"));
        }
    }
}

// Lines left by a return that is gone do not reach box 74; a company that fails is
// said in the report and the run goes on.
// Every amount column of a company's one 303 holds 1: each box adds up as many as the
// 303 boxes its table names (the ordinary regime). A 303 stored without the rate split
// of its compensations gives box 660 its compensation base and 661 its quota.
TEST_P(Genera390, CadaCasillaDelTrescientosTresSumada)
{
    Guion g;
    empresa(5, QString());
    empresa(6, QString());
    QVariantMap unos;
    for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
        if (c.tipo == TipoColumna::Importe && c.carga && c.enEdicion(Edition::actual()))
            unos.insert(c.columna, 1.0);
    m303(5, 1, "T", unos);
    m303(6, 2, "T", {{"bre", 5}, {"c34", 3}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(5, 6)));
    const struct { const char *col; double valor; } cajas[] = {
        {"c01", 1},  {"b390_rob21", 1}, {"c29", 2 + 8}, {"c30", 2 + 8}, {"c31", 10}, {"c32", 10},
        {"c27", 3},  {"c28", 3},        {"c190", 3},    {"c191", 3},    {"c35", 2},  {"c43", 8},
        {"c44", 8},  {"c45", 8},        {"c46", 8},     {"c196", 2},    {"c202", 1}, {"c639", 24},
        {"c62", 24}, {"c192", 28},      {"c193", 28},   {"c653", 1},    {"c654", 1}, {"c60", 2},
        {"c61", 2},  {"c63", 1},        {"c658", 1},    {"c659", 1},    {"c85", 1},  {"c104", 1},
    };
    for (const auto &c : cajas)
        EXPECT_EQ(caja(5, c.col), c.valor) << c.col;
    EXPECT_EQ(caja(6, "c192"), 5);
    EXPECT_EQ(caja(6, "c193"), 3);
}

// The year's sums over four quarters stored out of calendar order, with negative
// amounts and cents that binary fractions do not hold (0.10 + 0.20 - 0.30): each box
// to the cent of the hand sum; the first quarter's compensation to box 85, the last
// quarter's surcharge to 522 and its result to compensate to 97; box 95 the two
// quarters to pay.
TEST_P(Genera390, SumasDeVariosPeriodosConNegativosYCentimos)
{
    Guion g;
    empresa(7, QString());
    m303(7, 4, "T", {{"c01", 1}, {"ingre", -1.25}, {"comdev", "C"}, {"c36", 0.5}});
    m303(7, 2, "T", {{"c01", 0.2}, {"c03", 0.02}, {"CBIva10", -0.05}, {"CCIva10", -0.01}, {"ingre", 0.2}});
    m303(7, 1, "T", {{"c01", 0.1}, {"c03", 0.01}, {"CBIva10", 1000.05}, {"CCIva10", 100.01}, {"C2221", -0.1},
                     {"ingre", 0.1}, {"c41", 2.5}, {"CN78", 2.5}});
    m303(7, 3, "T", {{"c01", -0.3}, {"c03", -0.03}, {"c04", 0.07}, {"c07", 0.08}, {"Bc1", 0.01}, {"ingre", -0.35},
                     {"comdev", "C"}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(7, 7)));
    const struct { const char *col; double valor; } cajas[] = {
        {"c01", 1},          {"c02", 0},       {"b390_rob10", 1000}, {"b390_roc10", 100}, {"b390_oibsb21", -0.1},
        {"c29", 0.16},       {"c95", 0.3},     {"c97", 1.25},        {"c98", 0},          {"c96", 0},
        {"c85", 2.5},        {"c522", 0.5},
    };
    for (const auto &c : cajas)
        EXPECT_NEAR(caja(7, c.col), c.valor, 1e-9) << c.col;
}

// A year of 2021 whose box 78 applies the pending quotas only up to each positive
// result, the rest left in box 87. Quarters of accrued (21 %) less deductible quota:
//
// Company 10, 300.00 pending from 2020:
//   1T  210.00 -  84.00 = +126.00  110 300.00  78 126.00  87 174.00  69    0.00
//   2T  105.00 - 420.00 = -315.00  110 174.00  78   0.00  87 174.00  69 -315.00
//   3T  420.00 -  21.00 = +399.00  110 489.00  78 399.00  87  90.00  69    0.00
//   4T   21.00 - 105.00 =  -84.00  110  90.00  78   0.00  87  90.00  69  -84.00
//   84 = 126 - 315 + 399 - 84 = 126.00; the 78s add 525.00, so the 300.00 of 2020 are
//   all applied: 85 = 300.00, 86 = -174.00; 97 = 84.00; of the 90.00 pending none is
//   of 2020: 662 = 90.00. 95 - 96 - 97 - 98 - 662 = -84 - 90 = -174.00 = 86.
// Company 11, 300.00 pending from 2020, applying less than that in the year:
//   1T  +126.00  110 300.00  78 126.00  87 174.00  69    0.00
//   2T  -315.00  110 174.00  78   0.00  87 174.00  69 -315.00
//   3T   -50.00  110 489.00  78   0.00  87 489.00  69  -50.00
//   4T  +100.00  110 539.00  78 100.00  87 439.00  69    0.00
//   84 = -139.00; the 78s add 226.00, the first applied of 2020's quotas: 85 = 226.00,
//   86 = -365.00; 74.00 of 2020 still pending, so 662 = 439 - 74 = 365.00 (the 315.00
//   and 50.00 of the year); 97 = 0. 0 - 365 = -365.00 = 86.
// Company 12 is company 10 with its third quarter typed to pay 10.00: 95 = 10.00,
// and 10 - 84 - 90 = -164.00 is not 86: the check says so.
TEST_P(Genera390, CuotasPendientesDelEjercicioEnLasCasillas85Y662)
{
    Guion g;
    struct Trimestre {
        double devengada, deducible, c110, c78, c87, c69;
    };
    const auto trimestres = [](int emp, const std::vector<Trimestre> &t) {
        return std::pair{emp, t};
    };
    const std::vector<Trimestre> diez{{210, 84, 300, 126, 174, 0},
                                      {105, 420, 174, 0, 174, -315},
                                      {420, 21, 489, 399, 90, 0},
                                      {21, 105, 90, 0, 90, -84}};
    std::vector<Trimestre> doce = diez;
    doce[2].c69 = 10;
    const std::pair<int, std::vector<Trimestre>> empresas[] = {
        trimestres(10, diez),
        trimestres(11, {{210, 84, 300, 126, 174, 0}, {105, 420, 174, 0, 174, -315}, {50, 100, 489, 0, 489, -50},
                        {150, 50, 539, 100, 439, 0}}),
        trimestres(12, doce),
    };
    for (const auto &[emp, ts] : empresas) {
        empresa(emp, QString());
        int per = 0;
        for (const Trimestre &t : ts)
            m303(emp, ++per, "T",
                 {{"CBIva21", t.devengada / 0.21}, {"CCIva21", t.devengada}, {"C2221", t.deducible / 0.21},
                  {"C2321", t.deducible}, {"c41", t.c110}, {"CN78", t.c78}, {"CN87", t.c87}, {"c46", t.c69},
                  {"ingre", t.c69}, {"comdev", QStringLiteral("C")}});
    }
    // The first 303 of 2022 already stored: company 10's took 100.00 (not the 174.00 this
    // 390 leaves), company 11's the 365.00 it leaves.
    for (const auto &[emp, c110] : {std::pair{10, 100.0}, std::pair{11, 365.0}})
        inserta(QStringLiteral("mod303"), {{"ano", 2022}, {"apli", "C"}, {"emp", emp}, {"per", 1}, {"mensu", "T"},
                                           {"cif", QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))}, {"ndir", 1},
                                           {"list", "G"}, {"c41", c110}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(10, 12)));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();

    const struct {
        int emp;
        double c84, c85, c86, c95, c97, c662;
    } esperadas[] = {
        {10, 126, 300, -174, 0, 84, 90},
        {11, -139, 226, -365, 0, 0, 365},
        {12, 126, 300, -174, 10, 84, 90},
    };
    for (const auto &e : esperadas) {
        SCOPED_TRACE(e.emp);
        EXPECT_NEAR(caja(e.emp, "c84"), e.c84, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c85"), e.c85, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c86"), e.c86, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c95"), e.c95, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c97"), e.c97, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c98"), 0, 1e-9);
        EXPECT_NEAR(caja(e.emp, "c555"), e.c662, 1e-9);
        // Page 6 of the AEAT file: 85 at 64, 86 at 81 (signed), 97 at 276, 662 at 310.
        Cls390 r;
        ASSERT_TRUE(r.DatosPeriodo(e.emp, false));
        const QString p6 = Mod390::Pagina06(r);
        const auto importe = [](double v) {
            const QString n = QString::number(qRound64(std::abs(v) * 100)).rightJustified(v < 0 ? 16 : 17, QLatin1Char('0'));
            return v < 0 ? QStringLiteral("N") + n : n;
        };
        EXPECT_EQ(p6.mid(63, 17), importe(e.c85));
        EXPECT_EQ(p6.mid(80, 17), importe(e.c86));
        EXPECT_EQ(p6.mid(275, 17), importe(e.c97));
        EXPECT_EQ(p6.mid(309, 17), importe(e.c662));
    }
    const QString comprobacion =
        QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (95-96-97-98-662)] ");
    const QStringList l = cuerpo();
    const auto bloque = [&](int emp) {
        const int i = int(l.indexOf(QStringLiteral("Empresa: %1").arg(emp)));
        const int fin = int(l.indexOf(QRegularExpression(QStringLiteral("^Empresa: ")), i + 1));
        return l.mid(i, fin < 0 ? -1 : fin - i);
    };
    EXPECT_TRUE(bloque(10).contains(comprobacion + QStringLiteral("CORRECTA."))) << bloque(10).join('|').toStdString();
    EXPECT_TRUE(bloque(11).contains(comprobacion + QStringLiteral("CORRECTA."))) << bloque(11).join('|').toStdString();
    EXPECT_TRUE(bloque(12).contains(comprobacion + QStringLiteral("ERRONEA, revise los modelos (303) de la empresa.")))
        << bloque(12).join('|').toStdString();
    const QString tomado = QStringLiteral("-El modelo 303 del primer periodo de 2022 ya grabado tomó ");
    EXPECT_TRUE(bloque(10).contains(tomado + QStringLiteral("100,00 a compensar del ejercicio anterior (casilla 110) y este "
                                                           "390 deja 174,00 (casillas 97 y 662): revise ese 303 y, si "
                                                           "corresponde, vuelva a generarlo.")))
        << bloque(10).join('|').toStdString();
    EXPECT_TRUE(bloque(11).filter(tomado).isEmpty()) << bloque(11).join('|').toStdString();
    EXPECT_TRUE(bloque(12).filter(tomado).isEmpty()) << bloque(12).join('|').toStdString();
}

// The 2020 design applies box 110 whole (78 as its 67, no box 87): company 10's year
// there is 1T 126 - 300 = -174.00, 2T -315 - 174 = -489.00, 3T 399 - 489 = -90.00, 4T
// -84 - 90 = -174.00 to compensate: 85 = the first 110, 300.00; 86 = 126 - 300 = -174.00
// = -97; box 662 stays 0.
TEST_P(Genera390, En2020LaCasilla110SeAplicaEntera)
{
    Guion g;
    Edition::establece(Edition(2020));
    empresa(10, QString());
    const struct { double devengada, deducible, c110, c69; } trimestres[] = {
        {210, 84, 300, -174}, {105, 420, 174, -489}, {420, 21, 489, -90}, {21, 105, 90, -174}};
    int per = 0;
    for (const auto &t : trimestres)
        inserta(QStringLiteral("mod303"), {{"ano", 2020}, {"apli", "C"}, {"emp", 10}, {"per", ++per}, {"mensu", "T"},
                                           {"cif", "B00000010"}, {"ndir", 1}, {"list", "G"}, {"CBIva21", t.devengada / 0.21},
                                           {"CCIva21", t.devengada}, {"C2221", t.deducible / 0.21}, {"C2321", t.deducible},
                                           {"c41", t.c110}, {"c46", t.c69}, {"ingre", t.c69}, {"comdev", "C"}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(10, 10)));
    Edition::establece(Edition(2021));
    for (const auto &[col, valor] : {std::pair{"c84", 126.0}, std::pair{"c85", 300.0}, std::pair{"c86", -174.0},
                                     std::pair{"c97", 174.0}, std::pair{"c555", 0.0}})
        EXPECT_NEAR(caja(10, col), valor, 1e-9) << col;
    EXPECT_TRUE(cuerpo().contains(QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: "
                                                 "[casilla 86 = casillas (95-96-97-98)] CORRECTA.")))
        << cuerpo().join('|').toStdString();
}

TEST_P(Genera390, LineasHuerfanasYEmpresaQueFalla)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QString());
    m303(1, 4, "T", {{"ingre", 10}});
    linea(1, 1, QStringLiteral("671"), 99);
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 1)));
    EXPECT_EQ(filas(QStringLiteral("act390")), 0);
    EXPECT_EQ(caja(1, "c74"), 0);

    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE act390"), {}, modelos());
    g.respondeError(RespuestaErrorSql::Continuar).respondeError(RespuestaErrorSql::Continuar);
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 2)));
    EXPECT_EQ(g.errores(), 2);
    const QStringList l = cuerpo();
    EXPECT_EQ(l.filter(QStringLiteral("-No se ha podido generar el modelo 390 de la empresa: ")).size(), 2);
    EXPECT_TRUE(l.contains(QStringLiteral("Empresa: 2")));
}

// A company with no 303 stored for the year (a monthly filer whose months were not
// generated) gets a 390 of zeros: the report says so and does not call it checked.
TEST_P(Genera390, SinNingun303DelEjercicio)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QString());
    m303(2, 12, "M", {{"CCIva21", 21}, {"ingre", 21}});
    m303(1, 4, "T", {{"CCIva21", 21}, {"ingre", 21}});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET ano = 2020 WHERE emp = 1"), {}, modelos());   // another year's
    // The 347 answers of a company without a 303 row to bring them.
    inserta(QStringLiteral("mod347"), {{"ano", 2021}, {"apli", "C"}, {"emp", 1}, {"b347_cod", 4}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 2)));
    EXPECT_EQ(caja(1, "c86"), 0);
    EXPECT_EQ(columna390(1, QStringLiteral("t27")).aTexto(), QStringLiteral("X"));
    EXPECT_EQ(columna390(2, QStringLiteral("t27")).aTexto(), QString());
    const QString comprobacion =
        QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (95-96-97-98-662)] ");
    const QStringList l = cuerpo();
    const qsizetype dos = l.indexOf(QStringLiteral("Empresa: 2"));
    ASSERT_GT(dos, 0);
    const QStringList uno = l.mid(0, dos), otra = l.mid(dos);
    EXPECT_TRUE(uno.contains(QStringLiteral("-No hay ningún modelo 303 del ejercicio grabado para la empresa: el 390 se ha "
                                            "generado sin importes. Genere los 303 del ejercicio y vuelva a generar el 390.")));
    EXPECT_TRUE(uno.contains(comprobacion + QStringLiteral("NO REALIZADA.")));
    EXPECT_TRUE(uno.filter(QStringLiteral("CORRECTA")).isEmpty());
    // Company 2 has only December: its year is incomplete.
    EXPECT_TRUE(otra.contains(comprobacion + QStringLiteral("NO VÁLIDA: el ejercicio está incompleto.")));
    EXPECT_TRUE(otra.filter(QStringLiteral("No hay ningún modelo 303")).isEmpty());
    const QString sin347 = QStringLiteral("-La empresa no tiene generado el 347 revise la casilla operaciones con terceras personas");
    EXPECT_FALSE(uno.contains(sin347));
    EXPECT_TRUE(otra.contains(sin347));
}

// A quarterly company with the first and fourth quarters only: the figures are those
// two quarters' sums, the report names the missing quarters and its check does not
// call the year right. Quarters before the company's registration are not missing.
TEST_P(Genera390, AnoIncompletoNombraLosTrimestresQueFaltan)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QString());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ? WHERE emp_cod = 2"), {QDate(2021, 8, 10)}, zav());
    m303(1, 1, "T", {{"CBIva21", 1000}, {"CCIva21", 210}, {"ingre", 210}});
    m303(1, 4, "T", {{"CBIva21", 500}, {"CCIva21", 105}, {"ingre", 105}});
    m303(2, 3, "T", {{"CBIva21", 100}, {"CCIva21", 21}, {"ingre", 21}});
    m303(2, 4, "T", {{"ingre", 0}});
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 2)));
    EXPECT_EQ(caja(1, "b390_rob21"), 1500);
    EXPECT_EQ(caja(1, "b390_roc21"), 315);
    EXPECT_EQ(caja(1, "c95"), 315);
    EXPECT_EQ(caja(1, "c86"), 315);
    const QString comprobacion =
        QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (95-96-97-98-662)] ");
    const QStringList l = cuerpo();
    const qsizetype dos = l.indexOf(QStringLiteral("Empresa: 2"));
    ASSERT_GT(dos, 0);
    const QStringList uno = l.mid(0, dos), otra = l.mid(dos);
    EXPECT_TRUE(uno.contains(QStringLiteral("-Faltan los modelos 303 de los periodos 2T, 3T: el 390 suma solo los periodos "
                                            "grabados. Genere los 303 que faltan y vuelva a generar el 390.")))
        << uno.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(uno.contains(comprobacion + QStringLiteral("NO VÁLIDA: el ejercicio está incompleto.")));
    EXPECT_TRUE(uno.filter(QStringLiteral("CORRECTA")).isEmpty());
    EXPECT_TRUE(otra.filter(QStringLiteral("-Faltan")).isEmpty()) << otra.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(otra.contains(comprobacion + QStringLiteral("CORRECTA.")));
}

// The registration dates come from the company's row of the run when it brings them
// (no statement asks empconta for them), else they are read once; the warnings of a
// 303 before the registration and of the missing periods are the same either way.
TEST_P(Genera390, FechasDeAltaDeLaFilaDeLaEmpresa)
{
    empresa(1, QString());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ?, emp_baja = ? WHERE emp_cod = 1"),
                       {QDate(2021, 5, 10), QDate(2021, 11, 20)}, zav());
    m303(1, 1, "T", {{"ingre", 0}});
    m303(1, 3, "T", {{"CBIva21", 100}, {"CCIva21", 21}, {"ingre", 21}});
    m303(1, 4, "T", {{"ingre", 0}});
    const struct {
        QString columnas;
        int lecturas;
    } casos[] = {
        {QStringLiteral("*"), 0},
        {QStringLiteral("emp_cod, emp_cif, ndir") + ComunMod::ColumnasActividad(true), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.columnas.toStdString());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
        PeticionGeneracion p = peticion(1, 1);
        p.consultaEmpresas = QStringLiteral("SELECT %1 FROM empconta WHERE apli = 'C' AND emp_cod BETWEEN ? AND ? "
                                            "ORDER BY emp_cod").arg(c.columnas);
        int lecturas = 0;
        auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            if (s.sql.contains(QStringLiteral("emp_alta")))
                ++lecturas;
        });
        Guion g;
        const bool hecho = Gen390::GeneraModelo390(p);
        ModSQL::ObservaSentencias(anterior);
        ASSERT_TRUE(hecho);
        EXPECT_EQ(lecturas, c.lecturas);
        const QStringList l = cuerpo();
        EXPECT_TRUE(l.contains(QStringLiteral("-Empresa dada de baja el 20/11/2021: el resumen anual incluye el modelo 303 "
                                              "de 1T, de un período en que no estaba de alta; revíselo.")))
            << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("-Falta el modelo 303 del periodo 2T: el 390 suma solo los periodos "
                                              "grabados. Genere los 303 que faltan y vuelva a generar el 390.")))
            << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(caja(1, "b390_roc21"), 21);
    }
}

// Through the generation driver, as the main window's "Generar" runs it: the companies
// that file the 390, from its own company query.
TEST_P(Genera390, DesdeElConductorDeGeneracion)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QString());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m390 = CASE WHEN emp_cod = 1 THEN 'S' ELSE 'N' END"), {}, zav());
    for (int t = 1; t <= 3; ++t)
        m303(1, t, "T", {{"ingre", 0}});
    m303(1, 4, "T", {{"CCIva21", 21}, {"ingre", 21}});
    AccionesPrincipal::Registra(QStringLiteral("frmRGen"), [](const QVariantMap &) {
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QString()}, {QStringLiteral("DesdeEmpresa"), 0},
                                    {QStringLiteral("HastaEmpresa"), 0}, {QStringLiteral("Periodo"), 0}});
    });
    long desde = 1, hasta = 9999;
    ComunI::GeneraModelos(desde, hasta, 0, false, QStringLiteral("390"), QStringLiteral("T"), QStringLiteral("T"));
    AccionesPrincipal::Quita(QStringLiteral("frmRGen"));
    EXPECT_EQ(filas(QStringLiteral("mod390")), 1);
    EXPECT_EQ(caja(1, "c95"), 21);
    EXPECT_EQ(caja(1, "c86"), 21);
    EXPECT_TRUE(cuerpo().contains(QStringLiteral("-Comprobación de suma de los resultados de las declaraciones: "
                                                 "[casilla 86 = casillas (95-96-97-98-662)] CORRECTA.")));
    direccion(QStringLiteral("B00000001"), QStringLiteral("UNO"));
    Recordset rs = grid(QStringLiteral("390"));
    EXPECT_EQ(columna(rs, QStringLiteral("Modalidad")), QStringList{QStringLiteral("INGRESOS")});
    EXPECT_EQ(columna(rs, QStringLiteral("Importe")), QStringList{QStringLiteral("21")});
}

// The bookkeeping application: the activities of the year from its branches, the
// principal first; each modules activity a line, a blank heading using up its number.
TEST_P(Genera390, ActividadesDeEstimacion)
{
    Guion g;
    arranca(QStringLiteral("O"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_regime) "
                                      "VALUES (5, 'O', 'B00000005', 1, '')"),
                       {}, zav());
    const struct { int cod; const char *nom, *iae, *prin; int tip; const char *m390; } ramas[] = {
        {1, "BAR", "6731", "N", 3, "S"},
        {2, "TIENDA", "", "N", 3, "S"},
        {3, "TALLER", "6912", "S", 3, "S"},
        {4, "ALQUILER", "8612", "N", 1, "N"},
    };
    for (const auto &a : ramas)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_nom, ram_iae, ram_prin, ram_rgd, "
                                          "ram_tip, ram_390) VALUES (5, 2021, ?, ?, ?, ?, 3, ?, ?)"),
                           {a.cod, QString::fromLatin1(a.nom), QString::fromLatin1(a.iae), QString::fromLatin1(a.prin),
                            a.tip, QString::fromLatin1(a.m390)},
                           zav());
    PeticionGeneracion p = peticion(5, 5);
    p.consultaEmpresas.replace(QStringLiteral("apli = 'C'"), QStringLiteral("apli = 'O'"));
    ASSERT_TRUE(Gen390::GeneraModelo390(p));
    // TALLER (principal) line 1, BAR line 2, TIENDA (no heading) uses up line 3.
    EXPECT_EQ(lineas(5), QStringLiteral("1:6912 2:6731"));
    EXPECT_EQ(filas(QStringLiteral("act390"), QStringLiteral("AC17 = 1")), 2);
    EXPECT_EQ(columna390(5, QStringLiteral("t09")).aTexto(), QStringLiteral("TALLER"));
    EXPECT_EQ(columna390(5, QStringLiteral("t10")).aTexto(), QStringLiteral("1"));
    EXPECT_EQ(columna390(5, QStringLiteral("t12")).aTexto(), QStringLiteral("BAR"));
    EXPECT_EQ(columna390(5, QStringLiteral("t15")).aTexto(), QStringLiteral("TIENDA"));
    EXPECT_EQ(columna390(5, QStringLiteral("t18")).aTexto(), QStringLiteral("ALQUILER"));
    EXPECT_EQ(columna390(5, QStringLiteral("t19")).aTexto(), QStringLiteral("2"));
    EXPECT_FALSE(cuerpo().contains(QStringLiteral("-No tiene marcada actividad principal. Revísela ya que por defecto se "
                                                  "utiliza la actividad con código inferior.")));
    EXPECT_EQ(TextoAnsi::Decodifica(informe).split(QStringLiteral("\r\n")).value(1),
              QStringLiteral("MODELOS GENERADOS desde ESTIMACIÓN"));
}

// The agricultural block from the work table's rows: a type already on a line adds to
// it without using up a line; a sixth type has no line and is said in the report.
TEST_P(Genera390, BloqueAgricolaPorTipos)
{
    const QString tabla = QStringLiteral("civaprueba");
    ConsulIvaAgr::CreaTabla(tabla, modelos());
    const struct { int tipo; double base4, cuota4, soportado; } filasCiva[] = {
        {4, 100, 12, 1}, {10, 0, 12.5, 0}, {4, 200, 30.5, 2}, {2, 10, 1, 0}, {3, 10, 1, 0}, {5, 10, 1, 0}, {6, 10, 1, 0},
    };
    for (const auto &f : filasCiva) {
        ConsulIvaAgr::LineaIvaAgricola l;
        l.TipoIva = f.tipo;
        l.Base4 = f.base4;
        l.Cuota4 = f.cuota4;
        l.ImporteIvaSop = f.soportado;
        ConsulIvaAgr::GrabaLinea(tabla, l, modelos());
    }
    QFile::remove(Gen390::FicheroAvisos());
    Cls390 r = nuevo(1);
    int linea = 1;
    Recordset rs;
    ConsulIvaAgr::AbreTabla(rs, tabla, modelos());
    Gen390::SumaFilasAgricolas(rs, 7, r, linea);
    EXPECT_EQ(linea, 6);
    EXPECT_EQ((QStringList{r.TC01, r.TC02, r.TC03, r.TC04, r.TC05}),
              (QStringList{QStringLiteral("04"), QStringLiteral("10"), QStringLiteral("02"), QStringLiteral("03"),
                           QStringLiteral("05")}));
    // Line 1: 100 + 200 of income, 12 + 30.5 accrued, (0.12 + 1) + (0.305 + 2) borne (1 % of the quota
    // as the expenses hard to justify); index 42.5 / 300.
    EXPECT_EQ(r.Cc01, 300);
    EXPECT_EQ(r.Cc02, 0.14167);
    EXPECT_EQ(r.Cc03, 42.5);
    EXPECT_NEAR(r.Cc04, 3.425, 1e-9);
    EXPECT_NEAR(r.Cc05, 39.075, 1e-9);
    // Line 2: no income, the index is the quota itself.
    EXPECT_EQ(r.Cc06, 0);
    EXPECT_EQ(r.Cc07, 12.5);
    EXPECT_NEAR(r.Cc10, 12.375, 1e-9);
    EXPECT_EQ(r.Cc22, 0.1);
    QFile f(Gen390::FicheroAvisos());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(TextoAnsi::Decodifica(f.readAll()),
              QStringLiteral(" \r\n-No caben más tipos en las actividades agrícolas: el tipo 06 de la actividad 7 no se ha "
                             "incluido en el modelo.\r\n"));
}

// The newer columns of an older table: each one probed and added; a table that has them
// all is probed once.
TEST_P(Genera390, ActualizaTablaAnadeLasColumnasQueFaltan)
{
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE mod390"), {}, modelos());
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE mod390 (ano INTEGER, apli VARCHAR(1), emp INTEGER, cif VARCHAR(15), "
                                      "C643 DOUBLE PRECISION)"),
                       {}, modelos());
    Gen390::ActualizaTablaMod390();
    for (const char *c : {"C658", "C659", "C651", "C657", "b390_RegCriterioCaja", "C650", "Cas99Manual", "C99DesMod"})
        EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("mod390"), QString::fromLatin1(c), modelos())) << c;
    int enviadas = 0;
    const ModSQL::ObservadorSentencias antes =
        ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &) { ++enviadas; });
    Gen390::ActualizaTablaMod390();   // twice: nothing more to do
    ModSQL::ObservaSentencias(antes);
    EXPECT_EQ(enviadas, 1);
    EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("mod390"), QStringLiteral("C99Desglose"), modelos()));
}

// A run over a table of an older version: its newer columns are added before the first
// company, and every company's return fills them.
TEST_P(Genera390, EjecucionSobreUnaTablaAntigua)
{
    Guion g;
    empresa(1, QString());
    empresa(2, QString());
    m303(1, 4, "T", {{"c76", 5}, {"c77", 7}, {"ingre", 0}});
    m303(2, 4, "T", {{"c76", 11}, {"ingre", 0}});
    for (const char *c : {"C658", "C659"})
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod390 DROP COLUMN ") + QLatin1String(c), {}, modelos());
    ASSERT_FALSE(ModSQL::ExisteColumna(QStringLiteral("mod390"), QStringLiteral("C658"), modelos()));
    ASSERT_TRUE(Gen390::GeneraModelo390(peticion(1, 2)));
    EXPECT_EQ(filas(QStringLiteral("mod390")), 2);
    EXPECT_EQ(caja(1, "C658"), 5);
    EXPECT_EQ(caja(1, "C659"), 7);
    EXPECT_EQ(caja(2, "C658"), 11);
    EXPECT_EQ(caja(2, "C659"), 0);
    EXPECT_TRUE(cuerpo().filter(QStringLiteral("No se ha podido")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
// The run over three companies, each with its last quarter's 303, with each of its
// statements failing in turn.
TEST_P(Genera390, BarridoDeCadaSentencia)
{
    for (int emp = 1; emp <= 3; ++emp) {
        empresa(emp, QString());
        m303(emp, 4, "T", {{"ingre", 10 * emp}});
    }
    BarridoFallos b(modelos(), QStringLiteral("390"), {1, 2, 3}, {QStringLiteral("mod390"), QStringLiteral("act390")});
    b.prepara = [&] {
        informe.clear();
        mostrado.clear();
    };
    b.ejecuta = [&] { Gen390::GeneraModelo390(peticion(1, 3)); };
    b.filas = [&](long emp) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT list, bloqueo, c95 FROM mod390 WHERE emp = ?"), ModSQL::Parametros{qint64(emp)},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(0).aTexto() + QLatin1Char('|') + rs.campo(1).aTexto() + QLatin1Char('|') + rs.campo(2).aTexto();
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM act390 WHERE emp = ?"), ModSQL::Parametros{qint64(emp)}, modelos());
        r << rs.campo(0).aTexto();
        return r.join(QLatin1Char('\n'));
    };
    b.fichero = [&] { return cuerpo().join(QLatin1Char('\n')); };
    b.mostrado = [&] { return !mostrado.isEmpty(); };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}


class Genera390ServidorPropio : public EnServidorPropio<Genera390> {
protected:
    // Companies 1 to 3 with a fourth quarter of 10 times their number, and (guardadas) a
    // 390 stored for each with box 95 at -1, that a run replaces.
    void tresEmpresas(bool guardadas)
    {
        for (int emp = 1; emp <= 3; ++emp) {
            empresa(emp, QString());
            m303(emp, 4, "T", {{"ingre", 10 * emp}});
        }
        if (guardadas)
            guarda();
    }
    void guarda()
    {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), {}, modelos());
        for (int emp = 1; emp <= 3; ++emp) {
            Cls390 r = nuevo(emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')));
            r.C95 = -1;
            ASSERT_TRUE(r.GrabarMod(false));
        }
    }
};

// Three companies with a stored 390, regenerated ("Sí a todo"); the server stops right
// after company 2's new return is written, so that its transaction fails and company 3's
// read meets the loss. The loss is said once, in the program's words; on Cancelar
// companies 2 and 3 are named in the report, which is shown; the engine's text goes to
// the error log only.
TEST_P(Genera390ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    tresEmpresas(true);
    Guion g;
    g.responde(4);
    informe.clear();
    correPerdiendo(g, QStringLiteral("INSERT INTO mod390 "), QStringLiteral("Generando 390 Empresa: 2"), ComunI::vbCancel,
                   [&] { Gen390::GeneraModelo390(peticion(1, 3)); }, 2);
    EXPECT_FALSE(mostrado.isEmpty());
    const QString texto = cuerpo().join(QLatin1Char('\n'));
    const QString perdida = QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la conexión "
                                           "con el servidor de base de datos");
    EXPECT_FALSE(texto.contains(QStringLiteral("FATAL"))) << texto.toStdString();
    EXPECT_EQ(texto.count(perdida), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Empresa: 3\n \n-") + perdida)) << texto.toStdString();
    EXPECT_DOUBLE_EQ(caja(1, "c95"), 10);   // from its 303
    for (int emp : {2, 3})
        EXPECT_DOUBLE_EQ(caja(emp, "c95"), -1) << emp;   // as stored
    perdidaEnElLog(g, modelos());
}

// The server stops at company 2's claim of its return (the first statement of its
// transaction, the update of its count of generations): the company's transaction says
// the loss, and company 2 is named under its own heading, company 3 under its; company 1
// keeps its new return.
TEST_P(Genera390ServidorPropio, ElServidorPerdidoAlTomarLaEmpresa)
{
    tresEmpresas(true);
    for (int emp = 1; emp <= 3; ++emp) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) "
                                          "VALUES ('390', 2021, 'C', ?, 1, 'PUESTO1', 0, 'T')"),
                           {emp}, modelos());
    }
    Guion g;
    g.responde(4);
    informe.clear();
    correPerdiendo(g, QStringLiteral("UPDATE genmod "), QStringLiteral("Generando 390 Empresa: 2"), ComunI::vbCancel,
                   [&] { Gen390::GeneraModelo390(peticion(1, 3)); }, 2);
    const QString texto = cuerpo().join(QLatin1Char('\n'));
    const QString perdida = QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la conexión "
                                           "con el servidor de base de datos");
    for (const char *bloque : {"Empresa: 2\n \n-", "Empresa: 3\n \n-"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(bloque) + perdida)) << texto.toStdString();
    EXPECT_DOUBLE_EQ(caja(1, "c95"), 10);
    for (int emp : {2, 3})
        EXPECT_DOUBLE_EQ(caja(emp, "c95"), -1) << emp;
}

// Through the generation driver: the server lost before any company was generated (at
// the run's first statement, the update of the table's columns) is said in one box that
// also says that cancelling generates no company, and nothing is generated; lost once a
// company was generated, the box does not say so. Either way, cancelled, the run's end
// does not read the grid again.
TEST_P(Genera390ServidorPropio, LaPerdidaAntesDeLaPrimeraEmpresaDiceQueNoSeGeneraNinguna)
{
    tresEmpresas(false);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m390 = 'S'"), {}, zav());
    AccionesPrincipal::Registra(QStringLiteral("frmRGen"), [](const QVariantMap &) {
        return QVariant(QVariantMap{{QStringLiteral("Tag"), QString()}, {QStringLiteral("DesdeEmpresa"), 0},
                                    {QStringLiteral("HastaEmpresa"), 0}, {QStringLiteral("Periodo"), 0}});
    });
    const QString ninguna = QStringLiteral("Si cancela, no se genera el modelo de ninguna empresa.");
    const struct {
        const char *caso;
        const char *sql;
        const char *progreso;   // none: any statement
        bool antes;
        int generadas;
    } casos[] = {
        {"antes de la primera empresa", "mod390", nullptr, true, 0},
        {"tras generar la primera", "INSERT INTO mod390 ", "Generando 390 Empresa: 2", false, 1},
    };
    // The main window's grid, read again after a run: not after one that ended on a loss
    // the user cancelled, which would ask a second time.
    int recargas = 0;
    AccionesPrincipal::EstableceActualizaPrincipal([&] {
        ++recargas;
        try {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM mod390"), {}, modelos());
        } catch (const ErrorSql &) {
        }
    });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        recargas = 0;
        // Stored returns, so that company 3's question reads before its transaction.
        guarda();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), {}, modelos());
        Guion g;
        if (!c.antes)
            g.responde(4);   // "Sí a todo"
        const QString sql = QString::fromLatin1(c.sql);
        const auto cuando = c.progreso ? enProgreso(g, sql, QString::fromLatin1(c.progreso))
                                       : std::function<bool(const ModSQL::SentenciaEnviada &)>(
                                             [sql](const ModSQL::SentenciaEnviada &x) { return x.sql.contains(sql, Qt::CaseInsensitive); });
        correPerdiendo(g, cuando, ComunI::vbCancel, [&] {
            long desde = 1, hasta = 9999;
            ComunI::GeneraModelos(desde, hasta, 0, false, QStringLiteral("390"), QStringLiteral("T"), QStringLiteral("T"));
        }, c.antes ? 1 : 2);
        ASSERT_FALSE(g.textos().isEmpty());
        EXPECT_EQ(g.textos().last().contains(ninguna), c.antes) << g.textos().last().toStdString();
        EXPECT_EQ(filas(QStringLiteral("mod390"), QStringLiteral("c95 <> -1")), c.generadas);
        EXPECT_EQ(recargas, 0);
        perdidaEnElLog(g, modelos());
    }
    AccionesPrincipal::EstableceActualizaPrincipal({});
    AccionesPrincipal::Quita(QStringLiteral("frmRGen"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera390ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
