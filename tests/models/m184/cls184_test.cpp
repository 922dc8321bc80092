// The 184 line record: the table the update script creates against the table of
// fields, the numbering of new lines, the values as stored (epigraph, quotes, no
// date, province), an update by the six identity columns (and one that finds no
// row), the pages of the editor, and the amounts still pending written back to
// the property's yearly data.

#include "data/errorsql.h"
#include "models/comun/borrado.h"
#include "models/m184/entorno184.h"
#include "support/guion.h"

#include <QSet>

namespace {

using C = Cls184;

// The test parameter is the database engine, read with GetParam() where the expected result
// depends on it, so each test here runs once for every engine listed at the end.
class Cls184Prueba : public Entorno184 {};

TEST_P(Cls184Prueba, LaTablaCreadaEsLaDeLosCampos)
{
    const TablaCampos<C> &campos = C::Campos();
    // The exact count is an ASSERT because the lines below index the list: a shorter one stops the
    // test here instead of reading past its end. A field added to the record has to change this
    // number too.
    ASSERT_EQ(campos.size(), 132u);
    EXPECT_EQ(campos[3].columna, QStringLiteral("Clave"));
    EXPECT_EQ(campos[4].columna, QStringLiteral("SubClave"));
    compruebaTablaDeCampos<C>(QStringLiteral("mod1841"), {&campos});
    // The column is looked up by its lower-case name. Four characters is also the length at which
    // the stored epigraph ends in the values test, where 65122 is read back as 6512.
    EXPECT_EQ(ColumnasCreadas(modelos(), QStringLiteral("mod1841")).value(QStringLiteral("iae")), QStringLiteral("VARCHAR(4)"));
}

TEST_P(Cls184Prueba, LasLineasNuevasTomanElSiguienteApunte)
{
    // An income line first: 1; the entity line always 1; then 2, 3. Deleting the
    // highest gives its number again.
    C d = nueva(9, QStringLiteral("D"), QStringLiteral("01"));
    // With false the line is saved from its own fields and needs no Editor. The second argument is
    // the kind of page: here 2 for an income line, 1 for the entity line and 3 for a member.
    ASSERT_TRUE(d.GrabarMod(false, 2));
    EXPECT_EQ(d.Apunte, 1);
    // A successful save turns Anadir off, so saving the same object again updates its row instead
    // of inserting another.
    EXPECT_FALSE(d.Anadir);
    C z = nueva(9, QStringLiteral("Z"), QStringLiteral("Z"));
    // A number set beforehand must not survive: the entity line is stored as 1 whatever it
    // carried.
    z.Apunte = 77;
    ASSERT_TRUE(z.GrabarMod(false, 1));
    EXPECT_EQ(z.Apunte, 1);
    C x1 = nueva(9, QStringLiteral("X"), QStringLiteral("X"));
    x1.NumLin = 5;
    ASSERT_TRUE(x1.GrabarMod(false, 3));
    C x2 = nueva(9, QStringLiteral("X"), QStringLiteral("X"));
    ASSERT_TRUE(x2.GrabarMod(false, 3));
    // D 01 and the entity line share number 1, so the highest stored is 1 and the two members get
    // 1 + 1 = 2 and 2 + 1 = 3.
    EXPECT_EQ(x1.Apunte, 2);
    EXPECT_EQ(x2.Apunte, 3);
    // The 5 given to x1 before saving is not kept: a new line is stored with NumLin 0.
    EXPECT_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("NumLin")).entero(), 0);
    // Another entity and another year keep their own numbers.
    C otra = nueva(4, QStringLiteral("X"), QStringLiteral("X"));
    ASSERT_TRUE(otra.GrabarMod(false, 3));
    EXPECT_EQ(otra.Apunte, 1);
    EXPECT_EQ(lineas(9), QStringLiteral("1:D/01 1:Z/Z 2:X/X 3:X/X"));
    // The row is deleted directly in the table, without telling the class. The highest number left
    // is 2, so x3 gets 3, which shows that numbering follows the stored rows and not a count kept
    // in memory.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod1841 WHERE emp = 9 AND apunte = 3"), modelos());
    C x3 = nueva(9, QStringLiteral("X"), QStringLiteral("X"));
    ASSERT_TRUE(x3.GrabarMod(false, 3));
    EXPECT_EQ(x3.Apunte, 3);
    // A second entity line is refused by the key: nothing is added.
    Guion g;
    // The answer has to be queued before the save that fails. Even when the reply is to continue,
    // the failure still reaches the caller as an ErrorSql.
    g.respondeError(RespuestaErrorSql::Continuar);
    C z2 = nueva(9, QStringLiteral("Z"), QStringLiteral("Z"));
    EXPECT_THROW(z2.GrabarMod(false, 1), ErrorSql);
    // After a failed insert the line is still marked as new, so a later attempt would insert again
    // rather than update a row that was never written.
    EXPECT_TRUE(z2.Anadir);
    EXPECT_EQ(lineas(9), QStringLiteral("1:D/01 1:Z/Z 2:X/X 3:X/X"));
}

