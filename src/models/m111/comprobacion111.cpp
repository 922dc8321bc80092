/*
 * Computes both sides of the 111 cross-check and lays them out as a sheet. CalculaListado gets the
 * records side by calling the same Gen110 routines as the generation, while SumaModelos adds up
 * the stored returns in one query. Both fill a 9 x 2 array with perceptions in column 0 and
 * withholdings in column 1, and CajaPercepciones ties a row to its boxes. Hoja works on texts
 * already formatted by the caller and calculates no amounts.
 */
#include "models/m111/comprobacion111.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/retenciones.h"
#include "models/m111/genera110.h"

namespace Comprobacion111 {

int CajaPercepciones(int fila) { return 2 + 3 * fila; }

// Any kind other than "T" is turned into "M" before it is passed on, so the period is then read as
// a month.
QDate FechaFin(int tri, const QString &mensu) { return Retenciones::FinPeriodo(tri, mensu == QLatin1String("T") ? mensu : QStringLiteral("M")); }

// Integer division gives the quarters already complete: month 5 gives 1, month 6 gives 2, month 12
// gives 4.
int TrimestreDelMes(int mes) { return mes / 3; }

// Fills C, indexed by box number, from the payroll or from the journal according to the
// application, and then copies the 18 boxes compared into the rows.
void CalculaListado(const QString &emp, int tri, const QString &mensu, double lista[9][2])
{
    const ValoresPrograma &v = Mmain::Valores();
    // Cleared first because the return for a company without a journal leaves the array as it is
    // here: all zeros.
    for (int i = 0; i < 9; ++i)
        lista[i][0] = lista[i][1] = 0;
    double C[30] = {};
    const QDate desde(Edition::actual().ano(), 1, 1), hasta = FechaFin(tri, mensu);
    if (v.Apli == QLatin1String("N")) {
        // The company's allowance option as the generation reads it.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT empc01 FROM empresas WHERE regimen = ? AND empcod = ?"),
                       {v.Regimen, emp}, v.ConnOrigen);
        const QString op = rs.Eof() ? QString() : QvaRCom::NuloACadena(rs[QStringLiteral("empc01")]);
        ModSQL::CierraRs(rs);
        // A missing company, a null and any value other than "T" or "N" all count as "S".
        const QString opcion = (op == QLatin1String("T") || op == QLatin1String("N")) ? op : QStringLiteral("S");
        // Payroll is read by months, from 1 to the month of the end date: 6 for quarter 2, 5 for
        // month 5. The company is cut to its last three characters.
        Gen110::ImportesNomina(emp.right(3), 1, hasta.month(), tri, opcion, C);
    } else {
        const long empresa = emp.toLong();
        if (!Retenciones::ExisteDiario(empresa))
            return;
        Gen110::ImportesDiario(empresa, tri, desde, hasta, mensu == QLatin1String("T") ? mensu : QStringLiteral("M"), C);
    }
    for (int i = 0; i < 9; ++i) {
        lista[i][0] = QvaRCom::Redondea(C[CajaPercepciones(i)], 2);
        lista[i][1] = QvaRCom::Redondea(C[CajaPercepciones(i) + 1], 2);
    }
}

