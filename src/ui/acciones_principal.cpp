/*
 * Keeps a map from lower-cased names to callables and one refresh callback, both in function-local
 * statics built on first use, so registration works even during static initialisation.
 */
#include "ui/acciones_principal.h"
#include "data/interaccion.h"

#include <QHash>

namespace {
QHash<QString, AccionesPrincipal::Accion> &tabla()
{
    static QHash<QString, AccionesPrincipal::Accion> t;
    return t;
}

std::function<void()> &actualiza()
{
    static std::function<void()> f;
    return f;
}
}

namespace AccionesPrincipal {

// A second registration under the same name, whatever its case, replaces the first.
void Registra(const QString &nombre, Accion accion) { tabla().insert(nombre.toLower(), std::move(accion)); }
void Quita(const QString &nombre) { tabla().remove(nombre.toLower()); }
bool Registrada(const QString &nombre) { return tabla().contains(nombre.toLower()); }

QVariant Ejecuta(const QString &nombre, const QVariantMap &propiedades)
{
    const auto it = tabla().constFind(nombre.toLower());
    // An empty function counts as not installed here, although Registrada returns true for its
    // name.
    if (it == tabla().constEnd() || !*it) {
        ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: ") + nombre, 0);
        return QVariant();
    }
    return (*it)(propiedades);
}

void EstableceActualizaPrincipal(std::function<void()> f) { actualiza() = std::move(f); }

void ActualizaPrincipal()
{
    // Installing an empty function turns the refresh off again.
    if (actualiza())
        actualiza()();
}

}
