// The journal rows of the history cleared after a generation, the revision mark,
// and the history of a listing or AEAT-file run, on both engines.

#include "common/ficheros_ejecucion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/qvarcom.h"
#include "models/comun/clshistmod.h"
#include "models/entorno_modelos.h"
#include "platform/texto_ansi.h"
#include "support/otro_puesto.h"

#include <QFile>

namespace {

// Checks what generating, listing and correcting returns leave in the history table, on a database
// reached through modelos(). The tests write journal rows with diario, build the history object
// with generado, run the clearing or the insert, and read the tables back with SQL. A journal row
// is one whose accdia is not empty, so the GEN row that a generation adds is not counted by
// periodosDiario. The fixture starts application C, and the rows written by hand carry that
// application and year 2021.
class Historial : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
        // The log path has to be set before the log is created. VariasFilasDeUnaVez later reads
        // the file through RutaLogAcceso.
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // A journal row of the sibling programs for a period.
    void diario(int emp, int per)
    {
        // accdia is what makes this a journal row. acc is not given, so the row stays out of the
        // queries that look for GEN.
        inserta(QStringLiteral("histmod"), {{QStringLiteral("modelo"), QStringLiteral("303")}, {QStringLiteral("ano"), 2021},
                                            {QStringLiteral("emp"), emp}, {QStringLiteral("apli"), QStringLiteral("C")},
                                            {QStringLiteral("per"), per}, {QStringLiteral("accdia"), QStringLiteral("A")}});
    }
    QStringList periodosDiario(int emp)
    {
        Recordset rs;
        // A null accdia and an empty one both mean that the row is not a journal row. The fixed
        // order lets the tests compare with a literal list.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per FROM histmod WHERE emp = ? AND COALESCE(accdia,'') <> '' ORDER BY per"),
                       ModSQL::Parametros{emp}, modelos());
        return columna(rs, QStringLiteral("per"));
    }
    ClsHistMod generado(int per, const QString &acumulado)
    {
        // The company is fixed at 7. A test that needs another one changes Emp on the returned
        // object, as the last test does with 8.
        ClsHistMod h;
        h.Modelo = QStringLiteral("303");
        h.Emp = 7;
        h.Per = per;
        h.Acumulado = acumulado;
        return h;
    }
};

TEST_P(Historial, LasFilasDelDiarioSeBorranTrasGenerar)
{
    for (int p : {1, 2, 3, 4})
        diario(7, p);
    // Company 8 is the control: its quarter 2 lies inside the range cleared for company 7 and must
    // still be there at the end.
    diario(8, 2);
    // An accumulated run of quarter 2 clears quarters 1 and 2 only.
    generado(2, QStringLiteral("S")).BorrarHistoricoDiario();
    EXPECT_EQ(periodosDiario(7), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // Quarter 3 while quarter 1 is still marked for revision: everything stays.
    inserta(QStringLiteral("mod303"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("error"), QStringLiteral("S")}});
    // Acumulado is N here, but the marked quarter 1 still counts: the check looks at earlier
    // returns even when only one quarter is to be cleared.
    generado(3, QStringLiteral("N")).BorrarHistoricoDiario();
    EXPECT_EQ(periodosDiario(7), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // Period 1 clears its own rows without the test: the later periods keep the notes
    // of their revision, other companies keep theirs.
    diario(7, 1);
    // The mark is on quarter 1 itself and does not stop it. Of the rows 1, 3 and 4 only the first
    // goes.
    generado(1, QStringLiteral("N")).BorrarHistoricoDiario();
    EXPECT_EQ(periodosDiario(7), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // With no earlier return marked, quarter 3 clears quarter 3 only.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET error = 'N'"), modelos());
    generado(3, QStringLiteral("N")).BorrarHistoricoDiario();
    EXPECT_EQ(periodosDiario(7), QStringList{QStringLiteral("4")});
    EXPECT_EQ(periodosDiario(8), QStringList{QStringLiteral("2")});
}

TEST_P(Historial, MarcaDeRevisionDesdeUnaFecha)
{
    // fecper is what the marking compares with its start date, so each quarter gets the date the
    // program itself works out for it.
    for (int p : {1, 2, 3})
        inserta(QStringLiteral("mod111"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("per"), p}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("fecper"), QvaRCom::FechaPeriodo(p, 2021, false, QString(), false)}});
    ClsHistMod h;
    h.Modelo = QStringLiteral("111");
    h.Emp = 7;
    h.Per = 2;
    h.Accion = QStringLiteral("MOD");
    // The last day of quarter 2 is itself included: quarters 2 and 3 are marked, and quarter 1,
    // which ends earlier, is not.
    h.FechaPeriodo = QDate(2021, 6, 30);
    h.GraErrorModelo();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per FROM mod111 WHERE error = 'S' ORDER BY per"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("per")), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // GraErrorModelo also writes to the history, one row with the given Accion, although two
    // returns were marked.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT acc FROM histmod"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("acc")), QStringList{QStringLiteral("MOD")});
}

