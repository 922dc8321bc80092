#include "codelists/clsdirconkex.h"

#include "codelists/entorno_direcciones.h"
#include "data/qvarcom.h"
#include "support/guion.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// An entry control as the look-ups see it: text and Tag.
struct Caja {
    QObject o;
    explicit Caja(const QString &t = QString()) { o.setProperty("text", t); }
    QString texto() const { return o.property("text").toString(); }
    QString tag() const { return o.property("Tag").toString(); }
};

}

// ---------------------------------------------------------------------------
// Tax identifier

struct CasoNif {
    const char *texto;
    const char *pais;
    bool msg;
    int respuesta;        // 0: no question expected
    bool resultado;
    const char *despues;
};

class ValNCifTest : public ::testing::TestWithParam<CasoNif> {};

TEST_P(ValNCifTest, CompruebaYCompletaEnElControl)
{
    const CasoNif c = GetParam();
    Guion g;
    if (c.respuesta) g.responde(c.respuesta);
    Caja caja(QString::fromUtf8(c.texto));
    clsDirConKex d;
    EXPECT_EQ(d.ValNCif(&caja.o, QString::fromUtf8(c.pais), c.msg), c.resultado);
    EXPECT_EQ(caja.texto(), QString::fromUtf8(c.despues));
    EXPECT_EQ(g.mostrados().size(), c.respuesta ? 1 : 0) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValNCifTest,
    ::testing::Values(
        CasoNif{"12345678z", "", false, 0, true, "12345678Z"},
        CasoNif{"12.345.678", "ES", false, 0, true, "12345678Z"},
        CasoNif{"X1234567", "", false, 0, true, "X1234567L"},
        CasoNif{"Y1234567", "", false, 0, true, "Y1234567X"},
        CasoNif{"Z1234567", "", false, 0, true, "Z1234567R"},
        CasoNif{"123456789", "", false, 0, true, "123456789"},
        CasoNif{"12345678z", "", true, 0, true, "12345678z"},
        CasoNif{"12345678A", "", true, 7, false, "12345678A"},
        CasoNif{"12345678A", "", true, 6, true, "12345678Z"},
        CasoNif{"CONTADO", "", false, 0, true, "CONTADO"},
        CasoNif{"CONTADO PEREZ", "", false, 0, false, "CONTADO PEREZ"},
        CasoNif{"RETENCION", "", false, 0, true, "RETENCION"},
        CasoNif{"RETENCIONES", "", false, 0, false, "RETENCIONES"},
        CasoNif{"cualquier cosa", "FR", false, 0, true, "cualquier cosa"},
        CasoNif{"B12345674", "", false, 0, true, "B12345674"},
        CasoNif{"B1234567D", "", false, 0, true, "B1234567D"},
        CasoNif{"B12345675", "", false, 7, false, "B12345675"},
        CasoNif{"B12345675", "", false, 6, true, "B12345675"},
        CasoNif{"ABCD1234", "", false, 0, false, "ABCD1234"},
        CasoNif{"B", "", false, 6, true, "B"}));

TEST(ValNCif, PreguntasConSusTextos)
{
    Guion g;
    g.responde(7).responde(7);
    clsDirConKex d;
    Caja a(QStringLiteral("12345678A")), b(QStringLiteral("B12345675"));
    d.ValNCif(&a.o, QString(), true);
    d.ValNCif(&b.o, QString());
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_EQ(g.mostrados().at(0).texto, QStringLiteral("Nif Erróneo. ¿Desea Calcular la letra ? "));
    EXPECT_EQ(g.mostrados().at(0).codigo, 36);
    EXPECT_EQ(g.mostrados().at(1).texto, QStringLiteral("El Cif introducido no es válido. ¿ Desea Continuar ?"));
}

