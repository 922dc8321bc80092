// The regeneration question and the deletion of returns through the model
// descriptors, on both engines: later periods, kinds, locked and filed returns,
// history rows, the hooks of a model, the 340 books and their journal marks.

#include "support/diario_prueba.h"
#include "data/qvarcom.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/entorno_modelos.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include <gtest/gtest-spi.h>
#include "ui/acciones_principal.h"
#include "models/comun/win/ventanas_comunes.h"

namespace {

using namespace ComunMod::Regeneracion;

// Fixture for the tests of regeneration and deletion, run once per database engine. A test calls
// inicia, stores returns with fila or inserta, scripts the user's answers in a Guion, and then
// calls the question or the deletion. It checks three things: the return values, the messages
// shown and what is left, read back through quedan, cuenta and historial. The year is 2021 in
// every row fila stores, so a test's expected dates and periods all fall in that year.
class Borrado : public EntornoModelo {
protected:
    // The registry is reached through static calls, so a descriptor replaced by one test would
    // still be there for the next. The hooks test registers a 303 whose lambdas capture its own
    // local variables by reference. Those references die with the test, so the descriptors must be
    // registered again after it.
    void TearDown() override
    {
        // Back to the registered descriptors.
        RegistroModelos::RegistraTodos();
        EntornoModelo::TearDown();
    }

    // A stored return: its period date is the end of the period.
    void fila(const QString &tabla, int emp, int per, const QString &mensu, const QString &bloqueo = QStringLiteral("N"),
              const QString &list = QStringLiteral("G"), bool conFecha = true, const QString &reg = QString())
    {
        // The application letter comes from Mmain::Valores(), so inicia has to run before the
        // first call and a payroll test stores its rows under its own letter. The state defaults
        // to "G" and the lock to "N": a plain call stores a return that is neither locked nor
        // filed.
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                      {QStringLiteral("list"), list}, {QStringLiteral("bloqueo"), bloqueo}};
        // Period 0, the annual one, stores its period and kind but no period date. A negative
        // period would leave out all three columns, for a table that does not have them.
        if (per >= 0) {
            f.insert(QStringLiteral("per"), per);
            f.insert(QStringLiteral("mensu"), mensu);
            // The last argument of FechaPeriodo tells months from quarters: period 2 of kind "T"
            // ends on 30 June, while period 2 of kind "M" ends in February. With conFecha false
            // the column is left out, which gives the undated row that the editor and the main
            // window treat differently.
            if (conFecha && per > 0)
                f.insert(QStringLiteral("fecper"),
                         QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu != QLatin1String("T")));
        }
        // The regime is written only when given, because a table may lack the column: mod998 has
        // none until the test adds it, and naming it in the insert would fail.
        if (!reg.isEmpty())
            f.insert(QStringLiteral("reg"), reg);
        inserta(tabla, f);
    }
    // "per+mensu" of a company's returns, in period order.
    QStringList quedan(const QString &tabla, int emp)
    {
        // The kind sorts before the period, so months ("M") come ahead of quarters ("T") and the
        // annual kind ("A") ahead of both. Returns 1T, 3T and 2M read back as 2M, 1T, 3T, and
        // expected lists must be written in that order.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu FROM %1 WHERE emp = ? ORDER BY mensu, per").arg(tabla), ModSQL::Parametros{emp},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(QStringLiteral("per")).aTexto() + rs.campo(QStringLiteral("mensu")).aTexto();
        return r;
    }
    // Counts the rows of a company without reading period or kind, so it also serves tables such
    // as mod202, which keeps no kind, and the 390, where one company has several rows.
    int cuenta(const QString &tabla, int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM %1 WHERE emp = ?").arg(tabla), ModSQL::Parametros{emp}, modelos());
        return rs.RecordCount();
    }
    // "emp:per" of the "BOR" history rows of the model.
    QStringList historial(const QString &modelo)
    {
        // Only the rows of a deletion ("BOR") count, and the kind is not part of the text: a
        // deleted 2T of company 7 reads "7:2". Repeated rows are not merged, so a return noted
        // twice in the history would show up as two entries.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, per FROM histmod WHERE modelo = ? AND acc = 'BOR' ORDER BY emp, per"),
                       ModSQL::Parametros{modelo}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(QStringLiteral("emp")).aTexto() + QLatin1Char(':') + rs.campo(QStringLiteral("per")).aTexto();
        return r;
    }
    // First call of each test that touches the database. The log paths are set before the access
    // log is created, and the application letter is in place before fila reads it.
    void inicia(const QString &apli = QStringLiteral("C"))
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // The quarters 2, 3 (locked) and 4 of company 7 and its monthly returns 2, 4, 6 and 9.
    void trimestresYMeses(const QString &tabla)
    {
        // Company 7 ends up with eight returns, four quarters and four months. From quarter 2
        // onwards a deletion takes 2T and 4T, so six remain; several tests rely on these two
        // numbers.
        fila(tabla, 7, 1, QStringLiteral("T"));
        fila(tabla, 7, 2, QStringLiteral("T"));
        fila(tabla, 7, 3, QStringLiteral("T"), QStringLiteral("S"));
        fila(tabla, 7, 4, QStringLiteral("T"));
        for (int m : {2, 4, 6, 9})
            fila(tabla, 7, m, QStringLiteral("M"));
        // Company 8 is the control: it has the same quarter the tests delete for company 7, so a
        // deletion that forgot the company range would show here.
        fila(tabla, 8, 2, QStringLiteral("T"));
    }
};

