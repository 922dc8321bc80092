// The 184 editor's key catalogue, the boxes each key opens, the attributable
// amount and the grid captions, as tables of cases worked out from the rules.

#include "models/m184/claves184.h"

#include <gtest/gtest.h>

namespace {

using namespace Claves184;

TEST(Claves184, ListasYEtiquetas)
{
    // primera is null where the list has to be empty, which skips the comparison of the first
    // entry.
    struct Caso {
        const char *codigo, *subClave, *tag;
        int entradas;
        const char *primera;
    };
    // The digit that opens the tag is the length of the codes in the list: one character for keys,
    // regimes, activities and the letters of L, two for the remaining subkeys. B, E, H and M give
    // an empty list with tag 2S. The regime list depends on the subkey: three entries for 01, two
    // for 02.
    const Caso casos[] = {
        {"", "", "1C", 12, "A. Rendimientos del Capital Mobiliario"},   // A to L, M not offered
        {"A", "", "2S", 5, "01.- Rentas Obtenidas en España (art.25.apart.1,2,3) Sin derecho a Reducción"},
        {"G", "", "2S", 8, "01. Ganancias sin reducción generadas en España"},
        {"J", "", "2S", 4, "01. Por doble imposición internacional (importe efectivo satisfecho en el extranjero)."},
        {"L", "", "1S", 6, "A. Rendimientos del capital mobiliario"},
        {"B", "", "2S", 0, nullptr},
        {"E", "", "2S", 0, nullptr},
        {"H", "", "2S", 0, nullptr},
        {"M", "", "2S", 0, nullptr},
        {"REG", "01", "1R", 3, "1. Estimación directa modalidad normal."},
        {"REG", "02", "1R", 2, "1. Estimación directa modalidad normal."},
        {"ACT", "", "1A", 5, "1. Actividades empresariales de carácter mercantil."},
    };
    for (const Caso &c : casos) {
        // Adds the code to any failure, as all the cases share the same lines.
        SCOPED_TRACE(c.codigo);
        const Lista l = CargaListaClaves(QString::fromLatin1(c.codigo), QString::fromLatin1(c.subClave));
        EXPECT_EQ(l.tag, QString::fromLatin1(c.tag));
        // An assertion, not an expectation, because first() must not be called on an empty list.
        ASSERT_EQ(l.entradas.size(), c.entradas);
        if (c.primera) {
            EXPECT_EQ(l.entradas.first(), QString::fromUtf8(c.primera));
        }
    }
    // The entry ends in a blank and is compared exactly, so trimming the catalogue's texts would
    // break this check.
    EXPECT_EQ(CargaListaClaves(QStringLiteral("I")).entradas.at(1),
              QStringLiteral("02. Por Donativos, Donaciones y aportaciones a determinadas entidades "));
}

TEST(Claves184, CodigoTecleadoContraLaLista)
{
    struct Caso {
        const char *lista, *subClave, *valor;
        bool aceptado;
    };
    // The match is case sensitive, so "a" is refused, but blanks around the code are ignored, as "
    // 01 " shows. An empty value is refused even where the list is empty (B). M is refused because
    // the key list does not offer it. Regime 3 is accepted for subkeys 01 and 03 and refused for
    // 02.
    const Caso casos[] = {
        {"", "", "A", true},  {"", "", "a", false},  {"", "", "M", false},  {"", "", "L", true},
        {"", "", "", false},  {"A", "", "05", true}, {"A", "", "06", false}, {"A", "", " 01 ", true},
        {"L", "", "E", true}, {"L", "", "B", false}, {"B", "", "", false},   {"REG", "02", "3", false},
        {"REG", "01", "3", true}, {"REG", "03", "3", true}, {"ACT", "", "5", true}, {"ACT", "", "6", false},
        {"J", "", "05", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(QLatin1String(c.lista), QLatin1String(c.subClave), QLatin1String(c.valor)).toStdString());
        EXPECT_EQ(EnLista(CargaListaClaves(QString::fromLatin1(c.lista), QString::fromLatin1(c.subClave)), QString::fromLatin1(c.valor)),
                  c.aceptado);
    }
    // Choosing "E. Rentas contabilizadas ..." from key L's list writes its one-character code.
    const Lista l = CargaListaClaves(QStringLiteral("L"));
    // The codes of L are not consecutive: E is the fourth entry. The code therefore has to be cut
    // from the text, with the length taken from the tag, and cannot be worked out from the
    // position.
    EXPECT_EQ(l.entradas.at(3).left(l.tag.left(1).toInt()), QStringLiteral("E"));
}

TEST(Claves184, TextosDeRotuloDistintosDeLosDeLaLista)
{
    struct Caso {
        const char *clave, *subClave, *rotuloClave, *rotuloSub;
    };
    const Caso casos[] = {
        {"J", "01", "J. Deducciones ley L.I.S.", "01. Por doble imposición interna"},
        {"J", "05", "J. Deducciones ley L.I.S.", "05. Deducción por donativos a entidades sin fines lucrativos"},
        {"I", "06", "I. Deducciones ley I.R.P.F.", ""},
        {"I", "05", "I. Deducciones ley I.R.P.F.",
         "05. Deducciones por doble imposición internacional (Importe efectivo satisfecho en el extranjero)"},
        {"C", "01", "C. Rendimentos del Campital Inmobiliario", "01. Rendimientos obtenidos en España"},
        {"M", "03",
         "M. Ganancias y pérdidas patrim. derivadas de transmisiones de elementos patrim. con periodo de generación inferior o "
         "igual a 1 Año.",
         "03. Ganancias generadas en el extranjero"},
        {"B", "", "B. Identificación de la Persona o Entidad cesionaria de los capitales propios", ""},
        {"", "", "", ""},
        {"Q", "01", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.clave), QLatin1String(c.subClave)).toStdString());
        EXPECT_EQ(DescripcionClave(QString::fromLatin1(c.clave)), QString::fromUtf8(c.rotuloClave));
        EXPECT_EQ(DescripcionSubClave(QString::fromLatin1(c.clave), QString::fromLatin1(c.subClave)), QString::fromUtf8(c.rotuloSub));
    }
}

