/*
 * Holds the boxes of the 303 editor as constant tables and turns a table into widgets on a grid.
 * Each table function builds its rows on the first call and then hands out a reference to the same
 * static data; two of them choose between a 2020 table and a later one by the edition. Construye
 * walks the rows in order and creates captions, numbers, boxes and images as children of the
 * widget it is given. What ties a row to the rest of the editor is the object name of its boxes
 * and image, since the window looks controls up by name.
 */
#include "models/m303/win/cajas303.h"

#include "ui/controls/imagenes.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QLabel>

namespace Cajas303 {

namespace {

// E also fills the use of a box that a row does not have; it has no effect there, because
// Construye creates no box for an empty name.
constexpr Uso E = Uso::Entrada;
constexpr Uso C = Uso::Calculada;
constexpr Uso D = Uso::Desglose;

Fila sub(const char *texto, const char *base, const char *cuota, Uso ub, Uso uc, const char *imagen = "")
{
    // The values follow the member order of Fila, ending in subFila and titulo. Both AEAT numbers
    // stay empty, so a sub-row shows its boxes without a number label.
    return Fila{"", "", texto, base, cuota, ub, uc, imagen, true, false};
}
Fila titulo(const char *texto)
{
    // With titulo true, Construye makes only a heading label from the row and never reads its
    // uses.
    return Fila{"", "", texto, "", "", E, E, "", false, true};
}

txtNum *caja(const QString &nombre, Uso uso, QWidget *padre)
{
    // The box belongs to padre, which deletes it. Its first value is set before the window
    // connects the Change signal, so building a page does not mark the return as modified.
    auto *n = new txtNum(padre);
    n->setObjectName(nombre);
    n->setEnteros(13);
    n->setDecimales(2);
    n->setNegativos(true);
    n->setMaxLength(19);
    n->setValor(0);
    n->setFixedWidth(112);
    n->setAlignment(Qt::AlignRight);
    if (uso == Uso::Calculada) {
        n->setLocked(true);
        n->setTeclaEnter(false);
        // Computed boxes keep their value whatever the lock state says.
        n->setTag(QStringLiteral("NO"));
        // Tab passes over a computed box, yet a click can still focus it.
        n->setFocusPolicy(Qt::ClickFocus);
        n->setStyleSheet(QStringLiteral("txtNum { background: #eef2f7; }"));
    }
    if (uso == Uso::Desglose)
        n->setToolTip(QStringLiteral("Desglose por tipos: pulse la lupa o escriba en la casilla"));
    return n;
}

QLabel *numero(const char *n, QWidget *padre)
{
    auto *l = new QLabel(QString::fromUtf8(n), padre);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(26);
    l->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; border-radius: 2px; padding: 0 2px; "
                                    "font-weight: bold; }"));
    return l;
}

}

const Tabla &Devengado()
{
    // Control names do not follow the AEAT numbers: box 16 is TxtCla10, while box 10 is Txtc10.
    // Lookups by name are case-sensitive, so the mixed spelling (TxtCla1 next to Txtcla3) must
    // stay exact, or the editor no longer finds the box and reads it as 0.
    static const Tabla t = {
        titulo("Régimen general"),
        {"01", "03", "Tipo 4 %", "TxtCla1", "Txtcla3", E, E},
        sub("Criterio de caja 4 %", "TxtCla1Cc", "Txtcla3Cc", E, E),
        {"04", "06", "Tipo 10 %", "txtBIva10", "txtCIva10", E, E},
        sub("Criterio de caja 10 %", "txtBIva10Cc", "txtCIva10Cc", E, E),
        {"07", "09", "Tipo 21 %", "txtBIva21", "txtCIva21", E, E},
        sub("Criterio de caja 21 %", "txtBIva21Cc", "txtCIva21Cc", E, E),
        {"10", "11", "Adquisiciones intracomunitarias de bienes y servicios", "Txtc10", "Txtc11", D, C, "ImgC10"},
        {"12", "13", "Otras operaciones con inversión del sujeto pasivo (excepto adquisiciones intracomunitarias)", "Txtc12", "Txtc13", D, C, "ImgC12"},
        {"14", "15", "Modificación bases y cuotas", "Txtc14", "Txtc15", D, C, "ImgC14"},
        titulo("Recargo de equivalencia"),
        {"16", "18", "Tipo 0,5 %", "TxtCla10", "TxtCla12", E, E},
        sub("Criterio de caja 0,5 %", "TxtCla10Cc", "TxtCla12Cc", E, E),
        {"19", "21", "Tipo 1,4 %", "txtBRec10", "txtCRec10", E, E},
        sub("Criterio de caja 1,4 %", "txtBRec10Cc", "txtCRec10Cc", E, E),
        {"22", "24", "Tipo 5,2 %", "txtBRec21", "txtCRec21", E, E},
        sub("Criterio de caja 5,2 %", "txtBRec21Cc", "txtCRec21Cc", E, E),
        {"25", "26", "Modificación bases y cuotas del recargo de equivalencia", "Txtc25", "Txtc26", D, C, "ImgC25"},
        {"", "27", "Total cuota devengada", "", "TxtCla21", E, C},
    };
    return t;
}

