/*
 * Builds the obligations window: one row per company, one column per model, and in each cell a
 * letter for the kind of period due in the chosen month. Rellena does the whole run: Prepara loads
 * the companies and empties the previous results, anade works out the year's obligations and keeps
 * a copy in escritas_, and LeeMes picks one month from it into mes_. Filtra then copies the
 * matching rows to mostradas_, which Ordena sorts. Changing month, filter or order therefore works
 * from memory, but Prepara must come before any company is added. Companies are numbered from 1
 * throughout.
 */
#include "catalogue/cuadro_obligaciones.h"

#include "catalogue/catalogo_modelos.h"
#include "catalogue/impresos_consultas.h"
#include "catalogue/obligaciones.h"
#include "common/sql_catalogo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

CuadroObligaciones::CuadroObligaciones()
{
    apli_ = Mmain::Valores().Apli;
    // The same columns for every application, in the order the models give.
    columnas_ << Columna{QStringLiteral("Empresa"), QString()} << Columna{QStringLiteral("Nombre Empresa"), QString()};
    // Columns 0 and 1 are the company's code and name, so the models begin at 2, where columnaDe
    // starts its search.
    for (const ModeloFiscal *m : CatalogoModelos::EnCuadro())
        columnas_ << Columna{m->codigo, m->codigo};
}

int CuadroObligaciones::columnaDe(const QString &modelo) const
{
    // A regional variant lands in the column of the model it replaces. The result is -1 when the
    // model has no column, and LeeMes then leaves the cell out.
    const QString c = CatalogoModelos::ColumnaDe(modelo);
    for (int i = 2; i < columnas_.size(); ++i)
        if (columnas_.at(i).modelo.compare(c, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int CuadroObligaciones::MesInicial(int ejer, const QDate &hoy)
{
    // Proposes the month before the current one, without leaving the year: in May of the year
    // itself 4, in January 1, and for any other year 12.
    if (hoy.year() != ejer)
        return 12;
    return hoy.month() == 1 ? 1 : hoy.month() - 1;
}

QStringList CuadroObligaciones::PeriodosDelMes(int mes)
{
    // The month itself in two digits, then the quarter and payment period it belongs to, then the
    // annual one: 10 gives "10", "4T", "A" and 11 gives "11", "4T", "3P", "A". These texts must
    // match the periods of the obligations exactly, or LeeMes finds nothing.
    QStringList p{QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))};
    switch (mes) {
    case 1: case 2: case 3: p << QStringLiteral("1T") << QStringLiteral("1P"); break;
    case 4: case 5: case 6: p << QStringLiteral("2T"); break;
    case 7: case 8: case 9: p << QStringLiteral("3T") << QStringLiteral("2P"); break;
    case 10: case 12: p << QStringLiteral("4T"); break;
    case 11: p << QStringLiteral("4T") << QStringLiteral("3P"); break;
    default: break;
    }
    return p << QStringLiteral("A");
}

QString CuadroObligaciones::LetraCelda(const QString &per)
{
    // "4T" gives T, "2P" gives P, "A" gives S, and whatever is left, such as "07", counts as a
    // month and gives M.
    if (per.size() == 2 && per.at(1) == QLatin1Char('T'))
        return QStringLiteral("T");
    if (per.size() == 2 && per.at(1) == QLatin1Char('P'))
        return QStringLiteral("P");
    if (per == QLatin1String("A"))
        return QStringLiteral("S");
    return QStringLiteral("M");
}

void CuadroObligaciones::Prepara()
{
    ValoresPrograma &v = Mmain::Valores();
    apli_ = v.Apli;
    SqlCatalogo::OlvidaColumnas();
    ComunI::CreaTablaObligaciones();
    Obligaciones::CreaTablaTemporal();
    // The three are emptied together because bajas_ and escritas_ refer to companies by their
    // position in empresas_; kept over a new list, they would point at other companies.
    empresas_.clear();
    bajas_.clear();
    escritas_.clear();
    Recordset rs;
    // Payroll lists only the companies of the current regime; the other applications read
    // empconta, where every company gets the fixed regime 'G'. Both queries return the same three
    // column names, so one loop reads either.
    if (apli_ == QLatin1String("N"))
        ModSQL::AbreRs(rs, QStringLiteral("SELECT empcod AS codemp, regimen, empcif AS nifemp FROM %1 WHERE regimen = ?%2 "
                                          "ORDER BY empcod")
                               .arg(SqlCatalogo::TablaEmpresas(apli_), SqlCatalogo::Permisos(QStringLiteral("empcod"))),
                       {v.Regimen}, v.ConnQvinto);
    else
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cod AS codemp, 'G' AS regimen, emp_cif AS nifemp FROM zavoruzadi.empconta "
                                          "WHERE apli = ?%1 ORDER BY emp_cod")
                               .arg(SqlCatalogo::Permisos(QStringLiteral("emp_cod"))),
                       {apli_}, v.ConnQvinto);
    for (; !rs.Eof(); rs.MoveNext())
        empresas_ << Empresa{QvaRCom::NuloACadena(rs.campo(QStringLiteral("codemp"))).trimmed(),
                             QvaRCom::NuloACadena(rs.campo(QStringLiteral("regimen"))),
                             QvaRCom::NuloACadena(rs.campo(QStringLiteral("nifemp")))};
    ModSQL::CierraRs(rs);
}

