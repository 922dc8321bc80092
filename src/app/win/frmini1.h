#pragma once
// The program's one multi-document window: every other window opens inside it
// and closing it ends the run. A toolbar of shortcuts to the main window's menu
// items and a status bar of seven panels that start-up fills.

#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QToolBar;
class AtajosPrincipal;

class Frmini1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmini1(QWidget *parent = nullptr);
    ~Frmini1() override;

    static Frmini1 *Instancia();
    // Shown at its usual size, or maximised on a screen smaller than it.
    void Muestra();

    QMdiArea *Area() const { return area_; }
    QToolBar *Toolbar1() const { return toolbar_; }
    // Button 1..13 (separators give nullptr).
    QAction *Boton(int indice) const { return botones_.value(indice); }
    // Panels 1..7.
    QLabel *Panel(int indice) const { return paneles_.value(indice); }
    void PonPanel(int indice, const QString &texto);

    void Toolbar1_ButtonClick(int indice);
    void HabilitaBotones();
    void RepetirActualizaciones();
    // The help button: the help document in the help window.
    void Ayuda();
    static QString DocumentoAyuda();
    // The close question; false when the user kept the program open.
    bool MDIForm_QueryUnload();
    // The window's size (and whether it is maximised) kept for the next start.
    void GrabaTamano();

    // The main window shown in the frame (nullptr before start-up shows it).
    AtajosPrincipal *Principal() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void actualizaHora();
    void altoPanelServidor();
    QMdiArea *area_;
    QToolBar *toolbar_;
    QList<QAction *> botones_;
    QList<QLabel *> paneles_;
    bool cerrando_ = false;
};
