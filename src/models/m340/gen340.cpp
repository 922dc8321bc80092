/*
 * Builds the 340 books of one company and month from its journal and stores them as a fixed-layout
 * file and a mod340 row. Ejecucion holds the run's state: each book queries its rows, turns them
 * into named values with registroLibro, adds the fields of its own tail and prints with imprime;
 * actualizaTotales then writes the collected records behind the declarant's. GeneraModelo340 does
 * this in a transaction of its own, whereas LibrosDelMes opens none and can put the earlier file
 * back. Subsidy rows are closed as they are printed, and cierre340 keeps their former marks for
 * ReabreCierres to restore.
 */
#include "models/m340/gen340.h"

#include <QSet>

#include "bridge/utiles.h"
#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/nombre_fichero.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/comun/borrado.h"
#include "models/comun/fichero_aeat.h"
#include "models/m340/registros340.h"
#include "platform/rutas.h"

#include <QFile>
#include <QHash>

#include <cstdio>

namespace Gen340 {

namespace {

using namespace FicheroAeat;
using Valores = QHash<QString, Valor>;

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
// Null counts as 0, and the rounding to cents is done on reading, so the sums and comparisons of
// the books start from rounded figures.
double importe(const Recordset &rs, const char *c)
{
    return QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(), 2);
}
qint64 numero(const Recordset &rs, const char *c)
{
    return qint64(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero());
}
QDate fecha(const Recordset &rs, const char *c) { return QvaRCom::NuloAFecha(rs.campo(QLatin1String(c))); }
// yyyymmdd as a number; 0 for the zero date.
qint64 aaaammdd(const QDate &d)
{
    // 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305. The product is taken in 64 bits
    // before the rest is added.
    return QvaRCom::EsFechaCero(d) ? 0 : qint64(d.year()) * 10000 + d.month() * 100 + d.day();
}
QString textoFecha(const QDate &d) { return QvaRCom::EsFechaCero(d) ? QStringLiteral("00000000") : d.toString(QStringLiteral("yyyyMMdd")); }

// Why the company's books were not made.
enum class Motivo { Ninguno, Carpeta, Nombre, SinDiario, Escritura };

// A run whose final file could not be written: its transaction is undone.
struct SinFichero {
    Motivo motivo;
};

// An open closing mark: none, or the zero date.
QString abierta(const QString &columna, const QString &conn)
{
    // The outer brackets matter: callers append this after an AND, and without them the OR would
    // split the whole WHERE and let rows of other entries or periods in.
    return QStringLiteral("(") + columna + QStringLiteral(" IS NULL OR ") + Dialecto::anio(conn, columna)
           + QStringLiteral(" <= 1900)");
}

// The counterparty of a book line, from the address book.
struct Declarado {
    QString nif, nombre, pais, tipoNif, prefijo, nifRep, codPostal, municipio, domicilio;
    // Last day on which nifRep represents the counterparty; the zero date means there is none.
    QDate finRep;
};

// One company's run: its state is read and advanced by every book.
class Ejecucion {
public:
    // The year is that of the edition in use, not taken from inicio or fin, so the dates passed in
    // have to belong to that year.
    Ejecucion(long empresa, int mes, const QDate &inicio, const QDate &fin)
        : empresa_(empresa), mes_(mes), inicio_(inicio), fin_(fin), ano_(Edition::actual().ano()),
          v_(Mmain::Valores())
    {
    }

    QString fichero;
    // Where the records are written (the file's own name when empty).
    QString ficheroEscrito;
    // Set by prepara before the records are built, since declarante() prints it and grabaMod340
    // stores it.
    QString numJustificante;

    // Builds the records and writes the temporary and the final file; the Mod340 row
    // is the caller's. Why the final file could not be written (Ninguno: it was).
    Motivo generaRegistros();
    void grabaMod340(const QString &decla, const QString &mensu);
    int marcas() const { return marcas_; }

private:
    void declarante();
    Declarado datosDeclarado(const QString &nif, const Valor &ndir);
    Valores registroLibro(const Recordset &rs, const QString &libro, bool soloTotal, bool cobroMetalico, bool criterioCaja);
    int numeroRegistros(qint64 asiento, bool emitidas);
    int lineasDe(const Recordset &rs, bool emitidas);
    void datosCobroCaja(Valores &r, const Recordset &rs, bool emitidas);
    void situacionInmueble(Valores &r, const QString &referencia);
    QString sqlEmitidas(bool intra) const;
    QString sqlRecibidas(bool intra) const;
    void libroEmitidas();
    void libroRecibidas();
    void libroCobrosMetalico();
    double cobrosMetalicoAnteriores(const QString &nif, const Valor &ndir, bool conAno);
    void libroSubvenciones(bool emitidas);
    void cierraSubvencion(const Recordset &rs);
    void libroCaja(bool recibidas);
    void libroIntra(bool emitidas);
    void imprime(const Diseno &cola, const Valores &r);
    void suma(double base, double cuota, double total);
    Motivo actualizaTotales();

    long empresa_;
    int mes_;
    QDate inicio_, fin_;
    int ano_;
    const ValoresPrograma &v_;
    QString nifDeclarante_;
    int dirDeclarante_ = 0;
    // Kept apart from registros_ because its totals are patched in at the end, when the books have
    // been counted.
    QString registroDeclarante_;
    QStringList registros_;
    qint64 totalRegistros_ = 0;
    double totalBase_ = 0, totalCuota_ = 0, totalFacturas_ = 0;
    // Number the next record takes within its group of books; generaRegistros sets it back to 1
    // between groups.
    qint64 contador_ = 1;
    // Entry whose line count is held in lineasAsiento_; 0 means none. The count belongs to one VAT
    // account, so this is cleared before going from the issued to the received books.
    qint64 asientoAnterior_ = 0;
    int lineasAsiento_ = 0;
    // Counterparty of the last row given to registroLibro. libroIntra takes the address from it,
    // so it must be read before the next row is handled.
    Declarado declarado_;
    // Closing marks saved in cierre340 by this run; the 'G' row of grabaMod340 is not counted.
    int marcas_ = 0;
};

// Rounding after each addition keeps binary drift from building up over thousands of lines: 0.1 +
// 0.2 is stored as 0.3 and not as 0.30000000000000004.
void Ejecucion::suma(double base, double cuota, double total)
{
    totalBase_ = QvaRCom::Redondea(totalBase_ + base, 2);
    totalCuota_ = QvaRCom::Redondea(totalCuota_ + cuota, 2);
    totalFacturas_ = QvaRCom::Redondea(totalFacturas_ + total, 2);
}

// Reads the declarant and leaves its record ready with the count and amounts at zero. It runs
// before the books because registroLibro prints nifDeclarante_ in each record.
void Ejecucion::declarante()
{
    const Sentencia s = ComunMod::SqlDatosDeclarante(Valor(qint64(empresa_)), true, false, false, empresa_);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, v_.ConnOrigen);
    nifDeclarante_ = texto(rs, "Emp_Cif").trimmed();
    dirDeclarante_ = int(numero(rs, "Ndir"));
    QString nombre = texto(rs, "emp_nom");
    ComunMod::QuitaEspacios(nombre);
    const QDate finRep = fecha(rs, "FinFRep");
    QString nifRep;
    // The representative is given only if the mandate lasts to the end of the period: with a
    // period ending on 31 March, one that ended on 15 March leaves the field blank.
    if (!QvaRCom::EsFechaCero(finRep) && finRep >= fin_) {
        Vnif vn;
        nifRep = vn.Validar(texto(rs, "NifRep").trimmed()).left(9);
    }
    // The period goes as two digits: month 3 is padded to "03", described as "03 - MARZO" and cut
    // to "03". The kind passed is a fixed "M", so a month from 1 to 4 is never taken for a
    // quarter.
    Valores r{{QStringLiteral("ano"), QString::number(ano_)},
              {QStringLiteral("nif"), nifDeclarante_},
              {QStringLiteral("nombre"), nombre},
              {QStringLiteral("telefono"), qint64(Puente::Val(texto(rs, "TelCon").remove(QLatin1Char(' '))))},
              {QStringLiteral("contacto"), texto(rs, "PerCon")},
              {QStringLiteral("justificante"), numJustificante},
              {QStringLiteral("periodo"), DescripcionPeriodo(QStringLiteral("%1").arg(mes_, 2, 10, QLatin1Char('0')), true,
                                                             false, QStringLiteral("M"))},
              {QStringLiteral("registros"), 0},
              {QStringLiteral("base"), 0.0},
              {QStringLiteral("cuota"), 0.0},
              {QStringLiteral("total"), 0.0},
              {QStringLiteral("representante"), nifRep}};
    registroDeclarante_ = Registro(Registros340::Declarante(), DeValores(r));
    ModSQL::CierraRs(rs);
}

