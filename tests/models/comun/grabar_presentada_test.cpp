// Saving a filed return from its editor, in every model: the return goes back to
// generated ("G", no presentation date) since what is stored may no longer be what
// was filed; the lock is the record's, the filing code stays, and the filing
// evidence stays in the history rows (the "TEL" row of the filing, then the save's
// "MOD"), where the electronic copy and the history window find them.

#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/win/frmpagofrac.h"
#include "models/comun/win/frmretencion.h"
#include "models/entorno_modelos.h"
#include "models/m202/win/frm202nu.h"
#include "models/m303/win/frm303.h"
#include "models/m349/cls349.h"
#include "models/m390/win/frm390.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QApplication>
#include <QPointer>
#include <functional>

namespace {

// Fixture that gives each case its own company and reads results back as one line of text.
class GrabarPresentada : public EntornoModelo {
protected:
    // Registers a company with what the editors need to open: its accounting record, its 2021 year
    // and an address under the same tax number.
    void empresa(int emp)
    {
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        // Padded to eight digits: company 31 gets B00000031. The test builds the cif of the stored
        // return in the same way.
        const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_ex390) VALUES (?, 'C', ?, 1, 'N')"),
                           {emp, nif}, z);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, EmpSII, ejer_devmen) VALUES (?, 2021, 'N', 'N')"), {emp}, z);
        direccion(nif, QStringLiteral("EMPRESA %1").arg(emp));
    }
    // First column of every row, joined with a bar, so one comparison covers number of rows,
    // values and order. A null reads NULL, which keeps it apart from an empty text.
    QString dato(const QString &sql, const ModSQL::Parametros &p = {})
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const Valor v = rs.campo(0);
            r << (v.esNulo() ? QStringLiteral("NULL") : v.aVariant().toString().trimmed());
        }
        ModSQL::CierraRs(rs);
        return r.join(QLatin1Char('|'));
    }
};

// Boxes prefijo01.. of a stored return at 0 (and ingre), besides the columns given.
QVariantMap cajas(const QString &prefijo, int n, QVariantMap f = {})
{
    // Two digits per box: prefix c with n = 4 gives c01 to c04. The zeros go in after the columns
    // received, so a box passed in f would end up at 0.
    for (int i = 1; i <= n; ++i)
        f.insert(prefijo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 0.0);
    f.insert(QStringLiteral("ingre"), 0.0);
    return f;
}

struct Caso {
    const char *modelo, *tabla, *ventana;
    int per;             // 0: annual
    const char *mensu;   // "" where the table has no period kind
    QVariantMap fila;    // key columns beyond ano, apli, emp, per and mensu
    QVariantMap abre;    // what the main window hands the editor, beyond Emp
    // Each editor saves through its own method, so the case brings the call; most also check that
    // it returned true.
    std::function<void(QObject *)> graba;   // the editor's save
};

