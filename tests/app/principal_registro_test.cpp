// The main window knows the models only through the registry: a model made up
// by the test (its descriptor, its update script and its routines, nothing
// else) gets its node, its grid on its own table and its actions; and the 390
// rows of a refund and compensation carry the button of their amounts.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "data/modsql.h"
#include "entorno_app.h"
#include "registry/registro.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include "support/tablas_programa.h"
#include "ui/acciones_principal.h"
#include "ui/actualizaciones.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The actions the tests register: the made-up model's editor and checking window
// (after its code), the drivers and routines they reach, and the 390's editor.
QStringList acciones(const QString &codigo)
{
    // The order matters: the made-up model's test takes the first five for its recorders with
    // mid(0, 5), and the last two get handlers of their own. TearDown() removes every name listed
    // here, so an action registered by a test but left out of this list would outlive it.
    return {QStringLiteral("Frm") + codigo, QStringLiteral("frmL") + codigo, QStringLiteral("ComunI.CambiaBloqueo"),
            QStringLiteral("ComunMod.BorraModelo"), QStringLiteral("ComunI.AvisoPresentacionWeb"),
            QStringLiteral("ComunI.GeneraModelos"), QStringLiteral("Frm390")};
}

// The made-up model, under a code no module registers: quarterly and monthly, in
// the "Otros" group at this place.
constexpr int kOrden = 2;
// Only builds the descriptor; the model does not exist for the window until the test passes it to
// RegistroModelos::Registra.
ModeloFiscal modeloInventado(const QString &codigo, std::function<bool(const PeticionGeneracion &)> genera)
{
    ModeloFiscal m;
    m.codigo = codigo;
    m.titulo = QStringLiteral("Modelo de prueba");
    m.grupo = QStringLiteral("Otros");
    m.orden = kOrden;
    m.aplicaciones = {QStringLiteral("C")};
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod") + codigo;
    // The grid columns left visible. The test checks these same seven as shown and a selection of
    // the others as hidden.
    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("MiPer");
    m.ordenAlterna = true;
    // The lambda keeps its own copy of the table name, because m is a local that is gone when the
    // grid asks for its query.
    const QString tabla = m.tabla;
    m.consultaGrid = [tabla](const ContextoGrid &c, int orden, bool ascendente) {
        return ConsultaGrid::Periodica(c, tabla, {}, orden, ascendente);
    };
    // The defaults replace the whole menus value, so the changes have to follow. In the window
    // they come out as button 5 enabled, and button 8 disabled with the text "Cop.Elect".
    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.imprimir = true;
    m.menus.consulta = false;
    m.menus.textoConsulta = QStringLiteral("Cop.Elect");
    m.avisoPresentacionWeb = true;
    m.ventanaComprobacion = QStringLiteral("frmL") + codigo;
    m.ventanaEditor = QStringLiteral("Frm") + codigo;
    // Each pair gives the editor's argument and the grid field it is read from. For the first
    // quarter of company 31 the editor receives Emp 31, Tri 1 and Clase "T".
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Clase"), QStringLiteral("mensu")}});
    // arg() replaces both %1 marks with the same code, so a code of 999 would give
    // "Gen999.GeneraModelo999".
    m.generador = QStringLiteral("Gen%1.GeneraModelo%1").arg(codigo);
    m.genera = std::move(genera);
    return m;
}