TEST_P(Cls184Prueba, LosValoresSeGuardanComoSon)
{
    C a = nueva(9, QStringLiteral("A"), QStringLiteral("01"));
    a.Iae = QStringLiteral("65122");
    a.RSocial = QStringLiteral("L'ARTESANA D'OR");
    // Three decimals on purpose: rounding to cents on the way to the table would make the
    // comparison below fail.
    a.Ingresos = 1234.565;
    a.CodPro = QStringLiteral("08");
    ASSERT_TRUE(a.GrabarMod(false, 2));
    EXPECT_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("IAE")).aTexto(), QStringLiteral("6512"));
    EXPECT_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("RSocial")).aTexto(), QStringLiteral("L'ARTESANA D'OR"));
    EXPECT_DOUBLE_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("Ingresos")).numero(), 1234.565);
    // FecAdq was never set, and a line without a date reads back as FechaCero once it goes through
    // NuloAFecha.
    EXPECT_EQ(QvaRCom::NuloAFecha(columna(9, 1, QStringLiteral("A"), QStringLiteral("FecAdq"))), QvaRCom::FechaCero());
    // The province is text in the record and a number in the table, so "08" is stored as 8 and
    // loses its leading zero.
    EXPECT_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("CodPro")).entero(), 8);
    // Amounts never Null.
    EXPECT_DOUBLE_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("PendGtosRep5")).numero(), 0);
    EXPECT_FALSE(columna(9, 1, QStringLiteral("A"), QStringLiteral("M3")).esNulo());
    // The update finds the row by its identity; the epigraph is cut there too.
    a.Iae = QStringLiteral("8611X");
    a.FecAdq = QDate(2019, 3, 4);
    a.Gastos = 10;
    // The same object is saved a second time. Anadir went off with the first save, so this takes
    // the update path.
    ASSERT_TRUE(a.GrabarMod(false, 2));
    EXPECT_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("IAE")).aTexto(), QStringLiteral("8611"));
    EXPECT_EQ(QvaRCom::NuloAFecha(columna(9, 1, QStringLiteral("A"), QStringLiteral("FecAdq"))), QDate(2019, 3, 4));
    EXPECT_DOUBLE_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("Gastos")).numero(), 10);
    // A changed key finds no row: said, nothing written, still an update.
    Guion g;
    a.SubClave = QStringLiteral("02");
    a.Gastos = 99;
    // SubClave is part of the identity the update searches by. The table holds A 01 and the object
    // now says A 02, so no row matches: the save returns false with a message naming the new key,
    // it does not throw, and the stored Gastos stays at 10 instead of 99.
    EXPECT_FALSE(a.GrabarMod(false, 2));
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha guardado la línea 1 (clave A 02) del modelo 184 de la empresa 9")));
    EXPECT_DOUBLE_EQ(columna(9, 1, QStringLiteral("A"), QStringLiteral("Gastos")).numero(), 10);
    EXPECT_EQ(lineas(9), QStringLiteral("1:A/01"));
    // The member read back by NIF.
    C x = nueva(9, QStringLiteral("X"), QStringLiteral("X"));
    x.NIF = QStringLiteral("11111111H");
    x.M3 = 500;
    x.CodPro = QStringLiteral("28");
    x.GtosPer1 = 7;
    ASSERT_TRUE(x.GrabarMod(false, 3));
    C leido;
    // A marker value: the stored row has 7 here, and the 3 still being there after the read shows
    // that RecuperaComunero leaves this field of the object alone.
    leido.GtosPer1 = 3;
    leido.RecuperaComunero(9, QStringLiteral("11111111H"));
    EXPECT_EQ(leido.Emp, 9);
    // The A 01 line already took number 1 of this entity, so the member was stored as 2.
    EXPECT_EQ(leido.Apunte, 2);
    EXPECT_DOUBLE_EQ(leido.M3, 500);
    EXPECT_EQ(leido.CodPro, QStringLiteral("28"));
    EXPECT_DOUBLE_EQ(leido.GtosPer1, 3);
}

