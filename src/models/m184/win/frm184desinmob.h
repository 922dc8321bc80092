#pragma once
// "Desglose rendimientos capital inmobiliario": the breakdown of a 184 real-estate
// line (key C). The opener sets the public variables, points `Cl184` at the
// breakdown record (DesgloseInmueble) it edits, shows the window modally and reads
// `Cancelar`: False when the user accepted, so the record holds the figures.

#include "models/m184/desglose184.h"

#include <QDialog>
#include <QString>

class frm184DesInmob : public QDialog {
    Q_OBJECT
public:
    explicit frm184DesInmob(QWidget *parent = nullptr);
    ~frm184DesInmob() override;

    // Set by the opener before the window is shown.
    QString CifE;
    QString Tipo;
    long CodEmp = 0;
    bool Bloqueado = false;
    bool Activar = false;
    DesgloseInmueble *Cl184 = nullptr;

    // Result.
    bool Cancelar = true;

    void MuestraDatos();
    void RecuperaDatos();
    void Recalcula();
    void Salir(bool cancelar);
};
