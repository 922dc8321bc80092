// The 193 line: insert and update without defaults, penalties, cuts of the name,
// origin marks, the lock kept by every save, revision toggle, the editor's lists.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/comun/estado_declaracion.h"
#include "models/m193/cls193.h"
#include "models/m303/editor_prueba.h"

namespace {

// Saves and loads withholding lines through Cls193 and checks the outcome with plain SQL, so what
// counts is the stored row and not the object's members. The lines made by linea belong to company
// 7.
class Cls193Prueba : public EntornoComun {
protected:
    Cls193 linea(int cod, const QString &nif, const QString &cla = QStringLiteral("A"))
    {
        Cls193 r;
        r.Anadir = true;
        r.Emp = 7;
        r.Cif = QStringLiteral("B07000007");
        r.Ndir = 1;
        r.b193_cod = cod;
        r.b193_NIF = nif;
        r.b193_CLA = cla;
        return r;
    }
    // The first column of the first row as text; "<ninguna>" tells a query without rows from an
    // empty or null value. An empty conn stands for the models connection; the address book needs
    // its own.
    QString dato(const QString &sql, const ModSQL::Parametros &p = {}, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

TEST_P(Cls193Prueba, SinValoresPorDefectoConPenalizacionesYBloqueoConservado)
{
    arranca(QStringLiteral("C"));
    Cls193 r = linea(1, QStringLiteral("11111111H"), QString());
    r.b193_NOM = QString(45, QLatin1Char('N'));
    r.B193_Ape1 = QString(55, QLatin1Char('A'));
    r.b193_PENA = 120.5;
    r.b193_cpos = QStringLiteral("28001");
    r.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_nom FROM mod193")), QString(40, QLatin1Char('N')));
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_ape1 FROM mod193")), QString(50, QLatin1Char('A')));
    // Reads 0, empty key, empty province, G and G: the postal code 28001 set above fills in no
    // province, and no key or year is supplied. COALESCE is needed because one null would turn the
    // whole concatenation null.
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_eje || '|' || b193_cla || '|' || COALESCE(b193_cpro, '') || '|' || b193_rev "
                                  "|| list FROM mod193")),
              QStringLiteral("0|||GG"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b193_pena FROM mod193")).toDouble(), 120.5);
    // The address book keeps the whole first name (45).
    EXPECT_EQ(dato(QStringLiteral("SELECT dir_nom FROM dircon WHERE dir_nif = '11111111H'"), {},
                   db->conn(QStringLiteral("zavoruzadi"))),
              QString(45, QLatin1Char('N')));

    // Locked by the lock routine; an update keeps the lock and the penalties.
    EXPECT_TRUE(ComunI::CambiaBloqueo(QStringLiteral("S"), 7, QStringLiteral("193"), 0, QString()));
    // The lock was set in the table and not in r, so a save that wrote a lock value of its own
    // would lose the S. The same object is saved again with the same argument, and its mark passes
    // from G to N.
    r.b193_RET = 19;
    r.GrabarMod(false);
    EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo || b193_rev FROM mod193")), QStringLiteral("SN"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b193_pena FROM mod193")).toDouble(), 120.5);

    // Origin marks.
    struct Caso {
        // The previous year wins over the file and the file over the window: {true, true, false}
        // gives A and {false, true, true} gives F. With all three false the mark is G.
        bool anterior, fichero, formulario;
        const char *marca;
    } casos[] = {{false, false, false, "G"}, {true, false, false, "A"}, {false, true, true, "F"},
                 {false, false, true, "N"}, {true, true, false, "A"}};
    int cod = 10;
    for (const Caso &c : casos) {
        Cls193 o = linea(++cod, QString());
        o.GeneradoDesdeAnoAnterior = c.anterior;
        o.GeneradoDesdeFichero = c.fichero;
        o.GrabarMod(c.formulario);
        EXPECT_EQ(dato(QStringLiteral("SELECT b193_rev FROM mod193 WHERE b193_cod = ?"), {cod}), QLatin1String(c.marca)) << cod;
    }
    // A line without NIF adds nothing to the address book.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM dircon"), {}, db->conn(QStringLiteral("zavoruzadi"))),
              QStringLiteral("1"));

    // Revision toggle.
    Cls193 t = linea(11, QString());
    t.CambiarRevision();
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_rev FROM mod193 WHERE b193_cod = 11")), QStringLiteral("S"));
    t.CambiarRevision();
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_rev FROM mod193 WHERE b193_cod = 11")), QStringLiteral("N"));
}

TEST_P(Cls193Prueba, ListasDelEditorSubclaveYTipo)
{
    arranca(QStringLiteral("C"));
    EditorPrueba f;
    f.listas[QStringLiteral("CmbSubCla")] = {QStringLiteral("01 - Primera"), QStringLiteral("02 - Segunda"),
                                             QStringLiteral("03 - Tercera")};
    f.listas[QStringLiteral("CmbTip193")] = {QStringLiteral("1 - Dineraria"), QStringLiteral("2 - En especie")};
    // Expected positions count from 0. " 03 " is found at 2 despite its blanks, and a code missing
    // from its list, such as 09 or 7, selects the first entry.
    struct Caso {
        const char *scla, *tip;
        int iScla, iTip;
    } casos[] = {{"02", "2", 1, 1}, {" 03 ", "1", 2, 0}, {"09", "7", 0, 0}};
    for (const Caso &c : casos) {
        Cls193 r;
        r.Formulario = &f;
        r.b193_SCLA = QLatin1String(c.scla);
        r.b193_TIP = QLatin1String(c.tip);
        r.AsignaValores();
        EXPECT_EQ(f.indices.value(QStringLiteral("CmbSubCla")), c.iScla) << c.scla;
        EXPECT_EQ(f.indices.value(QStringLiteral("CmbTip193")), c.iTip) << c.tip;
    }
    // Back from the window: the first two characters and the first one.
    f.indices[QStringLiteral("CmbSubCla")] = 2;
    f.indices[QStringLiteral("CmbTip193")] = 1;
    f.textos[QStringLiteral("Tejer")] = QStringLiteral("2020");
    f.textos[QStringLiteral("Tnif")] = QStringLiteral("11111111H");
    f.numeros[QStringLiteral("Tpena")] = 7.25;
    Cls193 r = linea(1, QStringLiteral("11111111H"), QStringLiteral("B"));
    r.Formulario = &f;
    r.GrabarMod(true);
    // Entry 2 of the subkeys gives 03, entry 1 of the types gives 2, then come the year 2020 from
    // the window and N for a line saved from it: 0322020N.
    EXPECT_EQ(dato(QStringLiteral("SELECT b193_scla || b193_tip || b193_eje || b193_rev FROM mod193")),
              QStringLiteral("0322020N"));
    // An empty list is left without a selection.
    EditorPrueba vacio;
    // Company, code and key are enough to find the line saved above; the NIF is not given here and
    // has to come from the row.
    Cls193 l;
    l.Emp = 7;
    l.b193_cod = 1;
    l.b193_CLA = QStringLiteral("B");
    l.Formulario = &vacio;
    ASSERT_TRUE(l.CargarDatosPerceptor());
    // A map without the entry would answer 0, so -1 shows that the load did write it.
    EXPECT_EQ(vacio.indices.value(QStringLiteral("CmbSubCla")), -1);
    EXPECT_EQ(vacio.textos.value(QStringLiteral("Tnif")), QStringLiteral("11111111H"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls193Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
