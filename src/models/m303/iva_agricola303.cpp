/*
 * Works out the agricultural VAT of one activity from the journal and the yearly index tables, and
 * settles it by quarter. ConsultaIvaAgricola rebuilds a work table with one row per product class;
 * ClsIvaAgri reads that table back, totals it and adds quarterly amounts taken straight from the
 * journal. The table links both halves, so the order is query, CargaTabla, CalculaPie, with
 * Actividad set before the last. InversionAnual runs the whole chain for a calendar year and keeps
 * just the investment-goods quarters.
 */
#include "models/m303/iva_agricola303.h"

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace ConsulIvaAgr {

namespace {

// The columns of the work table, in order; dificil1 is computed by the table.
const char *const kCreaTabla =
    "CREATE TABLE %1 (Cta VARCHAR(15), Tit VARCHAR(50), PorIva1 DOUBLE PRECISION, PorIva2 DOUBLE PRECISION, "
    "PorIva3 DOUBLE PRECISION, PorIva4 DOUBLE PRECISION, PorTri DOUBLE PRECISION, Base1 DOUBLE PRECISION, "
    "Base2 DOUBLE PRECISION, Base3 DOUBLE PRECISION, Cuota1 DOUBLE PRECISION, Cuota2 DOUBLE PRECISION, "
    "Cuota3 DOUBLE PRECISION, Base4 DOUBLE PRECISION, Cuota4 DOUBLE PRECISION, tipoiva INTEGER, "
    "importeIvaSop DOUBLE PRECISION, "
    "dificil1 DOUBLE PRECISION GENERATED ALWAYS AS (CASE WHEN cuota4 < 0 THEN 0 ELSE cuota4 * 0.01 END) STORED)";

// A null column, such as the sum of a group with nothing but nulls, counts as zero.
double numero(const Recordset &rs, const QString &campo) { return QvaRCom::NuloACero(rs.campo(campo)).aNumero(); }
double R(double v) { return QvaRCom::Redondea(v, 2); }

// A product class as the ledger keeps it: Null is none; an empty text is class 0.
bool clase(const Valor &v, int &c)
{
    if (v.esNulo())
        return false;
    const QString t = v.aTexto().trimmed();
    if (t.isEmpty()) {
        c = 0;
        return true;
    }
    // Text that is not a whole number gives false, and the callers then skip the row just as they
    // do for Null.
    bool ok = false;
    c = t.toInt(&ok);
    return ok;
}

// Returns a fragment to append to an existing WHERE. The alias carries its own dot ("d.").
// COALESCE matters: a null dia_cricp compared directly with 'Z' would be neither true nor false
// and the line would be lost.
QString sinCaja(bool SinCriterioCaja, const QString &alias = QString())
{
    return SinCriterioCaja ? QStringLiteral(" AND COALESCE(%1dia_cricp, '') <> 'Z'").arg(alias) : QString();
}

// The quarter of a date column: plain (1 to 4), or the sales' code with September apart (32).
QString trimestre(const QString &conn, const QString &columna, bool septiembre)
{
    // The expression goes into both the SELECT and the GROUP BY of the callers, so one text serves
    // both. With septiembre, August gives 3, September 32 and October 4; without it September
    // gives 3.
    const QString m = Dialecto::mes(conn, columna);
    return septiembre ? QStringLiteral("CASE WHEN %1 <= 3 THEN 1 WHEN %1 <= 6 THEN 2 WHEN %1 <= 8 THEN 3 "
                                       "WHEN %1 = 9 THEN 32 ELSE 4 END").arg(m)
                      : QStringLiteral("CASE WHEN %1 < 4 THEN 1 WHEN %1 < 7 THEN 2 WHEN %1 < 10 THEN 3 ELSE 4 END").arg(m);
}

// One product-class set of AgrIVA.
struct Indices {
    // A fraction of the sales amount, 0.26 for 26 %, whereas trimestre below is a percentage and
    // is divided by 100 when applied.
    double iva = 0;
    double trimestre = 0;
    QString nom;
};

// A group of sales with what the ledger and the product tables give it.
struct Venta {
    QString cta;
    double imp = 0;
    // Quarter code from trimestre(): 1, 2, 3, 4, or 32 for September.
    int per = 0;
    int clase = 0;          // the account's own class
    Indices anterior;       // previous year's set of the class (0 looks up 18)
    double ivaActual = 0;   // the fiscal year's index of the class
    // Input VAT of the whole class for the year, repeated in each of its sales; it is therefore
    // assigned to the row, not added up.
    double ivaSop = 0;
};

} // namespace

Conexiones Conexiones::programa()
{
    const ValoresPrograma &v = Mmain::Valores();
    return {v.ConnEmpresa, v.ConnOrigen};
}

QString TablaTrabajo()
{
    // The same EquipoSql gives the same name, so each query replaces the previous result; read the
    // table before querying again.
    return QStringLiteral("CIVA") + Mmain::Valores().EquipoSql;
}

void CreaTabla(const QString &tabla, const QString &connEmpresa)
{
    // A table name cannot be bound as a parameter, so it passes through IdentificadorSeguro before
    // entering the statement text.
    const QString nombre = IdentificadorSeguro(tabla);
    ModSQL::BorraTabla(nombre, connEmpresa);
    ModSQL::EjecutaSql(QString::fromLatin1(kCreaTabla).arg(nombre), connEmpresa);
}

void GrabaLinea(const QString &tabla, const LineaIvaAgricola &l, const QString &connEmpresa)
{
    // dificil1 is left out because a generated column accepts no value. The parameters are
    // positional: keep the column list and the value list in the same order.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (Cta, Tit, PorTri, Base1, Cuota1, Base2, Cuota2, Base3, Cuota3, "
                                      "Base4, Cuota4, PorIva1, PorIva2, PorIva3, PorIva4, TipoIva, importeivaSop) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(IdentificadorSeguro(tabla)),
                       {l.Cta, l.Tit, l.PorTri, l.Base1, l.Cuota1, l.Base2, l.Cuota2, l.Base3, l.Cuota3, l.Base4,
                        l.Cuota4, l.PorIva1, l.PorIva2, l.PorIva3, l.PorIva4, l.TipoIva, l.ImporteIvaSop},
                       connEmpresa);
}