// The boxes a code opens (besides the key and the reference) and the one focused.
TEST(Claves184, CamposQueAbreCadaClave)
{
    // codigo is either a key or one of the words REG and ACT, which stand for a change in the
    // regime or activity box and open the boxes of key D. foco tells whether the cursor should
    // move on to a value box.
    struct Caso {
        const char *codigo, *subClave, *regimen;
        bool foco;
        const char *abiertos;   // sorted, blank-separated
        const char *enfocado;
    };
    // With foco false a key leaves the cursor on txtSubCla; REG and ACT leave it on their own box.
    // For D the regime decides the amounts: 1 or 2 with subkey 01 or 02 opens txtIngresos, 3 opens
    // txtAtribuible and txtCrCobPag instead, and no regime opens neither. Subkey 03 opens
    // txtAtribuible under regime 2 too. The subkeys that open txtPais mostly send the cursor
    // there, though L A goes to txtIngresos.
    const Caso casos[] = {
        {"A", "01", "", true, "txtGastos txtIngresos txtSubCla", "txtIngresos"},
        {"A", "03", "", true, "txtGastos txtIngresos txtPais txtSubCla", "txtPais"},
        {"A", "05", "", true, "txtAtribuible txtPorcen txtSubCla", "txtPorcen"},
        {"A", "01", "", false, "txtGastos txtIngresos txtSubCla", "txtSubCla"},
        {"A", "", "", true, "txtSubCla", "txtIngresos"},
        {"B", "", "", true, "txtIngresos txtNif txtPais txtRSoc", "txtPais"},
        {"C", "01", "", true, "txtIngresos txtSubCla", "txtIngresos"},
        {"C", "02", "", true, "txtIngresos txtPais txtSubCla", "txtPais"},
        {"C", "03", "", true, "txtAtribuible txtPorcen txtSubCla", "txtPorcen"},
        {"D", "01", "2", true, "txtEpigrafe txtIngresos txtReg txtSubCla txtTAct", "txtReg"},
        {"D", "02", "1", false, "txtEpigrafe txtIngresos txtPais txtReg txtSubCla txtTAct", "txtSubCla"},
        {"D", "03", "2", true, "txtAtribuible txtEpigrafe txtReg txtSubCla txtTAct", "txtReg"},
        {"D", "01", "3", true, "txtAtribuible txtCrCobPag txtEpigrafe txtReg txtSubCla txtTAct", "txtReg"},
        {"D", "01", "", true, "txtEpigrafe txtReg txtSubCla txtTAct", "txtReg"},
        {"REG", "01", "3", false, "txtAtribuible txtCrCobPag txtEpigrafe txtReg txtSubCla txtTAct", "txtReg"},
        {"ACT", "01", "1", false, "txtEpigrafe txtIngresos txtReg txtSubCla txtTAct", "txtTAct"},
        {"E", "", "", true, "txtFecAdq txtGastos txtIngresos txtNif txtRSoc", "txtIngresos"},
        {"F", "02", "", true, "txtGastos txtSubCla", "txtGastos"},
        {"F", "04", "", true, "txtGastos txtPais txtSubCla", "txtPais"},
        {"F", "05", "", true, "txtSubCla", ""},
        {"G", "07", "", true, "txtIngresos txtSubCla", "txtIngresos"},
        {"G", "06", "", true, "txtIngresos txtPais txtSubCla", "txtPais"},
        {"M", "03", "", false, "txtIngresos txtPais txtSubCla", "txtSubCla"},
        {"H", "", "", true, "txtGastos txtIngresos txtPorcen", "txtIngresos"},
        {"I", "06", "", true, "txtIngresos txtSubCla", "txtIngresos"},
        {"K", "01", "", false, "txtIngresos txtSubCla", "txtSubCla"},
        {"L", "A", "", true, "txtIngresos txtPais txtSubCla", "txtIngresos"},
        {"", "", "", true, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(c.codigo), QLatin1String(c.subClave), QLatin1String(c.regimen)).arg(c.foco).toStdString());
        const Apertura a = HabilitaCampos(QString::fromLatin1(c.codigo), QString::fromLatin1(c.subClave), QString::fromLatin1(c.regimen), c.foco);
        // Copied into a list and sorted so that the comparison does not depend on the container's
        // own order; the expected strings are therefore kept in alphabetical order.
        QStringList abiertos(a.abiertos.begin(), a.abiertos.end());
        abiertos.sort();
        EXPECT_EQ(abiertos.join(QLatin1Char(' ')), QString::fromLatin1(c.abiertos));
        EXPECT_EQ(a.foco, QString::fromLatin1(c.enfocado));
    }
    // The settings beside the boxes.
    EXPECT_TRUE(HabilitaCampos(QStringLiteral("H"), QString(), QString(), true).vaciaSubClave);
    EXPECT_TRUE(HabilitaCampos(QStringLiteral("E"), QString(), QString(), true).fechaObligatoria);
    EXPECT_TRUE(HabilitaCampos(QStringLiteral("D"), QStringLiteral("01"), QStringLiteral("3"), true).ceroImportes);
    const Apertura a05 = HabilitaCampos(QStringLiteral("A"), QStringLiteral("05"), QString(), true);
    // Key A 05 takes a real percentage, with a limit of 100 and three whole digits. H uses the
    // same box for the decreases, an amount, so it gets its own hint and the limit is 0.
    EXPECT_EQ(a05.limitePorcentaje, 100);
    EXPECT_EQ(a05.enterosPorcentaje, 3);
    const Apertura h = HabilitaCampos(QStringLiteral("H"), QString(), QString(), true);
    EXPECT_TRUE(h.ayudas.contains(qMakePair(QStringLiteral("txtPorcen"), QStringLiteral("Ajustes: Diminuciones"))));
    EXPECT_EQ(h.limitePorcentaje, 0);
}

