#pragma once
// "Ejecutando": a modal wait window that runs one command line itself and
// waits for its end, blinking a notice while it runs.

#include <QDialog>
#include <QTimer>

class QLabel;
class QvBoton2;

class Frmjava : public QDialog {
    Q_OBJECT
public:
    explicit Frmjava(QWidget *parent = nullptr);

    QString Orden;
    QString Modelo;
    bool Correcto = false;

    QLabel *Label1, *Label2, *Label3, *Image2;
    QvBoton2 *CmdSalir;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ejecuta();
    void parpadea();

    QTimer timer1_;
    bool ejecutado_ = false;
};