// Regenerating quarter 2 deletes that quarter and the later ones of the same kind. 1T is earlier,
// 3T is locked and the months are of another kind, so only 2T and 4T go, each with its own history
// row.
TEST_P(Borrado, RegenerarElSegundoTrimestreDejaElBloqueadoYLosMeses)
{
    inicia();
    trimestresYMeses(QStringLiteral("mod303"));
    Guion g;
    g.responde(Si);
    int respuesta = SinRespuesta;
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("303"), 7, 2, respuesta, QStringLiteral("N"), QStringLiteral("T")),
              Generar);
    // The answer is handed back through the argument so that the caller can carry it to the next
    // company. A plain "Si" comes back as such and does not turn into a yes to all.
    EXPECT_EQ(respuesta, Si);
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_EQ(g.mostrados().at(0).texto,
              QStringLiteral("Generando empresa: 7\r\n\r\nTrimestre cerrado. Se borrarán todos los modelos a partir de esta "
                             "fecha ¿Está seguro de Repetir el proceso?"));
    // Order matters as well as wording: the fourth button, yes to all, is what sets this question
    // apart from an ordinary message of yes and no.
    EXPECT_EQ(g.mostrados().at(0).botones,
              (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar"), QStringLiteral("Si a &Todo")}));
    // The locked third quarter stays, and the user is told.
    EXPECT_TRUE(g.mostrados().at(1).texto.contains(QStringLiteral("Empresa 7 periodo 3T"))) << g.mostrados().at(1).texto.toStdString();
    EXPECT_EQ(quedan(QStringLiteral("mod303"), 7),
              (QStringList{QStringLiteral("2M"), QStringLiteral("4M"), QStringLiteral("6M"), QStringLiteral("9M"),
                           QStringLiteral("1T"), QStringLiteral("3T")}));
    EXPECT_EQ(quedan(QStringLiteral("mod303"), 8), QStringList{QStringLiteral("2T")});
    EXPECT_EQ(historial(QStringLiteral("303")), (QStringList{QStringLiteral("7:2"), QStringLiteral("7:4")}));
}

// A period the model has not got (a typed month 13 reads as a date before January's
// end) is refused before the question: nothing of the company is deleted.
TEST_P(Borrado, UnPeriodoQueElModeloNoTieneNoBorraNada)
{
    inicia();
    trimestresYMeses(QStringLiteral("mod303"));
    // The 202's three payments (its table keeps no kind).
    for (int per = 1; per <= 3; ++per)
        inserta(QStringLiteral("mod202"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("per"), per},
                                           {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("fecper"), QDate(2021, 1 + 4 * per, 1)}});
    // The message holds only the part shared by both operations. The test adds the ending, which
    // differs between generating and deleting.
    struct Caso {
        const char *modelo;
        int periodo;
        const char *mensu;
        const char *mensaje;
    };
    // The limits belong to the model as well as to the kind. Period 4 is a valid quarter for the
    // 303 but is refused for the 202, which has three payments, and a negative number is refused
    // like one that is too high.
    const Caso casos[] = {
        {"303", 13, "M", "El mes 13 no existe: indique un mes del 1 al 12."},
        {"303", 5, "T", "El trimestre 5 no existe: indique un trimestre del 1 al 4."},
        {"303", -1, "T", "El trimestre -1 no existe: indique un trimestre del 1 al 4."},
        {"202", 4, "T", "El periodo 4 no existe: indique un periodo del 1 al 3."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + std::to_string(c.periodo) + c.mensu);
        const QString modelo = QString::fromLatin1(c.modelo), mensu = QString::fromLatin1(c.mensu);
        const QString tabla = QStringLiteral("mod") + modelo;
        const int antes = cuenta(tabla, 7);
        Guion g;
        // Starting from a yes to all shows that the guard comes before the stored answer is used.
        // If the answer were looked at first, the deletion would go ahead without asking and month
        // 13 could take returns with it.
        int respuesta = SiATodo;
        EXPECT_EQ(ComunMod::ConfirmaRegenerar(modelo, 7, c.periodo, respuesta, QStringLiteral("N"), mensu), Terminar);
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).texto, QString::fromUtf8(c.mensaje) + QStringLiteral(" No se ha generado ningún modelo."));
        // The messages of the first call are dropped so that the size check below counts only the
        // message of the direct deletion.
        g.limpia();
        // The same guard holds for a deletion asked directly (already answered "Si").
        EXPECT_FALSE(ComunMod::BorraModelo(modelo, 7, 7, false, c.periodo, true, QvaRCom::FechaCero(), mensu, true, true));
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).texto, QString::fromUtf8(c.mensaje) + QStringLiteral(" No se ha borrado ningún modelo."));
        EXPECT_EQ(cuenta(tabla, 7), antes);
    }
    // The totals after all the cases are those of the set-up, eight returns of the 303 and three
    // payments of the 202, and no history row was written for a deletion that never took place.
    EXPECT_EQ(cuenta(QStringLiteral("mod303"), 7), 8);
    EXPECT_EQ(cuenta(QStringLiteral("mod202"), 7), 3);
    EXPECT_TRUE(historial(QStringLiteral("303")).isEmpty());
    EXPECT_TRUE(historial(QStringLiteral("202")).isEmpty());
}

// The state "T" and the filing code each protect a later return on their own. The period asked for
// is the exception: 2T also has state "T" and is deleted, because the user has just agreed to
// repeat it.
TEST_P(Borrado, UnModeloPresentadoPosteriorTampocoSeBorra)
{
    inicia();
    fila(QStringLiteral("mod111"), 7, 1, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("T"));
    fila(QStringLiteral("mod111"), 7, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("T"));
    fila(QStringLiteral("mod111"), 7, 3, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("T"));
    // The fourth quarter is stored with a filing code and neither state nor lock, so only the code
    // can keep it. The rows made with fila cover the opposite case, a state "T" without a code.
    inserta(QStringLiteral("mod111"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("per"), 4}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("fecper"), QDate(2021, 12, 31)}, {QStringLiteral("csv"), QStringLiteral("ABC123")}});
    Guion g;
    g.responde(Si);
    int respuesta = SinRespuesta;
    // The return asked for goes even when filed; the later filed ones stay.
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("111"), 7, 2, respuesta, QString(), QStringLiteral("T")), Generar);
    EXPECT_EQ(quedan(QStringLiteral("mod111"), 7), (QStringList{QStringLiteral("1T"), QStringLiteral("3T"), QStringLiteral("4T")}));
    EXPECT_EQ(historial(QStringLiteral("111")), QStringList{QStringLiteral("7:2")});
}

