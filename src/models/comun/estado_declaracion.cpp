#include "models/comun/estado_declaracion.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "models/registro.h"

#include <optional>

namespace {
int actualiza(const QString &tabla, const QString &columna, const QString &valor, const ClaveDeclaracion &clave)
{
    ModSQL::Parametros p{valor};
    const QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(tabla) + QStringLiteral(" SET ") + columna
                      + QStringLiteral(" = ? WHERE ") + clave.condicion(p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

std::optional<int> periodoClave(int periodo)
{
    return periodo != 0 ? std::optional<int>(periodo) : std::nullopt;
}

// The returns of a declarant's NIF (every company of it) or of one company.
QString condicion(long empresa, std::optional<int> periodo, const QString &mensu, const QString &nif,
                  ModSQL::Parametros &p)
{
    if (nif.isEmpty())
        return ClaveDeclaracion::Actual(empresa, periodo, mensu).condicion(p);
    QString s = QStringLiteral("cif = ?");
    p << nif;
    if (periodo) {
        s += QStringLiteral(" AND per = ?");
        p << *periodo;
    }
    if (!mensu.isEmpty()) {
        s += QStringLiteral(" AND mensu = ?");
        p << mensu;
    }
    s += QStringLiteral(" AND apli = ? AND ano = ?");
    p << Mmain::Valores().Apli << Edition::actual().ano();
    return s;
}
}

namespace EstadoDeclaracion {

int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado)
{
    return actualiza(tabla, QStringLiteral("list"), estado, clave);
}

int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado)
{
    return actualiza(tabla, QStringLiteral("Bloqueo"), bloqueado ? QStringLiteral("S") : QStringLiteral("N"), clave);
}

}

namespace ComunI {

QString TablaModelo(const QString &modelo)
{
    return RegistroModelos::Tabla(modelo);
}

int ActualizaEstadoModelo(long empresa, int periodo, const QString &modelo, const QString &estado, const QString &nif,
                          const QString &comDev, const QString &mensu)
{
    ModSQL::Parametros p{estado};
    QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(TablaModelo(modelo)) + QStringLiteral(" SET List = ?");
    const bool presentado = estado == QLatin1String("L") || estado == QLatin1String("T");
    if (presentado)
        sql += QStringLiteral(", Bloqueo = 'S'");
    if (estado == QLatin1String("L")
        && (modelo == QLatin1String("202") || modelo == QLatin1String("303") || modelo == QLatin1String("111"))) {
        sql += QStringLiteral(", fecpres = ?");
        p << QDate::currentDate();
    }
    if (!comDev.isEmpty()) {
        sql += QStringLiteral(", ComDev = ?");
        p << comDev;
    }
    sql += QStringLiteral(" WHERE ") + condicion(empresa, periodoClave(periodo), mensu, nif, p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

int MarcaPresentado(long empresa, int periodo, const QString &modelo, const QDate &fechaPresentacion, const QString &nif,
                    const QString &mensu)
{
    ModSQL::Parametros p{fechaPresentacion};
    const QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(TablaModelo(modelo))
                      + QStringLiteral(" SET List = 'L', fecpres = ?, Bloqueo = 'S' WHERE ")
                      + condicion(empresa, periodo, mensu, nif, p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

bool CambiaBloqueo(const QString &bloqueo, long empresa, const QString &modelo, int periodo, const QString &mensu)
{
    const bool bloquear = bloqueo == QLatin1String("S");
    const int filas = EstadoDeclaracion::CambiaBloqueo(TablaModelo(modelo),
                                                       ClaveDeclaracion::Actual(empresa, periodoClave(periodo), mensu),
                                                       bloquear);
    return bloquear && filas > 0;
}

bool EstaBloqueado(long empresa, const QString &modelo, int periodo, const QString &mensu)
{
    ModSQL::Parametros p;
    const QString sql = QStringLiteral("SELECT emp FROM ") + IdentificadorSeguro(TablaModelo(modelo))
                      + QStringLiteral(" WHERE ")
                      + ClaveDeclaracion::Actual(empresa, periodoClave(periodo), mensu).condicion(p)
                      + QStringLiteral(" AND Bloqueo = 'S' LIMIT 1");
    return ModSQL::ExisteRegistro(sql, p, Mmain::Valores().ConnModelos);
}

bool EstaPresentada(const QString &estado, const QString &csv)
{
    return estado.trimmed().toUpper() == QLatin1String("T") || !csv.trimmed().isEmpty();
}

bool ConfirmaDesbloqueo(const QString &estado, const QString &csv)
{
    if (!EstaPresentada(estado, csv))
        return true;
    return Mensaje(QStringLiteral("La declaración está presentada en la AEAT. Si la desbloquea podrá modificarla y dejará "
                                  "de coincidir con lo presentado.\r\n\r\n¿Desea desbloquearla?"),
                   vbYesNo | vbQuestion | vbDefaultButton2)
        == vbYes;
}

DejarCambios PreguntaGuardarCambios()
{
    switch (Mensaje(QStringLiteral("¿Desea guardar los cambios?"), vbYesNoCancel | vbQuestion)) {
    case vbYes:
        return DejarCambios::Guardar;
    case vbNo:
        return DejarCambios::Descartar;
    default:
        return DejarCambios::Quedarse;
    }
}

}
