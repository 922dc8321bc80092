#pragma once
// The SQL pick list as core code sees it: the settings an opener hands to the
// window, the launcher that shows it (installed by the window library), and the
// statement and column rules of the window that need no screen.

#include "data/modsql.h"
#include "data/recordset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// What an opener sets on the pick window before showing it. The target controls
// are any objects with a "text" property; the window writes the chosen code
// into "text" and the description into the dynamic property "Tag".
struct PeticionElegir {
    QString sSql;
    ModSQL::Parametros sParametros;   // bound values of the query's "?"
    QString CString;
    int Colret = 0;
    bool Crear = false;
    QPointer<QObject> cControl;
    int Orden = 0;
    QString Texto;
    QString mAlinea;
    QString SigCrear = QStringLiteral("0");
    QString Cabecera;
    QString Anchos;
    QPointer<QObject> cControl2;
    QPointer<QObject> cControl3;
    int EsTipo = 0;
    QPointer<QObject> cCont2;
    QString Campo2;
    bool ElegirNif = false;
};

// What the window leaves besides the target control.
struct ResultadoElegir {
    bool Botoncrear = false;
    QString mVariable;
};

namespace Elegir {

using Ventana = std::function<ResultadoElegir(const PeticionElegir &)>;
// The window library installs the window; without one nothing is shown and the
// target control is left empty (no choice).
void Instala(Ventana v);
ResultadoElegir Muestra(const PeticionElegir &p);

// Text and tag of a target control.
QString TextoControl(const QObject *c);
void PonTextoControl(QObject *c, const QString &t);
QString TagControl(const QObject *c);
void PonTagControl(QObject *c, const QString &t);

// The query without a trailing ";" (after trimming).
QString SinPuntoYComa(const QString &sql);
// The query up to its first ORDER BY (letter case ignored), or all of it.
QString SinOrden(const QString &sql);

// Base table and base column of each result column of a SELECT: empty for an
// expression. Read from the select list and the FROM clause of the statement.
struct ColumnaBase {
    QString tabla;
    QString columna;
};
QList<ColumnaBase> ColumnasBase(const QString &sql);

// Alignment codes per column ("I" left, "D" right, "C" centre, other general):
// only the pieces followed by a comma count.
QStringList Alineaciones(const QString &mAlinea);
// Column widths: of n pieces cut at the commas, the first n - 1.
QList<double> Anchos(const QString &anchos);

// The proposed code of "create new" while rows are listed: the next code of
// the base column of column colret (with the operator prefix rule), or 999,
// or SigCrear when it is a number other than 0. desdeBase tells whether it came
// from the database.
struct Propuesta {
    QString codigo;
    bool desdeBase = false;
    bool habilitaCrear = false;
};
Propuesta ProponeCodigo(const PeticionElegir &p, const Recordset &rs, int filaActual);
// Whether SigCrear is a number other than 0.
bool SigCrearValido(const QString &sigCrear);

}
