// The 130 AEAT file on both engines: a taxpayer with two companies gives one
// frame of 946 characters worked out by hand from the record design (declaration
// type, amounts with their sign letter, the complementary block, the IBAN), and
// the outcome of a run per taxpayer: written, drafted, denied or incomplete.

#include "data/registros_anuales.h"
#include "models/comun/fichero_aeat.h"
#include "models/m130/cls130.h"
#include "models/m130/entorno130.h"
#include "models/m130/fichero130.h"
#include "common/documentos_prueba.h"
#include "common/ficheros_ejecucion.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

namespace {

class Fichero130 : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("C"));
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        QDir().mkpath(e->raiz() + QStringLiteral("/AEAT"));
        ValoresDeArranque();
        direccion(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("ANA"));
        direccion(QStringLiteral("22222222J"), QStringLiteral("PEREZ"), QStringLiteral("RUIZ"), QStringLiteral("LUIS"));
        empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
        empresa(2, QStringLiteral("C"), QStringLiteral("11111111H"));
        empresa(3, QStringLiteral("C"), QStringLiteral("22222222J"));
        fila(1, QStringLiteral("11111111H"), 600, 0);
        fila(2, QStringLiteral("11111111H"), 400, 0);
        fila(3, QStringLiteral("22222222J"), 0, 12.5);
    }
    void fila(int emp, const QString &nif, double c01, double c02)
    {
        Cls130 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = 1;
        r.Cif = nif;
        r.Ndir = QStringLiteral("1");
        r.C01 = c01;
        r.C02 = c02;
        r.GrabarMod(false);
    }
    static QString leido(const QString &ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }
    // An amount as the design writes it: "N" or "0", 14 integer digits, 2 decimals.
    static QString importe(double v)
    {
        const qint64 centimos = qRound64(qAbs(v) * 100);
        return (v < 0 ? QStringLiteral("N") : QStringLiteral("0")) + QStringLiteral("%1").arg(centimos, 16, 10, QLatin1Char('0'));
    }
    static QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
    static QString izquierda(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
    QString trama(const QString &nif, const QString &apellidos, const QString &nombre, const QString &tipo,
                  const QList<double> &cajas, const QString &comple)
    {
        QString p = QStringLiteral("<T13001000> ") + tipo + nif + izquierda(apellidos, 60) + izquierda(nombre, 20)
                  + QStringLiteral("20211T");
        for (double c : cajas)
            p += importe(c);
        p += comple + blancos(34) + blancos(109) + QStringLiteral("</T13001000>");
        // No version file installed: version number "0101"; the developer's NIF.
        const QString aux = QStringLiteral("<AUX>") + blancos(70) + QStringLiteral("0101") + blancos(4)
                          + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>");
        return QStringLiteral("<T130020211T0000>") + aux + p + QStringLiteral("</T130020211T0000>");
    }
    Gen130::OpcionesFichero130 opciones(const QString &modo, long desde = 1, long hasta = 9)
    {
        Gen130::OpcionesFichero130 o;
        o.desde = desde;
        o.hasta = hasta;
        o.trimestre = 1;
        o.modo = modo;
        o.tipo = QStringLiteral("U");
        o.efectivo = QStringLiteral("S");
        o.fechaPresentacion = QDate(2021, 4, 20);
        return o;
    }
    GuionDocumentos g;
};

