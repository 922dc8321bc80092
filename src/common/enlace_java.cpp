#include "common/enlace_java.h"

#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"

#include <QUrl>

namespace EnlaceJava {

QString Direccion()
{
    const QString d = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("WebJava"), Mmain::IniKardo()).trimmed();
    // Only a web page: a local program or file named here would be run by the desktop.
    const QUrl url(d);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && !url.host().isEmpty())
        return d;
    return QStringLiteral("https://www.java.com/es/download/help/");
}

void Abre()
{
    interaccion().abreDocumento(Direccion());
}

}
