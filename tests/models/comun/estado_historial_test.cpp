// State and lock changes keyed by the whole return, and the history row of an
// action, on both engines.

#include "data/modencr.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/entorno_modelos.h"
#include "data/qvarcom.h"
#include "platform/texto_ansi.h"

#include <QFileInfo>

namespace {

// Checks how returns change state and lock, and how actions are recorded in the history, by
// running the real calls on each engine and reading the tables back with SQL. Each test first
// calls arranca, which settles the program letter and regime that the calls later take from
// Mmain::Valores() rather than from arguments. Rows then go in through fila, the call under test
// runs, and estado or detalle turns the rows into short strings to compare. Neighbouring rows that
// must stay as they were are compared too, so a key that is too wide fails as surely as one that
// misses.
class EstadoYBloqueo : public EntornoModelo {
protected:
    // Every row starts as list "G" and bloqueo "N", so any other letter read back was put there by
    // the call under test. The apli column takes the program letter in force at this moment, which
    // is why arranca has to come first.
    void fila(const QString &tabla, int emp, int ano, int per, const QString &mensu, const QString &reg = QString())
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                      {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("G")},
                      {QStringLiteral("bloqueo"), QStringLiteral("N")}};
        // An empty reg is left out of the insert altogether, so the column gets what the table
        // itself gives it. Only the payroll tests pass one.
        if (!reg.isEmpty())
            f.insert(QStringLiteral("reg"), reg);
        inserta(tabla, f);
    }
    // "per mensu list bloqueo" of a company's rows of the year, in period order.
    QStringList estado(const QString &tabla, int emp, int ano = 2021)
    {
        Recordset rs;
        // Only the table name is spliced into the text, because a placeholder cannot stand for a
        // name; company and year are bound. Ordering by mensu as well puts "M" before "T", so
        // period 1 reads "1M ..." and then "1T ...", and the expected lists rely on that.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, bloqueo FROM %1 WHERE emp = ? AND ano = ? "
                                          "ORDER BY per, mensu").arg(tabla),
                       {emp, ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1%2 %3%4").arg(rs.campo(QStringLiteral("per")).aTexto(), rs.campo(QStringLiteral("mensu")).aTexto(),
                                                 rs.campo(QStringLiteral("list")).aTexto(), rs.campo(QStringLiteral("bloqueo")).aTexto());
        return r;
    }
};

TEST_P(EstadoYBloqueo, ElTrimestreNoTocaElMesDelMismoNumero)
{
    arranca(QStringLiteral("C"));
    // Against this row, each of the four below differs in one part of the key: kind, period,
    // company or year. A part dropped from the WHERE would therefore change one row too many.
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("M"));
    fila(QStringLiteral("mod303"), 7, 2021, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 8, 2021, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 2020, 1, QStringLiteral("T"));

    // The result is the number of rows matched, so 1 says that the monthly return of period 1 was
    // not taken along. Actual is given no year; it uses the working one, and the 2020 row checked
    // below must stay out.
    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7, 1, QStringLiteral("T")),
                                              QStringLiteral("L")), 1);
    EXPECT_EQ(EstadoDeclaracion::CambiaBloqueo(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7, 1, QStringLiteral("M")), true), 1);
    // State and lock move apart: the quarter went to "L" and is still unlocked, the month was
    // locked and is still "G".
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GS"), QStringLiteral("1T LN"), QStringLiteral("2T GN")}));
    // Without period or kind: every return of the company's year, nobody else's.
    EXPECT_EQ(EstadoDeclaracion::CambiaBloqueo(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(7), true), 3);
    // The count of 3 above includes 1M, which was locked already: rows found are counted, not rows
    // whose value altered. 1T keeps the "L" of the first call.
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GS"), QStringLiteral("1T LS"), QStringLiteral("2T GS")}));
    EXPECT_EQ(estado(QStringLiteral("mod303"), 8), QStringList{QStringLiteral("1T GN")});
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7, 2020), QStringList{QStringLiteral("1T GN")});
    // A key that matches nothing changes nothing.
    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod303"), ClaveDeclaracion::Actual(9, 1, QStringLiteral("T")),
                                              QStringLiteral("L")), 0);
    // A table name is program text only.
    EXPECT_THROW(EstadoDeclaracion::CambiaEstado(QStringLiteral("mod303; DROP TABLE mod303"), ClaveDeclaracion::Actual(7),
                                                 QStringLiteral("L")), ErrorSql);
}

