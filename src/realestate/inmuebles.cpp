/*
 * Applies the ownership and day-count rules of the real-estate tables. Cuotas reads the owners'
 * rows, and the share functions work on its result, net of transfers on a date. The functions that
 * add a row put the test for absence inside the INSERT, so repeating a call adds no second row.
 * The fiscal year comes from the current edition through Ejercicio, and the connection name is
 * read through conn. The day counts at the end work on their arguments alone, without the
 * database.
 */
#include "realestate/inmuebles.h"

#include "common/rutinas_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

#include <QSqlDatabase>
#include <cmath>

namespace Inmuebles {

namespace {

QString conn() { return Mmain::Valores().ConnOrigen; }

QDate fechaDe(const Valor &v)
{
    // A zero date becomes a null QDate, so that transmitidaEn needs only isValid() to know there
    // was no transfer.
    const QDate f = QvaRCom::NuloAFecha(v);
    return QvaRCom::EsFechaCero(f) ? QDate() : f;
}

QString texto(const Recordset &rs, const char *campo) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(campo))); }
double numero(const Recordset &rs, const char *campo)
{
    return QvaRCom::NuloACero(rs.campo(QLatin1String(campo))).aNumero();
}

// Columns of a new owner's row that start at 0, and those of a code that start at "0".
const char *const kCeros[] = {"vcatastral", "vcatastralsuelo", "vadqtotal", "vadqsuelo", "revisado",
                              "portransmision", "criterioamortizacion", "vpatrimonio", "dias1", "dias2", "dias3",
                              "dias4", "dias5", "intereses1", "intereses2", "intereses3", "intereses4",
                              "intereses5", "gastos1", "gastos2", "gastos3", "gastos4", "gastos5", "pendinter2",
                              "pendinter3", "pendinter4", "pendinter5", "pendgtosrep2", "pendgtosrep3",
                              "pendgtosrep4", "pendgtosrep5", "portransusuf"};
// Bound as the text "0", unlike the numeric 0 of kCeros. A column belongs in just one of the two
// lists, or the INSERT would name it twice.
const char *const kCodigosCero[] = {"uso", "titularidad", "valorutilizado"};

}

QDate FechaVacia() { return QDate(1900, 1, 1); }

bool Disponibles() { return Edition::actual().es2020() || ModoDesarrollo::activo(); }

int Ejercicio() { return Edition::actual().ano(); }

int DiasAno(int anyo) { return int(QDate(anyo, 1, 1).daysTo(QDate(anyo, 12, 31))) + 1; }

QString CondicionEjercicio(bool conSinAno, const QString &columna)
{
    if (!conSinAno)
        return columna + QStringLiteral(" = ?");
    // COALESCE makes Null and 0 both mean "no year". The one arg() fills both %1, and either form
    // keeps a single "?", so callers bind the year once. The column goes in as SQL text and must
    // be a fixed name, not data.
    return QStringLiteral("(%1 = ? OR COALESCE(%1, 0) = 0)").arg(columna);
}

bool CuotaTitular::transmitidaEn(const QDate &fecha) const
{
    return fechaTransmision.isValid() && fechaTransmision <= fecha;
}

double CuotaTitular::titularidadNeta(const QDate &fecha) const
{
    // With 60 owned and 20 transferred on 30 June, the result is 60 up to 29 June and 40 from 30
    // June on.
    return titularidad - (transmitidaEn(fecha) ? porTransmision : 0);
}

double CuotaTitular::usufructoNeto(const QDate &fecha) const
{
    return usufructo - (transmitidaEn(fecha) ? porTransUsuf : 0);
}

QList<CuotaTitular> Cuotas(const QString &referencia, bool conSinAno)
{
    QList<CuotaTitular> r;
    Recordset rs;
    // Values are bound by position: the reference first, then the year for the marker that
    // CondicionEjercicio adds at the end.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT nif, portitularidad, porusufructo, fechatransmision, portransmision, "
                                  "portransusuf FROM refcatdateco WHERE ref = ? AND ")
                       + CondicionEjercicio(conSinAno),
                   {referencia, Ejercicio()}, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        CuotaTitular c;
        c.nif = texto(rs, "nif");
        c.titularidad = numero(rs, "portitularidad");
        c.usufructo = numero(rs, "porusufructo");
        c.fechaTransmision = fechaDe(rs[QStringLiteral("fechatransmision")]);
        c.porTransmision = numero(rs, "portransmision");
        c.porTransUsuf = numero(rs, "portransusuf");
        r << c;
    }
    ModSQL::CierraRs(rs);
    return r;
}

