/*
 * Writes a loaded comparison to an Excel workbook with one sheet per page and returns the path of
 * the saved file. ExportaComprobacion removes the previous workbook, then GuardaLibro calls
 * construye with one file name after another until a save succeeds. For each attempt construye
 * builds the whole book again: a Hoja per sheet receives the heading, then the rows placed by
 * devengado or deducible, then the fixed captions, and the column widths come last because they
 * depend on the texts written. Amounts are taken from the shown texts, so the sheet agrees with
 * the window to two decimals.
 */
#include "vatcompare/exporta_compiva.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "platform/rutas.h"
#include "vatcompare/comparacion_iva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

#include <map>

using namespace CompIva;

namespace {

const QString kExtension = QStringLiteral(".xlsx");
constexpr lxw_color_t kRojoOscuro = 0x800000;
constexpr lxw_color_t kTextoVentana = 0x000000;
// Excel formats are written with comma and point whatever the locale; Excel shows them with the
// separators of the user's settings.
const char *const kFormatoNumero = "#,##0.00";

// A caption of column A: the cell and, when it spans rows, the last row merged.
struct Rotulo {
    // Sheet row counted from 1, as Excel shows it; the library counts from 0, so one is subtracted
    // when writing.
    int fila;
    int hasta;          // 0: not merged
    // UTF-8 text in which a line feed starts a new line inside the cell.
    const char *texto;
    bool negrita = false;
};

// These rows are fixed, while devengado works out the rows of the amounts from the marks of the
// table. A box or mark added to the table shifts the amounts but not the captions, so both have to
// be changed together.
const QList<Rotulo> kRotulosDevengado{
    {8, 0, "Régimen Ordinario"},
    {12, 0, "Régimen especial de Criterio de Caja"},
    {16, 0, "Adquisiciones Intracomunitarias de bienes"},
    {20, 0, "Adquisiciones Intracomunitarias de Servicios"},
    {23, 25, "Iva devengado por \nInversión del sujeto pasivo \nOtros Supuestos"},
    {28, 32, "Modificación de bases y de cuotas \nOperaciones interiores Adq. Intrac. \nBienes Adquisiciones Intrac. \n"
             "Servicios Otr. Supuestos Inver. \nSujeto Pasivo"},
    {35, 36, "Modificación de bases y de cuotas\n Criterio de Caja"},
    {41, 43, "Modificación de bases y de cuotas \npor autodeclaración de concurso \nde acreedores"},
    {47, 48, "Modificación de bases y cuotas \nCriterio de Caja Concurso de acreedores"},
    {51, 0, "Total bases y cuotas"},
    {54, 0, "Recargo de equivalencia"},
    {57, 58, "Régimen especial de Criterio de Caja \nRecargo de equivalencia"},
    {62, 63, "Modificación de bases y cuotas\n Recargo equivalencia"},
    {67, 68, "Modificación de bases y cuotas \nCriterio de Caja Recargo equivalencia"},
    {72, 74, "Modificación de bases y de cuotas\n Recargo equivalencia Concurso de Acreedores"},
    {77, 79, "Modificación de bases y cuotas \nRec. de Equiv. Criterio de Caja Concurso de acreedores"},
    {81, 0, "Total bases y cuotas + Recargo equivalencia"},
    {84, 0, "Entregas intracomunitarias de bienes (E)"},
    {86, 0, "Entregas intracomunitarias de servicios (S)"},
    {88, 0, "Post. import. exenta (M)"},
    {90, 0, "Post. import. exenta RL (H)"},
    {92, 0, "Exp.(X) y op. asimiladas (O,R,F)"},
    {94, 0, "Op. no sujetas (Z) o con inv. del Sujeto Pasivo (I)"},
    // Shown in the merged cells A96:A98.
    {96, 98, "Entregas de bienes y \nservicios que hubieran \nresultado devengadas art75"}};

// Tied in the same way to the rows that deducible works out, starting at row 7.
const QList<Rotulo> kRotulosDeducible{
    {7, 9, "Operaciones interiores \nBienes y Servicios \ncorrientes"},
    {11, 13, "Operaciones interiores \nOtros supuestos de \nInversión de Sujeto Pasivo"},
    {15, 17, "Régimen Especial Criterio de Caja\nBienes y Servicios \ncorrientes"},
    {19, 20, "Total bases y cuotas operaciones interiores \nbienes y servicios corrientes"},
    {22, 23, "Operaciones interiores \nBienes de inversión"},
    {26, 27, "Régimen Especial Criterio de Caja \nBienes de inversión"},
    {29, 30, "Total bases y cuotas operaciones interiores \nbienes de inversión"},
    {32, 0, "Importaciones bienes corrientes"},
    {35, 0, "Total bases y cuotas bienes corrientes"},
    {38, 39, "Importaciones \nBienes de inversión"},
    {41, 42, "Total bases y cuotas importaciones\n bienes de inversion"},
    {43, 45, "Adquisiciones \nIntracomunitarias \nde bienes corrientes"},
    {47, 0, "Total bases y cuotas Ad. Int. Bienes corrientes "},
    {49, 51, "Adquisiciones \nIntracomunitarias \nBienes de Inversión"},
    {53, 0, "Total bases y cuotas"},
    {55, 57, "Adquisiciones \nIntracomunitarias \nde Servicios"},
    {59, 0, "Total bases y cuotas"},
    {63, 64, "Compensación Réq \nespecial AG y P"},
    {67, 0, "Rectificación de deducciones", true},
    {69, 0, "Régimen Especial Criterio de Caja"},
    {73, 0, "Régimen Especial Criterio de Caja B.I."},
    {78, 0, "Operaciones Interiores"},
    {86, 0, "Bienes de Inversión"},
    {94, 0, "Adq.Intracomunitarias Servicios"},
    {102, 0, "Bienes de Inversión"},
    {110, 0, "Importaciones"},
    {118, 0, "Bienes de Inversión"},
    {124, 0, "Cuotas deducibles tipos no vigentes"},
    {126, 0, "Total rectificaciones (4, 10, 21%)"},
    {128, 130, "Adq. bienes y servicios a \nlas que aplique o afecte \nel criterio de caja"}};

// Columns of the six amounts (0-based: C, D, F, G, I, J).
constexpr int kColumnas[NumColumnas] = {2, 3, 5, 6, 8, 9};

// One sheet being written: its formats and the widest text of each column.
class Hoja {
public:
    // The formats belong to the workbook, which frees them when it is closed, so Hoja releases
    // nothing and must not be used after that.
    Hoja(lxw_workbook *wb, lxw_worksheet *ws, lxw_color_t colorDif) : ws_(ws)
    {
        numero_ = workbook_add_format(wb);
        format_set_num_format(numero_, kFormatoNumero);
        numeroDif_ = workbook_add_format(wb);
        format_set_num_format(numeroDif_, kFormatoNumero);
        format_set_font_color(numeroDif_, colorDif);
        // Same number format as numero_, but meant for whole rows, where it also reaches cells
        // that hold nothing.
        filaNumero_ = workbook_add_format(wb);
        format_set_num_format(filaNumero_, kFormatoNumero);
        tipo_ = workbook_add_format(wb);
        format_set_align(tipo_, LXW_ALIGN_RIGHT);
        negrita_ = workbook_add_format(wb);
        format_set_bold(negrita_);
        centro_ = workbook_add_format(wb);
        format_set_align(centro_, LXW_ALIGN_CENTER);
        rotulo_ = workbook_add_format(wb);
        format_set_align(rotulo_, LXW_ALIGN_LEFT);
        // Without wrapping, the line feeds of the captions would not show as separate lines. The
        // two alignments around this call are horizontal and vertical, so the second does not
        // replace the first.
        format_set_text_wrap(rotulo_);
        format_set_align(rotulo_, LXW_ALIGN_VERTICAL_CENTER);
        rotuloNegrita_ = workbook_add_format(wb);
        format_set_align(rotuloNegrita_, LXW_ALIGN_LEFT);
        format_set_bold(rotuloNegrita_);
    }

