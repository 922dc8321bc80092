#pragma once
// The 184 generation: for every company of a run its header row, the entity line,
// the activity lines (key D), one property line per cadastral reference (key C),
// the member lines (their percentages rescaled to 100, their withholdings from the
// books or the quarterly 130/131 returns) and the withholding lines K 02 and K 03,
// from the accounting program or the Kex bookkeeping program; the warnings of the
// whole run, lettered (A) to (N), in one report shown at the end with a note per letter.

#include "data/modsql.h"
#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>
#include <QStringList>

namespace Gen184 {

// The run over the driver's company query; opciones "CoeficienteGastos" the expense-coefficient
// box. False when the user cancelled at a replacement question.
bool GeneraModelo184(const PeticionGeneracion &peticion);
void GeneraDesdeContabilidad(const Recordset &empresa, long emp);
void GeneraDesdeKex(const Recordset &empresa, long emp, const QString &coeficiente);

// The run's letters: a letter is added once, followed by a comma.
void AnadeAviso(QString &lista, const QString &letra);
// A text in lines of at most 86 characters, cut at blanks, joined by CR LF.
QString AjustaTexto(const QString &texto);
void OrdenaAvisos(QStringList &avisos);
// The note of a letter at the end of the report (empty: none for the application).
QString NotaAviso(const QString &letra, const QString &apli);

// The warnings report, "C:\Qvintow\RELACION184.TXT", and a line of it.
QString FicheroAvisos();
void Escribe(const QString &linea);

// The header row again (its lines and the members' property parts deleted).
void IniciaModelo(long emp, const Recordset &empresa, const QString &apli);
int TipoEntidad(const QString &nif);
QString TextoTipoEntidad(int tipo);
// The main activity of the accounting company: true when it is a rental one.
bool ActividadPrincipal(long emp, QString &epigrafe, bool &hayAlquiler, bool &hayOtra);
// Sum of the members' 184 percentages of the year, rounded to 2; (L) when not 100.
double CompruebaPorcentajes(long emp);
// The members of the year with a 184 percentage, by member code.
ModSQL::Sentencia SqlComuneros(long emp);
// Withholdings of the member's quarterly returns: 130 boxes 06 + 10, 131 box 08.
double RetencionesTrimestrales(long emp, const QString &nif, int ndir, const QString &modelo);
// Whether the fiscal year's fixed-asset table holds a total of that kind ("I"
// amortisations, "S" distributed subsidies); centro: a Kex activity (-1 none).
bool HayAmortizaciones(long emp, const QString &clase, int centro = -1);
// Whether the company has stored returns of model "130" or "131" of the year.
bool ExisteModelo(long emp, const QString &modelo);
// The Kex activity's instalment flags of the year (both false without its row).
void ObligacionesActividad(long emp, int centro, bool &f130, bool &f131);

}
