// The run of the 303 AEAT file over a company range, on both engines: which
// returns are written, the refusals and their messages and error file, the
// marked companies, the permissions, the state and lock of exactly the return
// written, the history, the relation and its window; and a run over the sample
// companies. The common services the run calls are stand-ins that follow what
// the run expects of them (output file name, declarant block, relation).

#include "common/ficheros_ejecucion.h"
#include "data/conexion.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/m303/ejecucion_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/m303/entorno_fichero303.h"
#include "registry/modelo.h"
#include "registry/registro.h"
#include "platform/texto_ansi.h"
#include "bridge/muestra.h"
#include "support/guion.h"
#include "support/en_servidor_propio.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Gen303::Declarante303;
using Gen303::Servicios303;

class EjecucionFichero303 : public EntornoFichero303 {
protected:
    void SetUp() override
    {
        EntornoFichero303::SetUp();
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        instala();
    }
    void TearDown() override
    {
        Gen303::EstableceServicios(Gen303::ServiciosComunes());
        EntornoFichero303::TearDown();
    }

    // The common services reading the companies of a batch at once, the filing folder
    // this test's own, no result list.
    void serviciosComunesSinRelacion()
    {
        Servicios303 s = Gen303::ServiciosComunes();
        s.compruebaCarpeta = [this] { return QDir().mkpath(carpeta); };
        s.iniciaRelacion = [] {};
        s.muestraRelacion = [](const QString &, bool, long, const QString &, int) {};
        Gen303::EstableceServicios(s);
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        Mmain::Valores().RutaInter = carpeta;
    }

    // A 2T return (1000 at 21 %, 210 to pay) for every accounting company of the
    // sample; the companies by their NIF as page 01 holds it (9 characters).
    QMap<QString, int> declaracionesDeLasEmpresas()
    {
        QMap<QString, int> empresaDeNif;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cod, emp_cif FROM empconta WHERE apli = 'C' ORDER BY emp_cod"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
        ModSQL::Transaccion t(QStringList{Mmain::Valores().ConnModelos});
        for (; !rs.Eof(); rs.MoveNext()) {
            const int emp = int(rs.campo(0).numero());
            empresaDeNif.insert(rs.campo(1).aTexto().rightJustified(9), emp);
            fila303(emp, 2, QStringLiteral("T"),
                    {{QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("cif"), rs.campo(1).aTexto()},
                     {QStringLiteral("CBIva21"), 1000.0}, {QStringLiteral("CCIva21"), 210.0}, {QStringLiteral("c21"), 210.0},
                     {QStringLiteral("C64"), 210.0}, {QStringLiteral("c46"), 210.0}, {QStringLiteral("ingre"), 210.0}});
        }
        t.confirma();
        return empresaDeNif;
    }
    // Each file written, read as Latin-1, under the company of the NIF on its page 01
    // (0: a NIF of no company).
    QMultiMap<int, QString> ficherosPorEmpresa(const QMap<QString, int> &empresaDeNif)
    {
        QMultiMap<int, QString> textos;
        for (const QString &nombreFichero : ficheros()) {
            QFile f(QDir(carpeta).filePath(nombreFichero));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombreFichero.toStdString();
            const QString t = QString::fromLatin1(f.readAll());
            textos.insert(empresaDeNif.value(t.mid(17 + 311 + 13, 9), 0), t);
        }
        return textos;
    }

    // Stand-ins of the common services.
    void instala()
    {
        Servicios303 s;
        s.compruebaCarpeta = [this] {
            if (!carpetaDisponible)
                return false;
            QDir().mkpath(carpeta);
            return true;
        };
        s.empresasMarcadas = [this](long &desde, long &hasta, QList<long> &l) {
            if (marcadas.isEmpty())
                return false;
            l = marcadas;
            desde = l.first();
            hasta = l.last();
            return true;
        };
        s.nombreEmpresa = [](long emp) { return QStringLiteral("EMPRESA %1").arg(emp); };
        s.declarante = [this](long emp, int) {
            Declarante303 d;
            d.encontrado = !sinDeclarante.contains(emp);
            const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
            d.bloque = nif + QStringLiteral("EMPRESA %1").arg(emp).leftJustified(80);
            d.nombre = QStringLiteral("EMPRESA %1").arg(emp);
            return d;
        };
        // The name as the output-file routine gives it for one company's file.
        s.nombreFichero = [this](int periodo, const QString &, long emp, long, const QString &mensu) {
            const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
            return QDir(carpeta).filePath(QStringLiteral("2021_303_%1_%2_%3EMPRESA_%4.TXT")
                                              .arg(Gen303::CodigoPeriodo(periodo, mensu), Mmain::Valores().Apli, nif)
                                              .arg(emp));
        };
        s.iniciaRelacion = [this] { relacion = QStringList{QStringLiteral("RELACIÓN")}; };
        s.anadeRelacion = [this](const QString &l) { relacion << l; };
        s.historial = [this](long emp, int per, const QString &modo, const QString &fichero) {
            if (antesDeGuardar)
                antesDeGuardar();
            if (modo == QLatin1String("I"))
                relacion << fichero;
            ClsHistMod h;
            h.Modelo = QStringLiteral("303");
            h.Emp = emp;
            h.Per = per;
            h.Accion = modo == QLatin1String("L") ? QStringLiteral("IMP") : QStringLiteral("TEL");
            h.Anadir();
            if (trasHistorial)
                trasHistorial(emp, true);
        };
        if (porLotes)
            s.historiales = [this](const QList<Gen303::FicheroEscrito303> &l, const QString &modo) {
                if (antesDeGuardar)
                    antesDeGuardar();
                QList<ClsHistMod> filas;
                for (const Gen303::FicheroEscrito303 &w : l) {
                    ClsHistMod h;
                    h.Modelo = QStringLiteral("303");
                    h.Emp = w.emp;
                    h.Per = w.per;
                    h.Accion = modo == QLatin1String("L") ? QStringLiteral("IMP") : QStringLiteral("TEL");
                    filas << h;
                }
                ClsHistMod::AnadirVarios(filas, false);
                for (const Gen303::FicheroEscrito303 &w : l)
                    if (trasHistorial)
                        trasHistorial(w.emp, false);
            };
        s.muestraRelacion = [this](const QString &f, bool directo, long emp, const QString &nif, int per) {
            ventana << QStringLiteral("%1|%2|%3|%4|%5").arg(QFileInfo(f).fileName()).arg(directo).arg(emp).arg(nif).arg(per);
        };
        Gen303::EstableceServicios(s);
    }

