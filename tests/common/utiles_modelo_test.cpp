// The pickers, the check of a declared party's NIF or CIF, the activity
// obligations, the marked companies and the text helpers.

#include "common/utiles_modelo.h"
#include "codelists/elegir.h"
#include "common/entorno_comun.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include "ui/acciones_principal.h"

namespace {

struct CasoNif {
    const char *tecleado;
    const char *pais;
    QList<int> respuestas;   // answers to the questions, in order
    // The value returned by ValidaNifDeclarado. Its refusals can be silent, so it is checked apart
    // from the number of messages.
    bool admitido;
    const char *queda;       // the box afterwards
    int preguntas;
};

TEST(ValidaNifDeclarado, NifNieCifYSeudonifs)
{
    // The control characters can be worked out by hand: 12345678 modulo 23 is 14, which is Z;
    // Y1234567 counts as 11234567, modulo 23 is 10, which is X. For B1234567 the sum is 26, so the
    // control digit is 4, and the letter that stands for 4 is D. A yes on a wrong CIF admits it as
    // typed, while a yes on a NIF rewrites the box.
    const CasoNif casos[] = {
        // A NIF whose letter is wrong is completed after a yes; the right letter in lower case is left as typed.
        {"12.345.678-z", "ES", {ComunI::vbYes}, true, "12345678Z", 1},
        {"12.345.678-z", "ES", {ComunI::vbNo}, false, "12.345.678-z", 1},
        {"12345678z", "ES", {}, true, "12345678z", 0},
        {"12345678", "", {ComunI::vbYes}, true, "12345678Z", 1},
        // An NIE with Y or Z counts 1 or 2 in front; the letter stays in front.
        {"Y1234567", "ES", {ComunI::vbYes}, true, "Y1234567X", 1},
        {"Z1234567R", "ES", {}, true, "Z1234567R", 0},
        {"X1234567L", "ES", {}, true, "X1234567L", 0},
        // More than 8 digits: kept without a word.
        {"123456789", "ES", {}, true, "123456789", 0},
        // A CIF: its control character checked; a lower-case letter does not match.
        {"B12345674", "ES", {}, true, "B12345674", 0},
        {"B12345670", "ES", {ComunI::vbNo}, false, "B12345670", 1},
        {"P1234567D", "ES", {}, true, "P1234567D", 0},
        {"P1234567d", "ES", {ComunI::vbYes}, true, "P1234567d", 1},
        // Three leading letters: refused without a message.
        {"ABC12345", "ES", {}, false, "ABC12345", 0},
        {"CONTADO", "ES", {}, true, "CONTADO", 0},
        {"CONTADO VARIOS", "ES", {}, false, "CONTADO VARIOS", 0},
        {"retencion", "ES", {}, true, "retencion", 0},
        // A foreign party is not checked.
        {"FR123", "FR", {}, true, "FR123", 0},
    };
    for (const CasoNif &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // A new Guion for each row, so the count of messages starts again at zero.
        Guion g;
        for (int r : c.respuestas)
            g.responde(r);
        CajaPrueba caja(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(ComunMod::ValidaNifDeclarado(&caja, QString::fromLatin1(c.pais), true), c.admitido);
        // A refusal must leave the box as typed, points and hyphen included, so the person can
        // correct it.
        EXPECT_EQ(caja.text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(g.mostrados().size(), c.preguntas);
    }
    Guion g;
    CajaPrueba caja(QStringLiteral("12345678A"));
    // With the last argument false nothing is asked: the wrong A is replaced by Z directly and the
    // number admitted.
    EXPECT_TRUE(ComunMod::ValidaNifDeclarado(&caja, QStringLiteral("ES"), false));
    EXPECT_EQ(caja.text(), QStringLiteral("12345678Z"));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST(UtilesModelo, TextosYPeriodos)
{
    // The argument is changed as well as returned. Only the first point goes, so 659.3.1 keeps its
    // second one.
    QString t = QStringLiteral("659.3.1");
    EXPECT_EQ(ComunMod::QuitaPrimerPunto(t), QStringLiteral("6593.1"));
    EXPECT_EQ(t, QStringLiteral("6593.1"));
    QString sin = QStringLiteral("6593");
    EXPECT_EQ(ComunMod::QuitaPrimerPunto(sin), QStringLiteral("6593"));
    // Indexed by month. Entry 0 is there because month 0 has to give quarter 0, not quarter 1.
    const int trimestres[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(ComunMod::TrimestreDeMes(m), trimestres[m]) << m;
    EXPECT_EQ(ComunMod::SoloDigitos(QStringLiteral("12.345-z6")), QStringLiteral("123456"));
    // The %, _ and backslash typed by a person are escaped so that they match themselves; the two
    // true arguments add the open % at the start and end. Unescaped, the typed % would match any
    // text.
    EXPECT_EQ(ComunMod::PatronLike(QStringLiteral("50%_a\\"), true, true), QStringLiteral("%50\\%\\_a\\\\%"));
}

class Utiles : public EntornoComun {
protected:
    // The picker handler captures locals of a test body by reference, so it is removed before
    // another test can open a picker.
    void TearDown() override
    {
        Elegir::Instala(nullptr);
        EntornoComun::TearDown();
    }
    // Stores one activity of company 7 for 2021. The dates are taken as QVariant so that a test
    // can pass a null for an open start or end.
    void rama(int cod, const QVariant &m347, const QVariant &ini, const QVariant &baj)
    {
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), 7}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), cod},
                 {QStringLiteral("ram_347"), m347}, {QStringLiteral("ram_ini"), ini}, {QStringLiteral("ram_baj"), baj}});
    }
};

