/*
 * Fills two work tables with one computer's listing of declared 347 amounts, prints them, and
 * offers a pick list of declared parties. GeneraRelacion reads the declarations sorted by party,
 * company and key, using one ClsRel347 as row buffer: it sets the members, a line number and a
 * type, and GrabaReg inserts the line and clears the amounts. The types are A for marks, B for
 * operations, C for property transfers, D for cash and cash-criterion amounts, and E for a
 * separator. Imprimir joins lines and lease rows by the line number.
 */
#include "models/m347/clsrel347.h"

#include "codelists/elegir.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <QRegularExpression>

// Columns, markers and values match by position, so a new column must take the same place in all
// three. Only the amounts and their label are cleared afterwards; party, company, key and marks
// stay for the next line of the same declaration.
void ClsRel347::GrabaReg()
{
    ModSQL::EjecutaSql(
        QStringLiteral("INSERT INTO lrelnif347 (usu, emp, apli, cifemp, nomemp, razemp, perconemp, telemp, movilemp, emailemp, "
                       "nifdec, nomdec, teldec, movildec, emaildec, clave, descla, os, al, oc, isp, od, desimp, imp1t, imp2t, "
                       "imp3t, imp4t, total, impmet, ejeim, tipo, orden) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Equipo, qint64(Emp), Aplicacion, CifEmp, NomEmp, RazEmp, PerConEmp, TelEmp, MovilEmp, EmailEmp, NIFDec, NomDec, TelDec,
         MovilDec, EmailDec, Clave, DesCla, OS, AL, OC, ISP, OD, DesImp, Imp1t, Imp2t, Imp3t, Imp4t, Total, ImpMet, EjeIM, Tipo,
         Orden},
        Conn);
    LimpiarDatosFis();
}

void ClsRel347::GrabaRegArr()
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO lrelnif347arr (usu, emp, clave, orden, refcat, dir, total, lin) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {Equipo, qint64(Emp), Clave, Orden, RefCat, Dir, TotARR, Lin}, Conn);
    LimpiarDatosArr();
}

// Leaves Aplicacion, Clave, DesCla, Tipo, Orden, Equipo and Conn untouched; GeneraRelacion manages
// those itself.
void ClsRel347::LimpiarDatos()
{
    LimpiarDatosDec();
    LimpiarDatosEmp();
    LimpiarDatosFis();
    LimpiarDatosArr();
    LimpiarDatosOpe();
}

void ClsRel347::LimpiarDatosDec()
{
    NIFDec.clear();
    NomDec.clear();
    TelDec.clear();
    MovilDec.clear();
    EmailDec.clear();
}

void ClsRel347::LimpiarDatosEmp()
{
    Emp = 0;
    CifEmp.clear();
    NomEmp.clear();
    RazEmp.clear();
    PerConEmp.clear();
    TelEmp.clear();
    MovilEmp.clear();
    EmailEmp.clear();
}

void ClsRel347::LimpiarDatosOpe()
{
    OS.clear();
    AL.clear();
    OC.clear();
    ISP.clear();
    OD.clear();
}

void ClsRel347::LimpiarDatosFis()
{
    DesImp.clear();
    Imp1t = Imp2t = Imp3t = Imp4t = 0;
    Total = 0;
    ImpMet = 0;
    EjeIM = 0;
}

void ClsRel347::LimpiarDatosArr()
{
    RefCat.clear();
    Dir.clear();
    TotARR = 0;
    Lin = 0;
}

namespace Rel347 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double numero(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }

// Surname 1, blank, surname 2, blank, first name of an address-book entry.
QString nombre(const QString &alias)
{
    // COALESCE keeps one missing part from turning the whole name into null. Its blank remains, so
    // a missing second surname leaves two blanks before the first name.
    return QStringLiteral("COALESCE(%1.dir_ape1, '') || ' ' || COALESCE(%1.dir_ape2, '') || ' ' || COALESCE(%1.dir_nom, '')").arg(alias);
}

// Street type, street, " nº " and the number when there is one, floor, door, ", " and town.
QString direccionArrendamiento(const Recordset &rs)
{
    // Blanks are not trimmed: street "CL MAYOR", number 5, floor 2, door B and town "TOLEDO" give
    // "CL MAYOR nº 5 2 B, TOLEDO", while an empty floor and door leave two blanks before the
    // comma.
    QString d = texto(rs, "b347arr_siga") + QLatin1Char(' ') + texto(rs, "b347arr_doma");
    const QString num = texto(rs, "b347arr_numa");
    if (!num.isEmpty())
        d += QStringLiteral(" nº ") + num;
    d += QLatin1Char(' ') + texto(rs, "b347arr_pisa") + QLatin1Char(' ') + texto(rs, "b347arr_puea") + QStringLiteral(", ")
         + texto(rs, "b347arr_pob");
    return d;
}