    // A quarterly return of the accounting program that can be written.
    void devolucion(int emp, int per = 2, const QString &mensu = QStringLiteral("T"), QVariantMap extra = {})
    {
        if (!extra.contains(QStringLiteral("tributacion")))
            extra.insert(QStringLiteral("tributacion"), QStringLiteral("2"));
        fila303(emp, per, mensu, extra);
    }
    bool ejecuta(long desde, long hasta, int periodo = 2, const QString &mensu = QStringLiteral("T"),
                 const QString &modo = QStringLiteral("I"), const QString &negativo = QStringLiteral("C"))
    {
        ultimaEmpresa = desde;
        return Gen303::GeneraFichero303(ultimaEmpresa, hasta, periodo, QStringLiteral("N"), QString(), modo, QDate(),
                                        QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("I"), negativo, mensu,
                                        ultimoFichero, false, false);
    }
    QStringList ficheros() const
    {
        return QDir(carpeta).entryList(QDir::Files, QDir::Name);
    }
    QString estado(int emp, int per, const QString &mensu = QStringLiteral("T"))
    {
        return columna303(emp, per, mensu, QStringLiteral("list")).aTexto() + QLatin1Char('/')
             + columna303(emp, per, mensu, QStringLiteral("bloqueo")).aTexto();
    }

    QString carpeta;
    // After the history of a company: whether an SQL error would show its window.
    std::function<void(long, bool)> trasHistorial;
    // Before the history rows of a return or a group are written (the files written).
    std::function<void()> antesDeGuardar;
    // The history rows of a group of files in one call.
    bool porLotes = false;
    bool carpetaDisponible = true;
    QList<long> marcadas;
    QList<long> sinDeclarante;
    QStringList relacion;
    QStringList ventana;
    long ultimaEmpresa = 0;
    QString ultimoFichero;
};

// A statement the data layer would split, run as one on the connection.
void ejecutaCrudo(const QString &conn, const QString &sql)
{
    QSqlDatabase db = Conexiones::abre(conn);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

QString nombre(int emp, const char *per = "2T")
{
    return QStringLiteral("2021_303_%1_C_B%2EMPRESA_%3.TXT").arg(QLatin1String(per)).arg(emp, 8, 10, QLatin1Char('0')).arg(emp);
}

// Three companies, the middle one quarterly without the regime answer: two files,
// the middle one listed in the error file (code right-aligned in six positions),
// no message; each written return "T" and locked, with its history row; the
// monthly return of the same number untouched.
TEST_P(EjecucionFichero303, RangoConUnaEmpresaSinRegimen)
{
    Guion g;
    devolucion(3);
    devolucion(12, 2, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("0")}});
    devolucion(25, 2, QStringLiteral("T"), {{QStringLiteral("ingre"), -40}});
    devolucion(3, 2, QStringLiteral("M"));
    ASSERT_TRUE(ejecuta(1, 99));
    EXPECT_EQ(ficheros(), (QStringList{nombre(3), nombre(25)}));
    EXPECT_EQ(estado(3, 2), QStringLiteral("T/S"));
    EXPECT_EQ(estado(25, 2), QStringLiteral("T/S"));
    EXPECT_EQ(estado(12, 2), QStringLiteral("G/"));
    EXPECT_EQ(estado(3, 2, QStringLiteral("M")), QStringLiteral("G/"));
    EXPECT_EQ(columna303(25, 2, QStringLiteral("T"), QStringLiteral("comdev")).aTexto(), QStringLiteral("C"));
    EXPECT_EQ(historia(), (QStringList{QStringLiteral("TEL2"), QStringLiteral("TEL2")}));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(ultimaEmpresa, 25);
    EXPECT_EQ(QFileInfo(ultimoFichero).fileName(), nombre(25));
    EXPECT_EQ(relacion, (QStringList{QStringLiteral("RELACIÓN"), QDir(carpeta).filePath(nombre(3)),
                                     QDir(carpeta).filePath(nombre(25))}));
    EXPECT_EQ(ventana, QStringList{nombre(25) + QStringLiteral("|0|1|B00000025|2")});
    const QString crlf = QStringLiteral("\r\n");
    bool ok = false;
    EXPECT_EQ(TextoAnsi::LeeArchivo(Gen303::FicheroErrorTributacion(), &ok),
              QStringLiteral("No se puede generar el fichero de presentación telemetica") + crlf
                  + QStringLiteral("Modelo sin datos. Debe seleccionar el regimen de tributación desde la pestaña "
                                   "\"Información adicional / Resultado\"")
                  + crlf
                  + QStringLiteral("Eligiendo una respuesta para la pregunta ¿Tributa exclusivamente en el regimen simplificado?")
                  + crlf + crlf + QStringLiteral("Codigo      Nombre") + crlf + QStringLiteral("-------     ")
                  + QString(55, QLatin1Char('-')) + crlf + QStringLiteral("    12      EMPRESA 12") + crlf + crlf);
    // The file of company 25: a refund type "C" for its negative result, no line end.
    QFile f(QDir(carpeta).filePath(nombre(25)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 2889);
    EXPECT_TRUE(bytes.startsWith("<T303020212T0000><AUX>"));
    EXPECT_TRUE(bytes.endsWith("</T303020212T0000>"));
    EXPECT_EQ(bytes.mid(17 + 311 + 12, 1), QByteArray("C"));
    EXPECT_EQ(bytes.mid(17 + 311 + 13, 9), QByteArray("B00000025"));
}

