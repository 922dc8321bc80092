#pragma once
// A fixture on a PostgreSQL server of the test's own: KARDO_TEST_PG names it while the
// test runs, so that the fixture's database is made there; the test stops and starts
// it (s) under the program. A server left stopped is started again before the
// fixture's database is dropped.

#include "data/conexion.h"
#include "support/servidor_propio.h"

#include <QByteArray>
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

    ServidorPropio s;
    QByteArray antes;
    bool montado = false;
};
