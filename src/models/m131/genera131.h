#pragma once
// The 131 generation: for every company of a run, its module activities with
// the objective-estimation engine's yields and instalment rate folded into the
// five activity lines (every activity after the fourth adds into the fifth),
// the withholdings (473) of its activities marked for the 131 and the income
// volume (477) of its agricultural ones, saved as one Mod131 row; an entity
// under income attribution gets one row per co-owner with his share. Every check
// that skips a company (locked, shares not 100 %, no co-owner, journal missing
// or unreadable) runs before the regeneration question deletes anything, and
// writes a line of the run's incident file; an activity whose module units are
// missing is saved with its yield at 0 and named in that file.

#include "registry/modelo.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class Cls131;

namespace Gen131 {

bool GeneraModelo131(const PeticionGeneracion &peticion);

// What the generation reads of the engine for one activity.
struct RentaActividad {
    QString Epigrafe;
    bool Temporada = false;
    QString CodPro;                     // first two digits of the company's postal code
    double RdtoNetoRen = 0;
    double RdtoNetoRenPrevio = 0;
    double PagFracPor = 0;              // the instalment rate as a fraction
    std::array<double, 4> CoefDias{};   // quarters 1..4
    std::array<double, 4> PagFrac{};
    bool FaltanUnidades = false;        // no module table or no income units of the year: yield 0
};
using FuenteModulos = std::function<RentaActividad(long empresa, long actividad)>;
// The engine in use (ClsModulos); tests put their own figures in its place.
void EstableceFuenteModulos(FuenteModulos f);   // empty: back to the engine

// One activity line before folding.
struct Entrada {
    QString epigrafe;
    double porcentaje = 0, base = 0, cuota = 0;
};
// The line of an activity in the quarter.
Entrada EntradaActividad(const RentaActividad &a, int trimestre);
// The entries into the five lines of the record.
void RepartePosiciones(const QList<Entrada> &entradas, Cls131 &r);

// Withholdings (debit of 473, key "A" left out) of one activity in the quarter,
// on the company's journal connection; ErrorSql on failure.
double RetencionesActividad(const QString &connDiario, long actividad, int trimestre);
// The income volume (477) of the company's agricultural activities in the quarter.
double VolumenIngresosAgrarios(const QString &connDiario, long empresa, int trimestre, const QDate &hasta);

void BorraMod131Res(int trimestre, const QString &nif, bool soloTrimestre);

}
