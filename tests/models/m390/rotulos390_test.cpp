// The 390 editor's captions as each edition's record design names its boxes: every
// row of the box pages (its first box, its second, its caption; a rate's row under its
// heading) against a table drawn by hand from the designs (the 2019 design for 2020,
// the 2021 one, whose page 6 differs, for 2021).

#include "data/edition.h"
#include "models/m390/win/cajas390.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace {

// Turns the editor's box pages into one text per row, numbers and caption together, and compares
// them with the table below, first for the 2020 edition and then for 2021. editor() reads the
// pages of whichever edition is set at that moment, so the test sets the edition before each call.
// Both sides are written in the same form and sorted, and two set differences then separate the
// rows that only the editor has from those that only the table has. A change to a caption or a box
// number therefore has to be made on both sides.
struct Esperado {
    // Box numbers are kept as text, since the designs write some with a leading zero ("01"). A row
    // with a single box has an empty segunda, not a null one, and comes out as "47/" before its
    // caption.
    const char *caja, *segunda;
    // A box whose caption changes between editions has one entry for each: 110 and 103 appear
    // under 2020 and again under 2021. A box that exists in one edition has just that entry, as
    // 112 in 2020 and 125 to 128 in 2021.
    int edicion;   // 0: both
    // UTF-8 text, compared letter by letter with the editor's caption once the spaces at its ends
    // are trimmed. Accents, full stops and the row of dots in the cash criterion caption all
    // count.
    const char *rotulo;
};

