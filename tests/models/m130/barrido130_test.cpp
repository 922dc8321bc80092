// The 130 run over three companies with each of its statements failing in turn.

#include "models/m130/entorno130.h"
#include "models/m130/genera130.h"
#include "support/barrido_prueba.h"

namespace {

// Gives three companies one income and one expense entry each, then fills a BarridoFallos with
// callbacks that clear, run and read back the 130. BarreYComprueba drives those callbacks on each
// engine, comparing the stored rows and the incident file.
class Barrido130 : public Entorno130 {};

TEST_P(Barrido130, CadaSentenciaDeLaEjecucion)
{
    empieza(QStringLiteral("C"));
    const QList<QPair<int, QString>> tres{{7, QStringLiteral("11111111H")}, {9, QStringLiteral("22222222J")},
                                          {11, QStringLiteral("33333333P")}};
    for (const auto &[emp, nif] : tres) {
        empresa(emp, QStringLiteral("C"), nif);
        const QString c = diario(QStringLiteral("C"), emp);
        // Amounts grow with the company number, so a row stored under the wrong company shows up:
        // company 7 has 7000 of income and 700 of expenses, company 9 has 9000 and 900.
        apunte(c, QStringLiteral("7000000000"), 0, 1000 * emp, 1, QDate(2021, 2, 10));
        apunte(c, QStringLiteral("6200000000"), 100 * emp, 0, 1, QDate(2021, 3, 10));
    }
    BarridoFallos b(modelos(), QStringLiteral("130"), {7, 9, 11}, {QStringLiteral("mod130")});
    // Without this, fichero could read incidents left by an earlier pass.
    b.prepara = [&] {
        QFile::remove(Rutas::Mapea(ComunI::FicheroIncidencias(QStringLiteral("130"))));
    };
    b.ejecuta = [&] { Gen130::GeneraModelo130(peticion(QStringLiteral("130"), 1)); };
    b.filas = [&](long emp) {
        return filas(QStringLiteral("mod130"), QStringLiteral("per, c01, c02, c06, c07, ingre, list, bloqueo, dni, ndni"),
                     QStringLiteral("emp = %1").arg(emp))
            .join(QLatin1Char('\n'));
    };
    b.fichero = [&] { return incidencias(QStringLiteral("130")); };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Barrido130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
