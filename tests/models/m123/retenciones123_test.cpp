// The 123 on both engines: the generation from the journal's keys B and C (money
// and kind, one payee with lines of both keys counted once), boxes 06 and 08 of
// the save; its frame with the entity's name in the long field and the IBAN
// whatever the cash option; the cross-check reading what the generation reads.

#include "common/documentos_prueba.h"
#include "models/comun/comprobacion_retenciones.h"
#include "models/comun/retenciones.h"
#include "models/m115/entorno_retencion.h"
#include "support/barrido_prueba.h"
#include "ui/acciones_principal.h"

#include <QDir>

namespace {

class Retenciones123 : public EntornoRetencion {};

TEST_P(Retenciones123, GeneracionDeLasClavesByCYComprobacionSinDiferencias)
{
    empieza(QStringLiteral("C"));
    const QString d = empresa115(5, QStringLiteral("123"));
    linea(d, "B", 1, QStringLiteral("11111111H"), 800, 152, QDate(2021, 4, 10));
    linea(d, "C", 2, QStringLiteral("11111111H"), 400, 76, QDate(2021, 5, 10));
    linea(d, "C", 1, QStringLiteral("22222222J"), 100, 19, QDate(2021, 6, 10));
    linea(d, "U", 1, QStringLiteral("33333333P"), 999, 99, QDate(2021, 6, 10));   // the 115's
    Guion g;
    ASSERT_TRUE(GenRetencion::GeneraModelo(QStringLiteral("123"), generacion(QStringLiteral("123"), 1, 99, 2, QStringLiteral("T"), false)));
    // 06 = 03 + 05, 08 = 06 - 07.
    EXPECT_EQ(valores(QStringLiteral("123"), 5, 2, QStringLiteral("T")), QStringLiteral("2 1300 247 0 0 247 0 247 G N"));

    // The check of the quarter: the journal from 1 January and the returns agree.
    double lista[2], mods[2];
    ComprobacionMod::CalculaListado(QStringLiteral("123"), QStringLiteral("5"), 2, QStringLiteral("T"), lista);
    ComprobacionMod::SumaModelos(QStringLiteral("123"), QStringLiteral("5"), 2, QStringLiteral("T"), mods);
    EXPECT_DOUBLE_EQ(lista[0], 1300);
    EXPECT_DOUBLE_EQ(lista[1], 247);
    EXPECT_DOUBLE_EQ(mods[0], lista[0]);
    EXPECT_DOUBLE_EQ(mods[1], lista[1]);
    // Month 5 takes the monthly returns up to May and the quarters ended by then: the
    // first, not the second (it covers June); month 2 no quarter at all.
    fila(QStringLiteral("123"), 5, 1, QStringLiteral("T"), {{2, 10}, {3, 1}});
    fila(QStringLiteral("123"), 5, 2, QStringLiteral("M"), {{2, 5}, {3, 0.5}});
    fila(QStringLiteral("123"), 5, 5, QStringLiteral("M"), {{2, 20}, {3, 2}});
    fila(QStringLiteral("123"), 5, 6, QStringLiteral("M"), {{2, 40}, {3, 4}});
    ComprobacionMod::SumaModelos(QStringLiteral("123"), QStringLiteral("5"), 5, QStringLiteral("M"), mods);
    EXPECT_DOUBLE_EQ(mods[0], 10 + 5 + 20);
    ComprobacionMod::SumaModelos(QStringLiteral("123"), QStringLiteral("5"), 2, QStringLiteral("M"), mods);
    EXPECT_DOUBLE_EQ(mods[0], 5);
    EXPECT_DOUBLE_EQ(mods[1], 0.5);
}

TEST_P(Retenciones123, TramaConElNombreDeLaEntidadYElIban)
{
    empieza(QStringLiteral("C"));
    GenRetencion::DatosTrama t;
    t.modelo = QStringLiteral("123");
    t.periodo = 3;
    t.mensu = QStringLiteral("M");
    t.c[1] = 1;
    t.c[2] = 100;
    t.c[3] = 19;
    t.c[5] = 1;
    t.c[6] = 20;
    t.ingre = 20;
    t.nif = QStringLiteral("B00000005");
    t.ape1 = QStringLiteral("INVERSIONES");
    t.ape2 = QStringLiteral("LUNA");
    t.nombre = QStringLiteral("SL");
    t.iban = QStringLiteral("ES7620770024003102575766");
    t.tipoDeclaracion = QStringLiteral("I");
    t.efectivo = true;
    const QString version = (Mmain::VersionNumero() + blancos(4)).left(4);
    const QString pagina = QStringLiteral("<T12301000> ") + QStringLiteral("I") + QStringLiteral("B00000005")
                           + QStringLiteral("INVERSIONES LUNA SL") + blancos(41) + blancos(20) + QStringLiteral("2021")
                           + QStringLiteral("03") + ceros(14) + QStringLiteral("1") + QStringLiteral("00000000000010000")
                           + QStringLiteral("00000000000001900") + ceros(17) + QStringLiteral("00000000000000100")
                           + QStringLiteral("00000000000002000") + ceros(17) + QStringLiteral("00000000000002000") + blancos(14)
                           + QStringLiteral("ES7620770024003102575766") + blancos(10) + blancos(185) + blancos(13)
                           + QStringLiteral("</T12301000>");
    ASSERT_EQ(pagina.size(), 500);
    EXPECT_EQ(GenRetencion::Trama(t), QStringLiteral("<T1230202103") + QStringLiteral("0000><AUX>") + blancos(70) + version
                                          + blancos(4) + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>")
                                          + pagina + QStringLiteral("</T1230202103") + QStringLiteral("0000>"));
    // A listing writes a blank type; a person keeps the name in the short field.
    t.listado = true;
    t.nif = QStringLiteral("12345678Z");
    t.ape1 = QStringLiteral("GARCIA");
    t.ape2 = QString();
    t.nombre = QStringLiteral("ANA");
    const QString p = GenRetencion::Trama(t).mid(328, 500);
    EXPECT_EQ(p.mid(12, 1), QStringLiteral(" "));
    EXPECT_EQ(p.mid(22, 60), QStringLiteral("GARCIA") + blancos(54));
    EXPECT_EQ(p.mid(82, 20), QStringLiteral("ANA") + blancos(17));
}

// The 123 run (the common withholding run) over three companies with each of its
// statements failing in turn: over nothing stored, and over the returns of a run before
// the amounts changed.
TEST_P(Retenciones123, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    QStringList diarios;
    for (int emp = 1; emp <= 3; ++emp) {
        const QString d = empresa115(emp, QStringLiteral("123"));
        diarios << d;
        linea(d, "B", 1, QStringLiteral("11111111H"), 800 * emp, 152 * emp, QDate(2021, 4, 10));
        linea(d, "C", 2, QStringLiteral("22222222J"), 100 * emp, 19 * emp, QDate(2021, 5, 10));
    }
    const auto importes = [&](int veces) {
        for (int emp = 1; emp <= 3; ++emp)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = ?, dia_haber = ? WHERE dia_cl190 = 'B'"),
                               {800.0 * emp * veces, 152.0 * emp * veces}, diarios.at(emp - 1));
    };
    for (const bool sobreGuardadas : {false, true}) {
        SCOPED_TRACE(sobreGuardadas ? "sobre las guardadas" : "sin guardadas");
        BarridoFallos b(modelos(), QStringLiteral("123"), {1, 2, 3}, {QStringLiteral("mod123")});
        b.nombre = sobreGuardadas ? QStringLiteral("123, over stored ones") : QString();
        b.ejecuta = [&] {
            GenRetencion::GeneraModelo(QStringLiteral("123"), generacion(QStringLiteral("123"), 1, 3, 2, QStringLiteral("T"), false));
        };
        b.prepara = [&] {
            importes(1);
            if (sobreGuardadas)
                GuardaAntes(b, [&] { importes(3); });
        };
        b.filas = [&](long emp) { return valores(QStringLiteral("123"), int(emp), 2, QStringLiteral("T")); };
        BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Retenciones123, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