// The "S" argument marks a company that keeps its books. For it a later period does not count as
// closed: with only 3T stored, regenerating 2T neither asks nor deletes, where a company without
// books would lose the later quarters.
TEST_P(Borrado, LaEmpresaConLibrosSoloPreguntaPorElMismoPeriodo)
{
    inicia();
    fila(QStringLiteral("mod303"), 7, 3, QStringLiteral("T"));
    Guion g;
    int respuesta = SinRespuesta;
    // Only a later quarter stored: no question for a company that keeps the books.
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("303"), 7, 2, respuesta, QStringLiteral("S"), QStringLiteral("T")),
              Generar);
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(quedan(QStringLiteral("mod303"), 7), QStringList{QStringLiteral("3T")});
    // The monthly kind asks about the months.
    fila(QStringLiteral("mod303"), 7, 5, QStringLiteral("M"));
    // "No" ends with Terminar and leaves the data alone. It is a different result from Cancelada,
    // which the cancel button gives, so a caller can tell skipping one company from stopping the
    // whole run.
    g.responde(No);
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("303"), 7, 5, respuesta, QStringLiteral("S"), QStringLiteral("M")),
              Terminar);
    EXPECT_TRUE(g.contiene(QStringLiteral("Periodo cerrado. Se borrarán todos los modelos a partir del mes 5 ")));
    // The answer was no, so month 5 is still there, and the quarter of the other kind was not
    // touched by either call.
    EXPECT_EQ(quedan(QStringLiteral("mod303"), 7), (QStringList{QStringLiteral("5M"), QStringLiteral("3T")}));
}

// The answer variable goes in and out of each call. A yes to all left in it by company 1 makes
// company 2 be deleted with no question, while company 3, never passed to the function, keeps its
// return.
TEST_P(Borrado, SiATodoNoPreguntaMasYCancelarNoBorra)
{
    inicia();
    for (int emp : {1, 2, 3})
        fila(QStringLiteral("mod115"), emp, 2, QStringLiteral("T"));
    Guion g;
    int respuesta = SinRespuesta;
    g.responde(Cancelar);
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 1, 2, respuesta, QString(), QStringLiteral("T")), Cancelada);
    EXPECT_EQ(quedan(QStringLiteral("mod115"), 1), QStringList{QStringLiteral("2T")});
    // The answer has to be cleared after the cancellation, since the variable still carries the
    // outcome of the previous question and the next call reads it before deciding whether to ask.
    respuesta = SinRespuesta;
    g.responde(SiATodo);
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 1, 2, respuesta, QString(), QStringLiteral("T")), Generar);
    // The question for company 1 is dropped from the record, so the empty list checked next proves
    // that company 2 was not asked about.
    g.limpia();
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 2, 2, respuesta, QString(), QStringLiteral("T")), Generar);
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_TRUE(quedan(QStringLiteral("mod115"), 1).isEmpty());
    EXPECT_TRUE(quedan(QStringLiteral("mod115"), 2).isEmpty());
    EXPECT_EQ(quedan(QStringLiteral("mod115"), 3), QStringList{QStringLiteral("2T")});
    // Nothing stored: generate without a question.
    respuesta = SinRespuesta;
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 9, 2, respuesta, QString(), QStringLiteral("T")), Generar);
    // With nothing stored there is no question, and the answer stays unset. If it came back as a
    // yes, the next company with stored returns would lose them without being asked.
    EXPECT_EQ(respuesta, SinRespuesta);
}

// A message's yes (6) scripted for the question of four buttons is a fault of the
// test, said as such.
void respondeConUnBotonQueNoTiene()
{
    Guion g;
    g.responde(ComunI::vbYes);
    int respuesta = SinRespuesta;
    // The question appears only if company 1 has its second quarter of the 115 stored, so the
    // caller has to store it beforehand; otherwise the wrong answer would never be used and no
    // failure would be raised.
    ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 1, 2, respuesta, QString(), QStringLiteral("T"));
}

// The question's window closed without a button (0): the run ends as cancelled,
// nothing deleted, so that no second return is stored beside the first.
TEST_P(Borrado, UnaRespuestaSinBotonCancelaYNoGeneraOtraDeclaracion)
{
    inicia();
    fila(QStringLiteral("mod115"), 1, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod349"), 1, 0, QStringLiteral("A"));
    Guion g;
    // One closed window for each of the two questions that follow, the quarterly one of the 115
    // and the annual one of the 349.
    g.responde(0).responde(0);
    int respuesta = SinRespuesta;
    // These overloads take a place for a deletion request. A cancelled question must leave it
    // empty, or the caller would be holding a deletion that the user did not agree to.
    std::optional<PeticionBorrado> pendiente;
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("115"), 1, 2, respuesta, QString(), QStringLiteral("T"), pendiente),
              Cancelada);
    EXPECT_FALSE(pendiente.has_value());
    EXPECT_EQ(quedan(QStringLiteral("mod115"), 1), QStringList{QStringLiteral("2T")});
    // The cancelled answer of the 115 must not reach the 349, whose question has to be asked
    // afresh for its own closed window to be tested.
    respuesta = SinRespuesta;
    EXPECT_EQ(ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), 1, 1, 0, respuesta, true, QStringLiteral("A"), pendiente),
              Cancelada);
    EXPECT_FALSE(pendiente.has_value());
    EXPECT_NONFATAL_FAILURE(respondeConUnBotonQueNoTiene(), "fuera de los botones");
    // The wrongly scripted answer has no effect on the data either: the return is still stored
    // after the failure is reported.
    EXPECT_EQ(quedan(QStringLiteral("mod115"), 1), QStringList{QStringLiteral("2T")});
}