    // Fills rows 1 to 5 above the boxes, which start at row 7. These texts are not counted in the
    // column widths, so a long company name does not stretch column A.
    void cabecera(const ComparacionIva &c, const QString &nombre)
    {
        const QByteArray empresa =
            (QStringLiteral("Empresa: ") + QString::number(c.Emp) + QStringLiteral(" - ") + c.NomEmp.trimmed()).toUtf8();
        worksheet_merge_range(ws_, 0, 0, 0, 7, empresa.constData(), nullptr);
        worksheet_merge_range(ws_, 0, 8, 0, 11, "LISTADO DE COMPROBACIÓN ", negrita_);
        const QByteArray periodo = (QStringLiteral("Periodo ") + c.Periodo().toLower()).toUtf8();
        worksheet_merge_range(ws_, 1, 0, 1, 7, periodo.constData(), nullptr);
        worksheet_write_string(ws_, 3, 0, nombre.toUtf8().constData(), nullptr);
        worksheet_set_row(ws_, 4, LXW_DEF_ROW_HEIGHT, centro_);
        // Row 5 in Excel: each heading spans the base and quota pair of kColumnas below it, C:D,
        // F:G and I:J.
        worksheet_merge_range(ws_, 4, 2, 4, 3, "Resumen de Iva", centro_);
        worksheet_merge_range(ws_, 4, 5, 4, 6, "Sumatorio modelos", centro_);
        worksheet_merge_range(ws_, 4, 8, 4, 9, "Diferencia", centro_);
    }

