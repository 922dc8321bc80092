// The company typed into a company box (access, look-up, pick list) and the
// company data of each source program, on both engines.

#include "common/empresas.h"
#include "codelists/elegir.h"
#include "common/entorno_comun.h"
#include "support/guion.h"

namespace {

// Checks how ComunMod admits, completes or refuses a company code and how it reads a company's
// data, with rows the tests write themselves. arranca chooses the program by letter, a CajaPrueba
// carries the typed text into CompruebaEmpresa, and the answer comes back as its result, the box
// text and the Tag. Where the box holds no number, the pick list reaches the function installed
// with Elegir::Instala, which plays the user: it runs the query it is given and writes a choice
// into the box.
class Empresas : public EntornoComun {
protected:
    void TearDown() override
    {
        // The installed functions capture locals of the test body by reference, so they must be
        // gone before anything else could open a list; this also keeps them out of the next test.
        Elegir::Instala(nullptr);
        EntornoComun::TearDown();
    }
};

// One typed company against at most one permission row. An empty empPermiso writes no row, and an
// empty mensaje expects that nothing is shown.
struct CasoAcceso {
    const char *apli;
    const char *tecleado;
    const char *empPermiso;     // the permission row's company ("" none)
    // Decides for C and O: the row for company 5 refuses with 1 and admits with 0. The N rows
    // carry 0 throughout and there the regime decides: G refuses, A admits.
    int deneg;
    const char *regimenPermiso;
    bool admitida;
    const char *mensaje;        // "" none
};

TEST_P(Empresas, LaEmpresaTecleadaSeCompruebaEnCadaAplicacion)
{
    // Payroll rows hold the code as three digits, so a typed "5" meets the row "005" and the
    // message names 005, while the other programs compare and show "5".
    const CasoAcceso casos[] = {
        {"C", "5", "5", 1, "", false, "No tiene acceso a la empresa: 5"},
        {"C", "5", "5", 0, "", true, ""},
        {"C", "5", "6", 1, "", true, ""},
        {"O", "7", "7", 1, "", false, "No tiene acceso a la empresa: 7"},
        {"N", "5", "005", 0, "G", false, "No tiene acceso a la empresa: 005"},
        {"N", "5", "005", 0, "A", true, ""},
        // The company 0 is a number: checked, no pick list.
        {"N", "0", "000", 0, "G", false, "No tiene acceso a la empresa: 000"},
        {"C", "0", "", 0, "", true, ""},
    };
    for (const CasoAcceso &c : casos) {
        SCOPED_TRACE(std::string(c.apli) + " " + c.tecleado + " " + c.empPermiso);
        // The cases share one database. Without this, the row of the first case (C, 5, deneg 1)
        // would still stand in the second and refuse a company that must be admitted.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM permisos"), db->conn(QStringLiteral("qvinto")));
        arranca(QString::fromLatin1(c.apli));
        usuario(QStringLiteral("005"));
        if (*c.empPermiso)
            prohibe(QStringLiteral("005"), QString::fromLatin1(c.apli), QString::fromLatin1(c.empPermiso), c.deneg,
                    QString::fromLatin1(c.regimenPermiso));
        Guion g;
        CajaPrueba caja(QString::fromLatin1(c.tecleado));
        // This test writes no company rows, so the admitted cases also show that with false a
        // typed number is checked for access only, not for existence.
        EXPECT_EQ(ComunMod::CompruebaEmpresa(&caja, false), c.admitida);
        EXPECT_EQ(caja.text(), QString::fromLatin1(c.tecleado));   // the typed text stays
        EXPECT_EQ(g.textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
    // The administrator user is never refused.
    arranca(QStringLiteral("C"));
    // The same row, with prohibe's default deneg of 1, that refuses user 005 in the first case,
    // now under the code 000.
    prohibe(QStringLiteral("000"), QStringLiteral("C"), QStringLiteral("5"));
    CajaPrueba caja(QStringLiteral("5"));
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&caja, false));
}

// With true as second argument the number is also looked up: a hit leaves the name in the box's
// Tag, a miss returns false and empties the text.
TEST_P(Empresas, ConNombreLaEmpresaQueNoExisteVaciaLaCaja)
{
    arranca(QStringLiteral("C"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("TALLERES NORTE"));
    empresa(4, QStringLiteral("O"), QStringLiteral("B00000004"), QStringLiteral("KEX SL"));
    CajaPrueba caja(QStringLiteral("3"));
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&caja, true));
    EXPECT_EQ(caja.tag().trimmed(), QStringLiteral("TALLERES NORTE"));
    // Company 4 belongs to Kex: not found in the accounting program.
    CajaPrueba otra(QStringLiteral("4"));
    EXPECT_FALSE(ComunMod::CompruebaEmpresa(&otra, true));
    EXPECT_TRUE(otra.text().isEmpty());