// Must follow the GrabaReg of the type B line: Emp, Clave and Orden are still in r and go into
// each lease row, and Orden ties the row to that line in Imprimir. A null code counts as 0 on both
// sides of the search.
void arrendamientos(ClsRel347 &r, const Recordset &decl, int ano)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b347arr_impa, b347arr_refa, b347arr_siga, b347arr_doma, b347arr_numa, b347arr_pisa, "
                                  "b347arr_puea, b347arr_pob FROM mod347arr WHERE emp = ? AND ano = ? AND apli = ? AND "
                                  "COALESCE(code, 0) = ? AND b347_cod = ? AND b347_cla = 'B' ORDER BY b347arr_cod"),
                   {qint64(r.Emp), ano, texto(decl, "apli"), qint64(numero(decl, "code")), qint64(numero(decl, "b347_cod"))},
                   r.Conn);
    qint32 lin = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        r.RefCat = texto(rs, "b347arr_refa");
        r.Dir = direccionArrendamiento(rs);
        r.TotARR = numero(rs, "b347arr_impa");
        r.Lin = ++lin;
        r.GrabaRegArr();
    }
}

bool esNumero(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    return re.match(t).hasMatch();
}

QString patron(const QString &t)
{
    QString s = t.toUpper();
    // The backslash is doubled first; done later, this would also double the ones added for % and
    // _. The text a_b% ends up as %A\_B\%%, upper-cased to match the UPPER() columns.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

}

// With longitud 12, "aaaa;bbbb;cccc" is first cut to "aaaa;bbbb;cc" and then, at its last ";", to
// "aaaa;bbbb". If the kept part has no ";", the plain cut stands.
QString RecortaCorreo(const QString &texto, int longitud)
{
    if (texto.size() <= longitud)
        return texto;
    QString t = texto.left(longitud);
    const qsizetype p = t.lastIndexOf(QLatin1Char(';'));
    if (p >= 0)
        t = t.left(p);
    return t;
}

QString DescripcionClave(const QString &clave)
{
    static const char *const kDescripciones[7] = {
        "A.-Compras Mayores de 3.005,06 Euros", "B.-Ventas Mayores de 3.005,06 Euros", "C.-Cobros Por Mediación de Terceros",
        "D.-Compras fuera de Actividad",        "E.-Subvenciones y Ayudas Públicas",   "F.-Ventas agencia de Viajes",
        "G.-Compras agencia Viajes"};
    // The length test comes first so that at(0) is not reached on an empty key. The bounds must
    // stay in step with the array, indexed by the distance from 'A': "C" reads element 2.
    if (clave.size() != 1 || clave.at(0) < QLatin1Char('A') || clave.at(0) > QLatin1Char('G'))
        return QString();
    return QString::fromUtf8(kDescripciones[clave.at(0).unicode() - 'A']);
}

