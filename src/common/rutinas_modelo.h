#pragma once
// Small routines several models share: the test that a catalog exists, the
// check that every payroll company of a NIF has its return before one file is
// written for the NIF, the start of a company's activity in the fiscal year, a
// field of a query, the carry-forward question (the generic pick list,
// ComunI::Elegir, is in codelists/win/felegir.h); and the code and amount
// conversions (activity code, letters and digits, the 347 situation code, the
// kind of a tax identifier, a short account expanded to the full length, the
// imputed income of a property).

#include "data/recordset.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace ComunI {

// Whether the catalog ("qvkex12" ...) exists on the program's server; any failure is false.
bool PruebaConexion(const QString &catalogo);

// Payroll: true when no company of the NIF that files the model (its flag "S")
// lacks the model's return of that period (any period for 190) in the year;
// otherwise the message that lists them ("Imposible generar el fichero del modelo
// ...") and false.
bool CompruebaEmpresasCif(const QString &modelo, int periodo, const QString &nif);

// The start of the company's activity in the fiscal year: its registration date
// when it falls in the year, else the start of its accounting year; 1 January
// when that is earlier or unknown, a later year as it stands. ejercicioPartido:
// its accounting year is not the calendar year.
QDate FechaInicioActividad(long empresa, bool &ejercicioPartido);
// The same date; inicioAnterior: its accounting year began in the previous year.
QDate FechaInicioActividad347(long empresa, bool &inicioAnterior);
// The same, with the company's registration and deregistration dates as stored (invalid
// when it has none) read in the same statement.
QDate FechaInicioActividad347(long empresa, bool &inicioAnterior, QDate &alta, QDate &baja);

// Whether the open recordset has the field and its current row can be read (Null counts).
bool ExisteCampoRs(const QString &campo, const Recordset &rs);

// The question of the 180, 190, 193 and 347 editors before the import of last
// year's declared parties ("FrmImp", with Modelo, Emp and CifE) is opened.
void TraspasoAnoAnterior(const QString &modelo, long empresa, const QString &nifEmpresa);

// Routines that callers keep in their code and that do nothing.
inline QString CadenaVacia() { return QString(); }
inline void SinEfecto3() {}

// --- Conversions ----------------------------------------------------------

// An activity code as three characters, "." and one: "6591" and "659.1" give "659.1";
// three characters or fewer stay as they are.
QString FormatoEpigrafe(const QString &codigo);
// Only "A" to "Z" and "0" to "9" of the text (lower case, accents, blanks and signs go).
QString SoloLetrasYDigitos(const QString &texto);
// The situation code of a leased premises in the 347 file: 2 and 3 give 2, 4 gives
// 3, 5 gives 4, any other stays.
int Periodo349(int situacion);
// "9" an entity (or "CONTADO...", "REGULARIZ", "RETENCION"), "1" a person's NIF,
// "2" all digits or no digit in front, "6" an NIE (X, Y, Z), "K", "L" or "M" those
// special NIFs. The identifier is trimmed in place.
QString TipoIdentificacion(QString &identificador);
// A short account ("43.5") to the company's full account length (DigitosCuenta):
// the part before the separator, zeros, the part after it. With a prefix account
// longer than 5 digits, a number of up to 5 digits is first put after it. An
// account beginning before "1" (and not "%") is refused with "La cuenta está fuera
// de Rango" and the empty text. The result is left in the argument too.
QString ExpandeCuenta(QString &cuenta, const QString &prefijo);
// The imputed income of a property: the days of its own use at 1.1 % (revised
// value) or 2 % of the cadastral value, the days of the other use at that rate
// times the percentage; rounded to cents. 0 without days (or days of the year).
double CalculoInteres(int diasComputados, int diasOtroUso, bool revisado, double valorCatastral, int diasAno,
                      double porcentajeOtroUso);

}
