/*
 * Supplies the captions, field names and state texts of the return grid. The two lists are
 * parallel: position n in both describes the same column, so an entry added, removed or moved in
 * one needs the same change in the other.
 */
#include "app/arbol_modelos.h"

namespace ArbolModelos {

QStringList Cabeceras()
{
    return {QStringLiteral("Empresa"), QStringLiteral("Nombre empresa"), QStringLiteral("C.I.F."),
            QStringLiteral("Participe"), QStringLiteral("Dni"), QStringLiteral("Per"),
            QStringLiteral("Importe"), QString(), QStringLiteral("Modalidad"), QStringLiteral("Importe"),
            QStringLiteral("Nº Declarados"), QStringLiteral("Estado"), QStringLiteral("C"),
            QStringLiteral("N. Justificante"), QStringLiteral("Nombre fichero"), QStringLiteral("Rev")};
}

QStringList Campos()
{
    // "Importe" captions two columns: index 6 shows "ingre" and index 9 "Importe"; the blank
    // caption at 7 belongs to "Bloqueo".
    return {QStringLiteral("cod"), QStringLiteral("emp"), QStringLiteral("cif"), QStringLiteral("participe"),
            QStringLiteral("dni"), QStringLiteral("Per"), QStringLiteral("ingre"), QStringLiteral("Bloqueo"),
            QStringLiteral("Modalidad"), QStringLiteral("Importe"), QStringLiteral("NumDeclarados"),
            QStringLiteral("list"), QStringLiteral("decla"), QStringLiteral("njust"), QStringLiteral("nfic"),
            QStringLiteral("error")};
}

QString TextoEstado(const QString &list)
{
    // Only the comparison uses the trimmed upper-case copy: " g " gives "Generado", an unknown
    // value returns unaltered.
    const QString l = list.trimmed().toUpper();
    if (l == QLatin1String("G")) return QStringLiteral("Generado");
    if (l == QLatin1String("L")) return QStringLiteral("Listado");
    if (l == QLatin1String("T")) return QStringLiteral("Telemática");
    if (l == QLatin1String("M")) return QStringLiteral("Soporte");
    return list;
}

}
