/*
 * Works out the two sides of the cross-check and lays them out as a sheet. CalculaListado adds up
 * the journal's lines and SumaModelos the stored returns. Both fill a pair in which index 0 is the
 * base and index 1 the withholdings, and both start at the beginning of the current edition's
 * year, so the two pairs can be compared position by position. Hoja does no arithmetic: it
 * receives the amounts and their differences already as text and only places them.
 */
#include "models/comun/comprobacion_retenciones.h"

#include "bridge/retenciones_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/retenciones.h"

namespace ComprobacionMod {

// Only "123" is told apart; any other model gets the title of the urban property rentals.
QString Titulo(const QString &modelo)
{
    return modelo == QLatin1String("123")
               ? QStringLiteral("RETENCIONES E INGRESOS A CUENTA SOBRE DETERMINADOS RENDIMIENTOS DEL CAPITAL MOBILIARIO")
               : QStringLiteral("RETENCIONES E INGRESOS A CUENTA SOBRE DETEMINADAS RENTAS O RENDIMIENTOS PROCEDENTES DEL "
                                "ARRENDAMIENTO O SUBARRENDAMIENTO DE INMUEBLES URBANOS");
}

// Any mensu other than "M" is passed on as "T", the same normalisation CalculaListado applies to
// its request, so the end date and the request agree on the kind of period.
QDate FechaFin(int tri, const QString &mensu)
{
    return Retenciones::FinPeriodo(tri, mensu == QLatin1String("M") ? mensu : QStringLiteral("T"));
}

void CalculaListado(const QString &modelo, const QString &emp, int tri, const QString &mensu, double lista[2])
{
    const ValoresPrograma &v = Mmain::Valores();
    // Zeroed before the first return, so a company without a catalog leaves two zeros and not the
    // caller's old values.
    lista[0] = lista[1] = 0;
    const long empresa = emp.toLong();
    // The company number goes in without padding: company "0012" becomes 12 and gives "qvcon12"
    // when Apli is "C", "qvkex12" otherwise.
    const QString catalogo = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                             + QString::number(empresa);
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos))
        return;
    Mmain::ConexionApp(empresa);
    ModComImpConKex::PeticionRetenciones p;
    p.modelo = modelo;
    p.empresa = empresa;
    p.periodo = tri;
    p.desde = QDate(Edition::actual().ano(), 1, 1);
    p.hasta = FechaFin(tri, mensu);
    p.mensu = mensu == QLatin1String("M") ? mensu : QStringLiteral("T");
    const bool m123 = modelo == QLatin1String("123");
    // The keys are a range from first to last: B to C for the 123, and U at both ends, a single
    // key, for the rest.
    p.claveDesde = m123 ? QStringLiteral("B") : QStringLiteral("U");
    p.claveHasta = m123 ? QStringLiteral("C") : QStringLiteral("U");
    Recordset rs;
    ModComImpConKex::AbreRetencionesModelo(rs, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each running total as the window shows it, to cents.
        lista[0] = QvaRCom::Redondea(lista[0] + QvaRCom::NuloACero(rs[QStringLiteral("Base")]).aNumero(), 2);
        lista[1] = QvaRCom::Redondea(lista[1] + QvaRCom::NuloACero(rs[QStringLiteral("Ret")]).aNumero(), 2);
    }
    ModSQL::CierraRs(rs);
}

