#pragma once
// What an importer reads of the import window: the company, its NIF, the
// options (checked when 1) and the file box.

#include <QString>

struct OpcionesImportacion {
    long Emp = 0;
    QString CifE;
    int ChkDatAdi = 1;
    int ChkFami = 1;
    int ChkDir = 1;
    QString Ruta;
};
