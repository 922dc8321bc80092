/*
 * Loads, checks and saves what the quarterly instalment returns share, whichever model they belong
 * to. AbreFila finds the stored row and leaves it open for the model's own columns. The address,
 * allowance and housing checks read ConnOrigen, while earlier returns and quarter totals are read
 * from the models' connection, ConnModelos. The totals row GrabaResumen writes for one quarter is
 * the one ResumenAnterior looks for in the next, so a quarter finds nothing there until the one
 * before it has been saved.
 */
#include "models/comun/pago_fraccionado.h"

#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"

namespace {

// A null column counts as 0, so callers add and compare without testing for null.
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }

}

PagoFraccionado::PagoFraccionado(const QString &modelo, const Edition &edicion) : ClsDeclaracion(modelo), edicion_(edicion) {}

QString PagoFraccionado::Nif() const { return CifComu.isEmpty() ? Cif : CifComu; }

void PagoFraccionado::CambiarBloqueo(const QString &Estado)
{
    // The record keeps the state the call returns, not the Estado that was asked for.
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, modelo(), Per, QString());
}

bool PagoFraccionado::AbreFila(const Sentencia &q, long emp, int per, bool listar, Recordset &rs)
{
    if (!ClsDeclaracion::AbreFila(q.sql, q.parametros, emp, per, rs))
        return false;
    // Reached only with a row open, so a search that finds nothing leaves these three fields as
    // they were.
    Listar = listar;
    CifComu = texto(rs, QStringLiteral("dni"));
    // Passing through an integer gives plain digits such as "3"; a null column gives "0", the same
    // as the default of an own company.
    NdirComu = QString::number(qint64(numero(rs, QStringLiteral("ndni"))));
    return true;
}

bool PagoFraccionado::EnCeutaMelilla() const
{
    Recordset rs;
    // The join needs both the NIF and the address number, since one NIF may have several
    // addresses. A postal code such as "51001" is cut to "51".
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUBSTR(COALESCE(d.dir_cpo,''),1,2) AS codp FROM empconta e INNER JOIN dircon d "
                                  "ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.emp_cod = ? AND e.apli = ?"),
                   {Emp, apli()}, Mmain::Valores().ConnOrigen);
    bool si = false;
    if (!rs.Eof()) {
        const QString c = texto(rs, QStringLiteral("codp"));
        si = c == QLatin1String("51") || c == QLatin1String("52");
    }
    ModSQL::CierraRs(rs);
    return si;
}

bool PagoFraccionado::ResumenAnterior(const QString &columna, QString &valor) const
{
    // Totals belong to one year, so quarter 1 has nothing before it.
    if (Per <= 1)
        return false;
    Recordset rs;
    // Only the quarter just before is searched: in quarter 3, a missing row for quarter 2 gives
    // false even if quarter 1 has one. Without a row, valor is left untouched.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM ") + tablaResumen()
                           + QStringLiteral(" WHERE ano = ? AND per = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                   {edicion_.ano(), Per - 1, apli(), Nif(), Nif()}, conn());
    const bool hay = !rs.Eof();
    if (hay)
        valor = texto(rs, columna);
    ModSQL::CierraRs(rs);
    return hay;
}

double PagoFraccionado::MinimoArt80(const Sentencia &u) const
{
    double m = 0;
    Recordset rs;
    // MIN over no rows still returns one row, holding null, which numero turns into 0. A result of
    // 0 can therefore also mean that u selects nothing.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT MIN(tot.impor) AS m FROM (") + u.sql + QStringLiteral(") tot"), u.parametros,
                   Mmain::Valores().ConnOrigen);
    if (!rs.Eof())
        m = numero(rs, QStringLiteral("m"));
    ModSQL::CierraRs(rs);
    return m;
}

