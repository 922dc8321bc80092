// The declarant queries of the AEAT writers, the declarant block of the tagged
// frames and the text helpers.

#include "common/declarante.h"
#include "common/entorno_comun.h"
#include "support/modelos_prueba.h"

namespace {

// Checks the declarant texts on two levels: on a Recordset built by hand and through queries on a
// test database. The plain tests pass a row through bloque() to RegistroDeclarante and compare the
// whole padded block, with c() building the expected columns. The parameterised tests start a
// program with arranca(), insert companies and addresses, and read them back by code or by NIF.
// Edition::establece changes state that lasts beyond the call, so the edition has to be set before
// a block is written.
class Declarante : public EntornoComun {};

// The block of a declarant row, from the recordset of the query.
QString bloque(const QString &nif, const QString &ape1, const QString &ape2, const QString &nom, int per,
               const QString &modelo)
{
    // The recordset is filled from literals, so the layout is tested without a query. Names, types
    // and row values are parallel lists: the four of each must stay in the same order, or a
    // surname lands in another column.
    Recordset rs;
    rs.abre({QStringLiteral("emp_cif"), QStringLiteral("dir_ape1"), QStringLiteral("dir_ape2"), QStringLiteral("dir_nom")},
            {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString},
            {{nif, ape1, ape2, nom}});
    // The T given here is not always what gets written: the 202 row expects a final P and the
    // invented model an M, so the descriptor can replace it.
    return ComunMod::RegistroDeclarante(rs, per, modelo, QStringLiteral("T"));
}

// Pads with blanks up to n and, because of the final true, also cuts longer text, so a column is
// exactly n wide: c("ANA", 20) is ANA and 17 blanks.
QString c(const QString &s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

TEST(BloqueDeclarante, NombrePorModeloYPersonaOEntidad)
{
    Edition::establece(Edition(2021));
    // The first character of the NIF is what makes the row a person (a digit) or an entity (B);
    // the same name is then laid out differently.
    const QString persona = QStringLiteral("12345678Z"), entidad = QStringLiteral("B12345678");
    struct Caso {
        const char *modelo;
        int per;
        bool esPersona;
        const char *ape2;
        QString esperado;
    };
    const QString nifP = persona, nifE = entidad;
    // The 303 for a person with both surnames gives the NIF, GARCIA LOPEZ ANA (16 characters) and
    // 64 blanks. The 111 splits the name as 60 + 20 and drops the second surname and the name for
    // an entity. The 130 keeps both for an entity, the 131 keeps the surnames only, and the 202
    // joins them all in the 60 columns.
    const Caso casos[] = {
        {"303", 2, true, "Lopez", nifP + c(QStringLiteral("GARCIA LOPEZ ANA"), 80)},
        // Without a second surname: the field formatter keeps one blank of the two.
        {"303", 2, true, "", nifP + c(QStringLiteral("GARCIA ANA"), 80)},
        {"303", 2, false, "Lopez", nifE + c(QStringLiteral("GARCIA"), 80)},
        {"111", 2, true, "Lopez", nifP + c(QStringLiteral("GARCIA LOPEZ"), 60) + c(QStringLiteral("ANA"), 20)},
        {"111", 2, false, "Lopez", nifE + c(QStringLiteral("GARCIA"), 60) + QString(20, QLatin1Char(' '))},
        {"130", 3, false, "Lopez", nifE + c(QStringLiteral("GARCIA LOPEZ"), 60) + c(QStringLiteral("ANA"), 20) + QStringLiteral("20213T")},
        {"131", 1, false, "Lopez", nifE + c(QStringLiteral("GARCIA LOPEZ"), 60) + QString(20, QLatin1Char(' ')) + QStringLiteral("20211T")},
        {"131", 1, true, "Lopez", nifP + c(QStringLiteral("GARCIA LOPEZ"), 60) + c(QStringLiteral("ANA"), 20) + QStringLiteral("20211T")},
        {"202", 2, true, "", nifP + c(QStringLiteral("GARCIA ANA"), 60) + QString(20, QLatin1Char(' ')) + QStringLiteral("20212P")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + (k.esPersona ? " persona" : " entidad"));
        // The blanks around Garcia and the small letters are deliberate input: the expected GARCIA
        // needs both trimming and capitals.
        const QString b = bloque(k.esPersona ? persona : entidad, QStringLiteral(" Garcia "), QString::fromLatin1(k.ape2),
                                 QStringLiteral("Ana"), k.per, QString::fromLatin1(k.modelo));
        EXPECT_EQ(b, k.esperado);
    }
    // 9 for the NIF + 80 for the name = 89. The 130 below has 9 + 60 + 20, then 4 for the year, 1
    // for the period and 1 for the letter = 95.
    EXPECT_EQ(bloque(persona, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), 1, QStringLiteral("303")).size(), 89);
    EXPECT_EQ(bloque(persona, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), 1, QStringLiteral("130")).size(), 95);
    // The 2020 edition writes the 303 like the 111.
    Edition::establece(Edition(2020));
    // Both layouts are 89 long, so the length cannot tell them apart; the place of ANA does, at
    // the start of the 20-character column here and right after LOPEZ in 2021.
    EXPECT_EQ(bloque(persona, QStringLiteral("Garcia"), QStringLiteral("Lopez"), QStringLiteral("Ana"), 2, QStringLiteral("303")),
              nifP + c(QStringLiteral("GARCIA LOPEZ"), 60) + c(QStringLiteral("ANA"), 20));
    // Set again because the next expected text ends in 20214M, which carries the year.
    Edition::establece(Edition(2021));
    // A model of its own lays the block out as its descriptor says; one unknown as the default.
    ModeloFiscal propio;
    propio.declarante.nombre = DeclaranteModelo::Nombre::Completo;
    propio.declarante.periodo = QLatin1Char('M');
    // The writer receives only a code, so the descriptor set above has to reach it through this
    // object's codigo().
    const ModeloInventado inventado(propio);
    EXPECT_EQ(bloque(entidad, QStringLiteral("Garcia"), QStringLiteral("Lopez"), QStringLiteral("Ana"), 4, inventado.codigo()),
              nifE + c(QStringLiteral("GARCIA LOPEZ ANA"), 60) + QString(20, QLatin1Char(' ')) + QStringLiteral("20214M"));
    EXPECT_EQ(bloque(entidad, QStringLiteral("Garcia"), QStringLiteral("Lopez"), QStringLiteral("Ana"), 4, CodigoSinModelo(1)),
              nifE + c(QStringLiteral("GARCIA"), 60) + QString(20, QLatin1Char(' ')));
    // A row that is not there is the writer's failure.
    Recordset vacio;
    vacio.abre({QStringLiteral("emp_cif")}, {QMetaType::QString}, {});
    // The recordset has a column but no rows. The check accepts an exception of whatever type.
    EXPECT_ANY_THROW(ComunMod::RegistroDeclarante(vacio, 1, QStringLiteral("303"), QStringLiteral("T")));
}

