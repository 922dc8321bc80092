// A company registered or deregistered inside the year, on the 2020 sample
// (company 3 registered on 10/08/2020, company 4 deregistered on 15/05/2020): each
// run keeps the figures its model computes and says in its incident file which
// lines fall outside those dates and what it did with them.

#include "common/consulta_empresas.h"
#include "common/entorno_comun.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m111/genera110.h"
#include "models/m303/genera303.h"
#include "models/m390/genera390.h"
#include "platform/texto_ansi.h"
#include "registry/registro.h"
#include "bridge/muestra.h"
#include "support/generacion_prueba.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace {

class AltaBajaMuestra : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        muestra2020(4);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        capturaResultado(&mostrado);
    }
    void TearDown() override
    {
        EntornoComun::TearDown();
        Edition::establece(Edition(2021));
    }
    PeticionGeneracion peticion(const QString &modelo, int periodo)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = 1;
        p.hastaEmpresa = 4;
        p.periodo = periodo;
        p.mensu = QStringLiteral("T");
        p.desdeFecha = QvaRCom::FechaPeriodo(periodo, 2020, true, QString(), false);
        p.hastaFecha = QvaRCom::FechaPeriodo(periodo, 2020, false, QString(), false);
        const Sentencia s = ComunMod::SqlEmpresasModelo(modelo, 1, 4, p.desdeFecha, periodo, p.hastaFecha, p.mensu);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    QString incidencias(const QString &modelo) { return PruebaGeneracion::Incidencias(modelo); }
    bool guardado(const QString &tabla, int emp, int per)
    {
        return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM %1 WHERE emp = ? AND per = ? AND ano = 2020").arg(tabla),
                                      {emp, per}, modelos());
    }
    QString mostrado;
};

// The withholdings return of the third quarter leaves company 4 out, and says so.
TEST_P(AltaBajaMuestra, RetencionesDeUnTrimestreTrasLaBaja)
{
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(QStringLiteral("111"), 3)));
    EXPECT_FALSE(guardado(QStringLiteral("mod111"), 4, 3));
    EXPECT_TRUE(guardado(QStringLiteral("mod111"), 3, 3));
    const QString t = incidencias(QStringLiteral("111"));
    EXPECT_TRUE(t.contains(QStringLiteral("Dada de baja el 15/05/2020: no se genera el modelo del período 3T; sus apuntes del "
                                          "período no se declaran.")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Dada de alta"))) << t.toStdString();
}

// The VAT return of the fourth quarter takes every company open in the year: company
// 4's lines after its deregistration are declared there, and the run names them; its
// annual summary adds that quarter and says so.
TEST_P(AltaBajaMuestra, IvaDelCuartoTrimestreTrasLaBaja)
{
    Guion g;
    for (int t = 1; t <= 4; ++t)
        ASSERT_TRUE(Gen303::GeneraModelo303(peticion(QStringLiteral("303"), t)));
    EXPECT_TRUE(guardado(QStringLiteral("mod303"), 4, 4));
    const QString t = incidencias(QStringLiteral("303"));
    const QRegularExpression despues(QStringLiteral("Apuntes de IVA posteriores a la baja de la empresa \\(15/05/2020\\): "
                                                    "\\d+, del \\d\\d/\\d\\d/2020( al \\d\\d/\\d\\d/2020)?\\. Se incluyen en "
                                                    "el modelo del período 4T; revíselos\\."));
    EXPECT_TRUE(t.contains(despues)) << t.toStdString();

    mostrado.clear();
    PeticionGeneracion p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 4;
    p.mensu = QStringLiteral("A");
    p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' AND emp_cod = 4");
    ASSERT_TRUE(Gen390::GeneraModelo390(p));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("-Empresa dada de baja el 15/05/2020: el resumen anual incluye el modelo 303 "
                                                 "de 4T, de un período en que no estaba de alta; revíselo.")))
        << mostrado.toStdString();
}

// A period that ends before the registration: no periodic model generates company 3's
// return of the first quarter, and each run's incident file says so (the 202 says it in
// its warnings file).
TEST_P(AltaBajaMuestra, NingunModeloDelPeriodoAnteriorAlAlta)
{
    // Company 3 files the 130 too.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m130 = 'S', emp_m1301t = 'S' WHERE emp_cod = 3 AND apli = 'C'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    const struct {
        const char *modelo, *periodo;
    } casos[] = {{"111", "1T"}, {"115", "1T"}, {"130", "1T"}, {"303", "1T"}, {"349", "1T"}};   // the 202: its warnings file
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString modelo = QLatin1String(c.modelo);
        Guion g;
        ASSERT_TRUE(RegistroModelos::Genera(modelo, peticion(modelo, 1)));
        EXPECT_FALSE(guardado(QStringLiteral("mod") + modelo, 3, 1));
        const QString t = incidencias(modelo);
        EXPECT_TRUE(t.contains(QStringLiteral("Dada de alta el 10/08/2020: no se genera el modelo del período %1")
                                   .arg(QLatin1String(c.periodo))))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("toma los apuntes"))) << t.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, AltaBajaMuestra, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
