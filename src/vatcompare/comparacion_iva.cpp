/*
 * Holds the comparison as shown texts and turns them into report strings. Carga runs its steps in
 * a fixed order: the books summary fills the first two columns, the sum over mod303 the next two,
 * and the differences are read from both. CargaResumenIva also sets apli_, which later filters the
 * returns and selects the rows of the totals, and its result decides whether differences are
 * computed. Amounts enter the texts through Formatea and come back through Lee, so later sums work
 * on rounded figures. TextosInforme and PreparaInforme read the result without changing it.
 */
#include "vatcompare/comparacion_iva.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/m303/resumen_iva303.h"
#include "reporting/listasinforme.h"

#include <QLocale>
#include <cmath>

using namespace CompIva;
using TablaCompIva::FilaCaja;
using TablaCompIva::Pagina;
using TablaCompIva::Paginas;

namespace CompIva {

// Rounds before testing for zero, so 0.004 gives the empty text, or "0,00" when vacioSiCero is
// false. Lee has to undo what is produced here: a change of separators or sign belongs in both.
QString Formatea(double v, bool vacioSiCero)
{
    const double r = QvaRCom::Redondea(v, 2);
    if (r == 0 && vacioSiCero)
        return QString();
    // "###,###,##0.00": thousands always grouped, with the separators every other
    // amount of the program shows (1.182,56), whatever the workstation's locale.
    const QLocale l(QLocale::Spanish, QLocale::Spain);
    // The sign is left out so that the grouping counts digits alone, and the last three characters
    // (point and decimals) are cut off: -1182.56 gives "1182.56" and entera "1182".
    QString t = QString::number(std::abs(r), 'f', 2);
    QString entera = t.left(t.size() - 3);
    // Goes from right to left, so an insertion does not shift the positions still to come:
    // "1234567" takes a separator at 4 and then at 1. With three digits or fewer nothing is
    // inserted.
    for (qsizetype i = entera.size() - 3; i > 0; i -= 3)
        entera.insert(i, l.groupSeparator());
    return (r < 0 ? l.negativeSign() : QString()) + entera + l.decimalPoint() + t.right(2);
}

// A text that cannot be read as a number counts as 0, so callers cannot tell it from an empty one.
double Lee(const QString &texto)
{
    const QLocale l(QLocale::Spanish, QLocale::Spain);
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // The group separator must go before the decimal comma becomes a point, since in Spanish it is
    // itself a point: "-1.182,56" becomes "-1182,56" and then "-1182.56".
    t.remove(l.groupSeparator());
    t.replace(l.decimalPoint(), QStringLiteral("."));
    t.replace(l.negativeSign(), QStringLiteral("-"));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0;
}

}

namespace {

double columna(const Recordset &rs, const QString &nombre)
{
    // A column the summary lacks counts as 0, like a Null one.
    if (!rs.tieneCampo(nombre))
        return 0;
    return QvaRCom::NuloACero(rs.campo(nombre)).aNumero();
}

// Adds the columns unrounded; the rounding happens once, when the caller formats the sum.
double suma(const Recordset &rs, const QStringList &columnas)
{
    double v = 0;
    for (const QString &c : columnas)
        v += columna(rs, c);
    return v;
}

// A sum of mod303: empty when no return holds a value.
QString sumaModelos(const Recordset &rs, const QString &nombre)
{
    const Valor v = rs.campo(nombre);
    if (v.esNulo() || v.esVacio())
        return QString();
    // A sum of exactly zero ends up empty too, since Formatea blanks zeros by default.
    return Formatea(v.aNumero());
}

}

QDate ComparacionIva::Desde() const
{
    return QDate(Edition::actual().ano(), 1, 1);
}