// Builds one SELECT with 18 sums, so the nine rows come from a single read. The parameters are
// appended in the order in which their question marks are added to the text; a new condition must
// keep both in step.
void SumaModelos(const QString &emp, int tri, const QString &mensu, double modelos[9][2])
{
    const ValoresPrograma &v = Mmain::Valores();
    QStringList sumas;
    // Row 0 gives "SUM(b110_c02) AS p0, SUM(b110_c03) AS r0" and row 8 uses c26 and c27. The box
    // number is padded to two digits to match the column names, while the alias keeps the bare row
    // number.
    for (int i = 0; i < 9; ++i)
        sumas << QStringLiteral("SUM(b110_c%1) AS p%2, SUM(b110_c%3) AS r%2")
                     .arg(CajaPercepciones(i), 2, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(CajaPercepciones(i) + 1, 2, 10, QLatin1Char('0'));
    QString sql = QStringLiteral("SELECT ") + sumas.join(QStringLiteral(", "))
                  + QStringLiteral(" FROM mod111 WHERE emp = ? AND ano = ? AND apli = ?");
    ModSQL::Parametros p{emp.toLongLong(), Edition::actual().ano(), v.Apli};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    // A company may have filed by quarters and by months in the same year, so both kinds are
    // added. For quarter 2 the limits are quarter 2 and month 6; for month 5 they are month 5 and
    // quarter 1, since the second quarter's return would bring in June.
    if (mensu == QLatin1String("T")) {
        sql += QStringLiteral(" AND ((mensu = 'T' AND per <= ?) OR (mensu = 'M' AND per <= ?))");
        p << tri << 3 * tri;
    } else {
        sql += QStringLiteral(" AND ((mensu = 'M' AND per <= ?) OR (mensu = 'T' AND per <= ?))");
        p << tri << TrimestreDelMes(tri);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    for (int i = 0; i < 9; ++i) {
        // A sum without GROUP BY returns a row even when no return matches, with nulls in it;
        // NuloACero turns these into 0.
        modelos[i][0] = rs.Eof() ? 0 : QvaRCom::Redondea(QvaRCom::NuloACero(rs[QStringLiteral("p%1").arg(i)]).aNumero(), 2);
        modelos[i][1] = rs.Eof() ? 0 : QvaRCom::Redondea(QvaRCom::NuloACero(rs[QStringLiteral("r%1").arg(i)]).aNumero(), 2);
    }
    ModSQL::CierraRs(rs);
}

// Puts the texts into fixed cells: headings in rows 1 to 4, five sections from row 5, and totals
// in rows 33 to 35.
HojaCalculo::Hoja Hoja(const Textos &t)
{
    using namespace HojaCalculo;
    HojaCalculo::Hoja h;
    h.nombre = QStringLiteral("Modelo 111");
    h.celdas.insert(QStringLiteral("A1"), QStringLiteral("Empresa: ") + t.empresa + QStringLiteral(" - ") + t.nombre.trimmed());
    h.combinadas << qMakePair(QStringLiteral("A1"), QStringLiteral("H1"));
    h.celdas.insert(QStringLiteral("I1"), QStringLiteral("LISTADO DE COMPROBACIÓN "));
    h.combinadas << qMakePair(QStringLiteral("I1"), QStringLiteral("L1"));
    h.negritas.insert(QStringLiteral("I1"));
    h.celdas.insert(QStringLiteral("A2"), QStringLiteral("Periodo ") + t.periodo.toLower());
    h.combinadas << qMakePair(QStringLiteral("A2"), QStringLiteral("H2"));
    h.celdas.insert(QStringLiteral("D4"), QStringLiteral("Listado de retenciones"));
    h.celdas.insert(QStringLiteral("H4"), QStringLiteral("Sumatorio modelos"));
    h.celdas.insert(QStringLiteral("L4"), QStringLiteral("Diferencia"));
    h.combinadas << qMakePair(QStringLiteral("D4"), QStringLiteral("F4")) << qMakePair(QStringLiteral("H4"), QStringLiteral("J4"))
                 << qMakePair(QStringLiteral("L4"), QStringLiteral("N4"));
    h.filas.insert(4, Centro);
    // fila is the title row of the section. A null l2 marks a section with a single line, as the
    // fifth.
    struct Seccion { int fila; const char *titulo; const char *l1; const char *l2; };
    const Seccion s[5] = {
        {5, "I. Rendimientos del Trabajo", "Rendimientos Dinerarios", "Rendimientos en Especie"},
        {11, "II. Rendimientos del Actividades Económicas", "Rendimientos Dinerarios", "Rendimientos en Especie"},
        {17, "III. Premios po la participación en juegos, concursos, rifas o combinaciones aleatorias", "Premios Metálico",
         "Premios en Especie"},
        {23, "IV. Ganancias patrimoniales derivadas de los aprovechamientos forestales de los vecinos en montes públicos",
         "Percepciones Dinerarias", "Percepciones en Especie"},
        {29, "V. Contraprestaciones por la cesión de derechos de imagen: ingresos a cuenta previstos en el artículo 92.8 de la "
             "Ley del Impuesto",
         "Contraprestaciones dinerarias o especie", nullptr}};
    // Writes compare row i on one sheet row: D and F the records, H and J the returns, L and N the
    // differences.
    auto linea = [&](int fila, const QString &rotulo, int i) {
        h.celdas.insert(QStringLiteral("B%1").arg(fila), rotulo);
        const QString col[6] = {QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("H"),
                                QStringLiteral("J"), QStringLiteral("L"), QStringLiteral("N")};
        const QString val[6] = {t.lista[i][0], t.lista[i][1], t.modelos[i][0], t.modelos[i][1], t.diferencias[i][0],
                                t.diferencias[i][1]};
        for (int k = 0; k < 6; ++k)
            h.celdas.insert(col[k] + QString::number(fila), val[k]);
        h.filas.insert(fila, Derecha);
    };
    // Repeats the same two column titles over the three pairs, a in the perceptions column and b
    // in the withholdings one.
    auto cabecera = [&](int fila, const QString &a, const QString &b) {
        for (const char *c : {"D", "H", "L"})
            h.celdas.insert(QLatin1String(c) + QString::number(fila), a);
        for (const char *c : {"F", "J", "N"})
            h.celdas.insert(QLatin1String(c) + QString::number(fila), b);
    };
    // Each section takes its title, a heading and a line, then a second heading and line if it has
    // one. Section k uses compare rows 2k and 2k + 1: the second (k = 1, row 11) puts row 2 on
    // sheet row 13 and row 3 on 15. The fifth uses just row 8, on sheet row 31, which keeps the
    // index inside the arrays.
    for (int k = 0; k < 5; ++k) {
        const int f = s[k].fila;
        h.celdas.insert(QStringLiteral("A%1").arg(f), QString::fromUtf8(s[k].titulo));
        h.combinadas << qMakePair(QStringLiteral("A%1").arg(f), QStringLiteral("G%1").arg(f));
        cabecera(f + 1, QStringLiteral("Importe Percepciones"), QStringLiteral("Importe Retenciones"));
        linea(f + 2, QString::fromUtf8(s[k].l1), 2 * k);
        if (s[k].l2) {
            cabecera(f + 3, QStringLiteral("Valor Percepciones especie"), QStringLiteral("Importe Ingresos a cuenta"));
            linea(f + 4, QString::fromUtf8(s[k].l2), 2 * k + 1);
        }
    }
    h.celdas.insert(QStringLiteral("A33"), QStringLiteral("Totales percepciones y retenciones"));
    h.combinadas << qMakePair(QStringLiteral("A33"), QStringLiteral("G33"));
    cabecera(34, QStringLiteral("Total Percepciones"), QStringLiteral("Total Retenciones"));
    h.celdas.insert(QStringLiteral("D35"), t.totLista[0]);
    h.celdas.insert(QStringLiteral("F35"), t.totLista[1]);
    h.celdas.insert(QStringLiteral("H35"), t.totModelos[0]);
    h.celdas.insert(QStringLiteral("J35"), t.totModelos[1]);
    h.celdas.insert(QStringLiteral("L35"), t.totDif[0]);
    h.celdas.insert(QStringLiteral("N35"), t.totDif[1]);
    h.filas.insert(35, Derecha);
    return h;
}

}
