#pragma once
// Model codes for the tests of a missing or made-up model, and the model tree of
// the program's own models, both read from the registry so that a model module
// added beside them changes neither.

#include "registry/registro.h"

#include <QString>
#include <QStringList>

// The n-th code from "999" down that no module registers.
inline QString CodigoSinModelo(int n = 0)
{
    for (int c = 999; c > 900; --c) {
        const QString codigo = QString::number(c);
        if (!RegistroModelos::Busca(codigo) && n-- == 0)
            return codigo;
    }
    return QString();
}

// A made-up model registered for the time of a test under the n-th code no
// module registers, removed when it goes.
class ModeloInventado {
public:
    explicit ModeloInventado(ModeloFiscal m, int n = 0) : codigo_(CodigoSinModelo(n))
    {
        m.codigo = codigo_;
        RegistroModelos::Registra(m);
    }
    ~ModeloInventado() { RegistroModelos::Quita(codigo_); }
    ModeloInventado(const ModeloInventado &) = delete;
    ModeloInventado &operator=(const ModeloInventado &) = delete;
    const QString &codigo() const { return codigo_; }

private:
    QString codigo_;
};

// "Group:code,code ..." of a tree, with only the models of codigos (its groups in
// the tree's order, a group without any of them left out).
template <class Grupos> QString ArbolDe(const Grupos &grupos, const QStringList &codigos)
{
    QStringList r;
    for (const auto &g : grupos) {
        QStringList m;
        for (const QString &c : g.modelos)
            if (codigos.contains(c))
                m << c;
        if (!m.isEmpty())
            r << g.nombre + QLatin1Char(':') + m.join(QLatin1Char(','));
    }
    return r.join(QLatin1Char(' '));
}
