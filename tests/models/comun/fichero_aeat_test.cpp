// AEAT records and frames from layout tables. The expected texts are worked out
// by hand from the field formatter's rules: "C" collapses and upper-cases, "F"
// zero-fills a personal NIF, "N" puts "N" before the zeros of a negative number,
// "D" puts it in the first integer position, "I" gives the sign a place of its own.

#include "data/valores_programa.h"
#include "models/comun/fichero_aeat.h"
#include "platform/texto_ansi.h"
#include "support/proceso_hijo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace FicheroAeat;

const Diseno kDiseno{
    Constante(1, QStringLiteral("1")),
    Digitos(2, 3, QStringLiteral("modelo")),
    Digitos(5, 4, QStringLiteral("ano")),
    Nif(9, 9, QStringLiteral("nif")),
    Texto(18, 10, QStringLiteral("nombre")),
    // 28-29 left as a gap: blanks.
    Numero(30, 4, QStringLiteral("registros")),
    Importe(34, 5, 2, QStringLiteral("importe")),
    ImporteConSigno(41, 3, 2, QStringLiteral("cuota")),
    TalCual(47, 2, QStringLiteral("clave")),
};

QHash<QString, Valor> valores()
{
    return {{QStringLiteral("modelo"), Valor(349)},           {QStringLiteral("ano"), Valor(2021)},
            {QStringLiteral("nif"), Valor("1234567L")},       {QStringLiteral("nombre"), Valor(QStringLiteral("  peña  y   cía "))},
            {QStringLiteral("registros"), Valor(-42)},        {QStringLiteral("importe"), Valor(-1234.5)},
            {QStringLiteral("cuota"), Valor(0.004)},          {QStringLiteral("clave"), Valor("AB")}};
}

// 1 | 349 | 2021 | 01234567L | PEÑA Y CÍA | 2 blanks | N042 | N123450 | blank 00000 | AB
const QString kEsperado = QStringLiteral("1") + QStringLiteral("349") + QStringLiteral("2021") + QStringLiteral("01234567L")
                        + QStringLiteral("PEÑA Y CÍA") + QStringLiteral("  ") + QStringLiteral("N042")
                        + QStringLiteral("N123450") + QStringLiteral(" 00000") + QStringLiteral("AB");

TEST(DisenoRegistro, CamposEnSuPosicionConHuecosEnBlanco)
{
    EXPECT_EQ(Compone(kDiseno, DeValores(valores())), kEsperado);
    EXPECT_EQ(kEsperado.size(), 48);
    // Blank-filled to the record's length.
    EXPECT_EQ(Compone(kDiseno, DeValores(valores()), 50), kEsperado + QStringLiteral("  "));
    // The 500-character record: its text without the accent, Ñ kept.
    const QString r = Registro(kDiseno, DeValores(valores()));
    ASSERT_EQ(r.size(), 500);
    EXPECT_EQ(r.left(48), QString(kEsperado).replace(QStringLiteral("CÍA"), QStringLiteral("CIA")));
    EXPECT_EQ(r.mid(48), QString(452, QLatin1Char(' ')));
    // A value that is not there is Null: blanks for a text, zeros for a number.
    EXPECT_EQ(Compone({Texto(1, 3, QStringLiteral("falta")), Digitos(4, 2, QStringLiteral("falta"))}, DeValores({})),
              QStringLiteral("   00"));
}

TEST(DisenoRegistro, FallosDelDisenoYDelValor)
{
    const Fuente f = DeValores(valores());
    // A field that starts inside the previous one.
    EXPECT_THROW(Compone({Texto(1, 5, QStringLiteral("nombre")), Digitos(4, 3, QStringLiteral("modelo"))}, f), ErrorArgumento);
    // A value "as is" of another width, a constant of another width.
    EXPECT_THROW(Compone({TalCual(1, 3, QStringLiteral("clave"))}, f), ErrorArgumento);
    EXPECT_THROW(Compone({Campo{1, 4, QStringLiteral("K"), QStringLiteral("ABC")}}, f), ErrorArgumento);
    // A record longer than its length.
    EXPECT_THROW(Compone(kDiseno, f, 40), ErrorArgumento);
    // A number that does not fit is the formatter's refusal; a long text is cut.
    EXPECT_THROW(Compone({Digitos(1, 2, QStringLiteral("ano"))}, f), ErrorArgumento);
    EXPECT_EQ(Compone({Texto(1, 4, QStringLiteral("nombre"))}, f), QStringLiteral("PEÑA"));
    // A text where a number goes.
    EXPECT_THROW(Compone({Digitos(1, 4, QStringLiteral("clave"))}, f), ErrorTipo);
}

