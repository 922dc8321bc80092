// The annual returns from the main window, offscreen, in the 2020 edition, one table
// of models: "Generar" through its run dialog builds the return (the 184 for the
// entity, the 390 from the stored 303), the grid shows it generated, "Internet"
// writes its one AEAT file and the row shows it filed and locked.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmerror.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "models/entorno_modelos.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The code serves as the suffix of the company's emp_m column and, after an "m", as the key of the
// tree node. An empty avisos, as in the 390, checks no warning line; the window's title and
// heading are still compared.
struct Caso {
    const char *modelo;
    const char *nif, *nombre;
    // The grid's columns of the generated row, as text.
    QList<std::pair<const char *, const char *>> generada;
    // Lines the generation's warnings show.
    QList<const char *> avisos;
};

class PrincipalGeneraPresenta : public EntornoModelo {
protected:
    // Writes through e and db, so it needs a finished SetUp(); it runs before abre() so that the
    // window opens on stored data. The same NIF goes into emp_cif and dir_nif, both with address
    // number 1, which ties the company to its name.
    void prepara(const Caso &c)
    {
        Edition::establece(Edition(2020));
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        VentanasComunes::Instala();
        const QString zav = db->conn(QStringLiteral("zavoruzadi"));
        const QString modelo = QString::fromLatin1(c.modelo);
        // A column name cannot be a bound parameter, so the code goes in by arg(): for the 184 the
        // flag is emp_m184. The NIF is bound as a value.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m%1) "
                                          "VALUES (7, 'C', ?, 1, 'S')").arg(modelo),
                           {QString::fromLatin1(c.nif)}, zav);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES (?, 1, ?, '', '')"),
                           {QString::fromLatin1(c.nif), QString::fromLatin1(c.nombre)}, zav);
        // The 390 sums the year's 303: one fourth quarter of 1,000 at 21 %.
        if (modelo == QLatin1String("390"))
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, CBIva21, CCIva21, ingre) "
                                              "VALUES (7, 2020, 'C', ?, 1, 4, 'T', 'G', 1000, 210, 210)"),
                               {QString::fromLatin1(c.nif)}, modelos());
    }
    void cierraTodo()
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closing a window with WA_DeleteOnClose only posts its deletion. Delivering those events
        // here destroys the windows now, while the database they read still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Edition::establece(Edition(2021));
    }
    void TearDown() override
    {
        cierraTodo();
        EntornoModelo::TearDown();
    }
    // The cases share one test body, so each pass needs a fresh database and environment.
    // GoogleTest has already called SetUp() before the first pass and calls TearDown() itself
    // after the last.
    void deNuevo()
    {
        TearDown();
        SetUp();
    }
    Frmkardo *abre()
    {
        ValoresDeArranque();
        marco = new Frmini1();
        // The frame is created with new and freed by being closed in cierraTodo(); the QPointer
        // then turns null instead of dangling.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    QString carpeta;
    QPointer<Frmini1> marco;
};

TEST_P(PrincipalGeneraPresenta, GenerarEInternetDesdeLaVentanaPrincipal)
{
    const Caso casos[] = {
        {"184", "E00000007", "HERMANOS GIL CB", {{"list", "G"}},
         {"MODELOS GENERADOS desde QVCON", "NOTA: Modelos 184 generados SIN TENER en cuenta el COEFICIENTE DE GASTOS.",
          "Empresa :7"}},
        {"390", "B00000007", "SIETE SL", {{"Modalidad", "INGRESOS"}, {"Importe", "210"}, {"list", "G"}}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        deNuevo();
        prepara(c);
        const QString nodo = QStringLiteral("m") + QString::fromLatin1(c.modelo);
        Frmkardo *k = abre();
        ASSERT_TRUE(k->Nodo(nodo));
        k->NodoClick(k->Nodo(nodo));
        Guion g;
        // Handlers are registered before the trigger because the checks after trigger() already
        // need the dialogs answered.
        alAparecer<frmRGen>([](frmRGen *d) { d->CmdGen->click(); });
        // The warnings of the generation, in the result window.
        QString titulo, lista, avisos;
        // Starts as true so that the later EXPECT_FALSE also fails if the warnings window never
        // appears.
        bool envio = true;
        alAparecer<Frmerror>([&](Frmerror *d) {
            titulo = d->windowTitle();
            lista = d->lbllis->text();
            avisos = d->Texto->toPlainText();
            envio = d->Lblfis->isVisible();
            d->close();
        });
        k->Boton(2)->trigger();
        EXPECT_EQ(titulo, QStringLiteral("RELACIÓN DE AVISOS EN LA GENERACIÓN DEL MODELO ") + QString::fromLatin1(c.modelo));
        EXPECT_EQ(lista, QStringLiteral("MODELO ") + QString::fromLatin1(c.modelo));
        EXPECT_FALSE(envio);
        for (const char *l : c.avisos)
            EXPECT_TRUE(avisos.contains(QString::fromUtf8(l))) << l << "\n" << avisos.toStdString();
        ASSERT_EQ(k->Filas(), 1);
        k->PonFilaActual(0);
        for (const auto &[campo, valor] : c.generada) {
            const Valor v = k->Campo(QString::fromLatin1(campo));
            // Numbers pass through QString::number, so an amount of 210 compares as "210" without
            // grid formatting; texts are trimmed first.
            EXPECT_EQ(v.esNumero() ? QString::number(v.numero()) : v.aTexto().trimmed(), QString::fromLatin1(valor)) << campo;
        }
        EXPECT_EQ(k->Campo(QStringLiteral("Bloqueo")).aTexto(), QStringLiteral("N"));

        // Company 7 is the only one prepara() stores, so the range 7 to 7 covers just the
        // generated return.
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
        // The row is chosen again before reading, since Campo() takes no row and filing has
        // changed the data: list goes from G to T and Bloqueo from N to S.
        k->PonFilaActual(0);
        EXPECT_EQ(k->Campo(QStringLiteral("list")).aTexto(), QStringLiteral("T"));
        EXPECT_EQ(k->Campo(QStringLiteral("Bloqueo")).aTexto(), QStringLiteral("S"));
        for (const QString &t : g.textos())
            EXPECT_FALSE(t.startsWith(QStringLiteral("Opción pendiente de instalar"))) << t.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalGeneraPresenta, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
