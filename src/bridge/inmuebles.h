#pragma once
// Real-estate look-ups shared by the 184 generation and the real-estate windows.

#include <QString>

namespace ModComImpConKex {

// Rows of the year's economic data of properties (zavoruzadi.RefCatDatEco) of the
// NIF, on ConnOrigen.
qint16 CuentaReferenciasCatastrales(const QString &nif);

// The (up to) three NIFs with the largest summed rental base (output VAT lines of
// key "R") of the cadastral reference in the year's journal at ConnEmpresa; NIFs
// beginning "Contado" never count. Outputs without a row keep what the caller passed.
void DameArrendatariosPrincipales(QString &nif1, QString &nif2, QString &nif3, const QString &referencia);

// The check of a NIF typed into a window, with its address number. nif: the NIF
// box's text (completed with its control letter when it is a number of fewer than
// 9 digits); nombre: the box's Tag, set to the name found in the directory;
// numeroDireccion: the address-number box's text, set to the number found. False
// when the user does not go on after "Nif erróneo", or when the address number
// does not fit its byte (0 to 255): then nothing else changes.
bool ValidaNif(QString &nif, QString &nombre, QString &numeroDireccion);

}