TEST(DisenoRegistro, FicheroDeRegistrosEnAnsiConCrLf)
{
    QTemporaryDir d;
    const QString ruta = d.filePath(QStringLiteral("M349.TXT"));
    const QString r = Registro(kDiseno, DeValores(valores()));
    ASSERT_TRUE(EscribeRegistros(ruta, {r, r}));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 2 * 502);
    EXPECT_EQ(b.mid(500, 2), QByteArray("\r\n"));
    EXPECT_EQ(b.mid(1002, 2), QByteArray("\r\n"));
    // Ñ in windows-1252, one byte; the accent of CÍA gone.
    EXPECT_EQ(b.mid(17, 10), QByteArray("PE\xD1" "A Y CIA"));
}

TEST(TramaEtiquetada, EnvolturaAuxiliarYPaginas)
{
    Trama t(QStringLiteral("303"), 2021, QStringLiteral("1T"));
    t.Auxiliar(QStringLiteral("12"), QStringLiteral("B00000000"));
    t.Pagina(QStringLiteral("1"), QStringLiteral("ABC"));
    t.Anade(Trama::EtiquetaPagina(QStringLiteral("303"), QStringLiteral("3"), false) + QStringLiteral("X")
            + Trama::EtiquetaPagina(QStringLiteral("303"), QStringLiteral("3"), true));
    const QString aux = QStringLiteral("<AUX>") + QString(70, QLatin1Char(' ')) + QStringLiteral("12  ")
                      + QString(4, QLatin1Char(' ')) + QStringLiteral("B00000000") + QString(213, QLatin1Char(' '))
                      + QStringLiteral("</AUX>");
    ASSERT_EQ(aux.size(), 311);
    const QString esperado = QStringLiteral("<T303020211T0000>") + aux + QStringLiteral("<T30301000>ABC</T30301000>")
                           + QStringLiteral("<T30303000>X</T30303000>") + QStringLiteral("</T303020211T0000>");
    EXPECT_EQ(t.Completa(), esperado);
    EXPECT_EQ(t.Completa().left(17), QStringLiteral("<T303020211T0000>"));
    EXPECT_EQ(t.Completa().right(18), QStringLiteral("</T303020211T0000>"));
    EXPECT_EQ(NifDesarrollador(), QStringLiteral("B00000000"));

    // One line without a line end.
    QTemporaryDir d;
    const QString ruta = d.filePath(QStringLiteral("303.txt"));
    ASSERT_TRUE(EscribeTrama(ruta, t.Completa()));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.size(), esperado.size());
    EXPECT_FALSE(b.contains('\n'));
    EXPECT_FALSE(b.contains('\r'));
}

}

