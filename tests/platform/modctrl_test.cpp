/*
 * Checks the path between form controls and database rows in both directions. The CamposSql tests
 * need no database: they compare the SQL text and the bound parameters that the statement builder
 * returns, and the errors it raises. The Enlace tests run against a real table once per engine:
 * controls are filled, saved with GrabaControles, cleared, and loaded again from a Recordset, so a
 * value must survive the whole round trip. A control's DataField names its column, its Tag changes
 * how it is read or cleared, and the container name limits which controls take part. ModCtrl1 and
 * ModCtrl2 treat different control families, and several tests pin where they differ.
 */
#include "data/modsql.h"
#include "ui/controls/modctrl.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "ui/enlace_campos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CamposSql, CampoDeTablaYEsPrimeraTabla)
{
    // Entry i of tablas pairs with entry i of campos. With primero set, the field comes back only
    // if tabla is the first entry, so DIRCON in "CLIENTES,DIRCON" gives DIR_NOM without it and an
    // empty text with it.
    struct Caso { const char *tabla, *tablas, *campos; bool primero; const char *campo; };
    const Caso casos[] = {
        {"modelos.dbo.DIRCON", "DIRCON", "DIR_NOM", false, "DIR_NOM"},
        {"DIRCON", "CLIENTES,DIRCON", "CLI_NOM,DIR_NOM", false, "DIR_NOM"},
        {"DIRCON", "CLIENTES,DIRCON", "CLI_NOM,DIR_NOM", true, ""},
        {"CLIENTES", "CLIENTES, DIRCON", "CLI_NOM , DIR_NOM", true, "CLI_NOM"},
        {"OTRA", "CLIENTES,DIRCON", "CLI_NOM,DIR_NOM", false, ""},
        {"DIRCON", "CLIENTES,DIRCON", "UNO", false, "UNO"},
    };
    // The rows also fix the edges: "modelos.dbo.DIRCON" matches on its last part, blanks around
    // commas are ignored, an unlisted table gives an empty text, and a single field ("UNO") serves
    // a table in second place too.
    for (const Caso &c : casos)
        EXPECT_EQ(ModSQL::CampoDeTabla(c.tabla, c.tablas, c.campos, c.primero), QString::fromUtf8(c.campo)) << c.tabla << " " << c.tablas;
    // The comparison ignores case and looks at the first entry only, so "clientes" fails although
    // it is in the list.
    EXPECT_TRUE(ModSQL::EsPrimeraTabla("dircon", "DirCon, Clientes"));
    EXPECT_FALSE(ModSQL::EsPrimeraTabla("clientes", "DirCon, Clientes"));
    EXPECT_FALSE(ModSQL::EsPrimeraTabla("otra", "DirCon"));
}

