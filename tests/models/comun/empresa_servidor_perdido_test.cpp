// A company of a generation run whose server goes under its transaction, on a
// PostgreSQL server of the test's own: the company is undone and handed to the run
// with no message of its own (the run's next statement says the loss once), and
// its incident line says it in the program's words, never the engine's.

#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/entorno_modelos.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"

#include <optional>

namespace {

class EmpresaServidorPerdido : public EnServidorPropio<EntornoModelo> {};

TEST_P(EmpresaServidorPerdido, LaEmpresaSeDeshaceYSuLineaLoDiceConPalabrasDelPrograma)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    const QString conn = Mmain::Valores().ConnModelos;
    const auto historia = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM histmod WHERE emp = 7"), {}, conn);
        return int(rs.campo(QStringLiteral("n")).aNumero());
    };
    // The loss met by a write, and by a question about the database.
    for (const bool pregunta : {false, true}) {
        SCOPED_TRACE(pregunta ? "pregunta" : "escritura");
        Guion g;
        std::optional<ErrorSql> anotado;
        const bool hecho = ComunMod::GeneraEmpresaEnTransaccion(
            QStringLiteral("349"), 7, std::nullopt, {conn},
            [&] {
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('349', 2021, 7, 'C', 1, 'GEN')"),
                                   {}, conn);
                ASSERT_TRUE(s.para()) << s.salida_.toStdString();
                if (pregunta)
                    ModSQL::ExisteBaseDatos(QStringLiteral("qvcon7"), conn);
                else
                    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('349', 2021, 7, 'C', 1, 'MOD')"),
                                       {}, conn);
            },
            [&](const ErrorSql &e) { anotado = e; });
        EXPECT_FALSE(hecho);
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(anotado.has_value());
        EXPECT_TRUE(ErroresBd::ConexionPerdida(*anotado, conn)) << anotado->descripcion().toStdString();
        EXPECT_TRUE(ComunMod::FalloConTextoPropio(*anotado));
        const QString linea = ComunMod::TextoFalloEmpresa(*anotado);
        EXPECT_TRUE(linea.startsWith(QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                                    "conexión con el servidor de base de datos")))
            << linea.toStdString();
        EXPECT_FALSE(linea.contains(QStringLiteral("connection"))) << linea.toStdString();
        ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        EXPECT_EQ(historia(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, EmpresaServidorPerdido, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
