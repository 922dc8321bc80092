// The 303 editor's captions as each edition's record design names its boxes: every
// row with a box number (its base box, its quota or single box, its caption; a rate's
// row under its heading) against a table drawn by hand from the designs (the 2018
// design for 2020, those of 2021 for 2021, whose second half adds boxes 120 to 124 and
// 110, 78 and 87 in place of 67). The breakdown rows of box 59 (59a to 59d) are the
// editor's own.

#include "data/edition.h"
#include "models/m303/win/cajas303.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>

namespace {

// One expected line of the editor. The test joins its texts into "base/cuota: rotulo", the same
// form editor() builds, so the two can be compared as plain strings.
struct Esperado {
    // An empty base marks a row with a single box, whose line starts with the slash: "/27: Total
    // cuota devengada". Rows with a rate give base and quota only, so 01 and 03 are compared and
    // the box between them is not.
    const char *base, *cuota;
    // A year keeps the row out of the other edition's pass. Box 69 needs this: it has one row for
    // 2020 and another for 2021, as its formula names 67 in one and 78 in the other.
    int edicion;   // 0: both
    // For a rate, heading and row text already joined by one space, as editor() joins them.
    const char *rotulo;
};

// The order of the rows is free, since both sides are sorted before they are compared. A row
// entered twice would count as two, and the editor would have to show it twice.
const Esperado kEsperados[] = {
    {"01", "03", 0, "Régimen general Tipo 4 %"},
    {"04", "06", 0, "Régimen general Tipo 10 %"},
    {"07", "09", 0, "Régimen general Tipo 21 %"},
    {"10", "11", 0, "Adquisiciones intracomunitarias de bienes y servicios"},
    {"12", "13", 0, "Otras operaciones con inversión del sujeto pasivo (excepto adquisiciones intracomunitarias)"},
    {"14", "15", 0, "Modificación bases y cuotas"},
    {"16", "18", 0, "Recargo de equivalencia Tipo 0,5 %"},
    {"19", "21", 0, "Recargo de equivalencia Tipo 1,4 %"},
    {"22", "24", 0, "Recargo de equivalencia Tipo 5,2 %"},
    {"25", "26", 0, "Modificación bases y cuotas del recargo de equivalencia"},
    {"", "27", 0, "Total cuota devengada"},
    {"28", "29", 0, "Operaciones interiores corrientes"},
    {"30", "31", 0, "Operaciones interiores con bienes de inversión"},
    {"32", "33", 0, "Importaciones de bienes corrientes"},
    {"34", "35", 0, "Importaciones de bienes de inversión"},
    {"36", "37", 0, "Adquisiciones intracomunitarias de bienes y servicios corrientes"},
    {"38", "39", 0, "Adquisiciones intracomunitarias de bienes de inversión"},
    {"40", "41", 0, "Rectificación de deducciones"},
    {"", "42", 0, "Compensaciones régimen especial A.G. y P."},
    {"", "43", 0, "Regularización bienes de inversión"},
    {"", "44", 0, "Regularización por aplicación del porcentaje definitivo de prorrata"},
    {"", "45", 0, "Total a deducir"},
    {"", "46", 0, "Resultado régimen general (27 - 45)"},
    {"", "59a", 0, "Entregas intracomunitarias de bienes"},
    {"", "59b", 0, "Entregas intracomunitarias de servicios"},
    {"", "59c", 0, "Entregas tras una importación exenta"},
    {"", "59d", 0, "Entregas tras una importación exenta por el representante"},
    {"", "60", 0, "Exportaciones y operaciones asimiladas"},
    {"", "61", 0, "Operaciones no sujetas o con inversión del sujeto pasivo que originan el derecho a deducción"},
    {"", "120", 2021, "Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 123)"},
    {"", "122", 2021, "Operaciones sujetas con inversión del sujeto pasivo"},
    {"", "123", 2021, "OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS"},
    {"", "124", 2021, "OSS. Operaciones sujetas y acogidas a la OSS"},
    {"62", "63", 0, "Criterio de caja: entregas que habrían devengado por la regla general (art. 75)"},
    {"74", "75", 0, "Criterio de caja: adquisiciones a las que se aplica el criterio"},
    {"", "76", 0, "Regularización cuotas art. 80.Cinco.5ª LIVA"},
    {"", "64", 0, "Suma de resultados (46 + 58 + 76)"},
    {"", "77", 0, "IVA a la importación liquidado por la Aduana pendiente de ingreso"},
    {"", "67", 2020, "Cuotas a compensar de periodos anteriores"},
    {"", "69", 2020, "Resultado (66 + 77 - 67 ± 68)"},
    {"", "110", 2021, "Cuotas a compensar pendientes de periodos anteriores"},
    {"", "78", 2021, "Cuotas a compensar de periodos anteriores aplicadas en este periodo"},
    {"", "87", 2021, "Cuotas a compensar de periodos previos pendientes para periodos posteriores (110 - 78)"},
    {"", "69", 2021, "Resultado (66 + 77 - 78 + 68)"},
    {"", "70", 0, "A deducir (declaraciones anteriores, solo complementarias)"},
    {"", "71", 0, "Resultado de la liquidación (69 - 70)"},
    {"", "47", 0, "Suma de ingresos a cuenta del conjunto de actividades"},
    {"", "48", 0, "Suma de cuotas anuales (4º trimestre)"},
    {"", "49", 0, "Suma de ingresos a cuenta realizados en el ejercicio"},
    {"", "50", 0, "Resultado (48 - 49)"},
    {"", "51", 0, "Devengado: adquisiciones intracomunitarias de bienes"},
    {"", "52", 0, "Devengado: entregas de activos fijos"},
    {"", "53", 0, "Devengado: inversión del sujeto pasivo"},
    {"", "54", 0, "Total cuota resultante"},
    {"", "55", 0, "Deducible: adquisición o importación de activos fijos"},
    {"", "56", 0, "Deducible: regularización de bienes de inversión"},
    {"", "57", 0, "Total IVA deducible"},
    {"", "58", 0, "Resultado régimen simplificado (54 - 57)"},
};

// Flattens the five tables into sorted lines. Only two of them depend on the edition; the other
// three are the same in both passes.
QStringList editor(const Edition &edicion)
{
    QStringList r;
    for (const Cajas303::Tabla *t : {&Cajas303::Devengado(), &Cajas303::Deducible(), &Cajas303::InformacionAdicional(edicion),
                                     &Cajas303::Resultado(edicion), &Cajas303::SumaActividades()}) {
        // Declared inside the loop so that a table's last heading cannot reach the rates of the
        // next table.
        QString titulo;
        for (const Cajas303::Fila &f : *t) {
            // Spaces at the ends are dropped, so indenting a caption does not fail the test, and
            // the "Tipo " check below sees the first word. Spaces inside the caption still count.
            const QString texto = QString::fromUtf8(f.texto).trimmed();
            // A heading gives no line of its own. A wrong one shows up only through the rates
            // under it.
            if (f.titulo) {
                titulo = texto;
                continue;
            }
            // Tests for an empty text, so numCuota must not be a null pointer. The captions of the
            // rows skipped here are not checked.
            if (!*f.numCuota)
                continue;   // a breakdown row of the row above
            // "Tipo 4 %" under "Régimen general" becomes "Régimen general Tipo 4 %". Other rows
            // keep their own text even after a heading, as 14/15 does.
            const QString rotulo = texto.startsWith(QLatin1String("Tipo ")) ? titulo + QLatin1Char(' ') + texto : texto;
            // A single arg call with three texts fills the places in one pass, so the % inside a
            // caption is never read as a marker.
            r << QStringLiteral("%1/%2: %3").arg(QString::fromUtf8(f.numBase), QString::fromUtf8(f.numCuota), rotulo);
        }
    }
    r.sort();
    return r;
}

TEST(Rotulos303, CadaCasillaConElRotuloDelDisenoDeSuEdicion)
{
    for (int ano : {2020, 2021}) {
        SCOPED_TRACE(ano);
        QStringList esperado;
        for (const Esperado &e : kEsperados)
            if (e.edicion == 0 || e.edicion == ano)
                esperado << QStringLiteral("%1/%2: %3")
                                .arg(QLatin1String(e.base), QLatin1String(e.cuota), QString::fromUtf8(e.rotulo));
        // set_difference needs both ranges in the same order, hence the same sort here and in
        // editor().
        esperado.sort();
        const QStringList hay = editor(Edition(ano));
        QStringList sobran, faltan;
        // Lines the editor has beyond the table, counting repeats: a box shown twice but expected
        // once leaves one here.
        std::set_difference(hay.begin(), hay.end(), esperado.begin(), esperado.end(), std::back_inserter(sobran));
        std::set_difference(esperado.begin(), esperado.end(), hay.begin(), hay.end(), std::back_inserter(faltan));
        // Both lists must be empty, because a missing row appears only in the second and an extra
        // one only in the first. A changed caption appears in both, old and new text, which makes
        // the message readable as a diff.
        EXPECT_TRUE(sobran.isEmpty() && faltan.isEmpty()) << "editor: " << sobran.join(QStringLiteral(" | ")).toStdString()
                                                          << "\ndiseño: " << faltan.join(QStringLiteral(" | ")).toStdString();
    }
}

}
