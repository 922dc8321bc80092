#pragma once
// What the small dialogs over a perceptor record share (the incapacity amounts,
// the postal address): a record edited in memory (an empty one of their own
// when none was set), the bold heading, "Aceptar" (or Page Down, in any box)
// that writes the boxes into the record and "Cancelar" (or Esc) that leaves it as
// it was.

#include <QDialog>
#include <memory>

class Cls190;
class QHBoxLayout;
class QLabel;
class QvBoton;

class Frm190Auxiliar : public QDialog {
    Q_OBJECT
public:
    ~Frm190Auxiliar() override;

    // The record the dialog works on; an empty one of its own when none was set.
    Cls190 &Cl190Aux();
    void setCl190Aux(Cls190 *r);

    QvBoton *CmdAceptar = nullptr;
    QvBoton *CmdSalir = nullptr;

    // Writes the boxes into the record and closes accepted.
    virtual void Acepta() = 0;

protected:
    Frm190Auxiliar(const QString &nombre, const QString &titulo, QWidget *parent);

    // The heading (the title, bold, `mas` points larger) and the row of the two buttons.
    QLabel *cabecera(int mas);
    QHBoxLayout *botones();
    // The record's values into the boxes, and the box that takes the focus.
    virtual void carga() = 0;
    virtual QWidget *primera() const = 0;

    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    // The boxes keep their key releases: the dialog looks at them first.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool tecla(const QKeyEvent *e);
    QString titulo_;
    Cls190 *r_ = nullptr;
    std::unique_ptr<Cls190> propio_;
};
