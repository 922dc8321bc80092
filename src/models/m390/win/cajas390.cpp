/*
 * Builds the box tables of the 390, page by page, as rows that pair a text with up to two printed
 * box numbers and an index for each. Three small helpers make the rows. Pages that are alike for
 * every edition are constants, while the result page and the page of separate deduction sectors
 * are assembled by functions. Pagina is the way in: it picks the table for a page number and, for
 * the result page, asks the current edition at each call. The tables live as long as the program,
 * so callers get references and copy nothing.
 */
#include "models/m390/win/cajas390.h"

#include "data/edition.h"

#include <QByteArray>

namespace Cajas390 {

namespace {

// A heading row: both number pointers are null and both indexes 0, and the last member marks it as
// a title. Code that walks a table has to check for the null before using a number as text.
Fila t(const char *texto) { return Fila{texto, {nullptr, 0}, {nullptr, 0}, true}; }
// The printed number and the index are given separately because they often differ: par("    10 %",
// "03", 299, "04", 300) shows boxes 03 and 04 but carries indexes 299 and 300. Neither can be
// worked out from the other in general, so a new row needs both checked.
Fila par(const char *texto, const char *nb, int ib, const char *nc, int ic) { return Fila{texto, {nb, ib}, {nc, ic}}; }
// The single box goes in the second pair, where par puts the quota, and the first pair stays null.
// An amount without a base thus lines up with the quotas of the rows around it.
Fila una(const char *texto, const char *n, int i) { return Fila{texto, {nullptr, 0}, {n, i}}; }

// Most rows carry the printed number as index. The exceptions are the 10 % and 21 % rows, the
// travel agencies row and the 1,4 % and 5,2 % surcharge rows, whose indexes run from 299 to 324 in
// table order, and the 4 % row of intra-community services, where boxes 545 and 546 carry 71 and
// 72. The cash-accounting rows keep their own numbers at all three rates, so the rate alone does
// not tell which rule holds.
const Tabla kDevengado = {
    t("IVA DEVENGADO"),
    t("Régimen ordinario"),
    par("    4 %", "01", 1, "02", 2),
    par("    10 %", "03", 299, "04", 300),
    par("    21 %", "05", 301, "06", 302),
    t("Operaciones intragrupo"),
    par("    4 %", "500", 500, "501", 501),
    par("    10 %", "502", 303, "503", 304),
    par("    21 %", "504", 305, "505", 306),
    t("Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección"),
    par("    4 %", "07", 7, "08", 8),
    par("    10 %", "09", 307, "10", 308),
    par("    21 %", "11", 309, "12", 310),
    par("Régimen especial de agencias de viajes 21 %", "13", 311, "14", 312),
    t("Adquisiciones intracomunitarias de bienes"),
    par("    4 %", "21", 21, "22", 22),
    par("    10 %", "23", 313, "24", 314),
    par("    21 %", "25", 315, "26", 316),
    t("Adquisiciones intracomunitarias de servicios"),
    par("    4 %", "545", 71, "546", 72),
    par("    10 %", "547", 317, "548", 318),
    par("    21 %", "551", 319, "552", 320),
    par("IVA devengado en otros supuestos de inversión del sujeto pasivo", "27", 27, "28", 28),
    par("Modificación de bases y cuotas", "29", 29, "30", 30),
    par("Modificación de bases y cuotas de operaciones intragrupo", "649", 649, "650", 650),
    par("Modificación de bases y cuotas por auto de declaración de concurso", "31", 31, "32", 32),
    t("Regimen especial del criterio de caja..........."),
    par("    4 %", "643", 643, "644", 644),
    par("    10 %", "645", 645, "646", 646),
    par("    21 %", "647", 647, "648", 648),
    par("Total bases y cuotas de IVA", "33", 33, "34", 34),
    t("Recargo de equivalencia"),
    par("    0,5 %", "35", 35, "36", 36),
    par("    1,4 %", "599", 321, "600", 322),
    par("    5,2 %", "601", 323, "602", 324),
    par("    1,75 %", "41", 41, "42", 42),
    par("Modificación de bases y cuotas del recargo de equivalencia", "43", 43, "44", 44),
    par("Modificación del recargo de equivalencia por concurso", "45", 45, "46", 46),
    una("Total cuotas de IVA y recargo de equivalencia", "47", 47),
};

// Printed boxes 603 to 626, the 10 % and 21 % rows, carry an index 340 lower: 603 has 263 and 626
// has 286. The 4 % rows and the totals use the printed number itself.
const Tabla kDeducible = {
    t("IVA DEDUCIBLE"),
    t("Operaciones interiores corrientes"),
    par("    4 %", "190", 190, "191", 191),
    par("    10 %", "603", 263, "604", 264),
    par("    21 %", "605", 265, "606", 266),
    par("    Total", "48", 48, "49", 49),
    t("Operaciones intragrupo corrientes"),
    par("    4 %", "506", 506, "507", 507),
    par("    10 %", "607", 267, "608", 268),
    par("    21 %", "609", 269, "610", 270),
    par("    Total", "512", 512, "513", 513),
    t("Operaciones interiores bienes de inversión"),
    par("    4 %", "196", 196, "197", 197),
    par("    10 %", "611", 271, "612", 272),
    par("    21 %", "613", 273, "614", 274),
    par("    Total", "50", 50, "51", 51),
    t("Operaciones intragrupo bienes de inversión"),
    par("    4 %", "514", 514, "515", 515),
    par("    10 %", "615", 275, "616", 276),
    par("    21 %", "617", 277, "618", 278),
    par("    Total", "520", 520, "521", 521),
    t("Importaciones de bienes corrientes"),
    par("    4 %", "202", 202, "203", 203),
    par("    10 %", "619", 279, "620", 280),
    par("    21 %", "621", 281, "622", 282),
    par("    Total", "52", 52, "53", 53),
    t("Importaciones de bienes de inversión"),
    par("    4 %", "208", 208, "209", 209),
    par("    10 %", "623", 283, "624", 284),
    par("    21 %", "625", 285, "626", 286),
    par("    Total", "54", 54, "55", 55),
};

// The difference of 340 goes on here for boxes 627 to 638 (627 has 287, 638 has 298), but not for
// the other services boxes: 587 and 588 carry 253 and 254, and the total, 597 and 598, carries 251
// and 252. Boxes 660 and 661 stand apart with 1192 and 1193. In the rectification row the base is
// box 639 and the quota box 62, numbers that are not neighbours.
const Tabla kDeducible2 = {
    t("IVA DEDUCIBLE (Continuación)"),
    t("Adquisiciones intracomunitarias de bienes corrientes"),
    par("    4 %", "214", 214, "215", 215),
    par("    10 %", "627", 287, "628", 288),
    par("    21 %", "629", 289, "630", 290),
    par("    Total", "56", 56, "57", 57),
    t("Adquisiciones intracomunitarias de bienes de inversión"),
    par("    4 %", "220", 220, "221", 221),
    par("    10 %", "631", 291, "632", 292),
    par("    21 %", "633", 293, "634", 294),
    par("    Total", "58", 58, "59", 59),
    t("Adquisiciones intracomunitarias de servicios"),
    par("    4 %", "587", 253, "588", 254),
    par("    10 %", "635", 295, "636", 296),
    par("    21 %", "637", 297, "638", 298),
    par("    Total", "597", 251, "598", 252),
    par("Compensaciones en régimen especial de agricultura, ganadería y pesca", "60", 60, "61", 61),
    par("Rectificación de deducciones", "639", 639, "62", 62),
    par("Rectificación de deducciones por operaciones intragrupo", "651", 651, "652", 652),
    par("Cuotas deducibles en virtud de resolución administrativa o sentencia firmes con tipos no vigentes", "660", 1192,
        "661", 1193),
    una("Regularización de bienes de inversión", "63", 63),
    una("Regularización por aplicación del porcentaje definitivo de prorrata", "522", 522),
    una("Suma de deducciones", "64", 64),
    una("Resultado régimen general", "65", 65),
};

// Single amounts only, and each index equals its printed number, 74 to 83.
const Tabla kSimplificado = {
    t("Régimen simplificado: resumen"),
    una("Suma de cuotas de las actividades no agrícolas, ganaderas y forestales", "74", 74),
    una("Suma de cuotas de las actividades agrícolas, ganaderas y forestales", "75", 75),
    una("IVA devengado en adquisiciones intracomunitarias", "76", 76),
    una("IVA devengado por inversión del sujeto pasivo", "77", 77),
    una("IVA devengado en entregas de activos fijos", "78", 78),
    una("Total cuota resultante", "79", 79),
    una("IVA soportado en la adquisición de activos fijos", "80", 80),
    una("Regularización de bienes de inversión", "81", 81),
    una("Suma de deducciones", "82", 82),
    una("Resultado del régimen simplificado", "83", 83),
};

// Not a page by itself: resultado() copies it and puts section 10 in. Box 84 is printed twice, in
// sections 7 and 8, so the second row has index 841 to remain distinct from the first; looking a
// row up by printed number would find two. Box 662 carries index 1555.
const Tabla kResultadoSinVolumen = {
    t("7 .- Resultado Liquidación Anual"),
    una("Regularización cuotas art. 80.Cinco.5ª LIVA", "658", 658),
    una("Suma de resultados", "84", 84),
    una("IVA a la importación liquidado por la Aduana (sólo sujetos pasivos con opción de diferimiento)", "659", 659),
    una("Compensación de cuotas del ejercicio anterior", "85", 85),
    una("Resultado de la liquidación anual", "86", 86),
    t("8 .- Tributación por razón de territorio"),
    una("Territorio común (%)", "87", 87),
    una("Álava (%)", "88", 88),
    una("Guipúzcoa (%)", "89", 89),
    una("Vizcaya (%)", "90", 90),
    una("Navarra (%)", "91", 91),
    una("Suma de resultados", "84", 841),
    una("Resultado atribuible a territorio común", "92", 92),
    una("Compensación de cuotas del ejercicio anterior atribuible a territorio común", "93", 93),
    una("Resultado de la liquidación anual atribuible a territorio común", "94", 94),
    t("9 .- Resultado de las liquidaciones"),
    una("Total resultados a ingresar en las autoliquidaciones del ejercicio", "95", 95),
    una("Total devoluciones mensuales de IVA solicitadas por sujetos pasivos inscritos en el Registro de devolución "
        "mensual",
        "96", 96),
    una("Total devoluciones solicitadas por cuotas soportadas en adquisición de elementos de transporte",
        "524", 524),
    una("A compensar en el último periodo", "97", 97),
    una("Devolución solicitada en el último periodo", "98", 98),
    una("Cuotas pendientes de compensación generadas en el ejercicio y distintas de las incluidas en la casilla 97",
        "662", 1555),
    una("Total resultados positivos del ejercicio (modelo 322)", "525", 525),
    una("Total resultados negativos del ejercicio (modelo 322)", "526", 526),
    // section 10, the volume of operations, by edition: volumen()
    t("11 .- Operaciones especificas"),
    una("Adquisiciones interiores exentas", "230", 230),
    una("Adquisiciones intracomunitarias exentas", "109", 109),
    una("Importaciones exentas", "231", 231),
    una("Bases imponibles del IVA soportado no deducible", "232", 232),
    una("Operaciones sujetas que originan el derecho a la devolución mensual", "111", 111),
    una("Entregas interiores de bienes devengadas por inversión del sujeto pasivo como consecuencia de operaciones "
        "triangulares",
        "113", 113),
    una("Servicios localizados en el territorio de aplicación del impuesto por inversión del sujeto pasivo", "523", 523),
    una("Criterio de caja: base imponible de las operaciones", "654", 654),
    una("Criterio de caja: cuota de las operaciones", "655", 655),
    una("Destinatario del criterio de caja: base imponible", "656", 656),
    una("Destinatario del criterio de caja: cuota soportada", "657", 657),
};


// Section 10 as each design has it: 2020 with box 112, 2021 with boxes 125 to 128
// where 112 stood, and box 110 leaving out the one-stop shop's.
Tabla volumen(bool es2020)
{
    // The rows shared by both designs that come before the edition's own; only the text of box 103
    // changes between them, its number and index do not.
    Tabla v = {
        t("10 .- Volumen de Operaciones"),
        una("Operaciones en régimen general", "99", 99),
        una("Operaciones en régimen especial del criterio de caja", "653", 653),
        // 2020: box 103 the exempt intra-community deliveries.
        es2020 ? una("Entregas intracomunitarias exentas", "103", 103)
               : una("Entregas intracomunitarias de bienes y servicios", "103", 103),
        una("Exportaciones y otras operaciones exentas con derecho a deducción", "104", 104),
        una("Operaciones exentas sin derecho a deducción", "105", 105),
    };
    // The flag has two outcomes only, so whatever is not 2020 gets the second layout. With the
    // heading, the finished table has 16 rows for 2020 and 19 otherwise.
    if (es2020) {
        v.push_back(una("Operaciones no sujetas o con inversión del sujeto pasivo", "110", 110));
        v.push_back(una("Entregas de bienes objeto de instalación o montaje en otros Estados miembros", "112", 112));
    } else {
        v.push_back(una("Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 126)",
                        "110", 110));
        v.push_back(una("Operaciones sujetas con inversión del sujeto pasivo", "125", 125));
        v.push_back(una("OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS", "126", 126));
        v.push_back(una("OSS. Operaciones sujetas y acogidas a la OSS", "127", 127));
        v.push_back(una("Operaciones intragrupo valoradas conforme a los arts. 78 y 79 LIVA", "128", 128));
    }
    // These rows are again common to both designs. They are added after the branch, not in the
    // first list, because the order of insertion is the order of the table and the total, box 108,
    // has to close the section.
    for (const Fila &f : {
             una("Operaciones en régimen simplificado", "100", 100),
             una("Operaciones en régimen especial de la agricultura, ganadería y pesca", "101", 101),
             una("Operaciones en régimen especial del recargo de equivalencia", "102", 102),
             una("Operaciones en régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección",
                 "227", 227),
             una("Operaciones en régimen especial de agencias de viajes", "228", 228),
             una("Entregas de bienes inmuebles y operaciones financieras no habituales", "106", 106),
             una("Entregas de bienes de inversión", "107", 107),
             una("Total volumen de operaciones", "108", 108)})
        v.push_back(f);
    return v;
}

// The result page with section 10 of the edition before section 11.
Tabla resultado(bool es2020)
{
    Tabla r;
    // One pass copies the base table row by row, so the sections before and after the insertion
    // keep their order.
    for (const Fila &f : kResultadoSinVolumen) {
        // The place is found by the start of the heading's text, not by position, so rows can be
        // added to the base table freely. The heading of section 11 must keep the prefix "11 .-":
        // if it changed, nothing would match and section 10 would be left out without any error.
        // Testing titulo first limits the match to headings.
        if (f.titulo && QByteArray(f.texto).startsWith("11 .-"))
            for (const Fila &x : volumen(es2020))
                r.push_back(x);
        // Runs for every row, the matched heading included, which therefore lands just after the
        // last row of section 10.
        r.push_back(f);
    }
    return r;
}

// Three sectors with the same layout, 17 boxes each in a row from 139 to 189, plus one base box
// per sector numbered apart from that run.
Tabla diferenciadas()
{
    static const char *const kFilas[] = {
        "Operaciones interiores corrientes", "Operaciones interiores bienes de inversión",
        "Importaciones de bienes corrientes", "Importaciones de bienes de inversión",
        "Adquisiciones intracomunitarias de bienes corrientes",
        "Adquisiciones intracomunitarias de bienes de inversión",
        "Compensaciones en régimen especial de agricultura, ganadería y pesca",
    };
    // The printed numbers as text, 51 of them, three blocks of 17. The order matters, since the
    // loop reaches them by position and computes the index separately: the entry at position n
    // must be the text of 139 + n. The array and its literals are static, so the pointers handed
    // to the rows remain valid.
    static const char *const kNumeros[] = {
        "139", "140", "141", "142", "143", "144", "145", "146", "147", "148", "149", "150", "151", "152", "153",
        "154", "155", "156", "157", "158", "159", "160", "161", "162", "163", "164", "165", "166", "167", "168",
        "169", "170", "171", "172", "173", "174", "175", "176", "177", "178", "179", "180", "181", "182", "183",
        "184", "185", "186", "187", "188", "189"};
    static const char *const kGrupos[] = {"Sector diferenciado 1: IVA deducible", "Sector diferenciado 2: IVA deducible",
                                          "Sector diferenciado 3: IVA deducible"};
    // The base of each sector's rectification of deductions.
    static const char *const kRectificacion[] = {"640", "641", "642"};
    Tabla r = {t("13 .- Actividades con regímenes de deducción diferenciados")};
    // The index of a sector's first box is 139 + 17 * g, giving 139, 156 and 173. Within a sector,
    // offsets 0 to 13 are the seven base and quota pairs, 14 the rectification quota, 15 the
    // investment goods and 16 the sum. For g = 1 and f = 2 the row takes offsets 4 and 5, boxes
    // 160 and 161.
    for (int g = 0; g < 3; ++g) {
        r.push_back(t(kGrupos[g]));
        const int primera = 139 + 17 * g;
        for (int f = 0; f < 7; ++f)
            r.push_back(par(kFilas[f], kNumeros[17 * g + 2 * f], primera + 2 * f, kNumeros[17 * g + 2 * f + 1],
                            primera + 2 * f + 1));
        // The only row that mixes two runs: its base is 640 + g while its quota is offset 14 of
        // the sector, so sector 1 has 640 with 153 and sector 3 has 642 with 187.
        r.push_back(par("Rectificación de deducciones", kRectificacion[g], 640 + g, kNumeros[17 * g + 14], primera + 14));
        r.push_back(una("    Regularización de bienes de inversión", kNumeros[17 * g + 15], primera + 15));
        r.push_back(una("    Suma de deducciones", kNumeros[17 * g + 16], primera + 16));
    }
    return r;
}

}

// The reference is to a static table and stays valid after the call. For page 5 a caller that
// keeps it goes on seeing the design of the edition at that moment and must ask again after a
// change of edition. The tables above are initialised at program start, so a call from another
// unit's static initialiser could come too early and find them empty.
const Tabla &Pagina(int ficha)
{
    // Gives the default case something lasting to refer to: an unknown page yields a table with no
    // rows, not an error.
    static const Tabla vacia;
    // Built once, at the first call of Pagina for whatever page, and reused from then on.
    static const Tabla dif = diferenciadas();
    switch (ficha) {
    case 1: return kDevengado;
    case 2: return kDeducible;
    case 3: return kDeducible2;
    case 4: return kSimplificado;
    case 5: {
        // Both designs are built together the first time page 5 is asked for. Each is fixed after
        // that, so only the choice between them depends on the current edition.
        static const Tabla de2020 = resultado(true), de2021 = resultado(false);
        return Edition::actual().es2020() ? de2020 : de2021;
    }
    // Numbering jumps from 5 to 7: page 6 has no table here and falls to the default, as 0 or a
    // negative number does.
    case 7: return dif;
    default: return vacia;
    }
}

}