// Moves the caller's hasta back to 30 September 2012 when the activity has a renunciation recorded
// for the fiscal year. In each other case that returns, the date stays as it came.
void LimitaFechaRenuncia(int actividad, QDate &hasta, const Conexiones &conexiones, const Edition &edicion)
{
    // Only a Kex journal catalog names the company: "qvkex" and its number.
    int empresa = 0;
    try {
        const QString catalogo = CadenaConexion::analiza(conexiones.empresa).catalogo;
        if (!catalogo.startsWith(QLatin1String("qvkex")))
            return;
        // "qvkex12" gives company 12; a bare "qvkex" or a suffix with letters fails the conversion
        // and leaves the date alone.
        bool ok = false;
        empresa = catalogo.mid(5).toInt(&ok);
        if (!ok)
            return;
    } catch (const ErrorSql &) {
        return;
    }
    const QDate limite(2012, 9, 30);
    try {
        const ModSQL::FalloRecuperable recuperable;
        // With a renunciation, 31 December 2012 becomes 30 September 2012, while 30 June 2012
        // stays because it is already earlier.
        if (ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_renuncia FROM ramas WHERE ram_emp = ? AND ram_cod = ? "
                                                  "AND ejer = ? AND ram_renuncia = 'S'"),
                                   ModSQL::Parametros{empresa, actividad, edicion.ano()}, conexiones.origen)
            && hasta > limite)
            hasta = limite;
    } catch (const ErrorSql &e) {
        // A server lost leaves the renunciation unknown: no answer, the run is told.
        if (ErroresBd::ConexionPerdida(e, conexiones.origen))
            throw;
        // shown by the data layer; the date stays
    }
}

