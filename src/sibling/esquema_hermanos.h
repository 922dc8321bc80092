#pragma once
// Stand-in schema of the sibling programs' catalogs: the tables and columns this
// program reads (and in places writes) in the family catalog, the shared company
// catalog, the reference catalogs, the payroll catalog of a year and the journal
// catalog of a company, with the sibling programs' own columns: the columns an
// upgrade routine of this program adds (the journal's SII columns, the 347's) are
// that routine's to create. A table that already exists only gets the columns it
// lacks. Idempotent on both engines.

#include <QList>
#include <QString>
#include <QStringList>

namespace EsquemaHermanos {

struct Columna {
    QString nombre;   // lower case
    QString tipo;     // INTEGER, VARCHAR(n), DOUBLE PRECISION or DATE
};

struct Tabla {
    QString catalogo;        // lower case; empty for the per-year and per-company tables
    QString nombre;          // lower case
    QString dueno;           // the program that owns it
    QList<Columna> columnas;
    QStringList clave;       // primary key columns, may be empty
    QList<QStringList> unicas = {};   // unique keys besides it (nulls count as distinct)
};

// Tables of the fixed catalogs: qvinto, zavoruzadi, comun, empresas.
const QList<Tabla> &TablasComunes();
// Tables of the payroll catalog of a year (nominaYY).
const QList<Tabla> &TablasNomina();
// Tables of a company's journal catalog (qvconN / qvkexN).
const QList<Tabla> &TablasDiario();

// Catalog names built from their parts.
QString CatalogoNomina(int anyo);                  // nomina21
QString CatalogoDiario(QChar apli, int empresa);   // qvcon7 (accounting) / qvkex7 (Kex)

// Creates (or completes) the fixed catalogs and the payroll catalog of the year.
// connServidor: any connection string of the server (its catalog is not used).
void Crea(const QString &connServidor, int anyoNomina);
// The same with the payroll catalog of the edition's fiscal year.
void Crea(const QString &connServidor);
// The stand-ins of the corporate-tax return's tables (Mod200P01, Mod200P11) on the program's catalog.
void CreaModelo200(const QString &connModelos);
// Creates (or completes) the payroll catalog of a year.
void CreaNomina(const QString &connServidor, int anyo);
// Creates (or completes) the journal catalog of a company; apli 'C' or 'O'.
void CreaDiario(const QString &connServidor, QChar apli, int empresa);
// Módulos: shape of the per-computer work table "BeneImp" + computer, by its name.
Tabla TablaBeneImp(const QString &nombre);
// Creates (or completes) one table in its catalog; returns the columns added to
// an existing table (empty when it was created or already complete).
QStringList CreaTabla(const QString &connCatalogo, const Tabla &t);

}
