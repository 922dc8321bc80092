// The 180 from last year: the carried rows (arrears and last year's placeholder
// left out, references option, consecutive duplicates) and last year's AEAT
// file (modality to key, arrears, references added to the register, the
// property window per reference).

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "import/importa180.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "hostiles.h"
#include "ui/acciones_principal.h"

#include <QTemporaryDir>

namespace {

// Exercises the import of form 180 on each database engine that BaseDatosPrueba::motores() lists,
// comparing stored rows, shown messages and opened windows with what is expected. Source data is
// either rows put straight into mod180 with fila or a fixed-width file written to o.Ruta from
// records that this function builds. SetUp prepares the options in o and a row with code 999999
// for the working year, so a refused import is recognised by that single row being left. Calls to
// the property window end up in ventanas, and a Guion declared before the import collects its
// messages.
QString registro(std::initializer_list<std::pair<int, const char *>> campos)
{
    // Positions that no field fills stay blank, and the record has the 500 characters the import
    // demands.
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, txt] : campos) {
        const QString t = QString::fromLatin1(txt);
        // Positions count from 1 and QString indexes from 0: {18, "11111111H"} fills indexes 17 to
        // 25. Replacing as many characters as are written keeps the length at 500, provided the
        // text ends inside the record.
        r.replace(pos - 1, t.size(), t);
    }
    return r;
}

class Importa180Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        // Years are derived from the edition in force, so the expected rows are built from this
        // value and not written as fixed years.
        ano = Edition::actual().ano();
        o.Emp = 7;
        o.CifE = QStringLiteral("B07000007");
        o.Ruta = dir.filePath(QStringLiteral("m180.txt"));
        fila(ano, 999999, "", "A", "", 0);
        // The property window records what it was given.
        AccionesPrincipal::Registra(QStringLiteral("Frm347Arr"), [this](const QVariantMap &p) {
            // One entry per opening, in call order, as model|NIF|name|reference. A parameter that
            // was not passed leaves its part empty.
            ventanas << QStringList{p.value(QStringLiteral("Modelo")).toString(), p.value(QStringLiteral("NIF")).toString(),
                                    p.value(QStringLiteral("Declarado")).toString(), p.value(QStringLiteral("RefCat")).toString()}
                            .join(QLatin1Char('|'));
            return QVariant();
        });
    }
    // ejercicio is the year of the statement the row belongs to, while eje is the year noted in
    // the row itself; a difference between them is what makes a row arrears. The surnames are not
    // set, so the name sits in b180_nom alone.
    void fila(int ejercicio, int cod, const char *nif, const char *cla, const char *ref, int eje)
    {
        inserta(QStringLiteral("mod180"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ejercicio},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b180_cod"), cod},
                                           {QStringLiteral("cif"), QStringLiteral("B07000007")},
                                           {QStringLiteral("b180_nif"), QString::fromLatin1(nif)},
                                           {QStringLiteral("b180_cla"), QString::fromLatin1(cla)},
                                           {QStringLiteral("b180_nom"), QStringLiteral("NOMBRE")},
                                           {QStringLiteral("b180_refcat"), QString::fromLatin1(ref)},
                                           {QStringLiteral("b180_eje"), eje}});
    }
    // code|nif|ape1|ape2|nom|key|reference|rev|eje|cif
    QStringList filas()
    {
        Recordset rs;
        // Ordering by code makes the result comparable line by line and also checks the numbering
        // given by the import.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b180_cod, b180_nif, b180_ape1, b180_ape2, b180_nom, b180_cla, b180_refcat, b180_rev, "
                                      "b180_eje, cif FROM mod180 WHERE emp = 7 AND ano = ? ORDER BY b180_cod"),
                       ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // The limit must equal the number of columns in the SELECT above; a column added there
            // needs a change here and in each expected row.
            for (int i = 0; i < 10; ++i)
                c << QvaRCom::NuloACadena(rs.campo(i));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    QString une(const QStringList &l) { return l.join(QLatin1Char('\n')); }
    // The property register refcat is read and filled through this connection, while mod180 goes
    // through modelos().
    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }
    int ano = 0;
    QTemporaryDir dir;
    OpcionesImportacion o;
    QStringList ventanas;
};