TEST_P(Fichero130, TramaDeUnContribuyenteConDosEmpresasCalculadaAMano)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET numcomple = '1300000000001' WHERE emp = 3"), modelos());
    QString ultimo;
    int n = 0;
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("L")), ultimo, &n));
    EXPECT_EQ(n, 2) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString dir = e->raiz() + QStringLiteral("/AEAT");
    QStringList ficheros;
    for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        ficheros << leido(it.next());
    ASSERT_EQ(ficheros.size(), 2) << dir.toStdString();
    // Boxes 01 1000, 03 1000, 04 200, 07 200, 12 200, 14 200, 17 200, 19 200; a listing
    // leaves the type of a positive result blank.
    const QString a = trama(QStringLiteral("11111111H"), QStringLiteral("GARCIA LOPEZ"), QStringLiteral("ANA"), QStringLiteral(" "),
                            {1000, 0, 1000, 200, 0, 0, 200, 0, 0, 0, 0, 200, 0, 200, 0, 0, 200, 0, 200}, blancos(14));
    // Box 03 -12.5 and a result of 0 (type "N"); the stored earlier receipt makes it complementary.
    const QString b = trama(QStringLiteral("22222222J"), QStringLiteral("PEREZ RUIZ"), QStringLiteral("LUIS"), QStringLiteral("N"),
                            {0, 12.5, -12.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                            QStringLiteral("X1300000000001"));
    EXPECT_EQ(a.length(), 946);
    EXPECT_TRUE(b.contains(QStringLiteral("N0000000000001250")));
    EXPECT_TRUE(ficheros.contains(a)) << ficheros.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(ficheros.contains(b)) << ficheros.join(QStringLiteral("\n")).toStdString();
    // Both taxpayers' rows listed with the date and locked; their totals rebuilt.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo, fecpres")),
              (QStringList{QStringLiteral("1.00|L|S|2021-04-20"), QStringLiteral("2.00|L|S|2021-04-20"),
                           QStringLiteral("3.00|L|S|2021-04-20")}));
    EXPECT_EQ(filas(QStringLiteral("mod130res"), QStringLiteral("dni, ingre, c07"), QStringLiteral("1 = 1"), QStringLiteral("dni")),
              (QStringList{QStringLiteral("11111111H|200.00|200.00"), QStringLiteral("22222222J|0.00|0.00")}));
}

// Box 02 has no sign in the design: a negative one is never written (nor its
// absolute value); that taxpayer gets no file and stays as he was, the message names
// him, the model, the box and the amount; the other taxpayer is written. Box 03
// has a sign: -12.5 is written with "N" (above).
TEST_P(Fichero130, ImporteNegativoEnCasillaSinSignoDejaSinFicheroAlContribuyente)
{
    {
        Cls130 r;
        r.Per = 1;
        r.C02 = -12.5;
        EXPECT_THROW(Gen130::Trama130(r, QString(95, QLatin1Char('.')), opciones(QStringLiteral("I")), QString()),
                     FicheroAeat::ErrorImporteNegativo);
    }
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod130 WHERE emp = 3"), modelos());
    fila(3, QStringLiteral("22222222J"), 0, -12.5);
    QString ultimo;
    int n = 0;
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("L")), ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("El Nif: 22222222J, empresa 3. Modelo 130. Casilla [02]: importe negativo -12,50 en "
                                          "un campo sin signo. No se ha generado su fichero")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo")),
              (QStringList{QStringLiteral("1.00|L|S"), QStringLiteral("2.00|L|S"), QStringLiteral("3.00|G|N")}));
    int ficheros = 0;
    for (QDirIterator it(e->raiz() + QStringLiteral("/AEAT"), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++ficheros;
    EXPECT_EQ(ficheros, 1);
}

TEST_P(Fichero130, TipoDeDeclaracionPorResultadoYModo)
{
    Cls130 r;
    r.Per = 2;
    r.C01 = 1;
    struct Caso { double ingre; int per; const char *modo; const char *tipo; } casos[] = {
        {0, 2, "I", "N"}, {-120, 2, "I", "B"}, {-120, 4, "I", "N"}, {350, 2, "I", "U"}, {350, 2, "L", " "}, {350, 2, "B", " "},
    };
    for (const Caso &c : casos) {
        r.Ingre = c.ingre;
        r.Per = c.per;
        Gen130::OpcionesFichero130 o = opciones(QString::fromLatin1(c.modo));
        o.efectivo = QStringLiteral("N");
        const QString t = Gen130::Trama130(r, QString(95, QLatin1Char('.')), o, QStringLiteral("ES7620770024003102575766"));
        ASSERT_EQ(t.length(), 946);
        // Page 01 starts after the header (17) and the auxiliary block (311).
        EXPECT_EQ(t.mid(17 + 311 + 12, 1), QString::fromLatin1(c.tipo)) << c.ingre << c.modo;
        EXPECT_EQ(t.mid(17 + 311 + 445, 34).trimmed(), QStringLiteral("ES7620770024003102575766"));
    }
    // Paid in cash: no IBAN.
    const QString t = Gen130::Trama130(r, QString(95, QLatin1Char('.')), opciones(QStringLiteral("I")), QStringLiteral("ES76"));
    EXPECT_EQ(t.mid(17 + 311 + 445, 34), QString(34, QLatin1Char(' ')));
}

TEST_P(Fichero130, SoloCambiaElEstadoDeQuienSeEscribe)
{
    // A company of the second taxpayer must file and has no row: he is not written.
    empresa(4, QStringLiteral("C"), QStringLiteral("22222222J"));
    QString ultimo;
    int n = 0;
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("L")), ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("El Nif: 22222222J No tiene generado el 130 en la/s empresa/s \r\n\r\n4")));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo")),
              (QStringList{QStringLiteral("1.00|L|S"), QStringLiteral("2.00|L|S"), QStringLiteral("3.00|G|N")}));
    // A draft writes its file and changes nothing stored.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'G', bloqueo = 'N'"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod130res"), modelos());
    const int historia = filas(QStringLiteral("histmod"), QStringLiteral("acc"), QStringLiteral("modelo = '130'"), QStringLiteral("acc")).size();
    Gen130::OpcionesFichero130 o = opciones(QStringLiteral("B"), 1, 1);
    o.cifEmpresa = QStringLiteral("11111111H");
    ASSERT_TRUE(Gen130::GeneraFichero130(o, ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(leido(ultimo).length(), 946);
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo")),
              (QStringList{QStringLiteral("1.00|G|N"), QStringLiteral("2.00|G|N"), QStringLiteral("3.00|G|N")}));
    EXPECT_TRUE(filas(QStringLiteral("mod130res"), QStringLiteral("dni"), QStringLiteral("1 = 1"), QStringLiteral("dni")).isEmpty());
    EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc"), QStringLiteral("modelo = '130'"), QStringLiteral("acc")).size(),
              historia);
    // A taxpayer with a row in a company the user may not use is not written.
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("017"));
    e->kardo(QStringLiteral("NomUsu"), QStringLiteral("Marta"));
    ValoresDeArranque();
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('2', '017', 'C', 'G', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("L")), ultimo, &n));
    EXPECT_TRUE(g.contiene(QStringLiteral("El Nif: 11111111H tiene declaraciones en empresas a las que no tiene acceso")));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list"), QStringLiteral("emp IN (1, 2)")),
              (QStringList{QStringLiteral("1.00|G"), QStringLiteral("2.00|G")}));
}

