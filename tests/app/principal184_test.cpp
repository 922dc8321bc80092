// The 184 from the main window, offscreen, in the 2020 edition: "Generar" builds the
// entity's return, the grid shows it, "Internet" writes its AEAT file and the row
// shows it filed and locked; the 2021 edition out of development mode refuses it.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmerror.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "common/win/ventanas_comunes.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "models/entorno_modelos.h"
#include "models/registro.h"
#include "platform/controls/qvboton.h"
#include "platform/controls/txtletras.h"
#include "support/guion.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class Principal184 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        Edition::establece(Edition(2020));
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        VentanasComunes::Instala();
        const QString zav = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m184) "
                                          "VALUES (7, 'C', 'E00000007', 1, 'S')"),
                           {}, zav);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES ('E00000007', 1, 'HERMANOS GIL CB', '', '')"),
                           {}, zav);
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Edition::establece(Edition(2021));
        EntornoModelo::TearDown();
    }
    Frmkardo *abre()
    {
        ValoresDeArranque();
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    QString carpeta;
    QPointer<Frmini1> marco;
};

TEST_P(Principal184, GenerarEInternetDesdeLaVentanaPrincipal)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k->Nodo(QStringLiteral("m184")));
    k->NodoClick(k->Nodo(QStringLiteral("m184")));
    Guion g;
    alAparecer<frmRGen>([](frmRGen *d) { d->CmdGen->click(); });
    const QString motor = GetParam() == Motor::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    alAparecer<Frmerror>([motor](Frmerror *d) {
        d->grab().save(QDir::temp().filePath(QStringLiteral("kardo_184_avisos_%1.png").arg(motor)));
        d->close();
    });
    k->Boton(2)->trigger();
    ASSERT_EQ(k->Filas(), 1);
    k->PonFilaActual(0);
    EXPECT_EQ(k->Campo(QStringLiteral("list")).aTexto(), QStringLiteral("G"));

    alAparecer<FrmRlis>([](FrmRlis *d) {
        d->txtEmpIni->setText(QStringLiteral("7"));
        d->txtEmpFin->setText(QStringLiteral("7"));
        d->Acepta();
    });
    alAparecer<Frmerror>([](Frmerror *d) { d->close(); });
    k->Boton(7)->trigger();
    const QStringList ficheros = QDir(carpeta).entryList(QDir::Files);
    EXPECT_EQ(ficheros.size(), 1);
    ASSERT_EQ(k->Filas(), 1);
    k->PonFilaActual(0);
    EXPECT_EQ(k->Campo(QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    EXPECT_EQ(k->Campo(QStringLiteral("Bloqueo")).aTexto(), QStringLiteral("S"));
    marco->grab().save(QDir::temp().filePath(QStringLiteral("kardo_184_principal_%1.png").arg(motor)));
    for (const QString &t : g.textos())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Opción pendiente de instalar"))) << t.toStdString();
}

TEST_P(Principal184, Kardo21NoLoOfreceFueraDeDesarrollo)
{
    EXPECT_TRUE(RegistroModelos::Rechazo(QStringLiteral("184")).isEmpty());
    Edition::establece(Edition(2021));
    ModoDesarrollo::establece(false);
    EXPECT_EQ(RegistroModelos::Rechazo(QStringLiteral("184")).toStdString(),
              "El modelo 184 No está disponible en el año: 2021");
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
