/*
 * Reads, adds up, updates and deletes the lease rows of mod347arr for one declaration, over the
 * ConnModelos connection. The row list, the update and the delete are built on the same condition
 * and the same values, so they reach the same rows; the update and the delete add the line number
 * to hit one property. The previous-year list has a condition of its own, joined to mod347.
 */
#include "models/m347/cuadraaql.h"

#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

namespace CuadraAql {

namespace {

const QString kDireccion = QStringLiteral("COALESCE(a.b347arr_siga, '') || ' ' || COALESCE(a.b347arr_doma, '') || ' nº ' || "
                                          "COALESCE(a.b347arr_numa, '') AS dir");

// The declaration's rows (columns of the alias given, if any).
QString condicion(const QString &alias = QString())
{
    // The placeholders are filled by position from valores(), so a column added or moved here
    // needs the same change there. A null code matches a codE of 0.
    return QStringLiteral("%1emp = ? AND %1apli = ? AND %1ano = ? AND COALESCE(%1code, 0) = ? AND %1b347_cla = ? AND %1b347_cod = ?")
        .arg(alias);
}
ModSQL::Parametros valores(const Filtro &f) { return {qint64(f.emp), f.apli, f.ano, qint64(f.codE), f.cla, f.cod347}; }

}

Recordset Arrendamientos(const Filtro &f)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT a.b347arr_impa, a.b347arr_refa, ") + kDireccion
                       + QStringLiteral(", a.b347arr_cod FROM mod347arr a WHERE ") + condicion(QStringLiteral("a."))
                       + QStringLiteral(" ORDER BY a.b347arr_cod"),
                   valores(f), Mmain::Valores().ConnModelos);
    return rs;
}

Recordset DelAnoAnterior(const Filtro &f)
{
    Recordset rs;
    // Only emp, apli and ano of the filter count here; an ano of 2024 reads the rows of 2023.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT m.b347_nif, m.b347_nom, a.b347arr_impa, a.b347arr_refa, ") + kDireccion
                       + QStringLiteral(" FROM mod347arr a INNER JOIN mod347 m ON m.emp = a.emp AND m.apli = a.apli AND m.ano = a.ano "
                                        "AND m.b347_cod = a.b347_cod WHERE a.emp = ? AND a.apli = ? AND a.ano = ? AND a.b347_cla = 'B' "
                                        "ORDER BY m.b347_nif, a.b347arr_cod"),
                   {qint64(f.emp), f.apli, f.ano - 1}, Mmain::Valores().ConnModelos);
    return rs;
}

double Imputado(const Recordset &rs)
{
    Recordset copia = rs;
    double total = 0;
    for (copia.MoveFirst(); !copia.Eof(); copia.MoveNext())
        total += QvaRCom::NuloACero(copia.campo(QStringLiteral("b347arr_impa"))).aNumero();
    return total;
}

bool GrabaImporte(const Filtro &f, qint32 arrCod, double importe)
{
    ModSQL::Parametros p{importe};
    // The amount goes first because the SET placeholder precedes those of the WHERE, and the line
    // number goes last.
    p << valores(f) << arrCod;
    return ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347arr SET b347arr_impa = ? WHERE ") + condicion()
                                  + QStringLiteral(" AND b347arr_cod = ?"),
                              p, Mmain::Valores().ConnModelos)
           > 0;
}

void Borra(const Filtro &f, qint32 arrCod)
{
    ModSQL::Parametros p = valores(f);
    p << arrCod;
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347arr WHERE ") + condicion() + QStringLiteral(" AND b347arr_cod = ?"), p,
                       Mmain::Valores().ConnModelos);
}

}