TEST(Cal_Ipf, ClasificaPorLaForma)
{
    const QList<QPair<QString, QString>> casos = {
        {"12345678Z", "1"}, {"12345678", "2"}, {"", "2"}, {"X1234567L", "6"}, {"B12345674", "9"},
        {"CONTADO", "9"}, {"x1234567l", "9"}, {"Regulariz", "9"}, {"ABCD", "2"}};
    for (const auto &c : casos) {
        QString t = c.first;
        EXPECT_EQ(clsDirConKex::Cal_Ipf(t), c.second) << c.first.toStdString();
    }
    QString conBlancos = QStringLiteral("  12345678Z ");
    EXPECT_EQ(clsDirConKex::Cal_Ipf(conBlancos), QStringLiteral("1"));
    EXPECT_EQ(conBlancos, QStringLiteral("12345678Z"));
}

// ---------------------------------------------------------------------------
// Derived fields

TEST(DirConDerivados, SiglasEnAmbosSentidos)
{
    clsDirConKex d;
    d.Sig = QStringLiteral("MN");
    d.PonSigla();
    EXPECT_EQ(d.Sigla, QStringLiteral("CALLE"));
    d.Sig = QStringLiteral("MZ");
    d.PonSigla();
    EXPECT_EQ(d.Sigla, QStringLiteral("CALLE"));
    d.Sig = QStringLiteral("QQ");
    d.Sigla = QStringLiteral("AVDA");
    d.PonSigla();
    EXPECT_EQ(d.Sigla, QStringLiteral("AVDA"));
    d.PonSig();
    EXPECT_EQ(d.Sig, QStringLiteral("AV"));
    d.Sigla = QStringLiteral("CALLE");
    d.PonSig();
    EXPECT_EQ(d.Sig, QStringLiteral("CL"));
    d.Sigla = QStringLiteral("NADA");
    d.PonSig();
    EXPECT_EQ(d.Sig, QStringLiteral("CL"));
}

TEST(DirConDerivados, NombreAbreviadoYPersonaFisica)
{
    Guion g;
    clsDirConKex d;
    d.Ape1 = QStringLiteral(" PRIMERO");
    d.Ape2 = QStringLiteral("SEGUNDO");
    d.Nombre = QStringLiteral("NOMBRE");
    d.PonNabre();
    EXPECT_EQ(d.Nabre, QStringLiteral("PRSEN"));
    d.Nie = QStringLiteral("9");
    d.PonNabre();
    EXPECT_EQ(d.Nabre, QString());

    d.Pais = QStringLiteral("ES");
    d.TipNif = QStringLiteral("2");
    d.CalculaPF(true);
    EXPECT_EQ(d.PF, QStringLiteral("N"));
    d.Nie = QStringLiteral("1");
    d.CalculaPF(true);
    EXPECT_EQ(d.PF, QStringLiteral("S"));
    // Foreign country with PF set: nothing changes, no message.
    d.Pais = QStringLiteral("FR");
    d.CalculaPF(true);
    EXPECT_EQ(d.PF, QStringLiteral("S"));
    EXPECT_TRUE(g.mostrados().isEmpty());
    // Foreign, no PF: from the identification type, with the warning.
    d.PF.clear();
    d.TipNif = QStringLiteral("5");
    d.CalculaPF(true);
    EXPECT_EQ(d.PF, QStringLiteral("N"));
    EXPECT_TRUE(g.contiene(QStringLiteral("Revise la coherencia de los apellidos y nombre o la Razón Social.")));
}

