/*
 * Works out what each rented property contributes to the 184 return and splits it among the
 * members of the entity. The share an entity holds in a property is ownership plus usufruct less
 * what has already been transferred, and the queries here compute it in that way.
 * RendimientoInmueble fills a property line with rents and withholdings from the journal, then
 * with expenses through the property's mask. RepartoInmuebles works later on the stored mod1841
 * rows, so the member lines (key X) and property lines (key C) must be saved before it runs. The
 * fiscal year comes from the current edition and the connections from the program's shared values,
 * not from parameters.
 */
#include "models/m184/inmuebles184.h"
#include "bridge/mascara_inmob.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include "realestate/inmuebles.h"

#include <QHash>
#include <vector>

namespace Gen184 {

namespace {

int ano() { return Edition::actual().ano(); }
// A column absent from the recordset counts as 0, just like a null one, so callers can read
// optional columns without testing for them first.
double cero(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACero(rs.campo(c)).aNumero() : 0.0; }
QString texto(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACadena(rs.campo(c)) : QString(); }
double r2(double v) { return QvaRCom::Redondea(v, 2); }

// Shared ending of both notices below; the trailing blank is part of the text.
const QString kFinMascara = QStringLiteral("Puede asignar una máscara de gastos específica para esta referencia catastral y para "
                                           "este ejercicio en la opción `Datos económicos del inmueble´ ");

// Used when the expenses are left out altogether, because the general mask cannot tell one
// property's expenses from another's.
QString avisoVariosInmuebles(const QString &ref)
{
    return QStringLiteral("El inmueble con referencia catastral `") + ref
         + QStringLiteral("´ no dispone de configuración de máscara específica. No se pueden mostrar los gastos. ") + kFinMascara;
}

// Used when the general mask is applied all the same, as there is a single property; it warns that
// the figures may be incomplete or misplaced.
QString avisoUnInmueble(const QString &ref)
{
    return QStringLiteral("El inmueble con referencia catastral `") + ref
         + QStringLiteral("´ no dispone de configuración de máscara especifica. La consulta mostrada se ha efectuado usando la "
                          "máscara general del programa. \r\nInconvenientes:\r\nNo se pueden mostrar los gastos de "
                          "amortizaciones. Es posible que alguno de los gastos no se muestre en el apartado adecuado. ")
         + kFinMascara;
}

// The entity's present share of a property: ownership and usufruct, less what was
// transferred up to today.
double ParticipacionEntidad(const QString &ref, const QString &nif)
{
    // The year condition also accepts rows with a null or zero ejer, which hold for any year.
    // Without a row the share is 0.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT portitularidad, porusufructo, portransmision, portransusuf, fechatransmision "
                                      "FROM zavoruzadi.refcatdateco WHERE ref = ? AND UPPER(nif) = UPPER(?) "
                                      "AND (ejer = ? OR ejer IS NULL OR ejer = 0)"),
                   {ref, nif, ano()}, Mmain::Valores().ConnModelos);
    double parte = 0;
    if (!rs.Eof()) {
        parte = cero(rs, QStringLiteral("portitularidad")) + cero(rs, QStringLiteral("porusufructo"));
        const QDate fecha = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("fechatransmision")));
        // A transfer dated today already counts; one in the future does not. With 50 of ownership,
        // no usufruct and 20 transferred, the result is 30 from the transfer date on and 50 before
        // it.
        if (!QvaRCom::EsFechaCero(fecha) && fecha <= QDate::currentDate())
            parte -= cero(rs, QStringLiteral("portransmision")) + cero(rs, QStringLiteral("portransusuf"));
    }
    ModSQL::CierraRs(rs);
    return parte;
}

// A member line (key X) of the return; apunte ties the distributed rows back to it.
struct Miembro {
    int apunte = 0;
    QString nif;
    double porcentaje = 0;
};

