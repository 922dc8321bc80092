#pragma once
// What the status listings share once their statement is built: the rows are read
// with the statement's bound values, a listing without rows says "No existen datos
// para el listado", and the report parameter lists are filled.

#include "bridge/sentencia.h"
#include "data/recordset.h"
#include "data/valor.h"

#include <QList>
#include <QPair>
#include <QString>

namespace SalidaListado {

inline const QString kSinDatos = QStringLiteral("No existen datos para el listado");

// Opens the statement's rows on the connection; false after the message when there is none.
bool Abre(const Sentencia &s, const QString &conn, Recordset &rs);

// Empties the named values and the typed parameters of the report and sets the named
// values in order (positions 1, 2 ...).
void PonFormulas(const QList<QPair<QString, Valor>> &formulas);

// "Empresa no válida: " and the text, for a range box that holds anything but a number.
QString EmpresaNoValida(const QString &texto);
// The company range of two boxes (blank: 1 and 9999); empty when sound, else the message.
QString LeeRango(const QString &inicial, const QString &final_, long &desde, long &hasta);
// Appends a part of a listing, joined to the ones before with UNION ALL.
void AnadeParte(Sentencia &s, const Sentencia &parte, bool &hay);

}