TEST(CamposSql, ElInsertLlevaLosControlesEnOrdenYLuegoLosCamposExtra)
{
    // An empty date is included on purpose: it must reach the database as a real date, 1 January
    // 1900, and not as an empty text or a null.
    const QList<ModCtrl::CampoControl> controles = {
        {"nombre", "C", Valor(QStringLiteral("O'Brien"))},
        {"alta", "D", Valor(QString())},
        {"importe", "N", Valor(-12.5)},
    };
    // The middle entry has no field name and must vanish from both the column list and the
    // parameters. Dropping it from just one would shift the later values against their columns.
    const QList<CampoExtra> extras = {{"emp", "N", Valor(7)}, {"", "C", Valor("x")}, {"apli", "C", Valor("N")}};
    ModSQL::Sentencia s = ModCtrl::SentenciaGrabacion("Mod303", true, controles, extras, QString());
    EXPECT_EQ(s.sql, QStringLiteral("INSERT INTO Mod303 (nombre,alta,importe,emp,apli) VALUES (?,?,?,?,?)"));
    // Values travel apart from the SQL text, one per question mark and in column order, so the
    // quote in O'Brien needs no doubling.
    EXPECT_EQ(s.parametros, (ModSQL::Parametros{QStringLiteral("O'Brien"), QDate(1900, 1, 1), -12.5, qint64(7),
                                                QStringLiteral("N")}));
    // The condition's own parameters follow those of the SET list, because its question mark comes
    // later in the statement: O'Brien binds to nombre and 7 to emp.
    s = ModCtrl::SentenciaGrabacion("Mod303", false, controles.mid(0, 1), {}, "emp = ?", {7});
    EXPECT_EQ(s.sql, QStringLiteral("UPDATE Mod303 SET nombre = ? Where emp = ?"));
    EXPECT_EQ(s.parametros, (ModSQL::Parametros{QStringLiteral("O'Brien"), 7}));
    // Date texts are read day first, so "31/03/2021" becomes 31 March 2021. An update with an
    // empty condition gets no Where at all and therefore reaches every row of the table.
    s = ModCtrl::SentenciaGrabacion("Mod303", false, {{"alta", "D", Valor("31/03/2021")}}, {}, QString());
    EXPECT_EQ(s.sql, QStringLiteral("UPDATE Mod303 SET alta = ?"));
    EXPECT_EQ(s.parametros, ModSQL::Parametros{QDate(2021, 3, 31)});
    // A date text that is no real date does not stop the save; it is stored as 1 January 1900,
    // just like an empty one.
    EXPECT_EQ(ModCtrl::SentenciaGrabacion("t", false, {{"alta", "D", Valor("99/99/2021")}}, {}, QString()).parametros,
              ModSQL::Parametros{QDate(1900, 1, 1)});
    // The only entry has no field name, so no column is left for the INSERT, and that is an
    // argument error.
    EXPECT_THROW(ModCtrl::SentenciaGrabacion("t", true, {}, {{"", "C", Valor("x")}}, QString()), ErrorArgumento);
}

// A number field takes numbers only: anything else stops the save before any
// SQL runs. Table and field names must be identifiers.
TEST(CamposSql, UnCampoNumericoSoloAdmiteNumeros)
{
    // Besides SQL fragments, the list holds texts a lenient parser could accept: "1e999" overflows
    // a double, "0x10" is hexadecimal, and "1,2,3" has more than one decimal comma.
    const char *const noNumeros[] = {
        "0 WHERE 1=0; DELETE FROM x; --", "1; DROP TABLE x", "abc", "NaN", "inf", "-inf", "1e999", "12 34",
        "0x10", "1,2,3", "'1'", "1)",
    };
    for (const char *t : noNumeros) {
        EXPECT_THROW(ModCtrl::SentenciaGrabacion("x", true, {{"n", "N", Valor(t)}}, {}, QString()), ErrorTipo) << t;
        // The same texts go in through the extra fields of an update, with a lower-case type
        // letter, so neither the other route nor the other spelling skips the number check.
        EXPECT_THROW(ModCtrl::SentenciaGrabacion("x", false, {}, {{"n", "n", Valor(t)}}, QString()), ErrorTipo) << t;
    }
    // Here the value is already a double and not a text, so checking only the parsing of texts
    // would let it through.
    EXPECT_THROW(ModCtrl::SentenciaGrabacion("x", true, {{"n", "N", Valor(std::nan(""))}}, {}, QString()), ErrorTipo);
    // Comma and point both work as decimal mark, and "1.234,56" is read as 1234.56. Empty and null
    // become 0, and true becomes -1. Whole numbers are bound as qint64, but 1e20 stays a double
    // because qint64 ends near 9.2e18.
    struct Caso { Valor v; QVariant enlazado; };
    const Caso numeros[] = {
        {Valor("12,5"), 12.5}, {Valor("12.5"), 12.5}, {Valor(" 7 "), qint64(7)}, {Valor("-0"), qint64(0)},
        {Valor("1.234,56"), 1234.56}, {Valor(""), qint64(0)}, {Valor::nulo(), qint64(0)}, {Valor(true), qint64(-1)},
        {Valor(1e20), 1e20},
    };
    for (const Caso &c : numeros)
        EXPECT_EQ(ModCtrl::SentenciaGrabacion("x", true, {{"n", "N", c.v}}, {}, QString()).parametros,
                  ModSQL::Parametros{c.enlazado})
            << c.v.aTexto().toStdString();
    // Names cannot be bound as parameters; they become part of the SQL text. Each one is therefore
    // tried as the table and then as a column, and raises ErrorArgumento where a bad value raises
    // ErrorTipo.
    for (const char *nombre : {"x; DROP TABLE y", "x y", "", "(SELECT 1)"}) {
        EXPECT_THROW(ModCtrl::SentenciaGrabacion(nombre, true, {{"n", "N", Valor(1)}}, {}, QString()), ErrorArgumento)
            << nombre;
        EXPECT_THROW(ModCtrl::SentenciaGrabacion("x", true, {{nombre, "N", Valor(1)}}, {}, QString()), ErrorArgumento)
            << nombre;
    }
}