// One company alone without the regime answer: the three-line message, no file, true.
TEST_P(EjecucionFichero303, UnaEmpresaSinRegimen)
{
    Guion g;
    devolucion(7, 2, QStringLiteral("T"), {{QStringLiteral("tributacion"), QString()}});
    EXPECT_TRUE(ejecuta(7, 7));
    EXPECT_TRUE(ficheros().isEmpty());
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se puede generar el fichero de presentación telemetica\r\n")));
    EXPECT_FALSE(QFile::exists(Gen303::FicheroErrorTributacion()));
    EXPECT_TRUE(ventana.isEmpty());
    EXPECT_EQ(estado(7, 2), QStringLiteral("G/"));
}

// The range 0 to 0 takes the companies marked; none marked: false, and said.
TEST_P(EjecucionFichero303, EmpresasMarcadas)
{
    Guion g;
    for (int emp : {5, 7, 9})
        devolucion(emp);
    EXPECT_FALSE(ejecuta(0, 0));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo 303 del trimestre 2 grabado para las empresas "
                                                     "marcadas.\r\nNo se ha generado ningún fichero.")});
    marcadas = {5, 9};
    EXPECT_TRUE(ejecuta(0, 0));
    EXPECT_EQ(ficheros(), (QStringList{nombre(5), nombre(9)}));
    EXPECT_EQ(estado(7, 2), QStringLiteral("G/"));
    // A run of marked companies offers no direct filing.
    EXPECT_EQ(ventana, QStringList{nombre(9) + QStringLiteral("|0|0|B00000009|2")});
}

// A company the user may not use is not selected.
TEST_P(EjecucionFichero303, EmpresaSinPermiso)
{
    Guion g;
    devolucion(4);
    devolucion(6);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, deneg) VALUES ('006', '007', 'C', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    Mmain::Valores().CodUsu = QStringLiteral("007");
    EXPECT_TRUE(ejecuta(1, 10));
    EXPECT_EQ(ficheros(), QStringList{nombre(4)});
    EXPECT_EQ(estado(6, 2), QStringLiteral("G/"));
}

// One company in mode "I": the relation holds its file and the result window
// offers its direct filing with the company, its NIF and the period. A return
// already written and locked is written again, with another history row.
TEST_P(EjecucionFichero303, UnaEmpresaYaPresentadaSeEscribeDeNuevo)
{
    Guion g;
    devolucion(8, 2, QStringLiteral("T"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("bloqueo"), QStringLiteral("S")},
                                           {QStringLiteral("ingre"), 0.004}});
    ASSERT_TRUE(ejecuta(8, 8));
    ASSERT_TRUE(ejecuta(8, 8));
    EXPECT_EQ(ficheros(), QStringList{nombre(8)});
    EXPECT_EQ(historia(), (QStringList{QStringLiteral("TEL2"), QStringLiteral("TEL2")}));
    EXPECT_EQ(ventana.last(), nombre(8) + QStringLiteral("|1|8|B00000008|2"));
    EXPECT_EQ(relacion.last(), QDir(carpeta).filePath(nombre(8)));
    // 0.004 is zero cents: declaration type "N".
    QFile f(QDir(carpeta).filePath(nombre(8)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().mid(17 + 311 + 12, 1), QByteArray("N"));
    EXPECT_EQ(estado(8, 2), QStringLiteral("T/S"));
}

// A paper listing marks the return listed ("L") with today's presentation date,
// locked, with an "IMP" history row and no file in the relation.
TEST_P(EjecucionFichero303, ListadoEnPapelMarcaL)
{
    Guion g;
    devolucion(9);
    ASSERT_TRUE(ejecuta(9, 9, 2, QStringLiteral("T"), QStringLiteral("L")));
    EXPECT_EQ(estado(9, 2), QStringLiteral("L/S"));
    EXPECT_EQ(QvaRCom::NuloAFecha(columna303(9, 2, QStringLiteral("T"), QStringLiteral("fecpres"))), QDate::currentDate());
    EXPECT_EQ(historia(), QStringList{QStringLiteral("IMP2")});
    EXPECT_EQ(relacion, QStringList{QStringLiteral("RELACIÓN")});
}

// A monthly run of month 12 takes the monthly returns only, without page 02, and
// without page 04 for a company that files the 390.
TEST_P(EjecucionFichero303, MensualDelMes12)
{
    empieza(QStringLiteral("O"));
    Guion g;
    devolucion(11, 12, QStringLiteral("M"), {{QStringLiteral("tributacion"), QString()}});
    devolucion(12, 4, QStringLiteral("T"));
    linea303(11, 12, QStringLiteral("A"), 1, {{QStringLiteral("AgCod"), QStringLiteral("1")}}, QStringLiteral("M"));
    ASSERT_TRUE(ejecuta(1, 99, 12, QStringLiteral("M")));
    const QStringList f = ficheros();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f.first(), QStringLiteral("2021_303_12_O_B00000011EMPRESA_11.TXT"));
    QFile fi(QDir(carpeta).filePath(f.first()));
    ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
    const QByteArray t = fi.readAll();
    EXPECT_FALSE(t.contains("<T30302000>"));
    EXPECT_FALSE(t.contains("<T30304000>"));
    EXPECT_EQ(estado(11, 12, QStringLiteral("M")), QStringLiteral("T/S"));
    EXPECT_EQ(estado(12, 4), QStringLiteral("G/"));
}

