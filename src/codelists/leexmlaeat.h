#pragma once
// The AEAT code lists (countries, EU countries, provinces, street types,
// mercantile registries, activity epigraphs, SII errors), read once at
// start-up from the XML files of the data folder and then kept read-only.

#include <QList>
#include <QString>

struct ElementoLista {
    QString Clave;         // code, exactly as in the file
    QString Descripcion;   // text content of the entry
};

using TablaXml = QList<ElementoLista>;

namespace LeeXmlAeat {

// Fills the tables from the files of the folder. The source application
// (Apli) decides whether the registries ("C", "F") or the epigraphs ("O") are
// read; the first form takes it from the program-wide values.
void CargaTablasXml(const QString &carpeta);
void CargaTablasXml(const QString &carpeta, const QString &apli);

bool DamePais(const QString &codigo, QString &descripcion, bool mensaje);
bool DamePaisIntra(const QString &codigo, QString &descripcion, bool mensaje);
bool DameTipoVia(const QString &codigo, QString &descripcion);
bool DameProvincia(const QString &codigo, QString &descripcion, bool mensaje);
// As DameProvincia, but a code whose number is the non-resident code (98 or
// 99) is "NO RESIDENTE".
bool DameProvinciaResidencia(const QString &codigo, QString &descripcion, int noResidente,
                             bool mensaje);

// The loaded tables, in file order (empty when never loaded).
const TablaXml &TablaPaises();
const TablaXml &TablaProvincias();
const TablaXml &TablaSiglas();
const TablaXml &TablaTiposVia();
const TablaXml &TablaProvinciasPaises();
const TablaXml &TablaParaisos();
const TablaXml &TablaPaisesIntra();
const TablaXml &TablaRegistros();
const TablaXml &TablaEpigrafes();
const TablaXml &TablaErroresSii();

// Two-letter codes of the countries taken as tax havens.
extern const char *const kParaisosFiscales;

}