    // A box row at sheet row `fila` (from 1): the rate and the six amounts; a whole-row
    // number format or the amount cells only.
    void filaCaja(int fila, const QString &tipo, const Celdas &c, bool formatoFila, bool soloBases = false)
    {
        // Cells written below carry their own format, which wins over that of the row; the row
        // format acts on the rest.
        if (formatoFila)
            worksheet_set_row(ws_, fila - 1, LXW_DEF_ROW_HEIGHT, filaNumero_);
        if (!tipo.isEmpty())
            texto(fila, 1, tipo, tipo_);
        // Even positions are bases and odd ones quotas, so soloBases keeps 0, 2 and 4.
        for (int k = 0; k < NumColumnas; ++k)
            if (!soloBases || k % 2 == 0)
                importe(fila, k, c.texto[k]);
    }
    // Totals format the whole row on both sheets, also on the deductible one, whose box rows
    // format just the amount cells.
    void filaTotal(int fila, const Celdas &c) { filaCaja(fila, QString(), c, true); }

    void rotulos(const QList<Rotulo> &l)
    {
        for (const Rotulo &r : l) {
            const QByteArray t = QString::fromUtf8(r.texto).toUtf8();
            lxw_format *f = r.negrita ? rotuloNegrita_ : rotulo_;
            // A range needs at least two cells to be merged, so a caption with hasta at 0 is
            // written as a plain cell.
            if (r.hasta > r.fila)
                worksheet_merge_range(ws_, r.fila - 1, 0, r.hasta - 1, 0, t.constData(), f);
            else
                worksheet_write_string(ws_, r.fila - 1, 0, t.constData(), f);
            // Measured line by line, so column A fits the longest line of a caption and not its
            // full length.
            for (const QString &linea : QString::fromUtf8(r.texto).split(QLatin1Char('\n')))
                ancho(0, linea);
        }
    }

    // The columns fitted to what they hold; E and H stay narrow.
    void ajustaColumnas()
    {
        // Must run after the rows and captions, when the widest texts are known. Twelve characters
        // give a width of 15.2; three would give 5.3 and are raised to the minimum of 8.
        for (const auto &[col, n] : anchos_)
            if (col != 4 && col != 7)
                worksheet_set_column(ws_, col, col, std::max(8.0, n * 1.1 + 2), nullptr);
        worksheet_set_column(ws_, 4, 4, 2, nullptr);
        worksheet_set_column(ws_, 7, 7, 2, nullptr);
    }

private:
    void texto(int fila, int col, const QString &t, lxw_format *f)
    {
        // The temporary UTF-8 buffer lives until the end of this statement, long enough for the
        // call.
        worksheet_write_string(ws_, fila - 1, lxw_col_t(col), t.toUtf8().constData(), f);
        ancho(col, t);
    }
    // An amount: no cell for an empty or zero one.
    void importe(int fila, int k, const QString &t)
    {
        // Written as a number, so Excel can calculate with it. The "0,00" that the accounting
        // program's rows keep in the window reads as 0 and leaves no cell here.
        const double v = Lee(t);
        if (t.trimmed().isEmpty() || v == 0)
            return;
        worksheet_write_number(ws_, fila - 1, lxw_col_t(kColumnas[k]), v, k >= DifBase ? numeroDif_ : numero_);
        // The width comes from the shown text, separators included: "1.182,56" counts 8.
        ancho(kColumnas[k], t);
    }
    // A column seen for the first time starts at 0 in the map.
    void ancho(int col, const QString &t) { anchos_[col] = std::max(anchos_[col], int(t.size())); }

