#pragma once
// The income keys of a 184 line as data: the pick-list texts and the caption texts
// (two tables), the subkeys, regimes and activity types; which boxes of the line
// frame a key, subkey and regime open; and the attributable amount of a line.

#include <QSet>
#include <QString>
#include <QStringList>

namespace Claves184 {

// One filling of the pick list: its entries and its tag (code length and box letter).
struct Lista {
    QStringList entradas;
    QString tag;
};

// Codigo: "" the keys, a key letter its subkeys, "REG" the regimes (the third only
// when subClave is not "02"), "ACT" the activity types.
Lista CargaListaClaves(const QString &codigo, const QString &subClave = QString());
// Whether a typed code is in the list: an entry's first n characters, trimmed, equal it.
bool EnLista(const Lista &lista, const QString &valor);

// The captions of the current line's key and subkey.
QString DescripcionClave(const QString &clave);
QString DescripcionSubClave(const QString &clave, const QString &subClave);

// The line frame's boxes that a code opens, the help texts it sets and the box that
// takes the focus.
struct Apertura {
    QSet<QString> abiertos;
    QList<QPair<QString, QString>> ayudas;
    QString foco;                  // empty: the focus stays
    bool vaciaSubClave = false;    // B, E and H have no subkey
    bool ceroImportes = false;     // D under regime 3: income, expenses and percentage 0
    double limitePorcentaje = -1;  // -1 unchanged, 0 none, else the upper limit
    int enterosPorcentaje = 0;
    bool fechaObligatoria = false; // E: the acquisition date may not be empty
};
// Codigo: the key letter, or "REG"/"ACT" (they share key D's rule).
Apertura HabilitaCampos(const QString &codigo, const QString &subClave, const QString &regimen, bool foco);

// The attributable amount; the amount held when the key's is typed.
double CalculaAtribuible(const QString &clave, const QString &subClave, const QString &regimen, double ingresos,
                         double gastos, double porcentaje, double atribuible);

// Grid captions of columns 6 to 9 for a key.
QStringList TitulosColumnas(const QString &clave);

// Whether the line's yield breakdown image is due.
bool ConDesgloseRendimiento(const QString &clave, const QString &subClave, const QString &regimen);

}