TEST_P(Historial, ListadoYFicheroDejanSuFilaYElFicheroVaALaRelacion)
{
    // A file left by an earlier run would make the check that a listing creates none fail.
    QFile::remove(ComunI::FicheroRelacion());
    // Type L is stored as TEL and leaves the file alone. Type I, below, is stored as IMP and adds
    // its path with a CRLF.
    EXPECT_TRUE(ComunMod::HistorialListado(7, 2, QStringLiteral("303"), QStringLiteral("L"), QStringLiteral("/x/listado.txt")));
    EXPECT_FALSE(QFile::exists(ComunI::FicheroRelacion()));
    EXPECT_TRUE(ComunMod::HistorialListado(7, 2, QStringLiteral("303"), QStringLiteral("I"), QStringLiteral("/x/2021_303_2T.TXT")));
    EXPECT_EQ(TextoAnsi::LeeArchivo(ComunI::FicheroRelacion()), QStringLiteral("/x/2021_303_2T.TXT\r\n"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT acc FROM histmod ORDER BY acc"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("acc")), (QStringList{QStringLiteral("IMP"), QStringLiteral("TEL")}));

    // One "BOR" row per row of the query.
    for (int p : {2, 3, 4})
        inserta(QStringLiteral("mod115"), {{QStringLiteral("emp"), 9}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("per"), p}});
    // The query itself supplies the rows to record, so it has to run while mod115 still holds
    // them. Bound to 9 and 2, it finds periods 2, 3 and 4.
    ComunMod::HistorialBorrados(QStringLiteral("115"), QStringLiteral("SELECT per, emp FROM mod115 WHERE emp = ? AND per >= ?"),
                                {9, 2});
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per FROM histmod WHERE acc = 'BOR' ORDER BY per"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("per")), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

// Many rows at once, over more than one statement: every row with its own company,
// period and action, the application and year filled in, one access-log line each.
TEST_P(Historial, VariasFilasDeUnaVez)
{
    // The log already has content at this point. Its length is kept so that the final count looks
    // only at the text added after it.
    const QString log = TextoAnsi::LeeArchivo(Mmain::Valores().RutaLogAcceso);
    QList<ClsHistMod> filas;
    for (int emp = 1; emp <= 120; ++emp) {
        ClsHistMod h;
        h.Modelo = QStringLiteral("303");
        h.Emp = emp;
        // Period and action follow from the company, so the reading loop can work them out again:
        // company 5 gives period 2 and TEL, company 120 gives period 1 and IMP.
        h.Per = 1 + emp % 4;
        h.Accion = emp % 2 ? QStringLiteral("TEL") : QStringLiteral("IMP");
        filas << h;
    }
    ClsHistMod::AnadirVarios(filas);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, per, acc, apli, ano, modelo FROM histmod ORDER BY emp"), ModSQL::Parametros{},
                   modelos());
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        // With the rows ordered by company, the position gives the expected company. A missing or
        // repeated row shifts every later comparison.
        const int emp = n + 1;
        EXPECT_EQ(int(rs.campo(0).numero()), emp);
        EXPECT_EQ(int(rs.campo(1).numero()), 1 + emp % 4) << emp;
        EXPECT_EQ(rs.campo(2).aTexto(), emp % 2 ? QStringLiteral("TEL") : QStringLiteral("IMP")) << emp;
        EXPECT_EQ(rs.campo(3).aTexto(), QStringLiteral("C"));
        EXPECT_EQ(int(rs.campo(4).numero()), 2021);
        EXPECT_EQ(rs.campo(5).aTexto(), QStringLiteral("303"));
    }
    EXPECT_EQ(n, 120);
    EXPECT_EQ(TextoAnsi::LeeArchivo(Mmain::Valores().RutaLogAcceso).mid(log.size()).count(QStringLiteral("\r\n")), 120);
}