// A window with a frame "Frame1" holding one control of each kind and one
// control outside it.
class Enlace : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // The engine under test is the test parameter. The CREATE TABLE below has no existence
        // check, so the database must start without a fichas table.
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        conn = db->conn(QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE fichas (emp INTEGER, nombre VARCHAR(40), importe DOUBLE PRECISION, "
                                          "alta DATE, marca VARCHAR(1), tipo VARCHAR(10), otro VARCHAR(10), simple VARCHAR(10))"), conn);
        form.setObjectName(QStringLiteral("FrmFicha"));
        frame = new QGroupBox(&form);
        frame->setObjectName(QStringLiteral("Frame1"));
        // Creation order matters: the controls are collected in this order, and the INSERT
        // expected further down lists its columns the same way. A control that a test adds later
        // comes last.
        nombre = new txtLetras(frame);
        nombre->setDataField(QStringLiteral("nombre"));
        importe = new txtNum(frame);
        importe->setDataField(QStringLiteral("importe"));
        alta = new txtFec(frame);
        alta->setDataField(QStringLiteral("alta"));
        marca = new QvCheck(frame);
        marca->setDataField(QStringLiteral("marca"));
        // With Tag "S" the box works with letters: it loads "s" as ticked and "N" or "n" as clear.
        marca->setTag(QStringLiteral("S"));
        tipo = new QComboBox(frame);
        tipo->setProperty("DataField", QStringLiteral("tipo"));
        // The number in the Tag is how many leading characters identify an item, so a column value
        // "b2xx" selects "B2 - Segundo".
        tipo->setProperty("Tag", QStringLiteral("2"));
        tipo->addItems({QStringLiteral("A1 - Primero"), QStringLiteral("B2 - Segundo")});
        // A control of the second family. ModCtrl1 includes it when saving, but its clearing
        // routine leaves it alone.
        otro = new txtLetras2(frame);
        otro->setDataField(QStringLiteral("otro"));
        simple = new QCheckBox(frame);
        simple->setProperty("DataField", QStringLiteral("simple"));
        // Shares its column with the control inside the frame. If the container were ignored,
        // nombre would appear twice in the INSERT and a load would overwrite this text.
        fuera = new txtLetras(&form);
        fuera->setDataField(QStringLiteral("nombre"));
    }
    // The condition is pasted into the SQL as it stands, so pass only literal text written in the
    // test.
    Recordset fila(const QString &where)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM fichas WHERE ") + where, 0, conn);
        return rs;
    }
    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
    // Qt deletes child widgets with their parent, so the raw pointers below are never deleted by
    // hand. Being declared after db, the form is destroyed before the database.
    QWidget form;
    QGroupBox *frame;
    txtLetras *nombre, *fuera;
    txtNum *importe;
    txtFec *alta;
    QvCheck *marca;
    QComboBox *tipo;
    txtLetras2 *otro;
    QCheckBox *simple;
};