// Looks the counterparty up by tax number and address number. When the address book has no such
// entry, only nif is filled; the book line is still declared, with the other fields empty.
Declarado Ejecucion::datosDeclarado(const QString &nif, const Valor &ndir)
{
    Declarado d;
    d.nif = nif;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_ape1,dir_ape2,dir_nom,dir_pais,dir_tipnif,dir_pair,dir_nifrep,dir_finrep,"
                                  "dir_zip,dir_mun,dir_sig,dir_dom,dir_num,dir_pis,dir_pue FROM dircon "
                                  "WHERE dir_nif = ? AND dir_ndir = ?"),
                   {Puente::Texto(nif), qint64(QvaRCom::NuloACero(ndir).aNumero())}, v_.ConnOrigen);
    if (!rs.Eof()) {
        d.nombre = QStringList{texto(rs, "dir_ape1"), texto(rs, "dir_ape2"), texto(rs, "dir_nom")}.join(QLatin1Char(' '));
        d.pais = texto(rs, "dir_pais");
        d.tipoNif = texto(rs, "dir_tipnif").trimmed();
        d.prefijo = texto(rs, "dir_pair");
        d.nifRep = texto(rs, "dir_nifrep");
        d.finRep = fecha(rs, "dir_finrep");
        d.codPostal = texto(rs, "dir_zip");
        d.municipio = texto(rs, "dir_mun");
        d.domicilio = QStringList{texto(rs, "dir_sig"), texto(rs, "dir_dom"), texto(rs, "dir_num"), texto(rs, "dir_pis"),
                                  texto(rs, "dir_pue")}
                          .join(QLatin1Char(' '));
    } else {
        // A default QDate is invalid, not the zero date; this sets the value that registroLibro
        // tests for "no representative".
        d.finRep = QvaRCom::FechaCero();
    }
    ModSQL::CierraRs(rs);
    return d;
}

// Fills the fields that the books share and, besides returning them, changes the run: it replaces
// declarado_, adds the amounts to the totals and takes the next record number. Call it once per
// printed record. The flags choose the amounts: soloTotal only a total, criterioCaja only a quota,
// neither of them the full invoice. Cash receipts return early, with no number taken and nothing
// added to the totals.
Valores Ejecucion::registroLibro(const Recordset &rs, const QString &libro, bool soloTotal, bool cobroMetalico,
                                 bool criterioCaja)
{
    declarado_ = datosDeclarado(texto(rs, "dia_nif").trimmed(), rs.campo(QStringLiteral("ndir")));
    Declarado &d = declarado_;
    Valores r;
    r.insert(QStringLiteral("ano"), QString::number(ano_));
    r.insert(QStringLiteral("nifDeclarante"), nifDeclarante_);
    // Sales to unnamed customers are booked under a tax number starting with CONTADO, in either
    // case. They become type 6, and that placeholder is printed neither as a national nor as a
    // foreign number.
    const bool contado = d.nif.left(7).toUpper() == QLatin1String("CONTADO");
    if (contado)
        d.tipoNif = QStringLiteral("6");
    r.insert(QStringLiteral("nif"), d.tipoNif == QLatin1String("1") && !contado ? d.nif : QString());
    QString rep;
    // The order of the tests matters: the query of cash receipts brings no dia_fecha column, so
    // cobroMetalico has to stop the expression before that column is read.
    if (!cobroMetalico && !QvaRCom::EsFechaCero(d.finRep) && d.finRep >= fecha(rs, "dia_fecha"))
        rep = d.nifRep;
    r.insert(QStringLiteral("representante"), rep);
    r.insert(QStringLiteral("nombre"), d.nombre);
    const bool nacional = d.tipoNif == QLatin1String("1") || d.tipoNif == QLatin1String("2");
    r.insert(QStringLiteral("pais"), nacional ? QString() : d.pais);
    r.insert(QStringLiteral("tipoNif"), d.tipoNif.isEmpty() ? qint64(0) : qint64(Puente::Val(d.tipoNif)));
    // Type "1" puts the number in the national field. Type "2" puts it in the foreign field but
    // leaves the country blank, and the remaining types give both number and country. An empty
    // type is handled as foreign too.
    const bool extranjera = d.tipoNif != QLatin1String("1") && !contado;
    r.insert(QStringLiteral("prefijo"), extranjera ? d.prefijo : QString());
    r.insert(QStringLiteral("nifExtranjero"), extranjera ? d.nif : QString());
    r.insert(QStringLiteral("libro"), libro);

    if (cobroMetalico) {
        r.insert(QStringLiteral("clave"), QString());
        // A month's receipts have no invoice date, so the last day of the month is used: February
        // 2024 gives 20240000 + 200 + 29 = 20240229.
        r.insert(QStringLiteral("expedicion"), qint64(ano_) * 10000 + mes_ * 100 + QDate(ano_, mes_, 1).daysInMonth());
        r.insert(QStringLiteral("operacion"), 0);
        for (const char *c : {"tipo", "base", "cuota", "total", "coste", "registro"})
            r.insert(QString::fromLatin1(c), 0);
        r.insert(QStringLiteral("factura"), QString());
        return r;
    }
    const QString clop = texto(rs, "dia_clop").trimmed();
    // A line under the cash criterion ("Z" in dia_cricp) shows Z as its key only when it has no
    // key of its own; an existing key wins.
    r.insert(QStringLiteral("clave"),
             texto(rs, "dia_cricp").trimmed() == QLatin1String("Z") && clop.isEmpty() ? QStringLiteral("Z") : clop);
    const QDate fece = fecha(rs, "dia_fece"), feco = fecha(rs, "dia_feco");
    r.insert(QStringLiteral("expedicion"), aaaammdd(fece));
    // The operation date is printed only when it differs from the invoice date; 0 stands for "the
    // same day".
    r.insert(QStringLiteral("operacion"), feco == fece ? 0 : aaaammdd(feco));

    double tipo = 0, base = 0, cuota = 0, total = 0, coste = 0;
    // The subsidy query brings totfac and no base or quota columns, so only the total is read
    // here.
    if (soloTotal) {
        total = importe(rs, "totfac");
        suma(0, 0, total);
    } else if (criterioCaja) {
        // A collection or payment under the cash criterion adds its quota to the declarant's
        // totals but neither base nor total.
        cuota = importe(rs, "cuotaf");
        suma(0, cuota, 0);
    } else {
        base = importe(rs, "basefac");
        const double cuotaF = importe(rs, "cuotaf");
        // The total is taken from the full quota of the line, before the surcharge is split off
        // below.
        total = QvaRCom::Redondea(base + cuotaF, 2);
        if (clop == QLatin1String("X")) {
            cuota = cuotaF;
        } else {
            tipo = importe(rs, "dia_iva");
            coste = importe(rs, "dia_basec");
            // On an issued line the posted quota includes the surcharge, which has a field of its
            // own. Base 1000 with 262 posted and dia_imprec 52 gives quota 210, while total stays
            // 1262. The split is limited to book "E": the intra-community records, book "U", keep
            // the posted quota.
            cuota = libro == QLatin1String("E") ? QvaRCom::Redondea(cuotaF - importe(rs, "dia_imprec"), 2) : cuotaF;
        }
        suma(base, cuota, total);
    }
    r.insert(QStringLiteral("tipo"), tipo);
    r.insert(QStringLiteral("base"), base);
    r.insert(QStringLiteral("cuota"), cuota);
    r.insert(QStringLiteral("total"), total);
    r.insert(QStringLiteral("coste"), coste);
    // Received lines with key A or B stand for a group of invoices, so no single invoice number is
    // printed; the first and last numbers go in the tail.
    const bool resumen = clop == QLatin1String("A") || clop == QLatin1String("B");
    r.insert(QStringLiteral("factura"), libro == QLatin1String("R") && resumen ? QString() : texto(rs, "dia_fact"));
    // The number is taken here, so the first record after a reset is 1. A row filtered out after
    // this call would leave a gap in the numbering.
    r.insert(QStringLiteral("registro"), contador_++);
    return r;
}