TEST_P(Cls184Prueba, LasPaginasDelEditor)
{
    PaginaPrueba p;
    // Several controls compete for the same field, each with a different value, so a field filled
    // from the wrong page shows up. For instance txtReg is "2" while txtTipoEntidad is "1", and
    // txtNif differs from txtNifCom.
    p.textos = {{"txtCla", "D"}, {"txtSubCla", "01"}, {"txtReg", "2"}, {"txtTAct", "1"}, {"txtEpigrafe", "6591"},
                {"txtNif", "B11111111"}, {"txtRefCat", "REF"}, {"txtTipoEntidad", "1"}, {"txtActPrinc", "3"},
                {"txtNifCom", "22222222J"}, {"txtCProv", "46"}};
    p.numeros = {{"txtIngresos", 100}, {"txtPorcen", 40}, {"txtImporteI", 5000}, {"txtPorCom", 25}, {"txtNumDias", 365},
                 {"txtImpCom(3)", 300}, {"txtImpCom(4)", 30}, {"txtImpCom(29)", 2}, {"txtImpCom(30)", 12}};
    p.marcas = {{"ChkActivo", true}};
    // A D 01 line keeps its breakdown and what the page does not show for it.
    C d(Edition(2021));
    d.Editor = &p;
    d.Anadir = true;
    d.Emp = 9;
    d.NIF = QStringLiteral("B99999999");
    d.PJ1 = 800;
    d.ProvDed = 4;
    // With true the page is read into the line before saving, which is why Clave, Iae and Ingresos
    // come out filled although only the page had them.
    ASSERT_TRUE(d.GrabarMod(true, 2));
    EXPECT_EQ(d.Clave, QStringLiteral("D"));
    EXPECT_EQ(d.Iae, QStringLiteral("6591"));
    EXPECT_DOUBLE_EQ(d.Ingresos, 100);
    // The page says B11111111, but for D 01 the line's own NIF wins.
    EXPECT_EQ(d.NIF, QStringLiteral("B99999999"));
    EXPECT_DOUBLE_EQ(d.PJ1, 800);
    EXPECT_DOUBLE_EQ(d.ProvDed, 4);
    // Ano is never assigned in this test; it has to end up as the year of the edition d was built
    // with.
    EXPECT_EQ(d.Ano, 2021);
    // Any other line is cleared and takes only the page.
    p.textos[QStringLiteral("txtCla")] = QStringLiteral("A");
    C a;
    a.Editor = &p;
    a.NIF = QStringLiteral("B99999999");
    a.ProvDed = 4;
    // RecuperaValores reads the page without saving. The key decides what happens to the old
    // contents, and it comes from the page: the object itself has no Clave when the call is made.
    a.RecuperaValores(2);
    EXPECT_EQ(a.NIF, QStringLiteral("B11111111"));
    EXPECT_DOUBLE_EQ(a.Porcentaje, 40);
    // The previous 4 is cleared, and the 12 in txtImpCom(30) is not picked up because that control
    // feeds the member page only.
    EXPECT_DOUBLE_EQ(a.ProvDed, 0);
    // The entity page and the member page.
    C z;
    z.Editor = &p;
    z.RecuperaValores(1);
    // Z and Z are fixed for the entity line; the 1 comes from txtTipoEntidad and the 3 from
    // txtActPrinc.
    EXPECT_EQ(z.Clave + z.SubClave + z.Regimen + z.TipoAct, QStringLiteral("ZZ13"));
    EXPECT_DOUBLE_EQ(z.Ingresos, 5000);
    C x;
    x.Editor = &p;
    x.M10 = 9;
    x.RecuperaValores(3);
    // The final S is the ChkActivo mark; the same line read again with the mark off gives N.
    EXPECT_EQ(x.Clave + x.SubClave + x.Regimen, QStringLiteral("XXS"));
    EXPECT_EQ(x.NIF, QStringLiteral("22222222J"));
    EXPECT_DOUBLE_EQ(x.M3, 300);
    EXPECT_DOUBLE_EQ(x.MR3, 30);
    EXPECT_DOUBLE_EQ(x.T1, 2);
    EXPECT_DOUBLE_EQ(x.ProvDed, 12);
    // The 9 set before the read must not remain, or amounts of an earlier member would mix with
    // those on the page.
    EXPECT_DOUBLE_EQ(x.M10, 0);
    EXPECT_EQ(x.NumDias, 365);
    p.marcas[QStringLiteral("ChkActivo")] = false;
    x.RecuperaValores(3);
    EXPECT_EQ(x.Regimen, QStringLiteral("N"));
}

