#include "models/m349/servicios349.h"

#include "data/valores_programa.h"
#include "ui/acciones_principal.h"
#include "ui/actualizaciones.h"

namespace {

// The program's common services. A service that is not installed yet says so
// ("Opción pendiente de instalar: " and its name) and answers as a failure, so
// that no run goes on as if it had been done.
class ServiciosComunes349 : public Servicios349 {
public:
    bool estaBloqueado(long, int, const QString &) override { return pendiente("ComunI.EstaBloqueado"), true; }
    int confirmaRegenerar(long, int, int &, const QString &) override
    {
        pendiente("ComunMod.ConfirmaRegenerar");
        return 2;
    }
    int confirmaRegenerarAnual(long, int, int &, bool, const QString &) override
    {
        pendiente("ComunMod.ConfirmaRegenerarAnual");
        return 2;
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
    bool empresasMarcadas(long &, long &, QList<long> &) override { return pendiente("ComunMod.EmpresasMarcadas"), false; }
    Sentencia sqlDeclarante(long) override
    {
        pendiente("ComunMod.SqlDatosDeclarante");
        Sentencia s;
        s << QStringLiteral("SELECT 1 AS emp_cif WHERE 1 = 0");
        return s;
    }
    QString nombreFichero(int, long, long, const QString &) override
    {
        pendiente("ComunMod.NombreFicheroPresentacion");
        return QString();
    }
    void ficherosErrores(const QString &) override {}
    void iniciaRelacion() override {}
    void anadeRelacion(const QString &) override {}
    void muestraRelacion() override {}
    void marcaPresentada(long, int, const QString &) override { pendiente("ComunI.ActualizaEstadoModelo"); }

    QString datosEmpresa(long, QString &, int &) override { return pendiente("ComunMod.DatosEmpresa"), QString(); }
    long empresaSiguiente(long, int, bool, const QString &) override { return pendiente("ComunMod.EmpresaSiguiente"), 0; }
    int periodoSiguiente(int &, bool, bool) override { return pendiente("ComunMod.PeriodoSiguiente"), 0; }
    bool avisoPeriodosPosteriores(long, int, const QString &) override
    {
        return pendiente("ComunMod.AvisoPeriodosPosteriores"), false;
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