// A rate's row ("4 %", "Total") is named with its heading before it.
const Esperado kEsperados[] = {
    {"01", "02", 0, "Régimen ordinario 4 %"},
    {"03", "04", 0, "Régimen ordinario 10 %"},
    {"05", "06", 0, "Régimen ordinario 21 %"},
    {"500", "501", 0, "Operaciones intragrupo 4 %"},
    {"502", "503", 0, "Operaciones intragrupo 10 %"},
    {"504", "505", 0, "Operaciones intragrupo 21 %"},
    {"07", "08", 0, "Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección 4 %"},
    {"09", "10", 0, "Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección 10 %"},
    {"11", "12", 0, "Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección 21 %"},
    {"13", "14", 0, "Régimen especial de agencias de viajes 21 %"},
    {"21", "22", 0, "Adquisiciones intracomunitarias de bienes 4 %"},
    {"23", "24", 0, "Adquisiciones intracomunitarias de bienes 10 %"},
    {"25", "26", 0, "Adquisiciones intracomunitarias de bienes 21 %"},
    {"545", "546", 0, "Adquisiciones intracomunitarias de servicios 4 %"},
    {"547", "548", 0, "Adquisiciones intracomunitarias de servicios 10 %"},
    {"551", "552", 0, "Adquisiciones intracomunitarias de servicios 21 %"},
    {"27", "28", 0, "IVA devengado en otros supuestos de inversión del sujeto pasivo"},
    {"29", "30", 0, "Modificación de bases y cuotas"},
    {"649", "650", 0, "Modificación de bases y cuotas de operaciones intragrupo"},
    {"31", "32", 0, "Modificación de bases y cuotas por auto de declaración de concurso"},
    {"643", "644", 0, "Regimen especial del criterio de caja........... 4 %"},
    {"645", "646", 0, "Regimen especial del criterio de caja........... 10 %"},
    {"647", "648", 0, "Regimen especial del criterio de caja........... 21 %"},
    {"33", "34", 0, "Total bases y cuotas de IVA"},
    {"35", "36", 0, "Recargo de equivalencia 0,5 %"},
    {"599", "600", 0, "Recargo de equivalencia 1,4 %"},
    {"601", "602", 0, "Recargo de equivalencia 5,2 %"},
    {"41", "42", 0, "Recargo de equivalencia 1,75 %"},
    {"43", "44", 0, "Modificación de bases y cuotas del recargo de equivalencia"},
    {"45", "46", 0, "Modificación del recargo de equivalencia por concurso"},
    {"47", "", 0, "Total cuotas de IVA y recargo de equivalencia"},
    {"190", "191", 0, "Operaciones interiores corrientes 4 %"},
    {"603", "604", 0, "Operaciones interiores corrientes 10 %"},
    {"605", "606", 0, "Operaciones interiores corrientes 21 %"},
    {"48", "49", 0, "Operaciones interiores corrientes Total"},
    {"506", "507", 0, "Operaciones intragrupo corrientes 4 %"},
    {"607", "608", 0, "Operaciones intragrupo corrientes 10 %"},
    {"609", "610", 0, "Operaciones intragrupo corrientes 21 %"},
    {"512", "513", 0, "Operaciones intragrupo corrientes Total"},
    {"196", "197", 0, "Operaciones interiores bienes de inversión 4 %"},
    {"611", "612", 0, "Operaciones interiores bienes de inversión 10 %"},
    {"613", "614", 0, "Operaciones interiores bienes de inversión 21 %"},
    {"50", "51", 0, "Operaciones interiores bienes de inversión Total"},
    {"514", "515", 0, "Operaciones intragrupo bienes de inversión 4 %"},
    {"615", "616", 0, "Operaciones intragrupo bienes de inversión 10 %"},
    {"617", "618", 0, "Operaciones intragrupo bienes de inversión 21 %"},
    {"520", "521", 0, "Operaciones intragrupo bienes de inversión Total"},
    {"202", "203", 0, "Importaciones de bienes corrientes 4 %"},
    {"619", "620", 0, "Importaciones de bienes corrientes 10 %"},
    {"621", "622", 0, "Importaciones de bienes corrientes 21 %"},
    {"52", "53", 0, "Importaciones de bienes corrientes Total"},
    {"208", "209", 0, "Importaciones de bienes de inversión 4 %"},
    {"623", "624", 0, "Importaciones de bienes de inversión 10 %"},
    {"625", "626", 0, "Importaciones de bienes de inversión 21 %"},
    {"54", "55", 0, "Importaciones de bienes de inversión Total"},
    {"214", "215", 0, "Adquisiciones intracomunitarias de bienes corrientes 4 %"},
    {"627", "628", 0, "Adquisiciones intracomunitarias de bienes corrientes 10 %"},
    {"629", "630", 0, "Adquisiciones intracomunitarias de bienes corrientes 21 %"},
    {"56", "57", 0, "Adquisiciones intracomunitarias de bienes corrientes Total"},
    {"220", "221", 0, "Adquisiciones intracomunitarias de bienes de inversión 4 %"},
    {"631", "632", 0, "Adquisiciones intracomunitarias de bienes de inversión 10 %"},
    {"633", "634", 0, "Adquisiciones intracomunitarias de bienes de inversión 21 %"},
    {"58", "59", 0, "Adquisiciones intracomunitarias de bienes de inversión Total"},
    {"587", "588", 0, "Adquisiciones intracomunitarias de servicios 4 %"},
    {"635", "636", 0, "Adquisiciones intracomunitarias de servicios 10 %"},
    {"637", "638", 0, "Adquisiciones intracomunitarias de servicios 21 %"},
    {"597", "598", 0, "Adquisiciones intracomunitarias de servicios Total"},
    {"60", "61", 0, "Compensaciones en régimen especial de agricultura, ganadería y pesca"},
    {"639", "62", 0, "Rectificación de deducciones"},
    {"651", "652", 0, "Rectificación de deducciones por operaciones intragrupo"},
    {"660", "661", 0, "Cuotas deducibles en virtud de resolución administrativa o sentencia firmes con tipos no vigentes"},
    {"63", "", 0, "Regularización de bienes de inversión"},
    {"522", "", 0, "Regularización por aplicación del porcentaje definitivo de prorrata"},
    {"64", "", 0, "Suma de deducciones"},
    {"65", "", 0, "Resultado régimen general"},
    {"74", "", 0, "Suma de cuotas de las actividades no agrícolas, ganaderas y forestales"},
    {"75", "", 0, "Suma de cuotas de las actividades agrícolas, ganaderas y forestales"},
    {"76", "", 0, "IVA devengado en adquisiciones intracomunitarias"},
    {"77", "", 0, "IVA devengado por inversión del sujeto pasivo"},
    {"78", "", 0, "IVA devengado en entregas de activos fijos"},
    {"79", "", 0, "Total cuota resultante"},
    {"80", "", 0, "IVA soportado en la adquisición de activos fijos"},
    {"81", "", 0, "Regularización de bienes de inversión"},
    {"82", "", 0, "Suma de deducciones"},
    {"83", "", 0, "Resultado del régimen simplificado"},
    {"658", "", 0, "Regularización cuotas art. 80.Cinco.5ª LIVA"},
    {"84", "", 0, "Suma de resultados"},
    {"84", "", 0, "Suma de resultados"},
    {"659", "", 0, "IVA a la importación liquidado por la Aduana (sólo sujetos pasivos con opción de diferimiento)"},
    {"85", "", 0, "Compensación de cuotas del ejercicio anterior"},
    {"86", "", 0, "Resultado de la liquidación anual"},
    {"87", "", 0, "Territorio común (%)"},
    {"88", "", 0, "Álava (%)"},
    {"89", "", 0, "Guipúzcoa (%)"},
    {"90", "", 0, "Vizcaya (%)"},
    {"91", "", 0, "Navarra (%)"},
    {"92", "", 0, "Resultado atribuible a territorio común"},
    {"93", "", 0, "Compensación de cuotas del ejercicio anterior atribuible a territorio común"},
    {"94", "", 0, "Resultado de la liquidación anual atribuible a territorio común"},
    {"95", "", 0, "Total resultados a ingresar en las autoliquidaciones del ejercicio"},
    {"96", "", 0, "Total devoluciones mensuales de IVA solicitadas por sujetos pasivos inscritos en el Registro de devolución mensual"},
    {"524", "", 0, "Total devoluciones solicitadas por cuotas soportadas en adquisición de elementos de transporte"},
    {"97", "", 0, "A compensar en el último periodo"},
    {"98", "", 0, "Devolución solicitada en el último periodo"},
    {"662", "", 0, "Cuotas pendientes de compensación generadas en el ejercicio y distintas de las incluidas en la casilla 97"},
    {"525", "", 0, "Total resultados positivos del ejercicio (modelo 322)"},
    {"526", "", 0, "Total resultados negativos del ejercicio (modelo 322)"},
    {"230", "", 0, "Adquisiciones interiores exentas"},
    {"109", "", 0, "Adquisiciones intracomunitarias exentas"},
    {"231", "", 0, "Importaciones exentas"},
    {"232", "", 0, "Bases imponibles del IVA soportado no deducible"},
    {"111", "", 0, "Operaciones sujetas que originan el derecho a la devolución mensual"},
    {"113", "", 0, "Entregas interiores de bienes devengadas por inversión del sujeto pasivo como consecuencia de operaciones triangulares"},
    {"523", "", 0, "Servicios localizados en el territorio de aplicación del impuesto por inversión del sujeto pasivo"},
    {"654", "", 0, "Criterio de caja: base imponible de las operaciones"},
    {"655", "", 0, "Criterio de caja: cuota de las operaciones"},
    {"656", "", 0, "Destinatario del criterio de caja: base imponible"},
    {"657", "", 0, "Destinatario del criterio de caja: cuota soportada"},
    {"99", "", 0, "Operaciones en régimen general"},
    {"653", "", 0, "Operaciones en régimen especial del criterio de caja"},
    {"104", "", 0, "Exportaciones y otras operaciones exentas con derecho a deducción"},
    {"105", "", 0, "Operaciones exentas sin derecho a deducción"},
    {"110", "", 2020, "Operaciones no sujetas o con inversión del sujeto pasivo"},
    {"112", "", 2020, "Entregas de bienes objeto de instalación o montaje en otros Estados miembros"},
    {"110", "", 2021, "Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 126)"},
    {"125", "", 2021, "Operaciones sujetas con inversión del sujeto pasivo"},
    {"126", "", 2021, "OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS"},
    {"127", "", 2021, "OSS. Operaciones sujetas y acogidas a la OSS"},
    {"128", "", 2021, "Operaciones intragrupo valoradas conforme a los arts. 78 y 79 LIVA"},
    {"100", "", 0, "Operaciones en régimen simplificado"},
    {"101", "", 0, "Operaciones en régimen especial de la agricultura, ganadería y pesca"},
    {"102", "", 0, "Operaciones en régimen especial del recargo de equivalencia"},
    {"227", "", 0, "Operaciones en régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección"},
    {"228", "", 0, "Operaciones en régimen especial de agencias de viajes"},
    {"106", "", 0, "Entregas de bienes inmuebles y operaciones financieras no habituales"},
    {"107", "", 0, "Entregas de bienes de inversión"},
    {"108", "", 0, "Total volumen de operaciones"},
    {"103", "", 2020, "Entregas intracomunitarias exentas"},
    {"103", "", 2021, "Entregas intracomunitarias de bienes y servicios"},
    {"139", "140", 0, "Operaciones interiores corrientes"},
    {"141", "142", 0, "Operaciones interiores bienes de inversión"},
    {"143", "144", 0, "Importaciones de bienes corrientes"},
    {"145", "146", 0, "Importaciones de bienes de inversión"},
    {"147", "148", 0, "Adquisiciones intracomunitarias de bienes corrientes"},
    {"149", "150", 0, "Adquisiciones intracomunitarias de bienes de inversión"},
    {"151", "152", 0, "Compensaciones en régimen especial de agricultura, ganadería y pesca"},
    {"640", "153", 0, "Rectificación de deducciones"},
    {"154", "", 0, "Regularización de bienes de inversión"},
    {"155", "", 0, "Suma de deducciones"},
    {"156", "157", 0, "Operaciones interiores corrientes"},
    {"158", "159", 0, "Operaciones interiores bienes de inversión"},
    {"160", "161", 0, "Importaciones de bienes corrientes"},
    {"162", "163", 0, "Importaciones de bienes de inversión"},
    {"164", "165", 0, "Adquisiciones intracomunitarias de bienes corrientes"},
    {"166", "167", 0, "Adquisiciones intracomunitarias de bienes de inversión"},
    {"168", "169", 0, "Compensaciones en régimen especial de agricultura, ganadería y pesca"},
    {"641", "170", 0, "Rectificación de deducciones"},
    {"171", "", 0, "Regularización de bienes de inversión"},
    {"172", "", 0, "Suma de deducciones"},
    {"173", "174", 0, "Operaciones interiores corrientes"},
    {"175", "176", 0, "Operaciones interiores bienes de inversión"},
    {"177", "178", 0, "Importaciones de bienes corrientes"},
    {"179", "180", 0, "Importaciones de bienes de inversión"},
    {"181", "182", 0, "Adquisiciones intracomunitarias de bienes corrientes"},
    {"183", "184", 0, "Adquisiciones intracomunitarias de bienes de inversión"},
    {"185", "186", 0, "Compensaciones en régimen especial de agricultura, ganadería y pesca"},
    {"642", "187", 0, "Rectificación de deducciones"},
    {"188", "", 0, "Regularización de bienes de inversión"},
    {"189", "", 0, "Suma de deducciones"},
};