void ConsultaIvaAgricola(int actividad, const QString &tabla, const QDate &desde, QDate &hasta, bool SinCriterioCaja,
                         const Conexiones &conexiones, const Edition &edicion)
{
    // Created before anything is read, so the table exists, though empty, when there are no sales
    // and the later reading still works.
    CreaTabla(tabla, conexiones.empresa);
    LimitaFechaRenuncia(actividad, hasta, conexiones, edicion);
    const QString &conn = conexiones.empresa;
    const int ano = edicion.ano();

    // The sales by counter-account and quarter code.
    const QString per = trimestre(conn, QStringLiteral("dia_fecha"), true);
    Recordset rs;
    // Output VAT lines (477) against income accounts (those starting with 1), adding up their
    // taxable base. Lines with a null dia_intra are kept thanks to the COALESCE.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dia_ctacv AS cta, SUM(dia_basei) AS imp, %1 AS per FROM diario "
                                  "WHERE SUBSTR(dia_cuent, 1, 3) = '477' AND SUBSTR(dia_ctacv, 1, 1) = '1' "
                                  "AND dia_fecha BETWEEN ? AND ? AND COALESCE(dia_intra, '') NOT IN ('I', 'C', 'F') "
                                  "AND ejer = ? AND dia_cen = ?%2 GROUP BY dia_ctacv, %1")
                       .arg(per, sinCaja(SinCriterioCaja)),
                   {desde, hasta, ano, actividad}, conn);
    // The rows are copied out because the same recordset is reopened for the reads that follow.
    QList<Venta> ventas;
    for (; !rs.Eof(); rs.MoveNext()) {
        Venta v;
        v.cta = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cta")));
        v.imp = numero(rs, QStringLiteral("imp"));
        v.per = int(numero(rs, QStringLiteral("per")));
        ventas.append(v);
    }
    ModSQL::CierraRs(rs);
    if (ventas.isEmpty())
        return;

    // The classes of the income accounts.
    QHash<QString, int> clases;
    // Accounts without a usable class stay out of the map, and their sales are dropped further
    // down.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT may_cuenta, may_claiva FROM mayor WHERE SUBSTR(may_cuenta, 1, 1) = '1'"),
                   ModSQL::Parametros{}, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        int c = 0;
        if (clase(rs.campo(QStringLiteral("may_claiva")), c))
            clases.insert(QvaRCom::NuloACadena(rs.campo(QStringLiteral("may_cuenta"))), c);
    }
    ModSQL::CierraRs(rs);

    // The product tables of the previous and of the fiscal year, with index and percentage.
    QMap<QPair<int, int>, Indices> indices;
    // Classes with a zero index or percentage are filtered here, so later they look the same as
    // missing ones. The name is cut to 50 characters to fit the Tit column.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ejer, cod, iva, trimestre, nom FROM comun.agriva "
                                      "WHERE ejer IN (?, ?) AND iva <> 0 AND trimestre <> 0"),
                   {ano - 1, ano}, conn);
    for (; !rs.Eof(); rs.MoveNext())
        indices.insert({int(numero(rs, QStringLiteral("ejer"))), int(numero(rs, QStringLiteral("cod")))},
                       {numero(rs, QStringLiteral("iva")), numero(rs, QStringLiteral("trimestre")),
                        QvaRCom::NuloACadena(rs.campo(QStringLiteral("nom"))).left(50)});
    ModSQL::CierraRs(rs);

    // The fiscal year's input VAT by the class of its counter-account: debits only, no
    // investment goods, no date condition.
    QHash<int, double> soportado;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT m.may_claivasop AS clase, SUM(d.dia_debe) AS imp FROM diario d "
                                  "INNER JOIN mayor m ON d.dia_ctacv = m.may_cuenta "
                                  "WHERE SUBSTR(d.dia_cuent, 1, 3) = '472' AND d.ejer = ? AND d.dia_cen = ? "
                                  "AND COALESCE(d.dia_binver, '') <> 'S'%1 GROUP BY m.may_claivasop")
                       .arg(sinCaja(SinCriterioCaja, QStringLiteral("d."))),
                   {ano, actividad}, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        int c = 0;
        // Added rather than assigned: different stored texts can mean one class, as "" and "0"
        // both give class 0.
        if (clase(rs.campo(QStringLiteral("clase")), c))
            soportado[c] += numero(rs, QStringLiteral("imp"));
    }
    ModSQL::CierraRs(rs);

    // A sale counts when its account's class has an index and a percentage in both years.
    QList<Venta> validas;
    for (Venta v : std::as_const(ventas)) {
        if (!clases.contains(v.cta))
            continue;
        v.clase = clases.value(v.cta);
        // In 2012, class 5 looks up 2011/5 and 2012/5, but class 0 looks up 2011/18 and 2012/0.
        const auto ant = indices.constFind({ano - 1, v.clase == 0 ? 18 : v.clase});
        const auto act = indices.constFind({ano, v.clase});
        if (ant == indices.cend() || act == indices.cend())
            continue;
        v.anterior = *ant;
        v.ivaActual = act->iva;
        v.ivaSop = soportado.value(v.clase);
        validas.append(v);
    }
    // The loop below writes a row whenever the class changes, so sales of one class must be
    // adjacent or it would get several rows. Code 32 sorts after 4, which does no harm because the
    // amounts are just added.
    std::stable_sort(validas.begin(), validas.end(), [](const Venta &a, const Venta &b) {
        if (a.clase != b.clase) return a.clase < b.clase;
        if (a.per != b.per) return a.per < b.per;
        return a.cta < b.cta;
    });

    // Accumulation by class; the rates are fractions until a row is written.
    LineaIvaAgricola l;
    // Full-year quota of quarters 1 to 3, before the quarterly percentage; it joins Cuota4 when
    // the row is written.
    double A = 0;
    double porIva3_2 = 0;
    bool hay = false;
    // Turns the fourth-quarter figures into annual ones. With previous index 0.26, percentage 10
    // and current index 0.30, sales of 1000 in quarter 1 and 500 in quarter 4 give Cuota1 26 and A
    // 260; Cuota4 goes from 150 to 410 and Base4 from 500 to 1500.
    const auto escribe = [&]() {
        l.Base4 = l.Base4 + l.Base3 + l.Base2 + l.Base1;
        l.Cuota4 = R(l.Cuota4 + A);
        l.PorIva1 *= 100;
        l.PorIva2 *= 100;
        l.PorIva3 *= 100;
        l.PorIva4 *= 100;
        GrabaLinea(tabla, l, conn);
    };
    for (const Venta &v : std::as_const(validas)) {
        // TipoIva holds the class of the open row; hay keeps the first sale from writing a row
        // before there is one.
        if (hay && v.clase != l.TipoIva) {
            escribe();
            l = LineaIvaAgricola();
            A = 0;
        }
        hay = true;
        // Overwritten by each sale, so the row ends up with the account of the last one in the
        // sort order.
        l.Cta = v.cta;
        l.TipoIva = v.clase;
        l.Tit = v.anterior.nom;
        l.PorIva1 = l.PorIva2 = l.PorIva3 = v.anterior.iva;
        porIva3_2 = v.ivaActual;
        l.PorIva4 = v.ivaActual;
        l.PorTri = v.anterior.trimestre;
        l.ImporteIvaSop = v.ivaSop;
        const double imp = v.imp;
        // Quarters 1 to 3 feed two figures: the payment on account (index times percentage) in
        // their Cuota, and the whole quota in A.
        switch (v.per) {
        case 1:
            l.Base1 += imp;
            l.Cuota1 += R(imp * l.PorIva1 * l.PorTri / 100);
            A += R(imp * l.PorIva1);
            break;
        case 2:
            l.Base2 += imp;
            l.Cuota2 += R(imp * l.PorIva2 * l.PorTri / 100);
            A += R(imp * l.PorIva2);
            break;
        case 3:
        case 32:
            // September enters the annual quota at the current year's index but its payment on
            // account at the previous one. Sales of 200 with 0.26, 0.30 and 10 % add 60 to A and
            // 5.20 to Cuota3.
            A += R(imp * (v.per == 32 ? porIva3_2 : l.PorIva3));
            l.Base3 += imp;
            l.Cuota3 += R(imp * l.PorIva3 * l.PorTri / 100);
            break;
        // The fourth quarter has no payment on account: its whole quota, at the current index,
        // goes to Cuota4.
        default:
            l.Base4 += imp;
            l.Cuota4 += R(imp * l.PorIva4);
            break;
        }
    }
    // The last class has no change after it to trigger its row.
    if (hay)
        escribe();
}

