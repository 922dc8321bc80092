#pragma once
// The 347 listings and letters that the editor and the main window open. Each
// opens its window (or runs its listing) and returns; the windows keep their own
// state.

#include <QString>

class QWidget;

// "Relacion Declarados 347": the declared amounts per NIF across companies (frmlRelNif347).
void abreRelacionNif347(QWidget *padre);
// "Cartas Declarados 347": the letters for a range of companies (FrmCartasExterno).
void abreCartasExterno347(QWidget *padre);
// "Cartas": the letters to the declared parties of one company, modeless (FrmCartas).
void abreCartas347(QWidget *padre, long emp);
// "Comprob. Cobros Efectivo": the cash collections of the company pending declaration;
// nombreEmpresa as the editor shows it (with its leading blank).
void abreCompEfect347(QWidget *padre, long emp, const QString &nombreEmpresa);
