// The 180 line: insert and update with their cuts, defaults and origin marks,
// revision toggle, lock, the perceptor added to the address book, the editor copy.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/m180/cls180.h"
#include "models/m303/editor_prueba.h"

namespace {

// The tests save records through GrabarMod and read the tables back with dato, so they compare
// what was stored and not what the record still holds in memory.
class Cls180Prueba : public EntornoComun {
protected:
    // With Anadir set, the first GrabarMod inserts. Company, Cif and Ndir are fixed, so the lines
    // of a test differ in number, NIF and class.
    Cls180 linea(int cod, const QString &nif, const QString &cla = QStringLiteral("A"))
    {
        Cls180 r;
        r.Anadir = true;
        r.Emp = 7;
        r.Cif = QStringLiteral("B07000007");
        r.Ndir = 1;
        r.b180_cod = cod;
        r.b180_NIF = nif;
        r.b180_CLA = cla;
        return r;
    }
    // Gives the first column of the first row as text. The mark <ninguna> keeps a query without
    // rows apart from an empty value. An empty conn means the models database; the address book is
    // in another one and needs zav().
    QString dato(const QString &sql, const ModSQL::Parametros &p = {}, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }
};

TEST_P(Cls180Prueba, AltaConCortesYActualizacionDeLaMismaLinea)
{
    arranca(QStringLiteral("C"));
    Cls180 r = linea(1, QStringLiteral("11111111H"));
    // The texts are longer than what is stored: the name is cut from 60 to 50, the street from 40
    // to 30, the number from 12345 to 1234 and the telephone from twelve digits to nine.
    r.b180_NOM = QString(60, QLatin1Char('N'));
    r.b180_DOM = QString(40, QLatin1Char('D'));
    r.b180_NUM = QStringLiteral("12345");
    r.b180_TEL = QStringLiteral("912345678901");
    r.b180ERTB = 1234.5;
    r.b180ERTC = 234.56;
    r.b180_RefCat = QStringLiteral("9872023VH5797S0001WX");
    r.PF = QStringLiteral("S");
    r.GrabarMod(false);
    // The save clears Anadir, and that turns the next GrabarMod into an update. If it stayed set,
    // the second save would try to insert the line again.
    EXPECT_FALSE(r.Anadir);
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_nom FROM mod180")), QString(50, QLatin1Char('N')));
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_dom || '|' || b180_num || '|' || b180_tel FROM mod180")),
              QString(30, QLatin1Char('D')) + QStringLiteral("|1234|912345678"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b180ertb FROM mod180")).toDouble(), 1234.5);
    EXPECT_EQ(dato(QStringLiteral("SELECT list || b180_rev || ano || apli || b180_refcat FROM mod180")),
              QStringLiteral("GG2021C9872023VH5797S0001WX"));
    // The record was given no fecpres, and the row holds 1 January 1900 in its place.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE fecpres = ?"), {QDate(1900, 1, 1)}), QStringLiteral("1"));
    // The record keeps the full texts.
    EXPECT_EQ(r.b180_NOM.size(), 60);

    // The second save updates that row: mark "N", list as the field (empty).
    r.b180ERTB = 10;
    r.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180")), QStringLiteral("1"));
    // In SQL a null joined with || makes the whole text null, so COALESCE lets the check accept a
    // list stored as null or as an empty text.
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_rev || '|' || COALESCE(list, '') || '|' FROM mod180")), QStringLiteral("N||"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b180ertb FROM mod180")).toDouble(), 10);

    // An update whose key matches no row stores nothing and still clears Anadir.
    Cls180 o = linea(5, QStringLiteral("33333333P"), QStringLiteral("B"));
    o.Anadir = false;
    o.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180")), QStringLiteral("1"));

    // Address book: the new perceptors (the update that matched no row too), name
    // cut to 50, and no entry for the perceptor that already had one, nor for the
    // placeholder.
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_ndir || dir_pais || dir_paisn || dir_nacion || dir_pf || dir_nie || dir_tipnif "
                                  "|| dir_prin || dir_dom FROM dircon WHERE dir_nif = '11111111H'"),
                   {}, zav()),
              QStringLiteral("0ES724724S11S") + QString(30, QLatin1Char('D')));
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_nom FROM dircon WHERE dir_nif = '11111111H'"), {}, zav()),
              QString(50, QLatin1Char('N')));
    // This perceptor is already in the book, with another surname and dir_ndir 3. Saving a line
    // for the same NIF must leave both as they are.
    direccion(QStringLiteral("22222222J"), QStringLiteral("VIEJO"), QString(), QString(), 3);
    Cls180 v = linea(2, QStringLiteral("22222222J"));
    v.B180_Ape1 = QStringLiteral("NUEVO");
    v.GrabarMod(false);
    Cls180 m = linea(Cls180::kMarcador, QString(), QString());
    m.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_ape1 || dir_ndir FROM dircon WHERE dir_nif = '22222222J'"), {}, zav()),
              QStringLiteral("VIEJO3"));
    // The three are 11111111H, 33333333P from the update that matched no row, and 22222222J,
    // entered by the test itself.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM dircon"), {}, zav()), QStringLiteral("3"));
}

