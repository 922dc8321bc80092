// The 115 on both engines: the record's save, update and lock; the generation
// from the journal's key-U lines (money and kind), year to date less the earlier
// periods, the perceptors of the period; the locked company and the missing
// journal in the incident file; the AEAT frame of 846 characters worked out by
// hand from the page's table.

#include "support/barrido_prueba.h"
#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "models/comun/borrado.h"
#include "models/comun/retenciones.h"
#include "models/m115/entorno_retencion.h"
#include "models/m115/cls115.h"
#include "platform/texto_ansi.h"
#include "support/en_servidor_propio.h"
#include "ui/acciones_principal.h"

#include <QDir>

namespace {


class Retenciones115 : public EntornoRetencion {};

TEST_P(Retenciones115, GeneracionAcumuladaDelTercerTrimestre)
{
    empieza(QStringLiteral("C"));
    const QString d = empresa115(3);
    // Quarter 1 and month 4 stored: both end before 30 September.
    fila(QStringLiteral("115"), 3, 1, QStringLiteral("T"), {{1, 1}, {2, 1000}, {3, 190}, {0, 190}});
    fila(QStringLiteral("115"), 3, 4, QStringLiteral("M"), {{1, 1}, {2, 300}, {3, 57}, {0, 57}});
    linea(d, "U", 1, QStringLiteral("11111111H"), 1000, 190, QDate(2021, 2, 1));
    linea(d, "U", 1, QStringLiteral("11111111H"), 300, 57, QDate(2021, 4, 1));
    linea(d, "U", 1, QStringLiteral("11111111H"), 1200, 228, QDate(2021, 8, 1));
    linea(d, "U", 2, QStringLiteral("22222222J"), 100, 19, QDate(2021, 9, 1));    // in kind: added too
    linea(d, "U", 1, QStringLiteral(""), 50, 9.5, QDate(2021, 9, 2));           // no NIF: one payee
    linea(d, "C", 1, QStringLiteral("33333333P"), 400, 76, QDate(2021, 8, 1));    // 123's
    Guion g;
    ASSERT_TRUE(GenRetencion::GeneraModelo(QStringLiteral("115"), generacion(QStringLiteral("115"), 1, 99, 3, QStringLiteral("T"), true)));
    // 02: 2650 - 1300; 03: 503.5 - 247; payees of the quarter: 11111111H and 22222222J (a line without NIF names nobody).
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 3, QStringLiteral("T")), QStringLiteral("2 1350 256.5 0 256.5 G N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '115' AND emp = 3 AND per = 3 AND acc = 'GEN'"), {}),
              QStringLiteral("S"));
    EXPECT_TRUE(g.progresos.contains(QStringLiteral("Generando 115 Empresa: 3")));
}

// Quarterly and monthly returns stored for the same months: the year to date less
// those of the kind generated only; a box left negative is kept and named.
TEST_P(Retenciones115, AcumuladaRestaSoloLasDelTipoGeneradoYAvisaNegativas)
{
    empieza(QStringLiteral("C"));
    const QString d = empresa115(3);
    fila(QStringLiteral("115"), 3, 1, QStringLiteral("T"), {{2, 1000}, {3, 190}, {0, 190}});
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{2, 300}, {3, 57}, {0, 57}});
    fila(QStringLiteral("115"), 3, 1, QStringLiteral("M"), {{2, 400}, {3, 76}, {0, 76}});
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("M"), {{2, 600}, {3, 114}, {0, 114}});
    fila(QStringLiteral("115"), 3, 4, QStringLiteral("M"), {{2, 300}, {3, 57}, {0, 57}});
    linea(d, "U", 1, QStringLiteral("11111111H"), 1000, 190, QDate(2021, 2, 1));
    linea(d, "U", 1, QStringLiteral("11111111H"), 300, 57, QDate(2021, 4, 1));
    linea(d, "U", 1, QStringLiteral("11111111H"), 1200, 228, QDate(2021, 8, 1));
    // Company 4 declared more in the first quarter than its year to date now gives.
    const QString d4 = empresa115(4);
    fila(QStringLiteral("115"), 4, 1, QStringLiteral("T"), {{2, 1000}, {3, 190}, {0, 190}});
    linea(d4, "U", 1, QStringLiteral("11111111H"), 800, 150, QDate(2021, 2, 1));
    GuionConDocumentos g;
    ASSERT_TRUE(GenRetencion::GeneraModelo(QStringLiteral("115"), generacion(QStringLiteral("115"), 1, 99, 3, QStringLiteral("T"), true)));
    // 2500 - (1000 + 300), 475 - (190 + 57): the monthly returns are not taken off again.
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 3, QStringLiteral("T")), QStringLiteral("1 1200 228 0 228 G N"));
    EXPECT_EQ(valores(QStringLiteral("115"), 4, 3, QStringLiteral("T")), QStringLiteral("0 -200 -40 0 -40 G N"));
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray inc = BytesDe(g.abiertos.first());
    EXPECT_TRUE(inc.contains(QStringLiteral("     4       Al restar las declaraciones anteriores del ejercicio quedan negativas las "
                                            "casillas 02 (-200,00), 03 (-40,00). Revíselas.")
                                 .toLatin1()))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains("     3       "));
}