// Adds one company, numbered from 1 in the list Prepara loaded, without handing control to pending
// events.
void CuadroObligaciones::AnadeEmpresa(int n)
{
    anade(n, n, false);
}

void CuadroObligaciones::anade(int desde, int hasta, bool atiende)
{
    const int ejer = Edition::actual().ano();
    QStringList codigos, entradas;
    for (int n = desde; n <= hasta; ++n) {
        const Empresa &e = empresas_.at(n - 1);
        codigos << e.codigo;
        // Payroll entries carry the regime after the application, so regime "G" gives "NG"; the
        // others are the bare letter. Both lists must stay the same length and order.
        entradas << (apli_ == QLatin1String("N") ? apli_ + e.regimen : apli_);
    }
    // The companies' rows read once, a statement per table.
    const Obligaciones::Lectura lectura(ejer, codigos, entradas);
    QList<Obligaciones::Obligacion> filas = Obligaciones::Calcula(ejer, codigos, entradas);
    // Calcula numbers the companies from 0 within the lists it was given, so the index is moved to
    // the place in the whole list before the rows are stored. For company 5 added alone, 0 becomes
    // 4, and escritas_ keeps it as 5.
    for (Obligaciones::Obligacion &f : filas)
        f.indice += desde - 1;
    Obligaciones::Graba(ComunI::TablaObligaciones(), filas, true);
    escritas_.reserve(escritas_.size() + filas.size());
    for (const Obligaciones::Obligacion &f : std::as_const(filas))
        escritas_ << Escrita{f.indice + 1, f.emp, f.denom, f.modelo, f.per};
    for (int n = desde; n <= hasta; ++n) {
        const Empresa &e = empresas_.at(n - 1);
        // Deregistered before the fourth quarter: its "4T" is the one it may still file.
        int ultimoTrimestre = 4, ultimoMes = 12;
        // Only a company still active for the year but with a last quarter before the fourth is
        // marked. The other branch removes the mark, so working out a company again cannot leave
        // an old one behind.
        if (Obligaciones::FinActividad(e.codigo.toLong(), apli_, ejer, ultimoTrimestre, ultimoMes, 0, e.regimen)
                == Obligaciones::Activa
            && ultimoTrimestre < 4)
            bajas_.insert(n);
        else
            bajas_.remove(n);
        if (atiende)
            interaccion().procesaEventos();
    }
}

void CuadroObligaciones::LeeMes(int mes)
{
    // The month's rows by company, each company's in the order written.
    const QStringList periodos = PeriodosDelMes(mes);
    QList<const Escrita *> delMes;
    for (const Escrita &e : std::as_const(escritas_))
        if (periodos.contains(e.per))
            delMes << &e;
    std::stable_sort(delMes.begin(), delMes.end(), [](const Escrita *a, const Escrita *b) { return a->numEmp < b->numEmp; });
    mes_.clear();
    // From company number to its row in mes_. A row is created at the company's first obligation
    // of the month, so a company with none does not appear.
    QHash<qint64, int> fila;
    for (const Escrita *e : std::as_const(delMes)) {
        const qint64 n = e->numEmp;
        auto it = fila.constFind(n);
        int i;
        if (it == fila.constEnd()) {
            i = int(mes_.size());
            fila.insert(n, i);
            QStringList r;
            for (int c = 0; c < columnas_.size(); ++c)
                r << QString();
            r[0] = e->emp;
            r[1] = e->denom;
            mes_ << r;
        } else {
            i = *it;
        }
        const QString &modelo = e->modelo;
        const QString &per = e->per;
        const int c = columnaDe(modelo);
        // A cell holds one letter, so when a company has several periods of a model in the month,
        // the last one written wins. A "4T" shows S instead of T for a company in bajas_ if the
        // model allows that last quarter.
        if (c >= 0)
            mes_[i][c] = per == QLatin1String("4T") && bajas_.contains(int(n)) && CatalogoModelos::CuartoTrimestreTrasBaja(modelo)
                             ? QStringLiteral("S")
                             : LetraCelda(per);
    }
    // 99 lies beyond the columns as long as there are fewer, and so means none chosen: Ordena
    // falls back to the company code, and the first click on any heading, that one included, sorts
    // ascending.
    columnaOrden_ = 99;
    ascendente_ = true;
    filtros_.clear();
    Filtra(filtros_);
}