// Debit less credit of the investment-goods input VAT, by quarter of the whole fiscal year; no
// date limit applies. A quarter without lines leaves its argument untouched, so the caller must
// set them to zero first.
void IvaBienesInversion(int actividad, double &q1, double &q2, double &q3, double &q4, bool SinCriterioCaja,
                        const QString &connEmpresa, const Edition &edicion)
{
    const QString per = trimestre(connEmpresa, QStringLiteral("dia_fecha"), false);
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT %1 AS per, SUM(dia_debe - dia_haber) AS imp FROM diario "
                                  "WHERE SUBSTR(dia_cuent, 1, 3) = '472' AND dia_binver = 'S' AND ejer = ? "
                                  "AND dia_cen = ?%2 GROUP BY %1")
                       .arg(per, sinCaja(SinCriterioCaja)),
                   {edicion.ano(), actividad}, connEmpresa);
    double *q[4] = {&q1, &q2, &q3, &q4};
    for (; !rs.Eof(); rs.MoveNext()) {
        const int t = int(numero(rs, QStringLiteral("per")));
        if (t >= 1 && t <= 4)
            *q[t - 1] = numero(rs, QStringLiteral("imp"));
    }
    ModSQL::CierraRs(rs);
}

void AbreTabla(Recordset &rs, const QString &tabla, const QString &connEmpresa)
{
    // The column order is a contract: CalculaPie reads by position, from Base1 at 4 to dificil1 at
    // 15, and Cta at 16 is the upper bound of the columns.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT tipoiva, Tit, PorTri, PorIva1, Base1, Cuota1, PorIva2, Base2, Cuota2, PorIva3, "
                                  "Base3, Cuota3, Base4, Cuota4, importeivaSop, dificil1, Cta FROM %1")
                       .arg(IdentificadorSeguro(tabla)),
                   ModSQL::Parametros{}, connEmpresa);
}

}

