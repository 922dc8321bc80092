#pragma once
// "Edición de ficheros.": shows a text file (windows-1252) in a fixed-width font,
// tells the caret's row and column, goes to a column or a row, and prints the
// text. The text can be changed on screen; the file is never written back.

#include <QWidget>
#include <functional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QToolBar;
class QToolButton;

class frmVerFic : public QWidget {
    Q_OBJECT
public:
    explicit frmVerFic(QWidget *parent = nullptr);

    QString Nombre;

    void Carga();
    // Enter in the path box.
    void CargaRuta();
    void Examinar();
    void IrAColumna();
    void IrAFila();
    // Prints on the given printer, or on the default one.
    void Imprime(QPrinter *destino = nullptr);
    // The text as in the file: rows joined by CR LF (or by the line end the file had).
    QString TextoFichero() const;
    // Offset of the caret (selection start) in that text.
    int Offset() const;

    QLineEdit *Truta;
    QToolButton *lupa;
    QPlainTextEdit *Texto;
    QLineEdit *Tcol;
    QLineEdit *TFila;
    QToolBar *Qvtool1;
    QAction *accImprimir, *accColumna, *accFila, *accSalir;

    // The file dialog; replaceable (tests).
    std::function<QString(const QString &carpeta)> eligeFichero;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cargaFichero(const QString &ruta);
    void muestraPosicion();
    void ponCaret(int offset, bool seleccionaUno);
    bool cargada_ = false;
    QString finLinea_ = QStringLiteral("\r\n");
};
