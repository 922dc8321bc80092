#pragma once
// What the 349 editor does with the stored lines, without its window: the ten
// operation keys, the state of a period, the lines of the grid and the keys
// that have lines, the checks of a line box by box and whole (with their
// messages), the duplicate test, the save of a line, the deletion of a line and
// the change-of-periodicity mark. The window copies its boxes into a Panel349
// and its state into an Edicion349, and puts the focus where a check says.

#include "bridge/sentencia.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

// The detail panel's boxes.
struct Panel349 {
    QString pais, nif, nombre;
    double base = 0;           // TbasN: the base; in a rectification, the base declared before
    double baseRectificada = 0;   // TbasAnt
    QString ejercicio, periodo;   // TejerR, TperR
    QString paisSujeto, nifSujeto, nombreSujeto;
};

// The window's state a line's checks and save read.
struct Edicion349 {
    long emp = 0;
    int per = 0;               // the period shown
    QString mensu;             // its kind
    QString clave;             // the current key
    bool rectificacion = false;
    bool anadir = false;
    int lineaActual = 0;       // b349_lin of the grid's current row (modifying)
    QString cif, ndir, camper;
    bool sustituto = false;    // the substitute's boxes are shown (key C)
};

namespace Lineas349 {

// The operation keys in the order of the key list: letter and description.
const QList<QPair<QString, QString>> &Claves();
// The item (0-based) of a key letter; -1 when it is not one of the ten.
int IndiceClave(const QString &clave);

// The state of a period as the first stored line of its number tells it: of the
// kind wanted when it has lines, else of any kind.
struct EstadoPeriodo {
    bool existe = false;
    QString list, mensu, camper;
};
EstadoPeriodo DatosPeriodo(long emp, int per, const QString &mensu);

// The grid's lines of the period and kind, of the key, ordinary or rectification,
// without the line of a period without operations; by operator NIF.
Sentencia ConsultaLineas(long emp, int per, const QString &mensu, const QString &clave, bool rectificacion);
// The keys that have lines of the view in the period and kind.
QSet<QString> ClavesConLineas(long emp, int per, const QString &mensu, bool rectificacion);

// Whether a country is an intra-community one for operations of that year: up to
// 2020 Great Britain is and Northern Ireland (XI) is not; from 2021 XI is, for
// goods, and GB is not. anyo 0: either year (the rectified year still untyped).
bool PaisIntracomunitario(const QString &codigo, int anyo);

// The checks of a line: one box (its number, 1 to 11) or all of them. A refused
// check shows its message; foco receives the box to put the focus on. eligePais
// opens the pick list of intra-community countries (the code, empty when closed).
bool CompruebaLinea(Panel349 &panel, const Edicion349 &e, int caja, bool todas, QString &foco,
                    const std::function<QString()> &eligePais);
// No other line of the key holds that operator (and, in a rectification, year and period).
bool NoExisteLinea(const Edicion349 &e, const Panel349 &panel);

// Saves the panel as a line (adding one deletes the period's line "without operations").
void GrabaLinea(const Edicion349 &e, const Panel349 &panel);
// Deletes one line.
void BorraLinea(long emp, int per, const QString &mensu, const QString &clave, int linea);
// The change-of-periodicity mark on every line of the period and kind.
void CambiaPeriodicidad(long emp, int per, const QString &mensu, const QString &valor);

}
