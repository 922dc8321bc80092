#pragma once
// "Copia Electrónica de modelos en la página de la Aeat": the companies whose
// return of a model (and period) was written to an AEAT file, with their filing
// codes; each ticked company's filed copy is opened at the agency by NIF and code.
// Opened modeless with Modelo, Per, Emp and Mensu303.

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmConAeat : public QWidget {
    Q_OBJECT
public:
    explicit FrmConAeat(QWidget *parent = nullptr);

    QString Modelo;
    int Per = 0;
    long Emp = 0;
    QString Mensu303;

    QLabel *Lblmodelo, *LblnomPer;
    QComboBox *CmbTip300;
    QLineEdit *txtTrimestre;
    QTreeWidget *ListView1;
    QPushButton *CmdMarca, *CmdDesmar, *Cmdcerrar, *CmdSig;

    // The opening steps with the public values set.
    void Carga();
    void PreparaPeriodo();
    void CargaLista();
    bool HayMarcadas() const;
    void MarcaTodos(bool marca);
    void ConsultaMarcados();

    static void Muestra(const QVariantMap &propiedades);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int periodo() const;
    bool cargando_ = false;
};
