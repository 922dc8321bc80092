#pragma once
// One 111 return: a row of Mod111 of the fiscal year, the current application
// and payroll regime, the company, period and period kind. Boxes 01 to 27 in
// groups of payees, payments and withholdings; 28 the sum of the withholdings,
// 29 the result of the previous return (complementary), 30 (Ingre) 28 - 29.

#include "models/comun/retenciones.h"

#include <QString>

class Cls110 {
public:
    bool Anadir = false;
    QString Acumulativo;
    int Emp = 0;
    QString Cif;
    QString Ndir;
    int codE = 0;
    int Per = 0;
    double C[30] = {};     // C[1] .. C[29]
    double Ingre = 0;
    QString List;
    QString Mensu;
    bool Bloqueado = false;
    QString CSV;
    // The editor's boxes 1 .. 30.
    CajasEditor Formulario;

    // The withholding boxes that make box 28.
    static const int kRetenciones[9];
    // Whether the box is a payee count (01, 04 ... 25).
    static bool EsPerceptores(int caja) { return caja <= 25 && caja % 3 == 1; }

    // Inserts (Anadir) or updates the row, with its "GEN" or "MOD" history row. A
    // filed return ("T") keeps its state, presentation date and filing code; any
    // other is stored generated ("G") with no presentation date. A failed
    // statement throws ErrorSql; Anadir keeps its value then.
    void GrabarMod(bool desdeFormulario);
    bool DatosPeriodo(long emp, int per, const QString &mensu);
    void AsignaValores();
    void RecuperaValores(bool calculo);
    // Locks ("S") or unlocks the stored return of this period and kind only.
    bool CambiarBloqueo(const QString &estado);
    void CalculaTotales();
};
