// The generation driver and the listing and file driver, with a model made up by
// the test: its dialogs answer as a person would, its generator walks the
// driver's company query and writes the incident file, its writer writes the
// result list and sets the states; the files are checked byte by byte against
// their layouts. On both engines.

#include "common/consulta_empresas.h"
#include "common/ejecuta_modelos.h"
#include "common/sql_catalogo.h"
#include "common/carpeta_presentacion.h"
#include "common/entorno_comun.h"
#include "common/ficheros_ejecucion.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/clsimpresos.h"
#include "models/comun/estado_declaracion.h"
#include "platform/rutas.h"
#include "common/documentos_prueba.h"
#include "ui/acciones_principal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>

namespace {

// The code whose registry entry the fixture replaces. The mod115 table, the emp_m115 and per1152t
// columns and the file names spell the number out on their own, so changing this constant alone
// would leave the tests looking at another model's data.
const QString kModelo = QStringLiteral("115");

// The fixture stands on both ends of the drivers. Dialogs registered with dialogo() leave their
// input in dado and count in mostrados; the made-up model leaves the request it receives in
// generacion or listado. A test compares the two ends to see what the driver did in between.
class Conduccion : public EntornoComun {
protected:
    // The order matters: the base environment comes first, and the real 115 is copied before
    // inventado() is called, because the made-up model takes its company flags from that copy.
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        VentanasComunes::Instala();
        // A copy by value, so it survives the registration that replaces the entry. The model has
        // to be in the registry already, since the result of the search is dereferenced at once.
        original_ = *RegistroModelos::Busca(kModelo);
        RegistroModelos::Registra(inventado());
        // The hook captures the fixture, so it must be taken away before the fixture is destroyed;
        // TearDown does that first.
        AccionesPrincipal::EstableceActualizaPrincipal([this] { ++recargas; });
    }
    // Undoes SetUp in reverse. The registry and the actions outlive a single test, and what was
    // put in them captures this fixture, so the real 115 goes back and the dialogs go out before
    // the base environment closes.
    void TearDown() override
    {
        AccionesPrincipal::EstableceActualizaPrincipal(nullptr);
        RegistroModelos::Registra(original_);
        // Some handlers under these names, such as those of Frmerror and FrmRuta111PV, capture
        // local variables of a test by reference. Those variables are gone by now, so a handler
        // left registered would write to dead memory when a later test opened the window.
        for (const char *n : {"Frmerror", "frmRLis349", "FrmRlis340", "FrmExp111PV", "FrmRuta111PV", "Prueba.Dialogo"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        // Run after the removals, not before, so that a common window whose name has just been
        // removed is not left without its action.
        VentanasComunes::Instala();
        EntornoComun::TearDown();
    }

    // A model of the test under the company flags of the 115: it generates the
    // returns of the query's companies and writes their files.
    ModeloFiscal inventado()
    {
        ModeloFiscal m = Modelos::Periodico(kModelo, QStringLiteral("Modelo de prueba"), QStringLiteral("Irpf"), 9,
                                            {QStringLiteral("C")});
        // With the real flags, the driver's company query picks companies by the same columns as
        // for the real 115, which is why empresa115() has to fill emp_m115 and per1152t.
        m.empresas = original_.empresas;
        // The two names also serve as text: when genera is null, the driver's message quotes the
        // generator's name, as the test without a generator checks.
        m.generador = QStringLiteral("GenPrueba.GeneraModelo");
        m.escritor = QStringLiteral("GenPrueba.GeneraFichero");
        // The request is kept before the generator runs, so a test sees it exactly as the driver
        // built it. The lambda holds this, so the entry is valid only while the fixture lives.
        m.genera = [this](const PeticionGeneracion &p) {
            generacion = p;
            return genera(p);
        };
        // The request comes by reference because the writer hands back the path through p.fichero.
        // The copy in listado is taken before escribe() runs, so it shows what the driver asked
        // for and not what the writer filled in.
        m.listaFichero = [this](PeticionListado &p) {
            listado = p;
            return escribe(p);
        };
        return m;
    }

    // Walks the companies the driver selected and stores a generated, unlocked return (G, N) for
    // each one that passes. A locked company, or company 12, gets an incident instead and the loop
    // goes on. With companies 1, 2 (locked) and 12, only company 1 ends up with a new return.
    bool genera(const PeticionGeneracion &p)
    {
        ComunI::IniciaIncidencias(kModelo, false);
        bool incidencias = false;
        Recordset rs;
        // The query text and its parameters come from the driver as a pair and must be used
        // together. The generator adds no filter of its own, so what recorridas holds is the
        // driver's selection.
        ModSQL::AbreRs(rs, p.consultaEmpresas, p.parametrosEmpresas, Mmain::Valores().ConnOrigen);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(rs.campo(QStringLiteral("Cod")).numero());
            // Noted before the lock is looked at, so the list shows the companies visited and not
            // the ones generated: 1, 2 and 12 in the range test, where 2 and 12 get no return.
            recorridas << emp;
            // The lock is asked for with the period and its kind together. Company 1 has its 2M
            // locked, and its 2T is still generated.
            if (ComunI::EstaBloqueado(emp, kModelo, p.periodo, p.mensu)) {
                ComunI::AnadeIncidencia(kModelo, emp);
                incidencias = true;
                continue;
            }
            // A fixed case of the test, with a text of two lines. It exercises the layout in which
            // the second line of an incident is indented under the first, without repeating the
            // company number.
            if (emp == 12) {
                ComunI::AnadeIncidencia(kModelo, emp, QStringLiteral("Falta la actividad principal\ny no se ha generado"));
                incidencias = true;
                continue;
            }
            declaracion(emp, p.periodo, p.mensu, QStringLiteral("G"), QStringLiteral("N"));
        }
        // The incident document is shown only when some company was left out. Incidents do not
        // make the run fail: the result is true either way.
        if (incidencias)
            ComunI::MuestraIncidencias(kModelo);
        return true;
    }

    // Writes one small file per stored return in the range and returns how many it went through.
    // The path of the last one stays in p.fichero. For companies 1 to 12 with returns of 1 and 12,
    // the result is 2 and the path is that of 2021_115_12.TXT.
    int escribe(PeticionListado &p)
    {
        // Without a usable presentation folder the writer stops before starting the result list,
        // so no return changes its state.
        if (!ComunI::CompruebaCarpetaPresentacion())
            return 0;
        ComunI::IniciaRelacion(kModelo);
        int escritos = 0;
        Recordset rs;
        // Both ends of the range are included, and the kind is compared as well as the period: a
        // run for 2T leaves the 2M of the same company alone. The order by company is what makes
        // the last path, and so the one handed back, the same on both engines.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM mod115 WHERE emp >= ? AND emp <= ? AND per = ? AND mensu = ? "
                                          "AND ano = 2021 ORDER BY emp"),
                       {qint64(p.desdeEmpresa), qint64(p.hastaEmpresa), p.periodo, p.mensu}, modelos());
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(rs.campo(QStringLiteral("emp")).numero());
            p.fichero = QDir(Mmain::Valores().RutaInter).filePath(QStringLiteral("2021_115_%1.TXT").arg(emp));
            // The file object lives for one turn of the loop, so its content is flushed and closed
            // before the next company and before the test reads it.
            QFile f(p.fichero);
            if (f.open(QIODevice::WriteOnly))
                f.write("<T1150>");
            ComunI::AnadeRelacion(p.fichero);
            // Moves the return from G to T and, as the range test reads back, locks it and stores
            // the ComDev choice: 2T GN becomes 2T TSC. None of the columns that change takes part
            // in the query being walked.
            ComunI::ActualizaEstadoModelo(emp, p.periodo, kModelo, QStringLiteral("T"), QString(),
                                          p.opciones.value(QStringLiteral("ComDev")).toString(), p.mensu);
            ++escritos;
        }
        // Called once, after the loop, because it opens the window over the finished list. The
        // third argument tells a single company from a range; for 1 to 12 it is false, and the
        // window offers no direct filing.
        ComunI::MuestraRelacion(kModelo, p.fichero, p.desdeEmpresa == p.hastaEmpresa, p.desdeEmpresa, QString(),
                                p.periodo);
        return escritos;
    }

    // Inserts the row straight into mod115, both to prepare a test and as the generator's own
    // result. The year is fixed at 2021, the one escribe() filters by, so a change of year has to
    // be made in both places.
    void declaracion(long emp, int per, const QString &mensu, const QString &list, const QString &bloqueo)
    {
        inserta(QStringLiteral("mod115"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), list},
                                           {QStringLiteral("bloqueo"), bloqueo}});
    }

    // A company of the accounting program that files the 115 quarterly (or monthly) in Q2.
    void empresa115(int emp, const QString &clase)
    {
        // The number is padded to eight digits, so company 12 gets B00000012 and each number used
        // gives a different identifier.
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')),
                QStringLiteral("EMPRESA %1").arg(emp), {{QStringLiteral("emp_m115"), QStringLiteral("S")}});
        // The company's own flag is not enough: the kind for the quarter comes from this row of
        // 2021. Company 3 has the flag too, but its M keeps it out of a quarterly run.
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("per1152t"), clase}});
    }

    // "per mensu list bloqueo comdev" of a company's returns, in period order.
    QStringList estados(long emp)
    {
        // Each row becomes one short text: 2M GS is period 2, monthly, generated, locked, with
        // comdev empty; 2T TSC is the second quarter, filed, locked, with C. Within a period M
        // sorts before T, so the expected lists put the month first.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list, bloqueo, comdev FROM mod115 WHERE emp = ? "
                                          "ORDER BY per, mensu"),
                       ModSQL::Parametros{qint64(emp)}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1%2 %3%4%5").arg(rs[QStringLiteral("per")].aTexto(), rs[QStringLiteral("mensu")].aTexto(),
                                                   rs[QStringLiteral("list")].aTexto(), rs[QStringLiteral("bloqueo")].aTexto(),
                                                   rs[QStringLiteral("comdev")].aTexto());
        return r;
    }

    // A dialog of the test under the name: it records what it was given and answers.
    void dialogo(const QString &nombre, const QVariantMap &respuesta)
    {
        // The answer is captured by value, so it outlives the caller's map. Registering a name
        // again puts the new answer in place of the old one, which the tests rely on when they
        // change an answer halfway through.
        AccionesPrincipal::Registra(nombre, [this, respuesta](const QVariantMap &p) {
            dado = p;
            ++mostrados;
            return QVariant(respuesta);
        });
    }

    // Goes through the registered action instead of calling the driver directly, so the conversion
    // of the map's values and the map handed back are tested too. The range is the whole one, 1 to
    // 9999.
    QVariantMap generaDesdePrincipal(const QString &modelo = kModelo, int periodo = 2)
    {
        return AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                                          {{QStringLiteral("DesdeEmp"), 1}, {QStringLiteral("HastaEmp"), 9999},
                                           {QStringLiteral("Periodo"), periodo}, {QStringLiteral("DesdeUnaEmpresa"), false},
                                           {QStringLiteral("Modelo"), modelo}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                                           {QStringLiteral("Mensual349"), QStringLiteral("T")}})
            .toMap();
    }

    // An empty Tag stands for an accepted dialog; Esc in it means the user left. Tests overwrite
    // single keys with insert(), and the dates stay those of the second quarter even when the
    // period is changed.
    static QVariantMap aceptadoTrimestre2(long desde, long hasta)
    {
        return {{QStringLiteral("Tag"), QString()},
                {QStringLiteral("DesdeEmpresa"), qint64(desde)},
                {QStringLiteral("HastaEmpresa"), qint64(hasta)},
                {QStringLiteral("Periodo"), 2},
                {QStringLiteral("Mensu"), QStringLiteral("T")},
                {QStringLiteral("DesdeFecha"), QDate(2021, 4, 1)},
                {QStringLiteral("HastaFecha"), QDate(2021, 6, 30)},
                {QStringLiteral("Complementaria"), false}};
    }

    ModeloFiscal original_;
    int recargas = 0;
    // Counts the openings of every dialog registered through dialogo(), whichever its name. It is
    // not reset between runs, so a test that needs the count of one run sets it to zero first.
    int mostrados = 0;
    // Holds only the input of the last dialog opened, so it has to be checked before the next run
    // overwrites it.
    QVariantMap dado;
    // Empty until the generator is really called, which tells a run that was stopped from a run
    // with default values. A test with several runs resets it, or an earlier request would pass
    // for the new one.
    std::optional<PeticionGeneracion> generacion;
    std::optional<PeticionListado> listado;
    QList<long> recorridas;
};