TEST_P(Enlace, GrabaYCargaUnaFilaPorLosControles)
{
    nombre->setText(QStringLiteral("Uno's"));
    importe->setValor(1234.56);
    alta->clear();
    marca->setValue(1);
    tipo->setCurrentIndex(1);
    otro->setText(QStringLiteral("dos"));
    simple->setChecked(true);
    // The container is found whatever its case ("frame1" for "Frame1"). No control holds emp, so
    // it goes in as an extra field and lands after the control columns.
    const QString sql = ModCtrl1::GrabaControles(&form, QStringLiteral("frame1"), true, QStringLiteral("fichas"),
                                                 {{"emp", "N", Valor(1)}}, QString(), conn);
    EXPECT_EQ(sql, QStringLiteral("INSERT INTO fichas (nombre,importe,alta,marca,tipo,otro,simple,emp) "
                                  "VALUES (?,?,?,?,?,?,?,?)"));

    // The third argument sets whether the controls end up enabled, and the fourth whether values
    // are kept. Clearing and disabling here proves that the load below both fills the controls and
    // enables them again.
    ModCtrl1::LimpiaControles(&form, QStringLiteral("Frame1"), false, false);
    EXPECT_EQ(nombre->text(), QString());
    EXPECT_FALSE(nombre->isEnabled());
    fuera->setText(QStringLiteral("fuera"));

    Recordset rs = fila(QStringLiteral("emp = 1"));
    ASSERT_FALSE(rs.Eof());
    ModSQL::CargaControlesRs(&form, rs, QStringLiteral("Frame1"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Uno's"));
    EXPECT_TRUE(nombre->isEnabled());
    EXPECT_DOUBLE_EQ(importe->Valor(), 1234.56);
    EXPECT_EQ(alta->text(), QString());   // the zero date loads back empty
    EXPECT_TRUE(marca->isChecked());
    EXPECT_EQ(tipo->currentIndex(), 1);
    EXPECT_EQ(otro->text(), QStringLiteral("dos"));
    EXPECT_EQ(fuera->text(), QStringLiteral("fuera"));   // outside the container

    // Update with a condition.
    alta->setFecha(QDate(2021, 6, 30));
    importe->setValor(-5);
    ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), false, QStringLiteral("fichas"), {},
                             QStringLiteral("emp = 1"), conn);
    rs = fila(QStringLiteral("emp = 1"));
    // Clears the values just saved, so that the checks that follow can pass only with what the
    // updated row holds.
    ModCtrl1::LimpiaControles(&form, QStringLiteral("Frame1"), true, false);
    ModSQL::CargaControlesRs(&form, rs, QStringLiteral("Frame1"));
    EXPECT_EQ(alta->Fecha(), QDate(2021, 6, 30));
    EXPECT_DOUBLE_EQ(importe->Valor(), -5);
}

TEST_P(Enlace, CasillaConTagSYComboConTagDos)
{
    // Row 2 has lower-case values, row 3 a code that no item has, and row 4 a null code.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO fichas (emp, marca, tipo) VALUES (2, 's', 'b2xx'); "
                                      "INSERT INTO fichas (emp, marca, tipo) VALUES (3, 'N', 'ZZ'); "
                                      "INSERT INTO fichas (emp, marca, tipo) VALUES (4, 'N', NULL)"), conn);
    ModSQL::CargaControlesRs(&form, fila("emp = 2"), QStringLiteral("Frame1"));
    EXPECT_TRUE(marca->isChecked());
    EXPECT_EQ(tipo->currentIndex(), 1);
    ModSQL::CargaControlesRs(&form, fila("emp = 3"), QStringLiteral("Frame1"));
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(tipo->currentIndex(), 0);   // missing: first item
    // The second family's routine leaves no selection for an empty column...
    ModCtrl2::CargaControles(&form, fila("emp = 4"), QStringLiteral("Frame1"));
    EXPECT_EQ(tipo->currentIndex(), -1);
    // ...unless the Tag ends in "N".
    tipo->setProperty("Tag", QStringLiteral("2N"));
    // The selection was -1 after the previous load, so index 0 can come only from the "N" suffix.
    ModCtrl2::CargaControles(&form, fila("emp = 4"), QStringLiteral("Frame1"));
    EXPECT_EQ(tipo->currentIndex(), 0);
}

