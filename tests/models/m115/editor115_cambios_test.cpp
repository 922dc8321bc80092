// The 115 editor before it leaves boxes the user changed: closing, F9 (next
// company) and the period arrow each ask "¿Desea guardar los cambios?"; Yes
// stores the boxes, No leaves them unstored, Cancel keeps the editor where it
// was. A locked return, or boxes left as loaded, asks nothing.

#include "data/interaccion.h"
#include "models/comun/win/frmretencion.h"
#include "models/m115/entorno_retencion.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtnum.h"
#include "support/dejar_cambios.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <QDateTime>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class Editor115Cambios : public EntornoRetencion {
protected:
    void guarda(const QString &bloqueo = QStringLiteral("N"))
    {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod115"), {}, modelos());
        fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{1, 1}, {2, 500}, {3, 100}, {0, 100}}, QStringLiteral("G"), bloqueo);
        fila(QStringLiteral("115"), 3, 3, QStringLiteral("T"), {{1, 1}, {2, 600}, {3, 114}, {0, 114}});
        fila(QStringLiteral("115"), 4, 2, QStringLiteral("T"), {{1, 1}, {2, 700}, {3, 133}, {0, 133}});
    }
    static void escribe(txtNum *c, const QString &texto)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
    }
};

TEST_P(Editor115Cambios, PreguntaAntesDeDejarCasillasCambiadas)
{
    empieza(QStringLiteral("C"));
    empresa115(3);
    empresa115(4);
    Guion g;
    std::unique_ptr<FrmRetencion> w;
    DejarCambios d;
    const auto quedaEn3 = [&] { return w->Emp == 3 && w->periodo() == 2; };
    d.formas = {
        {"cerrar", [&] { w->close(); }, [&] { return !w->isVisible(); }},
        {"F9", [&] { w->TeclaVentana(120); }, [&] { return !quedaEn3(); }},
        {"periodo siguiente", [&] { w->Cmdpersig->click(); }, [&] { return !quedaEn3(); }},
    };
    d.prepara = [&](const DejarCambios::Forma &) {
        guarda();
        w = std::make_unique<FrmRetencion>(RetencionesVentanas::Diseno115());
        w->Emp = 3;
        w->Tri = 2;
        w->show();
        ASSERT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 100);
        escribe(w->Txtclave(3), QStringLiteral("150"));
    };
    // Boxes 01-04, result, state and lock of company 3, period 2.
    d.guardado = [&] { return valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")); };
    d.antes = QStringLiteral("1 500 100 0 100 G N");
    d.guardadoSi = QStringLiteral("1 500 150 0 150 G N");
    d.mostrado = [&] { return QString::number(w->Txtclave(3)->Valor()); };
    d.tecleado = QStringLiteral("150");
    d.suelta = [&] { w->Modificado = false; w.reset(); };
    CompruebaDejarCambios(g, d);
}

TEST_P(Editor115Cambios, BloqueadaOSinCambiosNoPregunta)
{
    empieza(QStringLiteral("C"));
    empresa115(3);
    empresa115(4);
    for (const bool bloqueada : {false, true}) {
        SCOPED_TRACE(bloqueada);
        guarda(bloqueada ? QStringLiteral("S") : QStringLiteral("N"));
        Guion g;   // any question fails the test
        FrmRetencion w(RetencionesVentanas::Diseno115());
        w.Emp = 3;
        w.Tri = 2;
        w.show();
        if (bloqueada)
            escribe(w.Txtclave(3), QStringLiteral("150"));
        w.Cmdpersig->click();
        EXPECT_EQ(w.periodo(), 3);
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")),
                  bloqueada ? QStringLiteral("1 500 100 0 100 G S") : QStringLiteral("1 500 100 0 100 G N"));
    }
}

// Two workstations store the same new return: B's is committed after A's save took
// the rows and read them (PostgreSQL), or before A saves (SQLite, one writer at a
// time). A's save is refused in the program's words naming B, as any change of
// another workstation's, never the engine's key text; B's return stays, and A's
// editor loads it again when asked.
TEST_P(Editor115Cambios, LaPrimeraGrabacionALaVezQueOtroPuestoLoNombra)
{
    empieza(QStringLiteral("C"));
    empresa115(3);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod115"), {}, modelos());
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    FrmRetencion w(RetencionesVentanas::Diseno115());
    w.Emp = 3;
    w.Tri = 2;
    w.show();
    escribe(w.Txtclave(3), QStringLiteral("150"));
    OtroPuesto b(modelos());
    bool grabadaB = false;
    const auto grabaB = [&] {
        grabadaB = true;
        EXPECT_TRUE(b.enTransaccion(
            {{QStringLiteral("INSERT INTO mod115 (ano, apli, emp, per, mensu, list, bloqueo, cif, ndir, fecper, c01, c02, c03, "
                             "c04, ingre) VALUES (2021, 'C', 3, 2, 'T', 'G', 'N', 'B00000003', 1, ?, 0, 0, 90, 0, 90)"),
              {QVariant(QDate(2021, 6, 30))}},
             {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, usu, fecha) "
                             "VALUES ('115', 2021, 3, 'C', 2, 'GEN', 'kardo@PUESTO-B', ?)"),
              {QDateTime::currentDateTime()}}}))
            << b.error().toStdString();
    };
    const bool sqlite = GetParam() == Motor::SQLite;
    bool tomada = false;
    ModSQL::ObservadorSentencias anterior;
    if (sqlite)
        grabaB();
    else
        anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &x) {
            if (x.sql.startsWith(QStringLiteral("UPDATE mod115 SET emp = emp"), Qt::CaseInsensitive))
                tomada = true;
            else if (tomada && !grabadaB && x.sql.startsWith(QStringLiteral("SELECT * FROM mod115"), Qt::CaseInsensitive))
                grabaB();
        });
    Guion g;
    g.responde(ComunI::vbYes);
    EXPECT_FALSE(w.Grabar());
    if (!sqlite)
        ModSQL::ObservaSentencias(anterior);
    EXPECT_TRUE(grabadaB);
    EXPECT_EQ(g.errores(), 0);
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString dicho = g.textos().first();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("Otro puesto ha"))) << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("kardo@PUESTO-B la generó el "))) << dicho.toStdString();
    for (const char *motor : {"mod115_unica", "unique", "UNIQUE", "duplicate", "Detalle"})
        EXPECT_FALSE(dicho.contains(QLatin1String(motor))) << dicho.toStdString();
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")), QStringLiteral("0 0 90 0 90 G N"));
    EXPECT_DOUBLE_EQ(w.Txtclave(3)->Valor(), 90);
    w.Modificado = false;
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor115Cambios, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
