#include "common/win/dialogo_ejecucion.h"
#include "registry/registro.h"
#include "ui/reports/motor_informes.h"
#include "import/win/frmimp.h"
#include "vatcompare/win/frmcompiva.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Each case starts with the run dialogs' memory of a session empty.
class SesionNueva : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { DialogoEjecucion::olvidaElecciones(); }
};

// The PostgreSQL cases are always registered (the list of cases never depends on
// the environment, so a discovery cache from any earlier build holds them). When
// KARDO_TEST_PG names no server they (named ".../PostgreSQL" or ".../PostgreSQL_<case>")
// are left out of the run and reported as
// skipped, which ctest shows as "Skipped".
const QString kCasosPostgres = QStringLiteral("*/PostgreSQL*");

// gtest's patterns: '*' any text, '?' one character.
bool encaja(QStringView patron, QStringView nombre)
{
    if (patron.isEmpty())
        return nombre.isEmpty();
    if (patron.front() == QLatin1Char('*'))
        return encaja(patron.mid(1), nombre) || (!nombre.isEmpty() && encaja(patron, nombre.mid(1)));
    return !nombre.isEmpty() && (patron.front() == QLatin1Char('?') || patron.front() == nombre.front())
           && encaja(patron.mid(1), nombre.mid(1));
}

// Whether one of the ':'-separated patterns matches the name.
bool coincide(const QString &nombre, const QString &patrones)
{
    const QStringList lista = patrones.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(lista.begin(), lista.end(), [&](const QString &p) { return encaja(p, nombre); });
}

// The registered PostgreSQL cases that the filter selects.
QStringList casosPostgresElegidos(const QString &filtro)
{
    QString positivo = filtro.section(QLatin1Char('-'), 0, 0);
    const QString negativo = filtro.section(QLatin1Char('-'), 1);
    if (positivo.isEmpty())
        positivo = QStringLiteral("*");
    QStringList r;
    const auto *u = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < u->total_test_suite_count(); ++i) {
        const auto *s = u->GetTestSuite(i);
        for (int j = 0; j < s->total_test_count(); ++j) {
            const QString nombre = QString::fromUtf8(s->name()) + QLatin1Char('.')
                                   + QString::fromUtf8(s->GetTestInfo(j)->name());
            if (coincide(nombre, kCasosPostgres) && coincide(nombre, positivo) && !coincide(nombre, negativo))
                r << nombre;
        }
    }
    return r;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kardo21"));
    // The report engine and every model module, as start-up installs them.
    MICristal::InstalaMotor();
    RegistroModelos::RegistraTodos();
    RegistroModelos::RegistraVentanasTodos();
    CompIvaVentanas::Registra();
    ImportVentanas::Registra();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SesionNueva);

    if (qEnvironmentVariableIsEmpty("KARDO_TEST_PG") && !GTEST_FLAG_GET(list_tests)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            std::fprintf(stderr, "CI sin KARDO_TEST_PG: las pruebas de PostgreSQL no se ejecutarían\n");
            return 1;
        }
        QString filtro = QString::fromStdString(GTEST_FLAG_GET(filter));
        for (const QString &n : casosPostgresElegidos(filtro))
            std::printf("[  SKIPPED ] %s (KARDO_TEST_PG no indica un servidor PostgreSQL)\n", qPrintable(n));
        filtro += (filtro.contains(QLatin1Char('-')) ? QStringLiteral(":") : QStringLiteral("-")) + kCasosPostgres;
        GTEST_FLAG_SET(filter, filtro.toStdString());
    }
    return RUN_ALL_TESTS();
}
