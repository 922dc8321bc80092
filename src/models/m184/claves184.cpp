/*
 * Holds the texts and rules that drive an editing form from a key, subkey and regime code: which
 * entries a list offers, which fields open, how the attributable amount is computed and which
 * column titles apply. Static tables feed the list and description functions, while the field
 * rules and the arithmetic test the same codes directly, so a change to a code has to reach both.
 * The codes "REG" and "ACT" travel in the key argument to ask for the regime and activity lists
 * and their focus. No function keeps state between calls; a caller passes the current values and
 * applies what comes back.
 */
#include "models/m184/claves184.h"

namespace Claves184 {

namespace {

// One code with up to two texts. The two pointers are tested separately, so a row can be described
// without being offered, but it needs at least one of them to have any text.
struct Texto {
    const char *codigo;
    const char *lista;     // nullptr: not offered
    const char *rotulo;    // nullptr: the list text
};

// Row order is the order in which the list shows the keys. M has no list text, so CargaListaClaves
// leaves it out while DescripcionClave still finds its label.
const Texto kClaves[] = {
    {"A", "A. Rendimientos del Capital Mobiliario", nullptr},
    {"B", "B. Identificación de la Persona o Entidad cesionaria de los capitales propios", nullptr},
    {"C", "C. Rendimentos del Capital Inmobiliario", "C. Rendimentos del Campital Inmobiliario"},
    {"D", "D. Rendimientos de Actividades Económicas", nullptr},
    {"E", "E. Rentas contabilizadas derivadas de la participación en Instituciones de Inversión Colectiva", nullptr},
    {"F", "F. Ganancias y pérdidas patrimoniales No derivadas de transmisiones de elementos patrimoniales", nullptr},
    {"G", "G. Ganancias y pérdidas patrimoniales derivadas de transmisiones de elementos patrimoniales",
     "G. Ganancias y pérdidas patrim. derivadas de transmisiones de elementos patrimoniales con periodo de generación "
     "superior a 1 Año."},
    {"H", "H. Entidades que determinan la Renta Atribuible según el Impuesto sobre Sociedades", nullptr},
    {"I", "I. Deducciones ley I.R.P.F.", nullptr},
    {"J", "J. Deducciones ley L.I.S.", nullptr},
    {"K", "K. Retenciones e ingresos a Cuenta soportadas por la entidad", nullptr},
    {"L", "L. Exceso de Rentas Negativas", nullptr},
    {"M", nullptr,
     "M. Ganancias y pérdidas patrim. derivadas de transmisiones de elementos patrim. con periodo de generación "
     "inferior o igual a 1 Año."},
};

// Ties a subkey to its key. Codes such as "01" repeat under many keys, so a lookup must match both
// parts.
struct SubTexto {
    const char *clave;
    Texto t;
};

// Keys B, E and H have no rows here, which matches the vaciaSubClave flag HabilitaCampos sets for
// exactly those three. The subkeys of L are single letters, unlike the two-digit codes of the
// other keys, and CargaListaClaves gives L its own tag for that reason. Rows without a list text,
// such as J 05 and all of M, can only be reached through DescripcionSubClave.
const SubTexto kSubClaves[] = {
    {"A", {"01", "01.- Rentas Obtenidas en España (art.25.apart.1,2,3) Sin derecho a Reducción", nullptr}},
    {"A", {"02", "02.- Rentas Obtenidas en España (art.25.apart.4)", nullptr}},
    {"A", {"03", "03.- Rentas Obtenidas en el extranjero (art.25.apart.1,2,3) Sin derecho a Reducción", nullptr}},
    {"A", {"04", "04.- Rentas Obtenidas en el extranjero (art.25.apart.4)", nullptr}},
    {"A", {"05", "05.- Rentas con derecho a Reducción", nullptr}},
    {"C", {"01", "01. Rendimientos obtenidos en España", nullptr}},
    {"C", {"02", "02. Rendimientos obtenidos en el extranjero", nullptr}},
    {"C", {"03", "03. Reducciones aplicables", nullptr}},
    {"D", {"01", "01. Rendimientos obtenidos en España", nullptr}},
    {"D", {"02", "02. Rendimientos obtenidos en el extranjero", nullptr}},
    {"D", {"03", "03. Importe del rendimiento con derecho reducción", nullptr}},
    {"F", {"01", "01. Ganancias generadas en España", nullptr}},
    {"F", {"02", "02. Pérdidas generadas en España", nullptr}},
    {"F", {"03", "03. Ganancias generadas en el extranjero", nullptr}},
    {"F", {"04", "04. Pérdidas generadas en el extranjero", nullptr}},
    {"G", {"01", "01. Ganancias sin reducción generadas en España", nullptr}},
    {"G", {"02", "02. Pérdidas sin reducción generadas en España", nullptr}},
    {"G", {"03", "03. Ganancias sin reducción generadas en el extranjero", nullptr}},
    {"G", {"04", "04. Pérdidas sin reducción generadas en el extranjero", nullptr}},
    {"G", {"05", "05. Ganancias con reducción, relativas a elementos no afectos a actividades económicas generadas en España", nullptr}},
    {"G", {"06", "06. Ganancias con reducción, relativas a elementos no afectos a actividades económicas generadas en el extranjero", nullptr}},
    {"G", {"07", "07. Ganancias con reducción, relativas a elementos afectos a actividades económicas generadas en España", nullptr}},
    {"G", {"08", "08. Ganancias con reducción, relativas a elementos afectos a actividades económicas generadas en extranjero", nullptr}},
    {"I", {"01", "01. Por protección Patrimonio Español y Mundial", nullptr}},
    {"I", {"02", "02. Por Donativos, Donaciones y aportaciones a determinadas entidades ", nullptr}},
    {"I", {"03", "03. Por rentas obtenidas en Ceuta y Melilla", nullptr}},
    {"I", {"04", "04. Deducciones en actividades económicas", nullptr}},
    {"I", {"05", "05. Por doble imposición internacional (importe efectivo satisfecho en el extranjero).",
           "05. Deducciones por doble imposición internacional (Importe efectivo satisfecho en el extranjero)"}},
    {"I", {"06", "06. Por inversión en empresas de nueva o reciente creación.", ""}},
    {"J", {"01", "01. Por doble imposición internacional (importe efectivo satisfecho en el extranjero).",
           "01. Por doble imposición interna"}},
    {"J", {"02", "02. Deducciones con límite de cuota.",
           "02. Por doble imposición internacional (Importe efectivo satisfecho en el extranjero)"}},
    {"J", {"03", "03. Deducción por donativos a entidades sin fines lucrativos.", "03. Deducción con límite de cuota"}},
    {"J", {"04", "04. Otras deducciones.", "04. Deducción artículo 42"}},
    {"J", {"05", nullptr, "05. Deducción por donativos a entidades sin fines lucrativos"}},
    {"J", {"06", nullptr, "06. Otras deducciones"}},
    {"K", {"01", "01. Por rendimiento del capital mobiliario Suma de retenciones e ingresos a cuenta", nullptr}},
    {"K", {"02", "02. Por arrendamientos de inmuebles urbanos (Constituyan o no actividad económica)", nullptr}},
    {"K", {"03", "03. Por rendimientos de actividades económicas (excepto arrendamientos de inmuebles urbanos)", nullptr}},
    {"K", {"04", "04. Por ganancias patrimoniales Suma de retenciones e ingresos a cuenta", nullptr}},
    {"K", {"05", "05. Por otros conceptos", nullptr}},
    {"L", {"A", "A. Rendimientos del capital mobiliario", nullptr}},
    {"L", {"C", "C. Rendimientos del capital inmobiliario", nullptr}},
    {"L", {"D", "D. Rendimientos de actividades económicas", nullptr}},
    {"L", {"E", "E. Rentas contabilizadas derivadas de la participación en Instituciones de Inversión Colectiva", nullptr}},
    {"L", {"F", "F. Ganancias y pérdidas patrimoniales No derivadas de transmisiones de elementos patrimoniales", nullptr}},
    {"L", {"G", "G. Ganancias y pérdidas patrimoniales derivadas de transmisiones de elementos patrimoniales", nullptr}},
    {"M", {"01", nullptr, "01. Ganancias generadas en España"}},
    {"M", {"02", nullptr, "02. Pérdidas generadas en España"}},
    {"M", {"03", nullptr, "03. Ganancias generadas en el extranjero"}},
    {"M", {"04", nullptr, "04. Pérdidas generadas en el extranjero"}},
};

// The position matters as well as the text: CargaListaClaves drops index 2 for subkey 02, and the
// leading digit is the code that HabilitaCampos compares with reg.
const char *const kRegimenes[] = {
    "1. Estimación directa modalidad normal.",
    "2. Estimación directa modalidad simplificada.",
    "3. Estimación objetiva (sólo si todos los miembros de la sociedad son personas físicas).",
};

// EnLista matches a value against the leading digit, so each text must keep its code as the first
// character.
const char *const kActividades[] = {
    "1. Actividades empresariales de carácter mercantil.",
    "2. Actividades agricolas y ganaderas.",
    "3. Otras actividades empresariales de carácter no mercantil.",
    "4. Actividades profesionales de carácter artístico o deportivo.",
    "5. Restantes actividades profesionales.",
};

// Chooses the label for a description, falling back on the list text when the label pointer is
// null. Rows with a single text therefore read the same in the list and in the description.
QString rotulo(const Texto &t)
{
    return QString::fromUtf8(t.rotulo ? t.rotulo : t.lista);
}

// Exact match against a few codes, with no trimming or case folding, so "1" does not match "01".
// The codes compared must stay within Latin-1.
bool es(const QString &v, std::initializer_list<const char *> l)
{
    for (const char *c : l)
        if (v == QLatin1String(c))
            return true;
    return false;
}

}

// Builds the entries for one list together with a tag whose first character is the length of the
// code that opens each entry; EnLista relies on that digit. An empty codigo asks for the keys
// themselves. For "REG", subClave filters the regimes; the other cases ignore it.
Lista CargaListaClaves(const QString &codigo, const QString &subClave)
{
    // Two-character codes are the default. M, keys without subkeys and unknown keys leave with
    // this tag and no entries, so EnLista then rejects every value.
    Lista r{{}, QStringLiteral("2S")};
    if (codigo.isEmpty()) {
        for (const Texto &t : kClaves)
            if (t.lista)
                r.entradas << QString::fromUtf8(t.lista);
        r.tag = QStringLiteral("1C");
    } else if (codigo == QLatin1String("REG")) {
        // With subkey 02 only the first two regimes are listed; with any other subkey, or none,
        // all three are. The bound is written by hand and must follow the size of kRegimenes.
        for (int i = 0; i < 3; ++i)
            if (i < 2 || subClave != QLatin1String("02"))
                r.entradas << QString::fromUtf8(kRegimenes[i]);
        r.tag = QStringLiteral("1R");
    } else if (codigo == QLatin1String("ACT")) {
        for (const char *a : kActividades)
            r.entradas << QString::fromUtf8(a);
        r.tag = QStringLiteral("1A");
    } else if (codigo != QLatin1String("M")) {
        // Scans the whole table and keeps its order, so the position of a row decides its place in
        // the list. For J this gives 01 to 04, since 05 and 06 have no list text.
        for (const SubTexto &s : kSubClaves)
            if (codigo == QLatin1String(s.clave) && s.t.lista)
                r.entradas << QString::fromUtf8(s.t.lista);
        // The subkeys of L are one letter long. With the default length of 2, the entry "A.
        // Rendimientos..." would be compared as "A." and the value "A" would never match.
        if (codigo == QLatin1String("L"))
            r.tag = QStringLiteral("1S");
    }
    return r;
}

// Tells whether valor is the code of one of the entries in a list built by CargaListaClaves. Only
// the code is compared, with outer blanks ignored on both sides: with tag "2S", the entry "05.-
// Rentas con derecho a Reducción" is reduced to "05".
bool EnLista(const Lista &lista, const QString &valor)
{
    // A tag that does not start with a digit gives 0, and then a non-blank value can't match.
    const int n = lista.tag.left(1).toInt();
    for (const QString &e : lista.entradas)
        if (e.left(n).trimmed() == valor.trimmed())
            return true;
    return false;
}

// Finds the label of a key, including M, which the list does not offer. The code must match
// exactly, since blanks are not trimmed here as they are in EnLista; an unknown key gives an empty
// string.
QString DescripcionClave(const QString &clave)
{
    for (const Texto &t : kClaves)
        if (clave == QLatin1String(t.codigo))
            return rotulo(t);
    return QString();
}

// Needs both codes, as the same subkey means different things under different keys: 02 is a loss
// under F and income from abroad under C. A pair that is not in the table gives an empty string.
QString DescripcionSubClave(const QString &clave, const QString &subClave)
{
    for (const SubTexto &s : kSubClaves)
        if (clave == QLatin1String(s.clave) && subClave == QLatin1String(s.t.codigo))
            return rotulo(s.t);
    return QString();
}

// Works out the form's state for a key, subkey and regime: open fields, help texts, percentage
// limits, flags and the field to focus. It touches no widget itself; the field names travel as
// strings. When foco is false, keys with a subkey send the cursor to a selector, and when true to
// the first field to fill in. An unknown key returns the default Apertura with nothing opened.
Apertura HabilitaCampos(const QString &codigo, const QString &sub, const QString &reg, bool foco)
{
    Apertura a;
    // Calls add up, so each branch opens its common fields first and then those that depend on the
    // subkey or regime. Nothing closes a field again.
    auto abre = [&a](std::initializer_list<const char *> l) {
        for (const char *c : l)
            a.abiertos.insert(QString::fromLatin1(c));
    };
    auto ayuda = [&a](const char *c, const char *t) { a.ayudas << qMakePair(QString::fromLatin1(c), QString::fromUtf8(t)); };
    auto fo = [&a](const char *c) { a.foco = QString::fromLatin1(c); };
    const QString c = codigo;
    if (c == QLatin1String("A") || c == QLatin1String("C")) {
        abre({"txtSubCla"});
        ayuda("txtIngresos", "Ingresos íntegros");
        ayuda("txtGastos", "Gastos");
        // These are the values for A and C without reduction; the reduction case below replaces
        // them, so they must be set first.
        a.limitePorcentaje = 0;
        a.enterosPorcentaje = 12;
        // The reduction subkey differs by key: 05 for A, 03 for C. In that case the percentage and
        // the attributable amount are opened in place of income and expenses, and
        // CalculaAtribuible leaves the attributable amount as given.
        const bool reduccion = c == QLatin1String("A") ? sub == QLatin1String("05") : sub == QLatin1String("03");
        if (reduccion) {
            abre({"txtPorcen", "txtAtribuible"});
            ayuda("txtPorcen", "Porcentaje Reducción.");
            ayuda("txtAtribuible", "Renta atribuible con derecho a reducción.");
            // Here txtPorcen is a real percentage: at most 100, with three integer digits.
            a.limitePorcentaje = 100;
            a.enterosPorcentaje = 3;
        } else if (c == QLatin1String("A") && es(sub, {"01", "02"})) {
            abre({"txtIngresos", "txtGastos"});
        } else if (c == QLatin1String("A") && es(sub, {"03", "04"})) {
            abre({"txtIngresos", "txtGastos", "txtPais"});
        } else if (c == QLatin1String("C") && sub == QLatin1String("01")) {
            abre({"txtIngresos"});
        } else if (c == QLatin1String("C") && sub == QLatin1String("02")) {
            abre({"txtIngresos", "txtPais"});
        }
        // The focus goes to a field opened above for the same subkey: A 03 goes to txtPais, A 05
        // to txtPorcen and A 01 to txtIngresos.
        if (!foco)
            fo("txtSubCla");
        else if (c == QLatin1String("A"))
            fo(es(sub, {"03", "04"}) ? "txtPais" : sub == QLatin1String("05") ? "txtPorcen" : "txtIngresos");
        else
            fo(sub == QLatin1String("02") ? "txtPais" : sub == QLatin1String("03") ? "txtPorcen" : "txtIngresos");
    } else if (c == QLatin1String("B")) {
        abre({"txtIngresos", "txtNif", "txtRSoc", "txtPais"});
        ayuda("txtIngresos", "Importe Rendimientos Devengados.");
        ayuda("txtNif", "N.I.F. de Persona o Entidad cesionaria.");
        ayuda("txtRSoc", "Denominación o Razón social del cesionario.");
        // B has no subkeys, so the flag is set and the focus does not depend on foco. E and H
        // follow the same pattern.
        a.vaciaSubClave = true;
        fo("txtPais");
    } else if (es(c, {"D", "REG", "ACT"})) {
        // D, "REG" and "ACT" open the same fields and differ only in the focus chosen at the end
        // of the branch.
        abre({"txtSubCla", "txtTAct", "txtReg", "txtEpigrafe"});
        if (sub == QLatin1String("02"))
            abre({"txtPais"});
        // Subkey 03 is tested before the regime and wins over it: D 03 with regime 3 opens
        // txtAtribuible but not txtCrCobPag, and ceroImportes is not set.
        if (sub == QLatin1String("03")) {
            abre({"txtAtribuible"});
            ayuda("txtAtribuible", "Renta atribuible con derecho a reducción.");
        } else if (es(reg, {"1", "2"})) {
            abre({"txtIngresos"});
        } else if (reg == QLatin1String("3")) {
            // Under regime 3 the net attributable income is entered directly instead of being
            // derived from income and expenses, in line with CalculaAtribuible, which returns atr
            // for this case.
            abre({"txtAtribuible", "txtCrCobPag"});
            ayuda("txtAtribuible", "Rendimiento neto atribuible.");
            a.ceroImportes = true;
        }
        if (c == QLatin1String("D"))
            fo(foco ? "txtReg" : "txtSubCla");
        else if (c == QLatin1String("REG"))
            fo("txtReg");
        else
            fo(foco ? "txtReg" : "txtTAct");
    } else if (c == QLatin1String("E")) {
        abre({"txtNif", "txtRSoc", "txtFecAdq", "txtIngresos", "txtGastos"});
        // Under E the two amount fields change meaning: txtIngresos holds the acquisition value
        // and txtGastos the liquidation value. CalculaAtribuible reverses its subtraction to suit.
        ayuda("txtIngresos", "Valor adquisición, suscripción o contable");
        ayuda("txtGastos", "Valor liquidativo");
        a.vaciaSubClave = true;
        a.fechaObligatoria = true;
        fo("txtIngresos");
    } else if (es(c, {"F", "M", "G"})) {
        abre({"txtSubCla"});
        const bool g = c == QLatin1String("G");
        // F and M have one gain code for each origin, while G adds the gains with reduction: 05
        // and 07 for Spain, 06 and 08 for abroad. Thus G 06 opens txtIngresos and txtPais and,
        // with foco true, focuses txtPais.
        const bool ganEsp = g ? es(sub, {"01", "05", "07"}) : sub == QLatin1String("01");
        const bool ganExt = g ? es(sub, {"03", "06", "08"}) : sub == QLatin1String("03");
        if (ganEsp || ganExt) {
            abre({"txtIngresos"});
            ayuda("txtIngresos", "Ganancias.");
        }
        if (ganExt)
            abre({"txtPais"});
        // The loss codes 02 and 04 are the same in F, G and M, so they need no distinction by key.
        // Only 04, a loss abroad, also opens the country.
        if (sub == QLatin1String("02") || sub == QLatin1String("04")) {
            abre({"txtGastos"});
            ayuda("txtGastos", "Pérdidas.");
        }
        if (sub == QLatin1String("04"))
            abre({"txtPais"});
        // With foco true and a subkey outside the known codes, no branch applies and the focus
        // keeps its default value.
        if (!foco)
            fo("txtSubCla");
        else if (ganEsp)
            fo("txtIngresos");
        else if (sub == QLatin1String("02"))
            fo("txtGastos");
        else if (ganExt || sub == QLatin1String("04"))
            fo("txtPais");
    } else if (c == QLatin1String("H")) {
        abre({"txtIngresos", "txtGastos", "txtPorcen"});
        ayuda("txtIngresos", "Resultado contable");
        ayuda("txtGastos", "Ajustes: Aumentos");
        ayuda("txtPorcen", "Ajustes: Diminuciones");
        // Under H, txtPorcen carries an amount, the decreases, and not a percentage. It therefore
        // gets twelve integer digits instead of the three used for a reduction.
        a.limitePorcentaje = 0;
        a.enterosPorcentaje = 12;
        a.vaciaSubClave = true;
        fo("txtIngresos");
    } else if (es(c, {"I", "J", "K", "L"})) {
        abre({"txtSubCla", "txtIngresos"});
        if (c == QLatin1String("L"))
            abre({"txtPais"});
        ayuda("txtIngresos", c == QLatin1String("K")   ? "Suma de retenciones e ingresos a cuenta."
                             : c == QLatin1String("L") ? "Exceso rentas negativas."
                                                       : "Base de la deducción / Importe");
        fo(foco ? "txtIngresos" : "txtSubCla");
    }
    return a;
}

// Derives the attributable amount from the income, expenses and percentage fields, whose meaning
// depends on the key. It expects the real key: "REG" or "ACT" would match no case and return atr
// even for a line of D. The result is not rounded and may be negative.
double CalculaAtribuible(const QString &clave, const QString &sub, const QString &reg, double ing, double gas,
                         double por, double atr)
{
    // Excludes the subkeys with reduction and regime 3 of D, where the attributable amount is
    // entered by hand. For A 01, income of 1000 and expenses of 200 give 800.
    if ((clave == QLatin1String("A") && sub != QLatin1String("05"))
        || (clave == QLatin1String("C") && sub != QLatin1String("03"))
        || (clave == QLatin1String("D") && sub != QLatin1String("03") && reg != QLatin1String("3")))
        return ing - gas;
    // Liquidation value minus acquisition value: bought at 1000 and liquidated at 1200 gives 200.
    if (clave == QLatin1String("E"))
        return gas - ing;
    // Accounting result plus increases minus decreases: 5000, 300 and 100 give 5200. The por
    // argument is an amount here.
    if (clave == QLatin1String("H"))
        return ing + gas - por;
    // The remaining cases, such as A 05 or K, keep the amount received; the reduction percentage
    // is not applied to it.
    return atr;
}

// Returns four titles in the order income, expenses, percentage and attributable, the same order
// as the amounts of CalculaAtribuible. A key replaces only the titles whose meaning changes, so A,
// B and C keep the general ones.
QStringList TitulosColumnas(const QString &clave)
{
    QStringList t{QStringLiteral("I. Integros"), QStringLiteral("Gastos"), QStringLiteral("% Reducc."),
                  QStringLiteral("R. Atribuible")};
    if (clave == QLatin1String("D"))
        t[3] = QStringLiteral("R.Atribuib. Prev.");
    else if (clave == QLatin1String("E"))
        t[0] = QStringLiteral("Valor adquisición"), t[1] = QStringLiteral("Valor liquidativo");
    else if (es(clave, {"F", "G", "M"}))
        t[0] = QStringLiteral("Ganancias."), t[1] = QStringLiteral("Pérdidas.");
    else if (clave == QLatin1String("H"))
        t[0] = QStringLiteral("Rdo Contable"), t[1] = QStringLiteral("Aumentos"), t[2] = QStringLiteral("Diminuciones");
    else if (es(clave, {"I", "J"}))
        t[0] = QStringLiteral("B.Ded/Importe");
    else if (clave == QLatin1String("K"))
        t[0] = QStringLiteral("Ing. a cta.");
    else if (clave == QLatin1String("L"))
        t[0] = QStringLiteral("Exceso rentas");
    return t;
}

// True for the C and D lines whose attributable amount is computed as income minus expenses. The
// conditions repeat those of C and D in CalculaAtribuible and have to change together with them. D
// 01 with regime 1 gives true, while the same line with regime 3 gives false.
bool ConDesgloseRendimiento(const QString &clave, const QString &sub, const QString &reg)
{
    return (clave == QLatin1String("C") && sub != QLatin1String("03"))
        || (clave == QLatin1String("D") && sub != QLatin1String("03") && reg != QLatin1String("3"));
}

}