    lxw_worksheet *ws_;
    lxw_format *numero_, *numeroDif_, *filaNumero_, *tipo_, *negrita_, *centro_, *rotulo_, *rotuloNegrita_;
    std::map<int, int> anchos_;
};

// Lays out the accrued page in the order of the report: rows with quota except the last three,
// base-only rows, then those three. The table must hold as many totals as there are total marks,
// because t is not checked against their number.
void devengado(Hoja &h, const ComparacionIva &c)
{
    const TablaCompIva::Pagina &pag = TablaCompIva::Paginas().at(0);
    const int q = pag.filasConCuota, b = pag.filas.size();
    int fila = 7, t = 0;
    for (int i = 0; i <= q - 4; ++i) {
        h.filaCaja(fila, pag.filas.at(i).tipo, c.Fila(0, i), true);
        const QString &m = pag.filas.at(i).marca;
        if (m == TablaCompIva::kSalto) {
            fila += 2;
        } else if (m.right(5) == TablaCompIva::kTotal) {
            // One empty row on either side of the total: after a box at row 49 the total goes to
            // 51 and the next box to 53.
            fila += 2;
            h.filaTotal(fila, c.Total(0, t++));
            fila += 2;
        } else {
            fila += 1;
        }
    }
    // Leaves a further empty row before the base-only boxes: a last total at row 81 leaves fila at
    // 83, and the first of these boxes goes to 84, where its caption stands.
    fila += 1;
    for (int i = q; i < b; ++i) {
        h.filaCaja(fila, QString(), c.Fila(0, i), true, true);
        fila += 2;
    }
    for (int i = q - 3; i < q; ++i) {
        h.filaCaja(fila, pag.filas.at(i).tipo, c.Fila(0, i), true);
        fila += 1;
    }
    h.rotulos(kRotulosDevengado);
}

// Follows the table from first to last row, with no rows held back. As in devengado, the marks
// must not ask for more totals than the page has.
void deducible(Hoja &h, const ComparacionIva &c)
{
    const TablaCompIva::Pagina &pag = TablaCompIva::Paginas().at(1);
    int fila = 7, t = 0;
    for (int i = 0; i < pag.filas.size(); ++i) {
        h.filaCaja(fila, pag.filas.at(i).tipo, c.Fila(1, i), false);
        const QString &m = pag.filas.at(i).marca;
        if (m == TablaCompIva::kSalto) {
            fila += 2;
        } else if (m == TablaCompIva::kTotal || m == TablaCompIva::kTotales) {
            // After a box at row 10 a single total goes to 12 and the next box to 14; with a
            // double mark the totals go to 12 and 14 and the next box to 16.
            fila += 2;
            h.filaTotal(fila, c.Total(1, t++));
            fila += 1;
            if (m == TablaCompIva::kTotales) {
                fila += 1;
                h.filaTotal(fila, c.Total(1, t++));
                fila += 1;
            }
            fila += 1;
        } else {
            fila += 1;
        }
    }
    h.rotulos(kRotulosDeducible);
}

// Returns the library's error code, LXW_NO_ERROR when the file was written. Nothing reaches the
// disk under this name until the close at the end.
int construye(const ComparacionIva &c, const QString &ruta)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(ruta).constData());
    if (!wb)
        return LXW_ERROR_CREATING_XLSX_FILE;
    // The difference columns take the colour of the accrued page's first total quota difference.
    const lxw_color_t color = c.Total(0, 0).difCuotaRoja ? kRojoOscuro : kTextoVentana;
    lxw_worksheet *dev = workbook_add_worksheet(wb, "Iva Devengado");
    lxw_worksheet *ded = workbook_add_worksheet(wb, "Iva Deducible");
    Hoja hd(wb, dev, color), hb(wb, ded, color);
    hd.cabecera(c, QStringLiteral("Iva Devengado"));
    devengado(hd, c);
    hb.cabecera(c, QStringLiteral("Iva Deducible"));
    deducible(hb, c);
    hb.ajustaColumnas();
    hd.ajustaColumnas();
    worksheet_activate(dev);
    // Writes the file and frees the workbook with its sheets and formats. A file that cannot be
    // created is reported here, after the content has been built, and GuardaLibro reacts to that
    // code.
    return workbook_close(wb);
}

}