// The same request is sent three times: declined, accepted as from an editor and accepted as from
// the main window. Only DesdePrincipal changes between the last two, so the difference in the rows
// left comes from that flag alone.
TEST_P(Borrado, BorrarDesdeLaVentanaPrincipalYDesdeElEditor)
{
    inicia();
    VentanasComunes::Instala();
    fila(QStringLiteral("mod111"), 7, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod111"), 7, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod111"), 7, 3, QStringLiteral("T"));
    // Without a period date; of another regime, so a return of its own under the table's key.
    fila(QStringLiteral("mod111"), 7, 1, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("G"), false, QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 6, QStringLiteral("M"));
    Guion g;
    // Declined: nothing changes.
    g.responde(ComunI::vbNo);
    // DesdePeriodo asks for the period and those after it, and the zero closing date means that no
    // date limits the request. The question then speaks of the quarters from 2T on, not of one
    // closed period.
    const QVariantMap fila2{{QStringLiteral("Modelo"), QStringLiteral("111")}, {QStringLiteral("DesdeEmp"), 7},
                            {QStringLiteral("HastaEmp"), 7}, {QStringLiteral("Preguntar"), true},
                            {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdePeriodo"), true},
                            {QStringLiteral("FechaCierre"), QvaRCom::FechaCero()}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                            {QStringLiteral("DesdePrincipal"), false}, {QStringLiteral("ConActividades"), true}};
    EXPECT_FALSE(AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), fila2).toBool());
    EXPECT_EQ(g.mostrados().at(0).texto,
              QStringLiteral("¿Está seguro de Borrar Todos los Trimestres de la empresa: 7 a partir del: 2T?"));
    EXPECT_EQ(g.mostrados().at(0).codigo, 292);
    EXPECT_EQ(quedan(QStringLiteral("mod111"), 7).size(), 5);
    // From an editor the rows without a period date stay.
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), fila2).toBool());
    // 2T and 3T are gone. One of the two 1T rows left is earlier than the period asked for; the
    // other is the undated one, which cannot be compared with a date.
    EXPECT_EQ(quedan(QStringLiteral("mod111"), 7),
              (QStringList{QStringLiteral("6M"), QStringLiteral("1T"), QStringLiteral("1T")}));
    // From the main window they go too; the month stays.
    QVariantMap principal = fila2;
    // Inserting an existing key replaces its value, so the copy differs from the editor's request
    // in this entry only.
    principal.insert(QStringLiteral("DesdePrincipal"), true);
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), principal).toBool());
    EXPECT_EQ(quedan(QStringLiteral("mod111"), 7), (QStringList{QStringLiteral("6M"), QStringLiteral("1T")}));
    // The undated row was of period 1, before the one asked for, and still went from the main
    // window. That is why "7:1" appears although the request started at period 2.
    EXPECT_EQ(historial(QStringLiteral("111")), (QStringList{QStringLiteral("7:1"), QStringLiteral("7:2"), QStringLiteral("7:3")}));
}

// Before the question the deletion names the returns filed (a filing code) and those
// whose AEAT file was only written (state "T"), each in its own words.
TEST_P(Borrado, BorrarUnaDeclaracionPresentadaLoDiceAntesDePreguntar)
{
    inicia();
    VentanasComunes::Instala();
    fila(QStringLiteral("mod111"), 7, 2, QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("T"));   // its file written
    fila(QStringLiteral("mod111"), 8, 2, QStringLiteral("T"));                                               // only generated
    fila(QStringLiteral("mod111"), 9, 2, QStringLiteral("T"));                                               // filed
    // Company 9 keeps the state "G" that fila gave it, so the filing code by itself is what makes
    // the question call it filed.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111 SET csv = 'CSV9' WHERE emp = 9"), modelos());
    fila(QStringLiteral("mod111"), 10, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("T"));   // its file written
    const auto peticion = [](int desde, int hasta) {
        return QVariantMap{{QStringLiteral("Modelo"), QStringLiteral("111")}, {QStringLiteral("DesdeEmp"), desde},
                           {QStringLiteral("HastaEmp"), hasta}, {QStringLiteral("Preguntar"), true},
                           {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdePeriodo"), true},
                           {QStringLiteral("FechaCierre"), QvaRCom::FechaCero()}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                           {QStringLiteral("DesdePrincipal"), true}, {QStringLiteral("ConActividades"), true}};
    };
    // The closing sentence names only the first company of the range: for companies 7 to 9 it
    // still says 7. The returns of the others are known to the user only through the lists placed
    // before it.
    const auto generica = [](int emp) {
        return QStringLiteral("¿Está seguro de Borrar Todos los Trimestres de la empresa: %1 a partir del: 2T?").arg(emp);
    };
    const QString presentada = QStringLiteral("Esta declaración ya está presentada en la AEAT:\r\n   Empresa 9 periodo 2T\r\n\r\n");
    const QString fichero = QStringLiteral("Esta declaración no consta como presentada, pero su fichero para la AEAT ya está "
                                           "generado:\r\n   Empresa 7 periodo 2T\r\n\r\n");
    // Filed returns come first, then those with only a file written, then the usual question. Each
    // list has its own singular or plural: in the range 7 to 10 there is one filed return, worded
    // in the singular, and two written files, worded in the plural.
    const struct {
        int desde, hasta;
        QString texto;
    } casos[] = {
        {7, 7, fichero + generica(7)},
        {9, 9, presentada + generica(9)},
        {8, 8, generica(8)},
        {7, 9, presentada + fichero + generica(7)},
        {7, 10, presentada
                    + QStringLiteral("Estas declaraciones no constan como presentadas, pero su fichero para la AEAT ya está "
                                     "generado:\r\n   Empresa 7 periodo 2T\r\n   Empresa 10 periodo 2T\r\n\r\n")
                    + generica(7)},
    };
    for (const auto &c : casos) {
        // The trace joins both ends of the range in one number, so companies 7 to 9 read as 709
        // and 7 to 10 as 710.
        SCOPED_TRACE(c.desde * 100 + c.hasta);
        Guion g;
        // Declining keeps the four returns in place, so that each case starts from the same data;
        // the counts after the loop confirm it.
        g.responde(ComunI::vbNo);
        EXPECT_FALSE(AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), peticion(c.desde, c.hasta)).toBool());
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).texto, c.texto);
        EXPECT_EQ(g.mostrados().at(0).codigo, 292);   // "No" by default
    }
    for (const int emp : {7, 8, 9, 10})
        EXPECT_EQ(cuenta(QStringLiteral("mod111"), emp), 1) << emp;
    // "Sí" deletes what the question named.
    Guion g;
    // Company 7's return is locked and company 9's is filed, and both go: they are of the period
    // asked for and were already in that state when the question was built.
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), peticion(7, 10)).toBool());
    for (const int emp : {7, 8, 9, 10})
        EXPECT_EQ(cuenta(QStringLiteral("mod111"), emp), 0) << emp;
}