TEST_P(Importa180Prueba, TraspasoDelAnoAnterior)
{
    const int a = ano - 1;
    fila(a, 999999, "", "A", "", 0);
    // Rows 1 and 2 share NIF and key and differ in reference; their years, last year and 0, both
    // count as current. Row 3 is dropped as arrears because its year is two before the
    // statement's. Row 4 has no reference.
    fila(a, 1, "11111111H", "A", "REF1", a);
    fila(a, 2, "11111111H", "A", "REF2", 0);
    fila(a, 3, "22222222J", "B", "", a - 2);
    fila(a, 4, "44444444A", "B", "", a);
    const QString e = QString::number(ano);
    for (const int refs : {0, 1}) {
        SCOPED_TRACE(refs);
        // Clears what the previous pass carried and restores the starting row. Last year's rows
        // stay, so both passes read the same source.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod180 WHERE ano = ?"), ModSQL::Parametros{ano}, modelos());
        fila(ano, 999999, "", "A", "", 0);
        ventanas.clear();
        o.ChkFami = refs;
        EXPECT_TRUE(Importa180::ImportaAnterior180(o));
        // Without references one landlord and key is one row; with them, one per property.
        const QStringList esperadas =
            refs ? QStringList{QStringLiteral("1|11111111H|||NOMBRE|A|REF1|A|%1|B07000007").arg(e),
                               QStringLiteral("2|11111111H|||NOMBRE|A|REF2|A|%1|B07000007").arg(e),
                               QStringLiteral("3|44444444A|||NOMBRE|B||A|%1|B07000007").arg(e)}
                 : QStringList{QStringLiteral("1|11111111H|||NOMBRE|A||A|%1|B07000007").arg(e),
                               QStringLiteral("2|44444444A|||NOMBRE|B||A|%1|B07000007").arg(e)};
        EXPECT_EQ(une(filas()).toStdString(), une(esperadas).toStdString());
        // The window opens once per carried reference, so never for 44444444A. The two blanks
        // before NOMBRE come from the empty surnames.
        EXPECT_EQ(ventanas, (refs ? QStringList{QStringLiteral("180|11111111H|  NOMBRE|REF1"),
                                                QStringLiteral("180|11111111H|  NOMBRE|REF2")}
                                  : QStringList{}));
    }
}

// With nothing but arrears and last year's 999999 row, the import must report failure with one
// message and leave the working year at its single row.
TEST_P(Importa180Prueba, SoloArrendadoresAtrasadosOLaFilaFicticia)
{
    fila(ano - 1, 999999, "", "A", "", 0);
    fila(ano - 1, 3, "22222222J", "B", "", ano - 3);
    Guion g;
    EXPECT_FALSE(Importa180::ImportaAnterior180(o));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para importar en el modelo del año anterior.")});
    EXPECT_EQ(filas().size(), 1);
}

TEST_P(Importa180Prueba, FicheroDelAnoAnterior)
{
    // A property already in the register, with only its street filled, to show that the file's
    // OTRA CALLE does not overwrite it.
    EntornoModelo::InsertaFila(zav(), QStringLiteral("refcat"),
                               {{QStringLiteral("ref"), QStringLiteral("9999999ZZ9999N0001AB")}, {QStringLiteral("dom"), QStringLiteral("EXISTENTE")}});
    const QString a = QString::number(ano - 1);
    // The second record repeats landlord and reference and must add no row. The fourth has two
    // blanks in front, which push every field two positions on, and must still be read. The last
    // carries 2019 at position 110, where the others have 0000, and is left out as arrears.
    ASSERT_TRUE(TextoAnsi::EscribeLineas(
        o.Ruta,
        {QStringLiteral("1180") + a + QStringLiteral("B07000007"),
         registro({{1, "2180"}, {18, "11111111H"}, {36, "GARCIA LOPEZ ANA"}, {76, "28"}, {78, "1"}, {110, "0000"}, {114, "1"},
                   {115, "1234567AB1234N0001XY"}, {135, "CL"}, {140, "MAYOR"}, {193, "00012"}, {286, "MADRID"}, {323, "28001"}}),
         registro({{1, "2180"}, {18, "11111111H"}, {36, "GARCIA LOPEZ ANA"}, {78, "1"}, {110, "0000"}, {115, "1234567AB1234N0001XY"}}),
         registro({{1, "2180"}, {18, "11111111H"}, {36, "GARCIA LOPEZ ANA"}, {78, "1"}, {110, "0000"}, {115, "9999999ZZ9999N0001AB"},
                   {140, "OTRA CALLE"}}),
         QStringLiteral("  ") + registro({{1, "2180"}, {18, "B22222222"}, {36, "INMUEBLES NORTE SA"}, {78, "2"}, {110, "0000"}}),
         registro({{1, "2180"}, {18, "33333333P"}, {36, "RUIZ JUAN"}, {78, "1"}, {110, "2019"}})}));
    Guion g;
    EXPECT_TRUE(Importa180::ImportaFichero180(o));
    const QString e = QString::number(ano);
    // Modality 1 becomes key A and 2 becomes B. A person's name is split into two surnames and a
    // name, whereas the company's stays whole in b180_ape1, padded to 40. b180_rev is F here and A
    // in rows carried from last year.
    EXPECT_EQ(une(filas()).toStdString(),
              une({QStringLiteral("1|11111111H|GARCIA|LOPEZ|ANA|A|1234567AB1234N0001XY|F|%1|B07000007").arg(e),
                   QStringLiteral("2|11111111H|GARCIA|LOPEZ|ANA|A|9999999ZZ9999N0001AB|F|%1|B07000007").arg(e),
                   QStringLiteral("3|B22222222|%1|||B||F|%2|B07000007").arg(QStringLiteral("INMUEBLES NORTE SA").leftJustified(40), e)})
                  .toStdString());
    // The window also opens for the property already registered, but not for the repeated record
    // or for the company without a reference.
    EXPECT_EQ(ventanas, (QStringList{QStringLiteral("180|11111111H|GARCIA LOPEZ ANA|1234567AB1234N0001XY"),
                                     QStringLiteral("180|11111111H|GARCIA LOPEZ ANA|9999999ZZ9999N0001AB")}));
    // The new property with the record's address as it stands; the known one untouched.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ref, situ, sig, dom, num, mun, cpos FROM refcat ORDER BY ref"), ModSQL::Parametros{}, zav());
    QStringList inm;
    for (; !rs.Eof(); rs.MoveNext())
        inm << QStringList{QvaRCom::NuloACadena(rs.campo(0)), QvaRCom::NuloACadena(rs.campo(1)), QvaRCom::NuloACadena(rs.campo(2)),
                           QvaRCom::NuloACadena(rs.campo(3)), QvaRCom::NuloACadena(rs.campo(4)), QvaRCom::NuloACadena(rs.campo(5)),
                           QvaRCom::NuloACadena(rs.campo(6))}
                   .join(QLatin1Char('|'));
    // Text fields keep the fixed widths of the record: CL padded to 5, the street to 50 and the
    // town to 30, and the number keeps its leading zeros.
    EXPECT_EQ(inm, (QStringList{QStringLiteral("1234567AB1234N0001XY|1|CL   |%1|00012|%2|28001")
                                    .arg(QStringLiteral("MAYOR").leftJustified(50), QStringLiteral("MADRID").leftJustified(30)),
                                QStringLiteral("9999999ZZ9999N0001AB|||EXISTENTE|||")}));
}

