// The 202 generation on small fixtures: the journal by the company's masks, the
// earlier periods' instalments, the corporate-tax return for modality A, and the
// warnings file line by line.

#include "support/diario_prueba.h"
#include "common/consulta_empresas.h"
#include "common/entorno_comun.h"
#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/comun/borrado.h"
#include "models/m202/gen202.h"
#include "support/barrido_prueba.h"
#include "support/generacion_prueba.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace {

class Genera202 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        EsquemaHermanos::CreaModelo200(modelos());
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            mostrado = p.value(QStringLiteral("Fic")).toString();
            return QVariant();
        });
    }
    // A company of the accounting program with its modality and, when given, its main activity in slot 3.
    void empresa202(int emp, const char *m202, const QString &cnae = QString())
    {
        QVariantMap mas{{QStringLiteral("emp_m202"), QLatin1String(m202)}};
        if (!cnae.isNull())
            mas.insert({{QStringLiteral("actprinc1"), QStringLiteral("S")}, {QStringLiteral("actactiv3"), QStringLiteral("S")},
                        {QStringLiteral("actprinc3"), QStringLiteral("S")}, {QStringLiteral("emp_cnae3_4"), cnae}});
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES"),
                mas);
    }
    void mascara(int emp, int ejer, const QVariantMap &mas)
    {
        QVariantMap f{{QStringLiteral("emp_cod"), emp}, {QStringLiteral("tip"), QStringLiteral("2")},
                      {QStringLiteral("ejer"), ejer}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("mascarasimpresos15"), f);
    }
    QString diario(int emp)
    {
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    int asiento = 0;
    void linea(const QString &conn, const char *cuenta, double debe, double haber, const QDate &fecha,
               const QVariant &tipo = QStringLiteral("N"), int ejer = 2021)
    {
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), ejer}, {QStringLiteral("dia_asien"), ++asiento}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_cuent"), QLatin1String(cuenta)},
                     {QStringLiteral("dia_debe"), debe}, {QStringLiteral("dia_haber"), haber},
                     {QStringLiteral("dia_t_dia"), tipo}});
    }
    void guardado(int emp, int per, double c19, double c17, int ano = 2021)
    {
        inserta(QStringLiteral("mod202"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("per"), per},
                                           {QStringLiteral("cif"), QStringLiteral("B")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("bloqueo"), QStringLiteral("N")},
                                           {QStringLiteral("c19"), c19}, {QStringLiteral("c17"), c17}});
    }
    bool genera(long desde, long hasta, int per)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = per;
        p.mensu = QStringLiteral("T");
        p.desdeFecha = QvaRCom::FechaPeriodo(per, 2021, true, QStringLiteral("202"), false);
        p.hastaFecha = QvaRCom::FechaPeriodo(per, 2021, false, QStringLiteral("202"), false);
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("202"), desde, hasta, p.desdeFecha, per,
                                                               p.hastaFecha, QStringLiteral("T"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return Gen202::GeneraModelo202(p);
    }
    double caja(int emp, int per, const char *c)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod202 WHERE emp = ? AND per = ? AND ano = 2021").arg(QLatin1String(c)),
                       ModSQL::Parametros{emp, per}, modelos());
        return rs.Eof() ? -999999 : QvaRCom::NuloACero(rs.campo(0)).aNumero();
    }
    QString texto(int emp, int per, const char *c)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod202 WHERE emp = ? AND per = ? AND ano = 2021").arg(QLatin1String(c)),
                       ModSQL::Parametros{emp, per}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // The warning lines after the file's three heading lines.
    QStringList avisos()
    {
        QFile f(Gen202::FicheroAvisos());
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<sin fichero>")};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l.mid(3);
    }
    QString mostrado;
};