// A return locked or filed by another workstation after this one showed it (while
// the question is on screen, or before an editor that asks its own question calls
// the deletion) is not deleted: its state is read again inside the deletion, the
// user is told, and the return, its lines and history stay. The filed return the
// question named is still deleted on "Sí".
TEST_P(Borrado, UnaDeclaracionBloqueadaOPresentadaEntretantoNoSeBorra)
{
    inicia();
    VentanasComunes::Instala();
    // Each case is one change written by the other workstation. When preguntar is false the
    // deletion asks nothing, as with an editor that has already put its own question, so the
    // change is made just before the call.
    struct Caso {
        const char *nombre;
        const char *cambio;   // what the other workstation writes
        bool preguntar;
    };
    const Caso casos[] = {
        {"bloqueada durante la pregunta", "UPDATE mod111 SET bloqueo = 'S' WHERE emp = ? AND per = 2", true},
        {"presentada durante la pregunta", "UPDATE mod111 SET list = 'T', bloqueo = 'S' WHERE emp = ? AND per = 2", true},
        {"desbloqueada pero con su código", "UPDATE mod111 SET csv = 'CSV0001' WHERE emp = ? AND per = 2", true},
        {"bloqueada antes de la pregunta del editor", "UPDATE mod111 SET bloqueo = 'S' WHERE emp = ? AND per = 2", false},
        {"bloqueado el trimestre siguiente", "UPDATE mod111 SET bloqueo = 'S' WHERE emp = ? AND per = 3", true},
    };
    int emp = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new company for each case, 11 to 15, keeps the rows and history of one case out of the
        // checks of the next.
        ++emp;
        fila(QStringLiteral("mod111"), emp, 2, QStringLiteral("T"));
        fila(QStringLiteral("mod111"), emp, 3, QStringLiteral("T"));
        // A second connection makes the change, so the deletion meets data that it did not write
        // itself and must read again to notice.
        OtroPuesto otro(modelos());
        // A failed ASSERT inside the lambda returns from the lambda only. The test would go on,
        // and the trace tells which case it was.
        const auto cambia = [&] { ASSERT_TRUE(otro.ejecuta(QString::fromLatin1(c.cambio), {emp})) << otro.error().toStdString(); };
        Guion g;
        if (c.preguntar) {
            g.responde(ComunI::vbYes);
            // The change is tied to the text of the question because the callback also runs for
            // other messages. Without the check, the later notice about the return kept would fire
            // the update a second time.
            g.alMostrar = [&](const QString &texto) {
                if (texto.startsWith(QStringLiteral("¿Está seguro de Borrar")))
                    cambia();
            };
        } else {
            cambia();
        }
        const QVariantMap peticion{{QStringLiteral("Modelo"), QStringLiteral("111")}, {QStringLiteral("DesdeEmp"), emp},
                                   {QStringLiteral("HastaEmp"), emp}, {QStringLiteral("Preguntar"), c.preguntar},
                                   {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdePeriodo"), true},
                                   {QStringLiteral("FechaCierre"), QvaRCom::FechaCero()}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                                   {QStringLiteral("DesdePrincipal"), false}, {QStringLiteral("ConActividades"), true}};
        AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"), peticion);
        // The period changed is read from the end of the statement. In the last case 3T is locked,
        // so 2T is deleted and 3T stays; in the other four 2T changes, so it stays and 3T is
        // deleted.
        const bool siguiente = QString::fromLatin1(c.cambio).endsWith(QLatin1String("per = 3"));
        // The return changed meanwhile stays; the one left unchanged goes as asked.
        EXPECT_EQ(quedan(QStringLiteral("mod111"), emp), QStringList{siguiente ? QStringLiteral("3T") : QStringLiteral("2T")});
        // The history of all the cases is in one table, so it is filtered by the company and the
        // colon: "11:" finds "11:3" and nothing of company 12. There must be one row only, that of
        // the return really deleted.
        EXPECT_EQ(historial(QStringLiteral("111")).filter(QStringLiteral("%1:").arg(emp)),
                  QStringList{QStringLiteral("%1:%2").arg(emp).arg(siguiente ? 2 : 3)});
        const QString aviso = QStringLiteral("   Empresa %1 periodo %2T").arg(emp).arg(siguiente ? 3 : 2);
        EXPECT_TRUE(g.contiene(aviso)) << g.textos().join(" | ").toStdString();
    }
}

