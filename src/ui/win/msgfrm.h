#pragma once
// The program's message and input window: a borderless speech balloon (rounded
// body, shadow down and to the right, optional pointer) with an icon, a bold
// title, the text and one to four buttons; or a prompt with one text, number or
// date box and "&Cancelar"/"&Aceptar". Each call uses a fresh window.
// Measures below are twips (15 per pixel) where the layout gives them so.

#include "data/valor.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QTimer>

class QFrame;
class QLabel;
class QvBoton;
class txtFec;
class txtLetras;
class txtNum;

class MsgFrm : public QDialog {
    Q_OBJECT
public:
    explicit MsgFrm(QWidget *parent = nullptr);

    // Returns the pressed button's code (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No),
    // or its position 1-4 for the caller's captions (button set 6).
    int msg_Box(const QString &texto, int codigo, const QString &titulo, bool sinPuntero = true,
                const QString &cap1 = QString(), const QString &cap2 = QString(),
                const QString &cap3 = QString(), QColor color = QColor(), double x = 0, double y = 0,
                int tag = 50, const QString &cap4 = QString(), int anchos = 0);
    // A message that closes itself: -1 when the time-out ends it.
    int msg_BoxTiempo(const QString &texto, int codigo, const QString &titulo, int segundos,
                      bool sinPuntero = true, QColor color = QColor(), double x = 0, double y = 0,
                      int tag = 50, int anchos = 0);
    // The value typed, or the empty text when cancelled ("-1" for a password).
    Valor input_box(const QString &prompt, int codigo, const QString &titulo, int tipo,
                    const Valor &defecto, int longitud, int enteros, int decimales,
                    bool sinPuntero = true, QColor color = QColor(), double x = 0, double y = 0,
                    int tag = 50, bool clave = false);

    // Without a pointer the box stands centred over its window (zonaDelMensaje).
    void DrawBalloon(bool sinPuntero, double x, double y);
    // The box's place centred over the window it belongs to, whole on its screen; the
    // screen when there is no window.
    QRect zonaDelMensaje() const;
    void SetupButtons(int codigo, const QString &c1, const QString &c2, const QString &c3,
                      const QString &c4);
    void SetDefaultButton(int codigo);
    void SetDisplayIcon(int codigo, int panel);
    int GetPointerStyle(double x, double y);

    // Buttons 1-4 of the message panel, the input boxes and labels (tests read them).
    QvBoton *boton(int posicion) const { return cmd1_.value(posicion - 1); }
    QvBoton *botonCancelar() const { return iCmd_[0]; }
    QvBoton *botonAceptar() const { return iCmd_[1]; }
    txtLetras *cajaTexto() const { return txtC_; }
    txtNum *cajaNumero() const { return txtN_; }
    txtFec *cajaFecha() const { return txtF_; }
    QLabel *titulo() const { return lblTitle_; }
    QLabel *mensaje() const { return lblmsg_; }
    QLabel *icono(int panel) const { return panel ? iPic_ : p1_; }
    int resultado() const { return resultado_; }
    int estiloPuntero() const { return estilo_; }
    QWidget *botonPorDefecto() const;

    static constexpr int kAnchoDiseno = 4800;    // twips
    static constexpr int kAltoDiseno = 3180;
    static QColor colorPorDefecto() { return QColor(255, 255, 204); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void pulsado(int codigo);
    void tick();
    void preparaMensaje(const QString &texto, int codigo, const QString &titulo, QColor color,
                        int tag, int anchos);
    void ajustaAnchura(int anchos);
    QFrame *muestraPanel(int panel, QColor color, int tag, QLabel *texto);
    QPolygonF puntero(bool interior) const;
    void actualizaRegion();
    void vigila(QWidget *w);
    bool teclaLiberada(QKeyEvent *e);
    void iniciaArrastre(const QPoint &global);

    QFrame *f1_[2];
    QLabel *p1_, *lblTitle_, *lblmsg_;
    QList<QvBoton *> cmd1_;
    QLabel *iPic_, *iTitle_, *iMsg_;
    txtLetras *txtC_;
    txtNum *txtN_;
    txtFec *txtF_;
    QvBoton *iCmd_[2];
    QTimer timer1_;

    int resultado_ = 0;
    int defecto_ = 0;          // 1-3, 0 none
    QColor color_;
    int tiempo_ = 0;
    int ticks_ = 0;
    bool temporizado_ = false;
    int estilo_ = 0;           // pointer style 1-4, 0 none
    bool arrastrando_ = false;
    bool escPulsado_ = false;   // an Esc press reached this window, its release is awaited
    QPoint origenArrastre_;
    int panel_ = -1;           // 0 message, 1 input
};
