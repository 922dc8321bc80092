// The run dialog of the 349 AEAT file offscreen, opened by the name the listing
// and file driver uses: a person fills it, accepts or leaves, and the caller
// reads back the range, the kind, the period and the presentation date.

#include "data/qvarcom.h"
#include "models/m349/entorno349.h"
#include "models/m349/win/frmrlis349.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class Dialogo349 : public Entorno349 {
protected:
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmlin"));
        Entorno349::TearDown();
    }
    QVariantMap ejecuta(const QVariantMap &p, std::function<void(frmRLis349 *)> persona)
    {
        bool visto = false;
        alAparecer<frmRLis349>([&](frmRLis349 *d) {
            visto = true;
            persona(d);
            if (d->isVisible())
                d->Sale();
        });
        const QVariantMap r = AccionesPrincipal::Ejecuta(QStringLiteral("frmRLis349"), p).toMap();
        EXPECT_TRUE(visto);
        return r;
    }
    static QVariantMap abre(const QString &mensu, int per, const QString &desde = QStringLiteral("0"),
                            const QString &hasta = QStringLiteral("0"))
    {
        return {{QStringLiteral("Mensu"), mensu}, {QStringLiteral("Modelo"), QStringLiteral("349")},
                {QStringLiteral("DEmpresa"), false}, {QStringLiteral("MiPer"), per},
                {QStringLiteral("EmpIni"), desde}, {QStringLiteral("EmpFin"), hasta}};
    }
    static void teclea(QLineEdit *caja, const QString &texto)
    {
        caja->clear();
        QTest::keyClicks(caja, texto);
    }
    static void acepta(frmRLis349 *d) { d->Qvtool1->boton(Qvtool::Grabar)->click(); }
    Guion g;
};

// Opened with quarter 3: the quarter handed over and its label, whatever today is;
// the whole range arrives as 0 and 0 and, accepted as it stands, is every company, as
// in the generation (the marked companies come only from the selection button).
TEST_P(Dialogo349, TrimestreDadoYRangoCompleto)
{
    const QVariantMap r = ejecuta(abre("T", 3), [&](frmRLis349 *d) {
        EXPECT_EQ(d->windowTitle(), "Especificaciones de Rangos");
        EXPECT_EQ(d->LblCabecera->text(), "Generar el fichero para envío por Internet 349");
        EXPECT_EQ(d->CmbTip300->count(), 3);
        EXPECT_EQ(d->CmbTip300->currentText(), "Trimestral");
        EXPECT_EQ(d->Label3->text(), "Trimestre (1/2/3/4)...........");
        EXPECT_EQ(d->txtTrimestre->Valor(), 3);
        EXPECT_EQ(d->TxtIfec->Fecha(), QDate::currentDate());
        EXPECT_EQ(d->Qvtool1->boton(Qvtool::Grabar)->text(), "Listar");
        EXPECT_EQ(d->Tag, "ESC");
        acepta(d);
    });
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.value("Tag").toString().isEmpty());
    EXPECT_EQ(r.value("DesdeEmpresa").toInt(), 1);
    EXPECT_EQ(r.value("HastaEmpresa").toInt(), 9999);
    EXPECT_EQ(r.value("Periodo").toInt(), 3);
    EXPECT_EQ(r.value("Mensu").toString(), "T");
    EXPECT_EQ(r.value("FechaPresentacion").toDate(), QDate::currentDate());
}

// The annual kind hides the period and passes 0; monthly again shows two digits
// with the month due today (or keeps 0 when the kind handed over is annual).
TEST_P(Dialogo349, AnualYMensual)
{
    const int mesHoy = QvaRCom::PeriodoActual(QDate::currentDate(), 2021, true, QString());
    QVariantMap r = ejecuta(abre("T", 2, "5", "0"), [&](frmRLis349 *d) {
        acepta(d);
        EXPECT_EQ(g.textos().last(), "La empresa final no puede ser inferior a la inicial");
        EXPECT_EQ(d->focusWidget(), d->txtEmpFin);
        d->CmbTip300->setCurrentIndex(2);
        EXPECT_TRUE(d->txtTrimestre->isHidden());
        EXPECT_TRUE(d->Label3->isHidden());
        d->CmbTip300->setCurrentIndex(0);
        EXPECT_FALSE(d->txtTrimestre->isHidden());
        EXPECT_EQ(d->Label3->text(), "Mes ( 1 - 12 )...................");
        EXPECT_EQ(d->txtTrimestre->Valor(), mesHoy);
        EXPECT_EQ(d->txtTrimestre->maxLength(), 2);
        d->CmbTip300->setCurrentIndex(2);
        teclea(d->txtEmpFin, "7");
        acepta(d);
    });
    EXPECT_EQ(r.value("Mensu").toString(), "A");
    EXPECT_EQ(r.value("Periodo").toInt(), 0);
    EXPECT_EQ(r.value("DesdeEmpresa").toInt(), 5);
    EXPECT_EQ(r.value("HastaEmpresa").toInt(), 7);

    r = ejecuta(abre("A", 0, "1", "1"), [&](frmRLis349 *d) {
        EXPECT_EQ(d->CmbTip300->currentText(), "Anual");
        EXPECT_TRUE(d->txtTrimestre->isHidden());
        d->CmbTip300->setCurrentIndex(0);
        EXPECT_EQ(d->txtTrimestre->Valor(), 0);
        teclea(d->txtTrimestre, "5");
        acepta(d);
    });
    EXPECT_EQ(r.value("Mensu").toString(), "M");
    EXPECT_EQ(r.value("Periodo").toInt(), 5);
}

// The marked companies: both boxes 0 and disabled, passed as 0 and 0. Esc writes nothing.
TEST_P(Dialogo349, EmpresasMarcadasYSalida)
{
    AccionesPrincipal::Registra(QStringLiteral("Frmlin"), [](const QVariantMap &p) {
        EXPECT_EQ(p.value("Modelo").toString(), "349");
        return QVariant(true);
    });
    QVariantMap r = ejecuta(abre("M", 4, "", ""), [&](frmRLis349 *d) {
        d->MarcaEmpresas();
        EXPECT_FALSE(d->txtEmpIni->isEnabled());
        EXPECT_EQ(d->txtEmpFin->text(), "0");
        QTest::keyClick(d->TxtIfec, Qt::Key_Return);   // Enter in the date accepts
    });
    EXPECT_TRUE(r.value("Tag").toString().isEmpty());
    EXPECT_EQ(r.value("DesdeEmpresa").toInt(), 0);
    EXPECT_EQ(r.value("HastaEmpresa").toInt(), 0);
    EXPECT_EQ(r.value("Periodo").toInt(), 4);
    EXPECT_EQ(r.value("Mensu").toString(), "M");

    r = ejecuta(abre("T", 1, "1", "9"), [&](frmRLis349 *d) { QTest::keyClick(d->txtEmpIni, Qt::Key_Escape); });
    EXPECT_EQ(r.value("Tag").toString(), "ESC");
}

INSTANTIATE_TEST_SUITE_P(Motores, Dialogo349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