TEST(DirConDerivados, DescomponeElNombreCompleto)
{
    clsDirConKex d;
    d.NIF = QStringLiteral("12345678Z");
    d.Ape1 = QStringLiteral("PRIMERO");
    d.Ape2 = QStringLiteral("SEGUNDO");
    d.Nombre = QStringLiteral("NOMBRE COMPUESTO");
    d.DescomponMeNombre();
    EXPECT_EQ(d.TmpApe1, QStringLiteral("PRIMERO"));
    EXPECT_EQ(d.TmpApe2, QStringLiteral("SEGUNDO"));
    EXPECT_EQ(d.TmpNombre, QStringLiteral("NOMBRE COMPUESTO"));

    d.Ape1 = QStringLiteral("PRIMERO SEGUNDO, NOMBRE");
    d.Ape2.clear();
    d.Nombre.clear();
    d.DescomponMeNombre();
    EXPECT_EQ(d.TmpApe1, QStringLiteral("PRIMERO"));
    EXPECT_EQ(d.TmpApe2, QStringLiteral("SEGUNDO"));
    EXPECT_EQ(d.TmpNombre, QStringLiteral("NOMBRE"));

    d.NIF = QStringLiteral("B12345674");
    d.Ape1 = QStringLiteral("TALLERES");
    d.Ape2 = QStringLiteral("S.L.");
    d.DescomponMeNombre();
    EXPECT_EQ(d.TmpApe1, QStringLiteral("TALLERES S L "));
    EXPECT_EQ(d.TmpApe2, QString());
    EXPECT_EQ(d.NombreCompleto, QStringLiteral("TALLERES S L   "));
}

// ---------------------------------------------------------------------------
// Database

class DirConBd : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { e = std::make_unique<EntornoDirecciones>(GetParam()); }
    void TearDown() override { e.reset(); }
    std::unique_ptr<EntornoDirecciones> e;
    using E = EntornoDirecciones;
};

TEST_P(DirConBd, GrabaYCargaUnaDireccion)
{
    Guion g;
    clsDirConKex d;
    d.NIF = QStringLiteral("12345678Z");
    d.Ndir = 0;
    d.Ape1 = QStringLiteral("O'NEIL, JR");
    d.Ape2 = QStringLiteral("LÓPEZ");
    d.Nombre = QStringLiteral("ANA MARÍA");
    d.Sig = QStringLiteral("AV");
    d.Calle = QStringLiteral("DEL PUERTO");
    d.Numero = QStringLiteral("12");
    d.Piso = QStringLiteral("3ºA");
    d.CPostal = QStringLiteral("28001");
    d.Poblacion = QStringLiteral("MADRID");
    d.Provincia = QStringLiteral("MADRID");
    d.NDirRep = -1;
    d.FecNac = QDate(1980, 5, 17);
    d.Grabar();
    EXPECT_FALSE(d.Anadir);

    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon WHERE dir_nif = '12345678Z'")), 1);
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_ape1 FROM dircon")), QStringLiteral("ONEIL JR"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_pis FROM dircon")), QStringLiteral("3º"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_m347 || '/' || revision || '/' || dir_baja || '/' || dir_prin FROM dircon")),
              QStringLiteral("S//N/S"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_pais || dir_paisn || dir_nacion || dir_tipnif || dir_tiponum FROM dircon")),
              QStringLiteral("ES7247241NUM"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_ndirrep FROM dircon")), QStringLiteral("0"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_sigla || dir_nabre || dir_nie || dir_pf FROM dircon")),
              QStringLiteral("AVDAOLÓA1S"));
    // The postal code is taught to the family catalog.
    EXPECT_EQ(E::valor(QStringLiteral("SELECT cp_mun FROM cpostal WHERE cp_cod = '28001'"), Mmain::Valores().ConnQvinto),
              QStringLiteral("MADRID"));

    clsDirConKex c;
    EXPECT_EQ(c.Cargar(QStringLiteral("12345678Z")), 0);
    EXPECT_FALSE(c.Anadir);
    EXPECT_EQ(c.Ndir, 0);
    EXPECT_EQ(c.Ape1, QStringLiteral("ONEIL JR"));
    EXPECT_EQ(c.Nombre, QStringLiteral("ANA MARÍA"));
    EXPECT_EQ(c.FecNac, QDate(1980, 5, 17));
    EXPECT_TRUE(QvaRCom::EsFechaCero(c.FinFRep));
    EXPECT_TRUE(c.Principal);
    EXPECT_EQ(c.domicilio, QStringLiteral("AV DEL PUERTO 12 3º"));
    EXPECT_EQ(c.Nie, QStringLiteral("1"));

    // A second save updates the same row; a code with a letter leaves cpostal alone.
    c.Calle = QStringLiteral("NUEVA");
    c.CPostal = QStringLiteral("2800A");
    c.Poblacion = QStringLiteral("OTRA");
    c.Grabar();
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon")), 1);
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_dom FROM dircon")), QStringLiteral("NUEVA"));
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM cpostal"), Mmain::Valores().ConnQvinto), 1);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(DirConBd, TextosConPorcentajesSeGuardanTalCual)
{
    // Texts holding "%1", "%2"... are data, not place markers of the statement.
    clsDirConKex d;
    d.NIF = QStringLiteral("12345678Z");
    d.Ndir = 3;
    d.Calle = QStringLiteral("LOCAL %1");
    d.DatComple = QStringLiteral("50%2 DTO");
    d.Grabar();
    d.Calle = QStringLiteral("NAVE %1 %3");
    d.Web = QStringLiteral("a%2b");
    d.Grabar();
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon")), 1);
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_dom || '|' || dir_datcomple || '|' || dir_web || '|' || dir_ndir FROM dircon")),
              QStringLiteral("NAVE %1 %3|50%2 DTO|a%2b|3"));

    clsDirConKex c;
    int n = 3;
    ASSERT_EQ(c.Cargar(QStringLiteral("12345678Z"), n), 0);
    EXPECT_EQ(c.Calle, QStringLiteral("NAVE %1 %3"));
    c.DardeBaja();
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_baja FROM dircon")), QStringLiteral("S"));
}