// PagViv ends as "N" if one row has it, otherwise as the value of the last row, and keeps its old
// value when u has no rows.
void PagoFraccionado::CompruebaViviendaDe(const Sentencia &u)
{
    MalViv = false;
    Recordset rs;
    ModSQL::AbreRs(rs, u.sql + QStringLiteral(" ORDER BY 2, 3"), u.parametros, Mmain::Valores().ConnOrigen);
    struct Fila { long emp; long codcom; QString hip; };
    QList<Fila> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({long(numero(rs, QStringLiteral("emp"))), long(numero(rs, QStringLiteral("codcom"))),
                      texto(rs, QStringLiteral("hip"))});
    ModSQL::CierraRs(rs);
    bool hayN = false;
    for (const Fila &f : filas) {
        PagViv = f.hip;
        if (f.hip == QLatin1String("N")) {
            hayN = true;
            break;
        }
    }
    // A single "N" decides for the taxpayer, so a mix that includes it is not reported as a
    // disagreement.
    if (!Listar || filas.isEmpty() || hayN)
        return;
    QString lineas;
    bool distinta = false;
    for (const Fila &f : filas) {
        lineas += QStringLiteral("Empresa: ") + QString::number(f.emp) + QStringLiteral("  ")
                + (f.codcom != 0 ? QStringLiteral("Comunero: ") + QString::number(f.codcom) : QString())
                + QStringLiteral(" Inversión vivienda habitual: ") + f.hip + QStringLiteral("\r\n");
        if (f.hip != filas.first().hip)
            distinta = true;
    }
    if (distinta) {
        MalViv = true;
        ComunI::Mensaje(QStringLiteral("Imposible listar la empresa, discrepancia en el campo Inversión vivienda habitual.\r\n\r\n")
                            + lineas,
                        ComunI::vbInformation);
    }
}

double PagoFraccionado::NegativosAnteriores(const QString &tabla, const QString &columna, const Sentencia &condicion) const
{
    if (Per < 2)
        return 0;
    Sentencia q;
    // Results of -300 and 50 with 100 already deducted give -300 + 100 = -200, so 200 is left to
    // deduct. The positive result of 50 does not count. Once the deductions outweigh the
    // negatives, the answer is 0.
    q << QStringLiteral("SELECT SUM(CASE WHEN ingre < 0 THEN ingre ELSE 0 END) AS ming, SUM(CASE WHEN ") << columna
      << QStringLiteral(" > 0 THEN ") << columna << QStringLiteral(" ELSE 0 END) AS ") << columna << QStringLiteral(" FROM ")
      << tabla << QStringLiteral(" WHERE per < ") << ligado(Per) << QStringLiteral(" AND ano = ") << ligado(edicion_.ano())
      << QStringLiteral(" AND apli = ") << ligado(apli());
    // The condition goes last in both the text and the parameters, which keeps the bound values in
    // the order of their marks.
    q.sql += condicion.sql;
    q.parametros += condicion.parametros;
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, conn());
    double s = 0;
    if (!rs.Eof())
        s = numero(rs, QStringLiteral("ming")) + numero(rs, columna);
    ModSQL::CierraRs(rs);
    return s > 0 ? 0 : qAbs(s);
}

// With a limit of 600 and 500 deducted earlier, a deduction of 150 is cut to 100 and one of 80
// passes whole.
double PagoFraccionado::DentroDelLimite(double deduccion, double anteriores) const
{
    // Earlier quarters that reached the yearly limit leave nothing, also when this
    // quarter's deduction rounds to 0.
    if (deduccion + anteriores > LimViv)
        return anteriores >= LimViv ? 0 : QvaRCom::Redondea(LimViv - anteriores, 2);
    return deduccion;
}

void PagoFraccionado::GrabaResumen(const QString &nif, const QList<QPair<QString, QVariant>> &valores) const
{
    // Deleting first lets the same quarter be saved again without leaving two totals rows. The NIF
    // is matched in either column because it may be a company's or a co-owner's.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + tablaResumen()
                           + QStringLiteral(" WHERE per = ? AND ano = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                       {Per, edicion_.ano(), apli(), nif, nif}, conn(), true);
    QStringList columnas{QStringLiteral("ano"), QStringLiteral("per"), QStringLiteral("apli")};
    ModSQL::Parametros p{edicion_.ano(), Per, apli()};
    // Names and values grow in step, so each value meets its own column. The caller has to include
    // cif or dni in valores, or later searches by NIF will not find the row.
    for (const auto &v : valores) {
        columnas << v.first;
        p << v.second;
    }
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ") + tablaResumen() + QStringLiteral(" (") + columnas.join(QLatin1Char(','))
                           + QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                       p, conn(), true);
}