TEST_P(Utiles, ColumnaDelTrimestreDel303)
{
    arranca(QStringLiteral("C"));
    // With M the 11 is a month and falls in quarter 4; with T the 2 is already the quarter,
    // whereas as a month it would give 1.
    EXPECT_EQ(ComunMod::ColumnaPeriodo303(11, QStringLiteral("M")), QStringLiteral("per3034T"));
    EXPECT_EQ(ComunMod::ColumnaPeriodo303(2, QStringLiteral("T")), QStringLiteral("per3032T"));
    arranca(QStringLiteral("O"));
    // The same quarter has another column name under application O, so the result depends on the
    // last arranca.
    EXPECT_EQ(ComunMod::ColumnaPeriodo303(11, QStringLiteral("M")), QStringLiteral("Ram_Per3034T"));
}

TEST_P(Utiles, ActividadesSinLaObligacionDelModelo)
{
    arranca(QStringLiteral("O"));
    // A null that still carries the date type, used for activities with no start or no end.
    const QVariant nulo{QMetaType(QMetaType::QDate)};
    rama(1, QStringLiteral("S"), nulo, nulo);
    rama(2, QStringLiteral("N"), QDate(2021, 3, 1), nulo);
    // Ended last year and starting next year: not considered.
    rama(3, QStringLiteral("N"), QDate(2019, 1, 1), QDate(2020, 12, 31));
    // Activities 3 and 4 are marked N like activity 2, so only their dates can keep them out of
    // the message.
    rama(4, QStringLiteral("N"), QDate(2022, 1, 1), nulo);
    // One activity of the two in force lacks the mark, so it is named by its number. The company
    // is padded to four places.
    EXPECT_EQ(ComunMod::CompruebaObligacion(7, QStringLiteral("347")),
              QStringLiteral("\r\n\r\n   7      La actividad 2 no tiene marcada la obligación de generar el modelo, no se "
                             "incluyen datos de la misma"));
    // Now neither activity 1 nor 2 has the mark. The message changes to the one about the whole
    // company and no longer lists activities.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_347 = 'N'"), db->conn(QStringLiteral("zavoruzadi")));
    EXPECT_EQ(ComunMod::CompruebaObligacion(7, QStringLiteral("347")),
              QStringLiteral("\r\n\r\n   7      La empresa no tiene marcada la obligación de generar este modelo (revise las "
                             "actividades)"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_347 = 'S'"), db->conn(QStringLiteral("zavoruzadi")));
    EXPECT_TRUE(ComunMod::CompruebaObligacion(7, QStringLiteral("347")).isEmpty());
    // A company without activities.
    EXPECT_TRUE(ComunMod::CompruebaObligacion(8, QStringLiteral("347")).contains(QStringLiteral("La empresa no tiene marcada")));
}

TEST_P(Utiles, EmpresasMarcadasDeEsteEquipo)
{
    arranca(QStringLiteral("C"));
    // The marks are stored per computer, in the column usu, and are looked up with this value.
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    usuario(QStringLiteral("005"));
    // Just 9 and 3 qualify: 4 is not marked, 5 belongs to another computer, and 6 is forbidden to
    // the user below. Storing 9 before 3 shows that the result is sorted.
    for (auto [emp, usu, mar] : QList<std::tuple<int, QString, int>>{{9, "PC1", 1}, {3, "PC1", 1}, {4, "PC1", 0}, {5, "PC2", 1}, {6, "PC1", 1}})
        inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), emp}, {QStringLiteral("usu"), usu}, {QStringLiteral("mar"), mar}});
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("6"));
    long desde = -1, hasta = -1;
    // The list comes in with company 1 already there. It must be kept, and the range must include
    // it: 1, 3 and 9 give from 1 to 9.
    QList<long> empresas{1};
    EXPECT_TRUE(ComunMod::EmpresasMarcadas(desde, hasta, empresas));
    EXPECT_EQ(empresas, (QList<long>{1, 3, 9}));
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(hasta, 9);
    // No row carries PC3, so the answer is false and an empty list stays empty.
    Mmain::Valores().Equipo = QStringLiteral("PC3");
    QList<long> ninguna;
    EXPECT_FALSE(ComunMod::EmpresasMarcadas(desde, hasta, ninguna));
    EXPECT_TRUE(ninguna.isEmpty());
}

