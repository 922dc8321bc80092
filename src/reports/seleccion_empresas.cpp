/*
 * Keeps in linsop a working list of companies with a mark on each, separated by computer through
 * the usu column. Llena has to run first, as it replaces the rows that Filas, Marca and HayDatos
 * work on, and marks set earlier are lost with the old rows.
 */
#include "reports/seleccion_empresas.h"

#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/valores_programa.h"

namespace SeleccionEmpresas {

void Llena(const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString t = QStringLiteral("mod") + modelo;
    // The table name is joined into the SQL text and cannot be bound, so it must be a plain
    // identifier. Otherwise the function leaves before the delete and the previous selection
    // stays.
    if (!ModSQL::EsIdentificador(t))
        return;
    // The insert below names this column, so it must exist by then.
    if (!ModSQL::ExisteColumna(QStringLiteral("linsop"), QStringLiteral("list"), v.ConnModelos))
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE linsop ADD list VARCHAR(1)"), v.ConnModelos);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM linsop WHERE usu = ?"), {v.Equipo}, v.ConnModelos);
    const bool nomina = v.Apli == QLatin1String("N");
    const QString e = nomina ? QStringLiteral("empresas.") : QStringLiteral("empconta.");
    // DISTINCT folds a company's several periods into one row. COALESCE is needed because joining
    // a null gives null: with no bank and account "123" the result is "123" instead of nothing.
    QString sql = QStringLiteral("INSERT INTO linsop (emp, nom, cif, chc, cc, usu, list) SELECT DISTINCT ") + t
                + QStringLiteral(".emp, ") + v.NombreEmpresaSql + QStringLiteral(", ") + t + QStringLiteral(".cif, ") + e
                + (nomina ? QStringLiteral("emph_c") : QStringLiteral("emp_chc")) + QStringLiteral(", COALESCE(") + e
                + (nomina ? QStringLiteral("empban2") : QStringLiteral("emp_ban2")) + QStringLiteral(", '') || COALESCE(") + e
                + (nomina ? QStringLiteral("empcta2") : QStringLiteral("emp_cta2")) + QStringLiteral(", ''), ?, ") + t
                + QStringLiteral(".list FROM ") + t + ComunI::JoinEmpresas(modelo) + ComunI::JoinDircon(modelo)
                + QStringLiteral("WHERE ") + t + QStringLiteral(".ano = ?")
                + ComunI::FiltroPermisos(t + QStringLiteral(".emp"), true, true) + QStringLiteral(" AND ") + t
                + QStringLiteral(".apli = ? AND ") + t + QStringLiteral(".list = 'G'");
    // The order follows the question marks in the text: computer, year, application and, for
    // payroll, the regime last.
    ModSQL::Parametros p{v.Equipo, Edition::actual().ano(), v.Apli};
    if (nomina) {
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".reg = ?");
        p << v.Regimen;
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos);
}

Recordset Filas()
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, nom, cif, chc, cc, usu, list, mar FROM linsop WHERE usu = ? ORDER BY emp"),
                   {v.Equipo}, v.ConnModelos);
    return rs;
}

void Marca(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    // A null mark falls into ELSE and becomes 1, so the first call on a newly inserted row marks
    // it.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE linsop SET mar = CASE WHEN mar = 1 THEN 0 ELSE 1 END WHERE emp = ? AND usu = ?"),
                       {qint64(empresa), v.Equipo}, v.ConnModelos);
}

bool HayDatos()
{
    const ValoresPrograma &v = Mmain::Valores();
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT mar FROM linsop WHERE mar = 1 AND usu = ?"), {v.Equipo}, v.ConnModelos);
}

QString TextoEstado(const QString &letra)
{
    if (letra == QLatin1String("G"))
        return QStringLiteral("Generado");
    if (letra == QLatin1String("L"))
        return QStringLiteral("Listado");
    if (letra == QLatin1String("T"))
        return QStringLiteral("Telemática");
    return letra;
}

}
