// The 190 perceptor line: insert and update with their cuts, accumulation,
// the look-up of a line to accumulate into, revision mark, the address directory.

#include "common/entorno_comun.h"
#include "models/m303/editor_prueba.h"
#include "data/recordset.h"
#include "models/m190/cls190.h"

namespace {

// Saves 190 lines through Cls190 and reads the tables back with plain SQL, so that what is checked
// is the stored row and not the object. linea() prepares a record in memory, GrabarMod() inserts
// or updates it according to Anadir, and dato() and importe() fetch single values.
// GrabarMod(false) takes the values from the record, while GrabarMod(true) takes them from the
// form in Formulario, here an EditorPrueba holding texts and numbers by box name. The suite is
// repeated for the engines that motores() lists.
class Cls190Prueba : public EntornoComun {
protected:
    // Nothing is stored yet: Anadir is true, so the first GrabarMod() inserts. A test that wants
    // to update an existing line with a fresh record must set it to false.
    Cls190 linea(int cod, const QString &nif, const QString &cla = QStringLiteral("A"))
    {
        Cls190 r;
        r.Anadir = true;
        r.Emp = 7;
        r.Cif = QStringLiteral("B07000007");
        r.Ndir = 1;
        r.b190_cod = cod;
        r.b190_NIF = nif;
        r.b190_CLA = cla;
        r.b190_EJE = 2021;
        return r;
    }
    // Returns the first field of the first row, from the models database unless a connection is
    // given. "<ninguna>" means no row at all, which keeps it apart from a stored empty text.
    QString dato(const QString &sql, const ModSQL::Parametros &p = {}, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // The column name is joined to the SQL because a name cannot be bound; the code is. With no
    // row, "<ninguna>" converts to 0.
    double importe(const QString &col, int cod)
    {
        return dato(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM mod190 WHERE b190_cod = ?"), {cod}).toDouble();
    }
};

TEST_P(Cls190Prueba, AltaCortaElNombreYElDirectorioLoGuardaEntero)
{
    arranca(QStringLiteral("C"));
    Cls190 r = linea(1, QStringLiteral("11111111H"));
    r.b190_NOM = QString(45, QLatin1Char('N'));
    r.b190_MUN = QString(35, QLatin1Char('M'));
    r.b190_NUM = QStringLiteral("12345");
    r.PF = QStringLiteral("S");
    r.b190ERTB = 1000.5;
    EXPECT_EQ(r.GrabarMod(false), 1);
    // The insert clears Anadir, so the next GrabarMod() on the same record updates the row.
    EXPECT_FALSE(r.Anadir);
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nom FROM mod190")), QString(40, QLatin1Char('N')));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_mun FROM mod190")), QString(30, QLatin1Char('M')));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_num FROM mod190")), QStringLiteral("1234"));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_solo FROM mod190")), QStringLiteral("N"));
    EXPECT_EQ(dato(QStringLiteral("SELECT list FROM mod190")), QStringLiteral("G"));
    EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo FROM mod190")), QStringLiteral("N"));
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_rev FROM mod190")), QStringLiteral("G"));
    // The address directory is in another database, so its queries need this connection.
    const QString zav = db->conn(QStringLiteral("zavoruzadi"));
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_nom FROM dircon WHERE dir_nif = '11111111H'"), {}, zav),
              QString(45, QLatin1Char('N')));
    // Reads as ES, 724, S and S; the first S is the PF set on the record.
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_pais || dir_paisn || dir_pf || dir_prin FROM dircon WHERE dir_nif = '11111111H'"),
                   {}, zav),
              QStringLiteral("ES724SS"));
    // A later update writes the whole name.
    r.GrabarMod(false);
    // The insert cut the stored copy and not the record, which still holds the 45 letters.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nom FROM mod190")), QString(45, QLatin1Char('N')));

    // A NIF already in the directory keeps its entry; the marker row adds none.
    direccion(QStringLiteral("22222222J"), QStringLiteral("VIEJO"));
    Cls190 o = linea(2, QStringLiteral("22222222J"));
    o.B190_Ape1 = QStringLiteral("NUEVO");
    o.GrabarMod(false);
    Cls190 m = linea(Cls190::kMarcador, QString(), QString());
    m.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_ape1 FROM dircon WHERE dir_nif = '22222222J'"), {}, zav), QStringLiteral("VIEJO"));
    // The two entries are 11111111H, added by the first insert, and 22222222J, there beforehand.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM dircon"), {}, zav), QStringLiteral("2"));
}