// Counts the lines of one entry with key C or 2 on the VAT account, 477 for issued and 472 for
// received. Only lines closed with this period's end count, so the same entry number in another
// period does not mix in.
int Ejecucion::numeroRegistros(qint64 asiento, bool emitidas)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT COUNT(dia_cuent) AS t FROM diario WHERE dia_asien = ? AND dia_clop IN ('C','2') "
                                  "AND dia_cuent LIKE ? AND cierrei = ?"),
                   {asiento, emitidas ? QStringLiteral("477%") : QStringLiteral("472%"), fin_}, v_.ConnEmpresa);
    const int n = int(numero(rs, "t"));
    ModSQL::CierraRs(rs);
    return n;
}

// Adds the collection data of an invoice under the cash criterion that was settled on its own
// entry date. The empty values go in first, so the four fields are present also when the line is
// not of that criterion, has key 2 or finds no settlement.
void Ejecucion::datosCobroCaja(Valores &r, const Recordset &rs, bool emitidas)
{
    r.insert(QStringLiteral("fechaCobro"), QStringLiteral("00000000"));
    r.insert(QStringLiteral("cobrado"), 0.0);
    r.insert(QStringLiteral("tipoCobro"), QString());
    r.insert(QStringLiteral("medioCobro"), QString());
    if (texto(rs, "dia_cricp").trimmed() != QLatin1String("Z") || texto(rs, "dia_clop").trimmed() == QLatin1String("2"))
        return;
    Recordset v;
    // Amounts are matched within half a cent, since the columns may hold binary fractions: 21.001
    // matches 21.00 and 21.01 does not. The posted quota of an issued line includes the surcharge,
    // which is why des_recari is added to the settlement's quota. The order of the parameters
    // follows the question marks.
    ModSQL::AbreRs(v,
                   QStringLiteral("SELECT ven_fecliq,ven_impore,ven_tipocobro,ven_mediocobro FROM vencim "
                                  "INNER JOIN vencimdes ON vencim.ven_num = vencimdes.des_num AND vencim.ven_plazo = "
                                  "vencimdes.des_plazo AND vencim.ven_carte = vencimdes.des_carte "
                                  "WHERE ven_num = ? AND ven_cricp = 'Z' AND ven_carte = ? AND ven_fecliq = ? "
                                  "AND ABS(COALESCE(des_basei,0) - ?) < 0.005 "
                                  "AND ABS(COALESCE(des_cuotai,0) + COALESCE(des_recari,0) - ?) < 0.005"),
                   {numero(rs, "dia_ven"), emitidas ? QStringLiteral("C") : QStringLiteral("P"), fecha(rs, "dia_fecha"),
                    importe(rs, "basefac"), importe(rs, emitidas ? "cuotaf" : "cuotaded")},
                   v_.ConnEmpresa);
    if (!v.Eof()) {
        r.insert(QStringLiteral("fechaCobro"), textoFecha(fecha(v, "ven_fecliq")));
        r.insert(QStringLiteral("cobrado"), importe(v, "ven_impore"));
        r.insert(QStringLiteral("tipoCobro"), texto(v, "ven_tipocobro"));
        r.insert(QStringLiteral("medioCobro"), texto(v, "ven_mediocobro"));
    }
    ModSQL::CierraRs(v);
}

// Fills the property fields of a rental line. A reference that is not in refcat gives situation 0
// and no cadastral number.
void Ejecucion::situacionInmueble(Valores &r, const QString &referencia)
{
    r.insert(QStringLiteral("situacion"), 0);
    r.insert(QStringLiteral("catastro"), QString());
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT situ FROM refcat WHERE ref = ?"), {Puente::Texto(referencia)}, v_.ConnOrigen);
    if (!rs.Eof()) {
        r.insert(QStringLiteral("situacion"), numero(rs, "situ"));
        // A reference starting with SINRC is a placeholder for a property without cadastral
        // number: its situation is declared, but the placeholder is not printed.
        if (!referencia.trimmed().toUpper().startsWith(QLatin1String("SINRC")))
            r.insert(QStringLiteral("catastro"), referencia);
    }
    ModSQL::CierraRs(rs);
}

// Spliced between the last column and FROM, so both the leading comma and the trailing space are
// needed.
const QString kIntra = QStringLiteral(",dia_intraope,dia_intracla,dia_intrapai,dia_intrapla,dia_intrades,dia_intradoc ");

// Returns a SELECT whose WHERE is left open for the caller to go on with AND, and which has one
// parameter, the closing date. The quota is credit less debit, so a correction posted on the debit
// side comes out negative: 0 - 21 = -21.
QString Ejecucion::sqlEmitidas(bool intra) const
{
    return QStringLiteral("SELECT dia_asien,dia_fecha,dia_descr,dia_clop,dia_fact,dia_nif,ndir,"
                          "COALESCE(dia_basei,0) AS basefac,dia_iva,"
                          "(COALESCE(dia_haber,0) - COALESCE(dia_debe,0)) AS cuotaf,"
                          "dia_rec,dia_imprec,dia_fece,dia_feco,dia_numf,dia_prif,dia_ultf,dia_frect,dia_basec,"
                          "dia_refcat,dia_ven,dia_cricp ")
           + (intra ? kIntra : QString())
           + QStringLiteral("FROM diario WHERE cierrei = ? AND ") + Dialecto::anio(v_.ConnEmpresa, QStringLiteral("cierrei"))
           + QStringLiteral(" > 1900 AND dia_cuent LIKE '477%' ");
}

QString Ejecucion::sqlRecibidas(bool intra) const
{
    return QStringLiteral("SELECT dia_asien,dia_fecha,dia_descr,dia_clop,dia_fact,dia_nif,ndir,"
                          "COALESCE(dia_basef,0) AS basefac,dia_iva,COALESCE(dia_cuotaf,0) AS cuotaf,"
                          "(COALESCE(dia_debe,0) - COALESCE(dia_haber,0)) AS cuotaded,"
                          "dia_fece,dia_feco,dia_numf,dia_prif,dia_ultf,dia_basec,dia_ven,dia_cricp ")
           + (intra ? kIntra : QString())
           + QStringLiteral("FROM diario WHERE cierrei = ? AND ") + Dialecto::anio(v_.ConnEmpresa, QStringLiteral("cierrei"))
           + QStringLiteral(" > 1900 AND dia_cuent LIKE '472%' ");
}

// By date, then by the invoice number right-aligned (invoice 9 before 10).
const QString kOrdenFactura = QStringLiteral(
    "ORDER BY dia_fecha,LENGTH(TRIM(COALESCE(dia_fact,''))),TRIM(COALESCE(dia_fact,'')),dia_asien");

// Joins the common layout with the tail of the book and keeps the text in memory; nothing reaches
// the disk until the books are complete. The count is raised here and so covers cash receipts as
// well, which take no record number.
void Ejecucion::imprime(const Diseno &cola, const Valores &r)
{
    registros_ << Registro(Registros340::Comun() + cola, DeValores(r));
    ++totalRegistros_;
}

// The line count of the entry of a key that spreads an invoice over several lines,
// asked once for consecutive lines of one entry.
int Ejecucion::lineasDe(const Recordset &rs, bool emitidas)
{
    const qint64 asiento = numero(rs, "dia_asien");
    // Works because the lines of an entry usually come together: three consecutive lines of entry
    // 57 cost one query and get 3 each. If they are split by another entry the count is asked
    // again, with the same result.
    if (asiento != asientoAnterior_) {
        asientoAnterior_ = asiento;
        lineasAsiento_ = numeroRegistros(asiento, emitidas);
    }
    return lineasAsiento_;
}