TEST_P(Retenciones115, BloqueadaYSinDiarioAlFicheroDeIncidencias)
{
    empieza(QStringLiteral("C"));
    empresa115(3);
    empresa115(4, QStringLiteral("115"), false);
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{3, 10}, {0, 10}}, QStringLiteral("G"), QStringLiteral("S"));
    GuionConDocumentos g;
    ASSERT_TRUE(GenRetencion::GeneraModelo(QStringLiteral("115"), generacion(QStringLiteral("115"), 1, 99, 2, QStringLiteral("T"), false)));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")), QStringLiteral("0 0 10 0 10 G S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 4, 2, QStringLiteral("T")), QStringLiteral("<ninguna>"));
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray inc = BytesDe(g.abiertos.first());
    EXPECT_TRUE(inc.contains("     3       La empresa esta bloqueada no se ha generado el modelo"));
    EXPECT_TRUE(inc.contains("     4       No existe la base de datos de la empresa, no se ha generado el modelo"));
}

// Both models generated again over the stored second and third quarters of a company
// whose journal is not on the server: both stay (nothing is deleted for a return not
// made), one incident line; the next company of the run is generated from its journal.
TEST_P(Retenciones115, SinDiarioAlRegenerarConservaLasDeclaraciones)
{
    // The 123's box 06 adds 05 and 03; both models' result is 06 (123) or 03 (115) less what was paid.
    struct Caso {
        const char *modelo;
        const char *clave;   // the key of the other company's line
        int conDiario, sinDiario;
        const char *guardada2, *guardada3, *generada;
    };
    const Caso casos[] = {
        {"115", "U", 3, 4, "1 800 152 0 152 G N", "1 300 57 0 57 G N", "1 1000 190 0 190 G N"},
        {"123", "B", 5, 6, "1 800 152 0 0 152 0 152 G N", "1 300 57 0 0 57 0 57 G N", "1 1000 190 0 0 190 0 190 G N"},
    };
    empieza(QStringLiteral("C"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString modelo = QString::fromLatin1(c.modelo);
        const auto cajas = [&](double base, double ret) {
            QMap<int, double> m{{1, 1}, {2, base}, {3, ret}, {0, ret}};
            if (modelo == QLatin1String("123"))
                m.insert(6, ret);
            return m;
        };
        asiento = 0;
        const QString d = empresa115(c.conDiario, modelo);
        linea(d, c.clave, 1, QStringLiteral("11111111H"), 1000, 190, QDate(2021, 5, 10));
        fila(modelo, c.conDiario, 2, QStringLiteral("T"), cajas(400, 76));
        empresa115(c.sinDiario, modelo, false);
        fila(modelo, c.sinDiario, 2, QStringLiteral("T"), cajas(800, 152));
        fila(modelo, c.sinDiario, 3, QStringLiteral("T"), cajas(300, 57));
        GuionConDocumentos g;
        g.responde(ComunMod::Regeneracion::SiATodo);
        ASSERT_TRUE(GenRetencion::GeneraModelo(modelo, generacion(modelo, c.conDiario, c.sinDiario, 2, QStringLiteral("T"), false)));
        EXPECT_EQ(valores(modelo, c.sinDiario, 2, QStringLiteral("T")), QString::fromLatin1(c.guardada2));
        EXPECT_EQ(valores(modelo, c.sinDiario, 3, QStringLiteral("T")), QString::fromLatin1(c.guardada3));
        EXPECT_EQ(valores(modelo, c.conDiario, 2, QStringLiteral("T")), QString::fromLatin1(c.generada));
        ASSERT_EQ(g.abiertos.size(), 1);
        const QByteArray inc = BytesDe(g.abiertos.first());
        EXPECT_EQ(inc.count("No existe la base de datos de la empresa"), 1) << inc.toStdString();
        EXPECT_TRUE(inc.contains(QStringLiteral("     %1       No existe la base de datos de la empresa, no se ha generado el modelo")
                                     .arg(c.sinDiario)
                                     .toLatin1()))
            << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("     %1       ").arg(c.conDiario).toLatin1())) << inc.toStdString();
    }
}

