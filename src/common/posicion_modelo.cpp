/*
 * Answers whether a model's return is stored and lets the user pick one to go to. PosicionaModelo
 * runs the "FrmPosicion" dialog and checks the choice with ExisteModelo before handing it to the
 * caller. The join and presenter functions only pass the model's table name or the current
 * application on to SqlCatalogo.
 */
#include "common/posicion_modelo.h"

#include "common/sql_catalogo.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/conexion.h"
#include "registry/clave_declaracion.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"

#include <QVariantMap>
#include <optional>

namespace ComunI {

bool ExisteModelo(long empresa, int periodo, const QString &modelo, Comunero130 *comunero)
{
    const QString tabla = IdentificadorSeguro(RegistroModelos::Tabla(modelo));
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::Parametros p;
    // Period 0 goes into the key as no period at all, not as a period numbered 0.
    const ClaveDeclaracion clave =
        ClaveDeclaracion::Actual(empresa, periodo != 0 ? std::optional<int>(periodo) : std::nullopt);
    // condicion returns the text and fills p with its values, so it must run before p is used.
    // Both queries below share the same pair.
    const QString donde = clave.condicion(p);
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla + QStringLiteral(" WHERE ") + donde, p,
                                v.ConnModelos))
        return false;
    // Only 130 fills comunero, with the first co-owner by NIF and address number; for other models
    // it stays as the caller left it.
    if (comunero && modelo == QLatin1String("130")) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dni, ndni FROM ") + tabla + QStringLiteral(" WHERE ") + donde
                               + QStringLiteral(" ORDER BY dni, ndni LIMIT 1"),
                       p, v.ConnModelos);
        if (!rs.Eof()) {
            comunero->dni = QvaRCom::NuloACadena(rs.campo(QStringLiteral("dni")));
            // Keeps the low byte, so the result lies between 0 and 255: 300 would become 44.
            comunero->ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("ndni"))).numero()) & 0xFF;
        }
        ModSQL::CierraRs(rs);
    }
    return true;
}

bool PosicionaModelo(long &empresa, int &periodo, const QString &modelo, Comunero130 *comunero)
{
    const QVariantMap r = AccionesPrincipal::Ejecuta(QStringLiteral("FrmPosicion"),
                                                     {{QStringLiteral("Per"), periodo}, {QStringLiteral("Modelo"), modelo}})
                              .toMap();
    const QString emp = r.value(QStringLiteral("Empresa")).toString().trimmed();
    // An empty result, a Tag with text or a blank company all end here without a message, and the
    // caller's position does not change.
    if (r.isEmpty() || !r.value(QStringLiteral("Tag")).toString().isEmpty() || emp.isEmpty())
        return false;
    const long nuevaEmpresa = emp.toLong();
    const int nuevoPeriodo = r.value(QStringLiteral("Periodo")).toInt() & 0xFF;
    if (!ExisteModelo(nuevaEmpresa, nuevoPeriodo, modelo, comunero)) {
        Mensaje(QStringLiteral("No existe datos del modelo: ") + modelo + QStringLiteral("\r\nde la empresa: ")
                    + QString::number(nuevaEmpresa) + QStringLiteral("\r\nen el trimestre: ") + QString::number(nuevoPeriodo),
                vbInformation);
        return false;
    }
    // The caller's values are replaced only once the return is known to exist, so after a false
    // the editor still stands on its old company and period.
    empresa = nuevaEmpresa;
    periodo = nuevoPeriodo;
    return true;
}

QString JoinEmpresas(const QString &modelo)
{
    return SqlCatalogo::JoinEmpresas(QStringLiteral("Mod") + modelo, Mmain::Valores().Apli);
}

QString JoinRamas(const QString &modelo)
{
    return SqlCatalogo::JoinRamas(QStringLiteral("Mod") + modelo);
}

QString JoinDircon(const QString &modelo)
{
    return SqlCatalogo::JoinDircon(QStringLiteral("Mod") + modelo);
}

void DatosPresentador(QString &nombre, QString &telefono)
{
    // The flag tells SqlCatalogo whether the current application is payroll ("N").
    const SqlCatalogo::Presentador p = SqlCatalogo::PresentadorPrograma(Mmain::Valores().Apli == QLatin1String("N"));
    nombre = p.nombre;
    telefono = p.telefono;
}

}