// What the register already holds for a member in a property. It takes precedence over the
// computed share.
struct Registrado {
    QString clavedec;
    double porcentitu = 0;
};

}

// Builds the text of a query for the properties of a NIF, with one row per property and its summed
// share. A null transfer date fails the comparison and falls to the ELSE, so nothing is
// subtracted. Both markers are replaced in a single arg call, so a percent sign inside the NIF is
// not taken for a marker; the NIF needs no quotes in the template because Texto supplies them.
QString SqlReferenciasEntidad(const QString &nif)
{
    return QStringLiteral("SELECT r.ref AS Referencia_Catastral, COALESCE(r.sig, '') || ' ' || COALESCE(r.dom, '') || "
                          "', Nº ' || COALESCE(r.num, '') AS domicilio, SUM(COALESCE(e.portitularidad, 0) + "
                          "COALESCE(e.porusufructo, 0) - CASE WHEN e.fechatransmision <= '%1' THEN "
                          "COALESCE(e.portransmision, 0) + COALESCE(e.portransusuf, 0) ELSE 0 END) AS \"%Participacion\" "
                          "FROM zavoruzadi.refcat r INNER JOIN zavoruzadi.refcatdateco e ON e.ref = r.ref "
                          "WHERE UPPER(e.nif) = UPPER(%2) GROUP BY r.ref, r.sig, r.dom, r.num")
        .arg(QDate::currentDate().toString(Qt::ISODate), ModSQL::Texto(nif.trimmed()));
}

bool TieneInmueble(const QString &ref, const QString &nif)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT rf.ref FROM zavoruzadi.refcat rf INNER JOIN zavoruzadi.refcatdateco rd "
                                      "ON rf.ref = rd.ref WHERE rf.ref = ? AND UPPER(rd.nif) = UPPER(?) AND ")
                           + Inmuebles::CondicionEjercicio(true, QStringLiteral("rd.ejer")),
                   {ref, nif, ano()}, Mmain::Valores().ConnModelos);
    const bool tiene = !rs.Eof();
    ModSQL::CierraRs(rs);
    return tiene;
}

// Tells whether the NIF may use the reference, asking to register it when it is not yet linked.
// The order matters: a property wholly held by others is refused before registration is offered.
bool CompruebaRefCatastral(const QString &ref, const QString &nif, const std::function<bool()> &registra)
{
    // Rounding to 6 decimals absorbs floating point noise, so shares adding up to 99.9999999999
    // are still taken as 100.
    if (QvaRCom::Redondea(Inmuebles::SumaOtrosTitulares(ref, nif, QDate::currentDate()), 6) >= 100) {
        ComunI::Mensaje(QStringLiteral("La Referencia Catastral está asignada al 100% a otros titulares"), ComunI::vbInformation);
        return false;
    }
    if (TieneInmueble(ref, nif))
        return true;
    // An empty callback gives false; calling it without this test would throw.
    return registra && registra();
}