TEST_P(EstadoYBloqueo, LaNominaSoloTocaSuRegimen)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    // The two rows are equal but for reg, so nothing else can tell them apart.
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("G"));
    // No regime is passed: Actual picks up the "A" given to arranca, and the next check pins that
    // before the key is used.
    const ClaveDeclaracion c = ClaveDeclaracion::Actual(7, 2, QStringLiteral("T"));
    EXPECT_EQ(c.reg, QStringLiteral("A"));
    EXPECT_EQ(EstadoDeclaracion::CambiaEstado(QStringLiteral("Mod111"), c, QStringLiteral("T")), 1);
    Recordset rs;
    // The search covers the whole table, so a "T" written to the other regime's row would make the
    // count 2.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT reg FROM mod111 WHERE list = 'T'"), {}, modelos());
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("reg")).aTexto(), QStringLiteral("A"));
}

TEST_P(EstadoYBloqueo, FilaDeHistorialYLineaDelRegistroDeAccesos)
{
    arranca(QStringLiteral("C"));
    ValoresPrograma &v = Mmain::Valores();
    v.NomUsu = QStringLiteral("María de los Ángeles Gil");
    v.Equipo = QStringLiteral("PUESTO-7");
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    // Anadir does two things that are checked below: it inserts a row in histmod and appends a
    // line to the access log. Year and program letter are not set here, so the 2021 and "C"
    // expected come from the program's values.
    ClsHistMod h;
    h.Modelo = QStringLiteral("303");
    h.Emp = 12;
    h.Per = 2;
    h.Accion = QStringLiteral("MOD");
    h.Anadir();
    // Per is left unset, as for an annual return; in the log the model then stands alone, "390"
    // instead of "303-2".
    ClsHistMod anual;
    anual.Modelo = QStringLiteral("390");
    anual.Emp = 12;
    anual.Accion = QStringLiteral("GEN");
    anual.Anadir();

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT modelo, ano, emp, apli, per, acc, fecha, usu, compen, accdia, apte FROM histmod "
                                      "ORDER BY modelo"), {}, modelos());
    // Ordered by modelo, 303 comes first and the cursor never moves, so the field checks that
    // follow are all about that row.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("modelo")).aTexto(), QStringLiteral("303"));
    EXPECT_EQ(rs.campo(QStringLiteral("ano")).numero(), 2021);
    EXPECT_EQ(rs.campo(QStringLiteral("emp")).numero(), 12);
    EXPECT_EQ(rs.campo(QStringLiteral("apli")).aTexto(), QStringLiteral("C"));
    EXPECT_EQ(rs.campo(QStringLiteral("per")).numero(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("acc")).aTexto(), QStringLiteral("MOD"));
    // Who: the user the launcher handed over, whatever the database login, and the workstation.
    const QString login = v.NomUsu;
    EXPECT_EQ(rs.campo(QStringLiteral("usu")).aTexto(), login + QStringLiteral("@PUESTO-7"));
    // Unset texts are empty texts, not Null.
    EXPECT_FALSE(rs.campo(QStringLiteral("compen")).esNulo());
    EXPECT_TRUE(rs.campo(QStringLiteral("compen")).aTexto().isEmpty());
    EXPECT_FALSE(rs.campo(QStringLiteral("accdia")).esNulo());
    EXPECT_FALSE(rs.campo(QStringLiteral("fecha")).esNulo());

    // A long workstation name (63 characters) fits the widened column whole.
    v.Equipo = QString(63, QLatin1Char('W'));
    ClsHistMod largo;
    largo.Modelo = QStringLiteral("115");
    largo.Emp = 13;
    largo.Accion = QStringLiteral("MOD");
    largo.Anadir();
    Recordset rl;
    ModSQL::AbreRs(rl, QStringLiteral("SELECT usu FROM histmod WHERE emp = 13"), {}, modelos());
    ASSERT_FALSE(rl.Eof());
    // The expected text is cut to the column width, so this check alone would also pass with a
    // narrow column. The one after it closes that gap: 24 characters of user, the "@" and 63 of
    // workstation need 88.
    EXPECT_EQ(rl.campo(QStringLiteral("usu")).aTexto(), (login + QLatin1Char('@') + v.Equipo).left(ClsHistMod::kAnchoUsuario));
    EXPECT_TRUE(rl.campo(QStringLiteral("usu")).aTexto().endsWith(v.Equipo));

    // The empty piece after the last line end has to be skipped, or the positions counted from the
    // end would shift by one and the 303 line would be taken for the 390 one.
    const QStringList lineas = TextoAnsi::LeeArchivo(v.RutaLogAcceso).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lineas.size(), 3);
    // The three Anadir calls wrote the last three lines, in the order 303, 390, 115. Counting from
    // the end makes it unimportant what the log holds before them.
    const QString mod = lineas.at(lineas.size() - 3);
    const QString gen = lineas.at(lineas.size() - 2);
    // Model and period share a field of 11 characters: "303-2" is followed by six blanks, "390" by
    // eight.
    EXPECT_TRUE(mod.contains(QStringLiteral(" 12   303-2      MODELOS C             MOD"))) << mod.toStdString();
    EXPECT_TRUE(gen.contains(QStringLiteral(" 12   390        MODELOS C             GEN"))) << gen.toStdString();
}

