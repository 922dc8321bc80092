#pragma once
// Drives a modal window while its own event loop runs: waits for a visible
// top-level window of the class, then acts on it as a person would.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class T>
void alAparecer(std::function<void(T *)> accion, int limiteMs = 5000)
{
    auto *t = new QTimer;
    auto *reloj = new QElapsedTimer;
    reloj->start();
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, reloj, accion, limiteMs] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible()) {
                t->stop();
                t->deleteLater();
                delete reloj;
                accion(v);
                return;
            }
        }
        if (reloj->elapsed() > limiteMs) {
            t->stop();
            t->deleteLater();
            delete reloj;
        }
    });
    t->start();
}

// The visible push button of the window whose caption is the text.
inline QPushButton *botonPorTexto(QWidget *ventana, const QString &texto)
{
    for (QPushButton *b : ventana->findChildren<QPushButton *>())
        if (b->isVisibleTo(ventana) && b->text() == texto)
            return b;
    return nullptr;
}

inline QStringList botonesVisibles(QWidget *ventana)
{
    QStringList r;
    for (QPushButton *b : ventana->findChildren<QPushButton *>())
        if (b->isVisibleTo(ventana))
            r << b->text();
    return r;
}

// Lets queued events run until the condition holds or the time runs out.
inline bool espera(const std::function<bool()> &cond, int ms = 2000)
{
    QElapsedTimer r;
    r.start();
    while (!cond() && r.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}