TEST_P(Cls184Prueba, LosPendientesVuelvenALosDatosDelInmueble)
{
    // Both rows describe the same property and differ only in nif. E00000009 is the CifE that
    // nueva puts in a line and the nif datoInmueble reads by default.
    datosInmueble(QStringLiteral("REF1"), QStringLiteral("E00000009"), {{QStringLiteral("pendinter2"), 1}});
    datosInmueble(QStringLiteral("REF1"), QStringLiteral("E00000008"), {{QStringLiteral("pendinter2"), 1}});
    const struct { const char *clave, *subclave; double esperado; } casos[] = {
        {"C", "01", 55}, {"C", "02", 66}, {"C", "03", 1}, {"D", "01", 1},
    };
    for (const auto &k : casos) {
        // Back to 1 before each case, so that an expected 1 means nothing was written. Without it,
        // C 03 would find the 66 left by C 02.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET pendinter2 = 1"), zavoruzadi());
        C c = nueva(9, QString::fromLatin1(k.clave), QString::fromLatin1(k.subclave));
        c.RefCat = QStringLiteral("REF1");
        // C 01 carries 55 and the other cases 66, so each write can be told from the one before
        // it. For C 03 and D 01 the 66 must stay out of the property's row.
        c.PendInter2 = k.clave == QLatin1String("C") && QLatin1String(k.subclave) == QLatin1String("01") ? 55 : 66;
        c.PendGtosRep5 = 3;
        ASSERT_TRUE(c.GrabarMod(false, 2));
        EXPECT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF1"), QStringLiteral("pendinter2")).numero(), k.esperado)
            << k.clave << k.subclave;
    }
    // Only the entity's own row; a property without a row gets none.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT pendinter2 FROM refcatdateco WHERE nif = 'E00000008'"), {}, zavoruzadi());
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("pendinter2")).numero(), 1);
    C sin = nueva(9, QStringLiteral("C"), QStringLiteral("01"));
    sin.RefCat = QStringLiteral("OTRA");
    // No row matches OTRA, yet the line is saved all the same. The count below stays at 2 because
    // the write-back updates rows and does not create them.
    ASSERT_TRUE(sin.GrabarMod(false, 2));
    Recordset n;
    ModSQL::AbreRs(n, QStringLiteral("SELECT COUNT(*) AS n FROM refcatdateco"), {}, zavoruzadi());
    EXPECT_EQ(n.campo(QStringLiteral("n")).entero(), 2);
}

