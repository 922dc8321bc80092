// Placeholders until the 347 listings and letters are installed.
#include "models/m347/win/ventanas347.h"

#include "data/interaccion.h"

namespace {
// The functions below end here and ignore their arguments. They have the same signatures as those
// of ventanas347_listados.cpp, so a program can link only one of the two files.
void pendiente(const QString &nombre) { ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: ") + nombre, 0); }
}

void abreRelacionNif347(QWidget *) { pendiente(QStringLiteral("frmlRelNif347")); }
void abreCartasExterno347(QWidget *) { pendiente(QStringLiteral("FrmCartasExterno")); }
void abreCartas347(QWidget *, long) { pendiente(QStringLiteral("FrmCartas")); }
void abreCompEfect347(QWidget *, long, const QString &) { pendiente(QStringLiteral("Frm347.ListadoCobrosEfectivo")); }
