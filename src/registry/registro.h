#pragma once
// The registry of the tax models: the one place the model tree, the main
// window's grid and actions, the generation driver and the listing and file
// driver learn which models exist and how each behaves. A model that is not
// registered simply is not there.
//
// A model module (src/models/mNNN/) registers its descriptor in modeloNNN.cpp:
//
//     KARDO_REGISTRO_MODELO
//     {
//         RegistroModelos::Registra(descriptor());
//     }
//
// and its window library (src/models/mNNN/win/), when it has one, registers its
// windows by name in one function of its own:
//
//     KARDO_REGISTRO_VENTANAS
//     {
//         AccionesPrincipal::Registra(QStringLiteral("Frm303"), ...);
//     }
//
// The build gives each module's libraries KARDO_MODELO (the folder's name) and
// writes RegistraTodos and RegistraVentanasTodos, which call those functions of
// every model folder; being called from there, the registrations survive the
// static link. Start-up and the test programs call both once.

#include "registry/modelo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace RegistroModelos {

// Adds the model, or replaces the one registered under its code.
void Registra(const ModeloFiscal &modelo);
void Quita(const QString &codigo);
// The model of that code (letter case ignored), nullptr when none is registered.
const ModeloFiscal *Busca(const QString &codigo);
// The model of that code, or for a code no module registers a descriptor of the
// defaults (no flag, no option, no page), as the windows and drivers read it.
const ModeloFiscal &Descriptor(const QString &codigo);
// The main table of the model: the registered model's, or "Mod" + code.
QString Tabla(const QString &codigo);
// Every model, in the order of the tree: by group, then by place in the group.
QList<const ModeloFiscal *> Todos();

// The model tree of an application: the groups that have models, in order.
struct Grupo {
    QString nombre;
    QStringList modelos;
};
QList<Grupo> Arbol(const QString &apli, bool desarrollo);
// The message with which this edition refuses the model; empty when it is offered.
QString Rechazo(const QString &codigo);

// The drivers' calls of a model's generator and file writer. A model that is not
// registered, or whose hook is not installed, says "Opción pendiente de
// instalar: " with the routine's name and answers false (0).
bool Genera(const QString &codigo, const PeticionGeneracion &peticion);
int ListaFichero(const QString &codigo, PeticionListado &peticion);

// Written by the build: every model module of src/models/, and their windows.
void RegistraTodos();
void RegistraVentanasTodos();

}

#define KARDO_UNE_(a, b) a##b
#define KARDO_UNE(a, b) KARDO_UNE_(a, b)
#ifdef KARDO_MODELO
#define KARDO_REGISTRO_MODELO                                                                                 \
    void KARDO_UNE(kardoRegistraModelo_, KARDO_MODELO)();                                                     \
    void KARDO_UNE(kardoRegistraModelo_, KARDO_MODELO)()
#define KARDO_REGISTRO_VENTANAS                                                                               \
    void KARDO_UNE(kardoRegistraVentanas_, KARDO_MODELO)();                                                   \
    void KARDO_UNE(kardoRegistraVentanas_, KARDO_MODELO)()
#endif
