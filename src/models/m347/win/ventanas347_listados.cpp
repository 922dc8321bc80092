// The 347 listings and letters opened by the editor and the main window.
#include "models/m347/listados347.h"
#include "models/m347/win/frmcartas.h"
#include "models/m347/win/frmlrelnif347.h"
#include "models/m347/win/ventanas347.h"
#include "ui/win/ventanas.h"

void abreRelacionNif347(QWidget *) { Ventanas::Abre(new frmlRelNif347, false); }

void abreCartasExterno347(QWidget *) { Ventanas::Abre(new FrmCartasExterno, false); }

void abreCartas347(QWidget *, long emp) { Ventanas::Abre(new FrmCartas(emp), false); }

void abreCompEfect347(QWidget *, long emp, const QString &nombreEmpresa) { Listados347::ListadoCobrosEfectivo(emp, nombreEmpresa); }