// The activity kind of the simplified-regime lines of 453, 691.9 and 722: "1" or
// "2" passes; "0" or an empty text stops the company with the message; no kind
// (Null) passes.
TEST_P(EjecucionFichero303, ActividadSinIdentificar)
{
    empieza(QStringLiteral("O"));
    const struct {
        int emp;
        QVariant eact;
        bool escribe;
    } casos[] = {{31, QStringLiteral("1"), true}, {32, QStringLiteral("0"), false}, {33, QStringLiteral(""), false},
                 {34, QVariant(QMetaType(QMetaType::QString)), true}};
    for (const auto &c : casos) {
        Guion g;
        devolucion(c.emp);
        linea303(c.emp, 2, QStringLiteral("B"), 3, {{QStringLiteral("Epi"), QStringLiteral("691.9")}, {QStringLiteral("Eact"), c.eact}});
        // A line of month 2 is not one of the quarter.
        linea303(c.emp, 2, QStringLiteral("B"), 1, {{QStringLiteral("Epi"), QStringLiteral("722")}, {QStringLiteral("Eact"), QStringLiteral("0")}},
                 QStringLiteral("M"));
        ASSERT_TRUE(ejecuta(c.emp, c.emp));
        EXPECT_EQ(QFile::exists(QDir(carpeta).filePath(QStringLiteral("2021_303_2T_O_B%1EMPRESA_%2.TXT").arg(c.emp, 8, 10, QLatin1Char('0')).arg(c.emp))),
                  c.escribe) << c.emp;
        EXPECT_EQ(g.textos(), c.escribe ? QStringList()
                                        : QStringList{QStringLiteral("Debe identificar la actividad 691.9 de actividades no agricolas correctamente")})
            << c.emp;
        Cls303 r = carga(c.emp, 2, QStringLiteral("T"));
        EXPECT_EQ(Gen303::CompruebaActividades(r), c.escribe ? -1 : 3) << c.emp;
    }
}

// What stops a run or a company, and what is said.
TEST_P(EjecucionFichero303, FallosDeLaEjecucion)
{
    {   // The filing folder not available.
        Guion g;
        carpetaDisponible = false;
        devolucion(1);
        EXPECT_FALSE(ejecuta(1, 1));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se ha generado el fichero")});
        carpetaDisponible = true;
    }
    {   // Nothing stored in the range: true, no relation, and said.
        Guion g;
        EXPECT_TRUE(ejecuta(50, 60));
        EXPECT_TRUE(relacion.isEmpty());
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo 303 del trimestre 2 grabado para las empresas "
                                                         "de la 50 a la 60.\r\nNo se ha generado ningún fichero.")});
    }
    {   // A month: its number as the period's code has it.
        Guion g;
        EXPECT_TRUE(ejecuta(50, 60, 1, QStringLiteral("M")));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo 303 del mes 01 grabado para las empresas "
                                                         "de la 50 a la 60.\r\nNo se ha generado ningún fichero.")});
    }
    {   // An amount that does not fit its field, a company without declarant data:
        // neither is written nor marked, and the run says so.
        Guion g;
        devolucion(2, 2, QStringLiteral("T"), {{QStringLiteral("c01"), 1e16}});
        devolucion(3);
        sinDeclarante = {3};
        EXPECT_TRUE(ejecuta(2, 3));
        EXPECT_TRUE(ficheros().isEmpty());
        EXPECT_EQ(estado(2, 2), QStringLiteral("G/"));
        EXPECT_EQ(estado(3, 2), QStringLiteral("G/"));
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().first().contains(QStringLiteral("Empresa 2: no se ha generado el fichero.")));
        EXPECT_TRUE(g.textos().first().contains(QStringLiteral("Empresa 3: no se ha generado el fichero. No se encuentran los datos del declarante.")));
        EXPECT_EQ(relacion.size(), 3);
        EXPECT_TRUE(historia().isEmpty());
    }
    {   // A service not installed.
        Guion g;
        Servicios303 s = Gen303::Servicios();
        s.nombreFichero = {};
        Gen303::EstableceServicios(s);
        EXPECT_FALSE(ejecuta(1, 1));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción pendiente de instalar: ComunMod.NombreFicheroPresentacion")});
    }
}

// A negative amount in a box the design writes without sign (box 04, "Num"):
// that return is not written nor marked, never its absolute value; the relation
// names the company, the model, the box and the amount. The other company is
// written.
TEST_P(EjecucionFichero303, ImporteNegativoEnCasillaSinSigno)
{
    devolucion(4, 2, QStringLiteral("T"), {{QStringLiteral("CBIva10"), -12.345}});
    devolucion(5);
    EXPECT_TRUE(ejecuta(4, 5));
    EXPECT_EQ(ficheros(), QStringList{nombre(5)});
    EXPECT_EQ(estado(4, 2), QStringLiteral("G/"));
    const QString linea = QStringLiteral("Empresa 4: no se ha generado el fichero. Modelo 303. Casilla [04] CBIva10 + "
                                         "CBIva10Cc: importe negativo -12,35 en un campo sin signo.");
    EXPECT_TRUE(relacion.contains(linea)) << relacion.join(QLatin1Char('\n')).toStdString();
}

