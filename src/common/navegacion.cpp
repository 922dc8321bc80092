/*
 * Moves the model editors through the stored returns and guards or marks their list state. The two
 * searches for a neighbour read the model's table with the year, the application and the
 * permission filter, and report the end of the range themselves before returning 0.
 * PeriodoSiguiente is plain arithmetic and does not look at the database. AvisoPeriodosPosteriores
 * decides whether a change may go on, and CambiaEstadoLista is the only one here that writes to
 * the table. Conditions are added to the SQL text and to the parameter list in step, because the
 * placeholders are matched by position.
 */
#include "common/navegacion.h"

#include "data/clsimpresos.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace {

QString tabla(const QString &modelo)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL text and has to
    // pass through IdentificadorSeguro first.
    return IdentificadorSeguro(QStringLiteral("mod") + modelo);
}

bool nomina()
{
    return Mmain::Valores().Apli == QLatin1String("N");
}

QString direccion(bool adelante)
{
    return adelante ? QStringLiteral("última") : QStringLiteral("primera");
}

}

namespace ComunMod {

long EmpresaSiguiente(const QString &modelo, long empresa, int periodo, bool adelante, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The nearest neighbour is the smallest company above the current one, or the largest below
    // it. With returns stored for 3, 7 and 12, going from 7 gives 12 forwards and 3 backwards.
    QString sql = QStringLiteral("SELECT ") + (adelante ? QStringLiteral("MIN") : QStringLiteral("MAX"))
                + QStringLiteral("(emp) AS Emp FROM ") + tabla(modelo) + QStringLiteral(" WHERE emp ")
                + (adelante ? QStringLiteral(">") : QStringLiteral("<")) + QStringLiteral(" ? And apli = ? And ano = ?");
    ModSQL::Parametros p{qint64(empresa), v.Apli, Edition::actual().ano()};
    // For 349 the period is compared even when it is 0, so 0 finds only the returns stored with
    // period 0; for another model 0 means any period.
    if (modelo == QLatin1String("349") || periodo != 0) {
        sql += QStringLiteral(" And per = ?");
        p << periodo;
    }
    if (!mensu.isEmpty()) {
        sql += QStringLiteral(" And mensu = ?");
        p << mensu;
    }
    if (nomina()) {
        sql += QStringLiteral(" And reg = ?");
        p << v.Regimen;
    }
    sql += ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    // MIN and MAX without GROUP BY give one row even when nothing matches, with a null in it. The
    // null becomes 0, so the test that counts is the one on emp, not Eof.
    const long emp = rs.Eof() ? 0 : long(QvaRCom::NuloACero(rs.campo(QStringLiteral("Emp"))).numero());
    if (emp != 0)
        return emp;
    QString aviso = QStringLiteral("Llegamos a la ") + direccion(adelante) + QStringLiteral(" empresa del rango");
    if (!mensu.isEmpty()) {
        aviso += QStringLiteral(" de modalidad ")
               + (mensu == QLatin1String("T")   ? QStringLiteral("Trimestral")
                  : mensu == QLatin1String("A") ? QStringLiteral("Anual")
                                                : QStringLiteral("Mensual"));
    }
    ComunI::Mensaje(aviso, ComunI::vbInformation, QString(), true, mensu.isEmpty() ? 0 : 2);
    return 0;
}

long DeclaranteSiguiente(long empresa, int periodo, bool adelante, QString &nif, int &ndir, const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The co-owner's NIF and address number; a model whose returns have none (no dni
    // column) has one declarant per company, its own.
    const bool comuneros = ModSQL::ExisteColumna(QStringLiteral("mod") + modelo, QStringLiteral("dni"), v.ConnModelos);
    // Both pairs of columns are read under the aliases dni and ndni, so the code after the query
    // is the same for models with and without co-owners.
    const QString dni = comuneros ? QStringLiteral("dni") : QStringLiteral("cif");
    const QString ndni = comuneros ? QStringLiteral("ndni") : QStringLiteral("ndir");
    const QString base = QStringLiteral("SELECT emp, ") + dni + QStringLiteral(" AS dni, ") + ndni + QStringLiteral(" AS ndni FROM ")
                       + tabla(modelo) + QStringLiteral(" WHERE per = ? And apli = ? And ano = ?")
                       + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
    const ModSQL::Parametros p{periodo, v.Apli, Edition::actual().ano()};
    // Sorting by company and then by NIF, both in the direction of the move, puts the nearest
    // declarant first, and LIMIT 1 keeps just that one. COALESCE makes a null NIF sort as an empty
    // one.
    const QString orden = (adelante ? QStringLiteral(" ORDER BY emp, COALESCE(") : QStringLiteral(" ORDER BY emp DESC, COALESCE("))
                        + dni + (adelante ? QStringLiteral(",'') LIMIT 1") : QStringLiteral(",'') DESC LIMIT 1"));
    const QString mayor = adelante ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
    Recordset rs;
    // First try: another co-owner of the same company. Without a current NIF there is nothing to
    // compare with, so it is skipped and rs stays unopened, which the next test takes as Eof.
    if (comuneros && !nif.isEmpty())
        ModSQL::AbreRs(rs, base + QStringLiteral(" And emp = ? And ") + dni + mayor + orden,
                       p + ModSQL::Parametros{qint64(empresa), nif}, v.ConnModelos);
    // Second try: the neighbouring company. If company 5 has NIFs A and B and company 6 has C and
    // D, forwards from B gives C of 6, and backwards from C gives B of 5, its last one.
    if (rs.Eof())
        ModSQL::AbreRs(rs, base + QStringLiteral(" And emp") + mayor + orden, p + ModSQL::Parametros{qint64(empresa)},
                       v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("Llegamos a la ") + direccion(adelante) + QStringLiteral(" Empresa del rango"),
                        ComunI::vbInformation);
        return 0;
    }
    nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("Dni")));
    ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndni"))).numero());
    return long(QvaRCom::NuloACero(rs.campo(QStringLiteral("Emp"))).numero());
}

