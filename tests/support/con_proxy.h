#pragma once
// A fixture whose PostgreSQL case runs on a server of the test's own reached through a
// forwarder of its own (ProxyRespuesta, p), so that the test can cut the answer of a
// COMMIT; the SQLite case runs as the base's, its lost answer made by the statement seam
// (the engine's input/output error after the commit went through).

#include "data/conexion.h"
#include "data/fallos_sentencias.h"
#include "support/proxy_respuesta.h"
#include "support/servidor_propio.h"

#include <QByteArray>
#include <QRegularExpression>
#include <memory>

#include <gtest/gtest.h>

template <class Base>
class ConProxy : public Base {
protected:
    bool postgres() const { return this->GetParam() == Motor::PostgreSQL; }
    void SetUp() override
    {
        if (postgres()) {
            const QString falta = ServidorPropio::falta();
            if (!falta.isEmpty())
                GTEST_SKIP() << falta.toStdString();
            ASSERT_TRUE(s.crea()) << s.salida_.toStdString();
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString() << s.registro().toStdString();
            p = std::make_unique<ProxyRespuesta>(s.puerto());
            ASSERT_GT(p->puerto(), 0);
            antes = qgetenv("KARDO_TEST_PG");
            qputenv("KARDO_TEST_PG", s.conexion().replace(QStringLiteral("Port=%1").arg(s.puerto()),
                                                            QStringLiteral("Port=%1").arg(p->puerto()))
                                         .toUtf8());
            montado = true;
        }
        Base::SetUp();
    }
    void TearDown() override
    {
        ModSQL::PonFallos(previos);
        Base::TearDown();
        if (montado) {
            Conexiones::cierraTodas();
            qputenv("KARDO_TEST_PG", antes);
        }
    }
    // The answer of the COMMIT after the n-th statement that holds texto lost: cut by the
    // forwarder on PostgreSQL, by the seam on SQLite.
    void pierdeRespuestaTras(const QString &texto, int n = 1)
    {
        if (postgres()) {
            p->cortaCommitTras(texto.toUtf8(), n);
            return;
        }
        vistos = 0;
        cortado = false;
        previos = ModSQL::PonFallos([this, texto, n](const ModSQL::SentenciaEnviada &x) {
            if (x.sql.contains(texto, Qt::CaseInsensitive))
                ++vistos;
            if (!cortado && vistos >= n && x.sql == QLatin1String("COMMIT")) {
                cortado = true;
                return ModSQL::Fallo::RespuestaPerdida;
            }
            return ModSQL::Fallo::Ninguno;
        });
    }
    bool respuestaPerdida() const { return postgres() ? p->cortado() : cortado; }
    // The answer of the COMMIT after the first statement that holds texto lost by the seam
    // (on both engines), and the server (the disk on SQLite) not answering again while the
    // seam stands.
    void pierdeRespuestaYNoVuelve(const QString &texto)
    {
        vistos = 0;
        cortado = false;
        const ModSQL::Fallo perdida = postgres() ? ModSQL::Fallo::Conexion : ModSQL::Fallo::DiscoLleno;
        previos = ModSQL::PonFallos([this, texto, perdida](const ModSQL::SentenciaEnviada &x) {
            if (cortado)
                return perdida;
            if (x.sql.contains(texto, Qt::CaseInsensitive))
                ++vistos;
            if (vistos > 0 && x.sql == QLatin1String("COMMIT")) {
                cortado = true;
                return ModSQL::Fallo::RespuestaPerdida;
            }
            return ModSQL::Fallo::Ninguno;
        });
    }

    ServidorPropio s;
    std::unique_ptr<ProxyRespuesta> p;
    QByteArray antes;
    bool montado = false;
    int vistos = 0;
    bool cortado = false;
    ModSQL::FallosSentencias previos;
};
