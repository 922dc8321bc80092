#include "data/permisos.h"

#include "data/valores_programa.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/valor.h"

#include <QRegularExpression>

namespace ComunI {

namespace {

bool esAdministrador()
{
    return Mmain::Valores().CodUsu == Mmain::UsuarioAdministrador();
}

// The rows of the current user that bar a company in the current application.
QString condicionUsuario()
{
    const ValoresPrograma &v = Mmain::Valores();
    QString s = QStringLiteral("usu = %1 AND apli = %2").arg(ModSQL::Texto(v.CodUsu), ModSQL::Texto(v.Apli));
    if (v.Apli == QLatin1String("N"))
        s += QStringLiteral(" AND regimen = %1").arg(ModSQL::Texto(v.Regimen));
    else
        s += QStringLiteral(" AND deneg = 1");
    return s;
}

bool esNumero(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(s).hasMatch();
}

} // namespace

bool TieneAcceso(const QString &empresa)
{
    if (esAdministrador())
        return true;
    // The stored code is three-digit text; compared as a number so that "7" and "007" agree.
    const QString codigo = empresa.trimmed();
    const QString emp = esNumero(codigo)
        ? QStringLiteral("CAST(emp AS INTEGER) = %1").arg(codigo.toLongLong())
        : QStringLiteral("emp = %1").arg(ModSQL::Texto(empresa));
    const QString sql = QStringLiteral("SELECT emp FROM permisos WHERE %1 AND %2").arg(emp, condicionUsuario());
    if (!ModSQL::ExisteRegistro(sql, Mmain::Valores().ConnQvinto))
        return true;
    Mensaje(QStringLiteral("No tiene acceso a la empresa: ") + empresa, vbOKOnly | vbInformation);
    return false;
}

QString FiltroPermisos(const QString &columna, bool hayWhere, bool negar)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!ident.match(columna).hasMatch())
        throw ErrorArgumento(QStringLiteral("Columna de empresa no válida en el filtro de permisos: %1").arg(columna));
    if (esAdministrador())
        return QString();
    // Both sides as numbers: the company columns are numbers or three-digit text.
    // Rows without a company are left out so that NOT IN still answers.
    return QStringLiteral("%1CAST(%2 AS INTEGER) %3IN (SELECT CAST(emp AS INTEGER) FROM qvinto.permisos WHERE %4 AND emp IS NOT NULL) ")
        .arg(hayWhere ? QStringLiteral(" And ") : QStringLiteral(" WHERE "), columna,
             negar ? QStringLiteral("NOT ") : QString(), condicionUsuario());
}

}
