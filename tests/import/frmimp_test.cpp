// The import window: its layout by model, the file option, the file box's
// Enter, the dispatch to the importers, the questions of the "Act" imports,
// the reminder and the refusal of a locked statement, as the model's descriptor
// says (a made-up model follows its own).

#include "common/entorno_comun.h"
#include "import/win/frmimp.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include "ui/acciones_principal.h"

#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shown after a successful import of last year's data. The imports of this year's file and the
// refused ones must not show it.
const QString kRecordatorio = QStringLiteral("Imprescindible revisar los datos traspasados desde el año anterior e imputar "
                                             "manualmente los importes económicos correspondientes a este año.");

// Opens the window on a model and, when a test asks for it, changes the importers for ones that
// just leave their name in llamados, so the window's decisions are checked without reading or
// writing a statement.
class FrmImpPrueba : public EntornoComun {
protected:
    std::unique_ptr<FrmImp> abre(const QString &modelo)
    {
        auto w = std::make_unique<FrmImp>();
        // Model and company are set before show(), as the tests look at the layout right after it.
        w->Modelo = modelo;
        w->Emp = 7;
        w->CifE = QStringLiteral("B07000007");
        // With no false importers prepared the window keeps its own.
        if (!falsos.isEmpty())
            w->Importadores = falsos;
        w->show();
        return w;
    }
    // Importers that record their name and answer as told, for the windows opened after.
    void importadores(bool respuesta)
    {
        // Starts from an empty map, so a second call changes the answer of all ten. Windows
        // already open keep the importers they were given, and llamados is not emptied: a test
        // that goes on to another case does that itself.
        falsos.clear();
        for (const char *n : {"ImportaAnterior180", "ImportaFichero180", "ImportaAnterior190", "ImportaFichero190",
                              "ImportaAnterior193", "ImportaFichero193", "ImportaAnterior347", "Proceso347Fic",
                              "ImportaFichero190Actual", "Proceso347FicActual"})
            falsos.insert(QString::fromLatin1(n), [this, n, respuesta](FrmImp &) {
                llamados << QString::fromLatin1(n);
                return respuesta;
            });
    }
    // Names in the order of the calls; an empty list shows that the window stopped before any
    // importer.
    QStringList llamados;
    // The keys are the names that NombreImportador gives.
    QMap<QString, FrmImp::Importador> falsos;
};