    arranca(QStringLiteral("N"), QStringLiteral("G"));
    empresaNomina(7, QStringLiteral("G"), QStringLiteral("B00000007"), QStringLiteral("NOMINAS SA"));
    // empresaNomina stored this company as "007"; the box holds a plain 7 and must still find it.
    CajaPrueba nomina(QStringLiteral("7"));
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&nomina, true));
    EXPECT_EQ(nomina.tag().trimmed(), QStringLiteral("NOMINAS SA"));
}

// The three names are chosen so that each search has one right answer: 1 and 3 begin alike, 3 is
// barred to the user, and 2 contains a real percent sign.
TEST_P(Empresas, LaListaDeEmpresasRecibeElTextoComoValorLigado)
{
    arranca(QStringLiteral("C"));
    usuario(QStringLiteral("005"));
    empresa(1, QStringLiteral("C"), QStringLiteral("B00000001"), QStringLiteral("GARAJES O'NEIL"));
    empresa(2, QStringLiteral("C"), QStringLiteral("B00000002"), QStringLiteral("GAR%AJES"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("GARAJES O'NEIL 2"));
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("3"));

    PeticionElegir vista;
    QStringList filas;
    // Stands in for the list window. Running the query with the parameters it was handed proves
    // that text and values fit together on the engine, not just that the SQL looks right.
    Elegir::Instala([&](const PeticionElegir &p) {
        vista = p;
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.campo(0).aTexto().trimmed();
        Elegir::PonTextoControl(p.cControl, QStringLiteral("001"));
        return ResultadoElegir{};
    });
    // Typed text with a quote and a wildcard: a value of the query, taken literally.
    CajaPrueba caja(QStringLiteral("gar%"));
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&caja, false));
    EXPECT_FALSE(vista.sSql.contains(QStringLiteral("gar"), Qt::CaseInsensitive)) << vista.sSql.toStdString();
    // Taken as a wildcard, "gar%" would also bring company 1, GARAJES O'NEIL; taken literally it
    // matches GAR%AJES alone, whatever the case of the letters.
    EXPECT_EQ(filas, QStringList{QStringLiteral("2")});
    // Typed text opens the list with order 2, an empty box with order 1 (checked below).
    EXPECT_EQ(vista.Orden, 2);
    EXPECT_EQ(vista.Cabecera, QStringLiteral("Selección de Empresas"));
    // The choice comes back as a number.
    EXPECT_EQ(caja.text(), QStringLiteral("1"));

    // The installed function appends to filas on every call, so the rows of the previous search
    // must be dropped first.
    filas.clear();
    CajaPrueba comilla(QStringLiteral("GARAJES O'"));
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&comilla, false));
    // The barred company 3 is not offered.
    EXPECT_EQ(filas, QStringList{QStringLiteral("1")});

    // An empty box lists every company by code; closing the list without a choice clears it.
    filas.clear();
    // This replacement records the number of rows instead of their codes, and writes an empty text
    // to act as a list closed without a choice.
    Elegir::Instala([&](const PeticionElegir &p) {
        vista = p;
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        filas << QString::number(rs.RecordCount());
        Elegir::PonTextoControl(p.cControl, QString());
        return ResultadoElegir{};
    });
    CajaPrueba vacia;
    EXPECT_FALSE(ComunMod::CompruebaEmpresa(&vacia, false));
    EXPECT_EQ(vista.Orden, 1);
    // A count, not the code 2: three companies were written and the barred one is left out even
    // when nothing was typed.
    EXPECT_EQ(filas, QStringList{QStringLiteral("2")});
    EXPECT_TRUE(vacia.text().isEmpty());
}

// Of the three companies only 7 may be offered: 0 is left out although its regime matches, and 8
// belongs to regime A while the program runs in G.
TEST_P(Empresas, LaNominaOfreceSuRegimenYDevuelveElCodigoSinCeros)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    empresaNomina(0, QStringLiteral("G"), QStringLiteral("B00000000"), QStringLiteral("CERO"));
    empresaNomina(7, QStringLiteral("G"), QStringLiteral("B00000007"), QStringLiteral("SIETE"));
    empresaNomina(8, QStringLiteral("A"), QStringLiteral("B00000008"), QStringLiteral("OCHO"));
    QStringList filas;
    Elegir::Instala([&](const PeticionElegir &p) {
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.campo(0).aTexto().trimmed();
        Elegir::PonTextoControl(p.cControl, QStringLiteral("007"));
        return ResultadoElegir{};
    });
    CajaPrueba caja;
    EXPECT_TRUE(ComunMod::CompruebaEmpresa(&caja, false));
    EXPECT_EQ(filas, QStringList{QStringLiteral("007")});
    // The list writes "007" into the box and CompruebaEmpresa turns it into the plain number.
    EXPECT_EQ(caja.text(), QStringLiteral("7"));
}