// A write that fails in the middle of a run: a statement of one company's (after
// its history row) undoes that company's writes only and takes its file away; a
// commit that fails (a deferred key, checked at the end) leaves none of its group
// marked nor its files, each company said. The others are kept.
TEST_P(EjecucionFichero303, UnFalloAlGuardarDeshaceSoloLoSuyo)
{
    enum class Fallo { Historia, Marca, Confirmacion };
    struct Caso {
        const char *nombre;
        Fallo fallo;
        QStringList ficheros;
        QStringList estados;      // companies 1, 2, 3
        int historias;
        QList<int> fallidas;
        int erroresSql;
    };
    const QList<Caso> casos{
        {"una sentencia de la empresa 2", Fallo::Historia, {nombre(1), nombre(3)}, {"T/S", "G/", "T/S"}, 2, {2}, 1},
        {"la marca de la empresa 2", Fallo::Marca, {nombre(1), nombre(3)}, {"T/S", "G/", "T/S"}, 2, {2}, 1},
        {"la confirmación del grupo", Fallo::Confirmacion, {}, {"G/", "G/", "G/"}, 0, {1, 2, 3}, 0},
    };
    const bool sqlite = GetParam() == Motor::SQLite;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE padre (id INTEGER PRIMARY KEY)"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE hijo (id INTEGER REFERENCES padre (id) DEFERRABLE INITIALLY DEFERRED)"),
                       modelos());
    if (sqlite)
        ModSQL::EjecutaSql(QStringLiteral("PRAGMA foreign_keys = ON"), modelos());
    else
        ModSQL::EjecutaSql(QStringLiteral("CREATE FUNCTION marca_falla() RETURNS trigger LANGUAGE plpgsql AS "
                                          "'BEGIN IF NEW.emp = 2 THEN RAISE EXCEPTION ''marca''; END IF; RETURN NEW; END'"),
                           modelos());
    // The history of a group in one call and file by file.
    for (const bool lotes : {true, false})
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (lotes ? " (por lotes)" : " (una a una)"));
            porLotes = lotes;
            instala();
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), modelos());
            for (const QString &f : ficheros())
                QFile::remove(QDir(carpeta).filePath(f));
            for (int emp : {1, 2, 3})
                devolucion(emp);
            if (c.fallo == Fallo::Marca)
                ejecutaCrudo(modelos(), sqlite ? QStringLiteral("CREATE TRIGGER marca_falla BEFORE UPDATE ON mod303 WHEN NEW.emp = 2 "
                                                           "BEGIN SELECT RAISE(ABORT, 'marca'); END")
                                          : QStringLiteral("CREATE TRIGGER marca_falla BEFORE UPDATE ON mod303 FOR EACH ROW "
                                                           "EXECUTE FUNCTION marca_falla()"));
            trasHistorial = [&c](long emp, bool ventana) {
                if (emp != 2)
                    return;
                if (c.fallo == Fallo::Confirmacion)
                    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO hijo VALUES (99)"), Mmain::Valores().ConnModelos, ventana);
                else if (c.fallo == Fallo::Historia)
                    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO noexiste VALUES (1)"), Mmain::Valores().ConnModelos, ventana);
            };
            ventana.clear();
            Guion g;
            EXPECT_TRUE(ejecuta(1, 3));
            if (c.fallo == Fallo::Marca)
                ModSQL::EjecutaSql(sqlite ? QStringLiteral("DROP TRIGGER marca_falla")
                                          : QStringLiteral("DROP TRIGGER marca_falla ON mod303"),
                                   modelos());
            EXPECT_EQ(ficheros(), c.ficheros);
            EXPECT_EQ((QStringList{estado(1, 2), estado(2, 2), estado(3, 2)}), c.estados);
            EXPECT_EQ(historia().size(), c.historias);
            EXPECT_EQ(g.errores(), c.erroresSql);
            QStringList dichas;
            for (const QString &l : std::as_const(relacion))
                if (l.contains(QStringLiteral(": no se ha generado el fichero. No se ha podido guardar el estado de la declaración: ")))
                    dichas << l.section(QLatin1Char(':'), 0, 0);
            QStringList esperadas;
            for (int emp : c.fallidas)
                esperadas << QStringLiteral("Empresa %1").arg(emp);
            EXPECT_EQ(dichas, esperadas);
            if (c.ficheros.isEmpty()) {
                // Nothing written: the failures are said in a message, no result window.
                EXPECT_TRUE(ventana.isEmpty());
                ASSERT_EQ(g.textos().size(), 1);
                EXPECT_EQ(g.textos().first().count(QStringLiteral("no se ha generado el fichero")), c.fallidas.size());
            } else {
                EXPECT_EQ(ventana, QStringList{nombre(3) + QStringLiteral("|0|1|B00000003|2")});
                EXPECT_EQ(QFileInfo(ultimoFichero).fileName(), nombre(3));
            }
        }
    trasHistorial = {};
    porLotes = false;
}

