// The 180 of the 2020 edition over the sample: company 3 files it; its journal's rent
// withholding (800 at 19 %) names the landlord of the directory and the let premises,
// so the line carries NIF, name, cadastral reference and a rate of 19.00, and the
// incident file has no remark on it.

#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/recordset.h"
#include "models/m180/genera180.h"
#include "bridge/muestra.h"
#include "platform/texto_ansi.h"

#include <QRegularExpression>

#include <QFileInfo>

namespace {

class Muestra180 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        muestra2020(3);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
};

TEST_P(Muestra180, ElAlquilerDeLaMuestraTieneArrendadorEInmueble)
{
    PeticionGeneracion p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 3;
    p.mensu = QStringLiteral("A");
    p.desdeFecha = QDate(2020, 1, 1);
    p.hastaFecha = QDate(2020, 12, 31);
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("180"), 1, 3, p.desdeFecha, 0, p.hastaFecha, QStringLiteral("A"));
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    GuionConDocumentos g;
    ASSERT_TRUE(Gen180::GeneraModelo180(p));
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b180_nif, b180_ape1, b180_nom, b180_refcat, b180ertb, b180ertc, b180_irp FROM mod180 "
                                  "WHERE emp = 3 AND b180_cod <> 999999"),
                   ModSQL::Parametros{}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(0)), Muestra::NifPersona(33456789u));
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(1)).trimmed(), QStringLiteral("VIDAL"));
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(2)).trimmed(), QStringLiteral("ROSA"));
    EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(3)), QStringLiteral("000003UR0103S0001KL"));
    EXPECT_EQ(rs.campo(4).aNumero(), 800);
    EXPECT_EQ(rs.campo(5).aNumero(), 152);
    EXPECT_EQ(rs.campo(6).aNumero(), 19);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // The incident file (shown only when it has something to say) has no remark on the line.
    const QString ruta = ComunI::FicheroIncidencias(QStringLiteral("180"));
    ASSERT_TRUE(QFileInfo::exists(ruta));
    EXPECT_LE(g.abiertos.size(), 1);
    const QByteArray texto = BytesDe(ruta);
    EXPECT_FALSE(texto.contains("L\xEDnea")) << texto.toStdString();
    // Company 3 was registered on 10/08/2020; its rent of 15/02/2020 is declared and named.
    const QString t = TextoAnsi::Decodifica(texto);
    const QString antes = QStringLiteral("Apuntes de retención anteriores al alta de la empresa (10/08/2020): ");
    EXPECT_EQ(t.count(antes), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\n +3 +") + QRegularExpression::escape(antes)
                                              + QStringLiteral("\\d+, del 15/02/2020\\. Se incluyen en el modelo; revíselos\\."))))
        << t.toStdString();
    EXPECT_EQ(g.abiertos.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra180, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