class PrincipalRegistro : public ::testing::TestWithParam<Motor> {
protected:
    // The database comes first because the environment is pointed at it, and the settings and
    // tables follow. If the last assertion fails, GoogleTest skips the test body but still runs
    // TearDown().
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        ASSERT_TRUE(CreaTablasPrograma(*db));
    }
    // Windows go first, while their actions, model and database still exist. The actions and the
    // model are then taken out of registries that outlive the fixture: their lambdas hold
    // references to locals of the test body, which has already ended. The environment is released
    // before the database it uses.
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        VaciaEventos();
        CierraVentanas();
        for (const QString &n : acciones(codigo))
            AccionesPrincipal::Quita(n);
        RegistroModelos::Quita(codigo);
        e.reset();
        db.reset();
    }

    // The call also fills marco, which the 390 test uses later to grab the window. The fixed size
    // keeps the grid's geometry the same from run to run, which the scrolling and click checks
    // rely on.
    Frmkardo *abre() { return AbrePrincipal(marco, QSize(1200, 700)); }

    // The address number is always 1, the ndir that the tests' return rows carry; the name given
    // here is the one the grid shows in column 1.
    void direccion(const QString &nif, const QString &nombre)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                          "VALUES (?, 1, ?, '', '')"),
                           {nif, nombre}, db->conn(QStringLiteral("zavoruzadi")));
    }

    // Declared before the environment, so that even without TearDown() the members would be
    // destroyed in reverse order, the environment first.
    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
    QPointer<Frmini1> marco;
    // The made-up model's code.
    const QString codigo = CodigoSinModelo();
};

