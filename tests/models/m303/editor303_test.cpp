// The copy between the 303 record and its editor window, through the window's
// named controls: what goes both ways, what is only shown, the year-end page,
// the converted check box and lists, and the two kinds of activity line.

#include "models/m303/editor_prueba.h"
#include "models/m303/entorno303.h"
#include "models/m303/genera303.h"

namespace {

using C = Cls303;

class Editor303 : public Entorno303 {
protected:
    C registro()
    {
        C r;
        r.Editor = &editor;
        r.Emp = 1;
        r.Per = 2;
        r.Mensu = QStringLiteral("T");
        return r;
    }
    EditorPrueba editor;
};

TEST_P(Editor303, AsignaYRecuperaLosValoresDelEditor)
{
    C r = registro();
    r.C01 = 100;
    r.CBIva21 = 1000;
    r.C35 = 5;
    r.SinAct = QStringLiteral("X");
    r.ConcurAcree = QStringLiteral("2");
    r.Tributacion = QStringLiteral("1");
    r.FechaConcurso = QDate(2021, 2, 3);
    r.ProrrataEsp = QStringLiteral("S");
    r.T09 = QStringLiteral("COMERCIO");
    r.Op3Per = QStringLiteral("X");
    r.C80 = 500;
    r.C82 = 7;
    r.C87 = 8;
    r.CN78 = 3;
    r.C41 = 10;
    r.CalculaModelo();
    r.AsignaValores();
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla1")), 100);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("Txtcla3")), 4);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("txtCIva21")), 210);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla21")), 214);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla48")), r.Ingre);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla78")), 3);
    EXPECT_TRUE(editor.marcas.value(QStringLiteral("ChkAct")));
    EXPECT_EQ(editor.indices.value(QStringLiteral("CmbConcursal")), 2);
    EXPECT_EQ(editor.indices.value(QStringLiteral("CmbTributacion")), 3);   // the calculation's "3"
    EXPECT_EQ(editor.fechas.value(QStringLiteral("txtFecCon")), QDate(2021, 2, 3));
    EXPECT_EQ(editor.textos.value(QStringLiteral("Txtp1(9)")), QStringLiteral("COMERCIO"));
    EXPECT_EQ(editor.textos.value(QStringLiteral("Txtp1(27)")), QStringLiteral("X"));
    EXPECT_EQ(editor.numeros.value(QStringLiteral("txtCla80")), 500);
    // The year-end page last, its no-volume mark at the very end.
    EXPECT_EQ(editor.escritos.last(), QStringLiteral("txtNoVolOpe"));
    // The detail boxes and the activity lines are not the copy's.
    EXPECT_FALSE(editor.escritos.contains(QStringLiteral("TxtCodAgr")));

    // Window to record, the year-end page off: the year-end fields are cleared, C82 and C87 too.
    editor.numeros[QStringLiteral("TxtCla1")] = 200;
    editor.numeros[QStringLiteral("TxtCla21")] = 777;    // shown only: not taken
    editor.numeros[QStringLiteral("txtCla80")] = 900;
    const int escritos = int(editor.escritos.size());
    r.RecuperaValores(false);
    EXPECT_EQ(int(editor.escritos.size()), escritos);     // the window as it was
    EXPECT_EQ(r.C01, 200);
    EXPECT_EQ(r.C21, 214);                                // 4 (a quota no longer 0) + 210
    EXPECT_EQ(r.SinAct, QStringLiteral("S"));
    EXPECT_EQ(r.ConcurAcree, QStringLiteral("2"));
    EXPECT_EQ(r.FechaConcurso, QDate(2021, 2, 3));
    EXPECT_EQ(r.T09, QString());
    EXPECT_EQ(r.Op3Per, QString());
    EXPECT_EQ(r.C80, 0);
    EXPECT_EQ(r.C82, 0);
    EXPECT_EQ(r.C87, 0);
    EXPECT_EQ(r.CN78, 3);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla21")), 777);
    // With Calculo the window shows the record again.
    r.RecuperaValores(true);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla21")), 214);
    EXPECT_EQ(editor.textos.value(QStringLiteral("Txtp1(9)")), QString());

    // The year-end page on: its boxes are read; C82 and C87 have no box and stay.
    editor.fichas.insert(3);
    editor.textos[QStringLiteral("Txtp1(9)")] = QStringLiteral("TALLER");
    editor.numeros[QStringLiteral("txtCla81")] = 10;
    editor.textos[QStringLiteral("txtNoVolOpe")] = QStringLiteral("X");
    r.C82 = 6;
    r.RecuperaValores(false);
    EXPECT_EQ(r.T09, QStringLiteral("TALLER"));
    EXPECT_EQ(r.C81, 10);
    EXPECT_EQ(r.C82, 6);
    EXPECT_EQ(r.NoVolOpe, QStringLiteral("X"));
}

