/*
 * Serves the fields of a query's rows from memory. abre or abreComo replaces columns and rows and
 * goes back to the first row; campo then reads from the current one until cierra empties
 * everything. Names are looked up in a lower-case index built on demand, so code that changes
 * nombres_ must also clear or replace indice_.
 */
#include "data/recordset.h"
#include "data/errorsql.h"

void Recordset::abre(QStringList nombres, QVector<int> tipos, QList<QVector<QVariant>> filas)
{
    nombres_ = std::move(nombres);
    tipos_ = std::move(tipos);
    filas_ = std::move(filas);
    cursor_ = 0;
    indice_.clear();
    pos_ = 0;
    abierto_ = true;
}

void Recordset::abreComo(const Recordset &columnas, QList<QVector<QVariant>> filas)
{
    nombres_ = columnas.nombres_;
    tipos_ = columnas.tipos_;
    // Asking for the index builds it in columnas if needed, so several recordsets opened from the
    // same one do the work once.
    indice_ = columnas.indice();
    filas_ = std::move(filas);
    cursor_ = 0;
    pos_ = 0;
    abierto_ = true;
}

// The columns by lower-case name, the first of a repeated name; made at the first
// look-up by name (a caller that reads by position never pays for it).
const QHash<QString, int> &Recordset::indice() const
{
    if (indice_.isEmpty() && !nombres_.isEmpty()) {
        indice_.reserve(nombres_.size());
        for (int i = 0; i < nombres_.size(); ++i) {
            const QString k = nombres_.at(i).toLower();
            if (!indice_.contains(k))
                indice_.insert(k, i);
        }
    }
    return indice_;
}

void Recordset::cierra()
{
    abierto_ = false;
    pos_ = 0;
    nombres_.clear();
    tipos_.clear();
    indice_.clear();
    filas_.clear();
}

Valor Recordset::campo(int i) const
{
    // The closed state is tested first: cierra also empties the rows, so the next test would
    // otherwise report a wrong position.
    if (!abierto_)
        throw ErrorSql(3704, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    if (pos_ < 0 || pos_ >= filas_.size())
        throw ErrorSql(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    if (i < 0 || i >= nombres_.size())
        throw ErrorSql(3265, QStringLiteral("No se encontró el elemento en la colección."));
    return Valor::desdeVariant(filas_.at(pos_).at(i));
}

Valor Recordset::campo(const QString &nombre) const
{
    const QHash<QString, int> &indice = this->indice();
    auto it = indice.constFind(nombre.toLower());
    if (it == indice.constEnd())
        throw ErrorSql(3265, QStringLiteral("No se encontró el elemento en la colección: %1").arg(nombre));
    return campo(it.value());
}
