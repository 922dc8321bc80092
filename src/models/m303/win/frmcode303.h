#pragma once
// "Código electrónico autoliquidación de Iva": the 16-character electronic code
// of the filed 303 return, written into the declarant record of a 340 file
// (CodE303). The 340 file run shows it modally with the file, the company's name
// and the period; it returns nothing.

#include <QWidget>

class QLabel;
class Qvtool;
class txtLetras;

class FrmCodE303 : public QWidget {
    Q_OBJECT
public:
    explicit FrmCodE303(QWidget *parent = nullptr);

    QString Fichero;   // full path of the 340 file
    QString Memp;      // company name shown
    QString Mper;      // period shown ("1T", "01")

    // Accept or Enter in the code box: checks the code and rewrites the file.
    void Acepta();

    Qvtool *Qvtool1;
    QLabel *LblEmp;
    QLabel *LblPer;
    txtLetras *txtCElec;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