// Two forms of the question are tested. The first takes the state and the filing code as values
// and needs no database; the second finds the stored return by company, model, period and kind and
// must reach the same wording.
TEST_P(Borrado, DesbloquearUnaDeclaracionPresentadaPregunta)
{
    // State "T" alone means the AEAT file was written; a filing code, that it was filed.
    const QString escrito = QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea "
                                           "podrá modificarla y dejará de coincidir con el fichero.\r\n\r\n¿Desea desbloquearla?");
    const QString presentada = QStringLiteral("La declaración está presentada en la AEAT. Si la desbloquea podrá "
                                              "modificarla y dejará de coincidir con lo presentado.\r\n\r\n¿Desea desbloquearla?");
    struct Caso {
        QString estado, csv;
        QString pregunta;
    };
    // The filing code decides before the state: with a code, states "T" and "L" both say the
    // return is filed. State "T" without a code speaks of the file only. A code made of blanks
    // counts as none, so the last case is not asked about.
    const QList<Caso> casos = {{QStringLiteral("T"), QString(), escrito},
                               {QStringLiteral("T"), QStringLiteral("ABC123"), presentada},
                               {QStringLiteral("L"), QStringLiteral("ABC123"), presentada},
                               {QStringLiteral("L"), QString(), QString()},
                               {QStringLiteral("G"), QStringLiteral("  "), QString()}};
    for (const Caso &c : casos) {
        for (const int respuesta : {ComunI::vbNo, ComunI::vbYes}) {
            Guion g;
            g.responde(respuesta);
            const bool si = ComunI::ConfirmaDesbloqueo(c.estado, c.csv);
            const bool pregunta = !c.pregunta.isEmpty();
            EXPECT_EQ(g.mostrados().size(), pregunta ? 1 : 0) << c.estado.toStdString();
            // Where there is no question the unlocking is allowed at once, whatever answer was
            // scripted; where there is one, only "Sí" allows it.
            EXPECT_EQ(si, !pregunta || respuesta == ComunI::vbYes) << c.estado.toStdString();
            if (pregunta && !g.mostrados().isEmpty()) {
                EXPECT_EQ(g.mostrados().at(0).texto, c.pregunta) << c.estado.toStdString() << c.csv.toStdString();
                // Only the bits under the mask are compared: the message must offer yes and no
                // with the second button as default. The rest of the code is left free.
                EXPECT_EQ(g.mostrados().at(0).codigo & 0x307, ComunI::vbYesNo | ComunI::vbDefaultButton2);
            }
        }
    }
    // Read from the stored return: its state and its filing code.
    inicia();
    // The pointers refer to the two texts declared above, and a null one means that no question is
    // expected. Between them the rows cover each mix of the states "T" and "L" with and without a
    // code.
    const struct {
        int emp;
        const char *list, *csv;
        const QString *pregunta;
    } guardadas[] = {{21, "T", "", &escrito}, {22, "L", "XYZ9", &presentada}, {23, "T", "XYZ9", &presentada}, {24, "L", "", nullptr}};
    for (const auto &d : guardadas)
        inserta(QStringLiteral("mod111"), {{QStringLiteral("emp"), d.emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("list"), QString::fromLatin1(d.list)}, {QStringLiteral("csv"), QString::fromLatin1(d.csv)}});
    for (const auto &d : guardadas) {
        Guion g;
        g.responde(ComunI::vbNo);
        // The scripted answer is always "No", so the result is true only for the return that needs
        // no question, that of company 24.
        EXPECT_EQ(ComunI::ConfirmaDesbloqueo(d.emp, QStringLiteral("111"), 1, QStringLiteral("T")), !d.pregunta) << d.emp;
        EXPECT_EQ(g.textos(), d.pregunta ? QStringList{*d.pregunta} : QStringList{}) << d.emp;
    }
}

TEST_P(Borrado, ElModeloAnualSeBorraEnteroConUnaFilaDeHistorial)
{
    inicia();
    // Each company has two rows of the same year with a different cif. Both belong to one annual
    // return, so deleting it removes two rows but must write a single history row, with period 0.
    for (int emp : {4, 5}) {
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("A")}});
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("B")}});
    }
    Guion g;
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("390"), 4, 4, true, 0, true, QDate(), QStringLiteral("T"), true, true));
    EXPECT_EQ(g.textos().first(), QStringLiteral("¿Está seguro de Borrar el modelo de la empresa: 4?"));
    EXPECT_EQ(cuenta(QStringLiteral("mod390"), 4), 0);
    // Company 5 is outside the range and keeps its two rows, which the regeneration further down
    // then deletes.
    EXPECT_EQ(cuenta(QStringLiteral("mod390"), 5), 2);
    EXPECT_EQ(historial(QStringLiteral("390")), QStringList{QStringLiteral("4:0")});
    // The regeneration question of an annual model.
    int respuesta = SinRespuesta;
    g.responde(Si);
    EXPECT_EQ(ComunMod::ConfirmaRegenerar(QStringLiteral("390"), 5, 0, respuesta, QString(), QStringLiteral("T")), Generar);
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo Generado. Se borrará los datos del modelo actual ¿Está seguro de Repetir")));
    EXPECT_EQ(cuenta(QStringLiteral("mod390"), 5), 0);
}

// The boolean argument tells the run apart: false for an annual one, true for a periodic one. An
// annual run gives way to periodic returns already stored, whereas a periodic run replaces the
// annual return after asking.
TEST_P(Borrado, El349AnualSoloBorraElAnual)
{
    inicia();
    fila(QStringLiteral("mod349"), 3, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod349"), 3, 0, QStringLiteral("A"));
    fila(QStringLiteral("mod349"), 4, 0, QStringLiteral("A"));
    Guion g;
    int respuesta = SinRespuesta;
    // An annual run skips a company with periodic returns, without a question.
    EXPECT_EQ(ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), 3, 3, 0, respuesta, false, QStringLiteral("A")), Terminar);
    EXPECT_TRUE(g.mostrados().isEmpty());
    // Company 3 was skipped with its annual return untouched, which the periodic run at the end
    // needs. Company 4 has the annual return alone, so here the question is asked and the row
    // deleted.
    g.responde(Si);
    EXPECT_EQ(ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), 4, 4, 0, respuesta, false, QStringLiteral("A")),
              GenerarAnual);
    EXPECT_TRUE(g.contiene(QStringLiteral("Modalidad ANUAL. ")));
    EXPECT_TRUE(quedan(QStringLiteral("mod349"), 4).isEmpty());
    // A periodic run removes the annual return of the year, and only that.
    respuesta = SinRespuesta;
    g.responde(Si);
    EXPECT_EQ(ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), 3, 3, 0, respuesta, true, QStringLiteral("A")),
              GenerarAnual);
    // The annual row is gone and the quarter stays, although both are of the same company and
    // year: the kind limits what is deleted.
    EXPECT_EQ(quedan(QStringLiteral("mod349"), 3), QStringList{QStringLiteral("1T")});
}

// In payroll two returns of the same company and period can differ only in their regime. With "A"
// as the current one, the deletion has to leave the "G" return, or one regime would wipe out the
// other's data.
TEST_P(Borrado, LaNominaSoloBorraSuRegimen)
{
    inicia(QStringLiteral("N"));
    // The regime is part of the running state and not of the request, so it is set after the start
    // and before the deletion.
    Mmain::Valores().Regimen = QStringLiteral("A");
    fila(QStringLiteral("mod111"), 7, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("G"), true, QStringLiteral("A"));
    fila(QStringLiteral("mod111"), 7, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("G"), true, QStringLiteral("G"));
    Guion g;
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("111"), 7, 7, false, 2, true, QDate(), QStringLiteral("T"), false, true));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT reg FROM mod111"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("reg")), QStringList{QStringLiteral("G")});
}

