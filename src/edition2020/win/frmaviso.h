#pragma once
// The notice of the 2020 edition: the simplified-regime 131 and 303 of the fourth
// quarter still lack the reductions of the decree-law of December 2020; a link
// to the decree in the official gazette. Nothing in the program opens it.
// The gazette's host is the setting "WebBoe" of kardo.ini, section Confi.

#include <QDialog>

class QLabel;
class QvBoton;

class FrmAviso : public QDialog {
    Q_OBJECT
public:
    explicit FrmAviso(QWidget *parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Image1;
    QvBoton *cmdAceptar;

    // The decree's address: "https://" + the gazette's host + its path.
    static QString DireccionDecreto();
    void AbreDecreto();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
};