void CuadroObligaciones::Rellena(int mes)
{
    columnaOrden_ = 99;
    ascendente_ = true;
    Mmain::Progreso(true, QStringLiteral("Generando cuadro de obligaciones..."));
    // Closes the progress display on every way out, exceptions too. Being declared before the
    // transaction, it is destroyed after it.
    struct Cierre { ~Cierre() { Mmain::Progreso(false, QString()); } } cierre;
    // Only this computer's tables are written.
    Obligaciones::TransaccionRelleno t(Mmain::Valores().ConnQvinto);
    Prepara();
    anade(1, NumEmpresas(), true);
    LeeMes(mes);
    // Must stay last: an exception in any step above leaves the function without confirming the
    // fill.
    t.confirma();
}

void CuadroObligaciones::Filtra(const QStringList &filtros)
{
    filtros_ = filtros;
    // Starts again from the month's full rows, so loosening a filter brings rows back. A row must
    // begin with every non-empty filter, whatever the case; filters go by column position, and one
    // beyond the last column lets no row through.
    mostradas_.clear();
    for (const QStringList &r : std::as_const(mes_)) {
        bool pasa = true;
        for (int c = 0; c < filtros.size() && pasa; ++c)
            if (!filtros.at(c).isEmpty() && !r.value(c).startsWith(filtros.at(c), Qt::CaseInsensitive))
                pasa = false;
        if (pasa)
            mostradas_ << r;
    }
    Ordena();
}

void CuadroObligaciones::PulsaCabecera(int columna)
{
    // A second click on the same heading reverses the order; another heading starts ascending.
    ascendente_ = columna == columnaOrden_ ? !ascendente_ : true;
    columnaOrden_ = columna;
    Ordena();
}

void CuadroObligaciones::Ordena()
{
    const int c = columnaOrden_ >= 0 && columnaOrden_ < columnas_.size() ? columnaOrden_ : 0;
    const bool asc = ascendente_;
    // Company codes are compared as numbers, so 9 comes before 10; the other columns are compared
    // as text, with capitals distinguished.
    if (c == 0) {
        // The codes' values worked out once a row, not once a comparison.
        std::vector<std::pair<double, qsizetype>> claves;
        claves.reserve(std::size_t(mostradas_.size()));
        for (qsizetype i = 0; i < mostradas_.size(); ++i)
            claves.emplace_back(ClsImpresos::Val(mostradas_.at(i).value(0)), i);
        std::stable_sort(claves.begin(), claves.end(), [asc](const auto &a, const auto &b) {
            // Descending uses its own strict comparison, not the negated one, which would break
            // the sort's rules on equal values. Equal rows keep the order they had, so sorting by
            // name and then by a model keeps names in order within each letter.
            return asc ? a.first < b.first : a.first > b.first;
        });
        QList<QStringList> ordenadas;
        ordenadas.reserve(mostradas_.size());
        for (const auto &k : claves)
            ordenadas << std::move(mostradas_[k.second]);
        mostradas_ = std::move(ordenadas);
        return;
    }
    std::stable_sort(mostradas_.begin(), mostradas_.end(), [c, asc](const QStringList &a, const QStringList &b) {
        const int r = QString::compare(a.value(c), b.value(c));
        return asc ? r < 0 : r > 0;
    });
}

QString CuadroObligaciones::TextoOrden() const
{
    // The same fallback as in Ordena, so the caption names the column really used: with 99 it says
    // "Empresa".
    const int c = columnaOrden_ >= 0 && columnaOrden_ < columnas_.size() ? columnaOrden_ : 0;
    return QStringLiteral("Ordenación:   ") + columnas_.at(c).titulo + QStringLiteral("  -  ")
           + (ascendente_ ? QStringLiteral("Ascendente") : QStringLiteral("Descendente"));
}
