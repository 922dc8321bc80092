/*
 * Supplies stateless helpers that sit between an input box, the database and the fiscal model
 * windows. The two pickers read the box, build a parameterised query, let Elegir write the choice
 * back into the same box and then reread it, so the box itself carries the result. The identifier
 * check works on a box too and may rewrite its text. The activity and company functions query
 * through ModSQL and return finished text or lists, while the small text functions underneath
 * prepare LIKE patterns, digits, margins and column names for them.
 */
#include "common/utiles_modelo.h"

#include "bridge/periodicidad.h"
#include "codelists/elegir.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// True for one or more ASCII digits only; empty text, a sign or an inner blank gives false. The
// pickers use it to tell a typed code from a typed name.
bool esNumero(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// In SQL a NULL joined with || makes the whole result NULL, so a person without a second surname
// would lose the full name; an empty string in its place keeps the rest.
QString ninguno(const QString &columna)
{
    return QStringLiteral("COALESCE(") + columna + QStringLiteral(",'')");
}

}

namespace ComunMod {

// The comparison is exact and case-sensitive, and an empty list of codes gives false.
bool EsModelo(const QString &modelo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (modelo == QLatin1String(c))
            return true;
    return false;
}

// The query that receives the pattern must say ESCAPE '\', or the added backslashes would be
// searched for as text. With both wildcards, "5%_a" becomes "%5\%\_a%".
QString PatronLike(const QString &texto, bool delante, bool detras)
{
    QString t = texto;
    t.remove(QChar(0));
    // The backslash goes first: done later, it would double the ones that the next two
    // replacements add.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return (delante ? QStringLiteral("%") : QString()) + t + (detras ? QStringLiteral("%") : QString());
}

// The typed text chooses the filter: nothing or "0" lists everyone, digits search phone and NIF,
// other text searches names. The text travels as parameters, one per "?", so the number of
// placeholders and of entries in sParametros must stay equal.
QString EligePerceptor(QObject *caja)
{
    const QString t = Elegir::TextoControl(caja).trimmed();
    PeticionElegir p;
    p.sSql = QStringLiteral("SELECT Dir_nif, ") + ninguno(QStringLiteral("Dir_Ape1")) + QStringLiteral(" || ' ' || ")
           + ninguno(QStringLiteral("Dir_Ape2")) + QStringLiteral(" || ' ' || ") + ninguno(QStringLiteral("Dir_nom"))
           + QStringLiteral(" as Nombre, ") + ninguno(QStringLiteral("Dir_sig")) + QStringLiteral(" || ' ' || ")
           + ninguno(QStringLiteral("Dir_dom")) + QStringLiteral(" || ' ' || ") + ninguno(QStringLiteral("Dir_num"))
           + QStringLiteral(" || ' ' || ") + ninguno(QStringLiteral("Dir_pis")) + QStringLiteral(" || ' ' || ")
           + ninguno(QStringLiteral("Dir_pue")) + QStringLiteral(" as Direccion, Dir_Pob as Poblacion FROM zavoruzadi.dircon ");
    p.Orden = 1;
    if (t.isEmpty() || t == QLatin1String("0")) {
        // The whole address book.
    } else if (esNumero(t)) {
        p.sSql += QStringLiteral("WHERE dir_tel LIKE ? ESCAPE '\\' Or Dir_nif LIKE ? ESCAPE '\\' ");
        const QString patron = PatronLike(t, true, true);
        p.sParametros << patron << patron;
    } else {
        const QString patron = PatronLike(t.toUpper(), true, true);
        QStringList columnas;
        // Text with a blank, such as a name followed by a surname, could not match a single name
        // column, so it is compared with the business name and with the joined "surname surname
        // name". A single word is tried against the separate columns.
        if (t.contains(QLatin1Char(' '))) {
            columnas << QStringLiteral("Dir_raz")
                     << ninguno(QStringLiteral("Dir_Ape1")) + QStringLiteral(" || ' ' || ") + ninguno(QStringLiteral("Dir_Ape2"))
                            + QStringLiteral(" || ' ' || ") + ninguno(QStringLiteral("Dir_nom"));
        } else {
            columnas << QStringLiteral("Dir_nom") << QStringLiteral("Dir_ape1") << QStringLiteral("Dir_ape2")
                     << QStringLiteral("Dir_nif") << QStringLiteral("Dir_raz");
        }
        QStringList o;
        for (const QString &c : columnas) {
            o << QStringLiteral("UPPER(") + c + QStringLiteral(") LIKE ? ESCAPE '\\'");
            p.sParametros << patron;
        }
        p.sSql += QStringLiteral("WHERE (") + o.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
        p.Orden = 2;
    }
    p.CString = Mmain::Valores().ConnOrigen;
    p.cControl = caja;
    p.Crear = false;
    p.Cabecera = QStringLiteral("Selección de Perceptores");
    p.mAlinea = QStringLiteral("I,I");
    Elegir::Muestra(p);
    return Elegir::TextoControl(caja);
}

// A non-zero number skips the list and goes straight to the final query; other text opens the list
// first. Either way the code is looked up again at the end, so a typed code and a picked one pass
// the same test.
QString EligeCnae(QObject *caja)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Clearing the Tag before anything else means that the early returns leave no title from an
    // earlier code.
    Elegir::PonTagControl(caja, QString());
    const QString t = Elegir::TextoControl(caja).trimmed();
    if (!esNumero(t) || t == QLatin1String("0")) {
        PeticionElegir p;
        p.sSql = QStringLiteral("SELECT codigo as Código, titulo as Título FROM cnae2009 WHERE LENGTH(codigo) = 3");
        p.Orden = 1;
        if (!t.isEmpty() && t != QLatin1String("0")) {
            p.sSql += QStringLiteral(" AND UPPER(titulo) LIKE ? ESCAPE '\\'");
            p.sParametros << PatronLike(t.toUpper(), false, true);
            p.Orden = 2;
        }
        p.CString = v.ConnComun;
        p.cControl = caja;
        p.Crear = false;
        p.Cabecera = QStringLiteral("Selección de CNAE");
        p.mAlinea = QStringLiteral("D,I");
        Elegir::Muestra(p);
        if (Elegir::TextoControl(caja).trimmed().isEmpty())
            return QString();
    }
    const QString codigo = Elegir::TextoControl(caja).trimmed();
    Recordset rs;
    // The length condition rejects codes of other levels: "62" gives an empty result even if the
    // table holds it.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT titulo FROM cnae2009 WHERE codigo = ? AND LENGTH(codigo) = 3"), {codigo},
                   v.ConnComun);
    if (rs.Eof())
        return QString();
    Elegir::PonTagControl(caja, QvaRCom::NuloACadena(rs.campo(0)));
    return codigo;
}

