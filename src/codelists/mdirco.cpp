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

QString SqlLista(const QString &nif, bool todas, int nDirEnv)
{
    const QString conn = val().ConnZavoruzadi;
    QString sql = QStringLiteral(
                      "SELECT dir_ndir, dir_nif, %1, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, dir_esc, dir_pob, "
                      "dir_pro, dir_cpo, dir_tel, dir_fax, dir_email, dir_cpro, dir_cmun, dir_prin AS Prin, "
                      "dir_baja AS Baja, CASE WHEN dir_ndir = %2 THEN 'S' ELSE 'N' END AS DirEnv FROM %3 WHERE dir_nif = %4")
                      .arg(Mmain::SqlNombre(QStringLiteral("dir_Nom")))
                      .arg(nDirEnv)
                      .arg(dircon(conn), ModSQL::Texto(nif));
    if (!todas) sql += QStringLiteral(" AND COALESCE(dir_baja, '') <> 'S'");
    return sql + QStringLiteral(" ORDER BY dir_ndir");
}

int DamePrincipal(const QString &nif)
{
    const QString conn = val().ConnZavoruzadi;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_ndir FROM %1 WHERE dir_nif = %2 AND dir_prin = 'S' ORDER BY dir_ndir")
                       .arg(dircon(conn), ModSQL::Texto(nif)),
                   ModSQL::adOpenForwardOnly, conn);
    int r = -1;
    if (!rs.Eof()) r = int(rs.campo(QStringLiteral("dir_ndir")).aNumero());
    ModSQL::CierraRs(rs);
    return r;
}

void EstablecePrincipal(const QString &nif, int ndir)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET dir_prin = CASE WHEN dir_ndir = %2 THEN 'S' ELSE 'N' END WHERE dir_nif = %3")
                           .arg(dircon(conn))
                           .arg(ndir)
                           .arg(ModSQL::Texto(nif)),
                       conn);
}

void CambiaBaja(const QString &nif, int ndir, bool baja)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET dir_baja = %2 WHERE dir_nif = %3 AND dir_ndir = %4")
                           .arg(dircon(conn), baja ? QStringLiteral("'S'") : QStringLiteral("'N'"), ModSQL::Texto(nif),
                                QString::number(ndir)),
                       conn);
}

QString NuevoNumero(const QString &nif)
{
    const QString conn = val().ConnOrigen;
    return ModSQL::SiguienteCodigo(conn, dircon(conn), QStringLiteral("dir_ndir"),
                                   QStringLiteral("dir_nif = %1").arg(ModSQL::Texto(nif)), 0, true);
}

void EstableceEnvio(long codCli, int ndir, bool repres)
{
    const QString conn = val().ConnOrigen;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE cli_cod = %4")
                           .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("clientes")),
                                repres ? QStringLiteral("cli_ndirrep") : QStringLiteral("cli_ndirenv"))
                           .arg(ndir)
                           .arg(codCli),
                       conn);
}

}
