#pragma once
// "Ayuda de Nómina": a help document shown inside the multi-document window.
// PDF pages are turned into pictures with the system's pdftoppm; other
// documents show as text or HTML.

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

class FrmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit FrmAyuda(QWidget *parent = nullptr);
    // Path of the document, optionally followed by "#" and an anchor.
    QString NomPdf;
    // Loads NomPdf; reports a failure and keeps the window open.
    void Carga();

    QLabel *Label1;
    QTextBrowser *WebBrowser1;
    QPushButton *Cmdant;
    QPushButton *CmdSal;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool cargado_ = false;
    QString temporal_;
};
