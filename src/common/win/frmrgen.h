#pragma once
// "Especificación de Rangos": the run dialog of a generation of the models that
// name it (dialogoGeneracion "frmRGen"; what it shows for each is the descriptor's
// RangosGeneracion), and of the company range of a withholding-certificates run
// (Certificado). Tag is empty when the
// user accepted and "ESC" when the user left.

#include "common/win/dialogo_ejecucion.h"

#include <QDate>

class QGroupBox;
class QIntValidator;
class QLabel;
class QvBoton2;
class QvCheck;
class txtFec;
class txtLetras;

class frmRGen : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit frmRGen(QWidget *parent = nullptr);

    QString Modelo;
    bool DesdeEmp = false;
    bool Certificado = false;

    txtLetras *txtEmpIni, *txtEmpFin, *txtTrimestre;
    txtFec *txtFini, *txtFfin;
    QvCheck *Chkgas, *ChkIncluirArren;
    QGroupBox *Fra131;
    QLabel *LblConf, *LblNov, *lblMod, *Label3;
    QvBoton2 *CmdGen, *CmdSal, *CmdRelacion;

    struct Resultado : ValoresGeneracion {
        bool coeficienteGastos = false;
        bool arrendamientos = false;
    };
    Resultado Valores() const;

    void Acepta() override;

protected:
    void activa() override;

private:
    void cambiaPeriodo();
    bool compruebaInicio();
    void abreDocumento(const QString &fichero);
    QString documentoNovedades() const;
    bool mensual() const;
    int periodo() const;
    QIntValidator *validador_ = nullptr;
    QLabel *lblImportante_ = nullptr;
    bool avisos_ = true;
    bool recibido_ = true;   // the period box still holds the period handed over
};
