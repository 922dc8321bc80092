/*
 * Holds the shared pieces of a file run: opening a company's declarant, adapting steps that work
 * on a recordset's current row, the services a caller may replace, the texts shown to the user and
 * the marking of a written return. The service functions call the caller's hook when it is set and
 * fall back to the standard one otherwise. MarcaEntera is the delicate part, as it keeps the
 * database and the lines of the result list in step when a marking fails.
 */
#include "models/comun/ejecucion_fichero.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/interaccion.h"
#include "data/transaccion_perdida.h"
#include "models/comun/borrado.h"
#include "models/comun/confirmacion_perdida.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"

#include <QFile>
#include <QFileInfo>

namespace ComunMod {

// False means no declarant row was found; the recordset has been opened in either case and is left
// to the caller.
bool AbreDeclaranteEmpresa(long empresa, Recordset &declarante)
{
    const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(qint64(empresa)), true, false, false, empresa);
    ModSQL::AbreRs(declarante, sd.sql, sd.parametros, Mmain::Valores().ConnOrigen);
    return !declarante.Eof();
}

// Makes the unit of the run a row index and moves rs to that row before each step, so the steps
// can read the current row. They must be set in p before this call, since it wraps what it finds
// there, and rs must outlive p because it is held by reference.
void PorFilas(PasosFichero<int> &p, Recordset &rs, std::function<void(long desde, long hasta)> consulta)
{
    p.unidades = [&rs, consulta](long desde, long hasta, const QList<long> &) {
        // consulta has to fill rs first, as the row count is read right after it.
        consulta(desde, hasta);
        QList<int> filas;
        for (int i = 0; i < rs.RecordCount(); ++i)
            filas << i;
        return filas;
    };
    p.empresaDe = [&rs](int fila) {
        rs.irA(fila);
        return long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
    };
    // The init capture copies the old step before the assignment replaces it; reaching it through
    // p would make the wrapper call itself without end.
    p.escribe = [&rs, escribe = p.escribe](int &fila, long hasta) {
        rs.irA(fila);
        return escribe(fila, hasta);
    };
    // An unset step stays unset: a wrapper around it would look set and throw when called.
    if (p.marca)
        p.marca = [&rs, marca = p.marca](const int &fila, const QString &ruta) {
            rs.irA(fila);
            marca(fila, ruta);
        };
    if (p.envio)
        p.envio = [&rs, envio = p.envio](const int *ultimo, long hasta) {
            // Without a last unit the cursor is left where it was.
            if (ultimo)
                rs.irA(*ultimo);
            return envio(ultimo, hasta);
        };
}

}