QDate ComparacionIva::Hasta() const
{
    // Quarter 2 gives month 6, so the span ends on 30 June; for a monthly filer 2 is February. The
    // clamp below keeps the date valid: an unset Tri of 0 counts as January.
    const int mes = Mensu303 == QLatin1String("T") ? 3 * Tri : Tri;
    return QvaRCom::UltimoDiaMes(QDate(Edition::actual().ano(), std::clamp(mes, 1, 12), 1));
}

QString ComparacionIva::Periodo() const
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Del ") + Desde().toString(f) + QStringLiteral(" al ") + Hasta().toString(f);
}

void ComparacionIva::Carga()
{
    // Starts from blank cells, so a second load keeps no text of the first. The sizes must cover
    // the rows and totals of Paginas(), because the loops index these lists by the table's own
    // counts.
    filas_ = {QList<Celdas>(66), QList<Celdas>(87)};
    totales_ = {QList<Celdas>(2), QList<Celdas>(9)};
    try {
        Mmain::Progreso(true, QStringLiteral("Calculando Resumen Iva..."), false);
        resumenCargado_ = CargaResumenIva(Desde(), Hasta());
        Mmain::Progreso(true, QStringLiteral("Obteniendo datos modelo..."), false);
        CargaSumaModelos();
        Mmain::Progreso(true, QStringLiteral("Calculando diferencias..."), false);
        CalculaDiferencias();
        Mmain::Progreso(false, QString(), false);
    } catch (...) {
        // The progress window is closed before the exception goes on to the caller; otherwise it
        // would stay up after a failed load.
        Mmain::Progreso(false, QString(), false);
        throw;
    }
    // Without the books the differences would only repeat the returns with their sign changed.
    if (!resumenCargado_)
        ComunI::Mensaje(QStringLiteral("No se ha podido obtener el resumen de Iva de la empresa ") + QString::number(Emp)
                            + QStringLiteral(" del periodo.\nNo se muestran las diferencias."),
                        ComunI::vbInformation);
}

bool ComparacionIva::CargaResumenIva(const QDate &desde, const QDate &hasta)
{
    ValoresPrograma &v = Mmain::Valores();
    // Set before the summary runs, because CargaSumaModelos needs it even when this method returns
    // false.
    apli_ = v.Apli;
    const QString conn = Mmain::ConexionApp(Emp);
    Recordset rs;
    const bool hay = ResumenIva303::Ejecuta(rs, apli_, conn, desde, hasta, Edition::actual().ano(), Emp,
                                            QStringLiteral(" "))
                  && !rs.Eof();
    if (!hay) {
        ModSQL::CierraRs(rs);
        return false;
    }
    const bool contabilidad = apli_ == QLatin1String("C");
    for (int p = 0; p < 2; ++p) {
        const Pagina &pag = Paginas().at(p);
        for (int r = 0; r < pag.filas.size(); ++r) {
            const FilaCaja &f = pag.filas.at(r);
            Celdas &c = filas_[p][r];
            // The accounting program's exports and non-subject operations show their zero.
            const bool conCero = contabilidad && p == 0 && (r == 64 || r == 65);
            c.texto[LibrosBase] = Formatea(suma(rs, TablaCompIva::ColumnasLibros(f.base303, apli_)), !conCero);
            if (!f.soloBase())
                c.texto[LibrosCuota] = Formatea(suma(rs, TablaCompIva::ColumnasLibros(f.cuota303, apli_)));
        }
        // Has to follow the row loop: the totals are read back from the row texts.
        ponTotales(p, LibrosBase, LibrosCuota);
    }
    ModSQL::CierraRs(rs);
    return true;
}

// Adds the shown texts, not the source amounts, so a total matches the boxes on screen: two boxes
// of 10.004 show 10,00 each and total 20,00, where the raw sum would round to 20,01.
void ComparacionIva::ponTotales(int pagina, int base, int cuota)
{
    const Pagina &pag = Paginas().at(pagina);
    for (int t = 0; t < pag.totales.size(); ++t) {
        double b = 0, q = 0;
        for (int r : TablaCompIva::FilasDeTotal(pagina, t, apli_)) {
            b += Lee(filas_[pagina][r].texto[base]);
            q += Lee(filas_[pagina][r].texto[cuota]);
        }
        totales_[pagina][t].texto[base] = Formatea(b);
        totales_[pagina][t].texto[cuota] = Formatea(q);
    }
}