TEST_P(GrabarPresentada, GrabarUnaDeclaracionPresentadaLaDevuelveAGeneradaYConservaSuRastro)
{
    arranca(QStringLiteral("C"));
    // The log's paths are set before the log is created.
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    const auto t = [](const char *s) { return QVariant(QString::fromLatin1(s)); };
    // One entry per editor. The name of the period kind differs between windows (Mensu111, Mensu,
    // Mensu303), so each case spells out its own opening parameters.
    const Caso casos[] = {
        {"111", "mod111", "Frm110", 2, "T", cajas(QStringLiteral("b110_c"), 29, {{QStringLiteral("reg"), t("G")}}), {{QStringLiteral("Tri"), QVariant(2)}, {QStringLiteral("Mensu111"), t("T")}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<FrmRetencion *>(o)->Grabar()); }},
        {"115", "mod115", "Frm115", 2, "T", cajas(QStringLiteral("c"), 4), {{QStringLiteral("Tri"), QVariant(2)}, {QStringLiteral("Mensu"), t("T")}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<FrmRetencion *>(o)->Grabar()); }},
        {"123", "mod123", "Frm123", 2, "T", cajas(QStringLiteral("c"), 7), {{QStringLiteral("Tri"), QVariant(2)}, {QStringLiteral("Mensu"), t("T")}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<FrmRetencion *>(o)->Grabar()); }},
        {"130", "mod130", "Frm130", 2, "T", {{QStringLiteral("dni"), t("")}, {QStringLiteral("ndni"), QVariant(0)}}, {{QStringLiteral("Tri"), QVariant(2)}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<FrmPagoFrac *>(o)->Grabar()); }},
        {"131", "mod131", "Frm131", 2, "T", {{QStringLiteral("dni"), t("")}, {QStringLiteral("ndni"), QVariant(0)}}, {{QStringLiteral("Tri"), QVariant(2)}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<FrmPagoFrac *>(o)->Grabar()); }},
        {"202", "mod202", "Frm202Nu", 2, "", {}, {{QStringLiteral("Tri"), QVariant(2)}},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<Frm202Nu *>(o)->GuardaModelo()); }},
        {"303", "mod303", "Frm303", 2, "T", {}, {{QStringLiteral("Tri"), QVariant(2)}, {QStringLiteral("Mensu303"), t("T")}},
         [](QObject *o) { qobject_cast<Frm303 *>(o)->GrabaModelo(); }},
        {"390", "mod390", "Frm390", 0, "", {}, {},
         [](QObject *o) { EXPECT_TRUE(qobject_cast<Frm390 *>(o)->GrabarModelo(0, true)); }},
    };
    // Raised before use, so the eight cases get companies 31 to 38. With a company each, the
    // queries below can filter by company and still find just their own return.
    int emp = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        ++emp;
        empresa(emp);
        const QString modelo = QString::fromLatin1(c.modelo), tabla = QString::fromLatin1(c.tabla);
        // A copy, because the cases are constant and the common key columns are added to it.
        QVariantMap fila = c.fila;
        fila.insert(QStringLiteral("ano"), 2021);
        fila.insert(QStringLiteral("apli"), QStringLiteral("C"));
        fila.insert(QStringLiteral("emp"), emp);
        fila.insert(QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')));
        fila.insert(QStringLiteral("ndir"), 1);
        // State T with a presentation date and a code is what makes the stored return a filed one.
        fila.insert(QStringLiteral("list"), QStringLiteral("T"));
        fila.insert(QStringLiteral("fecpres"), QDate(2021, 7, 20));
        fila.insert(QStringLiteral("csv"), QStringLiteral("CSV") + modelo);
        fila.insert(QStringLiteral("bloqueo"), QStringLiteral("N"));   // unlocked after the question
        // An annual return leaves the period column out here, while its history row below carries
        // 0.
        if (c.per)
            fila.insert(QStringLiteral("per"), c.per);
        // An empty text means that the table has no such column, so it must not appear in the
        // insert.
        if (*c.mensu)
            fila.insert(QStringLiteral("mensu"), t(c.mensu));
        inserta(tabla, fila);
        // The filing's own history row.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                                          "VALUES (?, 2021, ?, 'C', ?, 'TEL', ?, 'ana@PUESTO-A')"),
                           {modelo, emp, c.per, QDateTime(QDate(2021, 7, 20), QTime(10, 0))}, modelos());

        Guion g;
        QVariantMap p = c.abre;
        p.insert(QStringLiteral("Emp"), emp);
        // An exception in one editor is noted as a failure and the loop goes on, so the other
        // models are still tested.
        try {
            const QVariant r = AccionesPrincipal::Ejecuta(QString::fromLatin1(c.ventana), p);
            // Turns null if the editor deletes itself on closing, which makes the later delete do
            // nothing instead of freeing it twice.
            QPointer<QObject> w = r.value<QObject *>();
            // An editor the main window opens modeless, named by its class.
            for (QWidget *v : QApplication::topLevelWidgets())
                if (!w && v->isVisible() && QLatin1String(v->metaObject()->className()) == QLatin1String(c.ventana))
                    w = v;
            ASSERT_TRUE(w);
            // Lets the events pending from the opening run before the save.
            QApplication::processEvents();
            c.graba(w);
            if (auto *v = qobject_cast<QWidget *>(w.data()))
                v->close();
            delete w.data();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            continue;
        }

        const QString donde = QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE emp = ?");
        // The save took the return from T back to G.
        EXPECT_EQ(dato(QStringLiteral("SELECT list") + donde, {emp}), QStringLiteral("G"));
        // The zero date, as each table keeps it.
        const QString fecpres = dato(QStringLiteral("SELECT fecpres") + donde, {emp});
        // The cleared date is stored as one of two zero dates, depending on the table, so both are
        // accepted.
        EXPECT_TRUE(fecpres.startsWith(QLatin1String("1900-01-01")) || fecpres.startsWith(QLatin1String("1899-12-30")))
            << fecpres.toStdString();
        // The code and the unlocked state have to come through the save unchanged.
        EXPECT_EQ(dato(QStringLiteral("SELECT csv") + donde, {emp}), QStringLiteral("CSV") + modelo);
        EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo") + donde, {emp}), QStringLiteral("N"));
        // The filing row is dated July 2021 and the save's row is later, so ordering by date puts
        // TEL first. A second MOD, or a lost TEL, would change the text.
        EXPECT_EQ(dato(QStringLiteral("SELECT acc FROM histmod WHERE emp = ? AND modelo = ? ORDER BY fecha"), {emp, modelo}),
                  QStringLiteral("TEL|MOD"))
            << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.errores(), 0) << g.textos().join(QLatin1Char('|')).toStdString();
    }
}

// A line saved into a filed 349 period: every line of the period is generated again,
// its filing code kept.
TEST_P(GrabarPresentada, UnaLineaGrabadaEnUnPeriodoPresentadoDel349LoDevuelveAGenerado)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    // Two filed lines of the same period; the save below adds a third.
    for (int lin : {1, 2})
        inserta(QStringLiteral("mod349"),
                {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 9},
                 {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("b349_lin"), lin},
                 {QStringLiteral("b349_tipo"), QStringLiteral("E")}, {QStringLiteral("list"), QStringLiteral("T")},
                 {QStringLiteral("fecpres"), QDate(2021, 4, 20)}, {QStringLiteral("csv"), QStringLiteral("CSV349")}});
    Cls349 r;
    r.Emp = 9;
    r.Per = 1;
    r.Mensu = QStringLiteral("T");
    r.Tipo = QStringLiteral("E");
    // Adds a line instead of changing one of the two stored.
    r.Anadir = true;
    r.Grabar();
    // Three rows in G: the new line and both old ones, although just one line was saved.
    EXPECT_EQ(dato(QStringLiteral("SELECT list FROM mod349 WHERE emp = 9 ORDER BY b349_lin")), QStringLiteral("G|G|G"));
    // Here the presentation date goes back to null, not to a zero date as in the tables above.
    EXPECT_EQ(dato(QStringLiteral("SELECT fecpres FROM mod349 WHERE emp = 9 ORDER BY b349_lin")), QStringLiteral("NULL|NULL|NULL"));
    // The old lines keep their code; the new one was not part of the filing and has none, hence
    // nothing after the last bar.
    EXPECT_EQ(dato(QStringLiteral("SELECT COALESCE(csv, '') FROM mod349 WHERE emp = 9 ORDER BY b349_lin")),
              QStringLiteral("CSV349|CSV349|"));
}

// One run of each test per database engine.
INSTANTIATE_TEST_SUITE_P(Motores, GrabarPresentada, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
