#pragma once
// One activity of a Kex company taxed by objective estimation (modules) for the
// fiscal year: the activity's data, its module units and amounts, and every
// intermediate and final figure of the income tax and of the simplified VAT.
//
// A value object: the module tables DatosModulo and DatosModuloRenta and every
// accumulator belong to the instance, so two engines never share figures. The
// caller sets Emp and CodAct (and Formulario, Mod310), calls DatosActividad,
// then CargarDatosIva or CargarDatosRenta, and reads the public fields.

#include "data/edition.h"

#include <QDate>
#include <QString>
#include <array>

// Where the engine reads: the source program's catalog (activities, units,
// company), the shared reference catalog (module tables) and each company's
// Kex journal catalog on the same server.
struct ConexionesModulos {
    QString origen;   // ConnOrigen (zavoruzadi for Kex)
    QString comun;    // ConnComun

    // The program-wide connection strings of this run.
    static ConexionesModulos programa();
    // Journal catalog "qvkex" + company on the server of origen.
    QString diario(long emp) const;
    // Whether that journal catalog exists (the engine's connection test).
    bool hayDiario(long emp) const;
};

// Income-tax module at one position of DatMod.
struct ModuloRenta {
    int Codigo = 0;            // concept code; 0 = no module here
    QString DesModulo;
    QString Descripcion;
    QString Unidad;
    double ImporteIni = 0;     // yield per unit, start-of-year table
    double ImporteFin = 0;     // yield per unit, year-end table
    int CorIva = 0;
    double UnidadesIni = 0;
    double UnidadesFin = 0;
    double Traspaso = 0;
    double Maximo = 0;         // maximum during the year (vehicles; persons of staff concepts)
    double ValorIni = 0;       // persons at the start of the year (staff concepts)
};

// VAT module at one position of DatMod.
struct ModuloIva {
    int Codigo = 0;
    QString Descripcion;       // "PERSONAL" for concept 1
    QString Unidad;
    double ImporteIni = 0;     // VAT quota per unit, start-of-year table
    double ImporteFin = 0;     // VAT quota per unit, year-end table
    double UnidadesIni = 0;
    double UnidadesFin = 0;
    double Traspaso = 0;
};

// Seven module positions, numbered 1 to 7.
template <class T> class TablaModulos {
public:
    static constexpr int kPosiciones = 7;
    T &operator[](int pos) { return e_.at(std::size_t(pos - 1)); }
    const T &operator[](int pos) const { return e_.at(std::size_t(pos - 1)); }
    void limpia() { e_.fill(T()); }

private:
    std::array<T, kPosiciones> e_{};
};

class ClsModulos {
public:
    explicit ClsModulos(const ConexionesModulos &conexiones = ConexionesModulos::programa(),
                        const Edition &edicion = Edition::actual());

    // --- Set by the caller ------------------------------------------------
    qint32 Emp = 0;
    bool Formulario = false;   // figures already held (editing window): CargarDatosIva does not reload
    bool Mod310 = false;       // investment VAT left in the instalments, PagIva4t310 filled
    qint32 CodAct = 0;

    // --- Activity (DatosActividad) -------------------------------------------
    qint32 CodModulo = 0;
    QString NomAct;
    QDate FecAlta;
    QDate Inicio;
    QDate Final;
    QString Epigrafe;
    bool TieneBonGene = false;
    bool TieneBonIni = false;
    int municipio = 0;
    bool Temporada = false;
    int DiasAnoAnt = 0;
    int Dias1TRam = 0, Dias2TRam = 0, Dias3TRam = 0, Dias4TRam = 0;
    int Dias1TRamActual = 0, Dias2TRamActual = 0, Dias3TRamActual = 0, Dias4TRamActual = 0;
    bool ExentoIva = false;
    bool IncrePlantN = false;
    double PrAsal = 0, PrAsalF = 0;
    double MinInverini = 0, MinInverFin = 0;
    QString Tracto;
    QString Lorca11, Lorca12;
    double Lor12IVAI = 0, Lor12IVAF = 0;
    double Lor11IVAI = 0, Lor11IVAF = 0, Lor12IVAI2 = 0;
    double LorRenI = 0, LorRenF = 0, LorRenI2 = 0;
    bool EquIva = false;
    QString Cif;
    QString CodPro;

    // --- Module load --------------------------------------------------------
    bool ModExenIva = false;
    bool Fabricacion = false;
    // The year's module table of the activity is missing, or an income module of it
    // has no units row for the activity: its yield is then 0.
    bool FaltanUnidadesRenta = false;
    double ValAsainiN = 0, ValAsaFinN = 0;
    double ValAsainiF = 0, ValAsaFinF = 0;
    double TopeSinRecargo = 0;
    int TopPer = 0;
    double TrimIvaIni = 0;
    double CuotaMinFin = 0;
    double CuotaMinIni = 0;
    double TrimIvaFin = 0;
    bool ValManu = false;
    bool TitularMinusvalido = false, TitularMinusvalidoFin = false;

    TablaModulos<ModuloIva> DatosModulo;          // positions 1 to 6 loaded, 7 stays empty
    TablaModulos<ModuloRenta> DatosModuloRenta;