TEST_P(Importa180Prueba, FicheroNoValido)
{
    const QString a = QString::number(ano - 1);
    // Each heading fails for one reason: another CIF, another model, a statement two years old,
    // and an empty line. The landlord record below is the same in each pass, so the heading alone
    // decides.
    for (const QString &cab : {QStringLiteral("1180%1B99999999").arg(a), QStringLiteral("1190%1B07000007").arg(a),
                               QStringLiteral("1180%1B07000007").arg(ano - 2), QString()}) {
        SCOPED_TRACE(cab.toStdString());
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, {cab, registro({{1, "2180"}, {18, "11111111H"}, {78, "1"}, {110, "0000"}})}));
        Guion g;
        EXPECT_FALSE(Importa180::ImportaFichero180(o));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El fichero de importación no es válido.")});
        EXPECT_EQ(filas().size(), 1);
    }
}

TEST_P(Importa180Prueba, FicherosHostilesSeRechazanSinGrabarNada)
{
    // No reference is given, so these records do not depend on the property window.
    auto arrendador = [](const char *nif, const char *nombre) {
        return registro({{1, "2180"}, {18, nif}, {36, nombre}, {76, "28"}, {78, "1"}, {110, "0000"}});
    };
    // ficherosHostiles spoils the one at index 1, which is record 3 of the file, so the list needs
    // at least two. A good record precedes it, hence the row count at the end shows that nothing
    // is stored before the whole file is accepted.
    const QStringList buenos = {arrendador("11111111H", "GARCIA LOPEZ ANA"), arrendador("22222222J", "RUIZ SANZ ANA"),
                                arrendador("B22222222", "INMUEBLES NORTE SA")};
    const QString a = QString::number(ano - 1);
    // The final 0 leaves out the case with letters in an amount.
    for (const FicheroHostil &c : ficherosHostiles(QStringLiteral("1180") + a + QStringLiteral("B07000007"),
                                                  QStringLiteral("1347") + a + QStringLiteral("B07000007"), buenos,
                                                  QStringLiteral("180"), 0)) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, c.lineas));
        Guion g;
        EXPECT_FALSE(Importa180::ImportaFichero180(o));
        // An ASSERT, because at(0) below needs a message to exist.
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().at(0).startsWith(c.mensaje)) << g.textos().at(0).toStdString();
        EXPECT_EQ(filas().size(), 1);
    }
}

// TEST_P bodies run only through this instantiation, once per engine, with NombreMotor naming each
// variant.
INSTANTIATE_TEST_SUITE_P(Motores, Importa180Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