// Lists the rows of the current edition as sorted texts such as "01/02: Régimen ordinario 4 %".
// Headings give no text of their own; they only complete the rate rows that follow them.
QStringList editor()
{
    QStringList r;
    // Page 6 is not among those read, so a row placed there would be reported as missing. A new
    // box page has to be added to this list before its rows are compared.
    for (int ficha : {1, 2, 3, 4, 5, 7}) {
        // Starts empty on each page, so a heading never carries over to the next one. A rate row
        // with no heading above it on its page would come out with a leading space and match
        // nothing in the table.
        QString titulo;
        for (const Cajas390::Fila &f : Cajas390::Pagina(ficha)) {
            const QString texto = QString::fromUtf8(f.texto).trimmed();
            if (f.titulo) {
                // The heading holds until the next one on the page, so "Operaciones interiores
                // corrientes" serves its 4 %, 10 %, 21 % and Total rows in turn. An ordinary row
                // in between does not clear it.
                titulo = texto;
                continue;
            }
            // A row may have no number in its base, having just a quota box; the quota then counts
            // as its first box. The test is on the pointer, so an absent number is a null one.
            const Cajas390::Caja primera = f.base.numero ? f.base : f.cuota;
            // Filled only when the base has taken first place; otherwise the quota would be listed
            // twice, as "47/47". With a base and no quota, fromLatin1 turns the null pointer into
            // an empty string, so a lone box reads the same from either column.
            const QString segunda = f.base.numero ? QString::fromLatin1(f.cuota.numero) : QString();
            // Anchored at both ends, so that only a bare rate or the bare word Total takes the
            // heading: "0,5 %" and "Total" match, while "Total volumen de operaciones" and "Álava
            // (%)" stand as they are. The text must already be trimmed for this. Being static, the
            // pattern is built once.
            static const QRegularExpression tipo(QStringLiteral("^([0-9,]+ %|Total)$"));
            // With the heading "Recargo de equivalencia", the row "1,75 %" becomes "Recargo de
            // equivalencia 1,75 %". Without it, the 4 % rows of different blocks would differ by
            // their box numbers alone.
            const QString rotulo = tipo.match(texto).hasMatch() ? titulo + QLatin1Char(' ') + texto : texto;
            // The arg() that takes several strings replaces all the markers in one pass, so a %
            // inside a caption cannot be taken for a marker. The format must stay equal to the one
            // the test uses for the table.
            r << QStringLiteral("%1/%2: %3").arg(QLatin1String(primera.numero), segunda, rotulo);
        }
    }
    // set_difference needs both lists sorted in the same way. Sorting also drops the page order: a
    // row that moves to another of the pages read here still matches.
    r.sort();
    return r;
}