// Each declaration gives up to four lines, a type being skipped when it has nothing to show. The
// line number runs on through the whole run, so it is unique among this computer's rows and fixes
// the printing order.
bool GeneraRelacion(const Rangos &rangos)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM lrelnif347 WHERE usu = ?"), {v.Equipo}, v.ConnModelos);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM lrelnif347arr WHERE usu = ?"), {v.Equipo}, v.ConnModelos);

    // The inner joins decide what is listed: a declaration drops out when its company has no
    // dircon entry for cif and ndir or no empconta row, or when the party has no entry with
    // dir_prin 'S'. The permission filter extends the WHERE, so it must stay ahead of ORDER BY.
    // The loop's tests for a new party, company or repeated key rely on that order.
    const QString sql =
        QStringLiteral("SELECT m.code, m.b347_cod, m.apli, m.b347_nif, ") + nombre(QStringLiteral("p"))
        + QStringLiteral(" AS nomdec, p.dir_tel AS teldec, p.dir_movil AS movildec, p.dir_email AS emaildec, m.emp, m.cif, ")
        + nombre(QStringLiteral("e"))
        + QStringLiteral(" AS nomemp, x.emp_nomcon, e.dir_tel AS telemp, e.dir_movil AS movilemp, e.dir_email AS emailemp, "
                         "e.dir_raz AS razemp, m.b347_cla, m.b347_os, m.b347_aln, m.b347_caja, m.b347_pasivo, m.b347_deposito, "
                         "m.b347_imp1t, m.b347_imp2t, m.b347_imp3t, m.b347_imp4t, m.b347_imp, m.b347_impinm1t, m.b347_impinm2t, "
                         "m.b347_impinm3t, m.b347_impinm4t, m.b347_impinm, m.b347_metejer, m.b347_impmet, m.b347_impcritc "
                         "FROM mod347 m "
                         "INNER JOIN zavoruzadi.dircon e ON m.cif = e.dir_nif AND m.ndir = e.dir_ndir "
                         "INNER JOIN zavoruzadi.empconta x ON m.emp = x.emp_cod AND m.apli = x.apli "
                         "INNER JOIN zavoruzadi.dircon p ON m.b347_nif = p.dir_nif AND p.dir_prin = 'S' "
                         "WHERE m.ano = ? AND m.b347_nif BETWEEN ? AND ? AND m.emp BETWEEN ? AND ?")
        + ComunI::FiltroPermisos(QStringLiteral("m.emp"), true, true)
        + QStringLiteral(" ORDER BY m.b347_nif, m.emp, m.apli, m.b347_cla, m.b347_cod");
    Recordset rs;
    ModSQL::AbreRs(rs, sql,
                   {ano, rangos.nifInicial, rangos.nifFinal, qint64(rangos.empresaInicial), qint64(rangos.empresaFinal)},
                   v.ConnModelos);

    ClsRel347 r;
    r.Equipo = v.Equipo;
    r.Conn = v.ConnModelos;
    QString nifAnterior, apliAnterior, claveAnterior;
    long empAnterior = 0;
    bool primero = true;
    qint32 contador = 0;
    bool escrito = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "b347_nif");
        // primero makes the first row count as a new party even if its NIF is empty, which would
        // equal the initial nifAnterior.
        if (primero || nif != nifAnterior) {
            r.LimpiarDatos();
            r.NIFDec = nif;
            r.NomDec = texto(rs, "nomdec");
            r.TelDec = texto(rs, "teldec");
            r.MovilDec = texto(rs, "movildec");
            r.EmailDec = RecortaCorreo(texto(rs, "emaildec"), 50);
            nifAnterior = nif;
            // Forgetting the company makes the block below run again for the new party, even when
            // its first row belongs to the same company as the row before.
            empAnterior = 0;
            apliAnterior.clear();
            primero = false;
        }
        const long emp = long(numero(rs, "emp"));
        const QString apli = texto(rs, "apli");
        if (emp != empAnterior || apli != apliAnterior) {
            r.LimpiarDatosEmp();
            r.Emp = emp;
            r.Aplicacion = apli;
            r.CifEmp = texto(rs, "cif");
            r.NomEmp = texto(rs, "nomemp");
            r.PerConEmp = texto(rs, "emp_nomcon");
            r.TelEmp = texto(rs, "telemp");
            r.MovilEmp = texto(rs, "movilemp");
            r.EmailEmp = RecortaCorreo(texto(rs, "emailemp"), 50);
            r.RazEmp = texto(rs, "razemp");
            empAnterior = emp;
            apliAnterior = apli;
            // An empty Tipo means no declaration yet for this party and company. claveAnterior may
            // still hold the key of the company before, and this keeps it from causing a
            // separator.
            r.Tipo.clear();
        }
        r.LimpiarDatosOpe();
        r.Clave = texto(rs, "b347_cla");
        // A second declaration of the same key for the party and company: a separator first.
        if (!r.Tipo.isEmpty() && r.Clave == claveAnterior) {
            // Keys B, B and C in one company get a single separator, before the second B. It is
            // stored without amounts or marks and does not set escrito, as it declares nothing.
            r.LimpiarDatosFis();
            r.LimpiarDatosArr();
            r.Tipo = QStringLiteral("E");
            r.Orden = ++contador;
            r.GrabaReg();
        }
        claveAnterior = r.Clave;
        const QString des = DescripcionClave(r.Clave);
        if (!des.isEmpty())
            r.DesCla = des;

        r.OS = texto(rs, "b347_os");
        r.AL = texto(rs, "b347_aln");
        r.OC = texto(rs, "b347_caja");
        r.ISP = texto(rs, "b347_pasivo");
        r.OD = texto(rs, "b347_deposito");
        r.Tipo = QStringLiteral("A");
        const QString s = QStringLiteral("S");
        if (r.OS == s || r.AL == s || r.OC == s || r.ISP == s || r.OD == s) {
            r.Orden = ++contador;
            r.GrabaReg();
            escrito = true;
        }

        r.DesImp = QStringLiteral("Importes Operaciones ");
        r.Imp1t = numero(rs, "b347_imp1t");
        r.Imp2t = numero(rs, "b347_imp2t");
        r.Imp3t = numero(rs, "b347_imp3t");
        r.Imp4t = numero(rs, "b347_imp4t");
        r.Total = numero(rs, "b347_imp");
        r.Tipo = QStringLiteral("B");
        // The total is tested besides the quarters because a community of owners can be stored
        // with an annual amount and zero quarters, and the quarters besides the total because 100
        // and -100 add up to 0.
        if (r.Imp1t != 0 || r.Imp2t != 0 || r.Imp3t != 0 || r.Imp4t != 0 || r.Total != 0) {
            r.Orden = ++contador;
            r.GrabaReg();
            if (r.AL == s && r.Clave == QLatin1String("B"))
                arrendamientos(r, rs, ano);
            escrito = true;
        }

        r.DesImp = QStringLiteral("Transmisión de inmuebles");
        r.Imp1t = numero(rs, "b347_impinm1t");
        r.Imp2t = numero(rs, "b347_impinm2t");
        r.Imp3t = numero(rs, "b347_impinm3t");
        r.Imp4t = numero(rs, "b347_impinm4t");
        r.Total = numero(rs, "b347_impinm");
        r.Tipo = QStringLiteral("C");
        if (r.Imp1t != 0 || r.Imp2t != 0 || r.Imp3t != 0 || r.Imp4t != 0 || r.Total != 0) {
            r.Orden = ++contador;
            r.GrabaReg();
            escrito = true;
        }

        // The quarters are not assigned for this type and are zero already: either the C line was
        // written and GrabaReg cleared them, or they were all zero.
        r.DesImp = QStringLiteral("Importes");
        r.ImpMet = numero(rs, "b347_impmet");
        r.Total = numero(rs, "b347_impcritc");
        r.EjeIM = qint32(numero(rs, "b347_metejer"));
        r.Tipo = QStringLiteral("D");
        // The year alone does not call for a line, since GrabarMod fills it in on records without
        // a cash amount too.
        if (r.Total != 0 || r.ImpMet != 0) {
            r.Orden = ++contador;
            r.GrabaReg();
            escrito = true;
        }
    }
    ModSQL::CierraRs(rs);
    return escrito;
}

