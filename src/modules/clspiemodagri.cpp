/*
 * Works in a fixed sequence on the object's own fields. Amortisation of groups without income is
 * dropped, a net is formed per group, and each net is scaled by the indices that apply to it.
 * Tables of pointers to the members let the loops go by group number, so clearing a member changes
 * what later loops read. The scaled nets are also split into irrigated, dry and ecological sums,
 * from which two cuts are taken off the total. Forest and resin amounts join after those cuts,
 * before the reductions.
 */
#include "modules/clspiemodagri.h"

#include "data/interaccion.h"
#include "data/qvarcom.h"

#include <initializer_list>

namespace {

double R2(double v) { return QvaRCom::Redondea(v, 2); }

bool en(int g, std::initializer_list<int> lista)
{
    for (int x : lista)
        if (x == g)
            return true;
    return false;
}

// Groups that IndPAjenos can scale. The remaining five (1, 2, 5, 8 and 10) are the ones summed on
// their own in step 10.
bool grupoTierra(int g) { return en(g, {3, 4, 6, 7, 9, 11, 12, 13}); }
bool grupoArrendado(int g) { return en(g, {4, 7, 11, 13}); }
bool grupoSecano(int g) { return en(g, {3, 4, 12, 13}); }
bool grupoPienso(int g) { return en(g, {1, 2, 8, 10}); }

} // namespace

