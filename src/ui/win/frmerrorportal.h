#pragma once
// "Version Obsoleta": the family's launcher is too old to go on.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

class FrmErrorPortal : public QDialog {
    Q_OBJECT
public:
    explicit FrmErrorPortal(QWidget *padre = nullptr);

    QString RutaAplicacion;   // folder of the launcher

    // The launcher's download address (a setting).
    static void EstableceDireccionDescarga(const QString &url);
    static QString DireccionDescarga();
    // Makes the update runner show this window for an obsolete launcher.
    static void Instala();

    QComboBox *CmbMetodo = nullptr;
    QLabel *LblAyuda = nullptr;
    QPushButton *CmdAceptar = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cambiaMetodo(int indice);
    void aceptar();
};
