// The annual summaries: the keys offered per model, the seven values the
// procedure and the template receive, the names of each model's procedure and
// template, and the run that stops at a missing script with its message.

#include "common/entorno_comun.h"
#include "platform/listasinforme.h"
#include "reports/resumen_anual.h"
#include "reports/win/frmresanu.h"
#include "platform/controls/txtletras.h"
#include "support/guion.h"

#include <QComboBox>
#include <QLabel>

namespace {

class ResumenAnual_ : public EntornoComun {};

TEST_P(ResumenAnual_, ClavesValoresYScriptQueFalta)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    EXPECT_EQ(ResumenAnual::Claves(QStringLiteral("193")).mid(1).join(QLatin1Char('|')),
              QStringLiteral("A.-Rdtos partic. fondos entidad|B.-Rdtos cesión terceros capitales|"
                             "D.-Rdtos cesión terceros capitales ent.vinculadas|C.-Otros Rdtos cap.mobiliario"));
    EXPECT_EQ(ResumenAnual::Claves(QStringLiteral("190")).size(), 13);
    EXPECT_EQ(ResumenAnual::Procedimiento(QStringLiteral("180")), QStringLiteral("SPLstRes14180"));
    EXPECT_EQ(ResumenAnual::Procedimiento(QStringLiteral("347")), QStringLiteral("SPLstRes14347"));
    EXPECT_EQ(ResumenAnual::Plantilla(QStringLiteral("190")), QStringLiteral("lc12190S.rpt"));
    EXPECT_EQ(ResumenAnual::ColumnasSuma(QStringLiteral("193")), QStringLiteral("6,7,9,10"));

    Guion g;
    FrmResAnu w;
    w.Modelo = QStringLiteral("193");
    w.Emp = 0;
    w.Carga();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Resumen Modelo 193"));
    EXPECT_EQ(w.CmbCla->currentText(), QStringLiteral(" .-Todas las claves"));
    w.TEmpIni->setText(QStringLiteral(" "));
    w.TEmpFin->setText(QString());
    w.CmbOrden->setCurrentIndex(1);
    w.EjecutaResumen(true, false);
    // Every value goes as text, the regime of payroll, a blank for every key.
    const ListasInforme &l = Mmain::Informes();
    QStringList v;
    for (int i = 1; i <= 7; ++i)
        v << l.ParamInforme[i].valor.aTexto();
    EXPECT_EQ(v, (QStringList{"1", "9999", " ", "2021", "N", "A", "2"}));
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("NO existe el Scrip: LstRes10193.sql")));

    arranca(QStringLiteral("C"));
    EXPECT_EQ(ResumenAnual::Valores(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("B.-Ventas"), QStringLiteral("1 - Nif")),
              (QStringList{"3", "3", "B", "2021", "C", "G", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, ResumenAnual_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
