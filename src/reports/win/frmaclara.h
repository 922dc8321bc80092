#pragma once
// "Consideraciones de la actualización": the notice on the rates of the
// corporate-tax instalments (model 202) by the previous year's turnover, with
// links to three documents of the program folder and the choice not to be
// reminded again (key Mod20212 of kardo.ini).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class FrmAclara : public QDialog {
    Q_OBJECT
public:
    explicit FrmAclara(QWidget *parent = nullptr);

    QCheckBox *ChkRecordar;
    QPushButton *CmdSalir;
    QLabel *LblDecreto, *LblInstrucciones, *LblAyuda;

    // Opens the document of the program folder; false (after the message) when missing.
    static bool AbreDocumento(const QString &fichero);
    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
