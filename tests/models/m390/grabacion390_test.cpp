// The 390 row: the tables the update scripts create against the record's tables of
// fields, and a save and load of every column on both engines (the insert's fixed
// values, what an update never touches, a filed return kept, Null columns, the
// lock letter, several declarants, a NIF that no longer matches).

#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "models/m390/entorno390.h"

#include <QLocale>
#include <QMap>
#include <QSet>

namespace {

using C = Cls390;

// A distinct value in every field the row keeps: amounts n + 0.5 (the first 1.5), texts
// of their width; the activity name of the joint self-assessment with an apostrophe.
void rellena(Cls390 &r, double desplazamiento)
{
    int n = 0, k = 0;
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        ++n;
        if (auto d = std::get_if<double C::*>(&c.miembro)) {
            r.**d = ++k + 0.5 + desplazamiento;
        } else if (auto t = std::get_if<QString C::*>(&c.miembro)) {
            if (c.columna == QLatin1String("cif"))
                continue;
            const QString s = c.ancho == 1 ? QString(QChar(u'A' + (n + int(desplazamiento)) % 26))
                                           : QStringLiteral("%1%2").arg(n).arg(desplazamiento == 0 ? "a" : "b");
            r.**t = s.left(c.ancho);
        }
    }
    r.T29 = desplazamiento == 0 ? QStringLiteral("L'ARTESANA D'OR") : QStringLiteral("O'NEILL");
}

// Every field that the load reads, as text, by column.
QMap<QString, QString> leidos(const Cls390 &r)
{
    QMap<QString, QString> m;
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        if (!c.carga)
            continue;
        if (auto d = std::get_if<double C::*>(&c.miembro))
            m.insert(c.columna, QString::number(r.**d, 'g', 17));
        else if (auto t = std::get_if<QString C::*>(&c.miembro))
            m.insert(c.columna, r.**t);
        else if (auto i = std::get_if<int C::*>(&c.miembro))
            m.insert(c.columna, QString::number(r.**i));
        else if (auto b = std::get_if<bool C::*>(&c.miembro))
            m.insert(c.columna, r.**b ? QStringLiteral("S") : QStringLiteral("N"));
    }
    return m;
}

class Grabacion390 : public Entorno390 {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        Entorno390::TearDown();
    }
};

TEST_P(Grabacion390, LasTablasCreadasSonLasDeLosCampos)
{
    compruebaTablaDeCampos<C>(QStringLiteral("mod390"), {&C::CamposMod390()});
    compruebaTablaDeCampos<C>(QStringLiteral("act390"), {&C::CamposActImpar(), &C::CamposActPar()});
    compruebaTablaDeCampos<LineaProrra390>(QStringLiteral("prorra390"), {&LineaProrra390::Campos()});
}

// One return per year, application, company and NIF; one line per return and number;
// a prorrata line's number once in the table.
TEST_P(Grabacion390, LasClavesNoAdmitenDosFilas)
{
    const QString fila = QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif) VALUES (2021, 'C', 1, ?)");
    ModSQL::EjecutaSql(fila, {QStringLiteral("A")}, modelos(), false);
    ModSQL::EjecutaSql(fila, {QStringLiteral("B")}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(fila, {QStringLiteral("A")}, modelos(), false), ErrorSql);
    const QString linea = QStringLiteral("INSERT INTO act390 (ano, apli, emp, cif, Lin) VALUES (2021, 'C', 1, ?, ?)");
    ModSQL::EjecutaSql(linea, {QStringLiteral("A"), 1}, modelos(), false);
    ModSQL::EjecutaSql(linea, {QStringLiteral("B"), 1}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(linea, {QStringLiteral("A"), 1}, modelos(), false), ErrorSql);
    const QString prorrata = QStringLiteral("INSERT INTO prorra390 (ano, apli, emp, cif, Lin) VALUES (2021, 'C', ?, 'A', 4)");
    ModSQL::EjecutaSql(prorrata, {1}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(prorrata, {2}, modelos(), false), ErrorSql);
}

// The insert names 359 columns (boxes 125 to 128 of 2021 among them); the update 353
// of them (not ano, apli, emp, code, NDir).
TEST(CamposDel390, ColumnasDeLaInsercionYDeLaActualizacion)
{
    int insercion = 0, actualizacion = 0, controles = 0;
    QSet<QString> columnas;
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        EXPECT_FALSE(columnas.contains(c.columna.toLower())) << c.columna.toStdString();
        columnas.insert(c.columna.toLower());
        if (c.escritura != Escritura::Nunca)
            ++insercion;
        if (c.escritura == Escritura::Siempre)
            ++actualizacion;
        if (!c.control.isEmpty())
            ++controles;
    }
    EXPECT_EQ(insercion, 359);
    EXPECT_EQ(actualizacion, 353);   // cif is the key the update matches
    EXPECT_EQ(controles, 323);
}

