/*
 * Moves data between a form's widgets and a database row, guided by properties set on each widget:
 * DataField names the column, Tabla the table, Tag how a check or combo is stored, and
 * ValorDefecto a starting text. clase sorts a widget into a kind and controles lists those of a
 * container; loading, clearing and collecting all loop over that list. ModCtrl1 and ModCtrl2 share
 * carga and limpia through the flag segunda. Saving runs CamposControles, then SentenciaGrabacion,
 * then EjecutaSql.
 */
#include "ui/controls/modctrl.h"

#include "data/modsql.h"
#include "data/qvarcom.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace ModCtrl {

// The order of the tests matters: code below casts Num2 and Fec2 boxes to txtNum and txtFec, and
// QvCheck to QCheckBox, so a broader type tested first would catch the narrower one. A null
// pointer or a widget of no listed type gives Otra, which controles drops.
Clase clase(const QWidget *w)
{
    if (qobject_cast<const txtLetras2 *>(w)) return Clase::Letras2;
    if (qobject_cast<const txtNum2 *>(w)) return Clase::Num2;
    if (qobject_cast<const txtFec2 *>(w)) return Clase::Fec2;
    if (qobject_cast<const QvCheck2 *>(w)) return Clase::Check2;
    if (qobject_cast<const txtLetras *>(w)) return Clase::Letras;
    if (qobject_cast<const txtNum *>(w)) return Clase::Num;
    if (qobject_cast<const txtFec *>(w)) return Clase::Fec;
    if (qobject_cast<const QvCheck *>(w)) return Clase::Check;
    if (qobject_cast<const QComboBox *>(w)) return Clase::Combo;
    if (qobject_cast<const QCheckBox *>(w)) return Clase::CheckSimple;
    if (qobject_cast<const QLineEdit *>(w)) {
        // The editor inside a combo or spin box is part of that control.
        const QWidget *p = w->parentWidget();
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return Clase::Otra;
        if (qobject_cast<const CajaFamilia *>(w))
            return Clase::Otra;
        return Clase::TextoSimple;
    }
    return Clase::Otra;
}

bool esFamilia(Clase c)
{
    return c == Clase::Letras || c == Clase::Num || c == Clase::Fec || c == Clase::Check
           || c == Clase::Letras2 || c == Clase::Num2 || c == Clase::Fec2 || c == Clase::Check2;
}

QList<QWidget *> controles(QWidget *form, const QString &contenedor)
{
    QList<QWidget *> r;
    // Naming the form itself takes its widgets at every depth; another name takes only direct
    // children of a widget so named, so a box inside a nested frame is left out.
    const bool todos = contenedor.compare(form->objectName(), Qt::CaseInsensitive) == 0;
    const QList<QWidget *> hijos = form->findChildren<QWidget *>();
    for (QWidget *w : hijos) {
        if (clase(w) == Clase::Otra)
            continue;
        const QWidget *p = w->parentWidget();
        if (todos || (p && p->objectName().compare(contenedor, Qt::CaseInsensitive) == 0))
            r.append(w);
    }
    return r;
}

}

