/*
 * Test fixture that drives the real windows without a user. SetUp builds the base environment and
 * a folder for the AEAT files, abre starts the program and shows the main window, and editor walks
 * its rows to reach the 190 form. Tests write mod190 rows through linea and read results back with
 * dato. Since open windows and global registrations outlive a test body, TearDown undoes them
 * before the base environment goes. The edition is global as well and has its own scope object.
 */
#pragma once
// The 190 editor through the main window, offscreen: a workstation with the
// main window, the company's lines written by name, the editor of a company
// opened from its row, and screenshots when KARDO_CAPTURAS names a folder.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "models/m190/cls190.h"
#include "models/m190/win/frm190.h"
#include "ui/controls/qvtool.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

class Principal190 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        VentanasComunes::Instala();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
    }
    // Order matters: windows are closed first, then destroyed, and the base environment is taken
    // down last, while no window is left to use it.
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Windows with WA_DeleteOnClose are only queued for deletion by close(). No event loop is
        // running here, so the queue is flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The registered action captures this, so it must not survive the fixture.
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
        // Assigned after ValoresDeArranque, so the folder made in SetUp is the value in force,
        // whatever start-up left there.
        Mmain::Valores().RutaInter = carpeta;
        // Development mode once the connections are made: the tree offers 190.
        ModoDesarrollo::establece(desarrollo);
        // Replaces the Frmerror window with a counter, so a test can check relaciones and nothing
        // opens.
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
        // With no row the result is a marker text, which a test can tell apart from an empty
        // value.
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // Hidden widgets of the type are skipped; nullptr means none is on screen.
    template <class T> T *ventana()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // A stored line of the accounting company emp in the 2020 edition.
    void linea(int emp, int cod, const QString &cla, const QString &scla, const QString &nif = QStringLiteral("11111111H"),
               int ano = 2020)
    {
        inserta(QStringLiteral("mod190"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("reg"), QString()}, {QStringLiteral("cif"), QStringLiteral("B00000007")},
                 {QStringLiteral("ndir"), 1}, {QStringLiteral("b190_cod"), cod}, {QStringLiteral("b190_cla"), cla}, {QStringLiteral("b190_scla"), scla},
                 {QStringLiteral("b190_nif"), nif}, {QStringLiteral("b190_ape1"), QStringLiteral("PEREZ")},
                 {QStringLiteral("b190_eje"), ano}, {QStringLiteral("list"), QStringLiteral("G")},
                 {QStringLiteral("bloqueo"), QStringLiteral("N")}});
    }
    // The editor of company emp opened from its row of the main window with "Modificar".
    Frm190 *editor(Frmkardo *k, int emp)
    {
        k->NodoClick(k->Nodo(QStringLiteral("m190")));
        for (int i = 0; i < k->Filas(); ++i) {
            // Campo reads the current row, so the row is selected before its cod is compared with
            // emp.
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp) {
                k->Boton(3)->trigger();
                return ventana<Frm190>();
            }
        }
        return nullptr;
    }
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    QString carpeta;
    // The window deletes itself on close; QPointer then turns null instead of dangling.
    QPointer<Frmini1> marco;
    int relaciones = 0;
};

// The 2020 edition for one test.
struct Edicion2020 {
    Edicion2020() { Edition::establece(Edition(2020)); }
    // Leaving the scope sets 2021, not the edition that was in force before.
    ~Edicion2020() { Edition::establece(Edition(2021)); }
};