// A history row written with the return's writes: all of them and the row, or, when
// another workstation has stored the same return meanwhile, none (the refusal is the
// table's unique key, the journal rows and the history stay as they were).
TEST_P(Historial, LaFilaVaConLasEscriturasDeLaDeclaracionOSinEllasNoQueda)
{
    // The last bound value, code, tells who stored the return: 1 is this program, 2 is the other
    // workstation.
    const auto declaracion = [](int emp) {
        return ModSQL::Sentencia{QStringLiteral("INSERT INTO mod303 (ano, apli, emp, per, mensu, code) VALUES (2021, 'C', ?, 1, 'T', ?)"),
                                 {emp, 1}};
    };
    // A COUNT query returns one row even when nothing matches, so the first field can be read
    // without testing Eof.
    const auto cuenta = [&](const QString &sql) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return int(rs.campo(0).numero());
    };
    for (int emp : {7, 8})
        diario(emp, 1);
    ClsHistMod h = generado(1, QStringLiteral("N"));
    h.Accion = QStringLiteral("GEN");
    // This returns the delete as a statement and does not run it, so that AnadirCon can run it
    // together with the return's insert and the history row. The result is optional and is tested
    // before it is dereferenced.
    std::optional<ModSQL::Sentencia> borrado = h.BorradoHistoricoDiario();
    ASSERT_TRUE(borrado);
    h.AnadirCon({declaracion(7), *borrado});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod303 WHERE emp = 7")), 1);
    EXPECT_TRUE(periodosDiario(7).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = 7 AND acc = 'GEN' AND per = 1")), 1);

    // The other workstation stores company 8's return first, with the same key and another code,
    // so the insert made below meets a row already there.
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO mod303 (ano, apli, emp, per, mensu, code) VALUES (2021, 'C', 8, 1, 'T', 2)")))
        << otro.error().toStdString();
    h.Emp = 8;
    // The statement is built again because the earlier one was made while Emp was still 7.
    borrado = h.BorradoHistoricoDiario();
    ASSERT_TRUE(borrado);
    try {
        ModSQL::RechazosSinMensaje sinMensaje;
        h.AnadirCon({declaracion(8), *borrado});
        ADD_FAILURE() << "se ha grabado dos veces la misma declaración";
    } catch (const ErrorSql &e) {
        // Only a repeated key counts as the expected refusal. Another database error fails the
        // test here.
        EXPECT_TRUE(ErroresBd::ClaveRepetida(e)) << e.descripcion().toStdString();
    }
    // Together the two counts show that the one return left is the other workstation's, neither
    // replaced nor doubled.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod303 WHERE emp = 8 AND code = 2")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod303 WHERE emp = 8")), 1);
    // The delete went in the same call as the refused insert, so the surviving journal row shows
    // that the group was not applied in part.
    EXPECT_EQ(periodosDiario(8), QStringList{QStringLiteral("1")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = 8 AND acc = 'GEN'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Historial, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
