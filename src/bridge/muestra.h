#pragma once
// Deterministic sample data in the sibling catalogs: N companies of each
// application (payroll, accounting, Kex), with their addresses, fiscal years,
// branches, co-owners, a few journal lines per company and the reference tables.
// The same seed gives the same data. Rebuilding replaces the rows of the sample's
// own keys and leaves every other row alone; meant for a new or a test database.

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The years of the sample left to its edition: both editions', 2020 and 2021.
inline constexpr int kAnyosMuestra[] = {2020, 2021};

struct OpcionesMuestra {
    int empresas = 10;        // companies of each application
    quint32 semilla = 1;
    int anyo = 0;             // fiscal year (with the one before); 0: every year of kAnyosMuestra, the edition's last
    bool diarios = true;      // journal catalogs qvconN / qvkexN with their lines
};

namespace Muestra {

// Builds the schema (EsquemaHermanos) and the sample on the server of connServidor.
void Construye(const QString &connServidor, const OpcionesMuestra &opciones);
void Construye(const QString &connServidor, int empresas, quint32 semilla = 1);

// Identifiers that pass the NIF/CIF check.
QString NifPersona(quint32 numero);                  // 8 digits and the control letter
QString CifEntidad(QChar letra, quint32 numero);     // letter, 7 digits and the control digit

}
