#pragma once
// "Visor de Listados": the one preview window of the reports, with its own
// toolbar: pages, print, printer choice, search, zoom and export.

#include "reporting/informe.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QToolBar;

class FrmLisCrN : public QWidget {
    Q_OBJECT
public:
    // The one viewer window, created when missing; a new preview replaces the report shown.
    static FrmLisCrN *Ventana();
    explicit FrmLisCrN(QWidget *padre = nullptr);

    std::shared_ptr<Informe> Crp;
    // Puts Crp into the viewer and prepares the window (the caller then shows it).
    void Imprime();
    // Shows the window raised and active. Opened from a modal dialog (a listing's run
    // dialog) it is modal itself and kept over that dialog, so that it can be used
    // while the dialog waits; opened otherwise it is an ordinary window.
    void Muestra();

    int NumPaginas() const { return paginas_; }
    int PaginaActual() const;
    QPrinter *Impresora() { return &printer_; }

    // The save dialog (filter in Qt form, initial folder); tests answer it.
    using DialogoGuardar = std::function<QString(QWidget *padre, const QString &filtro, const QString &carpeta)>;
    static void EstableceDialogoGuardar(DialogoGuardar f);

    QPrintPreviewWidget *Crviewer11 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QLabel *Lblpag = nullptr;
    QLineEdit *Txtbus = nullptr;
    QComboBox *Cmbpor = nullptr;
    QAction *BtnPrimera = nullptr, *BtnAnterior = nullptr, *BtnSiguiente = nullptr, *BtnUltima = nullptr;
    QAction *BtnImprimir = nullptr, *BtnImpresora = nullptr, *BtnBuscar = nullptr;
    QAction *BtnPdf = nullptr, *BtnWord = nullptr, *BtnExportar = nullptr, *BtnSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void pinta(QPrinter *printer);
    void actualizaPagina();
    void irA(int pagina);
    void muestraPagina(int pagina);
    void zoom(const QString &texto);
    void imprimir();
    void cambiaImpresora();
    void buscar();
    void exporta(const QString &filtro, const QString &formato);
    QString pideArchivo(const QString &filtro);

    QPrinter printer_;
    int paginas_ = 0;
    int pagina_ = 1;
    QString ultimaBusqueda_;
};
