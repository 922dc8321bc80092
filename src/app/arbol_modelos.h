#pragma once
// The models the main window offers: the tree per application, which models
// this edition refuses, and the per-model layout of the return grid.

#include <QList>
#include <QString>
#include <QStringList>

namespace ArbolModelos {

struct Grupo {
    QString nombre;          // "Irpf", "Iva", "Otros", "Anuales"
    QStringList modelos;
};

// The tree for an application and the development-mode switch.
QList<Grupo> Grupos(const QString &apli, bool desarrollo);

// 390, 347, 193, 190, 180, 184.
bool EsAnual(const QString &modelo);

// The refusal message of a model in this edition, or the empty text when it is
// offered (the 2020 edition and development mode offer every model).
QString Rechazo(const QString &modelo);

// Caption of toolbar button 8 for the selected model.
QString TextoBoton8(const QString &modelo);

// Grid columns 0..15 shown for the model.
QList<bool> ColumnasVisibles(const QString &modelo);
// Field bound to the period column (5): "MiPer" or "Per".
QString CampoPeriodo(const QString &modelo);

// Menus and toolbar buttons by model.
struct Menus {
    bool listados = false;
    bool papelYNrc = false;       // "Relación Modelos Presentados en &Papel" and the NRC list
    bool declarados347 = false;   // "Relacion Declarados 347" and "Cartas Declarados 347"
    bool resumen202 = false;
    bool resumen = false;
    bool certificados = false;
    bool imprimir = false;        // toolbar button 5
    bool consulta = false;        // toolbar button 8
};
Menus MenusDe(const QString &modelo);

// Grid captions of columns 0..15.
QStringList Cabeceras();
// Fields bound to columns 0..15 (column 5 takes CampoPeriodo).
QStringList Campos();
// The state shown for a "list" value.
QString TextoEstado(const QString &list);

}