// The history names people as they know them: the user the launcher handed over (the
// system account when it handed over none) and the computer's name, never the key that
// keys the computer's work rows ("PCANA" and a mark for "PC-ANA"), whatever the login
// of the database (one for the whole office).
TEST_P(EstadoYBloqueo, ElHistorialNombraAlUsuarioYAlEquipoComoLosConocen)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    ValoresPrograma &v = Mmain::Valores();
    // USERNAME is consulted only when USER is not set at all.
    const QString sistema = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QString clave = ModEncr::ClaveEquipo(QStringLiteral("PC-ANA"));
    ASSERT_EQ(clave.size(), ModEncr::kLargoClaveEquipo);
    struct Caso {
        QString usuario, nombrePuesto, esperado;
    };
    const QList<Caso> casos{
        {QStringLiteral("Ana Gil"), QStringLiteral("PC-ANA"), QStringLiteral("Ana Gil@PC-ANA")},
        {QString(), QStringLiteral("PC-ANA"), sistema + QStringLiteral("@PC-ANA")},
        // Before start-up has named the computer: its key is all there is.
        {QStringLiteral("Ana Gil"), QString(), QStringLiteral("Ana Gil@") + clave},
    };
    int emp = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        v.NomUsu = c.usuario;
        // Equipo holds the key in all the cases, so the first two show that the computer's name
        // wins over it, and the third that the key is used when the name is empty.
        v.Equipo = clave;
        ModEncr::EstableceNombrePuesto(c.nombrePuesto);
        ClsHistMod h;
        h.Modelo = QStringLiteral("303");
        // A new company for each case, 21, 22 and 23, lets the query below find just the row of
        // this turn, although the earlier ones are still in the table.
        h.Emp = ++emp;
        h.Per = 1;
        h.Accion = QStringLiteral("GEN");
        h.Anadir();
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT usu FROM histmod WHERE emp = ?"), ModSQL::Parametros{emp}, modelos());
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.campo(QStringLiteral("usu")).aTexto(), c.esperado);
    }
    // The name is kept outside the fixture; clearing it returns to the state in which the text
    // after "@" comes from Equipo.
    ModEncr::EstableceNombrePuesto(QString());
}