TEST(TextosDeclarante, PersonaEspaciosYPuntos)
{
    // K1 and " Z123" are far too short for a NIF and still count as a person: only the first
    // letter or digit matters, after leading blanks and in either case.
    for (const char *n : {"12345678Z", "X1234567L", "y1234567", " Z123", "K1", "L1", "M1"})
        EXPECT_TRUE(ComunMod::EsNifPersona(QString::fromLatin1(n))) << n;
    for (const char *n : {"B12345678", "", "A1"})
        EXPECT_FALSE(ComunMod::EsNifPersona(QString::fromLatin1(n))) << n;
    QString t = QStringLiteral("  Talleres   del  Norte ");
    EXPECT_EQ(ComunMod::QuitaEspacios(t), QStringLiteral("Talleres del Norte"));
    // The argument is changed as well as returned, and differently: t loses its outer blanks only,
    // while the returned text also has the inner runs reduced to one blank. This must be read
    // after the call.
    EXPECT_EQ(t, QStringLiteral("Talleres   del  Norte"));
    QString v;
    EXPECT_TRUE(ComunMod::QuitaEspacios(v).isEmpty());
}

TEST_P(Declarante, LasConsultasDanLasMismasColumnasEnCadaPrograma)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000005"), QStringLiteral(" TALLERES  "), QString(), QStringLiteral("NORTE"));
    // The company has no name of its own, so the expected TALLERES NORTE can only come from the
    // address with the same NIF; its missing second surname must not leave a double blank. Company
    // 6 is the opposite case, with a name and no address.
    empresa(5, QStringLiteral("C"), QStringLiteral("B00000005"), QString(),
            {{QStringLiteral("emp_chc"), QStringLiteral("CH5")}, {QStringLiteral("emp_niv_08"), 10}, {QStringLiteral("iban2"), QStringLiteral("ES12")}});
    empresa(6, QStringLiteral("C"), QStringLiteral("B00000006"), QStringLiteral("OTRA"));
    Recordset rs;
    QString nifTexto, nombre;
    ComunMod::NombreEmpresa(Valor(), rs, 5, nifTexto, nombre);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(nombre, QStringLiteral("TALLERES NORTE"));
    EXPECT_EQ(rs.campo(QStringLiteral("IbanAeat")).aTexto(), QStringLiteral("ES12"));
    EXPECT_EQ(rs.campo(QStringLiteral("emp_chc")).aTexto(), QStringLiteral("CH5"));
    const QStringList comunes{QStringLiteral("emp_cod"), QStringLiteral("emp_chc"), QStringLiteral("emp_cif"), QStringLiteral("emp_nom"),
                              QStringLiteral("emp_sig"), QStringLiteral("dir_ape1"), QStringLiteral("IbanAeat"), QStringLiteral("emp_dir"),
                              QStringLiteral("emp_cpos"), QStringLiteral("emp_ban"), QStringLiteral("emp_cta"), QStringLiteral("PerCon"),
                              QStringLiteral("TelCon"), QStringLiteral("Firmante"), QStringLiteral("Cargo")};
    for (const QString &col : comunes)
        EXPECT_TRUE(rs.tieneCampo(col)) << col.toStdString();
    EXPECT_TRUE(rs.tieneCampo(QStringLiteral("emp_mail")));
    ComunMod::AbreDatosEmpresa(Valor(QStringLiteral("B00000006")), rs, nifTexto, nombre);
    EXPECT_EQ(nombre, QStringLiteral("OTRA"));
    EXPECT_EQ(nifTexto, QStringLiteral("B00000006"));
    ComunMod::AbreDatosEmpresa(Valor(QStringLiteral("NOHAY")), rs, nifTexto, nombre);
    // nombre still held OTRA from the call before, so an empty text proves that an unknown NIF
    // clears it.
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(ComunMod::NivelEmpresa(5), 10);
    EXPECT_ANY_THROW(ComunMod::NivelEmpresa(99));
    // A co-owner.
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("EVA"));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("comuneros"),
            {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("com_emp"), 5}, {QStringLiteral("com_nif"), QStringLiteral("11111111H")},
             {QStringLiteral("com_cod"), 1}, {QStringLiteral("com_ndir"), 1}, {QStringLiteral("com_iban"), QStringLiteral("ES99")}});
    // Its 184 share is the year's: one of an earlier year does not count.
    for (int ejer : {2020, 2021})
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("partcomu"),
                {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 5}, {QStringLiteral("cod"), 1},
                 {QStringLiteral("ejer"), ejer}, {QStringLiteral("p184"), ejer == 2020 ? 40 : 0}});
    Sentencia s = ComunMod::SqlDatosComunero(5, QStringLiteral("11111111H"), 1, false);
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("emp_nom")).aTexto(), QStringLiteral("LOPEZ RUIZ EVA"));
    EXPECT_EQ(rs.campo(QStringLiteral("IbanAeat")).aTexto(), QStringLiteral("ES99"));
    for (const QString &col : comunes)
        EXPECT_TRUE(rs.tieneCampo(col)) << col.toStdString();
    s = ComunMod::SqlDatosComunero(5, QStringLiteral("11111111H"), 1, true);
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    // Only 2020 has a share of 40; 2021 has 0, so the restricted query finds nobody. The same
    // statement is opened again after the update and then gives one row.
    EXPECT_EQ(rs.RecordCount(), 0);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE partcomu SET p184 = 40 WHERE ejer = 2021"), {}, Mmain::Valores().ConnOrigen);
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    EXPECT_EQ(rs.RecordCount(), 1);

    // Kex: the subaccount codes have 8 digits without reading the database.
    arranca(QStringLiteral("O"));
    EXPECT_EQ(ComunMod::NivelEmpresa(99), 8);
}

