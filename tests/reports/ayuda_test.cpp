// Help documents: the path cut at the last "#", the help window given the whole
// name, the missing document named with the supplier; the notice on the 202
// rates: its documents and the key written only when asked not to remind.

#include "app/entorno_app.h"
#include "common/documentos_prueba.h"
#include "data/valores_programa.h"
#include "common/mod_pdf.h"
#include "reports/win/frmaclara.h"
#include "ui/acciones_principal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Ayuda, DocumentoConAnclaFaltanteYEnKex)
{
    EntornoApp e;
    Mmain::Valores().RutaApp = e.programa();
    Mmain::Valores().NomProveedor = QStringLiteral("ASESORES DEL NORTE");
    QDir().mkpath(e.programa() + QStringLiteral("/Ayucon"));
    QFile f(ModPdf::ManualContabilidad());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    f.close();
    QStringList pedidos;
    AccionesPrincipal::Registra(QStringLiteral("FrmAyuda"), [&pedidos](const QVariantMap &p) {
        pedidos << p.value(QStringLiteral("NomPdf")).toString();
        return QVariant();
    });
    GuionConDocumentos g;
    ModPdf::AbrePdf(ModPdf::ManualContabilidad() + QStringLiteral("#page=4"));
    EXPECT_EQ(pedidos, QStringList{ModPdf::ManualContabilidad() + QStringLiteral("#page=4")});
    EXPECT_EQ(g.progresos.value(0), QStringLiteral("Abriendo Pdf...."));

    // A folder with "#" and no anchor is cut there: reported missing with the whole name.
    const QString raro = e.programa() + QStringLiteral("/Ay#uda/x.pdf");
    ModPdf::AbrePdf(raro);
    EXPECT_EQ(pedidos.size(), 1);
    ASSERT_FALSE(g.mostrados().isEmpty());
    EXPECT_EQ(g.mostrados().last().texto,
              QStringLiteral("No existe el fichero de ayuda: \n\n") + raro + QStringLiteral("\n\nConsulte con su distribuidor ASESORES DEL NORTE"));

    Mmain::Valores().Apli = QStringLiteral("O");
    EXPECT_EQ(ModPdf::AyudaUsosInmueble(), e.programa() + QStringLiteral("/Ayukex/Usos_2021.pdf"));
    EXPECT_TRUE(ModPdf::AyudaDatosEconomicosInmueble().endsWith(QStringLiteral("/qvKex/Ayukex/Ayuda_datos_economicos_inmueble_2021.pdf")));
    AccionesPrincipal::Quita(QStringLiteral("FrmAyuda"));
}

TEST(AvisoPagosFraccionados, DocumentosYNoRecordar)
{
    EntornoApp e;
    Mmain::Valores().RutaApp = e.programa();
    QFile f(e.programa() + QStringLiteral("/instr202_12.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    GuionConDocumentos g;
    {
        FrmAclara w;
        EXPECT_TRUE(FrmAclara::AbreDocumento(QStringLiteral("instr202_12.pdf")));
        EXPECT_FALSE(FrmAclara::AbreDocumento(QStringLiteral("OpcionBoC202.pdf")));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("NO existe el fichero OpcionBoC202.pdf, Consulte con su proveedor ")});
        w.reject();
        EXPECT_EQ(e.leeKardo(QStringLiteral("Mod20212")), QString());
    }
    FrmAclara w;
    w.ChkRecordar->setChecked(true);
    w.reject();
    EXPECT_EQ(e.leeKardo(QStringLiteral("Mod20212")), QStringLiteral("N"));
}

}
