/*
 * Answers questions about rented property and checks a party's NIF as typed. The cadastral
 * references are counted at ConnOrigen and the main tenants come from the journal at ConnEmpresa,
 * both for the fiscal year of Edition. ValidaNif works on its arguments in place and may ask the
 * user.
 */
#include "bridge/inmuebles.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/vnif.h"

namespace ModComImpConKex {

qint16 CuentaReferenciasCatastrales(const QString &nif)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(ref) AS Ref FROM zavoruzadi.refcatdateco WHERE ejer = ? AND UPPER(nif) = UPPER(?)"),
                   ModSQL::Parametros{Edition::actual().ano(), Puente::Texto(nif)}, Mmain::Valores().ConnOrigen);
    const qint16 n = rs.Eof() ? 0 : qint16(QvaRCom::NuloACero(rs[QStringLiteral("Ref")]).aNumero());
    ModSQL::CierraRs(rs);
    return n;
}

// Ranks the tenants of one property by the sum of dia_basei on their 477 lines, largest first.
void DameArrendatariosPrincipales(QString &nif1, QString &nif2, QString &nif3, const QString &referencia)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(dia_basei) AS imp, dia_nif FROM diario WHERE SUBSTR(dia_cuent, 1, 3) = '477' "
                                  "AND dia_clop = 'R' AND UPPER(dia_nif) NOT LIKE 'CONTADO%' AND ejer = ? "
                                  "AND UPPER(dia_refcat) = UPPER(?) GROUP BY dia_nif ORDER BY SUM(dia_basei) DESC LIMIT 3"),
                   ModSQL::Parametros{Edition::actual().ano(), Puente::Texto(referencia)}, Mmain::Valores().ConnEmpresa);
    QString *salida[] = {&nif1, &nif2, &nif3};
    for (QString *s : salida) {
        // With fewer than three tenants the remaining arguments keep what they came in with, so
        // the caller has to empty them beforehand.
        if (rs.Eof())
            break;
        *s = QvaRCom::NuloACadena(rs[QStringLiteral("dia_nif")]);
        rs.MoveNext();
    }
    ModSQL::CierraRs(rs);
}

// On false, nombre and numeroDireccion are unchanged, but nif may already hold the text that
// Validar returned.
bool ValidaNif(QString &nif, QString &nombre, QString &numeroDireccion)
{
    const double numero = Puente::Val(numeroDireccion);
    if (numero < 0 || numero > 255) {
        ComunI::Mensaje(QStringLiteral("El número de dirección debe estar entre 0 y 255."));
        return false;
    }
    // Decimals are cut off: 12.7 passes the range test and becomes 12.
    int ndir = int(numero);

    const QString recortado = nif.trimmed();
    bool esNumero = false;
    recortado.toDouble(&esNumero);
    // Runs before the check below, so that a number typed short, such as one of 8 digits, is
    // judged in the form Validar gives it.
    if (esNumero && recortado.size() < 9)
        nif = VnifGlobal().Validar(recortado);

    // An identifier longer than 9 characters skips the check and is accepted without a question.
    if (nif.trimmed().size() <= 9 && !Mutilidades::ValidaNifCif(nif)) {
        if (ComunI::Mensaje(QStringLiteral("Nif erróneo. ¿ Desea Continuar ?"), 292) == ComunI::vbNo)
            return false;
    }
    nombre = Mmain::RazonSocial(nif, ndir);
    numeroDireccion = QString::number(ndir);
    return true;
}

}