namespace ComunMod::EjecucionFichero {

bool CompruebaCarpeta(const ServiciosFichero &s)
{
    if (s.compruebaCarpeta ? s.compruebaCarpeta() : ComunI::CompruebaCarpetaPresentacion())
        return true;
    ComunI::Mensaje(QStringLiteral("No se ha generado el fichero"), ComunI::vbInformation);
    return false;
}

bool EmpresasMarcadas(const ServiciosFichero &s, long &desde, long &hasta, QList<long> &empresas)
{
    return s.empresasMarcadas ? s.empresasMarcadas(desde, hasta, empresas) : ComunMod::EmpresasMarcadas(desde, hasta, empresas);
}

void IniciaRelacion(const ServiciosFichero &s, const QString &modelo)
{
    if (s.iniciaRelacion)
        s.iniciaRelacion(modelo);
    else
        ComunI::IniciaRelacion(modelo);
}

void AnadeRelacion(const ServiciosFichero &s, const QString &linea)
{
    if (s.anadeRelacion)
        s.anadeRelacion(linea);
    else
        ComunI::AnadeRelacion(linea);
}

void MuestraRelacion(const ServiciosFichero &s, const QString &modelo, const QString &fichero, const EnvioDirecto &e)
{
    if (s.muestraRelacion)
        s.muestraRelacion(modelo, fichero, e);
    else
        ComunI::MuestraRelacion(modelo, fichero, e.directo, e.empresa, e.nif, e.periodo);
}

QString TextoPeriodo(int periodo, const QString &mensu)
{
    // Period 3 reads "del mes 03" with "M" and "del trimestre 3" with "T" or any other value; with
    // "A" the number is not used.
    return mensu == QLatin1String("A")   ? QStringLiteral("anual")
           : mensu == QLatin1String("M") ? QStringLiteral("del mes %1").arg(periodo, 2, 10, QLatin1Char('0'))
                                         : QStringLiteral("del trimestre %1").arg(periodo);
}

QString TextoSinUnidades(const QString &modelo, long desde, long hasta, bool marcadas, const QString &periodo)
{
    // marcadas is tested first, so in that mode desde and hasta do not reach the text; 5 and 5
    // give "la empresa 5".
    const QString empresas = marcadas ? QStringLiteral("las empresas marcadas")
                             : desde == hasta ? QStringLiteral("la empresa %1").arg(desde)
                                              : QStringLiteral("las empresas de la %1 a la %2").arg(desde).arg(hasta);
    return QStringLiteral("No hay ningún modelo %1%2 grabado para %3.\r\nNo se ha generado ningún fichero.")
        .arg(modelo, periodo.isEmpty() ? QString() : QLatin1Char(' ') + periodo, empresas);
}

void DiceSinUnidades(const QString &modelo, long desde, long hasta, bool marcadas, const QString &periodo)
{
    ComunI::Mensaje(TextoSinUnidades(modelo, desde, hasta, marcadas, periodo), ComunI::vbInformation);
}

// Runs marca as one transaction, repeating it while the user chooses to retry. marca may therefore
// run more than once and must not rely on anything a failed attempt left in memory.
void MarcaEntera(const std::function<void()> &marca)
{
    const QString conn = Mmain::Valores().ConnModelos;
    // The lines the marking puts in the result list go with it: undone, they are taken out.
    const QFileInfo relacion(ComunI::FicheroRelacion());
    // The size on entry is the point to cut back to: with 120 bytes before and 180 after a failed
    // marking, the file returns to 120. With -1, no list on entry, nothing is cut.
    const qint64 lineas = relacion.exists() ? relacion.size() : -1;
    const auto deshazLineas = [&] {
        QFile f(relacion.filePath());
        if (lineas >= 0 && f.size() > lineas)
            f.resize(lineas);
    };
    for (;;) try {
        // Declared inside the try, so it is already destroyed when the catch block runs and the
        // outcome is settled there.
        ModSQL::Transaccion t({conn});
        t.perdidaAlLlamador();
        // The mark goes in before the work, so that ResuelvePerdida can later tell whether the
        // commit was applied.
        t.marca(conn);
        t.deshaceEntera();
        marca();
        t.confirma();
        ErroresBd::SinEmpresaGenerada::generada();
        return;
    } catch (const ErrorSql &e) {
        // Undone by now, or committed with its answer lost: its mark says which once the
        // server answers. Done, the file and its lines stay; undone, Reintentar marks it again.
        if (ErroresBd::ConexionPerdida(e, conn) && !ModSQL::TransaccionActiva()) {
            switch (ResuelvePerdida(e, conn)) {
            case TrasPerdida::Aplicada:
                ErroresBd::SinEmpresaGenerada::generada();
                return;
            case TrasPerdida::Reintentar:
                // The next attempt adds its lines again, so the old ones must go first or they
                // would appear twice.
                deshazLineas();
                continue;
            case TrasPerdida::Incierta:
                // Perhaps marked: its file is not taken away.
                throw MarcaIncierta(e);
            case TrasPerdida::Cancelada:
                // Leaves only the switch: the lines are cut and the original error is rethrown
                // below.
                break;
            }
        }
        deshazLineas();
        throw;
    }
}

bool Perdida(const ErrorSql &e) { return ComunMod::PerdidaSinReintento(e); }

void Descarta(const QString &ruta)
{
    // An empty path means there is no file to remove, and the path is mapped before it is used.
    if (!ruta.isEmpty())
        QFile::remove(Rutas::Mapea(ruta));
}

QString TextoNoEscrito(long empresa, const QString &ruta)
{
    return QStringLiteral("Empresa: %1  No se ha podido escribir el fichero: ").arg(empresa) + ruta;
}

QString LineaIncierta(long empresa, const QString &ruta)
{
    return QStringLiteral("Empresa %1: no se sabe si la declaración ha quedado marcada como presentada: se perdió la conexión "
                          "con el servidor al marcarla y no ha vuelto a responder. Se conserva su fichero ")
               .arg(empresa)
         + ruta + QStringLiteral("; compruebe la declaración cuando vuelva el servidor.");
}

// Tells the user the return is unchanged, so it only fits a marking known to be undone;
// LineaIncierta is for the unknown outcome.
QString LineaNoEscrita(long empresa, const ErrorSql &e)
{
    return QStringLiteral("Empresa %1: no se ha generado el fichero, la declaración queda como estaba. ").arg(empresa)
         + ErroresBd::ExplicaPerdida(e, Mmain::Valores().ConnModelos);
}

}