// The driver's request through the model's descriptor: the dialog's options by
// their control names. The editor's draft flag writes and files the return as
// "Internet" does, so its result window shows.
TEST_P(EjecucionFichero303, PeticionDelDriver)
{
    Guion g;
    devolucion(14, 2, QStringLiteral("T"), {{QStringLiteral("ingre"), 25}});
    PeticionListado p;
    p.desdeEmpresa = 14;
    p.hastaEmpresa = 14;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.borrador = true;
    p.opciones = {{QStringLiteral("txtNJust"), QStringLiteral("3030000000001")}, {QStringLiteral("Cmbdomic"), QStringLiteral("U")},
                  {QStringLiteral("txtComDev"), QStringLiteral("D")}, {QStringLiteral("Chkefec"), QStringLiteral("N")}};
    EXPECT_EQ(RegistroModelos::ListaFichero(QStringLiteral("303"), p), 1);
    EXPECT_EQ(QFileInfo(p.fichero).fileName(), nombre(14));
    EXPECT_EQ(ventana, QStringList{nombre(14) + QStringLiteral("|1|14|B00000014|2")});
    EXPECT_EQ(columna303(14, 2, QStringLiteral("T"), QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_EQ(t.mid(17 + 311 + 12, 1), QByteArray("U"));
    const int p03 = t.indexOf("<T30303000>");
    EXPECT_EQ(t.mid(p03 + 407, 14), QByteArray("X3030000000001"));
    EXPECT_EQ(columna303(14, 2, QStringLiteral("T"), QStringLiteral("comdev")).aTexto(), QStringLiteral("D"));
}

// The driver hands the dialog's values under its own names, as the main window's
// "Internet" does: the declaration type, the earlier receipt and the settlement mark
// reach the file and the return.
TEST_P(EjecucionFichero303, PeticionDelDriverConLosNombresDelConductor)
{
    Guion g;
    devolucion(16, 2, QStringLiteral("T"), {{QStringLiteral("ingre"), 25}});
    PeticionListado p;
    p.desdeEmpresa = 16;
    p.hastaEmpresa = 16;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Justificante"), QStringLiteral("3030000000002")}, {QStringLiteral("Domiciliacion"), QStringLiteral("U")},
                  {QStringLiteral("ComDev"), QStringLiteral("D")}, {QStringLiteral("Efectivo"), QStringLiteral("N")},
                  {QStringLiteral("Copia"), QStringLiteral("N")}, {QStringLiteral("Complementaria"), QStringLiteral("N")}};
    EXPECT_EQ(RegistroModelos::ListaFichero(QStringLiteral("303"), p), 1);
    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_EQ(t.mid(17 + 311 + 12, 1), QByteArray("U"));
    const int p03 = t.indexOf("<T30303000>");
    EXPECT_EQ(t.mid(p03 + 407, 14), QByteArray("X3030000000002"));
    EXPECT_EQ(columna303(16, 2, QStringLiteral("T"), QStringLiteral("comdev")).aTexto(), QStringLiteral("D"));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// The 2020 edition through the driver: positions 840 and 841 of page 01 are
// reserved in the design, blank whatever the run dialog's two first-quarter checks.
TEST_P(EjecucionFichero303, PeticionDelDriverEn2020ConLasDeclaracionesDelPrimerTrimestre)
{
    Edition::establece(Edition(2020));
    Guion g;
    const struct {
        int per;
        bool renuncia, dias;
        QByteArray esperado;
    } casos[] = {
        {1, true, true, "  "}, {1, false, true, "  "}, {1, true, false, "  "}, {2, true, true, "  "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.per);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
        fila303(15, c.per, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("2")}, {QStringLiteral("ingre"), 25}},
                2020);
        PeticionListado p;
        p.desdeEmpresa = 15;
        p.hastaEmpresa = 15;
        p.periodo = c.per;
        p.mensu = QStringLiteral("T");
        p.modo = QStringLiteral("I");
        p.borrador = true;
        p.opciones = {{QStringLiteral("Cmbdomic"), QStringLiteral("I")}, {QStringLiteral("txtComDev"), QStringLiteral("C")},
                      {QStringLiteral("Chkefec"), QStringLiteral("N")}, {QStringLiteral("ChkRenuncia"), c.renuncia},
                      {QStringLiteral("ChkDias"), c.dias}};
        ASSERT_EQ(RegistroModelos::ListaFichero(QStringLiteral("303"), p), 1);
        QFile f(p.fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray t = f.readAll();
        ASSERT_TRUE(t.startsWith(QByteArray("<T30302020") + QByteArray::number(c.per) + "T0000>"));
        const int p01 = t.indexOf("<T30301000>");
        ASSERT_EQ(t.indexOf("</T30301000>"), p01 + 1430);
        EXPECT_EQ(t.mid(p01 + 839, 2), c.esperado);
        EXPECT_EQ(columna303(15, c.per, QStringLiteral("T"), QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    }
    Edition::establece(Edition(2021));
}

// The sample companies of the accounting program with a stored second quarter,
// through the common routines (declarant, file names, relation, history; the
// filing-folder check, the start of the relation and its window stand in): one
// file per company named by the output-file routine, its declarant block, the
// relation with every file, and the grid then shows every return written and locked.
TEST_P(EjecucionFichero303, MuestraDeEmpresas)
{
    OpcionesMuestra o;
    o.empresas = 4;
    o.anyo = 2021;
    o.diarios = false;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    // The program's common services, but for the result window.
    Servicios303 s = Gen303::ServiciosComunes();
    s.muestraRelacion = [this](const QString &f, bool directo, long emp, const QString &, int) {
        ventana << QStringLiteral("%1|%2|%3").arg(QFileInfo(f).fileName()).arg(directo).arg(emp);
    };
    Gen303::EstableceServicios(s);
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    Mmain::Valores().RutaInter = carpeta;

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cod, emp_cif, dir_ape1, dir_ape2, dir_nom FROM empconta INNER JOIN dircon "
                                      "ON dir_nif = emp_cif AND dir_ndir = ndir WHERE apli = 'C' ORDER BY emp_cod"),
                   {}, db->conn(QStringLiteral("zavoruzadi")));
    QMap<long, QString> nombres, bloques;
    for (; !rs.Eof(); rs.MoveNext()) {
        const long emp = long(rs.campo(QStringLiteral("emp_cod")).numero());
        const QString nif = rs.campo(QStringLiteral("emp_cif")).aTexto();
        QStringList partes;
        for (const char *c : {"dir_ape1", "dir_ape2", "dir_nom"}) {
            const QString t = QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(c))).trimmed();
            if (!t.isEmpty())
                partes << t;
        }
        const QString nombre = partes.join(QLatin1Char(' '));
        // The file name: year, model, period, application, the NIF (9) and the name cut to 34;
        // points and commas out, the characters a name cannot hold and blanks as "_".
        QString n = QStringLiteral("2021_303_2T_C_") + (nif.rightJustified(9) + nombre).left(34);
        n.remove(QLatin1Char('.'));
        n.remove(QLatin1Char(','));
        for (QChar c : QStringLiteral("?¿><*\"'\\/: "))
            n.replace(c, QLatin1Char('_'));
        nombres.insert(emp, n + QStringLiteral(".TXT"));
        // An entity: its first name field alone, upper case, in 80.
        bloques.insert(emp, nif.rightJustified(9) + QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_ape1"))).trimmed().toUpper().leftJustified(80));
        fila303(int(emp), 2, QStringLiteral("T"),
                {{QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("cif"), nif},
                 {QStringLiteral("CBIva21"), 1000.0 * emp}, {QStringLiteral("CCIva21"), 210.0 * emp},
                 {QStringLiteral("c21"), 210.0 * emp}, {QStringLiteral("C64"), 210.0 * emp}, {QStringLiteral("c46"), 210.0 * emp},
                 {QStringLiteral("ingre"), 210.0 * emp}});
    }
    ASSERT_EQ(nombres.size(), 4);
    Guion g;
    ASSERT_TRUE(ejecuta(1, 9999));
    QStringList esperados = nombres.values();
    esperados.sort();
    EXPECT_EQ(ficheros(), esperados);
    QStringList relacionEscrita;
    bool ok = false;
    const QStringList lineas = TextoAnsi::LeeArchivo(ComunI::FicheroRelacion(), &ok).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(ok);
    // The header (title with the model, a blank line, the date, a blank line), then the files.
    ASSERT_GT(lineas.size(), 4);
    EXPECT_TRUE(lineas.at(0).contains(QStringLiteral("303"))) << lineas.at(0).toStdString();
    EXPECT_TRUE(lineas.at(2).trimmed().startsWith(QStringLiteral("Fecha : "))) << lineas.at(2).toStdString();
    for (const QString &l : lineas.mid(4))
        if (!l.trimmed().isEmpty())
            relacionEscrita << QFileInfo(l).fileName();
    EXPECT_EQ(relacionEscrita, QStringList(nombres.values()));
    for (auto it = nombres.constBegin(); it != nombres.constEnd(); ++it) {
        QFile f(QDir(carpeta).filePath(it.value()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << it.value().toStdString();
        const QByteArray t = f.readAll();
        EXPECT_EQ(t.size(), 2889);
        EXPECT_EQ(QString::fromLatin1(t.mid(17 + 311 + 13, 89)), bloques.value(it.key())) << it.key();
    }
    EXPECT_EQ(historia(), QStringList(4, QStringLiteral("TEL2")));
    EXPECT_EQ(ventana, QStringList{nombres.last() + QStringLiteral("|0|1")});
    EXPECT_TRUE(g.textos().isEmpty());
    Recordset grid303 = grid(QStringLiteral("303"));
    EXPECT_EQ(columna(grid303, QStringLiteral("list")), QStringList(4, QStringLiteral("T")));
    EXPECT_EQ(columna(grid303, QStringLiteral("Bloqueo")), QStringList(4, QStringLiteral("S")));
    // A copy of the first file for looking at it (xxd) when asked for.
    const QByteArray copia = qgetenv("KARDO_CAPTURAS");
    if (!copia.isEmpty())
        QFile::copy(QDir(carpeta).filePath(nombres.first()), QString::fromLocal8Bit(copia) + QStringLiteral("/") + nombres.first());
}

// The common services over companies whose data the run reads for all of them at
// once: each file carries its own company's SII mark (position 127 of page 01: "1" for
// the company in the SII, "2" for the others) and its own prorrata lines (page 05 only
// in the files of the companies that have lines, kinds "A" and "B" as the page of that
// return alone gives them).
TEST_P(EjecucionFichero303, CadaFicheroDeUnLoteLlevaLosDatosDeSuEmpresa)
{
    OpcionesMuestra o;
    o.empresas = 3;
    o.anyo = 2021;
    o.diarios = false;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    serviciosComunesSinRelacion();
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_sii = CASE WHEN emp_cod = 2 THEN 'S' ELSE 'N' END"),
                       db->conn(QStringLiteral("zavoruzadi")));
    const QMap<QString, int> empresaDeNif = declaracionesDeLasEmpresas();
    ASSERT_EQ(empresaDeNif.size(), 3);
    prorrata(2, QStringLiteral("A"), 1, {{QStringLiteral("prot02"), QStringLiteral("471")}});
    prorrata(3, QStringLiteral("A"), 1, {{QStringLiteral("prot02"), QStringLiteral("472")}});
    prorrata(3, QStringLiteral("B"), 1, {{QStringLiteral("prot02"), QStringLiteral("473")}});
    QMap<int, QString> paginas05;
    for (int emp : {1, 2, 3})
        paginas05.insert(emp, Gen303::GeneraPaginaProrrata(carga(emp, 2, QStringLiteral("T"))));
    EXPECT_TRUE(paginas05.value(1).isEmpty());
    EXPECT_TRUE(paginas05.value(2).startsWith(QStringLiteral("<T30305000>")));
    EXPECT_NE(paginas05.value(2), paginas05.value(3));
    Guion g;
    ASSERT_TRUE(ejecuta(1, 9999));
    const QStringList escritos = ficheros();
    ASSERT_EQ(escritos.size(), 3);
    const QMultiMap<int, QString> textos = ficherosPorEmpresa(empresaDeNif);
    EXPECT_FALSE(textos.contains(0));
    QSet<int> vistas;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        const int emp = it.key();
        const QString &t = it.value();
        vistas.insert(emp);
        EXPECT_EQ(t.at(17 + 311 + 126), emp == 2 ? QLatin1Char('1') : QLatin1Char('2')) << emp;
        if (paginas05.value(emp).isEmpty())
            EXPECT_FALSE(t.contains(QStringLiteral("<T30305000>"))) << emp;
        else
            EXPECT_TRUE(t.contains(paginas05.value(emp))) << emp;
    }
    EXPECT_EQ(vistas, (QSet<int>{1, 2, 3}));
    // The names from the companies read for the batch are those of each company's own read.
    QStringList esperados;
    for (int emp : {1, 2, 3})
        esperados << QFileInfo(Gen303::ServiciosComunes().nombreFichero(2, QStringLiteral("I"), emp, 9999, QStringLiteral("T")))
                         .fileName();
    esperados.sort();
    EXPECT_EQ(escritos, esperados);
}

