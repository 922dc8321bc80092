#pragma once
// What the breakdown windows of a 184 activity line have in common: the bold
// heading, the foot (lock picture and caption, Aceptar, Cancelar and the close
// cross) and the keys. Esc cancels and Page Down accepts, on release, from
// whichever box has the focus; Enter never presses a button by itself.

#include <QDialog>
#include <QString>

class ListaImagenes;
class QLabel;
class QVBoxLayout;
class QvBoton;

class frm184DesBase : public QDialog {
    Q_OBJECT
public:
    ~frm184DesBase() override;

    bool Bloqueado = false;
    bool Activar = false;

    QLabel *Label3 = nullptr;
    QvBoton *CmdGra = nullptr, *CmdSal = nullptr;
    QLabel *ImgSal = nullptr, *ImgBloqueo = nullptr, *LblBloqueo = nullptr;

    // Cancelar false accepts what the window shows; both hide the window.
    virtual void Salir(bool cancelar) = 0;

protected:
    explicit frm184DesBase(QWidget *parent);

    // The heading, bold, at the top of the window.
    void creaTitulo(QVBoxLayout *v, const QString &texto = QString());
    // The foot, with Aceptar and Cancelar wired to Salir.
    void creaPie(QVBoxLayout *v);
    // Fills the window the first time it is shown, after the lock is applied.
    virtual void carga() = 0;

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    bool cargada_ = false;
    ListaImagenes *ImgsBloqueo = nullptr;
};
