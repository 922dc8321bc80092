#pragma once
// An editor's number and text boxes by name, kept in maps, for the tests of a record's
// copy to and from its editor; dates, marks and lists are empty.

#include "models/comun/tabla_campos.h"

#include <QMap>

class ControlesPrueba : public ControlesEditor {
public:
    QMap<QString, double> numeros;
    QMap<QString, QString> textos;
    bool fichas = false;   // what fichaActiva answers for every page
    double numero(const QString &c) const override { return numeros.value(c); }
    void ponNumero(const QString &c, double v) override { numeros[c] = v; }
    QString texto(const QString &c) const override { return textos.value(c); }
    void ponTexto(const QString &c, const QString &v) override { textos[c] = v; }
    QDate fecha(const QString &) const override { return QDate(); }
    void ponFecha(const QString &, const QDate &) override {}
    bool marcado(const QString &) const override { return false; }
    void ponMarcado(const QString &, bool) override {}
    QString etiqueta(const QString &) const override { return QString(); }
    QStringList elementos(const QString &) const override { return {}; }
    void ponElementos(const QString &, const QStringList &) override {}
    void ponIndice(const QString &, int) override {}
    void ponVisible(const QString &, bool) override {}
    bool fichaActiva(int) const override { return fichas; }
};
