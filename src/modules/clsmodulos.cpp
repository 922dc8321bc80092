/*
 * Calculates the income-tax yield with its instalments and the simplified VAT of one activity, for
 * the year of the edition. DatosActividad comes first: it supplies the module code, tax id, days
 * and options that the later steps read. CargarDatosRenta and CargarDatosIva then load the module
 * tables and run their steps in a fixed order, each step leaving its result in members for the
 * next. Most amounts exist twice, once from the initial units and once from the final units.
 * Journal amounts come from a separate catalogue for each company, which may not exist.
 */
#include "modules/clsmodulos.h"

#include "data/valores_programa.h"
#include "data/conexion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "sibling/esquema_hermanos.h"
#include "ui/filtro_grid.h"

#include <cmath>
#include <initializer_list>

namespace {

// Intermediate amounts are rounded to cents as well as the results, so moving a call to another
// step can change a return by a cent.
double R2(double v) { return QvaRCom::Redondea(v, 2); }

// Null-safe readers of a field of the current row.
QString texto(const Recordset &rs, const QString &campo) { return QvaRCom::NuloACadena(rs.campo(campo)); }

// A null reads as zero, and a value that is not held as a number is converted, so callers can
// calculate with the result directly.
double numero(const Recordset &rs, const QString &campo)
{
    const Valor v = QvaRCom::NuloACero(rs.campo(campo));
    return v.esNumero() ? v.numero() : v.aNumero();
}

// Rounds to the nearest whole number instead of cutting: 2.6 gives 3.
int entero(const Recordset &rs, const QString &campo) { return int(std::lround(numero(rs, campo))); }

QDate fecha(const Recordset &rs, const QString &campo) { return QvaRCom::NuloAFecha(rs.campo(campo)); }

bool en(int codigo, std::initializer_list<int> lista)
{
    for (int c : lista)
        if (c == codigo)
            return true;
    return false;
}

// Module activities of the VAT general reduction: 20 % and 35 %.
bool listaIvaA(int c)
{
    return en(c, {3, 4, 5, 6, 21, 22, 25, 26, 27, 28, 29, 30, 36, 47, 48, 51, 69, 67, 68, 70, 71, 72, 74, 75,
                  76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 87});
}
bool listaIvaB(int c)
{
    return en(c, {38, 40, 42, 43, 44, 46, 52, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 73});
}
// Returns a fraction, not a percentage: 1000 in the first list is reduced by 200, in the second by
// 350. A code in neither list gets 0, which means no reduction.
double porcentajeIva(int c) { return listaIvaA(c) ? 0.2 : listaIvaB(c) ? 0.35 : 0.0; }

// Module activities of the further income-tax general reduction: 15 % and 30 %.
bool listaRentaA(int c)
{
    return en(c, {3, 4, 5, 6, 20, 21, 86, 22, 23, 24, 25, 26, 27, 28, 29, 30, 48, 69, 67, 68, 70, 71, 72, 74, 75,
                  76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 87, 88});
}
bool listaRentaB(int c)
{
    return en(c, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 50, 51, 52, 53, 54, 55,
                  56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 73});
}
// Kept apart from the VAT lists because they differ: code 36 has 0.2 for VAT but 0.30 here.
double porcentajeRenta(int c) { return listaRentaA(c) ? 0.15 : listaRentaB(c) ? 0.30 : 0.0; }

QString numeroTexto(double d) { return QvaRCom::NuloACadena(Valor(d)); }

const QString kDosLineas = QStringLiteral("\n\n");

} // namespace

// The two connections are not interchangeable: module definitions and concepts are read through
// comun, while activities, units and variations are read through origen.
ConexionesModulos ConexionesModulos::programa()
{
    const ValoresPrograma &v = Mmain::Valores();
    return ConexionesModulos{v.ConnOrigen, v.ConnComun};
}

// Uses the origen connection pointed at the company's own journal catalogue. Check hayDiario
// before querying through it.
QString ConexionesModulos::diario(long emp) const
{
    return ConCatalogo(origen, EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), int(emp)));
}

bool ConexionesModulos::hayDiario(long emp) const
{
    return ModSQL::ExisteBaseDatos(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), int(emp)), origen);
}

ClsModulos::ClsModulos(const ConexionesModulos &conexiones, const Edition &edicion)
    : conn_(conexiones), ed_(edicion)
{
}

// Shown by CargarDatosIva when PagosTrimestralesIva finds a seasonal activity with no days to
// divide by.
QString ClsModulos::TextoTemporadaSinDias()
{
    return QStringLiteral("Imposible realizar el cálculo, la actividad es de temporada y está mal configurada, ya que "
                          "no se ha informado del número de ")
           + QStringLiteral("días trabajados en el año anterior.") + kDosLineas
           + QStringLiteral("Debe corregirlo en el mantenimiento de actividades.");
}

// ---------------------------------------------------------------------------
// Activity and module load

