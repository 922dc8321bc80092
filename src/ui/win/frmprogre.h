#pragma once
// "Progreso": the modeless window of long runs, one line of text that changes
// as the run goes. One instance from Inicia (or the first Mensa) until Fin.

#include <QWidget>

class QLabel;

class Frmprogre : public QWidget {
    Q_OBJECT
public:
    static void Inicia();
    // Sets the text and paints it at once, also inside a loop that does not
    // return to the event loop.
    static void Mensa(const QString &texto);
    static void Fin();
    static Frmprogre *actual();

    QLabel *lblmensa, *Label1, *Imgtit;

private:
    explicit Frmprogre(QWidget *parent = nullptr);
    static Frmprogre *carga();
};
