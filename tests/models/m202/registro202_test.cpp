// The 202 record on both engines: insertion, load, update and lock; the editor's
// values through the named-value interface.

#include "models/entorno_modelos.h"
#include "models/m202/cls202.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "support/guion.h"

#include <QHash>

namespace {

// The editor's controls as named values.
class Formulario : public Valores202 {
public:
    // Values are kept under the control's name, such as "Txtclave(4)". A name never set reads as
    // 0, empty or false, so a test fills in just the controls it cares about.
    QHash<QString, double> numeros;
    QHash<QString, QString> textos;
    QHash<QString, bool> marcas;
    // The zero date stands for an empty date box, which the save from the editor turns into 1
    // January.
    QDate dia = QvaRCom::FechaCero();
    double numero(const QString &c) const override { return numeros.value(c); }
    void ponNumero(const QString &c, double v) override { numeros.insert(c, v); }
    QDate fecha() const override { return dia; }
    void ponFecha(const QDate &d) override { dia = d; }
    QString texto(const QString &c) const override { return textos.value(c); }
    void ponTexto(const QString &c, const QString &t) override { textos.insert(c, t); }
    bool marcado(const QString &c) const override { return marcas.value(c); }
    void ponMarcado(const QString &c, bool m) override { marcas.insert(c, m); }
    // Lists and text boxes share one map, so a list and a text box must not have the same name.
    QString elemento(const QString &l) const override { return textos.value(l); }
    // The code is stored without a description: "5" becomes "5 - ". Tests therefore compare the
    // first character.
    void buscaElemento(const QString &l, const QString &codigo) override { textos.insert(l, codigo + QStringLiteral(" - ")); }
};

// Fixture for the record without a window. Cls202 reads and writes the table, while campo() and
// historial() query it directly, so a wrong save cannot be hidden by the values still in memory.
class Registro202 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    QString campo(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        // Trimmed, so that padding added by a column type does not matter. A missing row gives
        // "<ninguna>", distinct from an empty column.
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0)).trimmed();
    }
    int historial(const char *accion)
    {
        return campo(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = '202' AND acc = '%1'")
                         .arg(QLatin1String(accion)))
            .toInt();
    }
};