// The deletion reads a table's columns as they are when it runs: a table that
// gains the regime column between two deletions has it honoured by the second.
TEST_P(Borrado, LaColumnaQueGanaLaTablaCuentaEnElBorradoSiguiente)
{
    inicia(QStringLiteral("N"));
    Mmain::Valores().Regimen = QStringLiteral("A");
    // The table is made by the test without a regime column, so the first deletion runs with a
    // known set of columns that can then be changed.
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE mod998 (emp INTEGER, ano INTEGER, apli VARCHAR(1), per INTEGER, "
                                      "mensu VARCHAR(1), fecper DATE, list VARCHAR(1), bloqueo VARCHAR(1))"),
                       modelos());
    fila(QStringLiteral("mod998"), 7, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod998"), 8, 2, QStringLiteral("T"));
    Guion g;
    // No regime column: the company's return goes whatever its regime.
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("998"), 7, 7, false, 2, true, QDate(), QStringLiteral("T"), false, true));
    EXPECT_EQ(cuenta(QStringLiteral("mod998"), 7), 0);
    EXPECT_EQ(cuenta(QStringLiteral("mod998"), 8), 1);
    // If the columns seen by the first deletion were remembered, the second would not filter by
    // regime and would take both returns of company 7. The check below expects the one of regime
    // "G" to survive.
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod998 ADD COLUMN reg VARCHAR(1)"), modelos());
    fila(QStringLiteral("mod998"), 7, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("G"), true, QStringLiteral("A"));
    fila(QStringLiteral("mod998"), 7, 2, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("G"), true, QStringLiteral("G"));
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("998"), 7, 7, false, 2, true, QDate(), QStringLiteral("T"), false, true));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT reg FROM mod998 WHERE emp = 7"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("reg")), QStringList{QStringLiteral("G")});
    // Company 8's row was stored before the column existed, so it has no regime. It is outside the
    // range of both deletions and has to come through the change of the table intact.
    EXPECT_EQ(cuenta(QStringLiteral("mod998"), 8), 1);
}

TEST_P(Borrado, LosEnganchesDelModeloVenLasDeclaracionesBorradas)
{
    inicia();
    trimestresYMeses(QStringLiteral("mod303"));
    // The activity lines of the quarters and months.
    for (auto [per, mensu] : QList<QPair<int, QString>>{{2, "T"}, {3, "T"}, {4, "T"}, {4, "M"}})
        inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}});
    // This is a copy of the registered descriptor, so what the test does not replace stays as in
    // the real 303. The hooks take effect only when the copy is registered further down.
    ModeloFiscal m = *RegistroModelos::Busca(QStringLiteral("303"));
    QStringList sucesos;
    // Writes the returns as a list such as "2T,4T". The period is an optional value read without a
    // check, which holds here because every return of the 303 in this test has one.
    auto texto = [](const QList<ClaveDeclaracion> &l) {
        QStringList r;
        for (const ClaveDeclaracion &k : l)
            r << QString::number(*k.per) + k.mensu;
        return r.join(QLatin1Char(','));
    };
    // Runs once for the whole deletion with the list of the returns that will go. 3T is already
    // out of it, since the locked return is kept aside before the hook is called.
    m.antesDeBorrar = [&](const PeticionBorrado &b, const QList<ClaveDeclaracion> &l) {
        sucesos << QStringLiteral("antes ") + texto(l) + (b.preguntar ? QStringLiteral(" preguntando") : QString());
    };
    // Called once for each return, it gives back the statements that delete its lines and does not
    // run them. The call to condicion writes the text and fills the parameters together, so both
    // must come from the same call.
    m.borraDependientes = [&](const PeticionBorrado &, const ClaveDeclaracion &k) {
        ModSQL::Parametros p;
        const QString donde = k.condicion(p);
        sucesos << QStringLiteral("lineas ") + QString::number(*k.per) + k.mensu;
        return QList<ModSQL::Sentencia>{{QStringLiteral("DELETE FROM act303 WHERE ") + donde, p}};
    };
    // Counting the rows from inside the hook proves that it runs after the deletion: of the eight
    // returns of company 7 it already sees six.
    m.trasBorrar = [&](const PeticionBorrado &, const QList<ClaveDeclaracion> &l) {
        sucesos << QStringLiteral("tras ") + texto(l) + QStringLiteral(" quedan ")
                       + QString::number(quedan(QStringLiteral("mod303"), 7).size());
    };
    RegistroModelos::Registra(m);
    Guion g;
    g.responde(ComunI::vbYes);
    const ComunMod::ResultadoBorrado r = ComunMod::Borra({QStringLiteral("303"), 7, 7, true, 2, true, QDate(2021, 6, 30),
                                                          QStringLiteral("T"), true, true, QString(), false});
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Está seguro de Borrar el periodo: 2\r\n\r\n de la empresa: 7 ?")});
    // The order is the contract of the hooks: the whole list before, the dependants return by
    // return, and the whole list after. The locked 3T appears in none of them and is reported
    // among the returns kept.
    EXPECT_EQ(sucesos, (QStringList{QStringLiteral("antes 2T,4T preguntando"), QStringLiteral("lineas 2T"),
                                    QStringLiteral("lineas 4T"), QStringLiteral("tras 2T,4T quedan 6")}));
    EXPECT_EQ(texto(r.conservadas), QStringLiteral("3T"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu FROM act303 ORDER BY mensu, per"), ModSQL::Parametros{}, modelos());
    // With the kind sorted first, what is left is 4 of the months and 3 of the quarters. The line
    // of month 4 shares its number with the deleted 4T, so a condition without the kind would have
    // taken it too.
    EXPECT_EQ(columna(rs, QStringLiteral("per")), (QStringList{QStringLiteral("4"), QStringLiteral("3")}));
}

// The 303's own deletion: a quarterly return deleted takes its activity lines in the
// statement of its deletion (on PostgreSQL one statement with its history row); those of
// a return kept and of months stay, and all stay when the deletion is asked without them.
TEST_P(Borrado, LasLineasDeActividadVanEnElBorradoDeSuDeclaracion)
{
    inicia();
    for (const bool conActividades : {true, false}) {
        SCOPED_TRACE(conActividades);
        // Both tables are emptied because each round stores the same returns and lines again; rows
        // left by the first round would clash with them or falsify the counts.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act303"), modelos());
        trimestresYMeses(QStringLiteral("mod303"));
        for (auto [per, mensu] : QList<QPair<int, QString>>{{2, "T"}, {3, "T"}, {4, "T"}, {4, "M"}})
            inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}});
        QStringList sueltas;
        // The observer is set after the tables are emptied, so the clean-up statements of the test
        // are not counted. The previous observer is kept to be put back.
        const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            // Only statements that begin with the deletion of lines are noted. One that carries it
            // inside a larger statement starts with other words and is not counted as loose.
            if (s.sql.trimmed().startsWith(QLatin1String("DELETE FROM act303"), Qt::CaseInsensitive))
                sueltas << s.sql;
        });
        Guion g;
        g.responde(ComunI::vbYes);
        const ComunMod::ResultadoBorrado r = ComunMod::Borra({QStringLiteral("303"), 7, 7, true, 2, true, QDate(2021, 6, 30),
                                                              QStringLiteral("T"), true, conActividades, QString(), false});
        // Put back before the round ends, because the observer writes to a list that lives only in
        // this round and would otherwise be called after that list is gone.
        ModSQL::ObservaSentencias(antes);
        EXPECT_TRUE(r.hecho);
        EXPECT_EQ(quedan(QStringLiteral("mod303"), 7).size(), 6);
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu FROM act303 ORDER BY mensu, per"), ModSQL::Parametros{}, modelos());
        // With activities, the lines of 2T and 4T go and month 4 and the kept quarter 3 remain.
        // Without them all four lines stay, even though their returns 2T and 4T have been deleted.
        EXPECT_EQ(columna(rs, QStringLiteral("per")),
                  conActividades ? (QStringList{QStringLiteral("4"), QStringLiteral("3")})
                                 : (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        if (GetParam() == Motor::PostgreSQL) {
            EXPECT_TRUE(sueltas.isEmpty()) << sueltas.join(QLatin1Char('\n')).toStdString();
        } else {
            // On the other engine the lines go in statements of their own, one for each return
            // deleted, 2T and 4T. When the deletion is asked without activities none may be sent.
            EXPECT_EQ(sueltas.size(), conActividades ? 2 : 0);
        }
    }
}