// A deleted return takes its lines and gives its C lines' properties their pending amounts
// back (0), in the statement of its deletion (on PostgreSQL one statement with its history
// row); a property of another key keeps its own.
TEST_P(Cls184Prueba, ElBorradoDevuelveLosPendientesYSeLlevaLasLineas)
{
    // Ties entity 9 to E00000009, the nif of the two property rows below.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (9, 'C', 'E00000009', 1)"),
                       zavoruzadi());
    datosInmueble(QStringLiteral("REF1"), QStringLiteral("E00000009"), {{QStringLiteral("pendinter2"), 1}});
    datosInmueble(QStringLiteral("REF2"), QStringLiteral("E00000009"), {{QStringLiteral("pendinter2"), 7}});
    InsertaFila(modelos(), QStringLiteral("mod184"), {{QStringLiteral("emp"), 9}, {QStringLiteral("apli"), QStringLiteral("C")},
                                                      {QStringLiteral("ano"), 2021}});
    C c = nueva(9, QStringLiteral("C"), QStringLiteral("01"));
    c.RefCat = QStringLiteral("REF1");
    c.PendInter2 = 55;
    c.PendGtosRep5 = 3;
    ASSERT_TRUE(c.GrabarMod(false, 2));
    C d = nueva(9, QStringLiteral("D"), QStringLiteral("01"));
    // REF2 hangs from a D line, not a C line, so the deletion has to leave its 7 in place.
    d.RefCat = QStringLiteral("REF2");
    ASSERT_TRUE(d.GrabarMod(false, 3));
    // Proves that the save moved REF1 from 1 to 55; only then does the 0 checked later say
    // something about the deletion.
    ASSERT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF1"), QStringLiteral("pendinter2")).numero(), 55);

    QStringList sueltas;
    // Installed after the saves, so that their own statements are not counted. It keeps just the
    // statements that begin with one of the three texts; the same work inside a larger statement
    // does not match.
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        const QString t = s.sql.trimmed();
        if (t.startsWith(QLatin1String("UPDATE zavoruzadi.refcatdateco"), Qt::CaseInsensitive)
            || t.startsWith(QLatin1String("DELETE FROM mod1841"), Qt::CaseInsensitive)
            || t.startsWith(QLatin1String("DELETE FROM mod184s"), Qt::CaseInsensitive))
            sueltas << t.left(40);
    });
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("184"), 9, 9, false, 0, false, QDate(), QString(), false, true));
    // The previous observer goes back as soon as the deletion ends: the lambda holds a reference
    // to sueltas, a local that dies with this test.
    ModSQL::ObservaSentencias(antes);

    EXPECT_TRUE(lineas(9).isEmpty()) << lineas(9).toStdString();
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod184 WHERE emp = 9"), {}, modelos()));
    EXPECT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF1"), QStringLiteral("pendinter2")).numero(), 0);
    EXPECT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF1"), QStringLiteral("pendgtosrep5")).numero(), 0);
    EXPECT_DOUBLE_EQ(datoInmueble(QStringLiteral("REF2"), QStringLiteral("pendinter2")).numero(), 7);
    if (GetParam() == Motor::PostgreSQL) {
        // On PostgreSQL none of the three may travel on its own, since the deletion is a single
        // statement. On the other engines three separate ones are expected.
        EXPECT_TRUE(sueltas.isEmpty()) << sueltas.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_EQ(sueltas.size(), 3) << sueltas.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls184Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
