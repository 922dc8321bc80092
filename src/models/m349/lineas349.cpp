/*
 * Reads, checks and writes the stored lines of table mod349 for an editor that passes in its boxes
 * and its state. Each statement takes its WHERE from the same helper, which ties it to a company,
 * the programme's application and year, a period and, when given, a kind. CompruebaLinea judges a
 * panel and reports through its result, a message and the name of a box; GrabaLinea stores what it
 * is given without checking, so the whole check has to come first. Lines with country XX stand for
 * a period without operations: the grid, key and duplicate queries skip them, and adding a line
 * removes them.
 */
#include "models/m349/lineas349.h"

#include "codelists/leexmlaeat.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/operador_ue.h"
#include "models/m349/cls349.h"

namespace Lineas349 {

namespace {

const QString kSalto = QStringLiteral("\r\n");

int ano() { return Edition::actual().ano(); }

// The lines of the company's period: "emp = ? AND apli = ? AND ano = ? AND per = ?",
// and of its kind when given.
QString periodo(ModSQL::Parametros &p, long emp, int per, const QString &mensu)
{
    // The text and the values grow together, so a caller adding more placeholders must append
    // their values after this call, in the same order. An empty mensu leaves the kind out of the
    // condition, and a DELETE or UPDATE built on it then reaches the lines of all kinds in the
    // period.
    QString s = QStringLiteral("emp = ? AND apli = ? AND ano = ? AND per = ?");
    p << qint64(emp) << Mmain::Valores().Apli << ano() << per;
    if (!mensu.isEmpty()) {
        s += QStringLiteral(" AND mensu = ?");
        p << mensu;
    }
    return s;
}

QString vista(bool rectificacion)
{
    // A null recti counts as ordinary, which a bare comparison with 'S' would lose, since in SQL
    // null <> 'S' is not true. The two conditions split the lines with none left over, and they
    // add no placeholder.
    return rectificacion ? QStringLiteral(" AND COALESCE(recti, '') = 'S'") : QStringLiteral(" AND COALESCE(recti, '') <> 'S'");
}

// Returns false in all cases, so a check can show its message, set the focus and refuse in a
// single return statement.
bool avisa(const QString &texto, QString &foco, const QString &caja)
{
    ComunI::Mensaje(texto, ComunI::vbInformation);
    foco = caja;
    return false;
}

// The keys with year limits of their own in a rectification: CompruebaLinea takes them from 2020,
// and not for period 01 of that year.
bool esClaveExistencias(const QString &clave)
{
    return clave == QLatin1String("D") || clave == QLatin1String("R") || clave == QLatin1String("C");
}

// The year typed as a number; 0 when the box holds no year.
int anoDe(const QString &texto)
{
    // The whole text must be a number once trimmed: " 2021 " gives 2021, while "2021a" and an
    // empty box give 0.
    bool ok = false;
    const int a = texto.trimmed().toInt(&ok);
    return ok ? a : 0;
}

// Checks 1.1 to 1.3 on one country box: the pick list when empty, Spain refused,
// a country of the year's list (the box emptied when it is not).
bool compruebaPais(QString &pais, const QString &caja, int anyo, QString &foco, const std::function<QString()> &eligePais)
{
    // pais is the panel's own field, so a country picked here stays in the box and still goes
    // through the checks below. Closing the list without a choice refuses with no message, leaving
    // the focus on the box.
    if (pais.isEmpty()) {
        pais = eligePais ? eligePais() : QString();
        foco = caja;
        if (pais.isEmpty())
            return false;
    }
    // Comes before the list check so that Spain gets its own message, and the box keeps its text.
    if (pais == QLatin1String("ES"))
        return avisa(QStringLiteral("El país no puede ser ES -> España"), foco, caja);
    if (!PaisIntracomunitario(pais, anyo)) {
        // The code and the message are both built before the box is cleared below; afterwards the
        // text could no longer name the refused country. GB gets here for years after 2020 and XI
        // for years up to 2020, hence the added explanations.
        const QString codigo = pais.toUpper();
        QString texto = QStringLiteral("El Pais intracomunitario: ") + pais + QStringLiteral(" No existe");
        if (codigo == QLatin1String("GB"))
            texto += kSalto + kSalto + QStringLiteral("Desde el 1 de enero de 2021 el Reino Unido no es estado miembro; "
                                                      "las entregas y adquisiciones de bienes con Irlanda del Norte "
                                                      "se declaran con el código XI.");
        else if (codigo == QLatin1String("XI"))
            texto += kSalto + kSalto + QStringLiteral("El código XI (Irlanda del Norte) se declara en las operaciones "
                                                      "desde el 1 de enero de 2021.");
        pais.clear();
        return avisa(texto, foco, caja);
    }
    return true;
}

}

const QList<QPair<QString, QString>> &Claves()
{
    // Built once on the first call, so the reference handed out stays valid. The order matters:
    // IndiceClave returns positions in this list.
    static const QList<QPair<QString, QString>> c{
        {QStringLiteral("A"), QStringLiteral("A.-Adquisiciones")},
        {QStringLiteral("E"), QStringLiteral("E.-Entregas")},
        {QStringLiteral("M"), QStringLiteral("M.-Ent. Intrac. Posterior a importación exenta.")},
        {QStringLiteral("H"), QStringLiteral("H.-Ent. Intrac. Posterior a importación exenta Efectuada Repres. Legal")},
        {QStringLiteral("T"), QStringLiteral("T.-Operaciones triangulares")},
        {QStringLiteral("S"), QStringLiteral("S.-Prestaciones de servicios por el declarante")},
        {QStringLiteral("I"), QStringLiteral("I.-Adquisiciones de servicios en territorio UE")},
        {QStringLiteral("R"), QStringLiteral("R.-Transferencias bienes marco vtas consigna")},
        {QStringLiteral("D"), QStringLiteral("D.-Devolución desde otro estado miembro que fue enviado desde TAI")},
        {QStringLiteral("C"), QStringLiteral("C.-Sustituciones destinatario bienes otro estado miembro vtas consigan")},
    };
    return c;
}

int IndiceClave(const QString &clave)
{
    // The match is exact, so a lower-case letter or an empty key gives -1.
    const auto &c = Claves();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).first == clave)
            return i;
    return -1;
}

