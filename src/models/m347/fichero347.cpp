/*
 * Turns the stored 347 rows of each company into a file of fixed-position records: one type 1
 * record with the totals, then the party records, then the property records. The Diseno functions
 * declare the positions, and EscribeRegistros347 fills them by field name from mod347 and
 * mod347arr, adding up the totals as it reads. GeneraFichero347 supplies the steps (which
 * companies, how one is written, how it is marked afterwards) and leaves the running of them to
 * ComunMod::EjecutaFichero. Mode "L" differs from the others: it also writes a cover line and
 * tells the user of skipped companies by message instead of in the result list.
 */
#include "models/m347/fichero347.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/operador_ue.h"
#include "models/m347/cls347.h"
#include "platform/rutas.h"

#include <QFile>

namespace Gen347 {

using namespace FicheroAeat;

namespace {

QString anoTexto() { return QString::number(Edition::actual().ano()); }
// A null column reads as an empty string here and as 0 in numero(), so the callers below need no
// null checks of their own.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double numero(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }
// Only an exact "S" becomes the "X" of the record; null, "N" or a lower-case "s" leave the
// position blank.
QString marca(const Recordset &rs, const char *c) { return texto(rs, c) == QLatin1String("S") ? QStringLiteral("X") : QString(); }

// Blanks trimmed, runs of blanks one.
QString limpio(const QString &s) { return QvaRCom::QuitaEspaciosDobles(Valor(s.trimmed())).trimmed(); }

// Joining with fixed blanks leaves extra ones when a surname is missing: with both surnames empty
// and the name "ANA" the text is "  ANA", which limpio() reduces to "ANA".
QString nombreParte(const Recordset &rs)
{
    return limpio(texto(rs, "b347_ape1") + QLatin1Char(' ') + texto(rs, "b347_ape2") + QLatin1Char(' ') + texto(rs, "b347_nom"));
}

// A company's rows, their counts and totals, all of what is written.
struct Totales {
    int declarados = 0;
    double importe = 0;
    int inmuebles = 0;
    double arrendamientos = 0;
};

void mensaje(const QString &t) { ComunI::Mensaje(t, ComunI::vbInformation); }

// What the party and the lease records share: the declarant, the party's NIF, its
// representative's and its name.
Diseno comienzoParte()
{
    // The numbers are the first position, counted from 1, and the width. The name runs from 36 to
    // 75, so each record that starts with this part must go on at position 76, where a "D" or an
    // "I" tells the two kinds apart.
    return {
        Constante(1, QStringLiteral("2347")),
        Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),
        Nif(18, 9, QStringLiteral("nifDeclarado")),
        Nif(27, 9, QStringLiteral("nifRepresentante")),
        Texto(36, 40, QStringLiteral("nombre")),
    };
}

// Their values, from a row with the party's columns.
QHash<QString, Valor> valoresParte(const QString &nif, const Recordset &rs)
{
    // The keys must match the field names of comienzoParte(). The row must carry the NIF,
    // representative and name columns of mod347, which is why the lease query in
    // EscribeRegistros347 selects them beside its own.
    return {
        {QStringLiteral("ano"), Valor(anoTexto())},
        {QStringLiteral("nif"), Valor(nif)},
        {QStringLiteral("nifDeclarado"), Valor(texto(rs, "b347_nif"))},
        {QStringLiteral("nifRepresentante"), Valor(texto(rs, "b347_nifr"))},
        {QStringLiteral("nombre"), Valor(nombreParte(rs))},
    };
}

}

// The common declarant header is followed by the totals of the 347 from position 136. A signed
// amount takes one position more than its digits: 13 + 2 + 1 = 16, so the amount at 145 ends at
// 160 and the next field starts at 161. The closing blanks run to position 500, as in the party
// and property records.
const Diseno &DisenoTipo1()
{
    // Built at the first call and kept, so that later records and companies reuse the same layout;
    // the reference returned stays valid for the rest of the program.
    static const Diseno d = CabeceraDeclarante(QStringLiteral("347")) + Diseno{
        Digitos(136, 9, QStringLiteral("declarados")),
        ImporteConSigno(145, 13, 2, QStringLiteral("importe")),
        Digitos(161, 9, QStringLiteral("inmuebles")),
        ImporteConSigno(170, 13, 2, QStringLiteral("arrendamientos")),
        Blancos(186, 315),
    };
    return d;
}