// The developer's tax id of the AUX block is a setting of the data folder
// (aeat.ini, [Aeat] NifDesarrollador); without it, or with a value that is not
// nine letters and digits, the default.
// A run killed while it writes a file (here at the middle of it, in a child
// process): the file's name holds the earlier file whole, or nothing when there
// was none, and no other file of the folder carries the name of an AEAT file.
TEST(EscrituraInterrumpida, NuncaDejaMedioFicheroConSuNombre)
{
    struct Caso {
        const char *forma;
        const char *anterior;   // the earlier file's bytes; null: none
    };
    const Caso casos[] = {{"registros", "ANTERIOR\r\n"}, {"registros", nullptr}, {"trama", "<T3030>anterior</T3030>"},
                          {"trama", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.forma) + (c.anterior ? " sobre otro" : " nuevo"));
        QTemporaryDir d;
        const QString ruta = d.filePath(QStringLiteral("2021_303_1T_C_B00000012_LUNA.TXT"));
        if (c.anterior) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.anterior);
        }
        QProcessEnvironment v;
        v.insert(QStringLiteral("KARDO_ESCRITURA_RUTA"), ruta);
        v.insert(QStringLiteral("KARDO_ESCRITURA_FORMA"), QString::fromLatin1(c.forma));
        auto hijo = ArrancaHijo(QStringLiteral("EscrituraInterrumpida.DISABLED_EscribeHastaLaMitad"), v);
        ASSERT_TRUE(hijo->waitForFinished(60000));
        EXPECT_EQ(hijo->exitStatus(), QProcess::CrashExit);   // killed at the middle, as asked
        if (c.anterior) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray(c.anterior));
        } else {
            EXPECT_FALSE(QFile::exists(ruta));
        }
        const QStringList otros = QDir(d.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &n : otros)
            EXPECT_TRUE(n == QFileInfo(ruta).fileName() || !n.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive))
                << n.toStdString();

        // Not killed, the same write replaces the file whole.
        const QString r(500, QLatin1Char('A'));
        if (QLatin1String(c.forma) == QLatin1String("registros")) {
            ASSERT_TRUE(EscribeRegistros(ruta, {r, r}));
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), (r + QStringLiteral("\r\n") + r + QStringLiteral("\r\n")).toLatin1());
        } else {
            ASSERT_TRUE(EscribeTrama(ruta, r));
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), r.toLatin1());
        }
    }
}

// The child: writes 2,000 records (or a frame of as many characters) and is killed
// when half of it is written.
TEST(EscrituraInterrumpida, DISABLED_EscribeHastaLaMitad)
{
    const QString ruta = qEnvironmentVariable("KARDO_ESCRITURA_RUTA");
    ASSERT_FALSE(ruta.isEmpty());
    PonPausaEscritura([] { MuereAhora(); });
    const QString r(500, QLatin1Char('B'));
    if (qEnvironmentVariable("KARDO_ESCRITURA_FORMA") == QLatin1String("registros"))
        EscribeRegistros(ruta, QStringList(2000, r));
    else
        EscribeTrama(ruta, QString(2000, QLatin1Char('B')));
    ADD_FAILURE() << "no se ha detenido a mitad";
}

TEST(TramaEtiquetada, NifDelDesarrolladorDeLaCarpetaDeDatos)
{
    QTemporaryDir d;
    const QString antes = Mmain::Valores().RutaDat;
    Mmain::Valores().RutaDat = d.path();
    const struct {
        const char *linea;   // the ini's key line; none: no file
        const char *nif;
    } casos[] = {{nullptr, "B00000000"},
                 {"NifDesarrollador=a12345678", "A12345678"},
                 {"NifDesarrollador= A12345678 ", "A12345678"},
                 {"NifDesarrollador=A1234", "B00000000"},
                 {"NifDesarrollador=A1234567<", "B00000000"},
                 {"Otra=A12345678", "B00000000"}};
    for (const auto &c : casos) {
        QFile::remove(d.filePath(QStringLiteral("aeat.ini")));
        if (c.linea) {
            QFile f(d.filePath(QStringLiteral("aeat.ini")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[Aeat]\r\n") + c.linea + "\r\n");
        }
        EXPECT_EQ(NifDesarrollador(), QString::fromLatin1(c.nif)) << (c.linea ? c.linea : "(sin fichero)");
    }
    Trama t(QStringLiteral("111"), 2021, QStringLiteral("1T"));
    QFile f(d.filePath(QStringLiteral("aeat.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Aeat]\r\nNifDesarrollador=A12345678\r\n");
    f.close();
    t.Auxiliar(QStringLiteral("12"));
    EXPECT_EQ(t.Completa().mid(17 + 83, 9), QStringLiteral("A12345678"));   // positions 101 to 109 of the frame
    Mmain::Valores().RutaDat = antes;
}