TEST_P(Grabacion390, CadaColumnaSeGuardaYSeCarga)
{
    Guion g;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const int emp = 40000;   // above a 16-bit number
    linea(emp, 1, QStringLiteral("671"), 3.25);
    linea(emp, 2, QStringLiteral("672"), 4);
    Cls390 r = nuevo(emp);
    rellena(r, 0);
    r.Bloqueado = true;
    EXPECT_EQ(r.C01, 1.5);
    ASSERT_TRUE(r.GrabarMod(false));
    EXPECT_FALSE(r.Anadir);

    // The insert's fixed values.
    EXPECT_EQ(columna390(emp, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna390(emp, QStringLiteral("sus")).aTexto(), QString());
    EXPECT_FALSE(columna390(emp, QStringLiteral("sus")).esNulo());
    EXPECT_EQ(columna390(emp, QStringLiteral("ndecant")).aTexto(), QString());
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna390(emp, QStringLiteral("fecpres")))));
    EXPECT_EQ(columna390(emp, QStringLiteral("code")).numero(), 0);
    EXPECT_EQ(columna390(emp, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna390(emp, QStringLiteral("c01")).numero(), 1.5);
    EXPECT_EQ(columna390(emp, QStringLiteral("t29")).aTexto(), QStringLiteral("L'ARTESANA D'OR"));
    EXPECT_EQ(filas(QStringLiteral("mod390")), 1);

    // The load gives every field back; box 74 is the sum of the lines.
    Cls390 l;
    ASSERT_TRUE(l.DatosPeriodo(emp, false));
    EXPECT_FALSE(l.Anadir);
    EXPECT_EQ(l.Emp, emp);
    QMap<QString, QString> esperado = leidos(r);
    esperado[QStringLiteral("C74")] = QStringLiteral("7.25");
    esperado[QStringLiteral("C112")] = QStringLiteral("0");   // the 2021 design has no box 112
    EXPECT_EQ(leidos(l), esperado);
    EXPECT_EQ(l.NActivi, 2);
    EXPECT_TRUE(l.Sus.isEmpty() && l.NDecAnt.isEmpty());

    // The update: a filed return goes back to generated with no date, its filing code
    // kept; code and NDir stay.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET list = 'T', fecpres = '2022-01-30', csv = 'CSV1'"), {},
                       modelos());
    rellena(l, 1000);
    l.codE = 5;
    l.Ndir = 7;
    l.Bloqueado = false;
    ASSERT_TRUE(l.GrabarMod(false));
    EXPECT_EQ(columna390(emp, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna390(emp, QStringLiteral("fecpres")))));
    EXPECT_EQ(columna390(emp, QStringLiteral("csv")).aTexto(), QStringLiteral("CSV1"));
    EXPECT_EQ(columna390(emp, QStringLiteral("code")).numero(), 0);
    EXPECT_EQ(columna390(emp, QStringLiteral("ndir")).numero(), 1);
    EXPECT_EQ(columna390(emp, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(filas(QStringLiteral("mod390"), QStringLiteral("ano = 2021 AND apli = 'C' AND emp = 40000")), 1);
    Cls390 l2;
    ASSERT_TRUE(l2.DatosPeriodo(emp, false));
    esperado = leidos(l);
    esperado[QStringLiteral("NDir")] = QStringLiteral("1");
    esperado[QStringLiteral("C74")] = QStringLiteral("7.25");
    esperado[QStringLiteral("C112")] = QStringLiteral("0");
    EXPECT_EQ(leidos(l2), esperado);
    EXPECT_EQ(l2.T29, QStringLiteral("O'NEILL"));

    // A listed return goes back to generated with no date.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET list = 'L', fecpres = '2022-01-30'"), {}, modelos());
    ASSERT_TRUE(l2.GrabarMod(false));
    EXPECT_EQ(columna390(emp, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna390(emp, QStringLiteral("fecpres")))));
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST_P(Grabacion390, ColumnasNulasYLetraDeBloqueo)
{
    inserta(QStringLiteral("mod390"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 8}, {QStringLiteral("bloqueo"), QStringLiteral("s")}});
    Cls390 r;
    r.C01 = 3;
    r.T01 = QStringLiteral("X");
    ASSERT_TRUE(r.DatosPeriodo(8, false));
    for (const CampoTabla<C> &c : C::CamposMod390()) {
        if (!c.carga)
            continue;
        if (auto d = std::get_if<double C::*>(&c.miembro)) {
            EXPECT_EQ(r.**d, 0.0) << c.columna.toStdString();
        } else if (auto t = std::get_if<QString C::*>(&c.miembro)) {
            EXPECT_TRUE((r.**t).isEmpty()) << c.columna.toStdString();
        }
    }
    EXPECT_EQ(r.Cif, QString());
    EXPECT_EQ(r.Ndir, 0);
    EXPECT_FALSE(r.Bloqueado);   // only "S" locks
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET bloqueo = 'S'"), {}, modelos());
    Cls390 b;
    ASSERT_TRUE(b.DatosPeriodo(8, false));
    EXPECT_TRUE(b.Bloqueado);
    // No row: false, and only Anadir changes.
    Cls390 n;
    n.C01 = 4;
    EXPECT_FALSE(n.DatosPeriodo(9, false));
    EXPECT_TRUE(n.Anadir);
    EXPECT_EQ(n.C01, 4);
}