namespace {

using ModCtrl::Clase;

bool esTexto(Clase c)
{
    return c == Clase::Letras || c == Clase::Num || c == Clase::Fec || c == Clase::Letras2
           || c == Clase::Num2 || c == Clase::Fec2 || c == Clase::TextoSimple;
}
bool esCheck(Clase c) { return c == Clase::Check || c == Clase::Check2 || c == Clase::CheckSimple; }
bool esLetras(Clase c) { return c == Clase::Letras || c == Clase::Letras2; }
bool esNum(Clase c) { return c == Clase::Num || c == Clase::Num2; }
bool esFec(Clase c) { return c == Clase::Fec || c == Clase::Fec2; }

QString prop(const QWidget *w, const char *n) { return w->property(n).toString(); }

// Accepts both forms CamposControles saves, S/N and 1/0: "s ", "1" and -1 tick the box, while "N",
// "0" and 2 do not.
bool marcadoDesde(const Valor &v)
{
    if (v.esTexto()) {
        // "S" in either case, or the 1 a box without Tag "S" saved into a text column.
        const QString t = v.texto().trimmed();
        if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && (d == 1 || d == -1);
    }
    if (v.esLogico())
        return v.logico();
    if (v.esNumero())
        return v.numero() == 1 || v.numero() == -1;
    return false;
}

// c must come from clase(w) and be a text kind: the casts are unchecked, so a combo or check
// passed here would be undefined behaviour.
void ponTexto(QWidget *w, Clase c, const Valor &v)
{
    if (esNum(c))
        static_cast<txtNum *>(w)->setValor(QvaRCom::NuloACero(v).aNumero());
    else if (esFec(c))
        static_cast<txtFec *>(w)->setFecha(QvaRCom::NuloAFecha(v));
    else
        static_cast<QLineEdit *>(w)->setText(QvaRCom::NuloACadena(v));
}

void marca(QWidget *w, bool b) { static_cast<QCheckBox *>(w)->setChecked(b); }

// Loading shared by both modules; they differ in the kinds taken and in combos.
void carga(QWidget *form, const Recordset &rs, const QString &contenedor, const QString &tabla,
           bool segunda)
{
    for (QWidget *w : ModCtrl::controles(form, contenedor)) {
        const Clase c = ModCtrl::clase(w);
        // The second module leaves first-family boxes alone, while plain text boxes, plain checks
        // and combos are loaded by both.
        if (segunda && ModCtrl::esFamilia(c)
            && (c == Clase::Letras || c == Clase::Num || c == Clase::Fec || c == Clase::Check))
            continue;
        const QString campo = prop(w, "DataField");
        if (esCheck(c)) {
            if (!campo.isEmpty())
                marca(w, marcadoDesde(rs.campo(campo)));
            // Enabled even without a DataField; only the tick is then left as it was. Combos
            // follow the same rule.
            w->setEnabled(true);
        } else if (c == Clase::Combo) {
            auto *cb = static_cast<QComboBox *>(w);
            if (!campo.isEmpty()) {
                // Items are copied in combo order, so the position BuscaEnLista returns serves
                // directly as the combo's index.
                QStringList items;
                for (int i = 0; i < cb->count(); ++i)
                    items << cb->itemText(i);
                const Valor v = rs.campo(campo);
                const QString tag = prop(w, "Tag");
                if (!segunda) {
                    cb->setCurrentIndex(ModSQL::BuscaEnLista(items, QvaRCom::NuloACadena(v),
                                                             ModCtrl::LongitudCombo(tag), false));
                } else {
                    // The length handed to BuscaEnLista comes from Tag: "3" gives 3, "T" gives 99,
                    // "2N" gives 2, and a Tag of none of these forms gives 1. A null or empty
                    // value selects nothing, except with the N ending, where the search is made
                    // all the same.
                    int n = 1;
                    bool nuncaVacio = false;
                    bool ok = false;
                    const int num = tag.toInt(&ok);
                    if (ok)
                        n = num;
                    else if (tag == QLatin1String("T"))
                        n = 99;
                    else if (tag.endsWith(QLatin1Char('N'))) {
                        n = tag.left(tag.size() - 1).toInt();
                        nuncaVacio = true;
                    }
                    const QString texto = QvaRCom::NuloACadena(v);
                    if (!nuncaVacio && (v.esNulo() || texto.isEmpty()))
                        cb->setCurrentIndex(-1);
                    else
                        cb->setCurrentIndex(ModSQL::BuscaEnLista(items, texto, n, items.isEmpty()));
                }
            }
            w->setEnabled(true);
        } else if (esTexto(c)) {
            QString columna;
            // With a table given, CampoDeTabla picks the column from the box's Tabla and
            // DataField. A text box that ends without a column is skipped whole, so its text and
            // enabled state stay as they were.
            if (!tabla.isEmpty()) {
                if (!ModCtrl::esFamilia(c))
                    continue;
                columna = ModSQL::CampoDeTabla(tabla, prop(w, "Tabla"), campo, true);
            } else {
                columna = campo;
            }
            if (columna.isEmpty())
                continue;
            ponTexto(w, c, rs.campo(columna));
            w->setEnabled(true);
        }
    }
}

void limpia(QWidget *form, const QString &contenedor, bool habilitado, bool mantener,
            const QString &tabla, bool segunda)
{
    for (QWidget *w : ModCtrl::controles(form, contenedor)) {
        const Clase c = ModCtrl::clase(w);
        // A plain QCheckBox is in neither list, so clearing never touches it.
        const bool tomada = segunda
            ? (c == Clase::Letras2 || c == Clase::Num2 || c == Clase::Fec2 || c == Clase::Check2
               || c == Clase::TextoSimple || c == Clase::Combo)
            : (c == Clase::Letras || c == Clase::Num || c == Clase::Fec || c == Clase::Check
               || c == Clase::TextoSimple || c == Clase::Combo);
        if (!tomada)
            continue;
        // With a table, only family boxes can pass, so combos and plain text boxes keep their
        // content; without one, a control needs a DataField to be cleared.
        if (!tabla.isEmpty()) {
            if (!ModCtrl::esFamilia(c) || !ModSQL::EsPrimeraTabla(tabla, prop(w, "Tabla")))
                continue;
        } else if (prop(w, "DataField").isEmpty()) {
            continue;
        }
        if (!mantener) {
            if (esFec(c) || c == Clase::TextoSimple || esLetras(c))
                static_cast<QLineEdit *>(w)->setText(QString());
            else if (esNum(c))
                static_cast<txtNum *>(w)->setValor(0);
        }
        // Runs after the blanking so that the default is not wiped. It does not depend on
        // mantener, so a default also replaces kept text.
        if (esLetras(c) && !prop(w, "ValorDefecto").isEmpty())
            static_cast<QLineEdit *>(w)->setText(prop(w, "ValorDefecto"));
        // In the first module Tag "N" protects a combo's selection; the second empties every combo
        // that gets this far.
        if (c == Clase::Combo && (segunda || prop(w, "Tag") != QLatin1String("N")))
            static_cast<QComboBox *>(w)->setCurrentIndex(-1);
        if (c == Clase::Check2 && !mantener)
            marca(w, false);
        w->setEnabled(habilitado);
    }
}

}