namespace ExportaCompIva {

QString Carpeta()
{
    return Rutas::CarpetaFamilia();
}

QString NombreBase()
{
    return QStringLiteral("Comprobacion_Modelo_") + QString::number(Edition::actual().ano());
}

// Tries up to 256 names, the plain one and then 1 to 255 appended: Comprobacion_Modelo_2024,
// Comprobacion_Modelo_20241 and so on. Returns the name that worked, without folder or extension,
// or an empty string. The parameter construye hides the function of the same name above.
QString GuardaLibro(const QString &carpeta, const QString &base, const ConstruyeLibro &construye)
{
    for (int n = 0; n <= 255; ++n) {
        const QString nombre = n == 0 ? base : base + QString::number(n);
        const int e = construye(QDir(carpeta).filePath(nombre + kExtension));
        if (e == LXW_NO_ERROR)
            return nombre;
        // A refused save tries the next name; no name helps when the folder itself is missing.
        if (e != LXW_ERROR_CREATING_XLSX_FILE || !QFileInfo(carpeta).isDir())
            break;
    }
    return QString();
}

QString ExportaComprobacion(const ComparacionIva &c, bool abrir)
{
    const QString carpeta = Carpeta();
    const QString base = NombreBase();
    const QString anterior = QDir(carpeta).filePath(base + kExtension);
    QFileInfo fi(anterior);
    // exists() is false for a link whose target is gone, so links are tested apart; one left in
    // place would still occupy the name.
    if (fi.exists() || fi.isSymLink()) {
        QFile f(anterior);
        // Windows refuses to delete a read-only file, so write permission is added first.
        f.setPermissions(f.permissions() | QFile::WriteOwner | QFile::WriteUser);
        // When the old workbook cannot be removed the export stops before writing anything.
        // Numbered copies of earlier exports are not touched.
        if (!f.remove()) {
            ComunI::Mensaje(QStringLiteral("Si tiene abierta la hoja de cálculo ciérrela e inténtelo de nuevo."),
                            ComunI::vbInformation);
            return QString();
        }
    }
    // The result is not checked here: if the folder is still missing, GuardaLibro stops at the
    // first name and the message below reports it.
    QDir().mkpath(carpeta);
    int otroError = LXW_NO_ERROR;
    const QString nombre = GuardaLibro(carpeta, base, [&c, &otroError](const QString &ruta) {
        const int e = construye(c, ruta);
        // GuardaLibro returns just a name, so the code of a failure other than file creation is
        // kept here to choose between the two messages.
        if (e != LXW_NO_ERROR && e != LXW_ERROR_CREATING_XLSX_FILE)
            otroError = e;
        return e;
    });
    if (nombre.isEmpty()) {
        // A save that failed is said, never taken for a saved workbook.
        if (otroError != LXW_NO_ERROR)
            ComunI::Mensaje(QStringLiteral("Se ha producido un error. Para utilizar esta opción debe tener instalado Excel "
                                           "97 o superior, salvo Excel 2007. Fallo: ")
                                + QString::fromUtf8(lxw_strerror(lxw_error(otroError))),
                            ComunI::vbInformation, QString(), true, 5);
        else
            ComunI::Mensaje(QStringLiteral("No se ha podido guardar la hoja de cálculo ") + base + kExtension
                                + QStringLiteral(" en la carpeta ") + carpeta,
                            ComunI::vbInformation);
        return QString();
    }
    // Built from the name actually used, which may carry a number, and not from base.
    const QString ruta = QDir(carpeta).filePath(nombre + kExtension);
    if (abrir)
        Mutilidades::AbreDocumento(ruta, 1);
    return ruta;
}

}