// The quarterly amounts come in pairs 32 positions apart: importe1 at 136, importe2 at 168,
// importe3 at 200 and importe4 at 232, each followed 16 positions later by its inmuebles. Cash is
// the one amount without a sign position, so it takes 15 positions (101 to 115) and cannot hold a
// negative value; EscribeRegistros347 handles the error this raises.
const Diseno &DisenoDeclarado()
{
    static const Diseno d = comienzoParte() + Diseno{
        Constante(76, QStringLiteral("D")),
        Digitos(77, 2, QStringLiteral("provincia")),
        Texto(79, 2, QStringLiteral("pais")),
        Blancos(81, 1),
        Texto(82, 1, QStringLiteral("clave")),
        ImporteConSigno(83, 13, 2, QStringLiteral("importe")),
        Texto(99, 1, QStringLiteral("seguro")),
        Texto(100, 1, QStringLiteral("local")),
        ImporteSinSigno(101, 13, 2, QStringLiteral("metalico")),
        ImporteConSigno(116, 13, 2, QStringLiteral("inmuebles")),
        Digitos(132, 4, QStringLiteral("ejercicioMetalico")),
        ImporteConSigno(136, 13, 2, QStringLiteral("importe1")),
        ImporteConSigno(152, 13, 2, QStringLiteral("inmuebles1")),
        ImporteConSigno(168, 13, 2, QStringLiteral("importe2")),
        ImporteConSigno(184, 13, 2, QStringLiteral("inmuebles2")),
        ImporteConSigno(200, 13, 2, QStringLiteral("importe3")),
        ImporteConSigno(216, 13, 2, QStringLiteral("inmuebles3")),
        ImporteConSigno(232, 13, 2, QStringLiteral("importe4")),
        ImporteConSigno(248, 13, 2, QStringLiteral("inmuebles4")),
        Texto(264, 2, QStringLiteral("paisIva")),
        Texto(266, 15, QStringLiteral("nifIva")),
        Texto(281, 1, QStringLiteral("caja")),
        Texto(282, 1, QStringLiteral("pasivo")),
        Texto(283, 1, QStringLiteral("deposito")),
        ImporteConSigno(284, 13, 2, QStringLiteral("criterioCaja")),
        Blancos(300, 201),
    };
    return d;
}

// Some field names, such as "importe" and "provincia", also appear in the party layout with
// another position and meaning. This does no harm because each record is filled from its own table
// of values, which must therefore not be shared between the two layouts.
const Diseno &DisenoInmueble()
{
    static const Diseno d = comienzoParte() + Diseno{
        Constante(76, QStringLiteral("I")),
        Blancos(77, 22),
        ImporteConSigno(99, 13, 2, QStringLiteral("importe")),
        Digitos(115, 1, QStringLiteral("situacion")),
        Texto(116, 25, QStringLiteral("referencia")),
        Texto(141, 5, QStringLiteral("via")),
        Texto(146, 50, QStringLiteral("calle")),
        Texto(196, 3, QStringLiteral("tipoNumero")),
        Digitos(199, 5, QStringLiteral("numero")),
        Texto(204, 3, QStringLiteral("calificador")),
        Texto(207, 3, QStringLiteral("bloque")),
        Texto(210, 3, QStringLiteral("portal")),
        Texto(213, 3, QStringLiteral("escalera")),
        Texto(216, 3, QStringLiteral("planta")),
        Texto(219, 3, QStringLiteral("puerta")),
        Texto(222, 40, QStringLiteral("complemento")),
        Texto(262, 30, QStringLiteral("localidad")),
        Texto(292, 30, QStringLiteral("municipio")),
        Numero(322, 5, QStringLiteral("codigoMunicipio")),
        Digitos(327, 2, QStringLiteral("provincia")),
        Digitos(329, 5, QStringLiteral("postal")),
        Blancos(334, 167),
    };
    return d;
}