// --- The footer -----------------------------------------------------------------------------

TablaIvaAgri TablaIvaAgri::DeRecordset(Recordset &rs)
{
    TablaIvaAgri t;
    // Starts at the recordset's current row, so it must be handed over unread.
    for (; !rs.Eof(); rs.MoveNext()) {
        QVector<Valor> f;
        for (int i = 0; i < rs.numCampos(); ++i)
            f << rs.campo(i);
        t.filas_.append(f);
    }
    return t;
}

int TablaIvaAgri::UpperBound(int dimension) const
{
    // An empty table gives -1 for the rows, so a loop up to this bound does not run.
    return dimension == 1 ? int(filas_.size()) - 1 : 16;
}

Valor TablaIvaAgri::Value(int fila, int columna) const
{
    // A row or column out of range yields a default Valor instead of failing.
    return filas_.value(fila).value(columna);
}

ClsIvaAgri::ClsIvaAgri(const QString &connEmpresa, const Edition &edicion)
    : conn_(connEmpresa.isEmpty() ? Mmain::Valores().ConnEmpresa : connEmpresa), ed_(edicion)
{
}

// False means the query left no rows; Tdbg then keeps what it had.
bool ClsIvaAgri::CargaTabla(const QString &tabla)
{
    Recordset rs;
    ConsulIvaAgr::AbreTabla(rs, tabla, conn_);
    if (rs.Eof())
        return false;
    Tdbg = TablaIvaAgri::DeRecordset(rs);
    ModSQL::CierraRs(rs);
    return true;
}

// The sums are added to the members without clearing them, so call it once per object, after
// CargaTabla; a second call would count the rows twice.
void ClsIvaAgri::CalculaPie(bool SinCriterioCaja)
{
    const auto col = [this](int fila, int c) { return QvaRCom::NuloACero(Tdbg.Value(fila, c)).aNumero(); };
    for (int i = 0; i <= Tdbg.UpperBound(1); ++i) {
        Suma3 += col(i, 4);
        Suma4 += col(i, 5);
        Suma6 += col(i, 7);
        Suma7 += col(i, 8);
        Suma9 += col(i, 10);
        Suma10 += col(i, 11);
        Suma11 += col(i, 12);
        Suma12 += col(i, 13);
        CuoIvaSop += col(i, 14);
        DifJus += col(i, 15);
    }
    // Annual quota less dificil1 (1 % of it, zero when negative) and less input VAT; the payments
    // on account then come off. A quota of 410 with input VAT of 100 leaves 410 - 4.10 - 100 =
    // 305.90, and payments of 26 leave a Resultado of 279.90.
    BasPagT4 = Suma12 - DifJus - CuoIvaSop;
    BasPagos = Suma4 + Suma7 + Suma10;
    Resultado = BasPagT4 - BasPagos;

    // These reads must precede the totals below, which use their quarters. They cover the fiscal
    // year and activity, whatever date range the work table was made with.
    CargaAdqIntra();
    CargaEActFij();
    CargaInvSuj();
    CargaAdqActFij(SinCriterioCaja);
    CargaEntIntra();

    CuoRes1 = AdqIntra1 + Suma4 + EActFij1 + InvSuj1;
    CuoRes2 = AdqIntra2 + Suma7 + EActFij2 + InvSuj2;
    CuoRes3 = AdqIntra3 + Suma10 + EActFij3 + InvSuj3;
    // The fourth quarter takes the annual settlement where the others take their payment on
    // account.
    CuoRes4 = AdqIntra4 + Resultado + EActFij4 + InvSuj4;

    BasPagT1 = CuoRes1 - AdqActFij1;
    BasPagT2 = CuoRes2 - AdqActFij2;
    BasPagT3 = CuoRes3 - AdqActFij3;
    BasPag4Trim = CuoRes4 - AdqActFij4;
}

