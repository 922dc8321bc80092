// The filing of the generated 340 files on both engines, from the listing and file
// driver with the run dialog FrmRlis340 offscreen: the electronic code of the 303
// asked for and written into the declarant record, the stored 340 filed and locked,
// the file in the result list; a file that is gone is reported, not filed.

#include "common/ejecuta_modelos.h"
#include "models/m303/codigo_e303.h"
#include "models/m340/entorno340.h"
#include "models/m340/fichero340.h"
#include "models/m340/gen340.h"
#include "models/m340/win/frmrlis340.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/ventana_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

const QString kCodigo = QStringLiteral("ABCD1234EFGH5678");

class Fichero340 : public Entorno340 {
protected:
    void SetUp() override
    {
        Entorno340::SetUp();
        // The code window: the person types the code and accepts.
        AccionesPrincipal::Registra(QStringLiteral("FrmCodE303"), [this](const QVariantMap &p) {
            ventanasCodigo << p.value(QStringLiteral("Memp")).toString() + QLatin1Char('|') + p.value(QStringLiteral("Mper")).toString();
            CodE303::IntroduceCodigo(p.value(QStringLiteral("Fichero")).toString(), kCodigo);
            return QVariant();
        });
        ASSERT_TRUE(Gen340::GeneraModelo340(7, 5, QDate(2021, 1, 1), QDate(2021, 5, 31), QStringLiteral("M")));
        // Company 9: its stored 340 names a file that is gone.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES ('B09000009', 1, 'Nueve', '', 'SA')"),
                           zavo());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod340 (ano, apli, emp, per, mensu, cif, ndir, list, nfic) "
                                          "VALUES (2021, 'C', 9, 5, 'M', 'B09000009', 1, 'G', ?)"),
                           {carpeta + QStringLiteral("/no_existe.txt")}, modelos());
    }

    // The driver's run as the main window starts it, with a person at the dialog.
    int presenta(int mes, std::function<void(FrmRlis340 *)> persona)
    {
        alAparecer<FrmRlis340>([&](FrmRlis340 *d) {
            persona(d);
            if (d->isVisible())
                d->Sale();
        });
        long desde = 1, hasta = 9999;
        int periodo = mes;
        QString mensu = QStringLiteral("T"), fichero;
        return ComunI::ListaModelos(desde, hasta, periodo, false, QStringLiteral("340"), true, mensu, fichero, false);
    }
    static void acepta(FrmRlis340 *d) { d->Qvtool1->boton(Qvtool::Grabar)->click(); }

    QStringList ventanasCodigo;
};

TEST_P(Fichero340, PideElCodigoYPresentaLosGenerados)
{
    Guion g;
    g.responde(ComunI::vbYes);
    EXPECT_EQ(presenta(5, [&](FrmRlis340 *d) {
                  EXPECT_EQ(d->windowTitle(), "Generar el fichero para envío por Internet del 340");
                  EXPECT_EQ(d->LblCabecera->text(), "Generar el fichero para envío por Internet del 340");
                  EXPECT_EQ(d->CmbTip300->currentText(), "Mensual");
                  EXPECT_FALSE(d->CmbTip300->isEnabled());
                  EXPECT_EQ(d->Label3->text(), "Mes ( 1 - 12 )...................");
                  EXPECT_EQ(d->txtTrimestre->Valor(), 5);
                  EXPECT_EQ(d->Tag, "ESC");
                  if (const QByteArray capturas = qgetenv("KARDO_CAPTURAS"); !capturas.isEmpty())
                      d->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmrlis340.png"));
                  acepta(d);
              }),
              1);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe el Código Electrónico del 303\r\n\r\nSi no lo introduce se lo "
                                                     "pedirá la página de la Aeat\r\n\r\n¿ Desea introducirlo ahora ?")});
    EXPECT_EQ(ventanasCodigo, QStringList{QStringLiteral("Almacenes Norte SL|05")});
    const QString ruta = ficheroDe(7, 5);
    const QStringList r = registros(ruta);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.first().mid(399, 16), kCodigo);
    EXPECT_EQ(r.first().size(), 500);
    // Filed and locked; the row whose file is gone stays as it was.
    EXPECT_EQ(filas340(), (QStringList{QStringLiteral("7/5M TS 3402021050001 1 B07000007/1"), QStringLiteral("9/5M G   B09000009/1")}));
    ASSERT_GE(relacion.size(), 2);
    // By company: the file of 7, then the missing one of 9.
    EXPECT_EQ(relacion.mid(relacion.size() - 2),
              (QStringList{ruta, QStringLiteral("No existe el fichero de la empresa 9: ") + carpeta + QStringLiteral("/no_existe.txt")}));

    // Again: the code is there, nothing is asked.
    g.limpia();
    relacion.clear();
    EXPECT_EQ(presenta(5, [&](FrmRlis340 *d) { acepta(d); }), 1);
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_TRUE(relacion.contains(ruta));
}

TEST_P(Fichero340, SinCodigoNiRespuestaTambienSePresenta)
{
    Guion g;
    g.responde(ComunI::vbNo);
    EXPECT_EQ(presenta(5, [&](FrmRlis340 *d) {
                  d->txtEmpIni->setText(QStringLiteral("7"));
                  d->txtEmpFin->setText(QStringLiteral("7"));
                  acepta(d);
              }),
              1);
    EXPECT_TRUE(ventanasCodigo.isEmpty());
    EXPECT_EQ(registros(ficheroDe(7, 5)).first().mid(399, 16), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(filas340().first(), QStringLiteral("7/5M TS 3402021050001 1 B07000007/1"));
    // Company 9 is out of the range.
    ASSERT_FALSE(relacion.isEmpty());
    EXPECT_EQ(relacion.last(), ficheroDe(7, 5));
    EXPECT_FALSE(relacion.join(QLatin1Char('|')).contains(QStringLiteral("empresa 9")));

    // A month with nothing stored: no list, no window.
    relacion.clear();
    EXPECT_EQ(presenta(6, [&](FrmRlis340 *d) { acepta(d); }), 1);
    EXPECT_TRUE(relacion.isEmpty());
}

TEST_P(Fichero340, ElDialogoCompruebaElRango)
{
    Guion g;
    EXPECT_EQ(presenta(5, [&](FrmRlis340 *d) {
                  d->txtEmpIni->setText(QStringLiteral("50"));
                  d->txtEmpFin->setText(QStringLiteral("20"));
                  acepta(d);
                  EXPECT_EQ(g.textos().last(), "La empresa final no puede ser inferior a la inicial");
                  EXPECT_TRUE(d->isVisible());
                  QTest::keyClick(d, Qt::Key_Escape);
              }),
              0);
    EXPECT_EQ(filas340().first().section(QLatin1Char(' '), 1, 1), QStringLiteral("G"));
}

TEST(Codigo340, CodigoPresenteEnElRegistroDeclarante)
{
    const QString base = QStringLiteral("1340") + QString(395, QLatin1Char(' '));
    EXPECT_TRUE(Gen340::TieneCodigoE303(base + kCodigo + QString(85, QLatin1Char(' '))));
    EXPECT_TRUE(Gen340::TieneCodigoE303(base + QStringLiteral("ABCD1234 FGH5678")));
    EXPECT_FALSE(Gen340::TieneCodigoE303(base + QStringLiteral("ABCD1234EFGH567 ")));
    EXPECT_FALSE(Gen340::TieneCodigoE303(base));
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero340, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
