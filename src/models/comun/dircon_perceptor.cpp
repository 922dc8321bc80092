/*
 * Inserts a line's perceptor into the address book unless his number is already there. The lookup
 * and the insertion use the same connection and table, so both see the same book.
 */
#include "models/comun/dircon_perceptor.h"

#include "bridge/nif_directorio.h"
#include "codelists/clsdirconkex.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace DirConPerceptor {

void Graba(const Datos &d, const Vacios &vacios)
{
    // With nifDeBlancos a NIF of three spaces is trimmed to nothing and ends here; without it, it
    // goes on to the lookup.
    if ((vacios.nifDeBlancos ? d.nif.trimmed() : d.nif).isEmpty())
        return;
    const ValoresPrograma &v = Mmain::Valores();
    const QString conn = v.ConnOrigen.isEmpty() ? v.ConnZavoruzadi : v.ConnOrigen;
    const QString tabla = DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"));
    // An entry of the number in any case is the perceptor's.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ?").arg(tabla),
                               {NifDirectorio::Actuales(conn).numero(d.nif)}, conn))
        return;
    // Turns a null string into an empty one, so the column gets empty text and not NULL. A width
    // of 0 means the text is not cut.
    auto t = [](const QString &s, int n = 0) {
        const QString c = n > 0 ? QvaRCom::Corta(s, n) : s;
        return c.isNull() ? QStringLiteral("") : c;
    };
    ModSQL::EjecutaSql(
        QStringLiteral("INSERT INTO %1 (dir_nif, dir_ndir, dir_nifrep, dir_ndirrep, dir_nom, dir_ape1, dir_ape2, dir_mun, "
                       "dir_pro, dir_cpo, dir_cpro, dir_pue, dir_num, dir_pis, dir_sig, dir_dom, dir_tel, dir_pais, "
                       "dir_paisn, dir_nacion, dir_pf, dir_nie, dir_tipnif, dir_prin) "
                       "VALUES (?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ES', '724', '724', ?, ?, '1', 'S')")
            .arg(tabla),
        {d.nif, t(d.nifr), t(d.nom, 50), t(d.ape1, 50), t(d.ape2, 50), t(d.mun, 30), t(d.pro, 30), t(d.cpo), t(d.cpro),
         t(d.pue), t(d.num, 4), t(d.pis), t(d.sig), t(d.dom, 30), t(d.tel, 9), t(d.pf),
         d.nie.isEmpty() && vacios.tipoPorDefecto ? QStringLiteral("1") : t(d.nie)},
        conn, true);
}

}