// Four companies cover the ways out of the generator: 1 is generated, 2 is locked, 3 is not
// selected by the query, and 12 has an incident of its own.
TEST_P(Conduccion, GeneracionDeUnRangoEscribeElFicheroDeIncidencias)
{
    empresa115(1, QStringLiteral("T"));
    empresa115(2, QStringLiteral("T"));
    empresa115(3, QStringLiteral("M"));      // monthly in the quarter: not in a quarterly run
    empresa115(12, QStringLiteral("T"));
    // Already filed and locked. The run must report the company and leave the row as it was, 2T
    // TS.
    declaracion(2, 2, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("S"));
    // A locked month 2 of company 1 does not stop its second quarter.
    declaracion(1, 2, QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("S"));
    dialogo(QStringLiteral("FrmRgen303"), aceptadoTrimestre2(0, 0));
    GuionConDocumentos g;

    const QVariantMap r = generaDesdePrincipal();

    // The whole range reaches the dialog as it is, 1 to 9999, and stays so in the
    // caller's variables.
    EXPECT_EQ(dado.value(QStringLiteral("EmpIni")).toInt(), 1);
    EXPECT_EQ(dado.value(QStringLiteral("EmpFin")).toInt(), 9999);
    EXPECT_EQ(r.value(QStringLiteral("DesdeEmp")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("HastaEmp")).toInt(), 9999);
    // The kind in force sets the limits of the period box. For quarters the highest period is 4,
    // in one digit; for months, as the editor's run shows, it is 12, in two.
    EXPECT_FALSE(dado.value(QStringLiteral("Mensual")).toBool());
    EXPECT_EQ(dado.value(QStringLiteral("LimiteSuperior")).toInt(), 4);
    EXPECT_EQ(dado.value(QStringLiteral("Longitud")).toInt(), 1);
    // The generator gets every company for the dialog's 0 to 0.
    ASSERT_TRUE(generacion);
    EXPECT_EQ(generacion->desdeEmpresa, 1);
    EXPECT_EQ(generacion->hastaEmpresa, 9999);
    EXPECT_EQ(generacion->periodo, 2);
    EXPECT_EQ(generacion->mensu, QStringLiteral("T"));
    EXPECT_EQ(generacion->hastaFecha, QDate(2021, 6, 30));
    EXPECT_FALSE(generacion->desdeUnaEmpresa);
    EXPECT_EQ(recorridas, (QList<long>{1, 2, 12}));
    // The 2M row is the one stored before the run, still locked; the 2T row is the one the
    // generator added.
    EXPECT_EQ(estados(1), (QStringList{QStringLiteral("2M GS"), QStringLiteral("2T GN")}));
    EXPECT_EQ(estados(2), QStringList{QStringLiteral("2T TS")});
    // One reload for the whole run, not one per company, and the incidents do not prevent it.
    EXPECT_EQ(recargas, 1);

    // The rule is 13 spaces, 37 dashes and 25 spaces, trailing blanks included, because the
    // comparison is byte by byte. The accented letter of the title is the single Latin-1 byte D3;
    // the N after it is not a hexadecimal digit, so the escape ends there.
    const QByteArray linea = QByteArray(13, ' ') + QByteArray(37, '-') + QByteArray(25, ' ') + "\r\n";
    const QByteArray esperado = linea + "             GENERACI\xD3N DEL MODELO 115" + QByteArray(25, ' ') + "\r\n" + linea
                              + "\r\n"
                                "Empresa     Incidencias\r\n"
                                "-------     -------------------------------------------------------\r\n"
                                "\r\n"
                                "     2       La empresa esta bloqueada no se ha generado el modelo\r\n"
                                "\r\n"
                                "    12       Falta la actividad principal\r\n"
                                "             y no se ha generado\r\n";
    // The program names its file by a Windows path; the mapping gives the place where it really
    // lies during the test. The same mapped path must be the one opened.
    const QString ruta = Rutas::Mapea(QStringLiteral("C:\\qvintow\\Gen115.txt"));
    EXPECT_EQ(BytesDe(ruta), esperado);
    EXPECT_EQ(g.abiertos, QStringList{ruta});
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Conduccion, FicheroDeUnRangoEscribeLaRelacionYMarcaLasDeclaraciones)
{
    const QString carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    // The writer builds its paths from this value, so it has to be the real folder of the test,
    // while the ini entry keeps the Windows form.
    Mmain::Valores().RutaInter = carpeta;
    declaracion(1, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("N"));
    declaracion(1, 2, QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("N"));
    declaracion(12, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("N"));
    // Outside the range the dialog chooses but inside the 1 to 9999 of the caller, so it shows
    // which of the two ranges the writer receives.
    declaracion(40, 2, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("N"));
    // The answer differs from the call on purpose: the caller passes period 1 and companies up to
    // 9999, and the run must use, and hand back, period 2 and company 12.
    QVariantMap aceptado = aceptadoTrimestre2(1, 12);
    aceptado.insert(QStringLiteral("ComDev"), QStringLiteral("C"));
    aceptado.insert(QStringLiteral("Complementaria"), QStringLiteral("N"));
    dialogo(QStringLiteral("FrmRlis303"), aceptado);
    QVariantMap ventana;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &p) {
        ventana = p;
        return QVariant();
    });
    Guion g;

    // The list carries the time of writing to the second. Taking the time before and after lets
    // the test accept either side of a change of second; only a run that crossed two changes could
    // match neither.
    const QDateTime antes = QDateTime::currentDateTime();
    const QVariantMap r = AccionesPrincipal::Ejecuta(
                              QStringLiteral("ComunI.ListaModelos"),
                              {{QStringLiteral("DesdeEmp"), 1}, {QStringLiteral("HastaEmp"), 9999}, {QStringLiteral("Periodo"), 1},
                               {QStringLiteral("DesdeUnaEmpresa"), false}, {QStringLiteral("Modelo"), kModelo},
                               {QStringLiteral("Fichero"), true}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                               {QStringLiteral("Salida"), QString()}, {QStringLiteral("Borrador"), false}})
                              .toMap();
    const QDateTime despues = QDateTime::currentDateTime();

    EXPECT_EQ(dado.value(QStringLiteral("EmpIni")).toInt(), 1);
    EXPECT_EQ(dado.value(QStringLiteral("EmpFin")).toInt(), 9999);
    EXPECT_TRUE(dado.value(QStringLiteral("Inter")).toBool());
    EXPECT_EQ(dado.value(QStringLiteral("Mensu")).toString(), QStringLiteral("T"));
    ASSERT_TRUE(listado);
    EXPECT_EQ(listado->modo, QStringLiteral("I"));
    EXPECT_EQ(listado->opciones.value(QStringLiteral("ComDev")).toString(), QStringLiteral("C"));
    const QString f1 = QDir(carpeta).filePath(QStringLiteral("2021_115_1.TXT"));
    const QString f12 = QDir(carpeta).filePath(QStringLiteral("2021_115_12.TXT"));
    // The writer's result, the range and period chosen and the file written come back.
    EXPECT_EQ(r.value(QStringLiteral("Resultado")).toInt(), 2);
    EXPECT_EQ(r.value(QStringLiteral("DesdeEmp")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("HastaEmp")).toInt(), 12);
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 2);
    EXPECT_EQ(r.value(QStringLiteral("Salida")).toString(), f12);
    EXPECT_EQ(recargas, 1);

    // Builds the whole expected file for a given moment. The title is in Latin-1 and the paths are
    // added as UTF-8, which give the same bytes for a path in plain ASCII.
    const auto relacion = [&](const QDateTime &t) {
        return QByteArray("RELACI\xD3N DE FICHEROS GENERADOS PARA ENVIAR POR INTERNET MODELO 115\r\n \r\nFecha : ")
             + MomentoDe(t) + "\r\n \r\n" + f1.toUtf8() + "\r\n" + f12.toUtf8() + "\r\n";
    };
    const QByteArray escrita = BytesDe(ComunI::FicheroRelacion());
    EXPECT_TRUE(escrita == relacion(antes) || escrita == relacion(despues)) << escrita.toStdString();
    // The quarter's returns are filed, locked and marked to compensate; the month and
    // the company out of the range are not.
    EXPECT_EQ(estados(1), (QStringList{QStringLiteral("2M GN"), QStringLiteral("2T TSC")}));
    EXPECT_EQ(estados(12), QStringList{QStringLiteral("2T TSC")});
    EXPECT_EQ(estados(40), QStringList{QStringLiteral("2T GN")});
    // The result window: the list, the file, the model, filing mode; no direct
    // filing for a range of companies.
    EXPECT_EQ(ventana.value(QStringLiteral("Fic")).toString(), ComunI::FicheroRelacion());
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), f12);
    EXPECT_EQ(ventana.value(QStringLiteral("IrAEAT")).toString(), kModelo);
    EXPECT_TRUE(ventana.value(QStringLiteral("ZezovUzirevu")).toBool());
    EXPECT_FALSE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    // For a range the key must be absent altogether, not just empty.
    EXPECT_FALSE(ventana.contains(QStringLiteral("Empresa")));
    EXPECT_EQ(ventana.value(QStringLiteral("lbllis")).toString(), QStringLiteral("Relación por Internet"));
    EXPECT_EQ(ventana.value(QStringLiteral("Caption")).toString(),
              QStringLiteral("Relación de Modelos 115 para enviar por Internet"));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// Leaving a dialog runs nothing and reloads nothing; an editor's run reloads the main
