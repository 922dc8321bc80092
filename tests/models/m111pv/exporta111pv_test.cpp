// The hand-over to the council's program on both engines, with a stand-in Java
// runtime (a script that records its arguments and, when told, writes the
// exporter's error file or ends with an error code): the exporter's arguments,
// the error file's first line, the question to open the council's program and
// how that program is started; a runtime that is not there; the run dialog's
// checks of the range and the settings window of the council folder.

#include "models/m111pv/entorno111pv.h"
#include "models/m111pv/exporta111pv.h"
#include "models/m111pv/win/frmexp111pv.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "platform/rutas.h"
#include "support/guion.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QThread>

namespace {

class Exporta111PV : public Entorno111PV {
protected:
    void SetUp() override
    {
        Entorno111PV::SetUp();
        empieza(QStringLiteral("N"), QStringLiteral("G"));
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        QDir().mkpath(Rutas::Mapea(QStringLiteral("C:\\AEAT")));
        dat = Rutas::Mapea(Mmain::Valores().RutaDat);
        QDir().mkpath(QDir(dat).filePath(QStringLiteral("java")));
        QFile c(QDir(dat).filePath(QStringLiteral("java/Mod111PV.class")));
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
        QDir().mkpath(QDir(dat).filePath(QStringLiteral("java/lib")));
        jdbc = QDir(dat).filePath(QStringLiteral("java/lib/sqljdbc4.jar"));
        QFile j(jdbc);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        registro = QDir(e->raiz()).filePath(QStringLiteral("argumentos.txt"));
        java = QDir(e->raiz()).filePath(QStringLiteral("java.sh"));
        QFile s(java);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Text));
        // One line per argument, then "--" and the working folder; the marks in the
        // data folder say what the exporter should do.
        QTextStream(&s) << "#!/bin/sh\n"
                        << "for a in \"$@\"; do echo \"$a\" >> '" << registro << "'; done\n"
                        << "echo -- >> '" << registro << "'\n"
                        << "pwd >> '" << registro << "'\n"
                        << "if [ -f '" << dat << "/falla' ]; then cat '" << dat << "/falla' > '" << dat << "/Log111PV.txt'; fi\n"
                        << "if [ -f '" << dat << "/codigo' ]; then exit 3; fi\n"
                        << "exit 0\n";
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        e->kardo(QStringLiteral("Java111PV"), java);
        // The server as the exporter takes it: host and instance.
        Mmain::Valores().NomServidor = QStringLiteral("SRVDATOS\\KARDO");
        consejo = QStringLiteral("C:\\BFA\\MOD_LIBRE110\\2021");
        QDir().mkpath(Rutas::Mapea(consejo));
    }
    QStringList argumentos()
    {
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    void marca(const QString &nombre, const QByteArray &contenido)
    {
        QFile f(QDir(dat).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QString dat, jdbc, registro, java, consejo;
};

TEST_P(Exporta111PV, ArgumentosYProgramaDelConsejo)
{
    Guion g;
    g.responde(ComunI::vbYes);
    EXPECT_FALSE(Gen111PV::Inter111PV(3, 40, 2, QStringLiteral("T"), consejo));
    const QString carpeta = Rutas::Mapea(consejo);
    const QString s = QDir::listSeparator();
    const QStringList esperado{
        // Class path: the current folder, the exporter's, the council's program, the driver.
        QStringLiteral("-cp"),
        QStringLiteral(".") + s + dat + QStringLiteral("/java") + s + carpeta + QStringLiteral("/m110-app.jar") + s + dat
            + QStringLiteral("/java/lib/sqljdbc4.jar"),
        QStringLiteral("Mod111PV"), QStringLiteral("SRVDATOS"), QStringLiteral("KARDO"), QStringLiteral("2021"),
        QStringLiteral("G"), QStringLiteral("3"), QStringLiteral("40"), QStringLiteral("T"), QStringLiteral("2"),
        QStringLiteral("N"), dat, carpeta,
        QStringLiteral("--"), QDir::currentPath(),
        // The council's program, after the question, in the default folder of the year.
        QStringLiteral("-cp"), QStringLiteral(".") + s + carpeta, QStringLiteral("-jar"), carpeta + QStringLiteral("/m110-app.jar"),
        QStringLiteral("--"), carpeta};
    // The council's program is not waited for.
    for (int i = 0; i < 50 && argumentos().size() < esperado.size(); ++i)
        QThread::msleep(100);
    EXPECT_EQ(argumentos(), esperado);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea abrir el programa del BFA Modelo 111?")});
    // Nothing of the returns changes.
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111pv"), {}), QStringLiteral("0"));

    // A server without an instance: the instance is an empty argument, the others keep their places.
    Mmain::Valores().NomServidor = QStringLiteral("SRVDATOS");
    const QStringList a = Gen111PV::ArgumentosExportador(1, 9, 5, QStringLiteral("M"), consejo);
    ASSERT_EQ(a.size(), 14);
    EXPECT_EQ(a.mid(3, 5), (QStringList{QStringLiteral("SRVDATOS"), QString(), QStringLiteral("2021"), QStringLiteral("G"),
                                         QStringLiteral("1")}));
    EXPECT_EQ(a.mid(9, 2), (QStringList{QStringLiteral("M"), QStringLiteral("5")}));
}

TEST_P(Exporta111PV, ErroresDelExportadorYDelEntorno)
{
    {
        SCOPED_TRACE("fichero de errores");
        marca(QStringLiteral("falla"), "Sin conexión con la base de datos\nsegunda línea\n");
        Guion g;
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Error: Sin conexión con la base de datos")});
    }
    {
        SCOPED_TRACE("primera línea vacía");
        marca(QStringLiteral("falla"), "\nalgo\n");
        Guion g;
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
        QFile::remove(QDir(dat).filePath(QStringLiteral("falla")));
    }
    {
        SCOPED_TRACE("código de salida");
        marca(QStringLiteral("codigo"), "");
        Guion g;
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        // An error file of an earlier run was removed first.
        EXPECT_FALSE(QFile::exists(QDir(dat).filePath(QStringLiteral("Log111PV.txt"))));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Error: la exportación a BFA terminó con el código 3")});
        QFile::remove(QDir(dat).filePath(QStringLiteral("codigo")));
    }
    {
        SCOPED_TRACE("sin Java");
        e->kardo(QStringLiteral("Java111PV"), QDir(e->raiz()).filePath(QStringLiteral("no-hay-java")));
        Guion g;
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("El programa: "))) << g.textos().first().toStdString();
        EXPECT_FALSE(g.contiene(QStringLiteral("¿Desea abrir")));
        e->kardo(QStringLiteral("Java111PV"), java);
    }
    {
        SCOPED_TRACE("sin exportador ni controlador");
        QFile::remove(jdbc);
        Guion g;
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe el fichero sqljdbc4.jar. Contacte con su distribuidor.")});
        QFile::remove(QDir(dat).filePath(QStringLiteral("java/Mod111PV.class")));
        g.limpia();
        Gen111PV::Inter111PV(1, 9999, 1, QStringLiteral("M"), consejo);
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe el fichero Mod111PV.class. Contacte con su distribuidor.")});
    }
}