void Ejecucion::libroEmitidas()
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   sqlEmitidas(false)
                       + QStringLiteral("AND COALESCE(dia_intraope,'') = '' AND COALESCE(dia_intra,'') <> 'A' "
                                        "AND (COALESCE(dia_clop,'') <> 'I' OR COALESCE(dia_iva,0) = 0) ")
                       + kOrdenFactura,
                   {fin_}, v_.ConnEmpresa);
    for (; !rs.Eof(); rs.MoveNext()) {
        Valores r = registroLibro(rs, QStringLiteral("E"), false, false, false);
        const QString clop = texto(rs, "dia_clop").trimmed();
        // Keys A and B are summaries, which say how many invoices they cover; another line counts
        // as one invoice.
        r.insert(QStringLiteral("facturas"), clop == QLatin1String("A") || clop == QLatin1String("B") ? numero(rs, "dia_numf") : 1);
        qint64 lineas = 1;
        // Only keys C and 2 spread an invoice over several records, each stating how many there
        // are; the rest say 1 without a query.
        if (clop == QLatin1String("C") || clop == QLatin1String("2")) {
            lineas = lineasDe(rs, true);
        }
        r.insert(QStringLiteral("lineas"), lineas);
        r.insert(QStringLiteral("primera"), texto(rs, "dia_prif"));
        r.insert(QStringLiteral("ultima"), texto(rs, "dia_ultf"));
        r.insert(QStringLiteral("rectificada"), clop == QLatin1String("D") ? texto(rs, "dia_frect") : QString());
        const double rec = importe(rs, "dia_rec"), imprec = importe(rs, "dia_imprec");
        // Rate and amount of the surcharge go together: if either is 0, both are printed as 0.
        r.insert(QStringLiteral("tipoRecargo"), rec != 0 && imprec != 0 ? rec : 0.0);
        r.insert(QStringLiteral("recargo"), rec != 0 && imprec != 0 ? imprec : 0.0);
        // The cadastral data are looked up only for key R; the other keys fill the same fields
        // with empty values.
        if (clop == QLatin1String("R")) {
            situacionInmueble(r, texto(rs, "dia_refcat"));
        } else {
            r.insert(QStringLiteral("situacion"), 0);
            r.insert(QStringLiteral("catastro"), QString());
        }
        r.insert(QStringLiteral("metalico"), 0.0);
        r.insert(QStringLiteral("anoMetalico"), 0);
        datosCobroCaja(r, rs, true);
        imprime(Registros340::ColaEmitidas(), r);
    }
    ModSQL::CierraRs(rs);
}

// Prints the VAT lines of received invoices closed with the period. A line needs a tax number and
// a base other than 0, must not be marked 'S' in dia_lg, and must have no intra-community
// operation, as those belong to libroIntra.
void Ejecucion::libroRecibidas()
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   sqlRecibidas(false)
                       + QStringLiteral("AND COALESCE(dia_intraope,'') = '' AND COALESCE(dia_nif,'') <> '' "
                                        "AND COALESCE(dia_basef,0) <> 0 AND COALESCE(dia_lg,'') <> 'S' "
                                        "ORDER BY dia_fecha,dia_asien"),
                   {fin_}, v_.ConnEmpresa);
    for (; !rs.Eof(); rs.MoveNext()) {
        Valores r = registroLibro(rs, QStringLiteral("R"), false, false, false);
        const QString clop = texto(rs, "dia_clop").trimmed();
        r.insert(QStringLiteral("facturas"), clop == QLatin1String("A") || clop == QLatin1String("B") ? numero(rs, "dia_numf") : 1);
        qint64 lineas = 1;
        if (clop == QLatin1String("C") || clop == QLatin1String("2")) {
            lineas = lineasDe(rs, false);
        }
        r.insert(QStringLiteral("lineas"), lineas);
        r.insert(QStringLiteral("primera"), texto(rs, "dia_prif"));
        r.insert(QStringLiteral("ultima"), texto(rs, "dia_ultf"));
        // The posted amount and not the quota of the invoice, which registroLibro has already put
        // in its own field.
        r.insert(QStringLiteral("deducible"), importe(rs, "cuotaded"));
        datosCobroCaja(r, rs, false);
        imprime(Registros340::ColaRecibidas(), r);
    }
    ModSQL::CierraRs(rs);
}

// The fixed tail of the records that are not invoices (cash receipts, subsidies).
void colaFija(Valores &r, bool emitidas)
{
    // insert replaces a value already there, so the callers put their own figures in after this
    // call; before it, they would be overwritten with the fixed ones. It sets the fields of both
    // the issued and the received tail.
    r.insert(QStringLiteral("facturas"), 1);
    r.insert(QStringLiteral("lineas"), 1);
    for (const char *c : {"primera", "ultima", "rectificada", "catastro", "tipoCobro", "medioCobro"})
        r.insert(QString::fromLatin1(c), QString());
    for (const char *c : {"tipoRecargo", "recargo", "metalico", "cobrado", "deducible"})
        r.insert(QString::fromLatin1(c), 0.0);
    r.insert(QStringLiteral("situacion"), 0);
    r.insert(QStringLiteral("anoMetalico"), 0);
    r.insert(QStringLiteral("fechaCobro"), QStringLiteral("00000000"));
    Q_UNUSED(emitidas);
}

// conAno: the journal has the cash year dia_ejerefect, which the 347's journal
// preparation adds; a journal without it has no year given for any cash line.
QString sqlCobrosMetalico(const QString &conn, bool anteriores, bool conAno)
{
    // A receipt with no year of its own is taken as of 2012, the first year that
    // libroCobrosMetalico accepts.
    const QString ejer = conAno ? QStringLiteral("CASE WHEN COALESCE(dia_ejerefect,0) = 0 THEN 2012 ELSE dia_ejerefect END")
                                : QStringLiteral("2012");
    // Two queries with one shape. For the month it takes two parameters, year and month; for the
    // earlier months it takes four, with tax number and address number after them. Only the credit
    // side of customer accounts 43 and 44 marked as cash is added up.
    return QStringLiteral("SELECT may_nif AS dia_nif,mayor.ndir AS ndir,SUM(dia_haber) AS importe,") + ejer
           + QStringLiteral(" AS ejer FROM diario INNER JOIN mayor ON diario.dia_cuent = mayor.may_cuenta "
                            "WHERE (dia_cuent LIKE '43%' OR dia_cuent LIKE '44%') AND dia_efect = 'S' "
                            "AND COALESCE(dia_haber,0) <> 0 AND diario.ejer = ? AND ")
           + Dialecto::mes(conn, QStringLiteral("dia_fecha"))
           + (anteriores ? QStringLiteral(" < ? AND may_nif = ? AND mayor.ndir = ? ") : QStringLiteral(" = ? "))
           // A constant year is no grouping column (a number there names a column position).
           + QStringLiteral("GROUP BY dia_cuent,may_nif,mayor.ndir") + (conAno ? QLatin1Char(',') + ejer : QString())
           + QStringLiteral(" ORDER BY dia_cuent") + (conAno ? QLatin1Char(',') + ejer : QString());
}

// Cash received from one counterparty in the months of the year before this one. No row gives 0,
// as in January, when there is no earlier month.
double Ejecucion::cobrosMetalicoAnteriores(const QString &nif, const Valor &ndir, bool conAno)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sqlCobrosMetalico(v_.ConnEmpresa, true, conAno),
                   {ano_, mes_, Puente::Texto(nif), qint64(QvaRCom::NuloACero(ndir).aNumero())}, v_.ConnEmpresa);
    const double r = rs.Eof() ? 0 : importe(rs, "importe");
    ModSQL::CierraRs(rs);
    return r;
}

void Ejecucion::libroCobrosMetalico()
{
    // The query must not name a column that the journal lacks, or the database would reject it, so
    // its presence is checked first and passed on to both queries.
    const bool conAno = ModSQL::ExisteColumna(QStringLiteral("diario"), QStringLiteral("dia_ejerefect"), v_.ConnEmpresa);
    Recordset rs;
    ModSQL::AbreRs(rs, sqlCobrosMetalico(v_.ConnEmpresa, false, conAno), {ano_, mes_}, v_.ConnEmpresa);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double mes = importe(rs, "importe");
        const double antes = cobrosMetalicoAnteriores(texto(rs, "dia_nif"), rs.campo(QStringLiteral("ndir")), conAno);
        const qint64 ejer = numero(rs, "ejer");
        const double total = QvaRCom::Redondea(antes + mes, 2);
        // The limit applies to the year's sum and not to the month: 4000 before and 2500 now make
        // 6500 and a record that declares 6500, while 3500 and 2500 make 6000, which is not above
        // the limit.
        if (!(total > 6000 && mes != antes && ejer >= 2012))
            continue;
        Valores r = registroLibro(rs, QStringLiteral("E"), false, true, false);
        colaFija(r, true);
        r.insert(QStringLiteral("metalico"), total);
        r.insert(QStringLiteral("anoMetalico"), ejer);
        imprime(Registros340::ColaEmitidas(), r);
    }
    ModSQL::CierraRs(rs);
}