EstadoPeriodo DatosPeriodo(long emp, int per, const QString &mensu)
{
    const QString conn = Mmain::Valores().ConnModelos;
    EstadoPeriodo r;
    // The first pass looks for the wanted kind, the second for any kind. The XX line is not
    // filtered out, so a period declared without operations also counts as existing.
    for (const QString &clase : {mensu, QString()}) {
        ModSQL::Parametros p;
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT list, mensu, camper FROM mod349 WHERE ") + periodo(p, emp, per, clase)
                           + QStringLiteral(" ORDER BY mensu, b349_lin LIMIT 1"),
                       p, conn);
        if (!rs.Eof()) {
            r.existe = true;
            r.list = QvaRCom::NuloACadena(rs.campo(QStringLiteral("list")));
            r.mensu = QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu")));
            r.camper = QvaRCom::NuloACadena(rs.campo(QStringLiteral("camper")));
            return r;
        }
        // With no kind wanted, the first pass already searched all kinds, and a second would
        // repeat the same query.
        if (clase.isEmpty())
            break;
    }
    // No line of any kind: existe stays false and the texts empty.
    return r;
}

Sentencia ConsultaLineas(long emp, int per, const QString &mensu, const QString &clave, bool rectificacion)
{
    ModSQL::Parametros p;
    Sentencia s;
    // The statement is returned with its values, not run. Numbers that agree in their first 12
    // characters are ordered by line number. COALESCE keeps lines with a null country, which a
    // plain <> 'XX' would drop.
    s.sql = QStringLiteral("SELECT emp, per, b349_pais, b349_nif, b349_nombr, b349_n1, b349_base, b349_ejer, b349_prec, "
                           "b349_tipo, b349_lin, mensu, recti, b349_paiss, b349_nifs, b349_nombrs FROM mod349 WHERE ")
          + periodo(p, emp, per, mensu)
          + QStringLiteral(" AND b349_tipo = ? AND COALESCE(b349_pais, '') <> 'XX'") + vista(rectificacion)
          + QStringLiteral(" ORDER BY SUBSTR(b349_nif, 1, 12), b349_lin");
    p << clave;
    s.parametros = p;
    return s;
}

