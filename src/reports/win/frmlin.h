#pragma once
// "Selección de Empresas": the companies with a generated return of the model,
// marked or unmarked with Enter or a double click, for the listing or AEAT-file
// run that opened it (modal). HayDatos, read after it closes: any company marked.

#include <QDialog>
#include <QString>

class QTableWidget;
class QLabel;
class Qvtool;

class Frmlin : public QDialog {
    Q_OBJECT
public:
    explicit Frmlin(QWidget *parent = nullptr);

    QString Modelo;
    bool HayDatos = false;

    QLabel *LblModelo;
    QTableWidget *Grid;
    Qvtool *Qvtool1;

    // Activation: this computer's rows rebuilt and shown.
    void Activa();
    // The mark of the current row turned over.
    void MarcaActual();
    void done(int r) override;

    static bool Muestra(const QVariantMap &propiedades);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void rellena(long posicion);
};