// Declares the subsidies of the period that are still open, received ones in the issued book and
// granted ones, type 'C', in the received book. The aliases dress a libsub row as a journal line
// so that registroLibro can read it; issue and operation date are the same column, hence the
// operation date always comes out as 0.
void Ejecucion::libroSubvenciones(bool emitidas)
{
    const QString &c = v_.ConnEmpresa;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT l.fecha AS dia_fecha,'S' AS dia_clop,l.nfac AS dia_fact,l.nif AS dia_nif,"
                                  "l.ndir AS ndir,l.fecha AS dia_fece,l.fecha AS dia_feco,l.importe AS totfac,l.apte,"
                                  "l.dia_asien,l.dia_lin,d.dia_cricp FROM libsub l INNER JOIN diario d ON ")
                       + Dialecto::aEntero(c, QStringLiteral("l.ejer"))
                       + QStringLiteral(" = d.ejer AND l.dia_asien = d.dia_asien AND l.dia_lin = d.dia_lin "
                                        "WHERE l.fecha >= ? AND l.fecha <= ? AND l.tipo = ? AND ")
                       + abierta(QStringLiteral("l.feccie"), c) + QStringLiteral(" ORDER BY l.fecha,l.nfac,l.apte"),
                   {inicio_, fin_, emitidas ? QStringLiteral("R") : QStringLiteral("C")}, c);
    for (; !rs.Eof(); rs.MoveNext()) {
        Valores r = registroLibro(rs, emitidas ? QStringLiteral("E") : QStringLiteral("R"), true, false, false);
        colaFija(r, emitidas);
        imprime(emitidas ? Registros340::ColaEmitidas() : Registros340::ColaRecibidas(), r);
        // Closed as soon as it is printed, so a later run finds it no longer open and does not
        // declare it twice.
        cierraSubvencion(rs);
    }
    ModSQL::CierraRs(rs);
}

// The row is declared: closed with the period end, and so is every line of its entry
// that no closing has marked yet (the 303's marks stay). Each mark is kept with what
// the row held before, for the deletion of this 340 to give it back.
void Ejecucion::cierraSubvencion(const Recordset &rs)
{
    const QString &c = v_.ConnEmpresa;
    const QString ejer = QString::number(ano_);
    const qint64 apte = numero(rs, "apte"), asiento = numero(rs, "dia_asien");
    // Saves one mark with the value it replaced. A subsidy is identified by apte and a journal
    // line by entry and line; the numbers that do not apply are 0. An empty earlier value is saved
    // as NULL, which is what the reopening writes back.
    const auto guarda = [&](const QString &clase, qint64 a, qint64 lin, const Valor &anterior) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO cierre340 (ano,apli,emp,per,clase,apte,dia_asien,dia_lin,fecha,anterior) "
                                          "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                           {ano_, v_.Apli, qint64(empresa_), mes_, clase, a, asiento, lin, fin_,
                            anterior.esNulo() || anterior.esVacio() ? QVariant() : anterior.aVariant()},
                           v_.ConnModelos);
        ++marcas_;
    };
    Recordset l;
    ModSQL::AbreRs(l, QStringLiteral("SELECT feccie FROM libsub WHERE apte = ? AND ejer = ?"), {apte, ejer}, c);
    // Read before the UPDATE below, which overwrites it; afterwards the former mark could not be
    // known.
    const Valor antes = l.Eof() ? Valor::nulo() : l.campo(QStringLiteral("feccie"));
    ModSQL::CierraRs(l);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE libsub SET feccie = ? WHERE apte = ? AND ejer = ?"), {fin_, apte, ejer}, c);
    guarda(QStringLiteral("S"), apte, 0, antes);

    ModSQL::AbreRs(l,
                   QStringLiteral("SELECT dia_lin,cierrei FROM diario WHERE dia_asien = ? AND ejer = ? AND ")
                       + abierta(QStringLiteral("cierrei"), c) + QStringLiteral(" ORDER BY dia_lin"),
                   {asiento, ano_}, c);
    // The lines are gathered and the query closed before anything is updated, because the updates
    // change cierrei, the very column the query filters on.
    QList<QPair<qint64, Valor>> lineas;
    for (; !l.Eof(); l.MoveNext())
        lineas << qMakePair(numero(l, "dia_lin"), l.campo(QStringLiteral("cierrei")));
    ModSQL::CierraRs(l);
    // When two subsidies share an entry, the first closes its lines and the second finds none
    // open, so each line is saved once, with its true former value.
    for (const auto &p : lineas) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?"),
                           {fin_, asiento, p.first, ano_}, c);
        guarda(QStringLiteral("D"), 0, p.first, p.second);
    }
}

// Declares what was collected or paid in the period on invoices under the cash criterion. The
// outer query finds the settlements, and the inner one reads the VAT lines of the invoice behind
// each. Settlements on the due date itself are taken only if both quota and base differ from those
// of the journal line, since datosCobroCaja covers the plain case.
void Ejecucion::libroCaja(bool recibidas)
{
    const QString &c = v_.ConnEmpresa;
    // The line counts held from the book before are dropped, so they are asked again for this one.
    asientoAnterior_ = 0;
    const QString uniones = QStringLiteral(
        "FROM diario INNER JOIN vencim ON diario.dia_ven = vencim.ven_num AND diario.dia_cricp = vencim.ven_cricp "
        "INNER JOIN vencimdes ON vencim.ven_num = vencimdes.des_num AND vencim.ven_plazo = vencimdes.des_plazo "
        "AND vencim.ven_carte = vencimdes.des_carte ");
    const QString cuota = recibidas ? QStringLiteral("COALESCE(dia_debe,0)") : QStringLiteral("COALESCE(dia_haber,0)");
    Recordset m;
    // Several journal lines can meet the same settlement through the joins; DISTINCT keeps one row
    // for each, so the inner query is not repeated. The settlement must be of this year and carry
    // the end of this period in ven_feccontrol.
    ModSQL::AbreRs(m,
                   QStringLiteral("SELECT DISTINCT ven_num,ven_plazo,dia_asien,dia_fecha,des_carte ") + uniones
                       + QStringLiteral("WHERE ") + Dialecto::anio(c, QStringLiteral("ven_fecliq"))
                       + QStringLiteral(" = ? AND dia_cricp = 'Z' AND dia_cuent LIKE ? AND ven_carte = ? "
                                        "AND (dia_fecha <> ven_ven OR (dia_fecha = ven_ven AND ")
                       + cuota
                       + QStringLiteral(" <> COALESCE(des_cuotai,0) AND COALESCE(dia_basei,0) <> COALESCE(des_basei,0))) "
                                        "AND ven_feccontrol = ? ORDER BY dia_fecha,ven_num,ven_plazo"),
                   {ano_, recibidas ? QStringLiteral("472%") : QStringLiteral("477%"),
                    recibidas ? QStringLiteral("P") : QStringLiteral("C"), fin_},
                   c);
    for (; !m.Eof(); m.MoveNext()) {
        Recordset rs;
        // Received lines get an empty key, so registroLibro prints them with key Z.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT DISTINCT dia_fecha,") + (recibidas ? QStringLiteral("'' AS dia_clop,") : QStringLiteral("dia_clop,"))
                           + QStringLiteral("dia_fact,dia_nif,ndir,dia_cricp,dia_asien,dia_fece,dia_feco,0 AS totfac,"
                                            "ven_fecliq,ven_tipocobro,ven_mediocobro,COALESCE(des_cuotai,0) AS cuotaf,"
                                            "COALESCE(des_basei,0) + COALESCE(des_cuotai,0) + COALESCE(des_recari,0) AS totcobrado ")
                           + uniones
                           + QStringLiteral("WHERE ven_num = ? AND ven_plazo = ? AND des_carte = ? AND dia_cuent LIKE ? "
                                            "ORDER BY dia_fecha,dia_asien"),
                       {numero(m, "ven_num"), numero(m, "ven_plazo"), texto(m, "des_carte"),
                        recibidas ? QStringLiteral("472%") : QStringLiteral("477%")},
                       c);
        for (; !rs.Eof(); rs.MoveNext()) {
            Valores r = registroLibro(rs, recibidas ? QStringLiteral("R") : QStringLiteral("E"), false, false, true);
            colaFija(r, !recibidas);
            if (!recibidas && texto(rs, "dia_clop").trimmed() == QLatin1String("2")) {
                // Has to come after colaFija, which sets the line count to 1.
                r.insert(QStringLiteral("lineas"), qint64(lineasDe(rs, true)));
            }
            r.insert(QStringLiteral("deducible"), importe(rs, "cuotaf"));
            r.insert(QStringLiteral("fechaCobro"), textoFecha(fecha(rs, "ven_fecliq")));
            // The whole amount settled, not only the tax: base 100, quota 21 and surcharge 5.20
            // give 126.20.
            r.insert(QStringLiteral("cobrado"), importe(rs, "totcobrado"));
            r.insert(QStringLiteral("tipoCobro"), texto(rs, "ven_tipocobro"));
            r.insert(QStringLiteral("medioCobro"), texto(rs, "ven_mediocobro"));
            imprime(recibidas ? Registros340::ColaRecibidas() : Registros340::ColaEmitidas(), r);
        }
        ModSQL::CierraRs(rs);
    }
    ModSQL::CierraRs(m);
}

