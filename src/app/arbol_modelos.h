#pragma once
// The main window's view of the models: the tree and the refusals come from the
// registry of the model modules (registry/registro.h); the layout of the return
// grid (captions, bound fields, state texts) is the main window's own.

#include "registry/registro.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ArbolModelos {

using Grupo = RegistroModelos::Grupo;

// The tree for an application and the development-mode switch.
inline QList<Grupo> Grupos(const QString &apli, bool desarrollo) { return RegistroModelos::Arbol(apli, desarrollo); }

// Filed once a year (390, 347, 193, 190, 180, 184).
inline bool EsAnual(const QString &modelo)
{
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    return m && m->anual();
}

// The refusal message of a model in this edition, or the empty text when it is offered.
inline QString Rechazo(const QString &modelo) { return RegistroModelos::Rechazo(modelo); }

// Grid captions of columns 0..15.
QStringList Cabeceras();
// Fields bound to columns 0..15 (column 5 takes the model's period field).
QStringList Campos();
// The state shown for a "list" value.
QString TextoEstado(const QString &list);

}
