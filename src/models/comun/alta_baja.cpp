/*
 * Works out which journal lines fall outside a company's registration dates and words the result
 * for the user. DeEmpresa, DeFila and DelAno each give a Fechas limited to the fiscal year;
 * LineasFuera turns it into up to two date ranges counted in the journal, and Textos writes a line
 * for each range that has entries. FechaQueDejaFuera and FueraDelPeriodo take a separate path, for
 * companies that a period leaves out altogether. The functions only read from the database.
 */
#include "models/comun/alta_baja.h"

#include "common/consulta_empresas.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

namespace AltaBaja {

namespace {

// Null dates and dates of another year both come back invalid: in fiscal year 2020, 10/08/2019
// counts as no date.
QDate fechaDelAno(const Recordset &rs, const QString &columna)
{
    const QDate f = QvaRCom::NuloAFecha(rs.campo(columna));
    return f.isValid() && f.year() == Edition::actual().ano() ? f : QDate();
}

QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Counts the lines dated from desde to hasta, both included. An invalid or reversed range returns
// zero lines without a query.
Tramo tramo(const QString &condicion, ModSQL::Parametros p, const QDate &desde, const QDate &hasta, const QString &conn)
{
    Tramo t;
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return t;
    // p is a copy, so the caller's parameters stay as they were. The dates go last because their
    // question marks follow those of condicion, whose parentheses keep an OR inside it from
    // escaping the date limits.
    p << desde << hasta;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT COUNT(*) AS n, MIN(dia_fecha) AS primera, MAX(dia_fecha) AS ultima FROM diario WHERE (")
                       + condicion + QStringLiteral(") AND dia_fecha >= ? AND dia_fecha <= ?"),
                   p, conn);
    // COUNT without GROUP BY gives a row even when nothing matches; the first and last dates are
    // then null and n is 0.
    if (!rs.Eof()) {
        t.lineas = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("n"))).aNumero());
        t.primera = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("primera")));
        t.ultima = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("ultima")));
    }
    ModSQL::CierraRs(rs);
    return t;
}

// fecha must be the registration date when antes is true and the deregistration date otherwise.
// The arg call binds only to the last literal, so a percent sign in queApuntes is left alone.
QString texto(const Tramo &t, const QString &queApuntes, bool antes, const QDate &fecha, const QString &queHace)
{
    QString r = QStringLiteral("Apuntes ") + queApuntes
              + (antes ? QStringLiteral(" anteriores al alta de la empresa (") : QStringLiteral(" posteriores a la baja de la empresa ("))
              + dia(fecha) + QStringLiteral("): %1, ").arg(t.lineas);
    // Lines that share one day read "del 15/02/2020"; otherwise "del 15/02/2020 al 20/03/2020".
    r += t.primera == t.ultima ? QStringLiteral("del ") + dia(t.primera)
                               : QStringLiteral("del ") + dia(t.primera) + QStringLiteral(" al ") + dia(t.ultima);
    return r + QStringLiteral(". ") + queHace;
}

}

// Both dates stay invalid for an application other than "C", with no query made, and for a company
// without a row.
Fechas DeEmpresa(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    Fechas f;
    if (v.Apli != QLatin1String("C"))
        return f;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_alta, emp_baja FROM empconta WHERE emp_cod = ? AND apli = ?"),
                   {qint64(empresa), v.Apli}, v.ConnOrigen);
    if (!rs.Eof()) {
        f.alta = fechaDelAno(rs, QStringLiteral("emp_alta"));
        f.baja = fechaDelAno(rs, QStringLiteral("emp_baja"));
    }
    ModSQL::CierraRs(rs);
    return f;
}

