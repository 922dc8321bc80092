// The 349 grid: one row per company and period however many operation lines,
// month, quarter and annual labels, each company's periods in their order, a click
// on the name, and the annual hand-over (period 13) that keeps every period.

#include "data/registros_anuales.h"
#include "models/comun/borrado.h"
#include "models/entorno_modelos.h"
#include "ui/acciones_principal.h"

namespace {

class Modelo349 : public EntornoModelo {
protected:
    void linea(int emp, int per, const QString &mensu, const QDate &fecper)
    {
        inserta(QStringLiteral("mod349"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("fecper"), fecper}});
    }
};

TEST_P(Modelo349, UnaFilaPorPeriodoEnSuOrden)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("ZUMOS"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("ACEITES"));
    linea(1, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    linea(1, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    linea(1, 1, QStringLiteral("T"), QDate(2021, 3, 31));
    linea(1, 0, QStringLiteral("A"), QDate(2021, 12, 31));
    linea(2, 2, QStringLiteral("M"), QDate(2021, 2, 28));
    Recordset rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
              (QStringList{QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A"), QStringLiteral("02")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Ingre")), QStringList(4, QStringLiteral("0")));
    // By name: ACEITES first, then each company's periods by date.
    rs = grid(QStringLiteral("349"), 1);
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
              (QStringList{QStringLiteral("02"), QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A")}));

    // Each quarter after its months; the annual statement, whose end is the zero
    // date, after them all.
    linea(2, 3, QStringLiteral("M"), QDate(2021, 3, 31));
    linea(2, 1, QStringLiteral("T"), QDate(2021, 3, 31));
    linea(2, 0, QStringLiteral("A"), QDate(1900, 1, 1));
    linea(2, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")).mid(3),
              (QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("1T"), QStringLiteral("04"),
                           QStringLiteral("0A")}));

    unaEmpresa(1, QStringLiteral("13"), QStringLiteral("A"));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), (QStringList{QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A")}));
    unaEmpresa(1, QStringLiteral("4"), QStringLiteral("M"));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("04")});
}

// Deleting from a period on: from month 5 the later months and the quarters from the
// second; from quarter 2 the later quarters and the months from July; never the
// annual statement; a "BOR" history row for each statement removed.
TEST_P(Modelo349, BorradoDesdeUnPeriodo)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    const auto carga = [&] {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
        for (int m : {1, 4, 5, 6, 7})
            linea(1, m, QStringLiteral("M"), QDate(2021, m, 28));
        for (int t : {1, 2, 3})
            linea(1, t, QStringLiteral("T"), QDate(2021, 3 * t, 28));
        linea(1, 0, QStringLiteral("A"), QDate(1900, 1, 1));
    };
    const auto quedan = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu FROM mod349 ORDER BY mensu, per"), {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(rs.campo(QStringLiteral("per")).entero()) + rs.campo(QStringLiteral("mensu")).aTexto();
        return r;
    };
    carga();
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("349"), 1, 1, false, 5, true, QDate(), QStringLiteral("M"), false, true));
    EXPECT_EQ(quedan(), (QStringList{QStringLiteral("0A"), QStringLiteral("1M"), QStringLiteral("4M"), QStringLiteral("1T")}));
    carga();
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("349"), 1, 1, false, 2, true, QDate(), QStringLiteral("T"), false, true));
    EXPECT_EQ(quedan(), (QStringList{QStringLiteral("0A"), QStringLiteral("1M"), QStringLiteral("4M"), QStringLiteral("5M"),
                                     QStringLiteral("6M"), QStringLiteral("1T")}));
    // Only the period itself.
    carga();
    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("349"), 1, 1, false, 5, false, QDate(), QStringLiteral("M"), false, true));
    EXPECT_EQ(quedan().size(), 8);
}

// A grid row opens the editor with its company, period and period kind; the
// generation and the AEAT file are the model's own.
TEST(Descriptor349, FilaAbreElEditorYGanchosInstalados)
{
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("349"));
    ASSERT_TRUE(m && m->abreFila);
    const AperturaVentana a = m->abreFila([](const QString &campo) {
        if (campo == QLatin1String("cod"))
            return Valor(7);
        if (campo == QLatin1String("per"))
            return Valor(5);
        return campo == QLatin1String("mensu") ? Valor(QStringLiteral("M")) : Valor();
    });
    EXPECT_EQ(a.ventana, QStringLiteral("Frm349"));
    EXPECT_EQ(a.propiedades.value(QStringLiteral("Emp")).toInt(), 7);
    EXPECT_EQ(a.propiedades.value(QStringLiteral("Tri")).toInt(), 5);
    EXPECT_EQ(a.propiedades.value(QStringLiteral("Mensu")).toString(), QStringLiteral("M"));
    EXPECT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("Frm349")));
    EXPECT_TRUE(AccionesPrincipal::Registrada(m->dialogoListado));
    EXPECT_TRUE(m->genera && m->listaFichero && m->condicionBorrado);
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
