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
        capturaResultado(&informe);
    }
    void TearDown() override
    {
        Entorno390::TearDown();
        Edition::establece(Edition(2021));
    }
    QString carpeta, informe;
};

TEST_P(Muestra390, LaActividadPrincipalDeLaMuestraEnLaPagina1)
{
    Guion g;
    // A 303 of the year to add up: a 390 without any is not written.
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), Edition::actual().ano()}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")}});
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
    const QString nombre = QStringLiteral("COMERCIO AL POR MENOR DE ALIMENTACION");
    EXPECT_EQ(columna390(1, QStringLiteral("t09")).aTexto().trimmed(), nombre);
    EXPECT_EQ(columna390(1, QStringLiteral("t10")).aTexto(), QStringLiteral("1"));

    PeticionListado l;
    l.desdeEmpresa = 1;
    l.hastaEmpresa = 1;
    l.modo = QStringLiteral("L");
    EXPECT_EQ(Mod390::GeneraFichero390(l), 1);
    QFile f(l.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString t = TextoAnsi::Decodifica(f.readAll());
    const qsizetype p1 = t.indexOf(QStringLiteral("<T39001000>"));
    ASSERT_GE(p1, 0);
    // Positions 148 to 192 of page 1: the main activity's name (40), key (1) and heading (4).
    EXPECT_EQ(t.mid(p1 + 147, 45).toStdString(), (nombre.leftJustified(40) + QStringLiteral("1") + iae).toStdString());
}

// A company with two activities marked main (the sample's company 9 adds its
// leasing as a second one): the later one is declared first, and the run says so.
TEST_P(Muestra390, DosActividadesPrincipalesSeAvisan)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_act2 = 'ALQUILER DE LOCALES', emp_cact2 = '3', emp_iae2 = '861.2', "
                                      "actactiv2 = 'S', actprinc2 = 'S' WHERE apli = 'C' AND emp_cod = 2"),
                       db->conn(QStringLiteral("zavoruzadi")));
    Guion g;
    PeticionGeneracion p;
    p.desdeEmpresa = 2;
    p.hastaEmpresa = 2;
    p.mensu = QStringLiteral("A");
    p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' AND emp_cod = 2");
    ASSERT_TRUE(Gen390::GeneraModelo390(p));
    EXPECT_TRUE(informe.contains(QStringLiteral("Tiene marcadas 2 actividades principales. Revíselas ya que se declara como "
                                                "principal la última marcada: ALQUILER DE LOCALES 861.2.")))
        << informe.toStdString();
    EXPECT_EQ(columna390(2, QStringLiteral("t09")).aTexto().trimmed(), QStringLiteral("ALQUILER DE LOCALES"));
    EXPECT_EQ(columna390(2, QStringLiteral("t12")).aTexto().trimmed(), QStringLiteral("CONSTRUCCION DE EDIFICIOS"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