void ClsPieModAgri::CalculaPie(bool PedIndMin)
{
    const int cla = TipAct;
    // Amounts of each group, indexed 1 to 13 (0 unused); groups 6 to 13 have no gasoil nor fertiliser.
    double *amor[14] = {nullptr, &Tamoot, &Tamoav, &Tamotp, &Tamota, &Tamotr, &TamotpR, &TamotaR,
                        &TAmoPEE, &TamotpRE, &TAmoPIE, &TamoTARE, &TamoTPE, &TamoTAE};
    double *gaso[6] = {nullptr, &Tgasot, &Tgasav, &Tgastp, &Tgasta, &Tgastr};
    double *fert[6] = {nullptr, &Tferot, &Tferav, &Tfertp, &Tferta, &Tfertr};
    // Copied by value, unlike the pointer tables: the incomes are only read here.
    const double valores[14] = {0, Valores1, Valores2, Valores3, Valores4, Valores5, Valores6, Valores7,
                                Valores8, Valores9, Valores10, Valores11, Valores12, Valores13};

    // 1-2. Classes that keep no amortisation, gasoil or fertiliser in some groups.
    if (cla == 3) {
        for (double *p : {&Tamotp, &Tgastp, &Tfertp, &Tamota, &Tgasta, &Tferta, &Tamotr, &Tgastr, &Tfertr,
                          &TamotpR, &TamotaR, &TamoTPE, &TamoTAE, &TamotpRE, &TamoTARE, &TAmoPEE, &TAmoPIE})
            *p = 0;
    }
    if (cla == 9 || cla == 7)
        Tamotr = Tgastr = Tfertr = 0;

    // 3.
    TotAmor2 = 0;
    // Taken before step 4, so it still holds the amortisation of groups without income, which
    // TotAmor leaves out.
    for (int g = 1; g <= 13; ++g)
        TotAmor2 += *amor[g];

    // 4. Groups without income lose their amortisation; an ecological group only
    // when its counterpart has none either.
    if (Valores1 == 0) { Tamoot = 0; if (Valores8 == 0) TAmoPEE = 0; }
    if (Valores2 == 0) { Tamoav = 0; if (Valores10 == 0) TAmoPIE = 0; }
    if (Valores3 == 0) { Tamotp = 0; if (Valores12 == 0) TamoTPE = 0; }
    if (Valores4 == 0) { Tamota = 0; if (Valores13 == 0) TamoTAE = 0; }
    if (Valores5 == 0) Tamotr = 0;
    if (Valores6 == 0) { TamotpR = 0; if (Valores9 == 0) TamotpRE = 0; }
    if (Valores7 == 0) { TamotaR = 0; if (Valores11 == 0) TamoTARE = 0; }
    if (ValorForestales == 0) TAmoForestales = 0;

    // 5.
    TotAmor = 0;
    for (int g = 1; g <= 13; ++g)
        TotAmor += *amor[g];
    TotGaso = Tgasav + Tgasta + Tgasot + Tgastr + Tgastp;
    TotFert = Tferav + Tferta + Tferot + Tfertr + Tfertp;
    Tot2 = SumaCuotas - TotAmor - TotGaso - TotFert;

    // 6. Net of each group.
    double neto[14] = {};
    for (int g = 1; g <= 13; ++g) {
        // Income 1000 with amortisation 200, gasoil 50 and fertiliser 30 leaves 720. The net can
        // be negative, hence the sign tests further down.
        neto[g] = valores[g] - *amor[g];
        if (g <= 5)
            neto[g] -= *gaso[g] + *fert[g];
    }

    // 7-9.
    if (CalTArrenAuto && neto[4] + neto[7] + neto[11] + neto[13] > 0)
        IndArren = 0.9;
    // The nets are tested as one sum, so a loss in one group can cancel the gain of another. When
    // the test fails, the index keeps the value the caller gave.
    if (neto[6] + neto[7] + neto[9] + neto[11] > 0)
        IndRegadio = 0.8;
    if (neto[8] + neto[9] + neto[10] + neto[11] + neto[12] + neto[13] > 0)
        IndEcologica = 0.95;

    // 10. Land total and the base of the salaried-staff index.
    double L = 0;
    for (int g = 1; g <= 13; ++g)
        if (grupoTierra(g))
            L += neto[g];
    // With external means the land groups take IndPAjenos in place of the staff index, so B then
    // covers the other groups alone.
    const bool mediosAjenos = IndPAjenos != 0 && L > 0;
    double B = 0;
    if (mediosAjenos) {
        B = neto[1] + neto[2] + neto[5] + neto[8] + neto[10];
    } else {
        for (int g = 1; g <= 13; ++g)
            B += neto[g];
    }
    B += ValorForestales + ValoresResina;

    // 11. Indices group by group, and the sums.
    const bool claseForestal = cla == 2 || cla == 8 || cla == 9;
    double S = 0, D = 0, U = 0, V = 0, X = 0, F = 0, T = 0;
    for (int g = 1; g <= 13; ++g) {
        double v = neto[g];
        // Forest and resin amounts ride on group 1 so that the loop counts them once.
        double f = g == 1 ? ValorForestales : 0;
        const double r = g == 1 ? ValoresResina : 0;
        if (grupoTierra(g) && cla != 7 && mediosAjenos)
            v *= IndPAjenos;
        if (IndAsal != 0 && cla != 2 && cla != 6 && cla != 8 && B > 0 && !(grupoTierra(g) && mediosAjenos))
            v *= IndAsal;
        // Lease and feed indices leave a loss whole. A group 4 net of 1000 with IndPAjenos 0.75
        // and IndArren 0.9 ends as 675.
        if (grupoArrendado(g) && IndArren != 0 && v > 0)
            v *= IndArren;
        if (grupoPienso(g) && cla != 2 && cla != 8 && cla != 9 && IndPiensos != 0 && v > 0) {
            if (g == 1 || g == 8) {
                Pien2 = 0.75;
                v *= 0.75;
            } else {
                Pien1 = 0.95;
                v *= 0.95;
            }
        }
        if (g != 5 && claseForestal && IndForestal != 0)
            f *= IndForestal;
        S += v;
        if (grupoSecano(g)) D += v;
        if (g == 6 || g == 7) U += v;
        if (g == 9 || g == 11) V += v;
        if (g == 8 || g == 10 || g == 12 || g == 13) X += v;
        if (claseForestal) {
            F += f;
            T += r;
        }
    }

    // 12. Irrigation.
    double regadio = 0;
    if (ActividadRegadio) {
        if (Valores6 + Valores7 + Valores9 + Valores11 > 0 && U >= 0) {
            // U 1000 and V 500 at index 0.8 give a cut of 300. V then drops to 400, so the
            // ecological cut below works on the amount already reduced for irrigation.
            regadio = (U + V) - (IndRegadio * U + IndRegadio * V);
            V = IndRegadio * V;
        } else if (!(Valores6 + Valores7 + Valores9 + Valores11 > 0) && D > 0) {
            // Without irrigated income, the share of irrigated land is applied to the dry groups:
            // 40 % of a D of 1000 at 0.8 cuts 400 - 320 = 80.
            regadio = PorTieReg * D / 100 - PorTieReg * D / 100 * IndRegadio;
        }
    }
    S -= regadio;

    // 13. Ecological farming.
    if (IndEcologica != 0 && cla != 8 && cla != 2) {
        const double E = X + V;
        if (E > 0)
            S -= (1 - IndEcologica) * E;
    }

    // 14-15.
    S = R2(S);
    RdtoMin = SumaCuotas - TotAmor - TotGaso - TotFert;

    // 16-17. The coefficient of a small reduced yield, never with the young-farmer marker.
    const bool claseConMinorado = cla != 6 && cla != 2 && cla != 8;
    // The threshold is compared with Tot2, the yield before any index, and not with S.
    if (PedIndMin && Tot2 > 0 && Tot2 <= kUmbralMinorado && claseConMinorado) {
        QString pregunta = QStringLiteral("Aplicamos coeficiente 0.90 por rdto.neto minorado < 9.447,91");
        if (!DesdeRenta)
            pregunta += QStringLiteral("para la actividad: ") + QString::number(Activi);
        if (ComunI::Mensaje(pregunta, 292, QString()) == ComunI::vbYes)
            IndMinorado = 0.9;
    }
    if (IndMinorado != 0 && claseConMinorado) {
        if (IndJovAgri != 0)
            IndMinorado = 0;
        else
            S *= IndMinorado;
    }

    // 18-19.
    S = F + S + T;
    NetoModulos = R2(S);
    if (LblGen)
        *LblGen = QStringLiteral("Reduc. carácter general (20%)..");

    // 20-23.
    if (NetoModulos > 0)
        ReducGene = R2(NetoModulos * 0.2);
    // A yield of 10000 gives ReducGene 2000 and Diferencia 8000; a negative yield passes through
    // whole.
    Diferencia = NetoModulos - ReducGene;
    if (Diferencia != 0 && IndJovAgri == 25) {
        // With two or more activities a loss is scaled too: a Diferencia of -1000 gives -250, and
        // the yield becomes -750. With fewer, a loss stays at -1000.
        if (CuantasAgri >= 2)
            ReducJovAgri = Diferencia * 0.25;
        else if (Diferencia > 0)
            ReducJovAgri = Diferencia * 0.25;
    }
    // Each part is rounded before subtracting, and the expenses can take the result below 0.
    RdtoNetoReduc = R2(Diferencia) - R2(ReducJovAgri) - GastosExtra;
}