TEST_P(Cls190Prueba, ActualizacionQueAcumulaSumaLosImportesYConservaPensiones)
{
    arranca(QStringLiteral("C"));
    Cls190 r = linea(1, QStringLiteral("11111111H"), QStringLiteral("G"));
    r.b190ERTB = 250;
    r.b190EPEN = 40;
    r.b190EANU = 30;
    r.b190_SegDep = 5;
    r.b190_PPensio = 8;
    r.b190_solo = QStringLiteral("S");
    r.GrabarMod(false);

    Cls190 s = linea(1, QStringLiteral("11111111H"), QStringLiteral("G"));
    s.Anadir = false;
    s.SumaApte = true;
    s.b190ERTB = 100;
    s.b190EPEN = 999;
    s.b190EANU = 999;
    s.b190_SegDep = 2;
    s.b190_PPensio = 3;
    s.b190_NAC = 1980;
    s.b190_solo = QStringLiteral("S");
    EXPECT_EQ(s.GrabarMod(false), 1);
    // Accumulating does not treat the columns alike. The cash amount is added, 250 + 100 = 350,
    // and so is b190_ppensio, 8 + 3 = 11. b190epen and b190eanu keep the stored 40 and 30 despite
    // the 999 sent, while b190_segdep is replaced, 5 by 2.
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertb"), 1), 350);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190epen"), 1), 40);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190eanu"), 1), 30);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190_segdep"), 1), 2);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190_ppensio"), 1), 11);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190_nac"), 1), 1980);
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_solo FROM mod190")), QStringLiteral("S"));

    // Without accumulation every amount is replaced.
    s.SumaApte = false;
    s.GrabarMod(false);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertb"), 1), 100);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190epen"), 1), 999);
}

TEST_P(Cls190Prueba, NominaActualizaSoloLaLineaDeSuCodigoDeEmpleado)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    Cls190 r = linea(1, QStringLiteral("11111111H"));
    r.Matri = QStringLiteral("0070001");
    r.GrabarMod(false);
    Cls190 otro = linea(1, QStringLiteral("11111111H"));
    otro.Anadir = false;
    otro.Matri = QStringLiteral("0070002");
    otro.b190ERTB = 5;
    // In payroll the employee code is part of the match: the line has code 1 but belongs to
    // 0070001, so 0070002 updates no row and the result is 0.
    EXPECT_EQ(otro.GrabarMod(false), 0);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertb"), 1), 0);

    // From the editor the line loaded is the one updated, whatever the code box holds.
    EditorPrueba f;
    Cls190 c;
    c.Emp = 7;
    c.b190_cod = 1;
    c.b190_CLA = QStringLiteral("A");
    c.Formulario = &f;
    // Loading fills the form's boxes from the stored line and must come before the edits below,
    // which it would otherwise overwrite.
    ASSERT_TRUE(c.CargarDatosPerceptor());
    EXPECT_EQ(f.textos.value(QStringLiteral("Txttex(23)")), QStringLiteral("0070001"));
    f.textos[QStringLiteral("Txttex(23)")] = QStringLiteral("9999");
    f.numeros[QStringLiteral("Txtnum(0)")] = 77;
    f.textos[QStringLiteral("Txttex(7)")] = QString();
    EXPECT_EQ(c.GrabarMod(true), 1);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertb"), 1), 77);
    // The stored employee code survives the 9999 typed in its box. Saving from the editor also
    // sets the revision mark to N, where a save outside it leaves G.
    EXPECT_EQ(dato(QStringLiteral("SELECT matri || b190_rev FROM mod190")), QStringLiteral("0070001N"));
    // The emptied box 7 is stored as 0, not as null.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nac FROM mod190")), QStringLiteral("0"));
}