// A separate line for the cover file, not a record of the presentation file: it ends at position
// 100 (81 + 20 - 1), the length LineaCaratula asks Compone for.
const Diseno &DisenoCaratula()
{
    static const Diseno d = {
        Constante(1, QStringLiteral("1347")),
        Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),
        Digitos(18, 4, QStringLiteral("anoPresentacion")),
        Digitos(22, 2, QStringLiteral("mesPresentacion")),
        Digitos(24, 2, QStringLiteral("diaPresentacion")),
        Texto(26, 30, QStringLiteral("firmante")),
        Texto(56, 25, QStringLiteral("cargo")),
        Blancos(81, 20),
    };
    return d;
}

// The presentation date is split into year, month and day because the layout has a field for each;
// an invalid QDate gives 0 in all three.
QString LineaCaratula(const Recordset &declarante, const QDate &f)
{
    return Compone(DisenoCaratula(),
                   DeValores({{QStringLiteral("ano"), Valor(anoTexto())},
                              {QStringLiteral("nif"), Valor(texto(declarante, "emp_cif"))},
                              {QStringLiteral("anoPresentacion"), Valor(f.year())},
                              {QStringLiteral("mesPresentacion"), Valor(f.month())},
                              {QStringLiteral("diaPresentacion"), Valor(f.day())},
                              {QStringLiteral("firmante"), Valor(texto(declarante, "Firmante"))},
                              {QStringLiteral("cargo"), Valor(texto(declarante, "Cargo"))}}),
                   100);
}

