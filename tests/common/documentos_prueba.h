#pragma once
// What the tests of the shared services read back: the seam that records the
// documents and pages opened, a file byte by byte, and a moment as the run files
// write it.

#include "support/guion.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QStringList>

class GuionConDocumentos : public Guion {
public:
    QStringList abiertos;
    bool abreDocumento(const QString &ruta) override
    {
        abiertos << ruta;
        return true;
    }
};

inline QByteArray BytesDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// "dd-mm-yyyy   hh:mm:ss".
inline QByteArray MomentoDe(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd-MM-yyyy   HH:mm:ss")).toLatin1();
}
