/*
 * Checks the helpers that fill subkey lists, tell an entity by the first letter of its code,
 * format an epigraph, and read or repair rows of the zavoruzadi catalogue. The first two tests
 * need no database. The others run once per engine, each run building an EntornoPuente, inserting
 * rows, calling the helper and comparing the result.
 */
#include "bridge/rutinas_hermanos.h"
#include "entorno_puente.h"

namespace {

using namespace ModComConKexRen;

// A list control as the windows have them.
struct Lista {
    // Starts with an item so that a fill which did not clear the list first would leave 8 items
    // instead of 7.
    QStringList items{"viejo"};
    void Clear() { items.clear(); }
    void AddItem(const QString &t) { items << t; }
};

TEST(RutinasHermanos, SubclavesDeCadaClave)
{
    Lista l;
    CargaSubclaves(l, "C", "D");
    // Filled for "D" but compared with "B": under "C" both give the same 7 subkeys.
    EXPECT_EQ(l.items, Subclaves("C", "B"));
    EXPECT_EQ(l.items.size(), 7);
    EXPECT_EQ(l.items.first(), QStringLiteral("01 - Intereses de obligaciones,bonos,certificados de depósito u otros títulos privados"));
    const QList<QPair<QPair<const char *, const char *>, int>> cuantas{
        {{"C", "A"}, 8}, {{"C", "C"}, 14}, {{"C", "E"}, 0}, {{"B", ""}, 0}, {{"A", ""}, 2}, {{"F", ""}, 2}, {{"H", ""}, 4},
        {{"L", ""}, 5}, {{"E", ""}, 4}, {{"G", ""}, 3}, {{"K", ""}, 3}, {{"I", ""}, 2}};
    for (const auto &c : cuantas)
        EXPECT_EQ(Subclaves(c.first.first, c.first.second).size(), c.second) << c.first.first << c.first.second;
    // The list still holds 7 items here, so a key without subkeys has to empty it.
    CargaSubclaves(l, "B", "");
    EXPECT_TRUE(l.items.isEmpty());
    EXPECT_EQ(Subclaves("L", "").value(3).left(5), QStringLiteral("24 - "));
    EXPECT_EQ(Subclaves("C", "C").last(),
              QStringLiteral("14 - Otr. Rdtos Cap. Mobiliario o rentas no contemplados anterior. no contribuyentes IRPF"));
}

TEST(RutinasHermanos, EntidadEnAtribucionYEpigrafe)
{
    // The empty string counts as an entity too, and "V1" shows that the length does not matter;
    // the lower-case "e" below does not match.
    for (const char *s : {"E12345678", "J12345678", "", "V1", "U1"})
        EXPECT_TRUE(EsEntidadAtribucion(QLatin1String(s))) << s;
    for (const char *s : {"B12345678", "12345678Z", "e12345678"})
        EXPECT_FALSE(EsEntidadAtribucion(QLatin1String(s))) << s;
    // A point stands after the third digit only if a fourth follows: "86112" gives "861.1", losing
    // its fifth digit, and "8.6" gives "86".
    const QList<QPair<const char *, const char *>> epigrafes{
        {"8611", "861.1"}, {"861.1", "861.1"}, {"86112", "861.1"}, {"861", "861"}, {" 861 ", "861"}, {"8.6", "86"}, {"", ""}};
    for (const auto &p : epigrafes)
        EXPECT_EQ(FormateaEpigrafe(QLatin1String(p.first)), QLatin1String(p.second)) << p.first;
}

class RutinasHermanosBd : public ::testing::TestWithParam<Motor> {};

TEST_P(RutinasHermanosBd, DireccionPrincipalDeCadaNif)
{
    EntornoPuente e(GetParam());
    const QString zav = e.cat("zavoruzadi");
    struct D { const char *nif; int ndir; QVariant prin; };
    // A1 has no "S", so its lowest number, 3, becomes the main address; B2 keeps the one it has at
    // 2. The quote in C'3 would break a statement that joined it in unescaped.
    for (const D &d : {D{"A1", 3, nulo()}, D{"A1", 5, "N"}, D{"B2", 1, "N"}, D{"B2", 2, "S"}, D{"C'3", 7, nulo()}})
        e.inserta(zav, "dircon", {{"dir_nif", d.nif}, {"dir_ndir", d.ndir}, {"dir_prin", d.prin}});
    ModComConKexRen::RevisaDireccionPrincipal();
    EXPECT_EQ(e.filas(zav, "SELECT dir_nif, dir_ndir, dir_prin FROM dircon ORDER BY dir_nif, dir_ndir"),
              (QList<QStringList>{{"A1", "3", "S"}, {"A1", "5", "N"}, {"B2", "1", "N"}, {"B2", "2", "S"}, {"C'3", "7", "S"}}));
    EXPECT_EQ(e.guion.progresos, (QStringList{"Actualizando dirección principal.", ""}));
}

TEST_P(RutinasHermanosBd, ConfiguracionDeUnaEmpresa)
{
    EntornoPuente e(GetParam());
    const QString zav = e.cat("zavoruzadi");
    // Flags stored as null or as an empty string must both read as "N", while the null account
    // reads as empty text.
    e.inserta(zav, "configuracion", {{"apli", "C"}, {"tipo", "G"}, {"emp", 5}, {"operacion", "S"}, {"ctagto", "6290"},
                                     {"ctasup", nulo()}, {"ifaccuo", ""}, {"pdes", nulo()}, {"pedtipofac", "S"},
                                     {"pedclregesp", ""}, {"codincr", nulo()}, {"pedcod", "S"}});
    DatosConfiguracion d;
    LeeConfiguracion(5, d, true);
    EXPECT_EQ(d.Operacion, QStringLiteral("S"));
    EXPECT_EQ(d.CtaGto, QStringLiteral("6290"));
    EXPECT_EQ(d.CtaSup, QString());
    for (const QString &v : {d.IFacCuo, d.PDes, d.pedClRegEsp, d.CodIncr, d.Marca2, d.Marca8, d.Marca21})
        EXPECT_EQ(v, QStringLiteral("N"));
    EXPECT_EQ(d.pedTipoFac, QStringLiteral("S"));
    EXPECT_EQ(d.PedCod, QStringLiteral("S"));
    EXPECT_TRUE(d.Campo9.isEmpty() && d.Campo19.isEmpty() && d.Campo20.isEmpty());

    // No row of the asked kind: "N" everywhere, no accounts.
    DatosConfiguracion otra;
    LeeConfiguracion(5, otra, false);
    for (const QString &v : {otra.Operacion, otra.Marca3, otra.IFacCuo, otra.PDes, otra.pedTipoFac, otra.CodIncr, otra.PedCod})
        EXPECT_EQ(v, QStringLiteral("N"));
    EXPECT_TRUE(otra.CtaGto.isEmpty() && otra.CtaSup.isEmpty());
    EXPECT_EQ(e.guion.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, RutinasHermanosBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