// Expects declarante to be on its row. It writes nothing to disk: it returns the lines in file
// order, and any error in a value leaves as an exception, so the caller gets either the full set
// or none.
QStringList EscribeRegistros347(long empresa, const Recordset &declarante, const QString &tipo, const QString &anterior)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Bound by position in both queries below, so their placeholders must stay in the order emp,
    // ano, apli.
    const ModSQL::Parametros clave{qint64(empresa), Edition::actual().ano(), v.Apli};
    const QString nif = texto(declarante, "emp_cif");

    // The rows written: every party row but the marker, and the lease lines of those rows.
    Recordset rs;
    // The marker row is left out here and in the lease query alike, so it counts in neither the
    // records nor the totals of the type 1 record.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod347 WHERE emp = ? AND ano = ? AND apli = ? AND b347_cod <> 999999 "
                                  "ORDER BY b347_cla, b347_nif, b347_cod"),
                   clave, v.ConnModelos);
    QStringList partes;
    Totales t;
    // Each row is counted, added up and turned into its record in the same pass, which keeps the
    // totals in step with the records written.
    for (; !rs.Eof(); rs.MoveNext()) {
        ++t.declarados;
        t.importe += numero(rs, "b347_imp");
        const double metalico = numero(rs, "b347_impmet");
        // The country and the number of the VAT identification go together: if either is empty in
        // the row, both fields are left blank.
        const bool iva = !texto(rs, "b347_nifivadec").isEmpty() && !texto(rs, "b347_cpai").isEmpty();
        QHash<QString, Valor> h = valoresParte(nif, rs);
        // The year of the cash is written only beside a positive amount. With 6500 of cash and a
        // stored year of 2022 the field holds 2022; with no cash it holds 0, even if the row still
        // has a year.
        h.insert({
            {QStringLiteral("provincia"), Valor(texto(rs, "b347_cpro"))},
            // Greece resides under "GR" (79-80) and prefixes its number "EL" (264-265).
            {QStringLiteral("pais"), Valor(OperadorUe::PaisResidencia(texto(rs, "b347_cpai")))},
            {QStringLiteral("clave"), Valor(texto(rs, "b347_cla"))},
            {QStringLiteral("importe"), Valor(numero(rs, "b347_imp"))},
            {QStringLiteral("seguro"), Valor(marca(rs, "b347_os"))},
            {QStringLiteral("local"), Valor(marca(rs, "b347_aln"))},
            {QStringLiteral("metalico"), Valor(metalico)},
            {QStringLiteral("inmuebles"), Valor(numero(rs, "b347_impinm"))},
            {QStringLiteral("ejercicioMetalico"), Valor(metalico > 0 ? texto(rs, "b347_metejer") : QStringLiteral("0"))},
            {QStringLiteral("paisIva"), Valor(iva ? OperadorUe::PaisIva(texto(rs, "b347_cpai")) : QString())},
            // The number without the prefix of the country at 264-265; the row keeps what was typed.
            {QStringLiteral("nifIva"),
             Valor(iva ? OperadorUe::NifSinPrefijoPais(texto(rs, "b347_cpai"), texto(rs, "b347_nifivadec")) : QString())},
            {QStringLiteral("caja"), Valor(marca(rs, "b347_caja"))},
            {QStringLiteral("pasivo"), Valor(marca(rs, "b347_pasivo"))},
            {QStringLiteral("deposito"), Valor(marca(rs, "b347_deposito"))},
            {QStringLiteral("criterioCaja"), Valor(numero(rs, "b347_impcritc"))},
        });
        // For q = 1 the columns b347_imp1t and b347_impinm1t fill importe1 and inmuebles1. The
        // byte array made by toLatin1() lives until the end of the statement, so its pointer must
        // be used within it; kept in a variable for a later statement it would dangle.
        for (int q = 1; q <= 4; ++q) {
            h.insert(QStringLiteral("importe%1").arg(q), Valor(numero(rs, QStringLiteral("b347_imp%1t").arg(q).toLatin1().constData())));
            h.insert(QStringLiteral("inmuebles%1").arg(q),
                     Valor(numero(rs, QStringLiteral("b347_impinm%1t").arg(q).toLatin1().constData())));
        }
        try {
            partes << Registro(DisenoDeclarado(), DeValores(h));
        } catch (const ErrorImporteNegativo &e) {
            // The error is thrown again with the party added, by its NIF or, when that is blank,
            // by its name, so that the user can find the row among many. The field and the amount
            // of the first error are kept.
            const QString nifDeclarado = texto(rs, "b347_nif").trimmed();
            throw ErrorImporteNegativo(e.casilla(), e.importe(),
                                       QStringLiteral("Declarado %1, importe en metálico (posiciones 101-115)")
                                           .arg(nifDeclarado.isEmpty() ? nombreParte(rs).trimmed() : nifDeclarado));
        }
    }
    ModSQL::CierraRs(rs);

    QStringList inmuebles;
    // Without party records there can be no property records, as each of these needs its party's
    // row; the query is skipped and the totals stay 0.
    if (t.declarados > 0) {
        // The inner join supplies the party columns that valoresParte() reads and drops lease
        // lines whose party row does not exist.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT a.*, m.b347_nif, m.b347_nifr, m.b347_ape1, m.b347_ape2, m.b347_nom FROM mod347arr a "
                                      "INNER JOIN mod347 m ON m.emp = a.emp AND m.ano = a.ano AND m.apli = a.apli "
                                      "AND m.b347_cod = a.b347_cod WHERE a.emp = ? AND a.ano = ? AND a.apli = ? "
                                      "AND m.b347_cod <> 999999 ORDER BY a.b347_cod, a.b347arr_cod"),
                       clave, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext()) {
            ++t.inmuebles;
            t.arrendamientos += numero(rs, "b347arr_impa");
            // The stored situation and the one written are two different numbers. The stored one,
            // 0 when the text is blank or not a number, decides below whether the place codes are
            // zeroed; the one converted by Periodo349 goes into the record and decides whether the
            // cadastral reference is written.
            const int almacenada = texto(rs, "b347arr_situa").trimmed().toInt();
            const int situacion = ComunI::Periodo349(almacenada);
            const bool ceros = almacenada == 5;
            QHash<QString, Valor> h = valoresParte(nif, rs);
            // The reference is written only for a converted situation up to 2 and left blank above
            // it, whatever the row holds. An empty street number becomes "0" because its field
            // takes digits.
            h.insert({
                {QStringLiteral("importe"), Valor(numero(rs, "b347arr_impa"))},
                {QStringLiteral("situacion"), Valor(situacion)},
                {QStringLiteral("referencia"), Valor(situacion <= 2 ? texto(rs, "b347arr_refa") : QString())},
                {QStringLiteral("via"), Valor(texto(rs, "b347arr_siga"))},
                {QStringLiteral("calle"), Valor(texto(rs, "b347arr_doma"))},
                {QStringLiteral("tipoNumero"), Valor(texto(rs, "b347arr_tiponum"))},
                {QStringLiteral("numero"), Valor(texto(rs, "b347arr_numa").trimmed().isEmpty() ? QStringLiteral("0") : texto(rs, "b347arr_numa").trimmed())},
                {QStringLiteral("calificador"), Valor(texto(rs, "b347arr_califica"))},
                {QStringLiteral("bloque"), Valor(texto(rs, "b347arr_bloque"))},
                {QStringLiteral("portal"), Valor(texto(rs, "b347arr_portal"))},
                {QStringLiteral("escalera"), Valor(texto(rs, "b347arr_esca"))},
                {QStringLiteral("planta"), Valor(texto(rs, "b347arr_pisa"))},
                {QStringLiteral("puerta"), Valor(texto(rs, "b347arr_puea"))},
                {QStringLiteral("complemento"), Valor(texto(rs, "b347arr_complemento"))},
                {QStringLiteral("localidad"), Valor(texto(rs, "b347arr_pob"))},
                {QStringLiteral("municipio"), Valor(texto(rs, "b347arr_muna"))},
            });
            // Gives the digits of a place code, or "0" when the column is empty or the stored
            // situation is 5. A postal code of " 28013 " gives "28013", but "0" under a stored 5.
            const auto cifras = [&](const char *c) {
                const QString s = texto(rs, c).trimmed();
                return Valor(ceros || s.isEmpty() ? QStringLiteral("0") : s);
            };
            h.insert(QStringLiteral("codigoMunicipio"), cifras("b347arr_codmun"));
            h.insert(QStringLiteral("provincia"), cifras("b347arr_cppa"));
            h.insert(QStringLiteral("postal"), cifras("b347arr_codpos"));
            inmuebles << Registro(DisenoInmueble(), DeValores(h));
        }
        ModSQL::CierraRs(rs);
    }

    // The phone: the company's, else its mobile, else the contact's.
    QString telefono = texto(declarante, "emp_tel");
    // Each test trims first, so a number made only of blanks also falls through to the next
    // source.
    if (telefono.trimmed().isEmpty())
        telefono = texto(declarante, "emp_movil");
    if (telefono.trimmed().isEmpty())
        telefono = texto(declarante, "TelCon");
    // The number of the earlier declaration goes only with type "C" or "S". For any other type the
    // field is 0 even if a number was passed, and for those two a blank number is also written as
    // 0.
    const bool conAnterior = tipo == QLatin1String("C") || tipo == QLatin1String("S");
    const QString previo = anterior.trimmed().isEmpty() ? QStringLiteral("0") : anterior.trimmed();
    // Composed after both loops because it carries their counts and sums, although it is the first
    // line of the file.
    const QString tipo1 = Registro(
        DisenoTipo1(),
        DeValores({
            {QStringLiteral("ano"), Valor(anoTexto())},
            {QStringLiteral("nif"), Valor(nif)},
            {QStringLiteral("nombre"), Valor(limpio(texto(declarante, "emp_nom")))},
            {QStringLiteral("telefono"), Valor(NumeroInicial(telefono))},
            {QStringLiteral("contacto"), Valor(texto(declarante, "emp_pcon"))},
            {QStringLiteral("complementaria"), Valor(tipo == QLatin1String("C") ? QStringLiteral("C") : QString())},
            {QStringLiteral("sustitutiva"), Valor(tipo == QLatin1String("S") ? QStringLiteral("S") : QString())},
            {QStringLiteral("anterior"), Valor(conAnterior ? previo : QStringLiteral("0"))},
            {QStringLiteral("declarados"), Valor(t.declarados)},
            {QStringLiteral("importe"), Valor(t.importe)},
            {QStringLiteral("inmuebles"), Valor(t.inmuebles)},
            {QStringLiteral("arrendamientos"), Valor(t.arrendamientos)},
        }));
    QStringList r{tipo1};
    r << partes << inmuebles;
    return r;
}