TEST_P(Grabacion390, VariosDeclarantesYUnNifQueYaNoCoincide)
{
    Guion g;
    for (const char *cif : {"B00000002", "A00000001"}) {
        Cls390 r = nuevo(3, QString::fromLatin1(cif));
        r.C01 = 10;
        ASSERT_TRUE(r.GrabarMod(false));
    }
    // The lowest NIF, whatever order the server returns.
    Cls390 r;
    ASSERT_TRUE(r.DatosPeriodo(3, false));
    EXPECT_EQ(r.Cif, QStringLiteral("A00000001"));
    r.C01 = 20;
    ASSERT_TRUE(r.GrabarMod(false));
    EXPECT_EQ(columna390(3, QStringLiteral("c01"), QStringLiteral("A00000001")).numero(), 20);
    EXPECT_EQ(columna390(3, QStringLiteral("c01"), QStringLiteral("B00000002")).numero(), 10);
    // The lock reaches both declarants.
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    EXPECT_EQ(filas(QStringLiteral("mod390"), QStringLiteral("bloqueo = 'S'")), 2);
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(filas(QStringLiteral("mod390"), QStringLiteral("bloqueo = 'N'")), 2);

    // A NIF that matches no stored row: nothing is saved, and the user is told.
    r.Cif = QStringLiteral("X0000000T");
    r.C01 = 30;
    EXPECT_FALSE(r.GrabarMod(false));
    EXPECT_FALSE(r.Anadir);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha guardado el modelo 390 de la empresa 3")));
    EXPECT_EQ(filas(QStringLiteral("mod390"), QStringLiteral("c01 = 30")), 0);
}

TEST_P(Grabacion390, UnaInsercionRechazadaDejaAnadir)
{
    Guion g;
    Cls390 a = nuevo(4);
    ASSERT_TRUE(a.GrabarMod(false));
    Cls390 b = nuevo(4);
    EXPECT_THROW(b.GrabarMod(false), ErrorSql);
    EXPECT_TRUE(b.Anadir);
    // The return already stored (by another workstation) is said in the program's words.
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
}

// From the editor: its values read, the boxes recomputed and shown again; box 99 from
// its breakdown, the kept boxes 03 to 06 as stored.
TEST_P(Grabacion390, DesdeElEditorLeeRecalculaYMuestra)
{
    Cls390 r = nuevo(5);
    r.C03 = 33;
    r.C99 = 1;
    r.C99Desglose = 2;
    r.Cas99Manual = QStringLiteral("S");
    ASSERT_TRUE(r.GrabarMod(false));
    EXPECT_EQ(columna390(5, QStringLiteral("c99")).numero(), 1);   // stored as entered, not recomputed

    EditorPrueba ed;
    Cls390 l;
    l.Editor = &ed;
    ASSERT_TRUE(l.DatosPeriodo(5, true));
    EXPECT_EQ(ed.textos.value(QStringLiteral("Lblact")), QStringLiteral("0"));
    EXPECT_FALSE(ed.numeros.contains(QStringLiteral("txtCla(3)")));
    ed.numeros[QStringLiteral("txtCla(1)")] = 100;
    ed.numeros[QStringLiteral("txtCla(2)")] = 4;
    ed.numeros[QStringLiteral("txtCla(299)")] = 50;   // b390_rob10
    ed.numeros[QStringLiteral("txtCla(1193)")] = 1;   // box 661
    ed.numeros[QStringLiteral("txtCla(99)")] = 7;
    ed.textos[QStringLiteral("Txtp1(29)")] = QStringLiteral("D'ALBA");
    ed.textos[QStringLiteral("Txtp1(0)")] = QStringLiteral("S");
    ASSERT_TRUE(l.GrabarMod(true));
    EXPECT_EQ(ed.numeros.value(QStringLiteral("txtCla(99)")), 152);   // 100 + 50 + 2
    EXPECT_EQ(ed.numeros.value(QStringLiteral("txtCla(65)")), 3);      // 4 - 1
    EXPECT_EQ(columna390(5, QStringLiteral("c99")).numero(), 152);
    EXPECT_EQ(columna390(5, QStringLiteral("c03")).numero(), 33);
    EXPECT_EQ(columna390(5, QStringLiteral("t29")).aTexto(), QStringLiteral("D'ALBA"));
    EXPECT_EQ(columna390(5, QStringLiteral("b390_RegCriterioCaja")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna390(5, QStringLiteral("Cas99Manual")).aTexto(), QStringLiteral("S"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Grabacion390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