TEST_P(Genera202, DiarioPorMascarasYPagosDeLosPeriodosAnteriores)
{
    empresa202(5, "B", QStringLiteral("4511"));
    // The income masks add the 7 accounts and take off the 709 ones; a blank element is skipped.
    mascara(5, 2021, {{QStringLiteral("ing"), QStringLiteral("7, ,-709")}, {QStringLiteral("gas"), QString()},
                      {QStringLiteral("gravamen"), QStringLiteral("5")}, {QStringLiteral("tipent"), QStringLiteral("0")},
                      {QStringLiteral("por"), 17}, {QStringLiteral("porminfrag202_1"), 0},
                      {QStringLiteral("volope"), QStringLiteral("X")}});
    const QString d = diario(5);
    linea(d, "70000001", 0, 10000, QDate(2021, 5, 10));
    linea(d, "70900001", 0, 300, QDate(2021, 6, 1));
    linea(d, "60000001", 4000, 0, QDate(2021, 3, 1), QVariant(QMetaType(QMetaType::QString)));
    linea(d, "47300001", 150, 0, QDate(2021, 9, 1));
    // Opening, closing, after the period and another year: not counted.
    linea(d, "70000001", 0, 999, QDate(2021, 1, 1), QStringLiteral("A"));
    linea(d, "70000001", 0, 777, QDate(2021, 11, 30), QStringLiteral("C"));
    linea(d, "70000001", 0, 555, QDate(2021, 12, 5));
    linea(d, "60000001", 50000, 0, QDate(2021, 2, 1), QStringLiteral("N"), 2020);
    guardado(5, 1, 300, 20);
    guardado(5, 2, 100, 0);
    guardado(5, 1, 1000, 0, 2020);
    Guion g;
    ASSERT_TRUE(genera(5, 5, 3));
    // 10,300 - 300 of income less 4,000 of expense; 17 % of 6,000 = 1,020, less 150 withheld and 420 paid.
    EXPECT_EQ(caja(5, 3, "c04"), 6000);
    EXPECT_EQ(caja(5, 3, "c15"), 150);
    EXPECT_EQ(caja(5, 3, "c18"), 420);
    EXPECT_EQ(caja(5, 3, "c08"), 17);
    EXPECT_EQ(caja(5, 3, "c09"), 1020);
    EXPECT_EQ(caja(5, 3, "c32"), 450);
    EXPECT_EQ(caja(5, 3, "c19"), 450);
    EXPECT_EQ(texto(5, 3, "volope"), QStringLiteral("X"));
    EXPECT_EQ(texto(5, 3, "cif"), QStringLiteral("B00000005"));
    EXPECT_EQ(texto(5, 3, "list"), QStringLiteral("G"));
    EXPECT_TRUE(g.progresos.contains(QStringLiteral("Generando 202 Empresa: 5")));
    // Nothing to warn of: the file keeps its heading only and is not shown.
    EXPECT_EQ(avisos(), QStringList{});
    EXPECT_TRUE(mostrado.isEmpty());
}