const Tabla &Deducible()
{
    // In the rows marked D, C the user works on the base through its breakdown and the quota is
    // locked. Box 42 has a base box with no number of its own; boxes 43 to 46 have no base at all,
    // so their single amount stands in the quota column.
    static const Tabla t = {
        {"28", "29", "Operaciones interiores corrientes", "TxtCla22", "TxtCla23", D, C, "ImgC22"},
        sub("Otros supuestos ISP", "TxtCla22O", "TxtCla23O", D, C, "ImgC22O"),
        sub("Criterio de caja", "TxtCla22Cc", "TxtCla23Cc", D, C, "ImgC22Cc"),
        {"30", "31", "Operaciones interiores con bienes de inversión", "TxtCla24", "TxtCla25", D, C, "ImgC24"},
        sub("Criterio de caja", "TxtCla24Cc", "TxtCla25Cc", D, C, "ImgC24Cc"),
        {"32", "33", "Importaciones de bienes corrientes", "TxtCla26", "TxtCla27", D, C, "ImgC26"},
        {"34", "35", "Importaciones de bienes de inversión", "TxtCla28", "TxtCla29", D, C, "ImgC28"},
        {"36", "37", "Adquisiciones intracomunitarias de bienes y servicios corrientes", "TxtCla30", "TxtCla31", D, C, "ImgC30"},
        sub("Adquisiciones intracomunitarias de servicios", "TxtCla22A", "TxtCla23A", D, C, "ImgC22A"),
        {"38", "39", "Adquisiciones intracomunitarias de bienes de inversión", "TxtCla32", "TxtCla33", D, C, "ImgC32"},
        {"40", "41", "Rectificación de deducciones", "TxtCla40r", "TxtCla41r", D, C, "ImgC40"},
        {"", "42", "Compensaciones régimen especial A.G. y P.", "TxtBre", "txtCla34", D, C, "ImgC34"},
        {"", "43", "Regularización bienes de inversión", "", "TxtCla35", E, E},
        {"", "44", "Regularización por aplicación del porcentaje definitivo de prorrata", "", "TxtCla36", E, E},
        {"", "45", "Total a deducir", "", "TxtCla37", E, C},
        {"", "46", "Resultado régimen general (27 - 45)", "", "TxtCla38", E, C},
    };
    return t;
}

