/*
 * Keeps a process-wide table of files open for appending, keyed by the number that
 * AbreFicheroAnadir hands out and that EscribeUtf8 and CierraFichero take back. The decoding
 * functions work apart from it, on bytes in memory.
 */
#include "bridge/ficheros_utf8.h"

#include "data/qvarcom.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <memory>

namespace ModComCOFI {

namespace {

std::map<int, std::unique_ptr<QFile>> &abiertos()
{
    static std::map<int, std::unique_ptr<QFile>> m;
    return m;
}

int digitoHex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int AbreFicheroAnadir(const QString &ruta)
{
    int numero = 1;
    // Takes the lowest free number: with 1 and 3 open the next file is 2, so a closed file's
    // number is used again.
    while (abiertos().count(numero))
        ++numero;
    auto f = std::make_unique<QFile>(ruta);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
    // Stored only once the open has succeeded, so a failed one takes up no number.
    abiertos()[numero] = std::move(f);
    return numero;
}

void EscribeUtf8(int fichero, const QString &texto, bool finLinea)
{
    const auto it = abiertos().find(fichero);
    if (it == abiertos().end())
        throw QvaRCom::ErrorFichero(52, QStringLiteral("Nombre o número de archivo incorrecto"));
    const QByteArray bytes = (finLinea ? texto + QStringLiteral("\r\n") : texto).toUtf8();
    if (bytes.isEmpty())
        return;
    // Flushing at each write brings a full disk to light here, while the caller can still be told.
    if (it->second->write(bytes) != bytes.size() || !it->second->flush())
        throw QvaRCom::ErrorFichero(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + it->second->fileName());
}

void CierraFichero(int fichero)
{
    // Erasing the entry destroys its QFile, which closes the file.
    abiertos().erase(fichero);
}

QString DecodificaUrl(const QString &texto)
{
    if (texto.isEmpty())
        return QString();
    const QByteArray entrada = TextoAnsi::Codifica(texto);
    QByteArray salida(entrada.size(), '\0');
    int n = 0;
    for (int i = 0; i < entrada.size(); ++i) {
        if (entrada.at(i) == '%') {
            const int d1 = i + 1 < entrada.size() ? digitoHex(entrada.at(i + 1)) : -1;
            const int d2 = i + 2 < entrada.size() ? digitoHex(entrada.at(i + 2)) : -1;
            // "%C3%B1" becomes the two bytes C3 B1, one "ñ" once decoded; "%4Z" becomes the byte 4
            // and the Z is consumed.
            salida[n++] = char(d1 < 0 ? 0 : d2 < 0 ? d1 : d1 * 16 + d2);
            i += 2;
        } else {
            salida[n++] = entrada.at(i);
        }
    }
    return Utf8ACadena(salida, n);
}

QString Utf8ACadena(const QByteArray &bytes, int cuenta)
{
    // The clamp matters for a negative count, which fromUtf8 would take as "up to the first zero
    // byte".
    return QString::fromUtf8(bytes.constData(), std::clamp(cuenta, 0, int(bytes.size())));
}

}