TEST_P(PrincipalRegistro, UnModeloInventadoTieneNodoGridYAcciones)
{
    // Its table, from an update script of its own.
    QTemporaryDir datos;
    // The updater receives the root of the temporary folder, so the script must sit in this
    // subfolder below it.
    QDir().mkpath(datos.filePath(QStringLiteral("actualizaciones/I")));
    const QString tabla = QStringLiteral("mod") + codigo;
    QFile script(datos.filePath(QStringLiteral("actualizaciones/I/0099_%1.sql").arg(tabla)));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, "
                                "mensu VARCHAR(1), cif VARCHAR(15), ndir INTEGER, list VARCHAR(1), bloqueo VARCHAR(1), "
                                "ingre DOUBLE PRECISION, csv VARCHAR(20));\n")
                     .arg(tabla)
                     .toUtf8());
    // Closing flushes the buffered text to disk; the updater, which opens the file by its path,
    // could otherwise find it empty.
    script.close();
    ASSERT_TRUE(ComunI::ActualizaBdModelos(false, datos.path(), db->connSinCrear(QStringLiteral("modelos"))));
    const QString modelos = db->conn(QStringLiteral("modelos"));
    direccion(QStringLiteral("B00000031"), QStringLiteral("PRUEBAS SL"));
    // Period 1 appears twice, as a quarter and as a month, so only mensu tells the two apart. The
    // actions below must pass both values to reach the right return. The insertion order also
    // differs from the order expected in the grid, where January comes first.
    for (const auto &[per, mensu] : {std::pair{1, "T"}, std::pair{1, "M"}, std::pair{2, "T"}})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (ano, apli, emp, per, mensu, cif, ndir, list, ingre) "
                                          "VALUES (2021, 'C', 31, ?, ?, 'B00000031', 1, 'G', 10)")
                               .arg(tabla),
                           {per, QString::fromLatin1(mensu)}, modelos);

    // Its routines.
    QList<PeticionGeneracion> generadas;
    RegistroModelos::Registra(modeloInventado(codigo, [&](const PeticionGeneracion &p) {
        generadas << p;
        return true;
    }));
    // Keyed by action name, and insert() replaces the earlier entry, so each action keeps only the
    // arguments of its last call.
    QMap<QString, QVariantMap> llamadas;
    // Its editor, checking window and the routines its actions reach record their calls.
    for (const QString &nombre : acciones(codigo).mid(0, 5)) {
        // The name is captured by value because the loop variable changes on each pass; the map is
        // captured by reference so that the test sees the calls.
        AccionesPrincipal::Registra(nombre, [&llamadas, nombre](const QVariantMap &p) {
            llamadas.insert(nombre, p);
            return QVariant();
        });
    }
    // A stand-in of the generation driver: after its dialog it calls the model's generator.
    AccionesPrincipal::Registra(QStringLiteral("ComunI.GeneraModelos"), [](const QVariantMap &p) {
        // Copies the arguments sent by the window into the request and passes it on by model code.
        // Registry and descriptor then lead to the lambda that fills generadas, so the whole path
        // from button to generator is covered.
        PeticionGeneracion g;
        g.desdeEmpresa = p.value(QStringLiteral("DesdeEmp")).toInt();
        g.hastaEmpresa = p.value(QStringLiteral("HastaEmp")).toInt();
        g.periodo = p.value(QStringLiteral("Periodo")).toInt();
        g.mensu = p.value(QStringLiteral("Mensual")).toString();
        return QVariant(RegistroModelos::Genera(p.value(QStringLiteral("Modelo")).toString(), g));
    });

    Guion g;
    Frmkardo *k = abre();
    // The node's key is "m" plus the code, while its text is the bare code, which is why the loop
    // below can look up the siblings by their text.
    QTreeWidgetItem *nodo = k->Nodo(QStringLiteral("m") + codigo);
    ASSERT_TRUE(nodo);
    EXPECT_EQ(nodo->parent()->text(0), QStringLiteral("Otros"));
    // Its place in the group by its order: after the models of a lower one, before those of a higher one.
    const QTreeWidgetItem *grupo = nodo->parent();
    for (int i = 0; i < grupo->childCount(); ++i) {
        const ModeloFiscal *otro = RegistroModelos::Busca(grupo->child(i)->text(0));
        ASSERT_TRUE(otro) << grupo->child(i)->text(0).toStdString();
        // Equal orders are accepted on both sides: with kOrden 2, siblings of orders 1, 2 and 5
        // may leave the node before or after the other 2, but never before the 1 or after the 5.
        if (i < grupo->indexOfChild(nodo)) {
            EXPECT_LE(otro->orden, kOrden) << otro->codigo.toStdString();
        } else if (i > grupo->indexOfChild(nodo)) {
            EXPECT_GE(otro->orden, kOrden) << otro->codigo.toStdString();
        }
    }
    k->NodoClick(nodo);
    EXPECT_EQ(k->ModeloSel(), codigo);
    EXPECT_EQ(k->LblMod->text(), codigo);
    ASSERT_EQ(k->Filas(), 3);
    // January, then the first and second quarters.
    EXPECT_EQ(k->TextoCelda(0, 5), QStringLiteral("01"));
    // The same period number reads differently by kind: 1 with "M" is shown as "01", and 1 with
    // "T" as "1T".
    EXPECT_EQ(k->TextoCelda(1, 5), QStringLiteral("1T"));
    EXPECT_EQ(k->TextoCelda(0, 1), QStringLiteral("PRUEBAS SL"));
    for (int c : {0, 1, 2, 5, 6, 7, 11})
        EXPECT_FALSE(k->GMod->isColumnHidden(c)) << c;
    for (int c : {3, 4, 8, 9, 10, 15})
        EXPECT_TRUE(k->GMod->isColumnHidden(c)) << c;
    EXPECT_TRUE(k->Boton(5)->isEnabled());
    EXPECT_FALSE(k->Boton(8)->isEnabled());
    EXPECT_EQ(k->Boton(8)->text().trimmed(), QStringLiteral("Cop.Elect"));
    EXPECT_TRUE(k->Menu(QStringLiteral("mnuLis"))->isVisible());
    EXPECT_FALSE(k->Menu(QStringLiteral("mnucerti"))->isVisible());

    // The editor with the row's company, period and kind.
    k->PonFilaActual(1);
    EXPECT_TRUE(k->AbreModelo());
    // A missing entry yields an empty map and then 0 or an empty text, so an editor that was never
    // called fails these checks instead of crashing the test.
    EXPECT_EQ(llamadas.value(QStringLiteral("Frm") + codigo).value(QStringLiteral("Emp")).toInt(), 31);
    EXPECT_EQ(llamadas.value(QStringLiteral("Frm") + codigo).value(QStringLiteral("Tri")).toInt(), 1);
    EXPECT_EQ(llamadas.value(QStringLiteral("Frm") + codigo).value(QStringLiteral("Clase")).toString(), QStringLiteral("T"));
    // Lock and deletion of that return.
    g.responde(ComunI::vbYes);
    // The question's answer is queued beforehand. The registered routine only records its
    // arguments, so the row is not really locked and can be used again below.
    k->Bloquea();
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunI.CambiaBloqueo")).value(QStringLiteral("Modelo")).toString(), codigo);
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunI.CambiaBloqueo")).value(QStringLiteral("Periodo")).toInt(), 1);
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunI.CambiaBloqueo")).value(QStringLiteral("Mensual")).toString(), QStringLiteral("T"));
    k->PonFilaActual(1);
    // No answer is queued here, and the list of messages at the end holds no deletion question.
    // The recorder deletes nothing, so the three rows remain for the state change.
    k->BorraFila();
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunMod.BorraModelo")).value(QStringLiteral("Modelo")).toString(), codigo);
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunMod.BorraModelo")).value(QStringLiteral("Mensual")).toString(), QStringLiteral("T"));
    // The state change on its table: the first quarter only, not January.
    k->PonFilaActual(1);
    g.responde(ComunI::vbYes);
    k->MarcaListado();
    Recordset rs;
    // Reads the table itself rather than the grid, to prove which rows were updated. Each entry
    // joins period, kind and state: "1MG" is January still generated, and "1TL" the first quarter
    // now listed.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list FROM %1 ORDER BY per, mensu").arg(tabla), {}, modelos);
    QStringList estados;
    for (; !rs.Eof(); rs.MoveNext())
        estados << rs.campo(QStringLiteral("per")).aTexto() + rs.campo(QStringLiteral("mensu")).aTexto()
                       + rs.campo(QStringLiteral("list")).aTexto();
    EXPECT_EQ(estados, (QStringList{QStringLiteral("1MG"), QStringLiteral("1TL"), QStringLiteral("2TG")}));
    EXPECT_EQ(k->TextoCelda(1, 11), QStringLiteral("Listado"));
    // Its checking window, its printing notice, and its generator through the driver.
    k->Boton(10)->trigger();
    EXPECT_EQ(llamadas.value(QStringLiteral("frmL") + codigo).value(QStringLiteral("Modelo")).toString(), codigo);
    k->Boton(5)->trigger();
    EXPECT_EQ(llamadas.value(QStringLiteral("ComunI.AvisoPresentacionWeb")).value(QStringLiteral("Modelo")).toString(),
              codigo);
    // Button 2 reaches the driver registered above. With no range chosen by the test, the request
    // must carry companies 1 to 9999.
    k->Boton(2)->trigger();
    ASSERT_EQ(generadas.size(), 1);
    EXPECT_EQ(generadas.first().desdeEmpresa, 1);
    EXPECT_EQ(generadas.first().hastaEmpresa, 9999);
    // Comparing the whole list also proves that no other message was shown: only the lock and the
    // state change asked something.
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("¿Desea bloquear el modelo seleccionado?"),
                                       QStringLiteral("¿ Está seguro de cambiar el estado del modelo %1 del Trimestre 1 a Listado ?").arg(codigo)}));
}

