// The tables of fields of the 303 record against the tables the update scripts
// create, on both engines: the same columns with the same types, so that the
// scripts and the record cannot drift apart; and the shape of the tables.

#include "data/errorsql.h"
#include "models/m303/entorno303.h"

#include <QMap>
#include <QSet>

namespace {

using C = Cls303;

// Column (lower case) and SQL type of a table as created.
QMap<QString, QString> columnasCreadas(Motor motor, const QString &conn, const QString &tabla)
{
    QMap<QString, QString> r;
    Recordset rs;
    if (motor == Motor::SQLite) {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(tabla), {}, conn);
        for (; !rs.Eof(); rs.MoveNext())
            r.insert(rs.campo(QStringLiteral("name")).aTexto().toLower(),
                     rs.campo(QStringLiteral("type")).aTexto().toUpper());
        return r;
    }
    ModSQL::AbreRs(rs, QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = ?"),
                   {tabla}, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tipo = rs.campo(QStringLiteral("data_type")).aTexto();
        QString t = tipo.toUpper();
        if (tipo == QLatin1String("character varying"))
            t = QStringLiteral("VARCHAR(%1)").arg(rs.campo(QStringLiteral("character_maximum_length")).entero());
        r.insert(rs.campo(QStringLiteral("column_name")).aTexto().toLower(), t);
    }
    return r;
}

QMap<QString, QString> columnasDeCampos(std::initializer_list<const TablaCampos<C> *> tablas)
{
    QMap<QString, QString> r;
    for (const TablaCampos<C> *t : tablas)
        for (const CampoTabla<C> &c : *t) {
            const QString col = c.columna.toLower();
            // Shared columns (the key of both kinds of line) agree on their type.
            EXPECT_TRUE(!r.contains(col) || r.value(col) == c.tipoSql()) << col.toStdString();
            r.insert(col, c.tipoSql());
        }
    return r;
}

void comparaColumnas(const QMap<QString, QString> &creadas, const QMap<QString, QString> &campos)
{
    for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
        EXPECT_EQ(creadas.value(it.key(), QStringLiteral("(no creada)")).toStdString(), it.value().toStdString())
            << it.key().toStdString();
    for (auto it = creadas.constBegin(); it != creadas.constEnd(); ++it)
        EXPECT_TRUE(campos.contains(it.key())) << "columna sin campo: " << it.key().toStdString();
}

class Tablas303 : public Entorno303 {};

TEST_P(Tablas303, LasTablasCreadasSonLasDeLosCampos)
{
    const QMap<QString, QString> mod = columnasCreadas(GetParam(), modelos(), QStringLiteral("mod303"));
    ASSERT_FALSE(mod.isEmpty());
    comparaColumnas(mod, columnasDeCampos({&C::CamposMod303()}));
    const QMap<QString, QString> act = columnasCreadas(GetParam(), modelos(), QStringLiteral("act303"));
    ASSERT_FALSE(act.isEmpty());
    comparaColumnas(act, columnasDeCampos({&C::CamposActAgricola(), &C::CamposActSimplificada()}));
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
