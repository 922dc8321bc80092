#pragma once
// "Listado de Consulta de Selección.": a rich text that can be printed.

#include <QWidget>

class QTextEdit;
class QvBoton;

class FrmLista : public QWidget {
    Q_OBJECT
public:
    explicit FrmLista(QWidget *parent = nullptr);

    QTextEdit *Texto;
    QvBoton *Cmdimp, *Cmdsalir;

    void Imprime();
};
