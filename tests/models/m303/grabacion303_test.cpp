// Saving and loading a 303 return and its lock, on both engines: every column
// there and back, what only an insert writes, the state a save leaves, the
// history rows, the read rules of a stored row and the lock of one return.

#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/editor_prueba.h"
#include "models/m303/entorno303.h"
#include "support/guion.h"

namespace {

using C = Cls303;

// Gives every field of the row a value of its own.
void rellena(C &r)
{
    int i = 0;
    for (const CampoTabla<C> &c : C::CamposMod303()) {
        ++i;
        if (c.escritura == Escritura::Clave)
            continue;
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, double C::*>)
                    r.*m = (i % 2 ? -1 : 1) * (i + 0.37);
                else if constexpr (std::is_same_v<M, int C::*>)
                    r.*m = i;
                else if constexpr (std::is_same_v<M, QString C::*>)
                    r.*m = c.ancho == 1 ? QString(QChar(u'A' + i % 26)) : QStringLiteral("L'%1").arg(i);
                else if constexpr (std::is_same_v<M, QDate C::*>)
                    r.*m = QDate(2021, 5, 4);
                else if constexpr (std::is_same_v<M, bool C::*>)
                    r.*m = true;
            },
            c.miembro);
    }
    r.T09 = QStringLiteral("TALLER D'EN JOAN, REPARACIÓ DE CALÇAT SL");   // 40 characters, quotes
}

// Whether one field holds the same in two records.
bool igual(const C &a, const C &b, const CampoTabla<C> &c)
{
    return std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>)
                return true;
            else
                return a.*m == b.*m;
        },
        c.miembro);
}

class Grabacion303 : public Entorno303 {};

TEST_P(Grabacion303, IdaYVueltaDeCadaColumna)
{
    C r;
    rellena(r);
    r.Anadir = true;
    r.Emp = 7;
    r.Per = 2;
    r.Mensu = QStringLiteral("T");
    r.GrabarMod(false);
    const C guardado = r;   // the boxes as computed and saved

    C l;
    ASSERT_TRUE(l.DatosPeriodo(7, 2, QStringLiteral("T"), true));
    EXPECT_FALSE(l.Anadir);
    for (const CampoTabla<C> &c : C::CamposMod303()) {
        if (!c.carga)
            continue;
        if (c.columna == QLatin1String("list"))
            EXPECT_EQ(l.List, QStringLiteral("G"));
        else if (c.columna == QLatin1String("error"))
            EXPECT_EQ(l.error, QStringLiteral("N"));
        else if (c.columna == QLatin1String("comdev"))
            EXPECT_EQ(l.ComDev, QString());
        else if (c.columna == QLatin1String("csv"))
            EXPECT_EQ(l.CSV, QString());
        else
            EXPECT_TRUE(igual(l, guardado, c)) << c.columna.toStdString();
    }
    EXPECT_EQ(l.Emp, 7);
    EXPECT_EQ(l.Per, 2);
    EXPECT_EQ(l.T09, QStringLiteral("TALLER D'EN JOAN, REPARACIÓ DE CALÇAT SL"));

    // The columns whose names are not the fields' own, read straight from the row.
    EXPECT_DOUBLE_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("Bcsag")).numero(), guardado.C3400B);
    EXPECT_DOUBLE_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("Csag105")).numero(), guardado.C34105);
    EXPECT_DOUBLE_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("aI13")).numero(), guardado.AI13);
    EXPECT_DOUBLE_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("ingre")).numero(), guardado.Ingre);
    EXPECT_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("devmen")).aTexto(), guardado.DevMensu);
    EXPECT_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna303(7, 2, QStringLiteral("T"), QStringLiteral("code")).numero(), guardado.codE);
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(7, 2, QStringLiteral("T"), QStringLiteral("FecConcur"))), QDate(2021, 5, 4));
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(7, 2, QStringLiteral("T"), QStringLiteral("fecper"))), QDate(2021, 6, 30));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna303(7, 2, QStringLiteral("T"), QStringLiteral("fecpres")))));
    EXPECT_EQ(historia(), QStringList{QStringLiteral("GEN2")});
}

