#pragma once
// The export and send window of the 347 letters: the export folder, the output
// mode and, in mail mode, the subject and text of the message; its accept
// button stores them and runs the export of the chosen mode. Opened modally by
// the letters windows ("frmExportPDF" by name), which read its Tag: "ESC" when
// the user closed it without completing.
#include "mail/envio_cartas.h"

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QvMensa;
class Qvtool;
class txtLetras;

class frmExportPDF : public QDialog {
    Q_OBJECT
public:
    explicit frmExportPDF(QWidget *parent = nullptr);

    QString Modelo;
    QString NomInf;
    QString NomSp;
    QString TextoLibre;
    QString Cabe347 = QStringLiteral("N");
    qint32 Empresa = 0;
    bool EnvioMail = false;
    CartasPdf *Cartas = nullptr;
    QString Tag;

    // The load step: reads the properties and the settings.
    void Carga();
    bool CompruebaCarpeta(bool Avisar);
    bool UsaOutlook() const { return usaOutlook_; }
    ExportacionCartas &Exportacion() { return x_; }

    // The accept and close buttons, the settings and log buttons.
    void Acepta();
    void Cierra();
    void AbreConfiguracion();
    void AbreRegistro();

    // Opens it modally with the properties by name; answers {"Tag"}.
    static QVariantMap Muestra(const QVariantMap &p);
    // Registers "frmExportPDF" with the main window's actions.
    static void Instala();
    // The letters' procedures and PDFs the letters windows use when they give none.
    static void EstableceCartas(CartasPdf *cartas);

    QComboBox *cmbTipSal = nullptr;
    txtLetras *txtRutafic = nullptr;
    QGroupBox *FraCorreo = nullptr;
    txtLetras *TxtAsunMail = nullptr;
    QPlainTextEdit *TxtConteMail = nullptr;
    QvMensa *Lblmensa = nullptr;
    Qvtool *Qvtool1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void eligeModo();
    void copiaAExportacion();
    ExportacionCartas x_;
    bool usaOutlook_ = false;
    bool cerrando_ = false;
};