// Prints the lines that the two ordinary books leave out for having an intra-community operation.
// Issued and received lines share book "U" and one layout, so only the query and its order depend
// on the flag.
void Ejecucion::libroIntra(bool emitidas)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   (emitidas ? sqlEmitidas(true) : sqlRecibidas(true))
                       + QStringLiteral("AND COALESCE(dia_intraope,'') <> '' ")
                       + (emitidas ? kOrdenFactura : QStringLiteral("ORDER BY dia_fecha,dia_asien")),
                   {fin_}, v_.ConnEmpresa);
    for (; !rs.Eof(); rs.MoveNext()) {
        Valores r = registroLibro(rs, QStringLiteral("U"), false, false, false);
        r.insert(QStringLiteral("tipoIntra"), texto(rs, "dia_intraope"));
        r.insert(QStringLiteral("claveIntra"), texto(rs, "dia_intracla"));
        r.insert(QStringLiteral("estado"), texto(rs, "dia_intrapai"));
        r.insert(QStringLiteral("plazo"), numero(rs, "dia_intrapla"));
        r.insert(QStringLiteral("bienes"), texto(rs, "dia_intrades"));
        // The address comes from declarado_, which registroLibro has just filled for this row.
        r.insert(QStringLiteral("domicilio"), declarado_.domicilio);
        r.insert(QStringLiteral("municipio"), declarado_.municipio);
        r.insert(QStringLiteral("postal"), declarado_.codPostal);
        r.insert(QStringLiteral("documentacion"), texto(rs, "dia_intradoc"));
        imprime(Registros340::ColaIntra(), r);
    }
    ModSQL::CierraRs(rs);
}

// Writes the finished file, the declarant first and then the records in the order they were
// printed. It must run after the last book, when the totals are final.
Motivo Ejecucion::actualizaTotales()
{
    // Looked at again although prepara did so: the folder may have gone while the books were being
    // built.
    if (!ComunI::CompruebaCarpetaPresentacion())
        return Motivo::Carpeta;
    // The declarant record with the count and totals in 138-200.
    Valores t{{QStringLiteral("registros"), totalRegistros_},
              {QStringLiteral("base"), totalBase_},
              {QStringLiteral("cuota"), totalCuota_},
              {QStringLiteral("total"), totalFacturas_}};
    const QString totales = Compone(Registros340::Totales(), DeValores(t));
    QStringList lineas;
    // The totals are composed on a line of their own and only their stretch is copied. 137
    // characters before it and 63 from it make 200, and mid(200) goes on from there, so the later
    // fields keep their positions.
    lineas << registroDeclarante_.left(137) + totales.mid(137, 63) + registroDeclarante_.mid(200);
    lineas << registros_;
    if (!EscribeRegistros(ficheroEscrito.isEmpty() ? fichero : ficheroEscrito, lineas))
        return Motivo::Escritura;
    return Motivo::Ninguno;
}

// Runs the books in the order of the file, which also fixes the numbering. Issued invoices,
// subsidies and collections share one series, received ones start again at 1, and so do the
// intra-community ones: with 10 issued invoices and 2 subsidies the numbers run from 1 to 12, and
// the first received invoice is 1. The declarant has to come first, as the records carry its tax
// number.
Motivo Ejecucion::generaRegistros()
{
    // Reintentar builds the company's books again from the start: nothing of the try undone.
    registros_.clear();
    marcas_ = 0;
    declarante();
    totalRegistros_ = 0;
    totalBase_ = totalCuota_ = totalFacturas_ = 0;
    contador_ = 1;
    asientoAnterior_ = 0;
    libroEmitidas();
    libroCobrosMetalico();
    libroSubvenciones(true);
    libroCaja(false);

    // A new series starts, and the line counts held so far belong to account 477 while the books
    // below ask for 472.
    contador_ = 1;
    asientoAnterior_ = 0;
    libroRecibidas();
    libroSubvenciones(false);
    libroCaja(true);

    // The two calls below share one series, so the counter is not reset between them. libroIntra
    // asks for no line counts, and the held entry can stay.
    contador_ = 1;
    libroIntra(true);
    libroIntra(false);

    // The temporary file holds the records as first printed, the declarant's totals at zero.
    EscribeRegistros(FicheroTemporal(), QStringList{registroDeclarante_} + registros_);
    return actualizaTotales();
}

// Stores the return's row, to be called once generaRegistros has filled the declarant's data it
// uses. The name stored is the final one, even while the records are still in the provisional
// file.
void Ejecucion::grabaMod340(const QString &decla, const QString &mensu)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod340 (emp,per,apli,cif,ndir,decla,njust,njustant,nfic,list,ano,mensu) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {qint64(empresa_), mes_, v_.Apli, nifDeclarante_, dirDeclarante_, decla, numJustificante,
                        Puente::Texto(QString()), fichero, QStringLiteral("G"), ano_, mensu},
                       v_.ConnModelos);
    // The generation's own row among its marks: its deletion reopens just what it closed.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO cierre340 (ano,apli,emp,per,clase) VALUES (?,?,?,?,'G')"),
                       {ano_, v_.Apli, qint64(empresa_), mes_}, v_.ConnModelos);
}

}

QString FicheroTemporal() { return Rutas::Mapea(QStringLiteral("c:\\qvintow\\tmp340.txt")); }

// Describes a two-digit period. "03" with kind M gives the title "03 - MARZO", the short form "03"
// and the value "03"; "02" with kind T gives "2T - SEGUNDO TRIMESTRE", "2T" and "06", the last
// month of the quarter. If both titulo and corto are set, the title wins.
QString DescripcionPeriodo(const QString &periodo, bool corto, bool titulo, const QString &mensu)
{
    static const char *const meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                                        "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    static const char *const trimestres[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    bool ok = false;
    // One digit is not enough: "3" has the wrong size and returns an empty string, as do letters
    // and numbers outside 1 to 12. The check also keeps the array indexes below in range.
    const int n = periodo.size() == 2 ? periodo.toInt(&ok) : 0;
    if (!ok || n < 1 || n > 12)
        return QString();
    // With kind T only 1 to 4 are quarters; from "05" on the period is read as a month.
    const bool trimestral = mensu == QLatin1String("T") && n <= 4;
    const QString valor = trimestral ? QStringLiteral("%1").arg(3 * n, 2, 10, QLatin1Char('0')) : periodo;
    const QString caption = trimestral ? QStringLiteral("%1T - %2 TRIMESTRE").arg(n).arg(QLatin1String(trimestres[n - 1]))
                                       : periodo + QStringLiteral(" - ") + QLatin1String(meses[n - 1]);
    if (titulo)
        return caption;
    if (corto)
        return caption.left(2);
    return valor;
}