void ClsModulos::DatosActividad()
{
    // Needs Emp and CodAct already set. When the activity has no row for the year, the members
    // below keep the values they had.
    const int ano = ed_.ano();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ramas WHERE ram_emp = ? AND ram_cod = ? AND ejer = ?"),
                   {Emp, CodAct, ano}, conn_.origen);
    if (!rs.Eof()) {
        CodModulo = qint32(entero(rs, QStringLiteral("ram_eact")));
        NomAct = texto(rs, QStringLiteral("ram_nom"));
        FecAlta = fecha(rs, QStringLiteral("ram_ini"));
        // Limits the activity to the year of the edition: in 2021, a start on 10 May 2019 gives 1
        // January 2021, and a start on 10 May 2021 stays as it is. Final does the same with the
        // closing date and 31 December.
        Inicio = FecAlta.year() == ano ? FecAlta : QDate(ano, 1, 1);
        const QDate baja = fecha(rs, QStringLiteral("ram_baj"));
        Final = baja.year() == ano ? baja : QDate(ano, 12, 31);
        Epigrafe = texto(rs, QStringLiteral("ram_iae"));
        TieneBonGene = texto(rs, QStringLiteral("ram_bong")) == QLatin1String("S");
        TieneBonIni = texto(rs, QStringLiteral("ram_boni")) == QLatin1String("S");
        municipio = entero(rs, QStringLiteral("ram_mun"));
        Temporada = texto(rs, QStringLiteral("ram_temp")) == QLatin1String("S");
        DiasAnoAnt = entero(rs, QStringLiteral("ram_dant"));
        // There are two sets of days per quarter. These are multiplied by a daily amount in
        // seasonal activities; the "Actual" ones below are compared with the length of the
        // quarter.
        Dias1TRam = entero(rs, QStringLiteral("ram_d1t"));
        Dias2TRam = entero(rs, QStringLiteral("ram_d2t"));
        Dias3TRam = entero(rs, QStringLiteral("ram_d3t"));
        Dias4TRam = entero(rs, QStringLiteral("ram_d4t"));
        Dias1TRamActual = entero(rs, QStringLiteral("ram_d1tactual"));
        Dias2TRamActual = entero(rs, QStringLiteral("ram_d2tactual"));
        Dias3TRamActual = entero(rs, QStringLiteral("ram_d3tactual"));
        Dias4TRamActual = entero(rs, QStringLiteral("ram_d4tactual"));
        // The VAT regime code compared as text: "3" and above are exempt.
        ExentoIva = texto(rs, QStringLiteral("ram_rgi")) >= QLatin1String("3");
        IncrePlantN = texto(rs, QStringLiteral("ram_iasa")) == QLatin1String("S");
        PrAsal = numero(rs, QStringLiteral("ram_prasal"));
        PrAsalF = numero(rs, QStringLiteral("ram_prfasal"));
        MinInverini = numero(rs, QStringLiteral("ram_iim"));
        MinInverFin = numero(rs, QStringLiteral("ram_iimf"));
        Tracto = texto(rs, QStringLiteral("ram_amor1"));
        Lorca11 = texto(rs, QStringLiteral("ram_lorca11"));
        Lorca12 = texto(rs, QStringLiteral("ram_lorca12"));
        Lor12IVAI = numero(rs, QStringLiteral("lor12ivai"));
        Lor12IVAF = numero(rs, QStringLiteral("lor12ivaf"));
        Lor11IVAI = numero(rs, QStringLiteral("lor11ivai"));
        Lor11IVAF = numero(rs, QStringLiteral("lor11ivaf"));
        Lor12IVAI2 = numero(rs, QStringLiteral("lor12ivai2"));
        LorRenI = numero(rs, QStringLiteral("lorreni"));
        LorRenF = numero(rs, QStringLiteral("lorrenf"));
        LorRenI2 = numero(rs, QStringLiteral("lorreni2"));
        // Anything but "S", an empty field included, leaves EquIva true.
        EquIva = texto(rs, QStringLiteral("ram_disiva")) != QLatin1String("S");
    }
    ModSQL::CierraRs(rs);

    // The previous year's days divide the seasonal amounts. If they are not stated, this year's
    // season stands in for them: 30, 31, 20 and 0 days give 81. If those are zero too, the divisor
    // stays 0 and the calculations have to test for it.
    if (DiasAnoAnt == 0 && Temporada)
        DiasAnoAnt = Dias1TRam + Dias2TRam + Dias3TRam + Dias4TRam;

    // Cif later decides whether the holder is a person or an entity, and CodPro, the first two
    // digits of the postal code, decides the reduced instalments. Without a matching address
    // neither is changed.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT e.emp_cif, SUBSTR(d.dir_cpo, 1, 2) AS cp FROM empconta e "
                                  "INNER JOIN zavoruzadi.dircon d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                                  "WHERE e.apli = 'O' AND e.emp_cod = ?"),
                   ModSQL::Parametros{Emp}, conn_.origen);
    if (!rs.Eof()) {
        Cif = texto(rs, QStringLiteral("emp_cif"));
        CodPro = texto(rs, QStringLiteral("cp"));
    }
    ModSQL::CierraRs(rs);
}

// Fills both module tables from one datmod row, adding the activity's own units to each module. It
// does not empty the tables, so callers clear them first, and it needs CodModulo and Cif from
// DatosActividad.
void ClsModulos::cargaModulos()
{
    const int ano = ed_.ano();
    contadorValfin_ = 0;
    Recordset dm;
    ModSQL::AbreRs(dm, QStringLiteral("SELECT * FROM datmod WHERE ejer = ? AND act_cod = ?"), {ano, CodModulo},
                   conn_.comun);
    // Starts true when the module definition is missing, and is set again below when an income-tax
    // module has no units row. VAT modules without units do not set it.
    FaltanUnidadesRenta = dm.Eof();
    if (!dm.Eof()) {
        ModExenIva = texto(dm, QStringLiteral("act_exento")) == QLatin1String("S");
        Fabricacion = false;
        Recordset rs;
        // This lambda and the next one share rs, so the concept's fields must be copied before the
        // units are looked up.
        const auto concepto = [&](int codigo) {
            ModSQL::AbreRs(rs, QStringLiteral("SELECT con_des, con_uni FROM conceptos WHERE con_cod = ?"), ModSQL::Parametros{codigo},
                           conn_.comun);
            return !rs.Eof();
        };
        // The last key separates the two sets of units kept for an activity: renta 1 for income
        // tax, 0 for VAT.
        const auto indice = [&](int concepto, int renta) {
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT inicial, final, trasp, vmax, valini, valfin FROM indice "
                                          "WHERE emp = ? AND ejer = ? AND ramcod = ? AND rameact = ? "
                                          "AND codcon = ? AND renta = ?"),
                           {Emp, QString::number(ano), CodAct, CodModulo, concepto, renta}, conn_.origen);
            return !rs.Eof();
        };
        for (int n = 1; n <= TablaModulos<ModuloRenta>::kPosiciones; ++n) {
            const int codRenta = entero(dm, QStringLiteral("act_m%1ren").arg(n));
            if (codRenta != 0) {
                ModuloRenta &m = DatosModuloRenta[n];
                // An unknown concept leaves Codigo as the cleared table had it, and the search for
                // units below then uses that value.
                if (concepto(codRenta)) {
                    m.Descripcion = texto(rs, QStringLiteral("con_des"));
                    m.Codigo = codRenta;
                    m.Unidad = texto(rs, QStringLiteral("con_uni"));
                }
                m.DesModulo = texto(dm, QStringLiteral("act_m%1des").arg(n));
                m.CorIva = entero(dm, QStringLiteral("act_m%1coriva").arg(n));
                if (indice(m.Codigo, 1)) {
                    m.UnidadesIni = numero(rs, QStringLiteral("inicial"));
                    m.UnidadesFin = numero(rs, QStringLiteral("final"));
                    m.Traspaso = numero(rs, QStringLiteral("trasp"));
                    m.Maximo = numero(rs, QStringLiteral("vmax"));
                    m.ValorIni = numero(rs, QStringLiteral("valini"));
                    // One final value other than zero is enough to turn ValManu on after the loop,
                    // and that changes how the holder's final disability is looked up.
                    if (numero(rs, QStringLiteral("valfin")) != 0)
                        contadorValfin_ += 1;
                } else {
                    FaltanUnidadesRenta = true;
                }
                m.ImporteIni = numero(dm, QStringLiteral("act_m%1renini").arg(n));
                m.ImporteFin = numero(dm, QStringLiteral("act_m%1renfin").arg(n));
                // The amounts per unit of the two staff concepts are set aside because
                // unidadesReducidas prices the employment incentive with them.
                if (m.Codigo == 1) {
                    ValAsainiN = m.ImporteIni;
                    ValAsaFinN = m.ImporteFin;
                } else if (m.Codigo == 10) {
                    ValAsainiF = m.ImporteIni;
                    ValAsaFinF = m.ImporteFin;
                    Fabricacion = true;
                }
            }
            // VAT has six positions at most, so the later income-tax positions have no VAT columns
            // to read.
            if (n <= 6) {
                const int codIva = entero(dm, QStringLiteral("act_m%1iva").arg(n));
                if (codIva != 0) {
                    ModuloIva &m = DatosModulo[n];
                    if (concepto(codIva)) {
                        m.Descripcion = codIva == 1 ? QStringLiteral("PERSONAL") : texto(rs, QStringLiteral("con_des"));
                        m.Codigo = codIva;
                        m.Unidad = texto(rs, QStringLiteral("con_uni"));
                    }
                    if (indice(m.Codigo, 0)) {
                        m.UnidadesIni = numero(rs, QStringLiteral("inicial"));
                        m.UnidadesFin = numero(rs, QStringLiteral("final"));
                        m.Traspaso = numero(rs, QStringLiteral("trasp"));
                    }
                    m.ImporteIni = numero(dm, QStringLiteral("act_m%1ivaini").arg(n));
                    m.ImporteFin = numero(dm, QStringLiteral("act_m%1ivafin").arg(n));
                }
            }
        }
        ModSQL::CierraRs(rs);
        TopeSinRecargo = numero(dm, QStringLiteral("act_topesr"));
        TopPer = entero(dm, QStringLiteral("act_topas"));
        // TrimIvaIni and TrimIvaFin are percentages, divided by 100 where they are used: the first
        // gives the quarterly VAT payments, the second the minimum VAT for the year.
        TrimIvaIni = numero(dm, QStringLiteral("act_ivacuoini"));
        CuotaMinFin = numero(dm, QStringLiteral("act_ivacuofin"));
        CuotaMinIni = numero(dm, QStringLiteral("act_ivaminini"));
        TrimIvaFin = numero(dm, QStringLiteral("act_ivaminfin"));
    }
    ModSQL::CierraRs(dm);

    ValManu = contadorValfin_ != 0;
    // An entity has no holder whose disability could count, so both marks are cleared and the
    // variations are not read.
    if (ComunidadBienes()) {
        TitularMinusvalido = false;
        TitularMinusvalidoFin = false;
        return;
    }
    const QString variaciones = QStringLiteral("FROM variaciones WHERE emp = ? AND ramcod = ? AND rameact = ? AND ejer = ?");
    const ModSQL::Parametros clave{Emp, CodAct, CodModulo, ano};
    const QString discapacidad = QStringLiteral(" AND COALESCE(tdtitu, '') = 'X' AND iniciales = ?");
    ModSQL::Parametros p = clave;
    p << QStringLiteral("S");
    TitularMinusvalido = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp ") + variaciones + discapacidad, p, conn_.origen);
    // With manual final values the mark must be on a row of type "P". Otherwise the most recent
    // row by start date decides, whatever its type.
    if (ValManu) {
        p = clave;
        p << QStringLiteral("P");
        TitularMinusvalidoFin =
            ModSQL::ExisteRegistro(QStringLiteral("SELECT emp ") + variaciones + discapacidad, p, conn_.origen);
    } else {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT tdtitu ") + variaciones + QStringLiteral(" ORDER BY fechaini DESC"),
                       clave, conn_.origen);
        TitularMinusvalidoFin = !rs.Eof() && texto(rs, QStringLiteral("tdtitu")) == QLatin1String("X");
        ModSQL::CierraRs(rs);
    }
}

