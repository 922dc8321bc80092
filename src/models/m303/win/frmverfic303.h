#pragma once
// "Visualización Fichero Modelo 303": lists the 303 files of a folder for the
// fiscal year, a period and the current application, and shows the chosen file
// box by box in the design it follows (the agency's frame of its year and period,
// or the older fixed-position layout; VerFic303). Reads files only.

#include "models/m303/verfic303.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class Qvtool;
class txtLetras;

class frmVerFic303 : public QWidget {
    Q_OBJECT
public:
    explicit frmVerFic303(QWidget *parent = nullptr);

    // The files of the folder for the chosen period (the toolbar's search, Enter in the folder box).
    void ListaFicheros();
    // Every box and the heading empty.
    void LimpiaDatos();
    // Reads the selected file's record and shows it (double click or Enter in the list).
    void AbreSeleccionado();
    // The folder chooser: its choice (empty when cancelled) into the folder box.
    void EligeCarpeta();
    // The record read last.
    const QString &Registro() const { return registro_; }
    // The box that shows a field of the layout, by its control name.
    QLineEdit *Caja(const QString &control) const { return cajas_.value(control); }

    Qvtool *Qvtool1;
    QComboBox *cmbPer;
    txtLetras *Truta;
    QListWidget *ListView1;
    QScrollArea *PicDatosTipo1;
    QLabel *LblTipoRegistro;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *construyePanel(VerFic303::Formato f);
    void muestraRegistro(const QString &nombre);
    QHash<QString, QLineEdit *> cajas_;
    QString registro_;
    VerFic303::Formato formato_ = VerFic303::Formato::Antiguo;
};
