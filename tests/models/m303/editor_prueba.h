/*
 * Keeps each control's state in public hashes keyed by control name, so a test can set values
 * directly and inspect them afterwards. The overrides read and write those same hashes, and
 * reading a name never set gives the type's default without adding an entry. Setters of values and
 * of the list index also append the name to a shared log; filling a hash directly leaves no trace
 * there.
 */
#pragma once
// An editor window in memory: its controls by name, as the 303 editor offers
// them to the record. The lists carry the items the editor's design gives them.

#include "models/comun/tabla_campos.h"

#include <QHash>
#include <QSet>

class EditorPrueba : public ControlesEditor {
public:
    EditorPrueba()
    {
        // The first item is one space, so index 0 reads as " " while no selection reads as an
        // empty string.
        listas[QStringLiteral("CmbConcursal")] = {QStringLiteral(" "), QStringLiteral("1 Periodo preconcursal"),
                                                  QStringLiteral("2 Periodo postconcursal")};
        listas[QStringLiteral("CmbTributacion")] = {QStringLiteral("0"), QStringLiteral("1 Sólo régimen simplificado"),
                                                    QStringLiteral("2 Régimen general y simplificado"),
                                                    QStringLiteral("3 Sólo régimen general")};
        etiquetas[QStringLiteral("ChkAct")] = QStringLiteral("S");
    }

    double numero(const QString &c) const override { return numeros.value(c); }
    void ponNumero(const QString &c, double v) override { numeros[c] = v; escritos << c; }
    QString texto(const QString &c) const override
    {
        // A control with a list takes its text from the selected index alone; textos is not
        // consulted for it.
        if (listas.contains(c)) {
            // With four items, index 3 gives the last one; 4, or the -1 of an index never set,
            // gives an empty string.
            const int i = indices.value(c, -1);
            return i >= 0 && i < listas[c].size() ? listas[c].at(i) : QString();
        }
        return textos.value(c);
    }
    void ponTexto(const QString &c, const QString &v) override { textos[c] = v; escritos << c; }
    QDate fecha(const QString &c) const override { return fechas.value(c); }
    void ponFecha(const QString &c, const QDate &v) override { fechas[c] = v; escritos << c; }
    bool marcado(const QString &c) const override { return marcas.value(c); }
    void ponMarcado(const QString &c, bool v) override { marcas[c] = v; escritos << c; }
    QString etiqueta(const QString &c) const override { return etiquetas.value(c); }
    QStringList elementos(const QString &c) const override { return listas.value(c); }
    // The stored index is kept, so it then selects from the new items. Neither this nor ponVisible
    // is logged in escritos.
    void ponElementos(const QString &c, const QStringList &e) override { listas[c] = e; }
    void ponIndice(const QString &c, int i) override { indices[c] = i; escritos << c; }
    void ponVisible(const QString &c, bool v) override { visibles[c] = v; }
    bool fichaActiva(int i) const override { return fichas.contains(i); }

    QHash<QString, double> numeros;
    QHash<QString, QString> textos;
    QHash<QString, QDate> fechas;
    QHash<QString, bool> marcas;
    QHash<QString, QString> etiquetas;
    QHash<QString, QStringList> listas;
    QHash<QString, int> indices;
    // A missing name means visibility was never set, which differs from a stored false.
    QHash<QString, bool> visibles;
    QSet<int> fichas;
    // Every control written, in order.
    QStringList escritos;
};