// Decides by the first character of the tax id: "E" gives true, a digit gives false. An empty id
// also gives true, which keeps the disability queries from running.
bool ClsModulos::ComunidadBienes() const
{
    return Cif.isEmpty() || QStringLiteral("EGHJUV").contains(Cif.at(0));
}

// With MirarComisiones, an activity with no VAT module at all also counts as exempt. A single
// module code among the six positions is enough to return false.
bool ClsModulos::ModuloExentoIva(bool MirarComisiones) const
{
    if (ExentoIva || ModExenIva)
        return true;
    if (!MirarComisiones)
        return false;
    for (int n = 1; n <= 6; ++n)
        if (DatosModulo[n].Codigo != 0)
            return false;
    return true;
}

// Both ends count, hence the added day: daysTo from 1 January to 31 March gives 89 in 2021, and
// the quarter has 90 days. In a leap year such as 2020 it has 91.
void ClsModulos::DiasTrimestre(int &D1t, int &D2t, int &D3t, int &D4t) const
{
    const int a = ed_.ano();
    D1t = int(QDate(a, 1, 1).daysTo(QDate(a, 3, 31))) + 1;
    D2t = int(QDate(a, 4, 1).daysTo(QDate(a, 6, 30))) + 1;
    D3t = int(QDate(a, 7, 1).daysTo(QDate(a, 9, 30))) + 1;
    D4t = int(QDate(a, 10, 1).daysTo(QDate(a, 12, 31))) + 1;
}

// ---------------------------------------------------------------------------
// Income tax: yield before reductions, minorations, indices

void ClsModulos::CargarDatosRenta(bool DatForm, bool DesdeCalculoRenta)
{
    (void)DatForm;
    // Both tables are cleared first, since cargaModulos writes just the positions in use and an
    // old module would otherwise still be added up.
    DatosModuloRenta.limpia();
    DatosModulo.limpia();
    cargaModulos();
    TotalActRenta();
    minoraciones();
    // When this step is skipped, the expenses, other income and withholdings already in the
    // members go into the final yield.
    if (!DesdeCalculoRenta)
        importesDiarioRenta();
    rendimientoNeto();
}

// Rounds each module before adding: two products of 0.004 give 0, not 0.01. TotalActIva does the
// opposite and rounds the sum.
void ClsModulos::TotalActRenta()
{
    TotActRen = 0;
    TotActRenF = 0;
    for (int n = 1; n <= TablaModulos<ModuloRenta>::kPosiciones; ++n) {
        const ModuloRenta &m = DatosModuloRenta[n];
        TotActRen += R2(m.UnidadesIni * m.ImporteIni);
        TotActRenF += R2(m.UnidadesFin * m.ImporteFin);
    }
}

// Collects staff and vehicles from the modules and subtracts the investment and employment
// incentives. It must run after TotalActRenta, whose totals it starts from, and before
// rendimientoNeto, whose indices read the staff and vehicle figures set here.
void ClsModulos::minoraciones()
{
    Red_AsaNini = MinEmpleoini = Red_AsaNFin = MinEmpleoFin = 0;
    Person_Ini = Person_Max = 0;
    for (int n = 1; n <= TablaModulos<ModuloRenta>::kPosiciones; ++n) {
        const ModuloRenta &m = DatosModuloRenta[n];
        switch (m.Codigo) {
        case 21:
            // Part of a vehicle counts as a whole one: 1.2 becomes 2, which can move the activity
            // to another special index.
            Num_Vehini = qint32(std::ceil(m.UnidadesIni));
            Num_VehFin = qint32(std::ceil(m.UnidadesFin));
            Max_Veh = std::ceil(m.Maximo);
            break;
        case 1:
        case 10:
            // General staff and the second staff concept.
            (m.Codigo == 1 ? AsaliniN : AsaliniF) = m.UnidadesIni;
            (m.Codigo == 1 ? AsalFinN : AsalFinF) = m.UnidadesFin;
            // Both staff concepts add to the same figures, so the small-business index and the
            // instalment rate look at the total staff.
            Person_Max += m.Maximo;
            Person_Ini += m.ValorIni;
            break;
        default:
            break;
        }
    }
    unidadesReducidas(true);
    unidadesReducidas(false);
    // The result can be negative when the incentives exceed the yield; the later steps test the
    // sign before applying an index.
    TotMinoraini = TotActRen - (MinInverini + MinEmpleoini);
    TotMinoraFin = TotActRenF - (MinInverFin + MinEmpleoFin);
}