TEST_P(Exporta111PV, DialogoCompruebaElRango)
{
    guardadoPV(5, 2, QStringLiteral("T"), {{12, 1}});
    guardadoPV(6, 2, QStringLiteral("M"), {{12, 1}});
    const struct { const char *desde, *hasta, *mensu; int per; const char *mensaje; const char *hastaFinal; } casos[] = {
        {"9", "3", "T", 2, "La empresa final no puede ser inferior a la inicial", "3"},
        {"0", "0", "T", 2, "Debe especificar la empresa final", "0"},
        {"1", "", "T", 2, "", "9999"},
        {"1", "9", "T", 3, "No existen empresas con el modelo 111PV generado en el rango especificado.", "9"},
        {"6", "9", "T", 2, "No existen empresas con el modelo 111PV generado en el rango especificado.", "9"},
        {"6", "9", "D", 2, "", "9"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3%4").arg(QLatin1String(c.desde), QLatin1String(c.hasta), QLatin1String(c.mensu)).arg(c.per).toStdString());
        FrmExp111PV d;
        d.Mensu = QString::fromLatin1(c.mensu);
        d.txtEmpIni->setText(QString::fromLatin1(c.desde));
        d.txtEmpFin->setText(QString::fromLatin1(c.hasta));
        d.txtTrimestre->setValor(c.per);
        d.show();
        // The caller's period stays at the first activation.
        EXPECT_EQ(int(d.txtTrimestre->Valor()), c.per);
        Guion g;
        const bool bien = d.CompruebaDatos();
        EXPECT_EQ(bien, QString::fromLatin1(c.mensaje).isEmpty());
        EXPECT_EQ(g.textos().join(QString()), QString::fromLatin1(c.mensaje));
        EXPECT_EQ(d.txtEmpFin->text(), QString::fromLatin1(c.hastaFinal));
        EXPECT_EQ(d.Mensu, QString::fromLatin1(c.mensu) == QLatin1String("D") ? QStringLiteral("M") : QStringLiteral("T"));
    }
    // A company of the range barred to the user stops the hand-over.
    usuario(QStringLiteral("07"));
    prohibe(QStringLiteral("07"), QStringLiteral("N"), QStringLiteral("005"), 1, QStringLiteral("G"));
    {
        FrmExp111PV d;
        d.Mensu = QStringLiteral("T");
        d.txtEmpIni->setText(QStringLiteral("1"));
        d.txtEmpFin->setText(QStringLiteral("9"));
        d.txtTrimestre->setValor(2);
        d.show();
        Guion g;
        EXPECT_FALSE(d.CompruebaDatos());
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No tiene acceso a la empresa: 005")});
        // A range without it passes.
        d.txtEmpIni->setText(QStringLiteral("6"));
        g.limpia();
        d.CmbTip300->setCurrentIndex(0);
        d.txtTrimestre->setValor(2);
        EXPECT_TRUE(d.CompruebaDatos()) << g.textos().join(QStringLiteral(" | ")).toStdString();
    }
    // Another kind chosen: the label follows and the period becomes today's.
    FrmExp111PV d;
    d.Mensu = QStringLiteral("T");
    d.txtTrimestre->setValor(2);
    d.show();
    EXPECT_EQ(d.Label3->text(), QStringLiteral("Trimestre (1/2/3/4)..........."));
    d.CmbTip300->setCurrentIndex(0);
    EXPECT_EQ(d.Label3->text(), QStringLiteral("Mes ( 1 - 12 )..................."));
    EXPECT_EQ(d.Mensu, QStringLiteral("M"));
    if (const QString dir = qEnvironmentVariable("KARDO_CAPTURAS"); !dir.isEmpty())
        d.grab().save(QDir(dir).filePath(QStringLiteral("frmexp111pv.png")));
}

TEST_P(Exporta111PV, UbicacionDelProgramaDelConsejo)
{
    FrmRuta111PV w;
    Guion g;
    EXPECT_FALSE(w.Graba());
    w.Txt111PV->setText(QStringLiteral("C:\\BFA\\OTRO"));
    EXPECT_FALSE(w.Graba());
    EXPECT_EQ(g.textos(),
              (QStringList{QStringLiteral("Debe especificar la ubicación del programa de autoayuda del modelo 111 suministrado por el BFA."),
                           QStringLiteral("En la ubicación especificada no existe el programa de autoayuda del modelo 111 suministrado por el BFA.")}));
    QFile f(QDir(Rutas::Mapea(consejo)).filePath(QStringLiteral("m110-app.jar")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w.Txt111PV->setText(consejo);
    // "Cancelar" in the folder chooser keeps the folder shown.
    g.respondeCarpeta(QString());
    w.Examina();
    EXPECT_EQ(w.Txt111PV->text(), consejo);
    EXPECT_TRUE(w.Graba());
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Ruta111PV"), Mmain::IniAjustesFamilia()), consejo);
}

INSTANTIATE_TEST_SUITE_P(Motores, Exporta111PV, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
