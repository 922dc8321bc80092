/*
 * Builds and runs the SQL for a NIF's addresses and for the address numbers stored with a
 * customer. Each function takes its connection from the program-wide values and has DirCon::Tabla
 * give the table name for it. The list and the principal look-up use ConnZavoruzadi; the updates
 * and the next number use ConnOrigen. Nothing is kept between calls, and values travel as bound
 * parameters while only table and column names are put into the text.
 */
#include "codelists/mdirco.h"

#include "data/valores_programa.h"
#include "codelists/clsdirconkex.h"
#include "data/modsql.h"
#include "data/recordset.h"

namespace MDirCo {

namespace {
const ValoresPrograma &val() { return Mmain::Valores(); }
QString dircon(const QString &conn) { return DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon")); }
}

ModSQL::Sentencia SqlLista(const QString &nif, bool todas, int nDirEnv)
{
    const QString conn = val().ConnZavoruzadi;
    ModSQL::Sentencia s;
    s.sql = QStringLiteral("SELECT dir_ndir, dir_nif, %1, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, dir_esc, dir_pob, "
                           "dir_pro, dir_cpo, dir_tel, dir_fax, dir_email, dir_cpro, dir_cmun, dir_prin AS Prin, "
                           "dir_baja AS Baja, CASE WHEN dir_ndir = ? THEN 'S' ELSE 'N' END AS DirEnv FROM %2 WHERE dir_nif = ?")
                .arg(Mmain::SqlNombre(QStringLiteral("dir_Nom")), dircon(conn));
    // The order follows the "?" marks in the text: the one in the CASE of the select list comes
    // before the one in the WHERE.
    s.parametros = {nDirEnv, nif};
    // COALESCE keeps addresses whose dir_baja is NULL, since NULL <> 'S' is not true in SQL and
    // would drop them.
    if (!todas) s.sql += QStringLiteral(" AND COALESCE(dir_baja, '') <> 'S'");
    s.sql += QStringLiteral(" ORDER BY dir_ndir");
    return s;
}

int DamePrincipal(const QString &nif)
{
    const QString conn = val().ConnZavoruzadi;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_ndir FROM %1 WHERE dir_nif = ? AND dir_prin = 'S' ORDER BY dir_ndir")
                       .arg(dircon(conn)),
                   ModSQL::Parametros{nif}, conn);
    int r = -1;
    // If several addresses are marked, the ORDER BY makes the lowest number the answer.
    if (!rs.Eof()) r = int(rs.campo(QStringLiteral("dir_ndir")).aNumero());
    ModSQL::CierraRs(rs);
    return r;
}

// One UPDATE over all the NIF's rows sets the new mark and removes the old one together. If no
// address has the number ndir, the NIF ends up without a principal address.
void EstablecePrincipal(const QString &nif, int ndir)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET dir_prin = CASE WHEN dir_ndir = ? THEN 'S' ELSE 'N' END WHERE dir_nif = ?")
                           .arg(dircon(conn)),
                       {ndir, nif}, conn);
}

void CambiaBaja(const QString &nif, int ndir, bool baja)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET dir_baja = ? WHERE dir_nif = ? AND dir_ndir = ?").arg(dircon(conn)),
                       {baja ? QStringLiteral("S") : QStringLiteral("N"), nif, ndir}, conn);
}

QString NuevoNumero(const QString &nif)
{
    const QString conn = val().ConnOrigen;
    return ModSQL::SiguienteCodigo(conn, dircon(conn), QStringLiteral("dir_ndir"), QStringLiteral("dir_nif = ?"),
                                   ModSQL::Parametros{nif}, 0, true);
}

void EstableceEnvio(long codCli, int ndir, bool repres)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET %2 = ? WHERE cli_cod = ?")
                           .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("clientes")),
                                repres ? QStringLiteral("cli_ndirrep") : QStringLiteral("cli_ndirenv")),
                       {ndir, qint64(codCli)}, conn);
}

}