// Fills linea in place. When the journal database does not exist it returns at once, leaving
// linea, aviso and totalGastos as they came. totalGastos is assigned only when the mask query
// returns a row, so the caller must initialise it.
void RendimientoInmueble(const QString &apli, long emp, Cls184 &linea, QString &aviso, int cuenta, double &totalGastos)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool kex = apli == QLatin1String("O");
    if (!ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(kex, emp), v.ConnModelos))
        return;
    const QString conn = Mmain::ConexionApp(emp);
    linea.CargaImportesPendientes();

    // Rents and their withholdings: only the lease lines of the reference.
    const QString arrendamiento =
        kex ? QStringLiteral("COALESCE(dia_clop,'') IN ('R','8')")
            : QStringLiteral("(COALESCE(dia_clregesp,'') IN ('11','12','13') OR COALESCE(dia_clregesp1,'') IN ('11','12','13') "
                             "OR COALESCE(dia_clregesp2,'') IN ('11','12','13'))");
    Recordset rs;
    // Both sums come from one pass over the journal: the base of the 477 lines and the debit of
    // the 473 lines, in each case with a 752 counterpart. A 477 line with base 1000 and a 473 line
    // with debit 190 give Ingresos 1000 and RetAlq 190. Because of the GROUP BY, no matching line
    // means no row rather than a row of nulls, and the two fields keep their values.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(CASE WHEN SUBSTR(dia_cuent,1,3) = '477' AND SUBSTR(dia_ctacv,1,3) = '752' "
                                      "THEN COALESCE(dia_basei,0) ELSE 0 END) AS importe, "
                                      "SUM(CASE WHEN SUBSTR(dia_cuent,1,3) = '473' AND SUBSTR(dia_ctacv,1,3) = '752' "
                                      "THEN COALESCE(dia_debe,0) ELSE 0 END) AS ret FROM diario "
                                      "WHERE ejer = ? AND dia_refcat = ? AND ")
                           + arrendamiento + QStringLiteral(" GROUP BY dia_refcat"),
                   {ano(), linea.RefCat}, conn);
    if (!rs.Eof()) {
        linea.Ingresos = cero(rs, QStringLiteral("importe"));
        linea.RetAlq = cero(rs, QStringLiteral("ret"));
    }
    ModSQL::CierraRs(rs);

    ClsMascaraInmob mascara;
    mascara.Empresa = qint16(v.EmpresaActual);
    mascara.Referencia = linea.RefCat;
    mascara.MascaraReferencia();
    aviso.clear();
    // With several properties and no mask of its own, the yield is calculated without reading any
    // expenses. A property with a specific mask passes both tests and gets no notice.
    if (mascara.General && cuenta > 1) {
        aviso = avisoVariosInmuebles(linea.RefCat);
        linea.CalculaRdtoInmueble(false);
        return;
    }
    if (mascara.General && cuenta == 1)
        aviso = avisoUnInmueble(linea.RefCat);
    // A mask with neither fields nor a query has nothing to open; a notice set above still reaches
    // the caller.
    if (mascara.CamposSql.isEmpty() && mascara.Consulta.isEmpty())
        return;
    mascara.AbreImportes(rs);
    if (!rs.Eof()) {
        linea.Intereses = cero(rs, QStringLiteral("C10"));
        linea.GtosRepar = cero(rs, QStringLiteral("C20"));
        linea.TributosRT = cero(rs, QStringLiteral("C30"));
        linea.SaldoDudosoCobro = cero(rs, QStringLiteral("C40"));
        linea.ServPersonales = cero(rs, QStringLiteral("C50"));
        linea.PrimasSeguros = cero(rs, QStringLiteral("C60"));
        // Four mask columns feed this one amount; those the query does not bring add 0.
        linea.AmoInmCont = cero(rs, QStringLiteral("C70")) + cero(rs, QStringLiteral("C70A")) + cero(rs, QStringLiteral("C75"))
                         + cero(rs, QStringLiteral("C75A"));
        linea.AmoMueCont = cero(rs, QStringLiteral("C80"));
        linea.GtosDed = cero(rs, QStringLiteral("C90"));
        totalGastos = linea.GtosRepar + linea.Intereses + linea.TributosRT + linea.SaldoDudosoCobro + linea.ServPersonales
                    + linea.PrimasSeguros + linea.AmoInmCont + linea.AmoMueCont + linea.GtosDed;
        linea.CalculaRdtoInmueble(false);
    }
    ModSQL::CierraRs(rs);
}