// The cases run in order: fixed words, foreign country, NIF or NIE, and finally CIF. An empty pais
// counts as Spain. The box is rewritten only in the NIF and NIE branch.
bool ValidaNifDeclarado(QObject *caja, const QString &pais, bool preguntar)
{
    const QString t = Elegir::TextoControl(caja);
    const QString mayus = t.toUpper();
    // These words stand in place of an identifier and are accepted only without an inner blank:
    // "CONTADO1" passes, "CONTADO 1" does not.
    if (mayus.left(7) == QLatin1String("CONTADO") || mayus == QLatin1String("REGULARIZ")
        || mayus == QLatin1String("RETENCION"))
        return !t.trimmed().contains(QLatin1Char(' '));
    if (!pais.isEmpty() && pais != QLatin1String("ES"))
        return true;

    const QString primera = mayus.left(1);
    const bool nie = Mutilidades::EsLetraNie(primera);
    if (nie || (!primera.isEmpty() && primera.at(0).isDigit())) {
        const QString prefijo = nie ? primera : QString();
        // For a NIE the leading letter is cut off before the digits are gathered. Any control
        // letter typed is dropped too, because it is calculated afresh below.
        const QString numero = nie ? SoloDigitos(t.trimmed().mid(1)) : SoloDigitos(t);
        if (numero.size() > 8)
            return true;
        QString letra;
        if (!numero.isEmpty()) {
            // The control letter of a NIE is computed with its first letter turned into a digit:
            // Y1234567 is calculated as 11234567 and Z1234567 as 21234567. An X adds nothing, as a
            // leading zero would not change the number.
            const QString valor = (prefijo == QLatin1String("Y") ? QStringLiteral("1")
                                   : prefijo == QLatin1String("Z") ? QStringLiteral("2")
                                                                   : QString())
                                + numero;
            letra = Mutilidades::LetraDni(valor.toLongLong());
        }
        const QString completo = prefijo + numero + letra;
        // Without preguntar the completed identifier replaces the text silently. With it, a text
        // that already matches, ignoring case, is left as typed, and a "No" leaves the box
        // unchanged.
        if (preguntar) {
            if (mayus == completo)
                return true;
            if (ComunI::Mensaje(QStringLiteral("Nif Erróneo. ¿Desea Calcular la letra ? "),
                                ComunI::vbYesNo | ComunI::vbQuestion) == ComunI::vbNo)
                return false;
        }
        Elegir::PonTextoControl(caja, completo);
        return true;
    }

    // A company identifier: three leading letters are no CIF.
    if (t.size() > 3 && !t.at(0).isDigit() && !t.at(1).isDigit() && !t.at(2).isDigit())
        return false;
    const QString control = t.right(1);
    const int digito = Mutilidades::DigitoControlCif(t.left(std::max<qsizetype>(0, t.size() - 1)));
    // A CIF ends in a digit or a letter, and the kind typed decides the comparison. The letter is
    // found by position, so digit 0 expects "J" and digit 3 expects "C"; the index must stay
    // within 0 to 9.
    const QString esperado = !control.isEmpty() && control.at(0).isDigit()
                           ? QString::number(digito)
                           : QString(QStringLiteral("JABCDEFGHI").at(digito));
    if (esperado != control
        && ComunI::Mensaje(QStringLiteral("El Cif introducido no es válido. ¿ Desea Continuar ?"),
                           ComunI::vbYesNo | ComunI::vbQuestion) == ComunI::vbNo)
        return false;
    return true;
}