// A record nothing has filled: zeros, empty texts (not Null), "N" for the lock,
// the zero date; an empty period kind is a quarter.
TEST_P(Grabacion303, UnRegistroVacioGuardaCerosYTextosVacios)
{
    C r;
    r.Anadir = true;
    r.Emp = 3;
    r.Per = 1;
    r.GrabarMod(false);
    EXPECT_EQ(r.Mensu, QStringLiteral("T"));
    EXPECT_FALSE(r.Anadir);
    const QString T = QStringLiteral("T");
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(3, 1, T, QStringLiteral("fecper"))), QDate(2021, 3, 31));
    EXPECT_EQ(columna303(3, 1, T, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(columna303(3, 1, T, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_EQ(columna303(3, 1, T, QStringLiteral("error")).aTexto(), QStringLiteral("N"));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna303(3, 1, T, QStringLiteral("FecConcur")))));
    EXPECT_FALSE(columna303(3, 1, T, QStringLiteral("SinAct")).esNulo());
    EXPECT_FALSE(columna303(3, 1, T, QStringLiteral("T09")).esNulo());
    EXPECT_FALSE(columna303(3, 1, T, QStringLiteral("c01")).esNulo());
    EXPECT_EQ(columna303(3, 1, T, QStringLiteral("code")).numero(), 0);

    // A month ends at the end of that month.
    C m;
    m.Anadir = true;
    m.Emp = 3;
    m.Per = 2;
    m.Mensu = QStringLiteral("M");
    m.GrabarMod(false);
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(3, 2, QStringLiteral("M"), QStringLiteral("fecper"))), QDate(2021, 2, 28));
}

// An update leaves what only the insert writes, and what the state change and the
// filing wrote, as they were.
TEST_P(Grabacion303, LasColumnasDeAltaSeConservanAlActualizar)
{
    C r = guarda(5, 3, QStringLiteral("T"), 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET error = 'S', comdev = 'D', csv = 'ABCD1234EFGH5678', "
                                      "fecper = ? WHERE emp = 5"),
                       {QDate(2021, 9, 29)}, modelos());
    r.Cif = QStringLiteral("B99999999");
    r.Ndir = 9;
    r.codE = 4;
    r.error = QStringLiteral("N");
    r.ComDev = QStringLiteral("C");
    r.CSV = QStringLiteral("OTRO");
    r.C01 = 300;
    r.GrabarMod(false);

    const QString T = QStringLiteral("T");
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("cif")).aTexto(), QStringLiteral("B00000005"));
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("ndir")).numero(), 1);
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("code")).numero(), 0);
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("error")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(5, 3, T, QStringLiteral("fecper"))), QDate(2021, 9, 29));
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("comdev")).aTexto(), QStringLiteral("D"));
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("csv")).aTexto(), QStringLiteral("ABCD1234EFGH5678"));
    // The boxes are the record's: the new base, and the quota of the first save, no longer 0.
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("c01")).numero(), 300);
    EXPECT_EQ(columna303(5, 3, T, QStringLiteral("c03")).numero(), 4);
    EXPECT_EQ(filas(QStringLiteral("mod303")), 1);
    EXPECT_EQ(historia(), (QStringList{QStringLiteral("GEN3"), QStringLiteral("MOD3")}));
}