// Works out the employment incentive: staff units are weighted by tranche, and the units lost in
// the weighting are priced at each concept's amount. Six units without any increase weigh 0.75 +
// 1.60 + 1.70 + 0.90 = 4.95, so the incentive covers 1.05 units.
void ClsModulos::unidadesReducidas(bool iniciales)
{
    const double N = iniciales ? AsaliniN : AsalFinN;
    const double F = iniciales ? AsaliniF : AsalFinF;
    double I = 0;
    // The increase over the previous year counts on the final side alone. Each concept is compared
    // separately, so a fall in one does not offset a rise in the other: going from 3 to 4 and from
    // 2 to 1 gives an increase of 1.
    if (!iniciales && IncrePlantN) {
        if (N > PrAsal)
            I = N - PrAsal;
        if (F > PrAsalF)
            I = I + F - PrAsalF;
    }
    // The increase has its own factor, so it leaves the units that go through the tranches and is
    // not weighted twice.
    double U = N + F - I;
    double R = I * 0.60;
    QString explica = QStringLiteral("Reducción de Unidades - Tramos");
    if (I != 0)
        explica += kDosLineas + QStringLiteral("Incremento Año anterior ") + numeroTexto(R2(I))
                   + QStringLiteral(" * 0.60 = ") + numeroTexto(I * 0.60);
    if (U > 0) {
        struct Tramo { double desde; double factor; const char *texto; };
        static const Tramo tramos[] = {{8, 0.70, " * 0.70 = "}, {5, 0.75, " * 0.75 = "}, {3, 0.80, " * 0.80 = "},
                                       {1, 0.85, " * 0.85 = "}, {0, 0.90, " * 0.90 = "}};
        // The tranches must run from the highest down, because each takes the units above its
        // floor and leaves the rest for the next.
        for (const Tramo &t : tramos) {
            if (U > t.desde) {
                const double unidades = U - t.desde;
                const double reducidas = unidades * t.factor;
                R += reducidas;
                U = t.desde;
                explica += kDosLineas + numeroTexto(unidades) + QString::fromLatin1(t.texto) + numeroTexto(reducidas);
            }
        }
    }
    // Shares the weighted units in proportion to the staff of each concept: 4.95 over 4 and 2
    // units gives 3.30 and 1.65. Without staff the share is 0, which avoids dividing by zero. The
    // second share is the remainder, so the two add up to R.
    const double cuotaN = N + F > 0 ? R / (N + F) * N : 0;
    const double cuotaF = R - cuotaN;
    explica += kDosLineas + QStringLiteral("Unid. Reducidas: ") + numeroTexto(QvaRCom::Redondea(cuotaN + cuotaF, 3));
    if (iniciales) {
        Red_AsaNini = cuotaN;
        Red_AsaFIni = cuotaF;
        MinEmpleoini = R2((N - cuotaN) * ValAsainiN + (F - cuotaF) * ValAsainiF);
        ExplicaMinEmpini = explica;
    } else {
        Red_AsaNFin = cuotaN;
        Red_AsaFFin = cuotaF;
        MinEmpleoFin = R2((N - cuotaN) * ValAsaFinN + (F - cuotaF) * ValAsaFinF);
        ExplicaMinEmpFin = explica;
    }
}

// Returns the factor the yield is multiplied by; 0 means that no index applies, not that the yield
// becomes zero. The initial side looks at the vehicles at the start, the final side at the
// maximum.
double ClsModulos::indiceEspecial(bool iniciales) const
{
    const double V = iniciales ? double(Num_Vehini) : Max_Veh;
    switch (CodModulo) {
    case 48:
        return municipio == 6 ? 0.95 : municipio == 7 ? 0.0 : 0.80;
    case 88:
        switch (municipio) {
        case 1: return 0.75;
        case 2: return 0.85;
        case 3: case 5: return 0.90;
        case 4: case 6: return 0.95;
        default: return 0.0;
        }
    // With Tracto "S" there is an index for any number of vehicles: 0.75 up to one, 0.90 above.
    // Without it, more than one vehicle means no index.
    case 75: case 77: case 85:
        if (Tracto == QLatin1String("S"))
            return V > 1 ? 0.90 : 0.75;
        return V <= 1 ? 0.80 : 0.0;
    case 73:
        return V <= 1 ? 0.80 : 0.0;
    case 74:
        switch (municipio) {
        case 1: return 0.75;
        case 2: case 3: return 0.80;
        case 4: return 0.85;
        case 5: return 0.90;
        default: return 0.0;
        }
    default:
        return 0.0;
    }
}

// Applies to a person, identified by a tax id starting with a digit or a foreigner's letter, with
// at most two staff units and the general bonus switched on. The listed modules are left out. As
// in indiceEspecial, 0 means no index.
double ClsModulos::indicePequena(bool iniciales) const
{
    const double P = iniciales ? Person_Ini : Person_Max;
    const QString primera = Cif.left(1).toUpper();
    const bool persona = (!primera.isEmpty() && primera.at(0).isDigit()) || Mutilidades::EsLetraNie(primera);
    if (P > 2 || !TieneBonGene || !persona || en(CodModulo, {73, 74, 75, 77, 85}))
        return 0.0;
    // Any staff at all, up to the limit of two, gives 0.90. The size of the municipality matters
    // only without staff.
    if (P != 0)
        return 0.90;
    return municipio == 1 ? 0.70 : municipio == 2 ? 0.75 : 0.80;
}

// The limits belong to the higher index: 120 days give 1.35 and 121 give 1.25, while 60 days or
// fewer give 1.50. The initial side uses the previous year's days, the final side this year's. The
// VAT calculation uses the same indices.
void ClsModulos::BonifTemporada(bool Iniciales)
{
    const int D = Iniciales ? DiasAnoAnt : Dias1TRam + Dias2TRam + Dias3TRam + Dias4TRam;
    const double indice = D > 120 ? 1.25 : D > 60 ? 1.35 : 1.50;
    (Iniciales ? BonTmpini : BonTmpFin) = indice;
}

// The first year of activity has a lower factor than the second, and a disabled holder a lower one
// still: 0.60 against 0.80, then 0.70 against 0.90. In any other year 0 tells rendimientoNeto to
// apply nothing.
void ClsModulos::BonifInicio()
{
    const int y = FecAlta.year();
    if (y == ed_.anoAnterior()) {
        BonNueini = TitularMinusvalido ? 0.70 : 0.90;
        BonNueFin = TitularMinusvalidoFin ? 0.70 : 0.90;
    } else if (y == ed_.ano()) {
        BonNueini = TitularMinusvalido ? 0.60 : 0.80;
        BonNueFin = TitularMinusvalidoFin ? 0.60 : 0.80;
    } else {
        BonNueini = 0;
        BonNueFin = 0;
    }
}

