#pragma once
// The 190 generation: for every company of the run its perceptor lines, from the
// company's journal (accounting and Kex) — the year's withholding lines of 4751
// grouped by perceptor NIF, key and subkey — with the perceptor's name, address
// and family from the shared directory. Remarks go to the run's incident file
// "Gen190.txt" in the family folder, opened at the end when it holds any.

#include "models/comun/generacion_retenciones.h"
#include "models/m190/cls190.h"
#include "registry/modelo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Gen190 {

// The incident file of a run: its path, whether an entry was written. An entry is
// three blanks, the company code, six blanks and the text; each further line of
// the text begins with 13 blanks.
class Incidencias : public GeneracionRetenciones::Incidencias {
public:
    // Creates the file anew with its heading.
    Incidencias();
    int sinPerceptor = 0;   // withholding lines without the perceptor's NIF

protected:
    // With errors, with the lines without NIF, or "correctamente".
    QString TextoFin() const override;
};

// The run over the driver's company query. False when the user cancelled.
bool GeneraModelo190(const PeticionGeneracion &peticion);

// The journal road of one company.
void GeneraDesdeDiario(long empresa, Incidencias &inc);
// The family counts of a perceptor: the payroll employee's family rows (payroll),
// or the directory's family rows of its NIF.
void DatosFamiliaPerceptor(Cls190 &r, Incidencias *inc = nullptr, const QString &empleado = QString());

// The payroll road of one company: the year's accumulations and arrears by
// perceptor, key and subkey; the L/15 withholdings moved onto key A.
void DatosNominas(long empresa, const QString &empc01, Incidencias &inc);
// Completes a payroll record with the employee's personal data, maps its key and
// subkey, and saves it (new, or added onto a stored line). clave receives the key saved.
void DatosPersonal(const QString &empleado, QString &clave, Cls190 &r, bool atrasos, const QString &subclave,
                   Incidencias *inc = nullptr);
// The incapacity-for-work amount of the employee from the absences.
double AcumuladosNomina(const QString &empleado);
// A column of the employee's arrears imputed to EjercicioDevengo.
double SumaAtrasos(const QString &empleado, const QString &columna);
void ActualizaImportesErtc(long empresa, Incidencias &inc);
// The subkey a perceptor line is recorded with in the fiscal year's edition: in
// the 2020 edition key L subkey 28 becomes 30 (journal gathering and imports).
QString SubclaveEdicion(const QString &clave, const QString &subclave);
// A 10-character NIE typed with one character too many loses its second one.
QString QuitaCeroNie(const QString &nif);
// The company's marker row (no perceptor).
void GrabaModeloVacio(long empresa);
// The company's stored NIFs whose third character is not a digit, joined by ",".
QString NifsNoValidos(long empresa);

// The declarant of the company being generated.
struct Estado {
    int NumPerceptor = 0;
    QString CifEmpresa;
    int NdirEmpresa = 0;
    bool EmpresaNegocio = false;
    QString EjercicioDevengo;
    QString EmpC01;
    double ImpDieta = 0, ImpIndeni = 0, ImpExenta = 0, ImpDevExt = 0, ImpEspExe = 0, ImpExe190 = 0, ImpPresta = 0;
    double ImpIncapacidad = 0, ImpAtrasosIncapacidad = 0;
    QList<int> CodigosClaveA;
    QStringList EmpleadosClaveA;
};
Estado &EstadoRun();

}
