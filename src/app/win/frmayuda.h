#pragma once
// "Ayuda de Nómina": a help document shown inside the multi-document window,
// opened at its "#anchor" when the path carries one. PDF pages are turned into
// pictures with the system's pdftoppm ("#page=N" opens page N); HTML and text
// documents show as they are. Links lead to other documents or places of one,
// and "&Documento Anterior" goes back through the documents shown.

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

class FrmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit FrmAyuda(QWidget *parent = nullptr);
    // Path of the document, optionally followed by "#" and an anchor.
    QString NomPdf;
    // Loads NomPdf; reports a failure and keeps the window open.
    void Carga();
    // Back to the document (and place) shown before; nothing when there is none.
    void DocumentoAnterior();

    // What is shown now: the document's path and its anchor.
    QString Documento() const { return historia_.isEmpty() ? QString() : historia_.last().ruta; }
    QString Ancla() const { return historia_.isEmpty() ? QString() : historia_.last().ancla; }

    QLabel *Label1;
    QTextBrowser *WebBrowser1;
    QPushButton *Cmdant;
    QPushButton *CmdSal;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    struct Lugar {
        QString ruta;
        QString ancla;
    };
    // Shows the document at the anchor; false (after its message) when it cannot.
    bool muestra(const Lugar &l);
    void enlace(const QUrl &url);
    void vaAlAncla(const QString &ancla);

    bool cargado_ = false;
    QList<Lugar> historia_;
    QString mostrado_;   // the document now in the browser
};
