// The checks before a 184 leaves the program: the entity line's turnover of 0, amounts
// never shared among the members, let properties without days let; each one CR LF
// ended line, in that order, and the line breaks around the text when asked.

#include "models/m184/entorno184.h"
#include "models/m184/fichero184.h"

#include <functional>

namespace {

// Stores small sets of 184 lines for entity 9 and compares the exact text and severity that
// Mod184::ValidaModelo gives for them. Data goes one way: linea() writes through Cls184 into
// mod1841, and the validation is then called with the entity's number alone. The table is emptied
// before each case, because lines left by an earlier one would change the result. The lines of the
// last case are left in place on purpose, since the check after the loop runs on them. The suite
// is repeated for the engines that motores() lists.
class Valida184 : public Entorno184 {
public:
    // Public, because the case lambdas reach it through a Valida184 reference, which protected
    // access would refuse inside the derived test class.
    void linea(const char *clave, const char *sub, double ingresos, const QString &ref = QString(), int dias = 0, double m1 = 0)
    {
        Cls184 l = nueva(9, QString::fromLatin1(clave), QString::fromLatin1(sub));
        l.Ingresos = ingresos;
        l.RefCat = ref;
        l.DiasArrend = dias;
        l.M1 = m1;
        // The page to save follows from the key: Z is page 1, X is page 3 and the rest page 2, so
        // a "C" line goes to page 2.
        const int pagina = l.Clave == QLatin1String("Z") ? 1 : l.Clave == QLatin1String("X") ? 3 : 2;
        ASSERT_TRUE(l.GrabarMod(false, pagina));
    }
};

// Compared character by character, so the space before the second line's CR LF counts too.
const QString kCifra = QStringLiteral("- Falta contenido en Importe Neto de Cifra de Negocios\r\n"
                                      "          Debe imputarla de acuerdo con el Art. 191 T.R.L.S.A. \r\n"
                                      "          R.D.L 1564/1989 de 22 de Diciembre\r\n");
const QString kReparto = QStringLiteral("- No está hecho el reparto de los rendimientos a los comuneros.\r\n");
QString dias(const char *ref)
{
    return QStringLiteral("- El inmueble con referencia catastral: ") + QString::fromLatin1(ref)
         + QStringLiteral(" no tiene asignados días de arrendamiento.\r\n");
}

TEST_P(Valida184, LasComprobacionesEnSuOrden)
{
    struct Caso {
        const char *nombre;
        std::function<void(Valida184 &)> lineas;
        QString texto;
        int gravedad;
    };
    // The M1 of 0.01 on the X lines is enough to count as a distribution and keeps kReparto out of
    // cases about something else. Severity is 0 where the turnover text appears and 2 in the
    // others, the case without lines included.
    const Caso casos[] = {
        {"sin lineas", [](Valida184 &) {}, QString(), 2},
        {"cifra de negocios 0", [](Valida184 &t) { t.linea("Z", "Z", 0); t.linea("X", "X", 0, {}, 0, 0.01); }, kCifra, 0},
        {"cifra de negocios con importe", [](Valida184 &t) { t.linea("Z", "Z", 1); t.linea("X", "X", 0, {}, 0, 0.01); },
         QString(), 2},
        {"sin reparto", [](Valida184 &t) { t.linea("Z", "Z", 500); t.linea("X", "X", 0); }, kReparto, 2},
        {"inmuebles sin dias",
         [](Valida184 &t) {
             t.linea("Z", "Z", 500);
             // Stored out of subkey order. R3 has no days either but is subkey 03 and gives no
             // text, and R2 has its 90 days, so R1 alone is reported.
             t.linea("C", "03", 10, QStringLiteral("R3"));
             t.linea("C", "01", 10, QStringLiteral("R1"));
             t.linea("C", "02", 10, QStringLiteral("R2"), 90);
             t.linea("X", "X", 0, {}, 0, 0.01);
         },
         dias("R1"), 2},
        {"las tres",
         [](Valida184 &t) {
             t.linea("Z", "Z", 0);
             t.linea("C", "01", 10, QStringLiteral("R1"));
             t.linea("C", "02", 10, QStringLiteral("R2"));
             t.linea("X", "X", 0);
         },
         kCifra + kReparto + dias("R1") + dias("R2"), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod1841"), {}, modelos());
        c.lineas(*this);
        // Starts at 9, which no case expects, so a call that left it unset would fail.
        quint8 gravedad = 9;
        EXPECT_EQ(Mod184::ValidaModelo(9, gravedad, true), c.texto);
        EXPECT_EQ(gravedad, c.gravedad);
    }
    // With line breaks: CR LF before, and one more after the warning's own.
    quint8 gravedad = 9;
    EXPECT_EQ(Mod184::ValidaModelo(9, gravedad, false), QStringLiteral("\r\n") + kCifra + kReparto + dias("R1") + dias("R2")
                                                            + QStringLiteral("\r\n"));
    // With no lines there is no text to surround, so the result is empty even when line breaks are
    // asked for.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod1841"), {}, modelos());
    EXPECT_EQ(Mod184::ValidaModelo(9, gravedad, false), QString());
}

INSTANTIATE_TEST_SUITE_P(Motores, Valida184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
