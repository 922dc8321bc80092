#pragma once
// The declarant of the AEAT files (a company, or the co-owner of a co-owned
// business): the queries every writer opens to read it, with one set of column
// names whatever the source program (emp_cod, emp_chc, emp_cif, Ndir, emp_nom,
// emp_sig, dir_ape1, dir_ape2, dir_nom, IbanAeat, emp_dir ... emp_mail), the
// declarant block of the tagged frames, and small readers and text helpers.

#include "bridge/sentencia.h"
#include "data/recordset.h"
#include "data/valor.h"

#include <QString>

namespace ComunMod {

// The declarants of the application, opened on ConnOrigen: with filtro, the one of
// the NIF (porNif) or of the company code; pagadores111 keeps the payroll
// companies that pay 111 only. Payroll selects by NIF, the highest empmat110 first.
Sentencia SqlDatosDeclarante(const Valor &valor, bool filtro, bool porNif, bool pagadores111, long empresa);
// The same columns for the companies desde..hasta, in company order; a company's
// first row is the one SqlDatosDeclarante by company code gives.
Sentencia SqlDatosDeclarantes(long desde, long hasta);
// A co-owner of the company (with a 184 share only when asked), on ConnOrigen.
Sentencia SqlDatosComunero(long empresa, const QString &nif, int ndir, bool conParte184);

// The declarant block of the first page of the 111, 130, 131, 202 and 303 frames
// from the current row: the NIF, the name by model and by person or entity and,
// for 130, 131 and 202, the year and the period ("1T", "2P"). A row that is not
// there throws ErrorSql.
QString RegistroDeclarante(const Recordset &rs, int periodo, const QString &modelo, const QString &mensu);

// Opens the declarant of a NIF (without the 111 restriction when nothing is
// found); the name trimmed with single blanks, empty when there is none.
void AbreDatosEmpresa(const Valor &nif, Recordset &rs, QString &nifTexto, QString &nombre);
// Opens the declarant of a company code; a company that is not there throws ErrorSql.
void NombreEmpresa(const Valor &valor, Recordset &rs, long empresa, QString &nifTexto, QString &nombre);
// The number of digits of the company's subaccount codes (8 for Kex).
int NivelEmpresa(long empresa);

// A NIF of a natural person: its first character a digit or X, Y, Z, K, L, M.
bool EsNifPersona(const QString &nif);
// The text trimmed with every run of blanks reduced to one; the argument is left trimmed.
QString QuitaEspacios(QString &texto);

}
