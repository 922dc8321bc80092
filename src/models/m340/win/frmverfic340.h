#pragma once
// "Visualización fichero modelo 340": a 340 file one line per row, the selected
// record decoded field by field into the panels of its type and book (VerFic340);
// the go-to-line search, the entry of the 303 electronic code into the declarant
// record and the filing run of the main window's current row. Reads files only;
// the code window is the one that rewrites the file.

#include "models/m340/verfic340.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class Qvtool;
class txtLetras;

class FrmverFic340 : public QWidget {
    Q_OBJECT
public:
    explicit FrmverFic340(QWidget *parent = nullptr);

    QString RutaFichero;   // set by the caller before showing the window

    // Enter in the path box: the file dialog when empty, the message when the file
    // does not exist, else the file is loaded.
    void AbreRuta();
    void Carga(const QString &ruta);
    // The selected line into the panels.
    void Decodifica();
    void BuscaLinea();
    void AnadeCodigo();
    void Internet();

    txtLetras *Truta;
    QListWidget *ListView1;
    QLineEdit *TxtNumLin, *TxtNumTot;
    QToolButton *CmdBus, *CmdAna;
    QLabel *LbltipLibro;
    Qvtool *Qvtool1;
    QGroupBox *PanelDe(VerFic340::Panel p) const { return paneles_.value(int(p)); }
    QLineEdit *Caja(const QString &control) const { return cajas_.value(control); }

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QGroupBox *construyePanel(VerFic340::Panel p, const QString &titulo);
    QHash<int, QGroupBox *> paneles_;
    QHash<QString, QLineEdit *> cajas_;
    bool primeraVez_ = true;
};
