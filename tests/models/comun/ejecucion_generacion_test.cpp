// The shared generation run and the company's journal: each company's steps find
// its journal catalog in ConnEmpresa, and a model that writes to the journal has
// it in the company's transaction, on both engines.

#include "common/ficheros_ejecucion.h"
#include "data/errorsql.h"
#include "platform/texto_ansi.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/entorno_modelos.h"
#include "support/guion.h"

namespace {

class EjecucionGeneracion : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
        for (int emp : {3, 4})
            ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE apuntes (n INTEGER)"), diario(emp));
    }
    QString diario(int emp) { return db->conn(QStringLiteral("qvcon%1").arg(emp)); }
    int apuntes(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM apuntes"), {}, diario(emp));
        return int(rs.campo(0).numero());
    }
    // A run of companies 3 and 4 whose generation writes a line to the company's
    // journal, and fails for company 4 after it.
    ComunMod::PasosGeneracion pasos(QStringList &vistos)
    {
        ComunMod::PasosGeneracion m;
        m.modelo = QStringLiteral("202");
        m.progreso = QStringLiteral("%1");
        m.genera = [&vistos](const Recordset &, long emp) {
            const QString conn = Mmain::Valores().ConnEmpresa;
            vistos << CadenaConexion::analiza(conn).catalogo;
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO apuntes (n) VALUES (1)"), conn);
            if (emp == 4)
                throw ErrorSql(ErrorSql::kRestriccion, QStringLiteral("falla"));
            return true;
        };
        return m;
    }
    PeticionGeneracion peticion()
    {
        PeticionGeneracion p;
        p.desdeEmpresa = 3;
        p.hastaEmpresa = 4;
        p.consultaEmpresas = QStringLiteral("SELECT 3 AS emp_cod UNION SELECT 4 ORDER BY 1");
        return p;
    }
};

TEST_P(EjecucionGeneracion, CadaEmpresaTieneSuDiarioYElQueLoEscribeLoDeshaceSiFalla)
{
    // Another company's journal left by an earlier step.
    Mmain::ConexionApp(9);
    Guion g;
    QStringList vistos;
    ComunMod::PasosGeneracion m = pasos(vistos);
    m.escribeDiario = true;
    EXPECT_TRUE(ComunMod::EjecutaGeneracion(peticion(), m));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("qvcon3"), QStringLiteral("qvcon4")}));
    EXPECT_EQ(apuntes(3), 1);
    EXPECT_EQ(apuntes(4), 0);
    const QString incidencias = TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(QStringLiteral("202")));
    EXPECT_TRUE(incidencias.contains(QStringLiteral("la empresa queda como estaba"))) << incidencias.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, EjecucionGeneracion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