QSet<QString> ClavesConLineas(long emp, int per, const QString &mensu, bool rectificacion)
{
    ModSQL::Parametros p;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b349_tipo FROM mod349 WHERE ") + periodo(p, emp, per, mensu)
                       + QStringLiteral(" AND COALESCE(b349_pais, '') <> 'XX'") + vista(rectificacion)
                       + QStringLiteral(" GROUP BY b349_tipo"),
                   p, Mmain::Valores().ConnModelos);
    QSet<QString> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = QvaRCom::NuloACadena(rs.campo(QStringLiteral("b349_tipo")));
        // Stored letters outside the key list are left out, so each key returned has a valid index
        // in Claves.
        if (IndiceClave(c) >= 0)
            r.insert(c);
    }
    ModSQL::CierraRs(rs);
    return r;
}

bool PaisIntracomunitario(const QString &codigo, int anyo)
{
    const QString c = codigo.trimmed().toUpper();
    // Tries one year on each side of the 2020/2021 change, so GB passes through the first call and
    // XI can pass through the second. qMax keeps the second year after 2020 even when the
    // programme's year is 2019. Neither year is 0, so the recursion goes one level deep.
    if (anyo == 0)
        return PaisIntracomunitario(c, 2020) || PaisIntracomunitario(c, qMax(ano(), 2021));
    if (anyo <= 2020) {
        // The list lookup at the end receives no year, so the codes whose status depends on it
        // must be settled before it.
        if (c == QLatin1String("GB"))
            return true;
        if (c == QLatin1String("XI"))
            return false;
    } else if (c == QLatin1String("GB")) {
        return false;
    }
    QString nombre;
    return LeeXmlAeat::DamePaisIntra(c, nombre, false);
}

// True means the operator is free. The comparison is made here and not in SQL because both sides
// have to pass through OperadorUe::Identidad; stored text that differs in form could otherwise
// hide a duplicate.
bool NoExisteLinea(const Edicion349 &e, const Panel349 &panel)
{
    // The operator is its country and its number without prefix, however typed.
    ModSQL::Parametros p;
    QString sql = QStringLiteral("SELECT b349_pais, b349_nif FROM mod349 WHERE ") + periodo(p, e.emp, e.per, e.mensu)
                + QStringLiteral(" AND b349_tipo = ? AND COALESCE(b349_pais, '') <> 'XX'") + vista(e.rectificacion);
    p << e.clave;
    if (e.rectificacion) {
        // An operator may have several rectifications under one key, such as 2021 1T and 2021 2T,
        // as long as year and period differ. When modifying, the line being edited is excluded, or
        // it would be found as its own duplicate.
        sql += QStringLiteral(" AND b349_ejer = ? AND b349_prec = ?");
        p << panel.ejercicio << panel.periodo;
        if (!e.anadir) {
            sql += QStringLiteral(" AND b349_lin <> ?");
            p << e.lineaActual;
        }
    }
    const QString operador = OperadorUe::Identidad(panel.pais, panel.nif);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    bool existe = false;
    for (; !existe && !rs.Eof(); rs.MoveNext())
        existe = OperadorUe::Identidad(QvaRCom::NuloACadena(rs.campo(QStringLiteral("b349_pais"))),
                                       QvaRCom::NuloACadena(rs.campo(QStringLiteral("b349_nif"))))
              == operador;
    ModSQL::CierraRs(rs);
    return !existe;
}