// Returns false both when there is nothing to list, after a message, and when a statement throws
// ErrorSql.
bool Imprimir(const Rangos &rangos, bool vistaPrevia)
{
    const ValoresPrograma &v = Mmain::Valores();
    try {
        if (!GeneraRelacion(rangos)) {
            ComunI::Mensaje(QStringLiteral("No hay importes declarados en el rango seleccionado."), ComunI::vbInformation);
            return false;
        }
        ListasInforme &l = Mmain::Informes();
        l.vaciaParamFormulas();
        l.vaciaParamInforme();
        // This computer's lines, each followed by its leased properties.
        const QString linea = QStringLiteral(
            "SELECT orden, 0 AS lin, nifdec, nomdec, teldec, movildec, emaildec, emp, apli, cifemp, nomemp, razemp, perconemp, "
            "telemp, emailemp, tipo, descla, "
            "CASE WHEN tipo = 'A' THEN TRIM(CASE WHEN os = 'S' THEN 'Seguros ' ELSE '' END || "
            "CASE WHEN al = 'S' THEN 'Arrendamiento ' ELSE '' END || CASE WHEN oc = 'S' THEN 'Criterio caja ' ELSE '' END || "
            "CASE WHEN isp = 'S' THEN 'Inversión sujeto pasivo ' ELSE '' END || "
            "CASE WHEN od = 'S' THEN 'Depósito aduanero' ELSE '' END) ELSE desimp END AS concepto, "
            "CASE WHEN tipo IN ('B', 'C') THEN imp1t END AS imp1t, CASE WHEN tipo IN ('B', 'C') THEN imp2t END AS imp2t, "
            "CASE WHEN tipo IN ('B', 'C') THEN imp3t END AS imp3t, CASE WHEN tipo IN ('B', 'C') THEN imp4t END AS imp4t, "
            "CASE WHEN tipo IN ('B', 'C', 'D') THEN total END AS total, CASE WHEN tipo = 'D' THEN impmet END AS impmet, "
            "CASE WHEN tipo = 'D' AND ejeim <> 0 THEN ejeim END AS ejeim FROM lrelnif347 WHERE usu = ?");
        // UNION ALL pairs columns by position, so this list must keep the order of the one above,
        // with NULL for the amounts a lease lacks. The join needs usu as well as orden because
        // each computer's run counts from 1. Type 'L' exists only in this query, not in the work
        // tables.
        const QString arr = QStringLiteral(
            "SELECT a.orden, a.lin, l.nifdec, l.nomdec, l.teldec, l.movildec, l.emaildec, l.emp, l.apli, l.cifemp, l.nomemp, "
            "l.razemp, l.perconemp, l.telemp, l.emailemp, 'L' AS tipo, l.descla, "
            "'   Inmueble ' || CAST(a.lin AS VARCHAR(10)) || ': ' || COALESCE(a.refcat, '') || '  ' || COALESCE(a.dir, '') AS concepto, "
            "NULL AS imp1t, NULL AS imp2t, NULL AS imp3t, NULL AS imp4t, a.total, NULL AS impmet, NULL AS ejeim "
            "FROM lrelnif347arr a INNER JOIN lrelnif347 l ON l.usu = a.usu AND l.orden = a.orden WHERE a.usu = ?");
        Recordset rs;
        // Ordering by orden and then lin puts each line, with lin 0, ahead of its leases: 7/0,
        // 7/1, 7/2, 8/0. Each half of the union takes the computer's name once.
        ModSQL::AbreRs(rs, linea + QStringLiteral(" UNION ALL ") + arr + QStringLiteral(" ORDER BY 1, 2"), {v.Equipo, v.Equipo},
                       v.ConnModelos);
        return MICristal::ImprimeInforme(rs, QStringLiteral("LRelNif347.rpt"), vistaPrevia);
    } catch (const ErrorSql &) {
        return false;
    }
}