const Tabla &InformacionAdicional(const Edition &edicion)
{
    static const Tabla t2020 = {
        titulo("Información adicional"),
        {"", "59a", "Entregas intracomunitarias de bienes", "", "TxtCla42", E, E},
        {"", "59b", "Entregas intracomunitarias de servicios", "", "txtCla42S", E, E},
        {"", "59c", "Entregas tras una importación exenta", "", "TxtCla42M", E, E},
        {"", "59d", "Entregas tras una importación exenta por el representante", "", "TxtCla42H", E, E},
        {"", "60", "Exportaciones y operaciones asimiladas", "", "TxtCla43", E, E},
        {"", "61", "Operaciones no sujetas o con inversión del sujeto pasivo que originan el derecho a deducción", "",
         "TxtCla44", E, E},
        {"62", "63", "Criterio de caja: entregas que habrían devengado por la regla general (art. 75)", "TxtCla62",
         "TxtCla63", D, C, "ImgRcc1"},
        {"74", "75", "Criterio de caja: adquisiciones a las que se aplica el criterio", "TxtCla74", "TxtCla75", D, C,
         "ImgRcc2"},
    };
    // 2021: box 61 up to June, boxes 120 to 124 from July (the editor enables each in its periods).
    static const Tabla t = [] {
        // Works on a copy, so a caption edited in t2020 changes in both designs. t2020 has to be
        // declared first.
        Tabla l = t2020;
        // The offset counts the heading: 0 is the title, 1 to 4 are 59a to 59d, 5 is box 60, 6 is
        // box 61 and 7 is the row of 62 and 63, which the new rows push down. A row added or
        // removed above box 62 in t2020 means adjusting it.
        const auto pos = l.begin() + 7;   // after box 61
        l.insert(pos, {
            {"", "120", "Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 123)", "",
             "TxtCla120", E, E},
            {"", "122", "Operaciones sujetas con inversión del sujeto pasivo", "", "TxtCla122", E, E},
            {"", "123", "OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS", "", "TxtCla123", E, E},
            {"", "124", "OSS. Operaciones sujetas y acogidas a la OSS", "", "TxtCla124", E, E},
        });
        return l;
    }();
    return edicion.es2020() ? t2020 : t;
}

const Tabla &Resultado(const Edition &edicion)
{
    // Box 67 here and box 110 in the later table share the control TxtCla41, so code that reads
    // that name works with either design.
    static const Tabla t2020 = {
        titulo("Resultado"),
        {"", "76", "Regularización cuotas art. 80.Cinco.5ª LIVA", "", "txtCla76", E, E},
        {"", "64", "Suma de resultados (46 + 58 + 76)", "", "TxtCla64", E, C},
        {"", "77", "IVA a la importación liquidado por la Aduana pendiente de ingreso", "", "txtCla77", E, E},
        {"", "67", "Cuotas a compensar de periodos anteriores", "", "TxtCla41", E, E},
        {"", "69", "Resultado (66 + 77 - 67 ± 68)", "", "TxtCla46", E, C},
        {"", "70", "A deducir (declaraciones anteriores, solo complementarias)", "", "TxtCla47", E, E},
        {"", "71", "Resultado de la liquidación (69 - 70)", "", "TxtCla48", E, C},
    };
    // TxtCla78 and TxtCla87 exist only in this table, so code asking for them must cope with a
    // missing control under the 2020 edition. A change to a row common to both designs has to be
    // made in both tables.
    static const Tabla t = {
        titulo("Resultado"),
        {"", "76", "Regularización cuotas art. 80.Cinco.5ª LIVA", "", "txtCla76", E, E},
        {"", "64", "Suma de resultados (46 + 58 + 76)", "", "TxtCla64", E, C},
        {"", "77", "IVA a la importación liquidado por la Aduana pendiente de ingreso", "", "txtCla77", E, E},
        {"", "110", "Cuotas a compensar pendientes de periodos anteriores", "", "TxtCla41", E, E},
        {"", "78", "Cuotas a compensar de periodos anteriores aplicadas en este periodo", "", "TxtCla78", E, E},
        {"", "87", "Cuotas a compensar de periodos previos pendientes para periodos posteriores (110 - 78)", "",
         "TxtCla87", E, C},
        {"", "69", "Resultado (66 + 77 - 78 + 68)", "", "TxtCla46", E, C},
        {"", "70", "A deducir (declaraciones anteriores, solo complementarias)", "", "TxtCla47", E, E},
        {"", "71", "Resultado de la liquidación (69 - 70)", "", "TxtCla48", E, C},
    };
    return edicion.es2020() ? t2020 : t;
}