// A batch of many companies, each with lines of kind "A" only: the lines of one
// company stay its own while the run looks up the kinds it lacks (every file carries
// exactly its own page 05).
TEST_P(EjecucionFichero303, LasLineasDeProrrataDeUnLoteGrandeSonLasDeSuEmpresa)
{
    constexpr int kEmpresas = 150;
    OpcionesMuestra o;
    o.empresas = kEmpresas;
    o.anyo = 2021;
    o.diarios = false;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    serviciosComunesSinRelacion();
    const QMap<QString, int> empresaDeNif = declaracionesDeLasEmpresas();
    ASSERT_EQ(empresaDeNif.size(), kEmpresas);
    {
        ModSQL::Transaccion t(QStringList{Mmain::Valores().ConnModelos});
        for (int emp : empresaDeNif)
            prorrata(emp, QStringLiteral("A"), 1, {{QStringLiteral("prot02"), QString::number(100 + emp)}});
        t.confirma();
    }
    Guion g;
    ASSERT_TRUE(ejecuta(1, 9999));
    ASSERT_EQ(ficheros().size(), kEmpresas);
    const QMultiMap<int, QString> textos = ficherosPorEmpresa(empresaDeNif);
    EXPECT_FALSE(textos.contains(0));
    QSet<int> vistas;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        const int emp = it.key();
        const QString &t = it.value();
        vistas.insert(emp);
        const QString pagina = Gen303::GeneraPaginaProrrata(carga(emp, 2, QStringLiteral("T")));
        ASSERT_TRUE(pagina.startsWith(QStringLiteral("<T30305000>"))) << emp;
        EXPECT_TRUE(t.contains(pagina)) << emp;
        EXPECT_EQ(t.count(QStringLiteral("<T30305000>")), 1) << emp;
    }
    EXPECT_EQ(vistas.size(), kEmpresas);
}

