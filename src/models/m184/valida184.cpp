/*
 * Builds a text of warnings about one entity's return from three queries on mod1841 for the
 * current year, application and entity. Findings are joined into one string with CR LF at the end
 * of each, and an empty string means that nothing was found. gravedad leaves as 0 when the
 * turnover line has zero income and as 2 otherwise, so the caller can tell that case apart.
 */
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m184/fichero184.h"

namespace Mod184 {

QString ValidaModelo(long emp, quint8 &gravedad, bool sinSaltos)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString &conn = v.ConnModelos;
    const ModSQL::Parametros clave{Edition::actual().ano(), v.Apli, qint64(emp)};
    const QString donde = QStringLiteral(" WHERE ano = ? AND apli = ? AND emp = ?");
    const QString crlf = QStringLiteral("\r\n");
    gravedad = 2;
    QString r;
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod1841") + donde
                                   + QStringLiteral(" AND clave = 'Z' AND subclave = 'Z' AND ingresos = 0"),
                               clave, conn)) {
        r = QStringLiteral("- Falta contenido en Importe Neto de Cifra de Negocios") + crlf + QString(10, QLatin1Char(' '))
          + QStringLiteral("Debe imputarla de acuerdo con el Art. 191 T.R.L.S.A. ") + crlf + QString(10, QLatin1Char(' '))
          + QStringLiteral("R.D.L 1564/1989 de 22 de Diciembre") + crlf;
        gravedad = 0;
    }
    // The members' amounts of every line; a line with an empty amount adds nothing.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(m1 + m2 + mr2 + m3 + mr3 + m4 + mr4 + m5 + m6 + m7 + m8 + m9 + pi1 + pi2 + pi3 "
                                      "+ pi4 + pi5 + pi6 + pj1 + pj2 + pj3 + pj4) AS total FROM mod1841")
                           + donde,
                   clave, conn);
    // SUM over no rows gives one row with a NULL total, so an entity without lines is not reported
    // here, while a real total of 0 is.
    if (!rs.Eof() && !rs.campo(QStringLiteral("total")).esNulo() && rs.campo(QStringLiteral("total")).numero() == 0)
        r += QStringLiteral("- No está hecho el reparto de los rendimientos a los comuneros.") + crlf;
    ModSQL::CierraRs(rs);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT refcat FROM mod1841") + donde
                           + QStringLiteral(" AND clave = 'C' AND (subclave = '01' OR subclave = '02') "
                                            "AND COALESCE(diasarrend, 0) = 0 ORDER BY apunte"),
                   clave, conn);
    // One warning per property line; the COALESCE above makes NULL days count as 0.
    for (; !rs.Eof(); rs.MoveNext())
        r += QStringLiteral("- El inmueble con referencia catastral: ") + QvaRCom::NuloACadena(rs.campo(QStringLiteral("refcat")))
           + QStringLiteral(" no tiene asignados días de arrendamiento.") + crlf;
    ModSQL::CierraRs(rs);
    if (sinSaltos || r.isEmpty())
        return r;
    // The empty text has already returned above without these extra breaks, so isEmpty() works for
    // the caller in both modes.
    return crlf + r + crlf;
}

}
