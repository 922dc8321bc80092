/*
 * Connects the 349's generation, file writer and editor with the program's common model services,
 * adding the model number to the calls that need it. Callers reach it through Gen349::Servicios(),
 * which gives the object installed with EstableceServicios or, with none installed, one shared
 * adapter built at its first use. The one thing the adapter keeps is the read of stored returns
 * for the current run: leeGuardadas fills it and sinGuardar answers from it, so the read has to
 * come before the first company. An answer of nullopt means that the usual questions have to be
 * asked for that company.
 */
#include "models/m349/servicios349.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/navegacion.h"
#include "common/nombre_fichero.h"
#include "common/posicion_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "ui/actualizaciones.h"


namespace {

const QString kModelo = QStringLiteral("349");

// The program's common services. A service that is not installed yet says so
// ("Opción pendiente de instalar: " and its name) and answers as a failure, so
// that no run goes on as if it had been done.
class ServiciosComunes349 : public Servicios349 {
public:
    bool estaBloqueado(long empresa, int periodo, const QString &mensu) override
    {
        return ComunI::EstaBloqueado(empresa, kModelo, periodo, mensu);
    }
    int confirmaRegenerar(long empresa, int periodo, int &respuesta, const QString &mensu,
                          std::optional<PeticionBorrado> &pendiente) override
    {
        return ComunMod::ConfirmaRegenerar(kModelo, empresa, periodo, respuesta, QString(), mensu, pendiente);
    }
    int confirmaRegenerarAnual(long empresa, int periodo, int &respuesta, bool soloAnuales, const QString &mensu,
                               std::optional<PeticionBorrado> &pendiente) override
    {
        return ComunMod::ConfirmaRegenerarAnual(kModelo, empresa, empresa, periodo, respuesta, soloAnuales, mensu, pendiente);
    }
    bool actualizaDiario(long empresa) override
    {
        // Program "C" updates the catalog with one routine and the other programs with the second;
        // the choice is made at each call from the Apli value in force.
        return Mmain::Valores().Apli == QLatin1String("C") ? ComunI::ActualizaBdContabilidad(empresa)
                                                            : ComunI::ActualizaBdContabilidad2(empresa);
    }
    void leeGuardadas(const PeticionGeneracion &peticion) override { guardadas_.lee(peticion); }
    std::optional<int> sinGuardar(long empresa) const override { return guardadas_.sinGuardar(empresa); }
    void iniciaIncidencias() override { ComunI::IniciaIncidencias(kModelo, false); }
    void anadeIncidencia(long empresa, const QString &texto) override
    {
        // Without a text the locked company's line is written, so an incident with a text of its
        // own must not arrive here empty.
        if (texto.isEmpty())
            ComunI::AnadeIncidencia(kModelo, empresa);
        else
            ComunI::AnadeIncidencia(kModelo, empresa, texto);
    }
    void muestraIncidencias() override { ComunI::MuestraIncidencias(kModelo); }
    void iniciaAvisos(const QString &fichero) override { ComunI::IniciaFichero(fichero, kModelo); }
    void anadeAviso(const QString &fichero, const QString &linea) override { ComunI::AnadeLinea(fichero, linea); }
    void muestraAvisos(const QString &fichero) override { ComunI::MuestraAvisos(fichero, kModelo); }

    bool compruebaCarpetaPresentacion() override { return ComunI::CompruebaCarpetaPresentacion(); }
    bool empresasMarcadas(long &desde, long &hasta, QList<long> &empresas) override
    {
        return ComunMod::EmpresasMarcadas(desde, hasta, empresas);
    }
    Sentencia sqlDeclarante(long empresa) override { return ComunMod::SqlDatosDeclarante(Valor(), true, false, false, empresa); }
    QString nombreFichero(int periodo, long empresa, long hasta, const QString &mensu) override
    {
        // The routine also fills in these three; this service hands on the path alone, so they are
        // dropped on return.
        QString nif, nombre;
        int ndir = 0;
        return ComunMod::NombreFicheroPresentacion(kModelo, periodo, QStringLiteral("I"), empresa, hasta, nif, nombre, ndir,
                                                   mensu);
    }
    void ficherosErrores(const QString &fichero) override
    {
        QString errores, caratula;
        ComunMod::FicherosErrores(QStringLiteral("I"), errores, caratula, fichero);
    }
    void iniciaRelacion() override { ComunI::IniciaRelacion(kModelo); }
    void anadeRelacion(const QString &linea) override { ComunI::AnadeRelacion(linea); }
    void muestraRelacion(const QString &fichero) override
    {
        // An empty name stands for a run that wrote no file; the list is then shown without one.
        if (fichero.isEmpty())
            ComunI::MuestraRelacionSinFicheros(kModelo);
        else
            ComunI::MuestraRelacion(kModelo, fichero, false, 0, QString(), 0);
    }
    void marcaPresentada(long empresa, int periodo, const QString &mensu) override
    {
        ComunI::ActualizaEstadoModelo(empresa, periodo, kModelo, QStringLiteral("T"), QString(), QString(), mensu);
    }

    QString datosEmpresa(long empresa, QString &nif, int &ndir) override
    {
        QString modo202;
        return ComunMod::DatosEmpresa(empresa, nif, ndir, modo202);
    }
    long empresaSiguiente(long empresa, int periodo, bool adelante, const QString &mensu) override
    {
        return ComunMod::EmpresaSiguiente(kModelo, empresa, periodo, adelante, mensu);
    }
    int periodoSiguiente(int &periodo, bool adelante, bool mensual) override
    {
        return ComunMod::PeriodoSiguiente(periodo, adelante, mensual);
    }
    bool avisoPeriodosPosteriores(long empresa, int periodo, const QString &accion) override
    {
        return ComunMod::AvisoPeriodosPosteriores(kModelo, empresa, periodo, accion);
    }
    bool posicionaModelo(long &empresa, int &periodo) override { return ComunI::PosicionaModelo(empresa, periodo, kModelo); }

private:
    Guardadas349 guardadas_;
};

ServiciosComunes349 &comunes()
{
    // Built at the first call and kept until the program ends, so guardadas_ outlives a run and
    // has to be read again for the next one.
    static ServiciosComunes349 s;
    return s;
}

// Not owned: nothing here deletes it, so whoever installs an object keeps it alive until another
// one, or nullptr, takes its place.
Servicios349 *instalados = nullptr;

}

void Guardadas349::lee(const PeticionGeneracion &peticion)
{
    // Emptied before the test below, because a skipped read leaves rango_ as it stands here and
    // the counts of an earlier run would remain in it.
    rango_ = ComunMod::GuardadasDelRango();
    // Period 0 goes to the read without the period check. For the others a non-empty text from
    // PeriodoNoValido stops the test at &&, so the tables are not touched and leidas_ stays false,
    // as it does when the read itself fails.
    leidas_ = (peticion.periodo == 0 || ComunI::PeriodoNoValido(kModelo, peticion.mensu, peticion.periodo).isEmpty())
              && rango_.lee(kModelo, peticion);
}

std::optional<int> Guardadas349::sinGuardar(long empresa) const
{
    // Each company is otherwise asked on its own, as ever.
    if (!leidas_ || rango_.guardada(empresa))
        return std::nullopt;
    // Reached after a good read, for a company that the range does not hold as stored.
    return rango_.veces(empresa);
}

namespace Gen349 {

Servicios349 &Servicios() { return instalados ? *instalados : comunes(); }
void EstableceServicios(Servicios349 *s) { instalados = s; }

}