// "per mensu list bloqueo comdev fecpres-is-today" of a company's rows of a table.
QStringList detalle(const QString &conn, const QString &tabla, int emp)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, bloqueo, comdev, fecpres FROM %1 WHERE emp = ? AND ano = 2021 "
                                      "ORDER BY per, mensu").arg(tabla),
                   ModSQL::Parametros{emp}, conn);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A Null date becomes the zero date, which is printed as nothing.
        const QDate f = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("fecpres")));
        // The sixth piece brings its own leading blank, so an undated row ends right after comdev:
        // "2T TSC" is list "T", locked, comdev "C", no date. Today's date is written as "hoy" so
        // that expected texts hold on any day. Passing all the pieces in one arg call keeps a "%"
        // in the data from being taken for a place marker.
        r << QStringLiteral("%1%2 %3%4%5%6").arg(rs.campo(QStringLiteral("per")).aTexto(), rs.campo(QStringLiteral("mensu")).aTexto(),
                                                  rs.campo(QStringLiteral("list")).aTexto(), rs.campo(QStringLiteral("bloqueo")).aTexto(),
                                                  rs.campo(QStringLiteral("comdev")).aTexto(),
                                                  QvaRCom::EsFechaCero(f) ? QString() : f == QDate::currentDate() ? QStringLiteral(" hoy") : QStringLiteral(" ") + f.toString(Qt::ISODate));
    }
    return r;
}

TEST_P(EstadoYBloqueo, BloquearElTrimestreNoBloqueaElMesYSinFilaNoSeDaPorBloqueado)
{
    arranca(QStringLiteral("C"));
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 2021, 1, QStringLiteral("M"));
    fila(QStringLiteral("mod303"), 7, 2021, 2, QStringLiteral("T"));

    // The answer is whether the return is now locked, not whether the call worked, so a successful
    // unlock below gives false as well.
    EXPECT_TRUE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("303"), 1, QStringLiteral("T")));
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GN"), QStringLiteral("1T GS"), QStringLiteral("2T GN")}));
    EXPECT_TRUE(ComunI::EstaBloqueado(7, QStringLiteral("303"), 1, QStringLiteral("T")));
    EXPECT_FALSE(ComunI::EstaBloqueado(7, QStringLiteral("303"), 1, QStringLiteral("M")));
    // Without a kind the month and the quarter of the number are both asked about.
    EXPECT_TRUE(ComunI::EstaBloqueado(7, QStringLiteral("303"), 1, QString()));
    // Period 0: any period of the company's year.
    EXPECT_TRUE(ComunI::EstaBloqueado(7, QStringLiteral("303"), 0, QString()));
    // Company 8 has no rows, and no row means not locked.
    EXPECT_FALSE(ComunI::EstaBloqueado(8, QStringLiteral("303"), 0, QString()));

    // A lock that found no return is not reported as set.
    EXPECT_FALSE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("303"), 3, QStringLiteral("T")));
    EXPECT_FALSE(ComunI::CambiaBloqueo(QStringLiteral("S"), 8, QStringLiteral("303"), 1, QStringLiteral("T")));
    // Unlocking answers "not locked".
    EXPECT_FALSE(ComunI::CambiaBloqueo(QStringLiteral("N"), 7, QStringLiteral("303"), 1, QStringLiteral("T")));
    // 1T has just been unlocked and 1M was never locked, so asking about both gives false.
    EXPECT_FALSE(ComunI::EstaBloqueado(7, QStringLiteral("303"), 1, QString()));
    // An empty kind takes the month and the quarter of the number; period 0 every period.
    EXPECT_TRUE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("303"), 1, QString()));
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("1M GS"), QStringLiteral("1T GS"), QStringLiteral("2T GN")}));
    EXPECT_TRUE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("303"), 0, QString()));
    // Only 2T was still unlocked, and it is the last in the order by period.
    EXPECT_EQ(estado(QStringLiteral("mod303"), 7).last(), QStringLiteral("2T GS"));
}