// ---------------------------------------------------------------------------
// Income tax: journal amounts, net yield, instalments

void ClsModulos::importesDiarioRenta()
{
    // Without a journal the three amounts are left as they are, not set to zero.
    if (!conn_.hayDiario(Emp))
        return;
    const QString conn = conn_.diario(Emp);
    // Both arguments become part of the SQL text, so they must be fixed text from the program; the
    // year and the activity go as parameters. With no matching entries the sum is null and reads
    // as 0.
    const auto suma = [&](const QString &expr, const QString &condicion) {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT SUM(%1) AS importe FROM diario WHERE ejer = ? AND dia_cen = ? AND %2")
                           .arg(expr, condicion),
                       {ed_.ano(), CodAct}, conn);
        const double v = rs.Eof() ? 0.0 : numero(rs, QStringLiteral("importe"));
        ModSQL::CierraRs(rs);
        return v;
    };
    GtasExtra = suma(QStringLiteral("dia_basei"),
                     QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '472' AND SUBSTR(dia_ctacv, 1, 3) = '651'"));
    OtPerEmp = suma(QStringLiteral("dia_basei"),
                    QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477' AND (SUBSTR(dia_ctacv, 1, 3) = '746' "
                                   "OR SUBSTR(dia_ctacv, 1, 3) = '740')"));
    Retenciones = suma(QStringLiteral("dia_impret"),
                       QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477' AND SUBSTR(dia_ctar, 1, 3) = '473'"));
}

// Takes the initial and final yields through the indices and reductions, then sets the
// instalments. The order matters, since each step works on what the one before left: special
// index, small business, season, excess, new activity, 5 % reduction, general reduction and Lorca.
void ClsModulos::rendimientoNeto()
{
    double Q = TotMinoraini;
    double S = TotMinoraFin;
    // An index or reduction factor applied to a positive yield: the amount it takes off.
    const auto aplica = [](double &y, double factor, double &importe) {
        // A loss is left untouched, as is a yield whose factor is 0. The reduction is rounded
        // first and then subtracted, so the two figures add up to the old yield: 1000 at 0.90
        // gives 100 and 900.
        if (y > 0 && factor != 0) {
            importe = R2((1 - factor) * y);
            y -= importe;
        }
    };

    ImpBEspini = ImpBEspFin = 0;
    BonEspini = indiceEspecial(true);
    BonEspFin = indiceEspecial(false);
    aplica(Q, BonEspini, ImpBEspini);
    aplica(S, BonEspFin, ImpBEspFin);

    ImpBPeqini = ImpBPeqFin = 0;
    BonPeqini = indicePequena(true);
    BonPeqFin = indicePequena(false);
    aplica(Q, BonPeqini, ImpBPeqini);
    aplica(S, BonPeqFin, ImpBPeqFin);

    ImpBTmpini = ImpBTmpFin = 0;
    if (Temporada) {
        BonifTemporada(true);
        BonifTemporada(false);
        // The season raises the yield, so the amount kept is an increase: 1000 at 1.35 gives 350
        // and 1350.
        if (Q > 0) {
            ImpBTmpini = R2((BonTmpini - 1) * Q);
            Q = R2(BonTmpini * Q);
        }
        if (S > 0) {
            ImpBTmpFin = R2((BonTmpFin - 1) * S);
            S = R2(BonTmpFin * S);
        }
    }

    ImpBExcini = ImpBExcFin = 0;
    BaseExcesoIni = BaseExcesoFin = 0;
    ExplicaExcBaseIni.clear();
    ExplicaExcBaseFin.clear();
    const auto exceso = [&](double &y, double bonPeq, QString &explica, double &bonExc, double &impExc,
                            double &base) {
        // The excess index is not combined with the small-business index, so bonPeq must already
        // be set for this side.
        if (bonPeq != 0 || CodModulo == 74)
            return;
        const double E = y - TopeSinRecargo;
        if (E > 0 && y > 0) {
            explica = QStringLiteral("Exceso de bases") + kDosLineas + ComGrid::FormateaNumero(y, 2)
                      + QStringLiteral(" - ") + ComGrid::FormateaNumero(TopeSinRecargo, 2) + QStringLiteral(" = ")
                      + ComGrid::FormateaNumero(E, 2);
            // Just the part above the limit is raised: a yield of 50000 with a limit of 40000 has
            // an excess of 10000, adds 3000 and becomes 53000.
            bonExc = 1.30;
            impExc = R2(E * 0.30);
            base = E;
            y = R2(bonExc * E) + TopeSinRecargo;
        }
    };
    exceso(Q, BonPeqini, ExplicaExcBaseIni, BonExcini, ImpBExcini, BaseExcesoIni);
    exceso(S, BonPeqFin, ExplicaExcBaseFin, BonExcFin, ImpBExcFin, BaseExcesoFin);

    ImpBNueini = ImpBNueFin = 0;
    // Seasonal activities do not get the new-activity index, even with the bonus switched on.
    if (!Temporada && TieneBonIni) {
        BonifInicio();
        aplica(Q, BonNueini, ImpBNueini);
        aplica(S, BonNueFin, ImpBNueFin);
    }

    ImpBon5Ini = ImpBon5Fin = 0;
    // Keeps the yield from before the 5 % reduction, because the general reduction is calculated
    // on it. With 1000 and a rate of 0.15, Q becomes 950, the general reduction is 150 and Q2 is
    // 800.
    double Q0 = 0, S0 = 0;
    if (Q > 0) {
        Q0 = Q;
        ImpBon5Ini = R2(Q * 0.05);
        Q -= ImpBon5Ini;
    }
    if (S > 0) {
        S0 = S;
        ImpBon5Fin = R2(S * 0.05);
        S -= ImpBon5Fin;
    }

    const double pct = porcentajeRenta(CodModulo);
    RedGenI = Q0 > 0 ? R2(Q0 * pct) : 0;
    const double Q2 = Q - RedGenI;

    // RedLorcaI is figured on the yield without the general reduction, RedLorcaI2 on the yield
    // after it. Option "1" takes 20 %, so 950 and 800 give 190 and 160; option "2" takes the
    // stated amounts, with the same 20 % as their ceiling.
    if (Lorca12.isEmpty()) {
        RedLorcaI = RedLorcaI2 = 0;
    } else if (Lorca12 == QLatin1String("1")) {
        RedLorcaI = R2(Q * 0.2);
        RedLorcaI2 = R2(Q2 * 0.2);
    } else if (Lorca12 == QLatin1String("2")) {
        RedLorcaI = LorRenI;
        RedLorcaI2 = LorRenI2;
        if (Q > 0 && RedLorcaI > R2(Q * 0.2))
            RedLorcaI = R2(Q * 0.2);
        if (Q2 > 0 && RedLorcaI2 > R2(Q2 * 0.2))
            RedLorcaI2 = R2(Q2 * 0.2);
    }
    if (Q < 0)
        RedLorcaI = 0;
    if (Q2 < 0)
        RedLorcaI2 = 0;

    // Both yields are kept because the instalments need them: some quarters use the one with the
    // general reduction and the others the one without. Following the same figures, they are 760
    // and 640.
    RdtoNetoRenPrevio = Q - RedLorcaI;
    RdtoNetoRen = Q - RedGenI - RedLorcaI2;

    // On the final side the journal's extra expenses and other income enter the base of the
    // general reduction.
    RedGenF = S0 > 0 ? R2((S0 - GtasExtra + OtPerEmp) * pct) : 0;
    const double S2 = S - RedGenF;

    if (Lorca12.isEmpty()) {
        RedLorcaF = RedLorcaF2 = 0;
    } else if (Lorca12 == QLatin1String("1")) {
        RedLorcaF = R2((S - GtasExtra + OtPerEmp) * 0.2);
        RedLorcaF2 = R2((S2 - GtasExtra + OtPerEmp) * 0.2);
    } else if (Lorca12 == QLatin1String("2")) {
        RedLorcaF = LorRenF;
        RedLorcaF2 = LorRenF;
    }
    // The ceiling of RedLorcaF has to wait for this line, since it is 20 % of the yield after the
    // journal amounts.
    RdtoNetoRenF = S - GtasExtra + OtPerEmp;
    if (Lorca12 == QLatin1String("2")) {
        if (RdtoNetoRenF > 0 && RedLorcaF > R2(RdtoNetoRenF * 0.2))
            RedLorcaF = R2(RdtoNetoRenF * 0.2);
        if (S2 > 0 && RedLorcaF2 > R2(S2 * 0.2))
            RedLorcaF2 = R2(S2 * 0.2);
    }
    if (RdtoNetoRenF < 0)
        RedLorcaF = RedLorcaF2 = 0;
    // Must come before the next line, which overwrites RdtoNetoRenF with the yield after the
    // general reduction.
    RdtoNetoRenFPrevio = RdtoNetoRenF - RedLorcaF;
    RdtoNetoRenF = RdtoNetoRenF - RedGenF - RedLorcaF2;

    // The rate depends on the staff at the start: 2 % without staff, 3 % up to one unit and 4 %
    // above.
    PagFracPor = Person_Ini == 0 ? 0.02 : Person_Ini <= 1 ? 0.03 : 0.04;
    // Without a positive yield the instalments stay at zero and PagosFraccionadosRenta is not
    // called.
    PagFracIngre = PagFracIngrePrevio = 0;
    PagFrac1T = PagFrac2T = PagFrac3T = PagFrac4T = 0;
    CoefDias1T = CoefDias2T = CoefDias3T = 1;
    CoefDias4T = 0;
    if (RdtoNetoRen > 0) {
        if (Temporada) {
            // In a seasonal activity these are amounts per day and are not rounded, because they
            // are multiplied by days later: 8100 over 81 days at 2 % gives 2 a day. Without days
            // they stay at 0. Other activities get the amount of a whole quarter, rounded.
            if (DiasAnoAnt != 0) {
                PagFracIngrePrevio = RdtoNetoRenPrevio / DiasAnoAnt * PagFracPor;
                PagFracIngre = RdtoNetoRen / DiasAnoAnt * PagFracPor;
            }
        } else {
            PagFracIngrePrevio = R2(PagFracPor * RdtoNetoRenPrevio);
            PagFracIngre = R2(PagFracPor * RdtoNetoRen);
        }
        PagosFraccionadosRenta();
    }
}

