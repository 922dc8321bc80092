#pragma once
// The record's copy for an editor of number and text boxes only: it has no date
// boxes, tick boxes, lists or pages, so those reads give nothing and those writes
// do nothing. The editor gives its number and text boxes (and may give more).

#include "models/comun/tabla_campos.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ControlesCajas : public ControlesEditor {
public:
    QDate fecha(const QString &) const override { return QDate(); }
    void ponFecha(const QString &, const QDate &) override {}
    bool marcado(const QString &) const override { return false; }
    void ponMarcado(const QString &, bool) override {}
    QString etiqueta(const QString &) const override { return QString(); }
    QStringList elementos(const QString &) const override { return {}; }
    void ponElementos(const QString &, const QStringList &) override {}
    void ponIndice(const QString &, int) override {}
    void ponVisible(const QString &, bool) override {}
    bool fichaActiva(int) const override { return false; }
};