TEST_P(FrmImpPrueba, DisposicionPorModelo)
{
    arranca(QStringLiteral("C"));
    // The 190 has the full layout; the positions and heights of the others are checked against it.
    auto w190 = abre(QStringLiteral("190"));
    EXPECT_TRUE(w190->ChkTipo->isVisible() && w190->Frame1->isVisible());
    EXPECT_TRUE(w190->ChkDatAdi->isVisible() && w190->ChkFami->isVisible() && w190->ChkDir->isVisible());
    EXPECT_FALSE(w190->Truta->isVisible());
    EXPECT_EQ(w190->ChkTipo->Value(), 0);
    // The three add up to 3, so each starts ticked.
    EXPECT_EQ(w190->ChkDatAdi->Value() + w190->ChkFami->Value() + w190->ChkDir->Value(), 3);
    EXPECT_TRUE(w190->Label5->isVisible());
    const int alto = w190->height();
    // Sizes are written over 15 and divided as integers: 4380 / 15 is 292 pixels.
    EXPECT_EQ(alto, 4380 / 15);
    EXPECT_LT(w190->Label5->y() + w190->Label5->height(), alto + 1);

    auto w180 = abre(QStringLiteral("180"));
    EXPECT_FALSE(w180->ChkDatAdi->isVisible());
    EXPECT_EQ(w180->ChkFami->text(), QStringLiteral("Referencias catastrales"));
    // Without the first check the other two move up one line of 20 pixels and the frame loses the
    // same, while the window keeps its height.
    EXPECT_EQ(w180->ChkFami->y(), w190->ChkFami->y() - 20);
    EXPECT_EQ(w180->ChkDir->y(), w190->ChkDir->y() - 20);
    EXPECT_EQ(w180->Frame1->height(), w190->Frame1->height() - 20);
    EXPECT_EQ(w180->height(), alto);

    auto w193 = abre(QStringLiteral("193"));
    EXPECT_FALSE(w193->ChkDatAdi->isVisible());
    EXPECT_FALSE(w193->ChkFami->isVisible());
    EXPECT_TRUE(w193->ChkDir->isVisible());
    EXPECT_EQ(w193->ChkDir->y(), 20);
    // 650 / 15 gives 43. The window loses the difference between the full frame, 92, and 500 / 15,
    // which is 33: 292 - 59 = 233.
    EXPECT_EQ(w193->Frame1->height(), 650 / 15);
    EXPECT_EQ(w193->height(), alto - (w190->Frame1->height() - 500 / 15));
    // The label is not hidden but left below the lower edge, out of sight.
    EXPECT_GT(w193->Label5->y(), w193->height());

    auto w347 = abre(QStringLiteral("347"));
    EXPECT_TRUE(w347->ChkTipo->isVisible());
    EXPECT_FALSE(w347->Frame1->isVisible());
    // 205 pixels: with the frame hidden, the window ends above the label.
    EXPECT_EQ(w347->height(), 3075 / 15);
    EXPECT_GT(w347->Label5->y(), w347->height());

    for (const QString &m : {QStringLiteral("190Act"), QStringLiteral("347Act")}) {
        auto w = abre(m);
        EXPECT_FALSE(w->ChkTipo->isVisible());
        EXPECT_TRUE(w->Label1->isVisible() && w->Truta->isVisible() && w->Truta->isEnabled());
        // With no file option to tick, the box is shown from the start and sits 13 pixels higher.
        EXPECT_EQ(w->Truta->y(), w190->Truta->y() - 13);
        // The integer division cuts 186.67 to 186. The frame falls partly outside the window, as
        // the next check shows.
        EXPECT_EQ(w->height(), 2800 / 15);
        EXPECT_GT(w->Frame1->y() + w->Frame1->height(), w->height());
    }
}

TEST_P(FrmImpPrueba, OpcionFicheroYTeclaIntroEnLaCaja)
{
    arranca(QStringLiteral("C"));
    QTemporaryDir dir;
    Mmain::Valores().RutaInter = dir.path();
    auto w = abre(QStringLiteral("190"));
    QStringList carpetas;
    // Stands in for the file dialog: it notes the folder it was asked to open and answers with a
    // path in it. That file is not created, which the second Enter needs.
    w->eligeFichero = [&](const QString &c) {
        carpetas << c;
        return dir.filePath(QStringLiteral("m190.txt"));
    };
    w->ChkTipo->click();
    EXPECT_TRUE(w->Truta->isVisible() && w->Truta->isEnabled());
    // Choosing the file unticks the address option and blocks it; going back to last year's data
    // ticks it and frees it again.
    EXPECT_EQ(w->ChkDir->Value(), 0);
    EXPECT_FALSE(w->ChkDir->isEnabled());

    // Enter in the empty box opens the dialog at the filing folder.
    Guion g;
    // The first Enter just fills the box. The file's existence is checked on the next one, when
    // there is already a path.
    QTest::keyClick(w->Truta, Qt::Key_Return);
    EXPECT_EQ(carpetas, QStringList{dir.path()});
    EXPECT_EQ(w->Truta->text(), dir.filePath(QStringLiteral("m190.txt")));
    // Enter on a path that names no file: the message, the path kept.
    QTest::keyClick(w->Truta, Qt::Key_Return);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El fichero especificado no existe")});
    EXPECT_EQ(w->Truta->text(), dir.filePath(QStringLiteral("m190.txt")));
    // Still one: with a path in the box Enter does not open the dialog again, even when the path
    // is wrong.
    EXPECT_EQ(carpetas.size(), 1);

    // Going back also empties the path, so a file chosen earlier does not stay behind in the
    // hidden box.
    w->ChkTipo->click();
    EXPECT_TRUE(w->Truta->text().isEmpty());
    EXPECT_FALSE(w->Truta->isVisible());
    EXPECT_EQ(w->ChkDir->Value(), 1);
    EXPECT_TRUE(w->ChkDir->isEnabled());
}

