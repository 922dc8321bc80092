#pragma once
// A fixture on a PostgreSQL server of the test's own: KARDO_TEST_PG names it while the
// test runs, so that the fixture's database is made there; the test stops and starts
// it (s) under the program. A server left stopped is started again before the
// fixture's database is dropped.

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/modsql.h"
#include "support/guion.h"
#include "support/servidor_propio.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>

template <class Base>
class EnServidorPropio : public Base {
protected:
    void SetUp() override
    {
        const QString falta = ServidorPropio::falta();
        if (!falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        ASSERT_TRUE(s.crea()) << s.salida_.toStdString();
        ASSERT_TRUE(s.arranca()) << s.salida_.toStdString() << s.registro().toStdString();
        antes = qgetenv("KARDO_TEST_PG");
        qputenv("KARDO_TEST_PG", s.conexion().toUtf8());
        montado = true;
        Base::SetUp();
    }
    void TearDown() override
    {
        if (!montado)
            return;
        if (!s.arrancado()) {
            EXPECT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
        Base::TearDown();
        Conexiones::cierraTodas();
        qputenv("KARDO_TEST_PG", antes);
    }
    // Stopped and started again, as after an idle restart of the server.
    void reinicia()
    {
        ASSERT_TRUE(s.para()) << s.salida_.toStdString();
        ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
    }

    // Takes a statement that holds sql sent while the last text of g's progress window is
    // progreso (a company's write).
    static std::function<bool(const ModSQL::SentenciaEnviada &)> enProgreso(const Guion &g, const QString &sql,
                                                                            const QString &progreso)
    {
        return [&g, sql, progreso](const ModSQL::SentenciaEnviada &x) {
            return x.sql.contains(sql, Qt::CaseInsensitive) && !g.progresos.isEmpty() && g.progresos.last() == progreso;
        };
    }
    // The server stopped at the first statement sent that cuando takes; parado says it was.
    // The observer that was watching before is returned, to be put back.
    ModSQL::ObservadorSentencias paraEn(std::function<bool(const ModSQL::SentenciaEnviada &)> cuando, bool &parado)
    {
        return ModSQL::ObservaSentencias([this, cuando, &parado](const ModSQL::SentenciaEnviada &x) {
            if (!parado && !x.rechazada && cuando(x)) {
                parado = true;
                EXPECT_TRUE(s.para()) << s.salida_.toStdString();
            }
        });
    }
    // Each box of a lost connection counted in perdidas, checked to hold the program's
    // words alone; with reintenta, the server is started again before its answer.
    void cuentaPerdidas(Guion &g, bool reintenta, int &perdidas)
    {
        g.alMostrar = [this, reintenta, &perdidas](const QString &texto) {
            if (!texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")))
                return;
            ++perdidas;
            EXPECT_FALSE(texto.contains(QStringLiteral("Detalle"))) << texto.toStdString();
            if (reintenta) {
                EXPECT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
        };
    }
    // After the run: the observer put back and the server started again when still
    // stopped; the stop came, the loss was said once, among mensajes messages in all,
    // and no SQL-error window was shown.
    void trasLaPerdida(const ModSQL::ObservadorSentencias &anterior, const Guion &g, bool parado, int perdidas,
                       int mensajes = 1)
    {
        ModSQL::ObservaSentencias(anterior);
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
        EXPECT_TRUE(parado);
        EXPECT_EQ(perdidas, 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.textos().size(), mensajes) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g.errores(), 0);
    }
    // The run (ejecuta) with the server stopped at the first statement that cuando takes:
    // the box of the loss answered respuesta (Reintentar starts the server again first), no
    // exception out of the run, then the checks of trasLaPerdida.
    void correPerdiendo(Guion &g, std::function<bool(const ModSQL::SentenciaEnviada &)> cuando, int respuesta,
                        const std::function<void()> &ejecuta, int mensajes = 1)
    {
        bool parado = false;
        const ModSQL::ObservadorSentencias anterior = paraEn(std::move(cuando), parado);
        g.responde(respuesta);
        int perdidas = 0;
        cuentaPerdidas(g, respuesta == ComunI::vbRetry, perdidas);
        EXPECT_NO_THROW(ejecuta());
        trasLaPerdida(anterior, g, parado, perdidas, mensajes);
    }
    // The same stopped at the first statement that holds sql sent while the last text of
    // g's progress window is progreso.
    void correPerdiendo(Guion &g, const QString &sql, const QString &progreso, int respuesta,
                        const std::function<void()> &ejecuta, int mensajes = 1)
    {
        correPerdiendo(g, enProgreso(g, sql, progreso), respuesta, ejecuta, mensajes);
    }
    // The engine's text of the loss went to the error log.
    static void perdidaEnElLog(const Guion &g, const QString &conn)
    {
        ASSERT_FALSE(g.registrados.isEmpty());
        for (const InfoErrorSql &e : g.registrados)
            EXPECT_TRUE(ErroresBd::ConexionPerdida(ErrorSql(e.numero, e.descripcion), conn)) << e.descripcion.toStdString();
    }

    ServidorPropio s;
    QByteArray antes;
    bool montado = false;
};