TEST_P(Genera202, Modelo200YAvisosDeLaGeneracion)
{
    empresa202(6, "A");
    empresa202(7, "A", QStringLiteral("4100"));
    empresa202(8, "B", QStringLiteral("4100"));
    empresa202(9, "C", QStringLiteral("4100"));
    empresa202(10, "N", QStringLiteral("4100"));
    diario(8);
    diario(9);
    // Period 1 reads the return of two years before.
    inserta(QStringLiteral("mod200p01"), {{QStringLiteral("emp"), 6}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("iniper"), QDate(2019, 1, 1)}, {QStringLiteral("finper"), QDate(2019, 12, 31)}});
    inserta(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), 6}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("c647"), 50000}});
    inserta(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), 6}, {QStringLiteral("ano"), QStringLiteral("2020")},
                                          {QStringLiteral("c647"), 99999}});
    // 364 days: no base.
    inserta(QStringLiteral("mod200p01"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("iniper"), QDate(2019, 1, 1)}, {QStringLiteral("finper"), QDate(2019, 12, 30)}});
    inserta(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("c647"), 40000}});
    // Company 8 has no settings; another company's last-year settings do not count for it.
    empresa202(11, "C", QStringLiteral("4100"));
    mascara(11, 2020, {{QStringLiteral("gravamen"), QStringLiteral("3")}});
    // A cooperative of modality C with a rate code of no entry: said, saved.
    mascara(9, 2021, {{QStringLiteral("gravamen"), QStringLiteral("7")}, {QStringLiteral("tipent"), QStringLiteral("1")},
                      {QStringLiteral("por1_1"), 20}, {QStringLiteral("por2"), 25}});
    Guion g;
    ASSERT_TRUE(genera(6, 10, 1));
    EXPECT_EQ(caja(6, 1, "c01"), 50000);
    EXPECT_EQ(caja(6, 1, "c03"), 9000);
    EXPECT_EQ(texto(6, 1, "entred"), QStringLiteral("X"));
    EXPECT_EQ(texto(6, 1, "gravamen"), QStringLiteral("5"));
    EXPECT_EQ(caja(7, 1, "c01"), 0);
    EXPECT_EQ(caja(8, 1, "c01"), -999999);
    EXPECT_EQ(caja(9, 1, "por1"), 20);
    EXPECT_EQ(caja(9, 1, "por2"), 25);
    EXPECT_EQ(caja(10, 1, "c01"), -999999);
    EXPECT_EQ(avisos(),
              (QStringList{
                  QString::fromUtf8(" Empresa 6 Revise CNAE 2009, al menos debe de haber una actividad con las casillas "
                                    "'Principal' y 'Activa' Marcadas."),
                  QString::fromUtf8(" Empresa 7 período inferior a un año en el 200, deberá imputar las cantidades manualmente"),
                  QString::fromUtf8(" Empresa 8 No se pudo generar el modelo. Máscara del modelo 202 sin configurar."),
                  QString::fromUtf8(" Empresa 9 tipo de gravamen '7' sin porcentajes en la modalidad C, revise la máscara del "
                                    "modelo."),
                  QString::fromUtf8(" Empresa 9 deberá imputar los resultados cooperativos")}));
    EXPECT_EQ(mostrado, Gen202::FicheroAvisos());

    // Period 2 reads last year's return; the settings of last year of the same company choose the text.
    mascara(8, 2020, {{QStringLiteral("gravamen"), QStringLiteral("3")}});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m202 = 'C' WHERE emp_cod = 8"), ModSQL::Parametros{},
                       db->conn(QStringLiteral("zavoruzadi")));
    mostrado.clear();
    ASSERT_TRUE(genera(6, 8, 2));
    EXPECT_EQ(caja(6, 2, "c01"), 99999);
    EXPECT_EQ(caja(7, 2, "c01"), 0);
    // Company 7 has no 200 of last year: its 0 is said.
    EXPECT_EQ(avisos(), (QStringList{QString::fromUtf8(" Empresa 6 Revise CNAE 2009, al menos debe de haber una actividad "
                                                       "con las casillas 'Principal' y 'Activa' Marcadas."),
                                     QString::fromUtf8(" Empresa 7 sin datos del modelo 200 del ejercicio 2020, el modelo queda a "
                                                       "cero; deberá imputar las cantidades manualmente"),
                                     QString::fromUtf8(" Empresa 8 Revise modalidad en datos de la empresa y tipo de gravamen "
                                                       "en la máscara del modelo.")}));
}

// A company of modality A without the 200 it is computed from (none stored, or the
// program's catalog without the 200's tables) and whose main activity has no CNAE code:
// its return of zeros is saved, and both are said in the warnings file, which is shown.
TEST_P(Genera202, SinModelo200NiCnaeLoDiceElFicheroDeAvisos)
{
    empresa202(12, "A", QStringLiteral(""));
    empresa202(13, "A", QStringLiteral("4100"));
    // A 200 of its own whose quota is zero is no missing 200.
    inserta(QStringLiteral("mod200p01"), {{QStringLiteral("emp"), 13}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("iniper"), QDate(2019, 1, 1)}, {QStringLiteral("finper"), QDate(2019, 12, 31)}});
    inserta(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), 13}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("c647"), 0}});
    Guion g;
    ASSERT_TRUE(genera(12, 13, 1));
    EXPECT_EQ(caja(12, 1, "c01"), 0);
    EXPECT_EQ(caja(13, 1, "c01"), 0);
    const QStringList esperados{
        QString::fromUtf8(" Empresa 12 sin datos del modelo 200 del ejercicio 2019, el modelo queda a cero; deberá imputar las "
                          "cantidades manualmente"),
        QString::fromUtf8(" Empresa 12 Revise CNAE 2009, la actividad principal no tiene código CNAE.")};
    EXPECT_EQ(avisos(), esperados);
    EXPECT_EQ(mostrado, Gen202::FicheroAvisos());

    // The 200's tables missing, one or both: the warning names them, not a row.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE mod200p11"), {}, modelos());
    mostrado.clear();
    ASSERT_TRUE(genera(13, 13, 2));
    EXPECT_EQ(caja(13, 2, "c01"), 0);
    EXPECT_EQ(avisos().value(0), QString::fromUtf8(" Empresa 13 sin la tabla del modelo 200 (Mod200P11) en la base de datos de "
                                                   "modelos, el modelo queda a cero; deberá imputar las cantidades manualmente"));
    EXPECT_EQ(mostrado, Gen202::FicheroAvisos());
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE mod200p01"), {}, modelos());
    mostrado.clear();
    ASSERT_TRUE(genera(12, 12, 2));
    EXPECT_EQ(caja(12, 2, "c01"), 0);
    EXPECT_EQ(avisos().value(0),
              QString::fromUtf8(" Empresa 12 sin las tablas del modelo 200 (Mod200P01 y Mod200P11) en la base de datos de "
                                "modelos, el modelo queda a cero; deberá imputar las cantidades manualmente"));
    EXPECT_EQ(mostrado, Gen202::FicheroAvisos());
}