TEST_P(Retenciones115, RegistroGrabaActualizaYBloqueaSoloSuPeriodo)
{
    empieza(QStringLiteral("C"));
    Cls115 r;
    r.Anadir = true;
    r.Emp = 3;
    r.Per = 2;
    r.Cif = QStringLiteral("B00000003");
    r.Ndir = QStringLiteral("1");
    r.Mensu = QStringLiteral("T");
    r.C[1] = 2;
    r.C[2] = 500;
    r.C[3] = 100;
    r.C[4] = 130;
    r.GrabarMod(false);
    EXPECT_FALSE(r.Anadir);
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")), QStringLiteral("2 500 100 130 -30 G N"));
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod115 WHERE emp = 3 AND fecper = ?"), {QDate(2021, 6, 30)},
                                       modelos()));
    // Filed: a save from the editor generates it again without presentation date; the
    // filing code stays.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod115 SET list = 'T', csv = 'ABC123', fecpres = ?"), {QDate(2021, 7, 20)}, modelos());
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("M"), {{3, 5}, {0, 5}});
    Cls115 e;
    QMap<int, double> cajas{{1, 2}, {2, 500}, {3, 120}, {4, 0}, {5, 999}};
    e.Formulario.lee = [&](int c) { return cajas.value(c); };
    e.Formulario.escribe = [&](int c, double v) { cajas[c] = v; };
    ASSERT_TRUE(e.DatosPeriodo(3, 2, QStringLiteral("T")));
    cajas[3] = 120;
    cajas[4] = 0;
    e.GrabarMod(true);
    EXPECT_DOUBLE_EQ(cajas.value(5), 120);
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")), QStringLiteral("2 500 120 0 120 G N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT csv FROM mod115 WHERE emp = 3 AND mensu = 'T'"), {}), QStringLiteral("ABC123"));
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod115 WHERE emp = 3 AND mensu = 'T' AND fecpres = ?"),
                                       {QvaRCom::FechaCero()}, modelos()));
    // The lock of the quarterly return leaves the month 2 alone.
    e.CambiarBloqueo(QStringLiteral("S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")).right(1), QStringLiteral("S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("M")).right(1), QStringLiteral("N"));
}

TEST_P(Retenciones115, TramaDelFicheroCampoACampo)
{
    empieza(QStringLiteral("C"));
    const QString carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    Mmain::Valores().RutaInter = carpeta;
    int ventanas = 0;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &) {
        ++ventanas;
        return QVariant();
    });
    empresa115(3, QStringLiteral("115"), false);
    empresa115(4, QStringLiteral("115"), false);
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{1, 2}, {2, 1234.5}, {3, 234.56}, {4, 0}, {0, 234.56}});
    fila(QStringLiteral("115"), 4, 2, QStringLiteral("T"), {{1, 1}, {2, 10}, {3, 0.004}, {0, 0.004}});
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("M"), {{1, 1}, {2, 10}, {3, 1}, {0, 1}});
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 99;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Domiciliacion"), QStringLiteral("U")}, {QStringLiteral("Complementaria"), QStringLiteral("S")},
                  {QStringLiteral("Justificante"), QStringLiteral("115123")}, {QStringLiteral("Efectivo"), QStringLiteral("N")}};
    EXPECT_EQ(GenRetencion::GeneraFichero(QStringLiteral("115"), p), 1);
    const QStringList fs = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(fs.size(), 2);
    const QString version = (Mmain::VersionNumero() + blancos(4)).left(4);
    const QString pagina = QStringLiteral("<T11501000> ") + QStringLiteral("U") + QStringLiteral("B00000003")
                           + QStringLiteral("INMUEBLES SOL") + blancos(47) + blancos(20) + QStringLiteral("2021")
                           + QStringLiteral("2T") + ceros(13) + QStringLiteral("02") + QStringLiteral("00000000000123450")
                           + QStringLiteral("00000000000023456") + ceros(17) + QStringLiteral("00000000000023456")
                           + QStringLiteral("X") + QStringLiteral("115123") + blancos(7)
                           + QStringLiteral("ES7620770024003102575766") + blancos(10) + blancos(236) + blancos(13)
                           + QStringLiteral("</T11501000>");
    ASSERT_EQ(pagina.size(), 500);
    const QString esperado = QStringLiteral("<T115020212T0000>") + QStringLiteral("<AUX>") + blancos(70) + version + blancos(4)
                             + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>") + pagina
                             + QStringLiteral("</T115020212T0000>") + QStringLiteral("\r\n");   // design row 16: CR LF
    ASSERT_EQ(esperado.size(), 846 + 2);
    QString de3, de4;
    for (const QString &f : fs) {
        const QString t = QString::fromLatin1(BytesDe(QDir(carpeta).filePath(f)));
        (t.contains(QStringLiteral("B00000003")) ? de3 : de4) = t;
    }
    EXPECT_EQ(de3, esperado);
    // 0.004 rounds to 0.00: type "N".
    EXPECT_EQ(de4.mid(328 + 12, 1), QStringLiteral("N"));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")).right(3), QStringLiteral("T S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("M")).right(3), QStringLiteral("G N"));
    EXPECT_EQ(ventanas, 1);
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
}

