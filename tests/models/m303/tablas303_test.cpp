// The tables of fields of the 303 record against the tables the update scripts
// create, on both engines: the same columns with the same types, so that the
// scripts and the record cannot drift apart; and the shape of the tables.

#include "data/errorsql.h"
#include "models/m303/entorno303.h"

#include <QMap>
#include <QSet>

namespace {

using C = Cls303;

class Tablas303 : public Entorno303 {};

TEST_P(Tablas303, LasTablasCreadasSonLasDeLosCampos)
{
    compruebaTablaDeCampos<C>(QStringLiteral("mod303"), {&C::CamposMod303()});
    // Shared columns (the key of both kinds of line) agree on their type.
    compruebaTablaDeCampos<C>(QStringLiteral("act303"), {&C::CamposActAgricola(), &C::CamposActSimplificada()});
}

// One return per company, period and period kind; one line per return, kind and number.
TEST_P(Tablas303, LaClaveNoAdmiteDosFilasDeLaMismaDeclaracion)
{
    const QString fila = QStringLiteral("INSERT INTO mod303 (ano, apli, emp, per, mensu) VALUES (2021, 'C', 1, 1, ?)");
    ModSQL::EjecutaSql(fila, {QStringLiteral("T")}, modelos(), false);
    ModSQL::EjecutaSql(fila, {QStringLiteral("M")}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(fila, {QStringLiteral("T")}, modelos(), false), ErrorSql);
    const QString linea = QStringLiteral("INSERT INTO act303 (ano, apli, emp, per, mensu, tipact, lin) "
                                         "VALUES (2021, 'C', 1, 1, ?, ?, 1)");
    ModSQL::EjecutaSql(linea, {QStringLiteral("T"), QStringLiteral("A")}, modelos(), false);
    ModSQL::EjecutaSql(linea, {QStringLiteral("T"), QStringLiteral("B")}, modelos(), false);
    ModSQL::EjecutaSql(linea, {QStringLiteral("M"), QStringLiteral("A")}, modelos(), false);
    EXPECT_THROW(ModSQL::EjecutaSql(linea, {QStringLiteral("T"), QStringLiteral("A")}, modelos(), false), ErrorSql);
}

INSTANTIATE_TEST_SUITE_P(Motores, Tablas303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// Every column once, every field in one column: a slip that gave two columns one
// field, or one column twice, would lose a box.
TEST(CamposDel303, CadaColumnaYCadaCampoUnaVez)
{
    for (const TablaCampos<C> *t : {&C::CamposMod303(), &C::CamposActAgricola(), &C::CamposActSimplificada()}) {
        QSet<QString> columnas;
        for (std::size_t i = 0; i < t->size(); ++i) {
            const CampoTabla<C> &a = t->at(i);
            EXPECT_FALSE(columnas.contains(a.columna.toLower())) << a.columna.toStdString();
            columnas.insert(a.columna.toLower());
            EXPECT_TRUE(a.tieneMiembro() || a.valor) << a.columna.toStdString();
            for (std::size_t j = i + 1; j < t->size(); ++j)
                EXPECT_FALSE(a.tieneMiembro() && a.miembro == t->at(j).miembro)
                    << a.columna.toStdString() << " y " << t->at(j).columna.toStdString();
        }
    }
}

// The return's row: 432 columns; the load reads 425 of them, the update writes 420
// (the state, presentation date and lock among them) and the insert 10 more. The
// 2020 design has neither boxes 78 and 87, nor boxes 120 to 128, nor the filing code.
TEST(CamposDel303, ColumnasQueLeenYEscribenCargaYGrabacion)
{
    const TablaCampos<C> &t = C::CamposMod303();
    auto cuenta = [&](const Edition &e, auto condicion) {
        int n = 0;
        for (const CampoTabla<C> &c : t)
            if (c.enEdicion(e) && condicion(c))
                ++n;
        return n;
    };
    auto carga = [](const CampoTabla<C> &c) { return c.carga; };
    auto actualiza = [](const CampoTabla<C> &c) {
        return c.escritura == Escritura::Siempre;
    };
    auto inserta = [](const CampoTabla<C> &c) { return c.escritura != Escritura::Nunca; };
    EXPECT_EQ(t.size(), 432u);
    EXPECT_EQ(cuenta(Edition(2021), carga), 425);
    EXPECT_EQ(cuenta(Edition(2021), actualiza), 420);
    EXPECT_EQ(cuenta(Edition(2021), inserta), 430);
    EXPECT_EQ(cuenta(Edition(2020), carga), 414);
    EXPECT_EQ(cuenta(Edition(2020), actualiza), 410);
    EXPECT_EQ(cuenta(Edition(2020), inserta), 420);
    // Not read back: the key the caller gives, the code, the period's end and the presentation date.
    QStringList sinCarga;
    for (const CampoTabla<C> &c : t)
        if (!c.carga)
            sinCarga << c.columna;
    EXPECT_EQ(sinCarga, (QStringList{QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("emp"),
                                     QStringLiteral("per"), QStringLiteral("code"), QStringLiteral("fecper"),
                                     QStringLiteral("fecpres")}));
}

}