// Unpacks the request for the overload below: "Complementaria" gives the declaration type and
// "Justificante" the number of the earlier one. The file name is passed by reference, so what the
// run stores in it reaches the request.
bool GeneraFichero347(PeticionListado &p)
{
    return GeneraFichero347(p.desdeEmpresa, p.hastaEmpresa, p.opciones.value(QStringLiteral("Complementaria")).toString(),
                            p.opciones.value(QStringLiteral("Justificante")).toString(), p.modo, p.fechaPresentacion, p.fichero);
}

// The steps below capture local variables and parameters by reference, so they are valid only
// until this function returns; EjecutaFichero must run them before that and not keep them.
bool GeneraFichero347(long desde, long hasta, const QString &tipo, const QString &anterior, const QString &modo,
                      const QDate &fechaPresentacion, QString &fichero)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Any mode but "L" counts as telematic. The flag decides where skipped companies are reported,
    // whether the cover file is written and whether the model's state is updated.
    const bool telematica = modo != QLatin1String("L");
    ComunMod::PasosFichero<long> p;
    p.modelo = QStringLiteral("347");
    p.relacion = telematica;
    // The companies of the range, or those marked for this computer; only those the user may use.
    p.unidades = [&](long d, long h, const QList<long> &marcadas) {
        // A range of 0 to 0 stands for the marked companies, which are returned as received
        // without a query.
        if (d == 0 && h == 0)
            return marcadas;
        QList<long> empresas;
        Recordset rs;
        // DISTINCT is needed because mod347 has a row per party: a company with 40 parties must
        // still be written once.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT DISTINCT emp FROM mod347 WHERE emp BETWEEN ? AND ? AND apli = ? AND ano = ?")
                           + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"),
                       {qint64(d), qint64(h), v.Apli, Edition::actual().ano()}, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext())
            empresas << long(rs.campo(QStringLiteral("emp")).entero());
        ModSQL::CierraRs(rs);
        return empresas;
    };
    // The order of the steps matters: the checks that can rule the company out come first, then
    // the naming of the file, the removal of the old one, the building of the records in memory
    // and, last, the writing.
    p.escribe = [&](long &emp, long) {
        const ModSQL::Parametros clave{qint64(emp), Edition::actual().ano(), v.Apli};
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT b347_cod FROM mod347 WHERE emp = ? AND ano = ? AND apli = ? ORDER BY b347_cla, b347_nif"),
                       clave, v.ConnModelos);
        // Two flags tell apart the two cases without a file: no row at all leaves both false,
        // while a company with only its marker row has hay true and reales false.
        bool hay = false, reales = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            hay = true;
            if (rs.campo(0).entero() != Cls347::kCodigoFicticio)
                reales = true;
        }
        ModSQL::CierraRs(rs);
        // A company without a 347, or with only its marker (nothing to declare), gets
        // no file; the run goes on with the others and the result list names it.
        const auto sinFichero = [&](const QString &porque) {
            const QString linea = QStringLiteral("Empresa: %1  ").arg(emp) + porque + QStringLiteral(". No se ha generado el fichero");
            if (telematica)
                ComunI::AnadeRelacion(linea);
            else
                mensaje(linea);
            return ComunMod::Salida::Omitido(telematica);
        };
        if (!hay)
            return sinFichero(QStringLiteral("No tiene generado el modelo 347"));
        // Only the marker: nothing to declare. A marker beside real rows is left out.
        if (!reales)
            return sinFichero(QStringLiteral("Sin datos"));
        // Without its declarant the company is left out before any file is named or removed.
        Recordset decl;
        // The declarant is read from ConnOrigen, not from the models connection that holds the 347
        // rows.
        const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(), true, false, false, emp);
        ModSQL::AbreRs(decl, sd.sql, sd.parametros, v.ConnOrigen);
        // For the exits after the declarant is opened: it tells the user, closes the recordset and
        // skips the company. A return that does not go through it has to close decl itself.
        const auto omite = [&](const QString &porque) {
            mensaje(QStringLiteral("La empresa: ") + QString::number(emp) + porque);
            ModSQL::CierraRs(decl);
            return ComunMod::Salida::Omitido();
        };
        if (decl.Eof())
            return omite(QStringLiteral(" No tiene datos de declarante, no se ha generado el fichero"));
        QString nifN, nombreN;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(QStringLiteral("347"), 0, modo, emp, emp, nifN, nombreN, ndir,
                                                                 QStringLiteral("T"));
        // No path means that there is nowhere to write, so the step ends with Cancela instead of
        // skipping just this company.
        if (ruta.isEmpty()) {
            mensaje(QStringLiteral("No se ha generado el fichero"));
            ModSQL::CierraRs(decl);
            return ComunMod::Salida::Cancela();
        }
        QString errores, caratula;
        ComunMod::FicherosErrores(modo, errores, caratula, ruta);
        // The earlier file goes before the records are built, so that if an error below leaves the
        // company out, no old file stays under this name to be taken for the new one.
        QFile::remove(ruta);
        const QString carat = Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\CARAT.TXT"));
        // The cover is cleared at this point for the same reason; its new line is added only once
        // the records are on disk.
        if (!telematica)
            QFile::remove(carat);

        // All the records are built before the file is opened, so a value that does not fit cannot
        // leave a half-written file.
        QStringList registros;
        try {
            registros = EscribeRegistros347(emp, decl, tipo, anterior);
        } catch (const ErrorImporteNegativo &e) {
            // This message can name the party because EscribeRegistros347 added it to the error;
            // the two cases below can only say what kind of data failed.
            return omite(QStringLiteral(" Modelo 347. ") + e.mensaje() + QStringLiteral(", no se ha generado el fichero"));
        } catch (const ErrorArgumento &) {
            return omite(QStringLiteral(" Tiene un dato que no cabe en su campo, no se ha generado el fichero"));
        } catch (const ErrorTipo &) {
            return omite(QStringLiteral(" Tiene un dato numérico no válido, no se ha generado el fichero"));
        }
        // A file the disk refuses (none is left under its name) is said with its company; the
        // run goes on with the others.
        if (!EscribeRegistros(ruta, registros)) {
            // Closed here because sinFichero() leaves the recordset open.
            ModSQL::CierraRs(decl);
            return sinFichero(QStringLiteral("No se puede escribir el fichero ") + ruta);
        }
        if (!telematica)
            ComunI::AnadeLinea(carat, LineaCaratula(decl, fechaPresentacion));
        ModSQL::CierraRs(decl);
        return ComunMod::Salida::Escrito(ruta);
    };
    // Runs for a company once its file exists. The state of the model changes only in the
    // telematic modes, but the entry in the history is added in all of them.
    p.marca = [&](long emp, const QString &) {
        // The company written, not every company of its NIF.
        if (telematica)
            ComunI::ActualizaEstadoModelo(emp, 0, QStringLiteral("347"), QStringLiteral("T"));
        ClsHistMod h;
        h.Modelo = QStringLiteral("347");
        h.Emp = emp;
        h.Per = 0;
        h.Accion = QStringLiteral("TEL");
        h.Anadir();
    };
    // The flag is true when both ends of the range are equal, as in 12 to 12 or in 0 to 0.
    p.envio = [&](const long *, long) { return ComunMod::EnvioDirecto::De(desde == hasta); };
    const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(p, desde, hasta, fichero);
    return r.hecha();
}

}