// window only in one-company mode; a model without its generator says so.
TEST_P(Conduccion, DialogoAbandonadoEditorYGeneradorSinInstalar)
{
    Guion g;
    // The generation dialog answers Esc and the listing one ESC further down; both spellings have
    // to count as leaving.
    dialogo(QStringLiteral("FrmRgen303"), {{QStringLiteral("Tag"), QStringLiteral("Esc")}});
    generaDesdePrincipal();
    // The listing driver takes these by reference and writes the user's choice into them. After an
    // abandoned dialog they must still hold 1 and 999.
    long desde = 1, hasta = 999;
    int periodo = 2;
    QString mensu = QStringLiteral("T"), fichero;
    dialogo(QStringLiteral("FrmRlis303"), {{QStringLiteral("Tag"), QStringLiteral("ESC")}});
    EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, false, kModelo, true, mensu, fichero, false), 0);
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(hasta, 999);
    EXPECT_FALSE(generacion);
    EXPECT_FALSE(listado);
    EXPECT_EQ(recargas, 0);

    // From an editor: the range is the editor's company.
    dialogo(QStringLiteral("FrmRgen303"), aceptadoTrimestre2(25, 25));
    desde = hasta = 25;
    // The kind handed in, M, shapes the dialog, which opens with 12 periods of two digits. The
    // kind of the run is the one the dialog answers.
    ComunI::GeneraModelos(desde, hasta, 2, true, kModelo, QStringLiteral("M"), QStringLiteral("T"));
    EXPECT_EQ(dado.value(QStringLiteral("EmpIni")).toInt(), 25);
    EXPECT_TRUE(dado.value(QStringLiteral("DesdeEmp")).toBool());
    EXPECT_TRUE(dado.value(QStringLiteral("Mensual")).toBool());
    EXPECT_EQ(dado.value(QStringLiteral("LimiteSuperior")).toInt(), 12);
    EXPECT_EQ(dado.value(QStringLiteral("Longitud")).toInt(), 2);
    ASSERT_TRUE(generacion);
    EXPECT_EQ(generacion->desdeEmpresa, 25);
    EXPECT_TRUE(generacion->desdeUnaEmpresa);
    EXPECT_EQ(recargas, 0);
    // A flag of the global object that the drivers read. The same call as above now reloads the
    // window, so the flag alone makes the difference; it is put back to false afterwards because
    // the object is shared.
    Mmain::ImpresosGlobal().CargarSoloEmpresa = true;
    ComunI::GeneraModelos(desde, hasta, 2, true, kModelo, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(recargas, 1);
    Mmain::ImpresosGlobal().CargarSoloEmpresa = false;

    // A range other than the whole one goes as it is.
    desde = 1;
    hasta = 500;
    ComunI::GeneraModelos(desde, hasta, 2, false, kModelo, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(dado.value(QStringLiteral("EmpFin")).toInt(), 500);

    ModeloFiscal sinGenerador = inventado();
    sinGenerador.genera = nullptr;
    RegistroModelos::Registra(sinGenerador);
    g.limpia();
    generaDesdePrincipal();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción pendiente de instalar: GenPrueba.GeneraModelo")});
    // The three are the one-company run, the run for 1 to 500 and this last one: a missing
    // generator gives its message but does not stop the reload.
    EXPECT_EQ(recargas, 3);
}

// A model whose flag of its own the accounting companies lack: the run says which
// column is missing before any dialog, with no SQL-error window, and runs nothing;
// the 303 of the same companies still runs.
TEST_P(Conduccion, SinLaMarcaDelModeloEnLasEmpresasNoSeGeneraYLoDice)
{
    ModeloFiscal m = inventado();
    // Only the copy of the model changes, not the table, so the driver looks for a column that
    // empconta has not got.
    m.empresas.contabilidad.marca = QStringLiteral("emp_mnuevo");
    RegistroModelos::Registra(m);
    dialogo(QStringLiteral("FrmRgen303"), aceptadoTrimestre2(1, 1));
    Guion g;
    long desde = 1, hasta = 1;
    ComunI::GeneraModelos(desde, hasta, 2, false, kModelo, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(mostrados, 0);
    EXPECT_FALSE(generacion);
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().contains(QStringLiteral("empconta.emp_mnuevo"))) << g.textos().first().toStdString();
    EXPECT_TRUE(g.textos().first().contains(QStringLiteral("el modelo %1 queda fuera").arg(kModelo)));
    EXPECT_EQ(g.errores(), 0);
    // An empty answer means that no column is missing. The check is made per model, so the 303 is
    // not affected by the altered 115.
    EXPECT_TRUE(ComunMod::MarcaQueFalta(QStringLiteral("303")).isEmpty());
}

// A server without the sibling programs' company tables: no flag column is said to be
// missing; the run says the missing table in the program's words, with no SQL-error
// window, and generates nothing.
TEST_P(Conduccion, SinLaTablaDeEmpresasSeDiceLaTablaYNoUnaColumna)
{
    for (const char *t : {"empconta", "ejerconta"})
        ModSQL::EjecutaSql(QStringLiteral("DROP TABLE ") + QLatin1String(t), db->conn(QStringLiteral("zavoruzadi")));
    // The catalogue remembers the columns it has seen. Without this the check could answer from
    // the tables as they were before being dropped.
    SqlCatalogo::OlvidaColumnas();
    dialogo(QStringLiteral("FrmRgen303"), aceptadoTrimestre2(1, 1));
    Guion g;
    long desde = 1, hasta = 1;
    ComunI::GeneraModelos(desde, hasta, 2, false, kModelo, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_TRUE(ComunMod::MarcaQueFalta(kModelo).isEmpty()) << ComunMod::MarcaQueFalta(kModelo).toStdString();
    EXPECT_FALSE(g.contiene(QStringLiteral("la columna"))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra la tabla zavoruzadi.empconta en la base de datos.")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(recorridas.isEmpty());
    EXPECT_EQ(estados(1), QStringList());
    // Forgets again at the end, so that what was learned without the tables does not reach a later
    // test that has them.
    SqlCatalogo::OlvidaColumnas();
}

// The dialogs of the other models: frmRGen with its options and no period kind; the
// annual 349 of the one-company mode; a model with no generation dialog generates nothing.
TEST_P(Conduccion, DialogosDeOtrosModelosY349Anual)
{
    Guion g;
    ModeloFiscal anual = inventado();
    anual.dialogoGeneracion = QStringLiteral("frmRGen");
    RegistroModelos::Registra(anual);
    QVariantMap aceptado = aceptadoTrimestre2(0, 0);
    aceptado.insert(QStringLiteral("CoeficienteGastos"), true);
    aceptado.insert(QStringLiteral("Arrendamientos"), false);
    dialogo(QStringLiteral("frmRGen"), aceptado);
    generaDesdePrincipal();
    EXPECT_FALSE(dado.value(QStringLiteral("Certificado")).toBool());
    EXPECT_EQ(dado.value(QStringLiteral("Periodo")).toInt(), 2);
    ASSERT_TRUE(generacion);
    // The dialog's answer does carry a T, but this dialog has no kind of period, so the request
    // must go out with the kind empty.
    EXPECT_TRUE(generacion->mensu.isEmpty());
    EXPECT_TRUE(generacion->opciones.value(QStringLiteral("CoeficienteGastos")).toBool());

    // Filed annually too: in one-company mode with the handed-over period 13 it opens as annual.
    const ModeloFiscal guardado349 = *RegistroModelos::Busca(QStringLiteral("349"));
    ModeloFiscal m349 = inventado();
    // Built from the made-up 115, so its generator is the recording one; the code and the periods
    // are what make the driver treat it as a 349.
    m349.codigo = QStringLiteral("349");
    m349.periodos = Periodos::Mensual | Periodos::Trimestral | Periodos::Anual;
    RegistroModelos::Registra(m349);
    ClsImpresos &h = Mmain::ImpresosGlobal();
    h.CargarSoloEmpresa = true;
    h.Periodo = QStringLiteral("13");
    QVariantMap anual349 = aceptadoTrimestre2(7, 7);
    anual349.insert(QStringLiteral("Mensu"), QStringLiteral("A"));
    anual349.insert(QStringLiteral("Periodo"), 0);
    dialogo(QStringLiteral("FrmRgen303"), anual349);
    // Emptied so that the check below proves this run and not the one before.
    generacion.reset();
    long desde = 7, hasta = 7;
    ComunI::GeneraModelos(desde, hasta, 13, true, QStringLiteral("349"), QStringLiteral("T"), QStringLiteral("A"));
    // Restored straight after the run and before the checks: ASSERT_TRUE leaves the test when it
    // fails, and TearDown puts back only the 115.
    RegistroModelos::Registra(guardado349);
    h.CargarSoloEmpresa = false;
    h.Periodo.clear();
    EXPECT_TRUE(dado.value(QStringLiteral("Anual")).toBool());
    EXPECT_FALSE(dado.value(QStringLiteral("Mensual")).toBool());
    EXPECT_EQ(dado.value(QStringLiteral("LimiteSuperior")).toInt(), 1);
    ASSERT_TRUE(generacion);
    EXPECT_EQ(generacion->mensu, QStringLiteral("A"));
    EXPECT_EQ(generacion->periodo, 0);
    EXPECT_EQ(generacion->desdeEmpresa, 7);

    // No generation dialog of its own: frmRGen, and nothing generated.
    ModeloFiscal libros = inventado();
    // The generator is still set here. It is the empty dialog name that keeps it from running,
    // even though frmRGen is shown once and accepted.
    libros.dialogoGeneracion.clear();
    RegistroModelos::Registra(libros);
    generacion.reset();
    mostrados = 0;
    dialogo(QStringLiteral("frmRGen"), aceptadoTrimestre2(0, 0));
    generaDesdePrincipal();
    EXPECT_EQ(mostrados, 1);
    EXPECT_FALSE(generacion);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// The listing dialogs of 340, 349 and the Basque 111, and the print modules.
TEST_P(Conduccion, ListadosDeCadaDialogoYModulosDeImpresion)
{
    Guion g;
    QDir().mkpath(QDir(e->raiz()).filePath(QStringLiteral("pdf")));
    // Only the parent folder is created. The drivers take the missing last part to mean that the
    // print modules are not installed.
    Mmain::Valores().RutaPdf = QDir(e->raiz()).filePath(QStringLiteral("pdf/a21/"));   // missing
    ModeloFiscal m = inventado();
    m.listadoConModulos = true;
    // Sets a path and returns 0, to show that the path comes back to the caller even when the
    // result says that nothing was written.
    m.listaFichero = [this](PeticionListado &p) {
        listado = p;
        p.fichero = QStringLiteral("escrito.txt");
        return 0;   // a writer that failed
    };
    RegistroModelos::Registra(m);
    dialogo(QStringLiteral("FrmRlis303"), aceptadoTrimestre2(3, 3));
    long desde = 3, hasta = 3;
    int periodo = 2;
    QString mensu = QStringLiteral("T"), fichero;
    // A paper listing without the print modules stops; the AEAT file goes on.
    EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, false, mensu, fichero, false), 0);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Los ficheros auxiliares de impresión no existen\r\nConsulte con su proveedor")});
    EXPECT_FALSE(listado);
    EXPECT_EQ(recargas, 0);
    EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false), 0);
    ASSERT_TRUE(listado);
    EXPECT_EQ(fichero, QStringLiteral("escrito.txt"));
    // A writer that failed still reloads the main window.
    EXPECT_EQ(recargas, 1);

    // 349: its own dialog; an annual file is period 0, without complementary or receipt.
    m.listadoConModulos = false;
    m.dialogoListado = QStringLiteral("frmRLis349");
    RegistroModelos::Registra(m);
    QVariantMap a349 = aceptadoTrimestre2(3, 3);
    a349.insert(QStringLiteral("Mensu"), QStringLiteral("A"));
    a349.insert(QStringLiteral("Periodo"), 4);
    dialogo(QStringLiteral("frmRLis349"), a349);
    ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false);
    EXPECT_EQ(dado.value(QStringLiteral("MiPer")).toInt(), 2);
    // The dialog answered period 4 with kind A. The writer receives 0, the only period of an
    // annual return, while the caller gets back the 4 as it was answered.
    EXPECT_EQ(listado->periodo, 0);
    EXPECT_EQ(listado->mensu, QStringLiteral("A"));
    EXPECT_EQ(listado->opciones.value(QStringLiteral("Complementaria")).toString(), QString());
    EXPECT_EQ(periodo, 4);
    EXPECT_EQ(mensu, QStringLiteral("A"));

    // 340: always monthly.
    m.dialogoListado = QStringLiteral("FrmRlis340");
    RegistroModelos::Registra(m);
    // The answer says T on purpose: the request must still reach the writer as M.
    dialogo(QStringLiteral("FrmRlis340"), aceptadoTrimestre2(3, 3));
    ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false);
    EXPECT_EQ(listado->mensu, QStringLiteral("M"));

    // The Basque 111: the folder of the council's program turned into this year's.
    m.dialogoListado = QStringLiteral("FrmExp111PV");
    RegistroModelos::Registra(m);
    dialogo(QStringLiteral("FrmExp111PV"), aceptadoTrimestre2(3, 3));
    // A folder of the year before. The driver replaces the last part with the working year, 2020
    // with 2021, and passes the result on in the request's options.
    e->iniFamilia(QStringLiteral("Ruta111PV"), QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2020"));
    ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false);
    EXPECT_EQ(listado->opciones.value(QStringLiteral("CarpetaPrograma111PV")).toString(),
              QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2021"));
    // Not set, no default folder, and the window leaves it unset: nothing runs.
    e->iniFamilia(QStringLiteral("Ruta111PV"), QString());
    int ventanaRuta = 0;
    AccionesPrincipal::Registra(QStringLiteral("FrmRuta111PV"), [&](const QVariantMap &) {
        ++ventanaRuta;
        return QVariant();
    });
    listado.reset();
    mostrados = 0;
    // The earlier listings of this test have already reloaded the window, so the check is against
    // the count at this point and not against zero.
    const int antes = recargas;
    EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false), 0);
    EXPECT_EQ(ventanaRuta, 1);
    EXPECT_EQ(mostrados, 0);
    EXPECT_FALSE(listado);
    EXPECT_EQ(recargas, antes);
    // The default folder when it exists.
    QDir().mkpath(Rutas::Mapea(QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2021")));
    // The ini entry is still empty, but the default folder now exists, so the driver uses it
    // without asking and ventanaRuta stays at 1.
    ComunI::ListaModelos(desde, hasta, periodo, true, kModelo, true, mensu, fichero, false);
    ASSERT_TRUE(listado);
    EXPECT_EQ(listado->opciones.value(QStringLiteral("CarpetaPrograma111PV")).toString(),
              QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2021"));
    EXPECT_EQ(ventanaRuta, 1);

    // A model nobody registered needs the print modules.
    g.limpia();
    dialogo(QStringLiteral("FrmRlis"), aceptadoTrimestre2(3, 3));
    // With no entry in the registry the print modules are required even for an AEAT file, unlike
    // the 115 above, whose file went on without them. RutaPdf still points to the missing folder.
    EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, true, QStringLiteral("999"), true, mensu, fichero, false), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("Los ficheros auxiliares de impresión no existen")));
}