TEST(Rotulos390, CadaCasillaConElRotuloDelDisenoDeSuEdicion)
{
    for (int ano : {2020, 2021}) {
        // Adds the year to a failure's message, since both editions go through the same check.
        SCOPED_TRACE(ano);
        // Has to come before editor(), because the pages are those of the edition in force: box
        // 110 has one caption in 2020 and another in 2021.
        Edition::establece(Edition(ano));
        // Rebuilt for each year from the entries common to both editions and those of that year,
        // so box 112 is expected in the 2020 pass and boxes 125 to 128 in the 2021 one.
        QStringList esperado;
        for (const Esperado &e : kEsperados)
            if (e.edicion == 0 || e.edicion == ano)
                esperado << QStringLiteral("%1/%2: %3")
                                .arg(QLatin1String(e.caja), QLatin1String(e.segunda), QString::fromUtf8(e.rotulo));
        esperado.sort();
        const QStringList hay = editor();
        // sobran takes what the editor shows and the table lacks, faltan the opposite. A reworded
        // caption lands in both, old text and new, while a box that disappears lands in faltan
        // alone.
        QStringList sobran, faltan;
        // Repeated rows are counted, not merged. Box 84 is in the table twice with the same
        // caption, so an editor that showed it once would leave one copy in faltan, and one that
        // showed it three times would leave one in sobran.
        std::set_difference(hay.begin(), hay.end(), esperado.begin(), esperado.end(), std::back_inserter(sobran));
        std::set_difference(esperado.begin(), esperado.end(), hay.begin(), hay.end(), std::back_inserter(faltan));
        // Both lists go into the message, so a single run names every row that differs in that
        // edition. The check is not fatal, so the 2021 pass still runs after a failure in 2020.
        EXPECT_TRUE(sobran.isEmpty() && faltan.isEmpty()) << "editor: " << sobran.join(QStringLiteral(" | ")).toStdString()
                                                          << "\ndiseño: " << faltan.join(QStringLiteral(" | ")).toStdString();
    }
    // The loop already ends on 2021, but this keeps the final edition independent of the order of
    // its years. Tests that run later in the same process find the edition left here.
    Edition::establece(Edition(2021));
}

}