TEST_P(Cls180Prueba, ValoresPorDefectoYMarcasDeOrigen)
{
    arranca(QStringLiteral("O"));
    // A year of 0 becomes 2021 and an empty class becomes A. An empty b180_cpro takes the first
    // two digits of the postal code, 28 from 28001, and stays empty when the code is as short as
    // 2. A value already given wins: 41 is kept over 28.
    struct Caso {
        int eje;
        const char *cla, *cpos, *cpro;
        bool anterior, fichero, formulario;
        const char *esperado;   // b180_eje|b180_cla|b180_cpro|b180_rev
    } casos[] = {
        {0, "", "28001", "", false, false, false, "2021|A|28|G"},
        {2019, "B", "28001", "", false, false, true, "2019|B|28|N"},
        {0, "A", "2", "", false, true, false, "2021|A||F"},
        {0, "A", "28001", "41", true, false, false, "2021|A|41|A"},
        {0, "A", "", "", true, true, true, "2021|A||A"},
    };
    int cod = 0;
    for (const Caso &c : casos) {
        ++cod;
        Cls180 r = linea(cod, QStringLiteral("1111111%1H").arg(cod), QLatin1String(c.cla));
        r.b180_EJE = c.eje;
        r.b180_cpos = QLatin1String(c.cpos);
        r.b180_cpro = QLatin1String(c.cpro);
        // The mark is G without flags, N from the form, F from a file and A from the previous
        // year. The last case sets all three flags, and A wins.
        r.GeneradoDesdeAnoAnterior = c.anterior;
        r.GeneradoDesdeFichero = c.fichero;
        r.GrabarMod(c.formulario);
        EXPECT_EQ(dato(QStringLiteral("SELECT b180_eje || '|' || b180_cla || '|' || b180_cpro || '|' || b180_rev FROM mod180 "
                                      "WHERE b180_cod = ?"),
                       {cod}),
                  QLatin1String(c.esperado))
            << cod;
    }
}

TEST_P(Cls180Prueba, RevisionBloqueoYCopiaDelEditor)
{
    arranca(QStringLiteral("C"));
    int cod = 0;
    // In the order of this list, S turns into N; N, G, A and F turn into S; and the empty text,
    // which stands for a null mark, ends as N.
    for (const char *marca : {"S", "N", "G", "A", "F", ""}) {
        Cls180 r = linea(++cod, QStringLiteral("11111111H"));
        r.GrabarMod(false);
        if (*marca)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod180 SET b180_rev = ? WHERE b180_cod = ?"),
                               {QLatin1String(marca), cod}, modelos());
        else
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod180 SET b180_rev = NULL WHERE b180_cod = ?"), {cod}, modelos());
        // The records differ only in their number and were saved alike, yet the results differ, so
        // the change goes by the mark in the table and not by the one in memory.
        r.CambiarRevision();
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT b180_rev FROM mod180 ORDER BY b180_cod"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("b180_rev")),
              (QStringList{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                           QStringLiteral("S"), QStringLiteral("N")}));

    // The lock goes on every line of the company.
    Cls180 b = linea(1, QString());
    b.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_EQ(b.Bloqueado, QStringLiteral("S"));
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod180 WHERE bloqueo = 'S'")), QStringLiteral("6"));

    // Editor: the boxes into the record on a save, and back on a load.
    EditorPrueba f;
    f.textos[QStringLiteral("Txttex(0)")] = QStringLiteral("GARCIA");
    f.textos[QStringLiteral("Txttex(1)")] = QStringLiteral("22222222J");
    // The year box is left empty: the line is saved with 2021, and the same box shows that year
    // when the line is loaded.
    f.textos[QStringLiteral("Txttex(3)")] = QString();
    f.textos[QStringLiteral("Txttex(14)")] = QStringLiteral("REF1");
    f.numeros[QStringLiteral("Txtnum(0)")] = 333.33;
    f.numeros[QStringLiteral("Txtnum(1)")] = 19;
    f.numeros[QStringLiteral("Txtnum(2)")] = 63.33;
    Cls180 e = linea(9, QString(), QStringLiteral("B"));
    e.Formulario = &f;
    e.GrabarMod(true);
    EXPECT_EQ(dato(QStringLiteral("SELECT b180_ape1 || '|' || b180_nif || '|' || b180_eje || '|' || b180_refcat || '|' || "
                                  "b180_rev FROM mod180 WHERE b180_cod = 9")),
              QStringLiteral("GARCIA|22222222J|2021|REF1|N"));
    EditorPrueba g;
    // A new record and a second editor, so whatever appears in g was read from the table. Company,
    // number and class are enough to find the line; Cif is not given.
    Cls180 l;
    l.Emp = 7;
    l.b180_cod = 9;
    l.b180_CLA = QStringLiteral("B");
    l.Formulario = &g;
    ASSERT_TRUE(l.CargarDatosPerceptor());
    EXPECT_EQ(g.textos.value(QStringLiteral("Txttex(0)")), QStringLiteral("GARCIA"));
    EXPECT_EQ(g.textos.value(QStringLiteral("Txttex(3)")), QStringLiteral("2021"));
    EXPECT_DOUBLE_EQ(g.numeros.value(QStringLiteral("Txtnum(2)")), 63.33);
    // Saved after the lock with an empty flag: unlocked.
    EXPECT_EQ(l.Bloqueado, QStringLiteral("N"));
    l.b180_cod = 99;
    // A number without a line gives false and not an empty record taken as loaded.
    EXPECT_FALSE(l.CargarDatosPerceptor());
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls180Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