// A return whose AEAT file was written, saved again, goes back to generated with no
// presentation date (what is stored may no longer be what was filed), its filing code
// and lock kept; a listed one too.
TEST_P(Grabacion303, UnaDeclaracionPresentadaGuardadaVuelveAGenerada)
{
    guarda(6, 1, QStringLiteral("T"), 1000);
    guarda(6, 2, QStringLiteral("T"), 1000);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = ?, bloqueo = 'S', fecpres = ?, csv = 'CSV1' WHERE emp = 6 "
                                      "AND per = ?"),
                       {QStringLiteral("T"), QDate(2021, 4, 20), 1}, modelos());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = ?, bloqueo = 'S', fecpres = ? WHERE emp = 6 AND per = ?"),
                       {QStringLiteral("L"), QDate(2021, 7, 20), 2}, modelos());

    for (int per : {1, 2}) {
        EditorPrueba editor;
        C r;
        r.Editor = &editor;
        ASSERT_TRUE(r.DatosPeriodo(6, per, QStringLiteral("T"), false));
        EXPECT_TRUE(r.Bloqueado);
        editor.numeros[QStringLiteral("TxtCla1")] = 2000;
        r.GrabarMod(true);
    }
    const QString T = QStringLiteral("T");
    EXPECT_EQ(columna303(6, 1, T, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna303(6, 1, T, QStringLiteral("fecpres")))));
    EXPECT_EQ(columna303(6, 1, T, QStringLiteral("csv")).aTexto(), QStringLiteral("CSV1"));
    EXPECT_EQ(columna303(6, 1, T, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna303(6, 1, T, QStringLiteral("c01")).numero(), 2000);
    EXPECT_EQ(columna303(6, 2, T, QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(QvaRCom::EsFechaCero(QvaRCom::NuloAFecha(columna303(6, 2, T, QStringLiteral("fecpres")))));
    EXPECT_EQ(columna303(6, 2, T, QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
}

// A save that is not the editor's takes the record's boxes, not the window's.
TEST_P(Grabacion303, GuardarFueraDelEditorUsaLosValoresDelRegistro)
{
    guarda(8, 1, QStringLiteral("T"), 100);
    EditorPrueba editor;
    C r;
    r.Editor = &editor;
    ASSERT_TRUE(r.DatosPeriodo(8, 1, QStringLiteral("T"), false));
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla1")), 100);
    editor.numeros[QStringLiteral("TxtCla1")] = 999;   // typed, not saved
    r.C01 = 200;
    r.C80Desglose = 15;                                // as the box-80 window sets it
    r.GrabarMod(false);
    EXPECT_EQ(columna303(8, 1, QStringLiteral("T"), QStringLiteral("c01")).numero(), 200);
    EXPECT_EQ(columna303(8, 1, QStringLiteral("T"), QStringLiteral("C80Desglose")).numero(), 15);
    EXPECT_EQ(editor.numeros.value(QStringLiteral("TxtCla1")), 999);
    // The editor's own save reads the window.
    r.GrabarMod(true);
    EXPECT_EQ(columna303(8, 1, QStringLiteral("T"), QStringLiteral("c01")).numero(), 999);
}

// A failed insert keeps Anadir, so the next save inserts again, and writes no history row.
// The return already stored (by another workstation) is said in the program's words.
TEST_P(Grabacion303, UnaAltaFallidaNoDejaHistoria)
{
    guarda(9, 1, QStringLiteral("T"));
    Guion g;
    C otra;
    otra.Anadir = true;
    otra.Emp = 9;
    otra.Per = 1;
    otra.Mensu = QStringLiteral("T");
    EXPECT_THROW(otra.GrabarMod(false), ErrorSql);
    EXPECT_TRUE(otra.Anadir);
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(ErroresBd::ExplicaClaveRepetida())) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(historia(), QStringList{QStringLiteral("GEN1")});
    EXPECT_EQ(filas(QStringLiteral("mod303")), 1);
}

// The read rules of a stored row: Null as 0, empty or no date; the lock only for "S";
// the compensations without a rate split; nothing touched when there is no row.
TEST_P(Grabacion303, LaCargaLeeNulosYElBloqueoSoloConS)
{
    const struct {
        QVariant bloqueo;
        bool bloqueado;
    } bloqueos[] = {
        {QVariant(QMetaType(QMetaType::QString)), false}, {QStringLiteral(""), false}, {QStringLiteral("N"), false},
        {QStringLiteral("s"), false}, {QStringLiteral("S"), true},
    };
    int emp = 20;
    for (const auto &b : bloqueos) {
        inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), 1},
                                           {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("bloqueo"), b.bloqueo}});
        C r;
        r.Bloqueado = !b.bloqueado;
        ASSERT_TRUE(r.DatosPeriodo(emp, 1, QStringLiteral("T"), true));
        EXPECT_EQ(r.Bloqueado, b.bloqueado) << b.bloqueo.toString().toStdString();
        ++emp;
    }

    // A row of old: only its key, its totals of the compensations and an old insolvency date.
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 30}, {QStringLiteral("per"), 3},
                                       {QStringLiteral("mensu"), QStringLiteral("M")}, {QStringLiteral("Bre"), 1000},
                                       {QStringLiteral("c34"), 120}, {QStringLiteral("FecConcur"), QDate(1900, 6, 1)}});
    C r;
    r.C80 = 5;
    r.T09 = QStringLiteral("x");
    ASSERT_TRUE(r.DatosPeriodo(30, 3, QStringLiteral("M"), true));
    EXPECT_EQ(r.Mensu, QStringLiteral("M"));
    EXPECT_EQ(r.C80, 0);
    EXPECT_EQ(r.T09, QString());
    EXPECT_TRUE(QvaRCom::EsFechaCero(r.FechaConcurso));
    EXPECT_EQ(r.C3407B, 1000);
    EXPECT_EQ(r.C3407, 120);
    EXPECT_EQ(r.Bre, 1000);
    EXPECT_EQ(r.C34, 120);
    r.CalculaModelo();
    EXPECT_EQ(r.Bre, 1000);
    EXPECT_EQ(r.C34, 120);
    // With any one of the twelve set, nothing is copied.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET csag12 = -1 WHERE emp = 30"), modelos());
    C s;
    ASSERT_TRUE(s.DatosPeriodo(30, 3, QStringLiteral("M"), true));
    EXPECT_EQ(s.C3407B, 0);
    EXPECT_EQ(s.C3412, -1);

    // No row: false, Anadir, nothing else changed, no window filled.
    EditorPrueba editor;
    C n;
    n.Editor = &editor;
    n.Emp = 99;
    n.Per = 4;
    n.C01 = 12;
    EXPECT_FALSE(n.DatosPeriodo(30, 3, QStringLiteral("T"), false));
    EXPECT_TRUE(n.Anadir);
    EXPECT_EQ(n.Emp, 99);
    EXPECT_EQ(n.Per, 4);
    EXPECT_EQ(n.C01, 12);
    EXPECT_TRUE(editor.escritos.isEmpty());
    // The annual summary and the file writer load without a window; the editor with it.
    EXPECT_TRUE(n.DatosPeriodo(30, 3, QStringLiteral("M"), true));
    EXPECT_TRUE(editor.escritos.isEmpty());
    EXPECT_TRUE(n.DatosPeriodo(30, 3, QStringLiteral("M"), false));
    EXPECT_TRUE(editor.escritos.contains(QStringLiteral("TxtCla1")));
}

