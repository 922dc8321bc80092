#pragma once
// What the withholding returns 111, 111PV, 115 and 123 share: the boxes of an
// editor as the records read and write them, the last day of a return's period,
// the record of their boxes (one class, the model's table and result rule),
// the 115 and 123 generation from the journal and their AEAT files.

#include "models/comun/clsdeclaracion.h"
#include "registry/modelo.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QVariantList>
#include <QString>
#include <functional>

// The numeric boxes of an editor, by box number, as a record copies them; a
// record without an editor has none (reads give 0, writes go nowhere).
struct CajasEditor {
    std::function<double(int caja)> lee;
    std::function<void(int caja, double valor)> escribe;
    double valor(int caja) const { return lee ? lee(caja) : 0.0; }
    void pon(int caja, double v) const
    {
        if (escribe)
            escribe(caja, v);
    }
};

namespace Retenciones {

// The last day of the period in the fiscal year: of the quarter for kind "T", of
// the month for any other kind (an empty one too).
QDate FinPeriodo(int periodo, const QString &mensu);
// The first day of the period, by the same rule.
QDate InicioPeriodo(int periodo, const QString &mensu);
// "2T" for a quarter, "05" for a month.
QString TextoPeriodo(int periodo, const QString &mensu);
// The quarter that holds the period: a quarter itself, or the quarter of a month.
int TrimestreDe(int periodo, const QString &mensu);

// What a year-to-date amount of the period already holds from the stored returns
// of the year: the sums of the columns over the returns of table that meet
// condicion (SQL on the table's columns, with its values) and end before the
// period starts; per quarter of the year, those of the kind being generated, or
// the other kind's in a quarter that has none of it (a company that changed kind).
QHash<QString, double> SumasAnteriores(const QString &tabla, const QStringList &columnas, const QString &condicion,
                                       const QVariantList &valores, int periodo, const QString &mensu,
                                       const QString &conn);
// Names in the model's incident file the boxes (number, value) that the
// subtraction left negative; true when there was one.
bool AvisaNegativas(const QString &modelo, long empresa, const QList<QPair<int, double>> &cajas);
// Whether the company's journal catalog (accounting or Kex, by the application) is on the server.
bool ExisteDiario(long empresa);

}

// Where a withholding return keeps its boxes, and what of its record differs by model.
struct TablaCajas {
    QString modelo;               // "111PV": its history rows and lock
    QString tabla;                // "mod111pv"
    QString columna;              // a box's column: this and the box's two digits ("b111_c07")
    bool porRegimen = false;      // the payroll regime (reg) is part of the row's key
    QList<int> cajas;             // the boxes kept in the table, in box order
    int cajaResultado = 0;        // the editor's box of Ingre
    bool (*entera)(int caja) = nullptr;   // boxes of whole numbers: rounded from the editor, stored as integers
    bool nulosACero = false;      // a Null box reads 0 (otherwise the read fails to the caller)
    bool bloqueoGuardado = false; // after a lock change Bloqueado is the stored lock (false with no row), not the one asked
};

// One withholding return (111, 111PV, 115, 123): a row of its table for the
// fiscal year, the current application (and payroll regime where the table has
// it), the company, period and period kind; the boxes of the model's table, the
// totals by the model's rule (CalculaTotales), the result Ingre.
class ClsCajasRetencion : public ClsDeclaracion {
public:
    explicit ClsCajasRetencion(const TablaCajas &tabla);

    const TablaCajas &tabla() const { return *t_; }

    double C[53] = {};   // C[caja] for the boxes of the table
    double Ingre = 0;
    QString Mensu;
    QString CSV;
    // The editor's boxes (those of the table and the result box).
    CajasEditor Formulario;

    // Inserts (Anadir) or updates the row of its period kind, with its "GEN" or
    // "MOD" history row, generated ("G") with no presentation date, a filed one too
    // (its filing code stays). A failed statement throws ErrorSql; Anadir keeps its value then.
    void GrabarMod(bool desdeFormulario);
    // Loads the stored return of the company, period and kind; true when found
    // (the boxes then shown in the editor).
    bool DatosPeriodo(long emp, int per, const QString &mensu);
    void AsignaValores();
    void RecuperaValores(bool calculo) override;
    // Locks ("S") or unlocks the stored return of this period and kind only.
    bool CambiarBloqueo(const QString &estado);

    // A new return of the company, period and kind being generated.
    void Nueva(long emp, int per, const QString &cif, int ndir, const QString &mensu);
    // Year to date into the period's own amounts: the boxes less those of the
    // company's stored returns of the year that end before the period starts (per
    // quarter those of the kind generated or, in a quarter without any, the other
    // kind's); Acumulativo "S". The boxes with their new values, in the order given.
    QList<QPair<int, double>> RestaAnteriores(const QList<int> &cajas);

private:
    QString columna(int caja) const;
    QVariant valor(int caja) const;
    // The condition on the current payroll regime, where the table keeps one.
    void delRegimen(QString &condicion, ModSQL::Parametros &p) const;
    const TablaCajas *t_;
};

// One 115 or 123 return. 115: boxes 01 to 04 and 05 (Ingre = 03 - 04); 123: boxes
// 01 to 07 and 08 (06 = 03 + 05, Ingre = 06 - 07).
class ClsRetencion : public ClsCajasRetencion {
public:
    explicit ClsRetencion(const QString &modelo);
    void CalculaTotales() override;
};

namespace GenRetencion {

// The 115 or 123 generation run over the companies of the driver's query: the
// locked companies and those whose journal is not on the server go to the run's
// incident file; the question before replacing stored returns; each company's
// return from its journal's withholding lines (115: key U; 123: keys B and C),
// year to date less the earlier periods when the run starts on 1 January. False
// when the user cancelled.
bool GeneraModelo(const QString &modelo, const PeticionGeneracion &peticion);
// One company, inside its transaction; false when the subtraction left a box negative
// (stored so, named as an incident). Its journal catalog not there: the incident
// line written, throws ComunMod::EmpresaRechazada (nothing stored, the company's
// transaction undone).
bool GeneraEmpresa(const QString &modelo, long empresa, int periodo, const QDate &desde, const QDate &hasta,
                   const QString &cif, int ndir, const QString &mensu);

// The AEAT files of 115 or 123: one per company and period, the tagged frame of
// 846 characters (the 115's followed by CR LF, as its design ends it), the return filed ("T") or listed ("L") and
// locked afterwards, each with its history row; the result list at the end of a
// filing run. 0 when the filing folder was refused or no company is marked.
int GeneraFichero(const QString &modelo, PeticionListado &peticion);

// The descriptor the 115 and the 123 share (its code in every name); each adds its
// own menus and agency pages.
ModeloFiscal Descriptor(const QString &modelo, const QString &titulo, int orden);

// The frame of one return (the row's columns by name: cif, c01 .. c07, ingre,
// mensu; the declarant's emp_cif, dir_ape1, dir_ape2, dir_nom, IbanAeat).
struct DatosTrama {
    QString modelo;
    int periodo = 0;
    QString mensu;
    double c[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double ingre = 0;
    QString nif, ape1, ape2, nombre, iban;
    QString tipoDeclaracion;     // "U" or "I"
    bool complementaria = false;
    QString justificante;
    bool efectivo = false;
    bool listado = false;        // mode "L"
};
QString Trama(const DatosTrama &d);

}
