#pragma once
// Hostile variants of a good filing file (declarant record, then records of
// 500 characters), each with the start of the one message its import must show.
// The record numbers count the declarant record as 1, so the second record
// after it is record 3.

#include <QString>
#include <QStringList>
#include <vector>

struct FicheroHostil {
    const char *nombre;
    QStringList lineas;
    QString mensaje;
};

// modeloAjeno: the declarant record of another model; importe: the position of
// an amount field of the second record (0 when the import reads none).
inline std::vector<FicheroHostil> ficherosHostiles(const QString &cabecera, const QString &cabeceraAjena,
                                                   const QStringList &registros, const QString &modelo, int importe)
{
    const QString malo = QStringLiteral("El fichero de importación no es válido. Registro 3: ");
    const QString vacio = QStringLiteral("El fichero de importación no contiene ningún registro del modelo ") + modelo;
    auto con = [&](const QString &segundo) {
        QStringList l{cabecera, registros.at(0), segundo};
        for (int i = 2; i < registros.size(); ++i)
            l << registros.at(i);
        return l;
    };
    QString nul = registros.at(1);
    nul[45] = QChar(0);
    QString partido = registros.at(1);
    partido.insert(200, QLatin1Char('\r'));
    std::vector<FicheroHostil> r = {
        {"NUL en el nombre", con(nul), malo + QStringLiteral("contiene el carácter nulo (código 0)")},
        {"CR suelto que parte un registro", con(partido), malo + QStringLiteral("tiene 200 caracteres y debe tener 500")},
        {"registro truncado", con(registros.at(1).left(300)), malo + QStringLiteral("tiene 300 caracteres y debe tener 500")},
        {"registro demasiado largo", con(registros.at(1) + QStringLiteral("XXXX")),
         malo + QStringLiteral("tiene 504 caracteres y debe tener 500")},
        {"modelo equivocado", QStringList{cabeceraAjena} + registros, QStringLiteral("El fichero de importación no es válido.")},
        {"basura tras la cabecera", {cabecera, QStringLiteral("basura"), QString(500, QLatin1Char('#'))}, vacio},
        {"solo la cabecera", {cabecera}, vacio},
    };
    if (importe > 0) {
        QString letras = registros.at(1);
        letras.replace(importe - 1 + 3, 4, QStringLiteral("12AB"));
        r.push_back({"letras en un importe", con(letras),
                     QStringLiteral("Se ha producido un error procesando el fichero. Línea 3: ")});
    }
    return r;
}