int PeriodoSiguiente(int &periodo, bool adelante, bool mensual)
{
    const int tope = (Mmain::ImpresosGlobal().Mensual == QLatin1String("M") || mensual) ? 12 : 4;
    // Stepping past either end gives 0, not the other end: with a limit of 4, 4 forwards becomes
    // 0, and one more step forwards gives 1. From 0 backwards it stays at 0.
    int p = adelante ? periodo + 1 : periodo - 1;
    if (p > tope || p < 0)
        p = 0;
    periodo = p;
    return p;
}

bool AvisoPeriodosPosteriores(const QString &modelo, long empresa, int periodo, const QString &accion)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT emp FROM ") + tabla(modelo)
                + QStringLiteral(" WHERE emp = ? And apli = ? And per > ? And ano = ?");
    ModSQL::Parametros p{qint64(empresa), v.Apli, periodo, Edition::actual().ano()};
    if (nomina()) {
        sql += QStringLiteral(" And reg = ?");
        p << v.Regimen;
    }
    const QString salto = QStringLiteral("\r\n\r\n");
    // Later periods are looked for before the 130 rule and the question, so when they exist the
    // user gets that message and is never asked. An action other than "A" or "B" is worded as a
    // modification.
    if (ModSQL::ExisteRegistro(sql, p, v.ConnModelos)) {
        const QString no = accion == QLatin1String("A")   ? QStringLiteral("No se puede añadir.")
                         : accion == QLatin1String("B") ? QStringLiteral("No se puede borrar.")
                                                        : QStringLiteral("No se puede modificar.");
        ComunI::Mensaje(QStringLiteral("Existen datos en trimestres posteriores") + salto + no, ComunI::vbInformation);
        return false;
    }
    if (modelo == QLatin1String("130")) {
        ComunI::Mensaje(QStringLiteral("Modelo listado.") + salto + QStringLiteral(" Imposible realizar la acción"),
                        ComunI::vbInformation);
        return false;
    }
    const QString pregunta = accion == QLatin1String("A")   ? QStringLiteral("¿Desea añadir de todas formas?")
                           : accion == QLatin1String("B") ? QStringLiteral("¿Desea borrar de todas formas?")
                                                          : QStringLiteral("¿Desea modificarlo de todas formas?");
    // Only an explicit Yes lets the change go on; any other answer counts as a refusal.
    return ComunI::Mensaje(QStringLiteral("Modelo listado.") + salto + pregunta, 36) == ComunI::vbYes;
}

void CambiaEstadoLista(const QList<long> &empresas, const QString &estado, const QString &periodo,
                       const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    // One UPDATE per company; an empty list changes nothing.
    for (long emp : empresas) {
        QString sql = QStringLiteral("UPDATE ") + tabla(modelo) + QStringLiteral(" SET list = ? WHERE emp = ?");
        ModSQL::Parametros p{estado, qint64(emp)};
        // Only 349 is narrowed to the period given. For another model periodo is ignored and the
        // state changes in all the company's periods of the year. A text that is not a number
        // becomes period 0.
        if (modelo == QLatin1String("349")) {
            sql += QStringLiteral(" And per = ?");
            p << periodo.trimmed().toInt();
        }
        sql += QStringLiteral(" And apli = ?");
        p << v.Apli;
        // The payroll regime narrows the update for 190 only, unlike the searches above, which
        // apply it to whichever model they are given.
        if (modelo == QLatin1String("190") && nomina()) {
            sql += QStringLiteral(" And reg = ?");
            p << v.Regimen;
        }
        sql += QStringLiteral(" And ano = ?");
        p << Edition::actual().ano();
        ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    }
}

}
