#pragma once
// Agricultural VAT of the simplified regime (Kex activities with ram_rgd 3 and
// ram_tip 2): the per-computer work table "CIVA" + EquipoSql in the company's
// journal catalog, one row per product class with the quarters' sales, the
// payments on account and the accrued quota (ConsulIvaAgr), and the footer of
// the agricultural sheet computed from its rows and the journal (ClsIvaAgri).

#include "data/edition.h"
#include "data/valor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

class Recordset;

namespace ConsulIvaAgr {

// The catalogs the work table reads: the company's journal catalog (ConnEmpresa,
// a Kex catalog "qvkex" + company) and the source catalog of the activities.
struct Conexiones {
    QString empresa;
    QString origen;
    // The program-wide ConnEmpresa and ConnOrigen.
    static Conexiones programa();
};

// The work table of this computer: "CIVA" + EquipoSql.
QString TablaTrabajo();

// One row of the work table.
struct LineaIvaAgricola {
    QString Cta;
    QString Tit;
    double PorTri = 0;
    double Base1 = 0, Cuota1 = 0, Base2 = 0, Cuota2 = 0, Base3 = 0, Cuota3 = 0, Base4 = 0, Cuota4 = 0;
    double PorIva1 = 0, PorIva2 = 0, PorIva3 = 0, PorIva4 = 0;
    int TipoIva = 0;
    double ImporteIvaSop = 0;
};

// Builds the work table of an activity for a date range: the table dropped and
// created, the end date limited by the renunciation rule (the caller's variable),
// one row per product class of the activity's sales. SinCriterioCaja leaves out
// the lines booked under the cash criterion.
void ConsultaIvaAgricola(int actividad, const QString &tabla, const QDate &desde, QDate &hasta, bool SinCriterioCaja,
                         const Conexiones &conexiones = Conexiones::programa(),
                         const Edition &edicion = Edition::actual());
// Drops the table (errors ignored) and creates it empty.
void CreaTabla(const QString &tabla, const QString &connEmpresa);
void GrabaLinea(const QString &tabla, const LineaIvaAgricola &linea, const QString &connEmpresa);
// A Kex activity renounced in the fiscal year keeps its end date up to 30 September 2012.
void LimitaFechaRenuncia(int actividad, QDate &hasta, const Conexiones &conexiones = Conexiones::programa(),
                         const Edition &edicion = Edition::actual());
// Input VAT on investment goods of the activity per plain quarter of the fiscal year;
// a quarter without lines keeps the caller's amount.
void IvaBienesInversion(int actividad, double &q1, double &q2, double &q3, double &q4, bool SinCriterioCaja,
                        const QString &connEmpresa, const Edition &edicion = Edition::actual());
// The rows of the table as the callers read them: tipoiva, Tit, PorTri, PorIva1, Base1,
// Cuota1, PorIva2, Base2, Cuota2, PorIva3, Base3, Cuota3, Base4, Cuota4, importeivaSop,
// dificil1, Cta.
void AbreTabla(Recordset &rs, const QString &tabla, const QString &connEmpresa);

}

// The rows of the work table for the footer: first index the row (from 0), second
// the column (0 to 16, in the order of ConsulIvaAgr::AbreTabla).
class TablaIvaAgri {
public:
    // Every row of rs from the current one.
    static TablaIvaAgri DeRecordset(Recordset &rs);
    // Upper bound of a dimension: 1 the last row (-1 when empty), 2 the last column.
    int UpperBound(int dimension) const;
    Valor Value(int fila, int columna) const;

private:
    QList<QVector<Valor>> filas_;
};

// The footer of the agricultural VAT sheet of one activity.
class ClsIvaAgri {
public:
    explicit ClsIvaAgri(const QString &connEmpresa = QString(), const Edition &edicion = Edition::actual());

    TablaIvaAgri Tdbg;
    QString Tabla;
    double DifJus = 0;
    double CuoIvaSop = 0;
    int Actividad = 0;
    double AdqIntra1 = 0, AdqIntra2 = 0, AdqIntra3 = 0, AdqIntra4 = 0;
    double EActFij1 = 0, EActFij2 = 0, EActFij3 = 0, EActFij4 = 0;
    double EntIntra1 = 0, EntIntra2 = 0, EntIntra3 = 0, EntIntra4 = 0;
    double InvSuj1 = 0, InvSuj2 = 0, InvSuj3 = 0, InvSuj4 = 0;
    double AdqActFij1 = 0, AdqActFij2 = 0, AdqActFij3 = 0, AdqActFij4 = 0;
    double CuoRes1 = 0, CuoRes2 = 0, CuoRes3 = 0, CuoRes4 = 0;
    double BasPagT1 = 0, BasPagT2 = 0, BasPagT3 = 0, BasPagT4 = 0;
    double BasPagos = 0;
    double BasPag4Trim = 0;
    double Resultado = 0;
    double EntActFij1 = 0, EntActFij2 = 0, EntActFij3 = 0, EntActFij4 = 0;
    double Suma3 = 0, Suma4 = 0, Suma6 = 0, Suma7 = 0, Suma9 = 0, Suma10 = 0, Suma11 = 0, Suma12 = 0;

    // Loads the rows of the work table into Tdbg; false when it has none.
    bool CargaTabla(const QString &tabla);
    // The column sums of Tdbg (added to the current ones), the annual result, the
    // quarterly figures of the journal and the quarterly results.
    void CalculaPie(bool SinCriterioCaja);

private:
    void CargaAdqIntra();
    void CargaEActFij();
    void CargaInvSuj();
    void CargaAdqActFij(bool SinCriterioCaja);
    void CargaEntIntra();
    // One query per quarter of the fiscal year over the activity's lines; a quarter
    // without lines keeps its member.
    void cargaTrimestres(const QString &importe, const QString &condicion, double *q1, double *q2, double *q3,
                         double *q4);

    QString conn_;
    Edition ed_;
};

namespace IvaAgricola303 {

// The 303's pass over the whole year for an agricultural activity: the work table
// built from 1 January to 31 December without cash-criterion lines and, when it has
// rows, its footer; the input VAT on investment goods of each quarter (0 when the
// table is empty).
struct InversionAgricola {
    double trimestre[4] = {0, 0, 0, 0};
    bool hayFilas = false;
};
InversionAgricola InversionAnual(int actividad, const ConsulIvaAgr::Conexiones &conexiones = ConsulIvaAgr::Conexiones::programa(),
                                 const Edition &edicion = Edition::actual());

}
