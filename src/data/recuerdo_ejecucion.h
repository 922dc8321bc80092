#pragma once
// What a run learns once and keeps while it lives (a value per key, e.g. per
// connection): answers are kept only while a run is on, so outside one every caller
// asks again; the end of the outermost run forgets them.

#include <QHash>
#include <QString>

#include <optional>

template <typename V>
class RecuerdoEjecucion {
public:
    // A run begins and ends (runs may nest): while one is on, anota keeps what it is given.
    void empieza() { ++vivas_; }
    void termina()
    {
        if (--vivas_ == 0)
            valores_.clear();
    }

    bool activa() const { return vivas_ > 0; }

    std::optional<V> busca(const QString &clave) const
    {
        const auto it = valores_.constFind(clave);
        return it == valores_.cend() ? std::nullopt : std::optional<V>(*it);
    }
    void anota(const QString &clave, const V &valor)
    {
        if (vivas_ > 0)
            valores_.insert(clave, valor);
    }

private:
    int vivas_ = 0;
    QHash<QString, V> valores_;
};