TEST_P(Declarante, LaNominaPrefiereLaEmpresaPagadoraDel111)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    direccion(QStringLiteral("B00000030"), QStringLiteral("NOMINAS"));
    // Two companies share one NIF and neither is marked in emp111. They differ in empmat110, 1
    // against 2, which is why 031 comes first below.
    empresaNomina(30, QStringLiteral("G"), QStringLiteral("B00000030"), QString(),
                  {{QStringLiteral("emp111"), QStringLiteral("N")}, {QStringLiteral("empmat110"), QStringLiteral("1")}});
    empresaNomina(31, QStringLiteral("G"), QStringLiteral("B00000030"), QString(),
                  {{QStringLiteral("emp111"), QStringLiteral("N")}, {QStringLiteral("empmat110"), QStringLiteral("2")}});
    Recordset rs;
    QString nifTexto, nombre;
    // No payer of 111 with that NIF: read again without the restriction, the highest empmat110 first.
    ComunMod::AbreDatosEmpresa(Valor(QStringLiteral("B00000030")), rs, nifTexto, nombre);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("emp_cod")).aTexto(), QStringLiteral("031"));
    EXPECT_EQ(nombre, QStringLiteral("NOMINAS"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET emp111 = 'S' WHERE empcod = '030'"), db->conn(QStringLiteral("nomina21")));
    ComunMod::AbreDatosEmpresa(Valor(QStringLiteral("B00000030")), rs, nifTexto, nombre);
    // With 030 marked, the restricted read finds it and the second read is not needed, so 031
    // disappears although its empmat110 is higher.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("emp_cod")).aTexto(), QStringLiteral("030"));
    // By code, the company of that code.
    ComunMod::NombreEmpresa(Valor(), rs, 31, nifTexto, nombre);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("emp_cod")).aTexto(), QStringLiteral("031"));
}

// Repeats the database tests once per engine; the plain tests above run once.
INSTANTIATE_TEST_SUITE_P(Motores, Declarante, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
