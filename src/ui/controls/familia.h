#pragma once
// What the family's controls share: the binding properties (DataField, Tabla,
// ValorDefecto, Tag kept as dynamic properties, so plain Qt controls carry them
// the same way), the index of a control array, the key codes handed to the
// windows' key events, and the text box base with Enter/previous-key advance.

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QVariant>

class QKeyEvent;
class QFocusEvent;

namespace Familia {

// Twips per pixel used by the windows laid out from twip measures.
constexpr int kTwips = 15;
constexpr int px(int twips) { return twips / kTwips; }

inline QString propiedad(const QObject *o, const char *nombre)
{
    return o->property(nombre).toString();
}
inline void estableceIndice(QObject *o, int indice) { o->setProperty("Index", indice); }
inline int indice(const QObject *o)
{
    const QVariant v = o->property("Index");
    return v.isValid() ? v.toInt() : -1;
}

// Key code of the run time (Return 13, Esc 27, Page Down 34, F1 112 ...) and the
// shift state (1 shift, 2 ctrl, 4 alt) of a key event.
int codigoTecla(const QKeyEvent *e);
int estadoMayusculas(const QKeyEvent *e);

}

// Accessors of the binding properties, shared by every family control.
#define KARDO_PROPIEDADES_FAMILIA                                                              \
    QString DataField() const { return Familia::propiedad(this, "DataField"); }                \
    void setDataField(const QString &s) { setProperty("DataField", s); }                       \
    QString Tabla() const { return Familia::propiedad(this, "Tabla"); }                        \
    void setTabla(const QString &s) { setProperty("Tabla", s); }                               \
    QString Tag() const { return Familia::propiedad(this, "Tag"); }                            \
    void setTag(const QString &s) { setProperty("Tag", s); }                                   \
    int Index() const { return Familia::indice(this); }                                        \
    void setIndex(int i) { Familia::estableceIndice(this, i); }

// Base of the text, number and date boxes: key events the window can discard,
// locked (no typing, still focusable), advance on Enter, back on the previous key.
class CajaFamilia : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaFamilia(QWidget *parent = nullptr);
    KARDO_PROPIEDADES_FAMILIA

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool b) { setReadOnly(b); }
    bool TeclaEnter() const { return teclaEnter_; }
    void setTeclaEnter(bool b) { teclaEnter_ = b; }
    bool TeclaAnterior() const { return teclaAnterior_; }
    void setTeclaAnterior(bool b) { teclaAnterior_ = b; }
    // Characters accepted while typing; empty accepts all the box's kind allows.
    QString Caracteres() const { return caracteres_; }
    void setCaracteres(const QString &s) { caracteres_ = s; }
    // A fixed width that shows n wide characters whole beside the box's own buttons
    // (the magnifier), in the box's font and style.
    void ponAnchoCaracteres(int n);

Q_SIGNALS:
    // A handler may set the code to 0 to discard the key.
    void KeyDown(int index, int &keyCode, int shift);
    void KeyPress(int index, int &keyAscii);
    void Change(int index);
    void Lupa(int index);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // After the box's own handling the release goes on to the window, whose
    // keyReleaseEvent acts on the window keys (QLineEdit would keep it). Only a
    // key pressed in this box while it is shown goes on, once when held down:
    // the release of a key that moved the focus here, or closed the box's
    // window, stays in the box.
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // A click on a read-only box that the Tab order leaves out still takes the
    // focus: what is typed next goes to the box looked at (and is refused), not
    // into the input box that had the focus.
    void mousePressEvent(QMouseEvent *e) override;
    // Whether the box's own rules accept the character at the caret.
    virtual bool aceptaCaracter(QChar c) const;
    // The character a typed one stands for (the number box takes "." as ",").
    virtual QChar traduceCaracter(QChar c) const { return c; }
    // Text the box would hold with c typed over the selection.
    QString textoConCaracter(QChar c) const;
    // The box's text changed; the number box reports only changes of its value.
    virtual void textoCambiado() { Q_EMIT Change(Index()); }
    // Adds the magnifier button at the right; it raises Lupa.
    void ponLupa(bool visible);

private:
    bool teclaEnter_ = true;
    bool teclaAnterior_ = false;
    QString caracteres_;
    class QAction *lupa_ = nullptr;
    QList<int> pulsadas_;
};