// importe and condicion become part of the statement itself, so they must be SQL text fixed in the
// code, as in the callers below; year and activity are bound. Quarters without lines keep their
// previous value.
void ClsIvaAgri::cargaTrimestres(const QString &importe, const QString &condicion, double *q1, double *q2, double *q3,
                                 double *q4)
{
    const QString per = ConsulIvaAgr::trimestre(conn_, QStringLiteral("dia_fecha"), false);
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT %1 AS per, %2 AS imp FROM diario WHERE %3 AND ejer = ? AND dia_cen = ? "
                                  "GROUP BY %1")
                       .arg(per, importe, condicion),
                   {ed_.ano(), Actividad}, conn_);
    double *q[4] = {q1, q2, q3, q4};
    for (; !rs.Eof(); rs.MoveNext()) {
        const int t = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero());
        if (t >= 1 && t <= 4)
            *q[t - 1] = QvaRCom::NuloACero(rs.campo(QStringLiteral("imp"))).aNumero();
    }
    ModSQL::CierraRs(rs);
}

void ClsIvaAgri::CargaAdqIntra()
{
    cargaTrimestres(QStringLiteral("SUM(dia_debe - dia_haber)"),
                    QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '472' AND dia_clop = 'P'"), &AdqIntra1, &AdqIntra2,
                    &AdqIntra3, &AdqIntra4);
}

void ClsIvaAgri::CargaEActFij()
{
    // Credit less debit, the reverse of the 472 reads, because output VAT is posted on the credit
    // side.
    cargaTrimestres(QStringLiteral("SUM(dia_haber - dia_debe)"),
                    QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477' AND SUBSTR(dia_ctacv, 1, 3) = '830'"), &EActFij1,
                    &EActFij2, &EActFij3, &EActFij4);
}

void ClsIvaAgri::CargaInvSuj()
{
    cargaTrimestres(QStringLiteral("SUM(dia_debe - dia_haber)"),
                    QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '472' AND dia_clop = 'I'"), &InvSuj1, &InvSuj2, &InvSuj3,
                    &InvSuj4);
}

void ClsIvaAgri::CargaAdqActFij(bool SinCriterioCaja)
{
    // Zeroed because IvaBienesInversion writes just the quarters that have lines.
    double q[4] = {0, 0, 0, 0};
    ConsulIvaAgr::IvaBienesInversion(Actividad, q[0], q[1], q[2], q[3], SinCriterioCaja, conn_, ed_);
    AdqActFij1 = q[0];
    AdqActFij2 = q[1];
    AdqActFij3 = q[2];
    AdqActFij4 = q[3];
}

void ClsIvaAgri::CargaEntIntra()
{
    // Adds up taxable bases, not quotas, and CalculaPie puts them in no total.
    cargaTrimestres(QStringLiteral("SUM(dia_basei)"), QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477' AND dia_intra = 'E'"),
                    &EntIntra1, &EntIntra2, &EntIntra3, &EntIntra4);
}

namespace IvaAgricola303 {

// Investment goods are reported only if the year's sales left rows in the work table; without them
// the result returns as constructed, even if the journal has such purchases.
InversionAgricola InversionAnual(int actividad, const ConsulIvaAgr::Conexiones &conexiones, const Edition &edicion)
{
    InversionAgricola r;
    const QString tabla = ConsulIvaAgr::TablaTrabajo();
    // A variable rather than a temporary, since the query may move the date back.
    QDate hasta(edicion.ano(), 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(actividad, tabla, QDate(edicion.ano(), 1, 1), hasta, true, conexiones, edicion);
    ClsIvaAgri pie(conexiones.empresa, edicion);
    // Needed before CalculaPie, whose journal reads filter by this activity.
    pie.Actividad = actividad;
    if (!pie.CargaTabla(tabla))
        return r;
    // Same cash-criterion choice as the query above, so sales and investment goods leave out the
    // same 'Z' lines.
    pie.CalculaPie(true);
    r.hayFilas = true;
    r.trimestre[0] = pie.AdqActFij1;
    r.trimestre[1] = pie.AdqActFij2;
    r.trimestre[2] = pie.AdqActFij3;
    r.trimestre[3] = pie.AdqActFij4;
    return r;
}

}
