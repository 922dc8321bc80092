#pragma once
// The frame "Rangos Listado" of the 347 listings over ranges: initial and final
// company and party NIF, with their Enter checks (the NIF completed with its
// control letter or picked from the declared parties, the company checked for
// access or picked) and the NIF boxes' search buttons.

#include "models/m347/clsrel347.h"

#include <QGroupBox>

class txtLetras2;

class Rangos347 : public QGroupBox {
    Q_OBJECT
public:
    explicit Rangos347(const QString &ayudaEmpresa, const QString &ayudaNif, QWidget *parent = nullptr);

    txtLetras2 *txtEmpIni, *txtEmpFin, *TxtNifI, *TxtNifF;

    // The boxes' initial values: 1, 9999, "000000000", "ZZZZZZZZZ".
    void Inicia();
    // The check of one box (0 initial NIF, 1 final NIF, 2 initial company, 3 final
    // company) or of all; a refused company puts the focus back in its box.
    bool ValidaRangos(int caja, bool todas = false);
    // The pick list of declared parties for a NIF box; the chosen NIF or empty.
    QString ElegirNif(txtLetras2 *caja);
    Rel347::Rangos Rangos() const;

private:
    txtLetras2 *caja(int i) const;
};