// Hostile texts in every kind of field: stored as typed (cleaned fields without
// commas and apostrophes), cut on whole characters so an emoji at the cut is
// never split, on both engines.
TEST_P(DirConBd, TextosHostilesSeGuardanYCarganEnteros)
{
    Guion g;
    const QString emoji = QStringLiteral("\U0001F600");
    struct Caso { QString calle, esperadaCalle, web, esperadaWeb; };
    const Caso casos[] = {
        // 49 letters and an emoji: 50 characters, the emoji whole.
        {QString(49, QLatin1Char('a')) + emoji + QStringLiteral("zz"), QString(49, QLatin1Char('a')) + emoji,
         QString(49, QLatin1Char('w')) + emoji + emoji, QString(49, QLatin1Char('w')) + emoji},
        {emoji.repeated(60), emoji.repeated(50), emoji.repeated(51), emoji.repeated(50)},
        {QStringLiteral("x'); DROP TABLE dircon; --"), QStringLiteral("x); DROP TABLE dircon; --"),
         QStringLiteral("a' OR '1'='1"), QStringLiteral("a' OR '1'='1")},
        {QStringLiteral("%1 %2 \\ \" ;"), QStringLiteral("%1 %2 \\ \" ;"), QStringLiteral("50%_off\\"),
         QStringLiteral("50%_off\\")},
        {QStringLiteral("北京市朝阳区, 3"), QStringLiteral("北京市朝阳区 3"), QStringLiteral("ñandú"), QStringLiteral("ñandú")},
        {QString(10000, QLatin1Char('c')), QString(50, QLatin1Char('c')), QString(QChar(0xD83D)) + QStringLiteral("x"),
         QString(QChar(QChar::ReplacementCharacter)) + QStringLiteral("x")},   // half an emoji typed alone
    };
    int n = 0;
    for (const Caso &c : casos) {
        clsDirConKex d;
        d.NIF = QStringLiteral("12345678Z");
        d.Ndir = n;
        d.Calle = c.calle;
        d.Web = c.web;
        d.Ape1 = c.calle;
        d.Grabar();
        clsDirConKex l;
        int ndir = n;
        ASSERT_EQ(l.Cargar(QStringLiteral("12345678Z"), ndir), 0) << n;
        EXPECT_EQ(l.Calle, c.esperadaCalle) << n;
        EXPECT_EQ(l.Ape1, c.esperadaCalle) << n;
        EXPECT_EQ(l.Web, c.esperadaWeb) << n;
        // Saved again (an update) it stays the same.
        l.Grabar();
        clsDirConKex r;
        ndir = n;
        ASSERT_EQ(r.Cargar(QStringLiteral("12345678Z"), ndir), 0) << n;
        EXPECT_EQ(r.Calle, c.esperadaCalle) << n;
        ++n;
    }
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon")), n);
    EXPECT_EQ(g.errores(), 0);
}

