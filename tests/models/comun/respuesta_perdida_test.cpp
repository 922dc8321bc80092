// A company's generation whose COMMIT reached the server and whose answer was lost (the
// forwarder of the test's own cuts it on PostgreSQL; on SQLite the seam's input/output
// error after the commit): the company was generated, and the program finds it so from
// the transaction's mark once the server answers: no box, no incident line, one run of
// the company's work, its rows and its count once.

#include "data/errorsql.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/entorno_modelos.h"
#include "support/con_proxy.h"
#include "support/guion.h"

#include <optional>

namespace {

class RespuestaPerdida : public ConProxy<EntornoModelo> {};

TEST_P(RespuestaPerdida, LaEmpresaGrabadaSeDaPorGenerada)
{
    arranca(QStringLiteral("C"));
    const QString conn = Mmain::Valores().ConnModelos;
    const auto cuenta = [&](const QString &sql) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, conn);
        return rs.Eof() ? -1 : int(rs.campo(0).aNumero());
    };
    // Generated before (count 1) and not: the count's update and its first insert.
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "generada antes" : "primera vez");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod WHERE emp = 7"), {}, conn);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod WHERE emp = 7"), {}, conn);
        if (antes)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('349', 2021, 'C', 7, 1)"),
                               {}, conn);
        Guion g;
        int vueltas = 0;
        std::optional<QString> anotado;
        bool hecho = false;
        pierdeRespuestaTras(QStringLiteral("'349', 2021, 7, 'C', 1, 'GEN'"));
        EXPECT_NO_THROW(hecho = ComunMod::GeneraEmpresaEnTransaccion(
                            QStringLiteral("349"), 7, std::nullopt, {conn},
                            [&] {
                                ++vueltas;
                                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) "
                                                                  "VALUES ('349', 2021, 7, 'C', 1, 'GEN')"),
                                                   {}, conn);
                            },
                            [&](const ErrorSql &e) { anotado = ComunMod::TextoFalloEmpresa(e); }));
        ModSQL::PonFallos({});
        EXPECT_TRUE(respuestaPerdida());
        EXPECT_TRUE(hecho);
        EXPECT_FALSE(anotado.has_value()) << anotado.value_or(QString()).toStdString();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.errores(), 0);
        EXPECT_EQ(vueltas, 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = 7")), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT veces FROM genmod WHERE emp = 7")), antes ? 2 : 1);
    }
}

// A marked transaction's mark is found after its commit's answer was lost, whatever its
// writes: with bound values or not, and with its first write undone with a savepoint
// (which must not have taken the mark with it): the commit is known applied, and only
// what it kept is there.
TEST_P(RespuestaPerdida, LaMarcaSeEncuentraSeanCualesSeanSusEscrituras)
{
    arranca(QStringLiteral("C"));
    const QString conn = Mmain::Valores().ConnModelos;
    const QString insercion = QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, apte) VALUES ");
    struct Caso {
        const char *nombre;
        bool conValores;        // the writes bind their values
        bool primeraDeshecha;   // the first write in a savepoint undone
    } casos[] = {
        {"una escritura con valores", true, false},
        {"la primera en un punto deshecho", true, true},
        {"sin valores ligados", false, false},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString apte = QStringLiteral("'perdida%1'").arg(++n);
        // The answer lost is the commit's after the write of 'GEN'.
        const auto fila = [&](const QString &acc) { return QStringLiteral("'%1', %2)").arg(acc, apte); };
        const auto escribe = [&](const QString &acc) {
            if (caso.conValores)
                ModSQL::EjecutaSql(insercion + QStringLiteral("(?, ?, ?, ?, ?, ") + fila(acc),
                                   {QStringLiteral("349"), 2021, 7, QStringLiteral("C"), n}, conn);
            else
                ModSQL::EjecutaSql(insercion + QStringLiteral("('349', 2021, 7, 'C', %1, ").arg(n) + fila(acc), {}, conn);
        };
        pierdeRespuestaTras(fila(QStringLiteral("GEN")));
        std::optional<ErrorSql> lanzado;
        try {
            ModSQL::Transaccion t({conn});
            t.perdidaAlLlamador();
            t.marca(conn);
            t.deshaceEntera();
            if (caso.primeraDeshecha) {
                ModSQL::PuntoTransaccion punto;
                escribe(QStringLiteral("BOR"));
            }
            escribe(QStringLiteral("GEN"));
            t.confirma();
        } catch (const ErrorSql &e) {
            lanzado = e;
        }
        ModSQL::PonFallos({});
        EXPECT_TRUE(respuestaPerdida());
        ASSERT_TRUE(lanzado.has_value());
        ASSERT_TRUE(ModSQL::ConfirmacionIncierta());
        EXPECT_EQ(ModSQL::CompruebaConfirmacion(), ModSQL::Confirmacion::Aplicada);
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT acc FROM histmod WHERE emp = 7 AND per = ?"), ModSQL::Parametros{n}, conn);
        QStringList acciones;
        for (; !rs.Eof(); rs.MoveNext())
            acciones << rs.campo(0).aTexto();
        EXPECT_EQ(acciones, QStringList{QStringLiteral("GEN")});
    }
}

// The same with the server (the disk on SQLite) not answering again until the run ends:
// the box of the loss, answered Cancelar, is the one message; the company, whose commit
// was in fact applied, is named as not known, and the company after it as left as it was.
TEST_P(RespuestaPerdida, SinServidorQueRespondaLaEmpresaSeNombraComoNoSabida)
{
    arranca(QStringLiteral("C"));
    const QString conn = Mmain::Valores().ConnModelos;
    pierdeRespuestaYNoVuelve(QStringLiteral("'GEN'"));
    Guion g;
    g.responde(ComunI::vbCancel);
    std::optional<ErrorSql> lanzado;
    try {
        ComunMod::GeneraEmpresaEnTransaccion(QStringLiteral("349"), 7, std::nullopt, {conn}, [&] {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('349', 2021, 7, 'C', 1, 'GEN')"),
                               {}, conn);
        });
    } catch (const ErrorSql &e) {
        lanzado = e;
    }
    ModSQL::PonFallos({});
    ASSERT_TRUE(lanzado.has_value());
    EXPECT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    Recordset empresas;
    empresas.abre({QStringLiteral("emp_cod")}, {3}, {{QVariant(7)}, {QVariant(8)}});
    QStringList lineas;
    ComunMod::NombraEmpresasRestantes(empresas, *lanzado,
                                      [&](long emp, const QString &t) { lineas << QString::number(emp) + QLatin1Char(' ') + t; });
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas.at(0).startsWith(QStringLiteral("7 No se sabe si se ha generado el modelo"))) << lineas.at(0).toStdString();
    EXPECT_TRUE(lineas.at(1).startsWith(QStringLiteral("8 No se ha generado el modelo, la empresa queda como estaba")))
        << lineas.at(1).toStdString();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = 7"), {}, conn);
    EXPECT_EQ(rs.campo(0).aNumero(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, RespuestaPerdida, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