    // --- Income tax -----------------------------------------------------------
    double TotActRen = 0, TotActRenF = 0;
    QString ExplicaMinEmpini, ExplicaMinEmpFin;
    QString ExplicaExcBaseIni, ExplicaExcBaseFin;
    double CoefDias1T = 0, CoefDias2T = 0, CoefDias3T = 0, CoefDias4T = 0;
    double AsaliniN = 0, AsaliniF = 0, AsalFinN = 0, AsalFinF = 0;
    double Max_Veh = 0;
    double Person_Max = 0, Person_Ini = 0;
    qint32 Num_Vehini = 0, Num_VehFin = 0;
    double Red_AsaNini = 0, Red_AsaFIni = 0, Red_AsaNFin = 0, Red_AsaFFin = 0;
    double MinEmpleoini = 0, MinEmpleoFin = 0;
    double TotMinoraini = 0, TotMinoraFin = 0;
    double BonEspini = 0, BonEspFin = 0, ImpBEspini = 0, ImpBEspFin = 0;
    double BonPeqini = 0, BonPeqFin = 0, ImpBPeqini = 0, ImpBPeqFin = 0;
    double BonTmpini = 0, BonTmpFin = 0, ImpBTmpini = 0, ImpBTmpFin = 0;
    double BonExcini = 0, BonExcFin = 0, ImpBExcini = 0, ImpBExcFin = 0;
    double BaseExcesoIni = 0, BaseExcesoFin = 0;
    double BonNueini = 0, BonNueFin = 0, ImpBNueini = 0, ImpBNueFin = 0;
    double ImpBon5Ini = 0, ImpBon5Fin = 0;
    double RdtoNetoRen = 0, RdtoNetoRenF = 0;
    double RdtoNetoRenPrevio = 0, RdtoNetoRenFPrevio = 0;
    double RedGenI = 0, RedGenF = 0;
    double PagFracIngrePrevio = 0, PagFracPor = 0, PagFracIngre = 0;
    double PagFrac1T = 0, PagFrac2T = 0, PagFrac3T = 0, PagFrac4T = 0;
    double GtasExtra = 0, OtPerEmp = 0, Retenciones = 0;
    double RedLorcaI = 0, RedLorcaF = 0, RedLorcaI2 = 0, RedLorcaF2 = 0;

    // --- Simplified VAT -----------------------------------------------------
    double RedGenIvaI = 0, RedGenIvaF = 0;     // RedGenIvaI stays 0 in the 2020 edition
    double TotActIva = 0, TotActIvaF = 0;
    double TotActIvaTrim = 0;                  // 2021 edition only; 0 in 2020
    double PagIva1T = 0, PagIva2T = 0, PagIva3T = 0, PagIva4T = 0;
    double PagIva4Tini = 0, PagIva4t310 = 0;
    double Comis1T = 0, Comis2T = 0, Comis3T = 0, Comis4T = 0;
    double TotComis = 0, TotComisBase = 0;
    double Comis1TBase = 0, Comis2TBase = 0, Comis3TBase = 0, Comis4TBase = 0;
    double Cuo_Inv1t = 0, Cuo_Inv2t = 0, Cuo_Inv3t = 0, Cuo_Inv4t = 0;
    double TotInv = 0;
    double IvaTempoTrim = 0;                   // 2021 edition only; 0 in 2020
    double IvaTempo = 0;
    double DifJust = 0;
    double CuoIvaSop = 0;
    double TopeIva = 0, TopeIvaTemp = 0;
    double TotIvaDif = 0, TotIvaDifTemp = 0;
    double Tot2 = 0;
    double TotIvaTope = 0;
    double RdtoIva = 0;
    double RedLor12IVAI = 0, RedLor12IVAF = 0;

    // --- Operations -----------------------------------------------------------
    // Reads the activity (ramas) and the company (EmpConta with its address).
    void DatosActividad();
    // Income-tax net yield and instalments. DatForm has no effect on any figure;
    // DesdeCalculoRenta skips the journal amounts (GtasExtra, OtPerEmp, Retenciones).
    void CargarDatosRenta(bool DatForm = false, bool DesdeCalculoRenta = false);
    // Simplified-VAT quota, instalments and annual result.
    void CargarDatosIva();
    void TotalActRenta();
    void BonifInicio();
    void BonifTemporada(bool Iniciales);
    // Calendar days of each quarter of the fiscal year, both ends included.
    void DiasTrimestre(int &D1t, int &D2t, int &D3t, int &D4t) const;
    void TotalActIva();
    bool ModuloExentoIva(bool MirarComisiones) const;
    // The holder is an entity (community of goods and the like), not a person.
    bool ComunidadBienes() const;

    const Edition &edicion() const { return ed_; }

    // Text of the message when a seasonal activity lacks the previous year's days.
    static QString TextoTemporadaSinDias();

private:
    void cargaModulos();
    void minoraciones();
    void unidadesReducidas(bool iniciales);
    double indiceEspecial(bool iniciales) const;
    double indicePequena(bool iniciales) const;
    void importesDiarioRenta();
    void rendimientoNeto();
    void PagosFraccionadosRenta();
    bool PagosTrimestralesIva();
    void ImportesPeriodoDiario();
    double ivaCriterioCaja(int trimestre);
    void PorcentajeReduccion();

    ConexionesModulos conn_;
    Edition ed_;
    double contadorValfin_ = 0;
};
