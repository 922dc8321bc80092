// The 190 through the main window, offscreen, with the real run dialogs:
// "Generar" stores the company's lines from its payroll, "Internet" writes the
// AEAT file and files the company; the 2021 edition offers 190 in development mode only.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "common/win/ventanas_comunes.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "platform/controls/qvboton.h"
#include "platform/controls/txtletras.h"
#include "platform/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace {

class Principal190 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        VentanasComunes::Instala();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        ModoDesarrollo::establece(false);
        EntornoComun::TearDown();
    }
    Frmkardo *abre(const QString &apli, bool desarrollo = false)
    {
        arranca(apli, apli == QLatin1String("N") ? QStringLiteral("G") : QString());
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        ValoresDeArranque();
        Mmain::Valores().RutaInter = carpeta;
        // Development mode once the connections are made: the tree offers 190.
        ModoDesarrollo::establece(desarrollo);
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &) {
            ++relaciones;
            return QVariant();
        });
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    QString carpeta;
    QPointer<Frmini1> marco;
    int relaciones = 0;
};

TEST_P(Principal190, GenerarEInternetDesdeLaVentanaPrincipal)
{
    // A payroll company with one employee of key A.
    empresaNomina(5, QStringLiteral("G"), QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"),
                  {{QStringLiteral("emp190"), QStringLiteral("S")}});
    hermano(QStringLiteral("nomina21"), QStringLiteral("personal"),
            {{QStringLiteral("opecod"), QStringLiteral("0050001")}, {QStringLiteral("opemat"), QStringLiteral("1")},
             {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("ope190"), QStringLiteral("A")}});
    hermano(QStringLiteral("nomina21"), QStringLiteral("datos"),
            {{QStringLiteral("opecod"), QStringLiteral("0050001")}, {QStringLiteral("regimen"), QStringLiteral("G")},
             {QStringLiteral("opedni"), QStringLiteral("11111111H")}, {QStringLiteral("ndir"), 1}});
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    hermano(QStringLiteral("nomina21"), QStringLiteral("acumulado"),
            {{QStringLiteral("apecod"), QStringLiteral("0050001")}, {QStringLiteral("apematri"), QStringLiteral("1")},
             {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("apemes"), 2},
             {QStringLiteral("apebirpf"), 1000.0}, {QStringLiteral("apecirpf"), 150.0}});
    Frmkardo *k = abre(QStringLiteral("N"), true);
    ASSERT_TRUE(k->Nodo(QStringLiteral("m190")));
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    GuionConDocumentos g;
    bool visto = false;
    alAparecer<frmRGen>([&](frmRGen *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->CmdGen->click();
    });
    k->Boton(2)->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nif || b190_cla FROM mod190 WHERE emp = 5")),
              QStringLiteral("11111111HA"))
        << g.textos().join(QStringLiteral(" | ")).toStdString();

    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertc FROM mod190 WHERE emp = 5")).toDouble(), 150);
    visto = false;
    alAparecer<FrmRlis>([&](FrmRlis *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->Acepta();
    });
    k->Boton(7)->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(dato(QStringLiteral("SELECT list || bloqueo FROM mod190 WHERE emp = 5")), QStringLiteral("TS"));
    EXPECT_EQ(relaciones, 1);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal190, LaEdicion2021LoRehusaFueraDeModoDesarrolloYLa2020LoOfrece)
{
    Frmkardo *k = abre(QStringLiteral("N"));
    ASSERT_TRUE(k->Nodo(QStringLiteral("m190")));
    Guion g;
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El modelo 190 No está disponible en el año: 2021")});
    // The 2020 edition offers it.
    Edition::establece(Edition(2020));
    g.limpia();
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    Edition::establece(Edition(2021));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