TEST_P(Empresas, DatosDeLaEmpresaEnCadaAplicacion)
{
    // A person without a second surname: one blank between surname and name.
    direccion(QStringLiteral("12345678Z"), QStringLiteral(" GARCIA "), QString(), QStringLiteral("ANA"));
    direccion(QStringLiteral("B00000009"), QStringLiteral("KEX SL"));
    // The null name keeps empresa from writing an address entry, since the person with separate
    // surnames was already written above under this NIF.
    empresa(5, QStringLiteral("C"), QStringLiteral("12345678Z"), QString(), {{QStringLiteral("emp_m202"), QStringLiteral("S")}});
    empresa(9, QStringLiteral("O"), QStringLiteral("B00000009"), QString());
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
            {{QStringLiteral("emp"), 5}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("empsii"), QStringLiteral("S")},
             {QStringLiteral("ejer_devmen"), QStringLiteral("N")}});

    arranca(QStringLiteral("C"));
    QString nif, m202, sii, devmen;
    int ndir = 0;
    EXPECT_EQ(ComunMod::DatosEmpresa(5, nif, ndir, m202), QStringLiteral("GARCIA ANA"));
    EXPECT_EQ(nif, QStringLiteral("12345678Z"));
    EXPECT_EQ(ndir, 1);
    EXPECT_EQ(m202, QStringLiteral("S"));
    EXPECT_EQ(ComunMod::DatosEmpresaEjercicio(5, nif, ndir, sii, devmen), QStringLiteral("GARCIA ANA"));
    EXPECT_EQ(sii, QStringLiteral("S"));
    EXPECT_EQ(devmen, QStringLiteral("N"));

    // Kex: a company without a branch of the year is not found; the outputs stay.
    arranca(QStringLiteral("O"));
    // Marker values: if the failed look-up wrote to its outputs, they would be lost. The same m202
    // marker serves again after the successful call.
    nif = QStringLiteral("x");
    m202 = QStringLiteral("y");
    EXPECT_TRUE(ComunMod::DatosEmpresa(9, nif, ndir, m202).isEmpty());
    EXPECT_EQ(nif, QStringLiteral("x"));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 9}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
             {QStringLiteral("ram_devmen"), QStringLiteral("S")}});
    EXPECT_EQ(ComunMod::DatosEmpresa(9, nif, ndir, m202), QStringLiteral("KEX SL"));
    EXPECT_EQ(nif, QStringLiteral("B00000009"));
    EXPECT_EQ(m202, QStringLiteral("y"));   // the 202 mode belongs to the accounting program
    EXPECT_EQ(ComunMod::DatosEmpresaEjercicio(9, nif, ndir, sii, devmen), QStringLiteral("KEX SL"));
    // The variable still held "S" from company 5, so this "N" was really written by the call;
    // devmen likewise changes from "N" to the "S" of ram_devmen.
    EXPECT_EQ(sii, QStringLiteral("N"));
    EXPECT_EQ(devmen, QStringLiteral("S"));

    // A co-owner of a company.
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("EVA"));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("comuneros"),
            {{QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("com_emp"), 9},
             {QStringLiteral("com_nif"), QStringLiteral("11111111H")}, {QStringLiteral("com_ndir"), 1}});
    EXPECT_EQ(ComunMod::NombreComunero(9, QStringLiteral("11111111H"), 1), QStringLiteral("LOPEZ RUIZ EVA"));
    // The address number is part of the key: the same NIF with 2 instead of 1 is no co-owner.
    EXPECT_TRUE(ComunMod::NombreComunero(9, QStringLiteral("11111111H"), 2).isEmpty());

    // Payroll: by code and regime.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    empresaNomina(12, QStringLiteral("G"), QStringLiteral("B00000012"), QStringLiteral("NOMINAS"));
    EXPECT_EQ(ComunMod::DatosEmpresa(12, nif, ndir, m202), QStringLiteral("NOMINAS"));
    EXPECT_EQ(nif, QStringLiteral("B00000012"));
}

// Each TEST_P above runs once for every engine that motores() returns, with NombreMotor supplying
// the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, Empresas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