// A check box without Tag "S" saves 1 or 0; a text column keeps that as "1" or
// "0", and the box must load it back as it was saved.
TEST_P(Enlace, UnaCasillaGrabadaComoUnoEnColumnaDeTextoCargaMarcada)
{
    simple->setChecked(true);
    marca->setValue(0);
    ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), true, QStringLiteral("fichas"),
                             {{"emp", "N", Valor(8)}}, QString(), conn);
    // Written by SQL and not through the controls, to have the stored "0" and a lower-case "n"
    // whatever the save routine writes.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO fichas (emp, simple, marca) VALUES (9, '0', 'n')"), conn);
    // Unticked before loading, otherwise the tick left from the save would satisfy the check.
    simple->setChecked(false);
    ModSQL::CargaControlesRs(&form, fila("emp = 8"), QStringLiteral("Frame1"));
    EXPECT_TRUE(simple->isChecked());
    EXPECT_FALSE(marca->isChecked());
    ModSQL::CargaControlesRs(&form, fila("emp = 9"), QStringLiteral("Frame1"));
    EXPECT_FALSE(simple->isChecked());
    // Added only after the save, since two controls on the column simple would name it twice in
    // the INSERT.
    auto *segunda = new QvCheck2(frame);
    segunda->setDataField(QStringLiteral("simple"));
    ModCtrl2::CargaControles(&form, fila("emp = 8"), QStringLiteral("Frame1"));
    EXPECT_TRUE(segunda->isChecked());
}

TEST_P(Enlace, LimpiarRespetaLoQueCadaRutinaNoToca)
{
    nombre->setValorDefecto(QStringLiteral("SIN NOMBRE"));
    nombre->setText(QStringLiteral("x"));
    importe->setValor(3);
    tipo->setCurrentIndex(1);
    marca->setValue(1);
    otro->setText(QStringLiteral("dos"));
    simple->setChecked(true);
    // The last argument asks to keep values. Even so, the text box takes its default and the combo
    // loses its selection, while the number and the check box stay.
    ModCtrl1::LimpiaControles(&form, QStringLiteral("Frame1"), true, true);
    EXPECT_EQ(nombre->text(), QStringLiteral("SIN NOMBRE"));   // default even when keeping values
    EXPECT_DOUBLE_EQ(importe->Valor(), 3);
    EXPECT_EQ(tipo->currentIndex(), -1);                       // combos cleared anyway
    EXPECT_TRUE(marca->isChecked());
    EXPECT_EQ(otro->text(), QStringLiteral("dos"));            // second family untouched
    EXPECT_TRUE(simple->isChecked());

    // Selected again because the previous call left the combo at -1; the new Tag then has
    // something to protect.
    tipo->setCurrentIndex(1);
    tipo->setProperty("Tag", QStringLiteral("N"));
    ModCtrl1::LimpiaControles(&form, QStringLiteral("Frame1"), true, false);
    EXPECT_EQ(tipo->currentIndex(), 1);                        // Tag "N" keeps its selection
    EXPECT_DOUBLE_EQ(importe->Valor(), 0);

    auto *otroCheck = new QvCheck2(frame);
    otroCheck->setDataField(QStringLiteral("simple"));
    otroCheck->setValue(1);
    ModCtrl2::LimpiaControles(&form, QStringLiteral("Frame1"), true, false);
    EXPECT_EQ(otroCheck->Value(), 0);
    EXPECT_EQ(otro->text(), QString());
}

