#pragma once
// One Basque-Country 111 return: a row of Mod111PV of the fiscal year, the payroll
// application and regime, the company, period and period kind. Twelve lines of
// recipients, amount paid and withholding (boxes 01-11, 12-22, 23-33 and the line
// 50-52 of economic activities), their totals 34-36 and the amount to pay (39).

#include "models/comun/retenciones.h"

#include <QString>

class Cls111PV {
public:
    // The lines in the order the editor shows them: caption, recipients, paid, withheld.
    struct Linea {
        const char *rotulo;
        int perceptores, importe, retencion;
    };
    static const Linea kLineas[12];
    // Boxes kept in the table, in box order: 01 .. 36, then 50, 51, 52.
    static const int kCajas[39];
    static bool EsPerceptores(int caja) { return caja <= 11 || caja == 34 || caja == 50; }
    // The largest count a recipient box holds (six digits).
    static constexpr int kMaxPerceptores = 999999;

    bool Anadir = false;
    QString Acumulativo;
    int Emp = 0;
    QString Cif;
    QString Ndir;
    int codE = 0;
    int Per = 0;
    double C[53] = {};     // C[1] .. C[36], C[50] .. C[52]; counts are whole numbers
    double Ingre = 0;
    QString List;
    QString Mensu;
    bool Bloqueado = false;
    QString CSV;
    // The editor's boxes (1 .. 36, 39, 50 .. 52).
    CajasEditor Formulario;

    // Inserts (Anadir) or updates the row of its own period kind, with its "GEN" or
    // "MOD" history row; stored as generated ("G") with the zero presentation date.
    // A failed statement throws ErrorSql; Anadir keeps its value then.
    void GrabarMod(bool desdeFormulario);
    // Loads the stored return of the company, period and kind; true when found.
    bool DatosPeriodo(long emp, int per, const QString &mensu);
    void AsignaValores();
    void RecuperaValores(bool calculo);
    // Locks ("S") or unlocks the stored return of this period and kind; the lock
    // stored (false when there is no row).
    bool CambiarBloqueo(const QString &estado);
    void CalculaTotales();
};