double CuotaNeta(const QString &referencia, const QString &nif, const QDate &fecha)
{
    double r = 0;
    for (const CuotaTitular &c : Cuotas(referencia, true))
        if (c.nif.trimmed().compare(nif.trimmed(), Qt::CaseInsensitive) == 0)
            r = c.neta(fecha);
    return r;
}

double SumaOtrosTitulares(const QString &referencia, const QString &nif, const QDate &fecha)
{
    double suma = 0;
    // The owner's stored rows stay out because CompruebaPorcentajes adds the shares being checked
    // in their place; counting both would double them.
    for (const CuotaTitular &c : Cuotas(referencia, true))
        if (c.nif.trimmed().compare(nif.trimmed(), Qt::CaseInsensitive) != 0)
            suma += c.neta(fecha);
    return suma;
}

// Three shares such as 33.3333, 33.3333 and 33.3334 may add up to a hair over 100 in doubles.
// Rounded to six decimals they pass, while 100.0001 still fails.
bool DentroDe100(double total)
{
    // Shares carry four decimals at most: the sum is compared without the noise of doubles.
    return QvaRCom::Redondea(total, 6) <= 100;
}

bool CompruebaPorcentajes(const QString &referencia, const QString &nif, double titularidad, double usufructo,
                          const QDate &fecha)
{
    // If the others hold 70, shares of 20 and 10 give exactly 100 and pass; 20 and 10.01 do not.
    return DentroDe100(SumaOtrosTitulares(referencia, nif, fecha) + titularidad + usufructo);
}

void PorcentajesTitular(const QString &referencia, const QString &nif, const QDate &fecha, double &titularidad,
                        double &usufructo)
{
    double sumaTit = 0, sumaUsu = 0;
    bool hallado = false;
    for (const CuotaTitular &c : Cuotas(referencia, true)) {
        sumaTit += c.titularidadNeta(fecha);
        sumaUsu += c.usufructoNeto(fecha);
        if (c.nif.trimmed().compare(nif.trimmed(), Qt::CaseInsensitive) == 0) {
            hallado = true;
            titularidad = c.titularidadNeta(fecha);
            usufructo = c.usufructoNeto(fecha);
        }
    }
    // The loop has already set both results from the owner's own row; the sums matter only for an
    // owner without one.
    if (hallado)
        return;
    // If the others hold 50 of ownership and 20 of usufruct, 30 is offered as ownership. Rounding
    // removes the residue of the double sums.
    const double libre = QvaRCom::Redondea(100 - (sumaTit + sumaUsu), 6);
    titularidad = libre < 0 ? 0 : libre;
    usufructo = 0;
}

bool ExisteFilaEjercicio(const QString &referencia, const QString &nif)
{
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT ref FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?"),
                                  {Ejercicio(), referencia, nif}, conn());
}

bool InsertaFilaEjercicio(const QString &referencia, const QString &nif, double titularidad, double usufructo)
{
    // Columns and values are two parallel lists: whatever is added to one needs its counterpart at
    // the same position in the other.
    QStringList columnas{QStringLiteral("ref"), QStringLiteral("ejer"), QStringLiteral("nif"),
                         QStringLiteral("portitularidad"), QStringLiteral("porusufructo"),
                         QStringLiteral("fechaadquisicion"), QStringLiteral("fechatransmision"),
                         QStringLiteral("epigrafe")};
    ModSQL::Parametros v{referencia, Ejercicio(), nif, titularidad, usufructo, FechaVacia(), FechaVacia(),
                         QStringLiteral("")};
    for (const char *c : kCeros) {
        columnas << QLatin1String(c);
        v << 0;
    }
    for (const char *c : kCodigosCero) {
        columnas << QLatin1String(c);
        v << QStringLiteral("0");
    }
    QStringList marcas;
    // Markers are counted from the columns, before the values of the WHERE are added: 8 + 32 + 3 =
    // 43.
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    // These three serve the NOT EXISTS test, whose markers are written in the statement itself,
    // which makes 46 bound values.
    v << Ejercicio() << referencia << nif;
    // Test and insertion are one statement, so a row found by NOT EXISTS gives 0 inserted rows and
    // the function returns false.
    return ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcatdateco (%1) SELECT %2 WHERE NOT EXISTS "
                                             "(SELECT 1 FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?)")
                                  .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                              v, conn())
           > 0;
}