// Company 0 prints no number. Company 25 gives "  25" when aligned and "   25" otherwise.
QString CabezaEmpresa(long empresa, bool alineado)
{
    const QString emp = empresa == 0 ? QString() : QString::number(empresa);
    return alineado ? emp.rightJustified(4, QLatin1Char(' ')) : QStringLiteral("   ") + emp;
}

QString SinObligacion(long empresa, bool alineado)
{
    return QStringLiteral("\r\n\r\n") + CabezaEmpresa(empresa, alineado)
         + QStringLiteral("      La empresa no tiene marcada la obligación de generar este modelo (revise las actividades)");
}

// Lines gathered for unmarked activities are returned only if at least one other activity is
// marked. With none marked, or with no active activity at all, the single SinObligacion line
// replaces them.
QString CompruebaObligacion(long empresa, const QString &modelo, bool alineado)
{
    const int ano = Edition::actual().ano();
    const QDate cero(1900, 12, 31);
    Recordset rs;
    // A column name cannot be bound as a parameter, so it passes through IdentificadorSeguro and
    // gets the fixed alias read below. The dates keep activities that overlap the fiscal year; an
    // end date up to the last day of 1900 counts as no end date.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ram_cod, ") + IdentificadorSeguro(QStringLiteral("ram_") + modelo)
                       + QStringLiteral(" AS marca FROM ramas WHERE ejer = ? And ram_emp = ? "
                                        "And (ram_ini IS NULL OR ram_ini <= ? OR ram_ini <= ?) "
                                        "And (ram_baj IS NULL OR ram_baj <= ? OR ram_baj >= ?) ORDER BY ram_cod"),
                   {ano, qint64(empresa), cero, QDate(ano, 12, 31), cero, QDate(ano, 1, 1)},
                   Mmain::Valores().ConnOrigen);
    const QString margen = QStringLiteral("\r\n\r\n") + CabezaEmpresa(empresa, alineado);
    QString lineas;
    bool alguna = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (QvaRCom::NuloACadena(rs.campo(QStringLiteral("marca"))) == QLatin1String("S")) {
            alguna = true;
            continue;
        }
        lineas += margen + QStringLiteral("      La actividad ") + QvaRCom::NuloACadena(rs.campo(QStringLiteral("ram_cod")))
                + QStringLiteral(" no tiene marcada la obligación de generar el modelo, no se incluyen datos de la misma");
    }
    if (!alguna)
        return SinObligacion(empresa, alineado);
    return lineas;
}

// desde and hasta are left untouched when the result is false.
bool EmpresasMarcadas(long &desde, long &hasta, QList<long> &empresas)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp, Cif FROM linsop WHERE mar = 1 And usu = ?")
                       + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"),
                   {v.Equipo}, v.ConnModelos);
    // The list may arrive with entries, so success is measured by growth, not by being non-empty.
    // The limits are then taken from the whole list, earlier entries included.
    const qsizetype antes = empresas.size();
    for (; !rs.Eof(); rs.MoveNext())
        empresas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).numero());
    if (empresas.size() == antes)
        return false;
    desde = empresas.first();
    hasta = empresas.last();
    return true;
}

// A model whose descriptor has no abreResumen opens nothing.
void MuestraResumen(long empresa, const QString &modelo)
{
    const ModeloFiscal &m = RegistroModelos::Descriptor(modelo);
    if (!m.abreResumen)
        return;
    const AperturaVentana a = m.abreResumen(empresa);
    AccionesPrincipal::Ejecuta(a.ventana, a.propiedades);
}

QString ColumnaPeriodo303(int periodo, const QString &mensu)
{
    const QString q = ModComImpConKex::DigitoTrimestre(periodo, mensu);
    return (Mmain::Valores().Apli == QLatin1String("C") ? QStringLiteral("per303") : QStringLiteral("Ram_Per303")) + q
         + QLatin1Char('T');
}

// Only the first point goes: "1.234.5" becomes "1234.5". Text without one is returned unchanged.
QString QuitaPrimerPunto(QString &texto)
{
    const qsizetype i = texto.indexOf(QLatin1Char('.'));
    if (i >= 0)
        texto.remove(i, 1);
    return texto;
}

// Subtracting 0.1 keeps the last month of a quarter inside it. Month 3 gives 0.47, rounded to 0,
// hence quarter 1; month 4 gives 0.8, rounded to 1, hence quarter 2; month 0 gives -0.53, rounded
// to -1, hence 0.
int TrimestreDeMes(int mes)
{
    return int(std::lround((mes - 0.1) / 3.0 - 0.5)) + 1;
}

// The range test admits only ASCII digits, unlike QChar::isDigit, which accepts those of other
// scripts. "12.345-A" gives "12345".
QString SoloDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

}