// Generated again over its stored first and second periods, a company of the journal
// whose mask is not set up keeps both (nothing is deleted for a return not made), with
// its line in the warnings file and no empty incident file shown; the next company of
// the run is generated again from its journal.
TEST_P(Genera202, SinMascaraAlRegenerarConservaLasDeclaraciones)
{
    empresa202(5, "B", QStringLiteral("4511"));
    mascara(5, 2021, {{QStringLiteral("gravamen"), QStringLiteral("5")}, {QStringLiteral("tipent"), QStringLiteral("0")},
                      {QStringLiteral("por"), 17}, {QStringLiteral("porminfrag202_1"), 0}});
    linea(diario(5), "70000001", 0, 10000, QDate(2021, 2, 10));
    guardado(5, 1, 300, 0);
    empresa202(8, "B", QStringLiteral("4511"));
    diario(8);
    guardado(8, 1, 500, 0);
    guardado(8, 2, 200, 0);
    GuionConDocumentos g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    ASSERT_TRUE(genera(5, 8, 1));
    EXPECT_EQ(caja(8, 1, "c19"), 500);
    EXPECT_EQ(caja(8, 2, "c19"), 200);
    EXPECT_EQ(avisos(), QStringList{QString::fromUtf8(" Empresa 8 No se pudo generar el modelo. Máscara del modelo 202 sin configurar.")});
    EXPECT_EQ(mostrado, Gen202::FicheroAvisos());
    EXPECT_TRUE(g.abiertos.isEmpty()) << g.abiertos.join(QLatin1Char('|')).toStdString();
    // Company 5 from its journal: 17 % of the 10,000 of income.
    EXPECT_EQ(caja(5, 1, "c04"), 10000);
    EXPECT_EQ(caja(5, 1, "c09"), 1700);
}

