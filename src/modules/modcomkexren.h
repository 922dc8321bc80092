#pragma once
// Agrarian module figures of one activity of a Kex company: the income per
// income account (a work table in the company's journal catalog), the
// amortisations and extraordinary expenses, the product groups and corrective
// indices handed to the footer (ClsPieModAgri), and the reduced net yield.
//
// The state of the last activity computed (AcumuladosAgrarios) belongs to the
// instance: each engine keeps its own.

#include "modules/clsmodulos.h"

#include <QDate>
#include <QString>

class Recordset;

// Everything handed to the footer for the activity being computed, and its result.
struct AcumuladosAgrarios {
    // Amortisation of groups 1 to 13 and of the forest.
    double Tamoot = 0, Tamoav = 0, Tamotp = 0, Tamota = 0, Tamotr = 0, TamotpR = 0, TamotaR = 0;
    double TAmoPEE = 0, TamotpRE = 0, TAmoPIE = 0, TamoTARE = 0, TamoTPE = 0, TamoTAE = 0;
    double TAmoForestales = 0;
    // Gasoil and fertiliser of groups 1 to 5: always 0 in this system.
    double Tgasot = 0, Tgasav = 0, Tgastp = 0, Tgasta = 0, Tgastr = 0;
    double Tferot = 0, Tferav = 0, Tfertp = 0, Tferta = 0, Tfertr = 0;
    double GastosExtra = 0;
    // Indices from the activity's data.
    double IndPAjenos = 0, IndPiensos = 0, IndEcologica = 0, IndForestal = 0;
    double IndJovAgri = 0, IndAsal = 0, IndArren = 0, IndRegadio = 0;
    bool ActividadRegadio = false;
    double PorTieReg = 0;
    // Reduced net yield of the last activity computed.
    double RdtoAgrario = 0;
};

class ModComKEXRen {
public:
    // EmpresaActual: the Kex company whose activities are read; its journal
    // catalog ("qvkex" + company) is the one of the work table.
    explicit ModComKEXRen(qint32 EmpresaActual,
                          const ConexionesModulos &conexiones = ConexionesModulos::programa(),
                          const Edition &edicion = Edition::actual());

    AcumuladosAgrarios Acumulados;

    // The agrarian module activities of the company (objective estimation, agrarian,
    // VAT regime other than 1, not ended before fechaInicio). With todas, every one
    // from codDesde to codHasta; otherwise one: the first from codigo on (adelante and
    // inclusiva), the next (adelante), the last from codigo on (inclusiva) or the
    // previous one (neither).
    void AbreActividadesAgrarias(Recordset &rs, int codigo, bool adelante, bool inclusiva, int codDesde,
                                 int codHasta, const QDate &fechaInicio, bool todas) const;
    int CuentaActividadesAgrarias() const;
    // Rebuilds the work table with the activity's income per income account.
    void IngresosPorCultivo(int actividad, const QDate &desde, const QDate &hasta, int regimenIva,
                            const QString &tabla, bool pac) const;
    void LimpiaAcumuladosAgrarios();
    // Computes the activity from the work table; the result is Acumulados.RdtoAgrario.
    // filaActividad: the row of AbreActividadesAgrarias for the activity.
    void CalculaRendimientoAgrario(int actividad, int claseActividad, const QDate &desde, const QDate &hasta,
                                   const QString &tabla, const Recordset &filaActividad,
                                   QString *etiqueta, bool arrendamientoAuto);

    // Name of the work table of this computer: "BeneImp" + EquipoSql.
    static QString TablaTrabajo();

private:
    qint32 emp_;
    ConexionesModulos conn_;
    Edition ed_;
};