// Spreads the amounts set by rendimientoNeto over the quarters. A seasonal quarter multiplies the
// daily amount by its season days; any other takes the part of the quarter worked, so 45 of 90
// days on a base of 100 gives 50.
void ClsModulos::PagosFraccionadosRenta()
{
    int D[4];
    DiasTrimestre(D[0], D[1], D[2], D[3]);
    const int actual[4] = {Dias1TRamActual, Dias2TRamActual, Dias3TRamActual, Dias4TRamActual};
    const int temporada[4] = {Dias1TRam, Dias2TRam, Dias3TRam, Dias4TRam};
    double *coef[4] = {&CoefDias1T, &CoefDias2T, &CoefDias3T, &CoefDias4T};
    double *pago[4] = {&PagFrac1T, &PagFrac2T, &PagFrac3T, &PagFrac4T};
    // 2021: only the first quarter carries the further general reduction;
    // 2020: only the fourth.
    const bool edicion2020 = ed_.es2020();
    for (int q = 0; q < 4; ++q) {
        const bool reducida = edicion2020 ? q == 3 : q == 0;
        const double base = reducida ? PagFracIngre : PagFracIngrePrevio;
        *coef[q] = double(actual[q]) / D[q];
        *pago[q] = Temporada ? temporada[q] * base : *coef[q] * base;
    }
    // In these two provinces a quarter with activity pays 40 % of its instalment. The coefficients
    // of days are not changed.
    if (CodPro == QLatin1String("51") || CodPro == QLatin1String("52"))
        for (int q = 0; q < 4; ++q)
            if (actual[q] > 0)
                *pago[q] *= 0.4;
}

// ---------------------------------------------------------------------------
// Simplified VAT

void ClsModulos::CargarDatosIva()
{
    // With Formulario set, the module tables are taken as they stand, so units already placed in
    // them are not replaced by the stored ones.
    if (!Formulario) {
        DatosModulo.limpia();
        cargaModulos();
    }
    TotalActIva();
    // Stops here when a seasonal activity has no days, so the journal amounts and the annual
    // result are not worked out again.
    if (!PagosTrimestralesIva()) {
        ComunI::Mensaje(TextoTemporadaSinDias(), ComunI::vbInformation, QString());
        return;
    }
    // Must run before PorcentajeReduccion, which needs the commissions, the input VAT and the
    // investments read here.
    ImportesPeriodoDiario();
    PorcentajeReduccion();

    double *pago[4] = {&PagIva1T, &PagIva2T, &PagIva3T, &PagIva4T};
    const double comis[4] = {Comis1T, Comis2T, Comis3T, Comis4T};
    const double inversion[4] = {Cuo_Inv1t, Cuo_Inv2t, Cuo_Inv3t, Cuo_Inv4t};
    for (int q = 0; q < 4; ++q) {
        if (comis[q] > 0)
            *pago[q] += comis[q];
        // Each quarter bears the VAT of its own investments, except with Mod310, where the
        // payments are left without that deduction.
        if (!Mod310)
            *pago[q] -= inversion[q];
    }
    // Taken after the quarters have been adjusted, so it is what the annual result leaves for the
    // fourth: 1000 with three payments of 200 gives 400.
    PagIva4Tini = RdtoIva - PagIva1T - PagIva2T - PagIva3T;
}