// The check box and the lists: "X" shown ticked and back as "S"; an empty regime
// selects the first item, back as "0"; an empty insolvency answer a blank.
TEST_P(Editor303, CasillaYListasConvertidas)
{
    const struct {
        QString sinAct, tributacion, concurAcree;
        bool marcado;
        int indiceTributacion, indiceConcursal;
        QString vueltaSinAct, vueltaTributacion, vueltaConcurAcree;
    } casos[] = {
        // (Kex: the calculation keeps a code while no box has an amount.)
        {"X", "", "", true, 0, 0, "S", "0", " "},
        {"s", "2", " ", true, 2, 0, "S", "2", " "},
        {"N", "9", "1", false, 0, 1, "N", "0", "1"},
        {"", "3", "2", false, 3, 2, "N", "3", "2"},
    };
    Mmain::Valores().Apli = QStringLiteral("O");
    for (const auto &k : casos) {
        C r = registro();
        r.SinAct = k.sinAct;
        r.Tributacion = k.tributacion;
        r.ConcurAcree = k.concurAcree;
        r.AsignaValores();
        EXPECT_EQ(editor.marcas.value(QStringLiteral("ChkAct")), k.marcado) << k.sinAct.toStdString();
        EXPECT_EQ(editor.indices.value(QStringLiteral("CmbTributacion")), k.indiceTributacion);
        EXPECT_EQ(editor.indices.value(QStringLiteral("CmbConcursal")), k.indiceConcursal);
        C v = registro();
        v.RecuperaValores(false);
        EXPECT_EQ(v.SinAct, k.vueltaSinAct);
        EXPECT_EQ(v.ConcurAcree, k.vueltaConcurAcree);
        // The calculation finds no amount and leaves the code read from the list.
        EXPECT_EQ(v.Tributacion, k.vueltaTributacion);
    }
}

// The 2020 design has no boxes 78 and 87 in its window.
TEST_P(Editor303, Edicion2020SinCasillas78Y87)
{
    Edition::establece(Edition(2020));
    C r = registro();
    r.AsignaValores();
    EXPECT_FALSE(editor.escritos.contains(QStringLiteral("TxtCla78")));
    EXPECT_FALSE(editor.escritos.contains(QStringLiteral("TxtCla87")));
    EXPECT_TRUE(editor.escritos.contains(QStringLiteral("TxtCla41")));
    editor.numeros[QStringLiteral("TxtCla78")] = 50;
    r.RecuperaValores(false);
    EXPECT_EQ(r.CN78, 0);
}

TEST_P(Editor303, LineaAgricolaEnElEditor)
{
    C r = registro();
    r.CodAgr = QStringLiteral("03");
    r.VolIngAgr = 1000;
    r.CuoAnualAgr = 5;
    r.AsignaValoresActAgricola();
    EXPECT_EQ(editor.textos.value(QStringLiteral("TxtCodAgr")), QStringLiteral("03"));
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtVolIngAgr")), 1000);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCuoAnuAgr")), 5);
    EXPECT_EQ(editor.escritos.size(), 8);
    editor.numeros[QStringLiteral("TxtIndCuoAgr")] = 1.5;
    editor.numeros[QStringLiteral("TxtCuoSopAgr")] = 40;
    r.RecuperaValoresActAgricola();
    EXPECT_EQ(r.IndCuotaAgr, 1.5);
    EXPECT_EQ(r.CuoSopAgr, 40);
    // Nor does it touch the return's boxes.
    EXPECT_FALSE(editor.escritos.contains(QStringLiteral("TxtCla1")));
}

// The activity kinds of the heading shown, and the kind chosen.
TEST_P(Editor303, LineaSimplificadaYActividadesDelEpigrafe)
{
    const struct {
        QString epi, eact;
        int elementos;
        bool visible;
        int indice;
    } casos[] = {
        {"691.9", "2", 3, true, 2},
        {"722", "1", 3, true, 1},      // after 691.9: its three items replaced
        {"453", "", 3, true, 0},       // an empty kind picks "0"
        {"6919", "1", 3, false, 1},    // hidden, its items kept
        {"453 ", "2", 3, false, 2},
    };
    for (const auto &k : casos) {
        C r = registro();
        r.Epi = k.epi;
        r.Eact = k.eact;
        r.Imp3 = 12.5;
        r.ActTemp = true;
        r.DiasTri = 45;
        r.AsignaValoresRegSimplificado();
        EXPECT_EQ(editor.textos.value(QStringLiteral("Txtp4(0)")), k.epi);
        EXPECT_EQ(editor.listas.value(QStringLiteral("CmbEact")).size(), k.elementos) << k.epi.toStdString();
        EXPECT_EQ(editor.visibles.value(QStringLiteral("CmbEact")), k.visible) << k.epi.toStdString();
        EXPECT_EQ(editor.indices.value(QStringLiteral("CmbEact")), k.indice) << k.epi.toStdString();
        EXPECT_EQ(editor.numeros.value(QStringLiteral("Txtmod(6)")), 12.5);
        EXPECT_TRUE(editor.marcas.value(QStringLiteral("ChkTemp")));
        EXPECT_EQ(editor.numeros.value(QStringLiteral("tDTri")), 45);
    }
    EXPECT_TRUE(editor.listas.value(QStringLiteral("CmbEact")).at(1).startsWith(QStringLiteral("1 Act. confecc.")));

    // Window to record: the kind is the first character of the list's text.
    editor.textos[QStringLiteral("Txtp4(0)")] = QStringLiteral("722");
    Gen303::CargaActividadesEpigrafe(editor);
    editor.indices[QStringLiteral("CmbEact")] = 2;
    editor.numeros[QStringLiteral("tDAnt")] = 200;
    editor.marcas[QStringLiteral("ChkTemp")] = false;
    C r = registro();
    r.RecuperaValoresRegSimplificado();
    EXPECT_EQ(r.Epi, QStringLiteral("722"));
    EXPECT_EQ(r.Eact, QStringLiteral("2"));
    EXPECT_EQ(r.DiasAnt, 200);
    EXPECT_FALSE(r.ActTemp);
    EXPECT_EQ(editor.listas.value(QStringLiteral("CmbEact")).at(2),
              QStringLiteral("2 Actividad: Transporte de residuos por carretera."));
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor303, ::testing::Values(Motor::SQLite), NombreMotor);

}