TEST_P(DirConBd, EntidadYNieNueve)
{
    clsDirConKex d;
    d.NIF = QStringLiteral("B12345674");
    d.Ndir = 1;
    d.Ape1 = QStringLiteral("TALLERES");
    d.Ape2 = QStringLiteral("UNO");
    d.Nombre = QStringLiteral("DOS");
    d.Grabar();
    // The surname test runs before the type is derived: the names stay.
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_ape2 || '/' || dir_nom || '/' || dir_nabre || '/' || dir_nie || '/' || dir_pf FROM dircon")),
              QStringLiteral("UNO/DOS//9/N"));
    d.Grabar();
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_ape2 || '/' || dir_nom FROM dircon")), QStringLiteral("/"));
}

TEST_P(DirConBd, CargarSinDireccionesUnaVariasYOcultas)
{
    Guion g;
    clsDirConKex d;
    EXPECT_EQ(d.Cargar(QStringLiteral("11111111H")), 1);
    EXPECT_TRUE(d.Anadir);
    EXPECT_TRUE(d.Principal);
    EXPECT_EQ(d.NIF, QString());

    E::direccion(QStringLiteral("22222222J"), 1, QStringLiteral("UNO"), true);
    E::direccion(QStringLiteral("22222222J"), 2, QStringLiteral("DOS"));
    E::direccion(QStringLiteral("22222222J"), 3, QStringLiteral("TRES"), false, true);
    int pedidas = 0;
    QString respuesta = QStringLiteral("2");
    VentanaDirecciones::Instala([&](const PeticionDirecciones &p) {
        ++pedidas;
        EXPECT_EQ(p.NIF, QStringLiteral("22222222J"));
        EXPECT_FALSE(p.Todas);
        return ResultadoDirecciones{respuesta, false};
    });
    int n = -1;
    EXPECT_EQ(d.Cargar(QStringLiteral("22222222J"), n), 0);
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(d.Calle, QStringLiteral("DOS"));
    EXPECT_FALSE(d.Principal);

    respuesta.clear();
    n = -1;
    EXPECT_EQ(d.Cargar(QStringLiteral("22222222J"), n), 2);
    EXPECT_TRUE(d.Anadir);

    // A number given loads that address without the window.
    n = 3;
    g.responde(6);
    EXPECT_EQ(d.Cargar(QStringLiteral("22222222J"), n), 0);
    EXPECT_EQ(pedidas, 2);
    EXPECT_EQ(d.Calle, QStringLiteral("TRES"));
    EXPECT_EQ(g.textos().value(0), QStringLiteral("La dirección del NIF: 22222222J esta oculta.\r\n¿Desea mostrarla nuevamente?"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_baja FROM dircon WHERE dir_ndir = 3")), QStringLiteral("N"));
    n = 7;
    EXPECT_EQ(d.Cargar(QStringLiteral("22222222J"), n), 1);
}

TEST_P(DirConBd, OcultaSolaPideMostrarlaONuevaDireccion)
{
    Guion g;
    E::direccion(QStringLiteral("33333333P"), 4, QStringLiteral("VIEJA"), true, true);
    g.responde(7);
    clsDirConKex d;
    EXPECT_EQ(d.Cargar(QStringLiteral("33333333P")), 0);
    EXPECT_TRUE(d.Anadir);
    EXPECT_EQ(d.Ndir, 5);
    EXPECT_EQ(d.Ape1, QStringLiteral("GARCIA"));
    EXPECT_EQ(d.Calle, QString());
    d.Calle = QStringLiteral("NUEVA");
    d.Grabar();
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon WHERE dir_nif = '33333333P'")), 2);

    // The hidden address shown again is the one that was loaded.
    E::sql(QStringLiteral("UPDATE dircon SET dir_baja = 'S'"));
    g.responde(6);
    clsDirConKex c;
    int n = -1;
    EXPECT_EQ(c.Cargar(QStringLiteral("33333333P"), n), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_baja FROM dircon WHERE dir_ndir = 4")), QStringLiteral("N"));
}

TEST_P(DirConBd, OcultarNoBorrarYPrincipal)
{
    E::direccion(QStringLiteral("44444444A"), 1, QStringLiteral("UNO"), true);
    clsDirConKex d;
    ASSERT_EQ(d.Cargar(QStringLiteral("44444444A")), 0);
    d.Eliminar(d.NIF);
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon")), 1);
    d.DardeBaja();
    EXPECT_FALSE(d.Baja);
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_baja FROM dircon")), QStringLiteral("S"));
    EXPECT_EQ(d.DameNumDir(d.NIF), QStringLiteral("2"));
    EXPECT_EQ(d.DameNumDir(QStringLiteral("NADIE")), QStringLiteral("1"));

    // Another principal address of the NIF keeps its mark.
    clsDirConKex n;
    n.NIF = d.NIF;
    n.Ndir = 2;
    n.Principal = true;
    n.Grabar();
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon WHERE dir_prin = 'S'")), 2);
    EXPECT_TRUE(n.ExisteDireccion(d.NIF, 1));
    EXPECT_FALSE(n.ExisteDireccion(d.NIF, 1, QStringLiteral("ES")));
    EXPECT_TRUE(n.ExisteDireccion(d.NIF, 2, QStringLiteral("ES")));
    EXPECT_FALSE(n.ExisteDireccion(d.NIF));
}

TEST_P(DirConBd, DireccionDeTraspaso)
{
    clsDirConKex d;
    d.NIF = QStringLiteral("55555555K");
    d.MirarDireccionTraspaso();
    EXPECT_EQ(d.Ndir, 0);
    EXPECT_TRUE(d.Principal);
    EXPECT_TRUE(d.Anadir);

    E::direccion(d.NIF, 1, QStringLiteral("MAYOR"), true, false, QStringLiteral("7"));
    E::direccion(d.NIF, 3, QStringLiteral("SOL"), false, false, QStringLiteral("0012"));
    clsDirConKex t;
    t.NIF = d.NIF;
    t.Calle = QStringLiteral("SOL");
    t.Numero = QStringLiteral("12");
    t.MirarDireccionTraspaso();
    EXPECT_EQ(t.Ndir, 4);   // "0012" and "12" differ in their last four characters
    t.Numero = QStringLiteral("0012");
    t.MirarDireccionTraspaso();
    EXPECT_FALSE(t.Anadir);
    EXPECT_EQ(t.Ndir, 3);
    clsDirConKex v;
    v.NIF = d.NIF;
    v.Calle = QStringLiteral("MAYOR");
    v.MirarDireccionTraspaso();
    EXPECT_EQ(v.Numero, QStringLiteral("7"));   // completed from the first row
    EXPECT_EQ(v.Ndir, 1);
}

TEST_P(DirConBd, ProvinciasMunicipiosYPaises)
{
    const QString comun = Mmain::Valores().ConnComun, qv = Mmain::Valores().ConnQvinto;
    E::sql(QStringLiteral("INSERT INTO provincias (cod, des) VALUES (8, 'BARCELONA'), (28, 'MADRID')"), comun);
    E::sql(QStringLiteral("INSERT INTO pais (codigo, clave) VALUES ('250', 'FR'), ('999', NULL)"), comun);
    E::sql(QStringLiteral("INSERT INTO municipios (mun_cod, mun_clave, mun_traf, mun_des) VALUES "
                          "(8, 19, 'T19', 'BARCELONA'), (8, 101, 'T101', 'L''HOSPITALET'), (28, 79, 'T79', 'MADRID')"),
           qv);
    clsDirConKex d;
    Caja p(QStringLiteral("08"));
    EXPECT_EQ(d.Bus_Provincia(&p.o), QStringLiteral("08"));
    EXPECT_EQ(p.tag(), QStringLiteral("BARCELONA"));
    Caja sin(QStringLiteral("77"));
    EXPECT_EQ(d.Bus_Provincia(&sin.o), QString());
    EXPECT_EQ(sin.tag(), QString());

    // "0" opens the pick list; leaving "-1" means no choice.
    QString consulta;
    Elegir::Instala([&](const PeticionElegir &r) {
        consulta = r.sSql;
        EXPECT_EQ(r.Cabecera, QStringLiteral("Selección de Provincia"));
        Elegir::PonTextoControl(r.cControl, QStringLiteral("-1"));
        return ResultadoElegir{};
    });
    Caja cero(QStringLiteral("0"));
    EXPECT_EQ(d.Bus_Provincia(&cero.o), QString());
    EXPECT_EQ(cero.texto(), QString());
    EXPECT_TRUE(consulta.contains(QStringLiteral("Provincia")));

    // Municipalities: the pick list runs the query; the test takes the first row.
    QStringList listados;
    Elegir::Instala([&](const PeticionElegir &r) {
        Recordset rs;
        ModSQL::AbreRs(rs, r.sSql, r.sParametros, r.CString);
        listados.clear();
        for (; !rs.Eof(); rs.MoveNext()) listados << rs.campo(0).aTexto() + QLatin1Char(' ') + rs.campo(1).aTexto();
        rs.MoveFirst();
        Elegir::PonTextoControl(r.cControl, rs.Eof() ? QString() : rs.campo(0).aTexto());
        return ResultadoElegir{};
    });
    QString cpro = QStringLiteral("08");
    Caja m(QStringLiteral("L'H"));
    EXPECT_EQ(d.Bus_Municipio(cpro, &m.o, 0, QString()), QStringLiteral("08101"));
    EXPECT_EQ(cpro, QStringLiteral("8"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("08101 L'HOSPITALET")});
    EXPECT_EQ(m.tag(), QStringLiteral("L'HOSPITALET"));
    // A province text that is not a number is province 0: every province, by code.
    QString todo = QStringLiteral("X");
    Caja m2(QStringLiteral("28"));
    EXPECT_EQ(d.Bus_Municipio(todo, &m2.o, 0, QString()), QStringLiteral("28079"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("28079 MADRID")});
    EXPECT_EQ(todo, QStringLiteral("28000"));
    cpro = QStringLiteral("0");
    EXPECT_EQ(d.Bus_Municipio(cpro, &m2.o, 0, QString()), QString());
    QString vacia;
    EXPECT_EQ(d.Bus_Municipio(vacia, &m2.o, 0, QString()), QString());
    // Quotes and SQL words typed in the box are searched for as text.
    cpro = QStringLiteral("8");
    Caja raro(QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(d.Bus_Municipio(cpro, &raro.o, 0, QString()), QString());
    EXPECT_TRUE(listados.isEmpty());

    EXPECT_EQ(d.CargaMunicipio(QStringLiteral("28079")), QStringLiteral("MADRID"));
    EXPECT_EQ(d.CargaMunicipio(QStringLiteral("2807")), QString());
    EXPECT_EQ(d.Bus_CodMun(QStringLiteral("08"), QStringLiteral("BARCELONA")), QStringLiteral("19"));
    EXPECT_EQ(d.Bus_CodMun(QStringLiteral("08"), QStringLiteral("BARCELONA"), true), QStringLiteral("T19"));
    QString nombre = QStringLiteral("L'HOSPITALET");
    EXPECT_EQ(d.DameCodMunicipio(nombre), QString());   // the apostrophe goes, and no row has that name
    EXPECT_EQ(nombre, QStringLiteral("LHOSPITALET"));
    nombre = QStringLiteral("MADRID");
    EXPECT_EQ(d.DameCodMunicipio(nombre), QStringLiteral("2879"));

    EXPECT_EQ(d.DameClavePais(QStringLiteral("724")), QStringLiteral("ES"));
    EXPECT_EQ(d.DameClavePais(QStringLiteral("250")), QStringLiteral("FR"));
    EXPECT_EQ(d.DameClavePais(QStringLiteral("999")), QStringLiteral("ES"));
    EXPECT_EQ(d.DameClavePais(QStringLiteral("111")), QStringLiteral("ES"));
    EXPECT_EQ(d.DameCodigoPais(QStringLiteral("ES")), QStringLiteral("724"));
    EXPECT_EQ(d.DameCodigoPais(QStringLiteral("FR")), QStringLiteral("250"));
    EXPECT_EQ(d.DameCodigoPais(QStringLiteral("ZZ")), QStringLiteral("724"));

    d.CPostal = QStringLiteral("08019");
    EXPECT_FALSE(d.ComprobarCodigo());
    E::sql(QStringLiteral("INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES ('08019', 'BARCELONA', NULL)"), qv);
    EXPECT_TRUE(d.ComprobarCodigo());
    EXPECT_EQ(d.Poblacion, QStringLiteral("BARCELONA"));
    EXPECT_EQ(d.Provincia, QString());
}

TEST_P(DirConBd, MunicipiosDeEmpresas)
{
    const QString qv = Mmain::Valores().ConnQvinto;
    E::sql(QStringLiteral("INSERT INTO empresas.municipios (mun_cod, mun_clave, mun_clave2, mun_des) VALUES "
                          "(28, '079', 'A1', 'MADRID'), (28, '005', 'A2', 'ALCALA'), (8, '079', 'B1', 'OTRO')"),
           qv);
    QStringList listados;
    Elegir::Instala([&](const PeticionElegir &r) {
        Recordset rs;
        ModSQL::AbreRs(rs, r.sSql, r.sParametros, r.CString);
        listados.clear();
        for (; !rs.Eof(); rs.MoveNext()) listados << rs.campo(2).aTexto();
        rs.MoveFirst();
        Elegir::PonTextoControl(r.cControl, rs.Eof() ? QString() : rs.campo(0).aTexto());
        return ResultadoElegir{};
    });
    clsDirConKex d;
    QString cpro = QStringLiteral("28");
    Caja m(QStringLiteral("079"));
    EXPECT_EQ(d.Bus_Municipio(cpro, &m.o, 6, QString()), QStringLiteral("079"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("MADRID")});
    EXPECT_EQ(m.tag(), QStringLiteral("MADRID"));
    Caja n(QStringLiteral("alc"));
    EXPECT_EQ(d.Bus_Municipio(cpro, &n.o, 7, QString()), QStringLiteral("005"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("ALCALA")});
    EXPECT_EQ(d.CargaMunicipioFac(QStringLiteral("08"), QStringLiteral("079")), QStringLiteral("OTRO"));
    EXPECT_EQ(d.CargaMunicipioFac(QStringLiteral("08"), QStringLiteral("000")), QString());
}

INSTANTIATE_TEST_SUITE_P(Motores, DirConBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