// The 115 design has no sign in any amount: a return left negative (as the
// accumulated generation may leave it, naming it) gets no file and stays as it was;
// the message names the company, the model, the box and the amount; the next
// company is written.
TEST_P(Retenciones115, ImporteNegativoSinFicheroYLaSiguienteSeEscribe)
{
    empieza(QStringLiteral("C"));
    const QString carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    Mmain::Valores().RutaInter = carpeta;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
    empresa115(3, QStringLiteral("115"), false);
    empresa115(4, QStringLiteral("115"), false);
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{1, 2}, {2, 1234.5}, {3, 234.56}, {0, 234.56}});
    fila(QStringLiteral("115"), 4, 2, QStringLiteral("T"), {{2, -200}, {3, -40}, {0, -40}});
    Guion g;
    PeticionListado p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 99;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Domiciliacion"), QStringLiteral("U")}, {QStringLiteral("Efectivo"), QStringLiteral("N")}};
    EXPECT_EQ(GenRetencion::GeneraFichero(QStringLiteral("115"), p), 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("La empresa: 4 Modelo 115. Casilla [02]: importe negativo -200,00 en un campo sin "
                                          "signo, no se ha generado su fichero")));
    const QStringList fs = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(fs.size(), 1);
    EXPECT_TRUE(BytesDe(QDir(carpeta).filePath(fs.first())).contains("B00000003"));
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")).right(3), QStringLiteral("T S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 4, 2, QStringLiteral("T")).right(3), QStringLiteral("G N"));
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
}