TEST_P(Cls190Prueba, DuplicadoDesdeElEditorGuardaImportesACeroYRehaceLaIncapacidad)
{
    arranca(QStringLiteral("C"));
    EditorPrueba f;
    // Boxes 0 to 8 get 10 to 18 and the incapacity boxes 33 to 35 get 50, so any box amount that
    // reached the copy would show up below.
    for (int i = 0; i <= 8; ++i)
        f.numeros[QStringLiteral("Txtnum(%1)").arg(i)] = 10 + i;
    for (int i = 33; i <= 35; ++i)
        f.numeros[QStringLiteral("Txtnum(%1)").arg(i)] = 50;
    f.textos[QStringLiteral("Txttex(0)")] = QStringLiteral("33333333P");
    f.textos[QStringLiteral("Txttex(5)")] = QStringLiteral("2021");
    Cls190 r = linea(3, QString());
    r.Formulario = &f;
    r.Duplicado = true;
    r.b190ERTBE_INCD = 4;
    r.b190ERTBE_INCE = 6;
    r.b190ERTCE_INCD = 1;
    r.b190_PPensio = 9;
    r.GrabarMod(true);
    for (const char *c : {"b190ertb", "b190ertc", "b190ertbe", "b190ertce", "b190ertcr", "b190ered", "b190egas",
                          "b190epen", "b190eanu", "b190ertcr_inc"})
        EXPECT_DOUBLE_EQ(importe(QLatin1String(c), 3), 0) << c;
    // The incapacity totals are rebuilt from the record's parts and not from the boxes: 4 + 6 = 10
    // in place of 50, and 1 + 0 = 1. b190ertcr_inc has no part set here and is 0.
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertbe_inc"), 3), 10);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190ertce_inc"), 3), 1);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("b190_ppensio"), 3), 9);
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nif || b190_rev FROM mod190")), QStringLiteral("33333333PN"));
}

TEST_P(Cls190Prueba, MiraExisteApteTomaLaPrimeraMatriculaEnOrdenDeTexto)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    for (auto [cod, matri, scla, rel] : {std::tuple{1, "9", "01", 4}, std::tuple{2, "10", "02", 6}}) {
        Cls190 r = linea(cod, QStringLiteral("11111111H"), QStringLiteral("G"));
        r.Matri = QLatin1String(matri);
        r.b190_SCLA = QLatin1String(scla);
        r.b190_REL = rel;
        r.GrabarMod(false);
    }
    Cls190 b = linea(50, QStringLiteral("11111111H"), QStringLiteral("G"));
    EXPECT_TRUE(b.MiraExisteApte(false));
    EXPECT_EQ(b.Matri, QStringLiteral("10"));
    EXPECT_EQ(b.b190_cod, 2);
    EXPECT_EQ(b.b190_REL, 6);
    b.b190_SCLA = QStringLiteral("01");
    EXPECT_TRUE(b.MiraExisteApte(true));
    EXPECT_EQ(b.Matri, QStringLiteral("9"));
    Cls190 n = linea(50, QStringLiteral("11111111H"), QStringLiteral("G"));
    n.b190_EJE = 2020;
    n.b190_REL = 3;
    n.Matri = QStringLiteral("X");
    // No line exists for 2020. A failed search leaves the code and b190_REL as they were but
    // empties Matri, so a caller must not count on its old value.
    EXPECT_FALSE(n.MiraExisteApte(false));
    EXPECT_EQ(n.b190_cod, 50);
    EXPECT_EQ(n.b190_REL, 3);
    EXPECT_EQ(n.Matri, QString());
}

TEST_P(Cls190Prueba, CambiarRevisionAlternaLaMarca)
{
    arranca(QStringLiteral("C"));
    // S and null turn into N, and the other marks, empty text included, turn into S. The last
    // entry is a null of string type, which is stored as SQL null and not as an empty text.
    const QList<std::pair<QVariant, QString>> casos = {
        {QStringLiteral("G"), QStringLiteral("S")}, {QStringLiteral("A"), QStringLiteral("S")},
        {QStringLiteral("F"), QStringLiteral("S")}, {QStringLiteral("N"), QStringLiteral("S")},
        {QStringLiteral(""), QStringLiteral("S")},  {QStringLiteral("S"), QStringLiteral("N")},
        {QVariant(QMetaType(QMetaType::QString)), QStringLiteral("N")}};
    int cod = 0;
    for (const auto &[antes, despues] : casos) {
        ++cod;
        Cls190 r = linea(cod, QStringLiteral("1111111%1H").arg(cod));
        r.GrabarMod(false);
        // Written straight to the table, since GrabarMod(false) stores G and could not set up the
        // other starting marks.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod190 SET b190_rev = ? WHERE b190_cod = ?"), {antes, cod}, modelos());
        r.CambiarRevision();
        EXPECT_EQ(dato(QStringLiteral("SELECT b190_rev FROM mod190 WHERE b190_cod = ?"), {cod}), despues) << cod;
    }
}

TEST_P(Cls190Prueba, BloqueoDeTodasLasLineasDeLaEmpresa)
{
    arranca(QStringLiteral("C"));
    for (int cod : {1, 2}) {
        Cls190 r = linea(cod, QStringLiteral("1111111%1H").arg(cod));
        r.GrabarMod(false);
    }
    Cls190 r = linea(1, QString());
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE bloqueo = 'S'")), QStringLiteral("2"));
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE bloqueo = 'S'")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls190Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
