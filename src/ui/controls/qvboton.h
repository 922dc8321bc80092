#pragma once
// The family's button. IdImg is a picture number (its leading number counts;
// none is 0); TipoIcon 0 takes it from the main image list, any other value from
// the second one. The opening routine gives it its picture.

#include "ui/controls/familia.h"

#include <QPushButton>

class QvBoton : public QPushButton {
    Q_OBJECT
public:
    explicit QvBoton(QWidget *parent = nullptr);
    explicit QvBoton(const QString &texto, QWidget *parent = nullptr);
    KARDO_PROPIEDADES_FAMILIA

    QString IdImg() const { return Familia::propiedad(this, "IdImg"); }
    void setIdImg(const QString &s) { setProperty("IdImg", s); }
    int TipoIcon() const { return property("TipoIcon").toInt(); }
    void setTipoIcon(int t) { setProperty("TipoIcon", t); }
    void setPicture(const QPixmap &p);
    bool tieneImagen() const { return !icon().isNull(); }

Q_SIGNALS:
    void Click(int index);
};

class QvBoton2 : public QvBoton {
    Q_OBJECT
public:
    using QvBoton::QvBoton;
};
