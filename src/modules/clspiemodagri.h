#pragma once
// Footer of the income-tax yield of one agrarian activity taxed by modules: from
// the income of each product group (already times its yield index), the
// amortisation of each group, the extraordinary expenses and the activity's
// corrective indices, the net yield of the modules, the general reduction of
// 20 %, the young-farmer reduction of 25 % and the reduced net yield.
//
// Groups 1 to 13 (8 to 13 are the ecological counterparts of 1, 6, 2, 7, 3 and 4),
// plus the forest and the resin values. One instance serves one activity:
// CalculaPie overwrites some of its inputs.

#include <QString>

class ClsPieModAgri {
public:
    int TipAct = 0;              // activity class (Ram_cla)
    int Activi = 0;              // activity code, shown in the 0.90 question
    int CuantasAgri = 0;         // agrarian module activities of the company (young farmer)
    bool DesdeRenta = false;     // false: the 0.90 question names the activity
    QString *LblGen = nullptr;   // caption the footer sets, when given
    bool CalTArrenAuto = false;  // set the lease index from the leased groups
    double SumaCuotas = 0;       // income × yield index of every income account
    double GastosExtra = 0;
    double Tamota = 0, Tgasta = 0, Tferta = 0;   // group 4
    double Tamoav = 0, Tgasav = 0, Tferav = 0;   // group 2
    double Tamoot = 0, Tgasot = 0, Tferot = 0;   // group 1
    double Tamotr = 0, Tgastr = 0, Tfertr = 0;   // group 5
    double Tamotp = 0, Tgastp = 0, Tfertp = 0;   // group 3
    double TotAmor = 0, TotGaso = 0, TotFert = 0;
    double TotAmor2 = 0;
    double Valores1 = 0, Valores2 = 0, Valores3 = 0, Valores4 = 0, Valores5 = 0, Valores6 = 0, Valores7 = 0;
    double Valores8 = 0, Valores9 = 0, Valores10 = 0, Valores11 = 0, Valores12 = 0, Valores13 = 0;
    double ValorForestales = 0;
    double ValoresResina = 0;
    double Tot2 = 0;
    double IndPAjenos = 0;       // external means of production
    double IndPiensos = 0;       // feed bought: only tested for being other than 0
    double IndEcologica = 0;
    double IndForestal = 0;
    double IndJovAgri = 0;       // 25 when the activity qualifies
    double IndAsal = 0;          // salaried staff
    double IndArren = 0;         // lease
    double Pien1 = 0;            // feed index of groups 2 and 10
    double Pien2 = 0;            // feed index of groups 1 and 8
    double IndMinorado = 0;      // coefficient of a small reduced yield
    double RdtoMin = 0;
    double ReducGene = 0;
    double Diferencia = 0;
    double ReducJovAgri = 0;
    double RdtoNetoReduc = 0;
    double NetoModulos = 0;
    double TamotaR = 0, TamotpR = 0;             // groups 7 and 6
    double IndRegadio = 0;
    double PorTieReg = 0;                        // percentage of irrigated land
    double TAmoPEE = 0, TAmoPIE = 0, TamoTPE = 0, TamoTAE = 0, TamoTARE = 0, TamotpRE = 0;   // 8, 10, 12, 13, 11, 9
    double TAmoForestales = 0;
    // The irrigation flag of the activity being computed (Ram_ActReg "S").
    bool ActividadRegadio = false;

    // PedIndMin allows the 0.90 question.
    void CalculaPie(bool PedIndMin);

    static constexpr double kUmbralMinorado = 9447.91;
};
