// The company selection grid: this computer's rows rebuilt from the generated
// returns of the model, Enter or a double click turning a company's mark over,
// the other computers' rows untouched, and the marks the file writers read.

#include "common/entorno_comun.h"
#include "common/utiles_modelo.h"
#include "data/modencr.h"
#include "reports/seleccion_empresas.h"
#include "reports/win/frmlin.h"

#include <QTableWidget>
#include <QTest>

namespace {

// Checks which companies the selection offers and which marks the file writers get back.
// SeleccionEmpresas::Llena writes one linsop row per company for the current computer, Marca or
// the Enter key of the Frmlin window turns a mark over, and ComunMod::EmpresasMarcadas reads the
// marks. All of them find the computer in the shared Mmain::Valores().Equipo, so a test plays
// several computers by changing that value, and it must do so before the call it is meant for.
class Seleccion : public EntornoComun {
protected:
    // One return of a company for one period. The tests vary list because only returns with "G"
    // put their company in the selection.
    void m303(int emp, const QString &nif, int per, const QString &list)
    {
        inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("cif"), nif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), list}});
    }
    // Every cell must have its item, as item() gives null for one never filled. The seventh and
    // last column is the mark, so an unmarked row ends in "|".
    static QStringList filas(const Frmlin &w)
    {
        QStringList r;
        for (int i = 0; i < w.Grid->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < w.Grid->columnCount(); ++j)
                c << w.Grid->item(i, j)->text();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

// Two workstations named "PC-1" and "PC1": each one rebuilds and marks its own
// selection, and the file writers of each read only its own marks.
TEST_P(Seleccion, DosPuestosQueSeReducenIgualNoMezclanSusFilas)
{
    arranca(QStringLiteral("C"));
    for (const int emp : {3, 4, 5}) {
        const QString nif = QStringLiteral("B0000000%1").arg(emp);
        empresa(emp, QStringLiteral("C"), nif, QStringLiteral("EMPRESA %1").arg(emp));
        m303(emp, nif, 1, QStringLiteral("G"));
    }
    ValoresPrograma &v = Mmain::Valores();
    // The range goes in by reference along with the list; only the list is of interest here. The
    // lambda reads whichever computer Equipo names at the time of the call.
    const auto marcadas = [] {
        long desde = 1, hasta = 9999;
        QList<long> lista;
        ComunMod::EmpresasMarcadas(desde, hasta, lista);
        return lista;
    };
    // The two names differ only in the hyphen. If ClaveEquipo dropped it, both computers would
    // share one key and the second Llena would wipe out the mark on company 3.
    v.Equipo = ModEncr::ClaveEquipo(QStringLiteral("PC-1"));
    SeleccionEmpresas::Llena(QStringLiteral("303"));
    SeleccionEmpresas::Marca(3);
    v.Equipo = ModEncr::ClaveEquipo(QStringLiteral("PC1"));
    SeleccionEmpresas::Llena(QStringLiteral("303"));
    SeleccionEmpresas::Marca(4);
    SeleccionEmpresas::Marca(5);
    EXPECT_EQ(marcadas(), (QList<long>{4, 5}));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM linsop"), {}, modelos());
    // Three companies for each of two computers: the second Llena added its rows without removing
    // the first one's.
    EXPECT_EQ(rs.campo(0).entero(), 6);
    v.Equipo = ModEncr::ClaveEquipo(QStringLiteral("PC-1"));
    EXPECT_EQ(marcadas(), QList<long>{3});
    // Rebuilding one workstation's selection leaves the other's.
    SeleccionEmpresas::Llena(QStringLiteral("303"));
    // Filling the selection again starts without marks, so the mark on company 3 is gone.
    EXPECT_FALSE(SeleccionEmpresas::HayDatos());
    v.Equipo = ModEncr::ClaveEquipo(QStringLiteral("PC1"));
    EXPECT_EQ(marcadas(), (QList<long>{4, 5}));
}

// Two computers of 63-character names that differ only at the end: each one's key fits
// linsop.usu and the 131 draft's bor131.usu, and each keeps its own marks.
TEST_P(Seleccion, DosPuestosDeNombreLargoTienenCadaUnoSusFilas)
{
    arranca(QStringLiteral("C"));
    for (const int emp : {3, 4}) {
        const QString nif = QStringLiteral("B0000000%1").arg(emp);
        empresa(emp, QStringLiteral("C"), nif, QStringLiteral("EMPRESA %1").arg(emp));
        m303(emp, nif, 1, QStringLiteral("G"));
    }
    // Both names are equal up to their last character, so cutting them to the width of a column
    // would give both computers the same key.
    const QString a = QStringLiteral("PUESTO-CONTABILIDAD-PLANTA-SEGUNDA-DESPACHO-DIRECCION-GENERAL-A");
    const QString b = QStringLiteral("PUESTO-CONTABILIDAD-PLANTA-SEGUNDA-DESPACHO-DIRECCION-GENERAL-B");
    ValoresPrograma &v = Mmain::Valores();
    const auto marcadas = [] {
        long desde = 1, hasta = 9999;
        QList<long> lista;
        ComunMod::EmpresasMarcadas(desde, hasta, lista);
        return lista;
    };
    for (const auto &[nombre, emp] : {std::pair{a, 3L}, std::pair{b, 4L}}) {
        v.Equipo = ModEncr::ClaveEquipo(nombre);
        SeleccionEmpresas::Llena(QStringLiteral("303"));
        SeleccionEmpresas::Marca(emp);
        // The 131 draft's row of this computer.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO bor131 (cif, usu) VALUES (?, ?)"), {QStringLiteral("B0000000%1").arg(emp), v.Equipo},
                           modelos());
    }
    v.Equipo = ModEncr::ClaveEquipo(a);
    EXPECT_EQ(marcadas(), QList<long>{3});
    v.Equipo = ModEncr::ClaveEquipo(b);
    EXPECT_EQ(marcadas(), QList<long>{4});
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(DISTINCT usu) FROM bor131"), {}, modelos());
    // Two different values must be stored, one per computer; a key shortened on its way into
    // bor131 would leave only one.
    EXPECT_EQ(rs.campo(0).entero(), 2);
}

