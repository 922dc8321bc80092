// A company of a generation run whose server goes under its transaction, on a
// PostgreSQL server of the test's own: the company is undone, then the loss is said
// once in the program's words. Reintentar tries the company again (it is generated
// once); Cancelar hands the loss to the run, which stops naming the company, and
// whose incident line says it in the program's words, never the engine's.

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
    // The loss met by a write, by a question about the database and by a stored
    // procedure; each answered Cancelar and Reintentar (the server started again before
    // the answer).
    enum Modo { Escritura, Pregunta, Procedimiento };
    for (const Modo modo : {Escritura, Pregunta, Procedimiento}) {
        const bool pregunta = modo == Pregunta;
        for (const int respuesta : {int(ComunI::vbCancel), int(ComunI::vbRetry)}) {
            const bool reintenta = respuesta == ComunI::vbRetry;
            SCOPED_TRACE(std::string(modo == Escritura ? "escritura" : pregunta ? "pregunta" : "procedimiento")
                         + (reintenta ? " reintentar" : " cancelar"));
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod WHERE emp = 7"), {}, conn);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod WHERE emp = 7"), {}, conn);
            Guion g;
            g.responde(respuesta);
            int perdidas = 0;
            cuentaPerdidas(g, reintenta, perdidas);
            int vueltas = 0;
            std::optional<ErrorSql> anotado, lanzado;
            bool hecho = false;
            try {
                hecho = ComunMod::GeneraEmpresaEnTransaccion(
                    QStringLiteral("349"), 7, std::nullopt, {conn},
                    [&] {
                        ++vueltas;
                        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('349', 2021, 7, 'C', 1, 'GEN')"),
                                           {}, conn);
                        if (vueltas == 1) {
                            ASSERT_TRUE(s.para()) << s.salida_.toStdString();
                        }
                        if (pregunta) {
                            ModSQL::ExisteBaseDatos(QStringLiteral("qvcon7"), conn);
                        } else if (modo == Procedimiento) {
                            Recordset rs;
                            RegistroProcedimientos::ejecutaTexto(rs, conn, QStringLiteral("SPPRUEBA"),
                                                                 QStringLiteral("SELECT 1 AS uno"), {});
                        } else
                            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('349', 2021, 7, 'C', 1, 'MOD')"),
                                               {}, conn);
                    },
                    [&](const ErrorSql &e) { anotado = e; });
            } catch (const ErrorSql &e) {
                lanzado = e;
            }
            EXPECT_EQ(g.errores(), 0);
            EXPECT_EQ(perdidas, 1) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(anotado.has_value());
            perdidaEnElLog(g, conn);
            if (!s.arrancado()) {
                ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
            if (reintenta) {
                EXPECT_TRUE(hecho);
                EXPECT_FALSE(lanzado.has_value());
                EXPECT_EQ(vueltas, 2);
                // Generated once: its two rows and one count.
                EXPECT_EQ(historia(), modo == Escritura ? 2 : 1);
                Recordset rs;
                ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE emp = 7"), {}, conn);
                ASSERT_FALSE(rs.Eof());
                EXPECT_EQ(rs.campo(QStringLiteral("veces")).aNumero(), 1);
                continue;
            }
            EXPECT_FALSE(hecho);
            ASSERT_TRUE(lanzado.has_value());
            EXPECT_TRUE(ErroresBd::ConexionPerdida(*lanzado, conn)) << lanzado->descripcion().toStdString();
            EXPECT_TRUE(ComunMod::PerdidaSinReintento(*lanzado));
            EXPECT_TRUE(ComunMod::FalloConTextoPropio(*lanzado));
            const QString linea = ComunMod::TextoFalloEmpresa(*lanzado);
            EXPECT_TRUE(linea.startsWith(QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                                        "conexión con el servidor de base de datos")))
                << linea.toStdString();
            EXPECT_FALSE(linea.contains(QStringLiteral("connection"))) << linea.toStdString();
            EXPECT_EQ(historia(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, EmpresaServidorPerdido, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