// The lock of one return: quarter 1 and month 1 are two returns; a period 0 is none.
TEST_P(Grabacion303, CambiarBloqueoDelPrimerTrimestreNoTocaElMes1)
{
    guarda(11, 1, QStringLiteral("T"));
    guarda(11, 1, QStringLiteral("M"));
    guarda(11, 2, QStringLiteral("T"));
    C r;
    ASSERT_TRUE(r.DatosPeriodo(11, 1, QStringLiteral("T"), true));
    r.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(r.Bloqueado);
    EXPECT_EQ(columna303(11, 1, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna303(11, 1, QStringLiteral("M"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(columna303(11, 2, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));
    r.CambiarBloqueo(QStringLiteral("N"));
    EXPECT_FALSE(r.Bloqueado);
    EXPECT_EQ(columna303(11, 1, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("N"));

    // Period 0 never means every return of the year.
    C cero;
    cero.Emp = 11;
    cero.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_TRUE(cero.Bloqueado);
    for (const auto &[per, mensu] : {std::pair{1, "T"}, {1, "M"}, {2, "T"}})
        EXPECT_EQ(columna303(11, per, QString::fromLatin1(mensu), QStringLiteral("bloqueo")).aTexto(),
                  QStringLiteral("N"));
    // A lock set before the first save reaches the row with it.
    C nuevo;
    nuevo.Anadir = true;
    nuevo.Emp = 12;
    nuevo.Per = 1;
    nuevo.CambiarBloqueo(QStringLiteral("S"));
    nuevo.GrabarMod(false);
    EXPECT_EQ(columna303(12, 1, QStringLiteral("T"), QStringLiteral("bloqueo")).aTexto(), QStringLiteral("S"));
}

// The 2020 design neither writes nor reads boxes 78 and 87 or the filing code.
TEST_P(Grabacion303, LaEdicion2020NoTocaLasCasillas78Y87)
{
    Edition::establece(Edition(2020));
    C r;
    r.Anadir = true;
    r.Emp = 13;
    r.Per = 2;
    r.C41 = 100;
    r.CN78 = 30;
    r.CN87 = 70;
    r.CBIva21 = 1000;
    r.GrabarMod(false);
    EXPECT_TRUE(columna303(13, 2, QStringLiteral("T"), QStringLiteral("CN78")).esNulo());
    EXPECT_TRUE(columna303(13, 2, QStringLiteral("T"), QStringLiteral("CN87")).esNulo());
    EXPECT_TRUE(columna303(13, 2, QStringLiteral("T"), QStringLiteral("csv")).esNulo());
    EXPECT_EQ(columna303(13, 2, QStringLiteral("T"), QStringLiteral("ano")).numero(), 2020);
    EXPECT_EQ(columna303(13, 2, QStringLiteral("T"), QStringLiteral("c46")).numero(), 110);   // 210 - 100
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET cn78 = 55, cn87 = 45, csv = 'X' WHERE emp = 13"), modelos());
    C l;
    ASSERT_TRUE(l.DatosPeriodo(13, 2, QStringLiteral("T"), true));
    EXPECT_EQ(l.CN78, 0);
    EXPECT_EQ(l.CN87, 0);
    EXPECT_EQ(l.CSV, QString());
    EXPECT_EQ(l.C41, 100);
    EXPECT_EQ(l.C46, 110);
    l.GrabarMod(false);
    EXPECT_EQ(columna303(13, 2, QStringLiteral("T"), QStringLiteral("CN78")).numero(), 55);
    EXPECT_EQ(historia(), (QStringList{QStringLiteral("GEN2"), QStringLiteral("MOD2")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Grabacion303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
