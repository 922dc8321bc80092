#include "common/ficheros_ejecucion.h"

#include "data/qvarcom.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

namespace ComunI {

void AnadeLinea(const QString &ruta, const QString &linea)
{
    const QString local = Rutas::Mapea(ruta);
    if (!TextoAnsi::AnadeLinea(local, linea))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede escribir en el fichero: ") + local);
}

QString FicheroRelacion()
{
    return Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\RELACION.TXT"));
}

void AnadeRelacion(const QString &linea)
{
    AnadeLinea(FicheroRelacion(), linea);
}

}