// An AEAT file run over the companies marked on this workstation: each taxpayer of
// a marked company once, his file in the result list with his history row ("TEL"),
// all his rows filed; the list offers the one-taxpayer filing only when one was written.
TEST_P(Fichero130, InternetDeLasMarcadasConRelacionEHistoria)
{
    QVariantMap ventana;
    int ventanas = 0;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &v) {
        ventana = v;
        ++ventanas;
        return QVariant();
    });
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 1}, {QStringLiteral("usu"), QStringLiteral("PC1")}, {QStringLiteral("mar"), 1}});
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 2}, {QStringLiteral("usu"), QStringLiteral("PC2")}, {QStringLiteral("mar"), 1}});
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 3}, {QStringLiteral("usu"), QStringLiteral("PC1")}, {QStringLiteral("mar"), 1}});
    QString ultimo;
    int n = 0;
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("I"), 0, 0), ultimo, &n));
    EXPECT_EQ(n, 2) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("emp, acc"), QStringLiteral("modelo = '130' AND acc = 'TEL'"), QStringLiteral("emp")),
              (QStringList{QStringLiteral("1.00|TEL"), QStringLiteral("3.00|TEL")}));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo")),
              (QStringList{QStringLiteral("1.00|T|S"), QStringLiteral("2.00|T|S"), QStringLiteral("3.00|T|S")}));
    const QByteArray relacion = BytesDe(ComunI::FicheroRelacion());
    QStringList escritos;
    for (QDirIterator it(e->raiz() + QStringLiteral("/AEAT"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        escritos << it.next();
    ASSERT_EQ(escritos.size(), 2);
    for (const QString &f : escritos)
        EXPECT_TRUE(relacion.contains(QFileInfo(f).fileName().toLatin1())) << f.toStdString();
    EXPECT_EQ(ventanas, 1);
    EXPECT_FALSE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), ultimo);

    // One taxpayer written: his filing offered.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'G', bloqueo = 'N'"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM linsop WHERE emp = 1"), modelos());
    ASSERT_TRUE(Gen130::GeneraFichero130(opciones(QStringLiteral("I"), 0, 0), ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ventanas, 2);
    EXPECT_TRUE(ventana.value(QStringLiteral("EnvioDirecto")).toBool());
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list")),
              (QStringList{QStringLiteral("1.00|G"), QStringLiteral("2.00|G"), QStringLiteral("3.00|T")}));
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
