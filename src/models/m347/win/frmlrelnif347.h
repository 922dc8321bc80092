#pragma once
// "Relación de importes declarados por N.I.F.": the ranges of the listing of the
// amounts declared per party across companies, printed or previewed.

#include <QWidget>

class Qvtool;
class Rangos347;

class frmlRelNif347 : public QWidget {
    Q_OBJECT
public:
    explicit frmlRelNif347(QWidget *parent = nullptr);

    Rangos347 *Rangos;
    Qvtool *Qvtool1;

    // Rebuilds the work tables and runs the report (preview or print).
    bool Imprimir(bool vistaPrevia);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
