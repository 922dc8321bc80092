#pragma once
// The real-estate tables of the source catalog (RefCat, RefCatDatEco,
// NifRefCatComuEje) as the property windows and the model checks use them: the
// rule for rows without a year, an owner's net share on a date and the 100 %
// test, the rows a new owner starts with, the property record written once per
// reference, the clean-up of duplicated references, and the day counts and
// imputed income of a property's year. Every statement runs on ConnOrigen with
// its values bound.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Inmuebles {

// The windows are offered by the 2020 edition, and by the 2021 one in development mode.
bool Disponibles();

int Ejercicio();
// The empty date of these tables as it is stored.
QDate FechaVacia();
// 31 December minus 1 January plus one: 365 or 366.
int DiasAno(int anyo);

// The condition on the year column: only the fiscal year ("ejer = ?"), or the
// fiscal year and the rows of every year ("(ejer = ? OR COALESCE(ejer, 0) = 0)");
// its one value is the fiscal year. columna may carry a table alias ("rd.ejer").
QString CondicionEjercicio(bool conSinAno, const QString &columna = QStringLiteral("ejer"));

// The shares of one owner's row and the net share on a date: ownership plus
// usufruct, less what was transferred when the transfer date is on or before it.
struct CuotaTitular {
    QString nif;
    double titularidad = 0;
    double usufructo = 0;
    QDate fechaTransmision;   // null date: none
    double porTransmision = 0;
    double porTransUsuf = 0;

    bool transmitidaEn(const QDate &fecha) const;
    double titularidadNeta(const QDate &fecha) const;
    double usufructoNeto(const QDate &fecha) const;
    double neta(const QDate &fecha) const { return titularidadNeta(fecha) + usufructoNeto(fecha); }
};

// The owners' rows of a reference: the fiscal year's, with those of every year
// when conSinAno is set.
QList<CuotaTitular> Cuotas(const QString &referencia, bool conSinAno);
// One owner's net share (ownership plus usufruct) on the date, rows of every year
// included (the last row of the NIF when there are several); 0 without a row.
double CuotaNeta(const QString &referencia, const QString &nif, const QDate &fecha);
// The net shares of every owner of the reference but nif (letter case aside), on
// the date, rows of every year included.
double SumaOtrosTitulares(const QString &referencia, const QString &nif, const QDate &fecha);
// Whether a total of shares stays within 100 (exactly 100 passes).
bool DentroDe100(double total);
// The other owners' net shares plus the owner's two shares stay within 100.
bool CompruebaPorcentajes(const QString &referencia, const QString &nif, double titularidad, double usufructo,
                          const QDate &fecha);
// The owner's net ownership and usufruct on the date (the last row of the NIF,
// rows of every year included); an owner without a row gets what the others
// leave free as ownership and no usufruct, both 0 when the others exceed 100.
void PorcentajesTitular(const QString &referencia, const QString &nif, const QDate &fecha, double &titularidad,
                        double &usufructo);

// The owner's row of the fiscal year exists (a row without year does not count).
bool ExisteFilaEjercicio(const QString &referencia, const QString &nif);
// Inserts the owner's row of the fiscal year with the two shares and every other
// column at its starting value, only while it is missing; true when it inserted.
bool InsertaFilaEjercicio(const QString &referencia, const QString &nif, double titularidad, double usufructo);
// The owner's row of the fiscal year before a window writes into it: when missing
// it is inserted, with the shares of the owner's row without year when there is one.
void AseguraFilaEjercicio(const QString &referencia, const QString &nif);

// The property record.
struct DatosRefCat {
    QString ref, situ, sig, dom, tiponum, num, calific, bloque, portal, esc, pis, pue, comple, pob, mun, codmun, cpro,
        cpos;
    int naturaleza = 0;
};
// The first row of the reference; false when there is none.
bool LeeRefCat(const QString &referencia, DatosRefCat &d);
// Inserts the record while the reference is missing, otherwise updates its
// address; true when it inserted. Two workstations saving one new reference
// leave one row.
bool GrabaRefCat(const DatosRefCat &d);
// Deletes the records with an empty reference and reduces each duplicated
// reference to one of its rows, one transaction per reference: a failure leaves
// that reference as it was. Returns the references reduced.
int DepuraReferencias();

// The days of the fiscal year the owner held the property: from the acquisition
// date when it falls after 1 January, to the transfer date when it falls before
// 31 December (null or zero dates: none). May be 0 or negative.
int DiasPropiedad(const QDate &adquisicion, const QDate &transmision, int anyo);
// The imputed income of the days at the owners' disposal, over the days of the fiscal year.
double RentaImputada(int diasDisposicion, int diasOtroUso, bool revisado, double valorCatastral,
                     double porcentajeOtroUso);

// The year's improvement days of a fixed asset: from its start to its
// derecognition date when that is earlier than the closing date (an empty one
// counts as earlier), else to the closing date; an empty end is 31 December.
int DiasMejora(const QDate &inicio, const QDate &baja, const QDate &cierre, int anyo, QDate *fin = nullptr);

// Last year's days of use of an owner, as the copy reads them.
struct DiasUso {
    int dias[7] = {0, 0, 0, 0, 0, 0, 0};   // NDias10 .. NDias15, Dias5
    int ndias17 = 0;
};
// The copy of last year's days: each use of last year's whole year becomes this
// year's whole year, any other count stays.
int DiaCopiado(int diasAnterior, int anyo);
// How many uses of last year had days.
int UsosConDias(const DiasUso &d);

}