TEST_P(Seleccion, OfreceLosGeneradosYMarcaConEnter)
{
    arranca(QStringLiteral("C"));
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    // The two bank fields come out joined in the fifth column: 21000418 and 450200051332 make
    // 21000418450200051332.
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"),
            {{QStringLiteral("emp_chc"), QStringLiteral("28600")}, {QStringLiteral("emp_ban2"), QStringLiteral("21000418")},
             {QStringLiteral("emp_cta2"), QStringLiteral("450200051332")}});
    empresa(4, QStringLiteral("C"), QStringLiteral("B00000004"), QStringLiteral("BODEGAS"));
    empresa(5, QStringLiteral("C"), QStringLiteral("B00000005"), QStringLiteral("VEDADA"));
    // Two generated periods of company 3 must still give a single row. Company 4 has returns too,
    // but with L and T, so it is not offered.
    m303(3, QStringLiteral("B00000003"), 1, QStringLiteral("G"));
    m303(3, QStringLiteral("B00000003"), 2, QStringLiteral("G"));
    m303(4, QStringLiteral("B00000004"), 1, QStringLiteral("L"));
    m303(4, QStringLiteral("B00000004"), 2, QStringLiteral("T"));
    m303(5, QStringLiteral("B00000005"), 1, QStringLiteral("G"));
    usuario(QStringLiteral("007"));
    // Company 5 has a generated return, so only this bar keeps it out of the grid.
    prohibe(QStringLiteral("007"), QStringLiteral("C"), QStringLiteral("5"));
    // Another computer's marked row stays as it is.
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 4}, {QStringLiteral("usu"), QStringLiteral("PC2")},
                                       {QStringLiteral("mar"), 1}});

    Frmlin w;
    w.Modelo = QStringLiteral("303");
    w.show();
    w.Activa();
    EXPECT_EQ(filas(w), QStringList{QStringLiteral("3|CARPINTERIA|B00000003|28600|21000418450200051332|Generado|")});
    // Sent straight to the grid, so it works whether or not the window has the keyboard focus.
    QTest::keyClick(w.Grid, Qt::Key_Return);
    EXPECT_EQ(w.Grid->item(0, 6)->text(), QStringLiteral("✔"));
    const QString captura = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!captura.isEmpty())
        w.grab().save(captura + QStringLiteral("/Frmlin.png"));
    long desde = 1, hasta = 9999;
    QList<long> lista;
    // The result is true because at least one company is marked, and the list then names it.
    EXPECT_TRUE(ComunMod::EmpresasMarcadas(desde, hasta, lista));
    EXPECT_EQ(lista, QList<long>{3});
    // Closing the window sets HayDatos from the marks, even when it is closed by rejecting it:
    // company 3 is marked, so it is true.
    w.reject();
    EXPECT_TRUE(w.HayDatos);

    // Toggled twice it is unmarked; a new activation clears the marks.
    w.MarcaActual();
    w.done(0);
    EXPECT_FALSE(w.HayDatos);
    // Marks the company again, so that the empty cell after Activa proves that the activation
    // cleared it.
    w.MarcaActual();
    w.Activa();
    EXPECT_EQ(w.Grid->item(0, 6)->text(), QString());
    Recordset rs;
    // After two activations and three changes of mark on PC1, the row of PC2 must still have its
    // 1.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT usu, mar FROM linsop WHERE usu = 'PC2'"), {}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("mar")), QStringList{QStringLiteral("1")});

    // A model without generated returns: an empty grid, Enter does nothing.
    w.Modelo = QStringLiteral("349");
    w.Activa();
    EXPECT_EQ(w.Grid->rowCount(), 0);
    // With no rows there is no current company, so the key must neither fail nor leave a mark
    // behind.
    QTest::keyClick(w.Grid, Qt::Key_Return);
    w.done(0);
    EXPECT_FALSE(w.HayDatos);
}

INSTANTIATE_TEST_SUITE_P(Motores, Seleccion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
