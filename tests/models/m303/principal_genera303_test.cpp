// The main window, offscreen, with the 303 selected: "Generar" opens the 303 run
// dialog, its acceptance generates the returns of the range and the grid shows them.

#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen303.h"
#include "common/win/ventanas_comunes.h"
#include "models/m303/entorno_fichero303.h"
#include "platform/controls/qvboton.h"
#include "platform/controls/txtletras.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>

namespace {

class PrincipalGenera303 : public EntornoFichero303 {
protected:
    void SetUp() override
    {
        EntornoFichero303::SetUp();
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *n : {"ComunI.GeneraModelos", "ComunI.ListaModelos"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        EntornoFichero303::TearDown();
    }
    // A quarterly filer of the accounting program with one sale at 21 % in February.
    void empresaConVentas(int emp, double base)
    {
        const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        direccion(nif, QStringLiteral("EMPRESA %1").arg(emp));
        empresa(emp, nif, {{QStringLiteral("emp_m300"), QStringLiteral("S")}, {QStringLiteral("emp_m340"), QStringLiteral("N")}});
        QVariantMap j{{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}};
        for (int q = 1; q <= 4; ++q)
            j[QStringLiteral("per303%1t").arg(q)] = QStringLiteral("T");
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), j);
        EsquemaHermanos::CreaDiario(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), emp);
        InsertaFila(db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)), QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), QDate(2021, 2, 15)}, {QStringLiteral("dia_cuent"), QStringLiteral("47700021")},
                     {QStringLiteral("dia_fact"), QStringLiteral("F-1")}, {QStringLiteral("dia_lg"), QStringLiteral("N")},
                     {QStringLiteral("dia_basei"), base}, {QStringLiteral("dia_iva"), 21.0}, {QStringLiteral("dia_debe"), 0.0},
                     {QStringLiteral("dia_haber"), base * 0.21}, {QStringLiteral("dia_imprec"), 0.0},
                     {QStringLiteral("dia_tiva"), 1}, {QStringLiteral("dia_aptdoiva"), 1}});
    }
    QPointer<Frmini1> marco;
};

TEST_P(PrincipalGenera303, GenerarConEl303SeleccionadoLlenaElGrid)
{
    empresaConVentas(3, 1000);
    empresaConVentas(5, 2000);
    ValoresDeArranque();
    marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    ASSERT_TRUE(k->Nodo(QStringLiteral("m303")));
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    EXPECT_EQ(k->Filas(), 0);
    Guion g;
    bool visto = false;
    alAparecer<FrmRgen303>([&](FrmRgen303 *d) {
        visto = true;
        d->txtTrimestre->setText(QStringLiteral("1"));
        if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
            d->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("_dialogo.png"));
        d->Acepta();
    });
    k->Boton(2)->trigger();
    EXPECT_TRUE(visto);
    for (const QString &t : g.textos())
        EXPECT_TRUE(t.contains(QStringLiteral("ha podido abrir el documento"))) << t.toStdString();
    ASSERT_EQ(k->Filas(), 2);
    QStringList filas;
    for (int i = 0; i < k->Filas(); ++i) {
        k->PonFilaActual(i);
        filas << k->Campo(QStringLiteral("cod")).aTexto() + QLatin1Char('|') + k->Campo(QStringLiteral("Emp")).aTexto().trimmed()
                     + QLatin1Char('|') + QString::number(k->Campo(QStringLiteral("ingre")).aNumero());
    }
    EXPECT_EQ(filas, (QStringList{QStringLiteral("3|EMPRESA 3|210"), QStringLiteral("5|EMPRESA 5|420")}));
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        marco->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("_principal.png"));
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalGenera303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