TEST_P(PrincipalRegistro, El390ConDevolucionYCompensacionLlevaElBotonDeSusImportes)
{
    // The stored rows are of 2020, so the edition must match before the window opens; it goes back
    // to 2021 at the end.
    Edition::establece(Edition(2020));
    const QString modelos = db->conn(QStringLiteral("modelos"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("DECLARANTE"));
    // Company 1 refunds and compensates; 40 more rows to scroll through.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif, ndir, list, c95, c96, c97, c98, t01) "
                                      "VALUES (2020, 'C', 1, 'B00000001', 1, 'G', 0, 1234.5, 50, 0, 'X')"), modelos);
    // Companies 2 to 41 make 41 rows with the first one, enough to overflow the grid. They carry
    // only c95, so none of them should get the button.
    for (int emp = 2; emp <= 41; ++emp)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod390 (ano, apli, emp, cif, ndir, list, c95, c96, c97, c98, t01) "
                                          "VALUES (2020, 'C', ?, 'B00000001', 1, 'G', 10, 0, 0, 0, '')"), {emp}, modelos);
    QVariantMap abierto;
    AccionesPrincipal::Registra(QStringLiteral("Frm390"), [&](const QVariantMap &p) {
        abierto = p;
        return QVariant();
    });
    Guion g;
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m390")));
    ASSERT_EQ(k->Filas(), 41);
    EXPECT_EQ(k->TextoCelda(0, 8), QStringLiteral("DEV/CON"));
    EXPECT_EQ(k->TextoCelda(0, 9), QStringLiteral("1.234,50"));
    EXPECT_TRUE(k->BotonEnCelda(0, 9));
    EXPECT_FALSE(k->BotonEnCelda(0, 8));
    EXPECT_FALSE(k->BotonEnCelda(1, 9));
    // On a row with the button the current column goes to it; on the others it stays.
    k->GMod->setCurrentIndex(k->GMod->modelo()->index(1, 1));
    EXPECT_EQ(k->GMod->currentIndex().column(), 1);
    k->GMod->setCurrentIndex(k->GMod->modelo()->index(0, 1));
    EXPECT_EQ(k->GMod->currentIndex().row(), 0);
    EXPECT_EQ(k->GMod->currentIndex().column(), 9);

    // Pressing the button shows the panel left of the column, at the row.
    k->GMod->scrollTo(k->GMod->modelo()->index(0, 9));
    VaciaEventos();
    const QRect celda = k->GMod->visualRect(k->GMod->modelo()->index(0, 9));
    // The button occupies the right end of the cell, so a point 4 pixels inside the right edge
    // hits it, while the later click 4 pixels inside the left edge misses it.
    QTest::mouseClick(k->GMod->viewport(), Qt::LeftButton, {}, QPoint(celda.right() - 4, celda.center().y()));
    ASSERT_TRUE(k->PicImporte->isVisible());
    QStringList textos;
    // The labels come from c96 and c97, 1,234.50 and 50.00. The amounts at zero, c95 and c98, must
    // not add lines, since the whole list is compared.
    for (QLabel *l : k->PicImporte->findChildren<QLabel *>())
        textos << l->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Devolución Mensual =  1.234,50"), QStringLiteral("A Compensar =  50,00")}));
    EXPECT_LE(k->PicImporte->geometry().right(), celda.left());
    EXPECT_EQ(k->PicImporte->geometry().top(), celda.top());
    VaciaEventos();
    // The engine goes into the image's name so that the run on one database does not overwrite the
    // capture of the other.
    const QString motor = GetParam() == Motor::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    EXPECT_TRUE(marco->grab().save(QDir::temp().filePath(QStringLiteral("kardo_principal_390_%1.png").arg(motor))));
    // A click elsewhere in the cell does not show it; scrolling hides it.
    k->PicImporte->hide();
    QTest::mouseClick(k->GMod->viewport(), Qt::LeftButton, {}, QPoint(celda.left() + 4, celda.center().y()));
    EXPECT_FALSE(k->PicImporte->isVisible());
    QTest::mouseClick(k->GMod->viewport(), Qt::LeftButton, {}, QPoint(celda.right() - 4, celda.center().y()));
    ASSERT_TRUE(k->PicImporte->isVisible());
    // Without this check a grid that fits entirely would clamp the new value, nothing would
    // scroll, and the panel's failure to hide would be misleading.
    ASSERT_GT(k->GMod->verticalScrollBar()->maximum(), 0);
    k->GMod->verticalScrollBar()->setValue(k->GMod->verticalScrollBar()->value() + 1);
    EXPECT_FALSE(k->PicImporte->isVisible());
    // The editor of a 390 takes the company only.
    k->PonFilaActual(0);
    k->AbreModelo();
    // Comparing the whole map proves that neither period nor kind is passed, unlike with the
    // made-up model's editor.
    EXPECT_EQ(abierto, (QVariantMap{{QStringLiteral("Emp"), 1}}));
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    Edition::establece(Edition(2021));
}