const Tabla &SumaActividades()
{
    // Box 48 is TxtCla48Act, as TxtCla48 is already box 71 of the result. A lookup by name returns
    // one control, so a repeated name in the window would leave the other box out of reach.
    static const Tabla t = {
        {"", "47", "Suma de ingresos a cuenta del conjunto de actividades", "", "txtNum9", E, C},
        {"", "48", "Suma de cuotas anuales (4º trimestre)", "", "TxtCla48Act", E, C},
        {"", "49", "Suma de ingresos a cuenta realizados en el ejercicio", "", "TxtCla49", E, C},
        {"", "50", "Resultado (48 - 49)", "", "TxtCla50", E, C},
        {"", "51", "Devengado: adquisiciones intracomunitarias de bienes", "", "TxtCla51", E, E},
        {"", "52", "Devengado: entregas de activos fijos", "", "TxtCla52", E, E},
        {"", "53", "Devengado: inversión del sujeto pasivo", "", "TxtCla53", E, E},
        {"", "54", "Total cuota resultante", "", "TxtCla54", E, C},
        {"", "55", "Deducible: adquisición o importación de activos fijos", "", "TxtCla55", E, E},
        {"", "56", "Deducible: regularización de bienes de inversión", "", "TxtCla56", E, E},
        {"", "57", "Total IVA deducible", "", "TxtCla57", E, C},
        {"", "58", "Resultado régimen simplificado (54 - 57)", "", "TxtCla58", E, C},
    };
    return t;
}

int Construye(const Tabla &t, QGridLayout *g, QWidget *padre, int fila)
{
    // Several tables can share one grid if each call starts at the row the last one returned:
    // Devengado has 19 rows, so from row 0 it returns 19.
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    for (const Fila &f : t) {
        const QString texto = QString::fromUtf8(f.texto);
        if (f.titulo) {
            auto *l = new QLabel(texto, padre);
            QFont b = l->font();
            b.setBold(true);
            l->setFont(b);
            l->setStyleSheet(QStringLiteral("QLabel { color: #1f4e79; border-bottom: 1px solid #1f4e79; }"));
            // A heading spans the six columns and advances the row itself, because continue skips
            // the increment at the end of the loop.
            g->addWidget(l, fila++, 0, 1, 6);
            continue;
        }
        // The indent is part of the label's text, so the width measured below includes it: 120
        // pixels of text give a minimum of 126, while 500 are held at 200 and wrap.
        auto *l = new QLabel(f.subFila ? QStringLiteral("    ") + texto : texto, padre);
        l->setWordWrap(true);
        // As wide as its text up to a limit; longer captions wrap.
        l->setMinimumWidth(qMin(l->fontMetrics().horizontalAdvance(l->text()) + 6, 200));
        if (f.subFila) {
            QFont p = l->font();
            p.setItalic(true);
            l->setFont(p);
        }
        g->addWidget(l, fila, 0);
        // Each of these tests reads the first character, so an empty string leaves its cell blank
        // and the columns stay aligned. The pointers must not be null.
        if (*f.numBase)
            g->addWidget(numero(f.numBase, padre), fila, 1);
        if (*f.base)
            g->addWidget(caja(QString::fromUtf8(f.base), f.usoBase, padre), fila, 2);
        if (*f.numCuota)
            g->addWidget(numero(f.numCuota, padre), fila, 3);
        if (*f.cuota)
            g->addWidget(caja(QString::fromUtf8(f.cuota), f.usoCuota, padre), fila, 4);
        if (*f.imagen) {
            auto *i = new QLabel(padre);
            i->setObjectName(QString::fromUtf8(f.imagen));
            i->setPixmap(Imagenes::Lupa());
            i->setCursor(Qt::PointingHandCursor);
            i->setToolTip(QStringLiteral("Desglose"));
            g->addWidget(i, fila, 5);
        }
        ++fila;
    }
    // The boxes have a fixed width, so the spare width of the page goes to the captions.
    g->setColumnStretch(0, 1);
    return fila;
}

}