void AseguraFilaEjercicio(const QString &referencia, const QString &nif)
{
    if (ExisteFilaEjercicio(referencia, nif))
        return;
    double tit = 0, usu = 0;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT portitularidad, porusufructo FROM refcatdateco "
                                  "WHERE ref = ? AND nif = ? AND COALESCE(ejer, 0) = 0"),
                   {referencia, nif}, conn());
    // Without a row lacking the year, both shares stay at 0 in the new row.
    if (!rs.Eof()) {
        tit = numero(rs, "portitularidad");
        usu = numero(rs, "porusufructo");
    }
    ModSQL::CierraRs(rs);
    // The result is not needed: false means that the row appeared after the check above, which
    // serves the caller equally.
    InsertaFilaEjercicio(referencia, nif, tit, usu);
}

bool LeeRefCat(const QString &referencia, DatosRefCat &d)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ref, situ, sig, dom, tiponum, num, calific, bloque, portal, esc, pis, pue, "
                                  "pob, codmun, mun, comple, cpro, cpos, naturaleza FROM refcat WHERE ref = ?"),
                   {referencia}, conn());
    // Kept before the recordset is closed. When there is no row, d is left as the caller passed
    // it.
    const bool hay = !rs.Eof();
    if (hay) {
        d.ref = texto(rs, "ref");
        d.situ = texto(rs, "situ");
        d.sig = texto(rs, "sig");
        d.dom = texto(rs, "dom");
        d.tiponum = texto(rs, "tiponum");
        d.num = texto(rs, "num");
        d.calific = texto(rs, "calific");
        d.bloque = texto(rs, "bloque");
        d.portal = texto(rs, "portal");
        d.esc = texto(rs, "esc");
        d.pis = texto(rs, "pis");
        d.pue = texto(rs, "pue");
        d.comple = texto(rs, "comple");
        d.pob = texto(rs, "pob");
        d.mun = texto(rs, "mun");
        d.codmun = texto(rs, "codmun");
        d.cpro = texto(rs, "cpro");
        d.cpos = texto(rs, "cpos");
        const Valor nat = rs[QStringLiteral("naturaleza")];
        // The column may arrive as number or as text. Of a text only the first character after
        // trimming counts, so " 2x" gives 2, and an empty or non-numeric one gives 0.
        d.naturaleza = nat.esNumero() ? int(nat.entero()) : QvaRCom::NuloACadena(nat).trimmed().left(1).toInt();
    }
    ModSQL::CierraRs(rs);
    return hay;
}

bool GrabaRefCat(const DatosRefCat &d)
{
    // One list of 18 values serves both statements, so its order must match columnas and the SET
    // list of the UPDATE. A new field has to be added in all of them, and to the markers of the
    // INSERT.
    const ModSQL::Parametros direccion{d.naturaleza, d.situ, d.sig, d.dom, d.tiponum, d.num, d.calific, d.bloque,
                                       d.portal, d.esc, d.pis, d.pue, d.comple, d.pob, d.mun, d.codmun, d.cpro,
                                       d.cpos};
    const QString columnas = QStringLiteral("naturaleza, situ, sig, dom, tiponum, num, calific, bloque, portal, esc, "
                                            "pis, pue, comple, pob, mun, codmun, cpro, cpos");
    ModSQL::Parametros v{d.ref};
    // The reference goes first for its column and again last for the NOT EXISTS test: 1 + 18 + 1 =
    // 20 values.
    v << direccion << d.ref;
    // The INSERT is tried first and its row count decides. Asking beforehand whether the reference
    // exists would let two simultaneous saves both find it missing.
    const int n = ModSQL::EjecutaSql(
        QStringLiteral("INSERT INTO refcat (ref, %1) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM refcat WHERE ref = ?)")
            .arg(columnas),
        v, conn());
    if (n > 0)
        return true;
    ModSQL::Parametros u = direccion;
    u << d.ref;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE refcat SET naturaleza = ?, situ = ?, sig = ?, dom = ?, tiponum = ?, "
                                      "num = ?, calific = ?, bloque = ?, portal = ?, esc = ?, pis = ?, pue = ?, "
                                      "comple = ?, pob = ?, mun = ?, codmun = ?, cpro = ?, cpos = ? WHERE ref = ?"),
                       u, conn());
    return false;
}