namespace ModCtrl1 {

void CargaControles(QWidget *form, const Recordset &rs, const QString &contenedor, const QString &tabla)
{
    carga(form, rs, contenedor, tabla, false);
}

void LimpiaControles(QWidget *form, const QString &contenedor, bool habilitado, bool mantener,
                     const QString &tabla)
{
    limpia(form, contenedor, habilitado, mantener, tabla, false);
}

// Reads the form without changing it and returns one entry per bound control: its column, a kind
// letter (C for text, N for numbers, D for dates) and the value. Dates travel as the box's visible
// text.
QList<ModCtrl::CampoControl> CamposControles(QWidget *form, const QString &contenedor,
                                             const QString &tabla, bool porTabla)
{
    QList<ModCtrl::CampoControl> r;
    for (QWidget *w : ModCtrl::controles(form, contenedor)) {
        const Clase c = ModCtrl::clase(w);
        const QString campo = prop(w, "DataField");
        if (esCheck(c)) {
            if (campo.isEmpty())
                continue;
            const bool m = static_cast<QCheckBox *>(w)->isChecked();
            // marcadoDesde can read both results back. The second form carries its digit as text,
            // and the N marks it as numeric.
            if (prop(w, "Tag") == QLatin1String("S"))
                r.append({campo, QStringLiteral("C"), Valor(m ? QStringLiteral("S") : QStringLiteral("N"))});
            else
                r.append({campo, QStringLiteral("N"), Valor(m ? QStringLiteral("1") : QStringLiteral("0"))});
        } else if (c == Clase::Combo) {
            if (campo.isEmpty())
                continue;
            // The same Tag length with which ModCtrl1 looks the item up again on loading; 99
            // stores the item whole.
            const int n = ModCtrl::LongitudCombo(prop(w, "Tag"));
            const QString item = static_cast<QComboBox *>(w)->currentText();
            r.append({campo, QStringLiteral("C"), Valor(n == 99 ? item : QvaRCom::Corta(item, n))});
        } else if (esTexto(c)) {
            QString columna;
            if (porTabla) {
                if (!ModCtrl::esFamilia(c))
                    continue;
                // Table and field names are put in upper case for the lookup, and a box with no
                // column in this table is left out of the result.
                columna = ModSQL::CampoDeTabla(tabla.toUpper(), prop(w, "Tabla"), campo.toUpper(), false);
                if (columna.isEmpty())
                    continue;
            } else {
                if (campo.isEmpty())
                    continue;
                // DataField may list several columns separated by commas; only the first is saved,
                // so "NOMBRE,ALIAS" writes NOMBRE.
                columna = campo.section(QLatin1Char(','), 0, 0);
            }
            if (esNum(c))
                r.append({columna, QStringLiteral("N"), Valor(static_cast<txtNum *>(w)->Valor())});
            else if (esFec(c))
                r.append({columna, QStringLiteral("D"), Valor(static_cast<QLineEdit *>(w)->text())});
            else
                r.append({columna, QStringLiteral("C"), Valor(static_cast<QLineEdit *>(w)->text())});
        }
    }
    return r;
}

QString GrabaControles(QWidget *form, const QString &contenedor, bool insertar, const QString &tabla,
                       const QList<CampoExtra> &extras, const QString &condicion,
                       const QString &conn, bool porTabla, const ModSQL::Parametros &parametrosCondicion)
{
    // condicion and its parameters must be passed as a pair, since both go into the same
    // statement. The caller gets back the SQL text after it has run, not a count of rows.
    const ModSQL::Sentencia s = ModCtrl::SentenciaGrabacion(
        tabla, insertar, CamposControles(form, contenedor, tabla, porTabla), extras, condicion, parametrosCondicion);
    ModSQL::EjecutaSql(s, conn, true);
    return s.sql;
}

}