// Runs the checks in box order and in most cases stops at the first refusal. Boxes 1 to 6 can be
// checked singly; the rectified period, a rectification's duplicate and the substitute's boxes are
// looked at only when todas is true, and caja then has no effect. panel is not const because the
// country checks can fill or clear its boxes.
bool CompruebaLinea(Panel349 &panel, const Edicion349 &e, int caja, bool todas, QString &foco,
                    const std::function<QString()> &eligePais)
{
    // Two of the rectification checks set this to false and go on instead of returning, so more
    // than one message can appear and foco keeps the box of the last one.
    bool resultado = true;
    const int fiscal = ano();
    const QString fiscalTexto = QString::number(fiscal);
    const auto corre = [&](int n) { return todas || caja == n; };
    const auto blanco = [](const QString &s) { return s.trimmed().isEmpty(); };
    // The countries of the operations' year: of the year rectified in a rectification.
    const int anyoPaises = e.rectificacion ? (anoDe(panel.ejercicio) >= 1000 ? anoDe(panel.ejercicio) : 0) : fiscal;

    if (corre(1)) {
        if (!compruebaPais(panel.pais, QStringLiteral("TpaisN"), anyoPaises, foco, eligePais))
            return false;
        // Northern Ireland is a member state for goods only.
        if (panel.pais.toUpper() == QLatin1String("XI") && (e.clave == QLatin1String("S") || e.clave == QLatin1String("I")))
            return avisa(QStringLiteral("El país XI (Irlanda del Norte) sólo se declara en las operaciones con bienes, "
                                        "no en la clave ") + e.clave,
                         foco, QStringLiteral("TpaisN"));
    }
    if (corre(2)) {
        if (blanco(panel.nif))
            return avisa(QStringLiteral("El N.I.F. debe tener contenido"), foco, QStringLiteral("TnifN"));
        // Asked only when adding: for an ordinary line NoExisteLinea does not exclude the current
        // row, so a line being modified would find itself.
        if (!e.rectificacion && e.anadir && !NoExisteLinea(e, panel))
            return avisa(QStringLiteral("No se puede añadir el perceptor.") + kSalto + kSalto
                             + QStringLiteral("Ya existe alguien de ") + panel.pais + QStringLiteral(" con nif: ") + panel.nif,
                         foco, QStringLiteral("TnifN"));
    }
    if (corre(3) && blanco(panel.nombre))
        return avisa(QStringLiteral("El Nombre debe tener contenido"), foco, QStringLiteral("TnomN"));
    if (corre(4) && !e.rectificacion && panel.base == 0)
        return avisa(QStringLiteral("La Base Imponible no puede ser 0"), foco, QStringLiteral("TbasN"));
    if (e.rectificacion) {
        // In a rectification this box holds the amount declared before, which must not be 0. The
        // corrected base is not tested, so an operation of 1000 can be rectified to 0.
        if (corre(5) && panel.base == 0)
            return avisa(QStringLiteral("La Base imponible anterior no puede ser 0"), foco, QStringLiteral("TbasN"));
        const int anyo = anoDe(panel.ejercicio);
        const bool existencias = esClaveExistencias(e.clave);
        if (corre(6)) {
            // The first period has no earlier one in its own year to rectify. With 2023 as the
            // programme's year and per 1, 2023 is refused and 2022 passes; with per 2, 2023 passes
            // as well.
            if (anyo == fiscal && e.per == 1)
                return avisa(QStringLiteral("Ejercicio erróneo. Imposible rectificar el año ") + fiscalTexto, foco,
                             QStringLiteral("TejerR"));
            // A year that is not a number arrives as 0 and falls below the lower limit of both
            // groups of keys.
            if (!existencias && (anyo < 2000 || anyo > fiscal))
                return avisa(QStringLiteral("Ejercicio erróneo. Rango de 2000 a ") + fiscalTexto, foco, QStringLiteral("TejerR"));
            if (existencias && anyo < 2020)
                return avisa(QStringLiteral("No se pueden rectificar ejercicos anteriores a 2020 en la clave ") + e.clave, foco,
                             QStringLiteral("TejerR"));
        }
        if (todas) {
            // The comparison is exact, so months need their two digits: "01" is valid and "1" is
            // not. The annual "0A" is accepted for rectified years before 2020.
            QStringList validos{QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
            for (int m = 1; m <= 12; ++m)
                validos << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            if (anyo < 2020)
                validos << QStringLiteral("0A");
            if (!validos.contains(panel.periodo)) {
                QString texto = QStringLiteral("Periodo a rectificar Erróneo. Valores válidos:") + kSalto + kSalto
                              + QStringLiteral("1T,2T,3T,4T") + kSalto + QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12");
                if (anyo < 2020)
                    texto += kSalto + QStringLiteral("0A");
                return avisa(texto, foco, QStringLiteral("TperR"));
            }
            if (!NoExisteLinea(e, panel))
                resultado = avisa(QStringLiteral("No se puede ") + (e.anadir ? QStringLiteral("añadir") : QStringLiteral("modificar"))
                                      + QStringLiteral(" el perceptor.") + kSalto + kSalto + QStringLiteral("Ya existe alguien de ")
                                      + panel.pais + QStringLiteral(" con nif: ") + panel.nif
                                      + QStringLiteral(" rectificando el ejercicio ") + panel.ejercicio
                                      + QStringLiteral(" del periodo ") + panel.periodo,
                                  foco, QStringLiteral("TnifN"));
            // Years before 2020 were refused above for these keys, so the earliest month they
            // accept is 02 of 2020; the quarter 1T of 2020 also passes.
            if (existencias && anyo == 2020 && panel.periodo == QLatin1String("01"))
                resultado = avisa(QStringLiteral("No se puede especificar el periodo 01 de 2020 para la clave ") + e.clave, foco,
                                  QStringLiteral("TperR"));
        }
    }
    // Reached even when a rectification check above has already failed; a refusal here then moves
    // the focus to the substitute's box.
    if (todas && e.sustituto) {
        if (!compruebaPais(panel.paisSujeto, QStringLiteral("TxtPaisS"), anyoPaises, foco, eligePais))
            return false;
        // Compared after compruebaPais, which may just have filled the substitute's country from
        // the pick list.
        if (panel.paisSujeto != panel.pais)
            return avisa(QStringLiteral("El país del sustituto debe ser el mismo que el del declarante "), foco,
                         QStringLiteral("TxtPaisS"));
        if (blanco(panel.nifSujeto))
            return avisa(QStringLiteral("El N.I.F. debe tener contenido"), foco, QStringLiteral("TxtNifS"));
        if (blanco(panel.nombreSujeto))
            return avisa(QStringLiteral("El Nombre debe tener contenido"), foco, QStringLiteral("TxtNomS"));
    }
    return resultado;
}

void GrabaLinea(const Edicion349 &e, const Panel349 &panel)
{
    const QString conn = Mmain::Valores().ConnModelos;
    if (e.anadir) {
        // The period now has an operation: its line "without operations" goes.
        ModSQL::Parametros p;
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349 WHERE ") + periodo(p, e.emp, e.per, e.mensu)
                               + QStringLiteral(" AND b349_pais = 'XX'"),
                           p, conn, true);
    }
    Cls349 r;
    // Anadir tells a new line from a modified one. A new line goes with number 0, a modified one
    // with the b349_lin of the grid's row.
    r.Anadir = e.anadir;
    r.Emp = int(e.emp);
    r.Cif = e.cif;
    r.Ndir = e.ndir;
    r.Tipo = e.clave;
    r.Per = e.per;
    r.Mensu = e.mensu;
    r.CambioPeriodicidad = e.camper;
    r.NunLin = e.anadir ? 0 : e.lineaActual;
    r.Pais = panel.pais;
    r.NifPer = panel.nif;
    r.Nombre = panel.nombre;
    // The two amounts swap places: base in the panel is the earlier amount, while Base in the
    // record is the corrected one. With 1000 declared before and 1200 now, Base is 1200 and
    // BaseRecti is 1000.
    if (e.rectificacion) {
        r.Recti = QStringLiteral("S");
        r.Base = panel.baseRectificada;
        r.BaseRecti = panel.base;
        r.EjerRecti = panel.ejercicio;
        r.PeriodoRecti = panel.periodo;
    } else {
        r.Base = panel.base;
    }
    // Without a substitute these fields are not touched, even if the panel still holds text in
    // them.
    if (e.sustituto) {
        r.PaisSujeto = panel.paisSujeto;
        r.NifSujeto = panel.nifSujeto;
        r.NombreSujeto = panel.nombreSujeto;
    }
    r.Grabar();
}

void BorraLinea(long emp, int per, const QString &mensu, const QString &clave, int linea)
{
    // The XX line is not put back. Once the period's last line is deleted, in whatever kind,
    // DatosPeriodo reports that it does not exist.
    ModSQL::Parametros p;
    const QString sql = QStringLiteral("DELETE FROM mod349 WHERE ") + periodo(p, emp, per, mensu)
                      + QStringLiteral(" AND b349_tipo = ? AND b349_lin = ?");
    p << clave << linea;
    ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

void CambiaPeriodicidad(long emp, int per, const QString &mensu, const QString &valor)
{
    // The new value is bound first because the SET placeholder comes before those of the WHERE.
    // Neither key nor view is filtered, so rectifications and the XX line receive the mark too.
    ModSQL::Parametros p{valor};
    const QString sql = QStringLiteral("UPDATE mod349 SET camper = ? WHERE ") + periodo(p, emp, per, mensu);
    ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

}