// Undoes the marks a stored 340 set, giving each row the value it held before, and then deletes
// their record. The marks are read from the models' catalog and put back in the company's, so a
// caller that needs both or neither must hold a transaction on the two.
void ReabreCierres(long empresa, int mes, const QString &connEmpresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT clase,apte,dia_asien,dia_lin,fecha,anterior FROM cierre340 "
                                  "WHERE ano = ? AND apli = ? AND emp = ? AND per = ?"),
                   {ano, v.Apli, qint64(empresa), mes}, v.ConnModelos);
    const QString ejer = QString::number(ano);
    for (; !rs.Eof(); rs.MoveNext()) {
        const Valor anterior = rs.campo(QStringLiteral("anterior"));
        const QVariant a = anterior.esNulo() || anterior.esVacio() ? QVariant() : anterior.aVariant();
        // The UPDATE asks for this date besides the key: a row closed on 31 March by this 340 and
        // since then marked 30 June no longer matches and keeps its June mark.
        const QDate puesta = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("fecha")));
        // A mark another run has set since is left as it is.
        const QString clase = texto(rs, "clase");
        if (clase == QLatin1String("S"))
            ModSQL::EjecutaSql(QStringLiteral("UPDATE libsub SET feccie = ? WHERE apte = ? AND ejer = ? AND feccie = ?"),
                               {a, numero(rs, "apte"), ejer, puesta}, connEmpresa);
        else if (clase == QLatin1String("D"))
            ModSQL::EjecutaSql(
                QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ? AND cierrei = ?"),
                {a, numero(rs, "dia_asien"), numero(rs, "dia_lin"), ano, puesta}, connEmpresa);
    }
    ModSQL::CierraRs(rs);
    // Deleted only after the loop has put the values back, as they exist nowhere else. The 'G' row
    // matches neither branch above and goes here with the rest.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cierre340 WHERE ano = ? AND apli = ? AND emp = ? AND per = ?"),
                       {ano, v.Apli, qint64(empresa), mes}, v.ConnModelos);
}

// Runs marca, a step that may reopen journal lines, without losing the marks that the 340 had set
// with this date. The lines are noted before the call and those left open are closed again after
// it.
void ConservaCierres(long empresa, const QDate &fecha, const QString &connEmpresa, const std::function<void()> &marca)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dia_asien,dia_lin FROM cierre340 "
                                  "WHERE ano = ? AND apli = ? AND emp = ? AND clase = 'D' AND fecha = ?"),
                   {ano, v.Apli, qint64(empresa), fecha}, v.ConnModelos);
    // The journal is asked by entry, which also returns lines closed by others on the same date;
    // this set of entry and line pairs keeps only those of the 340.
    QSet<QPair<qint64, qint64>> delLibro;
    QList<QVariant> asientos;
    for (; !rs.Eof(); rs.MoveNext()) {
        delLibro.insert(qMakePair(numero(rs, "dia_asien"), numero(rs, "dia_lin")));
        // An entry with several lines is listed once, which keeps the IN list short.
        if (!asientos.contains(rs.campo(QStringLiteral("dia_asien")).aVariant()))
            asientos << rs.campo(QStringLiteral("dia_asien")).aVariant();
    }
    ModSQL::CierraRs(rs);
    // Those of them that still hold the mark.
    QList<QPair<qint64, qint64>> cerradas;
    // Without entries the list would be "IN ()", which is not valid SQL; marca still runs below.
    if (!asientos.isEmpty()) {
        // Year and date first, then the entries, in the order of the question marks.
        ModSQL::Parametros p{ano, fecha};
        for (const QVariant &a : std::as_const(asientos))
            p << a;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT dia_asien,dia_lin FROM diario WHERE ejer = ? AND cierrei = ? AND dia_asien IN (")
                           + QStringList(asientos.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")"),
                       p, connEmpresa);
        for (; !rs.Eof(); rs.MoveNext())
            if (const auto l = qMakePair(numero(rs, "dia_asien"), numero(rs, "dia_lin")); delLibro.contains(l))
                cerradas << l;
        ModSQL::CierraRs(rs);
    }
    marca();
    // The update asks for an open mark, so a line that marca left closed, or closed with another
    // date, is not overwritten.
    for (const auto &[asiento, linea] : std::as_const(cerradas))
        ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ? AND ")
                               + abierta(QStringLiteral("cierrei"), connEmpresa),
                           {fecha, asiento, linea, ano}, connEmpresa);
}

namespace {

// The company's books not generated, in the 303 run's incident file in the program's words.
void anotaEnEl303(long empresa, const ErrorSql &e)
{
    ComunI::AnadeIncidencia(QStringLiteral("303"), empresa, QStringLiteral("Libros del modelo 340: ") + ComunMod::TextoFalloEmpresa(e));
}

// The box of the books run on their own.
QString cajaDe(Motivo m, long empresa, const QString &fichero)
{
    switch (m) {
    case Motivo::SinDiario:
        return QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa ") + QString::number(empresa)
             + QStringLiteral(": no existe la base de datos de la empresa.");
    case Motivo::Escritura:
        return QStringLiteral("No se ha podido escribir el fichero ") + fichero;
    // Covers the missing folder and the missing name; no name can be shown in either case.
    default:
        return QStringLiteral("No se ha generado el fichero");
    }
}

// Books made with the company's 303 that stop: the line of the 303 run's incident file,
// and the whole company undone.
[[noreturn]] void rechazaEnEl303(long empresa, const QString &motivo)
{
    // The incident is written before throwing, since the exception carries no text of its own.
    ComunI::AnadeIncidencia(QStringLiteral("303"), empresa,
                            QStringLiteral("Libros del modelo 340: ") + motivo
                                + QStringLiteral(". No se ha generado el modelo, la empresa queda como estaba"));
    throw ComunMod::EmpresaRechazada{};
}

// These texts go in the middle of the sentence that rechazaEnEl303 builds, so they start in lower
// case and have no full stop.
QString motivoDe(Motivo m, const QString &fichero)
{
    switch (m) {
    case Motivo::Carpeta:
        return QStringLiteral("no hay carpeta de presentación telemática");
    case Motivo::Nombre:
        return QStringLiteral("no se ha podido dar nombre a su fichero");
    case Motivo::SinDiario:
        return QStringLiteral("no existe la base de datos de la empresa");
    default:
        return QStringLiteral("no se ha podido escribir el fichero ") + fichero;
    }
}

// The checks before the books, the file's name and the name the records are written to.
Motivo prepara(Ejecucion &e, long empresa, int mes, const QString &mensu)
{
    // The conditions are checked before anything is deleted or written, so a refusal here leaves
    // the stored return untouched.
    if (!ComunI::CompruebaCarpetaPresentacion())
        return Motivo::Carpeta;
    const ValoresPrograma &v = Mmain::Valores();
    QString nif, nombre;
    int ndir = 0;
    e.fichero = ComunMod::NombreFicheroPresentacion(QStringLiteral("340"), mes, QStringLiteral("I"), empresa, empresa, nif,
                                                    nombre, ndir, mensu);
    if (e.fichero.isEmpty())
        return Motivo::Nombre;
    // Month 3 of 2024 with kind M gives "340" + "2024" + "03" + "0001" = "3402024030001".
    e.numJustificante = QStringLiteral("340") + QString::number(Edition::actual().ano())
                        + DescripcionPeriodo(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), false, false, mensu)
                        + QStringLiteral("0001");
    if (!ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(v.Apli != QLatin1String("C"), empresa), v.ConnOrigen))
        return Motivo::SinDiario;
    // The records go to a file of their own beside the return's, which takes the return's
    // name only once the company's writes are done: a run that fails leaves the file of the
    // stored return as it was.
    e.ficheroEscrito = e.fichero + QStringLiteral(".nuevo");
    return Motivo::Ninguno;
}