TEST_P(FrmImpPrueba, ElegirImportadorPorModeloYOpcion)
{
    arranca(QStringLiteral("C"));
    // The option picks between last year's stored data and a file. For the Act models it is hidden
    // and the code alone decides: 347 with a file gives Proceso347Fic and 347Act gives
    // Proceso347FicActual.
    const struct {
        const char *modelo;
        bool fichero;
        const char *importador;
    } casos[] = {
        {"190", false, "ImportaAnterior190"}, {"190", true, "ImportaFichero190"},
        {"180", false, "ImportaAnterior180"}, {"180", true, "ImportaFichero180"},
        {"193", false, "ImportaAnterior193"}, {"193", true, "ImportaFichero193"},
        {"347", false, "ImportaAnterior347"}, {"347", true, "Proceso347Fic"},
        {"190Act", false, "ImportaFichero190Actual"}, {"347Act", false, "Proceso347FicActual"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        auto w = abre(QString::fromLatin1(c.modelo));
        w->ChkTipo->setValue(c.fichero ? 1 : 0);
        // Just the name is asked for; no importer runs here.
        EXPECT_EQ(w->NombreImportador(), QString::fromLatin1(c.importador));
    }
}

TEST_P(FrmImpPrueba, RespuestaDelImportadorRecordatorioYCierre)
{
    arranca(QStringLiteral("C"));
    {
        // An importer that answers false keeps the window open with its path and option, so the
        // user can correct them and try again. The window adds no message of its own.
        importadores(false);
        Guion g;
        auto w = abre(QStringLiteral("180"));
        w->ChkTipo->click();
        w->Truta->setText(QStringLiteral("/tmp/x.txt"));
        EXPECT_FALSE(w->ImportarDatos());
        EXPECT_EQ(llamados, QStringList{QStringLiteral("ImportaFichero180")});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Truta->text(), QStringLiteral("/tmp/x.txt"));
        EXPECT_EQ(w->ChkTipo->Value(), 1);
        EXPECT_TRUE(g.textos().isEmpty());
    }
    {
        // The names noted in the first case are removed, or they would show up before this one's.
        llamados.clear();
        importadores(true);
        Guion g;
        auto w = abre(QStringLiteral("193"));
        EXPECT_TRUE(w->ImportarDatos());
        EXPECT_EQ(llamados, QStringList{QStringLiteral("ImportaAnterior193")});
        // The reminder is the single message: the importer's true is what brings it and closes the
        // window.
        EXPECT_EQ(g.textos(), QStringList{kRecordatorio});
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_P(FrmImpPrueba, PreguntaDeLasImportacionesDelAnoActual)
{
    arranca(QStringLiteral("C"));
    // The importers answer false on purpose: the accepted case below has to return true and close
    // all the same, which shows that their answer is not used in these imports.
    importadores(false);
    const QString q190 = QStringLiteral("Los registros importados del fichero se añadiran a los que ya figuran en el modelo.\r\n"
                                        "No se efectuan validaciones. El usuario se responsabiliza en todo caso de revisar los "
                                        "datos importados y de actualizarlos o completarlos manualmente en caso de que fuese "
                                        "necesario. ¿Desea continuar?");
    const QString q347 = QStringLiteral("No se efectúan validaciones de los registros importados del fichero. El usuario se "
                                        "responsabiliza en todo caso de revisar los datos importados y de actualizarlos o "
                                        "completarlos manualmente en caso de que fuese necesario. \r\n¿Desea continuar?");
    for (const auto &[modelo, pregunta, importador] :
         {std::tuple{QStringLiteral("190Act"), q190, QStringLiteral("ImportaFichero190Actual")},
          std::tuple{QStringLiteral("347Act"), q347, QStringLiteral("Proceso347FicActual")}}) {
        SCOPED_TRACE(modelo.toStdString());
        llamados.clear();
        auto w = abre(modelo);
        {
            Guion g;
            // The answer is given before ImportarDatos, which asks its question inside the call.
            // On cancel the importer is not reached and the window stays, ready for the second try
            // below.
            g.responde(ComunI::vbCancel);
            EXPECT_FALSE(w->ImportarDatos());
            ASSERT_EQ(g.mostrados().size(), 1);
            EXPECT_EQ(g.mostrados().at(0).texto, pregunta);
            EXPECT_EQ(g.mostrados().at(0).codigo, 289);
            EXPECT_TRUE(llamados.isEmpty());
            EXPECT_TRUE(w->isVisible());
        }
        {
            // Accepted: the importer runs and the window closes whatever it answered, with no reminder.
            Guion g;
            g.responde(ComunI::vbOK);
            EXPECT_TRUE(w->ImportarDatos());
            EXPECT_EQ(llamados, QStringList{importador});
            EXPECT_EQ(g.textos(), QStringList{pregunta});
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_P(FrmImpPrueba, DeclaracionBloqueadaRechazada)
{
    arranca(QStringLiteral("C"));
    // They would answer true, so an importer reached by mistake would show in llamados and close
    // the window.
    importadores(true);
    const int ano = Edition::actual().ano();
    // The lock is the S in bloqueo of the company's row for the year.
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b190_cod"), 999999},
                                       {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    for (const QString &m : {QStringLiteral("190"), QStringLiteral("190Act")}) {
        SCOPED_TRACE(m.toStdString());
        Guion g;
        // The 190Act asks its question before it looks at the lock, so it needs an answer to get
        // that far; the 190 asks nothing.
        if (m.endsWith(QLatin1String("Act")))
            g.responde(ComunI::vbOK);
        auto w = abre(m);
        EXPECT_FALSE(w->ImportarDatos());
        EXPECT_TRUE(llamados.isEmpty());
        // Both codes give the same text, with 190 and without the Act.
        EXPECT_TRUE(g.contiene(QStringLiteral("La declaración del modelo 190 de la empresa está bloqueada. No se ha importado nada.")));
        EXPECT_FALSE(g.contiene(kRecordatorio));
        EXPECT_TRUE(w->isVisible());
    }
    // Another company's statement is not locked.
    Guion g;
    auto w = abre(QStringLiteral("180"));
    w->Emp = 8;
    EXPECT_TRUE(w->ImportarDatos());
    EXPECT_EQ(llamados, QStringList{QStringLiteral("ImportaAnterior180")});
}

TEST_P(FrmImpPrueba, RegistradaPorNombreYEscapeCierra)
{
    arranca(QStringLiteral("C"));
    // The window has to be known by its name among the main window's actions.
    EXPECT_TRUE(AccionesPrincipal::Registrada(QStringLiteral("FrmImp")));
    auto w = abre(QStringLiteral("347"));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(FrmImpPrueba, ModeloInventadoSigueSuDescriptor)
{
    arranca(QStringLiteral("C"));
    importadores(true);
    // Added to the ten known importers with names that no real model uses, so reaching one of them
    // shows that the name came from the descriptor.
    for (const char *n : {"AnteriorInventado", "FicheroInventado", "ActualInventado"})
        falsos.insert(QString::fromLatin1(n), [this, n](FrmImp &) {
            llamados << QString::fromLatin1(n);
            return true;
        });
    const int alto = 4380 / 15;
    // The height of the full frame, 92 pixels, from which the heights in the table are worked out.
    const int marco = 1380 / 15;
    // What each set of options has to show. textoFami is null where that check is hidden and its
    // text is not compared. For Ninguna the frame is hidden but keeps its 92 pixels, and just the
    // window shrinks, to 205.
    const struct {
        ImportacionModelo::Opciones opciones;
        bool datAdi, fami, dir, frame;
        const char *textoFami;
        int altoMarco, altoVentana;
    } casos[] = {
        {ImportacionModelo::Opciones::Todas, true, true, true, true, "Descendientes/Ascendientes/Discapacidades", marco, alto},
        {ImportacionModelo::Opciones::Catastro, false, true, true, true, "Referencias catastrales", marco - 20, alto},
        {ImportacionModelo::Opciones::Direccion, false, false, true, true, nullptr, 650 / 15, alto - (marco - 500 / 15)},
        {ImportacionModelo::Opciones::Ninguna, false, false, false, false, nullptr, marco, 3075 / 15},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.opciones));
        ModeloFiscal m;
        m.importacion.desdeAnterior = QStringLiteral("AnteriorInventado");
        m.importacion.desdeFichero = QStringLiteral("FicheroInventado");
        m.importacion.opciones = c.opciones;
        const ModeloInventado inv(m);
        // The window receives the code alone, so what it shows has to be found through that code.
        auto w = abre(inv.codigo());
        EXPECT_TRUE(w->ChkTipo->isVisible());
        EXPECT_EQ(w->ChkDatAdi->isVisible(), c.datAdi);
        EXPECT_EQ(w->ChkFami->isVisible(), c.fami);
        EXPECT_EQ(w->ChkDir->isVisible(), c.dir);
        EXPECT_EQ(w->Frame1->isVisible(), c.frame);
        if (c.textoFami) {
            EXPECT_EQ(w->ChkFami->text(), QString::fromUtf8(c.textoFami));
        }
        EXPECT_EQ(w->Frame1->height(), c.altoMarco);
        EXPECT_EQ(w->height(), c.altoVentana);
        EXPECT_EQ(w->NombreImportador(), QStringLiteral("AnteriorInventado"));
        w->ChkTipo->setValue(1);
        EXPECT_EQ(w->NombreImportador(), QStringLiteral("FicheroInventado"));
        // Without an import of this year's file the code and "Act" has nothing to run.
        auto sinActual = abre(inv.codigo() + QStringLiteral("Act"));
        // The layout is the ordinary one, with the file option, and not the reduced one of an Act
        // model.
        EXPECT_TRUE(sinActual->ChkTipo->isVisible());
        EXPECT_EQ(sinActual->NombreImportador(), QString());
        Guion g;
        // With no importer to run it returns false in silence, without question, reminder or
        // error.
        EXPECT_FALSE(sinActual->ImportarDatos());
        EXPECT_TRUE(g.textos().isEmpty());
        EXPECT_TRUE(llamados.isEmpty());
    }

    // This year's file: its importer after its question; the lock read in its table under its code.
    ModeloFiscal m;
    // The model takes the 190's table, so the row inserted below with bloqueo S in mod190 locks it
    // too.
    m.tabla = QStringLiteral("Mod190");
    m.importacion.actual = QStringLiteral("ActualInventado");
    m.importacion.preguntaActual = QStringLiteral("¿Añadir los declarados del fichero?");
    const ModeloInventado inv(m);
    auto w = abre(inv.codigo() + QStringLiteral("Act"));
    EXPECT_FALSE(w->ChkTipo->isVisible());
    EXPECT_TRUE(w->Truta->isVisible() && w->Truta->isEnabled());
    EXPECT_EQ(w->height(), 2800 / 15);
    EXPECT_EQ(w->NombreImportador(), QStringLiteral("ActualInventado"));
    const int ano = Edition::actual().ano();
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b190_cod"), 999999},
                                       {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    {
        Guion g;
        g.responde(ComunI::vbOK);
        EXPECT_FALSE(w->ImportarDatos());
        // The question comes first and the refusal after it. The refusal names the invented code
        // and not 190, although the lock was read in that model's table.
        EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("¿Añadir los declarados del fichero?"),
                                           QStringLiteral("La declaración del modelo ") + inv.codigo()
                                               + QStringLiteral(" de la empresa está bloqueada. No se ha importado nada.")}));
        EXPECT_TRUE(llamados.isEmpty());
    }
    // The window is still open after the refusal. Changing the company is enough to get past the
    // lock, as the locked row belongs to company 7.
    w->Emp = 8;
    Guion g;
    g.responde(ComunI::vbOK);
    EXPECT_TRUE(w->ImportarDatos());
    EXPECT_EQ(llamados, QStringList{QStringLiteral("ActualInventado")});
    // The question is the single message: this year's imports close without the reminder, also for
    // a model known just by its descriptor.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Añadir los declarados del fichero?")});
    EXPECT_FALSE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmImpPrueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