void SumaModelos(const QString &modelo, const QString &emp, int tri, const QString &mensu, double modelos[2])
{
    const ValoresPrograma &v = Mmain::Valores();
    // A table name cannot be a bound parameter, so it is picked from two literals and the modelo
    // text itself never enters the statement.
    QString sql = QStringLiteral("SELECT SUM(c02) AS C02, SUM(c03) AS C03 FROM mod") + (modelo == QLatin1String("123") ? QStringLiteral("123") : QStringLiteral("115"))
                  + QStringLiteral(" WHERE emp = ? AND ano = ? AND apli = ?");
    ModSQL::Parametros p{emp.toLongLong(), Edition::actual().ano(), v.Apli};
    if (mensu == QLatin1String("T")) {
        // A quarter takes in the monthly returns up to its last month: tri 2 adds quarterly
        // returns 1 and 2 and monthly ones 1 to 6. The values must be appended in the order of the
        // question marks.
        sql += QStringLiteral(" AND ((mensu = 'T' AND per <= ?) OR (mensu = 'M' AND per <= ?))");
        p << tri << 3 * tri;
    } else {
        // The quarters ended by the month's end: a quarter's return covers its last month too.
        sql += QStringLiteral(" AND ((mensu = 'M' AND per <= ?) OR (mensu = 'T' AND per <= ?))");
        // Here tri is a month and the integer division drops an unfinished quarter: month 5 gives
        // 1, month 6 gives 2, and months 1 and 2 give 0, which matches no quarterly return.
        p << tri << tri / 3;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    // SUM without GROUP BY yields one row even when no return matches, with null sums; NuloACero
    // turns those into 0.
    modelos[0] = rs.Eof() ? 0 : QvaRCom::Redondea(QvaRCom::NuloACero(rs[QStringLiteral("C02")]).aNumero(), 2);
    modelos[1] = rs.Eof() ? 0 : QvaRCom::Redondea(QvaRCom::NuloACero(rs[QStringLiteral("C03")]).aNumero(), 2);
    ModSQL::CierraRs(rs);
}

// Fixed layout: headings in rows 1 to 3, column titles in row 5, figures in rows 6 and 7. Columns
// B, D and F are only spacers between the three amounts.
HojaCalculo::Hoja Hoja(const Textos &t)
{
    using namespace HojaCalculo;
    HojaCalculo::Hoja h;
    h.nombre = QStringLiteral("Modelo ") + t.modelo;
    h.celdas.insert(QStringLiteral("A1"), QStringLiteral("Empresa: ") + t.empresa + QStringLiteral(" - ") + t.nombre.trimmed());
    h.combinadas << qMakePair(QStringLiteral("A1"), QStringLiteral("H1"));
    h.celdas.insert(QStringLiteral("I1"), QStringLiteral("LISTADO DE COMPROBACIÓN "));
    h.combinadas << qMakePair(QStringLiteral("I1"), QStringLiteral("L1"));
    h.celdas.insert(QStringLiteral("A2"), t.titulo + QStringLiteral(" Modelo ") + t.modelo);
    h.combinadas << qMakePair(QStringLiteral("A2"), QStringLiteral("L2"));
    h.negritas << QStringLiteral("I1") << QStringLiteral("A2");
    h.celdas.insert(QStringLiteral("A3"), QStringLiteral("Periodo ") + t.periodo.toLower());
    h.combinadas << qMakePair(QStringLiteral("A3"), QStringLiteral("H3"));
    h.celdas.insert(QStringLiteral("B5"), QStringLiteral("   "));
    h.celdas.insert(QStringLiteral("C5"), QStringLiteral("Listado de retenciones"));
    h.celdas.insert(QStringLiteral("D5"), QStringLiteral("   "));
    h.celdas.insert(QStringLiteral("E5"), QStringLiteral("Sumatorio modelos"));
    h.celdas.insert(QStringLiteral("F5"), QStringLiteral("   "));
    h.celdas.insert(QStringLiteral("G5"), QStringLiteral("    Diferencia   "));
    h.filas.insert(5, Centro);
    h.celdas.insert(QStringLiteral("A6"), QStringLiteral("Base de las Retenciones e Ingresos a cuenta"));
    h.celdas.insert(QStringLiteral("A7"), QStringLiteral("Retenciones e Ingresos a cuenta"));
    // Index 0 lands in row 6 (base) and index 1 in row 7 (withholdings), matching the labels in A6
    // and A7; a change in the order of the pairs must move those labels too.
    for (int i = 0; i < 2; ++i) {
        h.celdas.insert(QStringLiteral("C%1").arg(6 + i), t.lista[i]);
        h.celdas.insert(QStringLiteral("E%1").arg(6 + i), t.modelos[i]);
        h.celdas.insert(QStringLiteral("G%1").arg(6 + i), t.diferencias[i]);
        h.filas.insert(6 + i, Derecha);
    }
    return h;
}

}