// A period the model has not got in its kind, whatever the dialog handed back, runs
// nothing: no question, no deletion, no generator or writer; one plain message.
TEST_P(Conduccion, UnPeriodoQueElModeloNoTieneNoEjecutaNada)
{
    empresa115(1, QStringLiteral("M"));
    // The witness row: if a rejected run deleted or rewrote anything for company 1, the check at
    // the end would not find it as 1M GN.
    declaracion(1, 1, QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("N"));
    // One rejected answer. The flag fichero chooses between the listing driver and the generation
    // driver, and an empty mensu is for models whose dialog gives no kind of period.
    struct Caso {
        const char *modelo, *dialogo;
        int periodo;
        const char *mensu;
        bool fichero;
        const char *mensaje;
    };
    const char *mes13 = "El mes 13 no existe: indique un mes del 1 al 12.";
    const char *trimestre5 = "El trimestre 5 no existe: indique un trimestre del 1 al 4.";
    const char *pago4 = "El periodo 4 no existe: indique un periodo del 1 al 3.";
    // Each kind has its own limits: months 1 to 12, quarters 1 to 4, three payments for the 202,
    // and only 0 for an annual return. The rows step just outside them, such as month 13 and month
    // 0, on both drivers.
    const Caso casos[] = {
        {"115", "FrmRgen303", 13, "M", false, mes13},
        {"115", "FrmRgen303", 5, "T", false, trimestre5},
        {"115", "FrmRgen303", 0, "M", false, "El mes 0 no existe: indique un mes del 1 al 12."},
        {"115", "FrmRlis303", 13, "M", true, mes13},
        {"115", "FrmRlis303", 5, "T", true, trimestre5},
        {"349", "FrmRgen303", 2, "A", false, "La declaración anual es del periodo 0: el periodo 2 no existe."},
        {"349", "frmRLis349", 5, "T", true, trimestre5},
        {"303", "FrmRgen303", 13, "M", false, mes13},
        {"303", "FrmRgen303", 5, "T", false, trimestre5},
        {"303", "FrmRlis303", 13, "M", true, mes13},
        {"202", "frmRGen", 4, "", false, pago4},
        {"202", "FrmRlis", 4, "", true, pago4},
        {"130", "frmRGen", 5, "", false, trimestre5},
        {"130", "FrmRlis303", 13, "M", true, mes13},
        {"340", "FrmRlis340", 13, "M", true, mes13},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.dialogo + " " + std::to_string(c.periodo) + c.mensu);
        generacion.reset();
        listado.reset();
        mostrados = 0;
        QVariantMap respuesta = aceptadoTrimestre2(1, 1);
        respuesta.insert(QStringLiteral("Periodo"), c.periodo);
        respuesta.insert(QStringLiteral("Mensu"), QString::fromLatin1(c.mensu));
        dialogo(QString::fromLatin1(c.dialogo), respuesta);
        // A new one for each row, so the texts checked below belong to that row alone.
        Guion g;
        long desde = 1, hasta = 1;
        // The caller's own period is valid, so the rejection can only come from what the dialog
        // answers.
        int periodo = 1;
        QString mensu = QStringLiteral("T"), fichero;
        if (c.fichero)
            EXPECT_EQ(ComunI::ListaModelos(desde, hasta, periodo, false, QString::fromLatin1(c.modelo), true, mensu,
                                           fichero, false),
                      0);
        else
            ComunI::GeneraModelos(desde, hasta, 1, false, QString::fromLatin1(c.modelo), QStringLiteral("T"),
                                  QStringLiteral("T"));
        // The dialog does open: the period is checked on its answer, not before.
        EXPECT_EQ(mostrados, 1);
        // Exactly one message is allowed, so a question or a second warning would fail too. The
        // text is read as UTF-8 because some messages have accents.
        EXPECT_EQ(g.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(generacion);
        EXPECT_FALSE(listado);
        EXPECT_TRUE(fichero.isEmpty());
        // Takes away this row's answer and installs the common windows again, so that the next row
        // does not find a dialog replaced by an earlier one.
        AccionesPrincipal::Quita(QString::fromLatin1(c.dialogo));
        VentanasComunes::Instala();
    }
    EXPECT_EQ(estados(1), QStringList{QStringLiteral("1M GN")});
}

