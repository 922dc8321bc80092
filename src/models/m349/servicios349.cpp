#include "models/m349/servicios349.h"

#include "common/declarante.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/navegacion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "ui/acciones_principal.h"
#include "ui/actualizaciones.h"

namespace {

const QString kModelo = QStringLiteral("349");

// The program's common services. A service that is not installed yet says so
// ("Opción pendiente de instalar: " and its name) and answers as a failure, so
// that no run goes on as if it had been done.
class ServiciosComunes349 : public Servicios349 {
public:
    bool estaBloqueado(long, int, const QString &) override { return pendiente("ComunI.EstaBloqueado"), true; }
    int confirmaRegenerar(long empresa, int periodo, int &respuesta, const QString &mensu) override
    {
        return ComunMod::ConfirmaRegenerar(kModelo, empresa, periodo, respuesta, QString(), mensu);
    }
    int confirmaRegenerarAnual(long empresa, int periodo, int &respuesta, bool soloAnuales, const QString &mensu) override
    {
        return ComunMod::ConfirmaRegenerarAnual(kModelo, empresa, empresa, periodo, respuesta, soloAnuales, mensu);
    }
    bool actualizaDiario(long empresa) override
    {
        return Mmain::Valores().Apli == QLatin1String("C") ? ComunI::ActualizaBdContabilidad(empresa)
                                                            : ComunI::ActualizaBdContabilidad2(empresa);
    }
    void iniciaIncidencias() override { pendiente("ComunI.IniciaIncidencias"); }
    void anadeIncidencia(long, const QString &) override {}
    void muestraIncidencias() override {}
    void iniciaAvisos(const QString &) override { pendiente("ComunI.IniciaFichero"); }
    void anadeAviso(const QString &, const QString &) override {}
    void muestraAvisos(const QString &) override {}

    bool compruebaCarpetaPresentacion() override { return pendiente("ComunI.CompruebaCarpetaPresentacion"), false; }
    bool empresasMarcadas(long &desde, long &hasta, QList<long> &empresas) override
    {
        return ComunMod::EmpresasMarcadas(desde, hasta, empresas);
    }
    Sentencia sqlDeclarante(long empresa) override { return ComunMod::SqlDatosDeclarante(Valor(), true, false, false, empresa); }
    QString nombreFichero(int periodo, long empresa, long hasta, const QString &mensu) override
    {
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
    void iniciaRelacion() override { pendiente("ComunI.IniciaRelacion"); }
    void anadeRelacion(const QString &linea) override { ComunI::AnadeRelacion(linea); }
    void muestraRelacion() override { pendiente("ComunI.MuestraRelacion"); }
    void marcaPresentada(long, int, const QString &) override { pendiente("ComunI.ActualizaEstadoModelo"); }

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
    bool posicionaModelo(long &, int &) override { return pendiente("ComunI.PosicionaModelo"), false; }

private:
    static void pendiente(const char *servicio) { AccionesPrincipal::Ejecuta(QString::fromLatin1(servicio)); }
};

ServiciosComunes349 &comunes()
{
    static ServiciosComunes349 s;
    return s;
}

Servicios349 *instalados = nullptr;

}

namespace Gen349 {

Servicios349 &Servicios() { return instalados ? *instalados : comunes(); }
void EstableceServicios(Servicios349 *s) { instalados = s; }

}