// The stored books of the month and of every later one, with their marks.
PeticionBorrado borradoDesde(long empresa, int mes)
{
    PeticionBorrado b;
    b.modelo = QStringLiteral("340");
    b.desdeEmpresa = b.hastaEmpresa = empresa;
    b.periodo = mes;
    b.desdePeriodo = true;
    b.mensu = QStringLiteral("M");
    return b;
}

bool renombra(const QString &de, const QString &a)
{
    // Over the earlier file in one step (the system's rename replaces it).
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

}

// Makes the books on their own, in three stages: prepara, the transaction that replaces the stored
// rows, and the rename that gives the file its final name. The result is true only when the three
// are done.
bool GeneraModelo340(long empresa, int mes, const QDate &inicio, const QDate &fin, const QString &mensu)
{
    Ejecucion e(empresa, mes, inicio, fin);
    if (const Motivo m = prepara(e, empresa, mes, mensu); m != Motivo::Ninguno) {
        ComunI::Mensaje(cajaDe(m, empresa, e.fichero), ComunI::vbInformation);
        return false;
    }
    const ValoresPrograma &v = Mmain::Valores();
    // The stored 340s of the month and of every later one go, with their marks, and
    // the new one is stored with its own, in one transaction on the models' and the
    // company's catalogs: a company whose books fail is left as it was.
    struct Provisional {
        QString ruta;
        // Clears the provisional file on each way out, exceptions included. After a successful
        // rename there is nothing under that name and the removal has no effect.
        ~Provisional() { QFile::remove(ruta); }
    } provisional{e.ficheroEscrito};
    // Not ComunMod::EjecutaGeneracion: the 303 run calls this for one company at a
    // time, without a question (the months from this one on are replaced), and the
    // file takes its name only after the transaction committed.
    bool hecho = false;
    try {
        hecho = ComunMod::GeneraEmpresaEnTransaccion(
            QStringLiteral("340"), empresa, borradoDesde(empresa, mes), {v.ConnModelos, Mmain::ConexionApp(empresa)},
            [&] {
                // Thrown and not returned: a normal return would go on to store a row in mod340
                // for a file that does not exist.
                if (const Motivo m = e.generaRegistros(); m != Motivo::Ninguno)
                    throw SinFichero{m};
                e.grabaMod340(QStringLiteral("1"), mensu);
            },
            [&](const ErrorSql &error) {
                // Another workstation's books of the month, or a server lost under them: a line
                // of the 303 run's incident file, as its other companies', not a window (the
                // run's next statement says the loss once).
                if (ComunMod::FalloConTextoPropio(error)) {
                    anotaEnEl303(empresa, error);
                    return;
                }
                // The engine's text goes to the error log, not to the box.
                ErroresBd::Registra(error);
                ComunI::Mensaje(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa ")
                                    + QString::number(empresa) + QStringLiteral(": la empresa queda como estaba."),
                                ComunI::vbInformation);
            });
    } catch (const SinFichero &f) {
        ComunI::Mensaje(cajaDe(f.motivo, empresa, e.fichero), ComunI::vbInformation);
        return false;
    }
    if (!hecho)
        return false;
    if (!renombra(e.ficheroEscrito, e.fichero)) {
        ComunI::Mensaje(cajaDe(Motivo::Escritura, empresa, e.fichero), ComunI::vbInformation);
        return false;
    }
    return true;
}

// Only keeps the data; nothing is deleted or written until genera() is called.
LibrosDelMes::LibrosDelMes(long empresa, int mes, const QDate &fin, const QString &mensu)
    : empresa_(empresa), mes_(mes), fin_(fin), mensu_(mensu)
{
}

// Leaving the scope without confirma(), by an exception for instance, puts the stored file back.
LibrosDelMes::~LibrosDelMes() { deshaz(); }

// Brings the disk back to what it was before genera(). It can be called at any stage and more than
// once: an empty fichero_ means there is nothing to undo, and the two flags tell how far the swap
// got.
void LibrosDelMes::deshaz()
{
    if (fichero_.isEmpty())
        return;
    const QString nuevo = fichero_ + QStringLiteral(".nuevo"), guardado = fichero_ + QStringLiteral(".anterior");
    // With an earlier file, it returns over the new one. Without one, the new file is removed, so
    // no file is left for a return that is not stored.
    if (colocado_) {
        if (habia_)
            renombra(guardado, fichero_);
        else
            QFile::remove(fichero_);
    }
    QFile::remove(nuevo);
    colocado_ = habia_ = false;
    fichero_.clear();
}

// Accepts the new file, to be called once the caller's writes are final. The copy set aside is
// deleted, and emptying fichero_ turns the destructor's deshaz() into a no-op.
void LibrosDelMes::confirma()
{
    if (colocado_ && habia_)
        QFile::remove(fichero_ + QStringLiteral(".anterior"));
    colocado_ = habia_ = false;
    fichero_.clear();
}

// Makes the books as part of the company's 303. It opens no transaction, so the deletion and the
// inserts depend on the caller's, and the files alone are undone by this class. A refusal ends in
// an exception and not in a result.
void LibrosDelMes::genera(const QDate &inicio)
{
    // A try undone first gets the stored file back.
    deshaz();
    Ejecucion e(empresa_, mes_, inicio, fin_);
    try {
        if (const Motivo m = prepara(e, empresa_, mes_, mensu_); m != Motivo::Ninguno)
            rechazaEnEl303(empresa_, motivoDe(m, e.fichero));
        // Set before the deletion and the books, so that deshaz() can remove the provisional file
        // if one of them fails.
        fichero_ = e.fichero;
        ComunMod::Borra(borradoDesde(empresa_, mes_));
        if (const Motivo m = e.generaRegistros(); m != Motivo::Ninguno)
            rechazaEnEl303(empresa_, motivoDe(m, e.fichero));
        e.grabaMod340(QStringLiteral("1"), mensu_);
    } catch (const ErrorArgumento &x) {
        rechazaEnEl303(empresa_, x.mensaje());
    } catch (const ErrorTipo &x) {
        rechazaEnEl303(empresa_, x.mensaje());
    }
    // The stored file is set aside, and the new one takes its name: deshaz() puts it back.
    const QString guardado = fichero_ + QStringLiteral(".anterior");
    // A copy left by an interrupted run is cleared first, so that the one deshaz() may restore is
    // the file present now.
    QFile::remove(guardado);
    habia_ = QFile::exists(fichero_);
    if (habia_ && !renombra(fichero_, guardado)) {
        // The stored file still has its own name, so there is no copy to give back; colocado_ is
        // still false and deshaz() will remove only the provisional file.
        habia_ = false;
        rechazaEnEl303(empresa_, motivoDe(Motivo::Escritura, fichero_));
    }
    // Set before the rename on purpose: the stored file is already aside, so if the rename fails
    // deshaz() must bring it back, and it does so only with this flag.
    colocado_ = true;
    if (!renombra(e.ficheroEscrito, fichero_))
        rechazaEnEl303(empresa_, motivoDe(Motivo::Escritura, fichero_));
}

// Runs the books for desdeEmpresa alone, with kind "M" when the request gives none. Its result
// says whether the file was made; errors caught here become a message and false.
bool Genera(const PeticionGeneracion &p)
{
    // A failure ends this company's books only: the 303 run goes on with the next company.
    try {
        return GeneraModelo340(p.desdeEmpresa, p.periodo, p.desdeFecha, p.hastaFecha,
                               p.mensu.isEmpty() ? QStringLiteral("M") : p.mensu);
    } catch (const ErrorSql &e) {
        // A server lost before the books' transaction was said once, and the user did not
        // try again: the books are named and the 303 run stops. Anything else was shown.
        if (ComunMod::PerdidaSinReintento(e)) {
            anotaEnEl303(p.desdeEmpresa, e);
            // The one error that goes on to the caller; other database errors fall through to the
            // false at the end.
            throw;
        }
    } catch (const ErrorArgumento &e) {
        ComunI::Mensaje(ComunI::ConDetalle(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa ")
                                               + QString::number(p.desdeEmpresa),
                                           e.mensaje()),
                        ComunI::vbInformation);
    } catch (const ErrorTipo &e) {
        ComunI::Mensaje(ComunI::ConDetalle(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa ")
                                               + QString::number(p.desdeEmpresa),
                                           e.mensaje()),
                        ComunI::vbInformation);
    }
    return false;
}

}
