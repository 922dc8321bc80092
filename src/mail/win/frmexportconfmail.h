#pragma once
// The options of the PDF export and the mail sending ("Configuración"): read
// receipt, attachment protection, the year and NIF in the file names, the HTML
// template and the parties without an address, in section ExportaDocumento of
// the family's kardo.ini.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class Qvtool;
class txtLetras;

class FrmExportConfMail : public QDialog {
    Q_OBJECT
public:
    explicit FrmExportConfMail(QWidget *parent = nullptr);
    bool Outlook = false;
    void Carga();
    // The accept action: checks and writes the six keys.
    void GrabaConfiguracion();

    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkGenNoMail = nullptr;
    QGroupBox *FraConf = nullptr;
    QCheckBox *chkAcuse = nullptr;
    QLabel *LblPass = nullptr;
    QCheckBox *chkPass = nullptr;
    txtLetras *TxtPass = nullptr;
    QCheckBox *ChkPass2 = nullptr;
    QCheckBox *chkIncCif = nullptr;
    txtLetras *txtRutaPlantilla = nullptr;
    Qvtool *Qvtool1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
