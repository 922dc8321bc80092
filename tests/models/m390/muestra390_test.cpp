// The 390 of the 2020 edition over the sample's accounting companies: their main
// activity is declared, active and marked as the main one, so page 1 of the return
// and of the file carry its name, its key and its IAE heading, and the run does not
// warn that no main activity is marked.

#include "data/edition.h"
#include "models/m390/entorno390.h"
#include "models/m390/fichero390.h"
#include "models/m390/genera390.h"
#include "platform/texto_ansi.h"
#include "bridge/muestra.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>

namespace {

class Muestra390 : public Entorno390 {
protected:
    void SetUp() override
    {
        Entorno390::SetUp();
        muestra2020(2);
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            QFile f(p.value(QStringLiteral("Fic")).toString());
            if (f.open(QIODevice::ReadOnly))
                informe += TextoAnsi::Decodifica(f.readAll());
            return QVariant();
        });
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno390::TearDown();
        Edition::establece(Edition(2021));
    }
    QString carpeta, informe;
};

TEST_P(Muestra390, LaActividadPrincipalDeLaMuestraEnLaPagina1)
{
    Guion g;
    PeticionGeneracion p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 1;
    p.mensu = QStringLiteral("A");
    p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' AND emp_cod = 1");
    ASSERT_TRUE(Gen390::GeneraModelo390(p));
    EXPECT_FALSE(informe.contains(QStringLiteral("No tiene marcada actividad principal"))) << informe.toStdString();

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_iae1 FROM empconta WHERE apli = 'C' AND emp_cod = 1"), ModSQL::Parametros{},
                   db->conn(QStringLiteral("zavoruzadi")));
    const QString iae = rs.campo(0).aTexto().trimmed();
    ModSQL::CierraRs(rs);
    ASSERT_EQ(iae.size(), 4);
    EXPECT_EQ(columna390(1, QStringLiteral("t09")).aTexto().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(columna390(1, QStringLiteral("t10")).aTexto(), QStringLiteral("1"));

    PeticionListado l;
    l.desdeEmpresa = 1;
    l.hastaEmpresa = 1;
    l.modo = QStringLiteral("L");
    EXPECT_EQ(Mod390::GeneraFichero390(l), 1);
    QFile f(l.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = TextoAnsi::Decodifica(f.readAll());
    const qsizetype p1 = t.indexOf(QStringLiteral("<T39001000>"));
    ASSERT_GE(p1, 0);
    // Positions 148 to 192 of page 1: the main activity's name (40), key (1) and heading (4).
    EXPECT_EQ(t.mid(p1 + 147, 45).toStdString(), (QStringLiteral("A").leftJustified(40) + QStringLiteral("1") + iae).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