void ComparacionIva::CargaSumaModelos()
{
    // Covers a call made without CargaResumenIva before it.
    if (apli_.isEmpty())
        apli_ = Mmain::Valores().Apli;
    QStringList sumas;
    for (const Pagina &pag : Paginas())
        for (const FilaCaja &f : pag.filas) {
            // The alias repeats the column name, so sumaModelos can look the sum up by the name of
            // its box.
            sumas << QStringLiteral("SUM(%1) AS %1").arg(f.base303);
            if (!f.soloBase())
                sumas << QStringLiteral("SUM(%1) AS %1").arg(f.cuota303);
        }
    // A quarterly filer's span holds its quarters and their months; a monthly
    // filer's, its months and the quarters up to its month divided by 3, rounded
    // (month 2 takes the first quarter, month 4 only the first).
    const bool trimestral = Mensu303 == QLatin1String("T");
    // Integer division does the rounding: month 1 gives 0 and takes no quarter, month 5 gives 2,
    // month 12 gives 4.
    const int hastaTrimestre = trimestral ? Tri : (Tri + 1) / 3;
    const int hastaMes = trimestral ? 3 * Tri : Tri;
    const QString sql = QStringLiteral("SELECT ") + sumas.join(QLatin1Char(','))
                      + QStringLiteral(" FROM mod303 WHERE emp = ? AND ano = ? AND apli = ? "
                                       "AND ((mensu = 'T' AND per <= ?) OR (mensu = 'M' AND per <= ?))");
    Recordset rs;
    // The values must keep the order of the question marks. A sum without GROUP BY gives one row
    // even when no return matches, with Null in its columns, which sumaModelos turns into empty
    // boxes.
    ModSQL::AbreRs(rs, sql, {qlonglong(Emp), Edition::actual().ano(), apli_, hastaTrimestre, hastaMes},
                   Mmain::Valores().ConnModelos);
    if (!rs.Eof()) {
        for (int p = 0; p < 2; ++p) {
            const Pagina &pag = Paginas().at(p);
            for (int r = 0; r < pag.filas.size(); ++r) {
                const FilaCaja &f = pag.filas.at(r);
                filas_[p][r].texto[ModelosBase] = sumaModelos(rs, f.base303);
                if (!f.soloBase())
                    filas_[p][r].texto[ModelosCuota] = sumaModelos(rs, f.cuota303);
            }
            ponTotales(p, ModelosBase, ModelosCuota);
        }
    }
    ModSQL::CierraRs(rs);
}

void ComparacionIva::CalculaDiferencias()
{
    const auto diferencia = [](Celdas &c) {
        const double b = Lee(c.texto[LibrosBase]) - Lee(c.texto[ModelosBase]);
        const double q = Lee(c.texto[LibrosCuota]) - Lee(c.texto[ModelosCuota]);
        // Formatting rounds away binary residue, so 0.30 - 0.10 shows 0,20 and equal amounts leave
        // the box empty. The red flags follow the text, not the raw number.
        c.texto[DifBase] = Formatea(b);
        c.texto[DifCuota] = Formatea(q);
        c.difBaseRoja = !c.texto[DifBase].isEmpty();
        c.difCuotaRoja = !c.texto[DifCuota].isEmpty();
    };
    for (int p = 0; p < 2; ++p) {
        for (Celdas &c : filas_[p]) {
            c.texto[DifBase].clear();
            c.texto[DifCuota].clear();
            c.difBaseRoja = c.difCuotaRoja = false;
            if (resumenCargado_)
                diferencia(c);
        }
        // The totals subtract their own texts; they are not added up from the row differences.
        for (Celdas &c : totales_[p]) {
            c.texto[DifBase].clear();
            c.texto[DifCuota].clear();
            c.difBaseRoja = c.difCuotaRoja = false;
            if (resumenCargado_)
                diferencia(c);
        }
    }
}