void ClsModulos::TotalActIva()
{
    TotActIva = TotActIvaF = TotActIvaTrim = 0;
    for (int n = 1; n <= 6; ++n) {
        const ModuloIva &m = DatosModulo[n];
        TotActIva += m.UnidadesIni * m.ImporteIni;
        TotActIvaF += m.UnidadesFin * m.ImporteFin;
    }
    // The 2020 edition has no quarterly general reduction (nor its "Trim" copies).
    const bool trimestral = !ed_.es2020();
    // X and Y start from the same total and part ways: X takes the Lorca reduction, Y the general
    // one. With 1000, a rate of 0.35 and option "1", X ends at 800 and Y at 650.
    double X = TotActIva;
    double Y = TotActIva;
    if (Temporada) {
        BonifTemporada(true);
        BonifTemporada(false);
        X = R2(BonTmpini * X);
        IvaTempo = X;
        if (trimestral) {
            Y = R2(BonTmpini * Y);
            IvaTempoTrim = Y;
        }
    }
    X = R2(X);
    if (trimestral) {
        // Calculated on the total after the seasonal index but before Lorca. PagosTrimestralesIva
        // also uses it, for the first quarter.
        RedGenIvaI = R2(X * porcentajeIva(CodModulo));
        Y = R2(Y);
    }
    if (Lorca12.isEmpty()) {
        RedLor12IVAI = 0;
    } else if (Lorca12 == QLatin1String("1")) {
        RedLor12IVAI = R2(X * 0.2);
    } else if (Lorca12 == QLatin1String("2")) {
        RedLor12IVAI = Lor12IVAI;
        if (X > 0 && RedLor12IVAI > R2(X * 0.2))
            RedLor12IVAI = R2(X * 0.2);
    }
    if (trimestral)
        Y = std::max(0.0, Y - RedGenIvaI);
    // Reductions larger than the total leave zero, not a negative base for the quarterly payments.
    X = std::max(0.0, X - RedLor12IVAI);
    // A seasonal activity keeps its result in IvaTempo, and TotActIva still holds the plain sum of
    // the modules.
    if (Temporada) {
        IvaTempo = X;
        if (trimestral)
            IvaTempoTrim = Y;
    } else {
        TotActIva = X;
        if (trimestral)
            TotActIvaTrim = Y;
    }
}

// Sets the first three quarterly payments; the fourth comes from the annual result in
// PorcentajeReduccion. Returns false when a seasonal activity has no previous-year days to divide
// by.
bool ClsModulos::PagosTrimestralesIva()
{
    int D[4];
    DiasTrimestre(D[0], D[1], D[2], D[3]);
    if (Temporada) {
        // A seasonal activity is treated as open in whole quarters, so the loop below does not
        // skip any of them. This changes the members themselves, which PagosFraccionadosRenta also
        // reads.
        Dias1TRamActual = D[0];
        Dias2TRamActual = D[1];
        Dias3TRamActual = D[2];
        Dias4TRamActual = D[3];
    }
    const double A = Temporada ? IvaTempo : TotActIva;
    // The general reduction lowers the first quarter alone; the second and third are calculated on
    // A.
    const double B = A - RedGenIvaI;   // RedGenIvaI is 0 in the 2020 edition
    const double P1 = R2(TrimIvaIni / 100 * B);
    const double P23 = R2(TrimIvaIni / 100 * A);
    const int actual[3] = {Dias1TRamActual, Dias2TRamActual, Dias3TRamActual};
    const int temporada[3] = {Dias1TRam, Dias2TRam, Dias3TRam};
    double *pago[3] = {&PagIva1T, &PagIva2T, &PagIva3T};
    bool imposible = false;
    for (int q = 0; q < 3; ++q) {
        if (actual[q] <= 0)
            continue;
        const double base = q == 0 ? P1 : P23;
        *pago[q] = base / D[q] * actual[q];
        // The season replaces the calculation by calendar days: a base of 900 with 120 days the
        // previous year and 30 in the quarter gives 225.
        if (Temporada) {
            if (DiasAnoAnt > 0)
                *pago[q] = base / DiasAnoAnt * temporada[q];
            else
                imposible = true;
        }
    }
    return !imposible;
}

void ClsModulos::ImportesPeriodoDiario()
{
    // Everything is zeroed first, so a company without a journal ends with zeros and a repeated
    // calculation does not add to the last one.
    Comis1T = Comis2T = Comis3T = Comis4T = TotComis = 0;
    Cuo_Inv1t = Cuo_Inv2t = Cuo_Inv3t = Cuo_Inv4t = TotInv = 0;
    CuoIvaSop = TotComisBase = 0;
    Comis1TBase = Comis2TBase = Comis3TBase = Comis4TBase = 0;

    if (conn_.hayDiario(Emp)) {
        const QString conn = conn_.diario(Emp);
        double *comis[4] = {&Comis1T, &Comis2T, &Comis3T, &Comis4T};
        double *comisBase[4] = {&Comis1TBase, &Comis2TBase, &Comis3TBase, &Comis4TBase};
        double *inversion[4] = {&Cuo_Inv1t, &Cuo_Inv2t, &Cuo_Inv3t, &Cuo_Inv4t};
        // Relies on whole-number division: May gives 4 / 3 = 1, plus 1, the second quarter.
        const QString tri = QStringLiteral("((%1 - 1) / 3) + 1").arg(Dialecto::mes(conn, QStringLiteral("dia_fecha")));
        const ModSQL::Parametros clave{ed_.ano(), CodAct};
        const auto trimestre = [](const Recordset &rs) { return entero(rs, QStringLiteral("tri")); };

        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT %1 AS tri, SUM(dia_haber) AS importe, SUM(dia_basei) AS base FROM diario "
                                      "WHERE ejer = ? AND dia_cen = ? AND SUBSTR(dia_cuent, 1, 3) = '477' "
                                      "AND SUBSTR(dia_ctacv, 1, 3) = '754' GROUP BY %1")
                           .arg(tri),
                       clave, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int q = trimestre(rs);
            // An entry whose quarter is not 1 to 4 is skipped, since the number is used as an
            // array index.
            if (q < 1 || q > 4)
                continue;
            *comis[q - 1] = numero(rs, QStringLiteral("importe"));
            *comisBase[q - 1] = numero(rs, QStringLiteral("base"));
            TotComisBase += numero(rs, QStringLiteral("base"));
        }

        // Entries under the cash criterion, marked "Z", are left out because their VAT counts when
        // it is paid; ivaCriterioCaja adds it.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT SUBSTR(dia_cuent, 1, 3) AS conce, %1 AS tri, SUM(dia_debe) AS importe, "
                                      "dia_binver FROM diario WHERE ejer = ? AND dia_cen = ? "
                                      "AND SUBSTR(dia_cuent, 1, 3) = '472' AND COALESCE(dia_cricp, '') <> 'Z' "
                                      "GROUP BY %1, SUBSTR(dia_cuent, 1, 3), dia_binver")
                           .arg(tri),
                       clave, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            const double importe = numero(rs, QStringLiteral("importe"));
            // Current input VAT is added up for the whole year, while investment VAT is kept by
            // quarter because each payment deducts its own.
            if (texto(rs, QStringLiteral("dia_binver")) != QLatin1String("S")) {
                CuoIvaSop += importe;
            } else {
                const int q = trimestre(rs);
                if (q >= 1 && q <= 4)
                    *inversion[q - 1] += importe;
            }
        }
        ModSQL::CierraRs(rs);

        // Call it once per quarter after the sums above: it also adds to CuoIvaSop, so a repeated
        // call would count that VAT twice.
        for (int q = 1; q <= 4; ++q)
            *inversion[q - 1] += ivaCriterioCaja(q);
    }
    TotComis = Comis1T + Comis2T + Comis3T + Comis4T;
    TotInv = Cuo_Inv1t + Cuo_Inv2t + Cuo_Inv3t + Cuo_Inv4t;
}