TEST_P(Genera202, SinEmpresasYBloqueada)
{
    empresa202(10, "N", QStringLiteral("4100"));
    Guion g;
    ASSERT_TRUE(genera(10, 10, 1));
    EXPECT_TRUE(g.contiene(QStringLiteral("No existen empresas que hagan el modelo 202 en el rango seleccionado")));
    empresa202(12, "A", QStringLiteral("4100"));
    inserta(QStringLiteral("mod202"), {{QStringLiteral("emp"), 12}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("c01"), 5}, {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    ASSERT_TRUE(genera(12, 12, 1));
    EXPECT_EQ(caja(12, 1, "c01"), 5);
    QFile f(ComunI::FicheroIncidencias(QStringLiteral("202")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("La empresa esta bloqueada no se ha generado el modelo"));
}

TEST_P(Genera202, ActividadPrincipalDeLasSeisCasillas)
{
    // Slots: main marks, active marks, codes; the code found (null: none).
    const struct { const char *principal, *activa; const char *esperado; } casos[] = {
        {"S.S...", "..S...", "C3"},   // slot 1 main but not active; slot 3 both
        {"...S..", ".S....", nullptr},  // slot 2 active only, slot 4 main only
        {".S..S.", ".S..S.", "C2"},   // the first of two
        {"ss....", "ss....", nullptr},  // lower case is not set
        {"....S.", "....S.", ""},     // a slot with no code: found, empty
    };
    int emp = 20;
    for (const auto &c : casos) {
        QVariantMap f{{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), QStringLiteral("C")}};
        for (int i = 1; i <= 6; ++i) {
            f.insert(QStringLiteral("actprinc%1").arg(i), QString(QLatin1Char(c.principal[i - 1])));
            f.insert(QStringLiteral("actactiv%1").arg(i), QString(QLatin1Char(c.activa[i - 1])));
            if (i != 5)
                f.insert(i == 1 ? QStringLiteral("emp_cnae_4") : QStringLiteral("emp_cnae%1_4").arg(i), QStringLiteral("C%1").arg(i));
        }
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"), f);
        bool hay = true;
        const QString cnae = Gen202::CnaePrincipal(emp, hay);
        EXPECT_EQ(hay, c.esperado != nullptr) << emp;
        if (c.esperado)
            EXPECT_EQ(cnae, QLatin1String(c.esperado)) << emp;
        else
            EXPECT_TRUE(cnae.isNull()) << emp;
        ++emp;
    }
    // A company kept only for Kex has no accounting row.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
            {{QStringLiteral("emp_cod"), 40}, {QStringLiteral("apli"), QStringLiteral("O")},
             {QStringLiteral("actprinc1"), QStringLiteral("S")}, {QStringLiteral("actactiv1"), QStringLiteral("S")}});
    bool hay = true;
    Gen202::CnaePrincipal(40, hay);
    EXPECT_FALSE(hay);
}

TEST_P(Genera202, EjercicioPartidoSeGuardaSinImportesConAviso)
{
    empresa202(13, "B", QStringLiteral("4100"));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
            {{QStringLiteral("emp"), 13}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("feci"), QDate(2021, 4, 1)},
             {QStringLiteral("fecf"), QDate(2022, 3, 31)}});
    mascara(13, 2021, {{QStringLiteral("gravamen"), QStringLiteral("5")}});
    const QString d = diario(13);
    linea(d, "70000001", 0, 10000, QDate(2021, 5, 10));
    Guion g;
    ASSERT_TRUE(genera(13, 13, 2));
    EXPECT_EQ(caja(13, 2, "c04"), 0);
    EXPECT_EQ(caja(13, 2, "c19"), 0);
    EXPECT_EQ(texto(13, 2, "fecini").left(10).contains(QStringLiteral("2021")), true);
    EXPECT_EQ(avisos(), QStringList{QString::fromUtf8(" Empresa 13 con período partido, deberá imputar las cantidades manualmente")});
}

// The second period's run over three companies of modality B with each of its
// statements failing in turn: company 5 pays less what its first period paid, company 6
// holds the second and third periods, deleted and the second made again in its
// transaction, and its main activity has no CNAE code: the warning said once.
TEST_P(Genera202, BarridoDeCadaSentencia)
{
    for (const int emp : {5, 6, 7}) {
        empresa202(emp, "B", emp == 6 ? QStringLiteral("") : QStringLiteral("4511"));
        mascara(emp, 2021, {{QStringLiteral("ing"), QStringLiteral("7")}, {QStringLiteral("gravamen"), QStringLiteral("5")},
                            {QStringLiteral("tipent"), QStringLiteral("0")}, {QStringLiteral("por"), 17},
                            {QStringLiteral("porminfrag202_1"), 0}});
        linea(diario(emp), "70000001", 0, 1000 * emp, QDate(2021, 2, 10));
    }
    BarridoFallos b(modelos(), QStringLiteral("202"), {5, 6, 7}, {QStringLiteral("mod202")});
    b.prepara = [&] {
        mostrado.clear();
        guardado(5, 1, 300, 0);
        guardado(6, 2, 999, 0);
        guardado(6, 3, 888, 0);
    };
    b.ejecuta = [&] { genera(5, 7, 2); };
    // The incident file, and the warnings when shown.
    b.fichero = [&] {
        QFile f(Gen202::FicheroAvisos());
        return PruebaGeneracion::Incidencias(QStringLiteral("202"))
             + (!mostrado.isEmpty() && f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString());
    };
    b.ficheroComoIntacta = true;
    b.filas = [&](long emp) {
        return PruebaGeneracion::Filas(modelos(), QStringLiteral("mod202"), QStringLiteral("per, c04, c09, c19, list, bloqueo, cif"),
                                       QStringLiteral("emp = %1").arg(emp))
            .join(QLatin1Char('\n'));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