// The companies marked on this workstation: only theirs are written and filed, the
// return of a company marked elsewhere stays. The last company written is the last
// marked, so the result window offers to file it at once with its NIF and period.
TEST_P(Retenciones115, FicheroDeLasMarcadasYEnvioDeLaUltima)
{
    empieza(QStringLiteral("C"));
    const QString carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    Mmain::Valores().RutaInter = carpeta;
    QVariantMap ventana;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &v) {
        ventana = v;
        return QVariant();
    });
    for (int emp : {3, 4, 5}) {
        empresa115(emp, QStringLiteral("115"), false);
        fila(QStringLiteral("115"), emp, 2, QStringLiteral("T"), {{1, 1}, {2, 100}, {3, 19}, {0, 19}});
    }
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 3}, {QStringLiteral("usu"), QStringLiteral("PC1")}, {QStringLiteral("mar"), 1}});
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 4}, {QStringLiteral("usu"), QStringLiteral("PC2")}, {QStringLiteral("mar"), 1}});
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 5}, {QStringLiteral("usu"), QStringLiteral("PC1")}, {QStringLiteral("mar"), 1}});
    Guion g;
    PeticionListado p;
    p.periodo = 2;
    p.mensu = QStringLiteral("T");
    p.modo = QStringLiteral("I");
    p.opciones = {{QStringLiteral("Domiciliacion"), QStringLiteral("U")}, {QStringLiteral("Efectivo"), QStringLiteral("N")}};
    EXPECT_EQ(GenRetencion::GeneraFichero(QStringLiteral("115"), p), 1);
    const QStringList fs = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(fs.size(), 2);
    // The declarant's NIF after the page's opening tag and the declaration type.
    QMap<QString, QString> porNif;
    for (const QString &f : fs)
        porNif.insert(QString::fromLatin1(BytesDe(QDir(carpeta).filePath(f))).mid(328 + 13, 9), QDir(carpeta).filePath(f));
    EXPECT_EQ(porNif.keys(), (QStringList{QStringLiteral("B00000003"), QStringLiteral("B00000005")}));
    const QByteArray relacion = BytesDe(ComunI::FicheroRelacion());
    for (const QString &f : porNif)
        EXPECT_TRUE(relacion.contains(f.toUtf8())) << f.toStdString();
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")).right(3), QStringLiteral("T S"));
    EXPECT_EQ(valores(QStringLiteral("115"), 4, 2, QStringLiteral("T")).right(3), QStringLiteral("G N"));
    EXPECT_EQ(valores(QStringLiteral("115"), 5, 2, QStringLiteral("T")).right(3), QStringLiteral("T S"));
    EXPECT_TRUE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    EXPECT_EQ(ventana.value(QStringLiteral("Empresa")).toInt(), 5);
    EXPECT_EQ(ventana.value(QStringLiteral("CifEmpresa")).toString(), QStringLiteral("B00000005"));
    EXPECT_EQ(ventana.value(QStringLiteral("Periodo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), porNif.value(QStringLiteral("B00000005")));
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Retenciones115, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The common run of the withholding models (the 115's) over three companies with each
// of its statements failing in turn.
TEST_P(Retenciones115, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    for (int emp = 1; emp <= 3; ++emp)
        linea(empresa115(emp), "U", 1, QStringLiteral("11111111H"), 1000 * emp, 190 * emp, QDate(2021, 5, 1));
    BarridoFallos b(modelos(), QStringLiteral("115"), {1, 2, 3}, {QStringLiteral("mod115")});
    b.ejecuta = [&] {
        GenRetencion::GeneraModelo(QStringLiteral("115"), generacion(QStringLiteral("115"), 1, 3, 2, QStringLiteral("T"), false));
    };
    b.filas = [&](long emp) { return valores(QStringLiteral("115"), int(emp), 2, QStringLiteral("T")); };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

// The run on a PostgreSQL server of the test's own, stopped under it.
class Retenciones115ServidorPropio : public EnServidorPropio<Retenciones115> {};

// Four companies of the common run; the server stops right after company 2's return is
// written, so that its transaction fails. The loss is said once, in the program's words;
// on Cancelar companies 2, 3 and 4 are named in the incident file, which is opened; the
// engine's text goes to the error log only. Reintentar once the server is back: company 2
// is generated again, and 3 and 4 after it, and no incident file is shown.
TEST_P(Retenciones115ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    empieza(QStringLiteral("C"));
    for (int emp = 1; emp <= 4; ++emp)
        linea(empresa115(emp), "U", 1, QStringLiteral("11111111H"), 1000, 190, QDate(2021, 5, 1));
    const QString noGenerada = QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                              "conexión con el servidor de base de datos");
    for (const bool reintenta : {true, false}) {
        SCOPED_TRACE(reintenta ? "Reintentar" : "Cancelar");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod115"), modelos());
        GuionConDocumentos g;
        correPerdiendo(g, QStringLiteral("INSERT INTO mod115 "), QStringLiteral("Generando 115 Empresa: 2"),
                       reintenta ? ComunI::vbRetry : ComunI::vbCancel, [&] {
                           GenRetencion::GeneraModelo(QStringLiteral("115"),
                                                      generacion(QStringLiteral("115"), 1, 4, 2, QStringLiteral("T"), false));
                       });
        // Every company generated at Reintentar: no incident to show.
        ASSERT_EQ(g.abiertos.size(), reintenta ? 0 : 1);
        const QString inc = reintenta ? QString() : TextoAnsi::LeeArchivo(g.abiertos.first());
        EXPECT_FALSE(inc.contains(QStringLiteral("correctamente"))) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("FATAL"))) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("connection"))) << inc.toStdString();
        for (int emp = 1; emp <= 4; ++emp) {
            const bool generada = emp == 1 || reintenta;
            EXPECT_EQ(valores(QStringLiteral("115"), emp, 2, QStringLiteral("T")) != QStringLiteral("<ninguna>"), generada) << emp;
            EXPECT_EQ(inc.contains(QStringLiteral("     %1       ").arg(emp) + noGenerada), !generada) << emp << inc.toStdString();
        }
        // The engine's text, for the one who looks into the failure, in the error log only.
        perdidaEnElLog(g, modelos());
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Retenciones115ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
