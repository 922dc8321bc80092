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

// The rows of the current user that bar a company in the current application:
// with p, the values as bound parameters ("?"), otherwise as quoted literals.
QString condicionUsuario(ModSQL::Parametros *p = nullptr)
{
    const ValoresPrograma &v = Mmain::Valores();
    auto valor = [p](const QString &t) {
        if (!p)
            return ModSQL::Texto(t);
        *p << t;
        return QStringLiteral("?");
    };
    QString s = QStringLiteral("usu = ") + valor(v.CodUsu);
    s += QStringLiteral(" AND apli = ") + valor(v.Apli);
    if (v.Apli == QLatin1String("N"))
        s += QStringLiteral(" AND regimen = ") + valor(v.Regimen);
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
    ModSQL::Parametros p;
    QString sql = QStringLiteral("SELECT emp FROM permisos WHERE ");
    if (esNumero(codigo)) {
        sql += QStringLiteral("CAST(emp AS INTEGER) = ?");
        p << codigo.toLongLong();
    } else {
        sql += QStringLiteral("emp = ?");
        p << empresa;
    }
    sql += QStringLiteral(" AND ") + condicionUsuario(&p);
    if (!ModSQL::ExisteRegistro(sql, p, Mmain::Valores().ConnQvinto))
        return true;
    Mensaje(QStringLiteral("No tiene acceso a la empresa: ") + empresa, vbOKOnly | vbInformation);
    return false;
}

QString FiltroPermisos(const QString &columna, bool hayWhere, bool negar)
{
    if (!ModSQL::EsIdentificador(columna))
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
