#pragma once
// The run of the 303 AEAT file over a company range and one period: for every
// stored return of the range (the user's permitted companies only) it checks
// that the return can be filed, writes one file with its record (fichero303.h),
// records the history, and marks the return written ("T"; a paper listing "L")
// and locked, keyed by the whole return. The companies refused for want of the
// regime answer go to "EnvioError303.txt"; the written files to the run's
// relation, shown at the end.
//
// What the run takes from the common model services (the filing folder, the
// marked companies, the declarant, the output file name, the relation and its
// window, the history of a listing) comes through Servicios303, so that the run
// is one piece whatever provides them.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class Cls303;
struct PeticionListado;

namespace Gen303 {

// The declarant of one company as the 303 record takes it.
struct Declarante303 {
    bool encontrado = false;
    QString bloque;   // the declarant block of the 303 frame: NIF and name(s), 89 characters
    QString nombre;   // emp_nom
    QString bic;      // bic2
    QString iban;     // IbanAeat
};

// A company as the name of its file takes it.
struct EmpresaFichero303 {
    QString nif;
    QString nombre;
    int ndir = 0;
};

// A file of the run written, whose history and state are still to be saved.
struct FicheroEscrito303 {
    long emp = 0;
    int per = 0;
    QString mensu;
    QString ruta;
    QString cif;
};

struct Servicios303 {
    // ComunI.CompruebaCarpetaPresentacion: the filing folder is there (created or configured).
    std::function<bool()> compruebaCarpeta;
    // ComunMod.EmpresasMarcadas: the companies this computer marked (permissions applied),
    // in order, and the first and the last of them; false when none is marked.
    std::function<bool(long &desde, long &hasta, QList<long> &empresas)> empresasMarcadas;
    // ComunMod.DatosEmpresa: the company's name, empty when it is not found.
    std::function<QString(long empresa)> nombreEmpresa;
    // ComunMod.SqlDatosDeclarante and ComunMod.RegistroDeclarante for model "303".
    std::function<Declarante303(long empresa, int periodo)> declarante;
    // The same for every company desde..hasta at once (optional: without it, declarante
    // is asked company by company).
    std::function<QHash<long, Declarante303>(long desde, long hasta, int periodo)> declarantes;
    // ComunMod.NombreFicheroPresentacion for model "303": the full path of the company's file.
    std::function<QString(int periodo, const QString &modo, long empresa, long hasta, const QString &mensu)> nombreFichero;
    // The same from the company's data read before (optional, with empresasFichero:
    // the companies desde..hasta found, read at once).
    std::function<QString(int periodo, const QString &modo, long empresa, long hasta, const QString &mensu,
                          const EmpresaFichero303 &datos)>
        nombreFicheroDe;
    std::function<QHash<long, EmpresaFichero303>(long desde, long hasta)> empresasFichero;
    // ComunI.IniciaRelacion("303").
    std::function<void()> iniciaRelacion;
    // A line of the run's relation (ComunI.AnadeRelacion).
    std::function<void(const QString &linea)> anadeRelacion;
    // ComunMod.HistorialListado: in mode "I" the file into the relation; the history row.
    std::function<void(long empresa, int periodo, const QString &modo, const QString &fichero)> historial;
    // The history rows of many files at once, without their relation lines and without
    // the SQL-error window (optional: without it, historial is asked file by file).
    std::function<void(const QList<FicheroEscrito303> &ficheros, const QString &modo)> historiales;
    // ComunI.MuestraRelacion("303", ...): the result window, offering the direct filing of
    // the file of a one-company run.
    std::function<void(const QString &fichero, bool directo, long empresa, const QString &nif, int periodo)>
        muestraRelacion;
};

// The services the run uses; a service not installed stops the run with
// "Opción pendiente de instalar: " and its name. ServiciosComunes are the
// common routines that exist: the marked companies, the company data, the
// declarant, the file name, the relation's lines and the history (the filing
// folder check, the start of the relation and its window are installed by
// those who provide them).
Servicios303 ServiciosComunes();
const Servicios303 &Servicios();
void EstableceServicios(const Servicios303 &s);

// The run. Arguments as the listing and file driver passes them from the 303 run
// dialog: the first company (0 with the last 0: the marked companies; on return
// the company of the last file written), the last company, the period, the
// complementary mark (unused), the receipt number of the return this one
// complements, the mode ("I" AEAT file, "L" paper listing, "B" draft: no result
// window), the date (unused), the copy mark (unused), the payment check ("S"
// keeps the IBAN out), the declaration type of a positive and of a negative
// result (the latter also stored as ComDev), the period kind ("T" quarterly,
// anything else monthly), the path of the last file written (out), and the two
// first-quarter declarations the 2020 design writes. False when the filing
// folder is not available or no company is marked; true otherwise, also when
// nothing was written.
bool GeneraFichero303(long &desde, long hasta, int periodo, const QString &complementaria,
                      const QString &justificante, const QString &modo, const QDate &fecha, const QString &copia,
                      const QString &domiciliacion, const QString &tipoPositivo, const QString &tipoNegativo,
                      const QString &mensu, QString &fichero, bool renuncia, bool reduceDias);

// The run from the listing and file driver's request. Options of the 303 run
// dialog, by the driver's names or else by the names of its controls:
// "Complementaria"/"ChkComp", "Justificante"/"txtNJust", "Copia"/"ChkCop",
// "Efectivo"/"Chkefec", "Domiciliacion"/"Cmbdomic", "ComDev"/"txtComDev" (texts),
// "Renuncia"/"ChkRenuncia", "ReduceDias"/"ChkDias" (Booleans). A draft request
// runs in mode "B". 1 when the run went through.
int ListaFichero(PeticionListado &p);

// The activity check of a return: -1 when every simplified-regime line of the
// headings 453, 691.9 and 722 names its activity ("1" or "2"); otherwise says so
// for the first that does not and answers its line number. The return is the
// record's company, period and period kind.
int CompruebaActividades(const Cls303 &r);
int CompruebaActividadesEmpresa(long empresa, int periodo, const QString &mensu = QStringLiteral("T"));

// Writes "EnvioError303.txt" in the family folder with the companies refused
// for want of the regime answer and opens it; failures are ignored.
void MuestraErrorTributacion(const QString &lineas);
QString FicheroErrorTributacion();

}
