/*
 * Describes the boxes of the Basque 111 return as data and derives its totals from them. The table
 * of lines drives both the editor's order and the sums, while the list of boxes tells the shared
 * base class, through one common description, which columns to keep. A change of the boxes is
 * therefore made in these tables, and CalculaTotales follows them.
 */
#include "models/m111pv/cls111pv.h"

#include "data/qvarcom.h"

#include <cmath>
#include <iterator>

// Most lines step by 11 from box to box, as 8, 19, 30 do, but economic activities use 50, 51, 52.
// Take the boxes from this table and don't compute them.
const Cls111PV::Linea Cls111PV::kLineas[12] = {
    {"Rendimientos del Trabajo ", 1, 12, 23},
    {"Retribuciones de Consejeros", 2, 13, 24},
    {"Retribuciones de Consejeros V.O.", 3, 14, 25},
    {"Trabajos de Temporada", 4, 15, 26},
    {"Prestaciones por Desempleo", 5, 16, 27},
    {"Pensiones y Haberes Pasivos", 6, 17, 28},
    {"Activ. artísticas, profesionales", 7, 18, 29},
    {"Rendimientos de act. económicas", 50, 51, 52},
    {"Act. agrícolas, ganaderas y forestales", 8, 19, 30},
    {"Retribuciones en especie", 9, 20, 31},
    {"Premios", 10, 21, 32},
    {"Otros rendimientos", 11, 22, 33},
};

// The length 39 is a count, 36 boxes plus 3, and not the result box 39, which is not in the list.
const int Cls111PV::kCajas[39] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 50, 51, 52};

namespace {

// Halves round away from zero, so 2.5 gives 3.
double entero(double v) { return double(std::llround(v)); }

// Recipient counts are whole numbers, read as 0 when Null; the editor's result box
// is 39; a lock change leaves Bloqueado as stored (false when there is no row).
const TablaCajas &tabla111pv()
{
    static const TablaCajas t{QStringLiteral("111PV"),
                              QStringLiteral("mod111pv"),
                              QStringLiteral("b111_c"),
                              true,
                              QList<int>(std::begin(Cls111PV::kCajas), std::end(Cls111PV::kCajas)),
                              39,
                              &Cls111PV::EsPerceptores,
                              true,
                              true};
    return t;
}

}

Cls111PV::Cls111PV() : ClsCajasRetencion(tabla111pv()) {}

// Overwrites 34, 35, 36 and Ingre from the twelve lines, so values typed into them don't survive a
// recalculation.
void Cls111PV::CalculaTotales()
{
    // Counts are rounded line by line, amounts only once summed: two lines of 10.004 give 20.01,
    // where rounding each first would give 20.00.
    double perceptores = 0, importe = 0, retencion = 0;
    for (const Linea &l : kLineas) {
        perceptores += entero(C[l.perceptores]);
        importe += C[l.importe];
        retencion += C[l.retencion];
    }
    C[34] = perceptores;
    C[35] = QvaRCom::Redondea(importe, 2);
    C[36] = QvaRCom::Redondea(retencion, 2);
    Ingre = C[36];
}