Fechas DeFila(long empresa, const Recordset &fila)
{
    // Both columns are needed; if one is missing the row is ignored and the dates are read again
    // from the table.
    if (!fila.tieneCampo(QStringLiteral("emp_alta")) || !fila.tieneCampo(QStringLiteral("emp_baja")))
        return DeEmpresa(empresa);
    Fechas f;
    if (Mmain::Valores().Apli != QLatin1String("C"))
        return f;
    f.alta = fechaDelAno(fila, QStringLiteral("emp_alta"));
    f.baja = fechaDelAno(fila, QStringLiteral("emp_baja"));
    return f;
}

Fechas DelAno(const QDate &alta, const QDate &baja)
{
    Fechas f;
    if (Mmain::Valores().Apli != QLatin1String("C"))
        return f;
    const int ano = Edition::actual().ano();
    f.alta = alta.isValid() && alta.year() == ano ? alta : QDate();
    f.baja = baja.isValid() && baja.year() == ano ? baja : QDate();
    return f;
}

// The days of registration and deregistration count as inside. With a registration on 10/08/2020
// and a range from 01/01 to 30/09, antes covers 01/01 to 09/08; if the range ends on 30/06, it
// stops there. A deregistration on 15/05/2020 makes despues start on 16/05. An invalid date skips
// its query.
Fuera LineasFuera(const Fechas &f, const QString &condicion, const ModSQL::Parametros &p, const QDate &desde,
                  const QDate &hasta, const QString &conn)
{
    Fuera x;
    if (f.alta.isValid() && f.alta > desde)
        x.antes = tramo(condicion, p, desde, std::min(hasta, f.alta.addDays(-1)), conn);
    if (f.baja.isValid() && f.baja < hasta)
        x.despues = tramo(condicion, p, std::max(desde, f.baja.addDays(1)), hasta, conn);
    return x;
}

// Gives no line, one or two, with the registration first. f must be the same dates that
// LineasFuera received, since they are quoted in the text.
QStringList Textos(const Fechas &f, const Fuera &x, const QString &queApuntes, const QString &queHace)
{
    QStringList r;
    if (x.antes.lineas > 0)
        r << texto(x.antes, queApuntes, true, f.alta, queHace);
    if (x.despues.lineas > 0)
        r << texto(x.despues, queApuntes, false, f.baja, queHace);
    return r;
}

QList<QPair<long, QString>> FechaQueDejaFuera(const QString &modelo, const PeticionGeneracion &p)
{
    QList<QPair<long, QString>> r;
    const Sentencia s = ComunMod::SqlEmpresasFueraDeFechas(modelo, p.desdeEmpresa, p.hastaEmpresa, p.desdeFecha, p.periodo,
                                                           p.hastaFecha, p.mensu);
    // An empty statement means there is nothing to look up, so the list is empty.
    if (s.sql.isEmpty())
        return r;
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    for (; !rs.Eof(); rs.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp_cod"))).aNumero());
        const QDate alta = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("emp_alta")));
        const QDate baja = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("emp_baja")));
        // The registration is the reason only when it is later than the end of the period: with a
        // period ending on 30/06/2020, 10/08/2020 gives "Dada de alta el 10/08/2020". A row that
        // fails this test is put down to its deregistration.
        const bool porAlta = alta.isValid() && alta.year() > 1900 && alta > p.hastaFecha;
        r << qMakePair(emp, porAlta ? QStringLiteral("Dada de alta el ") + dia(alta) : QStringLiteral("Dada de baja el ") + dia(baja));
    }
    ModSQL::CierraRs(rs);
    return r;
}

QList<QPair<long, QString>> FueraDelPeriodo(const QString &modelo, const PeticionGeneracion &p)
{
    QList<QPair<long, QString>> r = FechaQueDejaFuera(modelo, p);
    const QString periodo = QvaRCom::TextoPeriodo(p.periodo, p.mensu);
    // Taken by reference, so the text is added to the entries of r themselves.
    for (auto &e : r)
        e.second += QStringLiteral(": no se genera el modelo del período ") + periodo
                    + QStringLiteral("; sus apuntes del período no se declaran.");
    return r;
}

}