// Input VAT of cash-criterion purchases paid in the quarter: the part of current
// operations goes to CuoIvaSop, the investment part is returned.
double ClsModulos::ivaCriterioCaja(int trimestre)
{
    const int a = ed_.ano();
    // Quarter 2 runs from month 3 * 2 - 2 = 4 to the last day of month 6.
    const QDate desde(a, 3 * trimestre - 2, 1);
    const QDate hasta = QvaRCom::UltimoDiaMes(QDate(a, 3 * trimestre, 1));
    const QString conn = conn_.diario(Emp);
    const QString anoControl = Dialecto::anio(conn, QStringLiteral("v.ven_feccontrol"));
    const QString anoLiq = Dialecto::anio(conn, QStringLiteral("v.ven_fecliq"));
    // The inner grouping reduces the journal lines of a due payment to one per investment mark, so
    // its VAT is not multiplied by the number of lines. Dates in 1900 or earlier count as empty,
    // and without a settlement date the latest date ven_fecmax decides the quarter. The left join
    // gives a row of nulls, read as zero, when nothing was paid.
    const QString sql = QStringLiteral(
        "SELECT s.c_inver, s.cno_inver FROM "
        "(SELECT DISTINCT SUBSTR(plan_cta, 1, 3) AS grupo FROM plan WHERE SUBSTR(plan_cta, 1, 3) = '472') p "
        "LEFT JOIN "
        "(SELECT d.grupo, "
        "SUM(CASE WHEN COALESCE(d.dia_binver, '') = 'S' THEN vd.des_cuotai ELSE 0 END) AS c_inver, "
        "SUM(CASE WHEN COALESCE(d.dia_binver, '') <> 'S' THEN vd.des_cuotai ELSE 0 END) AS cno_inver "
        "FROM vencim v "
        "INNER JOIN vencimdes vd ON v.ven_num = vd.des_num AND v.ven_plazo = vd.des_plazo "
        "AND v.ven_carte = vd.des_carte "
        "INNER JOIN (SELECT SUBSTR(l.dia_cuent, 1, 3) AS grupo, l.ejer, l.dia_binver, l.dia_ven, l.dia_clop "
        "FROM diario l INNER JOIN zavoruzadi.ramas r ON l.dia_cen = r.ram_cod "
        "WHERE SUBSTR(l.dia_cuent, 1, 3) = '472' AND r.ejer = ? AND l.ejer = ? AND r.ram_emp = ? "
        "AND r.ram_rgd = 3 AND r.ram_tip = 3 AND l.dia_cen = ? "
        "GROUP BY SUBSTR(l.dia_cuent, 1, 3), l.ejer, l.dia_binver, l.dia_ven, l.dia_clop) d "
        "ON v.ven_num = d.dia_ven AND v.ven_eje = d.ejer "
        "WHERE v.ven_carte = 'P' AND v.ven_cricp = 'Z' "
        "AND (v.ven_feccontrol IS NULL OR COALESCE(%1, 1900) <= 1900 OR v.ven_feccontrol = ?) "
        "AND vd.des_basei > 0 AND vd.des_cuotai > 0 AND COALESCE(d.dia_clop, '') <> '3' "
        "AND (CASE WHEN v.ven_fecliq IS NULL OR COALESCE(%2, 1900) <= 1900 THEN v.ven_fecmax "
        "ELSE v.ven_fecliq END) BETWEEN ? AND ? "
        "GROUP BY d.grupo) s ON p.grupo = s.grupo")
                            .arg(anoControl, anoLiq);
    Recordset rs;
    // The parameters follow the order of the marks in the text: the two years, company, activity,
    // control date and then the range of dates.
    ModSQL::AbreRs(rs, sql, {a, a, Emp, CodAct, hasta, desde, hasta}, conn);
    double inversion = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        CuoIvaSop += numero(rs, QStringLiteral("cno_inver"));
        inversion += numero(rs, QStringLiteral("c_inver"));
    }
    ModSQL::CierraRs(rs);
    return inversion;
}

// Works out the annual VAT from the final units, commissions and input VAT. With 1000 from
// modules, 100 of commissions, a rate of 0.2, no Lorca and 300 of input VAT: DifJust is 11, Z is
// 1100 - 200 = 900 and TotIvaDif is 589.
void ClsModulos::PorcentajeReduccion()
{
    const double S = TotComis + TotActIvaF;
    DifJust = R2(S * 0.01);
    // The reductions are calculated on the quota of the modules, without the commissions.
    const double cuotaF = R2(TotActIvaF);
    RedGenIvaF = R2(cuotaF * porcentajeIva(CodModulo));
    if (Lorca12.isEmpty()) {
        RedLor12IVAF = 0;
    } else if (Lorca12 == QLatin1String("1")) {
        RedLor12IVAF = R2(cuotaF * 0.2);
    } else if (Lorca12 == QLatin1String("2")) {
        RedLor12IVAF = Lor12IVAF;
        if (TotActIvaF > 0 && TotActIvaF * 0.2 < RedLor12IVAF)
            RedLor12IVAF = R2(cuotaF * 0.2);
    }
    const double Z = R2(R2(S) - RedGenIvaF - RedLor12IVAF);
    // The minimum is a percentage of the reduced quota before input VAT, so a large input VAT
    // cannot take the result below it.
    TopeIva = R2(TrimIvaFin / 100 * Z);
    TotIvaDif = Z - CuoIvaSop - DifJust;
    TotIvaTope = TopeIva > TotIvaDif ? TopeIva : TotIvaDif;
    // The seasonal index is applied to both the difference and the minimum before the larger is
    // chosen.
    if (Temporada) {
        TotIvaDifTemp = BonTmpFin * TotIvaDif;
        TopeIvaTemp = BonTmpFin * TopeIva;
        Tot2 = TotIvaDifTemp > TopeIvaTemp ? TotIvaDifTemp : TopeIvaTemp;
    } else {
        Tot2 = TotIvaDif > TopeIva ? TotIvaDif : TopeIva;
    }
    // The floor of zero comes before the investments are deducted, so RdtoIva can still be
    // negative.
    const double W = std::max(0.0, R2(Tot2));
    RdtoIva = W - TotInv;
    // Provisional: CargarDatosIva then adds the fourth quarter's commissions and, unless Mod310 is
    // set, deducts its investments.
    PagIva4T = W;
    if (Mod310)
        PagIva4t310 = Tot2;
}
