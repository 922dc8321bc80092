#pragma once
// The common model services the 349 generation, file writer and editor call,
// behind one small interface: the run files, the regeneration questions, the
// lock check, the filing folder, the marked companies, the declarant, the output
// file name and the state of a written return. The program installs the common
// services (ServiciosComunes349); the tests install a double that records the
// calls and answers as scripted.

#include "bridge/sentencia.h"
#include "models/comun/borrado.h"
#include "registry/modelo.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The companies of a run's range with no 349 of the year stored and their counts of
// generations, in one read (the real services' leeGuardadas and sinGuardar).
class Guardadas349 {
public:
    // Nothing is read for a period the model has not got (its question says so), nor when
    // the tables cannot be read so.
    void lee(const PeticionGeneracion &peticion);
    std::optional<int> sinGuardar(long empresa) const;

private:
    bool leidas_ = false;
    ComunMod::GuardadasDelRango rango_;
};

class Servicios349 {
public:
    virtual ~Servicios349() = default;

    // --- Generation ------------------------------------------------------------------------
    // A locked 349 of the company for the period and kind.
    virtual bool estaBloqueado(long empresa, int periodo, const QString &mensu) = 0;
    // The replacement questions of a company (answers of ComunMod::Regeneracion:
    // 7 generate, 6 stop or skip, 2 cancelled, 1 generate after the annual question).
    // The deletion a yes asks for is left in pendiente, for the company's transaction.
    virtual int confirmaRegenerar(long empresa, int periodo, int &respuesta, const QString &mensu,
                                  std::optional<PeticionBorrado> &pendiente) = 0;
    virtual int confirmaRegenerarAnual(long empresa, int periodo, int &respuesta, bool soloAnuales,
                                       const QString &mensu, std::optional<PeticionBorrado> &pendiente) = 0;
    // The company's journal catalog brought up to date; false when that failed.
    virtual bool actualizaDiario(long empresa) = 0;
    // Before the run's first company: which companies of its range have no 349 of the
    // year stored, with their counts of generations, read at once. For such a company
    // sinGuardar gives its count: nothing of it can be locked and no question is asked.
    // None when not known (nothing read, or the company has a 349 stored).
    virtual void leeGuardadas(const PeticionGeneracion &) {}
    virtual std::optional<int> sinGuardar(long) const { return std::nullopt; }
    // The run's incident file "Gen349.txt": started, one company's line (an empty
    // text: the locked company's line), shown.
    virtual void iniciaIncidencias() = 0;
    virtual void anadeIncidencia(long empresa, const QString &texto) = 0;
    virtual void muestraIncidencias() = 0;
    // The warnings file of the run: started with its title, a line, shown.
    virtual void iniciaAvisos(const QString &fichero) = 0;
    virtual void anadeAviso(const QString &fichero, const QString &linea) = 0;
    virtual void muestraAvisos(const QString &fichero) = 0;

    // --- AEAT file ---------------------------------------------------------------------------
    // The filing folder exists (or was created after its question).
    virtual bool compruebaCarpetaPresentacion() = 0;
    // The companies marked for this computer (that the user may use); false when none.
    virtual bool empresasMarcadas(long &desde, long &hasta, QList<long> &empresas) = 0;
    // The declarant row of the company, opened on ConnOrigen (columns emp_cif,
    // dir_ape1, dir_ape2, dir_nom, TelCon, PerCon).
    virtual Sentencia sqlDeclarante(long empresa) = 0;
    // The path of the company's file; empty when the filing folder is not there.
    virtual QString nombreFichero(int periodo, long empresa, long hasta, const QString &mensu) = 0;
    // Removes the file left by an earlier run and the folder's error file.
    virtual void ficherosErrores(const QString &fichero) = 0;
    // The run's result list: started, a line, shown.
    virtual void iniciaRelacion() = 0;
    virtual void anadeRelacion(const QString &linea) = 0;
    virtual void muestraRelacion(const QString &fichero) = 0;   // the last file written
    // The return written: state "T" and locked, for its period and kind.
    virtual void marcaPresentada(long empresa, int periodo, const QString &mensu) = 0;

    // --- Editor ----------------------------------------------------------------------------------
    // The company's name (empty when not found, nif and ndir then unchanged), NIF and address number.
    virtual QString datosEmpresa(long empresa, QString &nif, int &ndir) = 0;
    // The next or previous company, among those the user may use, with a 349 of the
    // period and kind; 0 after the end-of-range message.
    virtual long empresaSiguiente(long empresa, int periodo, bool adelante, const QString &mensu) = 0;
    // The next or previous period (0 beyond the last and before the first), into periodo too.
    virtual int periodoSiguiente(int &periodo, bool adelante, bool mensual) = 0;
    // Before the first change to a written statement ("A" add, "M" modify, "B" delete).
    virtual bool avisoPeriodosPosteriores(long empresa, int periodo, const QString &accion) = 0;
    // Asks for a company and period with a stored 349; false when cancelled or none there.
    virtual bool posicionaModelo(long &empresa, int &periodo) = 0;
};

namespace Gen349 {
// The services in use; without one installed, the program's common services.
Servicios349 &Servicios();
void EstableceServicios(Servicios349 *s);   // nullptr: back to the program's
}
