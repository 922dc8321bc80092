/*
 * Does the steps of GeneraLineas that do not depend on the model's record type. AbreContabilidad
 * runs first and decides whether the journal is read; then, for a line the model keeps,
 * DireccionPrincipal finds the address and CompruebaRepresentante tests the representative's NIF
 * that came with it. A false return tells the templates to go on without the journal or the
 * address.
 */
#include "models/comun/resumen_generacion.h"

#include "bridge/nif_directorio.h"
#include "codelists/clsdirconkex.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace ResumenRetenciones {

bool AbreContabilidad(const Empresa &e, Incidencias &inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The catalog that Mmain::ConexionApp points the company's connection at.
    const QString catalogo = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                             + QString::number(e.codigo);
    // The catalog is looked for before the connection moves, so a company without one leaves the
    // connection as it was.
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
        inc.Entrada(e.codigo, QStringLiteral("No existe la contabilidad de la empresa (") + catalogo
                                  + QStringLiteral("), se graba el modelo sin perceptores"));
        return false;
    }
    Mmain::ConexionApp(e.codigo);
    return true;
}

bool DireccionPrincipal(const QString &nif, DirConPerceptor::Datos &d, int &ndir)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Recordset rs;
    // The search goes by the NIF that principal() gives for the one asked, while d.nif keeps the
    // one asked. Only the first row is read, the lowest dir_ndir when several are marked 'S'.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ? AND dir_prin = 'S' ORDER BY dir_ndir")
                       .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))),
                   {NifDirectorio::Actuales(conn).principal(nif)}, conn);
    const bool hay = !rs.Eof();
    if (hay) {
        auto texto = [&](const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); };
        d.nif = nif;
        d.nom = QvaRCom::Corta(texto("dir_nom").trimmed(), 40);
        d.ape1 = texto("dir_ape1");
        d.ape2 = texto("dir_ape2");
        d.sig = texto("dir_sig");
        d.dom = texto("dir_dom");
        d.num = texto("dir_num");
        d.pis = texto("dir_pis");
        d.pue = texto("dir_pue");
        d.mun = texto("dir_mun");
        d.pro = texto("dir_pro");
        d.tel = texto("dir_tel");
        d.cpo = texto("dir_cpo");
        // Postal code "28013" gives province "28".
        d.cpro = d.cpo.left(2);
        d.nifr = texto("dir_nifrep");
        ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("dir_ndir"))).aNumero());
    }
    ModSQL::CierraRs(rs);
    return hay;
}

void CompruebaRepresentante(long empresa, const QString &nif, const QString &nifr, Incidencias &inc)
{
    // A NIF of blanks counts as missing, and a lower-case k as K.
    if (nif.left(1).toUpper() == QLatin1String("K") && nifr.trimmed().isEmpty())
        inc.Entrada(empresa, QStringLiteral("NIF (") + nif
                                 + QStringLiteral(")   El NIF del representante legal es obligatorio para los "
                                                  "menores de 14 años"));
}

}