INSTANTIATE_TEST_SUITE_P(Motores, EjecucionFichero303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
class EjecucionFichero303ServidorPropio : public EnServidorPropio<EjecucionFichero303> {};

// The server goes after the run's last read, once the files are written, and stays away
// until the box of the loss is answered. The loss is said once, in that box, with
// Reintentar, in the program's words (never the SQL-error window nor the engine's text),
// as the common file run says it. Cancelar: nothing is kept (no file, no state, no
// history), and the result list is shown naming each return as left as it was.
// Reintentar (the server back): every return written, marked and in its history once.
// The history of a group in one call and file by file.
TEST_P(EjecucionFichero303ServidorPropio, ElServidorPerdidoTrasLaUltimaLecturaNoDejaNadaYLoDice)
{
    for (int emp : {1, 2, 3})
        devolucion(emp);
    for (const bool lotes : {true, false}) {
        for (const bool reintenta : {false, true}) {
            SCOPED_TRACE(std::string(lotes ? "por lotes" : "una a una") + (reintenta ? ", Reintentar" : ", Cancelar"));
            porLotes = lotes;
            instala();
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'G', bloqueo = NULL"), {}, Mmain::Valores().ConnModelos);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), {}, Mmain::Valores().ConnModelos);
            for (const QString &f : ficheros())
                QFile::remove(QDir(carpeta).filePath(f));
            antesDeGuardar = [&] {
                if (s.arrancado()) {
                    EXPECT_TRUE(s.para()) << s.salida_.toStdString();
                }
            };
            ventana.clear();
            Guion g;
            g.responde(reintenta ? ComunI::vbRetry : ComunI::vbCancel);
            int perdidas = 0;
            g.alMostrar = [&](const QString &texto) {
                if (!texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")))
                    return;
                ++perdidas;
                antesDeGuardar = {};
                if (!s.arrancado()) {
                    EXPECT_TRUE(s.arranca()) << s.salida_.toStdString();
                }
            };
            EXPECT_TRUE(ejecuta(1, 3));
            antesDeGuardar = {};
            if (!s.arrancado()) {
                ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
            EXPECT_EQ(g.errores(), 0);
            EXPECT_EQ(perdidas, 1);
            ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(g.textos().first().contains(QStringLiteral("pulse Reintentar"))) << g.textos().first().toStdString();
            EXPECT_FALSE(g.textos().first().contains(QStringLiteral("connection"))) << g.textos().first().toStdString();
            ASSERT_EQ(ventana.size(), 1);
            const QString lista = relacion.join(QLatin1Char('\n'));
            if (reintenta) {
                EXPECT_EQ(ficheros().size(), 3) << ficheros().join(QLatin1Char(' ')).toStdString();
                EXPECT_EQ((QStringList{estado(1, 2), estado(2, 2), estado(3, 2)}), (QStringList{"T/S", "T/S", "T/S"}));
                EXPECT_EQ(historia(), (QStringList{QStringLiteral("TEL2"), QStringLiteral("TEL2"), QStringLiteral("TEL2")}));
                EXPECT_FALSE(lista.contains(QStringLiteral("queda como estaba"))) << lista.toStdString();
                continue;
            }
            EXPECT_TRUE(ficheros().isEmpty()) << ficheros().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ((QStringList{estado(1, 2), estado(2, 2), estado(3, 2)}), (QStringList{"G/", "G/", "G/"}));
            EXPECT_TRUE(historia().isEmpty());
            for (int emp : {1, 2, 3})
                EXPECT_EQ(lista.count(QStringLiteral("Empresa %1: no se ha generado el fichero. La declaración queda como estaba. "
                                                     "Se ha perdido la conexión con el servidor de base de datos")
                                          .arg(emp)),
                          1)
                    << lista.toStdString();
        }
    }
    porLotes = false;
}

INSTANTIATE_TEST_SUITE_P(Motores, EjecucionFichero303ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
