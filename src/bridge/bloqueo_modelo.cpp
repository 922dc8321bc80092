/*
 * Pure functions that turn a control's class, tag and name and the two flags into one property and
 * its value, without touching the control.
 */
#include "bridge/bloqueo_modelo.h"

namespace ModComImpConKex {

EfectoBloqueo Efecto(ClaseControlBloqueo clase, const QString &tag, const QString &nombre, bool L, bool E)
{
    const bool sinMarca = tag.toUpper() != QLatin1String("NO");
    switch (clase) {
    case ClaseControlBloqueo::Texto:
        // Locked runs opposite to Enabled: L false with E true gives false, so the text can be
        // edited.
        if (sinMarca)
            return {EfectoBloqueo::Locked, !E || L};
        break;
    case ClaseControlBloqueo::Rejilla:
    case ClaseControlBloqueo::Casilla:
        // The tag is ignored here, and L true with E false still gives true, where a button gets
        // false.
        return {EfectoBloqueo::Enabled, !(L && E)};
    case ClaseControlBloqueo::Boton:
        if (sinMarca)
            return {EfectoBloqueo::Enabled, E && !L};
        break;
    case ClaseControlBloqueo::Barra:
        if (nombre.compare(QLatin1String("QvTool1"), Qt::CaseInsensitive) == 0)
            return {EfectoBloqueo::BotonesBarra, E && !L};
        if (nombre.compare(QLatin1String("QvTool2"), Qt::CaseInsensitive) == 0)
            return {EfectoBloqueo::Enabled, E && !L};
        break;
    case ClaseControlBloqueo::Otro:
        break;
    }
    // Ninguna, so valor carries no meaning.
    return {};
}

int ImagenBloqueo(bool bloqueado) { return bloqueado ? 2 : 1; }

QString TextoBloqueo(bool bloqueado)
{
    return bloqueado ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Bloquear modelo");
}

}