// Returns the statement without running it. It yields one row per ownership record of the
// company's NIF, ordered by reference so that records of the same property come together.
Sentencia SqlReferenciasContabilidad(long emp)
{
    Sentencia s;
    // Transfer dates up to 1 January 1900 are treated as no date, so their percentages are not
    // subtracted. The bound values are interleaved with the text and must stay in that order.
    s << QStringLiteral("SELECT r.ref, COALESCE(r.portitularidad,0) + COALESCE(r.porusufructo,0) - CASE WHEN r.fechatransmision "
                        "> ") << ligado(QDate(1900, 1, 1)) << QStringLiteral(" AND r.fechatransmision <= ") << ligado(QDate::currentDate())
      << QStringLiteral(" THEN COALESCE(r.portransmision,0) + COALESCE(r.portransusuf,0) ELSE 0 END AS porcen, r.nif "
                        "FROM zavoruzadi.refcatdateco r INNER JOIN zavoruzadi.empconta e ON UPPER(r.nif) = UPPER(e.emp_cif) WHERE e.apli = 'C' AND e.emp_cod = ")
      << ligado(qint64(emp)) << QStringLiteral(" AND (r.ejer = ") << ligado(ano())
      << QStringLiteral(" OR r.ejer IS NULL OR r.ejer = 0) ORDER BY r.ref");
    return s;
}

