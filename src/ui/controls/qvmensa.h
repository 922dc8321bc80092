#pragma once
// The family's message panel: a framed hint text at the foot of a window.

#include "ui/controls/familia.h"

#include <QLabel>

class QvMensa : public QLabel {
    Q_OBJECT
public:
    explicit QvMensa(QWidget *parent = nullptr);
    KARDO_PROPIEDADES_FAMILIA

    QString Mensaje() const { return text(); }
    void setMensaje(const QString &s) { setText(s); }
};
