#pragma once
// "Datos de Configuración": the server (engine and data folder or PostgreSQL
// server, with the database login), the data, print-modules and filing
// folders, the payment gateway and the filing options. Accepting saves the
// settings and runs start-up again. FrmLisServ lists the servers that can be
// found for the server field.

#include <QDialog>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Qvtool;

class FConfi2 : public QWidget {
    Q_OBJECT
public:
    explicit FConfi2(QWidget *parent = nullptr);

    void ValoresIniciales();
    bool ValidaCampo(int campo);
    bool PruebaConexion();
    // Saves and runs start-up again, then closes; false when a folder failed its check.
    bool Acepta();
    // Closes; typed changes ask first.
    void Cancela();
    // The fields differ from what was read or last saved.
    bool Cambiado() const;
    // The data-folder field received the focus: fills the empty folder fields.
    void ProponeCarpetas();
    void EligePasarela(int indice);
    void AbreListaServidores();

    // The server text of the fields: "SQLite:<folder>" or "PostgreSQL:<host...>".
    QString TextoServidor() const;
    void PonServidor(const QString &nomServidor);

    QComboBox *CmbMotor;
    QLineEdit *txtConfSer;
    QLineEdit *txtPuerto;      // PostgreSQL: empty is 5432
    QLineEdit *txtBaseDatos;   // PostgreSQL: empty is "kardo"
    QLineEdit *txtLogin;
    QLineEdit *txtClave;
    QLineEdit *txtrNom;
    QLineEdit *txtrImp;
    QComboBox *CmbPas;
    QLabel *LblAeat;
    QLineEdit *TxtAeat;
    QCheckBox *Chkpago;
    QCheckBox *ChkValida;
    QCheckBox *ChkCar;
    QCheckBox *ChkTime;
    QPushButton *Qvpru;
    Qvtool *Qvtool1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void motorCambiado();
    bool Graba();
    QStringList Estado() const;

    QStringList leido_;
};

class FrmLisServ : public QDialog {
    Q_OBJECT
public:
    explicit FrmLisServ(FConfi2 *config, QWidget *parent = nullptr);
    // The servers that can be found: the SQLite data folder, and the PostgreSQL
    // servers named in the settings.
    static QStringList Servidores();
    void Carga();
    void Selecciona();
    void Sale();

    QListWidget *List1;
    QPushButton *Cmdaceptar;
    QPushButton *Cmdsalir;
    QLabel *Lblmen;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    FConfi2 *config_;
};