// Quarters and months of the 340 are deleted together, and the journal has to follow: the closing
// date that marks a month's entries is cleared once its book is deleted, so that the month can be
// told from one still in a book.
TEST_P(Borrado, LosLibros340DesmarcanLosMesesBorrados)
{
    inicia();
    CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), 7);
    const QString diario = db->conn(QStringLiteral("qvcon7"));
    for (int m = 1; m <= 12; ++m) {
        // Each month has one entry, numbered 100 plus the month, with a closing date both in the
        // VAT book and in the journal. Entry 105 is May's, so the numbers left say directly which
        // months kept their mark.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO libsub (ejer, nif, fecha, feccie, dia_asien) VALUES ('2021', ?, ?, ?, ?)"),
                           {QStringLiteral("N%1").arg(m), QDate(2021, m, 10), QDate(2021, m, 28), 100 + m}, diario);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, cierrei) VALUES (2021, ?, 1, ?)"),
                           {100 + m, QDate(2021, m, 28)}, diario);
    }
    fila(QStringLiteral("mod340"), 7, 1, QStringLiteral("T"));
    fila(QStringLiteral("mod340"), 7, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod340"), 7, 3, QStringLiteral("T"), QStringLiteral("S"));
    for (int m : {4, 5, 6, 7, 8})
        fila(QStringLiteral("mod340"), 7, m, QStringLiteral("M"));
    Guion g;
    const ComunMod::ResultadoBorrado r = ComunMod::Borra({QStringLiteral("340"), 7, 7, false, 2, true, QDate(),
                                                          QStringLiteral("T"), false, true, QString(), false});
    // The quarterly books from the quarter, the monthly ones from the month after it;
    // the locked third quarter stays.
    EXPECT_EQ(quedan(QStringLiteral("mod340"), 7),
              (QStringList{QStringLiteral("4M"), QStringLiteral("5M"), QStringLiteral("6M"), QStringLiteral("1T"),
                           QStringLiteral("3T")}));
    EXPECT_EQ(r.conservadas.size(), 1);
    // The journal loses the marks of the months deleted: 4 to 6 (the quarter), 7 and 8.
    Recordset rs;
    // A mark counts as present when its date is later than 1900. A cleared mark fails the
    // comparison whether it was left null or set to an old zero date.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien FROM diario WHERE cierrei > ? ORDER BY dia_asien"),
                   {QDate(1900, 12, 31)}, diario);
    EXPECT_EQ(columna(rs, QStringLiteral("dia_asien")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("109"),
                           QStringLiteral("110"), QStringLiteral("111"), QStringLiteral("112")}));
    ModSQL::AbreRs(rs, QStringLiteral("SELECT nif FROM libsub WHERE feccie > ? ORDER BY fecha"), {QDate(1900, 12, 31)}, diario);
    // Twelve months less the five unmarked, 4 to 8, leaves seven: the VAT book has to lose the
    // same marks as the journal.
    EXPECT_EQ(columna(rs, QStringLiteral("nif")).size(), 7);

    // A monthly deletion from month 5: the months from it and the quarters from its quarter.
    ComunMod::Borra({QStringLiteral("340"), 7, 7, false, 5, true, QDate(), QStringLiteral("M"), false, true, QString(), false});
    // 5M and 6M go now. 4M is earlier than the month asked for and 1T is earlier than its quarter,
    // the second; 3T would be reached but is locked, so it stays again.
    EXPECT_EQ(quedan(QStringLiteral("mod340"), 7),
              (QStringList{QStringLiteral("4M"), QStringLiteral("1T"), QStringLiteral("3T")}));
}

// Each test above runs once for every engine that motores() returns, with the engine in its name,
// so a failure tells which one it belongs to.
INSTANTIATE_TEST_SUITE_P(Motores, Borrado, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