TEST_P(EstadoYBloqueo, EstadosTrasElFicheroOElListado)
{
    arranca(QStringLiteral("C"));
    for (int emp : {1, 2})
        for (const char *m : {"T", "M"})
            fila(QStringLiteral("mod303"), emp, 2021, 2, QString::fromLatin1(m));
    // fila does not write a cif, so it is added here; both companies share it for the search by
    // NIF below.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET cif = 'B1' WHERE emp IN (1, 2)"), modelos());
    fila(QStringLiteral("mod115"), 3, 2021, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod111"), 4, 2021, 2, QStringLiteral("T"));

    // "T" locks and keeps the choice to compensate; the month of the number stays.
    EXPECT_EQ(ComunI::ActualizaEstadoModelo(1, 2, QStringLiteral("303"), QStringLiteral("T"), QString(), QStringLiteral("C"),
                                            QStringLiteral("T")), 1);
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod303"), 1), (QStringList{QStringLiteral("2M GN"), QStringLiteral("2T TSC")}));
    // By the declarant's NIF: every company of it, of that kind.
    EXPECT_EQ(ComunI::ActualizaEstadoModelo(0, 2, QStringLiteral("303"), QStringLiteral("L"), QStringLiteral("B1"), QString(),
                                            QStringLiteral("M")), 2);
    // Company 0 leaves the choice to the NIF: the count of 2 is the monthly return of companies 1
    // and 2, while the quarter of company 2 stays "GN".
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod303"), 2), (QStringList{QStringLiteral("2M LS hoy"), QStringLiteral("2T GN")}));
    // "L" of 115 has no date; of 111 it has today's; "G" neither locks nor dates.
    ComunI::ActualizaEstadoModelo(3, 2, QStringLiteral("115"), QStringLiteral("L"));
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod115"), 3), QStringList{QStringLiteral("2T LS")});
    ComunI::ActualizaEstadoModelo(3, 2, QStringLiteral("115"), QStringLiteral("G"));
    // The state goes back to "G" but the "S" left by the "L" before it remains: "G" does not
    // unlock either.
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod115"), 3), QStringList{QStringLiteral("2T GS")});
    ComunI::ActualizaEstadoModelo(4, 2, QStringLiteral("111"), QStringLiteral("L"));
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod111"), 4), QStringList{QStringLiteral("2T LS hoy")});
    // Listed on paper on a date; the period is always in its key.
    ComunI::MarcaPresentado(3, 0, QStringLiteral("115"), QDate(2021, 7, 20));
    // Period 0 matches no row here, unlike in the lock calls, where it means every period.
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod115"), 3), QStringList{QStringLiteral("2T GS")});
    ComunI::MarcaPresentado(3, 2, QStringLiteral("115"), QDate(2021, 7, 20));
    // The date is the one passed in, not today's. The "S" was there before the call, so it says
    // nothing about whether this call locks.
    EXPECT_EQ(detalle(modelos(), QStringLiteral("mod115"), 3), QStringList{QStringLiteral("2T LS 2021-07-20")});
}

TEST_P(EstadoYBloqueo, NominaBloqueaYMarcaSoloSuRegimen)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2021, 2, QStringLiteral("T"), QStringLiteral("G"));
    EXPECT_TRUE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("111"), 2, QStringLiteral("T")));
    // Neither this call nor the lock above names a regime; both must take it from the program's
    // values.
    ComunI::ActualizaEstadoModelo(7, 2, QStringLiteral("111"), QStringLiteral("T"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT reg, list, bloqueo FROM mod111 ORDER BY reg"), {}, modelos());
    // Ordered by reg, the first value belongs to "A" and the second to "G". The same recordset is
    // read again for the locks, so columna has to begin at the first row each time.
    EXPECT_EQ(columna(rs, QStringLiteral("list")), (QStringList{QStringLiteral("T"), QStringLiteral("G")}));
    EXPECT_EQ(columna(rs, QStringLiteral("bloqueo")), (QStringList{QStringLiteral("S"), QStringLiteral("N")}));
    // The same question under the other regime: a lock set under "A" must not answer for "G".
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    EXPECT_FALSE(ComunI::EstaBloqueado(7, QStringLiteral("111"), 2, QStringLiteral("T")));
}

// Each TEST_P of the fixture runs once per engine that motores() lists, so a new one added above
// needs no registration of its own.
INSTANTIATE_TEST_SUITE_P(Motores, EstadoYBloqueo, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