// Rebuilds mod184s for the company, year and application: each property line (key C, subkeys 01
// and 02) is split among the members in proportion to their percentages.
void RepartoInmuebles(long emp, const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString &conn = v.ConnModelos;
    const ModSQL::Parametros clave{qint64(emp), ano(), v.Apli};
    // The old distribution goes first, so a rerun does not duplicate rows and line numbers start
    // again at 1. It is also gone when the function leaves early for lack of members.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod184s WHERE emp = ? AND ano = ? AND apli = ?"), clave, conn, true);

    std::vector<Miembro> miembros;
    double suma = 0;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, nif, porcentaje FROM mod1841 WHERE emp = ? AND ano = ? AND apli = ? "
                                      "AND clave = 'X' ORDER BY apunte"),
                   clave, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        miembros.push_back({int(cero(rs, QStringLiteral("apunte"))), texto(rs, QStringLiteral("nif")),
                            cero(rs, QStringLiteral("porcentaje"))});
        suma += miembros.back().porcentaje;
    }
    ModSQL::CierraRs(rs);
    // A zero sum would make the division by suma below meaningless.
    if (miembros.empty() || suma == 0)
        return;

    struct Inmueble {
        int apunte = 0;
        QString clave, subclave, refcat;
        double atribuible = 0;
    };
    std::vector<Inmueble> inmuebles;
    // The order is relied on by the loop below: lines of a property are consecutive, with the
    // largest yield first.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, clave, subclave, refcat, atribuible FROM mod1841 WHERE emp = ? AND ano = ? "
                                      "AND apli = ? AND clave = 'C' AND (subclave = '01' OR subclave = '02') "
                                      "ORDER BY refcat, atribuible DESC, apunte"),
                   clave, conn);
    for (; !rs.Eof(); rs.MoveNext())
        inmuebles.push_back({int(cero(rs, QStringLiteral("apunte"))), texto(rs, QStringLiteral("clave")),
                             texto(rs, QStringLiteral("subclave")), texto(rs, QStringLiteral("refcat")),
                             cero(rs, QStringLiteral("atribuible"))});
    ModSQL::CierraRs(rs);

    QString anterior;
    bool hayAnterior = false;
    for (const Inmueble &inm : inmuebles) {
        const double participacion = ParticipacionEntidad(inm.refcat, nif);
        // The reduction goes with the first line of the property, the one of the largest yield.
        double reduccion = 0;
        // hayAnterior is needed for a first line with a blank reference, which would otherwise
        // equal the initial empty anterior and lose its reduction.
        if (!hayAnterior || anterior != inm.refcat) {
            // The reduction adds up the property's subkey 03 lines, each weighted by its
            // percentage: 1000 at 60 gives 600.
            ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(atribuible * porcentaje / 100) AS reduc FROM mod1841 WHERE emp = ? "
                                              "AND ano = ? AND apli = ? AND clave = 'C' AND subclave = '03' AND refcat = ?"),
                           {qint64(emp), ano(), v.Apli, inm.refcat}, conn);
            reduccion = rs.Eof() ? 0 : r2(cero(rs, QStringLiteral("reduc")));
            ModSQL::CierraRs(rs);
        }
        anterior = inm.refcat;
        hayAnterior = true;

        QHash<QString, Registrado> registrados;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nifcomunero, clavedec, porcentitu FROM zavoruzadi.nifrefcatcomueje "
                                          "WHERE ejer = ? AND refcomu = ? AND nifcomuni = ?"),
                       {ano(), inm.refcat, nif}, conn);
        for (; !rs.Eof(); rs.MoveNext())
            registrados.insert(texto(rs, QStringLiteral("nifcomunero")),
                               {texto(rs, QStringLiteral("clavedec")), cero(rs, QStringLiteral("porcentitu"))});
        ModSQL::CierraRs(rs);
        // Fixed before the member loop, so either all the members are registered for this property
        // or none. When a property has both an 01 and an 02 line, the second one finds the rows
        // written by the first and does not insert them again.
        const bool nuevos = registrados.isEmpty();

        double repartido = 0, reducido = 0, titulado = 0;
        for (std::size_t i = 0; i < miembros.size(); ++i) {
            const Miembro &m = miembros[i];
            const bool ultimo = i + 1 == miembros.size();
            // Percentages are rescaled so that they add up to 100 even when the stored ones do
            // not.
            const double p = m.porcentaje * 100 / suma;
            // The last member takes the remainder, so the rounded parts add up to the exact total.
            // With three equal members and 100 to share, they get 33.33, 33.33 and 33.34. The
            // reduction and the ownership share follow the same rule.
            const double rendimiento = ultimo ? r2(inm.atribuible - repartido) : r2(inm.atribuible * p / 100);
            const double reduc = ultimo ? r2(reduccion - reducido) : r2(p * reduccion / 100);
            double porcentitu = ultimo ? r2(participacion - titulado) : r2(p * participacion / 100);
            repartido += rendimiento;
            reducido += reduc;
            // Accumulates the computed share, before a registered one may replace it, so the last
            // member's remainder does not depend on the register.
            titulado += porcentitu;
            QString clavedec = QStringLiteral("T");
            if (registrados.contains(m.nif)) {
                const Registrado &r = registrados[m.nif];
                clavedec = r.clavedec.isEmpty() ? QStringLiteral("T") : r.clavedec;
                porcentitu = r.porcentitu;
            }
            // lin continues the member's own numbering, one more than the highest so far. The
            // first four values belong to the subquery, in the order emp, ano, apli, while the
            // insert's columns go emp, apli, ano; keep both orders when changing the list.
            ModSQL::EjecutaSql(
                QStringLiteral("INSERT INTO mod184s (lin, emp, apli, ano, clave, claveinm, subclaveinm, apunteinm, apunte, "
                               "rendimiento, reduc, clavedec, porcentitu) VALUES ((SELECT COALESCE(MAX(s.lin), 0) + 1 FROM mod184s s "
                               "WHERE s.emp = ? AND s.ano = ? AND s.apli = ? AND s.apunte = ? AND s.clave = 'X'), "
                               "?, ?, ?, 'X', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {qint64(emp), ano(), v.Apli, m.apunte, qint64(emp), v.Apli, ano(), inm.clave, inm.subclave, inm.apunte,
                 m.apunte, rendimiento, reduc, clavedec, porcentitu},
                conn, true);
            if (nuevos)
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO zavoruzadi.nifrefcatcomueje (ejer, refcomu, nifcomuni, nifcomunero, "
                                                  "clavedec, porcentitu) VALUES (?, ?, ?, ?, 'T', ?)"),
                                   {ano(), inm.refcat, nif, m.nif, porcentitu}, conn, true);
        }
    }
}

}
