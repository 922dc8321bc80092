// The 303 electronic code written into the declarant record of a 340 file: the
// record's positions 400 to 415, the other lines as they were, the temporary
// copy, the refusals; and the window as a person uses it.

#include "app/entorno_app.h"
#include "models/m303/codigo_e303.h"
#include "models/m303/win/frmcode303.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class CodigoE303 : public ::testing::Test {
protected:
    void SetUp() override { e = std::make_unique<EntornoApp>(); }
    void TearDown() override
    {
        CierraVentanas();
        e.reset();
    }
    QString escribe(const QByteArray &bytes)
    {
        const QString ruta = e->raiz() + QStringLiteral("/340.txt");
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    static QByteArray lee(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A declarant record of 500 characters: its prefix and blanks from position 400.
    static QByteArray declarante() { return QByteArray("1340").append(QByteArray(395, 'A')).append(QByteArray(101, ' ')); }
    static QByteArray detalle(char c) { return QByteArray("2340").append(QByteArray(496, c)); }
    std::unique_ptr<EntornoApp> e;
};

TEST_F(CodigoE303, EscribeElCodigoEnLasPosiciones400A415)
{
    const QByteArray original = declarante() + "\r\n" + detalle('x') + "\r\n" + declarante() + "\r\n" + detalle('y') + "\r\n";
    const QString ruta = escribe(original);
    ASSERT_TRUE(CodE303::IntroduceCodigo(ruta, QStringLiteral("  ABCD1234EFGH5678 ")));
    const QList<QByteArray> lineas = lee(ruta).split('\n');
    ASSERT_EQ(lineas.size(), 5);   // four lines, each ended by CR LF
    for (int i : {0, 2}) {
        const QByteArray l = lineas.at(i);
        EXPECT_EQ(l.size(), 501);   // with its CR
        EXPECT_EQ(l.left(399), declarante().left(399));
        EXPECT_EQ(l.mid(399, 16), QByteArray("ABCD1234EFGH5678"));
        EXPECT_EQ(l.mid(415, 85), QByteArray(85, ' '));
    }
    EXPECT_EQ(lineas.at(1), detalle('x') + "\r");
    EXPECT_EQ(lineas.at(3), detalle('y') + "\r");
    // The copy of the file as it was stays in the family folder.
    EXPECT_EQ(lee(CodE303::FicheroTemporal()), original);
}

// The 340 file that others could read (the system's usual mask) and its copy come out
// the user's alone: they hold the company's books.
TEST_F(CodigoE303, ElFicheroYSuCopiaSonSoloDelUsuario)
{
    const mode_t mascara = ::umask(022);
    const QString ruta = escribe(declarante() + "\r\n");
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    QFile::remove(CodE303::FicheroTemporal());
    const bool hecho = CodE303::IntroduceCodigo(ruta, QStringLiteral("ABCD1234EFGH5678"));
    ::umask(mascara);
    ASSERT_TRUE(hecho);
    for (const QString &f : {ruta, CodE303::FicheroTemporal()})
        EXPECT_EQ(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << f.toStdString();
}

TEST_F(CodigoE303, CasosDelRegistroDeclarante)
{
    // A record shorter than 399 characters is kept whole before the code.
    QString ruta = escribe("1340CORTO\r\n");
    ASSERT_TRUE(CodE303::IntroduceCodigo(ruta, QStringLiteral("ABCD1234EFGH5678")));
    EXPECT_EQ(lee(ruta), QByteArray("1340CORTOABCD1234EFGH5678") + QByteArray(85, ' ') + "\r\n");
    // A file without a declarant record is written back as it was.
    const QByteArray sin = detalle('z') + "\r\n";
    ruta = escribe(sin);
    ASSERT_TRUE(CodE303::IntroduceCodigo(ruta, QStringLiteral("ABCD1234EFGH5678")));
    EXPECT_EQ(lee(ruta), sin);
    // A code the code page cannot hold in part keeps the record's 500 bytes.
    ruta = escribe(declarante() + "\r\n");
    ASSERT_TRUE(CodE303::IntroduceCodigo(ruta, QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("BCD1234EFGH5678")));
    EXPECT_EQ(lee(ruta).size(), 502);
    EXPECT_EQ(lee(ruta).mid(399, 16), QByteArray("?BCD1234EFGH5678"));
}

TEST_F(CodigoE303, CodigoIncorrectoOFicheroQueNoSePuedeLeer)
{
    const QByteArray original = declarante() + "\r\n";
    const QString ruta = escribe(original);
    QString error;
    EXPECT_FALSE(CodE303::IntroduceCodigo(ruta, QStringLiteral("ABCD1234EFGH567"), &error));
    EXPECT_EQ(error, QStringLiteral("Código electrónico del 303 Incorrecto"));
    EXPECT_EQ(lee(ruta), original);
    EXPECT_FALSE(CodE303::IntroduceCodigo(e->raiz() + QStringLiteral("/no.txt"), QStringLiteral("ABCD1234EFGH5678"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se puede leer el fichero del modelo 340")));
}

// The window: a code of 15 characters says so and stays; Enter with 16 rewrites
// the file and closes; the close button leaves file and earlier copy alone.
TEST_F(CodigoE303, VentanaDelCodigoElectronico)
{
    const QByteArray original = declarante() + "\r\n" + detalle('x') + "\r\n";
    const QString ruta = escribe(original);
    {
        QFile copia(CodE303::FicheroTemporal());
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write("COPIA ANTERIOR");
    }
    Guion g;
    auto *w = new FrmCodE303();
    w->Fichero = ruta;
    w->Memp = QStringLiteral("TALLERES NORTE SL");
    w->Mper = QStringLiteral("1T");
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->LblEmp->text(), QStringLiteral("TALLERES NORTE SL"));
    EXPECT_EQ(w->LblPer->text(), QStringLiteral("1T"));

    QTest::keyClicks(w->txtCElec, QStringLiteral("ABCD1234EFGH567"));
    QTest::keyClick(w->txtCElec, Qt::Key_Return);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Código electrónico del 303 Incorrecto")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(lee(ruta), original);
    // The box takes at most 16 characters.
    QTest::keyClicks(w->txtCElec, QStringLiteral("89"));
    EXPECT_EQ(w->txtCElec->text(), QStringLiteral("ABCD1234EFGH5678"));

    const QByteArray capturas = qgetenv("KARDO_CAPTURAS");
    if (!capturas.isEmpty())
        w->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmcode303.png"));

    QTest::keyClick(w->txtCElec, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lee(ruta).mid(399, 16), QByteArray("ABCD1234EFGH5678"));
    delete w;

    // Closed with the close button: nothing written.
    const QByteArray escrito = lee(ruta);
    const QByteArray copiaAntes = lee(CodE303::FicheroTemporal());
    FrmCodE303 otra;
    otra.Fichero = ruta;
    otra.show();
    otra.txtCElec->setText(QStringLiteral("ZZZZ1234EFGH5678"));
    otra.Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_FALSE(otra.isVisible());
    EXPECT_EQ(lee(ruta), escrito);
    EXPECT_EQ(lee(CodE303::FicheroTemporal()), copiaAntes);
}

}