TEST(Claves184, ImporteAtribuible)
{
    // The four amounts follow the order of the function's arguments. atribuible is the figure
    // typed by the user, which the result returns for some keys and ignores for others.
    struct Caso {
        const char *clave, *subClave, *regimen;
        double ingresos, gastos, porcentaje, atribuible, esperado;
    };
    // The typed figure wins for A 05, C 03, D 03 and D under regime 3: 5000 less 1500 is not used
    // and 900 is returned. E subtracts the other way round, 1250 - 1000 = 250. H reads its third
    // amount as decreases: 10000 + 500 - 300 = 10200. F returns the typed 12 and not the 700, and
    // K gives 0 for an income of 150.
    const Caso casos[] = {
        {"A", "01", "", 1000, 200, 0, 0, 800},          // income less expenses
        {"A", "05", "", 1000, 200, 50, 321.5, 321.5},   // typed
        {"C", "01", "", 1200, 450.25, 0, 0, 749.75},
        {"C", "03", "", 1200, 450, 0, 77, 77},
        {"D", "01", "2", 5000, 1500, 0, 0, 3500},
        {"D", "01", "3", 5000, 1500, 0, 900, 900},
        {"D", "03", "1", 5000, 1500, 0, 60, 60},
        {"E", "", "", 1000, 1250, 0, 0, 250},           // liquidation less acquisition
        {"H", "", "", 10000, 500, 300, 0, 10200},       // result plus increases less decreases
        {"F", "01", "", 700, 0, 0, 12, 12},
        {"K", "02", "", 150, 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.clave), QLatin1String(c.subClave), QLatin1String(c.regimen)).toStdString());
        // Compares with a tolerance of a few units in the last place, enough for results such as
        // 1200 - 450.25.
        EXPECT_DOUBLE_EQ(CalculaAtribuible(QString::fromLatin1(c.clave), QString::fromLatin1(c.subClave), QString::fromLatin1(c.regimen),
                                           c.ingresos, c.gastos, c.porcentaje, c.atribuible),
                         c.esperado);
    }
}