QStringList ComparacionIva::TextosInforme() const
{
    QStringList t(12);
    const auto celda = [](const Celdas &c, int col) { return c.texto[col] + QLatin1Char('|'); };
    for (qsizetype p = 0; p < 2; ++p) {
        const Pagina &pag = Paginas().at(p);
        // Points at the six consecutive texts of this page, 0 to 5 or 6 to 11. The list must not
        // change size while the pointer is in use.
        QString *col = &t[6 * p];
        int total = 0;
        const auto marca = [&](const QString &m) {
            int n = 0;
            if (m == TablaCompIva::kSalto) {
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += QLatin1Char('|');
                return;
            }
            if (m == TablaCompIva::kTotal)
                n = 1;
            else if (m == TablaCompIva::kTotales && p == 1)
                n = 2;
            // Writes an empty cell, the total and another empty cell. The index total lives
            // outside the lambda, so successive marks take successive totals.
            for (int i = 0; i < n && total < pag.totales.size(); ++i, ++total)
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += QLatin1Char('|') + totales_[p][total].texto[k] + QStringLiteral("||");
        };
        if (p == 0) {
            const int q = pag.filasConCuota, b = pag.filas.size();
            // The last three rows with quota are held back and written after the base-only rows,
            // the order the workbook uses too.
            for (int r = 0; r <= q - 4; ++r) {
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += celda(filas_[p][r], k);
                marca(pag.filas.at(r).marca);
            }
            // Quota columns get two empty cells where base columns get an empty cell and an
            // amount, so the six columns stay level line by line.
            for (int r = q; r < b; ++r)
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += k % 2 == 0 ? QLatin1Char('|') + celda(filas_[p][r], k) : QStringLiteral("||");
            for (int k = 0; k < NumColumnas; ++k)
                col[k] += QLatin1Char('|');
            for (int r = q - 3; r < q; ++r)
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += celda(filas_[p][r], k);
        } else {
            for (int r = 0; r < pag.filas.size(); ++r) {
                for (int k = 0; k < NumColumnas; ++k)
                    col[k] += celda(filas_[p][r], k);
                marca(pag.filas.at(r).marca);
            }
        }
    }
    return t;
}

void ComparacionIva::PreparaInforme() const
{
    ListasInforme &l = Mmain::Informes();
    l.vacia();
    const QStringList textos = TextosInforme();
    l.ParamFormulas[1] = {QStringLiteral("NomEmp"), QString::number(Emp) + QStringLiteral(" - ") + NomEmp};
    l.ParamFormulas[2] = {QStringLiteral("Periodo"), QStringLiteral("Periodo ") + Periodo().toLower()};
    const QStringList nombres{QStringLiteral("ResBase"), QStringLiteral("ResCuo"), QStringLiteral("ModB"),
                              QStringLiteral("ModC"),    QStringLiteral("DifB"),   QStringLiteral("DifC"),
                              QStringLiteral("ResBaseD"), QStringLiteral("ResCuoD")};
    // Names and texts are paired by position: the first eight fill entries 3 to 10, and the
    // remaining four, from text 8 on, go through anadeFormula.
    for (int i = 0; i < nombres.size(); ++i)
        l.ParamFormulas[3 + i] = {nombres.at(i), textos.at(i)};
    const QStringList resto{QStringLiteral("ModBD"), QStringLiteral("ModCD"), QStringLiteral("DifBD"),
                            QStringLiteral("DifCD")};
    for (int i = 0; i < resto.size(); ++i)
        l.anadeFormula(resto.at(i), textos.at(8 + i));
}