TEST_P(Registro202, GeneradaSeInsertaYSeCargaComoSeGuardo)
{
    Cls202 r;
    // Anadir makes the next save an insertion. The save clears it, so that a second one updates
    // the row instead of inserting it again.
    r.Anadir = true;
    r.Emp = 7;
    r.Per = 2;
    r.Cif = QStringLiteral("B00000007");
    r.Ndir = QStringLiteral("3");
    r.M202 = QStringLiteral("B");
    r.FecIni = QDate(2021, 1, 1);
    r.Gravamen = QStringLiteral("5");
    r.C04 = 1234.56;
    r.C25 = 0.5;
    // The apostrophe checks that text reaches the table as a value: pasted into the statement it
    // would end the literal early.
    r.NRS = QStringLiteral("O'BRIEN 1");
    r.EntRed = QStringLiteral("X");
    r.InfAd[9] = -3.25;
    // With false the values come from the record's own members, and no form is attached here; with
    // true they are read from the form.
    r.GrabarMod(false);
    EXPECT_FALSE(r.Anadir);
    EXPECT_EQ(historial("GEN"), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '202'")), QStringLiteral("N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod202 WHERE emp = 7 AND per = 2 AND ano = 2021 AND apli = 'C'")),
              QStringLiteral("G"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod202 WHERE emp = 7")), QStringLiteral("N"));
    // 1234.56 - 0.5 at 17 %: 209.79 (209.7902 rounded).
    EXPECT_EQ(campo(QStringLiteral("SELECT c27 FROM mod202 WHERE emp = 7")), QStringLiteral("1234.06"));
    EXPECT_EQ(campo(QStringLiteral("SELECT c19 FROM mod202 WHERE emp = 7")), QStringLiteral("209.79"));

    // A fresh record, so what is compared next comes from the table. The form is attached before
    // loading because the load also fills it in.
    Cls202 l;
    Formulario f;
    l.Formulario = &f;
    ASSERT_TRUE(l.DatosPeriodo(7, 2));
    EXPECT_FALSE(l.Anadir);
    EXPECT_EQ(l.Cif, QStringLiteral("B00000007"));
    EXPECT_EQ(l.Ndir, QStringLiteral("3"));
    EXPECT_EQ(l.NRS, QStringLiteral("O'BRIEN 1"));
    EXPECT_EQ(l.FecIni, QDate(2021, 1, 1));
    EXPECT_EQ(l.Gravamen, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(l.C04, 1234.56);
    EXPECT_DOUBLE_EQ(l.InfAd[9], -3.25);
    EXPECT_EQ(l.List, QStringLiteral("G"));
    EXPECT_FALSE(l.Bloqueado);
    // Shown in the editor.
    EXPECT_DOUBLE_EQ(f.numeros.value(QStringLiteral("Txtclave(4)")), 1234.56);
    EXPECT_DOUBLE_EQ(f.numeros.value(QStringLiteral("Txtclave(19)")), 209.79);
    // Nothing is deducted in this return, so the amount of box 19 reaches box 29 unchanged.
    EXPECT_DOUBLE_EQ(f.numeros.value(QStringLiteral("Txtclave(29)")), 209.79);
    EXPECT_TRUE(f.marcas.value(QStringLiteral("ChkRed")));
    EXPECT_FALSE(f.marcas.value(QStringLiteral("ChkVolSup")));
    EXPECT_EQ(f.textos.value(QStringLiteral("CmbGra")).left(1), QStringLiteral("5"));
}

TEST_P(Registro202, PeriodoNoGuardadoYVacios)
{
    // The rate and the start date are left out and the lock is null, to see what the load makes of
    // empty columns: "0", the zero date and unlocked.
    inserta(QStringLiteral("mod202"), {{QStringLiteral("emp"), 8}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("cif"), QStringLiteral("B00000008")}, {QStringLiteral("ndir"), 1},
                                       {QStringLiteral("list"), QStringLiteral("L")}, {QStringLiteral("bloqueo"), QString()}});
    Cls202 r;
    r.Cif = QStringLiteral("Z");
    // A period without a row is not an error. The load returns false, raises Anadir for a later
    // insertion and leaves members already set, such as the tax number, as they were.
    EXPECT_FALSE(r.DatosPeriodo(8, 2));
    EXPECT_TRUE(r.Anadir);
    EXPECT_EQ(r.Cif, QStringLiteral("Z"));
    ASSERT_TRUE(r.DatosPeriodo(8, 1));
    EXPECT_EQ(r.Gravamen, QStringLiteral("0"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_TRUE(QvaRCom::EsFechaCero(r.FecIni));
    EXPECT_EQ(r.List, QStringLiteral("L"));
}

TEST_P(Registro202, ActualizacionDesdeElEditorYBloqueo)
{
    Cls202 r;
    Formulario f;
    r.Formulario = &f;
    r.M202 = QStringLiteral("A");
    r.Emp = 9;
    r.Per = 3;
    r.Cif = QStringLiteral("B00000009");
    r.Ndir = QStringLiteral("4");
    r.Anadir = true;
    // 18 % of 10000 gives the 1800 expected in c03 and, written back by the save, in Txtclave(3).
    f.numeros.insert(QStringLiteral("Txtclave(1)"), 10000);
    // Of a list entry, the code before the dash is what gets stored: "7 - 30 %" gives 7, and the
    // entry below gives 2.
    f.textos.insert(QStringLiteral("CmbGra"), QStringLiteral("7 - 30 %"));
    f.textos.insert(QStringLiteral("CmbOptOpc"), QStringLiteral("2 - Igual o superior a 20 millones"));
    f.marcas.insert(QStringLiteral("ChkLey49"), true);
    r.GrabarMod(true);
    // The empty date of the window is 1 January; the marks are "X" or "N".
    EXPECT_EQ(r.FecIni, QDate(2021, 1, 1));
    EXPECT_EQ(campo(QStringLiteral("SELECT c03 FROM mod202 WHERE emp = 9")), QStringLiteral("1800"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ley49 FROM mod202 WHERE emp = 9")), QStringLiteral("X"));
    EXPECT_EQ(campo(QStringLiteral("SELECT volsup FROM mod202 WHERE emp = 9")), QStringLiteral("N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT gravamen FROM mod202 WHERE emp = 9")), QStringLiteral("7"));
    EXPECT_EQ(campo(QStringLiteral("SELECT porminfrag202_1 FROM mod202 WHERE emp = 9")), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(f.numeros.value(QStringLiteral("Txtclave(3)")), 1800);

    // Listed and locked from the main window after the load: the next save stores
    // "G" and an empty presentation date, and leaves the lock.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod202 SET list = 'L', bloqueo = 'S', fecpres = ? WHERE emp = 9"),
                       {QDate(2021, 11, 2)}, modelos());
    // 1800 less 2000: the result of -200 is stored as it is, not cut to zero.
    f.numeros.insert(QStringLiteral("Txtclave(2)"), 2000);
    r.GrabarMod(true);
    EXPECT_EQ(historial("MOD"), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT c03 FROM mod202 WHERE emp = 9")), QStringLiteral("-200"));
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod202 WHERE emp = 9")), QStringLiteral("G"));
    // The record still believes the return is unlocked. Had the update written the lock from
    // memory, the "S" set meanwhile would be lost.
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod202 WHERE emp = 9")), QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("SELECT cif FROM mod202 WHERE emp = 9")), QStringLiteral("B00000009"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ndir FROM mod202 WHERE emp = 9")), QStringLiteral("4"));
    Cls202 l;
    ASSERT_TRUE(l.DatosPeriodo(9, 3));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(
        Valor(campo(QStringLiteral("SELECT fecpres FROM mod202 WHERE emp = 9"))))));

    // Unlocked through the record: the state stays.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod202 SET list = 'T' WHERE emp = 9"), ModSQL::Parametros{}, modelos());
    // Changing the lock touches its own column and not the state: "T" survives here, whereas a
    // full save would have put "G".
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod202 WHERE emp = 9")), QStringLiteral("N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod202 WHERE emp = 9")), QStringLiteral("T"));
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod202 WHERE emp = 9")), QStringLiteral("S"));

    // A row deleted meanwhile: said, nothing stored, no history.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod202 WHERE emp = 9"), ModSQL::Parametros{}, modelos());
    Guion g;
    // Anadir is down, so this is an update that finds no row. It must neither insert the return
    // again nor add to the history, whose count stays at 1.
    r.GrabarMod(true);
    EXPECT_TRUE(g.contiene(QStringLiteral("no se ha guardado")));
    EXPECT_EQ(historial("MOD"), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod202")), QStringLiteral("0"));
}

// Insertion, null columns and dates are what engines may treat differently, so the tests run on
// each one that motores() returns.
INSTANTIATE_TEST_SUITE_P(Motores, Registro202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
