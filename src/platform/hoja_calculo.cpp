/*
 * Writes a sheet description to a workbook file, translating cell names into the zero-based
 * positions the library uses. Row formats are prepared first, then merged ranges, then single
 * cells; column widths come last because they depend on the texts written.
 */
#include "platform/hoja_calculo.h"

#include <QFile>
#include <xlsxwriter.h>

namespace HojaCalculo {

bool Posicion(const QString &celda, int &fila, int &columna)
{
    int i = 0, c = 0;
    while (i < celda.size() && celda.at(i).isLetter()) {
        // Letters count as base 26 digits from 1 to 26: AB gives 1 * 26 + 2 = 28, returned as
        // column 27.
        c = c * 26 + (celda.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    // Letters alone or digits alone do not name a cell.
    if (i == 0 || i == celda.size())
        return false;
    bool ok = false;
    fila = celda.mid(i).toInt(&ok);
    columna = c - 1;
    return ok && fila > 0;
}

bool Guarda(const Hoja &hoja, const QString &ruta, QString &error)
{
    QFile::remove(ruta);
    const QByteArray nombreFichero = QFile::encodeName(ruta);
    lxw_workbook *libro = workbook_new(nombreFichero.constData());
    if (!libro) {
        error = QStringLiteral("no se puede crear el libro");
        return false;
    }
    const QByteArray nombreHoja = hoja.nombre.toUtf8();
    lxw_worksheet *h = workbook_add_worksheet(libro, nombreHoja.constData());
    lxw_format *negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    QMap<int, lxw_format *> formatoFila;
    for (auto it = hoja.filas.constBegin(); it != hoja.filas.constEnd(); ++it) {
        lxw_format *f = workbook_add_format(libro);
        format_set_align(f, it.value() == Centro ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
        formatoFila.insert(it.key(), f);
        worksheet_set_row(h, lxw_row_t(it.key() - 1), LXW_DEF_ROW_HEIGHT, f);
    }
    QMap<int, int> anchos;
    auto formato = [&](const QString &celda, int fila) -> lxw_format * {
        // Bold wins over the row's alignment, since a cell takes a single format.
        if (hoja.negritas.contains(celda))
            return negrita;
        return formatoFila.value(fila, nullptr);
    };
    QSet<QString> enCombinadas;
    for (const auto &c : hoja.combinadas) {
        int f1, c1, f2, c2;
        if (!Posicion(c.first, f1, c1) || !Posicion(c.second, f2, c2))
            continue;
        const QByteArray t = hoja.celdas.value(c.first).toUtf8();
        worksheet_merge_range(h, lxw_row_t(f1 - 1), lxw_col_t(c1), lxw_row_t(f2 - 1), lxw_col_t(c2), t.constData(),
                              formato(c.first, f1));
        // The merge has already written this text. Noting the cell stops the next loop from
        // writing it again and keeps a long merged title from widening its first column.
        enCombinadas.insert(c.first);
    }
    for (auto it = hoja.celdas.constBegin(); it != hoja.celdas.constEnd(); ++it) {
        int f, c;
        if (!Posicion(it.key(), f, c))
            continue;
        if (!enCombinadas.contains(it.key())) {
            const QByteArray t = it.value().toUtf8();
            worksheet_write_string(h, lxw_row_t(f - 1), lxw_col_t(c), t.constData(), formato(it.key(), f));
            anchos[c] = qMax(anchos.value(c), int(it.value().size()));
        }
    }
    // The columns fitted to what they hold.
    for (auto it = anchos.constBegin(); it != anchos.constEnd(); ++it)
        worksheet_set_column(h, lxw_col_t(it.key()), lxw_col_t(it.key()), qMax(8, it.value() + 2), nullptr);
    worksheet_activate(h);
    // The file is written at this point, so most disk errors appear here; the call also frees the
    // workbook, even on failure.
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

}