int DepuraReferencias()
{
    const QString c = conn();
    // Empty references go first, so that they cannot turn up as a duplicated group below. This
    // deletion is outside the transactions of the loop.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM refcat WHERE ref = ''"), c);
    QStringList duplicadas;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ref FROM refcat GROUP BY ref HAVING COUNT(*) > 1"), {}, c);
    // The references are collected and the recordset closed before any row changes, so the loop
    // does not walk a result whose table it is modifying.
    for (; !rs.Eof(); rs.MoveNext())
        duplicadas << QvaRCom::NuloACadena(rs[QStringLiteral("ref")]);
    ModSQL::CierraRs(rs);

    int n = 0;
    for (const QString &ref : duplicadas) {
        // One of its rows, every column as it is stored (a number stays a number, Null stays Null).
        Recordset fila;
        ModSQL::AbreRs(fila, QStringLiteral("SELECT * FROM refcat WHERE ref = ? LIMIT 1"), {ref}, c);
        // The reference may have disappeared since the list was made; it is then skipped and not
        // counted.
        if (fila.Eof())
            continue;
        QStringList columnas, marcas;
        ModSQL::Parametros valores;
        for (int i = 0; i < fila.numCampos(); ++i) {
            // Column names come from the row itself, so a column added to the table is carried
            // over without touching this code.
            columnas << fila.nombreCampo(i);
            marcas << QStringLiteral("?");
            valores << fila.campo(i).aVariant();
        }
        ModSQL::CierraRs(fila);
        // The transaction is opened under the same connection name, c, that the two statements
        // below use.
        QSqlDatabase db = Conexiones::abre(c);
        db.transaction();
        try {
            // This removes every copy, including the one just read, and the INSERT puts that one
            // back. Without the transaction, a failure in between would lose the reference
            // altogether.
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM refcat WHERE ref = ?"), {ref}, c);
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (%1) VALUES (%2)")
                                   .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                               valores, c);
        } catch (...) {
            // Only the current reference is undone. Those already committed stay reduced, and the
            // exception ends the loop before the remaining ones.
            db.rollback();
            throw;
        }
        db.commit();
        ++n;
    }
    return n;
}

int DiasPropiedad(const QDate &adquisicion, const QDate &transmision, int anyo)
{
    QDate inicio(anyo, 1, 1);
    QDate fin(anyo, 12, 31);
    if (adquisicion.isValid() && !QvaRCom::EsFechaCero(adquisicion) && adquisicion > inicio)
        inicio = adquisicion;
    if (transmision.isValid() && !QvaRCom::EsFechaCero(transmision) && transmision < fin)
        fin = transmision;
    // Both ends count. From 1 March to 30 June is 31 + 30 + 31 + 30 = 122 days. A transfer on 15
    // December of the year before gives -16, so callers must expect values below 1.
    return int(inicio.daysTo(fin)) + 1;
}

double RentaImputada(int diasDisposicion, int diasOtroUso, bool revisado, double valorCatastral,
                     double porcentajeOtroUso)
{
    return ComunI::CalculoInteres(diasDisposicion, diasOtroUso, revisado, valorCatastral, DiasAno(Ejercicio()),
                                  porcentajeOtroUso);
}

int DiasMejora(const QDate &inicio, const QDate &baja, const QDate &cierre, int anyo, QDate *fin)
{
    auto vacia = [](const QDate &d) { return !d.isValid() || QvaRCom::EsFechaCero(d); };
    QDate f;
    // An empty derecognition date is chosen even when there is a closing date, and then becomes 31
    // December. A start on 1 October with no derecognition and a closing on 30 November gives 92
    // days, not 61.
    if (vacia(cierre) || vacia(baja) || baja < cierre)
        f = baja;
    else
        f = cierre;
    if (vacia(f))
        f = QDate(anyo, 12, 31);
    // Hands back the end date actually used, for callers that need more than the count.
    if (fin)
        *fin = f;
    return int(inicio.daysTo(f)) + 1;
}

int DiaCopiado(int diasAnterior, int anyo)
{
    // Copying into 2024, 365 days become 366 and 200 stay 200. Copying into 2025, 366 become 365,
    // but 365 stay as they are, because they were not the whole of 2024.
    return diasAnterior == DiasAno(anyo - 1) ? DiasAno(anyo) : diasAnterior;
}

int UsosConDias(const DiasUso &d)
{
    int n = 0;
    // Zero and negative counts are no use: {365, 0, 10, 0, 0, 0, 0} gives 2.
    for (int x : d.dias)
        if (x > 0)
            ++n;
    return n;
}

}