TEST(Claves184, TitulosDeColumnasYDesglose)
{
    struct Caso {
        const char *clave, *titulos;
    };
    // The captions follow the order of the amounts in the calculation above: income, expenses,
    // percentage and attributable. So E names its first column acquisition and its second
    // liquidation, and H turns the percentage column into decreases. A change of meaning in one
    // place has to be made in the other.
    const Caso casos[] = {
        {"A", "I. Integros|Gastos|% Reducc.|R. Atribuible"},
        {"D", "I. Integros|Gastos|% Reducc.|R.Atribuib. Prev."},
        {"E", "Valor adquisición|Valor liquidativo|% Reducc.|R. Atribuible"},
        {"M", "Ganancias.|Pérdidas.|% Reducc.|R. Atribuible"},
        {"H", "Rdo Contable|Aumentos|Diminuciones|R. Atribuible"},
        {"J", "B.Ded/Importe|Gastos|% Reducc.|R. Atribuible"},
        {"K", "Ing. a cta.|Gastos|% Reducc.|R. Atribuible"},
        {"L", "Exceso rentas|Gastos|% Reducc.|R. Atribuible"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TitulosColumnas(QString::fromLatin1(c.clave)).join(QLatin1Char('|')), QString::fromUtf8(c.titulos)) << c.clave;
    // The breakdown goes with C and D when the attributable amount is calculated; it is off for C
    // 03 and for regime 3, where that amount is typed. Being calculated is not enough, since A 01
    // is income less expenses and has no breakdown.
    EXPECT_TRUE(ConDesgloseRendimiento(QStringLiteral("C"), QStringLiteral("01"), QString()));
    EXPECT_FALSE(ConDesgloseRendimiento(QStringLiteral("C"), QStringLiteral("03"), QString()));
    EXPECT_TRUE(ConDesgloseRendimiento(QStringLiteral("D"), QStringLiteral("02"), QStringLiteral("1")));
    EXPECT_FALSE(ConDesgloseRendimiento(QStringLiteral("D"), QStringLiteral("01"), QStringLiteral("3")));
    EXPECT_FALSE(ConDesgloseRendimiento(QStringLiteral("A"), QStringLiteral("01"), QString()));
}

}
