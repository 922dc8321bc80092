#pragma once
// The direct-filing window: one written AEAT file of one company filed through
// the family's filing program (its filing code stored, the receipt kept in the
// company's documents folder), or, for the informative statements and the 390,
// through the page that posts it to the agency's basic filing form. The result
// window opens it modally with Modelo, Fichero, Empresa, Periodo and CifEmpresa.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmEnvioModelo : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnvioModelo(QWidget *parent = nullptr);

    QString Modelo;
    QString Fichero;
    long Empresa = 0;
    QString Periodo;
    QString CifEmpresa;
    QString FicheroRespuesta;

    QLineEdit *TxtNif, *Tnom, *txtNRC, *Tval;
    QComboBox *CmbIdioma;
    QLabel *lblIdioma;
    QPushButton *CmdEnvio, *CmdCancelar;

    // The send of the "Enviar" button; true when a filing code was stored.
    bool Envia();

    // The by-name call: the public values, then the window shown modally.
    static void Muestra(const QVariantMap &propiedades);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