namespace ModCtrl2 {

void CargaControles(QWidget *form, const Recordset &rs, const QString &contenedor, const QString &tabla)
{
    // With segunda set, first-family boxes are skipped and combos follow the longer Tag rules in
    // carga.
    carga(form, rs, contenedor, tabla, true);
}

void LimpiaControles(QWidget *form, const QString &contenedor, bool habilitado, bool mantener,
                     const QString &tabla)
{
    limpia(form, contenedor, habilitado, mantener, tabla, true);
}

}

namespace ModSQL {

void CargaControlesRs(QWidget *form, const Recordset &rs, const QString &contenedor)
{
    // The empty table name makes text boxes match by DataField alone.
    ModCtrl1::CargaControles(form, rs, contenedor, QString());
}

bool CargaFormulario(QWidget *form, const QString &contenedor, const QString &sql,
                     const QString &conn, const QString &tabla, bool limpiar)
{
    Recordset rs;
    // Forward-only is enough, since only the row the cursor opens on is read.
    ModSQL::AbreRs(rs, sql, ModSQL::adOpenForwardOnly, conn);
    // Taken before the recordset is closed, and also the result: true means no row was found. In
    // that case limpiar chooses between blanking and enabling the controls or leaving the form as
    // it was.
    const bool vacia = rs.Eof();
    if (!vacia)
        ModCtrl1::CargaControles(form, rs, contenedor, tabla);
    else if (limpiar)
        ModCtrl1::LimpiaControles(form, contenedor, true, false, tabla);
    ModSQL::CierraRs(rs);
    return vacia;
}

}