// Texts typed in the filter bar reach the statement as typed, next to the values
// bound to the model's statement: placeholders and names in them are text.
TEST_P(PrincipalRegistro, ElFiltroConInterrogacionesYDosPuntosJuntoALosValoresDeLaSentencia)
{
    const QString modelos = db->conn(QStringLiteral("modelos"));
    // The names hold a question mark and ":ano", which are placeholder forms in SQL, so a filter
    // text taken for a parameter would upset the values bound to the statement.
    direccion(QStringLiteral("B00000001"), QStringLiteral("¿QUIEN? S:A"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("OTRA :ano SL"));
    for (int emp : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (ano, apli, emp, per, mensu, cif, ndir, list, ingre) "
                                          "VALUES (2021, 'C', ?, 1, 'T', ?, 1, 'G', 5)"),
                           {emp, QStringLiteral("B0000000%1").arg(emp)}, modelos);
    Guion g;
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    ASSERT_EQ(k->Filas(), 2);
    // The first four texts are the beginning of one name, in another case, and leave one row. The
    // last two begin neither name, and both rows are expected to stay; ":ano" does so although the
    // second name contains it.
    const struct { const char *tecleado; int filas; const char *primera; } casos[] = {
        {"¿qu", 1, "¿QUIEN? S:A"}, {"¿quien? s:", 1, "¿QUIEN? S:A"}, {"otra :a", 1, "OTRA :ano SL"},
        {"otra :ano", 1, "OTRA :ano SL"}, {"?)", 2, "¿QUIEN? S:A"}, {":ano", 2, "¿QUIEN? S:A"},
    };
    for (const auto &c : casos) {
        QLineEdit *celda = k->GMod->celdaFiltro(1);
        celda->setFocus();
        celda->selectAll();
        // Selecting all and deleting empties what the previous case typed. The assertion that both
        // rows are back ensures that each case starts unfiltered.
        QTest::keyClick(celda, Qt::Key_Backspace);
        ASSERT_EQ(k->Filas(), 2);
        // The keys arrive one by one, so the filter also passes through partial texts such as a
        // lone "¿". The literals are UTF-8, and reading them as Latin-1 would turn that sign into
        // two characters.
        QTest::keyClicks(celda, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(k->Filas(), c.filas) << c.tecleado;
        EXPECT_EQ(k->TextoCelda(0, 1), QString::fromUtf8(c.primera)) << c.tecleado;
    }
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// What each model of the tree shows and offers, by the rules of the main window:
// annual models without period and amount, 130 with its co-owner, 390 with its
// modality, the per-party models with their count, 303 with its revision mark;
// printing for 111 and 115; consultation but for 349 and 111PV.
TEST_P(PrincipalRegistro, ColumnasBotonesYMenusDeCadaModelo)
{
    Edition::establece(Edition(2020));
    ModoDesarrollo::establece(true);
    const QStringList anuales{QStringLiteral("390"), QStringLiteral("347"), QStringLiteral("193"), QStringLiteral("190"),
                              QStringLiteral("180"), QStringLiteral("184")};
    // Compares whole words of the list, not substrings: "111" is not found in "349 111PV", so the
    // 111 keeps rules apart from those of the 111PV.
    auto en = [](const QString &m, const char *lista) { return QString::fromLatin1(lista).split(QLatin1Char(' ')).contains(m); };
    // Kept in sorted order, because the models visited are sorted before being compared with this
    // list at the end.
    const QStringList propios = QStringLiteral("111 111PV 115 123 130 131 180 184 190 193 202 303 347 349 390").split(QLatin1Char(' '));
    QStringList vistos;
    // Each application is set before its window opens, and its tree decides which models are
    // visited. A model need not appear under all three, since the final check is on their union.
    for (const char *apli : {"C", "O", "N"}) {
        e->kardo(QStringLiteral("Apli"), QString::fromLatin1(apli));
        Guion g;
        Frmkardo *k = abre();
        for (int i = 0; i < k->Tree->topLevelItemCount(); ++i)
            for (int j = 0; j < k->Tree->topLevelItem(i)->childCount(); ++j) {
                const QString m = k->Tree->topLevelItem(i)->child(j)->text(0);
                // A model module added beside the program's own follows rules of its own.
                if (!propios.contains(m))
                    continue;
                SCOPED_TRACE(m.toStdString());
                vistos << m;
                k->NodoClick(k->Tree->topLevelItem(i)->child(j));
                ASSERT_EQ(k->ModeloSel(), m);
                const bool anual = anuales.contains(m);
                // Everything starts hidden and the rules switch columns on, so 12 to 14 must stay
                // hidden for every model. For the 303 the result is 0, 1, 2, 5, 6, 7, 11 and 15;
                // for the 130 it is 0 to 5, 7 and 11.
                QList<bool> columnas(16, false);
                columnas[0] = columnas[1] = columnas[2] = columnas[7] = columnas[11] = true;
                columnas[3] = columnas[4] = m == QLatin1String("130");
                columnas[5] = !anual;
                columnas[6] = !anual && m != QLatin1String("349") && m != QLatin1String("130");
                columnas[8] = columnas[9] = m == QLatin1String("390");
                columnas[10] = en(m, "347 193 190 180");
                columnas[15] = m == QLatin1String("303");
                for (int c = 0; c < 16; ++c)
                    EXPECT_EQ(!k->GMod->isColumnHidden(c), columnas[c]) << c;
                EXPECT_EQ(k->Boton(5)->isEnabled(), en(m, "111 115"));
                EXPECT_EQ(k->Boton(8)->isEnabled(), !en(m, "349 111PV"));
                EXPECT_EQ(k->Boton(8)->text().trimmed(), m == QLatin1String("111PV") ? QStringLiteral("Cop.Elect") : QStringLiteral("Consulta"));
                for (int b : {2, 3, 7, 10, 11})
                    EXPECT_TRUE(k->Boton(b)->isEnabled()) << b;
                EXPECT_EQ(k->Menu(QStringLiteral("mnuLis"))->isVisible(), !anual || m == QLatin1String("347"));
                EXPECT_EQ(k->Menu(QStringLiteral("mnuRelModImp"))->isVisible(), !anual);
                EXPECT_EQ(k->Menu(QStringLiteral("MnuLrelEmp"))->isVisible(), !anual);
                EXPECT_EQ(k->Menu(QStringLiteral("mnuLisRelDec347"))->isVisible(), m == QLatin1String("347"));
                EXPECT_EQ(k->Menu(QStringLiteral("mnuRes202"))->isVisible(), m == QLatin1String("202"));
                EXPECT_EQ(k->Menu(QStringLiteral("mnuRes"))->isVisible(), en(m, "111 193 190 180 347"));
                EXPECT_EQ(k->Menu(QStringLiteral("mnucerti"))->isVisible(), en(m, "193 190 180"));
                // The field behind column 5 depends on the model's query. Case is ignored because
                // PostgreSQL folds unquoted names to lower case while SQLite keeps them as
                // written; compare() gives 0 when they are equal.
                EXPECT_EQ(k->GMod->modelo()->campo(5).compare(
                              en(m, "303 349 111 115 123") ? QStringLiteral("MiPer") : QStringLiteral("Per"), Qt::CaseInsensitive), 0);
            }
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        // The window is closed and its events drained before the next pass, so that abre() starts
        // again under the new application.
        Ventanas::Marcado(k)->close();
        VaciaEventos();
        CierraVentanas();
    }
    // The same model can be visited under several applications. Without duplicates, the comparison
    // proves that every model of the list was reached at least once.
    vistos.removeDuplicates();
    vistos.sort();
    EXPECT_EQ(vistos, propios);
    // The development mode and the edition are set through static calls and not by the fixture, so
    // they are put back here for the tests that follow.
    ModoDesarrollo::establece(false);
    Edition::establece(Edition(2021));
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalRegistro, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