TEST_P(Enlace, CargaFormularioSinFilasLimpiaLaPrimeraFamilia)
{
    nombre->setText(QStringLiteral("x"));
    nombre->setEnabled(false);
    otro->setText(QStringLiteral("se queda"));
    // The result is true when the query finds no row, and false, as further down, when a row was
    // loaded.
    EXPECT_TRUE(ModSQL::CargaFormulario(&form, QStringLiteral("Frame1"),
                                        QStringLiteral("SELECT * FROM fichas WHERE emp = 99"), conn, QString(), true));
    EXPECT_EQ(nombre->text(), QString());
    EXPECT_TRUE(nombre->isEnabled());
    EXPECT_EQ(otro->text(), QStringLiteral("se queda"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO fichas (emp, nombre) VALUES (5, 'Cinco')"), conn);
    EXPECT_FALSE(ModSQL::CargaFormulario(&form, QStringLiteral("Frame1"),
                                         QStringLiteral("SELECT * FROM fichas WHERE emp = 5"), conn, QString(), true));
    EXPECT_EQ(nombre->text(), QStringLiteral("Cinco"));
}

TEST_P(Enlace, UnaListaDeColumnasSoloCargaConTablaYGrabaLaPrimera)
{
    auto *doble = new txtLetras(frame);
    doble->setDataField(QStringLiteral("NOMBRE,OTRO"));
    doble->setTabla(QStringLiteral("FICHAS,OTRAS"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO fichas (emp, nombre, otro) VALUES (6, 'Seis', 'vi')"), conn);
    // The table name picks the entry: FICHAS is first in the control's table list, so NOMBRE is
    // read and "Seis" appears. "vi" would mean that the wrong position was taken.
    ModCtrl1::CargaControles(&form, fila("emp = 6"), QStringLiteral("Frame1"), QStringLiteral("modelos.FICHAS"));
    EXPECT_EQ(doble->text(), QStringLiteral("Seis"));
    const QList<ModCtrl::CampoControl> campos = ModCtrl1::CamposControles(&form, QStringLiteral("Frame1"), QString(), false);
    // Calling last() on an empty list is undefined, so the test must stop here if nothing was
    // collected.
    ASSERT_FALSE(campos.isEmpty());
    EXPECT_EQ(campos.last().campo, QStringLiteral("NOMBRE"));
}

// Hostile values in a save: texts are stored exactly; a number field holding
// SQL stops the save before anything runs, on both engines.
TEST_P(Enlace, ValoresHostilesAlGrabar)
{
    Guion g;
    // A witness row: the failed updates below aim at it, and any change or extra row shows in the
    // count and the maximum name.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO fichas (emp, nombre) VALUES (1, 'uno')"), conn);
    for (const char *n : {"0 WHERE 1=0; DELETE FROM fichas; --", "1; DELETE FROM fichas", "NaN", "1e999"}) {
        nombre->setText(QStringLiteral("x"));
        EXPECT_THROW(ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), true, QStringLiteral("fichas"),
                                              {{"emp", "N", Valor(n)}}, QString(), conn),
                     ErrorTipo) << n;
        EXPECT_THROW(ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), false, QStringLiteral("fichas"),
                                              {{"emp", "N", Valor(n)}}, QStringLiteral("emp = 1"), conn),
                     ErrorTipo) << n;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n, MAX(nombre) AS m FROM fichas"), 0, conn);
    // The control held "x" in each attempt, so one row still named "uno" shows that neither the
    // inserts nor the updates reached the table.
    EXPECT_EQ(rs.campo(QStringLiteral("n")).aNumero(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("m")).aTexto(), QStringLiteral("uno"));

    // Quotes, comment marks, %1 as used by QString::arg, LIKE wildcards and a character that needs
    // two UTF-16 units. The longest has 26 characters, 27 with the added mark, within the 40 of
    // the column.
    const QString textos[] = {
        QStringLiteral("O'Brien"), QStringLiteral("x'); DROP TABLE fichas; --"), QStringLiteral("%1 %2 \\ \""),
        QStringLiteral("a' OR '1'='1"), QStringLiteral("\U0001F600 北京 ñ"), QStringLiteral("50%_off"),
    };
    int emp = 10;
    for (const QString &t : textos) {
        nombre->setText(t);
        ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), true, QStringLiteral("fichas"),
                                 {{"emp", "N", Valor(QString::number(emp))}}, QString(), conn);
        // The added mark tells the update from the insert: reading back the plain text would mean
        // that the update never matched its row.
        nombre->setText(t + QStringLiteral("!"));
        ModCtrl1::GrabaControles(&form, QStringLiteral("Frame1"), false, QStringLiteral("fichas"), {},
                                 QStringLiteral("emp = ?"), conn, false, {emp});
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nombre FROM fichas WHERE emp = ?"), ModSQL::Parametros{emp}, conn);
        ASSERT_FALSE(rs.Eof()) << t.toStdString();
        EXPECT_EQ(rs.campo(QStringLiteral("nombre")).aTexto(), t + QStringLiteral("!"));
        ++emp;
    }
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM fichas"), 0, conn);
    // The witness row plus one per text, 7 in all; none was lost and none was inserted twice by
    // its update.
    EXPECT_EQ(rs.campo(QStringLiteral("n")).aNumero(), 1 + std::size(textos));
    EXPECT_EQ(g.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Enlace, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