// What is typed must reach the query as a bound value, and the chosen row must come back through
// the text box.
TEST_P(Utiles, LosSelectoresLiganElTextoTecleado)
{
    arranca(QStringLiteral("C"));
    // GARCIA is the first surname of one party and part of the second surname of another, so a
    // search has to look at both columns.
    direccion(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("ANA"));
    direccion(QStringLiteral("22222222J"), QStringLiteral("RUIZ"), QStringLiteral("O'GARCIA"), QStringLiteral("EVA"));
    direccion(QStringLiteral("33333333P"), QStringLiteral("PEREZ"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_tel = '919876000' WHERE dir_nif = '33333333P'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    QStringList filas;
    PeticionElegir vista;
    // Stands in for the picker window: it runs the query with its parameters, keeps the first
    // column of each row in filas and writes the first one into the box as if it had been chosen.
    Elegir::Instala([&](const PeticionElegir &p) {
        vista = p;
        filas.clear();
        Recordset rs;
        // The added order makes the first row the same on each engine; without it the value
        // written into the box could vary.
        ModSQL::AbreRs(rs, p.sSql + QStringLiteral(" ORDER BY 1"), p.sParametros, p.CString);
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.campo(0).aTexto();
        // With no rows, value(0) gives an empty text, where at(0) would fail.
        Elegir::PonTextoControl(p.cControl, filas.value(0));
        return ResultadoElegir{};
    });
    CajaPrueba caja(QStringLiteral("garcia"));
    EXPECT_EQ(ComunMod::EligePerceptor(&caja), QStringLiteral("11111111H"));
    EXPECT_EQ(filas, (QStringList{QStringLiteral("11111111H"), QStringLiteral("22222222J")}));
    EXPECT_EQ(vista.Cabecera, QStringLiteral("Selección de Perceptores"));
    // The typed text must not be part of the SQL itself; it travels in sParametros.
    EXPECT_FALSE(vista.sSql.contains(QStringLiteral("garcia"), Qt::CaseInsensitive));
    // The text runs from the second surname into the given name and holds an apostrophe, which
    // would end a literal if it were pasted into the query.
    CajaPrueba comilla(QStringLiteral("o'garcia eva"));
    ComunMod::EligePerceptor(&comilla);
    EXPECT_EQ(filas, QStringList{QStringLiteral("22222222J")});
    // These digits lie in the middle of the telephone 919876000, so a match must not need the
    // start of the number.
    CajaPrueba tel(QStringLiteral("9876"));
    ComunMod::EligePerceptor(&tel);
    EXPECT_EQ(filas, QStringList{QStringLiteral("33333333P")});
    // An empty box sets no condition, and all three parties are listed.
    CajaPrueba todo;
    ComunMod::EligePerceptor(&todo);
    EXPECT_EQ(filas.size(), 3);

    // CNAE codes of three characters.
    for (auto [cod, tit] : QList<QPair<QString, QString>>{{"011", "Cultivos no perennes"}, {"01", "Agricultura"}, {"012", "Cultivos perennes"}})
        hermano(QStringLiteral("comun"), QStringLiteral("cnae2009"), {{QStringLiteral("codigo"), cod}, {QStringLiteral("titulo"), tit}});
    // Both titles begin with Cultivos, but the text goes on with p. If 011 matched as well it
    // would be the first row, so getting 012 shows that it did not.
    CajaPrueba cnae(QStringLiteral("cultivos p"));
    EXPECT_EQ(ComunMod::EligeCnae(&cnae), QStringLiteral("012"));
    // The code is left in the box and its title in the tag.
    EXPECT_EQ(cnae.tag(), QStringLiteral("Cultivos perennes"));
    CajaPrueba numero(QStringLiteral("011"));
    // Cleared so that the rows of the search above cannot pass for those of a new picker.
    filas.clear();
    EXPECT_EQ(ComunMod::EligeCnae(&numero), QStringLiteral("011"));
    EXPECT_TRUE(filas.isEmpty());   // a typed code opens no picker
    // Code 01 is in the table but has two characters, so nothing is returned; the box keeps what
    // was typed.
    CajaPrueba corto(QStringLiteral("01"));
    EXPECT_TRUE(ComunMod::EligeCnae(&corto).isEmpty());
    EXPECT_EQ(corto.text(), QStringLiteral("01"));
}

TEST_P(Utiles, ResumenesPorModelo)
{
    arranca(QStringLiteral("C"));
    QStringList abiertas;
    // The lambda outlives its turn of the loop, so it copies v, while the list is shared by
    // reference.
    for (const char *v : {"FrmRes110", "FrmResAnu"})
        AccionesPrincipal::Registra(QString::fromLatin1(v), [&abiertas, v](const QVariantMap &p) {
            // Each opening is noted as window, blank, company and model. The summary for the 111
            // gets no Modelo, so its entry ends after the 5.
            abiertas << QString::fromLatin1(v) + QLatin1Char(' ') + p.value(QStringLiteral("Emp")).toString()
                            + p.value(QStringLiteral("Modelo")).toString();
            return QVariant();
        });
    ComunMod::MuestraResumen(5, QStringLiteral("111"));
    ComunMod::MuestraResumen(6, QStringLiteral("347"));
    ComunMod::MuestraResumen(7, QStringLiteral("303"));
    // A model of its own opens the summary its descriptor names, and one without none.
    ModeloFiscal propio;
    // The opener is put in the descriptor before ModeloInventado is built from it; ABC is the
    // model expected among the window's parameters.
    propio.abreResumen = Modelos::ResumenAnualDe(QStringLiteral("ABC"));
    const ModeloInventado conResumen(propio);
    const ModeloInventado sinResumen(ModeloFiscal{}, 1);
    ComunMod::MuestraResumen(8, conResumen.codigo());
    ComunMod::MuestraResumen(9, sinResumen.codigo());
    // A code that belongs to no model must be ignored in the same way as a model without a
    // summary.
    ComunMod::MuestraResumen(10, CodigoSinModelo(2));
    // Taken out here because the fixture's TearDown removes only the picker, and these lambdas
    // point to a local list.
    AccionesPrincipal::Quita(QStringLiteral("FrmRes110"));
    AccionesPrincipal::Quita(QStringLiteral("FrmResAnu"));
    // Six calls leave three entries: companies 7, 9 and 10 open nothing.
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("FrmRes110 5"), QStringLiteral("FrmResAnu 6347"),
                                     QStringLiteral("FrmResAnu 8ABC")}));
}

// Gives the Utiles tests their engines; the TEST cases at the top run once, outside this list.
INSTANTIATE_TEST_SUITE_P(Motores, Utiles, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