// Every AEAT-file run over the whole range (the dialog's 1 to 9999) with no return stored
// says that it found nothing to write, never a silent close (the 349's result list says
// it in its own words).
TEST_P(Conduccion, CadaFicheroSinNadaQueEscribirLoDice)
{
    // The real 115 goes back in place of the made-up one, because here it is the real writers that
    // must say they found nothing.
    RegistroModelos::Registra(original_);
    const QString carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    Mmain::Valores().RutaInter = carpeta;
    QDir().mkpath(QDir(e->raiz()).filePath(QStringLiteral("pdf")));
    // Unlike in the listing test, this folder exists, so the message about the print modules has
    // no reason to appear among the expected texts.
    Mmain::Valores().RutaPdf = QDir(e->raiz()).filePath(QStringLiteral("pdf"));
    int ventanas = 0;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &) {
        ++ventanas;
        return QVariant();
    });
    // The periodic returns' words name the period looked at (the second).
    const struct {
        // The last field is put right after the model number, so it brings its own leading space:
        // 115 gives "modelo 115 del trimestre 2 grabado". It is empty for the 340 and the annual
        // models, whose message names no period.
        const char *modelo, *dialogo, *mensu, *periodo;
    } casos[] = {
        {"111", "FrmRlis303", "T", " del trimestre 2"}, {"115", "FrmRlis303", "T", " del trimestre 2"},
        {"123", "FrmRlis303", "T", " del trimestre 2"}, {"130", "FrmRlis303", "T", " del trimestre 2"},
        {"131", "FrmRlis303", "T", " del trimestre 2"}, {"303", "FrmRlis303", "T", " del trimestre 2"},
        {"202", "FrmRlis", "", " del período 2P"},      {"340", "FrmRlis340", "M", ""},
        {"180", "FrmRlis", "", ""},     {"184", "FrmRlis", "", ""},     {"190", "FrmRlis", "", ""},
        {"193", "FrmRlis", "", ""},     {"347", "FrmRlis", "", ""},     {"390", "FrmRlis", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        QVariantMap respuesta = aceptadoTrimestre2(1, 9999);
        respuesta.insert(QStringLiteral("Mensu"), QString::fromLatin1(c.mensu));
        respuesta.insert(QStringLiteral("Complementaria"), QStringLiteral("N"));
        dialogo(QString::fromLatin1(c.dialogo), respuesta);
        Guion g;
        ventanas = 0;
        long desde = 1, hasta = 9999;
        int periodo = 2;
        QString mensu = QString::fromLatin1(c.mensu), fichero;
        ComunI::ListaModelos(desde, hasta, periodo, false, QString::fromLatin1(c.modelo), true, mensu, fichero, false);
        // Nothing found means no path handed back and no result window; the only sign to the user
        // is the message checked below.
        EXPECT_TRUE(fichero.isEmpty());
        EXPECT_EQ(ventanas, 0);
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo %1%2 grabado para las empresas de la 1 a la "
                                                         "9999.\r\nNo se ha generado ningún fichero.")
                                              .arg(QLatin1String(c.modelo), QString::fromUtf8(c.periodo))});
        AccionesPrincipal::Quita(QString::fromLatin1(c.dialogo));
        VentanasComunes::Instala();
    }
}

// Every test of the fixture runs once for each engine that motores() returns, with NombreMotor
// giving the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Motores, Conduccion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