QString ElegirNif(QObject *caja)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString t = Elegir::TextoControl(caja).trimmed();
    PeticionElegir p;
    // DISTINCT offers a party once however many keys or companies declare it, but once per
    // spelling when its stored names differ.
    p.sSql = QStringLiteral(
        "SELECT d.dir_nif AS Dir_nif, m.nombre AS Nombre, "
        "COALESCE(d.dir_sig, '') || ' ' || COALESCE(d.dir_dom, '') || ' ' || COALESCE(d.dir_num, '') || ' ' || "
        "COALESCE(d.dir_pis, '') || ' ' || COALESCE(d.dir_pue, '') AS Direccion, d.dir_pob AS Poblacion "
        "FROM zavoruzadi.dircon d INNER JOIN (SELECT DISTINCT b347_nif AS nif, "
        "LTRIM(COALESCE(b347_ape1, '') || ' ' || COALESCE(b347_ape2, '') || ' ' || COALESCE(b347_nom, '')) AS nombre "
        "FROM modelos.mod347 WHERE apli = ? AND ano = ? AND COALESCE(b347_nif, '') <> '') m "
        "ON d.dir_nif = m.nif AND d.dir_prin = 'S' ");
    p.sParametros << v.Apli << Edition::actual().ano();
    p.Orden = 0;
    // A box holding "0" counts as empty and leaves the list unfiltered. A number is sought only in
    // the NIF, other text in the name as well.
    if (!t.isEmpty() && t != QLatin1String("0")) {
        if (esNumero(t)) {
            p.sSql += QStringLiteral("WHERE UPPER(d.dir_nif) LIKE ? ESCAPE '\\' ");
            p.sParametros << patron(t);
        } else {
            p.sSql += QStringLiteral("WHERE (UPPER(m.nombre) LIKE ? ESCAPE '\\' OR UPPER(d.dir_nif) LIKE ? ESCAPE '\\') ");
            // One pattern per marker, added after apli and ano because the markers of those two
            // come earlier in the text.
            p.sParametros << patron(t) << patron(t);
            p.Orden = 1;
        }
    }
    p.sSql += QStringLiteral("ORDER BY d.dir_nif");
    p.CString = v.ConnOrigen;
    p.cControl = caja;
    p.Crear = false;
    p.Cabecera = QStringLiteral("Selección de Perceptores");
    p.mAlinea = QStringLiteral("I,I");
    Elegir::Muestra(p);
    const QString elegido = Elegir::TextoControl(caja);
    return elegido.isEmpty() ? QString() : elegido;
}

}
